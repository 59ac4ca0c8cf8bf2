// The artistic operators with drivers (pencil drawing, comic style, the
// relief operators, Mandelbrot, C64 colours, sky, lens light and patterns) at
// catalogue defaults, unit multiplier 1, on Flowers2.jpg scaled
// to 6000 x 4000 and times 257 (RGB48), all threads, beside a plain copy.
// Each line's ratio counter compares it with the time an outside tool takes
// for the same bytes and threads on this machine (seconds below):
// `convert-im6.q16 -charcoal 2` 4.7 s (x_charcoal), `gmic mandelbrot` 2.1 s
// (x_mandelbrot), `convert-im6.q16 -remap` 3.5 s (x_remap), `gmic
// light_relief` 7.2 s (x_light_relief).
//
// Targets: PencilPaint <= 1 x_charcoal; ComicPaint <= 0.5 x_charcoal;
// LightTuner, WaxPaint, Plastics, AddReflector, SoftRelief each <= 0.6
// x_light_relief; Mandelbrot <= 0.75 x_mandelbrot; C64 <= 0.25 x_remap.
//
// Sky, lens light and patterns against `vips colourspace lch` 0.3 s (x_lch),
// `vips affine` 30 degrees 0.35 s (x_affine), `vips gaussblur` sigma 10 1.4 s
// (x_gaussblur), `convert-im6.q16 -ordered-dither h8x8o` 0.8 s (x_dither) and
// `gmic lightrays` 7.2 s (x_lightrays). Targets: Stars, Regenbogen,
// PolarLight <= 1 x_lch; Reflection <= 1.5 x_affine; Ornament <= 0.5
// x_gaussblur; Halftone <= 1 x_dither; LensFlare, LensGlow <= 0.25
// x_lightrays.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_init.h"
#include "engine/kernel_names.h"
#include "tests/support/catalogue_defaults.h"

namespace {

constexpr double kCharcoalSeconds = 4.7;
constexpr double kMandelbrotSeconds = 2.1;
constexpr double kRemapSeconds = 3.5;
constexpr double kLightReliefSeconds = 7.2;
constexpr double kLchSeconds = 0.3;
constexpr double kAffineSeconds = 0.35;
constexpr double kGaussblurSeconds = 1.4;
constexpr double kDitherSeconds = 0.8;
constexpr double kLightraysSeconds = 7.2;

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

void runLine(benchmark::State &state, const char *kernel, const char *counter, double reference)
{
    const double seconds = familybench::timeKernelRuns(
        state, kernel, [&] { return defaults(kernel); }, flowers().data(), familybench::target().data());
    if (seconds < 0.0)
        return;
    familybench::setCounters(state, seconds);
    state.counters[counter] = seconds / double(state.iterations()) / reference;
}

void BM_PencilPaint(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelPencilPaint, "x_charcoal", kCharcoalSeconds);
}
void BM_Mandelbrot(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelMandelbrot, "x_mandelbrot", kMandelbrotSeconds);
}
void BM_C64(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelC64, "x_remap", kRemapSeconds);
}

void BM_ComicPaint(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelComicPaint, "x_charcoal", kCharcoalSeconds);
}
void BM_Relief(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_light_relief", kLightReliefSeconds);
}
void BM_Halftone(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelHalftone, "x_dither", kDitherSeconds);
}
void BM_Stars(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelStars, "x_lch", kLchSeconds);
}
void BM_Regenbogen(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelRegenbogen, "x_lch", kLchSeconds);
}
void BM_PolarLight(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelPolarLight, "x_lch", kLchSeconds);
}
void BM_Reflection(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelReflection, "x_affine", kAffineSeconds);
}
void BM_LensFlare(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelLensFlare, "x_lightrays", kLightraysSeconds);
}
void BM_LensGlow(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelLensGlow, "x_lightrays", kLightraysSeconds);
}
void BM_Ornament(benchmark::State &state)
{
    runLine(state, KernelName::MP_calcPixelOrnament, "x_gaussblur", kGaussblurSeconds);
}

} // namespace

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PencilPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ComicPaint)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Relief, LightTuner, KernelName::MP_calcPixelLightTuner)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Relief, WaxPaint, KernelName::MP_calcPixelWaxPaint)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Relief, Plastics, KernelName::MP_calcPixelPlastics)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Relief, AddReflector, KernelName::MP_calcPixelAddReflector)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Relief, SoftRelief, KernelName::MP_calcPixelSoftRelief)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Mandelbrot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_C64)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Halftone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Stars)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Regenbogen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PolarLight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Reflection)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LensFlare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LensGlow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Ornament)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
