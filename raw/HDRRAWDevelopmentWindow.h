// The import-options dialog: the options applied when images and exposure
// series are imported (image type, scaling, colour space, white balance, RAW
// options, noise reduction, exposure optimisation, alignment, de-ghosting).
// Its controls are the store of these options; "rawdev.ini" in the per-user
// settings folder keeps them, each key the member name of its control. Only
// the colour-space and white-balance groups are shown. GUI thread only: the
// load and batch threads read the snapshot (importOptions()) the main window
// takes here on the GUI thread.
#pragma once

#include <QLabel>
#include <QSpinBox>

#include <functional>

#include "exposure/exposure_services.h"
#include "gui/HDRInfoDialog.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class HDRSlider;
namespace GUI {
class CComboBox;
}

typedef float f32;

// The number field of the white balance: says when it gets the focus.
class HDRWhiteBalanceSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HDRWhiteBalanceSpinBox(QWidget *parent = nullptr) : QSpinBox(parent) {}

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// The colour-temperature scale: a press or a drag picks 1000 + 15500 x / w
// kelvin (not clamped).
class HDRWhiteBalanceLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HDRWhiteBalanceLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void valueSelected(f32 fValue);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void select(QMouseEvent *event);
};

// The operator dock's de-ghosting controls as the dialog copies them.
struct SDeGhostControls
{
    bool bGroup = false;
    bool bLocal = true;
    int iLocalMethod = 2;
    float fBlend = 0.5f;     // relative position
    float fStrength = 0.5f;  // relative position
    bool bPanorama = false;
};

class HDRRAWDevelopmentWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRRAWDevelopmentWindow(QWidget *parent);
    ~HDRRAWDevelopmentWindow() override;

    // 1..9: the first checked image-type button; 0 when none is.
    int getImageType() const;
    // 2, 1 or 0 by the first checked of buttons 3, 2, 1; 1 when none is.
    int getDenoiseQuality() const;
    // 3..0 by the first checked of buttons 4..1; 1 when none is.
    int getAlignQuality() const;
    void saveGroupStates();
    void clearGroupStates();
    void restoreGroupStates();
    // Copies the operator dock's de-ghosting controls into the dialog;
    // returns the panorama box's state.
    bool updateDeGhostFromOperatorDock();
    // "<name>.ini" in the per-user settings folder.
    void loadSettings(const QString &name);
    void saveSettings(const QString &name);
    // The options as the controls hold them now (GUI thread).
    SImportOptions importOptions() const;

    // The operator dock, reached through the main window: read its
    // de-ghosting controls, and copy the dialog's into it.
    void setOperatorDockHooks(std::function<SDeGhostControls()> read, std::function<void()> sync);

    // White balance.
    QListWidgetItem *createWhiteBalanceItem(const QString &text, int kelvin);
    void updateWhiteBalanceScale(float kelvin);

    bool m_bConfirmed = false;
    float m_fWhiteBalanceTemperature = -1.0f;

    QGroupBox *m_pImageTypeGroupBox = nullptr;
    QPushButton *m_pImageTypeButtons[9] = {};
    QGroupBox *m_pScaleGroupBox = nullptr;
    QDoubleSpinBox *m_pScaleSpinBox = nullptr;
    GUI::CComboBox *m_pScaleComboBox = nullptr;
    QGroupBox *m_pColorspaceGroupBox = nullptr;
    GUI::CComboBox *m_pColorspaceComboBox = nullptr;
    QGroupBox *m_pWhiteBalanceGroupBox = nullptr;
    QListWidget *m_pWhiteBalanceListWidget = nullptr;
    QLabel *m_pWhiteBalanceMinLabel = nullptr;
    QLabel *m_pWhiteBalanceCaptionLabel = nullptr;
    HDRWhiteBalanceSpinBox *m_pWhiteBalanceSpinBox = nullptr;
    QLabel *m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel *m_pWhiteBalanceLabel = nullptr;
    QGroupBox *m_pRAWOptionsGroupBox = nullptr;
    QCheckBox *m_pRAWOptimizeCheckBox = nullptr;
    QCheckBox *m_pOrientationCheckBox = nullptr;
    QGroupBox *m_pDenoiseGroupBox = nullptr;
    QPushButton *m_pDenoiseQualityButton1 = nullptr, *m_pDenoiseQualityButton2 = nullptr,
                *m_pDenoiseQualityButton3 = nullptr;
    HDRSlider *m_pDenoiseSlider = nullptr;
    QCheckBox *m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox *m_pDenoiseHotPixelCheckBox = nullptr;
    QGroupBox *m_pOptimizeGroupBox = nullptr;
    QCheckBox *m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox *m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox *m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox *m_pOptimizeUseSensorDataCheckBox = nullptr;
    QGroupBox *m_pAlignmentGroupBox = nullptr;
    QPushButton *m_pAlignmentQualityButton1 = nullptr, *m_pAlignmentQualityButton2 = nullptr,
                *m_pAlignmentQualityButton3 = nullptr, *m_pAlignmentQualityButton4 = nullptr;
    QCheckBox *m_pAlignmentAutoCropCheckBox = nullptr;
    GUI::CComboBox *m_pAlignmentReduceArtifactsComboBox = nullptr;
    QCheckBox *m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox *m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox *m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox *m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox *m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider *m_pAlignmentAccuracySlider = nullptr;
    HDRSlider *m_pAlignmentSearchRadiusSlider = nullptr;
    QCheckBox *m_pAlignmentAlignGeneticCheckBox = nullptr;
    QGroupBox *m_pDeGhostGroupBox = nullptr;
    QCheckBox *m_pDeGhostLocalCheckBox = nullptr;
    GUI::CComboBox *m_pDeGhostLocalComboBox = nullptr;
    HDRSlider *m_pDeGhostBlendSlider = nullptr;
    HDRSlider *m_pDeGhostSlider = nullptr;
    QCheckBox *m_pDeGhostPanoramaCheckBox = nullptr;
    QPushButton *m_pDefaultButton = nullptr;
    QCheckBox *m_pShowAgainCheckBox = nullptr;
    QPushButton *m_pConfirmButton = nullptr;

signals:
    void closed();

public slots:
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(f32 value);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void alignmentAlgorithmSelected();
    void confirmClicked();
    void defaultClicked();
    void imageTypeClicked();
    void deGhostLocalClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *groupBox(const char *title, const char *tooltip, bool checkable);
    QCheckBox *checkBox(QWidget *parent, const char *text, const char *tooltip);
    QPushButton *qualityButton(QWidget *parent, const char *text, const char *tooltip);
    void buildWhiteBalanceGroup();
    void updateDeGhostLocalState();
    void syncOperatorDock();
    QString settingsFile(const QString &name) const;

    bool m_abSavedGroups[7] = {};
    QString m_sPreviousInfoText;
    std::function<SDeGhostControls()> m_readDock;
    std::function<void()> m_syncDock;
};

// The one dialog, set by its constructor; null before and after.
extern HDRRAWDevelopmentWindow *g_pRAWDevelopmentWindow;
