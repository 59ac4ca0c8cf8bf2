// Directional and radial path blurs. One path sampler serves DirBlur and
// DirSharpen; RadialBlur walks its arc with a 24-bit phase accumulator over
// the shared sine table. Each worker writes the scratch image through the
// masked protocol (area weight, blend mode and opacity, area mix), whatever
// the controls are, into the target (through the scratch image in place).
#include "operators/detail/path_blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "engine/twirl_warp.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/rgb48_lanes16.h"

namespace {

const float kPi = 3.14159265358979f;
// 256 * 65535 / (2 pi): one turn spans the sine table's 65535 entries in the
// upper 16 bits of the 24-bit phase.
const float kPhaseScale = 2670136.0f;
const int kMaxRadialSamples = 200;
const int kTileColumns = 64;

struct PathJob
{
    SMTLaunchBlock frame;  // src: the source; dst: the scratch image
    float dx, dy;          // d = P2 - P1 in pixels
    int maxlen;            // longest path in samples
    float strength;        // DirBlur: glow g; DirSharpen: s
    bool pano;
    int areaRow;
    int samples;           // RadialBlur: n
    uint32_t phaseStep;    // RadialBlur: the 24-bit increment
};

PathJob g_job;

// The sample step and the path length in samples for a path of extent
// (ex, ey) pixels.
inline void pathStepLen(float ex, float ey, int maxlen, int *step, int *len)
{
    const int len0 = MP_TruncClamp(std::sqrt(ex * ex + ey * ey), 0, 1 << 30);
    *step = std::max(1, MP_TruncClamp(std::pow(float(std::max(len0 - 1000, 0)), 0.125f), 0, 1 << 30));
    *len = std::max(1, std::min(len0, maxlen));
}

// The three channel sums along the path of pixel (x, y) and the factor
// add = step / len that turns them into means (times 1 / 65535). With Clamp
// false the caller knows every sample lies inside the image.
template <bool Clamp>
inline float pathSums(const PathJob &job, int x, int y, int *sums)
{
    const int w = job.frame.width, h = job.frame.height;
    const float hx = job.dx * 0.125f, hy = job.dy * 0.125f;
    const float ax = float(x) - hx, ay = float(y) - hy;
    const float ex = (float(x) + hx) - ax, ey = (float(y) + hy) - ay;
    int step, len;
    pathStepLen(ex, ey, job.maxlen, &step, &len);
    const float add = float(step) / float(len);
    const float sx = ex * add, sy = ey * add;
    float px = ax, py = ay;
    int r = 0, g = 0, b = 0;
    const uint16_t *img = job.frame.src;
    for (int k = 0; k * step < len; ++k) {
        int ix, iy;
        if (!Clamp) {
            ix = int(px);
            iy = int(py);
        } else {
            // Panorama columns wrap by a modulo: a path may span many widths.
            ix = job.pano ? mp_sampling::wrapIndex(px, w) : mp_sampling::clampIndex(px, w);
            iy = mp_sampling::clampIndex(py, h);
        }
        const uint16_t *q = img + (int64_t(iy) * w + ix) * 3;
        r += q[0];
        g += q[1];
        b += q[2];
        px += sx;
        py += sy;
    }
    sums[0] = r;
    sums[1] = g;
    sums[2] = b;
    return add;
}

// True when the truncated path ends both lie in 2 .. size - 3: then every
// sample between them lies inside the image.
inline bool pathInside(const PathJob &job, int x, int y)
{
    const float hx = job.dx * 0.125f, hy = job.dy * 0.125f;
    const float w2 = float(job.frame.width - 2), h2 = float(job.frame.height - 2);
    const float ax = float(x) - hx, ay = float(y) - hy, zx = float(x) + hx, zy = float(y) + hy;
    return ax >= 2.0f && ax < w2 && zx >= 2.0f && zx < w2 && ay >= 2.0f && ay < h2 && zy >= 2.0f && zy < h2;
}

// Row skeleton of the three workers: the area weight first (a pixel of
// weight <= 0 is written as it is), then effect(x, y, c0, e), blend mode,
// opacity and the area mix.
// prepare(y, x0, x1) runs before the pixels of columns [x0, x1) of row y.
template <class EffectFn, class PrepareFn>
inline void maskedRows(const TaskFuncParams &t, const PathJob &job, EffectFn &&effect, PrepareFn &&prepare)
{
    const Params *p = t.params;
    const SMTLaunchBlock &b = job.frame;
    const bool areas = p->geometry_needed != 0;
    // Tiles of kTileColumns columns over the stripe's rows: the paths of a
    // tile's pixels read a compact part of the source, which stays in the
    // cache (a whole row's paths would span hundreds of full rows). Every
    // pixel's result is its own, so the order does not matter.
    for (int x0 = 0; x0 < b.width; x0 += kTileColumns) {
        const int x1 = std::min(b.width, x0 + kTileColumns);
        for (int y = t.first; y < t.end; ++y) {
            prepare(y, x0, x1);
            const uint16_t *s = b.src + (int64_t(y) * b.width + x0) * 3;
            uint16_t *d = b.dst + (int64_t(y) * b.width + x0) * 3;
            for (int x = x0; x < x1; ++x, s += 3, d += 3) {
                const float c0[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float w = 1.0f;
                if (areas) {
                    w = MP_calcGeometryMethodOpacity(x, y, b.width, b.height, job.areaRow, p);
                    if (!(w > 0.0f)) {
                        for (int k = 0; k < 3; ++k)
                            d[k] = MP_ToU16(c0[k]);
                        continue;
                    }
                }
                float e[3], c[3];
                effect(x, y, s, c0, e);
                MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], e[0], e[1], e[2], b.blendMode, b.opacity);
                if (w < 1.0f)
                    for (int k = 0; k < 3; ++k)
                        c[k] = w * c[k] + (1.0f - w) * c0[k];
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            }
        }
    }
}

template <class EffectFn>
inline void maskedRows(const TaskFuncParams &t, const PathJob &job, EffectFn &&effect)
{
    maskedRows(t, job, effect, [](int, int, int) {});
}

// Index of the mask curve for the pixel's float luminance.
inline int maskIndex(const Params *p, const float *c0)
{
    const float lum0 = p->lumr * c0[0] + p->lumg * c0[1] + p->lumb * c0[2];
    return MP_TruncClamp(lum0 * 65535.0f, 0, 1 << 20) & 0xFFFF;
}

