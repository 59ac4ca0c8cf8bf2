// The edits of the live post-processing chain: controls, switches, the
// operators' list and the settings beside it. Each edit marks the chain
// changed when the result must be computed again and announces itself with
// chainChanged; whoever shows the result runs the chain then.
#include "session/session.h"

#include <algorithm>
#include <cstring>

#include "pipeline/CPostProcessing.h"

// Gives null when there is no live chain or the index is negative or past the end, so an edit
// needs only one test. The pointer leads into the operator vector itself and goes stale once an
// operator is added, removed or reordered.
SPPOperator *CSession::chainOperator(int op) const
{
    if (!m_pPostProcessing || op < 0 || size_t(op) >= m_pPostProcessing->Operators().size())
        return nullptr;
    return &m_pPostProcessing->Operators()[size_t(op)];
}

// Marking comes before the signal so that a handler running the chain at once already finds
// m_bChanged set. With mark false the signal still goes out, but the chain and the preset keep
// their state.
void CSession::announceChain(ChainChange change, bool mark, int op, int row, bool interactive)
{
    if (mark && m_pPostProcessing) {
        m_pPostProcessing->m_bChanged = true;
        // A change beside the preset (a look slider) leaves it as it was
        // read; any other makes the chosen preset an edited one.
        if (!interactive && m_presets.preset(m_presets.chosen()) == m_pPostProcessing)
            m_presets.markEdited(m_pPostProcessing);
    }
    emit chainChanged(change, op, row);
}

// Copies only the first count floats; the rest of the control's payload keeps its values. The
// result tells whether the values were taken: an operator that is off takes them and returns true,
// though nothing is announced.
bool CSession::setOperatorControl(int op, int row, const float *values, int count, bool significant,
                                  bool interactive)
{
    SPPOperator *element = chainOperator(op);
    if (!element || !values || row < 0 || size_t(row) >= element->parameters.size() || count < 0 ||
        count > PP_PARAMETER_VALUES)
        return false;
    std::memcpy(element->parameters[size_t(row)].pfValues, values, sizeof(float) * size_t(count));
    // An operator that is off never asks for a run.
    if (element->bActive)
        announceChain(ChainChange::Control, significant, op, row, interactive);
    return true;
}

// False covers two cases: no such operator, and a switch that already stands as asked. Neither
// emits a signal.
bool CSession::setOperatorActive(int op, bool active)
{
    SPPOperator *element = chainOperator(op);
    if (!element || element->bActive == active)
        return false;
    element->bActive = active;
    announceChain(ChainChange::Switch, true, op);
    return true;
}

// Pairs flags and operators by position: two flags for three operators set the first two and leave
// the third alone, and surplus flags are ignored. One signal covers the whole list and is sent
// even when no switch moved, then without the mark.
void CSession::setOperatorsActive(const std::vector<bool> &active)
{
    if (!m_pPostProcessing)
        return;
    std::vector<SPPOperator> &ops = m_pPostProcessing->Operators();
    bool changed = false;
    for (size_t i = 0; i < active.size() && i < ops.size(); ++i) {
        // Compare before the next line overwrites the old switch.
        changed = changed || ops[i].bActive != active[i];
        ops[i].bActive = active[i];
    }
    announceChain(ChainChange::Switch, changed);
}

int CSession::addOperator(SPPOperator instance)
{
    if (!m_pPostProcessing)
        return -1;
    std::vector<SPPOperator> &ops = m_pPostProcessing->Operators();
    // Read before the move below, which hands the instance's contents to the list.
    const bool on = instance.bActive;
    ops.push_back(std::move(instance));
    const int index = int(ops.size()) - 1;
    if (on)
        announceChain(ChainChange::Operators, true, index);
    return index;
}

bool CSession::removeOperator(int op)
{
    SPPOperator *element = chainOperator(op);
    if (!element)
        return false;
    // Must be read before the erase: element points into the vector, and afterwards its place
    // holds the next operator or none.
    const bool on = element->bActive;
    std::vector<SPPOperator> &ops = m_pPostProcessing->Operators();
    ops.erase(ops.begin() + op);
    if (on)
        announceChain(ChainChange::Operators, true, op);
    return true;
}

void CSession::removeAllOperators()
{
    if (!m_pPostProcessing)
        return;
    const bool changed = !m_pPostProcessing->Operators().empty();
    m_pPostProcessing->Operators().clear();
    announceChain(ChainChange::Operators, changed);
}

// The new parameters must match the old in number and, position by position, in type. All of them
// are checked before the assignment, so a mismatch leaves the operator untouched.
bool CSession::resetOperator(int op, const std::vector<SPPParameter> &parameters)
{
    SPPOperator *element = chainOperator(op);
    if (!element || parameters.size() != element->parameters.size())
        return false;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].eType != element->parameters[i].eType)
            return false;
    element->parameters = parameters;
    if (element->bActive)
        announceChain(ChainChange::Control, true, op);
    return true;
}

// Each entry of order names the old index of the operator that moves to that position: {2, 0, 1}
// turns A, B, C into C, A, B.
bool CSession::reorderOperators(const std::vector<int> &order)
{
    if (!m_pPostProcessing)
        return false;
    std::vector<SPPOperator> &ops = m_pPostProcessing->Operators();
    std::vector<bool> seen(ops.size(), false);
    if (order.size() != ops.size())
        return false;
    // With the sizes equal, no index out of range and none repeated, every operator occurs exactly
    // once. A repeated index would otherwise move from the same operator twice and lose another.
    for (int j : order) {
        if (j < 0 || size_t(j) >= ops.size() || seen[size_t(j)])
            return false;
        seen[size_t(j)] = true;
    }
    // The result changes only when the operators that run come in another order.
    std::vector<int> runningBefore, runningAfter;
    // Both lists hold old indices, so they must be built before the operators move. With A and C
    // on and B off, {1, 0, 2} gives {0, 2} both times and stays silent; {2, 0, 1} gives {2, 0} and
    // is announced.
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].bActive)
            runningBefore.push_back(int(i));
    for (int j : order)
        if (ops[size_t(j)].bActive)
            runningAfter.push_back(j);
    std::vector<SPPOperator> reordered;
    reordered.reserve(ops.size());
    for (int j : order)
        reordered.push_back(std::move(ops[size_t(j)]));
    ops = std::move(reordered);
    if (runningBefore != runningAfter)
        announceChain(ChainChange::Operators, true);
    return true;
}

void CSession::changeChainSettings(bool interactive)
{
    if (m_pPostProcessing)
        announceChain(ChainChange::Settings, true, -1, -1, interactive);
}

// The flag is up only while the signal is being delivered, so a handler has to run the chain
// within the emit; a queued one would find it cleared.
void CSession::forceUpdate()
{
    if (!m_pPostProcessing)
        return;
    m_pPostProcessing->m_bForceUpdate = true;
    announceChain(ChainChange::Run, false);
    // A handler may have made another chain the live one, or none.
    if (m_pPostProcessing)
        m_pPostProcessing->m_bForceUpdate = false;
}

bool CSession::isChainChanged() const
{
    return m_pPostProcessing && m_pPostProcessing->m_bChanged;
}

void CSession::finishChainUpdate() { emit chainUpdated(); }

// The former chain is not deleted here, and null is accepted: the edits above then do nothing.
void CSession::replacePostProcessing(CPostProcessing *chain)
{
    m_pPostProcessing = chain;
    emit postProcessingChanged();
}
