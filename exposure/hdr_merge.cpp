// The merge of the exposure series into its working RGB48 images, and the
// fusion record that the merge and the float fusion read.
#include <QCoreApplication>
#include <QMutex>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/progress_stages.h"
#include "engine/run_kernel.h"
#include "engine/setting_guard.h"
#include "engine/thread_pool.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/hdr_fusion.h"
#include "exposure/series_services.h"
#include "operators/detail/sharpen.h"

namespace {

// Stamp of the previous merge pass, for the debug line "Time since last HDR".
// Written and read on the thread that merges (GUI thread).
double s_lastMergeStamp = 0.0;

QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

void reportMergeStage(const QString &text, float fraction)
{
    if (const auto &report = GetExposureServices().report)
        report(MP_STAGE_HDR_MERGE, text, 0, fraction);
}

size_t rgb48Bytes(int width, int height)
{
    return MP_PixelCount(width, height) * 6;
}

// The light sharpening of the preview copy: strength 0.4, a mask that spares
// the deepest shadows and the brightest lights, normal blending at 100 %.
void fillSharpenRows(Params &record)
{
    std::memset(record.p, 0, sizeof(record.p));
    const MP_SharpenControls sharpen(record);
    sharpen.strength() = 0.4f;
    static const float spline[12] = {0.0f, 0.0f, 0.2f, 0.8f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 0.8f, 1.0f, 0.0f};
    std::memcpy(sharpen.mask(), spline, sizeof(spline));
    sharpen.combo()[0] = 0.0f;    // blend mode
    sharpen.combo()[1] = 100.0f;  // opacity, percent
}

} // namespace

int CExposureSeries::FillFusionData(SFusionData *data, bool previewSize)
{
    if (!data)
        return 0;
    std::memset(data, 0, sizeof(*data));
    data->width = previewSize ? m_iPreviewWidth : m_iWidth;
    data->height = previewSize ? m_iPreviewHeight : m_iHeight;
    data->previewScaling = previewSize ? MP_UI_GetExposureSeriesScalingFactor() : 1.0f;
    data->target = previewSize ? m_pPreviewImage : m_pImage;

    // The record holds MAX_SERIES_IMAGES entries; a batch series may hold more
    // active exposures. The first ones in list order take the entries, except
    // that an active master always takes the last one if it would miss out,
    // so that the merge still copies the master.
    QVector<CExposure *> chosen;
    bool masterChosen = false;
    for (CExposure *e : m_exposures) {
        if (!e->m_bActive)
            continue;
        if (chosen.size() < MAX_SERIES_IMAGES) {
            chosen.append(e);
            masterChosen = masterChosen || e->m_bMaster;
        } else if (e->m_bMaster && !masterChosen) {
            chosen[MAX_SERIES_IMAGES - 1] = e;
            masterChosen = true;
        }
    }
    const int n = chosen.size();
    int masterEntry = -1;
    for (int k = 0; k < n; ++k) {
        CExposure *e = chosen[k];
        data->image[k] = previewSize ? e->m_pPreviewImage : e->m_pImage;
        data->weightMap[k] = previewSize ? e->m_pPreviewWeightMap : e->m_pWeightMap;
        data->deghostMap[k] = previewSize ? e->m_pPreviewDeGhostMap : e->m_pDeGhostMap;
        data->synthetic[k] = e->m_bSynthetic ? 1 : 0;
        data->globalWeight[k] = e->m_fGlobalWeight;
        data->avgLuminance[k] = e->m_fAvgLuminance;
        if (e->m_bMaster)
            masterEntry = k;
    }
    if (n > 0) {
        int ref = masterEntry;
        if (ref < 0)
            for (int k = 0; k < n; ++k)
                if (data->avgLuminance[k] < 0.5f)
                    ref = k;
        if (ref < 0)
            ref = n / 2;
        data->reference = data->image[ref];
    }
    return n;
}

