// The work stage as the window shows it: the four stage docks (exposure
// series and HDR operator for the HDR stages 1 and 2, presets and
// post-processing for the stages 3 and 4), the docks' active mark and the
// post-processing action's check. The session owns the stage; the view
// follows its stageChanged, and a stage dock the user brings up asks the
// session for its stage.
#pragma once

#include <QObject>

#include <functional>

class CSession;
class QAction;
class QDockWidget;

struct SStageViewParts
{
    // The dock of a stage 1..4 (null while the window is not built yet).
    std::function<QDockWidget *(int stage)> stageDock;
    std::function<QAction *()> postProcessingAct;
    // Called after the docks show a stage (the operator dock's dynamic range).
    std::function<void()> stageShown;
};

class CStageView : public QObject
{
    Q_OBJECT
public:
    CStageView(SStageViewParts parts, CSession &session, QObject *parent);

    // Asks the session for the stage; the same stage once more brings its
    // docks back (one the user closed by hand). Out of range: nothing.
    void request(int stage);
    // A stage dock became visible (its visibilityChanged): its stage.
    void dockVisibilityChanged(const QObject *dock, bool visible);
    // The four docks' visibility after the session's stage; silent: without
    // their visibility signals.
    void showStageDocks(bool silent);

private:
    // Shows the session's stage: docks, raise, active mark, action check.
    void show();
    // The four stage docks; false while any is missing.
    bool stageDocks(QDockWidget *(&docks)[4]) const;

    SStageViewParts m_parts;
    CSession &m_session;
};
