// Hidden stand-ins: for the tool windows of subsystems the program does not
// hold (the compare window, RAW import, the painters, the crop tool, batch
// processing, the information windows), and for the docks and the central
// preview of tests that install no factory. Each carries the signals and
// slots the main window connects.
#pragma once

#include <QDialog>
#include <QDockWidget>
#include <QPixmap>
#include <QString>

#include "mainwindow/IProject.h"
#include "mainwindow/main_window_parts.h"

class CShortcutManager;
class QTextBrowser;
class QToolBar;

// A work or tool dock with every signal the main window connects to one.
class CStandInDock : public QDockWidget
{
    Q_OBJECT
public:
    CStandInDock(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void closeClicked();
    void updateHistogram();
    void showHistogram();
    void updateCurrentPostProcessing();
    void combineClicked();
    void SigClosed();
};

// A work dock that keeps its part of a project (an empty one).
class CStandInProjectDock : public CStandInDock, public IProject
{
    Q_OBJECT
public:
    using CStandInDock::CStandInDock;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};

// The information dock: HTML help texts, or the start page.
class CInfoDock : public CInfoDockBase
{
    Q_OBJECT
public:
    CInfoDock(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    void setInfoText(const QString &html) override;
    QString infoText() const override;
    // Start page: content centred, no scroll bars.
    void setStartPageMode(bool on) override;
    void setFixedSizeMode(bool on) override;

private:
    QTextBrowser *m_pBrowser = nullptr;
};

// A tool window that is created hidden and only stands in place.
class CStandInToolWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CStandInToolWindow(QWidget *parent);

    // The shortcut manager lent at start-up: a tool window selects its group
    // and creates its shortcuts (a stand-in has none). Records the order in
    // which the windows were served.
    virtual void createShortcuts(CShortcutManager *manager);
    // 0 while not served, else the window's place in the serving order.
    int shortcutServeOrder() const { return m_iShortcutServeOrder; }

private:
    int m_iShortcutServeOrder = 0;
};

// A tool window that keeps its part of a project (the selective painter and
// the crop windows).
class CStandInProjectWindow : public CStandInToolWindow, public IProject
{
    Q_OBJECT
public:
    using CStandInToolWindow::CStandInToolWindow;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};

// The history and variant browsers: nothing to list or choose; they record
// when the shortcut manager reached them, as the tool windows do.
class CStandInHistoryView : public CHistoryViewBase
{
    Q_OBJECT
public:
    using CHistoryViewBase::CHistoryViewBase;
    // Nothing to browse: returns at once, as cancelled.
    int exec() override { return QDialog::Rejected; }
    void createShortcuts(CShortcutManager *manager) override;
    int shortcutServeOrder() const { return m_iShortcutServeOrder; }

private:
    int m_iShortcutServeOrder = 0;
};

class CStandInAlgorithmBrowser : public CAlgorithmBrowserBase
{
    Q_OBJECT
public:
    using CAlgorithmBrowserBase::CAlgorithmBrowserBase;
    int exec() override { return QDialog::Rejected; }
    void createShortcuts(CShortcutManager *manager) override;
    int shortcutServeOrder() const { return m_iShortcutServeOrder; }

private:
    int m_iShortcutServeOrder = 0;
};

// The central image preview: counts its zoom slots' calls and shows the
// picture fitted into itself.
class CStandInImagePreview : public CImagePreviewBase
{
    Q_OBJECT
public:
    CStandInImagePreview(QWidget *parent, QToolBar *toolBar, Qt::WindowFlags flags = Qt::WindowFlags());
    bool isAdditionalChecked() const override { return m_bAdditional; }
    void setAdditionalChecked(bool on) override { m_bAdditional = on; }
    // Counts of the zoom slots' calls, read by the shortcut tests.
    int zoomCalls() const { return m_iZoomCalls; }
    // The picture shown, fitted into the widget.
    void setImage(const QPixmap &pixmap) override;
    QPixmap image() const { return m_image; }
    void markChanged(bool changed) override { m_bChanged = changed; }
    bool isMarkedChanged() const { return m_bChanged; }
    void setRefreshPending(bool pending) override { m_bRefreshPending = pending; }
    // The preview-mode button follows the session's preview flag; checking
    // it the other way announces the toggle as the real button does.
    bool isPreviewModeChecked() const override;
    void setPreviewModeChecked(bool on) override;
    // Counts of the view-state calls, read by the output tests.
    void saveViewState() override { ++m_iViewStateSaves; }
    void restoreViewState() override { ++m_iViewStateRestores; }
    int viewStateSaves() const { return m_iViewStateSaves; }
    int viewStateRestores() const { return m_iViewStateRestores; }

public slots:
    void zoomInClicked() override { ++m_iZoomCalls; }
    void zoomOutClicked() override { ++m_iZoomCalls; }
    void fitToScreenClicked() override { ++m_iZoomCalls; }
    void actualSizeClicked() override { ++m_iZoomCalls; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bAdditional = true;  // "Zusatzfunktionen ein-/ausblenden"
    int m_iZoomCalls = 0;
    QPixmap m_image;
    bool m_bChanged = false;
    bool m_bRefreshPending = false;
    int m_iViewStateSaves = 0;
    int m_iViewStateRestores = 0;
};

// The presets dock of tests that install no factory: keeps a project part
// (an empty one) and does nothing else.
class CStandInPresetsDock : public CPresetsDockBase, public IProject
{
    Q_OBJECT
public:
    using CPresetsDockBase::CPresetsDockBase;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};

// The exposure dock of tests that install no factory: keeps a project part
// (an empty one) and does nothing else.
class CStandInExposureDock : public CExposureDockBase, public IProject
{
    Q_OBJECT
public:
    using CExposureDockBase::CExposureDockBase;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};

// The post-processing dock of tests that install no factory: keeps a project
// part (an empty one) and does nothing else.
class CStandInPostProcessingDock : public CPostProcessingDockBase, public IProject
{
    Q_OBJECT
public:
    using CPostProcessingDockBase::CPostProcessingDockBase;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};

// The HDR operator dock of tests that install no factory: keeps a project
// part (nothing) and offers no operator.
class CStandInHDROperatorDock : public CHDROperatorDockBase, public IProject
{
    Q_OBJECT
public:
    using CHDROperatorDockBase::CHDROperatorDockBase;
    void SaveProject(QSettings *, const QString &) override {}
    void LoadProject(QSettings *, const QString &) override {}
};
