// The program's main window: the hub that builds and owns every dock and tool
// window, its actions, menus and tool bars, the colour theme, the window
// state, the keyboard shortcuts and the cross-thread pixmap hand-off.
#pragma once

#include <QMainWindow>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "app/HDRStatistic.h"
#include "engine/addon_table.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "gui/cursor_set.h"
#include "gui/dock_host.h"
#include "gui/style_theme.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/information_windows.h"
#include "mainwindow/window_state_file.h"
#include "mainwindow/online_controller.h"
#include "mainwindow/program_title.h"
#include "mainwindow/texture_library.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/raw_development_controller.h"
#include "mainwindow/view_controller.h"
#include "platform/family_products.h"
#include "mainwindow/pixmap_hand_off.h"
#include "mainwindow/processing_controller.h"
#include "mainwindow/stage_view.h"
#include "mainwindow/project_controller.h"
#include "mainwindow/result_output_controller.h"
#include "session/session.h"
#include "tools/HDRBatchWindow.h"
#include "tools/HDRBenchmarkWindow.h"
#include "mainwindow/message_hold.h"

class QAction;
class QMenu;
class QPrinter;
class QPushButton;
class QShortcut;
class QToolBar;
class QCursor;
class QDragEnterEvent;
class QDropEvent;
class CPostProcessing;
class CPresetsController;
class CShortcutManager;
class FileDownloader;
class HDRStatistic;
class HDRWelcomeWindow;
struct FIBITMAP;
struct SCropData;
class CCropWindow;
struct GreyImageSaveContext;
enum class ImageWriteStatus;
class CExposure;
class CExposureSeries;
class IExposure;
class HDRExifDockwidget;
class HDRExposureDockWidget;
class HDRHistogramDockWidget;
class CImagePreviewBase;
class HDRInfoDockWidget;
class CPostProcessing;
class CPresetTileBase;
class CPresetsDockBase;
class HDRPostProcessingDockWidget;
class HDROperatorDockWidget;
class HDRRAWDevelopmentWindow;
class HDRRawformatWindow;
class CCompareDockWidget;
class CSRCompareWindow;
class CTextureSelector;
class HDRAboutWindow;
class HDRShortcutWindow;
class HDRStatisticWindow;
class HDRStyleSelectWindow;
class HDRTMStyleWindow;
class QDialog;
class CRawModule;
class HDRBenchmarkWindow;
class CGeometryPainter;
class CStencilPainter;
class HDROptionsWindow;  // mainwindow/HDROptionsWindow.h
class CProjectController;
class CAddonController;
class CReceivedMessageController;
struct SReceivedMessageParts;
class CResultOutputController;
class CResultSendingController;
class CAnimationExportController;
class COnlineController;
class CBatchController;
class HDRTimelineDockWidget;
class CSequencePlayer;
class HDRPanoramaView;
struct SThreadSafePixmap;
namespace GUI { class CComboBox; class CDialog; }
// The history and variant browsers.
class HDRHistoryView;
class CAlgorithmBrowserBase;

// Writes how long a start-up step took since start (ms) to the log.
void LogStep(double start, const char *text);
// The icon name of "Undopunkt holen" for an undo level (-1: none).
QString UndoIconName(int level);
// The window's message box (or the test seam HDRMainWindow::s_messageBox):
// icon, title, text, the two captions; true for the yes button.
bool ShowWindowMessageBox(QWidget *parent, int icon, const QString &title, const QString &text, const QString &yes,
                          const QString &no, Qt::TextFormat format);

class HDRMainWindow : public QMainWindow, public IResultOutputWindow
{
    Q_OBJECT
    // The window composes itself through the builder: it is the window's
    // own construction, split off, and fills the window's members.
    friend class CMainWindowBuilder;

public:
    // openClStatus: start-up's OpenCL result (0 ready); startMessage: the
    // command-line arguments joined with blanks; osName: the system's name.
    HDRMainWindow(int openClStatus, const QString &startMessage, const QString &osName);
    ~HDRMainWindow() override;

    QString getSettingsPath() const { return m_strSettingsPath; }
    // The user's home folder as it was when the window was built.
    QString getHomePath() const { return m_strHomePath; }
    // The homepage's web address (the about box's link, the gallery's
    // "created with"); empty when the translations give none.
    QString getHomepageUrl() const;
    CTextureSelector *textureSelector() const { return m_pTextureSelector; }
    HDRAboutWindow *aboutWindow() const { return m_pAboutWindow; }
    HDRShortcutWindow *shortcutWindow() const { return m_pShortcutWindow; }
    // The object names of the tool windows the shortcut manager was lent to
    // at start-up, in that order.
    const QStringList &shortcutLendOrder() const { return m_shortcutLendOrder; }
    // The window's one stencil painter and geometry painter (built with the window).
    CStencilPainter *stencilPainter() const { return m_pStencilPainter; }
    CGeometryPainter *geometryPainter() const { return m_pGeometryPainter; }
    HDRStatisticWindow *statisticWindow() const { return m_pStatisticWindow; }

    // The work being edited: the window shows it and changes it through the
    // session's operations.
    CSession *session() const { return m_pSession; }
    // The window's services that the docks and tool windows are handed.
    IDockHost *dockHost() const { return m_pDockHost.get(); }
    CAlgorithmBrowserBase *algorithmBrowser() const { return m_pAlgorithmBrowser; }

    // Theme (colour placeholders, buttons, menus).
    QString replaceStyleSheetPlaceholders(const QString &styleTemplate) const;
    static QString scaledColorToHex(int r, int g, int b, float factor) { return ScaledColorToHex(r, g, b, factor); }
    void setAccentButtonStyle(QWidget *button);
    void setGreenButtonStyle(QWidget *button);
    void setRedButtonStyle(QWidget *button);
    static void setWidgetFont(QWidget *widget, int pointSize, bool italic);
    static void setWidgetFontSize(QWidget *widget, int pointSize);

