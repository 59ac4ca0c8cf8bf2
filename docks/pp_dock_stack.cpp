// Editing the chain through the stack list: selecting, removing, resetting,
// switching, reordering and the four activation presets. Row i of the stack
// list and element i of the current chain stay in step at every slot.
#include "docks/HDRPostProcessingDockWidget.h"
#include "session/session.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <vector>

#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/spin_boxes.h"
#include "pipeline/CPostProcessing.h"

namespace {

const QString kQuestionStyle = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");

// Blocks in exec() until the box is closed and only then reads the answer, so callers can use the
// result directly as a condition.
bool askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    HDRMessageBox box(parent, QMessageBox::Question, title, text, HDRPostProcessingDockWidget::tr("Ja"),
                      HDRPostProcessingDockWidget::tr("Nein"));
    box.setStyleSheet(kQuestionStyle);
    box.exec();
    return box.isYesClicked();
}

// Selects the first combo entry whose blend-mode number is mode; without one
// the last entry stays current (the entries are stepped through in turn).
void selectBlendMode(GUI::CComboBox *combo, int mode)
{
    // Each step of the search makes another entry current, so signals are held back to keep the
    // passing indices from being reported. The previous blocking state is restored afterwards,
    // which keeps a caller's own block in force.
    const bool blocked = combo->blockSignals(true);
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        const QVariant data = combo->itemData(i, Qt::UserRole);
        // An invalid QVariant converts to 0, so without the isValid() test an entry with no data
        // would match mode 0. With entries numbered 0, 3 and 5, mode 3 stops at index 1, while
        // mode 9 runs through and ends on index 2.
        if (data.isValid() && data.toInt() == mode)
            break;
    }
    combo->blockSignals(blocked);
    combo->update();
}

} // namespace

bool HDRPostProcessingDockWidget::confirmRemovals() { return SafetyQueriesEnabled(); }

// The item's user-role data is the operator id, the same value stackShowsChain() compares with
// uiId. A null item maps to index 0.
int HDRPostProcessingDockWidget::pageIndexOfItem(const QListWidgetItem *item) const
{
    return item ? findOperatorIndex(item->data(Qt::UserRole).toUInt()) : 0;
}

// Entry i mirrors the check box of row i, so the cache has to be rebuilt whenever rows are added,
// removed or moved. choosenFilterButtonClicked() passes it to the session as the complete set of
// active flags.
void HDRPostProcessingDockWidget::rebuildCheckStateCache()
{
    m_vCheckStates.clear();
    for (int row = 0; row < m_pStackList->count(); ++row)
        m_vCheckStates.push_back(m_pStackList->item(row)->checkState() == Qt::Checked);
}

void HDRPostProcessingDockWidget::updatePageStackVisibility()
{
    // Outside expert mode the visibility of the page stack is left as it is.
    if (m_pExpertButton && m_pExpertButton->isChecked())
        m_pPageStack->setVisible(m_pStackList->count() > 0);
}

// Each parameter goes to the next control of its kind on the page; a
// parameter beyond the page's controls of its kind, or of an unknown kind,
// is skipped.
void HDRPostProcessingDockWidget::loadPageFromOperator(int k, const SPPOperator &op)
{
    // Checked before operatorPage() is called, so an index outside the page vector never reaches
    // it.
    if (k < 0 || size_t(k) >= m_vOperatorPages.size())
        return;
    const SOperatorPage &page = operatorPage(k);
    // One running counter per parameter kind, indexed by the kind itself, which is why kinds
    // outside 0 to 6 are skipped first.
    size_t next[7] = {};
    for (const SPPParameter &parameter : op.parameters) {
        const int kind = parameter.eType;
        if (kind < 0 || kind > 6)
            continue;
        // The counter advances even if the page has no matching control, so later parameters keep
        // their place. The sequence slider, combo, slider gives n = 0, 0, 1.
        const size_t n = next[kind]++;
        const float *v = parameter.pfValues;
        switch (kind) {
        case eSLIDER:
            if (n < page.sliders.size())
                page.sliders[n]->setValueRelativeReported(v[0]);
            break;
        case eCOMBO:
            // A combo parameter carries two values: v[0] is the blend-mode number and v[1] the
            // opacity. Combo n and opacity spin box n belong together, but each has its own bounds
            // check, so one can be loaded without the other.
            if (n < page.combos.size())
                selectBlendMode(page.combos[n], int(v[0]));
            if (n < page.opacitySpinBoxes.size()) {
                GUI::CDoubleSpinBox *spin = page.opacitySpinBoxes[n];
                // Showing a stored value must not go out as valueChanged, as an edit by the user
                // would.
                const bool blocked = spin->blockSignals(true);
                spin->setValue(double(v[1]));
                spin->blockSignals(blocked);
                spin->update();
            }
            break;
        default:
            loadPickerParameter(page, kind, n, parameter);
            break;
        }
    }
}

