// The main window: construction (its parts from CMainWindowBuilder) and
// lifecycle, the theme, the default layout and title, the pixmap hand-off and
// the display buffers.
#include "mainwindow/HDRMainWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRInfoDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "gui/theme_icons.h"
#include "tools/CSequencePlayer.h"
#include "tools/HDRPanoramaView.h"
#include "tools/HDRTimelineDockWidget.h"
#include "mainwindow/project_controller.h"
#include "mainwindow/received_message_controller.h"
#include "mainwindow/result_output_controller.h"
#include "mainwindow/result_sending_controller.h"
#include "mainwindow/animation_export_controller.h"
#include "mainwindow/shortcut_lending.h"
#include "mainwindow/addon_controller.h"
#include "mainwindow/addon_installer.h"
#include "mainwindow/batch_controller.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/crop_data.h"
#include "tools/CCropWindow.h"
#include "docks/HDRPresetCombineWindow.h"
#include "docks/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QToolBar>

#include <iostream>
#include <utility>

#include "app/CSessionSettings.h"
#include "app/CShortcutManager.h"
#include "app/HDRShortcutWindow.h"
#include "app/HDRStatistic.h"
#include "app/HDRStatisticWindow.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRAboutWindow.h"
#include "gui/HDRStyleSelectWindow.h"
#include "gui/HDRTMStyleWindow.h"
#include "app/HDRWelcomeWindow.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "engine/opencl/OpenCLManager.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "pipeline/CPostProcessing.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/style_sheets.h"
#include "mainwindow/ini_writer.h"
#include "mainwindow/main_window_dock_host.h"
#include "mainwindow/message_hold.h"
#include "gui/window_parts.h"
#include "painter/CSelectivePainter.h"
#include "raw/CRawModule.h"
#include "painter/CStencilPainter.h"
#include "gui/CDialog.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CGeometryPainter.h"
#include "tools/CSRCompareWindow.h"
#include "mainwindow/window_state_file.h"
#include "platform/url_opener.h"
#include "raw/HDRRawformatWindow.h"
#include "session/options_model.h"

// Builds the application's main window, connects its controllers and takes it down again. The
// constructor runs in numbered steps: session and settings folder, controllers, add-ons, theme,
// actions, docks, then the default layout and the opening of a start message or recovery project.
// Much of the later work is passed on to the controllers, the session or the docks, with the
// window supplying shared state such as actions and the settings path. The global pointer and the
// pixmap hook are set during construction and cleared in the destructor, so both are valid only
// while the window lives.
HDRMainWindow *g_pMainWindow = nullptr;

// Optional replacement for the recovery question. While it is empty, offerRecoveryAndOpen shows
// its own message box; otherwise the returned bool counts as the answer.
std::function<bool(QWidget *)> HDRMainWindow::s_askRecoverProject;
// Read by the constructor, so it has to be set before the window is created. When true, the start
// open waits for the event loop and startOpenFinished is emitted after it.
bool HDRMainWindow::s_queueStartOpen = false;
// Also read during construction: when true, the background texture load starts once the docks
// exist.
bool HDRMainWindow::s_startTextureLoad = false;

namespace {

quint32 utcSecondsNow()
{
    // The unsigned 32-bit value holds Unix seconds until 2106. Differences of two such values wrap
    // when the later one is smaller, so callers compare before they subtract.
    return quint32(QDateTime::currentSecsSinceEpoch());
}

} // namespace