    // ---- Result output (image_file_writer.cpp, grey_image_save.cpp) --------
    // Writes the RGB48 image (width x height, top row first; not changed) in
    // the format the file name's ending asks for, cropped and subtitled when
    // crop is given, with the metadata of metadataSourceFile. jpegQuality 1..99
    // is used as given, anything else takes the options' quality. Progress and
    // errors go to progress stage 4; the status says how it ended.
    ImageWriteStatus writeImageFile(const QString &fileName, const quint16 *buffer, int jpegQuality,
                                    bool hdrFromSeries, int width, int height, const QString &metadataSourceFile,
                                    const SCropData *crop);
    // The batch's fused float image (FIT_RGBF; the caller keeps it).
    ImageWriteStatus writeFloatImageFile(const QString &fileName, FIBITMAP *floatBitmap);
    // One exposure as an RGBA TIFF whose alpha is its HDR weight.
    ImageWriteStatus writeExposureImageFile(const QString &fileName, const quint16 *image, const quint16 *weightMap,
                                            const qint16 *deghostMap, int width, int height, bool withAlpha,
                                            const QString &metadataSourceFile);
    static void setImageResolution(FIBITMAP *bitmap, int dotsPerInch);
    static void setMetadataText(int model, FIBITMAP *bitmap, const char *key, const char *value);
    static void setProgramMetadata(FIBITMAP *bitmap);

    // Save the current series' depth map or a painter mask as a grey image.
    void saveDepthMap();
    void SaveMaskImage(int width, int height, const quint16 *mask);

    // The folder memory of the file dialogs ("lastsaveformat.ini").
    QString getLastDialogPath(const QString &key) const;
    void setLastDialogPath(const QString &path, const QString &key, bool stripFileName);

    // Window state and title.
    void saveWindowState(bool save)
    {
        SaveWindowState(m_windowState, m_strSettingsPath + QStringLiteral("window.ini"), save);
    }
    void enterStartState() { m_pView->enterStartState(); }
    void fillMainToolBar(bool full) { CMainWindowBuilder::fillMainToolBar(*this, full); }
    void updateWindowTitle();

    void setActionShortcut(const QString &key, QAction *action);

    // What an HDR merge of the series tells the window: it starts (the
    // project has changed), the preview is fitted once, it has finished.
    void seriesMergeStarted();
    void fitPreviewToScreenOnce();
    void refreshCompareWindow();

    // What the dialog and dock bases reach through the main-window hooks: the
    // info action's check mark (set silently, the info dock following it, or
    // as a click), and the info dock's text and visibility.
    bool isShowInfoChecked() const { return m_pView->isShowInfoChecked(); }
    void setShowInfoChecked(bool on);
    void showInfoClickedExternal(bool on);
    QString infoDockHtml() const { return m_pView->infoDockHtml(); }
    void setInfoDockVisible(bool on) { m_pView->setInfoDockVisible(on); }
    void setInfoText(const QString &html) { m_pView->setInfoText(html); }

    // Pixmap hand-off: converts request->pImage on the GUI thread, whichever
    // thread asks; one request at a time. A worker's request is refused (the
    // pixmap stays empty) while the GUI thread waits for the engine's tasks.
    void CreatePixmapThreadSafe(SThreadSafePixmap *request);

    // Display buffers at the current display size; null with 0 x 0 when
    // there is nothing to show. Callers neither free nor keep them.
    const quint16 *getDisplayImageBuffer(int *width, int *height);
    const quint16 *getHDRImageBuffer(int *width, int *height);
    const quint16 *getMasterImageBuffer(int *width, int *height);
    const quint16 *getResultImageBuffer(int *width, int *height);

    // Opens a start-up or second-start message (project, images, hand-off
    // file); true when something was opened.
    bool InterpretReceivedMessage(const QString &message, bool startUp);
    // Second-start messages that wait for a modal tool window to close: the
    // window may hold the current images until then.
    const QStringList &heldMessages() const { return m_pMessageHold->heldMessages(); }

    // The add-on table, filled once during construction (addon_controller.cpp).
    // Indexes above 127 give false and empty texts.
    bool isAddonAccepted(unsigned index) const { return m_aAddons.isAddonAccepted(index); }
    QString getAddonPPXml(unsigned index) const { return m_aAddons.getAddonPPXml(index); }
    QString getAddonPresets(unsigned index) const { return m_aAddons.getAddonPresets(index); }
    const CAddonTable &addonTable() const { return m_aAddons; }
    // Start-up: deletes shared add-on files no installed-file list names, then
    // reads every installed package into the table.
    void cleanupAddonFiles();
    void loadAllAddons();
    void readAddonInfo(const QString &path, SAddonInfo &info);
    // Installs a package description file and its content under
    // settings + "Addons/"; the outcome is reported in a box.
    void importAddon(const QString &path);
    // The folder of the shipped base package (ending in "/"); tests point it
    // elsewhere. Unset: "addons/base/" beside the executable.
    static std::function<QString()> s_baseAddonFolder;

    // ---- Texture library (main_window_textures.cpp) ----
    // The catalogue starts loading in the background once the window is
    // built; after a release it loads again on first need (an image series
    // or a project loaded, the batch window opened). LoadAllTextures loads
    // and waits.
    void LoadAllTextures();
    void FreeAllTextures();
    void loadTexturesIfNeeded();
    bool texturesLoaded() const { return m_pTextures->loaded(); }
    CTextureLibrary *textureLibrary() const { return m_pTextures.get(); }
    // Fills one slot when it is requested: first folder holding any of
    // name / base.jpg / base.tif wins (add-on, user, program folder); in it
    // ".tif" before ".jpg" before ".dat".
    // onPool: the load may use the engine's thread pool (not on the
    // background load's threads).
    void loadTexture(const QString &name, int slot, int width, int height, int bytesPerPixel, int displayKind,
                     bool halve, bool to24Bit, bool onPool = true);
    // 0 ok, -1 unreadable, -2 null target, -7 size <= 0, -8 empty path.
    int loadImageScaledRGB48(const QString &path, int width, int height, quint16 *target, int *fileWidth,
                             int *fileHeight, bool showProgress);
    int LoadImageToMask(const QString &path, int width, int height, quint16 *target);
    // The three texture folders, each ending in "/" (texture_library.h).
    QString addonTextureFolder() const { return m_pTextures->addonFolder(); }
    QString userTextureFolder() const { return m_pTextures->userFolder(); }
    static QString programTextureFolder() { return CTextureLibrary::programFolder(); }

