// Gap-fill denoise. The iterations take turns between the engine's scratch
// block and a private image and never write the source, so the driver runs
// in place; the last output is merged (or copied) into the target at the end.
#include "operators/detail/denoise_gapfill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/detail/denoise_median.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"

namespace {

struct GapfillJob
{
    int width, height;
    const uint16_t *in;
    uint16_t *out;
    int32_t *lum;  // integer luminances of in, width x height
    float threshold;  // t_i
    float meanShare;  // m_i
    float lower;      // b_i
};

GapfillJob g_job;

// Row worker: the integer luminances (lr R + lg G + lb B) >> 14 of the
// iteration's input, rows [first, end).
void luminanceRows(TaskFuncParams t)
{
    const GapfillJob &job = *static_cast<const GapfillJob *>(t.work);
    const Params *p = t.params;
    const int lr = int(MP_Weight14(p->lumr)), lg = int(MP_Weight14(p->lumg)), lb = int(MP_Weight14(p->lumb));
    const int64_t w = job.width;
    for (int64_t i = t.first * w; i < t.end * w; ++i) {
        const uint16_t *px = job.in + i * 3;
        job.lum[i] = (lr * px[0] + lg * px[1] + lb * px[2]) >> 14;
    }
}

// One pixel of an iteration at (x, y); cols holds the three window columns.
template <bool Masked>
inline void gapfillPixel(const GapfillJob &job, const Params *p, int x, int y, const int *cols)
{
    const int w = job.width;
    const uint16_t *c0 = job.in + (int64_t(y) * w + x) * 3;
    uint16_t *d = job.out + (int64_t(y) * w + x) * 3;
    const float o[3] = {MP_ToFloat(c0[0]), MP_ToFloat(c0[1]), MP_ToFloat(c0[2])};
    if (Masked && p->geometry_needed != 0) {
        // The merge phase applies the areas: here a positive weight only
        // decides whether the pixel is repaired at all.
        const float g = MP_calcGeometryMethodOpacity(x, y, w, job.height, kGapfillRowAreas, p);
        if (!(g > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
    }
    const int lc = int(65535.0f * (p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]));
    const int rows[3] = {std::max(y - 1, 0), y, std::min(y + 1, job.height - 1)};
    int spread = 0;
    for (int r = 0; r < 3; ++r) {
        const int32_t *l = job.lum + int64_t(rows[r]) * w;
        for (int k = 0; k < 3; ++k)
            spread = std::max(spread, std::abs(l[cols[k]] - lc));
    }
    const float q = float(spread) * MP_INV65535;
    if (!(q >= job.lower && q < job.threshold)) {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(o[k]);
        return;
    }
    // Inside the band: the channel values of the window.
    uint16_t v[3][9];
    int sum[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        const uint16_t *row = job.in + int64_t(rows[r]) * w * 3;
        for (int k = 0; k < 3; ++k) {
            const uint16_t *px = row + cols[k] * 3;
            for (int c = 0; c < 3; ++c) {
                v[c][3 * r + k] = px[c];
                sum[c] += px[c];
            }
        }
    }
    // The luminance is at most 65535 here (weights summing to 1); the index
    // wraps as the table's modulo.
    const float z = MP_splineLut[std::max(lc, 0) & 0xFFFF];
    const float m = job.meanShare;
    for (int c = 0; c < 3; ++c) {
        const float med = float(MP_Median9(v[c]));
        const float e = m * (1.0f / 9.0f) * MP_INV65535 * float(sum[c]) + (1.0f - m) * MP_INV65535 * med;
        d[c] = MP_ToU16(z * e + (1.0f - z) * o[c]);
    }
}

// The lane helpers below are always inlined: their vectors never cross a call.
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float GapLanes __attribute__((vector_size(32)));
typedef int32_t GapInts __attribute__((vector_size(32)));
typedef uint16_t GapShorts __attribute__((vector_size(16)));
typedef double GapDoubles __attribute__((vector_size(64)));

inline __attribute__((always_inline)) GapInts loadSamples(const uint16_t *p)
{
    GapShorts v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, GapInts);
}

// The inner pixels (columns 1 .. w - 2) of row y without areas, in runs:
// the channel medians of a run eight samples at a time, the window's
// luminance range from column minima and maxima (the largest |l - lc| is
// max(max l - lc, lc - min l), integers); per pixel its band test and curve
// weight; then every sample with the floats of gapfillPixel, eight samples
// at a time (each lane its own sample's operations in their order).
inline __attribute__((always_inline)) void gapfillInnerBody(const GapfillJob &job, const Params *p, int y)
{
    const int w = job.width;
    const int64_t up = std::max(y - 1, 0), down = std::min(y + 1, job.height - 1);
    const uint16_t *r0 = job.in + up * w * 3, *r1 = job.in + int64_t(y) * w * 3, *r2 = job.in + down * w * 3;
    const int32_t *l0 = job.lum + up * w, *l1 = job.lum + int64_t(y) * w, *l2 = job.lum + down * w;
    uint16_t *drow = job.out + int64_t(y) * w * 3;
    const float m = job.meanShare;
    // m (1/9) / 65535 sum + (1 - m) / 65535 median, the products taken left
    // to right as in gapfillPixel.
    const float meanFactor = m * (1.0f / 9.0f) * MP_INV65535, medianFactor = (1.0f - m) * MP_INV65535;
    constexpr int kRun = 256;
    alignas(32) uint16_t med[3 * kRun + 8];
    alignas(32) float zs[3 * kRun + 8];
    alignas(32) int32_t inBand[3 * kRun + 8];
    int32_t lo[kRun + 2], hi[kRun + 2];
    for (int x = 1; x < w - 1;) {
        const int n = std::min(kRun, w - 1 - x);
        int done = 3 * x;
#if defined(__SSE2__)
        done = MP_VectorMedians3x3(r0, r1, r2, 3 * x, 3 * (x + n), med);
#endif
        for (int i = done; i < 3 * (x + n); ++i) {
            uint16_t v[9] = {r0[i - 3], r0[i], r0[i + 3], r1[i - 3], r1[i], r1[i + 3], r2[i - 3], r2[i], r2[i + 3]};
            med[i - 3 * x] = MP_Median9(v);
        }
        for (int k = 0; k < n + 2; ++k) {
            const int c = x - 1 + k;
            lo[k] = std::min(l0[c], std::min(l1[c], l2[c]));
            hi[k] = std::max(l0[c], std::max(l1[c], l2[c]));
        }
        for (int k = 0; k < n; ++k) {
            const uint16_t *c0 = r1 + 3 * (x + k);
            const float o[3] = {MP_ToFloat(c0[0]), MP_ToFloat(c0[1]), MP_ToFloat(c0[2])};
            const int lc = int(65535.0f * (p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2]));
            const int mn = std::min(lo[k], std::min(lo[k + 1], lo[k + 2]));
            const int mx = std::max(hi[k], std::max(hi[k + 1], hi[k + 2]));
            const int spread = std::max(mx - lc, lc - mn);
            const float q = float(spread) * MP_INV65535;
            const bool band = q >= job.lower && q < job.threshold;
            // The luminance is at most 65535 here (weights summing to 1);
            // the index wraps as the table's modulo.
            const float z = band ? MP_splineLut[std::max(lc, 0) & 0xFFFF] : 0.0f;
            for (int c = 0; c < 3; ++c) {
                zs[3 * k + c] = z;
                inBand[3 * k + c] = band ? -1 : 0;
            }
        }
        const int samples = 3 * n;
        const int i0 = 3 * x;
        int i = 0;
        const GapLanes inv = {MP_INV65535, MP_INV65535, MP_INV65535, MP_INV65535,
                              MP_INV65535, MP_INV65535, MP_INV65535, MP_INV65535};
        const GapLanes one = {1, 1, 1, 1, 1, 1, 1, 1};
        const GapLanes mf = {meanFactor, meanFactor, meanFactor, meanFactor,
                             meanFactor, meanFactor, meanFactor, meanFactor};
        const GapLanes df = {medianFactor, medianFactor, medianFactor, medianFactor,
                             medianFactor, medianFactor, medianFactor, medianFactor};
        const GapDoubles scale = {65535.0, 65535.0, 65535.0, 65535.0, 65535.0, 65535.0, 65535.0, 65535.0};
        for (; i + 8 <= samples; i += 8) {
            const int a = i0 + i;
            const GapInts sum = loadSamples(r0 + a - 3) + loadSamples(r0 + a) + loadSamples(r0 + a + 3) +
                                loadSamples(r1 + a - 3) + loadSamples(r1 + a) + loadSamples(r1 + a + 3) +
                                loadSamples(r2 + a - 3) + loadSamples(r2 + a) + loadSamples(r2 + a + 3);
            const GapLanes o = __builtin_convertvector(loadSamples(r1 + a), GapLanes) * inv;
            GapLanes z;
            std::memcpy(&z, zs + i, sizeof z);
            GapInts band;
            std::memcpy(&band, inBand + i, sizeof band);
            const GapLanes e = mf * __builtin_convertvector(sum, GapLanes) +
                               df * __builtin_convertvector(loadSamples(med + i), GapLanes);
            const GapLanes mixed = z * e + (one - z) * o;
            const GapInts repaired =
                __builtin_convertvector(__builtin_convertvector(mixed, GapDoubles) * scale, GapInts);
            const GapInts kept = __builtin_convertvector(__builtin_convertvector(o, GapDoubles) * scale, GapInts);
            const GapShorts out = __builtin_convertvector(band ? repaired : kept, GapShorts);
            std::memcpy(drow + a, &out, sizeof out);
        }
        for (; i < samples; ++i) {
            const int a = i0 + i;
            const float o = MP_ToFloat(r1[a]);
            if (!inBand[i]) {
                drow[a] = MP_ToU16(o);
                continue;
            }
            const int sum =
                r0[a - 3] + r0[a] + r0[a + 3] + r1[a - 3] + r1[a] + r1[a + 3] + r2[a - 3] + r2[a] + r2[a + 3];
            const float e = meanFactor * float(sum) + medianFactor * float(med[i]);
            drow[a] = MP_ToU16(zs[i] * e + (1.0f - zs[i]) * o);
        }
        x += n;
    }
}

