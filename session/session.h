// The work a user edits, without any window: the exposure series with its
// per-exposure weights and the chosen weight preset, the HDR operator and its
// parameters, the live post-processing chain, the work stage, and the project
// file and its unsaved changes. Every change goes
// through a named operation, which announces it with one signal. The main
// window shows the session; a batch or command-line run drives it alone.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "engine/params.h"
#include "exposure/rgb48_codec.h"
#include "session/history_records.h"
#include "session/presets_model.h"

class CExposure;
class CExposureSeries;
class CPostProcessing;

class CSession : public QObject
{
    Q_OBJECT
public:
    // The weight presets in the order the exposure dock lists them.
    enum WeightPreset { WeightCustom = 0, WeightEqual = 1, WeightLuminance = 2, WeightCongruence = 3,
                        WeightLuminanceCongruence = 4, WeightPresetCount = 5 };
    // Work stages: 0 start page, 1-2 HDR stage (2 the HDR operator in front),
    // 3-4 post-processing stage (3 presets, 4 the post-processing dock).
    enum { StageStart = 0, StageLast = 4 };

    explicit CSession(QObject *parent = nullptr);
    ~CSession() override;

    // ---- What a window adds ----------------------------------------------------
    // Opens a progress display for the scope of one long step and closes it
    // when the returned object goes; merge: the step is an HDR merge. Unset:
    // the steps report through the exposure services' reporter alone.
    using ProgressScope = std::function<std::shared_ptr<void>(bool merge)>;
    void setProgressScope(ProgressScope scope) { m_progressScope = std::move(scope); }
    // Prepares a series the session creates for a project, and the series
    // again once the participants have read the project: a window hands its
    // HDR operator dock's kernel and parameters over here.
    void setSeriesPreparation(std::function<void(CExposureSeries *)> prepare)
    {
        m_prepareSeries = std::move(prepare);
    }

    // ---- The series --------------------------------------------------------
    // A session of its own beside the edited one (a batch run, possibly on a
    // worker thread): the series it loads never become the program's current
    // series nor project participants. Set before the first load.
    void setDetached(bool detached) { m_bDetached = detached; }
    bool isDetached() const { return m_bDetached; }
    CExposureSeries *series() const { return m_pSeries; }
    // Takes the series as the one being edited; owned: deleted when another
    // takes its place or the session ends. The one before is deleted when the
    // session owned it. Emits seriesChanged when it is another series.
    void adoptSeries(CExposureSeries *series, bool owned);
    // Loads the image files as a new series and merges it (unless merge is
    // false); false (the old series kept) when nothing could be loaded.
    bool load(const QStringList &files, bool merge = true);
    // Runs the HDR merge of the series (force: even when nothing changed);
    // true when it merged. Emits merged then.
    bool merge(bool force);

    // ---- HDR operator --------------------------------------------------------
    QString hdrOperator() const;
    const float *hdrOperatorParams(int row) const;
    // Sets the weight operator's kernel text and parameter rows
    // (MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS, null keeps them).
    void setHdrOperator(const QString &text, const float (*params)[MP_MAX_PARAMETERSETS]);

    // ---- Weights -------------------------------------------------------------
    int weightPreset() const { return m_iWeightPreset; }
    // Whether the weights are the chosen preset's (not set by hand).
    bool isWeightPresetChosen() const { return m_iWeightPreset != WeightCustom; }
    // Applies a preset (1..4) to every exposure and keeps it chosen; 0 only
    // marks the weights as set by hand. Out of range: nothing. Emits
    // weightsChanged.
    void applyWeightPreset(int preset);
    // Records the preset as chosen without touching the weights (a project
    // brings its weights along). Out of range counts as custom.
    void selectWeightPreset(int preset);
    // A weight set by hand: the preset becomes custom. False (and no signal)
    // when the exposure is not in the series or the weight is unchanged.
    bool setExposureWeight(CExposure *exposure, float weight);

