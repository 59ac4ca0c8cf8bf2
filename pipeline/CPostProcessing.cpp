// The post-processing chain: its header values, the layer state and effect
// tests of an instance, and the staged run (Process) with its operator loop,
// tone-mapping and denoise sequences and mask confinement.
#include "pipeline/CPostProcessing.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/depth_map.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_properties.h"
#include "engine/mask_maps.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/progress_stages.h"
#include "engine/setting_guard.h"
#include "operators/detail/denoise_average.h"
#include "operators/detail/denoise_hd.h"
#include "operators/tone/local_contrast.h"
#include "operators/detail/sharpen.h"
#include "operators/tone/tone_mapping_frame.h"
#include "pipeline/params_rows.h"
#include "pipeline/pipeline_kernel_names.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// The stage ids of the progress display that the chain reports to.
const int kStageOperators = MP_STAGE_POST_PROCESSING;

const SPostProcessingHooks &hooks()
{
    return GetPostProcessingHooks();
}

// The answer feeds the upload and download flags of the runs below: the image has to change sides
// when neighbouring steps do not both run on the CPU. A result other than 1 counts as not
// CPU-only.
bool cpuOnly(const char *kernel)
{
    return MP_UI_KernelIsCPUOnly(kernel) == 1;
}

bool cpuOnly(const QString &kernel)
{
    const QByteArray name = kernel.toLatin1();
    return cpuOnly(name.constData());
}

// Parameter i of the instance into row p[i]. Instances never carry more rows
// than Params holds; any beyond them are left out rather than written past
// the record.
void copyInstanceRows(const SPPOperator &op, Params *p)
{
    const size_t n = std::min(op.parameters.size(), size_t(MP_MAX_PARAMETER));
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p->p[i], op.parameters[i].pfValues, sizeof(p->p[i]));
}

// The instance's payload of row r, or zeros when it has no such parameter.
void copyInstanceRow(const SPPOperator &op, int r, Params *p)
{
    if (r >= 0 && size_t(r) < op.parameters.size() && r < MP_MAX_PARAMETER)
        std::memcpy(p->p[r], op.parameters[size_t(r)].pfValues, sizeof(p->p[r]));
    else if (r >= 0 && r < MP_MAX_PARAMETER)
        std::memset(p->p[r], 0, sizeof(p->p[r]));
}

// A source row outside the instance or the record clears the target row instead of leaving old
// values in it. The target index is not checked, so callers must pass a valid row.
void copyRowFromInstance(const SPPOperator &op, int from, int to, Params *p)
{
    if (from >= 0 && size_t(from) < op.parameters.size() && from < MP_MAX_PARAMETER)
        std::memcpy(p->p[to], op.parameters[size_t(from)].pfValues, sizeof(p->p[to]));
    else
        std::memset(p->p[to], 0, sizeof(p->p[to]));
}

// Thumbnail runs stay out of the log, and so do runs in animation mode 1, even with debug output
// on.
bool logLines(bool thumbnail)
{
    return MP_UI_GetDebugOutput() && MP_UI_GetAnimMode() != 1 && !thumbnail;
}

void reportText(int stage, const QString &text, float fraction)
{
    if (hooks().report)
        hooks().report(stage, text, 0, fraction);
}

void reportProgress(int stage, float fraction)
{
    if (hooks().reportProgress)
        hooks().reportProgress(stage, fraction);
}

// One black pixel: the depth map of kernels run without an exposure series.
const uint16_t kBlackPixel[3] = {0, 0, 0};

} // namespace

CPostProcessing::CPostProcessing() = default;

CPostProcessing::~CPostProcessing() = default;

// Presets of the category "user" keep the name as stored. Other names serve as source text for a
// lookup in the context "PPPreset", so changing such a stored name also changes its translation
// key.
QString CPostProcessing::GetDisplayName() const
{
    if (m_sCategory == QLatin1String("user"))
        return m_sDisplayName;
    const QByteArray text = m_sDisplayName.toUtf8();
    return QCoreApplication::translate("PPPreset", text.constData());
}

