// The Mandelbrot set (banded rows, straight into the target; the plain worker
// never reads the source) and the C64 colours (one walk in the calling
// thread: every block reads its own pixels before it writes them, so the
// operator works in place).
#include "operators/artistic/generated_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/operator_frame.h"

namespace {

// A control value limited to lo..hi; NaN gives fallback.
float limited(float v, float lo, float hi, float fallback)
{
    // Must come first: std::max and std::min would pass a NaN in v through, and the callers
    // convert some results to int.
    if (std::isnan(v))
        return fallback;
    return std::min(std::max(v, lo), hi);
}

// The view and colouring of one Mandelbrot run, set by the entry point and only read by the
// workers. Zoom lies in 1 to 100, and offset in 0 to 2, one full turn of the brightness cycle.
struct MandelJob
{
    SMTLaunchBlock frame;
    float tint[3];  // largest channel 1
    float zoom, cx, cy, offset;
    int iterations;
};

MandelJob g_mandel;

// The picture's colour at (x, y) with the view's steps.
inline void mandelColour(const MandelJob &j, float xmin, float dx, float ymin, float dy, int x, int y, float *c)
{
    float ci = float(y) * dy + ymin;
    // A row within half a step of the real axis is put exactly on it, so rounding in ymin and dy
    // cannot shift it off.
    if (std::fabs(ci) < dy * 0.5f)
        ci = 0.0f;
    const float cr = float(x) * dx + xmin;
    float zr = 0.0f, zi = 0.0f, zr2 = 0.0f, zi2 = 0.0f;
    // An earlier point of the orbit, against which later points are compared to detect a cycle.
    float sr = 1.0f, si = 1.0f;
    int k = 0, period = 1;
    int escaped = -1;
    for (int step = 0; step < j.iterations; ++step) {
        // Tested before the iteration, so the stored step is the number of iterations already
        // done. The squares are those left by the previous pass.
        if (zr2 + zi2 >= 4.0f) {
            escaped = step;
            break;
        }
        // The imaginary part has to be updated first, as it needs the old real part; the real part
        // uses only the saved squares.
        zi = ci + 2.0f * zr * zi;
        zr = (zr2 - zi2) + cr;
        zr2 = zr * zr;
        zi2 = zi * zi;
        // An orbit that returns to the saved point repeats and will not escape, so the remaining
        // iterations can be skipped. For c = -1 the orbit is -1, 0, -1, and the loop ends in its
        // third pass.
        if (std::fabs(zr - sr) < 1e-8f && std::fabs(zi - si) < 1e-8f)
            break;
        // The saved point is renewed after 1, 3, 6, 10 and so on iterations. The growing gaps let
        // longer and longer cycles close before the point is replaced.
        if (++k == period) {
            k = 0;
            ++period;
            sr = zr;
            si = zi;
        }
    }
    // Covers both a detected cycle and a used-up iteration limit; such points are black whatever
    // the tint.
    if (escaped < 0) {
        c[0] = c[1] = c[2] = 0.0f;
        return;
    }
    // Brightness falls and rises again over 512 iterations. With offset 0, an escape after 64
    // gives t = 0.25 and brightness 0.75; after 384 it gives 1.5, folded to 0.5.
    float t = std::fmod(float(escaped) * 0.00390625f + j.offset, 2.0f);
    if (t > 1.0f)
        t = 2.0f - t;
    const float v = 1.0f - t;
    for (int ch = 0; ch < 3; ++ch)
        c[ch] = v * j.tint[ch];
}

// Maps each pixel of its rows to the plane and colours it. Masked is a compile-time choice, so the
// plain variant carries no per-pixel mask test.
template <bool Masked>
void mandelRows(TaskFuncParams t)
{
    const MandelJob &j = *static_cast<const MandelJob *>(t.work);
    const Params *p = t.params;
    const int w = j.frame.width, h = j.frame.height;
    // At zoom 1 the view is 3.3 wide and 2.6 high. The steps come from width and height
    // separately, so the view is stretched to the picture's shape.
    const float hx = 1.65f / j.zoom, hy = 1.3f / j.zoom;
    const float xmin = j.cx - hx, dx = ((j.cx + hx) - xmin) / float(w);
    const float ymin = j.cy - hy, dy = ((j.cy + hy) - ymin) / float(h);
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            float e[3];
            if (!Masked) {
                mandelColour(j, xmin, dx, ymin, dy, x, y, e);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(e[k]);
                continue;
            }
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            // Tested before the colour is computed, as a point inside the set may cost the full
            // number of iterations.
            if (p->geometry_needed != 0 && !(MP_calcGeometryMethodOpacity(x, y, w, h, kMandelRowAreas, p) > 0.0f)) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                continue;
            }
            mandelColour(j, xmin, dx, ymin, dy, x, y, e);
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, j.frame, p);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(c[k]);
        }
    }
}

