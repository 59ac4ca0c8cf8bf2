// The clickable thumbnail label: its two borders as drawn, the toggle after
// the click signal, and the sticky, blocked and non-highlightable modes.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "gui/HDRExposureLabel.h"
#include "tests/gui/gui_test_support.h"

namespace {

// How many pixels from the left edge, along the middle row, carry the colour.
int leftBorderWidth(const QImage &image, QRgb colour)
{
    const int y = image.height() / 2;
    int x = 0;
    while (x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
        ++x;
    return x;
}

void press(HDRExposureLabel &label)
{
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}

} // namespace

TEST(HDRExposureLabel, ThumbnailSizeAndBordersAsDrawn)
{
    GuiTest::FakeMainWindow window;
    HDRExposureLabel label;
    EXPECT_EQ(label.size(), QSize(104, 60));
    EXPECT_EQ(label.frameShape(), QFrame::Box);
    EXPECT_EQ(label.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);

    struct Case
    {
        int base;
        bool highlighted;
        QRgb colour;
        int width;
    };
    // Highlighted: light border of base + 4; normal: 1 pixel in the theme's
    // border colour (the +2 stop of the gradient is at the left edge's middle
    // only approximately, so the normal case checks the background instead).
    const Case cases[] = {{2, true, 0xdddddd, 6}, {3, true, 0xdddddd, 7}, {2, false, 0x2e2e2e, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " highlighted " << c.highlighted);
        label.setBorderWidth(c.base);
        label.setHighlighted(c.highlighted);
        EXPECT_EQ(label.isHighlighted(), c.highlighted);
        const QString sheet = label.styleSheet();
        EXPECT_FALSE(sheet.contains(QLatin1String("STYLE_"))) << "tags resolved";
        const QImage image = label.grab().toImage();
        if (c.highlighted) {
            EXPECT_TRUE(sheet.contains(QStringLiteral("border-width: %1px").arg(c.width)));
            EXPECT_EQ(leftBorderWidth(image, c.colour), c.width);
        } else {
            EXPECT_TRUE(sheet.contains(QLatin1String("border-width: 1px")));
            // One pixel of border, then the theme background.
            EXPECT_NE(image.pixel(0, image.height() / 2) & 0xFFFFFF, 0x2e2e2eu);
            EXPECT_EQ(image.pixel(1, image.height() / 2) & 0xFFFFFF, 0x2e2e2eu);
        }
    }
}

TEST(HDRExposureLabel, APressTogglesTheHighlightAfterItsSignal)
{
    GuiTest::FakeMainWindow window;
    HDRExposureLabel label;
    std::vector<bool> seen;
    QObject::connect(&label, &HDRExposureLabel::clicked, [&] { seen.push_back(label.isHighlighted()); });
    press(label);
    EXPECT_TRUE(label.isHighlighted());
    press(label);
    EXPECT_FALSE(label.isHighlighted());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // A slot that clears the highlight while handling the click does not
    // change the outcome: the state before the click decides.
    label.setHighlighted(true);
    QObject::connect(&label, &HDRExposureLabel::clicked, [&] { label.setHighlighted(false); });
    press(label);
    EXPECT_FALSE(label.isHighlighted());
}

TEST(HDRExposureLabel, StickyBlockedAndNotHighlightableLabels)
{
    GuiTest::FakeMainWindow window;
    {
        HDRExposureLabel label;
        label.setKeepHighlight(true);
        QSignalSpy clicks(&label, &HDRExposureLabel::clicked);
        press(label);
        press(label);
        press(label);
        EXPECT_TRUE(label.isHighlighted());
        EXPECT_EQ(clicks.count(), 3);
    }
    {
        HDRExposureLabel label;
        label.setClicksBlocked(true);
        QSignalSpy clicks(&label, &HDRExposureLabel::clicked);
        press(label);
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_FALSE(label.isHighlighted());
        EXPECT_TRUE(label.styleSheet().isEmpty()) << "nothing restyled";
    }
    {
        HDRExposureLabel label;
        label.setHighlightable(false);
        QSignalSpy clicks(&label, &HDRExposureLabel::clicked);
        label.setHighlighted(true);
        press(label);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_FALSE(label.isHighlighted());
        EXPECT_TRUE(label.styleSheet().isEmpty());
    }
}

TEST(HDRExposureLabel, DoubleClickEnterAndLeaveAreReported)
{
    HDRExposureLabel label;
    QSignalSpy doubles(&label, &HDRExposureLabel::doubleClicked);
    QSignalSpy entered(&label, &HDRExposureLabel::entered);
    QSignalSpy left(&label, &HDRExposureLabel::left);
    QTest::mouseDClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(&label, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}
