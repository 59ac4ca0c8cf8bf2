// The session's presets: applying one, forgetting one, their thumbnails,
// and their part of a project: the chosen preset and the chosen weight preset.
#include "session/session.h"

#include <QSettings>

#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"

namespace {

// The thumbnail box a series' preview is fitted into (a preset tile's picture).
const int kThumbnailWidth = 234;
const int kThumbnailHeight = 170;

const char *const kWeightPresetKey = "ExposureDock/Preset";
// The index of the chosen preset in the presets' order (-1: none).
const char *const kChosenPresetKey = "PresetsDock/Selected";

} // namespace

void CSession::applyPreset(int index)
{
    if (CPostProcessing *preset = m_presets.preset(index))
        applyPreset(preset);
}

bool CSession::removePreset(int index)
{
    const CPostProcessing *preset = m_presets.preset(index);
    if (!preset)
        return false;
    const bool live = preset == m_pPostProcessing;
    m_presets.remove(index);
    if (live) {
        m_pPostProcessing = nullptr;
        emit postProcessingChanged();
    }
    return true;
}

bool CSession::calcPresetThumbnail(CPostProcessing *preset) const
{
    CExposureSeries *series = m_pSeries;
    if (!preset || !series || !series->m_pPreviewImage || series->m_iPreviewWidth <= 0 ||
        series->m_iPreviewHeight <= 0)
        return false;
    preset->SetExposureSeries(series);
    CPostProcessing::SetInputImage(series->m_pPreviewImage, series->m_iPreviewWidth, series->m_iPreviewHeight,
                                   kThumbnailWidth, kThumbnailHeight, true);
    preset->Process(series->m_iWidth, series->m_iHeight, true);
    return true;
}

bool CSession::writePresetsRecord(QSettings *project, const QString &dataFolder) const
{
    project->setValue(QLatin1String(kChosenPresetKey), m_presets.chosen());
    project->setValue(QLatin1String(kWeightPresetKey), m_iWeightPreset);
    return m_presets.writeEditedCopies(dataFolder);
}

void CSession::readPresetsRecord(QSettings *project, const QString &dataFolder)
{
    m_presets.readEditedCopies(dataFolder);
    // A project without the key chose the first preset.
    applyPreset(project->value(QLatin1String(kChosenPresetKey), 0).toInt());
    bool ok = false;
    const int preset = project->value(QLatin1String(kWeightPresetKey), 0).toInt(&ok);
    const int before = m_iWeightPreset, shownBefore = m_iShownWeightPreset;
    selectWeightPreset(ok ? preset : WeightCustom);
    if (m_iWeightPreset != before || m_iShownWeightPreset != shownBefore)
        emit weightsChanged();
}
