// The RAW adjustment value descriptors and their three tables: null
// descriptors, lookups by id, registration of values, ranges, defaults,
// texts, gradients and minimum image sizes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <cmath>

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_slider_descs.h"
#include "exposure/raw_module_value_container.h"
#include "exposure/raw_module_value_desc.h"
#include "tests/exposure/raw_module_test_support.h"

namespace {

using D = SRawModuleData;

// Checks the descriptor tables behind the adjustment controls: which rows exist, their ids,
// ranges, defaults and texts, and what registering a row does to the shared registry. gtest
// creates the fixture anew for each test, so each one gets freshly built tables. Tables are read
// by row index or by id, and a row's RegisterValue links it to the registry that decides which
// values a record stores.
class RawModuleValueDesc : public ::testing::Test
{
protected:
    // Declared first, so it is built before the tables and destroyed after them. Later tests
    // compare the registry's lists exactly and therefore need them empty at the start.
    rawtest::RegistryGuard m_registry;
    CRawModuleValueContainer m_values;
    const CRawModuleSliderDescContainer &sliders() const { return m_values.GetSliderDescs(); }
    const CRawModuleSpinBoxDescContainer &spinBoxes() const { return m_values.GetSpinBoxDescs(); }
    const CRawModuleCheckBoxDescContainer &checkBoxes() const { return m_values.GetCheckBoxDescs(); }
    // The slider row of a value; fails the test when there is none.
    const SRawModuleSliderDesc &slider(D::EValueFloat value) const
    {
        // The table's own lookup goes by id, so finding a row by its value takes a scan over all
        // rows.
        for (int i = 0; i < sliders().GetCount(); ++i)
            if (sliders().GetDesc(i).m_eValue == value)
                return sliders().GetDesc(i);
        // This failure is not fatal and the function carries on. Index -1 then yields the null
        // descriptor, so the caller still gets a valid reference to read from.
        ADD_FAILURE() << "no slider for " << D::GetFloatName(value).toStdString();
        return sliders().GetDesc(-1);
    }
};

// Marks every text it translates with the context it was asked in.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The source texts hold umlauts and are decoded as UTF-8; decoding them as Latin-1 would
        // garble the expected strings.
        return QLatin1Char('[') + QLatin1String(context) + QLatin1Char(']') + QString::fromUtf8(source);
    }
    // This translator loads no file, so the base class would report it as empty although it has an
    // answer for any text.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST_F(RawModuleValueDesc, IndicesOutsideATableGiveTheNullDescriptor)
{
    EXPECT_EQ(sliders().GetCount(), 75);
    EXPECT_EQ(spinBoxes().GetCount(), 3);
    EXPECT_EQ(checkBoxes().GetCount(), 2);
    // Covers the three ways to miss the table: below it, 75 as the first index past its last row
    // 74, and far beyond.
    for (const int index : {-1, sliders().GetCount(), 1000}) {
        const SRawModuleSliderDesc &s = sliders().GetDesc(index);
        EXPECT_EQ(s.m_iId, -1);
        EXPECT_EQ(s.m_iMinImageSize, -1);
        // Compared as an integer because -1 stands for no value and lies outside the indices 0 to
        // 77 that values use.
        EXPECT_EQ(int(s.m_eValue), -1);
        EXPECT_EQ(s.m_iMin, 0);
        EXPECT_EQ(s.m_iMax, 0);
        EXPECT_EQ(s.m_iDefault, 0);
        EXPECT_TRUE(s.m_sLabel.isEmpty() && s.m_sToolTip.isEmpty() && s.m_sGradient.isEmpty() && s.m_sUnit.isEmpty());
    }
    // Valid rows are 0 to 2 here and 0 to 1 for the check boxes below, so 3 and 2 are the first
    // indices outside.
    EXPECT_EQ(spinBoxes().GetDesc(3).m_iId, -1);
    EXPECT_TRUE(spinBoxes().GetDesc(-1).m_sStyleSheet.isEmpty());
    const SRawModuleCheckBoxDesc &c = checkBoxes().GetDesc(2);
    EXPECT_EQ(c.m_iId, -1);
    EXPECT_EQ(int(c.m_eValue), -1);
    EXPECT_EQ(c.m_bDefault, 0);
    EXPECT_EQ(c.m_iReserved, 0);
    EXPECT_TRUE(c.m_sLabel.isEmpty());
    // Registering a null descriptor's value enters nothing.
    sliders().GetDesc(-1).RegisterValue();
    checkBoxes().GetDesc(-1).RegisterValue();
    EXPECT_FALSE(SRawModuleContentRegistry::Instance().activeFloatValues.contains(0));
}

