// What the texture overlay operators share: settings read as bounded
// values, texture slots read by their stored form and size, and the slot
// picked by a "Typ" slider.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/params.h"
#include "engine/pixel_math.h"

// A slider, position or colour value limited to 0..1; NaN and infinities
// (a damaged preset) give `fallback`, the catalogue default, so no setting
// can turn into an endless count, a slot outside its range or a rectangle
// outside the image.
inline float MP_OV_Unit(float v, float fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The slot of a "Typ" slider over first..first + span:
// first + trunc(p * span + 0.05), p limited to 0..1 (NaN: the first slot).
inline int MP_OV_Slot(const Params *p, int row, int first, int span)
{
    const float v = MP_OV_Unit(p->p[row][0], 0.0f);
    return first + MP_TruncClamp(v * float(span) + 0.05f, 0, span);
}

// One texture slot as the operators read it: its block, size and bytes per
// texel. Filled only when the slot holds a block of the wanted form (3 bytes
// per texel for 8-bit RGB, 6 for RGB48) and a size of at least 1 x 1; any
// other slot counts as empty, so no read goes past the stored block.
struct MP_OV_Texture
{
    const void *data = nullptr;
    int width = 0;
    int height = 0;

    const uint8_t *bytes() const { return static_cast<const uint8_t *>(data); }
    const uint16_t *words() const { return static_cast<const uint16_t *>(data); }
};

inline bool MP_OV_ReadSlot(int slot, int bytesPerTexel, MP_OV_Texture *out)
{
    *out = MP_OV_Texture{};
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const int w = texture.width, h = texture.height;
    const void *data = texture.data;
    if (!data || w <= 0 || h <= 0 || texture.bytesPerPixel != bytesPerTexel)
        return false;
    out->data = data;
    out->width = w;
    out->height = h;
    return true;
}

// The preview scale of a record: 1 when it is not in (0, 1].
inline float MP_OV_PreviewScale(const Params *p)
{
    const float s = p->previewscalingfactor;
    return (s > 0.0f && s <= 1.0f) ? s : 1.0f;
}

inline bool MP_OV_ValidCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *p)
{
    return src && dst && p && width > 0 && height > 0;
}

// ---- The worker pair of the overlay operators -------------------------------------
// A Job holds `frame` (SMTLaunchBlock with dst = the scratch buffer); an Op
// gives effect(job, x, y, s, e), the unlimited effect colour of pixel (x, y)
// with source samples s, and plain(job, x, y, s, d), the plain store.

#include "engine/area_weighting.h"
#include "engine/blend_modes.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

template <class Op, class Job>
void MP_OV_PlainRows(TaskFuncParams t)
{
    const Job &j = *static_cast<const Job *>(t.work);
    const int w = j.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3)
            Op::plain(j, x, y, s, d);
    }
}

// Outside every area the source passes without the effect being computed;
// inside, blend mode and opacity, then the area weight.
template <class Op, class Job>
void MP_OV_MaskedRows(TaskFuncParams t)
{
    const Job &j = *static_cast<const Job *>(t.work);
    const Params *p = t.params;
    const int w = j.frame.width, h = j.frame.height;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = j.frame.src + int64_t(y) * w * 3;
        uint16_t *d = j.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float weight = 1.0f;
            if (p->geometry_needed != 0) {
                weight = MP_calcGeometryMethodOpacity(x, y, w, h, 1, p);
                if (!(weight > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        d[k] = MP_ToU16(o[k]);
                    continue;
                }
            }
            float e[3], c[3];
            Op::effect(j, x, y, s, e);
            MP_calcLayerMethodOpacity(c, o[0], o[1], o[2], e[0], e[1], e[2], j.frame.blendMode, j.frame.opacity);
            for (int k = 0; k < 3; ++k) {
                if (weight < 1.0f)
                    c[k] = weight * c[k] + (1.0f - weight) * o[k];
                d[k] = MP_ToU16Clamped(c[k]);
            }
        }
    }
}

// The banded pixel phase into the scratch buffer (progress after every 4th
// band), then the copy into the target.
template <class Op, class Job>
int MP_OV_RunPixels(Job &job, Params *params, uint16_t *dst)
{
    const SMTLaunchBlock &b = job.frame;
    MP_OP_RunBandedRows(MP_OP_UseMasked(b, params) ? MP_OV_MaskedRows<Op, Job> : MP_OV_PlainRows<Op, Job>,
                        MP_OP_Task(params, &job), b.height, MP_PROGRESS_EVERY_4TH);
    std::memcpy(dst, b.dst, MP_PixelCount(b.width, b.height) * 6);
    return MP_SUCCESS;
}

// The scratch buffer as an RGB48 image of the given size, or null.
inline uint16_t *MP_OV_ScratchImage(int width, int height)
{
    return static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_PixelCount(width, height)) * 6));
}
