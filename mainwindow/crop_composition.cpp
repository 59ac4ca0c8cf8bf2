// Crop rectangle, subtitle raster and text composition of the image writer.
#include "mainwindow/crop_composition.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "engine/views/subtitle_shadow.h"

namespace {

// Turns a crop record into the pixels the image writer saves: relative edges become pixel edges,
// the subtitle is painted to a raster and spread into a mask, and photo, shadow, background box
// and text are merged into one cropped RGB48 buffer. CropComposer wraps the chain in a callback
// that computes the rectangle first and then composes with it. One zeroed block serves first as
// the text mask and then as the output, so each mask pixel must be tested before the photo
// overwrites it. The caller's image is only read; the darkening works on a copy.
struct FreeDeleter
{
    void operator()(void *block) const { std::free(block); }
};
// The blocks come from malloc and calloc, so they need free; the default deleter would use delete,
// which is undefined for such memory.
typedef std::unique_ptr<uint16_t, FreeDeleter> PixelBlock;

// Three 16-bit samples take 6 bytes a pixel, so 100 x 50 pixels need 30,000 bytes.
size_t rgb48Bytes(int width, int height)
{
    return MP_PixelCount(width, height) * 3 * sizeof(uint16_t);
}

} // namespace

CropRectangle CropRectangleInPixels(const SCropData &crop, int width, int height)
{
    CropRectangle r;
    // Left and top stop one pixel before the far edge, while right and bottom start at 1. Nothing
    // puts the edges in order, so callers must still test for a width or height below 1.
    r.left = MP_TruncClamp(crop.rRectCropRel.Left() * float(width), 0, width - 1);
    r.right = MP_TruncClamp(crop.rRectCropRel.Right() * float(width), 1, width);
    r.top = MP_TruncClamp(crop.rRectCropRel.Top() * float(height), 0, height - 1);
    r.bottom = MP_TruncClamp(crop.rRectCropRel.Bottom() * float(height), 1, height);

    // A ratio of zero or less means a free crop, which is returned just as it was clamped above.
    const float ratio = crop.fAspectRatio;
    if (ratio > 0.0f) {
        // Centre and half sizes in double: the edges are truncated from them,
        // and a float centre of a 40000-pixel image would already be off by
        // a fraction that moves an edge.
        const double w = r.right - r.left;
        const double h = r.bottom - r.top;
        const double cx = (r.left + r.right) / 2.0;
        const double cy = (r.top + r.bottom) / 2.0;
        std::cout << "Initial Ratio: " << (h != 0.0 ? w / h : 0.0) << std::endl;
        auto setColumns = [&](double half) {
            r.left = int(std::trunc(cx - half));
            r.right = int(std::trunc(cx + half));
        };
        auto setRows = [&](double half) {
            r.top = int(std::trunc(cy - half));
            r.bottom = int(std::trunc(cy + half));
        };
        // A ratio within 0.001 of 1 counts as square: the longer side shrinks to the shorter one,
        // and a selection that is already square stays untouched.
        if (std::fabs(ratio - 1.0f) < 0.001f) {
            if (w > h)
                setColumns(h / 2.0);
            else if (h > w)
                setRows(w / 2.0);
        } else if (h > 0.0 && ratio < w / h) {
            // Too wide for the ratio: the height stays and the columns shrink. Columns 100..500
            // with 200 rows and ratio 1.5 give centre 300 and half width 150, so 150..450.
            setColumns(ratio * h / 2.0);
        } else if (h > 0.0 && w / h < ratio) {
            // Too narrow for the ratio: the width stays and the rows shrink. 300 x 300 at ratio
            // 1.5 gives a half height of 100, so 200 rows remain.
            setRows((w / 2.0) / ratio);
        }
        // An edge outside the image is moved back and the opposite edge moves with it, which keeps
        // the size and so the ratio: -5..95 becomes 0..100.
        if (r.left < 0) {
            r.right -= r.left;
            r.left = 0;
        }
        if (r.right > width) {
            r.left += width - r.right;
            r.right = width;
        }
        if (r.top < 0) {
            r.bottom -= r.top;
            r.top = 0;
        }
        if (r.bottom > height) {
            r.top += height - r.bottom;
            r.bottom = height;
        }
        // Moving a rectangle back from the right or bottom can push its other edge below 0 when it
        // is larger than the image; this last clamp puts staying inside above keeping the ratio.
        r.left = MP_clampi(r.left, 0, width);
        r.right = MP_clampi(r.right, 0, width);
        r.top = MP_clampi(r.top, 0, height);
        r.bottom = MP_clampi(r.bottom, 0, height);
        const int fh = r.bottom - r.top;
        std::cout << "Final Ratio: " << (fh != 0 ? double(r.right - r.left) / fh : 0.0) << std::endl;
    }
    return r;
}

