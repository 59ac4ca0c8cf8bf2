// The computation core's settings store, random generators, stopwatch,
// progress value and small helpers.
#include "engine/engine_settings.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/params.h"
#include "engine/pixel_math.h"

namespace {

// Every value below is written on the GUI thread between calculations (or by
// MP_UI_Init) and read by the running operator. The initialisers already hold
// the values MP_UI_Init gives (MP_SetSettingsInitValues sets them again), so
// code that runs before the initialisation, such as a unit test, sees the
// same store; only the thread count differs (32 until MP_UI_Init).

// Calculation device, memory and threads.
int s_calcMode = MP_CALCMODE_NONE;
int s_calcForceMode = MP_CALCMODE_NONE;
double s_maxMemAllocSize[4] = {0.0, 0.0, 0.0, 0.0};
int s_threadCount = 32;
int s_maxPixelPerKernelPack = 8192;

// Copied into every Params record.
float s_kernelExponent = 6.0f;
int s_loopstep = 1;
float s_unitKernelMultiplier = 0.25f;
float s_loopstepMultiplier = 0.45f;
float s_animCount = 0.0f;
int s_panoramaMode = 0;
float s_tmEdgeProtectExp = 1.0f;
float s_tmEdgeProtectMul = 0.0f;
int s_preSmoothFlags = 0;
float s_lumR = 0.3333f, s_lumG = 0.3334f, s_lumB = 0.3333f;

// Preview and exposure series.
float s_previewMegapixelLimit = 1.0f;
float s_exposureSeriesScalingFactor = 1.0f;
int s_previewDivisor = 1;
int s_smoothPreview = 1;
int s_heatmapMode = 0;
int s_deGhostPreviewState = 0;
int s_exposureEditMode = 0;
float s_gamma = 2.2f;

// Exposure-series jobs and fusion.
int s_alignGenetic = 0;
int s_deGhostLocal = 1;
int s_deGhostLocalMethod = 0;
int s_deGhostPanorama = 0;
int s_multiThreading = 1;
int s_compressionLevel = 1;
int s_bufferCompression = 1;
int s_rawDevOnImport = 1;
int s_commandLineLoad = 0;
float s_optimizeLatitudeExponent = 1.7f;
int s_fusionWeightKind = 0;
float s_fusionCurveSampling = 1.0f;
int s_tmIterations = 2;
// The soft-pass radius of iteration i of n is multiplier * ((i + 1) / n)^exponent:
// 1.5 and 3.0 for the two iterations.
float s_tmIterMultiplier = 3.0f;
float s_tmIterExponent = 1.0f;
int s_tmIterWeighting = 0;
float s_tmIterFactors[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
int s_kernelSharpenFirst = 50;
int s_kernelSharpenSecond = 53;

// Application state.
int s_debugOutput = 1;
int s_abort = 0;
int s_calculationRunning = 0;
int s_batchMode = 0;
int s_askSaveProject = 1;
int s_historyRecording = 1;
int s_undoSave = 0;
int s_filmTypPrePost = 1;
int s_tm3d = 0;
int s_tonemappingMultipleMode = 0;
int s_stencilActive = 1;
int s_selectivePainterActive = 0;
int s_animMode = 0;
int s_animStop = 0;
int s_thumbnailState = 0;
float s_thumbnailProgress = 0.0f;
float s_thumbnailTime = 0.0f;

// Stored for the callers only.
int s_radiusDisplay = 0;
int s_floatImage = 0;
float s_animFrameTime = 0.0f;
float s_sliderValue = 0.0f;
int s_foregroundColor = 0xFFFFFF;
int s_lightGreyColor = 0x9F9F9F;
int s_darkGreyColor = 0x3F3F3F;

// UI colours.
int s_backgroundColor = 0x2E2E2E;
int s_buttonColor = 0x2E2E2E;
int s_buttonHighlightColor = 0x5E5E5E;
int s_lineColor = 0x8F8F8F;
const int kAccentColor = 0xFF8528;

// Random generators: signed 32-bit states; the step is done in uint32_t so
// the wrap-around is defined.
int32_t s_randomState = 0x7F3DCB49;
int32_t s_randomStreams[MP_RANDOM_STREAMS] = {};

// Stopwatch start, in counter units (nanoseconds).
double s_timerStart = 0.0;

// Calculation progress; raised from the GUI thread only.
float s_progress = 0.0f;

inline int32_t lcgStep(int32_t state)
{
    return static_cast<int32_t>(static_cast<uint32_t>(state) * 214013u + 2531011u);
}

inline int lcgResult(int32_t state)
{
    return static_cast<int>((static_cast<uint32_t>(state) >> 16) & 0x7FFFu);
}

inline bool validMode(int mode) { return mode >= 0 && mode <= 3; }

}  // namespace

void MP_SetSettingsInitValues()
{
    s_loopstep = 1;
    s_debugOutput = 1;
    s_previewMegapixelLimit = 1.0f;
    s_lumR = 0.3333f;
    s_lumG = 0.3334f;
    s_lumB = 0.3333f;
    s_optimizeLatitudeExponent = 1.7f;
    s_kernelExponent = 6.0f;
    s_unitKernelMultiplier = 0.25f;
    s_loopstepMultiplier = 0.45f;
    s_gamma = 2.2f;
    s_backgroundColor = 0x2E2E2E;
    s_foregroundColor = 0xFFFFFF;
    s_tmIterations = 2;
    s_tmIterMultiplier = 3.0f;
    s_tmIterExponent = 1.0f;
    s_tmIterWeighting = 0;
    for (float &f : s_tmIterFactors)
        f = 0.0f;
    s_previewDivisor = 1;
    s_kernelSharpenFirst = 50;
    s_kernelSharpenSecond = 53;

    s_panoramaMode = 0;
    s_preSmoothFlags = 0;
    s_smoothPreview = 1;
    s_heatmapMode = 0;
    s_deGhostPreviewState = 0;
    s_exposureEditMode = 0;
    s_deGhostLocal = 1;
    s_deGhostPanorama = 0;
    s_multiThreading = 1;
    s_compressionLevel = 1;
    s_bufferCompression = 1;
    s_rawDevOnImport = 1;
    s_commandLineLoad = 0;
    s_abort = 0;
    s_calculationRunning = 0;
    s_batchMode = 0;
    s_askSaveProject = 1;
    s_historyRecording = 1;
    s_undoSave = 0;
    s_filmTypPrePost = 1;
    s_tm3d = 0;
    s_tonemappingMultipleMode = 0;
    s_stencilActive = 1;
    s_selectivePainterActive = 0;
    s_animMode = 0;
    s_thumbnailState = 0;
    s_radiusDisplay = 0;
    s_floatImage = 0;
}

void MP_SetThreadCountInternal(int n) { s_threadCount = n < 1 ? 1 : n; }

// ---- Calculation device, memory and threads --------------------------------

int MP_UI_GetCalcMode() { return s_calcMode; }

void MP_UI_SetCalcMode(int mode)
{
    switch (mode) {
    case MP_CALCMODE_CPU:
        s_calcMode = MP_CALCMODE_CPU;
        break;
    case MP_CALCMODE_OPENCL_CPU:
        s_calcMode = s_maxMemAllocSize[MP_CALCMODE_OPENCL_CPU] > 0.0 ? MP_CALCMODE_OPENCL_CPU : MP_CALCMODE_CPU;
        break;
    case MP_CALCMODE_OPENCL_GPU:
        if (s_maxMemAllocSize[MP_CALCMODE_OPENCL_GPU] > 0.0)
            s_calcMode = MP_CALCMODE_OPENCL_GPU;
        else if (s_maxMemAllocSize[MP_CALCMODE_OPENCL_CPU] > 0.0)
            s_calcMode = MP_CALCMODE_OPENCL_CPU;
        else
            s_calcMode = MP_CALCMODE_CPU;
        break;
    default:
        break;
    }
}

int MP_UI_GetCalcForceMode() { return s_calcForceMode; }
int MP_UI_SetCalcForceMode(int mode)
{
    s_calcForceMode = mode;
    return mode;
}

double MP_UI_GetMaxMemAllocSize(int mode) { return validMode(mode) ? s_maxMemAllocSize[mode] : 0.0; }
int MP_UI_SetMaxMemAllocSize(int mode, double bytes)
{
    if (validMode(mode))
        s_maxMemAllocSize[mode] = bytes;
    return mode;
}
double MP_UI_GetMaxMegapixel(int mode) { return MP_UI_GetMaxMemAllocSize(mode) / 12.0 / 1000000.0; }

int MP_UI_GetThreadCount() { return s_threadCount; }
int MP_UI_GetMaxPixelPerKernelPack() { return s_maxPixelPerKernelPack; }
void MP_UI_SetMaxPixelPerKernelPack(int pixels) { s_maxPixelPerKernelPack = pixels; }

// ---- Values copied into every Params record ---------------------------------

float MP_UI_GetKernelExponent() { return s_kernelExponent; }

void MP_FreshParams(Params *p, float previewScalingFactor)
{
    std::memset(p, 0, sizeof(*p));
    p->previewscalingfactor = previewScalingFactor;
    MP_UI_GetLuminanceWeights(&p->lumr, &p->lumg, &p->lumb);
    p->kernel_exponent = MP_UI_GetKernelExponent();
    p->loopstep = MP_UI_GetLoopstep();
}
void MP_UI_SetKernelExponent(float v) { s_kernelExponent = v; }
int MP_UI_GetLoopstep() { return s_loopstep; }
float MP_UI_GetUnitKernelMultiplier() { return s_unitKernelMultiplier; }
void MP_UI_SetUnitKernelMultiplier(float v) { s_unitKernelMultiplier = v; }
float MP_UI_GetLoopstepMultiplier() { return s_loopstepMultiplier; }
void MP_UI_SetLoopstepMultiplier(float v) { s_loopstepMultiplier = v; }
float MP_UI_GetAnimCount() { return s_animCount; }
void MP_UI_SetAnimCount(float v) { s_animCount = v; }
int MP_UI_GetPanoramaMode() { return s_panoramaMode; }
void MP_UI_SetPanoramaMode(int v) { s_panoramaMode = v; }

void MP_UI_SetTMEdgeProtect(float x)
{
    s_tmEdgeProtectMul = x;
    s_tmEdgeProtectExp = 1.0f - 0.7f * std::pow(x, 0.4f);
}
float MP_UI_GetTMEdgeProtectExp() { return s_tmEdgeProtectExp; }
float MP_UI_GetTMEdgeProtectMul() { return s_tmEdgeProtectMul; }

int MP_UI_GetPreSmoothFlags() { return s_preSmoothFlags; }
void MP_UI_SetPreSmoothFlags(int flags) { s_preSmoothFlags = flags; }

void MP_UI_GetLuminanceWeights(float *r, float *g, float *b)
{
    if (r)
        *r = s_lumR;
    if (g)
        *g = s_lumG;
    if (b)
        *b = s_lumB;
}

void MP_UI_SetLuminanceWeights(float r, float g, float b)
{
    const float s = r + g + b;
    if (s > 0.0f) {
        s_lumR = r / s;
        s_lumG = g / s;
        s_lumB = b / s;
    } else {
        s_lumR = r;
        s_lumG = g;
        s_lumB = b;
    }
}

void MP_UI_GetLuminancePreset(int preset, float *r, float *g, float *b)
{
    static const float presets[3][3] = {
        {0.3333f, 0.3333f, 0.3333f},
        {0.2125f, 0.7154f, 0.0721f},
        {0.299f, 0.587f, 0.114f},
    };
    if (preset < 1 || preset > 3)
        return;
    const float *w = presets[preset - 1];
    if (r)
        *r = w[0];
    if (g)
        *g = w[1];
    if (b)
        *b = w[2];
}

// ---- Preview and exposure series --------------------------------------------

float MP_UI_GetPreviewMegapixelLimit() { return s_previewMegapixelLimit; }
float MP_UI_GetExposureSeriesScalingFactor() { return s_exposureSeriesScalingFactor; }
void MP_UI_SetExposureSeriesScalingFactor(float v) { s_exposureSeriesScalingFactor = MP_clamp(v, 0.0f, 1.0f); }
int MP_UI_GetPreviewDivisor() { return s_previewDivisor; }
int MP_UI_GetSmoothPreview() { return s_smoothPreview; }
int MP_UI_GetHeatmapMode() { return s_heatmapMode; }
int MP_UI_GetDeGhostPreviewState() { return s_deGhostPreviewState; }
int MP_UI_GetExposureEditMode() { return s_exposureEditMode; }
void MP_UI_SetExposureEditMode(int v) { s_exposureEditMode = v; }
float MP_UI_GetGamma() { return s_gamma; }
void MP_UI_SetGamma(float v) { s_gamma = MP_clamp(v, 0.01f, 9.99f); }

void MP_UI_LimitPreviewSize(int w, int h, int *outW, int *outH)
{
    const bool tracked = w >= 500 || h >= 500;
    if (tracked)
        s_previewDivisor = 1;
    while (w > 32767 || h > 32767 || static_cast<int64_t>(w) * h > 536870911) {
        w /= 2;
        h /= 2;
        if (tracked)
            s_previewDivisor *= 2;
    }
    if (outW)
        *outW = w;
    if (outH)
        *outH = h;
}

float MP_UI_CalcPreviewScalingFactor(int fullW, int fullH, int w, int h)
{
    return static_cast<float>(MP_max(w, h)) / static_cast<float>(MP_max(fullW, fullH));
}

// ---- Exposure-series jobs and fusion ----------------------------------------

int MP_UI_GetAlignGenetic() { return s_alignGenetic; }
void MP_UI_SetAlignGenetic(int v) { s_alignGenetic = v; }
int MP_UI_GetDeGhostLocal() { return s_deGhostLocal; }
void MP_UI_SetDeGhostLocal(int v) { s_deGhostLocal = v; }
void MP_UI_SetDeGhostLocalMethod(int v)
{
    s_deGhostLocalMethod = v;
    std::printf("DeGhostLocalMethod: %d\n", v);
}
int MP_GetDeGhostLocalMethod() { return s_deGhostLocalMethod; }
int MP_UI_GetDeGhostPanorama() { return s_deGhostPanorama; }
void MP_UI_SetDeGhostPanorama(int v) { s_deGhostPanorama = v; }
int MP_UI_GetMultiThreading() { return s_multiThreading; }
void MP_UI_SetMultiThreading(int v) { s_multiThreading = v; }
int MP_UI_GetCompressionLevel() { return s_compressionLevel; }
void MP_UI_SetCompressionLevel(int v) { s_compressionLevel = MP_clampi(v, 0, 5); }
int MP_UI_GetBufferCompression() { return s_bufferCompression; }
void MP_UI_SetBufferCompression(int v) { s_bufferCompression = v; }
int MP_UI_GetRawDevOnImport() { return s_rawDevOnImport; }
void MP_UI_SetRawDevOnImport(int v) { s_rawDevOnImport = v; }
int MP_UI_GetCommandLineLoad() { return s_commandLineLoad; }
void MP_UI_SetCommandLineLoad(int v) { s_commandLineLoad = v; }
float MP_UI_GetOptimizeLatitudeExponent() { return s_optimizeLatitudeExponent; }
void MP_UI_SetFusionWeightKind(int kind) { s_fusionWeightKind = kind; }
int MP_GetFusionWeightKind() { return s_fusionWeightKind; }
void MP_UI_SetFusionCurveSampling(float v) { s_fusionCurveSampling = MP_clamp(v, 0.0f, 31.0f); }
float MP_GetFusionCurveSampling() { return s_fusionCurveSampling; }

void MP_GetTMiterSettings(int *iterations, float *multiplier, float *exponent, int *weighting,
                          float *f0, float *f1, float *f2, float *f3, float *f4, float *f5)
{
    if (iterations)
        *iterations = s_tmIterations;
    if (multiplier)
        *multiplier = s_tmIterMultiplier;
    if (exponent)
        *exponent = s_tmIterExponent;
    if (weighting)
        *weighting = s_tmIterWeighting;
    float *factors[6] = {f0, f1, f2, f3, f4, f5};
    for (int i = 0; i < 6; ++i)
        if (factors[i])
            *factors[i] = s_tmIterFactors[i];
}

void MP_GetKernelSharpenParams(int *first, int *second)
{
    if (first)
        *first = s_kernelSharpenFirst;
    if (second)
        *second = s_kernelSharpenSecond;
}

// ---- Application state shared with the core ---------------------------------

int MP_UI_GetDebugOutput() { return s_debugOutput; }
int MP_UI_SetDebugOutput(int v)
{
    s_debugOutput = v;
    return v;
}
int MP_UI_GetAbort() { return s_abort; }
void MP_UI_SetAbort(int v) { s_abort = v; }
int MP_UI_GetCalculationRunning() { return s_calculationRunning; }
void MP_UI_SetCalculationRunning(int v) { s_calculationRunning = v; }
int MP_UI_GetBatchMode() { return s_batchMode; }
void MP_UI_SetBatchMode(int v) { s_batchMode = v; }
int MP_UI_GetAskSaveProject() { return s_askSaveProject; }
void MP_UI_SetAskSaveProject(int v) { s_askSaveProject = v; }
int MP_UI_GetHistoryRecording() { return s_historyRecording; }
void MP_UI_SetHistoryRecording(int v) { s_historyRecording = v; }
int MP_UI_GetUndoSave() { return s_undoSave; }
void MP_UI_SetUndoSave(int v) { s_undoSave = v; }
int MP_UI_GetFilmTypPrePost() { return s_filmTypPrePost; }
void MP_UI_SetFilmTypPrePost(int v) { s_filmTypPrePost = v; }
int MP_UI_GetTM3d() { return s_tm3d; }
void MP_UI_SetTM3d(int v) { s_tm3d = v < 0 ? 0 : v; }
int MP_UI_GetTonemappingMultipleMode() { return s_tonemappingMultipleMode; }
void MP_UI_SetTonemappingMultipleMode(int v) { s_tonemappingMultipleMode = v; }
int MP_UI_GetStencilActive() { return s_stencilActive; }
void MP_UI_SetStencilActive(int v) { s_stencilActive = v; }
int MP_UI_GetSelectivePainterActive() { return s_selectivePainterActive; }
void MP_UI_SetSelectivePainterActive(int v) { s_selectivePainterActive = v; }
int MP_UI_GetAnimMode() { return s_animMode; }
void MP_UI_SetAnimMode(int v) { s_animMode = v; }
int MP_UI_GetAnimStop() { return s_animStop; }
void MP_UI_SetAnimStop(int v) { s_animStop = v; }
int MP_UI_GetThumbnailState() { return s_thumbnailState; }
void MP_UI_SetThumbnailState(int v) { s_thumbnailState = v; }
float MP_UI_GetThumbnailProgress() { return s_thumbnailProgress; }
void MP_UI_SetThumbnailProgress(float v) { s_thumbnailProgress = v; }
float MP_UI_GetThumbnailTime() { return s_thumbnailTime; }
void MP_UI_SetThumbnailTime(float v) { s_thumbnailTime = v; }

void MP_UI_SetRadiusDisplay(int v) { s_radiusDisplay = v; }
void MP_UI_SetFloatImage(int v) { s_floatImage = v; }
void MP_UI_SetAnimFrameTime(float v) { s_animFrameTime = v; }
void MP_UI_SetSliderValue(float v) { s_sliderValue = v; }
void MP_UI_SetForegroundColor(int rgb) { s_foregroundColor = rgb; }
void MP_UI_SetLightGreyColor(int rgb) { s_lightGreyColor = rgb; }
void MP_UI_SetDarkGreyColor(int rgb) { s_darkGreyColor = rgb; }

// ---- UI colours ----------------------------------------------------------------

int MP_UI_GetBackgroundColor() { return s_backgroundColor; }
void MP_UI_SetBackgroundColor(int rgb) { s_backgroundColor = rgb; }
int MP_UI_GetButtonColor() { return s_buttonColor; }
void MP_UI_SetButtonColor(int rgb) { s_buttonColor = rgb; }
int MP_UI_GetButtonHighlightColor() { return s_buttonHighlightColor; }
void MP_UI_SetButtonHighlightColor(int rgb) { s_buttonHighlightColor = rgb; }
void MP_UI_SetLineColor(int rgb) { s_lineColor = rgb; }

int MP_UI_GetLineColor(int kind)
{
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        int c = (s_lineColor >> shift) & 0xFF;
        switch (kind) {
        case 0:
            c = c / 2;
            break;
        case 2:
            c = MP_min(255, c * 150 / 100);
            break;
        case 3:
            c = MP_min(255, c * 300 / 100);
            break;
        default:
            break;
        }
        out |= c << shift;
    }
    return out;
}

