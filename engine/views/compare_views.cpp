// Compare views: split compare, luminance scale and super-resolution compare.
#include "engine/views/compare_views.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/views/display_conversion.h"
#include "engine/views/fitted_views.h"
#include "engine/views/view_bands.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
// Keeps a truncated coordinate within 2^30 either way, so adding a fit offset to it stays inside
// int.
constexpr int kCoordLimit = 1 << 30;
// Half-width of the band of zone mode 1.
constexpr float kBandHalfWidth = 1.0f / 22.0f;

// Zone table of the compare view, one entry per luminance (R + 2G + B) >> 2.
// Rebuilt on every call on the GUI thread; read by that call's bands only.
uint8_t g_compareZones[65536];

inline int truncLimited(float v)
{
    return MP_TruncClamp(v, -kCoordLimit, kCoordLimit);
}

// Marks each luminance entry the zone mode selects; modes other than 1 to 3 clear the table. With
// low = 0.25, lo is 16383 (16383.75 truncated) and mode 1 marks 13405 to 19361 around it, since
// both band limits are excluded.
void buildCompareZones(int zoneMode, float low, float high)
{
    const int lo = truncLimited(65535.0f * low), hi = truncLimited(65535.0f * high);
    const int loA = truncLimited(65535.0f * (low - kBandHalfWidth)), loB = truncLimited(65535.0f * (low + kBandHalfWidth));
    const int hiA = truncLimited(65535.0f * (high - kBandHalfWidth)), hiB = truncLimited(65535.0f * (high + kBandHalfWidth));
    for (int i = 0; i < 65536; ++i) {
        bool z = false;
        switch (zoneMode) {
        case 1:
            z = (loA < i && i < loB) || (hiA < i && i < hiB);
            break;
        case 2:
            z = lo <= i && i <= hi;
            break;
        case 3:
            z = i <= lo || i >= hi;
            break;
        default:
            break;
        }
        g_compareZones[i] = z ? 1 : 0;
    }
}

struct CompareWork
{
    uint32_t *out;
    int viewW;
    int imageW, imageH;
    const uint16_t *first, *second;
    bool gammaFirst, gammaSecond;
    const int32_t *gammaTable;
    const int *split;
    MP_FitRect fit;
    bool colour;
};

inline uint32_t comparePixel(const CompareWork &w, const uint16_t *p, bool gamma, int x, int y)
{
    const int R = p[0], G = p[1], B = p[2];
    // Looked up from the stored 16-bit values before gamma, so the marked zone does not depend on
    // the gamma flags. The weighted sum shifted by 2 is at most 65535 and stays inside the table.
    const bool zone = g_compareZones[(R + 2 * G + B) >> 2] != 0;
    int c[3] = {R, G, B};
    for (int &v : c) {
        if (gamma)
            v = w.gammaTable[v];
        v >>= 8;
    }
    // Inverts a crosshatch that repeats every 4 pixels: columns 0 and 2 of rows 0 and 2, column 1
    // of row 1, column 3 of row 3. It uses view coordinates, so its spacing does not change with
    // the image's scale.
    if (zone && ((x & 3) == (y & 3) || ((x + y) & 3) == 2)) {
        for (int &v : c)
            v = 255 - v;
    }
    if (w.colour)
        return kOpaque | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
    return kOpaque | uint32_t((c[0] + c[1] + c[2]) / 3) * 0x010101u;
}

