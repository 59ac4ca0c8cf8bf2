// The series alignment driver: passes of rotation, shift, zoom, detail and
// micro-detail stages run as worker jobs against the master's reference map,
// with the optional crop to the area every aligned exposure still covers.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_names.h"
#include "engine/progress_stages.h"
#include "engine/run_kernel.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/CExposureSeries.h"
#include "exposure/alignment_search.h"
#include "exposure/exposure_services.h"
#include "exposure/threshold_bitmaps.h"
#include "operators/tone/reexposure.h"

namespace {

// Aligns the exposures of a series to its master and rebuilds their previews. Each pass turns a
// re-exposed copy of the master into a reference map, runs the enabled stages as one job group
// each, and gathers from the results the gain, the exposures to drop and the area still covered.
// That area may then crop the series, which changes the size the next pass works with. Very dark
// or bright exposures are re-exposed in place before the passes and turned back after them, so the
// code between must not return early.
QString trSeries(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

// Taken from the steady clock, so only differences between two calls mean anything and changes of
// the system time do not disturb them.
double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// MP_calcPixelReExposePicture from source into target (6 bytes per pixel).
void reExpose(uint16_t *source, uint16_t *target, int width, int height, float from, float to)
{
    if (!source || !target || width <= 0 || height <= 0)
        return;
    // Zeroed first, so that the fields not set through the controls hold zero instead of stack
    // contents.
    Params record;
    std::memset(&record, 0, sizeof(record));
    const MP_ReExposeControls controls(record);
    controls.from() = from;
    controls.to() = to;
    MP_RunKernel(KernelName::MP_calcPixelReExposePicture, width, height, source, target, 6, 6, &record, -1, 0.0f,
                 0.0f);
}

// The German texts are the translation keys: QT_TRANSLATE_NOOP marks them for extraction, and
// trSeries looks them up at run time in the same "CExposureSeries" context. An unlisted code reads
// as "no improvement".
QString resultText(int result)
{
    switch (result) {
    case ALIGN_OK:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "wurde erfolgreich ausgerichtet"));
    case ALIGN_NO_MEMORY:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "nicht genug freier Speicher verfügbar"));
    case ALIGN_NULL_POINTER:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "enthält einen Leerzeiger"));
    case ALIGN_NO_INFORMATION:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "enthält zu wenig Information"));
    case ALIGN_NOT_NEEDED:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "benötigt keine Ausrichtung"));
    default:
        return trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "erreichte keine Verbesserung"));
    }
}

// 0 for success, 2 for missing memory or a null pointer, 1 for the remaining outcomes, among them
// "no alignment needed".
int resultSeverity(int result)
{
    if (result == ALIGN_OK)
        return 0;
    return (result == ALIGN_NO_MEMORY || result == ALIGN_NULL_POINTER) ? 2 : 1;
}

const int kStage = MP_STAGE_ALIGNMENT;

// The report callback is optional; without one the message is dropped.
void reportAt(int stage, const QString &text, int severity, float fraction)
{
    if (GetExposureServices().report)
        GetExposureServices().report(stage, text, severity, fraction);
}

} // namespace

