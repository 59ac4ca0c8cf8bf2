// Global HDR weight presets of the series and the latitude optimisation that
// spreads the exposures' brightness along a power curve.
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/progress_stages.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/threshold_bitmaps.h"

namespace {

const char *kLine = "_____________________________________________________________";

// Reads the preview as pw x ph pixels, the size the caller passes, and does not look at the
// exposure's own preview size.
float previewLuminance(const CExposure *e, int pw, int ph)
{
    return MP_UI_GetAverageLuminance(float(pw), float(ph), e->m_pPreviewImage);
}

} // namespace

void CExposureSeries::ApplyHDRWeightPreset(int preset)
{
    switch (preset) {
    case 1:
        SetGlobalHDRWeightsEqual();
        break;
    case 2:
        CalcGlobalHDRWeightsLuminance();
        break;
    case 3:
        CalcGlobalHDRWeightsCongruence();
        break;
    case 4:
        CalcGlobalHDRWeights();
        break;
    // Any other number leaves the weights as they are.
    default:
        break;
    }
}

// Synthetic exposures get the same weight as the real ones.
void CExposureSeries::SetGlobalHDRWeightsEqual()
{
    for (CExposure *e : m_exposures)
        if (e)
            e->m_fGlobalWeight = 0.5f;
}

// Weights each exposure by its own preview brightness alone; neither the master nor the other
// exposures play a part, and synthetic ones are weighted as well.
void CExposureSeries::CalcGlobalHDRWeightsLuminance()
{
    MP_UI_StartTimer();
    std::printf("%s\nGlobal Luminance HDR Weights\n", kLine);
    for (int i = 0; i < m_exposures.size(); ++i) {
        CExposure *e = m_exposures[i];
        if (!e)
            continue;
        const float L = previewLuminance(e, m_iPreviewWidth, m_iPreviewHeight);
        // The weight peaks at 1 for a luminance of 0.4 and falls steeply on both sides because of
        // the root: 0.15 gives 1 - sqrt(0.25) = 0.5, and 0.04 gives 1 - sqrt(0.36) = 0.4. The
        // clamp bounds the result should the distance ever exceed 1.
        const float w = std::clamp(1.0f - std::sqrt(std::fabs(0.4f - L)), 0.0f, 1.0f);
        e->m_fGlobalWeight = w;
        std::printf("GlobalWeight of Pic %d is %f\n", i, double(w));
    }
    std::printf("%11.4f ms CalcGlobalHDRWeightsLuminance()\n", MP_UI_StopTimer());
    std::fflush(stdout);
}

