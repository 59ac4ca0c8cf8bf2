// Small value types and numeric helpers shared by the widgets, the tool
// windows and the painters: rounding, clamping with bounds in either order,
// relative positions (0..1), wrapped values, clamped points and rectangles,
// a non-owning pixel-buffer reference and the Helper exceptions.
//
// Header-only and QtCore-only on purpose: layers below the widget library
// (the engine and its views, exposure, pipeline) may include it
// without linking widgets.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/pixel_math.h"

namespace Helper {

// Halves round away from zero. NaN gives 0 and values beyond the int range
// saturate (a plain conversion would be undefined there).
inline int Round(float x)
{
    const double v = x >= 0 ? double(x) + 0.5 : double(x) - 0.5;
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return INT_MAX;
    if (v <= -2147483648.0)
        return INT_MIN;
    return int(v);
}

// Median of value and the two bounds: the bounds may come in either order.
inline float Clamp(float value, float bound1, float bound2)
{
    const float lo = bound1 < bound2 ? bound1 : bound2;
    const float hi = bound1 < bound2 ? bound2 : bound1;
    return value < lo ? lo : (value > hi ? hi : value);
}

inline int Clamp(int value, int bound1, int bound2)
{
    const int lo = bound1 < bound2 ? bound1 : bound2;
    const int hi = bound1 < bound2 ? bound2 : bound1;
    return value < lo ? lo : (value > hi ? hi : value);
}

// n outside 0..8 returns x unchanged, and so does a product x * 10^n that
// no longer fits an int.
inline float RoundToDecimals(float x, int n)
{
    if (unsigned(n) > 8u)
        return x;
    if (n == 0)
        return float(Round(x));
    float f = 1.0f;
    for (int i = 0; i < n; ++i)
        f *= 10.0f;
    const float scaled = x * f;
    if (!(std::fabs(double(scaled)) < 2147483647.0))
        return x;
    return float(Round(scaled)) / f;
}

// The larger; b when they are equal.
inline float Max(float a, float b)
{
    return a > b ? a : b;
}

// log(value) / log(base) for base > 1 and value >= 1, else 0. The image labels
// turn a zoom factor into zoom steps with base 1.1.
inline float LogBase(float base, float value)
{
    if (!(base > 1.0f) || !(value >= 1.0f))
        return 0.0f;
    const float lv = float(std::log(double(value)));
    const float lb = float(std::log(double(base)));
    return lv / lb;
}

// Ten single-precision epsilons of absolute tolerance.
inline bool FloatEqual(float a, float b)
{
    const float d = a - b;
    return std::fabs(d) < 1.1920929e-6f;
}

inline bool IsValidIndex(int index, int count)
{
    return count > 0 && index >= 0 && index <= count - 1;
}

inline bool IsInRange(int value, int min, int max)
{
    return min <= value && value <= max;
}

inline bool IsPointInSize(const QPoint &p, const QSize &s)
{
    return p.x() >= 0 && p.x() < s.width() && p.y() >= 0 && p.y() < s.height();
}

// min + (max - min) * t in float, rounded, then kept inside the bounds
// (either order), so t outside 0..1 still lands on a bound.
inline int FromRelative(int min, int max, float t)
{
    const float v = float(min) + float(int64_t(max) - int64_t(min)) * t;
    return Clamp(Round(v), min, max);
}

inline int FromRelativeU16(uint16_t min, uint16_t max, float t)
{
    return FromRelative(int(min), int(max), t);
}

// Position of value in min..max as 0..1; 0 for an empty or reversed range.
inline float ToRelative(int min, int max, int value)
{
    const float d = float(int64_t(max) - int64_t(min));
    if (!(d > 0.0f))
        return 0.0f;
    return Clamp(float(int64_t(value) - int64_t(min)) / d, 0.0f, 1.0f);
}

// Wraps v cyclically into [min, max] (period max - min + 1), then clamps.
// Reversed bounds or a span beyond the int range only clamp.
inline int WrapToRange(int v, int min, int max)
{
    const uint32_t span = uint32_t(max) - uint32_t(min);
    int64_t w = v;
    if (span <= 0x7FFFFFFEu) {
        const int64_t p = int64_t(span) + 1;
        if (w < min)
            w += p * int64_t(std::ceil(float(int64_t(min) - w) / float(p)));
        else if (w > max)
            w += p * int64_t(std::floor(float(int64_t(max) - w) / float(p)));
    }
    const int64_t lo = min < max ? min : max;
    const int64_t hi = min < max ? max : min;
    return int(w < lo ? lo : (w > hi ? hi : w));
}

// One correction only: -400 gives -40.
inline float WrapAngle(float degrees)
{
    if (degrees < 0.0f)
        return degrees + 360.0f;
    if (degrees >= 360.0f)
        return degrees - 360.0f;
    return degrees;
}

// from -> to -> from as t runs 0 -> 0.5 -> 1.
inline int PingPong(int from, int to, float t)
{
    t = Clamp(t, 0.0f, 1.0f);
    const float u = t <= 0.5f ? 2.0f * t : 1.0f - 2.0f * (t - 0.5f);
    return FromRelative(from, to, u);
}

// Phase 0..1 of an animation: a / b, wrapped by its fractional part only when
// the offset c is positive, otherwise just clamped.
inline float CyclePhase(float a, float b, float c)
{
    float r = 0.0f;
    if (a > 0.0f && b > 0.0f) {
        r = a / b;
        if (c > 0.0f) {
            const float t = c + r;
            r = t - std::floor(t);
        }
    }
    return Clamp(r, 0.0f, 1.0f);
}

inline float Distance(const QPointF &p, const QPointF &q)
{
    const float dx = float(q.x() - p.x());
    const float dy = float(q.y() - p.y());
    return std::sqrt(dx * dx + dy * dy);
}

// Screen angle in degrees, 0 to the right and 90 up (y grows downwards).
inline float AngleDegrees(const QPointF &from, const QPointF &to)
{
    const float dy = float(to.y() - from.y());
    const float dx = float(to.x() - from.x());
    return WrapAngle(std::atan2(-dy, dx) * 57.29578f);
}

inline QSize ToSize(const QSizeF &s, bool round)
{
    if (round)
        return QSize(Round(float(s.width())), Round(float(s.height())));
    return QSize(MP_TruncClamp(s.width(), INT_MIN, INT_MAX), MP_TruncClamp(s.height(), INT_MIN, INT_MAX));
}

// A value that always lies between its two bounds (either order): value,
// minimum, maximum.
template <typename T>
class CClampedValue
{
public:
    CClampedValue() : m_Value(0), m_Min(0), m_Max(1) {}
    // Range 0..1, v clamped into it.
    CClampedValue(T v) : m_Value(0), m_Min(0), m_Max(1) { Set(v); }
    CClampedValue(T v, T min, T max) : m_Value(0), m_Min(min), m_Max(max) { Set(v); }