void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // A negative row, such as the -1 a list reports for no current row, changes nothing. A row
    // past the end selects nothing either, but still refreshes the cache and the widget size
    // below.
    if (row < 0)
        return;
    if (m_pStackList->count() == 0) {
        if (m_pExpertButton && m_pExpertButton->isChecked())
            m_pPageStack->hide();
    } else if (row < m_pStackList->count()) {
        QListWidgetItem *item = m_pStackList->item(row);
        const int k = pageIndexOfItem(item);
        if (k < m_pPageStack->count()) {
            // Built before it is shown: its controls show with it.
            if (hasCatalogueIndex(k))
                operatorPage(k);
            m_pPageStack->setCurrentIndex(k);
        }
        if (m_pExpertButton && m_pExpertButton->isChecked())
            m_pPageStack->show();
        // The page has already been switched here, so the list's own report of the new current row
        // is suppressed.
        const bool blocked = m_pStackList->blockSignals(true);
        m_pStackList->setCurrentRow(row);
        m_pStackList->blockSignals(blocked);
        // Loading never changes the chain.
        if (m_pCurrentPostProcessing && size_t(row) < m_pCurrentPostProcessing->Operators().size())
            loadPageFromOperator(k, m_pCurrentPostProcessing->Operators()[size_t(row)]);
    }
    rebuildCheckStateCache();
    m_pContentWidget->adjustSize();
}