    // ---- The painter's texture set (main_window_texture_set.cpp) ----
    bool textureSetFileExists(int slot) const;
    int removeTextureSetFile(int slot);
    int removeAllTextureSetFiles();
    void loadTextureSet();
    void reloadTextureSet();
    QString getSaveTextureDatabaseFileName();
    QString getOpenTextureDatabaseFileName();
    int saveTextureDatabase(const QString &path);
    int loadTextureDatabase(const QString &path);
    int writeTextureDatabase(const QString &path);
    int readTextureDatabase(const QString &path);

    // ---- Texture from image (main_window_texture_from_image.cpp) ----
    int createTextureFromImage(QString path, int slot);
    int saveTextureAsImage(QString path, int slot);
    // Test seam for its three questions: the box text and the button captions
    // in order ("Abbrechen" last) in, the chosen button's index out.
    static std::function<int(const QString &text, const QStringList &buttons)> s_answerTextureQuestion;
    int releasePostProcessingPause();
    bool isFilterPlugin() const { return m_strPluginType == QLatin1String("FILTER"); }

    // The recovery question; tests replace it (true answers "Ja").
    static std::function<bool(QWidget *parent)> s_askRecoverProject;
    // Set by main() before the window is built: the command line's photo or
    // project (or the recovery question) then waits for the event loop, so it
    // opens while the splash screen is up rather than inside the constructor.
    // startOpenFinished() follows that open. Written on the GUI thread only.
    static bool s_queueStartOpen;
    // Set by main() before the window is built: the texture catalogue starts
    // loading in the background as soon as the docks have asked for their
    // slots, while the rest of the window is built and the photo opens.
    // Written on the GUI thread only.
    static bool s_startTextureLoad;

