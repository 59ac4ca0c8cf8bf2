// Sharpen and the sharpening sub-step. Both read neighbours only from the
// luminance plane made in their first phase and write only the pixel they
// read from the source, so they run in place.
#include "operators/detail/sharpen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes.h"

namespace {

struct SharpenJob
{
    SMTLaunchBlock frame;
    const uint16_t *luminance;
    float strength;  // s
    float range;     // k (sub-step)
    bool pano;
    // Source and target apart and AVX2 at hand: the row workers make the
    // luminance rows they read themselves instead of reading the plane.
    bool ownRows;
};

SharpenJob g_job;

// Extremes of the 3 x 3 neighbourhoods of one row, rows clamped, columns
// wrapped in panorama mode, else clamped: first the three rows' extremes of
// every column, then three columns of those.
struct RowExtremes
{
    std::vector<uint16_t> colMin, colMax, mn, mx;

    void compute(const SharpenJob &job, int y)
    {
        const int w = job.frame.width, h = job.frame.height;
        colMin.resize(size_t(w));
        colMax.resize(size_t(w));
        mn.resize(size_t(w));
        mx.resize(size_t(w));
        const uint16_t *a = job.luminance + int64_t(std::max(y - 1, 0)) * w;
        const uint16_t *b = job.luminance + int64_t(y) * w;
        const uint16_t *c = job.luminance + int64_t(std::min(y + 1, h - 1)) * w;
        for (int x = 0; x < w; ++x) {
            colMin[x] = std::min(std::min(a[x], b[x]), c[x]);
            colMax[x] = std::max(std::max(a[x], b[x]), c[x]);
        }
        for (int x = 1; x + 1 < w; ++x) {
            mn[x] = std::min(std::min(colMin[x - 1], colMin[x]), colMin[x + 1]);
            mx[x] = std::max(std::max(colMax[x - 1], colMax[x]), colMax[x + 1]);
        }
        for (int x : {0, w - 1}) {
            int left = x - 1, right = x + 1;
            if (left < 0)
                left = job.pano ? w - 1 : 0;
            if (right >= w)
                right = job.pano ? 0 : w - 1;
            mn[x] = std::min(std::min(colMin[left], colMin[x]), colMin[right]);
            mx[x] = std::max(std::max(colMax[left], colMax[x]), colMax[right]);
        }
    }
};

// Rows [t.first, t.end) of b, pixel(x, y, s, d, ext) with the row's extremes.
template <class PixelFn>
inline void forEachRow(const TaskFuncParams &t, const SharpenJob &job, PixelFn &&pixel)
{
    RowExtremes ext;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        ext.compute(job, y);
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3)
            pixel(x, y, s, d, ext.mn[x], ext.mx[x]);
    }
}

// Effect colour e of Sharpen at (x, y) from the source colour o.
inline void sharpenEffect(const SharpenJob &job, int yl, int mn, int mx, const float *o, float *e)
{
    float sharp[3] = {o[0], o[1], o[2]};
    if (mx > mn) {
        const float gain = MP_SharpenGain(yl, mn, mx, job.strength);
        for (int k = 0; k < 3; ++k)
            sharp[k] = o[k] * gain;
    }
    const float t = MP_splineLut[yl];
    for (int k = 0; k < 3; ++k)
        e[k] = o[k] * (1.0f - t) + sharp[k] * t;
}

// 1 / (32768 * 65535) rounded to single precision.
const float kHalfUnit = float(1.0 / (32768.0 * 65535.0));

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MP_SHARPEN_AVX2 1
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Lane k's value for the samples 3k, 3k + 1 and 3k + 2 of eight interleaved
// pixels, as three vectors of eight samples.
__attribute__((target("avx2"))) inline void spreadToSamples(__m256 v, __m256 out[3])
{
    out[0] = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2));
    out[1] = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5));
    out[2] = _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7));
}

// Eight 16-bit values as 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i load8(const uint16_t *v)
{
    return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(v)));
}

