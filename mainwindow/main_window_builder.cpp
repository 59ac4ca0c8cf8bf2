// The main window composes itself through this builder: the actions, menus,
// tool bars, docks, tool windows, shortcuts and file filters, each filled into
// the window's members.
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
#include "mainwindow/main_window_parts.h"
#include "mainwindow/crop_data.h"
#include "tools/CCropWindow.h"
#include "docks/HDRPresetCombineWindow.h"
#include "docks/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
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
#include "formats/format_registry.h"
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
#include "docks/HDRHistoryView.h"
#include "docks/HDRAlgorithmBrowser.h"
#include "mainwindow/presets_controller.h"
#include "session/session.h"
#include "mainwindow/main_window_builder.h"
#include "mainwindow/information_windows.h"
#include "session/options_model.h"
#include <utility>

namespace {

// Qt takes a tool tip that starts with a tag as rich text and wraps its lines, where a plain text
// would run on as one long line. The text goes in unescaped, so a "<" or "&" in a translation is
// read as markup.
QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// A window action with its icon, text and object name, triggering slot.
template <typename Slot>
QAction *makeAction(HDRMainWindow *window, QAction *&member, const char *icon, const QString &text, bool enabled,
                    bool checkable, Slot slot, const char *objectName)
{
    // Fills the window's own member through the reference, before anything else, so the pointer is
    // valid by the time the slot can run. The window is the Qt parent and deletes the action, so
    // menus and tool bars merely refer to it.
    member = new QAction(GUI::ThemeIcon(icon), text, window);
    member->setObjectName(QString::fromLatin1(objectName));
    member->setEnabled(enabled);
    // A checkable action starts unticked. The connection below carries the new check state as a
    // bool: a lambda taking a bool receives it, while a slot without parameters simply drops it.
    if (checkable) {
        member->setCheckable(true);
        member->setChecked(false);
    }
    // The window is the context object of the connection, so a lambda passed as slot is
    // disconnected when the window is destroyed. Code that calls setChecked() later does not come
    // through here, because triggered() is not emitted for it.
    QObject::connect(member, &QAction::triggered, window, slot);
    return member;
}

} // namespace

// Expects a reference named w in the calling method. The cast picks the overload of the slot
// without parameters, so a slot that has none does not compile. The member's name becomes the
// object name: newProjectAct gives "newProjectAct". Actions with a lambda or a numbered name call
// makeAction directly.
#define TV_ACTION(member, icon, text, enabled, checkable, slot)                                                        \
    makeAction(&w, w.member, icon, text, enabled, checkable,                                                           \
               static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::slot), #member)

