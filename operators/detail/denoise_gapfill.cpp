// Gap-fill denoise. The iterations take turns between the engine's scratch
// block and a private image and never write the source, so the driver runs
// in place; the last output is merged (or copied) into the target at the end.
#include "operators/detail/denoise_gapfill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/composite_workers.h"
#include "operators/detail/denoise_median.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"
#include "operators/row_levels.h"

namespace {

// One iteration's band and mix: t_i, m_i and b_i.
struct GapfillPass
{
    float threshold;  // t_i
    float meanShare;  // m_i
    float lower;      // b_i
};

struct GapfillJob
{
    int width, height, passes;
    const uint16_t *src;
    uint16_t *out;  // the last iteration's image
    GapfillPass pass[10];
};

GapfillJob g_job;

// The rows an iteration reads for its row y: the input rows and their
// integer luminances (lr R + lg G + lb B) >> 14 at y - 1, y and y + 1, each
// limited to the image (at the top and bottom a row stands for its missing
// neighbour); and the output row.
struct GapfillRows
{
    const uint16_t *in[3];
    const int32_t *lum[3];
    uint16_t *out;
};

// One pixel of an iteration at (x, y); cols holds the three window columns.
template <bool Masked>
inline void gapfillPixel(const GapfillJob &job, const GapfillPass &pass, const Params *p, const GapfillRows &rows,
                         int x, int y, const int *cols)
{
    const int w = job.width;
    const uint16_t *c0 = rows.in[1] + int64_t(x) * 3;
    uint16_t *d = rows.out + int64_t(x) * 3;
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
    int spread = 0;
    for (int r = 0; r < 3; ++r) {
        const int32_t *l = rows.lum[r];
        for (int k = 0; k < 3; ++k)
            spread = std::max(spread, std::abs(l[cols[k]] - lc));
    }
    const float q = float(spread) * MP_INV65535;
    if (!(q >= pass.lower && q < pass.threshold)) {
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16(o[k]);
        return;
    }
    // Inside the band: the channel values of the window.
    uint16_t v[3][9];
    int sum[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        const uint16_t *row = rows.in[r];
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
    const float m = pass.meanShare;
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
inline __attribute__((always_inline)) void gapfillInnerBody(const GapfillJob &job, const GapfillPass &pass,
                                                            const Params *p, const GapfillRows &rows)
{
    const int w = job.width;
    const uint16_t *r0 = rows.in[0], *r1 = rows.in[1], *r2 = rows.in[2];
    const int32_t *l0 = rows.lum[0], *l1 = rows.lum[1], *l2 = rows.lum[2];
    uint16_t *drow = rows.out;
    const float m = pass.meanShare;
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
            const bool band = q >= pass.lower && q < pass.threshold;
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

void gapfillInnerBase(const GapfillJob &job, const GapfillPass &pass, const Params *p, const GapfillRows &rows)
{
    gapfillInnerBody(job, pass, p, rows);
}

__attribute__((target("avx2"))) void gapfillInnerWide(const GapfillJob &job, const GapfillPass &pass,
                                                      const Params *p, const GapfillRows &rows)
{
    gapfillInnerBody(job, pass, p, rows);
}

inline void gapfillInner(const GapfillJob &job, const GapfillPass &pass, const Params *p, const GapfillRows &rows)
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool wide = __builtin_cpu_supports("avx2");
#else
    const bool wide = false;
#endif
    wide ? gapfillInnerWide(job, pass, p, rows) : gapfillInnerBase(job, pass, p, rows);
}

// One output row y of an iteration.
template <bool Masked, bool Pano>
void gapfillRow(const GapfillJob &job, const GapfillPass &pass, const Params *p, const GapfillRows &rows, int y)
{
    const int w = job.width;
    if (!Masked && w >= 3) {
        // Only the first and last columns see the panorama wrap.
        for (const int x : {0, w - 1}) {
            const int cols[3] = {Pano ? (x - 1 + w) % w : std::max(x - 1, 0), x,
                                 Pano ? (x + 1) % w : std::min(x + 1, w - 1)};
            gapfillPixel<Masked>(job, pass, p, rows, x, y, cols);
        }
        gapfillInner(job, pass, p, rows);
        return;
    }
    for (int x = 0; x < w; ++x) {
        // Panorama columns wrap by arithmetic (a modulo), no table.
        const int cols[3] = {Pano ? (x - 1 + w) % w : std::max(x - 1, 0), x,
                             Pano ? (x + 1) % w : std::min(x + 1, w - 1)};
        gapfillPixel<Masked>(job, pass, p, rows, x, y, cols);
    }
}

// One level's ring row: the input samples of an iteration and their
// integer luminances.
struct GapfillLevelRow
{
    const uint16_t *rgb;
    int32_t *lum;
};

// Ring of rows per level: four, enough for the next level's window (rows
// r - 1 .. r + 1) and the row after it.
const int kRingRows = 4;

// The iterations fused for the output rows [first, end): level 0 is the
// source, level i + 1 iteration i's output; every level streams its rows
// through a ring, level k computing the rows [first - (n - k), end + (n - k))
// within the image that level k + 1 reads, the last one writing job.out.
// Every row is the function of the level below that the separate
// iterations compute, so the bytes do not depend on the cut into tasks.
template <bool Masked, bool Pano>
void gapfillStream(TaskFuncParams t)
{
    const GapfillJob &job = *static_cast<const GapfillJob *>(t.work);
    const Params *p = t.params;
    const int w = job.width, h = job.height, n = job.passes;
    const int lr = int(MP_Weight14(p->lumr)), lg = int(MP_Weight14(p->lumg)), lb = int(MP_Weight14(p->lumb));
    // Per level 0 .. n - 1: kRingRows rows of luminances (4 bytes per pixel),
    // levels 1 .. n - 1 also their samples (6).
    thread_local std::vector<uint8_t> storage;
    // Rows start on 64-byte bounds, so the luminances stay aligned for any width.
    const size_t rowBytes = (size_t(w) * 10u + 64u + 63u) & ~size_t(63);
    storage.resize(size_t(n) * kRingRows * rowBytes);
    GapfillLevelRow ring[10][kRingRows];
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < kRingRows; ++i) {
            uint8_t *b = storage.data() + (size_t(k) * kRingRows + i) * rowBytes;
            ring[k][i].lum = reinterpret_cast<int32_t *>(b);
            ring[k][i].rgb = reinterpret_cast<uint16_t *>(b + size_t(w) * 4u);
        }
    MP_StreamRowLevels(t.first, t.end, h, n, kRingRows, [&](int k, int y) __attribute__((always_inline)) {
        GapfillLevelRow *own = k < n ? &ring[k][y % kRingRows] : nullptr;
        if (k == 0)
            own->rgb = job.src + int64_t(y) * w * 3;
        if (k > 0) {
            const GapfillLevelRow &up = ring[k - 1][std::max(y - 1, 0) % kRingRows];
            const GapfillLevelRow &mid = ring[k - 1][y % kRingRows];
            const GapfillLevelRow &down = ring[k - 1][std::min(y + 1, h - 1) % kRingRows];
            GapfillRows rows{{up.rgb, mid.rgb, down.rgb},
                             {up.lum, mid.lum, down.lum},
                             k == n ? job.out + int64_t(y) * w * 3 : const_cast<uint16_t *>(own->rgb)};
            gapfillRow<Masked, Pano>(job, job.pass[k - 1], p, rows, y);
        }
        if (own) {
            for (int x = 0; x < w; ++x) {
                const uint16_t *px = own->rgb + 3 * x;
                own->lum[x] = (lr * px[0] + lg * px[1] + lb * px[2]) >> 14;
            }
        }
    });
}

void MP_calcPixelDeNoiseGapfill_PlainWorker(TaskFuncParams t) { gapfillStream<false, false>(t); }
void MP_calcPixelDeNoiseGapfill_PlainPanoramaWorker(TaskFuncParams t) { gapfillStream<false, true>(t); }
void MP_calcPixelDeNoiseGapfill_MaskedWorker(TaskFuncParams t) { gapfillStream<true, false>(t); }
void MP_calcPixelDeNoiseGapfill_MaskedPanoramaWorker(TaskFuncParams t) { gapfillStream<true, true>(t); }

} // namespace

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
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kGapfillRowCombo,
                                                    KernelName::MP_calcPixelDeNoiseGapfill);
    const bool masked = params->geometry_needed != 0;
    const bool merged = MP_OP_UseMasked(frame, params);
    // The iterations run fused, row by row, each task streaming its rows
    // through all n of them; the last one writes the target directly when
    // it is plain and the target shares no byte with the source, else the
    // engine's scratch block (kept between runs), merged or copied at the end.
    const bool direct = !merged && MP_OP_Apart(src, dst, bytes);
    uint16_t *out = direct ? dst : static_cast<uint16_t *>(MP_GetBuffer(std::max<size_t>(bytes, 1)));
    if (!out)
        return MP_OUTOFMEMORY;
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, MP_OP_Task(params, nullptr));

    g_job.width = width;
    g_job.height = height;
    g_job.passes = n;
    g_job.src = src;
    g_job.out = out;
    for (int i = 0; i < n; ++i) {
        GapfillPass &pass = g_job.pass[i];
        pass.threshold = float(n - i) * t0 / float(n);
        pass.meanShare = float(n - i) * m0 / float(n);
        pass.lower = std::min(pass.threshold * 0.25f, 0.02f);
    }
    // The panorama mode is asked once for the whole run.
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const MP_TaskFunc worker = masked ? (pano ? MP_calcPixelDeNoiseGapfill_MaskedPanoramaWorker
                                              : MP_calcPixelDeNoiseGapfill_MaskedWorker)
                                      : (pano ? MP_calcPixelDeNoiseGapfill_PlainPanoramaWorker
                                              : MP_calcPixelDeNoiseGapfill_PlainWorker);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_RunRowLevelGroups(worker, tfp, height, n);

    if (merged) {
        MP_MergeRow5Work merge{width, height, src, out, dst, frame.blendMode, frame.opacity};
        MP_OP_RunBandedRows(MP_calcLayerMergeRow5_Worker, MP_OP_Task(params, &merge), height, MP_PROGRESS_NEVER);
    } else if (bytes > 0 && out != dst) {
        MP_OP_CopyRows(dst, out, width, height);
    }
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseGapfillRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseGapfill).haloOf(MP_HaloConstant(1)).spline(3).areas(kGapfillRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
