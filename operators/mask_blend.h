// The detail-mask merge: an effect image blended over its source pixel by
// pixel with a 16-bit mask and a boost, in integer arithmetic. The masked
// HD denoise and the masked HD sharpen submit this one worker. Also the
// steps the detail-mask operators share: the controls of their mask, the
// mask from a luminance plane, and the mask shown over the result.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"

// What MP_calcMaskBlend_Worker reads through TaskFuncParams::work.
struct MP_MaskBlendWork
{
    int width;
    const uint16_t *source;  // RGB48
    uint16_t *target;        // RGB48; may be the source or the effect image
    const uint16_t *effect;  // RGB48
    const uint16_t *mask;    // width x height values
    float boost;             // 1 .. 1.75 in the callers; above 1 extrapolates past the effect
};

// Row worker, rows [first, end), every column: with s = trunc(boost * 256)
// and k = (mask * s) >> 10 (14-bit units), each channel becomes
// source + floor((effect - source) * k / 2^14), limited to 0..65535. A mask
// of 0 keeps the source. Each pixel's inputs are read before it is written.
void MP_calcMaskBlend_Worker(TaskFuncParams t);

// The worker's s of a boost.
inline int64_t MP_MaskBlendScale(float boost)
{
    // NaN or a huge boost must not reach the int conversion.
    return MP_TruncClamp(boost * 256.0f, -65536, 65536);
}

// The worker's result for one pixel: mask value m, the worker's s, the
// source and effect channels; target gets the three results (it may be the
// source: every channel is read before it is written).
inline void MP_MaskBlendPixel(uint16_t m, int64_t s, const uint16_t *source, const uint16_t *effect,
                              uint16_t *target)
{
    const int64_t k = MP_ShiftRightFloor(int64_t(m) * s, 10);
    for (int c = 0; c < 3; ++c) {
        const int64_t src = source[c];
        const int64_t v = src + MP_ShiftRightFloor((int64_t(effect[c]) - src) * k, 14);
        target[c] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
    }
}

// The mask controls of a detail-mask operator, read from its five rows
// "Details", "Maske glätten", "Luminanz addieren", "Maske invertieren" and
// "Maske anzeigen" (consecutive, from firstRow).
struct MP_DetailMaskControls
{
    float detail;  // strength of the detail map
    float smooth;  // blur radius in pixels: slider * 50 * previewscalingfactor
    float bias;    // sign(a) (2a)^2 with a = slider - 0.5, in -1..1
    int invert;    // trunc(slider + 0.4): on from 0.6
    int show;      // trunc(slider * 16384), 0..16384
};
MP_DetailMaskControls MP_ReadDetailMaskControls(const Params *p, int firstRow);

// The detail map of the luminance plane into mask; when the smoothing radius
// is at least 0.001 normalised and blurred; then normalised and inverted as
// asked.
void MP_BuildDetailMask(const MP_DetailMaskControls &c, int width, int height, const uint16_t *luminance,
                        uint16_t *mask, Params *p);

// When show > 2: the grey effective mask (mask times the curve in
// MP_splineLut at the pixel's luminance) mixed into the image by show / 16384,
// weighted by the areas of areaRow.
void MP_ShowDetailMask(const MP_DetailMaskControls &c, int width, int height, uint16_t *image,
                       uint16_t *luminance, const uint16_t *mask, int areaRow, Params *p);