// trunc(65535 x) of eight floats already limited to 0..1, the product taken
// in double precision as MP_ToU16 takes it (exact, so the same integer).
__attribute__((target("avx2"))) inline __m256i unitToU16x8(__m256 x)
{
    const __m256d k = _mm256_set1_pd(65535.0);
    const __m128i lo = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(x)), k));
    const __m128i hi = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1)), k));
    return _mm256_setr_m128i(lo, hi);
}

// The plain Sharpen pixels at lum .. lum + 7 of a row, one to a lane: the scalar
// operations of MP_SharpenGain and sharpenEffect in the same order, no fused
// multiply-add; lanes with mx <= mn take the gain 1 (o * 1 = o).
__attribute__((target("avx2"))) void sharpenPixels8(const SharpenJob &job, const uint16_t *lum, const uint16_t *mnAt,
                                                      const uint16_t *mxAt, const uint16_t *s, uint16_t *d)
{
    const __m256i yi = load8(lum);
    const __m256i mn = load8(mnAt), mx = load8(mxAt);
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 inv = _mm256_set1_ps(MP_INV65535);
    const __m256 str = _mm256_set1_ps(job.strength);
    // q = min(1, float(double(mx - mn) * (20 / 65535))).
    const __m256i span = _mm256_sub_epi32(mx, mn);
    const __m256d f = _mm256_set1_pd(20.0 / 65535.0);
    const __m128 qlo = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_castsi256_si128(span)), f));
    const __m128 qhi = _mm256_cvtpd_ps(_mm256_mul_pd(_mm256_cvtepi32_pd(_mm256_extracti128_si256(span, 1)), f));
    const __m256 q = _mm256_min_ps(_mm256_setr_m128(qlo, qhi), one);
    const __m256 yf = _mm256_cvtepi32_ps(yi);
    const __m256i mnh = _mm256_srai_epi32(mn, 1), mxh = _mm256_srai_epi32(mx, 1);
    const __m256 num = _mm256_cvtepi32_ps(_mm256_sub_epi32(yi, mnh));
    const __m256 den = _mm256_mul_ps(
        _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_sub_epi32(mxh, mnh), _mm256_set1_epi32(32768))),
        _mm256_mul_ps(yf, inv));
    const __m256 positive = _mm256_castsi256_ps(_mm256_cmpgt_epi32(yi, _mm256_setzero_si256()));
    const __m256 g = _mm256_and_ps(_mm256_div_ps(num, den), positive);
    __m256 gain = _mm256_add_ps(_mm256_sub_ps(one, str),
                                _mm256_mul_ps(str, _mm256_add_ps(_mm256_sub_ps(one, q), _mm256_mul_ps(q, g))));
    const __m256 differ = _mm256_castsi256_ps(_mm256_cmpgt_epi32(mx, mn));
    gain = _mm256_blendv_ps(one, gain, differ);
    const __m256 t = _mm256_i32gather_ps(MP_splineLut, yi, 4);
    const __m256 rest = _mm256_sub_ps(one, t);
    __m256 gains[3], ts[3], rests[3];
    spreadToSamples(gain, gains);
    spreadToSamples(t, ts);
    spreadToSamples(rest, rests);
    __m256i out[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 o = _mm256_mul_ps(_mm256_cvtepi32_ps(load8(s + 8 * k)), inv);
        const __m256 sharp = _mm256_mul_ps(o, gains[k]);
        const __m256 e = _mm256_add_ps(_mm256_mul_ps(o, rests[k]), _mm256_mul_ps(sharp, ts[k]));
        out[k] = unitToU16x8(_mm256_min_ps(_mm256_max_ps(e, zero), one));
    }
    MP_StoreRgb48x8(d, out);
}