// Runs before the other build steps, because the menus, tool bars, docks and shortcuts take the
// pointers filled in here. The online part must already exist, since it is called directly below.
// The lambdas read the window's members when they are triggered, so the timeline, the compare dock
// and the information windows may be created afterwards.
void CMainWindowBuilder::createActions(HDRMainWindow &w)
{
    // Made without a parent; it gets one when fillMainToolBar() puts it into the tool bar with
    // addWidget().
    w.logoButton = new QPushButton(GUI::ThemeIcon(QStringLiteral("Holmgard")), QString());
    w.logoButton->setCheckable(false);
    w.logoButton->setEnabled(true);
    // The fixed size leaves a margin around the 64 x 32 icon set below: (68 - 64) / 2 = 2 pixels
    // left and right, (38 - 32) / 2 = 3 pixels above and below. Changing one size means changing
    // the other.
    w.logoButton->setFixedSize(68, 38);
    w.logoButton->setIconSize(QSize(64, 32));
    QObject::connect(w.logoButton, &QPushButton::clicked, &w, [&w] { w.m_pOnline->openLogo(); });
    w.m_pOnline->setLogoButton(w.logoButton);

    TV_ACTION(newProjectAct, "newProject", HDRMainWindow::tr("Startseite"), true, false, newProjectFromAction);
    TV_ACTION(openProjectAct, "openProject", HDRMainWindow::tr("Projekt öffnen..."), true, false,
              openProjectFromAction);
    // The three example actions differ in icon and name but share one slot, and the connection
    // passes it no argument that tells which of them was triggered.
    TV_ACTION(example1Act, "Example1", HDRMainWindow::tr("Beispiel laden"), true, false, exampleProject);
    TV_ACTION(example2Act, "Example2", HDRMainWindow::tr("Beispiel laden"), true, false, exampleProject);
    TV_ACTION(example3Act, "Example3", HDRMainWindow::tr("Beispiel laden"), true, false, exampleProject);
    // Starts disabled, as there is nothing to save yet. The projectChangeMarked connection made in
    // createTimelineDock() enables it at the first marked change.
    TV_ACTION(saveProjectAct, "saveProject", HDRMainWindow::tr("Projekt speichern"), false, false, saveProject);
    TV_ACTION(saveProjectAsAct, "saveProjectAs", HDRMainWindow::tr("Projekt speichern unter..."), false, false,
              saveProjectAs);
    TV_ACTION(loadImageAct, "loadImage", HDRMainWindow::tr("ostrel vantix Einzelbild laden..."), true, false,
              loadImageFromAction);
    // This action and the two batch actions below end in the same run() of the batch controller
    // and differ in its two flags: the browser passes (true, false), the plain batch (false,
    // false) and the 32-bit batch (false, true).
    TV_ACTION(exposureSeriesBrowseAct, "batchbrowser", HDRMainWindow::tr("Bilddaten-Browser..."), true, false,
              exposureSeriesBrowse);
    TV_ACTION(historyShowAct, "History", HDRMainWindow::tr("History anzeigen..."), true, false, historyShow);
    TV_ACTION(stackImagesAct, "StackImages", HDRMainWindow::tr("Bildsequenz stapeln…"), true, false,
              loadAndStackImages);
    TV_ACTION(batchProcessingAct, "batch", HDRMainWindow::tr("Stapelverarbeitung…"), true, false, batchProcessing);
    TV_ACTION(batchProcessingHDR32Act, "batch", HDRMainWindow::tr("Stapelverarbeitung 32-Bit HDR…"), true, false,
              batchProcessingHDR32);
    TV_ACTION(saveResultImageAct, "saveResultImage", HDRMainWindow::tr("Ergebnisbild speichern..."), false, false,
              saveResultImage);
    TV_ACTION(printResultImageAct, "ErgebnisbildDrucken", HDRMainWindow::tr("Ergebnisbild drucken..."), false, false,
              printResultImage);
    // The marked-up sentence is handed over as the action's text. Qt derives an action's tool tip
    // from its text as long as no tool tip is set, so it appears as the explanation on a tool
    // button that shows icons only.
    TV_ACTION(sendResultImageToVantixAct, "sendResultImageToVantix",
              richToolTip(HDRMainWindow::tr(
                  "Überträgt das aktuelle Bild an die ausgewählte Anwendung der 'vantix'-Produktfamilie.")),
              false, false, sendResultImageToVantix);

    w.selectedVantixComboBox = new GUI::CComboBox();
    // The position in the list of names is the item index, and that index is what the change slot
    // connected below receives.
    for (const QString &name : w.familyProductNames())
        w.selectedVantixComboBox->addItem(QIcon(), name, QVariant());
    w.selectedVantixComboBox->setToolTip(
        richToolTip(HDRMainWindow::tr("Wählen Sie eine Anwendung der 'vantix'-Produktfamilie für die Übertragung.")));
    // The width is measured after the names are added, so that the longest one counts, and is then
    // frozen. Names added later would not widen the box.
    w.selectedVantixComboBox->adjustSize();
    w.selectedVantixComboBox->setFixedWidth(w.selectedVantixComboBox->width());
    w.selectedVantixComboBox->setMaxVisibleItems(30);
    w.restoreSelectedVantixProduct();  // before the connection: no change signal
    // The cast to the int overload is needed where QComboBox has a second currentIndexChanged
    // signal that carries the text; without it the signal's address is ambiguous.
    QObject::connect(w.selectedVantixComboBox, qOverload<int>(&QComboBox::currentIndexChanged), &w,
                     &HDRMainWindow::SelectedVantixComboBoxChanged);

    TV_ACTION(sendResultImageToAct, "sendResultImageTo_menu", HDRMainWindow::tr("Ergebnisbild extern öffnen"), false,
              false, sendResultImageTo);
    w.sendToMenu = new QMenu();
    // The slots take no argument, so every editor entry needs a slot of its own. The order here
    // must follow the numbering of COptionsModel::editorName().
    void (HDRMainWindow::*editorSlots[4])() = {
        &HDRMainWindow::sendResultImageToNo1, &HDRMainWindow::sendResultImageToNo2,
        &HDRMainWindow::sendResultImageToNo3, &HDRMainWindow::sendResultImageToNo4};
    // The index ties name and slot together: i = 0 shows editorName(0) and triggers
    // sendResultImageToNo1, i = 3 shows editorName(3) and triggers sendResultImageToNo4. The names
    // are read once, while the menu is built, so this loop does not pick up a name changed
    // afterwards.
    for (int i = 0; i < 4; ++i) {
        auto *editor = new QAction(GUI::ThemeIcon(QStringLiteral("sendResultImageTo_menu")),
                                   COptionsModel::editorName(i), &w);
        w.sendToMenu->addAction(editor);
        QObject::connect(editor, &QAction::triggered, &w, editorSlots[i]);
    }
    // The template holds placeholders that Qt cannot parse, so they are replaced by the window
    // before the sheet is set.
    w.sendToMenu->setStyleSheet(w.replaceStyleSheetPlaceholders(MenuStyleTemplate()));
    // With a menu attached, the action appears as a submenu in the file menu and as a button with
    // a drop-down in the tool bar.
    w.sendResultImageToAct->setMenu(w.sendToMenu);

    TV_ACTION(setUndoAct, "UndoSpeichern", HDRMainWindow::tr("Undopunkt setzen"), false, false, setUndo);
    TV_ACTION(getUndoAct, "UndoLaden", HDRMainWindow::tr("Undopunkt holen"), false, false, getUndo);
    // The bool is the check state after the click, so the tick and the visibility of the timeline
    // go together. When the dock is closed by itself, createTimelineDock()'s SigClosed connection
    // takes the tick back.
    makeAction(
        &w, w.timelineAct, "Timeline", HDRMainWindow::tr("Timeline"), false, true,
        [&w](bool on) { w.m_pTimelineWindow->setVisible(on); }, "timelineAct");
    TV_ACTION(sequencePlayerAct, "SequencePlayer", HDRMainWindow::tr("Bildsequenz Player"), false, false,
              sequencePlayer);
    makeAction(
        &w, w.panoramaViewAct, "panorama", HDRMainWindow::tr("Panorama Viewer"), true, false,
        [&w] { w.m_pInformationWindows->panoramaView(); }, "panoramaViewAct");
    // The compare dock needs an exposure series to show anything, which is why the tick alone is
    // not enough to open it.
    makeAction(
        &w, w.compareWindowAct, "CompareWindow", HDRMainWindow::tr("Compare Window"), true, true,
        [&w](bool on) {
            // Shown when the action is ticked and a series is present. With no series the
            // expression is false even for a ticked action, and the dock stays hidden.
            w.m_pCompareDock->setVisible(on && w.exposureSeries());
            // Asks the dock itself instead of the flag, so that a click that did not bring it up,
            // for want of a series for instance, is not counted as a viewing.
            if (w.m_pCompareDock->isVisible())
                w.statisticValue("m_iCompareWindowViewed", 1);
        },
        "compareWindowAct");
    // Goes through close() and therefore through the window's close event, which can still refuse.
    // Quitting the application directly would skip that.
    makeAction(
        &w, w.exitAct, "ProgramQuit", HDRMainWindow::tr("Beenden"), true, false, [&w] { w.close(); }, "exitAct");
    TV_ACTION(rawModuleAct, "RAWadjust", HDRMainWindow::tr("Raw Adjust Window"), false, false, rawModule);
    TV_ACTION(postProcessingAct, "postProcessing", HDRMainWindow::tr("Tonemapping/Post-Processing"), false, true,
              postProcessing);
    // The default layout; the welcome window shows again at the next start.
    makeAction(
        &w, w.restoreDefaultWindowStateAct, "ResetWindowPositions", HDRMainWindow::tr("Fenster zurücksetzen"), true,
        false,
        [&w] {
            // The layout is reset first, then the welcome window's flag. The restoreDefault
            // handler filled in at the end of createDocksAndWindows() resets the layout too but
            // leaves the welcome window alone.
            w.restoreDefaultWindowState();
            w.welcomeWindow()->resetShowAlways();
        },
        "restoreDefaultWindowStateAct");
    TV_ACTION(propertiesAct, "properties", HDRMainWindow::tr("Einstellungen..."), true, false, properties);
    makeAction(
        &w, w.homepageAct, "Web", HDRMainWindow::tr("OSTREL Vantix Homepage"), true, false,
        [&w] {
            w.addStatisticValue(QStringLiteral("m_iHomepageOpened"), 1);
            w.m_pOnline->openHomepage();
        },
        "homepageAct");
    makeAction(
        &w, w.orderpageAct, "Web", HDRMainWindow::tr("Bestellen"), true, false, [&w] { w.m_pOnline->openOrderpage(); },
        "orderpageAct");
    // Without a web address from the translations there is nothing to open.
    w.homepageAct->setEnabled(!w.getHomepageUrl().isEmpty());
    // Both addresses are examined once, while the actions are built, so they have to be available
    // before this method runs.
    w.orderpageAct->setEnabled(!w.m_pOnline->orderpageUrl().isEmpty());
    TV_ACTION(statisticAct, "Statistic", HDRMainWindow::tr("Statistik"), true, false, statistic);
    makeAction(
        &w, w.benchmarkAct, "Benchmark", HDRMainWindow::tr("Benchmark"), true, false,
        [&w] { w.m_pInformationWindows->benchmark(); }, "benchmarkAct");
    // Reports the check made at start-up; nothing is downloaded again.
    makeAction(
        &w, w.updateCheckAct, "UpdateCheck", HDRMainWindow::tr("Updateprüfung"), true, false,
        [&w] { w.m_pOnline->showUpdateInformation(true); }, "updateCheckAct");
    makeAction(
        &w, w.aboutAct, "About", HDRMainWindow::tr("Über Ostrel Vantix..."), true, false,
        [&w] { w.m_pInformationWindows->about(); }, "aboutAct");
    TV_ACTION(shortcutAct, "ShortCutWindow", HDRMainWindow::tr("Shortcut Window..."), true, false, shortcut);
    // The list of supported RAW cameras, modally.
    makeAction(
        &w, w.rawformatAct, "RawFormatWindow", HDRMainWindow::tr("Rawformat Window..."), true, false,
        [&w] {
            // The window is created later, in createDocksAndWindows(), hence the null check.
            // exec() runs its own event loop and returns when the window is closed.
            if (w.m_pRawformatWindow)
                w.m_pRawformatWindow->exec();
        },
        "rawformatAct");
    // The info, Exif, histogram and interface toggles start disabled and unticked. Several of them
    // are also handed to the window state in createDocksAndWindows(), which needs the same
    // pointers.
    TV_ACTION(showInfoAct, "help", HDRMainWindow::tr("Informationsfenster"), false, true, showInfoClicked);
    TV_ACTION(showExifAct, "showExifInfo", HDRMainWindow::tr("Exif"), false, true, showExifClicked);
    TV_ACTION(showHistogramAct, "histogramm", HDRMainWindow::tr("Histogramm"), false, true, showHistogramClicked);
    TV_ACTION(showFullscreenAct, "HideInterface", HDRMainWindow::tr("Interface ein/ausblenden"), false, true,
              showFullscreenClicked);
    // A second histogram action with the same slot. showHistogramAct sits in the full tool bar,
    // while this one is in the table of keyed actions in createShortCuts(). Their ticks are
    // separate, and the window state receives both.
    TV_ACTION(showHistogramMenuAct, "histogramm", HDRMainWindow::tr("Histogramm"), false, true, showHistogramClicked);
    // The numbered style and font-size actions, all for the one slot.
    const auto numbered = [&w](QAction **members, int count, const char *iconStem, const char *nameStem,
                               const QString &text) {
        // members must point to at least count elements. For i = 0 the style call makes the icon
        // "StyleSheet1", the object name "styleSheet1Act" and the text "StyleSheet 1". TV_ACTION
        // cannot be used, as it would turn the array expression into the object name.
        for (int i = 0; i < count; ++i) {
            const QByteArray number = QByteArray::number(i + 1);
            const QByteArray icon = iconStem + number;
            const QByteArray name = nameStem + number + "Act";
            // The numbered text is put in with arg(), so a translation can place the number where
            // its language wants it, provided it keeps the %1.
            makeAction(&w, members[i], icon.constData(), text.arg(i + 1), true, true,
                       static_cast<void (HDRMainWindow::*)()>(&HDRMainWindow::styleSheetActClicked), name.constData());
        }
    };
    // The array in the window must hold seven entries; the names run from styleSheet1Act to
    // styleSheet7Act. The free style below has no number and shares the slot.
    numbered(w.styleSheetAct, 7, "StyleSheet", "styleSheet", HDRMainWindow::tr("StyleSheet %1"));
    TV_ACTION(styleSheetFreeAct, "StyleSheetFree", HDRMainWindow::tr("StyleSheet free"), true, true,
              styleSheetActClicked);
    // Three sizes, fontSize1Act to fontSize3Act. They trigger the same slot as the style actions,
    // so the object name or the member is what tells the two kinds apart.
    numbered(w.fontSizeAct, 3, "FontSize", "fontSize", HDRMainWindow::tr("Fontsize %1"));
    TV_ACTION(addonImportAct, "AddonImport", HDRMainWindow::tr("Addon importieren"), true, false, importAddonClicked);
    TV_ACTION(addonRemoveAct, "AddonRemove", HDRMainWindow::tr("Addon entfernen"), true, false, removeAddonClicked);
    TV_ACTION(addonInfoAct, "AddonInfo", HDRMainWindow::tr("Addon Informationen"), true, false, infoAddonClicked);
}

