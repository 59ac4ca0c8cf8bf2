// The message box of every question and notice: an optional yes button and a
// no button, both with the caller's captions; the no button is the default.
// Links in the text open only web and mail addresses, through the program's
// opener. A box given no title is titled with the product's name.
#pragma once

#include <QMessageBox>

class QPushButton;

class HDRMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    // An empty yes caption leaves the box with the no button only.
    HDRMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                  const QString &yesCaption, const QString &noCaption);

    // The title of a message box that names none: the window system would
    // show the executable's name instead. Plain QMessageBox objects take it too.
    static QString defaultTitle();

    void setYesAsDefault();
    // True only when the yes button closed the box.
    bool isYesClicked() const;

private:
    QPushButton *m_pYesButton = nullptr;
    QPushButton *m_pNoButton = nullptr;
};
