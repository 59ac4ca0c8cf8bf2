// The panorama viewer's frame on a 1920 x 1080 screen (a 1728 x 864 view) of
// a 6000 x 3000 panorama (Flowers2 enlarged): one turning frame through the
// window's motion, render and pixmap, beside the bare MP_UI_CalcPanoramaView
// render of the same view. The frame should cost at most 1.3 times the bare
// render.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <FreeImage.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/engine_init.h"
#include "engine/views/panorama_view.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "gui/dock_host.h"
#include "tools/HDRPanoramaView.h"

namespace {

// Width and height size the sample buffer, the rescaled photo and the size reported to the engine,
// so change them only here: 6000 x 3000 x 3 samples of 16 bits is 108 MB.
constexpr int kImageW = 6000, kImageH = 3000;

class PanoramaHost : public IDockHost
{
public:
    std::vector<uint16_t> pixels;
    // Lends the host's own buffer without a copy, so the pixels must not be resized while a view
    // may still read them.
    const quint16 *displayImageBuffer(int *w, int *h) override
    {
        *w = kImageW;
        *h = kImageH;
        return pixels.data();
    }
};

PanoramaHost &host()
{
    static PanoramaHost h;
    // The empty buffer marks the first call: engine start and photo loading happen once, before
    // either benchmark starts its clock.
    if (h.pixels.empty()) {
        MP_UI_Init("", QThread::idealThreadCount());
        FIBITMAP *photo =
            QtFreeImage_Load(FIF_JPEG, QStringLiteral(TV_TESTDATA_DIR "/brackets/Flowers/Flowers2.jpg"), 0);
        FIBITMAP *large = photo ? FreeImage_Rescale(photo, kImageW, kImageH, FILTER_BILINEAR) : nullptr;
        // Mid-grey goes in first, so a photo that fails to load or rescale still leaves a
        // full-size buffer to render, though of a flat picture.
        h.pixels.assign(size_t(kImageW) * kImageH * 3, 0x8000);
        if (large)
            own_FreeImage_ConvertToRGB16(large, h.pixels.data(), true);
        if (large)
            FreeImage_Unload(large);
        if (photo)
            FreeImage_Unload(photo);
    }
    return h;
}

// Written by the bare benchmark and read by the frame benchmark. The library may call a benchmark
// several times with growing iteration counts; the last call's mean stays here.
double g_bareMs = 0.0;
int g_viewW = 0, g_viewH = 0;

void BM_BarePanoramaView(benchmark::State &state)
{
    PanoramaHost &h = host();
    const QSize size = HDRPanoramaView::ViewSize(QSize(1920, 1080));
    g_viewW = size.width();
    g_viewH = size.height();
    std::vector<uint32_t> view(size_t(g_viewW) * g_viewH);
    double seconds = 0.0;
    float yaw = -1.57f;
    for (auto _ : state) {
        // A small step per iteration keeps successive renders from being the same view.
        yaw += 0.003f;
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_CalcPanoramaView(yaw, 0.1f, 1.0f, g_viewW, g_viewH, g_viewW, kImageW, kImageH, h.pixels.data(),
                               view.data());
        benchmark::DoNotOptimize(view.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_bareMs = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = g_bareMs;
    std::printf("bare MP_UI_CalcPanoramaView %d x %d: %.2f ms\n", g_viewW, g_viewH, g_bareMs);
}

void BM_PanoramaFrame(benchmark::State &state)
{
    PanoramaHost &h = host();
    HDRPanoramaView window(nullptr, &h);
    // A mismatch is only reported: the ratio would then compare different pixel counts. It also
    // shows when a filter leaves out the bare run, as the sizes are still 0.
    if (window.viewWidth() != g_viewW || window.viewHeight() != g_viewH)
        std::printf("view %d x %d differs from the bare render's\n", window.viewWidth(), window.viewHeight());
    window.resetClicked();
    window.setZoom(1.0f);
    double seconds = 0.0;
    for (auto _ : state) {
        // Turning: every frame is drawn.
        window.setDirection(window.yaw(), 0.1f, 0.09f, 0.0f);
        // The clock starts after the direction is set, so only calcView counts towards the frame.
        const auto t0 = std::chrono::steady_clock::now();
        window.calcView();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    // Without a bare time there is no ratio; the printed line then shows 0.00.
    if (g_bareMs > 0.0)
        state.counters["x_bare"] = ms / g_bareMs;
    std::printf("panorama frame %d x %d: %.2f ms, %.2f x the bare render\n", window.viewWidth(),
                window.viewHeight(), ms, g_bareMs > 0.0 ? ms / g_bareMs : 0.0);
}

// Benchmarks run in registration order by default, so the bare render must stay first.
BENCHMARK(BM_BarePanoramaView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanoramaFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // An offscreen screen of 1920 x 1080, so the window picks the 1728 x 864 view.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing flushes the JSON to disk before Qt reads it.
    file.close();
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. It
    // replaces any platform set by the caller.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