// Needs createActions() first. The menus are children of the window and hold the actions by
// reference, so one action can sit in a menu and in the tool bar at once, and enabling or ticking
// it shows in both places.
void CMainWindowBuilder::createMenus(HDRMainWindow &w)
{
    w.fileMenu = new QMenu(HDRMainWindow::tr("Datei"), &w);
    w.fileMenu->addAction(w.newProjectAct);
    w.fileMenu->addSeparator();
    w.fileMenu->addAction(w.loadImageAct);
    w.fileMenu->addAction(w.historyShowAct);
    w.fileMenu->addAction(w.exposureSeriesBrowseAct);
    w.fileMenu->addAction(w.stackImagesAct);
    w.fileMenu->addAction(w.batchProcessingAct);
    w.fileMenu->addAction(w.batchProcessingHDR32Act);
    w.fileMenu->addSeparator();
    w.fileMenu->addAction(w.saveResultImageAct);
    // Opens as a submenu, because createActions() attached the list of external editors to it.
    w.fileMenu->addAction(w.sendResultImageToAct);
    w.fileMenu->addSeparator();
    w.fileMenu->addAction(w.printResultImageAct);
    w.fileMenu->addSeparator();
    w.fileMenu->addAction(w.exitAct);

    w.editMenu = new QMenu(HDRMainWindow::tr("Bearbeiten"), &w);
    w.editMenu->addAction(w.rawModuleAct);
    w.editMenu->addAction(w.postProcessingAct);
    w.editMenu->addAction(w.setUndoAct);
    w.editMenu->addAction(w.getUndoAct);

    w.viewMenu = new QMenu(HDRMainWindow::tr("Ansicht"), &w);
    w.viewMenu->addAction(w.showFullscreenAct);
    // Qt menus collapse neighbouring separators by default, so this pair is drawn as a single
    // line.
    w.viewMenu->addSeparator();
    w.viewMenu->addSeparator();
    w.viewMenu->addAction(w.restoreDefaultWindowStateAct);
    w.viewMenu->addSeparator();
    // The compare and timeline entries carry a tick that follows their windows. The panorama entry
    // is a plain command without one.
    w.viewMenu->addAction(w.compareWindowAct);
    w.viewMenu->addAction(w.timelineAct);
    w.viewMenu->addAction(w.panoramaViewAct);

    w.extrasMenu = new QMenu(HDRMainWindow::tr("Extras"), &w);
    // A separator at the top of a menu is not drawn under Qt's default collapsing; it would appear
    // once an entry is put before it.
    w.extrasMenu->addSeparator();
    w.extrasMenu->addAction(w.propertiesAct);
    w.extrasMenu->addAction(w.benchmarkAct);

    w.infoMenu = new QMenu(HDRMainWindow::tr("Information"), &w);
    w.infoMenu->addAction(w.homepageAct);
    w.infoMenu->addAction(w.shortcutAct);
    w.infoMenu->addAction(w.statisticAct);
    w.infoMenu->addAction(w.rawformatAct);
    w.infoMenu->addSeparator();
    w.infoMenu->addAction(w.updateCheckAct);
    w.infoMenu->addAction(w.aboutAct);

    w.addonsMenu = new QMenu(HDRMainWindow::tr("Addons"), &w);
    w.addonsMenu->addAction(w.addonImportAct);
    w.addonsMenu->addAction(w.addonRemoveAct);
    w.addonsMenu->addAction(w.addonInfoAct);

    // The order in this list is the order on the menu bar, not the order of creation: the add-ons
    // menu is built last but stands before the information menu.
    for (QMenu *menu : {w.fileMenu, w.editMenu, w.viewMenu, w.extrasMenu, w.addonsMenu, w.infoMenu})
        w.menuBar()->addMenu(menu);
}

