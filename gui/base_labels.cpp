// Image label bases: drawing areas, relative positions and theme colours.
#include "gui/base_labels.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include "engine/helper_types.h"
#include "gui/drawing_helpers.h"
#include "gui/main_window_services.h"

namespace GUI {

namespace {

// A bare tag such as "STYLE_BORDERCOLOR" resolves to six hexadecimal digits.
bool themeColour(const char *tag, QColor *colour)
{
    bool ok = false;
    // A tag that was not replaced still holds letters outside the hexadecimal range, so the
    // conversion fails and the caller's colour stays untouched. This is how backgroundColour keeps
    // its black.
    const uint rgb = ReplaceStyleTags(QString::fromLatin1(tag)).toUInt(&ok, 16);
    if (ok)
        *colour = QColor::fromRgb(QRgb(rgb));
    return ok;
}

QColor backgroundColour()
{
    QColor c(Qt::black);
    themeColour("STYLE_BACKGROUND", &c);
    return c;
}

// QRect corners are inclusive, so right = left - 1 means a width of 0, and the same holds for the
// height.
const QRect kNullRect(QPoint(0, 0), QPoint(-1, -1));

} // namespace

CBaseLabel::CBaseLabel(QWidget *parent) : QLabel(parent) {}

void CBaseLabel::SetBorderWidth(float w)
{
    // The comparison is also false for NaN, which therefore stores 0.
    m_fBorderWidth = w > 0.0f ? w : 0.0f;
}

QRectF CBaseLabel::GetDrawRect() const
{
    const QRectF c(contentsRect());
    const qreal b = m_fBorderWidth;
    // The test is strict: a border of 5 in a width of 10 leaves nothing and gives the zero
    // rectangle, while a width of 11 leaves 1.
    if (2 * b < c.width() && 2 * b < c.height())
        return QRectF(c.x() + b, c.y() + b, c.width() - 2 * b, c.height() - 2 * b);
    return QRectF(0, 0, 0, 0);
}

QRectF CBaseLabel::GetPixmapRect() const
{
    const QPixmap pm = pixmap();
    return IsValidPixmap(&pm) ? QRectF(pm.rect()) : QRectF(0, 0, 0, 0);
}

QPointF CBaseLabel::WidgetToRelative(const QPoint &p) const
{
    const QRectF c(contentsRect());
    if (!(c.width() > 0 && c.height() > 0))
        return QPointF(0, 0);
    return QPointF(Helper::Clamp(float(p.x() / c.width()), 0.0f, 1.0f),
                   Helper::Clamp(float(p.y() / c.height()), 0.0f, 1.0f));
}

void CBaseLabel::DrawBorder(QPainter *painter) const
{
    if (!painter)
        return;
    // Saving and restoring keeps the border pen out of whatever the caller paints next.
    painter->save();
    const QRect c = contentsRect();
    QColor colour;
    if (c.isValid() && themeColour("STYLE_BORDERCOLOR", &colour)) {
        painter->setPen(QPen(colour, 1, Qt::SolidLine));
        // right() and bottom() name the last pixel inside the rectangle, so a width of 100 from 0
        // draws at 99 and the frame stays within the contents.
        painter->drawLine(c.right(), c.bottom(), c.left(), c.bottom());
        painter->drawLine(c.right(), c.bottom(), c.right(), c.top());
        painter->drawLine(c.left(), c.top(), c.right(), c.top());
        painter->drawLine(c.left(), c.top(), c.left(), c.bottom());
    }
    painter->restore();
}

QColor CBaseLabel::GetBackgroundColor() const
{
    return backgroundColour();
}

iCBaseLabel::iCBaseLabel(QWidget *parent) : QLabel(parent) {}

void iCBaseLabel::SetBorderWidth(int w)
{
    m_iBorderWidth = w > 0 ? w : 0;
}

QRect iCBaseLabel::GetDrawRect() const
{
    const QRect c = contentsRect();
    const int b = m_iBorderWidth;
    // Each corner moves inward by b, so the span 0..99 with a border of 5 becomes 5..94, which is
    // 90 pixels.
    if (IsRectLargerThan(c, QSize(2 * b, 2 * b)))
        return QRect(QPoint(c.left() + b, c.top() + b), QPoint(c.right() - b, c.bottom() - b));
    return kNullRect;
}

QRect iCBaseLabel::GetPixmapRect() const
{
    const QPixmap pm = pixmap();
    return IsValidPixmap(&pm) ? pm.rect() : kNullRect;
}

QRect iCBaseLabel::GetContentsRect() const
{
    return contentsRect();
}

QPointF iCBaseLabel::WidgetToRelative(const QPoint &p) const
{
    const QRect c = contentsRect();
    if (!c.isValid() || c.width() <= 0 || c.height() <= 0)
        return QPointF(0, 0);
    // Both sides are converted before dividing, because an integer division would turn 50 / 200
    // into 0 instead of 0.25.
    return QPointF(Helper::Clamp(float(p.x()) / float(c.width()), 0.0f, 1.0f),
                   Helper::Clamp(float(p.y()) / float(c.height()), 0.0f, 1.0f));
}

QColor iCBaseLabel::GetBackgroundColor() const
{
    return backgroundColour();
}

} // namespace GUI

void ClearLabelPixmap(QLabel *label)
{
    // Setting a pixmap replaces whatever the label showed before, text included.
    if (label)
        label->setPixmap(QPixmap());
}
