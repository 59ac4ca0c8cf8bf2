// The compare dock (split line, flip, luminance zones), its luminance scale
// and the full-resolution compare window (radar, arrangements, magnifier),
// on small synthetic images handed over by a fake host.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/CShortcutManager.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CCompareLabel.h"
#include "tools/CCompareSplitLine.h"
#include "tools/CLuminanceLabel.h"
#include "tools/CSRCompareWindow.h"
#include "tools/CSuRe_Image.h"
#include "tools/CSuRe_InfoAera.h"
#include "tools/CSuRe_TopControls.h"

namespace {

// Starts the engine once per test process. The static flag turns later calls into no-ops, so each
// fixture and free-standing test that needs the engine can call this first, whatever order the
// tests run in.
void InitEngineOnce()
{
    static bool done = false;
    if (!done) {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
        done = true;
    }
}

// Delivers the event synchronously through sendEvent, so a test can check the widget on the next
// line without an event loop. button is the one that caused the event and buttons are those held
// afterwards: a drag move passes NoButton with LeftButton held, a release passes LeftButton with
// none held.
void SendMouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Three interleaved 16-bit samples per pixel, all equal, so 120 x 80 gives 28800 values. The sizes
// are widened before the multiplication so that the product is not formed in int.
std::vector<quint16> Solid(int w, int h, quint16 value)
{
    return std::vector<quint16>(std::size_t(w) * std::size_t(h) * 3, value);
}

// The master, the merge and the result, each of one grey.
class FakeHost : public IDockHost
{
public:
    // One size is reported for all three images, so each non-empty vector has to hold width x
    // height x 3 samples.
    int width = 120, height = 80;
    // The high byte is what the tests find in the 8-bit view: 0x2000 appears as 0x20, 0x8000 as
    // 0x80 and 0xE000 as 0xE0.
    std::vector<quint16> master = Solid(120, 80, 0x2000), hdr = Solid(120, 80, 0x8000),
                         result = Solid(120, 80, 0xE000);
    const quint16 *masterImageBuffer(int *w, int *h) override { return give(master, w, h); }
    const quint16 *hdrImageBuffer(int *w, int *h) override { return give(hdr, w, h); }
    const quint16 *resultImageBuffer(int *w, int *h) override { return give(result, w, h); }

private:
    // An empty vector stands for a missing image and yields a null pointer with a size of 0 x 0.
    // Otherwise the pointer leads straight into the vector and holds until that vector is changed,
    // so a test alters an image by editing the member and updating the dock again.
    const quint16 *give(const std::vector<quint16> &image, int *w, int *h)
    {
        *w = image.empty() ? 0 : width;
        *h = image.empty() ? 0 : height;
        return image.empty() ? nullptr : image.data();
    }
};

// The ranges have to be set before SetToRange, which spreads the rectangle over them.
Helper::CClampedRect Rect(int w, int h)
{
    Helper::CClampedRect r;
    r.SetRanges(0, w, 0, h);
    r.SetToRange();
    return r;
}

// Reads red alone, which is enough because the fake images have equal channels. The result is
// unsigned to compare with literals such as 0x80u.
unsigned Grey(const QImage &image, int x, int y) { return qRed(image.pixel(x, y)); }

} // namespace

// ---------------------------------------------------------------- split line

TEST(CompareSplitLine, PositionsWithinTheMarginsOfEachOrientation)
{
    // The distance of the line from the reference point (an edge's middle or
    // a corner) for the orientation, area and position.
    struct Case
    {
        // 1 is an upright line moving from left to right, 2 a level line moving from bottom to
        // top, 3 a diagonal moving from the top left to the bottom right corner, and 4 one moving
        // from bottom left to top right.
        quint32 orientation;
        int width, height;
        // A share of the whole sweep, held off the ends by the margin. At 0.25 on a width of 201
        // the line is expected 50 pixels in, a quarter of 200, and not 55, which scaling between
        // the two margins would give.
        float position;
        // A plain function pointer suffices because the lambdas below capture nothing. It is
        // called with the area the line reports, not with the rectangle that was passed in.
        QPoint (*reference)(const Helper::CClampedRect &);
        float distance;
    };
    const auto leftMid = [](const Helper::CClampedRect &a) { return QPoint(a.Left(), (a.Top() + a.Bottom()) / 2); };
    const auto rightMid = [](const Helper::CClampedRect &a) { return QPoint(a.Right(), (a.Top() + a.Bottom()) / 2); };
    const auto bottomMid = [](const Helper::CClampedRect &a) { return QPoint((a.Left() + a.Right()) / 2, a.Bottom()); };
    const auto topLeft = [](const Helper::CClampedRect &a) { return QPoint(a.Left(), a.Top()); };
    const auto bottomRight = [](const Helper::CClampedRect &a) { return QPoint(a.Right(), a.Bottom()); };
    const auto bottomLeft = [](const Helper::CClampedRect &a) { return QPoint(a.Left(), a.Bottom()); };
    const auto topRight = [](const Helper::CClampedRect &a) { return QPoint(a.Right(), a.Top()); };
    const Case cases[] = {
        {1, 201, 101, 0.0f, leftMid, 10.0f},     // 10 pixels right of the left edge
        {1, 201, 101, 1.0f, rightMid, 10.0f},    // and as far from the right one
        {1, 201, 101, 0.25f, leftMid, 50.0f},
        {1, 21, 101, 0.0f, leftMid, 10.0f},      // a sweep of 20 keeps the middle
        {1, 21, 101, 1.0f, leftMid, 10.0f},
        {2, 201, 101, 0.0f, bottomMid, 10.0f},   // position 0 at the bottom
        {2, 201, 101, 1.0f, bottomMid, 90.0f},
        {3, 201, 201, 0.0f, topLeft, 20.0f},     // diagonals 20 pixels from the corner
        {3, 201, 201, 1.0f, bottomRight, 20.0f},
        {4, 201, 201, 0.0f, bottomLeft, 20.0f},
        {4, 201, 201, 1.0f, topRight, 20.0f},
        {4, 31, 31, 0.9f, bottomLeft, 21.2f},    // sweep 42 <= 2 x 20: the middle
    };
    // A new line for each case keeps the orientation and position of one row from leaking into the
    // next.
    for (const Case &c : cases) {
        CCompareSplitLine line;
        line.SetArea(Rect(c.width, c.height));
        ASSERT_FALSE(line.IsAreaEmpty());
        line.SetOrientation(c.orientation);
        // The position comes last, after the area and orientation it is measured against.
        line.SetPosition(c.position);
        // The absolute value makes the check independent of which side of the line the reference
        // point lies on.
        const float d = std::fabs(line.Distance(c.reference(line.Area())));
        // The tolerance allows for rounding to whole pixels, yet is tight enough to tell 50 from
        // 55 in the quarter position case.
        EXPECT_NEAR(d, c.distance, 1.5f) << "orientation " << c.orientation << " area " << c.width << " x "
                                        << c.height << " position " << c.position;
    }
}

