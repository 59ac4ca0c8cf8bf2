// The stencil painter's overview (see the header).
#include "painter/CStencilPainterRadarLabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "engine/helper_types.h"
#include "gui/drawing_helpers.h"
#include "painter/CStencilPainter.h"

// Mouse tracking delivers moves with no button held as well, so mouseMoveEvent needs m_bPressed to
// tell a drag from a plain move.
CStencilPainterRadarLabel::CStencilPainterRadarLabel(CStencilPainter *dialog)
    : GUI::CBaseLabel(dialog), m_pDialog(dialog)
{
    setMouseTracking(true);
}

// Clears the three rectangles first, so a return without an image or valid contents leaves an
// empty layout, which both mapping methods and paintEvent test for.
void CStencilPainterRadarLabel::UpdateLayout()
{
    m_ContentsRect = m_SourceRect = m_TargetRect = QRectF();
    const QRect contents = contentsRect();
    if (!contents.isValid() || !m_pDialog->HasImage())
        return;
    const SImageRef &image = m_pDialog->Image();
    m_ContentsRect = QRectF(contents);
    m_SourceRect = QRectF(0, 0, image.m_iWidth, image.m_iHeight);
    // A margin of 3 pixels on each side.
    const QSizeF fitted = GUI::FitSizeToAspectF(QSizeF(m_ContentsRect.width() - 6, m_ContentsRect.height() - 6),
                                                m_SourceRect.size());
    // The offsets centre the fitted image: with contents of 206 x 106 and a fitted size of 100 x
    // 100, ox is 53 and oy is 3.
    const double ox = std::max(0.0, (m_ContentsRect.width() - fitted.width()) / 2);
    const double oy = std::max(0.0, (m_ContentsRect.height() - fitted.height()) / 2);
    m_TargetRect = QRectF(QPointF(ox, oy), fitted);
}

QRectF CStencilPainterRadarLabel::MapToRadar(const QRectF &r) const
{
    const double fw = m_TargetRect.width(), fh = m_TargetRect.height();
    if (!(fw > 0 && fh > 0))
        return QRectF(0, 0, 0, 0);
    const double ox = m_TargetRect.x(), oy = m_TargetRect.y();
    // With a target of 200 x 100 at (3, 3), r = (0.25, 0.5, 0.5, 0.25) becomes x 53, y 53, width
    // 100 and height 25.
    return QRectF(ox + r.x() * fw, oy + r.y() * fh, (r.x() + r.width()) * fw - r.x() * fw,
                  (r.y() + r.height()) * fh - r.y() * fh);
}

QPointF CStencilPainterRadarLabel::MapToImageRel(const QPointF &p) const
{
    const double fw = m_TargetRect.width(), fh = m_TargetRect.height();
    if (!(fw > 0 && fh > 0))
        return QPointF(-1, -1);
    const double ox = m_TargetRect.x(), oy = m_TargetRect.y();
    // The clamp lets a point reach ox beyond either side of the image. With ox 3 and fw 200 the
    // result runs from -0.015 to 1.015, however far a drag leaves the label, so receivers must
    // expect values slightly outside 0 to 1.
    const double x = std::clamp(p.x() - ox, -ox, fw + ox) / fw;
    const double y = std::clamp(p.y() - oy, -oy, fh + oy) / fh;
    return QPointF(x, y);
}

void CStencilPainterRadarLabel::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    emit SigSetZoomCenter(MapToImageRel(event->position()));
}

void CStencilPainterRadarLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed)
        emit SigSetZoomCenter(MapToImageRel(event->position()));
}

void CStencilPainterRadarLabel::mouseReleaseEvent(QMouseEvent *) { m_bPressed = false; }

void CStencilPainterRadarLabel::wheelEvent(QWheelEvent *event)
{
    emit SigWheel(event->angleDelta().y(), event->position().toPoint());
    GUI::CBaseLabel::wheelEvent(event);
}

void CStencilPainterRadarLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = m_pDialog->GetPixmap(1);
    if (pixmap.isNull() || m_SourceRect.isEmpty() || m_TargetRect.isEmpty())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(m_ContentsRect, GetBackgroundColor());
    painter.drawPixmap(m_TargetRect, pixmap, m_SourceRect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    QRectF R = MapToRadar(m_pDialog->View()->GetVisibleRectRel());
    // A 1-pixel pen makes drawRect cover one pixel more than the given size, hence the reduction.
    // Under 5 pixels a cross replaces the frame: a view of 0.02 on a 200-pixel target gives 4,
    // then 3.
    R.setWidth(R.width() - 1);
    R.setHeight(R.height() - 1);
    if (R.width() >= 5 && R.height() >= 5)
        painter.drawRect(R);
    else
        GUI::DrawCross(&painter, R.center(), 6.0f);
}
