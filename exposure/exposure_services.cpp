// The installed hooks of the exposure layer and their defaults.
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"

namespace {
// Written by SetExposureServices on the GUI thread before any exposure work;
// read from any thread afterwards.
SExposureServices s_services;
} // namespace

// Forwards requests from the exposure code to functions installed from above, and falls back to a
// fixed answer or to nothing when a function is empty. All wrappers read one shared set of hooks
// without a lock, so it must be installed before other threads use them.
void SetExposureServices(const SExposureServices &services) { s_services = services; }
const SExposureServices &GetExposureServices() { return s_services; }

void ExposureAddStage(int stage)
{
    if (s_services.addStage)
        s_services.addStage(stage);
}

void ExposureSetTitle(const QString &title)
{
    if (s_services.setTitle)
        s_services.setTitle(title);
}

void ExposureReportText(int stage, const QString &text, int severity)
{
    if (s_services.report)
        s_services.report(stage, text, severity, -1.0f);
}

// The empty text marks a pure progress update; ExposureReportText does the reverse with a fraction
// of -1.
void ExposureReportProgress(int stage, float fraction)
{
    if (s_services.report)
        s_services.report(stage, QString(), 0, fraction);
}

bool ExposurePreviewMode() { return s_services.previewMode ? s_services.previewMode() : true; }

void ExposureRefreshAutoRotate()
{
    SetAutoRotateByExif(ExposureImportOptions().bAutoRotate);
}

// Each call takes a new snapshot, so code that needs consistent options should keep one copy.
SImportOptions ExposureImportOptions()
{
    return s_services.importOptions ? s_services.importOptions() : SImportOptions();
}

void ExposureApplyLuminanceWeights()
{
    if (s_services.applyLuminanceWeights)
        s_services.applyLuminanceWeights();
}

bool ExposureGammaViewChecked() { return s_services.gammaViewChecked ? s_services.gammaViewChecked() : false; }

bool ExposureIsFilterPlugin() { return s_services.isFilterPlugin ? s_services.isFilterPlugin() : false; }

FIBITMAP *ExposureLoadImage(const QString &path, float *averageLuminance)
{
    // Without a hook averageLuminance is not written.
    return s_services.loadImage ? s_services.loadImage(path, averageLuminance) : nullptr;
}