namespace {

// The flat style sheet with the theme's colours.
void applyFlatStyleSheet(QWidget *widget, const SStyleTheme &theme)
{
    QFile file(QStringLiteral(":/styles/style_flat_color.css"));
    // The null test comes first, so the resource is not opened without a widget. If the resource
    // cannot be opened, the widget keeps the style sheet it had.
    if (!widget || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    // The text with the theme's colours filled in passes through Latin-1, so characters outside
    // that set do not survive in the style sheet.
    widget->setStyleSheet(QString::fromLatin1(ReplaceStylePlaceholders(text, theme).toLatin1()));
}

} // namespace

// The order of the steps matters: the settings folder exists before the controllers that receive
// its path, the statistics object before the first counted value, and the docks before the default
// layout is applied.
HDRMainWindow::HDRMainWindow(int openClStatus, const QString &startMessage, const QString &osName)
    : QMainWindow(nullptr)
{
    Q_UNUSED(openClStatus);
    // 1. Member defaults (in the declarations) and the start of the timing.
    const double constructionStart = MP_GetTime();
    m_strOSName = osName;
    if (OpenCLManager *manager = OpenCLManager::instance())
        m_strOpenCLCVersion = manager->versionString();
    m_uStartTimeUtc = utcSecondsNow();
    m_bFitPreviewPending = true;

    // 2.
    g_pMainWindow = this;
    m_pSession->makePaintingSession();
    m_pDockHost = std::make_unique<CMainWindowDockHost>(this);
    // Messages released by the hold are interpreted with false as second argument; only the
    // opening at start-up in offerRecoveryAndOpen passes true.
    m_pMessageHold = new CMessageHold(this, [this](const QString &message) { InterpretReceivedMessage(message, false); });

    // 3.
    m_strSettingsPath = QDir::homePath() + QStringLiteral("/") + QStringLiteral("Tavorin") + QStringLiteral(" Vantix") +
                        QStringLiteral(" 1") + QStringLiteral("/");
    m_strHomePath = QDir::homePath();
    // Creates missing parent folders too and does nothing when the folder is there. The path ends
    // with a slash, so file names are appended to it directly throughout this class.
    QDir().mkpath(m_strSettingsPath);
    m_pSession->history().setFolder(m_strSettingsPath + QStringLiteral("History/"));
    // This controller and the three result and animation controllers below are raw pointers which
    // the destructor deletes by hand; the std::unique_ptr members around them are released after
    // the destructor's body.
    m_pProjectController = new CProjectController(ProjectWindowParts(*this), *m_pSession);
    m_pReceivedMessages = new CReceivedMessageController(ReceivedMessageParts(*this));
    m_pProcessing = std::make_unique<CProcessingController>(ProcessingWindowParts(*this), *m_pSession);
    m_pStageView = std::make_unique<CStageView>(StageViewParts(*this), *m_pSession, nullptr);
    m_pResultOutput = new CResultOutputController(*this);
    // Receives m_pResultOutput, so the output controller has to be created on the line above.
    m_pResultSending = new CResultSendingController({*this, *this, m_pResultOutput, m_pOptionsWindow,
                                                     selectedVantixComboBox, m_familyProducts, m_strExportPath,
                                                     m_strExportImage, m_strSourcePath, m_strImportApplication});
    // The results folder and the homepage address are passed as callbacks, so they are looked up
    // at the time of each call and not fixed at construction.
    m_pAnimationExport = new CAnimationExportController(
        {*this, *m_pSession,
         [] { return ProgramOptions().folder(EOptionFolder::Results); },
         [this] { return getHomepageUrl(); }});
    m_pOnline = new COnlineController(this, m_strSettingsPath);
    m_pRawDevelopment = new CRawDevelopmentController(this);
    // The stage view is dereferenced in this argument list, so it must have been created before
    // this point.
    m_pView = new CViewController(
        *this,
        {m_pInfoDockWidget, m_pInfoDockWidgetStart, m_pCompareDock, m_pTimelineWindow, toolBar, toolBarImage,
         postProcessingAct, showInfoAct, showExifAct, showHistogramAct, showHistogramMenuAct,
         restoreDefaultWindowStateAct, showFullscreenAct, compareWindowAct, saveProjectAsAct, setUndoAct,
         timelineAct, *m_pStageView, [this](bool changed) { markPreviewChanged(changed); }},
        *m_pSession);
    m_pBatch = std::make_unique<CBatchController>(*this);
    m_pFileDialogs = std::make_unique<CFileDialogs>(this, *m_pSession, ProgramOptions(), m_strSettingsPath);
    // The library knows which textures to load, while the loading itself goes through this window:
    // the callback unpacks a catalogue entry and calls loadTexture. Because it captures this, the
    // destructor stops the loading before anything else.
    m_pTextures = std::make_unique<CTextureLibrary>(
        m_strSettingsPath, m_aAddons, [this](const TextureCatalogue::SEntry &e, bool onPool) {
            loadTexture(QString::fromStdString(e.name), e.slot, e.width, e.height, e.bytesPerPixel, e.displayKind,
                        e.halve, e.to24Bit, onPool);
        });

    // 4.
    double step = MP_GetTime();
    findInstalledVantixProducts();
    LogStep(step, "LoadAllVantixSeriesIniInformation");

    // 5.
    step = MP_GetTime();
    loadLinkFile();
    LogStep(step, "LoadAllLinkIniInformation");

    // 6.
    step = MP_GetTime();
    m_pAddons = std::make_unique<CAddonController>(CMainWindowBuilder::addonWindowParts(*this));
    // Without an installed s_baseAddonFolder function the base add-on is taken from addons/base/
    // beside the executable. It is handled before cleanupAddonFiles and loadAllAddons, so the load
    // comes last.
    InstallBaseAddonOnce(m_strSettingsPath, s_baseAddonFolder ? s_baseAddonFolder()
                                                              : QCoreApplication::applicationDirPath() +
                                                                    QStringLiteral("/addons/base/"));
    cleanupAddonFiles();
    loadAllAddons();
    LogStep(step, "AddonLoadAllInformation");

    // 7.
    LoadCursorSet();

    // 8. Queued when emitted from another thread.
    connect(this, &HDRMainWindow::CreatePixmapThreadSafeSignal, this, &HDRMainWindow::CreatePixmapThreadSafeSlot,
            Qt::AutoConnection);
    // The hook captures this and stays installed after the constructor returns, so the destructor
    // has to reset it.
    SetPixmapHandOff([this](SThreadSafePixmap *request) { CreatePixmapThreadSafe(request); });

    // 9. The usage statistics and the start time.
    step = MP_GetTime();
    m_pHDRStatistic = new HDRStatistic(m_strSettingsPath);
    addStatisticValue(QStringLiteral("m_iProgramStarted"), 1);
    LogStep(step, "Create m_pHDRStatistic");
    {
        const QString startFile = m_strSettingsPath + QStringLiteral("starttime.ini");
        const quint32 now = utcSecondsNow();
        // Starting with the current time makes the difference 0 when no earlier start is stored.
        quint32 last = now;
        {
            // The inner scope ends this QSettings object before the same file is written below, so
            // the reader holds no state for it at that time.
            QSettings settings(startFile, QSettings::IniFormat);
            if (settings.contains(QStringLiteral("StartTime")))
                last = settings.value(QStringLiteral("StartTime")).toUInt();
        }
        // With last = 1000 and now = 1600 the result is 600. If the system clock was set back, say
        // last = 2000 and now = 1600, the test gives 0 where the unsigned subtraction would wrap
        // to 4294966896.
        const quint32 difference = last < now ? now - last : 0;
        std::cout << "Start at Current Time: " << now << std::endl;
        std::cout << "Start at Last Time   : " << last << std::endl;
        std::cout << "Start at Difference  : " << difference << std::endl;
        WriteIniAtomically(startFile, [now](QSettings &s) { s.setValue(QStringLiteral("StartTime"), now); });
    }

    // 10.
    step = MP_GetTime();
    // The theme must be set before the style sheet is applied, because the placeholders are filled
    // from it. The button style methods read the same member later.
    m_theme = SStyleTheme();
    applyFlatStyleSheet(this, m_theme);
    // The resource folder is put in front of the system paths, so an icon theme found there takes
    // precedence over one of the same name elsewhere.
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + QIcon::themeSearchPaths());
    QIcon::setThemeName(QStringLiteral("silk"));
    LogStep(step, "setStyleSheetFromCSS");

