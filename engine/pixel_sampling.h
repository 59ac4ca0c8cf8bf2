// Single-pixel reads of RGB48 images and 8-bit textures at fractional positions:
// bilinear in 14-bit fixed point (16384 = 1), nearest, clamped or wrapped edges.
// All members are inline leaf functions, safe to call from every worker at once.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"

// Out records of the float forms.
struct MP_float3
{
    float x, y, z;
};
struct MP_float2
{
    float x, y;
};

namespace mp_sampling {

// 1/65535: a 16-bit value enters the 0..1 scale as value * this.
constexpr float kInv65535 = 1.0f / 65535.0f;

// Largest coordinate magnitude that still truncates safely into an int.
constexpr float kCoordLimit = 1073741824.0f; // 2^30

// Clamped members: NaN reads as 0, anything beyond +-2^30 (infinities included)
// is held there, so the float-to-int conversion below never overflows.
inline float sanitizeClamped(float v)
{
    if (!(v == v))
        return 0.0f;
    if (v > kCoordLimit)
        return kCoordLimit;
    if (v < -kCoordLimit)
        return -kCoordLimit;
    return v;
}

// Integer parts and 14-bit weight of a coordinate for the clamped members.
// The weight comes from the unclamped integer part, so positions in (-1, 0)
// get a negative weight (linear extrapolation, as callers expect).
inline void splitClamped(float v, int size, int &a, int &b, int &f)
{
    v = sanitizeClamped(v);
    const int i = (int)v;
    f = int(MP_Weight14(v - (float)i));
    a = i < 0 ? 0 : (i > size - 1 ? size - 1 : i);
    b = a + 1 > size - 1 ? size - 1 : a + 1;
}

// The same with the weight taken from the zoom table (index = trunc(fraction *
// 65535) modulo 65536; a negative fraction wraps to the upper half).
inline void splitClampedZoom(float v, int size, int &a, int &b, int &f)
{
    v = sanitizeClamped(v);
    const int i = (int)v;
    const float frac = v - (float)i;
    f = MP_zoomTable[(int)(frac * 65535.0f) & 0xFFFF];
    a = i < 0 ? 0 : (i > size - 1 ? size - 1 : i);
    b = a + 1 > size - 1 ? size - 1 : a + 1;
}

// Brings a coordinate into 0..size for the wrap-around members, keeping its
// fraction. A modulo replaces stepping by the size: for |v| below 2^24 both give
// the same float (every step towards zero is exact), and huge values cannot hang.
// NaN and infinities have no position on the tile and read as 0.
inline float wrapCoord(float v, int size)
{
    if (!(v - v == 0.0f))
        return 0.0f;
    const float s = (float)size;
    if (v < 0.0f) {
        if (v < -s)
            v = std::fmod(v, s); // exact, in (-s, 0]
        v = v + s;               // may round up to s; the index wrap below handles it
    } else if (v >= s) {
        v = std::fmod(v, s);
    }
    return v;
}

inline void splitWrapped(float v, int size, int &a, int &b, int &f)
{
    v = wrapCoord(v, size);
    int i = (int)v;
    f = int(MP_Weight14(v - (float)i));
    if (i >= size)
        i -= size;
    a = i;
    b = i + 1;
    if (b >= size)
        b -= size;
}

// Nearest index with wrap-around: trunc first, then into 0..size-1 (so -0.5
// reads index 0).
inline int wrapIndex(float v, int size)
{
    v = sanitizeClamped(v);
    int i = (int)v % size;
    if (i < 0)
        i += size;
    return i;
}

inline int clampIndex(float v, int size)
{
    const int i = (int)sanitizeClamped(v);
    return i < 0 ? 0 : (i > size - 1 ? size - 1 : i);
}

// Wide members: an index outside 0..size-1 (negative ones included, compared
// as unsigned 64-bit) becomes size-1.
inline int64_t wideIndex(int64_t i, int size)
{
    return (uint64_t)i >= (uint64_t)(int64_t)size ? (int64_t)size - 1 : i;
}

// One 16-bit channel: vertical pair first, then horizontal. A negative
// weight (a position left of or above the image) extrapolates: a step's
// value may reach twice the 16-bit range, and the products of the second step
// would pass 2^31, so both steps are summed in 64 bits.
inline int lerp16(const uint16_t *p00, const uint16_t *p01, const uint16_t *p10, const uint16_t *p11,
                  int fx, int fy, int c)
{
    // p00 = (xa, ya), p01 = (xa, yb), p10 = (xb, ya), p11 = (xb, yb)
    const int64_t left = MP_ShiftRightFloor(int64_t(fy) * p01[c] + int64_t(16384 - fy) * p00[c], 14);
    const int64_t right = MP_ShiftRightFloor(int64_t(fy) * p11[c] + int64_t(16384 - fy) * p10[c], 14);
    return int(MP_ShiftRightFloor(int64_t(fx) * right + int64_t(16384 - fx) * left, 14));
}

// One 8-bit channel: the vertical step shifts by 6, leaving left/right on the
// 16-bit scale (byte * 256).
inline int lerp8(const uint8_t *p00, const uint8_t *p01, const uint8_t *p10, const uint8_t *p11, int fx,
                 int fy, int c)
{
    const int left = MP_ShiftRightFloor(fy * p01[c] + (16384 - fy) * p00[c], 6);
    const int right = MP_ShiftRightFloor(fy * p11[c] + (16384 - fy) * p10[c], 6);
    return MP_ShiftRightFloor(fx * right + (16384 - fx) * left, 14);
}

// Pointer to pixel (x, y) of a 3-channel image; offsets in 64 bits.
template <typename T> inline const T *px(const T *d, int x, int y, int width)
{
    return d + ((int64_t)y * width + x) * 3;
}

struct Corners16
{
    const uint16_t *p00, *p01, *p10, *p11;
    int fx, fy;
};
struct Corners8
{
    const uint8_t *p00, *p01, *p10, *p11;
    int fx, fy;
};

inline Corners16 cornersClamped(float x, float y, int w, int h, const uint16_t *d)
{
    int xa, xb, ya, yb, fx, fy;
    splitClamped(x, w, xa, xb, fx);
    splitClamped(y, h, ya, yb, fy);
    return {px(d, xa, ya, w), px(d, xa, yb, w), px(d, xb, ya, w), px(d, xb, yb, w), fx, fy};
}
inline Corners16 cornersWrapped(float x, float y, int w, int h, const uint16_t *d)
{
    int xa, xb, ya, yb, fx, fy;
    splitWrapped(x, w, xa, xb, fx);
    splitWrapped(y, h, ya, yb, fy);
    return {px(d, xa, ya, w), px(d, xa, yb, w), px(d, xb, ya, w), px(d, xb, yb, w), fx, fy};
}
inline Corners8 cornersClamped(float x, float y, int w, int h, const uint8_t *d)
{
    int xa, xb, ya, yb, fx, fy;
    splitClamped(x, w, xa, xb, fx);
    splitClamped(y, h, ya, yb, fy);
    return {px(d, xa, ya, w), px(d, xa, yb, w), px(d, xb, ya, w), px(d, xb, yb, w), fx, fy};
}
inline Corners8 cornersWrapped(float x, float y, int w, int h, const uint8_t *d)
{
    int xa, xb, ya, yb, fx, fy;
    splitWrapped(x, w, xa, xb, fx);
    splitWrapped(y, h, ya, yb, fy);
    return {px(d, xa, ya, w), px(d, xa, yb, w), px(d, xb, ya, w), px(d, xb, yb, w), fx, fy};
}

inline int lerp(const Corners16 &k, int c)
{
    return lerp16(k.p00, k.p01, k.p10, k.p11, k.fx, k.fy, c);
}
inline int lerp(const Corners8 &k, int c)
{
    return lerp8(k.p00, k.p01, k.p10, k.p11, k.fx, k.fy, c);
}

// Wide rule for both axes of a bilinear read.
inline Corners16 cornersWide(float x, float y, int w, int h, const uint16_t *d)
{
    x = sanitizeClamped(x);
    y = sanitizeClamped(y);
    const int ix = (int)x, iy = (int)y;
    const int fx = int(MP_Weight14(x - (float)ix));
    const int fy = int(MP_Weight14(y - (float)iy));
    const int64_t xa = wideIndex(ix, w), xb = wideIndex(xa + 1, w);
    const int64_t ya = wideIndex(iy, h), yb = wideIndex(ya + 1, h);
    return {d + (ya * w + xa) * 3, d + (yb * w + xa) * 3, d + (ya * w + xb) * 3, d + (yb * w + xb) * 3, fx, fy};
}

} // namespace mp_sampling

