// The series' project section: its keys in the project file and the pixel
// data files of its exposures in the project's data folder, written and read
// by worker-thread jobs.
#include "exposure/CExposureSeries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/buffer_files.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "exposure/series_services.h"

namespace {

QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

QString exposureKey(int index, const char *name)
{
    return QString::asprintf("Exposure%04i/", index) + QLatin1String(name);
}

// Exposures that saving and loading walk: index 0 only while the limit is 1.
int walkedExposures(int count)
{
    return std::clamp(count, 0, MAX_SERIES_IMAGES);
}

void reportCounted(int stage, const char *text, int index, int count, float fraction)
{
    const QString line = trSeries(text) + QStringLiteral(" ... %1/%2").arg(index).arg(count);
    if (const auto &report = GetExposureServices().report)
        report(stage, line, 0, fraction);
}

// One file-error line per job that failed; true when there was one.
bool reportFailedJobs(const CAlignmentThreadGroup &group, int stage, const char *what)
{
    bool failed = false;
    for (const CAlignmentThread *job : group.m_threads) {
        if (job->m_iResult != 0) {
            ExposureReportText(
                stage,
                trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Dateifehler:")) + QLatin1Char(' ') + trSeries(what), 2);
            failed = true;
        }
    }
    return failed;
}

int threadsFor(int width, int height, int bytesPerPixel)
{
    const int n = MP_UI_CountAllocatableImages(width, height, bytesPerPixel);
    if (MP_UI_GetDebugOutput())
        printf("Using up to %d threads at 32BIT\n", n);
    return n;
}

// A size from the project file: 1..INT_MAX, else 0.
int sizeValue(const QSettings *settings, const char *key)
{
    bool ok = false;
    const qlonglong v = settings->value(QLatin1String(key)).toLongLong(&ok);
    return ok && v > 0 && v <= INT_MAX ? int(v) : 0;
}

// The full image and both preview sizes must be positive, the preview no
// larger than the full image, and the full RGB48 image within what one data
// file holds (w x h x 6 bytes in a 32-bit count); checked in 64 bits before
// anything is allocated.
bool plausibleSizes(int width, int height, int previewWidth, int previewHeight)
{
    if (width <= 0 || height <= 0 || previewWidth <= 0 || previewHeight <= 0)
        return false;
    if (previewWidth > width || previewHeight > height)
        return false;
    return qint64(width) * qint64(height) * 6 <= qint64(INT_MAX);
}

// A file name from a project is shown and proposed for results: only its
// last path element is kept.
QString plainFileName(const QString &name)
{
    const QString plain = QFileInfo(name).fileName();
    return plain == QLatin1String("..") || plain == QLatin1String(".") ? QString() : plain;
}

} // namespace

QString CExposureSeries::ImageDataPath(const QString &dataFolder, int index)
{
    return dataFolder + QDir::separator() + QString::asprintf("CMap%04i.dat", index);
}

QString CExposureSeries::DeGhostDataPath(const QString &dataFolder, int index)
{
    return dataFolder + QDir::separator() + QString::asprintf("MWMap%04i.dat", index);
}

void CExposureSeries::SaveProject(QSettings *settings, const QString &dataFolder)
{
    if (!settings)
        return;
    const int stage = MP_STAGE_SAVE_PROJECT;
    ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Speichere Projektdatei.")), 0);

    const int count = m_exposures.size();
    settings->setValue(QStringLiteral("ExposureSeries/Size"), unsigned(count));
    settings->setValue(QStringLiteral("ExposureSeries/Width"), unsigned(std::max(m_iWidth, 0)));
    settings->setValue(QStringLiteral("ExposureSeries/Height"), unsigned(std::max(m_iHeight, 0)));
    settings->setValue(QStringLiteral("ExposureSeries/WidthPrev"), unsigned(std::max(m_iPreviewWidth, 0)));
    settings->setValue(QStringLiteral("ExposureSeries/HeightPrev"), unsigned(std::max(m_iPreviewHeight, 0)));
    settings->setValue(QStringLiteral("ExposureSeries/ScalingFactor"), MP_UI_GetExposureSeriesScalingFactor());

    const double start = MP_GetTime();
    printf("_____________________________________________________________\n");
    printf("Save Project\n");
    MP_UI_FreeBuffer();

    CAlignmentThreadGroup group(threadsFor(m_iWidth, m_iHeight, 14));
    const int mode = SeriesSaveMode();
    QFile::remove(ImageDataPath(dataFolder, 0));
    QFile::remove(DeGhostDataPath(dataFolder, 0));

    for (int i = 0; i < walkedExposures(count); ++i) {
        const CExposure *e = m_exposures[i];
        settings->setValue(exposureKey(i, "FileName"), e->m_sFileName);
        settings->setValue(exposureKey(i, "FilePath"), e->m_sFilePath);
        settings->setValue(exposureKey(i, "Active"), e->m_bActive);
        settings->setValue(exposureKey(i, "Master"), e->m_bMaster);
        settings->setValue(exposureKey(i, "Dark"), e->m_bDark);
        settings->setValue(exposureKey(i, "Flat"), e->m_bFlat);
        settings->setValue(exposureKey(i, "Synthetic"), e->m_bSynthetic);
        settings->setValue(exposureKey(i, "GlobalWeight"), e->m_fGlobalWeight);
        settings->setValue(exposureKey(i, "ExposureValue"), e->m_fExposureValue);
        settings->setValue(exposureKey(i, "AvgLuminance"), e->m_fAvgLuminance);
        if (e->m_iFileWidth > 0 && e->m_iFileHeight > 0) {
            settings->setValue(exposureKey(i, "FileWidth"), e->m_iFileWidth);
            settings->setValue(exposureKey(i, "FileHeight"), e->m_iFileHeight);
        }

        CAlignmentThread *job = group.AddJob(JOB_SAVE_EXPOSURE_FILES);
        job->m_pExposure = m_exposures[i];
        job->m_sPath1 = ImageDataPath(dataFolder, i);
        job->m_sPath2 = DeGhostDataPath(dataFolder, i);
        job->m_iSaveMode = mode;
        reportCounted(stage, QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihenbild wird komprimiert"), i + 1,
                      count, 0.75f * float(i + 1) / float(count));
    }
    ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bitte Geduld")), 1);
    group.Run();

    const bool failed = reportFailedJobs(
        group, stage, QT_TRANSLATE_NOOP("CExposureSeries", "Eine Datei konnte nicht geschrieben werden"));
    if (!failed)
        ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt gespeichert")), 0);
    else
        IProject::ReportSaveFailure();  // the project writer keeps the old project
    printf("%11.4f ms Save Project time\n", MP_GetElapsedTime(start));
}

void CExposureSeries::LoadProject(QSettings *settings, const QString &dataFolder)
{
    if (!settings)
        return;
    const int stage = MP_STAGE_OPEN_PROJECT;
    ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Lade Projektdatei.")), 0);

    bool countOk = false;
    const int count = std::max(0, settings->value(QStringLiteral("ExposureSeries/Size"), 0).toInt(&countOk));
    const int walked = walkedExposures(countOk ? count : 0);
    const int width = sizeValue(settings, "ExposureSeries/Width");
    const int height = sizeValue(settings, "ExposureSeries/Height");
    const int previewWidth = sizeValue(settings, "ExposureSeries/WidthPrev");
    const int previewHeight = sizeValue(settings, "ExposureSeries/HeightPrev");
    const float scaling = settings->value(QStringLiteral("ExposureSeries/ScalingFactor")).toFloat();
    if (std::isfinite(scaling))
        MP_UI_SetExposureSeriesScalingFactor(scaling);

    const QString notLoaded = trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt could not be loaded"));
    // Sizes that no real series has are refused before they reach an
    // allocation or a job; the series stays empty.
    if (walked > 0 && !plausibleSizes(width, height, previewWidth, previewHeight)) {
        ExposureReportText(stage, notLoaded, 2);
        return;
    }
    // The size the file declares must be one the loader would decode, and
    // the data files must be of it: a few edited bytes must not allocate
    // gigabytes for a picture that is not there. One damaged or missing file
    // is the load's to clear and report; when the files there are all hold
    // buffers of another size, the declared size is wrong.
    if (walked > 0) {
        bool fits = double(width) * double(height) / 1000000.0 <= kMaxDecodeMegapixels;
        if (fits) {
            const qint64 pixels = qint64(width) * qint64(height);
            int present = 0, matching = 0;
            const auto look = [&](const QString &path, qint64 bytes) {
                const QFileInfo info(path);
                if (!info.exists() && !info.isSymLink())
                    return;
                ++present;
                matching += BufferFileFits(path, bytes) ? 1 : 0;
            };
            for (int i = 0; i < walked; ++i) {
                if (!settings->value(exposureKey(i, "Synthetic")).toBool())
                    look(ImageDataPath(dataFolder, i), pixels * 6);
                look(DeGhostDataPath(dataFolder, i), pixels * 2);
            }
            fits = present == 0 || matching > 0;
        }
        if (!fits) {
            printf("Project data files do not match the declared size %d x %d\n", width, height);
            ExposureReportText(stage, notLoaded, 2);
            return;
        }
    }
    if (walked > 0) {
        m_iWidth = width;
        m_iHeight = height;
        m_iPreviewWidth = previewWidth;
        m_iPreviewHeight = previewHeight;
    }

    double start = MP_GetTime();
    printf("_____________________________________________________________\n");
    printf("Load Project\n");
    MP_UI_FreeBuffer();

    for (int i = 0; i < walked; ++i) {
        auto *e = new CExposure();
        m_exposures.append(e);
        e->m_sFileName = plainFileName(settings->value(exposureKey(i, "FileName")).toString());
        e->m_sFilePath = settings->value(exposureKey(i, "FilePath")).toString();
        e->m_bActive = settings->value(exposureKey(i, "Active")).toBool();
        const bool master = settings->value(exposureKey(i, "Master")).toBool();
        e->m_bMaster = master;
        e->m_bDark = settings->contains(exposureKey(i, "Dark")) && settings->value(exposureKey(i, "Dark")).toBool();
        e->m_bFlat = settings->contains(exposureKey(i, "Flat")) && settings->value(exposureKey(i, "Flat")).toBool();
        e->m_bSynthetic = settings->value(exposureKey(i, "Synthetic")).toBool();
        e->m_fGlobalWeight = settings->value(exposureKey(i, "GlobalWeight")).toFloat();
        e->m_fExposureValue = settings->value(exposureKey(i, "ExposureValue")).toFloat();
        e->m_fAvgLuminance = settings->value(exposureKey(i, "AvgLuminance")).toFloat();
        // Older projects lack the file's size: it stays unknown.
        const int fileWidth = settings->value(exposureKey(i, "FileWidth")).toInt();
        const int fileHeight = settings->value(exposureKey(i, "FileHeight")).toInt();
        if (fileWidth > 0 && fileHeight > 0) {
            e->m_iFileWidth = fileWidth;
            e->m_iFileHeight = fileHeight;
        }
        e->m_iWidth = width;
        e->m_iHeight = height;
        e->m_iPreviewWidth = previewWidth;
        e->m_iPreviewHeight = previewHeight;
        if (!e->Allocate()) {
            for (CExposure *x : m_exposures)
                delete x;
            m_exposures.clear();
            m_pMaster = nullptr;
            ExposureReportText(stage, notLoaded, 2);
            return;
        }
        e->Clear();
        if (master)
            m_pMaster = e;
    }

    bool failed = false;
    // Without an exposure the sizes were not checked: no group is sized by them.
    if (walked > 0) {
        CAlignmentThreadGroup group(threadsFor(width, height, 14));
        const int mode = SeriesSaveMode();
        for (int i = 0; i < walked; ++i) {
            CAlignmentThread *job = group.AddJob(JOB_LOAD_EXPOSURE_FILES);
            job->m_pExposure = m_exposures[i];
            job->m_sPath1 = ImageDataPath(dataFolder, i);
            job->m_sPath2 = DeGhostDataPath(dataFolder, i);
            job->m_iSaveMode = mode;
            reportCounted(stage, QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihenbild wird dekomprimiert"),
                          i + 1, count, 0.8f * float(i + 1) / float(std::max(count, 1)));
        }
        ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bitte Geduld")), 1);
        group.Run();
        // A missing, short or damaged file has left its buffer cleared; the
        // user learns that the picture is not what was saved.
        failed = reportFailedJobs(group, stage,
                                  QT_TRANSLATE_NOOP("CExposureSeries", "Eine Datei konnte nicht gelesen werden"));
    } else {
        ExposureReportText(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Bitte Geduld")), 1);
    }

    if (const auto &report = GetExposureServices().report)
        report(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Previewbilder")), 0, 0.8f);
    printf("%11.4f ms time for Load\n", MP_GetElapsedTime(start));
    start = MP_GetTime();
    if (!m_exposures.isEmpty()) {
        CAlignmentThreadGroup group(threadsFor(width, height, 1));
        for (CExposure *e : m_exposures)
            group.AddJob(JOB_REBUILD_PREVIEW)->m_pExposure = e;
        group.Run();
    }

    if (const auto &report = GetExposureServices().report)
        report(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge synthetische Bilder")), 0, 0.92f);
    UpdateSyntheticExposures();
    if (failed)
        ExposureReportProgress(stage, 1.0f);
    else if (const auto &report = GetExposureServices().report)
        report(stage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt geladen")), 0, 1.0f);
    printf("%11.4f ms Zoom Previews\n", MP_GetElapsedTime(start));
}
