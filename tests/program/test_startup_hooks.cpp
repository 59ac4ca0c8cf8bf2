// The start-up installer: after it every hook of the layers below is set, and
// the hooks reach the objects that answer them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QString>

#include <functional>

#include "app/CGlobalState.h"
#include "app/CSessionSettings.h"
#include "app/HDRStatistic.h"
#include "app/HDRProgressThread.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "docks/_QPreviewLabel.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/image_file_writer.h"
#include "mainwindow/main_window_parts.h"
#include "program/startup_hooks.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// Every member of a hook struct is a std::function, and all of them have one
// size: a struct with more members than the test names fails here, so a hook
// added later cannot be missed.
template <typename Services>
void expectAllSet(const Services &s, std::initializer_list<bool> set, const char *name)
{
    EXPECT_EQ(sizeof(Services), set.size() * sizeof(std::function<void()>))
        << name << " has hooks the test does not name";
    int index = 0;
    for (bool b : set) {
        EXPECT_TRUE(b) << name << " hook " << index << " is not set";
        ++index;
    }
}

TEST(StartupHooks, EveryHookIsSetAfterStartUp)
{
    InstallStartupHooks();

    const MP_CoreServices &core = MP_GetCoreServices();
    expectAllSet(core, {bool(core.reportProgress)}, "MP_CoreServices");

    const SProgressServices &progress = GetProgressServices();
    expectAllSet(progress, {bool(progress.displayChoice)}, "SProgressServices");

    const SExposureServices &e = GetExposureServices();
    expectAllSet(e,
                 {bool(e.addStage), bool(e.setTitle), bool(e.report), bool(e.previewMode), bool(e.importOptions),
                  bool(e.applyLuminanceWeights), bool(e.gammaViewChecked), bool(e.isFilterPlugin),
                  bool(e.loadImage)},
                 "SExposureServices");

    const SSeriesServices &s = GetSeriesServices();
    expectAllSet(s,
                 {bool(s.setPreviewMode), bool(s.realtimeMode), bool(s.importApplication), bool(s.usageEvent),
                  bool(s.statisticValue), bool(s.mergeStarted), bool(s.fitPreviewToScreenOnce),
                  bool(s.mergeFinished), bool(s.saveMode)},
                 "SSeriesServices");

    const MainWindowServices &w = GetMainWindowServices();
    expectAllSet(w,
                 {bool(w.exists), bool(w.replaceStyleSheetPlaceholders), bool(w.geometry), bool(w.settingsPath),
                  bool(w.saveProjectTo), bool(w.isShowInfoChecked), bool(w.setShowInfoChecked),
                  bool(w.showInfoClickedExternal), bool(w.infoDockHtml), bool(w.setInfoDockVisible),
                  bool(w.setInfoText), bool(w.alwaysShowSecurityQueries), bool(w.setPreviewRadiusText),
                  bool(w.startGlobalState), bool(w.globalStateReceiver), bool(w.centralPreviewLabel),
                  bool(w.pickCursor), bool(w.askCurveFileToOpen), bool(w.askCurveFileToSave),
                  bool(w.currentImage), bool(w.optionsBoxChecked)},
                 "MainWindowServices");

    const SMainWindowParts &parts = GetMainWindowParts();
    expectAllSet(parts,
                 {bool(parts.imagePreview), bool(parts.infoDock), bool(parts.exifDock), bool(parts.histogramDock),
                  bool(parts.gradientWindow), bool(parts.presetsDock), bool(parts.timelineDock),
                  bool(parts.postProcessingDock), bool(parts.exposureDock), bool(parts.historyView),
                  bool(parts.algorithmBrowser), bool(parts.stencilPainter), bool(parts.selectivePainter),
                  bool(parts.compareWindow), bool(parts.geometryPainter),
                  bool(parts.hdrOperatorDock)},
                 "SMainWindowParts");

    // The chain's reports and the dock values it reads.
    const SPostProcessingHooks &pp = GetPostProcessingHooks();
    EXPECT_TRUE(pp.report);
    EXPECT_TRUE(pp.reportProgress);
    EXPECT_TRUE(pp.applyLuminanceWeights);
    ASSERT_TRUE(pp.hasKernel);
    // No dock yet: the engine's names decide.
    EXPECT_TRUE(pp.hasKernel(QStringLiteral("MP_calcPixelSharpen")));
    EXPECT_FALSE(pp.hasKernel(QStringLiteral("MP_calcPixelNoSuchKernel")));
    // No dock yet: no toning, and the auto-undo boxes stand off, the
    // confirmation box on.
    ASSERT_TRUE(pp.colorToneType && pp.colorToneOpacity && pp.colorToneSaturation && pp.toneColors &&
                pp.normalizeToneColor);
    EXPECT_EQ(pp.colorToneType(), 0);
    EXPECT_FALSE(OptionsBoxChecked(QStringLiteral("automatics/m_pAutoUndoStencilCheckBox")));
    EXPECT_TRUE(OptionsBoxChecked(QStringLiteral("automatics/m_pAutoSafeBoxCheckBox")));
}