    // 11.
    step = MP_GetTime();
    m_pOptionsWindow = new HDROptionsWindow(this);
    m_pOptionsWindow->setObjectName(QStringLiteral("options_window"));
    LogStep(step, "createOptionsWindow");

    // 12.
    step = MP_GetTime();
    // The actions are created before the menus, the tool bars and the docks. Later code such as
    // closeEvent uses several of them without a null test.
    CMainWindowBuilder::createActions(*this);
    CMainWindowBuilder::createMenus(*this);
    CMainWindowBuilder::createToolBars(*this);
    // Otherwise a right click on the window would bring up QMainWindow's built-in menu for
    // switching docks and tool bars on and off.
    setContextMenuPolicy(Qt::NoContextMenu);
    LogStep(step, "createToolBars");

    // 13.-21.
    CMainWindowBuilder::createDocksAndWindows(*this);
    // The docks have asked for their texture slots.
    if (s_startTextureLoad)
        m_pTextures->startLoadAll();

    // 22.
    step = MP_GetTime();
    CMainWindowBuilder::createShortCuts(*this);
    LogStep(step, "createShortCuts");

    // 23.
    CMainWindowBuilder::buildFileFilters(*this);

    // 24.
    updateWindowTitle();
    setAcceptDrops(true);

    // 25. A start counts no window reset.
    restoreDefaultWindowState();
    addStatisticValue(QStringLiteral("m_iWindowsResetted"), -1);