    // Read by tests and by the tool windows as they land.
    QAction *action(const char *name) const
    {
        return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    QToolBar *mainToolBar() const { return toolBar; }
    CImagePreviewBase *imagePreview() const { return m_pImagePreview; }
    QString projectFileName() const { return m_pSession->projectFileName(); }

    // ---- Start-up and close: statistics, family products, link file,
    // add-ons, downloads, discard question (main_window_startup.cpp) ----
    // The usage counters; null before construction step 9.
    HDRStatistic *usageStatistic() const { return m_pHDRStatistic; }
    // HDRStatistic::addValue when the statistics object exists.
    void addStatisticValue(const QString &key, int value)
    {
        if (m_pHDRStatistic)
            m_pHDRStatistic->addValue(key, value);
    }
    // Display names of the installed products of the family, in list order.
    QStringList familyProductNames() const { return FamilyProductNames(m_familyProducts); }
    // Reads the family's registry into the sibling list (once, before the
    // actions); the chooser's remembered choice is restored after it is filled.
    void findInstalledVantixProducts();
    void restoreSelectedVantixProduct();
    void loadLinkFile();
    QString getImportApplication() const { return m_strImportApplication; }
    // 1 "Ja", -1 "Nein", 0 not asked (example project, safety questions off)
    // or closed otherwise.
    int askDiscardChanges();
    // Tests replace the question (1 yes, -1 no, 0 closed).
    static std::function<int(QWidget *parent)> s_askDiscardChanges;
    // ---- Online information (online_controller.h) ----
    COnlineController *online() const { return m_pOnline; }
    QString updateText() const { return m_pOnline->updateText(); }
    QString newsText() const { return m_pOnline->newsText(); }
    QString versionText() const { return m_pOnline->versionText(); }
    double downloadStartTime() const { return m_pOnline->startTime(); }
    void setDownloadStartTime(double stamp) { m_pOnline->setStartTime(stamp); }
    QPushButton *holmgardLogoButton() const { return logoButton; }
    HDRWelcomeWindow *welcomeWindow() const { return m_pOnline->welcomeWindow(); }
    GUI::CComboBox *familyComboBox() const { return selectedVantixComboBox; }
    QString captionSuffix() const { return m_strCaptionSuffix; }
    // The import options the series reads: a snapshot of the import-options
    // dialog, taken on the GUI thread whenever the dialog changed (load and
    // batch threads read this copy, never the dialog's controls).
    SImportOptions importOptions() const { return m_pRawDevelopment->importOptions(); }
    // Replaces the snapshot until the dialog next changes (harnesses and tests).
    void setImportOptions(const SImportOptions &options) { m_pRawDevelopment->setImportOptions(options); }
    // Takes the snapshot from the dialog again. GUI thread.
    void refreshImportOptions() { m_pRawDevelopment->refreshImportOptions(); }
    // The operator dock's de-ghosting controls into the dialog, and the
    // snapshot after them; the panorama box's state.
    bool updateDeGhostFromOperatorDock() { return m_pRawDevelopment->updateDeGhostFromOperatorDock(); }
    HDRRAWDevelopmentWindow *rawDevelopmentWindow() const { return m_pRAWDevelopmentWindow; }
    CRawModule *rawModuleWindow() const { return m_pRawModule; }
    // Develops every real exposure of the current series in place with the
    // value block of the RAW adjustment, then recomputes the series and the
    // post-processing (geometryClicked). Nothing without a series.
    void ApplyRawDevelopment(SRawModuleValueBlock values);

    // ---- Bulk buffer files of the selective painter (main_window_data_buffers.cpp) ----
    // Reads or writes count buffers of widths[i] x heights[i] x bytesPerPixel[i]
    // bytes in parallel; entries with a null buffer are skipped. -2 for a null
    // array; saving returns non-zero when a write failed, loading when a file
    // was missing or short (the rest of that buffer is cleared).
    int MT_LoadDataBuffer(int count, const QString *fileNames, void **buffers, int *widths, int *heights,
                          int *bytesPerPixel);
    int MT_SaveDataBuffer(int count, const QString *fileNames, void **buffers, int *widths, int *heights,
                          int *bytesPerPixel);
    // ---- The view: what the preview and its docks show (main_window_view.cpp) ----
    // After every HDR merge: the merged image, or the exposure shown alone
    // (keepShownExposure), into the preview (showImage) and the histogram
    // dock; enables or disables the result actions by whether the series
    // holds an image.
    void refreshHDRView(bool keepShownExposure, bool showImage, bool refreshOnly);
    // The before and current pictures of the preview's swap (right button).
    QPixmap createSourcePixmap() { return m_pView->sourcePixmap(); }
    QPixmap createCurrentPixmap();
    // Takes the series (owned from then on; the one before is deleted) as
    // the series the view shows. Null clears it.
    void adoptExposureSeries(CExposureSeries *series) { m_pView->adoptSeries(series); }
    CViewController *view() const { return m_pView; }
    // The preview reports a change of the project: the save action, the
    // change counter and the title follow.
    void markProjectChanged() { m_pSession->markProjectChanged(); }
    // An info dialog closed: the info action's check mark and the info dock follow.
    void syncInfoDock(bool infoOn);
    CExposure *displayedExposure() const { return m_pView->displayedExposure(); }
    bool isDisplayColour() const { return m_pView->isDisplayColour(); }
    HDRExifDockwidget *exifDock() const { return m_pExifDock; }
    HDRHistogramDockWidget *histogramDock() const { return m_pHistogramDock; }
    HDRInfoDockWidget *infoDock() const { return m_pInfoDockWidget; }
    QDialog *gradientWindow() const { return m_pGradientWindow; }

    // ---- The presets dock (main_window_presets.cpp) ----------------------------
    CPresetsDockBase *presetsDock() const { return m_pPresetsDockWidget; }
    // Shows the presets stage: the dock with its tiles, the selected preset applied.
    void showPresetsStage() { m_pProcessing->showPresetsStage(); }

    // ---- Project files, undo points, project reset and examples
    // (main_window_project.cpp, main_window_undo.cpp) ----
    // Writes the project under the session's project name through the
    // session's writer (CSession::saveProject), under a progress window.
    bool writeProjectFile();
    // Reads the session's project name through the session's reader; true
    // when a series was opened. Message boxes tell what went wrong.
    bool readProjectFile();
    // The recovery save of the application's exception handler.
    bool saveProjectTo(const QString &path);
    // The last error line of a project write, empty after a success.
    QString lastProjectError() const { return m_pSession->lastProjectError(); }
    bool isExampleProject() const { return m_bExampleProject; }
    int undoLevel() const { return m_pSession->undoLevel(); }
    int changeCount() const { return m_pSession->changeCount(); }
    HDRTimelineDockWidget *timelineDock() const { return m_pTimelineWindow; }
    void setUndoLevel(int level);
    bool saveUndoLevel();
    // False when the undo point's project copy is missing (nothing reset).
    bool loadUndoLevel(int level);
    void checkUndoStorage(bool ask);
    void getUndoPreviewSize(int *width, int *height) const;
    // The timeline's hover preview: the undo preview's size.
    void timelineToolTipSize(int *width, int *height) const { getUndoPreviewSize(width, height); }
    // Where an image of width x height goes on the undo preview canvas of
    // canvasWidth x canvasHeight: its fitted size and top-left corner.
    static void fitUndoPreview(int width, int height, int canvasWidth, int canvasHeight, int *fittedWidth,
                               int *fittedHeight, int *left, int *top)
    {
        CSession::fitUndoPreview(width, height, canvasWidth, canvasHeight, fittedWidth, fittedHeight, left, top);
    }
    // Test seams: the undo limits of the options window (maximum count,
    // free-space margin in GiB) and the undo-save flag's source.
    static std::function<int()> s_undoLevelLimit;
    static std::function<double()> s_undoSafetyMarginGiB;

public slots:
    bool openProject(const QString &path = QString());
    void saveProjectUndo() { m_pProjectController->saveUndo(); }

private:
    // The project's name into the session (the writer and reader work on it).
    void setProjectFileName(const QString &path) { m_pSession->setProjectFileName(path); }
    HDRTimelineDockWidget *m_pTimelineWindow = nullptr;

signals:
    void CreatePixmapThreadSafeSignal();
    void startOpenFinished();
    // The close was accepted: the window takes no further files.
    void closing();

public slots:
    void receiveMessage(QString message);
    void CreatePixmapThreadSafeSlot();
    void restoreDefaultWindowState();
    void dockVisibilityChanged(bool visible);
    void showFullscreenClicked() { m_pView->showFullscreenClicked(); }
    void showHistogramClicked();
    void showInfoClicked() { m_pView->showInfoClicked(); }
    void showExifClicked() { m_pView->showExifClicked(); }
    void exifDockClosed();
    void histogramDockClosed();
    void infoDockClosed();
    void styleSheetActClicked();
    void SelectedVantixComboBoxChanged(int index);
    // The actions' slots. An empty body belongs to a window of a subsystem
    // the program does not hold: the batch browser, RAW import and the
    // alignment tools.
    void newProjectFromAction() { m_pProjectController->newFromAction(); }
    void openProjectFromAction() { m_pProjectController->openFromAction(); }
    void exampleProject() { m_pProjectController->openExampleFrom(sender()); }
    void saveProject() { m_pProjectController->save(); }
    void saveProjectAs() { m_pProjectController->saveAs(); }
    void loadImageFromAction();
    // The batch window in its three modes (main_window_batch.cpp).
    void exposureSeriesBrowse();
    void batchProcessing();
    void batchProcessingHDR32();
    void historyShow();  // main_window_history.cpp
    void saveResultImage();
    void printResultImage();
    // Send-to (main_window_send_to.cpp): the result to an external editor,
    // a sibling product or the plug-in host.
    void sendResultImageToVantix();
    void sendResultImageTo();
    void sendResultImageToNo1();
    void sendResultImageToNo2();
    void sendResultImageToNo3();
    void sendResultImageToNo4();
    void sendResultImageToNo1Action();
    void sendResultImageToNo2Action();
    void sendResultImageToNo3Action();
    void sendResultImageToNo4Action();
    void saveResultImageAndSendTo(const QString &program, bool useOriginalPath, const QString &extension);
    void startDetachedProgram(const QString &program, const QStringList &arguments);
    void setUndo();
    void getUndo();
    void sequencePlayer();
    // Runs the RAW adjustment module on the current series (an undo point
    // first when the options ask for one); an accepted module develops it.
    void rawModule();
    // Sends the result to the host application that started the program as a
    // plug-in (in filter mode the window then closes).
    void exportToPluginHost();
    // The before-and-after web animation and movie of the result.
    void saveWebAnimation(int quality, const QString &author, const QString &title);
    void saveAnimationVideo(int quality, const QString &author, const QString &title);
    void postProcessing();
    void properties();  // main_window_options.cpp
    void statistic();
    // Image stacking (main_window_image_stacking.cpp): refused in filter
    // plug-in mode; a shown image is closed first (newProject), then
    // stackImageSequence runs.
    void loadAndStackImages();
    void shortcut();
    void importAddonClicked();  // main_window_addons.cpp
    void removeAddonClicked();
    void infoAddonClicked();
    void presetCombineClicked() { m_pInformationWindows->presetCombine(); }
    void updateCurrentPostProcessing();
    void showInitialTonemappingStyleModeWindow() {}
    void showLimitsClicked() { m_pProcessing->showLimitsClicked(); }
    void showHeatmapClicked() { m_pProcessing->showHeatmapClicked(); }
    void geometryClicked();
    void alignScrollClicked() {}
    void alignRotateClicked() {}
    void alignZoomClicked() {}
    void alignDetailClicked() {}
    void alignMikroClicked() {}
    // The view's slots (main_window_view.cpp).
    void updateHistogram();
    void showHistogram();
    void showResultImage() { m_pView->showResultImage(); }
    void weightSliderUpdated() { m_pView->showResultImage(); }
    void displayExposureColour(CExposure *exposure);
    void displayExposureWeightmap(CExposure *exposure);
    // The presets dock's requests (main_window_presets.cpp, the three-argument
    // one handed to the presets controller): apply a tile's preset to the
    // main image, or (thumbnail) compute the tile's thumbnail.
    void updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile);
    void updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail);

    // ---- Processing control, image input, start-up messages, HDR-stage edits,
    // source crop and series export (main_window_processing.cpp,
    // main_window_image_input.cpp, main_window_messages.cpp,
    // main_window_hdr_edits.cpp, main_window_source_crop.cpp,
    // main_window_series_export.cpp) ---------------------------------------
