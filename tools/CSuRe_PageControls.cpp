// The full-resolution compare window's bottom row (see the header).
#include "tools/CSuRe_PageControls.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "tools/CSRCompareWindow.h"

namespace {
// Builds a right-aligned button row whose clicks go straight to the window's OnDiscard and
// OnAccept slots; the row itself keeps no state, and the window must exist when it is built.
QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }
} // namespace

CSuRe_PageControls::CSuRe_PageControls(CSRCompareWindow *window) : QWidget(window)
{
    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    m_pDiscard = new QPushButton(tr("Compare Window Discard"), this);
    m_pDiscard->setFixedSize(152, 34);
    m_pDiscard->setToolTip(tooltip(tr("tooltip Compare Window Discard")));
    // An explicitly hidden child stays hidden when its parent is shown, and the layout reserves no
    // space for it.
    m_pDiscard->hide();
    row->addWidget(m_pDiscard);
    m_pAccept = new QPushButton(tr("Compare Window Accept"), this);
    m_pAccept->setFixedSize(152, 34);
    m_pAccept->setToolTip(tooltip(tr("tooltip Compare Window Accept")));
    row->addWidget(m_pAccept);
    connect(m_pDiscard, &QPushButton::clicked, window, &CSRCompareWindow::OnDiscard);
    connect(m_pAccept, &QPushButton::clicked, window, &CSRCompareWindow::OnAccept);
}
