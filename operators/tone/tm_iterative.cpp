// The iterative tone mapping: tone-mapping core and soft pass per iteration on
// one working image, then the mask against the source and the layer blend.
#include "operators/tone/tm_iterative.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"
#include "operators/tone/soft_family.h"
#include "operators/tone/tm_core.h"

namespace {

// Rows of the soft passes in the working record: those of the soft contrast,
// which the soft detail shares.
enum {
    kSoftRowRadius = kSoftContrastRowSmoothing,
    kSoftRowStrength = kSoftContrastRowStrength,
    kSoftRowMask = kSoftContrastRowMask,
    kSoftRowCombo = kSoftContrastRowCombo,
    kSoftRowAreas = kSoftContrastRowAreas
};
// Both soft passes get their controls through the same kSoftRow indices, whichever of them runs.
// If a soft-detail row moved, the build stops here instead of letting that pass read a control
// nobody set.
static_assert(int(kSoftDetailRowSmoothing) == int(kSoftRowRadius) && int(kSoftDetailRowDetails) == int(kSoftRowStrength) &&
                  int(kSoftDetailRowMask) == int(kSoftRowMask) && int(kSoftDetailRowCombo) == int(kSoftRowCombo) &&
                  int(kSoftDetailRowAreas) == int(kSoftRowAreas),
              "the soft detail pass reads the soft contrast's rows");

// A curve row holds six x, y pairs with x fixed at 0, 0.2 .. 1, so k = 3 writes x = 0.6 to row[6]
// and y[3] to row[7]. The flat-mask test in the driver relies on the same layout when it reads the
// odd entries.
void setSpline(float *row, const float (&y)[6])
{
    for (int k = 0; k < 6; ++k) {
        row[2 * k] = 0.2f * float(k);
        row[2 * k + 1] = y[k];
    }
}

void setCombo(float *row)
{
    row[0] = 0.0f;  // mode 0
    row[1] = 100.0f;  // opacity 100 %
}

// Zeroes a whole control row. The loop uses it on the area rows of the working record, so that the
// caller's areas are left to finalPass_Worker, which weighs them once against the source.
void clearRow(float *row)
{
    std::fill(row, row + MP_MAX_PARAMETERSETS, 0.0f);
}

// Input of the two row passes. The driver points work and mixed at the same buffer, so the mask
// pass rewrites W in place and the final pass then reads the masked values.
struct IterJob
{
    SMTLaunchBlock frame;  // src = the operator's source, dst = its target
    const uint16_t *work;  // the working image W
    uint16_t *mixed;       // W after the mask (written by the mask pass)
};

// Filled by the driver before each row pass and only read by the workers. It holds one run at a
// time.
IterJob g_iter;

// Each channel of W mixed with the source by the mask curve (MP_splineLut)
// at the source's luminance, 14-bit fixed point.
void maskPass_Worker(TaskFuncParams t)
{
    const IterJob &j = g_iter;
    const Params *p = t.params;
    // Weights that sum to 16383 keep the luminance inside the 16-bit range: a white pixel gives
    // 65535 x 16383 >> 14 = 65531.
    const int64_t wr = MP_FixedPointWeight(p->lumr, 16383.0f), wg = MP_FixedPointWeight(p->lumg, 16383.0f),
                  wb = MP_FixedPointWeight(p->lumb, 16383.0f);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = j.frame.src + row;
        uint16_t *m = j.mixed + row;
        for (int x = 0; x < w; ++x, s += 3, m += 3) {
            const int index = int(MP_ShiftRightFloor(s[0] * wr + s[1] * wg + s[2] * wb, 14) & 0xFFFF);
            // 16384 keeps W and 0 restores the source. With h = 4096, W = 40000 and source = 20000
            // the mix is (4096 x 40000 + 12288 x 20000) >> 14 = 25000.
            const int64_t h = MP_Weight14(MP_splineLut[index]);
            for (int c = 0; c < 3; ++c) {
                const int64_t v = MP_ShiftRightFloor(h * m[c] + (16384 - h) * s[c], 14);
                // With h outside 0 .. 16384 the mix overshoots both inputs, and without the limits
                // the cast would wrap a bright value to a dark one.
                m[c] = uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
            }
        }
    }
}

