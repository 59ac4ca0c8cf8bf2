// Position picker view and its RGB48 drawing primitives.
#include "engine/views/position_picker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/resampling.h"
#include "engine/spline_curves.h"

namespace {

// Composes an RGB48 canvas from a background, an optional image and the overlays of the chosen
// modes, then reduces it to opaque ARGB32 words. The drawing primitives write straight into the
// caller's buffer, and the line functions share one clipped stepper that hands them pixel
// positions. Order matters throughout: later drawing covers or mixes with what is already on the
// canvas, so pictures come first, then grids and lines, then markers. The mode flags are
// independent, and each enabled mode reads the same values array from index 0 in its own layout.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kMarkerBorder = 0x3FFF;
constexpr uint16_t kGridOuter = 0xBFFF;
constexpr uint16_t kLineGrey = 52000;
constexpr float kPi = 3.14159265f;
// Bound for float positions turned into int; it leaves headroom so that a sum such as height - y
// still fits an int for ordinary view sizes.
constexpr int kCoordLimit = 1 << 30;

inline uint16_t *pixel(uint16_t *buffer, int pitch, int x, int y)
{
    return buffer + (ptrdiff_t(y) * pitch + x) * 3;
}

inline void setPixel(uint16_t *p, uint16_t r, uint16_t g, uint16_t b)
{
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

// Calls plot(x, y) for the steps of a line: trunc(length) unit steps, each at
// the middle of its step, positions truncated toward zero. Only the steps that
// can land within `margin` pixels of the width x height area are visited, so a
// line reaching far outside costs no more than one across the area.
template <typename Plot>
void stepLine(float x0, float y0, float x1, float y1, int width, int height, int margin, Plot plot)
{
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const float dx = x1 - x0, dy = y1 - y0;
    float len = float(std::sqrt(dx * dx + dy * dy));
    if (!std::isfinite(len))  // the squares overflowed: no area is that large
        return;
    // Equal end points give length 0. Using 1 avoids a division by zero and leaves one step with
    // zero direction, which plots the start pixel. A length of 0.5 stays as it is and gives no
    // steps.
    if (!(len > 0.0f))
        len = 1.0f;
    const float ux = dx / len, uy = dy / len;
    // From (0, 0) to (3, 4) the length is 5 and the unit step (0.6, 0.8), so k runs 0..4. The
    // first position (0.3, 0.4) plots (0, 0) and the last (2.7, 3.6) plots (2, 3); the end pixel
    // itself is not reached.
    const double n = std::floor(double(len));  // trunc: len > 0
    double kLo = 0.0, kHi = n - 1.0;
    // Limits the steps k to those whose position lies within lo .. hi along
    // one axis (position = start + unit * (k + 0.5)).
    const auto limit = [&](double start, double unit, double lo, double hi) {
        // The line does not move along this axis, so either all steps qualify or none. Setting kHi
        // to -1 empties the loop because kLo is never below 0.
        if (unit == 0.0) {
            if (!(start > lo && start < hi))
                kHi = -1.0;
            return;
        }
        // Solves start + unit * (k + 0.5) for both bounds. A negative unit swaps their order,
        // hence the min and max below, and the extra step on each side keeps rounding from
        // dropping a visible pixel.
        const double a = (lo - start) / unit - 0.5, b = (hi - start) / unit - 0.5;
        kLo = std::max(kLo, std::floor(std::min(a, b)) - 1.0);
        kHi = std::min(kHi, std::ceil(std::max(a, b)) + 1.0);
    };
    // The lower bound is -1 rather than 0 because truncation toward zero sends positions between
    // -1 and 0 to pixel 0.
    limit(x0, ux, -1.0 - margin, double(width) + margin);
    limit(y0, uy, -1.0 - margin, double(height) + margin);
    for (double k = kLo; k <= kHi; k += 1.0) {
        const double fx = double(x0) + double(ux) * (k + 0.5);
        const double fy = double(y0) + double(uy) * (k + 0.5);
        // The step range is slightly generous, so positions just outside still arrive here. This
        // test bounds them before the conversion to int, and callers must still check each pixel
        // against the buffer.
        if (!(fx > -2.0 - margin && fx < double(width) + margin + 1 && fy > -2.0 - margin &&
              fy < double(height) + margin + 1))
            continue;
        plot(int(fx), int(fy));
    }
}

inline bool inside(int x, int y, int width, int height)
{
    return x >= 0 && x < width && y >= 0 && y < height;
}

// Square marker, plain or blended with weight a of 256.
void drawSquare(int x, int y, int width, int height, int pitch, int half, uint16_t *buffer, int a, bool blend)
{
    if (!buffer || half < 0)
        return;
    // The upper bound is applied last, so a view narrower than 3 pixels yields width - 2, possibly
    // negative. std::clamp would not do here, as it requires its low bound not to exceed its high
    // one.
    x = std::min(std::max(x, 1), width - 2);
    y = std::min(std::max(y, 1), height - 2);
    // Long-size sums: a huge half size must not wrap.
    const int64_t left = int64_t(x) - half, right = int64_t(x) + half;
    const int64_t top = int64_t(y) - half, bottom = int64_t(y) + half;
    // Only the loop range is clipped. The outline test keeps using the unclipped edges, so a
    // marker cut off by the buffer shows no border along the cut.
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, height - 1);
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, width - 1);
    for (int64_t yy = y0; yy <= y1; ++yy) {
        for (int64_t xx = x0; xx <= x1; ++xx) {
            const bool outline = xx == left || xx == right || yy == top || yy == bottom;
            const int v = outline ? kMarkerBorder : kWhite;
            uint16_t *p = pixel(buffer, pitch, int(xx), int(yy));
            // With a = 128, an old value of 1000 under white becomes (128 * 65535 + 1000 * 128) >>
            // 8 = 33267. The largest sum, 256 * 65535, fits an int.
            for (int c = 0; c < 3; ++c)
                p[c] = blend ? uint16_t((a * v + p[c] * (256 - a)) >> 8) : uint16_t(v);
        }
    }
}

