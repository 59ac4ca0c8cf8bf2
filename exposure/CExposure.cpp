// One exposure of a series: buffers, preparation of a loaded bitmap, re-exposure,
// synthetic exposures, reload and the geometry operations.
#include "exposure/CExposure.h"

#include <QCoreApplication>
#include <QMutex>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/progress_stages.h"
#include "engine/run_kernel.h"
#include "engine/resampling.h"
#include "engine/setting_guard.h"
#include "exposure/CImageLoader.h"
#include "formats/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"
#include "exposure/noise_estimate.h"
#include "exposure/rescale_bitmap.h"
#include "operators/tone/combined_prepass.h"
#include "operators/detail/denoise_hd.h"
#include "operators/detail/denoise_median.h"
#include "operators/tone/reexposure.h"
#include "engine/views/display_conversion.h"

namespace {

// The context must equal the one given to QT_TRANSLATE_NOOP, otherwise the lookup finds nothing
// and the source text is shown.
QString trExposure(const char *text) { return QCoreApplication::translate("IExposure", text); }

// Bradford-adapted D50 RGB -> XYZ matrices of the three colour spaces of the
// import dialog (sRGB, Adobe RGB (1998), ProPhoto RGB), row by row, and the
// D50 XYZ -> sRGB matrix.
const float kRgbToXyz[3][9] = {
    {0.436075f, 0.385065f, 0.143080f, 0.222504f, 0.716879f, 0.060617f, 0.013932f, 0.097105f, 0.714173f},
    {0.609756f, 0.205240f, 0.149224f, 0.311124f, 0.625656f, 0.063220f, 0.019481f, 0.060890f, 0.744839f},
    {0.797675f, 0.135192f, 0.031353f, 0.288040f, 0.711874f, 0.000086f, 0.000000f, 0.000000f, 0.825210f},
};
// One target for all three sources: whatever space the file is in, the prepared image ends in
// sRGB.
const float kXyzToSrgb[9] = {3.133856f, -1.616867f, -0.490615f, -0.978768f, 1.916141f,
                             0.033454f,  0.071945f,  -0.228991f, 1.405243f};

// The spline row of six points (0, 1), (0.2, 1) ... (1, 1): x at even, y at odd indices.
void writeFlatSpline(float *row)
{
    // Fills 12 floats, so the row passed in needs room for at least that many.
    for (int i = 0; i < 6; ++i) {
        row[2 * i] = 0.2f * float(i);
        row[2 * i + 1] = 1.0f;
    }
}

// A record as the import corrections pass it: the globals set, every row zero.
void initImportRecord(Params &record)
{
    // Must come first, as it would wipe the fields set below.
    std::memset(&record, 0, sizeof(record));
    record.loopstep = 1;
    MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
    record.previewscalingfactor = 1.0f;
    record.kernel_exponent = MP_UI_GetKernelExponent();
}

// Runs an operator by kernel name on the image in place, without progress.
int runOperator(const char *kernel, int width, int height, uint16_t *image, Params *record)
{
    if (!image || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    return MP_RunKernel(kernel, width, height, image, image, 6, 6, record, -1, 0.0f, 0.0f);
}

// Rotation and mirroring through one temporary copy; T is the sample type,
// C the samples per pixel. kind: 0 left, 1 right, 2 mirror, 3 flip.
template <typename T, int C>
void transformBuffer(T *buffer, int width, int height, int kind, void *temp)
{
    // A missing buffer is skipped, so an exposure without a map or preview can still be turned.
    if (!buffer || width <= 0 || height <= 0)
        return;
    const size_t count = MP_PixelCount(width, height) * C;
    T *src = static_cast<T *>(temp);
    // temp must hold the whole buffer. Writing straight from the buffer would overwrite pixels
    // that are still to be moved.
    std::memcpy(src, buffer, count * sizeof(T));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const T *s = src + (int64_t(y) * width + x) * C;
            int64_t d = 0;
            // For a 4 x 3 image, turning left sends pixel (3, 0) to index 0 and (0, 0) to index 9,
            // the start of the fourth row of the 3 x 4 result. Turning right sends (0, 0) to index
            // 2, the end of the first row.
            switch (kind) {
            case 0: // (x, y) -> (y, width - 1 - x), new width = height
                d = int64_t(width - 1 - x) * height + y;
                break;
            case 1: // (x, y) -> (height - 1 - y, x)
                d = int64_t(x) * height + (height - 1 - y);
                break;
            case 2:
                d = int64_t(y) * width + (width - 1 - x);
                break;
            default:
                d = int64_t(height - 1 - y) * width + x;
                break;
            }
            std::memcpy(buffer + d * C, s, C * sizeof(T));
        }
    }
}

} // namespace

CExposure::CExposure() = default;

CExposure::~CExposure()
{
    FreeWeightMaps();
    FreeDeGhostMaps();
}

