// The theme's placeholder values: dark and light shades, prefix order, clamps,
// radii, font sizes and the core's interface colours.
#include <gtest/gtest.h>

#include <QLocale>

#include "engine/engine_settings.h"
#include "gui/style_theme.h"

namespace {

// One row of the table: a theme, a piece of style sheet and the text it must become. The theme is
// held by value, so rows can share one without affecting each other.
struct Case
{
    SStyleTheme theme;
    const char *text;
    const char *expected;
};

// Sets the four fields these tests vary and leaves the rest at the defaults of SStyleTheme.
SStyleTheme theme(int code, unsigned colour, bool rounded, int fontSet)
{
    SStyleTheme t;
    t.iStyleCode = code;
    t.uStyleColor = colour;
    t.bStyleBorder = rounded;
    t.iStyleFontSize = fontSet;
    return t;
}

} // namespace

TEST(StyleTheme, PlaceholderTable)
{
    const SStyleTheme start;  // 99, 0x676F77, square corners, set 2: dark (average 111)
    // Average 127 still takes the dark column. The text grey there is twice the average: 111 gives
    // 222 (de) and 127 gives 254 (fe), so the next lighter shade already passes 255.
    const SStyleTheme grey127 = theme(99, 0x7F7F7F, false, 2);
    const SStyleTheme light = theme(3, 0, true, 0);  // 191 grey; schemes 0..6 are never rounded
    const SStyleTheme roundedFree = theme(99, 0x676F77, true, 1);
    // Colours are scaled per channel and cut, not rounded: 67 6f 77 is 103, 111, 119, and 0.4 of
    // that is 41, 44, 47, or 292c2f. A placeholder yields bare digits, the # stays in the sheet.
    // Were the short name replaced first, "#STYLE_BACKGROUND+5;" would end up as "#292c2f+5;".
    const Case cases[] = {
        {start, "STYLE_BACKGROUND", "292c2f"},
        {start, "STYLE_BACKGROUND+9", "676f77"},
        {start, "STYLE_BORDERCOLOR", "191b1d"},
        {start, "STYLE_MAINCOLOR", "52585f"},
        {start, "STYLE_TEXTCOLOR", "dedede"},
        {start, "STYLE_TEXTCOLOR-4", "c7c7c7"},
        {start, "STYLE_SELECTCOLOR", "0099cb"},
        {start, "STYLE_PROBARTEXTCOL", "f1e7df"},
        {start, "STYLE_BORDERRADIUS-1", "1px"},
        {start, "STYLE_BORDERRADIUS", "1px"},
        {start, "STYLE_FONTSIZEMENU", "16px"},
        {start, "STYLE_FONTSIZESPINBOX", "13px"},
        // The longer name wins over its prefix.
        {start, "#STYLE_BACKGROUND+5;", "#42484d;"},
        {start, "a STYLE_BOXCOLOR-1 b STYLE_BOXCOLOR", "a 32363a b 33373b"},
        // Text shades clamp at 255.
        {grey127, "STYLE_TEXTCOLOR+2", "ffffff"},
        {grey127, "STYLE_TEXTCOLOR+1", "ffffff"},
        {grey127, "STYLE_TEXTCOLOR", "fefefe"},
        // A light theme takes the light column.
        {light, "STYLE_BACKGROUND", "989898"},
        {light, "STYLE_TEXTCOLOR", "4c4c4c"},
        {light, "STYLE_SELECTCOLOR", "00c8ff"},
        {light, "STYLE_PROBARTEXTCOL", "212121"},
        {light, "STYLE_MAINCOLOR+5", "dbdbdb"},
        {light, "STYLE_BORDERRADIUS-3 STYLE_BORDERRADIUS+1", "0px 6px"},
        {light, "STYLE_FONTSIZEMENU STYLE_FONTSIZETOOLTIP", "11px 10px"},
        {roundedFree, "STYLE_BORDERRADIUS-3 STYLE_BORDERRADIUS-2 STYLE_BORDERRADIUS", "4px 5px 6px"},
        {roundedFree, "STYLE_FONTSIZEHEADLINE", "11px"},
        // Nothing to replace.
        {start, "QWidget { color: red; }", "QWidget { color: red; }"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceStylePlaceholders(QString::fromLatin1(c.text), c.theme), QString::fromLatin1(c.expected))
            << c.text;
}

TEST(StyleTheme, ScaledColourTruncatesTheSinglePrecisionFactor)
{
    // The exact product is about 8.9999998, which is cut to 8. Multiplying in single precision
    // would round it to 9 before the cut and give 090909.
    EXPECT_EQ(ScaledColorToHex(20, 20, 20, 0.45f), QString("080808"));  // 0.45f < 0.45
    // Covers three channel cases: 510 is clamped to ff, 0 stays 0, and 2 is padded to two digits.
    EXPECT_EQ(ScaledColorToHex(255, 0, 1, 2.0f), QString("ff0002"));
    EXPECT_EQ(ScaledColorToHex(0, 0, 0, 1.0f), QString("000000"));
}

TEST(StyleTheme, TellsTheCoreItsColours)
{
    // The core gets its colours as a side effect of the replacement, even when there is no text to
    // replace. Background and highlight match STYLE_BACKGROUND and STYLE_MAINCOLOR in the table
    // above.
    ReplaceStylePlaceholders(QString(), SStyleTheme());
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x292C2F);
    EXPECT_EQ(MP_UI_GetButtonColor(), 0x383D41);
    EXPECT_EQ(MP_UI_GetButtonHighlightColor(), 0x52585F);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0xAFAFAF);

    // A second call with another theme must overwrite what the first one left in the core.
    ReplaceStylePlaceholders(QString(), theme(3, 0, false, 2));
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x989898);
    EXPECT_EQ(MP_UI_GetButtonHighlightColor(), 0xBFBFBF);
    EXPECT_EQ(MP_UI_GetLineColor(1), 0x5F5F5F);
}

TEST(StyleTheme, SameTextUnderAnyLocale)
{
    // Mixes a font size, a colour and a radius, so each kind of number formatting is exercised.
    const QString sheet = QStringLiteral("a: STYLE_FONTSIZEMENU; b: #STYLE_MAINCOLOR-2; c: STYLE_BORDERRADIUS+1");
    const QString plain = ReplaceStylePlaceholders(sheet, SStyleTheme());
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ReplaceStylePlaceholders(sheet, SStyleTheme()), plain);
    // The default locale is global to the process, so it must be restored for later tests. The
    // check above is an EXPECT, which lets this line run even when it fails.
    QLocale::setDefault(before);
}
