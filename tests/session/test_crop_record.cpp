// The crop record and the aspect-ratio presets: values, clamps, the preset
// table and the project keys, including damaged project values.
#include <gtest/gtest.h>

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <limits>

#include "session/crop_record.h"
#include "tests/common/test_env.h"

namespace {

// Checks the values, limits, names and stored form of SCropData and the CAspectRatio inside it.
// The first tests work on records in memory: defaults and reset, then the A and B parts, the
// preset table, and the conversions between enumerations, texts and variants. The last two send a
// record through QSettings ini files, whose paths come from this helper. A writer there is closed
// before a reader opens the same path, and each use has its own file name, so one case does not
// read another's keys.
QString iniPath(const char *name)
{
    return TestEnv::makeTempDir(QStringLiteral("crop_record")) + QLatin1Char('/') + QLatin1String(name);
}

} // namespace

TEST(CropRecord, NewAndResetRecords)
{
    SCropData d;
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_EQ(d.rRectCropRel.Left(), 0.0f);
    EXPECT_EQ(d.rRectCropRel.Right(), 1.0f);
    // The coordinate carries its own upper limit, so the rectangle is held in fractions of the
    // picture, from 0 to 1.
    EXPECT_EQ(d.rRectCropRel.TopLeft().X().Max(), 1.0f);
    // This is the same -1 that Derived() gives for the free preset, meaning that no ratio applies.
    EXPECT_EQ(d.fAspectRatio, -1.0f);
    EXPECT_EQ(d.eHelper, SCropData::eHELPER_NONE);
    EXPECT_EQ(d.eTextSize, SCropData::eTXT_NORMAL);
    EXPECT_EQ(d.strFontName, QStringLiteral("Arial"));
    EXPECT_EQ(d.cAspectRatio.m_eRatio, CAspectRatio::eRATIO_FREE);
    EXPECT_EQ(d.cAspectRatio.m_fA, 1.0f);
    EXPECT_EQ(d.cAspectRatio.m_fFixedA, 1.0f);
    EXPECT_EQ(d.cAspectRatio.m_fFixedB, 1.0f);

    // Reset keeps the fixed image aspect and nothing else.
    d.cAspectRatio.m_fFixedA = 1.5f;
    // The fields are moved off their defaults first; otherwise the checks after Reset() would pass
    // even if it did nothing.
    d.cAspectRatio.SetRatio(CAspectRatio::eRATIO_DIN_00);
    d.bIsCropUsed = true;
    d.rRectCropRel.Set(0.1f, 0.2f, 0.3f, 0.4f);
    d.strText = QStringLiteral("x");
    d.Reset();
    EXPECT_EQ(d.cAspectRatio.m_fFixedA, 1.5f);
    EXPECT_EQ(d.cAspectRatio.m_eRatio, CAspectRatio::eRATIO_FREE);
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_EQ(d.rRectCropRel.Top(), 0.0f);
    EXPECT_EQ(d.rRectCropRel.Bottom(), 1.0f);
    EXPECT_TRUE(d.strText.isEmpty());
}

TEST(CropRecord, AspectParts)
{
    CAspectRatio r;
    r.SetRatio(CAspectRatio::eRATIO_FREE);
    EXPECT_EQ(r.m_fA, 1.0f);
    EXPECT_EQ(r.m_fB, 1.0f);
    // Free has the parts 1:1 yet derives -1 instead of 1, so callers can tell it from a true
    // square.
    EXPECT_EQ(r.Derived(), -1.0f);

    r.m_fFixedA = 1.5f;
    r.m_fFixedB = 1.0f;
    // This preset copies the fixed pair into A and B at the moment of the call, so the pair has to
    // be set beforehand. Here 1.5 / 1.0 derives 1.5.
    r.SetRatio(CAspectRatio::eRATIO_FREE_AB_FIXED);
    EXPECT_EQ(r.m_fA, 1.5f);
    EXPECT_EQ(r.m_fB, 1.0f);
    EXPECT_FLOAT_EQ(r.Derived(), 1.5f);

    // Set() limits each part on its own to the range 1 to 999.99: 1500 becomes 999.99 while 2
    // stays, and below, 0.5 rises to 1.
    r.Set(1500.0f, 2.0f, CAspectRatio::eRATIO_DIN_00);
    EXPECT_FLOAT_EQ(r.m_fA, 999.99f);
    EXPECT_EQ(r.m_fB, 2.0f);
    r.Set(0.5f, 0.5f, CAspectRatio::eRATIO_DIN_00);
    EXPECT_EQ(r.m_fA, 1.0f);
    EXPECT_EQ(r.m_fB, 1.0f);

    r.SetRatio(CAspectRatio::eRATIO_MONITOR_08);
    // 80 lies past the last preset, 71. Both parts turn to -1, but m_eRatio keeps the last valid
    // preset, so the parts and the enumeration value can disagree after a bad index. Derived()
    // then answers -1, not the quotient 1 of the two parts.
    r.SetRatio(80);
    EXPECT_EQ(r.m_fA, -1.0f);
    EXPECT_EQ(r.m_fB, -1.0f);
    EXPECT_EQ(r.m_eRatio, CAspectRatio::eRATIO_MONITOR_08);
    EXPECT_EQ(r.Derived(), -1.0f);
}

