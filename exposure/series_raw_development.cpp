// Developing every real exposure of the series with the RAW chain, in place.
#include "exposure/series_raw_development.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/params.h"
#include "engine/progress_stages.h"
#include "engine/resampling.h"
#include "engine/run_kernel.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "exposure/raw_adjust_chain.h"

namespace {

// The source sits in a function-local static that is built on first use, so installing it does not
// depend on the order in which static objects of other files are built.
std::function<SRawEffectMasks()> &maskSource()
{
    static std::function<SRawEffectMasks()> source;
    return source;
}

QString developmentTitle()
{
    return QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung");
}

} // namespace

void SetRawEffectMaskSource(std::function<SRawEffectMasks()> source) { maskSource() = std::move(source); }

// Asks the source anew at each call. Without a source the default struct comes back, 0 x 0 with
// null masks, and the painter step below then has nothing to do.
SRawEffectMasks RawEffectMasks()
{
    const auto &source = maskSource();
    return source ? source() : SRawEffectMasks();
}

int CalcRAWGeometryOnMask(const SRawModuleValueBlock &values, int seriesWidth, int seriesHeight, int width,
                          int height, uint16_t *mask, uint16_t *rgbScratch, int mode)
{
    if (!mask || !rgbScratch || width <= 0 || height <= 0)
        return 0;
    // Widened before multiplying, so a large width times height does not overflow int.
    const size_t pixels = size_t(width) * size_t(height);
    if (mode == 1)
        for (size_t i = 0; i < pixels; ++i)
            rgbScratch[3 * i] = rgbScratch[3 * i + 1] = rgbScratch[3 * i + 2] = mask[i];
    std::unique_ptr<Params> params(new Params);
    // Clears the whole struct, so parameters set neither below nor by FillRAWGeometryRows reach
    // the kernel as 0.
    std::memset(params.get(), 0, sizeof(Params));
    params->loopstep = MP_UI_GetLoopstep();
    MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
    params->previewscalingfactor = MP_UI_CalcPreviewScalingFactor(seriesWidth, seriesHeight, width, height);
    params->kernel_exponent = MP_UI_GetKernelExponent();
    FillRAWGeometryRows(values, params.get());
    // Source and target are the same buffer with 6 bytes per pixel (three 16-bit values), so the
    // result replaces the input in rgbScratch.
    const int status = MP_RunKernel(KernelName::MP_calcPixelRAWGeometry, width, height, rgbScratch, rgbScratch, 6, 6,
                                    params.get(), -1, 0.0f, 0.0f);
    if (mode == 1)
        for (size_t i = 0; i < pixels; ++i)
            mask[i] = rgbScratch[3 * i];
    return status;
}

int CExposureSeries::CalcRAWAdjustOnBuffer(SRawModuleValueBlock values, int width, int height, const uint16_t *source,
                                           uint16_t *target, int progressStage, float progressBase,
                                           float progressSpan, float progressTotal, const SRawChainWeights *weights)
{
    // The leading :: selects the free function; without it the name would find this member. The
    // series size goes along besides the size of the buffer being developed.
    return ::CalcRAWAdjustOnBuffer(values, m_iWidth, m_iHeight, width, height, source, target, progressStage,
                                   progressBase, progressSpan, progressTotal, weights);
}

void CExposureSeries::CalcRAWAdjustSelectivePainterMasks(SRawModuleValueBlock values)
{
    const int debug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    if (IsRAWGeometryActive(values)) {
        // This is a copy of the struct, but its pointers lead to the source's own pixels, so the
        // masks are changed in place.
        SRawEffectMasks masks = RawEffectMasks();
        // One RGB scratch buffer serves all 14 masks in turn, e.g. 2000 x 1000 pixels need
        // 12,000,000 bytes. A size that is zero or negative gives 0 bytes, and the masks are then
        // left alone.
        const size_t bytes = size_t(masks.width > 0 ? masks.width : 0) * size_t(masks.height > 0 ? masks.height : 0) * 6u;
        uint16_t *scratch = bytes ? static_cast<uint16_t *>(std::malloc(bytes)) : nullptr;
        if (scratch) {
            for (int j = 0; j < 14; ++j) {
                CalcRAWGeometryOnMask(values, m_iWidth, m_iHeight, masks.width, masks.height, masks.masks[j], scratch,
                                      1);
                // The masks fill the progress range from 0.7 to 0.9: after the seventh mask (j =
                // 6) it stands at 0.7 + 7 * 0.2 / 14 = 0.8.
                ExposureReportProgress(MP_STAGE_RAW_SERIES, 0.7f + float(j + 1) * 0.2f / 14.0f);
                std::printf("EffectMask: %d\n", j);
            }
            ExposureReportProgress(MP_STAGE_RAW_SERIES, 0.9f);
            std::free(scratch);
        }
    }
    MP_UI_SetDebugOutput(debug);
}