TEST(StartupHooks, ExposureAndCoreReportsReachTheProgressReporter)
{
    InstallStartupHooks();
    HDRProgressThread p(1, 60000);
    std::vector<float> overall;
    QObject::connect(&p, &HDRProgressThread::sendMessage, &p,
                     [&overall](SMessage, f32 value) { overall.push_back(value); }, Qt::DirectConnection);
    MP_UI_ResetProgress();
    ExposureAddStage(MP_STAGE_LOAD_IMAGES);
    ExposureReportProgress(MP_STAGE_LOAD_IMAGES, 0.25f);
    MP_ReportCoreProgress(MP_STAGE_LOAD_IMAGES, 0.5f);
    ASSERT_EQ(overall.size(), 2u);
    EXPECT_FLOAT_EQ(overall[0], 0.25f);
    EXPECT_FLOAT_EQ(overall[1], 0.5f);
    // The core's own progress value is kept too.
    EXPECT_FLOAT_EQ(MP_UI_GetProgress(), 0.5f);
}

TEST(StartupHooks, SessionFlagsAreTheOnesTheSeriesAndExposuresRead)
{
    InstallStartupHooks();
    CSessionSettings *session = CSessionSettings::instance();
    ASSERT_NE(session, nullptr);
    const bool saved = session->previewMode;
    SeriesSetPreviewMode(false);
    EXPECT_FALSE(session->previewMode);
    EXPECT_FALSE(ExposurePreviewMode());
    SeriesSetPreviewMode(true);
    EXPECT_TRUE(ExposurePreviewMode());
    session->realTimeMode = true;
    EXPECT_TRUE(SeriesRealtimeMode());
    session->realTimeMode = false;
    EXPECT_FALSE(SeriesRealtimeMode());
    session->previewMode = saved;
}

TEST(StartupHooks, MainWindowHooksFollowTheWindowsLifetime)
{
    InstallStartupHooks();
    const QString tagged = QStringLiteral("color: #STYLE_TEXTCOLOR;");
    EXPECT_FALSE(HaveMainWindow());
    EXPECT_EQ(ReplaceStyleTags(tagged), tagged);
    {
        HDRMainWindow window(0, QString(), QString());
        EXPECT_TRUE(HaveMainWindow());
        EXPECT_EQ(ReplaceStyleTags(tagged), window.replaceStyleSheetPlaceholders(tagged));
        EXPECT_NE(ReplaceStyleTags(tagged), tagged);
        EXPECT_EQ(GetMainWindowServices().settingsPath(), window.getSettingsPath());
    }
    EXPECT_FALSE(HaveMainWindow());
    EXPECT_EQ(ReplaceStyleTags(tagged), tagged);
}

TEST(StartupHooks, SeriesReachesTheWindowsStatisticsAndImportOptions)
{
    InstallStartupHooks();
    // Without a window nothing is counted and the dialog's defaults hold.
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 5.0);
    EXPECT_FALSE(ExposureImportOptions().bDeGhost);
    HDRMainWindow window(0, QString(), QString());
    ASSERT_NE(window.usageStatistic(), nullptr);
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 1080.0 * 720.0);
    SeriesStatisticValue(QStringLiteral("m_iLargestImageLoaded"), 500.0 * 500.0);
    EXPECT_EQ(window.usageStatistic()->value(QStringLiteral("m_iLargestImageLoaded")), 1080 * 720);

    SImportOptions options;
    options.bAlignment = options.bAlignDisplacement = options.bDeGhost = true;
    options.fDeGhostBlend = 0.8f;
    window.setImportOptions(options);
    const SImportOptions seen = ExposureImportOptions();
    EXPECT_TRUE(seen.bAlignment && seen.bAlignDisplacement && seen.bDeGhost);
    EXPECT_FLOAT_EQ(seen.fDeGhostBlend, 0.8f);
}

} // namespace

