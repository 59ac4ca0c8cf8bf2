// Placeholder values of the colour theme and the button and menu templates.
#include "gui/style_theme.h"

#include <algorithm>

#include "engine/engine_settings.h"

namespace {

// Turns style templates with STYLE_ placeholders into finished style-sheet text for one theme.
// ReplaceStylePlaceholders takes the base colour, decides between dark and light by its grey
// average, and rewrites one tag group after another with the factors held in Shade tables. The
// same pass hands the computation core its interface colours, so a call does more than return
// text. The template functions at the end only build tagged text, which has to go through that
// replacement before Qt can use it.
struct Shade
{
    const char *name;
    // Factors on the 0..255 channels: dark applies when the base colour's average is below 128,
    // light otherwise.
    float dark;
    float light;
};

// Each group lists longer names before the name that is their prefix.
const Shade kBackground[] = {
    {"STYLE_BACKGROUND+9", 1.0f, 0.89f}, {"STYLE_BACKGROUND+6", 0.8f, 0.86f}, {"STYLE_BACKGROUND+5", 0.65f, 0.85f},
    {"STYLE_BACKGROUND+4", 0.6f, 0.84f}, {"STYLE_BACKGROUND+3", 0.55f, 0.83f}, {"STYLE_BACKGROUND+2", 0.5f, 0.82f},
    {"STYLE_BACKGROUND+1", 0.45f, 0.81f}, {"STYLE_BACKGROUND", 0.4f, 0.8f},
};
const Shade kBorder[] = {
    {"STYLE_BORDERCOLOR+3", 0.38f, 0.73f}, {"STYLE_BORDERCOLOR+2", 0.37f, 0.72f},
    {"STYLE_BORDERCOLOR+1", 0.36f, 0.71f}, {"STYLE_BORDERCOLOR", 0.25f, 0.7f},
};
const Shade kBox[] = {
    {"STYLE_BOXCOLOR+1", 0.51f, 0.91f}, {"STYLE_BOXCOLOR-1", 0.49f, 0.89f}, {"STYLE_BOXCOLOR", 0.5f, 0.9f},
};
// Shades of the grey average, not of the base colour.
const Shade kText[] = {
    {"STYLE_TEXTCOLOR-9", 1.55f, 0.31f}, {"STYLE_TEXTCOLOR-8", 1.6f, 0.32f}, {"STYLE_TEXTCOLOR-4", 1.8f, 0.36f},
    {"STYLE_TEXTCOLOR-1", 1.95f, 0.39f}, {"STYLE_TEXTCOLOR+1", 2.05f, 0.41f}, {"STYLE_TEXTCOLOR+2", 2.1f, 0.42f},
    {"STYLE_TEXTCOLOR", 2.0f, 0.4f},
};
// Factors above 1 can leave the channel range: 240 x 1.15f is about 276, which ScaledColorToHex
// limits to 255.
const Shade kMain[] = {
    {"STYLE_MAINCOLOR-2", 0.78f, 0.98f}, {"STYLE_MAINCOLOR-1", 0.79f, 0.99f}, {"STYLE_MAINCOLOR+1", 0.81f, 1.01f},
    {"STYLE_MAINCOLOR+2", 0.82f, 1.02f}, {"STYLE_MAINCOLOR+3", 0.83f, 1.03f}, {"STYLE_MAINCOLOR+5", 0.93f, 1.15f},
    {"STYLE_MAINCOLOR", 0.8f, 1.0f},
};

// N is deduced from the array, so a group can grow without a count to maintain. Only the digits
// are inserted; the # in front of a tag belongs to the template.
template <size_t N>
void replaceGroup(QString &text, const Shade (&group)[N], bool dark, int r, int g, int b)
{
    for (const Shade &s : group)
        text.replace(QLatin1String(s.name), ScaledColorToHex(r, g, b, dark ? s.dark : s.light));
}

// Takes the way through the hex text so that the core's colours are truncated and clamped just
// like those in the style sheets.
int scaledPacked(int r, int g, int b, float factor)
{
    return ScaledColorToHex(r, g, b, factor).toInt(nullptr, 16);
}

} // namespace

QString ScaledColorToHex(int r, int g, int b, float factor)
{
    // Each channel is clamped before packing, or an overflow in one would carry into its
    // neighbour.
    auto channel = [factor](int c) { return std::clamp(int(double(c) * double(factor)), 0, 255); };
    const int packed = (channel(r) << 16) + (channel(g) << 8) + channel(b);
    // Padded to six digits, since (0, 0, 5) would otherwise give just "5". Example: (88, 85, 101)
    // x 0.4f gives 35, 34, 40 and so "232228".
    return QStringLiteral("%1").arg(packed, 6, 16, QLatin1Char('0'));
}

