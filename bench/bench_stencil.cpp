// The stencil best-match search on a 1024 x 1024 texture made from a
// photograph: one search at radius 0.03, and the searches and paint of the
// texture-from-photo seam mending at that radius (50 stencils along the two
// middle lines, then the single centre stencil twice: 52 searches).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <FreeImage.h>
#include <QByteArray>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "engine/stencil_color_table.h"
#include "operators/painting/stencil_paint.h"
#include "bench/family_bench.h"
#include "tests/operators/operator_test_support.h"

namespace {

constexpr int kSide = 1024;
constexpr float kRadius = 0.03f;

// SeaRock2 stretched to 1024 x 1024 (8-bit samples times 257); noise of the
// same size when the photograph cannot be read.
const std::vector<uint16_t> &texture()
{
    static const std::vector<uint16_t> img = familybench::photoImage("brackets/SeaRock/SeaRock2.jpg", kSide, kSide);
    return img;
}

// CPU seconds of the whole process, every thread: the busy machine this runs
// on stretches the wall time, not this.
double processCpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void setUp()
{
    static const bool done = [] {
        MP_StencilInitColorTable();
        return true;
    }();
    (void)done;
    MP_SetThreadCountInternal(std::max(1, QThread::idealThreadCount()));
}

// The seam stencils at relative radius `size`: m pairs on the two middle lines.
struct SeamStencils
{
    std::vector<float> tx, ty, r, sx, sy;
    explicit SeamStencils(float size)
    {
        const int m = std::min(100, int(1.5f / size * 0.5f));
        const float half = float(m) * 0.5f;
        for (int j = 0; j < m; ++j) {
            const float w = 1.0f - std::fabs(half - float(j)) / half;
            const float s = (j % 2 == 0) ? -1.0f : 1.0f;
            const float a = s * w * 0.15f * size;
            const float b = 0.8f * size + float(j) * (1.0f - 1.6f * size) / float(m - 1);
            add(0.5f + a, b, size);
            add(b, 0.5f - a, size);
        }
    }
    void add(float x, float y, float radius)
    {
        tx.push_back(x);
        ty.push_back(y);
        r.push_back(radius);
        sx.push_back(-1.0f);
        sy.push_back(-1.0f);
    }
    int count() const { return int(tx.size()); }
};

// Every search prints its timing line to stdout; filter them when reading.
void BM_StencilFindBestMatchOne(benchmark::State &state)
{
    setUp();
    const std::vector<uint16_t> &img = texture();
    float tx = 0.5f, ty = 0.5f, r = kRadius, sx = 0.0f, sy = 0.0f;
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        const int result = MP_StencilFindBestMatch(1.0f, 1, 0, &tx, &ty, &r, kSide, kSide, img.data(), &sx, &sy);
        benchmark::DoNotOptimize(result);
    }
    state.counters["cpu_ms"] = (processCpuSeconds() - cpu0) * 1000.0 / double(state.iterations());
    state.counters["threads"] = MP_UI_GetThreadCount();
}

void BM_StencilCopySeamSet(benchmark::State &state)
{
    setUp();
    std::vector<uint16_t> work;
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        work = texture();
        SeamStencils seam(kRadius);
        state.ResumeTiming();
        const double cpu0 = processCpuSeconds();
        for (int i = 0; i < seam.count(); ++i)
            MP_StencilFindBestMatch(1.0f, seam.count(), i, seam.tx.data(), seam.ty.data(), seam.r.data(), kSide,
                                    kSide, work.data(), &seam.sx[i], &seam.sy[i]);
        MP_StencilPaint(seam.count(), seam.tx.data(), seam.ty.data(), seam.r.data(), seam.sx.data(),
                        seam.sy.data(), kSide, kSide, work.data(), work.data());
        for (int pass = 0; pass < 2; ++pass) {
            float tx = 0.5f, ty = 0.5f, r = kRadius, sx = -1.0f, sy = -1.0f;
            MP_StencilFindBestMatch(1.0f, 1, 0, &tx, &ty, &r, kSide, kSide, work.data(), &sx, &sy);
            MP_StencilPaint(1, &tx, &ty, &r, &sx, &sy, kSide, kSide, work.data(), work.data());
        }
        benchmark::ClobberMemory();
        cpu += processCpuSeconds() - cpu0;
    }
    state.counters["cpu_ms"] = cpu * 1000.0 / double(state.iterations());
    state.counters["searches"] = double(SeamStencils(kRadius).count() + 2);
    state.counters["threads"] = MP_UI_GetThreadCount();
}

} // namespace

BENCHMARK(BM_StencilFindBestMatchOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StencilCopySeamSet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