// Runs after createActions(), whose logo button and actions go into the main bar, and before
// createDocksAndWindows(), which passes the image bar to the preview. The image bar is left empty
// here.
void CMainWindowBuilder::createToolBars(HDRMainWindow &w)
{
    // Both bars share these settings. The areas are limited to top and bottom, which suits the
    // horizontal orientation.
    auto setUp = [&w](QToolBar *bar) {
        bar->setOrientation(Qt::Horizontal);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(38, 38));
        // The toggle action is what Qt offers in the main window's context menu for hiding a bar.
        // Disabled, it can't be used to hide the bar from there.
        bar->toggleViewAction()->setEnabled(false);
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    };
    w.toolBar = new QToolBar(HDRMainWindow::tr("Werkzeugleiste"), &w);
    // Qt's saveState() and restoreState() recognise bars and docks by object name, so renaming one
    // cuts it off from a layout saved under the old name.
    w.toolBar->setObjectName(QStringLiteral("toolBar"));
    setUp(w.toolBar);
    w.toolBarImage = new QToolBar(HDRMainWindow::tr("Bildfunktionen"), &w);
    w.toolBarImage->setObjectName(QStringLiteral("toolBarImage"));
    setUp(w.toolBarImage);
    // Starts with the short form, the one with the logo. This first call is also the one that
    // creates the logo's widget action.
    fillMainToolBar(w, false);
}

// Empties the main bar and fills it again in one of two forms, so it can be called as often as the
// form changes. The full form has eight actions and no logo; the short form has the logo, the
// history and image loading.
void CMainWindowBuilder::fillMainToolBar(HDRMainWindow &w, bool full)
{
    // Removed, not cleared: clear() would delete the separators' and the
    // logo's widget actions, and with the latter the logo button.
    for (QAction *a : w.toolBar->actions()) {
        // Detaches the action without deleting it. The loop runs over the list that actions()
        // returned by value, so removing entries from the bar does not disturb it.
        w.toolBar->removeAction(a);
        // The separators were created by the bar's addSeparator(), and new ones are made at each
        // filling, so the old ones would pile up. Going from the short to the full form, two
        // separators are deleted, while the logo, history and load actions survive.
        if (a != w.m_pLogoAction && a->isSeparator())
            delete a;
    }
    if (full) {
        w.toolBar->addAction(w.newProjectAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.historyShowAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.loadImageAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.postProcessingAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.saveResultImageAct);
        w.toolBar->addAction(w.printResultImageAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.sendResultImageToAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.showHistogramAct);
    } else {
        // addWidget() wraps the button in a new action and hands it over, so it is called once.
        // Later fillings add that same action again; a second addWidget() would wrap the button
        // twice.
        if (!w.m_pLogoAction)
            w.m_pLogoAction = w.toolBar->addWidget(w.logoButton);
        else
            w.toolBar->addAction(w.m_pLogoAction);
        // Taking a widget action out of a tool bar hides its widget, so button and action are
        // shown again explicitly when the short form returns.
        w.logoButton->setVisible(true);
        w.m_pLogoAction->setVisible(true);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.historyShowAct);
        w.toolBar->addSeparator();
        w.toolBar->addAction(w.loadImageAct);
    }
    // Moves the keyboard focus to the main window itself, away from whatever held it before the
    // bar was refilled.
    w.setFocus(Qt::OtherFocusReason);
}

