// The exposure series the user works on: its exposures and master, its own
// RGB48 working images at full and preview size (the merge result), the
// parameter rows of the selected HDR weight operator, the snapshot of the last
// merge's state, and the operations that load, merge and transform it.
#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include "formats/freeimage.h"

#include <cstdint>

#include "engine/params.h"
#include "exposure/CExposure.h"
#include "exposure/IExposure.h"
#include "exposure/IProject.h"
#include "exposure/raw_module_data.h"

struct SRawChainWeights;

// The number of image files a series takes through loading, and the number of
// entries of the fusion record.
#define MAX_SERIES_IMAGES 1

struct SFusionData;

// One file to load: its path, the bitmap the loader produced and the mean
// luminance of a RAW file's embedded preview (-1 when none).
struct SExp
{
    QString path;
    FIBITMAP *bitmap = nullptr;
    float rawPreviewLuminance = -1.0f;
    QSize fileSize;  // the picture's own size before the import scaling; empty: the bitmap's
};
typedef QVector<SExp> VecSExp;

// The state of the first exposure and of the weight-operator setting at the
// time of the last merge.
struct SCalcState
{
    CExposure *exposure;
    float avgLuminance;
    float globalWeight;
    bool active;
    bool master;
    bool synthetic;
    float exposureValue;
    QString operatorText;
    float operatorParams[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
};

class CExposureSeries : public IExposure, public IProject
{
public:
    // Becomes the current series and the series' project participant: only
    // the current series is registered, so an older series still alive
    // leaves the table.
    CExposureSeries();
    // A series of its own for work beside the one being edited (a batch
    // run): it never becomes the current series nor a project participant,
    // so it may live on a worker thread.
    enum class Detached { Series };
    explicit CExposureSeries(Detached);
    // Deletes the exposures; the current series becomes null when it was this one.
    ~CExposureSeries() override;
    // Becomes the current series (and participant) again, after a newer
    // series that was never taken up has gone.
    void MakeCurrent();

    // ---- Project section (series_project.cpp) ------------------------------
    // Writes the ExposureSeries/... and Exposure0000/... keys and the pixel
    // files CMap0000.dat and MWMap0000.dat into dataFolder; file errors go to
    // the progress reporter (stage 9).
    void SaveProject(QSettings *settings, const QString &dataFolder) override;
    // Reads them back into this (freshly built) series and rebuilds previews
    // and synthetic exposures. Refuses sizes it cannot hold; a missing, short
    // or damaged data file leaves the affected pixels cleared and is reported
    // (stage 10). The merge is left to the caller.
    void LoadProject(QSettings *settings, const QString &dataFolder) override;
    // The paths of an exposure's data files in a data folder.
    static QString ImageDataPath(const QString &dataFolder, int index);
    static QString DeGhostDataPath(const QString &dataFolder, int index);

    // ---- Filling the series ------------------------------------------------
    // Loads the files, prepares one exposure per file up to the limit, chooses
    // the master, applies the import options and merges (unless merge is
    // false: a caller that changes the HDR operator first and merges then).
    void LoadExposures(VecSExp &files, bool merge = true);
    // Builds one exposure from the entry's loaded bitmap (which it releases in
    // every case and sets null). True when the series holds exactly
    // MAX_SERIES_IMAGES exposures afterwards.
    bool AddExposure(SExp *file);
    // Takes an already prepared exposure (batch processing) while the series
    // holds fewer than 3; true when it was taken (the series owns it then),
    // false when it stays with the caller.
    bool AddExposureDirect(CExposure *exposure);
    // Takes an already prepared exposure of the series' size whatever the
    // count (a batch group keeps every image the user put into it); false
    // (it stays with the caller) for null or another size.
    bool AddGroupedExposure(CExposure *exposure);
    // With an exposure: turns a synthetic one back into a loaded one or a
    // loaded one into a synthetic one. Without: makes a new synthetic exposure
    // of the exposure value from the master. Result as AddExposure.
    bool SyntheticExposure(CExposure *exposure, float exposureValue, bool append, bool recalculate);
    void RemoveExposure(CExposure *exposure, bool deleteIt, bool allowMaster);
    // Exchanges two list entries; indexes outside the list change nothing.
    void SwapExposures(int a, int b);
    // Darkest first; equal luminances keep their order.
    void SortByLuminance();

    // ---- Master and derived exposures --------------------------------------
    void UpdateMaster();
    void UpdateSyntheticExposures();
    // Luminance weights and the follow-up work the import options ask for;
    // only restricts that work to one exposure (null: all).
    void ApplyImportOptions(CExposure *only);
    // Aligns every exposure that is neither master nor synthetic (or only the
    // given one) to the master in passes of the enabled stages; detail and
    // micro-detail run from pass detailStartPass on, once each. With autoCrop
    // every exposure is cropped to the area all aligned exposures still cover.
    // The master's pixels are never written.
    void AlignExposures(int detailStartPass, bool shift, bool rotate, bool zoom, bool detail, bool micro,
                        float radiusFactor, float accuracyFactor, bool autoCrop, int interpolation, bool genetic,
                        CExposure *only);
    // Global weight presets 0..4 (0 changes nothing): equal, luminance,
    // congruence with the master, luminance and congruence.
    void ApplyHDRWeightPreset(int preset);
    void SetGlobalHDRWeightsEqual();
    void CalcGlobalHDRWeightsLuminance();
    void CalcGlobalHDRWeightsCongruence();
    void CalcGlobalHDRWeights();
    // Re-exposes the non-synthetic exposures so that their mean luminances
    // follow a power curve from the darkest to the brightest (needs three).
    void OptimizeLatitude();
    // Stamps every non-synthetic exposure's de-ghost maps where it disagrees
    // with the master, then blurs the stamped maps. Maps accumulate: clear
    // them first to recalculate.
    void CalcDeGhosting(float strength);
    void ClearDeGhostMaps();
    // The import rescaling of a freshly loaded bitmap.
    static FIBITMAP *RescaleBitmap(FIBITMAP *bitmap, float factor, int width, int height);