void finalPass_Worker(TaskFuncParams t)
{
    const IterJob &j = g_iter;
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        const uint16_t *s = j.frame.src + row;
        const uint16_t *e = j.work + row;
        uint16_t *d = j.frame.dst + row;
        for (int x = 0; x < w; ++x, s += 3, e += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float ef[3] = {MP_ToFloat(e[0]), MP_ToFloat(e[1]), MP_ToFloat(e[2])};
            float c[3];
            float a = 1.0f;
            if (t.params->geometry_needed != 0) {
                a = MP_calcGeometryMethodOpacity(x, y, w, j.frame.height, kTMRowAreas, t.params);
                // Written as a negation so that a NaN opacity also counts as outside the areas.
                // Such pixels take the source samples unchanged, without a trip through float and
                // the blend.
                if (!(a > 0.0f)) {
                    d[0] = s[0];
                    d[1] = s[1];
                    d[2] = s[2];
                    continue;
                }
            }
            MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], ef[0], ef[1], ef[2], j.frame.blendMode, j.frame.opacity);
            if (a < 1.0f)
                MP_calcGeometryMethodBlend(c, o[0], o[1], o[2], c[0], c[1], c[2], a);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

} // namespace

// For n = 2 this gives 0.8 for contrast and 0.5 for brillance. Below the cap n x K stays constant
// (1.6 and 1.0), so more iterations mean smaller steps, not a stronger sum. The cap matters at n =
// 1, where contrast would get 1.6.
float MP_TMiterStepWeight(bool brillance, int iterations)
{
    const float c = brillance ? 0.25f : 0.4f;
    return std::min(1.0f, c / (0.25f * float(iterations)));
}

// The result approaches 0.5 as the iterations grow, from below for brillance and from above for
// contrast. With control 1 and n = 2 (s = 1, q = 0.5) brillance gets 0.5 - 0.2 = 0.3, and contrast
// hits its limit at 1.0. The inner min keeps a large s / q from leaving 0 .. 1.
float MP_TMiterSoftStrength(bool brillance, float strengthControl, int iterations)
{
    const float s = strengthControl * 0.99f + 0.01f;
    const float q = 0.25f * float(iterations);
    return brillance ? 0.5f - std::min(0.5f, 0.1f * s / q) : 0.5f + std::min(0.5f, 0.5f * s / q);
}

