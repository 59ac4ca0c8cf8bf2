// A slider edit in the post-processing dock on a 2 MP preview with a chain of
// five operators, through the dock's edit slot to the shown picture (the run
// of the chain, the display conversion and the label's pixmap, as the main
// window's recompute does), beside the chain's run alone. Target: the edit
// within 1.3x of the run; x_process compares the edits with runs of the
// chain alone between them, so that both meet the same load (load1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "dispatch/kernel_table.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "exposure/IExposure.h"
#include "gui/HDRSlider.h"
#include "pipeline/CPostProcessing.h"
#include "tests/operators/operator_test_support.h"

namespace {

// 1732 x 1155: 2.0 megapixels.
constexpr int kWidth = 1732;
constexpr int kHeight = 1155;
const char *const kKernels[5] = {KernelName::MP_calcPixelColorIntensity, KernelName::MP_calcPixelColorVibrance,
                                 KernelName::MP_calcPixelAdjustLuminance, KernelName::MP_calcPixelLightShadow,
                                 KernelName::MP_calcPixelColorTemperature};

struct Setup
{
    std::vector<uint16_t> pixels;
    std::unique_ptr<QWidget> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    QLabel *shown = nullptr;
    HDRSlider *slider = nullptr;
};

Setup &setup()
{
    static Setup *s = [] {
        auto *out = new Setup;
        MP_InstallKernelTable();
        MP_UI_Init("", 0);
        MP_UI_SetDebugOutput(0);
        out->pixels = optest::randomImage(kWidth, kHeight, 4711u);
        out->window = std::make_unique<QWidget>();
        std::ostringstream sink;
        std::streambuf *old = std::cout.rdbuf(sink.rdbuf());
        out->dock = new HDRPostProcessingDockWidget(QStringLiteral("Expertenmodus"), out->window.get());
        std::cout.rdbuf(old);
        out->shown = new QLabel(out->window.get());
        for (const char *kernel : kKernels)
            out->chain.Operators().push_back(
                out->dock->newOperatorInstance(out->dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel)))));
        out->dock->setCurrentPostProcessing(&out->chain);
        // The edited operator: the third, its first slider.
        out->dock->selectOperator(2);
        const int k = out->dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kKernels[2])));
        out->slider = out->dock->operatorPage(k).sliders.at(0);
        // The main window's recompute: only while the chain is modified.
        Setup *s = out;
        QObject::connect(out->dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, out->shown, [s] {
            if (!s->chain.m_bChanged)
                return;
            CPostProcessing::SetInputImage(s->pixels.data(), kWidth, kHeight, kWidth, kHeight, false);
            s->chain.Process(kWidth, kHeight, false);
            int rw = 0, rh = 0;
            CPostProcessing::GetResultSize(&rw, &rh);
            const QImage result = CreatePixmapFromRGB48(CPostProcessing::GetResultBuffer(), rw, rh, rw, rh);
            s->shown->setPixmap(QPixmap::fromImage(result));
        });
        return out;
    }();
    return *s;
}

constexpr double kTarget = 1.3;

// Seconds of one run of the chain alone on the dock's chain.
double chainRunSeconds(Setup &s)
{
    const auto t0 = std::chrono::steady_clock::now();
    CPostProcessing::SetInputImage(s.pixels.data(), kWidth, kHeight, kWidth, kHeight, false);
    s.chain.Process(kWidth, kHeight, false);
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double load1()
{
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}

void BM_ChainProcess(benchmark::State &state)
{
    Setup &s = setup();
    double seconds = 0.0;
    for (auto _ : state)
        seconds += chainRunSeconds(s);
    state.counters["ms"] = seconds / double(state.iterations()) * 1000.0;
}

void BM_SliderEditToShownResult(benchmark::State &state)
{
    Setup &s = setup();
    const int low = s.slider->minimum() + (s.slider->maximum() - s.slider->minimum()) / 4;
    const int high = s.slider->maximum() - (s.slider->maximum() - s.slider->minimum()) / 4;
    bool up = false;
    double seconds = 0.0, runs = 0.0;
    for (auto _ : state) {
        up = !up;
        const auto t0 = std::chrono::steady_clock::now();
        s.slider->setValueSilently(up ? high : low);
        emit s.slider->valueUpdated();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        runs += chainRunSeconds(s);
        state.ResumeTiming();
    }
    const double perEdit = seconds / double(state.iterations());
    state.counters["ms"] = perEdit * 1000.0;
    state.counters["x_process"] = perEdit / (runs / double(state.iterations()));
    state.counters["target"] = kTarget;
    state.counters["load1"] = load1();
}

BENCHMARK(BM_ChainProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliderEditToShownResult)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
