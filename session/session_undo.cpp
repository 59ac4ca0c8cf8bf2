// The session's undo operations and change count, and the de-ghosting of
// the series: each announces itself with one signal. A window hands its own
// forms of setting and taking back an undo point over (setUndoHandlers).
#include "session/session.h"

#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"

void CSession::markProjectChanged()
{
    ++m_iChangeCount;
    m_bModified = true;
    emit projectChangeMarked(m_iChangeCount);
}

bool CSession::saveUndoLevel()
{
    // A fresh point stands for the changes before it.
    m_iChangeCount = 2;
    const bool written = m_undoHandlers.save ? m_undoHandlers.save() : setUndoPoint(SUndoPreview());
    if (written)
        emit undoPointSaved(m_iUndoLevel);
    return written;
}

bool CSession::setUndo()
{
    const bool written = saveUndoLevel();
    if (m_undoHandlers.checkStorage)
        m_undoHandlers.checkStorage();
    return written;
}

bool CSession::loadUndoLevel(int level)
{
    const bool loaded = m_undoHandlers.restore ? m_undoHandlers.restore(level) : getUndoPoint(level);
    emit undoPointLoaded(level, loaded);
    return loaded;
}

void CSession::recalculateDeGhosting()
{
    if (!m_pSeries)
        return;
    {
        const auto progress = openProgress(false);
        m_pSeries->ClearDeGhostMaps();
        m_pSeries->CalcDeGhosting(ExposureImportOptions().fDeGhostBlend);
    }
    emit deGhostingChanged();
}

void CSession::clearDeGhosting()
{
    if (!m_pSeries)
        return;
    m_pSeries->ClearDeGhostMaps();
    emit deGhostingChanged();
}
