// The stencil painter in the started program: the chain's last stage paints
// the painter's stencils in place, the painter's preview shows exactly that,
// both again after a project round trip; the dock's launcher opens the real
// painter, whose stencils reach the shown result; the operator's geometry
// painter shows its areas over the image. With TV_SCREENSHOT_DIR set, the
// windows are written there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"
#include "gui/dock_host.h"
#include "session/session.h"
#include "mainwindow/HDRMainWindow.h"
#include "operators/painting/stencil_paint.h"
#include "painter/CStencilPainter.h"
#include "pipeline/post_processing_hooks.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"
#include "tools/CGePaBottomControls.h"
#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

namespace {

// Sets up the program for one test and takes it down again. The hooks, the session settings and
// the modal answers are shared by the whole process, so the destructor puts them into a known
// state even when an assertion ends the test early.
struct StencilStage
{
    std::unique_ptr<HDRMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;

    StencilStage()
    {
        // Comes before the window is made, so the window is built in a program whose start-up is
        // done.
        ProgramStage::installQuietProgram();
        // The painter works on the preview result; with the preview mode on
        // the result after it comes from the same input.
        CSessionSettings::instance()->previewMode = true;
        window = ProgramStage::makeWindow();
        dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
        MP_UI_SetAskSaveProject(0);
        MP_UI_SetUndoSave(0);
    }
    ~StencilStage()
    {
        // The answers are static and capture locals of the test by reference. The stage is
        // declared first in each test and so destroyed last, when those locals are already gone;
        // the answers are dropped before the window is torn down.
        CStencilPainter::s_modalAnswer = nullptr;
        CGeometryPainter::s_modalAnswer = nullptr;
        window.reset();
        HDRMainWindow::s_askRecoverProject = nullptr;
        MP_UI_SetStencilActive(0);
        CSessionSettings::instance()->previewMode = true;
    }
    bool load()
    {
        window->loadImage(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"), true);
        // The preset tiles' thumbnails would compute between the painter's events.
        if (auto *presets = qobject_cast<HDRPresetsDockWidget *>(window->presetsDock()))
            presets->stopPreviewCalculation();
        // False when there is no series or it holds no exposure, so a missing test image stops the
        // test at its first assertion.
        return window->exposureSeries() && !window->exposureSeries()->m_exposures.isEmpty();
    }
    std::vector<quint16> result(int *w, int *h)
    {
        // The window fills in w and h. The pixels are copied, so a later run of the chain cannot
        // change what the test compares with; a null buffer gives an empty vector.
        const quint16 *p = window->getResultImageBuffer(w, h);
        return p ? std::vector<quint16>(p, p + std::size_t(*w) * std::size_t(*h) * 3) : std::vector<quint16>();
    }
};

SStencilData Record(double tx, double ty, float r, double sx, double sy)
{
    // The search for a best match is off, so the source given here is kept and the painted result
    // can be repeated.
    SStencilData d;
    d.dDstX = tx;
    d.dDstY = ty;
    d.fRadius = r;
    d.dSrcX = sx;
    d.dSrcY = sy;
    d.bFindBestMatch = false;
    return d;
}

// The image painted in place with the painter's stencils, as the stage must.
std::vector<quint16> PaintedInPlace(const CStencilPainter &painter, std::vector<quint16> image, int w, int h)
{
    // The image came in by value, so the caller's pixels stay as they were. Source and target of
    // the painting are the same buffer, so a stencil can pick up what another has painted.
    SStencilArrays a;
    painter.CopyStencilArrays(&a);
    MP_StencilPaint(a.count, a.dstX, a.dstY, a.radius, a.srcX, a.srcY, w, h, image.data(), image.data());
    return image;
}

// Pixels where the preview is not the high byte of the painted image.
int PreviewMismatches(CStencilPainter &painter, const std::vector<quint16> &image, const std::vector<quint16> &painted,
                      int w, int h)
{
    // Stays at -1 if the answer is never called or the preview has another size. Callers compare
    // with 0, so neither case can pass for a match.
    int mismatches = -1;
    // Takes the place of the user at the modal painter: Show() calls it with the painter on
    // display.
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &p) {
        const QImage preview = p.GetPixmap(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (preview.size() != QSize(w, h))
            return GUI::CDialog::eACCEPTED;
        mismatches = 0;
        for (int y = 0; y < h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(preview.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // The result has 16 bits per channel and the preview 8, so the low byte is
                // dropped: 0xF0A5 becomes 0xF0. One wrong channel is enough to count the pixel.
                const quint16 *px = &painted[(std::size_t(y) * w + x) * 3];
                if (qRed(line[x]) != px[0] >> 8 || qGreen(line[x]) != px[1] >> 8 || qBlue(line[x]) != px[2] >> 8)
                    ++mismatches;
            }
        }
        return GUI::CDialog::eACCEPTED;
    };
    painter.Show(image.data(), w, h);
    // The answer refers to locals of this function and must not outlive it. It also means that a
    // later Show() gets no prepared answer.
    CStencilPainter::s_modalAnswer = nullptr;
    return mismatches;
}

} // namespace

TEST(StencilPainterStage, TheLastStagePaintsTheStencilsInPlaceAlsoAfterAProjectRoundTrip)
{
    StencilStage stage;
    ASSERT_TRUE(stage.load());
    CStencilPainter *painter = stage.window->stencilPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->objectName(), QStringLiteral("stencil_painter_window"));
    CPainterRecords *records = &stage.window->session()->painterRecords();
    // The second source lies under the first target.
    records->setStencil(0, Record(0.3, 0.3, 0.04f, 0.7, 0.7));
    records->setStencil(1, Record(0.6, 0.4, 0.03f, 0.3, 0.3));
    records->setStencil(2, Record(0.2, 0.8, 0.02f, 0.5, 0.6));
    ASSERT_EQ(painter->GetStencilCount(), 3);