// Overwrites the full images with their developed versions, so a second call works on the result
// of the first. The painter masks follow after the images, then the synthetic exposures, and the
// return value is the sum of what the chain calls reported as failed.
int CExposureSeries::CalcRAWAdjust(SRawModuleValueBlock values)
{
    // With active geometry the images take only the first 0.7 of the progress, which leaves room
    // for the masks.
    const float share = IsRAWGeometryActive(values) ? 0.7f : 1.0f;
    const int debug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    // The options' luminance weights, read here on the GUI thread.
    const SRawChainWeights weights = SRawChainWeights::Capture();
    int n = 0;
    for (const CExposure *e : m_exposures)
        if (e && !e->m_bSynthetic)
            ++n;
    // Keeps the divisions by n below valid when there is no real exposure.
    if (n < 1)
        n = 1;
    int failed = 0;
    int k = 0;
    for (int i = 0; i < m_exposures.size(); ++i) {
        CExposure *e = m_exposures[i];
        if (!e || e->m_bSynthetic)
            continue;
        ++k;
        const double stamp = MP_GetTime();
        const QString title = developmentTitle() + QString::asprintf(" %d/%d", k, n);
        ExposureSetTitle(title);
        if (e->m_pImage) {
            // Source and target are the same image. With n = 4 and share = 0.7, the third exposure
            // starts at 0.7 * 2 / 4 = 0.35 and spans 0.175 of the progress.
            failed += CalcRAWAdjustOnBuffer(values, e->m_iWidth, e->m_iHeight, e->m_pImage, e->m_pImage,
                                            MP_STAGE_RAW_SERIES, share * float(k - 1) / float(n), share / float(n),
                                            float(n) * share, &weights);
            // The preview is scaled from the full image just developed, so it has to come after
            // the chain; otherwise it would still show the old pixels.
            if (e->m_pPreviewImage && e->m_iPreviewWidth > 0 && e->m_iPreviewHeight > 0)
                MP_MT_zoomPreviewPicture(float(e->m_iPreviewWidth), float(e->m_iPreviewHeight),
                                         float(e->m_iPreviewWidth), float(e->m_iWidth), float(e->m_iHeight), 0.0f,
                                         0.0f, float(e->m_iWidth), float(e->m_iHeight), e->m_pImage,
                                         e->m_pPreviewImage);
        }
        ExposureSetTitle(title);
        ExposureReportProgress(MP_STAGE_RAW_SERIES, float(i + 1) / float(n) * share);
        std::printf("RAW-Adjust %d/%d: %.4f ms\n", k, n, MP_GetElapsedTime(stamp));
    }
    const double stamp = MP_GetTime();
    CalcRAWAdjustSelectivePainterMasks(values);
    std::printf("%11.4f ms - CalcRAWAdjustSelectivePainterMasks \r\n", MP_GetElapsedTime(stamp));
    // The loop skipped the synthetic exposures, so they are updated here, once the real ones hold
    // their new pixels.
    UpdateSyntheticExposures();
    // The painter step saves and restores the flag too, but it finds the 0 set above; only this
    // line brings back the caller's value.
    MP_UI_SetDebugOutput(debug);
    if (failed > 0)
        ExposureReportText(MP_STAGE_RAW_SERIES,
                           QCoreApplication::translate("CExposureSeries",
                                                       "RAW-Entwicklung unvollständig: %1 Schritte fehlgeschlagen")
                               .arg(failed),
                           1);
    std::fflush(stdout);
    return failed;
}
