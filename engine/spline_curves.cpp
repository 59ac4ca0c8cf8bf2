// Luminance-plane workers and the natural cubic splines of the curve controls.
#include "engine/spline_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/pixel_math.h"

namespace {

// A knot step of exactly 0 (two equal knots) would divide by zero.
inline float guardStep(float h)
{
    return h == 0.0f ? 0.001f : h;
}

// Natural cubic spline over knots xp[1..n] with values a[1..n] (1-based,
// arrays of n + 1): fills b, c, d of segments 1..n-1 and sets segment n to the
// constant a[n]. constantThird: the n-point table applies 1/3 as a multiplication
// by 0.333333f, the six-point curves divide by 3.
void naturalCoefficients(int n, const float *xp, const float *a, float *b, float *c, float *d,
                         bool constantThird)
{
    // Slot 0 of each array stays unused so that indices match the 1-based knots. With n = 1
    // neither loop below runs and the result is the constant a[1].
    std::vector<float> h(size_t(n) + 1, 0.0f), alpha(size_t(n) + 1, 0.0f), l(size_t(n) + 1, 0.0f),
        mu(size_t(n) + 1, 0.0f), z(size_t(n) + 1, 0.0f);
    for (int i = 1; i <= n - 1; ++i)
        h[i] = xp[i + 1] - xp[i];
    for (int i = 2; i <= n - 1; ++i) {
        if (h[i] != 0.0f && h[i - 1] != 0.0f) {
            // Three times the change of slope at knot i, both quotients brought over one
            // denominator. With steps of 0.5 and values 0, 1, 0 this gives 3 * (0 - 1 * 1 + 0) /
            // 0.25 = -12, the same as 3 * (-2 - 2).
            alpha[i] = 3.0f * (a[i + 1] * h[i - 1] - a[i] * (xp[i + 1] - xp[i - 1]) + a[i - 1] * h[i]) /
                       (h[i] * h[i - 1]);
        } else {
            // Equal knots: the same expression with the zero step taken as 0.001.
            const float hi = guardStep(h[i]);
            const float hp = guardStep(h[i - 1]);
            alpha[i] = 3.0f * (a[i + 1] * hp - a[i] * (hi + hp) + a[i - 1] * hi) / (hi * hp);
        }
    }
    // Forward sweep of the tridiagonal system for c. These start values make c[1] come out as 0,
    // the natural end condition at the first knot; c[n] = 0 below is the one at the last.
    l[1] = 1.0f;
    mu[1] = 0.0f;
    z[1] = 0.0f;
    for (int i = 2; i <= n - 1; ++i) {
        l[i] = 2.0f * (xp[i + 1] - xp[i - 1]) - h[i - 1] * mu[i - 1];
        // Three equal knots in a row make both terms of l 0, and the next two lines divide by it.
        if (l[i] == 0.0f)
            l[i] = 0.001f;
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    c[n] = 0.0f;
    b[n] = 0.0f;
    d[n] = 0.0f;
    // Runs downwards because c[j] needs c[j + 1], starting from c[n] = 0; b and d then follow from
    // the two neighbouring c.
    for (int j = n - 1; j >= 1; --j) {
        c[j] = z[j] - mu[j] * c[j + 1];
        const float hj = guardStep(h[j]);
        // 0.333333f is not exactly a third, so merging the two branches would change the low bits
        // of one caller's curve.
        if (constantThird) {
            b[j] = (a[j + 1] - a[j]) / hj - hj * (c[j + 1] + 2.0f * c[j]) * 0.333333f;
            d[j] = (c[j + 1] - c[j]) * 0.333333f / hj;
        } else {
            b[j] = (a[j + 1] - a[j]) / hj - hj * (c[j + 1] + 2.0f * c[j]) / 3.0f;
            d[j] = (c[j + 1] - c[j]) / (3.0f * hj);
        }
    }
}

// Entries 1 to 6 are the knots and their segments, as naturalCoefficients expects; entry 0 takes
// no part in the evaluation.
struct SixPointSpline
{
    float a[7], b[7], c[7], d[7], xp[7];
};

SixPointSpline sixPointSpline(float x2, float x3, float x4, float x5, float y1, float y2, float y3,
                              float y4, float y5, float y6)
{
    SixPointSpline s{};
    // The outer knots are fixed just outside 0..1, so y1 and y6 are the values at -0.01 and 1.01,
    // not at 0 and 1. The inner knots are taken as given, without sorting.
    s.xp[0] = -0.02f;
    s.xp[1] = -0.01f;
    s.xp[2] = x2;
    s.xp[3] = x3;
    s.xp[4] = x4;
    s.xp[5] = x5;
    s.xp[6] = 1.01f;
    s.a[1] = y1;
    s.a[2] = y2;
    s.a[3] = y3;
    s.a[4] = y4;
    s.a[5] = y5;
    s.a[6] = y6;
    naturalCoefficients(6, s.xp, s.a, s.b, s.c, s.d, false);
    return s;
}

// Each test on its own, the last true one wins: with inner knots out of order
// the segment is still the one of the last knot not above x.
float evaluate(const SixPointSpline &s, float x)
{
    // Anything below the second knot uses segment 1, also x < -0.01, where the cubic is
    // extrapolated. With inner knots 0.2, 0.6, 0.4, 0.8 and x = 0.5 the tests for 0.2 and 0.4
    // hold, so segment 4 is used.
    int idx = 1;
    if (x >= s.xp[2])
        idx = 2;
    if (x >= s.xp[3])
        idx = 3;
    if (x >= s.xp[4])
        idx = 4;
    if (x >= s.xp[5])
        idx = 5;
    if (x >= 1.01f)
        idx = 6;
    const float t = x - s.xp[idx];
    return s.a[idx] + t * (s.b[idx] + t * (s.c[idx] + t * s.d[idx]));
}

} // namespace

// ---- Luminance workers ---------------------------------------------------------

void MP_calcLuminanceMap_Worker(TaskFuncParams t)
{
    // Handles rows first to end - 1 and writes only those rows of the luminance plane, so separate
    // row ranges do not touch each other's output.
    const MP_LuminanceWork *w = static_cast<const MP_LuminanceWork *>(t.work);
    const Params *p = t.params;
    if (!w || !p || !w->image || !w->luminance)
        return;
    const int64_t wr = MP_Weight14(p->lumr);
    const int64_t wg = MP_Weight14(p->lumg);
    const int64_t wb = MP_Weight14(p->lumb);
    // Both conditions are needed for the per-pixel weights; otherwise the record's three weights
    // apply to the whole image.
    const bool weighted = w->companion && MP_UI_GetPreSmoothFlags() > 0;
    for (int y = t.first; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w->width);
        const uint16_t *px = w->image + row * 3;
        uint16_t *out = w->luminance + row;
        if (weighted) {
            const uint16_t *cw = w->companion + row * 3;
            for (int x = 0; x < w->width; ++x) {
                // The companion's channels act as weights with 32768 as 1.0. Three products of
                // 16-bit values can reach about 1.29e10, beyond 32 bits, hence the 64-bit sum and
                // the upper limit.
                const int64_t v = (int64_t(px[3 * x]) * cw[3 * x] + int64_t(px[3 * x + 1]) * cw[3 * x + 1] +
                                   int64_t(px[3 * x + 2]) * cw[3 * x + 2]) >> 15;
                out[x] = uint16_t(std::min<int64_t>(v, 65535));
            }
        } else {
            for (int x = 0; x < w->width; ++x) {
                // Here 16384 stands for 1.0: a single weight of 8192 on a channel value of 40000
                // contributes 20000. The sum is signed, so it is limited at both ends.
                const int64_t v = MP_ShiftRightFloor(wr * px[3 * x] + wg * px[3 * x + 1] + wb * px[3 * x + 2], 14);
                out[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
            }
        }
    }
}

void MP_calcAddLuminance_Worker(TaskFuncParams t)
{
    const MP_LuminanceWork *w = static_cast<const MP_LuminanceWork *>(t.work);
    const Params *p = t.params;
    if (!w || !p || !w->image || !w->luminance || !w->mask)
        return;
    const int64_t amount = w->amount;
    const bool geometry = p->geometry_needed != 0;
    const float unit = 1.0f / 65535.0f;
    for (int y = t.first; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(w->width);
        uint16_t *px = w->image + row * 3;
        for (int x = 0; x < w->width; ++x) {
            uint16_t *c = px + 3 * x;
            // Kept from before the blend, because a partial area opacity fades between this value
            // and the blended one.
            const float old[3] = {float(c[0]) * unit, float(c[1]) * unit, float(c[2]) * unit};
            float v = 1.0f;
            if (geometry)
                v = MP_calcGeometryMethodOpacity(x, y, w->width, w->height, w->geometryRow, p);
            float res[3] = {old[0], old[1], old[2]};
            if (!geometry || v > 0.0f) {
                // The luminance value is the table index, so MP_splineLut must be filled before
                // the workers start. A curve value of 1.0 becomes 16383, not 16384, so a mask of
                // 65535 yields g = 65531.
                const int64_t curve = MP_TruncClamp(MP_splineLut[w->luminance[row + x]] * 16383.0f, -65536, 65536);
                const int64_t g = MP_ShiftRightFloor(int64_t(w->mask[row + x]) * curve, 14);
                for (int ch = 0; ch < 3; ++ch) {
                    // The same g goes into all three channels, pulling the pixel towards grey as
                    // amount nears 16384. With amount 4096, a channel of 40000 and g = 20000 the
                    // result is 35000; an area opacity of 0.5 then gives 37500.
                    const int64_t mixed = MP_ShiftRightFloor((16384 - amount) * c[ch] + amount * g, 14);
                    const float nv = float(mixed) * unit;
                    res[ch] = (geometry && v < 1.0f) ? v * nv + (1.0f - v) * old[ch] : nv;
                }
            }
            // Truncation, so a value can come back one unit lower than it went in.
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = uint16_t(MP_TruncClamp(65535.0f * res[ch], 0, 65535));
        }
    }
}

// ---- Six-point curves --------------------------------------------------------------

void MP_calcSplineCoefficients(float, float x2, float x3, float x4, float x5, float, float y1, float y2,
                               float y3, float y4, float y5, float y6, Params *params)
{
    if (!params)
        return;
    // The two unnamed parameters, the first and last knot positions, are ignored since the outer
    // knots are fixed.
    const SixPointSpline s = sixPointSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    // Copies entry 0 as well, so nothing of an earlier curve stays in the record.
    for (int i = 0; i < 7; ++i) {
        params->a[i] = s.a[i];
        params->b[i] = s.b[i];
        params->c[i] = s.c[i];
        params->d[i] = s.d[i];
        params->xp[i] = s.xp[i];
    }
}

void MP_cubicSplineLUT(int first, int end, float *table, float, float x2, float x3, float x4, float x5,
                       float, float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!table)
        return;
    // The range is cut to the table and i is an absolute index, so table must point to entry 0
    // even when only a part is filled. Each call solves the spline itself, so parts can be filled
    // independently.
    first = std::max(first, 0);
    end = std::min(end, MP_TABLE_SIZE);
    const SixPointSpline s = sixPointSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    for (int i = first; i < end; ++i) {
        const float x = float(i * (1.0 / 65535.0));
        // A cubic can overshoot between knots even when all the y values lie within 0..1.
        table[i] = MP_ClampUnit(evaluate(s, x));
    }
}