// Every preset's A:B, its name round trip and its display text parts.
TEST(CropRecord, AllPresets)
{
    // Rows stand in the order of the enumeration, since the loop uses the preset's number as the
    // index. A preset inserted in the middle needs its row at the same place, or every later row
    // is compared with the wrong preset.
    const float ab[CAspectRatio::kPresetCount][2] = {
        {1, 1},         {1.5f, 1},      {1, 1},         {10, 7},        {7, 10},        {13, 9},       {9, 13},
        {13, 10},       {10, 13},       {15, 10},       {10, 15},       {18, 13},       {13, 18},      {19, 13},
        {13, 19},       {24, 18},       {18, 24},       {30, 20},       {20, 30},       {4, 3},        {3, 4},
        {6, 6},         {7, 6},         {6, 7},         {9, 6},         {6, 9},         {17, 13},      {13, 17},
        {28, 28},       {24, 24},       {11, 8},        {8, 11},        {2, 1},         {1, 2},        {3, 2},
        {2, 3},         {4, 3},         {3, 4},         {29.7f, 21},    {21, 29.7f},    {35.3f, 25},   {25, 35.3f},
        {32.4f, 22.9f}, {22.9f, 32.4f}, {27.2f, 19.2f}, {19.2f, 27.2f}, {16.18f, 10},   {10, 16.18f},  {14.8f, 10},
        {10, 14.8f},    {23.5f, 12.5f}, {12.5f, 23.5f}, {15.24f, 10.16f}, {10.16f, 15.24f}, {17.78f, 12.7f},
        {12.7f, 17.78f}, {3, 2},        {2, 3},         {4, 3},         {3, 4},         {5, 3},        {3, 5},
        {5, 4},         {4, 5},         {16, 9},        {9, 16},        {16, 10},       {10, 16},      {17, 10},
        {10, 17},       {25, 16},       {16, 25}};
    CAspectRatio r;
    // Row 1 expects 1.5:1, which comes from this fixed pair and not from a constant of the preset.
    r.m_fFixedA = 1.5f;
    r.m_fFixedB = 1.0f;
    for (int e = 0; e < CAspectRatio::kPresetCount; ++e) {
        r.SetRatio(e);
        EXPECT_FLOAT_EQ(r.m_fA, ab[e][0]) << e;
        EXPECT_FLOAT_EQ(r.m_fB, ab[e][1]) << e;
        EXPECT_EQ(r.m_eRatio, e);
        // An unknown name falls back to free, so a missing or doubled name breaks the round trip
        // for presets other than free itself.
        EXPECT_EQ(CAspectRatio::RatioFromText(CAspectRatio::RatioToText(e)), e);
        EXPECT_TRUE(CAspectRatio::StoredText(e).startsWith(QStringLiteral("ItemDesc_Aspect_"))) << e;
    }
    EXPECT_EQ(CAspectRatio::RatioToText(CAspectRatio::eRATIO_MONITOR_08), QStringLiteral("eRATIO_MONITOR_08"));
    // The stored key spells the blank before the bracket as ___SPACE___.
    EXPECT_EQ(CAspectRatio::StoredText(CAspectRatio::eRATIO_DIDU_00),
              QStringLiteral("ItemDesc_Aspect_Didu___SPACE___(10 x 7)"));
    EXPECT_EQ(CAspectRatio::StoredText(CAspectRatio::eRATIO_DIN_00), QStringLiteral("ItemDesc_Aspect_Din_A4"));
    // Untranslated, the parts are joined with one blank.
    EXPECT_EQ(CAspectRatio::DisplayText(CAspectRatio::eRATIO_DIN_01), QStringLiteral("ItemDesc_Aspect_Din_A4 (hoch)"));
    // 72 is the first number past the table and -1 the last before it; both give the name of the
    // free preset.
    EXPECT_EQ(CAspectRatio::RatioToText(72), QStringLiteral("eRATIO_FREE"));
    EXPECT_EQ(CAspectRatio::RatioToText(-1), QStringLiteral("eRATIO_FREE"));
    // Names are matched with their case, so the lower-case spelling is unknown and reads as free.
    EXPECT_EQ(CAspectRatio::RatioFromText(QStringLiteral("eratio_din_00")), CAspectRatio::eRATIO_FREE);
}

