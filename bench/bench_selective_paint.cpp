// Selective painting on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48) with full-size masks, all threads, beside the outside tools on the
// same bytes with the same threads: vips gaussblur sigma 10 of the image,
// vips draw_flood (in place on its file, so the whole run) and a 3 x 3 vips
// conv of a 16-bit mask (net of vips copy).
//
// Targets (printed as ratios after the run): channels Expose, Expose_Neg,
// Sharpen, Details, Details_Neg, Redeyes and Beauty each <= 1 x gaussblur;
// the region of one dab (all seven together) <= 0.3 x gaussblur; a fill of the
// whole mask <= 1.5 x draw_flood; one erode pass <= 1.5 x conv; the smallest
// stamp with Add in milliseconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "bench/tool_bench.h"
#include "engine/engine_settings.h"
#include "operators/painting/mask_fill_pick.h"
#include "operators/painting/selective_brush.h"
#include "operators/painting/selective_paint.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;

// The photograph's green channel as a mask.
const std::vector<uint16_t> &photoMask()
{
    // Green is the second sample of each RGB triple, hence i * 3 + 1. The mask is static because
    // the parameter records keep bare pointers into it.
    static const std::vector<uint16_t> m = [] {
        const std::vector<uint16_t> &img = familybench::photoSource();
        std::vector<uint16_t> v(size_t(kWidth) * kHeight);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = img[i * 3 + 1];
        return v;
    }();
    return m;
}

// Builds a record for the full picture with the photograph as both source and base. It stores a
// pointer to the target's data, so the vector must outlive the record and not be resized. Callers
// then switch on the channels they want.
SPEffectsParams record(std::vector<uint16_t> &target)
{
    SPEffectsParams p;
    // Zeroing comes before Reset(), since the other way round it would wipe the defaults that
    // Reset() sets.
    std::memset(static_cast<void *>(&p), 0, sizeof(p));
    p.Reset();
    p.iWidth = kWidth;
    p.iHeight = kHeight;
    p.iMaskWidth = kWidth;
    p.iMaskHeight = kHeight;
    p.pSource = familybench::photoSource().data();
    p.pBase = familybench::photoSource().data();
    p.pTarget = target.data();
    return p;
}

// Keeps its own clock beside the library's and records the mean seconds of an iteration under the
// line's name, which is where printRatios() finds it.
template <class F>
void timed(benchmark::State &state, const std::string &name, F run)
{
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    familybench::record(state, name, seconds / double(state.iterations()));
}

// The order must match the names array in main(), which pairs the two by index.
const int kChannels[] = {kSPExpose, kSPExposeNeg, kSPSharpen, kSPDetails, kSPDetailsNeg, kSPRedeyes, kSPBeauty};

// A channel needs its mask, its active flag and its strength set together; the other channels stay
// as record() left them.
void BM_Channel(benchmark::State &state, int channel, const std::string &name)
{
    SPEffectsParams p = record(familybench::photoTarget());
    p.pMask[channel] = photoMask().data();
    p.bActive[channel] = 1;
    p.fStrength[channel] = 0.8f;
    timed(state, name, [&] { MP_UI_CalcSPEffects(&p); });
}

// Runs all seven channels in one call, limited to an area given by the picture's middle, 3000,
// 2000, and a relative size of 0.25.
void BM_DabRegion(benchmark::State &state)
{
    SPEffectsParams p = record(familybench::photoTarget());
    for (int c : kChannels) {
        p.pMask[c] = photoMask().data();
        p.bActive[c] = 1;
        p.fStrength[c] = 0.8f;
    }
    p.iAreaX = 3000;
    p.iAreaY = 2000;
    p.fAreaSizeRel = 0.25f;
    timed(state, "Dab region", [&] { MP_UI_CalcSPEffects(&p); });
}

