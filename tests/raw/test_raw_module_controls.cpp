// The RAW adjustment controls panel and its category buttons: which controls
// exist and which are in use for a series size, the one update a change
// sends, showing one group, group defaults and reset values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"
#include "gui/COpacitySlider.h"
#include "gui/CPushButton.h"
#include "gui/HDRMessageBox.h"
#include "raw/CRawModuleCheckBox.h"
#include "raw/CRawModuleControlSpacer.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleGroup.h"
#include "raw/CRawModuleGroupButton.h"
#include "raw/CRawModuleSelector.h"
#include "raw/CRawModuleSlider.h"
#include "raw/CRawModuleSpinBox.h"

namespace {

// Answers the next modal message box with the button of that caption.
void answerNextBox(const QString &caption)
{
    // Fires inside the modal loop of the box that the next call opens, so it has to be armed right
    // before that call. It tries once: if no box is open by then, it does nothing.
    QTimer::singleShot(0, qApp, [caption] {
        auto *box = qobject_cast<HDRMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == caption) {
                b->click();
                // The click closes the box, so the loop over its buttons must not go on.
                return;
            }
    });
}

// Holds the panel together with the records it works on. The panel gets plain pointers to the
// values, groups and data, so these are declared before it and outlive it. Tests change m_data
// directly and then ask the panel to show it.
class RawModuleControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before the panel exists, because a panel's Reset rewrites the registry, for
        // example its list of active groups.
        m_registry = SRawModuleContentRegistry::Instance();
        m_panel = std::make_unique<CRawModuleControls>(nullptr, &m_values, &m_groups, &m_data);
        // The panel asks for the size through this function, so a test sets m_seriesSize and
        // resets the panel instead of building a new one.
        m_panel->SetSeriesSizeSource([this] { return m_seriesSize; });
        // As a new profile starts: every value at its default.
        m_data = m_panel->GetDefaults();
        open(QSize(4000, 3000));
    }
    // The registry is module-wide: leave it as found.
    void TearDown() override
    {
        // The panel goes first, so that nothing it still does can touch the registry once it has
        // been put back.
        m_panel.reset();
        SRawModuleContentRegistry::Instance() = m_registry;
    }

    // As the frame opens the module: reset, adopt the record, show it.
    void open(const QSize &seriesSize)
    {
        // The size must be set before Reset, which decides from it which controls are in use.
        m_seriesSize = seriesSize;
        m_panel->Reset();
        m_panel->SetResetValues();
        m_panel->show();
        m_panel->UpdateControls(true);
    }

    CRawModuleSlider *slider(int id) const
    {
        // Gives null both for an id without a control and for a control that is no slider, which
        // the tests catch with ASSERT_TRUE.
        return dynamic_cast<CRawModuleSlider *>(m_panel->FindControl(id));
    }

    // The floats compared here lie between 0 and 1, so -1 for a missing value fails each
    // comparison and cannot pass for a real one.
    float value(SRawModuleData::EValueFloat v) const { return m_data.GetFloatValue(v).value_or(-1.0f); }

    CRawModuleValueContainer m_values;
    CRawModuleGroupData m_groups;
    SRawModuleData m_data;
    QSize m_seriesSize;
    SRawModuleContentRegistry m_registry;
    std::unique_ptr<CRawModuleControls> m_panel;
};

