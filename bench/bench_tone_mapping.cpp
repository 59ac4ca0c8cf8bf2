// The ten local tone-mapping operators on a 6000 x 4000 RGB48 photograph at
// all threads, beside a plain copy of the same bytes, each run through the
// run-kernel entry in CPU mode (so the record is completed as in the
// program). Reports megapixels per second and the time relative to the copy.
//
// The operators have no catalogue entry; they run with the rows of the
// catalogue's tone-mapping entries (Intensität 0.501, Lichtkompression 0.25,
// diagonal mask curve) at three radius settings: 0 (the entries' default,
// the 3x3 pass), 0.2 and 1 (the largest). With the default unit kernel
// multiplier 0.25 these are radii 1, 25 and 125 px.
//
// The Fattal operator is also set beside pfstmo_fattal02 of Debian's pfstmo
// on the same picture as a PFS stream (converted once by pfsin, outside the
// timing); the line is skipped when the tools are missing. The algorithms
// differ (a gradient-domain solver there, a bilateral local gain here): the
// ratio shows where we stand against a common tool.
#include <benchmark/benchmark.h>

#include <FreeImage.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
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
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/resampling.h"
#include "operators/tone/tone_mapping_frame.h"
#include "tests/operators/operator_test_support.h"

namespace {

using familybench::kHeight;
using familybench::kMegapixels;
using familybench::kWidth;
const float kRadii[] = {0.0f, 0.2f, 1.0f};

// A real photograph scaled up to 6000 x 4000 (random samples when it cannot
// be read, which costs the operators the same).
std::vector<uint16_t> &source()
{
    static std::vector<uint16_t> img = familybench::photoImage("brackets/Flowers/Flowers2.jpg");
    return img;
}

std::vector<uint16_t> &target()
{
    static std::vector<uint16_t> img(source().size());
    return img;
}

double g_copySeconds = 0.0;
std::map<float, double> g_fattalSeconds;  // per radius setting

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

Params controls(float radius)
{
    Params p = optest::makeRecord(kWidth, kHeight);
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_UI_GetKernelExponent();
    p.p[kTMRowRadius][0] = radius;
    p.p[kTMRowStrength][0] = 0.501f;
    p.p[kTMRowLightCompression][0] = 0.25f;
    for (int k = 0; k < 6; ++k)
        p.p[kTMRowMask][2 * k] = p.p[kTMRowMask][2 * k + 1] = float(k) / 5.0f;
    p.p[kTMRowCombo][0] = 0.0f;
    p.p[kTMRowCombo][1] = 100.0f;
    return p;
}

void runKernel(benchmark::State &state, std::string kernel, float radius)
{
    kernelcheck::requireKernelName(kernel.c_str());
    OpenCLManager *m = OpenCLManager::instance();
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = controls(radius);  // the entry and the drivers write into the record
        const auto t0 = std::chrono::steady_clock::now();
        const int status = m->executeKernel(kernel.c_str(), kWidth, kHeight, source().data(), target().data(), 6, 6,
                                            &p, -1, 0.0f, 0.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            return;
        }
    }
    const double perRun = seconds / double(state.iterations());
    if (kernel == KernelName::MP_calcPixelTMfattal)
        g_fattalSeconds[radius] = perRun;
    setCounters(state, perRun);
}

// The picture as a little-endian PFM (rows bottom to top, linear 0..1).
bool writePfm(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("PF\n%1 %2\n-1.0\n").arg(kWidth).arg(kHeight).toLatin1());
    std::vector<float> row(size_t(kWidth) * 3);
    const std::vector<uint16_t> &img = source();
    for (int y = kHeight - 1; y >= 0; --y) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = float(img[size_t(y) * kWidth * 3 + i]) / 65535.0f;
        const qint64 bytes = qint64(row.size() * sizeof(float));
        if (f.write(reinterpret_cast<const char *>(row.data()), bytes) != bytes)
            return false;
    }
    return true;
}

void BM_PfstmoFattal02(benchmark::State &state)
{
    const QString tool = QStandardPaths::findExecutable("pfstmo_fattal02");
    const QString pfsin = QStandardPaths::findExecutable("pfsin");
    if (tool.isEmpty() || pfsin.isEmpty()) {
        state.SkipWithError("pfstmo_fattal02 or pfsin not installed");
        return;
    }
    QTemporaryDir dir;
    const QString pfm = dir.filePath("picture.pfm"), pfs = dir.filePath("picture.pfs");
    if (!dir.isValid() || !writePfm(pfm)) {
        state.SkipWithError("cannot write the PFM picture");
        return;
    }
    QProcess convert;
    convert.setStandardOutputFile(pfs);
    convert.start(pfsin, {pfm});
    if (!convert.waitForFinished(-1) || convert.exitCode() != 0) {
        state.SkipWithError("pfsin failed");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        QProcess run;
        run.setStandardInputFile(pfs);
        run.setStandardOutputFile(QProcess::nullDevice());
        const auto t0 = std::chrono::steady_clock::now();
        run.start(tool, {});
        const bool ok = run.waitForFinished(-1) && run.exitCode() == 0;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!ok) {
            state.SkipWithError("pfstmo_fattal02 failed");
            return;
        }
    }
    const double perRun = seconds / double(state.iterations());
    setCounters(state, perRun);
    // Their time over ours, per radius setting of our operator.
    for (const auto &kv : g_fattalSeconds)
        state.counters["pfstmo_over_r" + std::to_string(int(kv.first * 100.0f + 0.5f))] = perRun / kv.second;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_UI_SetDebugOutput(0);
    source();
    target();

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    for (int i = 0; i < count; ++i) {
        const std::string name = rows[i].name;
        if (MP_UI_IsToneMappingKernel(name.c_str()) != 1)
            continue;
        for (float r : kRadii)
            benchmark::RegisterBenchmark((name + "/radius:" + std::to_string(r).substr(0, 3)).c_str(), runKernel,
                                         name, r)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::RegisterBenchmark("pfstmo_fattal02", BM_PfstmoFattal02)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