// ---------------------------------------------------------------------------
// RGB48, clamped edges

inline MP_float3 *MP_tex2D16intBilinear(MP_float3 *out, float x, float y, int width, int height,
                                        const uint16_t *data)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersClamped(x, y, width, height, data);
    out->x = (float)mp_sampling::lerp(k, 0) * mp_sampling::kInv65535;
    out->y = (float)mp_sampling::lerp(k, 1) * mp_sampling::kInv65535;
    out->z = (float)mp_sampling::lerp(k, 2) * mp_sampling::kInv65535;
    return out;
}

inline float MP_tex2D16intBilinearR(float x, float y, int width, int height, const uint16_t *data)
{
    return (float)mp_sampling::lerp(mp_sampling::cornersClamped(x, y, width, height, data), 0) *
           mp_sampling::kInv65535;
}
inline float MP_tex2D16intBilinearG(float x, float y, int width, int height, const uint16_t *data)
{
    return (float)mp_sampling::lerp(mp_sampling::cornersClamped(x, y, width, height, data), 1) *
           mp_sampling::kInv65535;
}
inline float MP_tex2D16intBilinearB(float x, float y, int width, int height, const uint16_t *data)
{
    return (float)mp_sampling::lerp(mp_sampling::cornersClamped(x, y, width, height, data), 2) *
           mp_sampling::kInv65535;
}

