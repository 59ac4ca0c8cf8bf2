// The central image preview on its own: fitting, the zoom steps of the
// buttons and the wheel, double clicks, panning, the right-button swap and
// the scroll position across new pictures; the label's thumbnail overlay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "docks/HDRImagePreview.h"
#include "docks/_QPreviewLabel.h"
#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"

namespace {

// A preview without a main window, its scroll area at the given size.
struct PreviewFixture
{
    // The tool bar is declared before the preview because the preview's constructor takes its
    // address. Members are built in this order and destroyed in reverse, so the bar exists for the
    // preview's whole life.
    QToolBar toolBar;
    HDRImagePreview preview{nullptr, &toolBar};

    // The window is made larger than the view so the fixed-size scroll area has room in it. Events
    // are processed once after show() and again after the scroll area is pinned, so layout and
    // resizing are done before a test reads a zoom or scroll value that depends on the view size.
    explicit PreviewFixture(int viewWidth = 1000, int viewHeight = 700)
    {
        preview.resize(viewWidth + 100, viewHeight + 200);
        preview.show();
        QApplication::processEvents();
        preview.scrollArea()->setFixedSize(viewWidth, viewHeight);
        QApplication::processEvents();
    }
    // Writes the slider only. Tests that then depend on the label's size or the scroll range call
    // resizeLabel(false) themselves.
    void setZoom(int percent) { preview.zoomSlider()->setValueSilently(percent); }
    // A 2000 x 1500 picture at 100 %: larger than the view.
    void showLarge();
    int zoom() const { return preview.zoomPercent(); }
    QWidget *viewport() const { return preview.scrollArea()->viewport(); }
};

// A pointer move over the widget with the buttons held.
void sendMove(QWidget *widget, QPoint at, Qt::MouseButtons buttons)
{
    // A move event has no button that caused it, hence Qt::NoButton, while the held ones travel in
    // the buttons argument. sendEvent() delivers synchronously, so a test can check the result on
    // the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QPixmap picture(int width, int height, Qt::GlobalColor colour = Qt::darkCyan)
{
    // A new QPixmap has undefined content, so it is filled before any test compares its pixels.
    QPixmap p(width, height);
    p.fill(colour);
    return p;
}

void PreviewFixture::showLarge()
{
    // The picture goes in first, then the zoom is set to 100 %. In the 400 x 300 view most tests
    // use, this leaves about 1600 pixels to scroll across and 1200 down.
    preview.setImage(picture(2000, 1500));
    preview.actualSizeClicked();
}

} // namespace

TEST(ImagePreview, StartsEmptyAtHundredPercentWithGeometryToolsHidden)
{
    PreviewFixture f;
    EXPECT_EQ(f.zoom(), 100);
    // (-1, -1) is Qt's invalid default size, which keeps "no picture" distinct from a picture of
    // zero size.
    EXPECT_EQ(f.preview.imageSize(), QSize(-1, -1));
    EXPECT_FALSE(f.preview.isFitChecked());
    EXPECT_FALSE(f.preview.isAdditionalChecked());
    // Creating a preview also publishes it and its label through these globals.
    EXPECT_EQ(g_pImagePreview, &f.preview);
    EXPECT_EQ(g_pPreviewLabel, f.preview.label());
}

TEST(ImagePreview, FittingFourThousandByThreeThousandIntoThousandBySevenHundredGives23Percent)
{
    PreviewFixture f(1000, 700);
    f.preview.setImage(picture(4000, 3000));
    f.preview.fitToScreenClicked();
    // The smaller ratio decides: 1000 / 4000 is 0.25 and 700 / 3000 is 0.2333. The fit multiplies
    // by 99 rather than 100 and truncates, so 23.1 becomes 23. At 23 % the label measures 4000 *
    // 0.23 = 920 by 3000 * 0.23 = 690.
    EXPECT_EQ(f.zoom(), 23);
    // The label shows the picture at that scale, centred (no scroll).
    EXPECT_EQ(f.preview.label()->size(), QSize(920, 690));
    // A tall picture fits by its height.
    f.preview.setImage(picture(500, 2000));
    f.preview.fitToScreenClicked();
    // 700 / 2000 is 0.35, times 99 is 34.65, truncated to 34.
    EXPECT_EQ(f.zoom(), int(700.0f / 2000.0f * 99.0));
}

TEST(ImagePreview, ZoomButtonsStepByMultiplesOf25WithinFiveToThousand)
{
    PreviewFixture f;
    f.preview.setImage(picture(400, 300));
    struct Case
    {
        int from;
        bool in;
        int to;
    };
    // A step goes to the next multiple of 25, not by a fixed 25: 110 goes up to 125 or down to
    // 100, and 5 goes up to 25, not 30. A value already on a multiple moves a full step. Going
    // down from 25 would reach 0 and is held at 5; going up stops at 1000.
    const Case cases[] = {{110, true, 125}, {110, false, 100}, {100, false, 75}, {100, true, 125},
                          {25, false, 5},   {20, false, 5},    {5, true, 25},    {1000, true, 1000},
                          {990, true, 1000}, {1000, false, 975}};
    for (const Case &c : cases) {
        f.setZoom(c.from);
        // The fit mark is set before each case, otherwise the check that the button clears it
        // would pass without proving anything. Setting the mark must leave the zoom alone, since
        // the step is expected to start from c.from.
        f.preview.setFitChecked(true);
        if (c.in)
            f.preview.zoomInClicked();
        else
            f.preview.zoomOutClicked();
        EXPECT_EQ(f.zoom(), c.to) << c.from << (c.in ? " in" : " out");
        EXPECT_FALSE(f.preview.isFitChecked());
        EXPECT_EQ(f.preview.label()->width(), int(400.0f * float(c.to) / 100.0f));
    }
    f.preview.actualSizeClicked();
    EXPECT_EQ(f.zoom(), 100);
}

TEST(ImagePreview, WheelStepsByTheSinglePrecisionFactorsAndAtLeastOne)
{
    PreviewFixture f;
    f.preview.setImage(picture(400, 300));
    struct Case
    {
        int from, delta, to;
    };
    // One notch up multiplies by 1.1, one down by 0.9. From 5, 5.5 would truncate back to 5, so
    // the step is forced to 6, and downwards 5 is the floor. A delta of 60 is half a notch and
    // changes nothing, while 240 still counts as one step: 200 goes to 220, not 242.
    const Case cases[] = {{100, 120, 110}, {100, -120, 90}, {5, 120, 6},     {5, -120, 5},
                          {10, -120, 9},   {1000, 120, 1000}, {100, 60, 100}, {200, 240, 220}};
    for (const Case &c : cases) {
        f.setZoom(c.from);
        f.preview.wheelZoom(c.delta, QPoint(1, 1));
        EXPECT_EQ(f.zoom(), c.to) << c.from << " by " << c.delta;
    }
    // A real wheel event over the picture arrives as one step.
    f.setZoom(100);
    // The pixel delta is left empty, so the step has to come from the angle delta, where 120 is
    // one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(10, 10), f.preview.label()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.preview.label(), &wheel);
    EXPECT_EQ(f.zoom(), 110);
}

TEST(ImagePreview, DoubleClickTogglesBetweenFitAndActualSize)
{
    PreviewFixture f(1000, 700);
    f.preview.setImage(picture(4000, 3000));
    // QTest::mouseDClick also sends ordinary presses and releases around the double click, so the
    // toggle has to happen once in spite of them.
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(f.preview.isFitChecked());
    EXPECT_EQ(f.zoom(), 23);
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(f.preview.isFitChecked());
    EXPECT_EQ(f.zoom(), 100);
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(f.zoom(), 23);
}

TEST(ImagePreview, RightButtonSwapsWhileHeldAndBothButtonsPan)
{
    PreviewFixture f(400, 300);
    f.showLarge();
    // The spy must exist before the first press. It records the signal's argument, true for a
    // press and false for a release.
    QSignalSpy swap(f.preview.scrollArea(), &_QScrollArea::SigSwapImage);
    QScrollBar *h = f.preview.scrollArea()->horizontalScrollBar();
    QScrollBar *v = f.preview.scrollArea()->verticalScrollBar();
    // Both bars start well away from their ends, so the drags below are not cut off by the scroll
    // range.
    h->setValue(500);
    v->setValue(400);

    QTest::mousePress(f.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    ASSERT_EQ(swap.count(), 1);
    EXPECT_TRUE(swap.at(0).at(0).toBool());
    EXPECT_TRUE(f.preview.scrollArea()->isPressed());
    // Panning with the right button held: the picture follows the pointer.
    sendMove(f.viewport(), QPoint(150, 120), Qt::RightButton);
    // The bars move against the pointer: it went 50 left and 30 up, so 500 becomes 550 and 400
    // becomes 430.
    EXPECT_EQ(h->value(), 550);
    EXPECT_EQ(v->value(), 430);
    // The distance is measured from the press point and kept squared, here 2500 + 900 = 3400.
    EXPECT_EQ(f.preview.scrollArea()->dragDistanceSquared(), 50 * 50 + 30 * 30);
    QTest::mouseRelease(f.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(150, 120));
    ASSERT_EQ(swap.count(), 2);
    EXPECT_FALSE(swap.at(1).at(0).toBool());
    EXPECT_FALSE(f.preview.scrollArea()->isPressed());

    // The left button pans and never swaps.
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // The new press starts from the bars as the last drag left them. Moving 30 right and 10 up
    // gives 550 - 30 = 520 and 430 + 10 = 440.
    sendMove(f.viewport(), QPoint(130, 90), Qt::LeftButton);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
    EXPECT_EQ(h->value(), 520);
    EXPECT_EQ(v->value(), 440);
    EXPECT_EQ(swap.count(), 2);

    // A press on the picture itself reaches the scroll area through the label.
    QTest::mousePress(f.preview.label(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    // The count rises by exactly one, so a press passed on by the label is not counted twice.
    EXPECT_EQ(swap.count(), 3);
    QTest::mouseRelease(f.preview.label(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(swap.count(), 4);

    // A move without a held button (the label tracks the pointer) pans nothing.
    sendMove(f.viewport(), QPoint(10, 10), Qt::NoButton);
    // 520 is still the value from the left-button drag; the clicks on the label did not pan
    // either.
    EXPECT_EQ(h->value(), 520);
}

TEST(ImagePreview, DraggingDoesNotPanWhileAPickerHoldsTheCursor)
{
    PreviewFixture f(400, 300);
    f.showLarge();
    QScrollBar *h = f.preview.scrollArea()->horizontalScrollBar();
    h->setValue(300);
    // The override cursor is what marks an active picker here. Without it the 50 pixel drag to the
    // left would scroll from 300 to 350.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    sendMove(f.viewport(), QPoint(50, 100), Qt::LeftButton);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 100));
    // Override cursors form an application-wide stack, so each set needs its restore; one left
    // behind would also stop panning in later tests.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(h->value(), 300);
}

TEST(ImagePreview, NewPictureOfTheSameSizeKeepsTheViewAnotherSizeIsCentred)
{
    PreviewFixture f(400, 300);
    f.showLarge();
    QScrollBar *h = f.preview.scrollArea()->horizontalScrollBar();
    QScrollBar *v = f.preview.scrollArea()->verticalScrollBar();
    // Neither value is zero or the centre, so a reset or a recentring would show up.
    h->setValue(123);
    v->setValue(45);
    f.preview.setImage(picture(2000, 1500, Qt::darkRed));
    EXPECT_EQ(h->value(), 123);
    EXPECT_EQ(v->value(), 45);
    // Only the width differs, yet both axes are expected at the centre, including the vertical one
    // whose picture height is unchanged.
    f.preview.setImage(picture(1800, 1500));
    EXPECT_EQ(h->value(), h->maximum() / 2);
    EXPECT_EQ(v->value(), v->maximum() / 2);
}

TEST(ImagePreview, ViewStateAndClearAndHistogramMark)
{
    PreviewFixture f(400, 300);
    f.preview.setImage(picture(2000, 1500));
    f.setZoom(150);
    f.preview.resizeLabel(false);
    f.preview.scrollArea()->horizontalScrollBar()->setValue(700);
    f.preview.saveViewState();
    // Fitting changes the zoom, the fit mark and the scroll position after they were saved, so
    // each check after the restore can really fail.
    f.preview.fitToScreenChecked();
    EXPECT_TRUE(f.preview.isFitChecked());
    f.preview.restoreViewState();
    EXPECT_EQ(f.zoom(), 150);
    EXPECT_FALSE(f.preview.isFitChecked());
    EXPECT_EQ(f.preview.scrollArea()->horizontalScrollBar()->value(), 700);

    // The histogram mark fits the view when it changes; a new picture clears it.
    f.preview.setHistogramShown(true);
    // Both ratios are 0.2 here, 400 / 2000 and 300 / 1500, so the zoom checked next is 19.8
    // truncated to 19.
    EXPECT_TRUE(f.preview.isHistogramShown());
    EXPECT_EQ(f.zoom(), int(300.0f / 1500.0f * 99.0));
    f.preview.setImage(picture(2000, 1500));
    EXPECT_FALSE(f.preview.isHistogramShown());

    f.preview.clearImage();
    EXPECT_TRUE(f.preview.label()->pixmap().isNull());
    EXPECT_EQ(f.zoom(), 100);
}

TEST(ImagePreview, AdditionalButtonShowsTheGeometryToolsInsteadOfTheSpacer)
{
    PreviewFixture f;
    QList<QAction *> actions = f.toolBar.actions();
    // Counts only visible actions that have a widget on the bar, so plain actions do not enter the
    // sum.
    auto visibleWidgets = [&f]() {
        int n = 0;
        for (QAction *a : f.toolBar.actions())
            if (a->isVisible() && f.toolBar.widgetForAction(a))
                ++n;
        return n;
    };
    // The starting count includes the spacer. Showing five tools and hiding the spacer is
    // therefore a gain of four, whatever else the bar holds.
    const int hidden = visibleWidgets();
    f.preview.setAdditionalChecked(true);
    // Five tools shown, the spacer hidden.
    EXPECT_EQ(visibleWidgets(), hidden + 4);
    f.preview.setAdditionalChecked(false);
    EXPECT_EQ(visibleWidgets(), hidden);
}

TEST(PreviewLabel, PointerPositionsScaleByTheWidthRatio)
{
    PreviewFixture f(400, 300);
    f.preview.setImage(picture(800, 600));
    f.setZoom(50);
    // The label must really shrink to 400 x 300 first, as the positions are scaled by picture
    // width over label width: 800 / 400 = 2 turns (101, 51) into (202, 102).
    f.preview.resizeLabel(false);
    QSignalSpy moves(f.preview.label(), &_QPreviewLabel::moveSignal);
    sendMove(f.preview.label(), QPoint(101, 51), Qt::NoButton);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).toPoint(), QPoint(202, 102));
    EXPECT_EQ(QRgb(moves.at(0).at(1).toUInt()), QColor(Qt::darkCyan).rgb());
}

TEST(PreviewLabel, ThumbnailOverlayIsPaintedOnlyDuringARun)
{
    PreviewFixture f(400, 300);
    f.preview.setImage(picture(400, 300, Qt::black));
    f.preview.actualSizeClicked();
    // grab() paints the label into a pixmap at once. With an all-black picture, a difference
    // between two grabs comes from the overlay.
    const QImage plain = f.preview.label()->grab().toImage();
    MP_UI_SetThumbnailState(1);
    MP_UI_SetThumbnailProgress(0.57f);
    MP_UI_SetThumbnailTime(3000.0f);
    const QImage overlay = f.preview.label()->grab().toImage();
    // The thumbnail values are global, not part of the label. They go back to zero before the
    // checks so that the last grab and later tests see no overlay.
    MP_UI_SetThumbnailState(0);
    MP_UI_SetThumbnailProgress(0.0f);
    MP_UI_SetThumbnailTime(0.0f);
    EXPECT_NE(plain, overlay);
    // The text sits in the upper part; the bottom rows stay black.
    for (int x = 0; x < overlay.width(); x += 7)
        EXPECT_EQ(overlay.pixel(x, overlay.height() - 2), plain.pixel(x, plain.height() - 2)) << x;
    EXPECT_EQ(f.preview.label()->grab().toImage(), plain);
}

TEST(PreviewLabel, ThumbnailOverlayTextsAndRemainingTimes)
{
    // The first argument picks the wording. The percentage is padded to three places, hence two
    // spaces before 57 and one before 100.
    const SThumbnailOverlayText at57 = ThumbnailOverlayText(1, 0.57f, 0.0f);
    EXPECT_EQ(at57.lines[0], QStringLiteral("Vorschaubilder werden erzeugt ...  57%"));
    EXPECT_EQ(at57.lines[1], QStringLiteral(". . . . . Bitte einen Moment Geduld . . . . ."));
    EXPECT_TRUE(at57.lines[2].isEmpty());  // no time yet

    const SThumbnailOverlayText gallery = ThumbnailOverlayText(2, 1.0f, 500.0f);
    EXPECT_EQ(gallery.lines[0], QStringLiteral("Galerie wird erstellt ... 100%"));
    EXPECT_TRUE(gallery.lines[1].startsWith(QStringLiteral(". . . . . . . . . . ESC zum abbrechen")));

    // The expected values fit elapsed * (1 - p) / p, with the elapsed time in milliseconds, plus
    // 10 % and one second: 10 s * 1.1 + 1 = 12, and 540 s * 1.1 + 1 = 595.
    EXPECT_EQ(ThumbnailRemainingSeconds(0.5f, 10000.0f), 12);
    EXPECT_EQ(ThumbnailRemainingSeconds(0.1f, 60000.0f), 595);
    struct Case
    {
        float p, t;
        const char *text;
    };
    // The minutes part is left out below 60 seconds: 12 stays as it is, 595 splits into 9 and 55,
    // and 67 into 1 and 7 with the singular "Minute". A finished run still shows the one added
    // second.
    const Case cases[] = {
        {0.5f, 10000.0f, "verbleibende Berechnungszeit: 12 Sekunden"},
        {0.1f, 60000.0f, "verbleibende Berechnungszeit: 9 Minuten 55 Sekunden"},
        {0.5f, 60000.0f, "verbleibende Berechnungszeit: 1 Minute 7 Sekunden"},
        {1.0f, 9000.0f, "verbleibende Berechnungszeit: 1 Sekunden"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThumbnailOverlayText(1, c.p, c.t).lines[2], QString::fromUtf8(c.text)) << c.p << " " << c.t;
}

TEST(PreviewLabel, NavigatorOverviewAtOnceForTheLeftButtonAfterFivePixelsForTheRight)
{
    PreviewFixture f(400, 300);
    f.showLarge();
    _QPreviewLabel *label = f.preview.label();
    auto dragTo = [&f](QPoint p, Qt::MouseButton button) { sendMove(f.viewport(), p, button); };

    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    // repaint() draws immediately, where update() would wait for the event loop. The navigator
    // state is read after each repaint so that it reflects the current drag.
    label->repaint();
    EXPECT_TRUE(label->isNavigatorShown());
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    label->repaint();
    EXPECT_FALSE(label->isNavigatorShown());

    QTest::mousePress(f.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
    label->repaint();
    EXPECT_FALSE(label->isNavigatorShown());
    dragTo(QPoint(197, 147), Qt::RightButton);  // 3, 3: 18 squared pixels
    label->repaint();
    EXPECT_FALSE(label->isNavigatorShown());
    // Exactly 5 pixels is enough, since 9 + 16 reaches the squared limit of 25.
    dragTo(QPoint(197, 146), Qt::RightButton);  // 3, 4: 25
    label->repaint();
    EXPECT_TRUE(label->isNavigatorShown());
    dragTo(QPoint(199, 149), Qt::RightButton);  // back within 5 pixels: it stays
    label->repaint();
    EXPECT_TRUE(label->isNavigatorShown());
    QTest::mouseRelease(f.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(199, 149));

    // A picture that fits into the view never shows it.
    f.preview.fitToScreenClicked();
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    label->repaint();
    EXPECT_FALSE(label->isNavigatorShown());
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
}

TEST(PreviewLabel, PipetteLoupeFollowsThePointerAndStaysInsideThePicture)
{
    PreviewFixture f(400, 300);
    // Red encodes the column and green the row, so each pixel has its own colour and the loupe's
    // centre can be traced to one position. The largest value is 190, within a colour channel.
    QImage gradient(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            gradient.setPixel(x, y, qRgb(x * 10, y * 10, 77));
    f.preview.setImage(QPixmap::fromImage(gradient));
    // At 100 % a position on the label equals a pixel of the picture.
    f.preview.actualSizeClicked();
    _QPreviewLabel *label = f.preview.label();
    auto moveTo = [label](QPoint p) { sendMove(label, p, Qt::NoButton); };

    // Without the pipette there is no loupe.
    moveTo(QPoint(10, 10));
    EXPECT_FALSE(label->loupeWindow()->isVisible());

    // The loupe is tested with both the pick mode and the override cursor set. Both are
    // application-wide and are undone after the loop.
    g_iPickMode = 4;
    QApplication::setOverrideCursor(Qt::CrossCursor);
    struct Case
    {
        QPoint at, centre;
    };
    // The centre cell shows the pixel under the pointer, at least 3 inside.
    for (const Case &c : {Case{QPoint(0, 0), QPoint(3, 3)}, Case{QPoint(10, 12), QPoint(10, 12)},
                          Case{QPoint(19, 19), QPoint(16, 16)}}) {
        moveTo(c.at);
        ASSERT_TRUE(label->loupeWindow()->isVisible());
        // The window follows the pointer itself, 10 pixels to the right and below in screen
        // coordinates, even where the centre pixel is held back from the edge.
        EXPECT_EQ(label->loupeWindow()->pos(), label->mapToGlobal(c.at) + QPoint(10, 10));
        const QImage loupe = label->loupeWindow()->pixmap().toImage();
        ASSERT_EQ(loupe.size(), QSize(105, 105));
        // Keeping 3 pixels on each side of the centre makes seven cells across; 105 / 7 is 15
        // pixels a cell, and 52 is the middle of the fourth. In a 20 pixel picture the centre is
        // held between 3 and 16.
        EXPECT_EQ(QColor(loupe.pixel(52, 52)), QColor(gradient.pixel(c.centre))) << c.at.x() << "," << c.at.y();
    }
    QApplication::restoreOverrideCursor();
    g_iPickMode = -1;
    // One more move is sent after the mode is reset, and the loupe must be gone after it.
    moveTo(QPoint(5, 5));
    EXPECT_FALSE(label->loupeWindow()->isVisible());
}
