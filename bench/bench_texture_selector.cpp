// Opening the selective painter's texture selector on a full set of 64
// textures (512 x 512 at 3 bytes, as the set is held), in a 1200 x 800 page:
// what the selector adds around the engine's thumbnail routine.
//
// Target (printed as a ratio after the run): opening <= 1.5 x 64
// MP_UI_CalcTextureThumbnail at the cells' icon size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/views/fitted_views.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_thumbnails.h"

namespace {

using Clock = std::chrono::steady_clock;
std::map<std::string, double> g_seconds;

void FillSet()
{
    for (int i = 0; i < 64; ++i) {
        const int slot = 800 + i;
        MP_UI_AllocTexture(slot, 512, 512, 3, 1);
        auto *p = static_cast<unsigned char *>(MP_WaitForTexture(slot).data);
        for (int k = 0; k < 512 * 512 * 3; ++k)
            p[k] = static_cast<unsigned char>((k * 7 + i * 13) & 0xFF);
    }
    SSePa_LibraryServices services;
    services.textureSetFileExists = [](int) { return true; };
    SePa_SetLibraryServices(services);
}

void Record(benchmark::State &state, const char *name, double seconds)
{
    state.SetIterationTime(seconds);
    g_seconds[name] = seconds;
}

void BM_OpenSelector(benchmark::State &state)
{
    CSePa_Selector selector;
    selector.resize(1200, 800);
    selector.UpdateThumbnailSizes();
    int slot = 800;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        selector.SetSelectedSlot(slot);
        selector.Refresh();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        Record(state, "Selector: open on 64 textures", s);
        slot = slot == 863 ? 800 : slot + 1;
    }
    state.counters["icon"] = selector.Cell(0)->iconSize().width();
}

void BM_Thumbnails(benchmark::State &state)
{
    // The cells' icon size in that page: min(1200 / 8, (800 - 68) / 8) - 5 - 10.
    const int side = std::min(1200 / 8, (800 - 68) / 8) - 15;
    std::vector<uint32_t> out(std::size_t(side) * std::size_t(side));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 64; ++i)
            benchmark::DoNotOptimize(MP_UI_CalcTextureThumbnail(side, side, out.data(), unsigned(800 + i)));
        Record(state, "64 x CalcTextureThumbnail", std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

void PrintRatio()
{
    const char *line = "Selector: open on 64 textures";
    const char *ref = "64 x CalcTextureThumbnail";
    if (!g_seconds.count(line) || !g_seconds.count(ref) || g_seconds[ref] <= 0.0)
        return;
    const double r = g_seconds[line] / g_seconds[ref];
    std::printf("\nRatio:\n%-30s %8.3f ms %6.2f x %-30s target <= 1.50 %s\n", line, g_seconds[line] * 1000.0, r, ref,
                r <= 1.5 ? "" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", 4);
    FillSet();
    benchmark::RegisterBenchmark("Selector: open on 64 textures", BM_OpenSelector)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark("64 x CalcTextureThumbnail", BM_Thumbnails)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatio();
    benchmark::Shutdown();
    return 0;
}