// The pointers are reset so that a second call, as from the destructor, frees nothing twice.
void CExposure::FreeWeightMaps()
{
    std::free(m_pWeightMap);
    m_pWeightMap = nullptr;
    std::free(m_pPreviewWeightMap);
    m_pPreviewWeightMap = nullptr;
}

// The null pointers also tell Allocate() to create new maps; as long as they are set it keeps the
// old ones.
void CExposure::FreeDeGhostMaps()
{
    std::free(m_pDeGhostMap);
    m_pDeGhostMap = nullptr;
    std::free(m_pPreviewDeGhostMap);
    m_pPreviewDeGhostMap = nullptr;
}

void CExposure::ReportFileMessage(int stage, const QString &text, int severity) const
{
    ExposureReportText(stage, m_sFileName + QStringLiteral(": ") + text, severity);
}

void CExposure::SetFilePath(const QString &path)
{
    m_sFilePath = path;
    m_sFileName = ExtractFileName(path);
}

// Weight maps are replaced on each call, while de-ghost maps that exist are kept with their
// corrections. Kept maps must already fit the current size. On failure this call's own allocations
// are released and kept de-ghost maps stay.
bool CExposure::Allocate()
{
    const size_t full = MP_PixelCount(m_iWidth, m_iHeight);
    const size_t preview = MP_PixelCount(m_iPreviewWidth, m_iPreviewHeight);
    // Weight maps of an earlier size would leak; de-ghost maps survive.
    FreeWeightMaps();
    bool newDeGhost = false;
    bool newPreviewDeGhost = false;
    // An empty size fails without a memory message, since nothing was requested.
    bool ok = full > 0 && preview > 0;
    if (ok) {
        m_pWeightMap = static_cast<uint16_t *>(std::calloc(full, 2));
        if (!m_pDeGhostMap) {
            // A new de-ghost map starts without corrections even after the
            // first Clear() has stopped clearing them.
            m_pDeGhostMap = static_cast<int16_t *>(std::calloc(full, 2));
            newDeGhost = true;
        }
        m_pPreviewWeightMap = static_cast<uint16_t *>(std::calloc(preview, 2));
        if (!m_pPreviewDeGhostMap) {
            m_pPreviewDeGhostMap = static_cast<int16_t *>(std::calloc(preview, 2));
            newPreviewDeGhost = true;
        }
        ok = m_pWeightMap && m_pDeGhostMap && m_pPreviewWeightMap && m_pPreviewDeGhostMap;
        if (!ok)
            ReportOutOfMemory();
    }
    // Valid only during the base class call below and reset right after it, so that a later
    // Clear() does not take old maps for freshly zeroed ones.
    m_bFreshDeGhost = newDeGhost;
    m_bFreshPreviewDeGhost = newPreviewDeGhost;
    ok = ok && IExposure::Allocate();
    m_bFreshDeGhost = m_bFreshPreviewDeGhost = false;
    if (ok)
        return true;
    // Nothing half-built stays behind.
    FreeWeightMaps();
    // Only maps created by this call are dropped; one that existed before still holds corrections.
    if (newDeGhost) {
        std::free(m_pDeGhostMap);
        m_pDeGhostMap = nullptr;
    }
    if (newPreviewDeGhost) {
        std::free(m_pPreviewDeGhostMap);
        m_pPreviewDeGhostMap = nullptr;
    }
    FreeImageBuffers();
    return false;
}

void CExposure::Clear()
{
    const size_t full = MP_PixelCount(m_iWidth, m_iHeight);
    const size_t preview = MP_PixelCount(m_iPreviewWidth, m_iPreviewHeight);
    // Buffers that Allocate() has just obtained zeroed are left untouched.
    if (m_pWeightMap && !m_bFreshBuffers)
        std::memset(m_pWeightMap, 0, full * 2);
    if (m_pPreviewWeightMap && !m_bFreshBuffers)
        std::memset(m_pPreviewWeightMap, 0, preview * 2);
    // The de-ghost maps are cleared by the first Clear() only. Later calls reset the weights but
    // let the corrections survive, for instance when a picture is loaded again.
    if (!m_bDeGhostMapsCleared) {
        // Clearing is skipped only when the buffers and this map are both new; a kept map still
        // has to be wiped the first time.
        if (m_pDeGhostMap && !(m_bFreshBuffers && m_bFreshDeGhost))
            std::memset(m_pDeGhostMap, 0, full * 2);
        if (m_pPreviewDeGhostMap && !(m_bFreshBuffers && m_bFreshPreviewDeGhost))
            std::memset(m_pPreviewDeGhostMap, 0, preview * 2);
        m_bDeGhostMapsCleared = true;
    }
    IExposure::Clear();
}