TEST_F(RawModuleValueDesc, LookupsByIdFindTheFirstRowOfTheirKindOnly)
{
    // An id belongs to at most one kind of row, and the other tables must answer null for it. Ids
    // 4, 56 and 60 lie inside the id range but are in none of the three tables, because the custom
    // controls own them; 83, 84 and -1 lie outside the range.
    const struct
    {
        int id;
        bool slider, spinBox, checkBox;
    } cases[] = {
        {0, true, false, false},  {1, false, true, false},  {3, false, true, false},
        {4, false, false, false}, {56, false, false, false}, {60, false, false, false},
        {71, false, false, true}, {82, false, false, true},  {81, true, false, false},
        {83, false, false, false}, {84, false, false, false}, {-1, false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sliders().FindDesc(c.id) != nullptr, c.slider) << c.id;
        EXPECT_EQ(spinBoxes().FindDesc(c.id) != nullptr, c.spinBox) << c.id;
        EXPECT_EQ(checkBoxes().FindDesc(c.id) != nullptr, c.checkBox) << c.id;
    }
    // These lookups are dereferenced without a check; the loop above has already expected both ids
    // to be found.
    EXPECT_EQ(spinBoxes().FindDesc(1)->m_eValue, D::eWHITEBALANCE_RED);
    EXPECT_EQ(spinBoxes().FindDesc(1)->m_sStyleSheet,
              QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: red; }"));
    EXPECT_EQ(checkBoxes().FindDesc(82)->m_eValue, D::ePANORAMA_MODE);
}

TEST_F(RawModuleValueDesc, EveryIdAndEveryValueBelongsToOneRow)
{
    // One id set is shared by all kinds of row, so an id used by two tables shows up as a total
    // that is too small. Values are kept apart because float and bool indices both start at 0.
    QSet<int> ids, floats, bools;
    for (int i = 0; i < sliders().GetCount(); ++i) {
        const SRawModuleSliderDesc &d = sliders().GetDesc(i);
        // Strictly greater, so neighbouring rows may not share an id either. The first row has no
        // predecessor to compare with.
        if (i > 0) {
            EXPECT_GT(d.m_iId, sliders().GetDesc(i - 1).m_iId) << "rows run in ascending id";
        }
        EXPECT_FALSE(ids.contains(d.m_iId));
        EXPECT_FALSE(floats.contains(d.m_eValue));
        ids << d.m_iId;
        floats << d.m_eValue;
    }
    // These ids belong to the spin boxes, the custom controls and the check boxes, so a slider
    // that took one would collide.
    for (const int id : {1, 2, 3, 4, 56, 60, 71, 82})
        EXPECT_FALSE(ids.contains(id)) << id;
    for (int i = 0; i < spinBoxes().GetCount(); ++i) {
        const SRawModuleSpinBoxDesc &d = spinBoxes().GetDesc(i);
        // The row index and the id differ by one here: rows 0 to 2 carry ids 1 to 3.
        EXPECT_EQ(d.m_iId, i + 1);
        EXPECT_EQ(d.m_iMin, 0);
        EXPECT_EQ(d.m_iMax, 255);
        EXPECT_EQ(d.m_iDefault, 255);
        EXPECT_EQ(d.m_iMinImageSize, -1);
        EXPECT_EQ(d.m_sToolTip, QStringLiteral("tooltip Raw Adjust Window Weißabgleich Farbe"));
        ids << d.m_iId;
        floats << d.m_eValue;
    }
    for (int i = 0; i < checkBoxes().GetCount(); ++i) {
        ids << checkBoxes().GetDesc(i).m_iId;
        bools << checkBoxes().GetDesc(i).m_eValue;
    }
    // With the three custom controls the ids 0..82 are covered exactly once.
    ids << kRawModuleColorPickerId << kRawModuleGridControlId << kRawModuleRotatePickerId;
    // 75 sliders, 3 spin boxes, 2 check boxes and 3 custom controls make 83. A set drops
    // duplicates, so reaching that size means no id occurs twice, and the loop below then shows
    // that there is no gap from 0 to 82.
    EXPECT_EQ(ids.size(), kRawModuleItemCount);
    for (int id = 0; id < kRawModuleItemCount; ++id)
        EXPECT_TRUE(ids.contains(id)) << id;
    // The 75 sliders and 3 spin boxes together cover the 78 float values, so a float value added
    // to the record also needs a row in one of these two tables.
    EXPECT_EQ(floats.size(), D::eVALUE_FLOAT_COUNT);
    EXPECT_EQ(bools.size(), D::eVALUE_BOOL_COUNT);
}

