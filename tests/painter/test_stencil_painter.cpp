// The stencil painter: the list of 200 slots, the constraint, the search on a
// real photo, the window's states and the preview against the chain's paint.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "app/CShortcutManager.h"
#include "tests/common/test_env.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "gui/CSlider.h"
#include "gui/opacity_widgets.h"
#include "operators/painting/stencil_paint.h"
#include "painter/CStencilPainter.h"
#include "painter/CStencilPainterRadarLabel.h"
#include "session/session.h"

namespace {

// Drives a CStencilPainter with a grey, patterned or photo image and checks its list, selection,
// zoom, buttons and pixels against worked values. Where a test needs a shown window, RunShown puts
// a callback into the static s_modalAnswer, so that Show runs the test body in place of its modal
// loop, and clears it afterwards. Positions are fractions of the image width and height, so the
// image size a test picks decides what one pixel is worth. The fixture sets up the engine before
// each test and clears the callback after it, because the callback is shared by all painters.
void InitEngineOnce()
{
    // The fixture asks for the engine before every test, and the flag lets only the first request
    // through. A plain bool is enough because SetUp runs on the test thread.
    static bool done = false;
    if (!done) {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
        done = true;
    }
}

// Three interleaved values per pixel, row after row. The cast comes first so that the product is
// formed in size_t, not in int.
std::vector<quint16> Grey(int w, int h, quint16 v) { return std::vector<quint16>(std::size_t(w) * h * 3, v); }

// A smooth pattern, so that sources are told apart.
std::vector<quint16> Pattern(int w, int h)
{
    std::vector<quint16> img(std::size_t(w) * h * 3);
    // A step right adds 97, a step down 31 and each channel 5000, modulo 65536. In row 0 the red
    // value is 65475 at x = 675 and wraps to 36 at x = 676.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * w + x) * 3 + c] = quint16((x * 97 + y * 31 + c * 5000) % 65536);
    return img;
}

struct SPhoto
{
    // A size of 0 x 0 marks a photo that could not be read; the tests check w before they use the
    // pixels.
    int w = 0, h = 0;
    std::vector<quint16> rgb;
};

const SPhoto &OldHouse2()
{
    // The lambda runs on the first call only, so the photo is decoded once per process. A failed
    // load is kept as well and not tried again.
    static SPhoto photo = [] {
        SPhoto p;
        QImage image(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
        if (image.isNull())
            return p;
        // After the conversion each pixel is exactly three bytes in the order R, G, B, which the
        // copy loop relies on.
        image = image.convertToFormat(QImage::Format_RGB888);
        p.w = image.width();
        p.h = image.height();
        p.rgb.resize(std::size_t(p.w) * p.h * 3);
        for (int y = 0; y < p.h; ++y) {
            // QImage may pad its lines to a multiple of four bytes, so each row is fetched by its
            // own start address and not as one block.
            const uchar *line = image.constScanLine(y);
            // Multiplying by 257 spreads 0..255 over 0..65535 exactly (255 * 257 = 65535), and a
            // shift right by 8 gives the old byte back. The preview test depends on that.
            for (int i = 0; i < p.w * 3; ++i)
                p.rgb[std::size_t(y) * p.w * 3 + i] = quint16(line[i] * 257);
        }
        return p;
    }();
    return photo;
}

// Runs body while the painter is shown on the image (instead of the modal loop).
bool RunShown(CStencilPainter &painter, const quint16 *image, int w, int h,
              const std::function<void(CStencilPainter &)> &body)
{
    // The lambda refers to body and so must not outlive this call. An ASSERT that fails inside
    // body leaves only body: the window is still hidden, and the calling test goes on after
    // RunShown.
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &p) {
        p.show();
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // has to return the dialog's answer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
        p.UpdateAll();
        body(p);
        p.hide();
        return GUI::CDialog::eACCEPTED;
    };
    const bool result = painter.Show(image, w, h);
    // Without this a later Show would call a lambda whose references are gone.
    CStencilPainter::s_modalAnswer = nullptr;
    return result;
}

void Enter(CStencilPainter &painter)
{
    // The event is built by hand and delivered synchronously, so the tests do not depend on where
    // the real mouse pointer is. It goes to the window itself, not to the view inside it.
    const QPointF inside(10, 10);
    QEnterEvent enter(inside, inside, painter.mapToGlobal(inside));
    QCoreApplication::sendEvent(&painter, &enter);
}

// Builds a record in the order target, radius, source. The opacity keeps the default of
// SStencilData, and search = false marks a source placed by hand.
SStencilData Record(double tx, double ty, float r, double sx, double sy, bool search = true)
{
    SStencilData d;
    d.dDstX = tx;
    d.dDstY = ty;
    d.fRadius = r;
    d.dSrcX = sx;
    d.dSrcY = sy;
    d.bFindBestMatch = search;
    return d;
}

class StencilPainterTest : public ::testing::Test
{
protected:
    void SetUp() override { InitEngineOnce(); }
    // Covers tests that set the callback themselves and leave early through a failed ASSERT; their
    // lambda refers to local variables.
    void TearDown() override { CStencilPainter::s_modalAnswer = nullptr; }
};

} // namespace

