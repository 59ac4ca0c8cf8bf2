// The work stages' docks, the presets dock's thumbnail pause around
// post-processing updates and the recomputation after a view command
// (refresh, limits, heatmap, back to the exposure latitude). The window's
// slots hand over to it.
#pragma once

#include <QString>

#include <functional>

class CCropWindow;
class CExposureSeries;
class CPostProcessing;
class CPresetTileBase;
class HDRExifDockwidget;
class CImagePreviewBase;
class CPresetsDockBase;
class CSession;
class HDRExposureDockWidget;
class HDROperatorDockWidget;
class HDRPostProcessingDockWidget;
class HDRRAWDevelopmentWindow;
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
    HDRExifDockwidget *const &exifDock;
    CCropWindow *const &cropWindow;
    CCropWindow *const &seriesCropWindow;
    QAction *const &fullscreenAct;
    QAction *const &postProcessingAct;

    // Where the window must act.
    std::function<void(bool keepShownExposure, bool showImage, bool refreshOnly)> refreshHDRView;
    std::function<void()> showResultImage;
    std::function<void(int stage)> switchWorkStage;
    std::function<void()> refreshCompareWindow;
    std::function<void()> refreshImportOptions;
    std::function<void(const char *key, double value)> statisticValue;
    std::function<void()> geometryClicked;
    // The display buffer of the merged image (the live chain's input).
    std::function<const quint16 *(int *width, int *height)> hdrImageBuffer;
    // The presets controller's update of a preset and its tile.
    std::function<void(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail, bool force)> updatePreset;
};

class CProcessingController
{
public:
    CProcessingController(SProcessingWindowParts parts, CSession &session);

    // The presets dock's thumbnail calculation, counted for the tests.
    void stopPresetPreviewTimer();
    void startPresetPreviewTimer(int milliseconds);
    int presetPreviewTimerStops() const { return m_presetTimerStops; }
    int presetPreviewTimerStarts() const { return m_presetTimerStarts; }
    // The pause of the thumbnails while post-processing updates run (they
    // nest); the release returns the nesting left.
    void enterPostProcessingPause();
    int releasePostProcessingPause();

    // The live chain recomputed after an edit (in real-time mode) and shown,
    // the highlighted tile's thumbnail and modified mark after it.
    void updateCurrentPostProcessing();
    // A tile's preset made the live chain and shown (forced out of real-time mode).
    void updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile);
    // The post-processing action: the presets stage; checked off, back to
    // the exposure latitude.
    void postProcessing(bool backToLatitude);
    void showPresetsStage();
    // The preview size mode switched: the merge and the stage's result anew.
    void previewModeToggled(bool on);
    // The geometry changed: crops reset, merged anew, the result recomputed.
    void geometryClicked();
    int progressShowDelay() const;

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