void CPostProcessing::RenewTimeStamp()
{
    m_iTimeStamp = int32_t(CurrentTimeStamp());
}

// Both arrays are copied, so the caller's may go away afterwards; they must hold five and four
// entries. The skip flag is read again in Process, where it turns off both the quality denoise and
// the quality finish.
void CPostProcessing::SetStructure(int type, const float values[5], bool skipQuality, const int colours[4])
{
    m_iStructureType = type;
    for (int i = 0; i < 5; ++i)
        m_fStructureValues[i] = values[i];
    m_bSkipQuality = skipQuality;
    for (int i = 0; i < 4; ++i)
        m_iStructureColors[i] = colours[i];
}

// A combo row assigns 1 or 0, while a geometry row in use adds bit 2, so the order of rows
// matters. A non-zero combo followed by a used geometry row gives 3. The start value 4 remains
// when the index is out of range or neither kind sets anything, and a used geometry row without a
// combo gives 6.
int CPostProcessing::GetOperatorLayerState(int index) const
{
    if (index < 0 || size_t(index) >= m_vOperators.size())
        return 4;
    const SPPOperator &op = m_vOperators[size_t(index)];
    int state = 4;
    for (const SPPParameter &p : op.parameters) {
        if (p.eType == eCOMBO) {
            state = MP_TruncClamp(p.pfValues[0], -1000, 1000) != 0 ? 1 : 0;
        } else if (p.eType == eGEO) {
            // Geometry sets lie eight floats apart and a non-zero first float marks one as in use,
            // so a single hit settles the row.
            for (int a = 0; a < MP_MAX_GEOMETRYSETS; ++a) {
                if (p.pfValues[8 * a] != 0.0f) {
                    state |= 2;
                    break;
                }
            }
        }
    }
    return state;
}

// The test record is zero apart from the instance's rows, so the engine judges the parameters
// alone, without image sizes or luminance limits. The instance itself is not changed.
bool CPostProcessing::OperatorHasEffect(const SPPOperator &op)
{
    std::unique_ptr<Params> p(new Params);
    std::memset(p.get(), 0, sizeof(Params));
    copyInstanceRows(op, p.get());
    const QByteArray name = op.kernel.toLatin1();
    return MP_UI_KernelHasEffect(name.constData(), p.get()) != 0;
}

// Within an operator the order is local-contrast pre-pass, main kernel, black/white point. Walking
// backwards therefore tests them in reverse, and the first one that would run is the step that
// left the image. Inactive operators are passed over, and a main kernel without effect does not
// count as a step.
bool CPostProcessing::PreviousStepRunsOnCpu(size_t i) const
{
    for (size_t j = i; j-- > 0;) {
        const SPPOperator &op = m_vOperators[j];
        if (!op.bActive)
            continue;
        if (op.bCalcBW)
            return cpuOnly(ppkernel::kBWPoint);
        if (OperatorHasEffect(op))
            return cpuOnly(op.kernel);
        if (op.iprecalcSmooth > 0)
            return cpuOnly(ppkernel::kLocalContrast);
    }
    // No earlier step means the image is still in the host buffer Process started from, which
    // counts as a CPU step, so the first run uploads.
    return true;
}

// The forward counterpart of PreviousStepRunsOnCpu, testing the steps in the order they run. If
// RunOperator's order of steps changes, both walks must change with it, or the transfer flags no
// longer match the steps.
bool CPostProcessing::NextStepRunsOnCpu(size_t i) const
{
    for (size_t j = i + 1; j < m_vOperators.size(); ++j) {
        const SPPOperator &op = m_vOperators[j];
        if (!op.bActive)
            continue;
        if (op.iprecalcSmooth > 0)
            return cpuOnly(ppkernel::kLocalContrast);
        if (OperatorHasEffect(op))
            return cpuOnly(op.kernel);
        if (op.bCalcBW)
            return cpuOnly(ppkernel::kBWPoint);
    }
    // After the last step the result has to be back in the host buffer, so the end of the chain
    // counts as a CPU step.
    return true;
}