// The mean colour along the direction path of pixel (x, y); paths inside the
// image skip the clamp or wrap of every sample, which changes nothing there.
inline void pathMean(const PathJob &job, int x, int y, float *mean)
{
    int sums[3];
    const float add = pathInside(job, x, y) ? pathSums<false>(job, x, y, sums) : pathSums<true>(job, x, y, sums);
    for (int k = 0; k < 3; ++k)
        mean[k] = float(sums[k]) * add / 65535.0f;
}

// The direction paths as fixed sample offsets. A path's column samples
// depend on its column alone (its start x - hx, its extent ex and its step
// ex * add) and its row samples on its row alone, as long as add is the same
// for every pixel. Then the path of (x, y) reads the columns x + colOff[k]
// and the rows y + rowOff[k] of its column's and row's offset lists, and
// neighbouring columns with the same list (all but the clamped or wrapped
// ones at the sides, and those where a float step rounds differently) sum
// the same offsets side by side. The offsets are the truncated (clamped,
// wrapped) positions of the per-pixel walk, so the integer sums are its own.
struct PathPlan
{
    bool on = false;
    int n = 0;     // samples per path
    float add = 0.0f;
    std::vector<int32_t> colClass, rowClass;      // the offset list of each column and row
    std::vector<int32_t> colOffsets, rowOffsets;  // list c: entries c * n .. c * n + n - 1
};

PathPlan g_plan;
bool g_planAllowed = true;

// The offset lists of one axis: position i starts at a = i - half, extent
// (i + half) - a, step extent * add; inside(i) tells whether the plain
// truncation serves, else index(v) clamps or wraps. Returns false when the
// lists would be too many to keep.
template <class IndexFn>
bool axisOffsets(int size, float half, float limit, float add, int n, IndexFn &&index, std::vector<int32_t> *cls,
                 std::vector<int32_t> *offsets)
{
    cls->assign(size_t(size), 0);
    offsets->clear();
    std::vector<int32_t> cur(static_cast<size_t>(n));
    for (int i = 0; i < size; ++i) {
        const float a = float(i) - half;
        const float e = (float(i) + half) - a;
        const float z = float(i) + half;
        const bool inside = a >= 2.0f && a < limit && z >= 2.0f && z < limit;
        const float s = e * add;
        float v = a;
        for (int k = 0; k < n; ++k) {
            cur[size_t(k)] = (inside ? int(v) : index(v)) - i;
            v += s;
        }
        const size_t lists = offsets->size() / size_t(n);
        if (lists > 0 && std::equal(cur.begin(), cur.end(), offsets->end() - n)) {
            (*cls)[size_t(i)] = int32_t(lists - 1);
            continue;
        }
        if (offsets->size() + size_t(n) > (size_t(1) << 26))
            return false;
        offsets->insert(offsets->end(), cur.begin(), cur.end());
        (*cls)[size_t(i)] = int32_t(lists);
    }
    return true;
}

// Sets g_plan up for g_job on a width x height picture, or leaves it off
// when the step differs between pixels.
void buildPathPlan(int w, int h)
{
    PathPlan &plan = g_plan;
    plan.on = false;
    if (!g_planAllowed)
        return;
    const float hx = g_job.dx * 0.125f, hy = g_job.dy * 0.125f;
    if (!std::isfinite(hx) || !std::isfinite(hy) || std::fabs(hx) > 1.0e6f || std::fabs(hy) > 1.0e6f ||
        int64_t(w) * h * 3 >= (int64_t(1) << 31))
        return;
    // The extents in each axis, each once.
    auto extents = [](int size, float half) {
        std::vector<float> e;
        for (int i = 0; i < size; ++i) {
            const float a = float(i) - half;
            e.push_back((float(i) + half) - a);
        }
        std::sort(e.begin(), e.end());
        e.erase(std::unique(e.begin(), e.end()), e.end());
        return e;
    };
    const std::vector<float> exs = extents(w, hx), eys = extents(h, hy);
    if (exs.size() * eys.size() > 4096)
        return;
    int step = 0, len = 0;
    for (size_t i = 0; i < exs.size(); ++i)
        for (size_t j = 0; j < eys.size(); ++j) {
            int s, l;
            pathStepLen(exs[i], eys[j], g_job.maxlen, &s, &l);
            if (i + j == 0) {
                step = s;
                len = l;
            } else if (s != step || l != len) {
                return;
            }
        }
    int n = 0;
    for (int k = 0; k * step < len; ++k)
        ++n;
    plan.n = n;
    plan.add = float(step) / float(len);
    const bool pano = g_job.pano;
    if (!axisOffsets(
            w, hx, float(w - 2), plan.add, n,
            [&](float v) { return pano ? mp_sampling::wrapIndex(v, w) : mp_sampling::clampIndex(v, w); },
            &plan.colClass, &plan.colOffsets) ||
        !axisOffsets(
            h, hy, float(h - 2), plan.add, n, [&](float v) { return mp_sampling::clampIndex(v, h); },
            &plan.rowClass, &plan.rowOffsets))
        return;
    plan.on = true;
}

// out[i] = sum over k of src[at[k] + i] for i < m.
inline void sumWordsBase(const uint16_t *src, const int64_t *at, int n, int m, int32_t *out)
{
    for (int i = 0; i < m; ++i)
        out[i] = 0;
    for (int k = 0; k < n; ++k) {
        const uint16_t *q = src + at[k];
        for (int i = 0; i < m; ++i)
            out[i] += q[i];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// GCC 12's AVX-512 headers widen from an undefined vector, which
// -Wmaybe-uninitialized reports in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f,avx512bw,avx512vl"))) void sumWords512(const uint16_t *src, const int64_t *at, int n,
                                                                        int m, int32_t *out)
{
    int i = 0;
    for (; i + 64 <= m; i += 64) {
        __m512i a0 = _mm512_setzero_si512(), a1 = a0, a2 = a0, a3 = a0;
        for (int k = 0; k < n; ++k) {
            const uint16_t *q = src + at[k] + i;
            a0 = _mm512_add_epi32(a0, _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q))));
            a1 = _mm512_add_epi32(a1,
                                  _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 16))));
            a2 = _mm512_add_epi32(a2,
                                  _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32))));
            a3 = _mm512_add_epi32(a3,
                                  _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 48))));
        }
        _mm512_storeu_si512(out + i, a0);
        _mm512_storeu_si512(out + i + 16, a1);
        _mm512_storeu_si512(out + i + 32, a2);
        _mm512_storeu_si512(out + i + 48, a3);
    }
    for (; i < m; i += 16) {
        // The last words load under a mask: nothing past word m is read.
        const __mmask16 mask = m - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (m - i)) - 1u);
        __m512i a = _mm512_setzero_si512();
        for (int k = 0; k < n; ++k)
            a = _mm512_add_epi32(a, _mm512_cvtepu16_epi32(_mm256_maskz_loadu_epi16(mask, src + at[k] + i)));
        _mm512_mask_storeu_epi32(out + i, mask, a);
    }
}
#pragma GCC diagnostic pop

