// The batch window: a folder of images grouped into exposure series with
// previews, regrouped by hand, then fused, post-processed and written one
// result per checked series, or re-sorted on disk. The same dialog is the
// image data browser, from which a series is opened in the main window.
// Search, grouping, the run and the re-sorting are done by batch/; the window
// reads its controls only to hand a run the settings it starts with.
#pragma once

#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "batch/batch_grouping.h"
#include "batch/batch_resort.h"
#include "batch/batch_run.h"
#include "exposure/CExposureSeries.h"
#include "gui/HDRInfoDialog.h"
#include "tools/HDRBatchExposureWidget.h"

class CBatchRun;
class CExposureBatch;
class HDRBatchExposureWidget;
class HDRBatchPreviewsThread;
class HDRExposureLabel;
class HDRInfoDockWidget;
class HDROperatorDockWidget;
class HDRPresetsDockWidget;
class HDRProgressThread;
class IDockHost;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace GUI {
class CComboBox;
class QLineEditExt;
}

// What the window needs of the program around it. Every member may be empty
// (null): the window then does without it.
struct SBatchWindowEnvironment
{
    // Style templates, the button styles and the remembered dialog folder.
    IDockHost *host = nullptr;
    // Remembers a folder chosen in a folder dialog ("lastDialogPath").
    std::function<void(const QString &folder)> setLastDialogPath;
    // The options' default folders for exposure series and for results
    // (empty: none set).
    std::function<QString()> exposureSeriesPath;
    std::function<QString()> resultPath;
    // The main window's height (the series list is sized from it).
    std::function<int()> mainWindowHeight;
    // The texture set, loaded while the window is shown.
    std::function<void()> ensureTexturesLoaded;
    std::function<void()> freeAllTextures;
    // The post-processing dock's structure type, neutral while shown.
    std::function<int()> structureType;
    std::function<void(int type)> setStructureType;
    // The post-processing dock's automatic optimisation switch.
    std::function<void(bool on)> setAutomaticOptimization;
    // The info dock whose help text the window replaces while it is shown.
    HDRInfoDockWidget *infoDock = nullptr;
    // Shows the RAW development window.
    std::function<void()> showRawDevelopment;
    // The main window's show-info setting.
    std::function<bool()> showInfo;
    // The save options a run writes its 8- and 16-bit results with, read at
    // its start (empty: the defaults).
    std::function<SFileFormatOptions()> fileFormatOptions;
    // Where a run's files go (empty members: the image file writer).
    SBatchImageSink imageSink;
};

class HDRBatchProcessThread;
class HDRBatchLoadThread;

class HDRBatchWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    HDRBatchWindow(QWidget *parent, HDROperatorDockWidget *operatorDock, HDRPresetsDockWidget *presetsDock,
                   const SBatchWindowEnvironment &environment = SBatchWindowEnvironment());
    ~HDRBatchWindow() override;

    void setBrowserMode(bool browser);
    void setHDR32Mode(bool on);
    bool browserMode() const { return m_bBrowserMode; }
    bool hdr32Mode() const { return m_bHDR32Mode; }

    void fillFormatCombo();
    void updateResortControls();
    void adjustSeriesAreaHeight(bool minimal);
    int visibleSeriesCount() const;
    void clearSeriesWidgets();
    void connectSeriesWidget(HDRBatchExposureWidget *widget);
    void DoShowBatchWindowActions();
    void DoLeaveBatchWindowActions();

    // Search and loading.
    void searchSourceFolder();
    void stopLoadThreads();
    HDRBatchExposureWidget *addSeriesWidget(CExposureBatch *image);
    // Previews.
    void startPreviews(int first, int second, bool recalculateHdr);
    void stopPreviews();
    // The run (or the re-sorting) with the settings of this moment.
    void runBatch();
    // What a run starts with: the controls and the series list now.
    SBatchRunSettings runSettings() const;
    // What the previews are computed with: the HDR operator dock's operator
    // and a copy of the chosen preset.
    SBatchPreviewSettings previewSettings() const;

    // The file list of the series chosen with "Als Projekt öffnen"; empty
    // otherwise. The main window opens it after the dialog has closed.
    VecSExp m_vSeriesToOpen;

    // Read by tests.
    bool isLoading() const { return m_bLoading; }
    bool previewsDone() const { return m_bPreviewsDone; }
    bool isRunning() const { return m_pProcessThread != nullptr; }
    const std::vector<HDRBatchExposureWidget *> &seriesWidgets() const { return m_vSeriesWidgets; }
    const std::vector<SBatchRefusedFile> &refusedFiles() const { return m_vRefused; }
    const SBatchRunResult &lastRunResult() const { return m_lastRunResult; }
    const SBatchResortResult &lastResortResult() const { return m_lastResortResult; }
    QString sourcePath() const { return m_strSourcePath; }
    QString seriesTitle() const;
    QString statusText() const;
    static int matchMode();
    static int postProcessingPreset() { return HDRBatchExposureWidget::s_iPostProcessingPreset; }

    GUI::QLineEditExt *sourceEdit() const { return m_pSourceEdit; }
    GUI::QLineEditExt *targetEdit() const { return m_pTargetEdit; }
    GUI::CComboBox *matchCombo() const { return m_pMatchCombo; }
    GUI::CComboBox *formatCombo() const { return m_pFormatCombo; }
    GUI::CComboBox *hdrPresetCombo() const { return m_pHdrPresetCombo; }
    GUI::CComboBox *ppPresetCombo() const { return m_pPpPresetCombo; }
    QCheckBox *recursiveCheckBox() const { return m_pRecursiveCheckBox; }
    QCheckBox *resortCheckBox() const { return m_pResortCheckBox; }
    QCheckBox *deleteOriginalsCheckBox() const { return m_pDeleteOriginalsCheckBox; }
    QCheckBox *subfolderCheckBox() const { return m_pSubfolderCheckBox; }
    QCheckBox *panoramaCheckBox() const { return m_pPanoramaCheckBox; }
    GUI::QLineEditExt *maskEdit() const { return m_pMaskEdit; }
    QPushButton *startButton() const { return m_pStartButton; }
    QPushButton *cancelButton() const { return m_pCancelButton; }
    QPushButton *closeBrowserButton() const { return m_pCloseBrowserButton; }
    QPushButton *allActiveButton() const { return m_pAllActiveButton; }
    QPushButton *allInactiveButton() const { return m_pAllInactiveButton; }
    QPushButton *onePicButton() const { return m_pOnePicButton; }
    QGroupBox *processingBox() const { return m_pProcessingBox; }
    QGroupBox *outputBox() const { return m_pOutputBox; }
    QGroupBox *sourceBox() const { return m_pSourceBox; }
    QGroupBox *seriesBox() const { return m_pSeriesBox; }
    QScrollArea *seriesScrollArea() const { return m_pSeriesScrollArea; }
    QLabel *statusLabel() const { return m_pStatusLabel; }
    QProgressBar *progressBar() const { return m_pProgressBar; }
    QLabel *formatLabel() const { return m_pFormatLabel; }
    QLabel *maskLabel() const { return m_pMaskLabel; }
    QLabel *hoverLabel() const;

    // Tests answer the folder dialogs and the notice here; empty: the real
    // dialogs.
    static std::function<QString(QWidget *parent, const QString &caption, const QString &start)>
        s_getExistingDirectory;
    static std::function<void(const QString &title, const QString &text)> s_showWarning;

