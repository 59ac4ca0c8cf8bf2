// The mapping operators (lens, rotation, keystone, distortions, waves) at
// catalogue defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy: MP/s and x_copy.
//
// Targets, against the same bytes in /dev/shm with the same threads and net
// of `vips copy` (measured beside the run, printed as ratios after it): the
// mappings <= 1.5 x `vips affine` 30 degrees bilinear (ChromaticMove,
// ChromaticZoom and WaveDistort, which read every channel at its own
// position, 2 x); Warp <= 0.5 x `gmic blur_radial 10,50%,50%` (net of gmic
// loading and saving the picture). Each ratio sets the kernel's best run
// against the tool's best run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "bench/tool_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;

Params controls(const std::string &kernel)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(kWidth, kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel.c_str()))
        catalogue::fillDefaults(*e, &p);
    return p;
}

// Best seconds per run of every line over its repetitions: the ratios below
// set best against best, the tools' lines being the best of their runs too,
// so that a burst of load on one side does not decide them.
std::map<std::string, double> g_best;

void keepBest(const std::string &line, double perRun)
{
    auto it = g_best.find(line);
    if (it == g_best.end() || perRun < it->second)
        g_best[line] = perRun;
}

void runKernel(benchmark::State &state, const std::string &kernel)
{
    const double seconds = familybench::timeKernelRuns(state, kernel.c_str(), [&] { return controls(kernel); },
                                                       familybench::photoSource().data(),
                                                       familybench::photoTarget().data());
    if (seconds >= 0.0) {
        familybench::record(state, kernel.substr(12), seconds / double(state.iterations()));
        keepBest(kernel.substr(12), seconds / double(state.iterations()));
    }
}

void measureTools(int threads);

// Tool lines: seconds per run, the tools measured once at the first of them
// (not at all when the filter leaves them out).
void toolLine(benchmark::State &state, const std::string &name)
{
    static const bool measured = (measureTools(QThread::idealThreadCount()), true);
    (void)measured;
    const double s = familybench::g_seconds.count(name) ? familybench::g_seconds[name] : 0.0;
    for (auto _ : state)
        state.SetIterationTime(s > 0.0 ? s : 1e-9);
    if (s <= 0.0) {
        state.SkipWithError("tool missing or failed");
    } else {
        familybench::record(state, name, s);
        keepBest(name, s);
    }
}

// Best of `runs` wall times of one command; negative when it fails.
double timeCommand(const QString &program, const QStringList &args, int runs)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        const auto t0 = std::chrono::steady_clock::now();
        p.start(program, args);
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return -1.0;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// vips and gmic on the same bytes in /dev/shm (the temporary folder where
// /dev/shm is missing), all threads, net of the tool's own load and save.
void measureTools(int threads)
{
    static QTemporaryDir shm(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tv_bench_mapping_XXXXXX")
                                                        : QDir::tempPath() + "/tv_bench_mapping_XXXXXX");
    const QString ppm = toolbench::picture(familybench::photoSource(), kWidth, kHeight);
    if (ppm.isEmpty() || !shm.isValid())
        return;
    const QString d = shm.path();
    const QString in = d + "/in.ppm";
    QFile::remove(in);
    if (!QFile::copy(ppm, in))
        return;
    const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
    if (toolbench::runVips({"copy", in, d + "/in.v"})) {
        const double copy = toolbench::timeVips({"copy", d + "/in.v", d + "/c.v", conc});
        const double affine =
            toolbench::timeVips({"affine", d + "/in.v", d + "/a.v", "0.866025 -0.5 0.5 0.866025", "--interpolate",
                                 "bilinear", conc});
        if (copy > 0.0 && affine > 0.0)
            familybench::g_seconds["vips affine 30"] = std::max(1e-6, affine - copy);
        QFile::remove(d + "/c.v");
        QFile::remove(d + "/a.v");
        QFile::remove(d + "/in.v");
    }
    const double load = timeCommand("gmic", {in, "-o", d + "/g.ppm"}, 2);
    const double radial = timeCommand("gmic", {in, "blur_radial", "10,50%,50%", "-o", d + "/g.ppm"}, 2);
    if (load > 0.0 && radial > 0.0)
        familybench::g_seconds["gmic blur_radial"] = std::max(1e-6, radial - load);
    QFile::remove(d + "/g.ppm");
    QFile::remove(in);
}

void printRatios()
{
    auto &s = g_best;
    auto ratio = [&](const char *line, const char *ref, double target) {
        if (!s.count(line) || !s.count(ref) || s[ref] <= 0.0)
            return;
        const double r = s[line] / s[ref];
        std::printf("%-22s %6.2f x %-18s target <= %.2f %s\n", line, r, ref, target, r <= target ? "" : "MISSED");
    };
    std::printf("\nRatios (best run against best run):\n");
    for (const char *m : {"LensCorrection", "Rotate", "Horizon", "AddFrame", "Trapez", "Perspective", "Offset",
                          "Airbag", "Twirl", "Magnet"})
        ratio(m, "vips affine 30", 1.5);
    for (const char *m : {"ChromaticMove", "ChromaticZoom", "WaveDistort"})
        ratio(m, "vips affine 30", 2.0);
    ratio("Warp", "gmic blur_radial", 0.5);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    familybench::initEngine();
    MP_UI_SetUnitKernelMultiplier(1.0f);
    familybench::photoSource();
    familybench::photoTarget();
    benchmark::RegisterBenchmark("Copy", familybench::BM_PhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const char *tool : {"vips affine 30", "gmic blur_radial"}) {
        const std::string name = tool;
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &s) { toolLine(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    const char *const kernels[] = {
        KernelName::MP_calcPixelLensCorrection, KernelName::MP_calcPixelChromaticMove, KernelName::MP_calcPixelRotate,
        KernelName::MP_calcPixelHorizon,        KernelName::MP_calcPixelAddFrame,      KernelName::MP_calcPixelChromaticZoom,
        KernelName::MP_calcPixelTrapez,         KernelName::MP_calcPixelPerspective,   KernelName::MP_calcPixelOffset,
        KernelName::MP_calcPixelAirbag,         KernelName::MP_calcPixelTwirl,         KernelName::MP_calcPixelMagnet,
        KernelName::MP_calcPixelWaveDistort,    KernelName::MP_calcPixelWarp,
    };
    for (const char *k : kernels) {
        const std::string name = k;
        benchmark::RegisterBenchmark(name.substr(12).c_str(), [name](benchmark::State &s) { runKernel(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
