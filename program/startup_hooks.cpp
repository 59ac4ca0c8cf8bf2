// The start-up installer: binds the hooks of every layer to the objects that
// answer them. It sits above the windows, which the main window composes itself.
#include "program/startup_hooks.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "formats/freeimage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/CGlobalState.h"
#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/_QPreviewLabel.h"
#include "docks/result_pictures.h"
#include "painter/CSelectivePainter.h"
#include "painter/CStencilPainter.h"
#include "painter/sepa_texture_selector.h"
#include "operators/painting/stencil_paint.h"
#include "app/HDRProgressThread.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "formats/format_services.h"
#include "formats/qt_freeimage.h"
#include "exposure/rgb48_codec.h"
#include "exposure/series_services.h"
#include "gui/main_window_services.h"
#include "gui/CTextureSelector.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/image_writer_environment.h"
#include "formats/image_file_writer.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"
#include "session/options_model.h"
#include "session/session.h"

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
    // The options window's progress choice through its atomic copy, which
    // batch threads may read; -1 (the reporter's own show delay) while no
    // options window exists.
    progress.displayChoice = [] { return HDROptionsWindow::displayChoiceMirror(); };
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
    // The options' luminance weights, as the options window's sliders set them
    // (GUI thread, before the loads start); until then the engine keeps its own.
    exposure.applyLuminanceWeights = [] { ProgramOptions().applyLuminanceWeights(); };
    SFormatServices formats = GetFormatServices();
    formats.applyLuminanceWeights = exposure.applyLuminanceWeights;
    SetFormatServices(formats);
    // Exposure pixmaps are also drawn by loader threads: the box's atomic copy.
    exposure.gammaViewChecked = [] { return HDROptionsWindow::gammaViewMirror(); };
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
    // A merge starts: the save-project action, the merge count (from the
    // third on the timeline's highlights are reset) and the window title.
    series.mergeStarted = [] {
        if (g_pMainWindow)
            g_pMainWindow->seriesMergeStarted();
    };
    series.fitPreviewToScreenOnce = [] {
        if (g_pMainWindow)
            g_pMainWindow->fitPreviewToScreenOnce();
    };
    // A merge has finished: the compare window follows it, unless the
    // post-processing dock is shown (its own run refreshes it then).
    series.mergeFinished = [] {
        if (!g_pMainWindow)
            return;
        const HDRPostProcessingDockWidget *dock = g_pMainWindow->postProcessingDock();
        if (!(dock && dock->isVisible()))
            g_pMainWindow->refreshCompareWindow();
    };
    series.saveMode = [] { return g_pMainWindow ? g_pMainWindow->getSaveMode() : kProjectCodecMode; };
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
    window.homepageUrl = [] { return g_pMainWindow ? g_pMainWindow->getHomepageUrl() : QString(); };
    window.textureSelector = []() -> CTextureSelector * {
        return g_pMainWindow ? g_pMainWindow->textureSelector() : nullptr;
    };
    // The show-info action and the info dock: off and empty without the window.
    window.isShowInfoChecked = [] { return g_pMainWindow && g_pMainWindow->isShowInfoChecked(); };
    window.setShowInfoChecked = [](bool on) {
        if (g_pMainWindow)
            g_pMainWindow->setShowInfoChecked(on);
    };
    window.showInfoClickedExternal = [](bool on) {
        if (g_pMainWindow)
            g_pMainWindow->showInfoClickedExternal(on);
    };
    window.infoDockHtml = [] { return g_pMainWindow ? g_pMainWindow->infoDockHtml() : QString(); };
    window.setInfoDockVisible = [](bool on) {
        if (g_pMainWindow)
            g_pMainWindow->setInfoDockVisible(on);
    };
    window.setInfoText = [](const QString &html) {
        if (g_pMainWindow)
            g_pMainWindow->setInfoText(html);
    };
    // A radius slider's caption goes to the central preview, which keeps it.
    window.setPreviewRadiusText = [](const QString &caption) {
        if (CImagePreviewBase *preview = g_pMainWindow ? g_pMainWindow->imagePreview() : nullptr)
            preview->setRadiusCaption(caption);
    };
    // The options' "Sicherheitsabfragen immer anzeigen"; before the options
    // are loaded confirmation queries are always shown, as with its default.
    window.alwaysShowSecurityQueries = [] { return ProgramOptions().safetyQueries(); };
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

