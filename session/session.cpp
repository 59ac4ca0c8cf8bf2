/*
 * Keeps the state of one editing session and announces changes by signals that go out after the
 * new value is stored, so a slot reads the new state. A load fills a separate series and adopts it
 * only when it holds exposures; a merge hands the HDR operator to the series before calculating.
 * The live chain is a plain pointer that is set together with the preset model's chosen entry and
 * never deleted here.
 */
#include "session/session.h"

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"
#include "platform/scope_restore.h"

CSession::CSession(QObject *parent) : QObject(parent)
{
    m_presets.setThumbnailCalculator([this](CPostProcessing *preset) { return calcPresetThumbnail(preset); });
    // The masks follow a cut of the series (an invalid rectangle: none).
    connect(this, &CSession::seriesCropped, &m_maskRecords, [this](const QRectF &relative) {
        // QRectF counts as valid only with width and height above 0, so an empty rectangle leaves
        // the masks alone too.
        if (relative.isValid())
            m_maskRecords.followCrop(relative);
    });
}

CSession::~CSession()
{
    // Runs in the destructor body, while the members, the painters' records among them, still
    // exist.
    leavePaintingSession();
    releaseSeries();
}

void CSession::releaseSeries()
{
    // A borrowed series is only forgotten. No signal goes out here; announcing the change is up to
    // the caller.
    if (m_bOwnsSeries)
        delete m_pSeries;
    m_pSeries = nullptr;
    m_bOwnsSeries = false;
}

// ---------------------------------------------------------------- series

void CSession::adoptSeries(CExposureSeries *series, bool owned)
{
    // Without this early return, adopting the owned series again would delete it and then store
    // the dangling pointer. Only the ownership can change here, so nothing is announced.
    if (series == m_pSeries) {
        m_bOwnsSeries = owned && series;
        return;
    }
    // The old series may be gone before seriesChanged is emitted, so slots must not use a pointer
    // they kept to it.
    releaseSeries();
    m_pSeries = series;
    m_bOwnsSeries = owned && series;
    emit seriesChanged();
}

bool CSession::load(const QStringList &files, bool merge)
{
    VecSExp entries;
    for (const QString &f : files) {
        SExp e;
        e.path = f;
        entries.append(e);
    }
    if (entries.isEmpty())
        return false;
    auto *series = m_bDetached ? new CExposureSeries(CExposureSeries::Detached::Series) : new CExposureSeries();
    series->LoadExposures(entries, merge);
    if (series->m_exposures.isEmpty()) {
        delete series;
        // The series before stays the current one.
        if (m_pSeries && !m_bDetached)
            m_pSeries->MakeCurrent();
        return false;
    }
    // seriesChanged goes out from here, while the weight preset and the stage still have their
    // values from before the load.
    adoptSeries(series, true);
    // Set directly, without weightsChanged; listeners learn of the new series through
    // seriesChanged.
    m_iWeightPreset = WeightEqual;
    m_iShownWeightPreset = WeightEqual;
    setModified(true);
    switchStage(1);
    return true;
}

bool CSession::merge(bool force)
{
    if (!m_pSeries || m_pSeries->m_exposures.isEmpty())
        return false;
    // Must come before CalcHDR, or the merge would run with the operator settings of an earlier
    // one.
    takeHdrOperatorIntoSeries();
    if (!m_pSeries->CalcHDR(force))
        return false;
    emit merged();
    return true;
}

// --------------------------------------------------------------- weights

void CSession::applyWeightPreset(int preset)
{
    if (preset < 0 || preset >= WeightPresetCount)
        return;
    // Without a series the choice is still recorded and announced.
    if (m_pSeries)
        m_pSeries->ApplyHDRWeightPreset(preset);
    m_iWeightPreset = preset;
    m_iShownWeightPreset = preset;
    emit weightsChanged();
}

