// The interactive steps of the main window on a 12-megapixel photo
// (Flowers2.jpg enlarged to 4240 x 2832) and on the 1080 x 720 photo as it
// stands, each from the user's action to the new picture shown, with the
// events it leaves behind, against a baseline measured in the same run on
// the same buffers (x_baseline, beside target and load1):
// - a quarter turn by the preview's button against the turn of the
//   exposure's picture alone plus one run of the live chain on the buffer the
//   window shows; target 3;
// - a click on a preset tile of the presets dock against the clicked
//   preset's run on that buffer; target 1.3;
// - a slider step in the post-processing dock against the live chain's run
//   on that buffer; target 1.3.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "bench/family_bench.h"
#include "bench/program_bench.h"
#include "bench/window_bench_main.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "gui/HDRSlider.h"
#include "gui/window_parts.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"

namespace {

struct Photo
{
    const char *name;
    int width, height;  // 0: the file's own size
};
const Photo kPhotos[] = {{"12 MP", 4240, 2832}, {"1080x720", 0, 0}};

template <typename F> double timed(F &&f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Setup
{
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    QString files[2];
    int loaded = -1;

    Setup()
    {
        // The progress window shows on every transform, as for a user.
        programbench::StartProgram(QStringLiteral(TV_PROGRAM_DIR), true);
        const char *source = "brackets/Flowers/Flowers2.jpg";
        files[1] = QStringLiteral(TV_TESTDATA_DIR "/") + QString::fromLatin1(source);
        const int w = kPhotos[0].width, h = kPhotos[0].height;
        const std::vector<uint16_t> photo = familybench::photoImage(source, w, h);
        files[0] = dir.filePath(QStringLiteral("photo12mp.tif"));
        familybench::writeRgb48Tiff(photo, w, h, files[0]);

        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
        window = std::make_unique<HDRMainWindow>(1, QString(), QStringLiteral("Linux"));
        MP_UI_SetAskSaveProject(0);
        window->show();
    }

    // The photo in the window, as a new user opens it.
    void load(int which)
    {
        if (loaded == which)
            return;
        // The program starts in full-size mode (the preview mode follows the
        // batch mode), as every new project does.
        CSessionSettings::instance()->previewMode = false;
        window->loadImage(files[which], true);
        // The presets dock computes its thumbnails one per timer tick; they
        // are done when ten ticks in a row find nothing to compute.
        for (int quiet = 0; quiet < 10;) {
            const double t = timed([] {
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
            });
            quiet = t < 0.005 ? quiet + 1 : 0;
        }
        settle();
        loaded = which;
    }

    // Lets the timers and queued calls that a step leaves behind run out.
    static void settle()
    {
        QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
        while (events && events->processEvents(QEventLoop::AllEvents)) {
        }
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

double load1()
{
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}


// One run of the chain on the buffer the window shows (the full-size one,
// the preview buffer in preview mode), as the window's steps start it.
void runOnShownBuffer(HDRMainWindow &window, CPostProcessing &chain)
{
    CExposureSeries *series = window.exposureSeries();
    int w = 0, h = 0;
    const quint16 *input = window.getHDRImageBuffer(&w, &h);
    chain.SetExposureSeries(series);
    CPostProcessing::SetInputImage(input, w, h, w, h, false);
    chain.Process(series->m_iWidth, series->m_iHeight, false);
}

enum EStep { Rotation = 0, PresetClick, SliderStep, StepCount };
const double kTargets[StepCount] = {3.0, 1.3, 1.3};
double g_baselineSeconds[StepCount][2] = {};

// Runs the timed body per iteration (manual time); for a baseline, stores
// the mean, else reports it against the stored baseline.
template <typename F> void measure(benchmark::State &state, EStep step, bool baseline, F &&body)
{
    Setup &s = setup();
    const int which = int(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        const double t = timed(body);
        state.SetIterationTime(t);
        total += t;
    }
    const double mean = total / double(state.iterations());
    state.SetLabel(kPhotos[which].name);
    int w = 0, h = 0;
    s.window->getHDRImageBuffer(&w, &h);
    state.counters["shown_MP"] = double(w) * h / 1e6;
    state.counters["load1"] = load1();
    if (baseline) {
        g_baselineSeconds[step][which] = mean;
        return;
    }
    if (g_baselineSeconds[step][which] > 0.0)
        state.counters["x_baseline"] = mean / g_baselineSeconds[step][which];
    state.counters["target"] = kTargets[step];
}

// Loads the photo of the case; false (and the case skipped) when it did not load.
bool ready(benchmark::State &state)
{
    Setup &s = setup();
    s.load(int(state.range(0)));
    CExposureSeries *series = s.window->exposureSeries();
    if (!series || series->m_exposures.isEmpty() || !s.window->livePostProcessing()) {
        state.SkipWithError("the photo did not load");
        return false;
    }
    return true;
}

// The exposure's picture turned alone (the series' own turn of an exposure,
// without its de-ghost maps) and one run of the live chain.
void BM_TurnPictureAndOneChainRun(benchmark::State &state)
{
    if (!ready(state))
        return;
    Setup &s = setup();
    const CExposure &shown = *s.window->exposureSeries()->m_exposures[0];
    CExposure turned;
    turned.m_iWidth = shown.m_iWidth;
    turned.m_iHeight = shown.m_iHeight;
    turned.m_iPreviewWidth = shown.m_iPreviewWidth;
    turned.m_iPreviewHeight = shown.m_iPreviewHeight;
    if (!turned.Allocate()) {
        state.SkipWithError("no memory for the exposure");
        return;
    }
    std::memcpy(turned.m_pImage, shown.m_pImage, MP_PixelCount(shown.m_iWidth, shown.m_iHeight) * 6);
    // The picture's buffers alone: no de-ghost maps to turn.
    std::free(turned.m_pDeGhostMap);
    std::free(turned.m_pPreviewDeGhostMap);
    turned.m_pDeGhostMap = turned.m_pPreviewDeGhostMap = nullptr;
    CPostProcessing *chain = s.window->livePostProcessing();
    measure(state, Rotation, true, [&] {
        turned.RotateRight();
        runOnShownBuffer(*s.window, *chain);
    });
}

// The preview's "turn right" button to the turned result shown.
void BM_RotateShownResult(benchmark::State &state)
{
    if (!ready(state))
        return;
    CImagePreviewBase *preview = setup().window->imagePreview();
    measure(state, Rotation, false, [&] {
        emit preview->SigRotateRight();
        Setup::settle();
    });
}

// The preset clicks alternate between the second and the third tile. The
// baseline runs the tile's preset on the shown buffer, the step clicks the
// tile and waits for its preset's result shown.
void presetCase(benchmark::State &state, bool baseline)
{
    if (!ready(state))
        return;
    HDRMainWindow &window = *setup().window;
    auto *dock = dynamic_cast<HDRPresetsDockWidget *>(window.presetsDock());
    if (!dock || dock->presetCount() < 3) {
        state.SkipWithError("the presets dock has fewer than three tiles");
        return;
    }
    int n = 0;
    measure(state, PresetClick, baseline, [&] {
        HDRPresetGroupBox *tile = dock->getPresetGroupBox(1 + (n++ % 2));
        if (baseline) {
            runOnShownBuffer(window, *tile->preset());
            return;
        }
        dock->labelClicked(tile);
        Setup::settle();
    });
}

void BM_ClickedPresetsRun(benchmark::State &state) { presetCase(state, true); }
void BM_PresetClickToShownPreview(benchmark::State &state) { presetCase(state, false); }

// The first slider of the live chain's first operator that has one, as the
// post-processing dock shows it; null (the case skipped) when none has.
HDRSlider *firstSlider(benchmark::State &state)
{
    HDRMainWindow &window = *setup().window;
    HDRPostProcessingDockWidget *dock = window.postProcessingDock();
    CPostProcessing *chain = window.livePostProcessing();
    for (int row = 0; dock && chain && row < int(chain->Operators().size()); ++row) {
        const SOperatorPage &page = dock->operatorPage(dock->findOperatorIndex(chain->Operators()[size_t(row)].uiId));
        if (!page.sliders.empty()) {
            dock->selectOperator(row);
            return page.sliders.at(0);
        }
    }
    state.SkipWithError("no operator of the live chain has a slider");
    return nullptr;
}

void BM_LiveChainRun(benchmark::State &state)
{
    if (!ready(state))
        return;
    HDRMainWindow &window = *setup().window;
    measure(state, SliderStep, true, [&] { runOnShownBuffer(window, *window.livePostProcessing()); });
}

// A step of that slider to the chain's new result shown.
void BM_SliderStepToShownPreview(benchmark::State &state)
{
    if (!ready(state))
        return;
    HDRSlider *slider = firstSlider(state);
    if (!slider)
        return;
    const int low = slider->minimum() + (slider->maximum() - slider->minimum()) / 4;
    const int high = slider->maximum() - (slider->maximum() - slider->minimum()) / 4;
    bool up = false;
    measure(state, SliderStep, false, [&] {
        up = !up;
        slider->setValueSilently(up ? high : low);
        emit slider->valueUpdated();
        Setup::settle();
    });
}

// Both steps of a photo and their baselines run before the next photo is
// loaded: four quarter turns leave it upright again.
void registerSteps()
{
    const std::pair<const char *, void (*)(benchmark::State &)> steps[] = {
        {"BM_TurnPictureAndOneChainRun", BM_TurnPictureAndOneChainRun},
        {"BM_RotateShownResult", BM_RotateShownResult},
        {"BM_ClickedPresetsRun", BM_ClickedPresetsRun},
        {"BM_PresetClickToShownPreview", BM_PresetClickToShownPreview},
        {"BM_LiveChainRun", BM_LiveChainRun},
        {"BM_SliderStepToShownPreview", BM_SliderStepToShownPreview}};
    for (int photo = 0; photo < 2; ++photo)
        for (const auto &step : steps)
            benchmark::RegisterBenchmark(step.first, step.second)
                ->Arg(photo)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(4);
}

} // namespace

int main(int argc, char **argv)
{
    registerSteps();
    return windowbench::RunInPrivateHome(argc, argv, [] { setup().window.reset(); });
}
