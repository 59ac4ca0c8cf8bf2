// The combined pre-pass, the RAW geometry correction, the edge enhancers, oil
// paint and image bloom on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy and, on the same bytes as a .v
// file in /dev/shm with the same thread count, three vips references (each
// minus a `vips copy`): R1 `vips conv` with a 3 x 3 integer mask, R2 `vips
// similarity --angle 10` (bilinear), R3 `vips gaussblur` sigma 10. Counters:
// MP/s, x_copy, x_R1, x_R2, x_R3 (mean times); a summary of best times with
// each target follows the table, against the references measured here and
// against reference figures for this machine when idle (R1 0.69 s, R2
// 0.81 s, R3 2.34 s): on a shared machine the live references move with
// the load.
//
// Targets: pre-pass (smoothing 0.5, dark weight 1, sRGB pair) <= 0.5 R1;
// RAW geometry (lens 0.6, rotation 0.75, automatic zoom) <= R2; enhancers,
// oil paint, bloom at catalogue defaults <= R3, and at radius 1.0 <= 1.5
// times their time at the default.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "operators/tone/combined_prepass.h"
#include "operators/geometry/raw_geometry.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using toolbench::runVips;
using toolbench::timeVips;

using familybench::kHeight;
using familybench::kWidth;

std::vector<uint16_t> g_source, g_target;
double g_ref[3] = {0.0, 0.0, 0.0};  // R1, R2, R3 in seconds, overhead subtracted
std::map<std::string, double> g_seconds;

bool preparePhoto(const QString &dir)
{
    const QString jpg = QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg");
    if (!QFile::exists(jpg) || !runVips({"resize", jpg, dir + "/big.v", "5.56"}) ||
        !runVips({"extract_area", dir + "/big.v", dir + "/crop.v", "0", "0", QString::number(kWidth),
                  QString::number(kHeight)}) ||
        !runVips({"linear", dir + "/crop.v", dir + "/lin.v", "257", "0"}) ||
        !runVips({"cast", dir + "/lin.v", dir + "/cast.v", "ushort"}) ||
        !runVips({"copy", dir + "/cast.v", dir + "/in16.v", "--interpretation", "rgb16"}) ||
        !runVips({"rawsave", dir + "/in16.v", dir + "/in16.raw"}))
        return false;
    QFile f(dir + "/in16.raw");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    g_source.resize(size_t(kWidth) * kHeight * 3);
    if (size_t(bytes.size()) != g_source.size() * 2)
        return false;
    std::memcpy(g_source.data(), bytes.constData(), bytes.size());
    QFile mask(dir + "/mask3.mat");
    if (!mask.open(QIODevice::WriteOnly))
        return false;
    mask.write("3 3 16 0\n1 2 1\n2 4 2\n1 2 1\n");
    return true;
}

void setCounters(benchmark::State &state, double seconds)
{
    familybench::setCounters(state, seconds);
    const double perRun = seconds / double(state.iterations());
    static const char *const names[] = {"x_R1", "x_R2", "x_R3"};
    for (int i = 0; i < 3; ++i)
        if (g_ref[i] > 0.0)
            state.counters[names[i]] = perRun / g_ref[i];
}

void BM_Copy(benchmark::State &state)
{
    familybench::g_copySeconds = familybench::timeCopy(state, g_source, g_target);
    setCounters(state, familybench::g_copySeconds * double(state.iterations()));
}

void BM_Vips(benchmark::State &state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(seconds);
    setCounters(state, seconds * double(state.iterations()));
}

void runKernel(benchmark::State &state, std::string kernel, std::string label, Params controls)
{
    kernelcheck::requireKernelName(kernel.c_str());
    MP_RunOptions driverAlways;
    driverAlways.place = MP_RunPlace::CPU;
    driverAlways.skipNeutral = false;
    double seconds = 0.0, best = 1e30;
    for (auto _ : state) {
        Params p = controls;  // drivers may write into their record
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, g_source.data(), g_target.data(), 6, 6,
                                        &p, -1, 0.0f, 0.0f, driverAlways);
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds += t;
        best = std::min(best, t);
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            break;
        }
    }
    // Best of the runs, as the vips figures are best of three.
    g_seconds[kernel + label] = best;
    setCounters(state, seconds);
}

Params baseRecord()
{
    Params p = optest::makeRecord(kWidth, kHeight);
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_UI_GetKernelExponent();
    return p;
}

// The record the exposure preparation passes: smoothing 0.5, dark weight 1,
// white values 1, 1, 1 and the sRGB pair of matrices.
Params prePassRecord()
{
    static const float toXyz[9] = {0.436075f, 0.385065f, 0.143080f, 0.222504f, 0.716879f,
                                   0.060617f, 0.013932f, 0.097105f, 0.714173f};
    static const float fromXyz[9] = {3.133856f, -1.616867f, -0.490615f, -0.978768f, 1.916141f,
                                     0.033454f, 0.071945f,  -0.228991f, 1.405243f};
    Params p = baseRecord();
    p.p[kPrePassRowSmoothing][0] = 0.5f;
    p.p[kPrePassRowDark][0] = 1.0f;
    std::fill(p.p[kPrePassRowWhite], p.p[kPrePassRowWhite] + 3, 1.0f);
    std::copy(toXyz, toXyz + 9, p.p[kPrePassRowToXyz]);
    std::copy(fromXyz, fromXyz + 9, p.p[kPrePassRowFromXyz]);
    return p;
}

