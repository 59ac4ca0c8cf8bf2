// The compare windows on a 6000 x 4000 pair (OldHouse2 enlarged, and a
// darkened copy): one drag step of the compare dock's split line in a
// 1000 x 700 dock (mouse move to repainted label) beside the bare
// MP_UI_CalcCompareView of the same view, and one pan step of the
// full-resolution compare window beside the bare MP_UI_CalcSRCompareView of
// its view. Each step should cost at most 1.3 times its bare render.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QThread>

#include <FreeImage.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/views/compare_views.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "gui/dock_host.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CCompareLabel.h"
#include "tools/CSRCompareWindow.h"
#include "tools/CSuRe_Image.h"

namespace {

constexpr int kImageW = 6000, kImageH = 4000;

// Stands in for the application as the dock's source of pictures: the master image is the photo,
// the HDR image its darkened copy.
class PairHost : public IDockHost
{
public:
    std::vector<uint16_t> before, after;
    const quint16 *masterImageBuffer(int *w, int *h) override { return give(before, w, h); }
    const quint16 *hdrImageBuffer(int *w, int *h) override { return give(after, w, h); }

private:
    // Hands out a pointer into the vector, so the vectors must not be resized while a window still
    // uses it. The size reported is the constant one, whatever the vector holds.
    static const quint16 *give(const std::vector<uint16_t> &p, int *w, int *h)
    {
        *w = kImageW;
        *h = kImageH;
        return p.data();
    }
};

PairHost &host()
{
    static PairHost h;
    // An empty before buffer marks the first call. Engine start and photo loading therefore happen
    // once, and later calls return the same pair.
    if (h.before.empty()) {
        MP_UI_Init("", QThread::idealThreadCount());
        FIBITMAP *photo = QtFreeImage_Load(
            FIF_JPEG, QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"), 0);
        FIBITMAP *large = photo ? FreeImage_Rescale(photo, kImageW, kImageH, FILTER_BILINEAR) : nullptr;
        // Mid-grey is the fallback: if the photo cannot be loaded or enlarged, the cases still run
        // on a flat picture of the right size.
        h.before.assign(size_t(kImageW) * kImageH * 3, 0x8000);
        if (large)
            own_FreeImage_ConvertToRGB16(large, h.before.data(), true);
        if (large)
            FreeImage_Unload(large);
        if (photo)
            FreeImage_Unload(photo);
        // The copy is taken after the photo is in place, then halved, so a sample of 65535 becomes
        // 32767.
        h.after = h.before;
        for (uint16_t &v : h.after)
            v = uint16_t(v / 2);
    }
    return h;
}

// Carries results from a window step to the bare render that follows it. Zero means the step has
// not run, for instance when a filter left it out, and then no ratio is reported. If the library
// repeats a case with more iterations, the last call's figure stays.
double g_dragMs = 0.0, g_panMs = 0.0;
QSize g_compareView, g_srView;

// Turns the summed seconds into a mean per iteration: 0.5 s over 20 iterations gives 25 ms. Must
// be called after the loop, when the iteration count is final.
double Report(benchmark::State &state, double seconds, const char *what)
{
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    std::printf("%s: %.2f ms\n", what, ms);
    return ms;
}

// The bare render's figure, and the window step's ratio to it.
void ReportBare(benchmark::State &state, double seconds, double step, const char *what, const QSize &v)
{
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    // The ratio is above 1 when the window adds cost of its own: a 26 ms step over a 20 ms render
    // gives 1.3.
    if (ms > 0.0 && step > 0.0)
        state.counters["step_x_bare"] = step / ms;
    std::printf("bare %s %d x %d: %.2f ms; the window step is %.2f x this\n", what, v.width(), v.height(), ms,
                ms > 0.0 ? step / ms : 0.0);
}

void BM_CompareDrag(benchmark::State &state)
{
    PairHost &h = host();
    CCompareDockWidget dock(nullptr, &h, nullptr);
    dock.setFloating(true);
    dock.show();
    // Equal minimum and maximum sizes pin the dock, so the layout cannot settle on another size
    // and change the amount of work.
    dock.setMinimumSize(1000, 700);
    dock.setMaximumSize(1000, 700);
    dock.resize(1000, 700);
    // Delivers the pending show and resize events, so that the label has its final size before its
    // rectangle is read below.
    QApplication::processEvents();
    dock.OnUpdate();
    CCompareLabel *label = dock.CompareLabel();
    g_compareView = label->contentsRect().size();
    // The press has to land on the split line for the moves that follow to drag it; they are all
    // offsets from this point.
    const QPoint centre = label->SplitLine().Centre();
    QMouseEvent press(QEvent::MouseButtonPress, centre, label->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    int step = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // Alternates between the centre and 40 pixels to its left. The first move goes to the
        // press point itself, and each later one shifts the line by 40 pixels.
        const QPoint to = centre + QPoint((step++ % 2) ? -40 : 0, 0);
        const auto t0 = std::chrono::steady_clock::now();
        // A move event names no button as its cause, but lists the left one as held, which is how
        // Qt describes a drag.
        QMouseEvent move(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // The dock repaints at once after every mouse event.
        QApplication::sendEvent(label, &move);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_dragMs = Report(state, seconds, "compare drag step (move to repaint)");
    dock.hide();
}

void BM_BareCompareView(benchmark::State &state)
{
    PairHost &h = host();
    // Uses the label size recorded by the drag case, so both render the same number of pixels. The
    // fixed size serves only when that case did not run.
    const QSize v = g_compareView.isEmpty() ? QSize(980, 600) : g_compareView;
    std::vector<uint32_t> view(size_t(v.width()) * v.height());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_CalcCompareView(v.width(), v.height(), view.data(), kImageW, kImageH, h.before.data(), h.after.data(), 0,
                              0, 0.5f, 0.0f, 0.5f, 1.0f, 0, 0.05f, 0.95f, 0, 1);
        // Keeps the compiler from treating the rendered pixels as unused.
        benchmark::DoNotOptimize(view.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ReportBare(state, seconds, g_dragMs, "MP_UI_CalcCompareView", v);
}

void BM_SRPan(benchmark::State &state)
{
    PairHost &h = host();
    CSRCompareWindow window;
    SSRCompareData data;
    data.pOriginal = h.before.data();
    data.iOriginalWidth = kImageW;
    data.iOriginalHeight = kImageH;
    data.pProcessed = h.after.data();
    data.iProcessedWidth = kImageW;
    data.iProcessedHeight = kImageH;
    double seconds = 0.0;
    // The timed loop sits inside this hook because the window is shown as a modal dialog; the hook
    // plays the user and then returns the dialog's answer. It captures locals by reference, so it
    // must not outlive this function.
    CSRCompareWindow::s_modalAnswer = [&](CSRCompareWindow &w) {
        w.show();
        QApplication::processEvents();
        CSuRe_Image *image = w.Image();
        g_srView = image->VisibleRect().size();
        const QPoint start = image->VisibleRect().center();
        QMouseEvent press(QEvent::MouseButtonPress, start, image->mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &press);
        int step = 0;
        for (auto _ : state) {
            const QPoint to = start + QPoint((step++ % 2) ? -40 : 0, 0);
            const auto t0 = std::chrono::steady_clock::now();
            QMouseEvent move(QEvent::MouseMove, to, image->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(image, &move);
            // repaint() paints before it returns, whereas update() would only queue the work and
            // leave it outside the measured time.
            image->repaint();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        w.hide();
        return GUI::CDialog::eACCEPTED;
    };
    window.Show(data);
    // Cleared before the captured locals go out of scope, so that a later window cannot call into
    // them.
    CSRCompareWindow::s_modalAnswer = nullptr;
    g_panMs = Report(state, seconds, "full-resolution pan step (move to repaint)");
}

void BM_BareSRView(benchmark::State &state)
{
    PairHost &h = host();
    const QSize v = g_srView.isEmpty() ? QSize(1600, 760) : g_srView;
    std::vector<uint32_t> view(size_t(v.width()) * v.height());
    // Value initialisation zeroes the fields that are not set below.
    SRCompareViewRecord r{};
    r.image1 = h.before.data();
    r.width1 = kImageW;
    r.height1 = kImageH;
    r.image2 = h.after.data();
    r.width2 = kImageW;
    r.height2 = kImageH;
    r.out = view.data();
    r.outW = v.width();
    r.outH = v.height();
    r.split = v.width() / 2;
    r.x0 = 0.3f;
    // The range is the view's share of the image, which gives one image pixel per view pixel: a
    // view 1600 wide covers 1600 / 6000, about 0.267, so x runs from 0.3 to 0.567.
    r.x1 = 0.3f + float(v.width()) / kImageW;
    r.y0 = 0.3f;
    r.y1 = 0.3f + float(v.height()) / kImageH;
    r.mode = 1;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_CalcSRCompareView(&r);
        benchmark::DoNotOptimize(view.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    ReportBare(state, seconds, g_panMs, "MP_UI_CalcSRCompareView", v);
}

// The window steps first: they fix the view sizes the bare renders use.
BENCHMARK(BM_CompareDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCompareView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SRPan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSRView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which chooses its platform plugin on construction; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own options out of argc and argv, leaving the rest for
    // the benchmark library.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
