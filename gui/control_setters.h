// Setting the state of buttons and combo boxes from program code, with the
// widget's signals blocked when silent.
#pragma once

class QAbstractButton;
class QComboBox;

namespace GUI {

void SetChecked(QAbstractButton *button, bool checked, bool silent);
void SetCurrentIndex(QComboBox *box, int index, bool silent);
// Only for a box whose model is a QStandardItemModel; other models are left
// alone.
void SetItemSelectable(QComboBox *box, int index, bool selectable);

} // namespace GUI
