// Preview brush stamp cache and loupe grid.
#include "engine/views/brush_stamp.h"

#include <cstdlib>
#include <cstring>

#include "engine/pixel_math.h"

namespace {

// The stamp cache and the key it was built for. Written only on the GUI thread
// (the preview label's paint events and the release at exit).
struct StampCache
{
    uint32_t *image = nullptr;
    int width = 0, height = 0;
    int red = 0, green = 0, blue = 0;
    float opacity = 0.0f;
} g_stamp;

} // namespace

void MP_UI_CalcPreviewOverlay(int width, int height, int red, int green, int blue, float opacity)
{
    StampCache &c = g_stamp;
    // A null image fails this test, so an attempt that could not allocate is tried again at the
    // next call with the same values.
    if (c.image && c.width == width && c.height == height && c.red == red && c.green == green &&
        c.blue == blue && c.opacity == opacity)
        return;

    // Freed before the size test, so a size of zero or less leaves the cache empty. A pointer
    // obtained earlier from MP_UI_GetPreviewOverlay is dangling from here on.
    MP_UI_FreePreviewOverlay();
    if (width <= 0 || height <= 0)
        return;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4u;
    uint32_t *img = static_cast<uint32_t *>(std::malloc(bytes));
    if (!img)
        return;
    c.image = img;
    c.width = width;
    c.height = height;
    c.red = red;
    c.green = green;
    c.blue = blue;
    c.opacity = opacity;
    // The loop below skips pixels outside the disc, and they keep this zero.
    std::memset(img, 0, bytes);

    // Colour channels outside 0..255 would spill into their neighbours.
    const uint32_t rgb = uint32_t(MP_ClampByte(red)) << 16 | uint32_t(MP_ClampByte(green)) << 8 |
                         uint32_t(MP_ClampByte(blue));
    // Half the longer side, so in a stamp that is not square the shorter side cuts the disc off.
    const float radius = float(width > height ? width : height) * 0.5f;
    const float r2 = radius * radius;
    const float invR2 = 1.0f / r2;
    // Centre at (width / 2, height / 2) in pixel indices, no half-pixel offset.
    for (int y = 0; y < height; ++y) {
        const float dy = float(double(height) * 0.5 - y);
        uint32_t *o = img + int64_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const float dx = float(double(width) * 0.5 - x);
            const float d2 = float(dy * dy + dx * dx);
            if (d2 >= r2)
                continue;
            // The bracket equals d2 / r2, so n falls with the squared distance: 31 at the centre,
            // 24 at half the radius (255 - 63 = 192, 192 >> 3), and 0 near the rim, which is then
            // raised to 1.
            int n = (255 - int((1.0f - invR2 * (r2 - d2)) * 255.0f)) >> 3;
            if (n < 1)
                n = 1;
            // A negative opacity gives a transparent stamp rather than a
            // garbage alpha byte.
            const float fa = opacity * float(n);
            // Opacity multiplies a step of 1 to 31, not a fraction: 1 gives at most alpha 31, and
            // 8 gives 248 at the centre.
            const int alpha = MP_TruncClamp(fa, 0, 255);
            o[x] = uint32_t(alpha) << 24 | rgb;
        }
    }
}

const uint32_t *MP_UI_GetPreviewOverlay()
{
    return g_stamp.image;
}

int MP_UI_GetPreviewOverlayWidth()
{
    return g_stamp.image ? g_stamp.width : 0;
}

int MP_UI_GetPreviewOverlayHeight()
{
    return g_stamp.image ? g_stamp.height : 0;
}

void MP_UI_FreePreviewOverlay()
{
    std::free(g_stamp.image);
    g_stamp = StampCache();
}

void MP_UI_CalcLoupeGrid(int outW, int outH, int blockW, int blockH, const uint32_t *block, uint32_t *out)
{
    if (!out || !block || blockW <= 0 || blockH <= 0 || outW <= 0 || outH <= 0)
        return;
    // Truncated: 100 output pixels over 15 block pixels give cells of 6 and leave 10 columns
    // untouched. A block larger than the output gives 0 and draws nothing.
    const int cellW = outW / blockW;
    const int cellH = outH / blockH;
    if (cellW <= 0 || cellH <= 0)
        return;
    const int centreX = blockW >> 1, centreY = blockH >> 1;
    for (int by = 0; by < blockH; ++by) {
        for (int bx = 0; bx < blockW; ++bx) {
            // The top byte of the block word is ignored, so cells come out opaque.
            const uint32_t inner = 0xFF000000u | (block[int64_t(by) * blockW + bx] & 0xFFFFFFu);
            const uint32_t frame = (bx == centreX && by == centreY) ? 0xFFFFFFFFu : 0xFF2E2E2Eu;
            const int x0 = bx * cellW, y0 = by * cellH;
            for (int cy = 0; cy < cellH; ++cy) {
                const int y = y0 + cy;
                uint32_t *o = out + int64_t(y) * outW;
                // Cells one or two pixels high or wide are all border and show no inner colour.
                const bool rowBorder = cy == 0 || cy == cellH - 1;
                for (int cx = 0; cx < cellW; ++cx) {
                    const int x = x0 + cx;
                    if (!rowBorder && cx != 0 && cx != cellW - 1) {
                        o[x] = inner;
                    } else if (x == 0 || y == 0 || x == outW - 1 || y == outH - 1) {
                        o[x] = 0xFFFFFFFFu;
                    } else {
                        o[x] = frame;
                    }
                }
            }
        }
    }
}
