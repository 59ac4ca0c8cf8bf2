// The grid control of the RAW adjustment panel.
#include "raw/CRawModuleGridControl.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "exposure/raw_module_content_registry.h"
#include "gui/CPushButton.h"
#include "gui/CSlider.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"

// Offers a toggle button and two sliders for the preview's grid and keeps their state in plain
// fields. User input goes from the widgets through the slots into the fields and is announced with
// SigUpdate. In the other direction, Reset changes the fields and UpdateFromValues carries them to
// the widgets. The preview reads the fields through the getters when it paints.
CRawModuleGridControl::CRawModuleGridControl(CRawModuleControls *controls, int groupIndex)
    : CRawModuleCustomControl(controls, kRawModuleGridControlId, groupIndex)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *left = new QVBoxLayout();
    left->setContentsMargins(0, 0, 0, 0);
    m_pGridButton = new GUI::CPushButton(this);
    m_pGridButton->setFlat(true);
    m_pGridButton->setCheckable(true);
    m_pGridButton->setChecked(false);
    m_pGridButton->setFixedSize(26, 52);
    m_pGridButton->setIcon(GUI::ThemeIcon(QStringLiteral("RAWadjust_grid")));
    m_pGridButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Grid")));
    left->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pGridButton, &QPushButton::toggled, this, &CRawModuleGridControl::OnGridEnable);
    layout->addLayout(left);

    auto *right = new QVBoxLayout();
    right->setContentsMargins(0, 0, 0, 0);
    const auto addRow = [&](const QString &title, const QString &toolTip) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        auto *gap = new QWidget(this);
        gap->setFixedWidth(12);
        row->addWidget(gap, 0, Qt::AlignLeft);
        auto *slider = new GUI::CSlider(this, title, QStringLiteral("-"), QStringLiteral("+"));
        slider->SetGrooveGradient(QStringLiteral("stop:0 #3f3f3f, stop:1 #dfdfdf"));
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        // The reset position and the start value are both the middle, the same 0.5 that Reset
        // gives m_fSize and m_fOpacity.
        slider->SetResetValueRelative(0.5f);
        slider->SetValueRelative(0.5f, true);
        slider->SetTracking(true);
        slider->setToolTip(GUI::ToolTipText(toolTip));
        row->addWidget(slider);
        right->addLayout(row);
        return slider;
    };
    m_pSizeSlider = addRow(tr("Größe"), tr("tooltip Raw Adjust Window Grid Size"));
    m_pOpacitySlider = addRow(tr("Sichtbarkeit"), tr("tooltip Raw Adjust Window Grid Visibility"));
    connect(m_pSizeSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridSize);
    connect(m_pOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridOpacity);
    layout->addLayout(right);
}

// Only the fields change here. The button and sliders show the old state until UpdateFromValues
// runs.
void CRawModuleGridControl::Reset()
{
    m_bEnabled = false;
    m_fSize = 0.5f;
    m_fOpacity = 0.5f;
}

void CRawModuleGridControl::UpdateFromValues()
{
    if (m_pGridButton->isChecked() != m_bEnabled) {
        // Without the blocker, setChecked would emit toggled, and OnGridEnable would request an
        // update for a change that did not come from the user.
        const QSignalBlocker blocker(m_pGridButton);
        m_pGridButton->setChecked(m_bEnabled);
    }
    m_pSizeSlider->SetEnabled(m_bEnabled);
    m_pOpacitySlider->SetEnabled(m_bEnabled);
    m_pSizeSlider->SetValueRelative(m_fSize, true);
    m_pOpacitySlider->SetValueRelative(m_fOpacity, true);
}

void CRawModuleGridControl::OnGridEnable(bool on)
{
    // The sliders are not enabled or disabled here; that follows when UpdateFromValues runs with
    // the new m_bEnabled.
    m_bEnabled = on;
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridSize()
{
    // The field is the copy that GetGridSize hands out, so it has to be stored before the signal
    // makes listeners read it.
    m_fSize = m_pSizeSlider->GetValueRelative();
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridOpacity()
{
    m_fOpacity = m_pOpacitySlider->GetValueRelative();
    emit SigUpdate(4);
}