public:
    // Work stages 0..4: 0 start page, 1-2 HDR stage (2 raises the HDR
    // operator dock), 3-4 post-processing stage (3 presets, 4 post-processing
    // dock active). Does nothing unless the four stage docks exist.
    void switchWorkStage(int stage);
    // Creates the series when there is none; the HDR operator's kernel and
    // parameters go to it. False when the series may not be used.
    bool ensureExposureSeries() { return m_pProcessing->ensureExposureSeries(); }
    // 0 without a series; 500 ms up to the preview megapixel limit, else 0.
    int progressShowDelay();
    void setImportApplication(const QString &sourceApplication, const QString &pluginType);
    // Project reset; false when the user declined to discard the work.
    bool newProject();
    void prepareViewAfterLoad(bool fromProject, bool postProcessing);
    // The box for a refusal in filter-plug-in mode (reasons 0..5); returns reason.
    int showFilterPluginModeInfo(int reason);
    // The presets dock's 20 ms preview timer: stopped by the outermost
    // post-processing update, restarted when it ends.
    void enterPostProcessingPause() { m_pProcessing->enterPostProcessingPause(); }
    // Runs a tool window modally with the presets dock's previews paused.
    void runInPreviewPause(QDialog *window) { m_pInformationWindows->runInPreviewPause(window); }
    CExposureSeries *exposureSeries() const { return m_pSession->series(); }
    // The session's work stage: the HDR stage (1-2) or the post-processing
    // stage (3-4); neither on the start page. The stage docks only show it.
    bool isHdrStage() const override { return m_pSession->workStage() == 1 || m_pSession->workStage() == 2; }
    bool isPostProcessingStage() const override { return m_pSession->isPostProcessingStage(); }
    CPostProcessing *livePostProcessing() const { return m_pSession->postProcessing(); }
    QString pluginType() const { return m_strPluginType; }
    // Source path, export image, import path, export path.
    QStringList handOffValues() const { return {m_strSourcePath, m_strExportImage, m_strImportPath, m_strExportPath}; }
    int presetPreviewTimerStops() const { return m_pProcessing->presetPreviewTimerStops(); }
    int presetPreviewTimerStarts() const { return m_pProcessing->presetPreviewTimerStarts(); }


    // Image stacking: asks for the kind of frames, the files and the target,
    // stacks the frames and offers to open the written master image.
    void stackImageSequence();
    // The texts the constructor stored: the operating system, and the OpenCL
    // device's version (empty without OpenCL).
    QString getSystemText() const { return m_strOSName; }
    QString getOpenCLVersionText() const { return m_strOpenCLCVersion; }
    // The usage-statistics event hook; events have no effect.
    void statisticEvent(const QString &eventName) { Q_UNUSED(eventName); }
    // While a modal run holds them, messages of a second start wait and are
    // handled after the last hold ends.
    void holdMessages(bool hold) { m_pMessageHold->hold(hold); }
    int heldMessageCount() const { return int(m_pMessageHold->heldMessages().size()); }
    HDRBenchmarkWindow *benchmarkWindow() const { return m_pBenchmarkWindow; }
    HDRBatchWindow *batchWindow() const { return m_pBatchWindow; }

    // Test seams: when set they replace the modal dialogs and boxes.
    // The stacking kind box: 1 dark, 2 flat, 3 light frames, 0 cancelled.
    static std::function<int()> s_askStackKind;
    static std::function<QString(QWidget *, const QString &caption, const QString &folder, const QString &filter,
                                 QString *selectedFilter)>
        s_getOpenFileName;
    static std::function<QStringList(QWidget *, const QString &caption, const QString &folder, const QString &filter,
                                     QString *selectedFilter)>
        s_getOpenFileNames;
    static std::function<QString(QWidget *, const QString &caption, const QString &suggested, const QString &filter,
                                 QString *selectedFilter)>
        s_getSaveFileName;
    // A message box: icon, title, text, the two captions; true for the yes button.
    static std::function<bool(int icon, const QString &title, const QString &text, const QString &yes,
                              const QString &no)>
        s_messageBox;
    // The synthetic series question: 0 three, 1 five, 2 nine files, -1 cancelled.
    static std::function<int()> s_askSeriesCount;
    // Where a message or drop goes ("openProject", "loadImage",
    // "loadExposureLatitude" with its names); true when it was started.
    static std::function<bool(const char *target, const QStringList &args)> s_messageTarget;
    // The series crop window: true with the record filled when accepted.
    static std::function<bool(SCropData *crop)> s_showSeriesCropWindow;
    // The crop window of the mode (0 result, 1 series) through its hook when
    // one is set, else the window's own Show; true (the record filled) when
    // accepted. Without a window: false for the series, true with a reset
    // record for the result.
    bool showCropWindow(int windowMode, SCropData *crop) override;
    CCropWindow *cropWindow(int windowMode) const { return windowMode == 1 ? m_pCropWindowES : m_pCropWindow; }
    // The folder dialog of the web animation.
    static std::function<QString(QWidget *parent, const QString &caption, const QString &folder)>
        s_getExistingDirectory;

