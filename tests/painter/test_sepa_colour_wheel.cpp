// The selective painter's colour wheel: the two wheel images, the marker, the
// sizes without room for a wheel, the mouse, and the page in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>

#include <cmath>
#include <vector>

#include "gui/drawing_helpers.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_colour_wheel.h"
#include "painter/sepa_panels.h"

namespace {

// Alpha is kept, so comparing with an opaque colour such as QColor(255, 0, 0) also fails for a
// transparent or half-covered pixel.
QColor Pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// Measured between pixel coordinates, the same way as the radius: (50, 16) is exactly 34 from (50,
// 50) and so still belongs to a wheel of radius 34.
float DistanceToCentre(int x, int y, const QPoint &c)
{
    const float dx = float(x - c.x()), dy = float(y - c.y());
    return std::sqrt(dx * dx + dy * dy);
}

// sendEvent delivers directly, so the handler has finished when this returns and the event can
// live on the stack. Only a press reports its button as held; a move carries none.
void Mouse(QWidget *w, QEvent::Type type, const QPoint &p, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Move(QWidget *w, const QPoint &p)
{
    Mouse(w, QEvent::MouseMove, p, Qt::NoButton);
}
void Press(QWidget *w, const QPoint &p)
{
    Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton);
}

// A wheel page whose label is drawn at side x side without being shown.
struct SWheel
{
    CSePa_ColorWheel wheel{nullptr};
    // Bound to the label inside wheel, so it has to be declared after it: members are initialised
    // in the order of their declaration.
    CSePa_ColorWheelLabel &label = *wheel.Label();

    // A widget that was never shown gets no resize event yet, so setting the size alone would draw
    // nothing. CreateImage is therefore called by hand, after the size it works from is fixed.
    void Draw(int side)
    {
        label.setFixedSize(side, side);
        label.CreateImage();
    }
};

} // namespace

TEST(SePaColorWheel, HundredPixelsHaveRadius34RedOnTopWhiteInTheCentreAndNothingBeyond)
{
    SWheel w;
    w.Draw(100);
    // The sizes in these tests fit half the side less a margin of 16: 100 / 2 - 16 = 34, 80 / 2 -
    // 16 = 24 and 34 / 2 - 16 = 1.
    EXPECT_EQ(w.label.GetRadius(), 34);
    EXPECT_EQ(w.label.GetCentre(), QPoint(50, 50));
    for (int k = 0; k < 2; ++k) {
        const QImage &image = w.label.Image(k);
        ASSERT_EQ(image.size(), QSize(100, 100)) << k;
        EXPECT_EQ(Pixel(image, 50, 16), QColor(255, 0, 0)) << k;
        EXPECT_EQ(Pixel(image, 50, 50), QColor(255, 255, 255)) << k;
        int outside = 0, inside = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const float d = DistanceToCentre(x, y, QPoint(50, 50));
                const int alpha = qAlpha(image.pixel(x, y));
                // The limit is sharp on both sides. Beyond the radius any alpha at all counts as
                // an error, within it anything short of 255 does, so a softened rim would fail
                // too. A pixel at exactly 34 counts as inside.
                if (d > 34.0f) {
                    outside += alpha != 0;
                } else {
                    inside += alpha != 255;
                }
            }
        EXPECT_EQ(outside, 0) << "pixels drawn beyond the radius in image " << k;
        EXPECT_EQ(inside, 0) << "wheel pixels left out in image " << k;
    }
    // Blue a third of the way round counter-clockwise (left, below the top),
    // green two thirds (right).
    const QImage &smooth = w.label.Image(0);
    // The offset (-29, +17) has length 33.6, just within the rim, and lies 90 + atan(17 / 29) =
    // 120.4 degrees from the top. It is not quite on the pure hue, hence limits instead of an
    // exact colour.
    const QColor blue = Pixel(smooth, 50 - 29, 50 + 17); // about 120 degrees
    EXPECT_GT(blue.blue(), 240);
    EXPECT_LT(blue.red(), 30);
    const QColor green = Pixel(smooth, 50 + 29, 50 + 17); // about 240 degrees
    EXPECT_GT(green.green(), 240);
    EXPECT_LT(green.red(), 30);
}