void MP_calcPixelMandelbrot_Worker(TaskFuncParams t) { mandelRows<false>(t); }
void MP_calcPixelMandelbrot_MaskedWorker(TaskFuncParams t) { mandelRows<true>(t); }

constexpr uint8_t kC64Palette[16][3] = {
    {0, 0, 0},       {255, 255, 255}, {104, 55, 43},  {112, 164, 178}, {111, 61, 134},  {88, 141, 67},
    {53, 40, 121},   {184, 199, 111}, {111, 79, 37},  {67, 57, 0},     {154, 103, 89},  {68, 68, 68},
    {108, 108, 108}, {154, 210, 132}, {108, 94, 181}, {149, 149, 149},
};

} // namespace

// Turns the controls into a view, then lets the banded workers draw it. No scratch buffer is
// needed, because a pixel depends only on its position and, when masked, on its own source value.
int MP_calcPixelMandelbrot(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kMandelRowCombo, KernelName::MP_calcPixelMandelbrot);
    MandelJob &j = g_mandel;
    j.frame = frame;
    const float pi = limited(params->p[kMandelRowIterations][0], 0.0f, 1.0f, 0.0f);
    // Gives 16 iterations at control 0, 5008 at one half and 10000 at 1, before the upper limit is
    // applied.
    j.iterations = std::min(kMandelMaxIterations, int(pi * 9984.0f + 16.0f));
    j.zoom = (limited(params->p[kMandelRowZoom][0], 0.0f, 1.0f, 0.0f) * 9900.0f + 100.0f) / 100.0f;
    j.offset = limited(params->p[kMandelRowOffset][0], 0.0f, 1.0f, 0.0f) * 2.0f;
    // The middle position 0.5 gives the centre (-0.65, 0), so at zoom 1 the view spans -2.3 to 1
    // and -1.3 to 1.3.
    j.cx = limited(params->p[kMandelRowPosition][0], 0.0f, 1.0f, 0.5f) * 3.3f - 2.3f;
    j.cy = limited(params->p[kMandelRowPosition][1], 0.0f, 1.0f, 0.5f) * 2.6f - 1.3f;
    float tint[3];
    // The small addition keeps the divisor below above 0. A black tint therefore becomes (1, 1, 1)
    // and draws in white, and (0.5, 0, 0) becomes about (1, 0.002, 0.002).
    for (int k = 0; k < 3; ++k)
        tint[k] = limited(params->p[kMandelRowTint][2 + k], 0.0f, 1.0f, 0.0f) + 0.001f;
    float m = MP_fmax(MP_fmax(tint[0], tint[1]), tint[2]);
    if (!(m > 0.0f))
        m = 0.001f;
    for (int k = 0; k < 3; ++k)
        j.tint[k] = tint[k] / m;
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelMandelbrot_MaskedWorker
                                                      : MP_calcPixelMandelbrot_Worker,
                        MP_OP_Task(params, &j), height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

