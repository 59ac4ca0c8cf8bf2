// A combo box that takes the mouse wheel only with the keyboard focus, so
// that scrolling a panel never changes an entry under the pointer, and that
// tells when its list closes.
#pragma once

#include <QComboBox>

namespace GUI {

class CComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    // Once per list that was opened and closed again.
    void SigListClosed();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_bPopupOpen = false;
};

// Makes item of the box's list selectable or not (shown greyed and skipped)
// and repaints the box when that changed; nothing for a box whose model is not
// a QStandardItemModel or for an item outside the list.
void SetComboItemSelectable(QComboBox *box, int item, bool selectable);

} // namespace GUI