// Inner grid lines: old / 2 + 24575.625, exact in single precision.
inline uint16_t lightened(uint16_t old)
{
    // Maps 0 to 24575 and 65535 to 57343, so the result always fits the channel.
    return uint16_t(float(old) * 0.5f + 24575.625f);
}

// The curve tint of the bar under the curve view.
void curveTint(int kind, int &r, int &g, int &b)
{
    // Kinds 1 to 3 and 5 to 7 share tints in pairs; every other kind is white. The values are
    // factors over 256, applied by a multiplication and a shift by 8.
    switch (kind) {
    case 1:
    case 5:
        r = 255, g = 96, b = 64;
        break;
    case 2:
    case 6:
        r = 96, g = 255, b = 96;
        break;
    case 3:
    case 7:
        r = 96, g = 96, b = 255;
        break;
    default:
        r = g = b = 255;
        break;
    }
}

// The points are stored as x, y pairs while the spline takes all six x values first and then the
// six y values. The curve plot passes clamp 0 because it tests for results outside 0..1; the tone
// table passes 1.
float splineAt(float x, const float *pts, int clamp)
{
    return MP_cubicSpline(x, pts[0], pts[2], pts[4], pts[6], pts[8], pts[10], pts[1], pts[3], pts[5], pts[7],
                          pts[9], pts[11], clamp);
}

inline int truncLimited(float v)
{
    return MP_TruncClamp(v, -kCoordLimit, kCoordLimit);
}

// Crosshair of 8-pixel arms and the square marker at (px, py).
void drawCrosshair(uint16_t *canvas, int viewW, int viewH, float px, float py)
{
    // The arms follow the exact position and are clipped, whereas the marker is held inside the
    // view. The marker comes last and covers the crossing, leaving only the outer arm ends
    // visible.
    MP_UI_DrawLineRGB48(canvas, viewW, viewH, px, py - 8.0f, px, py + 8.0f, kWhite, kWhite, kWhite);
    MP_UI_DrawLineRGB48(canvas, viewW, viewH, px - 8.0f, py, px + 8.0f, py, kWhite, kWhite, kWhite);
    MP_UI_DrawMarkerSquare(truncLimited(px), truncLimited(py), viewW, viewH, viewW, 4, canvas);
}