// Creates the docks and tool windows in an order set by their dependencies: the four work docks
// come first, because the RAW development, batch and preset combination windows take pointers to
// them. The structures filled at the end copy the finished pointers, so a window they need has to
// be created above them. createActions() and createToolBars() must have run.
void CMainWindowBuilder::createDocksAndWindows(HDRMainWindow &w)
{
    // Each LogStep() reports the time since the matching MP_GetTime(). The value has to be renewed
    // before the next piece, or that piece would be charged with the previous one's time too.
    double step = MP_GetTime();
    createExposureDock(w);
    LogStep(step, "createExposureDock");
    step = MP_GetTime();
    createHDROperatorDock(w);
    LogStep(step, "createHDROperatorDock");
    // The view object builds these two docks itself, so their setup is not in this builder.
    w.m_pExifDock = w.m_pView->createExifDock();
    w.m_pHistogramDock = w.m_pView->createHistogramDock();
    createPostProcessingDock(w);
    createPresetsDock(w);

    // 15. The start page: the welcome download belongs to the online
    // information; the page shows the start image on the interface colour.
    step = MP_GetTime();
    w.m_pOnline->createWelcomeWindow();
    // The image path is written with "/" so that it resolves on &w system.
    w.m_strInfoBackgroundHtml = QStringLiteral("<html><body bgcolor=\"#") +
                                QString::number(MP_UI_GetBackgroundColor(), 16) +
                                QStringLiteral("\"><center> <p><img src=\"images/ostrelback.png\" ></p></center>");
    LogStep(step, "createStartScreen");

    // Passes the addresses of the two members for the view to fill. The window state reads both
    // further down, so this has to stay above it.
    w.m_pView->createInfoDocks(&w.m_pInfoDockWidget, &w.m_pInfoDockWidgetStart);

    // The name does double duty: it selects the branch in the loop below and becomes the object
    // name of the window made there.
    struct Tool {
        const char *step;  // null: timed together with the next one
        const char *name;
    };
    step = MP_GetTime();
    w.m_pGeometryPainter = new CGeometryPainter(&w, w.m_pSession, w.m_pDockHost.get());
    LogStep(step, "createGeometyPainterWindow");
    step = MP_GetTime();
    w.m_pStencilPainter = new CStencilPainter(&w, w.m_pSession);
    LogStep(step, "createStencilPainterWindow");
    step = MP_GetTime();
    // Receives the operator dock, so createHDROperatorDock() must have run. The confirm button is
    // restyled directly afterwards, which needs the finished window.
    w.m_pRAWDevelopmentWindow = w.m_pRawDevelopment->createWindow(&w, w.m_pHDROperatorDock);
    w.setAccentButtonStyle(w.m_pRAWDevelopmentWindow->m_pConfirmButton);
    LogStep(step, "createRAWDevelopmentWindow");
    step = MP_GetTime();
    w.m_pRawformatWindow = new HDRRawformatWindow(&w);
    // The action for this window opens it with exec(), so it is created hidden and stays so until
    // then.
    w.m_pRawformatWindow->setObjectName(QStringLiteral("Rawformat window"));
    w.m_pRawformatWindow->hide();
    LogStep(step, "createRawformatWindow");
    step = MP_GetTime();
    w.m_pPanoramaWindow = new HDRPanoramaView(&w, w.m_pDockHost.get());
    w.m_pPanoramaWindow->hide();
    LogStep(step, "createPanoramaWindow");
    step = MP_GetTime();
    w.m_pSequencePlayer = new CSequencePlayer(&w, w.m_pSession);
    w.m_pSequencePlayer->hide();
    LogStep(step, "createSequencePlayerWindow");
    // A second start's message waits while these read the series.
    w.m_pMessageHold->holdWhileOpen(w.m_pPanoramaWindow);
    // Both windows are registered right after their creation, before anything can open them.
    w.m_pMessageHold->holdWhileOpen(w.m_pSequencePlayer);
    // The information windows and the style choosers, hidden until asked for.
    const auto build = [&w](const char *name, const char *stepName, auto make) {
        const auto start = MP_GetTime();
        QWidget *window = make();
        window->setObjectName(QString::fromLatin1(name));
        window->hide();
        LogStep(start, stepName);
    };
    build("about_window", "createAboutWindow", [&w] { return w.m_pAboutWindow = new HDRAboutWindow(&w); });
    build("shortcut_window", "createShortcutWindow", [&w] { return w.m_pShortcutWindow = new HDRShortcutWindow(&w); });
    build("tmstyle_window", "createTMStyleWindow", [&w] { return w.m_pTMStyleWindow = new HDRTMStyleWindow(&w); });
    build("styleseelect_window", "createStyleSelectWindow",
          [&w] { return w.m_pStyleSelectWindow = new HDRStyleSelectWindow(&w); });
    createHistoryWindows(w);
    w.m_pGradientWindow = w.m_pView->createGradientWindow();

    step = MP_GetTime();
    w.m_pCompareDock = new CCompareDockWidget(&w, w.m_pDockHost.get(), w.m_pSession);
    w.m_pCompareDock->setObjectName(QStringLiteral("compare_window"));
    w.m_pCompareDock->setVisible(false);
    // Closing the dock by its own button takes the tick off the menu entry. setChecked() does not
    // emit triggered(), so the action's lambda is not run again by this.
    QObject::connect(w.m_pCompareDock, &CCompareDockWidget::SigClosed, w.compareWindowAct,
                     [&w] { w.compareWindowAct->setChecked(false); });
    LogStep(step, "createCompareDock");
    step = MP_GetTime();
    createTimelineDock(w);
    LogStep(step, "createTimelineDock");

    // The participants register in &w order: the four work docks above,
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
    // A new entry needs a branch of its own: a name that matches none of the tests falls into the
    // last branch and would create another selective painter.
    for (const Tool &t : later) {
        QWidget *made = nullptr;
        // QLatin1String makes this a comparison of the text. Comparing two char pointers would
        // compare addresses.
        if (t.name == QLatin1String("crop_window")) {
            made = w.m_pCropWindow = SMainWindowParts::CreateCropWindow(&w, 0, w.m_pDockHost.get(), w.m_pSession);
        } else if (t.name == QLatin1String("crop_window_es")) {
            // The same factory makes both crop windows; the number, 0 or 1, tells them apart. The
            // subtitle painter below captures the first window and not this one.
            made = w.m_pCropWindowES = SMainWindowParts::CreateCropWindow(&w, 1, w.m_pDockHost.get(), w.m_pSession);
            // The writer prints subtitles with the result crop window's layout.
            // A window destroyed with its main window leaves the plain layout.
            QPointer<CCropWindow> crop = w.m_pCropWindow;
            SetSubtitlePainter([crop](QPainter *painter, const SCropData *data) {
                if (crop)
                    crop->PaintSubtitle(painter, data);
                else
                    PaintCropSubtitle(painter, data);
            });
        } else if (t.name == QLatin1String("raw_adjust_window")) {
            // The module does not apply its values itself. It hands them to the handler set here,
            // which passes them to the main window.
            made = w.m_pRawModule = new CRawModule(&w, w.m_pSession, w.m_pDockHost.get());
            w.m_pRawModule->SetApplyHandler(
                [&w](const SRawModuleValueBlock &values) { w.ApplyRawDevelopment(values); });
            made->hide();
        } else if (t.name == QLatin1String("benchmark_window")) {
            made = w.m_pBenchmarkWindow = new HDRBenchmarkWindow(&w, benchmarkEnvironment(w));
            made->hide();
        } else if (t.name == QLatin1String("batch_window")) {
            // The cast is valid because createPresetsDock() creates exactly an
            // HDRPresetsDockWidget for this member, although the member is used through its base
            // type elsewhere.
            w.m_pBatchWindow = new HDRBatchWindow(&w, w.m_pHDROperatorDock,
                                                  static_cast<HDRPresetsDockWidget *>(w.m_pPresetsDockWidget),
                                                  w.m_pBatch->environment());
            // The batch window is told when RAW development is closed. The receiver is the context
            // of the connection, so nothing is called once it is gone.
            if (w.m_pRAWDevelopmentWindow)
                QObject::connect(w.m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::closed, w.m_pBatchWindow,
                                 &HDRBatchWindow::rawDevelopmentClosed);
            // A second start's message waits while the window groups and runs.
            w.m_pMessageHold->holdWhileOpen(w.m_pBatchWindow);
            made = w.m_pBatchWindow;
            made->hide();
        } else if (t.name == QLatin1String("super_resolution_compare_window")) {
            made = w.m_pSRCompareWindow = new CSRCompareWindow(&w);
        } else {
            // The concrete type is kept in a local variable, because Painter() is needed for the
            // connection below.
            auto *selectivePainter = new CSelectivePainter(&w, w.m_pDockHost.get(), w.m_pSession);
            w.m_pSelectivePainter = selectivePainter;
            // Each recalculation of the painter's result runs the chain again
            // while selective painting is on, so the preview shows the strokes.
            QObject::connect(&selectivePainter->Painter(), &CSePa_Painter::SigResultChanged, &w, [&w] {
                if (!MP_UI_GetSelectivePainterActive())
                    return;
                w.m_pSession->changeChainSettings(false);
            });
            made = w.m_pSelectivePainter;
        }
        made->setObjectName(QString::fromLatin1(t.name));
        // With a null step neither the log nor the clock is touched, so the time runs on: the
        // super-resolution window is counted under "createBenchmarkWindow" and the first crop
        // window under "createCropWindow".
        if (t.step) {
            LogStep(step, t.step);
            step = MP_GetTime();
        }
    }
    // The clock was renewed after the batch window, the last entry of the list, so this step
    // measures the combination window alone.
    w.m_pPresetCombineWindow = new HDRPresetCombineWindow(
        &w, static_cast<HDRPresetsDockWidget *>(w.m_pPresetsDockWidget), w.m_pDockHost.get());
    w.m_pPresetCombineWindow->setObjectName(QStringLiteral("preset_combine_window"));
    LogStep(step, "createPresetCombineWindow");

    step = MP_GetTime();
    w.m_pTextureSelector = new CTextureSelector(&w);
    w.m_pTextureSelector->setObjectName(QStringLiteral("texture_selector_window"));
    LogStep(step, "createTextureSelector");
    step = MP_GetTime();
    w.m_pStatisticWindow = new HDRStatisticWindow(w.m_pHDRStatistic, &w);
    w.m_pStatisticWindow->setObjectName(QStringLiteral("statistic_window"));
    LogStep(step, "createStatisticWindow");

    // Needs the image tool bar from createToolBars(). The preview is created this late because
    // nothing above depends on it: the result handler from createPresetsDock() checks the pointer
    // when it is called. createShortCuts() connects the zoom keys to it and has to come later.
    w.m_pImagePreview = w.m_pView->createImagePreview(w.toolBarImage, w.m_pDockHost.get());

    // Collects pointers and callbacks, so that the information windows work without knowing the
    // main window's class. The pointers are copied as they are now, which is why this stands after
    // the creation of the windows. The callbacks hold a reference to the window and must not
    // outlive it.
    CInformationWindows::SParts information;
    information.about = w.m_pAboutWindow;
    information.benchmark = w.m_pBenchmarkWindow;
    information.panorama = w.m_pPanoramaWindow;
    information.presetCombine = w.m_pPresetCombineWindow;
    information.postProcessing = w.postProcessingAct;
    information.presets = w.m_pPresetsDockWidget;
    information.addStatisticValue = [&w](const QString &key, int value) { w.addStatisticValue(key, value); };
    information.holdMessages = [&w](bool hold) { w.holdMessages(hold); };
    information.enterPostProcessingPause = [&w] { w.enterPostProcessingPause(); };
    information.releasePostProcessingPause = [&w] { w.releasePostProcessingPause(); };
    w.m_pInformationWindows = std::make_unique<CInformationWindows>(std::move(information));

    // A reference to the window's own member, so the assignments below fill it in place. Actions,
    // docks and preview must exist by now; a pointer still null here would stay null in the
    // structure.
    SWindowStateParts &state = w.m_windowState;
    state.window = &w;
    state.presetsDock = w.m_pPresetsDockWidget;
    state.info = w.m_pInfoDockWidget;
    state.infoStart = w.m_pInfoDockWidgetStart;
    state.showInfo = w.showInfoAct;
    state.showExif = w.showExifAct;
    state.showHistogram = w.showHistogramAct;
    state.showHistogramMenu = w.showHistogramMenuAct;
    state.compare = w.compareWindowAct;
    state.timeline = w.timelineAct;
    state.preview = w.m_pImagePreview;
    // Resets the layout and then adds -1 to the reset counter, where the menu action calls the
    // reset alone.
    state.restoreDefault = [&w] {
        w.restoreDefaultWindowState();
        w.addStatisticValue(QStringLiteral("m_iWindowsResetted"), -1);
    };
}