void StyleBaseColour(const SStyleTheme &theme, int *r, int *g, int *b, bool *rounded)
{
    // Indexed by iStyleCode. Only row 3, with average 191, reaches 128 and takes the light
    // factors.
    static const int kSchemes[7][3] = {
        {88, 85, 101}, {100, 97, 75}, {101, 101, 101}, {191, 191, 191}, {79, 79, 100}, {100, 69, 69}, {100, 84, 70},
    };
    // Every code outside 0..6, not just 99, falls through to the free colour.
    if (theme.iStyleCode >= 0 && theme.iStyleCode <= 6) {
        *r = kSchemes[theme.iStyleCode][0];
        *g = kSchemes[theme.iStyleCode][1];
        *b = kSchemes[theme.iStyleCode][2];
        *rounded = false;
        return;
    }
    *r = int((theme.uStyleColor >> 16) & 0xFF);
    *g = int((theme.uStyleColor >> 8) & 0xFF);
    *b = int(theme.uStyleColor & 0xFF);
    *rounded = theme.bStyleBorder;
}

QString ReplaceStylePlaceholders(const QString &styleTemplate, const SStyleTheme &theme)
{
    int r = 0, g = 0, b = 0;
    bool rounded = false;
    StyleBaseColour(theme, &r, &g, &b, &rounded);
    // Integer average: the default free colour 0x676F77 is (103, 111, 119), average 111, hence
    // dark.
    const int a = (r + g + b) / 3;
    const bool dark = a < 128;

    QString text = styleTemplate;
    replaceGroup(text, kBackground, dark, r, g, b);
    replaceGroup(text, kBorder, dark, r, g, b);
    // The factors repeat those of STYLE_BACKGROUND, STYLE_BACKGROUND+3 and STYLE_MAINCOLOR in the
    // tables above. Change both places together, or the core's drawing and the widgets drift
    // apart.
    if (dark) {
        MP_UI_SetBackgroundColor(scaledPacked(r, g, b, 0.4f));
        MP_UI_SetButtonColor(scaledPacked(r, g, b, 0.55f));
        MP_UI_SetButtonHighlightColor(scaledPacked(r, g, b, 0.8f));
        MP_UI_SetLineColor(0xAFAFAF);
    } else {
        MP_UI_SetBackgroundColor(scaledPacked(r, g, b, 0.8f));
        MP_UI_SetButtonColor(scaledPacked(r, g, b, 0.83f));
        // Factor 1.0, so the base colour is packed directly; StyleBaseColour keeps its channels
        // within 0..255.
        MP_UI_SetButtonHighlightColor((r << 16) + (g << 8) + b);
        MP_UI_SetLineColor(0x5F5F5F);
    }
    replaceGroup(text, kBox, dark, r, g, b);
    text.replace(QLatin1String("STYLE_PROBARTEXTCOL"), dark ? QLatin1String("f1e7df") : QLatin1String("212121"));
    // The average stands in for all three channels, which keeps text free of any tint: 111 x 2.0f
    // gives "dedede".
    replaceGroup(text, kText, dark, a, a, a);
    text.replace(QLatin1String("STYLE_SELECTCOLOR"), dark ? QLatin1String("0099cb") : QLatin1String("00c8ff"));
    replaceGroup(text, kMain, dark, r, g, b);

    // The bare name comes last here too. The +1 entry is 6px in both columns, so those corners
    // stay round even in a square theme.
    static const struct { const char *name; const char *rounded; const char *square; } radii[] = {
        {"STYLE_BORDERRADIUS-3", "4px", "0px"}, {"STYLE_BORDERRADIUS-2", "5px", "0px"},
        {"STYLE_BORDERRADIUS-1", "5px", "1px"}, {"STYLE_BORDERRADIUS+1", "6px", "6px"},
        {"STYLE_BORDERRADIUS", "6px", "1px"},
    };
    for (const auto &radius : radii)
        text.replace(QLatin1String(radius.name), QLatin1String(rounded ? radius.rounded : radius.square));

    static const struct { const char *name; const char *sizes[3]; } fonts[] = {
        {"STYLE_FONTSIZEMENU", {"11px", "13px", "16px"}},
        {"STYLE_FONTSIZETOOLTIP", {"10px", "11px", "12px"}},
        {"STYLE_FONTSIZEHEADLINE", {"10px", "11px", "14px"}},
        {"STYLE_FONTSIZESPINBOX", {"11px", "11px", "13px"}},
    };
    // Keeps the index inside the three sizes: -1 picks set 0, and 7 picks set 2.
    const int set = std::clamp(theme.iStyleFontSize, 0, 2);
    for (const auto &font : fonts)
        text.replace(QLatin1String(font.name), QLatin1String(font.sizes[set]));
    return text;
}

