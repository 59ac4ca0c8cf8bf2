// The import-options dialog (RAW development on import) and the snapshot of
// its options that the loads read: load and batch threads read the copy,
// never the dialog's controls. The dialog's de-ghosting hooks reach the HDR
// operator dock.
#pragma once

#include <QMutex>
#include <QObject>

#include "exposure/exposure_services.h"

class HDROperatorDockWidget;
class HDRRAWDevelopmentWindow;
class QWidget;

class CRawDevelopmentController : public QObject
{
public:
    // parent: the window, whose child the controller is.
    explicit CRawDevelopmentController(QObject *parent) : QObject(parent) {}

    // Builds the dialog under parent with its hooks to the operator dock,
    // and takes the first snapshot.
    HDRRAWDevelopmentWindow *createWindow(QWidget *parent, HDROperatorDockWidget *operatorDock);
    HDRRAWDevelopmentWindow *window() const { return m_pWindow; }

    // The snapshot; any thread.
    SImportOptions importOptions() const;
    // Replaces the snapshot until the dialog next changes (harnesses and tests).
    void setImportOptions(const SImportOptions &options);
    // Takes the snapshot from the dialog again. GUI thread.
    void refreshImportOptions();
    // The operator dock's de-ghosting controls into the dialog, and the
    // snapshot after them; the panorama box's state (false without a dialog).
    bool updateDeGhostFromOperatorDock();

private:
    HDRRAWDevelopmentWindow *m_pWindow = nullptr;
    SImportOptions m_importOptions;
    mutable QMutex m_mutex;
};