void SubtitleRasterSize(int cropWidth, int cropHeight, int *rasterWidth, int *rasterHeight, int *factor)
{
    int n = cropWidth;
    int m = cropHeight;
    int f = 1;
    // A 30000 pixel wide crop passes the side limit but its square, 900,000,000, does not, so it
    // is halved to 15000 with factor 2. The square is taken in 64 bits because it can exceed an
    // int. Halving may bring a very narrow side to 0, hence the minimum of 1 below.
    while (n > 32767 || m > 32767 || int64_t(n) * n > 536870911) {
        n /= 2;
        m /= 2;
        f *= 2;
    }
    *rasterWidth = std::max(n, 1);
    *rasterHeight = std::max(m, 1);
    *factor = f;
}

namespace {

// Fills the layer (cropW x cropH, zeroed) with 65535 wherever the painted
// subtitle raster is not black.
void paintSubtitleLayer(uint16_t *layer, int cropW, int cropH, const SCropData &cropData,
                        const SubtitlePainter &painter)
{
    const double start = MP_GetTime();
    int n, m, factor;
    SubtitleRasterSize(cropW, cropH, &n, &m, &factor);
    std::cout << "QImage scaling Faktor: " << factor << " - " << n << "," << m << std::endl;
    QImage raster(n, m, QImage::Format_RGB32);
    // If the raster cannot be allocated the mask stays zero, and the crop is composed without
    // visible text instead of failing.
    if (!raster.isNull()) {
        raster.fill(0xff000000u);
        QPainter p(&raster);
        if (painter)
            painter(&p, &cropData);
        p.end();
        for (int y = 0; y < cropH; ++y) {
            // Each crop row picks its nearest lower raster row: with 40000 rows over a raster of
            // 20000, row 39999 reads row 19999. The product is widened to 64 bits so that tall
            // crops cannot overflow it.
            const int ry = factor == 1 ? y : int(int64_t(y) * m / cropH);
            const QRgb *row = reinterpret_cast<const QRgb *>(raster.constScanLine(ry));
            uint16_t *out = layer + size_t(y) * size_t(cropW) * 3;
            for (int x = 0; x < cropW; ++x) {
                const int rx = factor == 1 ? x : int(int64_t(x) * n / cropW);
                // The alpha byte is masked off because the black fill is opaque. The mask has no
                // grey steps: a faint antialiased edge counts as much as the core of a letter, and
                // text painted in pure black leaves no mark.
                if ((row[rx] & 0xffffffu) != 0) {
                    out[x * 3] = 65535;
                    out[x * 3 + 1] = 65535;
                    out[x * 3 + 2] = 65535;
                }
            }
        }
    }
    std::cout << "CropData.strText=" << cropData.strText.toStdString() << std::endl;
    std::cout << int(MP_GetElapsedTime(start)) << " ms - Paint subtitle to QImage" << std::endl;
}

} // namespace

