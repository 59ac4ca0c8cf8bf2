// The RAW adjustment content: the ten groups and their items, the value
// container, the content registry and its report, and what the registry
// means for the values a profile keeps.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"
#include "tests/exposure/raw_module_test_support.h"

namespace {

using D = SRawModuleData;

// Building group data writes to a registry shared by the whole process. The guard lives exactly as
// long as each test, and the tests count on an empty registry at their start: one of them expects
// 0/83 before anything is built.
class RawModuleContent : public ::testing::Test
{
protected:
    rawtest::RegistryGuard m_registry;
};

// Flattens each item to two numbers, identifier and parameter, so a whole group can be compared as
// one list.
QList<int> ids(const QList<SRawModuleGroupItem> &items)
{
    QList<int> out;
    for (const SRawModuleGroupItem &item : items)
        out << item.iId << item.iParam;
    return out;
}

// The defaults record: every descriptor's default as a relative position.
D defaultsOf(const CRawModuleValueContainer &values)
{
    D d;
    for (int i = 0; i < values.GetSliderDescs().GetCount(); ++i) {
        const SRawModuleSliderDesc &s = values.GetSliderDescs().GetDesc(i);
        d.SetFloatValue(s.m_eValue, s.GetDefaultRelative());
    }
    for (int i = 0; i < values.GetSpinBoxDescs().GetCount(); ++i) {
        const SRawModuleSpinBoxDesc &s = values.GetSpinBoxDescs().GetDesc(i);
        d.SetFloatValue(s.m_eValue, s.GetDefaultRelative());
    }
    for (int i = 0; i < values.GetCheckBoxDescs().GetCount(); ++i) {
        const SRawModuleCheckBoxDesc &c = values.GetCheckBoxDescs().GetDesc(i);
        d.SetBoolValue(c.m_eValue, c.GetDefault());
    }
    return d;
}

} // namespace

TEST_F(RawModuleContent, GroupNames)
{
    const char *const names[] = {"Weißabgleich", "Entrauschen / Schärfen", "Farbbalance", "Belichtung", "Detail",
                                 "Farbe",        "Palette",                "Verzeichnung", "FX",        "Allgemein"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CRawModuleGroupData::GetGroupName(i), QString::fromUtf8(names[i])) << i;
    // -1 and 10 are the first indices outside the range on either side; they give the placeholder
    // name instead of reading past the table.
    for (const int index : {-1, 10, 84})
        EXPECT_EQ(CRawModuleGroupData::GetGroupName(index), QStringLiteral("___UNKNOWN___")) << index;
}

TEST_F(RawModuleContent, GroupsHoldTheirItemsInOrder)
{
    CRawModuleGroupData groups;
    ASSERT_EQ(groups.GetGroupCount(), 10);
    const int s = kRawModuleSpacerId;
    // Read in pairs: group 0 is control 0, a spacer with parameter 15, then control 4. Controls
    // carry -1 as their parameter. Six of the ten groups are empty but keep their index.
    const QList<QList<int>> expected = {
        {0, -1, s, 15, 4, -1},
        {},
        {},
        {26, -1, s, 15, 28, -1, 29, -1, s, 15, 73, -1},
        {},
        {43, -1, s, 15, 48, -1, 49, -1, 50, -1, 51, -1, 52, -1, 53, -1, 54, -1, 55, -1},
        {},
        {s, 10, 56, -1, s, 15, 58, -1, 60, -1, s, 15, 65, -1, s, 20, 71, -1},
        {},
        {},
    };
    for (int g = 0; g < 10; ++g)
        EXPECT_EQ(ids(groups.GetGroup(g)), expected[g]) << g;
    EXPECT_TRUE(groups.GetGroup(-1).isEmpty());
    EXPECT_TRUE(groups.GetGroup(10).isEmpty());
    // Only the groups with items are available, in ascending order, once
    // however often the content is built.
    EXPECT_EQ(SRawModuleContentRegistry::Instance().availableGroups, QList<int>({0, 3, 5, 7}));
    // A second build finds the groups already registered and must not add them again.
    CRawModuleGroupData again;
    EXPECT_EQ(SRawModuleContentRegistry::Instance().availableGroups, QList<int>({0, 3, 5, 7}));
}

