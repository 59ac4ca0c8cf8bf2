// ARGB32 display conversion of a 6000 x 4000 RGB48 image beside a plain copy
// of the same bytes. Target: the conversion under three copies' time.
#include <benchmark/benchmark.h>

#include <QThread>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/views/display_conversion.h"

namespace {

// Times the display conversion against a memcpy over one shared pseudo-random image, built on
// first use and only read afterwards; both benchmarks report megapixels per second, so their rates
// compare directly.
constexpr int kWidth = 6000, kHeight = 4000;

const std::vector<uint16_t> &sourceImage()
{
    static const std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v(size_t(kWidth) * kHeight * 3);
        uint32_t s = 0x12345678u;
        for (auto &x : v) {
            s = s * 214013u + 2531011u;
            // The high half is taken because the low bits of such a generator repeat after short
            // cycles.
            x = uint16_t(s >> 16);
        }
        return v;
    }();
    return img;
}

void setThreads()
{
    // The library may call a benchmark function several times while settling the iteration count;
    // the flag keeps the engine setup to once.
    static bool done = false;
    if (!done) {
        MP_SetSettingsInitValues();
        MP_SetThreadCountInternal(QThread::idealThreadCount());
        done = true;
    }
}

void BM_PlainCopy(benchmark::State &state)
{
    const auto &src = sourceImage();
    // Allocated and zero-filled before the loop, which keeps first-touch page faults out of the
    // timing.
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // kIsRate divides the total by the elapsed time: 100 iterations of 24 megapixels in 2 s give
    // 1200.
    state.counters["MPix/s"] = benchmark::Counter(double(kWidth) * kHeight * 1e-6 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_ConvertRGB48ToARGB32(benchmark::State &state)
{
    setThreads();
    const auto &src = sourceImage();
    std::vector<uint32_t> dst(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        MP_UI_ConvertRGB48ToARGB32(kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MPix/s"] = benchmark::Counter(double(kWidth) * kHeight * 1e-6 * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["threads"] = MP_UI_GetThreadCount();
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time is used because the calling thread's CPU time would miss work done on other threads.
BENCHMARK(BM_ConvertRGB48ToARGB32)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