float MP_cubicSpline(float x, float, float x2, float x3, float x4, float x5, float, float y1, float y2,
                     float y3, float y4, float y5, float y6, int clamp)
{
    // Solves the whole spline for a single x; for many values MP_cubicSplineLUT solves it once per
    // call.
    const SixPointSpline s = sixPointSpline(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    const float v = evaluate(s, x);
    return clamp ? MP_ClampUnit(v) : v;
}

// ---- n-point table ------------------------------------------------------------------

void MP_naturalSplineTable(float x0, float x1, int count, float *table, int n, const float *xs,
                           const float *ys)
{
    if (!table || count < 0)
        return;
    // The table holds count + 1 entries, both ends included, and without usable knots all of them
    // are set to 0.
    if (n < 1 || !xs || !ys) {
        for (int k = 0; k <= count; ++k)
            table[k] = 0.0f;
        return;
    }
    std::vector<float> xp(size_t(n) + 1), a(size_t(n) + 1), b(size_t(n) + 1), c(size_t(n) + 1),
        d(size_t(n) + 1);
    for (int i = 1; i <= n; ++i) {
        xp[i] = xs[i - 1];
        a[i] = ys[i - 1];
    }
    naturalCoefficients(n, xp.data(), a.data(), b.data(), c.data(), d.data(), true);

    // For x0 = 0, x1 = 1 and count = 4 the step is 0.25 and five samples are written. x is built
    // up by repeated addition, so with other steps the last sample can miss x1 by a rounding
    // error.
    const float step = count > 0 ? (x1 - x0) * (1.0f / float(count)) : 0.0f;
    float x = x0;
    int seg = 1;  // only moves forward
    for (int k = 0; k <= count; ++k) {
        // Relies on ascending knots and on x not decreasing. A sample on a knot belongs to the
        // segment starting there, and equal knots are passed over: with 0, 0.5, 0.5, 1 and x = 0.5
        // seg goes from 1 to 3. From the last knot on, the value stays a[n].
        while (seg < n && xp[seg + 1] <= x)
            ++seg;
        const float t = x - xp[seg];
        float v = a[seg] + t * (b[seg] + t * (c[seg] + t * d[seg]));
        // Only the lower end is limited; unlike in the six-point table, values above 1 are kept.
        if (!(v >= 0.0f))
            v = 0.0f;  // negative (or NaN) values become 0
        table[k] = v;
        x += step;
    }
}
