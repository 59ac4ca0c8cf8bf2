// Rectangle resampling of RGB48 images and 16-bit planes: copy, bilinear, box averaging.
#include "engine/resampling.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/thread_pool.h"

namespace {

// The eleven arguments of a call with the sizes made integral and the steps derived.
struct ZoomArgs
{
    int targetWidth, targetHeight, targetPitch; // pixels (values for one-channel planes)
    int sourceWidth, sourceHeight;
    float x0, y0, x1, y1;
    float stepX, stepY;
    const uint16_t *source;
    uint16_t *target;
};

// Work block of the multithreaded forms: one resampling at a time, written by the
// launcher before its bands start.
ZoomArgs s_zoomWork;

// Checks and converts the arguments; false when nothing may be written.
bool prepare(ZoomArgs &a, float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
             float y1, const uint16_t *source, uint16_t *target)
{
    if (!source || !target || !(tw > 0.0f) || !(th > 0.0f))
        return false;
    a.targetWidth = MP_SizeFromFloat(tw);
    a.targetHeight = MP_SizeFromFloat(th);
    a.targetPitch = MP_SizeFromFloat(tp);
    a.sourceWidth = MP_SizeFromFloat(sw);
    a.sourceHeight = MP_SizeFromFloat(sh);
    // An empty source has no pixel to clamp to.
    if (a.sourceWidth < 1 || a.sourceHeight < 1)
        return false;
    // The rectangle and the steps are truncated to ints below: keep them finite
    // and well inside the int range.
    const float limit = 1073741824.0f; // 2^30
    for (float v : {x0, y0, x1, y1, (x1 - x0) / tw, (y1 - y0) / th})
        if (!(v > -limit && v < limit))
            return false;
    a.x0 = x0;
    a.y0 = y0;
    a.x1 = x1;
    a.y1 = y1;
    a.stepX = (x1 - x0) / tw;
    a.stepY = (y1 - y0) / th;
    a.source = source;
    a.target = target;
    return true;
}

// Clamped source index per the bilinear rule.
inline int clampTo(int i, int size)
{
    return i < 0 ? 0 : (i >= size ? size - 1 : i);
}

// Integer part and 14-bit weight of a source coordinate (weight from the unclamped part).
inline void splitCoord(float s, int &i, int &w)
{
    s = mp_sampling::sanitizeClamped(s);
    i = (int)s;
    w = int(MP_Weight14(s - (float)i));
}

void bilinearRowsRGB48(const ZoomArgs &a, int t0, int t1)
{
    if (t0 >= t1 || a.targetWidth <= 0)
        return;
    // Per target column: xa, xb, wx.
    int *cols = new (std::nothrow) int[(size_t)a.targetWidth * 3];
    if (!cols)
        return;
    for (int i = 0; i < a.targetWidth; ++i) {
        int ix, wx;
        splitCoord(a.x0 + (float)i * a.stepX, ix, wx);
        const int xa = clampTo(ix, a.sourceWidth);
        cols[i * 3 + 0] = xa * 3;
        cols[i * 3 + 1] = clampTo(xa + 1, a.sourceWidth) * 3;
        cols[i * 3 + 2] = wx;
    }
    const int64_t srcRow = (int64_t)a.sourceWidth * 3;
    for (int t = t0; t < t1; ++t) {
        int iy, wy;
        splitCoord(a.y0 + (float)t * a.stepY, iy, wy);
        const int ya = clampTo(iy, a.sourceHeight);
        const int yb = clampTo(ya + 1, a.sourceHeight);
        const uint16_t *rowA = a.source + ya * srcRow;
        const uint16_t *rowB = a.source + yb * srcRow;
        const int wy1 = 16384 - wy;
        uint16_t *d = a.target + (int64_t)t * a.targetPitch * 3;
        for (int i = 0; i < a.targetWidth; ++i, d += 3) {
            const int xa = cols[i * 3], xb = cols[i * 3 + 1], wx = cols[i * 3 + 2];
            const int wx1 = 16384 - wx;
            for (int c = 0; c < 3; ++c) {
                const int left = MP_ShiftRightFloor(wy * rowB[xa + c] + wy1 * rowA[xa + c], 14);
                const int right = MP_ShiftRightFloor(wy * rowB[xb + c] + wy1 * rowA[xb + c], 14);
                d[c] = (uint16_t)MP_ShiftRightFloor(wx * right + wx1 * left, 14);
            }
        }
    }
    delete[] cols;
}

void bilinearRowsGrey16(const ZoomArgs &a, int t0, int t1)
{
    if (t0 >= t1 || a.targetWidth <= 0)
        return;
    // Per target column: xa, xb, wx, 16384 - wx.
    int *cols = new (std::nothrow) int[(size_t)a.targetWidth * 4];
    if (!cols)
        return;
    for (int i = 0; i < a.targetWidth; ++i) {
        int ix, wx;
        splitCoord(a.x0 + (float)i * a.stepX, ix, wx);
        const int xa = clampTo(ix, a.sourceWidth);
        cols[i * 4 + 0] = xa;
        cols[i * 4 + 1] = clampTo(xa + 1, a.sourceWidth);
        cols[i * 4 + 2] = wx;
        cols[i * 4 + 3] = 16384 - wx;
    }
    for (int t = t0; t < t1; ++t) {
        int iy, wy;
        splitCoord(a.y0 + (float)t * a.stepY, iy, wy);
        const int ya = clampTo(iy, a.sourceHeight);
        const int yb = clampTo(ya + 1, a.sourceHeight);
        const uint16_t *rowA = a.source + (int64_t)ya * a.sourceWidth;
        const uint16_t *rowB = a.source + (int64_t)yb * a.sourceWidth;
        const int wy1 = 16384 - wy;
        uint16_t *d = a.target + (int64_t)t * a.targetPitch;
        for (int i = 0; i < a.targetWidth; ++i) {
            const int *c = cols + i * 4;
            const int left = MP_ShiftRightFloor(wy * rowB[c[0]] + wy1 * rowA[c[0]], 14);
            const int right = MP_ShiftRightFloor(wy * rowB[c[1]] + wy1 * rowA[c[1]], 14);
            d[i] = (uint16_t)MP_ShiftRightFloor(c[2] * right + c[3] * left, 14);
        }
    }
    delete[] cols;
}

void areaRowsRGB48(const ZoomArgs &a, int t0, int t1)
{
    const int hx = (int)(a.stepX * 0.5f);
    const int hy = (int)(a.stepY * 0.5f);
    const int X0 = (int)mp_sampling::sanitizeClamped(a.x0);
    const int Y0 = (int)mp_sampling::sanitizeClamped(a.y0);
    const int64_t srcRow = (int64_t)a.sourceWidth * 3;
    for (int t = t0; t < t1; ++t) {
        const int yc = Y0 + (int)((float)t * a.stepY);
        const int ry0 = yc - hy < 0 ? 0 : yc - hy;
        const int ry1 = yc + hy > a.sourceHeight ? a.sourceHeight : yc + hy;
        uint16_t *d = a.target + (int64_t)t * a.targetPitch * 3;
        for (int i = 0; i < a.targetWidth; ++i, d += 3) {
            const int xc = X0 + (int)((float)i * a.stepX);
            const int rx0 = xc - hx < 0 ? 0 : xc - hx;
            const int rx1 = xc + hx > a.sourceWidth ? a.sourceWidth : xc + hx;
            if (rx0 >= rx1 || ry0 >= ry1)
                continue; // box entirely outside the source: nothing to average
            // 64-bit sums: a box of more than 32768 pixels of 65535 passes 2^31.
            int64_t sr = 0, sg = 0, sb = 0;
            for (int y = ry0; y < ry1; ++y) {
                const uint16_t *s = a.source + y * srcRow + (int64_t)rx0 * 3;
                const uint16_t *e = s + (int64_t)(rx1 - rx0) * 3;
                for (; s < e; s += 3) {
                    sr += s[0];
                    sg += s[1];
                    sb += s[2];
                }
            }
            const int64_t n = (int64_t)(rx1 - rx0) * (ry1 - ry0);
            const float r = 1.0f / (float)n;
            d[0] = (uint16_t)(int)((float)sr * r);
            d[1] = (uint16_t)(int)((float)sg * r);
            d[2] = (uint16_t)(int)((float)sb * r);
        }
    }
}

// The box averages of areaRowsRGB48 from column sums: for each target row the
// samples of its box rows are first added column by column (16-bit samples in
// 32-bit lanes, exact for boxes of up to 32768 rows), then each target pixel
// adds the column sums of its box. The integer sums are the very ones of the
// pixel-by-pixel loop, so every word is the same; the source is read once
// per target row instead of once per box. scratch holds three words per
// source column.
void areaRowsRGB48ByColumns(const ZoomArgs &a, int t0, int t1, uint32_t *scratch)
{
    const int hx = (int)(a.stepX * 0.5f);
    const int hy = (int)(a.stepY * 0.5f);
    const int X0 = (int)mp_sampling::sanitizeClamped(a.x0);
    const int Y0 = (int)mp_sampling::sanitizeClamped(a.y0);
    const int64_t srcRow = (int64_t)a.sourceWidth * 3;
    if (a.targetWidth <= 0)
        return;
    // The columns any box of a row reaches (the box centres rise with i).
    int64_t c0 = (int64_t)X0 - hx;
    int64_t c1 = (int64_t)X0 + (int)((float)(a.targetWidth - 1) * a.stepX) + hx;
    c0 = c0 < 0 ? 0 : c0;
    c1 = c1 > a.sourceWidth ? a.sourceWidth : c1;
    if (c0 >= c1)
        return;
    for (int t = t0; t < t1; ++t) {
        const int yc = Y0 + (int)((float)t * a.stepY);
        const int ry0 = yc - hy < 0 ? 0 : yc - hy;
        const int ry1 = yc + hy > a.sourceHeight ? a.sourceHeight : yc + hy;
        if (ry0 >= ry1)
            continue;
        const int64_t k0 = c0 * 3, k1 = c1 * 3;
        std::memset(scratch + k0, 0, size_t(k1 - k0) * sizeof(uint32_t));
        for (int y = ry0; y < ry1; ++y) {
            const uint16_t *s = a.source + y * srcRow;
            int64_t k = k0;
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            for (; k + 8 <= k1; k += 8) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + k));
                __m128i *acc = reinterpret_cast<__m128i *>(scratch + k);
                _mm_storeu_si128(acc, _mm_add_epi32(_mm_loadu_si128(acc), _mm_unpacklo_epi16(v, zero)));
                _mm_storeu_si128(acc + 1, _mm_add_epi32(_mm_loadu_si128(acc + 1), _mm_unpackhi_epi16(v, zero)));
            }
#endif
            for (; k < k1; ++k)
                scratch[k] += s[k];
        }
        uint16_t *d = a.target + (int64_t)t * a.targetPitch * 3;
        for (int i = 0; i < a.targetWidth; ++i, d += 3) {
            const int xc = X0 + (int)((float)i * a.stepX);
            const int rx0 = xc - hx < 0 ? 0 : xc - hx;
            const int rx1 = xc + hx > a.sourceWidth ? a.sourceWidth : xc + hx;
            if (rx0 >= rx1)
                continue;
            int64_t sr = 0, sg = 0, sb = 0;
            for (const uint32_t *c = scratch + (int64_t)rx0 * 3, *e = scratch + (int64_t)rx1 * 3; c < e; c += 3) {
                sr += c[0];
                sg += c[1];
                sb += c[2];
            }
            const int64_t n = (int64_t)(rx1 - rx0) * (ry1 - ry0);
            const float r = 1.0f / (float)n;
            d[0] = (uint16_t)(int)((float)sr * r);
            d[1] = (uint16_t)(int)((float)sg * r);
            d[2] = (uint16_t)(int)((float)sb * r);
        }
    }
}