    // ---- Post-processing -----------------------------------------------------
    // The live chain: a preset of presets() or the chain applyPreset was given.
    CPostProcessing *postProcessing() const { return m_pPostProcessing; }
    // Makes preset the live chain and asks for its recalculation (its force
    // flag). Emits postProcessingChanged.
    void applyPreset(CPostProcessing *preset);
    // Makes chain the live one as it stands (null: none), without asking for
    // a recalculation. Emits postProcessingChanged when it is another chain.
    void setPostProcessing(CPostProcessing *chain);
    bool isForceUpdate() const;
    void setForceUpdate(bool force);

    // ---- Presets -------------------------------------------------------------
    // The post-processing presets; their chains are the session's: the live
    // chain is the chosen preset's (a batch run may apply a chain of its own).
    CPresetsModel &presets() { return m_presets; }
    const CPresetsModel &presets() const { return m_presets; }
    // Makes the model's preset index the live chain and asks for its
    // recalculation. Out of range: nothing. Emits postProcessingChanged.
    void applyPreset(int index);
    // Forgets the model's preset index; when it is the live chain, there is
    // none then (emits postProcessingChanged). False when out of range.
    bool removePreset(int index);

    // ---- Work stage ----------------------------------------------------------
    int workStage() const { return m_iWorkStage; }
    bool isPostProcessingStage() const { return m_iWorkStage >= 3; }
    // Out-of-range stages are refused (false). Emits stageChanged when the
    // stage changes.
    bool switchStage(int stage);

    // ---- Project -------------------------------------------------------------
    QString projectFileName() const { return m_strProjectFileName; }
    void setProjectFileName(const QString &path);
    bool isModified() const { return m_bModified; }
    // Emits modifiedChanged when the state changes.
    void setModified(bool modified);
    // The codec mode word of the project's data files: 8 while writing,
    // the project's "SaveMode" (3 when it has none) after reading.
    int saveMode() const { return m_iSaveMode; }
    // Whether the project being written is an undo point's copy.
    bool isActualProjectUndo() const { return m_bIsActualProjectUndo; }

    // Writes the project to path atomically: the participants (IProject)
    // fill a fresh data folder and the keys a temporary file, and both
    // replace the old project only when everything was written. False (the
    // old project untouched, the reason in lastProjectError and as
    // "Dateifehler:" on the progress display) otherwise. The path becomes
    // the project's name; a success leaves no unsaved changes.
    bool saveProject(const QString &path);
    // The last error line of a project write, empty after a success.
    QString lastProjectError() const { return m_strLastProjectError; }

    enum class ProjectOpen { Opened, Incomplete, Incompatible, LoadFailed, Empty };
    // Reads the project at path (finishing a save of it that was cut short
    // first) into the series, which it creates when there is none, and
    // merges it. Incomplete and Incompatible change nothing but clear the
    // project's name; LoadFailed (a participant threw) and Empty (no
    // exposure came back) leave the series as the participants left it for
    // the caller to reset. restoreUndo: the undo points the project brought
    // come back too (restoreUndoPoints).
    ProjectOpen openProject(const QString &path, bool restoreUndo = true);
    // The "PostProcessing" key of the project last read.
    bool openedInPostProcessingStage() const { return m_bOpenedInPostProcessing; }

    // ---- Undo points -----------------------------------------------------------
    // The per-user folder that holds the undo points "temp<n>", ending in "/".
    QString undoFolder() const { return m_strUndoFolder; }
    void setUndoFolder(const QString &folder) { m_strUndoFolder = folder; }
    // The newest undo point, -1 for none. Emits undoLevelChanged.
    int undoLevel() const { return m_iUndoLevel; }
    void setUndoLevel(int level);

