// The sequence player's bottom row (see the header).
#include "tools/CSePlBottomControls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include "gui/theme_icons.h"
#include "tools/CSequencePlayer.h"

namespace {

// Builds a row of two buttons whose clicks go straight to the player's OnDefault and OnFinish
// slots; the row itself keeps no settings. Tooltip texts are wrapped in markup so that Qt shows
// them as rich text, which means a text is read as markup too.
QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

CSePlBottomControls::CSePlBottomControls(CSequencePlayer *player)
    : GUI::CGlobalSectionFrame(player), m_pPlayer(player)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setFixedSize(152, 34);
    m_pDefaultButton->setIcon(GUI::ThemeIcon(QStringLiteral("SetDefault")));
    m_pDefaultButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Defaults")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    // The stretch takes up the spare width and keeps the two buttons at opposite ends.
    row->addStretch(1);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(152, 34);
    m_pCloseButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Close")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    // The player is parent and receiver at once, so it must not be null.
    connect(m_pDefaultButton, &QPushButton::clicked, player, &CSequencePlayer::OnDefault);
    connect(m_pCloseButton, &QPushButton::clicked, player, &CSequencePlayer::OnFinish);
}