inline void MP_tex2D16intBilinearInt(float x, float y, int width, int height, const uint16_t *data, int *r,
                                     int *g, int *b)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersClamped(x, y, width, height, data);
    *r = mp_sampling::lerp(k, 0);
    *g = mp_sampling::lerp(k, 1);
    *b = mp_sampling::lerp(k, 2);
}

// Adds to the accumulators; never clears them.
inline void MP_tex2D16intBilinearAddInt(float x, float y, int width, int height, const uint16_t *data, int *r,
                                        int *g, int *b)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersClamped(x, y, width, height, data);
    *r += mp_sampling::lerp(k, 0);
    *g += mp_sampling::lerp(k, 1);
    *b += mp_sampling::lerp(k, 2);
}

inline void MP_tex2D16intBilinearUShort(float x, float y, int width, int height, const uint16_t *data,
                                        uint16_t *r, uint16_t *g, uint16_t *b)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersClamped(x, y, width, height, data);
    *r = (uint16_t)mp_sampling::lerp(k, 0);
    *g = (uint16_t)mp_sampling::lerp(k, 1);
    *b = (uint16_t)mp_sampling::lerp(k, 2);
}

inline int MP_tex2D16intBilinearGInt(float x, float y, int width, int height, const uint16_t *data)
{
    return mp_sampling::lerp(mp_sampling::cornersClamped(x, y, width, height, data), 1);
}

// Indices outside the image (negative ones too) read the last column/row.
inline void MP_tex2D16intBilinearIntWide(float x, float y, int width, int height, const uint16_t *data, int *r,
                                         int *g, int *b)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersWide(x, y, width, height, data);
    *r = mp_sampling::lerp(k, 0);
    *g = mp_sampling::lerp(k, 1);
    *b = mp_sampling::lerp(k, 2);
}

// ---------------------------------------------------------------------------
// RGB48, wrap-around (the image is a tile repeated in both directions)

inline void MP_tex2D16intBilinearSeemless(MP_float3 *out, float x, float y, int width, int height,
                                          const uint16_t *data)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersWrapped(x, y, width, height, data);
    out->x = (float)mp_sampling::lerp(k, 0) * mp_sampling::kInv65535;
    out->y = (float)mp_sampling::lerp(k, 1) * mp_sampling::kInv65535;
    out->z = (float)mp_sampling::lerp(k, 2) * mp_sampling::kInv65535;
}

inline void MP_tex2D16intBilinearSeemlessInt(float x, float y, int width, int height, const uint16_t *data,
                                             int *r, int *g, int *b)
{
    const mp_sampling::Corners16 k = mp_sampling::cornersWrapped(x, y, width, height, data);
    *r = mp_sampling::lerp(k, 0);
    *g = mp_sampling::lerp(k, 1);
    *b = mp_sampling::lerp(k, 2);
}

inline float MP_tex2D16intBilinearSeemlessG(float x, float y, int width, int height, const uint16_t *data)
{
    return (float)mp_sampling::lerp(mp_sampling::cornersWrapped(x, y, width, height, data), 1) *
           mp_sampling::kInv65535;
}