void gapfillInnerBase(const GapfillJob &job, const Params *p, int y)
{
    gapfillInnerBody(job, p, y);
}

__attribute__((target("avx2"))) void gapfillInnerWide(const GapfillJob &job, const Params *p, int y)
{
    gapfillInnerBody(job, p, y);
}

inline void gapfillInner(const GapfillJob &job, const Params *p, int y)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    const bool wide = false;
#endif
    wide ? gapfillInnerWide(job, p, y) : gapfillInnerBase(job, p, y);
}

template <bool Masked, bool Pano>
void gapfillRows(TaskFuncParams t)
{
    const GapfillJob &job = *static_cast<const GapfillJob *>(t.work);
    const Params *p = t.params;
    const int w = job.width;
    for (int y = t.first; y < t.end; ++y) {
        if (!Masked && w >= 3) {
            // Only the first and last columns see the panorama wrap.
            for (const int x : {0, w - 1}) {
                const int cols[3] = {Pano ? (x - 1 + w) % w : std::max(x - 1, 0), x,
                                     Pano ? (x + 1) % w : std::min(x + 1, w - 1)};
                gapfillPixel<Masked>(job, p, x, y, cols);
            }
            gapfillInner(job, p, y);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            // Panorama columns wrap by arithmetic (a modulo), no table.
            const int cols[3] = {Pano ? (x - 1 + w) % w : std::max(x - 1, 0), x,
                                 Pano ? (x + 1) % w : std::min(x + 1, w - 1)};
            gapfillPixel<Masked>(job, p, x, y, cols);
        }
    }
}

