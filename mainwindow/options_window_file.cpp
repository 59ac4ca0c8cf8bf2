// The options dialog's file "options.ini": defaults, load, the button slots
// and the accessors the main window's routines still read.
#include "mainwindow/HDROptionsWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

#include "app/CSessionSettings.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/QLineEditExt.h"
#include "mainwindow/HDRMainWindow.h"
#include "session/options_model.h"
#include "platform/ini_writer.h"

namespace {

// The process-wide copy of the progress choice for reporting threads.
std::atomic<int> g_displayChoice{-1};
// Copy of the gamma view check box for other threads, which must not touch the widgets. It stays
// false until updateThreadMirrors first writes it.
std::atomic<bool> g_gammaView{false};

// The keys of the folder edits and of the editor rows, in the controls' order.
const char *const kPathKeys[5] = {"paths/projects", "paths/series", "paths/single", "paths/results",
                                  "paths/presets"};
// A key's position is the number of its editor row. showModel and storeControls walk the array
// with the same count that external/index uses, so reordering the keys would swap the stored
// editors.
const char *const kEditorKeys[4] = {"external/editor", "external/editor_cs6", "external/editor_lr4",
                                    "external/editor_ele11"};

// Counts a stretch in which the controls are set from the model.
struct SShowingModel
{
    // A counter instead of a flag, because the stretches nest: loadSettings makes it 1, showModel
    // inside it 2, and after showModel it is 1 again while the language is selected. A flag would
    // already be cleared there.
    explicit SShowingModel(int *depth) : depth(depth) { ++*depth; }
    ~SShowingModel() { --*depth; }
    int *depth;
};

int checkState(const QCheckBox *box)
{
    return int(box->checkState());
}

} // namespace

QString HDROptionsWindow::optionsFilePath() const
{
    // The main window's per-user folder; the same folder when the dialog is
    // built without the window (tests).
    QString folder = g_pMainWindow ? g_pMainWindow->getSettingsPath() : QString();
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("options.ini");
}

// Derives the undo margin's range and default from the disk that holds options.ini. The model
// works them out from the disk's total size; the spin box only takes them over.
void HDROptionsWindow::setFreeSpaceDefault()
{
    const QString folder = QFileInfo(optionsFilePath()).absolutePath() + QLatin1Char('/');
    // The start value -1 marks an unknown size: if the query leaves total untouched, the test
    // below skips setting a margin.
    double total = -1.0, freeGiB = -1.0;
    MP_UI_GetDiskSpace(QFile::encodeName(folder).constData(), &total, &freeGiB);
    m_pModel->setEnvironmentDefaults(!m_pOpenCLCheckBox || m_pOpenCLCheckBox->isEnabled(), total);
    // The range first: a value set before it would clamp at the spin box's
    // start maximum (99) on every disk above 990 GiB.
    m_pUndoSafetySpinBox->setRange(1.0, m_pModel->undoSafetyMaximum());
    if (total > 0)
        m_pUndoSafetySpinBox->setValue(m_pModel->undoSafetyMarginGiB());
}

