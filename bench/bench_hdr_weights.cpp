// The HDR weight family on a 6000 x 4000 RGB48 image at all threads, beside a
// plain copy of the same bytes: every kernel of the family through the
// run-kernel entry on the CPU, the weight map written into the target.
// Reports megapixels per second and the time relative to the copy.
//
// Only the averaging operator has a catalogue entry; the others run with the
// neutral rows (edge 0.5, weight 0.5, day/night 0.5, exponent 1, threshold
// 0.25) at two radius settings, 0.25 and 1.0 (with the default unit kernel
// multiplier 0.25: radii 3 and 12 px), so the cost of the radius shows. The
// smoothing runs a total radius of 8 and 32 px in 4 passes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <string>

#include "bench/family_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "exposure/hdr_weights.h"
#include "tests/operators/operator_test_support.h"

namespace {

using namespace familybench;

Params controls(const std::string &kernel, float radius)
{
    Params p = optest::makeRecord(kWidth, kHeight);
    p.loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_UI_GetKernelExponent();
    if (kernel == KernelName::MP_calcPixelHDRlinBlurHorVer) {
        p.p[kSmoothRowRadius][0] = radius * 32.0f;
        p.p[kSmoothRowPasses][0] = 4.0f;
        return p;
    }
    p.p[kHDRRowRadius][0] = radius;
    p.p[kHDRRowEdge][0] = 0.5f;
    p.p[kHDRRowWeight][0] = 0.5f;
    p.p[kHDRRowDayNight][0] = 0.5f;
    p.p[kHDRRowExponent][0] = 1.0f;
    p.p[kFocusRowThreshold][0] = 0.25f;
    return p;
}

void runKernel(benchmark::State &state, std::string kernel, float radius)
{
    kernelcheck::requireKernelName(kernel.c_str());
    MP_RunOptions cpu;
    cpu.place = MP_RunPlace::CPU;
    double seconds = 0.0;
    for (auto _ : state) {
        Params p = controls(kernel, radius);
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, source().data(), target().data(), 6, 6,
                                        &p, -1, 0.0f, 0.0f, cpu);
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
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0);
    source();
    target();

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    for (int i = 0; i < count; ++i) {
        const std::string name = rows[i].name;
        if (MP_IsHDRWeightFamilyKernel(name.c_str()) != 1)
            continue;
        for (float r : {0.25f, 1.0f})
            benchmark::RegisterBenchmark((name + "/radius:" + std::to_string(r).substr(0, 4)).c_str(), runKernel,
                                         name, r)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
