// The mask panel's pages per mask type: the stack that shows the page of the
// selected mask's type, and the Composite and Texture pages with the image,
// texture and placement settings of the selected mask.
#pragma once

#include <QObject>
#include <QStackedWidget>
#include <QString>
#include <QWidget>

#include "painter/sepa_renderers.h"

class QBoxLayout;
class QPushButton;
class QVBoxLayout;
class CSelectivePainter;
class CSePa_Thumbnail;
struct SSePa_MaskTypeParam;

namespace GUI {
class CPushButton;
class CSlider;
} // namespace GUI

// Page 0 is empty; the page of mask kind k (0 Standard, 1 Composite,
// 2 Texture, 3 3D) is page k + 1.
class CSePa_TypeControlStack : public QStackedWidget
{
    Q_OBJECT
public:
    // One page of the stack, named "TypeControl" for the style sheet. Its
    // background is the slice of a top-to-bottom gradient over the anchor.
    class CNestedTypeControl : public QWidget
    {
    public:
        // anchor: the widget the gradient spans (not owned; null: no gradient).
        CNestedTypeControl(QWidget *parent, QWidget *anchor);
        QVBoxLayout *PageLayout() const { return m_pLayout; }
        void UpdateBackground();

    protected:
        void showEvent(QShowEvent *event) override;
        void resizeEvent(QResizeEvent *event) override;

    private:
        QWidget *m_pAnchor; // not owned
        QVBoxLayout *m_pLayout;
    };

    explicit CSePa_TypeControlStack(QWidget *parent = nullptr);

    // Adds the four kind pages in kind order with the anchor of their background.
    void AddKindPages(QWidget *anchor);
    CNestedTypeControl *KindPage(int kind) const;
    void SetCurrentType(int kind) { m_iCurrentType = kind; }
    int CurrentType() const { return m_iCurrentType; }
    // The current type's page when show, else the empty page.
    void ShowTypePage(bool show);

signals:
    void SigEnter();
    void SigLeave();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_iCurrentType = -1;
};

// The Composite and Texture pages of the mask panel, on the selected mask of
// the painter's mask container. Every change recalculates the whole result
// and emits SigUpdate.
class CSePa_TypePages : public QObject
{
    Q_OBJECT
public:
    // Builds the two pages into the stack's Composite and Texture pages.
    CSePa_TypePages(CSelectivePainter *dialog, CSePa_TypeControlStack *stack);
    // Builds them into two pages of the caller's (a vertical layout is made
    // for a page without one); owned by parent.
    CSePa_TypePages(CSelectivePainter *dialog, QWidget *compositePage, QWidget *texturePage, QObject *parent);

    void BuildCompositePanel(QVBoxLayout *layout);
    void BuildTexturePanel(QVBoxLayout *layout);
    // The defaults row (20 pixels below what the layout holds already).
    void CreateDefaultsRow(QBoxLayout *layout, QPushButton **button);

    // Asks for an image file and loads it into the selected Composite mask's
    // image slot; true when an image was loaded. A failure keeps the path,
    // sizes and pixels and tells the user; a cancel is silent.
    bool LoadImage();
    // The selected Composite mask's image back to the checkerboard.
    void RemoveImage();
    // What the thumbnails should show, read again from the selected mask.
    void UpdateImageParam();
    void UpdateTextureParam();
    // Values and enabling of both pages from the selected mask (no signals).
    void UpdateControls();
    // Bit 16 reads image and texture again; then the controls follow.
    void Update(quint32 flags);
    // After a removal: both thumbnails and what they show emptied.
    void ClearThumbnails();
    // After a type change: the new type's thumbnail emptied.
    void ClearThumbnail(int kind);

    // Null when built into the caller's pages.
    CSePa_TypeControlStack *Stack() const { return m_pStack; }
    CSePa_Thumbnail *CompositeThumbnail() const { return m_pCompositeThumb; }
    CSePa_Thumbnail *TextureThumbnail() const { return m_pTextureThumb; }
    // Composite sliders 0..4 in page order (aspect, zoom, scroll H, scroll V,
    // luminance); texture sliders 0..9 in page order.
    GUI::CSlider *CompositeSlider(int i) const;
    GUI::CSlider *TextureSlider(int i) const;
    QPushButton *TilingButton() const;
    QPushButton *AutoAspectButton() const;
    QPushButton *MirrorButton() const;
    QPushButton *FlipButton() const;
    QPushButton *CompositeDefaultsButton() const { return m_pCompositeDefaults; }
    QPushButton *TextureDefaultsButton() const { return m_pTextureDefaults; }

signals:
    void SigSelectTexture(int textureIndex);
    void SigUpdate(quint32 flags);

public slots:
    void COM_OnImageClicked();
    void COM_OnZoom();
    void COM_OnScrollH();
    void COM_OnScrollV();
    void COM_OnLuminance();
    void COM_OnAspect();
    void COM_OnTiling();
    void COM_OnAutoAspect();
    void COM_OnImageFlipX();
    void COM_OnImageFlipY();
    void TXT_OnTextureClicked();
    void TXT_OnSelect(int index);
    void TXT_OnScale();
    void TXT_OnSpecularity();
    void TXT_OnLuminance();
    void TXT_OnGammaR();
    void TXT_OnGammaG();
    void TXT_OnGammaB();
    void TXT_OnImageStructure();
    void TXT_OnDistortH();
    void TXT_OnDistortV();
    void TXT_OnColorSource();
    void Common_OnDefaults();

private:
    CSelectivePainter *m_pDialog; // not owned
    CSePa_TypeControlStack *m_pStack;
    CSePa_Thumbnail *m_pCompositeThumb = nullptr;
    CSePa_Thumbnail *m_pTextureThumb = nullptr;
    GUI::CSlider *m_apComposite[5] = {};
    GUI::CSlider *m_apTexture[10] = {};
    GUI::CPushButton *m_apComButtons[4] = {};
    QPushButton *m_pCompositeDefaults = nullptr;
    QPushButton *m_pTextureDefaults = nullptr;
    SSePa_ThumbnailContent m_CompositeContent;
    SSePa_ThumbnailContent m_TextureContent;
    bool m_bCompositeThumbCurrent = false;
    bool m_bTextureThumbCurrent = false;

    // The selected mask's record when a mask of that type is selected while
    // the masks' display is open; null otherwise.
    SSePa_MaskTypeParam *SelectedParam(int type) const;
    SSePa_MaskTypeParam *SelectedParam() const;
    bool SelectedIsActive() const;
    void Recalculate(quint32 flags);
    void SliderChanged(float SSePa_MaskTypeParam::*field, GUI::CSlider *slider);
    void Flip(bool horizontal);
};