// ---------------------------------------------------------------- the list

TEST_F(StencilPainterTest, AddedStencilsAreOrderedLargestFirstAndDeletionSelectsBackward)
{
    CStencilPainter painter;
    const std::vector<quint16> img = Grey(1000, 500, 30000);
    RunShown(painter, img.data(), 1000, 500, [](CStencilPainter &p) {
        CStencilLabel *view = p.View();
        ASSERT_TRUE(view->IsEditable());
        // The order is neither rising nor falling, so a list kept in insertion order or simply
        // reversed would fail the checks below.
        const float radii[3] = {0.02f, 0.04f, 0.03f};
        for (int i = 0; i < 3; ++i) {
            // A new stencil takes its radius from the template, so the slider has to be set before
            // AddStencil. The tolerance of 0.0005 is far below the 0.01 between two radii and
            // cannot hide a wrong order.
            p.NewSizeSlider()->SetValueRelative(CStencilPainter::RadiusToRelative(radii[i]), false);
            ASSERT_NEAR(p.Template().fRadius, radii[i], 0.0005f);
            ASSERT_NE(view->AddStencil(QPointF(0.2 + 0.2 * i, 0.5)), nullptr);
        }
        ASSERT_EQ(view->GetStencilCount(), 3);
        EXPECT_NEAR(view->GetStencilData(0).fRadius, 0.04f, 0.0005f);
        EXPECT_NEAR(view->GetStencilData(1).fRadius, 0.03f, 0.0005f);
        EXPECT_NEAR(view->GetStencilData(2).fRadius, 0.02f, 0.0005f);

        // Select other forward from the last one wraps over the free slots.
        view->SelectOther(2, true);
        EXPECT_EQ(view->GetSelectedIndex(), 0);
        // Deleting slot 0 closes the gap and selects backward, wrapping to the last.
        view->DeleteSelected();
        EXPECT_EQ(view->GetStencilCount(), 2);
        EXPECT_NEAR(view->GetStencilData(0).fRadius, 0.03f, 0.0005f);
        EXPECT_EQ(view->GetSelectedIndex(), 1);
        // Removes slot 1, the 0.02 stencil, and leaves the 0.03 one alone in the list.
        view->DeleteSelected();
        // kStencilSlots is one past the last slot and stands for "nothing selected". Searching
        // forward from it finds the first used slot, whatever was selected before.
        view->SelectOther(kStencilSlots, true);
        view->DeleteSelected();
        EXPECT_EQ(view->GetStencilCount(), 0);
        // Any index from kStencilSlots upward counts as no selection, hence the comparison with
        // >=.
        EXPECT_GE(view->GetSelectedIndex(), kStencilSlots);
        // An empty list flattens to count 0 and zeros.
        const SStencilArrays &a = view->BuildArrays();
        EXPECT_EQ(a.count, 0);
        for (int i = 0; i < kStencilSlots; ++i)
            EXPECT_TRUE(a.dstX[i] == 0 && a.dstY[i] == 0 && a.srcX[i] == 0 && a.srcY[i] == 0 && a.radius[i] == 0);
    });
}

