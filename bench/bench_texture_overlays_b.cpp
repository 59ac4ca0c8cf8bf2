// The texture overlays (glow, light frame, light leak, spot, firework,
// toning, cubes, dust, light, double exposure, film frame) at catalogue
// defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257 (RGB48), all
// threads, beside a plain copy of the same bytes. Textures of the pack's
// sizes fill the slots the defaults read.
//
// Each line's ratio counter is its time over the seconds vips takes, in the
// same run, on the same picture (a 16-bit PPM) with as many threads, net of
// a `vips copy` of it: `colourspace lch` (x_lch), `gaussblur` sigma 10
// (x_gaussblur). Targets: Tone, Light, Double <= 1 (lch); Filmframe <= 0.75
// (lch); Cubify <= 2 (lch); Dust <= 0.5 (lch); Glow, LightBorder,
// FaultExposure, Spot, Firework <= 1 (gaussblur). The table at the end gives
// the medians over repetitions, the targets and the load averages.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_buffers.h"
#include "engine/kernel_names.h"
#include "tests/operators/overlay_textures.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::Baseline;
const toolbench::Command kVipsCopy{"vips", {"copy", "%in", "%out"}, "vips copy"};
const Baseline kLch{"x_lch", {"vips", {"colourspace", "%in", "%out", "lch"}, "vips colourspace lch"}, kVipsCopy, false,
                    "out.v"};
const Baseline kGaussblur{"x_gaussblur", {"vips", {"gaussblur", "%in", "%out", "10"}, "vips gaussblur 10"}, kVipsCopy,
                          false, "out.v"};

struct Line
{
    const char *name;
    const char *kernel;
    const Baseline *reference;
    double target;  // ratio to the reference
};

const Line kLines[] = {
    {"Glow", KernelName::MP_calcPixelStructureGlow, &kGaussblur, 1.0},
    {"LightBorder", KernelName::MP_calcPixelLightBorder, &kGaussblur, 1.0},
    {"FaultExposure", KernelName::MP_calcPixelFaultExposure, &kGaussblur, 1.0},
    {"Spot", KernelName::MP_calcPixelStructureSpot, &kGaussblur, 1.0},
    {"Firework", KernelName::MP_calcPixelStructureFirework, &kGaussblur, 1.0},
    {"Tone", KernelName::MP_calcPixelStructureTone, &kLch, 1.0},
    {"Cubify", KernelName::MP_calcPixelCubify, &kLch, 2.0},
    {"Dust", KernelName::MP_calcPixelStructureDust, &kLch, 0.5},
    {"Light", KernelName::MP_calcPixelStructureLight, &kLch, 1.0},
    {"Double", KernelName::MP_calcPixelStructureDouble, &kLch, 1.0},
    {"Filmframe", KernelName::MP_calcPixelStructureFilmframe, &kLch, 0.75},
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
    familybench::runAgainstBaseline(
        state, line->name, line->kernel, [&] { return defaults(line->kernel); }, familybench::photoSource(),
        familybench::photoTarget(), *line->reference, line->target);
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
    familybench::printRows();
    return 0;
}
