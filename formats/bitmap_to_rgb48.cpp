// FreeImage bitmap -> RGB48 for exposures, the file loader and texture import.
#include "formats/bitmap_to_rgb48.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/bitmap_conversion.h"
#include "engine/engine_settings.h"
#include "engine/pixel_math.h"
#include "formats/format_services.h"

namespace {

uint16_t *targetRow(uint16_t *target, int width, int height, int sourceRow)
{
    // Row 0 of FreeImage is the bottom one: with height 3, source row 0 lands in target row 2. The
    // offset counts 16-bit samples in rows without padding, and is widened to 64 bits before
    // multiplying so large pictures do not overflow int.
    return target + int64_t(height - 1 - sourceRow) * width * 3;
}

// Standard bitmaps this converter reads directly: 24 or 32 bits of RGB(A).
bool isDirectRGB(FIBITMAP *bitmap)
{
    // Depth and colour type are both needed: a 32-bit CMYK bitmap has the right depth but fails
    // the colour test, and goes through the 24-bit conversion instead.
    const unsigned bpp = FreeImage_GetBPP(bitmap);
    const FREE_IMAGE_COLOR_TYPE ct = FreeImage_GetColorType(bitmap);
    return (bpp == 24 || bpp == 32) && (ct == FIC_RGB || ct == FIC_RGBALPHA);
}

// Float samples of FIT_FLOAT (one per pixel) or FIT_RGBAF (colour channels of
// four), stretched from their minimum to their maximum. Non-finite samples
// take the nearest value the stretch allows: NaN and -Inf are set to 0 with
// the negative ones; +Inf stays out of the range search and comes out 65535.
void convertStretchedFloat(FIBITMAP *bitmap, uint16_t *target, int width, int height, int samplesPerPixel)
{
    const unsigned pitch = FreeImage_GetPitch(bitmap);
    const BYTE *bits = FreeImage_GetBits(bitmap);
    const int colourSamples = samplesPerPixel == 1 ? 1 : 3;
    // Has to run before the loop below, since it also sets negative samples to 0 in the bitmap
    // itself and the loop reads the samples from there.
    const MP_FloatStretch stretch =
        MP_FindFloatStretch(bitmap, width, height, int(pitch), samplesPerPixel, colourSamples);
    for (int y = 0; y < height; ++y) {
        const float *s = reinterpret_cast<const float *>(bits + int64_t(y) * pitch);
        uint16_t *t = targetRow(target, width, height, y);
        for (int x = 0; x < width; ++x, t += 3) {
            // For four samples a pixel, x = 2 reads floats 8, 9 and 10 and skips alpha at 11. For
            // one sample, float 2 is used for all three channels.
            for (int c = 0; c < 3; ++c)
                t[c] = MP_StretchFloatSample(stretch, s[x * samplesPerPixel + (colourSamples == 1 ? 0 : c)]);
        }
    }
}

} // namespace

bool IsRGB48Convertible(FIBITMAP *bitmap)
{
    // A bitmap loaded as header only has a type and a size but no pixel data to read.
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    switch (FreeImage_GetImageType(bitmap)) {
    // Accepted at any depth, because the converter widens what it cannot read directly.
    case FIT_BITMAP:
    case FIT_UINT16:
    case FIT_FLOAT:
    case FIT_RGB16:
    case FIT_RGBA16:
    case FIT_RGBF:
    case FIT_RGBAF:
        return true;
    default:
        return false;
    }
}

