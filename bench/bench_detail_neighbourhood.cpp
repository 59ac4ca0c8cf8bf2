// The neighbourhood detail operators (median, averaging, gap-fill, min-max,
// HD denoise, local contrast, local white balance, chromatic aberration and
// the two detail-mask operators) at catalogue defaults on OldHouse2.jpg
// scaled to 6000 x 4000 and times 257 (RGB48), all threads, beside a plain
// copy and, on the same bytes as a .v file in /dev/shm with the same thread
// count, `vips rank 3 3 4` and `vips gaussblur` sigma 10 (each the median
// of five runs less the median of five `vips copy` runs alternating with
// them). Counters: MP/s, x_copy, x_rank, x_gauss. Local contrast also
// runs at radius 0.1 and 1.0, the HD luminance denoise also on its general
// path only. The vips files go to a folder of this process's own under
// /dev/shm, so two runs at once do not meet.
//
// Targets: median <= 0.5 x_rank; averaging, min-max, gap-fill <= 1 x_rank;
// local contrast, local white balance, HD luminance and colour denoise
// <= 1 x_gauss; local contrast at radius 1.0 <= 1.5 times its time at 0.1.
// At the end a table gives each ratio against its target.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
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
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_hd.h"
#include "operators/tone/local_contrast.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using toolbench::runVips;

using familybench::kHeight;
using familybench::kWidth;

std::vector<uint16_t> g_source, g_target;
double g_rankSeconds = 0.0, g_gaussSeconds = 0.0;
std::map<std::string, double> g_lineSeconds;  // per benchmark line, seconds per run

bool preparePhoto(const QString &dir)
{
    const QString jpg = QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg");
    if (!QFile::exists(jpg) ||
        !runVips({"resize", jpg, dir + "/big.v", "5.56"}) ||
        !runVips({"extract_area", dir + "/big.v", dir + "/crop.v", "0", "0", QString::number(kWidth),
                  QString::number(kHeight)}) ||
        !runVips({"linear", dir + "/crop.v", dir + "/lin.v", "257", "0"}) ||
        !runVips({"cast", dir + "/lin.v", dir + "/cast.v", "ushort"}) ||
        !runVips({"copy", dir + "/cast.v", dir + "/detail16.v", "--interpretation", "rgb16"}) ||
        !runVips({"rawsave", dir + "/detail16.v", dir + "/detail16.raw"}))
        return false;
    QFile f(dir + "/detail16.raw");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    g_source.resize(size_t(kWidth) * kHeight * 3);
    if (size_t(bytes.size()) != g_source.size() * 2)
        return false;
    std::memcpy(g_source.data(), bytes.constData(), bytes.size());
    return true;
}

void setCounters(benchmark::State &state, double seconds)
{
    familybench::setCounters(state, seconds);
    const double perRun = seconds / double(state.iterations());
    if (g_rankSeconds > 0.0)
        state.counters["x_rank"] = perRun / g_rankSeconds;
    if (g_gaussSeconds > 0.0)
        state.counters["x_gauss"] = perRun / g_gaussSeconds;
}

void BM_Copy(benchmark::State &state)
{
    const size_t bytes = g_source.size() * sizeof(uint16_t);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(g_target.data(), g_source.data(), bytes);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    familybench::g_copySeconds = seconds / double(state.iterations());
    setCounters(state, seconds);
}

// A vips figure measured before the run, reported as its own row.
void BM_Vips(benchmark::State &state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(seconds);
    setCounters(state, seconds * double(state.iterations()));
}

void runKernel(benchmark::State &state, std::string kernel, std::string line, Params controls, bool general)
{
    kernelcheck::requireKernelName(kernel.c_str());
    MP_RunOptions driverAlways;
    driverAlways.place = MP_RunPlace::CPU;
    driverAlways.skipNeutral = false;
    MP_SetDeNoiseLumHDInteriorPath(!general);
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = controls;  // drivers may write into their record
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, g_source.data(), g_target.data(), 6, 6,
                                        &p, -1, 0.0f, 0.0f, driverAlways);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            break;
        }
    }
    MP_SetDeNoiseLumHDInteriorPath(true);
    setCounters(state, seconds);
    if (state.iterations() > 0)
        g_lineSeconds[line] = seconds / double(state.iterations());
}

struct Target
{
    std::string line;
    bool gauss;  // against vips gaussblur, else vips rank
    double most;
};

