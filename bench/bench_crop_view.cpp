// The crop window's drag step on a 6000 x 4000 image (OldHouse2 enlarged):
// one mouse move over a handle through the view's render to the repainted
// label, beside the bare MP_UI_CalcCropView render of the same 1536 x 864
// view. The drag step should cost at most 1.5 times the bare render.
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
#include "engine/views/fitted_views.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "gui/dock_host.h"
#include "tools/CCropLabel.h"
#include "tools/CCropTopControls.h"
#include "tools/CCropWindow.h"

namespace {

constexpr int kImageW = 6000, kImageH = 4000, kViewW = 1536, kViewH = 864;

class ImageHost : public IDockHost
{
public:
    std::vector<uint16_t> pixels;
    const quint16 *displayImageBuffer(int *w, int *h) override
    {
        *w = kImageW;
        *h = kImageH;
        return pixels.data();
    }
};

ImageHost &host()
{
    static ImageHost h;
    if (h.pixels.empty()) {
        MP_UI_Init("", QThread::idealThreadCount());
        FIBITMAP *photo = QtFreeImage_Load(
            FIF_JPEG, QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"), 0);
        FIBITMAP *large = photo ? FreeImage_Rescale(photo, kImageW, kImageH, FILTER_BILINEAR) : nullptr;
        h.pixels.assign(size_t(kImageW) * kImageH * 3, 0x8000);
        if (large)
            own_FreeImage_ConvertToRGB16(large, h.pixels.data(), true);
        if (large)
            FreeImage_Unload(large);
        if (photo)
            FreeImage_Unload(photo);
    }
    return h;
}

double g_bareMs = 0.0;

void BM_BareCropView(benchmark::State &state)
{
    ImageHost &h = host();
    std::vector<uint32_t> view(size_t(kViewW) * kViewH);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        MP_UI_CalcCropView(kViewW, kViewH, view.data(), kImageW, kImageH, h.pixels.data(), 0.2f, 0.2f, 0.8f, 0.8f,
                           nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(view.data());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    g_bareMs = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = g_bareMs;
    std::printf("bare MP_UI_CalcCropView %d x %d: %.2f ms\n", kViewW, kViewH, g_bareMs);
}

void BM_DragStep(benchmark::State &state)
{
    ImageHost &h = host();
    CCropWindow window(nullptr, 0, &h);
    window.show();
    QApplication::processEvents();
    const int u = window.HandleUnit();
    CCropLabel *label = window.Label();
    label->setFixedSize(kViewW + 4 * u, kViewH + 4 * u);
    window.TopControls()->OnAspectReset();
    SCropViewState *s = label->State();
    // A free crop inside the view; the right edge handle is dragged.
    s->rCrop.Set(s->rView.Left() + 200, s->rView.Top() + 100, s->rView.Right() - 200, s->rView.Bottom() - 100);
    window.UpdateView(3);
    const QPoint handle(s->apHandles[7]->iCenterX, s->apHandles[7]->iCenterY);
    QMouseEvent hover(QEvent::MouseMove, handle, label->mapToGlobal(handle), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &hover);
    QMouseEvent press(QEvent::MouseButtonPress, handle, label->mapToGlobal(handle), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    int step = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const QPoint to = handle + QPoint((step++ % 2) ? -40 : 0, 0);
        const auto t0 = std::chrono::steady_clock::now();
        QMouseEvent move(QEvent::MouseMove, to, label->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        label->repaint();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double ms = seconds * 1000.0 / double(state.iterations());
    state.counters["ms"] = ms;
    if (g_bareMs > 0.0)
        state.counters["x_bare"] = ms / g_bareMs;
    std::printf("drag step (move to repaint) %d x %d: %.2f ms, %.2f x the bare render\n", kViewW, kViewH, ms,
                g_bareMs > 0.0 ? ms / g_bareMs : 0.0);
    window.hide();
}

BENCHMARK(BM_BareCropView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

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