// The plain sub-step pixels at lum .. lum + 7 of a row, one to a lane, as
// MP_SubSharpenGain and subSharpenRows compute them (the luminance the
// same as the plane's). kk is the clamped 14-bit range weight.
__attribute__((target("avx2"))) void subSharpenPixels8(const SharpenJob &job, int kk, const uint16_t *lum,
                                                         const uint16_t *mnAt, const uint16_t *mxAt,
                                                         const uint16_t *s, uint16_t *d)
{
    const __m256i yi = load8(lum);
    const __m256i mn = load8(mnAt), mx = load8(mxAt);
    const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
    const __m256 half = _mm256_set1_ps(kHalfUnit);
    const __m256 str = _mm256_set1_ps(job.strength);
    const __m256i kv = _mm256_set1_epi32(kk);
    // Below 2^30: the 32-bit products and sums are the 64-bit ones.
    const __m256i a = _mm256_mullo_epi32(_mm256_set1_epi32(16384 - kk), yi);
    const __m256 lo = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(a, _mm256_mullo_epi32(kv, mn))), half);
    const __m256 hi = _mm256_add_ps(
        _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(a, _mm256_mullo_epi32(kv, mx))), half),
        _mm256_set1_ps(0.5f));
    const __m256 yn = _mm256_mul_ps(_mm256_cvtepi32_ps(yi), _mm256_set1_ps(MP_INV65535));
    const __m256 ratio = _mm256_div_ps(_mm256_sub_ps(yn, lo),
                                       _mm256_mul_ps(_mm256_add_ps(yn, _mm256_set1_ps(0.001f)), _mm256_sub_ps(hi, lo)));
    __m256 gain = _mm256_add_ps(_mm256_sub_ps(one, str), _mm256_mul_ps(str, ratio));
    // gain > 0 ? gain : 0, NaN included.
    gain = _mm256_max_ps(gain, zero);
    __m256 gains[3];
    spreadToSamples(gain, gains);
    const __m256 top = _mm256_set1_ps(65535.0f);
    __m256i out[3];
    for (int k = 0; k < 3; ++k) {
        const __m256 v = _mm256_cvtepi32_ps(load8(s + 8 * k));
        const __m256 c = _mm256_min_ps(_mm256_mul_ps(v, gains[k]), top);
        out[k] = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(c, zero), top));
    }
    MP_StoreRgb48x8(d, out);
}

// The luminance row y of the source, as the plane's luminance worker makes
// it (14-bit weights, floor shift, limited to 0..65535).
void luminanceRowScalar(const uint16_t *px, int w, int64_t wr, int64_t wg, int64_t wb, uint16_t *out)
{
    for (int x = 0; x < w; ++x) {
        const int64_t v = MP_ShiftRightFloor(wr * px[3 * x] + wg * px[3 * x + 1] + wb * px[3 * x + 2], 14);
        out[x] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
    }
}

// The same in 32-bit lanes, for weights of 0 and up whose sum stays below
// 2^15: every product and sum is then the exact 64-bit one, at or above 0.
__attribute__((target("avx2"))) void luminanceRowAvx2(const uint16_t *px, int w, int wr, int wg, int wb,
                                                        uint16_t *out)
{
    const __m256i kr = _mm256_set1_epi32(wr), kg = _mm256_set1_epi32(wg), kb = _mm256_set1_epi32(wb);
    const __m256i top = _mm256_set1_epi32(65535);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        __m128i r, g, b;
        MP_SplitRgb48x8(px + 3 * x, &r, &g, &b);
        __m256i v = _mm256_add_epi32(
            _mm256_add_epi32(_mm256_mullo_epi32(kr, _mm256_cvtepu16_epi32(r)), _mm256_mullo_epi32(kg, _mm256_cvtepu16_epi32(g))),
            _mm256_mullo_epi32(kb, _mm256_cvtepu16_epi32(b)));
        v = _mm256_min_epi32(_mm256_srli_epi32(v, 14), top);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(v, v), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm256_castsi256_si128(packed));
    }
    luminanceRowScalar(px + 3 * x, w - x, wr, wg, wb, out + x);
}