TEST(CompareSplitLine, SmallAreaStaysEmptyAndInertToTheMouse)
{
    CCompareSplitLine line;
    // The height is ample, so the width of 9 alone makes the area count as empty.
    line.SetArea(Rect(9, 200));
    EXPECT_TRUE(line.IsAreaEmpty());
    // The point lies inside the rectangle that was asked for, so it is the empty area that keeps
    // the press from starting a drag.
    line.MousePress(QPoint(4, 50), Qt::LeftButton);
    EXPECT_FALSE(line.IsDragging());
    EXPECT_TRUE(line.CurrentLine().isNull());
    Helper::CClampedPointF a, b;
    line.RelativeEndPoints(&a, &b);
    EXPECT_EQ(a.ToQPointF(), QPointF(0, 0));
    EXPECT_EQ(b.ToQPointF(), QPointF(0, 0));
}

TEST(CompareSplitLine, ClickOffTheLineJumpsAndDragsOutsideDoesNothing)
{
    CCompareSplitLine line;
    line.SetArea(Rect(201, 101));
    const QPoint centre = line.Centre();
    // A new line stands upright in the middle, at position 0.5 of the 201 pixels. The x
    // coordinates checked below rely on that orientation.
    EXPECT_EQ(centre.x(), 100);
    // Outside the image: nothing.
    line.MousePress(QPoint(230, 50), Qt::LeftButton);
    EXPECT_FALSE(line.IsDragging());
    EXPECT_FLOAT_EQ(line.Position(), 0.5f);
    // Away from the line: the line jumps under the pointer and is held.
    line.MousePress(QPoint(40, 30), Qt::LeftButton);
    EXPECT_TRUE(line.IsDragging());
    EXPECT_TRUE(line.IsHovered());
    EXPECT_EQ(line.CurrentLine().x1(), 40);
    // The offset is taken after the jump. The centre is then at x = 40 too, so the offset is zero
    // across and covers just the height between the pointer and the middle of the line.
    EXPECT_EQ(line.DragOffset(), QPoint(40, 30) - line.Centre());
    // It follows the pointer, keeping the grab offset.
    line.MouseMove(QPoint(150, 70), Qt::LeftButton);
    EXPECT_EQ(line.CurrentLine().x1(), 150);
    line.MouseRelease(QPoint(150, 70), Qt::LeftButton);
    EXPECT_FALSE(line.IsDragging());
    // Releasing ends the drag and clears the offset, but the pointer is still on the line, so the
    // hover stays.
    EXPECT_TRUE(line.IsHovered());
    EXPECT_EQ(line.DragOffset(), QPoint(0, 0));
    // Hover needs the pointer within 13 pixels, and no button held to change.
    line.MouseMove(QPoint(170, 70), Qt::NoButton);
    // The line stayed at x = 150. A pointer at 170 is 20 pixels away and beyond the reach of 13,
    // while 160 is 10 away and within it.
    EXPECT_FALSE(line.IsHovered());
    line.MouseMove(QPoint(160, 70), Qt::NoButton);
    EXPECT_TRUE(line.IsHovered());
    // The last move left the line hovered, so this shows that leaving clears the state without
    // another move.
    line.Leave();
    EXPECT_FALSE(line.IsHovered());
}

// ---------------------------------------------------------------- the dock

class CompareDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitEngineOnce();
        m_OldTheme = QIcon::themeName();
        m_OldPaths = QIcon::themeSearchPaths();
        // The resource path goes in front of the old ones, and path and theme are set before the
        // dock is built, because the tests identify its icons by their theme names.
        QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + m_OldPaths);
        QIcon::setThemeName(QStringLiteral("silk"));
        m_pDock = std::make_unique<CCompareDockWidget>(nullptr, &m_Host, &m_Session);
        // The dock is never shown, so no layout gives its labels a size. Both are set by hand to
        // leave room for the picture and the luminance ramp.
        m_pDock->CompareLabel()->resize(200, 150);
        m_pDock->LuminanceLabel()->resize(208, 25);
    }
    void TearDown() override
    {
        // The dock goes first, while the icon theme, the host and the session it was given are
        // still in place.
        m_pDock.reset();
        QIcon::setThemeName(m_OldTheme);
        QIcon::setThemeSearchPaths(m_OldPaths);
    }
    // A snapshot of the current pixmap. It does not follow later redraws, so tests fetch it again
    // after each change.
    QImage View() const { return m_pDock->CompareLabel()->pixmap().toImage(); }

    // Host and session are declared before the dock because it receives their addresses. Members
    // are destroyed in reverse order, so they outlive it even without TearDown.
    FakeHost m_Host;
    CSession m_Session;
    std::unique_ptr<CCompareDockWidget> m_pDock;
    QString m_OldTheme;
    QStringList m_OldPaths;
};

TEST_F(CompareDockTest, FlipSwapsTheIconsAndTheSidesButNotTheLine)
{
    m_pDock->OnUpdate();
    // A reference to the live line, while the copy taken in before keeps its state ahead of the
    // flip for comparison.
    const CCompareSplitLine &line = m_pDock->CompareLabel()->SplitLine();
    ASSERT_FALSE(line.IsAreaEmpty());
    EXPECT_TRUE(m_pDock->OrientationButton(0)->isEnabled());
    const QLine before = line.CurrentLine();
    QImage view = View();
    // The HDR stage: the master (dark) left of the line, the merge right.
    const int y = (line.Area().Top() + line.Area().Bottom()) / 2;
    // Samples are taken 20 pixels to either side so that they miss the drawn line itself.
    EXPECT_EQ(Grey(view, before.x1() - 20, y), 0x20u);
    EXPECT_EQ(Grey(view, before.x1() + 20, y), 0x80u);
    EXPECT_EQ(m_pDock->OrientationButton(2)->icon().name(), QStringLiteral("CompareDiagonal1"));

    m_pDock->FlipButton()->click();
    EXPECT_TRUE(m_pDock->IsFlipped());
    view = View();
    EXPECT_EQ(Grey(view, before.x1() - 20, y), 0x80u);
    EXPECT_EQ(Grey(view, before.x1() + 20, y), 0x20u);
    EXPECT_EQ(line.CurrentLine(), before);
    // These strings have to match the icon names letter for letter, including the spelling
    // Vertikal. Their order is that of the button indices.
    const char *flipped[4] = {"CompareVertikalFlipped", "CompareHorizontalFlipped", "CompareDiagonal1Flipped",
                              "CompareDiagonal2Flipped"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_pDock->OrientationButton(i)->icon().name(), QString::fromLatin1(flipped[i]));

    // The post-processing stage compares the merge with the result.
    ASSERT_TRUE(m_Session.switchStage(3));
    // The second click undoes the flip, and it also redraws with the images of the new stage. No
    // OnUpdate is needed in between, and the merge is back on the left.
    m_pDock->FlipButton()->click();
    view = View();
    EXPECT_EQ(Grey(view, before.x1() - 20, y), 0x80u);
    EXPECT_EQ(Grey(view, before.x1() + 20, y), 0xE0u);
}

TEST_F(CompareDockTest, MissingOrMismatchedImagesKeepThePicture)
{
    m_pDock->OnUpdate();
    // The cache key changes when a pixmap is replaced, so an equal key later proves that the old
    // picture was kept and not redrawn with the same look.
    const qint64 key = m_pDock->CompareLabel()->pixmap().cacheKey();
    // The host now returns null and a zero size for the master, which the HDR stage needs for one
    // side.
    m_Host.master.clear();
    m_pDock->OnUpdate();
    EXPECT_EQ(m_pDock->CompareLabel()->pixmap().cacheKey(), key);
    // Before any picture the line has no area and the buttons are off.
    CCompareDockWidget fresh(nullptr, &m_Host, &m_Session);
    // The same incomplete host, but a dock with no earlier picture to fall back on.
    fresh.OnUpdate();
    EXPECT_TRUE(fresh.CompareLabel()->SplitLine().IsAreaEmpty());
    EXPECT_FALSE(fresh.OrientationButton(0)->isEnabled());
    EXPECT_FALSE(fresh.FlipButton()->isEnabled());
}

