// The selective painter window (modal, on the window's current result).
#include "painter/CSelectivePainter.h"

#include <QVBoxLayout>

#include <iostream>

#include "gui/dock_host.h"

std::function<GUI::CDialog::EReturnValue(CSelectivePainter &)> CSelectivePainter::s_modalAnswer;

CSelectivePainter::CSelectivePainter(QWidget *parent, IDockHost *host) : GUI::CDialog(parent), m_pHost(host)
{
    setObjectName(QStringLiteral("selective_painter"));
    setWindowTitle(tr("Selektiv-Pinsel"));
    new QVBoxLayout(this);
}

bool CSelectivePainter::Show()
{
    bool accepted = false;
    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->resultImageBuffer(&width, &height) : nullptr;
    if (image && width > 0 && height > 0) {
        m_iWidth = width;
        m_iHeight = height;
        const GUI::CDialog::EReturnValue result = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
        accepted = result == GUI::CDialog::eACCEPTED;
    }
    std::cout << "CSelectivePainter::Show() -> Return value: " << accepted << std::endl;
    return accepted;
}