int MP_UI_GetAccentColor()
{
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int accent = (kAccentColor >> shift) & 0xFF;
        const int background = (s_backgroundColor >> shift) & 0xFF;
        out |= ((accent * 70 + background * 30) / 100) << shift;
    }
    return out;
}

int MP_UI_GetScaledBackgroundColor(int percent)
{
    percent = MP_clampi(percent, 0, 1000);
    int out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const int c = (s_backgroundColor >> shift) & 0xFF;
        out |= MP_ClampByte((c / 2 + 30) * percent / 100) << shift;
    }
    return out;
}

// ---- Random generators ------------------------------------------------------

void MP_SetRandomSeed(int seed) { s_randomState = seed; }
int MP_GetRandomSeed() { return s_randomState; }
int MP_Random()
{
    s_randomState = lcgStep(s_randomState);
    return lcgResult(s_randomState);
}

void MP_MT_SetRandomSeed(int index, int seed)
{
    if (static_cast<unsigned>(index) < MP_RANDOM_STREAMS)
        s_randomStreams[index] = seed;
}

int MP_MT_Random(int index)
{
    if (static_cast<unsigned>(index) >= MP_RANDOM_STREAMS)
        return 0;
    s_randomStreams[index] = lcgStep(s_randomStreams[index]);
    return lcgResult(s_randomStreams[index]);
}