TEST_F(RawModuleControls, TheGroupContentBuildsTwentyFourItemsInFourGroups)
{
    // Twenty items of the group content, plus the colour spin boxes 1 to 3
    // and the rotation slider 59 that the pickers build.
    const QStringList report = CRawModuleContentManagement();
    EXPECT_EQ(report.value(0), QStringLiteral("CRawModuleContentManagement() -> Available items: 24/83"));
    // At 4000 x 3000 every available item is in use; smaller series lower the first number.
    EXPECT_EQ(report.value(1), QStringLiteral("CRawModuleContentManagement() -> Active items: 24/24"));
    EXPECT_EQ(report.value(7), QStringLiteral("CRawModuleContentManagement() -> Active groups: 4/4"));
    for (int id : {1, 2, 3, 59})
        EXPECT_NE(m_panel->FindControl(id), nullptr) << id;
    // The four counts add up to the items reported above: 17 + 3 + 1 + 3 = 24.
    EXPECT_EQ(m_panel->GetSliders().size(), 17);
    EXPECT_EQ(m_panel->GetSpinBoxes().size(), 3);
    EXPECT_EQ(m_panel->GetCheckBoxes().size(), 1);
    EXPECT_EQ(m_panel->GetCustomControls().size(), 3);
    // Ten groups are built although four are active. The rest stay hidden but keep their numbers,
    // so a group's index does not shift.
    EXPECT_EQ(m_panel->GetGroups().size(), 10);
    EXPECT_EQ(m_panel->FindControl(44), nullptr); // a descriptor without a place in the content
}

TEST_F(RawModuleControls, DefaultsRecordHoldsTheDescriptorDefaults)
{
    const SRawModuleData &d = m_panel->GetDefaults();
    // The record holds relative values, here about 0.348, and not the temperature itself.
    EXPECT_FLOAT_EQ(d.GetFloatValue(SRawModuleData::eWHITEBALANCE_TEMPERATURE).value(), 4700.0f / 13500.0f);
    EXPECT_FLOAT_EQ(d.GetFloatValue(SRawModuleData::eEXPOSE_SHADOWS).value(), 0.5f);
    EXPECT_FLOAT_EQ(d.GetFloatValue(SRawModuleData::eWHITEBALANCE_RED).value(), 1.0f);
    EXPECT_FLOAT_EQ(d.GetFloatValue(SRawModuleData::eDISTORTION_ZOOM).value(), 0.5f);
    EXPECT_TRUE(d.GetBoolValue(SRawModuleData::eDISTORTION_AUTOFIT).value());
    EXPECT_FALSE(d.GetBoolValue(SRawModuleData::ePANORAMA_MODE).value());
}

TEST_F(RawModuleControls, SmallSeriesHideTheControlsTheyCannotUse)
{
    struct Case
    {
        int height;
        bool aberration, highlights, highlightsSpacer;
    };
    // Only the height changes. 25 rows are too few for the aberration control but enough for the
    // highlights, and 15 are too few for both.
    const Case cases[] = {{3000, true, true, true}, {25, false, true, true}, {15, false, false, false}};
    for (const Case &c : cases) {
        open(QSize(4000, c.height));
        // Show every group's content.
        for (CRawModuleGroup *group : m_panel->GetGroups())
            group->setExpanded(true);
        CRawModuleSlider *aberration = slider(43);
        CRawModuleSlider *highlights = slider(73);
        ASSERT_TRUE(aberration && highlights);
        // The labels tie the ids 43 and 73 to the controls this test is about, so a renumbering
        // fails here and not in a puzzling way below.
        EXPECT_EQ(aberration->GetDesc().m_sLabel, QStringLiteral("Aberrationsk."));
        EXPECT_EQ(highlights->GetDesc().m_sLabel, QStringLiteral("Spitzlichter retten"));
        // Being in use and being visible are checked apart: a control in use is still hidden while
        // its group is folded, which is why the groups were opened first.
        EXPECT_EQ(aberration->IsActive(), c.aberration) << c.height;
        EXPECT_EQ(aberration->isVisible(), c.aberration) << c.height;
        EXPECT_EQ(highlights->IsActive(), c.highlights) << c.height;
        EXPECT_EQ(highlights->isVisible(), c.highlights) << c.height;

        // The spacer in front of "Spitzlichter retten" goes with it; the one
        // in front of the palette stays, as its controls are all in use.
        const CRawModuleControlSpacer *highlightsSpacer = nullptr, *paletteSpacer = nullptr;
        // Spacers are found through the serial numbers of the controls that depend on them.
        for (const CRawModuleControlSpacer *s : m_panel->GetSpacers()) {
            if (s->GetDependants().contains(highlights->GetSerial()))
                highlightsSpacer = s;
            if (s->GetDependants().contains(slider(48)->GetSerial()))
                paletteSpacer = s;
        }
        ASSERT_TRUE(highlightsSpacer && paletteSpacer);
        EXPECT_EQ(highlightsSpacer->IsActive(), c.highlightsSpacer) << c.height;
        EXPECT_EQ(highlightsSpacer->isVisible(), c.highlightsSpacer) << c.height;
        EXPECT_TRUE(paletteSpacer->IsActive()) << c.height;
        EXPECT_TRUE(slider(48)->isVisible()) << c.height;
    }
}

