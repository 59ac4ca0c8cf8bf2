// The colour picker, grid control and rotation picker of the RAW adjustment
// panel: their state after opening, what a pick writes, and the horizon
// line's width per screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QShortcut>
#include <QSignalSpy>

#include <memory>

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"
#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "raw/CRawModuleColorPicker.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleGroup.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleGridControl.h"
#include "raw/CRawModuleRotatePicker.h"
#include "raw/CRawModuleSlider.h"
#include "raw/CRawModuleSpinBox.h"

namespace {

// Opens the panel the way each test needs it: record at the defaults, controls reset and shown.
// The panel works directly on m_data, so a test changes a control and then reads the record.
// SigUpdate is connected back to UpdateControls, which closes the loop the dialog's frame would
// otherwise provide.
class RawModulePickers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before the panel is built, so TearDown returns to the state from before this
        // test.
        m_registry = SRawModuleContentRegistry::Instance();
        m_panel = std::make_unique<CRawModuleControls>(nullptr, &m_values, &m_groups, &m_data);
        // A fixed size stands in for a loaded series, so no images are needed.
        m_panel->SetSeriesSizeSource([] { return QSize(4000, 3000); });
        // The frame's own update: every request shows the record again.
        QObject::connect(m_panel.get(), &CRawModuleControls::SigUpdate, m_panel.get(),
                         [this](quint32 flags) { m_panel->UpdateControls(flags & 4); });
        // The panel got the address of m_data when it was built, so this assignment fills the
        // record it already works on. It has to come before Reset and SetResetValues, which follow
        // the order of an opening.
        m_data = m_panel->GetDefaults();
        m_panel->Reset();
        m_panel->SetResetValues();
        m_panel->show();
        m_panel->UpdateControls(true);
        // The cast gives null if control 4 is of another type, which the check below reports.
        m_colour = dynamic_cast<CRawModuleColorPicker *>(m_panel->FindControl(4));
        m_grid = m_panel->GetGridControl();
        m_rotate = m_panel->GetRotatePicker();
        // A fatal failure in SetUp skips the test body, so the tests can use the three pointers
        // without checking them.
        ASSERT_TRUE(m_colour && m_grid && m_rotate);
    }
    // The registry is module-wide: leave it as found.
    void TearDown() override
    {
        // The panel goes first, while the registry it was built with is still in place.
        m_panel.reset();
        SRawModuleContentRegistry::Instance() = m_registry;
    }

    // The panel keeps pointers to these three, so they are declared before m_panel and outlive it.
    CRawModuleValueContainer m_values;
    CRawModuleGroupData m_groups;
    SRawModuleData m_data;
    SRawModuleContentRegistry m_registry;
    std::unique_ptr<CRawModuleControls> m_panel;
    // These point into the panel and dangle once TearDown has reset it.
    CRawModuleColorPicker *m_colour = nullptr;
    CRawModuleGridControl *m_grid = nullptr;
    CRawModuleRotatePicker *m_rotate = nullptr;
};

