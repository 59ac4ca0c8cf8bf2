// The work a user edits, without any window: the exposure series with its
// per-exposure weights and the chosen weight preset, the HDR operator and its
// parameters, the live post-processing chain, the work stage, and the project
// file and its unsaved changes. Every change goes
// through a named operation, which announces it with one signal. The main
// window shows the session; a batch or command-line run drives it alone.
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "pipeline/SPPOperator.h"

#include "engine/params.h"
#include "exposure/rgb48_codec.h"
#include "session/chain_settings.h"
#include "session/crop_record.h"
#include "session/history_records.h"
#include "session/mask_records.h"
#include "session/painter_records.h"
#include "session/session_hdr.h"
#include "session/presets_model.h"

class CExposure;
class CExposureSeries;
class IExposure;
class CPostProcessing;
class QSettings;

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
    // The one owner of the HDR operator and its parameters; the HDR operator
    // dock shows them and changes them here.
    const SHdrOperatorSettings &hdrOperatorSettings() const { return m_hdrOperator; }
    // Takes settings as the HDR operator; the series' next merge runs them.
    // Emits hdrOperatorChanged when they differ from the ones before.
    void setHdrOperatorSettings(const SHdrOperatorSettings &settings);
    QString hdrOperator() const { return m_hdrOperator.kernel; }
    // Parameter row (MP_MAX_PARAMETERSETS floats); null out of range.
    const float *hdrOperatorParams(int row) const;
    // Sets the weight operator's kernel text and parameter rows
    // (MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS, null keeps them), the rest
    // of the choice stays (a session without a listing: a batch run). Emits
    // hdrOperatorChanged when they differ.
    void setHdrOperator(const QString &text, const float (*params)[MP_MAX_PARAMETERSETS]);
    // How the controls that offer the choice take a project's stored values
    // (their presets, steps and ranges applied, the merge's kernel and rows
    // filled in); unset, an opened project's values are taken as stored.
    using HdrOperatorResolver = std::function<SHdrOperatorSettings(const SHdrOperatorSettings &stored)>;
    void setHdrOperatorResolver(HdrOperatorResolver resolve) { m_resolveHdrOperator = std::move(resolve); }
    // The kernels of the operators the controls list, by row. With a listing
    // the kernel and rows follow the choice (the chosen row's kernel, its
    // parameter values in the rows' first column); without, they stand as
    // set. Emits hdrOperatorChanged when that changes them.
    void setHdrOperatorListing(const QStringList &kernels);
    // Hands the kernel and rows to the series for its next merge.
    void takeHdrOperatorIntoSeries();
    // Takes the project section "OperatorDock/" as the HDR operator (through
    // the resolver when one is set); one hdrOperatorChanged when it differs.
    void openHdrOperatorSection(QSettings *project);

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
    // The preset the weight selector names: the one last applied, chosen or
    // read from a project; a weight set by hand leaves it.
    int shownWeightPreset() const { return m_iShownWeightPreset; }
    // ---- Presets and weight preset in a project (session_presets.cpp) ----------
    // The keys "PresetsDock/Selected" (the chosen preset's index, -1 for
    // none) and "ExposureDock/Preset" (the weight preset) and the copies of
    // the edited presets in the data folder; false when a copy was not written.
    bool writePresetsRecord(QSettings *project, const QString &dataFolder) const;
    // Reads them back: the copies into their presets (presets() emits
    // editedChanged once), the chosen preset applied (the first one when the
    // key is missing, an index of no preset changing nothing), the weight preset as chosen without touching the
    // weights, a value that is no preset reading as custom (weightsChanged
    // once when it differs).
    void readPresetsRecord(QSettings *project, const QString &dataFolder);

    // ---- Post-processing -----------------------------------------------------
    // The live chain: a preset of presets() or the chain applyPreset was given.
    CPostProcessing *postProcessing() const { return m_pPostProcessing; }
    // The live chain's result (RGB48 at the display size) on the
    // post-processing stage; null with 0 x 0 without a series, a chain, that
    // stage or a result. Callers neither free nor keep it.
    const quint16 *resultImageBuffer(int *width, int *height) const;
    // Makes preset the live chain and asks for its recalculation (its force
    // flag). Emits postProcessingChanged.
    void applyPreset(CPostProcessing *preset);
    // Makes chain the live one as it stands (null: none), without asking for
    // a recalculation. Emits postProcessingChanged when it is another chain.
    void setPostProcessing(CPostProcessing *chain);
    bool isForceUpdate() const;
    void setForceUpdate(bool force);

    // ---- Live chain: its edits (session_chain.cpp) ------------------------------
    // What an edit of the live chain touched; chainChanged carries it with
    // the operator and control row it concerns (-1 when none). An edit that
    // shows in the result also marks the chain changed, and the run that
    // follows the announcement recomputes it.
    enum class ChainChange { Control, Switch, Operators, Settings, Run };
    Q_ENUM(ChainChange)
    // Writes count values (a payload at most) into control row of operator op.
    // significant: the edit shows (the caller's measure of a step); it then
    // marks the chain changed when the operator is on, interactive as a look
    // change beside the preset (its tile keeps its marks). Announced when the
    // operator is on. False (nothing written) for an operator, row or count
    // out of range.
    bool setOperatorControl(int op, int row, const float *values, int count, bool significant,
                            bool interactive = false);
    // Switches operator op on or off; a switch that changes it is marked and
    // announced. False when nothing changed.
    bool setOperatorActive(int op, bool active);
    // Every operator's switch at once (entries past the chain are ignored),
    // announced; marked when a switch changed.
    void setOperatorsActive(const std::vector<bool> &active);
    // Appends the instance; one that is on is marked and announced. Its
    // index, -1 without a live chain.
    int addOperator(SPPOperator instance);
    // Removes operator op; one that was on is marked and announced.
    bool removeOperator(int op);
    // Empties the chain, announced; marked when it held operators.
    void removeAllOperators();
    // Operator op's controls take the given values (its defaults); one that
    // is on is marked and announced. The kinds must match the operator's.
    bool resetOperator(int op, const std::vector<SPPParameter> &parameters);
    // Puts the operators in the order of the old indexes in order (a
    // permutation; anything else changes nothing and returns false). Marked
    // and announced when the order of the operators that are on changed.
    bool reorderOperators(const std::vector<int> &order);
    // A change beside the chain's operators (a look, quality, film-type or
    // engine setting the run reads, a painted mask): marked and announced;
    // not interactive: the chosen preset shows it as its edit.
    void changeChainSettings(bool interactive = true);
    // The live chain runs again as it stands: announced with its force flag
    // set, which is cleared once the announcement has been handled.
    void forceUpdate();
    bool isChainChanged() const;
    // A run of the live chain after an announcement has ended. Emits
    // chainUpdated.
    void finishChainUpdate();
    // Makes chain the live one as a whole new content (a preset applied or
    // read again), announced with postProcessingChanged even when it is the
    // same chain; asks for no recalculation.
    void replacePostProcessing(CPostProcessing *chain);
    // ---- Chain settings --------------------------------------------------------
    // The edited values beside the live chain's operators (chain_settings.h);
    // setting different ones emits chainSettingsChanged(false).
    const SChainSettings &chainSettings() const { return m_chainSettings; }
    void setChainSettings(const SChainSettings &settings);
    // Their project keys (group "PostProcessingDock", with the stencils of
    // the painter records), and the settings read back from them: what a
    // load resets is reset, the film-type placement, tone-mapping mode,
    // panorama mode and painter switches go to the engine settings. Reading
    // emits chainSettingsChanged(true).
    void writeChainProjectSection(QSettings *project);
    void readChainProjectSection(QSettings *project);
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
    // Opens a record again: its project through openProject, or its images
    // through openImages. Recording is off meanwhile (on again on every path),
    // so the open adds no record of its own.
    void openHistoryEntry(const QString &entryFile, const std::function<void(const QString &projectPath)> &openProject,
                          const std::function<void(const QStringList &imagePaths)> &openImages) const;

    // ---- Undo operations, changes, de-ghosting ------------------------------------
    // What a window adds to the undo operations: setting a point with the
    // picture it shows (true when written), taking a point back with the
    // window following (true when read), and the clean-up of the undo folder
    // against its limits after a point the user set. Unset: the session's own
    // forms (a point without a picture, getUndoPoint, no clean-up).
    struct SUndoHandlers
    {
        std::function<bool()> save;
        std::function<bool(int level)> restore;
        std::function<void()> checkStorage;
    };
    void setUndoHandlers(SUndoHandlers handlers) { m_undoHandlers = std::move(handlers); }
    // The changes since the work was loaded (an undo point counts as two).
    int changeCount() const { return m_iChangeCount; }
    void setChangeCount(int count) { m_iChangeCount = count; }
    // A change to the work: it counts, and the project has unsaved changes.
    // Emits projectChangeMarked.
    void markProjectChanged();
    // Sets an undo point of the current state. Emits undoPointSaved when
    // it was written.
    bool saveUndoLevel();
    // An undo point the user asks for: saveUndoLevel, then the clean-up.
    bool setUndo();
    // Takes undo point level back; false when it could not be read. Emits
    // undoPointLoaded.
    bool loadUndoLevel(int level);
    // Computes the series' de-ghosting maps anew with the import options'
    // blend, or drops them; nothing without a series. Each emits
    // deGhostingChanged when there was a series.
    void recalculateDeGhosting();
    void clearDeGhosting();
    // ---- Crop record and painter records ------------------------------------
    // The crop record the crop windows edit, the image writer prints and a
    // project keeps (group "CCropWindow").
    const SCropData &cropRecord() const { return m_cropRecord; }
    // The crop: takes the record as the current one. Emits cropChanged.
    void setCropRecord(const SCropData &record);
    // Resets the record (the whole image, no ratio, no aids, no subtitle; the
    // fixed image aspect stays) and forgets that it came from a project.
    // Emits cropChanged.
    void resetCropRecord();
    // True while the record is the one a project brought (not reset since).
    bool isCropRecordLoaded() const { return m_bCropRecordLoaded; }
    // The record's keys as a project holds them, and the record read back
    // from them (missing keys take their reset values). Reading emits
    // cropChanged.
    void writeCropRecord(QSettings *project) const;
    void readCropRecord(QSettings *project);
    // The series crop: the record's rectangle as pixels of the series, the
    // ratio kept, moved back into the image and grown to at least
    // kMinimumCropSide on each side where the image allows. 0, -9 when the
    // rectangle was below the minimum, -2 without a series or record (the
    // rectangle then 0, 500, 0, 500). Null outputs are skipped.
    static constexpr qint32 kMinimumCropSide = 500;
    qint32 seriesCropRect(const SCropData *crop, qint32 *left, qint32 *right, qint32 *top, qint32 *bottom) const;
    // Cuts every exposure of the series to that rectangle; relative receives
    // it relative to the image before. 0, -2 without a series or record, or
    // the series' error (nothing cut). Emits seriesCropped with that relative
    // rectangle after a cut (the selective painter's masks follow it).
    int cropSeries(const SCropData *crop, QRectF *relative = nullptr);
    // The stencil painter's corrections.
    CPainterRecords &painterRecords() { return m_painterRecords; }
    const CPainterRecords &painterRecords() const { return m_painterRecords; }
    // ---- Geometry areas (session_geometry.cpp) ---------------------------------
    // The up to 32 areas that confine an operator are the payload of one of
    // its geometry controls (kind eGEO): area a is values 8a .. 8a + 7, its
    // kind (0 unused, 1 positive, 2 negative), radius x, radius y, sharpness,
    // exponent, intensity, centre x and centre y.
    static constexpr int kGeometryAreas = 32;
    static constexpr int kGeometryAreaValues = 8;
    // Whether control row of operator op is a geometry control.
    bool isOperatorGeometry(int op, int row) const;
    // Copies the areas of that control into areas (kGeometryAreas x
    // kGeometryAreaValues values); false (areas untouched) when op or row is
    // out of range or no geometry control.
    bool operatorGeometry(int op, int row, float *areas) const;
    // Takes areas as that control's payload, announced with one
    // chainChanged(Control, op, row) also for an operator that is off (what
    // shows the areas follows); marks the chain changed when the operator is
    // on and the areas differ. False (nothing written or announced) when op
    // or row is out of range or no geometry control, or areas is null.
    bool setOperatorGeometry(int op, int row, const float *areas);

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
    // Live chain: one announcement per edit (session_chain.cpp).
    void chainChanged(CSession::ChainChange change, int op, int row);
    void chainUpdated();
    // Undo operations, changes, de-ghosting.
    void projectChangeMarked(int changeCount);
    void undoPointSaved(int level);
    void undoPointLoaded(int level, bool loaded);
    void deGhostingChanged();
    // Crop record and painter records.
    void cropChanged();
    void seriesCropped(const QRectF &relative);
    // Chain settings: read says a project brought them.
    void chainSettingsChanged(bool read);

