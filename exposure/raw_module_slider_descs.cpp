// The RAW adjustment slider table.
#include "exposure/raw_module_slider_descs.h"

// Fills the slider table when the container is constructed: each call of the local helper packs
// one row into a descriptor and hands it to Append, which copies it to the end of the base class's
// array. Row order is thus the index order seen by GetDesc, while FindDesc searches by id. The two
// differ because the ids have gaps: id 5 sits at index 1. Ids 1 to 3 belong to the spin boxes, 71
// and 82 to the check boxes, and 4, 56 and 60 are in none of the three tables. Stored texts do not
// follow a later language change.
CRawModuleSliderDescContainer::CRawModuleSliderDescContainer()
{
    // Units and gradients are stored as they are; captions, end texts and
    // tooltips translated. A trailing blank in a source text is part of it.
    const auto add = [this](SRawModuleData::EValueFloat value, int id, int minImageSize, int min, int max,
                            int defaultValue, const char *unit, const char *gradient, const QString &label,
                            const QString &minText, const QString &maxText, const QString &toolTip) {
        // The helper takes the value first and the unit before the texts, while the records want
        // id, size limit, value and the unit behind the end texts, so the arguments are reordered
        // here. The compiler cannot tell the five integers apart: min and max swapped would still
        // build. fromUtf8 matters for the unit, since ‰ takes several bytes in UTF-8. tr() stays
        // at the call sites because Qt's extraction tool collects only literals written inside
        // tr() itself.
        Append(SRawModuleSliderDesc(SRawModuleValueFloatDesc(id, minImageSize, value, min, max, defaultValue),
                                    QString::fromUtf8(gradient), label, minText, maxText, QString::fromUtf8(unit),
                                    toolTip));
    };
    // The default is not the middle of the range: 5700 lies 4700 of 13500 steps above the minimum,
    // a relative position of about 0.35. The white stop at 0.33 corresponds to roughly 5455 K, so
    // the handle starts close to the white part of the groove.
    add(SRawModuleData::eWHITEBALANCE_TEMPERATURE, 0, -1, 1000, 14500, 5700, "K",
        "stop:0 #a0d0f0, stop:0.16 #a0d0ff, stop:0.33 #ffffff, stop:0.67 #ffc090, stop:1 #e04002",
        tr("Temperatur"), tr("kalt"), tr("warm"),
        tr("tooltip Raw Adjust Window Weißabgleich Temperatur"));
    // The range starts at 1, so relative position 0 still means quality 1, and the default 3 is
    // 2/9, about 0.22. The high-end text has a trailing blank, which makes it a different
    // translation source from the "hoch" used in other rows; removing the blank would lose its own
    // catalogue entry.
    add(SRawModuleData::eDENOISE_QUALITY, 5, 10, 1, 10, 3, "",
        "stop:0 #1f9f1f, stop:0.5 #9f9f1f, stop:1 #9f1f1f",
        tr("Qualität"), tr("gering"), tr("hoch "),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Qualität"));
    // Dark and light stops alternate at growing distances, 0.05 at the low end up to 0.18 at the
    // high end, so the stripes widen to the right. In per mille, one display step is 0.001 of the
    // relative range.
    add(SRawModuleData::eDENOISE_NOISE, 6, 10, 0, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
        "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, stop:0.82 #bfbfbf, "
        "stop:1 #3f3f3f",
        tr("Entrauschen"), tr("niedrig"), tr("hoch"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen"));
    // Offered from 50 pixels on the smallest side, while noise and quality start at 10. With 0 to
    // 100, one step moves the relative value by 0.01, ten times as far as in the per mille rows
    // from 0 to 1000.
    add(SRawModuleData::eDENOISE_COLOR, 7, 50, 0, 100, 0, "%",
        "stop:0 #bf4f4f, stop:0.25 #5faf5f, stop:0.50 #6f6f9f, stop:0.75 #7e7e7e, stop:1 #ffffff",
        tr("Farbrauschen"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Farbe"));
    // The size limit rises to 250 here and to 500 for banding: an image whose smallest side is 300
    // pixels gets this slider but not the next one.
    add(SRawModuleData::eDENOISE_COLORCLOUDS, 8, 250, 0, 100, 0, "%",
        "stop:0 #3f3f3f, stop:1 #bfbfbf",
        tr("Farbwolken"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Farbwolken"));
    add(SRawModuleData::eDENOISE_BANDING, 9, 500, 0, 100, 0, "%",
        "stop:0 #3f3f3f, stop:1 #bfbfbf",
        tr("Banding"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Banding"));
    add(SRawModuleData::eDENOISE_SMOOTH, 10, 50, 0, 1000, 0, "‰",
        "stop:0 #7f7f7f, stop:1 #ffffff",
        tr("Glätten"), tr("rau"), tr("glatt"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Glätten"));
    // The only eDENOISE row without a size limit; -1 offers it for images of every size.
    add(SRawModuleData::eDENOISE_HOTPIXEL, 11, -1, 0, 1000, 0, "‰",
        "stop:0 #efefef, stop:1 #7f7f7f",
        tr("Hotpixel"), tr("scharf"), tr("weich"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Hotpixel"));
    // The stop positions mirror those of the noise row (0.18 here is 1 - 0.82 there), so the
    // stripes narrow towards the high end. Change both lists together to keep the pair
    // symmetrical.
    add(SRawModuleData::eDENOISE_SHARPEN, 12, 10, 0, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.18 #bfbfbf, stop:0.32 #3f3f3f, stop:0.44 #bfbfbf, stop:0.55 #3f3f3f, "
        "stop:0.65 #bfbfbf, stop:0.74 #3f3f3f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #bfbfbf, "
        "stop:1 #3f3f3f",
        tr("Schärfen"), tr("niedrig"), tr("hoch"),
        tr("tooltip Raw Adjust Window EntrauschenSchärfen Schärfen"));
    // A symmetrical range with default 0 puts the default at relative 0.5, exactly on the grey
    // middle stop between the two complementary colours. A stored relative 0 would mean -100, not
    // "no change".
    add(SRawModuleData::eCOLORBALANCE_CR, 13, -1, -100, 100, 0, "%",
        "stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000",
        tr("Cyan/Rot"), tr("Cyan"), tr("Rot"),
        tr("tooltip Raw Adjust Window Farbbalance CyanRot"));
    add(SRawModuleData::eCOLORBALANCE_MG, 14, -1, -100, 100, 0, "%",
        "stop:0 #ff00ff, stop:0.5 #7f7f7f, stop:1 #00ff00",
        tr("Magenta/Grün"), tr("Magenta"), tr("Grün"),
        tr("tooltip Raw Adjust Window Farbbalance MagentaGrün"));
    add(SRawModuleData::eCOLORBALANCE_YB, 15, -1, -100, 100, 0, "%",
        "stop:0 #ffff00, stop:0.5 #7f7f7f, stop:1 #0000ff",
        tr("Gelb/Blau"), tr("Gelb"), tr("Blau"),
        tr("tooltip Raw Adjust Window Farbbalance GelbBlau"));
    // Starts the group for white: this row sets the brightness, and the three after it repeat the
    // colour axes with paler gradients.
    add(SRawModuleData::eCOLORBALANCE_WHITE, 16, -1, -100, 100, 0, "%",
        "stop:0 #9f9f9f, stop:1 #ffffff",
        tr("Weiß"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window Farbbalance Weiß"));
    // The caption is the same as for ids 13 and 21, so a caption does not identify a slider; use
    // the id. Equal source texts in one class also share one translation, and only the tooltips
    // tell the three rows apart.
    add(SRawModuleData::eCOLORBALANCE_WHITE_CR, 17, -1, -100, 100, 0, "%",
        "stop:0 #7fdfdf, stop:1 #df7f7f",
        tr("Cyan/Rot"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Weiß CyanRot"));
    add(SRawModuleData::eCOLORBALANCE_WHITE_MG, 18, -1, -100, 100, 0, "%",
        "stop:0 #df7fdf, stop:1 #7fdf7f",
        tr("Magenta/Grün"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Weiß MagentaGrün"));
    add(SRawModuleData::eCOLORBALANCE_WHITE_YB, 19, -1, -100, 100, 0, "%",
        "stop:0 #dfdf7f, stop:1 #7f7fdf",
        tr("Gelb/Blau"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Weiß GelbBlau"));
    // Same layout as the white group, four rows with the same range and default, but the gradients
    // stay at or below #5f per channel to suggest dark tones.
    add(SRawModuleData::eCOLORBALANCE_BLACK, 20, -1, -100, 100, 0, "%",
        "stop:0 #000000, stop:1 #5f5f5f",
        tr("Schwarz"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window Farbbalance Schwarz"));
    add(SRawModuleData::eCOLORBALANCE_BLACK_CR, 21, -1, -100, 100, 0, "%",
        "stop:0 #1f5f5f, stop:1 #5f1f1f",
        tr("Cyan/Rot"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Schwarz CyanRot"));
    add(SRawModuleData::eCOLORBALANCE_BLACK_MG, 22, -1, -100, 100, 0, "%",
        "stop:0 #5f1f5f, stop:1 #1f5f1f",
        tr("Magenta/Grün"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Schwarz MagentaGrün"));
    add(SRawModuleData::eCOLORBALANCE_BLACK_YB, 23, -1, -100, 100, 0, "%",
        "stop:0 #5f5f1f, stop:1 #1f1f5f",
        tr("Gelb/Blau"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbbalance Schwarz GelbBlau"));
    // One-sided range: the default 0 is relative 0, at the left end marked "normal", unlike the
    // next five rows, whose default lies in the middle.
    add(SRawModuleData::eEXPOSE_BRILLIANCE, 24, -1, 0, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ffffff",
        tr("Brillianz"), tr("normal"), tr("brilliant"),
        tr("tooltip Raw Adjust Window Belichtung Brillianz"));
    add(SRawModuleData::eEXPOSE_GAMMA, 25, -1, -100, 100, 0, "%",
        "stop:0 #0f0f0f, stop:1 #efefef",
        tr("Helligkeit"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window Belichtung Helligkeit"));
    add(SRawModuleData::eEXPOSE_DYN_BRIGHTNESS, 26, -1, -100, 100, 0, "%",
        "stop:0 #2f2f2f, stop:1 #cfcfcf",
        tr("Dynamische Helligkeit"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window Belichtung Dynamische Helligkeit"));
    add(SRawModuleData::eEXPOSE_CONTRAST, 27, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ffffff",
        tr("Kontrast"), tr("gering"), tr("hoch"),
        tr("tooltip Raw Adjust Window Belichtung Kontrast"));
    add(SRawModuleData::eEXPOSE_SHADOWS, 28, -1, -100, 100, 0, "%",
        "stop:0 #000000, stop:1 #bfbfbf",
        tr("Schatten"), tr("dunkler"), tr("heller"),
        tr("tooltip Raw Adjust Window Belichtung Schatten"));
    add(SRawModuleData::eEXPOSE_LIGHTS, 29, -1, -100, 100, 0, "%",
        "stop:0 #404040, stop:1 #ffffff",
        tr("Lichter"), tr("dunkler"), tr("heller"),
        tr("tooltip Raw Adjust Window Belichtung Lichter"));
    // The range is only 50 steps long, so one percent shown is 0.02 of the relative range. The
    // default 0 is relative 0.
    add(SRawModuleData::eEXPOSE_BLACKPOINT, 30, -1, 0, 50, 0, "%",
        "stop:0 #000000, stop:1 #7f7f7f",
        tr("Schwarzpunkt"), tr("schwarz"), tr("grau"),
        tr("tooltip Raw Adjust Window Belichtung Schwarzpunkt"));
    // The counterpart of the black point: its default 100 is the upper end, relative 1, and
    // relative 0 means 50 %. The two display ranges meet only at 50, so the black point shown can
    // never exceed the white point shown. The groove starts at mid grey to match.
    add(SRawModuleData::eEXPOSE_WHITEPOINT, 31, -1, 50, 100, 100, "%",
        "stop:0 #808080, stop:1 #ffffff",
        tr("Weißpunkt"), tr("grau"), tr("weiß"),
        tr("tooltip Raw Adjust Window Belichtung Weißpunkt"));
    // The range is lopsided, so the default 0 is at 100/400, relative 0.25, and not in the middle.
    // Stops placed 0.001 apart, such as 0.2 and 0.201, produce hard edges; the groove shows five
    // flat bands instead of a smooth blend.
    add(SRawModuleData::eDETAIL_CLARITY, 32, 500, -100, 300, 0, "%",
        "stop:0 #7f7f7f, stop:0.2 #7f7f7f, stop:0.201 #6f6f6f, stop:0.4 #6f6f6f, stop:0.401 #8f8f8f, "
        "stop:0.6 #8f8f8f, stop:0.601 #5f5f5f, stop:0.8 #5f5f5f, stop:0.801 #9f9f9f, stop:1.0 #9f9f9f",
        tr("Klarheit"), tr("weich"), tr("klar"),
        tr("tooltip Raw Adjust Window Detail Klarheit"));
    // The three rows for shadows, midtones and lights share clarity's limit of 500 pixels, so they
    // are offered under the same size condition as the slider they belong to. Their default is 100
    // of 0 to 200, relative 0.5.
    add(SRawModuleData::eDETAIL_CLARITY_SHADOWS, 33, 500, 0, 200, 100, "%",
        "stop:0 #1f1f1f, stop:1 #3f3f3f",
        tr("Schatten"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Klarheit Schatten"));
    add(SRawModuleData::eDETAIL_CLARITY_MIDTONES, 34, 500, 0, 200, 100, "%",
        "stop:0 #3f3f3f, stop:1 #bfbfbf",
        tr("Mitteltöne"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Klarheit Mitteltöne"));
    // The three gradients join up: shadows end at #3f where midtones begin, and midtones end at
    // #bf where lights begin.
    add(SRawModuleData::eDETAIL_CLARITY_LIGHTS, 35, 500, 0, 200, 100, "%",
        "stop:0 #bfbfbf, stop:1 #efefef",
        tr("Lichter"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Klarheit Lichter"));
    // Range and default equal those of clarity (relative 0.25), but the limit is 50 pixels, so an
    // image with a smallest side of 100 gets microdetails and no clarity. The same trick of close
    // stops draws nine narrower bands, each about 0.11 wide, with contrast growing to the right.
    add(SRawModuleData::eDETAIL_MICRODETAIL, 36, 50, -100, 300, 0, "%",
        "stop:0 #7f7f7f, stop:0.11 #7f7f7f, stop:0.111 #6f6f6f, stop:0.22 #6f6f6f, stop:0.221 #8f8f8f, "
        "stop:0.33 #8f8f8f, stop:0.331 #5f5f5f, stop:0.44 #5f5f5f, stop:0.441 #9f9f9f, "
        "stop:0.55 #9f9f9f, stop:0.551 #4f4f4f, stop:0.66 #4f4f4f, stop:0.661 #afafaf, "
        "stop:0.77 #afafaf, stop:0.771 #3f3f3f, stop:0.88 #3f3f3f, stop:0.881 #bfbfbf, stop:1.0 #bfbfbf",
        tr("Mikrodetails"), tr("gering"), tr("hoch"),
        tr("tooltip Raw Adjust Window Detail Mikrodetails"));
    // This and the next two rows repeat the captions, ranges and gradients of ids 33 to 35. What
    // differs is the value, the tooltip and the limit of 50, which has to stay equal to that of
    // the microdetail row.
    add(SRawModuleData::eDETAIL_MICRODETAIL_SHADOWS, 37, 50, 0, 200, 100, "%",
        "stop:0 #1f1f1f, stop:1 #3f3f3f",
        tr("Schatten"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Mikrodetails Schatten"));
    add(SRawModuleData::eDETAIL_MICRODETAIL_MIDTONES, 38, 50, 0, 200, 100, "%",
        "stop:0 #3f3f3f, stop:1 #bfbfbf",
        tr("Mitteltöne"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Mikrodetails Mitteltöne"));
    add(SRawModuleData::eDETAIL_MICRODETAIL_LIGHTS, 39, 50, 0, 200, 100, "%",
        "stop:0 #bfbfbf, stop:1 #efefef",
        tr("Lichter"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Detail Mikrodetails Lichter"));
    // The three diffraction rows come in the order green, blue, red, not the usual red, green,
    // blue; ids 40 to 42 follow that order. The range spans 2000 steps, so one per mille shown is
    // 0.0005 of the relative range.
    add(SRawModuleData::eCOLOR_CA_GREEN, 40, -1, -1000, 1000, 0, "‰",
        "stop:0 #bf3fbf, stop:0.5 #7f7f7f, stop:1 #3fbf3f",
        tr("Beugung Grün"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbe Beugung Grün"));
    add(SRawModuleData::eCOLOR_CA_BLUE, 41, -1, -1000, 1000, 0, "‰",
        "stop:0 #bfbf3f, stop:0.5 #7f7f7f, stop:1 #3f3fbf",
        tr("Beugung Blau"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbe Beugung Blau"));
    add(SRawModuleData::eCOLOR_CA_RED, 42, -1, -1000, 1000, 0, "‰",
        "stop:0 #3fbfbf, stop:0.5 #7f7f7f, stop:1 #bf3f3f",
        tr("Beugung Rot"), tr("-"), tr("+"),
        tr("tooltip Raw Adjust Window Farbe Beugung Rot"));
    // Unlike the signed rows before it, this one runs from 0 with default 0 at relative 0. It is
    // the only eCOLOR row with a size limit.
    add(SRawModuleData::eCOLOR_ABERRATION, 43, 30, 0, 100, 0, "%",
        "stop:0 #ff0000, stop:0.16 #3fff3f, stop:0.33 #7f7fff, stop:0.50 #7e7e7e, stop:1 #ffffff",
        tr("Aberrationsk."), tr("gering"), tr("hoch"),
        tr("tooltip Raw Adjust Window Farbe Aberrationskorrektur"));
    // The default 0 is relative 0.5 and falls on the bluish stop, not on the grey one, which marks
    // the low end.
    add(SRawModuleData::eCOLOR_DYNAMIC, 44, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df2f2f",
        tr("Farbdynamik"), tr("niedrig"), tr("hoch"),
        tr("tooltip Raw Adjust Window Farbe Farbdynamik"));
    // Here the default is 100, not 0: (100 + 100) / 400 gives relative 0.5. Clarity has the same
    // range but default 0 and so 0.25, which is why a default must be read from its row and not
    // derived from the range.
    add(SRawModuleData::eCOLOR_INTENSITY, 45, -1, -100, 300, 100, "%",
        "stop:0 #7f7f7f, stop:0.5 #7f7fff, stop:0.75 #7fff7f, stop:1 #ff0000",
        tr("Leuchtkraft"), tr("niedrig"), tr("hoch"),
        tr("tooltip Raw Adjust Window Farbe Leuchtkraft"));
    // The captions of this row and the next also occur in the exposure and detail rows; only id,
    // value and tooltip are distinct.
    add(SRawModuleData::eCOLOR_SHADOWS, 46, -1, -100, 100, 0, "%",
        "stop:0 #3f3f3f, stop:0.5 #3f3f7f, stop:0.75 #3f7f3f, stop:1 #7f1f1f",
        tr("Schatten"), tr("farblos"), tr("farbig"),
        tr("tooltip Raw Adjust Window Farbe Schatten"));
    add(SRawModuleData::eCOLOR_LIGHTS, 47, -1, -100, 100, 0, "%",
        "stop:0 #ffffff, stop:0.5 #7f7fdf, stop:0.75 #7fdf7f, stop:1 #df3f3f",
        tr("Lichter"), tr("farblos"), tr("farbig"),
        tr("tooltip Raw Adjust Window Farbe Lichter"));
    // Starts the eight palette rows, ids 48 to 55, which share range, default, unit and end texts.
    // Each gradient runs from grey to the row's full hue, so the default at 0.5 sits on a
    // half-saturated tone, here about #bf3f3f.
    add(SRawModuleData::ePALETTE_RED, 48, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ff0000",
        tr("Rot"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Rot"));
    add(SRawModuleData::ePALETTE_ORANGE, 49, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ff7f00",
        tr("Orange"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Orange"));
    add(SRawModuleData::ePALETTE_YELLOW, 50, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ffff00",
        tr("Gelb"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Gelb"));
    add(SRawModuleData::ePALETTE_GREEN, 51, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #00ff00",
        tr("Grün"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Grün"));
    // Shown to the user as sky blue: caption and gradient end (#007fff) agree with each other, so
    // change them together.
    add(SRawModuleData::ePALETTE_CYAN, 52, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #007fff",
        tr("Himmelblau"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Himmelblau"));
    add(SRawModuleData::ePALETTE_BLUE, 53, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #0000ff",
        tr("Königsblau"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Königsblau"));
    add(SRawModuleData::ePALETTE_PURPLE, 54, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #7f00ff",
        tr("Violett"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Violett"));
    add(SRawModuleData::ePALETTE_MAGENTA, 55, -1, -100, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #ff00ff",
        tr("Magenta"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window Palette Magenta"));
    // The ids jump from 55 to 57. FindDesc(56) on this container returns null, so code that walks
    // a list of ids must test the result before using it.
    add(SRawModuleData::eDISTORTION_VIGNETTE, 57, -1, -1000, 1000, 0, "‰",
        "stop:0 #0f0f0f, stop:1 #efefef",
        tr("Randlicht"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window Verzeichnung Randlicht"));
    add(SRawModuleData::eDISTORTION_LENS, 58, -1, -1000, 1000, 0, "‰",
        "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
        tr("Linsenkorrektur"), tr("Tonne"), tr("Kissen"),
        tr("tooltip Raw Adjust Window Verzeichnung Linsenkorrektur"));
    // With the minute sign as unit, the ends read as 20 degrees to either side (1200 / 60), and
    // one step is one arc minute, 1/2400 of the relative range.
    add(SRawModuleData::eDISTORTION_ROTATE, 59, -1, -1200, 1200, 0, "'",
        "stop:0 #7f7f7f, stop:0.5 #ffffff, stop:1 #7f7f7f",
        tr("Drehung"), tr("links"), tr("rechts"),
        tr("tooltip Raw Adjust Window Verzeichnung Drehung"));
    // Id 60 is skipped as well, so index and id drift apart by one more from here on.
    add(SRawModuleData::eDISTORTION_VERTICAL, 61, -1, -1000, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
        tr("Vertikal"), tr("vorn"), tr("hinten"),
        tr("tooltip Raw Adjust Window Verzeichnung Vertikal"));
    add(SRawModuleData::eDISTORTION_HORIZONTAL, 62, -1, -1000, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
        tr("Horizontal"), tr("links"), tr("rechts"),
        tr("tooltip Raw Adjust Window Verzeichnung Horizontal"));
    // The range does not contain 0: relative 0 means 500 ‰, half size, and the default 1000 ‰, a
    // factor of 1, is relative 0.5.
    add(SRawModuleData::eDISTORTION_ZOOM, 63, -1, 500, 1500, 1000, "‰",
        "stop:0 #efefef, stop:0.5 #7f7f7f, stop:1 #efefef",
        tr("Zoom"), tr("kleiner"), tr("größer"),
        tr("tooltip Raw Adjust Window Verzeichnung Zoom"));
    // Check the axis by the texts, not by the last letter of the value: the value ending in V has
    // the left/right texts here and the one ending in H top/bottom, while the stretch rows below
    // pair H with left/right and V with top/bottom.
    add(SRawModuleData::eDISTORTION_TRAPEZV, 64, -1, -1000, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
        tr("Trapez L-R"), tr("links"), tr("rechts"),
        tr("tooltip Raw Adjust Window Verzeichnung Trapez Vertikal"));
    add(SRawModuleData::eDISTORTION_TRAPEZH, 65, -1, -1000, 1000, 0, "‰",
        "stop:0 #3f3f3f, stop:0.5 #bfbfbf, stop:1 #3f3f3f",
        tr("Trapez O-U"), tr("oben"), tr("unten"),
        tr("tooltip Raw Adjust Window Verzeichnung Trapez Horizontal"));
    add(SRawModuleData::eDISTORTION_STRETCHH, 66, -1, -1000, 1000, 0, "‰",
        "stop:0 #2f2f2f, stop:1 #dfdfdf",
        tr("Strecken L-R"), tr("links"), tr("rechts"),
        tr("tooltip Raw Adjust Window Verzeichnung Strecken Horizontal"));
    add(SRawModuleData::eDISTORTION_STRETCHV, 67, -1, -1000, 1000, 0, "‰",
        "stop:0 #2f2f2f, stop:1 #dfdfdf",
        tr("Strecken O-U"), tr("oben"), tr("unten"),
        tr("tooltip Raw Adjust Window Verzeichnung Strecken Vertikal"));
    // Both stops have the same colour, which gives a plain grey groove; two stops keep the list in
    // the form used by the other rows.
    add(SRawModuleData::eDISTORTION_ASPECT, 68, -1, -1000, 1000, 0, "‰",
        "stop:0 #7f7f7f, stop:1 #7f7f7f",
        tr("Aspekt"), tr("schmal"), tr("breit"),
        tr("tooltip Raw Adjust Window Verzeichnung Aspekt"));
    // The high-end text again ends in a blank and is a separate translation source from the
    // "rechts" of the rotation row.
    add(SRawModuleData::eDISTORTION_SCROLLH, 69, -1, -1000, 1000, 0, "‰",
        "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
        tr("Verschiebung L-R"), tr("links"), tr("rechts "),
        tr("tooltip Raw Adjust Window Verzeichnung Verschiebung L-R"));
    add(SRawModuleData::eDISTORTION_SCROLLV, 70, -1, -1000, 1000, 0, "‰",
        "stop:0 #bfbfbf, stop:0.5 #3f3f3f, stop:1 #bfbfbf",
        tr("Verschiebung O-U"), tr("oben"), tr("unten"),
        tr("tooltip Raw Adjust Window Verzeichnung Verschiebung O-U"));
    // Id 71 is a check box, so the sliders continue at 72. The effects have individual size
    // limits, from 20 pixels for highlights and grain to 250 here.
    add(SRawModuleData::eFX_FOG, 72, 250, 0, 100, 0, "%",
        "stop:0 #8f8f8f, stop:1 #5f5f5f",
        tr("Dunst & Nebel"), tr("gering"), tr("hoch"),
        tr("tooltip Raw Adjust Window FX DunstNebel"));
    add(SRawModuleData::eFX_HIGHLIGHTS, 73, 20, 0, 100, 0, "%",
        "stop:0 #dfdfdf, stop:1 #7f7f7f",
        tr("Spitzlichter retten"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window FX Spitzlichter Retten"));
    // The stop positions are those of the noise row, but the contrast shrinks from #3f/#bf to an
    // even #7f, so the stripes fade out as the blur grows.
    add(SRawModuleData::eFX_GAUSS_BLUR, 74, 50, 0, 100, 0, "%",
        "stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #4f4f4f, stop:0.18 #afafaf, stop:0.26 #5f5f5f, "
        "stop:0.35 #9f9f9f, stop:0.45 #6f6f6f, stop:0.56 #8f8f8f, stop:0.68 #777777, stop:0.82 #878787, "
        "stop:1 #7f7f7f",
        tr("Gauss-Blur"), tr("aus"), tr("stark"),
        tr("tooltip Raw Adjust Window FX Gauss-Blur"));
    add(SRawModuleData::eFX_AURA, 75, 50, 0, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #efefef",
        tr("Aura"), tr("keine"), tr("stark"),
        tr("tooltip Raw Adjust Window FX Aura"));
    add(SRawModuleData::eFX_SEPIA, 76, -1, 0, 100, 0, "%",
        "stop:0 #7f7f7f, stop:1 #af976f",
        tr("Sepia"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window FX Sepia"));
    // The reverse of the blur groove: positions as in the sharpening row, contrast growing from an
    // even #7f to #cf/#2f at the high end.
    add(SRawModuleData::eFX_GRAIN, 77, 20, 0, 100, 0, "%",
        "stop:0 #7f7f7f, stop:0.18 #8f8f8f, stop:0.32 #6f6f6f, stop:0.44 #9f9f9f, stop:0.55 #5f5f5f, "
        "stop:0.65 #afafaf, stop:0.74 #4f4f4f, stop:0.82 #bfbfbf, stop:0.89 #3f3f3f, stop:0.95 #cfcfcf, "
        "stop:1 #2f2f2f",
        tr("Filmkorn"), tr("schwach"), tr("stark"),
        tr("tooltip Raw Adjust Window FX Filmkorn"));
    // The four gradient-filter rows, top, bottom, left and right, are alike except for id, value,
    // caption and tooltip. Their default 0 lies on the grey middle stop.
    add(SRawModuleData::eFX_ND_TOP, 78, -1, -100, 100, 0, "%",
        "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
        tr("Verlauf oben"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window FX Verlauf Oben"));
    add(SRawModuleData::eFX_ND_BOTTOM, 79, -1, -100, 100, 0, "%",
        "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
        tr("Verlauf unten"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window FX Verlauf Unten"));
    add(SRawModuleData::eFX_ND_LEFT, 80, -1, -100, 100, 0, "%",
        "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
        tr("Verlauf links"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window FX Verlauf Links"));
    // Last slider; the following id, 82, is taken by the panorama check box, so a new slider needs
    // an id beyond it or one that no other control uses.
    add(SRawModuleData::eFX_ND_RIGHT, 81, -1, -100, 100, 0, "%",
        "stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf",
        tr("Verlauf rechts"), tr("dunkel"), tr("hell"),
        tr("tooltip Raw Adjust Window FX Verlauf Rechts"));
}
