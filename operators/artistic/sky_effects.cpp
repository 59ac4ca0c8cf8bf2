// Starry sky (stars drawn in the calling thread into a layer, shown through
// sky-coloured pixels above the horizon), reflection (a rippled mirror below
// the horizon, in column stripes), rainbow (an analytic arc of spectral
// colours) and polar light (curtains of vertical strokes along a base line).
#include "operators/artistic/sky_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "operators/operator_frame.h"

namespace {

// Renders four sky effects on 16-bit RGB pixels. Each entry point limits its controls, fills one
// global job block and hands the workers a pointer to it, so the block must be complete before the
// first task starts and stay unchanged until the last one ends. Stars and rainbow also rebuild the
// shared MP_splineLut before their rows run, because each needs a different curve in it. Masked
// runs mix effect and source per pixel, except in the polar light, which adds its strokes to the
// target first and merges the areas afterwards.
constexpr float kPi = 3.1415927f;

// A control value limited to lo..hi; NaN gives fallback.
float limited(float v, float lo, float hi, float fallback)
{
    // The test has to come first: std::max and std::min hand a NaN in their first argument
    // straight through, so the limits below would not catch it.
    if (std::isnan(v))
        return fallback;
    return std::min(std::max(v, lo), hi);
}

// A sample stored back unchanged through the frame's float conversion
// (MP_ToU16Clamped(MP_ToFloat(v)): v or one lower), as a table.
const uint16_t *passThrough()
{
    // Built once, on the first call. Initialisation of a function-local static is thread-safe, so
    // workers may make that first call at the same time.
    static const std::vector<uint16_t> table = [] {
        std::vector<uint16_t> t(MP_TABLE_SIZE);
        for (int v = 0; v < MP_TABLE_SIZE; ++v)
            t[size_t(v)] = MP_ToU16Clamped(MP_ToFloat(uint16_t(v)));
        return t;
    }();
    return table.data();
}

inline int wrapped(int v, int n)
{
    // The remainder takes the sign of v, so a negative one is lifted by n: for n = 5, -7 gives -2
    // and then 3.
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// ---- Stars ------------------------------------------------------------------------

struct StarsJob
{
    SMTLaunchBlock frame;
    const uint16_t *layer;  // the stars, RGB48
    // Horizon in rows, 0 to the image height; only rows with y below this value can show stars.
    float horizon;          // yh
    float sky[3];
    // Power applied to the colour similarity, 1 to 47; a larger value demands a closer match to
    // the sky colour.
    float exponent;
};

// Filled by MP_calcPixelStars and read by its table and row workers.
StarsJob g_stars;

// Tabulates similarity to the power of the exponent, so that the row workers need no pow per
// pixel. With the exponent at 24, a similarity of 0.9 keeps only about 0.08.
void starsTable_Worker(TaskFuncParams t)
{
    const StarsJob &j = *static_cast<const StarsJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        MP_splineLut[i] = std::pow(float(i) / 65535.0f, j.exponent);
}

// Scalar form of the star blend, used for masked runs. Its arithmetic and the order of its
// operations must stay in step with MP_calcPixelStars_Worker, or masked and plain results drift
// apart.
template <bool Masked>
void starsRows(TaskFuncParams t)
{
    const StarsJob &j = *static_cast<const StarsJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const Params *p = t.params;
    // The offset of 0.001 keeps a black sky colour from being a zero vector; it then normalises to
    // neutral grey. The pixel gets the same offset below.
    float cr = j.sky[0] + 0.001f, cg = j.sky[1] + 0.001f, cb = j.sky[2] + 0.001f;
    MP_normalize3(cr, cg, cb);
    const float yh = j.horizon;
    for (int y = t.first; y < t.end; ++y) {
        const float fy = float(y);
        // True only when yh is above 0, which also makes the division by yh below valid.
        const bool above = fy < yh;
        const int64_t row = int64_t(y) * b.width * 3;
        for (int x = 0; x < b.width; ++x) {
            const int64_t i = row + int64_t(x) * 3;
            const float s[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
            float a = 0.0f;
            if (above) {
                const float ux = s[0] + 0.001f, uy = s[1] + 0.001f, uz = s[2] + 0.001f;
                const float len = std::sqrt(ux * ux + uy * uy + uz * uz);
                // Compares directions, not brightness: both colours have unit length, so a dark
                // and a bright pixel of one hue score nearly alike. Equal directions give sigma =
                // 1 and index 65535; a red pixel against a pure green sky differs by about 2 in
                // sum and gives about 0.33.
                const float sigma =
                    1.0f - (std::fabs(cg - uy / len) + std::fabs(cr - ux / len) + std::fabs(cb - uz / len)) * 0.33333f;
                // The star opacity fades linearly from the top row to the horizon: with yh = 500,
                // row 250 keeps half of the table value.
                a = MP_splineLut[int(sigma * 65535.0f) & 0xFFFF] * (yh - fy) / yh;
            }
            const float l = p->lumr * s[0] + p->lumg * s[1] + p->lumb * s[2];
            // Bright pixels hide the stars: a luminance of 0.5 leaves 0.75 of the opacity, and
            // white leaves almost none.
            const float w = a * (1.0f - l * l);
            float e[3];
            for (int k = 0; k < 3; ++k)
                e[k] = w * MP_ToFloat(j.layer[i + k]) + (1.0f - w) * s[k];
            if (Masked) {
                float c[3];
                MP_OP_ComposeMasked(c, s, e, x, y, b, p);
                std::copy(c, c + 3, e);
            }
            for (int k = 0; k < 3; ++k)
                b.dst[i + k] = MP_ToU16Clamped(e[k]);
        }
    }
}

// The plain worker in staged runs (operator_frame.h): the same floats, in the
// same order, as starsRows<false>, in loops the compiler vectorizes.
void MP_calcPixelStars_Worker(TaskFuncParams t)
{
    const StarsJob &j = *static_cast<const StarsJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const Params *p = t.params;
    float cr = j.sky[0] + 0.001f, cg = j.sky[1] + 0.001f, cb = j.sky[2] + 0.001f;
    MP_normalize3(cr, cg, cb);
    const float yh = j.horizon, lr = p->lumr, lg = p->lumg, lb = p->lumb;
    const uint16_t *const keep = passThrough();
    for (int y = t.first; y < t.end; ++y) {
        const float fy = float(y);
        const int64_t row = int64_t(y) * b.width * 3;
        // Also takes every row when the horizon is 0, so yh is positive wherever it divides below.
        if (!(fy < yh)) {
            // a = 0: the effect is the source itself (0 z + 1 s).
            for (int64_t i = row; i < row + int64_t(b.width) * 3; ++i)
                b.dst[i] = keep[b.src[i]];
            continue;
        }
        const float above = yh - fy;
        for (int x0 = 0; x0 < b.width; x0 += MP_OP_RUN) {
            // The last run of a row may be shorter. The loops still compute all MP_OP_RUN lanes,
            // while n limits what is loaded and stored.
            const int n = std::min(MP_OP_RUN, b.width - x0);
            MP_OP_Planes s, z, e;
            MP_OP_LoadPlanes(b.src + row + int64_t(x0) * 3, n, s);
            MP_OP_LoadPlanes(j.layer + row + int64_t(x0) * 3, n, z);
            float len[MP_OP_RUN], tab[MP_OP_RUN];
            int idx[MP_OP_RUN];
            for (int i = 0; i < MP_OP_RUN; ++i) {
                const float ux = s[0][i] + 0.001f, uy = s[1][i] + 0.001f, uz = s[2][i] + 0.001f;
                // Holds the squared length until MP_OP_SqrtRun below; the similarity loop has to
                // come after that call.
                len[i] = ux * ux + uy * uy + uz * uz;
            }
            MP_OP_SqrtRun(len);
            for (int i = 0; i < MP_OP_RUN; ++i) {
                const float ux = s[0][i] + 0.001f, uy = s[1][i] + 0.001f, uz = s[2][i] + 0.001f;
                const float sigma = 1.0f - (std::fabs(cg - uy / len[i]) + std::fabs(cr - ux / len[i]) +
                                            std::fabs(cb - uz / len[i])) *
                                               0.33333f;
                // The mask keeps each index within 0..65535, including those of lanes past n, so
                // the gather stays inside the table.
                idx[i] = int(sigma * 65535.0f) & 0xFFFF;
            }
            MP_OP_Gather(MP_splineLut, idx, tab);
            for (int i = 0; i < MP_OP_RUN; ++i) {
                // Multiplies before dividing, as the scalar form does; using a precomputed above /
                // yh could change the rounding.
                const float a = tab[i] * above / yh;
                const float l = lr * s[0][i] + lg * s[1][i] + lb * s[2][i];
                const float w = a * (1.0f - l * l);
                for (int k = 0; k < 3; ++k)
                    e[k][i] = MP_OP_LimitUnit(w * z[k][i] + (1.0f - w) * s[k][i]);
            }
            MP_OP_StorePlanes(b.dst + row + int64_t(x0) * 3, n, e);
        }
    }
}
void MP_calcPixelStars_MaskedWorker(TaskFuncParams t) { starsRows<true>(t); }

// Draws the stars of the fixed seed into the cleared layer; stamps wrap
// around the image by modulo, so also images smaller than a star take it.
void drawStars(int width, int height, float density, float size, uint16_t *layer)
{
    // The count depends on the density alone, not on the image size: 0.15 draws about 225 stars, 1
    // draws 10000 and 0 none.
    const float limit = (density * density) * 10000.0f;
    // With a fixed seed, the same stars appear at the same relative positions in every run. All
    // stars share one random sequence, so the draws below must keep their number and order.
    MP_SetRandomSeed(0x12345678);
    for (int drawn = 0; float(drawn) < limit; ++drawn) {
        const float fx = float(MP_Random() & 0x7FFF) / 32767.0f;
        const float fy = float(MP_Random() & 0x7FFF) / 32767.0f;
        const float ox = float(MP_Random() & 0x7FFF) / 32767.0f;
        const float oy = float(MP_Random() & 0x7FFF) / 32767.0f;
        // The value is dropped, but the draw advances the sequence; without it every later value,
        // and so the whole sky, would change.
        MP_Random();
        // Squares the star field's radius range to size * 40 pixels at most; the added 0.001 keeps
        // 1 / r finite when the size or the draw is 0.
        const float r = float(MP_Random() & 0x3FFF) / 16384.0f * size * 40.0f + 0.001f;
        const float tint = float(MP_Random() & 0x3FFF) / 16383.0f * 2.0f;
        const int cx = int(float(width) * fx), cy = int(float(height) * fy);
        static const float kBlue[3] = {0.2f, 0.3f, 0.5f}, kRed[3] = {0.5f, 0.3f, 0.2f};
        const float *base = tint < 1.0f ? kBlue : kRed;
        // The tint runs from 0 to 2: blue at 0, white at 1, red at 2, with k as the share of white
        // on either side.
        const float k = tint < 1.0f ? tint : 2.0f - tint;
        float peak[3];
        for (int c = 0; c < 3; ++c)
            peak[c] = std::min(65535.0f, (base[c] * (1.0f - k) + k) * 131070.0f);
        // The box runs from -n to n - 1. Since ox and oy lie in 0..1 and n is greater than r, this
        // half-open range still covers the whole disc.
        const int n = int(1.0f + r);
        const float r2 = r * r, inv = 1.0f / r;
        for (int dy = -n; dy < n; ++dy) {
            const float vy = float(dy) + oy;
            const int py = wrapped(cy + dy, height);
            for (int dx = -n; dx < n; ++dx) {
                const float vx = float(dx) + ox;
                const float d2 = vx * vx + vy * vy;
                if (!(d2 < r2))
                    continue;
                const float q0 = 1.0f - std::sqrt(d2) * inv;
                // The cubic falloff gives a small bright core: at half the radius only 1/8 of the
                // peak is left.
                const float q = q0 * q0 * q0;
                uint16_t *px = layer + (int64_t(py) * width + wrapped(cx + dx, width)) * 3;
                for (int c = 0; c < 3; ++c)
                    px[c] = std::max<uint16_t>(px[c], uint16_t(int(q * peak[c])));
            }
        }
    }
}

// ---- Reflection -------------------------------------------------------------------

struct ReflectionJob
{
    SMTLaunchBlock frame;
    // Kept apart from the target because the workers read source rows that other stripes are
    // writing; in place, a mirrored row could otherwise pick up finished output.
    uint16_t *out;  // the scratch result
    float intensity, angle1, ripple, horizon;
};

ReflectionJob g_reflection;

// Handles the columns t.i0 to t.i1 - 1 over the full height. Fade and ripple depend on the row
// alone, so neighbouring stripes compute the same values and join without a seam.
template <bool Masked>
void reflectionColumns(TaskFuncParams t)
{
    const ReflectionJob &j = *static_cast<const ReflectionJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const Params *p = t.params;
    const float hgt = float(b.height), m = j.horizon, in = j.intensity, rip = j.ripple;
    for (int y = 0; y < b.height; ++y) {
        const float fy = float(y);
        const int64_t row = int64_t(y) * b.width * 3;
        // In plain runs the pixels above the horizon only need the float round trip, which the
        // table supplies.
        if (fy < m && !Masked) {
            const uint16_t *const keep = passThrough();
            for (int64_t i = row + int64_t(t.i0) * 3; i < row + int64_t(t.i1) * 3; ++i)
                j.out[i] = keep[b.src[i]];
            continue;
        }
        // Reached in masked runs only. The source stands in for the effect, so these rows take the
        // same compose path as the rows below.
        if (fy < m) {
            for (int x = t.i0; x < t.i1; ++x) {
                const int64_t i = row + int64_t(x) * 3;
                const float s[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
                float c[3] = {s[0], s[1], s[2]};
                if (Masked)
                    MP_OP_ComposeMasked(c, s, s, x, y, b, p);
                for (int k = 0; k < 3; ++k)
                    j.out[i + k] = MP_ToU16Clamped(c[k]);
            }
            continue;
        }
        // Depth below the horizon as a share of the height. It is never negative here, which the
        // square root below relies on.
        const float d = (fy - m) / hgt;
        // The mirror weakens with depth while the source keeps the weight 1 - in. With in = 0.5
        // and d = 0.25 the weights are 0.25 and 0.5, so the result also darkens towards the
        // bottom.
        const float fade = (1.0f - std::sqrt(d)) * in;
        const float phi = fy / hgt * kPi;
        const float wave = std::sin(phi * 67.73521f * rip) + std::cos(phi * 91.56325f * rip);
        // The ripple grows with the square of the depth and is zero at the horizon, so the mirror
        // meets the picture without a jump. The wave lies in -2..2, which changes d by at most 30
        // percent; d2 therefore never turns negative.
        const float d2 = d + rip * (hgt * wave * 0.05f) * (std::fabs(m - fy) / hgt) * (3.0f * d) / hgt;
        // With angle1 = 1 and no ripple this is a true mirror: for height 1000 and horizon 500,
        // row 600 reads row 400. Positions beyond the top edge repeat row 0.
        const float v = MP_Limit(m - hgt * d2 * j.angle1, 0.0f, hgt - 1.0f);
        for (int x = t.i0; x < t.i1; ++x) {
            const int64_t i = row + int64_t(x) * 3;
            const float s[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
            MP_float3 smp;
            MP_tex2D16intBilinear(&smp, float(x), v, b.width, b.height, b.src);
            float e[3] = {fade * smp.x + (1.0f - in) * s[0], fade * smp.y + (1.0f - in) * s[1],
                          fade * smp.z + (1.0f - in) * s[2]};
            if (Masked) {
                float c[3];
                MP_OP_ComposeMasked(c, s, e, x, y, b, p);
                std::copy(c, c + 3, e);
            }
            for (int k = 0; k < 3; ++k)
                j.out[i + k] = MP_ToU16Clamped(e[k]);
        }
    }
}

void MP_calcPixelReflection_Worker(TaskFuncParams t) { reflectionColumns<false>(t); }
void MP_calcPixelReflection_MaskedWorker(TaskFuncParams t) { reflectionColumns<true>(t); }

// ---- Rainbow ------------------------------------------------------------------------

constexpr uint8_t kRainbow[3][23] = {
    {0, 135, 125, 69, 18, 8, 4, 5, 9, 27, 70, 135, 196, 235, 250, 253, 254, 254, 253, 253, 250, 176, 0},
    {0, 2, 6, 21, 57, 118, 183, 229, 248, 253, 254, 254, 252, 247, 234, 209, 172, 126, 83, 49, 26, 12, 0},
    {0, 127, 182, 228, 244, 249, 238, 203, 143, 78, 31, 10, 5, 4, 4, 4, 5, 11, 19, 25, 21, 12, 0},
};

struct RainbowJob
{
    SMTLaunchBlock frame;
    // ri2 and ro2 are the squared inner and outer radii, compared directly with squared distances.
    // cutL and cutR are the parts cut from the arc at its left and right ends, where the half
    // circle has length 1.
    float intensity, cx, cy, ri2, ro2, a, cutL, cutR;
};

RainbowJob g_rainbow;

// Softens the brightness profile across the band. It overwrites the curve the stars keep in the
// same table.
void rainbowTable_Worker(TaskFuncParams t)
{
    for (int i = t.first; i < t.end; ++i)
        MP_splineLut[i] = std::pow(float(i) * (1.0f / 65535.0f), 0.85f);
}

// The light added at (x, y), or false when the pixel lies outside the arc.
inline bool rainbowLight(const RainbowJob &j, int x, int y, float *light)
{
    // Both differences are centre minus pixel, so the arc position a below runs from 0 at the left
    // over 0.5 at the top to 1 at the right.
    const float dx = j.cx - float(x), dy = j.cy - float(y);
    const float d2 = dx * dx + dy * dy;
    // With a radius of 0 every pixel leaves here, before the division by ro2.
    if (d2 <= j.ri2 || d2 >= j.ro2)
        return false;
    // Position across the band, 0 at the inner and 1 at the outer edge. The job keeps a at 0.99 or
    // less, so the divisor cannot reach 0.
    const float t = (std::sqrt(d2 / j.ro2) * (2.0f - j.a) - j.a) / (2.0f - 2.0f * j.a);
    const float a = std::atan2(dy, dx) / kPi;
    // Pixels below the centre have a negative a and drop out here too, since cutL is at least 0.
    if (a < j.cutL || a > 1.0f - j.cutR)
        return false;
    // An exponent between 0.94 and 1.06 that varies along the arc and shifts the colours slightly
    // across the band.
    const float w = 1.0f + 0.03f * (std::sin(6.35f * kPi * a) + std::cos(5.39f * kPi * a));
    // Bends each half separately so that both bases stay non-negative for pow; t = 0, 0.5 and 1
    // stay where they are.
    float u = t > 0.5f ? 0.5f + 0.5f * std::pow(2.0f * t - 1.0f, w) : 0.5f - 0.5f * std::pow(1.0f - 2.0f * t, w);
    u = MP_Limit(u, 0.0f, 1.0f);
    const float pos = u * 22.0f;
    // A tent over the band, full at the middle (pos = 11) and 0 at both edges, then read through
    // the 0.85 curve: pos = 5.5 gives 0.5 and about 0.55 after the table.
    float profile = MP_splineLut[MP_ClampIndex((1.0f - std::fabs(pos - 11.0f) * (1.0f / 11.0f)) * 65535.0f, 65535)];
    // The colour index stays below the table's last entry: u = 1 blends
    // entries 21 and 22 with weight 1 on 22.
    const int k = std::min(21, int(pos));
    const float f = pos - float(k);
    // Fades the cut end in over a tenth of the arc: with cutL = 0.04, a = 0.09 is halfway and
    // keeps 0.5^0.75, about 0.59.
    if (a < j.cutL + 0.1f)
        profile *= std::pow(std::max(0.0f, (a - j.cutL) * 10.0f), 0.75f);
    if (a > 0.9f - j.cutR)
        profile *= std::pow(std::max(0.0f, 1.0f - (a - (0.9f - j.cutR)) * 10.0f), 0.75f);
    // Lies between 0.01 and 0.59 and changes along the arc; it draws the colour towards mid grey,
    // most strongly where the profile is high.
    const float haze = (std::sin(7.31f * kPi * a) + std::cos(5.73f * kPi * a)) * 0.5f * 0.29f + 0.3f;
    const float q = haze * profile;
    for (int c = 0; c < 3; ++c) {
        const float col = float(kRainbow[c][k]) / 256.0f * (1.0f - f) + float(kRainbow[c][k + 1]) / 256.0f * f;
        light[c] = (col * (1.0f - q) + 0.5f * q) * profile;
    }
    return true;
}

template <bool Masked>
void rainbowRows(TaskFuncParams t)
{
    const RainbowJob &j = *static_cast<const RainbowJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const Params *p = t.params;
    const uint16_t *const keep = passThrough();
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * b.width * 3;
        // Columns that can lie in the band: |dx| below the outer radius at
        // this row, plus a margin for rounding; rows below the centre get no
        // light (negative arc position). The exact tests follow per pixel.
        int x0 = 0, x1 = -1;
        const float dy = j.cy - float(y);
        if (dy >= 0.0f && dy * dy < j.ro2) {
            // For a centre at column 500, an outer radius of 300 and dy = 240, the reach is 180 +
            // 2, so columns 318 to 682 are tested.
            const float reach = std::sqrt(j.ro2 - dy * dy) + 2.0f;
            x0 = int(std::max(0.0f, j.cx - reach));
            x1 = int(std::min(float(b.width - 1), j.cx + reach));
        }
        if (!Masked) {
            // Outside the band the source passes through the float conversion
            // (each sample read before it is written: the run may be in place).
            for (int64_t i = row; i < row + int64_t(x0) * 3; ++i)
                b.dst[i] = keep[b.src[i]];
            for (int64_t i = row + int64_t(std::max(x0, x1 + 1)) * 3; i < row + int64_t(b.width) * 3; ++i)
                b.dst[i] = keep[b.src[i]];
        }
        // Masked runs visit every column, because the pass-through loops above are left out for
        // them.
        for (int x = Masked ? 0 : x0; x < (Masked ? b.width : x1 + 1); ++x) {
            const int64_t i = row + int64_t(x) * 3;
            const float s[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
            float e[3] = {s[0], s[1], s[2]};
            float light[3];
            // The range test must come first and the light be used only on true: rainbowLight
            // leaves the array unset when it returns false.
            if (x >= x0 && x <= x1 && rainbowLight(j, x, y, light))
                for (int k = 0; k < 3; ++k)
                    e[k] = std::min(1.0f, s[k] + j.intensity * light[k]);
            if (Masked) {
                float c[3];
                MP_OP_ComposeMasked(c, s, e, x, y, b, p);
                std::copy(c, c + 3, e);
            }
            for (int k = 0; k < 3; ++k)
                b.dst[i + k] = MP_ToU16Clamped(e[k]);
        }
    }
}

void MP_calcPixelRegenbogen_Worker(TaskFuncParams t) { rainbowRows<false>(t); }
void MP_calcPixelRegenbogen_MaskedWorker(TaskFuncParams t) { rainbowRows<true>(t); }

// ---- Polar light ----------------------------------------------------------------------

constexpr int kCurtain[13] = {1, 7, 18, 35, 56, 81, 102, 119, 134, 145, 152, 112, 1};

struct PolarJob
{
    SMTLaunchBlock frame;
    // Start and extent of the base line in pixels, and the number of samples along it, at least 1.
    float x1, y1, dx, dy, samples;
    float strength, heightFactor, fluctuation;
    // Random frequencies of the wobble terms. They are drawn once per run, so every worker
    // computes the same strokes.
    float nu[9];
    float colour[3];
};

PolarJob g_polar;

struct PolarStroke
{
    float x;
    int column;  // K
    float phase; // G
    int top, height;
};

// Column, base row, height and vertical wobble of sample i.
inline PolarStroke polarStroke(const PolarJob &j, int i)
{
    PolarStroke s;
    const float f = float(i) / j.samples;
    const float g = f * kPi * j.fluctuation;
    s.phase = g;
    s.x = j.x1 + j.dx * f + j.dx * (0.05f * std::sin(j.nu[0] * g) + 0.03f * std::sin(j.nu[1] * g));
    s.column = int(s.x);
    const float hgt = float(j.frame.height);
    const int yl = int(j.y1 + f * j.dy);
    // Strokes shrink as the base line goes down: at the top the last factor is 1, at half height
    // 0.6. For height 1000, heightFactor 0.25 and yl = 150 the mean is 0.7 * 1000 * 0.25 * 0.88 =
    // 154 rows.
    const float sh = (0.7f + 0.1f * std::sin(j.nu[2] * g) + 0.05f * std::sin(j.nu[3] * g)) * hgt * j.heightFactor *
                     (1.0f - float(yl) / hgt * 0.8f);
    // At least one row, because the renderer divides by the height; a base line far below the
    // picture would make sh negative.
    s.height = std::max(1, int(sh));
    const int yc = yl + int(j.fluctuation *
                            ((j.dy * 0.03f * std::sin(j.nu[8] * g) + j.dy * 0.05f * std::sin(j.nu[7] * g)) * 0.5f));
    s.top = yc - (s.height >> 1);
    return s;
}

// Each worker walks all samples but writes only the rows t.first to t.end - 1. As the stripes do
// not overlap, adding to the target needs no lock.
void polarRender_Worker(TaskFuncParams t)
{
    const PolarJob &j = *static_cast<const PolarJob *>(t.work);
    const int w = j.frame.width;
    uint16_t *dst = j.frame.dst;
    bool have = false;
    float last = 0.0f;
    const float half = j.samples * 0.5f;
    for (int i = 0; float(i) < j.samples; ++i) {
        const PolarStroke s = polarStroke(j, i);
        // The wobble can move x backwards; such samples are skipped so that no stretch is lit
        // twice. A vertical line (dx = 0) has no direction to test and keeps them all.
        const bool advanced = !have || (j.dx > 0.0f ? s.x > last : (j.dx < 0.0f ? s.x < last : true));
        // The light is split over this column and the next, so the column must not exceed w - 2.
        if (!advanced || s.column < 1 || s.column >= w - 1)
            continue;
        // Updated before the brightness and row tests. If a stroke outside this stripe did not
        // count, workers would choose different strokes and the curtain would break at the stripe
        // borders.
        have = true;
        last = s.x;
        const float g = s.phase;
        const float ee = std::fabs(half - float(i)) / half;
        // The waves keep the first factor within 0.1..0.7; the second fades the curtain to nothing
        // at the line's ends and is 1 at its middle.
        const float bright = (0.4f + 0.1f * std::sin(j.nu[5] * g) + 0.15f * std::sin(j.nu[4] * g) +
                              0.05f * std::sin(j.nu[6] * g)) *
                             (1.0f - ee * ee);
        if (!(bright * j.strength > 0.05f))
            continue;
        const int r0 = std::max(s.top, t.first), r1 = std::min(s.top + s.height, t.end);
        if (r0 >= r1)
            continue;
        const float phi = s.x - float(s.column);
        int left[3], right[3];
        for (int c = 0; c < 3; ++c) {
            // Fixed point with 8 fractional bits, matched by 8 more in v, hence the shift by 16
            // below. With bright 0.4, strength 12.5 and colour 1 the amount is 1280; at the knot
            // 152 a stroke adds 38912 * 1280 >> 16 = 760.
            const float amount = bright * j.strength * j.colour[c] * 256.0f;
            // For x = 10.25, column 10 gets three quarters of the light and column 11 one quarter.
            left[c] = int(amount * (1.0f - phi));
            right[c] = int(amount * phi);
        }
        const float step = 12.0f / float(s.height);
        for (int row = r0; row < r1; ++row) {
            const float z = float(row - s.top) * step;
            const int k = std::min(11, int(z));
            const int e8 = int((z - float(k)) * 256.0f);
            const int v = kCurtain[k] * (256 - e8) + kCurtain[k + 1] * e8;
            uint16_t *px = dst + (int64_t(row) * w + s.column) * 3;
            for (int c = 0; c < 3; ++c) {
                // Strokes add up on what the target already holds, so the sum is limited before it
                // returns to 16 bits.
                px[c] = uint16_t(std::min(65535, int(px[c]) + ((v * left[c]) >> 16)));
                px[c + 3] = uint16_t(std::min(65535, int(px[c + 3]) + ((v * right[c]) >> 16)));
            }
        }
    }
}

} // namespace

int MP_calcPixelStars(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const float density = limited(params->p[kStarsRowDensity][0], 0.0f, 1.0f, 0.15f);
    const float size = limited(params->p[kStarsRowSize][0], 0.0f, 1.0f, 0.35f) * MP_OP_PreviewScale(params);
    const size_t bytes = MP_PixelCount(width, height) * 6;
    // The buffer is taken before anything is written, so a failure returns with the target
    // untouched.
    uint16_t *layer = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!layer)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kStarsRowCombo, KernelName::MP_calcPixelStars);
    StarsJob &j = g_stars;
    j.frame = frame;
    j.layer = layer;
    j.exponent = limited(params->p[kStarsRowSharpness][0], 0.0f, 1.0f, 0.5f) * 46.0f + 1.0f;
    j.horizon = limited(params->p[kStarsRowHorizon][1], 0.0f, 1.0f, 0.5f) * float(height);
    for (int k = 0; k < 3; ++k)
        j.sky[k] = limited(params->p[kStarsRowSky][2 + k], 0.0f, 1.0f, 0.0f);
    // Must follow the setting of the exponent and come before the rows, which read the table.
    MP_OP_RunTable(starsTable_Worker, MP_OP_Task(params, &j));
    // drawStars only ever raises samples, so leftovers in the buffer would show up as stars.
    std::memset(layer, 0, bytes);
    drawStars(width, height, density, size, layer);
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelStars_MaskedWorker : MP_calcPixelStars_Worker,
                        MP_OP_Task(params, &j), height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelReflection(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const size_t bytes = MP_PixelCount(width, height) * 6;
    uint16_t *out = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!out)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kReflectionRowCombo, KernelName::MP_calcPixelReflection);
    // The workers write every pixel of the result (rows above the horizon as
    // the source), so the buffer needs no copy of the source first.
    ReflectionJob &j = g_reflection;
    j.frame = frame;
    j.out = out;
    j.intensity = limited(params->p[kReflectionRowIntensity][0], 0.0f, 1.0f, 0.5f);
    // Maps the control to 0.5..2.5, the source rows stepped per mirrored row: 0.25 gives 1,
    // smaller values stretch the mirror image and larger ones compress it.
    j.angle1 = limited(params->p[kReflectionRowAngle][0], 0.0f, 1.0f, 0.25f) * 2.0f - 0.5f + 1.0f;
    j.ripple = limited(params->p[kReflectionRowRipple][0], 0.0f, 1.0f, 0.25f);
    j.horizon = limited(params->p[kReflectionRowHorizon][1], 0.0f, 1.0f, 0.5f) * float(height);
    MP_OP_RunBandedColumns(MP_OP_UseMasked(frame, params) ? MP_calcPixelReflection_MaskedWorker
                                                          : MP_calcPixelReflection_Worker,
                           MP_OP_Task(params, &j), width, height, MP_PROGRESS_EVERY_8TH);
    // Comes after all stripes are done, because until then the source, which may be the same
    // memory as the target, is still being read.
    std::memcpy(dst, out, bytes);
    return MP_SUCCESS;
}

int MP_calcPixelRegenbogen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kRainbowRowCombo, KernelName::MP_calcPixelRegenbogen);
    RainbowJob &j = g_rainbow;
    j.frame = frame;
    j.intensity = limited(params->p[kRainbowRowIntensity][0], 0.0f, 1.0f, 0.5f);
    const float r = limited(params->p[kRainbowRowRadius][0], 0.0f, 1.0f, 0.5f);
    // Lies in 0.75..0.99. The radii below are the mean radius times a and times 2 - a, so the band
    // reaches equally far to both sides of it.
    j.a = 1.0f - (limited(params->p[kRainbowRowWidth][0], 0.0f, 1.0f, 0.4f) * 0.24f + 0.01f);
    j.cutL = limited(params->p[kRainbowRowLeft][0], 0.0f, 1.0f, 0.1f) * 0.4f;
    // Runs from 0.4 down to 0 as the control rises. As cutL is also at most 0.4, at least a fifth
    // of the arc remains.
    j.cutR = 0.5f - (limited(params->p[kRainbowRowRight][0], 0.0f, 1.0f, 0.9f) * 0.4f + 0.1f);
    j.cx = limited(params->p[kRainbowRowPosition][0], 0.0f, 1.0f, 0.5f) * float(width);
    j.cy = (limited(params->p[kRainbowRowPosition][1], 0.0f, 1.0f, 0.5f) + 0.3f) * float(height);
    const float half = float(std::max(width, height)) * 0.5f;
    // For a 1000 x 800 picture, r = 0.5 and a = 0.894 the mean radius is 500, the inner one 447
    // and the outer one 553.
    const float ri = half * 2.0f * r * j.a, ro = half * 2.0f * r * (2.0f - j.a);
    j.ri2 = ri * ri;
    j.ro2 = ro * ro;
    MP_OP_RunTable(rainbowTable_Worker, MP_OP_Task(params, &j));
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? MP_calcPixelRegenbogen_MaskedWorker
                                                      : MP_calcPixelRegenbogen_Worker,
                        MP_OP_Task(params, &j), height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelPolarLight(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const size_t bytes = MP_PixelCount(width, height) * 6;
    uint16_t *copy = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!copy)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kPolarRowCombo, KernelName::MP_calcPixelPolarLight);
    // The copy is the base of the merge phase; the plain case needs none.
    const bool masked = MP_OP_UseMasked(frame, params);
    if (masked)
        std::memcpy(copy, src, bytes);
    // The light is added onto the target: with a separate target it starts
    // as the source, so the result equals the run in place.
    if (dst != src)
        std::memcpy(dst, src, bytes);

    PolarJob &j = g_polar;
    j.frame = frame;
    j.strength = limited(params->p[kPolarRowIntensity][0], 0.0f, 1.0f, 0.5f) * 5.0f * 5.0f;
    j.heightFactor = limited(params->p[kPolarRowHeight][0], 0.0f, 1.0f, 0.25f);
    j.fluctuation = limited(params->p[kPolarRowFluctuation][0], 0.0f, 1.0f, 0.7f) * 0.7f;
    const float variants = limited(params->p[kPolarRowVariant][0], 0.0f, 1.0f, 0.3f) * 100.0f;
    // Line ends may lie a little outside the picture; farther values are
    // limited so that the sample count stays bounded.
    const float *line = params->p[kPolarRowLine];
    const float fw = float(width), fh = float(height);
    j.x1 = limited(line[0], -1.0f, 2.0f, 0.1f) * fw;
    j.y1 = limited(line[1], -1.0f, 2.0f, 0.15f) * fh;
    j.dx = limited(line[2], -1.0f, 2.0f, 0.9f) * fw - j.x1;
    j.dy = limited(line[3], -1.0f, 2.0f, 0.35f) * fh - j.y1;
    // Ten samples per pixel of line length, so strokes overlap into a closed curtain; at least 1,
    // since the sample count is a divisor.
    j.samples = std::max(1.0f, std::sqrt(j.dx * j.dx + j.dy * j.dy) * 10.0f);
    for (int k = 0; k < 3; ++k)
        j.colour[k] = limited(params->p[kPolarRowColour][2 + k], 0.0f, 1.0f, 0.0f);

    MP_SetRandomSeed(0x12345678);
    if (variants > 0.0f) {
        const int n = int(std::ceil(variants));
        for (int round = 0; round < n; ++round) {
            // Separate declarators fix the order of the two draws; as arguments of one call their
            // order would be unspecified, and so would the variant.
            const int a = MP_Random(), b = MP_Random();
            MP_SetRandomSeed((a & 0xFFFF) * 32768 + (b & 0xFFFF));
        }
    }
    const float bases[9] = {2.97f, 5.77f, 1.79f, 7.53f, 5.34f, 13.97f, 37.33f, 3.75f, 11.11f};
    // Scales each base by a factor from 1 to about 2.24; variants differ only through these nine
    // values.
    for (int k = 0; k < 9; ++k)
        j.nu[k] = (float(MP_Random() & 0x7FFF) / 26384.0f + 1.0f) * bases[k];

    // Starts as an empty range, so nothing is submitted when no stroke falls inside the picture.
    // The column test is looser than the renderer's, which can only make the range larger.
    int top = height, bottom = 0;
    for (int i = 0; float(i) < j.samples; ++i) {
        const PolarStroke s = polarStroke(j, i);
        if (s.column < 0 || s.column > width - 1)
            continue;
        top = std::min(top, s.top);
        bottom = std::max(bottom, s.top + s.height);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, height);
    if (top < bottom) {
        const int stripes = std::max(1, MP_UI_GetThreadCount());
        TaskFuncParams tfp = MP_OP_Task(params, &j);
        int start = top;
        for (int s = 1; s <= stripes; ++s) {
            // The last stripe ends exactly at bottom, so rounding loses no rows. With more stripes
            // than rows some come out empty and are skipped.
            const int end = s == stripes ? bottom
                                         : std::min(bottom, top + int(float(s) / float(stripes) * float(bottom - top)));
            if (end <= start)
                continue;
            tfp.first = start;
            tfp.end = end;
            MP_MT_SubmitTask(polarRender_Worker, tfp);
            start = end;
        }
        // The merge below reads the target, so all strokes must be finished first.
        MP_MT_WaitForTasks();
    }
    if (masked) {
        MP_MergeWork work{frame, dst, kPolarRowAreas};
        // The merge needs the picture without light as its base, and in place only the copy still
        // holds it.
        work.frame.src = copy;
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), height, MP_PROGRESS_NEVER);
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_SkyEffectRows()
{
    // Static storage keeps the array valid after the function has returned.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelStars).haloOf(MP_HaloConstant(0)).areas(kStarsRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelReflection).haloOf(MP_HaloConstant(0)).areas(kReflectionRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelRegenbogen).haloOf(MP_HaloConstant(0)).areas(kRainbowRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelPolarLight).haloOf(MP_HaloConstant(0)).areas(kPolarRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