// Takes over path, image size and preview size, but allocates nothing and does not unload the
// bitmap, which stays with the caller in success and failure alike.
bool CExposure::SetSizeFromBitmap(const QString &filePath, FIBITMAP *bitmap)
{
    if (!bitmap) {
        // The name comes from the argument because m_sFileName does not belong to this file yet.
        ExposureReportText(MP_STAGE_LOAD_IMAGES,
                           ExtractFileName(filePath) + QStringLiteral(": ") +
                               trExposure(QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden.")),
                           2);
        return false;
    }
    // Set before the size check, so that the message about a too large file carries the right
    // name.
    SetFilePath(filePath);
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    // Computed in double, so large sides cannot overflow. 4000 x 3000 is exactly 12.0 and passes;
    // 4000 x 3001 is refused, with the old width and height left in place.
    if (double(width) * double(height) / 1000000.0 > 12.0) {
        ReportFileMessage(
            1, trExposure(QT_TRANSLATE_NOOP("IExposure", "Bilddatei übersteigt die Maximalgröße der 32-Bit Version.")),
            2);
        return false;
    }
    m_iWidth = width;
    m_iHeight = height;
    // The loader that scaled the picture says its own size afterwards.
    m_iFileWidth = width;
    m_iFileHeight = height;
    float pw = 0.0f;
    float ph = 0.0f;
    MP_UI_CalcMaxMegapixelSize(float(width), float(height), MP_UI_GetPreviewMegapixelLimit(), &pw, &ph, nullptr);
    // The fractional part is cut off, so the preview does not exceed the size calculated.
    m_iPreviewWidth = int(pw);
    m_iPreviewHeight = int(ph);
    return true;
}

bool CExposure::LoadFromBitmap(FIBITMAP *bitmap, float rawPreviewLuminance)
{
    // PrepareImage frees and allocates the buffers itself (releasing the
    // bitmap when that fails), so an allocation here first would only be
    // thrown away.
    if (!PrepareImage(&bitmap, rawPreviewLuminance))
        return false;
    // Measured last, on the pixels as all import corrections left them.
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage, true);
    return true;
}