    // ---- RAW development (series_raw_development.cpp) ----------------------
    // Develops every non-synthetic exposure in place with the RAW chain
    // (progress stage 22), rebuilds their previews, moves the selective
    // painter's effect masks with a geometric change and rebuilds the
    // synthetic exposures. GUI thread. Returns the number of failed steps
    // (reported as a warning).
    int CalcRAWAdjust(SRawModuleValueBlock values);
    // The chain on one buffer, scaled against this series' full size.
    int CalcRAWAdjustOnBuffer(SRawModuleValueBlock values, int width, int height, const uint16_t *source,
                              uint16_t *target, int progressStage, float progressBase, float progressSpan,
                              float progressTotal, const SRawChainWeights *weights = nullptr);
    // The geometric change of the values on every existing effect mask.
    void CalcRAWAdjustSelectivePainterMasks(SRawModuleValueBlock values);

    // ---- Calculation state -------------------------------------------------
    void SaveCalcState();
    // True when the first exposure or the weight-operator setting differs from
    // the snapshot; with reset the snapshot is cleared afterwards.
    bool IsCalcStateChanged(bool reset);
    void ClearCalcState();

    // ---- The merge --------------------------------------------------------
    // Copies the reference exposure into the working images (preview size, and
    // full size when the session works at full size) and sharpens the preview
    // copy. False when nothing changed since the snapshot, or when the merge
    // had to stop (no active exposure, no memory for the working images).
    bool CalcHDR(bool force);
    // Set by an owner that reads no exposure's full-size image after the merge
    // (a batch run, which throws the series away once the result is written):
    // the full-size merge of a series of one exposure then takes that
    // exposure's image as its own instead of copying it.
    bool m_bMergeMayTakeExposure = false;
    // Fills a zeroed record for the preview or the full size: one entry per
    // active exposure in list order (at most MAX_SERIES_IMAGES) and the
    // reference. Returns the number of entries.
    int FillFusionData(SFusionData *data, bool previewSize);

    // ---- Geometry of every exposure at once --------------------------------
    // Crops every exposure to columns left..right-1 and rows top..bottom-1
    // (clamped to the series). 0, or MP_OUTOFMEMORY when a new working buffer
    // could not be allocated (it is left null), or MP_NORESOLUTION for an
    // empty rectangle (nothing changes then).
    int Resize(int left, int top, int right, int bottom, bool rebuildPreviews);
    int Mirror();
    int Flip();
    int RotateLeft();
    int RotateRight();

    // ---- Accessors (an index is clamped to 0..count-1; an empty series gives
    // null, an empty text or -1) --------------------------------------------
    int ClampIndex(int index) const;
    CExposure *GetExposure(int index) const;
    uint16_t *GetExposureBuffer(int index) const;
    uint16_t *GetExposureWeightMap(int index) const;
    int16_t *GetExposureDeGhostMap(int index) const;
    QString GetExposureFileName(int index) const;
    int CountActiveExposures() const;
    QString GetOperatorText() const { return m_sOperatorText; }
    // Similarity 0..1 of a candidate image to the series.
    float MatchScore(CExposure *candidate);

    // ---- Camera and result names -----------------------------------------------
    // The master's camera description (make, model and, with withIso, ISO).
    QString GetCameraInfo(bool withIso) const;
    // GetCameraInfo with the ISO part, "Unknown" when empty.
    QString GetCameraName(bool fileNameSafe) const;
    // The proposed result name without extension from the exposures' file names.
    QString GetResultFileName(int maxLength) const;

    // ---- Memory reserve ----------------------------------------------------
    // Presets 3 and 4.
    void calcCongruenceWeights(bool withLuminance);

    // Takes a hold on the 120,000,000-byte reserve; false (after the
    // out-of-memory report) when it cannot be allocated.
    bool TakeReserve();
    void ReleaseReserve();

    QVector<CExposure *> m_exposures;  // display order; owned
    CExposure *m_pMaster = nullptr;
    QString m_sOperatorText;
    float m_afOperatorParams[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    uint8_t *m_pMemoryReserve = nullptr;
    int m_iMemoryReserveUsers = 0;
    float m_fDynamicRange = 1.0f;
    // Nothing fills the depth map: the export finds a 0 x 0 map.
    int m_iDepthMapWidth = 0;
    int m_iDepthMapHeight = 0;
    int m_iDepthMapReserved = 0;
    uint16_t *m_pDepthMap = nullptr;
    SCalcState m_calcState;
};

// The current series: every constructor stores itself here, the destructor
// clears it. Written and read on the GUI thread (a batch thread in batch runs).
extern CExposureSeries *g_pExposureSeries;