float MP_TMiterSoftRadius(int iteration)
{
    int n = 2;
    float u = 3.0f, e = 1.0f;
    MP_GetTMiterSettings(&n, &u, &e, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Same floor as in MP_calcIterativeTM, so the last iteration there has ratio 1 and gets the
    // full radius u.
    n = std::max(n, 1);
    return u * std::pow(float(iteration + 1) / float(n), e);
}

// All iterations work on W, and dst is first written after the abort check behind the loop, which
// is what lets source and target be the same image. If both flags are set, brillance decides the
// passes and their weights; with neither, only the tone-mapping core runs.
int MP_calcIterativeTM(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params, int brillance, int contrast)
{
    int n = 2;
    MP_GetTMiterSettings(&n, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    n = std::max(n, 1);  // a count below 1 would divide the progress span by 0

    const size_t pixels = MP_PixelCount(width, height);
    std::unique_ptr<uint16_t[]> work(new (std::nothrow) uint16_t[pixels * 3]);
    std::unique_ptr<int16_t[]> plane(new (std::nothrow) int16_t[pixels]);
    std::unique_ptr<uint16_t[]> smoothing(new (std::nothrow) uint16_t[pixels * 3]);
    std::unique_ptr<int16_t[]> scratch(new (std::nothrow) int16_t[pixels * 3]);
    std::unique_ptr<Params> wp(new (std::nothrow) Params);
    if (!work || !plane || !smoothing || !scratch || !wp)
        return MP_OUTOFMEMORY;

    // Two passes per iteration fill consecutive slices of the progress range.
    const int progressId = MP_GetProgressId();
    // With n = 2, offset 0 and span 1 the four passes start at 0, 0.25, 0.5 and 0.75. The last
    // advance leaves the offset at the end of the span, and the mask and layer passes after it run
    // with MP_PROGRESS_NEVER.
    float offset = MP_GetProgressOffset();
    const float share = MP_GetProgressSpan() / float(2 * n);
    MP_SetProgressRange(progressId, offset, share);
    auto advance = [&]() {
        offset += share;
        MP_SetProgressRange(progressId, offset, share);
    };

    const bool isBrillance = brillance != 0;
    const float K = MP_TMiterStepWeight(isBrillance, n);
    const float softStrength = MP_TMiterSoftStrength(isBrillance, params->p[kTMRowStrength][0], n);
    uint16_t *W = work.get();
    for (int i = 0; i < n; ++i) {
        Params &p = *wp;
        // A fresh copy per iteration keeps the soft-pass rows written further down from reaching
        // the next core pass, and leaves the caller's controls unchanged.
        std::memcpy(&p, params, sizeof(Params));
        // The flat curve puts the step weight in place of the caller's mask, which is applied
        // once, after the loop.
        const float flat[6] = {K, K, K, K, K, K};
        setSpline(p.p[kTMRowMask], flat);
        setCombo(p.p[kTMRowCombo]);
        clearRow(p.p[kTMRowAreas]);
        // Only the first pass reads the source; later ones run in place on W. The plane is lent
        // here as unsigned and to the soft pass as signed samples, which C++ allows for the two
        // forms of one integer type.
        MP_calcPixelTMcore_WithBuffers(width, height, i == 0 ? src : W, W, srcBytesPerPixel, dstBytesPerPixel, &p,
                                       reinterpret_cast<uint16_t *>(plane.get()), smoothing.get());
        advance();

        // The soft rows are set only after the core has run, because both passes read the same
        // record.
        p.p[kSoftRowRadius][0] = MP_TMiterSoftRadius(i);
        p.p[kSoftRowStrength][0] = softStrength;
        setCombo(p.p[kSoftRowCombo]);
        clearRow(p.p[kSoftRowAreas]);
        if (isBrillance) {
            // This curve is full in the middle and zero at both ends, while the soft-detail curve
            // below falls steadily from 1 to 0.
            setSpline(p.p[kSoftRowMask], {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f});
            MP_calcPixelSoftContrast_WithBuffers(width, height, W, W, dstBytesPerPixel, dstBytesPerPixel, &p,
                                                 plane.get(), smoothing.get(), scratch.get());
        } else if (contrast != 0) {
            setSpline(p.p[kSoftRowMask], {1.0f, 0.9f, 0.65f, 0.35f, 0.1f, 0.0f});
            MP_calcPixelSoftDetail_WithBuffers(width, height, W, W, dstBytesPerPixel, dstBytesPerPixel, &p,
                                               plane.get(), smoothing.get(), scratch.get());
        }
        // Advances even when no soft pass ran, so that each iteration always uses up its two
        // slices.
        advance();
    }
    // A cancelled run left W incomplete: the target keeps what it held.
    if (MP_UI_GetAbort() != 0)
        return MP_ABORTED;

    // The mask pass takes only the width and the source from the frame, so a plain one will do
    // until the layer frame replaces it.
    g_iter.work = W;
    g_iter.mixed = W;
    g_iter.frame = MP_OP_PlainFrame(width, height, src, dst);
    const float *mask = params->p[kTMRowMask];
    // The odd entries are the y values. With all six above 0.999 the mask counts as 1 and W stays
    // as it is; a single 0.95 is enough to build the table and run the pass.
    const bool flatMask = mask[1] > 0.999f && mask[3] > 0.999f && mask[5] > 0.999f && mask[7] > 0.999f &&
                          mask[9] > 0.999f && mask[11] > 0.999f;
    if (!flatMask) {
        // Built from the caller's record, since the mask row of the working copy holds K. The
        // table has to be complete before the rows are mixed through it.
        MP_OP_RunTable(MP_calcSplineLutRow5_Worker, MP_OP_Task(params, nullptr));
        MP_OP_RunBandedRows(maskPass_Worker, MP_OP_Task(params, &g_iter), height, MP_PROGRESS_NEVER);
    }
    g_iter.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kTMRowCombo,
                                      contrast != 0 ? KernelName::MP_calcPixelTMitercontrast
                                                    : KernelName::MP_calcPixelTMiterbrillance);
    if (MP_OP_UseMasked(g_iter.frame, params))
        MP_OP_RunBandedRows(finalPass_Worker, MP_OP_Task(params, &g_iter), height, MP_PROGRESS_NEVER);
    else
        std::memcpy(dst, W, pixels * 3 * sizeof(uint16_t));
    return MP_UI_GetAbort() != 0 ? MP_ABORTED : MP_SUCCESS;
}

int MP_calcPixelTMitercontrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                               int dstBytesPerPixel, Params *params)
{
    return MP_calcIterativeTM(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, 0, 1);
}

// Compared with the contrast variant, the flags 1, 0 choose the soft contrast instead of the soft
// detail, the smaller step constant 0.25 and a soft strength below 0.5.
int MP_calcPixelTMiterbrillance(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                                int dstBytesPerPixel, Params *params)
{
    return MP_calcIterativeTM(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, 1, 0);
}

// The mask and area rows declared here are the ones the driver reads, so a change of row has to be
// made in both places.
MP_KernelRows MP_TMIterativeRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTMitercontrast).haloOf(MP_HaloScaledControl(500.0f)).spline(kTMRowMask)
            .areas(kTMRowAreas)
            .with(MP_KernelToneMapping | MP_KernelLoopstep09),
        MP_KERNEL_DECLARATION(MP_calcPixelTMiterbrillance).haloOf(MP_HaloScaledControl(500.0f)).spline(kTMRowMask)
            .areas(kTMRowAreas)
            .with(MP_KernelToneMapping | MP_KernelLoopstep09),
    };
    return MP_DeclarationsOf(declarations);
}
