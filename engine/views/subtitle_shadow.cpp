// Subtitle text shadow pass.
#include "engine/views/subtitle_shadow.h"

#include <algorithm>
#include <cstddef>

#include "engine/mp_types.h"
#include "engine/views/view_bands.h"

namespace {

// Serves both as half the window (2 * 5 + 1 = 11 pixels) and as the growth of the text rectangle.
// The two belong together: a pixel farther out has no text of that rectangle in its window.
constexpr int kRadius = 5;

struct ShadowWork
{
    uint16_t *image;
    const uint16_t *mask;
    int imageW, maskW, maskH;
    // Image position of the mask's pixel 0, 0; subtracting it turns image coordinates into mask
    // coordinates.
    int limitLeft, limitTop;
    int x0, x1;  // pass columns, x1 exclusive
};

inline bool isText(const ShadowWork &w, int mx, int my)
{
    return w.mask[(ptrdiff_t(my) * w.maskW + mx) * 3] != 0;
}

// Text is looked up in the mask only and each pixel is changed once, so working in place does not
// depend on the order of pixels or bands.
void shadowWorker(TaskFuncParams tfp)
{
    const ShadowWork &w = *static_cast<const ShadowWork *>(tfp.work);
    for (int y = tfp.first; y < tfp.end; ++y) {
        const int my = y - w.limitTop;
        const int r0 = std::max(0, my - kRadius), r1 = std::min(my + kRadius, w.maskH - 1);
        for (int x = w.x0; x < w.x1; ++x) {
            const int mx = x - w.limitLeft;
            // The letters themselves keep their colour.
            if (isText(w, mx, my))
                continue;
            const int c0 = std::max(0, mx - kRadius), c1 = std::min(mx + kRadius, w.maskW - 1);
            int count = 0;
            for (int yy = r0; yy <= r1; ++yy) {
                for (int xx = c0; xx <= c1; ++xx)
                    count += isText(w, xx, yy) ? 1 : 0;
            }
            if (count == 0)
                continue;  // f = 256 leaves the pixel as it is
            // Counts the cut window, so a mask corner has 6 * 6 = 36 pixels instead of 121. With
            // 30 text pixels of 121, f = trunc(91 / 121 * 256) = 192, and a value of 40000 becomes
            // 30000.
            const int total = (r1 - r0 + 1) * (c1 - c0 + 1);
            const int f = int(double(total - count) / double(total) * 256.0);
            uint16_t *p = w.image + (ptrdiff_t(y) * w.imageW + x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = uint16_t((int(p[c]) * f) >> 8);
        }
    }
}

} // namespace

int MP_UI_RenderSubtitleRect(uint16_t *image, const uint16_t *textMask, int imageW, int maskW, int maskH,
                             int textLeft, int textRight, int textTop, int textBottom, int limitLeft,
                             int limitRight, int limitTop, int limitBottom)
{
    if (!image || !textMask)
        return MP_ZEROPOINTER;
    if (imageW < 1 || maskW < 1 || maskH < 1)
        return MP_SUCCESS;
    // The pass area is the text rectangle grown by the radius and held inside
    // the limits, and also inside what the mask covers and the image row, so
    // no read or write leaves the buffers.
    const int64_t right = std::min<int64_t>({int64_t(limitRight), int64_t(limitLeft) + maskW, int64_t(imageW)});
    const int64_t bottom = std::min<int64_t>(limitBottom, int64_t(limitTop) + maskH);
    const int64_t left = std::max<int64_t>(limitLeft, 0), top = std::max<int64_t>(limitTop, 0);
    // With hi below lo the result is lo, so contradictory bounds collapse to an empty range.
    const auto clampTo = [](int64_t v, int64_t lo, int64_t hi) { return std::max(lo, std::min(v, hi)); };
    ShadowWork w{image, textMask, imageW, maskW, maskH, limitLeft, limitTop, 0, 0};
    // First the limits, then mask and image. Both ends pass through the same bounds, which is what
    // lets the worker index the mask without checks.
    w.x0 = int(clampTo(clampTo(int64_t(textLeft) - kRadius, limitLeft, limitRight), left, right));
    w.x1 = int(clampTo(clampTo(int64_t(textRight) + kRadius, limitLeft, limitRight), left, right));
    const int y0 = int(clampTo(clampTo(int64_t(textTop) - kRadius, limitTop, limitBottom), top, bottom));
    const int y1 = int(clampTo(clampTo(int64_t(textBottom) + kRadius, limitTop, limitBottom), top, bottom));
    // Nothing to darken counts as success, not as an error.
    if (w.x0 >= w.x1 || y0 >= y1)
        return MP_SUCCESS;
    MP_RunViewBands(shadowWorker, &w, y0, y1);
    return MP_SUCCESS;
}