// Takes over the bitmap and turns it into the prepared image: conversion, raw brightness match,
// luminance denoise, hot pixels, combined pre-pass, preview. The steps work in place on m_pImage,
// so each sees the result of the one before. Width and height must be set beforehand, for example
// by SetSizeFromBitmap().
bool CExposure::PrepareImage(FIBITMAP **bitmapRef, float rawPreviewLuminance)
{
    FIBITMAP *bitmap = bitmapRef ? *bitmapRef : nullptr;
    // The caller's pointer is cleared at once, because the bitmap is unloaded here on every path,
    // including the failures.
    if (bitmapRef)
        *bitmapRef = nullptr;
    // Released before the checks and the new allocation: old and new pixels are not held together,
    // but a failure from here on leaves the exposure without an image.
    FreeImageBuffers();
    FreeWeightMaps();
    // A bitmap of another size than the exposure would be written past its buffers.
    if (!bitmap || int(FreeImage_GetWidth(bitmap)) != m_iWidth || int(FreeImage_GetHeight(bitmap)) != m_iHeight) {
        if (bitmap)
            FreeImage_Unload(bitmap);
        ReportFileMessage(1, trExposure(QT_TRANSLATE_NOOP("IExposure", "Datei konnte nicht geladen werden.")), 2);
        return false;
    }
    // A bitmap the conversion reads fills the whole image, so its block
    // needs no clearing first; one it refuses leaves the block untouched,
    // which is then cleared, as is one whose conversion an abort cut short
    // (its pool tasks do not run then).
    m_bImageWrittenWhole = IsRGB48Convertible(bitmap);
    const bool allocated = Allocate();
    m_bImageWrittenWhole = false;
    if (!allocated) {
        FreeImage_Unload(bitmap);
        return false;
    }
    const int debug = MP_UI_GetDebugOutput();
    double stamp = MP_GetTime();
    if (!own_FreeImage_ConvertToRGB16(bitmap, m_pImage, true) || MP_UI_GetAbort() != 0)
        std::memset(m_pImage, 0, MP_PixelCount(m_iWidth, m_iHeight) * 6);
    if (debug)
        printf("%11.4f ms own_FreeImage_ConvertToRGB16\n", MP_GetElapsedTime(stamp));
    // All pixels are in m_pImage now; unloading here keeps the bitmap from taking up memory during
    // the operators.
    FreeImage_Unload(bitmap);

    // Done before the denoising, so that noise and brightness are measured on the corrected
    // pixels.
    MatchRawPreviewLuminance(rawPreviewLuminance);

    const SImportOptions options = ExposureImportOptions();
    const float strength = options.fDenoiseStrength;

    // Luminance denoise.
    if (options.bDenoise && (options.iDenoiseQuality == 1 || options.iDenoiseQuality == 2)) {
        // A record of its own, so nothing of this run reaches record B. Quality 0 is not handled
        // here but by the smoothing of the pre-pass.
        Params record;
        initImportRecord(record);
        const float noise = MP_UI_EstimateDeNoise(m_iWidth, m_iHeight, m_pImage, 2);
        float a = 0.1f;
        if (options.bDenoiseDark) {
            // The exponent runs from 0.08 for black to 0.12 for white and meets the default 0.1 at
            // L = 0.5. For a strength below 1 a smaller exponent gives a larger factor: 0.5 yields
            // about 0.94 at L = 0.25 and 0.92 at L = 1.
            const float L = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
            a = 0.12f - (1.0f - L) * 0.04f;
        }
        const float sigma = std::pow(noise, 0.75f);
        const MP_LumHDControls lum(record);
        // With noise 0.0625 sigma is 0.125; strength 0.5 and a = 0.1 then give about 0.93 * 0.125
        // = 0.117. The clamp holds very noisy pictures at 1.
        lum.sharpness() = MP_clamp(std::pow(strength, a) * sigma, 0.0f, 1.0f);
        if (debug)
            printf("DeNoiseLumHD -> sigma: %f -> %f\n", sigma, lum.sharpness());
        lum.quality() = options.iDenoiseQuality == 2 ? 0.445f : 0.112f;
        writeFlatSpline(lum.mask());
        lum.combo()[0] = 0.0f;    // blend mode
        lum.combo()[1] = 100.0f;  // opacity, percent
        runOperator(KernelName::MP_calcPixelDeNoiseLumHD, m_iWidth, m_iHeight, m_pImage, &record);
    }

    // Record B: hot pixels, then the combined pre-pass.
    Params recordB;
    initImportRecord(recordB);
    if (options.bDenoise && options.bDenoiseHotPixel) {
        // Switches the panorama mode to 1 for this block only; the guard puts the user's setting
        // back when the block ends.
        MP_SettingGuard panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
        ReportFileMessage(2, trExposure(QT_TRANSLATE_NOOP("IExposure", "Hotpixel werden entfernt")), 0);
        const MP_DeNoiseMedianControls median(recordB);
        median.strength() = 1.0f;
        writeFlatSpline(median.mask());
        median.combo()[0] = 0.0f;
        median.combo()[1] = 100.0f;
        runOperator(KernelName::MP_calcPixelDeNoiseMedian, m_iWidth, m_iHeight, m_pImage, &recordB);
    }
    // The same record goes on to the pre-pass, with what the median run left
    // in the rows the pre-pass does not set.
    const MP_PrePassControls prePass(recordB);
    prePass.darkWeight() = 0.0f;
    // Collects what was asked for: 1 dark areas, 2 white balance, 4 smoothing, 8 colour space.
    // White balance with smoothing makes 6. The value only selects the operator below; the
    // settings themselves travel in the record.
    int flags = 0;
    if (options.bOptimize && options.bOptimizeDarkGrey) {
        ReportFileMessage(2, trExposure(QT_TRANSLATE_NOOP("IExposure", "dunkle Bereiche werden optimiert")), 0);
        flags = 1;
        prePass.darkWeight() = 1.0f;
    }
    float *white = prePass.white();
    // Gains of 1 stand for no white balance and stay unless the option replaces them.
    white[0] = white[1] = white[2] = 1.0f;
    if (options.bWhiteBalance) {
        ReportFileMessage(2, trExposure(QT_TRANSLATE_NOOP("IExposure", "Weißabgleich wird berechnet")), 0);
        flags += 2;
        // A negative result makes MP_GetWhiteValue use the average colour of the image; otherwise
        // it derives the gains from the temperature.
        const float kelvin = ImportWhiteBalanceKelvin(options.fWhiteBalanceTemperature);
        stamp = MP_GetTime();
        MP_GetWhiteValue(kelvin, float(m_iWidth), float(m_iHeight), m_pImage, &white[0], &white[1], &white[2]);
        printf("%11.4f ms MP_GetWhiteValue r:%f g:%f b:%f\n", MP_GetElapsedTime(stamp), white[0], white[1],
               white[2]);
    }
    // Stays at -1 unless smoothing is requested; the denoise option puts a value from the strength
    // in its place.
    prePass.smoothing() = -1.0f;
    if (options.bDenoise && options.iDenoiseQuality == 0) {
        ReportFileMessage(2, trExposure(QT_TRANSLATE_NOOP("IExposure", "Entrauschen wird berechnet")), 0);
        flags += 4;
        // The root lifts weak settings: a strength of 0.25 becomes 0.5.
        prePass.smoothing() = std::sqrt(strength);
        if (options.bDenoiseDark) {
            stamp = MP_GetTime();
            const float L = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
            // Moves the value towards 1 the darker the picture is: 0.5 at L = 0.2 becomes 0.5 +
            // 0.5 * 0.8 = 0.9, while L = 1 leaves it alone.
            prePass.smoothing() += (1.0f - prePass.smoothing()) * (1.0f - L);
            printf("%11.4f ms MP_UI_GetAverageLuminance Lum:%f -> Schärfe:%f\n", MP_GetElapsedTime(stamp), L,
                   prePass.smoothing());
        }
    }
    // Filled in even without the colour space option, because the pre-pass may run for one of the
    // other flags and would otherwise find zero matrices in the record.
    std::memcpy(prePass.toXyz(), kRgbToXyz[0], sizeof(kRgbToXyz[0]));
    std::memcpy(prePass.fromXyz(), kXyzToSrgb, sizeof(kXyzToSrgb));
    if (options.bColorspace) {
        const int i = options.iColorspaceIndex;
        if (i >= 0 && i < 3)
            std::memcpy(prePass.toXyz(), kRgbToXyz[i], sizeof(kRgbToXyz[i]));
        // Index 0 is sRGB, already the target space, so it alone gives no reason to run an
        // operator.
        if (i != 0)
            flags += 8;
    }
    // A colour space change on its own has a dedicated operator. Any combination, or another
    // single flag, goes through the pre-pass; with flags 0 the image is left as it is.
    if (flags == 8) {
        runOperator(KernelName::MP_calcPixelColorSpaceConversion, m_iWidth, m_iHeight, m_pImage, &recordB);
    } else if (flags > 0) {
        MP_SettingGuard panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode, 1);
        runOperator(KernelName::MP_calcPixelCombinedPrePass, m_iWidth, m_iHeight, m_pImage, &recordB);
    }

    // The alignment rebuilds the preview itself.
    if (options.bAlignment && (options.bAlignDisplacement || options.bAlignDetail || options.bAlignMicroDetails))
        return true;
    // Built last, so the preview shows all the corrections made above.
    stamp = MP_GetTime();
    // The same pixels as the single-threaded resampler, on the thread pool.
    MP_MT_zoomPreviewPicture(float(m_iPreviewWidth), float(m_iPreviewHeight), float(m_iPreviewWidth),
                             float(m_iWidth), float(m_iHeight), 0.0f, 0.0f, float(m_iWidth), float(m_iHeight),
                             m_pImage, m_pPreviewImage);
    if (debug)
        printf("%11.4f ms MP_UI_zoomPreviewPicture(%d,%d) to (%d,%d)\n", MP_GetElapsedTime(stamp), m_iWidth,
               m_iHeight, m_iPreviewWidth, m_iPreviewHeight);
    fflush(stdout);
    return true;
}