    // One undo point as the timeline shows it: its level, its time stamp and
    // its 160 x 120 RGB48 thumbnail.
    struct SUndoPoint
    {
        int level = -1;
        QString caption;
        std::vector<unsigned short> thumbnail;
    };
    static constexpr int kUndoThumbWidth = 160;
    static constexpr int kUndoThumbHeight = 120;
    // The picture an undo point keeps: the displayed image (RGB48, width x
    // height) fitted onto a canvas of canvasWidth x canvasHeight filled with
    // background (0xRRGGBB), written by writePreview as "undo.pn8".
    struct SUndoPreview
    {
        const unsigned short *image = nullptr;
        int width = 0, height = 0, canvasWidth = 0, canvasHeight = 0;
        unsigned background = 0;
        std::function<void(const QString &file, const unsigned short *canvas, int width, int height)> writePreview;
    };
    // Writes the project as the next undo point into the undo folder (the
    // project's own name and file stay); with a preview image also its
    // picture, thumbnail and time stamp. False when the copy could not be
    // written: the level stays and the half-made folder goes. point receives
    // the new point (its thumbnail empty without a preview).
    bool setUndoPoint(const SUndoPreview &preview, SUndoPoint *point = nullptr);
    // Whether undo point level has a complete project copy.
    bool isUndoPointComplete(int level) const;
    QString undoPointFile(int level) const;
    // Reads undo point level back (the project's name stays); false when its
    // copy is missing (nothing changed) or could not be read.
    bool getUndoPoint(int level);
    // Copies the undo points a project's data folder brought into the undo
    // folder, sets the level to the newest and returns the points, oldest
    // first. A hostile "undolevel" is clamped to the copies present.
    std::vector<SUndoPoint> restoreUndoPoints(const QString &dataFolder);
    // Fits an image of width x height onto the undo preview canvas: its
    // fitted size and top-left corner.
    static void fitUndoPreview(int width, int height, int canvasWidth, int canvasHeight, int *fittedWidth,
                               int *fittedHeight, int *left, int *top);

    // ---- History records --------------------------------------------------------
    // The records of the loaded image sets and saved projects (its folder is
    // set by whoever knows the per-user settings folder).
    CHistoryRecords &history() { return m_history; }
    const CHistoryRecords &history() const { return m_history; }
    // Adds a record of the series as it stands (a project record names the
    // project); display: the picture shown now (RGB48), for the thumbnail.
    CHistoryRecords::AddResult addHistoryEntry(bool isProject, const quint16 *display, int width, int height,
                                               const CHistoryRecords::ThumbnailWriter &writeThumbnail) const;

signals:
    void seriesChanged();
    void merged();
    void hdrOperatorChanged();
    void weightsChanged();
    void postProcessingChanged();
    void stageChanged(int stage);
    void projectChanged();
    void modifiedChanged(bool modified);
    void undoLevelChanged(int level);

private:
    void releaseSeries();
    CExposureSeries *ensureSeries();
    // The project writer and reader; the callers keep the project's name.
    bool writeProject(const QString &path);
    ProjectOpen readProject(const QString &path, bool restoreUndo);
    std::shared_ptr<void> openProgress(bool merge) const;
    // The presets' thumbnails: from the series' preview image.
    bool calcPresetThumbnail(CPostProcessing *preset) const;

    CExposureSeries *m_pSeries = nullptr;
    bool m_bOwnsSeries = false;
    bool m_bDetached = false;
    CPostProcessing *m_pPostProcessing = nullptr;
    CPresetsModel m_presets;
    int m_iWeightPreset = WeightEqual;
    int m_iWorkStage = StageStart;
    QString m_strProjectFileName;
    bool m_bModified = false;
    QString m_strLastProjectError;
    int m_iSaveMode = kProjectCodecMode;
    bool m_bIsActualProjectUndo = false;
    bool m_bOpenedInPostProcessing = false;
    QString m_strUndoFolder;
    CHistoryRecords m_history;
    int m_iUndoLevel = -1;
    ProgressScope m_progressScope;
    std::function<void(CExposureSeries *)> m_prepareSeries;
};