// ---------------------------------------------------------------------------
// 8-bit textures (3 bytes per pixel); results on the 16-bit scale (byte * 256)

inline void MP_tex2D8intBilinear(MP_float3 *out, float x, float y, int width, int height, const uint8_t *data)
{
    const mp_sampling::Corners8 k = mp_sampling::cornersClamped(x, y, width, height, data);
    out->x = (float)mp_sampling::lerp(k, 0) * mp_sampling::kInv65535;
    out->y = (float)mp_sampling::lerp(k, 1) * mp_sampling::kInv65535;
    out->z = (float)mp_sampling::lerp(k, 2) * mp_sampling::kInv65535;
}

inline void MP_tex2D8intBilinearRG(MP_float2 *out, float x, float y, int width, int height, const uint8_t *data)
{
    const mp_sampling::Corners8 k = mp_sampling::cornersClamped(x, y, width, height, data);
    out->x = (float)mp_sampling::lerp(k, 0) * mp_sampling::kInv65535;
    out->y = (float)mp_sampling::lerp(k, 1) * mp_sampling::kInv65535;
}

inline int MP_tex2D8intBilinearGInt(float x, float y, int width, int height, const uint8_t *data)
{
    return mp_sampling::lerp(mp_sampling::cornersClamped(x, y, width, height, data), 1);
}

inline void MP_tex2D8intBilinearSeemless(MP_float3 *out, float x, float y, int width, int height,
                                         const uint8_t *data)
{
    const mp_sampling::Corners8 k = mp_sampling::cornersWrapped(x, y, width, height, data);
    out->x = (float)mp_sampling::lerp(k, 0) * mp_sampling::kInv65535;
    out->y = (float)mp_sampling::lerp(k, 1) * mp_sampling::kInv65535;
    out->z = (float)mp_sampling::lerp(k, 2) * mp_sampling::kInv65535;
}

inline float MP_tex2D8intBilinearSeemlessG(float x, float y, int width, int height, const uint8_t *data)
{
    return (float)mp_sampling::lerp(mp_sampling::cornersWrapped(x, y, width, height, data), 1) *
           mp_sampling::kInv65535;
}

inline int MP_tex2D8intBilinearSeemlessGInt(float x, float y, int width, int height, const uint8_t *data)
{
    return mp_sampling::lerp(mp_sampling::cornersWrapped(x, y, width, height, data), 1);
}

// Two textures of one size read at the same position: three floats of the first
// into out1[0..2]; channels 0 and 2 of the second into out2[0] and out2[2]
// (out2[1] is left as it is).
inline void MP_tex2D8intBilinearSeemlessPair(float x, float y, int width, int height, const uint8_t *data1,
                                             const uint8_t *data2, float *out1, float *out2)
{
    const mp_sampling::Corners8 k1 = mp_sampling::cornersWrapped(x, y, width, height, data1);
    // Same offsets in the second buffer.
    const mp_sampling::Corners8 k2 = {data2 + (k1.p00 - data1), data2 + (k1.p01 - data1),
                                      data2 + (k1.p10 - data1), data2 + (k1.p11 - data1), k1.fx, k1.fy};
    out1[0] = (float)mp_sampling::lerp(k1, 0) * mp_sampling::kInv65535;
    out1[1] = (float)mp_sampling::lerp(k1, 1) * mp_sampling::kInv65535;
    out1[2] = (float)mp_sampling::lerp(k1, 2) * mp_sampling::kInv65535;
    out2[0] = (float)mp_sampling::lerp(k2, 0) * mp_sampling::kInv65535;
    out2[2] = (float)mp_sampling::lerp(k2, 2) * mp_sampling::kInv65535;
}

// ---------------------------------------------------------------------------
// Zoom-table members: both weights from MP_zoomTable (the interpolation kind
// chosen by MP_UI_CalcZoomTable); clamped edges.

inline void MP_tex2D16intBilinearZoomTable(float x, float y, int width, int height, const uint16_t *data,
                                           uint16_t *target)
{
    int xa, xb, ya, yb, fx, fy;
    mp_sampling::splitClampedZoom(x, width, xa, xb, fx);
    mp_sampling::splitClampedZoom(y, height, ya, yb, fy);
    using mp_sampling::px;
    const uint16_t *p00 = px(data, xa, ya, width), *p01 = px(data, xa, yb, width);
    const uint16_t *p10 = px(data, xb, ya, width), *p11 = px(data, xb, yb, width);
    for (int c = 0; c < 3; ++c)
        target[c] = (uint16_t)mp_sampling::lerp16(p00, p01, p10, p11, fx, fy, c);
}