void MP_UI_StepRandomSeed() { s_randomState = lcgResult(lcgStep(s_randomState)); }

// ---- Stopwatch ----------------------------------------------------------------

// The counter is the steady clock in nanoseconds (frequency 1e9 per second).
double MP_GetTime()
{
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

double MP_GetElapsedTime(double stamp) { return (MP_GetTime() - stamp) / 1e9 * 1000.0; }
void MP_UI_StartTimer() { s_timerStart = MP_GetTime(); }
double MP_UI_StopTimer() { return MP_GetElapsedTime(s_timerStart); }

// ---- Calculation progress ---------------------------------------------------

void MP_UI_RaiseProgress(float v)
{
    v = MP_clamp(v, 0.0f, 1.0f);
    if (v > s_progress)
        s_progress = v;
}
float MP_UI_GetProgress() { return MP_clamp(s_progress, 0.0f, 1.0f); }
void MP_UI_ResetProgress() { s_progress = 0.0f; }

// ---- Other helpers ----------------------------------------------------------

void MP_UI_GetDiskSpace(const char *path, double *totalGiB, double *freeGiB)
{
    double total = -1.0, avail = -1.0;
    if (path && *path) {
        const QString p = QString::fromLocal8Bit(path);
        // A path that does not exist has no volume (QStorageInfo would answer
        // for the nearest existing parent otherwise).
        QStorageInfo info(p);
        if (QFileInfo::exists(p) && info.isValid() && info.isReady() && info.bytesTotal() > 0) {
            total = static_cast<double>(info.bytesTotal()) / 1073741824.0;
            // What this user can still write: the blocks the file system
            // keeps back for root (bytesFree counts them) are no room for
            // undo points.
            avail = static_cast<double>(info.bytesAvailable()) / 1073741824.0;
        }
    }
    if (totalGiB)
        *totalGiB = total;
    if (freeGiB)
        *freeGiB = avail;
}

int MP_UI_CountAllocatableImages(int width, int height, int bytesPerPixel)
{
    if (width < 0 || height < 0 || bytesPerPixel < 0)
        return 1;
    const uint64_t maxBytes = std::numeric_limits<uint64_t>::max();
    // One image in bytes, with the multiplications checked for overflow.
    uint64_t image = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (bytesPerPixel != 0 && image > maxBytes / static_cast<uint64_t>(bytesPerPixel))
        return 1;
    image *= static_cast<uint64_t>(bytesPerPixel);

    int best = 1;
    for (int k = 2; k <= 32; ++k) {
        if (image != 0 && image > (maxBytes - 65536u) / static_cast<uint64_t>(k))
            break;
        const uint64_t bytes = image * static_cast<uint64_t>(k) + 65536u;
        if (bytes > static_cast<uint64_t>(std::numeric_limits<size_t>::max()))
            break;
        // The volatile pointer keeps the compiler from eliding the trial.
        void *volatile block = std::malloc(static_cast<size_t>(bytes));
        const bool ok = block != nullptr;
        std::free(block);
        if (!ok)
            break;
        best = k;
    }
    return best;
}
