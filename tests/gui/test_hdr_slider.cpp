// HDRSlider: relative values, snapping, the double press, reporting and the
// radius range.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"
#include "gui/spin_boxes.h"
#include "tests/gui/gui_test_support.h"

namespace {

// Drives the slider control as a user would, with presses, drags, keys and typed numbers, and
// checks its value, the inner slider and number box, and the signals it sends. Silent setters
// prepare a state; the spies are attached afterwards, so they count only what the test then does.
// A value signal depends on the last reported value, while a finished signal marks the end of an
// action. Tests that depend on time use a manual clock instead of waiting. The created slider has
// no parent, so the caller owns it.
HDRSlider *makeSlider(int min, int max, int singleStep = 5, int snap = 1, bool tracking = false)
{
    return new HDRSlider(nullptr, "Stärke", "wenig", "viel", "%", min, max, singleStep, snap, tracking, QString(),
                         false);
}

// Bundles the three signals of one slider. Counting starts at construction, so this has to come
// after the setup whose signals should not count.
struct Spies
{
    QSignalSpy value, updated, finished;
    explicit Spies(HDRSlider *s)
        : value(s, &HDRSlider::valueUpdated), updated(s, &HDRSlider::controlUpdated),
          finished(s, &HDRSlider::controlFinished)
    {
    }
};

// The fixed width of 300 gives the drags and groove clicks room, and waiting for activation lets
// focus and key events reach the widget.
void showActive(QWidget *w)
{
    w->resize(300, w->sizeHint().height());
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// The handle's place is read at the time of the press, so this still hits it after the value has
// changed.
void pressHandle(QSlider *inner)
{
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, GuiTest::sliderHandleRect(inner).center());
}

void releaseAt(QSlider *inner, const QPoint &p)
{
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, p);
}

TEST(HDRSlider, RelativeValuesAndDefaults)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueSilently(50);
    EXPECT_FLOAT_EQ(s->getValueRelative(), 0.5f);
    s->setValueRelative(0.35f);
    EXPECT_EQ(s->value(), 35);
    // 0.35f is slightly below 0.35, so on a range of 100 it falls just short of 35. The plain
    // setter ends at 34, the rounded one at 35.
    s->setDefaultValueRelative(0.35f);
    EXPECT_EQ(s->getDefaultValue(), 34);
    s->setDefaultValueRelativeRounded(0.35f);
    EXPECT_EQ(s->getDefaultValue(), 35);
    s->setValueRelative(1.0f);
    EXPECT_EQ(s->value(), 100) << "101 clamped";
    // Reading a position as a fraction and writing it back must not drift, so all 101 positions
    // are tried.
    for (int v = 0; v <= 100; ++v) {
        s->setValueSilently(v);
        const float t = s->getValueRelative();
        s->setValueRelative(t);
        ASSERT_EQ(s->value(), v);
    }
    // 50.5 goes up to 51, and the fraction read back is that of the stored whole number, 0.51.
    s->setValueRelativeRounded(0.505f);
    EXPECT_EQ(s->value(), 51);
    EXPECT_FLOAT_EQ(s->getValueRelativeClamped(), 0.51f);
    EXPECT_EQ(s->spinBox()->value(), 51);
    EXPECT_EQ(s->innerSlider()->value(), 51);
}

TEST(HDRSlider, AutomaticSingleStep)
{
    struct Case
    {
        int min, max, step;
    };
    for (const Case c : {Case{0, 100, 5}, Case{1, 500, 25}, Case{0, 5, 1}, Case{0, 200, 10}, Case{0, 40, 2},
                         Case{0, 100000, 1000}}) {
        // The helper passes a single step of 5, yet the result follows the range: 0 to 200 gives
        // 200 / 20 = 10, 0 to 5 gives at least 1, and the widest range gives 1000. The step of 7
        // below is kept as given.
        std::unique_ptr<HDRSlider> s(makeSlider(c.min, c.max));
        EXPECT_EQ(s->singleStep(), c.step) << c.min << ".." << c.max;
        EXPECT_EQ(s->innerSlider()->singleStep(), c.step);
        EXPECT_EQ(s->pageStep(), 0);
    }
    std::unique_ptr<HDRSlider> fixed(makeSlider(0, 100, 7));
    EXPECT_EQ(fixed->singleStep(), 7);
}