TEST_F(RawModulePickers, GridIsOffWithDisabledSlidersAtTheMiddleAfterOpening)
{
    EXPECT_FALSE(m_grid->IsGridEnabled());
    EXPECT_FALSE(m_grid->GetGridButton()->isChecked());
    for (GUI::CSlider *s : {m_grid->GetSizeSlider(), m_grid->GetOpacitySlider()}) {
        EXPECT_FALSE(s->IsEnabled());
        // Disabled but not at zero: the middle is the starting value the grid uses once it is
        // switched on.
        EXPECT_FLOAT_EQ(s->GetValueRelative(), 0.5f);
    }
    EXPECT_FALSE(m_panel->IsGridVisible());

    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);
    m_grid->GetGridButton()->click();
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
    EXPECT_TRUE(m_grid->IsGridEnabled());
    EXPECT_TRUE(m_grid->GetSizeSlider()->IsEnabled());
    EXPECT_TRUE(m_grid->GetOpacitySlider()->IsEnabled());

    // Drawn while its group is open, or while it is the group shown alone.
    EXPECT_FALSE(m_panel->IsGridVisible());
    // Group 7 holds the grid control. Switching the grid on is not enough, its group must be open
    // too.
    m_panel->GetGroup(7)->setExpanded(true);
    EXPECT_TRUE(m_panel->IsGridVisible());
    // Group 3 is now shown alone. Group 7 is still expanded, but that no longer counts.
    m_panel->OnGroupSelected(3);
    EXPECT_FALSE(m_panel->IsGridVisible());
    m_panel->OnGroupSelected(7);
    EXPECT_TRUE(m_panel->IsGridVisible());

    m_grid->GetSizeSlider()->SetValueRelative(0.8f, false);
    EXPECT_FLOAT_EQ(m_grid->GetGridSize(), 0.8f);
    m_grid->GetOpacitySlider()->SetValueRelative(0.2f, false);
    EXPECT_FLOAT_EQ(m_grid->GetGridOpacity(), 0.2f);
    // The values never reach the record.
    EXPECT_TRUE(m_data.IsEqual(m_panel->GetDefaults()));

    // Opening again switches it off.
    m_panel->Reset();
    // Reset and UpdateControls together bring the size slider back from 0.8 to 0.5.
    m_panel->UpdateControls(true);
    EXPECT_FALSE(m_grid->IsGridEnabled());
    EXPECT_FLOAT_EQ(m_grid->GetSizeSlider()->GetValueRelative(), 0.5f);
    EXPECT_FALSE(m_grid->GetSizeSlider()->IsEnabled());
}

TEST_F(RawModulePickers, HorizonLineWidthFollowsTheScreen)
{
    EXPECT_EQ(CRawModuleRotatePicker::LineWidthForScreen(QSize(2560, 1440)), 3);
    EXPECT_EQ(CRawModuleRotatePicker::LineWidthForScreen(QSize(1920, 1080)), 1);
    // The width of the first case with the height of the second: a wide but low screen still gets
    // the thin line.
    EXPECT_EQ(CRawModuleRotatePicker::LineWidthForScreen(QSize(2560, 1080)), 1);
    // A default QSize is invalid, with -1 for both sides, and falls back to the thin line.
    EXPECT_EQ(CRawModuleRotatePicker::LineWidthForScreen(QSize()), 1);
    EXPECT_TRUE(m_rotate->IsShowAngle());
    EXPECT_TRUE(m_rotate->GetShowAngleButton()->isChecked());
}

TEST_F(RawModulePickers, APickedColourBecomesTheWhiteBalanceColour)
{
    // White is the default colour, so there is nothing to reset yet.
    EXPECT_FALSE(m_colour->GetResetButton()->isEnabled());
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);

    // Stands in for the preview reporting the picked pixel. The channels 0 to 255 are stored as
    // 0.0 to 1.0, so 200 becomes about 0.784.
    emit m_panel->SigSetColor(QColor(200, 100, 50));
    ASSERT_GE(updates.size(), 1);
    // Bit 4 is among the set flags, so the fixture's handler shows the changed record in the
    // controls again.
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    EXPECT_FLOAT_EQ(m_data.GetFloatValue(SRawModuleData::eWHITEBALANCE_RED).value(), 200.0f / 255.0f);
    EXPECT_FLOAT_EQ(m_data.GetFloatValue(SRawModuleData::eWHITEBALANCE_GREEN).value(), 100.0f / 255.0f);
    EXPECT_FLOAT_EQ(m_data.GetFloatValue(SRawModuleData::eWHITEBALANCE_BLUE).value(), 50.0f / 255.0f);
    EXPECT_EQ(m_colour->GetColor(), QColor(200, 100, 50));
    EXPECT_TRUE(m_colour->GetResetButton()->isEnabled());
    EXPECT_EQ(m_colour->GetSwatch()->pixmap().toImage().pixelColor(0, 0), QColor(200, 100, 50));

    m_colour->GetResetButton()->click();
    EXPECT_FLOAT_EQ(m_data.GetFloatValue(SRawModuleData::eWHITEBALANCE_RED).value(), 1.0f);
    EXPECT_EQ(m_colour->GetColor(), QColor(255, 255, 255));
    EXPECT_FALSE(m_colour->GetResetButton()->isEnabled());
}