__attribute__((target("avx2"))) void sumWords256(const uint16_t *src, const int64_t *at, int n, int m, int32_t *out)
{
    int i = 0;
    for (; i + 32 <= m; i += 32) {
        __m256i a0 = _mm256_setzero_si256(), a1 = a0, a2 = a0, a3 = a0;
        for (int k = 0; k < n; ++k) {
            const uint16_t *q = src + at[k] + i;
            a0 = _mm256_add_epi32(a0, _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q))));
            a1 = _mm256_add_epi32(a1,
                                  _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 8))));
            a2 = _mm256_add_epi32(a2,
                                  _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 16))));
            a3 = _mm256_add_epi32(a3,
                                  _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 24))));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), a0);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i + 8), a1);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i + 16), a2);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i + 24), a3);
    }
    for (; i + 8 <= m; i += 8) {
        __m256i a = _mm256_setzero_si256();
        for (int k = 0; k < n; ++k)
            a = _mm256_add_epi32(a, _mm256_cvtepu16_epi32(
                                        _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at[k] + i))));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), a);
    }
    if (i < m)
        sumWordsBase(src + i, at, n, m - i, out + i);
}
#endif

// The interleaved channel sums sums[3 j + c] of pixels x0 + j of row y,
// x0 <= x < x1, from g_plan.
void planSums(const PathJob &job, int y, int x0, int x1, int64_t *at, int32_t *sums)
{
    const PathPlan &plan = g_plan;
    const int w = job.frame.width, n = plan.n;
    const int32_t *ro = plan.rowOffsets.data() + size_t(plan.rowClass[size_t(y)]) * size_t(n);
#if defined(__x86_64__) || defined(__i386__)
    static const bool has512 = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
                               __builtin_cpu_supports("avx512vl") != 0;
    static const bool has256 = __builtin_cpu_supports("avx2") != 0;
#endif
    for (int x = x0; x < x1;) {
        const int32_t c = plan.colClass[size_t(x)];
        int xe = x + 1;
        while (xe < x1 && plan.colClass[size_t(xe)] == c)
            ++xe;
        const int32_t *co = plan.colOffsets.data() + size_t(c) * size_t(n);
        for (int k = 0; k < n; ++k)
            at[k] = (int64_t(y + ro[k]) * w + (x + co[k])) * 3;
        const int m = 3 * (xe - x);
        int32_t *out = sums + 3 * (x - x0);
#if defined(__x86_64__) || defined(__i386__)
        if (has512)
            sumWords512(job.frame.src, at, n, m, out);
        else if (has256)
            sumWords256(job.frame.src, at, n, m, out);
        else
#endif
            sumWordsBase(job.frame.src, at, n, m, out);
        x = xe;
    }
}

// maskedRows for the directional workers: the path means from g_plan when it
// is on, else pixel by pixel.
template <class FinishFn>
void directionalRows(const TaskFuncParams &t, const PathJob &job, FinishFn &&finish)
{
    if (!g_plan.on) {
        maskedRows(t, job, [&](int x, int y, const uint16_t *, const float *c0, float *e) {
            float mean[3];
            pathMean(job, x, y, mean);
            finish(c0, mean, e);
        });
        return;
    }
    std::vector<int64_t> at(size_t(g_plan.n));
    int32_t sums[3 * kTileColumns];
    int tileStart = 0;
    const float add = g_plan.add;
    maskedRows(
        t, job,
        [&](int x, int, const uint16_t *, const float *c0, float *e) {
            const int32_t *s = sums + 3 * (x - tileStart);
            float mean[3];
            for (int k = 0; k < 3; ++k)
                mean[k] = float(s[k]) * add / 65535.0f;
            finish(c0, mean, e);
        },
        [&](int y, int x0, int x1) {
            tileStart = x0;
            planSums(job, y, x0, x1, at.data(), sums);
        });
}

void MP_calcPixelDirBlur_Worker(TaskFuncParams t)
{
    const PathJob &job = *static_cast<const PathJob *>(t.work);
    const float g = job.strength;
    directionalRows(t, job, [&](const float *c0, const float *mean, float *e) {
        const float v = MP_workLut[maskIndex(t.params, c0)];
        for (int k = 0; k < 3; ++k) {
            const float glow = std::min(1.0f, 0.707f * (c0[k] * c0[k] + mean[k] * mean[k]));
            const float blur = g * glow + (1.0f - g) * mean[k];
            e[k] = v * blur + (1.0f - v) * c0[k];
        }
    });
}

void MP_calcPixelDirSharpen_Worker(TaskFuncParams t)
{
    const PathJob &job = *static_cast<const PathJob *>(t.work);
    const float s = job.strength;
    directionalRows(t, job, [&](const float *c0, const float *mean, float *e) {
        const float v = MP_workLut[maskIndex(t.params, c0)];
        for (int k = 0; k < 3; ++k) {
            const float q = MP_splineLut[MP_ClampIndex(std::fabs(mean[k] - c0[k]) * 65535.0f, 65535)];
            const float sharp = c0[k] <= mean[k] ? c0[k] - q : c0[k] + q;
            const float b = s * sharp + (1.0f - s) * c0[k];
            e[k] = v * b + (1.0f - v) * c0[k];
        }
    });
}

// The channel sums and sample counts of RadialBlur for the pixels of one
// tile row; pixel x of the row is entry x - x0.
struct RadialRun
{
    int sum[3][kTileColumns];
    int count[kTileColumns];
};

struct RadialGeometry
{
    int w, h;
    float cx, cy, inner;
    // More than the angle an arc spans (radians): n steps, plus the table's
    // angular step, the cosine's quarter offset and the rounding, with room.
    float arc;
};

inline RadialGeometry radialGeometry(const PathJob &job)
{
    const int w = job.frame.width, h = job.frame.height;
    const int64_t step = job.phaseStep >= (1u << 23) ? int64_t(job.phaseStep) - (1 << 24) : int64_t(job.phaseStep);
    const double arc =
        double(job.samples) * double(step < 0 ? -step : step) * (2.0 * 3.141592653589793 / (256.0 * 65535.0));
    return RadialGeometry{w, h, float(w) * 0.5f, float(h) * 0.5f, float(std::min(w - 10, h - 10)) * 0.5f,
                          float(arc + 0.001)};
}