// The extremes of RowExtremes::compute from the three rows a (y - 1), b
// and c (y + 1), sixteen columns at a time (integer minima and maxima, so
// in any order).
__attribute__((target("avx2"))) void extremesAvx2(const uint16_t *a, const uint16_t *b, const uint16_t *c, int w,
                                                    bool pano, RowExtremes *e)
{
    e->colMin.resize(size_t(w));
    e->colMax.resize(size_t(w));
    e->mn.resize(size_t(w));
    e->mx.resize(size_t(w));
    uint16_t *cmn = e->colMin.data(), *cmx = e->colMax.data(), *mn = e->mn.data(), *mx = e->mx.data();
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(a + x));
        const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(b + x));
        const __m256i vc = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(c + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(cmn + x), _mm256_min_epu16(_mm256_min_epu16(va, vb), vc));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(cmx + x), _mm256_max_epu16(_mm256_max_epu16(va, vb), vc));
    }
    for (; x < w; ++x) {
        cmn[x] = std::min(std::min(a[x], b[x]), c[x]);
        cmx[x] = std::max(std::max(a[x], b[x]), c[x]);
    }
    x = 1;
    for (; x + 17 <= w; x += 16) {
        const __m256i *n = reinterpret_cast<const __m256i *>(cmn + x), *m = reinterpret_cast<const __m256i *>(cmx + x);
        const __m256i nl = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(cmn + x - 1));
        const __m256i nr = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(cmn + x + 1));
        const __m256i ml = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(cmx + x - 1));
        const __m256i mr = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(cmx + x + 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(mn + x), _mm256_min_epu16(_mm256_min_epu16(nl, _mm256_loadu_si256(n)), nr));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(mx + x), _mm256_max_epu16(_mm256_max_epu16(ml, _mm256_loadu_si256(m)), mr));
    }
    for (; x + 1 < w; ++x) {
        mn[x] = std::min(std::min(cmn[x - 1], cmn[x]), cmn[x + 1]);
        mx[x] = std::max(std::max(cmx[x - 1], cmx[x]), cmx[x + 1]);
    }
    for (int x : {0, w - 1}) {
        int left = x - 1, right = x + 1;
        if (left < 0)
            left = pano ? w - 1 : 0;
        if (right >= w)
            right = pano ? 0 : w - 1;
        mn[x] = std::min(std::min(cmn[left], cmn[x]), cmn[right]);
        mx[x] = std::max(std::max(cmx[left], cmx[x]), cmx[right]);
    }
}

// The luminance rows an AVX2 row worker reads: the plane's, or, when the
// job says so, rows the worker makes from the source itself into three
// rows kept by row number modulo 3 (y - 1, y and y + 1 never share one).
// Source and target are apart then, so every source row is still unwritten.
class LuminanceRows
{
public:
    LuminanceRows(const SharpenJob &job, const Params *p) : m_job(job)
    {
        m_wr = MP_Weight14(p->lumr);
        m_wg = MP_Weight14(p->lumg);
        m_wb = MP_Weight14(p->lumb);
        m_lanes = m_wr >= 0 && m_wg >= 0 && m_wb >= 0 && m_wr + m_wg + m_wb < 32768;
        if (job.ownRows)
            for (auto &r : m_rows)
                r.resize(size_t(job.frame.width));
    }

    const uint16_t *row(int y)
    {
        const int w = m_job.frame.width;
        if (!m_job.ownRows)
            return m_job.luminance + int64_t(y) * w;
        const int slot = y % 3;
        if (m_held[slot] != y) {
            const uint16_t *px = m_job.frame.src + int64_t(y) * w * 3;
            if (m_lanes)
                luminanceRowAvx2(px, w, int(m_wr), int(m_wg), int(m_wb), m_rows[slot].data());
            else
                luminanceRowScalar(px, w, m_wr, m_wg, m_wb, m_rows[slot].data());
            m_held[slot] = y;
        }
        return m_rows[slot].data();
    }

    // The rows y - 1, y and y + 1, limited to the image, and their extremes.
    const uint16_t *extremes(int y, RowExtremes *e)
    {
        const int h = m_job.frame.height;
        const uint16_t *a = row(std::max(y - 1, 0));
        const uint16_t *b = row(y);
        const uint16_t *c = row(std::min(y + 1, h - 1));
        extremesAvx2(a, b, c, m_job.frame.width, m_job.pano, e);
        return b;
    }

private:
    const SharpenJob &m_job;
    int64_t m_wr = 0, m_wg = 0, m_wb = 0;
    bool m_lanes = false;
    std::vector<uint16_t> m_rows[3];
    int m_held[3] = {-1, -1, -1};
};

