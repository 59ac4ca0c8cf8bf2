// The main window: construction and lifecycle, actions, menus and tool bars,
// the theme, window state and title, shortcuts, the pixmap hand-off and the
// display buffers.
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
#include "mainwindow/result_output_controller.h"
#include "mainwindow/result_sending_controller.h"
#include "mainwindow/animation_export_controller.h"
#include "mainwindow/shortcut_lending.h"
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
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QThread>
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
#include "engine/thread_pool.h"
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

HDRMainWindow *g_pMainWindow = nullptr;

std::function<bool(QWidget *)> HDRMainWindow::s_askRecoverProject;
bool HDRMainWindow::s_queueStartOpen = false;

namespace {

quint32 utcSecondsNow()
{
    return quint32(QDateTime::currentSecsSinceEpoch());
}

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

namespace {

// A window action with its icon, text and object name, triggering slot.
template <typename Slot>
QAction *makeAction(HDRMainWindow *window, QAction *&member, const char *icon, const QString &text, bool enabled,
                    bool checkable, Slot slot, const char *objectName)
{
    member = new QAction(GUI::ThemeIcon(icon), text, window);
    member->setObjectName(QString::fromLatin1(objectName));
    member->setEnabled(enabled);
    if (checkable) {
        member->setCheckable(true);
        member->setChecked(false);
    }
    QObject::connect(member, &QAction::triggered, window, slot);
    return member;
}

// The flat style sheet with the theme's colours.
void applyFlatStyleSheet(QWidget *widget, const SStyleTheme &theme)
{
    QFile file(QStringLiteral(":/styles/style_flat_color.css"));
    if (!widget || !file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    widget->setStyleSheet(QString::fromLatin1(ReplaceStylePlaceholders(text, theme).toLatin1()));
}

} // namespace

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
    m_pDockHost = std::make_unique<CMainWindowDockHost>(this);
    m_pMessageHold = new CMessageHold(this, [this](const QString &message) { InterpretReceivedMessage(message, false); });