TEST(StartupHooks, PickerHooksReachTheCaptureThePreviewLabelAndTheSeries)
{
    InstallStartupHooks();
    const MainWindowServices &w = GetMainWindowServices();

    struct Receiver : IGlobalStateReceiver
    {
        int begins = 0;
        void OnGlobalStateBegin() override { ++begins; }
        bool GlobalEventFilter(QObject *, QEvent *) override { return false; }
    } receiver;
    w.startGlobalState(&receiver);
    EXPECT_EQ(receiver.begins, 1);
    EXPECT_EQ(w.globalStateReceiver(), &receiver);
    w.startGlobalState(nullptr);
    EXPECT_EQ(w.globalStateReceiver(), nullptr);

    // No window: no label, the plain cross; no series: no image.
    EXPECT_EQ(w.centralPreviewLabel(), nullptr);
    EXPECT_EQ(w.pickCursor(true).shape(), Qt::CrossCursor);
    SCurrentImageInfo info;
    ASSERT_EQ(g_pExposureSeries, nullptr);
    EXPECT_FALSE(w.currentImage(&info));
    // No window: the curve file dialogs read as cancelled.
    EXPECT_TRUE(w.askCurveFileToOpen().isEmpty());
    EXPECT_TRUE(w.askCurveFileToSave().isEmpty());
    {
        HDRMainWindow window(0, QString(), QString());
        ASSERT_NE(g_pPreviewLabel, nullptr);
        EXPECT_EQ(w.centralPreviewLabel(), static_cast<QLabel *>(g_pPreviewLabel));
        ASSERT_NE(Cursor_Pipette, nullptr);
        EXPECT_EQ(w.pickCursor(true).pixmap().cacheKey(), Cursor_Pipette->pixmap().cacheKey());
    }

    CExposureSeries series;
    EXPECT_FALSE(w.currentImage(&info));  // no pixels yet
    uint16_t preview[3 * 4 * 3] = {};
    series.m_iWidth = 4000;
    series.m_iHeight = 3000;
    series.m_iPreviewWidth = 4;
    series.m_iPreviewHeight = 3;
    series.m_pPreviewImage = preview;
    ASSERT_TRUE(w.currentImage(&info));
    EXPECT_EQ(info.previewPixels, preview);
    EXPECT_EQ(info.previewWidth, 4);
    EXPECT_EQ(info.previewHeight, 3);
    EXPECT_EQ(info.width, 4000);
    EXPECT_EQ(info.height, 3000);
    series.m_pPreviewImage = nullptr;  // not the series' own buffer
}

namespace {

// The options window's controls, found by their texts and items.
QCheckBox *checkBoxWithText(QWidget *root, const QString &text)
{
    for (QCheckBox *box : root->findChildren<QCheckBox *>())
        if (box->text() == text)
            return box;
    return nullptr;
}

QComboBox *comboWithItem(QWidget *root, const QString &item)
{
    for (QComboBox *combo : root->findChildren<QComboBox *>())
        if (combo->findText(item) >= 0)
            return combo;
    return nullptr;
}

} // namespace

TEST(StartupHooks, OptionsHooksReachTheOptionsWindow)
{
    InstallStartupHooks();
    // Without the window: the progress reporter's own delay, no gamma view,
    // queries asked, the writer's defaults, the engine's weights untouched.
    ASSERT_EQ(g_pOptionsWindow, nullptr);
    EXPECT_EQ(GetProgressServices().displayChoice(), -1);
    EXPECT_FALSE(ExposureGammaViewChecked());
    EXPECT_TRUE(SafetyQueriesEnabled());
    EXPECT_EQ(CurrentFileFormatOptions().tifCompressionIndex, 3);
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    ExposureApplyLuminanceWeights();
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1.0f);

    HDROptionsWindow options;
    QCheckBox *gammaView = checkBoxWithText(&options, HDROptionsWindow::tr("HDR-Gamma in der Bildanzeige"));
    QCheckBox *safety = checkBoxWithText(&options, HDROptionsWindow::tr("Sicherheitsabfragen immer anzeigen"));
    QComboBox *progress = comboWithItem(&options, HDROptionsWindow::tr("ProgressBar Nie"));
    QComboBox *tiff = comboWithItem(&options, HDROptionsWindow::tr("Packbits"));
    ASSERT_TRUE(gammaView && safety && progress && tiff);

    progress->setCurrentIndex(2);
    EXPECT_EQ(GetProgressServices().displayChoice(), 2);
    gammaView->setChecked(true);
    EXPECT_TRUE(ExposureGammaViewChecked());
    safety->setChecked(false);
    EXPECT_FALSE(SafetyQueriesEnabled());
    tiff->setCurrentIndex(1);
    EXPECT_EQ(CurrentFileFormatOptions().tifCompressionIndex, 1);
    // The sliders start at "Linear": the exposure and chain hooks push it.
    ExposureApplyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 3.0f, 1e-6);
    MP_UI_SetLuminanceWeights(0.0f, 1.0f, 0.0f);
    GetPostProcessingHooks().applyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(g, 1.0f / 3.0f, 1e-6);
}
