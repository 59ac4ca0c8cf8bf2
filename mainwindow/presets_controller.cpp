/*
 * Serves a tile's request by computing its thumbnail, by making its preset the session's live
 * chain and running it on the merged image, or by both. A request that arrives during a thumbnail
 * calculation is queued on the event loop and starts over from the tile. The session holds the
 * current chain, while the callbacks in the parts supply the input and take the picture. The
 * outermost call stops the dock's preview calculation first and restarts its timer last.
 */
#include "mainwindow/presets_controller.h"

#include <QMetaObject>
#include <QPixmap>
#include <QPointer>

#include "exposure/CExposureSeries.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"

CPresetsController::CPresetsController(const SParts &parts, QObject *parent) : QObject(parent), m_parts(parts) {}

void CPresetsController::update(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail, bool force)
{
    if (!preset)
        return;
    CSession &session = *m_parts.session;
    CPresetsDockBase *dock = m_parts.dock;
    // A request that arrives while a thumbnail runs (its progress lets events
    // through) would reuse the working buffers under it: it runs once the
    // thumbnail has finished instead.
    if (dock && dock->isCalculatingPreview()) {
        // The preset is read from the tile again when the call runs. A tile deleted by then, or a
        // null one, drops the request.
        QPointer<CPresetTileBase> guard(tile);
        QMetaObject::invokeMethod(
            this,
            [this, guard, thumbnail, force] {
                if (guard)
                    update(guard->preset(), guard, thumbnail, force);
            },
            Qt::QueuedConnection);
        return;
    }
    const bool outermost = !m_bRunning;
    if (outermost && dock)
        dock->stopPreviewCalculation();
    m_bRunning = true;

    const bool unapplied = force || preset->m_bForceUpdate || preset->m_bChanged;
    if (thumbnail && session.presets().calcThumbnail(preset) && tile)
        tile->updatePreviewPixmap();
    if (!thumbnail || unapplied) {
        // Compared before setPostProcessing makes the preset current; afterwards the two could no
        // longer differ.
        const bool recompute = preset != session.postProcessing() || unapplied;
        session.setPostProcessing(preset);
        int w = 0, h = 0;
        const quint16 *input = m_parts.hdrImage ? m_parts.hdrImage(&w, &h) : nullptr;
        CExposureSeries *series = session.series();
        if (recompute && input && series) {
            preset->SetExposureSeries(series);
            CPostProcessing::SetInputImage(input, w, h, w, h, false);
            preset->Process(series->m_iWidth, series->m_iHeight, false);
            QPixmap picture;
            if (m_parts.showResult && CPostProcessing::CreateResultPixmap(&picture, true, false))
                m_parts.showResult(picture);
            // The run has cleared the chain's changed mark.
            session.setForceUpdate(false);
        }
        if (dock)
            dock->resetCalculatedStates();
        if (tile)
            tile->setApplied(true);
        // The post-processing dock shows the chain that has become current.
        session.replacePostProcessing(preset);
    }

    if (outermost) {
        m_bRunning = false;
        if (dock)
            dock->startPreviewTimer(20);
    }
}