// normalBackground is inserted as it stands: a hex colour needs its own #, and a STYLE_ tag in it
// is replaced later along with the rest.
QString AccentButtonStyleTemplate(const QString &normalBackground)
{
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid #STYLE_BACKGROUND+5; color: #STYLE_TEXTCOLOR+1;"
               " border-radius: STYLE_BORDERRADIUS-1; }"
               " QPushButton:disabled { background: #STYLE_BACKGROUND+6; border: 1px solid #STYLE_BACKGROUND+6;"
               " color: #STYLE_TEXTCOLOR-4; }"
               " QPushButton:hover { background: #STYLE_MAINCOLOR+1; border: 1px solid #STYLE_MAINCOLOR+1;"
               " color: #STYLE_TEXTCOLOR+1; }"
               " QPushButton:hover:checked { background: #STYLE_MAINCOLOR+3; border: 1px solid #STYLE_MAINCOLOR+1;"
               " color: #STYLE_TEXTCOLOR+1; }"
               " QPushButton:checked { background: #STYLE_MAINCOLOR+1; border: 1px solid #STYLE_MAINCOLOR;"
               " color: #STYLE_TEXTCOLOR+1; }"
               " QPushButton:pressed { background: #STYLE_MAINCOLOR-1; border: 1px solid #STYLE_MAINCOLOR-1;"
               " color: #STYLE_TEXTCOLOR+1; }")
        .arg(normalBackground);
}

QString GreenRedButtonStyleTemplate(bool red)
{
    // Serves as a reusable pattern: arg() returns a new string and leaves the markers in grad
    // unfilled.
    const QString grad = QStringLiteral("qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 1 %2)");
    const QString normal = red ? grad.arg(QStringLiteral("#8f6f6f"), QStringLiteral("#7f5f5f"))
                               : grad.arg(QStringLiteral("#6f8f6f"), QStringLiteral("#5f7f5f"));
    // Also used as the border of the disabled state below.
    const QString pressedBorder = grad.arg(QStringLiteral("#STYLE_BORDERCOLOR+1"), QStringLiteral("#STYLE_BORDERCOLOR+3"));
    // Builds the rule for one button state; the empty selector gives the base rule that the others
    // refine.
    auto state = [&](const QString &selector, const QString &background, const QString &border, const char *text) {
        return QStringLiteral(" QPushButton%1 { background: %2; border: 1px solid; border-color: %3; color: %4;"
                              " border-radius: STYLE_BORDERRADIUS-1; }")
            .arg(selector, background, border, QLatin1String(text));
    };
    QString sheet;
    sheet += state(QString(), normal, grad.arg(QStringLiteral("#1f1f1f"), QStringLiteral("#3f3f3f")), "#STYLE_TEXTCOLOR+1");
    sheet += state(QStringLiteral(":disabled"), grad.arg(QStringLiteral("#STYLE_BACKGROUND+4"), QStringLiteral("#STYLE_BACKGROUND+5")),
                   pressedBorder, "#STYLE_TEXTCOLOR-4");
    sheet += state(QStringLiteral(":hover"), grad.arg(QStringLiteral("#STYLE_MAINCOLOR"), QStringLiteral("#STYLE_MAINCOLOR+1")),
                   QStringLiteral("#STYLE_MAINCOLOR+3"), "#STYLE_TEXTCOLOR+1");
    sheet += state(QStringLiteral(":hover:checked"), grad.arg(QStringLiteral("#STYLE_MAINCOLOR+1"), QStringLiteral("#STYLE_MAINCOLOR+3")),
                   QStringLiteral("#STYLE_MAINCOLOR+3"), "#STYLE_TEXTCOLOR+1");
    sheet += state(QStringLiteral(":checked"), grad.arg(QStringLiteral("#STYLE_MAINCOLOR"), QStringLiteral("#STYLE_MAINCOLOR+1")),
                   QStringLiteral("#STYLE_MAINCOLOR"), "#STYLE_TEXTCOLOR+1");
    // Comes last because the later of two equally specific rules wins; placed before :hover, it
    // would be covered by the hover look while the mouse is over the button.
    sheet += state(QStringLiteral(":pressed"), grad.arg(QStringLiteral("#STYLE_MAINCOLOR-2"), QStringLiteral("#STYLE_MAINCOLOR-1")),
                   pressedBorder, "#STYLE_TEXTCOLOR+1");
    // Each rule starts with a space that separates it from the one before; this drops the first
    // one.
    return sheet.trimmed();
}

QString MenuStyleTemplate()
{
    // The font-size tag becomes a full length such as 16px, so no unit follows it, while colour
    // tags become bare digits and need the # in front.
    return QStringLiteral(
        "QMenu { background: #STYLE_BACKGROUND+5; font: bold STYLE_FONTSIZEMENU; border: 1px solid #STYLE_BORDERCOLOR;"
        " color: #STYLE_TEXTCOLOR; } QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid"
        " transparent;  color: #STYLE_TEXTCOLOR; } QMenu::item:selected { background: qlineargradient(x1: 0, y1: 0,"
        " x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-1, stop: 1 #STYLE_MAINCOLOR); color: #STYLE_TEXTCOLOR; }");
}