    // 26.
    saveWindowState(false);
    enterStartState();

    // 27.
    auto *styleTimer = new QTimer(this);
    // The style window is requested once, a second after this point at the earliest, and only when
    // the event loop runs. The timer is a child of the window and goes with it.
    styleTimer->setSingleShot(true);
    connect(styleTimer, &QTimer::timeout, this, &HDRMainWindow::showInitialTonemappingStyleModeWindow);
    styleTimer->start(1000);

    // 28.
    m_pInfoDockWidget->setInfoText(m_strInfoBackgroundHtml);
    m_pInfoDockWidgetStart->setInfoText(m_strInfoBackgroundHtml);
    resetHDROperatorDock();

    // 29.
    std::cout << int(MP_GetElapsedTime(constructionStart)) << " ms - MainWindow Init" << std::endl;
    m_pOnline->setStartTime(MP_GetTime());

    // 30.
    if (s_queueStartOpen) {
        // A zero timer fires on a later turn of the event loop, which gives the creator time to
        // connect to startOpenFinished. The message is captured by copy because the constructor's
        // reference may be gone by then.
        QTimer::singleShot(0, this, [this, startMessage] {
            offerRecoveryAndOpen(startMessage);
            emit startOpenFinished();
        });
    } else {
        // Nobody can listen yet: the open is over when the constructor is.
        offerRecoveryAndOpen(startMessage);
    }

    // 31.
    m_pOnline->startDownloads();

    // 32.
    qApp->installEventFilter(this);
}

// Background work and incoming signals are cut off first, and only then are the controllers
// deleted, so that no thread or child widget calls into a window that is partly gone.
HDRMainWindow::~HDRMainWindow()
{
    // The background texture load's threads fill slots through this window.
    m_pTextures->stopLoading();
    // The filter was installed on the application, so without this step events of other objects
    // would still be sent to this window during the teardown.
    qApp->removeEventFilter(this);
    // QWidget's destructor hides and deletes the docks and the other children
    // after this object is gone: their signals (visibilityChanged above all)
    // must not reach the slots of a half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // The hooks ask for the window through this pointer: none from here on.
    if (g_pMainWindow == this) {
        // The test keeps a different window's pointer and hook intact if the global no longer
        // refers to this one.
        g_pMainWindow = nullptr;
        SetPixmapHandOff(nullptr);
    }
    // The series is the window's own.
    m_pSession->adoptSeries(nullptr, false);
    delete m_pProjectController;
    m_pProjectController = nullptr;
    delete m_pReceivedMessages;
    m_pReceivedMessages = nullptr;
    delete m_pResultOutput;
    m_pResultOutput = nullptr;
    delete m_pResultSending;
    m_pResultSending = nullptr;
    delete m_pAnimationExport;
    m_pAnimationExport = nullptr;
    // The submenu has no parent: detached first, so the action never holds
    // a deleted menu.
    if (sendResultImageToAct)
        sendResultImageToAct->setMenu(nullptr);
    // Deleting a null pointer is harmless, so the menu needs no test of its own, unlike the action
    // above, on which a method is called.
    delete sendToMenu;
    // The family combo box is placed in no tool bar: it has no parent.
    delete selectedVantixComboBox;
    selectedVantixComboBox = nullptr;
    delete m_pHDRStatistic;
    m_pHDRStatistic = nullptr;
}