// Hues snap to the nearest multiple of 12 degrees, so the border between the first two sectors is
// at 6 degrees. The two neighbouring pixels probed here fall on either side of it.
TEST(SePaColorWheel, GratingSnapsTheHueToTwelveDegreeStepsAndTheWhitenessToRings)
{
    SWheel w;
    w.Draw(100);
    const QImage &grated = w.label.Image(1);
    // (47, 20) lies 5.7 degrees counter-clockwise from the top, (46, 20) 7.6,
    // both in the outer ring.
    EXPECT_EQ(Pixel(grated, 47, 20), QColor(255, 0, 0));
    // Red to blue spans 120 degrees, so one step of 12 degrees is a tenth of the way.
    const QColor step12 = GUI::NormalizeColor(GUI::LerpColor(QColor(255, 0, 0), QColor(0, 0, 255), 0.1f));
    EXPECT_EQ(grated.pixel(46, 20), step12.rgba());
    // The smooth image must differ at the same pixel; otherwise the check above would also pass
    // without any snapping.
    EXPECT_NE(w.label.Image(0).pixel(46, 20), step12.rgba());

    // Straight up from the centre the grated wheel shows six whiteness values.
    std::vector<QRgb> rings;
    // Walks the 35 pixels from the centre to the rim and records a colour only when it changes.
    // The size is thus the number of bands crossed, and a value coming back later would be counted
    // again.
    for (int y = 50; y >= 16; --y)
        if (rings.empty() || rings.back() != grated.pixel(50, y))
            rings.push_back(grated.pixel(50, y));
    EXPECT_EQ(rings.size(), 6u);
    EXPECT_EQ(rings.front(), qRgb(255, 255, 255));
    EXPECT_EQ(rings.back(), qRgb(255, 0, 0));
}

TEST(SePaColorWheel, MarkerOnTheNearestPixelsAndNoneForBlack)
{
    SWheel w;
    const struct {
        QColor colour;
        int grating;
        bool marked;
    } cases[] = {
        {QColor(0, 0, 0, 0), 0, false}, // as constructed
        {QColor(0, 0, 0), 0, false},
        {QColor(0, 0, 0), 1, false},
        {QColor(255, 0, 0), 0, true},
    };
    for (const auto &c : cases) {
        // Request and grating are set before Draw, because the marker is read right after it and
        // depends on both. QPoint(0, 0) stands for no marker.
        w.wheel.SetRequest(3, c.colour);
        w.label.SetGratingIndex(c.grating);
        w.Draw(100);
        EXPECT_EQ(w.label.GetMarkerPos() != QPoint(0, 0), c.marked) << c.colour.name().toStdString();
    }
    // Pure red is only the topmost rim pixel of the smooth wheel.
    EXPECT_EQ(w.label.GetMarkerPos(), QPoint(50, 16));

    // The grated wheel scales a dark colour up first; its red sector is a
    // band of pixels left and right of the top, so the marker is their mean.
    w.label.SetGratingIndex(1);
    w.wheel.SetRequest(3, QColor(255, 0, 0));
    w.label.SetCurrentColorPos();
    const QPoint red = w.label.GetMarkerPos();
    // Scaling 100 up to 255 gives the same pure red, so the marker must not move.
    // SetCurrentColorPos looks it up again in the images already drawn, without a new Draw.
    w.wheel.SetRequest(3, QColor(100, 0, 0));
    w.label.SetCurrentColorPos();
    EXPECT_EQ(w.label.GetMarkerPos(), red);
    // The red band is symmetrical about the column x = 50, so the mean keeps that x. As the band
    // also has depth, its mean row lies below the rim row 16.
    EXPECT_EQ(red.x(), 50);
    EXPECT_GT(red.y(), 16);
    EXPECT_LT(red.y(), 24);
}