TEST_F(CompareDockTest, OrientationButtonsCentreTheLineAndLuminanceModesCycle)
{
    m_pDock->OnUpdate();
    CCompareSplitLine &line = m_pDock->CompareLabel()->SplitLine();
    // Moved off centre first, so that the return to 0.5 can be told from a line that never moved.
    line.SetPosition(0.1f);
    m_pDock->OnOrientationChanged(0);  // the checked button again
    EXPECT_FLOAT_EQ(line.Position(), 0.5f);
    m_pDock->OnOrientationChanged(3);
    // Button indices start at 0 and orientations at 1, so button 3 selects orientation 4.
    EXPECT_EQ(line.Orientation(), 4u);
    m_pDock->OnOrientationChanged(7);  // no such button: unchanged
    EXPECT_EQ(line.Orientation(), 4u);

    EXPECT_FALSE(m_pDock->LuminanceModeButton()->isEnabled());
    EXPECT_FALSE(m_pDock->LuminanceLabel()->isEnabled());
    // The cycle runs 0, 1, 2 and back to 0. The fourth step leaves the mode at 1, which the checks
    // after switching the display on depend on.
    const int modes[] = {1, 2, 0, 1};
    for (int expected : modes) {
        m_pDock->OnLuminanceMode();
        EXPECT_EQ(m_pDock->LuminanceMode(), expected);
        EXPECT_EQ(m_pDock->ViewMode(), 0);  // the display is off
    }
    m_pDock->LuminanceButton()->click();
    // With the luminance mode left at 1, switching the display on gives view mode 2. While it was
    // off the view mode stayed 0 whatever mode was chosen.
    EXPECT_EQ(m_pDock->ViewMode(), 2);
    EXPECT_TRUE(m_pDock->LuminanceModeButton()->isEnabled());
    EXPECT_TRUE(m_pDock->LuminanceLabel()->isEnabled());
    EXPECT_EQ(m_pDock->LuminanceModeButton()->icon().name(), QStringLiteral("CompareLuminanceSelect2"));

    m_pDock->Reset();
    EXPECT_EQ(line.Orientation(), 1u);
    EXPECT_FLOAT_EQ(line.Position(), 0.5f);
    // Reset drops the picture's area as well, so the line has no place until the next update.
    EXPECT_TRUE(line.IsAreaEmpty());
    EXPECT_EQ(m_pDock->ViewMode(), 0);
    EXPECT_FALSE(m_pDock->LuminanceButton()->isChecked());
    EXPECT_TRUE(m_pDock->OrientationButton(0)->isChecked());
}

TEST_F(CompareDockTest, ViewGammaSparesTheResult)
{
    // The mid-grey merge is drawn through the view gamma on both sides in
    // the HDR stage; in the post-processing stage the result is not.
    SExposureServices services = GetExposureServices();
    // A copy with one callback exchanged, so the other services stay as they were. Services and
    // gamma are global, and both are put back at the end so that later tests are unaffected.
    SExposureServices gamma = services;
    gamma.gammaViewChecked = [] { return true; };
    SetExposureServices(gamma);
    const float oldGamma = MP_UI_GetGamma();
    MP_UI_SetGamma(0.5f);
    // With the same grey in all three images, a difference between the two sides can come from the
    // gamma alone.
    m_Host.master = m_Host.hdr;
    m_Host.result = m_Host.hdr;
    m_pDock->OnUpdate();
    const CCompareSplitLine &line = m_pDock->CompareLabel()->SplitLine();
    const int x = line.CurrentLine().x1(), y = (line.Area().Top() + line.Area().Bottom()) / 2;
    QImage view = View();
    EXPECT_EQ(Grey(view, x - 20, y), Grey(view, x + 20, y));
    ASSERT_TRUE(m_Session.switchStage(4));
    m_pDock->OnUpdate();
    view = View();
    EXPECT_NE(Grey(view, x - 20, y), Grey(view, x + 20, y));
    // The right side keeps the stored 0x80, so the difference found above comes from the gamma on
    // the merge at the left.
    EXPECT_EQ(Grey(view, x + 20, y), 0x80u);
    MP_UI_SetGamma(oldGamma);
    SetExposureServices(services);
}

// ---------------------------------------------------------------- the scale

class LuminanceScaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitEngineOnce();
        // Four pixels are left free at each end, so a value v lies at x = 4 + 200 v.
        m_Label.resize(208, 25);  // a ramp of 200 pixels
        // Qt widgets ignore mouse events while disabled, so the label has to be enabled for the
        // drags.
        m_Label.setEnabled(true);
        // The picture has to exist before mouse events are sent, since a label without one does
        // not react to the pointer.
        m_Label.Render(2);
        ASSERT_FALSE(m_Label.pixmap().isNull());
    }
    // Plays a whole drag: a move without buttons brings the pointer to the start, then come press,
    // move and release. The end may lie outside the label, as with 300 or -50, to test the limits.
    void Drag(int from, int to)
    {
        SendMouse(&m_Label, QEvent::MouseMove, QPoint(from, 5), Qt::NoButton, Qt::NoButton);
        SendMouse(&m_Label, QEvent::MouseButtonPress, QPoint(from, 5), Qt::LeftButton, Qt::LeftButton);
        SendMouse(&m_Label, QEvent::MouseMove, QPoint(to, 5), Qt::NoButton, Qt::LeftButton);
        SendMouse(&m_Label, QEvent::MouseButtonRelease, QPoint(to, 5), Qt::LeftButton, Qt::NoButton);
    }
    float Low() const { return m_Label.GetThreshold(0).Get(); }
    float High() const { return m_Label.GetThreshold(1).Get(); }

    CLuminanceLabel m_Label;
};

