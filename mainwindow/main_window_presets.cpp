// The main window's side of the presets dock: its two update requests
// (handed to the presets controller).
#include "mainwindow/HDRMainWindow.h"

#include <QPixmap>

#include "docks/HDRImagePreview.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "gui/window_parts.h"
#include "mainwindow/presets_controller.h"
#include "pipeline/CPostProcessing.h"

void HDRMainWindow::updatePostProcessing(CPostProcessing *preset, CPresetTileBase *tile, bool thumbnail)
{
    if (m_pPresetsController)
        m_pPresetsController->update(preset, tile, thumbnail, false);
}
