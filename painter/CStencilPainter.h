// The stencil painter: the modal window in which round patches of the result
// (sources) are copied over small defects (targets). Up to 200 stencils; the
// view holds the list, the dialog drives it, renders the preview and hands
// the list to the chain's last stage and to project files.
#pragma once

#include <QPixmap>
#include <QtGlobal>

#include <functional>

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"
#include "gui/CDialog.h"
#include "session/stencil_data.h"
#include "painter/CStencilLabel.h"

class CShortcutManager;
class CSession;
class CStencilPainterRadarLabel;
class HDRSlider;
class QPushButton;
class QShortcut;
class QGroupBox;
struct SThreadSafePixmap;
namespace GUI {
class CSlider;
class COpacityGroupBox;
class COpacityPushButton;
} // namespace GUI

class CStencilPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    // session: the owner of the corrections, which the painter shows and
    // hands back when it closes (none: the painter keeps them alone).
    explicit CStencilPainter(QWidget *parent = nullptr, CSession *session = nullptr);
    ~CStencilPainter() override;

    // Runs the window modally on an RGB48 image, which must live until the
    // call returns (it is not kept past it). True unless the window was
    // closed under control; a null image, a size of 0 or less or buffers that
    // cannot be had open nothing and give false.
    bool Show(const quint16 *image, int width, int height);

    // Start state: no stencils, default template and view flags.
    void Clear();
    int GetStencilCount() const { return m_pView->GetStencilCount(); }
    // The record of a slot in use; the default record otherwise.
    SStencilData GetStencilData(int index) const { return m_pView->GetStencilData(index); }
    // Index 0..199: stores the record (its values brought into their ranges)
    // and marks the slot in use, without search, sort or constraint.
    void SetStencilData(int index, const SStencilData &data);
    SStencilArrays &GetStencilArrays() { return m_pView->BuildArrays(); }
    // A consistent copy of the arrays; safe from a worker thread.
    void CopyStencilArrays(SStencilArrays *out) const { m_pView->CopyArrays(out); }
    void CreateShortcuts(CShortcutManager *manager);

    // 0 the preview (stencils and variation applied), 1 the unchanged image;
    // null without an image.
    QPixmap GetPixmap(int index);

    static float RelativeToRadius(float t);
    static float RadiusToRelative(float r);

    // The size of the image while the window runs (0 x 0 otherwise).
    int imageWidth() const { return m_Image.m_iWidth; }
    int imageHeight() const { return m_Image.m_iHeight; }

    // What the view and the radar read of the dialog.
    const SImageRef &Image() const { return m_Image; }
    bool HasImage() const { return m_Image.m_pData && m_Image.m_iWidth > 0 && m_Image.m_iHeight > 0; }
    const SStencilData &Template() const { return m_Template; }
    bool IsNewStencilMode() const { return m_bNewStencilMode; }
    bool IsMouseInsideDialog() const { return m_bMouseInside; }
    bool SourcesShown() const { return m_bShowSources; }
    bool StencilsShown() const { return m_bShowStencils; }
    bool VariationShown() const { return m_bShowVariation; }
    float VariationIntensity() const { return m_fVariationIntensity; }
    CStencilLabel *View() const { return m_pView; }
    CStencilPainterRadarLabel *Radar() const { return m_pRadar; }

    // The controls (for the window's own wiring and its tests).
    QPushButton *NewButton() const;
    QPushButton *DeleteButton() const;
    QPushButton *BestMatchButton() const;
    QPushButton *FinishButton() const { return m_pFinish; }
    QGroupBox *StencilsBox() const;
    GUI::CSlider *ZoomSlider() const { return m_pZoomSlider; }
    GUI::CSlider *SizeSlider() const { return m_pSizeSlider; }
    GUI::CSlider *NewSizeSlider() const { return m_pNewSizeSlider; }
    // The widgets dimmed below the view's edit threshold.
    float ControlOpacity() const { return m_fOpacity; }
    // The shortcut of an action name ("moveLeft" ...) and kind; null when none.
    QShortcut *Shortcut(const QString &action, int kind = 0) const;

    void UpdateAll();

    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CStencilPainter &)> s_modalAnswer;

public slots:
    void OnUpdate();
    void OnSetNewStencil(bool on);
    void OnCreatePixmap();
    void OnZoomUpdated();
    void OnEnableVariation(bool on);
    void OnVariationIntensityUpdated();
    void OnEnableStencils(bool on);
    void OnShowSources(bool on);
    void OnRecalcAll();
    void OnDeleteAll();
    void OnNewStencil(bool on);
    void OnNewSizeUpdated();
    void OnSizeUpdated();
    void OnSizeUpdateFinished();
    void OnBestMatch();
    void OnToggleBestMatch();
    void OnDeleteSelected();
    void OnFinish();
    void OnSelectOther(int mode);
    void OnMoveStencil(int idx);
    void OnSizePlus();
    void OnSizeMinus();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    // The session's corrections into the view, and the view's back.
    void TakeSessionStencils();
    void CommitStencils();
    void UpdateControls();
    void UpdateShortcuts();
    void ReleaseBuffers();
    void ApplySizeToSelected(bool finished);
    void SetBestMatchOfSelected(bool toggle);

    int m_iWidth = 0;
    int m_iHeight = 0;
    float m_fVariationIntensity = 0.5f;
    bool m_bShortcutsCreated = false;
    bool m_bPixmapsDirty = true;
    bool m_bMouseInside = false;
    bool m_bNewStencilMode = false;
    bool m_bShowVariation = false;
    bool m_bShowStencils = true;
    bool m_bShowSources = false;
    SImageRef m_Image;
    SStencilData m_Template;
    CSession *m_pSession = nullptr; // not owned
    // Set while the painter hands its corrections to the session.
    bool m_bCommitting = false;
    Helper::CGrowingBuffer<unsigned int> m_ARGB;
    Helper::CGrowingBuffer<unsigned short> m_Work;
    SThreadSafePixmap *m_apPixmaps[2] = {};
    float m_fOpacity = 0.25f;

    CStencilLabel *m_pView = nullptr;
    CStencilPainterRadarLabel *m_pRadar = nullptr;
    GUI::CSlider *m_pZoomSlider = nullptr;
    QPushButton *m_pShowVariation = nullptr;
    HDRSlider *m_pVariationSlider = nullptr;
    QPushButton *m_pStencilActive = nullptr;
    QPushButton *m_pShowSourcesButton = nullptr;
    GUI::COpacityGroupBox *m_pStencilsBox = nullptr;
    GUI::COpacityPushButton *m_pNew = nullptr;
    GUI::CSlider *m_pNewSizeSlider = nullptr;
    GUI::COpacityPushButton *m_pRecalcAll = nullptr;
    GUI::COpacityPushButton *m_pDeleteAll = nullptr;
    GUI::COpacityGroupBox *m_pSelectedBox = nullptr;
    GUI::CSlider *m_pSizeSlider = nullptr;
    GUI::COpacityPushButton *m_pBestMatch = nullptr;
    GUI::COpacityPushButton *m_pDelete = nullptr;
    QPushButton *m_pFinish = nullptr;
    struct SShortcutEntry
    {
        QString action;
        int kind;
        QShortcut *shortcut;
        bool editOnly;  // unblocked only while the view is editable
    };
    QList<SShortcutEntry> m_Shortcuts;
};
