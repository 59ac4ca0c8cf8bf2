// Opacity slider, extended spin box and the composite CSlider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gui/COpacitySlider.h"
#include "gui/CSlider.h"
#include "gui/spin_boxes.h"
#include "tests/gui/gui_test_support.h"

namespace {

// A CSlider whose quantisation step the owner sets, as derived controls do.
class SteppedSlider : public GUI::CSlider
{
public:
    // Goes through the long base constructor because the grid test below also reads the spin box;
    // the four-argument constructor leaves GetSpinBox() null.
    SteppedSlider(int min, int max, int step) : GUI::CSlider(nullptr, "Wert", "min", "max", "px", min, max, 40)
    {
        // The base constructor has finished by now, so the starting value was chosen without this
        // step. SetValue() calls made afterwards use it.
        m_iStep = step;
    }
};

// Counts both signals of one slider. Create it after the set-up calls and before the action under
// test, because a QSignalSpy records nothing emitted before its construction.
struct Spies
{
    QSignalSpy changed;
    QSignalSpy finished;
    explicit Spies(GUI::CSlider *s)
        : changed(s, &GUI::CSlider::SigValueChanged), finished(s, &GUI::CSlider::SigControlFinished)
    {
    }
};

// Key and focus tests need this: a widget reports hasFocus() only while its window is the active
// one. Activation arrives through the event loop, hence the wait.
void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

TEST(CSlider, ConstructionDefaultsAndSteps)
{
    GUI::CSlider plain(nullptr, "Titel", "0", "100");
    EXPECT_EQ(plain.GetValue(), 50);
    EXPECT_EQ(plain.GetSlider()->singleStep(), 5);
    EXPECT_EQ(plain.Quantise(37), 37) << "step 1 leaves values alone";
    EXPECT_EQ(plain.GetSpinBox(), nullptr);

    struct StepCase
    {
        int min, max, step;
    };
    // The step depends on the width of the range, not on its ends: -50..50 gives 5, as 0..100 does
    // above. It is no fixed fraction either: 0..299 gives 10 while 0..300 jumps to 25, so this
    // pair pins a threshold.
    const StepCase cases[] = {{0, 20000, 1000}, {-50, 50, 5}, {0, 10, 1}, {0, 30, 2}, {0, 299, 10}, {0, 300, 25}};
    for (const StepCase &c : cases) {
        GUI::CSlider s(nullptr, "T", "a", "b", "", c.min, c.max, -1);
        EXPECT_EQ(s.GetSlider()->singleStep(), c.step) << c.min << ".." << c.max;
        // The start value is the middle of the range in integer arithmetic, so 0..299 starts at
        // 149.
        EXPECT_EQ(s.GetValue(), (c.min + c.max) / 2);
        EXPECT_EQ(s.GetSpinBox()->value(), (c.min + c.max) / 2);
    }
}

TEST(CSlider, QuantisesToTheGridFromTheMinimum)
{
    // The grid is counted from the minimum, not from zero: 3, 13, 23 up to 93. The maximum 100
    // lies off the grid but can still be reached.
    SteppedSlider s(3, 100, 10);
    struct Case
    {
        int in, out;
    };
    // 11 is 8 above the minimum, which rounds to 10 and gives 13. 8 is 5 above, and the half
    // rounds up to 13, while 7 falls back to 3. 99 is 96 above and would round to 103, so it is
    // clamped to 100. Each row also ends on a different value from the row before, so a SetValue()
    // that did nothing would show up.
    for (const Case c : {Case{11, 13}, Case{7, 3}, Case{8, 13}, Case{97, 93}, Case{99, 100}, Case{-40, 3}, Case{500, 100}}) {
        s.SetValue(c.in, true);
        EXPECT_EQ(s.GetValue(), c.out) << c.in;
        EXPECT_EQ(s.GetSlider()->value(), c.out);
        EXPECT_EQ(s.GetSpinBox()->value(), c.out);
    }
}

TEST(CSlider, SetValueSignalsOncePerChange)
{
    GUI::CSlider s(nullptr, "T", "0", "100", "%", 0, 100, -1);
    Spies spies(&s);
    // With true as second argument the value changes silently, yet the inner slider and the spin
    // box must still follow.
    s.SetValue(30, true);
    EXPECT_EQ(spies.changed.count(), 0);
    EXPECT_EQ(spies.finished.count(), 0);
    EXPECT_EQ(s.GetSlider()->value(), 30);
    EXPECT_EQ(s.GetSpinBox()->value(), 30);
    // The value is 30 already, so even a call that may signal stays quiet.
    s.SetValue(30, false);
    EXPECT_EQ(spies.changed.count(), 0);
    // A change made by code counts as a complete action: it gives one value signal and one
    // finished signal, with no mouse or key involved.
    s.SetValue(40, false);
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
    // The relative value is a fraction of the range, so 0.25 of 0..100 sets 25. It reports in the
    // same way as an absolute change.
    s.SetValueRelative(0.25f, false);
    EXPECT_EQ(s.GetValue(), 25);
    EXPECT_FLOAT_EQ(s.GetValueRelative(), 0.25f);
    EXPECT_EQ(spies.changed.count(), 2);
    EXPECT_EQ(spies.finished.count(), 2);
}

TEST(CSlider, DragReportsPerValueWithTrackingAndFinishesOnce)
{
    for (const bool tracking : {true, false}) {
        GUI::CSlider s(nullptr, "T", "0", "100");
        s.SetTracking(tracking);
        // The size is fixed before showing, so the handle position read below belongs to the final
        // layout.
        s.resize(300, 60);
        showActive(&s);
        Spies spies(&s);
        GUI::COpacitySlider *inner = s.GetSlider();
        // The press has to land on the handle. On the groove it would make the value jump and add
        // a change of its own to the counts.
        const QPoint start = GuiTest::sliderHandleRect(inner).center();
        QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, start);
        // If the handle is not held, the moves below drag nothing and the counts mean nothing, so
        // the test stops here.
        ASSERT_TRUE(inner->isSliderDown());
        QTest::mouseMove(inner, start + QPoint(30, 0));
        QTest::mouseMove(inner, start + QPoint(60, 0));
        // Taken before the release, to tell changes reported during the drag from the one reported
        // at its end.
        const int during = spies.changed.count();
        // Released where the last move ended, so the release itself brings no new position.
        QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 0));
        // The exact value depends on handle and groove widths in the current style, so only the
        // direction away from the start value 50 is checked.
        EXPECT_GT(s.GetValue(), 50) << tracking;
        if (tracking) {
            EXPECT_EQ(during, 2);
            EXPECT_EQ(spies.changed.count(), 2) << "the release adds no value";
        } else {
            // Without tracking the drag is silent, and the final value is reported once on
            // release.
            EXPECT_EQ(during, 0);
            EXPECT_EQ(spies.changed.count(), 1);
        }
        EXPECT_EQ(spies.finished.count(), 1) << tracking;
    }
}

