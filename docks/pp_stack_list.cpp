// The stack list: context menu, moves and drops of the chain's rows.
#include "docks/pp_list_widgets.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>

#include "docks/HDRPostProcessingDockWidget.h"

_QListWidget::_QListWidget(HDRPostProcessingDockWidget *dock) : QListWidget(dock), m_pDock(dock) {}

QVector<QListWidgetItem *> _QListWidget::snapshotItems() const
{
    QVector<QListWidgetItem *> items;
    for (int i = 0; i < count(); ++i)
        items.append(item(i));
    return items;
}

void _QListWidget::emitOrderIfChanged(const QVector<QListWidgetItem *> &) {}
QList<QAction *> _QListWidget::menuActions(QListWidgetItem *) const { return {}; }
void _QListWidget::contextMenuEvent(QContextMenuEvent *event) { QListWidget::contextMenuEvent(event); }
void _QListWidget::dropEvent(QDropEvent *event) { QListWidget::dropEvent(event); }
void _QListWidget::contextClick() {}
void _QListWidget::moveContextItem(bool) {}
