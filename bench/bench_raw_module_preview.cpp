// The RAW adjustment preview on a 6000 x 4000 photograph with
// "Linsenkorrektur" moved: from the update a slider release sends to the
// developed preview shown (thread, completion, display conversion,
// histogram), against the development chain alone on a copy in the same run
// (counter x_chain; the preview should stay within 1.3 of it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/family_bench.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_adjust_chain.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleHistogramm.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleTopControls.h"
#include "session/session.h"

namespace {

// Measures the time from a settings update to the finished RAW preview and relates it to the
// development chain run alone on the same photograph and settings. The chain line runs first and
// leaves its mean in a global, which the preview line divides by. The preview line builds a
// session with one exposure, attaches the module and image widget, then drives update, worker
// thread and completion by hand, without a running event loop.
constexpr int kW = 6000;
constexpr int kH = 4000;

const std::vector<uint16_t> &photo()
{
    static const std::vector<uint16_t> img = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg", kW, kH);
    return img;
}

SRawModuleData lensMoved()
{
    // One value differs from the defaults. Both lines take their settings from here, so they
    // develop the same thing.
    SRawModuleData d;
    d.SetFloatValue(SRawModuleData::eDISTORTION_LENS, 0.7f);
    return d;
}

// Mean seconds of one chain run. It stays 0 when that line is filtered out, and the preview line
// then leaves out x_chain.
double g_chainSeconds = 0.0;

void BM_ChainAlone(benchmark::State &state)
{
    const SRawModuleData data = lensMoved();
    std::vector<uint16_t> target(photo().size());
    const SRawChainWeights weights = SRawChainWeights::Capture();
    double seconds = 0.0;
    for (auto _ : state) {
        const double t0 = MP_GetTime();
        CalcRAWAdjustOnBuffer(data.block, kW, kH, kW, kH, photo().data(), target.data(), -1, 0.0f, 1.0f, 1.0f,
                              &weights);
        // The elapsed time is divided by 1000 to give seconds.
        seconds += MP_GetElapsedTime(t0) / 1000.0;
    }
    g_chainSeconds = seconds / double(state.iterations());
}

void BM_PreviewShown(benchmark::State &state)
{
    auto *series = new CExposureSeries(CExposureSeries::Detached::Series);
    series->m_iWidth = kW;
    series->m_iHeight = kH;
    auto *exposure = new CExposure();
    exposure->m_iWidth = kW;
    exposure->m_iHeight = kH;
    exposure->m_iPreviewWidth = kW / 4;
    exposure->m_iPreviewHeight = kH / 4;
    // The sizes must be set before this call, which takes no arguments. On failure the session has
    // not received either object yet, so both are deleted here.
    if (!exposure->Allocate()) {
        state.SkipWithError("no memory for the exposure");
        delete exposure;
        delete series;
        return;
    }
    std::memcpy(exposure->m_pImage, photo().data(), photo().size() * sizeof(uint16_t));
    exposure->m_bMaster = true;
    series->m_exposures.append(exposure);
    CSession session;
    session.adoptSeries(series, true);
    {
        // The inner block destroys the widgets and the module before the session whose address the
        // module was given.
        CRawModule module(nullptr, &session);
        CRawModuleTopControls top;
        CRawModuleImage image(&module, nullptr);
        image.SetHistogram(top.GetHistogram());
        image.resize(1200, 800);
        image.Init();
        const SRawModuleData data = lensMoved();
        double seconds = 0.0;
        for (auto _ : state) {
            const double t0 = MP_GetTime();
            image.Update(true, 0, &data);
            // The order matters: wait for the worker first, then deliver the events it posted to
            // this thread. Delivered earlier, the completion might not be queued yet. With no
            // thread running there is nothing to wait for.
            if (QThread *thread = CRawModuleLabel::RunningThread())
                thread->wait();
            QCoreApplication::sendPostedEvents();
            seconds += MP_GetElapsedTime(t0) / 1000.0;
            // Still pending after delivery means the result never arrived, so the time would not
            // cover a shown preview.
            if (image.IsPending())
                state.SkipWithError("the preview did not calculate");
        }
        const double perRun = seconds / double(state.iterations());
        // For example, 0.65 s for the preview over 0.5 s for the chain gives 1.3.
        if (g_chainSeconds > 0)
            state.counters["x_chain"] = perRun / g_chainSeconds;
    }
}

// Must be registered before the preview line, which reads its result.
BENCHMARK(BM_ChainAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PreviewShown)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this comes first. A value set by
    // the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", 4);
    MP_InstallKernelTable();
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    MP_UI_SetDebugOutput(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
