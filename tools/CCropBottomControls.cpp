// The crop window's bottom row.
#include "tools/CCropBottomControls.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "gui/dock_host.h"
#include "tools/CCropWindow.h"

namespace {

// Builds a row of three fixed-size buttons and ties their clicks to the crop window's reset,
// accept and reject slots. The window's mode is read during construction to choose captions and
// tooltips. The row does no cropping itself; without a window it still appears, but unstyled and
// unconnected.
QString wrapTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

CCropBottomControls::CCropBottomControls(CCropWindow *window) : GUI::CGlobalSectionFrame(window)
{
    auto *layout = new QHBoxLayout(this);
    layout->addSpacing(6);
    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setFixedSize(152, 34);
    m_pReset->setToolTip(wrapTip(tr("tooltip Crop Window Reset")));
    layout->addWidget(m_pReset, 1, Qt::AlignLeft);
    // Read once: a later mode change does not alter the texts. A null window counts as not being a
    // series.
    const bool series = window && window->WindowMode() == 1;
    m_pAccept = new QPushButton(series ? tr("Übernehmen") : tr("Speichern"), this);
    m_pAccept->setFixedSize(152, 34);
    m_pAccept->setToolTip(wrapTip(series ? tr("tooltip Crop Window Exposure Series Übernehmen")
                                         : tr("tooltip Crop Window Speichern")));
    // Reset and accept share the spare width through stretch 1; aligning accept to the right puts
    // it next to cancel.
    layout->addWidget(m_pAccept, 1, Qt::AlignRight);
    m_pCancel = new QPushButton(tr("Abbrechen"), this);
    m_pCancel->setFixedSize(152, 34);
    m_pCancel->setToolTip(wrapTip(series ? tr("tooltip Crop Window Exposure Series Abbrechen")
                                         : tr("tooltip Crop Window Abbrechen")));
    layout->addWidget(m_pCancel, 0, Qt::AlignRight);
    layout->addSpacing(6);
    // Keeps the Enter key in a dialog from clicking one of these buttons by default.
    for (QPushButton *b : {m_pReset, m_pAccept, m_pCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Styling depends on the host, while the connections below need just the window.
    if (window && window->Host()) {
        window->Host()->setAccentButtonStyle(m_pAccept);
        window->Host()->setRedButtonStyle(m_pCancel);
    }
    if (window) {
        connect(m_pReset, &QPushButton::clicked, window, &CCropWindow::OnResetClicked);
        connect(m_pAccept, &QPushButton::clicked, window, &CCropWindow::OnAccept);
        connect(m_pCancel, &QPushButton::clicked, window, &CCropWindow::OnReject);
    }
}
