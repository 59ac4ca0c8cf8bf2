// Texture slots picked by a "Typ" slider: slot = first + trunc(p (last -
// first) + 0.05) with p limited to 0..1 (NaN counts as 0), so a damaged or
// extreme preset stays inside the operator's own range. A slot is read only
// when it holds pixels of the expected depth and at least the smallest size
// the reader needs; anything else counts as an empty slot.
#pragma once

#include <cmath>

#include "engine/engine_buffers.h"

struct MP_TextureView
{
    const void *data = nullptr;
    int width = 0;
    int height = 0;
};

inline int MP_TextureSlotOf(float p, int first, int last)
{
    const float u = std::isnan(p) ? 0.0f : (p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f);
    const int slot = first + int(u * float(last - first) + 0.05f);
    return slot < first ? first : (slot > last ? last : slot);
}

// The slot's pixels when it holds bytesPerPixel bytes per texel and at least
// minWidth x minHeight texels; else an empty view (data null).
inline MP_TextureView MP_ReadTextureSlot(int slot, int bytesPerPixel, int minWidth = 1, int minHeight = 1)
{
    MP_TextureView v;
    const MP_TextureSlot texture = MP_WaitForTexture(slot);
    const void *data = texture.data;
    const int w = texture.width, h = texture.height;
    if (!data || texture.bytesPerPixel != bytesPerPixel || w < minWidth || h < minHeight || w <= 0 ||
        h <= 0)
        return v;
    v.data = data;
    v.width = w;
    v.height = h;
    return v;
}
