// Drawing, geometry and colour helpers of the image labels: shadowed figures
// over photographs, outline frames, size fitting, point and rectangle
// clamping, colour interpolation and a checkerboard pattern.
//
// Every function that changes the pen saves the painter first and restores it,
// so the caller's pen, brush and transform are unchanged afterwards. Angles are
// whole degrees. Rectangles are QRect in corner form.
#pragma once

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QPainter;

namespace GUI {

// Every fixed spacing the control panels add passes through here.
inline int LayoutSpacing(int spacing) { return spacing; }

bool IsValidPixmap(const QPixmap *pixmap);
inline bool IsLeftButton(int button) { return button == 1; }
inline bool IsRightButton(int button) { return button == 2; }
inline bool IsLeftButtonHeld(int buttons) { return (buttons & 1) != 0; }
// r valid and strictly larger than s in both directions.
bool IsRectLargerThan(const QRect &r, const QSize &s);
// r valid and at least s in both directions.
bool IsRectAtLeast(const QRect &r, const QSize &s);

// The largest size with the reference's aspect ratio that fits in size; size
// itself when either has a zero or negative side.
QSizeF FitSizeToAspectF(const QSizeF &size, const QSizeF &reference);
QSize FitSizeToAspect(const QSize &size, const QSize &reference);

// In place: the corners of r clamped into bounds (bounds in either order).
void RectClamp(QRect &r, const QRect &bounds);
QPoint PointMin(const QPoint &a, const QPoint &b);
QPoint PointMax(const QPoint &a, const QPoint &b);
// Each coordinate clamped between the corners' (either order).
QPoint PointClamp(const QPoint &p, const QPoint &c1, const QPoint &c2);
QPointF PointClampF(const QPointF &p, const QPointF &c1, const QPointF &c2);

// Plain figures with the painter's current pen and brush.
void DrawPolygon(QPainter *painter, const QPoint *points, unsigned count);
void DrawArc(QPainter *painter, const QPoint &centre, int r, int startDeg, int spanDeg);
void DrawCircle(QPainter *painter, const QPoint &centre, int r);
void DrawCross(QPainter *painter, const QPointF &centre, float size);
void DrawPlus(QPainter *painter, const QPointF &centre, float size);
void DrawRectOutline(QPainter *painter, const QRect &r, const QColor &colour);
// The top-left colour wins at the two shared corners.
void DrawTwoToneFrame(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

// The figure with a dark shadow one pixel right and down, drawn first. The
// shadow pen takes penWidth when it is > 0; the figure keeps the caller's pen.
void DrawShadowedLine(QPainter *painter, const QLine &line, int penWidth);
void DrawShadowedArc(QPainter *painter, const QPoint &centre, int r, int startDeg, int spanDeg, int penWidth);
void DrawShadowedRectArc(QPainter *painter, const QRect &r, int startDeg, int spanDeg, int penWidth);
void DrawShadowedCircle(QPainter *painter, const QPoint &centre, int r, int penWidth);
void DrawShadowedCross(QPainter *painter, const QPointF &centre, float size, int penWidth);
void DrawShadowedPlus(QPainter *painter, const QPointF &centre, float size, int penWidth);

// count squares along the longer side (never smaller than 16 pixels); the
// top-left square shows the background. False, painting nothing, for a null
// image, count < 1 or an invalid colour.
bool DrawCheckerboard(QImage &image, int count, const QColor &background, const QColor &square);

QColor LerpColor(const QColor &from, const QColor &to, float t);
QColor PingPongColor(const QColor &a, const QColor &b, float t);
// The brightest of red, green and blue raised to 1; black and colours that
// are not RGB come back unchanged.
QColor NormalizeColor(const QColor &c);
// Sum of the absolute channel differences, 0..765.
int ColorDistance(const QColor &a, const QColor &b);

} // namespace GUI

namespace Helper {

// 8-bit BGRA bytes (memory order) to 16-bit RGB words (byte * 257); rows
// contiguous. Nothing for a null buffer or an empty size.
void ConvertARGB32ToRGB48(const QSize &size, unsigned short *dst, const uchar *src);

} // namespace Helper