TEST_F(RawModuleValueDesc, DefaultsInDisplayUnitsAndAsPositions)
{
    // Only defaults other than 0 are listed. The loop over all sliders expects 0 for the rest, so
    // a new row with another default has to be entered here.
    const struct
    {
        D::EValueFloat value;
        int display;
    } nonZero[] = {
        {D::eWHITEBALANCE_TEMPERATURE, 5700}, {D::eDENOISE_QUALITY, 3},
        {D::eEXPOSE_WHITEPOINT, 100},         {D::eDETAIL_CLARITY_SHADOWS, 100},
        {D::eDETAIL_CLARITY_MIDTONES, 100},   {D::eDETAIL_CLARITY_LIGHTS, 100},
        {D::eDETAIL_MICRODETAIL_SHADOWS, 100}, {D::eDETAIL_MICRODETAIL_MIDTONES, 100},
        {D::eDETAIL_MICRODETAIL_LIGHTS, 100}, {D::eCOLOR_INTENSITY, 100},
        {D::eDISTORTION_ZOOM, 1000},
    };
    // Remembers the values already checked against the list, so that the next loop does not expect
    // 0 for them.
    QSet<int> seen;
    for (const auto &c : nonZero) {
        EXPECT_EQ(slider(c.value).m_iDefault, c.display) << D::GetFloatName(c.value).toStdString();
        seen << c.value;
    }
    for (int i = 0; i < sliders().GetCount(); ++i) {
        const SRawModuleSliderDesc &d = sliders().GetDesc(i);
        if (!seen.contains(d.m_eValue)) {
            EXPECT_EQ(d.m_iDefault, 0) << D::GetFloatName(d.m_eValue).toStdString();
        }
        // The range must not be empty, since a position is the distance from the minimum divided
        // by the width of the range.
        EXPECT_LT(d.m_iMin, d.m_iMax);
        EXPECT_TRUE(d.m_iMin <= d.m_iDefault && d.m_iDefault <= d.m_iMax);
        const float t = d.GetDefaultRelative();
        EXPECT_TRUE(std::isfinite(t) && t >= 0.0f && t <= 1.0f);
        // A control turns the stored position back into the same whole number,
        // at the default and at both ends.
        EXPECT_EQ(Helper::FromRelative(d.m_iMin, d.m_iMax, t), d.m_iDefault) << i;
        // One step above the minimum is a hard case for rounding. In 1000..14500 the value 1001 is
        // stored as 1/13500, about 0.000074, and must come back as 1001; cutting off the fraction
        // could turn a slightly smaller result into 1000.
        for (const int v : {d.m_iMin, d.m_iMax, d.m_iMin + 1})
            EXPECT_EQ(Helper::FromRelative(d.m_iMin, d.m_iMax, Helper::ToRelative(d.m_iMin, d.m_iMax, v)), v) << i;
    }
    // 5700 in the range 1000 to 14500 lies 4700 above the minimum, out of a width of 13500, which
    // gives about 0.348.
    EXPECT_FLOAT_EQ(slider(D::eWHITEBALANCE_TEMPERATURE).GetDefaultRelative(), 4700.0f / 13500.0f);
    // A default of 1000 at exactly one half means that the zoom range extends equally far to both
    // sides of it.
    EXPECT_EQ(slider(D::eDISTORTION_ZOOM).GetDefaultRelative(), 0.5f);
    EXPECT_EQ(slider(D::eEXPOSE_GAMMA).GetDefaultRelative(), 0.5f);     // 0 in -100..100
    EXPECT_EQ(slider(D::eEXPOSE_WHITEPOINT).GetDefaultRelative(), 1.0f);  // 100 in 50..100
    EXPECT_EQ(spinBoxes().FindDesc(1)->GetDefaultRelative(), 1.0f);
    // An empty or reversed range has no position but 0.
    for (const auto &r : {std::make_pair(5, 5), std::make_pair(10, -10)})
        EXPECT_EQ(SRawModuleValueFloatDesc(0, -1, D::eFX_FOG, r.first, r.second, 3).GetDefaultRelative(), 0.0f);
    EXPECT_TRUE(checkBoxes().FindDesc(71)->GetDefault());
    EXPECT_FALSE(checkBoxes().FindDesc(82)->GetDefault());
    EXPECT_EQ(checkBoxes().FindDesc(71)->m_iReserved, 20);
    EXPECT_EQ(checkBoxes().FindDesc(82)->m_iReserved, 15);
}

