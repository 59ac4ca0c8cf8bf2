// The geometry painter's top panel: shape, sharpness and intensity of the
// selected area.
#pragma once

#include "gui/section_frames.h"

class CGeometryPainter;
class HDRSlider;

class CGePaTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CGePaTopControls(CGeometryPainter *painter);

    HDRSlider *ShapeSlider() const { return m_pShape; }
    HDRSlider *SharpnessSlider() const { return m_pSharpness; }
    HDRSlider *IntensitySlider() const { return m_pIntensity; }
    void UpdateEnabled();
    // The selected area's values into the sliders, without signals.
    void ShowSelected();

signals:
    void SigUpdate();
    void SigUpdateGeometry();

public slots:
    void OnSliderControlUpdated();
    void OnSliderControlFinished();

private:
    bool CopyToSelected();

    CGeometryPainter *m_pPainter;
    HDRSlider *m_pShape = nullptr;
    HDRSlider *m_pSharpness = nullptr;
    HDRSlider *m_pIntensity = nullptr;
};
