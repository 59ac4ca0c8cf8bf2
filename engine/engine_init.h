// Start and end of the computation core: MP_UI_Init (thread count, settings,
// texture table, shared lookup tables and pictures, alignment preset),
// MP_UI_ReleaseAll, the interpolation weight table and the alignment presets.
#pragma once

// Called once at start-up with the textures folder and the ideal thread count
// (< 1 counts as 1). Returns the status of the Mandelbrot picture's rendering.
int MP_UI_Init(const char *texturesFolder, int threadCount);
// Frees the core's process-wide memory at program exit; safe on an engine that
// never allocated anything.
void MP_UI_ReleaseAll();

// The textures folder given to MP_UI_Init (at most 2047 characters kept);
// empty before it.
const char *MP_GetTexturesFolder();

// Rebuilds MP_zoomTable: 14-bit weights trunc(w(t) * 16384), t = i / 65535.
// Kinds: 1 linear, 2 quadratic, 3 cubic, 4 S-curve, 5 quadratic S-curve,
// 6 cubic S-curve; 0 and any other kind give zeros (nearest pixel).
void MP_UI_CalcZoomTable(int kind);

// The alignment preset that MP_UI_SetAlignQuality loads; read by the
// alignment routines. The strings in the comments are the names printed with
// the debug flag.
struct MP_AlignSettings
{
    int quality;                      // the preset loaded, 0..3
    // The same for every quality.
    int jobMode;                      // mode flag of the alignment job, 1
    float minMatch;                   // minimal accepted match, 0.5
    int rotationSearchFlag;           // flag of the rotation search, 0
    int zoomSearchFlag;               // flag of the zoom search, 0
    int zoomSearchFlag2;              // a further flag of the zoom search, 0
    float minImprovement;             // 0.001
    float maxInitialMismatch;         // largest initial mismatch, 0.99
    int scrollSampling;               // "MP_align_scroll_abtastrate", 37
    int innerTranslationEqualLimit;   // equal-result limit of the inner translation loop
    float convergenceThreshold;       // of the alignment job, 0.002
    // Per quality.
    float scrollRadius;               // "MP_align_scroll_radius"
    int geneticLevels;                // level count of the genetic alignment
    int translationEqualLimit;        // equal-result limit of the translation search
    int pyramidTranslationEqualLimit; // ... of the pyramid translation search
    float zoomPercent;                // "MP_align_zoom_percent"
    int zoomSteps;                    // "MP_align_zoom_steps"
    int zoomCenterSteps;              // "MP_align_zoom_centersteps"
    float rotateMaxAngle;             // "MP_align_rotate_maxangle", degrees
    int rotateAngleSteps;             // "MP_align_rotate_anglesteps"
    int rotateCenterSteps;            // "MP_align_rotate_centersteps"
    int zoomSampling;                 // "MP_align_zoom_abtastrate"
    int rotateSampling;               // "MP_align_rotate_abtastrate"
    int thresholdSampling1;           // sampling rates of the threshold-bitmap routines
    int thresholdSampling2;
};

// Loads the preset of quality 0..3 (any other value loads 1); prints it when
// the debug flag is set. Returns 0; the callers ignore it.
int MP_UI_SetAlignQuality(int quality);
// The preset last loaded (quality 1 before any call).
const MP_AlignSettings &MP_GetAlignSettings();