// Frees the full-size picture when the program works on previews. The size fields and maps stay,
// and the null pointer shows the other methods that the pixels are gone.
void CExposure::ReleaseFullBuffer()
{
    if (ExposurePreviewMode()) {
        std::free(m_pImage);
        m_pImage = nullptr;
    }
}

void CExposure::MatchRawPreviewLuminance(float rawPreviewLuminance)
{
    // Written as a negated comparison so that NaN returns as well as the -1 that stands for no raw
    // preview.
    if (!(rawPreviewLuminance >= 0.0f))
        return;
    // Put back in reverse order when the scope ends.
    MP_SettingGuard forceMode(MP_UI_GetCalcForceMode, MP_UI_SetCalcForceMode, MP_CALCMODE_CPU);
    MP_SettingGuard debug(MP_UI_GetDebugOutput, MP_UI_SetDebugOutput, 0);
    // Declares the loaded pixels neutral, since ReExpose() starts from the value in this field.
    m_fExposureValue = 0.5f;
    const float L = MP_UI_GetAverageLuminanceFull(float(m_iWidth), float(m_iHeight), m_pImage);
    const float d = rawPreviewLuminance - L;
    // The small exponent reacts strongly to small differences: d = 0.1 gives 0.5 + 0.5 * 0.668 =
    // 0.83 and d = -0.1 gives 0.17. Equal brightness gives 0.5, no change, and d = -1 is raised
    // from 0 to 0.01.
    const float v = MP_clamp(0.5f + 0.5f * MP_sign(d) * std::pow(std::fabs(d), 0.175f), 0.01f, 1.0f);
    ReExpose(v);
    // The correction becomes part of the pixels.
    m_fExposureValue = 0.5f;
    printf("RAWlum (%f): %f -> %f (%f)\r\n", rawPreviewLuminance, L, m_fAvgLuminance, v);
    fflush(stdout);
}

// Changes preview and full image from the exposure value they carry now to the new one. The pixels
// are overwritten, so m_fExposureValue must match them at all times for the next call to start
// from the right point.
void CExposure::ReExpose(float exposureValue)
{
    Params record;
    std::memset(&record, 0, sizeof(record));
    MP_ReExposeControls(record).from() = m_fExposureValue;
    MP_ReExposeControls(record).to() = exposureValue;
    if (m_pPreviewImage)
        runOperator(KernelName::MP_calcPixelReExposePicture, m_iPreviewWidth, m_iPreviewHeight, m_pPreviewImage,
                    &record);
    // The driver may change the record: the full run gets it afresh.
    std::memset(&record, 0, sizeof(record));
    MP_ReExposeControls(record).from() = m_fExposureValue;
    MP_ReExposeControls(record).to() = exposureValue;
    if (m_pImage)
        runOperator(KernelName::MP_calcPixelReExposePicture, m_iWidth, m_iHeight, m_pImage, &record);
    // Set only after both runs, which still needed the old value as their start.
    m_fExposureValue = exposureValue;
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
}

