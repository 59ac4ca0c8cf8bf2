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

#include "engine/params.h"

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

    // ---- The series --------------------------------------------------------
    CExposureSeries *series() const { return m_pSeries; }
    // Takes the series as the one being edited; owned: deleted when another
    // takes its place or the session ends. The one before is deleted when the
    // session owned it. Emits seriesChanged when it is another series.
    void adoptSeries(CExposureSeries *series, bool owned);
    // Loads the image files as a new series and merges it; false (the old
    // series kept) when nothing could be loaded.
    bool load(const QStringList &files);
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
    // The live chain (not owned; the presets' owner keeps it).
    CPostProcessing *postProcessing() const { return m_pPostProcessing; }
    // Makes preset the live chain and asks for its recalculation (its force
    // flag). Emits postProcessingChanged.
    void applyPreset(CPostProcessing *preset);
    bool isForceUpdate() const;
    void setForceUpdate(bool force);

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

signals:
    void seriesChanged();
    void merged();
    void hdrOperatorChanged();
    void weightsChanged();
    void postProcessingChanged();
    void stageChanged(int stage);
    void projectChanged();
    void modifiedChanged(bool modified);

private:
    void releaseSeries();

    CExposureSeries *m_pSeries = nullptr;
    bool m_bOwnsSeries = false;
    CPostProcessing *m_pPostProcessing = nullptr;
    int m_iWeightPreset = WeightEqual;
    int m_iWorkStage = StageStart;
    QString m_strProjectFileName;
    bool m_bModified = false;
};