// Works in place on the result or thumbnail buffer and returns before touching any engine state
// when that buffer is missing or empty. The order is quality denoise, film type (pre), operators,
// film type (post), colour tones, quality finish, selective paint, stencil. Thumbnails leave out
// the quality denoise, the selective paint, the run flags and the quality measurements.
void CPostProcessing::Process(int fullWidth, int fullHeight, bool thumbnail)
{
    uint16_t *image = thumbnail ? GetThumbnailBuffer() : GetResultBuffer();
    int w = 0;
    int h = 0;
    if (thumbnail)
        GetThumbnailSize(&w, &h);
    else
        GetResultSize(&w, &h);
    if (!image || w <= 0 || h <= 0)
        return;

    if (!thumbnail) {
        if (logLines(false))
            std::printf("BEGIN\n");
        MP_UI_FreeBuffer();
        // The abort flag is cleared before the work starts, so a request left over from an earlier
        // run does not count for this one.
        MP_UI_SetCalculationRunning(1);
        MP_UI_SetAbort(0);
        if (hooks().resultChanged)
            hooks().resultChanged();
    }

    if (hooks().filmTypeSettings) {
        const SFilmTypeSettings film = hooks().filmTypeSettings();
        m_iFilmType = film.index;
        m_fFilmIntensity = film.intensity;
        m_fFilmGraining = film.graining;
    }

    // Images under 500 pixels in either direction are processed with panorama mode off; the guard
    // keeps the previous mode for the restore near the end.
    MP_SettingGuard panorama(MP_UI_GetPanoramaMode, MP_UI_SetPanoramaMode);
    if (w < 500 || h < 500)
        MP_UI_SetPanoramaMode(0);
    const double start = MP_GetTime();

    // The start copy for blend-back operators: the image as the run found it.
    uint16_t *startCopy = nullptr;
    // Six bytes per pixel: three channels of 16 bits each.
    const size_t bytes = size_t(w) * size_t(h) * 6;
    // One copy serves all blend-back operators, so the search stops at the first active one, and
    // without one no memory is taken. The copy is made before the denoise and film stages change
    // the image. If the allocation fails the pointer stays null and RunOperator leaves those
    // operators out.
    for (const SPPOperator &op : m_vOperators) {
        const QByteArray name = op.kernel.toLatin1();
        if (op.bActive && MP_UI_IsOriginalBlendKernel(name.constData())) {
            startCopy = static_cast<uint16_t *>(std::malloc(bytes));
            if (startCopy)
                std::memcpy(startCopy, image, bytes);
            break;
        }
    }

    if (hooks().applyLuminanceWeights)
        hooks().applyLuminanceWeights();

    if (!thumbnail) {
        if (!MP_UI_GetBatchMode() && hooks().measureImageQuality)
            hooks().measureImageQuality(true);
        // Runs for the full image only, whereas ProcessQualityFinish further down also runs for
        // thumbnails; the same flag switches off both.
        if (!m_bSkipQuality)
            ProcessQualityDenoise(fullWidth, fullHeight, false, image, w, h);
    }

    // The setting picks the side of the operator loop: 0 applies the film type before it, 1 after
    // it, and another value skips it.
    if (MP_UI_GetFilmTypPrePost() == 0) {
        if (logLines(thumbnail))
            std::printf("Prcoess Filmtype (Pre) --------------------------------------------\n");
        ProcessFilmType(fullWidth, fullHeight, image, w, h);
    }

    if (logLines(thumbnail))
        std::printf("Post-Processing ---------------------------------------------------\n");
    // The operators' progress is divided into n equal slots, one per active operator. With four
    // active ones, the second covers 0.25 to 0.5.
    int n = int(std::count_if(m_vOperators.begin(), m_vOperators.end(),
                              [](const SPPOperator &op) { return op.bActive; }));
    if (n == 0)
        n = 1;
    {
        // Mask operators force the CPU for themselves.
        MP_SettingGuard forceMode(MP_UI_GetCalcForceMode, MP_UI_SetCalcForceMode);
        // k counts active operators for the progress, while i stays the position in the full list,
        // which the neighbour searches need. If the second of three operators is inactive, the
        // third runs with i = 2 and k = 1.
        int k = 0;
        for (size_t i = 0; i < m_vOperators.size(); ++i) {
            if (!m_vOperators[i].bActive)
                continue;
            RunOperator(i, fullWidth, fullHeight, image, w, h, thumbnail, startCopy, k, n);
            ++k;
        }
        // The mask buffers live across the whole loop, because a mask operator confines the
        // operators that follow it. They are released once the last one has run.
        MP_UI_FreeMaskBuffers();
    }
    if (!thumbnail)
        reportProgress(kStageOperators, 1.0f);

    if (MP_UI_GetFilmTypPrePost() == 1) {
        if (logLines(thumbnail))
            std::printf("Prcoess Filmtype (Post) -------------------------------------------\n");
        ProcessFilmType(fullWidth, fullHeight, image, w, h);
    }

    // Without the type hook the value is 0 and the colour tones are skipped. Missing opacity or
    // saturation hooks count as 0.
    const int toneType = hooks().colorToneType ? hooks().colorToneType() : 0;
    if (toneType > 0) {
        const float opacity = hooks().colorToneOpacity ? hooks().colorToneOpacity() : 0.0f;
        const float saturation = hooks().colorToneSaturation ? hooks().colorToneSaturation() : 0.0f;
        ProcessColorTones(fullWidth, fullHeight, image, w, h, toneType, opacity, saturation);
    }

    if (!m_bSkipQuality)
        ProcessQualityFinish(fullWidth, fullHeight, image, w, h);

    if (!thumbnail && !MP_UI_GetBatchMode() && MP_UI_GetSelectivePainterActive())
        ProcessSelectivePaint(image, w, h);

    if (MP_UI_GetStencilActive()) {
        const double stencilStart = MP_GetTime();
        if (hooks().stencilPaint)
            hooks().stencilPaint(image, w, h);
        if (MP_UI_GetDebugOutput() == 1)
            std::printf("%11.4f ms Stencil-Paint()\n", MP_GetElapsedTime(stencilStart));
    }

    std::free(startCopy);

    if (!thumbnail) {
        if (!MP_UI_GetBatchMode() && hooks().measureImageQuality)
            hooks().measureImageQuality(false);
        // A thumbnail run leaves the mark alone, since the full result has not been recalculated
        // by it.
        m_bChanged = false;
    }

    // Restored explicitly rather than at the end of the function, so the statistics and refresh
    // hooks below already meet the previous mode.
    panorama.restore();
    if (logLines(thumbnail))
        std::printf("END\n");
    const double elapsed = MP_GetElapsedTime(start);
    if (MP_UI_GetDebugOutput() == 1)
        std::printf("%11.4f ms Process()\n", elapsed);
    if (hooks().addStatistic)
        hooks().addStatistic(QStringLiteral("m_iHighestPPCalcTime"), MP_TruncClamp(elapsed, 0, 2147483647));

    // The abort flag is tested before it is cleared. An aborted run releases the engine's buffer
    // and asks for another preview refresh, and the reset comes last because the test above it
    // needs the old value.
    if (!thumbnail) {
        MP_UI_SetCalculationRunning(0);
        if (MP_UI_GetAbort() == 1) {
            MP_UI_FreeBuffer();
            if (hooks().previewRefreshPending)
                hooks().previewRefreshPending();
        }
        MP_UI_SetAbort(0);
    }
}

