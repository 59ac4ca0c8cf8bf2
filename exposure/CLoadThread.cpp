// Reading one image file on a worker thread.
#include "exposure/CLoadThread.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "exposure/bitmap_to_rgb48.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"
#include "exposure/qt_freeimage.h"

CLoadThread::CLoadThread(const QString &path, bool loadPixels) : m_sPath(path), m_bLoadPixels(loadPixels) {}

CLoadThread::~CLoadThread() { wait(); }

void CLoadThread::reportNotAnImage()
{
    ExposureReportText(MP_STAGE_LOAD_IMAGES, ExtractFileName(m_sPath) + QStringLiteral(": ") + tr("Datei ist kein Bild"),
                       2);
}

namespace {

// Mean luminance of a RAW file's embedded preview; -1 without one.
float rawPreviewLuminance(const QString &path)
{
    FIBITMAP *preview = QtFreeImage_Load(FIF_RAW, path, RAW_PREVIEW);
    if (!preview)
        return -1.0f;
    float luminance = -1.0f;
    const int w = int(FreeImage_GetWidth(preview));
    const int h = int(FreeImage_GetHeight(preview));
    if (FreeImage_HasPixels(preview) && w > 0 && h > 0) {
        uint16_t *buffer = static_cast<uint16_t *>(std::calloc(size_t(int64_t(w) * h), 6));
        if (buffer) {
            own_FreeImage_ConvertToRGB16(preview, buffer, false);
            luminance = MP_UI_GetAverageLuminance(float(w), float(h), buffer);
            std::free(buffer);
        }
    }
    FreeImage_Unload(preview);
    return luminance;
}

} // namespace

void CLoadThread::run()
{
    FREE_IMAGE_FORMAT fif = QtFreeImage_GetFileType(m_sPath, 0);
    const bool bySignature = fif != FIF_UNKNOWN;
    if (!bySignature)
        fif = QtFreeImage_GetFIFFromFilename(m_sPath);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)) {
        reportNotAnImage();
        return;
    }
    if (!m_bLoadPixels) {
        // A name alone does not make a file an image: without a known
        // signature the header must be readable in that format.
        if (!bySignature) {
            FIBITMAP *header = QtFreeImage_Load(fif, m_sPath, FIF_LOAD_NOPIXELS);
            if (!header) {
                reportNotAnImage();
                return;
            }
            FreeImage_Unload(header);
        }
        m_bIsImage = true;
        return;
    }
    int flags = 0;
    if (fif == FIF_JPEG)
        flags = JPEG_ACCURATE | JPEG_EXIFROTATE;
    else if (fif == FIF_RAW)
        m_fRawPreviewLuminance = rawPreviewLuminance(m_sPath);
    const double stamp = MP_GetTime();
    FIBITMAP *bitmap = QtFreeImage_Load(fif, m_sPath, flags);
    if (MP_UI_GetDebugOutput()) {
        printf("%6.2f ms Load: %s\n", MP_GetElapsedTime(stamp), m_sPath.toLocal8Bit().constData());
        fflush(stdout);
    }
    if (!bitmap) {
        // A file recognised only by its name that does not decode is no image;
        // other failed loads are reported by the caller.
        if (!bySignature)
            reportNotAnImage();
        return;
    }
    m_pBitmap = autoRotateByExifOrientation(bitmap);
    m_bIsImage = m_pBitmap != nullptr;
}