// The chain's kernel runs, reports, notifications and dock values. The film
// types, the quality sliders, the quality measurement and the two painters
// have no owner in the program: their hooks stay empty and the chain
// keeps its own values for them (the start-up hook test lists them).
void installPostProcessingHooks()
{
    SPostProcessingHooks hooks = GetPostProcessingHooks();
    hooks.runKernel = &PostProcessingRunKernel;
    hooks.report = &HDRProgressThread::report;
    hooks.reportProgress = &HDRProgressThread::reportProgress;
    // The chain pushes the options' luminance weights before it runs.
    hooks.applyLuminanceWeights = [] { ProgramOptions().applyLuminanceWeights(); };
    // Presets keep only operators the dock's catalogue offers; before the dock
    // exists the engine's kernel names decide.
    hooks.hasKernel = [](const QString &kernel) {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->isKernelAvailable(kernel) : PP_KernelKnownToEngine(kernel);
    };
    // The film-type panel and table of the dock; no film type without the dock.
    hooks.filmTypeSettings = [] {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->filmTypeSettings() : SFilmTypeSettings{0, 1.0f, 0.0f};
    };
    hooks.filmTypeValues = [](int index, float values[PP_FILMTYPE_VALUES]) {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock && dock->filmTypeValues(index, values);
    };
    // The colour tones of the dock; neutral (no toning) without the dock.
    hooks.colorToneType = [] {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->GetColorTonesType() : 0;
    };
    hooks.colorToneOpacity = [] {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->GetColorTonesOpacity() : 0.0f;
    };
    hooks.colorToneSaturation = [] {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->GetColorTonesSaturation() : 0.0f;
    };
    hooks.toneColors = [](float *r1, float *g1, float *b1, float *r2, float *g2, float *b2) {
        if (const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance())
            dock->GetColorTonesColors(r1, g1, b1, r2, g2, b2);
    };
    hooks.normalizeToneColor = &HDRPostProcessingDockWidget::NormalizeToneColor;
    // The six quality sliders (neutral without the dock) and the quality
    // measurement of the original (true) or the processed image.
    hooks.qualitySliders = [] {
        const HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance();
        return dock ? dock->qualitySliderValues() : SQualitySliders();
    };
    hooks.measureImageQuality = [](bool source) {
        if (HDRPostProcessingDockWidget *dock = HDRPostProcessingDockWidget::instance())
            dock->MeasureQuality(source ? 1 : 0);
    };
    // A full run begins: the preview is fitted once and the project counts
    // as changed (save-project action, change count, timeline, title).
    hooks.resultChanged = [] {
        if (!g_pMainWindow)
            return;
        g_pMainWindow->fitPreviewToScreenOnce();
        g_pMainWindow->markProjectChanged();
    };
    // An aborted full run: the preview counts as changed and due for a full
    // recomputation.
    hooks.previewRefreshPending = [] {
        if (CImagePreviewBase *preview = g_pMainWindow ? g_pMainWindow->imagePreview() : nullptr) {
            preview->markChanged(true);
            preview->setRefreshPending(true);
        }
    };
    // Counted only while the window (and with it the statistics) exists.
    hooks.addStatistic = [](const QString &key, int value) {
        if (g_pMainWindow)
            g_pMainWindow->addStatisticValue(key, value);
    };
    // The series' depth map (RGB48); none while the series has not made one.
    hooks.depthMap = [](CExposureSeries *series, int *width, int *height, const uint16_t **rgb48) {
        if (!series || !series->m_pDepthMap || series->m_iDepthMapWidth < 1 || series->m_iDepthMapHeight < 1)
            return false;
        *width = series->m_iDepthMapWidth;
        *height = series->m_iDepthMapHeight;
        *rgb48 = series->m_pDepthMap;
        return true;
    };
    // No working buffer: the critical message without a parent; the chain
    // then ends the program.
    // The selective painter's masks over the image while selective painting
    // is on, from the painting session (no window needed); the unprocessed
    // image is its series' merge at display size.
    hooks.selectivePaint = [](uint16_t *image, int width, int height) {
        const CSession *session = CSession::paintingSession();
        if (!session || !session->maskRecords().hasActiveMask())
            return;
        int sw = 0, sh = 0;
        const quint16 *source =
            CSession::displayBuffer(session->series(), session->series(), sessionPreviewMode(), &sw, &sh);
        SePa_ApplyEffects(session->maskRecords().effects(), image, width, height, source, sw, sh);
    };
    // The chain's last stage: every stencil correction of the painting session, in
    // place. The list is copied under the records' lock (batch runs call from
    // a worker).
    hooks.stencilPaint = [](uint16_t *image, int width, int height) {
        const CSession *session = CSession::paintingSession();
        if (!session || !image || width <= 0 || height <= 0)
            return;
        SStencilArrays arrays;
        session->painterRecords().copyStencilArrays(&arrays);
        if (arrays.count > 0)
            MP_StencilPaint(arrays.count, arrays.dstX, arrays.dstY, arrays.radius, arrays.srcX, arrays.srcY, width,
                            height, image, image);
    };
    BindResultPictureHooks(&hooks);
    hooks.criticalOutOfMemory = [] {
        QMessageBox::critical(nullptr, QCoreApplication::translate("IExposure", "Kritischer Fehler"),
                              QCoreApplication::translate("IExposure",
                                                          "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                              QMessageBox::Ok);
    };
    SetPostProcessingHooks(hooks);
}

// The selective painter's texture set and image input, through the main
// window while it exists.
void installPainterLibraryServices()
{
    SSePa_LibraryServices library;
    library.textureSetFileExists = [](int slot) { return g_pMainWindow && g_pMainWindow->textureSetFileExists(slot); };
    library.removeTextureSetFile = [](int slot) { return g_pMainWindow ? g_pMainWindow->removeTextureSetFile(slot) : -1; };
    library.removeAllTextureSetFiles = [] { return g_pMainWindow ? g_pMainWindow->removeAllTextureSetFiles() : -1; };
    library.reloadTextureSet = [] {
        if (g_pMainWindow)
            g_pMainWindow->reloadTextureSet();
    };
    library.saveTextureDatabase = [](const QString &path) {
        return g_pMainWindow ? g_pMainWindow->saveTextureDatabase(path) : -1;
    };
    library.loadTextureDatabase = [](const QString &path) {
        return g_pMainWindow ? g_pMainWindow->loadTextureDatabase(path) : -1;
    };
    library.createTextureFromImage = [](const QString &path, int slot) {
        return g_pMainWindow ? g_pMainWindow->createTextureFromImage(path, slot) : -1;
    };
    library.saveTextureAsImage = [](const QString &path, int slot) {
        return g_pMainWindow ? g_pMainWindow->saveTextureAsImage(path, slot) : -1;
    };
    library.getOpenImageFileName = [] { return g_pMainWindow ? g_pMainWindow->getOpenImageFileName() : QString(); };
    library.loadImageScaledRGB48 = [](const QString &path, int width, int height, quint16 *target, int *fileWidth,
                                      int *fileHeight, bool showProgress) {
        return g_pMainWindow ? g_pMainWindow->loadImageScaledRGB48(path, width, height, target, fileWidth, fileHeight,
                                                                    showProgress)
                             : -1;
    };
    SePa_SetLibraryServices(library);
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
    installPainterLibraryServices();
}
