// Collapsible section: folding, remembered state, margins and arrows.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "gui/HDRCollapsible.h"
#include "tests/gui/gui_test_support.h"

namespace {

// Drives a collapsible section through header clicks and direct calls, then checks what a user
// would see: which children are visible, the layout margins, the arrow's colour and the number of
// collapse signals. The lookup helpers find the arrow and the header among the section's children.
// Arrow colours are compared with those of the test icon theme, so the tests that look at the
// arrow create that theme before the section.
QLabel *arrowLabel(HDRCollapsible &section)
{
    // The header's first label is the arrow.
    auto labels = section.findChildren<QLabel *>();
    // A label counts as the arrow only if it is 22 pixels wide and carries a pixmap. Plain text
    // labels such as the folded content are passed over.
    for (QLabel *l : labels)
        if (l->width() == 22 && !l->pixmap().isNull())
            return l;
    return nullptr;
}

QColor arrowColour(HDRCollapsible &section)
{
    // With no arrow found, the colour is an invalid QColor, so a comparison with a theme colour
    // fails instead of dereferencing null.
    QLabel *arrow = arrowLabel(section);
    if (!arrow)
        return QColor();
    return arrow->pixmap().toImage().pixelColor(8, 8);
}

HDRCollapsibleHeader *header(HDRCollapsible &section)
{
    return section.findChild<HDRCollapsibleHeader *>();
}

TEST(HDRCollapsible, FoldsOnlyRegisteredWidgets)
{
    GuiTest::TestIconTheme theme;
    HDRCollapsible section;
    section.setTitle("Details");
    auto *hidden = new QLabel("weg", &section);
    auto *kept = new QLabel("bleibt", &section);
    // The third argument decides whether a widget folds: the first label vanishes on a header
    // click, the second stays.
    section.addWidget(hidden, true, true);
    section.addWidget(kept, true, false);
    section.show();
    QSignalSpy spy(&section, &HDRCollapsible::collapse);

    QTest::mouseClick(header(section), Qt::LeftButton);
    EXPECT_FALSE(section.isExpanded());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(header(section)->isVisible());
    // Only the bottom margin depends on the state: 2 when folded, 11 when expanded.
    EXPECT_EQ(section.layout()->contentsMargins(), QMargins(11, 2, 11, 2));
    EXPECT_EQ(arrowColour(section), GuiTest::arrowColour("CollapsableArrowDown"));

    QTest::mouseClick(header(section), Qt::LeftButton);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(section.layout()->contentsMargins(), QMargins(11, 2, 11, 11));
    EXPECT_EQ(arrowColour(section), GuiTest::arrowColour("CollapsableArrowUp"));
    EXPECT_EQ(spy.count(), 2);
}

TEST(HDRCollapsible, RemembersItsStateWhileNotCollapsible)
{
    GuiTest::TestIconTheme theme;
    HDRCollapsible section;
    auto *content = new QLabel("x", &section);
    section.addWidget(content);
    section.show();
    // Folded before the spy exists, so the single signal counted below comes from
    // setCollapsible(false) forcing the section open.
    section.setExpanded(false);

    QSignalSpy spy(&section, &HDRCollapsible::collapse);
    section.setCollapsible(false);
    EXPECT_TRUE(section.isExpanded());
    EXPECT_TRUE(content->isVisible());
    // Passes both when there is no arrow label and when there is a hidden one.
    EXPECT_FALSE(arrowLabel(section) && arrowLabel(section)->isVisible());
    EXPECT_EQ(spy.count(), 1);

    // Ignored while not collapsible, and nothing is emitted.
    section.setExpanded(false);
    section.collapseClicked();
    EXPECT_TRUE(section.isExpanded());
    EXPECT_EQ(spy.count(), 1);

    // The folded state from before setCollapsible(false) returns here; the ignored calls in
    // between left it alone.
    section.setCollapsible(true);
    EXPECT_FALSE(section.isExpanded());
    EXPECT_FALSE(content->isVisible());
}

TEST(HDRCollapsible, HiddenLayoutsGetTheirAddedMarginsBack)
{
    HDRCollapsible section;
    auto *row = new QHBoxLayout();
    row->setContentsMargins(3, 4, 5, 6);
    section.addLayout(row, true);
    row->setContentsMargins(9, 9, 9, 9); // changed while expanded
    // The margins to restore are those held when the layout was added, 3, 4, 5, 6. The second
    // round shows that folding does not store its own zeros over them.
    for (int i = 0; i < 2; ++i) {
        section.setExpanded(false);
        EXPECT_EQ(row->contentsMargins(), QMargins(0, 0, 0, 0));
        section.setExpanded(true);
        EXPECT_EQ(row->contentsMargins(), QMargins(3, 4, 5, 6));
    }
}

TEST(HDRCollapsible, ChangedArrowsAndTitle)
{
    GuiTest::TestIconTheme theme;
    HDRCollapsible section;
    section.setExpanded(false);
    section.setChanged(true);
    EXPECT_EQ(arrowColour(section), GuiTest::arrowColour("CollapsableArrowDown_Changed"));
    section.setExpanded(true);
    EXPECT_EQ(arrowColour(section), GuiTest::arrowColour("CollapsableArrowUp_Changed"));

    // The headline puts a space before the title, so an empty title leaves exactly one space.
    section.setTitle("");
    auto labels = section.findChildren<QLabel *>();
    bool blankTitle = false;
    for (QLabel *l : labels)
        blankTitle = blankTitle || l->text() == " ";
    EXPECT_TRUE(blankTitle);
}

TEST(HDRCollapsible, ManyRegisteredWidgets)
{
    HDRCollapsible section;
    std::vector<QWidget *> widgets;
    for (int i = 0; i < 300; ++i) {
        widgets.push_back(new QWidget(&section));
        section.addWidget(widgets.back(), false, true);
    }
    // A child of a hidden parent is never visible, so without show() the checks after folding
    // would pass for the wrong reason.
    section.show();
    section.setExpanded(false);
    for (QWidget *w : widgets)
        ASSERT_FALSE(w->isVisible());
    section.setExpanded(true);
    EXPECT_TRUE(widgets.back()->isVisible());
}

TEST(HDRCollapsible, ToolTipMovesToTheHeadline)
{
    HDRCollapsible section;
    section.setTitle("Kopf");
    section.setToolTip("Hilfe");
    section.moveToolTipToHeader();
    EXPECT_TRUE(section.toolTip().isEmpty());
    bool found = false;
    for (QLabel *l : section.findChildren<QLabel *>())
        found = found || (l->text() == " Kopf" && l->toolTip() == "Hilfe");
    EXPECT_TRUE(found);
}

} // namespace