public slots:
    FIBITMAP *LoadImageToFiBitmap(const QString &path, float *averageLuminance);
    FIBITMAP *autoRotateByExifOrientation(FIBITMAP *dib);
    void loadImageFromAction(const QString &path, bool startNewProject = true);
    void loadImage(const QString &path = QString(), bool startNewProject = true);
    void loadExposureLatitudeFromAction(const QStringList &files = QStringList(), bool startNewProject = true);
    void loadExposureLatitude(const QStringList &files = QStringList(), bool startNewProject = true);
    void loadExposureLatitudeVecSExp(VecSExp &files, bool startNewProject = true);
    void previewModeToggled(bool on);
    void realTimeModeToggled(bool on) { m_pProcessing->realTimeModeToggled(on); }
    void refreshClicked() { m_pProcessing->refreshClicked(); }
    void editExposureLatitude() { m_pProcessing->editExposureLatitude(); }
    void highlightPresetsDockWidget();
    void highlightPostProcessingDockWidget();
    // HDR-stage edits and whole-image transforms.
    void activateExposure(CExposure *exposure, bool active);
    void syntheticExposure(CExposure *exposure);
    void deleteExposure(CExposure *exposure);
    void globalWeightChanged(CExposure *exposure, float weight);
    // A weight preset chosen in the exposure dock: applied to the series
    // through the session, the dock refreshed from it, merged on change.
    void applyWeightPreset(int preset) { m_pProcessing->applyWeightPreset(preset); }
    void synExposureValueChanged(CExposure *exposure, float exposureValue);
    void operatorUpdated();
    void operatorUpdatedForced();
    void recalculateHDR(bool refreshView) { m_pProcessing->recalculateHDR(refreshView); }
    void recalculateDeGhosting(bool forceUpdate);
    void clearDeGhosting(bool forceUpdate);
    void forceHDRUpdate();
    void Mirror();
    void Flip();
    void RotateLeft();
    void RotateRight();
    void OnImageCrop();
    void createExposureSeries(const QString &path = QString());
    void exportExposureSeries(const QString &path = QString());

    // ---- Folder operations (main_window_folders.cpp) ------------------------
public slots:
    // Removes a folder tree (links removed as links); true when it is gone.
    bool removeDir(const QString &folder);
public:
    // The codec mode word of the project data files (m_iSaveMode).
    int getSaveMode() const { return m_pSession->saveMode(); }

    // ---- History records (main_window_history.cpp) ---------------------------
    bool isHistoryEntryValid(const QString &entryFile) const;
    bool isHistoryEntryValid(int n) const;
    QString getHistoryEntryDateTime(const QString &entryFile) const;
    int getHistoryEntryImageCount(const QString &entryFile) const;
    int getHistoryEntryDayNumber(const QString &entryFile) const;
    QString getHistoryEntryCameraData(const QString &entryFile) const;
    int getHistoryEntryWidth(const QString &entryFile) const;
    int getHistoryEntryHeight(const QString &entryFile) const;
    QString getHistoryEntryProjectPath(const QString &entryFile) const;
    QStringList getHistoryEntryImagePaths(const QString &entryFile) const;
    // Valid records, oldest first, into the lists asked for.
    void CreateHistoryLists(QStringList *projectRecords, QStringList *imageRecords, bool wantProjectRecords,
                            bool wantImageRecords, bool showProgress);
    void clearHistory();
    // A record of the loaded images (false) or of the saved project (true).
    void addHistoryEntry(bool isProject);
    void loadHistoryEntry(const QString &entryFile);

    // ---- Saving and printing the result, and the shared file dialogs
    // (main_window_save_print.cpp) -----------------------------------------
public slots:
    // An empty name asks for the file (crop window, save dialog, folder and
    // format memory); sendTo words the preview question for send-to and
    // leaves both memories alone.
    void saveResultImage(const QString &fileName);
    void saveResultImage(const QString &fileName, bool sendTo);

public:
    // The save command with its outcome: nothing when no file was chosen
    // (dialog or crop window cancelled), InvalidImage when there was no
    // image of the right size to save, else the writer's status. writtenName
    // (may be null) receives the name handed to the writer.
    std::optional<ImageWriteStatus> saveResultImage(const QString &fileName, bool sendTo, QString *writtenName);
    // The folder a file dialog opens in (file_dialogs.h).
    QString dialogStartFolder(const QString &wanted, const QString &fallback = QString()) const override
    {
        return m_pFileDialogs->startFolder(wanted, fallback);
    }
    // The filter last chosen in the image-open dialogs ("lastfilefilter.ini").
    QString getLastFileFilter() const;
    void setLastFileFilter(const QString &filter);
    // File names for other windows; empty when cancelled.
    QString getOpenImageFileName();
    QString getOpenCurveFileName();
    QString getSaveCurveFileName();

    // Test seams: the print dialog (true prints), and the result crop window
    // (true with the record filled when accepted; unset accepts with no crop).
    static std::function<bool(QPrinter *printer)> s_execPrintDialog;
    static std::function<bool(SCropData *crop)> s_showResultCropWindow;