TEST_F(RawModuleControls, AReleaseWritesOneValueAndAsksForOneUpdate)
{
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);
    CRawModuleSlider *shadows = slider(28);
    ASSERT_TRUE(shadows);

    shadows->SetValue(40, false); // as a release of the handle at +40 reports it
    ASSERT_EQ(updates.size(), 1);
    // The same value as for restoring a group's defaults; choosing a category, which changes no
    // value, sends 4 instead.
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    // From -100 to 100, the position 40 is (40 + 100) / 200 = 0.7 in the record.
    EXPECT_FLOAT_EQ(value(SRawModuleData::eEXPOSE_SHADOWS), Helper::ToRelative(-100, 100, 40));

    // The value it already has: nothing reported, nothing written.
    shadows->SetValue(40, false);
    // Even a direct call finds nothing new to report, so repeated notifications cost no
    // recalculation.
    m_panel->OnControlUpdated();
    EXPECT_EQ(updates.size(), 1);

    // A step of the handle by key is one finished change as well.
    QTest::keyClick(shadows->GetSlider(), Qt::Key_Right);
    ASSERT_EQ(updates.size(), 2);
    // The size of a key step is left open; the value just has to grow past 0.7.
    EXPECT_GT(value(SRawModuleData::eEXPOSE_SHADOWS), Helper::ToRelative(-100, 100, 40));
    updates.clear();

    // The check box writes its flag the same way.
    auto *autofit = dynamic_cast<CRawModuleCheckBox *>(m_panel->FindControl(71));
    ASSERT_TRUE(autofit);
    // Set to the opposite of its present state, so it is a real change whatever the default.
    autofit->SetChecked(!autofit->isChecked(), false);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(m_data.GetBoolValue(SRawModuleData::eDISTORTION_AUTOFIT).value(), autofit->isChecked());
}

TEST_F(RawModuleControls, TheRecordIsShownOnlyWhenAskedToRefresh)
{
    m_data.SetFloatValue(SRawModuleData::eEXPOSE_LIGHTS, 0.75f);
    m_panel->UpdateControls(false);
    // The slider still shows the old value: without the refresh flag the panel does not look for
    // changes made directly in the record.
    EXPECT_EQ(slider(29)->GetValue(), 0);
    m_panel->UpdateControls(true);
    // 0.75 of the way from -100 to 100 is -100 + 0.75 * 200 = 50.
    EXPECT_EQ(slider(29)->GetValue(), 50);
    // Groups 3 and 5 are compared with their defaults, and the same answer decides whether a
    // group's default button can be used.
    EXPECT_TRUE(m_panel->GetGroup(3)->IsGroupChanged());
    EXPECT_FALSE(m_panel->GetGroup(5)->IsGroupChanged());
    EXPECT_TRUE(m_panel->GetDefaultButtons().at(3)->isEnabled());
    EXPECT_FALSE(m_panel->GetDefaultButtons().at(5)->isEnabled());
}

