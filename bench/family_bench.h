// What every operator-family benchmark shares: a 6000 x 4000 RGB48 noise
// image, a target of the same size, and the plain copy of those bytes that
// each kernel's time is reported against (MP/s and x_copy counters).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/operators/operator_test_support.h"

namespace familybench {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

inline std::vector<uint16_t> &source()
{
    static std::vector<uint16_t> img = optest::randomImage(kWidth, kHeight, 4711u);
    return img;
}

inline std::vector<uint16_t> &target()
{
    static std::vector<uint16_t> img(source().size());
    return img;
}

// Seconds of one plain copy, set by BM_Copy (registered first).
inline double g_copySeconds = 0.0;

inline void setCounters(benchmark::State &state, double seconds)
{
    const double perRun = seconds / double(state.iterations());
    state.counters["MP/s"] = kMegapixels / perRun;
    if (g_copySeconds > 0.0)
        state.counters["x_copy"] = perRun / g_copySeconds;
}

inline void BM_Copy(benchmark::State &state)
{
    const size_t bytes = source().size() * sizeof(uint16_t);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(target().data(), source().data(), bytes);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_copySeconds = seconds / double(state.iterations());
    setCounters(state, seconds);
}

} // namespace familybench