// Compares a smoothed threshold bitmap of each real exposure's preview with that of the master and
// turns the agreement into a weight. Without a master preview, a valid preview size or memory for
// the three maps, the weights keep their previous values.
void CExposureSeries::calcCongruenceWeights(bool withLuminance)
{
    MP_UI_StartTimer();
    std::printf("%s\nGlobal HDR Weights\n", kLine);
    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight;
    // With an empty preview n is 0, no map is allocated, and the test below skips the calculation.
    const size_t n = pw > 0 && ph > 0 ? size_t(pw) * size_t(ph) : 0;
    std::unique_ptr<uint8_t[]> masterMap(n ? new (std::nothrow) uint8_t[n] : nullptr);
    std::unique_ptr<uint8_t[]> map(n ? new (std::nothrow) uint8_t[n] : nullptr);
    std::unique_ptr<uint8_t[]> scratch(n ? new (std::nothrow) uint8_t[n] : nullptr);
    if (masterMap && map && scratch && m_pMaster && m_pMaster->m_pPreviewImage) {
        // The master's map is computed once before the loop and must stay untouched in it; map and
        // scratch are overwritten for each exposure.
        MP_UI_CalcMTB(m_pMaster->m_pPreviewImage, masterMap.get(), pw, ph, nullptr, nullptr, nullptr);
        MP_UI_SmoothMTB(2, pw, ph, masterMap.get(), scratch.get());
        for (int i = 0; i < m_exposures.size(); ++i) {
            CExposure *e = m_exposures[i];
            if (!e)
                continue;
            // These starting values stay for the master, for synthetic exposures and for those
            // without a preview, which therefore get the full weight 1.
            float c = 1.0f, g = 1.0f;
            if (!e->m_bSynthetic && e != m_pMaster && e->m_pPreviewImage) {
                MP_UI_CalcMTB(e->m_pPreviewImage, map.get(), pw, ph, nullptr, nullptr, nullptr);
                MP_UI_SmoothMTB(2, pw, ph, map.get(), scratch.get());
                // All maps are built at the series' preview size, so the two can be compared pixel
                // by pixel position.
                c = MP_CompareMTBSampled(masterMap.get(), map.get(), pw, ph);
                // The factor runs from 0.5 at medium brightness (0.5) to 1 at black or white, so
                // mid-toned exposures count less. For a luminance of 0.46875 it is 0.0625^0.25 *
                // 0.5 + 0.5 = 0.75; with c = 0.9 the weight becomes 0.81 * 0.75 = 0.6075.
                if (withLuminance)
                    g = std::pow(2.0f * std::fabs(0.5f - previewLuminance(e, pw, ph)), 0.25f) * 0.5f + 0.5f;
            }
            // The sampled comparison can exceed 1 on sizes that are no
            // multiples of 4; a weight stays within 0..1.
            const float w = std::clamp(c * c * g, 0.0f, 1.0f);
            e->m_fGlobalWeight = w;
            if (withLuminance)
                std::printf("GlobalWeight of Pic %d is %f * %f = %f\n", i, double(c * c), double(g), double(w));
            else
                std::printf("GlobalWeight of Pic %d is %f\n", i, double(w));
        }
    }
    std::printf(withLuminance ? "%11.4f ms CalcGlobalHDRWeights()\n" : "%11.4f ms CalcGlobalHDRWeightsCongruence()\n",
                MP_UI_StopTimer());
    std::fflush(stdout);
}

void CExposureSeries::CalcGlobalHDRWeightsCongruence() { calcCongruenceWeights(false); }

void CExposureSeries::CalcGlobalHDRWeights() { calcCongruenceWeights(true); }