// Averages each block, finds the palette entry nearest to the mean and paints the block with it,
// blended per pixel if masked.
int MP_calcPixelC64(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kC64RowCombo, KernelName::MP_calcPixelC64);
    const bool masked = MP_OP_UseMasked(frame, params);
    // Block height 1..10 (a value at or below 0 would never end the walk).
    const int d = std::min(10, std::max(1, int(limited(params->p[kC64RowRaster][0], 0.0f, 1.0f, 0.0f) * 9.0f + 1.0f +
                                               0.05f)));
    // The palette as 0..1 fractions, worked out once. An 8-bit value is scaled by 256, so 255
    // becomes 65280 / 65535, about 0.996.
    float fraction[16][3];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            fraction[i][k] = float(kC64Palette[i][k] * 256) * (1.0f / 65535.0f);
    // Blocks are twice as wide as they are high.
    const int bw = 2 * d;
    for (int y0 = 0; y0 < height; y0 += d) {
        const int y1 = std::min(height, y0 + d);
        for (int x0 = 0; x0 < width; x0 += bw) {
            const int x1 = std::min(width, x0 + bw);
            // A block has at most 20 by 10 pixels, so a sum stays below 13.2 million and fits
            // easily.
            uint32_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const uint16_t *s = src + (int64_t(y) * width + x0) * 3;
                for (int x = x0; x < x1; ++x, s += 3)
                    for (int k = 0; k < 3; ++k)
                        sum[k] += s[k];
            }
            // Blocks at the right and bottom edges may be cut off, so the real size is counted.
            // With width 25 and block width 20, the second block is 5 pixels wide.
            const uint32_t count = uint32_t((y1 - y0) * (x1 - x0));
            int mean[3];
            // The shift brings the 16-bit mean to the palette's 8-bit scale.
            for (int k = 0; k < 3; ++k)
                mean[k] = int((sum[k] / count) >> 8);
            // The greatest possible distance is 3 * 255 * 255 = 195075, so the first entry always
            // replaces this start value.
            int best = 0, bestDistance = 134217727;
            for (int i = 0; i < 16; ++i) {
                int dist = 0;
                for (int k = 0; k < 3; ++k) {
                    const int diff = mean[k] - kC64Palette[i][k];
                    dist += diff * diff;
                }
                // With equal distances the earlier palette entry wins, so the palette's order
                // matters.
                if (dist < bestDistance) {
                    bestDistance = dist;
                    best = i;
                }
            }
            const float *e = fraction[best];
            for (int y = y0; y < y1; ++y) {
                uint16_t *q = dst + (int64_t(y) * width + x0) * 3;
                const uint16_t *s = src + (int64_t(y) * width + x0) * 3;
                for (int x = x0; x < x1; ++x, q += 3, s += 3) {
                    if (!masked) {
                        for (int k = 0; k < 3; ++k)
                            q[k] = MP_ToU16(e[k]);
                        continue;
                    }
                    if (params->geometry_needed != 0 &&
                        !(MP_calcGeometryMethodOpacity(x, y, width, height, kC64RowAreas, params) > 0.0f)) {
                        q[0] = s[0], q[1] = s[1], q[2] = s[2];
                        continue;
                    }
                    const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                    float c[3];
                    MP_OP_ComposeMasked(c, o, e, x, y, frame, params);
                    for (int k = 0; k < 3; ++k)
                        q[k] = MP_ToU16(c[k]);
                }
            }
        }
        // Reports when the rows done are a multiple of 1024. Since they also grow in block
        // heights, a height of 1 reports every 1024 rows and a height of 10 every 5120.
        if ((y1 & 1023) == 0)
            MP_OP_ReportProgress(float(y1), float(height));
    }
    return MP_SUCCESS;
}

// The Mandelbrot set asks for the whole image because its view is laid out over the frame's width
// and height.
MP_KernelRows MP_GeneratedPictureRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelMandelbrot).haloOf(MP_HaloConstant(0)).areas(kMandelRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelC64).haloOf(MP_HaloConstant(0)).areas(kC64RowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
