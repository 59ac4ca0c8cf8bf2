// The texture overlays (surface textures, projection and vignette, puzzle,
// flags and motifs, adaptive black and white, moon and glass pane) at
// catalogue defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy, with the pack's textures in
// their slots. Each line's ratio counter compares it with the time an
// outside tool takes for the same bytes and threads (seconds below; the
// tools need not be installed, the figures were taken once):
// `vips colourspace lch` 0.32 s (x_lch), `vips mapim` bilinear 0.15 s
// (x_mapim), `vips hist_local` 125 x 125 on 8 bits 6.7 s (x_hist_local).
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

constexpr double kLchSeconds = 0.32;
constexpr double kMapimSeconds = 0.15;
constexpr double kHistLocalSeconds = 6.7;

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

void runLine(benchmark::State &state, const char *kernel, const char *counter, double reference,
             float radius = -1.0f)
{
    const double seconds = familybench::timeKernelRuns(
        state, kernel, [&] { return defaults(kernel, radius); }, familybench::photoSource().data(),
        familybench::photoTarget().data());
    if (seconds < 0.0)
        return;
    const double perRun = seconds / double(state.iterations());
    familybench::record(state, radius >= 0.0f ? std::string(kernel) + " Radius " + std::to_string(radius) : std::string(kernel), perRun);
    state.counters[counter] = perRun / reference;
}

void BM_Mapim(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_mapim", kMapimSeconds);
}
void BM_Lch(benchmark::State &state, const char *kernel)
{
    runLine(state, kernel, "x_lch", kLchSeconds);
}
void BM_BlackWhite(benchmark::State &state, float radius)
{
    runLine(state, KernelName::MP_calcPixelBlackWhite, "x_hist_local", kHistLocalSeconds, radius);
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
    std::printf("Reference seconds (outside tools, 8 threads, same bytes): vips colourspace lch %.2f, vips mapim "
                "bilinear %.2f, vips hist_local 125 x 125 %.2f\n",
                kLchSeconds, kMapimSeconds, kHistLocalSeconds);
    for (const auto &kv : familybench::g_seconds)
        std::printf("%-40s %8.3f s\n", kv.first.c_str(), kv.second);
    MP_UI_ReleaseAll();
    return 0;
}
