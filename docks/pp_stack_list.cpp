// The stack list: its context menu, the moves to the top and the bottom and
// the drops, each reported as one permutation of the rows.
#include "docks/pp_list_widgets.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>

#include "docks/HDRPostProcessingDockWidget.h"
#include "gui/theme_icons.h"

namespace {
} // namespace

// Builds the stack list's context menu and turns menu moves and drag-and-drop into one reordering
// report. The constructor creates the actions and wires them to contextClick, which tells them
// apart by sender. contextMenuEvent stores the item under the cursor in m_pContextItem for as long
// as the menu runs, and contextClick and moveContextItem read it from there. Both ways of
// reordering take a snapshot, move rows with signals blocked, then unblock and let
// emitOrderIfChanged compare the rows with the snapshot.
_QListWidget::_QListWidget(HDRPostProcessingDockWidget *dock) : QListWidget(dock), m_pDock(dock)
{
    struct SAction
    {
        QAction **member;
        const char *icon;
        const char *text;
    };
    // QT_TR_NOOP only marks the texts for translation; the lookup happens in the loop through
    // tr(), in the language active when the widget is built.
    const SAction actions[] = {
        {&m_pActivateAct, "KontextMenuInactive", QT_TR_NOOP("aktivieren")},
        {&m_pDeactivateAct, "KontextMenuActive", QT_TR_NOOP("deaktivieren")},
        {&m_pAllActiveAct, "StacklistAllActive", QT_TR_NOOP("m_pFilterAllActivateAct")},
        {&m_pUpToThisAct, "StacklistUptothis", QT_TR_NOOP("m_pFilterAllToggleAct")},
        {&m_pOnlyThisAct, "StacklistOnlythis", QT_TR_NOOP("m_pFilterAllSingleAct")},
        {&m_pAllInactiveAct, "StacklistAllInActive", QT_TR_NOOP("m_pFilterAllDeactivateAct")},
        {&m_pCopyAct, "KontextMenuDuplicate", QT_TR_NOOP("kopieren")},
        {&m_pResetAct, "KontextMenuToDefault", QT_TR_NOOP("zurücksetzen")},
        {&m_pToTopAct, "KontextMenuTop", QT_TR_NOOP("zum Listenanfang")},
        {&m_pToBottomAct, "KontextMenuBottom", QT_TR_NOOP("zum Listenende")},
        {&m_pRemoveAct, "KontextMenuDelete", QT_TR_NOOP("entfernen")},
        {&m_pRemoveAllAct, "KontextMenuDeleteAll", QT_TR_NOOP("alle entfernen")},
    };
    for (const SAction &a : actions) {
        *a.member = new QAction(GUI::ThemeIcon(a.icon), tr(a.text), this);
        connect(*a.member, &QAction::triggered, this, &_QListWidget::contextClick);
    }
}

QVector<QListWidgetItem *> _QListWidget::snapshotItems() const
{
    QVector<QListWidgetItem *> items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(item(i));
    return items;
}

// Fills m_StackPermutation so that entry r is the old row of the item now at row r. With A, B, C
// and C moved to the top, the rows read C, A, B and the permutation is 2, 0, 1. An item absent
// from the snapshot gets -1. The permutation is rebuilt even when nothing moved, but then
// orderChanged stays silent.
void _QListWidget::emitOrderIfChanged(const QVector<QListWidgetItem *> &snapshot)
{
    bool changed = false;
    m_StackPermutation.clear();
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        changed = changed || row >= snapshot.size() || snapshot[row] != entry;
        m_StackPermutation.append(int(snapshot.indexOf(entry)));
    }
    if (changed)
        emit orderChanged();
}

