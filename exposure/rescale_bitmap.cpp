// Import rescaling of loaded bitmaps.
#include "exposure/rescale_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine_settings.h"
#include "formats/banded_resize.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"

namespace {

// Brings a loaded bitmap to the size and filter that the import options ask for. One size
// calculation serves three routes: RescaleBitmap after a full load, the scale object handed to a
// streamed load, and RescalePrescaledBitmap, which checks what such a load delivered. Because the
// three share this calculation and the same truncation to int, a bitmap scaled while loading can
// be recognised by its width and height alone. Both rescale functions take over the bitmap passed
// in and may release it, so callers go on with the returned pointer.
FREE_IMAGE_FILTER filterOfIndex(int index)
{
    switch (index) {
    case 0: return FILTER_BOX;
    case 1: return FILTER_BILINEAR;
    case 2: return FILTER_BSPLINE;
    case 3: return FILTER_BICUBIC;
    case 4: return FILTER_CATMULLROM;
    case 5: return FILTER_LANCZOS3;
    default: return FILTER_BILINEAR;
    }
}

// RescaleBitmapSize for a given scale percentage.
void sizeForPercent(double percent, int bitmapWidth, int bitmapHeight, float factor, int width, int height,
                    float *outWidth, float *outHeight)
{
    // The percentage is an area, so its square root scales each side: 25 gives 0.5, and 6000 x
    // 4000 becomes 3000 x 2000.
    float k = float(std::sqrt(percent * 0.01));
    if (factor > 0.0f)
        k *= factor;
    // The side factor is cut to whole percent: 50 gives 0.7071, then 70, so 6000 x 4000 becomes
    // 4200 x 2800.
    const int64_t q = int64_t(k * 100.0f);
    float w = float(std::max<int64_t>(1, q * bitmapWidth / 100));
    float h = float(std::max<int64_t>(1, q * bitmapHeight / 100));
    if (w < 500.25f || h < 500.25f) {
        // Dividing by the smaller ratio keeps the proportions: 400 x 300 gives d = 0.5997 and
        // about 667 x 500.25, which truncates to 500.
        const float d = std::min(w / 500.25f, h / 500.25f);
        w /= d;
        h /= d;
    }
    // Runs after the raise, so the cap wins for long strips: 10000 x 100 is raised to 50025 x
    // 500.25, then shrunk until the short side is below 500 again.
    while (w * h / 1000000.0f > 12.0f) {
        w *= 0.995f;
        h *= 0.995f;
    }
    if (width > 0 && height > 0) {
        w = float(width);
        h = float(height);
    }
    *outWidth = w;
    *outHeight = h;
}

double importPercent()
{
    return ExposureIsFilterPlugin() ? 100.0 : ExposureImportOptions().dScalePercent;
}

// Whether RescaleBitmap keeps a W x H bitmap as it is at the size w x h.
bool keepsSize(int W, int H, float w, float h) { return std::fabs(float(W) - w) < 1.0f && std::fabs(float(H) - h) < 1.0f; }

} // namespace

void RescaleBitmapSize(int bitmapWidth, int bitmapHeight, float factor, int width, int height, float *outWidth,
                       float *outHeight)
{
    sizeForPercent(importPercent(), bitmapWidth, bitmapHeight, factor, width, height, outWidth, outHeight);
}

SStreamedScale ImportScaleOfOptions()
{
    SStreamedScale scale;
    // Read once here and captured by value, so sizeFor does not go back to the options when a
    // loader calls it.
    const double percent = importPercent();
    scale.filter = filterOfIndex(ExposureImportOptions().iScaleFilter);
    scale.sizeFor = [percent](int W, int H, int *w, int *h) {
        float fw = 0.0f, fh = 0.0f;
        sizeForPercent(percent, W, H, -1.0f, -1, -1, &fw, &fh);
        // On false the outputs stay unwritten and the picture keeps its own size.
        if (keepsSize(W, H, fw, fh))
            return false;
        *w = int(fw);
        *h = int(fh);
        return true;
    };
    return scale;
}

FIBITMAP *RescalePrescaledBitmap(FIBITMAP *bitmap, const QSize &from, FREE_IMAGE_FILTER filter, const QString &path,
                                 float factor, int width, int height)
{
    if (!bitmap)
        return nullptr;
    float w = 0.0f, h = 0.0f;
    // Computed from the picture's size in the file; the bitmap's own size would apply the
    // percentage a second time.
    RescaleBitmapSize(from.width(), from.height(), factor, width, height, &w, &h);
    if (!keepsSize(from.width(), from.height(), w, h) &&
        filter == filterOfIndex(ExposureImportOptions().iScaleFilter) &&
        int(FreeImage_GetWidth(bitmap)) == int(w) && int(FreeImage_GetHeight(bitmap)) == int(h)) {
        printf("ReScaling Image: %d,%d -> %f,%f (while loading)\n", from.width(), from.height(), w, h);
        fflush(stdout);
        return bitmap;
    }
    // Another size than the one the load assumed (a series of pictures of
    // different sizes): from the file once more.
    FreeImage_Unload(bitmap);
    FIBITMAP *loaded = autoRotateByExifOrientation(LoadImageToFiBitmap(path, nullptr));
    return loaded ? RescaleBitmap(loaded, factor, width, height) : nullptr;
}

FIBITMAP *RescaleBitmap(FIBITMAP *bitmap, float factor, int width, int height)
{
    if (!bitmap)
        return bitmap;
    const int W = int(FreeImage_GetWidth(bitmap));
    const int H = int(FreeImage_GetHeight(bitmap));
    float w = 0.0f;
    float h = 0.0f;
    RescaleBitmapSize(W, H, factor, width, height, &w, &h);
    if (keepsSize(W, H, w, h))
        return bitmap;
    const double stamp = MP_GetTime();
    printf("ReScaling Image: %d,%d -> %f,%f\n", W, H, w, h);
    const FREE_IMAGE_FILTER filter = filterOfIndex(ExposureImportOptions().iScaleFilter);
    // The banded resize gives FreeImage's pixels on every thread; bitmaps
    // it does not take (palettes, greys, floats) go through FreeImage.
    FIBITMAP *scaled = ResizeBitmapBanded(bitmap, int(w), int(h), filter);
    if (!scaled)
        scaled = FreeImage_Rescale(bitmap, int(w), int(h), filter);
    // The metadata has to be copied before the source is unloaded. If both resizers fail, the
    // unscaled source is returned and stays valid.
    if (scaled) {
        printf("Clone Metadata\n");
        FreeImage_CloneMetadata(scaled, bitmap);
        printf("Unload Source Image\n");
        FreeImage_Unload(bitmap);
        bitmap = scaled;
    }
    printf("ReScaling finsihed - %11.4f ms\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    return bitmap;
}
