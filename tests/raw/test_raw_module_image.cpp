// The RAW adjustment dialog's preview: zoom limits, double click, panning,
// the spinner's delay, the calculation cycle, the out-of-memory end, the
// pipette and the horizon line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>

#include "gui/CPushButton.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleGridControl.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleRotatePicker.h"
#include "raw/CRawModuleSlider.h"
#include "raw_module_test_support.h"

using namespace RawModuleTest;

namespace {

// Builds the mouse event by hand and delivers it synchronously, so its effect can be checked on
// the next line. A release reports no button as held, since Qt's buttons() leaves out the one that
// has just gone up; press and double click report it.
void send(QWidget *w, QEvent::Type type, Qt::MouseButton button, const QPoint &p)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A move names no causing button; a drag is told from a hover only by the held buttons. Drag tests
// must therefore pass Qt::LeftButton explicitly.
void moveTo(QWidget *w, const QPoint &p, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A preview whose draw area is 400 x 300 (3-pixel border) showing a
// pixmap of the given size.
struct Preview
{
    CRawModuleImage image{nullptr};
    Preview(int pw, int ph, int viewW = 400, int viewH = 300)
    {
        // The 3-pixel border on each side adds 6 to both dimensions, so widget position (3, 3) is
        // the top left corner of the draw area.
        image.resize(viewW + 6, viewH + 6);
        image.Init();
        QPixmap pm(pw, ph);
        pm.fill(Qt::gray);
        image.setPixmap(pm);
        // The draw rectangle depends on both widget size and pixmap, so it is calculated after
        // both are set. Tests that change the zoom call it again before they read the target.
        image.CalcDrawRect();
    }
};

// Answers the next message box with its first button and counts the boxes.
void AnswerNextBox(int *count)
{
    // The zero timer fires inside the modal box's own event loop, which is why this has to be
    // called before the code that opens the box. While no message box is active it queues itself
    // again, so count must stay valid until a box has been answered.
    QTimer::singleShot(0, [count] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++*count;
            box->done(0);
        } else {
            AnswerNextBox(count);
        }
    });
}

} // namespace