void resampleOnto(uint16_t *canvas, int viewW, int viewH, const uint16_t *source, int w, int h)
{
    MP_UI_zoomPreviewPicture(float(viewW), float(viewH), float(viewW), float(w), float(h), 0.0f, 0.0f, float(w),
                             float(h), source, canvas);
}

uint16_t unitToChannel(float v)
{
    return uint16_t(MP_TruncClamp(65535.0f * v, 0, 65535));
}

} // namespace

int MP_UI_DrawLineRGB48(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                        uint16_t r, uint16_t g, uint16_t b)
{
    if (!buffer)
        return MP_ZEROPOINTER;
    // The buffer must be tightly packed, since width doubles as the row pitch.
    stepLine(x0, y0, x1, y1, width, height, 0, [&](int x, int y) {
        if (inside(x, y, width, height))
            setPixel(pixel(buffer, width, x, y), r, g, b);
    });
    return MP_SUCCESS;
}

int MP_UI_DrawLineRGB48Blend(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                             uint16_t r, uint16_t g, uint16_t b, float opacity)
{
    if (!buffer)
        return MP_ZEROPOINTER;
    const float a = opacity, inv = 1.0f - opacity;
    const uint16_t colour[3] = {r, g, b};
    stepLine(x0, y0, x1, y1, width, height, 0, [&](int x, int y) {
        if (!inside(x, y, width, height))
            return;
        uint16_t *p = pixel(buffer, width, x, y);
        // Steps have unit length, so a slanted line can visit a pixel twice, and each visit mixes
        // again. At 45 degrees from (0, 0), the steps at 1.06 and 1.77 both land on pixel (1, 1).
        for (int c = 0; c < 3; ++c)
            p[c] = uint16_t(MP_TruncClamp(a * float(colour[c]) + inv * float(p[c]), 0, 65535));
    });
    return MP_SUCCESS;
}

int MP_UI_DrawThickLineRGB48(uint16_t *buffer, int width, int height, float x0, float y0, float x1, float y1,
                             uint16_t r, uint16_t g, uint16_t b)
{
    if (!buffer)
        return MP_ZEROPOINTER;
    // A margin of 1 keeps steps whose centre lies just outside the buffer, because their 3 x 3
    // block can still reach the edge pixels.
    stepLine(x0, y0, x1, y1, width, height, 1, [&](int x, int y) {
        for (int yy = y - 1; yy <= y + 1; ++yy) {
            for (int xx = x - 1; xx <= x + 1; ++xx) {
                if (inside(xx, yy, width, height))
                    setPixel(pixel(buffer, width, xx, yy), r, g, b);
            }
        }
    });
    return MP_SUCCESS;
}

void MP_UI_DrawMarkerSquare(int x, int y, int width, int height, int pitch, int half, uint16_t *buffer)
{
    drawSquare(x, y, width, height, pitch, half, buffer, 256, false);
}

void MP_UI_DrawMarkerSquareBlend(int x, int y, int width, int height, int pitch, int half, uint16_t *buffer,
                                 float opacity)
{
    drawSquare(x, y, width, height, pitch, half, buffer, MP_TruncClamp(opacity * 256.0f, 0, 256), true);
}