TEST_F(StencilPainterTest, OnePixelMovesAndManualSourcesStayPut)
{
    CStencilPainter painter;
    const std::vector<quint16> img = Pattern(1000, 500);
    RunShown(painter, img.data(), 1000, 500, [](CStencilPainter &p) {
        CStencilLabel *view = p.View();
        view->SetStencilData(0, Record(0.5, 0.5, 0.02f, 0.2, 0.3));
        view->SelectOther(kStencilSlots, true);
        CStencil *s = view->Stencil(0);
        // One pixel is 1/1000 of the width but 1/500 of the height, so the same step moves x from
        // 0.5 to 0.501 and y from 0.5 to 0.502.
        s->MoveTargetByPixels(1, 0, view->ImageWidth(), view->ImageHeight());
        EXPECT_NEAR(s->m_Data.dDstX, 0.501, 1e-12);
        s->MoveTargetByPixels(0, 1, view->ImageWidth(), view->ImageHeight());
        EXPECT_NEAR(s->m_Data.dDstY, 0.502, 1e-12);

        // A manual source under a new target is not searched again.
        view->SetStencilData(1, Record(0.2, 0.3, 0.02f, 0.8, 0.7, false));
        view->SetStencilData(2, Record(0.8, 0.7, 0.02f, 0.1, 0.1, true));
        view->UpdateOverlapping(2);
        EXPECT_DOUBLE_EQ(view->GetStencilData(1).dSrcX, 0.8);
        EXPECT_DOUBLE_EQ(view->GetStencilData(1).dSrcY, 0.7);
        EXPECT_FALSE(view->GetStencilData(1).bFindBestMatch);
    });
}

TEST_F(StencilPainterTest, ConstrainKeepsTargetsOnAndSourceDiscsInsideTheImage)
{
    CStencilPainter painter;
    CStencil *s = painter.View()->Stencil(0);
    // The slot is filled directly, without the painter's setter, so that Constrain meets exactly
    // these values.
    s->m_bInUse = true;
    s->m_Data = Record(1.0, 1.0, 0.05f, 1.0, 1.0);
    // Without an image size nothing moves (no pull to the origin).
    s->Constrain(0, 0);
    EXPECT_DOUBLE_EQ(s->m_Data.dDstX, 1.0);
    // No image has been shown yet, so the refresh has no size to constrain against and must leave
    // the records alone as well.
    painter.UpdateAll();
    EXPECT_DOUBLE_EQ(s->m_Data.dDstX, 1.0);
    EXPECT_DOUBLE_EQ(s->m_Data.dSrcY, 1.0);

    // A target may sit on the last pixel, 1079/1080 and 719/720. A source must keep its whole disc
    // inside: 0.05 of the 720-pixel side is 36 pixels, which leaves 1 - 36/1080 = 0.96667 across
    // and 1 - 36/720 = 0.95 down.
    s->Constrain(1080, 720);
    EXPECT_NEAR(s->m_Data.dDstX, 1079.0 / 1080.0, 1e-12);
    EXPECT_NEAR(s->m_Data.dDstY, 719.0 / 720.0, 1e-12);
    EXPECT_NEAR(s->m_Data.dSrcX, 0.96667, 1e-5);
    EXPECT_NEAR(s->m_Data.dSrcY, 0.95, 1e-7);
    s->m_Data.fRadius = 0.5f;
    s->Constrain(1080, 720);
    EXPECT_FLOAT_EQ(s->m_Data.fRadius, 0.05f);

    // The slider maps 0..1 linearly to radii 0.009..0.05, so 0.025 gives (0.025 - 0.009) / 0.041 =
    // 0.3902439. Values beyond either end are clamped, in both directions.
    EXPECT_NEAR(CStencilPainter::RadiusToRelative(0.025f), 0.3902439f, 1e-6f);
    EXPECT_NEAR(CStencilPainter::RelativeToRadius(0.3902439f), 0.025f, 1e-7f);
    EXPECT_FLOAT_EQ(CStencilPainter::RelativeToRadius(-1.0f), 0.009f);
    EXPECT_FLOAT_EQ(CStencilPainter::RadiusToRelative(1.0f), 1.0f);
}