private:
    QString askSaveFileName(const QString &caption, const QString &suggested, const QString &filters,
                            QString *selectedFilter) override
    {
        return m_pFileDialogs->askSaveFileName(caption, suggested, filters, selectedFilter);
    }
    // What the depth-map and mask saves take from the window: folders, save
    // dialog, folder memory and image writer.
    QString optionsFolder(const char *key) const override;
    bool optionsChecked(const char *key) const override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void stopPresetPreviewTimer() { m_pProcessing->stopPresetPreviewTimer(); }
    void startPresetPreviewTimer(int milliseconds) { m_pProcessing->startPresetPreviewTimer(milliseconds); }
    // format: Qt::PlainText for a text that names files, add-ons or programs,
    // so that no name turns into markup or a link.
    bool showMessageBox(int icon, const QString &title, const QString &text, const QString &yes,
                        const QString &no) override
    {
        return ShowWindowMessageBox(this, icon, title, text, yes, no, Qt::AutoText);
    }
    bool showMessageBox(int icon, const QString &title, const QString &text, const QString &yes, const QString &no,
                        Qt::TextFormat format)
    {
        return ShowWindowMessageBox(this, icon, title, text, yes, no, format);
    }
    void mergeAfterEdit(bool force, bool keep, bool refreshOnly)
    {
        m_pProcessing->mergeAfterEdit(force, keep, refreshOnly);
    }
    void statisticValue(const char *key, double value) { addStatisticValue(QString::fromLatin1(key), int(value)); }
    void activateAndRaise()
    {
        activateWindow();
        raise();
    }
    void markPreviewChanged(bool changed) { m_pProcessing->markPreviewChanged(changed); }

    QString m_strSourcePath, m_strExportImage, m_strImportPath, m_strExportPath;
    bool m_bWelcomeDone = false;
    std::unique_ptr<CTextureLibrary> m_pTextures;
    std::unique_ptr<CFileDialogs> m_pFileDialogs;
    bool m_bStartShown = false;  // the first showEvent has come
    bool m_bHistoryFailureReported = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void offerRecoveryAndOpen(const QString &startMessage);

    // Command surface (created by the builder's createActions / createMenus / createToolBars).
    QPushButton *logoButton = nullptr;
    QAction *m_pLogoAction = nullptr;  // the tool bar's widget action of logoButton
    GUI::CComboBox *selectedVantixComboBox = nullptr;
    QMenu *sendToMenu = nullptr;
    QAction *newProjectAct = nullptr, *openProjectAct = nullptr, *example1Act = nullptr, *example2Act = nullptr,
            *example3Act = nullptr, *saveProjectAct = nullptr, *saveProjectAsAct = nullptr, *loadImageAct = nullptr,
            *exposureSeriesBrowseAct = nullptr, *historyShowAct = nullptr, *stackImagesAct = nullptr,
            *batchProcessingAct = nullptr, *batchProcessingHDR32Act = nullptr, *saveResultImageAct = nullptr,
            *printResultImageAct = nullptr, *sendResultImageToVantixAct = nullptr, *sendResultImageToAct = nullptr,
            *setUndoAct = nullptr, *getUndoAct = nullptr, *timelineAct = nullptr, *sequencePlayerAct = nullptr,
            *panoramaViewAct = nullptr, *compareWindowAct = nullptr, *exitAct = nullptr, *rawModuleAct = nullptr,
            *postProcessingAct = nullptr, *restoreDefaultWindowStateAct = nullptr, *propertiesAct = nullptr,
            *homepageAct = nullptr, *orderpageAct = nullptr, *statisticAct = nullptr, *benchmarkAct = nullptr,
            *updateCheckAct = nullptr, *aboutAct = nullptr, *shortcutAct = nullptr, *rawformatAct = nullptr,
            *showInfoAct = nullptr, *showExifAct = nullptr, *showHistogramAct = nullptr, *showFullscreenAct = nullptr,
            *showHistogramMenuAct = nullptr, *styleSheetAct[7] = {}, *styleSheetFreeAct = nullptr,
            *fontSizeAct[3] = {}, *addonImportAct = nullptr, *addonRemoveAct = nullptr, *addonInfoAct = nullptr;
    QMenu *fileMenu = nullptr, *editMenu = nullptr, *viewMenu = nullptr, *extrasMenu = nullptr, *infoMenu = nullptr,
          *addonsMenu = nullptr;
    QToolBar *toolBar = nullptr, *toolBarImage = nullptr;

    // Shortcuts (the builder's createShortCuts); the manager lives only while it runs.
    QShortcut *zoomInShortcut = nullptr, *zoomOutShortcut = nullptr, *zoomFitToScreenShortcut = nullptr,
              *zoomActualSizeShortcut = nullptr, *magnifierLockShortcut = nullptr;
    CShortcutManager *shortcutManager = nullptr;

    QString m_strImageLoadFilter, m_strResultSaveFilter, m_strHDR32SaveFilter, m_strProjectFilter,
        m_strProjectOpenFilter;
    QString m_strCaptionSuffix;
    QString m_strInfoBackgroundHtml;
    QString m_strImportApplication, m_strPluginType;

    CSession *m_pSession = new CSession(this);
    std::unique_ptr<IDockHost> m_pDockHost;
    CProjectController *m_pProjectController = nullptr;  // owned
    // The parts of the window the project controller works with
    // (main_window_project.cpp).
    friend SProjectWindowParts ProjectWindowParts(HDRMainWindow &window);
    CReceivedMessageController *m_pReceivedMessages = nullptr;  // owned
    // The parts of the window the received-message controller works with
    // (main_window_messages.cpp).
    friend SReceivedMessageParts ReceivedMessageParts(HDRMainWindow &window);
    CResultOutputController *m_pResultOutput = nullptr;  // owned
    CResultSendingController *m_pResultSending = nullptr;  // owned
    CAnimationExportController *m_pAnimationExport = nullptr;  // owned
    // What the result output asks of the window (main_window_save_print.cpp).
    QWidget *outputWindow() override { return this; }
    bool hasPostProcessing() const override { return m_pSession->postProcessing() != nullptr; }
    bool isPostProcessingDockShown() const override { return m_pView->isPostProcessingDockShown(); }
    QString resultFileFilter() const override { return m_strResultSaveFilter; }
    // The one routine that makes the four stage docks' visibility follow the
    // session's stage; silent: without their visibility signals.
    void showStageDocks(bool silent) { m_pStageView->showStageDocks(silent); }
    std::unique_ptr<CStageView> m_pStageView;
    // The parts of the window the processing controller works with
    // (main_window_processing.cpp).
    friend SProcessingWindowParts ProcessingWindowParts(HDRMainWindow &window);
    friend SStageViewParts StageViewParts(HDRMainWindow &window);
    std::unique_ptr<CProcessingController> m_pProcessing;

    // The tool windows, the sequence player and the panorama viewer. The
    // geometry and stencil painters hold only their places in the shortcut
    // lending here: the dock host builds the real ones at their first use.
    CCompareDockWidget *m_pCompareDock = nullptr;
    CSRCompareWindow *m_pSRCompareWindow = nullptr;
    CGeometryPainter *m_pGeometryPainter = nullptr;
    CStencilPainter *m_pStencilPainter = nullptr;
    HDRRAWDevelopmentWindow *m_pRAWDevelopmentWindow = nullptr;
    CSequencePlayer *m_pSequencePlayer = nullptr;
    HDRPanoramaView *m_pPanoramaWindow = nullptr;
    // The second start's messages that wait for a modal run or tool window.
    CMessageHold *m_pMessageHold = nullptr;
    HDRRawformatWindow *m_pRawformatWindow = nullptr;
    CRawModule *m_pRawModule = nullptr;
    HDRBatchWindow *m_pBatchWindow = nullptr;
    std::unique_ptr<CBatchController> m_pBatch;  // the batch window's runs
    HDRBenchmarkWindow *m_pBenchmarkWindow = nullptr;
    // The result crop window (mode 0) and the exposure-series crop window (mode 1).
    CCropWindow *m_pCropWindow = nullptr, *m_pCropWindowES = nullptr;
    // The preset combination over the presets dock.
    QDialog *m_pPresetCombineWindow = nullptr;
    // The information windows and the choosers.
    HDRAboutWindow *m_pAboutWindow = nullptr;
    HDRShortcutWindow *m_pShortcutWindow = nullptr;
    HDRStatisticWindow *m_pStatisticWindow = nullptr;
    HDRTMStyleWindow *m_pTMStyleWindow = nullptr;
    HDRStyleSelectWindow *m_pStyleSelectWindow = nullptr;
    CTextureSelector *m_pTextureSelector = nullptr;
    // The selective painter.
    QWidget *m_pSelectivePainter = nullptr;
    // ---- History and variant browsers (main_window_history.cpp) --------------
    HDRHistoryView *m_pHistoryWindow = nullptr;
    CAlgorithmBrowserBase *m_pAlgorithmBrowser = nullptr;
    // ---- The view: central preview and viewing docks (main_window_view.cpp) --
    // Built by the window itself (docks/), hidden until their stage.
    CImagePreviewBase *m_pImagePreview = nullptr;
    HDRInfoDockWidget *m_pInfoDockWidget = nullptr, *m_pInfoDockWidgetStart = nullptr;
    HDRExifDockwidget *m_pExifDock = nullptr;
    HDRHistogramDockWidget *m_pHistogramDock = nullptr;
    QDialog *m_pGradientWindow = nullptr;
    // ---- The presets dock (main_window_presets.cpp) --------------------------
    CPresetsDockBase *m_pPresetsDockWidget = nullptr;
    // A preset request is being served (the outermost one restarts the thumbnails).
    CPresetsController *m_pPresetsController = nullptr;  // a child

    // The windows that only open, and the parts window.ini keeps (both filled
    // in by the builder).
    std::unique_ptr<CInformationWindows> m_pInformationWindows;
    SWindowStateParts m_windowState;

    int m_iMergeCount = 0;  // merges since the series was loaded
    bool m_bExampleProject = false;

    SStyleTheme m_theme;  // scheme, colour, rounded flag, font-size set

    QString m_strSettingsPath;
    QString m_strHomePath;
    bool m_bFitPreviewPending = true;
    QString m_strOSName;
    QString m_strOpenCLCVersion;
    quint32 m_uStartTimeUtc = 0;
    quint32 m_uCloseTimeUtc = 0;

    // Pixmap hand-off: a worker's request is served by the queued slot.
    std::unique_ptr<CPixmapHandOff> m_pPixmapHandOff =
        std::make_unique<CPixmapHandOff>([this] { emit CreatePixmapThreadSafeSignal(); });

    // The add-on table with the names imported and removed since start-up.
    CAddonTable m_aAddons;
    // The add-on commands (mainwindow/addon_controller.h).
    std::unique_ptr<CAddonController> m_pAddons;

    // ---- Start-up and close (main_window_startup.cpp) ----
    QStringList m_shortcutLendOrder;
    HDRStatistic *m_pHDRStatistic = nullptr;  // owned
    QList<SFamilyProduct> m_familyProducts;  // platform/family_products.h
    COnlineController *m_pOnline = nullptr;  // a child of the window
    CRawDevelopmentController *m_pRawDevelopment = nullptr;  // a child of the window
    CViewController *m_pView = nullptr;  // a child of the window

    // ---- The exposure dock (main_window_exposure_dock.cpp) -----------------
