// Silent setters of buttons and combo boxes.
#include "gui/control_setters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStandardItemModel>

#include "engine/helper_types.h"

namespace GUI {

// Changes control states from code, optionally without waking the connected handlers. The silent
// setters block the widget's signals around one call and then put back the earlier blocking state,
// so a widget its caller had already blocked stays blocked. Null widgets are ignored.
void SetChecked(QAbstractButton *button, bool checked, bool silent)
{
    if (!button)
        return;
    const bool wasBlocked = button->signalsBlocked();
    if (silent)
        button->blockSignals(true);
    button->setChecked(checked);
    if (silent)
        button->blockSignals(wasBlocked);
}

void SetCurrentIndex(QComboBox *box, int index, bool silent)
{
    if (!box)
        return;
    const bool wasBlocked = box->signalsBlocked();
    if (silent)
        box->blockSignals(true);
    box->setCurrentIndex(index);
    if (silent)
        box->blockSignals(wasBlocked);
}

void SetItemSelectable(QComboBox *box, int index, bool selectable)
{
    if (!box || !Helper::IsValidIndex(index, box->count()))
        return;
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model)
        return;
    // The index is built from the box's own model column and root, so it addresses the entry the
    // box lists at that row.
    QStandardItem *item = model->itemFromIndex(model->index(index, box->modelColumn(), box->rootModelIndex()));
    if (!item || item->isSelectable() == selectable)
        return;
    item->setSelectable(selectable);
    box->update();
}

} // namespace GUI