TEST_F(RawModuleValueDesc, RowsKeepTheirTextsUnitsAndOrder)
{
    // The texts are compared character by character, including the trailing blanks in some end
    // captions. The German source texts are also the keys for translation, so changing one here or
    // in the table detaches it from its translations.
    const struct
    {
        D::EValueFloat value;
        int id;
        const char *label, *minText, *maxText, *unit, *toolTip;
        int min, max;
    } rows[] = {
        {D::eWHITEBALANCE_TEMPERATURE, 0, "Temperatur", "kalt", "warm", "K",
         "tooltip Raw Adjust Window Weißabgleich Temperatur", 1000, 14500},
        {D::eDENOISE_QUALITY, 5, "Qualität", "gering", "hoch ", "", "tooltip Raw Adjust Window EntrauschenSchärfen Qualität",
         1, 10},
        {D::eDENOISE_NOISE, 6, "Entrauschen", "niedrig", "hoch", "‰",
         "tooltip Raw Adjust Window EntrauschenSchärfen Entrauschen", 0, 1000},
        {D::eEXPOSE_BLACKPOINT, 30, "Schwarzpunkt", "schwarz", "grau", "%",
         "tooltip Raw Adjust Window Belichtung Schwarzpunkt", 0, 50},
        {D::eDETAIL_CLARITY, 32, "Klarheit", "weich", "klar", "%", "tooltip Raw Adjust Window Detail Klarheit", -100,
         300},
        {D::eCOLOR_ABERRATION, 43, "Aberrationsk.", "gering", "hoch", "%",
         "tooltip Raw Adjust Window Farbe Aberrationskorrektur", 0, 100},
        {D::eDISTORTION_ROTATE, 59, "Drehung", "links", "rechts", "'", "tooltip Raw Adjust Window Verzeichnung Drehung",
         -1200, 1200},
        // The trapezoid and stretch pairs: ids and captions cross, tooltips follow the value.
        {D::eDISTORTION_TRAPEZV, 64, "Trapez L-R", "links", "rechts", "‰",
         "tooltip Raw Adjust Window Verzeichnung Trapez Vertikal", -1000, 1000},
        {D::eDISTORTION_TRAPEZH, 65, "Trapez O-U", "oben", "unten", "‰",
         "tooltip Raw Adjust Window Verzeichnung Trapez Horizontal", -1000, 1000},
        {D::eDISTORTION_STRETCHH, 66, "Strecken L-R", "links", "rechts", "‰",
         "tooltip Raw Adjust Window Verzeichnung Strecken Horizontal", -1000, 1000},
        {D::eDISTORTION_STRETCHV, 67, "Strecken O-U", "oben", "unten", "‰",
         "tooltip Raw Adjust Window Verzeichnung Strecken Vertikal", -1000, 1000},
        {D::eDISTORTION_SCROLLH, 69, "Verschiebung L-R", "links", "rechts ", "‰",
         "tooltip Raw Adjust Window Verzeichnung Verschiebung L-R", -1000, 1000},
        {D::eFX_FOG, 72, "Dunst & Nebel", "gering", "hoch", "%", "tooltip Raw Adjust Window FX DunstNebel", 0, 100},
        {D::eFX_ND_RIGHT, 81, "Verlauf rechts", "dunkel", "hell", "%", "tooltip Raw Adjust Window FX Verlauf Rechts",
         -100, 100},
    };
    for (const auto &r : rows) {
        const SRawModuleSliderDesc *d = sliders().FindDesc(r.id);
        // Fatal on purpose: the lines after it dereference the pointer.
        ASSERT_NE(d, nullptr) << r.id;
        // Ties the id to the value. Without it two rows that swapped their values but kept ids and
        // captions would go unnoticed.
        EXPECT_EQ(d->m_eValue, r.value) << r.id;
        EXPECT_EQ(d->m_sLabel, QString::fromUtf8(r.label)) << r.id;
        EXPECT_EQ(d->m_sMinText, QString::fromUtf8(r.minText)) << r.id;
        EXPECT_EQ(d->m_sMaxText, QString::fromUtf8(r.maxText)) << r.id;
        EXPECT_EQ(d->m_sUnit, QString::fromUtf8(r.unit)) << r.id;
        EXPECT_EQ(d->m_sToolTip, QString::fromUtf8(r.toolTip)) << r.id;
        EXPECT_EQ(d->m_iMin, r.min) << r.id;
        EXPECT_EQ(d->m_iMax, r.max) << r.id;
    }
    // Both pointers lead into the same table, so each difference is a row index: the row with id
    // 64 has to stand before the one with id 65.
    EXPECT_LT(sliders().FindDesc(64) - &sliders().GetDesc(0), sliders().FindDesc(65) - &sliders().GetDesc(0));
    // The empty string is part of the set because some rows, such as the quality slider, have no
    // unit.
    const QSet<QString> units = {QString(), QStringLiteral("K"), QStringLiteral("%"), QStringLiteral("‰"),
                                 QStringLiteral("'")};
    for (int i = 0; i < sliders().GetCount(); ++i)
        EXPECT_TRUE(units.contains(sliders().GetDesc(i).m_sUnit)) << i;
    const SRawModuleCheckBoxDesc *autoFit = checkBoxes().FindDesc(71);
    EXPECT_EQ(autoFit->m_sLabel, QStringLiteral("Automatisch einpassen"));
    EXPECT_EQ(autoFit->m_sToolTip, QStringLiteral("tooltip Raw Adjust Window DistortionAutofit"));
    EXPECT_EQ(checkBoxes().FindDesc(82)->m_sLabel, QStringLiteral("360-Grad Panorama-Modus"));
}