void copyRows(const ZoomArgs &a)
{
    const int X0 = (int)a.x0, Y0 = (int)a.y0;
    const size_t rowBytes = (size_t)a.targetWidth * 6;
    for (int r = 0; r < a.targetHeight; ++r)
        memcpy(a.target + (int64_t)r * a.targetPitch * 3,
               a.source + ((int64_t)(Y0 + r) * a.sourceWidth + X0) * 3, rowBytes);
}

// True when the copied rectangle lies inside the source (the copy reads it unchecked).
bool copyFits(const ZoomArgs &a)
{
    if (!(a.x0 >= 0.0f) || !(a.y0 >= 0.0f) || a.x0 >= 2147483648.0f || a.y0 >= 2147483648.0f)
        return false;
    const int64_t X0 = (int64_t)a.x0, Y0 = (int64_t)a.y0;
    return X0 + a.targetWidth <= a.sourceWidth && Y0 + a.targetHeight <= a.sourceHeight;
}

// Target rows split into T = thread count bands, band k ending at
// trunc(targetHeight * k / T) in floating point; every band is queued, empty
// ones too, then all are awaited.
void runBands(MP_TaskFunc worker, float targetHeight, int rows)
{
    const int T = MP_UI_GetThreadCount();
    TaskFuncParams tfp = {};
    tfp.work = &s_zoomWork;
    int start = 0;
    for (int k = 1; k <= T; ++k) {
        int end = (int)(targetHeight * (float)k / (float)T);
        if (end > rows)
            end = rows;
        if (end < start)
            end = start;
        tfp.first = start;
        tfp.end = end;
        MP_MT_SubmitTask(worker, tfp);
        start = end;
    }
    MP_MT_WaitForTasks();
}