TEST(RawModuleToRelative, FloatTwin)
{
    EXPECT_FLOAT_EQ(ToRelative(0.0f, 10.0f, 2.5f), 0.25f);
    EXPECT_FLOAT_EQ(ToRelative(0.0f, 10.0f, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(ToRelative(0.0f, 10.0f, 30.0f), 1.0f);
    // An empty range gives 0 instead of dividing by zero. A reversed range does too: without that
    // rule, 3 in the range 5 to 1 would come out as 0.5.
    EXPECT_FLOAT_EQ(ToRelative(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ToRelative(5.0f, 1.0f, 3.0f), 0.0f);
}

TEST(RawModuleImage, ZoomRunsFromTheFittedViewToTenTimesActualSize)
{
    // The pixmap fits 400 x 300 at a scale of 0.2, and that fitted view is zoom 1. Actual size is
    // therefore 1 / 0.2 = 5, and ten times actual size is 50.
    Preview v(2000, 1500);  // 100 % is zoom 5
    CRawModuleImage &img = v.image;
    EXPECT_FLOAT_EQ(img.GetMaxZoom(), 50.0f);
    // Repeated steps must stop exactly at the limit and not overshoot it; the same holds for the
    // way back down to 1.
    for (int i = 0; i < 200; ++i)
        img.OnZoomIn();
    EXPECT_FLOAT_EQ(img.GetZoom(), 50.0f);
    EXPECT_FLOAT_EQ(img.GetZoomRelative(), 1.0f);
    for (int i = 0; i < 200; ++i)
        img.OnZoomOut();
    EXPECT_FLOAT_EQ(img.GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(img.GetZoomRelative(), 0.0f);

    // The relative zoom is logarithmic: 0.5 gives 50^0.5, about 7.07, the geometric middle between
    // 1 and 50. A linear scale would give 25.5.
    img.SetZoomRelative(0.5f);
    EXPECT_NEAR(img.GetZoom(), std::sqrt(50.0f), 1e-3);
    EXPECT_NEAR(img.GetZoomRelative(), 0.5f, 1e-5);

    // Zoom keys, buttons and wheel work only while nothing is picked.
    img.SetZoom(1.0f);
    // A pick registers with the dialog's module and makes it busy, so a frame has to exist before
    // the pick starts.
    Frame frame;
    img.OnPickColor(true);
    QSignalSpy updates(&img, &CRawModuleLabel::SigUpdate);
    img.OnZoomIn();
    // 120 is one notch of a standard mouse wheel in Qt's units. One notch up takes the zoom from
    // 1.0 to 1.1, and one notch down brings it back, apart from float rounding.
    img.OnWheel(120);
    EXPECT_FLOAT_EQ(img.GetZoom(), 1.0f);
    EXPECT_EQ(updates.count(), 0);
    img.OnPickColor(false);
    img.OnWheel(120);
    EXPECT_FLOAT_EQ(img.GetZoom(), 1.1f);
    img.OnWheel(-120);
    EXPECT_NEAR(img.GetZoom(), 1.0f, 1e-6);
    // Only the two wheel steps after the pick count; the steps ignored during the pick sent no
    // update.
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
}

TEST(RawModuleImage, CanZoomOnlyBelowSevenAndAHalfTimesThePixmap)
{
    // The deciding number is the fit scale, the smaller of the two view-to-pixmap ratios. 54 x 40
    // gives min(7.41, 7.5) = 7.41 and can zoom; 40 x 300 gives min(10, 1) = 1 and can zoom
    // although its width alone would be scaled tenfold.
    const struct
    {
        int pw, ph, vw, vh;
        bool canZoom;
    } cases[] = {
        {2000, 1500, 400, 300, true},  // large image
        {54, 40, 400, 300, true},      // 7.4 x
        {40, 40, 300, 300, false},     // exactly 7.5 x
        {40, 30, 400, 300, false},     // 10 x
        {40, 300, 400, 300, true},     // only one direction that small
    };
    for (const auto &c : cases) {
        Preview v(c.pw, c.ph, c.vw, c.vh);
        // For 40 x 30 the fit scale is already 10, so ten times actual size is exactly zoom 1.0.
        // That is the lowest maximum among these cases, which keeps the range from turning upside
        // down.
        EXPECT_EQ(v.image.CanZoom(), c.canZoom) << c.pw << "x" << c.ph << " in " << c.vw << "x" << c.vh;
        // An image smaller than the view still fits it at 1.0 and stays centred.
        EXPECT_GE(v.image.GetMaxZoom(), 1.0f);
    }
    CRawModuleImage empty(nullptr);
    empty.resize(406, 306);
    EXPECT_FALSE(empty.CanZoom());
    EXPECT_FLOAT_EQ(empty.GetMaxZoom(), 0.0f);
    // Without a pixmap there is no range to limit the zoom to, so the request is ignored and the
    // zoom stays at 1.
    empty.SetZoom(3.0f);
    EXPECT_FLOAT_EQ(empty.GetZoom(), 1.0f);
    empty.CalcDrawRect();
    // (-1, -1) marks a position that has no image point; valid relative positions run from 0 to 1.
    EXPECT_EQ(empty.MapToImagePosRel(QPoint(100, 100)), QPointF(-1, -1));
    EXPECT_FALSE(empty.IsOnImage(QPoint(100, 100)));
}

TEST(RawModuleImage, DoubleClickGivesActualSizeAroundThePointAndBack)
{
    Preview v(2000, 1500);
    CRawModuleImage &img = v.image;
    QSignalSpy updates(&img, &CRawModuleLabel::SigUpdate);
    // Taking off the border gives (103 - 3) / 400 = 0.25 and (228 - 3) / 300 = 0.75, because the
    // fitted image fills the whole draw area.
    const QPoint p(103, 228);  // image point (0.25, 0.75)
    ASSERT_TRUE(img.IsOnImage(p));
    const QPointF rel = img.MapToImagePosRel(p);
    EXPECT_NEAR(rel.x(), 0.25, 1e-6);
    EXPECT_NEAR(rel.y(), 0.75, 1e-6);

    send(&img, QEvent::MouseButtonDblClick, Qt::LeftButton, p);
    EXPECT_FLOAT_EQ(img.GetZoom(), 5.0f);
    EXPECT_NEAR(img.GetCentre().x(), 0.25, 1e-6);
    EXPECT_NEAR(img.GetCentre().y(), 0.75, 1e-6);
    img.CalcDrawRect();
    // One image pixel per screen pixel, the clicked point in the middle.
    EXPECT_DOUBLE_EQ(img.GetTarget().width(), 2000.0);
    EXPECT_DOUBLE_EQ(img.GetTarget().height(), 1500.0);
    // The target's left edge is the middle of the view less the centre's distance into the image:
    // 3 + 200 - 0.25 * 2000 = -297. Vertically it is 3 + 150 - 0.75 * 1500 = -972. Negative values
    // mean the image reaches beyond the view.
    EXPECT_NEAR(img.GetTarget().x(), 3 + 200 - 500.0, 1e-3);
    EXPECT_NEAR(img.GetTarget().y(), 3 + 150 - 1125.0, 1e-3);

    // The same double click at actual size goes the other way, back to the fitted view, so the
    // current zoom decides the direction.
    send(&img, QEvent::MouseButtonDblClick, Qt::LeftButton, p);
    EXPECT_FLOAT_EQ(img.GetZoom(), 1.0f);
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(updates.at(1).at(0).toUInt(), 4u);
}

TEST(RawModuleImage, PanningMovesOnlyWhileTheMouseIsOverTheImage)
{
    // A wide image: at zoom 2 it fills the width but leaves bands above
    // and below it.
    Preview v(4000, 1000);
    CRawModuleImage &img = v.image;
    // The fitted view is 400 x 100, so zoom 2 makes it 800 x 200. The 200 rows are centred in the
    // 300 available, which leaves 50 rows free above and below.
    img.SetZoom(2.0f);
    img.CalcDrawRect();
    ASSERT_DOUBLE_EQ(img.GetTarget().height(), 200.0);  // rows 53..253

    const QPoint start(200, 150);
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, start);
    ASSERT_EQ(img.GetMode(), CRawModuleImage::ePANNING);
    moveTo(&img, QPoint(160, 150), Qt::LeftButton);
    // Dragging to the left brings the right part of the image into view, so the relative centre
    // grows.
    const double afterDrag = img.GetCentre().x();
    EXPECT_GT(afterDrag, 0.5);
    // Off the image (the band above it): the position freezes.
    moveTo(&img, QPoint(120, 20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(img.GetCentre().x(), afterDrag);
    // Back on the image: only the movement since the last position counts.
    moveTo(&img, QPoint(100, 150), Qt::LeftButton);
    EXPECT_GT(img.GetCentre().x(), afterDrag);
    // The way from x = 120 to 100 is 20 pixels, less than the first drag of 40. If the stretch
    // made off the image counted as well, it would be 60 pixels and the gain would exceed that of
    // the first drag.
    EXPECT_LT(img.GetCentre().x() - afterDrag, afterDrag - 0.5 + 1e-9);
    send(&img, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(100, 150));
    EXPECT_EQ(img.GetMode(), CRawModuleImage::eIDLE);

    // A press off the image never starts panning.
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 20));
    EXPECT_EQ(img.GetMode(), CRawModuleImage::eIDLE);

    // At the fitted view the centre is fixed.
    img.SetZoom(1.0f);
    img.CalcDrawRect();
    // Zoom 1 shows the whole image, so the centre goes back to 0.5 even though panning had moved
    // it.
    EXPECT_DOUBLE_EQ(img.GetCentre().x(), 0.5);
}

TEST(RawModuleImage, SpinnerOnlyAfterTheDelayAndNeverForAQuickResult)
{
    Frame frame(MakeSeries(1, 8, 6));
    CRawModuleImage img(nullptr);
    img.resize(206, 206);
    img.Init();
    SRawModuleData data;

    img.Update(true, 0, &data);
    EXPECT_TRUE(img.IsPending());
    EXPECT_TRUE(img.IsThreadRunning());
    EXPECT_TRUE(frame.module->IsBusy());
    EXPECT_TRUE(img.DelayTimer()->isActive());
    // The test never waits for these intervals. It calls the step handler directly, which keeps
    // the result independent of the machine's speed.
    EXPECT_EQ(img.DelayTimer()->interval(), 500);
    EXPECT_EQ(img.StepTimer()->interval(), 100);
    // Steps before the delay has run out show nothing.
    img.OnProgressTimeout();
    img.OnProgressTimeout();
    EXPECT_FALSE(img.IsSpinnerVisible());
    EXPECT_EQ(img.GetSpinnerIndex(), 0);

    QSignalSpy updates(&img, &CRawModuleLabel::SigUpdate);
    FinishCalculation();
    EXPECT_FALSE(img.IsPending());
    EXPECT_FALSE(img.IsThreadRunning());
    EXPECT_FALSE(img.IsSpinnerVisible());
    EXPECT_FALSE(frame.module->IsBusy());
    // The running thread is shared by all labels, so it has to be cleared before another label can
    // start a calculation.
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    // Image 2 is the developed result; image 1 is the source, shown while the right button is
    // held.
    EXPECT_EQ(img.GetShownImage(), 2);
    EXPECT_EQ(img.GetExposureIndex(), 0);
    ASSERT_EQ(updates.count(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
    // The shown picture is the developed result buffer.
    const QImage shown = img.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(8, 6));
    // The result points into the calculation buffer and is no copy of it, so it can be used only
    // as long as that buffer keeps its memory.
    EXPECT_EQ(img.GetResult().m_pData, img.GetCalcBuffer()->GetData());
    EXPECT_EQ(shown, Displayed(img.GetResult()));
    // A step timer that still fires after the result does nothing.
    img.OnProgressTimeout();
    EXPECT_FALSE(img.IsSpinnerVisible());

    // A slow calculation: once the delay has run out the spinner turns.
    img.Update(true, 0, &data);
    // The step handler looks at whether the delay timer is still active, so stopping it has the
    // same effect as letting the 500 ms run out.
    img.DelayTimer()->stop();
    img.OnProgressTimeout();
    EXPECT_TRUE(img.IsSpinnerVisible());
    // The index counts downwards and wraps: from 0 to 15, then 14. The 16 dots stand 22.5 degrees
    // apart.
    EXPECT_EQ(img.GetSpinnerIndex(), 15);
    // Dot 15 (at -22.5 degrees, radius 40 around the middle) is the white one.
    QImage shot(img.size(), QImage::Format_RGB32);
    img.render(&shot);
    // The middle of the 206-pixel widget is 103. Dot 15 lies at 103 + 40 * cos(22.5) = 140 and, as
    // y grows downwards, at 103 + 40 * sin(22.5) = 118. Dot 0 lies straight to the right at 103 +
    // 40 = 143.
    EXPECT_EQ(shot.pixel(140, 118), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(143, 103), qRgb(0, 0, 0));
    img.OnProgressTimeout();
    EXPECT_EQ(img.GetSpinnerIndex(), 14);
    FinishCalculation();
    EXPECT_FALSE(img.IsSpinnerVisible());
}

TEST(RawModuleImage, PendingLabelWaitsWhileTheDialogIsBusy)
{
    Frame frame(MakeSeries(1, 4, 4));
    CRawModuleImage img(nullptr);
    img.Init();
    SRawModuleData data;
    // Busy with something else (a pick).
    ASSERT_TRUE(frame.module->BeginBusy(nullptr));
    // The busy dialog keeps the thread from starting, but the request is not lost: the label stays
    // pending.
    img.Update(true, 0, &data);
    EXPECT_TRUE(img.IsPending());
    EXPECT_FALSE(img.IsThreadRunning());
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    // No exposure chosen: never calculates.
    frame.module->EndBusy();
    // With false as first argument no new calculation is requested. This call and the next one act
    // on the pending state left by the first update.
    img.Update(false, -1, &data);
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    // The next update retries.
    img.Update(false, 0, &data);
    EXPECT_TRUE(img.IsThreadRunning());
    FinishCalculation();
    EXPECT_FALSE(img.IsPending());
}

TEST(RawModuleImage, ResultBufferWithoutMemoryEndsTheCalculation)
{
    Frame frame(MakeSeries(1, 4, 4));
    CExposure *e = frame.Series()->m_exposures.at(0);
    // A size no allocation can hold (the pixels themselves are not read).
    const int w = e->m_iWidth, h = e->m_iHeight;
    // Together the two sides make 2^60 pixels. The real size is kept and put back at the end,
    // because the exposure belongs to the frame's series, which outlives this test's changes.
    e->m_iWidth = 1 << 30;
    e->m_iHeight = 1 << 30;
    int boxes = 0;
    // Must be queued before Update, which opens the box itself and does not return until it has
    // been answered.
    AnswerNextBox(&boxes);
    CRawModuleImage img(nullptr);
    img.Init();
    QPixmap old(4, 4);
    old.fill(Qt::red);
    // An old picture is set so that the null pixmap at the end proves the failure cleared it, and
    // not that it was never there.
    img.setPixmap(old);
    SRawModuleData data;
    img.Update(true, 0, &data);
    // The failure also ends the pending state. If it stayed, the next update would try again and
    // bring up the same box.
    EXPECT_FALSE(img.IsPending());
    EXPECT_FALSE(img.IsThreadRunning());
    EXPECT_FALSE(frame.module->IsBusy());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(CRawModuleLabel::RunningThread(), nullptr);
    EXPECT_TRUE(img.pixmap().isNull());
    e->m_iWidth = w;
    e->m_iHeight = h;
}

TEST(RawModuleImage, PipetteReadsTheShownPixel)
{
    Frame frame;
    CRawModuleImage img(nullptr);
    img.resize(406, 306);
    img.Init();
    // Each pixel gets its own colour, with red telling the column and green the row, so the colour
    // read back shows which pixel was hit. The 4 x 3 picture is drawn at 100 times its size.
    QImage picture(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(10 * x, 100 + 10 * y, 200));
    img.setPixmap(QPixmap::fromImage(picture));
    img.CalcDrawRect();

    QSignalSpy pick(&img, &CRawModuleImage::SigPickColor);
    QSignalSpy colour(&img, &CRawModuleImage::SigSetColor);
    img.OnPickColor(true);
    EXPECT_EQ(img.GetMode(), CRawModuleImage::ePICK_COLOR);
    EXPECT_EQ(frame.module->PickTarget(), &img);

    // Relative (0.3, 0.6) -> pixel (round(1.2), round(1.8)) = (1, 2).
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3 + 120, 3 + 180));
    // The press only sends signals: SigPickColor(false) asks for the end of the pick, and the mode
    // changes when OnPickColor(false) comes back. No panel is connected here, so the test gives
    // that answer itself.
    ASSERT_EQ(pick.count(), 1);
    EXPECT_FALSE(pick.at(0).at(0).toBool());
    ASSERT_EQ(colour.count(), 1);
    // Green 120 proves the rounding; cutting 1.8 down to row 1 would have given 110.
    EXPECT_EQ(colour.at(0).at(0).value<QColor>(), QColor(10, 120, 200));
    // The panel answers with OnPickColor(false): the pick ends.
    img.OnPickColor(false);
    EXPECT_EQ(img.GetMode(), CRawModuleImage::eIDLE);
    EXPECT_FALSE(frame.module->IsBusy());

    // Without a picture nothing is picked and the pick stays on.
    CRawModuleImage blank(nullptr);
    blank.resize(406, 306);
    blank.Init();
    blank.OnPickColor(true);
    QSignalSpy blankColour(&blank, &CRawModuleImage::SigSetColor);
    send(&blank, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(100, 100));
    EXPECT_EQ(blankColour.count(), 0);
    EXPECT_EQ(blank.GetMode(), CRawModuleImage::ePICK_COLOR);
    // This pick is still on, so it is ended while the frame still exists.
    blank.OnAbort();
    blank.OnPickColor(false);
}

TEST(RawModuleImage, HorizonCorrectionPerLineAngle)
{
    // The line is turned to the nearest multiple of 90 degrees, and the correction is that
    // multiple less the angle: 100 gives 90 - 100 = -10, 350 gives 360 - 350 = 10. Exactly halfway
    // the higher multiple wins, so 45 gives 90 - 45 = +45 and not -45.
    const struct
    {
        double angle, correction;
    } cases[] = {{0, 0}, {10, -10}, {44.5, -44.5}, {45, 45}, {100, -10}, {135, 45},
                 {190, -10}, {225, 45}, {300, -30}, {315, 45}, {350, 10}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CRawModuleImage::RotationCorrection(c.angle), c.correction) << c.angle;
    // The second argument is the present rotation in sixtieths of a degree and is added before the
    // nearest axis is chosen; here it lifts 44 degrees over the boundary at 45. An angle of 320 is
    // nearest to 360, which counts as axis 0 again.
    EXPECT_EQ(CRawModuleImage::RotationAxis(10, 0), 0);
    EXPECT_EQ(CRawModuleImage::RotationAxis(44, 120), 1);  // 44 + 2 degrees
    EXPECT_EQ(CRawModuleImage::RotationAxis(320, 0), 0);
}

TEST(RawModuleImage, HorizonLineSetsTheRotation)
{
    Frame frame;
    CRawModuleImage img(nullptr);
    img.resize(406, 306);
    img.Init();
    QPixmap pm(400, 300);
    pm.fill(Qt::gray);
    img.setPixmap(pm);
    img.CalcDrawRect();
    SRawModuleImageLinks imageLinks;
    // The image asks for the slider's state through this callback and holds no pointer to a
    // slider. Values are sixtieths of a degree, so the limits of 1200 stand for 20 degrees each
    // way.
    imageLinks.rotateSlider = [] {
        SRawModuleRotateSlider s;
        s.valid = true;
        s.value = 0;
        s.minimum = -1200;
        s.maximum = 1200;
        return s;
    };
    img.SetLinks(imageLinks);
    QSignalSpy set(&img, &CRawModuleImage::SigSetRotate);
    QSignalSpy pick(&img, &CRawModuleImage::SigPickRotate);

    // A line at exactly 45 degrees: corrected by +45, beyond the limit.
    img.OnPickRotate(true);
    EXPECT_EQ(img.GetMode(), CRawModuleImage::ePICK_ROTATE);
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(100, 200));
    moveTo(&img, QPoint(150, 150), Qt::LeftButton);
    // The new value is the slider's value less the correction in sixtieths: 0 - 45 * 60 = -2700,
    // which lies below the minimum of -1200.
    EXPECT_EQ(img.GetRotateNew(), -45 * 60);
    EXPECT_FALSE(img.IsRotateInBounds());
    send(&img, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(150, 150));
    // A line beyond the limit sets no rotation, yet its release still asks for the end of the
    // pick.
    EXPECT_EQ(set.count(), 0);
    ASSERT_EQ(pick.count(), 1);
    EXPECT_FALSE(pick.at(0).at(0).toBool());
    img.OnPickRotate(false);
    EXPECT_FALSE(frame.module->IsBusy());

    // A slightly tilted line within the limit is applied.
    img.OnPickRotate(true);
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(100, 150));
    moveTo(&img, QPoint(300, 130), Qt::LeftButton);
    const double a = QLineF(QPointF(100, 150), QPointF(300, 130)).angle();
    // The line rises 20 pixels over 200, about 5.71 degrees. Its correction is -5.71, so the new
    // value is 0 + 343, positive and within 1200.
    const int expected = -Helper::Round(float(-a * 60.0));
    EXPECT_TRUE(img.IsRotateInBounds());
    send(&img, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(300, 130));
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0).at(0).toInt(), expected);
    EXPECT_GT(expected, 0);
    img.OnPickRotate(false);

    // Press and release without a drag applies nothing.
    img.OnPickRotate(true);
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(200, 150));
    send(&img, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(200, 150));
    EXPECT_EQ(set.count(), 1);
    // The spies count over the whole test: each of the three picks so far has asked once for its
    // end, while only the second has set a rotation.
    EXPECT_EQ(pick.count(), 3);
    img.OnPickRotate(false);

    // A right press cancels; a release off the image ends the pick.
    img.OnPickRotate(true);
    send(&img, QEvent::MouseButtonPress, Qt::RightButton, QPoint(200, 150));
    // The right button cancels on the press itself, without waiting for its release.
    EXPECT_EQ(pick.count(), 4);
    img.OnPickRotate(false);
    EXPECT_EQ(img.GetMode(), CRawModuleImage::eIDLE);
}

