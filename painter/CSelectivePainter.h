// The selective painter window. For now a plain modal window on the current
// result; the painting itself comes with the painter.
#pragma once

#include <functional>

#include "gui/CDialog.h"

class IDockHost;

class CSelectivePainter : public GUI::CDialog
{
    Q_OBJECT
public:
    // host: the window whose current result is painted on (none: never shown).
    explicit CSelectivePainter(QWidget *parent = nullptr, IDockHost *host = nullptr);

    // Prepares its view from the host's current result and, when there
    // is one, runs the window modally; true unless it was cancelled or closed
    // by the program.
    bool Show();

    // The size of the image of the last opening (0 x 0 before).
    int imageWidth() const { return m_iWidth; }
    int imageHeight() const { return m_iHeight; }

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> s_modalAnswer;

private:
    IDockHost *m_pHost = nullptr;  // not owned
    int m_iWidth = 0;
    int m_iHeight = 0;
};
