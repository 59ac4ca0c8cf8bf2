// The texture overlays (glow, light frame, light leak, spot, firework,
// toning, cubes, dust, light, double exposure, film frame) at catalogue
// defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257 (RGB48), all
// threads, beside a plain copy of the same bytes. Textures of the pack's
// sizes fill the slots the defaults read.
//
// Each line's x_ref counter is its time over the seconds an outside tool
// takes for the same bytes and threads (vips, net of the copy):
// `colourspace lch` 0.32 s, `gaussblur` sigma 10 1.4 s. Targets: Tone,
// Light, Double <= 1 (lch); Filmframe <= 0.75 (lch); Cubify <= 2 (lch);
// Dust <= 0.5 (lch); Glow, LightBorder, FaultExposure, Spot, Firework <= 1
// (gaussblur). The table at the end repeats seconds, reference and ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_buffers.h"
#include "engine/kernel_names.h"
#include "tests/operators/overlay_textures.h"
#include "tests/support/catalogue_defaults.h"

namespace {

constexpr double kLchSeconds = 0.32;
constexpr double kGaussblurSeconds = 1.4;

struct Line
{
    const char *name;
    const char *kernel;
    double reference;
    double target;  // ratio to the reference
};

const Line kLines[] = {
    {"Glow", KernelName::MP_calcPixelStructureGlow, kGaussblurSeconds, 1.0},
    {"LightBorder", KernelName::MP_calcPixelLightBorder, kGaussblurSeconds, 1.0},
    {"FaultExposure", KernelName::MP_calcPixelFaultExposure, kGaussblurSeconds, 1.0},
    {"Spot", KernelName::MP_calcPixelStructureSpot, kGaussblurSeconds, 1.0},
    {"Firework", KernelName::MP_calcPixelStructureFirework, kGaussblurSeconds, 1.0},
    {"Tone", KernelName::MP_calcPixelStructureTone, kLchSeconds, 1.0},
    {"Cubify", KernelName::MP_calcPixelCubify, kLchSeconds, 2.0},
    {"Dust", KernelName::MP_calcPixelStructureDust, kLchSeconds, 0.5},
    {"Light", KernelName::MP_calcPixelStructureLight, kLchSeconds, 1.0},
    {"Double", KernelName::MP_calcPixelStructureDouble, kLchSeconds, 1.0},
    {"Filmframe", KernelName::MP_calcPixelStructureFilmframe, kLchSeconds, 0.75},
};

// The slots the defaults read, at the sizes the texture library gives them.
void installTextures()
{
    overlaytest::fillCubeSheet(3, 512, 512);
    overlaytest::fillDust(61, 512, 512);
    overlaytest::fillSlot(110, 256, 256, 6);
    overlaytest::fillSlot(140, 128, 128, 6);
    overlaytest::fillSlot(280, 384, 384, 3);
    overlaytest::fillSlot(300, 512, 512, 3);
    overlaytest::fillSlot(600, 512, 512, 3);
    overlaytest::fillSlot(630, 500, 500, 3);
    overlaytest::fillSlot(680, 512, 512, 3);
    overlaytest::fillSlot(720, 256, 256, 3);
    overlaytest::fillSlot(760, 600, 600, 3);
}

Params defaults(const char *kernel)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(familybench::kWidth, familybench::kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void BM_Overlay(benchmark::State &state, const Line *line)
{
    const double seconds = familybench::timeKernelRuns(
        state, line->kernel, [&] { return defaults(line->kernel); }, familybench::photoSource().data(),
        familybench::photoTarget().data());
    if (seconds < 0.0)
        return;
    const double perRun = seconds / double(state.iterations());
    familybench::record(state, line->name, perRun);
    state.counters["x_ref"] = perRun / line->reference;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    familybench::initEngine();
    installTextures();
    benchmark::RegisterBenchmark("Copy", familybench::BM_PhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const Line &line : kLines)
        benchmark::RegisterBenchmark(line.name, BM_Overlay, &line)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-14s %10s %12s %8s %8s\n", "line", "seconds", "reference s", "ratio", "target");
    for (const Line &line : kLines) {
        const auto it = familybench::g_seconds.find(line.name);
        if (it == familybench::g_seconds.end())
            continue;
        std::printf("%-14s %10.3f %12.2f %8.2f %8.2f\n", line.name, it->second, line.reference,
                    it->second / line.reference, line.target);
    }
    return 0;
}
