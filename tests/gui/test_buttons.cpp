// Check box, push buttons, button group, combo box, line edit and hide
// capsules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <QToolTip>
#include <QWheelEvent>

#include "gui/CButtonGroup.h"
#include "gui/CCheckBox.h"
#include "gui/CComboBox.h"
#include "gui/CPushButton.h"
#include "gui/QLineEditExt.h"
#include "gui/control_setters.h"
#include "gui/hide_capsules.h"
#include "tests/gui/gui_test_support.h"

namespace {

// A scroll area with tall content; the widget sits at its top.
struct ScrollPanel
{
    QScrollArea area;
    // Made without a parent: area.setWidget() hands it to the scroll area, which then deletes it.
    // It must stay declared before layout, whose initializer already uses it.
    QWidget *content = new QWidget;
    QVBoxLayout *layout = new QVBoxLayout(content);
    ScrollPanel()
    {
        area.resize(200, 100);
        // The content follows the viewport's width, but its minimum height of 2000 still far
        // exceeds the 100 pixel area, so a wheel notch that reaches the area has room to scroll.
        area.setWidgetResizable(true);
        content->setMinimumHeight(2000);
        area.setWidget(content);
    }
    // Call once, after the test has added its widgets: the stretch goes in last and takes up the
    // spare height, which keeps them at the top, inside the viewport.
    void show()
    {
        layout->addStretch();
        area.show();
        // Keyboard focus exists only in the active window, so a later setFocus() and hasFocus()
        // depend on this wait.
        QApplication::setActiveWindow(&area);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
    }
    int scroll() const { return area.verticalScrollBar()->value(); }
};

TEST(CCheckBox, ReportsEachDistinctStateOnce)
{
    GUI::CCheckBox box;
    QSignalSpy spy(&box, &GUI::CCheckBox::SigValueChanged);
    // The first argument is the state, the second keeps the change silent. A silent change still
    // counts as the last known state, which is why the click back to false is news and brings the
    // count to 1.
    box.SetChecked(true, true);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(box.isChecked());
    box.click(); // back to false: differs from the recorded true
    EXPECT_EQ(spy.count(), 1);
    box.SetChecked(false, false); // already reported
    EXPECT_EQ(spy.count(), 1);
    // The last reported state is false, so this loud change to true is a new one: the count goes
    // from 1 to 2.
    box.SetChecked(true, false);
    EXPECT_EQ(spy.count(), 2);
}

TEST(CCheckBox, MarkingShowsWhileAwayFromNeutral)
{
    GUI::CCheckBox box;
    box.SetColorMarking(true);
    box.SetColor(QColor(0, 128, 255));
    // Marking and colour are both set, yet the sheet stays empty because the fresh, unchecked box
    // is at its neutral state.
    box.UpdateStyle();
    EXPECT_TRUE(box.styleSheet().isEmpty());
    EXPECT_TRUE(box.IsNeutral());
    box.click();
    EXPECT_FALSE(box.IsNeutral());
    // Both indicator states carry the colour, although only the checked one applies here. The
    // channels 0, 128, 255 become 00, 80, ff in the sheet.
    EXPECT_EQ(box.styleSheet(), "QCheckBox::indicator:checked { background: #0080ff; }"
                                "QCheckBox::indicator:unchecked { background: #0080ff; }");
    box.click();
    EXPECT_TRUE(box.styleSheet().isEmpty());
}

TEST(CButtonGroup, AllowNoneDecidesWhetherTheLastButtonMayBeUnchecked)
{
    // The same clicks run in both modes; only unchecking the selected button may turn out
    // differently.
    for (const bool allowNone : {false, true}) {
        GUI::CButtonGroup group(allowNone);
        QPushButton a, b, duplicate;
        for (QPushButton *p : {&a, &b, &duplicate})
            p->setCheckable(true);
        group.AddButton(&a, 1);
        group.AddButton(&b, 2);
        group.AddButton(&duplicate, 2); // id taken: not added
        group.AddButton(&a, 3);         // button held: not added
        EXPECT_EQ(group.IndexOfButton(&duplicate), -1);
        EXPECT_EQ(group.IndexOfId(3), -1);
        QSignalSpy spy(&group, &GUI::CButtonGroup::SigButtonPressed);

        a.click();
        ASSERT_EQ(spy.count(), 1);
        // takeFirst() also removes the record, so each later count starts from zero again.
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), 1);
        b.click();
        // Choosing b unchecks a without a report of its own: the single signal carries the new id
        // 2.
        EXPECT_FALSE(a.isChecked());
        EXPECT_TRUE(b.isChecked());
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), 2);

        b.click(); // unchecking the selected button
        if (allowNone) {
            ASSERT_EQ(spy.count(), 1);
            // With no button left selected, the group reports -1 in place of an id.
            EXPECT_EQ(spy.takeFirst().at(0).toInt(), -1);
            EXPECT_FALSE(a.isChecked());
            EXPECT_FALSE(b.isChecked());
        } else {
            // Without allowNone the click is undone silently: b stays checked and nobody hears of
            // it.
            EXPECT_EQ(spy.count(), 0);
            EXPECT_TRUE(b.isChecked());
        }
        duplicate.click(); // not in the group
        EXPECT_EQ(spy.count(), 0);

        // Silent selection, which also brings both modes to the same state: a is now selected,
        // whether b or nothing was before. The loud switch to id 2 below is therefore a real
        // change each time.
        group.SetSelected(1, true);
        EXPECT_TRUE(a.isChecked());
        EXPECT_EQ(spy.count(), 0);
        group.SetSelected(2, false);
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST(ControlSetters, SilentSettersBlockSignals)
{
    QPushButton button;
    button.setCheckable(true);
    QSignalSpy toggled(&button, &QPushButton::toggled);
    GUI::SetChecked(&button, true, true);
    EXPECT_EQ(toggled.count(), 0);
    // The block must end with the call; a button left blocked would swallow the user's later
    // clicks.
    EXPECT_FALSE(button.signalsBlocked());
    GUI::SetChecked(&button, false, false);
    EXPECT_EQ(toggled.count(), 1);

    QComboBox box;
    box.addItems({"a", "b", "c"});
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    GUI::SetCurrentIndex(&box, 2, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(box.currentIndex(), 2);
    GUI::SetCurrentIndex(&box, 1, false);
    EXPECT_EQ(changed.count(), 1);

    GUI::SetItemSelectable(&box, 1, false);
    // A combo box filled through addItems() keeps its items in a QStandardItemModel, where the
    // selectable flag can be read per item.
    auto *model = qobject_cast<QStandardItemModel *>(box.model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(1)->isSelectable());
    GUI::SetItemSelectable(&box, 7, false); // invalid index: nothing
}

TEST(CComboBox, WheelOnlyWithFocus)
{
    ScrollPanel panel;
    auto *box = new GUI::CComboBox(panel.content);
    box->addItems({"a", "b", "c"});
    panel.layout->addWidget(box);
    auto *other = new QPushButton("x", panel.content);
    panel.layout->addWidget(other);
    panel.show();
    // Focus has to sit elsewhere, otherwise the box would be allowed to take the first notch.
    other->setFocus();

    GuiTest::turnWheel(box);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_GT(panel.scroll(), 0) << "the panel scrolls instead";

    // The first notch has already moved the panel, so the second is measured against this value
    // and not against 0.
    const int scrolled = panel.scroll();
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    GuiTest::turnWheel(box);
    EXPECT_EQ(box->currentIndex(), 1);
    // The focused box consumes the notch; if it passed it on as well, one turn would change the
    // choice and scroll the panel.
    EXPECT_EQ(panel.scroll(), scrolled);
}

TEST(CComboBox, ListClosedOncePerOpenList)
{
    GUI::CComboBox box;
    box.addItems({"a", "b"});
    box.show();
    QSignalSpy closed(&box, &GUI::CComboBox::SigListClosed);
    QSignalSpy highlighted(&box, &QComboBox::highlighted);
    // No list is open yet, so hiding it must not count as closing one.
    box.hidePopup();
    EXPECT_EQ(closed.count(), 0);
    box.showPopup();
    EXPECT_GE(highlighted.count(), 1);
    box.hidePopup();
    // The second call finds the list closed already and adds no report: one showPopup(), one
    // signal.
    box.hidePopup();
    EXPECT_EQ(closed.count(), 1);
}

TEST(CComboBox, ItemsCanBeMadeUnselectableAndBackOnlyInAStandardModel)
{
    GUI::CComboBox box;
    box.addItems({"a", "b", "c"});
    auto *model = qobject_cast<QStandardItemModel *>(box.model());
    ASSERT_NE(model, nullptr);
    // The complete flags are kept, so that the comparison after switching back also notices a lost
    // flag other than the selectable one.
    const Qt::ItemFlags normal = model->item(1)->flags();
    GUI::SetComboItemSelectable(&box, 1, false);
    EXPECT_FALSE(model->item(1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(model->item(0)->flags() & Qt::ItemIsSelectable);
    // Keyboard steps pass over the item that cannot be chosen.
    box.setCurrentIndex(0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.currentIndex(), 2);
    GUI::SetComboItemSelectable(&box, 1, true);
    EXPECT_EQ(model->item(1)->flags(), normal);

    // Outside the list, without a box or with another model: nothing.
    GUI::SetComboItemSelectable(&box, 3, false);
    GUI::SetComboItemSelectable(&box, -1, false);
    GUI::SetComboItemSelectable(nullptr, 0, false);
    // A string list model has no per-item flags to set, so the call must leave it alone. It is
    // declared before the box and thus outlives it.
    QStringListModel other({"x"});
    GUI::CComboBox plain;
    plain.setModel(&other);
    GUI::SetComboItemSelectable(&plain, 0, false);
    EXPECT_TRUE(other.flags(other.index(0)) & Qt::ItemIsSelectable);
}

struct LineEditWindow
{
    QWidget window;
    GUI::QLineEditExt *edit = new GUI::QLineEditExt(&window);
    QPushButton *other = new QPushButton("x", &window);
    LineEditWindow()
    {
        auto *l = new QVBoxLayout(&window);
        l->addWidget(edit);
        l->addWidget(other);
        // Lets the button take focus by Tab as well as by click, whatever the platform's default,
        // so that Tab has somewhere to go.
        other->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
};

// Return, Enter and Tab each finish the edit with one report, while merely losing focus gives
// none. Tab moves the focus too, and still must not report twice.
TEST(QLineEditExt, ReturnTabAndFocusOut)
{
    struct Case
    {
        const char *name;
        std::function<void(LineEditWindow &)> finish;
        int expected;
    };
    const Case cases[] = {
        {"focus out", [](LineEditWindow &w) { w.other->setFocus(); }, 0},
        {"return", [](LineEditWindow &w) { QTest::keyClick(w.edit, Qt::Key_Return); }, 1},
        {"enter", [](LineEditWindow &w) { QTest::keyClick(w.edit, Qt::Key_Enter); }, 1},
        {"tab", [](LineEditWindow &w) { QTest::keyClick(w.edit, Qt::Key_Tab); }, 1},
    };
    for (const Case &c : cases) {
        // A new window for each case, so neither text nor focus carries over from the one before.
        LineEditWindow w;
        ASSERT_TRUE(w.edit->hasFocus()) << c.name;
        // Connected before the typing, so a report for a mere keystroke would spoil the count as
        // well.
        QSignalSpy spy(w.edit, &GUI::QLineEditExt::SigEditingFinished);
        QTest::keyClicks(w.edit, "neu");
        c.finish(w);
        EXPECT_EQ(spy.count(), c.expected) << c.name;
    }
}

TEST(QLineEditExt, ReturnDoesNotReachTheDialog)
{
    QDialog dialog;
    auto *edit = new GUI::QLineEditExt(&dialog);
    auto *ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    auto *l = new QVBoxLayout(&dialog);
    l->addWidget(edit);
    l->addWidget(ok);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(CPushButton, DisabledWheelThroughLetsThePanelScroll)
{
    // Both values of the constructor's last argument must give the same result: a disabled button
    // does not hold up the wheel.
    for (const bool through : {true, false}) {
        ScrollPanel panel;
        auto *button = new GUI::CPushButton("Knopf", panel.content, through);
        panel.layout->addWidget(button);
        panel.show();
        button->setEnabled(false);
        GuiTest::turnWheel(button);
        EXPECT_GT(panel.scroll(), 0) << through;
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST(CPushButton, ColourBorder)
{
    GUI::CPushButton button("Gruppe");
    button.SetColor(QColor(255, 128, 0));
    button.ShowColorBorder(true);
    // The sheet is compared as a whole: 255, 128, 0 is written as ff8000, and switching the border
    // off leaves no rule behind.
    EXPECT_EQ(button.styleSheet(), "QPushButton { border: 2px solid #ff8000; }");
    button.ShowColorBorder(false);
    EXPECT_TRUE(button.styleSheet().isEmpty());
}

TEST(CPushButton, ToolTipsCanBeSwitchedOff)
{
    QWidget window;
    auto *button = new GUI::CPushButton("Knopf", &window);
    button->setToolTip("Hilfe");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint local(5, 5);
    // Sent directly, the event spares the test the hover delay that normally precedes a tool tip.
    QHelpEvent event(QEvent::ToolTip, local, button->mapToGlobal(local));
    button->SetToolTipEnabled(false);
    // The event counts as handled even when tips are off; only the tip itself stays away.
    EXPECT_TRUE(QApplication::sendEvent(button, &event));
    EXPECT_FALSE(QToolTip::isVisible());
    button->SetToolTipEnabled(true);
    QHelpEvent again(QEvent::ToolTip, local, button->mapToGlobal(local));
    QApplication::sendEvent(button, &again);
    EXPECT_TRUE(QToolTip::isVisible());
    // The tip belongs to the whole application, so it would otherwise remain visible for later
    // tests.
    QToolTip::hideText();
}

TEST(CContextMenuPushButton, ReportsIdWhenAllowed)
{
    GUI::CContextMenuPushButton button;
    QSignalSpy spy(&button, &GUI::CContextMenuPushButton::SigContextMenu);
    auto rightClick = [&button] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(40, 50));
        QApplication::sendEvent(&button, &e);
    };
    // No id has been set, and -1 means that the button has no menu to report.
    rightClick();
    EXPECT_EQ(spy.count(), 0) << "id -1";
    EXPECT_EQ(button.SetMenuId(7), 7);
    button.SetCheckedOnly(true);
    button.setCheckable(true);
    rightClick();
    EXPECT_EQ(spy.count(), 0) << "not checked";
    button.setChecked(true);
    rightClick();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
    // The signal passes on the event's global position, not the local (2, 2), so a menu can be
    // opened there directly.
    EXPECT_EQ(spy.at(0).at(1).toPoint(), QPoint(40, 50));
}

TEST(HideCapsules, ShowOneOrNone)
{
    GUI::CPushButtonHideCapsule capsule;
    auto *a = new QPushButton("a");
    auto *b = new QPushButton("b");
    a->setMinimumSize(30, 20);
    EXPECT_EQ(capsule.AddObject(nullptr), -1);
    EXPECT_EQ(capsule.AddObject(a), 0);
    EXPECT_EQ(capsule.AddObject(b), 1);
    // Adding a held object again returns its existing id and creates no second page, as the count
    // below confirms.
    EXPECT_EQ(capsule.AddObject(a), 0) << "held already";
    EXPECT_EQ(capsule.count(), 3) << "blank page plus two";
    // Only a has an explicit minimum, and the capsule takes it over although a is not the object
    // being shown.
    EXPECT_EQ(capsule.minimumSize(), QSize(30, 20));

    capsule.ShowObject(1);
    EXPECT_EQ(capsule.currentWidget(), b);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    // An id outside the range selects the blank page at index 0, and the object shown until then
    // is disabled. Ids start at 0 for the first object, so they are not page indexes.
    capsule.ShowObject(5);
    EXPECT_EQ(capsule.currentIndex(), 0);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(capsule.GetObject(1), b);
    EXPECT_EQ(capsule.GetObject(2), nullptr);

    GUI::CSliderHideCapsule sliders;
    auto *s = new GUI::CSlider(nullptr, "Radius", "0", "100");
    EXPECT_EQ(sliders.AddObject(s), 0);
    // Here -1 is the id for showing none; the slider is disabled while hidden and enabled again
    // once its id is shown.
    sliders.ShowObject(-1);
    EXPECT_FALSE(s->IsEnabled());
    sliders.ShowObject(0);
    EXPECT_TRUE(s->IsEnabled());
    EXPECT_EQ(sliders.currentWidget(), s);
}

} // namespace
