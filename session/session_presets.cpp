// The session's presets: applying one, forgetting one, and their thumbnails.
#include "session/session.h"

#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"

namespace {

// The thumbnail box a series' preview is fitted into (a preset tile's picture).
const int kThumbnailWidth = 234;
const int kThumbnailHeight = 170;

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