// Works on the images of the series in place. A non-null only restricts the alignment to that
// exposure, while a crop and the final preview update still concern the whole series. Missing
// master, image or size, or no memory for the reference buffers, ends the call before any pixel is
// changed.
void CExposureSeries::AlignExposures(int detailStartPass, bool shift, bool rotate, bool zoom, bool detail, bool micro,
                                     float radiusFactor, float accuracyFactor, bool autoCrop, int interpolation,
                                     bool genetic, CExposure *only)
{
    ExposureAddStage(kStage);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    MP_UI_SetAlignQuality(ExposureImportOptions().iAlignQuality);
    // Debug output is switched on for the run; every exit below has to put the saved value back.
    const int debug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(1);
    MP_UI_CalcZoomTable(interpolation);

    // Local copies of the series size. They are refreshed after a successful crop, and everything
    // below relies on them matching the images.
    int width = m_iWidth, height = m_iHeight;
    std::printf("_____________________________________________________________\n");
    std::printf("Alignment -> Radius: %f Quality: %f\n", double(radiusFactor), double(accuracyFactor));
    ExposureReportText(kStage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Bildausrichtung")), 0);

    // If several exposures carry the master flag the last one wins; null when there is none.
    auto findMaster = [this]() -> CExposure * {
        CExposure *master = nullptr;
        for (CExposure *e : m_exposures)
            if (e && e->m_bMaster)
                master = e;
        return master;
    };
    CExposure *master = findMaster();
    const int stages = int(shift) + int(rotate) + int(zoom) + int(detail) + int(micro);
    // Share of the progress bar for one stage over all passes: with shift and rotate alone it is
    // 0.85 / 2 = 0.425. The check below avoids a division by zero when no stage is enabled.
    float stageWeight = shift ? 0.85f : 0.95f;
    if (stages > 0)
        stageWeight /= float(stages);
    MP_UI_FreeBuffer();
    ExposureApplyLuminanceWeights();
    if (!master || !master->m_pImage || width <= 0 || height <= 0) {
        MP_UI_SetDebugOutput(debug);
        return;
    }

    // The reference map comes from a re-exposed copy of the master: re-exposing
    // the master itself and back would cost most samples of an 8-bit photograph
    // a level on every aligned load.
    ExposureReportText(kStage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Masterbild wird temporär umbelichtet")),
                       0);
    // Target level for the master copy, the complement of its brightness: an average of 0.3 gives
    // 0.7. It is measured once and reused in every pass.
    const float masterLevel = 1.0f - MP_UI_GetAverageLuminance(float(width), float(height), master->m_pImage);
    const size_t pixels = size_t(width) * size_t(height);
    // The nothrow form yields null instead of an exception, so the check below can restore the
    // debug setting and leave. The buffers are sized for the uncropped series and are kept for all
    // passes.
    std::unique_ptr<uint16_t[]> masterCopy(new (std::nothrow) uint16_t[pixels * 3]);
    std::unique_ptr<uint8_t[]> reference(new (std::nothrow) uint8_t[pixels]);
    std::unique_ptr<uint8_t[]> referenceScratch(new (std::nothrow) uint8_t[pixels]);
    if (!masterCopy || !reference || !referenceScratch) {
        MP_UI_SetDebugOutput(debug);
        return;
    }

    // Fixed for the whole run: levels, excluded, improved and the job index all refer to positions
    // in this list, so it must not be reordered or shortened.
    QVector<CExposure *> eligible;
    for (CExposure *e : m_exposures)
        if (e && e != master && !e->m_bSynthetic && (!only || e == only) && e->m_pImage)
            eligible.append(e);
    const int count = eligible.size();
    std::printf("%d Pictures found for alignment\n", count);

    // Nearly black or white exposures are brightened or darkened for the run.
    std::vector<float> levels(size_t(count), -1.0f);
    const bool reExposed = stages > 0 && count > 0;
    if (reExposed) {
        const double start = nowMs();
        for (int i = 0; i < count; ++i) {
            CExposure *e = eligible[i];
            const float lum = MP_UI_GetAverageLuminance(float(width), float(height), e->m_pImage);
            if (lum <= 0.02f || lum >= 0.98f) {
                // Squaring the complement pushes the level far to the opposite side: 0.01 gives
                // 0.9801, 0.99 gives 0.0001. A square cannot be negative, so the initial -1 still
                // marks exposures left alone.
                levels[size_t(i)] = (1.0f - lum) * (1.0f - lum);
                ExposureReportText(kStage,
                                   e->GetFileName() + " " +
                                       trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "wird temporär umbelichtet")),
                                   0);
                // Overwrites the exposure's own pixels; the stored level is what the loop after
                // the passes needs to reverse this.
                reExpose(e->m_pImage, e->m_pImage, width, height, 0.5f, levels[size_t(i)]);
                std::printf("Umbelichtung von %f auf %f\n", double(lum), double(levels[size_t(i)]));
            }
        }
        std::printf("%11.4f ms Umbelichtung\n", nowMs() - start);
    }

    MP_UI_SetAlignGenetic(genetic ? 1 : 0);
    const MP_AlignSettings &settings = MP_GetAlignSettings();
    // Read back from the engine instead of using the argument, so the setting in force decides
    // whether passes repeat.
    const bool repeat = MP_UI_GetAlignGenetic() != 0;
    const int minPasses = repeat ? 2 : 1;
    const int maxPasses = repeat ? settings.geneticLevels : 1;

    const int K = MP_UI_CountAllocatableImages(width, height, 8);
    int nonMaster = 0;
    for (CExposure *e : m_exposures)
        if (e && e != master && !e->m_bSynthetic)
            ++nonMaster;
    // At least one block, at most 32, and no more than there are exposures to align: K = 40 with
    // five such exposures gives 5.
    const int blocks = std::max(1, std::min(std::clamp(K, 1, 32), nonMaster));
    std::printf("Using up to %d threads at 32BIT\n", K);
    std::vector<std::unique_ptr<uint8_t[]>> scratch;
    for (int b = 0; b < blocks; ++b) {
        scratch.emplace_back(new (std::nothrow) uint8_t[pixels * 8]);
        // Running out of memory here is no error: the blocks obtained so far are used, with fewer
        // jobs at a time. With none at all the pass loop is skipped, but re-exposure is still
        // reversed and the previews are built.
        if (!scratch.back()) {
            scratch.pop_back();
            break;
        }
    }

    // An exclusion lasts for all later stages and passes, whereas improved is cleared at the start
    // of each pass.
    std::vector<bool> excluded(size_t(count), false), improved(size_t(count), false);
    // The slots follow the order of the printed summary, not the order the stages run in;
    // Stage::mean links the two.
    float means[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}; // S R Z D M
    float overall = 0.0f, fraction = 0.0f;
    bool detailDone = false, microDone = false;
    const double loopStart = nowMs();
    // The group never runs more jobs at once than there are scratch blocks.
    const int concurrent = std::max(1, int(scratch.size()));

    for (int passes = 0; !scratch.empty(); ++passes) {
        // Without repetition exactly one pass completes. With it at least two run, even if
        // geneticLevels is 1; after that the loop ends at the maximum, or as soon as the summed
        // mean gains of the last pass fall to the threshold.
        if (passes >= minPasses &&
            (passes >= maxPasses ||
             means[0] + means[1] + means[2] + means[3] + means[4] <= settings.convergenceThreshold))
            break;
        const int pass = passes + 1;
        // Rebuilt in each pass, because a crop may have replaced the master's image and size and
        // the copy is overwritten by its own re-exposure. Six bytes are three 16-bit samples per
        // pixel.
        std::memcpy(masterCopy.get(), master->m_pImage, size_t(width) * height * 6);
        reExpose(masterCopy.get(), masterCopy.get(), width, height, 0.5f, masterLevel);
        MP_UI_CalcMTB(masterCopy.get(), reference.get(), width, height, nullptr, nullptr, nullptr);
        MP_UI_SmoothMTB(2, width, height, reference.get(), referenceScratch.get());
        std::fill(improved.begin(), improved.end(), false);
        // Starts as the full frame and is narrowed by the jobs of this pass only, in the
        // coordinates of the current size.
        int left = 0, top = 0, right = width, bottom = height;

        struct Stage
        {
            int job;
            bool enabled;
            int mean; // index into means
            const char *text;
            // Used only for the timing line in the log; text is the translated message for the
            // user.
            const char *timing;
        } const order[5] = {
            {JOB_ALIGN_ROTATE, rotate, 1, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Rotate-Bildausrichtung"),
             "AlignRotate"},
            {JOB_ALIGN_SCROLL, shift, 0, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Verschiebungs-Bildausrichtung"),
             "AlignScroll"},
            {JOB_ALIGN_ZOOM, zoom, 2, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Zoom-Bildausrichtung"),
             "AlignZoom"},
            {JOB_ALIGN_DETAIL, detail, 3, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Detail-Bildausrichtung"),
             "AlignDetail"},
            {JOB_ALIGN_MICRO, micro, 4, QT_TRANSLATE_NOOP("CExposureSeries", "Berechne Mikrodetail-Bildausrichtung"),
             "AlignMikro"},
        };
        // Stages run one after another, so each job starts from the pixels the previous stage left
        // in its exposure.
        for (const Stage &stage : order) {
            // Cleared before the stage can be skipped, so that a gain from an earlier pass does
            // not count towards convergence again.
            means[stage.mean] = 0.0f;
            if (!stage.enabled)
                continue;
            const bool meshStage = stage.job == JOB_ALIGN_DETAIL || stage.job == JOB_ALIGN_MICRO;
            // Runs once per call, in the first pass that reaches detailStartPass. Passes count
            // from 1, so a start pass beyond the last pass leaves the stage out; the micro stage
            // follows the same rule.
            if (stage.job == JOB_ALIGN_DETAIL && (detailDone || pass < detailStartPass))
                continue;
            if (stage.job == JOB_ALIGN_MICRO && (microDone || pass < detailStartPass))
                continue;
            const double start = nowMs();
            CAlignmentThreadGroup group(std::min(K, concurrent));
            ExposureReportText(kStage, trSeries(stage.text), 0);
            // Maps job numbers back to positions in eligible, which differ once exposures are
            // excluded: if position 0 is out, job 0 belongs to position 1.
            QVector<int> indexOfJob;
            for (int i = 0; i < count; ++i) {
                if (excluded[size_t(i)])
                    continue;
                CExposure *e = eligible[i];
                CAlignmentThread *job = group.AddJob(stage.job);
                job->m_pExposure = e;
                job->m_pImageA = master->m_pImage;
                job->m_pImageB = e->m_pImage;
                job->m_iWidth = width;
                job->m_iHeight = height;
                job->m_pReferenceMap = reference.get();
                job->m_iIndex = i;
                job->m_iInterpolation = interpolation;
                job->m_iPass = pass;
                job->m_pScratch = scratch[size_t(indexOfJob.size()) % scratch.size()].get();
                // Parameters are set only for the stages named in these conditions; elsewhere the
                // job keeps the values it was created with. Rotation, zoom and detail get the
                // match value, detail alone the grid.
                if (stage.job != JOB_ALIGN_MICRO) {
                    job->m_fAccuracy = accuracyFactor;
                    job->m_fRadius = radiusFactor;
                }
                if (stage.job != JOB_ALIGN_MICRO && stage.job != JOB_ALIGN_SCROLL)
                    job->m_fMatch = 0.9f;
                if (stage.job == JOB_ALIGN_DETAIL)
                    job->m_iGrid = 64;
                indexOfJob.append(i);
            }
            // The results are read directly afterwards, so all jobs must have finished when this
            // returns.
            group.Run();
            float sum = 0.0f;
            for (int k = 0; k < group.m_threads.size(); ++k) {
                const CAlignmentThread *job = group.m_threads[k];
                const int i = indexOfJob[k];
                // Intersects the areas the jobs report: left edges of 4 and 9 give 9, right edges
                // of 1990 and 1985 give 1985. The detail and micro stages do not narrow it.
                if (!meshStage) {
                    left = std::max(left, job->m_iLeft);
                    top = std::max(top, job->m_iTop);
                    right = std::min(right, job->m_iRight);
                    bottom = std::min(bottom, job->m_iBottom);
                }
                reportAt(kStage, eligible[i]->GetFileName() + " " + resultText(job->m_iResult),
                                          resultSeverity(job->m_iResult), fraction);
                // Only successful jobs add their gain, so a failed attempt cannot lower the mean.
                if (job->m_iResult == ALIGN_OK) {
                    improved[size_t(i)] = true;
                    sum += job->m_fScoreAfter - job->m_fScoreBefore;
                }
                // Too little information rules an exposure out after any stage. "Not needed" does
                // so only after detail or micro; after rotation, shift or zoom the exposure stays
                // in for the following stages.
                if (job->m_iResult == ALIGN_NO_INFORMATION || (meshStage && job->m_iResult == ALIGN_NOT_NEEDED))
                    excluded[size_t(i)] = true;
                std::printf("%d to Master - from %f to %f - Error:%d\n", i, double(job->m_fScoreBefore),
                            double(job->m_fScoreAfter), job->m_iResult);
            }
            // Divided by all eligible exposures, not by the jobs run, so excluded and failed ones
            // count as zero: gains of 0.03 and 0.01 among four exposures give 0.01.
            means[stage.mean] = count > 0 ? sum / float(count) : 0.0f;
            if (stage.job == JOB_ALIGN_DETAIL)
                detailDone = true;
            if (stage.job == JOB_ALIGN_MICRO)
                microDone = true;
            std::printf("%11.4f ms %s Gesamt\n", nowMs() - start, stage.timing);
            fraction += stageWeight / float(maxPasses);
            ExposureReportProgress(kStage, fraction);
        }
        // In job mode an exposure that no stage improved in this pass is left out of the later
        // ones.
        if (settings.jobMode)
            for (int i = 0; i < count; ++i)
                if (!improved[size_t(i)])
                    excluded[size_t(i)] = true;

        if (autoCrop && (left > 0 || top > 0 || right < width || bottom < height)) {
            const double start = nowMs();
            ExposureReportText(kStage,
                               trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Unnötige Bereiche werden entfernt")), 0);
            std::printf("Cropping Images\nOld size: %d/%d - %d/%d\nPlanned Size: %d,%d - %d,%d\n", width, height,
                        m_iPreviewWidth, m_iPreviewHeight, left, top, right, bottom);
            int steps = 0;
            // Widens the area by one pixel on each side per step until both dimensions reach 500.
            // From 300 to 700 it takes 50 steps to get to 250 to 750; starting at 0 to 400 the
            // clamp holds the left edge and only the right one moves, to 500. The step limit ends
            // the loop for images that are themselves smaller than 500.
            for (; steps < 1000; ++steps) {
                if (right - left < 500) {
                    --left;
                    ++right;
                } else if (bottom - top > 499) {
                    break;
                }
                if (bottom - top < 500) {
                    --top;
                    ++bottom;
                }
                left = std::max(left, 0);
                top = std::max(top, 0);
                right = std::min(right, width);
                bottom = std::min(bottom, height);
            }
            std::printf("Count: %d Cropped Size: %d,%d - %d,%d\n", steps, left, top, right, bottom);
            // Zero means the crop was done. Otherwise the old size and master stay in use and the
            // next pass works on the uncropped images.
            if (Resize(left, top, right, bottom, false) == 0) {
                // Later passes and the reversal of the re-exposure use these locals, so they have
                // to follow the new size. The area was clamped to the old frame, so the buffers
                // allocated for it remain large enough.
                width = m_iWidth;
                height = m_iHeight;
                master = findMaster();
                std::printf("New size: %d/%d - %d/%d\n", width, height, m_iPreviewWidth, m_iPreviewHeight);
            }
            fraction += 0.1f / float(maxPasses);
            std::printf("%11.4f ms Alignment Rescale\n", nowMs() - start);
        }
        std::printf("Alignment Pass %d - avg.Improvement S:%6.4f R:%6.4f Z:%6.4f D:%6.4f M:%6.4f\n", pass,
                    double(means[0]), double(means[1]), double(means[2]), double(means[3]), double(means[4]));
        overall += means[0] + means[1] + means[2] + means[3] + means[4];
        // The next pass would copy from the master's image first, so the loop cannot go on without
        // it; the clean-up below still runs.
        if (!master || !master->m_pImage)
            break;
    }
    std::printf("Overall Improvement: %7.5f\n", double(overall));
    // Released before the preview group below is sized by the number of images that can be
    // allocated.
    scratch.clear();
    if (reExposed) {
        const double start = nowMs();
        // The same levels with from and to exchanged. The image pointer is read from the exposure
        // again and the current size is used, since a crop may have changed both.
        for (int i = 0; i < count; ++i)
            if (levels[size_t(i)] >= 0.0f)
                reExpose(eligible[i]->m_pImage, eligible[i]->m_pImage, width, height, levels[size_t(i)], 0.5f);
        std::printf("%11.4f ms Zurückbelichtung\n", nowMs() - start);
    }
    std::printf("%11.4f ms Alignment Full\n", nowMs() - loopStart);

    master = findMaster();
    ExposureReportText(kStage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Masterbild wird wieder hergestellt")), 0);
    ExposureReportText(kStage, trSeries(QT_TRANSLATE_NOOP("CExposureSeries", "Erstelle Preview Belichtungsreihe")), 0);
    {
        const double start = nowMs();
        CAlignmentThreadGroup group(MP_UI_CountAllocatableImages(width, height, 0));
        for (CExposure *e : m_exposures) {
            if (!e)
                continue;
            // Synthetic exposures took no part in the alignment; they are computed anew from the
            // master at their own exposure value. This must come before Run, so that their
            // previews show the new pixels.
            if (e->m_bSynthetic && master && master->m_pImage && e->m_pImage)
                reExpose(master->m_pImage, e->m_pImage, width, height, 0.5f, e->m_fExposureValue);
            // Every exposure gets a preview job, including the master and those excluded from
            // alignment.
            group.AddJob(JOB_UPDATE_PREVIEW)->m_pExposure = e;
        }
        group.Run();
        std::printf("%11.4f ms build Preview exposure\n", nowMs() - start);
    }
    ExposureReportProgress(kStage, 1.0f);
    std::fflush(stdout);
    MP_UI_SetDebugOutput(debug);
}
