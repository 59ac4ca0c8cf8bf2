// The compare window (modal, on the record it is given).
#include "tools/CSRCompareWindow.h"

#include <QVBoxLayout>

#include <iostream>

std::function<GUI::CDialog::EReturnValue(CSRCompareWindow &)> CSRCompareWindow::s_modalAnswer;

CSRCompareWindow::CSRCompareWindow(QWidget *parent) : GUI::CDialog(parent)
{
    setObjectName(QStringLiteral("super_resolution_compare_window"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    new QVBoxLayout(this);
}

GUI::CDialog::EReturnValue CSRCompareWindow::Show(const SSRCompareData &data)
{
    setWindowTitle(data.pszTitle ? QString::fromUtf16(data.pszTitle) : QStringLiteral("Compare view"));
    m_sData = data;
    std::cout << "CSRCompareWindow::Show()-> Original: " << data.iOriginalWidth << " / " << data.iOriginalHeight
              << "    Zoomed: " << data.iProcessedWidth << " / " << data.iProcessedHeight << std::endl;
    const GUI::CDialog::EReturnValue result = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
    // The images belong to the caller.
    m_sData.pOriginal = m_sData.pProcessed = nullptr;
    m_sData.pszTitle = nullptr;
    return result;
}