// Prints the time since start in whole milliseconds; the cast cuts the fraction. The constructor
// reuses one start variable, which it sets anew before each measured step.
void LogStep(double start, const char *text)
{
    std::cout << int(MP_GetElapsedTime(start)) << " ms - " << text << std::endl;
}

void HDRMainWindow::seriesMergeStarted()
{
    // Enabled before updateWindowTitle runs, since the title text depends on whether this action
    // is enabled.
    if (saveProjectAct)
        saveProjectAct->setEnabled(true);
    // From the third merge on the timeline's highlights are reset.
    ++m_iMergeCount;
    // The counter is raised before the test: the first and second merge give 1 and 2 and leave the
    // highlights alone, the third gives 3 and resets them.
    if (m_iMergeCount > 2 && m_pTimelineWindow)
        m_pTimelineWindow->resetLabelHighlights();
    updateWindowTitle();
}

void HDRMainWindow::fitPreviewToScreenOnce()
{
    // In batch mode the pending flag is left set, so the fit still happens on the first call
    // outside batch mode.
    if (MP_UI_GetBatchMode() != 0 || !m_bFitPreviewPending)
        return;
    if (m_pImagePreview)
        m_pImagePreview->fitToScreenChecked();
    // Cleared even when there was no preview to fit, so the single attempt is used up either way.
    m_bFitPreviewPending = false;
}

void HDRMainWindow::refreshCompareWindow()
{
    // An update is worth doing only while one of the two stage docks is open together with the
    // compare dock; a hidden compare dock is not refreshed here.
    const bool stageDockVisible = (m_pHDROperatorDock && m_pHDROperatorDock->isVisible()) ||
                                  (m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible());
    if (stageDockVisible && m_pCompareDock && m_pCompareDock->isVisible()) {
        m_pCompareDock->OnUpdate();
        std::cout << "m_pCompareDock->Refresh()" << std::endl;
    }
}

void HDRMainWindow::setShowInfoChecked(bool on)
{
    if (!showInfoAct)
        return;
    // With the signals blocked the new check mark triggers no connected slot, so the dock's
    // visibility is set by hand below. The former blocking state is put back, which keeps an outer
    // block in force.
    const bool blocked = showInfoAct->blockSignals(true);
    showInfoAct->setChecked(on);
    showInfoAct->blockSignals(blocked);
    // A disabled action keeps the dock hidden even when its mark is on.
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && on);
}

void HDRMainWindow::showInfoClickedExternal(bool on)
{
    if (!showInfoAct)
        return;
    // Setting the mark from code does not emit triggered, so the click handler is called
    // explicitly afterwards.
    showInfoAct->setChecked(on);
    showInfoClicked();
}

// ---------------------------------------------------------------- theme

QString HDRMainWindow::replaceStyleSheetPlaceholders(const QString &styleTemplate) const
{
    return ReplaceStylePlaceholders(styleTemplate, m_theme);
}

void HDRMainWindow::setAccentButtonStyle(QWidget *button)
{
    // The colours are filled in at the time of the call; a later change of m_theme would reach the
    // button only through another call.
    if (button)
        button->setStyleSheet(replaceStyleSheetPlaceholders(AccentButtonStyleTemplate(QStringLiteral("#STYLE_SELECTCOLOR"))));
}

void HDRMainWindow::setGreenButtonStyle(QWidget *button)
{
    if (button)
        button->setStyleSheet(replaceStyleSheetPlaceholders(GreenRedButtonStyleTemplate(false)));
}