    T Set(T v)
    {
        m_Value = Clamp(v, m_Min, m_Max);
        return m_Value;
    }
    CClampedValue &operator=(T v)
    {
        Set(v);
        return *this;
    }
    // New bounds; the value is clamped into them again.
    void SetRange(T min, T max)
    {
        m_Min = min;
        m_Max = max;
        Set(m_Value);
    }
    T Get() const { return m_Value; }
    T Min() const { return m_Min; }
    T Max() const { return m_Max; }
    operator T() const { return m_Value; }

private:
    T m_Value;
    T m_Min;
    T m_Max;
};

using CClampedFloat = CClampedValue<float>;
using CClampedInt = CClampedValue<int>;

enum EUnitRange { UnitRange };

// x then y, each with its own range.
template <typename T>
class CClampedPointT
{
public:
    // Zero ranges, zero values.
    CClampedPointT() : m_X(0, 0, 0), m_Y(0, 0, 0) {}
    // Both ranges 0..1, both values 0.
    explicit CClampedPointT(EUnitRange) : m_X(0, 0, 1), m_Y(0, 0, 1) {}
    // Both ranges 0..1, then Set(x, y).
    CClampedPointT(T x, T y) : m_X(0, 0, 1), m_Y(0, 0, 1) { Set(x, y); }