// Runs up to three steps on the image: local-contrast pre-pass, main kernel, black/white point,
// and then confines the change to the mask. For each step, upload tells whether the step before it
// ran on the CPU and download whether the step after it will. These flags must agree between
// neighbours, or a step would work on outdated pixels.
void CPostProcessing::RunOperator(size_t i, int fullWidth, int fullHeight, uint16_t *image, int w, int h,
                                  bool thumbnail, uint16_t *startCopy, int k, int n)
{
    const SPPOperator &op = m_vOperators[i];
    const QByteArray kernelName = op.kernel.toLatin1();
    const char *kernel = kernelName.constData();
    const int g = MP_UI_GetKernelGeometryIndex(kernel);
    const float nf = float(n);

    std::unique_ptr<Params> holder(new Params);
    Params *p = holder.get();
    PPFreshRecord(p, fullWidth, fullHeight, w, h);
    // Measured before the record is saved to base0, so the pre-pass and the main run start from
    // the same luminance limits.
    if (op.bReadBWPoint)
        MP_UI_GetMinMaxLuminance(float(w), float(h), image, &p->lummin, &p->lummax);

    // The record as filled before any run of this operator: the pre-pass
    // writes rows of its own and the engine completes the record in place.
    std::unique_ptr<Params> base0(new Params(*p));

    if (MP_UI_IsMaskKernel(kernel)) {
        MP_UI_AllocMaskBuffers(w, h);
        // The mode is not reset in this method; the guard around Process's operator loop puts the
        // earlier one back.
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    }

    const bool hasEffect = OperatorHasEffect(op);
    // The share of this operator's progress slot taken by the pre-pass: half with one, nothing
    // without.
    float r = 0.0f;
    if (op.iprecalcSmooth > 0) {
        r = 0.5f;
        // A local-contrast pre-pass at the operator's opacity and areas.
        const MP_LocalContrastControls lc(*p);
        lc.radius() = 0.05f;
        lc.strength() = 0.0f;
        const float y[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 1.0f};
        PPSpline(p, kLocalContrastRowMask, y);
        PPComboNormal(p, kLocalContrastRowCombo);
        // Row g holds the operator's areas, and the opacity is read from entry 1 of the row before
        // it. With g = 0 there is no such row and only the areas are copied; a negative g copies
        // neither.
        if (g >= 1 && size_t(g - 1) < op.parameters.size() && g - 1 < MP_MAX_PARAMETER)
            lc.combo()[1] = op.parameters[size_t(g - 1)].pfValues[1];
        if (g >= 0)
            copyRowFromInstance(op, g, kLocalContrastRowAreas, p);
        const bool upload = PreviousStepRunsOnCpu(i);
        // The step after the pre-pass is this operator's own kernel if it has an effect, else its
        // black/white point, else whatever the following operators run first.
        const bool download = hasEffect ? cpuOnly(kernel)
                                        : (op.bCalcBW ? cpuOnly(ppkernel::kBWPoint) : NextStepRunsOnCpu(i));
        if (thumbnail)
            PPRun(ppkernel::kLocalContrast, image, w, h, p, -1, 0.0f, 0.0f, upload, download);
        else
            PPRun(ppkernel::kLocalContrast, image, w, h, p, kStageOperators, float(k) / nf, 0.5f / nf, upload,
                  download);
    }

    // Rows the pre-pass set and the instance does not have stay zero.
    *p = *base0;
    copyInstanceRows(op, p);
    if (!thumbnail)
        reportText(kStageOperators, QString::fromLatin1(op.name.toLatin1()), (float(k) + r) / nf);

    // When there was a pre-pass, it is the previous step, so the search through earlier operators
    // would give the wrong neighbour.
    const bool upload = op.iprecalcSmooth > 0 ? cpuOnly(ppkernel::kLocalContrast) : PreviousStepRunsOnCpu(i);
    const bool download = op.bCalcBW ? cpuOnly(ppkernel::kBWPoint) : NextStepRunsOnCpu(i);

    // The one-pixel map is set first, so that a missing series, a failed lookup or an empty map
    // does not leave an earlier operator's depth map in use. The sizes in the record must match
    // the map handed to the engine.
    p->depthmapwidth = 1;
    p->depthmapheight = 1;
    MP_SetDepthMap(kBlackPixel);
    int dw = 0;
    int dh = 0;
    const uint16_t *depth = nullptr;
    if (m_pExposureSeries && hooks().depthMap && hooks().depthMap(m_pExposureSeries, &dw, &dh, &depth) && depth &&
        dw > 0 && dh > 0) {
        p->depthmapwidth = dw;
        p->depthmapheight = dh;
        MP_SetDepthMap(depth);
    }

    // The part of the whole that is left for the main run. For k = 1, n = 4 and a pre-pass, base
    // is 1.5 / 4 = 0.375 and slot is 0.5 / 4 = 0.125, which ends at 0.5, where the next operator
    // begins.
    const float base = (float(k) + r) / nf;
    const float slot = (1.0f - r) / nf;
    const int stage = thumbnail ? -1 : kStageOperators;
    const float runStart = thumbnail ? 0.0f : base;
    const float runSpan = thumbnail ? 0.0f : slot;
    // Tone mapping handles thumbnails itself, while the denoise sequences are for the full image
    // only. A thumbnail with a denoise kernel falls through to the single plain run.
    if (MP_UI_IsToneMappingKernel(kernel)) {
        RunToneMapping(op, p, image, w, h, upload, download, base, slot, thumbnail);
    } else if (MP_UI_IsOriginalBlendKernel(kernel)) {
        // Without a start copy (no memory) the run is refused: the engine's
        // device path must never be handed a null source.
        if (startCopy)
            PPRunFrom(kernel, startCopy, image, w, h, p, stage, runStart, runSpan, upload, download);
    } else if (!thumbnail && (op.kernel == QLatin1String(ppkernel::kDeNoiseLumHD) ||
                              op.kernel == QLatin1String(ppkernel::kDeNoiseLumUHD) ||
                              op.kernel == QLatin1String(ppkernel::kDeNoiseLumIterHD))) {
        RunDenoise(op, p, image, w, h, upload, download, base, slot);
    } else {
        PPRun(kernel, image, w, h, p, stage, runStart, runSpan, upload, download);
    }

    if (op.bCalcBW) {
        // The previous step is the main kernel only if it has an effect; otherwise it is the
        // pre-pass or an earlier operator.
        const bool bwUpload = hasEffect ? cpuOnly(kernel)
                                        : (op.iprecalcSmooth > 0 ? cpuOnly(ppkernel::kLocalContrast)
                                                                 : PreviousStepRunsOnCpu(i));
        const bool bwDownload = NextStepRunsOnCpu(i);
        // Only the parameter rows are cleared; sizes and depth map settings stay. The luminance
        // limits are then measured again, because the main run has changed the image.
        std::memset(p->p, 0, sizeof(p->p));
        MP_UI_GetMinMaxLuminance(float(w), float(h), image, &p->lummin, &p->lummax);
        PPRun(ppkernel::kBWPoint, image, w, h, p, -1, 0.0f, 0.0f, bwUpload, bwDownload);
    }

    if (!thumbnail)
        reportProgress(kStageOperators, float(k + 1) / nf);

    // Mask confinement: the change of this operator only where the mask is bright.
    uint16_t *snapshot = MP_UI_GetMaskImage();
    // The snapshot is the image as the previous operator left it. A normal operator's result is
    // blended with it through the mask, and the confined result becomes the snapshot for the next
    // one. A mask operator is not blended: it only renews the snapshot. Buffers of another size
    // are ignored, since the copy assumes w by h pixels.
    const bool sameSize = MP_UI_GetMaskWidth() == w && MP_UI_GetMaskHeight() == h;
    if (snapshot && sameSize) {
        if (!MP_UI_IsMaskKernel(kernel))
            MP_MT_BlendThroughMask(w, h, snapshot, image, MP_UI_GetMask());
        std::memcpy(snapshot, image, size_t(w) * size_t(h) * 6);
    }
}

