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

void CStencilPainter::Clear()
{
    for (int i = 0; i < kStencilSlots; ++i) {
        m_Stencils[i] = SStencilData();
        m_bStencilUsed[i] = false;
    }
}

int CStencilPainter::GetStencilCount() const
{
    int count = 0;
    for (bool used : m_bStencilUsed)
        count += used ? 1 : 0;
    return count;
}

SStencilData CStencilPainter::GetStencilData(int index) const
{
    if (index < 0 || index >= kStencilSlots || !m_bStencilUsed[index])
        return SStencilData();
    return m_Stencils[index];
}

void CStencilPainter::SetStencilData(int index, const SStencilData &data)
{
    if (index < 0 || index >= kStencilSlots)
        return;
    m_Stencils[index] = data;
    m_bStencilUsed[index] = true;
}
