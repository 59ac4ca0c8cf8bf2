// The two process-wide working buffers of the post-processing run: the main
// result and the thumbnail image of the preset tiles. GUI thread only.
#include "pipeline/CPostProcessing.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/huge_pages.h"  // MP_HUGE_PAGE_BYTES, the piece size
#include "engine/image_utils.h"
#include "engine/resampling.h"
#include "engine/thread_pool.h"
#include "pipeline/post_processing_hooks.h"

namespace {

struct WorkingBuffer
{
    uint16_t *pixels = nullptr;  // width * height * 3 values, std::malloc
    int width = 0;
    int height = 0;
};

WorkingBuffer g_main;
WorkingBuffer g_thumbnail;

void outOfMemory()
{
    const SPostProcessingHooks &hooks = GetPostProcessingHooks();
    if (hooks.criticalOutOfMemory)
        hooks.criticalOutOfMemory();
    else
        std::fprintf(stderr, "Kritischer Fehler: Es steht nicht genug Arbeitsspeicher zur Verfügung.\n");
    std::exit(-1);
}

} // namespace

void CPostProcessing::SetInputImage(const uint16_t *source, int sourceWidth, int sourceHeight, int boxWidth,
                                    int boxHeight, bool thumbnail)
{
    if (!source || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    int bw = boxWidth;
    int bh = boxHeight;
    FitSizeToBox(&bw, &bh, sourceWidth, sourceHeight);
    bw = std::max(bw, 1);  // a side truncated to 0 by a very long aspect ratio
    bh = std::max(bh, 1);
    WorkingBuffer &buffer = thumbnail ? g_thumbnail : g_main;
    const size_t bytes = size_t(bw) * size_t(bh) * 6;
    if (!buffer.pixels || buffer.width != bw || buffer.height != bh) {
        std::free(buffer.pixels);
        buffer.pixels = static_cast<uint16_t *>(std::malloc(bytes));
        if (!buffer.pixels)
            outOfMemory();
    }
    if (bw == sourceWidth && bh == sourceHeight && bytes >= 4 * MP_HUGE_PAGE_BYTES) {
        // The same size is a plain copy: in 2 MiB pieces on the pool, so that
        // the fresh block's pages fault in on every thread at once (page
        // faults cost about as much as the copy itself).
        const int pieces = int((bytes + MP_HUGE_PAGE_BYTES - 1) / MP_HUGE_PAGE_BYTES);
        const auto *from = reinterpret_cast<const uint8_t *>(source);
        auto *to = reinterpret_cast<uint8_t *>(buffer.pixels);
        MP_MT_RunRange(0, pieces, [from, to, bytes](int first, int end) {
            const size_t begin = size_t(first) * MP_HUGE_PAGE_BYTES;
            std::memcpy(to + begin, from + begin, std::min(bytes, size_t(end) * MP_HUGE_PAGE_BYTES) - begin);
        });
        // An abort drops the pool's pieces; the copy must be whole anyway.
        if (MP_UI_GetAbort() != 0)
            std::memcpy(to, from, bytes);
    } else {
        MP_MT_zoomPreviewPicture(float(bw), float(bh), float(bw), float(sourceWidth), float(sourceHeight), 0.0f, 0.0f,
                                 float(sourceWidth), float(sourceHeight), source, buffer.pixels);
    }
    buffer.width = bw;
    buffer.height = bh;
}

void CPostProcessing::TakeInputImage(uint16_t *pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    if (pixels != g_main.pixels)
        std::free(g_main.pixels);
    g_main.pixels = pixels;
    g_main.width = width;
    g_main.height = height;
}

uint16_t *CPostProcessing::GetResultBuffer()
{
    return g_main.pixels;
}

void CPostProcessing::GetResultSize(int *width, int *height)
{
    if (width)
        *width = g_main.width;
    if (height)
        *height = g_main.height;
}

uint16_t *CPostProcessing::GetThumbnailBuffer()
{
    return g_thumbnail.pixels;
}

void CPostProcessing::GetThumbnailSize(int *width, int *height)
{
    if (width)
        *width = g_thumbnail.width;
    if (height)
        *height = g_thumbnail.height;
}

void CPostProcessing::FreeWorkingBuffers()
{
    std::free(g_main.pixels);
    g_main.pixels = nullptr;
    std::free(g_thumbnail.pixels);
    g_thumbnail.pixels = nullptr;
}

bool CPostProcessing::CreateResultPixmap(QPixmap *out, bool calcBorderColor, bool thumbnail)
{
    const WorkingBuffer &buffer = thumbnail ? g_thumbnail : g_main;
    const SPostProcessingHooks &hooks = GetPostProcessingHooks();
    if (!out || !buffer.pixels || !hooks.resultPixmap)
        return false;
    return hooks.resultPixmap(out, buffer.pixels, buffer.width, buffer.height, calcBorderColor);
}

bool CPostProcessing::CreateResultHistogramPixmap(QPixmap *out, int width, int height, bool luminance, bool red,
                                                  bool green, bool blue, bool cumulative)
{
    const SPostProcessingHooks &hooks = GetPostProcessingHooks();
    if (!out || !g_main.pixels || !hooks.resultHistogramPixmap)
        return false;
    if (width < 0 && height < 0) {
        width = g_main.width;
        height = g_main.height;
    }
    return hooks.resultHistogramPixmap(out, g_main.pixels, g_main.width, g_main.height, width, height, luminance, red,
                                       green, blue, cumulative);
}