TEST_F(RawModulePickers, ThePickButtonsStartPicksAndOnlyFollowTheirEnd)
{
    QSignalSpy colour(m_panel.get(), &CRawModuleControls::SigPickColor);
    m_colour->GetPipetteButton()->click();
    ASSERT_EQ(colour.size(), 1);
    EXPECT_TRUE(colour.at(0).at(0).toBool());
    // The shortcut is enabled for as long as a pick runs.
    EXPECT_TRUE(m_panel->GetAbortShortcut()->isEnabled());

    // The preview ends the pick: the button follows without asking again.
    m_panel->OnPickColor(false);
    EXPECT_FALSE(m_colour->GetPipetteButton()->isChecked());
    // One signal from the click and one more from the end of the pick. A further one would mean
    // that panel and button keep answering each other.
    EXPECT_EQ(colour.size(), 2);

    QSignalSpy rotate(m_panel.get(), &CRawModuleControls::SigPickRotate);
    m_rotate->GetHorizonButton()->click();
    ASSERT_EQ(rotate.size(), 1);
    m_panel->OnPickRotate(false);
    EXPECT_FALSE(m_rotate->GetHorizonButton()->isChecked());
    EXPECT_EQ(rotate.size(), 2);
}

TEST_F(RawModulePickers, ARotationFromTheHorizonLineIsWritten)
{
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);
    // A single update must come out of this, although both the slider and the record change.
    m_panel->OnSetRotate(-300);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 7u);
    EXPECT_EQ(m_rotate->GetRotateSlider()->GetValue(), -300);
    // The slider counts from -1200 to 1200 while the record keeps a relative value, so the
    // expected number is made with the same conversion.
    EXPECT_FLOAT_EQ(m_data.GetFloatValue(SRawModuleData::eDISTORTION_ROTATE).value(),
                    Helper::ToRelative(-1200, 1200, -300));

    // Switching the angle display off only asks for a repaint.
    updates.clear();
    m_rotate->GetShowAngleButton()->click();
    EXPECT_FALSE(m_rotate->IsShowAngle());
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 4u);
}

TEST_F(RawModulePickers, EscapeEndsThePreviewsPickAndReleasesTheKey)
{
    // Wired as the dialog wires them.
    CRawModuleImage preview(nullptr);
    m_panel->SetPreview(&preview);
    // Requests run from the panel to the preview and state changes run back, so the buttons follow
    // the preview's mode whichever side ends the pick.
    QObject::connect(m_panel.get(), &CRawModuleControls::SigPickColor, &preview, &CRawModuleImage::OnPickColor);
    QObject::connect(m_panel.get(), &CRawModuleControls::SigPickRotate, &preview, &CRawModuleImage::OnPickRotate);
    QObject::connect(&preview, &CRawModuleImage::SigPickColor, m_panel.get(), &CRawModuleControls::OnPickColor);
    QObject::connect(&preview, &CRawModuleImage::SigPickRotate, m_panel.get(), &CRawModuleControls::OnPickRotate);

    m_colour->GetPipetteButton()->click();
    EXPECT_EQ(preview.GetMode(), CRawModuleImage::ePICK_COLOR);
    // Called directly in place of pressing Escape.
    m_panel->OnAbort();
    EXPECT_EQ(preview.GetMode(), CRawModuleImage::eIDLE);
    EXPECT_FALSE(m_colour->GetPipetteButton()->isChecked());
    // With the pick over, the shortcut lets go of the key, so Escape can reach others again.
    EXPECT_FALSE(m_panel->GetAbortShortcut()->isEnabled());

    m_rotate->GetHorizonButton()->click();
    EXPECT_EQ(preview.GetMode(), CRawModuleImage::ePICK_ROTATE);
    m_panel->OnAbort();
    EXPECT_EQ(preview.GetMode(), CRawModuleImage::eIDLE);
    EXPECT_FALSE(m_rotate->GetHorizonButton()->isChecked());
    EXPECT_FALSE(m_panel->GetAbortShortcut()->isEnabled());

    // Nothing to end: nothing happens.
    QSignalSpy colour(m_panel.get(), &CRawModuleControls::SigPickColor);
    m_panel->OnAbort();
    EXPECT_EQ(colour.size(), 0);
    // The preview is a local object and dies before the fixture's panel, so the panel must let go
    // of it here.
    m_panel->SetPreview(nullptr);
}

