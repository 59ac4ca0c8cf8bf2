// RGB48 -> ARGB32 / RGB24 display conversions and the scaled views.
#include "engine/views/display_conversion.h"

#include <climits>
#include <cmath>
#include <algorithm>
#include <cstddef>

#include "engine/engine_settings.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"
#include "platform/thread_team.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Written only by MP_BuildGammaDisplayTable on the GUI thread.
int32_t g_gammaDisplayTable[65536];

inline uint32_t argbFromRGB48(const uint16_t *p)
{
    return kOpaque | (uint32_t(p[0] >> 8) << 16) | (uint32_t(p[1] >> 8) << 8) | uint32_t(p[2] >> 8);
}

// Halves every channel of an opaque view pixel.
inline uint32_t halved(uint32_t c)
{
    return kOpaque | ((c >> 1) & 0x7F7F7Fu);
}

// Each channel = (old >> 1) + (line >> 1): the divider of the dock views.
inline uint32_t mixedWithLine(uint32_t old, uint32_t line)
{
    return kOpaque | (((old >> 1) & 0x7F7F7Fu) + ((line >> 1) & 0x7F7F7Fu));
}

// The sampling grid shared by the three scaled views. Returns false when
// nothing may be drawn.
struct ScaledGrid
{
    int width = 0, height = 0, pitch = 0;
    int srcWidth = 0, srcHeight = 0;
    int64_t xStart = 0, xStep = 0;
    float dy = 0.0f, y0 = 0.0f;

    // Source pixel index of output column j (step through with the accumulator).
    int row(int i) const
    {
        // i * dy + y0 in single precision, then truncated; clamped to the image.
        const float fy = float(i) * dy + y0;
        if (!(fy >= 0.0f))
            return 0;
        if (fy >= float(srcHeight))
            return srcHeight - 1;
        const int r = int(fy);
        return r < srcHeight ? r : srcHeight - 1;
    }
    int column(int64_t acc) const
    {
        const int64_t c = MP_ShiftRightFloor(acc, 14);  // negative starts round down
        return c < 0 ? 0 : (c >= srcWidth ? srcWidth - 1 : int(c));
    }
};

// A coordinate in fixed point with 14 fraction bits. The scaling by 16384 is
// exact, so the double product equals the single-precision one wherever that
// is finite; a step no view can walk through (a view narrower than one pixel
// over a wide image) is held at a limit instead of overflowing the cast.
int64_t fixed14(float value)
{
    const double limit = 4.0e18;
    const double f = double(value) * 16384.0;
    if (!(f > -limit))
        return int64_t(-limit);
    if (!(f < limit))
        return int64_t(limit);
    return int64_t(f);
}

bool makeGrid(float W, float H, float P, float SW, float SH, float x0, float y0, float x1, float y1,
              ScaledGrid &g)
{
    const float args[] = {W, H, P, SW, SH, x0, y0, x1, y1};
    for (float a : args) {
        if (!std::isfinite(a))
            return false;
    }
    if (W <= 0.0f || H <= 0.0f)
        return false;
    // Sizes beyond int range are not images.
    const float lim = 2147483520.0f;
    if (W > lim || H > lim || P > lim || SW > lim || SH > lim)
        return false;
    // Rectangle corners far outside any image would overflow the fixed point.
    const float coordLim = 1.0e9f;
    if (std::fabs(x0) > coordLim || std::fabs(x1) > coordLim || std::fabs(y0) > coordLim ||
        std::fabs(y1) > coordLim)
        return false;
    g.width = int(W);
    g.height = int(H);
    g.pitch = int(P);
    g.srcWidth = int(SW);
    g.srcHeight = int(SH);
    // A source without pixels gives nothing to sample.
    if (g.srcWidth < 1 || g.srcHeight < 1)
        return false;
    const float dx = (x1 - x0) / W;
    g.dy = (y1 - y0) / H;
    g.y0 = y0;
    // The fixed-point start and step stay in 64 bits so wide sources cannot wrap.
    g.xStep = fixed14(dx);
    g.xStart = fixed14(x0);
    return true;
}

template <typename PixelFn>
void drawScaledRows(const ScaledGrid &g, uint32_t *out, PixelFn pixel, int first, int end)
{
    for (int i = first; i < end; ++i) {
        const int64_t rowBase = int64_t(g.row(i)) * g.srcWidth;
        uint32_t *o = out + int64_t(i) * g.pitch;
        int64_t a = g.xStart;
        for (int j = 0; j < g.width; ++j) {
            o[j] = pixel(rowBase + g.column(a));
            a += g.xStep;
        }
    }
}

