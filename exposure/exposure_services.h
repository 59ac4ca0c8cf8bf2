// What the exposure classes need of the windows above them: the staged
// progress reporter, the session's preview-mode flag, the options of the RAW
// import dialog, the options window's luminance sliders and "gamma/view" box,
// whether the program runs as a host's filter plug-in, and the main window's
// image loader. The exposure layer cannot include those windows, so the
// start-up installer sets these hooks (GUI thread, before any exposure
// exists); tests install their own. Without a hook a report goes nowhere and
// the defaults below hold.
#pragma once

#include <QString>

#include "formats/freeimage.h"

#include <functional>

// The RAW import dialog's settings as exposure preparation reads them, taken
// at the moment they are applied. Defaults are the dialog's own defaults, with
// every optional group unchecked.
struct SImportOptions
{
    bool bDenoise = false;            // m_pDenoiseGroupBox
    int iDenoiseQuality = 0;          // 0, 1 or 2 (HDRRAWDevelopmentWindow::getDenoiseQuality)
    float fDenoiseStrength = 24.0f / 99.0f;  // m_pDenoiseSlider, relative 0..1 (25 on 1..100)
    bool bDenoiseDark = true;         // m_pDenoiseDarkCheckBox
    bool bDenoiseHotPixel = false;    // m_pDenoiseHotPixelCheckBox
    bool bOptimize = false;           // m_pOptimizeGroupBox
    bool bOptimizeDarkGrey = false;   // m_pOptimizeDarkGreyCheckBox
    bool bWhiteBalance = false;       // m_pWhiteBalanceGroupBox
    float fWhiteBalanceTemperature = 6500.0f;  // kelvin
    bool bColorspace = false;         // m_pColorspaceGroupBox
    int iColorspaceIndex = 1;         // m_pColorspaceComboBox: 0 sRGB, 1 Adobe RGB, 2 ProPhoto RGB
    bool bAlignment = false;          // m_pAlignmentGroupBox
    bool bAlignDisplacement = false;  // m_pAlignmentDisplacementCheckBox
    bool bAlignDetail = false;        // m_pAlignmentDetailCheckBox
    bool bAlignMicroDetails = false;  // m_pAlignmentMicroDetailsCheckBox
    bool bAlignRotate = false;        // m_pAlignmentRotateCheckBox
    bool bAlignZoom = false;          // m_pAlignmentZoomCheckBox
    bool bAlignAutoCrop = false;      // m_pAlignmentAutoCropCheckBox
    int iAlignInterpolation = 0;      // m_pAlignmentReduceArtifactsComboBox index 0..6
    bool bAlignGenetic = false;       // m_pAlignmentAlignGeneticCheckBox
    float fAlignSearchRadius = 0.5f;  // m_pAlignmentSearchRadiusSlider, relative 0..1
    float fAlignAccuracy = 0.5f;      // m_pAlignmentAccuracySlider, relative 0..1
    int iAlignQuality = 1;            // HDRRAWDevelopmentWindow::getAlignQuality, 0..3
    bool bOptimizeExposure = true;    // m_pOptimizeExposureCheckBox
    double dScalePercent = 100.0;     // m_pScaleSpinBox (an area percentage)
    int iScaleFilter = 4;             // m_pScaleComboBox index
    bool bAutoRotate = false;         // "automatische Drehung"
    bool bDeGhost = false;            // m_pDeGhostGroupBox
    float fDeGhostBlend = 0.5f;       // the de-ghost blend slider, relative 0..1
    bool bDeGhostLocal = false;       // the de-ghosting group's local check box
    int iDeGhostLocalMethod = 2;      // the local method combo index 0..3
    float fDeGhostStrength = 0.5f;    // the de-ghost strength slider, relative 0..1
    bool bDeGhostPanorama = false;    // the de-ghosting group's panorama check box
};

struct SExposureServices
{
    // Staged progress reporter. report: stage, text, severity (0 information,
    // 1 warning, 2 error), fraction (negative leaves the stage's fraction).
    // Called from the GUI thread and from the image load threads.
    std::function<void(int stage)> addStage;
    std::function<void(const QString &title)> setTitle;
    std::function<void(int stage, const QString &text, int severity, float fraction)> report;
    // The session's preview mode (true at start).
    std::function<bool()> previewMode;
    // The import options as the dialog shows them now.
    std::function<SImportOptions()> importOptions;
    // Sets the engine's luminance weights from the options window's sliders.
    std::function<void()> applyLuminanceWeights;
    // The options window's "gamma/view" check box.
    std::function<bool()> gammaViewChecked;
    // The program was started as a host application's filter plug-in.
    std::function<bool()> isFilterPlugin;
    // The main window's image loader (the load-bitmap job of the alignment
    // threads): path, average luminance out or null -> bitmap or null. Called
    // on an alignment thread.
    std::function<FIBITMAP *(const QString &path, float *averageLuminance)> loadImage;
};

// Replaces every hook (an empty function means "not installed").
void SetExposureServices(const SExposureServices &services);
const SExposureServices &GetExposureServices();

void ExposureAddStage(int stage);
void ExposureSetTitle(const QString &title);
void ExposureReportText(int stage, const QString &text, int severity);
void ExposureReportProgress(int stage, float fraction);
bool ExposurePreviewMode();
SImportOptions ExposureImportOptions();
// GUI thread, before loads start: copies the import options' automatic
// rotation into the atomic flag the loader threads read (AutoRotateByExif).
void ExposureRefreshAutoRotate();
void ExposureApplyLuminanceWeights();
bool ExposureGammaViewChecked();
bool ExposureIsFilterPlugin();
// Null without a hook.
FIBITMAP *ExposureLoadImage(const QString &path, float *averageLuminance);