TEST(CSlider, ClickOnTheGrooveJumpsThere)
{
    GUI::CSlider s(nullptr, "T", "0", "100");
    s.resize(300, 60);
    showActive(&s);
    Spies spies(&s);
    GUI::COpacitySlider *inner = s.GetSlider();
    // Two pixels from the right edge is close enough to the end to give the maximum. The expected
    // 100 also rules out a mere step towards the pointer from 50.
    const QPoint target(inner->width() - 2, inner->height() / 2);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(s.GetValue(), 100);
    // Press and release together make one action, so the jump is reported once and finished once.
    EXPECT_EQ(spies.changed.count(), 1);
    EXPECT_EQ(spies.finished.count(), 1);
}

TEST(CSlider, DoubleClickOnHandleRestoresTheResetValue)
{
    GUI::CSlider s(nullptr, "T", "0", "100");
    s.resize(300, 60);
    showActive(&s);
    GUI::COpacitySlider *inner = s.GetSlider();
    // The relative reset value is returned as an absolute one. 50 is also the start value, which
    // the first double click below relies on.
    EXPECT_EQ(s.SetResetValueRelative(0.5f), 50);
    Spies spies(&s);
    // Already at the reset value: nothing to report.
    GuiTest::doubleClick(inner, GuiTest::sliderHandleRect(inner).center());
    EXPECT_EQ(spies.changed.count(), 0);

    // Moves the handle silently, so the counts stay at zero. The handle rectangle must be fetched
    // again afterwards, because the old centre now lies on the groove.
    s.SetValue(80, true);
    GuiTest::doubleClick(inner, GuiTest::sliderHandleRect(inner).center());
    EXPECT_EQ(s.GetValue(), 50);
    EXPECT_EQ(spies.changed.count(), 1);
    // This total covers both double clicks, so the first one, which changed nothing, did not
    // report a finished action either.
    EXPECT_EQ(spies.finished.count(), 1);
    EXPECT_FALSE(inner->isSliderDown()) << "the double click leaves no press behind";

    // A double click whose first click made the handle jump keeps the jump.
    const QPoint groove(inner->width() - 3, inner->height() / 2);
    // The first click brings the handle under the pointer, so the second press does hit the
    // handle. It must still not trigger the reset to 50.
    GuiTest::doubleClick(inner, groove);
    EXPECT_EQ(s.GetValue(), 100);
    EXPECT_FALSE(inner->isSliderDown());
}

