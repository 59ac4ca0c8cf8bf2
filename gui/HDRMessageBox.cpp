// Message box with caller-captioned yes and no buttons.
#include "gui/HDRMessageBox.h"

#include <QPushButton>

HDRMessageBox::HDRMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                             const QString &yesCaption, const QString &noCaption)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (!yesCaption.isEmpty())
        m_pYesButton = addButton(yesCaption, QMessageBox::YesRole);
    m_pNoButton = addButton(noCaption, QMessageBox::NoRole);
    setDefaultButton(m_pNoButton);
}

void HDRMessageBox::setYesAsDefault()
{
    if (m_pYesButton)
        setDefaultButton(m_pYesButton);
}

bool HDRMessageBox::isYesClicked() const
{
    return m_pYesButton && clickedButton() == m_pYesButton;
}