// Computes this exposure from another one's pixels, or, with a null source, turns it back into the
// picture of its own file.
bool CExposure::MakeSynthetic(CExposure *source, float exposureValue)
{
    if (!source) {
        // Without a file there is nothing to return to, so the exposure stays synthetic.
        if (m_sFilePath.isEmpty())
            return false;
        m_bSynthetic = false;
        return Reload();
    }
    // An exposure without pixels takes over the source's sizes. One that has an image keeps its
    // own, and the comparison below decides whether they match.
    if (!m_pImage) {
        m_iWidth = source->m_iWidth;
        m_iHeight = source->m_iHeight;
        m_iFileWidth = source->m_iFileWidth;
        m_iFileHeight = source->m_iFileHeight;
        m_iPreviewWidth = source->m_iPreviewWidth;
        m_iPreviewHeight = source->m_iPreviewHeight;
        if (!Allocate())
            return false;
    }
    // In preview mode only the preview pair is read and written; the full image is not computed.
    const bool preview = ExposurePreviewMode();
    const int width = preview ? m_iPreviewWidth : m_iWidth;
    const int height = preview ? m_iPreviewHeight : m_iHeight;
    uint16_t *from = preview ? source->m_pPreviewImage : source->m_pImage;
    uint16_t *to = preview ? m_pPreviewImage : m_pImage;
    const int fromWidth = preview ? source->m_iPreviewWidth : source->m_iWidth;
    const int fromHeight = preview ? source->m_iPreviewHeight : source->m_iHeight;
    // Buffers of different sizes cannot be computed from each other.
    if (!from || !to || fromWidth != width || fromHeight != height)
        return false;
    // The synthetic state is recorded only now that all checks have passed.
    m_bSynthetic = true;
    // A negative value asks for the neutral exposure 0.5.
    m_fExposureValue = exposureValue < 0.0f ? 0.5f : exposureValue;
    // Remembers which pair of buffers was computed, since the other one does not hold this result.
    m_bSyntheticFromPreview = preview;
    Params record;
    std::memset(&record, 0, sizeof(record));
    MP_UI_GetLuminanceWeights(&record.lumr, &record.lumg, &record.lumb);
    // Starts from 0.5 and the source's pixels, not from this exposure's earlier result, so
    // repeated calls with different values do not add up.
    MP_ReExposeControls(record).from() = 0.5f;
    MP_ReExposeControls(record).to() = m_fExposureValue;
    MP_RunKernel(KernelName::MP_calcPixelReExposePicture, width, height, from, to, 6, 6, &record, -1, 0.0f, 0.0f);
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(width), float(height), to);
    return true;
}

// Loads the file again and prepares it like a first import, blocking until the loader is done. The
// picture must have the size the exposure has now, so after a crop that changed the size it is
// refused.
bool CExposure::Reload()
{
    ExposureAddStage(MP_STAGE_LOAD_IMAGES);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Ladevorgang"));
    CImageLoader loader;
    loader.AddFile(m_sFilePath, true);
    loader.Run();
    // An empty list is treated as a failed load.
    FIBITMAP *bitmap = loader.m_bitmaps.isEmpty() ? nullptr : loader.m_bitmaps[0];
    // -1 makes MatchRawPreviewLuminance() return without doing anything.
    const float luminance = loader.m_luminances.isEmpty() ? -1.0f : loader.m_luminances[0];
    bitmap = RescaleBitmap(bitmap, -1.0f, 0, 0);
    m_bExifLoaded = false;
    if (!bitmap) {
        ReportFileMessage(
            1, trExposure(QT_TRANSLATE_NOOP("IExposure", "Die Bilddatei konnte nicht neu geladen werden")), 2);
        return false;
    }
    // PrepareImage() makes the same comparison, but only after it has freed the buffers. Checking
    // here lets the present pixels survive a picture that does not fit.
    if (int(FreeImage_GetWidth(bitmap)) != m_iWidth || int(FreeImage_GetHeight(bitmap)) != m_iHeight) {
        ReportFileMessage(
            1, trExposure(QT_TRANSLATE_NOOP("IExposure", "Die neu geladene Bilddatei hat nicht die passene Auflösung")),
            2);
        FreeImage_Unload(bitmap);
        return false;
    }
    // The bitmap is already unloaded when this fails, so it must not be released a second time.
    if (!PrepareImage(&bitmap, luminance))
        return false;
    const double stamp = MP_GetTime();
    m_fAvgLuminance = MP_UI_GetAverageLuminance(float(m_iWidth), float(m_iHeight), m_pImage);
    printf("%11.4f ms MP_UI_GetAverageLuminance\n", MP_GetElapsedTime(stamp));
    fflush(stdout);
    // The pixels come fresh from the file, so an earlier re-exposure no longer applies.
    m_fExposureValue = 0.5f;
    return true;
}

