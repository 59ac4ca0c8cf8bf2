// Line edit with its own finished-edit signal.
#include "gui/QLineEditExt.h"

#include <QKeyEvent>

#include <iostream>

namespace GUI {

QLineEditExt::QLineEditExt(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &QLineEditExt::OnEditingFinished, Qt::DirectConnection);
}

void QLineEditExt::OnEditingFinished()
{
    if (!m_bSuppress)
        emit SigEditingFinished();
    else
        std::cout << "GUI::QLineEditExt::OnEditingFinished() -> Signal 'SigEditingFinished' suppressed..."
                  << std::endl;
}

bool QLineEditExt::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab) {
            // The focus-out that Tab caused was suppressed: report it here, once.
            std::cout << "GUI::QLineEditExt::OnEditingFinished() -> Signal 'SigEditingFinished' bypassed..."
                      << std::endl;
            emit SigEditingFinished();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Kept from the dialog, whose default button would react.
            event->accept();
        }
    }
    return handled;
}

void QLineEditExt::focusInEvent(QFocusEvent *event)
{
    m_bSuppress = false;
    QLineEdit::focusInEvent(event);
}

void QLineEditExt::focusOutEvent(QFocusEvent *event)
{
    m_bSuppress = true;
    QLineEdit::focusOutEvent(event);
}

} // namespace GUI
