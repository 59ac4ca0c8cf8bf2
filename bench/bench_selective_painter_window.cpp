// The selective painter window on a 6000 x 4000 result (OldHouse2.jpg scaled,
// times 257) in a 1727 x 971 window, Expose_Neg selected, all threads: what
// the window adds around the engine's brush and mask routines, in the same run.
//
// Targets (printed as ratios after the run): a stroke's mouse move (flags 36)
// <= 1.5 x MP_UI_CalcBrush + MP_UI_PaintAdd; a size-slider step while the
// brush rests over the picture <= 1.5 x MP_UI_CalcBrush; the release of a long stroke
// <= 1.3 x MP_UI_CalcSPEffects + the whole MP_UI_RenderMaskOverlay +
// MP_UI_ConvertRGB48ToARGB32 (timed beside it in each iteration, medians);
// a pick-preview move <= 1.2 x
// MP_UI_CreateMaskAtPos (timed beside it in each iteration, medians).
//
// Opening: a new window on a 4224 x 2816 result (12 megapixels, the working
// size's cap) with no masks yet, from PrepareShow through its first shown
// frame, <= 1 s, and printed against one plain copy of that result.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/family_bench.h"
#include "engine/views/display_conversion.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/CSlider.h"
#include "gui/dock_host.h"
#include "operators/painting/mask_fill_pick.h"
#include "operators/painting/selective_brush.h"
#include "operators/painting/selective_paint.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_image.h"
#include "painter/sepa_mask_controls.h"
#include "painter/sepa_paint_controls.h"
#include "painter/sepa_panels.h"

