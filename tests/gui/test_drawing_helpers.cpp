// Geometry, colour, checkerboard and shadowed-figure helpers.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gui/CRGB48Buffer.h"
#include "gui/drawing_helpers.h"

namespace {

// Checks the drawing helpers by their return values and by the pixels they leave in in-memory
// images, so no window is needed. Pure geometry and colour functions are compared with worked
// results. The painting helpers draw into an image filled with a known colour, where single pixels
// then show what was covered, in which order, and what was left alone.
struct FitCase
{
    QSize size, reference, expected;
};

TEST(DrawingHelpers, FitSizeToAspectKeepsTheReferenceShape)
{
    // One side shrinks to match the reference: for 1600 by 900, the height becomes 400 * 900 /
    // 1600 = 225. An empty reference has no shape, so the size is returned unchanged.
    const FitCase cases[] = {
        {{400, 400}, {1600, 900}, {400, 225}},
        {{400, 400}, {900, 1600}, {225, 400}},
        {{400, 400}, {0, 0}, {400, 400}},
        {{400, 200}, {800, 400}, {400, 200}},
    };
    for (const FitCase &c : cases)
        EXPECT_EQ(GUI::FitSizeToAspect(c.size, c.reference), c.expected) << c.reference.width();
}

TEST(DrawingHelpers, RectanglePredicatesAndClamps)
{
    const QRect r(0, 0, 10, 10);
    // Larger means strictly larger in both directions: 10 against 10 fails although 10 exceeds 5.
    // IsRectAtLeast accepts the equal width.
    EXPECT_FALSE(GUI::IsRectLargerThan(r, QSize(10, 5)));
    EXPECT_TRUE(GUI::IsRectAtLeast(r, QSize(10, 5)));
    EXPECT_TRUE(GUI::IsRectLargerThan(r, QSize(9, 9)));
    // These corners give a rectangle of width and height 0, which is refused even against a size
    // of 0 by 0.
    EXPECT_FALSE(GUI::IsRectAtLeast(QRect(QPoint(5, 5), QPoint(4, 4)), QSize(0, 0)));

    // Both corners are inclusive. Left goes from -5 to 0, right from 50 to 39 and bottom from 120
    // to 99, while top 3 is already inside.
    QRect c(QPoint(-5, 3), QPoint(50, 120));
    GUI::RectClamp(c, QRect(QPoint(0, 0), QPoint(39, 99)));
    EXPECT_EQ(c, QRect(QPoint(0, 3), QPoint(39, 99)));

    // The upper limit comes before the lower one: x rises from -3 to 0, y drops from 70 to 50.
    EXPECT_EQ(GUI::PointClamp(QPoint(-3, 70), QPoint(10, 50), QPoint(0, 0)), QPoint(0, 50));
    EXPECT_EQ(GUI::PointMax(QPoint(1, 9), QPoint(4, 2)), QPoint(4, 9));
    EXPECT_EQ(GUI::PointMin(QPoint(1, 9), QPoint(4, 2)), QPoint(1, 2));
}

TEST(DrawingHelpers, Colours)
{
    // The largest channel is scaled to 255, a factor of 255 / 204 = 1.25, giving 63.75 and 127.5
    // for the others; the tolerance of 1 covers the rounding.
    const QColor n = GUI::NormalizeColor(QColor(51, 102, 204));
    EXPECT_NEAR(n.red(), 64, 1);
    EXPECT_NEAR(n.green(), 128, 1);
    EXPECT_EQ(n.blue(), 255);
    // Black has no largest channel to scale by and comes back as it is.
    EXPECT_EQ(GUI::NormalizeColor(QColor(0, 0, 0)), QColor(0, 0, 0));
    const QColor hsv = QColor::fromHsv(200, 100, 100);
    EXPECT_EQ(GUI::NormalizeColor(hsv), hsv);

    // Alpha is blended too, and 127.5 rounds up to 128.
    EXPECT_EQ(GUI::LerpColor(QColor(0, 0, 0, 0), QColor(200, 100, 50, 255), 0.5f), QColor(100, 50, 25, 128));
    // The ping-pong blend reaches the second colour in full at the midpoint, where the plain blend
    // is only halfway.
    EXPECT_EQ(GUI::PingPongColor(QColor(0, 0, 0), QColor(200, 100, 50), 0.5f), QColor(200, 100, 50));
    EXPECT_EQ(GUI::ColorDistance(QColor(255, 255, 255), QColor(0, 0, 0)), 765);
}

TEST(DrawingHelpers, CheckerboardPattern)
{
    QImage image(1200, 800, QImage::Format_RGB32);
    // Magenta is neither checkerboard colour, so an unpainted spot would show up in the checks.
    image.fill(Qt::magenta);
    ASSERT_TRUE(GUI::DrawCheckerboard(image, 24, QColor(0x585858), QColor(0xA8A8A8)));
    // 50-pixel squares; the top-left one shows the background.
    EXPECT_EQ(image.pixel(10, 10), 0xFF585858u);
    EXPECT_EQ(image.pixel(60, 10), 0xFFA8A8A8u);
    EXPECT_EQ(image.pixel(10, 60), 0xFFA8A8A8u);
    EXPECT_EQ(image.pixel(60, 60), 0xFF585858u);

    // Small images never get squares below 16 pixels.
    QImage small(200, 100, QImage::Format_RGB32);
    ASSERT_TRUE(GUI::DrawCheckerboard(small, 24, QColor(0x585858), QColor(0xA8A8A8)));
    EXPECT_EQ(small.pixel(15, 0), 0xFF585858u);
    EXPECT_EQ(small.pixel(16, 0), 0xFFA8A8A8u);

    // A count of zero or an invalid colour is refused before anything is painted, which the
    // comparison with the deep copy confirms.
    QImage untouched(32, 32, QImage::Format_RGB32);
    untouched.fill(Qt::magenta);
    const QImage before = untouched.copy();
    EXPECT_FALSE(GUI::DrawCheckerboard(untouched, 0, Qt::black, Qt::white));
    EXPECT_FALSE(GUI::DrawCheckerboard(untouched, 4, QColor(), Qt::white));
    EXPECT_EQ(untouched, before);
    QImage null;
    EXPECT_FALSE(GUI::DrawCheckerboard(null, 4, Qt::black, Qt::white));
}

TEST(DrawingHelpers, ConvertARGB32ToRGB48WidensBytes)
{
    const uchar src[8] = {0x80, 0xFF, 0x00, 0x12, 0x01, 0x02, 0x03, 0x04}; // B G R A, B G R A
    unsigned short dst[6] = {};
    Helper::ConvertARGB32ToRGB48(QSize(2, 1), dst, src);
    // Each byte is repeated in both halves of the word, 0x80 to 0x8080. The order turns from blue
    // first to red first, and alpha is dropped.
    const unsigned short expected[6] = {0x0000, 0xFFFF, 0x8080, 0x0303, 0x0202, 0x0101};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dst[i], expected[i]) << i;
    unsigned short keep[3] = {7, 7, 7};
    // Neither a height of 0 nor a null source may write to the target.
    Helper::ConvertARGB32ToRGB48(QSize(1, 0), keep, src);
    Helper::ConvertARGB32ToRGB48(QSize(1, 1), keep, nullptr);
    EXPECT_EQ(keep[0], 7);
}

