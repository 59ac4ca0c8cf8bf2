/*
 * Keeps the four stage docks in step with the session's work stage. A request goes to the session,
 * and its stageChanged signal leads back to show(), which sets the docks' visibility, marks and
 * order. A dock that becomes visible leads the other way, into a request, so show() blocks the
 * docks' signals while it changes them. If one of the four docks is missing, the view is left as
 * it is.
 */
#include "mainwindow/stage_view.h"

#include <QAction>
#include <QDockWidget>
#include <QVariant>

#include "session/session.h"

namespace {

// Blocks the stage docks' signals while they are shown, so their visibility
// changes do not come back as stage requests.
class DockSignalBlock
{
public:
    // blockSignals returns the previous state, which the destructor puts back, so a dock that was
    // already blocked stays blocked afterwards.
    DockSignalBlock(QDockWidget *(&docks)[4], bool on) : m_docks(docks), m_on(on)
    {
        if (m_on)
            for (int i = 0; i < 4; ++i)
                m_blocked[i] = m_docks[i]->blockSignals(true);
    }
    ~DockSignalBlock()
    {
        if (m_on)
            for (int i = 0; i < 4; ++i)
                m_docks[i]->blockSignals(m_blocked[i]);
    }
    DockSignalBlock(const DockSignalBlock &) = delete;
    DockSignalBlock &operator=(const DockSignalBlock &) = delete;

private:
    QDockWidget *(&m_docks)[4];
    bool m_on;
    bool m_blocked[4] = {};
};

} // namespace

CStageView::CStageView(SStageViewParts parts, CSession &session, QObject *parent)
    : QObject(parent), m_parts(std::move(parts)), m_session(session)
{
    connect(&m_session, &CSession::stageChanged, this, [this] { show(); });
}

void CStageView::request(int stage)
{
    // Read before switchStage, which can change the stage. For a new stage the view follows from
    // stageChanged; only an accepted request for the current one calls show() here.
    const bool same = stage == m_session.workStage();
    if (m_session.switchStage(stage) && same)
        show();
}

void CStageView::dockVisibilityChanged(const QObject *dock, bool visible)
{
    if (!visible || !dock)
        return;
    for (int stage = 1; stage <= 4; ++stage)
        if (dock == m_parts.stageDock(stage)) {
            request(stage);
            return;
        }
}

bool CStageView::stageDocks(QDockWidget *(&docks)[4]) const
{
    for (int i = 0; i < 4; ++i)
        if (!(docks[i] = m_parts.stageDock(i + 1)))
            return false;
    return true;
}

void CStageView::showStageDocks(bool silent)
{
    QDockWidget *docks[4];
    if (!stageDocks(docks))
        return;
    const DockSignalBlock block(docks, silent);
    const int stage = m_session.workStage();
    const bool hdr = stage == 1 || stage == 2;
    // Stages 1 and 2 show the first two docks, 3 and 4 the last two, and stage 0 hides all four.
    for (int i = 0; i < 4; ++i)
        docks[i]->setVisible(i < 2 ? hdr : !hdr && stage != 0);
}

void CStageView::show()
{
    QDockWidget *docks[4];
    if (!stageDocks(docks))
        return;
    const int stage = m_session.workStage();
    {
        const DockSignalBlock block(docks, true);
        showStageDocks(false);
        // The stage's own dock in front; the docks' active mark, which their
        // style sheets draw.
        if (stage >= 2)
            docks[stage - 1]->raise();
        docks[2]->setProperty("active", stage == 3);
        docks[3]->setProperty("active", stage == 4);
        if (QAction *act = m_parts.postProcessingAct ? m_parts.postProcessingAct() : nullptr)
            act->setChecked(stage == 3 || stage == 4);
    }
    if (m_parts.stageShown)
        m_parts.stageShown();
}
