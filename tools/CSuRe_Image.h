// The full-resolution compare view: the processed image at one screen pixel
// per image pixel beside or across the original, panned by dragging, with the
// overview map ("radar") in a lower corner and a magnifier that follows the
// pointer. Geometry is in widget pixels; the relative centre is the picture
// point shown at the view's reference point.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "engine/helper_buffers.h"
#include "gui/base_labels.h"

class CSRCompareWindow;

class CSuRe_Image : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    enum EUpdate : quint32 {
        eUPDATE_REPAINT = 0x01,
        eUPDATE_RESET_VIEW = 0x02,
        eUPDATE_INITIAL_CENTRE = 0x04,
        eUPDATE_BACKGROUNDS = 0x08,
        eUPDATE_VIEW = 0x10,
        eUPDATE_RADAR = 0x20,
        eUPDATE_HIDE_ZOOM = 0x40,
        eUPDATE_ZOOM = 0x80,
    };
    // The image area's inset, and the radar's distance from the widget edges.
    static constexpr int kInset = 6;
    static constexpr int kRadarDistance = 42;

    explicit CSuRe_Image(CSRCompareWindow *window);
    ~CSuRe_Image() override;

    // Geometry cleared, centre 0.5, 0.5, no drag, no magnifier.
    void Reset();
    void Update(quint32 flags);
    // Brings the relative picture point to the view's reference point.
    void CentreOn(double cx, double cy);
    // Empties the pictures and frees their buffers.
    void ReleasePictures();

    bool IsRadarAvailable() const { return m_bRadarAvailable; }
    bool IsZoomShown() const { return m_bZoomShown; }
    double CentreX() const { return m_dCentreX; }
    double CentreY() const { return m_dCentreY; }
    QRect ImageArea() const { return m_ImageArea; }
    QSize ViewImageSize() const { return m_ViewImageSize; }
    QRect VisibleRect() const { return m_VisibleRect; }
    QPoint ScrollOffset() const { return m_ScrollOffset; }
    QRect RadarRect() const { return m_RadarRect; }
    QRect RadarFrame() const { return m_RadarFrame; }
    QRect RadarHighlight() const { return m_RadarHighlight; }
    QRect ZoomFrame() const { return m_ZoomFrame; }
    QSize ZoomContentSize() const { return m_ZoomContentSize; }
    int ZoomDirectionX() const { return m_iZoomDirX; }
    int ZoomDirectionY() const { return m_iZoomDirY; }
    int DragMode() const { return m_iDragMode; }
    const QImage &ViewPicture() const { return m_ViewImage; }
    const QImage &RadarPicture() const { return m_RadarImage; }
    const QImage &ZoomPicture() const { return m_ZoomImage; }
    // Whether the radar is drawn now (picture, available, switched on).
    bool IsRadarShown() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int DisplayMode() const;
    bool SideBySide() const;
    // The processed width, the view image's height.
    int PictureWidth() const;
    int PictureHeight() const;
    void Layout();
    void ResetView(bool initialCentre);
    bool RenderBackgrounds();
    bool RenderView();
    bool RenderRadar();
    void HideZoom();
    bool PlaceMagnifier();
    // The relative picture point of a radar position (clamped to the radar).
    void RadarToRelative(const QPoint &p, double *cx, double *cy) const;
    // The visible part of the picture in processed pixels (x, width) and rows.
    QRect VisiblePicturePart() const;

    CSRCompareWindow *m_pWindow;
    QRect m_WidgetRect;
    QRect m_ImageArea;
    QSize m_ViewImageSize;
    QSize m_VisibleSize;
    QRect m_VisibleBox;   // the visible size centred in the area
    QRect m_VisibleRect;  // the drawn part of the view image
    QPoint m_ScrollOffset;
    QRect m_RadarRect;
    QRect m_RadarFrame;
    QRect m_RadarHighlight;
    QSize m_ZoomContentSize;
    QRect m_ZoomFrame;
    QRect m_ZoomImageRect;  // the magnifier picture inside the content
    double m_dCentreX = 0.5;
    double m_dCentreY = 0.5;
    double m_adZoomSource[4] = {};  // left, top, right, bottom, relative
    int m_iZoomSplit = 0;
    int m_iZoomDirX = 1;
    int m_iZoomDirY = 1;
    int m_iDragMode = 0;
    QPoint m_PressPoint;
    QPoint m_LastPointer;
    bool m_bRadarAvailable = false;
    bool m_bZoomShown = false;
    Helper::CARGB32Buffer m_bufBackground;
    Helper::CARGB32Buffer m_bufView;
    Helper::CARGB32Buffer m_bufRadar;
    Helper::CARGB32Buffer m_bufZoom;
    Helper::CARGB32Buffer m_bufZoomBackground;
    QImage m_BackgroundImage;
    QImage m_ViewImage;
    QImage m_RadarImage;
    QImage m_ZoomImage;
    QImage m_ZoomBackgroundImage;
};
