// The program's settings dialog and store of user options: four tabs
// (Programm, Export, Speicherformate, Automatiken) plus a calculation page
// that is built but never shown. The dialog edits an options model: it loads
// and saves "options.ini" in the per-user settings folder, the controls show
// it, and the rest of the program reads the options from the model.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

#include "gui/HDRInfoDialog.h"

class COptionsModel;
class HDRSlider;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
namespace GUI {
class CComboBox;
class QLineEditExt;
} // namespace GUI

class HDROptionsWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    // model: the options it edits; null means the process's ProgramOptions().
    explicit HDROptionsWindow(QWidget *parent = nullptr, COptionsModel *model = nullptr);
    ~HDROptionsWindow() override;

    // ---- The file and the defaults -------------------------------------------
    // The per-user "options.ini" this dialog reads and writes.
    QString optionsFilePath() const;
    void setDefaultValues(bool program, bool exportPage, bool calculation, bool fileFormats, bool automatics);
    void loadSettings();
    COptionsModel &model() const { return *m_pModel; }
    // True after the last Apply wrote "options.ini" completely.
    bool lastWriteSucceeded() const { return m_bLastWriteOk; }

    // ---- What the main window's routines and the tests still read -----------
    // The folder edit of kind 0..4 (projects, series, single images, results,
    // presets); a folder that no longer exists reads as none set, an empty
    // text stays empty.
    QString getDefaultPath(int kind) const;
    QString getResultPath() const { return getDefaultPath(3); }
    int getExternalEditorIndex() const { return m_iExternalEditorIndex; }
    // 1, 5, 10, 20, 50 or 134217727 (no limit).
    int getMaxUndoLevels() const;
    // The least free space in GiB that the undo clean-up keeps.
    double getUndoSafetyMargin() const;
    // Selects editor row 0..3 in the controls and the model.
    void selectExternalEditor(unsigned index);

    bool isToolTipsEnabled() const;
    // The progress display choice 0..3 (the combo's index).
    int getProgressChoice() const;
    bool isAutoUndoRAW() const;
    // Set when Apply ran since the dialog was last shown.
    bool wasApplied() const { return m_bApplied; }

    // The progress choice as threads other than the GUI thread may read it:
    // -1 while no options window exists, else the combo's index.
    static int displayChoiceMirror();
    // The "gamma/view" box for the exposure pixmaps, which loader threads draw
    // too: false while no options window exists.
    static bool gammaViewMirror();

    // ---- Luminance conversion --------------------------------------------------
    void applyLuminanceWeights();
    void setLuminanceWeights(float r, float g, float b);

    // The dialog's tool tip of a text key: the key's translation in the
    // tool-tip frame.
    static QString tip(const char *key);

    // ---- Seams for tests: the warning boxes and file dialogs -------------------
    // Shown modally unless a test replaces them; the text is the box's.
    static void (*s_warningBox)(QWidget *parent, const QString &text);
    static QString (*s_getExistingDirectory)(QWidget *parent, const QString &caption, const QString &dir);
    static QString (*s_getOpenFileName)(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter);

