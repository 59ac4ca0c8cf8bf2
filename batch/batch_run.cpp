// The batch run: the walk over the series, full-size processing of one
// series in its own session, the output names and the timing line.
#include "batch/batch_run.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "formats/freeimage.h"

#include <chrono>
#include <cstring>

#include "batch/batch_grouping.h"
#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/params.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "exposure/hdr_fusion.h"
#include "exposure/series_output.h"
#include "exposure/series_services.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"

namespace {

QString trRun(const char *text) { return QCoreApplication::translate("HDRBatchProcessThread", text); }

double steadyMilliseconds()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Switches the session to full-size buffers for the scope and back to the
// preview size after it.
struct FullSizeScope
{
    FullSizeScope() { SeriesSetPreviewMode(false); }
    ~FullSizeScope() { SeriesSetPreviewMode(true); }
};

} // namespace

QString BatchProgressLine(int k, int n, double elapsedMs)
{
    QString line = QStringLiteral("%1/%2 ").arg(k).arg(n) + trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "abgeschlossen"));
    if (k <= 0)
        return line;
    const double remaining = elapsedMs * double(n - k) / double(k);
    const int s = int(remaining / 1000.0) % 60;
    const int m = int(remaining / 60000.0);
    if (m > 0 || s > 0) {
        line += QStringLiteral(" - ") + trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "geschätze Restzeit")) +
                QStringLiteral(": ");
        if (m > 1)
            line += QString::number(m) + QStringLiteral(" ") +
                    trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minuten")) + QStringLiteral(" ");
        else if (m == 1)
            line += QStringLiteral("1 ") + trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Minute")) +
                    QStringLiteral(" ");
        if (s > 1)
            line += QString::number(s) + QStringLiteral(" ") +
                    trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunden")) + QStringLiteral(" ");
        else if (s == 1)
            line += QStringLiteral("1 ") + trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Sekunde")) +
                    QStringLiteral(" ");
    }
    return line;
}

QString BatchRunSummary(const SBatchRunResult &result, int skippedFiles)
{
    return trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Geschrieben: %1, fehlgeschlagen: %2, übersprungen: %3"))
        .arg(result.written)
        .arg(result.failed)
        .arg(skippedFiles);
}

QString BatchTargetFileName(const QString &folder, const QString &title, const QString &extension)
{
    const auto taken = [&](const QString &base) {
        return QFileInfo::exists(folder + QLatin1Char('/') + BatchDiskFileName(base + extension));
    };
    if (!taken(title))
        return title + extension;
    for (int counter = 0;; ++counter) {
        const QString base = QStringLiteral("%1_%2").arg(title).arg(counter);
        if (!taken(base))
            return base + extension;
    }
}

CBatchRun::CBatchRun(SBatchRunSettings settings, SBatchRunCallbacks callbacks)
    : m_settings(std::move(settings)), m_callbacks(std::move(callbacks))
{
    m_settings.sink = CompleteBatchImageSink(std::move(m_settings.sink), m_settings.formatOptions);
    if (!m_callbacks.clock)
        m_callbacks.clock = &steadyMilliseconds;
}

CBatchRun::~CBatchRun() = default;

void CBatchRun::report(const QString &text, int severity) const
{
    if (m_callbacks.report)
        m_callbacks.report(text, severity);
}

