// Opening the selective painter's texture selector on a full set of 64
// textures (512 x 512 at 3 bytes, as the set is held), in a 1200 x 800 page:
// what the selector adds around the engine's thumbnail routine.
//
// Target (printed as a ratio after the run): opening <= 1.5 x 64
// MP_UI_CalcTextureThumbnail at the cells' icon size, timed beside it in
// every iteration (the median of the iterations' ratios).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdlib.h>
#include <memory>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/views/fitted_views.h"
#include "painter/sepa_texture_selector.h"
#include "painter/sepa_thumbnails.h"

namespace {

using Clock = std::chrono::steady_clock;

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

double Seconds(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::vector<double> g_open, g_thumbnails, g_pairs;

// Each iteration times the 64 thumbnails at the cells' icon size and then the
// opening, one after the other, so that both see the same load on the
// machine; the iteration time is the opening's.
void BM_OpenSelector(benchmark::State &state)
{
    CSePa_Selector selector;
    selector.resize(1200, 800);
    selector.UpdateThumbnailSizes();
    // The cells' icon size in that page: min(1200 / 8, (800 - 68) / 8) - 5 - 10.
    const int side = std::min(1200 / 8, (800 - 68) / 8) - 15;
    std::vector<uint32_t> out(std::size_t(side) * std::size_t(side));
    int slot = 800;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 64; ++i)
            benchmark::DoNotOptimize(MP_UI_CalcTextureThumbnail(side, side, out.data(), unsigned(800 + i)));
        const double thumbnails = Seconds(t0);
        t0 = Clock::now();
        selector.SetSelectedSlot(slot);
        selector.Refresh();
        const double open = Seconds(t0);
        state.SetIterationTime(open);
        g_open.push_back(open);
        g_thumbnails.push_back(thumbnails);
        g_pairs.push_back(open / thumbnails);
        slot = slot == 863 ? 800 : slot + 1;
    }
    state.counters["icon"] = selector.Cell(0)->iconSize().width();
    state.counters["x_thumbnails"] = Median(g_pairs);
}

void PrintRatio()
{
    if (g_pairs.empty())
        return;
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("\nRatio (medians of %zu iterations, load average %.2f %.2f %.2f):\n", g_pairs.size(), load[0],
                load[1], load[2]);
    const double r = Median(g_pairs);
    std::printf("%-30s %8.3f ms %6.2f x %-26s %8.3f ms  target <= 1.50 %s\n", "Selector: open on 64 textures",
                Median(g_open) * 1000.0, r, "64 x CalcTextureThumbnail", Median(g_thumbnails) * 1000.0,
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatio();
    benchmark::Shutdown();
    return 0;
}