public slots:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void optimizeChanged();
    void TM3dChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void anythingChanged();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class OptionsWindowTestAccess;

    void buildProgramPage();
    void buildExportPage();
    void buildCalculationPage();
    void buildFileFormatPage();
    void buildAutomaticsPage();
    void buildButtonRow(class QVBoxLayout *layout);
    void fillLanguages();
    void selectCurrentLanguage();
    void setFreeSpaceDefault();
    // The controls of the chosen pages <- the model; the model <- every control.
    void showModel(bool program, bool exportPage, bool fileFormats, bool automatics);
    void storeControls();
    void updateExportNameVisibility();
    void warn(const QString &text);
    void updateThreadMirrors();
    // Draws into a fresh w x h ARGB buffer through draw and shows it on label.
    template <typename Draw>
    void showDrawing(QLabel *label, int w, int h, Draw draw);

    COptionsModel *m_pModel = nullptr;
    bool m_bApplied = false;
    bool m_bLastWriteOk = true;
    QWidget *m_pProgramPage = nullptr, *m_pExportPage = nullptr, *m_pCalcPage = nullptr,
            *m_pFileFormatPage = nullptr, *m_pAutomaticsPage = nullptr;
    QLabel *m_pPathLabel[5] = {};
    GUI::QLineEditExt *m_pPathEdit[5] = {};
    QPushButton *m_pPathButton[5] = {};
    int m_iExternalEditorIndex = 0;
    QCheckBox *m_pUseOriginalPathCheckBox = nullptr;
    QLabel *m_pExportFormatLabel = nullptr;
    GUI::CComboBox *m_pExportFormatComboBox = nullptr;
    QCheckBox *m_pExternalEditorCheckBox[4] = {};
    GUI::QLineEditExt *m_pExternalEditorEdit[4] = {};
    QPushButton *m_pExternalEditorButton[4] = {};
    QLabel *m_pExportPrefixLabel = nullptr;
    GUI::QLineEditExt *m_pExportPrefixEdit = nullptr;
    QLabel *m_pExportSuffixLabel = nullptr;
    GUI::QLineEditExt *m_pExportSuffixEdit = nullptr;
    QLabel *m_pExportNameLabel = nullptr;
    QDoubleSpinBox *m_pGammaSpinBox = nullptr;
    QCheckBox *m_pGammaViewCheckBox = nullptr;
    QDoubleSpinBox *m_pPreviewSizeSpinBox = nullptr;
    QPushButton *m_pPreview1to1Button = nullptr, *m_pPreviewFastButton = nullptr;
    QLabel *m_pLanguageLabel = nullptr;
    GUI::CComboBox *m_pLanguageComboBox = nullptr;
    QLabel *m_pRestartLabel = nullptr;
    QWidget *m_pOpenCLGroup = nullptr;
    QCheckBox *m_pOpenCLCheckBox = nullptr;
    HDRSlider *m_pCompressionSlider = nullptr;
    QCheckBox *m_pUndoSaveCheckBox = nullptr;
    GUI::CComboBox *m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox *m_pUndoSafetySpinBox = nullptr;
    QCheckBox *m_pToolTipsCheckBox = nullptr;
    QLabel *m_pProgressBarLabel = nullptr;
    GUI::CComboBox *m_pProgressBarComboBox = nullptr;

    // Calculation page.
    HDRSlider *m_pQualitySlider = nullptr;
    HDRSlider *m_pSuperquadricSlider = nullptr;
    QLabel *m_pQualityLabel = nullptr;
    QPushButton *m_pSampleRateButton[6] = {};
    QLabel *m_pBlurModeLabel = nullptr;
    GUI::CComboBox *m_pBlurModeComboBox = nullptr;
    HDRSlider *m_pOptimizeSlider = nullptr;
    QLabel *m_pOptimizeLabel = nullptr;
    HDRSlider *m_pTM3dRSlider = nullptr;
    QLabel *m_pLuminancePresetsLabel = nullptr;
    GUI::CComboBox *m_pLuminancePresetsComboBox = nullptr;
    HDRSlider *m_pLuminanceRSlider = nullptr, *m_pLuminanceGSlider = nullptr, *m_pLuminanceBSlider = nullptr;
    QLabel *m_pLuminanceColorLabel = nullptr;
    QLabel *m_pLuminanceArrowLabel = nullptr;
    QLabel *m_pLuminanceGrayLabel = nullptr;
    std::vector<uint32_t> m_pColorWheelBuffer;
    QWidget *m_pCalcGroups[4] = {};

    HDRSlider *m_pFFjpgQualitySlider = nullptr;
    QCheckBox *m_pFFjpgProgressiveCheckBox = nullptr, *m_pFFjpgOptimizeCheckBox = nullptr;
    QLabel *m_pFFtifCompressionLabel = nullptr;
    GUI::CComboBox *m_pFFtifCompressionComboBox = nullptr;
    QLabel *m_pFFpngCompressionLabel = nullptr;
    GUI::CComboBox *m_pFFpngCompressionComboBox = nullptr;
    QCheckBox *m_pFFpngInterlaceCheckBox = nullptr;
    QLabel *m_pAutoFirstImageLabel = nullptr;
    GUI::CComboBox *m_pAutoFirstImageComboBox = nullptr;
    QCheckBox *m_pAutoSafeBoxCheckBox = nullptr, *m_pAutoInfoBoxCheckBox = nullptr;
    QCheckBox *m_pAutoUndoRAWCheckBox = nullptr, *m_pAutoUndoHDRpaintCheckBox = nullptr,
              *m_pAutoUndoStencilCheckBox = nullptr, *m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox *m_pAutoRawDevOnImportCheckBox = nullptr, *m_pAutoSaveImageCropWindowCheckBox = nullptr;
    QPushButton *m_pDefaultButton = nullptr, *m_pOkButton = nullptr, *m_pCancelButton = nullptr,
                *m_pApplyButton = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    // The info dock's help text while the dialog is open (put back by done).
    QString m_sSavedInfoText;
    // True while the constructor runs its start-up sequence: failures go to
    // the log instead of a box.
    bool m_bStartingUp = true;
    // Above 0 while the controls are being set from the model: their signals
    // then leave the model alone.
    int m_iShowingModel = 0;
};

// Set by the constructor, cleared by the destructor. GUI thread only.
extern HDROptionsWindow *g_pOptionsWindow;