// True when every sample of the arc of pixel (x, y) at distance rho lies
// inside the image short of its last row and column: a sample lies within
// rho times the arc's angle, plus the truncation, of the pixel.
inline bool radialArcInside(const RadialGeometry &g, int x, int y, float rho)
{
    const float m = rho * g.arc + 3.0f;
    const float fx = float(x), fy = float(y);
    return fx - m >= 0.0f && fx + m < float(g.w - 1) && fy - m >= 0.0f && fy + m < float(g.h - 1);
}

// Distance from the centre, the start of the phase and whether the whole
// arc stays inside the image.
inline void radialStart(const RadialGeometry &g, int x, int y, float *rho, uint32_t *phase, bool *inside)
{
    const float dx = float(x) - g.cx, dy = float(y) - g.cy;
    *rho = std::sqrt(dx * dx + dy * dy);
    const float phi = std::atan2(dy, dx);
    *phase = uint32_t(int(float(phi - kPi * 0.5f) * kPhaseScale)) & 0xFFFFFFu;
    *inside = *rho < g.inner;
}

// The samples of pixel (x, y) along its arc, one after the other.
inline void radialSums(const PathJob &job, const RadialGeometry &g, int x, int y, RadialRun &run, int j)
{
    float rho;
    uint32_t phase;
    bool inside;
    radialStart(g, x, y, &rho, &phase, &inside);
    const uint16_t *img = job.frame.src;
    int r = 0, gr = 0, b = 0, count = 0;
    for (int k = 0; k < job.samples; ++k) {
        const uint32_t i = phase >> 8;
        const int sx = int(g.cx - rho * MP_workLut[i]);
        const int sy = int(g.cy + rho * MP_workLut[(i + 0x4000) & 0xFFFF]);
        phase = (phase + job.phaseStep) & 0xFFFFFFu;
        if (!inside && (sx < 0 || sx >= g.w || sy < 0 || sy >= g.h))
            continue;
        const uint16_t *q = img + (int64_t(sy) * g.w + sx) * 3;
        r += q[0];
        gr += q[1];
        b += q[2];
        ++count;
    }
    run.sum[0][j] = r;
    run.sum[1][j] = gr;
    run.sum[2][j] = b;
    run.count[j] = count;
}

#if defined(__x86_64__) || defined(__i386__)
// radialSums for eight neighbouring pixels: their sample positions side by
// side in AVX2 lanes (the same float products and sums, truncated alike, the
// same tests), then each pixel's integer sums, which do not depend on the
// order. Returns the pixels done. The image's sample offsets must fit in 31
// bits.
__attribute__((target("avx2"))) int radialSumsWide(const PathJob &job, const RadialGeometry &g, int y, int x0,
                                                   int from, int x1, RadialRun &run)
{
    const __m256 cx = _mm256_set1_ps(g.cx), cy = _mm256_set1_ps(g.cy);
    const __m256i width = _mm256_set1_epi32(g.w), height = _mm256_set1_epi32(g.h);
    const __m256i three = _mm256_set1_epi32(3), one = _mm256_set1_epi32(1);
    const __m256i low = _mm256_set1_epi32(0xFFFF), quarter = _mm256_set1_epi32(0x4000);
    const __m256i step = _mm256_set1_epi32(int(job.phaseStep)), wrap = _mm256_set1_epi32(0xFFFFFF);
    alignas(32) int offsets[8 * kMaxRadialSamples];
    alignas(32) int masks[8 * kMaxRadialSamples];
    int x = from;
    for (; x + 8 <= x1; x += 8) {
        alignas(32) float rho[8];
        alignas(32) uint32_t phase0[8];
        alignas(32) int insideLanes[8];
        bool all = true;
        for (int j = 0; j < 8; ++j) {
            bool inside;
            radialStart(g, x + j, y, &rho[j], &phase0[j], &inside);
            insideLanes[j] = inside ? -1 : 0;
            all &= inside;
        }
        const __m256 vrho = _mm256_load_ps(rho);
        const __m256i inside = _mm256_load_si256(reinterpret_cast<const __m256i *>(insideLanes));
        __m256i phase = _mm256_load_si256(reinterpret_cast<const __m256i *>(phase0));
        for (int k = 0; k < job.samples; ++k) {
            const __m256i i = _mm256_srli_epi32(phase, 8);
            const __m256 sn = _mm256_i32gather_ps(MP_workLut, i, 4);
            const __m256 cs = _mm256_i32gather_ps(MP_workLut, _mm256_and_si256(_mm256_add_epi32(i, quarter), low), 4);
            const __m256i sx = _mm256_cvttps_epi32(_mm256_sub_ps(cx, _mm256_mul_ps(vrho, sn)));
            const __m256i sy = _mm256_cvttps_epi32(_mm256_add_ps(cy, _mm256_mul_ps(vrho, cs)));
            phase = _mm256_and_si256(_mm256_add_epi32(phase, step), wrap);
            __m256i at = _mm256_mullo_epi32(_mm256_add_epi32(_mm256_mullo_epi32(sy, width), sx), three);
            if (!all) {
                // 0 <= s < size as one unsigned comparison each: min(s, size - 1) == s.
                const __m256i inX = _mm256_cmpeq_epi32(_mm256_min_epu32(sx, _mm256_sub_epi32(width, one)), sx);
                const __m256i inY = _mm256_cmpeq_epi32(_mm256_min_epu32(sy, _mm256_sub_epi32(height, one)), sy);
                const __m256i valid = _mm256_or_si256(inside, _mm256_and_si256(inX, inY));
                at = _mm256_and_si256(at, valid);
                _mm256_store_si256(reinterpret_cast<__m256i *>(masks + 8 * k), valid);
            }
            _mm256_store_si256(reinterpret_cast<__m256i *>(offsets + 8 * k), at);
        }
        // The samples of each pixel from the offsets (loads beat gathers
        // here).
        alignas(32) int sums[4][8];
        const uint16_t *src = job.frame.src;
        if (all) {
            // Arcs inside the image never reach its last pixel: each sample
            // is read as 64 bits (its three samples and the next red), red
            // and blue summed apart in the two halves, green alone.
            for (int j = 0; j < 8; ++j) {
                uint64_t rb = 0, gs = 0;
                for (int k = 0; k < job.samples; ++k) {
                    uint64_t v;
                    std::memcpy(&v, src + offsets[8 * k + j], sizeof v);
                    rb += v & 0x0000FFFF0000FFFFull;
                    gs += (v >> 16) & 0xFFFFu;
                }
                sums[0][j] = int(rb & 0xFFFFFFFFu);
                sums[1][j] = int(gs);
                sums[2][j] = int(rb >> 32);
                sums[3][j] = job.samples;
            }
        } else {
            // Samples outside the image read pixel 0 and count nothing.
            for (int j = 0; j < 8; ++j) {
                int sr = 0, sg = 0, sb = 0, n = 0;
                for (int k = 0; k < job.samples; ++k) {
                    const uint16_t *q = src + offsets[8 * k + j];
                    const int m = masks[8 * k + j];
                    sr += q[0] & m;
                    sg += q[1] & m;
                    sb += q[2] & m;
                    n -= m;
                }
                sums[0][j] = sr;
                sums[1][j] = sg;
                sums[2][j] = sb;
                sums[3][j] = n;
            }
        }
        const int j = x - x0;
        for (int c = 0; c < 3; ++c)
            std::memcpy(run.sum[c] + j, sums[c], sizeof sums[c]);
        std::memcpy(run.count + j, sums[3], sizeof sums[3]);
    }
    return x;
}

