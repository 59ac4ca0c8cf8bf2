#include "operators/mask_blend.h"

#include <algorithm>

#include "engine/pixel_math.h"

void MP_calcMaskBlend_Worker(TaskFuncParams t)
{
    const MP_MaskBlendWork *w = static_cast<const MP_MaskBlendWork *>(t.work);
    if (!w || !w->source || !w->target || !w->effect || !w->mask)
        return;
    // NaN or a huge boost must not reach the int conversion.
    const int64_t s = MP_TruncClamp(w->boost * 256.0f, -65536, 65536);
    const size_t width = size_t(std::max(w->width, 0));
    for (int y = t.first; y < t.end; ++y) {
        const size_t row = size_t(y) * width;
        const uint16_t *m = w->mask + row;
        const uint16_t *s0 = w->source + row * 3;
        const uint16_t *e0 = w->effect + row * 3;
        uint16_t *d0 = w->target + row * 3;
        for (size_t x = 0; x < width; ++x) {
            const int64_t k = MP_ShiftRightFloor(int64_t(m[x]) * s, 10);
            for (int c = 0; c < 3; ++c) {
                const int64_t src = s0[3 * x + c];
                const int64_t v = src + MP_ShiftRightFloor((int64_t(e0[3 * x + c]) - src) * k, 14);
                d0[3 * x + c] = uint16_t(std::clamp<int64_t>(v, 0, 65535));
            }
        }
    }
}