    // 3.
    m_strSettingsPath = QDir::homePath() + QStringLiteral("/") + QStringLiteral("Tavorin") + QStringLiteral(" Vantix") +
                        QStringLiteral(" 1") + QStringLiteral("/");
    m_strHomePath = QDir::homePath();
    QDir().mkpath(m_strSettingsPath);
    m_pSession->history().setFolder(m_strSettingsPath + QStringLiteral("History/"));
    m_pProjectController = new CProjectController(ProjectWindowParts(*this), *m_pSession);
    m_pProcessing = std::make_unique<CProcessingController>(ProcessingWindowParts(*this), *m_pSession);
    m_pResultOutput = new CResultOutputController(*this);
    m_pResultSending = new CResultSendingController(*this);
    m_pAnimationExport = new CAnimationExportController(*this);
    m_pOnline = new COnlineController(this, m_strSettingsPath);
    m_pRawDevelopment = new CRawDevelopmentController(this);
    m_pView = new CViewController(*this, *m_pSession);
    m_pBatch = std::make_unique<CBatchController>(*this);
    m_pFileDialogs = std::make_unique<CFileDialogs>(this, *m_pSession, m_optionsReader, m_strSettingsPath);
    m_pTextures = std::make_unique<CTextureLibrary>(
        m_strSettingsPath, m_aAddons, [this](const TextureCatalogue::SEntry &e) {
            loadTexture(QString::fromStdString(e.name), e.slot, e.width, e.height, e.bytesPerPixel, e.displayKind,
                        e.halve, e.to24Bit);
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
    SetPixmapHandOff([this](SThreadSafePixmap *request) { CreatePixmapThreadSafe(request); });

    // 9. The usage statistics and the start time.
    step = MP_GetTime();
    m_pHDRStatistic = new HDRStatistic(m_strSettingsPath);
    addStatisticValue(QStringLiteral("m_iProgramStarted"), 1);
    LogStep(step, "Create m_pHDRStatistic");
    {
        const QString startFile = m_strSettingsPath + QStringLiteral("starttime.ini");
        const quint32 now = utcSecondsNow();
        quint32 last = now;
        {
            QSettings settings(startFile, QSettings::IniFormat);
            if (settings.contains(QStringLiteral("StartTime")))
                last = settings.value(QStringLiteral("StartTime")).toUInt();
        }
        const quint32 difference = last < now ? now - last : 0;
        std::cout << "Start at Current Time: " << now << std::endl;
        std::cout << "Start at Last Time   : " << last << std::endl;
        std::cout << "Start at Difference  : " << difference << std::endl;
        WriteIniAtomically(startFile, [now](QSettings &s) { s.setValue(QStringLiteral("StartTime"), now); });
    }

    // 10.
    step = MP_GetTime();
    m_theme = SStyleTheme();
    applyFlatStyleSheet(this, m_theme);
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
    createActions();
    createMenus();
    createToolBars();
    setContextMenuPolicy(Qt::NoContextMenu);
    LogStep(step, "createToolBars");

    // 13.-21.
    createDocksAndWindows();

    // 22.
    step = MP_GetTime();
    createShortCuts();
    LogStep(step, "createShortCuts");

    // 23.
    buildFileFilters();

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

HDRMainWindow::~HDRMainWindow()
{
    qApp->removeEventFilter(this);
    // QWidget's destructor hides and deletes the docks and the other children
    // after this object is gone: their signals (visibilityChanged above all)
    // must not reach the slots of a half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // The hooks ask for the window through this pointer: none from here on.
    if (g_pMainWindow == this) {
        g_pMainWindow = nullptr;
        SetPixmapHandOff(nullptr);
    }
    // The series is the window's own.
    m_pSession->adoptSeries(nullptr, false);
    delete m_pProjectController;
    m_pProjectController = nullptr;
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
    delete sendToMenu;
    // The family combo box is placed in no tool bar: it has no parent.
    delete selectedVantixComboBox;
    selectedVantixComboBox = nullptr;
    delete m_pHDRStatistic;
    m_pHDRStatistic = nullptr;
}

void LogStep(double start, const char *text)
{
    std::cout << int(MP_GetElapsedTime(start)) << " ms - " << text << std::endl;
}

void HDRMainWindow::seriesMergeStarted()
{
    if (saveProjectAct)
        saveProjectAct->setEnabled(true);
    // From the third merge on the timeline's highlights are reset.
    ++m_iMergeCount;
    if (m_iMergeCount > 2 && m_pTimelineWindow)
        m_pTimelineWindow->resetLabelHighlights();
    updateWindowTitle();
}

void HDRMainWindow::fitPreviewToScreenOnce()
{
    if (MP_UI_GetBatchMode() != 0 || !m_bFitPreviewPending)
        return;
    if (m_pImagePreview)
        m_pImagePreview->fitToScreenChecked();
    m_bFitPreviewPending = false;
}

void HDRMainWindow::refreshCompareWindow()
{
    const bool stageDockVisible = (m_pHDROperatorDock && m_pHDROperatorDock->isVisible()) ||
                                  (m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible());
    if (stageDockVisible && m_pCompareDock && m_pCompareDock->isVisible()) {
        m_pCompareDock->OnUpdate();
        std::cout << "m_pCompareDock->Refresh()" << std::endl;
    }
}

bool HDRMainWindow::isShowInfoChecked() const
{
    return showInfoAct && showInfoAct->isChecked();
}

void HDRMainWindow::setShowInfoChecked(bool on)
{
    if (!showInfoAct)
        return;
    const bool blocked = showInfoAct->blockSignals(true);
    showInfoAct->setChecked(on);
    showInfoAct->blockSignals(blocked);
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && on);
}

void HDRMainWindow::showInfoClickedExternal(bool on)
{
    if (!showInfoAct)
        return;
    showInfoAct->setChecked(on);
    showInfoClicked();
}

QString HDRMainWindow::infoDockHtml() const
{
    return m_pInfoDockWidget ? m_pInfoDockWidget->infoText() : QString();
}

void HDRMainWindow::setInfoDockVisible(bool on)
{
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->setVisible(on);
}

void HDRMainWindow::setInfoText(const QString &html)
{
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->setInfoText(html);
}

// ---------------------------------------------------------------- theme

QString HDRMainWindow::replaceStyleSheetPlaceholders(const QString &styleTemplate) const
{
    return ReplaceStylePlaceholders(styleTemplate, m_theme);
}

void HDRMainWindow::setAccentButtonStyle(QWidget *button)
{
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

// ------------------------------------------------------ actions and bars


#define TV_ACTION(member, icon, text, enabled, checkable, slot) \
    makeAction(this, member, icon, text, enabled, checkable, static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::slot), \
               #member)

void HDRMainWindow::createActions()
{
    logoButton = new QPushButton(GUI::ThemeIcon(QStringLiteral("Holmgard")), QString());
    logoButton->setCheckable(false);
    logoButton->setEnabled(true);
    logoButton->setFixedSize(68, 38);
    logoButton->setIconSize(QSize(64, 32));
    connect(logoButton, &QPushButton::clicked, this, [this] { m_pOnline->openLogo(); });
    m_pOnline->setLogoButton(logoButton);

    TV_ACTION(newProjectAct, "newProject", tr("Startseite"), true, false, newProjectFromAction);
    TV_ACTION(openProjectAct, "openProject", tr("Projekt öffnen..."), true, false, openProjectFromAction);
    TV_ACTION(example1Act, "Example1", tr("Beispiel laden"), true, false, exampleProject);
    TV_ACTION(example2Act, "Example2", tr("Beispiel laden"), true, false, exampleProject);
    TV_ACTION(example3Act, "Example3", tr("Beispiel laden"), true, false, exampleProject);
    TV_ACTION(saveProjectAct, "saveProject", tr("Projekt speichern"), false, false, saveProject);
    TV_ACTION(saveProjectAsAct, "saveProjectAs", tr("Projekt speichern unter..."), false, false, saveProjectAs);
    TV_ACTION(loadImageAct, "loadImage", tr("ostrel vantix Einzelbild laden..."), true, false, loadImageFromAction);
    TV_ACTION(exposureSeriesBrowseAct, "batchbrowser", tr("Bilddaten-Browser..."), true, false, exposureSeriesBrowse);
    TV_ACTION(historyShowAct, "History", tr("History anzeigen..."), true, false, historyShow);
    TV_ACTION(stackImagesAct, "StackImages", tr("Bildsequenz stapeln…"), true, false, loadAndStackImages);
    TV_ACTION(batchProcessingAct, "batch", tr("Stapelverarbeitung…"), true, false, batchProcessing);
    TV_ACTION(batchProcessingHDR32Act, "batch", tr("Stapelverarbeitung 32-Bit HDR…"), true, false,
              batchProcessingHDR32);
    TV_ACTION(saveResultImageAct, "saveResultImage", tr("Ergebnisbild speichern..."), false, false, saveResultImage);
    TV_ACTION(printResultImageAct, "ErgebnisbildDrucken", tr("Ergebnisbild drucken..."), false, false,
              printResultImage);
    TV_ACTION(sendResultImageToVantixAct, "sendResultImageToVantix",
              richToolTip(tr("Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'vantix'-Produktfamilie.")),
              false, false, sendResultImageToVantix);

    selectedVantixComboBox = new GUI::CComboBox();
    for (const QString &name : familyProductNames())
        selectedVantixComboBox->addItem(QIcon(), name, QVariant());
    selectedVantixComboBox->setToolTip(
        richToolTip(tr("Wählen Sie eine Anwendung der 'vantix'-Produktfamilie für die Übertragung.")));
    selectedVantixComboBox->adjustSize();
    selectedVantixComboBox->setFixedWidth(selectedVantixComboBox->width());
    selectedVantixComboBox->setMaxVisibleItems(30);
    restoreSelectedVantixProduct();  // before the connection: no change signal
    connect(selectedVantixComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRMainWindow::SelectedVantixComboBoxChanged);

    TV_ACTION(sendResultImageToAct, "sendResultImageTo_menu", tr("Ergebnisbild extern öffnen"), false, false,
              sendResultImageTo);
    sendToMenu = new QMenu();
    void (HDRMainWindow::*editorSlots[4])() = {&HDRMainWindow::sendResultImageToNo1, &HDRMainWindow::sendResultImageToNo2,
                                               &HDRMainWindow::sendResultImageToNo3, &HDRMainWindow::sendResultImageToNo4};
    for (int i = 0; i < 4; ++i) {
        // The options window, built before the actions, names the editors.
        auto *editor = new QAction(GUI::ThemeIcon(QStringLiteral("sendResultImageTo_menu")),
                                   m_pOptionsWindow->getExternalEditorName(i), this);
        sendToMenu->addAction(editor);
        connect(editor, &QAction::triggered, this, editorSlots[i]);
    }
    sendToMenu->setStyleSheet(replaceStyleSheetPlaceholders(MenuStyleTemplate()));
    sendResultImageToAct->setMenu(sendToMenu);

    TV_ACTION(setUndoAct, "UndoSpeichern", tr("Undopunkt setzen"), false, false, setUndo);
    TV_ACTION(getUndoAct, "UndoLaden", tr("Undopunkt holen"), false, false, getUndo);
    makeAction(this, timelineAct, "Timeline", tr("Timeline"), false, true,
               [this](bool on) { m_pTimelineWindow->setVisible(on); }, "timelineAct");
    TV_ACTION(sequencePlayerAct, "SequencePlayer", tr("Bildsequenz Player"), false, false, sequencePlayer);
    TV_ACTION(panoramaViewAct, "panorama", tr("Panorama Viewer"), true, false, panoramaView);
    makeAction(this, compareWindowAct, "CompareWindow", tr("Compare Window"), true, true,
               [this](bool on) {
                   m_pCompareDock->setVisible(on && exposureSeries());
                   if (m_pCompareDock->isVisible())
                       statisticValue("m_iCompareWindowViewed", 1);
               },
               "compareWindowAct");
    makeAction(this, exitAct, "ProgramQuit", tr("Beenden"), true, false, [this] { close(); }, "exitAct");
    TV_ACTION(rawModuleAct, "RAWadjust", tr("Raw Adjust Window"), false, false, rawModule);
    TV_ACTION(postProcessingAct, "postProcessing", tr("Tonemapping/Post-Processing"), false, true, postProcessing);
    TV_ACTION(restoreDefaultWindowStateAct, "ResetWindowPositions", tr("Fenster zurücksetzen"), true, false,
              resetWindowState);
    TV_ACTION(propertiesAct, "properties", tr("Einstellungen..."), true, false, properties);
    makeAction(this, homepageAct, "Web", tr("OSTREL Vantix Homepage"), true, false, [this] {
        addStatisticValue(QStringLiteral("m_iHomepageOpened"), 1);
        m_pOnline->openHomepage();
    }, "homepageAct");
    makeAction(this, orderpageAct, "Web", tr("Bestellen"), true, false, [this] { m_pOnline->openOrderpage(); },
               "orderpageAct");
    // Without a web address from the translations there is nothing to open.
    homepageAct->setEnabled(!getHomepageUrl().isEmpty());
    orderpageAct->setEnabled(!m_pOnline->orderpageUrl().isEmpty());
    TV_ACTION(statisticAct, "Statistic", tr("Statistik"), true, false, statistic);
    TV_ACTION(benchmarkAct, "Benchmark", tr("Benchmark"), true, false, benchmark);
    // Reports the check made at start-up; nothing is downloaded again.
    makeAction(this, updateCheckAct, "UpdateCheck", tr("Updateprüfung"), true, false,
               [this] { m_pOnline->showUpdateInformation(true); }, "updateCheckAct");
    TV_ACTION(aboutAct, "About", tr("Über Ostrel Vantix..."), true, false, about);
    TV_ACTION(shortcutAct, "ShortCutWindow", tr("Shortcut Window..."), true, false, shortcut);
    // The list of supported RAW cameras, modally.
    makeAction(this, rawformatAct, "RawFormatWindow", tr("Rawformat Window..."), true, false,
               [this] {
                   if (m_pRawformatWindow)
                       m_pRawformatWindow->exec();
               },
               "rawformatAct");
    TV_ACTION(showInfoAct, "help", tr("Informationsfenster"), false, true, showInfoClicked);
    TV_ACTION(showExifAct, "showExifInfo", tr("Exif"), false, true, showExifClicked);
    TV_ACTION(showHistogramAct, "histogramm", tr("Histogramm"), false, true, showHistogramClicked);
    TV_ACTION(showFullscreenAct, "HideInterface", tr("Interface ein/ausblenden"), false, true, showFullscreenClicked);
    TV_ACTION(showHistogramMenuAct, "histogramm", tr("Histogramm"), false, true, showHistogramClicked);
    for (int i = 0; i < 7; ++i) {
        const QByteArray icon = "StyleSheet" + QByteArray::number(i + 1);
        const QByteArray name = "styleSheet" + QByteArray::number(i + 1) + "Act";
        makeAction(this, styleSheetAct[i], icon.constData(), tr("StyleSheet %1").arg(i + 1), true, true,
                   static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::styleSheetActClicked), name.constData());
    }
    TV_ACTION(styleSheetFreeAct, "StyleSheetFree", tr("StyleSheet free"), true, true, styleSheetActClicked);
    for (int i = 0; i < 3; ++i) {
        const QByteArray icon = "FontSize" + QByteArray::number(i + 1);
        const QByteArray name = "fontSize" + QByteArray::number(i + 1) + "Act";
        makeAction(this, fontSizeAct[i], icon.constData(), tr("Fontsize %1").arg(i + 1), true, true,
                   static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::styleSheetActClicked), name.constData());
    }
    TV_ACTION(addonImportAct, "AddonImport", tr("Addon importieren"), true, false, importAddonClicked);
    TV_ACTION(addonRemoveAct, "AddonRemove", tr("Addon entfernen"), true, false, removeAddonClicked);
    TV_ACTION(addonInfoAct, "AddonInfo", tr("Addon Informationen"), true, false, infoAddonClicked);
}

#undef TV_ACTION

QAction *HDRMainWindow::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void HDRMainWindow::createMenus()
{
    fileMenu = new QMenu(tr("Datei"), this);
    fileMenu->addAction(newProjectAct);
    fileMenu->addSeparator();
    fileMenu->addAction(loadImageAct);
    fileMenu->addAction(historyShowAct);
    fileMenu->addAction(exposureSeriesBrowseAct);
    fileMenu->addAction(stackImagesAct);
    fileMenu->addAction(batchProcessingAct);
    fileMenu->addAction(batchProcessingHDR32Act);
    fileMenu->addSeparator();
    fileMenu->addAction(saveResultImageAct);
    fileMenu->addAction(sendResultImageToAct);
    fileMenu->addSeparator();
    fileMenu->addAction(printResultImageAct);
    fileMenu->addSeparator();
    fileMenu->addAction(exitAct);

    editMenu = new QMenu(tr("Bearbeiten"), this);
    editMenu->addAction(rawModuleAct);
    editMenu->addAction(postProcessingAct);
    editMenu->addAction(setUndoAct);
    editMenu->addAction(getUndoAct);

    viewMenu = new QMenu(tr("Ansicht"), this);
    viewMenu->addAction(showFullscreenAct);
    viewMenu->addSeparator();
    viewMenu->addSeparator();
    viewMenu->addAction(restoreDefaultWindowStateAct);
    viewMenu->addSeparator();
    viewMenu->addAction(compareWindowAct);
    viewMenu->addAction(timelineAct);
    viewMenu->addAction(panoramaViewAct);

    extrasMenu = new QMenu(tr("Extras"), this);
    extrasMenu->addSeparator();
    extrasMenu->addAction(propertiesAct);
    extrasMenu->addAction(benchmarkAct);

    infoMenu = new QMenu(tr("Information"), this);
    infoMenu->addAction(homepageAct);
    infoMenu->addAction(shortcutAct);
    infoMenu->addAction(statisticAct);
    infoMenu->addAction(rawformatAct);
    infoMenu->addSeparator();
    infoMenu->addAction(updateCheckAct);
    infoMenu->addAction(aboutAct);

    addonsMenu = new QMenu(tr("Addons"), this);
    addonsMenu->addAction(addonImportAct);
    addonsMenu->addAction(addonRemoveAct);
    addonsMenu->addAction(addonInfoAct);

    for (QMenu *menu : {fileMenu, editMenu, viewMenu, extrasMenu, addonsMenu, infoMenu})
        menuBar()->addMenu(menu);
}

void HDRMainWindow::createToolBars()
{
    auto setUp = [this](QToolBar *bar) {
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(38, 38));
        bar->toggleViewAction()->setEnabled(false);
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    };
    toolBar = new QToolBar(tr("Werkzeugleiste"), this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    setUp(toolBar);
    toolBarImage = new QToolBar(tr("Bildfunktionen"), this);
    toolBarImage->setObjectName(QStringLiteral("toolBarImage"));
    setUp(toolBarImage);
    fillMainToolBar(false);
}

void HDRMainWindow::fillMainToolBar(bool full)
{
    // Removed, not cleared: clear() would delete the separators' and the
    // logo's widget actions, and with the latter the logo button.
    for (QAction *a : toolBar->actions()) {
        toolBar->removeAction(a);
        if (a != m_pLogoAction && a->isSeparator())
            delete a;
    }
    if (full) {
        toolBar->addAction(newProjectAct);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(loadImageAct);
        toolBar->addSeparator();
        toolBar->addAction(postProcessingAct);
        toolBar->addSeparator();
        toolBar->addAction(saveResultImageAct);
        toolBar->addAction(printResultImageAct);
        toolBar->addSeparator();
        toolBar->addAction(sendResultImageToAct);
        toolBar->addSeparator();
        toolBar->addAction(showHistogramAct);
    } else {
        if (!m_pLogoAction)
            m_pLogoAction = toolBar->addWidget(logoButton);
        else
            toolBar->addAction(m_pLogoAction);
        logoButton->setVisible(true);
        m_pLogoAction->setVisible(true);
        toolBar->addSeparator();
        toolBar->addAction(historyShowAct);
        toolBar->addSeparator();
        toolBar->addAction(loadImageAct);
    }
    setFocus(Qt::OtherFocusReason);
}

// -------------------------------------------------- docks and tool windows

void HDRMainWindow::createDocksAndWindows()
{
    double step = MP_GetTime();
    createExposureDock();
    LogStep(step, "createExposureDock");
    step = MP_GetTime();
    createHDROperatorDock();
    LogStep(step, "createHDROperatorDock");
    m_pExifDock = m_pView->createExifDock();
    m_pHistogramDock = m_pView->createHistogramDock();
    createPostProcessingDock();
    createPresetsDock();

    // 15. The start page: the welcome download belongs to the online
    // information; the page shows the start image on the interface colour.
    step = MP_GetTime();
    m_pOnline->createWelcomeWindow();
    // The image path is written with "/" so that it resolves on this system.
    m_strInfoBackgroundHtml = QStringLiteral("<html><body bgcolor=\"#") +
                              QString::number(MP_UI_GetBackgroundColor(), 16) +
                              QStringLiteral("\"><center> <p><img src=\"images/ostrelback.png\" ></p></center>");
    LogStep(step, "createStartScreen");

    m_pView->createInfoDocks(&m_pInfoDockWidget, &m_pInfoDockWidgetStart);

    struct Tool
    {
        const char *step;  // null: timed together with the next one
        const char *name;
    };
    step = MP_GetTime();
    m_pGeometryPainter = new CGeometryPainter(this, m_pDockHost.get());
    LogStep(step, "createGeometyPainterWindow");
    step = MP_GetTime();
    m_pStencilPainter = new CStencilPainter(this, m_pSession);
    LogStep(step, "createStencilPainterWindow");
    step = MP_GetTime();
    m_pRAWDevelopmentWindow = m_pRawDevelopment->createWindow(this, m_pHDROperatorDock);
    setAccentButtonStyle(m_pRAWDevelopmentWindow->m_pConfirmButton);
    LogStep(step, "createRAWDevelopmentWindow");
    step = MP_GetTime();
    m_pRawformatWindow = new HDRRawformatWindow(this);
    m_pRawformatWindow->setObjectName(QStringLiteral("Rawformat window"));
    m_pRawformatWindow->hide();
    LogStep(step, "createRawformatWindow");
    step = MP_GetTime();
    m_pPanoramaWindow = new HDRPanoramaView(this, m_pDockHost.get());
    m_pPanoramaWindow->hide();
    LogStep(step, "createPanoramaWindow");
    step = MP_GetTime();
    m_pSequencePlayer = new CSequencePlayer(this, m_pSession);
    m_pSequencePlayer->hide();
    LogStep(step, "createSequencePlayerWindow");
    // A second start's message waits while these read the series.
    m_pMessageHold->holdWhileOpen(m_pPanoramaWindow);
    m_pMessageHold->holdWhileOpen(m_pSequencePlayer);
    // The information windows and the style choosers, hidden until asked for.
    const auto build = [this](const char *name, const char *stepName, auto make) {
        const auto start = MP_GetTime();
        QWidget *window = make();
        window->setObjectName(QString::fromLatin1(name));
        window->hide();
        LogStep(start, stepName);
    };
    build("about_window", "createAboutWindow", [this] { return m_pAboutWindow = new HDRAboutWindow(this); });
    build("shortcut_window", "createShortcutWindow",
          [this] { return m_pShortcutWindow = new HDRShortcutWindow(this); });
    build("tmstyle_window", "createTMStyleWindow", [this] { return m_pTMStyleWindow = new HDRTMStyleWindow(this); });
    build("styleseelect_window", "createStyleSelectWindow",
          [this] { return m_pStyleSelectWindow = new HDRStyleSelectWindow(this); });
    createHistoryWindows();
    m_pGradientWindow = m_pView->createGradientWindow();

    step = MP_GetTime();
    m_pCompareDock = new CCompareDockWidget(this, m_pDockHost.get(), m_pSession);
    m_pCompareDock->setObjectName(QStringLiteral("compare_window"));
    m_pCompareDock->setVisible(false);
    connect(m_pCompareDock, &CCompareDockWidget::SigClosed, compareWindowAct, [this] { compareWindowAct->setChecked(false); });
    LogStep(step, "createCompareDock");
    step = MP_GetTime();
    createTimelineDock();
    LogStep(step, "createTimelineDock");

    // The participants register in this order: the four work docks above,
    // then the selective painter and the two crop windows.
    const Tool later[] = {
        {"createRAWModule", "raw_adjust_window"},
        {"createSelectivePainter", "selective_painter_window"},
        {nullptr, "super_resolution_compare_window"},
        {"createBenchmarkWindow", "benchmark_window"},
        {nullptr, "crop_window"},
        {"createCropWindow", "crop_window_es"},
        {"createBatchWindow", "batch_window"},
    };
    step = MP_GetTime();
    for (const Tool &t : later) {
        QWidget *made = nullptr;
        if (t.name == QLatin1String("crop_window")) {
            made = m_pCropWindow = SMainWindowParts::CreateCropWindow(this, 0, m_pDockHost.get(), m_pSession);
        } else if (t.name == QLatin1String("crop_window_es")) {
            made = m_pCropWindowES = SMainWindowParts::CreateCropWindow(this, 1, m_pDockHost.get(), m_pSession);
            // The writer prints subtitles with the result crop window's layout.
            // A window destroyed with its main window leaves the plain layout.
            QPointer<CCropWindow> crop = m_pCropWindow;
            SetSubtitlePainter([crop](QPainter *painter, const SCropData *data) {
                if (crop)
                    crop->PaintSubtitle(painter, data);
                else
                    PaintCropSubtitle(painter, data);
            });
        } else if (t.name == QLatin1String("raw_adjust_window")) {
            made = m_pRawModule = new CRawModule(this, m_pSession, m_pDockHost.get());
            m_pRawModule->SetApplyHandler(
                [this](const SRawModuleValueBlock &values) { ApplyRawDevelopment(values); });
            made->hide();
        } else if (t.name == QLatin1String("benchmark_window")) {
            made = m_pBenchmarkWindow = new HDRBenchmarkWindow(this, benchmarkEnvironment());
            made->hide();
        } else if (t.name == QLatin1String("batch_window")) {
            m_pBatchWindow = new HDRBatchWindow(this, m_pHDROperatorDock,
                                                static_cast<HDRPresetsDockWidget *>(m_pPresetsDockWidget),
                                                m_pBatch->environment());
            if (m_pRAWDevelopmentWindow)
                connect(m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::closed, m_pBatchWindow,
                        &HDRBatchWindow::rawDevelopmentClosed);
            // A second start's message waits while the window groups and runs.
            m_pMessageHold->holdWhileOpen(m_pBatchWindow);
            made = m_pBatchWindow;
            made->hide();
        } else if (t.name == QLatin1String("super_resolution_compare_window")) {
            made = m_pSRCompareWindow = new CSRCompareWindow(this);
        } else {
            auto *selectivePainter = new CSelectivePainter(this, m_pDockHost.get(), m_pSession);
            m_pSelectivePainter = selectivePainter;
            // Each recalculation of the painter's result runs the chain again
            // while selective painting is on, so the preview shows the strokes.
            connect(&selectivePainter->Painter(), &CSePa_Painter::SigResultChanged, this, [this] {
                if (!MP_UI_GetSelectivePainterActive())
                    return;
                m_pSession->changeChainSettings(false);
            });
            made = m_pSelectivePainter;
        }
        made->setObjectName(QString::fromLatin1(t.name));
        if (t.step) {
            LogStep(step, t.step);
            step = MP_GetTime();
        }
    }
    m_pPresetCombineWindow =
        new HDRPresetCombineWindow(this, static_cast<HDRPresetsDockWidget *>(m_pPresetsDockWidget), m_pDockHost.get());
    m_pPresetCombineWindow->setObjectName(QStringLiteral("preset_combine_window"));
    LogStep(step, "createPresetCombineWindow");

    step = MP_GetTime();
    m_pTextureSelector = new CTextureSelector(this);
    m_pTextureSelector->setObjectName(QStringLiteral("texture_selector_window"));
    LogStep(step, "createTextureSelector");
    step = MP_GetTime();
    m_pStatisticWindow = new HDRStatisticWindow(m_pHDRStatistic, this);
    m_pStatisticWindow->setObjectName(QStringLiteral("statistic_window"));
    LogStep(step, "createStatisticWindow");

    m_pImagePreview = m_pView->createImagePreview(toolBarImage, m_pDockHost.get());
}

// ------------------------------------------------------ information windows

void HDRMainWindow::about()
{
    addStatisticValue(QStringLiteral("m_iAboutOpened"), 1);
    if (m_pAboutWindow)
        m_pAboutWindow->exec();
}

// Runs a tool window modally while the presets dock computes no thumbnails.
void HDRMainWindow::runInPreviewPause(QDialog *window)
{
    const bool pause = postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (pause)
        m_pPresetsDockWidget->stopPreviewCalculation();
    if (window)
        window->exec();
    if (pause)
        m_pPresetsDockWidget->refreshPresets(true);
}

void HDRMainWindow::sequencePlayer()
{
    addStatisticValue(QStringLiteral("m_iSequencePlayerOpened"), 1);
    if (m_pSequencePlayer)
        m_pSequencePlayer->Show();
}

void HDRMainWindow::panoramaView()
{
    addStatisticValue(QStringLiteral("m_iPanoramaViewerOpened"), 1);
    runInPreviewPause(m_pPanoramaWindow);
}

void HDRMainWindow::presetCombineClicked()
{
    struct Pause
    {
        HDRMainWindow *window;
        explicit Pause(HDRMainWindow *w) : window(w) { window->enterPostProcessingPause(); }
        ~Pause() { window->releasePostProcessingPause(); }
    } pause(this);
    if (m_pPresetCombineWindow)
        m_pPresetCombineWindow->exec();
}

void HDRMainWindow::help()
{
    addStatisticValue(QStringLiteral("m_iHelpOpened"), 1);
    const QString file = QDir::currentPath() + QStringLiteral("/help/") + QStringLiteral("ostrel") +
                         QStringLiteral("help%1_").arg(2) + CSessionSettings::instance()->locale +
                         QStringLiteral(".pdf");
    if (MP_UI_GetDebugOutput())
        std::cout << "Öffne: " << file.toUtf8().constData() << std::endl;
    Helper::OpenUrl(QUrl::fromLocalFile(file));
}

void HDRMainWindow::shortcut()
{
    if (m_pShortcutWindow)
        m_pShortcutWindow->exec();
}

void HDRMainWindow::benchmark()
{
    addStatisticValue(QStringLiteral("m_iBenchmarkOpened"), 1);
    std::cout << "IsPostProcessingModeActive(): " << (postProcessingAct && postProcessingAct->isChecked() ? 1 : 0)
              << std::endl;
    holdMessages(true);
    runInPreviewPause(m_pBenchmarkWindow);
    holdMessages(false);
}

SBenchmarkEnvironment HDRMainWindow::benchmarkEnvironment()
{
    SBenchmarkEnvironment environment;
    environment.systemText = getSystemText();
    environment.openClVersionText = getOpenCLVersionText();
    environment.statisticEvent = [this](const QString &eventName) { statisticEvent(eventName); };
    return environment;
}

void HDRMainWindow::statistic()
{
    if (m_pStatisticWindow)
        m_pStatisticWindow->exec();
}

ISelectivePainterModel *HDRMainWindow::selectivePainterModel() const
{
    return dynamic_cast<ISelectivePainterModel *>(m_pSelectivePainter);
}

// ------------------------------------------------------------- shortcuts

void HDRMainWindow::setActionShortcut(const QString &key, QAction *action)
{
    if (!shortcutManager || !action)
        return;
    const QKeySequence sequence = shortcutManager->keySequence(key, 0);
    if (!sequence.isEmpty())
        action->setShortcut(sequence);
}

void HDRMainWindow::createShortCuts()
{
    shortcutManager = new CShortcutManager(QDir::currentPath() + QStringLiteral("/settings/") +
                                           QStringLiteral("shortcuts.ini"));
    shortcutManager->setGroup(QStringLiteral("Menu"));
    const std::pair<const char *, QAction *> menuKeys[] = {
        {"newProjectAct", newProjectAct},
        {"openProjectAct", openProjectAct},
        {"saveProjectAct", saveProjectAct},
        {"saveProjectAsAct", saveProjectAsAct},
        {"loadImageAct", loadImageAct},
        {"saveResultImageAct", saveResultImageAct},
        {"sendResultImageToAct", sendResultImageToAct},
        {"printResultImageAct", printResultImageAct},
        {"exitAct", exitAct},
        {"rawModuleAct", rawModuleAct},
        {"postProcessingAct", postProcessingAct},
        {"restoreDefaultWindowStateAct", restoreDefaultWindowStateAct},
        {"propertiesAct", propertiesAct},
        {"homepageAct", homepageAct},
        {"aboutAct", aboutAct},
        {"showExifAct", showExifAct},
        {"showHistogramMenuAct", showHistogramMenuAct},
        {"showFullscreenAct", showFullscreenAct},
        {"getUndoAct", getUndoAct},
        {"setUndoAct", setUndoAct},
    };
    // The window carries every keyed action, so that the keys of those in no
    // menu or tool bar (the project actions, the EXIF dock's) work, and all of
    // them keep working while "Interface ein/ausblenden" hides the bars.
    for (const auto &entry : menuKeys) {
        setActionShortcut(QString::fromLatin1(entry.first), entry.second);
        addAction(entry.second);
    }

    shortcutManager->setGroup(QStringLiteral("PaintToolBar"));
    shortcutManager->setGroup(QStringLiteral("Other"));
    const std::pair<const char *, void (CImagePreviewBase::*)()> zoomKeys[] = {
        {"zoomIn", &CImagePreviewBase::zoomInClicked},
        {"zoomOut", &CImagePreviewBase::zoomOutClicked},
        {"zoomFitToScreen", &CImagePreviewBase::fitToScreenClicked},
        {"zoomActualSize", &CImagePreviewBase::actualSizeClicked},
    };
    QShortcut **zoomMembers[] = {&zoomInShortcut, &zoomOutShortcut, &zoomFitToScreenShortcut, &zoomActualSizeShortcut};
    for (int i = 0; i < 4; ++i) {
        *zoomMembers[i] = shortcutManager->createShortcut(this, QString::fromLatin1(zoomKeys[i].first), 0);
        if (*zoomMembers[i])
            connect(*zoomMembers[i], &QShortcut::activated, m_pImagePreview, zoomKeys[i].second);
    }
    // The magnifier lock goes to the post-processing dock's radar, whose
    // tool tip names the key.
    magnifierLockShortcut = shortcutManager->createShortcut(this, QStringLiteral("magnifierLock"), 0);
    if (magnifierLockShortcut && m_pPostProcessingDockWidget) {
        connect(magnifierLockShortcut, &QShortcut::activated, m_pPostProcessingDockWidget,
                &HDRPostProcessingDockWidget::OnRadarLock);
        m_pPostProcessingDockWidget->SetRadarToolTip(
            magnifierLockShortcut->key().toString(QKeySequence::PortableText));
    }

    m_shortcutLendOrder = LendShortcutManager(
        shortcutManager, {m_pGeometryPainter, m_pStencilPainter, m_pHistoryWindow, m_pRawModule, m_pAlgorithmBrowser,
                          m_pCropWindow, m_pCropWindowES, m_pSelectivePainter, m_pSRCompareWindow, m_pShortcutWindow});

    delete shortcutManager;
    shortcutManager = nullptr;
}

void HDRMainWindow::buildFileFilters()
{
    m_strImageLoadFilter =
        tr("Alle Dateien") + QStringLiteral(" (*.*)") + QStringLiteral(";;JPEG (*.jpeg *.jpg *.jp2 *.jif)") +
        QStringLiteral(";;TIFF (*.tif *.tiff *.tif32)") + QStringLiteral(";;Jpeg-XR (*.jxr *.hdp *.wdp)") +
        QStringLiteral(";;BMP (*.bmp)") + QStringLiteral(";;PNG (*.png)") + QStringLiteral(";;PSD (*.psd)") +
        QStringLiteral(";;PCX (*.pcx)") + QStringLiteral(";;TARGA (*.tga)") + QStringLiteral(";;Open EXR (*.exr)") +
        QStringLiteral(";;Radiance RGBE (*.hdr)") + QStringLiteral(";;Portable Floatmap (*.pfm)") +
        QStringLiteral(";;Digital Negative (*.dng)") + QStringLiteral(";;Canon RAW (*.cr2 *.crw)") +
        QStringLiteral(";;Fuji RAW (*.raf)") + QStringLiteral(";;Hasselblad RAW (*.fff *.3fr)") +
        QStringLiteral(";;Leica RAW (*.rwl)") + QStringLiteral(";;Kodak RAW (*.kdc *.dcr)") +
        QStringLiteral(";;Mamiya Leaf RAW (*.iiq)") + QStringLiteral(";;Minolta RAW (*.mrw)") +
        QStringLiteral(";;Nikon RAW (*.nef *.nrw *.nrf)") + QStringLiteral(";;Olympus RAW (*.orf)") +
        QStringLiteral(";;Panasonic RAW (*.rw2 *.raw *.rwl)") + QStringLiteral(";;Pentax RAW (*.pef)") +
        QStringLiteral(";;Sigma RAW (*.x3f)") + QStringLiteral(";;Samsung RAW (*.srw)") +
        QStringLiteral(";;Sony RAW (*.sr2 *.srf *.arw)") + QStringLiteral(";;Photo CD (*.pcd)") +
        QStringLiteral(";;Portable Pixmap (*.ppm)") +
        QStringLiteral(";;others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)");
    m_strResultSaveFilter = QStringLiteral("TIF 8-Bit (*.tif)") + QStringLiteral(";;Jpeg 8-Bit (*.jpg)") +
                            QStringLiteral(";;TIFF 16-Bit (*.tiff)") + QStringLiteral(";;PNG 16-Bit (*.png)") +
                            QStringLiteral(";;PPM 16-Bit (*.ppm)") + QStringLiteral(";;Jpeg 16-Bit (*.jp2)");
    m_strHDR32SaveFilter = QStringLiteral("Radiance RGBE (*.hdr)") + QStringLiteral(";;Open EXR (*.exr)") +
                           QStringLiteral(";;TIFF 32-Bit (*.tif32 *.tif)") +
                           QStringLiteral(";;Portable Floatmap 32-Bit (*.pfm)");
    m_strProjectFilter = tr("Ostrel-Vantix Projektdatei") + QStringLiteral("(*") + QStringLiteral(".TavorinProject") +
                         QStringLiteral(")");
    m_strProjectOpenFilter = m_strProjectFilter;
}

// ------------------------------------------------- window state and title

void HDRMainWindow::saveWindowState(bool save)
{
    const QString path = m_strSettingsPath + QStringLiteral("window.ini");
    if (save) {
        WriteIniAtomically(path, [this](QSettings &s) {
            WriteSavedWindowState(s, {saveGeometry(), saveState(kWindowLayoutVersion)});
            SetWindowStartPending(s, false);
            s.setValue(QStringLiteral("presetsdock/width"), m_pPresetsDockWidget->width());
            s.setValue(QStringLiteral("presetsdock/height"), m_pPresetsDockWidget->height());
            s.setValue(QStringLiteral("infoact/checked"), showInfoAct->isChecked());
            s.setValue(QStringLiteral("infodock/width"), m_pInfoDockWidget->width());
            s.setValue(QStringLiteral("infodock/height"), m_pInfoDockWidget->height());
            s.setValue(QStringLiteral("exifact/checked"), showExifAct->isChecked());
            s.setValue(QStringLiteral("histogramact/checked"), showHistogramAct->isChecked());
            s.setValue(QStringLiteral("imagepreview/additional/checked"), m_pImagePreview->isAdditionalChecked());
            s.setValue(QStringLiteral("comparewindowact/checked"), compareWindowAct->isChecked());
            s.setValue(QStringLiteral("timelinewindowact/checked"), timelineAct->isChecked());
        });
        return;
    }

    QSettings s(path, QSettings::IniFormat);
    auto has = [&s](const char *key) { return s.contains(QString::fromLatin1(key)); };
    auto value = [&s](const char *key) { return s.value(QString::fromLatin1(key)); };

    // Geometry and dock layout only when they are intact and the last start
    // got past restoring them; otherwise the default layout stays.
    const bool lastStartUnfinished = IsWindowStartPending(s);
    const SSavedWindowState saved = lastStartUnfinished ? SSavedWindowState() : ReadSavedWindowState(s);
    if (lastStartUnfinished)
        std::cout << "window.ini: the last start did not finish, the window starts with its default layout"
                  << std::endl;
    else if ((has("window/geometry") || has("window/state")) && saved.geometry.isEmpty() && saved.state.isEmpty())
        std::cout << "window.ini: the saved window layout is damaged or outdated, the window starts with its "
                     "default layout"
                  << std::endl;
    WriteIniAtomically(path, [](QSettings &ini) { SetWindowStartPending(ini, true); });
    if (!saved.geometry.isEmpty() && restoreGeometry(saved.geometry)) {
        // A frame larger than the screens (a screen that is gone, a damaged
        // size) would ask for a back buffer of that size.
        QList<QRect> screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens << screen->availableGeometry();
        const QRect frame = frameGeometry();
        const QRect kept = ClampFrameToScreens(frame, screens);
        if (kept != frame) {
            const Qt::WindowStates states = windowState();
            setWindowState(states & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            const QMargins margins(geometry().left() - frame.left(), geometry().top() - frame.top(),
                                   frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
            setGeometry(kept.marginsRemoved(margins));
            setWindowState(states);
        }
    }
    // Qt trusts the layout's bytes (a checksum only proves they were not
    // changed after writing): their structure is checked first.
    if (!saved.state.isEmpty() &&
        (!IsMainWindowStateSound(saved.state, kWindowLayoutVersion) || !restoreState(saved.state, kWindowLayoutVersion))) {
        std::cout << "window.ini: the saved dock layout could not be restored" << std::endl;
        restoreDefaultWindowState();
        addStatisticValue(QStringLiteral("m_iWindowsResetted"), -1);
    }
    if (has("presetsdock/width") && has("presetsdock/height"))
        m_pPresetsDockWidget->resize(int(value("presetsdock/width").toUInt()), int(value("presetsdock/height").toUInt()));
    if (has("infoact/checked"))
        showInfoAct->setChecked(value("infoact/checked").toBool());
    if (has("infodock/width") && has("infodock/height"))
        m_pInfoDockWidget->resize(int(value("infodock/width").toUInt()), int(value("infodock/height").toUInt()));
    if (has("exifact/checked"))
        showExifAct->setChecked(value("exifact/checked").toBool());
    if (has("histogramact/checked")) {
        const bool on = value("histogramact/checked").toBool();
        showHistogramAct->setChecked(on);
        showHistogramMenuAct->setChecked(on);
    }
    if (has("imagepreview/additional/checked"))
        m_pImagePreview->setAdditionalChecked(value("imagepreview/additional/checked").toBool());

    // The additional functions always start shown.
    m_pImagePreview->setAdditionalChecked(true);
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());
    if (has("comparewindowact/checked"))
        compareWindowAct->setChecked(value("comparewindowact/checked").toBool());
    if (has("timelinewindowact/checked"))
        timelineAct->setChecked(value("timelinewindowact/checked").toBool());
}

void HDRMainWindow::restoreDefaultWindowState()
{
    addStatisticValue(QStringLiteral("m_iWindowsResetted"), 1);
    toolBar->setVisible(true);
    addToolBar(Qt::TopToolBarArea, toolBar);
    addToolBar(Qt::TopToolBarArea, toolBarImage);

    using DockArea = std::pair<QDockWidget *, Qt::DockWidgetArea>;
    for (auto [dock, area] : {DockArea{m_pHDROperatorDock, Qt::LeftDockWidgetArea},
                              DockArea{m_pExposureSeriesDock, Qt::LeftDockWidgetArea},
                              DockArea{m_pPresetsDockWidget, Qt::LeftDockWidgetArea},
                              DockArea{m_pPostProcessingDockWidget, Qt::RightDockWidgetArea}}) {
        dock->setFloating(false);
        addDockWidget(area, dock);
    }

    addDockWidget(Qt::LeftDockWidgetArea, m_pExifDock);
    m_pExifDock->setFloating(true);
    m_pExifDock->setVisible(showExifAct->isChecked());
    m_pExifDock->resize(0, 0);
    addDockWidget(Qt::LeftDockWidgetArea, m_pHistogramDock);
    m_pHistogramDock->setFloating(true);
    m_pHistogramDock->setVisible(showHistogramAct->isChecked());

    m_pInfoDockWidget->setFloating(false);
    addDockWidget(Qt::BottomDockWidgetArea, m_pInfoDockWidget);
    showInfoAct->setChecked(false);
    m_pInfoDockWidget->setVisible(false);
    m_pInfoDockWidget->setFixedSizeMode(exposureSeries() != nullptr);

    m_pInfoDockWidgetStart->setFloating(false);
    addDockWidget(Qt::TopDockWidgetArea, m_pInfoDockWidgetStart);
    m_pInfoDockWidgetStart->setVisible(!showInfoAct->isEnabled());

    m_pImagePreview->setAdditionalChecked(true);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect full = screen->geometry();
        resize(int(full.width() * 0.8), int(full.height() * 0.8));
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    const QPoint pos = frameGeometry().topLeft();
    const int w = width();
    m_pExifDock->move(pos.x() + w - m_pExifDock->width() - 40, pos.y() + 120);
    m_pHistogramDock->move(pos.x() + w - m_pHistogramDock->width() - 40,
                           pos.y() + 120 + m_pExifDock->height() + 50);

    addDockWidget(Qt::LeftDockWidgetArea, m_pCompareDock);
    m_pCompareDock->setFloating(true);
    m_pCompareDock->setVisible(compareWindowAct->isChecked());
    m_pCompareDock->move(pos.x() + 40, pos.y() + 120);
    m_pCompareDock->SetDefaultSize(true);
}

void HDRMainWindow::resetWindowState()
{
    restoreDefaultWindowState();
    // The welcome window shows again at the next start.
    welcomeWindow()->resetShowAlways();
}

void HDRMainWindow::enterStartState()
{
    m_pExposureSeriesDock->raise();
    m_pPresetsDockWidget->raise();
    m_pSession->switchStage(0);
    showStageDocks(false);
    // The chain belongs to the presets dock, whose presets may be read again:
    // the post-processing dock lets go of it too.
    m_pSession->setPostProcessing(nullptr);
    m_pExifDock->hide();
    m_pHistogramDock->hide();
    m_pImagePreview->hide();
    toolBarImage->hide();
    m_pCompareDock->hide();
    m_pTimelineWindow->hide();
}

void HDRMainWindow::updateWindowTitle()
{
    if (MP_UI_GetBatchMode() != 0)
        return;
    // In filter-plug-in mode the title names no file.
    QString document;
    if (m_strPluginType != QLatin1String("FILTER")) {
        if (!projectFileName().isEmpty()) {
            document = QStringLiteral(" - ");
            if (saveProjectAct && saveProjectAct->isEnabled())
                document += QStringLiteral("*");
            document += projectFileName();
        } else {
            document = SeriesTitlePart(exposureSeries());
        }
    }

    const QString name = ProgramNameText();
    const QString edition = EditionText();
    // The real bitness of this build.
    const QString bits = QStringLiteral("(") + tr("%1-Bit").arg(int(sizeof(void *) * 8)) + QStringLiteral(")");
    QString title = QStringLiteral("%1 %2 %3 %4- %5%6%7%8")
                        .arg(name, edition, bits, QString(), QStringLiteral("V1.12.02741"), QString(),
                             m_strCaptionSuffix, document);
    for (int pass = 0; pass < 5; ++pass)
        title.replace(QStringLiteral("  "), QStringLiteral(" "));
    setWindowTitle(title);
}

// ---------------------------------------------------- window and dock slots

void HDRMainWindow::showFullscreenClicked()
{
    // Hides the interface around the preview in full screen, and brings the
    // window, the docks and the tool bar back as they were.
    QWidget *const widgets[kInterfaceWidgets] = {m_pExposureSeriesDock, m_pHDROperatorDock,   m_pPresetsDockWidget,
                                                 m_pPostProcessingDockWidget, m_pHistogramDock, m_pExifDock,
                                                 m_pInfoDockWidget,     toolBar,              m_pTimelineWindow};
    QAction *const actions[] = {postProcessingAct, showInfoAct,          showExifAct,
                                showHistogramAct,  showHistogramMenuAct, restoreDefaultWindowStateAct};
    const bool hide = showFullscreenAct->isChecked();
    if (hide) {
        m_rectNormalGeometry = geometry();
        m_bWasMaximized = isMaximized();
        showFullScreen();
        if (m_pImagePreview && !m_pImagePreview->isFitChecked())
            m_pImagePreview->fitToScreenChecked();
        for (int i = 0; i < kInterfaceWidgets; ++i) {
            m_bInterfaceVisible[i] = widgets[i] && widgets[i]->isVisible();
            // The timeline keeps its state.
            if (widgets[i] && i < kInterfaceWidgets - 1)
                widgets[i]->hide();
        }
    } else {
        if (m_rectNormalGeometry.isValid())
            setGeometry(m_rectNormalGeometry);
        if (m_bWasMaximized)
            showMaximized();
        else
            showNormal();
        if (m_pImagePreview)
            m_pImagePreview->actualSizeClicked();
        for (int i = 0; i < kInterfaceWidgets; ++i)
            if (widgets[i])
                widgets[i]->setVisible(m_bInterfaceVisible[i]);
    }
    for (QAction *a : actions)
        if (a)
            a->setEnabled(!hide);
}

void HDRMainWindow::showHistogramClicked()
{
    // Both "Histogramm" actions keep one check mark.
    QAction *source = qobject_cast<QAction *>(sender());
    const bool on = source ? source->isChecked() : showHistogramAct->isChecked();
    for (QAction *a : {showHistogramAct, showHistogramMenuAct}) {
        const bool blocked = a->blockSignals(true);
        a->setChecked(on);
        a->blockSignals(blocked);
    }
    m_pHistogramDock->setVisible(on && exposureSeries());
}

void HDRMainWindow::showInfoClicked()
{
    m_pInfoDockWidget->setVisible(showInfoAct->isEnabled() && showInfoAct->isChecked());
}

void HDRMainWindow::showExifClicked()
{
    m_pExifDock->setVisible(showExifAct->isChecked() && exposureSeries());
}

void HDRMainWindow::exifDockClosed()
{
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
    m_pResultSending->storeSelectedSibling();
}

// ------------------------------------------------------ close and events

void HDRMainWindow::closeEvent(QCloseEvent *event)
{
    if (MP_UI_GetAnimMode() == 1 || MP_UI_GetCalculationRunning()) {
        event->ignore();
        return;
    }
    m_uCloseTimeUtc = utcSecondsNow();
    const quint32 duration = m_uStartTimeUtc < m_uCloseTimeUtc ? m_uCloseTimeUtc - m_uStartTimeUtc : 0;
    std::cout << "Starting Time: " << m_uStartTimeUtc << std::endl;
    std::cout << "Closing  Time: " << m_uCloseTimeUtc << std::endl;
    std::cout << "Difference   : " << duration << " sec" << std::endl;
    if (showFullscreenAct->isChecked())
        showFullscreenAct->trigger();
    if (!isFilterPlugin() && MP_UI_GetAskSaveProject() != 0 && saveProjectAct->isEnabled() &&
        askDiscardChanges() == -1) {
        event->ignore();
        return;
    }
    HDRProgressThread::finishActive();
    event->accept();
    emit closing();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->saveCollapsibles();
    saveWindowState(true);
    QMainWindow::closeEvent(event);
}

void HDRMainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_bStartShown)
        return;
    m_bStartShown = true;
    // Shown, and still there a moment later: the start finished, the saved
    // layout may be restored the next time.
    QTimer::singleShot(2000, this, [this] {
        WriteIniAtomically(m_strSettingsPath + QStringLiteral("window.ini"),
                           [](QSettings &ini) { SetWindowStartPending(ini, false); });
    });
}

bool HDRMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // Shown only while the options' tool-tip box is fully checked.
        if (m_pOptionsWindow && !m_pOptionsWindow->isToolTipsEnabled())
            return true;
        break;
    case QEvent::Wheel:
        if (qobject_cast<QComboBox *>(watched) && !qobject_cast<GUI::CComboBox *>(watched)) {
            std::cout << "HDRMainWindow::eventFilter() -> Wheel event of a 'QComboBox' caught." << std::endl;
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && showFullscreenAct &&
            showFullscreenAct->isChecked()) {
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

    const bool opened = InterpretReceivedMessage(message, true);

    // The recovery project goes only when it was declined, or opened: a
    // failed open keeps it for the next start.
    if (asked && QFileInfo::exists(recover) && (!accepted || opened)) {
        QFile::remove(recover);
        removeDir(QFileInfo(recover).absolutePath() + QStringLiteral("/Recover") + QStringLiteral(".ostreldata"));
        if (accepted) {
            setProjectFileName(QString());
            updateWindowTitle();
            saveProjectAct->setEnabled(true);
        }
    }
}

void HDRMainWindow::receiveMessage(QString message)
{
    std::cout << "Message received: " << message.toStdString() << std::endl;
    m_pMessageHold->receive(message);
}

// ------------------------------------------------ pixmap hand-off

void HDRMainWindow::CreatePixmapThreadSafe(SThreadSafePixmap *request)
{
    if (!request)
        return;
    if (QThread::currentThread() == qApp->thread()) {
        // Converted at once, without touching the pending request of a
        // worker that may be waiting at this moment.
        request->pixmap = request->pImage ? QPixmap::fromImage(*request->pImage) : QPixmap();
        return;
    }

    // One worker request at a time: a second one waits here until the first
    // has its pixmap.
    QMutexLocker serial(&m_mutexPixmapRequest);
    QMutexLocker lock(&m_mutexPixmap);
    // While the GUI thread waits for the engine's tasks it runs no events: a
    // task's request would never be served, so it is refused.
    if (MP_MT_GuiThreadWaitsForTasks())
        return;
    m_pPendingPixmap = request;
    m_bPixmapDone = false;
    emit CreatePixmapThreadSafeSignal();
    while (!m_bPixmapDone) {
        m_waitPixmap.wait(&m_mutexPixmap, 5);
        if (!m_bPixmapDone && MP_MT_GuiThreadWaitsForTasks()) {
            // The queued signal finds no request and does nothing.
            m_pPendingPixmap = nullptr;
            return;
        }
    }
    m_pPendingPixmap = nullptr;
}

void HDRMainWindow::CreatePixmapThreadSafeSlot()
{
    QMutexLocker lock(&m_mutexPixmap);
    SThreadSafePixmap *request = m_pPendingPixmap;
    if (!request || m_bPixmapDone)
        return;
    // Converted under the lock, so that a refused request cannot vanish
    // half-way (the requester leaves only holding the lock).
    request->pixmap = request->pImage ? QPixmap::fromImage(*request->pImage) : QPixmap();
    m_bPixmapDone = true;
    m_waitPixmap.wakeAll();
}

// ------------------------------------------------------ display buffers

// Every getter answers "nothing shown" with 0 x 0 while there is no series.
// The display size is the series' preview size in the preview mode, else its
// full size; each buffer is handed out only with its own size.
namespace {

const quint16 *seriesDisplayBuffer(const IExposure *image, const CExposureSeries *series, int *width, int *height)
{
    *width = 0;
    *height = 0;
    if (!image || !series)
        return nullptr;
    const CSessionSettings *session = CSessionSettings::instance();
    const bool preview = session ? session->previewMode : true;
    const int w = preview ? series->m_iPreviewWidth : series->m_iWidth;
    const int h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    const int iw = preview ? image->m_iPreviewWidth : image->m_iWidth;
    const int ih = preview ? image->m_iPreviewHeight : image->m_iHeight;
    const quint16 *buffer = preview ? image->m_pPreviewImage : image->m_pImage;
    // A buffer of another size than the series' (a half-built exposure) is
    // never paired with the series' size.
    if (!buffer || w <= 0 || h <= 0 || iw != w || ih != h)
        return nullptr;
    *width = w;
    *height = h;
    return buffer;
}

} // namespace

const quint16 *HDRMainWindow::getDisplayImageBuffer(int *width, int *height)
{
    // In the post-processing stage the live chain's result (at the display
    // size); otherwise, and while no chain runs, the series' merge.
    if (const quint16 *result = getResultImageBuffer(width, height))
        return result;
    return getHDRImageBuffer(width, height);
}

const quint16 *HDRMainWindow::getHDRImageBuffer(int *width, int *height)
{
    return seriesDisplayBuffer(exposureSeries(), exposureSeries(), width, height);
}

const quint16 *HDRMainWindow::getMasterImageBuffer(int *width, int *height)
{
    return seriesDisplayBuffer(exposureSeries() ? exposureSeries()->m_pMaster : nullptr, exposureSeries(), width,
                               height);
}

const quint16 *HDRMainWindow::getResultImageBuffer(int *width, int *height)
{
    *width = 0;
    *height = 0;
    if (!exposureSeries() || !m_pSession->postProcessing() || !isPostProcessingStage())
        return nullptr;
    int w = 0, h = 0;
    CPostProcessing::GetResultSize(&w, &h);
    const quint16 *result = CPostProcessing::GetResultBuffer();
    if (!result || w <= 0 || h <= 0)
        return nullptr;
    *width = w;
    *height = h;
    return result;
}