TEST_F(RawModuleContent, ItemsNameControlsOfTheirValues)
{
    CRawModuleGroupData groups;
    CRawModuleValueContainer values;
    // The 75 sliders and 3 spin boxes together are the 78 float values that the report gives as
    // its total.
    EXPECT_EQ(values.GetSliderDescs().GetCount(), 75);
    EXPECT_EQ(values.GetSpinBoxDescs().GetCount(), 3);
    EXPECT_EQ(values.GetCheckBoxDescs().GetCount(), 2);
    const struct
    {
        int id;
        int value;
    } sliders[] = {{0, D::eWHITEBALANCE_TEMPERATURE}, {26, D::eEXPOSE_DYN_BRIGHTNESS}, {28, D::eEXPOSE_SHADOWS},
                   {29, D::eEXPOSE_LIGHTS},           {73, D::eFX_HIGHLIGHTS},         {43, D::eCOLOR_ABERRATION},
                   {48, D::ePALETTE_RED},             {55, D::ePALETTE_MAGENTA},       {58, D::eDISTORTION_LENS},
                   {65, D::eDISTORTION_TRAPEZH}};
    for (const auto &c : sliders) {
        // Fatal on a missing descriptor, because the next line dereferences the pointer.
        ASSERT_NE(values.GetSliderDescs().FindDesc(c.id), nullptr) << c.id;
        EXPECT_EQ(values.GetSliderDescs().FindDesc(c.id)->m_eValue, c.value) << c.id;
    }
    EXPECT_EQ(values.GetCheckBoxDescs().FindDesc(71)->m_eValue, D::eDISTORTION_AUTOFIT);
}