TEST(CSlider, KeysStepAndHeldKeysAreLimited)
{
    GUI::CSlider s(nullptr, "T", "0", "100");
    showActive(&s);
    GUI::COpacitySlider *inner = s.GetSlider();
    // Keys are sent straight to the inner slider, which holds the focus here; the CSlider around
    // it is not addressed.
    inner->setFocus();
    Spies spies(&s);
    // Each press moves by the single step of 5, from 50 to 55 and then to 60.
    QTest::keyClick(inner, Qt::Key_Right);
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s.GetValue(), 60) << "Left and Right have no rate limit";
    QTest::keyClick(inner, Qt::Key_Left);
    EXPECT_EQ(s.GetValue(), 55);
    EXPECT_EQ(spies.changed.count(), 3);
    EXPECT_EQ(spies.finished.count(), 3);
    QTest::keyClick(inner, Qt::Key_Up);
    QTest::keyClick(inner, Qt::Key_Up); // within 100 ms of the first: dropped
    // The first Up lifts 55 to 60. If the second were accepted as well, the value would be 65.
    EXPECT_EQ(s.GetValue(), 60);
}

TEST(COpacitySlider, QuantisedFirstStepFromTheMinimum)
{
    GUI::COpacitySlider s(1, 100);
    s.setSingleStep(10);
    // Starts on the minimum, which is not a multiple of the step; that is the case where quantised
    // stepping differs from plain adding.
    s.SetValue(1, true);
    s.SetQuantisedStepping(true);
    // A plain step would lead from 1 to 11. Quantised stepping goes to the next multiple of 10
    // counted from zero, unlike CSlider, whose grid starts at the minimum.
    s.SingleStepPlus();
    EXPECT_EQ(s.value(), 10);
    s.SingleStepPlus();
    EXPECT_EQ(s.value(), 20);
    s.SingleStepMinus();
    EXPECT_EQ(s.value(), 10);
    // Step calls made by code are ignored too while the slider is disabled, not just user input.
    s.setEnabled(false);
    s.SingleStepPlus();
    EXPECT_EQ(s.value(), 10);
}

