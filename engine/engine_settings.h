// The computation core's settings store and run state: process-wide plain
// values behind getters and setters, the two random generators, the stopwatch,
// the calculation-progress value, a few helpers and the scalar maths helpers.
//
// Who writes what: every setter is called by the application side on the GUI
// thread between calculations (or by MP_UI_Init at start-up). Operator drivers,
// the run-kernel entry and the view renderers only read the values while a
// calculation runs. The exceptions are the per-job random streams (each worker
// draws only from its own stream index) and the progress value. Nothing here
// is synchronised.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/mp_types.h"

// ---- Start-up helpers (called by MP_UI_Init only) ---------------------------

// Gives every value that MP_UI_Init initialises its starting value.
void MP_SetSettingsInitValues();
// Thread count = n, or 1 when n < 1. Only MP_UI_Init calls it.
void MP_SetThreadCountInternal(int n);

// ---- Calculation device, memory and threads --------------------------------

int MP_UI_GetCalcMode();
// 1 always; 2 and 3 fall back to the next lower mode whose maximum allocation
// is 0; other values change nothing.
void MP_UI_SetCalcMode(int mode);
int MP_UI_GetCalcForceMode();
int MP_UI_SetCalcForceMode(int mode);  // returns mode
// Bytes per mode 0..3; other modes read 0.0 and are not stored.
double MP_UI_GetMaxMemAllocSize(int mode);
int MP_UI_SetMaxMemAllocSize(int mode, double bytes);  // returns mode
double MP_UI_GetMaxMegapixel(int mode);  // MaxMemAllocSize(mode) / 12 / 1e6
int MP_UI_GetThreadCount();
int MP_UI_GetMaxPixelPerKernelPack();
void MP_UI_SetMaxPixelPerKernelPack(int pixels);

// ---- Values copied into every Params record ---------------------------------

struct Params;
// Clears the record and copies in the engine's loopstep, luminance weights
// and kernel exponent with the given preview scaling factor.
void MP_FreshParams(Params *p, float previewScalingFactor);

float MP_UI_GetKernelExponent();
void MP_UI_SetKernelExponent(float v);
int MP_UI_GetLoopstep();  // 1 (maximal quality) .. 4 (low)
float MP_UI_GetUnitKernelMultiplier();
void MP_UI_SetUnitKernelMultiplier(float v);
float MP_UI_GetLoopstepMultiplier();
void MP_UI_SetLoopstepMultiplier(float v);
float MP_UI_GetAnimCount();
void MP_UI_SetAnimCount(float v);
int MP_UI_GetPanoramaMode();  // 0 off, 1 horizontal wrap-around
void MP_UI_SetPanoramaMode(int v);
// Stores x as the multiplier and 1 - 0.7 * x^0.4 as the exponent.
void MP_UI_SetTMEdgeProtect(float x);
float MP_UI_GetTMEdgeProtectExp();
float MP_UI_GetTMEdgeProtectMul();
int MP_UI_GetPreSmoothFlags();
void MP_UI_SetPreSmoothFlags(int flags);
// Null pointers are skipped.
void MP_UI_GetLuminanceWeights(float *r, float *g, float *b);
// Normalised to a sum of 1 when the sum is positive, else stored as given.
void MP_UI_SetLuminanceWeights(float r, float g, float b);
// Presets 1, 2, 3 of the options window; other presets write nothing.
void MP_UI_GetLuminancePreset(int preset, float *r, float *g, float *b);

// ---- Preview and exposure series --------------------------------------------

float MP_UI_GetPreviewMegapixelLimit();
float MP_UI_GetExposureSeriesScalingFactor();
void MP_UI_SetExposureSeriesScalingFactor(float v);  // clamped to 0..1
int MP_UI_GetPreviewDivisor();  // a power of two
int MP_UI_GetSmoothPreview();
int MP_UI_GetHeatmapMode();
int MP_UI_GetDeGhostPreviewState();
int MP_UI_GetExposureEditMode();
void MP_UI_SetExposureEditMode(int v);
float MP_UI_GetGamma();
void MP_UI_SetGamma(float v);  // clamped to 0.01 .. 9.99
// Halves w and h until both fit 32767 and the area fits 536870911; sizes of
// 500 and more on a side reset the preview divisor to 1 and double it per
// halving, smaller sizes leave it alone. Null outputs are skipped.
void MP_UI_LimitPreviewSize(int w, int h, int *outW, int *outH);
// max(w, h) / max(fullW, fullH) in single precision.
float MP_UI_CalcPreviewScalingFactor(int fullW, int fullH, int w, int h);