TEST_F(RawModuleContent, ReportCountsTheBuiltAndTheActiveContent)
{
    CRawModuleGroupData groups;
    CRawModuleValueContainer values;
    rawtest::registerAvailable(groups, values);
    // A smaller side of 4000 lies above the limits of all controls, so everything built is active
    // as well.
    rawtest::updateActive(groups, values, 4000);
    testing::internal::CaptureStdout();
    const QStringList report = CRawModuleContentManagement();
    const std::string console = testing::internal::GetCapturedStdout();
    // The 20 items are the controls of the four groups without the spacers: 2 + 4 + 9 + 5. Sixteen
    // of them hold a float value and one a bool value; the other three (4, 56 and 60) count as
    // items only.
    const QStringList expected = {
        QStringLiteral("CRawModuleContentManagement() -> Available items: 20/83"),
        QStringLiteral("CRawModuleContentManagement() -> Active items: 20/20"),
        QStringLiteral("CRawModuleContentManagement() -> Available float-values: 16/78"),
        QStringLiteral("CRawModuleContentManagement() -> Active float-values: 16/16"),
        QStringLiteral("CRawModuleContentManagement() -> Available bool-values: 1/2"),
        QStringLiteral("CRawModuleContentManagement() -> Active bool-values: 1/1"),
        QStringLiteral("CRawModuleContentManagement() -> Available groups: 4/10"),
        QStringLiteral("CRawModuleContentManagement() -> Active groups: 4/4"),
    };
    EXPECT_EQ(report, expected);
    // The same lines go to the console, each ended by a line break, including the last.
    EXPECT_EQ(console, (expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString());
    QList<int> active = SRawModuleContentRegistry::Instance().activeGroups;
    // Sorted on a copy, so the test does not depend on the order in which groups became active.
    std::sort(active.begin(), active.end());
    EXPECT_EQ(active, QList<int>({0, 3, 5, 7}));
}

TEST_F(RawModuleContent, ReportOfAnEmptyAndOfASmallSeries)
{
    EXPECT_EQ(CRawModuleContentManagement().first(), QStringLiteral("CRawModuleContentManagement() -> Available items: 0/83"));
    CRawModuleGroupData groups;
    CRawModuleValueContainer values;
    rawtest::registerAvailable(groups, values);
    // Smaller side 25: aberration correction (from 30) drops out, highlights (from 20) stays.
    rawtest::updateActive(groups, values, 25);
    const QStringList report = CRawModuleContentManagement();
    // Control 43 drops out of the items and, one line below, out of the float values. Its group
    // stays active through the palette sliders.
    EXPECT_EQ(report[1], QStringLiteral("CRawModuleContentManagement() -> Active items: 19/20"));
    EXPECT_EQ(report[3], QStringLiteral("CRawModuleContentManagement() -> Active float-values: 15/16"));
    EXPECT_EQ(report[7], QStringLiteral("CRawModuleContentManagement() -> Active groups: 4/4"));
    // Smaller side 10: the colour group keeps its palette.
    rawtest::updateActive(groups, values, 10);
    // Now the highlights are gone too, which leaves 20 - 2 = 18.
    EXPECT_EQ(CRawModuleContentManagement()[1], QStringLiteral("CRawModuleContentManagement() -> Active items: 18/20"));
}

TEST_F(RawModuleContent, AValueWithoutAControlIsNeverStoredAndReadsAsTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CRawModuleGroupData groups;
    CRawModuleValueContainer values;
    rawtest::registerAvailable(groups, values);
    rawtest::updateActive(groups, values, 4000);
    const D defaults = defaultsOf(values);
    D d = defaults;
    // Banding and the red gain have no control in any group, nor has the panorama flag further
    // down; shadows (28) and auto-fit (71) do. All are moved off their defaults, so a value that
    // is wrongly stored or wrongly lost can be told apart.
    d.SetFloatValue(D::eDENOISE_BANDING, 0.9f);
    d.SetFloatValue(D::eEXPOSE_SHADOWS, 0.8f);
    d.SetFloatValue(D::eWHITEBALANCE_RED, 0.1f);
    d.SetBoolValue(D::eDISTORTION_AUTOFIT, false);
    d.SetBoolValue(D::ePANORAMA_MODE, true);
    d.strName = QStringLiteral("Cam");
    const QString path = dir.filePath(QStringLiteral("cam.prf"));
    {
        // The inner scope ends the first settings object, which writes its pending changes to the
        // file before a second one reads it.
        QSettings s(path, QSettings::IniFormat);
        d.Store(&s);
        QStringList params = s.allKeys().filter(QStringLiteral("Param/"));
        EXPECT_EQ(params.size(), 17);  // 16 sliders and the auto-fit box
        EXPECT_FALSE(s.contains(QStringLiteral("Param/eDENOISE_BANDING")));
        EXPECT_FALSE(s.contains(QStringLiteral("Param/eWHITEBALANCE_RED")));
        EXPECT_FALSE(s.contains(QStringLiteral("Param/ePANORAMA_MODE")));
        // A value an older save left in the file.
        s.setValue(QStringLiteral("Param/eDENOISE_BANDING"), 0.9f);
    }
    QSettings s(path, QSettings::IniFormat);
    D back;
    // The defaults are passed along to supply every value that has no control.
    back.Restore(&s, &defaults);
    EXPECT_EQ(*back.GetFloatValue(D::eEXPOSE_SHADOWS), 0.8f);
    EXPECT_FALSE(*back.GetBoolValue(D::eDISTORTION_AUTOFIT));
    // The file does hold 0.9 for this key by now, so reading the default shows that the entry is
    // ignored and not merely absent.
    EXPECT_EQ(*back.GetFloatValue(D::eDENOISE_BANDING), *defaults.GetFloatValue(D::eDENOISE_BANDING));
    // Set to 0.1 before saving, it comes back as the default 1.0.
    EXPECT_EQ(*back.GetFloatValue(D::eWHITEBALANCE_RED), 1.0f);
    EXPECT_FALSE(*back.GetBoolValue(D::ePANORAMA_MODE));
    EXPECT_EQ(*back.GetFloatValue(D::eDISTORTION_ZOOM), 0.5f);
    // Restoring only reads: the old entry is passed over but stays in the file.
    EXPECT_TRUE(s.contains(QStringLiteral("Param/eDENOISE_BANDING")));
}

TEST_F(RawModuleContent, DestroyingTheGroupDataIsLogged)
{
    // Built before the capture starts, so only output of the destructor is compared, and any
    // further line would fail the test.
    auto *groups = new CRawModuleGroupData;
    testing::internal::CaptureStdout();
    delete groups;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRawModuleGroupData::~CRawModuleGroupData\n");
}
