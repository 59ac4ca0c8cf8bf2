// The window's project commands: they ask for the file, run the session's
// project writer and reader, and show the outcome (message boxes, the view
// after an open, the timeline's undo points). The window's project slots
// hand over to it.
#pragma once

#include <QString>

class CSession;
class HDRMainWindow;

class CProjectController
{
public:
    CProjectController(HDRMainWindow &window, CSession &session);

    // Tells the session what the window adds: progress windows, the undo
    // folder, the HDR operator dock's choice for a new series.
    void connectSession();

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
    // The folder a project dialog starts in and whether it is the options'
    // fixed project folder (then the folder memory stays).
    QString dialogFolder(bool *fixed) const;

    HDRMainWindow &m_window;
    CSession &m_session;
};