TEST_F(StencilPainterTest, ProjectRecordsAreBroughtIntoTheirRanges)
{
    CStencilPainter painter;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Finite values go to the nearer limit: -3 becomes 0, 7 becomes 1 and the radius 1e9 becomes
    // 0.05. NaN and infinity have no nearer limit and get the default instead, 0.5 for a source
    // and 1 for the opacity.
    SStencilData wild = Record(-3.0, 7.0, 1e9f, nan, std::numeric_limits<double>::infinity(), false);
    wild.fOpacity = std::numeric_limits<float>::quiet_NaN();
    painter.SetStencilData(0, wild);
    const SStencilData d = painter.GetStencilData(0);
    EXPECT_FLOAT_EQ(d.fRadius, 0.05f);
    EXPECT_DOUBLE_EQ(d.dDstX, 0.0);
    EXPECT_DOUBLE_EQ(d.dDstY, 1.0);
    EXPECT_DOUBLE_EQ(d.dSrcX, 0.5);
    EXPECT_DOUBLE_EQ(d.dSrcY, 0.5);
    EXPECT_FLOAT_EQ(d.fOpacity, 1.0f);
    EXPECT_FALSE(d.bFindBestMatch);
    // The same distinction for the radius: NaN falls back to 0.025, while the finite 0.001 below
    // is raised to the minimum 0.009.
    painter.SetStencilData(1, Record(0.5, 0.5, std::numeric_limits<float>::quiet_NaN(), 0.5, 0.5));
    EXPECT_FLOAT_EQ(painter.GetStencilData(1).fRadius, 0.025f);
    painter.SetStencilData(2, Record(0.5, 0.5, 0.001f, 0.5, 0.5));
    EXPECT_FLOAT_EQ(painter.GetStencilData(2).fRadius, 0.009f);
}

// -------------------------------------------------------------- the search