TEST_F(RawModulePickers, ThePreviewReadsGridHorizonAndRotationFromThePanel)
{
    // Fetched once before anything changes. The links are functions that look up the panel's
    // current state, so the later reads see each change.
    const SRawModuleImageLinks links = m_panel->PreviewLinks();
    EXPECT_FALSE(links.grid().enabled);
    m_grid->GetGridButton()->click();
    m_panel->GetGroup(7)->setExpanded(true);
    EXPECT_TRUE(links.grid().enabled);
    EXPECT_FLOAT_EQ(links.grid().size, 0.5f);
    m_panel->GetGroup(7)->setExpanded(false);
    EXPECT_FALSE(links.grid().enabled); // folded away with its group

    m_rotate->GetRotateSlider()->SetValue(120, true);
    const SRawModuleRotateSlider slider = links.rotateSlider();
    EXPECT_TRUE(slider.valid);
    EXPECT_EQ(slider.value, 120);
    EXPECT_EQ(slider.minimum, -1200);
    EXPECT_EQ(slider.maximum, 1200);
    EXPECT_TRUE(links.rotate().showAngle);
    // Compared with the picker's own value, because the width depends on the screen the test runs
    // on.
    EXPECT_EQ(links.rotate().lineWidth, m_rotate->GetLineWidth());
}

TEST_F(RawModulePickers, ThePreviewDrawsTheGridTheGridControlAsksFor)
{
    CRawModuleImage preview(nullptr);
    preview.resize(206, 206);
    preview.Init();
    QPixmap picture(200, 200);
    picture.fill(Qt::black);
    preview.setPixmap(picture);
    m_panel->SetPreview(&preview);
    QImage shot(preview.size(), QImage::Format_RGB32);

    // render() paints at once without a shown window, and IsGridDrawn tells what the latest
    // painting did. Each change below therefore needs another render before it is checked.
    preview.render(&shot);
    EXPECT_FALSE(preview.IsGridDrawn());
    m_grid->GetGridButton()->click();
    m_panel->GetGroup(7)->setExpanded(true);
    preview.render(&shot);
    EXPECT_TRUE(preview.IsGridDrawn());
    // Folding the group away takes the grid with it.
    m_panel->GetGroup(7)->setExpanded(false);
    preview.render(&shot);
    EXPECT_FALSE(preview.IsGridDrawn());
    m_panel->SetPreview(nullptr);
}

// Opening or folding the group compares whether a grid is wanted with whether the preview last
// drew one, and asks for a redraw if the two differ. This preview is never painted, so "drawn"
// stays false throughout.
TEST_F(RawModulePickers, FoldingTheGridsGroupAsksForARedrawOnlyWhenTheGridChanges)
{
    CRawModuleImage preview(nullptr);
    m_panel->SetPreview(&preview);
    QSignalSpy updates(m_panel.get(), &CRawModuleControls::SigUpdate);
    // The preview has not drawn a grid and none is wanted.
    m_panel->GetGroup(7)->setExpanded(true);
    EXPECT_EQ(updates.size(), 0);
    m_grid->OnGridEnable(true);
    // Drops whatever switching the grid on has announced, so that the counts below belong to the
    // folding.
    updates.clear();
    // Folded: no grid wanted, none drawn. Opened: wanted but not drawn.
    m_panel->GetGroup(7)->setExpanded(false);
    EXPECT_EQ(updates.size(), 0);
    m_panel->GetGroup(7)->setExpanded(true);
    ASSERT_EQ(updates.size(), 1);
    // No flag is set: the picture is drawn again, but the controls are not refreshed from the
    // record.
    EXPECT_EQ(updates.at(0).at(0).toUInt(), 0u);
    m_panel->SetPreview(nullptr);
}

} // namespace
