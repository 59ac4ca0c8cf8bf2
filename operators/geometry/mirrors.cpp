// Mirrors and kaleidoscope.
#include "operators/geometry/mirrors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/huge_pages.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "engine/twirl_warp.h"
#include "operators/composite_runner.h"
#include "operators/geometry/inverse_mapping.h"
#include "operators/geometry/mirrored_rows.h"

namespace {

constexpr float kPi = 3.1415927f;

struct MirrorJob
{
    SMTLaunchBlock frame;  // dst: the scratch image
    float d;               // direction and blend weight, -1..1
    int axis;              // the axis column (HorMirror) or row (VerMirror)
};

MirrorJob g_mirror;

// out = the source pixel, or its blend with the mirrored one (pixel m of the
// same row, or row m of the same column).
template <bool Horizontal>
inline void mirrorPixel(const MirrorJob &j, int x, int y, float out[3])
{
    const SMTLaunchBlock &b = j.frame;
    const uint16_t *s = b.src + (int64_t(y) * b.width + x) * 3;
    const int pos = Horizontal ? x : y, size = Horizontal ? b.width : b.height;
    const int m = 2 * j.axis - pos;
    const float d = j.d;
    const uint16_t *t = nullptr;
    float w = 0.0f;
    if (d < 0.0f && pos < j.axis && m < size) {
        w = -d;
    } else if (d > 0.0f && pos > j.axis && m >= 0) {
        w = d;
    }
    if (w > 0.0f)
        t = Horizontal ? b.src + (int64_t(y) * b.width + m) * 3 : b.src + (int64_t(m) * b.width + x) * 3;
    for (int k = 0; k < 3; ++k) {
        const float sv = MP_ToFloat(s[k]);
        out[k] = t ? (d < 0.0f ? sv * (1.0f - w) + MP_ToFloat(t[k]) * w : w * MP_ToFloat(t[k]) + sv * (1.0f - w)) : sv;
    }
}

// MP_ToU16(MP_ToFloat(v)) of every level: what a pixel passed through
// unchanged (or taken whole from its mirror) becomes.
uint16_t g_passThrough[65536];

// The positions [*lo, *hi) along the mirror's direction (columns or rows, of
// `size`) that take their mirror pixel: below the axis for d < 0, above it for
// d > 0, as far as the mirror position stays inside the image.
inline void mirroredRange(const MirrorJob &j, int size, int *lo, int *hi)
{
    const int64_t a = j.axis;
    int64_t l = 0, h = 0;
    if (j.d < 0.0f) {
        l = std::max<int64_t>(0, 2 * a - size + 1);
        h = std::min<int64_t>(a, size);
    } else if (j.d > 0.0f) {
        l = std::max<int64_t>(a + 1, 0);
        h = std::min<int64_t>(2 * a + 1, size);
    }
    l = std::min<int64_t>(l, size);
    *lo = int(l);
    *hi = int(std::clamp<int64_t>(h, l, size));
}

// n pixels through the pass-through table, read forwards from s.
inline void passPixels(const uint16_t *s, uint16_t *out, int n)
{
    for (int i = 0; i < 3 * n; ++i)
        out[i] = g_passThrough[s[i]];
}

// The plain rows where every pixel is a whole pixel (|d| = 1 or d = 0): a
// table read per sample, the same values as the float path.
template <bool Horizontal>
bool wholePixelRows(const TaskFuncParams &t, const MirrorJob &j)
{
    const float d = j.d;
    if (!(d == 0.0f || d == 1.0f || d == -1.0f))
        return false;
    const SMTLaunchBlock &b = j.frame;
    const int w = b.width;
    int lo, hi;
    mirroredRange(j, Horizontal ? w : b.height, &lo, &hi);
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *out = b.dst + int64_t(y) * w * 3;
        if (!Horizontal) {
            const int sy = y >= lo && y < hi ? 2 * j.axis - y : y;
            passPixels(b.src + int64_t(sy) * w * 3, out, w);
            continue;
        }
        const uint16_t *s = b.src + int64_t(y) * w * 3;
        passPixels(s, out, lo);
        for (int x = lo; x < hi; ++x) {
            const uint16_t *m = s + int64_t(2 * j.axis - x) * 3;
            uint16_t *o = out + int64_t(x) * 3;
            o[0] = g_passThrough[m[0]];
            o[1] = g_passThrough[m[1]];
            o[2] = g_passThrough[m[2]];
        }
        passPixels(s + int64_t(hi) * 3, out + int64_t(hi) * 3, w - hi);
    }
    return true;
}

