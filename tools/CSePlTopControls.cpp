// The sequence player's top row (see the header).
#include "tools/CSePlTopControls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include <iostream>

#include "gui/CSlider.h"
#include "gui/theme_icons.h"
#include "tools/CSequencePlayer.h"

namespace {

// Lets the user switch image blending and set its weight. Each slot writes the new value into the
// player's State() first and only then emits its signals, so directly connected receivers already
// read the new setting. The tooltip helper adds markup that makes Qt treat the text as rich text.
QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

CSePlTopControls::CSePlTopControls(CSequencePlayer *player) : GUI::CGlobalSectionFrame(player), m_pPlayer(player)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    // Together with the stretch at the end of the row this centres the button and the slider.
    row->addStretch(1);
    m_pBlendButton = new QPushButton(this);
    m_pBlendButton->setFixedSize(34, 34);
    m_pBlendButton->setCheckable(true);
    m_pBlendButton->setIcon(GUI::ThemeIcon(QStringLiteral("SequenceEnableBlend")));
    m_pBlendButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Enable Image Blend")));
    row->addWidget(m_pBlendButton);
    row->addSpacing(34);
    m_pWeightSlider = new GUI::CSlider(this, tr("Gewichtung"), tr("-"), tr("+"));
    m_pWeightSlider->setFixedWidth(136);
    // Sets where a reset takes the slider; the weight in the player's state is written only by
    // OnWeightBlendUpdated.
    m_pWeightSlider->SetResetValueRelative(0.75f);
    m_pWeightSlider->SetTracking(true);
    m_pWeightSlider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
    m_pWeightSlider->setToolTip(richToolTip(tr("tooltip Sequence Player Window Weight Blend")));
    row->addWidget(m_pWeightSlider);
    row->addStretch(1);
    // Connected to toggled, not clicked, so a change made by setChecked reaches the player as
    // well. Setting the state the button already has sends nothing.
    connect(m_pBlendButton, &QPushButton::toggled, this, &CSePlTopControls::OnEnableImageBlend);
    connect(m_pWeightSlider, &GUI::CSlider::SigValueChanged, this, &CSePlTopControls::OnWeightBlendUpdated);
}

void CSePlTopControls::OnEnableImageBlend(bool bState)
{
    std::cout << "CSePlTopControls::OnEnableImageBlend:" << bState << std::endl;
    m_pPlayer->State().bBlendEnabled = bState;
    emit SigUpdate(true);
    // Only the toggle asks for a new timeline; a changed weight does not.
    emit SigUpdateTimeline();
}

void CSePlTopControls::OnWeightBlendUpdated()
{
    std::cout << "CSePlTopControls::OnWeightBlendUpdated" << std::endl;
    m_pPlayer->State().fBlendWeight = m_pWeightSlider->GetValueRelative();
    emit SigUpdate(true);
}