TEST_F(RawModuleControls, ACategoryShowsItsGroupAloneAndAllShowsTheActiveOnes)
{
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);
    m_data.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);

    m_panel->OnGroupSelected(7);
    ASSERT_EQ(updates.size(), 1);
    // Choosing a category changes what is shown but no value, hence a smaller update than the 7 of
    // a changed control.
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
    // The choice shows once the controls are updated. With no dialog listening to the signal, the
    // test makes that call itself.
    m_panel->UpdateControls(true);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m_panel->GetGroup(i)->isVisible(), i == 7) << i;
    EXPECT_TRUE(m_panel->GetGroup(7)->isExpanded());
    EXPECT_TRUE(slider(58)->isVisible());
    // Not collapsible: a click on the header changes nothing.
    m_panel->GetGroup(7)->collapseClicked();
    EXPECT_TRUE(m_panel->GetGroup(7)->isExpanded());

    m_panel->OnGroupSelected(-1);
    m_panel->UpdateControls(true);
    for (int i = 0; i < 10; ++i) {
        // Of the ten groups only these four have controls, so "all" must not bring up the six
        // empty ones.
        const bool active = i == 0 || i == 3 || i == 5 || i == 7;
        EXPECT_EQ(m_panel->GetGroup(i)->isVisible(), active) << i;
    }
    // The changed group opens, the unchanged ones stay folded.
    EXPECT_TRUE(m_panel->GetGroup(3)->isExpanded());
    EXPECT_FALSE(m_panel->GetGroup(0)->isExpanded());
    EXPECT_FALSE(m_panel->GetGroup(7)->isExpanded());
}

TEST_F(RawModuleControls, GroupDefaultsRestoreOneGroupAndSetEveryResetValue)
{
    // The changes span several groups, so the test can see that restoring one leaves the others
    // alone.
    m_data.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);
    m_data.SetFloatValue(SRawModuleData::eEXPOSE_DYN_BRIGHTNESS, 0.2f);
    m_data.SetFloatValue(SRawModuleData::ePALETTE_RED, 0.8f);
    m_data.SetBoolValue(SRawModuleData::eDISTORTION_AUTOFIT, false);
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);

    // Declined: nothing changes.
    answerNextBox(QStringLiteral("Nein"));
    m_panel->OnGroupDefaults(3);
    EXPECT_FLOAT_EQ(value(SRawModuleData::eEXPOSE_SHADOWS), 0.9f);
    EXPECT_EQ(updates.size(), 0);

    answerNextBox(QStringLiteral("Ja"));
    m_panel->OnGroupDefaults(3);
    // One update covers the whole group, however many of its values went back.
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    EXPECT_FLOAT_EQ(value(SRawModuleData::eEXPOSE_SHADOWS), 0.5f);
    EXPECT_FLOAT_EQ(value(SRawModuleData::eEXPOSE_DYN_BRIGHTNESS), 0.5f);
    // This default is 0 and not the middle, so the values come from the item descriptors and not
    // from one common neutral number.
    EXPECT_FLOAT_EQ(value(SRawModuleData::eFX_HIGHLIGHTS), 0.0f);
    EXPECT_FLOAT_EQ(value(SRawModuleData::ePALETTE_RED), 0.8f); // another group

    answerNextBox(QStringLiteral("Ja"));
    m_panel->OnGroupDefaults(7);
    EXPECT_TRUE(m_data.GetBoolValue(SRawModuleData::eDISTORTION_AUTOFIT).value());

    // Every slider's reset target is now the value it had, in every group.
    EXPECT_EQ(slider(48)->GetSlider()->GetResetValue(), 60);
    EXPECT_EQ(slider(28)->GetSlider()->GetResetValue(), 0);

    // Outside 0..9: no question, nothing done.
    m_panel->OnGroupDefaults(10);
    // No answer is armed for these two calls: a question would open a modal box and leave the test
    // hanging.
    m_panel->OnGroupDefaults(-1);
    EXPECT_EQ(updates.size(), 2);
}