// The plain rows of t with their luminance and 3x3 extremes: eight pixels at
// a time through eight, the rest of a row one by one through one.
template <typename Eight, typename One>
void laneRows(TaskFuncParams t, const SharpenJob &job, Eight eight, One one)
{
    RowExtremes ext;
    LuminanceRows rows(job, t.params);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *lum = rows.extremes(y, &ext);
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        int x = 0;
        for (; x + 8 <= w; x += 8)
            eight(lum + x, ext.mn.data() + x, ext.mx.data() + x, s + 3 * x, d + 3 * x);
        for (; x < w; ++x)
            one(lum[x], ext.mn[x], ext.mx[x], s + 3 * x, d + 3 * x);
    }
}
#endif

void MP_calcPixelSharpen_PlainWorker(TaskFuncParams t)
{
    const SharpenJob &job = *static_cast<const SharpenJob *>(t.work);
#if defined(MP_SHARPEN_AVX2)
    if (hasAvx2()) {
        laneRows(
            t, job,
            [&](const uint16_t *lum, const uint16_t *mn, const uint16_t *mx, const uint16_t *s, uint16_t *d) {
                sharpenPixels8(job, lum, mn, mx, s, d);
            },
            [&](int lum, int mn, int mx, const uint16_t *s, uint16_t *d) {
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float e[3];
                sharpenEffect(job, lum, mn, mx, o, e);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            });
        return;
    }
#endif
    forEachRow(t, job, [&](int x, int y, const uint16_t *s, uint16_t *d, int mn, int mx) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3];
        sharpenEffect(job, job.luminance[int64_t(y) * job.frame.width + x], mn, mx, o, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(e[k]);
    });
}

void MP_calcPixelSharpen_LayerWorker(TaskFuncParams t)
{
    const SharpenJob &job = *static_cast<const SharpenJob *>(t.work);
    forEachRow(t, job, [&](int x, int y, const uint16_t *s, uint16_t *d, int mn, int mx) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        float e[3], c[3];
        if (t.params->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kSharpenRowAreas, t.params) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        sharpenEffect(job, job.luminance[int64_t(y) * job.frame.width + x], mn, mx, o, e);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

template <bool Masked>
void subSharpenRows(TaskFuncParams t)
{
    const SharpenJob &job = *static_cast<const SharpenJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    forEachRow(t, job, [&](int x, int y, const uint16_t *s, uint16_t *d, int mn, int mx) {
        float w = 1.0f;
        if (Masked && p->geometry_needed != 0) {
            w = MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kSubSharpenRowAreas, p);
            if (!(w > 0.0f)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                return;
            }
        }
        const int yl = int(std::clamp<int64_t>(MP_ShiftRightFloor(wr * s[0] + wg * s[1] + wb * s[2], 14), 0, 65535));
        const float gain = MP_SubSharpenGain(yl, mn, mx, job.strength, job.range);
        for (int k = 0; k < 3; ++k) {
            const float v = float(s[k]);
            float c = std::min(65535.0f, v * gain);
            if (Masked && w < 1.0f)
                c = w * c + (1.0f - w) * v;
            d[k] = MP_UnitsToU16(c);
        }
    });
}

void MP_calcPixelSubSharpen_PlainWorker(TaskFuncParams t)
{
#if defined(MP_SHARPEN_AVX2)
    if (hasAvx2()) {
        const SharpenJob &job = *static_cast<const SharpenJob *>(t.work);
        const int kk = MP_TruncClamp(job.range * 16384.0f, 0, 16384);
        laneRows(
            t, job,
            [&](const uint16_t *lum, const uint16_t *mn, const uint16_t *mx, const uint16_t *s, uint16_t *d) {
                subSharpenPixels8(job, kk, lum, mn, mx, s, d);
            },
            [&](int lum, int mn, int mx, const uint16_t *s, uint16_t *d) {
                const float gain = MP_SubSharpenGain(lum, mn, mx, job.strength, job.range);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_UnitsToU16(std::min(65535.0f, float(s[k]) * gain));
            });
        return;
    }
#endif
    subSharpenRows<false>(t);
}
void MP_calcPixelSubSharpen_LayerWorker(TaskFuncParams t) { subSharpenRows<true>(t); }

// Whether the plain AVX2 row workers make their luminance rows themselves:
// only with source and target apart, where no source row is written before
// every stripe has read it.
bool ownLuminanceRows(const SMTLaunchBlock &b)
{
#if defined(MP_SHARPEN_AVX2)
    return hasAvx2() && MP_OP_Apart(b.src, b.dst, MP_PixelCount(b.width, b.height) * 6u);
#else
    (void)b;
    return false;
#endif
}

uint16_t *planeFor(int width, int height)
{
    return static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 2u));
}

} // namespace

