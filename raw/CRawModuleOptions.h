// The RAW adjustment dialog's view options: the preview's zoom slider.
#pragma once

#include "gui/section_frames.h"

class CRawModuleImage;

namespace GUI {
class CSlider;
}

class CRawModuleOptions : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // preview: the image the slider zooms; may be set later.
    explicit CRawModuleOptions(QWidget *parent = nullptr, CRawModuleImage *preview = nullptr);

    void SetPreview(CRawModuleImage *preview) { m_pPreview = preview; }
    GUI::CSlider *GetZoomSlider() const { return m_pZoomSlider; }
    // The slider placed at the preview's zoom silently and enabled when the
    // preview can zoom.
    void UpdateZoomSlider();

signals:
    void SigResetZoom();
    void SigUpdate(quint32 flags);

public slots:
    void OnZoom();

private:
    CRawModuleImage *m_pPreview = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
};