void printTargets()
{
    const Target targets[] = {
        {KernelName::MP_calcPixelDeNoiseMedian, false, 0.5},       {KernelName::MP_calcPixelDeNoiseAverage, false, 1.0},
        {KernelName::MP_calcPixelDeNoiseMinMax, false, 1.0},       {KernelName::MP_calcPixelDeNoiseGapfill, false, 1.0},
        {KernelName::MP_calcPixelLocalContrast, true, 1.0},        {KernelName::MP_calcPixelLocalWhitebalance, true, 1.0},
        {KernelName::MP_calcPixelDeNoiseLumHD, true, 1.0},         {KernelName::MP_calcPixelDeNoiseHD, true, 1.0},
    };
    std::printf("\n%-36s %-16s %8s %8s\n", "operator", "against", "ratio", "target");
    for (const Target &t : targets) {
        const double base = t.gauss ? g_gaussSeconds : g_rankSeconds;
        if (!g_lineSeconds.count(t.line) || base <= 0.0)
            continue;
        const double r = g_lineSeconds[t.line] / base;
        std::printf("%-36s %-16s %8.3f %8.2f  %s\n", t.line.c_str(), t.gauss ? "vips gaussblur" : "vips rank 3x3", r,
                    t.most, r <= t.most ? "met" : "MISSED");
    }
    // The benchmark lines are the kernel name with the radius argument.
    const std::string wideLine = std::string(KernelName::MP_calcPixelLocalContrast) + "/radius:1.0";
    const auto wide = g_lineSeconds.find(wideLine);
    const auto narrow = g_lineSeconds.find(std::string(KernelName::MP_calcPixelLocalContrast) + "/radius:0.1");
    if (wide != g_lineSeconds.end() && narrow != g_lineSeconds.end() && narrow->second > 0.0) {
        const double r = wide->second / narrow->second;
        std::printf("%-36s %-16s %8.3f %8.2f  %s\n", wideLine.c_str(), "radius 0.1", r, 1.5,
                    r <= 1.5 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int threads = familybench::initEngine();

    char folder[] = "/dev/shm/tv_bench_detail_XXXXXX";
    const QString dir = mkdtemp(folder) ? QString::fromLocal8Bit(folder) : QDir::tempPath();
    if (!preparePhoto(dir)) {
        std::fprintf(stderr, "vips or OldHouse2.jpg missing: random samples, without x_rank and x_gauss\n");
        g_source = optest::randomImage(kWidth, kHeight, 4711u);
    } else {
        // Each filter's runs alternate with runs of vips copy, and the
        // figure is the difference of the medians.
        const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
        const QString in = dir + "/detail16.v";
        const toolbench::Command copy{"vips", {"copy", in, dir + "/copy.v", conc}, "vips copy"};
        const double rank = toolbench::timeToolLessOverhead(
            "vips rank 3x3", {"vips", {"rank", in, dir + "/rank.v", "3", "3", "4", conc}}, copy);
        const double gauss = toolbench::timeToolLessOverhead(
            "vips gaussblur 10", {"vips", {"gaussblur", in, dir + "/gauss.v", "10", conc}}, copy);
        if (rank > 0.0)
            g_rankSeconds = rank;
        if (gauss > 0.0)
            g_gaussSeconds = gauss;
        std::fprintf(stderr, "threads %d\n", threads);
    }
    g_target.resize(g_source.size());

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    if (g_rankSeconds > 0.0)
        benchmark::RegisterBenchmark("VipsRank3x3", BM_Vips, g_rankSeconds)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    if (g_gaussSeconds > 0.0)
        benchmark::RegisterBenchmark("VipsGaussblur10", BM_Vips, g_gaussSeconds)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);

    struct Run
    {
        const char *kernel;
        const char *label;
        float radius;  // < 0: the catalogue default
        bool general;
    };
    const Run runs[] = {
        {KernelName::MP_calcPixelDeNoiseMedian, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseAverage, "", -1, false},
        {KernelName::MP_calcPixelSubDeNoiseAverage, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseMinMax, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseGapfill, "", -1, false},
        {KernelName::MP_calcPixelLocalContrast, "", -1, false},
        {KernelName::MP_calcPixelLocalContrast, "/radius:0.1", 0.1f, false},
        {KernelName::MP_calcPixelLocalContrast, "/radius:1.0", 1.0f, false},
        {KernelName::MP_calcPixelMaskLocalContrast, "", -1, false},
        {KernelName::MP_calcPixelLocalWhitebalance, "", -1, false},
        {KernelName::MP_calcPixelChromaticAberration, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseLumHD, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseLumHD, "/general", -1, true},
        {KernelName::MP_calcPixelMaskDeNoiseLumHD, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseLumIterHD, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseLumUHD, "", -1, false},
        {KernelName::MP_calcPixelDeNoiseHD, "", -1, false},
    };
    const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const Run &r : runs) {
        Params p = optest::makeRecord(kWidth, kHeight);
        p.loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
        p.kernel_exponent = MP_UI_GetKernelExponent();
        if (const catalogue::Entry *e = catalogue::find(entries, r.kernel)) {
            catalogue::fillDefaults(*e, &p);
        } else {
            // The internal averaging pass: strength 0.5, mean weight 0, no areas.
            MP_SubDeNoiseAverageControls pass(p);
            pass.strength() = 0.5f;
            pass.meanWeight() = 0.0f;
        }
        if (r.radius >= 0.0f)
            catalogue::slider(r.kernel, p) = r.radius;
        const bool slow = std::string(r.kernel).find("HD") != std::string::npos;
        const std::string line = std::string(r.kernel) + r.label;
        auto *b = benchmark::RegisterBenchmark(line.c_str(), runKernel, std::string(r.kernel), line, p, r.general)
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime();
        if (slow)
            b->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTargets();
    for (const char *f : {"/big.v", "/crop.v", "/lin.v", "/cast.v", "/detail16.v", "/detail16.raw", "/copy.v",
                          "/rank.v", "/gauss.v"})
        QFile::remove(dir + f);
    QDir().rmdir(dir);
    return 0;
}