public slots:
    void selectSource();
    void selectTarget();
    void pathChanged(const QString &path);
    void prepare();
    void recursiveClicked();
    void resetFilterClicked() {}
    void filterTextChanged() {}
    void extensionSelected(int) {}
    void matchModeSelected(int index);
    void operatorSelected(int index);
    void presetSelected(int index);
    void calculatePreview(quint32 index);
    void allActiveClicked();
    void allInactiveClicked();
    void onepicSeriesClicked();
    void loadSelectedClicked() {}
    void defaultClicked();
    void resortOnlyClicked();
    void resortMaskLineEditTextChanged();
    void resortMaskResetButtonClicked();
    void resortMaskDefaultButtonClicked();
    void reloadClicked();
    void stopClicked();
    void cancelClicked();
    void startClicked();
    void removeBatchExposure(quint32 index);
    void disableBatchExposure(quint32 index);
    void batchProcessFinished();
    void batchProgressed(float fraction);
    void batchSeriesDone(int processed, int checked, const QString &line);
    void loadThreadFinished();
    void previewsThreadFinished();
    void progressCancelRequested();
    void rawDevelopmentClosed();
    void panoramaModeClicked();
    void optimizerModeClicked();
    void contextMenuOpenSeriesAsProject();
    void contextMenuRemoveSeries();
    void contextCreateNewSeries(HDRExposureLabel *label);
    void contextMenuCutExposure(HDRExposureLabel *label);
    void contextMenuPasteExposure();
    void contextMenuRemoveExposure(HDRExposureLabel *label);
    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString selectFolder(GUI::QLineEditExt *edit, const QString &caption, const QString &defaultFolder);
    QString styled(const QString &styleTemplate) const;
    void updateSeriesTitle();
    int seriesIndex(QObject *widget) const;
    void setRunControlsEnabled(bool enabled);
    // The end of a run or a re-sorting: the controls keep their choices and
    // come back, the status tells what was done, and a notice says why files
    // were skipped or failed.
    void finishRun(const QString &summary, const QStringList &reasons);
    // Each file the search skipped, with the reason.
    QStringList refusalTexts() const;
    // The status as the search left it, with the skipped files when there are.
    void showStatusWithRefusals(const QString &status);
    void showNotice(const QString &title, const QString &text, const QStringList &reasons);
    // Waits for a run that is still working (closing the window cancels it).
    void finishRunningBatch();
    void adoptLoadedSeries();

    SBatchWindowEnvironment m_environment;
    QGroupBox *m_pSourceBox = nullptr;
    QGroupBox *m_pProcessingBox = nullptr;
    QGroupBox *m_pOutputBox = nullptr;
    HDROperatorDockWidget *m_pOperatorDock = nullptr;
    HDRPresetsDockWidget *m_pPresetsDock = nullptr;
    QCheckBox *m_pRecursiveCheckBox = nullptr;
    GUI::QLineEditExt *m_pSourceEdit = nullptr;
    QPushButton *m_pSourceButton = nullptr;
    QString m_strSavedInfoText;
    GUI::CComboBox *m_pMatchCombo = nullptr;
    QLabel *m_pFormatLabel = nullptr;
    GUI::CComboBox *m_pFormatCombo = nullptr;
    GUI::QLineEditExt *m_pTargetEdit = nullptr;
    QPushButton *m_pTargetButton = nullptr;
    GUI::CComboBox *m_pHdrPresetCombo = nullptr;
    QLabel *m_pPpPresetLabel = nullptr;
    GUI::CComboBox *m_pPpPresetCombo = nullptr;
    QCheckBox *m_pPanoramaCheckBox = nullptr;
    QCheckBox *m_pOptimizerCheckBox = nullptr;
    int m_iSavedPanoramaMode = 0;
    int m_iSavedDebugOutput = 0;
    int m_iSavedStructureType = 0;
    int m_iSavedTonemappingMultipleMode = 0;
    QPushButton *m_pAllActiveButton = nullptr;
    QPushButton *m_pAllInactiveButton = nullptr;
    QPushButton *m_pOnePicButton = nullptr;
    QGroupBox *m_pSeriesBox = nullptr;
    QScrollArea *m_pSeriesScrollArea = nullptr;
    QWidget *m_pSeriesContent = nullptr;
    QVBoxLayout *m_pSeriesLayout = nullptr;
    std::vector<HDRBatchExposureWidget *> m_vSeriesWidgets;
    QString m_strSeriesTitle;
    QLabel *m_pStatusLabel = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    HDRProgressThread *m_pProgress = nullptr;
    QPushButton *m_pDefaultButton = nullptr;
    QCheckBox *m_pResortCheckBox = nullptr;
    QLabel *m_pMaskLabel = nullptr;
    GUI::QLineEditExt *m_pMaskEdit = nullptr;
    QPushButton *m_pMaskResetButton = nullptr;
    QPushButton *m_pMaskDefaultButton = nullptr;
    QLabel *m_pDeleteSpacer = nullptr;
    QCheckBox *m_pDeleteOriginalsCheckBox = nullptr;
    QLabel *m_pSubfolderSpacer = nullptr;
    QCheckBox *m_pSubfolderCheckBox = nullptr;
    QLabel *m_pResortSpacer = nullptr;
    QPushButton *m_pCancelButton = nullptr;
    QPushButton *m_pCloseBrowserButton = nullptr;
    QPushButton *m_pStartButton = nullptr;
    bool m_bStartRequested = false;
    bool m_bLoading = false;
    QString m_strSourcePath;
    HDRBatchLoadThread *m_pLoadThread = nullptr;
    HDRBatchPreviewsThread *m_pPreviewsThread = nullptr;
    bool m_bPreviewsDone = false;
    int m_iPreviewFirst = -1;
    int m_iPreviewSecond = -1;
    HDRBatchProcessThread *m_pProcessThread = nullptr;
    QRecursiveMutex m_Mutex;
    bool m_bRecalculateHdr = false;
    bool m_bBrowserMode = false;
    bool m_bHDR32Mode = false;
    std::vector<SBatchRefusedFile> m_vRefused;
    SBatchRunResult m_lastRunResult;
    SBatchResortResult m_lastResortResult;
};

