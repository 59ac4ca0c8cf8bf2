// Scalar conversion rules shared by the operators, the engine's workers, the
// exposure code and the drawing routines: 16-bit samples to 0..1 floats and
// back, limited float-to-int truncation, fixed-point weights, floor shifts of
// signed fixed-point values, clamps and 64-bit pixel counts.
//
// One helper per rule. Where two helpers look alike, their arithmetic differs
// on purpose (exact or single-precision product, limit or zero outside the
// range); callers pick the rule their description gives. No float that can be
// NaN or outside the int range reaches a plain conversion: it goes through one
// of these.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

// ---- Clamps ---------------------------------------------------------------------

// x limited to lo..hi as max(x, lo) then min(., hi): a NaN x gives lo.
// On SSE the maxss/minss instructions compute exactly these selects
// (maxss a, b = a > b ? a : b); written as intrinsics because the compiler
// turns the plain selects into branches, which noisy data mispredicts.
inline float MP_Limit(float x, float lo, float hi)
{
#if defined(__SSE2__)
    return _mm_cvtss_f32(_mm_min_ss(_mm_max_ss(_mm_set_ss(x), _mm_set_ss(lo)), _mm_set_ss(hi)));
#else
    const float a = x > lo ? x : lo;
    return a < hi ? a : hi;
#endif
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

// ---- Float to int -----------------------------------------------------------------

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

// Truncation toward zero for a value that means nothing beyond the int range
// (a combo index, a kernel size taken from a slider): NaN and anything at or
// beyond +-1e9 give 0 instead of the nearest limit. 1e9 leaves room to double
// the result in an int.
inline int MP_TruncOrZero(float v)
{
    return (v > -1.0e9f && v < 1.0e9f) ? int(v) : 0;
}

// A lookup index from a float: trunc(x), clamped to 0..last; NaN gives 0.
inline int MP_ClampIndex(float x, int last)
{
    return int(MP_Limit(x, 0.0f, float(last)));
}

// An image side or pitch given as a float: trunc(v); 0 for NaN, values at or
// below 0 and sizes no buffer can have (2^31 and up).
inline int MP_SizeFromFloat(float v)
{
    if (!(v > 0.0f) || v >= 2147483648.0f)
        return 0;
    return int(v);
}

// ---- 16-bit samples and 0..1 floats ------------------------------------------------

// 1/65535 rounded to single precision. Every float path multiplies by this
// constant (it never divides by 65535), so a value passed through unchanged
// may come back one unit lower after MP_ToU16.
constexpr float MP_INV65535 = 1.5259021893e-5f;

inline float MP_ToFloat(uint16_t v)
{
    return float(v) * MP_INV65535;
}

// trunc(x * 65535) for an x the caller already holds in 0..1. The product is
// the exact one (a float times 65535 fits a double without rounding), so a
// level that went through MP_ToFloat comes back as itself or, for about half
// of all levels, one lower: MP_INV65535 lies just below 1/65535.
inline uint16_t MP_ToU16(float x)
{
    return uint16_t(int(double(x) * 65535.0));
}

// Same as MP_ToU16, but clamps x to 0..1 first (MP_ClampUnit); NaN becomes 0.
inline uint16_t MP_ToU16Clamped(float x)
{
    return uint16_t(int(double(MP_Limit(x, 0.0f, 1.0f)) * 65535.0));
}

// A value already in 16-bit units (0..65535 as a float) to a sample:
// truncation, limited to 0..65535; NaN gives 0.
inline uint16_t MP_UnitsToU16(float v)
{
    // MP_TruncClamp(v, 0, 65535) without its branches: the limits take NaN
    // and everything at or below 0 to 0, everything from 65535 up to 65535.
    return uint16_t(int(MP_Limit(v, 0.0f, 65535.0f)));
}

// trunc(float(x * 65535)): the product rounded to single precision first,
// which can give one level more than MP_ToU16. For x the caller already holds
// in 0..1 (sampler results).
inline uint16_t MP_ToU16Single(float x)
{
    return uint16_t(int(x * 65535.0f));
}

// ---- Fixed point ---------------------------------------------------------------------

// Fixed-point weight trunc(w * one) (one = 16384 for 14 bits, 256 for 8 bits).
// NaN counts as 0 and the result is limited to +-2^30, so that a weight times
// a 16-bit sample (or the sum of three such products) stays far inside 64
// bits. Callers multiply in 64 bits.
inline int64_t MP_FixedPointWeight(float w, float one)
{
    const float v = w * one;
    if (!(v == v))
        return 0;
    if (v > 1073741824.0f)
        return 1073741824;
    if (v < -1073741824.0f)
        return -1073741824;
    return int64_t(v);
}

// 14-bit weight (16384 = 1), the rule of every luminance weight, tint factor
// and mixing amount: trunc(w * 16384) by MP_FixedPointWeight.
inline int64_t MP_Weight14(float w)
{
    return MP_FixedPointWeight(w, 16384.0f);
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

// ---- Sizes -------------------------------------------------------------------------------

// width * height in 64 bits; 0 when a side is not positive.
inline size_t MP_PixelCount(int width, int height)
{
    return width > 0 && height > 0 ? size_t(int64_t(width) * int64_t(height)) : 0;
}
