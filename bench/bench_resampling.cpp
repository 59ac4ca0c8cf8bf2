// Resampling a 6000 x 4000 RGB48 image to fit 1920 x 1080 (box averaging, factor
// 3.7) at all threads, beside a plain copy of the same source bytes.
#include <benchmark/benchmark.h>

#include <QThread>
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/resampling.h"

namespace {

// Times the shrinking of a noise image by box averaging and by the bilinear path, with a
// single-threaded memcpy of the source as the yardstick. All lines share one source image, built
// on first use, and allocate their target before the timed loop. The two resampling lines set the
// engine's thread count first.
const int kW = 6000, kH = 4000;

const std::vector<uint16_t> &sourceImage()
{
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v((size_t)kW * kH * 3);
        uint32_t s = 12345;
        for (auto &x : v) {
            // The fixed seed gives the same picture in each run. The upper 16 bits are kept
            // because the low bits of such a generator repeat after short periods.
            s = s * 214013u + 2531011u;
            x = (uint16_t)(s >> 16);
        }
        return v;
    }();
    return img;
}

void useAllThreads()
{
    MP_SetThreadCountInternal(QThread::idealThreadCount());
}

void BM_CopySource(benchmark::State &state)
{
    const auto &src = sourceImage();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // Counts the 24 million source pixels of each iteration, not the target's, so the rates of all
    // lines compare directly.
    state.counters["MPix/s"] = benchmark::Counter((double)kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ResampleToFit1920x1080(benchmark::State &state)
{
    useAllThreads();
    const auto &src = sourceImage();
    // Fit: the larger ratio (4000 / 1080) decides, 1620 x 1080.
    const float scale = std::max((float)kW / 1920.0f, (float)kH / 1080.0f);
    // The ratios are 3.125 for the width and about 3.704 for the height; dividing both sides by
    // the larger keeps the picture inside the box.
    const int tw = (int)(kW / scale), th = (int)(kH / scale);
    std::vector<uint16_t> dst((size_t)tw * th * 3);
    for (auto _ : state) {
        MP_MT_zoomPreviewPicture(tw, th, tw, kW, kH, 0, 0, kW, kH, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = MP_UI_GetThreadCount();
    state.counters["MPix/s"] = benchmark::Counter((double)kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// The bilinear path, at a reduction just under 2 (6000 / 3001), for comparison
// with the box path above.
void BM_ResampleBilinear3000x2000(benchmark::State &state)
{
    useAllThreads();
    const auto &src = sourceImage();
    // One pixel more than half on each side: 6000 / 3001 is about 1.9993, whereas 3000 would make
    // the reduction exactly 2.
    const int tw = 3001, th = 2001;
    std::vector<uint16_t> dst((size_t)tw * th * 3);
    for (auto _ : state) {
        MP_MT_zoomPreviewPicture(tw, th, tw, kW, kH, 0, 0, kW, kH, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] = benchmark::Counter((double)kW * kH / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_CopySource)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleToFit1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleBilinear3000x2000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