TEST(HDRSlider, SnapsToTheNearestMultipleHalvesUp)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 1000, 5, 90));
    // 130 / 90 is about 1.44 and goes down to 90; 135 is exactly halfway and goes up to 180.
    s->setValueSilently(130);
    EXPECT_EQ(s->value(), 90);
    s->setValueSilently(135);
    EXPECT_EQ(s->value(), 180);
    EXPECT_EQ(s->spinBox()->value(), 180);
}

TEST(HDRSlider, DoublePressRestoresTheDefaultWithin200Ms)
{
    struct Case
    {
        double gapMs;
        bool resets;
    };
    for (const Case c : {Case{150, true}, Case{250, false}}) {
        // The gap between the presses is set by this clock, so 150 and 250 milliseconds fall on
        // either side of the limit however slowly the test runs.
        GuiTest::ManualClock clock;
        std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
        s->setDefaultValue(34);
        s->setValueSilently(70);
        showActive(s.get());
        Spies spies(s.get());
        QSlider *inner = s->innerSlider();

        const QPoint handle = GuiTest::sliderHandleRect(inner).center();
        pressHandle(inner);
        releaseAt(inner, handle);
        EXPECT_EQ(spies.value.count(), 1) << "the first release reports 70";
        clock.advance(c.gapMs);
        pressHandle(inner);
        // The release comes at the old handle position, for 70, and must not pull a restored
        // default back there.
        releaseAt(inner, handle);
        EXPECT_EQ(s->value(), c.resets ? 34 : 70) << c.gapMs;
        // Only the restored default adds a report. After the longer gap the value is still 70,
        // which the first release already reported.
        EXPECT_EQ(spies.value.count(), 1 + (c.resets ? 1 : 0)) << c.gapMs;
        EXPECT_EQ(spies.finished.count(), 2);
    }
}

TEST(HDRSlider, DoublePressReportsTheDefaultEvenWhenAlreadyThere)
{
    GuiTest::ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setDefaultValue(34);
    s->setValueSilently(34);
    showActive(s.get());
    Spies spies(s.get());
    QSlider *inner = s->innerSlider();
    const QPoint handle = GuiTest::sliderHandleRect(inner).center();
    pressHandle(inner);
    releaseAt(inner, handle);
    clock.advance(150);
    pressHandle(inner);
    releaseAt(inner, handle);
    EXPECT_EQ(s->value(), 34);
    // Both releases report 34: the first because the silent setter had not reported it, the second
    // because a restored default is reported even without a change.
    EXPECT_EQ(spies.value.count(), 2);
}

TEST(HDRSlider, DoubleClickOnTheHandleRestoresTheDefault)
{
    GuiTest::ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setDefaultValue(34);
    s->setValueSilently(70);
    showActive(s.get());
    Spies spies(s.get());
    QSlider *inner = s->innerSlider();
    // The clock does not advance here, so both presses fall at the same moment, well within the
    // limit.
    GuiTest::doubleClick(inner, GuiTest::sliderHandleRect(inner).center());
    EXPECT_EQ(s->value(), 34);
    EXPECT_EQ(s->spinBox()->value(), 34);
    EXPECT_FALSE(inner->isSliderDown()) << "the double click leaves no press behind";
    EXPECT_EQ(spies.value.count(), 2) << "70 on the first release, 34 on the second";
    EXPECT_EQ(spies.finished.count(), 2);
}

