// The texture overlays (surface textures, projection and vignette, puzzle,
// flags and motifs, adaptive black and white, moon and glass pane) at
// catalogue defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy, with the pack's textures in
// their slots. Each row's ratio counter is its time over the whole time,
// measured in the same run, of an outside tool on the same picture (a 16-bit
// PPM) with as many threads: `vips colourspace lch` (x_lch), `vips mapim`
// bilinear through an identity map (x_mapim), `vips hist_local` 125 x 125 on
// the picture's high bytes (x_hist_local); the map and the 8-bit picture are
// made once beforehand (`vips xyz`, `vips msb`) and not timed. The table at
// the end gives the medians over repetitions, the targets and the load
// averages.
//
// Targets: the seven surface textures and the glass pane <= 2.5 x_mapim;
// Flags, both motifs, Projection, Vignette, Puzzle <= 0.75 x_lch; Moon
// <= 0.5 x_lch; BlackWhite <= 0.5 x_hist_local, and at "Radius" 1.0 within
// 1.5 times its time at the default 0.5.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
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

using familybench::Baseline;
const Baseline kLch{"x_lch", {"vips", {"colourspace", "%in", "%out", "lch"}, "vips colourspace lch"}, {}, false, "out.v"};
const Baseline kMapim{"x_mapim",
                      {"vips", {"mapim", "%in", "%out", "%prep", "--interpolate", "bilinear"}, "vips mapim bilinear"},
                      {},
                      false,
                      "out.v",
                      {"vips", {"xyz", "%out", QString::number(familybench::kWidth), QString::number(familybench::kHeight)}}};
const Baseline kHistLocal{"x_hist_local",
                          {"vips", {"hist_local", "%prep", "%out", "125", "125"}, "vips hist_local 125"},
                          {},
                          false,
                          "out.v",
                          {"vips", {"msb", "%in", "%out"}}};

// The pack entry of a slot painted and stored as the loader keeps it
// (halved by 2 x 2 means, high bytes for the 8-bit slots).
void loadPackSlot(int slot)
{
    const TextureCatalogue::SEntry *entry = nullptr;
    for (const TextureCatalogue::SEntry &e : TextureCatalogue::Entries())
        if (e.slot == slot)
            entry = &e;
    if (!entry)
        return;
    const TexturePack::SCanvas canvas = TexturePack::MakeEntry(*entry);
    const int w = entry->memoryWidth(), h = entry->memoryHeight(), bytes = entry->memoryBytesPerPixel();
    MP_UI_FreeTexture(slot);
    MP_UI_AllocTexture(slot, w, h, bytes, 0);
    void *data = MP_WaitForTexture(slot).data;
    if (!data)
        return;
    const int f = entry->halve ? 2 : 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx)
                        sum += canvas.at(std::min(canvas.width - 1, f * x + dx),
                                         std::min(canvas.height - 1, f * y + dy))[c];
                const uint16_t v = uint16_t(sum / uint32_t(f * f));
                const size_t i = (size_t(y) * w + x) * 3 + c;
                if (bytes == 3)
                    static_cast<uint8_t *>(data)[i] = uint8_t(v >> 8);
                else
                    static_cast<uint16_t *>(data)[i] = v;
            }
}

Params defaults(const char *kernel, float radius = -1.0f)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(familybench::kWidth, familybench::kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel))
        catalogue::fillDefaults(*e, &p);
    if (radius >= 0.0f)
        p.p[0][0] = radius;
    return p;
}

void runLine(benchmark::State &state, const char *kernel, const Baseline &baseline, double target,
             float radius = -1.0f)
{
    const std::string line =
        radius >= 0.0f ? std::string(kernel) + " Radius " + std::to_string(radius) : std::string(kernel);
    familybench::runAgainstBaseline(
        state, line, kernel, [&] { return defaults(kernel, radius); }, familybench::photoSource(),
        familybench::photoTarget(), baseline, target);
}

void BM_Mapim(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, kMapim, 2.5);
}
void BM_Lch(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, kLch, kernel == std::string(KernelName::MP_calcPixelMoon) ? 0.5 : 0.75);
}
void BM_BlackWhite(benchmark::State &state, float radius)
{
    runLine(state, KernelName::MP_calcPixelBlackWhite, kHistLocal, 0.5, radius);
}

} // namespace

#define TV_LINE(fn, name, kernel) \
    BENCHMARK_CAPTURE(fn, name, kernel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)

BENCHMARK(familybench::BM_PhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
TV_LINE(BM_Mapim, Cloth, KernelName::MP_calcPixelStructureCloth);
TV_LINE(BM_Mapim, Linen, KernelName::MP_calcPixelStructureLinen);
TV_LINE(BM_Mapim, Crack, KernelName::MP_calcPixelStructureCrack);
TV_LINE(BM_Mapim, Stone, KernelName::MP_calcPixelStructureStone);
TV_LINE(BM_Mapim, Paper, KernelName::MP_calcPixelStructurePaper);
TV_LINE(BM_Mapim, Metal, KernelName::MP_calcPixelStructureMetal);
TV_LINE(BM_Mapim, Wave, KernelName::MP_calcPixelStructureWave);
TV_LINE(BM_Mapim, GlasStruct, KernelName::MP_calcPixelGlasStruct);
TV_LINE(BM_Lch, Projection, KernelName::MP_calcPixelStructureProjection);
TV_LINE(BM_Lch, Vignette, KernelName::MP_calcPixelStructureVignette);
TV_LINE(BM_Lch, Puzzle, KernelName::MP_calcPixelStructurePuzzle);
TV_LINE(BM_Lch, Flags, KernelName::MP_calcPixelFlags);
TV_LINE(BM_Lch, Motiv, KernelName::MP_calcPixelMotiv);
TV_LINE(BM_Lch, HWMotiv, KernelName::MP_calcPixelHWMotiv);
TV_LINE(BM_Lch, Moon, KernelName::MP_calcPixelMoon);
TV_LINE(BM_BlackWhite, Radius05, 0.5f);
TV_LINE(BM_BlackWhite, Radius10, 1.0f);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    familybench::initEngine();
    const int filled[] = {1, 2, 4, 11, 18, 25, 33, 46, 200, 240, 340, 360, 400, 420, 480};
    for (int slot : filled)
        loadPackSlot(slot);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    familybench::printRows();
    auto blackWhite = [](float radius) {
        return familybench::medianSeconds(std::string(KernelName::MP_calcPixelBlackWhite) + " Radius " +
                                          std::to_string(radius));
    };
    const double r05 = blackWhite(0.5f), r10 = blackWhite(1.0f);
    if (r05 > 0.0 && r10 > 0.0)
        std::printf("BlackWhite Radius 1.0 / Radius 0.5: ratio %.3f (target <= 1.50)\n", r10 / r05);
    MP_UI_ReleaseAll();
    return 0;
}
