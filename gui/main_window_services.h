// What the layers below the main window use of it: whether it exists, the
// style-tag substitution, its geometry, its settings folder, the emergency
// save, and the info dock, options and preview hooks of the dialog and dock
// bases. The main window lives in a higher layer; the start-up installer sets
// these hooks once, before the window is built, and they answer for "no main
// window" until it exists.
#pragma once

#include <QCursor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class CTextureSelector;
class IGlobalStateReceiver;
class QLabel;

// The current series' image as the parameter picker uses it: its preview
// buffer (RGB48, not owned, valid until the series changes) and the size of
// the full image.
struct SCurrentImageInfo
{
    const uint16_t *previewPixels = nullptr;
    int previewWidth = 0;
    int previewHeight = 0;
    int width = 0;
    int height = 0;
};

struct MainWindowServices
{
    // Whether the main window exists (built and not yet destroyed).
    std::function<bool()> exists;
    // The text with every STYLE_... tag of the current colour scheme replaced.
    std::function<QString(const QString &)> replaceStyleSheetPlaceholders;
    // The window's geometry, for centring dialogs on it.
    std::function<QRect()> geometry;
    // The per-user settings folder, ending in "/".
    std::function<QString()> settingsPath;
    // The program's homepage address (the about box's links).
    std::function<QString()> homepageUrl;
    // The main window's texture chooser; null while it does not exist.
    std::function<CTextureSelector *()> textureSelector;
    // Saves the current project to the path; false when nothing is loaded.
    std::function<bool(const QString &)> saveProjectTo;

    // Reached through the main window by the dialog and dock bases; each
    // answers as "off" and "empty" while its window does not exist.
    // The show-info button: its checked state; set silently (the info dock
    // then follows it); set with the button's own handlers running.
    std::function<bool()> isShowInfoChecked;
    std::function<void(bool)> setShowInfoChecked;
    std::function<void(bool)> showInfoClickedExternal;
    // The info dock: its current HTML, its visibility, a new help text.
    std::function<QString()> infoDockHtml;
    std::function<void(bool)> setInfoDockVisible;
    std::function<void(const QString &)> setInfoText;
    // The options window's "always show confirmation queries" check box.
    std::function<bool()> alwaysShowSecurityQueries;
    // Hands a radius slider's caption to the central image preview.
    std::function<void(const QString &)> setPreviewRadiusText;

    // The operator parameter picker: its pick on the central preview, its
    // curve files and the image it draws under its points.
    // Starts the application-wide input capture for the receiver (a null
    // receiver ends the one that runs); the receiver of the running capture,
    // null when none runs.
    std::function<void(IGlobalStateReceiver *)> startGlobalState;
    std::function<IGlobalStateReceiver *()> globalStateReceiver;
    // The central image preview's label; null while it does not exist.
    std::function<QLabel *()> centralPreviewLabel;
    // The main window's cursor for a colour pick (pipette) or a position pick.
    std::function<QCursor(bool pipette)> pickCursor;
    // The curve file dialogs: the chosen path, empty when cancelled.
    std::function<QString()> askCurveFileToOpen;
    std::function<QString()> askCurveFileToSave;
    // Fills the current series' image; false (info untouched) when there is none.
    std::function<bool(SCurrentImageInfo *)> currentImage;
};

// Replaces every hook (an empty function means "not installed"). GUI thread.
void SetMainWindowServices(const MainWindowServices &services);
const MainWindowServices &GetMainWindowServices();

// The style-tag substitution when a main window exists; without one the text
// comes back unchanged (its tags are then not valid style-sheet text).
QString ReplaceStyleTags(const QString &text);
// True while the main window exists.
bool HaveMainWindow();
// The options window's "Sicherheitsabfragen immer anzeigen": whether to ask
// before destructive actions. On while no options window answers.
bool SafetyQueriesEnabled();
