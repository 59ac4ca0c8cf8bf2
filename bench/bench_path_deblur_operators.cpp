// Morphology, error diffusion, deblurring, path blurs and adaptive gradient
// sharpening at their catalogue defaults (unit kernel multiplier 1) on a
// 6000 x 4000 RGB48 picture made from OldHouse2.jpg (scaled up, 8-bit samples
// times 257), all threads, through the run-kernel entry on the CPU; beside a
// plain copy and, in the same run, the reference tools on the same picture:
// vips rank 3x3, vips conv 7x7, vips gaussblur (sigma 10), vips sharpen,
// ImageMagick's Floyd-Steinberg posterize and rotational blur, and gmic's
// linear blur. A tool's time is taken less the time of the same tool only
// loading and saving the picture. Missing tools skip their lines and the
// ratios that need them. The rank line, whose filter time is a small
// difference of two process times, takes its own loading and saving runs
// alternating with its rank runs, five of each, and the medians of both. At the end a table gives each ratio against its
// target.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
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

// Times the tool (%mat also replaced), less the time of the overhead line
// when it was measured.
void runTool(benchmark::State &state, std::string tool, QStringList args, std::string outName, std::string line,
             std::string overhead)
{
    for (QString &a : args)
        a.replace("%mat", matrix7());
    double perRun = toolbench::timeTool(state, tool, args, toolbench::picture(photoSource(), kWidth, kHeight),
                                        QString::fromStdString(outName));
    if (perRun < 0.0)
        return;
    if (!overhead.empty() && g_seconds.count(overhead))
        perRun = std::max(perRun - g_seconds[overhead], 1e-3);
    record(state, line, perRun);
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A vips filter less vips copy of the same picture: the two alternate, five
// runs each, so a load change meets both alike; the line keeps the median of
// the filter runs less the median of the copy runs. Both lists and the load
// average are printed.
void runVipsLessCopy(benchmark::State &state, QStringList args, std::string line)
{
    const QString exe = QStandardPaths::findExecutable("vips");
    const QString in = toolbench::picture(photoSource(), kWidth, kHeight);
    if (exe.isEmpty() || in.isEmpty()) {
        state.SkipWithError("vips not installed or picture not written");
        return;
    }
    const QString out = toolbench::dir().filePath("out.v");
    for (QString &a : args)
        a.replace("%in", in).replace("%out", out);
    const QStringList copy = {"copy", in, out};
    const int kPairs = 5;
    std::vector<double> copies, filters;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            const double c = toolbench::timeProcessOnce(exe, copy), f = toolbench::timeProcessOnce(exe, args);
            if (c < 0.0 || f < 0.0) {
                state.SkipWithError("vips failed");
                return;
            }
            copies.push_back(c);
            filters.push_back(f);
        }
    }
    const double perRun = std::max(medianOf(filters) - medianOf(copies), 1e-3);
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::fprintf(stderr, "%s: runs", line.c_str());
    for (double f : filters)
        std::fprintf(stderr, " %.3f", f);
    std::fprintf(stderr, " s; vips copy");
    for (double c : copies)
        std::fprintf(stderr, " %.3f", c);
    std::fprintf(stderr, " s; median difference %.1f ms; load average %.2f %.2f %.2f\n", perRun * 1e3, load[0],
                 load[1], load[2]);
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
        {"MP_calcPixelErode", "R4 vips rank 3x3", 2.0},
        {"MP_calcPixelDilate", "R4 vips rank 3x3", 2.0},
        {"MP_calcPixelDoppler", "R5 vips conv 7x7", 1.0},
        {"MP_calcPixelKernelSharpen", "R3 vips gaussblur", 1.5},
        {"MP_calcPixelKernelRGBSharpen", "R3 vips gaussblur", 4.0},
        {"MP_calcPixelGradientSharpen", "R6 vips sharpen", 1.5},
        {"MP_calcPixelDitherFS", "R7 convert dither", 0.2},
        {"MP_calcPixelRemoveArtifacts", "R7 convert dither", 0.35},
        {"MP_calcPixelRadialBlur", "R8 convert rotational-blur", 0.25},
        {"MP_calcPixelDirBlur", "R9 gmic blur_linear", 0.3},
        {"MP_calcPixelDirSharpen", "R9 gmic blur_linear", 0.3},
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

    auto reg = [](const std::string &name, auto fn) {
        return benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    auto tool = [&](const std::string &line, const std::string &exe, const QStringList &args, const std::string &out,
                    const std::string &overhead, int iterations) {
        reg(line, [=](benchmark::State &s) { runTool(s, exe, args, out, line, overhead); })->Iterations(iterations);
    };
    reg("Copy", familybench::BM_PhotoCopy);
    tool("vips copy", "vips", {"copy", "%in", "%out"}, "out.v", "", 3);
    tool("R3 vips gaussblur", "vips", {"gaussblur", "%in", "%out", "10"}, "out.v", "vips copy", 3);
    reg("R4 vips rank 3x3", [](benchmark::State &s) {
        runVipsLessCopy(s, {"rank", "%in", "%out", "3", "3", "0"}, "R4 vips rank 3x3");
    })->Iterations(1);
    tool("R5 vips conv 7x7", "vips", {"conv", "%in", "%out", "%mat", "--precision", "integer"}, "out.v", "vips copy",
         3);
    tool("R6 vips sharpen", "vips", {"sharpen", "%in", "%out"}, "out.v", "vips copy", 3);
    tool("convert load/save", "convert-im6.q16", {"%in", "%out"}, "out.ppm", "", 1);
    tool("R7 convert dither", "convert-im6.q16", {"%in", "-dither", "FloydSteinberg", "-posterize", "77", "%out"},
         "out.ppm", "convert load/save", 1);
    tool("R8 convert rotational-blur", "convert-im6.q16", {"%in", "-rotational-blur", "2", "%out"}, "out.ppm",
         "convert load/save", 1);
    tool("gmic load/save", "gmic", {"%in", "-o", "%out"}, "out.ppm", "", 1);
    tool("R9 gmic blur_linear", "gmic", {"%in", "-blur_linear", "91,0,18.4", "-o", "%out"}, "out.ppm",
         "gmic load/save", 1);

    const char *const kernels[] = {
        "MP_calcPixelErode",          "MP_calcPixelDilate",          "MP_calcPixelDoppler",
        "MP_calcPixelKernelSharpen",  "MP_calcPixelKernelRGBSharpen", "MP_calcPixelGradientSharpen",
        "MP_calcPixelDitherFS",       "MP_calcPixelRemoveArtifacts", "MP_calcPixelRadialBlur",
        "MP_calcPixelDirBlur",        "MP_calcPixelDirSharpen"};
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