template <bool Horizontal, bool Masked>
void mirrorRows(TaskFuncParams t)
{
    const MirrorJob &j = *static_cast<const MirrorJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    if (!Masked && wholePixelRows<Horizontal>(t, j))
        return;
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *d = b.dst + int64_t(y) * b.width * 3;
        for (int x = 0; x < b.width; ++x, d += 3) {
            float e[3];
            mirrorPixel<Horizontal>(j, x, y, e);
            if (Masked) {
                const uint16_t *s = b.src + (int64_t(y) * b.width + x) * 3;
                const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
                float c[3];
                MP_OP_ComposeMasked(c, o, e, x, y, b, t.params);
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(c[k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16Clamped(e[k]);
            }
        }
    }
}

void MP_calcPixelHorMirror_PlainWorker(TaskFuncParams t) { mirrorRows<true, false>(t); }
void MP_calcPixelHorMirror_LayerWorker(TaskFuncParams t) { mirrorRows<true, true>(t); }
void MP_calcPixelVerMirror_PlainWorker(TaskFuncParams t) { mirrorRows<false, false>(t); }
void MP_calcPixelVerMirror_LayerWorker(TaskFuncParams t) { mirrorRows<false, true>(t); }

int runMirror(bool horizontal, int width, int height, uint16_t *src, uint16_t *dst, Params *params)
{
    const float d = 2.0f * params->p[kMirrorRowDirection][0] - 1.0f;
    const float at = horizontal ? params->p[kMirrorRowPosition][0] * float(width)
                                : params->p[kMirrorRowPosition][1] * float(height);
    const char *kernel = horizontal ? KernelName::MP_calcPixelHorMirror : KernelName::MP_calcPixelVerMirror;
    return MP_OP_RunScratchRows(
        g_mirror, width, height, src, dst, params, kMirrorRowCombo, kernel, MP_PROGRESS_EVERY_8TH,
        horizontal ? MP_calcPixelHorMirror_PlainWorker : MP_calcPixelVerMirror_PlainWorker,
        horizontal ? MP_calcPixelHorMirror_LayerWorker : MP_calcPixelVerMirror_LayerWorker,
        [&](const TaskFuncParams &) {
            if (g_passThrough[65535] == 0)
                for (int v = 0; v < 65536; ++v)
                    g_passThrough[v] = MP_ToU16(MP_ToFloat(uint16_t(v)));
            g_mirror.d = d;
            // Far-off positions (presets) stay far off instead of wrapping.
            g_mirror.axis = int(std::clamp(at, -1.0e8f, 1.0e8f));
        });
}

struct KaleidoJob
{
    SMTLaunchBlock frame;  // src: the pass source, dst: the pass target
    float u, tau, q, cx, cy;
    uint64_t *samples;     // per pixel: where every pass reads (null: worked out per pass)
    MP_OP_MirroredRows order;  // the rows of the sample table in mirrored pairs
};

KaleidoJob g_kaleido;

// Where a pixel at radius r (before the zoom q) and angle `angle` about the
// centre reads in every pass: the wrapped bilinear corners and weights of the
// rotated position, as MP_tex2D16intBilinearSeemlessInt finds them.
inline mp_sampling::Corners16 kaleidoCornersAt(const KaleidoJob &j, float r, float angle)
{
    const SMTLaunchBlock &b = j.frame;
    const float a = angle + j.u + r * j.tau;
    const int n = MP_OP_AngleStep(a);
    return mp_sampling::cornersWrapped(j.cx - r * MP_OP_TableSin(n), j.cy + r * MP_OP_TableCos(n), b.width, b.height,
                                       b.src);
}

inline mp_sampling::Corners16 kaleidoCorners(const KaleidoJob &j, int x, int y)
{
    const float dx = float(x) - j.cx, dy = float(y) - j.cy;
    const float r = std::sqrt(dx * dx + dy * dy) * j.q;
    return kaleidoCornersAt(j, r, std::atan2(dy, dx));
}

inline void kaleidoMax(const mp_sampling::Corners16 &k, const uint16_t *s, uint16_t *d)
{
    for (int c = 0; c < 3; ++c)
        d[c] = uint16_t(std::max(mp_sampling::lerp(k, c), int(s[c])));
}

// Columns of one tile. A pass reads its source along rotated lines: walking
// a whole row would touch a new source row (and page) at almost every pixel,
// so the stripe's rows are walked tile by tile, whose reads stay within a few
// dozen source rows. Every pixel is computed as on its own.
constexpr int kKaleidoTileColumns = 64;

// The sample of a pixel packed in 64 bits: the pixel index of the upper left
// corner (32 bits), the weights fx and fy (0..16384, 15 bits each) and one
// bit each for a right or lower corner that wraps to column or row 0.
inline uint64_t packSample(const mp_sampling::Corners16 &k, const uint16_t *src, int w)
{
    const uint64_t base = uint64_t(k.p00 - src) / 3;
    const uint64_t wrapX = k.p10 != k.p00 + 3 ? 1 : 0;
    const uint64_t wrapY = k.p01 != k.p00 + int64_t(w) * 3 ? 1 : 0;
    return base | uint64_t(k.fx) << 32 | uint64_t(k.fy) << 47 | wrapX << 62 | wrapY << 63;
}

// Places [first, end) of the row order (see mirrored_rows.h) in the sample
// table (the geometry is the same in every pass). A row and its mirror in the
// same stripe share the radius (dy^2 is the same) and take the negated angle.
void MP_calcKaleidoskopSamples_Worker(TaskFuncParams t)
{
    const KaleidoJob &j = *static_cast<const KaleidoJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const int w = b.width;
    thread_local std::vector<float> radii, angles;
    if (radii.size() < size_t(w)) {
        radii.resize(size_t(w));
        angles.resize(size_t(w));
    }
    for (int i = t.first; i < t.end; ++i) {
        const int y = j.order.row[size_t(i)];
        uint64_t *out = j.samples + int64_t(y) * w;
        if (!(j.order.mirror[size_t(i)] && i + 1 < t.end)) {
            for (int x = 0; x < w; ++x)
                out[x] = packSample(kaleidoCorners(j, x, y), b.src, w);
            continue;
        }
        const float dy = float(y) - j.cy;
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) - j.cx;
            radii[size_t(x)] = std::sqrt(dx * dx + dy * dy) * j.q;
            angles[size_t(x)] = std::atan2(dy, dx);
            out[x] = packSample(kaleidoCornersAt(j, radii[size_t(x)], angles[size_t(x)]), b.src, w);
        }
        const int y2 = j.order.row[size_t(i + 1)];
        uint64_t *out2 = j.samples + int64_t(y2) * w;
        for (int x = 0; x < w; ++x)
            out2[x] = packSample(kaleidoCornersAt(j, radii[size_t(x)], -angles[size_t(x)]), b.src, w);
        ++i;
    }
}