TEST(RawModuleImage, AllowedRangePieFromFiftyPixels)
{
    CRawModuleImage img(nullptr);
    img.resize(406, 306);
    img.Init();
    QPixmap pm(400, 300);
    pm.fill(Qt::gray);
    img.setPixmap(pm);
    img.CalcDrawRect();
    // Captured by reference, so changing this flag later alters what the image gets the next time
    // it asks for the settings.
    bool showAngle = true;
    SRawModuleImageLinks imageLinks;
    imageLinks.rotate = [&showAngle] {
        SRawModuleRotateSettings s;
        s.showAngle = showAngle;
        return s;
    };
    img.SetLinks(imageLinks);
    Frame frame;
    img.OnPickRotate(true);
    send(&img, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 150));
    // The pie appears at 50 pixels with a radius of 50 and then grows by a fifth of the extra
    // length: 100 gives 50 + 50 / 5 = 60, and 300 gives 50 + 250 / 5 = 100. One pixel less than 50
    // shows none.
    const struct
    {
        int length;
        double radius;
    } cases[] = {{49, 0.0}, {50, 50.0}, {100, 60.0}, {300, 100.0}};
    for (const auto &c : cases) {
        moveTo(&img, QPoint(50 + c.length, 150), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(img.RotatePieRadius(), c.radius) << c.length;
    }
    // The line as drawn: white while within the limit, red beyond it.
    const auto reddest = [&img](const QPoint &around) {
        QImage shot(img.size(), QImage::Format_RGB32);
        img.render(&shot);
        int best = -255;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QRgb p = shot.pixel(around + QPoint(dx, dy));
                best = std::max(best, qRed(p) - qGreen(p));
            }
        return best;
    };
    moveTo(&img, QPoint(150, 150), Qt::LeftButton);
    ASSERT_TRUE(img.IsRotateInBounds());
    // Each probed point is the middle of the current line: (50, 150) to (150, 150) has (100, 150),
    // and (50, 150) to (150, 50) has (100, 100).
    EXPECT_LT(reddest(QPoint(100, 150)), 10);
    moveTo(&img, QPoint(150, 50), Qt::LeftButton);
    ASSERT_FALSE(img.IsRotateInBounds());
    EXPECT_GT(reddest(QPoint(100, 100)), 100);
    showAngle = false;
    // The line is still about 141 pixels long, so the zero radius comes from the setting alone.
    EXPECT_DOUBLE_EQ(img.RotatePieRadius(), 0.0);
    img.OnAbort();
    img.OnPickRotate(false);
}

