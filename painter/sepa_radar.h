// The overview beside the painter's image view: the whole result, the part
// the view shows outlined; pressing and dragging moves that part, the wheel
// zooms the view.
#pragma once

#include <QPointF>
#include <QRect>

#include "engine/helper_types.h"
#include "gui/base_labels.h"

class CSePa_Radar : public GUI::iCBaseLabel
{
    Q_OBJECT
public:
    explicit CSePa_Radar(QWidget *owner);

    // No picture, no drag, the whole image as the zoom area.
    void Reset();
    // Where the picture is drawn: the pixmap fitted into the draw rectangle
    // and centred; null without a pixmap or room.
    QRect PictureRect() const;
    // The zoom area in widget coordinates (corner form).
    QRect ZoomAreaRect() const;
    QPointF WidgetToPictureRelative(const QPoint &p) const;
    Helper::CRectF GetZoomArea() const { return m_ZoomArea; }
    bool IsPressed() const { return m_bPressed; }

signals:
    void SigUpdate(quint32 flags);
    void SigSetZoomCenter(const QPointF &centre);
    void SigWheel(int delta);

public slots:
    void OnSetZoomAera(const Helper::CRectF &area);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_pOwner; // not owned
    QRect m_PictureRect;
    Helper::CRectF m_ZoomArea = Helper::CRectF(0, 0, 1, 1);
    bool m_bPressed = false;

    QPoint RelativeToWidget(double u, double v) const;
};
