// The geometry painter: areas read from and written to the session's geometry
// control, handles and their hit radii, the list operations, the panels, and
// what a default negative area does to the operator's weight.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "app/CShortcutManager.h"
#include "engine/area_weighting.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/params.h"
#include "gui/HDRSlider.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tools/CGePaBottomControls.h"
#include "tools/CGePaTopControls.h"
#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

namespace {

constexpr int kImageW = 1000;
constexpr int kImageH = 500;

void InitEngineOnce()
{
    static bool done = false;
    if (!done) {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
        done = true;
    }
}

// The geometry control of the chain's one operator.
constexpr int kRow = 1;

// Builds an operator with a slider at index 0 and the geometry control at index 1, the index kRow
// names. Changing this order breaks the tests that pass kRow and the one that expects rows 0 and 2
// to be refused.
SPPOperator GeometryOperator()
{
    SPPOperator op;
    op.kernel = QStringLiteral("MP_Geo");
    // The id is derived from the kernel name, so kernel has to be set first.
    op.uiId = PPOperatorId(op.kernel);
    op.bActive = true;
    op.parameters = {SPPParameter(eSLIDER), SPPParameter(eGEO)};
    return op;
}

// Each area takes eight consecutive floats, so slot 3 starts at index 24. The order is type,
// radius x, radius y, sharpness, exponent, intensity, centre x, centre y. Type 1 is a positive
// area, 2 a negative one and 0 a free slot. A list longer than eight would run into the next slot.
void SetShape(float *areas, int slot, std::initializer_list<float> values)
{
    std::copy(values.begin(), values.end(), areas + 8 * slot);
}

// sendEvent delivers the event before it returns, so a test can check the result on the next line.
// button is the one that changed, buttons those held afterwards: a move during a drag passes
// NoButton and LeftButton, a release LeftButton and NoButton.
void SendMouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Gives each test a fresh chain with one geometry operator at index 0, a session on it and a plain
// picture. RunShown keeps the window open for the length of a test body.
class GeometryPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitEngineOnce();
        m_Chain.Operators() = {GeometryOperator()};
        m_Session.setPostProcessing(&m_Chain);
        m_Image.assign(std::size_t(kImageW) * kImageH * 3, 20000);
        CGeometryPainter::s_displayImage = [this](int *w, int *h) {
            *w = kImageW;
            *h = kImageH;
            return m_Image.data();
        };
    }
    void TearDown() override
    {
        // Both hooks are static and would outlive the fixture, whose this pointer the display hook
        // holds.
        CGeometryPainter::s_displayImage = nullptr;
        CGeometryPainter::s_modalAnswer = nullptr;
    }

    // The areas the session's control holds.
    float *Areas() { return m_Chain.Operators()[0].parameters[kRow].pfValues; }
    void Area(int slot, float type, float cx = 0.5f, float cy = 0.5f, float r = 0.25f)
    {
        SetShape(Areas(), slot, {type, r, r, 0.5f, 0.5f, 1.0f, cx, cy});
    }

    // Runs body while the painter is shown on the control with the pointer inside.
    bool RunShown(CGeometryPainter &painter, const std::function<void(CGeometryPainter &)> &body)
    {
        // Takes the place of the modal loop: Show calls this function once the control is set, so
        // the body runs while the window works on that control. An ASSERT in the body leaves only
        // the body; hide() and the return still run.
        CGeometryPainter::s_modalAnswer = [&](CGeometryPainter &p) {
            p.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
            const QPointF inside(5, 5);
            QEnterEvent enter(inside, inside, p.mapToGlobal(inside));
            QCoreApplication::sendEvent(&p, &enter);
            p.OnUpdate();
            body(p);
            p.hide();
            return GUI::CDialog::eACCEPTED;
        };
        const bool result = painter.Show(0, kRow, QStringLiteral("Operator"));
        // The function refers to body, which ends with this call; left in place, a later Show
        // would call through a dead reference.
        CGeometryPainter::s_modalAnswer = nullptr;
        return result;
    }

    std::vector<quint16> m_Image;
    CPostProcessing m_Chain;
    // Declared after the chain, so it is destroyed before the one SetUp handed it.
    CSession m_Session;
};

} // namespace