void MP_calcKaleidoskopPass_Worker(TaskFuncParams t)
{
    const KaleidoJob &j = *static_cast<const KaleidoJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const int64_t w = b.width;
    // Offsets from the upper left corner to its right and lower neighbours,
    // plain or wrapped.
    const int64_t stepX[2] = {3, 3 - 3 * w}, stepY[2] = {3 * w, 3 * w * (1 - int64_t(b.height))};
    for (int x0 = 0; x0 < b.width; x0 += kKaleidoTileColumns) {
        const int x1 = std::min(b.width, x0 + kKaleidoTileColumns);
        for (int y = t.first; y < t.end; ++y) {
            const uint16_t *s = b.src + (int64_t(y) * w + x0) * 3;
            uint16_t *d = b.dst + (int64_t(y) * w + x0) * 3;
            if (!j.samples) {
                for (int x = x0; x < x1; ++x, s += 3, d += 3)
                    kaleidoMax(kaleidoCorners(j, x, y), s, d);
                continue;
            }
            const uint64_t *sample = j.samples + int64_t(y) * w;
            // The next row's part of the table lies a whole row away, too far
            // for the hardware to guess.
            if (y + 1 < t.end)
                for (int x = x0; x < x1; x += 8)
                    __builtin_prefetch(sample + w + x);
            for (int x = x0; x < x1; ++x, s += 3, d += 3) {
                const uint64_t p = sample[x];
                mp_sampling::Corners16 k;
                k.p00 = b.src + int64_t(p & 0xFFFFFFFFu) * 3;
                k.p10 = k.p00 + stepX[(p >> 62) & 1];
                k.p01 = k.p00 + stepY[p >> 63];
                k.p11 = k.p01 + stepX[(p >> 62) & 1];
                k.fx = int((p >> 32) & 0x7FFF);
                k.fy = int((p >> 47) & 0x7FFF);
                kaleidoMax(k, s, d);
            }
        }
    }
}

} // namespace

int MP_KaleidoskopFolds(float corners)
{
    return std::max(3, MP_TruncClamp(corners * 13.0f + 3.05f + 0.001f, 3, 16));
}

