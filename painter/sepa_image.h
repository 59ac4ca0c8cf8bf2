// The selective painter's image view: the picture being painted, fitted into
// the widget and zoomed around a movable centre, with the selected mask's
// overlay, the pick preview and the brush cursor on top. Mouse presses and
// releases become draw, pick, pick-mask and fill blocks of the painting model;
// the right button shows the picture as opened and pans.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"
#include "gui/base_labels.h"

class CSelectivePainter;
class CShortcutManager;

Q_DECLARE_METATYPE(Helper::CRectF)

class CSePa_Image : public GUI::iCBaseLabel
{
    Q_OBJECT
public:
    // Update flags of SigUpdate, shared by every panel of the window.
    enum EUpdateFlag : quint32 {
        Update_Image = 1,        // rebuild the display image
        Update_Radar = 2,        // rebuild the overview picture
        Update_Brush = 4,        // the brush moved: new position and stamp
        Update_PickPreview = 8,  // refresh the pick preview at the cursor
        Update_BrushRegion = 32, // repaint only the brush cursor's rectangles
    };

    explicit CSePa_Image(CSelectivePainter *owner);
    ~CSePa_Image() override;

    // Zoom 1 around the centre, every position and rectangle forgotten.
    void Reset();
    // The display image and its pixels go.
    void ReleaseDisplay();
    void UpdateView(quint32 flags);
    // The painted result, or the picture as opened while the right button is
    // held, converted for display; an empty source changes nothing.
    void UpdateDisplayImage();
    void UpdateLayout();

    void SetZoom(const QPointF &centre, float zoom);
    // At most about 10 widget pixels per image pixel; 0 without room or image.
    float GetMaxZoom() const;
    // The zoom at which an image pixel covers scale widget pixels.
    float GetZoomForScale(float scale) const;
    // The zoom as a slider position 0..1 (log steps of 1.1); 0 when the image
    // cannot be zoomed at all.
    float GetZoomRelative() const;
    void SetZoomRel(float t);

    QPointF WidgetToImageRelative(const QPoint &p) const;
    QPoint WidgetToImage(const QPoint &p) const;
    QRect GetVisibleImageRect() const;
    QRegion GetBrushRegion() const;
    void UpdateBrushRect();
    void UpdateCursorShape();
    void CreateShortcuts(CShortcutManager *manager);

    float GetZoom() const { return m_fZoom; }
    QPointF GetZoomCentre() const { return m_ZoomCentre; }
    Helper::CRectF GetZoomArea() const { return m_ZoomArea; }
    float GetDisplayScale() const { return m_fDisplayScale; }
    QRect GetImageRect() const { return m_ImageRect; }
    QPoint GetCursorPos() const { return m_CursorPos; }
    bool IsPanning() const { return m_bPanning; }
    bool IsPanMoved() const { return m_bPanMoved; }
    bool IsShowingBase() const { return m_bShowResult; }
    const QImage &GetDisplayImage() const { return m_DisplayImage; }
    // What the last UpdateView repainted (the whole widget or the brush's
    // rectangles).
    QRegion GetLastRepaint() const { return m_LastRepaint; }

signals:
    void SigImageEntered();
    void SigUpdate(quint32 flags);
    void SigSetZoomAera(const Helper::CRectF &area);

public slots:
    void OnSetZoomCenter(const QPointF &centre);
    void OnDoubleClick(const QPointF &relative);
    void OnWheel(int delta);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoom1To1();
    void OnHideOnMaskControls();
    void OnShowOnMaskControls();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CSelectivePainter *m_pOwner; // not owned
    bool m_bPanning = false;
    bool m_bPanMoved = false;
    bool m_bShowResult = false;
    float m_fZoom = 1.0f;
    float m_fDisplayScale = 1.0f;
    float m_fVisibleScale = 1.0f;
    QPoint m_CursorPos;
    QPoint m_PanStart;
    QPointF m_PanStartRel;
    QPointF m_ZoomCentre;
    double m_dFitRatioX = 1.0;
    double m_dFitRatioY = 1.0;
    QPoint m_Offset;
    QPoint m_LastPressPos;
    QPoint m_MousePos = QPoint(-1, -1); // last position of any mouse event
    QRect m_ImageRect;
    Helper::CRectF m_ZoomArea;
    QRect m_BrushRectOld;
    QRect m_BrushRectNew;
    QImage m_DisplayImage;
    Helper::CARGB32Buffer m_Pixels;
    QRegion m_LastRepaint;
    int m_iOverrideCursor = 0; // 0 none set by the view, 1 pipette, 2 fill

    // A layer scaled to the visible part of the image rectangle, kept while
    // the layer, its generation and the layout stay as they were. A paint of
    // the whole visible part makes the copy anew when it is out of date; a
    // paint of less (the brush's region during a stroke) then draws the layer
    // straight into its region.
    struct SScaledLayer
    {
        struct SKey
        {
            qint64 image = 0;
            quint64 generation = 0;
            QRect target, visible;
            bool operator==(const SKey &o) const
            {
                return image == o.image && generation == o.generation && target == o.target && visible == o.visible;
            }
        };
        SKey key;
        QImage scaled;
    };
    SScaledLayer m_ScaledImage, m_ScaledOverlay;

    void StartPan(const QPoint &p);
    void UpdateCursorPosition(const QPoint &p);
    void RestoreCursor();
    void EmitModeUpdate();
    // The layers of the image rectangle, for a paint of region.
    void DrawImageLayers(QPainter &painter, const QRegion &region);
    void DrawScaledLayer(QPainter &painter, const QImage &image, quint64 generation, SScaledLayer &layer,
                         bool whole);
    void DrawBrushCursor(QPainter &painter);
};