public:
    HDRExposureDockWidget *exposureDock() const { return m_pExposureSeriesDock; }

private:
    HDRExposureDockWidget *m_pExposureSeriesDock = nullptr;

    // ---- The post-processing dock (main_window_post_processing_dock.cpp) ----
public:
    HDRPostProcessingDockWidget *postProcessingDock() const { return m_pPostProcessingDockWidget; }

private:
    HDRPostProcessingDockWidget *m_pPostProcessingDockWidget = nullptr;

    // ---- The options window (main_window_options.cpp) ------------------------
public:
    HDROptionsWindow *optionsWindow() const { return m_pOptionsWindow; }

private:
    // Runs the current chain with its force-update flag (main_window_processing.cpp).
    void reprocessCurrentForced() { m_pProcessing->reprocessCurrentForced(); }
    HDROptionsWindow *m_pOptionsWindow = nullptr;
    // The options the window's routines read, from m_pOptionsWindow.
    // ---- The HDR operator dock (main_window_hdr_operator_dock.cpp) ----
public:
    HDROperatorDockWidget *hdrOperatorDock() const { return m_pHDROperatorDock; }

private:
    // Every operator's parameters to their defaults with the dock's signals blocked.
    void resetHDROperatorDock();
    HDROperatorDockWidget *m_pHDROperatorDock = nullptr;

};

// The one main window; set before any dock or window is built, never cleared.
// GUI thread only.
extern HDRMainWindow *g_pMainWindow;