// Works in two passes: the first finds the darkest and brightest average luminance of the real
// exposures, the second gives each one a target between them and queues a brightness job. Targets
// follow the order of m_exposures, not the measured luminance, so the order of the list decides
// the result.
void CExposureSeries::OptimizeLatitude()
{
    // The run prints its own lines; the debug flag gets its previous value back.
    const int debug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    const auto start = std::chrono::steady_clock::now();
    const int stage = MP_STAGE_EXPOSURE_OPTIMIZATION;
    ExposureAddStage(stage);
    ExposureSetTitle(QCoreApplication::translate("ProgressWindowTitle", "Belichtungsoptimierung"));
    const float exponent = MP_UI_GetOptimizeLatitudeExponent();
    std::printf("%s\nOptimizeLatitude -> Exponent: %f\n", kLine, double(exponent));
    auto report = [&](const QString &text, float fraction) {
        if (GetExposureServices().report)
            GetExposureServices().report(stage, text, 0, fraction);
    };
    report(QCoreApplication::translate("CExposureSeries", "Berechne Belichtungsreihen Optimierung"), 0.0f);
    ExposureReportText(stage, QCoreApplication::translate("CExposureSeries", "Belichtungen werden ermittelt"), 0);

    const int pw = m_iPreviewWidth, ph = m_iPreviewHeight;
    const int n = m_exposures.size();
    // Start values are reversed so that the first luminance within 0..1 replaces both. Without a
    // usable exposure they stay at 1 and 0, and the count check below prevents any job.
    float lo = 1.0f, hi = 0.0f;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        CExposure *e = m_exposures[i];
        if (e && !e->m_bSynthetic && e->m_pPreviewImage) {
            const float L = MP_UI_GetAverageLuminanceFull(float(pw), float(ph), e->m_pPreviewImage);
            lo = std::min(lo, L);
            hi = std::max(hi, L);
            ++count;
        }
        ExposureReportProgress(stage, float(i + 1) * 0.1f / float(n));
    }
    std::printf("Bilder:%d Min: %f Max:%f\n", count, double(lo), double(hi));
    // When the exposures lie closer together than 0.1, the range is stretched at both ends: for
    // values between 0 and 1 the first power lowers lo and the second raises hi. For example, 0.40
    // and 0.45 become about 0.22 and 0.62.
    if (hi - lo < 0.1f) {
        lo = std::pow(lo, 1.6666666f);
        hi = std::pow(hi, 0.6f);
        std::printf("Belichtungsdistanz vergrößern Min: %f Max:%f\n", double(lo), double(hi));
    }
    // At least three exposures are needed, which also keeps the divisor count - 1 above zero. The
    // size is multiplied in 64 bits, at 6 bytes per preview pixel.
    if (count > 2 && pw > 0 && ph > 0 && MP_GetBuffer(uint64_t(pw) * uint64_t(ph) * 6)) {
        const int t = MP_UI_CountAllocatableImages(pw, ph, 7);
        if (MP_UI_GetDebugOutput())
            std::printf("Using up to %d threads at 32BIT\n", t);
        CAlignmentThreadGroup group(t);
        // Position among the real exposures with a preview. The condition below must match that of
        // the counting loop, so that k ends at count - 1 and the last target is hi.
        int k = 0;
        for (int i = 0; i < n; ++i) {
            CExposure *e = m_exposures[i];
            if (e && !e->m_bSynthetic && e->m_pPreviewImage) {
                const float L = MP_UI_GetAverageLuminanceFull(float(pw), float(ph), e->m_pPreviewImage);
                if (L >= lo && L <= hi) {
                    // The first target is lo and the last is hi; the exponent bends the steps
                    // between them. With lo = 0.2, hi = 0.8, four exposures and exponent 2, the
                    // targets are 0.2, 0.267, 0.467 and 0.8.
                    const float T = lo + (hi - lo) * std::pow(float(k) / float(count - 1), exponent);
                    std::printf("%s: %6.4f dlum: %6.4f\n", e->GetFileName().toLocal8Bit().constData(), double(L),
                                double(T));
                    CAlignmentThread *job = group.AddJob(JOB_MATCH_BRIGHTNESS);
                    job->m_pExposure = e;
                    // The full image and the preview go into one job with the same pair of
                    // luminances, though L was measured on the preview only.
                    job->m_pImageA = e->m_pImage;
                    job->m_pImageC = e->m_pPreviewImage;
                    job->m_iWidth = e->m_iWidth;
                    job->m_iHeight = e->m_iHeight;
                    job->m_iWidth2 = pw;
                    job->m_iHeight2 = ph;
                    job->m_fLumCurrent = L;
                    job->m_fLumTarget = T;
                }
                // Also advances when no job was queued, so the later exposures keep their places
                // on the curve.
                ++k;
            }
            // Measuring took the first 0.1 of the progress; this loop carries it on to 0.8, and
            // the closing report sets 1.
            ExposureReportProgress(stage, float(i + 1) * 0.7f / float(n) + 0.1f);
        }
        // Runs only after every job has its fields, since AddJob returns the job before they are
        // filled in.
        group.Run();
    }
    report(QCoreApplication::translate("CExposureSeries", "Belichtungsreihen Optimierung abgeschlossen"), 1.0f);
    std::printf("%6.2f ms OptimizeLatitude Full\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    std::fflush(stdout);
    MP_UI_SetDebugOutput(debug);
}