float MP_SharpenGain(int y, int mn, int mx, float s)
{
    if (!(mx > mn))
        return 1.0f;
    const float q = std::min(1.0f, float(double(mx - mn) * (20.0 / 65535.0)));
    float g = 0.0f;
    if (y > 0) {
        const float num = float(y - (mn >> 1));
        const float den = float((mx >> 1) - (mn >> 1) + 32768) * MP_ToFloat(uint16_t(y));
        g = num / den;
    }
    return (1.0f - s) + s * ((1.0f - q) + q * g);
}

float MP_SubSharpenGain(int y, int mn, int mx, float s, float k)
{
    const int kk = MP_TruncClamp(k * 16384.0f, 0, 16384);
    const int64_t a = int64_t(16384 - kk) * y;
    const float lo = float(a + int64_t(kk) * mn) * kHalfUnit;
    const float hi = float(a + int64_t(kk) * mx) * kHalfUnit + 0.5f;
    const float yn = MP_ToFloat(uint16_t(y));
    const float gain = (1.0f - s) + s * ((yn - lo) / ((yn + 0.001f) * (hi - lo)));
    // A strength above 1 would make the gain negative: nothing below black.
    return gain > 0.0f ? gain : 0.0f;
}

int MP_calcPixelSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kSharpenRowStrength][0];
    uint16_t *plane = planeFor(width, height);
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kSharpenRowCombo, KernelName::MP_calcPixelSharpen);
    g_job.luminance = plane;
    g_job.strength = s;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    const bool masked = MP_OP_UseMasked(g_job.frame, params);
    g_job.ownRows = !masked && ownLuminanceRows(g_job.frame);
    if (!g_job.ownRows)
        MP_OP_FillLuminancePlane(width, height, src, plane, params);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcSplineLutRow1_Worker, tfp);
    MP_OP_RunBandedRows(masked ? MP_calcPixelSharpen_LayerWorker : MP_calcPixelSharpen_PlainWorker, tfp, height,
                        MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

int MP_calcPixelSubSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kSubSharpenRowStrength][0];
    const float k = params->p[kSubSharpenRowRange][0];
    MP_prepareGeometryMethod(width, height, kSubSharpenRowAreas, params);
    uint16_t *plane = planeFor(width, height);
    if (!plane)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PlainFrame(width, height, src, dst);
    g_job.luminance = plane;
    g_job.strength = s;
    g_job.range = k;
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    g_job.ownRows = params->geometry_needed == 0 && ownLuminanceRows(g_job.frame);
    if (!g_job.ownRows)
        MP_OP_FillLuminancePlane(width, height, src, plane, params);
    MP_OP_RunBandedRows(params->geometry_needed != 0 ? MP_calcPixelSubSharpen_LayerWorker
                                                     : MP_calcPixelSubSharpen_PlainWorker,
                        MP_OP_Task(params, &g_job), height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_SharpenRows()
{
    static constexpr MP_NeutralCondition kNeutralSharpen[] = {MP_AtMost(0, 0.001f), MP_AtMost(2, 0.001f)};
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelSharpen).storedCpuFlag(4).deviceDisabled(21).neutralWhen(kNeutralSharpen)
            .haloOf(MP_HaloConstant(1)).spline(1).areas(kSharpenRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelSubSharpen).haloOf(MP_HaloConstant(1)),
    };
    return MP_DeclarationsOf(declarations);
}