    void Set(T x, T y)
    {
        m_X.Set(x);
        m_Y.Set(y);
    }
    void Reset() { Set(0, 0); }
    void SetRangeX(T min, T max) { m_X.SetRange(min, max); }
    void SetRangeY(T min, T max) { m_Y.SetRange(min, max); }
    // Both ranges at once; x and y are clamped into them again.
    void SetRanges(T xMin, T xMax, T yMin, T yMax)
    {
        SetRangeX(xMin, xMax);
        SetRangeY(yMin, yMax);
    }
    CClampedValue<T> &X() { return m_X; }
    CClampedValue<T> &Y() { return m_Y; }
    const CClampedValue<T> &X() const { return m_X; }
    const CClampedValue<T> &Y() const { return m_Y; }

private:
    CClampedValue<T> m_X;
    CClampedValue<T> m_Y;
};

// Top-left corner (left, top) and bottom-right corner (right, bottom); left
// and right share the horizontal range, top and bottom the vertical one.
// Nothing keeps left <= right.
template <typename T>
class CClampedRectT
{
public:
    // A relative rectangle: both ranges 0..1, all values 0.
    CClampedRectT()
    {
        SetHorizontalRange(0, 0);
        SetVerticalRange(0, 0);
        Set(0, 0, 0, 0);
        SetHorizontalRange(0, 1);
        SetVerticalRange(0, 1);
        Set(0, 0, 0, 0);
    }
    void SetHorizontalRange(T min, T max)
    {
        m_TopLeft.SetRangeX(min, max);
        m_BottomRight.SetRangeX(min, max);
    }
    void SetVerticalRange(T min, T max)
    {
        m_TopLeft.SetRangeY(min, max);
        m_BottomRight.SetRangeY(min, max);
    }
    // Horizontal range first, then the vertical one.
    void SetRanges(T hMin, T hMax, T vMin, T vMax)
    {
        SetHorizontalRange(hMin, hMax);
        SetVerticalRange(vMin, vMax);
    }
    void SetLeft(T v) { m_TopLeft.X().Set(v); }
    void SetTop(T v) { m_TopLeft.Y().Set(v); }
    void SetRight(T v) { m_BottomRight.X().Set(v); }
    void SetBottom(T v) { m_BottomRight.Y().Set(v); }
    void Set(T left, T top, T right, T bottom)
    {
        SetLeft(left);
        SetTop(top);
        SetRight(right);
        SetBottom(bottom);
    }
    // The rectangle then covers its whole range: left and top take the
    // minimum fields of their ranges, right and bottom the maximum fields.
    void SetToRange()
    {
        SetLeft(m_TopLeft.X().Min());
        SetTop(m_TopLeft.Y().Min());
        SetRight(m_BottomRight.X().Max());
        SetBottom(m_BottomRight.Y().Max());
    }
    // Later assignments cannot leave the present rectangle.
    void LockRangesToValues()
    {
        const T l = Left(), t = Top(), r = Right(), b = Bottom();
        SetHorizontalRange(l, r);
        SetVerticalRange(t, b);
    }
    T Left() const { return m_TopLeft.X().Get(); }
    T Top() const { return m_TopLeft.Y().Get(); }
    T Right() const { return m_BottomRight.X().Get(); }
    T Bottom() const { return m_BottomRight.Y().Get(); }
    CClampedPointT<T> &TopLeft() { return m_TopLeft; }
    CClampedPointT<T> &BottomRight() { return m_BottomRight; }
    const CClampedPointT<T> &TopLeft() const { return m_TopLeft; }
    const CClampedPointT<T> &BottomRight() const { return m_BottomRight; }

private:
    CClampedPointT<T> m_TopLeft;
    CClampedPointT<T> m_BottomRight;
};

class CClampedPointF : public CClampedPointT<float>
{
public:
    using CClampedPointT<float>::CClampedPointT;
    QPointF ToQPointF() const { return QPointF(X().Get(), Y().Get()); }
};

class CClampedRectF : public CClampedRectT<float>
{
public:
    using CClampedRectT<float>::CClampedRectT;
    QRectF ToQRectF() const { return QRectF(QPointF(Left(), Top()), QPointF(Right(), Bottom())); }
};

class CClampedPoint : public CClampedPointT<int>
{
public:
    using CClampedPointT<int>::CClampedPointT;
    QPoint ToQPoint() const { return QPoint(X().Get(), Y().Get()); }
};

class CClampedRect : public CClampedRectT<int>
{
public:
    // Pixel rectangles start with empty ranges (0..0) and all values 0; the
    // owner gives them the ranges of its label before use.
    CClampedRect()
    {
        SetRanges(0, 0, 0, 0);
        Set(0, 0, 0, 0);
    }
    // The relative rectangle (values 0..1) mapped into the pixel rectangle of
    // the reference; the result keeps the reference's ranges. Products are
    // rounded to the nearest pixel, halves away from zero.
    static CClampedRect FromRelativeRect(const CClampedRect &reference, const CClampedRectF &relative)
    {
        CClampedRect r;
        r.SetHorizontalRange(reference.TopLeft().X().Min(), reference.TopLeft().X().Max());
        r.SetVerticalRange(reference.TopLeft().Y().Min(), reference.TopLeft().Y().Max());
        const int w = std::max(0, reference.Right() - reference.Left());
        const int h = std::max(0, reference.Bottom() - reference.Top());
        r.Set(reference.Left() + Round(float(w) * relative.Left()), reference.Top() + Round(float(h) * relative.Top()),
              reference.Left() + Round(float(w) * relative.Right()),
              reference.Top() + Round(float(h) * relative.Bottom()));
        return r;
    }
    // Corner form: (left, top) to (right, bottom), both inclusive.
    QRect ToQRect() const { return QRect(QPoint(Left(), Top()), QPoint(Right(), Bottom())); }
};

// Thrown when a file operation fails.
class CExceptionIOFailure : public std::exception
{
public:
    CExceptionIOFailure() = default;
    CExceptionIOFailure(const std::exception &other) : std::exception(other) {}
    const char *what() const noexcept override { return "Failure during IO process detected"; }
};

// Thrown for arguments that a routine cannot work with.
class CExceptionInvalidParameter : public std::exception
{
public:
    CExceptionInvalidParameter() = default;
    CExceptionInvalidParameter(const std::exception &other) : std::exception(other) {}
    const char *what() const noexcept override { return "Invalid parameter detected"; }
};

// A rectangle of doubles (x, y, width, height): the visible part of an image
// in relative coordinates, as the painter's view tells its overview.
struct CRectF
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    CRectF() = default;
    CRectF(double left, double top, double w, double h) : x(left), y(top), width(w), height(h) {}
    bool operator==(const CRectF &o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const CRectF &o) const { return !(*this == o); }
};

} // namespace Helper

// A non-owning reference to a 16-bit pixel buffer owned elsewhere.
struct SImageRef
{
    unsigned short *m_pData = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;

    SImageRef() = default;
    SImageRef(unsigned short *data, const QSize &size) : m_pData(data), m_iWidth(size.width()), m_iHeight(size.height()) {}
    void Clear()
    {
        m_pData = nullptr;
        m_iWidth = 0;
        m_iHeight = 0;
    }
    bool IsValid() const { return m_pData != nullptr && m_iWidth > 0 && m_iHeight > 0; }
};