int MP_calcPixelHorMirror(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runMirror(true, width, height, src, dst, params);
}

int MP_calcPixelVerMirror(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runMirror(false, width, height, src, dst, params);
}

int MP_calcPixelKaleidoskop(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params)
{
    const int N = MP_KaleidoskopFolds(params->p[kKaleidoRowCorners][0]);
    const float u = (1.0f - (0.5f + (0.5f / float(N)) * 2.0f) - 0.75f) * 2.0f * kPi;
    const float tau = (1.0f - params->p[kKaleidoRowTwist][0] - 0.5f) * 0.0007f / params->previewscalingfactor;
    const float z = std::pow(params->p[kKaleidoRowZoom][0], 1.8f) + 1.0f;
    const float contrast = params->p[kKaleidoRowContrast][0] * 0.99f + 0.01f;
    std::unique_ptr<Params> copy(new Params(*params));
    // The pass images on huge pages: fewer fresh pages to fault in, and the
    // rotated reads of the next pass miss the page table far less often.
    const size_t passBytes = MP_PixelCount(width, height) * size_t(std::max(dstBytesPerPixel, 6));
    MP_PrivateImage A(static_cast<uint16_t *>(MP_AllocHugeBlock(passBytes, MP_HUGE_PAGE_BYTES)));
    MP_PrivateImage B(static_cast<uint16_t *>(MP_AllocHugeBlock(passBytes, MP_HUGE_PAGE_BYTES)));
    if (!A || !B)
        return MP_OUTOFMEMORY;
    KaleidoJob &j = g_kaleido;
    TaskFuncParams tfp = MP_OP_Task(copy.get(), &j);
    MP_OP_RunTable(MP_calcSinTable_Worker, tfp);
    j.u = u;
    j.tau = tau;
    j.q = (1.0f / z) * 0.9995f;
    j.cx = params->p[kKaleidoRowCentre][0] * float(width);
    j.cy = params->p[kKaleidoRowCentre][1] * float(height);
    // Every pass reads at the same positions: they are worked out once into
    // the scratch block (8 bytes a pixel), when the pixel index fits 32 bits
    // and the block can be had; otherwise each pass works them out itself.
    j.samples = nullptr;
    const uint64_t pixels = uint64_t(MP_PixelCount(width, height));
    if (N > 1 && pixels <= 0xFFFFFFFFu)
        j.samples = static_cast<uint64_t *>(MP_GetBuffer(pixels * sizeof(uint64_t)));
    if (j.samples) {
        j.frame = MP_OP_PlainFrame(width, height, src, nullptr);
        MP_OP_OrderMirroredRows(j.cy, height, &j.order);
        MP_OP_RunRows(MP_calcKaleidoskopSamples_Worker, tfp, int(j.order.row.size()));
    }
    const uint16_t *last = MP_RunPingPong(N, src, A.get(), B.get(), [&](int t, const uint16_t *in, uint16_t *out) {
        j.frame = MP_OP_PlainFrame(width, height, in, out);
        MP_OP_RunBandedRows(MP_calcKaleidoskopPass_Worker, tfp, height, MP_PROGRESS_NEVER);
        MP_OP_ReportProgress(0.8f * float(t + 1), float(N));
    });
    MP_NamedControls stretch(*copy, KernelName::MP_calcPixelWeighedBW);
    stretch.value("Spreizung") = contrast;
    stretch.combo()[0] = 0.0f;
    stretch.combo()[1] = 100.0f;
    std::fill(stretch.areas(), stretch.areas() + MP_MAX_PARAMETERSETS, 0.0f);
    if (!stretch.complete())
        return MP_OUTOFMEMORY;
    const int stretched = MP_RunStepDriver(KernelName::MP_calcPixelWeighedBW, width, height, last, A.get(),
                                           srcBytesPerPixel, dstBytesPerPixel, copy.get());
    if (stretched == MP_OUTOFMEMORY || stretched == MP_ABORTED)
        return stretched;
    MP_OP_ReportProgress(0.9f, 1.0f);
    MP_CompositeMergeOrCopy(width, height, src, dst, A.get(), dstBytesPerPixel, params,
                            KernelName::MP_calcPixelKaleidoskop, kKaleidoRowCombo);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return MP_SUCCESS;
}

MP_KernelRows MP_MirrorRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelHorMirror).haloOf(MP_HaloConstant(0)).areas(kMirrorRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelVerMirror).haloOf(MP_HaloConstant(0)).areas(kMirrorRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelKaleidoskop).haloOf(MP_HaloConstant(0)).areas(kKaleidoRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