void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem *item)
{
    // An item of another list has no row here, and row() would give -1 as the chain index.
    if (!item || item->listWidget() != m_pStackList)
        return;
    if (confirmRemovals() &&
        !askYesNo(this, tr("Operator entfernen"),
                  tr("Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(item->text()))) {
        updateListHeader();
        return;
    }
    // Read while the item still exists: the same number addresses the chain element and the row,
    // and the item pointer is dead after the delete below.
    const int row = m_pStackList->row(item);
    // The element goes first (the session recomputes when it was on), then
    // the item, silently; the row that is then current shows its own element
    // (taking the item out may or may not report the new current row, and
    // never after the element is gone).
    ownChainEdit([&] { m_pSession->removeOperator(row); });
    const bool blocked = m_pStackList->blockSignals(true);
    // takeItem() hands ownership to the caller, so the item has to be deleted here.
    delete m_pStackList->takeItem(row);
    m_pStackList->blockSignals(blocked);
    // currentRow() can be -1 when nothing is current; std::max turns that into the first row,
    // which exists because the list is not empty.
    if (m_pStackList->count() > 0)
        selectOperator(std::max(0, m_pStackList->currentRow()));
    updatePageStackVisibility();
    rebuildCheckStateCache();
    updateListHeader();
}

void HDRPostProcessingDockWidget::removeAllOperators()
{
    if (confirmRemovals() &&
        !askYesNo(this, tr("Alle Operatoren entfernen"), tr("Sollen alle Operatoren aus der Liste entfernt werden?")))
        return;
    // Going from the last row down keeps the remaining indices valid while items are taken out.
    for (int row = m_pStackList->count() - 1; row >= 0; --row) {
        const bool blocked = m_pStackList->blockSignals(true);
        delete m_pStackList->takeItem(row);
        m_pStackList->blockSignals(blocked);
        updatePageStackVisibility();
    }
    ownChainEdit([&] { m_pSession->removeAllOperators(); });
    rebuildCheckStateCache();
    updateListHeader();
}

void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem *item)
{
    if (!item || item->listWidget() != m_pStackList)
        return;
    const int k = pageIndexOfItem(item);
    const int row = m_pStackList->row(item);
    // The row must have a chain element and the index a page, because defaults are read from the
    // page's controls. Otherwise only the decorations and the header are refreshed.
    if (m_pCurrentPostProcessing && size_t(row) < m_pCurrentPostProcessing->Operators().size() &&
        size_t(k) < m_vOperatorPages.size()) {
        const SOperatorPage &page = operatorPage(k);
        // The page's controls show their defaults, and the element takes them.
        std::vector<SPPParameter> parameters = m_pCurrentPostProcessing->Operators()[size_t(row)].parameters;
        // Counts per kind exactly as loadPageFromOperator() does, so each parameter meets the
        // control that displays it.
        size_t next[7] = {};
        for (SPPParameter &parameter : parameters) {
            const int kind = parameter.eType;
            if (kind < 0 || kind > 6)
                continue;
            const size_t n = next[kind]++;
            switch (kind) {
            case eSLIDER:
                if (n < page.sliders.size()) {
                    parameter.pfValues[0] = page.sliders[n]->getDefaultValueRelative();
                    page.sliders[n]->setValueRelativeReported(parameter.pfValues[0]);
                }
                break;
            case eCOMBO:
                // Both controls are required here, unlike when loading, because the two stored
                // values are read back from them.
                if (n < page.combos.size() && n < page.opacitySpinBoxes.size()) {
                    GUI::CComboBox *combo = page.combos[n];
                    GUI::CDoubleSpinBox *spin = page.opacitySpinBoxes[n];
                    const bool comboBlocked = combo->blockSignals(true);
                    const bool spinBlocked = spin->blockSignals(true);
                    // The default blend mode is whatever the first entry carries, not a fixed
                    // number.
                    combo->setCurrentIndex(0);
                    spin->setValue(100.0);
                    combo->blockSignals(comboBlocked);
                    spin->blockSignals(spinBlocked);
                    parameter.pfValues[0] = float(combo->currentData(Qt::UserRole).toInt());
                    // Read back from the spin box, so its range and rounding apply to the stored
                    // opacity as well.
                    parameter.pfValues[1] = float(spin->value());
                }
                break;
            default:
                resetPickerParameter(page, kind, n, &parameter);
                break;
            }
        }
        ownChainEdit([&] { m_pSession->resetOperator(row, parameters); });
    }
    UpdateLayerDecorations();
    updateListHeader();
}

void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem *item)
{
    if (!item || item->listWidget() != m_pStackList)
        return;
    const int row = m_pStackList->row(item);
    const bool checked = item->checkState() == Qt::Checked;
    // Only a change of the check box recomputes; text or icon changes do not.
    ownChainEdit([&] { m_pSession->setOperatorActive(row, checked); });
    // Rows the cache does not cover yet are filled with the opposite state before this row's entry
    // is written. With two entries and row 3 being checked, it grows to four: entries 2 and 3
    // start false, then entry 3 becomes true.
    if (size_t(row) >= m_vCheckStates.size())
        m_vCheckStates.resize(size_t(row) + 1, !checked);
    m_vCheckStates[size_t(row)] = checked;
    updateListHeader();
}

void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    // A map that is not a permutation of the chain leaves it as it is; the
    // session recomputes when the operators that are on come in another order.
    const QVector<int> &map = m_pStackList->stackPermutation();
    ownChainEdit([&] { m_pSession->reorderOperators(std::vector<int>(map.begin(), map.end())); });
    rebuildCheckStateCache();
}