// Views of a few hundred thousand pixels and more (the whole working image
// in the main view) are drawn in row bands on threads of their own. Every
// output row depends on its index only, so the bands give the same words as
// one pass. Own threads rather than the engine's pool: a view may be drawn
// from any thread, also while a calculation has tasks queued on the pool.
const int64_t kThreadedViewPixels = 1 << 19;

template <typename PixelFn>
void drawScaled(const ScaledGrid &g, uint32_t *out, PixelFn pixel)
{
    const int64_t pixels = int64_t(g.width) * int64_t(g.height);
    const int threads = int(std::min<int64_t>({int64_t(MP_MT_ThreadCount()), int64_t(g.height),
                                               pixels / (kThreadedViewPixels / 4)}));
    if (pixels < kThreadedViewPixels || threads < 2) {
        drawScaledRows(g, out, pixel, 0, g.height);
        return;
    }
    // Band k of threads; the calling thread draws band 0 and any band whose
    // thread could not be started.
    const auto bandStart = [&](int k) { return int(int64_t(k) * g.height / threads); };
    Helper::RunThreadTeam(threads, [&](int k) { drawScaledRows(g, out, pixel, bandStart(k), bandStart(k + 1)); });
}

// ---- Whole-image conversions ------------------------------------------------

struct ConvertWork
{
    int width;
    const uint16_t *source;
    void *target;
};

void convertARGB32Worker(TaskFuncParams tfp)
{
    const ConvertWork *w = static_cast<const ConvertWork *>(tfp.work);
    const int64_t n = int64_t(tfp.end - tfp.first) * w->width;
    const uint16_t *s = w->source + int64_t(tfp.first) * w->width * 3;
    uint32_t *t = static_cast<uint32_t *>(w->target) + int64_t(tfp.first) * w->width;
    for (int64_t i = 0; i < n; ++i, s += 3)
        t[i] = argbFromRGB48(s);
}

void convertRGB24Worker(TaskFuncParams tfp)
{
    const ConvertWork *w = static_cast<const ConvertWork *>(tfp.work);
    const int64_t n = int64_t(tfp.end - tfp.first) * w->width * 3;
    const uint16_t *s = w->source + int64_t(tfp.first) * w->width * 3;
    uint8_t *t = static_cast<uint8_t *>(w->target) + int64_t(tfp.first) * w->width * 3;
    for (int64_t i = 0; i < n; ++i)
        t[i] = uint8_t(s[i] >> 8);
}

void runConversion(MP_TaskFunc worker, int width, int height, const uint16_t *source, void *target)
{
    // The work block lives on this stack frame: MP_MT_RunStripes waits for
    // every piece before it returns.
    ConvertWork work{width, source, target};
    TaskFuncParams tfp{};
    tfp.work = &work;
    MP_MT_RunStripes(worker, tfp, height);
}

} // namespace

const int32_t *MP_BuildGammaDisplayTable()
{
    const double gamma = MP_UI_GetGamma();
    for (int i = 0; i < 65536; ++i) {
        // Power in double, rounded to single precision, then scaled in float.
        const float p = float(std::pow(i / 65535.0, gamma));
        // A negative gamma makes entry 0 infinite: the limits keep it defined.
        g_gammaDisplayTable[i] = MP_TruncClamp(p * 65535.0f, INT_MIN, INT_MAX);
    }
    return g_gammaDisplayTable;
}

void MP_UI_CalcExposureView(float W, float H, float P, float SW, float SH,
                            float x0, float y0, float x1, float y1,
                            const uint16_t *source, uint32_t *out, int gammaFlag)
{
    ScaledGrid g;
    if (!source || !out || !makeGrid(W, H, P, SW, SH, x0, y0, x1, y1, g))
        return;
    if (gammaFlag == 1) {
        const int32_t *T = MP_BuildGammaDisplayTable();
        drawScaled(g, out, [source, T](int64_t k) {
            const uint16_t *p = source + k * 3;
            return kOpaque | (uint32_t(T[p[0]] >> 8) << 16) | (uint32_t(T[p[1]] >> 8) << 8) |
                   uint32_t(T[p[2]] >> 8);
        });
    } else {
        drawScaled(g, out, [source](int64_t k) { return argbFromRGB48(source + k * 3); });
    }
}

void MP_UI_CalcBenchmarkView(float W, float H, float P, float SW, float SH,
                             float x0, float y0, float x1, float y1,
                             const uint16_t *source, uint32_t *out)
{
    ScaledGrid g;
    if (!source || !out || !makeGrid(W, H, P, SW, SH, x0, y0, x1, y1, g))
        return;
    drawScaled(g, out, [source](int64_t k) { return argbFromRGB48(source + k * 3); });
}