// The markers keep at least 0.05 between them, and the one being set pushes the other. Setting low
// to 0.95 asks for high at 1.0, and setting high to 0.3 moves low from 0.95 to 0.25.
TEST_F(LuminanceScaleTest, SetThresholdKeepsTheDistance)
{
    EXPECT_FLOAT_EQ(Low(), 1.0f / 22.0f);
    EXPECT_FLOAT_EQ(High(), 21.0f / 22.0f);
    m_Label.SetThreshold(0, 0.95f);
    EXPECT_FLOAT_EQ(Low(), 0.95f);
    EXPECT_FLOAT_EQ(High(), 1.0f);
    m_Label.SetThreshold(1, 0.3f);
    EXPECT_FLOAT_EQ(High(), 0.3f);
    EXPECT_NEAR(Low(), 0.25f, 1e-6f);
    m_Label.SetThreshold(0, 2.0f);  // clamped
    // Low may be set right to 1. High has no room above it, so here the two markers meet, whereas
    // a drag of the low marker stops at 0.95.
    EXPECT_FLOAT_EQ(Low(), 1.0f);
    EXPECT_FLOAT_EQ(High(), 1.0f);
    // An index without a marker reads as 0.
    EXPECT_FLOAT_EQ(m_Label.GetThreshold(5).Get(), 0.0f);
}

TEST_F(LuminanceScaleTest, DraggingPushesTheOtherMarker)
{
    // The low marker dragged to the far right stops at 0.95 and pushes the
    // high one to 1.
    Drag(m_Label.ValueToX(Low()), 300);
    EXPECT_FLOAT_EQ(Low(), 0.95f);
    EXPECT_FLOAT_EQ(High(), 1.0f);
    // Back to the defaults, so that the second drag does not start from the markers the first one
    // pushed.
    m_Label.ResetThresholds();
    // The high marker stops at 0.05 and pushes the low one below it.
    Drag(m_Label.ValueToX(High()), -50);
    EXPECT_FLOAT_EQ(High(), 0.05f);
    EXPECT_FLOAT_EQ(Low(), 0.0f);
}

TEST_F(LuminanceScaleTest, ThirtyPixelsMoveTheThresholdByThirtyOverTheRampWidth)
{
    m_Label.SetThreshold(0, 0.2f);  // x = 44
    const int x = m_Label.ValueToX(0.2f);
    ASSERT_EQ(x, 44);
    // Grabbed two pixels beside the marker: the offset is kept.
    Drag(x + 2, x + 32);
    // The pointer goes from 46 to 76. With the offset of 2 kept, the marker lands on 74, which is
    // 0.35; without it the value would be 0.36.
    EXPECT_NEAR(Low(), 0.2f + 30.0f / 200.0f, 1e-6f);
}

