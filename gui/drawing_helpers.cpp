// Drawing, geometry and colour helpers of the image labels.
#include "gui/drawing_helpers.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

#include "engine/helper_types.h"

namespace GUI {

namespace {

// Draws figures and frames with a caller's painter, fits and clamps sizes and points, and mixes
// colours. Each shadowed figure wraps its drawing in a lambda that takes an offset, and
// drawShadowed runs it twice with different pens. Circles and centred arcs get their box from
// squareAround. The functions keep no state between calls, so their order does not matter.
const QColor kShadowColour(0x2E, 0x2E, 0x2E);

// QRect includes both corners, so the side is 2r + 1: centre (10, 10) with r = 3 gives (7, 7) to
// (13, 13), 7 wide.
QRect squareAround(const QPoint &c, int r)
{
    return QRect(QPoint(c.x() - r, c.y() - r), QPoint(c.x() + r, c.y() + r));
}

// The painter's pen in the shadow colour, with penWidth when it is > 0.
QPen shadowPen(const QPainter *painter, int penWidth)
{
    // Starting from the current pen keeps its style, cap and join, so a dashed line gets a dashed
    // shadow.
    QPen pen = painter->pen();
    pen.setColor(kShadowColour);
    if (penWidth > 0)
        pen.setWidth(penWidth);
    return pen;
}

// Draws the figure twice: moved by (1, 1) with the shadow pen, then in place
// with the caller's pen.
template <typename Figure>
void drawShadowed(QPainter *painter, int penWidth, Figure figure)
{
    painter->save();
    // The pen is copied before it is replaced because the second pass needs the caller's colour
    // and width, and restore() comes too late for that. The shadow goes first so that the figure
    // covers it where they overlap.
    const QPen original = painter->pen();
    painter->setPen(shadowPen(painter, penWidth));
    figure(1);
    painter->setPen(original);
    figure(0);
    painter->restore();
}

} // namespace

bool IsValidPixmap(const QPixmap *pixmap)
{
    return pixmap && !pixmap->isNull();
}

bool IsRectLargerThan(const QRect &r, const QSize &s)
{
    return r.isValid() && s.width() < r.width() && s.height() < r.height();
}

bool IsRectAtLeast(const QRect &r, const QSize &s)
{
    return r.isValid() && r.width() >= s.width() && r.height() >= s.height();
}

QSizeF FitSizeToAspectF(const QSizeF &size, const QSizeF &reference)
{
    QSizeF result = size;
    if (size.width() > 0 && size.height() > 0 && reference.width() > 0 && reference.height() > 0) {
        const float ra = float(reference.width() / reference.height());
        const float sa = float(size.width() / size.height());
        // A narrower reference cuts the width, a wider one the height. Size 400 x 300 (ratio 1.33)
        // with reference 200 x 100 (ratio 2) gives 400 x 200; with reference 100 x 100 it gives
        // 300 x 300. Equal ratios change nothing.
        if (ra < sa)
            result.setWidth(ra * size.height());
        else if (ra > sa)
            result.setHeight(size.width() / ra);
    }
    return result;
}

QSize FitSizeToAspect(const QSize &size, const QSize &reference)
{
    // toSize() rounds to whole numbers, so a very flat result can lose a side: 10 x 10 fitted to
    // 1000 x 1 becomes 10 x 0.
    return FitSizeToAspectF(QSizeF(size), QSizeF(reference)).toSize();
}

void RectClamp(QRect &r, const QRect &bounds)
{
    // A rectangle wholly outside does not become empty but collapses onto the nearest edge: with
    // bounds 0..9, a span of 20..30 becomes 9..9, still one pixel wide.
    const int x1 = Helper::Clamp(r.left(), bounds.left(), bounds.right());
    const int x2 = Helper::Clamp(r.right(), bounds.left(), bounds.right());
    const int y1 = Helper::Clamp(r.top(), bounds.top(), bounds.bottom());
    const int y2 = Helper::Clamp(r.bottom(), bounds.top(), bounds.bottom());
    r.setCoords(x1, y1, x2, y2);
}

QPoint PointMin(const QPoint &a, const QPoint &b)
{
    return QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
}

QPoint PointMax(const QPoint &a, const QPoint &b)
{
    return QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

QPoint PointClamp(const QPoint &p, const QPoint &c1, const QPoint &c2)
{
    return QPoint(Helper::Clamp(p.x(), c1.x(), c2.x()), Helper::Clamp(p.y(), c1.y(), c2.y()));
}

QPointF PointClampF(const QPointF &p, const QPointF &c1, const QPointF &c2)
{
    // Sorting the limits first lets c1 and c2 be any two opposite corners. A NaN coordinate fails
    // both comparisons and comes back as it is.
    auto clamp = [](qreal v, qreal a, qreal b) {
        const qreal lo = std::min(a, b);
        const qreal hi = std::max(a, b);
        return v < lo ? lo : (v > hi ? hi : v);
    };
    return QPointF(clamp(p.x(), c1.x(), c2.x()), clamp(p.y(), c1.y(), c2.y()));
}

void DrawPolygon(QPainter *painter, const QPoint *points, unsigned count)
{
    if (!painter || !points || count == 0)
        return;
    painter->drawPolygon(points, int(count), Qt::OddEvenFill);
}

void DrawArc(QPainter *painter, const QPoint &centre, int r, int startDeg, int spanDeg)
{
    if (!painter || r <= 0)
        return;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: a span
    // of 90 is passed as 1440.
    painter->drawArc(QRectF(squareAround(centre, r)), startDeg * 16, spanDeg * 16);
}

void DrawCircle(QPainter *painter, const QPoint &centre, int r)
{
    if (!painter || r <= 0)
        return;
    painter->drawEllipse(squareAround(centre, r));
}

void DrawCross(QPainter *painter, const QPointF &centre, float size)
{
    if (!painter)
        return;
    const float h = size / 2.0f;
    const float cx = float(Helper::Round(float(centre.x())));
    const float cy = float(Helper::Round(float(centre.y())));
    painter->drawLine(QLineF(cx - h, cy - h, cx + h, cy + h));
    painter->drawLine(QLineF(cx + h, cy - h, cx - h, cy + h));
}

void DrawPlus(QPainter *painter, const QPointF &centre, float size)
{
    if (!painter)
        return;
    const float h = size / 2.0f;
    const float cx = float(Helper::Round(float(centre.x())));
    const float cy = float(Helper::Round(float(centre.y())));
    painter->drawLine(QLineF(cx - h, cy, cx + h, cy));
    painter->drawLine(QLineF(cx, cy - h, cx, cy + h));
}

void DrawRectOutline(QPainter *painter, const QRect &r, const QColor &colour)
{
    if (!painter || !r.isValid())
        return;
    painter->save();
    QPen pen(colour);
    pen.setWidth(0); // cosmetic: one pixel at any transform
    painter->setPen(pen);
    // drawRect puts the right and bottom lines one pixel beyond a QRect's last column and row, so
    // that corner moves in by one: for 0..9 the shortened 0..8 has its right line at 9. The
    // caller's brush still fills the inside.
    painter->drawRect(QRect(QPoint(r.left(), r.top()), QPoint(r.right() - 1, r.bottom() - 1)));
    painter->restore();
}

void DrawTwoToneFrame(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    if (!painter || !r.isValid())
        return;
    painter->save();
    painter->setPen(QPen(bottomRight));
    painter->drawLine(r.right(), r.bottom(), r.right(), r.top());
    painter->drawLine(r.right(), r.bottom(), r.left(), r.bottom());
    painter->setPen(QPen(topLeft));
    painter->drawLine(r.left(), r.top(), r.right(), r.top());
    painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter->restore();
}

void DrawShadowedLine(QPainter *painter, const QLine &line, int penWidth)
{
    if (!painter)
        return;
    drawShadowed(painter, penWidth, [&](int d) { painter->drawLine(line.translated(d, d)); });
}

void DrawShadowedArc(QPainter *painter, const QPoint &centre, int r, int startDeg, int spanDeg, int penWidth)
{
    if (!painter)
        return;
    drawShadowed(painter, penWidth,
                 [&](int d) { DrawArc(painter, centre + QPoint(d, d), r, startDeg, spanDeg); });
}

void DrawShadowedRectArc(QPainter *painter, const QRect &r, int startDeg, int spanDeg, int penWidth)
{
    if (!painter)
        return;
    drawShadowed(painter, penWidth,
                 [&](int d) { painter->drawArc(QRectF(r.translated(d, d)), startDeg * 16, spanDeg * 16); });
}

void DrawShadowedCircle(QPainter *painter, const QPoint &centre, int r, int penWidth)
{
    if (!painter || r <= 0)
        return;
    drawShadowed(painter, penWidth,
                 [&](int d) { painter->drawEllipse(squareAround(centre, r).translated(d, d)); });
}

void DrawShadowedCross(QPainter *painter, const QPointF &centre, float size, int penWidth)
{
    if (!painter)
        return;
    drawShadowed(painter, penWidth, [&](int d) { DrawCross(painter, centre + QPointF(d, d), size); });
}

void DrawShadowedPlus(QPainter *painter, const QPointF &centre, float size, int penWidth)
{
    if (!painter)
        return;
    drawShadowed(painter, penWidth, [&](int d) { DrawPlus(painter, centre + QPointF(d, d), size); });
}

bool DrawCheckerboard(QImage &image, int count, const QColor &background, const QColor &square)
{
    if (image.isNull() || count < 1 || !background.isValid() || !square.isValid())
        return false;
    QPainter painter(&image);
    if (!painter.isActive())
        return false;
    // Source mode replaces pixels, alpha included, so translucent colours are stored as given
    // instead of blending with the old image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int w = image.width();
    const int h = image.height();
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), background);
    // A 400 x 200 image with count 8 gets 50-pixel squares. For 100 x 100 with count 10, the
    // computed 10 is raised to 16, so only rows and columns 0 to 6 start inside the image and the
    // check below skips the rest.
    const float s = std::max(float(std::max(w, h)) / float(count), 16.0f);
    for (int i = 0; i < count; ++i) {
        for (int j = (i % 2 == 0) ? 1 : 0; j < count; j += 2) {
            const float x = float(j) * s;
            const float y = float(i) * s;
            if (!(x < float(w) && y < float(h)))
                continue;
            // The extra pixel covers a gap that float rounding of s could leave at the far edge;
            // what lies beyond the image is clipped.
            const float sw = s + (j == count - 1 ? 1.0f : 0.0f);
            const float sh = s + (i == count - 1 ? 1.0f : 0.0f);
            painter.fillRect(QRectF(x, y, sw, sh), square);
        }
    }
    painter.end();
    return true;
}

