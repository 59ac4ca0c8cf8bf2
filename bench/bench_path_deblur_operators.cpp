// Morphology, error diffusion, deblurring, path blurs and adaptive gradient
// sharpening at their catalogue defaults (unit kernel multiplier 1) on a
// 6000 x 4000 RGB48 picture made from OldHouse2.jpg (scaled up, 8-bit samples
// times 257), all threads, through the run-kernel entry on the CPU; beside a
// plain copy and, in the same run, the reference tools on the same picture:
// vips rank 3x3, vips conv 7x7, vips gaussblur (sigma 10), vips sharpen,
// ImageMagick's Floyd-Steinberg posterize and rotational blur, and gmic's
// linear blur. A tool's time is taken less the time of the same tool only
// loading and saving the picture: the two alternate, five runs each (three
// for the slow ImageMagick and gmic filters), so a load change meets both
// alike, and the line keeps the difference of their medians
// (toolbench::timeToolLessOverhead, which prints every run and the load).
// Missing tools skip their lines and the ratios that need them. At the end a
// table gives each ratio against its target.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "bench/tool_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::kHeight;
using familybench::kMegapixels;
using familybench::kWidth;

using familybench::g_seconds;
using familybench::photoSource;
using familybench::photoTarget;
using familybench::record;

Params controls(const std::string &kernel)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(kWidth, kHeight);
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_UI_GetKernelExponent();
    if (const catalogue::Entry *e = catalogue::find(entries, kernel.c_str()))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void runKernel(benchmark::State &state, std::string kernel)
{
    kernelcheck::requireKernelName(kernel.c_str());
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    cpu.skipNeutral = false;
    const bool readsTarget = sweep::readsTarget(kernel);
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = controls(kernel);  // drivers may write into the record
        if (readsTarget)  // the error-diffusion operators quantise their target
            std::memcpy(photoTarget().data(), photoSource().data(), photoSource().size() * sizeof(uint16_t));
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, photoSource().data(), photoTarget().data(), 6,
                                        6, &p, -1, 0.0f, 0.0f, cpu);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            return;
        }
    }
    record(state, kernel, seconds / double(state.iterations()));
}

// ---- Tools ----------------------------------------------------------------------------

// A 7 x 7 integer matrix of ones for vips conv.
QString matrix7()
{
    const QString p = toolbench::dir().filePath("box7.mat");
    QFile f(p);
    if (!f.exists() && f.open(QIODevice::WriteOnly)) {
        QByteArray text = "7 7 49 0\n";
        for (int r = 0; r < 7; ++r)
            text += "1 1 1 1 1 1 1\n";
        f.write(text);
    }
    return p;
}

// A tool's baseline line (%mat also replaced): its runs alternate with those
// of its overhead, and the line's time is the difference of the medians.
void runBaseline(benchmark::State &state, std::string line, toolbench::Command tool, toolbench::Command overhead,
                 std::string outName, int pairs)
{
    const QString in = toolbench::picture(photoSource(), kWidth, kHeight);
    for (QString &a : tool.args)
        a.replace("%mat", matrix7());
    const QString out = toolbench::dir().filePath(QString::fromStdString(outName));
    const double perRun = toolbench::timeBaselineLine(state, line, tool, overhead, in, out, pairs);
    if (perRun >= 0.0)
        record(state, line, perRun);
}

struct Target
{
    std::string line, reference;
    double most;
};