void compareWorker(TaskFuncParams tfp)
{
    const CompareWork &w = *static_cast<const CompareWork *>(tfp.work);
    const int fittedW = w.fit.width(), fittedH = w.fit.height();
    // The real quotient in single precision.
    const float xs = float(double(w.imageW) / double(fittedW));
    for (int y = tfp.first; y < tfp.end; ++y) {
        // Table entries may lie outside the fitted columns because the line is extended past its
        // end points. The upper limit is the last fitted column, which therefore shows the second
        // image in every row.
        const int split = std::min(std::max(w.split[y], w.fit.left), w.fit.right - 1);
        const int sy = std::min(int(float(w.imageH) * (float(y - w.fit.top) / float(fittedH))), w.imageH - 1);
        const uint16_t *rowA = w.first + ptrdiff_t(sy) * w.imageW * 3;
        const uint16_t *rowB = w.second + ptrdiff_t(sy) * w.imageW * 3;
        uint32_t *o = w.out + ptrdiff_t(y) * w.viewW;
        for (int x = w.fit.left; x < w.fit.right; ++x) {
            const int sx = std::min(int(xs * float(x - w.fit.left)), w.imageW - 1);
            if (x < split)
                o[x] = comparePixel(w, rowA + ptrdiff_t(sx) * 3, w.gammaFirst, x, y);
            else
                o[x] = comparePixel(w, rowB + ptrdiff_t(sx) * 3, w.gammaSecond, x, y);
        }
    }
}

// ---- Super-resolution compare ---------------------------------------------------

inline uint32_t packHighBytes(int r, int g, int b)
{
    // Bilinear reads extrapolate at the region's near edges and may leave
    // 0..65535: held there so no channel spills into its neighbour.
    r = std::min(std::max(r, 0), 65535);
    g = std::min(std::max(g, 0), 65535);
    b = std::min(std::max(b, 0), 65535);
    return kOpaque | uint32_t(r >> 8) << 16 | uint32_t(g >> 8) << 8 | uint32_t(b >> 8);
}

// Samples the first image at a position given as fractions of its size, which lets both images
// show the same region at different resolutions. The half-pixel shift of the bilinear branch
// places sample values at pixel centres.
uint32_t readFirst(const SRCompareViewRecord &s, float x, float y)
{
    int r, g, b;
    if (s.interpolation == 1) {
        // The clamped bilinear reader, kept in int so extrapolated values can
        // be held in range instead of wrapping.
        MP_tex2D16intBilinearInt(x * float(s.width1) - 0.5f, y * float(s.height1) - 0.5f, s.width1, s.height1,
                                 s.image1, &r, &g, &b);
    } else {
        // The clamp holds positions on or past the edge: with width1 = 100, x = 1.0 gives 100 and
        // reads column 99.
        const int cx = MP_TruncClamp(float(s.width1) * x, 0, s.width1 - 1);
        const int cy = MP_TruncClamp(float(s.height1) * y, 0, s.height1 - 1);
        const uint16_t *p = s.image1 + (ptrdiff_t(cy) * s.width1 + cx) * 3;
        r = p[0], g = p[1], b = p[2];
    }
    return packHighBytes(r, g, b);
}

uint32_t readSecond(const SRCompareViewRecord &s, float x, float y)
{
    int r, g, b;
    if (s.interpolation == 1)
        MP_tex2D16intBilinearIntWide(x * float(s.width2) - 0.5f, y * float(s.height2) - 0.5f, s.width2, s.height2,
                                     s.image2, &r, &g, &b);
    else
        MP_tex2D16intClipIntWide(x * float(s.width2), y * float(s.height2), s.width2, s.height2, s.image2, &r, &g,
                                 &b);
    return packHighBytes(r, g, b);
}

void srCompareWorker(TaskFuncParams tfp)
{
    const SRCompareViewRecord &s = *static_cast<const SRCompareViewRecord *>(tfp.work);
    // Modes 0 and 2 show the second image left of the split, 1 and 3 the
    // first; modes 2 and 3 restart the region at the split.
    const bool secondLeft = s.mode == 0 || s.mode == 2;
    const bool restart = s.mode >= 2;
    for (int r = tfp.first; r < tfp.end; ++r) {
        const float y = s.y0 + float(r) * (s.y1 - s.y0) / float(s.outH);
        uint32_t *o = s.out + ptrdiff_t(r) * s.outW;
        for (int i = 0; i < s.outW; ++i) {
            const bool left = i < s.split;
            // With outW = 200 and split = 80, column 80 gets n = 0 and starts again at x0 when
            // restart is set; otherwise it gets n = 80 and continues the region.
            const int n = left || !restart ? i : i - s.split;
            const float x = s.x0 + float(n) * (s.x1 - s.x0) / float(s.outW);
            // True on the left in modes 0 and 2 and on the right in modes 1 and 3, where both
            // sides of the comparison are false.
            o[i] = (left == secondLeft) ? readSecond(s, x, y) : readFirst(s, x, y);
        }
    }
}

} // namespace