void MP_UI_DrawPickerGrid(uint16_t *buffer, int width, int height, int pitch, int divisions)
{
    if (!buffer || divisions < 1 || width < 1 || height < 1)
        return;
    const float h1 = float(height - 1), w1 = float(width - 1), n = float(divisions);
    for (int k = 0; k <= divisions; ++k) {
        // Scaling by height - 1 puts k = 0 on the last row and k = divisions on row 0. For height
        // 101 and 4 divisions the rows are 100, 75, 50, 25 and 0.
        const int y = int(h1 - h1 * float(k) / n);
        if (y < 0 || y >= height)
            continue;
        const bool outer = y == 0 || y == height - 1;
        for (int x = 0; x < width; x += 2) {
            uint16_t *p = pixel(buffer, pitch, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = outer ? kGridOuter : lightened(p[c]);
        }
    }
    for (int k = 0; k <= divisions; ++k) {
        const int x = int(w1 * float(k) / n);
        if (x < 0 || x >= width)
            continue;
        // Columns run after rows, so an inner crossing on even coordinates is lightened twice, for
        // example 0 to 24575 to 36863. Where an inner column meets an outer row, 0xBFFF survives,
        // because lightening it gives 0xBFFF again.
        const bool outer = x == 0 || x == width - 1;
        for (int y = 0; y < height; y += 2) {
            uint16_t *p = pixel(buffer, pitch, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = outer ? kGridOuter : lightened(p[c]);
        }
    }
}

int MP_UI_DrawCurveView(uint16_t *buffer, int width, int height, int pitch, const float *points, int kind)
{
    if (!buffer || !points)
        return MP_ZEROPOINTER;
    if (width < 1 || height < 1)
        return MP_SUCCESS;
    // The grid lightens existing pixels, so the buffer must already hold its backdrop; the curve
    // then goes over the grid.
    MP_UI_DrawPickerGrid(buffer, width, height, pitch, 5);
    for (int x = 0; x < width; ++x) {
        // Dividing by width means the last column samples (width - 1) / width, so input 1 is never
        // evaluated.
        const float v = splineAt(float(x) / float(width), points, 0);
        int R = 52000, G = 52000, B = 52000;
        if (v < 0.0f)
            R = 16000, G = 16000, B = 52000;
        else if (v > 1.0f)
            R = 52000, G = 22000, B = 16000;
        // Halving the other two channels tints the line without losing the overflow colours: kind
        // 1 in range gives 52000, 26000, 26000. Kinds 0 and 4 stay untinted.
        if (kind == 1 || kind == 5)
            G >>= 1, B >>= 1;
        else if (kind == 2 || kind == 6)
            R >>= 1, B >>= 1;
        else if (kind == 3 || kind == 7)
            R >>= 1, G >>= 1;
        // The row is held inside the view; the colour shows the overflow.
        const int64_t r = std::max<int64_t>(0, int64_t(height) - truncLimited(v * float(height)));
        // Rows count downwards, so v = 0.25 in a height of 200 gives row 150 and paints 149 to
        // 151. v = 0 gives row 200, held at 199.
        const int rr = int(std::min<int64_t>(r, height - 1));
        for (int y = rr - 1; y <= rr + 1; ++y) {
            const int yy = std::min(std::max(y, 0), height - 1);
            setPixel(pixel(buffer, pitch, x, yy), uint16_t(R), uint16_t(G), uint16_t(B));
        }
    }
    for (int k = 0; k < 6; ++k) {
        const int mx = truncLimited(points[2 * k] * float(width));
        const int my = height - truncLimited(points[2 * k + 1] * float(height));
        MP_UI_DrawMarkerSquareBlend(mx, my, width, height, pitch, 4, buffer, 0.5f);
    }
    return MP_SUCCESS;
}

int MP_UI_CalcPositionPickerView(int imageW, int imageH, const uint16_t *image, int viewW, int viewH,
                                 uint32_t *out, const float *values, uint16_t bgR, uint16_t bgG, uint16_t bgB,
                                 int fillBackground, int drawImage, int positionMode, int lineMode,
                                 int triangleMode, int curveMode, int colourMode, int positionKind,
                                 int curveKind, int diagonal)
{
    if (!out || viewW < 1 || viewH < 1)
        return MP_ZEROPOINTER;
    if (!values && (positionMode || lineMode || triangleMode || curveMode || colourMode))
        return MP_ZEROPOINTER;
    // The scratch block needs 6 bytes per pixel, three 16-bit channels. It belongs to the engine
    // and is not released here.
    const size_t count = MP_PixelCount(viewW, viewH);
    uint16_t *canvas = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(count) * 6));
    if (!canvas)
        return MP_ZEROPOINTER;
    // The block is cleared explicitly because the overlays mix with existing pixels and the
    // background and image are both optional.
    std::fill(canvas, canvas + count * 3, uint16_t(0));
    if (fillBackground) {
        for (size_t i = 0; i < count; ++i)
            setPixel(canvas + i * 3, bgR, bgG, bgB);
    }
    if (drawImage && image && imageW > 0 && imageH > 0)
        resampleOnto(canvas, viewW, viewH, image, imageW, imageH);

    const float fw = float(viewW), fh = float(viewH);
    if (positionMode) {
        MP_UI_DrawPickerGrid(canvas, viewW, viewH, viewW, 4);
        const float px = fw * values[0], py = fh * values[1];
        if (positionKind == 1) {
            // Sun symbol: 64 black spokes, then 16 yellow ones, 9 pixels long.
            for (int k = 0; k < 64; ++k) {
                // Spokes run from the rim to the centre, with the rim offset cut to whole pixels.
                // For k = 8 the angle is a quarter of pi, and 9 * 0.707 = 6.36 becomes 6.
                const float a = float(k) * kPi / 32.0f;
                MP_UI_DrawLineRGB48(canvas, viewW, viewH, px + float(int(9.0f * std::sin(a))),
                                    py + float(int(9.0f * std::cos(a))), px, py, 0, 0, 0);
            }
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * kPi / 8.0f;
                MP_UI_DrawLineRGB48(canvas, viewW, viewH, px + float(int(9.0f * std::sin(a))),
                                    py + float(int(9.0f * std::cos(a))), px, py, kWhite, kWhite, 0);
            }
        } else {
            if (positionKind == 2)
                resampleOnto(canvas, viewW, viewH, MP_mandelbrotImage, MP_MANDELBROT_SIZE, MP_MANDELBROT_SIZE);
            else if (positionKind == 3)
                MP_UI_DrawThickLineRGB48(canvas, viewW, viewH, 0.0f, py, fw, py, kLineGrey, kLineGrey, kLineGrey);
            drawCrosshair(canvas, viewW, viewH, px, py);
        }
    }
    if (lineMode) {
        MP_UI_DrawPickerGrid(canvas, viewW, viewH, viewW, 4);
        const float x1 = fw * values[0], y1 = fh * values[1];
        const float x2 = fw * values[2], y2 = fh * values[3];
        const float dx = x2 - x1, dy = y2 - y1;
        const float len = float(std::sqrt(dx * dx + dy * dy));
        // Two equal points give no direction: only the markers are drawn.
        if (len > 0.0f) {
            // For points (100, 50) and (140, 80), the length is 50 and k is 20, so each end moves
            // by (800, 600), which is 1000 pixels. The line stepper clips the excess.
            const float k = float(1000.0 / double(len));  // 1000 pixels beyond both points
            MP_UI_DrawThickLineRGB48(canvas, viewW, viewH, x1 - k * dx, y1 - k * dy, x2 + k * dx, y2 + k * dy,
                                     kLineGrey, kLineGrey, kLineGrey);
        }
        MP_UI_DrawMarkerSquare(truncLimited(x1), truncLimited(y1), viewW, viewH, viewW, 4, canvas);
        MP_UI_DrawMarkerSquare(truncLimited(x2), truncLimited(y2), viewW, viewH, viewW, 4, canvas);
    }
    if (triangleMode) {
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = fw * values[2 * k];
            py[k] = fh * values[2 * k + 1];
        }
        for (int k = 0; k < 3; ++k) {
            // The modulo joins the third point back to the first and closes the outline.
            const int j = (k + 1) % 3;
            MP_UI_DrawLineRGB48(canvas, viewW, viewH, px[k], py[k], px[j], py[j], kLineGrey, kLineGrey, kLineGrey);
        }
        for (int k = 0; k < 3; ++k)
            MP_UI_DrawMarkerSquare(truncLimited(px[k]), truncLimited(py[k]), viewW, viewH, viewW, 4, canvas);
    }
    if (curveMode) {
        float table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = splineAt(float(i) / 255.0f, values, 1);
        float wr = 0.0f, wg = 0.0f, wb = 0.0f;
        MP_UI_GetLuminanceWeights(&wr, &wg, &wb);
        // The weights become integers with 14 fractional bits, undone by the shift by 14 below.
        // The sums are 64-bit so that large weights do not overflow them.
        const int64_t iwr = MP_Weight14(wr), iwg = MP_Weight14(wg), iwb = MP_Weight14(wb);
        for (size_t i = 0; i < count; ++i) {
            uint16_t *p = canvas + i * 3;
            // Weights that do not sum to 1 could leave 0..65535: held there.
            const int L = int(std::clamp<int64_t>((iwr * p[0] + iwg * p[1] + iwb * p[2]) >> 14, 0, 65535));
            // The high byte of L picks the table entry, and a tenth of the original luminance is
            // mixed in. The factor 32767 dims the backdrop to about half range: L = 32768 with a
            // table value of 0.5 gives 16383.
            const float mix = float(0.9 * double(table[L >> 8]) + 0.1 * double(L) / 65535.0);
            const uint16_t g = uint16_t(MP_TruncClamp(32767.0f * mix, 0, 65535));
            setPixel(p, g, g, g);
        }
        // The bar along the bottom: the curve's input ramp in the kind's tint.
        int tR, tG, tB;
        curveTint(curveKind, tR, tG, tB);
        const int barTop = viewH - 12;
        for (int x = 0; x < viewW; ++x) {
            int v;
            bool isTick = false;
            if (curveKind >= 4) {
                // The ramp is quadratic for these kinds, so the middle of the bar has a quarter of
                // full scale, 16383, and no ticks are drawn.
                v = int(65535.0f * float(x) * (float(x) / fw) / fw);
            } else {
                v = int(float(x) / fw * 65535.0f);
                // Ten ticks divide the bar into eleven parts; in a view 220 pixels wide they stand
                // at 20, 40 and so on up to 200.
                for (int m = 1; m <= 10 && !isTick; ++m)
                    isTick = x == int(fw / 11.0f * float(m));
            }
            // Runs against the ramp to keep ticks and the top line visible: 38911 where v is 0,
            // falling towards 6144 at full scale.
            const uint16_t tickGrey = uint16_t((77823 - v) >> 1);
            const uint16_t r = uint16_t((int64_t(v) * tR) >> 8), g = uint16_t((int64_t(v) * tG) >> 8),
                           b = uint16_t((int64_t(v) * tB) >> 8);
            // Views lower than 12 rows start at row 0; barTop is then negative and the separating
            // line is absent.
            for (int y = std::max(barTop, 0); y < viewH; ++y) {
                uint16_t *p = pixel(canvas, viewW, x, y);
                if (y == barTop || isTick)
                    setPixel(p, tickGrey, tickGrey, tickGrey);
                else
                    setPixel(p, r, g, b);
            }
        }
        // Runs from bottom left to top right, where output equals input, and is drawn before the
        // curve so that the curve covers it.
        if (diagonal)
            MP_UI_DrawLineRGB48Blend(canvas, viewW, viewH, 0.0f, fh, fw, 0.0f, kWhite, kWhite, kWhite, 0.4f);
        MP_UI_DrawCurveView(canvas, viewW, viewH, viewW, values, curveKind);
    }
    if (colourMode) {
        resampleOnto(canvas, viewW, viewH, MP_colorWheelImage, MP_COLORWHEEL_SIZE, MP_COLORWHEEL_SIZE);
        const uint16_t r = unitToChannel(values[2]), g = unitToChannel(values[3]), b = unitToChannel(values[4]);
        // A right triangle with legs of 30 pixels in each corner.
        for (int i = -30; i <= 30; ++i) {
            // The offsets fill a diamond, |i| + |j| at most 30, placed on each corner of the view.
            // The inside test keeps the quarter that falls within it.
            const int span = 30 - std::abs(i);
            for (int j = -span; j <= span; ++j) {
                const int xs[2] = {j, viewW + j}, ys[2] = {i, viewH + i};
                for (int yi : ys) {
                    for (int xi : xs) {
                        if (inside(xi, yi, viewW, viewH))
                            setPixel(pixel(canvas, viewW, xi, yi), r, g, b);
                    }
                }
            }
        }
        drawCrosshair(canvas, viewW, viewH, fw * values[0], fh * values[1]);
    }

    // This is the only place that writes out, so the earlier error returns leave it untouched.
    // Keeping the high byte turns 0xBFFF into 0xBF.
    for (size_t i = 0; i < count; ++i) {
        const uint16_t *p = canvas + i * 3;
        out[i] = 0xFF000000u | uint32_t(p[0] >> 8) << 16 | uint32_t(p[1] >> 8) << 8 | uint32_t(p[2] >> 8);
    }
    return MP_SUCCESS;
}