TEST(SePaColorWheel, SidesWithoutRoomForAWheelDrawNothingAndThrowNothing)
{
    SWheel w;
    w.wheel.SetRequest(1, QColor(255, 0, 0));
    // A proper wheel with a marker comes first, so that the empty results in the loop show the old
    // images and marker being dropped, not merely never created.
    w.Draw(100);
    // 33 is the largest side without a wheel: 33 / 2 - 16 is 0 in whole numbers. Side 0 covers a
    // label without any pixel.
    for (const int side : {0, 30, 32, 33}) {
        EXPECT_NO_THROW(w.Draw(side)) << side;
        EXPECT_TRUE(w.label.Image(0).isNull()) << side;
        EXPECT_TRUE(w.label.Image(1).isNull()) << side;
        EXPECT_EQ(w.label.GetMarkerPos(), QPoint(0, 0)) << side;
        // Asking for a colour has to work without an image and gives full transparency.
        EXPECT_EQ(w.label.GetPixelColor(QPoint(side / 2, side / 2)), QColor(0, 0, 0, 0)) << side;
    }
    // The smallest wheel: radius 1, one white centre pixel and its rim.
    w.Draw(34);
    ASSERT_EQ(w.label.GetRadius(), 1);
    EXPECT_EQ(Pixel(w.label.Image(0), 17, 17), QColor(255, 255, 255));
    EXPECT_EQ(Pixel(w.label.Image(0), 17, 16), QColor(255, 0, 0));

    // Shown and resized without area (the page squeezed to nothing).
    QWidget host;
    host.resize(200, 200);
    auto *page = new CSePa_ColorWheel(&host);
    // Set before the host is shown, so that the first layout and resize events already meet a page
    // without area.
    page->setGeometry(0, 0, 0, 0);
    EXPECT_NO_THROW({
        host.show();
        QApplication::processEvents();
    });
    EXPECT_EQ(page->Label()->size(), QSize(0, 0));
    EXPECT_TRUE(page->Label()->Image(0).isNull());
    // The label takes three quarters of the page's side in whole pixels: 44 gives 33, one short of
    // a wheel, and 134 gives 100.
    EXPECT_NO_THROW(page->resize(44, 44));
    EXPECT_EQ(page->Label()->size(), QSize(33, 33));
    EXPECT_TRUE(page->Label()->Image(0).isNull());
    page->resize(134, 134);
    EXPECT_EQ(page->Label()->Image(0).size(), QSize(100, 100));
}

TEST(SePaColorWheel, ResizingRedrawsBothImagesAndTheGratingOnlySwitches)
{
    SWheel w;
    w.wheel.SetRequest(0, QColor(255, 0, 0));
    w.Draw(100);
    // Drawn smaller over an existing wheel: the new radius, the clear pixel just above the rim and
    // the moved marker show that nothing of the 100 pixel wheel is left.
    w.Draw(80);
    EXPECT_EQ(w.label.GetRadius(), 24);
    EXPECT_EQ(w.label.GetCentre(), QPoint(40, 40));
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(w.label.Image(k).size(), QSize(80, 80)) << k;
        EXPECT_EQ(Pixel(w.label.Image(k), 40, 16), QColor(255, 0, 0)) << k;
        EXPECT_EQ(qAlpha(w.label.Image(k).pixel(40, 15)), 0) << k;
    }
    EXPECT_EQ(w.label.GetMarkerPos(), QPoint(40, 16));

    // QImage changes its cache key when its pixels are modified, so equal keys at the end prove
    // that switching the grating twice did not redraw either image.
    const qint64 keys[2] = {w.label.Image(0).cacheKey(), w.label.Image(1).cacheKey()};
    // A dark red tells the two modes apart: the grated wheel scales it up before searching, so the
    // marker moves when the grating is switched.
    w.wheel.SetRequest(0, QColor(90, 0, 0));
    w.wheel.GratingButton()->click();
    EXPECT_EQ(w.label.GetGratingIndex(), 1);
    const QPoint gratedMarker = w.label.GetMarkerPos();
    EXPECT_NE(gratedMarker, QPoint(0, 0)); // found after scaling up to red
    w.wheel.GratingButton()->click();
    EXPECT_EQ(w.label.GetGratingIndex(), 0);
    EXPECT_NE(w.label.GetMarkerPos(), gratedMarker);
    EXPECT_EQ(w.label.Image(0).cacheKey(), keys[0]);
    EXPECT_EQ(w.label.Image(1).cacheKey(), keys[1]);
}