void MP_calcPixelDeNoiseGapfill_PlainWorker(TaskFuncParams t) { gapfillRows<false, false>(t); }
void MP_calcPixelDeNoiseGapfill_PlainPanoramaWorker(TaskFuncParams t) { gapfillRows<false, true>(t); }
void MP_calcPixelDeNoiseGapfill_MaskedWorker(TaskFuncParams t) { gapfillRows<true, false>(t); }
void MP_calcPixelDeNoiseGapfill_MaskedPanoramaWorker(TaskFuncParams t) { gapfillRows<true, true>(t); }

// The stripe tasks ask the panorama mode for every stripe.
void plainStripe(TaskFuncParams t)
{
    (MP_UI_GetPanoramaMode() ? MP_calcPixelDeNoiseGapfill_PlainPanoramaWorker
                             : MP_calcPixelDeNoiseGapfill_PlainWorker)(t);
}

void maskedStripe(TaskFuncParams t)
{
    (MP_UI_GetPanoramaMode() ? MP_calcPixelDeNoiseGapfill_MaskedPanoramaWorker
                             : MP_calcPixelDeNoiseGapfill_MaskedWorker)(t);
}

} // namespace

void MP_calcLayerMergeRow5_Worker(TaskFuncParams t)
{
    const MP_MergeRow5Work *w = static_cast<const MP_MergeRow5Work *>(t.work);
    const Params *p = t.params;
    if (!w || !p || !w->source || !w->effect || !w->target)
        return;
    const bool geometry = p->geometry_needed != 0;
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w->width; ++x) {
            const int64_t at = (int64_t(y) * w->width + x) * 3;
            const float o[3] = {MP_ToFloat(w->source[at]), MP_ToFloat(w->source[at + 1]),
                                MP_ToFloat(w->source[at + 2])};
            const float e[3] = {MP_ToFloat(w->effect[at]), MP_ToFloat(w->effect[at + 1]),
                                MP_ToFloat(w->effect[at + 2])};
            float g = 1.0f;
            float c[3] = {o[0], o[1], o[2]};
            if (geometry)
                g = MP_calcGeometryMethodOpacity(x, y, w->width, w->height, kGapfillRowAreas, p);
            if (g > 0.0f) {
                MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], w->blendMode, w->opacity);
                if (g < 1.0f)
                    for (int k = 0; k < 3; ++k)
                        c[k] = g * c[k] + (1.0f - g) * o[k];
            }
            for (int k = 0; k < 3; ++k)
                w->target[at + k] = MP_ToU16Clamped(c[k]);
        }
}

