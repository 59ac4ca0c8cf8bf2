// The blurred-plane, grain and smoothing operators on a 6000 x 4000 RGB48
// photograph (OldHouse2.jpg scaled up, 8-bit samples times 257) at all
// threads, at catalogue defaults, beside a plain copy of the same bytes and,
// in the same run on the same bytes and thread count, six standard tools:
//   R1 vips gaussblur sigma 10, R2 vips gaussblur sigma 28 --precision
//   approximate, R3 gmic bilateral 10,2%, R4 convert -attenuate 0.5 +noise
//   Gaussian, R5 vips hist_equal, R6 vips colourspace lch.
// A tool's time is its run minus the same program's plain load and save
// (vips copy, gmic and convert without the operation). Each operator reports
// x_copy, x_ref (its time over the reference its target names) and target
// (the largest x_ref allowed); the radius pairs report x_r01 (time at
// "Glättung"/"Radius" 1.0 over the time at 0.1, target 1.5).
#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/bitmap_conversion.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/resampling.h"
#include "engine/run_kernel.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

using familybench::kHeight;
using familybench::kMegapixels;
using familybench::kWidth;

std::vector<uint16_t> &source()
{
    static std::vector<uint16_t> img = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg");
    return img;
}

std::vector<uint16_t> &target()
{
    static std::vector<uint16_t> img(source().size());
    return img;
}

double g_copySeconds = 0.0;
std::map<std::string, double> g_refSeconds;      // "R1" .. "R6"
std::map<std::string, double> g_kernelSeconds;   // kernel/radius label -> seconds

void setCounters(benchmark::State &state, double perRun)
{
    state.counters["MP/s"] = kMegapixels / perRun;
    if (g_copySeconds > 0.0)
        state.counters["x_copy"] = perRun / g_copySeconds;
}

void BM_Copy(benchmark::State &state)
{
    g_copySeconds = familybench::timeCopy(state, source(), target());
    setCounters(state, g_copySeconds);
}

// ---- Reference tools --------------------------------------------------------------

QTemporaryDir &shm()
{
    static QTemporaryDir dir(QFile::exists("/dev/shm") ? "/dev/shm/tv-bench-XXXXXX" : QString());
    return dir;
}

QProcessEnvironment toolEnvironment()
{
    const QString n = QString::number(QThread::idealThreadCount());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VIPS_CONCURRENCY", n);
    env.insert("OMP_NUM_THREADS", n);
    env.insert("MAGICK_THREAD_LIMIT", n);
    return env;
}

// Seconds of one run, or a negative value when the tool fails.
double timeTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(toolEnvironment());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const auto t0 = std::chrono::steady_clock::now();
    p.start(program, args);
    const bool ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return ok ? s : -1.0;
}

// The picture for the tools: a vips image and an uncompressed 16-bit TIFF.
bool prepareToolInput()
{
    static int state = 0;
    if (state != 0)
        return state > 0;
    state = -1;
    if (!shm().isValid() || QStandardPaths::findExecutable("vips").isEmpty())
        return false;
    const QString raw = shm().filePath("in.raw");
    QFile f(raw);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 bytes = qint64(source().size() * sizeof(uint16_t));
    if (f.write(reinterpret_cast<const char *>(source().data()), bytes) != bytes)
        return false;
    f.close();
    if (timeTool("vips", {"rawload", raw, shm().filePath("in.v"), QString::number(kWidth), QString::number(kHeight),
                          "3", "--format", "ushort", "--interpretation", "rgb16"}) < 0 ||
        timeTool("vips", {"tiffsave", shm().filePath("in.v"), shm().filePath("in.tif")}) < 0)
        return false;
    QFile::remove(raw);
    state = 1;
    return true;
}

struct Reference
{
    const char *label;
    const char *program;
    QStringList operation;  // arguments between input and output (or the vips operation)
};

// The tool's time: its run less the same program's plain load and save.
void BM_Reference(benchmark::State &state, int index)
{
    static const Reference refs[] = {
        {"R1", "vips", {"gaussblur", "10"}},
        {"R2", "vips", {"gaussblur", "28", "--precision", "approximate"}},
        {"R3", "gmic", {"bilateral", "10,2%"}},
        {"R4", "convert", {"-attenuate", "0.5", "+noise", "Gaussian"}},
        {"R5", "vips", {"hist_equal"}},
        {"R6", "vips", {"colourspace", "lch"}},
    };
    const Reference &r = refs[index];
    if (QStandardPaths::findExecutable(r.program).isEmpty() || !prepareToolInput()) {
        state.SkipWithError("tool or tool input missing");
        return;
    }
    const bool vips = QString(r.program) == "vips";
    const QString in = shm().filePath(vips ? "in.v" : "in.tif");
    const QString out = shm().filePath(vips ? "out.v" : "out.tif");
    QStringList plain, run;
    if (vips) {
        plain = {"copy", in, out};
        run = {r.operation.first(), in, out};
        run += r.operation.mid(1);
    } else if (QString(r.program) == "gmic") {
        plain = {in, "-o", out};
        run = QStringList{in} + r.operation + QStringList{"-o", out};
    } else {
        plain = {in, out};
        run = QStringList{in} + r.operation + QStringList{out};
    }
    // The fastest run less the fastest plain load and save: on a busy machine
    // a difference per iteration can come out at or below zero.
    double bestRun = -1.0, bestBase = -1.0;
    for (auto _ : state) {
        const double base = timeTool(r.program, plain);
        const double t = timeTool(r.program, run);
        if (base < 0 || t < 0) {
            state.SkipWithError("tool failed");
            return;
        }
        bestBase = bestBase < 0 ? base : std::min(bestBase, base);
        bestRun = bestRun < 0 ? t : std::min(bestRun, t);
        state.SetIterationTime(std::max(t - base, 1e-3));
    }
    const double best = std::max(bestRun - bestBase, 1e-3);
    g_refSeconds[r.label] = best;
    setCounters(state, best);
}

