// The artistic operators with drivers (pencil drawing, comic style, the
// relief operators, Mandelbrot, C64 colours, sky, lens light and patterns) at
// catalogue defaults, unit multiplier 1, on Flowers2.jpg scaled
// to 6000 x 4000 and times 257 (RGB48), all threads, beside a plain copy.
// Each row's ratio counter is its time over the whole time, measured in the
// same run, of an outside tool on the same picture (a 16-bit PPM) with as
// many threads: `convert-im6.q16 -charcoal 2` (x_charcoal), `gmic
// mandelbrot -2.5,-2,2,2,256` (x_mandelbrot), `convert-im6.q16 -remap
// netscape:` (x_remap), `gmic light_relief` (x_light_relief), `vips
// colourspace lch` (x_lch), `vips affine` 30 degrees (x_affine), `vips
// gaussblur` sigma 10 (x_gaussblur), `convert-im6.q16 -ordered-dither h8x8o`
// (x_dither) and `gmic lightrays` (x_lightrays). The table at the end gives
// the medians over repetitions, the targets and the load averages.
//
// Targets: PencilPaint <= 1 x_charcoal; ComicPaint <= 0.5 x_charcoal;
// LightTuner, WaxPaint, Plastics, AddReflector, SoftRelief each <= 0.6
// x_light_relief; Mandelbrot <= 0.75 x_mandelbrot; C64 <= 0.25 x_remap;
// Stars, Regenbogen, PolarLight <= 1 x_lch; Reflection <= 1.5 x_affine;
// Ornament <= 0.5 x_gaussblur; Halftone <= 1 x_dither; LensFlare, LensGlow
// <= 0.25 x_lightrays.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_init.h"
#include "engine/kernel_names.h"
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
const Baseline kCharcoal{"x_charcoal", {"convert-im6.q16", {"%in", "-charcoal", "2", "%out"}, "convert -charcoal"}, {}};
const Baseline kMandelbrot{
    "x_mandelbrot", {"gmic", {"%in", "mandelbrot", "-2.5,-2,2,2,256", "-o", "%out"}, "gmic mandelbrot"}, {}};
const Baseline kRemap{"x_remap", {"convert-im6.q16", {"%in", "-remap", "netscape:", "%out"}, "convert -remap"}, {}};
const Baseline kLightRelief{"x_light_relief", {"gmic", {"%in", "light_relief", ",", "-o", "%out"}, "gmic light_relief"},
                            {}};
const Baseline kLch{"x_lch", {"vips", {"colourspace", "%in", "%out", "lch"}, "vips colourspace lch"}, {}, false, "out.v"};
const Baseline kAffine{
    "x_affine", {"vips", {"affine", "%in", "%out", "0.866025 -0.5 0.5 0.866025"}, "vips affine 30"}, {}, false, "out.v"};
const Baseline kGaussblur{"x_gaussblur", {"vips", {"gaussblur", "%in", "%out", "10"}, "vips gaussblur 10"}, {}, false,
                          "out.v"};
const Baseline kDither{
    "x_dither", {"convert-im6.q16", {"%in", "-ordered-dither", "h8x8o", "%out"}, "convert -ordered-dither"}, {}};
const Baseline kLightrays{"x_lightrays", {"gmic", {"%in", "lightrays", ",", "-o", "%out"}, "gmic lightrays"}, {}};

void BM_Line(benchmark::State &state, const char *kernel, const Baseline *baseline, double target)
{
    familybench::runAgainstBaseline(
        state, kernel, kernel, [&] { return defaults(kernel); }, flowers(), familybench::target(), *baseline,
        target);
}

} // namespace

#define TV_LINE(name, kernel, baseline, target, iterations)                                                    \
    BENCHMARK_CAPTURE(BM_Line, name, kernel, &baseline, target)                                                \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations)

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
TV_LINE(PencilPaint, KernelName::MP_calcPixelPencilPaint, kCharcoal, 1.0, 1);
TV_LINE(ComicPaint, KernelName::MP_calcPixelComicPaint, kCharcoal, 0.5, 1);
TV_LINE(LightTuner, KernelName::MP_calcPixelLightTuner, kLightRelief, 0.6, 1);
TV_LINE(WaxPaint, KernelName::MP_calcPixelWaxPaint, kLightRelief, 0.6, 1);
TV_LINE(Plastics, KernelName::MP_calcPixelPlastics, kLightRelief, 0.6, 1);
TV_LINE(AddReflector, KernelName::MP_calcPixelAddReflector, kLightRelief, 0.6, 1);
TV_LINE(SoftRelief, KernelName::MP_calcPixelSoftRelief, kLightRelief, 0.6, 1);
TV_LINE(Mandelbrot, KernelName::MP_calcPixelMandelbrot, kMandelbrot, 0.75, 2);
TV_LINE(C64, KernelName::MP_calcPixelC64, kRemap, 0.25, 3);
TV_LINE(Halftone, KernelName::MP_calcPixelHalftone, kDither, 1.0, 3);
TV_LINE(Stars, KernelName::MP_calcPixelStars, kLch, 1.0, 3);
TV_LINE(Regenbogen, KernelName::MP_calcPixelRegenbogen, kLch, 1.0, 3);
TV_LINE(PolarLight, KernelName::MP_calcPixelPolarLight, kLch, 1.0, 3);
TV_LINE(Reflection, KernelName::MP_calcPixelReflection, kAffine, 1.5, 3);
TV_LINE(LensFlare, KernelName::MP_calcPixelLensFlare, kLightrays, 0.25, 2);
TV_LINE(LensGlow, KernelName::MP_calcPixelLensGlow, kLightrays, 0.25, 2);
TV_LINE(Ornament, KernelName::MP_calcPixelOrnament, kGaussblur, 0.5, 3);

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