TEST_F(RawModuleValueDesc, GradientsAreStopListsFromLowToHighEnd)
{
    // The first stop must sit at 0 and the last at 1 or 1.0, with stops separated by a comma and
    // one blank and colours written as six lower-case hex digits. The pattern cannot tell whether
    // the positions in between ascend, so the inner loop checks that.
    const QRegularExpression stopList(
        QStringLiteral("^stop:0 #[0-9a-f]{6}(, stop:(0|1|0\\.[0-9]+|1\\.0) #[0-9a-f]{6})*, stop:1(\\.0)? #[0-9a-f]{6}$"));
    for (int i = 0; i < sliders().GetCount(); ++i) {
        const QString g = sliders().GetDesc(i).m_sGradient;
        EXPECT_TRUE(stopList.match(g).hasMatch()) << i << ": " << g.toStdString();
        // Positions never fall back.
        double last = -1.0;
        for (const QString &stop : g.split(QStringLiteral(", "))) {
            // Skips the five characters of "stop:" and reads up to the blank. In "stop:0.5
            // #7f7f7f" the blank is at index 8, so three characters remain and give 0.5.
            const double at = stop.mid(5, stop.indexOf(QLatin1Char(' ')) - 5).toDouble();
            // Equal neighbouring positions are allowed; they make a hard edge between two colours.
            EXPECT_GE(at, last) << i;
            last = at;
        }
    }
    EXPECT_EQ(slider(D::eCOLORBALANCE_CR).m_sGradient,
              QStringLiteral("stop:0 #00ffff, stop:0.5 #7f7f7f, stop:1 #ff0000"));
    // Compares two rows with each other instead of with a literal, so their shared gradient may
    // change as long as it changes for both.
    EXPECT_EQ(slider(D::eDENOISE_BANDING).m_sGradient, slider(D::eDETAIL_MICRODETAIL_MIDTONES).m_sGradient);
    EXPECT_EQ(slider(D::eFX_ND_TOP).m_sGradient, QStringLiteral("stop:0 #1f1f1f, stop:0.5 #7f7f7f, stop:1 #dfdfdf"));
}

