// Pencil and colour pencil drawing. Phases: the 14-bit luminance plane in the scratch buffer,
// one table phase (the signed edge table d^e mirrored around -1/2, the
// masking curve, the line hardness table x^h), then the banded pixel phase
// straight into the target: each pixel reads only its own source pixel and
// the plane, so source and target may be one buffer.
#include "operators/artistic/pencil_paint.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

// The table worker and the row workers get this block through TaskFuncParams::work, so every value
// in it is fixed before the first phase starts.
struct PencilJob
{
    SMTLaunchBlock frame;
    // Lies in the engine's scratch buffer; the job only borrows it and nothing here frees it.
    const uint16_t *luminance;  // width x height
    // Between 2 and MP_MAX_KERNEL_HEIGHT, which keeps the index into lx within its rows.
    int radius;
    bool pano;
    // From 0.261 for the thinnest setting down to 0.101 for the widest.
    float edgeExponent;  // e
    // From 0.9 for the softest setting down to 0.4 for the hardest.
    float hardness;      // h
};

// One block for both styles, refilled by each runPencil call, so two calls must not overlap.
PencilJob g_pencil;

// A slider value as 0..1; NaN counts as 0.
float unitControl(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Fills the entries [first, end) of all three tables in one pass. A difference of i and one of -1
// - i get the same value, so darker and brighter neighbours count alike.
void MP_calcPencilPaintLut_Worker(TaskFuncParams t)
{
    const PencilJob &job = *static_cast<const PencilJob *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        const float d = std::pow(x, job.edgeExponent);
        MP_signedLUT[MP_TABLE_SIZE + i] = d;
        MP_signedLUT[MP_TABLE_SIZE - 1 - i] = d;
        MP_auxLUT2[i] = std::pow(x, job.hardness);
    }
    MP_SplineRowTable(t.params->p[kPencilRowMask], MP_splineLut, t.first, t.end);
}

// Mean edge E of pixel (x, y): the mean of D(Y1 - Y0) over the neighbourhood,
// cut at the image edges (columns wrap in panorama mode).
inline float meanEdge(const PencilJob &job, const Params *p, int x, int y, int y0)
{
    // The centre pixel is part of the sum: it adds D(0) = 0 but counts in n, so it lowers the mean
    // slightly.
    const int w = job.frame.width, h = job.frame.height;
    const int r = job.radius;
    const int top = std::max(-r, -y), bottom = std::min(r, h - 1 - y);
    float sum = 0.0f;
    int n = 0;
    for (int dy = top; dy <= bottom; ++dy) {
        // lx holds the half width of each kernel row with the centre row at MP_MAX_KERNEL_HEIGHT;
        // dy = -3 reads three entries before it.
        const int lx = std::min<int>(std::max<int>(p->lx[MP_MAX_KERNEL_HEIGHT + dy], 0), MP_MAX_KERNEL_HEIGHT);
        const uint16_t *row = job.luminance + int64_t(y + dy) * w;
        if (!job.pano) {
            const int a = std::max(-lx, -x), b = std::min(lx, w - 1 - x);
            const uint16_t *q = row + x;
            for (int dx = a; dx <= b; ++dx)
                sum += MP_SignedAt(int(q[dx]) - y0);
            n += b - a + 1;
        } else {
            // The remainder keeps the sign of x - lx in C++: x = 2, lx = 5, w = 100 gives -3, and
            // adding w makes it column 97.
            int c = (x - lx) % w;
            if (c < 0)
                c += w;
            for (int dx = -lx; dx <= lx; ++dx) {
                sum += MP_SignedAt(int(row[c]) - y0);
                if (++c == w)
                    c = 0;
            }
            // The wrapped row is never cut, so it has its full width. In an image narrower than
            // that, columns are summed and counted more than once.
            n += 2 * lx + 1;
        }
    }
    return n > 0 ? sum / float(n) : 0.0f;
}

// F = E'^h with E' = (E - 0.4) * 1.66666, 0 below 0.4.
inline float lineStrength(float e)
{
    // Stretches 0.4..1 to 0..1. E = 0.7 gives 0.5 and index 32767; with h = 0.65 the strength is
    // about 0.64.
    const float ep = (e - 0.4f) * 1.66666f;
    // The negated comparison also sends NaN to 0, before it could become a table index.
    if (!(ep >= 0.0f))
        return 0.0f;
    return MP_auxLUT2[int(ep * 65535.0f) & 0xFFFF];
}

// Rows without areas or blending. f is the line strength, v the share of the drawing from the
// masking curve; v = 0 leaves the photograph as it is.
template <bool Colour>
void pencilPlainRows(TaskFuncParams t)
{
    const PencilJob &job = *static_cast<const PencilJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        const uint16_t *lum = job.luminance + int64_t(y) * w;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const int y0 = lum[x];
            const float f = lineStrength(meanEdge(job, p, x, y, y0));
            const float v = MP_splineLut[y0];
            // Copied before the writes, because d may point at the same pixel as s.
            const uint16_t in[3] = {s[0], s[1], s[2]};
            if (Colour) {
                // Lines in the pixel's own colour on white paper.
                for (int k = 0; k < 3; ++k) {
                    const float sc = MP_ToFloat(in[k]);
                    // At f = 0 the drawing is white, at f = 1 the pixel's own value. With v = 1, f
                    // = 0.25 and sc = 0.4 it is 0.75 + 0.1 = 0.85.
                    const float e = v * ((1.0f - f) + f * sc) + (1.0f - v) * sc;
                    d[k] = uint16_t(int(MP_OP_LimitUnits(65535.0f * e)));
                }
            } else {
                // White paper minus the line, already weighted by v and equal for the three
                // channels. With f and v in 0..1 the sum below mixes two values in range and needs
                // no limit.
                const float paper = (1.0f - f) * 65535.0f * v;
                for (int k = 0; k < 3; ++k)
                    d[k] = uint16_t(int((1.0f - v) * float(in[k]) + paper));
            }
        }
    }
}

