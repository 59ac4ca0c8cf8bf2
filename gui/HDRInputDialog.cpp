// One-line text prompt.
#include "gui/HDRInputDialog.h"

// Sets up a text input dialog completely in its constructor, with title, label, start text and
// both button captions from the caller, so that it only needs to be run.
HDRInputDialog::HDRInputDialog(QWidget *parent, const QString &title, const QString &label, const QString &text,
                               const QString &okCaption, const QString &cancelCaption)
    : QInputDialog(parent, Qt::WindowFlags())
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setInputMode(QInputDialog::TextInput);
    setWindowTitle(title);
    setLabelText(label + QString(50, QLatin1Char(' ')));
    setTextValue(text);
    setOkButtonText(okCaption);
    setCancelButtonText(cancelCaption);
}