TEST_F(RawModuleControls, EscapeEndsAPickOnlyWhilePicking)
{
    QShortcut *escape = m_panel->GetAbortShortcut();
    ASSERT_TRUE(escape);
    // An enabled shortcut would take the Escape key away from the rest of the window, so it is
    // switched on just for the length of a pick.
    EXPECT_FALSE(escape->isEnabled());
    QSignalSpy colour(m_panel.get(), &CRawModuleControls::SigPickColor);
    m_panel->OnPickColor(true);
    EXPECT_TRUE(escape->isEnabled());
    m_panel->OnPickColor(false);
    EXPECT_FALSE(escape->isEnabled());
    // Both the start and the end of the pick are signalled, so a listener can undo what it set up.
    ASSERT_EQ(colour.size(), 2);
    m_panel->OnPickRotate(true);
    EXPECT_TRUE(escape->isEnabled());
    m_panel->OnPickRotate(false);
    EXPECT_FALSE(escape->isEnabled());
}

TEST(RawModuleSelector, FiveButtonsAndOnlyActiveGroupsShown)
{
    // This test runs without the fixture, so it keeps its own copy of the registry and puts it
    // back at the end.
    const SRawModuleContentRegistry registry = SRawModuleContentRegistry::Instance();
    CRawModuleValueContainer values;
    CRawModuleGroupData groups;
    SRawModuleData data;
    CRawModuleControls panel(nullptr, &values, &groups, &data);
    CRawModuleSelector selector(nullptr);

    QList<int> indices;
    for (const CRawModuleGroupButton *b : selector.GetButtons())
        indices << b->GetGroupIndex();
    EXPECT_EQ(indices, (QList<int>{-1, 0, 3, 5, 7}));

    QSize size(4000, 3000);
    panel.SetSeriesSizeSource([&size] { return size; });
    // Works out the active groups for this size; the buttons follow that list.
    panel.Reset();
    QSignalSpy selected(&selector, &CRawModuleSelector::SigGroupSelected);
    selector.show();
    selector.Reset();
    // Resetting the selector also announces "all" (-1), so the panel and the buttons start from
    // the same choice.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(selector.GetButton(-1)->isChecked());
    for (const CRawModuleGroupButton *b : selector.GetButtons())
        EXPECT_TRUE(b->isVisible()) << b->GetGroupIndex();

    // A group without a control in use loses its button; "all" stays.
    SRawModuleContentRegistry::Instance().activeGroups.removeAll(5);
    // The list was shortened by hand, so the selector has to be asked to follow it.
    selector.EnableSelectors();
    EXPECT_FALSE(selector.GetButton(5)->isVisible());
    EXPECT_TRUE(selector.GetButton(-1)->isVisible());
    EXPECT_TRUE(selector.GetButton(3)->isVisible());
    // The panel's Reset works out the active groups anew, which brings group 5 back without
    // restoring the registry.
    panel.Reset();
    selector.EnableSelectors();
    EXPECT_TRUE(selector.GetButton(5)->isVisible());

    // A button press selects its group.
    QTest::mousePress(selector.GetButton(5), Qt::LeftButton);
    // The press alone is enough; no release was sent.
    EXPECT_EQ(selected.last().at(0).toInt(), 5);

    // Changed groups are framed.
    panel.show();
    // Starting from the defaults leaves the shadows as the one difference, so group 3 alone may be
    // marked.
    data = panel.GetDefaults();
    data.SetFloatValue(SRawModuleData::eEXPOSE_SHADOWS, 0.9f);
    // Must come before the marks are updated, because the selector takes them from the state the
    // panel has just worked out.
    panel.UpdateControls(true);
    selector.UpdateChangedMarks(&panel);
    EXPECT_TRUE(selector.GetButton(3)->IsHighlighted());
    EXPECT_FALSE(selector.GetButton(7)->IsHighlighted());
    EXPECT_FALSE(selector.GetButton(3)->styleSheet().isEmpty());
    SRawModuleContentRegistry::Instance() = registry;
}

} // namespace