TEST_F(StencilPainterTest, ANewStencilTakesTheSearchedSourceOnThePhoto)
{
    const SPhoto &photo = OldHouse2();
    ASSERT_GT(photo.w, 0);
    CStencilPainter painter;
    RunShown(painter, photo.rgb.data(), photo.w, photo.h, [&](CStencilPainter &p) {
        CStencilLabel *view = p.View();
        ASSERT_TRUE(view->IsEditable());
        Enter(p);
        p.NewButton()->click();
        ASSERT_TRUE(p.IsNewStencilMode());
        // Rounding to a whole widget pixel shifts the target slightly from (0.4, 0.6), which is
        // why the comparison below reads the target back from the record.
        const QPoint at = view->MapToWidgetPos(QPointF(0.4, 0.6)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_FALSE(p.IsNewStencilMode());
        ASSERT_EQ(p.GetStencilCount(), 1);
        const SStencilData d = p.GetStencilData(0);
        EXPECT_TRUE(d.bFindBestMatch);
        const float tx = float(d.dDstX), ty = float(d.dDstY), r = d.fRadius;
        // Both start outside the image, so a search that wrote nothing could not match the stored
        // source.
        float sx = -1, sy = -1;
        // Runs the engine's search once more with the stored target and radius; the stencil must
        // hold the same source. The engine works in float, so the stored doubles are narrowed
        // before comparing.
        ASSERT_EQ(MP_StencilFindBestMatch(1.0f, 1, 0, &tx, &ty, &r, photo.w, photo.h, photo.rgb.data(), &sx, &sy), 0);
        EXPECT_FLOAT_EQ(float(d.dSrcX), sx);
        EXPECT_FLOAT_EQ(float(d.dSrcY), sy);

        // A search that finds nothing keeps the source and makes it manual.
        view->SetStencilData(1, Record(0.3, 0.3, 0.02f, 0.7, 0.2, true));
        // Written straight into the record, because a setter that clamps like the painter's would
        // turn 1.5 into 1.0, and a candidate could then be found.
        view->Stencil(1)->m_Data.dDstX = 1.5;  // outside the image: no candidate
        view->FindBestMatch(1);
        EXPECT_FALSE(view->GetStencilData(1).bFindBestMatch);
        EXPECT_DOUBLE_EQ(view->GetStencilData(1).dSrcX, 0.7);
    });
}

// --------------------------------------------------------------- the window

TEST_F(StencilPainterTest, ShowAnswersByHowTheWindowEnds)
{
    CStencilPainter painter;
    std::vector<quint16> img = Grey(64, 48, 1000);
    // Nothing to show: false, no window.
    bool opened = false;
    // Show would call this in place of opening the modal loop, so opened stays false only if it
    // returns before that point.
    CStencilPainter::s_modalAnswer = [&](CStencilPainter &) {
        opened = true;
        return GUI::CDialog::eACCEPTED;
    };
    EXPECT_FALSE(painter.Show(nullptr, 64, 48));
    EXPECT_FALSE(painter.Show(img.data(), 0, 48));
    EXPECT_FALSE(painter.Show(img.data(), -64, 48));
    // Buffers beyond any memory: false, no crash.
    EXPECT_FALSE(painter.Show(img.data(), 2000000000, 2000000000));
    // Covers all four refused calls. The last one asks for 2e9 * 2e9 * 3 values of two bytes,
    // about 2.4e19 bytes, which does not even fit into 64 bits.
    EXPECT_FALSE(opened);
    // From here on the real modal loop runs. Each zero timer is queued before Show blocks and
    // fires once that loop handles events; without it Show would wait for a user.
    CStencilPainter::s_modalAnswer = nullptr;

    // The window's close button (reject) keeps the stencils: true.
    QTimer::singleShot(0, &painter, [&] { painter.reject(); });
    EXPECT_TRUE(painter.Show(img.data(), 64, 48));
    // A close under control: false.
    QTimer::singleShot(0, &painter, [&] { painter.CloseControlled(); });
    EXPECT_FALSE(painter.Show(img.data(), 64, 48));
    // Finish: true; the caller's image is not kept past the call.
    QTimer::singleShot(0, &painter, [&] { painter.FinishButton()->click(); });
    EXPECT_TRUE(painter.Show(img.data(), 64, 48));
    // The pixels belong to the caller, so the painter has to drop its pointer and its pixmaps
    // before Show returns.
    EXPECT_EQ(painter.Image().m_pData, nullptr);
    EXPECT_TRUE(painter.GetPixmap(0).isNull());
}

// A painter built with a session shows the session's corrections as they
// change and hands its own back when it closes.
TEST_F(StencilPainterTest, ThePainterShowsAndEditsTheSessionsCorrections)
{
    CSession session;
    CPainterRecords &records = session.painterRecords();
    // Stored before the painter exists, so only reading the records in the constructor can bring
    // it in.
    records.setStencil(0, Record(0.3, 0.3, 0.04f, 0.7, 0.7));
    CStencilPainter painter(nullptr, &session);
    EXPECT_EQ(painter.GetStencilCount(), 1) << "the records at construction";

    records.setStencils({Record(0.2, 0.2, 0.02f, 0.6, 0.6), Record(0.8, 0.4, 0.03f, 0.4, 0.5)});
    ASSERT_EQ(painter.GetStencilCount(), 2);
    EXPECT_DOUBLE_EQ(painter.GetStencilData(1).dDstX, 0.8);

    const std::vector<quint16> img = Grey(400, 300, 20000);
    // Created after the set-up calls, so it counts only what the painter itself sends back.
    QSignalSpy changed(&records, &CPainterRecords::stencilsChanged);
    // The body deletes a stencil and changes a radius, yet one signal is expected: edits stay in
    // the painter while it is open and go back together on closing.
    RunShown(painter, img.data(), 400, 300, [](CStencilPainter &p) {
        p.View()->DeleteSelected();
        p.View()->Stencil(0)->m_Data.fRadius = 0.05f;
    });
    EXPECT_EQ(changed.count(), 1) << "the painter hands its corrections back once";
    ASSERT_EQ(records.stencilCount(), painter.GetStencilCount());
    EXPECT_FLOAT_EQ(records.stencil(0).fRadius, 0.05f);

    // The painter still follows the session after its window has closed.
    records.clearStencils();
    EXPECT_EQ(painter.GetStencilCount(), 0);
}

TEST_F(StencilPainterTest, AFullListDisablesNew)
{
    CStencilPainter painter;
    const std::vector<quint16> img = Grey(1000, 500, 20000);
    // Targets run from 0.1 to 0.1 + 0.004 * 199 = 0.896, so all 200 lie inside the image.
    for (int i = 0; i < kStencilSlots; ++i)
        painter.SetStencilData(i, Record(0.1 + 0.004 * i, 0.5, 0.009f, 0.5, 0.1, false));
    RunShown(painter, img.data(), 1000, 500, [](CStencilPainter &p) {
        ASSERT_TRUE(p.View()->IsEditable());
        EXPECT_FALSE(p.NewButton()->isEnabled());
        EXPECT_EQ(p.StencilsBox()->title(), QStringLiteral("Korrektureinheiten  ( 200/200 )"));
        // Called on the view directly, past the disabled button: AddStencil has to refuse a full
        // list by itself.
        EXPECT_EQ(p.View()->AddStencil(QPointF(0.5, 0.5)), nullptr);
        EXPECT_EQ(p.GetStencilCount(), kStencilSlots);
    });
}

TEST_F(StencilPainterTest, AWideImageAtZoomOneIsBelowTheEditThreshold)
{
    CShortcutManager manager(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    CStencilPainter painter;
    painter.CreateShortcuts(&manager);
    const std::vector<quint16> img = Grey(4000, 400, 20000);
    painter.SetStencilData(0, Record(0.5, 0.5, 0.02f, 0.2, 0.5, false));
    RunShown(painter, img.data(), 4000, 400, [](CStencilPainter &p) {
        CStencilLabel *view = p.View();
        Enter(p);
        // Relative zoom 0 is zoom factor 1. At that scale this 4000-pixel-wide image is drawn too
        // small for editing.
        view->SetZoomRelative(0.0f);
        p.UpdateAll();
        EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
        EXPECT_FALSE(view->IsEditable());
        EXPECT_FLOAT_EQ(p.ControlOpacity(), 0.25f);
        EXPECT_FALSE(p.NewButton()->isEnabled());
        // Dimmed but usable: the whole-list buttons follow the list.
        EXPECT_TRUE(p.findChildren<GUI::COpacityPushButton *>().size() >= 5);
        // Zooming has to keep working here, since zooming in is how the user gets back to a scale
        // that allows editing.
        for (const char *action : {"zoomIn", "zoomOut"})
            EXPECT_FALSE(p.Shortcut(QString::fromLatin1(action))->signalsBlocked()) << action;
        for (const char *action : {"newStencil", "deleteSelected", "sizePlus", "selectNext", "moveLeft"})
            EXPECT_TRUE(p.Shortcut(QString::fromLatin1(action))->signalsBlocked()) << action;

        // Zoom limits from the measured draw rectangle.
        const QRectF D = view->GetDrawRect();
        // The limit is ten times the larger ratio of image size to drawn size, and at least 1. If
        // the image were drawn 800 x 80, that would be 4000 / 800 * 10 = 50. The real rectangle
        // depends on the window, so it is measured.
        const float largest = std::max(float(std::max(4000.0 / D.width(), 400.0 / D.height()) * 10.0), 1.0f);
        EXPECT_NEAR(view->LargestZoom(), largest, largest * 1e-5f);
        view->SetZoomRelative(1.0f);
        EXPECT_NEAR(view->Zoom(), largest, largest * 1e-4f);
        // A factor past the limit is clamped, just as a relative zoom below 0 ends at 1.
        view->ZoomBy(100.0f);
        EXPECT_NEAR(view->Zoom(), largest, largest * 1e-4f);
        view->SetZoomRelative(-5.0f);
        EXPECT_FLOAT_EQ(view->Zoom(), 1.0f);
        view->SetInitialZoom();
        p.UpdateAll();
        EXPECT_TRUE(view->IsEditable());
        EXPECT_FLOAT_EQ(p.ControlOpacity(), 1.0f);
        EXPECT_FALSE(p.Shortcut(QStringLiteral("newStencil"))->signalsBlocked());
    });
}

TEST_F(StencilPainterTest, TheSmallerOfTwoOverlappingStencilsGetsTheHover)
{
    CStencilPainter painter;
    const std::vector<quint16> img = Grey(1000, 500, 20000);
    // Both targets share one centre and the smaller stencil comes first, so the sort below has to
    // swap them.
    painter.SetStencilData(0, Record(0.5, 0.5, 0.02f, 0.2, 0.5, false));
    painter.SetStencilData(1, Record(0.5, 0.5, 0.04f, 0.8, 0.5, false));
    RunShown(painter, img.data(), 1000, 500, [](CStencilPainter &p) {
        CStencilLabel *view = p.View();
        view->SortByRadius();
        ASSERT_FLOAT_EQ(view->GetStencilData(1).fRadius, 0.02f);
        const QPoint at = view->MapToWidgetPos(QPointF(0.5, 0.5)).toPoint();
        QTest::mouseMove(view, at);
        // The move is also sent directly, so the hover does not depend on the window system
        // delivering one in time.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        // The smaller stencil has to win, or one lying wholly inside a larger one could never be
        // picked.
        EXPECT_EQ(view->GetHoveredIndex(), 1);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(view->GetSelectedIndex(), 1);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    });
}

TEST_F(StencilPainterTest, ShiftAndCtrlMoveFiveAndTenPixelsWithoutRepeat)
{
    CShortcutManager manager(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    CStencilPainter painter;
    painter.CreateShortcuts(&manager);
    // Kind 0 is the plain key, 1 the one with Shift and 2 the one with Ctrl; they move by 1, 5 and
    // 10 pixels.
    for (int kind = 0; kind < 3; ++kind) {
        QShortcut *s = painter.Shortcut(QStringLiteral("moveRight"), kind);
        ASSERT_NE(s, nullptr) << kind;
        EXPECT_FALSE(s->autoRepeat());
    }
    EXPECT_EQ(painter.Shortcut(QStringLiteral("moveRight"), 1)->key(), QKeySequence(Qt::SHIFT | Qt::Key_Right));
    EXPECT_EQ(painter.Shortcut(QStringLiteral("moveRight"), 2)->key(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    const std::vector<quint16> img = Grey(1000, 500, 20000);
    painter.SetStencilData(0, Record(0.5, 0.5, 0.02f, 0.2, 0.5, false));
    RunShown(painter, img.data(), 1000, 500, [](CStencilPainter &p) {
        Enter(p);
        // The move shortcuts act on the selected stencil, so slot 0 is selected first.
        p.View()->SelectOther(kStencilSlots, true);
        p.UpdateAll();
        // Emitting the signal runs the handler without needing keyboard focus. Five pixels of 1000
        // give 0.505, ten of 500 down give 0.52, and one back to the left gives 0.504.
        emit p.Shortcut(QStringLiteral("moveRight"), 1)->activated();
        EXPECT_NEAR(p.GetStencilData(0).dDstX, 0.505, 1e-12);
        emit p.Shortcut(QStringLiteral("moveDown"), 2)->activated();
        EXPECT_NEAR(p.GetStencilData(0).dDstY, 0.52, 1e-12);
        emit p.Shortcut(QStringLiteral("moveLeft"), 0)->activated();
        EXPECT_NEAR(p.GetStencilData(0).dDstX, 0.504, 1e-12);
    });
}

// ----------------------------------------------------------------- preview

TEST_F(StencilPainterTest, ThePreviewPaintsInPlaceAsTheChainDoes)
{
    const SPhoto &photo = OldHouse2();
    ASSERT_GT(photo.w, 0);
    CStencilPainter painter;
    // The second stencil's hand-placed source lies under the first target:
    // painting in place reads the corrected pixels there.
    painter.SetStencilData(0, Record(0.3, 0.3, 0.04f, 0.7, 0.7, false));
    painter.SetStencilData(1, Record(0.6, 0.4, 0.03f, 0.3, 0.3, false));
    painter.SetStencilData(2, Record(0.2, 0.8, 0.02f, 0.5, 0.6, false));
    std::vector<quint16> inPlace = photo.rgb;
    std::vector<quint16> untouchedSources = photo.rgb;
    SStencilArrays a;
    painter.CopyStencilArrays(&a);
    ASSERT_EQ(a.count, 3);
    // Source and target are the same buffer here, so a later stencil reads pixels an earlier one
    // has already painted. The second call reads from the unchanged photo instead.
    MP_StencilPaint(a.count, a.dstX, a.dstY, a.radius, a.srcX, a.srcY, photo.w, photo.h, inPlace.data(),
                    inPlace.data());
    MP_StencilPaint(a.count, a.dstX, a.dstY, a.radius, a.srcX, a.srcY, photo.w, photo.h, untouchedSources.data(),
                    photo.rgb.data());
    // If both ways gave the same pixels, the comparison below could not tell which one the preview
    // uses.
    ASSERT_NE(inPlace, untouchedSources);
    RunShown(painter, photo.rgb.data(), photo.w, photo.h, [&](CStencilPainter &p) {
        const QImage preview = p.GetPixmap(0).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(preview.size(), QSize(photo.w, photo.h));
        // Mismatches are counted, so a wrong preview gives one message and not one per pixel.
        int mismatches = 0;
        for (int y = 0; y < photo.h; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(preview.constScanLine(y));
            for (int x = 0; x < photo.w; ++x) {
                const quint16 *px = &inPlace[(std::size_t(y) * photo.w + x) * 3];
                // The preview has 8 bits per channel, so each 16-bit value is compared by its
                // upper byte.
                if (qRed(line[x]) != px[0] >> 8 || qGreen(line[x]) != px[1] >> 8 || qBlue(line[x]) != px[2] >> 8)
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
        // The radar shows the unchanged image.
        const QImage radar = p.GetPixmap(1).toImage().convertToFormat(QImage::Format_RGB32);
        // This is the centre of the first target, where a correction would show if the radar had
        // been painted.
        const int x = int(0.3 * photo.w), y = int(0.3 * photo.h);
        EXPECT_EQ(qRed(radar.pixel(x, y)), photo.rgb[(std::size_t(y) * photo.w + x) * 3] >> 8);
    });
}

TEST_F(StencilPainterTest, AWorkerThreadCopiesConsistentArrays)
{
    CStencilPainter painter;
    std::atomic<bool> stop{false};
    // The reader only counts; the check itself is made on the test thread after the join.
    std::atomic<int> torn{0};
    std::thread reader([&] {
        SStencilArrays a;
        while (!stop) {
            painter.CopyStencilArrays(&a);
            for (int i = 0; i < a.count; ++i)
                if (a.dstX[i] != a.dstY[i])
                    ++torn;
        }
    });
    // Each record is written with equal x and y, and the value changes from round to round (0.001
    // up to 0.1, then again). A copy taken in the middle of a write would pair an old x with a new
    // y. Copies with fewer than 20 stencils are normal, because Clear and each setter are separate
    // steps.
    for (int round = 0; round < 200; ++round) {
        painter.Clear();
        const double v = 0.001 * (round % 100 + 1);
        for (int i = 0; i < 20; ++i)
            painter.SetStencilData(i, Record(v, v, 0.02f, 0.5, 0.5));
    }
    // Has to come before the join, which would otherwise wait for ever.
    stop = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
}