void HDRMainWindow::setRedButtonStyle(QWidget *button)
{
    if (button)
        button->setStyleSheet(replaceStyleSheetPlaceholders(GreenRedButtonStyleTemplate(true)));
}

void HDRMainWindow::setWidgetFont(QWidget *widget, int pointSize, bool italic)
{
    // The GUI:: qualifier is needed: without it the name would find this member function itself
    // instead of the free function.
    GUI::SetWidgetFont(widget, pointSize, italic);
}

void HDRMainWindow::setWidgetFontSize(QWidget *widget, int pointSize)
{
    GUI::SetWidgetFontSize(widget, pointSize);
}

void HDRMainWindow::styleSheetActClicked()
{
    // The theme is fixed at start-up: nothing reads a chosen style, and the
    // style actions are placed in no menu.
}


// -------------------------------------------------- docks and tool windows

void HDRMainWindow::sequencePlayer()
{
    // Counted before the null test, so a request is recorded even if there is no player to show.
    addStatisticValue(QStringLiteral("m_iSequencePlayerOpened"), 1);
    if (m_pSequencePlayer)
        m_pSequencePlayer->Show();
}

void HDRMainWindow::shortcut()
{
    // exec() runs the dialog modally and returns only when it is closed.
    if (m_pShortcutWindow)
        m_pShortcutWindow->exec();
}

void HDRMainWindow::statistic()
{
    if (m_pStatisticWindow)
        m_pStatisticWindow->exec();
}

// ------------------------------------------------------------- shortcuts

void HDRMainWindow::setActionShortcut(const QString &key, QAction *action)
{
    if (!shortcutManager || !action)
        return;
    // An empty sequence means there is nothing to assign, and the action then keeps whatever
    // shortcut it already has.
    const QKeySequence sequence = shortcutManager->keySequence(key, 0);
    if (!sequence.isEmpty())
        action->setShortcut(sequence);
}

// ------------------------------------------------- window state and title

void HDRMainWindow::restoreDefaultWindowState()
{
    m_pView->restoreDefaultWindowState();
}

void HDRMainWindow::updateWindowTitle()
{
    // In batch mode the title stays as it is. The text is composed from the project name, the save
    // action's state, the series, the plug-in mode and the caption suffix.
    if (MP_UI_GetBatchMode() == 0)
        setWindowTitle(WindowTitleText(projectFileName(), saveProjectAct && saveProjectAct->isEnabled(),
                                       exposureSeries(), isFilterPlugin(), m_strCaptionSuffix));
}

// ---------------------------------------------------- window and dock slots

void HDRMainWindow::showHistogramClicked()
{
    // Both "Histogramm" actions keep one check mark.
    QAction *source = qobject_cast<QAction *>(sender());
    // The action that sent the signal decides. If the menu action was just unchecked, on is false
    // and both marks go off. Called directly, with no sending action, the method takes the state
    // of showHistogramAct.
    const bool on = source ? source->isChecked() : showHistogramAct->isChecked();
    for (QAction *a : {showHistogramAct, showHistogramMenuAct}) {
        // Blocking prevents the second action's change from running connected slots again while
        // the two marks are being matched.
        const bool blocked = a->blockSignals(true);
        a->setChecked(on);
        a->blockSignals(blocked);
    }
    // Without a series the dock stays hidden although the check marks may be on.
    m_pHistogramDock->setVisible(on && exposureSeries());
}

void HDRMainWindow::exifDockClosed()
{
    // Only the mark follows here, as the dock has already been closed by the user or by code.
    showExifAct->setChecked(false);
}

void HDRMainWindow::histogramDockClosed()
{
    showHistogramAct->setChecked(false);
    showHistogramMenuAct->setChecked(false);
}

void HDRMainWindow::infoDockClosed()
{
    showInfoAct->setChecked(false);
}

void HDRMainWindow::SelectedVantixComboBoxChanged(int index)
{
    Q_UNUSED(index);
    // The index is not needed, because the controller was given the combo box itself at
    // construction.
    m_pResultSending->storeSelectedSibling();
}

// ------------------------------------------------------ close and events

