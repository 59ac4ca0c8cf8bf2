// The detail operators of part 2 at their catalogue defaults (unit kernel
// multiplier 1) on a 6000 x 4000 RGB48 picture made from OldHouse2.jpg
// (scaled up, 8-bit samples times 257), all threads, through the run-kernel
// entry on the CPU; beside a plain copy and, in the same run, three common
// tools on the same picture: vips sharpen, vips gaussblur (sigma 10) and
// gmic -denoise 10,10,5,7. A tool's time is taken less the time of the same
// tool only loading and saving the picture (vips copy, gmic with no
// command): the two alternate and the line keeps the difference of their
// medians (toolbench::timeToolLessOverhead, which prints every run and the
// load). Tools that are missing skip their lines and the ratios that need
// them. At the end a table gives each ratio against its target, from the
// medians of the repetitions when the run repeats its lines. Last, the
// masked HD luminance sharpening and the HD luminance denoise run in turn
// (one run each, alternating which goes first) and their ratio of medians
// is printed against its target with the load average.
#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "bench/tool_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/bitmap_conversion.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/resampling.h"
#include "engine/run_kernel.h"
#include "operators/detail/sharpen.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::kHeight;
using familybench::kMegapixels;
using familybench::kWidth;

using familybench::g_seconds;
using familybench::photoSource;
using familybench::photoTarget;
using familybench::record;

Params controls(const std::string &kernel, float radius)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(kWidth, kHeight);
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_UI_GetKernelExponent();
    if (const catalogue::Entry *e = catalogue::find(entries, kernel.c_str())) {
        catalogue::fillDefaults(*e, &p);
    } else {  // the chain's sub-step
        MP_SubSharpenControls step(p);
        step.strength() = 0.4f;
        step.range() = 0.5f;
    }
    if (radius > 0.0f)
        catalogue::slider(kernel.c_str(), p) = radius;
    return p;
}

// Seconds of one run of kernel on the photograph at its defaults (radius > 0:
// its radius slider set so), on the CPU; negative after a kernel error.
double timeKernelOnce(const std::string &kernel, float radius)
{
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    cpu.skipNeutral = false;
    Params p = controls(kernel, radius);  // drivers may write into the record
    const auto t0 = std::chrono::steady_clock::now();
    const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, photoSource().data(), photoTarget().data(), 6, 6,
                                    &p, -1, 0.0f, 0.0f, cpu);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return status == 0 ? seconds : -1.0;
}

void runKernel(benchmark::State &state, std::string kernel, float radius, std::string line)
{
    kernelcheck::requireKernelName(kernel.c_str());
    double seconds = 0.0;
    for (auto _ : state) {
        const double once = timeKernelOnce(kernel, radius);
        if (once < 0.0) {
            state.SkipWithError("kernel returned an error");
            return;
        }
        seconds += once;
    }
    record(state, line, seconds / double(state.iterations()));
}

// ---- Two kernels in turn ----------------------------------------------------------------

// A pair of kernels timed in turn in the same run, one run each, so that
// both see the same load; the ratio is that of their medians.
struct Turns
{
    std::string kernel, reference;
    double most;
    int pairs;
    std::vector<double> ours, theirs;
    double loadBefore = 0.0, loadAfter = 0.0;
};

std::vector<Turns> &turns()
{
    static std::vector<Turns> t = {
        {KernelName::MP_calcPixelMaskHDLumSharpen, KernelName::MP_calcPixelDeNoiseLumHD, 1.1, 9, {}, {}},
    };
    return t;
}