// One output row of `width` pixels from source row y, sampling x0, x0+dx, ...
// (x advances by float addition); `width` is also the source row length.
inline void MP_tex2D16intBilinearZoomTableRow(float x0, float dx, float y, int width, int height,
                                              const uint16_t *source, uint16_t *target)
{
    int ya, yb, fy;
    mp_sampling::splitClampedZoom(y, height, ya, yb, fy);
    const uint16_t *rowA = source + (int64_t)ya * width * 3;
    const uint16_t *rowB = source + (int64_t)yb * width * 3;
    float x = x0;
    for (int i = 0; i < width; ++i) {
        int xa, xb, fx;
        mp_sampling::splitClampedZoom(x, width, xa, xb, fx);
        uint16_t *t = target + (int64_t)i * 3;
        for (int c = 0; c < 3; ++c)
            t[c] = (uint16_t)mp_sampling::lerp16(rowA + xa * 3, rowB + xa * 3, rowA + xb * 3, rowB + xb * 3, fx,
                                                 fy, c);
        x = x + dx;
    }
}

// As above, but a target pixel whose trunc(x) lies outside 0..width-1 (or whose
// x is NaN) is left unchanged.
inline void MP_tex2D16intBilinearZoomTableRowNoClip(float x0, float dx, float y, int width, int height,
                                                    const uint16_t *source, uint16_t *target)
{
    int ya, yb, fy;
    mp_sampling::splitClampedZoom(y, height, ya, yb, fy);
    const uint16_t *rowA = source + (int64_t)ya * width * 3;
    const uint16_t *rowB = source + (int64_t)yb * width * 3;
    const float w = (float)width;
    float x = x0;
    for (int i = 0; i < width; ++i) {
        // trunc(x) in 0..width-1  <=>  -1 < x < width
        if (x > -1.0f && x < w) {
            int xa, xb, fx;
            mp_sampling::splitClampedZoom(x, width, xa, xb, fx);
            uint16_t *t = target + (int64_t)i * 3;
            for (int c = 0; c < 3; ++c)
                t[c] = (uint16_t)mp_sampling::lerp16(rowA + xa * 3, rowB + xa * 3, rowA + xb * 3, rowB + xb * 3,
                                                     fx, fy, c);
        }
        x = x + dx;
    }
}

// ---------------------------------------------------------------------------
// Nearest pixel

inline void MP_tex2D16intClipInt(float x, float y, int width, int height, const uint16_t *data, int *r, int *g,
                                 int *b)
{
    const uint16_t *p = mp_sampling::px(data, mp_sampling::clampIndex(x, width),
                                        mp_sampling::clampIndex(y, height), width);
    *r = p[0];
    *g = p[1];
    *b = p[2];
}

inline void MP_tex2D8intClipInt(float x, float y, int width, int height, const uint8_t *data, int *r, int *g,
                                int *b)
{
    const uint8_t *p = mp_sampling::px(data, mp_sampling::clampIndex(x, width),
                                       mp_sampling::clampIndex(y, height), width);
    *r = p[0] << 8;
    *g = p[1] << 8;
    *b = p[2] << 8;
}

inline void MP_tex2D16intClipIntWide(float x, float y, int width, int height, const uint16_t *data, int *r,
                                     int *g, int *b)
{
    const int64_t ix = mp_sampling::wideIndex((int)mp_sampling::sanitizeClamped(x), width);
    const int64_t iy = mp_sampling::wideIndex((int)mp_sampling::sanitizeClamped(y), height);
    const uint16_t *p = data + (iy * width + ix) * 3;
    *r = p[0];
    *g = p[1];
    *b = p[2];
}

inline void MP_tex2D16intForBilinearSeemless(MP_float3 *out, float x, float y, int width, int height,
                                             const uint16_t *data)
{
    const uint16_t *p = mp_sampling::px(data, mp_sampling::wrapIndex(x, width),
                                        mp_sampling::wrapIndex(y, height), width);
    out->x = (float)p[0] * mp_sampling::kInv65535;
    out->y = (float)p[1] * mp_sampling::kInv65535;
    out->z = (float)p[2] * mp_sampling::kInv65535;
}