void CExposure::Crop(int left, int top, int right, int bottom, bool rebuildPreview)
{
    // A rectangle reaching outside the image is clamped to it.
    left = std::clamp(left, 0, std::max(0, m_iWidth));
    right = std::clamp(right, 0, std::max(0, m_iWidth));
    top = std::clamp(top, 0, std::max(0, m_iHeight));
    bottom = std::clamp(bottom, 0, std::max(0, m_iHeight));
    // Edges given in the wrong order make this negative, and the exposure is left untouched like
    // with an empty rectangle.
    const int newWidth = right - left;
    const int newHeight = bottom - top;
    if (newWidth <= 0 || newHeight <= 0)
        return;

    // Rows move in place towards the top-left corner: every target lies at or
    // before its source, so a forward memmove never overwrites unread rows.
    for (int r = 0; r < newHeight; ++r) {
        if (m_pImage)
            std::memmove(m_pImage + int64_t(r) * newWidth * 3, m_pImage + (int64_t(top + r) * m_iWidth + left) * 3,
                         size_t(newWidth) * 6);
        if (m_pDeGhostMap)
            std::memmove(m_pDeGhostMap + int64_t(r) * newWidth, m_pDeGhostMap + int64_t(top + r) * m_iWidth + left,
                         size_t(newWidth) * 2);
    }
    // Taken before the preview size changes; it says how many pixels the present preview buffers
    // are known to hold.
    const size_t oldPreview = MP_PixelCount(m_iPreviewWidth, m_iPreviewHeight);
    // The part kept, in the file's pixels.
    m_iFileWidth = int(std::lround(double(m_iFileWidth) * newWidth / std::max(1, m_iWidth)));
    // Scaled and rounded: with a file height of 4000 and an image height of 2000, keeping 500 rows
    // means 1000 rows of the file.
    m_iFileHeight = int(std::lround(double(m_iFileHeight) * newHeight / std::max(1, m_iHeight)));
    // Not earlier: the row moves and the file size above calculate with the old width and height.
    m_iWidth = newWidth;
    m_iHeight = newHeight;
    float pw = 0.0f;
    float ph = 0.0f;
    MP_UI_CalcMaxMegapixelSize(float(newWidth), float(newHeight), MP_UI_GetPreviewMegapixelLimit(), &pw, &ph, nullptr);
    const int newPreviewWidth = int(pw);
    const int newPreviewHeight = int(ph);
    const size_t newPreview = MP_PixelCount(newPreviewWidth, newPreviewHeight);
    // New buffers are needed only when the preview gets more pixels; otherwise the present ones
    // are reused, larger than necessary.
    if (newPreview > oldPreview) {
        // All three are obtained before an old one is freed, so a failure cannot leave a mix of
        // old and new buffers.
        uint16_t *image = static_cast<uint16_t *>(std::calloc(newPreview, 6));
        uint16_t *weight = static_cast<uint16_t *>(std::calloc(newPreview, 2));
        int16_t *deghost = static_cast<int16_t *>(std::calloc(newPreview, 2));
        if (!image || !weight || !deghost) {
            std::free(image);
            std::free(weight);
            std::free(deghost);
            // The old preview buffers stay; they are smaller than the new size,
            // so the preview keeps its old size.
            ReportOutOfMemory();
            return;
        }
        std::free(m_pPreviewImage);
        std::free(m_pPreviewWeightMap);
        std::free(m_pPreviewDeGhostMap);
        m_pPreviewImage = image;
        m_pPreviewWeightMap = weight;
        m_pPreviewDeGhostMap = deghost;
    }
    m_iPreviewWidth = newPreviewWidth;
    m_iPreviewHeight = newPreviewHeight;
    if (m_pPreviewDeGhostMap)
        std::memset(m_pPreviewDeGhostMap, 0, newPreview * 2);
    // Without this the preview image still holds pixels from before the crop, laid out for the old
    // size, until something resamples it, such as the job JOB_UPDATE_PREVIEW.
    if (rebuildPreview) {
        if (m_pImage && m_pPreviewImage)
            MP_UI_zoomPreviewPicture(float(newPreviewWidth), float(newPreviewHeight), float(newPreviewWidth),
                                     float(newWidth), float(newHeight), 0.0f, 0.0f, float(newWidth),
                                     float(newHeight), m_pImage, m_pPreviewImage);
        MP_UI_zoomPreviewMap(float(newPreviewWidth), float(newPreviewHeight), float(newPreviewWidth),
                             float(newWidth), float(newHeight), 0.0f, 0.0f, float(newWidth), float(newHeight),
                             m_pDeGhostMap, m_pPreviewDeGhostMap);
    }
}

