// Reading one image file on a worker thread.
#include "exposure/CLoadThread.h"

#include <QCoreApplication>

#include <cstdio>

#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "engine/thread_handover.h"
#include "exposure/exposure_services.h"
#include "exposure/exposure_utils.h"
#include "formats/qt_freeimage.h"

namespace {
// The exposure's own words for a file that could not be loaded.
QString notLoadedText()
{
    return QCoreApplication::translate("IExposure", "Datei konnte nicht geladen werden.");
}
} // namespace

CLoadThread::CLoadThread(const QString &path, bool loadPixels) : m_sPath(path), m_bLoadPixels(loadPixels) {}

CLoadThread::~CLoadThread() { wait(); }

void CLoadThread::reportFailure(EImageLoadFailure failure)
{
    QString text = tr("Datei ist kein Bild");
    if (failure == EImageLoadFailure::TooLarge)
        text = tr("Bilddatei übersteigt die Maximalgröße");
    else if (failure == EImageLoadFailure::Unsupported)
        text = tr("Kamera oder RAW-Format wird nicht unterstützt");
    else if (failure == EImageLoadFailure::Stopped)
        text = notLoadedText();  // the decoder crashed or ran out of its limits
    ExposureReportText(MP_STAGE_LOAD_IMAGES, ExtractFileName(m_sPath) + QStringLiteral(": ") + text, 2);
}

void CLoadThread::run()
{
    // The results are read after QThread::wait().
    struct Finished
    {
        CLoadThread *thread;
        ~Finished() { TV_HandOver(thread); }
    } finished{this};
    if (!m_bLoadPixels) {
        // Signature or extension, and a readable header of a size we decode;
        // no pixel is decoded.
        EImageLoadFailure failure = EImageLoadFailure::None;
        if (CheckImageFile(m_sPath, &failure) == FIF_UNKNOWN) {
            reportFailure(failure);
            return;
        }
        m_bIsImage = true;
        return;
    }
    const double stamp = MP_GetTime();
    SImageLoadResult result;
    FIBITMAP *bitmap = LoadImageToFiBitmap(m_sPath, &m_fRawPreviewLuminance, &result,
                                           m_bPrescale ? &m_scale : nullptr, &m_prescaledFrom);
    if (MP_UI_GetDebugOutput()) {
        printf("%6.2f ms Load: %s\n", MP_GetElapsedTime(stamp), m_sPath.toLocal8Bit().constData());
        fflush(stdout);
    }
    if (!bitmap) {
        // A known image that does not decode is reported by the caller, in
        // its own words; the rest here.
        if (result.failure != EImageLoadFailure::Damaged && result.failure != EImageLoadFailure::Stopped)
            reportFailure(result.failure);
        return;
    }
    if (!result.warnings.isEmpty())
        ExposureReportText(MP_STAGE_LOAD_IMAGES,
                           ExtractFileName(m_sPath) + QStringLiteral(": ") + tr("Bilddatei enthält Fehler") +
                               QStringLiteral(" (") + result.warnings.split(QLatin1Char('\n')).join(QStringLiteral("; ")) +
                               QStringLiteral(")"),
                           1);
    // A picture that came at the working size stands upright already.
    m_pBitmap = m_prescaledFrom.isEmpty() ? autoRotateByExifOrientation(bitmap) : bitmap;
    m_bIsImage = m_pBitmap != nullptr;
}
