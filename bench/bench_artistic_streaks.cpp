// The gradient streak, stroke and particle operators at catalogue defaults,
// unit multiplier 1, on Flowers2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy; snow and bubbles with the
// shipped pack's atlas and pictures in their slots. Each line's ratio counter
// compares it with the time an outside tool takes for the same bytes and
// threads on this machine (seconds below): `gmic rodilius` 128 s
// (x_rodilius), `gmic smooth 60,0.7,0.3,0.6,1.1,0.8,30` 22 s (x_smooth),
// `convert-im6.q16 +noise Gaussian` 1.8 s (x_noise).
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

constexpr double kRodiliusSeconds = 128.0;
constexpr double kSmoothSeconds = 22.0;
constexpr double kNoiseSeconds = 1.8;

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
    familybench::g_copySeconds = familybench::timeCopy(state, flowers(), familybench::target());
    familybench::setCounters(state, familybench::g_copySeconds * double(state.iterations()));
}

void runLine(benchmark::State &state, const char *kernel, const char *counter, double reference)
{
    installParticleTextures();
    const double seconds = familybench::timeKernelRuns(
        state, kernel, [&] { return defaults(kernel); }, flowers().data(), familybench::target().data());
    if (seconds < 0.0)
        return;
    familybench::setCounters(state, seconds);
    state.counters[counter] = seconds / double(state.iterations()) / reference;
}

void BM_Rodilius(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_rodilius", kRodiliusSeconds);
}
void BM_Smooth(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_smooth", kSmoothSeconds);
}
void BM_Noise(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_noise", kNoiseSeconds);
}

} // namespace

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Rodilius, Kirlian, KernelName::MP_calcPixelKirlian)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Rodilius, Fire, KernelName::MP_calcPixelFire)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Rodilius, Smoke, KernelName::MP_calcPixelSmoke)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Smooth, SoftKirlian, KernelName::MP_calcPixelSoftKirlian)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Smooth, FluidKirlian, KernelName::MP_calcPixelFluidKirlian)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Noise, Rain, KernelName::MP_calcPixelRain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Noise, Hatching, KernelName::MP_calcPixelHatching)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Noise, Snow, KernelName::MP_calcPixelSnow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Noise, AirBubbles, KernelName::MP_calcPixelAirBubbles)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK_CAPTURE(BM_Noise, SoapBubbles, KernelName::MP_calcPixelSoapBubbles)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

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
