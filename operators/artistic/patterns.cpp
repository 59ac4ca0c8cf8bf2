// The halftone screen (dots drawn in the calling thread, a merge phase for
// blend, opacity and areas) and the ornament (rays of soft discs stamped into
// a coverage plane with eight mirror copies, then laid over the source in
// column stripes).
#include "operators/artistic/patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/operator_frame.h"

namespace {

// A control value limited to lo..hi; NaN gives fallback.
float limited(float v, float lo, float hi, float fallback)
{
    if (std::isnan(v))
        return fallback;
    return std::min(std::max(v, lo), hi);
}

// The preview scale as a factor in (0, 1]; anything else counts as 1.
// ---- Halftone -------------------------------------------------------------------

// One dot cell centred at (u, v): the mean luminance of the sampling square
// decides the radius; the dot darkens the source pixels into d.
void halftoneCell(int u, int v, int e, float cell, float scale, float strength, float exponent, int width,
                  int height, const uint16_t *src, uint16_t *d)
{
    const int x0 = std::max(0, u - e), x1 = std::min(width - 1, u + e);
    const int y0 = std::max(0, v - e), y1 = std::min(height - 1, v + e);
    if (x0 > x1 || y0 > y1)
        return;
    uint64_t sum = 0;
    for (int y = y0; y <= y1; ++y) {
        const uint16_t *s = src + (int64_t(y) * width + x0) * 3;
        for (int x = x0; x <= x1; ++x, s += 3)
            sum += uint32_t(s[0] + 2 * s[1] + s[2]) >> 2;
    }
    const uint64_t n = uint64_t(x1 - x0 + 1) * uint64_t(y1 - y0 + 1);
    const int mean = int(sum / n);
    const float darkness = float(65535 - mean) * (1.0f / 65535.0f);
    const float r = cell * 1.414f * std::pow(darkness, exponent);
    if (!(r > scale))
        return;
    const int j = int(r);
    const int limit = int(r * r);
    const float base = (1.0f - strength) * 16384.0f;
    const float slope = strength * 16384.0f / (r * r);
    const int dx0 = std::max(0, u - j), dx1 = std::min(width - 1, u + j);
    const int dy0 = std::max(0, v - j), dy1 = std::min(height - 1, v + j);
    for (int y = dy0; y <= dy1; ++y) {
        const int64_t row = int64_t(y) * width;
        const int ry = (y - v) * (y - v);
        for (int x = dx0; x <= dx1; ++x) {
            const int r2 = (x - u) * (x - u) + ry;
            if (r2 >= limit)
                continue;
            const uint32_t f = uint32_t(int(base + float(r2) * slope));
            const int64_t i = (row + x) * 3;
            for (int k = 0; k < 3; ++k)
                d[i + k] = uint16_t((uint32_t(src[i + k]) * f) >> 14);
        }
    }
}

// ---- Ornament -------------------------------------------------------------------

struct OrnamentStamp
{
    float x, y, r;
};

struct OrnamentJob
{
    SMTLaunchBlock frame;
    uint16_t *plane;
    const float *radius;
    const float *attraction;
    int steps;
    float rays;  // S
    float extent;
    float lambda[6];
    uint16_t colour16[3];
    float colour[3];
    std::vector<OrnamentStamp> *stamps;  // one list per ray
    const OrnamentStamp *const *flat;    // every stamp of every ray, in ray order
};

OrnamentJob g_ornament;

// Keeps the larger of the value at p and v; safe against concurrent stamps.
inline void atomicMax(uint16_t *p, uint16_t v)
{
    uint16_t old = __atomic_load_n(p, __ATOMIC_RELAXED);
    while (v > old && !__atomic_compare_exchange_n(p, &old, v, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
}

// The walk of one ray (task index in first): every step's point, keeping
// those that moved more than half a pixel from the last kept one. One walk
// per ray, so the kept steps do not depend on how the stamping is split.
void ornamentWalk_Worker(TaskFuncParams t)
{
    const OrnamentJob &j = *static_cast<const OrnamentJob *>(t.work);
    const float w = float(j.frame.width), h = float(j.frame.height);
    for (int ray = t.first; ray < t.end; ++ray) {
        std::vector<OrnamentStamp> &out = j.stamps[ray];
        out.clear();
        const float fi = float(ray);
        const float g = 1.0f + (fi / j.rays) * (0.5f * fi + 1.9f);
        const float d = j.extent * (fi / j.rays + 0.5f);
        float om[6];
        for (int k = 0; k < 6; ++k)
            om[k] = 3.1415927f * 1.9999999e-05f * g * j.lambda[k];
        float lx = -1e8f, ly = -1e8f;
        for (int s = 0; s < j.steps; ++s) {
            const float fs = float(s);
            const float x = (0.4f * std::sin(fs * om[0]) + 1.9999999e-05f * fs + 0.2f * std::sin(fs * om[2]) +
                             0.1f * std::sin(fs * om[4])) *
                            0.5f * d * w;
            const float y = (0.2f * std::sin(fs * om[3]) + 0.4f * std::sin(fs * om[1]) + 0.1f * std::sin(fs * om[5])) *
                            0.25f * d * j.attraction[s] * h;
            if (std::fabs(x - lx) > 0.5f || std::fabs(y - ly) > 0.5f) {
                out.push_back(OrnamentStamp{x, y, j.radius[s]});
                lx = x;
                ly = y;
            }
        }
    }
}

// One soft disc with its mirror copies (left-right, top-bottom and across
// the main diagonal); every position keeps the larger value. A stamp always
// writes all four left-right/top-bottom mirrors of a position alike, so the
// plane holds only the quarter of positions nearest the top-left corner
// (row min(y, H - 1 - y), column min(x, W - 1 - x)) and readers fold their
// coordinates the same way: the same maximum with a quarter of the writes.
inline int64_t foldedIndex(int row, int col, int width, int height)
{
    return int64_t(std::min(row, height - 1 - row)) * width + std::min(col, width - 1 - col);
}

void ornamentStamp(const OrnamentStamp &st, int width, int height, uint16_t *plane)
{
    const float r = st.r;
    if (!(r > 0.0f))
        return;
    const float r2 = r * r;
    const float k = 65535.0f / r2;
    const int n = int(r + 0.5f);
    const int xi = int(st.x), yi = int(st.y);
    const int last = std::max(width, height) - 1;  // beyond it neither copy lands
    for (int row = std::max(0, yi - n); row <= std::min(last, yi + n); ++row) {
        const float dy = float(row) - st.y;
        if (dy * dy >= r2)
            continue;
        for (int col = std::max(0, xi - n); col <= std::min(last, xi + n); ++col) {
            const float dx = float(col) - st.x;
            const float d2 = dx * dx + dy * dy;
            if (!(d2 < r2))
                continue;
            const uint16_t v = uint16_t(MP_intLUT[std::min(65535, int(d2 * k))]);
            if (col < width && row < height)
                atomicMax(plane + foldedIndex(row, col, width, height), v);
            if (col < height && row < width)
                atomicMax(plane + foldedIndex(col, row, width, height), v);
        }
    }
}

void ornamentStamp_Worker(TaskFuncParams t)
{
    const OrnamentJob &j = *static_cast<const OrnamentJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        ornamentStamp(*j.flat[i], j.frame.width, j.frame.height, j.plane);
}

template <bool Masked>
void ornamentColumns(TaskFuncParams t)
{
    const OrnamentJob &j = *static_cast<const OrnamentJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const Params *p = t.params;
    for (int y = 0; y < b.height; ++y) {
        const int64_t row = int64_t(y) * b.width;
        for (int x = t.i0; x < t.i1; ++x) {
            const int64_t i = (row + x) * 3;
            const uint16_t w16 = j.plane[foldedIndex(y, x, b.width, b.height)];
            if (!Masked) {
                const uint32_t q = w16 >> 2;
                for (int k = 0; k < 3; ++k)
                    b.dst[i + k] = uint16_t((uint32_t(b.src[i + k]) * (16384u - q) + uint32_t(j.colour16[k]) * q) >> 14);
                continue;
            }
            const float o[3] = {MP_ToFloat(b.src[i]), MP_ToFloat(b.src[i + 1]), MP_ToFloat(b.src[i + 2])};
            const float s = float(w16) * (1.0f / 65535.0f);
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = s * j.colour[k] + (1.0f - s) * o[k];
            MP_OP_ComposeMasked(c, o, e, x, y, b, p);
            for (int k = 0; k < 3; ++k)
                b.dst[i + k] = MP_ToU16Clamped(c[k]);
        }
    }
}

void MP_calcPixelOrnament_Worker(TaskFuncParams t) { ornamentColumns<false>(t); }
void MP_calcPixelOrnament_MaskedWorker(TaskFuncParams t) { ornamentColumns<true>(t); }

} // namespace

int MP_calcPixelHalftone(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const float scale = MP_OP_PreviewScale(params);
    const float cell = limited(params->p[kHalftoneRowSize][0], 0.0f, 1.0f, 0.49f) * 48.0f * scale + 2.0f;
    const int e = std::max(1, int(cell + 0.05f));
    const float strength = limited(params->p[kHalftoneRowIntensity][0], 0.0f, 1.0f, 0.5f);
    const float sharp = limited(params->p[kHalftoneRowSharpness][0], 0.0f, 1.0f, 0.5f) + 1.0f;
    const float exponent = sharp * sharp;
    const size_t bytes = MP_PixelCount(width, height) * 6;
    uint16_t *scratch = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    // Without the scratch buffer nothing is drawn and the caller learns it.
    if (!scratch)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kHalftoneRowCombo, KernelName::MP_calcPixelHalftone);
    const bool merge = MP_OP_UseMasked(frame, params);
    uint16_t *d = merge ? scratch : dst;
    if (d != src)
        std::memcpy(d, src, bytes);
    const int step = 2 * e;
    int shift = -e;
    for (int64_t v = -int64_t(step); v < int64_t(height) + step; v += step) {
        for (int64_t u = shift; u < int64_t(width) + step; u += step)
            halftoneCell(int(u), int(v), e, cell, scale, strength, exponent, width, height, src, d);
        shift = shift == -e ? -step : -e;
        if (v >= 0 && (v & 1023) == 0)
            MP_OP_ReportProgress(float(v), float(height));
    }
    if (merge) {
        MP_MergeWork work{frame, scratch, kHalftoneRowAreas};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), height, MP_PROGRESS_EVERY_8TH);
    }
    return MP_SUCCESS;
}