TEST(SePaColorWheel, PipetteOverTheWheelAndAPressThereSelectsItsColour)
{
    // Placed by hand: as a window of its own the page would grow to its
    // layout's minimum.
    QWidget host;
    host.resize(300, 300);
    CSePa_ColorWheel &wheel = *new CSePa_ColorWheel(&host);
    wheel.setGeometry(0, 0, 200, 134);
    wheel.SetRequest(9, QColor(0, 0, 255));
    host.show();
    QApplication::processEvents();
    CSePa_ColorWheelLabel *label = wheel.Label();
    ASSERT_EQ(label->size(), QSize(100, 100));
    ASSERT_EQ(label->Image(0).size(), QSize(100, 100));
    QSignalSpy selected(&wheel, &CSePa_ColorWheel::SigColorSelect);
    QSignalSpy closed(&wheel, &CSePa_ColorWheel::SigClose);

    // A transparent corner: the normal cursor, and a press selects nothing.
    Move(label, QPoint(2, 2));
    EXPECT_FALSE(label->IsOverWheel());
    // The override cursor belongs to the whole application; a null pointer means that none is set.
    // One left behind would also affect the tests that follow.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Press(label, QPoint(2, 2));
    EXPECT_EQ(selected.count(), 0);

    Move(label, QPoint(50, 50));
    EXPECT_TRUE(label->IsOverWheel());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    Move(label, QPoint(3, 97));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Move(label, QPoint(50, 16));
    Press(label, QPoint(50, 16));
    ASSERT_EQ(selected.count(), 1);
    // The id is the one given to SetRequest, while the colour is that of the pixel pressed, not
    // the requested blue. A pick also closes the page.
    EXPECT_EQ(selected[0][0].toInt(), 9);
    EXPECT_EQ(selected[0][1].value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(closed.count(), 1);

    // Hiding the page under the mouse gives the cursor back.
    Move(label, QPoint(50, 50));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    wheel.hide();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The button closes without picking: a second close signal, but still only the one selection.
    wheel.CloseButton()->click();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(selected.count(), 1);
}

TEST(SePaColorWheel, OpenedAsTheThirdPageAndClosedByAPickEscapeOrItsButton)
{
    CSelectivePainter window;
    CSePa_CentralControls *central = window.CentralControls();
    CSePa_ColorWheel *wheel = central->ColorWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(central->Pages()->indexOf(wheel), 2);
    EXPECT_EQ(wheel->GetRequestId(), 0);
    EXPECT_EQ(wheel->GetColor(), QColor(0, 0, 0, 0));
    EXPECT_EQ(central->PageCloseButton(2), wheel->CloseButton());

    QSignalSpy stops(central, &CSePa_CentralControls::SigStopPainting);
    QSignalSpy updates(central, &CSePa_CentralControls::SigUpdate);
    // Used for three openings, one for each way of closing. The shortcut is checked here as
    // enabled, since it is switched off again when the page closes.
    const auto open = [&] {
        central->OnOpenColorWheel(4, QColor(0, 200, 0));
        EXPECT_EQ(window.CurrentPage(), 2);
        EXPECT_TRUE(central->CloseShortcut()->isEnabled());
    };
    open();
    EXPECT_EQ(wheel->GetRequestId(), 4);
    EXPECT_EQ(wheel->GetColor(), QColor(0, 200, 0));
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(updates.count(), 1);

    QSignalSpy selected(wheel, &CSePa_ColorWheel::SigColorSelect);
    // Called directly in place of a mouse press, so no drawn wheel is needed.
    wheel->OnColorSelect(QColor(1, 2, 3));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(window.CurrentPage(), 0);
    EXPECT_FALSE(central->CloseShortcut()->isEnabled());

    open();
    // Emitting the signal avoids a real key press, which would need a shown window with the focus.
    emit central->CloseShortcut()->activated();
    EXPECT_EQ(window.CurrentPage(), 0);
    open();
    wheel->CloseButton()->click();
    EXPECT_EQ(window.CurrentPage(), 0);
    // Still one: neither the shortcut nor the button reported a colour.
    EXPECT_EQ(selected.count(), 1);
}