void runTurns(benchmark::State &state, size_t index)
{
    Turns &t = turns()[index];
    kernelcheck::requireKernelName(t.kernel.c_str());
    kernelcheck::requireKernelName(t.reference.c_str());
    if (t.ours.empty())  // the first repetition
        t.loadBefore = familybench::loadAverage();
    for (auto _ : state) {
        double total = 0.0;
        for (int k = 0; k < t.pairs; ++k) {
            // The first of a pair alternates, so neither always follows the other.
            const bool oursFirst = k % 2 == 0;
            const double a = timeKernelOnce(oursFirst ? t.kernel : t.reference, 0.0f);
            const double b = timeKernelOnce(oursFirst ? t.reference : t.kernel, 0.0f);
            if (a < 0.0 || b < 0.0) {
                state.SkipWithError("kernel returned an error");
                return;
            }
            t.ours.push_back(oursFirst ? a : b);
            t.theirs.push_back(oursFirst ? b : a);
            total += a + b;
        }
        state.SetIterationTime(total);
    }
    t.loadAfter = familybench::loadAverage();
    const double r = toolbench::median(t.ours) / toolbench::median(t.theirs);
    state.counters["ratio"] = r;
    state.counters["target"] = t.most;
    state.counters["load"] = t.loadAfter;
}

void printTurns()
{
    for (const Turns &t : turns()) {
        if (t.ours.empty() || t.theirs.empty())
            continue;
        const double ours = toolbench::median(t.ours), theirs = toolbench::median(t.theirs);
        const double r = ours / theirs;
        std::printf("\nin turn (%zu runs each, medians): %s %.1f ms, %s %.1f ms: ratio %.3f (target <= %.2f) %s; "
                    "load average %.2f before, %.2f after\n",
                    t.ours.size(), t.kernel.c_str(), ours * 1e3, t.reference.c_str(), theirs * 1e3, r, t.most,
                    r <= t.most ? "met" : "MISSED", t.loadBefore, t.loadAfter);
    }
}

// ---- Tools ----------------------------------------------------------------------------

// gmic's denoise takes over ten seconds a run; three pairs keep the line
// within a minute, and a run that long moves little with the load.
const int kGmicPairs = 3;

// A tool's baseline line: its runs alternate with those of its overhead, and
// the line's time is the difference of the medians.
void runBaseline(benchmark::State &state, std::string line, toolbench::Command tool, toolbench::Command overhead,
                 int pairs)
{
    const QString in = toolbench::picture(photoSource(), kWidth, kHeight);
    const QString out = toolbench::dir().filePath(tool.program == "gmic" ? "out.ppm" : "out.v");
    const double perRun = toolbench::timeBaselineLine(state, line, tool, overhead, in, out, pairs);
    if (perRun >= 0.0)
        record(state, line, perRun);
}

const char *const kWindowKernels[] = {
    KernelName::MP_calcPixelColorSmooth,  KernelName::MP_calcPixelSkySmooth,   KernelName::MP_calcPixelLocalContour, KernelName::MP_calcPixelColorContrast,
    KernelName::MP_calcPixelColorClouds,  KernelName::MP_calcPixelDeNoiseBanding, KernelName::MP_calcPixelDeNoiseFlatten,
    KernelName::MP_calcPixelDeNoiseColor, KernelName::MP_calcPixelDeNoiseRecover};

struct Target
{
    std::string line, reference;
    double most;
};

