// Focus-guarded combo box.
#include "gui/CComboBox.h"

#include <QStandardItemModel>
#include <QWheelEvent>

#include <iostream>

namespace GUI {

// Guards the selection against stray wheel turns and tracks whether the list is open. StrongFocus
// leaves out focus by wheel, without which the first turn over the box would give it the focus
// that wheelEvent tests for.
CComboBox::CComboBox(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CComboBox::wheelEvent(QWheelEvent *event)
{
    if (hasFocus()) {
        std::cout << "GUI::CComboBox::wheelEvent -> Proceed." << std::endl;
        QComboBox::wheelEvent(event);
    } else {
        std::cout << "GUI::CComboBox::wheelEvent -> Ignored." << std::endl;
        // An ignored wheel event goes on to the parent, so the surrounding panel scrolls.
        event->ignore();
    }
}

void CComboBox::showPopup()
{
    m_bPopupOpen = true;
    if (currentIndex() >= 0 && currentIndex() < count())
        emit highlighted(currentIndex());
    QComboBox::showPopup();
}

void CComboBox::hidePopup()
{
    const bool wasOpen = m_bPopupOpen;
    // Cleared before the signal, so a repeated or nested hidePopup does not announce the closing
    // twice.
    m_bPopupOpen = false;
    if (wasOpen)
        emit SigListClosed();
    QComboBox::hidePopup();
}

void SetComboItemSelectable(QComboBox *box, int item, bool selectable)
{
    auto *model = box ? qobject_cast<QStandardItemModel *>(box->model()) : nullptr;
    if (!model || item < 0 || item >= model->rowCount())
        return;
    QStandardItem *entry = model->item(item);
    if (!entry)
        return;
    const Qt::ItemFlags before = entry->flags();
    const Qt::ItemFlags after = selectable ? before | Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                           : before & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Unchanged flags are not set again, which spares the model's change signal and a repaint.
    if (after == before)
        return;
    entry->setFlags(after);
    box->update();
}

} // namespace GUI
