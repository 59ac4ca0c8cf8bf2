// The batch-processing exposure: maps and buffers of the working size only.
#include "exposure/CExposureBatch.h"

#include <cstdlib>
#include <cstring>

#include "engine/image_utils.h"
#include "engine/pixel_math.h"
#include "engine/resampling.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"

// Takes an exposure from a decoded bitmap to working images and maps for a batch run.
// SetSizeFromBitmap() must come first: it fixes the full and preview sizes, and PrepareImage()
// refuses a bitmap that differs from them. LoadFromBitmap() runs PrepareImage(), which allocates,
// converts and, in preview mode, scales down and drops the full-size image. Allocate() and Clear()
// share the fresh flags, which spare new maps a second zeroing.
bool CExposureBatch::Allocate()
{
    const bool preview = ExposurePreviewMode();
    const size_t count =
        preview ? MP_PixelCount(m_iPreviewWidth, m_iPreviewHeight) : MP_PixelCount(m_iWidth, m_iHeight);
    uint16_t *&weight = preview ? m_pPreviewWeightMap : m_pWeightMap;
    int16_t *&deghost = preview ? m_pPreviewDeGhostMap : m_pDeGhostMap;
    std::free(weight);
    weight = nullptr;
    bool newDeGhost = false;
    bool ok = count > 0;
    if (ok) {
        weight = static_cast<uint16_t *>(std::calloc(count, 2));
        // An existing de-ghost map is kept with its contents, while the weight map is always
        // replaced.
        if (!deghost) {
            deghost = static_cast<int16_t *>(std::calloc(count, 2));
            newDeGhost = true;
        }
        ok = weight && deghost;
        if (!ok)
            ReportOutOfMemory();
    }
    (preview ? m_bFreshPreviewDeGhost : m_bFreshDeGhost) = newDeGhost;
    ok = ok && IExposure::Allocate();
    // The flags may stand only during the base call above; left set, they would make a later
    // Clear() skip a used map.
    m_bFreshDeGhost = m_bFreshPreviewDeGhost = false;
    if (ok)
        return true;
    std::free(weight);
    weight = nullptr;
    // Only a map obtained in this call is taken back; one that existed before survives the
    // failure.
    if (newDeGhost) {
        std::free(deghost);
        deghost = nullptr;
    }
    FreeImageBuffers();
    return false;
}

void CExposureBatch::Clear()
{
    const bool preview = ExposurePreviewMode();
    const size_t count =
        preview ? MP_PixelCount(m_iPreviewWidth, m_iPreviewHeight) : MP_PixelCount(m_iWidth, m_iHeight);
    uint16_t *weight = preview ? m_pPreviewWeightMap : m_pWeightMap;
    int16_t *deghost = preview ? m_pPreviewDeGhostMap : m_pDeGhostMap;
    // Buffers that Allocate() has just obtained zeroed are left untouched.
    if (weight && !m_bFreshBuffers)
        std::memset(weight, 0, count * 2);
    // The de-ghost map needs its own flag because Allocate() may have kept an old one that still
    // holds data.
    if (deghost && !(m_bFreshBuffers && (preview ? m_bFreshPreviewDeGhost : m_bFreshDeGhost)))
        std::memset(deghost, 0, count * 2);
    IExposure::Clear();
}

bool CExposureBatch::SetSizeFromBitmap(const QString &filePath, FIBITMAP *bitmap)
{
    if (!bitmap)
        return false;
    SetFilePath(filePath);
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    // The limit is inclusive: 4000 x 3000 gives exactly 12.0 and passes, 4001 x 3000 gives 12.003
    // and is refused with the sizes unchanged.
    if (double(width) * double(height) / 1000000.0 > 12.0)
        return false;
    m_iWidth = width;
    m_iHeight = height;
    // The batch window's previews are small: 0.05 megapixels. The call also
    // stores that ratio as the core's exposure-series scaling factor.
    float pw = 0.0f;
    float ph = 0.0f;
    MP_UI_CalcMaxMegapixelSize(float(width), float(height), 0.05f, &pw, &ph, nullptr);
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    return true;
}

bool CExposureBatch::LoadFromBitmap(FIBITMAP *bitmap, float rawPreviewLuminance)
{
    if (!PrepareImage(&bitmap, rawPreviewLuminance))
        return false;
    // Measured on the preview because in preview mode the full-size image is already gone here.
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iPreviewWidth), float(m_iPreviewHeight), m_pPreviewImage);
    return true;
}

bool CExposureBatch::PrepareImage(FIBITMAP **bitmapRef, float rawPreviewLuminance)
{
    FIBITMAP *bitmap = bitmapRef ? *bitmapRef : nullptr;
    // Old buffers go before the checks, so a refused bitmap does not leave the previous picture
    // behind.
    FreeImageBuffers();
    FreeWeightMaps();
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return false;
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    // A bitmap of another size than the exposure would be written past its buffers.
    if (width < 500 || height < 500 || width != m_iWidth || height != m_iHeight)
        return false;
    if (!Allocate())
        return false;
    own_FreeImage_ConvertToRGB16(bitmap, m_pImage, true);
    MatchRawPreviewLuminance(rawPreviewLuminance);
    // The full-size image serves only as the source of the preview here, so it is freed once
    // scaled.
    if (ExposurePreviewMode()) {
        MP_UI_zoomPreviewPicture(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth),
                                 float(m_iWidth), float(m_iHeight), 0.0f, 0.0f, float(m_iWidth), float(m_iHeight),
                                 m_pImage, m_pPreviewImage);
        std::free(m_pImage);
        m_pImage = nullptr;
    }
    return true;
}
