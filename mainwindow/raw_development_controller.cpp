// The import-options dialog and its snapshot.
#include "mainwindow/raw_development_controller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMutexLocker>
#include <QPointer>

#include "docks/HDROperatorDockWidget.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "raw/HDRRAWDevelopmentWindow.h"

// Builds the import-options dialog and keeps a mutex-guarded copy of its options, so that loads
// read the copy and not the dialog's controls. The copy is replaced when the dialog is created,
// when it reports that it was closed, and after de-ghosting values move between it and the
// operator dock. These paths meet in refreshImportOptions, which reads the dialog first and takes
// the lock only to store the result.
HDRRAWDevelopmentWindow *CRawDevelopmentController::createWindow(QWidget *parent, HDROperatorDockWidget *operatorDock)
{
    m_pWindow = new HDRRAWDevelopmentWindow(parent);
    // The hooks may outlive the dock: the QPointer turns null when the dock is destroyed, and the
    // first hook then returns a default-made SDeGhostControls.
    const QPointer<HDROperatorDockWidget> dockPointer(operatorDock);
    m_pWindow->setOperatorDockHooks(
        [dockPointer] {
            SDeGhostControls d;
            if (HDROperatorDockWidget *dock = dockPointer) {
                d.bGroup = dock->deGhostGroupBox()->isChecked();
                d.bLocal = dock->deGhostLocalCheckBox()->isChecked();
                d.iLocalMethod = dock->deGhostLocalComboBox()->currentIndex();
                d.fBlend = dock->deGhostBlendSlider()->getValueRelative();
                d.fStrength = dock->deGhostSlider()->getValueRelative();
                d.bPanorama = dock->deGhostPanoramaCheckBox()->isChecked();
            }
            return d;
        },
        [this, dockPointer] {
            // The dock copies from the snapshot: take it first.
            refreshImportOptions();
            if (dockPointer)
                dockPointer->syncDeGhostSettings();
        });
    connect(m_pWindow, &HDRRAWDevelopmentWindow::closed, this, [this] { refreshImportOptions(); });
    refreshImportOptions();
    return m_pWindow;
}

SImportOptions CRawDevelopmentController::importOptions() const
{
    QMutexLocker lock(&m_mutex);
    return m_importOptions;
}

void CRawDevelopmentController::setImportOptions(const SImportOptions &options)
{
    QMutexLocker lock(&m_mutex);
    m_importOptions = options;
}

void CRawDevelopmentController::refreshImportOptions()
{
    if (!m_pWindow)
        return;
    setImportOptions(m_pWindow->importOptions());
}

bool CRawDevelopmentController::updateDeGhostFromOperatorDock()
{
    if (!m_pWindow)
        return false;
    // The dialog takes the dock's values first; a snapshot taken before this call would still hold
    // the old ones.
    const bool panorama = m_pWindow->updateDeGhostFromOperatorDock();
    refreshImportOptions();
    return panorama;
}
