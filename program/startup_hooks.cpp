// The start-up installer: binds the hooks of every layer to the objects that
// answer them. It sits above the windows so that it can also hand the main
// window the factories of its docks and tool windows.
#include "program/startup_hooks.h"

#include <QString>

#include <FreeImage.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/CGlobalState.h"
#include "app/CSessionSettings.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"
#include "docks/HDRExifDockwidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "docks/HDRGradientWindow.h"
#include "docks/HDRHistogramDockWidget.h"
#include "docks/HDRImagePreview.h"
#include "docks/HDRInfoDockWidget.h"
#include "tools/HDRTimelineDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "app/HDRProgressThread.h"
#include "engine/core_progress.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/qt_freeimage.h"
#include "exposure/series_services.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/main_window_parts.h"
#include "pipeline/post_processing_hooks.h"

namespace {

void installCoreServices()
{
    MP_CoreServices core;
    core.reportProgress = &HDRProgressThread::reportCoreProgress;
    MP_SetCoreServices(core);
}

void installProgressServices()
{
    SProgressServices progress;
    // No options window yet: -1 keeps the reporter's own show delay.
    progress.displayChoice = [] { return -1; };
    SetProgressServices(progress);
}

// The session's preview flag; true (the start value) before the session
// settings exist.
bool sessionPreviewMode()
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session ? session->previewMode : true;
}

void installExposureServices()
{
    SExposureServices exposure;
    exposure.addStage = [](int stage) { HDRProgressThread::addStage(stage, false); };
    exposure.setTitle = [](const QString &title) { HDRProgressThread::setTitle(title); };
    exposure.report = [](int stage, const QString &text, int severity, float fraction) {
        HDRProgressThread::report(stage, text, severity, fraction);
    };
    exposure.previewMode = &sessionPreviewMode;
    // The main window keeps the RAW import dialog's settings (alignment,
    // exposure optimisation, de-ghosting) that the series applies after a
    // load; without the window, the dialog's defaults with every optional
    // group unchecked.
    exposure.importOptions = [] { return g_pMainWindow ? g_pMainWindow->importOptions() : SImportOptions(); };
    // No options window yet: the engine keeps the weights it has.
    exposure.applyLuminanceWeights = [] {};
    exposure.gammaViewChecked = [] { return false; };
    exposure.isFilterPlugin = [] { return g_pMainWindow && g_pMainWindow->isFilterPlugin(); };
    // The main window's standard load (the load threads' routine).
    exposure.loadImage = [](const QString &path, float *averageLuminance) {
        return LoadImageToFiBitmap(path, averageLuminance);
    };
    SetExposureServices(exposure);
}

void installSeriesServices()
{
    SSeriesServices series;
    series.setPreviewMode = [](bool previewSize) {
        if (CSessionSettings *session = CSessionSettings::instance())
            session->previewMode = previewSize;
    };
    series.realtimeMode = [] {
        const CSessionSettings *session = CSessionSettings::instance();
        return session ? session->realTimeMode : false;
    };
    series.importApplication = [] { return g_pMainWindow ? g_pMainWindow->getImportApplication() : QString(); };
    // The main window's usage-event hook keeps no log of events.
    series.usageEvent = [](const QString &) {};
    // Counted only while the window (and with it the statistics) exists.
    series.statisticValue = [](const QString &key, double value) {
        if (g_pMainWindow && !std::isnan(value))
            g_pMainWindow->addStatisticValue(key, int(std::clamp(value, double(INT_MIN), double(INT_MAX))));
    };
    // The timeline and compare dock do not exist yet: these answer as when
    // there is nothing to update.
    series.mergeStarted = [] {};
    series.fitPreviewToScreenOnce = [] {};
    series.mergeFinished = [] {};
    series.saveMode = [] { return g_pMainWindow ? g_pMainWindow->getSaveMode() : 8; };
    SetSeriesServices(series);
}

