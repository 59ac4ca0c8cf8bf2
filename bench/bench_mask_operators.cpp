// The mask operators on a 6000 x 4000 RGB48 image at all threads, in place as
// the chain runs them, with fresh mask buffers of the image size, beside a
// plain copy of the same bytes. Reports megapixels per second and the time
// relative to the copy. Controls: criterion 0.5, smoothing 0.1 (5 pixels),
// no luminance bias, no inversion, no preview.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "pipeline/mask_operators.h"
#include "pipeline/pipeline_kernel_names.h"
#include "tests/operators/operator_test_support.h"
#include "bench/family_bench.h"

namespace {

using namespace familybench;

void runMask(benchmark::State &state, std::string kernel)
{
    kernelcheck::requireKernelName(kernel.c_str());
    double seconds = 0.0;
    for (auto _ : state) {
        std::memcpy(target().data(), source().data(), source().size() * sizeof(uint16_t));
        MP_UI_FreeMaskBuffers();
        MP_UI_AllocMaskBuffers(kWidth, kHeight);
        Params p = optest::makeRecord(kWidth, kHeight);
        const bool minMax = kernel == ppkernel::kMaskMinMax;
        const bool gradation = kernel == ppkernel::kMaskGradation;
        const int smooth = minMax ? int(kMinMaxRowSmooth) : (gradation ? int(kGradationRowSmooth) : int(kMaskRowSmooth));
        const int bias = minMax ? int(kMinMaxRowAddLuminance) : (gradation ? int(kGradationRowAddLuminance) : int(kMaskRowAddLuminance));
        // The first control (criterion, black point or smoothing) at 0.5, the min/max white point at 0.9.
        p.p[minMax ? int(kMinMaxRowBlack) : (gradation ? int(kGradationRowSmooth) : int(kMaskRowCriterion))][0] = 0.5f;
        if (minMax)
            p.p[kMinMaxRowWhite][0] = 0.9f;
        p.p[smooth][0] = 0.1f;
        p.p[bias][0] = 0.5f;
        p.p[kMaskRowColor][2] = 0.8f;
        const float curve[12] = {0.0f, 0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.8f, 0.9f, 1.0f, 1.0f};
        if (gradation)
            std::memcpy(p.p[kGradationRowCurve], curve, sizeof(curve));
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_UI_ExecuteKernelCPU(kernel.c_str(), kWidth, kHeight, target().data(), target().data(),
                                                  6, 6, &p, -1, 0.0f, 0.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (status != 0) {
            state.SkipWithError("kernel returned an error");
            break;
        }
    }
    MP_UI_FreeMaskBuffers();
    setCounters(state, seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    source();
    target();

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    for (int i = 0; i < count; ++i) {
        const std::string name = rows[i].name;
        if (!MP_UI_IsMaskKernel(name.c_str()) || name == ppkernel::kMaskRemove)
            continue;
        benchmark::RegisterBenchmark(name.c_str(), runMask, name)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