// ---- Our operators -----------------------------------------------------------------

struct Case
{
    const char *kernel;
    const char *ref;  // the reference of its target
    double limit;     // largest time over the reference
};

const Case kCases[] = {
    {KernelName::MP_calcPixelRGBTransform, "copy", 3.0},      {KernelName::MP_calcPixelWeighedRGB, "R5", 2.0},
    {KernelName::MP_calcPixelBalanceChroma, "R6", 1.5},       {KernelName::MP_calcPixelAddGrain, "R4", 0.5},
    {KernelName::MP_calcPixelFractalGrain, "R4", 0.5},        {KernelName::MP_calcPixelAnalogGrain, "R4", 1.0},
    {KernelName::MP_calcPixelSoftContrast, "R1", 0.3},        {KernelName::MP_calcPixelLuminanceContrast, "R1", 0.3},
    {KernelName::MP_calcPixelSoftDetail, "R1", 0.3},          {KernelName::MP_calcPixelSoftContour, "R1", 0.3},
    {KernelName::MP_calcPixelSoftRGBContrast, "R1", 0.5},     {KernelName::MP_calcPixelSoftBorderlight, "R1", 0.3},
    {KernelName::MP_calcPixelGaussSmooth, "R2", 0.5},         {KernelName::MP_calcPixelGaussAura, "R2", 0.5},
    {KernelName::MP_calcPixelChannelSmooth, "R3", 0.5},       {KernelName::MP_calcPixelImageSmooth, "R3", 0.5},
    {KernelName::MP_calcPixelVeilingGlare, "R3", 0.5},        {KernelName::MP_calcPixelDeNoiseVariance, "R3", 1.5},
    {KernelName::MP_calcPixelDeNoiseIterative, "R3", 2.0},
};

// The row of the blur size ("Glättung" or "Radius") of the radius pairs, or -1.
int radiusRow(const std::string &kernel)
{
    if (kernel == KernelName::MP_calcPixelLuminanceContrast)
        return 1;  // "Details"
    for (const char *k : {KernelName::MP_calcPixelSoftContrast, KernelName::MP_calcPixelSoftDetail, KernelName::MP_calcPixelSoftContour,
                          KernelName::MP_calcPixelSoftRGBContrast, KernelName::MP_calcPixelSoftBorderlight, KernelName::MP_calcPixelGaussSmooth,
                          KernelName::MP_calcPixelGaussAura, KernelName::MP_calcPixelChannelSmooth, KernelName::MP_calcPixelImageSmooth,
                          KernelName::MP_calcPixelVeilingGlare})
        if (kernel == k)
            return 0;
    return -1;
}

void BM_Kernel(benchmark::State &state, Case c, float radius)
{
    double seconds = 0.0;
    const int row = radiusRow(c.kernel);
    for (auto _ : state) {
        // The entry and some drivers write into the record: a fresh one per run.
        Params p = sweep::controls(c.kernel, 0, kWidth, kHeight);
        p.loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
        p.kernel_exponent = MP_UI_GetKernelExponent();
        if (radius >= 0.0f && row >= 0)
            p.p[row][0] = radius;
        // The soft family reads the target: it starts as the picture.
        if (sweep::readsTarget(c.kernel))
            std::memcpy(target().data(), source().data(), source().size() * sizeof(uint16_t));
        const auto t0 = std::chrono::steady_clock::now();
        const int status =
            optest::run(c.kernel, kWidth, kHeight, source().data(), target().data(), &p);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds += s;
        state.SetIterationTime(s);
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            return;
        }
    }
    const double perRun = seconds / double(state.iterations());
    setCounters(state, perRun);
    const std::string key = std::string(c.kernel) + (radius < 0 ? "" : "/" + std::to_string(radius).substr(0, 3));
    g_kernelSeconds[key] = perRun;
    const double ref = std::string(c.ref) == "copy" ? g_copySeconds : g_refSeconds.count(c.ref) ? g_refSeconds[c.ref] : 0.0;
    if (radius < 0 && ref > 0.0) {
        state.counters["x_ref"] = perRun / ref;
        state.counters["target"] = c.limit;
    }
    if (radius >= 1.0f) {
        const auto low = g_kernelSeconds.find(std::string(c.kernel) + "/0.1");
        if (low != g_kernelSeconds.end()) {
            state.counters["x_r01"] = perRun / low->second;
            state.counters["target"] = 1.5;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0);
    sweep::installSyntheticGrain();
    source();
    target();

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    const char *labels[] = {"R1 vips gaussblur 10", "R2 vips gaussblur 28 approximate", "R3 gmic bilateral 10,2%",
                            "R4 convert +noise Gaussian", "R5 vips hist_equal", "R6 vips colourspace lch"};
    for (int i = 0; i < 6; ++i)
        benchmark::RegisterBenchmark(labels[i], BM_Reference, i)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(2);
    for (const Case &c : kCases) {
        benchmark::RegisterBenchmark(c.kernel, BM_Kernel, c, -1.0f)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(2);
        if (radiusRow(c.kernel) >= 0)
            for (const float r : {0.1f, 1.0f})
                benchmark::RegisterBenchmark((std::string(c.kernel) + "/radius:" + std::to_string(r).substr(0, 3)).c_str(),
                                             BM_Kernel, c, r)
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