// GCC 12's AVX-512 headers start some conversions from an undefined vector,
// which -Wuninitialized and -Wmaybe-uninitialized report in every caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The low 32 bits of the 64-bit lanes of a (pixels 0..7) and b (8..15).
__attribute__((target("avx512f"))) inline __m512i halves(__m512i a, __m512i b)
{
    return _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvtepi64_epi32(a)), _mm512_cvtepi64_epi32(b), 1);
}

// The sine table continued past its end, E[t] = S[t & 0xFFFF], so that a
// window of kWindow entries from any index, also from a cosine's index
// + 0x4000, is one run of memory.
const int kWindow = 64;
alignas(64) float g_sineRun[65536 + 0x4000 + kWindow];

void fillSineRun()
{
    for (int t = 0; t < 65536 + 0x4000 + kWindow; ++t)
        g_sineRun[t] = MP_workLut[t & 0xFFFF];
}

// The sample positions of sixteen pixels at one step, sine and cosine from
// the table: Window 0 gathers them; Window 32 or 64 looks them up in that many
// entries from index i0 (held in registers), which must hold every lane's
// index (rel = i - i0 modulo 65536 below Window).
template <int Window>
__attribute__((target("avx512f,avx512vl,avx512dq"))) inline void radialStep(__m512i i, uint32_t i0, __m512 rho,
                                                                            __m512 cx, __m512 cy, __m512i *sx,
                                                                            __m512i *sy)
{
    __m512 sn, cs;
    if (Window == 0) {
        sn = _mm512_i32gather_ps(i, MP_workLut, 4);
        cs = _mm512_i32gather_ps(_mm512_and_si512(_mm512_add_epi32(i, _mm512_set1_epi32(0x4000)),
                                                  _mm512_set1_epi32(0xFFFF)),
                                 MP_workLut, 4);
    } else {
        // The permutes read the low 5 bits of rel; bit 5 picks the upper half.
        const __m512i rel = _mm512_sub_epi32(i, _mm512_set1_epi32(int(i0)));
        const float *ws = g_sineRun + i0, *wc = g_sineRun + i0 + 0x4000;
        sn = _mm512_permutex2var_ps(_mm512_loadu_ps(ws), rel, _mm512_loadu_ps(ws + 16));
        cs = _mm512_permutex2var_ps(_mm512_loadu_ps(wc), rel, _mm512_loadu_ps(wc + 16));
        if (Window == 64) {
            const __mmask16 upper = _mm512_test_epi32_mask(rel, _mm512_set1_epi32(32));
            sn = _mm512_mask_blend_ps(upper, sn,
                                      _mm512_permutex2var_ps(_mm512_loadu_ps(ws + 32), rel, _mm512_loadu_ps(ws + 48)));
            cs = _mm512_mask_blend_ps(upper, cs,
                                      _mm512_permutex2var_ps(_mm512_loadu_ps(wc + 32), rel, _mm512_loadu_ps(wc + 48)));
        }
    }
    *sx = _mm512_cvttps_epi32(_mm512_sub_ps(cx, _mm512_mul_ps(rho, sn)));
    *sy = _mm512_cvttps_epi32(_mm512_add_ps(cy, _mm512_mul_ps(rho, cs)));
}

// The sums of sixteen pixels along their arcs, pixels 0..7 in [0] and 8..15
// in [1]: red and blue in the two halves of rb, and the plain 64-bit sums of
// the words in all (modulo 2^64), whose bits 16..47 less rb's give green.
struct RadialLanes
{
    __m512i rb[2], all[2], count;
    int extra[3][16];
    bool anyExtra;
};