// Does not use timed(), because the mask has to be cleared before each fill and that must stay out
// of the recorded seconds. Without the clearing, the second fill would start on a mask already at
// 65535.
void BM_FillWholeMask(benchmark::State &state)
{
    std::vector<uint16_t> mask(size_t(kWidth) * kHeight, 0);
    double seconds = 0.0;
    for (auto _ : state) {
        std::fill(mask.begin(), mask.end(), uint16_t(0));
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_FillMaskAtPos(3000, 2000, kWidth, kHeight, mask.data(), 65535);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    familybench::record(state, "Fill", seconds / double(state.iterations()));
}

// Works on its own copy, since the erosion changes the mask in place and photoMask() is shared.
// The copy is not restored, so each iteration erodes the previous result further.
void BM_Erode(benchmark::State &state)
{
    std::vector<uint16_t> mask = photoMask();
    timed(state, "Erode", [&] { MP_MT_CalcSPGrey16Erode(1, kWidth, kHeight, mask.data()); });
}

void BM_SmallestStampAdd(benchmark::State &state)
{
    std::vector<uint16_t> mask(size_t(kWidth) * kHeight, 0);
    // The brush comes first: the add call gets only a position and the mask, so it relies on the
    // stamp calculated just before. The mask is kept between iterations, so the stamps pile up on
    // one spot.
    timed(state, "Stamp + Add", [&] {
        MP_UI_CalcBrush(kBrushRayCast, 3000, 2000, kWidth, kHeight, familybench::photoSource().data(), 1.0f / 1024.0f,
                        1.0f, 0.5f, 0.0f);
        MP_UI_PaintAdd(3000, 2000, kWidth, kHeight, mask.data());
    });
}

// Shows a time already taken by measureTools() as a line of the benchmark table; nothing is run
// here.
void toolLine(benchmark::State &state, const std::string &name)
{
    // count() is asked first because operator[] would insert an entry for a tool that was never
    // measured.
    const double s = familybench::g_seconds.count(name) ? familybench::g_seconds[name] : 0.0;
    for (auto _ : state)
        state.SetIterationTime(s > 0.0 ? s : 1e-9);
    if (s <= 0.0)
        state.SkipWithError("tool missing or failed");
    else
        familybench::record(state, name, s);
}

// Runs each outside tool once and stores its seconds. An early return leaves entries absent, and
// toolLine() then reports those tools as missing.
void measureTools(int threads)
{
    const QString in = toolbench::picture(familybench::photoSource(), kWidth, kHeight);
    if (in.isEmpty())
        return;
    const QString d = toolbench::dir().path();
    const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
    QFile k(d + "/k.mat");
    // The first row gives the matrix size, and the nine ones weigh all neighbours equally.
    if (k.open(QIODevice::WriteOnly))
        k.write("3 3\n1 1 1\n1 1 1\n1 1 1\n");
    k.close();
    // Converting to vips' own .v format beforehand keeps the decoding of the input picture out of
    // the timings. Band 1 is green, the same mask photoMask() makes.
    if (!toolbench::runVips({"copy", in, d + "/in.v"}) ||
        !toolbench::runVips({"extract_band", d + "/in.v", d + "/m.v", "1"}))
        return;
    const double copy = toolbench::timeVips({"copy", d + "/in.v", d + "/c.v", conc});
    const double maskCopy = toolbench::timeVips({"copy", d + "/m.v", d + "/mc.v", conc});
    // Takes the cost of reading and writing off a tool's time: 0.30 s with a 0.10 s copy gives
    // 0.20 s. Noise can make the copy the slower one, so the result is held at 1e-6 or more; -1
    // marks a failed run.
    auto net = [](double t, double base) { return t > 0.0 && base > 0.0 ? std::max(1e-6, t - base) : -1.0; };
    familybench::g_seconds["vips gaussblur 10"] =
        net(toolbench::timeVips({"gaussblur", d + "/in.v", d + "/g.v", "10", conc}), copy);
    familybench::g_seconds["vips conv 3x3"] =
        net(toolbench::timeVips({"conv", d + "/m.v", d + "/cv.v", d + "/k.mat", "--precision", "integer", conc}),
            maskCopy);
    // The black picture is cast to 16 bits so that the flood works on the same kind of mask as
    // BM_FillWholeMask, from the same point and with the same value. No copy time is subtracted.
    if (toolbench::runVips({"black", d + "/b.v", QString::number(kWidth), QString::number(kHeight)}) &&
        toolbench::runVips({"cast", d + "/b.v", d + "/z.v", "ushort"}))
        familybench::g_seconds["vips draw_flood"] =
            toolbench::timeVips({"draw_flood", d + "/z.v", "65535", "3000", "2000", conc});
}

void printRatios()
{
    auto &s = familybench::g_seconds;
    auto ratio = [&](const std::string &line, const char *ref, double target) {
        // A line that was filtered out or a tool that failed prints nothing. The count() checks
        // come first so that the lookups after them add no empty entries.
        if (!s.count(line) || !s.count(ref) || s[ref] <= 0.0)
            return;
        // For example, 0.12 s against a gaussblur of 0.10 s gives 1.20, which misses a target of
        // 1.0.
        const double r = s[line] / s[ref];
        std::printf("%-28s %6.2f x %-20s target <= %.2f %s\n", line.c_str(), r, ref, target,
                    r <= target ? "" : "MISSED");
    };
    std::printf("\nRatios:\n");
    for (const char *c : {"Expose", "Expose_Neg", "Sharpen", "Details", "Details_Neg", "Redeyes", "Beauty"})
        ratio(c, "vips gaussblur 10", 1.0);
    ratio("Dab region", "vips gaussblur 10", 0.3);
    ratio("Fill", "vips draw_flood", 1.5);
    ratio("Erode", "vips conv 3x3", 1.5);
    if (s.count("Stamp + Add"))
        std::printf("%-28s %8.3f ms\n", "Stamp + Add", s["Stamp + Add"] * 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Returns the thread count that is later handed to vips, so both sides use the same number.
    const int threads = familybench::initEngine();
    // Building the photograph and the target now keeps that cost out of whichever line would
    // otherwise touch them first.
    familybench::photoSource();
    familybench::photoTarget();
    measureTools(threads);
    for (const char *tool : {"vips gaussblur 10", "vips draw_flood", "vips conv 3x3"}) {
        const std::string name = tool;
        // The name is captured by value because the lambda runs long after this loop has ended.
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &s) { toolLine(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    const char *names[] = {"Expose", "Expose_Neg", "Sharpen", "Details", "Details_Neg", "Redeyes", "Beauty"};
    for (int i = 0; i < 7; ++i) {
        const int channel = kChannels[i];
        const std::string name = names[i];
        benchmark::RegisterBenchmark(name.c_str(), [channel, name](benchmark::State &s) { BM_Channel(s, channel, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark("Dab region", BM_DabRegion)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Fill", BM_FillWholeMask)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Erode", BM_Erode)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Stamp + Add", BM_SmallestStampAdd)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the run, which fills in the seconds of the engine's lines.
    printRatios();
    benchmark::Shutdown();
    return 0;
}