void CSession::selectWeightPreset(int preset)
{
    // For example, 3 stays 3, while 5 or -1 becomes WeightCustom (0). No signal is emitted.
    m_iWeightPreset = preset >= 0 && preset < WeightPresetCount ? preset : WeightCustom;
    m_iShownWeightPreset = m_iWeightPreset;
}

bool CSession::setExposureWeight(CExposure *exposure, float weight)
{
    if (!exposure || !m_pSeries || !m_pSeries->m_exposures.contains(exposure))
        return false;
    // Stands before the comparison, so entering the same weight again also turns the preset
    // custom, though it returns false. The shown preset keeps its value.
    m_iWeightPreset = WeightCustom;
    if (exposure->m_fGlobalWeight == weight)
        return false;
    exposure->m_fGlobalWeight = weight;
    emit weightsChanged();
    return true;
}

// ------------------------------------------------------- post-processing

void CSession::applyPreset(CPostProcessing *preset)
{
    m_pPostProcessing = preset;
    m_presets.setChosen(preset);
    // The flag is set before the signal, so slots already find the recalculation requested.
    // Applying the same chain again also announces it.
    if (preset)
        preset->m_bForceUpdate = true;
    emit postProcessingChanged();
}

void CSession::setPostProcessing(CPostProcessing *chain)
{
    if (chain == m_pPostProcessing)
        return;
    m_pPostProcessing = chain;
    m_presets.setChosen(chain);
    emit postProcessingChanged();
}

bool CSession::isForceUpdate() const
{
    return m_pPostProcessing && m_pPostProcessing->m_bForceUpdate;
}

void CSession::setForceUpdate(bool force)
{
    if (m_pPostProcessing)
        m_pPostProcessing->m_bForceUpdate = force;
}

// ------------------------------------------------------------ work stage

bool CSession::switchStage(int stage)
{
    if (stage < StageStart || stage > StageLast)
        return false;
    // Asking for the current stage succeeds without a signal.
    if (stage != m_iWorkStage) {
        m_iWorkStage = stage;
        emit stageChanged(stage);
    }
    return true;
}

// --------------------------------------------------------------- project

void CSession::setProjectFileName(const QString &path)
{
    if (path == m_strProjectFileName)
        return;
    m_strProjectFileName = path;
    emit projectChanged();
}

void CSession::setModified(bool modified)
{
    if (modified == m_bModified)
        return;
    m_bModified = modified;
    emit modifiedChanged(modified);
}


const quint16 *CSession::resultImageBuffer(int *width, int *height) const
{
    *width = 0;
    *height = 0;
    if (!m_pSeries || !m_pPostProcessing || !isPostProcessingStage())
        return nullptr;
    int w = 0, h = 0;
    // Size and buffer come from static calls, not from the chain object; the pointer test above
    // only decides whether a result may be shown.
    CPostProcessing::GetResultSize(&w, &h);
    const quint16 *result = CPostProcessing::GetResultBuffer();
    if (!result || w <= 0 || h <= 0)
        return nullptr;
    *width = w;
    *height = h;
    return result;
}

// ---------------------------------------------------------------- history

CHistoryRecords::AddResult CSession::addHistoryEntry(bool isProject, const quint16 *display, int width, int height,
                                                     const CHistoryRecords::ThumbnailWriter &writeThumbnail) const
{
    return m_history.addEntry(isProject, m_strProjectFileName, m_pSeries, display, width, height, writeThumbnail);
}

void CSession::openHistoryEntry(const QString &entryFile,
                                const std::function<void(const QString &projectPath)> &openProject,
                                const std::function<void(const QStringList &imagePaths)> &openImages) const
{
    MP_UI_SetHistoryRecording(0);
    // Recording comes back on every path, also when a loader throws.
    const CRestore back([] { MP_UI_SetHistoryRecording(1); });
    // The callbacks must finish their loading before they return, because recording resumes when
    // this scope ends.
    if (m_history.isProjectEntry(entryFile))
        openProject(m_history.entryProjectPath(entryFile));
    else
        openImages(m_history.entryImagePaths(entryFile));
}
