// The gradient streak, stroke and particle operators at catalogue defaults,
// unit multiplier 1, on Flowers2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy; snow and bubbles with the
// shipped pack's atlas and pictures in their slots. Each row's ratio counter
// is its time over the whole time, measured in the same run, of an outside
// tool on the same picture (a 16-bit PPM) with as many threads:
// `gmic rodilius` (x_rodilius, a run of minutes: timed once per run),
// `gmic smooth 60,0.7,0.3,0.6,1.1,0.8,30` (x_smooth, also once) and
// `convert-im6.q16 +noise Gaussian` (x_noise). The table at the end gives the
// medians over repetitions, the targets and the load averages.
//
// Targets: Kirlian <= 0.75 x_rodilius, Fire <= 1 x_rodilius, Smoke <= 0.5
// x_rodilius; SoftKirlian, FluidKirlian <= 0.75 x_smooth; Rain, Hatching,
// Snow, AirBubbles, SoapBubbles <= 0.5 x_noise.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/kernel_names.h"
#include "engine/texture_catalogue.h"
#include "resources/textures/texture_pack.h"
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

// The snow atlas and the bubble pictures of the shipped pack in their slots.
void installParticleTextures()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const TextureCatalogue::SEntry &e : TextureCatalogue::Entries()) {
        if (e.family != "snow" && e.family != "bubble")
            continue;
        const TexturePack::SCanvas c = TexturePack::MakeEntry(e);
        MP_UI_AllocTexture(e.slot, c.width, c.height, 6, 0);
        if (void *d = MP_WaitForTexture(e.slot).data)
            std::memcpy(d, c.rgb.data(), c.rgb.size() * 2);
    }
}

void BM_Copy(benchmark::State &state)
{
    familybench::record(state, "Copy", familybench::timeCopy(state, flowers(), familybench::target()));
}

const familybench::Baseline kRodilius{"x_rodilius", {"gmic", {"%in", "rodilius", ",", "-o", "%out"}, "gmic rodilius"}, {},
                                      true};
const familybench::Baseline kSmooth{
    "x_smooth", {"gmic", {"%in", "smooth", "60,0.7,0.3,0.6,1.1,0.8,30", "-o", "%out"}, "gmic smooth"}, {}, true};
const familybench::Baseline kNoise{
    "x_noise", {"convert-im6.q16", {"%in", "+noise", "Gaussian", "%out"}, "convert +noise Gaussian"}, {}};

void BM_Line(benchmark::State &state, const char *kernel, const familybench::Baseline *baseline, double target)
{
    installParticleTextures();
    familybench::runAgainstBaseline(
        state, kernel, kernel, [&] { return defaults(kernel); }, flowers(), familybench::target(), *baseline,
        target);
}

} // namespace

#define TV_LINE(name, kernel, baseline, target, iterations)                                                    \
    BENCHMARK_CAPTURE(BM_Line, name, kernel, &baseline, target)                                                \
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations)

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
TV_LINE(Kirlian, KernelName::MP_calcPixelKirlian, kRodilius, 0.75, 1);
TV_LINE(Fire, KernelName::MP_calcPixelFire, kRodilius, 1.0, 1);
TV_LINE(Smoke, KernelName::MP_calcPixelSmoke, kRodilius, 0.5, 1);
TV_LINE(SoftKirlian, KernelName::MP_calcPixelSoftKirlian, kSmooth, 0.75, 1);
TV_LINE(FluidKirlian, KernelName::MP_calcPixelFluidKirlian, kSmooth, 0.75, 1);
TV_LINE(Rain, KernelName::MP_calcPixelRain, kNoise, 0.5, 2);
TV_LINE(Hatching, KernelName::MP_calcPixelHatching, kNoise, 0.5, 2);
TV_LINE(Snow, KernelName::MP_calcPixelSnow, kNoise, 0.5, 2);
TV_LINE(AirBubbles, KernelName::MP_calcPixelAirBubbles, kNoise, 0.5, 2);
TV_LINE(SoapBubbles, KernelName::MP_calcPixelSoapBubbles, kNoise, 0.5, 2);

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
