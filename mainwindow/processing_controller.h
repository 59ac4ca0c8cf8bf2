// The work stages' docks, the presets dock's thumbnail pause around
// post-processing updates and the recomputation after a view command
// (refresh, limits, heatmap, back to the exposure latitude). The window's
// slots hand over to it.
#pragma once

#include <QString>

#include <functional>

class CExposureSeries;
class CImagePreviewBase;
class CPresetsDockBase;
class CSession;
class HDRExposureDockWidget;
class HDROperatorDockWidget;
class HDRPostProcessingDockWidget;
class HDRRAWDevelopmentWindow;
class ISelectivePainterModel;
class QAction;

// Whether edits are computed at once (the session settings' real-time mode;
// on without settings).
bool RealTimeModeOn();

// The parts of the window the processing commands work with. The docks,
// the preview and the actions are created after the controller, so it holds
// the window's pointers to them and reads them when a command runs.
struct SProcessingWindowParts
{
    CImagePreviewBase *const &preview;
    HDRExposureDockWidget *const &exposureDock;
    HDROperatorDockWidget *const &operatorDock;
    CPresetsDockBase *const &presetsDock;
    HDRPostProcessingDockWidget *const &postProcessingDock;
    HDRRAWDevelopmentWindow *const &rawDevelopmentWindow;
    QAction *const &fullscreenAct;
    QAction *const &postProcessingAct;

    // Where the window must act.
    std::function<void(bool keepShownExposure, bool showImage, bool refreshOnly)> refreshHDRView;
    std::function<int()> progressShowDelay;
    std::function<void()> showResultImage;
    std::function<void(int stage)> switchWorkStage;
    std::function<void()> refreshCompareWindow;
    std::function<void()> refreshImportOptions;
    std::function<void(const char *key, double value)> statisticValue;
    std::function<ISelectivePainterModel *()> selectivePainter;
    std::function<void()> geometryClicked;
};

class CProcessingController
{
public:
    CProcessingController(SProcessingWindowParts parts, CSession &session);

    // The one routine that makes the four stage docks' visibility follow the
    // session's stage; silent: without their visibility signals.
    void showStageDocks(bool silent);

    // The presets dock's thumbnail calculation, counted for the tests.
    void stopPresetPreviewTimer();
    void startPresetPreviewTimer(int milliseconds);
    int presetPreviewTimerStops() const { return m_presetTimerStops; }
    int presetPreviewTimerStarts() const { return m_presetTimerStarts; }
    // The pause of the thumbnails while post-processing updates run (they
    // nest); the release returns the nesting left.
    void enterPostProcessingPause();
    int releasePostProcessingPause();

    void markPreviewChanged(bool changed);
    // The current chain once more with its force-update flag set, then the
    // preview marked unchanged.
    void reprocessCurrentForced();
    void refreshClicked();
    void realTimeModeToggled(bool on);
    void showLimitsClicked();
    void showHeatmapClicked();
    void editExposureLatitude();
    // A series to load into (created when there is none, with the RAW import
    // options first when they are to be shown); false when they were cancelled.
    bool ensureExposureSeries();

    // The HDR-stage edits: the merge after an edit (only marked changed out
    // of real-time mode), the merge once more, a weight preset.
    void mergeAfterEdit(bool force, bool keep, bool refreshOnly);
    void recalculateHDR(bool refreshView);
    void applyWeightPreset(int preset);
    // A whole-image transform of the series (and the painter's masks) under
    // a progress window, counted under counter; then the geometry anew.
    void runTransform(int stage, const QString &title, const char *counter, int (CExposureSeries::*operation)());

private:
    bool isHdrStage() const;

    SProcessingWindowParts m_parts;
    CSession &m_session;
    int m_presetTimerStops = 0;
    int m_presetTimerStarts = 0;
};
