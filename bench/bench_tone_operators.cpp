// Colour and tone operators on a 6000 x 4000 RGB48 image at all threads, each
// at its catalogue defaults, beside a plain copy of the same bytes. Reports
// megapixels per second and the time relative to the copy. Every kernel of
// the dispatch table whose catalogue type is "exposure" or "color", and every
// kernel without a catalogue entry (except the tone-mapping and HDR weight
// kernels, which have programs of their own), takes part, so new rows join by
// themselves.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_properties.h"
#include "engine/run_kernel.h"
#include "exposure/hdr_weights.h"
#include "operators/colour/color_space_conversion.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/operators/operator_test_support.h"
#include "bench/family_bench.h"

namespace {

using namespace familybench;

// Catalogue defaults, or moderate rows for kernels without an entry.
Params controlsFor(const std::string &kernel, const std::vector<catalogue::Entry> &entries)
{
    Params p = optest::makeRecord(kWidth, kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel.c_str())) {
        catalogue::fillDefaults(*e, &p);
    } else {
        for (int r = 0; r < MP_MAX_PARAMETER; ++r) {
            p.p[r][0] = 0.2f + 0.06f * r;
            for (int k = 1; k < 12; ++k)
                p.p[r][k] = 0.05f * k;
        }
        p.lummin = 0.1f;
        p.lummax = 0.8f;
        // An Adobe RGB -> sRGB pair for the colour space conversion.
        const float m1[9] = {0.6097559f, 0.2052401f, 0.1492240f, 0.3111242f, 0.6256560f,
                             0.0632197f, 0.0194811f, 0.0608902f, 0.7448387f};
        const float m2[9] = {3.1338561f, -1.6168667f, -0.4906146f, -0.9787684f, 1.9161415f,
                             0.0334540f, 0.0719453f,  -0.2289914f, 1.4052427f};
        if (kernel == KernelName::MP_calcPixelColorSpaceConversion) {
            std::copy(m1, m1 + 9, p.p[kConversionRowToXYZ]);
            std::copy(m2, m2 + 9, p.p[kConversionRowFromXYZ]);
        }
    }
    return p;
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
        const auto t0 = std::chrono::steady_clock::now();
        const int status = MP_RunKernel(kernel.c_str(), kWidth, kHeight, source().data(), target().data(), 6, 6,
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
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetDebugOutput(0); // no timing line per run inside the measurement
    source();
    target();

    benchmark::RegisterBenchmark("Copy", BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime();
    const std::vector<catalogue::Entry> entries = catalogue::load();
    int count = 0;
    const MP_KernelTableRow *rows = MP_GetKernelTable(&count);
    for (int i = 0; i < count; ++i) {
        const std::string name = rows[i].name;
        if (MP_UI_IsMaskKernel(name.c_str()))
            continue;  // bench_mask_operators runs them with their mask buffers
        const catalogue::Entry *e = catalogue::find(entries, name.c_str());
        if (e && e->typeWord != QLatin1String("exposure") && e->typeWord != QLatin1String("color"))
            continue;
        if (MP_UI_IsToneMappingKernel(name.c_str()) == 1)
            continue;  // bench_tone_mapping runs them
        if (MP_IsHDRWeightFamilyKernel(name.c_str()) == 1)
            continue;  // bench_hdr_weights runs them
        benchmark::RegisterBenchmark(name.c_str(), runKernel, name, controlsFor(name, entries))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
