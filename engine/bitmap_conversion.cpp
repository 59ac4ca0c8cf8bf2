// Converters between FreeImage bitmaps and RGB48, run as row slices on the thread pool.
#include "engine/bitmap_conversion.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/thread_pool.h"

namespace {

// Work block of the running conversion (one conversion at a time, set by the
// launcher on the calling thread before the tasks start).
struct ConversionWork
{
    int width;
    int height;
    FIBITMAP *bitmap;
    int pitch;          // bytes between bitmap rows
    int bytesPerPixel;  // 3 or 4 for standard bitmaps
    uint16_t *target;
    const uint16_t *source;
    MP_FloatStretch stretch;  // float import
    float gamma;        // float export
};

ConversionWork s_work;

// Rows split into thread count x 1 slices; slice k ends at min(height, k * height / jobs).
// Every slice is queued, then all are awaited.
void runSlices(MP_TaskFunc worker, int height)
{
    const int jobs = MP_UI_GetThreadCount();
    TaskFuncParams tfp = {};
    tfp.work = &s_work;
    int start = 0;
    for (int k = 1; k <= jobs; ++k) {
        int end = (int)((int64_t)k * height / jobs);
        if (end > height)
            end = height;
        tfp.first = start;
        tfp.end = end;
        MP_MT_SubmitTask(worker, tfp);
        start = end;
    }
    MP_MT_WaitForTasks();
}

void copyRGB16Worker(TaskFuncParams tfp)
{
    const ConversionWork &w = *static_cast<ConversionWork *>(tfp.work);
    const BYTE *bits = FreeImage_GetBits(w.bitmap);
    const size_t rowBytes = (size_t)w.width * 6;
    for (int y = tfp.first; y < tfp.end; ++y)
        memcpy(w.target + (int64_t)(w.height - 1 - y) * w.width * 3, bits + (int64_t)y * w.pitch, rowBytes);
}

void bitmapWorker(TaskFuncParams tfp)
{
    const ConversionWork &w = *static_cast<ConversionWork *>(tfp.work);
    const int bpp = w.bytesPerPixel;
    for (int y = tfp.first; y < tfp.end; ++y) {
        const BYTE *s = FreeImage_GetScanLine(w.bitmap, y);
        uint16_t *t = w.target + (int64_t)(w.height - 1 - y) * w.width * 3;
        for (int x = 0; x < w.width; ++x, s += bpp, t += 3) {
            t[0] = (uint16_t)(s[2] << 8);
            t[1] = (uint16_t)(s[1] << 8);
            t[2] = (uint16_t)(s[0] << 8);
        }
    }
}

void floatImportWorker(TaskFuncParams tfp)
{
    const ConversionWork &w = *static_cast<ConversionWork *>(tfp.work);
    const BYTE *bits = FreeImage_GetBits(w.bitmap);
    for (int y = tfp.first; y < tfp.end; ++y) {
        const float *s = reinterpret_cast<const float *>(bits + (int64_t)y * w.pitch);
        uint16_t *t = w.target + (int64_t)(w.height - 1 - y) * w.width * 3;
        for (int i = 0; i < w.width * 3; ++i)
            t[i] = MP_StretchFloatSample(w.stretch, s[i]);
    }
}

void floatExportWorker(TaskFuncParams tfp)
{
    const ConversionWork &w = *static_cast<ConversionWork *>(tfp.work);
    for (int y = tfp.first; y < tfp.end; ++y) {
        FIRGBF *d = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(w.bitmap, y));
        const uint16_t *s = w.source + (int64_t)(w.height - 1 - y) * w.width * 3;
        for (int x = 0; x < w.width; ++x, s += 3) {
            d[x].red = std::pow((float)s[0] / 65535.0f, w.gamma);
            d[x].green = std::pow((float)s[1] / 65535.0f, w.gamma);
            d[x].blue = std::pow((float)s[2] / 65535.0f, w.gamma);
        }
    }
}

// Starts the work block of an import into target.
void beginImport(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target)
{
    s_work = ConversionWork{};
    s_work.width = width;
    s_work.height = height;
    s_work.bitmap = bitmap;
    s_work.pitch = pitch;
    s_work.target = target;
}

} // namespace

void MP_MT_CopyFreeImageRGB16ToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target)
{
    beginImport(width, height, bitmap, pitch, target);
    runSlices(copyRGB16Worker, height);
}

void MP_MT_ConvertFreeImageBitmapToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target)
{
    beginImport(width, height, bitmap, pitch, target);
    s_work.bytesPerPixel = (int)(FreeImage_GetLine(bitmap) / FreeImage_GetWidth(bitmap));
    runSlices(bitmapWorker, height);
}

void MP_MT_ConvertFreeImageRGBFToRGB48(int width, int height, FIBITMAP *bitmap, int pitch, uint16_t *target)
{
    beginImport(width, height, bitmap, pitch, target);
    s_work.stretch = MP_FindFloatStretch(bitmap, width, height, pitch, 3, 3);
    runSlices(floatImportWorker, height);
}

MP_FloatStretch MP_FindFloatStretch(FIBITMAP *bitmap, int width, int height, int pitch, int samplesPerPixel,
                                    int colourSamples)
{
    // Non-finite samples take the nearest value the stretch can produce:
    // NaN and -Inf are set to 0 in the bitmap like every negative value; +Inf
    // stays out of the range search (else every finite sample would come out
    // black) and is clamped to 65535 in the conversion.
    BYTE *bits = FreeImage_GetBits(bitmap);
    float mn = 100000000.0f;
    float mx = 0.0f;
    for (int y = 0; y < height; ++y) {
        float *s = reinterpret_cast<float *>(bits + (int64_t)y * pitch);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < colourSamples; ++c) {
                float &v = s[x * samplesPerPixel + c];
                if (!(v >= 0.0f)) // negative or NaN
                    v = 0.0f;
                if (std::isinf(v))
                    continue;
                if (v < mn)
                    mn = v;
                if (v > mx)
                    mx = v;
            }
        }
    }
    if (mx <= mn)
        mx = mn + 0.001f;
    const float diff = mx - mn;
    const float add = diff > 1.0f ? std::log(std::log(diff) + 1.0f) : 0.0f;
    printf("Min: %f | Max: %f -> add: %f\r\n", mn, mx, add);
    fflush(stdout);
    MP_FloatStretch stretch;
    stretch.minValue = mn;
    stretch.range = diff;
    stretch.exponent = 1.0f / (MP_UI_GetGamma() + add);
    return stretch;
}

void MP_MT_ConvertRGB48ToFreeImageRGBF(int width, int height, FIBITMAP *bitmap, const uint16_t *source)
{
    s_work = ConversionWork{};
    s_work.width = width;
    s_work.height = height;
    s_work.bitmap = bitmap;
    s_work.source = source;
    s_work.gamma = MP_UI_GetGamma();
    runSlices(floatExportWorker, height);
}