TEST(COpacitySlider, HandleMarkedWhileAwayFromNeutral)
{
    GUI::COpacitySlider s(0, 100);
    s.SetColorMarking(true);
    s.SetColor(QColor(200, 0, 0));
    s.SetNeutralValue(50);
    s.show();
    EXPECT_TRUE(s.styleSheet().isEmpty());
    s.SetValue(70, true);
    // 200 is c8 in hex. The hover shade is computed with lighter(130) here as well, so the
    // expected text follows Qt's own rounding.
    EXPECT_EQ(s.styleSheet(), "QSlider::handle:horizontal { background: #c80000; }"
                              "QSlider::handle:horizontal:hover { background: " +
                                  QColor(200, 0, 0).lighter(130).name() + "; }");
    // Groove and handle rules share one style sheet, with the groove first. Setting the groove
    // must not drop the mark that is already there.
    s.SetGrooveStyle("stop:0 #000000, stop:1 #ffffff");
    EXPECT_TRUE(s.styleSheet().startsWith("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, "
                                          "x2:1, y2:0, stop:0 #000000, stop:1 #ffffff); }QSlider::handle"));
    // Back at neutral only the handle rules go; the groove gradient has to survive.
    s.SetValue(50, true);
    EXPECT_EQ(s.styleSheet(), "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                              "stop:0 #000000, stop:1 #ffffff); }");
}

TEST(CSpinBoxExt, ValueMarkingAndReset)
{
    GUI::CSpinBoxExt box(nullptr, 0, 10);
    EXPECT_EQ(box.value(), 5);
    EXPECT_EQ(box.buttonSymbols(), QAbstractSpinBox::NoButtons);
    QSignalSpy spy(&box, &GUI::CSpinBoxExt::SigValueChanged);
    box.SetColorMarking(true);
    box.SetNeutralValue(5);
    // 99 lies above the maximum of 10. IsAtResetValue() is still true at 10 further down, so the
    // comparison is not made with the raw 99.
    box.SetResetValue(99);
    box.show();
    box.SetValue(7, false);
    EXPECT_EQ(spy.count(), 1);
    // Red is the marking colour when SetColor() was not called. Only the end is compared, so other
    // rules may stand before it.
    EXPECT_TRUE(box.styleSheet().endsWith("QSpinBox { color: #ff0000; }"));
    EXPECT_FALSE(box.IsNeutral());
    box.Reset(true); // reset value clamped to 10
    EXPECT_EQ(box.value(), 10);
    EXPECT_TRUE(box.IsAtResetValue());
    // Reset(true) is silent, so the count still stems from SetValue(7) alone.
    EXPECT_EQ(spy.count(), 1);
    box.SetValue(5, false);
    EXPECT_TRUE(box.IsNeutral());
    EXPECT_FALSE(box.styleSheet().contains("color"));
}

TEST(CSlider, ReturnInTheSpinBoxCommitsAndFocusesTheSlider)
{
    GUI::CSlider s(nullptr, "T", "0", "100", "%", 0, 100, 40);
    showActive(&s);
    Spies spies(&s);
    GUI::CSpinBoxExt *spin = s.GetSpinBox();
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
    // Selecting the text first makes the typed digits replace the shown 50 instead of being
    // inserted into it.
    spin->selectAll();
    QTest::keyClicks(spin, "73");
    EXPECT_EQ(spies.changed.count(), 0) << "no keyboard tracking";
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(s.GetValue(), 73);
    EXPECT_EQ(s.GetSlider()->value(), 73);
    EXPECT_EQ(spies.changed.count(), 1);
    // QAbstractSpinBox ends editing on Return and again when it loses the focus, which passes to
    // the slider here. The two must still add up to one finished signal.
    EXPECT_EQ(spies.finished.count(), 1);
    EXPECT_TRUE(s.GetSlider()->hasFocus());
}

TEST(CSlider, WheelWithoutFocusScrollsThePanel)
{
    QScrollArea area;
    area.resize(300, 120);
    area.setWidgetResizable(true);
    auto *content = new QWidget;
    // Far taller than the 120 pixel area, so the scroll bar has room to move.
    content->setMinimumHeight(2000);
    auto *layout = new QVBoxLayout(content);
    auto *s = new GUI::CSlider(content, "T", "0", "100", "%", 0, 100, 40);
    layout->addWidget(s);
    layout->addStretch();
    area.setWidget(content);
    showActive(&area);
    // Puts the focus on the area itself, so neither the slider nor its spin box holds it for the
    // first two turns.
    area.setFocus();

    GuiTest::turnWheel(s->GetSlider());
    EXPECT_EQ(s->GetValue(), 50);
    GuiTest::turnWheel(s->GetSpinBox());
    EXPECT_EQ(s->GetValue(), 50);
    // The ignored turns must travel on to the scroll area; a control that merely swallowed them
    // would leave the bar at 0.
    EXPECT_GT(area.verticalScrollBar()->value(), 0);

    // With the focus the spin box takes the turn. (The slider itself never
    // moves by wheel: its page step 0 caps every wheel step.)
    s->GetSpinBox()->setFocus();
    // The panel has already scrolled, so the check below compares with this position and not with
    // 0.
    const int scrolled = area.verticalScrollBar()->value();
    GuiTest::turnWheel(s->GetSpinBox());
    EXPECT_EQ(s->GetValue(), 49);
    EXPECT_EQ(area.verticalScrollBar()->value(), scrolled);
}

TEST(CSlider, OpacityIgnoredWithSpinBox)
{
    GUI::CSlider withSpin(nullptr, "T", "0", "100", "%", 0, 100, 40);
    withSpin.SetOpacity(0.3f);
    // The call leaves the full opacity of 1 in place when there is a spin box; the slider without
    // one takes the value.
    EXPECT_EQ(withSpin.GetSlider()->m_fOpacity, 1.0f);
    GUI::CSlider plain(nullptr, "T", "0", "100");
    plain.SetOpacity(0.3f);
    EXPECT_EQ(plain.GetSlider()->m_fOpacity, 0.3f);
}

TEST(CSlider, NeutralAndEnabled)
{
    GUI::CSlider s(nullptr, "T", "0", "100", "%", 0, 100, 40);
    EXPECT_FALSE(s.IsNeutral()) << "not marked";
    s.SetColorMarking(true);
    // Half of 0..100 is 50, the start value, so the control becomes neutral without being moved.
    // Before marking was switched on, IsNeutral() was false whatever the value.
    s.SetNeutralValueRelative(0.5f);
    EXPECT_TRUE(s.IsNeutral());
    s.SetValue(10, true);
    EXPECT_FALSE(s.IsNeutral());
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsEnabled());
    EXPECT_FALSE(s.GetSpinBox()->isEnabled());
}

} // namespace