TEST(DrawingHelpers, RGB48BufferCheckerboard)
{
    Helper::CRGB48Buffer buffer(QSize(40, 20));
    ASSERT_TRUE(buffer.SetCheckerboard());
    const unsigned short *p = buffer.GetData();
    EXPECT_EQ(p[0], 0x5858);
    // Three words make a pixel, so this is x = 16, the first pixel of the second square.
    EXPECT_EQ(p[3 * 16], 0xA8A8);
    Helper::CRGB48Buffer empty;
    EXPECT_FALSE(empty.SetCheckerboard());
}

TEST(DrawingHelpers, ShadowedFiguresDrawShadowFirstAndKeepThePen)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(1);
    painter.setPen(pen);
    GUI::DrawShadowedLine(&painter, QLine(5, 5, 30, 5), 0);
    GUI::DrawShadowedCircle(&painter, QPoint(20, 25), 0, 3); // r = 0: nothing at all
    EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
    painter.end();
    EXPECT_EQ(image.pixel(10, 5), 0xFFFF0000u);
    // The shadow lies one pixel right of and below the line, on row 6.
    EXPECT_EQ(image.pixel(11, 6), 0xFF2E2E2Eu);
    // Starts at row 15, clear of the line and its shadow, and covers the area around the circle's
    // centre at (20, 25).
    for (int y = 15; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST(DrawingHelpers, TwoToneFrameTopLeftWinsTheCorners)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The top-right and bottom-left corners belong to two edges each, and the first colour takes
    // both; the second colour keeps only the bottom-right one.
    GUI::DrawTwoToneFrame(&painter, QRect(QPoint(1, 1), QPoint(8, 8)), QColor(255, 0, 0), QColor(0, 0, 255));
    painter.end();
    EXPECT_EQ(image.pixel(8, 1), 0xFFFF0000u); // shared top-right corner
    EXPECT_EQ(image.pixel(1, 8), 0xFFFF0000u); // shared bottom-left corner
    EXPECT_EQ(image.pixel(8, 8), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF0000u);
}

} // namespace
