// The composite operators and photo styles at catalogue defaults on
// OldHouse2.jpg scaled to 6000 x 4000 and times 257 (RGB48), all threads,
// beside a plain copy of the same bytes and, on the same bytes with the same
// threads, the outside tools: vips hist_equal, affine 30 degrees and
// gaussblur sigma 10 (net of vips copy: medians of five runs each,
// alternating), convert -spread 3 and -auto-gamma (medians of five runs).
//
// Targets (printed as ratios after the run): mirrors <= 3 x copy; Pointilize
// and Dissolve <= 2 x copy per pass (25 passes at defaults); WeighedBW and
// HistogramEqualize <= 0.5 x hist_equal, DoubleDynamicLuminance <= 1 x;
// AutoRGBTransform <= 0.25 x auto-gamma; Dissolve <= 0.5 x spread;
// Kaleidoskop (6 folds) <= 6 x affine; FlattenLuminance <= gaussblur.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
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
    // The finishing stage's brightness step has the dynamic brightness's rows.
    const std::string entry = kernel == KernelName::MP_calcPixelDoubleDynamicLuminance
                                  ? std::string(KernelName::MP_calcPixelDynamicLuminance)
                                  : kernel;
    if (const catalogue::Entry *e = catalogue::find(entries, entry.c_str()))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void runKernel(benchmark::State &state, const std::string &kernel)
{
    const double seconds = familybench::timeKernelRuns(state, kernel.c_str(), [&] { return controls(kernel); },
                                                       familybench::photoSource().data(),
                                                       familybench::photoTarget().data());
    if (seconds >= 0.0)
        familybench::record(state, kernel.substr(12), seconds / double(state.iterations()));
}

// Tool lines: seconds per run measured once before the benchmarks.
void toolLine(benchmark::State &state, const std::string &name)
{
    const double s = familybench::g_seconds.count(name) ? familybench::g_seconds[name] : 0.0;
    for (auto _ : state)
        state.SetIterationTime(s > 0.0 ? s : 1e-9);
    if (s <= 0.0)
        state.SkipWithError("tool missing or failed");
    else
        familybench::record(state, name, s);
}

// Each vips filter's runs alternate with runs of vips copy and the line keeps
// the difference of the medians; the convert lines, which read a prepared
// cache file and write nothing, keep the median of their runs.
void measureTools(int threads)
{
    const QString in = toolbench::picture(familybench::photoSource(), kWidth, kHeight);
    if (in.isEmpty())
        return;
    const QString d = toolbench::dir().path();
    const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
    if (toolbench::runVips({"copy", in, d + "/in.v"})) {
        const toolbench::Command copy{"vips", {"copy", d + "/in.v", d + "/c.v", conc}, "vips copy"};
        auto net = [&](const char *line, const QStringList &args) {
            familybench::g_seconds[line] = toolbench::timeToolLessOverhead(line, {"vips", args}, copy);
        };
        net("vips hist_equal", {"hist_equal", d + "/in.v", d + "/h.v", conc});
        net("vips affine 30", {"affine", d + "/in.v", d + "/a.v", "0.866025 -0.5 0.5 0.866025", conc});
        net("vips gaussblur 10", {"gaussblur", d + "/in.v", d + "/g.v", "10", conc});
    }
    QProcess mpc;
    mpc.start("convert-im6.q16", {in, d + "/in.mpc"});
    if (mpc.waitForFinished(600000) && mpc.exitCode() == 0) {
        auto timeConvert = [&](const char *line, const QStringList &args) {
            familybench::g_seconds[line] = toolbench::timeToolLessOverhead(line, {"convert-im6.q16", args}, {});
        };
        timeConvert("convert spread 3", {d + "/in.mpc", "-spread", "3", "null:"});
        timeConvert("convert auto-gamma", {d + "/in.mpc", "-channel", "RGB", "-auto-gamma", "null:"});
    }
}

void printRatios()
{
    auto &s = familybench::g_seconds;
    auto ratio = [&](const char *line, const char *ref, double per, double target) {
        if (!s.count(line) || !s.count(ref) || s[ref] <= 0.0)
            return;
        const double r = s[line] / (s[ref] * per);
        std::printf("%-28s %6.2f x %-20s target <= %.2f %s\n", line, r, ref, target, r <= target ? "" : "MISSED");
    };
    std::printf("\nRatios (per pass where a pass count is given):\n");
    for (const char *m : {"HorMirror", "VerMirror"})
        ratio(m, "Copy", 1.0, 3.0);
    ratio("Pointilize", "Copy", 25.0, 2.0);
    ratio("Dissolve", "Copy", 25.0, 2.0);
    ratio("WeighedBW", "vips hist_equal", 1.0, 0.5);
    ratio("HistogramEqualize", "vips hist_equal", 1.0, 0.5);
    ratio("DoubleDynamicLuminance", "vips hist_equal", 1.0, 1.0);
    ratio("AutoRGBTransform", "convert auto-gamma", 1.0, 0.25);
    ratio("Dissolve", "convert spread 3", 1.0, 0.5);
    ratio("Kaleidoskop", "vips affine 30", 1.0, 6.0);
    ratio("FlattenLuminance", "vips gaussblur 10", 1.0, 1.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int threads = familybench::initEngine();
    MP_UI_SetUnitKernelMultiplier(1.0f);
    familybench::photoSource();
    familybench::photoTarget();
    measureTools(threads);
    benchmark::RegisterBenchmark("Copy", familybench::BM_PhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
    for (const char *tool :
         {"vips hist_equal", "vips affine 30", "vips gaussblur 10", "convert spread 3", "convert auto-gamma"}) {
        const std::string name = tool;
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &s) { toolLine(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    const char *const kernels[] = {
        KernelName::MP_calcPixelHorMirror,         KernelName::MP_calcPixelVerMirror,
        KernelName::MP_calcPixelKaleidoskop,       KernelName::MP_calcPixelPointilize,
        KernelName::MP_calcPixelDissolve,          KernelName::MP_calcPixelWeighedBW,
        KernelName::MP_calcPixelAutoRGBTransform,  KernelName::MP_calcPixelHistogramEqualize,
        KernelName::MP_calcPixelFlattenLuminance,  KernelName::MP_calcPixelDynamicLuminance,
        KernelName::MP_calcPixelDoubleDynamicLuminance, KernelName::MP_calcPixelBWcorrection,
        KernelName::MP_calcPixelToneCalibrate,     KernelName::MP_calcPixelYeartime,
        KernelName::MP_calcPixelPolfilter,         KernelName::MP_calcPixelReduceFog,
        KernelName::MP_calcPixelStyleIndianSummer, KernelName::MP_calcPixelStyleButtercream,
        KernelName::MP_calcPixelStyleLithPrint,    KernelName::MP_calcPixelStyleInfrared,
        KernelName::MP_calcPixelStyleCross,        KernelName::MP_calcPixelStyleHolga,
        KernelName::MP_calcPixelStyleLomo,         KernelName::MP_calcPixelStyleOrton,
        KernelName::MP_calcPixelStyleDragan,       KernelName::MP_calcPixelStyleHighKey,
        KernelName::MP_calcPixelStyleLowKey,
    };
    for (const char *k : kernels) {
        const std::string name = k;
        benchmark::RegisterBenchmark(name.substr(12).c_str(), [name](benchmark::State &s) { runKernel(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}
