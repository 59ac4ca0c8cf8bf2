// The one-line text prompt of the preset windows.
#pragma once

#include <QInputDialog>

class HDRInputDialog : public QInputDialog
{
    Q_OBJECT
public:
    // The label is followed by 50 spaces, which widens the dialog.
    HDRInputDialog(QWidget *parent, const QString &title, const QString &label, const QString &text,
                   const QString &okCaption, const QString &cancelCaption);
};