// The same drawing in 0..1 units, but composed over the original o through the blend settings and
// the areas.
template <bool Colour>
void pencilMaskedRows(TaskFuncParams t)
{
    const PencilJob &job = *static_cast<const PencilJob *>(t.work);
    const Params *p = t.params;
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        const uint16_t *lum = job.luminance + int64_t(y) * w;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            // Pixels outside the areas skip the costly neighbourhood sum. They are still written,
            // since the target may be another buffer that does not hold the source yet.
            if (p->geometry_needed != 0 &&
                !(MP_calcGeometryMethodOpacity(x, y, w, job.frame.height, kPencilRowAreas, p) > 0.0f)) {
                for (int k = 0; k < 3; ++k)
                    d[k] = MP_ToU16(o[k]);
                continue;
            }
            const int y0 = lum[x];
            const float f = lineStrength(meanEdge(job, p, x, y, y0));
            const float v = MP_splineLut[y0];
            float e[3], c[3];
            for (int k = 0; k < 3; ++k)
                e[k] = Colour ? v * ((1.0f - f) + f * o[k]) + (1.0f - v) * o[k] : v * (1.0f - f) + (1.0f - v) * o[k];
            // e is the full effect and o the original; c receives their mix for this pixel.
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

// Named instances with the plain task signature, so that runPencil can take them as function
// pointers.
void MP_calcPixelPencilPaint_Worker(TaskFuncParams t) { pencilPlainRows<false>(t); }
void MP_calcPixelPencilPaint_MaskedWorker(TaskFuncParams t) { pencilMaskedRows<false>(t); }
void MP_calcPixelColorPencilPaint_Worker(TaskFuncParams t) { pencilPlainRows<true>(t); }
void MP_calcPixelColorPencilPaint_MaskedWorker(TaskFuncParams t) { pencilMaskedRows<true>(t); }

// The common driver of the two styles.
int runPencil(int width, int height, uint16_t *src, uint16_t *dst, Params *params, const char *kernel,
              MP_TaskFunc plain, MP_TaskFunc masked)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    // A preview at half size with a multiplier of 1 gives 12.5, so radius 12. Anything at or below
    // 2 becomes 2, so that small previews still find edges.
    const float scaled = kPencilRadius * params->previewscalingfactor * params->unit_kernel_multiplier;
    // The radius indexes lx (at most 500 rows either side).
    const int radius = scaled > 2.0f ? int(std::min(scaled, float(MP_MAX_KERNEL_HEIGHT))) : 2;
    uint16_t *plane = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(width) * uint64_t(height) * 2));
    if (!plane)
        return MP_OUTOFMEMORY;

    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kPencilRowCombo, kernel);
    // The whole plane must be ready before the pixel phase: when source and target are one buffer,
    // finished rows no longer hold the luminance their neighbours need.
    MP_OP_FillLuminancePlane(width, height, src, plane, params);

    g_pencil.frame = frame;
    g_pencil.luminance = plane;
    g_pencil.radius = radius;
    g_pencil.pano = MP_UI_GetPanoramaMode() != 0;
    // A wider line means a smaller exponent, which lifts weak differences over the 0.4 threshold.
    // A difference of 164 (x = 0.0025) gives about 0.21 at width 0 and about 0.55 at width 1.
    g_pencil.edgeExponent = 1.0f - (0.16f * unitControl(params->p[kPencilRowWidth][0]) + 0.74f) + 0.001f;
    g_pencil.hardness = (1.0f - unitControl(params->p[kPencilRowHardness][0])) * 0.5f + 0.4f;
    const TaskFuncParams tfp = MP_OP_Task(params, &g_pencil);
    // The row workers read all three tables, so this phase has to be complete before they start.
    MP_OP_RunTable(MP_calcPencilPaintLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(frame, params) ? masked : plain, tfp, height, MP_PROGRESS_EVERY_BAND);
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelPencilPaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runPencil(width, height, src, dst, params, KernelName::MP_calcPixelPencilPaint,
                     MP_calcPixelPencilPaint_Worker, MP_calcPixelPencilPaint_MaskedWorker);
}

int MP_calcPixelColorPencilPaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runPencil(width, height, src, dst, params, KernelName::MP_calcPixelColorPencilPaint,
                     MP_calcPixelColorPencilPaint_Worker, MP_calcPixelColorPencilPaint_MaskedWorker);
}

MP_KernelRows MP_PencilPaintRows()
{
    // The halo comes from the same kPencilRadius that runPencil scales, so a change of the
    // constant moves both. The spline and areas rows must be the ones the workers read.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPencilPaint).twin().runs(MP_CpuRule::Device).haloOf(MP_HaloScaled(kPencilRadius))
            .spline(kPencilRowMask).areas(kPencilRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorPencilPaint).deviceDisabled(33).haloOf(MP_HaloScaled(kPencilRadius))
            .spline(kPencilRowMask).areas(kPencilRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
