// The colour theme: the STYLE_... placeholder values of a base colour, and the
// interface colours the computation core's drawing routines read.
#pragma once

#include <QString>

struct SStyleTheme
{
    int iStyleCode = 99;         // 0..6 built-in base colours, 99 the free colour
    unsigned uStyleColor = 0x676F77;  // 0xRRGGBB of the free scheme
    bool bStyleBorder = false;   // rounded corners (free scheme only)
    int iStyleFontSize = 2;      // font-size set 0, 1 or 2
};

// Six lower-case hex digits of (r, g, b) x factor per channel: the factor is
// a float widened to double, the product truncated toward zero and clamped to
// 0..255 (so 20 x 0.45f gives 8: 0.45f lies just below 0.45).
QString ScaledColorToHex(int r, int g, int b, float factor);

// The theme's base colour and rounded flag.
void StyleBaseColour(const SStyleTheme &theme, int *r, int *g, int *b, bool *rounded);

// The template with every placeholder replaced (longer names first, so
// STYLE_BACKGROUND+5 is never read as STYLE_BACKGROUND followed by "+5").
// Also tells the core its interface colours, as every replacement does.
QString ReplaceStylePlaceholders(const QString &styleTemplate, const SStyleTheme &theme);

// The four button templates and the menu template, with their tags.
QString AccentButtonStyleTemplate(const QString &normalBackground);
QString GreenRedButtonStyleTemplate(bool red);
QString MenuStyleTemplate();