void MP_UI_CalcMonoMapView(float W, float H, float P, float SW, float SH,
                           float x0, float y0, float x1, float y1,
                           const uint16_t *weight, const int16_t *deghost, uint32_t *out)
{
    ScaledGrid g;
    if (!weight || !deghost || !out || !makeGrid(W, H, P, SW, SH, x0, y0, x1, y1, g))
        return;
    const int16_t *DT = MP_differenceCurveTable;
    drawScaled(g, out, [weight, deghost, DT](int64_t k) {
        // Arithmetic shift: a negative sum gives a negative grey, clamped to 0.
        const int v = MP_ShiftRightFloor(int(weight[k]) + 2 * int(DT[int(deghost[k]) + 32768]), 8);
        return kOpaque | uint32_t(MP_ClampByte(v)) * 0x010101u;
    });
}

void MP_UI_ConvertRGB48ToARGB32(int width, int height, const uint16_t *source, uint32_t *target)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    runConversion(convertARGB32Worker, width, height, source, target);
}

void MP_UI_ConvertRGB48ToRGB24(int width, int height, const uint16_t *source, uint8_t *target)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    runConversion(convertRGB24Worker, width, height, source, target);
}

int MP_UI_FillEmptyView(uint32_t *out, int width, int height, int pitch)
{
    if (!out)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    const uint32_t bg = kOpaque | (uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
    const uint32_t line = uint32_t(MP_UI_GetLineColor(2)) & 0xFFFFFFu;  // LC x 1.5
    const int half = width >> 1;
    for (int y = 0; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x)
            o[x] = bg;
        o[half] = mixedWithLine(o[half], line);
    }
    return MP_SUCCESS;
}

int MP_UI_CalcBeforeAfterDetailView(uint32_t *out, int width, int height, int pitch,
                                    float relX, float relY, int imageWidth, int imageHeight,
                                    const uint16_t *before, const uint16_t *after, int layout, int frame)
{
    if (!out || !before || !after)
        return MP_ZEROPOINTER;
    // The border steps advance by width - 1 and height - 1.
    if (width < 2 || height < 2)
        return MP_SUCCESS;
    const int half = width >> 1;

    if (layout == 0 || layout == 1) {
        // Window origin; the float products are truncated toward zero. NaN
        // positions count as 0.
        auto truncated = [](double v) { return MP_TruncClamp(v, INT_MIN, INT_MAX); };
        const float spanX = layout == 0 ? float(width) * 0.5f : float(width) * 0.25f;
        int left = truncated(double(float(imageWidth) * relX - spanX));
        if (left < 0)
            left = 0;
        const int maxLeft = layout == 0 ? imageWidth - width : imageWidth - half;
        if (left > maxLeft)
            left = maxLeft;
        int top = truncated(double(float(imageHeight) * relY - float(height) * 0.5f));
        if (top < 0)
            top = 0;
        if (top > imageHeight - height)
            top = imageHeight - height;

        for (int r = 0; r < height; ++r) {
            const int64_t y = int64_t(top) + r;
            uint32_t *o = out + int64_t(r) * pitch;
            const bool rowInside = y >= 0 && y < imageHeight;
            for (int c = 0; c < width; ++c) {
                const uint16_t *img = c < half ? before : after;
                const int64_t x = (c < half || layout == 0) ? int64_t(left) + c : int64_t(left) + (c - half);
                if (rowInside && x >= 0 && x < imageWidth)
                    o[c] = argbFromRGB48(img + (y * imageWidth + x) * 3);
                else
                    o[c] = kOpaque;
            }
        }
    }

    // Border: columns first, then rows, so the corners are halved twice.
    for (int r = 0; r < height; ++r) {
        uint32_t *o = out + int64_t(r) * pitch;
        o[0] = halved(o[0]);
        o[width - 1] = halved(o[width - 1]);
    }
    for (int r = 0; r < height; r += height - 1) {
        uint32_t *o = out + int64_t(r) * pitch;
        for (int c = 0; c < width; ++c)
            o[c] = halved(o[c]);
    }

    const uint32_t line15 = uint32_t(MP_UI_GetLineColor(2)) & 0xFFFFFFu;
    for (int r = 0; r < height; ++r) {
        uint32_t *o = out + int64_t(r) * pitch;
        o[half] = mixedWithLine(o[half], line15);
    }

    if (frame) {
        const uint32_t line3 = kOpaque | (uint32_t(MP_UI_GetLineColor(3)) & 0xFFFFFFu);
        for (int y = 0; y < height; ++y) {
            uint32_t *o = out + int64_t(y) * pitch;
            const bool rowEdge = y < 3 || y >= height - 3;
            for (int x = 0; x < width; ++x) {
                if ((rowEdge || x < 3 || x >= width - 3) && ((x + y) & 4) == 0)
                    o[x] = line3;
            }
        }
    }
    return MP_SUCCESS;
}