TEST(RawModuleImage, RightButtonShowsTheSourceUntilReleased)
{
    Frame frame(MakeSeries(1, 8, 6));
    CRawModuleImage img(nullptr);
    img.resize(206, 206);
    img.Init();
    SRawModuleData data;
    // The developed picture has to differ from the source, or the checks below could not tell
    // which of the two is shown.
    data.SetFloatValue(SRawModuleData::eEXPOSE_BRILLIANCE, 0.9f);
    img.Update(true, 0, &data);
    FinishCalculation();
    const QImage developed = Displayed(img.GetResult());
    const QImage source = Displayed(img.GetSource());
    ASSERT_NE(developed, source);
    // The finished calculation has put in a new pixmap, so the draw area is worked out again
    // before the press is placed in it.
    img.CalcDrawRect();
    send(&img, QEvent::MouseButtonPress, Qt::RightButton, QPoint(100, 100));
    EXPECT_EQ(img.GetShownImage(), 1);
    EXPECT_EQ(img.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), source);
    send(&img, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(100, 100));
    // The release brings back the result already calculated; no new calculation has to finish
    // first.
    EXPECT_EQ(img.GetShownImage(), 2);
    EXPECT_EQ(img.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), developed);
}

TEST(RawModuleImage, GridDrawnWhenSwitchedOn)
{
    CRawModuleImage img(nullptr);
    img.resize(206, 206);
    img.Init();
    QPixmap pm(200, 200);
    pm.fill(Qt::black);
    img.setPixmap(pm);
    bool on = false;
    SRawModuleImageLinks imageLinks;
    imageLinks.grid = [&on] {
        SRawModuleGridSettings g;
        g.enabled = on;
        // Full opacity makes the grid lines pure white over the black pixmap; anything less would
        // mix the two. The middle of the 200-pixel draw area lies at x = 3 + 100 = 103.
        g.opacity = 1.0f;
        return g;
    };
    img.SetLinks(imageLinks);
    QImage shot(img.size(), QImage::Format_RGB32);
    // IsGridDrawn tells about the last painting, so each check needs a render before it. The
    // second render also asks the callback for the settings again.
    img.render(&shot);
    EXPECT_FALSE(img.IsGridDrawn());
    on = true;
    img.render(&shot);
    EXPECT_TRUE(img.IsGridDrawn());
    // The centre cross in white.
    EXPECT_EQ(shot.pixel(103, 40), qRgb(255, 255, 255));
}

