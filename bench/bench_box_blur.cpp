// Box blur of a 6000 x 4000 RGB48 image at radius 5 and 50 on all threads,
// beside a plain copy of the same bytes. Running sums should make the cost
// independent of the radius.
#include <benchmark/benchmark.h>

#include <QThread>

#include <cstring>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"

namespace {

const int kWidth = 6000;
const int kHeight = 4000;

std::vector<uint16_t> &image()
{
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v(size_t(kWidth) * kHeight * 3);
        unsigned s = 12345;
        for (auto &x : v) {
            s = s * 1664525u + 1013904223u;
            x = uint16_t(s >> 16);
        }
        return v;
    }();
    return img;
}

void setThreads(int n)
{
    MP_SetThreadCountInternal(n > 0 ? n : QThread::idealThreadCount());
}

void BM_CopyRGB48(benchmark::State &state)
{
    const std::vector<uint16_t> &src = image();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] =
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CopyRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0): radius; range(1): threads (0 = all). The one-thread runs compare
// the work with the single-threaded copy on a machine shared with other jobs.
void BM_BoxBlurRGB48(benchmark::State &state)
{
    setThreads(int(state.range(1)));
    const int radius = int(state.range(0));
    const std::vector<uint16_t> &src = image();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        const int rc = MP_MT_BlurRGB48BufferKernelSize(radius, 1, kWidth, kHeight, src.data(), dst.data(), 6, 6);
        benchmark::DoNotOptimize(rc);
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = MP_UI_GetThreadCount();
    state.counters["MPix/s"] =
        benchmark::Counter(double(kWidth) * kHeight, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BoxBlurRGB48)
    ->Args({5, 0})
    ->Args({50, 0})
    ->Args({5, 1})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