void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    QObject *button = sender();
    const int rows = m_pStackList->count();
    // Every setCheckState() that changes a row would emit itemChanged. With signals blocked, the
    // new states reach the session in the single call below.
    const bool blocked = m_pStackList->blockSignals(true);
    if (button == m_pStackButtons[0]) {
        for (int row = 0; row < rows; ++row)
            m_pStackList->item(row)->setCheckState(Qt::Checked);
    } else if (button == m_pStackButtons[1]) {
        // Without a selection last stays 0, so just the first row is switched on. With rows 1 and
        // 3 of five selected, rows 0 to 3 go on and row 4 goes off.
        int last = 0;
        for (int row = 0; row < rows; ++row)
            if (m_pStackList->item(row)->isSelected())
                last = row;
        for (int row = 0; row < rows; ++row)
            m_pStackList->item(row)->setCheckState(row <= last ? Qt::Checked : Qt::Unchecked);
    } else if (button == m_pStackButtons[2]) {
        for (int row = 0; row < rows; ++row)
            m_pStackList->item(row)->setCheckState(m_pStackList->item(row)->isSelected() ? Qt::Checked
                                                                                       : Qt::Unchecked);
    } else if (button == m_pStackButtons[3]) {
        for (int row = 0; row < rows; ++row)
            m_pStackList->item(row)->setCheckState(Qt::Unchecked);
    }
    m_pStackList->blockSignals(blocked);
    // Must come before the session call, which takes its flags from this cache.
    rebuildCheckStateCache();
    ownChainEdit([&] { m_pSession->setOperatorsActive(m_vCheckStates); });
    updateListHeader();
}

// Compares count, ids, order and active flags, but not parameters, so a moved slider is no reason
// to rebuild the list. A missing chain counts as an empty one.
bool HDRPostProcessingDockWidget::stackShowsChain() const
{
    const CPostProcessing *chain = m_pCurrentPostProcessing;
    const size_t count = chain ? chain->Operators().size() : 0;
    if (size_t(m_pStackList->count()) != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        const QListWidgetItem *item = m_pStackList->item(int(i));
        const SPPOperator &op = chain->Operators()[i];
        if (item->data(Qt::UserRole).toUInt() != op.uiId || (item->checkState() == Qt::Checked) != op.bActive)
            return false;
    }
    return true;
}

void HDRPostProcessingDockWidget::followChainList()
{
    // During the dock's own edits list and chain may differ for a moment, as in removeOperator(),
    // where the element goes before its row; rebuilding then would disturb the edit.
    if (m_iOwnChainEdits > 0 || m_pSession->postProcessing() != m_pCurrentPostProcessing)
        return;
    if (stackShowsChain()) {
        m_bChainFollowPending = false;
        return;
    }
    // Rebuilding rows under a pressed mouse button could pull them away from a running click or
    // drag, so the flag records that the list is still to be updated.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        m_bChainFollowPending = true;
        return;
    }
    m_bChainFollowPending = false;
    // Remembered before showPostProcessing() refills the list.
    const int row = m_pStackList->currentRow();
    showPostProcessing();
    // The old position is kept as far as the new list allows: row 4 becomes row 2 when three rows
    // remain.
    if (row > 0 && m_pStackList->count() > 0)
        selectOperator(std::min(row, m_pStackList->count() - 1));
}

void HDRPostProcessingDockWidget::followOperatorReset(int op)
{
    // Only the current row's parameters are on display; another row loads its values in
    // selectOperator() when it is chosen.
    if (m_iOwnChainEdits > 0 || !m_pCurrentPostProcessing || op < 0 || op != m_pStackList->currentRow() ||
        size_t(op) >= m_pCurrentPostProcessing->Operators().size())
        return;
    loadPageFromOperator(pageIndexOfItem(m_pStackList->item(op)), m_pCurrentPostProcessing->Operators()[size_t(op)]);
}