bool own_FreeImage_ConvertToRGB16(FIBITMAP *bitmap, uint16_t *target, bool multithreaded)
{
    if (!target || !IsRGB48Convertible(bitmap))
        return false;
    // Kept from the caller's bitmap and used for the switch and the closing step. A 24-bit copy is
    // FIT_BITMAP as well, so the value still fits after the swap below.
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    FIBITMAP *copy24 = nullptr;
    if (type == FIT_BITMAP && !isDirectRGB(bitmap)) {
        // Besides palette and grey bitmaps, 16-bit (555/565) ones say "RGB" but
        // do not hold a byte per channel: they are converted as well.
        copy24 = FreeImage_ConvertTo24Bits(bitmap);
        if (!copy24)
            return false;
        // Replaces just the local pointer; the caller still owns its own bitmap, and copy24
        // remembers what to free.
        bitmap = copy24;
    }
    // Size, pitch and bits are read after the possible swap, as the 24-bit copy has another pitch
    // and other memory than the original.
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    const int pitch = int(FreeImage_GetPitch(bitmap));
    const BYTE *bits = FreeImage_GetBits(bitmap);
    switch (type) {
    case FIT_BITMAP:
        if (multithreaded) {
            MP_MT_ConvertFreeImageBitmapToRGB48(width, height, bitmap, pitch, target);
        } else {
            // Bytes per pixel, 3 or 4. The line length is used because the pitch includes padding:
            // a 24-bit row 5 pixels wide has a line of 15 bytes and a pitch of 16, and 15 / 5
            // gives 3.
            const int step = int(FreeImage_GetLine(bitmap) / unsigned(width));
            for (int y = 0; y < height; ++y) {
                const BYTE *s = bits + int64_t(y) * pitch;
                uint16_t *t = targetRow(target, width, height, y);
                for (int x = 0; x < width; ++x, s += step, t += 3) {
                    // The FI_RGBA indices follow the byte order FreeImage was built with. The
                    // shift leaves the low byte 0, so 255 becomes 65280 and not 65535.
                    t[0] = uint16_t(s[FI_RGBA_RED] << 8);
                    t[1] = uint16_t(s[FI_RGBA_GREEN] << 8);
                    t[2] = uint16_t(s[FI_RGBA_BLUE] << 8);
                }
            }
        }
        break;
    case FIT_UINT16:
        for (int y = 0; y < height; ++y) {
            const uint16_t *s = reinterpret_cast<const uint16_t *>(bits + int64_t(y) * pitch);
            uint16_t *t = targetRow(target, width, height, y);
            for (int x = 0; x < width; ++x, t += 3)
                t[0] = t[1] = t[2] = s[x];
        }
        break;
    case FIT_RGB16:
        if (multithreaded) {
            MP_MT_CopyFreeImageRGB16ToRGB48(width, height, bitmap, pitch, target);
        } else {
            // Samples already have the target's layout of 6 bytes a pixel, but the rows are copied
            // one at a time because their order is reversed and the source may have padding.
            for (int y = 0; y < height; ++y)
                std::memcpy(targetRow(target, width, height, y), bits + int64_t(y) * pitch, size_t(width) * 6);
        }
        break;
    case FIT_RGBA16:
        for (int y = 0; y < height; ++y) {
            // Copied by pixel, as the source has four samples to the target's three.
            const FIRGBA16 *s = reinterpret_cast<const FIRGBA16 *>(bits + int64_t(y) * pitch);
            uint16_t *t = targetRow(target, width, height, y);
            for (int x = 0; x < width; ++x, t += 3) {
                t[0] = s[x].red;
                t[1] = s[x].green;
                t[2] = s[x].blue;
            }
        }
        break;
    case FIT_FLOAT:
        convertStretchedFloat(bitmap, target, width, height, 1);
        break;
    case FIT_RGBAF:
        convertStretchedFloat(bitmap, target, width, height, 4);
        break;
    case FIT_RGBF:
        printf("Image Type: FIT_RGBF - MT: %d\r\n", multithreaded ? 1 : 0);
        fflush(stdout);
        if (multithreaded) {
            MP_MT_ConvertFreeImageRGBFToRGB48(width, height, bitmap, pitch, target);
        } else {
            // With gamma 2 the exponent is 0.5, so a sample of 0.25 becomes 0.5 and is scaled to
            // 32767.5 before the clamp. Samples above 1 end at 65535.
            const float exponent = 1.0f / MP_UI_GetGamma();
            for (int y = 0; y < height; ++y) {
                const FIRGBF *s = reinterpret_cast<const FIRGBF *>(bits + int64_t(y) * pitch);
                uint16_t *t = targetRow(target, width, height, y);
                for (int x = 0; x < width; ++x, t += 3) {
                    const float v[3] = {s[x].red, s[x].green, s[x].blue};
                    for (int c = 0; c < 3; ++c) {
                        // Negative and NaN samples give 0, +Inf 65535.
                        t[c] = uint16_t(MP_TruncClamp(
                            v[c] > 0.0f ? std::pow(v[c], exponent) * 65535.0f : 0.0f, 0, 65535));
                    }
                }
            }
        }
        break;
    default:
        break;
    }
    // Frees the temporary copy, if one was made, after the last read of its bits.
    if (copy24)
        FreeImage_Unload(copy24);
    // Gets the original type and runs on success alone; the early returns above leave the engine's
    // flag as it was.
    FinishBitmapConversion(type);
    return true;
}

void FinishBitmapConversion(FREE_IMAGE_TYPE type)
{
    // Written for non-float types too, so that a flag set by an earlier float picture is cleared.
    MP_UI_SetFloatImage(type == FIT_FLOAT || type == FIT_RGBF || type == FIT_RGBAF ? 1 : 0);
    // The service is optional and may be unset.
    if (GetFormatServices().applyLuminanceWeights)
        GetFormatServices().applyLuminanceWeights();
}