    int w = 0, h = 0;
    const std::vector<quint16> image = stage.result(&w, &h);
    ASSERT_FALSE(image.empty());
    const SPostProcessingHooks &hooks = GetPostProcessingHooks();
    ASSERT_TRUE(hooks.stencilPaint);
    const std::vector<quint16> expected = PaintedInPlace(*painter, image, w, h);
    // Without a visible change, the comparisons below would also hold for a stage that paints
    // nothing.
    ASSERT_NE(expected, image);
    std::vector<quint16> staged = image;
    hooks.stencilPaint(staged.data(), w, h);
    EXPECT_EQ(staged, expected);
    EXPECT_EQ(PreviewMismatches(*painter, image, expected, w, h), 0);

    const QString path =
        TestEnv::makeTempDir(QStringLiteral("stencil-stage")) + QStringLiteral("/Stencils.TavorinProject");
    ASSERT_TRUE(stage.window->saveProjectTo(path));
    ASSERT_TRUE(stage.window->newProject());
    EXPECT_EQ(painter->GetStencilCount(), 0);
    std::vector<quint16> none = image;
    hooks.stencilPaint(none.data(), w, h);
    // With no stencils left the stage must leave the buffer untouched. This also shows that the
    // hook asks the painter at each call and keeps no old list.
    EXPECT_EQ(none, image);
    ASSERT_TRUE(stage.window->openProject(path));
    ASSERT_EQ(painter->GetStencilCount(), 3);
    staged = image;
    hooks.stencilPaint(staged.data(), w, h);
    // The expected pixels were computed before saving, so equality means that positions, radii and
    // order came back from the file with the same effect.
    EXPECT_EQ(staged, expected);
    EXPECT_EQ(PreviewMismatches(*painter, image, expected, w, h), 0);

    // A new project closes the running painter under control: false.
    QTimer::singleShot(0, painter, [&] { stage.window->newProject(); });
    // No modal answer is set at this point, so the painter really waits. The timer queued just
    // before fires inside that wait and starts the new project, which must end Show() with false.
    EXPECT_FALSE(painter->Show(image.data(), w, h));
    EXPECT_EQ(painter->GetStencilCount(), 0);
}

TEST(StencilPainterStage, TheDockOpensThePainterAndTheResultCarriesItsStencils)
{
    StencilStage stage;
    ASSERT_TRUE(stage.load());
    CStencilPainter *painter = stage.window->stencilPainter();
    ASSERT_NE(painter, nullptr);
    stage.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.window.get()));
    int w = 0, h = 0;
    std::vector<quint16> seen;
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &p) {
        // Keeps the image as the painter received it, before any stencil, as the base for the
        // expected result after the dialog.
        seen.assign(p.Image().m_pData, p.Image().m_pData + std::size_t(p.imageWidth()) * p.imageHeight() * 3);
        w = p.imageWidth();
        h = p.imageHeight();
        p.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
        const QPointF inside(20, 20);
        // Built by hand and sent straight to the painter, so the test does not depend on where the
        // real mouse pointer is.
        QEnterEvent enter(inside, inside, p.mapToGlobal(inside));
        QCoreApplication::sendEvent(&p, &enter);
        p.UpdateAll();
        CStencilLabel *view = p.View();
        EXPECT_TRUE(view->IsEditable());
        // Two stencils placed by clicks on the image, sources found by the search.
        for (const QPointF &at : {QPointF(0.35, 0.3), QPointF(0.6, 0.55)}) {
            // The button is pressed anew for each stencil, and the following click places it. The
            // positions are fractions of the image, which the view converts to its own pixels, so
            // the window size does not matter.
            p.NewButton()->click();
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->MapToWidgetPos(at).toPoint());
        }
        EXPECT_EQ(p.GetStencilCount(), 2);
        // Sources shown for the screenshot.
        p.OnShowSources(true);
        p.View()->update();
        // Grabbed without running events: the window's chain stays as the painter saw it.
        const QByteArray folder = qgetenv("TV_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            p.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/stencil_painter_two_stencils.png"));
        p.FinishButton()->click();
        p.hide();
        return GUI::CDialog::eACCEPTED;
    };
    // Runs the whole dialog, including the answer above, before it returns.
    stage.dock->stencilOpenButtonClicked();
    ASSERT_EQ(painter->GetStencilCount(), 2);
    EXPECT_EQ(MP_UI_GetStencilActive(), 1);
    // The shown result is the image the painter saw with both stencils in place.
    int rw = 0, rh = 0;
    const std::vector<quint16> result = stage.result(&rw, &rh);
    // Stops on different sizes, because the loop below reads three buffers with one index.
    ASSERT_EQ(QSize(rw, rh), QSize(w, h));
    const std::vector<quint16> expected = PaintedInPlace(*painter, seen, w, h);
    // Both counts are needed: differ shows that the result is exactly the expected picture,
    // changed that the stencils left a mark at all.
    std::size_t differ = 0, changed = 0;
    for (std::size_t i = 0; i < result.size(); ++i) {
        differ += result[i] != expected[i] ? 1 : 0;
        changed += result[i] != seen[i] ? 1 : 0;
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(changed, 0u);
    ProgramStage::screenshot(stage.window.get(), "stencil_painter_result.png");
}

