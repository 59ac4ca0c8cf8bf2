// The position operators (frame, vignette, centre light, line gradients,
// focus, tilt shift, lightning, bokeh) at catalogue defaults on
// OldHouse2.jpg scaled to 6000 x 4000 and times 257 (RGB48), all threads,
// beside a plain copy and, on the same bytes as a .v file in /dev/shm with
// the same thread count, `vips colourspace lch`, `vips gaussblur` sigma 10
// and `vips conv` with a 65-pixel disc on the image scaled by 0.4 (each
// minus a `vips copy` of its input). Counters: MP/s, x_copy, x_lch,
// x_gauss, x_conv. Focus also runs at radius 0.1 and 1.0. The fog slots hold
// generated tileable noise, the first bokeh slots a 64-pixel disc.
//
// Targets: Border, Vignette, TiltFog, TiltColor, TiltGamma <= 0.5 x_lch,
// CenterLight <= 1.5 x_lch; Focus, TiltShift, Flash <= 1 x_gauss, Focus at
// radius 1.0 <= 1.5 times its time at 0.1; BokehBlur, BokehLight <= 0.5
// x_conv.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "operators/detail/bokeh.h"
#include "operators/detail/focus_blur.h"
#include "tests/operators/sweep_controls.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;
using toolbench::runVips;
using toolbench::timeVips;

double g_lch = 0.0, g_gauss = 0.0, g_conv = 0.0;

void setCounters(benchmark::State &state, double seconds)
{
    familybench::setCounters(state, seconds);
    const double perRun = seconds / double(state.iterations());
    if (g_lch > 0.0)
        state.counters["x_lch"] = perRun / g_lch;
    if (g_gauss > 0.0)
        state.counters["x_gauss"] = perRun / g_gauss;
    if (g_conv > 0.0)
        state.counters["x_conv"] = perRun / g_conv;
}

// A 64 x 64 disc aperture (16-bit RGB, lit inside radius 31) in the first
// slot of both bokeh ranges.
void installDiscApertures()
{
    for (int slot : {kBokehFirstSlot, kBokehLightFirstSlot}) {
        MP_UI_AllocTexture(slot, 64, 64, 6, 0);
        uint16_t *t = static_cast<uint16_t *>(MP_WaitForTexture(slot).data);
        if (!t)
            continue;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float u = x - 31.5f, v = y - 31.5f;
                const uint16_t level = u * u + v * v < 31.0f * 31.0f ? 60000 : 0;
                for (int k = 0; k < 3; ++k)
                    t[(y * 64 + x) * 3 + k] = level;
            }
    }
}

// The vips reference times, net of a copy of the same input.
void timeReferences(const QString &dir, int threads)
{
    const QString ppm = toolbench::picture(familybench::photoSource(), kWidth, kHeight);
    const QString in = dir + "/in.v", small = dir + "/small.v", mat = dir + "/disc.mat";
    QFile m(mat);
    if (ppm.isEmpty() || !runVips({"copy", ppm, in}) || !runVips({"resize", in, small, "0.4"}) ||
        !m.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "vips missing: no x_lch, x_gauss, x_conv\n");
        return;
    }
    int lit = 0;
    QByteArray rows;
    for (int y = 0; y < 65; ++y) {
        for (int x = 0; x < 65; ++x) {
            const bool in = (x - 32) * (x - 32) + (y - 32) * (y - 32) <= 32 * 32;
            lit += in ? 1 : 0;
            rows += in ? "1 " : "0 ";
        }
        rows += "\n";
    }
    m.write(QByteArray("65 65 ") + QByteArray::number(lit) + " 0\n" + rows);
    m.close();
    const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
    const double copy = timeVips({"copy", in, dir + "/copy.v", conc});
    const double copySmall = timeVips({"copy", small, dir + "/copys.v", conc});
    const double lch = timeVips({"colourspace", in, dir + "/lch.v", "lch", conc});
    const double gauss = timeVips({"gaussblur", in, dir + "/gauss.v", "10", conc});
    double conv = -1.0;
    {
        // One run: it takes seconds.
        const auto t0 = std::chrono::steady_clock::now();
        if (runVips({"conv", small, dir + "/conv.v", mat, conc}))
            conv = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    if (copy > 0.0 && lch > 0.0)
        g_lch = std::max(1e-6, lch - copy);
    if (copy > 0.0 && gauss > 0.0)
        g_gauss = std::max(1e-6, gauss - copy);
    if (copySmall > 0.0 && conv > 0.0)
        g_conv = std::max(1e-6, conv - copySmall);
    std::fprintf(stderr, "vips lch %.3f s, gaussblur %.3f s, conv %.3f s, copy %.3f s / %.3f s, threads %d\n", lch,
                 gauss, conv, copy, copySmall, threads);
}

