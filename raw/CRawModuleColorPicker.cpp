// The white-balance colour control of the RAW adjustment panel.
#include "raw/CRawModuleColorPicker.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>

#include "exposure/raw_module_content_registry.h"
#include "gui/CPushButton.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleSpinBox.h"

namespace {

// The row's layout has a spacing of 0, so its distances are made of empty widgets of fixed width.
QWidget *gap(QWidget *parent, int width)
{
    auto *w = new QWidget(parent);
    w->setFixedWidth(width);
    return w;
}

} // namespace

CRawModuleColorPicker::CRawModuleColorPicker(CRawModuleControls *controls, int groupIndex)
    : CRawModuleCustomControl(controls, kRawModuleColorPickerId, groupIndex)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(new QLabel(tr("Farbe"), this), 1, Qt::AlignLeft);

    m_pPipetteButton = new GUI::CPushButton(this);
    m_pPipetteButton->setFlat(true);
    m_pPipetteButton->setCheckable(true);
    m_pPipetteButton->setChecked(false);
    m_pPipetteButton->setFixedSize(22, 22);
    m_pPipetteButton->setIcon(GUI::ThemeIcon(QStringLiteral("Pipette")));
    m_pPipetteButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Weißabgleich Farbe Pipette")));
    layout->addWidget(m_pPipetteButton, 0, Qt::AlignRight);
    // toggled() also fires when code changes the button, not just on a click, which is why
    // OnPickColor() blocks the button's signals.
    connect(m_pPipetteButton, &QPushButton::toggled, this, &CRawModuleColorPicker::OnPickColor);

    layout->addWidget(gap(this, 22));

    m_pResetButton = new GUI::CPushButton(this);
    m_pResetButton->setFlat(true);
    m_pResetButton->setFixedSize(22, 22);
    m_pResetButton->setIcon(GUI::ThemeIcon(QStringLiteral("Reset")));
    m_pResetButton->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen")));
    layout->addWidget(m_pResetButton, 0, Qt::AlignRight);
    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModuleColorPicker::OnResetColor);

    layout->addWidget(gap(this, 10));

    // Red, green and blue of the white-balance colour.
    for (int channel = 0; channel < 3; ++channel) {
        // Channels 0, 1 and 2 use the descriptor ids 1, 2 and 3. The panel creates the boxes and
        // keeps them in its own list, so it fills them from the record and reads them back like
        // its other spin boxes.
        CRawModuleSpinBox *spinBox = controls ? controls->CreateSpinBox(channel + 1, groupIndex) : nullptr;
        m_apSpinBoxes[channel] = spinBox;
        // Without a descriptor for the id the channel has no box. The slot stays null and the
        // other methods skip it.
        if (!spinBox)
            continue;
        layout->addWidget(spinBox, 0, Qt::AlignRight);
        connect(spinBox, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleColorPicker::OnControlUpdated);
    }

    layout->addWidget(gap(this, 5));

    m_pSwatch = new QLabel(this);
    m_pSwatch->setFixedSize(20, 20);
    m_pSwatch->setScaledContents(true);
    GUI::SetThemedStyleSheet(m_pSwatch, QStringLiteral("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    m_Swatch = QPixmap(4, 4);
    m_Swatch.fill(m_Color);
    m_pSwatch->setPixmap(m_Swatch);
    layout->addWidget(m_pSwatch);

    setTabOrder(m_pResetButton, m_pPipetteButton);
}

CRawModuleSpinBox *CRawModuleColorPicker::GetSpinBox(int channel) const
{
    return channel >= 0 && channel < 3 ? m_apSpinBoxes[channel] : nullptr;
}

// Reads the spin boxes and not the record, so the panel has to set the boxes before it calls this.
void CRawModuleColorPicker::UpdateFromValues()
{
    int rgb[3] = {};
    // A missing box counts as being at its reset value, so the button is enabled only if an
    // existing box differs.
    bool atReset = true;
    for (int channel = 0; channel < 3; ++channel) {
        if (const CRawModuleSpinBox *spinBox = m_apSpinBoxes[channel]) {
            rgb[channel] = spinBox->value();
            atReset = atReset && spinBox->IsAtResetValue();
        }
    }
    const QColor colour(rgb[0], rgb[1], rgb[2], 255);
    // The pixmap is refilled only for a new colour. The constructor filled it with the initial
    // m_Color, so both agree from the start.
    if (colour != m_Color) {
        m_Swatch.fill(colour);
        m_pSwatch->setPixmap(m_Swatch);
        m_Color = colour;
    }
    m_pResetButton->setEnabled(!atReset);
}

void CRawModuleColorPicker::OnControlUpdated()
{
    emit SigControlUpdate();
}

// Called from two sides: by the button's toggled() and by the panel's SigPickColor, which reports
// a pick that was started or ended elsewhere.
void CRawModuleColorPicker::OnPickColor(bool on)
{
    if (m_pPipetteButton->isChecked() != on) {
        // Without the blocker setChecked() would emit toggled() and enter this slot again with the
        // button as sender, which would send the panel's own message back to it.
        const QSignalBlocker blocker(m_pPipetteButton);
        m_pPipetteButton->setChecked(on);
    }
    // Only the user's toggle is passed on. The panel answers it with its own SigPickColor, which
    // arrives here with the panel as sender and ends the round.
    if (sender() == m_pPipetteButton)
        emit SigPickColor(on);
}

void CRawModuleColorPicker::OnSetColor(QColor colour)
{
    const int rgb[3] = {colour.red(), colour.green(), colour.blue()};
    for (int channel = 0; channel < 3; ++channel)
        if (CRawModuleSpinBox *spinBox = m_apSpinBoxes[channel])
            spinBox->SetValue(rgb[channel], true);
    // Sent after the loop, so that the panel's OnControlUpdated() finds all three channels of the
    // new colour.
    emit SigControlUpdate();
}

// Goes back to the boxes' reset values, which the panel's SetResetValues() takes from the record;
// they can differ from the descriptor defaults.
void CRawModuleColorPicker::OnResetColor()
{
    for (CRawModuleSpinBox *spinBox : m_apSpinBoxes)
        if (spinBox)
            spinBox->Reset(true);
    emit SigControlUpdate();
}
