// Engine-side views: one panorama frame of 1600 x 800 from a 6000 x 3000
// equirectangular source (target: 25 frames per second or better, i.e. under
// 40 ms) and one histogram of a 24-megapixel image, both at all threads.
#include <benchmark/benchmark.h>

#include <QThread>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/views/histogram.h"
#include "engine/views/panorama_view.h"

namespace {

// Random RGB48 pixels from the engine's generator rule.
std::vector<uint16_t> noiseImage(int w, int h)
{
    std::vector<uint16_t> v(size_t(w) * h * 3);
    uint32_t s = 0x12345678u;
    for (auto &x : v) {
        s = s * 214013u + 2531011u;
        x = uint16_t(s >> 16);
    }
    return v;
}

void setThreads()
{
    static bool done = false;
    if (!done) {
        MP_SetSettingsInitValues();
        MP_SetThreadCountInternal(QThread::idealThreadCount());
        done = true;
    }
}

void BM_PanoramaFrame(benchmark::State &state)
{
    setThreads();
    constexpr int kPanoW = 6000, kPanoH = 3000, kViewW = 1600, kViewH = 800;
    static const std::vector<uint16_t> pano = noiseImage(kPanoW, kPanoH);
    std::vector<uint32_t> view(size_t(kViewW) * kViewH);
    // Pitch from the argument in hundredths of a radian: the horizon, and a
    // view near the pole where many tiles take the exact path.
    const float pitch = float(state.range(0)) / 100.0f;
    float yaw = 0.0f;
    for (auto _ : state) {
        MP_UI_CalcPanoramaView(yaw, pitch, 1.0f, kViewW, kViewH, kViewW, kPanoW, kPanoH, pano.data(), view.data());
        benchmark::DoNotOptimize(view.data());
        benchmark::ClobberMemory();
        yaw += 0.01f;  // the viewer's animation turns the camera between frames
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["threads"] = MP_UI_GetThreadCount();
}

void BM_Histogram24MP(benchmark::State &state)
{
    setThreads();
    constexpr int kW = 6000, kH = 4000, kOutW = 512, kOutH = 200;
    static const std::vector<uint16_t> img = noiseImage(kW, kH);
    std::vector<uint32_t> out(size_t(kOutW) * kOutH);
    for (auto _ : state) {
        MP_UI_calcHistogram(img.data(), out.data(), kOutW, kW, kH, kOutW, kOutH, 1, 1, 1, 1, 0, 1);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = MP_UI_GetThreadCount();
}

} // namespace

BENCHMARK(BM_PanoramaFrame)->Arg(0)->Arg(140)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Histogram24MP)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
