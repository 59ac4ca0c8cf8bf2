// The dock "HDR Algorithmen": which HDR weight operator the series' merge runs
// and with which parameter block, chosen through a fixed table of presets; the
// operator list, its parameter pages and smoothing choice, the fusion mode, the
// de-ghosting controls (a mirror of the import options), the depth map and the
// HDR dynamics are built as well but stay hidden while their values still
// count. The session owns the choice: the dock shows it and changes it there.
#pragma once

#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "gui/HDRDockWidget.h"
#include "pipeline/pp_catalogue.h"
#include "session/session_hdr.h"

class CSession;
class IDockHost;
class HDRSlider;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QCheckBox;
class QStackedWidget;
class QAction;
class _QLabel;
namespace GUI {
class CComboBox;
}

// The operator list: a context menu with "zurücksetzen" on the item under the
// pointer.
class _QListWidgetWithContextMenu : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidgetWithContextMenu(QWidget *parent = nullptr);
    QAction *resetAction() const { return m_pResetAction; }

signals:
    void itemContextResetClicked(QListWidgetItem *item);

public slots:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QAction *m_pResetAction = nullptr;
    QListWidgetItem *m_pContextItem = nullptr;
};

class HDROperatorDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    // Number of HDR presets in the table (entry k uses table row k + 1).
    static constexpr int kPresetCount = 78;
    // Floats in the parameter block: 11 rows of 256 (11,264 bytes).
    static constexpr int kParameterRows = 11;
    static constexpr int kParameterSets = 256;

    // session: the edited work, which owns the HDR operator the dock shows
    // and changes, and whose series the dynamic range is read from;
    // host: the window's services (import options, de-ghosting, the images,
    // statistics). Either may be null.
    HDROperatorDockWidget(const QString &title, QWidget *parent, CSession *session = nullptr,
                          IDockHost *host = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDROperatorDockWidget() override;

    // The catalogue the next dock reads (tests give fixtures); the shipped
    // resource when empty.
    static void setCatalogueFile(const QString &path);
    // The one dock, null before it is built and after it is gone.
    static HDROperatorDockWidget *instance();
    // The operator row and five slot values of table row (entry + 1); row 0
    // (operator -1) for the empty selection.
    static const float *presetRow(int entry);

    void getInfoText(QString *out) override;

    // ---- Operators and presets (hdr_op_dock_presets.cpp) ----
    // The selected operator's kernel name; empty when none is selected.
    QString getCurrentOperatorKernel() const;
    // Zeroes kParameterRows x kParameterSets floats at block, then writes the
    // selected operator's slider in slot i as float i x 256 (relative 0..1).
    void getOperatorParameters(float *block) const;
    void resetOperatorParameters(int row);
    // Every operator's sliders to their defaults, row 1 selected (row 0 with one
    // operator), the dynamics slider to its default.
    void resetAllParameters();
    // The preset combo to its default entry.
    void ResetPreset();
    bool isPresetModified() const;
    void updateSmoothingCombo();
    // The style templates again after a theme change.
    void applyParameterPageStyle();

    // ---- Fusion, de-ghosting, depth map, dynamics (hdr_op_dock_controls.cpp) ----
    // The HDR-dynamics slider, relative 0..1 (0.5 neutral); setting it is silent.
    float getHDRDynamics() const;
    void setHDRDynamics(float relative);
    // New project: depth smoothing to its default, inversion off.
    void resetDepthMap();
    // Copies the import options' de-ghosting into the dock.
    void syncDeGhostSettings();
    // The dynamic-range label from the current series.
    void updateDynamicRangeLabel();
    // The plug-in export buttons for the host application and plug-in mode.
    void setImportApplication(const QString &application, const QString &mode);
    void applyExportButtonStyles();
    void updateDeGhostLocalComboState();
    void updateFusionModeButtons();
    void updateSigmoidCurve();
    // Sets the dynamics slider from the merged image's mean luminance until it
    // settles (at most 10 merges).
    void optimizeHDRDynamics(float exponent);

    // ---- The session's HDR operator (hdr_op_dock_project.cpp) ----
    // The controls as the session's settings.
    SHdrOperatorSettings hdrSettings() const;
    // A project's stored values set through the controls as they offer them
    // (steps, ranges, the preset applied), silently; returns what they show.
    SHdrOperatorSettings resolveStoredOperator(const SHdrOperatorSettings &stored);

    // Read by tests.
    int operatorCount() const { return m_iOperatorCount; }
    // Null where the slot holds no slider or row/slot is out of range.
    HDRSlider *parameterSlider(int row, int slot) const;
    GUI::CComboBox *presetComboBox() const { return m_pPresetComboBox; }
    QListWidget *operatorList() const { return m_pOperatorList; }
    GUI::CComboBox *smoothingComboBox() const { return m_pSmoothingComboBox; }
    QGroupBox *smoothingGroupBox() const { return m_pSmoothingGroupBox; }
    QStackedWidget *pageStack() const { return m_pPageStack; }
    QPushButton *exportButton(int index) const;  // 0 LR, 1 PS, 2 PSE, 3 cancel
    QPushButton *fusionModeButton(int index) const { return index == 0 ? m_pModeButton1 : m_pModeButton2; }
    GUI::CComboBox *fusionComboBox() const { return m_pFusionComboBox; }
    GUI::CComboBox *scenarioComboBox() const { return m_pScenarioComboBox; }
    QLabel *scenarioLabel() const;
    QGroupBox *deGhostGroupBox() const { return m_pDeGhostGroupBox; }
    QCheckBox *deGhostLocalCheckBox() const { return m_pDeGhostLocalCheckBox; }
    GUI::CComboBox *deGhostLocalComboBox() const { return m_pDeGhostLocalComboBox; }
    HDRSlider *deGhostBlendSlider() const { return m_pDeGhostBlendSlider; }
    HDRSlider *deGhostSlider() const { return m_pDeGhostSlider; }
    QCheckBox *deGhostPanoramaCheckBox() const { return m_pDeGhostPanoramaCheckBox; }
    QPushButton *depthInvertButton() const { return m_pDepthInvertButton; }
    HDRSlider *depthSmoothSlider() const { return m_pDepthSmoothSlider; }
    HDRSlider *sigmoidSlider() const { return m_pSigmoidSlider; }
    QLabel *curveLabel() const;
    QLabel *dynamicRangeLabel() const { return m_pDynamicRangeLabel; }

    // Tests replace the dock's questions (true answers "Ja").
    static std::function<bool(const QString &title, const QString &text)> s_askQuestion;

public slots:
    void comboBoxIndexChanged(int index);
    void operatorSelected(int row);
    void parameterSliderValueChanged();
    void itemDoubleClicked(QListWidgetItem *item);
    void smoothingSelected(int index);
    void listItemEntered(QListWidgetItem *item);

    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();
    void hdrFusionButtonClicked();
    void fusionComboBoxIndexChanged(int index);
    void fusionMetricComboBoxIndexChanged(int index);
    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostPanoramaCheckBoxClicked();
    void deGhostSliderValueChanged();
    void deGhostBlendSliderValueChanged();
    void deghostOptimizeButtonClicked() {}
    void depthmapInvertButtonClicked();
    void depthmapSmoothSliderValueChanged();
    void depthmapSaveButtonClicked();
    void bwCheckBoxChanged();
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();

signals:
    // The export buttons: hand the result to the host application.
    void exportToImportApplication();
    // The choice changed: merge when the series' inputs changed.
    void operatorUpdated();
    // Merge again whatever changed.
    void operatorUpdatedForced();
    // The de-ghosting controls changed (the import options follow them).
    void deGhostControlsChanged();
    // The depth map's save button.
    void depthMapSaveRequested();

private:
    IDockHost *m_pHost = nullptr;  // not owned
    QPointer<CSession> m_pSession;  // not owned
    // The controls into the session (not while they show the session's).
    void takeIntoSession();
    // The session's settings onto the controls (hdrOperatorChanged).
    void showSessionOperator();
    void showDeGhost(const SHdrOperatorSettings &settings);
    bool m_bShowingSession = false;
    // Construction steps.
    std::vector<SPPCatalogueEntry> readCatalogue();
    void buildExportButtons();
    void buildFusionGroup();
    void listOperators(const std::vector<SPPCatalogueEntry> &operators);
    void buildPresetGroup();
    void buildSmoothingGroup();
    void buildParameterGroup();
    void buildParameterPages(const std::vector<SPPCatalogueEntry> &operators);
    void buildDeGhostGroup();
    void buildDepthMapGroup();
    void buildDynamicsGroup();
    // The preset check of the slots: entry 0 (silently) when modified.
    void presetCheck();
    int currentRow() const;
    // Hands the de-ghosting controls to the import-options dialog.
    void updateDeGhostFromOperatorDock();
    // Recomputes or clears the de-ghost maps through the main window.
    void recalculateDeGhosting();
    void clearDeGhosting();
    bool ask(const QString &title, const QString &text);

    int m_iOperatorCount = 0;
    std::vector<std::vector<HDRSlider *>> m_sliders;  // [row][slot], 11 slots

    QGroupBox *m_pPresetGroupBox = nullptr;
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    _QListWidgetWithContextMenu *m_pOperatorList = nullptr;
    QGroupBox *m_pSmoothingGroupBox = nullptr;
    GUI::CComboBox *m_pSmoothingComboBox = nullptr;
    QGroupBox *m_pParameterGroupBox = nullptr;
    QStackedWidget *m_pPageStack = nullptr;

    QPushButton *m_pExportButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QGroupBox *m_pFusionGroupBox = nullptr;
    QPushButton *m_pModeButton1 = nullptr;
    QPushButton *m_pModeButton2 = nullptr;
    _QLabel *m_pScenarioLabel = nullptr;
    GUI::CComboBox *m_pScenarioComboBox = nullptr;
    GUI::CComboBox *m_pFusionComboBox = nullptr;
    QGroupBox *m_pDeGhostGroupBox = nullptr;
    QCheckBox *m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox *m_pDeGhostLocalComboBox = nullptr;
    HDRSlider *m_pDeGhostBlendSlider = nullptr;
    HDRSlider *m_pDeGhostSlider = nullptr;
    QCheckBox *m_pDeGhostPanoramaCheckBox = nullptr;
    QGroupBox *m_pDepthMapGroupBox = nullptr;
    QPushButton *m_pDepthInvertButton = nullptr;
    HDRSlider *m_pDepthSmoothSlider = nullptr;
    QPushButton *m_pDepthSaveButton = nullptr;
    QGroupBox *m_pDynamicsGroupBox = nullptr;
    HDRSlider *m_pSigmoidSlider = nullptr;
    QPushButton *m_pSigmoidButtons[3] = {nullptr, nullptr, nullptr};
    _QLabel *m_pCurveLabel = nullptr;
    QLabel *m_pDynamicRangeLabel = nullptr;
};

// The one HDR operator dock (the batch code reaches it here); null before it
// is built and after it is gone. GUI thread.
extern HDROperatorDockWidget *g_pHDROperatorDock;