// Each flag resets one page. Four pages are reset in the model and then drawn by showModel; the
// calculation values are set straight on their controls, since showModel has no part for them. The
// model's values reach options.ini with the next applyClicked.
void HDROptionsWindow::setDefaultValues(bool program, bool exportPage, bool calculation, bool fileFormats,
                                        bool automatics)
{
    const SShowingModel showing(&m_iShowingModel);
    if (program) {
        // Comes before the page's reset, so that the model already knows the disk size and the
        // OpenCL state when it resets the page.
        setFreeSpaceDefault();
        m_pModel->resetPage(EOptionsPage::Program);
        m_pCompressionSlider->setValueRelative(0.2f);
        m_pPreviewSizeSpinBox->setValue(1.0);
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreview1to1Button->setChecked(false);
        m_pPreviewFastButton->setChecked(false);
    }
    if (exportPage)
        m_pModel->resetPage(EOptionsPage::Export);
    if (calculation) {
        m_pQualitySlider->resetToDefault();
        m_pSuperquadricSlider->resetToDefault();
        for (int i = 0; i < 6; ++i)
            m_pSampleRateButton[i]->setChecked(i == 1);
        qualityChanged();
        m_pBlurModeComboBox->setCurrentIndex(1);
        m_pOptimizeSlider->resetToDefault();
        optimizeChanged();
        m_pTM3dRSlider->setValueRelative(0.0f);
        // Its signal runs the preset's slot, which also draws both wheels; when
        // the index is already 1 the slot runs here.
        const int preset = m_pLuminancePresetsComboBox->findData(COptionsModel::kDefaultLuminancePreset);
        if (m_pLuminancePresetsComboBox->currentIndex() == preset)
            luminancePresetSelected();
        else
            m_pLuminancePresetsComboBox->setCurrentIndex(preset);
    }
    if (fileFormats)
        m_pModel->resetPage(EOptionsPage::FileFormats);
    if (automatics)
        m_pModel->resetPage(EOptionsPage::Automatics);
    showModel(program, exportPage, fileFormats, automatics);
}

// Copies the model's values into the controls of the chosen pages. storeControls is the way back
// and must use the same keys. The counter is raised here too, so this does not depend on the
// caller having done it.
void HDROptionsWindow::showModel(bool program, bool exportPage, bool fileFormats, bool automatics)
{
    const SShowingModel showing(&m_iShowingModel);
    const COptionsModel &m = *m_pModel;
    auto text = [&m](const char *key) { return m.value(key).toString(); };
    auto on = [&m](const char *key) { return m.value(key).toBool(); };
    auto index = [&m](const char *key) { return m.value(key).toInt(); };
    if (program) {
        for (int i = 0; i < 5; ++i)
            m_pPathEdit[i]->setText(text(kPathKeys[i]));
        m_pGammaSpinBox->setValue(m.gamma());
        m_pGammaViewCheckBox->setChecked(m.gammaView());
        m_pOpenCLCheckBox->setChecked(m.openCl());
        m_pUndoSaveCheckBox->setChecked(m.undoSave());
        m_pUndoMaxAmount->setCurrentIndex(index("compression/undoamountindex"));
        // loadSettings gets here without passing through setFreeSpaceDefault, so the range is set
        // again, ahead of the value it would otherwise clamp.
        m_pUndoSafetySpinBox->setRange(1.0, m.undoSafetyMaximum());
        m_pUndoSafetySpinBox->setValue(m.undoSafetyMarginGiB());
        m_pToolTipsCheckBox->setChecked(m.toolTips());
        {
            // Setting the index must not run the slots connected to the box; its new choice is
            // passed on by updateThreadMirrors below instead.
            const QSignalBlocker blocker(m_pProgressBarComboBox);
            m_pProgressBarComboBox->setCurrentIndex(m.progressChoice());
        }
        // Copies from the controls, not from the model, so it has to follow the gamma view box and
        // the progress box.
        updateThreadMirrors();
    }
    if (exportPage) {
        m_pUseOriginalPathCheckBox->setChecked(m.useOriginalPath());
        m_pExportFormatComboBox->setCurrentIndex(index("external/saveformat"));
        for (int i = 0; i < 4; ++i)
            m_pExternalEditorEdit[i]->setText(text(kEditorKeys[i]));
        // The member is what storeControls saves. An index outside 0 to 3, such as -1, leaves all
        // four boxes unchecked.
        m_iExternalEditorIndex = m.editorIndex();
        for (int i = 0; i < 4; ++i)
            m_pExternalEditorCheckBox[i]->setChecked(i == m_iExternalEditorIndex);
        m_pExportPrefixEdit->setText(m.exportPrefix());
        m_pExportSuffixEdit->setText(m.exportSuffix());
        updateExportNameVisibility();
    }
    if (fileFormats) {
        m_pFFjpgQualitySlider->setValueRelative(m.jpegQualityRelative());
        m_pFFjpgProgressiveCheckBox->setChecked(m.jpegProgressive());
        m_pFFjpgOptimizeCheckBox->setChecked(m.jpegOptimize());
        m_pFFtifCompressionComboBox->setCurrentIndex(m.tiffCompressionIndex());
        m_pFFpngCompressionComboBox->setCurrentIndex(m.pngCompressionIndex());
        m_pFFpngInterlaceCheckBox->setChecked(m.pngInterlace());
    }
    if (automatics) {
        m_pAutoFirstImageComboBox->setCurrentIndex(index("automatics/m_pAutoFirstImageComboBox"));
        m_pAutoSafeBoxCheckBox->setChecked(m.safetyQueries());
        m_pAutoInfoBoxCheckBox->setChecked(on("automatics/m_pAutoInfoBoxCheckBox"));
        m_pAutoUndoRAWCheckBox->setChecked(m.autoUndoRaw());
        m_pAutoUndoHDRpaintCheckBox->setChecked(on("automatics/m_pAutoUndoHDRpaintCheckBox"));
        m_pAutoUndoStencilCheckBox->setChecked(m.autoUndoStencil());
        m_pAutoUndoSelectivePaintCheckBox->setChecked(m.autoUndoSelectivePaint());
        m_pAutoRawDevOnImportCheckBox->setChecked(m.autoRawDevOnImport());
        m_pAutoSaveImageCropWindowCheckBox->setChecked(m.autoSaveImageCropWindow());
    }
}