// Returns the actions in display order, with nullptr standing for a separator. Without an entry
// only the whole-list actions remain.
QList<QAction *> _QListWidget::menuActions(QListWidgetItem *entry) const
{
    QList<QAction *> menu;
    if (entry) {
        menu << (entry->checkState() == Qt::Checked ? m_pDeactivateAct : m_pActivateAct) << nullptr;
    }
    menu << m_pAllActiveAct;
    if (entry)
        menu << m_pUpToThisAct << m_pOnlyThisAct;
    menu << m_pAllInactiveAct;
    if (entry) {
        const int r = row(entry);
        menu << nullptr << m_pCopyAct << m_pResetAct << nullptr;
        bool moves = false;
        // A move is offered only where it would change something: of three rows, row 0 gets only
        // the bottom move, row 2 only the top move and row 1 both. A single row gets neither, and
        // then their separator is dropped too.
        if (r > 0 && count() > 1) {
            menu << m_pToTopAct;
            moves = true;
        }
        if (r < count() - 1) {
            menu << m_pToBottomAct;
            moves = true;
        }
        if (moves)
            menu << nullptr;
        menu << m_pRemoveAct;
    } else {
        menu << nullptr;
    }
    menu << m_pRemoveAllAct;
    return menu;
}

void _QListWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Null when the click hits no row, which selects the short menu.
    m_pContextItem = itemAt(event->pos());
    QMenu menu(this);
    for (QAction *action : menuActions(m_pContextItem)) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // exec blocks until the menu closes, so contextClick runs inside this call while
    // m_pContextItem is still set.
    menu.exec(event->globalPos());
    // The context item is valid only for the menu that set it.
    m_pContextItem = nullptr;
    QAbstractScrollArea::contextMenuEvent(event);
}

void _QListWidget::dropEvent(QDropEvent *event)
{
    // Must be taken before the base class moves anything, since it is the only record of the old
    // order.
    const QVector<QListWidgetItem *> snapshot = snapshotItems();
    // While the base moves the rows the chain still has the old order: no
    // row signal may reach the dock before the order is reported.
    const bool blocked = blockSignals(true);
    QListWidget::dropEvent(event);
    // Restores the earlier state instead of plain unblocking, so a block set by a caller survives.
    // It has to come before the report, because a blocked widget would swallow orderChanged.
    blockSignals(blocked);
    emitOrderIfChanged(snapshot);
}

void _QListWidget::moveContextItem(bool toTop)
{
    if (!m_pContextItem || m_pContextItem->listWidget() != this)
        return;
    const QVector<QListWidgetItem *> snapshot = snapshotItems();
    const bool blocked = blockSignals(true);
    // takeItem hands the item over without deleting it, and inserting it again returns ownership
    // to the list. The pointer stays the same, which is what lets the snapshot find its old row.
    QListWidgetItem *moved = takeItem(row(m_pContextItem));
    if (toTop)
        insertItem(0, moved);
    else
        addItem(moved);
    m_pContextItem = moved;
    // Makes the moved row current again after the removal shifted it. Signals are still blocked,
    // so the widget announces no row change before the new order is reported.
    setCurrentRow(toTop ? 0 : count() - 1);
    blockSignals(blocked);
    emitOrderIfChanged(snapshot);
}

void _QListWidget::contextClick()
{
    // sender() is meaningful only while a signal is being delivered, so calling this slot directly
    // would match no action.
    QObject *action = sender();
    QListWidgetItem *entry = m_pContextItem && m_pContextItem->listWidget() == this ? m_pContextItem : nullptr;
    // The check state has no signal of its own here: the change goes out through QListWidget's
    // itemChanged.
    if (action == m_pActivateAct && entry)
        entry->setCheckState(Qt::Checked);
    else if (action == m_pDeactivateAct && entry)
        entry->setCheckState(Qt::Unchecked);
    else if (action == m_pAllActiveAct)
        emit contextFilterAllActivate();
    else if (action == m_pUpToThisAct)
        emit contextFilterAllToggle();
    else if (action == m_pOnlyThisAct)
        emit contextFilterAllSingle();
    else if (action == m_pAllInactiveAct)
        emit contextFilterAllDeactivate();
    else if (action == m_pCopyAct && entry)
        emit itemContextCopyClicked(entry);
    else if (action == m_pResetAct && entry)
        emit itemContextResetClicked(entry);
    else if (action == m_pToTopAct)
        moveContextItem(true);
    else if (action == m_pToBottomAct)
        moveContextItem(false);
    else if (action == m_pRemoveAct && entry) {
        // The item may be gone when the signal returns.
        m_pContextItem = nullptr;
        emit itemContextRemoveClicked(entry);
    } else if (action == m_pRemoveAllAct) {
        // Cleared before the signal, as for a single removal, because the receiver may delete the
        // items.
        m_pContextItem = nullptr;
        emit itemContextRemoveAllClicked();
    }
}