std::vector<Target> targets()
{
    std::vector<Target> t = {
        {KernelName::MP_calcPixelSharpen, "vips sharpen", 0.25},
        {KernelName::MP_calcPixelSubSharpen, "vips sharpen", 0.25},
        {KernelName::MP_calcPixelNeonLight, "vips gaussblur", 0.5},
        {KernelName::MP_calcPixelGradientHDSharpen, "vips gaussblur", 1.5},
        {KernelName::MP_calcPixelGradientSoften, "vips gaussblur", 1.5},
        {KernelName::MP_calcPixelHDLumSharpen, "vips gaussblur", 1.0},
        {KernelName::MP_calcPixelHDLumSharpen, KernelName::MP_calcPixelDeNoiseLumHD, 1.1},
        {KernelName::MP_calcPixelMaskHDLumSharpen, "vips gaussblur", 1.0},
        {KernelName::MP_calcPixelMaskHDLumSharpen, KernelName::MP_calcPixelDeNoiseLumHD, 1.1},
        {KernelName::MP_calcPixelHDSharpen, KernelName::MP_calcPixelHDLumSharpen, 3.0},
        {KernelName::MP_calcPixelUHDLumSharpen, "gmic denoise", 1.0},
    };
    for (const char *k : kWindowKernels) {
        t.push_back({k, "vips gaussblur", 1.0});
        t.push_back({std::string(k) + "/radius:1.0", k, 1.5});
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetUnitKernelMultiplier(1.0f);
    MP_UI_SetDebugOutput(0);
    photoSource();
    photoTarget();
    // The engine keeps its scratch block between runs and only grows it; an
    // editor has it grown by its first operators. Growing it here keeps the
    // first kernel line from paying for fresh pages the others do not.
    const size_t grown = size_t(familybench::kWidth) * familybench::kHeight * 18u;
    if (uint8_t *block = static_cast<uint8_t *>(MP_GetBuffer(grown)))
        std::memset(block, 0, grown);

    auto reg = [](const std::string &name, auto fn) {
        return benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    reg("Copy", familybench::BM_PhotoCopy);
    auto baseline = [&](const std::string &line, const toolbench::Command &tool, const toolbench::Command &overhead,
                        int pairs) {
        benchmark::RegisterBenchmark(line.c_str(), runBaseline, line, tool, overhead, pairs)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    };
    const toolbench::Command vipsCopy{"vips", {"copy", "%in", "%out"}, "vips copy"};
    baseline("vips sharpen", {"vips", {"sharpen", "%in", "%out"}}, vipsCopy, toolbench::kBaselinePairs);
    baseline("vips gaussblur", {"vips", {"gaussblur", "%in", "%out", "10"}}, vipsCopy, toolbench::kBaselinePairs);
    baseline("gmic denoise", {"gmic", {"%in", "-denoise", "10,10,5,7", "-o", "%out"}},
             {"gmic", {"%in", "-o", "%out"}, "gmic load/save"}, kGmicPairs);

    const std::vector<std::string> kernels = {
        KernelName::MP_calcPixelSharpen,        KernelName::MP_calcPixelSubSharpen,       KernelName::MP_calcPixelNeonLight,
        KernelName::MP_calcPixelGradientHDSharpen, KernelName::MP_calcPixelGradientSoften, KernelName::MP_calcPixelColorSmooth,
        KernelName::MP_calcPixelSkySmooth,      KernelName::MP_calcPixelLocalContour,     KernelName::MP_calcPixelColorContrast,
        KernelName::MP_calcPixelColorClouds,    KernelName::MP_calcPixelDeNoiseBanding,   KernelName::MP_calcPixelDeNoiseFlatten,
        KernelName::MP_calcPixelDeNoiseColor,   KernelName::MP_calcPixelDeNoiseRecover,   KernelName::MP_calcPixelDeNoiseLumHD,
        KernelName::MP_calcPixelHDLumSharpen,   KernelName::MP_calcPixelMaskHDLumSharpen, KernelName::MP_calcPixelHDSharpen,
        KernelName::MP_calcPixelUHDLumSharpen};
    for (const std::string &k : kernels)
        benchmark::RegisterBenchmark(k.c_str(), runKernel, k, 0.0f, k)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(k == KernelName::MP_calcPixelUHDLumSharpen ? 1 : 2);
    for (const char *k : kWindowKernels) {
        const std::string line = std::string(k) + "/radius:1.0";
        benchmark::RegisterBenchmark(line.c_str(), runKernel, std::string(k), 1.0f, line)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
    for (size_t i = 0; i < turns().size(); ++i) {
        const std::string line = turns()[i].kernel + "/in turn with " + turns()[i].reference;
        benchmark::RegisterBenchmark(line.c_str(), runTurns, i)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-45s %-26s %8s %8s  %s\n", "operator", "against", "ratio", "target", "");
    for (const Target &t : targets()) {
        if (!g_seconds.count(t.line) || !g_seconds.count(t.reference))
            continue;
        // With --benchmark_repetitions, the medians of the repetitions.
        const double r = familybench::medianSeconds(t.line) / familybench::medianSeconds(t.reference);
        std::printf("%-45s %-26s %8.3f %8.2f  %s\n", t.line.c_str(), t.reference.c_str(), r, t.most,
                    r <= t.most ? "met" : "MISSED");
    }
    printTurns();
    return 0;
}