void bilinearWorker(TaskFuncParams tfp)
{
    bilinearRowsRGB48(*static_cast<const ZoomArgs *>(tfp.work), tfp.first, tfp.end);
}
void areaWorker(TaskFuncParams tfp)
{
    areaRowsRGB48(*static_cast<const ZoomArgs *>(tfp.work), tfp.first, tfp.end);
}
void grey16Worker(TaskFuncParams tfp)
{
    bilinearRowsGrey16(*static_cast<const ZoomArgs *>(tfp.work), tfp.first, tfp.end);
}

enum class Method { Copy, Bilinear, Area };

Method chooseMethod(float tw, float th, float x0, float y0, float x1, float y1)
{
    if (tw == x1 - x0 && th == y1 - y0)
        return Method::Copy;
    const float qx = (x1 - x0) / tw;
    const float qy = (y1 - y0) / th;
    if (qx < 2.0f || qy < 2.0f)
        return Method::Bilinear;
    return Method::Area;
}

} // namespace

void MP_copyRectRGB48(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1, float y1,
                      const uint16_t *source, uint16_t *target)
{
    ZoomArgs a;
    if (!prepare(a, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        return;
    // A rectangle reaching outside the source would be read out of bounds.
    if (!copyFits(a))
        return;
    copyRows(a);
}

void MP_zoomBilinearRGB48(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                          float y1, const uint16_t *source, uint16_t *target)
{
    ZoomArgs a;
    if (prepare(a, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        bilinearRowsRGB48(a, 0, a.targetHeight);
}

void MP_zoomAreaRGB48(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1, float y1,
                      const uint16_t *source, uint16_t *target)
{
    ZoomArgs a;
    if (prepare(a, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        areaRowsRGB48(a, 0, a.targetHeight);
}

void MP_MT_zoomBilinearRGB48(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                             float y1, const uint16_t *source, uint16_t *target)
{
    if (prepare(s_zoomWork, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        runBands(bilinearWorker, th, s_zoomWork.targetHeight);
}

void MP_MT_zoomAreaRGB48(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                         float y1, const uint16_t *source, uint16_t *target)
{
    if (prepare(s_zoomWork, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        runBands(areaWorker, th, s_zoomWork.targetHeight);
}

void MP_MT_ZoomGrey16Buffer(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                            float y1, const uint16_t *source, uint16_t *target)
{
    if (prepare(s_zoomWork, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        runBands(grey16Worker, th, s_zoomWork.targetHeight);
}

void MP_UI_zoomPreviewPicture(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                              float y1, const uint16_t *source, uint16_t *target)
{
    ZoomArgs a;
    if (!prepare(a, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        return;
    switch (chooseMethod(tw, th, x0, y0, x1, y1)) {
    case Method::Copy:
        // A rectangle reaching outside the source would be read out of bounds by
        // the copy; the bilinear path clamps at the edges instead.
        if (copyFits(a))
            copyRows(a);
        else
            bilinearRowsRGB48(a, 0, a.targetHeight);
        break;
    case Method::Bilinear:
        bilinearRowsRGB48(a, 0, a.targetHeight);
        break;
    case Method::Area:
        areaRowsRGB48(a, 0, a.targetHeight);
        break;
    }
}

void MP_MT_zoomPreviewPicture(float tw, float th, float tp, float sw, float sh, float x0, float y0, float x1,
                              float y1, const uint16_t *source, uint16_t *target)
{
    ZoomArgs a;
    if (!prepare(a, tw, th, tp, sw, sh, x0, y0, x1, y1, source, target))
        return;
    switch (chooseMethod(tw, th, x0, y0, x1, y1)) {
    case Method::Copy: // single-threaded in both entries
        if (copyFits(a))
            copyRows(a);
        else
            MP_MT_zoomBilinearRGB48(tw, th, tp, sw, sh, x0, y0, x1, y1, source, target);
        break;
    case Method::Bilinear:
        MP_MT_zoomBilinearRGB48(tw, th, tp, sw, sh, x0, y0, x1, y1, source, target);
        break;
    case Method::Area:
        MP_MT_zoomAreaRGB48(tw, th, tp, sw, sh, x0, y0, x1, y1, source, target);
        break;
    }
}

void MP_MT_zoomPreviewPictureByColumns(float tw, float th, float tp, float sw, float sh, float x0, float y0,
                                       float x1, float y1, const uint16_t *source, uint16_t *target)
{
    const MP_ZoomRequest request{tw, th, tp, sw, sh, x0, y0, x1, y1, source, target};
    MP_MT_zoomPreviewPicturesByColumns(&request, 1);
}

namespace {

void areaByColumnsWorker(TaskFuncParams t)
{
    const ZoomArgs &a = *static_cast<const ZoomArgs *>(t.work);
    std::vector<uint32_t> scratch(size_t(a.sourceWidth) * 3);
    areaRowsRGB48ByColumns(a, t.first, t.end, scratch.data());
}

} // namespace

void MP_MT_zoomPreviewPicturesByColumns(const MP_ZoomRequest *requests, int count)
{
    std::vector<ZoomArgs> areas;
    areas.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const MP_ZoomRequest &r = requests[i];
        ZoomArgs a;
        if (!prepare(a, r.targetWidth, r.targetHeight, r.targetPitch, r.sourceWidth, r.sourceHeight, r.x0, r.y0,
                     r.x1, r.y1, r.source, r.target))
            continue;
        // Boxes of more rows than the 32-bit column sums hold exactly take the
        // pixel-by-pixel route.
        if (chooseMethod(r.targetWidth, r.targetHeight, r.x0, r.y0, r.x1, r.y1) != Method::Area ||
            (int)(a.stepY * 0.5f) > 16384) {
            MP_MT_zoomPreviewPicture(r.targetWidth, r.targetHeight, r.targetPitch, r.sourceWidth, r.sourceHeight,
                                     r.x0, r.y0, r.x1, r.y1, r.source, r.target);
            continue;
        }
        areas.push_back(a);
    }
    // Each target's rows cut as MP_MT_RunRange cuts them, all queued before
    // the one wait.
    for (ZoomArgs &a : areas) {
        TaskFuncParams t{};
        t.work = &a;
        MP_MT_SubmitRange(areaByColumnsWorker, t, 0, a.targetHeight);
    }
    MP_MT_WaitForTasks();
}