// Takes the controls of all four pages, whichever tab is open, into the model alone; the file
// follows with the model's save(). The language is not among them because it goes to the session,
// in applyClicked.
void HDROptionsWindow::storeControls()
{
    COptionsModel &m = *m_pModel;
    for (int i = 0; i < 5; ++i)
        m.setValue(kPathKeys[i], m_pPathEdit[i]->text());
    m.setValue("external/useoriginalpath", m_pUseOriginalPathCheckBox->isChecked());
    m.setValue("external/saveformat", m_pExportFormatComboBox->currentIndex());
    for (int i = 0; i < 4; ++i)
        m.setValue(kEditorKeys[i], m_pExternalEditorEdit[i]->text());
    // Taken from the member, not from the four boxes; showModel and selectExternalEditor set both
    // together.
    m.setValue("external/index", m_iExternalEditorIndex);
    m.setValue("external/exportprefix", m_pExportPrefixEdit->text());
    m.setValue("external/exportsuffix", m_pExportSuffixEdit->text());
    m.setValue("gamma/value", m_pGammaSpinBox->value());
    m.setValue("gamma/view", m_pGammaViewCheckBox->isChecked());
    // Stored as Qt's state number, 2 for checked and 0 for unchecked, like the tool tip switch
    // below, while the other boxes are stored as true or false.
    m.setValue("OpenCL/activated", checkState(m_pOpenCLCheckBox));
    m.setValue("compression/undosave", m_pUndoSaveCheckBox->isChecked());
    m.setValue("compression/undoamountindex", m_pUndoMaxAmount->currentIndex());
    m.setValue("compression/undosafetymem", m_pUndoSafetySpinBox->value());
    m.setValue("ToolTips/enabled", checkState(m_pToolTipsCheckBox));
    // The raw index: without a selection -1 is stored, while getProgressChoice reports 3 for the
    // same state.
    m.setValue("ProgressBar/m_pProgressBarComboBox", m_pProgressBarComboBox->currentIndex());
    m.setValue("fileformat/m_pFFjpgQualitySlider", m_pFFjpgQualitySlider->getValueRelative());
    m.setValue("fileformat/m_pFFjpgProgressiveCheckBox", m_pFFjpgProgressiveCheckBox->isChecked());
    m.setValue("fileformat/m_pFFjpgOptimizeCheckBox", m_pFFjpgOptimizeCheckBox->isChecked());
    m.setValue("fileformat/m_pFFtifCompressionComboBox", m_pFFtifCompressionComboBox->currentIndex());
    m.setValue("fileformat/m_pFFpngCompressionComboBox", m_pFFpngCompressionComboBox->currentIndex());
    m.setValue("fileformat/m_pFFpngInterlaceCheckBox", m_pFFpngInterlaceCheckBox->isChecked());
    m.setValue("automatics/m_pAutoFirstImageComboBox", m_pAutoFirstImageComboBox->currentIndex());
    m.setValue("automatics/m_pAutoSafeBoxCheckBox", m_pAutoSafeBoxCheckBox->isChecked());
    m.setValue("automatics/m_pAutoInfoBoxCheckBox", m_pAutoInfoBoxCheckBox->isChecked());
    m.setValue("automatics/m_pAutoUndoRAWCheckBox", m_pAutoUndoRAWCheckBox->isChecked());
    m.setValue("automatics/m_pAutoUndoHDRpaintCheckBox", m_pAutoUndoHDRpaintCheckBox->isChecked());
    m.setValue("automatics/m_pAutoUndoStencilCheckBox", m_pAutoUndoStencilCheckBox->isChecked());
    m.setValue("automatics/m_pAutoUndoSelectivePaintCheckBox", m_pAutoUndoSelectivePaintCheckBox->isChecked());
    m.setValue("automatics/m_pAutoRawDevOnImportCheckBox", m_pAutoRawDevOnImportCheckBox->isChecked());
    m.setValue("automatics/m_pAutoSaveImageCropWindowCheckBox", m_pAutoSaveImageCropWindowCheckBox->isChecked());
}

