// The HDR operator dock's reset; the dock keeps the session's HDR operator,
// which the session hands to the series' merge.
#include "mainwindow/HDRMainWindow.h"

#include "engine/engine_settings.h"
#include "docks/HDROperatorDockWidget.h"

static_assert(HDROperatorDockWidget::kParameterRows == MP_MAX_PARAMETER &&
                  HDROperatorDockWidget::kParameterSets == MP_MAX_PARAMETERSETS,
              "the dock's parameter block has the shape of the series' operator rows");

void HDRMainWindow::resetHDROperatorDock()
{
    const bool blocked = m_pHDROperatorDock->blockSignals(true);
    m_pHDROperatorDock->resetAllParameters();
    m_pHDROperatorDock->blockSignals(blocked);
}