TEST_F(LuminanceScaleTest, DoubleClickRestoresOnlyThatMarker)
{
    m_Label.SetThreshold(0, 0.5f);
    m_Label.SetThreshold(1, 0.53f);  // low pushed to 0.48
    // High is at x = 110 and low at 100. The pointer at 116 is therefore 6 pixels from the one and
    // 16 from the other, and just the high marker is hovered.
    const int x = m_Label.ValueToX(High());
    SendMouse(&m_Label, QEvent::MouseMove, QPoint(x + 6, 5), Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(m_Label.Marker(0).bHovered);
    ASSERT_TRUE(m_Label.Marker(1).bHovered);
    SendMouse(&m_Label, QEvent::MouseButtonDblClick, QPoint(x + 6, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FLOAT_EQ(High(), 21.0f / 22.0f);
    EXPECT_NEAR(Low(), 0.48f, 1e-6f);
    // Close to the other default: that one is pushed.
    m_Label.SetThreshold(1, 0.2f);
    // Setting high to 0.2 had pushed low to 0.15. Low now moves to 0.1, which is far enough from
    // high to leave it alone, and so is the default of 1/22 that the double click restores.
    m_Label.SetThreshold(0, 0.1f);
    SendMouse(&m_Label, QEvent::MouseMove, QPoint(m_Label.ValueToX(Low()), 5), Qt::NoButton, Qt::NoButton);
    SendMouse(&m_Label, QEvent::MouseButtonDblClick, QPoint(m_Label.ValueToX(Low()), 5), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_FLOAT_EQ(Low(), 1.0f / 22.0f);
    EXPECT_FLOAT_EQ(High(), 0.2f);
}

TEST(LuminanceScale, NarrowScalesMapToZeroAndKeepTheirPicture)
{
    InitEngineOnce();
    CLuminanceLabel label;
    // The margins of 4 pixels at each end use up the whole width, leaving a ramp of zero pixels to
    // divide by. The value is then 0 for an x beyond the label too.
    label.resize(8, 25);
    EXPECT_FLOAT_EQ(label.XToValue(4).Get(), 0.0f);
    EXPECT_FLOAT_EQ(label.XToValue(100).Get(), 0.0f);
    label.Render(1);
    EXPECT_TRUE(label.pixmap().isNull());
    // A label that once had room keeps its ramp when it shrinks below it.
    label.resize(60, 25);
    label.Render(1);
    const qint64 key = label.pixmap().cacheKey();
    ASSERT_FALSE(label.pixmap().isNull());
    // Two sizes are too narrow and two too low, so width and height are each shown to stop the
    // drawing by themselves.
    for (const QSize &size : {QSize(8, 25), QSize(5, 25), QSize(60, 7), QSize(60, 3)}) {
        label.resize(size);
        label.Render(1);
        EXPECT_EQ(label.pixmap().cacheKey(), key) << size.width() << " x " << size.height();
    }
    // Without a picture the mouse passes to the label.
    CLuminanceLabel empty;
    empty.resize(100, 25);
    // The pointer is exactly on the low marker's place, so the missing picture is what keeps the
    // hover away.
    SendMouse(&empty, QEvent::MouseMove, QPoint(empty.ValueToX(1.0f / 22.0f), 5), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(empty.Marker(0).bHovered);
}

// ------------------------------------------------- full-resolution compare

class SRCompareTest : public ::testing::Test
{
protected:
    // The processed image is twice as wide and high as the original, so the two have to be brought
    // to a common scale to be compared.
    static constexpr int kW = 1000, kH = 700;
    void SetUp() override
    {
        InitEngineOnce();
        m_Original = Solid(kW / 2, kH / 2, 0);
        m_Processed.resize(std::size_t(kW) * kH * 3);
        // The processed image: red = column / 4, so a pixel tells its column.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                quint16 *p = &m_Processed[(std::size_t(y) * kW + x) * 3];
                // The column is divided by 4 to fit the high byte: column 999 gives 249. Four
                // neighbouring columns share a value, which is why the expected values below use
                // the same integer division.
                p[0] = quint16((x / 4) << 8);
                p[1] = 0x4000;
                p[2] = 0x4000;
            }
        for (std::size_t i = 0; i < m_Original.size(); i += 3)
            m_Original[i + 2] = 0xFF00;  // blue
    }
    // Prepares the window as Show does and shows it at the image size.
    void Open(CSRCompareWindow &window, int imageW, int imageH)
    {
        SSRCompareData data;
        data.pOriginal = m_Original.data();
        data.iOriginalWidth = kW / 2;
        data.iOriginalHeight = kH / 2;
        data.pProcessed = m_Processed.data();
        data.iProcessedWidth = kW;
        data.iProcessedHeight = kH;
        data.fCentreX = 0.5f;
        data.fCentreY = 0.5f;
        // The hook takes the place of the modal loop. The checks have to run inside it, because
        // Show lets go of the pictures and the image pointers before it returns.
        CSRCompareWindow::s_modalAnswer = [&, imageW, imageH](CSRCompareWindow &w) {
            w.Image()->setFixedSize(imageW, imageH);
            // The image is redrawn at its new size before the controls are updated, since the
            // radar button depends on whether the whole picture is visible.
            w.Image()->Update(0x3E);
            w.TopControls()->UpdateControls();
            m_Check(w);
            return GUI::CDialog::eACCEPTED;
        };
        window.Show(data);
        // The hook is static and refers to locals of this call, so it must not outlive it.
        CSRCompareWindow::s_modalAnswer = nullptr;
    }

    std::vector<quint16> m_Original, m_Processed;
    std::function<void(CSRCompareWindow &)> m_Check;
};

TEST_F(SRCompareTest, RadarSitsInTheCornerOfTheModeAndGoesWhenTheImageFits)
{
    CSRCompareWindow window;
    // Counts the finished callbacks. Without it the test would also pass if Show never called the
    // hook.
    int checks = 0;
    m_Check = [&](CSRCompareWindow &w) {
        CSuRe_Image *image = w.Image();
        EXPECT_TRUE(image->IsRadarAvailable());
        EXPECT_TRUE(w.TopControls()->RadarButton()->isEnabled());
        // Mode 1 (the start): bottom left, 42 pixels from the edges.
        EXPECT_EQ(image->RadarRect().left(), 42);
        // QRect::bottom and right name the last pixel inside, so 1 is added to get the edge that
        // the distance of 42 is measured from.
        EXPECT_EQ(image->RadarRect().bottom() + 1, image->height() - 42);
        w.TopControls()->DisplayButton(0)->click();
        EXPECT_EQ(image->RadarRect().right() + 1, image->width() - 42);
        w.TopControls()->DisplayButton(3)->click();
        EXPECT_EQ(image->RadarRect().left(), 42);
        w.TopControls()->DisplayButton(2)->click();
        EXPECT_EQ(image->RadarRect().right() + 1, image->width() - 42);
        // The radar keeps the picture's aspect.
        EXPECT_NEAR(double(image->RadarRect().width()) / image->RadarRect().height(), double(kW) / kH, 0.05);
        ++checks;
    };
    Open(window, 612, 412);  // an area of 600 x 400
    m_Check = [&](CSRCompareWindow &w) {
        // The area is 12 pixels smaller than the widget each way, here 1028 x 728, so the whole
        // picture of 1000 x 700 fits and there is nothing for a radar to show.
        EXPECT_EQ(w.Image()->VisibleRect().size(), QSize(kW, kH));
        EXPECT_FALSE(w.Image()->IsRadarAvailable());
        EXPECT_FALSE(w.Image()->IsRadarShown());
        EXPECT_FALSE(w.TopControls()->RadarButton()->isEnabled());
        ++checks;
    };
    Open(window, kW + 40, kH + 40);
    EXPECT_EQ(checks, 2);
    // The pictures go with the window; the images stay the caller's.
    EXPECT_TRUE(window.Image()->ViewPicture().isNull());
    EXPECT_EQ(window.data().pProcessed, nullptr);
}

TEST_F(SRCompareTest, ModeChangesWithinAGroupKeepTheViewAcrossGroupsCentreAgain)
{
    CSRCompareWindow window;
    m_Check = [&](CSRCompareWindow &w) {
        CSuRe_Image *image = w.Image();
        // Off centre, yet within reach: 600 visible columns around 300 start at 0, and 400 rows
        // around 420 run from 220 to 620. The view therefore is not pushed back at an edge.
        image->CentreOn(0.3, 0.6);
        image->Update(0x10);
        const QPoint offset = image->ScrollOffset();
        const double cx = image->CentreX(), cy = image->CentreY();
        w.TopControls()->DisplayButton(0)->click();  // 1 -> 0
        EXPECT_EQ(image->ScrollOffset(), offset);
        w.TopControls()->DisplayButton(2)->click();  // 0 -> 2: laid out anew
        // Modes 2 and 3 lay the two pictures side by side, hence the doubled width.
        EXPECT_EQ(image->ViewImageSize(), QSize(2 * kW, kH));
        EXPECT_NEAR(image->CentreX(), cx, 2.0 / kW);
        EXPECT_NEAR(image->CentreY(), cy, 2.0 / kH);
        // Both halves show the same part: the processed image at column i,
        // the original at i - split.
        const QImage view = image->ViewPicture();
        ASSERT_EQ(view.width(), 600);
        const int split = view.width() / 2;
        // Each half is 300 pixels wide and centred on column 300, so it starts at 150. At pixel 12
        // the processed half shows column 162, whose red is 162 / 4 = 40.
        const int column = int(0.3 * kW) - 150;  // the part's first column
        EXPECT_EQ(qRed(view.pixel(split + 12, 5)), 0);
        EXPECT_EQ(qBlue(view.pixel(split + 12, 5)), 0xFF);
        EXPECT_EQ(qRed(view.pixel(12, 5)), (column + 12) / 4);
        EXPECT_EQ(qRed(view.pixel(split - 1, 5)), (column + split - 1) / 4);
        w.TopControls()->DisplayButton(3)->click();  // the sides swap
        EXPECT_EQ(qBlue(image->ViewPicture().pixel(12, 5)), 0xFF);
        EXPECT_EQ(qRed(image->ViewPicture().pixel(split + 12, 5)), (column + 12) / 4);
    };
    Open(window, 612, 412);
}

TEST_F(SRCompareTest, MagnifierInZoomModeOneFlipsAtTheRightEdge)
{
    CSRCompareWindow window;
    m_Check = [&](CSRCompareWindow &w) {
        CSuRe_Image *image = w.Image();
        w.TopControls()->ZoomButton()->click();
        EXPECT_TRUE(w.TopControls()->ZoomModeButton(0)->isEnabled());
        w.TopControls()->ZoomModeButton(1)->click();
        ASSERT_EQ(w.TopControls()->m_iZoomMode, 1);
        // The frame is 13 pixels wider than the magnified content, and the positions below are
        // worked out from the full frame.
        const int frameW = image->ZoomContentSize().width() + 13;
        const auto move = [&](int x) {
            SendMouse(image, QEvent::MouseMove, QPoint(x, 100), Qt::NoButton, Qt::NoButton);
            return image->ZoomFrame();
        };
        QRect frame = move(200);
        ASSERT_TRUE(image->IsZoomShown());
        EXPECT_EQ(frame.left(), 220);  // right of and below the pointer
        EXPECT_EQ(frame.top(), 120);
        // On the right the frame would end 20 pixels before the widget's edge, which already
        // counts as too little room, so it changes to the left of the pointer.
        frame = move(image->width() - frameW - 40);  // short of room on the right
        EXPECT_EQ(image->ZoomDirectionX(), -1);
        EXPECT_EQ(frame.right() + 1, image->width() - frameW - 40 - 20);
        // There would be other places for it, but the side is kept until it runs out of room. This
        // stops the frame from jumping back and forth near one limit.
        frame = move(300);  // stays on the left
        EXPECT_EQ(frame.right() + 1, 280);
        // On the left the frame would now start just 20 pixels from the edge, so it returns to the
        // right.
        frame = move(frameW + 40);  // until the left side runs short
        EXPECT_EQ(image->ZoomDirectionX(), 1);
        EXPECT_FALSE(image->ZoomPicture().isNull());
        // Over the radar the magnifier goes.
        SendMouse(image, QEvent::MouseMove, image->RadarRect().center(), Qt::NoButton, Qt::NoButton);
        EXPECT_FALSE(image->IsZoomShown());
    };
    Open(window, 612, 412);
}

TEST_F(SRCompareTest, DraggingPansAndTheRadarCentresTheView)
{
    CSRCompareWindow window;
    m_Check = [&](CSRCompareWindow &w) {
        CSuRe_Image *image = w.Image();
        const QPoint start = image->ScrollOffset();
        SendMouse(image, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(image->DragMode(), 1);
        SendMouse(image, QEvent::MouseMove, QPoint(260, 180), Qt::NoButton, Qt::LeftButton);
        // The offset places the picture relative to the view, so it changes by exactly the
        // pointer's movement, 260 - 300 = -40 and 180 - 200 = -20.
        EXPECT_EQ(image->ScrollOffset(), start + QPoint(-40, -20));
        SendMouse(image, QEvent::MouseButtonRelease, QPoint(260, 180), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(image->DragMode(), 0);
        // A press on the radar picture centres on its point and drags there.
        const QRect radar = image->RadarRect();
        SendMouse(image, QEvent::MouseButtonPress, radar.topLeft(), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(image->DragMode(), 2);
        // Centring on the top edge would show empty space above the picture, so the offset stops
        // at 0.
        EXPECT_EQ(image->ScrollOffset().y(), 0);
        SendMouse(image, QEvent::MouseMove, radar.bottomRight() + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
        // The lower limit is the visible height less the picture's, 400 - 700 = -300, where the
        // last row meets the bottom of the view.
        EXPECT_EQ(image->ScrollOffset().y(), image->VisibleRect().height() - kH);
        SendMouse(image, QEvent::MouseButtonRelease, radar.center(), Qt::LeftButton, Qt::NoButton);
        // Pressing the radar frame beside the picture does nothing.
        const QPoint offset = image->ScrollOffset();
        // Three pixels outside the radar picture the press still belongs to its frame, so it
        // neither moves the view nor starts panning the image beneath.
        SendMouse(image, QEvent::MouseButtonPress, radar.topLeft() - QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(image->DragMode(), 0);
        EXPECT_EQ(image->ScrollOffset(), offset);
        // A double click in the view centres it again.
        SendMouse(image, QEvent::MouseButtonDblClick, QPoint(300, 100), Qt::LeftButton, Qt::LeftButton);
        EXPECT_NEAR(image->CentreX(), 0.5, 1e-3);
    };
    Open(window, 612, 412);
}

TEST_F(SRCompareTest, ShowTakesTheTitlesAndTheirDefaults)
{
    CSRCompareWindow window;
    QString title, left, right;
    // The hook is set directly instead of through Open, because this test hands over no images and
    // looks at the texts and the return value.
    CSRCompareWindow::s_modalAnswer = [&](CSRCompareWindow &w) {
        title = w.windowTitle();
        w.InfoArea()->OnSetInfo();
        left = w.OriginalCaption();
        right = w.ProcessedCaption();
        return GUI::CDialog::eREJECTED;
    };
    SSRCompareData data;
    EXPECT_EQ(window.Show(data), GUI::CDialog::eREJECTED);
    EXPECT_EQ(title, QStringLiteral("Compare view"));
    EXPECT_FALSE(left.isEmpty());
    // The default captions are compared with each other and not with fixed texts, so their wording
    // may change as long as they differ.
    EXPECT_NE(left, right);
    data.pszTitle = QStringLiteral("Vergleich");
    data.pszOriginalTitle = QStringLiteral("vorher");
    window.Show(data);
    EXPECT_EQ(title, QStringLiteral("Vergleich"));
    EXPECT_EQ(left, QStringLiteral("vorher"));
    CSRCompareWindow::s_modalAnswer = nullptr;
}

TEST(SRCompareShortcuts, ToggleZoomClicksTheMagnifier)
{
    InitEngineOnce();
    // A temporary directory keeps the test away from the user's own shortcut settings.
    const QString ini = TestEnv::makeTempDir(QStringLiteral("srkeys")) + QStringLiteral("/shortcuts.ini");
    {
        // The inner scope matters: QSettings writes its changes at the latest when it is
        // destroyed, so the file is complete before the manager is created.
        QSettings keys(ini, QSettings::IniFormat);
        keys.setValue(QStringLiteral("SRCompareWindow/toggleZoom"), QStringLiteral("Z"));
    }
    CShortcutManager manager(ini);
    CSRCompareWindow window;
    window.CreateShortcuts(&manager);
    ASSERT_NE(window.ZoomShortcut(), nullptr);
    EXPECT_EQ(window.ZoomShortcut()->key(), QKeySequence(Qt::Key_Z));
    window.TopControls()->UpdateControls();
    // The signal is emitted directly because a real key press would need a shown and active
    // window. Each activation acts as a click, so the second one switches the magnifier off again.
    emit window.ZoomShortcut()->activated();
    EXPECT_TRUE(window.TopControls()->m_bZoomEnabled);
    emit window.ZoomShortcut()->activated();
    EXPECT_FALSE(window.TopControls()->m_bZoomEnabled);
}
