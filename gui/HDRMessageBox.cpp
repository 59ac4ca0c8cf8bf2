// Message box with caller-captioned yes and no buttons.
#include "gui/HDRMessageBox.h"

#include <QLabel>
#include <QPushButton>

#include "gui/link_opening.h"

HDRMessageBox::HDRMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                             const QString &yesCaption, const QString &noCaption)
    : QMessageBox(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setIcon(icon);
    setWindowTitle(title.isEmpty() ? defaultTitle() : title);
    setText(text);
    // The text may hold names from files, folders or the server: a link in it
    // opens only when it is a web or mail address, and never past the
    // program's opener.
    GUI::OpenOutsideLinks(findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
    setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    if (!yesCaption.isEmpty())
        m_pYesButton = addButton(yesCaption, QMessageBox::YesRole);
    m_pNoButton = addButton(noCaption, QMessageBox::NoRole);
    setDefaultButton(m_pNoButton);
}

QString HDRMessageBox::defaultTitle()
{
    return QStringLiteral("Tavorin Vantix");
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