// Loads and groups the image files of a search on a thread of its own; the
// window adopts the series when it has finished.
class HDRBatchLoadThread : public QThread
{
    Q_OBJECT
public:
    HDRBatchLoadThread(const QStringList &files, int matchMode);
    ~HDRBatchLoadThread() override;

    void stop() { m_bStop.store(true); }
    CBatchGrouper &grouper() { return m_grouper; }
    int fileCount() const { return int(m_files.size()); }

signals:
    // The number of files handled so far.
    void filesHandled(int handled);

protected:
    void run() override;

private:
    QStringList m_files;
    CBatchGrouper m_grouper;
    std::atomic<bool> m_bStop{false};
};

// Runs a batch on a thread of its own; the run's settings were taken when it
// was created.
class HDRBatchProcessThread : public QThread
{
    Q_OBJECT
public:
    HDRBatchProcessThread(SBatchRunSettings settings, SBatchRunCallbacks callbacks);
    ~HDRBatchProcessThread() override;

    // Any thread.
    void cancel();
    bool isCancelled() const;
    const SBatchRunResult &result() const { return m_result; }

signals:
    // Every list index the run has passed, processed or not.
    void removeBatchExposure(quint32 index);
    // The share of the list passed, 0..1.
    void progressed(float fraction);
    // After each checked series: the timing line of the run.
    void seriesDone(int processed, int checked, const QString &line);

protected:
    void run() override;

private:
    std::unique_ptr<CBatchRun> m_pRun;
    SBatchRunResult m_result;
};