// Brings the dialog back to the state of options.ini. When load() returns false, the controls
// still show what the model holds, and only the engine call and anythingChanged are left out.
void HDROptionsWindow::loadSettings()
{
    const SShowingModel showing(&m_iShowingModel);
    m_pModel->setFilePath(optionsFilePath());
    const bool stored = m_pModel->load();
    showModel(true, true, true, true);
    selectCurrentLanguage();
    if (stored) {
        MP_UI_SetUndoSave(0);
        anythingChanged();
    }
}

// The controls go into the model first, because save() writes the model and not the controls.
// Engine and session are set before the file is tried, so the new choices hold for this run even
// when the write fails.
void HDROptionsWindow::applyClicked()
{
    // 1.
    m_bApplied = true;
    // 2.-10. The model takes every control; the engine and the language
    // follow.
    storeControls();
    MP_UI_SetGamma(float(m_pGammaSpinBox->value()));
    if (CSessionSettings *session = CSessionSettings::instance())
        session->setLanguage(m_pLanguageComboBox->currentData().toString());
    // A checked box forces no mode; an unchecked one forces the CPU.
    MP_UI_SetCalcForceMode(m_pOpenCLCheckBox->isChecked() ? MP_CALCMODE_NONE : MP_CALCMODE_CPU);
    MP_UI_SetUndoSave(0);
    anythingChanged();

    // 11. Every key goes into a fresh file, written through a scratch file and
    // renamed into place: a failed write keeps the previous file and is
    // reported with the file's name.
    const QString path = optionsFilePath();
    m_pModel->setFilePath(path);
    QString reason;
    const bool ok = m_pModel->save(&reason);
    m_bLastWriteOk = ok;
    if (!ok) {
        const QString message = tr("Die Einstellungen konnten nicht gespeichert werden: %1").arg(path);
        if (m_bStartingUp)
            std::cerr << "HDROptionsWindow: could not write " << path.toLocal8Bit().constData()
                      << (reason.isEmpty() ? "" : ": ") << reason.toLocal8Bit().constData() << std::endl;
        else
            warn(message);
    }
    m_pApplyButton->setEnabled(false);
}

