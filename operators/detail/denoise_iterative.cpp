// Iterative denoise. One heap block holds the working image W, the pass result
// R and the luminance plane; each pass reads W and its plane and writes R,
// which then becomes W.
#include "operators/detail/denoise_iterative.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core_progress.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/composite_workers.h"
#include "operators/detail/bilateral_smooth.h"
#include "operators/lut_workers.h"
#include "operators/neighbour_window.h"
#include "operators/operator_frame.h"

namespace {

// One pass's input for all its bands. The frame and plane pointer stay the same for a whole call,
// while the strength is set anew before each pass.
struct IterativeJob
{
    SMTLaunchBlock frame;  // src: W, dst: R
    const uint16_t *luminance;
    float strength;        // s_j
};

IterativeJob g_job;
MP_MergeRow5Work g_merge;

// The min-max factor with the pass strength itself (d = s^4, e = s^0.25) and
// the ratio computed directly, then the mask curve of row 3.
void MP_calcPixelDeNoiseIterative_Worker(TaskFuncParams t)
{
    const IterativeJob &job = *static_cast<const IterativeJob *>(t.work);
    const bool pano = MP_UI_GetPanoramaMode() != 0;
    const int w = job.frame.width, h = job.frame.height;
    const float s = job.strength;
    // Weaker passes detect edges sooner: s = 0.5 gives dd = 0.0625, kk = 10.375 and e of about
    // 0.84, while s = 0.99 gives kk of about 1.39. At s = 0, e is 0 and f stays 1.
    const float dd = float(std::pow(double(s), 4.0));
    const float e = float(std::pow(double(s), 0.25));
    const float kk = (1.0f - dd) * 10.0f + 1.0f;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *src, uint16_t *d) {
        const MP_WindowRange range = MP_RangeOfWindow(job.luminance, w, MP_Window3x3Of(x, y, w, h, pano));
        const int l0 = job.luminance[int64_t(y) * w + x];
        float f = 1.0f;
        // A black centre has no usable ratio and a flat window has nothing to smooth, so both keep
        // the factor 1.
        if (l0 != 0 && range.min != range.max) {
            // q nears 1 with the contrast of the window, and at 1 the factor is 1, so strong edges
            // are kept. At s = 0.5 a spread of about 6317 already reaches that limit.
            const float q = std::min(1.0f, float(range.max - range.min) * MP_INV65535 * kk);
            // Window mean over centre luminance, 0.111111 being one ninth. Scaling all three
            // channels by one factor moves the brightness towards the mean and keeps their
            // proportions, short of clipping.
            const float ratio = 0.111111f * float(range.sum) / (float(l0) + 0.001f);
            f = 1.0f - e + e * (q + ratio * (1.0f - q));
        }
        // The curve is read at the centre luminance: z = 0 leaves the pixel as it is, z = 1
        // applies the full factor.
        const float z = MP_splineLut[l0];
        f = f * z + (1.0f - z);
        const uint16_t c[3] = {src[0], src[1], src[2]};
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(float(c[k]) * f);
    });
}

// The block comes from malloc, so the default deleter of unique_ptr, which uses delete, must not
// release it.
struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};

} // namespace

// Truncation means 0 gives 1 pass, 0.5 gives 5 (from 5.5) and 1 gives 10.
int MP_DeNoiseIterativePasses(float slider)
{
    // "Iterationen" from a preset drives the pass count: limited to the slider's 1..10.
    return std::max(1, MP_TruncClamp(slider * 9.0f + 1.0f, 1, 10));  // NaN gives 0 there
}

