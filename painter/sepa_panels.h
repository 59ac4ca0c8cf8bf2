// The panels of the selective painter window around the image view: the
// zoom panel with the overview, the close panel, the mask display panel
// (overlay opacity and colour) and the central page stack (image view,
// texture selector, colour wheel). The tool bar and the mask panel have
// files of their own.
#pragma once

#include <QColor>
#include <QFrame>

#include "gui/section_frames.h"
#include "session/mask_buffers.h"

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QShortcut;
class QStackedWidget;
class CSelectivePainter;
class CShortcutManager;
class CSePa_ColorWheel;
class CSePa_Image;
class CSePa_Radar;
class CSePa_Selector;

namespace GUI {
class CButtonGroup;
class CComboBox;
class CPushButton;
class CSlider;
} // namespace GUI

// The panels' common base: the widget base and the owning window.
template <typename T>
class CSePa_ControlBase : public T
{
public:
    // Built where the window's class is complete (it is the widget parent).
    explicit CSePa_ControlBase(CSelectivePainter *owner) : T(owner), m_pDialog(owner) {}

protected:
    CSelectivePainter *m_pDialog; // not owned
};

// Overview, 1:1 button and zoom slider.
class CSePa_MainControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    explicit CSePa_MainControls(CSelectivePainter *owner);
    // Refreshes the panel from the view and the model; bit 1 of flags draws
    // the overview picture again.
    void Update(quint32 flags);

    CSePa_Radar *Radar() const { return m_pRadar; }
    QPushButton *OneToOneButton() const { return m_pOneToOne; }
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnZoom();

private:
    CSePa_Radar *m_pRadar = nullptr;
    QPushButton *m_pOneToOne = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
};

// The close button.
class CSePa_PageControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    explicit CSePa_PageControls(CSelectivePainter *owner);
    QPushButton *CloseButton() const { return m_pClose; }

private:
    QPushButton *m_pClose = nullptr;
};

// Opacity and colour of the mask overlay.
class CSePa_MaskDisplayControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT
public:
    explicit CSePa_MaskDisplayControls(CSelectivePainter *owner);

    // Opacity 0.5, no override, colour 3 (yellow).
    void Reset();
    // The colour of the chosen index; white for an index outside 0..7.
    QColor GetMaskColor() const;
    static QColor MaskColor(int index);
    // The override while it is on, else the slider's opacity (0..1).
    float GetMaskOpacity() const;
    float GetOpacity() const { return m_fOpacity; }
    bool IsOverrideOn() const { return m_bOverrideOn; }
    int GetColorIndex() const { return m_iColorIndex; }
    void UpdateOpacityGradient();
    // The slider shows the stored opacity, enabled only without override.
    void ShowOpacity();
    void CreateShortcuts(CShortcutManager *manager);

    GUI::CSlider *OpacitySlider() const { return m_pOpacity; }
    QButtonGroup *ColorButtons() const { return m_pColors; }

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMaskOpacity();
    void OnOpacityOverwriteMin();
    void OnOpacityOverwriteMax();
    void OnMaskColorChanged(int id);

private:
    float m_fOpacity = 0.5f;
    float m_fOverride = 0.0f;
    bool m_bOverrideOn = false;
    int m_iColorIndex = 3;
    GUI::CSlider *m_pOpacity = nullptr;
    QButtonGroup *m_pColors = nullptr;

    void OverwriteOpacity(float target);
};

// Page 0 the image view, page 1 the texture selector, page 2 the colour
// wheel.
class CSePa_CentralControls : public GUI::CLocalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePa_CentralControls(CSelectivePainter *owner);

    QStackedWidget *Pages() const { return m_pPages; }
    int CurrentPage() const;
    CSePa_Image *Image() const { return m_pImageView; }
    CSePa_ColorWheel *ColorWheel() const { return m_pColorWheel; }
    QShortcut *CloseShortcut() const { return m_pCloseShortcut; }
    // The close button of page 1 or 2 (null for other pages).
    QPushButton *PageCloseButton(int page) const;
    CSePa_Selector *Selector() const { return m_pSelector; }

signals:
    void SigStopPainting();
    void SigUpdate(quint32 flags);

public slots:
    void OnOpenSelector(int textureIndex);
    void OnResetSelector();
    void OnOpenColorWheel(int index, QColor colour);
    void OnCloseCentralControls();

private:
    CSelectivePainter *m_pDialog; // not owned
    QStackedWidget *m_pPages = nullptr;
    QWidget *m_pImagePage = nullptr;
    CSePa_Image *m_pImageView = nullptr;
    CSePa_Selector *m_pSelector = nullptr;
    CSePa_ColorWheel *m_pColorWheel = nullptr;
    QShortcut *m_pCloseShortcut = nullptr;
    int m_iTextureIndex = -1;

    void OpenPage(int page);
};