int MP_calcPixelOrnament(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    // "Länge" and "Ausdehnung" stay within 0..1, so the step count stays
    // within the two private tables (at most 75,001 steps).
    const float extent = limited(params->p[kOrnamentRowExtent][0], 0.0f, 1.0f, 0.35f) * 1.5f;
    const float u = limited(params->p[kOrnamentRowLength][0], 0.0f, 1.0f, 0.5f) * 50000.0f * extent + 1.0f;
    const int steps = std::min(kOrnamentTableSize, int(u));
    const float g = (limited(params->p[kOrnamentRowRadius][0], 0.0f, 1.0f, 0.4f) * 49.0f + 1.0f) * MP_OP_PreviewScale(params);
    const float rays = limited(params->p[kOrnamentRowRays][0], 0.0f, 1.0f, 0.75f) * 39.0f + 1.1f;
    const float f = limited(params->p[kOrnamentRowFluctuation][0], 0.0f, 1.0f, 0.5f) * 2.0f + 0.05f;
    const float c = limited(params->p[kOrnamentRowAttraction][0], 0.0f, 1.0f, 0.5f);
    const int variant = int(limited(params->p[kOrnamentRowVariant][0], 0.0f, 1.0f, 0.5f) * 10000.0f);

    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(MP_PixelCount(width, height) * 2));
    float *radius = static_cast<float *>(std::malloc(sizeof(float) * kOrnamentTableSize));
    float *attraction = static_cast<float *>(std::malloc(sizeof(float) * kOrnamentTableSize));
    if (!plane || !radius || !attraction) {
        std::free(radius);
        std::free(attraction);
        return MP_OUTOFMEMORY;
    }
    MP_SetRandomSeed(int(0x87654321u));
    for (int round = 0; round <= variant; ++round) {
        const int a = MP_Random() & 0x7FFF;
        const int b = MP_Random() & 0x7FFF;
        MP_SetRandomSeed((a << 16) + b);
    }
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kOrnamentRowCombo, KernelName::MP_calcPixelOrnament);
    std::memset(plane, 0, MP_PixelCount(width, height) * 2);

    OrnamentJob &j = g_ornament;
    j.frame = frame;
    j.plane = plane;
    j.radius = radius;
    j.attraction = attraction;
    j.steps = steps;
    j.rays = rays;
    j.extent = extent;
    const float lo[6] = {0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f};
    const float span[6] = {0.75f, 0.75f, 1.5f, 1.5f, 2.0f, 2.0f};
    for (int k = 0; k < 6; ++k) {
        const float q = float(MP_Random() & 0x7FFF) / 32767.0f;
        j.lambda[k] = 2.0f * f * (q * span[k] + lo[k]);
    }
    for (int s = 0; s < steps; ++s) {
        const float t = float(s) / u;
        radius[s] = g * std::sqrt(std::max(0.0f, std::sin(3.1415927f * float(s) / u)));
        attraction[s] = (1.0f - c) + c * (1.0f - std::pow(t, 0.25f));
    }
    for (int i = 0; i < MP_TABLE_SIZE; ++i)
        MP_intLUT[i] = int32_t(std::sqrt(1.0f - std::sqrt(float(i) / 65535.0f)) * 65535.0f);
    for (int k = 0; k < 3; ++k) {
        j.colour[k] = limited(params->p[kOrnamentRowColour][2 + k], 0.0f, 1.0f, 1.0f);
        j.colour16[k] = MP_ToU16(j.colour[k]);
    }

    // The walk: one task per ray picks its stamped steps.
    const int rayCount = std::max(1, int(rays));
    std::vector<std::vector<OrnamentStamp>> stamps(static_cast<size_t>(rayCount));
    j.stamps = stamps.data();
    MP_OP_RunTable(ornamentWalk_Worker, MP_OP_Task(params, &j), rayCount);
    std::vector<const OrnamentStamp *> flat;
    for (const std::vector<OrnamentStamp> &list : stamps)
        for (const OrnamentStamp &s : list)
            flat.push_back(&s);
    j.flat = flat.data();

    // The stamps in four quarters of stripes; the plane keeps the maximum,
    // whatever the order.
    const int total = int(flat.size());
    const int threads = std::max(1, MP_UI_GetThreadCount());
    TaskFuncParams tfp = MP_OP_Task(params, &j);
    for (int quarter = 0; quarter < 4; ++quarter) {
        for (int s = 0; s < threads; ++s) {
            const double base = quarter * 0.25 * total;
            tfp.first = int(base + double(s) * total / (4.0 * threads));
            tfp.end = std::min(total, int(base + double(s + 1) * total / (4.0 * threads)));
            if (quarter == 3 && s == threads - 1)
                tfp.end = total;
            if (tfp.end > tfp.first)
                MP_MT_SubmitTask(ornamentStamp_Worker, tfp);
        }
        MP_MT_WaitForTasks();
        MP_OP_ReportProgress(float(quarter + 1) * 0.25f, 1.0f);
    }

    MP_OP_RunBandedColumns(MP_OP_UseMasked(frame, params) ? MP_calcPixelOrnament_MaskedWorker
                                                          : MP_calcPixelOrnament_Worker,
                           MP_OP_Task(params, &j), width, height, MP_PROGRESS_NEVER);
    std::free(radius);
    std::free(attraction);
    return MP_SUCCESS;
}

MP_KernelRows MP_PatternRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelHalftone).haloOf(MP_HaloConstant(0)).areas(kHalftoneRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelOrnament).haloOf(MP_HaloConstant(0)).areas(kOrnamentRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