TEST(RawModuleImage, InTheDialogGridAndHorizonComeFromTheControls)
{
    Frame frame(MakeSeries(1, 400, 300));
    CRawModule *module = frame.module.get();
    CRawModuleImage *img = module->Image();
    CRawModuleControls *controls = module->Controls();
    ASSERT_NE(img, nullptr);
    ASSERT_NE(controls, nullptr);
    controls->Reset();
    CRawModuleGridControl *grid = controls->GetGridControl();
    CRawModuleRotatePicker *picker = controls->GetRotatePicker();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetRotateSlider(), nullptr);

    img->Init();
    QPixmap pm(400, 300);
    pm.fill(Qt::black);
    img->setPixmap(pm);
    QImage shot(module->size(), QImage::Format_RGB32);

    // The grid shows once it is switched on in its own group.
    controls->OnGroupSelected(grid->GetGroupIndex());
    img->render(&shot);
    EXPECT_FALSE(img->IsGridDrawn());
    grid->OnGridEnable(true);
    img->render(&shot);
    EXPECT_TRUE(img->IsGridDrawn());

    // A horizon line within +-20 degrees becomes the rotation slider's value.
    // (The dialog's layout has given the preview its own size by now.)
    img->CalcDrawRect();
    const QRectF t = img->GetTarget();
    // The points are taken from the real target, as the layout decides its size. The line falls by
    // 1/20 of the width over 2/3 of it, a slope of 0.075 or about 4.3 degrees, well within the
    // limit.
    const QPoint from = t.center().toPoint() - QPoint(int(t.width() / 3), 0);
    const QPoint to = t.center().toPoint() + QPoint(int(t.width() / 3), int(t.width() / 20));
    // A start value other than 0 shows that the correction is applied on top of the present
    // rotation: about 120 - 257 = -137.
    picker->GetRotateSlider()->SetValue(120, true);  // two degrees
    img->OnPickRotate(true);
    EXPECT_EQ(module->PickTarget(), img);
    send(img, QEvent::MouseButtonPress, Qt::LeftButton, from);
    moveTo(img, to, Qt::LeftButton);
    ASSERT_TRUE(img->IsRotateInBounds());
    // Read before the release, because the release ends the pick.
    const int expected = img->GetRotateNew();
    const double a = QLineF(QPointF(from), QPointF(to)).angle();
    EXPECT_EQ(expected, 120 - Helper::Round(float((360.0 - a) * 60.0)));
    send(img, QEvent::MouseButtonRelease, Qt::LeftButton, to);
    // No link or signal is set up by this test; the value reaches the slider through the dialog's
    // own connections.
    EXPECT_EQ(picker->GetRotateSlider()->GetValue(), expected);
    // The pick has ended through the panel: the dialog is free again.
    EXPECT_EQ(img->GetMode(), CRawModuleImage::eIDLE);
    EXPECT_FALSE(module->IsBusy());
    EXPECT_FALSE(picker->GetHorizonButton()->isChecked());
}