// Inside: every lane's arc lies inside the image. NearLast: a lane's arc may
// reach the image's last pixel. Madd: 3 width and height fit 15 bits, so a
// sample's offset is one multiply-add of 16-bit pairs.
template <int Window, bool Inside, bool NearLast, bool Madd>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void
radialLanes(const PathJob &job, const RadialGeometry &g, const uint16_t *src, __m512 rho, __m512i phase,
            unsigned insideBits, uint32_t refPhase, RadialLanes &out)
{
    const __m512 cx = _mm512_set1_ps(g.cx), cy = _mm512_set1_ps(g.cy);
    const __m512i width = _mm512_set1_epi32(g.w), height = _mm512_set1_epi32(g.h);
    const __m512i width3 = _mm512_set1_epi32(3 * g.w);
    const __m512i pair = _mm512_set1_epi32(int((uint32_t(3 * g.w) << 16) | 3u));
    const __m512i step = _mm512_set1_epi32(int(job.phaseStep)), wrap = _mm512_set1_epi32(0xFFFFFF);
    const __m512i lastPixel = _mm512_set1_epi32(int((int64_t(g.w) * g.h - 1) * 3));
    const __m512i redBlue = _mm512_set1_epi64(0x0000FFFF0000FFFFll);
    const __mmask16 inside = __mmask16(insideBits);
    __m512i rb0 = _mm512_setzero_si512(), rb1 = rb0, all0 = rb0, all1 = rb0, count = rb0;
    const int n = job.samples;
    for (int k = 0; k < n; ++k) {
        __m512i sx, sy;
        radialStep<Window>(_mm512_srli_epi32(phase, 8), refPhase >> 8, rho, cx, cy, &sx, &sy);
        // A window reads only the low bits of the index differences, which
        // the carries past 24 bits leave alone.
        phase = _mm512_add_epi32(phase, step);
        if (Window == 0)
            phase = _mm512_and_si512(phase, wrap);
        refPhase = (refPhase + job.phaseStep) & 0xFFFFFFu;
        __mmask16 valid = 0xFFFF;
        if (!Inside) {
            valid = inside | (_mm512_cmplt_epu32_mask(sx, width) & _mm512_cmplt_epu32_mask(sy, height));
            count = _mm512_mask_sub_epi32(count, valid, count, _mm512_set1_epi32(-1));
        }
        // Lanes left out may hold any offset: nothing reads them.
        const __m512i at =
            Madd ? _mm512_madd_epi16(_mm512_or_si512(_mm512_slli_epi32(sy, 16), sx), pair)
                 : _mm512_add_epi32(_mm512_mullo_epi32(sy, width3), _mm512_add_epi32(sx, _mm512_add_epi32(sx, sx)));
        if (NearLast) {
            const __mmask16 last = _mm512_mask_cmpeq_epi32_mask(valid, at, lastPixel);
            if (last) {
                out.anyExtra = true;
                valid &= __mmask16(~last);
                const uint16_t *q = src + (int64_t(g.w) * g.h - 1) * 3;
                for (int j = 0; j < 16; ++j)
                    if (last & (1u << j))
                        for (int c = 0; c < 3; ++c)
                            out.extra[c][j] += q[c];
            }
        }
        __m512i v0, v1;
        if (Inside && !NearLast) {
            v0 = _mm512_i32gather_epi64(_mm512_castsi512_si256(at), src, 2);
            v1 = _mm512_i32gather_epi64(_mm512_extracti64x4_epi64(at, 1), src, 2);
        } else {
            v0 = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), __mmask8(valid), _mm512_castsi512_si256(at),
                                             src, 2);
            v1 = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), __mmask8(valid >> 8),
                                             _mm512_extracti64x4_epi64(at, 1), src, 2);
        }
        rb0 = _mm512_add_epi64(rb0, _mm512_and_si512(v0, redBlue));
        rb1 = _mm512_add_epi64(rb1, _mm512_and_si512(v1, redBlue));
        all0 = _mm512_add_epi64(all0, v0);
        all1 = _mm512_add_epi64(all1, v1);
    }
    out.rb[0] = rb0;
    out.rb[1] = rb1;
    out.all[0] = all0;
    out.all[1] = all1;
    out.count = Inside ? _mm512_set1_epi32(n) : count;
}

template <int Window, bool Madd>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) inline void
radialLanesOf(bool allInside, bool nearLast, const PathJob &job, const RadialGeometry &g, const uint16_t *src,
              __m512 rho, __m512i phase, unsigned insideBits, uint32_t refPhase, RadialLanes &out)
{
    if (allInside)
        radialLanes<Window, true, false, Madd>(job, g, src, rho, phase, insideBits, refPhase, out);
    else if (nearLast)
        radialLanes<Window, false, true, Madd>(job, g, src, rho, phase, insideBits, refPhase, out);
    else
        radialLanes<Window, false, false, Madd>(job, g, src, rho, phase, insideBits, refPhase, out);
}

template <int Window>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) inline void
radialLanesOf(bool madd, bool allInside, bool nearLast, const PathJob &job, const RadialGeometry &g,
              const uint16_t *src, __m512 rho, __m512i phase, unsigned insideBits, uint32_t refPhase,
              RadialLanes &out)
{
    if (madd)
        radialLanesOf<Window, true>(allInside, nearLast, job, g, src, rho, phase, insideBits, refPhase, out);
    else
        radialLanesOf<Window, false>(allInside, nearLast, job, g, src, rho, phase, insideBits, refPhase, out);
}

// The channel sums and sample counts of sixteen pixels, pixel j at
// (xs[j], ys[j]), into out[0..2][j] and out[3][j]: the sample positions as in
// radialSumsWide, and each sample read straight from the positions in the
// lanes as one 64-bit word (its three samples and the next red), red and blue
// summed apart in the two halves, green alone. A sample outside the image is
// left out by the gather's mask; a sample on the image's last pixel, whose
// word would pass the end, is added on its own. When the sixteen phases lie
// close together, the table entries of a step come from a window of the
// table held in registers instead of gathers: the same entries. The image's
// sample offsets must fit in 31 bits.
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void
radialGroup16(const PathJob &job, const RadialGeometry &g, const int *xs, const int *ys, int out[4][16])
{
    alignas(64) float rho[16];
    alignas(64) uint32_t phase0[16];
    unsigned insideBits = 0;
    for (int j = 0; j < 16; ++j) {
        bool inside;
        radialStart(g, xs[j], ys[j], &rho[j], &phase0[j], &inside);
        insideBits |= unsigned(inside || radialArcInside(g, xs[j], ys[j], rho[j])) << j;
    }
    // Each phase as lane 0's plus a signed 24-bit difference; the lowest
    // one's index starts the window. Every lane's index at any step then lies
    // (modulo 65536) within (spread >> 8) + 1 entries after it.
    int lowest = 0, highest = 0;
    uint32_t refPhase = phase0[0];
    for (int j = 1; j < 16; ++j) {
        const int d = int((phase0[j] - phase0[0]) << 8) >> 8;
        if (d < lowest) {
            lowest = d;
            refPhase = phase0[j];
        }
        highest = std::max(highest, d);
    }
    const int entries = ((highest - lowest) >> 8) + 2;
    RadialLanes lanes;
    std::memset(lanes.extra, 0, sizeof lanes.extra);
    lanes.anyExtra = false;
    const uint16_t *src = job.frame.src;
    const __m512 vrho = _mm512_load_ps(rho);
    const __m512i phase = _mm512_load_si512(phase0);
    // A sample on the last pixel lies in its unit square, at least the
    // corner's distance from the centre; the arc's radius differs from rho
    // by far less than 1.
    float farthest = 0.0f;
    for (int j = 0; j < 16; ++j)
        farthest = std::max(farthest, rho[j]);
    const float cornerX = float(g.w - 1) - g.cx, cornerY = float(g.h - 1) - g.cy;
    const bool nearLast = !(farthest < std::sqrt(cornerX * cornerX + cornerY * cornerY) - 1.0f);
    const bool allInside = insideBits == 0xFFFFu;
    const bool madd = 3 * g.w < 32768 && g.h < 32768;
    if (entries <= 32)
        radialLanesOf<32>(madd, allInside, nearLast, job, g, src, vrho, phase, insideBits, refPhase, lanes);
    else if (entries <= kWindow)
        radialLanesOf<kWindow>(madd, allInside, nearLast, job, g, src, vrho, phase, insideBits, refPhase, lanes);
    else
        radialLanesOf<0>(madd, allInside, nearLast, job, g, src, vrho, phase, insideBits, refPhase, lanes);
    __m512i sr = halves(lanes.rb[0], lanes.rb[1]);
    // Bits 16..47 of all - rb: green (the rest, the next red times 2^32,
    // lies above).
    __m512i sg = halves(_mm512_srli_epi64(_mm512_sub_epi64(lanes.all[0], lanes.rb[0]), 16),
                        _mm512_srli_epi64(_mm512_sub_epi64(lanes.all[1], lanes.rb[1]), 16));
    __m512i sb = halves(_mm512_srli_epi64(lanes.rb[0], 32), _mm512_srli_epi64(lanes.rb[1], 32));
    if (lanes.anyExtra) {
        sr = _mm512_add_epi32(sr, _mm512_loadu_si512(lanes.extra[0]));
        sg = _mm512_add_epi32(sg, _mm512_loadu_si512(lanes.extra[1]));
        sb = _mm512_add_epi32(sb, _mm512_loadu_si512(lanes.extra[2]));
    }
    _mm512_storeu_si512(out[0], sr);
    _mm512_storeu_si512(out[1], sg);
    _mm512_storeu_si512(out[2], sb);
    _mm512_storeu_si512(out[3], lanes.count);
}

