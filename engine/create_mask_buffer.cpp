// The create-mask working copy of the selective painter and its release.
#include "engine/create_mask_buffer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/thread_pool.h"

namespace {
// Written on the GUI thread only (the painter's picks and the release at exit).
uint16_t *g_buffer = nullptr;
int g_width = 0;
int g_height = -1;
// Release leaves this value alone; the reuse test checks g_buffer first, so a stale mode can't
// match.
int g_mode = 0;

struct DirectionWork
{
    int width;
    const uint16_t *image;
    uint16_t *target;
};

// Mode 1: each pixel becomes the direction of its squared colour.
void colourDirectionWorker(TaskFuncParams tfp)
{
    const DirectionWork *w = static_cast<const DirectionWork *>(tfp.work);
    // Stripe rows become sample indexes, three per pixel; widening before the multiplication keeps
    // large images from overflowing an int.
    const int64_t begin = int64_t(tfp.first) * w->width * 3, end = int64_t(tfp.end) * w->width * 3;
    for (int64_t i = begin; i < end; i += 3) {
        float q[3];
        for (int c = 0; c < 3; ++c) {
            const float v = float(w->image[i + c]) / 65535.0f;
            // The 0.001 keeps the length above zero for black, which comes out as an even grey:
            // 0.001 / 0.001732 * 65535 gives 37836 in each channel.
            q[c] = 0.001f + v * v;
        }
        const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        for (int c = 0; c < 3; ++c)
            w->target[i + c] = uint16_t(q[c] * 65535.0f / n);
    }
}
} // namespace

uint16_t *MP_UI_AllocCreateMaskBuffer(int width, int height, const uint16_t *image, int mode)
{
    // Pixels aren't compared, so a caller with new image content of the same size must release
    // first. A match also returns the held copy when image is null.
    if (g_buffer && width == g_width && height == g_height && mode == g_mode)
        return g_buffer;
    // Releasing before the checks means a failed call leaves no copy, and pointers from earlier
    // calls are dangling from here on.
    MP_UI_ReleaseCreateMaskBuffer();
    if (!image || width <= 0 || height <= 0)
        return nullptr;
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    uint16_t *buffer = static_cast<uint16_t *>(std::malloc(pixels * 6u));
    if (!buffer)
        return nullptr;
    g_buffer = buffer;
    g_width = width;
    g_height = height;
    g_mode = mode;

    if (mode == 1) {
        DirectionWork work{width, image, buffer};
        TaskFuncParams tfp{};
        tfp.work = &work;
        MP_MT_RunStripes(colourDirectionWorker, tfp, height);
    } else {
        std::memcpy(buffer, image, pixels * 6u);
    }

    const double megapixels = double(pixels) / 1000000.0;
    // Limits belong to the larger kernel: 2000 x 1000 (2 MP) gives 2, exactly 3 MP gives 4, 6000 x
    // 4000 (24 MP) gives 6.
    const int kernelSize = megapixels < 3.0 ? 2 : (megapixels < 18.0 ? 4 : 6);
    MP_MT_BlurRGB48BufferKernelSize(kernelSize, 2, width, height, buffer, buffer, 0, 6);
    if (MP_UI_GetDebugOutput() == 1) {
        std::printf("MP ---> MP_UI_AllocCreateMaskBuffer - Blursize: %d \r\n", kernelSize);
        std::fflush(stdout);
    }
    return buffer;
}

uint16_t *MP_GetCreateMaskBuffer()
{
    return g_buffer;
}

int MP_GetCreateMaskBufferWidth()
{
    return g_width;
}

int MP_GetCreateMaskBufferHeight()
{
    return g_height;
}

void MP_UI_ReleaseCreateMaskBuffer()
{
    // Freeing null does nothing, so repeated calls are harmless.
    std::free(g_buffer);
    g_buffer = nullptr;
    g_width = 0;
    g_height = -1;
    if (MP_UI_GetDebugOutput() == 1) {
        std::printf("MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
        std::fflush(stdout);
    }
}
