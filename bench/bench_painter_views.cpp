// The painters' views on OldHouse2 (1080 x 720), in one run: the stencil
// painter's preview rebuilt with no stencil and with 200 stencils of radius
// 0.05 (counter x_bare: time over the rebuild without stencils), one source
// search (its milliseconds printed), and a mouse move over the geometry
// painter's view with 32 areas (window 1536 x 864 on a 1920 x 1080 screen)
// against the bare MP_UI_CalcGeometryView of that view, timed beside it in
// every iteration (counter x_bare, the ratio of the medians; target <= 1.2).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/family_bench.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/views/fitted_views.h"
#include "pipeline/CPostProcessing.h"
#include "operators/painting/stencil_paint.h"
#include "painter/CStencilPainter.h"
#include "session/session.h"
#include "tools/CGePaBottomControls.h"
#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

namespace {

constexpr int kW = 1080;
constexpr int kH = 720;

const std::vector<uint16_t> &photo()
{
    static const std::vector<uint16_t> img = familybench::photoImage("brackets/OldHouse/OldHouse2.jpg", kW, kH);
    return img;
}

double g_bareStencilSeconds = 0.0;
std::vector<double> g_bareGeometry, g_geometryMoves;  // seconds of each iteration

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void RebuildPreview(benchmark::State &state, int stencils)
{
    CStencilPainter painter;
    for (int i = 0; i < stencils; ++i) {
        SStencilData d;
        d.fRadius = 0.05f;
        d.dDstX = 0.05 + 0.9 * ((i % 20) / 19.0);
        d.dDstY = 0.05 + 0.9 * ((i / 20) / 9.0);
        d.dSrcX = 1.0 - d.dDstX;
        d.dSrcY = 1.0 - d.dDstY;
        d.bFindBestMatch = false;
        painter.SetStencilData(i, d);
    }
    double seconds = 0.0;
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &p) {
        for (auto _ : state) {
            p.OnCreatePixmap();
            const double t0 = MP_GetTime();
            benchmark::DoNotOptimize(p.GetPixmap(0).cacheKey());
            seconds += MP_GetElapsedTime(t0) / 1000.0;
        }
        return GUI::CDialog::eACCEPTED;
    };
    painter.Show(photo().data(), kW, kH);
    CStencilPainter::s_modalAnswer = nullptr;
    const double perRun = seconds / double(state.iterations());
    if (stencils == 0)
        g_bareStencilSeconds = perRun;
    else if (g_bareStencilSeconds > 0)
        state.counters["x_bare"] = perRun / g_bareStencilSeconds;
}

void BM_StencilPreviewWithout(benchmark::State &state) { RebuildPreview(state, 0); }
void BM_StencilPreview200(benchmark::State &state) { RebuildPreview(state, 200); }

void BM_StencilSearch(benchmark::State &state)
{
    const float tx = 0.4f, ty = 0.6f, r = 0.025f;
    for (auto _ : state) {
        float sx = 0, sy = 0;
        const double t0 = MP_GetTime();
        benchmark::DoNotOptimize(MP_StencilFindBestMatch(1.0f, 1, 0, &tx, &ty, &r, kW, kH, photo().data(), &sx, &sy));
        std::printf("search: %.2f ms\n", MP_GetElapsedTime(t0));
    }
}

std::vector<float> Areas()
{
    std::vector<float> a(256, 0.0f);
    for (int i = 0; i < 32; ++i) {
        float *v = a.data() + 8 * i;
        v[0] = (i % 3 == 2) ? 2.0f : 1.0f;
        v[1] = v[2] = 0.08f;
        v[3] = v[4] = 0.5f;
        v[5] = 1.0f;
        v[6] = 0.1f + 0.8f * ((i % 8) / 7.0f);
        v[7] = 0.15f + 0.7f * ((i / 8) / 3.0f);
    }
    return a;
}

void BM_GeometryMouseMove(benchmark::State &state)
{
    CGeometryPainter::s_displayImage = [](int *w, int *h) {
        *w = kW;
        *h = kH;
        return photo().data();
    };
    // The 32 areas in the geometry control of the session's one operator.
    CPostProcessing chain;
    SPPOperator op;
    op.parameters = {SPPParameter(eGEO)};
    const std::vector<float> areas = Areas();
    std::copy(areas.begin(), areas.end(), op.parameters[0].pfValues);
    chain.Operators() = {op};
    CSession session;
    session.setPostProcessing(&chain);
    CGeometryPainter painter(nullptr, &session);
    CGeometryPainter::s_modalAnswer = [&](CGeometryPainter &p) {
        p.show();
        QApplication::processEvents();
        const QPointF inside(5, 5);
        QEnterEvent enter(inside, inside, p.mapToGlobal(inside));
        QCoreApplication::sendEvent(&p, &enter);
        p.BottomControls()->Button(CGePaBottomControls::eSHOW_ALL)->click();
        CGeometryLabel *label = p.Label();
        // The bare view at the label's size, with the areas the label passes.
        const int vw = label->contentsRect().width() - 2 * CGeometryLabel::kMargin;
        const int vh = label->contentsRect().height() - 2 * CGeometryLabel::kMargin;
        std::printf("geometry view: %d x %d pixels\n", vw, vh);
        std::vector<uint32_t> out(std::size_t(vw) * vh);
        // Each iteration times the bare view and then the move, one after the
        // other, so that both see the same load on the machine.
        int step = 0;
        for (auto _ : state) {
            const double b0 = MP_GetTime();
            MP_UI_CalcGeometryView(vw, vh, out.data(), kW, kH, photo().data(), label->AreaArray(), 256, 0.5f);
            const double bare = MP_GetElapsedTime(b0) / 1000.0;
            const QPointF at(100 + (step++ % 400), 200);
            QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            const double t0 = MP_GetTime();
            QCoreApplication::sendEvent(label, &move);
            const double once = MP_GetElapsedTime(t0) / 1000.0;
            state.SetIterationTime(once);
            g_bareGeometry.push_back(bare);
            g_geometryMoves.push_back(once);
        }
        p.hide();
        return GUI::CDialog::eACCEPTED;
    };
    painter.Show(0, 0, QStringLiteral("Operator"));
    CGeometryPainter::s_modalAnswer = nullptr;
    CGeometryPainter::s_displayImage = nullptr;
    if (!g_bareGeometry.empty())
        state.counters["x_bare"] = Median(g_geometryMoves) / Median(g_bareGeometry);
}

// A mouse move may cost at most this many times the bare view.
constexpr double kGeometryMoveTarget = 1.2;

void PrintGeometryRatio()
{
    if (g_bareGeometry.empty())
        return;
    const double ratio = Median(g_geometryMoves) / Median(g_bareGeometry);
    std::printf("\nGeometry mouse move (medians of %zu iterations, load average %s):\n%8.3f ms %6.2f x bare "
                "MP_UI_CalcGeometryView %8.3f ms  target <= %.2f %s\n",
                g_bareGeometry.size(), familybench::loadAverages().c_str(), Median(g_geometryMoves) * 1000.0, ratio,
                Median(g_bareGeometry) * 1000.0, kGeometryMoveTarget, ratio <= kGeometryMoveTarget ? "met" : "MISSED");
}

BENCHMARK(BM_StencilPreviewWithout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StencilPreview200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StencilSearch)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GeometryMouseMove)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless a display is asked for (a 1920 x 1080 Xvfb gives the real window sizes).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", 4);
    MP_UI_SetDebugOutput(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintGeometryRatio();
    benchmark::Shutdown();
    return 0;
}
