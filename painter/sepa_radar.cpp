/*
 * Draws a picture fitted into the label with the zoom area marked on it, and turns mouse input
 * into signals. Painting stores the picture's place in m_PictureRect, from which the outline is
 * computed, while mouse positions are mapped with a freshly computed rectangle. Dragging does not
 * change the zoom area by itself: the signals carry a wanted centre, and the area changes through
 * OnSetZoomAera or Reset.
 */
#include "painter/sepa_radar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QWheelEvent>

#include "gui/drawing_helpers.h"

namespace {

bool IsEmptyRect(const QRect &r)
{
    return !r.isValid() || r.width() <= 0 || r.height() <= 0;
}

} // namespace

CSePa_Radar::CSePa_Radar(QWidget *owner) : GUI::iCBaseLabel(owner), m_pOwner(owner)
{
    SetBorderWidth(3);
    // Tracking also delivers moves without a button held, so mouseMoveEvent has to test
    // m_bPressed.
    setMouseTracking(true);
}

void CSePa_Radar::Reset()
{
    ClearLabelPixmap(this);
    m_bPressed = false;
    m_PictureRect = QRect();
    m_ZoomArea = Helper::CRectF(0, 0, 1, 1);
}

QRect CSePa_Radar::PictureRect() const
{
    const QRect d = GetDrawRect();
    const QPixmap p = pixmap();
    if (IsEmptyRect(d) || p.isNull() || p.width() <= 0 || p.height() <= 0)
        return QRect();
    const QSize fitted = GUI::FitSizeToAspect(d.size(), p.size());
    if (fitted.width() <= 0 || fitted.height() <= 0)
        return QRect();
    // Half the spare room goes on each side: a fitted width of 100 in a draw width of 200 starts
    // 50 pixels in.
    return QRect(d.topLeft() + QPoint(Helper::Round(float(d.width() - fitted.width()) * 0.5f),
                                      Helper::Round(float(d.height() - fitted.height()) * 0.5f)),
                 fitted);
}

QPoint CSePa_Radar::RelativeToWidget(double u, double v) const
{
    const QRect r = m_PictureRect;
    if (r.width() <= 1 || r.height() <= 1)
        return QPoint(0, 0);
    // 0 maps to the first pixel and 1 to the last, hence width - 1: with left 10 and width 101, u
    // = 0.5 gives 60.
    return QPoint(r.left() + Helper::Round(float(u * (r.width() - 1))),
                  r.top() + Helper::Round(float(v * (r.height() - 1))));
}

QRect CSePa_Radar::ZoomAreaRect() const
{
    return QRect(RelativeToWidget(m_ZoomArea.x, m_ZoomArea.y),
                 RelativeToWidget(m_ZoomArea.x + m_ZoomArea.width, m_ZoomArea.y + m_ZoomArea.height));
}

QPointF CSePa_Radar::WidgetToPictureRelative(const QPoint &p) const
{
    const QRect picture = PictureRect();
    const QRect c = GetContentsRect();
    if (IsEmptyRect(picture) || IsEmptyRect(c))
        return QPointF(-1, -1);
    const QPointF r = WidgetToRelative(p);
    // The result is not clamped. With the picture at left 50 and 100 wide, pixel 40 gives -0.1, so
    // receivers of the centre must expect values outside 0 to 1.
    return QPointF((Helper::Round(float(r.x() * (c.width() - 1))) - picture.left()) / double(picture.width()),
                   (Helper::Round(float(r.y() * (c.height() - 1))) - picture.top()) / double(picture.height()));
}

void CSePa_Radar::OnSetZoomAera(const Helper::CRectF &area)
{
    m_ZoomArea = area;
}

void CSePa_Radar::mousePressEvent(QMouseEvent *event)
{
    m_bPressed = true;
    emit SigSetZoomCenter(WidgetToPictureRelative(event->position().toPoint()));
    QLabel::mousePressEvent(event);
}

void CSePa_Radar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bPressed)
        emit SigSetZoomCenter(WidgetToPictureRelative(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void CSePa_Radar::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    QLabel::mouseReleaseEvent(event);
}

void CSePa_Radar::wheelEvent(QWheelEvent *event)
{
    emit SigWheel(event->angleDelta().y());
    QLabel::wheelEvent(event);
}

void CSePa_Radar::paintEvent(QPaintEvent *)
{
    m_PictureRect = PictureRect();
    const QRect c = GetContentsRect();
    // Without a picture or room nothing is painted, not even the background.
    if (IsEmptyRect(m_PictureRect) || IsEmptyRect(c))
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(c, GetBackgroundColor());
    const QPixmap picture = pixmap();
    if (!picture.isNull())
        painter.drawPixmap(m_PictureRect, picture);
    painter.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
    const QRect r = ZoomAreaRect();
    if (GUI::IsRectLargerThan(r, QSize(5, 5))) {
        const QPoint tl(r.left(), r.top()), br(r.right() - 1, r.bottom() - 1);
        painter.drawLine(tl, QPoint(br.x(), tl.y()));
        painter.drawLine(QPoint(br.x(), tl.y()), br);
        painter.drawLine(br, QPoint(tl.x(), br.y()));
        painter.drawLine(QPoint(tl.x(), br.y()), tl);
    } else {
        // An area that fails the size test is marked by a cross at its middle instead of an
        // outline.
        GUI::DrawCross(&painter, QPointF((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2), 6.0f);
    }
}
