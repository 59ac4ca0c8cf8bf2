// The window's project commands: they ask for the file, run the session's
// project writer and reader, and show the outcome (message boxes, the view
// after an open, the timeline's undo points). The window's project slots
// hand over to it.
#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <vector>

#include "session/session.h"

class CPresetsDockBase;
class HDRTimelineDockWidget;
class QAction;
class QObject;
class QWidget;

// The parts of the window the project commands work with. The actions and
// docks are created after the controller, so it holds the window's pointers
// to them and reads them when a command runs.
struct SProjectWindowParts
{
    // The parent of the file dialogs and message boxes.
    QWidget *window;
    // The per-user settings folder (ends with "/"); the undo folders live there.
    QString settingsPath;
    QAction *const &saveAct;
    QAction *const &saveAsAct;
    QAction *const &undoAct;
    QAction *const &postProcessingAct;
    QAction *const &example2Act;
    QAction *const &example3Act;
    HDRTimelineDockWidget *const &timeline;
    CPresetsDockBase *const &presets;
    // The file filters of the project dialogs (open, save).
    const QString &openFilter;
    const QString &saveFilter;
    // A shipped example project is open (it is never overwritten).
    bool &exampleProject;

    // Where the window must act.
    // True when the program runs as a filter plug-in (after telling so): no
    // project commands then.
    std::function<bool()> refuseInFilterPlugin;
    // The progress window's show delay of a merge, in ms.
    std::function<int()> progressShowDelay;
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    std::function<void()> updateWindowTitle;
    std::function<bool()> newProject;
    std::function<void(bool fromProject, bool postProcessing)> prepareViewAfterLoad;
    std::function<QString(const char *key)> optionsFolder;
    std::function<QString(const QString &key)> lastDialogPath;
    std::function<void(const QString &path, const QString &key, bool stripFileName)> setLastDialogPath;
    std::function<QString(const QString &wanted, const QString &fallback)> dialogStartFolder;
    std::function<void(const QString &key, int value)> addStatisticValue;
    std::function<void(bool isProject)> addHistoryEntry;
    std::function<void(bool ask)> checkUndoStorage;
};

class CProjectController
{
public:
    // Tells the session what the window adds: progress windows and the undo
    // folder; the undo action follows the session's undo level.
    CProjectController(SProjectWindowParts parts, CSession &session);
    ~CProjectController();
    CProjectController(const CProjectController &) = delete;
    CProjectController &operator=(const CProjectController &) = delete;

    // The menu commands: none in a filter plug-in.
    void openFromAction();
    void newFromAction();
    // The example action that sent it picks the example.
    void openExampleFrom(const QObject *action);

    // An empty path asks for the file; true when a series was opened.
    bool open(const QString &requestedPath);
    void saveAs();
    // Asks for a name when the project has none; an example project is
    // never overwritten.
    void save();
    // Without history entry and example protection (the undo box's save).
    void saveUndo();
    // The recovery save: writes to path even for an example project.
    bool saveTo(const QString &path);
    // Opens the shipped example project 1..3.
    void openExample(int number);

    // The session's writer under the session's project name; the save
    // action and the title follow a success.
    bool write();
    // The session's reader on the session's project name, with the boxes of
    // what went wrong; true when a series was opened.
    bool read();
    // The undo points a project's data folder brought, onto the timeline.
    void restoreUndoPoints(const QString &dataFolder);

private:
    // The undo action follows the session's undo level (-1: none).
    void showUndoLevel(int level);
    // The undo points a project brought onto the timeline (current: the
    // session's level), the presets' thumbnails paused meanwhile.
    void showUndoPoints(const std::vector<CSession::SUndoPoint> &points, int current);
    // The project on disk equals the one in memory: nothing left to save.
    void markSaved();

    // The folder a project dialog starts in and whether it is the options'
    // fixed project folder (then the folder memory stays).
    QString dialogFolder(bool *fixed) const;

    SProjectWindowParts m_parts;
    QMetaObject::Connection m_undoLevelConnection;
    CSession &m_session;
};