// ---- Exposure-series jobs and fusion ----------------------------------------

int MP_UI_GetAlignGenetic();
void MP_UI_SetAlignGenetic(int v);
int MP_UI_GetDeGhostLocal();
void MP_UI_SetDeGhostLocal(int v);
void MP_UI_SetDeGhostLocalMethod(int v);  // also prints "DeGhostLocalMethod: %d\n"
int MP_GetDeGhostLocalMethod();           // read by the de-ghosting routines
int MP_UI_GetDeGhostPanorama();
void MP_UI_SetDeGhostPanorama(int v);
int MP_UI_GetMultiThreading();
void MP_UI_SetMultiThreading(int v);
int MP_UI_GetCompressionLevel();
void MP_UI_SetCompressionLevel(int v);  // clamped to 0..5
int MP_UI_GetBufferCompression();
void MP_UI_SetBufferCompression(int v);
int MP_UI_GetRawDevOnImport();
void MP_UI_SetRawDevOnImport(int v);
int MP_UI_GetCommandLineLoad();
void MP_UI_SetCommandLineLoad(int v);
float MP_UI_GetOptimizeLatitudeExponent();
void MP_UI_SetFusionWeightKind(int kind);  // 0..6, stored as given
int MP_GetFusionWeightKind();              // read by the exposure-fusion routine
void MP_UI_SetFusionCurveSampling(float v);  // clamped to 0..31
float MP_GetFusionCurveSampling();           // read by the exposure-fusion routine
// Iterative tone mapping: iteration count (2), soft-radius multiplier (3.0),
// soft-radius exponent (1.0), weighting mode and six factors. Null pointers
// are skipped.
void MP_GetTMiterSettings(int *iterations, float *multiplier, float *exponent, int *weighting,
                          float *f0, float *f1, float *f2, float *f3, float *f4, float *f5);
// The two integers the deblurring operators MP_calcPixelKernelSharpen and
// MP_calcPixelKernelRGBSharpen read (50 and 53 after MP_UI_Init). Null
// pointers are skipped.
void MP_GetKernelSharpenParams(int *first, int *second);

// ---- Application state shared with the core ---------------------------------

int MP_UI_GetDebugOutput();
int MP_UI_SetDebugOutput(int v);  // returns v
int MP_UI_GetAbort();
void MP_UI_SetAbort(int v);
int MP_UI_GetCalculationRunning();
void MP_UI_SetCalculationRunning(int v);
int MP_UI_GetBatchMode();
void MP_UI_SetBatchMode(int v);
int MP_UI_GetAskSaveProject();
void MP_UI_SetAskSaveProject(int v);
int MP_UI_GetHistoryRecording();
void MP_UI_SetHistoryRecording(int v);
int MP_UI_GetUndoSave();
void MP_UI_SetUndoSave(int v);
int MP_UI_GetFilmTypPrePost();  // 0 film type before the operator stack, 1 after it
void MP_UI_SetFilmTypPrePost(int v);
int MP_UI_GetTM3d();
void MP_UI_SetTM3d(int v);  // negative values are stored as 0
int MP_UI_GetTonemappingMultipleMode();  // 0..2
void MP_UI_SetTonemappingMultipleMode(int v);
int MP_UI_GetStencilActive();
void MP_UI_SetStencilActive(int v);
int MP_UI_GetSelectivePainterActive();
void MP_UI_SetSelectivePainterActive(int v);
int MP_UI_GetAnimMode();
void MP_UI_SetAnimMode(int v);
int MP_UI_GetAnimStop();
void MP_UI_SetAnimStop(int v);
int MP_UI_GetThumbnailState();  // 0 idle, 1 thumbnail run, 2 gallery run
void MP_UI_SetThumbnailState(int v);
float MP_UI_GetThumbnailProgress();  // 0..1
void MP_UI_SetThumbnailProgress(float v);
float MP_UI_GetThumbnailTime();  // milliseconds
void MP_UI_SetThumbnailTime(float v);