bool CExposureSeries::CalcHDR(bool force)
{
    if (!force && !IsCalcStateChanged(true))
        return false;
    if (CountActiveExposures() == 0) {
        ExposureReportText(
            MP_STAGE_HDR_MERGE,
            trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Die Belichtungsreihe enthält kein aktives Bild.")), 2);
        return false;
    }

    MP_SettingGuard panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
    if (MP_UI_GetDeGhostPanorama() == 1)
        MP_UI_SetPanoramaMode(1);
    MP_UI_SetCalculationRunning(1);
    // The window's merge count, title, fit and compare window follow only the
    // series it shows; a batch or preview series of its own (possibly merged
    // on a worker thread) leaves them alone.
    const bool windowSeries = g_pExposureSeries == this;
    if (windowSeries)
        SeriesMergeStarted();

    const double start = MP_GetTime();
    ExposureAddStage(MP_STAGE_HDR_MERGE);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildvorbereitung"));
    if (windowSeries)
        SeriesFitPreviewToScreenOnce();

    const SImportOptions options = ExposureImportOptions();
    MP_UI_CalcDifferenceCurveTable(options.bDeGhost ? options.fDeGhostBlend : 1.0f);

    const bool debug = MP_UI_GetDebugOutput() != 0;
    const bool previewMode = ExposurePreviewMode();
    const int passes = previewMode ? 1 : 2;
    bool ok = true;
    // A series of one exposure given up by its owner: the full pass takes the
    // exposure's image instead of allocating and filling its own.
    const bool fullPassRuns = passes == 2;
    const bool mayTake = m_bMergeMayTakeExposure && fullPassRuns && m_exposures.size() == 1;
    // Fresh working buffers not yet copied into: not zeroed while a pass of
    // this merge still writes every byte of them; a stopped or aborted merge
    // clears them.
    uint16_t *unwritten[2] = {nullptr, nullptr};  // full size, preview
    for (int pass = 0; pass < passes; ++pass) {
        const bool previewPass = pass == 0;
        const bool last = pass == passes - 1;
        SeriesSetPreviewMode(previewPass);
        if (last)
            reportMergeStage(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne HDR-Bild")), 0.0f);
        if (debug) {
            printf("_____________________________________________________________\n");
            printf("%11.4f ms Time since last HDR - MP_buffer_size: %llu\n", MP_GetElapsedTime(s_lastMergeStamp),
                   (unsigned long long)MP_buffer_size);
        }
        s_lastMergeStamp = MP_GetTime();

        for (CExposure *e : m_exposures)
            if (e->m_bSynthetic && e->m_bSyntheticFromPreview != previewPass && m_pMaster && e != m_pMaster)
                e->MakeSynthetic(m_pMaster, e->m_fExposureValue);

        SFusionData data;
        FillFusionData(&data, previewPass);

        // The full-size image of a series of one exposure whose owner gives it
        // up (m_bMergeMayTakeExposure) is that exposure's image itself: the
        // merge would copy it byte for byte.
        CExposure *given = nullptr;
        if (!previewPass && mayTake && data.reference && m_exposures[0]->m_pImage == data.reference &&
            m_exposures[0]->m_iWidth == m_iWidth && m_exposures[0]->m_iHeight == m_iHeight)
            given = m_exposures[0];

        // Each missing working buffer is allocated on its own; one that exists
        // keeps its contents. Without memory the merge stops and the series
        // stays as it is. A fresh buffer that a pass of this merge copies
        // into is not zeroed here.
        const size_t fullBytes = rgb48Bytes(m_iWidth, m_iHeight);
        const size_t previewBytes = rgb48Bytes(m_iPreviewWidth, m_iPreviewHeight);
        const bool fullLater = previewPass && mayTake;  // the full pass may take it instead
        if (!m_pImage && !given && !fullLater && fullBytes > 0) {
            m_pImage = static_cast<uint16_t *>(AllocateImageBlock(fullBytes, !fullPassRuns));
            if (fullPassRuns)
                unwritten[0] = m_pImage;
        }
        if (!m_pPreviewImage && previewBytes > 0)
            m_pPreviewImage = unwritten[1] = static_cast<uint16_t *>(AllocateImageBlock(previewBytes, false));
        const bool haveFull = m_pImage || given || fullLater;
        bool haveView = true;
        if (haveFull && m_pPreviewImage && fullBytes > 0) {
            QMutexLocker lock(&ViewLock());
            haveView = SharedView(fullBytes / 6 * 4) != nullptr;
        }
        if (!haveFull || !m_pPreviewImage || !haveView) {
            ExposureReportText(MP_STAGE_HDR_MERGE,
                               QCoreApplication::translate("IExposure",
                                                           "Es steht nicht genug Arbeitsspeicher zur Verfügung."),
                               2);
            ok = false;
            break;
        }

        // The reference must be an image of this pass's size: anything else
        // would be read past its end.
        const CExposure *reference = nullptr;
        for (const CExposure *e : m_exposures)
            if (data.reference && (previewPass ? e->m_pPreviewImage : e->m_pImage) == data.reference)
                reference = e;
        if (!reference || (previewPass ? reference->m_iPreviewWidth : reference->m_iWidth) != data.width ||
            (previewPass ? reference->m_iPreviewHeight : reference->m_iHeight) != data.height) {
            printf("CalcHDR: no reference image of %d x %d\n", data.width, data.height);
            ok = false;
            break;
        }
        if (given) {
            std::free(m_pImage);
            m_pImage = given->m_pImage;
            given->m_pImage = nullptr;
        }
        data.target = previewPass ? m_pPreviewImage : m_pImage;

        ExposureApplyLuminanceWeights();
        Params record;
        MP_FreshParams(&record, data.previewScaling);
        if (debug)
            printf("Resolution (%d,%d) - Megapixel: %f - Preview scaling: %f\n", data.width, data.height,
                   double(data.width) * double(data.height) / 1000000.0, double(data.previewScaling));
        if (last) {
            reportMergeStage(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Gewichtungsmaps")), 0.01f);
            reportMergeStage(trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Fusioniere Belichtungsreihe")), 0.7f);
        }

        MP_UI_StartTimer();
        MP_UI_FreeBuffer();
        const double copyStart = MP_GetTime();
        // In row bands on the pool: a fresh target's pages fault in on every
        // thread at once instead of one after another.
        if (data.target != data.reference) {
            const size_t rowBytes = rgb48Bytes(data.width, 1);
            uint8_t *to = reinterpret_cast<uint8_t *>(data.target);
            const uint8_t *from = reinterpret_cast<const uint8_t *>(data.reference);
            MP_MT_RunRange(0, data.height, [=](int first, int end) {
                std::memcpy(to + size_t(first) * rowBytes, from + size_t(first) * rowBytes,
                            size_t(end - first) * rowBytes);
            });
        }
        if (debug)
            printf("%11.4f ms copy image to HDR\n", MP_GetElapsedTime(copyStart));
        // An abort keeps the copy's pool tasks from running: the buffer is
        // then still unwritten.
        if (MP_UI_GetAbort() == 0)
            unwritten[previewPass ? 1 : 0] = nullptr;

        if (previewPass) {
            fillSharpenRows(record);
            MP_RunKernel(KernelName::MP_calcPixelSharpen, data.width, data.height, data.target, data.target, 6, 6,
                         &record, -1, 0.0f, 0.0f);
        }

        const double ms = MP_GetElapsedTime(start);
        const double megapixelsPerSecond =
            ms > 0.0 ? double(data.width) * double(data.height) / ms / 1000.0 : 0.0;
        if (debug)
            printf("%11.4f ms HDR calculation time - MP_buffer_size: %llu (%5.2f Megapixel/s)\n", ms,
                   (unsigned long long)MP_buffer_size, megapixelsPerSecond);
        if (last) {
            QString done = trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "HDR-Berechnung abgeschlossen"));
            if (debug)
                done += QString::asprintf(" (%5.2f Megapixel/s)", megapixelsPerSecond);
            reportMergeStage(done, 1.0f);
        }
    }
    if (!ok || MP_UI_GetAbort() != 0) {
        if (unwritten[0])
            std::memset(unwritten[0], 0, rgb48Bytes(m_iWidth, m_iHeight));
        if (unwritten[1])
            std::memset(unwritten[1], 0, rgb48Bytes(m_iPreviewWidth, m_iPreviewHeight));
    }
    // Normally the last pass has set it back already; a stopped merge has not.
    SeriesSetPreviewMode(previewMode);
    if (ok && windowSeries)
        SeriesMergeFinished();
    MP_UI_SetCalculationRunning(0);
    fflush(stdout);
    return ok;
}
