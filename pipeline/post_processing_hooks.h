// What the post-processing chain needs of the windows and painters above it:
// the post-processing dock's look and quality settings, the main window's
// notifications, the progress display, the options window's luminance
// weights, the statistics, the selective and stencil paint and the exposure
// series' depth map. The pipeline cannot include those layers; start-up
// installs these hooks (GUI thread, before the first run) and tests install
// their own. An empty hook means "not there": a dock value then reads as its
// neutral value and a notification goes nowhere.
//
// runKernel is the seam to the engine's run-kernel entry: empty means
// PostProcessingRunKernel (OpenCLManager::executeKernel); tests put a
// recorder in front of it.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "engine/params.h"

class CExposureSeries;
class QPixmap;

// Arguments of one run-kernel call (pixel sizes are always 6).
struct SKernelCall
{
    const char *kernel;
    int width;
    int height;
    uint16_t *source;
    uint16_t *target;
    Params *params;
    int progressStage;  // -1 = no progress
    float progressStart;
    float progressSpan;
    bool upload;
    bool download;
};

// The number of film-type values per film type, in the film-type file's order.
#define PP_FILMTYPE_VALUES 25
enum EFilmTypeValue
{
    kFilmGradation, kFilmBrightness, kFilmContrast, kFilmDenoiseSharp, kFilmSaturation, kFilmTemperature,
    kFilmGrainStrength, kFilmGrainSize, kFilmPalRed, kFilmPalOrange, kFilmPalYellow, kFilmPalGreen, kFilmPalCyan,
    kFilmPalBlue, kFilmPalPurple, kFilmPalMagenta, kFilmInfrared, kFilmColorizeI, kFilmColorizeR, kFilmColorizeG,
    kFilmColorizeB, kFilmAura, kFilmVignette, kFilmBlackPoint, kFilmWhitePoint,
};

// The six quality sliders of the post-processing dock as relative values
// (denoise and the four re-centred sliders are neutral at 0.5, brillance at 0).
struct SQualitySliders
{
    float denoise = 0.5f;
    float brightness = 0.5f;
    float brillance = 0.0f;
    float color = 0.5f;
    float details = 0.5f;
    float sharpen = 0.5f;
};

// The film-type panel: index (0 = none), intensity and graining 0..1.
struct SFilmTypeSettings
{
    int index = 0;
    float intensity = 0.0f;
    float graining = 0.0f;
};

struct SPostProcessingHooks
{
    // ---- Engine seam -------------------------------------------------------
    std::function<int(const SKernelCall &)> runKernel;

    // ---- Post-processing dock (absent: no dock) -----------------------------
    // Film-type panel; absent keeps the chain's previous film values.
    std::function<SFilmTypeSettings()> filmTypeSettings;
    // The 25 values of a film type; false for an unknown index.
    std::function<bool(int index, float values[PP_FILMTYPE_VALUES])> filmTypeValues;
    // Colour-tone type 1..8 (0 none), opacity and saturation sliders.
    std::function<int()> colorToneType;
    std::function<float()> colorToneOpacity;
    std::function<float()> colorToneSaturation;
    // GetToneColors and NormalizeToneColor of the dock.
    std::function<void(float *r1, float *g1, float *b1, float *r2, float *g2, float *b2)> toneColors;
    std::function<void(float r, float g, float b, float exponent, float *outR, float *outG, float *outB)>
        normalizeToneColor;
    std::function<SQualitySliders()> qualitySliders;
    std::function<void(bool source)> measureImageQuality;
    // Whether the loaded operator catalogue lists the kernel; absent: the
    // engine's kernel names decide.
    std::function<bool(const QString &kernel)> hasKernel;

    // ---- Main window and preview ---------------------------------------------
    // A full run begins: fit the preview once, enable "save project", count
    // the change (clearing the timeline highlights above 2), update the title.
    std::function<void()> resultChanged;
    // An aborted full run ended: markChanged(true) and setRefreshPending(true).
    std::function<void()> previewRefreshPending;

    // ---- Progress and statistics --------------------------------------------
    std::function<void(int stage, const QString &text, int severity, float fraction)> report;
    std::function<void(int stage, float fraction)> reportProgress;
    std::function<void(const QString &key, int value)> addStatistic;

    // ---- Options window ---------------------------------------------------------
    std::function<void()> applyLuminanceWeights;

    // ---- Painters (subsystems of their own; absent until they land) -----------
    // Renders the selective painter's effects into the image (w x h).
    std::function<void(uint16_t *image, int width, int height)> selectivePaint;
    // Applies every stencil of the stencil painter to the image.
    std::function<void(uint16_t *image, int width, int height)> stencilPaint;

    // ---- Exposure series ------------------------------------------------------------
    // The series' depth map; false when it has none.
    std::function<bool(CExposureSeries *series, int *width, int *height, const uint16_t **rgb48)> depthMap;

    // ---- Working buffers --------------------------------------------------------------
    // The chain cannot draw (it has no GUI types): the picture of a whole
    // RGB48 image at its own size into *out, with the preview's border colour
    // taken from it (calcBorderColor) or set to 46, 46, 46; and the histogram
    // picture of an RGB48 image in a view box with the five channel switches.
    // Each is false, *out untouched, when nothing could be drawn.
    std::function<bool(QPixmap *out, const uint16_t *rgb48, int width, int height, bool calcBorderColor)>
        resultPixmap;
    std::function<bool(QPixmap *out, const uint16_t *rgb48, int width, int height, int viewWidth, int viewHeight,
                       bool luminance, bool red, bool green, bool blue, bool cumulative)>
        resultHistogramPixmap;
    // No memory for a working buffer: the critical message; the program then
    // ends with exit code -1.
    std::function<void()> criticalOutOfMemory;
};

// Replaces every hook.
void SetPostProcessingHooks(const SPostProcessingHooks &hooks);
const SPostProcessingHooks &GetPostProcessingHooks();

// The engine's run-kernel entry for one call.
int PostProcessingRunKernel(const SKernelCall &call);

// Whether the engine has a kernel of that name (the preset reader's test
// while no operator catalogue is loaded).
bool PP_KernelKnownToEngine(const QString &kernel);