TEST(StencilPainterStage, TheGeometryPainterShowsOnePositiveAndOneNegativeArea)
{
    StencilStage stage;
    ASSERT_TRUE(stage.load());
    CGeometryPainter *painter = stage.window->geometryPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->objectName(), QStringLiteral("geometry_painter_window"));
    // An operator that is off, with its geometry control, at the end of the live chain.
    CSession *session = stage.window->session();
    // Declared after the stage and so destroyed before it. If it was lent to the session, it has
    // to be taken back before the test ends.
    CPostProcessing own;
    if (!session->postProcessing())
        session->setPostProcessing(&own);
    SPPOperator geometry;
    geometry.kernel = QStringLiteral("MP_GeometryStage");
    geometry.uiId = PPOperatorId(geometry.kernel);
    geometry.bActive = false;
    geometry.parameters = {SPPParameter(eGEO)};
    const int op = session->addOperator(geometry);
    ASSERT_GE(op, 0);
    int updates = 0;
    // Counts only control changes of this operator's first row; other signals from the chain add
    // 0.
    QObject::connect(session, &CSession::chainChanged, painter, [&](CSession::ChainChange change, int at, int row) {
        updates += change == CSession::ChainChange::Control && at == op && row == 0 ? 1 : 0;
    });
    CGeometryPainter::s_modalAnswer = [&](CGeometryPainter &p) {
        p.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
        const QPointF inside(20, 20);
        QEnterEvent enter(inside, inside, p.mapToGlobal(inside));
        QCoreApplication::sendEvent(&p, &enter);
        CGePaBottomControls *bottom = p.BottomControls();
        bottom->Button(CGePaBottomControls::eADD_POS)->click();
        bottom->Button(CGePaBottomControls::eADD_NEG)->click();
        CGeometryLabel *label = p.Label();
        // The shapes are changed directly, so OnUpdateGeometry() has to be called afterwards to
        // pass the new values on.
        label->Area(0)->Shape().fCenterX = 0.3f;
        label->Area(1)->Shape().fCenterX = 0.7f;
        label->Area(1)->Shape().fRadiusX = 0.15f;
        p.OnUpdateGeometry();
        bottom->Button(CGePaBottomControls::eSHOW_ALL)->click();
        EXPECT_EQ(p.DisplayMode(), 2);
        EXPECT_TRUE(p.Refresh());
        EXPECT_FALSE(label->pixmap().isNull());
        ProgramStage::screenshot(&p, "geometry_painter_two_areas.png");
        p.OnFinish();
        p.hide();
        return GUI::CDialog::eACCEPTED;
    };
    EXPECT_TRUE(stage.window->dockHost()->showGeometryPainter(op, 0, QStringLiteral("Operator")));
    // Two added areas and one explicit update are expected to reach the session as at least three
    // changes.
    EXPECT_GE(updates, 3);
    float areas[PP_PARAMETER_VALUES] = {};
    ASSERT_TRUE(session->operatorGeometry(op, 0, areas));
    // The positive area was added first and begins at index 0, the negative one at index 8, so an
    // area takes eight values. The first value tells the kind: 1 for positive, 2 for negative.
    EXPECT_FLOAT_EQ(areas[0], 1.0f);
    EXPECT_FLOAT_EQ(areas[8], 2.0f);
    EXPECT_EQ(painter->Operator(), -1);

    // A new project closes the running painter under control: false.
    CGeometryPainter::s_modalAnswer = nullptr;
    QTimer::singleShot(0, painter, [&] { stage.window->newProject(); });
    EXPECT_FALSE(painter->Show(op, 0, QStringLiteral("Operator")));
    // The session may hold another chain by now; only the local one is detached, before it goes
    // out of scope.
    if (session->postProcessing() == &own)
        session->setPostProcessing(nullptr);
}
