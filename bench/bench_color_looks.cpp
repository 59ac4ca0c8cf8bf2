// The colour looks on a 6000 x 4000 RGB48 photograph (OldHouse2.jpg upscaled,
// samples times 257) at all threads, each at its catalogue defaults, beside a
// plain copy of the same bytes and, from the same run, vips converting the
// same bytes to LCh (its own copy subtracted). Reports megapixels per second,
// the time relative to the copy (x_copy) and to the vips conversion (x_lch).
// Targets: the table and integer looks within 3x of the copy, the others no
// slower than the vips conversion.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "bench/tool_bench.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/run_kernel.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/operators/operator_test_support.h"

namespace {

using toolbench::runVips;
using toolbench::timeVips;

const int kWidth = 6000;
const int kHeight = 4000;
const double kMegapixels = double(kWidth) * kHeight / 1e6;

const char *const kLooks[] = {
    KernelName::MP_calcPixelNegative,      KernelName::MP_calcPixelSepia,
    KernelName::MP_calcPixelPosterize,     KernelName::MP_calcPixelColorTint,
    KernelName::MP_calcPixelBleachBypass,  KernelName::MP_calcPixelUnderWater,
    KernelName::MP_calcPixelWhitebalance,  KernelName::MP_calcPixelRedEyes,
    KernelName::MP_calcPixelOriginalBlend, KernelName::MP_calcPixelColorMix,
    KernelName::MP_calcPixelGreyscale,     KernelName::MP_calcPixelColorFilter,
    KernelName::MP_calcPixelColorSolarize, KernelName::MP_calcPixelHSL,
    KernelName::MP_calcPixelAdjustHSL,     KernelName::MP_calcPixelPopart,
    KernelName::MP_calcPixelPsycho,        KernelName::MP_calcPixelHueShift,
    KernelName::MP_calcPixelHueExpose,     KernelName::MP_calcPixelpercentbwpoint,
    KernelName::MP_calcPixelSinCity,       KernelName::MP_calcPixelInvSinCity,
    KernelName::MP_calcPixelSigmoidColor,  KernelName::MP_calcPixelColorPalette,
    KernelName::MP_calcPixelColorSpectrum,
};

std::vector<uint16_t> g_source;
std::vector<uint16_t> g_target;
double g_copySeconds = 0.0;
double g_lchSeconds = 0.0;

// The photograph at 6000 x 4000, 16 bits, in /dev/shm (vips format, and raw
// for us). False when vips or the photograph is missing.
bool preparePhoto(const QString &dir)
{
    const QString jpg = QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg");
    if (!QFile::exists(jpg))
        return false;
    if (!runVips({"resize", jpg, dir + "/big.v", "5.56"}) ||
        !runVips({"extract_area", dir + "/big.v", dir + "/crop.v", "0", "0", QString::number(kWidth),
                  QString::number(kHeight)}) ||
        !runVips({"linear", dir + "/crop.v", dir + "/lin.v", "257", "0"}) ||
        !runVips({"cast", dir + "/lin.v", dir + "/cast.v", "ushort"}) ||
        !runVips({"copy", dir + "/cast.v", dir + "/looks16.v", "--interpretation", "rgb16"}) ||
        !runVips({"rawsave", dir + "/looks16.v", dir + "/looks16.raw"}))
        return false;
    QFile f(dir + "/looks16.raw");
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
    const double perRun = seconds / double(state.iterations());
    state.counters["MP/s"] = kMegapixels / perRun;
    if (g_copySeconds > 0.0)
        state.counters["x_copy"] = perRun / g_copySeconds;
    if (g_lchSeconds > 0.0)
        state.counters["x_lch"] = perRun / g_lchSeconds;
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
    g_copySeconds = seconds / double(state.iterations());
    setCounters(state, seconds);
}

// The vips figure measured before the run, reported as its own row.
void BM_VipsLch(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(g_lchSeconds);
    setCounters(state, g_lchSeconds * double(state.iterations()));
}

void runKernel(benchmark::State &state, std::string kernel, Params controls)
{
    kernelcheck::requireKernelName(kernel.c_str());
    // The driver's work at catalogue defaults, also where they are neutral
    // (the entry would skip such a run).
    MP_RunOptions driverAlways;
    driverAlways.place = MP_RunPlace::CPU;
    driverAlways.skipNeutral = false;
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = controls;  // drivers may write into their record
        // OriginalBlend reads its target: give it the working image each time.
        if (kernel == std::string(KernelName::MP_calcPixelOriginalBlend))
            std::memcpy(g_target.data(), g_source.data(), g_source.size() * sizeof(uint16_t));
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, g_source.data(), g_target.data(), 6, 6,
                                        &p, -1, 0.0f, 0.0f, driverAlways);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            break;
        }
    }
    setCounters(state, seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int threads = QThread::idealThreadCount();
    MP_UI_Init("", threads);
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0);  // no timing line per run inside the measurement

    const QString dir = QStringLiteral("/dev/shm/tv_bench_looks");
    QDir().mkpath(dir);
    if (!preparePhoto(dir)) {
        std::fprintf(stderr, "vips or OldHouse2.jpg missing: the looks run on random samples, without x_lch\n");
        g_source = optest::randomImage(kWidth, kHeight, 4711u);
    } else {
        const QString conc = QStringLiteral("--vips-concurrency=%1").arg(threads);
        const double lch = timeVips({"colourspace", dir + "/looks16.v", dir + "/lch.v", "lch", conc});
        const double copy = timeVips({"copy", dir + "/looks16.v", dir + "/copy.v", conc});
        if (lch > 0.0 && copy > 0.0)
            g_lchSeconds = std::max(1e-6, lch - copy);
        std::fprintf(stderr, "vips lch %.3f s, vips copy %.3f s, threads %d\n", lch, copy, threads);
    }
    g_target.resize(g_source.size());

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    if (g_lchSeconds > 0.0)
        benchmark::RegisterBenchmark("VipsLch", BM_VipsLch)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    const std::vector<catalogue::Entry> entries = catalogue::load();
    for (const char *kernel : kLooks) {
        Params p = optest::makeRecord(kWidth, kHeight);
        const std::string entry = std::string(kernel) == KernelName::MP_calcPixelColorSpectrum
                                      ? std::string(KernelName::MP_calcPixelColorPalette)
                                      : std::string(kernel);
        if (const catalogue::Entry *e = catalogue::find(entries, entry.c_str()))
            catalogue::fillDefaults(*e, &p);
        benchmark::RegisterBenchmark(kernel, runKernel, std::string(kernel), p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char *f : {"/big.v", "/crop.v", "/lin.v", "/cast.v", "/looks16.v", "/looks16.raw", "/lch.v", "/copy.v"})
        QFile::remove(dir + f);
    QDir().rmdir(dir);
    return 0;
}
