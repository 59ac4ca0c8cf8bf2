// Opening the selective painter from the post-processing dock in the whole
// program, as a new user does: a fresh home, a 4224 x 2816 photograph (12
// megapixels, the working size's cap) loaded and its first preset applied,
// then the dock's open button up to the painter's first shown frame. Beside
// it, in the same run: the painter window's own part (preparation, show and
// first frame), the one full-size chain run that the opening needs, and a
// plain copy of the 12 MP RGB48 result. Target: the opening <= 1 s, the first
// one (no masks yet) as well.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/family_bench.h"
#include "bench/program_bench.h"
#include "bench/window_bench_main.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "mainwindow/HDRMainWindow.h"
#include "painter/CSelectivePainter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 4224;
constexpr int kHeight = 2816;

double Seconds(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Setup
{
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;

    Setup()
    {
        programbench::StartProgram(QStringLiteral(TV_PROGRAM_DIR));
        const QImage photo(QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"));
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        photo.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(file, "JPG", 95);
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        window = std::make_unique<HDRMainWindow>(1, QString(), QStringLiteral("Linux"));
        window->loadImage(file, true);
        dock = window->postProcessingDock();
        if (auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock())) {
            presets->stopPreviewCalculation();
            if (presets->presetCount() > 0) {
                HDRPresetGroupBox *tile = presets->getPresetGroupBox(0);
                window->updatePostProcessing(tile->preset(), tile);
            }
            presets->stopPreviewCalculation();
        }
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// Runs the painter modally as the program does; the answer shows it and
// takes the time of its first frame from t0.
double OpenedAfter(const std::function<void()> &open)
{
    Clock::time_point t0;
    double frame = 0.0;
    CSelectivePainter::s_modalAnswer = [&](CSelectivePainter &p) {
        p.show();
        p.repaint();
        QApplication::processEvents();
        frame = Seconds(t0);
        p.hide();
        return GUI::CDialog::eACCEPTED;
    };
    t0 = Clock::now();
    open();
    CSelectivePainter::s_modalAnswer = nullptr;
    return frame;
}

template <class F>
void Timed(benchmark::State &state, const char *line, F once)
{
    double total = 0.0;
    for (auto _ : state) {
        const double t = once();
        state.SetIterationTime(t);
        total += t;
        familybench::g_repetitions[line].push_back(t);
    }
    familybench::g_seconds[line] = total / double(state.iterations());
}

// The dock's open button until the painter shows its first frame (the first
// run is a new user's first opening: no masks yet).
void BM_OpenFromDock(benchmark::State &state)
{
    Setup &s = setup();
    Timed(state, "Dock: open the painter", [&] { return OpenedAfter([&] { s.dock->selectivePainterOpenButtonClicked(); }); });
}

// The painter window's own part: its opening on the full-size result the
// dock left, up to the first frame.
void BM_PainterAlone(benchmark::State &state)
{
    Setup &s = setup();
    auto *painter = s.window->findChild<CSelectivePainter *>(QStringLiteral("selective_painter_window"));
    s.window->imagePreview()->setPreviewModeChecked(false);
    Timed(state, "Painter window alone", [&] { return OpenedAfter([&] { painter->Show(); }); });
    s.window->imagePreview()->setPreviewModeChecked(true);
}

// The chain run that opening needs: the full-size result (the preview mode
// switched off), without the selective stage.
void BM_FullSizeRun(benchmark::State &state)
{
    Setup &s = setup();
    const int selectiveWas = MP_UI_GetSelectivePainterActive();
    MP_UI_SetSelectivePainterActive(0);
    Timed(state, "Full-size chain run", [&] {
        const auto t0 = Clock::now();
        s.window->imagePreview()->setPreviewModeChecked(false);
        const double t = Seconds(t0);
        s.window->imagePreview()->setPreviewModeChecked(true);
        return t;
    });
    MP_UI_SetSelectivePainterActive(selectiveWas);
}

void BM_Copy(benchmark::State &state)
{
    const std::vector<uint16_t> from(std::size_t(kWidth) * kHeight * 3, 1000);
    std::vector<uint16_t> to(from.size());
    familybench::g_seconds["Copy of the 12 MP result"] = familybench::timeCopy(state, from, to);
}

void PrintRatios()
{
    auto &s = familybench::g_seconds;
    const double copy = s["Copy of the 12 MP result"], run = familybench::medianSeconds("Full-size chain run");
    std::printf("\nLoad average %s (medians of the repetitions)\n", familybench::loadAverages().c_str());
    for (const char *line : {"Dock: open the painter", "Painter window alone", "Full-size chain run"}) {
        const double t = familybench::medianSeconds(line);
        std::printf("%-26s %8.1f ms %7.1f x copy %6.2f x full-size run\n", line, t * 1000.0, copy > 0 ? t / copy : 0.0,
                    run > 0 ? t / run : 0.0);
    }
    if (!familybench::g_repetitions["Dock: open the painter"].empty()) {
        const double first = familybench::g_repetitions["Dock: open the painter"].front();
        const double open = familybench::medianSeconds("Dock: open the painter");
        std::printf("%-26s %8.1f ms  target <= 1000 ms %s\n", "first opening (new user)", first * 1000.0,
                    first <= 1.0 ? "" : "MISSED");
        std::printf("%-26s %8.1f ms  target <= 1000 ms %s\n", "opening, median", open * 1000.0,
                    open <= 1.0 ? "" : "MISSED");
    }
}

} // namespace

int main(int argc, char **argv)
{
    return windowbench::RunInPrivateHome(argc, argv, [] {
        PrintRatios();
        setup().window.reset();
    });
}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFromDock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PainterAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FullSizeRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