private:
    void releaseSeries();
    // Live chain: the operator op when it exists; marks and announces.
    SPPOperator *chainOperator(int op) const;
    void announceChain(ChainChange change, bool mark, int op = -1, int row = -1, bool interactive = false);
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
    int m_iShownWeightPreset = WeightEqual;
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
    // Undo operations, changes.
    SUndoHandlers m_undoHandlers;
    int m_iChangeCount = 0;
    // Crop record and painter records.
    SCropData m_cropRecord;
    bool m_bCropRecordLoaded = false;
    CPainterRecords m_painterRecords;
    // Chain settings.
    SChainSettings m_chainSettings;
    SHdrOperatorSettings m_hdrOperator;
    HdrOperatorResolver m_resolveHdrOperator;
    QStringList m_hdrOperatorKernels;
    // The kernel and rows that follow from the choice.
    void deriveHdrOperatorRows(SHdrOperatorSettings *settings) const;

    // ---- Selective painter's masks --------------------------------------------
public:
    // The masks the selective painter paints and the chain's selective
    // painting renders; they follow seriesCropped and go into projects
    // (folder "SelectivePainter" of the data folder).
    CMaskRecords &maskRecords() { return m_maskRecords; }
    const CMaskRecords &maskRecords() const { return m_maskRecords; }
    // The session whose painters' records the chain's painting stages render
    // (null: none); the last made one stays until it is destroyed.
    static CSession *paintingSession();
    void makePaintingSession();
    // The image's buffer at the series' display size (the preview size with
    // preview, else the full size); null, sizes 0, without image or series or
    // when the buffer has another size (a half-built exposure).
    static const quint16 *displayBuffer(const IExposure *image, const CExposureSeries *series, bool preview,
                                        int *width, int *height);

private:
    CMaskRecords m_maskRecords;
    // The destructor's part: no longer the painting session.
    void leavePaintingSession();
    // A project's share of the masks; false when they could not be written.
    // Reading takes the image size from the project's series keys; a damaged
    // folder drops the masks (CMaskRecords::Change::Dropped).
    bool writeMaskRecords(const QString &dataFolder);
    void readMaskRecords(QSettings *project, const QString &dataFolder);
};
