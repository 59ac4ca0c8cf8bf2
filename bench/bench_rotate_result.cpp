// A quarter turn of the shown result in the main window, as the preview's
// button does it, on a 12-megapixel photo (Flowers2.jpg enlarged to
// 4240 x 2832) and on the 1080 x 720 photo as it stands: from the click to
// the turned picture shown, with the events it leaves behind. The baseline,
// measured in the same run on the same sizes: the turn of the exposure's
// buffers alone plus one run of the window's chain on the preview buffer.
// Target: the click within 3 times the baseline (x_baseline, target, load1).
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/HDRProgressThread.h"
#include "bench/family_bench.h"
#include "bench/window_bench_main.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "formats/qt_freeimage.h"
#include "gui/window_parts.h"
#include "mainwindow/HDRMainWindow.h"
#include "pipeline/CPostProcessing.h"
#include "program/startup_hooks.h"

namespace {

struct Photo
{
    const char *name;
    int width, height;  // 0: the file's own size
};
const Photo kPhotos[] = {{"12 MP", 4240, 2832}, {"1080x720", 0, 0}};
constexpr double kTarget = 3.0;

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
    double baselineSeconds[2] = {0.0, 0.0};
    int loaded = -1;

    Setup()
    {
        // The program's data (presets, settings) lies beside the program.
        QDir::setCurrent(QStringLiteral(TV_PROGRAM_DIR));
        InstallStartupHooks();
        MP_InstallKernelTable();
        MP_UI_Init("", QThread::idealThreadCount());
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
        const char *source = "brackets/Flowers/Flowers2.jpg";
        files[1] = QStringLiteral(TV_TESTDATA_DIR "/") + QString::fromLatin1(source);
        const int w = kPhotos[0].width, h = kPhotos[0].height;
        const std::vector<uint16_t> photo = familybench::photoImage(source, w, h);
        files[0] = dir.filePath(QStringLiteral("photo12mp.tif"));
        FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, w, h);
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, h - 1 - y));
            for (int x = 0; x < w; ++x) {
                const uint16_t *p = photo.data() + (size_t(y) * w + x) * 3;
                line[x] = {p[0], p[1], p[2]};
            }
        }
        QtFreeImage_Save(FIF_TIFF, dib, files[0], TIFF_NONE);
        FreeImage_Unload(dib);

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


// The exposure's picture turned alone (the series' own turn of an exposure,
// without its de-ghost maps) and one run of the window's chain on the series' preview buffer.
void BM_TurnBuffersAndOnePreviewRun(benchmark::State &state)
{
    Setup &s = setup();
    const int which = int(state.range(0));
    s.load(which);
    CExposureSeries *series = s.window->exposureSeries();
    CPostProcessing *chain = s.window->livePostProcessing();
    if (!series || series->m_exposures.isEmpty() || !chain || !series->m_pPreviewImage) {
        state.SkipWithError("the photo did not load");
        return;
    }
    const CExposure &shown = *series->m_exposures[0];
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
    const int pw = series->m_iPreviewWidth, ph = series->m_iPreviewHeight;
    std::vector<uint16_t> preview(series->m_pPreviewImage, series->m_pPreviewImage + MP_PixelCount(pw, ph) * 3);
    double total = 0.0;
    for (auto _ : state) {
        const double t = timed([&] {
            turned.RotateRight();
            chain->SetExposureSeries(series);
            CPostProcessing::SetInputImage(preview.data(), pw, ph, pw, ph, false);
            chain->Process(series->m_iWidth, series->m_iHeight, false);
        });
        state.SetIterationTime(t);
        total += t;
    }
    s.baselineSeconds[which] = total / double(state.iterations());
    state.SetLabel(kPhotos[which].name);
    state.counters["preview_MP"] = double(pw) * ph / 1e6;
    state.counters["load1"] = load1();
}

// The preview's "turn right" button to the turned result shown.
void BM_RotateShownResult(benchmark::State &state)
{
    Setup &s = setup();
    const int which = int(state.range(0));
    s.load(which);
    CImagePreviewBase *preview = s.window->imagePreview();
    if (!s.window->exposureSeries() || !preview) {
        state.SkipWithError("the photo did not load");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const double t = timed([&] {
            emit preview->SigRotateRight();
            Setup::settle();
        });
        state.SetIterationTime(t);
        total += t;
    }
    state.SetLabel(kPhotos[which].name);
    if (s.baselineSeconds[which] > 0.0)
        state.counters["x_baseline"] = total / double(state.iterations()) / s.baselineSeconds[which];
    state.counters["target"] = kTarget;
    state.counters["load1"] = load1();
    state.counters["stage"] = s.window->isPostProcessingStage() ? 1 : 0;
}

} // namespace

BENCHMARK(BM_TurnBuffersAndOnePreviewRun)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RotateShownResult)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_TurnBuffersAndOnePreviewRun)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RotateShownResult)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char **argv)
{
    return windowbench::RunInPrivateHome(argc, argv, [] { setup().window.reset(); });
}
