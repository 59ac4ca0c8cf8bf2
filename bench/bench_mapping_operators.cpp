// The mapping operators (lens, rotation, keystone, distortions, waves) at
// catalogue defaults on OldHouse2.jpg scaled to 6000 x 4000 and times 257
// (RGB48), all threads, beside a plain copy: MP/s and x_copy.
//
// Targets, against the same bytes in /dev/shm with the same threads and net
// of `vips copy` (measure them beside the run): the mappings <= 1.5 x `vips
// affine` 30 degrees bilinear (ChromaticMove, ChromaticZoom and WaveDistort
// 2 x); Warp <= 0.5 x `gmic blur_radial 10,50%,50%`.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <string>
#include <vector>

#include "bench/family_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/run_kernel.h"
#include "tests/support/catalogue_defaults.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;

std::vector<uint16_t> &photo()
{
    static std::vector<uint16_t> img = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg");
    return img;
}

Params controls(const std::string &kernel)
{
    static const std::vector<catalogue::Entry> entries = catalogue::load();
    Params p = optest::makeRecord(kWidth, kHeight);
    if (const catalogue::Entry *e = catalogue::find(entries, kernel.c_str()))
        catalogue::fillDefaults(*e, &p);
    return p;
}

void runKernel(benchmark::State &state, const std::string &kernel)
{
    const double seconds = familybench::timeKernelRuns(state, kernel.c_str(), [&] { return controls(kernel); },
                                                       photo().data(), familybench::target().data());
    if (seconds >= 0.0)
        familybench::setCounters(state, seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_InstallKernelTable();
    MP_UI_SetUnitKernelMultiplier(1.0f);
    photo();
    familybench::target();
    benchmark::RegisterBenchmark("Copy", [](benchmark::State &s) {
        familybench::g_copySeconds = familybench::timeCopy(s, photo(), familybench::target());
        familybench::setCounters(s, familybench::g_copySeconds * double(s.iterations()));
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    const char *const kernels[] = {
        KernelName::MP_calcPixelLensCorrection, KernelName::MP_calcPixelChromaticMove, KernelName::MP_calcPixelRotate,
        KernelName::MP_calcPixelHorizon,        KernelName::MP_calcPixelAddFrame,      KernelName::MP_calcPixelChromaticZoom,
        KernelName::MP_calcPixelTrapez,         KernelName::MP_calcPixelPerspective,   KernelName::MP_calcPixelOffset,
        KernelName::MP_calcPixelAirbag,         KernelName::MP_calcPixelTwirl,         KernelName::MP_calcPixelMagnet,
        KernelName::MP_calcPixelWaveDistort,    KernelName::MP_calcPixelWarp,
    };
    for (const char *k : kernels) {
        const std::string name = k;
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &s) { runKernel(s, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