// Closes the dialog even after a failed write; the outcome is left in m_bLastWriteOk.
void HDROptionsWindow::confirmClicked()
{
    applyClicked();
    accept();
}

// Reads the file again before closing, so that controls edited since the last successful write go
// back to their stored values.
void HDROptionsWindow::cancelClicked()
{
    loadSettings();
    reject();
}

void HDROptionsWindow::defaultClicked()
{
    // Tab order and flag order differ: tab 2 is the file formats, the fourth flag, and tab 3 the
    // automatics, the fifth. No tab sets the calculation flag, and an index of -1 or above 3
    // changes nothing.
    switch (m_pTabWidget->currentIndex()) {
    case 0:
        setDefaultValues(true, false, false, false, false);
        break;
    case 1:
        setDefaultValues(false, true, false, false, false);
        break;
    case 2:
        setDefaultValues(false, false, false, true, false);
        break;
    case 3:
        setDefaultValues(false, false, false, false, true);
        break;
    default:
        break;
    }
}

// ---- Accessors -----------------------------------------------------------------

QString HDROptionsWindow::getDefaultPath(int kind) const
{
    if (kind < 0 || kind > 4)
        return QString();
    const QString text = m_pPathEdit[kind]->text();
    // A folder that is gone reads as none set: the dialogs then take their
    // own start folder instead of the program's working folder.
    return !text.isEmpty() && QFileInfo(text).isDir() ? text : QString();
}

// Maps the list position to a number of levels: position 2 gives 10. No selection (-1) or a
// position past the table takes the last entry, the largest limit.
int HDROptionsWindow::getMaxUndoLevels() const
{
    static const int kLimits[6] = {1, 5, 10, 20, 50, 134217727};
    const int index = m_pUndoMaxAmount->currentIndex();
    return kLimits[index >= 0 && index < 6 ? index : 5];
}

// Reads the control itself, as the accessors around it do, so an edit counts before it is applied.
double HDROptionsWindow::getUndoSafetyMargin() const { return m_pUndoSafetySpinBox->value(); }

void HDROptionsWindow::selectExternalEditor(unsigned index)
{
    // index is unsigned, so a caller's -1 arrives as a huge number and is refused here as well.
    if (index > 3)
        return;
    for (unsigned i = 0; i < 4; ++i)
        m_pExternalEditorCheckBox[i]->setChecked(i == index);
    m_iExternalEditorIndex = int(index);
    m_pModel->selectEditor(m_iExternalEditorIndex);
}

bool HDROptionsWindow::isToolTipsEnabled() const { return m_pToolTipsCheckBox->checkState() == Qt::Checked; }

int HDROptionsWindow::getProgressChoice() const
{
    const int index = m_pProgressBarComboBox->currentIndex();
    return index >= 0 ? index : 3;
}

bool HDROptionsWindow::isAutoUndoRAW() const { return m_pAutoUndoRAWCheckBox->isChecked(); }

// ---- The progress choice for reporting threads ------------------------------------

void HDROptionsWindow::updateThreadMirrors()
{
    // Only the dialog registered in g_pOptionsWindow publishes its choices; a call from another
    // instance resets the copies to -1 and false.
    const bool live = g_pOptionsWindow == this;
    g_displayChoice.store(live && m_pProgressBarComboBox ? getProgressChoice() : -1, std::memory_order_relaxed);
    g_gammaView.store(live && m_pGammaViewCheckBox && m_pGammaViewCheckBox->isChecked(), std::memory_order_relaxed);
}

bool HDROptionsWindow::gammaViewMirror()
{
    return g_gammaView.load(std::memory_order_relaxed);
}

// -1 means that no registered dialog with a progress box has published a choice, so a caller has
// to handle it besides the list's indices.
int HDROptionsWindow::displayChoiceMirror()
{
    return g_displayChoice.load(std::memory_order_relaxed);
}
