// The painting, polygon, brush, chalk and mosaic operators at catalogue
// defaults, unit multiplier 1, on Flowers2.jpg scaled to 6000 x 4000 and
// times 257 (RGB48), all threads, beside a plain copy. Each line's ratio
// counter compares it with the time an outside tool takes for the same bytes
// and threads on this machine (seconds below; the tools themselves need not
// be installed): `convert-im6.q16 -paint 3` 5.7 s (x_paint), `-charcoal 2`
// 4.7 s (x_charcoal), `gmic polygonize` 42 s (x_polygonize), `gmic mosaic`
// 35 s (x_mosaic), `vips gaussblur` sigma 10 1.4 s (x_gaussblur), `vips
// colourspace lch` 0.3 s (x_lch).
//
// Targets: Painting, Paintbrush <= 0.75 x_paint; Oelbild <= 1.5 x_paint;
// ChalkPaint <= 1 x_charcoal; Polygonize <= 0.25 x_polygonize; DiduMosaik
// <= 0.5 x_mosaic; ThemeMosaik <= 0.25 x_mosaic; LightPaint <= 1.5
// x_gaussblur; Bubble <= 3 x_lch. The brush, chalk and theme textures are
// small synthetic ones in their slots.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_init.h"
#include "engine/kernel_names.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"

namespace {

constexpr double kPaintSeconds = 5.7;
constexpr double kCharcoalSeconds = 4.7;
constexpr double kPolygonizeSeconds = 42.0;
constexpr double kMosaicSeconds = 35.0;
constexpr double kGaussblurSeconds = 1.4;
constexpr double kLchSeconds = 0.3;

std::vector<uint16_t> &flowers()
{
    static std::vector<uint16_t> img = familybench::photoImage("brackets/Flowers/Flowers2.jpg");
    return img;
}

Params defaults(const char *kernel)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(familybench::kWidth, familybench::kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void BM_Copy(benchmark::State &state)
{
    familybench::g_copySeconds = familybench::timeCopy(state, flowers(), familybench::target());
    familybench::setCounters(state, familybench::g_copySeconds * double(state.iterations()));
}

void BM_Line(benchmark::State &state, const char *kernel, const char *counter, double reference)
{
    sweep::installSyntheticPaintingTextures();
    const double seconds = familybench::timeKernelRuns(
        state, kernel, [&] { return defaults(kernel); }, flowers().data(), familybench::target().data());
    if (seconds < 0.0)
        return;
    familybench::setCounters(state, seconds);
    state.counters[counter] = seconds / double(state.iterations()) / reference;
}

} // namespace

#define PAINT_LINE(name, kernel, counter, reference)                                                        \
    BENCHMARK_CAPTURE(BM_Line, name, kernel, counter, reference)                                             \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
PAINT_LINE(Painting, KernelName::MP_calcPixelPainting, "x_paint", kPaintSeconds);
PAINT_LINE(Oelbild, KernelName::MP_calcPixelOelbild, "x_paint", kPaintSeconds);
PAINT_LINE(Paintbrush, KernelName::MP_calcPixelPaintbrush, "x_paint", kPaintSeconds);
PAINT_LINE(ChalkPaint, KernelName::MP_calcPixelChalkPaint, "x_charcoal", kCharcoalSeconds);
PAINT_LINE(Polygonize, KernelName::MP_calcPixelPolygonize, "x_polygonize", kPolygonizeSeconds);
PAINT_LINE(LightPaint, KernelName::MP_calcPixelLightPaint, "x_gaussblur", kGaussblurSeconds);
PAINT_LINE(DiduMosaik, KernelName::MP_calcPixelDiduMosaik, "x_mosaic", kMosaicSeconds);
PAINT_LINE(ThemeMosaik, KernelName::MP_calcPixelThemeMosaik, "x_mosaic", kMosaicSeconds);
PAINT_LINE(Bubble, KernelName::MP_calcPixelBubble, "x_lch", kLchSeconds);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    familybench::initEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_ReleaseAll();
    return 0;
}