void BM_Copy(benchmark::State &state)
{
    familybench::g_copySeconds = familybench::timeCopy(state, familybench::photoSource(), familybench::photoTarget());
    setCounters(state, familybench::g_copySeconds * double(state.iterations()));
}

void BM_Vips(benchmark::State &state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(seconds);
    setCounters(state, seconds * double(state.iterations()));
}

void runKernel(benchmark::State &state, std::string kernel, Params controls)
{
    const double seconds = familybench::timeKernelRuns(state, kernel.c_str(), [&] { return controls; },
                                                       familybench::photoSource().data(),
                                                       familybench::photoTarget().data());
    if (seconds >= 0.0)
        setCounters(state, seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int threads = familybench::initEngine();
    sweep::installSyntheticFog();
    installDiscApertures();
    familybench::photoSource();
    familybench::photoTarget();

    const QString dir = QStringLiteral("/dev/shm/tv_bench_position");
    QDir().mkpath(dir);
    timeReferences(dir, threads);

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    const struct { const char *name; double seconds; } refs[] = {
        {"VipsLch", g_lch}, {"VipsGaussblur10", g_gauss}, {"VipsConvDisc65", g_conv}};
    for (const auto &r : refs)
        if (r.seconds > 0.0)
            benchmark::RegisterBenchmark(r.name, BM_Vips, r.seconds)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);

    struct Run
    {
        const char *kernel;
        const char *label;
        float radius;  // < 0: the catalogue default
    };
    const Run runs[] = {
        {KernelName::MP_calcPixelBorder, "", -1},      {KernelName::MP_calcPixelVignette, "", -1},
        {KernelName::MP_calcPixelCenterLight, "", -1}, {KernelName::MP_calcPixelTiltFog, "", -1},
        {KernelName::MP_calcPixelTiltColor, "", -1},   {KernelName::MP_calcPixelTiltGamma, "", -1},
        {KernelName::MP_calcPixelFocus, "", -1},       {KernelName::MP_calcPixelFocus, "/radius:0.1", 0.1f},
        {KernelName::MP_calcPixelFocus, "/radius:1.0", 1.0f},
        {KernelName::MP_calcPixelTiltShift, "", -1},   {KernelName::MP_calcPixelFlash, "", -1},
        {KernelName::MP_calcPixelBokehBlur, "", -1},   {KernelName::MP_calcPixelBokehLight, "", -1},
    };
    const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const Run &r : runs) {
        Params p = optest::makeRecord(kWidth, kHeight);
        p.loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
        p.kernel_exponent = MP_UI_GetKernelExponent();
        if (const catalogue::Entry *e = catalogue::find(entries, r.kernel))
            catalogue::fillDefaults(*e, &p);
        if (r.radius >= 0.0f)
            p.p[kFocusBlurRowSoftness][0] = r.radius;
        benchmark::RegisterBenchmark((std::string(r.kernel) + r.label).c_str(), runKernel, std::string(r.kernel), p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *f : {"/in.v", "/small.v", "/disc.mat", "/copy.v", "/copys.v", "/lch.v", "/gauss.v", "/conv.v"})
        QFile::remove(dir + f);
    QDir().rmdir(dir);
    return 0;
}