// Runs the main pass, then m weaker repeats, then d3 pairs of sharpening and averaging with a
// closing sharpening. The operator's slot is cut into q steps: 20 for main pass and repeats, 2 *
// d3 for the pairs, 1 for the close. With m = 2 and d3 = 3, q is 27: the main pass takes steps 0
// to 17, the repeats 18 and 19, the pairs 20 to 25, the close 26.
void CPostProcessing::RunToneMapping(const SPPOperator &op, Params *p, uint16_t *image, int w, int h, bool upload,
                                     bool download, float base, float slot, bool thumbnail)
{
    const QByteArray kernelName = op.kernel.toLatin1();
    const char *kernel = kernelName.constData();
    const int m = MP_UI_GetTonemappingMultipleMode();
    const int d3 = MP_UI_GetTM3d();
    const int q = 2 * d3 + 21;
    const float s = slot / float(q);
    const int stage = thumbnail ? -1 : kStageOperators;
    auto at = [&](int step) { return thumbnail ? 0.0f : base + float(step) * s; };
    auto span = [&](int steps) { return thumbnail ? 0.0f : float(steps) * s; };

    const MP_ToneMappingControls tm(*p);
    // Taken before the repeats set both detail values to zero; it is the strength of the
    // sharpening and averaging passes later on.
    const float K = std::max(tm.macroDetail(), tm.microDetail());
    if (m > 0) {
        const float y = tm.strength();
        // Lowers middle strengths to make room for the repeats and keeps the ends: 0 stays 0, 1
        // stays 1, and 0.5 becomes about 0.33.
        tm.strength() = y * (1.0f - y) + y * std::pow(y, 2.71f);
    }
    PPRun(kernel, image, w, h, p, stage, at(0), span(20 - m), upload, (d3 > 0 || m > 0) ? false : download);

    // Must be read before the guard below sets the flags to 0 for the repeats; inside that block
    // it would come out false.
    const bool G = MP_UI_GetPreSmoothFlags() != 0;
    {
        MP_SettingGuard flags(MP_UI_GetPreSmoothFlags, MP_UI_SetPreSmoothFlags, 0);
        for (int r = 0; r < m; ++r) {
            tm.radius() = 0.0f;
            // Each repeat moves the strength halfway towards 0.5: 0.8 becomes 0.65, then 0.575.
            tm.strength() = tm.strength() * 0.5f + 0.25f;
            tm.macroDetail() = 0.0f;
            tm.microDetail() = 0.0f;
            copyInstanceRow(op, kTMRowAreas, p);
            // The caller's download applies to the last repeat, and only when no sharpening pairs
            // follow it.
            const bool E = download && r == m - 1 && d3 == 0;
            PPRun(kernel, image, w, h, p, stage, at(20 - m + r), span(1), G, E || G);
        }
    }

    if (d3 > 0) {
        // The sharpening and averaging sub-steps share one record: their rows coincide.
        static_assert(int(kSubSharpenRowStrength) == int(kSubAverageRowStrength) &&
                          int(kSubSharpenRowRange) == int(kSubAverageRowMeanWeight) &&
                          int(kSubSharpenRowAreas) == int(kSubAverageRowAreas),
                      "the sub-steps read the same rows");
        const MP_SubSharpenControls sub(*p);
        // The divisor grows more slowly than d3, so more rounds also reach a larger range. With d3
        // = 2 it is 3.4 and the ranges are about 0.29 and 0.59; with d3 = 20 it is 14 and the last
        // range is about 1.43.
        const float L = (1.7f - float(d3 - 2) / 18.0f) * float(d3);
        for (int t = 1; t <= d3; ++t) {
            sub.strength() = K;
            sub.range() = float(t) / L;
            copyRowFromInstance(op, kTMRowAreas, kSubSharpenRowAreas, p);
            PPRun(ppkernel::kSubSharpen, image, w, h, p, stage, at(18 + 2 * t), span(1), G, G);
            copyRowFromInstance(op, kTMRowAreas, kSubAverageRowAreas, p);
            PPRun(ppkernel::kSubDeNoiseAverage, image, w, h, p, stage, at(19 + 2 * t), span(1), G, G);
        }
        // Strength and range are not set again: the closing pass takes what the last round left in
        // the record. As the final step it also has to honour the caller's download.
        copyRowFromInstance(op, kTMRowAreas, kSubSharpenRowAreas, p);
        PPRun(ppkernel::kSubSharpen, image, w, h, p, stage, at(2 * d3 + 20), span(1), G, G || download);
    }
}