namespace {

using familybench::kHeight;
using familybench::kWidth;
using Clock = std::chrono::steady_clock;

struct SHost : IDockHost
{
    std::vector<uint16_t> result = familybench::photoSource();
    const quint16 *resultImageBuffer(int *w, int *h) override
    {
        *w = kWidth;
        *h = kHeight;
        return result.data();
    }
    const quint16 *hdrImageBuffer(int *w, int *h) override
    {
        *w = kWidth;
        *h = kHeight;
        return familybench::photoSource().data();
    }
};

struct SWindow
{
    SHost host;
    std::unique_ptr<CSelectivePainter> window;
    CSePa_Image *view = nullptr;
    SWindow()
    {
        window = std::make_unique<CSelectivePainter>(nullptr, &host);
        window->setFixedSize(1727, 971);
        window->PrepareShow();
        window->show();
        QApplication::processEvents();
        window->MaskControls()->Selector()->setCurrentIndex(3); // Expose_Neg
        view = window->ImageView();
    }
};

std::unique_ptr<SWindow> g_window;
SWindow &Window()
{
    if (!g_window)
        g_window = std::make_unique<SWindow>();
    return *g_window;
}

void Mouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

double Seconds(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The brush of the selected mask at the window's settings.
SSePa_BrushSettings Brush()
{
    CSePa_Painter &p = Window().window->Painter();
    return p.PaintParams().Get(p.Masks().selected).GetBrushSettings();
}

// ------------------------------------------------------------ opening

constexpr int kOpenWidth = 4224;
constexpr int kOpenHeight = 2816;

struct SOpenHost : IDockHost
{
    std::vector<uint16_t> result = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg", kOpenWidth, kOpenHeight);
    const quint16 *resultImageBuffer(int *w, int *h) override
    {
        *w = kOpenWidth;
        *h = kOpenHeight;
        return result.data();
    }
    const quint16 *hdrImageBuffer(int *w, int *h) override { return resultImageBuffer(w, h); }
};

// A new user's first opening: a fresh window and fresh session masks each
// run, prepared, shown and painted once.
void BM_Open(benchmark::State &state)
{
    SOpenHost host;
    double seconds = 0.0;
    for (auto _ : state) {
        auto window = std::make_unique<CSelectivePainter>(nullptr, &host);
        window->setFixedSize(1727, 971);
        const auto t0 = Clock::now();
        window->PrepareShow();
        window->show();
        window->repaint();
        QApplication::processEvents();
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
        window->hide();
        window->FinishShow();
    }
    familybench::g_seconds["Window: open at 12 MP"] = seconds / double(state.iterations());
}

void BM_OpenCopy(benchmark::State &state)
{
    const std::vector<uint16_t> from(std::size_t(kOpenWidth) * kOpenHeight * 3, 1000);
    std::vector<uint16_t> to(from.size());
    familybench::g_seconds["Copy of the 12 MP result"] = familybench::timeCopy(state, from, to);
}

// ------------------------------------------------------------ stroke move

void BM_StrokeMove(benchmark::State &state)
{
    SWindow &w = Window();
    w.window->PaintControls()->OnEdit(0);
    const QRect vis = w.view->GetVisibleImageRect();
    const QPoint start(vis.left() + vis.width() / 4, vis.center().y());
    Mouse(w.view, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    Mouse(w.view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int x = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // Far enough apart that every move stamps.
        const QPoint p = start + QPoint((x * 8) % (vis.width() / 2), (x % 2) * 6);
        ++x;
        const auto t0 = Clock::now();
        Mouse(w.view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
    }
    Mouse(w.view, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    familybench::g_seconds["Window: stroke move"] = seconds / double(state.iterations());
}

void BM_BrushAndAdd(benchmark::State &state)
{
    const SSePa_BrushSettings b = Brush();
    std::vector<uint16_t> mask(std::size_t(kWidth) * kHeight, 0);
    const uint16_t *image = Window().host.result.data();
    int x = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const int px = kWidth / 4 + (x++ * 40) % (kWidth / 2), py = kHeight / 2;
        const auto t0 = Clock::now();
        MP_UI_CalcBrush(b.iStampMode, px, py, kWidth, kHeight, image, b.fBrushSizeRel, b.fOpacity, b.fEdgeDetect,
                        b.fSoftness);
        MP_UI_PaintAdd(px, py, kWidth, kHeight, mask.data());
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
    }
    familybench::g_seconds["CalcBrush + PaintAdd"] = seconds / double(state.iterations());
}

// ------------------------------------------------------------ size slider

// One step of the size slider while the brush rests over the picture: the
// record changes, the brush is shaped again and the window refreshes.
void BM_SizeSliderStep(benchmark::State &state)
{
    SWindow &w = Window();
    w.window->PaintControls()->OnEdit(0);
    w.window->OnUpdate(0);
    const QRect vis = w.view->GetVisibleImageRect();
    Mouse(w.view, QEvent::MouseMove, vis.center(), Qt::NoButton, Qt::NoButton);
    GUI::CSlider *size = w.window->PaintControls()->SizeSlider();
    int x = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (x++ % 2 == 0)
            size->SingleStepPlus();
        else
            size->SingleStepMinus();
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
    }
    familybench::g_seconds["Window: size slider step"] = seconds / double(state.iterations());
}

void BM_CalcBrush(benchmark::State &state)
{
    const SSePa_BrushSettings b = Brush();
    const uint16_t *image = Window().host.result.data();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        MP_UI_CalcBrush(b.iStampMode, kWidth / 2, kHeight / 2, kWidth, kHeight, image, b.fBrushSizeRel, b.fOpacity,
                        b.fEdgeDetect, b.fSoftness);
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
    }
    familybench::g_seconds["CalcBrush"] = seconds / double(state.iterations());
}

// ------------------------------------------------------------ stroke release

// The bare steps a release stands for: the effects of the whole record, the
// whole overlay of the mask and the display conversion, into buffers of their
// own (made once, so that each run writes pages already in place). As in the
// window, the effects read a source and a base image apart (the window's base
// is its copy of the result taken when it opened).
struct SBareRelease
{
    SPEffectsParams p;
    std::vector<uint16_t> base = familybench::photoSource();
    std::vector<uint16_t> target = std::vector<uint16_t>(familybench::photoSource().size());
    std::vector<uint32_t> overlay = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    std::vector<uint32_t> display = std::vector<uint32_t>(std::size_t(kWidth) * kHeight);
    void Run(const SPEffectsParams &record)
    {
        p = record;
        p.pSource = familybench::photoSource().data();
        p.pBase = base.data();
        p.pTarget = target.data();
        p.iWidth = kWidth;
        p.iHeight = kHeight;
        p.iAreaX = p.iAreaY = -1;
        MP_UI_CalcSPEffects(&p);
        MP_UI_RenderMaskOverlay(kWidth, kHeight, 0, 0, kWidth, kHeight, kWidth, kHeight, p.pMask[kSPExposeNeg],
                                overlay.data(), 1, 1.0f, 224, 224, 32);
        MP_UI_ConvertRGB48ToARGB32(kWidth, kHeight, target.data(), display.data());
    }
};

// Each iteration draws a stroke of 20 moves, times its release and then the
// bare steps, one after the other, so that both see the same load on the
// machine; the ratio is of the medians.
void BM_StrokeRelease(benchmark::State &state)
{
    SWindow &w = Window();
    w.window->PaintControls()->OnEdit(0);
    const QRect vis = w.view->GetVisibleImageRect();
    SBareRelease bare;
    bare.Run(*w.window->GetEffectParams());  // its buffers written once
    for (auto _ : state) {
        const QPoint start(vis.left() + vis.width() / 4, vis.center().y());
        Mouse(w.view, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
        Mouse(w.view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 20; ++i)
            Mouse(w.view, QEvent::MouseMove, start + QPoint(i * 10, 0), Qt::NoButton, Qt::LeftButton);
        auto t0 = Clock::now();
        Mouse(w.view, QEvent::MouseButtonRelease, start + QPoint(200, 0), Qt::LeftButton, Qt::NoButton);
        const double once = Seconds(t0);
        familybench::g_repetitions["Window: long stroke release"].push_back(once);
        // The record as the release left it (the mask the stroke painted).
        t0 = Clock::now();
        bare.Run(*w.window->GetEffectParams());
        familybench::g_repetitions["SPEffects + overlay + convert"].push_back(Seconds(t0));
        state.SetIterationTime(once);
    }
    for (const char *line : {"Window: long stroke release", "SPEffects + overlay + convert"})
        familybench::g_seconds[line] = familybench::medianSeconds(line);
}

// ------------------------------------------------------------ pick preview

// Each iteration times MP_UI_CreateMaskAtPos at the image point under the
// mouse (into a mask of its own) and then the move, one after the other, so
// that both see the same load on the machine; the ratio is of the medians.
void BM_PickPreviewMove(benchmark::State &state)
{
    SWindow &w = Window();
    w.window->PaintControls()->OnEdit(5);
    const SSePa_BrushSettings b = Brush();
    std::vector<uint16_t> mask(std::size_t(kWidth) * kHeight, 0);
    const uint16_t *image = w.host.result.data();
    const QRect vis = w.view->GetVisibleImageRect();
    int x = 0;
    for (auto _ : state) {
        const QPoint p(vis.left() + vis.width() / 4 + (x++ % 50) * 5, vis.center().y());
        const QPoint at = w.view->WidgetToImage(p);
        auto t0 = Clock::now();
        MP_UI_CreateMaskAtPos(b.iPickSource == 1 ? 1 : 0, 0, at.x(), at.y(), kWidth, kHeight, mask.data(), image,
                              b.fTolerance);
        familybench::g_repetitions["CreateMaskAtPos"].push_back(Seconds(t0));
        t0 = Clock::now();
        Mouse(w.view, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        const double once = Seconds(t0);
        familybench::g_repetitions["Window: pick preview move"].push_back(once);
        state.SetIterationTime(once);
    }
    w.window->PaintControls()->OnEdit(-1);
    for (const char *line : {"Window: pick preview move", "CreateMaskAtPos"})
        familybench::g_seconds[line] = familybench::medianSeconds(line);
}

// What one whole repaint of the view costs (the picture, the overlay and,
// in pick mode, the preview drawn into the view).
void BM_ViewRepaint(benchmark::State &state)
{
    SWindow &w = Window();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        w.view->repaint();
        const double once = Seconds(t0);
        seconds += once;
        state.SetIterationTime(once);
    }
    familybench::g_seconds["Window: view repaint"] = seconds / double(state.iterations());
}

void printRatios()
{
    auto &s = familybench::g_seconds;
    auto ratio = [&](const char *line, const char *ref, double target) {
        if (!s.count(line) || !s.count(ref) || s[ref] <= 0.0)
            return;
        const double r = s[line] / s[ref];
        std::printf("%-30s %8.3f ms %6.2f x %-30s target <= %.2f %s\n", line, s[line] * 1000.0, r, ref, target,
                    r <= target ? "" : "MISSED");
    };
    std::printf("\nRatios (load average %s):\n", familybench::loadAverages().c_str());
    ratio("Window: stroke move", "CalcBrush + PaintAdd", 1.5);
    ratio("Window: size slider step", "CalcBrush", 1.5);
    ratio("Window: long stroke release", "SPEffects + overlay + convert", 1.3);
    ratio("Window: pick preview move", "CreateMaskAtPos", 1.2);
    if (s.count("Window: open at 12 MP") && s.count("Copy of the 12 MP result")) {
        const double open = s["Window: open at 12 MP"];
        std::printf("%-30s %8.3f ms %6.2f x %-30s target <= 1000 ms %s\n", "Window: open at 12 MP", open * 1000.0,
                    open / s["Copy of the 12 MP result"], "Copy of the 12 MP result", open <= 1.0 ? "" : "MISSED");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    familybench::initEngine();
    familybench::photoSource();
    const auto reg = [](const char *name, void (*f)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, f)->Unit(benchmark::kMillisecond)->UseManualTime();
    };
    reg("Window: open at 12 MP", BM_Open);
    benchmark::RegisterBenchmark("Copy of the 12 MP result", BM_OpenCopy)->Unit(benchmark::kMillisecond);
    reg("Window: stroke move", BM_StrokeMove);
    reg("CalcBrush + PaintAdd", BM_BrushAndAdd);
    reg("Window: size slider step", BM_SizeSliderStep);
    reg("CalcBrush", BM_CalcBrush);
    reg("Window: long stroke release", BM_StrokeRelease);
    reg("Window: pick preview move", BM_PickPreviewMove);
    reg("Window: view repaint", BM_ViewRepaint);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printRatios();
    g_window.reset();
    benchmark::Shutdown();
    return 0;
}