// ------------------------------------------------------------------- areas

TEST_F(GeometryPainterTest, AreasLoadWithRoundedTypesAndInitWithDefaults)
{
    CGeometryPainter painter(nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float areas[PP_PARAMETER_VALUES] = {};
    SetShape(areas, 0, {1.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    // 2.6 rounds to 3, which is no type, so the slot loads as free. Cutting off the fraction would
    // give 2, a negative area.
    SetShape(areas, 1, {2.6f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    // A type that is not a number makes the slot free, and the other NaN values load as 0.
    SetShape(areas, 2, {nan, nan, 0.2f, 0.3f, 0.4f, 0.5f, nan, 0.7f});
    SetShape(areas, 3, {2.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    CGeometryLabel *label = painter.Label();
    for (int i = 0; i < 4; ++i)
        label->Area(i)->LoadShape(areas);
    EXPECT_EQ(label->Area(0)->Shape().iType, 1);
    EXPECT_FLOAT_EQ(label->Area(0)->Shape().fCenterY, 0.7f);
    EXPECT_EQ(label->Area(1)->Shape().iType, 0);
    EXPECT_EQ(label->Area(2)->Shape().iType, 0);
    for (int v = 1; v <= 7; ++v)
        EXPECT_TRUE(std::isfinite(label->Area(2)->Shape().Value(v))) << v;
    EXPECT_FLOAT_EQ(label->Area(2)->Shape().fRadiusX, 0.0f);
    EXPECT_FLOAT_EQ(label->Area(2)->Shape().fCenterX, 0.0f);
    EXPECT_EQ(label->Area(3)->Shape().iType, 2);

    CGeometry *area = label->Area(4);
    area->Init(true);
    const SGeometryShape &s = area->Shape();
    EXPECT_EQ(s.iType, 1);
    EXPECT_FLOAT_EQ(s.fRadiusX, 0.25f);
    EXPECT_FLOAT_EQ(s.fRadiusY, 0.25f);
    EXPECT_FLOAT_EQ(s.fSharpness, 0.5f);
    EXPECT_FLOAT_EQ(s.fExponent, 0.5f);
    EXPECT_FLOAT_EQ(s.fIntensity, 1.0f);
    EXPECT_FLOAT_EQ(s.fCenterX, 0.5f);
    EXPECT_FLOAT_EQ(s.fCenterY, 0.5f);
    area->Init(false);
    EXPECT_EQ(area->Shape().iType, 2);
}

TEST_F(GeometryPainterTest, HandlesHideWhenSmallAndHitRadiiFollowTheirNeighbours)
{
    CGeometryPainter painter(nullptr, &m_Session);
    Area(0, 1.0f);
    RunShown(painter, [](CGeometryPainter &p) {
        CGeometryLabel *label = p.Label();
        const Helper::CClampedRect &I = label->ImageRect();
        const int w = I.Right() - I.Left(), h = I.Bottom() - I.Top();
        ASSERT_GT(w, 300);
        CGeometry *area = label->Area(0);
        // Default area: every handle has room; corners 2R apart in x.
        area->UpdateHandles();
        for (int i = 0; i < CGeometry::kHandles; ++i)
            EXPECT_TRUE(area->Handle(i).m_bVisible) << i;
        EXPECT_EQ(area->HandleRadius(0), 30);

        // A radius below 10 pixels in x hides the corners and the left and right sides.
        area->SetRadiusFromPixels(9, h / 4);
        area->UpdateHandles();
        // The kind is a bit mask: 1 stands for left and 4 for right, and a corner carries one of
        // them together with its top or bottom bit. The mask 5 therefore picks the corners and the
        // left and right sides and leaves the top and bottom handles unchecked.
        for (int i = 0; i < CGeometry::kHandles; ++i)
            if (area->Handle(i).m_iKind & 5) {
                EXPECT_FALSE(area->Handle(i).m_bVisible) << area->Handle(i).m_iKind;
            }

        // Two handles 30 pixels apart: radius 14 each.
        area->SetRadiusFromPixels(15, 15);
        area->UpdateHandles();
        EXPECT_TRUE(area->Handle(0).m_bVisible);  // top-left, 15 px from the centre
        EXPECT_TRUE(area->Handle(1).m_bVisible);
        EXPECT_EQ(area->Handle(1).m_iX - area->Handle(0).m_iX, 30);
        // Half the distance less one pixel: 30 / 2 - 1 = 14. The two hit circles cover 28 of the
        // 30 pixels, so they do not overlap.
        EXPECT_EQ(area->HandleRadius(0), 14);
    });
}

TEST_F(GeometryPainterTest, DraggingStopsAtElevenPixelsAndWritesBackOnceOnRelease)
{
    CGeometryPainter painter(nullptr, &m_Session);
    Area(0, 1.0f);
    RunShown(painter, [&](CGeometryPainter &p) {
        CGeometryLabel *label = p.Label();
        CGeometry *area = label->Area(0);
        QSignalSpy written(&m_Session, &CSession::chainChanged);
        const Helper::CClampedPoint c = area->Center();
        const QPoint centre(c.X(), c.Y());
        // Hover the centre, press: selected and moving.
        SendMouse(label, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(area->State(), CGeometry::eHOVERED);
        SendMouse(label, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(area->State(), CGeometry::eMOVING);
        EXPECT_EQ(label->SelectedIndex(), 0);
        SendMouse(label, QEvent::MouseMove, centre + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
        SendMouse(label, QEvent::MouseMove, centre + QPoint(40, 20), Qt::NoButton, Qt::LeftButton);
        // The drag changes only the shape held by the label. The control is written on release, so
        // one drag makes one change of the chain.
        EXPECT_EQ(written.count(), 0);
        SendMouse(label, QEvent::MouseButtonRelease, centre + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(written.count(), 1);
        EXPECT_EQ(area->State(), CGeometry::eSELECTED);
        // The move is measured from the press point: offsets of 20 and then 40 give 40 in total,
        // not 60.
        EXPECT_EQ(area->Center().X(), c.X() + 40);
        EXPECT_FLOAT_EQ(Areas()[6], area->Shape().fCenterX);

        // Drag the right side handle far past the centre: the radius stops at 11 px.
        p.OnUpdate();
        int right = -1;
        for (int i = 0; i < CGeometry::kHandles; ++i)
            if (area->Handle(i).m_iKind == 4)
                right = i;
        ASSERT_GE(right, 0);
        ASSERT_TRUE(area->Handle(right).m_bVisible);
        // Copied before the drag, because the handle moves with the radius.
        const QPoint grip(area->Handle(right).m_iX, area->Handle(right).m_iY);
        SendMouse(label, QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(area->Handle(right).m_bHovered);
        SendMouse(label, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(area->State(), CGeometry::eRESIZING);
        SendMouse(label, QEvent::MouseMove, QPoint(area->Center().X() - 200, grip.y()), Qt::NoButton,
                  Qt::LeftButton);
        // 11 pixels stays just above the limit of 10 below which the side and corner handles hide,
        // so the handle can be gripped again.
        EXPECT_EQ(area->Radius().X(), 11);
        SendMouse(label, QEvent::MouseButtonRelease, QPoint(area->Center().X() - 200, grip.y()), Qt::LeftButton,
                  Qt::NoButton);
        EXPECT_EQ(written.count(), 2);
    });
}

// -------------------------------------------------------------------- list

TEST_F(GeometryPainterTest, SelectionSkipsNothingAndWrapsOverUsedSlots)
{
    CGeometryPainter painter(nullptr, &m_Session);
    Area(0, 1.0f, 0.3f);
    Area(5, 2.0f, 0.7f);
    RunShown(painter, [](CGeometryPainter &p) {
        CGeometryLabel *label = p.Label();
        CGePaBottomControls *bottom = p.BottomControls();
        // Nothing selected: next takes slot 0, previous the highest used.
        bottom->OnSelectOther(1);
        EXPECT_EQ(label->SelectedIndex(), 0);
        // Slot 1 is free: next from 0 does nothing.
        bottom->OnSelectOther(1);
        // Next looks only at the slot directly after the selected one and does not search on to
        // slot 5.
        EXPECT_EQ(label->SelectedIndex(), 0);
        bottom->OnSelectOther(0);  // previous from 0 wraps to the highest used
        EXPECT_EQ(label->SelectedIndex(), 5);
        bottom->OnSelectOther(1);  // next from the highest wraps to 0
        EXPECT_EQ(label->SelectedIndex(), 0);
        label->DeselectAll();
        bottom->OnSelectOther(0);
        EXPECT_EQ(label->SelectedIndex(), 5);
    });
}

TEST_F(GeometryPainterTest, ListOperationsWriteBackAndKeepTheirRules)
{
    CGeometryPainter painter(nullptr, &m_Session);
    // The three radii differ, so after a deletion the radius tells which area has moved into a
    // slot.
    Area(0, 1.0f, 0.2f, 0.3f, 0.1f);
    Area(1, 2.0f, 0.8f, 0.6f, 0.2f);
    Area(2, 1.0f, 0.4f, 0.4f, 0.3f);
    RunShown(painter, [&](CGeometryPainter &p) {
        CGeometryLabel *label = p.Label();
        CGePaBottomControls *bottom = p.BottomControls();
        QSignalSpy written(&m_Session, &CSession::chainChanged);

        // Duplicate: the copy in the first free slot, centred, selected.
        label->SelectArea(1);
        label->Area(1)->Shape().fExponent = 0.8f;
        // click() does nothing on a disabled button, so the button states are first refreshed for
        // the new selection.
        p.OnUpdate();
        bottom->Button(CGePaBottomControls::eDUPLICATE)->click();
        EXPECT_EQ(written.count(), 1);
        EXPECT_EQ(label->SelectedIndex(), 3);
        const SGeometryShape &copy = label->Area(3)->Shape();
        EXPECT_EQ(copy.iType, 2);
        EXPECT_FLOAT_EQ(copy.fRadiusX, 0.2f);
        EXPECT_FLOAT_EQ(copy.fExponent, 0.8f);
        EXPECT_FLOAT_EQ(copy.fCenterX, 0.5f);
        EXPECT_FLOAT_EQ(copy.fCenterY, 0.5f);

        // Delete slot 1: the others move up, the highest used one is selected.
        label->DeselectAll();
        label->SelectArea(1);
        p.OnUpdate();
        bottom->Button(CGePaBottomControls::eDELETE)->click();
        EXPECT_EQ(label->UsedCount(), 3);
        // The area from slot 2, with radius 0.3, has moved up to slot 1.
        EXPECT_FLOAT_EQ(label->Area(1)->Shape().fRadiusX, 0.3f);
        EXPECT_EQ(label->SelectedIndex(), 2);
        // Index 24 is the type of slot 3. The slot left over at the end is freed in the control
        // too, not just in the label.
        EXPECT_FLOAT_EQ(Areas()[8 * 3], 0.0f);

        // Keyboard moves: 1, 5 and 10 pixels, only on a selected area at rest.
        const Helper::CClampedPoint c0 = label->Area(2)->Center();
        // The id holds step and direction: 0 to 3 move by 1 pixel, 4 to 7 by 5 and 8 to 11 by 10.
        // Ids 1, 5 and 9 go right, and 11 goes down by 10.
        p.OnMoveGeometry(1);
        EXPECT_EQ(label->Area(2)->Center().X(), c0.X() + 1);
        p.OnMoveGeometry(5);
        EXPECT_EQ(label->Area(2)->Center().X(), c0.X() + 6);
        p.OnMoveGeometry(11);
        EXPECT_EQ(label->Area(2)->Center().Y(), c0.Y() + 10);
        label->Area(2)->SetState(CGeometry::eMOVING);
        p.OnMoveGeometry(1);
        EXPECT_EQ(label->Area(2)->Center().X(), c0.X() + 6);
        label->Area(2)->SetState(CGeometry::eSELECTED);

        // Add fills the first free slot until all 32 are used.
        while (label->FirstUnused() >= 0) {
            // Three slots are used, so the loop runs 29 times. It needs the add button enabled: a
            // click without effect would leave FirstUnused() unchanged and the loop would not end.
            p.OnUpdate();
            bottom->Button(CGePaBottomControls::eADD_NEG)->click();
        }
        p.OnUpdate();
        EXPECT_FALSE(bottom->Button(CGePaBottomControls::eADD_POS)->isEnabled());
        EXPECT_FALSE(bottom->Button(CGePaBottomControls::eDUPLICATE)->isEnabled());
        EXPECT_TRUE(bottom->Button(CGePaBottomControls::eDELETE)->isEnabled());
    });
}

TEST_F(GeometryPainterTest, ShiftAndCtrlMovesExistWithoutRepeat)
{
    CShortcutManager manager(QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini"));
    CGeometryPainter painter(nullptr);
    painter.CreateShortcuts(&manager);
    for (int id = 0; id < 12; ++id) {
        ASSERT_NE(painter.MoveShortcut(id), nullptr) << id;
        EXPECT_FALSE(painter.MoveShortcut(id)->autoRepeat());
        // The signals are blocked as long as the painter has not been shown, so the keys move
        // nothing yet.
        EXPECT_TRUE(painter.MoveShortcut(id)->signalsBlocked());
    }
    // Ids 5 and 9 share the direction of id 1; Shift selects the 5-pixel group and Ctrl the
    // 10-pixel group.
    EXPECT_EQ(painter.MoveShortcut(5)->key(), QKeySequence(Qt::SHIFT | Qt::Key_Right));
    EXPECT_EQ(painter.MoveShortcut(9)->key(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_EQ(painter.BottomControls()->Shortcuts().size(), 6);
}

// ------------------------------------------------------------------ panels

TEST_F(GeometryPainterTest, SlidersFollowTheSelectionAndWriteBackOnRelease)
{
    // Entry 1 of the strength menu is 0.5, the value the painter starts with; entry 0, chosen
    // further down, is 0.7.
    EXPECT_EQ(CGePaBottomControls::CheckedStrengthEntry(0.5f), 1);
    CGeometryPainter painter(nullptr, &m_Session);
    EXPECT_FLOAT_EQ(painter.DisplayStrength(), 0.5f);
    EXPECT_EQ(painter.DisplayMode(), 0);
    SetShape(Areas(), 0, {1.0f, 0.25f, 0.25f, 0.2f, 0.9f, 0.6f, 0.5f, 0.5f});
    RunShown(painter, [&](CGeometryPainter &p) {
        CGePaTopControls *top = p.TopControls();
        EXPECT_FALSE(top->ShapeSlider()->isEnabled());
        QSignalSpy written(&m_Session, &CSession::chainChanged);
        // Sliders that follow a selection have to be set without a signal. Otherwise showing an
        // area would count as an edit of it.
        QSignalSpy shapeChanged(top->ShapeSlider(), &HDRSlider::valueUpdated);
        p.BottomControls()->OnSelectOther(1);
        p.OnUpdate();
        EXPECT_TRUE(top->ShapeSlider()->isEnabled());
        EXPECT_NEAR(top->ShapeSlider()->getValueRelative(), 0.9f, 0.01f);
        EXPECT_NEAR(top->SharpnessSlider()->getValueRelative(), 0.2f, 0.01f);
        EXPECT_NEAR(top->IntensitySlider()->getValueRelative(), 0.6f, 0.01f);
        EXPECT_EQ(shapeChanged.count(), 0);
        EXPECT_EQ(written.count(), 0);

        top->ShapeSlider()->setValueRelative(0.3f);
        top->OnSliderControlUpdated();
        // While the slider is dragged only the label's shape changes; the control is written when
        // OnSliderControlFinished() is called.
        EXPECT_NEAR(p.Label()->Area(0)->Shape().fExponent, 0.3f, 0.01f);
        EXPECT_EQ(written.count(), 0);
        top->OnSliderControlFinished();
        EXPECT_EQ(written.count(), 1);

        // The strength menu: only id 0 opens it.
        CGePaBottomControls::s_menuAnswer = 0;
        // The answer 0 is already prepared, so an unchanged 0.5 shows that the menu was not
        // opened.
        p.BottomControls()->OnContextmenu(-1, QPoint());
        EXPECT_FLOAT_EQ(p.DisplayStrength(), 0.5f);
        p.BottomControls()->OnContextmenu(0, QPoint());
        EXPECT_FLOAT_EQ(p.DisplayStrength(), 0.7f);
        // The answer is static and would otherwise be used by later tests.
        CGePaBottomControls::s_menuAnswer = -1;
    });
    // The control is not kept past Show.
    EXPECT_EQ(painter.Operator(), -1);
    EXPECT_EQ(painter.Row(), -1);
}

TEST_F(GeometryPainterTest, ShowAnswersByHowTheWindowEnds)
{
    // No session, no operator there, or no geometry control: nothing opens.
    CGeometryPainter alone(nullptr);
    EXPECT_FALSE(alone.Show(0, kRow, QStringLiteral("x")));
    CGeometryPainter painter(nullptr, &m_Session);
    // In turn: an operator index past the end, a negative one, the slider instead of the geometry
    // control, and a row past the last parameter.
    for (const auto &place : {std::pair<int, int>{1, kRow}, {-1, kRow}, {0, 0}, {0, 2}})
        EXPECT_FALSE(painter.Show(place.first, place.second, QStringLiteral("x"))) << place.first << place.second;
    EXPECT_FALSE(painter.isVisible());
    // No s_modalAnswer is set here, so Show blocks in a real event loop. The timer is queued
    // beforehand and fires inside that loop.
    QTimer::singleShot(0, &painter, [&] { painter.reject(); });
    // reject() still makes Show return true, while CloseControlled() makes it return false, so a
    // caller can tell the two apart.
    EXPECT_TRUE(painter.Show(0, kRow, QStringLiteral("x")));
    QTimer::singleShot(0, &painter, [&] { painter.CloseControlled(); });
    EXPECT_FALSE(painter.Show(0, kRow, QStringLiteral("x")));
    EXPECT_FALSE(painter.Refresh());
    // 80 % of the screen (1536 x 864 on 1920 x 1080), fixed.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(painter.size(), QSize(int(screen.width() * 0.8), int(screen.height() * 0.8)));
    EXPECT_EQ(painter.minimumSize(), painter.maximumSize());
}

TEST_F(GeometryPainterTest, ADefaultNegativeAreaKeepsTheCentreAndProcessesTheCorners)
{
    CGeometryPainter painter(nullptr, &m_Session);
    RunShown(painter, [](CGeometryPainter &p) {
        p.BottomControls()->Button(CGePaBottomControls::eADD_NEG)->click();
    });
    std::unique_ptr<Params> params(new Params);
    std::memset(params.get(), 0, sizeof(Params));
    // The area travels from the button to the session's control and from there into the engine
    // parameters.
    ASSERT_TRUE(m_Session.operatorGeometry(0, kRow, params->p[0]));
    ASSERT_EQ(MP_prepareGeometryMethod(kImageW, kImageH, 0, params.get()), 0);
    EXPECT_EQ(params->geometry_subam, 1);
    // A lone negative area takes the operator's effect away at its centre and leaves it in full
    // outside: 0 at pixel (500, 250), 1 in the four corners.
    EXPECT_FLOAT_EQ(MP_calcGeometryMethodOpacity(kImageW / 2, kImageH / 2, kImageW, kImageH, 0, params.get()), 0.0f);
    for (auto corner : {std::pair<int, int>{0, 0}, {kImageW - 1, 0}, {0, kImageH - 1}, {kImageW - 1, kImageH - 1}})
        EXPECT_FLOAT_EQ(
            MP_calcGeometryMethodOpacity(corner.first, corner.second, kImageW, kImageH, 0, params.get()), 1.0f);
}

TEST_F(GeometryPainterTest, AControlNoLongerInItsPlaceIsNotWrittenTo)
{
    // The operator removed, or another chain made the live one (with a
    // geometry control at the same place): the window writes nothing.
    CPostProcessing other;
    other.Operators() = {GeometryOperator()};
    const std::function<void()> gone[] = {
        [this] { m_Session.removeOperator(0); },
        [this, &other] { m_Session.setPostProcessing(&other); },
    };
    for (size_t c = 0; c < std::size(gone); ++c) {
        SCOPED_TRACE(c);
        // The first case removes the operator and the second leaves another chain live, so both
        // are set up afresh for each pass.
        m_Chain.Operators() = {GeometryOperator()};
        m_Session.setPostProcessing(&m_Chain);
        Area(0, 1.0f);
        CGeometryPainter painter(nullptr, &m_Session);
        RunShown(painter, [&](CGeometryPainter &p) {
            // Without a selected area the move below would write nothing in any case and prove
            // nothing.
            p.BottomControls()->OnSelectOther(1);
            gone[c]();
            EXPECT_EQ(p.Operator(), -1);
            // Created after the change, so that only writes made by the painter are counted.
            QSignalSpy written(&m_Session, &CSession::chainChanged);
            p.OnMoveGeometry(1);
            p.OnUpdateGeometry();
            p.OnReset();
            p.OnTimer();
            EXPECT_EQ(written.count(), 0);
        });
        EXPECT_EQ(painter.Operator(), -1);
        // Slot 0 still has type 0: the area has not ended up in the other chain.
        EXPECT_EQ(other.Operators()[0].parameters[kRow].pfValues[0], 0.0f);
    }
}

TEST_F(GeometryPainterTest, AnAreaGoesThroughTheSessionAndTheViewRendersAfterEachRun)
{
    // Built with the session alone: no main window, no host.
    CGeometryPainter painter(nullptr, &m_Session);
    // Cleared first, so that the true below comes from the click.
    m_Chain.m_bChanged = false;
    RunShown(painter, [&](CGeometryPainter &p) {
        QSignalSpy written(&m_Session, &CSession::chainChanged);
        p.BottomControls()->Button(CGePaBottomControls::eADD_POS)->click();
        ASSERT_EQ(written.count(), 1);
        // The signal carries the kind of change, the operator index and the row, so a listener can
        // tell which control was written.
        EXPECT_EQ(written[0][0].value<CSession::ChainChange>(), CSession::ChainChange::Control);
        EXPECT_EQ(written[0][1].toInt(), 0);
        EXPECT_EQ(written[0][2].toInt(), kRow);
        EXPECT_TRUE(m_Chain.m_bChanged);
        EXPECT_FLOAT_EQ(Areas()[0], 1.0f);
        EXPECT_FLOAT_EQ(Areas()[6], 0.5f);

        // The run that follows: the view renders anew on its own.
        CGeometryLabel *label = p.Label();
        // The picture rendered earlier would pass the check below as well, so it is removed first.
        label->clear();
        ASSERT_TRUE(label->pixmap().isNull());
        m_Session.finishChainUpdate();
        EXPECT_FALSE(label->pixmap().isNull());
    });
    // Hidden, a run leaves the window alone.
    painter.Label()->clear();
    m_Session.finishChainUpdate();
    EXPECT_TRUE(painter.Label()->pixmap().isNull());
}