// The iterative kernel runs a series of fading passes and returns; the other two run one pass of
// their own and then a lighter HD pass. The filled record is kept aside because each pass alters
// its working copy.
void CPostProcessing::RunDenoise(const SPPOperator &op, Params *p, uint16_t *image, int w, int h, bool upload,
                                 bool download, float base, float slot)
{
    const QByteArray kernelName = op.kernel.toLatin1();
    const char *kernel = kernelName.constData();
    std::unique_ptr<Params> filled(new Params(*p));

    if (op.kernel == QLatin1String(ppkernel::kDeNoiseLumIterHD)) {
        const MP_LumIterHDControls first(*filled);
        const float a0 = first.sharpness();
        const float a1 = first.quality();
        // The control's range 0 to 1 maps to 1 to 200 passes.
        const int N = MP_TruncClamp(first.iterations() * 199.0f + 1.0f, 1, 200);
        // Finds the last pass whose sharpness is still above 0.001, as it shrinks by the factor
        // 0.9659 each time. A sharpness of 0.5 gives at most 180 passes, and a sharpness of 0
        // still gives one.
        int c = 1;
        for (int t = 1; t <= N; ++t)
            if (a0 * std::pow(0.9659f, float(t - 1)) > 0.001f)
                c = t;
        // The slot is cut into c + 1 parts and pass t starts at part t, so the last pass ends with
        // the slot. With c = 3 the passes start at a quarter, a half and three quarters.
        const float span = slot / float(c + 1);
        for (int t = 1; t <= c; ++t) {
            *p = *filled;
            const MP_LumIterHDControls run(*p);
            run.sharpness() = a0 * std::pow(0.9659f, float(t - 1));
            // Quality halves with each pass: the full value, then a half, then a quarter. The
            // instance's own combo row is kept for the last pass; the passes before it use the
            // normal one.
            run.quality() = a1 * std::pow(0.5f, float(t - 1));
            if (t < c)
                PPComboNormal(p, kLumIterHDRowCombo);
            const float start = base + float(t) * span;
            PPRun(kernel, image, w, h, p, kStageOperators, start, span, t == 1 ? upload : false,
                  t == c ? download : false);
            reportProgress(kStageOperators, start);
        }
        return;
    }

    const bool uhd = op.kernel == QLatin1String(ppkernel::kDeNoiseLumUHD);
    // Tells whether the image must change sides between the two passes. That is needed only if the
    // UHD and HD kernels run on different sides; for the HD operator both passes use the same
    // kernel.
    const bool d = uhd ? cpuOnly(kernel) != cpuOnly(ppkernel::kDeNoiseLumHD) : false;
    PPComboNormal(p, kLumHDRowCombo);
    PPRun(kernel, image, w, h, p, kStageOperators, base, 0.75f * slot, upload, d);
    *p = *filled;
    // A lighter HD luminance pass follows, on the operator's own record.
    const MP_LumHDControls lum(*p);
    lum.sharpness() *= 0.33333f;
    // After the UHD pass the quality is raised towards 1, after the HD pass it is halved: 0.4
    // becomes 0.55 or 0.2.
    if (uhd)
        lum.quality() = lum.quality() * 0.75f + 0.25f;
    else
        lum.quality() *= 0.5f;
    PPRun(ppkernel::kDeNoiseLumHD, image, w, h, p, kStageOperators, base + 0.75f * slot, 0.25f * slot, d, download);
}

void CPostProcessing::ProcessSelectivePaint(uint16_t *image, int w, int h)
{
    const double start = MP_GetTime();
    if (hooks().selectivePaint)
        hooks().selectivePaint(image, w, h);
    if (MP_UI_GetDebugOutput())
        std::printf("%11.4f ms Selective-Paint()\n", MP_GetElapsedTime(start));
}