TEST(CropRecord, TextsOfTheEnumerations)
{
    EXPECT_EQ(SCropData::HelperToText(SCropData::eHELPER_SPIRAL), QStringLiteral("eHELPER_SPIRAL"));
    EXPECT_EQ(SCropData::HelperToText(7), QStringLiteral("eHELPER_NONE"));
    EXPECT_EQ(SCropData::HelperFromText(QStringLiteral("eHELPER_LINES")), SCropData::eHELPER_LINES);
    // The full enumerator name is needed; the part after the prefix is not accepted.
    EXPECT_EQ(SCropData::HelperFromText(QStringLiteral("lines")), SCropData::eHELPER_NONE);
    EXPECT_EQ(SCropData::TextSizeToText(SCropData::eTXT_LARGE), QStringLiteral("eTXT_LARGE"));
    EXPECT_EQ(SCropData::TextSizeToText(-3), QStringLiteral("eTXT_NORMAL"));
    EXPECT_EQ(SCropData::TextSizeFromText(QStringLiteral("huge")), SCropData::eTXT_NORMAL);
}

TEST(CropRecord, PresetAsItemData)
{
    EXPECT_EQ(CAspectRatio::FromVariant(QVariant::fromValue(CAspectRatio::eRATIO_MONITOR_08)),
              CAspectRatio::eRATIO_MONITOR_08);
    // The type must be registered under its qualified name, so that a lookup by text finds the
    // same id as the compile-time one.
    EXPECT_EQ(QMetaType::fromName("CAspectRatio::ERatios").id(), qMetaTypeId<CAspectRatio::ERatios>());
    // A plain integer is taken as the preset's number as well: 5 is the 13:9 row of the table
    // above.
    EXPECT_EQ(CAspectRatio::FromVariant(QVariant(5)), CAspectRatio::eRATIO_DIDU_02);
    EXPECT_EQ(CAspectRatio::FromVariant(QVariant(QStringLiteral("not a number"))), CAspectRatio::eRATIO_FREE);
    EXPECT_EQ(CAspectRatio::FromVariant(QVariant()), CAspectRatio::eRATIO_FREE);
}

TEST(CropRecord, SaveAndLoad)
{
    const QString path = iniPath("round.ini");
    SCropData d;
    d.bIsCropUsed = true;
    d.rRectCropRel.Set(0.25f, 0.125f, 0.75f, 0.5f);
    d.cAspectRatio.SetRatio(CAspectRatio::eRATIO_DIN_00);
    d.cAspectRatio.m_fA = 5.0f; // A typed value is not stored; the preset's returns
    // 2.5 differs from the preset's 29.7 / 21, about 1.41, so the check after loading shows that
    // this field is stored by itself and not derived again.
    d.fAspectRatio = 2.5f;
    d.eHelper = SCropData::eHELPER_SPIRAL;
    d.fHelperRatio = SCropData::kGoldenSection;
    d.bFlipHelperY = true;
    d.bIsBottom = false;
    d.eTextSize = SCropData::eTXT_LARGE;
    d.strText = QStringLiteral("Sonnenuntergang");
    {
        // The scope ends the writer, and its destructor flushes the keys to the file before the
        // next QSettings reads them.
        QSettings s(path, QSettings::IniFormat);
        // Save() writes below whatever group is open and adds its own SCropData group, so Load()
        // has to be called inside the same outer group.
        s.beginGroup(QStringLiteral("CCropWindow"));
        d.Save(&s);
        s.endGroup();
    }
    {
        QSettings s(path, QSettings::IniFormat);
        // Enumerations are stored by name, so the text in a project does not depend on their
        // numeric order.
        EXPECT_EQ(s.value(QStringLiteral("CCropWindow/SCropData/eHelper")).toString(), QStringLiteral("eHELPER_SPIRAL"));
        EXPECT_EQ(s.value(QStringLiteral("CCropWindow/SCropData/CAspectRatio/m_eRatio")).toString(),
                  QStringLiteral("eRATIO_DIN_00"));
    }
    SCropData back;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("CCropWindow"));
    back.Load(&s);
    s.endGroup();
    EXPECT_TRUE(back.bIsCropUsed);
    EXPECT_FLOAT_EQ(back.rRectCropRel.Left(), 0.25f);
    EXPECT_FLOAT_EQ(back.rRectCropRel.Bottom(), 0.5f);
    // Only the preset's name was stored, so the parts come from the table again: 29.7:21 in place
    // of the typed 5.
    EXPECT_FLOAT_EQ(back.cAspectRatio.m_fA, 29.7f);
    EXPECT_FLOAT_EQ(back.cAspectRatio.m_fB, 21.0f);
    EXPECT_FLOAT_EQ(back.fAspectRatio, 2.5f);
    EXPECT_EQ(back.eHelper, SCropData::eHELPER_SPIRAL);
    EXPECT_TRUE(back.bFlipHelperY);
    EXPECT_FALSE(back.bIsBottom);
    EXPECT_EQ(back.eTextSize, SCropData::eTXT_LARGE);
    EXPECT_EQ(back.strText, QStringLiteral("Sonnenuntergang"));
}