void installMainWindowServices()
{
    // The window is built after start-up and may go before the program ends:
    // every hook asks for it first.
    MainWindowServices window;
    window.exists = [] { return g_pMainWindow != nullptr; };
    window.replaceStyleSheetPlaceholders = [](const QString &text) {
        return g_pMainWindow ? g_pMainWindow->replaceStyleSheetPlaceholders(text) : text;
    };
    window.geometry = [] { return g_pMainWindow ? g_pMainWindow->geometry() : QRect(); };
    window.settingsPath = [] { return g_pMainWindow ? g_pMainWindow->getSettingsPath() : QString(); };
    window.saveProjectTo = [](const QString &path) { return g_pMainWindow && g_pMainWindow->saveProjectTo(path); };
    // The main window has no show-info button, info dock or central preview
    // caption yet: their state reads as off and empty, changes go nowhere.
    window.isShowInfoChecked = [] { return false; };
    window.setShowInfoChecked = [](bool) {};
    window.showInfoClickedExternal = [](bool) {};
    window.infoDockHtml = [] { return QString(); };
    window.setInfoDockVisible = [](bool) {};
    window.setInfoText = [](const QString &) {};
    window.setPreviewRadiusText = [](const QString &) {};
    // No options window yet: confirmation queries are always shown, as with
    // the check box at its default.
    window.alwaysShowSecurityQueries = [] { return true; };
    // The parameter picker's pick on the central preview.
    window.startGlobalState = [](IGlobalStateReceiver *receiver) { CGlobalState::Start(receiver); };
    window.globalStateReceiver = [] { return CGlobalState::CurrentReceiver(); };
    window.centralPreviewLabel = []() -> QLabel * { return g_pMainWindow ? g_pPreviewLabel : nullptr; };
    // The window's cursor set exists from its constructor on; before, both
    // picks show the cross.
    window.pickCursor = [](bool pipette) {
        const QCursor *cursor = pipette ? Cursor_Pipette : Cursor_Cross;
        return g_pMainWindow && cursor ? *cursor : QCursor(Qt::CrossCursor);
    };
    // The curve file dialogs of the main window; no window reads as cancelled.
    window.askCurveFileToOpen = [] { return g_pMainWindow ? g_pMainWindow->getOpenCurveFileName() : QString(); };
    window.askCurveFileToSave = [] { return g_pMainWindow ? g_pMainWindow->getSaveCurveFileName() : QString(); };
    // The current series' image; none before a series with pixels exists.
    window.currentImage = [](SCurrentImageInfo *info) {
        const CExposureSeries *series = g_pExposureSeries;
        if (!info || !series || series->m_iWidth <= 0 || series->m_iHeight <= 0)
            return false;
        info->previewPixels = series->m_pPreviewImage;
        info->previewWidth = series->m_pPreviewImage ? series->m_iPreviewWidth : 0;
        info->previewHeight = series->m_pPreviewImage ? series->m_iPreviewHeight : 0;
        info->width = series->m_iWidth;
        info->height = series->m_iHeight;
        return true;
    };
    SetMainWindowServices(window);
}

// The chain's reports reach the progress window. Its dock values, painters
// and statistics stay empty until the post-processing dock exists: the chain
// then runs with its own defaults.
void installPostProcessingHooks()
{
    SPostProcessingHooks hooks = GetPostProcessingHooks();
    hooks.report = &HDRProgressThread::report;
    hooks.reportProgress = &HDRProgressThread::reportProgress;
    // Presets keep only operators the dock's catalogue offers; before the dock
    // exists the engine's kernel names decide.
    hooks.hasKernel = [](const QString &kernel) {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->isKernelAvailable(kernel) : PP_KernelKnownToEngine(kernel);
    };
    SetPostProcessingHooks(hooks);
}

// The main window builds its central preview and viewing docks from these.
void installMainWindowParts()
{
    SMainWindowParts parts = GetMainWindowParts();
    parts.imagePreview = [](QWidget *parent, QToolBar *toolBar) -> CImagePreviewBase * {
        return new HDRImagePreview(parent, toolBar);
    };
    parts.infoDock = [](const QString &title, QWidget *parent) -> CInfoDockBase * {
        return new HDRInfoDockWidget(title, parent);
    };
    parts.exifDock = [](const QString &title, QWidget *parent) -> CExifDockBase * {
        return new HDRExifDockwidget(title, parent);
    };
    parts.histogramDock = [](const QString &title, QWidget *parent) -> CHistogramDockBase * {
        return new HDRHistogramDockWidget(title, parent);
    };
    parts.gradientWindow = [](QWidget *parent) -> QDialog * { return new HDRGradientWindow(parent); };
    parts.presetsDock = [](const QString &title, QWidget *parent) -> CPresetsDockBase * {
        return new HDRPresetsDockWidget(title, parent);
    };
    parts.timelineDock = [](const QString &title, QWidget *parent) -> CTimelineDockBase * {
        return new HDRTimelineDockWidget(title, parent);
    };
    parts.exposureDock = [](const QString &title, QWidget *parent) -> CExposureDockBase * {
        return new HDRExposureDockWidget(title, parent);
    };
    parts.postProcessingDock = [](const QString &title, QWidget *parent) -> CPostProcessingDockBase * {
        return new HDRPostProcessingDockWidget(title, parent);
    };
    parts.hdrOperatorDock = [](const QString &title, QWidget *parent) -> CHDROperatorDockBase * {
        return new HDROperatorDockWidget(title, parent);
    };
    SetMainWindowParts(parts);
}

} // namespace

void InstallStartupHooks()
{
    installCoreServices();
    installProgressServices();
    installExposureServices();
    installSeriesServices();
    installMainWindowServices();
    installPostProcessingHooks();
    installMainWindowParts();
    // The pre-smoothing's detail routines (MP_SetPrecalcSmoothServices) belong
    // to the post-processing pipeline; they are installed here once it has
    // them. Until then the pre-smoothing takes its plain blur.
}