// radialSums for sixteen neighbouring pixels of a row at a time. Returns the
// pixels done.
int radialSums16(const PathJob &job, const RadialGeometry &g, int y, int x0, int x1, RadialRun &run)
{
    int x = x0;
    for (; x + 16 <= x1; x += 16) {
        int xs[16], ys[16], out[4][16];
        for (int j = 0; j < 16; ++j) {
            xs[j] = x + j;
            ys[j] = y;
        }
        radialGroup16(job, g, xs, ys, out);
        const int j = x - x0;
        for (int c = 0; c < 3; ++c)
            std::memcpy(run.sum[c] + j, out[c], sizeof out[c]);
        std::memcpy(run.count + j, out[3], sizeof out[3]);
    }
    return x;
}

// radialSums for blocks of 4 x 4 pixels from column x0 of rows y .. y + 3 into
// rows[0..3] (neighbouring phases lie closer together in a block than along a
// row). Returns the column where the blocks end.
int radialBlocks16(const PathJob &job, const RadialGeometry &g, int y, int x0, int x1, RadialRun *rows)
{
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        int xs[16], ys[16], out[4][16];
        for (int j = 0; j < 16; ++j) {
            xs[j] = x + (j & 3);
            ys[j] = y + (j >> 2);
        }
        radialGroup16(job, g, xs, ys, out);
        for (int j = 0; j < 16; ++j) {
            RadialRun &run = rows[j >> 2];
            const int i = x - x0 + (j & 3);
            for (int c = 0; c < 3; ++c)
                run.sum[c][i] = out[c][j];
            run.count[i] = out[3][j];
        }
    }
    return x;
}

// The scratch pixels of the first columns of a tile row from their sums when
// a pixel's result is its mean itself (no areas, blend mode 0 or below, full
// opacity): mean = sum / (65535 count), limited to 0..1, times 65535 in
// double and truncated, as maskedRows does through MP_calcLayerMethodOpacity
// and MP_ToU16Clamped, sixteen pixels at a time. Stops before a group with a
// pixel without samples; returns the pixels done.
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) int radialPlainPixels16(const RadialRun &run, int n,
                                                                            uint16_t *d)
{
    const __m512 scale = _mm512_set1_ps(65535.0f);
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        const __m512i count = _mm512_loadu_si512(run.count + j);
        if (_mm512_cmpeq_epi32_mask(count, _mm512_setzero_si512()))
            break;
        const __m512 den = _mm512_mul_ps(scale, _mm512_cvtepi32_ps(count));
        __m256i out[3];
        for (int c = 0; c < 3; ++c) {
            out[c] = MP_ToU16Words16(_mm512_div_ps(_mm512_cvtepi32_ps(_mm512_loadu_si512(run.sum[c] + j)), den));
        }
        MP_StoreRgb48x16(d + 3 * j, out[0], out[1], out[2]);
    }
    return j;
}
#pragma GCC diagnostic pop
#endif

void MP_calcPixelRadialBlur_Worker(TaskFuncParams t)
{
    const PathJob &job = *static_cast<const PathJob *>(t.work);
    const RadialGeometry g = radialGeometry(job);
#if defined(__x86_64__) || defined(__i386__)
    static const bool hasWide = __builtin_cpu_supports("avx2") != 0;
    static const bool has512 = __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512vl") != 0 &&
                               __builtin_cpu_supports("avx512dq") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    const bool fits = int64_t(g.w) * g.h * 3 < (int64_t(1) << 31) - 4;
    const bool wide = hasWide && fits;
    const bool wide16 = has512 && fits;
#else
    const bool wide = false;
#endif
    // The sums of up to four rows of a tile, computed when the first of them
    // comes.
    RadialRun rows[4];
    int tileStart = -1, blockY = 0, blockRows = 0;
    auto prepareRow = [&](int y, int x0, int x1, RadialRun &run) {
        int x = x0;
#if defined(__x86_64__) || defined(__i386__)
        if (wide16)
            x = radialSums16(job, g, y, x0, x1, run);
        if (wide)
            x = radialSumsWide(job, g, y, x0, x, x1, run);
#endif
        for (; x < x1; ++x)
            radialSums(job, g, x, y, run, x - x0);
    };
    auto prepare = [&](int y, int x0, int x1) {
        if (x0 == tileStart && y >= blockY && y < blockY + blockRows)
            return;
        tileStart = x0;
        blockY = y;
        blockRows = 1;
#if defined(__x86_64__) || defined(__i386__)
        if (wide16 && t.end - y >= 4) {
            blockRows = 4;
            const int x = radialBlocks16(job, g, y, x0, x1, rows);
            for (int r = 0; r < 4; ++r)
                for (int c = x; c < x1; ++c)
                    radialSums(job, g, c, y + r, rows[r], c - x0);
            return;
        }
#endif
        prepareRow(y, x0, x1, rows[0]);
    };
#if defined(__x86_64__) || defined(__i386__)
    const SMTLaunchBlock &b = job.frame;
    if (wide16 && t.params->geometry_needed == 0 && b.blendMode <= 0 && !(b.opacity < 1.0f)) {
        // The tiles and rows of maskedRows; each pixel is its mean.
        for (int x0 = 0; x0 < b.width; x0 += kTileColumns) {
            const int x1 = std::min(b.width, x0 + kTileColumns);
            for (int y = t.first; y < t.end; ++y) {
                prepare(y, x0, x1);
                const RadialRun &run = rows[y - blockY];
                const uint16_t *s = b.src + (int64_t(y) * b.width + x0) * 3;
                uint16_t *d = b.dst + (int64_t(y) * b.width + x0) * 3;
                for (int j = radialPlainPixels16(run, x1 - x0, d); j < x1 - x0; ++j) {
                    const float c0[3] = {MP_ToFloat(s[3 * j]), MP_ToFloat(s[3 * j + 1]), MP_ToFloat(s[3 * j + 2])};
                    float e[3] = {c0[0], c0[1], c0[2]}, c[3];
                    if (run.count[j] != 0) {
                        const float den = 65535.0f * float(run.count[j]);
                        for (int k = 0; k < 3; ++k)
                            e[k] = float(run.sum[k][j]) / den;
                    }
                    MP_calcLayerMethodOpacity(c, c0[0], c0[1], c0[2], e[0], e[1], e[2], b.blendMode, b.opacity);
                    for (int k = 0; k < 3; ++k)
                        d[3 * j + k] = MP_ToU16Clamped(c[k]);
                }
            }
        }
        return;
    }
#endif
    maskedRows(
        t, job,
        [&](int x, int y, const uint16_t *, const float *c0, float *e) {
            const RadialRun &run = rows[y - blockY];
            const int j = x - tileStart;
            const int count = run.count[j];
            if (count == 0) {
                e[0] = c0[0];
                e[1] = c0[1];
                e[2] = c0[2];
                return;
            }
            const float den = 65535.0f * float(count);
            e[0] = float(run.sum[0][j]) / den;
            e[1] = float(run.sum[1][j]) / den;
            e[2] = float(run.sum[2][j]) / den;
        },
        prepare);
}