// The crop must lie inside the image, as CropRectangleInPixels delivers it, because rows are read
// without bounds checks. A null image or an empty crop also returns null.
uint16_t *ComposeCropWithSubtitle(const uint16_t *image, int width, int height, const CropRectangle &crop,
                                  const SCropData &cropData, const SubtitlePainter &painter)
{
    const int cropW = crop.width();
    const int cropH = crop.height();
    if (!image || cropW < 1 || cropH < 1)
        return nullptr;
    // Zero stands for "no text" and the painting step sets only text pixels, so the block has to
    // start zeroed.
    PixelBlock layer(static_cast<uint16_t *>(std::calloc(rgb48Bytes(cropW, cropH), 1)));
    if (!layer)
        return nullptr;
    const bool hasText = !cropData.strText.isEmpty();
    // The shadow and background passes darken a copy; without text the crop
    // reads the caller's image directly.
    PixelBlock copy;
    if (hasText) {
        // The copy has the size of the whole image, not of the crop, so that source rows are
        // addressed alike with and without text.
        copy.reset(static_cast<uint16_t *>(std::malloc(rgb48Bytes(width, height))));
        if (!copy)
            return nullptr;
        std::memcpy(copy.get(), image, rgb48Bytes(width, height));
        paintSubtitleLayer(layer.get(), cropW, cropH, cropData, painter);
    }
    const uint16_t *source = hasText ? copy.get() : image;
    uint16_t *out = layer.get();
    // Takes image coordinates and subtracts the crop's origin: with crop.left at 100, x = 100 is
    // column 0 of the layer.
    auto layerAt = [&](int x, int y) { return out + (size_t(y - crop.top) * size_t(cropW) + size_t(x - crop.left)) * 3; };
    auto imageAt = [&](uint16_t *base, int x, int y) { return base + (size_t(y) * size_t(width) + size_t(x)) * 3; };

    std::cout << "Crop Dimension: " << width << "," << height << " to " << cropW << "," << cropH << std::endl;
    if (hasText) {
        const double start = MP_GetTime();
        // The box starts inverted so that the first text pixel sets all four sides. Its maxima are
        // inclusive, and without any text pixel minX stays above maxX, which the tests below rely
        // on.
        int minX = crop.right, maxX = crop.left, minY = crop.bottom, maxY = crop.top;
        for (int y = crop.top; y < crop.bottom; ++y)
            for (int x = crop.left; x < crop.right; ++x)
                if (layerAt(x, y)[0] != 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        std::cout << int(MP_GetElapsedTime(start)) << " ms - Find minimum rectangle of Text (" << minX << ","
                  << minY << ")-(" << maxX << "," << maxY << ")" << std::endl;

        // The shadow pass takes the text box with exclusive right and bottom
        // edges; a text that drew nothing has no box and casts no shadow.
        if (minX <= maxX && minY <= maxY)
            MP_UI_RenderSubtitleRect(copy.get(), out, width, cropW, cropH, minX, maxX + 1, minY, maxY + 1,
                                     crop.left, crop.right, crop.top, crop.bottom);
        std::cout << int(MP_GetElapsedTime(start)) << " ms - Paint Text Shadows" << std::endl;

        // A text that drew nothing leaves the box inverted: no background.
        if (cropData.bHasBackground && minX <= maxX && minY <= maxY) {
            // The padding grows more slowly than the text: a box 96 rows high gives 16 to the
            // power 0.8, about 9.2, so 10 pixels. Very low text still gets 2.
            const int pad = std::max(int(MP_pow(float(maxY - minY) / 6.0f, 0.8f)) + 1, 2);
            int x0 = minX - pad, x1 = maxX + pad, y0 = minY - pad, y1 = maxY + pad;
            // Each round darkens the box to 240/256 and then widens it by a pixel, so the inside
            // takes four rounds, to about 77 percent, while the outermost ring takes one and the
            // edge looks soft. The limits are applied anew each round because the widening may
            // have left the crop.
            for (int round = 0; round < 4; ++round) {
                x0 = std::max(x0, crop.left);
                y0 = std::max(y0, crop.top);
                x1 = std::min(x1, crop.right - 1);
                y1 = std::min(y1, crop.bottom - 1);
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        uint16_t *p = imageAt(copy.get(), x, y);
                        for (int c = 0; c < 3; ++c)
                            p[c] = uint16_t((uint32_t(p[c]) * 240u) >> 8);
                    }
                --x0;
                --y0;
                ++x1;
                ++y1;
            }
        }
        std::cout << int(MP_GetElapsedTime(start)) << " ms - Paint Text Background" << std::endl;
    }

    const double start = MP_GetTime();
    for (int y = crop.top; y < crop.bottom; ++y) {
        const uint16_t *src = source + (size_t(y) * size_t(width) + size_t(crop.left)) * 3;
        uint16_t *dst = layerAt(crop.left, y);
        for (int x = 0; x < cropW * 3; x += 3) {
            // The mask value is tested before this pixel is overwritten. The weights 76 and 180
            // add up to 256, so the result cannot exceed 65535: over black the text becomes 46079,
            // over white it stays 65535.
            if (hasText && dst[x] != 0) {
                for (int c = 0; c < 3; ++c)
                    dst[x + c] = uint16_t((uint32_t(src[x + c]) * 76u + uint32_t(dst[x + c]) * 180u) >> 8);
            } else {
                dst[x] = src[x];
                dst[x + 1] = src[x + 1];
                dst[x + 2] = src[x + 2];
            }
        }
    }
    std::cout << int(MP_GetElapsedTime(start)) << " ms - Copy Text to Image" << std::endl;
    // Gives up ownership: from here the caller has to free the block.
    return layer.release();
}

ImageComposer CropComposer(const SCropData *crop, SubtitlePainter painter)
{
    if (!crop)
        return {};
    // The record must outlive the composer, since only its pointer is captured; the painter is
    // held as a copy.
    return [crop, painter](const uint16_t *image, int width, int height, PixelMemory *out, int *outWidth,
                           int *outHeight) {
        const CropRectangle rect = CropRectangleInPixels(*crop, width, height);
        // Empty rectangles are sorted out here, so that a null from the composition of a valid
        // image can only mean failed memory.
        if (rect.width() < 1 || rect.height() < 1)
            return ECompose::Unchanged;
        uint16_t *composed = ComposeCropWithSubtitle(image, width, height, rect, *crop, painter);
        if (!composed)
            return ECompose::OutOfMemory;
        // The block passes to the writer's holder here, and the output sizes are set only together
        // with it; the other two results leave all three untouched.
        out->reset(reinterpret_cast<uint8_t *>(composed));
        *outWidth = rect.width();
        *outHeight = rect.height();
        return ECompose::Composed;
    };
}
