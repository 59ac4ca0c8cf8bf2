// The white-balance colour control of the RAW adjustment panel: a pipette
// that picks the colour from the preview, a reset button, the red, green and
// blue spin boxes and a swatch of the colour they hold.
#pragma once

#include <QColor>
#include <QPixmap>

#include "raw/CRawModuleCustomControl.h"

class CRawModuleSpinBox;
class QLabel;

namespace GUI {
class CPushButton;
}

class CRawModuleColorPicker : public CRawModuleCustomControl
{
    Q_OBJECT
public:
    CRawModuleColorPicker(CRawModuleControls *controls, int groupIndex);

    void UpdateFromValues() override;

    QColor GetColor() const { return m_Color; }
    GUI::CPushButton *GetPipetteButton() const { return m_pPipetteButton; }
    GUI::CPushButton *GetResetButton() const { return m_pResetButton; }
    QLabel *GetSwatch() const { return m_pSwatch; }
    // The spin box of channel 0 (red), 1 (green) or 2 (blue); null when missing.
    CRawModuleSpinBox *GetSpinBox(int channel) const;

signals:
    void SigControlUpdate();
    void SigPickColor(bool on);
    void SigResetColor();

public slots:
    void OnControlUpdated();
    void OnPickColor(bool on);
    void OnSetColor(QColor colour);
    void OnResetColor();

private:
    QColor m_Color = Qt::black;
    GUI::CPushButton *m_pPipetteButton = nullptr;
    GUI::CPushButton *m_pResetButton = nullptr;
    QLabel *m_pSwatch = nullptr;
    QPixmap m_Swatch;
    CRawModuleSpinBox *m_apSpinBoxes[3] = {};
};