// The dock reports what the user wants through signals, and the main window's slots carry it out
// on the series. Placing the dock in the window is not done here.
void CMainWindowBuilder::createExposureDock(HDRMainWindow &w)
{
    const QString title = HDRMainWindow::tr("Belichtungsreihe");
    w.m_pExposureSeriesDock = new HDRExposureDockWidget(title, &w, w.m_pSession);
    w.m_pExposureSeriesDock->setObjectName(QStringLiteral("m_pExposureSeriesDock"));
    w.m_pExposureSeriesDock->setVisible(false);
    // The four work docks report to this one slot. Each is connected after its setVisible(false),
    // so the hiding during construction does not reach the slot.
    QObject::connect(w.m_pExposureSeriesDock, &QDockWidget::visibilityChanged, &w,
                     &HDRMainWindow::dockVisibilityChanged);
    HDRExposureDockWidget *dock = w.m_pExposureSeriesDock;
    QObject::connect(dock, &HDRExposureDockWidget::weightPresetChosen, &w, &HDRMainWindow::applyWeightPreset);
    QObject::connect(dock, &HDRExposureDockWidget::activateExposure, &w, &HDRMainWindow::activateExposure);
    QObject::connect(dock, &HDRExposureDockWidget::syntheticExposure, &w, &HDRMainWindow::syntheticExposure);
    QObject::connect(dock, &HDRExposureDockWidget::deleteExposure, &w, &HDRMainWindow::deleteExposure);
    QObject::connect(dock, &HDRExposureDockWidget::displayExposureColour, &w, &HDRMainWindow::displayExposureColour);
    QObject::connect(dock, &HDRExposureDockWidget::displayExposureWeightmap, &w,
                     &HDRMainWindow::displayExposureWeightmap);
    QObject::connect(dock, &HDRExposureDockWidget::globalWeightChanged, &w, &HDRMainWindow::globalWeightChanged);
    QObject::connect(dock, &HDRExposureDockWidget::synExposureValueChanged, &w,
                     &HDRMainWindow::synExposureValueChanged);
}

void CMainWindowBuilder::createHDROperatorDock(HDRMainWindow &w)
{
    const QString title = HDRMainWindow::tr("HDR Algorithmen");
    // The local pointer has the concrete type, which the dock's own signals below need; the member
    // is set from it at once.
    auto *dock = new HDROperatorDockWidget(title, &w, w.m_pSession, w.m_pDockHost.get());
    w.m_pHDROperatorDock = dock;
    w.m_pHDROperatorDock->setObjectName(QStringLiteral("m_pHDROperatorDock"));
    w.m_pHDROperatorDock->setVisible(false);
    QObject::connect(w.m_pHDROperatorDock, &QDockWidget::visibilityChanged, &w, &HDRMainWindow::dockVisibilityChanged);
    // Ordinary and forced updates are separate signals with separate slots, so the main window can
    // treat them differently.
    QObject::connect(w.m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdated, &w,
                     &HDRMainWindow::operatorUpdated);
    QObject::connect(w.m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdatedForced, &w,
                     &HDRMainWindow::operatorUpdatedForced);
    QObject::connect(dock, &HDROperatorDockWidget::deGhostControlsChanged, &w,
                     [&w] { w.updateDeGhostFromOperatorDock(); });
    QObject::connect(dock, &HDROperatorDockWidget::depthMapSaveRequested, &w, &HDRMainWindow::saveDepthMap);
    // The dock's own export buttons.
    QObject::connect(dock, &HDROperatorDockWidget::exportToImportApplication, &w, &HDRMainWindow::exportToPluginHost);
}

