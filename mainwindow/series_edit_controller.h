// Edits of the open series that the exposure dock, the crop command and the
// tool dialogs ask for: removing an exposure, adding or re-preparing a
// synthetic one, re-exposing one, setting a weight by hand, cutting every
// exposure to the series crop window's record, the RAW adjustment module and
// its development of every exposure, and the options dialog, after which the
// series is merged again. Each brings the view and the work stage along. The
// window's slots hand over to it.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

#include "exposure/raw_module_data.h"

class CExposure;
class CImagePreviewBase;
class CPresetsDockBase;
class CRawModule;
class HDROptionsWindow;
class CSession;
class CViewController;
class HDRExposureDockWidget;
class QAction;
struct SCropData;

// The parts of the window the series edits work with, as they are now.
struct SSeriesEditParts
{
    CSession &session;
    CViewController *view;
    HDRExposureDockWidget *exposureDock;
    CImagePreviewBase *imagePreview;
    CPresetsDockBase *presetsDock;
    CRawModule *rawModule;
    HDROptionsWindow *optionsWindow;
    QAction *postProcessingAct;
    bool filterPlugin;

    // Where the window must act.
    std::function<void(int stage)> switchWorkStage;
    std::function<void(bool keepShownExposure, bool showImage, bool refreshOnly)> refreshHDRView;
    std::function<void(bool force, bool keep, bool refreshOnly)> mergeAfterEdit;
    std::function<void(bool changed)> markPreviewChanged;
    std::function<void()> updateHistogram;
    std::function<int()> progressShowDelay;
    std::function<void(int reason)> showFilterPluginModeInfo;
    std::function<void(const char *key, double value)> statisticValue;
    std::function<void()> stopPresetPreviewTimer;
    std::function<void(int milliseconds)> startPresetPreviewTimer;
    // The series crop window; true with the record filled when accepted.
    std::function<bool(SCropData *crop)> showSeriesCropWindow;
    std::function<bool(int icon, const QString &title, const QString &text, const QString &yes, const QString &no)>
        showMessageBox;
    // The geometry and post-processing after a change of the series' size.
    std::function<void()> geometryChanged;
    std::function<bool()> isHdrStage;
    // The current chain again with its force-update flag.
    std::function<void()> reprocessCurrentForced;
    std::function<void(bool ask)> checkUndoStorage;
};

class CSeriesEditController
{
    // The boxes keep the window's wording and translations.
    Q_DECLARE_TR_FUNCTIONS(HDRMainWindow)

public:
    explicit CSeriesEditController(SSeriesEditParts parts);

    void deleteExposure(CExposure *exposure);
    // Null adds a synthetic exposure; a synthetic one with a source file is
    // prepared again like a loaded one.
    void syntheticExposure(CExposure *exposure);
    void setExposureValue(CExposure *exposure, float exposureValue);
    void setWeight(CExposure *exposure, float weight);
    // The series crop window, then every exposure cut to its record.
    void cropSources();
    // The RAW adjustment module (an undo point first when the options ask
    // for one), with the presets' previews paused meanwhile.
    void runRawModule();
    // Develops every real exposure in place with the module's values.
    void developRaw(const SRawModuleValueBlock &values);
    // The options dialog; applied options merge the series again.
    void runOptions();

private:
    // The presets' previews pause while a dialog runs on the post-processing
    // stage; true when they were paused (resumePresets brings them back).
    bool pausePresets();
    void resumePresets(bool paused);


    SSeriesEditParts m_parts;
};
