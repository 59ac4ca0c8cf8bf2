// What the program is asked to open: the start-up command line, a second
// start's message, a hand-off file of a host application's plug-in and a
// file dropped on the window. The window's message slot and its drop event
// hand over to it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class HDRRAWDevelopmentWindow;
class QWidget;

// The parts of the window the controller works with. The RAW development
// window is created after the controller, so it holds the window's pointer.
struct SReceivedMessageParts
{
    HDRRAWDevelopmentWindow *const &rawDevelopment;
    // The start page has been left.
    bool &welcomeDone;
    // The hand-off file's values the result goes back with.
    QString &pluginType;
    QString &sourcePath;
    QString &exportImage;
    QString &importPath;
    QString &exportPath;

    // Where the window must act.
    std::function<bool()> isFilterPlugin;
    // The box for a refusal in filter-plug-in mode (reasons 0..5).
    std::function<void(int reason)> showFilterPluginModeInfo;
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    // Opens what was asked for: "openProject", "loadImage" or
    // "loadExposureLatitude" with its names; true when it was started.
    std::function<bool(const char *target, const QStringList &args)> open;
    std::function<bool(const char *key)> optionsChecked;
    std::function<void()> refreshImportOptions;
    std::function<void()> activateAndRaise;
    std::function<void(const char *key, double value)> statisticValue;
    std::function<void(const QString &sourceApplication, const QString &pluginType)> setImportApplication;
    std::function<void()> updateWindowTitle;
};

class CReceivedMessageController
{
public:
    explicit CReceivedMessageController(SReceivedMessageParts parts);

    // Opens a start-up or second-start message (project, images, hand-off
    // file); true when something was opened.
    bool interpret(const QString &receivedMessage, bool atStartup);
    // A drop of the urls on the window (the window refuses drops in
    // filter-plug-in mode): one local project, hand-off file or image.
    void drop(const QList<QUrl> &urls);

private:
    SReceivedMessageParts m_parts;
};