// Paints the background, turns the split line into one column per row, then lets the bands fill
// the fitted area. Returns 0 for unusable arguments or a failed allocation, and 1 otherwise.
int MP_UI_CalcCompareView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *imageA,
                          const uint16_t *imageB, int gammaA, int gammaB, float x1, float y1, float x2, float y2,
                          int swap, float low, float high, int zoneMode, int colour)
{
    if (!out || !imageA || !imageB || viewW < 1 || viewH < 1 || imageW < 1 || imageH < 1)
        return 0;
    int *split = static_cast<int *>(std::malloc(sizeof(int) * size_t(viewH)));
    if (!split)
        return 0;
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, imageW, imageH);
    const uint32_t bg = kOpaque | (uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    for (int y = 0; y < viewH; ++y) {
        uint32_t *row = out + ptrdiff_t(y) * viewW;
        if (y < fit.top || y >= fit.bottom) {
            std::fill(row, row + viewW, bg);
        } else {
            std::fill(row, row + fit.left, bg);
            std::fill(row + fit.right, row + viewW, bg);
        }
    }
    // An empty fit shows background only; compareWorker would divide by its width and height.
    if (fit.width() < 1 || fit.height() < 1) {
        std::free(split);
        return 1;
    }

    // Split table: the first column of each row that shows the second image.
    const float fW = float(fit.width() - 1), fH = float(fit.height() - 1);
    const int sx1 = fit.left + truncLimited(x1 * fW), sx2 = fit.left + truncLimited(x2 * fW);
    const int sy1 = fit.top + truncLimited(y1 * fH), sy2 = fit.top + truncLimited(y2 * fH);
    // Tested before the vertical case, so two nearly equal points give a horizontal split. The
    // tolerance is in fractions of the fitted area, not pixels.
    if (std::fabs(y2 - y1) <= 0.01f) {
        for (int y = fit.top; y < fit.bottom; ++y)
            split[y] = y < sy1 ? fit.right : fit.left;
    } else if (std::fabs(x2 - x1) <= 0.01f) {
        for (int y = fit.top; y < fit.bottom; ++y)
            split[y] = sx1;
    } else {
        // Extended beyond the two points; 64-bit difference: the points may lie far outside.
        const int64_t diff = int64_t(sy2) - sy1 - 1;
        // s runs from 0 at sy1 to 1 at sy2 - 1: for rows 100 and 201, diff is 100 and row 150 lies
        // halfway. Points that are too close for this use a factor of 1 rather than divide by
        // zero.
        const float q = diff > 0 ? 1.0f / float(diff) : 1.0f;
        for (int y = fit.top; y < fit.bottom; ++y) {
            const float s = float(int64_t(y) - sy1) * q;
            split[y] = truncLimited(float(float(sx1) * (1.0f - s) + float(sx2) * s));
        }
    }

    buildCompareZones(zoneMode, low, high);
    const int32_t *gammaTable = (gammaA || gammaB) ? MP_BuildGammaDisplayTable() : nullptr;
    CompareWork w{out, viewW, imageW, imageH, imageA, imageB, gammaA != 0, gammaB != 0, gammaTable, split, fit,
                  colour != 0};
    if (swap) {
        std::swap(w.first, w.second);
        std::swap(w.gammaFirst, w.gammaSecond);
    }
    // The bands use w and split, so both must stay alive until this returns, and split is freed
    // only after it.
    MP_RunViewBands(compareWorker, &w, fit.top, fit.bottom);
    std::free(split);
    return 1;
}