TEST_F(RawModuleValueDesc, MinimumImageSizes)
{
    // A series whose smaller side is 200 pixels: the rows from 250 and 500
    // are not offered, those from 10 to 50 are.
    const struct
    {
        D::EValueFloat value;
        int minSize;
    } rows[] = {
        {D::eDENOISE_COLORCLOUDS, 250}, {D::eDENOISE_BANDING, 500},   {D::eDETAIL_CLARITY, 500},
        {D::eDETAIL_CLARITY_SHADOWS, 500}, {D::eDETAIL_CLARITY_MIDTONES, 500}, {D::eDETAIL_CLARITY_LIGHTS, 500},
        {D::eFX_FOG, 250},              {D::eDENOISE_QUALITY, 10},    {D::eDENOISE_COLOR, 50},
        {D::eDETAIL_MICRODETAIL, 50},   {D::eFX_HIGHLIGHTS, 20},      {D::eFX_GRAIN, 20},
        {D::eCOLOR_ABERRATION, 30},     {D::eWHITEBALANCE_TEMPERATURE, -1}, {D::eDENOISE_HOTPIXEL, -1},
    };
    for (const auto &r : rows) {
        const SRawModuleSliderDesc &d = slider(r.value);
        EXPECT_EQ(d.m_iMinImageSize, r.minSize) << D::GetFloatName(r.value).toStdString();
        // A minimum of 0 or less means that there is no limit. For a side of 200, a row from 50 is
        // offered since 50 is not above 200, while one from 250 is not.
        const bool offeredAt200 = d.m_iMinImageSize <= 0 || d.m_iMinImageSize <= 200;
        // The -1 of rows without a limit is also below 200, so one comparison covers both kinds of
        // row that are offered.
        EXPECT_EQ(offeredAt200, r.minSize < 200) << D::GetFloatName(r.value).toStdString();
    }
    // The complete set of minimum sizes in use; a slider with a new size fails here until the size
    // is added.
    const QSet<int> used = {-1, 10, 20, 30, 50, 250, 500};
    for (int i = 0; i < sliders().GetCount(); ++i)
        EXPECT_TRUE(used.contains(sliders().GetDesc(i).m_iMinImageSize)) << i;
    for (int i = 0; i < spinBoxes().GetCount(); ++i)
        EXPECT_EQ(spinBoxes().GetDesc(i).m_iMinImageSize, -1);
    for (int i = 0; i < checkBoxes().GetCount(); ++i)
        EXPECT_EQ(checkBoxes().GetDesc(i).m_iMinImageSize, -1);
}

TEST_F(RawModuleValueDesc, RegisteringAValueTwiceLeavesOneEntry)
{
    SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    // Taken by value on purpose. The copy enters its value in the shared registry, so it does not
    // matter which copy of a row registers.
    const SRawModuleSliderDesc copy = slider(D::eFX_AURA);  // controls register their own copies
    copy.RegisterValue();
    copy.RegisterValue();
    slider(D::eFX_SEPIA).RegisterValue();
    slider(D::eFX_AURA).RegisterValue();
    // Entries stay in the order of their first registration. Aura was entered first and keeps its
    // place although it is registered again after sepia.
    EXPECT_EQ(r.activeFloatValues, QList<int>({D::eFX_AURA, D::eFX_SEPIA}));
    // Through the root class as well; custom controls and spacers hold no value.
    const SRawModuleValueDescBase &base = *checkBoxes().FindDesc(82);
    // The call goes through a reference to the base class and must still reach the check box's own
    // version, which enters the value among the flags and not among the floats.
    base.RegisterValue();
    base.RegisterValue();
    SRawModuleCustomControlDesc(kRawModuleColorPickerId, -1).RegisterValue();
    SRawModuleSpacerDesc(kRawModuleSpacerId, -1).RegisterValue();
    EXPECT_EQ(r.activeBoolValues, QList<int>({D::ePANORAMA_MODE}));
    EXPECT_EQ(r.activeFloatValues.size(), 2);
    // Registering a value touches only the value lists; the list of active items remains empty.
    EXPECT_TRUE(r.activeItems.isEmpty());
}

