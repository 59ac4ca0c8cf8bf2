// The painting, polygon, brush, chalk and mosaic operators at catalogue
// defaults, unit multiplier 1, on Flowers2.jpg scaled to 6000 x 4000 and
// times 257 (RGB48), all threads, beside a plain copy. Each row's ratio
// counter is its time over the whole time, measured in the same run, of an
// outside tool on the same picture (a 16-bit PPM) with as many threads:
// `convert-im6.q16 -paint 3` (x_paint), `-charcoal 2` (x_charcoal), `gmic
// polygonize` (x_polygonize) and `gmic mosaic` (x_mosaic), both runs of
// tens of seconds timed once per run, `vips gaussblur` sigma 10
// (x_gaussblur), `vips colourspace lch` (x_lch). The table at the end gives
// the medians over repetitions, the targets and the load averages.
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
    familybench::record(state, "Copy", familybench::timeCopy(state, flowers(), familybench::target()));
}

using familybench::Baseline;
const Baseline kPaint{"x_paint", {"convert-im6.q16", {"%in", "-paint", "3", "%out"}, "convert -paint"}, {}};
const Baseline kCharcoal{"x_charcoal", {"convert-im6.q16", {"%in", "-charcoal", "2", "%out"}, "convert -charcoal"}, {}};
const Baseline kPolygonize{
    "x_polygonize", {"gmic", {"%in", "polygonize", ",", "-o", "%out"}, "gmic polygonize"}, {}, true};
const Baseline kMosaic{"x_mosaic", {"gmic", {"%in", "mosaic", ",", "-o", "%out"}, "gmic mosaic"}, {}, true};
const Baseline kGaussblur{"x_gaussblur", {"vips", {"gaussblur", "%in", "%out", "10"}, "vips gaussblur 10"}, {}, false,
                          "out.v"};
const Baseline kLch{"x_lch", {"vips", {"colourspace", "%in", "%out", "lch"}, "vips colourspace lch"}, {}, false, "out.v"};

void BM_Line(benchmark::State &state, const char *kernel, const Baseline *baseline, double target)
{
    sweep::installSyntheticPaintingTextures();
    familybench::runAgainstBaseline(
        state, kernel, kernel, [&] { return defaults(kernel); }, flowers(), familybench::target(), *baseline,
        target);
}

} // namespace

#define PAINT_LINE(name, kernel, baseline, target)                                                          \
    BENCHMARK_CAPTURE(BM_Line, name, kernel, &baseline, target)                                              \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
PAINT_LINE(Painting, KernelName::MP_calcPixelPainting, kPaint, 0.75);
PAINT_LINE(Oelbild, KernelName::MP_calcPixelOelbild, kPaint, 1.5);
PAINT_LINE(Paintbrush, KernelName::MP_calcPixelPaintbrush, kPaint, 0.75);
PAINT_LINE(ChalkPaint, KernelName::MP_calcPixelChalkPaint, kCharcoal, 1.0);
PAINT_LINE(Polygonize, KernelName::MP_calcPixelPolygonize, kPolygonize, 0.25);
PAINT_LINE(LightPaint, KernelName::MP_calcPixelLightPaint, kGaussblur, 1.5);
PAINT_LINE(DiduMosaik, KernelName::MP_calcPixelDiduMosaik, kMosaic, 0.5);
PAINT_LINE(ThemeMosaik, KernelName::MP_calcPixelThemeMosaik, kMosaic, 0.25);
PAINT_LINE(Bubble, KernelName::MP_calcPixelBubble, kLch, 3.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    familybench::initEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    familybench::printRows();
    MP_UI_ReleaseAll();
    return 0;
}
