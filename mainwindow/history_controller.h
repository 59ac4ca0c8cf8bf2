// The window's side of the history records (the records themselves are the
// session's): adding a record with the shown picture's thumbnail and saying
// once when the history could not be written, the history browser, and
// opening a chosen record again. The window's history slots hand over to it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class CPresetsDockBase;
class CSession;
class HDRHistoryView;
class QAction;

// The parts of the window the history works with, as they are now.
struct SHistoryWindowParts
{
    CSession &session;
    HDRHistoryView *historyWindow;
    CPresetsDockBase *presetsDock;
    QAction *postProcessingAct;
    // A failed write was said already in this session.
    bool &failureReported;
    bool filterPlugin;

    // Where the window must act.
    // The shown RGB48 picture, null when there is none.
    std::function<const quint16 *(int *width, int *height)> displayImage;
    std::function<bool(const QString &file, const quint16 *image, int width, int height)> writeThumbnail;
    // A message box with a plain text.
    std::function<void(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    std::function<void(int reason)> showFilterPluginModeInfo;
    std::function<void(const char *key, double value)> statisticValue;
    std::function<void()> stopPresetPreviewTimer;
    std::function<void(const QString &projectPath)> openProject;
    std::function<void(const QStringList &imagePaths)> openImages;
};

class CHistoryController
{
    // The boxes keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CHistoryController(SHistoryWindowParts parts);

    // A record of the loaded images (false) or of the saved project (true).
    void addEntry(bool isProject);
    void openEntry(const QString &entryFile);
    // The browser; a chosen record is opened, otherwise the presets come back.
    void show();

private:
    SHistoryWindowParts m_parts;
};