// Lens 0.6, rotation 0.75, automatic zoom; everything else neutral.
Params geometryRecord()
{
    Params p = baseRecord();
    for (int r = kRawGeoRowLens; r <= kRawGeoRowKeystone; ++r)
        std::fill(p.p[r], p.p[r] + 4, 0.5f);
    const MP_RawGeometryControls c(p);
    c.lens() = 0.6f;
    c.rotation() = 0.75f;
    c.zoom() = 0.0f;
    c.autoZoom() = 1.0f;
    return p;
}

struct Target
{
    std::string name;
    int ref;        // index into g_ref
    double factor;  // allowed multiple of it
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int threads = familybench::initEngine();

    const QString dir = QStringLiteral("/dev/shm/tv_bench_prepass_enhance");
    QDir().mkpath(dir);
    if (!preparePhoto(dir)) {
        std::fprintf(stderr, "vips or OldHouse2.jpg missing: random samples, without the vips references\n");
        g_source = optest::randomImage(kWidth, kHeight, 4711u);
    } else {
        const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
        const QString in = dir + "/in16.v";
        const double copy = timeVips({"copy", in, dir + "/copy.v", conc});
        const double r1 = timeVips({"conv", in, dir + "/conv.v", dir + "/mask3.mat", "--precision", "integer", conc});
        const double r2 = timeVips({"similarity", in, dir + "/sim.v", "--angle", "10", "--interpolate", "bilinear", conc});
        const double r3 = timeVips({"gaussblur", in, dir + "/gauss.v", "10", conc});
        const double refs[3] = {r1, r2, r3};
        for (int i = 0; i < 3; ++i)
            if (copy > 0.0 && refs[i] > 0.0)
                g_ref[i] = std::max(1e-6, refs[i] - copy);
        std::fprintf(stderr, "vips conv %.3f s, similarity %.3f s, gaussblur %.3f s, copy %.3f s, threads %d\n", r1,
                     r2, r3, copy, threads);
    }
    g_target.resize(g_source.size());

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    static const char *const refNames[] = {"VipsConv3x3Int", "VipsSimilarity10", "VipsGaussblur10"};
    for (int i = 0; i < 3; ++i)
        if (g_ref[i] > 0.0)
            benchmark::RegisterBenchmark(refNames[i], BM_Vips, g_ref[i])
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);

    const auto add = [](const char *kernel, const char *label, const Params &p) {
        benchmark::RegisterBenchmark((std::string(kernel) + label).c_str(), runKernel, std::string(kernel),
                                     std::string(label), p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    };
    {
        // The exposure preparation runs the pre-pass in panorama mode.
        add(KernelName::MP_calcPixelCombinedPrePass, "", prePassRecord());
        add(KernelName::MP_calcPixelRAWGeometry, "", geometryRecord());
    }
    const char *const windowed[] = {KernelName::MP_calcPixelEnhance, KernelName::MP_calcPixelColorEnhance,
                                    KernelName::MP_calcPixelArtworkEnhance, KernelName::MP_calcPixelOilpaint,
                                    KernelName::MP_calcPixelImageBloom};
    const std::vector<catalogue::Entry> entries = catalogue::load();
    std::vector<Target> targets = {{KernelName::MP_calcPixelCombinedPrePass, 0, 0.5},
                                   {KernelName::MP_calcPixelRAWGeometry, 1, 1.0}};
    for (const char *k : windowed) {
        Params p = baseRecord();
        if (const catalogue::Entry *e = catalogue::find(entries, k))
            catalogue::fillDefaults(*e, &p);
        add(k, "", p);
        catalogue::slider(k, p) = 1.0f;
        add(k, "/radius:1.0", p);
        targets.push_back({k, 2, 1.0});
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    static const double kIdle[3] = {0.69, 0.81, 2.34};
    std::printf("\n%-40s %9s %9s %8s %9s %8s\n", "kernel", "best s", "ref s", "ratio", "idle ref", "target");
    for (const Target &t : targets) {
        const auto it = g_seconds.find(t.name);
        if (it == g_seconds.end())
            continue;
        const double live = g_ref[t.ref] > 0.0 ? it->second / g_ref[t.ref] : -1.0;
        std::printf("%-40s %9.3f %9.3f %8.2f %9.2f %8.2f  (R%d)\n", t.name.c_str(), it->second, g_ref[t.ref], live,
                    it->second / kIdle[t.ref], t.factor, t.ref + 1);
        const auto big = g_seconds.find(t.name + "/radius:1.0");
        if (big != g_seconds.end())
            std::printf("%-40s %9.3f %9.3f %8.2f %9s %8.2f  (x default)\n", (t.name + "/radius:1.0").c_str(),
                        big->second, it->second, big->second / it->second, "", 1.5);
    }
    for (const char *f : {"/big.v", "/crop.v", "/lin.v", "/cast.v", "/in16.v", "/in16.raw", "/copy.v", "/conv.v",
                          "/sim.v", "/gauss.v", "/mask3.mat"})
        QFile::remove(dir + f);
    QDir().rmdir(dir);
    return 0;
}