void CMainWindowBuilder::createPostProcessingDock(HDRMainWindow &w)
{
    const double step = MP_GetTime();
    const QString title = HDRMainWindow::tr("Expertenmodus");
    w.m_pPostProcessingDockWidget = new HDRPostProcessingDockWidget(title, &w, w.m_pSession, w.m_pDockHost.get());
    w.m_pPostProcessingDockWidget->setObjectName(QStringLiteral("m_pPostProcessingDockWidget"));
    w.m_pPostProcessingDockWidget->setVisible(false);
    // The settings path is given before restoreCollapsibles(), so that it is known when the open
    // and closed sections are restored.
    w.m_pPostProcessingDockWidget->setSettingsPath(w.m_strSettingsPath);
    w.m_pPostProcessingDockWidget->restoreCollapsibles();
    LogStep(step, "createPostProcessingDock");
    QObject::connect(w.m_pPostProcessingDockWidget, &QDockWidget::visibilityChanged, &w,
                     &HDRMainWindow::dockVisibilityChanged);
    // Every announced edit of the live chain is computed and shown.
    QObject::connect(w.m_pSession, &CSession::chainChanged, &w, &HDRMainWindow::updateCurrentPostProcessing);
    QObject::connect(w.m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::highlightDock, &w,
                     &HDRMainWindow::highlightPostProcessingDockWidget);
    auto *dock = w.m_pPostProcessingDockWidget;
    // Leads to the same slot as the operator dock's export signal, so an export runs the same way
    // from either dock.
    QObject::connect(dock, &HDRPostProcessingDockWidget::exportToImportApplicationRequested, &w,
                     &HDRMainWindow::exportToPluginHost);
    // The same slot as the menu's RAW action, so both ways of opening the module behave alike.
    QObject::connect(dock, &HDRPostProcessingDockWidget::rawModuleRequested, &w, &HDRMainWindow::rawModule);
    QObject::connect(dock, &HDRPostProcessingDockWidget::webAnimationRequested, &w, &HDRMainWindow::saveWebAnimation);
    QObject::connect(dock, &HDRPostProcessingDockWidget::animationVideoRequested, &w,
                     &HDRMainWindow::saveAnimationVideo);
}

void CMainWindowBuilder::createPresetsDock(HDRMainWindow &w)
{
    const double step = MP_GetTime();
    const QString title = HDRMainWindow::tr("Voreinstellungen Title FAMILY_OSTREL");
    w.m_pPresetsDockWidget = new HDRPresetsDockWidget(title, &w, w.m_pDockHost.get(), w.m_pSession);
    w.m_pPresetsDockWidget->setObjectName(QStringLiteral("m_pPresetsDockWidget"));
    w.m_pPresetsDockWidget->setVisible(false);
    // The controller gets its picture source and its output as callbacks and needs no knowledge of
    // the main window. The parts are complete before the controller is created from them.
    CPresetsController::SParts parts;
    parts.session = w.m_pSession;
    parts.dock = w.m_pPresetsDockWidget;
    parts.hdrImage = [&w](int *width, int *height) { return w.getHDRImageBuffer(width, height); };
    // The image preview does not exist yet when this is set up; createDocksAndWindows() makes it
    // later. A result that arrives before that is dropped.
    parts.showResult = [&w](const QPixmap &picture) {
        if (w.m_pImagePreview)
            w.m_pImagePreview->setImage(picture);
    };
    w.m_pPresetsController = new CPresetsController(parts, &w);
    QObject::connect(w.m_pPresetsDockWidget, &QDockWidget::visibilityChanged, &w,
                     &HDRMainWindow::dockVisibilityChanged);
    QObject::connect(w.m_pPresetsDockWidget, &CPresetsDockBase::combineClicked, &w,
                     &HDRMainWindow::presetCombineClicked);
    // The signal and the slot both exist in a form with two parameters and one with a further
    // bool. Without qOverload the addresses are ambiguous; each form is connected to the slot with
    // the same parameters.
    QObject::connect(w.m_pPresetsDockWidget,
                     qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing), &w,
                     qOverload<CPostProcessing *, CPresetTileBase *>(&HDRMainWindow::updatePostProcessing));
    QObject::connect(w.m_pPresetsDockWidget,
                     qOverload<CPostProcessing *, CPresetTileBase *, bool>(&CPresetsDockBase::updatePostProcessing), &w,
                     qOverload<CPostProcessing *, CPresetTileBase *, bool>(&HDRMainWindow::updatePostProcessing));
    LogStep(step, "createPresetDock");
}

void CMainWindowBuilder::createHistoryWindows(HDRMainWindow &w)
{
    double step = MP_GetTime();
    // The view works on the session's own history by pointer, so the session must live at least as
    // long as the window.
    w.m_pHistoryWindow = new HDRHistoryView(&w, &w.m_pSession->history());
    w.m_pHistoryWindow->setObjectName(QStringLiteral("history_window"));
    LogStep(step, "createHistoryWindow");
    step = MP_GetTime();
    w.m_pAlgorithmBrowser = new HDRAlgorithmBrowser(&w);
    w.m_pAlgorithmBrowser->setObjectName(QStringLiteral("HDRalgorithmbrowser"));
    LogStep(step, "createAlgorithmBrowserWindow");
}

// Besides creating the dock, this ties the session to the main window: the undo handlers and the
// reaction to marked changes are set here. timelineAct must exist, as it is the receiver of the
// closing signal.
void CMainWindowBuilder::createTimelineDock(HDRMainWindow &w)
{
    w.m_pTimelineWindow =
        new HDRTimelineDockWidget(HDRMainWindow::tr("Timeline Window"), &w, w.m_pSession, w.m_pDockHost.get());
    w.m_pTimelineWindow->setObjectName(QStringLiteral("timeline_window"));
    QSize preview;
    // rwidth() and rheight() return references to the fields, so the size is written straight into
    // preview, which then becomes the tool tip size.
    w.getUndoPreviewSize(&preview.rwidth(), &preview.rheight());
    w.m_pTimelineWindow->setToolTipSize(preview);
    // The session's undo operations set and take back points as the window
    // shows them.
    CSession::SUndoHandlers handlers;
    // The handlers pass the window's return values back to the session, so it learns the outcome
    // of saving and restoring. They refer to the window and must not be called after its
    // destruction.
    handlers.save = [&w] { return w.saveUndoLevel(); };
    handlers.restore = [&w](int level) { return w.loadUndoLevel(level); };
    handlers.checkStorage = [&w] { w.checkUndoStorage(true); };
    w.m_pSession->setUndoHandlers(std::move(handlers));
    // A change to the work can be saved and shows in the title.
    QObject::connect(w.m_pSession, &CSession::projectChangeMarked, &w, [&w] {
        // The title is updated even when the save action is missing; only the enabling depends on
        // the pointer.
        if (w.saveProjectAct)
            w.saveProjectAct->setEnabled(true);
        w.updateWindowTitle();
    });
    // Its only area is the bottom one; the default layout does not place it
    // further, and until it is added the window would keep it as a plain
    // child over its top-left corner.
    w.addDockWidget(Qt::BottomDockWidgetArea, w.m_pTimelineWindow);
    // Hidden after it has been added, so the dock has its place at the bottom but appears first
    // when timelineAct is ticked.
    w.m_pTimelineWindow->setVisible(false);
    QObject::connect(w.m_pTimelineWindow, &HDRTimelineDockWidget::SigClosed, w.timelineAct,
                     [&w] { w.timelineAct->setChecked(false); });
    // The engine's undo-save flag is the options window's (always 0).
}