QColor LerpColor(const QColor &from, const QColor &to, float t)
{
    QColor c;
    // red() and its siblings convert from the colour's own spec, so HSV inputs also mix as 8-bit
    // RGB.
    c.setRgb(Helper::FromRelative(from.red(), to.red(), t), Helper::FromRelative(from.green(), to.green(), t),
             Helper::FromRelative(from.blue(), to.blue(), t), Helper::FromRelative(from.alpha(), to.alpha(), t));
    return c;
}

QColor PingPongColor(const QColor &a, const QColor &b, float t)
{
    QColor c;
    c.setRgb(Helper::PingPong(a.red(), b.red(), t), Helper::PingPong(a.green(), b.green(), t),
             Helper::PingPong(a.blue(), b.blue(), t), Helper::PingPong(a.alpha(), b.alpha(), t));
    return c;
}

QColor NormalizeColor(const QColor &c)
{
    QColor out = c;
    if (c.spec() != QColor::Rgb)
        return out;
    const float m = std::max({float(c.redF()), float(c.greenF()), float(c.blueF())});
    if (!(m > 0.0f))
        return out;
    const float k = 1.0f / m;
    // One factor for all three channels keeps their proportions: 0.5, 0.25, 0.1 is scaled by 2 to
    // 1.0, 0.5, 0.2. The clamp catches a product that rounding pushes just above 1. Alpha is
    // untouched.
    out.setRedF(Helper::Clamp(float(c.redF()) * k, 0.0f, 1.0f));
    out.setGreenF(Helper::Clamp(float(c.greenF()) * k, 0.0f, 1.0f));
    out.setBlueF(Helper::Clamp(float(c.blueF()) * k, 0.0f, 1.0f));
    return out;
}

int ColorDistance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace GUI

namespace Helper {

void ConvertARGB32ToRGB48(const QSize &size, unsigned short *dst, const uchar *src)
{
    if (!dst || !src || size.height() <= 0 || size.width() <= 0)
        return;
    // The count is 64-bit because a large image can exceed int: 50000 x 50000 is 2.5 billion
    // pixels. For each pixel src must hold four bytes and dst three words.
    const qint64 n = qint64(size.width()) * size.height();
    for (qint64 i = 0; i < n; ++i) {
        const uchar *p = src + 4 * i;
        unsigned short *q = dst + 3 * i;
        // Multiplying by 257 repeats the byte in both halves, so 0 stays 0, 128 becomes 32896 and
        // 255 becomes 65535. The fourth byte, alpha, is dropped.
        q[0] = static_cast<unsigned short>(p[2] * 257);
        q[1] = static_cast<unsigned short>(p[1] * 257);
        q[2] = static_cast<unsigned short>(p[0] * 257);
    }
}

} // namespace Helper
