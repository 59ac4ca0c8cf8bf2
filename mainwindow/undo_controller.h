// Undo points as the window shows them: setting one (the session writes the
// copy, the timeline takes its thumbnail), taking one back (the window starts
// a new project and opens the copy, keeping what the user's work holds), and
// cleaning the timeline up against the options' limits. The window's undo
// slots hand over to it.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class CSession;
class HDRTimelineDockWidget;
class QAction;

// The parts of the window the undo points work with, as they are now.
struct SUndoWindowParts
{
    CSession &session;
    HDRTimelineDockWidget *timeline;
    QAction *saveProjectAct;
    // The hand-off file's values, kept across taking a point back.
    QString &importApplication;
    QString &pluginType;
    QString &sourcePath;
    QString &exportImage;
    QString &importPath;
    QString &exportPath;
    // The limits of the clean-up (count, free-space margin in GiB).
    std::function<int()> undoLevelLimit;
    std::function<double()> undoSafetyMarginGiB;

    // Where the window must act.
    // The shown RGB48 picture, null when there is none.
    std::function<const quint16 *(int *width, int *height)> displayImage;
    std::function<void(int *width, int *height)> previewSize;
    std::function<void(const QString &file, const quint16 *canvas, int width, int height)> writePreview;
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    std::function<void(const QString &key, int value)> addStatisticValue;
    std::function<void(int level)> setUndoLevel;
    std::function<void()> updateWindowTitle;
    std::function<void()> newProject;
    std::function<bool(const QString &path)> openProject;
    std::function<void(const QString &sourceApplication, const QString &pluginType)> setImportApplication;
    std::function<void(const QString &path)> setProjectFileName;
};

class CUndoController
{
    // The boxes keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CUndoController(SUndoWindowParts parts);

    // False when the point could not be written.
    bool saveLevel();
    // False when the point's project copy is missing (nothing reset) or did
    // not open.
    bool loadLevel(int level);
    // Removes the oldest points over the limits; ask: the user is asked first
    // (when the safety questions are on).
    void checkStorage(bool ask);

private:
    SUndoWindowParts m_parts;
};
