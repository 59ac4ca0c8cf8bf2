// Scalar conversion rules shared by the engine's workers, the exposure code and
// the drawing routines: limited float-to-int truncation, floor shifts of signed
// fixed-point values, the 0..1 clamp and 64-bit pixel counts.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// Truncation toward zero with the result limited to lo..hi; NaN gives 0
// (callers pass ranges that contain 0). Values at or beyond a limit never
// reach the int conversion, so infinities and huge values are safe.
inline int MP_TruncClamp(float v, int lo, int hi)
{
    if (std::isnan(v))
        return 0;
    if (v <= float(lo))
        return lo;
    if (v >= float(hi))
        return hi;
    return int(v);
}

// The same rule for a double, compared in double.
inline int MP_TruncClamp(double v, int lo, int hi)
{
    if (std::isnan(v))
        return 0;
    if (v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return int(v);
}

// v / 2^k rounded toward minus infinity (-1 >> 14 stays -1, not 0): the
// arithmetic right shift GCC and Clang give signed values. Fixed-point sums go
// negative under extrapolation, negative weights or signed corrections.
static_assert((-3 >> 1) == -2 && (int64_t(-3) >> 1) == -2, "signed >> must shift arithmetically");

inline int64_t MP_ShiftRightFloor(int64_t v, int k)
{
    return v >> k;
}

inline int MP_ShiftRightFloor(int v, int k)
{
    return v >> k;
}

// v limited to 0..1; NaN becomes 0, so a following float-to-int conversion
// never sees it.
inline float MP_ClampUnit(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// An 8-bit colour channel: v limited to 0..255.
inline int MP_ClampByte(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// width * height in 64 bits; 0 when a side is not positive.
inline size_t MP_PixelCount(int width, int height)
{
    return width > 0 && height > 0 ? size_t(int64_t(width) * int64_t(height)) : 0;
}