const std::vector<Target> &targets()
{
    static const std::vector<Target> t = {
        {KernelName::MP_calcPixelErode, "R4 vips rank 3x3", 2.0},
        {KernelName::MP_calcPixelDilate, "R4 vips rank 3x3", 2.0},
        {KernelName::MP_calcPixelDoppler, "R5 vips conv 7x7", 1.0},
        {KernelName::MP_calcPixelKernelSharpen, "R3 vips gaussblur", 1.5},
        {KernelName::MP_calcPixelKernelRGBSharpen, "R3 vips gaussblur", 4.0},
        {KernelName::MP_calcPixelGradientSharpen, "R6 vips sharpen", 1.5},
        {KernelName::MP_calcPixelDitherFS, "R7 convert dither", 0.2},
        {KernelName::MP_calcPixelRemoveArtifacts, "R7 convert dither", 0.35},
        {KernelName::MP_calcPixelRadialBlur, "R8 convert rotational-blur", 0.25},
        {KernelName::MP_calcPixelDirBlur, "R9 gmic blur_linear", 0.3},
        {KernelName::MP_calcPixelDirSharpen, "R9 gmic blur_linear", 0.3},
    };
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
    if (uint8_t *block = static_cast<uint8_t *>(MP_GetBuffer(uint64_t(kWidth) * kHeight * 18u)))
        std::memset(block, 0, size_t(kWidth) * kHeight * 18u);

    auto baseline = [](const std::string &line, const toolbench::Command &tool, const toolbench::Command &overhead,
                       const std::string &outName, int pairs) {
        benchmark::RegisterBenchmark(line.c_str(), runBaseline, line, tool, overhead, outName, pairs)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    };
    // ImageMagick's and gmic's filters take seconds a run: three pairs each.
    const int kSlowPairs = 3;
    const toolbench::Command vipsCopy{"vips", {"copy", "%in", "%out"}, "vips copy"};
    const toolbench::Command convertCopy{"convert-im6.q16", {"%in", "%out"}, "convert load/save"};
    const toolbench::Command gmicCopy{"gmic", {"%in", "-o", "%out"}, "gmic load/save"};
    benchmark::RegisterBenchmark("Copy", familybench::BM_PhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
    baseline("R3 vips gaussblur", {"vips", {"gaussblur", "%in", "%out", "10"}}, vipsCopy, "out.v",
             toolbench::kBaselinePairs);
    baseline("R4 vips rank 3x3", {"vips", {"rank", "%in", "%out", "3", "3", "0"}}, vipsCopy, "out.v",
             toolbench::kBaselinePairs);
    baseline("R5 vips conv 7x7", {"vips", {"conv", "%in", "%out", "%mat", "--precision", "integer"}}, vipsCopy,
             "out.v", toolbench::kBaselinePairs);
    baseline("R6 vips sharpen", {"vips", {"sharpen", "%in", "%out"}}, vipsCopy, "out.v", toolbench::kBaselinePairs);
    baseline("R7 convert dither",
             {"convert-im6.q16", {"%in", "-dither", "FloydSteinberg", "-posterize", "77", "%out"}}, convertCopy,
             "out.ppm", kSlowPairs);
    baseline("R8 convert rotational-blur", {"convert-im6.q16", {"%in", "-rotational-blur", "2", "%out"}},
             convertCopy, "out.ppm", kSlowPairs);
    baseline("R9 gmic blur_linear", {"gmic", {"%in", "-blur_linear", "91,0,18.4", "-o", "%out"}}, gmicCopy,
             "out.ppm", kSlowPairs);

    const char *const kernels[] = {
        KernelName::MP_calcPixelErode,          KernelName::MP_calcPixelDilate,          KernelName::MP_calcPixelDoppler,
        KernelName::MP_calcPixelKernelSharpen,  KernelName::MP_calcPixelKernelRGBSharpen, KernelName::MP_calcPixelGradientSharpen,
        KernelName::MP_calcPixelDitherFS,       KernelName::MP_calcPixelRemoveArtifacts, KernelName::MP_calcPixelRadialBlur,
        KernelName::MP_calcPixelDirBlur,        KernelName::MP_calcPixelDirSharpen};
    for (const char *k : kernels)
        benchmark::RegisterBenchmark(k, runKernel, std::string(k))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-32s %-28s %8s %8s  %s\n", "operator", "against", "ratio", "target", "");
    for (const Target &t : targets()) {
        if (!g_seconds.count(t.line) || !g_seconds.count(t.reference))
            continue;
        const double r = g_seconds[t.line] / g_seconds[t.reference];
        std::printf("%-32s %-28s %8.3f %8.2f  %s\n", t.line.c_str(), t.reference.c_str(), r, t.most,
                    r <= t.most ? "met" : "MISSED");
    }
    return 0;
}