void CBatchRun::cancel()
{
    if (m_bCancel.exchange(true))
        return;
    report(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Wird abgebrochen")), 1);
}

SBatchRunResult CBatchRun::run()
{
    SBatchRunResult result;
    const int count = int(m_settings.series.size());
    for (const SBatchSeriesJob &job : m_settings.series)
        if (job.checked)
            ++result.checked;
    // Many series: each one's big blocks go back to the system when it is
    // done, so that the run's memory stays that of one series.
    if (result.checked > 1)
        MP_ReturnLargeBlocksWhenFreed();
    MP_UI_SetAnimCount(0.0f);
    double total = 0.0;
    for (int index = count - 1; index >= 0; --index) {
        if (m_bCancel.load()) {
            result.cancelled = true;
            break;
        }
        const SBatchSeriesJob &job = m_settings.series[size_t(index)];
        if (job.checked) {
            MP_UI_StepRandomSeed();
            MP_UI_SetAnimCount(MP_UI_GetAnimCount() + 1.0f);
            const double start = m_callbacks.clock();
            const QString title = PlainBatchTitle(job.title);
            QString why;
            if (!processSeries(job, title, &result, &why)) {
                ++result.failed;
                result.failures << title + QStringLiteral(": ") + why;
            }
            ++result.processed;
            total += m_callbacks.clock() - start;
            const QString line = BatchProgressLine(result.processed, result.checked, total);
            report(line, 1);
            if (m_callbacks.seriesDone)
                m_callbacks.seriesDone(result.processed, result.checked, line);
        }
        if (m_callbacks.seriesPassed)
            m_callbacks.seriesPassed(index);
        if (m_callbacks.progress)
            m_callbacks.progress(1.0f - float(index) / float(count));
    }
    return result;
}

bool CBatchRun::processSeries(const SBatchSeriesJob &job, const QString &title, SBatchRunResult *result,
                              QString *why)
{
    // Reported as it happens; the last error is also why the series failed.
    const auto fail = [&](const QString &text, int severity) {
        report(text, severity);
        *why = text;
        return false;
    };
    // The last series' result is written: its working buffers go before
    // this series loads, so that they do not add to its peak.
    CPostProcessing::FreeWorkingBuffers();
    FullSizeScope fullSize;
    CSession session;
    session.setDetached(true);
    report(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Bildvorbereitung")) + QStringLiteral(": ") + title, 0);
    // Merged below, once the HDR operator is set: a merge at the end of the
    // load would only be overwritten.
    if (!session.load(job.files, false))
        return fail(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Belichtungsreihe konnte nicht geladen werden.")),
                    1);
    CExposureSeries *series = session.series();
    {
        static float zero[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
        const size_t values = size_t(MP_MAX_PARAMETER) * MP_MAX_PARAMETERSETS;
        const auto *rows = m_settings.hdrParameters.size() == values
                               ? reinterpret_cast<const float(*)[MP_MAX_PARAMETERSETS]>(m_settings.hdrParameters.data())
                               : zero;
        session.setHdrOperator(m_settings.hdrKernel, rows);
    }
    // Past the merge only the float output reads the exposures' pixels.
    series->m_bMergeMayTakeExposure = !m_settings.hdr32;
    session.merge(false);
    const int width = series->m_iWidth;
    const int height = series->m_iHeight;
    const QString folder = m_settings.targetFolder;
    // The writer's errors say why a write failed.
    QString writerError;
    const BatchReport writerReport = [this, &writerError](const QString &text, int severity) {
        report(text, severity);
        if (severity >= 2)
            writerError = text;
    };
    const auto writeFailed = [&](const QString &name) {
        const QString text =
            trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Datei konnte nicht geschrieben werden:")) +
            QStringLiteral(" ") + name;
        report(text, 2);
        *why = writerError.isEmpty() ? text : writerError;
        return false;
    };

    const QString outOfMemory = trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Zu wenig Arbeitsspeicher"));
    if (m_settings.hdr32) {
        FIBITMAP *floatImage = FreeImage_AllocateT(FIT_RGBF, width, height);
        if (!floatImage)
            return fail(outOfMemory, 2);
        SFusionData data;
        series->FillFusionData(&data, false);
        data.floatImage = floatImage;
        if (MP_UI_CreateHDRFloatImage(&data, 0, height, MP_STAGE_WRITE_IMAGES) != 0) {
            FreeImage_Unload(floatImage);
            return fail(outOfMemory, 2);
        }
        // The writer takes the name with ".tif32"; the lines name the file on disk.
        const QString name = BatchTargetFileName(folder, title, m_settings.extension);
        const QString diskName = BatchDiskFileName(name);
        report(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Speichere")) + QStringLiteral(" ") + diskName, 0);
        const QString path = folder + QLatin1Char('/') + name;
        const bool written = m_settings.sink.writeFloatImage(path, floatImage, writerReport);
        FreeImage_Unload(floatImage);
        if (!written)
            return writeFailed(diskName);
        ++result->written;
        result->writtenFiles << folder + QLatin1Char('/') + diskName;
        return true;
    }

    // A merge that found no memory leaves no image: nothing may go on with
    // the working buffer of an earlier series.
    const uint16_t *image = series->m_pImage;
    if (!image)
        return fail(outOfMemory, 2);
    if (m_settings.preset) {
        report(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Post Processing")) + QStringLiteral(": ") + title, 0);
        session.applyPreset(m_settings.preset.get());
        CPostProcessing *chain = session.postProcessing();
        chain->SetExposureSeries(series);
        // Nothing reads the series' image after this: the chain works in it
        // instead of a copy, and frees it.
        CPostProcessing::TakeInputImage(series->m_pImage, width, height);
        series->m_pImage = nullptr;
        chain->Process(width, height, false);
        image = CPostProcessing::GetResultBuffer();
        chain->SetExposureSeries(nullptr);
    }
    if (!image)
        return fail(outOfMemory, 2);
    const QString name = BatchTargetFileName(folder, title, m_settings.extension);
    report(trRun(QT_TRANSLATE_NOOP("HDRBatchProcessThread", "Speichere")) + QStringLiteral(" ") + name, 0);
    const QString path = folder + QLatin1Char('/') + name;
    const QString metadataSource = series->m_pMaster ? series->m_pMaster->GetFilePath() : QString();
    const bool written = m_settings.sink.writeImage(path, image, width, height, metadataSource,
                                                    MasterResolution(series), writerReport);
    if (!written)
        return writeFailed(name);
    ++result->written;
    result->writtenFiles << path;
    return true;
}
