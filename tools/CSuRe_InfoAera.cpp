// The captions over the full-resolution compare view (see the header).
#include "tools/CSuRe_InfoAera.h"

#include <QHBoxLayout>
#include <QLabel>

#include "tools/CSRCompareWindow.h"
#include "tools/CSuRe_TopControls.h"

namespace {
// Two caption labels in a row name which side holds the original and which the processed image.
// The window supplies both texts, and its top controls supply the display mode that decides their
// order. The captions are refilled on every show and on each call of OnSetInfo.
const QString kEmpty = QStringLiteral("___EMPTY___");
} // namespace

CSuRe_InfoAera::CSuRe_InfoAera(CSRCompareWindow *window) : QWidget(window), m_pWindow(window)
{
    auto *row = new QHBoxLayout(this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(20);
    for (QLabel **label : {&m_pLeft, &m_pRight}) {
        *label = new QLabel(kEmpty, this);
        (*label)->setFont(font);
        (*label)->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        (*label)->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        row->addWidget(*label);
    }
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

void CSuRe_InfoAera::OnSetInfo()
{
    // A missing window or missing top controls gives -1, which matches neither branch below, so
    // both labels show the placeholder.
    const int mode = m_pWindow && m_pWindow->TopControls() ? m_pWindow->TopControls()->m_iDisplayMode : -1;
    const QString original = m_pWindow ? m_pWindow->OriginalCaption() : QString();
    const QString processed = m_pWindow ? m_pWindow->ProcessedCaption() : QString();
    QString left = kEmpty, right = kEmpty;
    if (mode == 0 || mode == 2) {
        left = processed;
        right = original;
    } else if (mode == 1 || mode == 3) {
        left = original;
        right = processed;
    }
    m_pLeft->setText(left);
    m_pRight->setText(right);
}

void CSuRe_InfoAera::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so margins and texts are current once the event has been
    // handled.
    QMargins margins = layout()->contentsMargins();
    margins.setBottom(0);
    layout()->setContentsMargins(margins);
    OnSetInfo();
    QWidget::showEvent(event);
}