TEST(HDRSlider, DragWithoutTrackingReportsOnRelease)
{
    for (const bool tracking : {false, true}) {
        GuiTest::ManualClock clock;
        std::unique_ptr<HDRSlider> s(makeSlider(0, 100, 5, 1, tracking));
        s->setValueSilently(20);
        showActive(s.get());
        Spies spies(s.get());
        QSlider *inner = s->innerSlider();
        const QPoint start = GuiTest::sliderHandleRect(inner).center();
        pressHandle(inner);
        // Two moves mean two reports with tracking and none without it, where only the inner
        // slider follows the mouse.
        QTest::mouseMove(inner, start + QPoint(40, 0));
        QTest::mouseMove(inner, start + QPoint(80, 0));
        if (tracking) {
            EXPECT_EQ(spies.value.count(), 2);
            EXPECT_EQ(spies.updated.count(), 2);
            EXPECT_EQ(s->spinBox()->value(), inner->value());
        } else {
            EXPECT_EQ(spies.value.count(), 0);
            EXPECT_EQ(spies.updated.count(), 0);
            EXPECT_EQ(s->value(), 20) << "the control's value waits for the release";
        }
        EXPECT_EQ(spies.finished.count(), 0);
        releaseAt(inner, start + QPoint(80, 0));
        // The exact value depends on the handle and groove widths of the style, so only the
        // direction is checked.
        EXPECT_GT(s->value(), 20);
        // With tracking, the release repeats the position of the last move and adds no report;
        // without it, the release sends the only one.
        EXPECT_EQ(spies.value.count(), tracking ? 2 : 1);
        EXPECT_EQ(spies.finished.count(), 1);
    }
}

TEST(HDRSlider, TypedValueSnapsBackAndOnlyFinishes)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100, 5, 10));
    s->setValueRelativeReported(0.4f); // 40, counted as reported
    EXPECT_EQ(s->value(), 40);
    showActive(s.get());
    Spies spies(s.get());
    GUI::CSpinBox *spin = s->spinBox();
    spin->setFocus();
    spin->selectAll();
    // 43 snaps to 40, which is the last reported value, so Return sends only the finished signal.
    // 57 snaps to 60, which is new and is reported.
    QTest::keyClicks(spin, "43");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(spin->value(), 40);
    EXPECT_EQ(s->value(), 40);
    EXPECT_EQ(spies.value.count(), 0);
    EXPECT_EQ(spies.finished.count(), 1);

    spin->selectAll();
    QTest::keyClicks(spin, "57");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(s->value(), 60);
    EXPECT_EQ(spies.value.count(), 1);
}

TEST(HDRSlider, SilentSetLeavesTheLastReportedValue)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    showActive(s.get());
    Spies spies(s.get());
    s->innerSlider()->setFocus();
    s->setValueSilently(30);
    s->innerSlider()->setValue(50);
    EXPECT_EQ(spies.value.count(), 1);
    s->setValueSilently(40);
    // The silent 40 changed the value but not the record of what was reported, so going back to 50
    // tells listeners nothing new.
    s->innerSlider()->setValue(50); // 50 was the last reported value
    EXPECT_EQ(spies.value.count(), 1);
    s->resetToDefault();
    // The value was already 50, so the next setValue(50) is no change for the inner slider; 51 is
    // the first real one.
    EXPECT_EQ(s->value(), 50);
    s->innerSlider()->setValue(50);
    EXPECT_EQ(spies.value.count(), 1) << "no change, no signal from the slider";
    s->innerSlider()->setValue(51);
    EXPECT_EQ(spies.value.count(), 2);
}

TEST(HDRSlider, HeldKeysAreRateLimitedByTheClock)
{
    GuiTest::ManualClock clock;
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueSilently(50);
    showActive(s.get());
    s->innerSlider()->setFocus();
    // Both presses happen at the same clock time, so only the first moves the value, by the single
    // step of 5. After 100 milliseconds the next one counts again.
    QTest::keyClick(s->innerSlider(), Qt::Key_Right);
    QTest::keyClick(s->innerSlider(), Qt::Key_Right);
    EXPECT_EQ(s->value(), 55);
    clock.advance(100);
    QTest::keyClick(s->innerSlider(), Qt::Key_Right);
    EXPECT_EQ(s->value(), 60);
}

