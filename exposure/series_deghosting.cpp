// The series' de-ghosting run: reference map of the master, one block-search
// job per exposure, then the blur of every stamped map.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/CExposureSeries.h"
#include "exposure/deghost_maps.h"
#include "exposure/exposure_services.h"

namespace {

// Milliseconds of the steady clock, whose starting point is arbitrary: only the difference of two
// calls means anything, and a change of the system time does not disturb it.
double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

const int kStage = MP_STAGE_DEGHOST;

// Without an installed report callback the text is dropped, so the run also works with nobody
// listening.
void reportAt(const QString &text, float fraction)
{
    if (GetExposureServices().report)
        GetExposureServices().report(kStage, text, 0, fraction);
}

} // namespace

// Zeroes the maps in place and keeps them allocated. Each size comes from the exposure itself, not
// from the series.
void CExposureSeries::ClearDeGhostMaps()
{
    for (CExposure *e : m_exposures) {
        if (!e)
            continue;
        // The cast to size_t comes first, so the byte count is not multiplied in int, where a
        // large image could overflow.
        if (e->m_pDeGhostMap && e->m_iWidth > 0 && e->m_iHeight > 0)
            std::memset(e->m_pDeGhostMap, 0, size_t(e->m_iWidth) * e->m_iHeight * sizeof(int16_t));
        if (e->m_pPreviewDeGhostMap && e->m_iPreviewWidth > 0 && e->m_iPreviewHeight > 0)
            std::memset(e->m_pPreviewDeGhostMap, 0,
                        size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * sizeof(int16_t));
    }
}

// A higher strength reaches the search jobs directly and makes the later blur smaller. With an
// empty preview, no exposures or no memory for the reference, search and blur are skipped, and the
// progress still ends at 1.
void CExposureSeries::CalcDeGhosting(float strength)
{
    ExposureAddStage(kStage);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Geisterbildkorrektur"));
    reportAt(QCoreApplication::translate("CExposureSeries", "Ermittle Geisterbilder"), 0.0f);
    MP_UI_FreeBuffer();
    std::printf("_____________________________________________________________\nAutomatic De-Ghosting\n");
    ExposureApplyLuminanceWeights();
    // Has to precede the search, because the choice of the reference method below reads this
    // setting back.
    MP_UI_SetDeGhostLocal(ExposureImportOptions().bDeGhostLocal ? 1 : 0);
    MP_UI_SetDeGhostLocalMethod(0);

    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight, fw = m_iWidth, fh = m_iHeight;
    // One byte per preview pixel. The search jobs hold only the raw pointer, so this owner must
    // outlive their group.
    std::unique_ptr<uint8_t[]> reference;
    if (pw > 0 && ph > 0 && !m_exposures.isEmpty())
        reference.reset(new (std::nothrow) uint8_t[size_t(pw) * size_t(ph)]);
    if (reference) {
        double start = nowMs();
        std::printf("Find best exposure:\n");
        // Index 0 stays in force when no entry equals m_pMaster.
        int referenceIndex = 0;
        for (int i = 0; i < m_exposures.size(); ++i)
            if (m_exposures[i] == m_pMaster)
                referenceIndex = i;
        std::printf("Best Exposure is %d: 0\n", referenceIndex);
        CExposure *ref = m_exposures[referenceIndex];
        if (MP_UI_GetDeGhostLocal())
            MP_CalcDeGhostMTBLocal(ref->m_pPreviewImage, reference.get(), pw, ph, nullptr, nullptr);
        else
            MP_CalcDeGhostMTB(ref->m_pPreviewImage, reference.get(), pw, ph, nullptr, nullptr);
        std::printf("%11.4f ms Reference MTB\n", nowMs() - start);
        ExposureReportProgress(kStage, 0.2f);

        start = nowMs();
        // Starts at 0, and the blur takes only exposures with result 1. The reference and all
        // others that get no job therefore drop out of it.
        QVector<int> results(m_exposures.size(), 0);
        {
            const int t = MP_UI_CountAllocatableImages(fw, fh, 1);
            if (MP_UI_GetDebugOutput())
                std::printf("Using up to %d threads at 32BIT\n", t);
            CAlignmentThreadGroup group(t);
            // Skipped exposures make job and exposure numbers differ. With four exposures and
            // reference 1, this holds 0, 2, 3, so the result of job 1 belongs in results[2].
            QVector<int> indexOfJob;
            for (int i = 0; i < m_exposures.size(); ++i) {
                CExposure *e = m_exposures[i];
                if (!e || e->m_bSynthetic || i == referenceIndex || !e->m_pPreviewImage)
                    continue;
                CAlignmentThread *job = group.AddJob(JOB_DEGHOST);
                job->m_pImageB = e->m_pPreviewImage;
                job->m_pReferenceMap = reference.get();
                // The first size pair is that of the full map, the second that of the preview, the
                // preview map and the reference map.
                job->m_iWidth = fw;
                job->m_iHeight = fh;
                job->m_iWidth2 = pw;
                job->m_iHeight2 = ph;
                job->m_pMap2 = e->m_pPreviewDeGhostMap;
                job->m_pMap = e->m_pDeGhostMap;
                job->m_fDeGhost = strength;
                job->m_iIndex = i;
                indexOfJob.append(i);
            }
            // Must finish before the loop below collects the results.
            group.Run();
            for (int k = 0; k < group.m_threads.size(); ++k)
                results[indexOfJob[k]] = group.m_threads[k]->m_iResult;
        }
        std::printf("%11.4f ms CalcDeGhostWeights()\n", nowMs() - start);
        reportAt(QCoreApplication::translate("CExposureSeries", "Glätte Geisterbildbereiche"), 0.7f);

        // The full-size maps are blurred first, then the preview maps.
        for (int preview = 0; preview < 2; ++preview) {
            start = nowMs();
            const int w = preview ? pw : fw, h = preview ? ph : fh;
            Params record;
            std::memset(&record, 0, sizeof(record));
            // The size follows the longer side, so preview and full map are blurred in proportion.
            // For 6000 x 4000 and strength 0.5 it is 6000 * 0.26 * 0.48 - 1 = 747.8; strength 1
            // gives 56.6.
            record.p[kBlurRowSize][0] = float(std::max(w, h)) * (0.5f - 0.48f * strength) * 0.48f - 1.0f;
            record.p[kBlurRowPasses][0] = 2.0f;
            CAlignmentThreadGroup group(MP_UI_CountAllocatableImages(w, h, 2));
            // Each job gets its own copy of the record: the blur may change it.
            std::vector<Params> records;
            // The jobs keep pointers into this vector. At most one record per exposure is added,
            // so the reserved space suffices and no push_back moves the earlier records.
            records.reserve(size_t(m_exposures.size()));
            for (int i = 0; i < m_exposures.size(); ++i) {
                CExposure *e = m_exposures[i];
                int16_t *map = preview ? e->m_pPreviewDeGhostMap : e->m_pDeGhostMap;
                if (results[i] != 1 || !map)
                    continue;
                records.push_back(record);
                CAlignmentThread *job = group.AddJob(JOB_BLUR_MAP);
                job->m_pMap = map;
                job->m_iWidth = w;
                job->m_iHeight = h;
                job->m_pParams = &records.back();
            }
            // Runs inside the loop body, while the records the jobs point to still exist.
            group.Run();
            std::printf(preview ? "%11.4f ms CalcDeGhostBlur()-Preview\n" : "%11.4f ms CalcDeGhostBlur()-Fullsize\n",
                        nowMs() - start);
        }
    }
    ExposureReportProgress(kStage, 1.0f);
    std::fflush(stdout);
}
