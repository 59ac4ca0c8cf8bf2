// The selective painter's tool bar: the paint-mode row, the brush-mode and
// pick-mode toggles and the brush, pick and fill sliders, each showing the
// paint settings of the selected mask.
#pragma once

#include <functional>

#include "gui/section_frames.h"
#include "session/mask_params.h"

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QShortcut;
class CSelectivePainter;
class CShortcutManager;

namespace GUI {
class CButtonGroup;
class CPushButtonHideCapsule;
class CSlider;
class CSliderHideCapsule;
} // namespace GUI

class CSePa_PaintControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePa_PaintControls(CSelectivePainter *owner);

    // Brush ranges of every mask for the result's size; no mode selected.
    void InitPaintParams();
    // Every paint setting back to its default.
    void Reset();
    // The settings of a mask slot; for a description naming no slot the
    // fallback record, back at its defaults, so edits made without a
    // selection are gone at the next look-up.
    CSePa_PaintParam *GetParam(const CSePa_MaskDescription &description);
    // The selected mask's settings into the sliders and toggles (silently).
    void ShowParam();
    // Toggles and sliders for the current mode and page.
    void UpdateVisibility();
    // The panel's keys from the shortcut group the window has set; nothing
    // without a manager.
    void CreateShortcuts(CShortcutManager *manager);
    void CreateModeButtons(QHBoxLayout *layout);

    // Pixels between the button groups and between the sliders for a window
    // this wide: 30 and 20 from 1500 pixels on, else 10 and 10.
    static int GroupSpacing(int windowWidth) { return windowWidth >= 1500 ? 30 : 10; }
    static int SliderSpacing(int windowWidth) { return windowWidth >= 1500 ? 20 : 10; }

    QShortcut *EscapeShortcut() const { return m_pEscape; }
    QPushButton *ModeButton(int id) const;
    // Toggle i (0 fill / colour, 1 ray cast / luminance).
    QPushButton *BrushModeButton(int i) const { return i == 0 || i == 1 ? m_apBrushMode[i] : nullptr; }
    QPushButton *PickModeButton(int i) const { return i == 0 || i == 1 ? m_apPickMode[i] : nullptr; }
    GUI::CPushButtonHideCapsule *ToggleCapsule(int i) const { return i == 0 || i == 1 ? m_apToggles[i] : nullptr; }
    GUI::CSliderHideCapsule *SizeCapsule() const { return m_pSizeCapsule; }
    GUI::CSliderHideCapsule *OpacityCapsule() const { return m_pOpacityCapsule; }
    GUI::CSliderHideCapsule *EdgeCapsule() const { return m_pEdgeCapsule; }
    GUI::CSliderHideCapsule *SoftnessCapsule() const { return m_pSoftnessCapsule; }
    GUI::CSlider *SizeSlider() const { return m_pSize; }
    GUI::CSlider *ToleranceSlider() const { return m_pTolerance; }
    GUI::CSlider *OpacitySlider() const { return m_pOpacity; }
    GUI::CSlider *EdgeSlider() const { return m_pEdge; }
    GUI::CSlider *SoftnessSlider() const { return m_pSoftness; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnEdit(int id);
    void OnStopPainting();
    void OnBrushMode(int id);
    void OnPickMode(int id);
    void OnBrushSize();
    void OnTolerance();
    void OnOpacity();
    void OnEdgeDetect();
    void OnSoftness();

private:
    CSelectivePainter *m_pDialog; // not owned
    GUI::CSliderHideCapsule *m_pSizeCapsule = nullptr;
    GUI::CSliderHideCapsule *m_pOpacityCapsule = nullptr;
    GUI::CSliderHideCapsule *m_pEdgeCapsule = nullptr;
    GUI::CSliderHideCapsule *m_pSoftnessCapsule = nullptr;
    GUI::CButtonGroup *m_pModes = nullptr;
    QPushButton *m_apModeButtons[7] = {};
    GUI::CPushButtonHideCapsule *m_apToggles[2] = {};
    QButtonGroup *m_pBrushGroup = nullptr;
    QButtonGroup *m_pPickGroup = nullptr;
    QPushButton *m_apBrushMode[2] = {};
    QPushButton *m_apPickMode[2] = {};
    QShortcut *m_pEscape = nullptr;
    int m_iBrushPage = -1;
    int m_iPickPage = -1;
    int m_iSizePage = -1;
    int m_iTolerancePage = -1;
    int m_iOpacityPage = -1;
    int m_iEdgePage = -1;
    int m_iSoftnessPage = -1;
    GUI::CSlider *m_pSize = nullptr;
    GUI::CSlider *m_pTolerance = nullptr;
    GUI::CSlider *m_pOpacity = nullptr;
    GUI::CSlider *m_pEdge = nullptr;
    GUI::CSlider *m_pSoftness = nullptr;

    void CreateToggles(QHBoxLayout *layout);
    void CreateSliders(QHBoxLayout *layout, int spacing);
    CSePa_PaintParam *Selected();
    // Changes the selected mask's paint settings through the records.
    void EditSelected(const std::function<void(CSePa_PaintParam &)> &edit);
};
