// Size, name and map-reduction helpers of the exposure layer.
#include "exposure/exposure_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/pixel_math.h"

// Provides independent helpers without shared state: thumbnail sizes, file names and their order,
// and reduced 16-bit maps. The size helper shrinks in small steps, and the name helpers work on
// text without touching the disk. Both public map functions pass their arguments to one template,
// which averages a window of source values for each target value.
void FitThumbnailSize(int width, int height, int *outWidth, int *outHeight)
{
    float w = float(width);
    float h = float(height);
    if (width > 160) {
        int steps = 0;
        // Stops as soon as one side fits, and the step after the loop is then taken back so that
        // both sides still exceed the box. A picture of 4000 x 100 is low enough at the start and
        // keeps its size.
        while (w > 160.0f && h > 120.0f && steps < 1000000) {
            w *= 0.999f;
            h *= 0.999f;
            ++steps;
        }
        if (steps > 0) {
            w /= 0.999f;
            h /= 0.999f;
        }
    }
    if (outWidth)
        *outWidth = int(w);
    if (outHeight)
        *outHeight = int(h);
}

QString ExtractFileName(const QString &path)
{
    // Without the separator, section() returns the whole path, so the shorter result is the name:
    // "C:\a/b\c.jpg" gives "c.jpg" and "b\c.jpg".
    const QString afterBackslash = path.section(QLatin1Char('\\'), -1);
    const QString afterSlash = path.section(QLatin1Char('/'), -1);
    return afterBackslash.size() < afterSlash.size() ? afterBackslash : afterSlash;
}

// A strict order, as sorting needs: names that differ only in case count as equal.
bool LessCaseInsensitive(const QString &a, const QString &b) { return a.toLower() < b.toLower(); }

namespace {

template <typename T>
void zoomMap(float targetWidth, float targetHeight, float targetStride, float sourceWidth, float sourceHeight,
             float x0, float y0, float x1, float y1, const T *source, T *target)
{
    if (!source || !target || !(targetWidth > 0.0f) || !(targetHeight > 0.0f))
        return;
    const int tw = MP_SizeFromFloat(targetWidth);
    const int th = MP_SizeFromFloat(targetHeight);
    const int stride = MP_SizeFromFloat(targetStride);
    const int sw = MP_SizeFromFloat(sourceWidth);
    const int sh = MP_SizeFromFloat(sourceHeight);
    if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0)
        return;
    const float ry = (y1 - y0) / targetHeight;
    const float rx = (x1 - x0) / targetWidth;
    // Every position below is truncated to an int: a rectangle whose corners
    // or steps leave +-2^30 (or are not numbers) maps nothing.
    const double limit = 1073741824.0;
    if (!(std::fabs(double(x0)) + std::fabs(double(rx)) * tw < limit &&
          std::fabs(double(y0)) + std::fabs(double(ry)) * th < limit))
        return;
    // Half the window, truncated. Reducing 400 rows to 100 gives ry = 4 and hy = 2, so target row
    // 10 averages source rows 38 to 42. Below a ratio of 2 it is 0 and a single row is taken.
    const int hy = int(ry * 0.5f);
    const int hx = int(rx * 0.5f);
    const int ix0 = int(x0);
    const int iy0 = int(y0);
    for (int i = 0; i < th; ++i) {
        const int cy = iy0 + int(ry * float(i));
        const int ya = std::max(0, cy - hy);
        const int yb = std::min(sh - 1, cy + hy);
        T *out = target + int64_t(i) * stride;
        for (int j = 0; j < tw; ++j) {
            const int cx = ix0 + int(rx * float(j));
            const int xa = std::max(0, cx - hx);
            const int xb = std::min(sw - 1, cx + hx);
            // 64 bits, because a large window of 16-bit values can exceed an int.
            int64_t sum = 0;
            int64_t count = 0;
            for (int y = ya; y <= yb; ++y) {
                const T *row = source + int64_t(y) * sw;
                for (int x = xa; x <= xb; ++x)
                    sum += row[x];
                // A window beside the map has xb < xa and would otherwise lower the count.
                if (xb >= xa)
                    count += xb - xa + 1;
            }
            // A window wholly outside the map keeps the target value.
            if (count > 0)
                out[j] = T(std::trunc(float(sum) * (1.0f / float(count))));
        }
    }
}

} // namespace

void MP_UI_zoomPreviewMap(float targetWidth, float targetHeight, float targetStride, float sourceWidth,
                          float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                          uint16_t *target)
{
    zoomMap(targetWidth, targetHeight, targetStride, sourceWidth, sourceHeight, x0, y0, x1, y1, source, target);
}

// Signed maps need their own overload, since reading -1 as 65535 would ruin the average.
// Truncation goes toward zero: a sum of -7 over 2 values gives -3.
void MP_UI_zoomPreviewMap(float targetWidth, float targetHeight, float targetStride, float sourceWidth,
                          float sourceHeight, float x0, float y0, float x1, float y1, const int16_t *source,
                          int16_t *target)
{
    zoomMap(targetWidth, targetHeight, targetStride, sourceWidth, sourceHeight, x0, y0, x1, y1, source, target);
}
