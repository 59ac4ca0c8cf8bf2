// The subtitle shadow pass on the thread pool.
#include "engine/subtitle_shadow.h"

#include <algorithm>

#include "engine/thread_pool.h"

namespace {

// A pixel more than this far from all text, by column or by row, has an empty window, so growing
// the box by the same amount reaches every pixel that can darken.
constexpr int kShadowRadius = 5;  // pixels, also the growth of the text box

struct ShadowWork
{
    uint16_t *image;
    const uint16_t *layer;
    int imageWidth, layerWidth, layerHeight;
    int x0, x1;  // inclusive columns of the grown, clipped box (image coordinates)
    int y0;      // first row of the box; the pieces count rows from here
    int left, top;
};

// Looks at the red sample only. lx and ly are layer coordinates and are not checked here, so
// callers clip them first.
bool isText(const ShadowWork &w, int lx, int ly)
{
    return w.layer[(int64_t(ly) * w.layerWidth + lx) * 3] != 0;
}

void shadowRows(TaskFuncParams tfp)
{
    // All pieces share this one record. Each writes its own image rows and counts in the layer,
    // not in the image, so the order of the pieces does not change the result.
    const ShadowWork &w = *static_cast<const ShadowWork *>(tfp.work);
    for (int y = w.y0 + tfp.first; y < w.y0 + tfp.end; ++y) {
        const int ly = y - w.top;
        const int wy0 = std::max(ly - kShadowRadius, 0);
        const int wy1 = std::min(ly + kShadowRadius, w.layerHeight - 1);
        for (int x = w.x0; x <= w.x1; ++x) {
            const int lx = x - w.left;
            if (isText(w, lx, ly))
                continue;
            const int wx0 = std::max(lx - kShadowRadius, 0);
            const int wx1 = std::min(lx + kShadowRadius, w.layerWidth - 1);
            int count = 0;
            for (int yy = wy0; yy <= wy1; ++yy)
                for (int xx = wx0; xx <= wx1; ++xx)
                    count += isText(w, xx, yy) ? 1 : 0;
            if (count == 0)
                continue;
            // Near a layer edge the window shrinks, and n with it. The centre pixel is not text,
            // so count stays below n and the factor above 0. With n = 121 and count = 30 the
            // factor is trunc(192.5) = 192, and a sample of 1000 becomes 750.
            const int n = (wy1 - wy0 + 1) * (wx1 - wx0 + 1);
            const uint32_t factor = uint32_t(float(n - count) / float(n) * 256.0f);
            uint16_t *p = w.image + (int64_t(y) * w.imageWidth + x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = uint16_t((factor * p[c]) >> 8);
        }
    }
}

} // namespace

void MP_UI_RenderSubtitleRect(uint16_t *image, const uint16_t *layer, int imageWidth, int layerWidth, int layerHeight,
                              int minX, int maxX, int minY, int maxY, int left, int right, int top, int bottom)
{
    if (!image || !layer || layerWidth <= 0 || layerHeight <= 0)
        return;
    // The layer covers left..left+layerWidth-1: never reach past it.
    right = std::min(right, left + layerWidth);
    bottom = std::min(bottom, top + layerHeight);
    // Clipping to the crop rectangle keeps lx and ly inside the layer. The image's own bounds are
    // not tested, so the rectangle has to lie within the picture.
    const int x0 = std::max(minX - kShadowRadius, left);
    const int x1 = std::min(maxX + kShadowRadius, right - 1);
    const int y0 = std::max(minY - kShadowRadius, top);
    const int y1 = std::min(maxY + kShadowRadius, bottom - 1);
    if (x0 > x1 || y0 > y1)
        return;
    // The record can live on the stack because MP_MT_RunStripes waits for its pieces before it
    // returns.
    ShadowWork work{image, layer, imageWidth, layerWidth, layerHeight, x0, x1, y0, left, top};
    TaskFuncParams tfp{};
    tfp.work = &work;
    MP_MT_RunStripes(shadowRows, tfp, y1 - y0 + 1);
}
