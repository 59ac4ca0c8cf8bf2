/*
 * Derives a 16-bit detail mask from a luminance plane, merges images through such a mask and can
 * display it over a result. The slider rows are first read into MP_DetailMaskControls, which then
 * steer both building and showing. The merge worker is independent of them and takes its inputs
 * from its work record.
 */
#include "operators/mask_blend.h"

#include <algorithm>

#include "engine/engine_settings.h"
#include "engine/mask_maps.h"
#include "engine/pixel_math.h"
#include "engine/spline_curves.h"
#include "operators/operator_frame.h"

void MP_calcMaskBlend_Worker(TaskFuncParams t)
{
    const MP_MaskBlendWork *w = static_cast<const MP_MaskBlendWork *>(t.work);
    // An incomplete record leaves the target untouched, and the caller gets no signal.
    if (!w || !w->source || !w->target || !w->effect || !w->mask)
        return;
    // Boost 1 gives 256; a full mask then yields k = 16383, just under 2^14, so a difference of
    // 10000 adds 9999.
    const int64_t s = MP_MaskBlendScale(w->boost);
    const size_t width = size_t(std::max(w->width, 0));
    for (int y = t.first; y < t.end; ++y) {
        const size_t row = size_t(y) * width;
        const uint16_t *m = w->mask + row;
        const uint16_t *s0 = w->source + row * 3;
        const uint16_t *e0 = w->effect + row * 3;
        uint16_t *d0 = w->target + row * 3;
        for (size_t x = 0; x < width; ++x)
            MP_MaskBlendPixel(m[x], s, s0 + 3 * x, e0 + 3 * x, d0 + 3 * x);
    }
}

MP_DetailMaskControls MP_ReadDetailMaskControls(const Params *p, int firstRow)
{
    MP_DetailMaskControls c;
    c.detail = p->p[firstRow][0];
    c.smooth = p->p[firstRow + 1][0] * 50.0f * p->previewscalingfactor;
    const float a = p->p[firstRow + 2][0] - 0.5f;
    // Squaring gives finer steps near the slider's centre, and the sign is restored: 0.25 gives
    // -0.25.
    c.bias = MP_sign(a) * ((2.0f * a) * (2.0f * a));
    c.invert = MP_TruncClamp(p->p[firstRow + 3][0] + 0.4f, -2, 2);
    c.show = MP_TruncClamp(p->p[firstRow + 4][0] * 16384.0f, 0, 16384);
    return c;
}

void MP_BuildDetailMask(const MP_DetailMaskControls &c, int width, int height, const uint16_t *luminance,
                        uint16_t *mask, Params *p)
{
    MP_MT_CalcDetailMap(c.detail, c.bias, 1.0f, true, std::max(1, MP_UI_GetThreadCount()), width, height,
                        luminance, mask, p);
    if (c.smooth >= 0.001f) {
        MP_MT_NormalizeUnsignedShortBuffer(mask, width, height, p);
        MP_BlurUnsignedShortBuffer(mask, width, height, c.smooth);
    }
    // Runs with or without the blur, and before the inversion, which thus acts on normalised
    // values.
    MP_MT_NormalizeUnsignedShortBuffer(mask, width, height, p);
    MP_MT_InvertUnsignedShortBuffer(mask, width, height, c.invert, p);
}

void MP_ShowDetailMask(const MP_DetailMaskControls &c, int width, int height, uint16_t *image,
                       uint16_t *luminance, const uint16_t *mask, int areaRow, Params *p)
{
    // Slider values below 3 / 16384 leave the image as it is.
    if (c.show <= 2)
        return;
    MP_LuminanceWork overlay{};
    overlay.width = width;
    overlay.height = height;
    overlay.image = image;
    overlay.luminance = luminance;
    overlay.mask = mask;
    overlay.amount = c.show;
    overlay.geometryRow = areaRow;
    MP_OP_RunRows(MP_calcAddLuminance_Worker, MP_OP_Task(p, &overlay), height);
}
