// The stencil painter's overview: the whole unchanged image with a frame
// around the part the view shows; pressing or dragging moves the view, the
// wheel zooms it.
#pragma once

#include <QPointF>
#include <QRectF>

#include "gui/base_labels.h"

class CStencilPainter;

class CStencilPainterRadarLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CStencilPainterRadarLabel(CStencilPainter *dialog);

    void UpdateLayout();
    // A relative rectangle of the image in radar pixels.
    QRectF MapToRadar(const QRectF &r) const;
    // A radar point as a relative image position ((-1, -1) without layout).
    QPointF MapToImageRel(const QPointF &p) const;
    QRectF TargetRect() const { return m_TargetRect; }

signals:
    void SigSetZoomCenter(const QPointF &c);
    void SigWheel(int delta, const QPoint &p);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CStencilPainter *m_pDialog;
    bool m_bPressed = false;
    QRectF m_ContentsRect;
    QRectF m_SourceRect;
    QRectF m_TargetRect;
};