// Stored for the callers; nothing reads them back.
void MP_UI_SetRadiusDisplay(int v);
void MP_UI_SetFloatImage(int v);
void MP_UI_SetAnimFrameTime(float v);
void MP_UI_SetSliderValue(float v);
void MP_UI_SetForegroundColor(int rgb);
void MP_UI_SetLightGreyColor(int rgb);
void MP_UI_SetDarkGreyColor(int rgb);

// ---- UI colours (0x00RRGGBB) -------------------------------------------------

int MP_UI_GetBackgroundColor();
void MP_UI_SetBackgroundColor(int rgb);
int MP_UI_GetButtonColor();
void MP_UI_SetButtonColor(int rgb);
int MP_UI_GetButtonHighlightColor();
void MP_UI_SetButtonHighlightColor(int rgb);
// kind 0: c / 2; 2: min(255, c * 1.5); 3: min(255, c * 3); others: c.
int MP_UI_GetLineColor(int kind);
void MP_UI_SetLineColor(int rgb);
// 70 % of the fixed accent 0xFF8528 and 30 % of the background colour.
int MP_UI_GetAccentColor();
// Per channel (c / 2 + 30) * percent / 100, percent clamped to 0..1000.
int MP_UI_GetScaledBackgroundColor(int percent);

// ---- Random generators ------------------------------------------------------
// state = state * 214013 + 2531011 (32-bit wrap), result (state >> 16) & 0x7FFF.

void MP_SetRandomSeed(int seed);
int MP_GetRandomSeed();
int MP_Random();  // 0..32767
#define MP_RANDOM_STREAMS 1024
// Per-job streams 0..1023; other indexes are ignored (MP_MT_Random gives 0).
void MP_MT_SetRandomSeed(int index, int seed);
int MP_MT_Random(int index);
// The global state becomes one drawn 15-bit value.
void MP_UI_StepRandomSeed();

// ---- Stopwatch (monotonic counter in nanoseconds) ---------------------------

void MP_UI_StartTimer();
double MP_UI_StopTimer();  // milliseconds since MP_UI_StartTimer
double MP_GetTime();       // a counter stamp
double MP_GetElapsedTime(double stamp);  // milliseconds since the stamp

// ---- Calculation progress (0..1) ---------------------------------------------

// Clamps v to 0..1 and stores it only when larger: progress never goes back.
void MP_UI_RaiseProgress(float v);
float MP_UI_GetProgress();
void MP_UI_ResetProgress();

// ---- Other helpers ----------------------------------------------------------

// Total size of the volume holding path and the bytes on it this user may
// still write (root's reserve not counted), in GiB; -1.0 in both when the
// query fails.
void MP_UI_GetDiskSpace(const char *path, double *totalGiB, double *freeGiB);
// Largest k in 2..32 for which one block of k images (width * height *
// bytesPerPixel bytes each) plus 65536 bytes could be allocated; 1 when k = 2
// already fails.
int MP_UI_CountAllocatableImages(int width, int height, int bytesPerPixel);
// White-balance gains: for kelvin < 0 the squared grey-world mean of the
// RGB48 image, otherwise the gains of the colour temperature.
void MP_GetWhiteValue(float kelvin, float width, float height, const uint16_t *image,
                      float *r, float *g, float *b);

// ---- Scalar helpers (single precision) --------------------------------------

inline float MP_fabs(float x) { return std::fabs(x); }
inline float MP_log(float x) { return std::log(x); }
inline float MP_log2(float x) { return std::log(x) / std::log(2.0f); }
inline float MP_logb(float x, float base) { return std::log(x) / std::log(base); }
inline float MP_exp(float x) { return std::exp(x); }
inline float MP_sqrt(float x) { return std::sqrt(x); }
inline float MP_pow(float x, float y) { return std::pow(x, y); }
inline float MP_fmin(float a, float b) { return b < a ? b : a; }  // a when equal
inline float MP_fmax(float a, float b) { return b > a ? b : a; }  // a when equal
inline int MP_min(int a, int b) { return b < a ? b : a; }
inline int MP_max(int a, int b) { return b > a ? b : a; }
inline float MP_sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
inline float MP_clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline int MP_clampi(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }
// Divides the vector by its length in place; a zero vector becomes
// (0.57735, 0.57735, 0.57735).
inline void MP_normalize3(float &x, float &y, float &z)
{
    const float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0f) {
        x = y = z = 0.57735f;
        return;
    }
    x = x / len;
    y = y / len;
    z = z / len;
}
