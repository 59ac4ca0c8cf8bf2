// The stencil painter window (modal, on the image it is given).
#include "painter/CStencilPainter.h"

#include <QVBoxLayout>

#include <iostream>


std::function<GUI::CDialog::EReturnValue(CStencilPainter &)> CStencilPainter::s_modalAnswer;

CStencilPainter::CStencilPainter(QWidget *parent) : GUI::CDialog(parent)
{
    setObjectName(QStringLiteral("stencil_painter"));
    setWindowTitle(tr("Stempel"));
    new QVBoxLayout(this);
}

bool CStencilPainter::Show(const quint16 *image, int width, int height)
{
    bool accepted = false;
    if (image && width > 0 && height > 0) {
        m_iWidth = width;
        m_iHeight = height;
        const GUI::CDialog::EReturnValue result = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
        accepted = result == GUI::CDialog::eACCEPTED;
    }
    std::cout << "CStencilPainter::Show() -> Return value: " << accepted << std::endl;
    return accepted;
}