int MP_GapfillIterations(float slider)
{
    return int(MP_Limit(slider * 9.0f + 0.1f, 0.0f, 9.0f)) + 1;
}

int MP_calcPixelDeNoiseGapfill(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const int n = MP_GapfillIterations(params->p[kGapfillRowIterations][0]);
    const float t0 = params->p[kGapfillRowThreshold][0];
    const float m0 = params->p[kGapfillRowSmooth][0];

    // The workers write RGB48 whatever pixel size the caller states.
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    // Fresh blocks on huge pages: the first pass writes them through, and on
    // small pages the faults cost about as much as the pass.
    uint16_t *own = static_cast<uint16_t *>(MP_AllocHugeBlock(std::max<size_t>(bytes, 1), MP_HUGE_PAGE_BYTES));
    int32_t *lum = static_cast<int32_t *>(
        MP_AllocHugeBlock(std::max<size_t>(MP_PixelCount(width, height) * 4u, 1), MP_HUGE_PAGE_BYTES));
    if (!scratch || !own || !lum) {
        std::free(own);
        std::free(lum);
        return MP_OUTOFMEMORY;
    }
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGapfillRowCombo,
                                                    KernelName::MP_calcPixelDeNoiseGapfill);
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, MP_OP_Task(params, nullptr));

    const bool masked = params->geometry_needed != 0;
    const bool merged = MP_OP_UseMasked(frame, params);
    const uint16_t *in = src;
    uint16_t *out = scratch;
    for (int i = 0; i < n; ++i) {
        // A plain last iteration whose input shares no byte with the target
        // writes the target itself.
        if (i == n - 1 && !merged && MP_OP_Apart(in, dst, bytes))
            out = dst;
        g_job.width = width;
        g_job.height = height;
        g_job.in = in;
        g_job.out = out;
        g_job.lum = lum;
        g_job.threshold = float(n - i) * t0 / float(n);
        g_job.meanShare = float(n - i) * m0 / float(n);
        g_job.lower = std::min(g_job.threshold * 0.25f, 0.02f);
        MP_OP_RunRows(luminanceRows, MP_OP_Task(params, &g_job), height);
        MP_OP_RunBandedRows(masked ? maskedStripe : plainStripe, MP_OP_Task(params, &g_job), height,
                            MP_PROGRESS_NEVER);
        MP_OP_ReportProgress(float(i + 1), float(n));
        in = out;
        out = out == scratch ? own : scratch;
    }
    if (merged) {
        MP_MergeRow5Work merge{width, height, src, in, dst, frame.blendMode, frame.opacity};
        MP_OP_RunBandedRows(MP_calcLayerMergeRow5_Worker, MP_OP_Task(params, &merge), height, MP_PROGRESS_NEVER);
    } else if (bytes > 0 && in != dst) {
        std::memcpy(dst, in, bytes);
    }
    std::free(own);
    std::free(lum);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseGapfillRows()
{
    static constexpr MP_KernelControl kControlsDeNoiseGapfill[] = {
        MP_Slider("Grenzwert", 0, 100, 0.25f),
        MP_Slider("Iterationen", 1, 10, 0.3f),
        MP_Slider("Glätten", 0, 100, 0.0f),
        MP_Curve("Maskierung", MP_CurveMasking),
        MP_Combo(),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseGapfill).haloOf(MP_HaloConstant(1)).spline(3).areas(kGapfillRowAreas)
            .controls(kControlsDeNoiseGapfill),
    };
    return MP_DeclarationsOf(declarations);
}