TEST_F(RawModuleValueDesc, ASmallSeriesLeavesOutTheValuesItCannotUse)
{
    // Declared before the settings object and so destroyed after it. QSettings writes pending
    // changes in its destructor and needs the directory to exist until then.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CRawModuleGroupData groups;
    rawtest::registerAvailable(groups, m_values);
    // The side of 25 lies between two limits: highlights need 20 and stay active, while aberration
    // needs 30 and drops out.
    rawtest::updateActive(groups, m_values, 25);
    const SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    EXPECT_TRUE(r.activeFloatValues.contains(D::eFX_HIGHLIGHTS));      // from 20
    EXPECT_FALSE(r.activeFloatValues.contains(D::eCOLOR_ABERRATION));  // from 30
    D d;
    // Setting a value does not depend on the registry, so the record accepts 0.75 for the inactive
    // aberration. Store then leaves the key out entirely and does not write a 0 in its place.
    d.SetFloatValue(D::eCOLOR_ABERRATION, 0.75f);
    d.SetFloatValue(D::eFX_HIGHLIGHTS, 0.25f);
    QSettings s(dir.filePath(QStringLiteral("small.prf")), QSettings::IniFormat);
    d.Store(&s);
    EXPECT_FALSE(s.contains(QStringLiteral("Param/eCOLOR_ABERRATION")));
    EXPECT_EQ(s.value(QStringLiteral("Param/eFX_HIGHLIGHTS")).toFloat(), 0.25f);
    // Of the offered rows only these two have a minimum side at all.
    for (int id : r.availableItems) {
        // Available items include more than sliders, so the lookup can return null and has to be
        // checked before use.
        const SRawModuleSliderDesc *desc = sliders().FindDesc(id);
        if (desc && desc->m_iMinImageSize > 0) {
            EXPECT_TRUE(desc->m_eValue == D::eCOLOR_ABERRATION || desc->m_eValue == D::eFX_HIGHLIGHTS) << id;
        }
    }
}

TEST_F(RawModuleValueDesc, TextsAreTranslatedWhenTheTablesAreBuilt)
{
    MarkingTranslator translator;
    // Has to be installed before the container is built, because the rows fetch their texts during
    // construction and keep the result.
    QCoreApplication::installTranslator(&translator);
    const CRawModuleValueContainer translated;
    // Removed right after the build, so later lookups no longer go through it. The assertions
    // below read only texts that are already stored in the rows.
    QCoreApplication::removeTranslator(&translator);
    const SRawModuleSliderDesc *t = translated.GetSliderDescs().FindDesc(0);
    // The context is the name of the table class. Each of the three tables asks under its own
    // name, so renaming one of these classes would lose its existing translations.
    EXPECT_EQ(t->m_sLabel, QStringLiteral("[CRawModuleSliderDescContainer]Temperatur"));
    EXPECT_EQ(t->m_sMinText, QStringLiteral("[CRawModuleSliderDescContainer]kalt"));
    EXPECT_EQ(t->m_sToolTip,
              QStringLiteral("[CRawModuleSliderDescContainer]tooltip Raw Adjust Window Weißabgleich Temperatur"));
    // Units and gradients are not texts.
    EXPECT_EQ(t->m_sUnit, QStringLiteral("K"));
    EXPECT_EQ(t->m_sGradient, sliders().FindDesc(0)->m_sGradient);
    EXPECT_EQ(translated.GetSpinBoxDescs().GetDesc(0).m_sToolTip,
              QStringLiteral("[CRawModuleSpinBoxDescContainer]tooltip Raw Adjust Window Weißabgleich Farbe"));
    // A style sheet is code for Qt and not a text for the user; a translated one would no longer
    // parse.
    EXPECT_EQ(translated.GetSpinBoxDescs().GetDesc(0).m_sStyleSheet, spinBoxes().GetDesc(0).m_sStyleSheet);
    EXPECT_EQ(translated.GetCheckBoxDescs().GetDesc(0).m_sLabel,
              QStringLiteral("[CRawModuleCheckBoxDescContainer]Automatisch einpassen"));
    // A table built before keeps the language it was built in.
    EXPECT_EQ(sliders().FindDesc(0)->m_sLabel, QStringLiteral("Temperatur"));
}