// Draws a grey ramp column by column, with ten ticks and a crosshatch over the marked zones that
// moves with phase.
int MP_UI_DrawLuminanceScale(int width, int height, uint32_t *out, float low, float high, int zoneMode, int phase)
{
    if (!out || width < 1 || height < 1)
        return 0;
    bool zone[256];
    const int lo = truncLimited(low * 255.0f), hi = truncLimited(high * 255.0f);
    const int loA = truncLimited((low - kBandHalfWidth) * 255.0f), loB = truncLimited((low + kBandHalfWidth) * 255.0f);
    const int hiA = truncLimited((high - kBandHalfWidth) * 255.0f), hiB = truncLimited((high + kBandHalfWidth) * 255.0f);
    for (int i = 0; i < 256; ++i) {
        switch (zoneMode) {
        case 1:
            zone[i] = (loA < i && i < loB) || (hiA < i && i < hiB);
            break;
        case 2:
            zone[i] = lo < i && i <= hi;  // strict at the lower bound, unlike the compare view
            break;
        case 3:
            zone[i] = i < lo || i >= hi;
            break;
        default:
            zone[i] = false;
            break;
        }
    }
    const float tickStep = float(width) / 11.0f;
    for (int i = 0; i < width; ++i) {
        const int t = int((int64_t(i) * 255) / width);
        const uint32_t u = kOpaque | uint32_t(zoneMode == 0 ? (t >> 2) + 63 : t) * 0x010101u;
        bool tick = false;
        if (i > 0 && i < width - 1) {
            for (int k = 1; k <= 10 && !tick; ++k)
                tick = i == int(tickStep * float(k));
        }
        // Ticks run against the ramp, from grey 151 at the dark end to 24 at t = 254.
        const uint32_t uTick = tick ? kOpaque | uint32_t((303 - t) >> 1) * 0x010101u : u;
        uint32_t v = u;
        if (zone[t]) {
            uint32_t c[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t channel = (uTick >> (16 - 8 * k)) & 0xFFu;
                // Mixes 176 parts of the column's grey with 80 parts of its inverse; the weights
                // add up to 256, so the result fits a byte. t = 0 without a tick gives 255 * 80 >>
                // 8 = 79.
                c[k] = (channel * 176 + uint32_t(255 - t) * 80) >> 8;
            }
            v = kOpaque | c[0] << 16 | c[1] << 8 | c[2];
        }
        const int a = i % 6, b = 5 - (i + 1) % 6;
        for (int k = 0; k < height; ++k) {
            // The second remainder lifts negative phases into 0..5: phase -1 gives 5 in row 0.
            // Raising phase by 1 moves the pattern up one row.
            const int p = int(((int64_t(phase) + k) % 6 + 6) % 6);
            // Outside a zone v is the plain ramp grey, so there the pattern shows only as gaps in
            // the tick columns.
            out[ptrdiff_t(k) * width + i] = (a == p || b == p) ? v : uTick;
        }
    }
    return 1;
}

int MP_UI_CalcSRCompareView(const SRCompareViewRecord *record)
{
    if (!record || !record->out || !record->image1 || !record->image2)
        return MP_ZEROPOINTER;
    const SRCompareViewRecord &s = *record;
    if (s.outW < 1 || s.outH < 1 || s.width1 < 1 || s.height1 < 1 || s.width2 < 1 || s.height2 < 1)
        return MP_ZEROPOINTER;
    // An unknown mode counts as success and leaves the output untouched.
    if (s.mode < 0 || s.mode > 3)
        return MP_SUCCESS;
    // The workers only read the record; it stays the caller's.
    MP_RunViewBands(srCompareWorker, const_cast<SRCompareViewRecord *>(record), 0, s.outH);
    return MP_SUCCESS;
}