void HDRMainWindow::closeEvent(QCloseEvent *event)
{
    // While an animation is running or a calculation is in progress the close request is refused
    // without a question, since the work may still use the window's data.
    if (MP_UI_GetAnimMode() == 1 || MP_UI_GetCalculationRunning()) {
        event->ignore();
        return;
    }
    m_uCloseTimeUtc = utcSecondsNow();
    // Starting at 100 and closing at 160 gives 60 seconds; a clock set back during the session
    // gives 0 instead of a wrapped value.
    const quint32 duration = m_uStartTimeUtc < m_uCloseTimeUtc ? m_uCloseTimeUtc - m_uStartTimeUtc : 0;
    std::cout << "Starting Time: " << m_uStartTimeUtc << std::endl;
    std::cout << "Closing  Time: " << m_uCloseTimeUtc << std::endl;
    std::cout << "Difference   : " << duration << " sec" << std::endl;
    // Full screen is left before the layout is saved further down, so the saved state is that of
    // the normal window. It stays left even if the user then cancels the close.
    if (showFullscreenAct->isChecked())
        showFullscreenAct->trigger();
    // The question comes last in the condition, so it appears only outside plug-in mode, with the
    // option on and unsaved changes present. The answer -1 keeps the window open.
    if (!isFilterPlugin() && MP_UI_GetAskSaveProject() != 0 && saveProjectAct->isEnabled() &&
        askDiscardChanges() == -1) {
        event->ignore();
        return;
    }
    // Placed after the last point at which the close can be refused, so a cancelled close does not
    // end an active progress thread.
    HDRProgressThread::finishActive();
    event->accept();
    emit closing();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->saveCollapsibles();
    // The state is saved before the base class handles the event, while the docks still have the
    // visibility the user gave them.
    saveWindowState(true);
    QMainWindow::closeEvent(event);
}

void HDRMainWindow::showEvent(QShowEvent *event)
{
    // Qt also sends show events when a hidden window is shown again; the flag below lets only the
    // first one schedule the mark for a finished start.
    QMainWindow::showEvent(event);
    if (m_bStartShown)
        return;
    m_bStartShown = true;
    // Shown, and still there a moment later: the start finished, the saved
    // layout may be restored the next time.
    QTimer::singleShot(2000, this, [this] {
        // The timer is bound to the window: if that is destroyed within the two seconds, this does
        // not run and the pending mark in window.ini is not cleared.
        WriteIniAtomically(m_strSettingsPath + QStringLiteral("window.ini"),
                           [](QSettings &ini) { SetWindowStartPending(ini, false); });
    });
}

