// Every icon the started program asks its icon theme for is in the theme, and
// no button or menu entry of the main window, its docks and its tool windows
// is blank (neither a text nor an icon), the preset tiles' menu included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWidgetAction>

#include <map>

#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/pp_list_widgets.h"
#include "gui/HDRCollapsible.h"
#include "gui/theme_icons.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/session.h"
#include "tests/program/interface_walk.h"
#include "tests/support/test_rerun.h"

namespace {

// Set in the copy of this program that runs the walk: a fresh process, in
// which no test before asked for icons while no theme was set.
const char *const kIconsCopy = "TV_INTERFACE_ICONS_COPY";

QString describe(const QObject *o)
{
    QString path;
    for (; o; o = o->parent()) {
        const QString name =
            o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
        path = path.isEmpty() ? name : name + QStringLiteral("/") + path;
        if (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow())
            break;
    }
    return path;
}

// Buttons the style draws a picture on by itself, or that show a colour.
bool drawsItsOwnFace(const QAbstractButton *button)
{
    const QByteArray kind = button->metaObject()->className();
    return kind == "QDockWidgetTitleButton" || kind.startsWith("QToolBarExtension") ||
           button->objectName() == QLatin1String("qt_toolbar_ext_button") || !button->styleSheet().isEmpty();
}

using Blank = std::map<QString, QString>;

// Qt's own parts (the menu bar's overflow button and its menu).
bool isQtPart(const QObject *o)
{
    for (; o; o = o->parent())
        if (o->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

void collectBlank(Blank &blank)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || !button->isVisible() || drawsItsOwnFace(button) || isQtPart(button))
            continue;
        if (button->text().trimmed().isEmpty() && button->icon().isNull())
            blank[describe(button)] = QStringLiteral("button");
    }
    for (QWidget *w : QApplication::allWidgets()) {
        if (isQtPart(w))
            continue;
        for (QAction *a : w->actions()) {
            // A tool bar's widget entries show their widget.
            if (a->isSeparator() || !a->isVisible() || qobject_cast<QWidgetAction *>(a))
                continue;
            if (a->text().trimmed().isEmpty() && a->icon().isNull())
                blank[describe(w) + QStringLiteral(" ") + describe(a)] = QStringLiteral("menu entry");
        }
    }
}

// The entries of the context menu a click at pos on the widget opens, noted
// while it is up; the menu closes without a choice.
QStringList contextMenuEntries(QWidget *widget, const QPoint &pos)
{
    QStringList entries;
    QTimer::singleShot(0, widget, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                entries << a->text() + (a->icon().isNull() ? QStringLiteral(" (no icon)") : QString());
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return entries;
}

// What the walk does not show by itself: the menus of a tile of a user's
// preset (the one with every entry) and of the operator catalogue, the
// marks of changed sections, and the undo button at every count.
struct SMenus
{
    QStringList tile;
    QStringList catalogue;
};

SMenus askForTheRest(HDRMainWindow *window)
{
    SMenus menus;
    HDRPresetGroupBox tile(window, true, &window->session()->presets());
    menus.tile = contextMenuEntries(&tile, QPoint(10, 10));
    auto *dock = qobject_cast<HDRPostProcessingDockWidget *>(window->postProcessingDock());
    if (dock && dock->postProcessList())
        menus.catalogue = contextMenuEntries(dock->postProcessList()->viewport(), QPoint(-1, -1));
    for (HDRCollapsible *section : window->findChildren<HDRCollapsible *>()) {
        section->setChanged(true);
        section->setChanged(false);
    }
    for (int level = -1; level <= 11; ++level)
        GUI::ThemeIcon(UndoIconName(level));
    return menus;
}

TEST(InterfaceIcons, EveryRequestedIconIsInTheThemeAndNoButtonIsBlank)
{
    if (!test_rerun::inCopy(kIconsCopy)) {
        const int code = test_rerun::rerunCurrentTest(kIconsCopy, 300);
        ASSERT_GE(code, 0) << "the walk hung or crashed: signal " << -code;
        EXPECT_EQ(code, 0) << "the walk found missing or blank icons (listed above)";
        return;
    }
    Blank blank;
    SMenus menus;
    int visits = 0;
    {
        InterfaceWalk::SWalk walk;
        walk.run([&](HDRMainWindow *window) {
            collectBlank(blank);
            // In the post-processing stage, once its dock is shown.
            if (++visits == 6)
                menus = askForTheRest(window);
        });
    }
    EXPECT_TRUE(GUI::MissingThemeIcons().isEmpty())
        << "not in the icon theme: " << qPrintable(GUI::MissingThemeIcons().join(QStringLiteral(", ")));
    for (const auto &[where, what] : blank)
        ADD_FAILURE() << "blank " << qPrintable(what) << ": " << qPrintable(where);
    // Duplicate, reset, save, rename, delete, forward and back; all, none and
    // the seven categories.
    EXPECT_EQ(menus.tile.size(), 7) << qPrintable(menus.tile.join(QStringLiteral(", ")));
    EXPECT_EQ(menus.catalogue.size(), 9) << qPrintable(menus.catalogue.join(QStringLiteral(", ")));
    for (const QString &entry : menus.tile + menus.catalogue)
        EXPECT_FALSE(entry.endsWith(QStringLiteral(" (no icon)"))) << qPrintable(entry);
}

} // namespace