TEST(HDRSlider, GrooveClickJumpsAcrossTheWholeWidth)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setValueSilently(50);
    showActive(s.get());
    Spies spies(s.get());
    QSlider *inner = s->innerSlider();
    // One pixel from either end must already give the minimum or the maximum, in a single jump and
    // with one report each.
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(1, inner->height() / 2));
    EXPECT_EQ(s->value(), 0);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, QPoint(inner->width() - 1, inner->height() / 2));
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(spies.value.count(), 2);
}

TEST(HDRSlider, DisabledNumberIsInvisible)
{
    std::unique_ptr<HDRSlider> s(makeSlider(0, 100));
    s->setEnabledSilently(false);
    // Read after disabling, so the expected colour is the one the box has in that state.
    const QColor bg = s->spinBox()->palette().color(s->spinBox()->backgroundRole());
    // The number is hidden by drawing it in the background colour. The rule must come last in the
    // sheet, where it wins over earlier ones of equal weight.
    EXPECT_TRUE(s->spinBox()->styleSheet().endsWith(
        QString::asprintf("QSpinBox { color : rgba( %i, %i, %i, %i ); }", bg.red(), bg.green(), bg.blue(), bg.alpha())));
    s->setEnabledSilently(true);
    EXPECT_FALSE(s->spinBox()->styleSheet().contains("color"));
}

TEST(HDRSlider, RadiusSliderFollowsTheUnitKernelMultiplier)
{
    GuiTest::FakeMainWindow window;
    // The multiplier is shared by the whole program, so it is saved here and put back at the end
    // to keep other tests unaffected.
    const float oldMultiplier = MP_UI_GetUnitKernelMultiplier();
    std::unique_ptr<HDRSlider> s(makeSlider(0, 500));
    s->setIsRadius(true);
    s->setDefaultValue(100);
    s->setValueSilently(250);
    QSignalSpy spy(s.get(), &HDRSlider::valueUpdated);
    MP_UI_SetUnitKernelMultiplier(0.25f);
    // The new multiplier takes effect only when the slider paints, and grab() forces that without
    // showing it.
    s->grab(); // paints
    EXPECT_EQ(s->maximum(), 250);
    EXPECT_EQ(s->innerSlider()->maximum(), 250);
    EXPECT_EQ(s->spinBox()->maximum(), 250);
    // Range, value and default shrink by the same half, from 500, 250 and 100 to 250, 125 and 50,
    // so the relative position stays. This is not a user's change and sends no value signal.
    EXPECT_EQ(s->value(), 125);
    EXPECT_EQ(s->getDefaultValue(), 50);
    EXPECT_EQ(window.lastPreviewText, "Stärke");
    EXPECT_EQ(spy.count(), 0);
    MP_UI_SetUnitKernelMultiplier(oldMultiplier);
}

TEST(HDRSlider, CaptionOnlyFormHidesTheValue)
{
    HDRSlider s(nullptr, "links", "rechts");
    s.show();
    EXPECT_FALSE(s.spinBox()->isVisible());
    EXPECT_EQ(s.getPrefixText(), "UNDEFINED");
    EXPECT_EQ(s.getUnitText(), "UNDEFINED");
    // The last argument turns the caption form into a percentage slider with its own unit, a
    // maximum of 100 and a visible number.
    HDRSlider percent(nullptr, "Deckkraft", "0", "100", true);
    EXPECT_EQ(percent.getUnitText(), "%");
    EXPECT_EQ(percent.maximum(), 100);
    percent.show();
    EXPECT_TRUE(percent.spinBox()->isVisible());
    // Hiding and showing the number works while the slider is on screen.
    percent.setSpinBoxVisible(false);
    EXPECT_FALSE(percent.spinBox()->isVisible());
    percent.setSpinBoxVisible(true);
    EXPECT_TRUE(percent.spinBox()->isVisible());
    EXPECT_EQ(percent.spinBox()->width(), 40);
}

} // namespace