bool HDRMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application, the filter sees events before their receivers do. Returning
    // true swallows an event; the other cases fall through to the base class.
    switch (event->type()) {
    case QEvent::ToolTip:
        // Shown only while the options' tool-tip box is fully checked.
        if (!ProgramOptions().toolTips())
            return true;
        break;
    case QEvent::Wheel:
        // A plain QComboBox would change its selection when the wheel turns over it, so the event
        // stops here. GUI::CComboBox is let through and handles the wheel itself.
        if (qobject_cast<QComboBox *>(watched) && !qobject_cast<GUI::CComboBox *>(watched)) {
            std::cout << "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught." << std::endl;
            return true;
        }
        break;
    case QEvent::KeyPress:
        // The cast is valid because the event type is KeyPress. Escape is taken only in full
        // screen; otherwise it reaches the focused widget, for example to close a dialog.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && showFullscreenAct &&
            showFullscreenAct->isChecked()) {
            // setChecked emits no triggered signal, so the slot that leaves full screen is called
            // directly.
            showFullscreenAct->setChecked(false);
            showFullscreenClicked();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------- recovery and start-up message

void HDRMainWindow::offerRecoveryAndOpen(const QString &startMessage)
{
    const QString recover = m_strSettingsPath + QStringLiteral("Recover") + QStringLiteral(".TavorinProject");
    QString message = startMessage;
    bool asked = false;
    bool accepted = false;
    // A start message takes precedence: the recovery project is then neither offered nor removed
    // and remains for a later start.
    if (startMessage.isEmpty() && QFileInfo::exists(recover)) {
        asked = true;
        if (s_askRecoverProject) {
            accepted = s_askRecoverProject(this);
        } else {
            HDRMessageBox box(this, QMessageBox::Question, tr("Automatisch gespeichertes Projekt"),
                              tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?"),
                              tr("Ja"), tr("Nein"));
            box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
            box.setYesAsDefault();
            box.exec();
            accepted = box.isYesClicked();
        }
        if (accepted)
            message = recover;
    }

    // Runs in every case. After a declined question the message is the original empty one; after
    // an accepted one it is the path of the recovery project.
    const bool opened = InterpretReceivedMessage(message, true);

    // The recovery project goes only when it was declined, or opened: a
    // failed open keeps it for the next start.
    if (asked && QFileInfo::exists(recover) && (!accepted || opened)) {
        // Declined: removed. Accepted and opened: removed. Accepted but not opened: both the file
        // and its data folder beside it stay.
        QFile::remove(recover);
        removeDir(QFileInfo(recover).absolutePath() + QStringLiteral("/Recover") + QStringLiteral(".ostreldata"));
        if (accepted) {
            // The file just opened no longer exists, so its name must not remain as the target of
            // a later save. The save action is enabled because the project now lives only in
            // memory.
            setProjectFileName(QString());
            updateWindowTitle();
            saveProjectAct->setEnabled(true);
        }
    }
}

void HDRMainWindow::receiveMessage(QString message)
{
    std::cout << "Message received: " << message.toStdString() << std::endl;
    // The hold decides when a message is passed on; it reaches InterpretReceivedMessage through
    // the callback given in the constructor.
    m_pMessageHold->receive(message);
}

// ------------------------------------------------ pixmap hand-off

void HDRMainWindow::CreatePixmapThreadSafe(SThreadSafePixmap *request)
{
    // Entry point of the hook installed by the constructor and callable from worker threads. The
    // request is served by the slot below, which the connection runs in the window's own thread,
    // where QPixmap may be used.
    m_pPixmapHandOff->request(request);
}

void HDRMainWindow::CreatePixmapThreadSafeSlot()
{
    m_pPixmapHandOff->serve();
}

// ------------------------------------------------------ display buffers

// Every getter answers "nothing shown" with 0 x 0 while there is no series.
// The display size is the series' preview size in the preview mode, else its
// full size; each buffer is handed out only with its own size.
namespace {

const quint16 *seriesDisplayBuffer(const IExposure *image, const CExposureSeries *series, int *width, int *height)
{
    const CSessionSettings *session = CSessionSettings::instance();
    // Without a session settings object the preview size is assumed. The image supplies the
    // pixels, while the series is passed separately to determine the expected size.
    return CSession::displayBuffer(image, series, session ? session->previewMode : true, width, height);
}

} // namespace

const quint16 *HDRMainWindow::getDisplayImageBuffer(int *width, int *height)
{
    // In the post-processing stage the live chain's result (at the display
    // size); otherwise, and while no chain runs, the series' merge.
    if (const quint16 *result = getResultImageBuffer(width, height))
        return result;
    // Reached when the session has no result to show; the same width and height pointers are
    // filled again, now for the merge.
    return getHDRImageBuffer(width, height);
}

const quint16 *HDRMainWindow::getHDRImageBuffer(int *width, int *height)
{
    // The series serves both as the image and as the source of the size.
    return seriesDisplayBuffer(exposureSeries(), exposureSeries(), width, height);
}

const quint16 *HDRMainWindow::getMasterImageBuffer(int *width, int *height)
{
    // The null test avoids reading m_pMaster without a series; the helper then gets null for both
    // arguments and answers with 0 x 0.
    return seriesDisplayBuffer(exposureSeries() ? exposureSeries()->m_pMaster : nullptr, exposureSeries(), width,
                               height);
}

const quint16 *HDRMainWindow::getResultImageBuffer(int *width, int *height)
{
    return m_pSession->resultImageBuffer(width, height);
}