// Values a project may hold after damage or a hand edit.
TEST(CropRecord, LoadRepairsDamagedValues)
{
    struct Case
    {
        const char *name;
        // The edges are variants so that a row can hold text as well as numbers; the floats below
        // are the edges expected after loading.
        QVariant left, top, right, bottom;
        bool used;
        float l, t, r, b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // An edge out of range is clamped, as -0.2 to 0 and 1.7 to 1, and one that is not finite or
    // not a number takes its default, 0 for left and 1 for right. The crop stays on in those rows.
    // When left is not smaller than right, as with 0.8 and 0.2 or 0.5 and 0.5, the whole rectangle
    // is reset and the crop switched off, although the file says true.
    const Case cases[] = {
        {"clamped", -0.2, 0.1, 1.7, 0.9, true, 0.0f, 0.1f, 1.0f, 0.9f},
        {"nan left", nan, 0.1, 0.5, 0.9, true, 0.0f, 0.1f, 0.5f, 0.9f},
        {"inf right", 0.2, 0.1, inf, 0.9, true, 0.2f, 0.1f, 1.0f, 0.9f},
        {"inverted", 0.8, 0.1, 0.2, 0.9, false, 0.0f, 0.0f, 1.0f, 1.0f},
        {"empty", 0.5, 0.5, 0.5, 0.9, false, 0.0f, 0.0f, 1.0f, 1.0f},
        {"text", QStringLiteral("links"), 0.1, 0.5, 0.9, true, 0.0f, 0.1f, 0.5f, 0.9f},
    };
    for (const Case &c : cases) {
        const QString path = iniPath(c.name);
        {
            QSettings s(path, QSettings::IniFormat);
            // No outer group is used here, so Load() below is called at the top level.
            s.beginGroup(QStringLiteral("SCropData"));
            s.setValue(QStringLiteral("bIsCropUsed"), true);
            s.setValue(QStringLiteral("fRRectCropRelLeft"), c.left);
            s.setValue(QStringLiteral("fRRectCropRelTop"), c.top);
            s.setValue(QStringLiteral("fRRectCropRelRight"), c.right);
            s.setValue(QStringLiteral("fRRectCropRelBottom"), c.bottom);
            s.setValue(QStringLiteral("fAspectRatio"), nan);
            s.setValue(QStringLiteral("eHelper"), QStringLiteral("bogus"));
            s.setValue(QStringLiteral("eTextSize"), QStringLiteral("bogus"));
            // Unknown names lead to the default enumerators, and the infinite fixed part below
            // becomes 1, so one bad key does not spoil the rest of the record.
            s.setValue(QStringLiteral("CAspectRatio/m_eRatio"), QStringLiteral("bogus"));
            s.setValue(QStringLiteral("CAspectRatio/m_fFixedA"), inf);
            s.endGroup();
        }
        QSettings s(path, QSettings::IniFormat);
        SCropData d;
        d.Load(&s);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.bIsCropUsed, c.used);
        EXPECT_FLOAT_EQ(d.rRectCropRel.Left(), c.l);
        EXPECT_FLOAT_EQ(d.rRectCropRel.Top(), c.t);
        EXPECT_FLOAT_EQ(d.rRectCropRel.Right(), c.r);
        EXPECT_FLOAT_EQ(d.rRectCropRel.Bottom(), c.b);
        EXPECT_EQ(d.fAspectRatio, -1.0f);
        EXPECT_EQ(d.eHelper, SCropData::eHELPER_NONE);
        EXPECT_EQ(d.eTextSize, SCropData::eTXT_NORMAL);
        EXPECT_EQ(d.cAspectRatio.m_eRatio, CAspectRatio::eRATIO_FREE);
        EXPECT_EQ(d.cAspectRatio.m_fFixedA, 1.0f);
    }
    // A project without the groups loads as a reset record.
    QSettings none(iniPath("none.ini"), QSettings::IniFormat);
    SCropData d;
    // Set beforehand to show that Load() replaces old contents even when no key is found, instead
    // of leaving them in place.
    d.bIsCropUsed = true;
    d.strText = QStringLiteral("x");
    d.Load(&none);
    EXPECT_FALSE(d.bIsCropUsed);
    EXPECT_TRUE(d.strText.isEmpty());
    EXPECT_EQ(d.rRectCropRel.Right(), 1.0f);
}