int MP_calcPixelDeNoiseIterative(int width, int height, uint16_t *src, uint16_t *dst, int srcBytes, int dstBytes,
                                 Params *params)
{
    const int n = MP_DeNoiseIterativePasses(params->p[kIterativeRowIterations][0]);
    // Keeps the strength below 1 at a slider value of 1, so kk stays above 1 there.
    const float s0 = params->p[kIterativeRowSharpness][0] * 0.99f;

    // The variance stage's record: radius, sharpness and curve of this one,
    // blend mode 0, opacity 100, no areas.
    std::unique_ptr<Params> priv(new Params(*params));
    // Both operators' row numbers index the same array, so values are read from params; rows in
    // the copy may already be overwritten.
    std::memcpy(priv->p[kVarianceRowRadius], params->p[kIterativeRowRadius], sizeof(priv->p[kVarianceRowRadius]));
    priv->p[kVarianceRowSharpness][0] = params->p[kIterativeRowSharpness][0];
    std::memcpy(priv->p[kVarianceRowMask], params->p[kIterativeRowMask], sizeof(priv->p[kVarianceRowMask]));
    std::memset(priv->p[kVarianceRowCombo], 0, sizeof(priv->p[kVarianceRowCombo]));
    priv->p[kVarianceRowCombo][1] = 100.0f;
    std::memset(priv->p[kVarianceRowAreas], 0, sizeof(priv->p[kVarianceRowAreas]));
    priv->geometry_needed = 0;

    const size_t pixels = MP_PixelCount(width, height);
    // 14 bytes per pixel: 6 for W, 6 for R, 2 for the plane. The minimum of one pixel avoids
    // malloc(0), whose null result would pass for a failure.
    std::unique_ptr<uint16_t, FreeDeleter> block(
        static_cast<uint16_t *>(std::malloc(std::max<size_t>(pixels, 1) * 14u)));
    if (!block)
        return MP_OUTOFMEMORY;
    uint16_t *work = block.get();
    uint16_t *result = work + pixels * 3;
    uint16_t *plane = result + pixels * 3;

    const int id = MP_GetProgressId();
    const float offset = MP_GetProgressOffset();
    const float span = MP_GetProgressSpan() * 0.5f;
    MP_SetProgressRange(id, offset, span);
    // Writes into W, not the target, so a failure here leaves dst untouched.
    if (MP_calcPixelDeNoiseVariance(width, height, src, work, srcBytes, dstBytes, priv.get()) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_SetProgressRange(id, offset + span, span);

    const SMTLaunchBlock head = MP_OP_PrepareFrame(width, height, src, dst, params, kIterativeRowCombo,
                                                   KernelName::MP_calcPixelDeNoiseIterative);
    // Row 3 is this operator's mask row; the passes read the table, so it is filled before the
    // first one.
    MP_OP_RunTable(MP_calcSplineLutRow3_Worker, MP_OP_Task(params, nullptr));
    g_job.frame = MP_OP_PlainFrame(width, height, work, result);
    g_job.luminance = plane;
    for (int j = 0; j < n; ++j) {
        // Rebuilt from W each pass, so that window statistics and mask follow the previous pass's
        // result.
        MP_OP_FillLuminancePlane(width, height, work, plane, params);
        // With s0 = 0.8 and n = 4 the passes run at 0.8, 0.6, 0.4 and 0.2; j stays below n, so the
        // last is not wasted at zero.
        g_job.strength = s0 - s0 * float(j) / float(n);
        MP_OP_RunBandedRows(MP_calcPixelDeNoiseIterative_Worker, MP_OP_Task(params, &g_job), height,
                            MP_PROGRESS_NEVER);
        // Leaves the newest image in W, where the next pass and the final merge expect it.
        std::memcpy(work, result, pixels * 6);
        MP_OP_ReportProgress(float(j + 1), float(n));
    }

    // The merge needs the original source beside W, which is why the passes stay off dst: it may
    // be the same image as src.
    g_merge = MP_MergeRow5Work{width, height, src, work, dst, head.blendMode, head.opacity};
    MP_OP_RunBandedRows(MP_calcLayerMergeRow5_Worker, MP_OP_Task(params, &g_merge), height, MP_PROGRESS_NEVER);
    return MP_SUCCESS;
}

MP_KernelRows MP_DeNoiseIterativeRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDeNoiseIterative).haloOf(MP_HaloScaledControl(50.0f)).spline(3)
            .areas(kIterativeRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
