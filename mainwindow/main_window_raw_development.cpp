// The import-options dialog of the main window, the snapshot of its options
// that the loads read, the RAW adjustment module and the RAW development of
// the current series.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMutexLocker>
#include <QPushButton>

#include "app/HDRProgressThread.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_buffers.h"
#include "engine/progress_stages.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/window_parts.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "raw/CRawModule.h"
#include "raw/HDRRAWDevelopmentWindow.h"

void HDRMainWindow::createRAWDevelopmentWindow()
{
    m_pRAWDevelopmentWindow = new HDRRAWDevelopmentWindow(this);
    setAccentButtonStyle(m_pRAWDevelopmentWindow->m_pConfirmButton);
    m_pRAWDevelopmentWindow->setOperatorDockHooks(
        [this] {
            SDeGhostControls d;
            if (HDROperatorDockWidget *dock = m_pHDROperatorDock) {
                d.bGroup = dock->deGhostGroupBox()->isChecked();
                d.bLocal = dock->deGhostLocalCheckBox()->isChecked();
                d.iLocalMethod = dock->deGhostLocalComboBox()->currentIndex();
                d.fBlend = dock->deGhostBlendSlider()->getValueRelative();
                d.fStrength = dock->deGhostSlider()->getValueRelative();
                d.bPanorama = dock->deGhostPanoramaCheckBox()->isChecked();
            }
            return d;
        },
        [this] {
            // The dock copies from the snapshot: take it first.
            refreshImportOptions();
            if (m_pHDROperatorDock)
                m_pHDROperatorDock->syncDeGhostSettings();
        });
    connect(m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::closed, this, [this] { refreshImportOptions(); });
    refreshImportOptions();
}

SImportOptions HDRMainWindow::importOptions() const
{
    QMutexLocker lock(&m_importOptionsMutex);
    return m_importOptions;
}

void HDRMainWindow::setImportOptions(const SImportOptions &options)
{
    QMutexLocker lock(&m_importOptionsMutex);
    m_importOptions = options;
}

void HDRMainWindow::refreshImportOptions()
{
    if (!m_pRAWDevelopmentWindow)
        return;
    setImportOptions(m_pRAWDevelopmentWindow->importOptions());
}

bool HDRMainWindow::updateDeGhostFromOperatorDock()
{
    if (!m_pRAWDevelopmentWindow)
        return false;
    const bool panorama = m_pRAWDevelopmentWindow->updateDeGhostFromOperatorDock();
    refreshImportOptions();
    return panorama;
}

void HDRMainWindow::ApplyRawDevelopment(SRawModuleValueBlock values)
{
    CExposureSeries *series = exposureSeries();
    if (!series)
        return;
    {
        HDRProgressThread progress(1, progressShowDelay());
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        HDRProgressThread::addStage(MP_STAGE_RAW_SERIES, false);
        HDRProgressThread::reportProgress(MP_STAGE_RAW_SERIES, 0.0f);
        series->CalcRAWAdjust(values);
        HDRProgressThread::reportProgress(MP_STAGE_RAW_SERIES, 1.0f);
    }
    geometryClicked();
}

void HDRMainWindow::rawModule()
{
    if (m_pOptionsWindow && m_pOptionsWindow->isAutoUndoRAW()) {
        m_pSession->setUndo();
    }
    addStatisticValue(QStringLiteral("m_iRawWindowOpened"), 1);
    MP_UI_FreeBuffer();
    if (m_pImagePreview)
        m_pImagePreview->saveViewState();
    const bool pause = postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (pause)
        m_pPresetsDockWidget->stopPreviewCalculation();
    if (m_pRawModule)
        m_pRawModule->Execute();
    if (m_pImagePreview)
        m_pImagePreview->restoreViewState();
    if (pause)
        m_pPresetsDockWidget->refreshPresets(true);
}
