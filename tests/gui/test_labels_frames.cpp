// Image label bases, opacity label, section frames and scroll area.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gui/CScrollArea.h"
#include "gui/base_labels.h"
#include "gui/opacity_widgets.h"
#include "gui/section_frames.h"
#include "tests/gui/gui_test_support.h"

namespace {

TEST(CBaseLabel, BorderWidthAndDrawRect)
{
    GUI::CBaseLabel label;
    label.resize(20, 20);
    // A negative width is held to 0.
    label.SetBorderWidth(-3);
    EXPECT_EQ(label.GetBorderWidth(), 0.0f);
    label.SetBorderWidth(10);
    EXPECT_EQ(label.GetDrawRect(), QRectF(0, 0, 0, 0)); // 20 is not more than 20
    label.SetBorderWidth(9.5f);
    // The border is taken off both sides: 20 - 2 * 9.5 leaves 1.
    EXPECT_EQ(label.GetDrawRect(), QRectF(9.5, 9.5, 1, 1));

    GUI::iCBaseLabel ilabel;
    ilabel.resize(20, 20);
    ilabel.SetBorderWidth(0);
    EXPECT_EQ(ilabel.GetBorderWidth(), 0);
    ilabel.SetBorderWidth(3);
    // A QRect built from two points includes both, so (3, 3) to (16, 16) is 14 pixels wide, which
    // is 20 - 2 * 3.
    EXPECT_EQ(ilabel.GetDrawRect(), QRect(QPoint(3, 3), QPoint(16, 16)));
    ilabel.SetBorderWidth(10);
    // With no room left, the corners (0, 0) and (-1, -1) make a rectangle of width and height 0.
    EXPECT_EQ(ilabel.GetDrawRect(), QRect(QPoint(0, 0), QPoint(-1, -1)));
    EXPECT_EQ(ilabel.GetPixmapRect(), QRect(QPoint(0, 0), QPoint(-1, -1)));
}

TEST(CBaseLabel, WidgetToRelativeClampsEachCoordinate)
{
    GUI::CBaseLabel label;
    label.resize(200, 100);
    EXPECT_EQ(label.WidgetToRelative(QPoint(-5, -1)), QPointF(0, 0));
    EXPECT_EQ(label.WidgetToRelative(QPoint(100, 25)), QPointF(0.5, 0.25));
    EXPECT_EQ(label.WidgetToRelative(QPoint(400, 300)), QPointF(1, 1));
    GUI::iCBaseLabel ilabel;
    ilabel.resize(200, 100);
    // Each axis is treated alone: 50 / 200 = 0.25 stays, while 150 / 100 = 1.5 is held to 1.
    EXPECT_EQ(ilabel.WidgetToRelative(QPoint(50, 150)), QPointF(0.25, 1));
}

TEST(CBaseLabel, ThemeColoursComeFromTheStyleTags)
{
    GUI::CBaseLabel label;
    label.resize(10, 10);
    {
        // Without a main window the tags stay unresolved: black, no border.
        EXPECT_EQ(label.GetBackgroundColor(), QColor(Qt::black));
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        label.DrawBorder(&p);
        p.end();
        EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    }
    // The label is older than this window and still gets the new colours, so they are looked up on
    // each call and not kept from construction.
    GuiTest::FakeMainWindow window;
    EXPECT_EQ(label.GetBackgroundColor(), QColor(0x2e, 0x2e, 0x2e));
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A pen unlike the border colour, to show that DrawBorder() puts the painter's state back.
    p.setPen(Qt::green);
    label.DrawBorder(&p);
    EXPECT_EQ(p.pen().color(), QColor(Qt::green)) << "the painter is restored";
    p.end();
    EXPECT_EQ(image.pixel(0, 0), 0xFF6A1A1Au);
    EXPECT_EQ(image.pixel(9, 9), 0xFF6A1A1Au);
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu);
}

TEST(COpacityLabel, PendingStyleAndOpacity)
{
    GUI::COpacityLabel label("Radius");
    label.setStyleSheet("color: white;");
    label.show();
    EXPECT_EQ(label.styleSheet(), "color: white;") << "an empty pending style keeps the sheet";
    // The pending style is taken over on showing. The label is hidden first because show() on a
    // visible widget would cause no new show event.
    label.hide();
    label.m_sPendingStyle = "font: 9px; color: black; background: white;";
    label.show();
    EXPECT_EQ(label.styleSheet(), label.m_sPendingStyle);

    // The text at 30 % opacity is much lighter than at full opacity.
    label.resize(80, 20);
    label.setAlignment(Qt::AlignRight); // ignored
    // Renders the label and returns its lowest grey value, from 0 for black to 255 for white. The
    // darkest pixel belongs to the text, as the style sets black on white.
    auto darkest = [&label] {
        const QImage img = label.grab().toImage();
        int d = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                d = std::min(d, qGray(img.pixel(x, y)));
        return d;
    };
    const int full = darkest();
    label.m_fOpacity = 0.3f;
    const int faded = darkest();
    EXPECT_LT(full, 100);
    // Black at 30 % over white comes to about 255 * 0.7 = 178, so a gap of 80 leaves room for
    // differences in font smoothing.
    EXPECT_GT(faded, full + 80);
    // Left-aligned regardless of the alignment setting: ink in the left half.
    const QImage img = label.grab().toImage();
    bool leftInk = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 20; ++x)
            leftInk = leftInk || qGray(img.pixel(x, y)) < 200;
    EXPECT_TRUE(leftInk);
}

TEST(SectionFrames, NamesAndThemedBorder)
{
    GuiTest::FakeMainWindow window;
    GUI::CLocalSectionFrame local;
    EXPECT_EQ(local.objectName(), "LocalFrame");
    EXPECT_EQ(local.frameStyle(), 54);
    local.show();
    // The sheet arrives with show(), and by then its colour tag is replaced by the scheme's
    // colour.
    EXPECT_EQ(local.styleSheet(), "#LocalFrame { border: 1px solid; border-color: #6a1a1a; }");
    GUI::CGlobalSectionFrame global;
    EXPECT_EQ(global.objectName(), "GlobalFrame");
    global.show();
    EXPECT_TRUE(global.styleSheet().isEmpty());
}

TEST(CScrollArea, BorderOnlyOnRequest)
{
    GuiTest::FakeMainWindow window;
    GUI::CScrollArea plain(nullptr, false);
    EXPECT_TRUE(plain.styleSheet().isEmpty());
    // The border sheet is already there after construction, without a show(), so the main window
    // has to exist before the scroll area.
    GUI::CScrollArea bordered(nullptr, true);
    EXPECT_EQ(bordered.styleSheet(), "QScrollArea { border: 1px solid; border-color: #6a1a1a; }");
}

} // namespace
