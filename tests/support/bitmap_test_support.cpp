/*
 * Builds small images from a formula, writes them to disk and compares two of them byte by byte.
 * The bitmap that makeBitmap returns belongs to the caller until it is handed to saveBitmap, which
 * releases it whether or not the writing succeeds. samePixels only reads its two bitmaps, so they
 * stay with the caller.
 */
#include "tests/support/bitmap_test_support.h"

#include "formats/qt_freeimage.h"

#include <cstring>
#include "tests/support/cpu_engine_once.h"

namespace exptest {

void initEngine()
{
    TestEnv::initCpuEngineOnce();
}

FIBITMAP *makeBitmap(FREE_IMAGE_TYPE type, int width, int height, int bpp,
                     const std::function<double(int, int, int)> &value)
{
    // Only FIT_BITMAP uses bpp; for the other types the type itself fixes the sample size.
    FIBITMAP *dib = type == FIT_BITMAP ? FreeImage_Allocate(width, height, bpp)
                                       : FreeImage_AllocateT(type, width, height);
    if (!dib)
        return nullptr;
    // The grey ramp makes palette index i stand for grey i, so a sample is its own brightness.
    if (type == FIT_BITMAP && bpp == 8) {
        RGBQUAD *pal = FreeImage_GetPalette(dib);
        for (int i = 0; i < 256; ++i)
            pal[i].rgbRed = pal[i].rgbGreen = pal[i].rgbBlue = BYTE(i);
    }
    for (int y = 0; y < height; ++y) {
        BYTE *line = FreeImage_GetScanLine(dib, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            switch (type) {
            case FIT_BITMAP:
                if (bpp == 8) {
                    // The cast cuts off fractions, 10.9 to 10, and value has to stay within 0 to
                    // 255 because C++ leaves larger results undefined.
                    line[x] = BYTE(value(x, y, 0));
                } else {
                    BYTE *p = line + x * (bpp / 8);
                    // The FI_RGBA constants give the platform's byte order.
                    p[FI_RGBA_RED] = BYTE(value(x, y, 0));
                    p[FI_RGBA_GREEN] = BYTE(value(x, y, 1));
                    p[FI_RGBA_BLUE] = BYTE(value(x, y, 2));
                    if (bpp == 32)
                        p[FI_RGBA_ALPHA] = BYTE(value(x, y, 3));
                }
                break;
            case FIT_UINT16:
                reinterpret_cast<uint16_t *>(line)[x] = uint16_t(value(x, y, 0));
                break;
            case FIT_RGB16:
            case FIT_RGBA16: {
                const int n = type == FIT_RGB16 ? 3 : 4;
                for (int c = 0; c < n; ++c)
                    reinterpret_cast<uint16_t *>(line)[x * n + c] = uint16_t(value(x, y, c));
                break;
            }
            case FIT_FLOAT:
                reinterpret_cast<float *>(line)[x] = float(value(x, y, 0));
                break;
            case FIT_RGBF:
            case FIT_RGBAF: {
                const int n = type == FIT_RGBF ? 3 : 4;
                for (int c = 0; c < n; ++c)
                    reinterpret_cast<float *>(line)[x * n + c] = float(value(x, y, c));
                break;
            }
            default:
                break;
            }
        }
    }
    return dib;
}

bool saveBitmap(FIBITMAP *bitmap, FREE_IMAGE_FORMAT fif, const QString &path, int flags)
{
    // Lets a failed makeBitmap be passed straight on.
    if (!bitmap)
        return false;
    const bool ok = QtFreeImage_Save(fif, bitmap, path, flags) != 0;
    FreeImage_Unload(bitmap);
    return ok;
}

bool samePixels(FIBITMAP *a, FIBITMAP *b)
{
    if (FreeImage_GetWidth(a) != FreeImage_GetWidth(b) || FreeImage_GetHeight(a) != FreeImage_GetHeight(b) ||
        FreeImage_GetBPP(a) != FreeImage_GetBPP(b))
        return false;
    // Counts pixel bytes without the padding that fills lines up to four bytes: 3 pixels of 24
    // bits give 9, not 12. Padding may differ between equal images.
    const unsigned lineBytes = FreeImage_GetLine(a);
    for (unsigned y = 0; y < FreeImage_GetHeight(a); ++y)
        if (std::memcmp(FreeImage_GetScanLine(a, int(y)), FreeImage_GetScanLine(b, int(y)), lineBytes) != 0)
            return false;
    return true;
}

} // namespace exptest