namespace {

// kind: 0 left, 1 right, 2 mirror, 3 flip.
void transformExposure(CExposure &e, int kind)
{
    const size_t full = MP_PixelCount(e.m_iWidth, e.m_iHeight);
    const size_t preview = MP_PixelCount(e.m_iPreviewWidth, e.m_iPreviewHeight);
    // One block serves all four buffers, sized for the largest at 6 bytes per pixel. At least 1
    // byte is requested because malloc(0) may return null, which would look like a lack of memory.
    void *temp = std::malloc(std::max<size_t>(std::max(full, preview) * 6, 1));
    // Nothing has been touched yet, so pixels and sizes still agree.
    if (!temp)
        return;
    transformBuffer<uint16_t, 3>(e.m_pImage, e.m_iWidth, e.m_iHeight, kind, temp);
    transformBuffer<int16_t, 1>(e.m_pDeGhostMap, e.m_iWidth, e.m_iHeight, kind, temp);
    transformBuffer<uint16_t, 3>(e.m_pPreviewImage, e.m_iPreviewWidth, e.m_iPreviewHeight, kind, temp);
    transformBuffer<int16_t, 1>(e.m_pPreviewDeGhostMap, e.m_iPreviewWidth, e.m_iPreviewHeight, kind, temp);
    std::free(temp);
    // Only the two rotations exchange the sides, and only after all buffers are turned, because
    // transformBuffer needs the size before the turn.
    if (kind <= 1) {
        std::swap(e.m_iWidth, e.m_iHeight);
        std::swap(e.m_iPreviewWidth, e.m_iPreviewHeight);
        std::swap(e.m_iFileWidth, e.m_iFileHeight);
    }
}

} // namespace

void CExposure::RotateLeft() { transformExposure(*this, 0); }
void CExposure::RotateRight() { transformExposure(*this, 1); }
void CExposure::Mirror() { transformExposure(*this, 2); }
void CExposure::Flip() { transformExposure(*this, 3); }

// Draws the weight map together with the de-ghost corrections as a picture fitted to the box. A
// null image means that a map is missing, the size is empty or memory ran out.
QImage CExposure::CreateWeightMapPixmap(int boxWidth, int boxHeight)
{
    // In preview mode both maps and their size come from the preview; mixing the two sets would
    // read with the wrong row length.
    const bool preview = ExposurePreviewMode();
    const int sw = preview ? m_iPreviewWidth : m_iWidth;
    const int sh = preview ? m_iPreviewHeight : m_iHeight;
    const uint16_t *weight = preview ? m_pPreviewWeightMap : m_pWeightMap;
    const int16_t *deghost = preview ? m_pPreviewDeGhostMap : m_pDeGhostMap;
    if (!weight || !deghost || sw <= 0 || sh <= 0)
        return QImage();
    const bool boxGiven = FitSizeToBox(&boxWidth, &boxHeight, sw, sh);
    MP_UI_LimitPreviewSize(boxWidth, boxHeight, &boxWidth, &boxHeight);
    // The view buffer and the border colour are shared, so the lock is held from fetching the
    // buffer until its content has been copied.
    QMutexLocker lock(&ViewLock());
    uint8_t *view = SharedView(MP_PixelCount(boxWidth, boxHeight) * 4);
    if (!view) {
        ReportOutOfMemory();
        return QImage();
    }
    MP_UI_CalcMonoMapView(float(boxWidth), float(boxHeight), float(boxWidth), float(sw), float(sh), 0.0f, 0.0f,
                          float(sw), float(sh), weight, deghost, reinterpret_cast<uint32_t *>(view));
    // The border colour is refreshed only when the caller gave no box of its own.
    if (!boxGiven)
        MP_UI_GetAverageBorderColor(boxWidth, boxHeight, reinterpret_cast<const uint32_t *>(view),
                                    &s_rgbViewBorder[0], &s_rgbViewBorder[1], &s_rgbViewBorder[2]);
    // QImage does not own memory handed to it, so the picture is copied before the lock is
    // released and the buffer can be used for another view.
    return QImage(view, boxWidth, boxHeight, 4 * boxWidth, QImage::Format_ARGB32).copy();
}

float ImportWhiteBalanceKelvin(float temperature)
{
    // The automatic preset arrives as a temperature below the scale (about
    // -1 K); mirrored it would become a fixed 18,328 K.
    if (!(temperature >= 1000.0f))
        return -1.0f;
    // Mirrors the 1000..16500 K scale piecewise linearly about 6484.7 K: a
    // warm scene asks for a cool correction and the reverse.
    const double c = 0.353851854801178;
    // Position on the scale, 0 at 1000 K and 1 at 16500 K; c is the position of the turning point.
    const double A = (double(temperature) - 1000.0) / 15500.0;
    // The part below c is stretched over the part above it and the reverse, 0.646... being 1 - c.
    // 1000 K becomes 16500 K, 16500 K becomes 1000 K, and 3000 K (A = 0.129) gives D = 0.764,
    // about 12,848 K.
    const double D = A <= c ? c + (c - A) / c * 0.646148145198822 : c - (A - c) / 0.646148145198822 * c;
    return float(D * 15500.0 + 1000.0);
}
