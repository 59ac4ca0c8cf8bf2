// Neon light. The mask phase reads only the pixel it converts and the main
// pass the pixel it writes and the blurred mask, so it runs in place. The
// darkening curve (i / 65535)^D lives in MP_workLut.
#include "operators/colour/neon_light.h"

#include <algorithm>
#include <cmath>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

// State of one run, filled by MP_calcPixelNeonLight before any worker starts and only read by the
// workers. The mask first holds the raw hue match and later its blurred version, in the same
// plane.
struct NeonJob
{
    SMTLaunchBlock frame;
    int16_t *mask;       // 0..32767
    float darken;        // D
    float strength;      // s
    float glow[3];       // the glow colour
    float glowUnit[3];   // its unit vector (+ 0.001 per channel)
};

// Shared by all bands of a run through TaskFuncParams::work, so it holds one run at a time.
NeonJob g_job;

void MP_calcNeonLightLut_Worker(TaskFuncParams t)
{
    const NeonJob &job = *static_cast<const NeonJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::pow(float(i) * MP_INV65535, job.darken);
}

// Compares colour directions rather than colours: pixel and glow are both scaled to unit length,
// so brightness largely drops out. Reads the source, so it must finish before the main pass
// overwrites an image processed in place.
void MP_calcNeonLightMask_Worker(TaskFuncParams t)
{
    const NeonJob &job = *static_cast<const NeonJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        for (int x = 0; x < w; ++x) {
            // 64-bit, so that neither the index nor the offset i * 3 overflows on very large
            // images.
            const int64_t i = int64_t(y) * w + x;
            const uint16_t *s = job.frame.src + i * 3;
            // The offset keeps a black pixel's length above zero; such a pixel gets the direction
            // of neutral grey.
            float n[3] = {MP_ToFloat(s[0]) + 0.001f, MP_ToFloat(s[1]) + 0.001f, MP_ToFloat(s[2]) + 0.001f};
            const float il = 1.0f / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            float dmax = 0.0f;
            for (int k = 0; k < 3; ++k)
                dmax = std::max(dmax, std::fabs(job.glowUnit[k] - n[k] * il));
            // The largest channel difference decides: 0.6 or more gives no glow, 0 gives full
            // glow. For dmax = 0.3, g = 0.3 / 0.6 = 0.5, its fourth power is 0.0625, and the
            // stored mask is 2047.
            const float g = std::max(0.0f, (1.0f - dmax) - 0.4f) / 0.6f;
            const float q = std::min(1.0f, (g * g) * (g * g));
            job.mask[i] = int16_t(MP_TruncClamp(q * 32767.0f, 0, 32767));
        }
    }
}

template <bool Masked>
void neonRows(TaskFuncParams t)
{
    const NeonJob &job = *static_cast<const NeonJob *>(t.work);
    // Folds the mask scale into the strength, so a mask of 32767 adds the glow colour times the
    // full strength.
    const float k = job.strength * (1.0f / 32767.0f);
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float m = float(job.mask[int64_t(y) * job.frame.width + x]);
        float e[3];
        if (!Masked) {
            // Each channel depends only on its own source channel and the mask, so writing d[c]
            // does not disturb the next one when s and d are the same pixel.
            for (int c = 0; c < 3; ++c)
                d[c] = MP_ToU16Clamped(std::min(1.0f, MP_workLut[s[c]] + job.glow[c] * (k * m)));
            return;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        for (int c = 0; c < 3; ++c)
            e[c] = std::min(1.0f, MP_workLut[MP_ToU16(o[c])] + job.glow[c] * (k * m));
        float out[3];
        MP_OP_ComposeMasked(out, o, e, x, y, job.frame, t.params);
        for (int c = 0; c < 3; ++c)
            d[c] = MP_ToU16Clamped(out[c]);
    });
}

void MP_calcPixelNeonLight_PlainWorker(TaskFuncParams t) { neonRows<false>(t); }
void MP_calcPixelNeonLight_LayerWorker(TaskFuncParams t) { neonRows<true>(t); }

} // namespace

// The kernel grows with the longer side, so the glow keeps its proportion across resolutions. 6000
// x 4000 at softness 0.075 gives 216 - 1 = 215; tiny images stop at 2.
float MP_NeonLightBlurSize(int width, int height, float softness)
{
    const float k = float(double(std::max(width, height)) * double(softness) * 0.48);
    return std::max(k - 1.0f, 2.0f);
}

int MP_calcPixelNeonLight(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float s = params->p[kNeonRowStrength][0] * 5.0f;
    const float f = params->p[kNeonRowSoftness][0] * 0.1f + 0.025f;
    const float p2 = params->p[kNeonRowDarken][0] * params->p[kNeonRowDarken][0];
    // The squared control makes D at least 1, so the curve never brightens: 0 leaves the tones
    // linear, 0.5 gives 0.25 * 10 + 1 = 3.5.
    const float darken = p2 * 10.0f + 1.0f;
    const float *colour = params->p[kNeonRowColor];

    const size_t pixels = MP_PixelCount(width, height);
    // Six bytes per pixel make three int16_t planes: the mask, then two planes of room for the
    // blur.
    int16_t *block = static_cast<int16_t *>(MP_GetBuffer(pixels * 6u));
    if (!block)
        return MP_OUTOFMEMORY;
    g_job.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kNeonRowCombo, KernelName::MP_calcPixelNeonLight);
    g_job.mask = block;
    g_job.darken = darken;
    g_job.strength = s;
    // The same offset as in the mask worker, so both directions are comparable and a black glow
    // colour can still be normalised.
    float tr = colour[2] + 0.001f, tg = colour[3] + 0.001f, tb = colour[4] + 0.001f;
    MP_normalize3(tr, tg, tb);
    const float unit[3] = {tr, tg, tb};
    for (int k = 0; k < 3; ++k) {
        g_job.glow[k] = colour[2 + k];
        g_job.glowUnit[k] = unit[k];
    }
    const TaskFuncParams tfp = MP_OP_Task(params, &g_job);
    MP_OP_RunTable(MP_calcNeonLightLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_calcNeonLightMask_Worker, tfp, height, MP_PROGRESS_NEVER);

    const float size = MP_NeonLightBlurSize(width, height, f);
    int status;
    if (MP_UI_GetPanoramaMode() != 0) {
        // A copy, so the size and pass count set for the blur do not reach the caller's rows,
        // which the main pass still reads through tfp.
        Params blur = *params;
        blur.p[kBlurRowSize][0] = size;
        blur.p[kBlurRowPasses][0] = 2.0f;
        status = MP_BlurShortBufferSeamless(width, height, block, block, 2, 2, &blur);
    } else {
        // The rest of the block is the blur's temporary plane.
        status = MP_MT_BlurShortBufferKernelSizeWithTemp(MP_TruncClamp(size, 0, 1 << 30), 2, width, height, block,
                                                         block, 2, 2, block + pixels);
    }
    // An unblurred mask would draw hard glow edges: nothing is written then.
    if (status != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    // Runs last, because it needs both the finished darkening table and the blurred mask.
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_job.frame, params) ? MP_calcPixelNeonLight_LayerWorker
                                                             : MP_calcPixelNeonLight_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

MP_KernelRows MP_NeonLightRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelNeonLight).haloOf(MP_HaloConstant(0)).areas(kNeonRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