void MP_calcSplineLutRow2B_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kDirRowMask], MP_workLut, t.first, t.end);
}

void MP_calcDirSharpenLut_Worker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kDirRowMask], MP_workLut, t.first, t.end);
    for (int i = t.first; i < t.end; ++i)
        MP_splineLut[i] = std::pow(float(i) * MP_INV65535, 0.65f);
}

// Common driver of the three: areas, table phase, banded main pass with
// progress after every band into the target, or into the scratch image and
// then copied when the target shares bytes with the source.
int runPathDriver(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int comboRow,
                  const char *kernel, MP_TaskFunc table, MP_TaskFunc worker, void (*afterTable)() = nullptr)
{
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    const bool direct = MP_OP_Apart(src, dst, bytes);
    uint16_t *out = direct ? dst : static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!out)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernel);
    g_job.frame = SMTLaunchBlock{width, height, src, out, frame.blendMode, frame.opacity};
    g_job.areaRow = comboRow + 1;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(table, tfp);
    if (afterTable)
        afterTable();
    MP_OP_RunBandedRows(worker, tfp, height, MP_PROGRESS_EVERY_BAND);
    if (!direct)
        MP_OP_CopyRows(dst, out, width, height);
    return MP_SUCCESS;
}

int runDirectional(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
                   MP_TaskFunc table, MP_TaskFunc worker)
{
    const float *line = params->p[kDirRowLine];
    const float psf = params->previewscalingfactor;
    g_job.dx = line[2] * float(width) - line[0] * float(width);
    g_job.dy = line[3] * float(height) - line[1] * float(height);
    g_job.maxlen = MP_TruncClamp(psf * 500.0f, 0, 500);
    g_job.strength = params->p[kDirRowStrength][0];
    g_job.pano = MP_UI_GetPanoramaMode() != 0;
    buildPathPlan(width, height);
    return runPathDriver(width, height, src, dst, params, kDirRowCombo, kernel, table, worker);
}

} // namespace

int MP_RadialBlurSampleCount(float p, float previewScale)
{
    return MP_TruncClamp(p * 200.0f * previewScale, 0, kMaxRadialSamples);
}

void MP_SetDirPathOffsets(bool enabled)
{
    g_planAllowed = enabled;
}

int MP_DirPathSampleCount(int len0, int maxlen)
{
    const int step = std::max(1, MP_TruncClamp(std::pow(float(std::max(len0 - 1000, 0)), 0.125f), 0, 1 << 30));
    const int len = std::max(1, std::min(len0, maxlen));
    return (len + step - 1) / step;
}

int MP_calcPixelDirBlur(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirectional(width, height, src, dst, params, KernelName::MP_calcPixelDirBlur,
                          MP_calcSplineLutRow2B_Worker, MP_calcPixelDirBlur_Worker);
}

int MP_calcPixelDirSharpen(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runDirectional(width, height, src, dst, params, KernelName::MP_calcPixelDirSharpen,
                          MP_calcDirSharpenLut_Worker, MP_calcPixelDirSharpen_Worker);
}

int MP_calcPixelRadialBlur(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float psf = params->previewscalingfactor;
    const float theta = (1.0f - params->p[kRadialRowAngle][0] - 0.5f) * (2.0f * kPi);
    g_job.samples = MP_RadialBlurSampleCount(params->p[kRadialRowLength][0], psf);
    // The increment modulo 2^24; an angle that is no number turns nothing.
    const float step = theta * 0.002f / psf * kPhaseScale;
    const int64_t inc = std::fabs(step) < 1.0e15f ? int64_t(step) : 0;
    g_job.phaseStep = uint32_t(uint64_t(inc) & 0xFFFFFFu);
    return runPathDriver(width, height, src, dst, params, kRadialRowCombo, KernelName::MP_calcPixelRadialBlur,
                         MP_calcSinTable_Worker, MP_calcPixelRadialBlur_Worker, fillSineRun);
}

MP_KernelRows MP_PathBlurRows()
{
    static constexpr MP_NeutralCondition kNeutralRadialBlur[] = {
        MP_AtMost(0, 0.001f), MP_InRange(1, 1, 0.499f, 0.501f), MP_AtMost(2, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDirBlur).deviceDisabled(11).haloOf(MP_HaloScaled(500.0f)).spline(2)
            .areas(kDirRowAreas).with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelDirSharpen).deviceDisabled(10).haloOf(MP_HaloScaled(500.0f)).spline(2)
            .areas(kDirRowAreas).with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelRadialBlur).deviceDisabled(9).neutralWhen(kNeutralRadialBlur)
            .haloOf(MP_HaloScaledControl(200.0f)).areas(kRadialRowAreas).with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