// The two texts are fetched once, when the benchmark window is created. The event callback is
// different: it calls the main window each time it is used.
SBenchmarkEnvironment CMainWindowBuilder::benchmarkEnvironment(HDRMainWindow &w)
{
    SBenchmarkEnvironment environment;
    environment.systemText = w.getSystemText();
    environment.openClVersionText = w.getOpenCLVersionText();
    environment.statisticEvent = [&w](const QString &eventName) { w.statisticEvent(eventName); };
    return environment;
}

// Runs last among the steps that use windows: it needs the actions, the preview, the
// post-processing dock and the tool windows listed at the end. The shortcut manager exists for the
// duration of this method alone.
void CMainWindowBuilder::createShortCuts(HDRMainWindow &w)
{
    w.shortcutManager =
        new CShortcutManager(QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("shortcuts.ini"));
    // The names that follow belong to the group set last, so a setGroup() has to stand before the
    // entries it is meant for.
    w.shortcutManager->setGroup(QStringLiteral("Menu"));
    const std::pair<const char *, QAction *> menuKeys[] = {
        {"newProjectAct", w.newProjectAct},
        {"openProjectAct", w.openProjectAct},
        {"saveProjectAct", w.saveProjectAct},
        {"saveProjectAsAct", w.saveProjectAsAct},
        {"loadImageAct", w.loadImageAct},
        {"saveResultImageAct", w.saveResultImageAct},
        {"sendResultImageToAct", w.sendResultImageToAct},
        {"printResultImageAct", w.printResultImageAct},
        {"exitAct", w.exitAct},
        {"rawModuleAct", w.rawModuleAct},
        {"postProcessingAct", w.postProcessingAct},
        {"restoreDefaultWindowStateAct", w.restoreDefaultWindowStateAct},
        {"propertiesAct", w.propertiesAct},
        {"homepageAct", w.homepageAct},
        {"aboutAct", w.aboutAct},
        {"showExifAct", w.showExifAct},
        {"showHistogramMenuAct", w.showHistogramMenuAct},
        {"showFullscreenAct", w.showFullscreenAct},
        {"getUndoAct", w.getUndoAct},
        {"setUndoAct", w.setUndoAct},
    };
    // The window carries every keyed action, so that the keys of those in no
    // menu or tool bar (the project actions, the EXIF dock's) work, and all of
    // them keep working while "Interface ein/ausblenden" hides the bars.
    for (const auto &entry : menuKeys) {
        // The texts in the table equal the actions' object names. Keep the two alike when an
        // action is renamed.
        w.setActionShortcut(QString::fromLatin1(entry.first), entry.second);
        w.addAction(entry.second);
    }

    w.shortcutManager->setGroup(QStringLiteral("PaintToolBar"));
    w.shortcutManager->setGroup(QStringLiteral("Other"));
    // The handlers are members of the base class of the preview, so the table holds member
    // pointers and the object is supplied when connecting.
    const std::pair<const char *, void (CImagePreviewBase::*)()> zoomKeys[] = {
        {"zoomIn", &CImagePreviewBase::zoomInClicked},
        {"zoomOut", &CImagePreviewBase::zoomOutClicked},
        {"zoomFitToScreen", &CImagePreviewBase::fitToScreenClicked},
        {"zoomActualSize", &CImagePreviewBase::actualSizeClicked},
    };
    // Must have the same order as zoomKeys, since the loop pairs them by index: entry 0 creates
    // "zoomIn", stores it in zoomInShortcut and connects it to zoomInClicked. A new zoom key needs
    // an entry in both tables and a higher loop limit.
    QShortcut **zoomMembers[] = {&w.zoomInShortcut, &w.zoomOutShortcut, &w.zoomFitToScreenShortcut,
                                 &w.zoomActualSizeShortcut};
    for (int i = 0; i < 4; ++i) {
        *zoomMembers[i] = w.shortcutManager->createShortcut(&w, QString::fromLatin1(zoomKeys[i].first), 0);
        // createShortcut() may give no shortcut. The member is then null, and there is nothing to
        // connect.
        if (*zoomMembers[i])
            QObject::connect(*zoomMembers[i], &QShortcut::activated, w.m_pImagePreview, zoomKeys[i].second);
    }
    // The magnifier lock goes to the post-processing dock's radar, whose
    // tool tip names the key.
    w.magnifierLockShortcut = w.shortcutManager->createShortcut(&w, QStringLiteral("magnifierLock"), 0);
    if (w.magnifierLockShortcut && w.m_pPostProcessingDockWidget) {
        QObject::connect(w.magnifierLockShortcut, &QShortcut::activated, w.m_pPostProcessingDockWidget,
                         &HDRPostProcessingDockWidget::OnRadarLock);
        // PortableText writes the key the same way on every platform, for example "Ctrl+L". The
        // tool tip is set here and not in the dock's own setup, because the key is known only
        // after the shortcut has been created.
        w.m_pPostProcessingDockWidget->SetRadarToolTip(
            w.magnifierLockShortcut->key().toString(QKeySequence::PortableText));
    }

    // Lends the manager to the listed windows, so they have to exist, and so does the manager. The
    // returned order is kept in the window after the manager itself is gone.
    w.m_shortcutLendOrder = LendShortcutManager(
        w.shortcutManager,
        {w.m_pGeometryPainter, w.m_pStencilPainter, w.m_pHistoryWindow, w.m_pRawModule, w.m_pAlgorithmBrowser,
         w.m_pCropWindow, w.m_pCropWindowES, w.m_pSelectivePainter, w.m_pSRCompareWindow, w.m_pShortcutWindow});

    // The pointer is cleared together with the deletion, so later code can see that there is no
    // manager. Shortcuts have to be set up above this line.
    delete w.shortcutManager;
    w.shortcutManager = nullptr;
}

// Stores the filter texts for the file dialogs in the window. The image and result lists come from
// the format functions, so a format is added there and not here.
void CMainWindowBuilder::buildFileFilters(HDRMainWindow &w)
{
    w.m_strImageLoadFilter = ImageLoadFilter();
    w.m_strResultSaveFilter = FormatListFilter(EFormatList::ResultSaveDialog);
    w.m_strHDR32SaveFilter = FormatListFilter(EFormatList::Hdr32SaveDialog);
    // Gives Qt's form of a file filter, a description followed by the pattern in brackets:
    // "...(*.TavorinProject)". Only the description goes through tr(), so a translation cannot
    // alter the file extension.
    w.m_strProjectFilter = HDRMainWindow::tr("Ostrel-Vantix Projektdatei") + QStringLiteral("(*") +
                           QStringLiteral(".TavorinProject") + QStringLiteral(")");
    // Opening uses the same text as saving. It is a copy, so a change to one filter would not
    // reach the other.
    w.m_strProjectOpenFilter = w.m_strProjectFilter;
}

#undef TV_ACTION
