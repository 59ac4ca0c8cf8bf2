// The crop record, the aspect-ratio presets and their project keys.
#include "session/crop_record.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <cmath>
#include <iostream>

namespace {

// One row of the preset table. The name is what settings store, key and size are untranslated
// display texts, and a and b are the ratio parts, with -1 where the table has none to give.
struct SPreset
{
    const char *name;
    const char *key;
    const char *size; // null: none
    float a, b;
};

// #e turns the enumerator into its own spelling, so the stored name follows the enum. Renaming an
// enumerator therefore makes settings saved under the old name load as eRATIO_FREE.
#define P(e, key, size, a, b) {#e, key, size, a, b}
const char *const kNoSize = nullptr;
// Rows are looked up by enum value, so they must stand in the order of ERatios; the macro does not
// check this. QT_TRANSLATE_NOOP only marks a text for the translation tools and yields it
// unchanged. One marking per text is enough, which is why repeated keys and sizes appear as plain
// strings.
const SPreset kPresets[CAspectRatio::kPresetCount] = {
    P(eRATIO_FREE, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free"), kNoSize, -1, -1),
    P(eRATIO_FREE_AB_FIXED, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free_AB_Fixed"), kNoSize, -1, -1),
    P(eRATIO_FREE_AB, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Free_AB"), kNoSize, 1, 1),
    P(eRATIO_DIDU_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Didu"),
      QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 7)"), 10, 7),
    P(eRATIO_DIDU_01, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(7 x 10)"), 7, 10),
    P(eRATIO_DIDU_02, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 9)"), 13, 9),
    P(eRATIO_DIDU_03, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(9 x 13)"), 9, 13),
    P(eRATIO_DIDU_04, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 10)"), 13, 10),
    P(eRATIO_DIDU_05, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 13)"), 10, 13),
    P(eRATIO_DIDU_06, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(15 x 10)"), 15, 10),
    P(eRATIO_DIDU_07, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(10 x 15)"), 10, 15),
    P(eRATIO_DIDU_08, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(18 x 13)"), 18, 13),
    P(eRATIO_DIDU_09, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 18)"), 13, 18),
    P(eRATIO_DIDU_10, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(19 x 13)"), 19, 13),
    P(eRATIO_DIDU_11, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(13 x 19)"), 13, 19),
    P(eRATIO_DIDU_12, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(24 x 18)"), 24, 18),
    P(eRATIO_DIDU_13, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(18 x 24)"), 18, 24),
    P(eRATIO_DIDU_14, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(30 x 20)"), 30, 20),
    P(eRATIO_DIDU_15, "ItemDesc_Aspect_Didu", QT_TRANSLATE_NOOP("CCropTopControls", "(20 x 30)"), 20, 30),
    P(eRATIO_MITTELFORMAT_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Kleinst"), kNoSize,
      4, 3),
    P(eRATIO_MITTELFORMAT_01, "ItemDesc_Aspect_Mittelformat_Kleinst", QT_TRANSLATE_NOOP("CCropTopControls", "(hoch)"),
      3, 4),
    P(eRATIO_MITTELFORMAT_02, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Klassisch"), kNoSize,
      6, 6),
    P(eRATIO_MITTELFORMAT_03, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Rechteckig"),
      kNoSize, 7, 6),
    P(eRATIO_MITTELFORMAT_04, "ItemDesc_Aspect_Mittelformat_Rechteckig", "(hoch)", 6, 7),
    P(eRATIO_MITTELFORMAT_05, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Mittelformat_Gross"), kNoSize, 9,
      6),
    P(eRATIO_MITTELFORMAT_06, "ItemDesc_Aspect_Mittelformat_Gross", "(hoch)", 6, 9),
    P(eRATIO_MISC_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Pocket_Film"), kNoSize, 17, 13),
    P(eRATIO_MISC_01, "ItemDesc_Aspect_Pocket_Film", "(hoch)", 13, 17),
    P(eRATIO_MISC_02, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Instamatic_Filme"), kNoSize, 28, 28),
    P(eRATIO_MISC_03, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Kleinbild_Halbformate"), kNoSize, 24, 24),
    P(eRATIO_MISC_04, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Minox_Filme"), kNoSize, 11, 8),
    P(eRATIO_MISC_05, "ItemDesc_Aspect_Minox_Filme", "(hoch)", 8, 11),
    P(eRATIO_PORTRAIT_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Portraet"),
      QT_TRANSLATE_NOOP("CCropTopControls", "2:1"), 2, 1),
    P(eRATIO_PORTRAIT_01, "ItemDesc_Aspect_Portraet", QT_TRANSLATE_NOOP("CCropTopControls", "1:2"), 1, 2),
    P(eRATIO_PORTRAIT_02, "ItemDesc_Aspect_Portraet", QT_TRANSLATE_NOOP("CCropTopControls", "3:2"), 3, 2),
    P(eRATIO_PORTRAIT_03, "ItemDesc_Aspect_Portraet", QT_TRANSLATE_NOOP("CCropTopControls", "2:3"), 2, 3),
    P(eRATIO_PORTRAIT_04, "ItemDesc_Aspect_Portraet", QT_TRANSLATE_NOOP("CCropTopControls", "4:3"), 4, 3),
    P(eRATIO_PORTRAIT_05, "ItemDesc_Aspect_Portraet", QT_TRANSLATE_NOOP("CCropTopControls", "3:4"), 3, 4),
    P(eRATIO_DIN_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_A4"), kNoSize, 29.7f, 21),
    P(eRATIO_DIN_01, "ItemDesc_Aspect_Din_A4", "(hoch)", 21, 29.7f),
    P(eRATIO_DIN_02, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_B4"), kNoSize, 35.3f, 25),
    P(eRATIO_DIN_03, "ItemDesc_Aspect_Din_B4", "(hoch)", 25, 35.3f),
    P(eRATIO_DIN_04, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_C4"), kNoSize, 32.4f, 22.9f),
    P(eRATIO_DIN_05, "ItemDesc_Aspect_Din_C4", "(hoch)", 22.9f, 32.4f),
    P(eRATIO_DIN_06, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Din_D4"), kNoSize, 27.2f, 19.2f),
    P(eRATIO_DIN_07, "ItemDesc_Aspect_Din_D4", "(hoch)", 19.2f, 27.2f),
    P(eRATIO_GOLDEN_RATIO_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Goldener_Schnitt"), kNoSize,
      16.18f, 10),
    P(eRATIO_GOLDEN_RATIO_01, "ItemDesc_Aspect_Goldener_Schnitt", "(hoch)", 10, 16.18f),
    P(eRATIO_POSTCARD_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte"), kNoSize, 14.8f, 10),
    P(eRATIO_POSTCARD_01, "ItemDesc_Aspect_Postkarte", "(hoch)", 10, 14.8f),
    P(eRATIO_POSTCARD_02, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_Gross"), kNoSize, 23.5f,
      12.5f),
    P(eRATIO_POSTCARD_03, "ItemDesc_Aspect_Postkarte_Gross", "(hoch)", 12.5f, 23.5f),
    P(eRATIO_POSTCARD_04, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_US"), kNoSize, 15.24f,
      10.16f),
    P(eRATIO_POSTCARD_05, "ItemDesc_Aspect_Postkarte_US", "(hoch)", 10.16f, 15.24f),
    P(eRATIO_POSTCARD_06, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Postkarte_US_Gross"), kNoSize, 17.78f,
      12.7f),
    P(eRATIO_POSTCARD_07, "ItemDesc_Aspect_Postkarte_US_Gross", "(hoch)", 12.7f, 17.78f),
    P(eRATIO_MONITOR_00, QT_TRANSLATE_NOOP("CCropTopControls", "ItemDesc_Aspect_Monitor"), "3:2", 3, 2),
    P(eRATIO_MONITOR_01, "ItemDesc_Aspect_Monitor", "2:3", 2, 3),
    P(eRATIO_MONITOR_02, "ItemDesc_Aspect_Monitor", "4:3", 4, 3),
    P(eRATIO_MONITOR_03, "ItemDesc_Aspect_Monitor", "3:4", 3, 4),
    P(eRATIO_MONITOR_04, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "5:3"), 5, 3),
    P(eRATIO_MONITOR_05, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "3:5"), 3, 5),
    P(eRATIO_MONITOR_06, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "5:4"), 5, 4),
    P(eRATIO_MONITOR_07, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "4:5"), 4, 5),
    P(eRATIO_MONITOR_08, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "16:9"), 16, 9),
    P(eRATIO_MONITOR_09, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "9:16"), 9, 16),
    P(eRATIO_MONITOR_10, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "16:10"), 16, 10),
    P(eRATIO_MONITOR_11, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "10:16"), 10, 16),
    P(eRATIO_MONITOR_12, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "17:10"), 17, 10),
    P(eRATIO_MONITOR_13, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "10:17"), 10, 17),
    P(eRATIO_MONITOR_14, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "25:16"), 25, 16),
    P(eRATIO_MONITOR_15, "ItemDesc_Aspect_Monitor", QT_TRANSLATE_NOOP("CCropTopControls", "16:25"), 16, 25),
};
#undef P

// StoredText puts this between key and size and DisplayText splits at it, so it must not occur
// inside a key or size text.
const char *const kSeparator = "___SPACE___";

// The guard before indexing kPresets. It takes an int so that numbers from outside the enum can be
// tested as well.
bool isPreset(int e)
{
    return e >= 0 && e < CAspectRatio::kPresetCount;
}

// Indexed by EHelper, and the next table by ETextSize, so the order of the names must follow the
// enum values.
const char *const kHelperNames[3] = {"eHELPER_NONE", "eHELPER_LINES", "eHELPER_SPIRAL"};
const char *const kTextSizeNames[3] = {"eTXT_SMALL", "eTXT_NORMAL", "eTXT_LARGE"};

// A stored float, or the fallback when it is missing, unreadable or not finite.
float readFloat(QSettings *s, const char *key, float fallback)
{
    // Testing ok alone would not do: Qt converts texts such as "nan" and "inf" successfully, and
    // only isfinite turns those away.
    bool ok = false;
    const float v = s->value(QLatin1String(key), fallback).toFloat(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}

int registerRatioType()
{
    return qRegisterMetaType<CAspectRatio::ERatios>("CAspectRatio::ERatios");
}
// Initialised at namespace scope, so the type is registered while the program starts and
// FromVariant has an id to compare with.
const int kRatioTypeId = registerRatioType();

} // namespace

// ----------------------------------------------------------- CAspectRatio

CAspectRatio::CAspectRatio() : m_eRatio(eRATIO_FREE), m_fFixedA(1.0f), m_fFixedB(1.0f), m_fA(-1.0f), m_fB(-1.0f)
{
    // Set raises the -1 parts to kMinPart, so a new object holds A = B = 1. The free state is told
    // by m_eRatio, not by the parts.
    Set(-1.0f, -1.0f, eRATIO_FREE);
}

// Each part is clamped on its own, which can change the ratio: 2000 : 100 becomes 999.99 : 100.
// The preset is not checked against the parts.
void CAspectRatio::Set(float a, float b, ERatios e)
{
    m_fA = Helper::Clamp(a, kMinPart, kMaxPart);
    m_fB = Helper::Clamp(b, kMinPart, kMaxPart);
    m_eRatio = e;
}

void CAspectRatio::SetRatio(int e)
{
    // Cleared before the range test, so that an invalid number leaves no parts of the former
    // preset behind and Derived answers -1.
    m_fA = -1.0f;
    m_fB = -1.0f;
    if (!isPreset(e))
        return;
    // The table holds only -1 for this preset; its real parts are the image's own aspect, kept in
    // m_fFixedA and m_fFixedB. Other presets take their row, so eRATIO_DIDU_00 gives 10 and 7.
    if (e == eRATIO_FREE_AB_FIXED)
        Set(m_fFixedA, m_fFixedB, ERatios(e));
    else
        Set(kPresets[e].a, kPresets[e].b, ERatios(e));
}

float CAspectRatio::Derived() const
{
    // The test for eRATIO_FREE is needed because Set clamps that preset's -1 parts to 1, which
    // would otherwise pass as a square. The positive tests catch the -1 that SetRatio leaves for
    // an invalid number. For 16 and 9 the result is about 1.78.
    if (m_eRatio != eRATIO_FREE && m_fA > 0.0f && m_fB > 0.0f)
        return m_fA / m_fB;
    return -1.0f;
}

QString CAspectRatio::RatioToText(int e)
{
    // A number outside the table falls back to row 0, so the text is always a name that
    // RatioFromText finds again.
    return QLatin1String(kPresets[isPreset(e) ? e : 0].name);
}

CAspectRatio::ERatios CAspectRatio::RatioFromText(const QString &text)
{
    // Because names are stored rather than numbers, presets can be inserted or moved in the enum
    // and table without changing what saved settings mean.
    for (int e = 0; e < kPresetCount; ++e)
        if (text == QLatin1String(kPresets[e].name))
            return ERatios(e);
    return eRATIO_FREE;
}

float CAspectRatio::PresetA(int e)
{
    // Gives the table's value without the clamping of Set: eRATIO_FREE answers -1 here, while m_fA
    // is 1 after SetRatio(eRATIO_FREE).
    return isPreset(e) ? kPresets[e].a : -1.0f;
}

float CAspectRatio::PresetB(int e)
{
    return isPreset(e) ? kPresets[e].b : -1.0f;
}

QString CAspectRatio::StoredText(int e)
{
    if (!isPreset(e))
        return QString();
    QString text = QLatin1String(kPresets[e].key);
    // With a size, eRATIO_DIDU_00 gives "ItemDesc_Aspect_Didu___SPACE___(10 x 7)"; without one,
    // the key stands alone.
    if (kPresets[e].size)
        text += QLatin1String(kSeparator) + QLatin1String(kPresets[e].size);
    return text;
}

QString CAspectRatio::DisplayText(int e)
{
    QStringList parts;
    // Key and size are separate entries for the translator, so the text is split before the
    // lookup. An invalid preset gives an empty text, which splits into one empty part; skipping it
    // keeps the result empty.
    for (const QString &part : StoredText(e).split(QLatin1String(kSeparator)))
        if (!part.isEmpty())
            parts << QCoreApplication::translate("CCropTopControls", part.toUtf8().constData());
    return parts.join(QLatin1Char(' '));
}

CAspectRatio::ERatios CAspectRatio::FromVariant(const QVariant &value)
{
    // A variant holding the enum itself is recognised by its registered type id and read directly,
    // without a detour through a number.
    if (value.metaType().id() == kRatioTypeId)
        return value.value<ERatios>();
    bool ok = false;
    const int e = value.toInt(&ok);
    // The range is not tested here; SetRatio and the table lookups do that through isPreset.
    return ok ? ERatios(e) : eRATIO_FREE;
}

bool CAspectRatio::StartsGroup(int e)
{
    // The cases are the first enumerators of their groups, so a preset put in front of one must
    // take over its label. The three free choices at the head of the list open no group.
    switch (e) {
    case eRATIO_DIDU_00:
    case eRATIO_MITTELFORMAT_00:
    case eRATIO_MISC_00:
    case eRATIO_PORTRAIT_00:
    case eRATIO_DIN_00:
    case eRATIO_GOLDEN_RATIO_00:
    case eRATIO_POSTCARD_00:
    case eRATIO_MONITOR_00:
        return true;
    default:
        return false;
    }
}

void CAspectRatio::Save(QSettings *settings) const
{
    // The group nests in whichever one the caller has open; called from SCropData::Save, the keys
    // land under "SCropData/CAspectRatio". The effective A and B are not written, since Load works
    // them out again from the preset.
    settings->beginGroup(QStringLiteral("CAspectRatio"));
    settings->setValue(QStringLiteral("m_eRatio"), RatioToText(m_eRatio));
    settings->setValue(QStringLiteral("m_fFixedA"), m_fFixedA);
    settings->setValue(QStringLiteral("m_fFixedB"), m_fFixedB);
    settings->endGroup();
}

void CAspectRatio::Load(QSettings *settings)
{
    settings->beginGroup(QStringLiteral("CAspectRatio"));
    // The current members serve as fallbacks, so a missing key leaves its member as it was. A name
    // that is present but unknown gives eRATIO_FREE.
    m_eRatio = RatioFromText(settings->value(QStringLiteral("m_eRatio"), RatioToText(m_eRatio)).toString());
    m_fFixedA = readFloat(settings, "m_fFixedA", m_fFixedA);
    m_fFixedB = readFloat(settings, "m_fFixedB", m_fFixedB);
    settings->endGroup();
    // Must follow the reading of the fixed parts, because eRATIO_FREE_AB_FIXED copies them: stored
    // parts 1.5 and 1 give A = 1.5 and B = 1.
    SetRatio(m_eRatio);
}

// -------------------------------------------------------------- SCropData

SCropData::SCropData()
{
    // The ranges are set before Reset puts the first rectangle in.
    rRectCropRel.SetRanges(0.0f, 1.0f, 0.0f, 1.0f);
    // Set here because Reset leaves the fixed parts alone; without this they would rest on the
    // CAspectRatio constructor only.
    cAspectRatio.m_fFixedA = 1.0f;
    cAspectRatio.m_fFixedB = 1.0f;
    cAspectRatio.m_fA = -1.0f;
    cAspectRatio.m_fB = -1.0f;
    cAspectRatio.Set(-1.0f, -1.0f, CAspectRatio::eRATIO_FREE);
    Reset();
}

void SCropData::Reset()
{
    // Appears for each default construction and each Load, as both go through Reset.
    std::cout << "SCropData::Reset()" << std::endl;
    bIsCropUsed = false;
    rRectCropRel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    // The same -1 that Derived returns for a free ratio, so the record agrees with its aspect
    // choice without a call to DeriveAspectRatio.
    fAspectRatio = -1.0f;
    fHelperRatio = -1.0f;
    bCenterEnabled = false;
    bFlipHelperX = false;
    bFlipHelperY = false;
    eHelper = eHELPER_NONE;
    cAspectRatio.m_fA = -1.0f;
    cAspectRatio.m_fB = -1.0f;
    cAspectRatio.Set(-1.0f, -1.0f, CAspectRatio::eRATIO_FREE);
    bIsBottom = true;
    bHasBackground = false;
    eTextSize = eTXT_NORMAL;
    strText.clear();
    strFontName = QStringLiteral("Arial");
}

void SCropData::Save(QSettings *s) const
{
    s->beginGroup(QStringLiteral("SCropData"));
    s->setValue(QStringLiteral("bIsCropUsed"), bIsCropUsed);
    s->setValue(QStringLiteral("fRRectCropRelLeft"), rRectCropRel.Left());
    s->setValue(QStringLiteral("fRRectCropRelTop"), rRectCropRel.Top());
    s->setValue(QStringLiteral("fRRectCropRelRight"), rRectCropRel.Right());
    s->setValue(QStringLiteral("fRRectCropRelBottom"), rRectCropRel.Bottom());
    s->setValue(QStringLiteral("fAspectRatio"), fAspectRatio);
    s->setValue(QStringLiteral("fHelperRatio"), fHelperRatio);
    s->setValue(QStringLiteral("bCenterEnabled"), bCenterEnabled);
    s->setValue(QStringLiteral("bFlipHelperX"), bFlipHelperX);
    s->setValue(QStringLiteral("bFlipHelperY"), bFlipHelperY);
    // Choices are stored by name, as with the presets, and a value out of range is written as the
    // name of its default.
    s->setValue(QStringLiteral("eHelper"), HelperToText(eHelper));
    // Called while "SCropData" is open, which places the aspect group below it; Load has to keep
    // the same nesting.
    cAspectRatio.Save(s);
    s->setValue(QStringLiteral("bIsBottom"), bIsBottom);
    s->setValue(QStringLiteral("bHasBackground"), bHasBackground);
    s->setValue(QStringLiteral("eTextSize"), TextSizeToText(eTextSize));
    s->setValue(QStringLiteral("strText"), strText);
    s->setValue(QStringLiteral("strFontName"), strFontName);
    s->endGroup();
}

void SCropData::Load(QSettings *s)
{
    // Gives the members their defaults first, since most reads below pass the current member as
    // fallback. The fixed image aspect survives Reset, so a missing key keeps the value from
    // before the load.
    Reset();
    s->beginGroup(QStringLiteral("SCropData"));
    bIsCropUsed = s->value(QStringLiteral("bIsCropUsed"), bIsCropUsed).toBool();
    // The edges wait in locals until all four are known, so the rectangle is set in one step and
    // never holds a mix of old and new edges.
    const float left = readFloat(s, "fRRectCropRelLeft", 0.0f);
    const float top = readFloat(s, "fRRectCropRelTop", 0.0f);
    const float right = readFloat(s, "fRRectCropRelRight", 1.0f);
    const float bottom = readFloat(s, "fRRectCropRelBottom", 1.0f);
    // Read from its own key and not recomputed from the aspect choice loaded below;
    // DeriveAspectRatio is a separate step for the caller.
    fAspectRatio = readFloat(s, "fAspectRatio", fAspectRatio);
    fHelperRatio = readFloat(s, "fHelperRatio", fHelperRatio);
    bCenterEnabled = s->value(QStringLiteral("bCenterEnabled"), bCenterEnabled).toBool();
    bFlipHelperX = s->value(QStringLiteral("bFlipHelperX"), bFlipHelperX).toBool();
    bFlipHelperY = s->value(QStringLiteral("bFlipHelperY"), bFlipHelperY).toBool();
    eHelper = HelperFromText(s->value(QStringLiteral("eHelper"), HelperToText(eHelper)).toString());
    cAspectRatio.Load(s);
    bIsBottom = s->value(QStringLiteral("bIsBottom"), bIsBottom).toBool();
    bHasBackground = s->value(QStringLiteral("bHasBackground"), bHasBackground).toBool();
    eTextSize = TextSizeFromText(s->value(QStringLiteral("eTextSize"), TextSizeToText(eTextSize)).toString());
    strText = s->value(QStringLiteral("strText"), strText).toString();
    strFontName = s->value(QStringLiteral("strFontName"), strFontName).toString();
    s->endGroup();
    // The test below reads the edges back from the rectangle, so it judges what was really stored.
    // Left 0.8 with right 0.2 ends as 0, 0, 1, 1 with the crop switched off, while ratio, aids and
    // subtitle keep their loaded values.
    rRectCropRel.Set(left, top, right, bottom);
    // An empty or inverted rectangle cannot be cut: the whole image, no crop.
    if (rRectCropRel.Left() >= rRectCropRel.Right() || rRectCropRel.Top() >= rRectCropRel.Bottom()) {
        rRectCropRel.Set(0.0f, 0.0f, 1.0f, 1.0f);
        bIsCropUsed = false;
    }
}

QString SCropData::HelperToText(int helper)
{
    // The bound 3 is the length of kHelperNames; another helper needs a new name there and a
    // higher bound here and in HelperFromText.
    return QLatin1String(kHelperNames[helper >= 0 && helper < 3 ? helper : 0]);
}

int SCropData::HelperFromText(const QString &text)
{
    // The index of the matching name is the enum value itself; the comparison is exact, including
    // case.
    for (int i = 0; i < 3; ++i)
        if (text == QLatin1String(kHelperNames[i]))
            return i;
    return eHELPER_NONE;
}

QString SCropData::TextSizeToText(int size)
{
    // Falls back to the middle size, not to entry 0 as HelperToText does: size 7 is written as
    // "eTXT_NORMAL" and loads as 1.
    return QLatin1String(kTextSizeNames[size >= 0 && size < 3 ? size : eTXT_NORMAL]);
}

int SCropData::TextSizeFromText(const QString &text)
{
    for (int i = 0; i < 3; ++i)
        if (text == QLatin1String(kTextSizeNames[i]))
            return i;
    // An empty or unknown name gives the same size that Reset chooses, so a damaged key acts like
    // a missing one.
    return eTXT_NORMAL;
}
