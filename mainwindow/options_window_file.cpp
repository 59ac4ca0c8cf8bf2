// The options dialog's file "options.ini": defaults, load, the button slots
// and the accessors through which the rest of the program reads the options.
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
#include "platform/executable_file.h"
#include "platform/ini_writer.h"

namespace {

// The process-wide copy of the progress choice for reporting threads.
std::atomic<int> g_displayChoice{-1};
std::atomic<bool> g_gammaView{false};

// Readers of one stored value each. A value of the wrong type, out of range
// or not a number reads as absent, so the control keeps its default.
bool readString(const QSettings &s, const char *key, QString *out)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::QStringList) {
        // An unquoted value with commas comes back as a list.
        *out = v.toStringList().join(QStringLiteral(", "));
        return true;
    }
    if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
        return false;
    *out = v.toString();
    return true;
}

bool readBool(const QSettings &s, const char *key, bool *out)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool) {
        *out = v.toBool();
        return true;
    }
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString text = v.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        *out = n != 0;
    return ok;
}

bool readInt(const QSettings &s, const char *key, int low, int high, int *out)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid() || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Int))
        return false;
    bool ok = false;
    const int n = v.typeId() == QMetaType::Int ? (ok = true, v.toInt()) : v.toString().trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return false;
    *out = n;
    return true;
}

bool readDouble(const QSettings &s, const char *key, double low, double high, double *out)
{
    const QVariant v = s.value(QLatin1String(key));
    if (!v.isValid() || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::Double &&
                         v.typeId() != QMetaType::Float && v.typeId() != QMetaType::Int))
        return false;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : (ok = true, v.toDouble());
    if (!ok || !std::isfinite(d) || d < low || d > high)
        return false;
    *out = d;
    return true;
}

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

void HDROptionsWindow::setFreeSpaceDefault()
{
    const QString folder = QFileInfo(optionsFilePath()).absolutePath() + QLatin1Char('/');
    double total = -1.0, freeGiB = -1.0;
    MP_UI_GetDiskSpace(QFile::encodeName(folder).constData(), &total, &freeGiB);
    // The range first: a value set before it would clamp at the spin box's
    // start maximum (99) on every disk above 990 GiB.
    const double maximum = total > 0 ? std::max(1.0, std::trunc(total)) : 1.0;
    m_pUndoSafetySpinBox->setRange(1.0, maximum);
    if (total > 0)
        m_pUndoSafetySpinBox->setValue(std::trunc(total / 10.0));
}

void HDROptionsWindow::setDefaultValues(bool program, bool exportPage, bool calculation, bool fileFormats,
                                        bool automatics)
{
    if (program) {
        for (GUI::QLineEditExt *edit : m_pPathEdit)
            edit->clear();
        m_pOpenCLCheckBox->setChecked(m_pOpenCLCheckBox->isEnabled());
        m_pGammaSpinBox->setValue(2.2);
        m_pGammaViewCheckBox->setChecked(false);
        m_pCompressionSlider->setValueRelative(0.2f);
        m_pUndoSaveCheckBox->setChecked(true);
        setFreeSpaceDefault();
        m_pUndoMaxAmount->setCurrentIndex(5);
        m_pPreviewSizeSpinBox->setValue(1.0);
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreview1to1Button->setChecked(false);
        m_pPreviewFastButton->setChecked(false);
        m_pToolTipsCheckBox->setChecked(true);
        {
            const QSignalBlocker blocker(m_pProgressBarComboBox);
            m_pProgressBarComboBox->setCurrentIndex(3);
        }
        updateThreadMirrors();
    }
    if (exportPage) {
        m_pExportFormatComboBox->setCurrentIndex(1);
        m_pUseOriginalPathCheckBox->setChecked(true);
        for (GUI::QLineEditExt *edit : m_pExternalEditorEdit)
            edit->clear();
        m_iExternalEditorIndex = 0;
        for (int i = 0; i < 4; ++i)
            m_pExternalEditorCheckBox[i]->setChecked(i == 0);
        m_pExportPrefixEdit->clear();
        m_pExportSuffixEdit->setText(QStringLiteral("Tavorin"));
        updateExportNameVisibility();
    }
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
        const int preset = m_pLuminancePresetsComboBox->findData(kDefaultLuminancePreset);
        if (m_pLuminancePresetsComboBox->currentIndex() == preset)
            luminancePresetSelected();
        else
            m_pLuminancePresetsComboBox->setCurrentIndex(preset);
    }
    if (fileFormats) {
        m_pFFjpgQualitySlider->resetToDefault();
        m_pFFjpgOptimizeCheckBox->setChecked(false);
        m_pFFjpgProgressiveCheckBox->setChecked(false);
        m_pFFtifCompressionComboBox->setCurrentIndex(3);
        m_pFFpngCompressionComboBox->setCurrentIndex(2);
        m_pFFpngInterlaceCheckBox->setChecked(false);
    }
    if (automatics) {
        m_pAutoFirstImageComboBox->setCurrentIndex(1);
        m_pAutoSafeBoxCheckBox->setChecked(true);
        m_pAutoInfoBoxCheckBox->setChecked(true);
        for (QCheckBox *box : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                               m_pAutoUndoSelectivePaintCheckBox})
            box->setChecked(false);
        m_pAutoRawDevOnImportCheckBox->setChecked(true);
        m_pAutoSaveImageCropWindowCheckBox->setChecked(true);
    }
}

void HDROptionsWindow::loadSettings()
{
    const QSettings s(optionsFilePath(), QSettings::IniFormat);
    QString text;
    bool on = false;
    int n = 0;
    double d = 0.0;

    // A stored path longer than its edit holds would come back cut short: it
    // reads as absent.
    auto readPath = [&s, &text](const char *key, const QLineEdit *edit) {
        return readString(s, key, &text) && text.size() <= edit->maxLength();
    };
    // 1-5: always set.
    static const char *const kPathKeys[5] = {"paths/projects", "paths/series", "paths/single", "paths/results",
                                             "paths/presets"};
    for (int i = 0; i < 5; ++i)
        m_pPathEdit[i]->setText(readPath(kPathKeys[i], m_pPathEdit[i]) ? text : QString());
    // 6-7.
    if (readBool(s, "external/useoriginalpath", &on))
        m_pUseOriginalPathCheckBox->setChecked(on);
    if (readInt(s, "external/saveformat", 0, m_pExportFormatComboBox->count() - 1, &n))
        m_pExportFormatComboBox->setCurrentIndex(n);
    // 8-11.
    m_pExternalEditorEdit[0]->setText(readPath("external/editor", m_pExternalEditorEdit[0]) ? text : QString());
    static const char *const kEditorKeys[3] = {"external/editor_cs6", "external/editor_lr4", "external/editor_ele11"};
    for (int i = 0; i < 3; ++i)
        if (readPath(kEditorKeys[i], m_pExternalEditorEdit[i + 1]))
            m_pExternalEditorEdit[i + 1]->setText(text);
    // 12: row 0 unless a stored row 0..3 says otherwise.
    m_iExternalEditorIndex = 0;
    if (readInt(s, "external/index", 0, 3, &n))
        m_iExternalEditorIndex = n;
    for (int i = 0; i < 4; ++i)
        m_pExternalEditorCheckBox[i]->setChecked(i == m_iExternalEditorIndex);
    // 13-15.
    if (readString(s, "external/exportprefix", &text))
        m_pExportPrefixEdit->setText(text);
    if (readString(s, "external/exportsuffix", &text))
        m_pExportSuffixEdit->setText(text);
    if (readDouble(s, "gamma/value", m_pGammaSpinBox->minimum(), m_pGammaSpinBox->maximum(), &d))
        m_pGammaSpinBox->setValue(double(float(d)));
    // 16.
    m_pGammaViewCheckBox->setChecked(readBool(s, "gamma/view", &on) && on);
    selectCurrentLanguage();
    // 17: the stored state decides while OpenCL is usable, so that a box the
    // user switched off stays off after a restart.
    if (m_pOpenCLCheckBox->isEnabled())
        m_pOpenCLCheckBox->setChecked(readInt(s, "OpenCL/activated", INT_MIN, INT_MAX, &n) ? n != 0 : false);
    else
        m_pOpenCLCheckBox->setChecked(false);
    // 18.
    if (readBool(s, "compression/undosave", &on)) {
        m_pUndoSaveCheckBox->setChecked(on);
        MP_UI_SetUndoSave(0);
        anythingChanged();
    }
    // 19-21.
    if (readInt(s, "compression/undoamountindex", 0, m_pUndoMaxAmount->count() - 1, &n))
        m_pUndoMaxAmount->setCurrentIndex(n);
    if (readDouble(s, "compression/undosafetymem", m_pUndoSafetySpinBox->minimum(), m_pUndoSafetySpinBox->maximum(),
                   &d))
        m_pUndoSafetySpinBox->setValue(d);
    if (readInt(s, "ToolTips/enabled", INT_MIN, INT_MAX, &n))
        m_pToolTipsCheckBox->setChecked(n != 0);
    // 22.
    {
        const QSignalBlocker blocker(m_pProgressBarComboBox);
        m_pProgressBarComboBox->setCurrentIndex(
            readInt(s, "ProgressBar/m_pProgressBarComboBox", 0, m_pProgressBarComboBox->count() - 1, &n) ? n : 3);
    }
    updateThreadMirrors();
    // 23-28.
    if (readDouble(s, "fileformat/m_pFFjpgQualitySlider", 0.0, 1.0, &d))
        m_pFFjpgQualitySlider->setValueRelative(float(d));
    if (readBool(s, "fileformat/m_pFFjpgProgressiveCheckBox", &on))
        m_pFFjpgProgressiveCheckBox->setChecked(on);
    if (readBool(s, "fileformat/m_pFFjpgOptimizeCheckBox", &on))
        m_pFFjpgOptimizeCheckBox->setChecked(on);
    if (readInt(s, "fileformat/m_pFFtifCompressionComboBox", 0, m_pFFtifCompressionComboBox->count() - 1, &n))
        m_pFFtifCompressionComboBox->setCurrentIndex(n);
    if (readInt(s, "fileformat/m_pFFpngCompressionComboBox", 0, m_pFFpngCompressionComboBox->count() - 1, &n))
        m_pFFpngCompressionComboBox->setCurrentIndex(n);
    if (readBool(s, "fileformat/m_pFFpngInterlaceCheckBox", &on))
        m_pFFpngInterlaceCheckBox->setChecked(on);
    // 29-37.
    if (readInt(s, "automatics/m_pAutoFirstImageComboBox", 0, m_pAutoFirstImageComboBox->count() - 1, &n))
        m_pAutoFirstImageComboBox->setCurrentIndex(n);
    if (readBool(s, "automatics/m_pAutoSafeBoxCheckBox", &on))
        m_pAutoSafeBoxCheckBox->setChecked(on);
    m_pAutoInfoBoxCheckBox->setChecked(readBool(s, "automatics/m_pAutoInfoBoxCheckBox", &on) ? on : true);
    const std::pair<const char *, QCheckBox *> boxes[] = {
        {"automatics/m_pAutoUndoRAWCheckBox", m_pAutoUndoRAWCheckBox},
        {"automatics/m_pAutoUndoHDRpaintCheckBox", m_pAutoUndoHDRpaintCheckBox},
        {"automatics/m_pAutoUndoStencilCheckBox", m_pAutoUndoStencilCheckBox},
        {"automatics/m_pAutoUndoSelectivePaintCheckBox", m_pAutoUndoSelectivePaintCheckBox},
        {"automatics/m_pAutoRawDevOnImportCheckBox", m_pAutoRawDevOnImportCheckBox},
        {"automatics/m_pAutoSaveImageCropWindowCheckBox", m_pAutoSaveImageCropWindowCheckBox}};
    for (const auto &[key, box] : boxes)
        if (readBool(s, key, &on))
            box->setChecked(on);
}

void HDROptionsWindow::applyClicked()
{
    // 1.
    m_bApplied = true;
    // 2.-10. Every key goes into a fresh file (the old keys are dropped), in
    // the order of the list; the engine and the language follow in between.
    std::vector<std::pair<QString, QVariant>> keys;
    auto put = [&keys](const char *key, const QVariant &value) { keys.emplace_back(QLatin1String(key), value); };
    put("paths/projects", m_pPathEdit[0]->text());
    put("paths/series", m_pPathEdit[1]->text());
    put("paths/single", m_pPathEdit[2]->text());
    put("paths/results", m_pPathEdit[3]->text());
    put("paths/presets", m_pPathEdit[4]->text());
    put("external/useoriginalpath", m_pUseOriginalPathCheckBox->isChecked());
    put("external/saveformat", m_pExportFormatComboBox->currentIndex());
    put("external/editor", m_pExternalEditorEdit[0]->text());
    put("external/editor_cs6", m_pExternalEditorEdit[1]->text());
    put("external/editor_lr4", m_pExternalEditorEdit[2]->text());
    put("external/editor_ele11", m_pExternalEditorEdit[3]->text());
    put("external/index", m_iExternalEditorIndex);
    put("external/exportprefix", m_pExportPrefixEdit->text());
    put("external/exportsuffix", m_pExportSuffixEdit->text());
    put("gamma/value", m_pGammaSpinBox->value());
    MP_UI_SetGamma(float(m_pGammaSpinBox->value()));
    put("gamma/view", m_pGammaViewCheckBox->isChecked());
    if (CSessionSettings *session = CSessionSettings::instance())
        session->setLanguage(m_pLanguageComboBox->currentData().toString());
    MP_UI_SetCalcForceMode(m_pOpenCLCheckBox->isChecked() ? MP_CALCMODE_NONE : MP_CALCMODE_CPU);
    put("OpenCL/activated", checkState(m_pOpenCLCheckBox));
    put("compression/undosave", m_pUndoSaveCheckBox->isChecked());
    MP_UI_SetUndoSave(0);
    anythingChanged();
    put("compression/undoamountindex", m_pUndoMaxAmount->currentIndex());
    put("compression/undosafetymem", m_pUndoSafetySpinBox->value());
    put("ToolTips/enabled", checkState(m_pToolTipsCheckBox));
    put("ProgressBar/m_pProgressBarComboBox", m_pProgressBarComboBox->currentIndex());
    put("fileformat/m_pFFjpgQualitySlider", m_pFFjpgQualitySlider->getValueRelative());
    put("fileformat/m_pFFjpgProgressiveCheckBox", m_pFFjpgProgressiveCheckBox->isChecked());
    put("fileformat/m_pFFjpgOptimizeCheckBox", m_pFFjpgOptimizeCheckBox->isChecked());
    put("fileformat/m_pFFtifCompressionComboBox", m_pFFtifCompressionComboBox->currentIndex());
    put("fileformat/m_pFFpngCompressionComboBox", m_pFFpngCompressionComboBox->currentIndex());
    put("fileformat/m_pFFpngInterlaceCheckBox", m_pFFpngInterlaceCheckBox->isChecked());
    put("automatics/m_pAutoFirstImageComboBox", m_pAutoFirstImageComboBox->currentIndex());
    put("automatics/m_pAutoSafeBoxCheckBox", m_pAutoSafeBoxCheckBox->isChecked());
    put("automatics/m_pAutoInfoBoxCheckBox", m_pAutoInfoBoxCheckBox->isChecked());
    put("automatics/m_pAutoUndoRAWCheckBox", m_pAutoUndoRAWCheckBox->isChecked());
    put("automatics/m_pAutoUndoHDRpaintCheckBox", m_pAutoUndoHDRpaintCheckBox->isChecked());
    put("automatics/m_pAutoUndoStencilCheckBox", m_pAutoUndoStencilCheckBox->isChecked());
    put("automatics/m_pAutoUndoSelectivePaintCheckBox", m_pAutoUndoSelectivePaintCheckBox->isChecked());
    put("automatics/m_pAutoRawDevOnImportCheckBox", m_pAutoRawDevOnImportCheckBox->isChecked());
    put("automatics/m_pAutoSaveImageCropWindowCheckBox", m_pAutoSaveImageCropWindowCheckBox->isChecked());

    // 11. Written through a scratch file and renamed into place: a failed
    // write keeps the previous file and is reported with the file's name.
    const QString path = optionsFilePath();
    bool ok = false;
    QString reason;
    ok = WriteIniAtomically(
        path,
        [&keys](QSettings &settings) {
            settings.clear();
            for (const auto &[key, value] : keys)
                settings.setValue(key, value);
        },
        &reason);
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

void HDROptionsWindow::confirmClicked()
{
    applyClicked();
    accept();
}

void HDROptionsWindow::cancelClicked()
{
    loadSettings();
    reject();
}

void HDROptionsWindow::defaultClicked()
{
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

QString HDROptionsWindow::getValidEditorPath(int row) const
{
    if (row < 0 || row > 3)
        return QString();
    const QString text = m_pExternalEditorEdit[row]->text();
    return Helper::IsExecutableRegularFile(text) ? text : QString();
}

QString HDROptionsWindow::getExternalEditorName(int row) const
{
    return row >= 0 && row < 4 ? m_sExternalEditorName[row] : QString();
}

QString HDROptionsWindow::getExportPrefix() const { return m_pExportPrefixEdit->text(); }
QString HDROptionsWindow::getExportSuffix() const { return m_pExportSuffixEdit->text(); }

QString HDROptionsWindow::getExportFormatExtension() const
{
    static const char *const kExtensions[3] = {".tif", ".jpg", ".tiff"};
    const int index = m_pExportFormatComboBox->currentIndex();
    return QLatin1String(kExtensions[index >= 0 && index < 3 ? index : 1]);
}

bool HDROptionsWindow::isUseOriginalPath() const { return m_pUseOriginalPathCheckBox->isChecked(); }

int HDROptionsWindow::getMaxUndoLevels() const
{
    static const int kLimits[6] = {1, 5, 10, 20, 50, 134217727};
    const int index = m_pUndoMaxAmount->currentIndex();
    return kLimits[index >= 0 && index < 6 ? index : 5];
}

double HDROptionsWindow::getUndoSafetyMargin() const { return m_pUndoSafetySpinBox->value(); }

void HDROptionsWindow::selectExternalEditor(unsigned index)
{
    if (index > 3)
        return;
    for (unsigned i = 0; i < 4; ++i)
        m_pExternalEditorCheckBox[i]->setChecked(i == index);
    m_iExternalEditorIndex = int(index);
}

bool HDROptionsWindow::isSafetyQueryEnabled() const { return m_pAutoSafeBoxCheckBox->isChecked(); }
bool HDROptionsWindow::isGammaViewChecked() const { return m_pGammaViewCheckBox->isChecked(); }
bool HDROptionsWindow::isToolTipsEnabled() const { return m_pToolTipsCheckBox->checkState() == Qt::Checked; }

int HDROptionsWindow::getProgressChoice() const
{
    const int index = m_pProgressBarComboBox->currentIndex();
    return index >= 0 ? index : 3;
}

bool HDROptionsWindow::isAutoRawDevOnImport() const { return m_pAutoRawDevOnImportCheckBox->isChecked(); }
bool HDROptionsWindow::isAutoSaveImageCropWindow() const { return m_pAutoSaveImageCropWindowCheckBox->isChecked(); }
bool HDROptionsWindow::isAutoUndoRAW() const { return m_pAutoUndoRAWCheckBox->isChecked(); }
bool HDROptionsWindow::isAutoUndoStencil() const { return m_pAutoUndoStencilCheckBox->isChecked(); }
bool HDROptionsWindow::isAutoUndoSelectivePaint() const { return m_pAutoUndoSelectivePaintCheckBox->isChecked(); }
float HDROptionsWindow::getJpegQualityRelative() const { return m_pFFjpgQualitySlider->getValueRelative(); }
bool HDROptionsWindow::isJpegOptimize() const { return m_pFFjpgOptimizeCheckBox->isChecked(); }
bool HDROptionsWindow::isJpegProgressive() const { return m_pFFjpgProgressiveCheckBox->isChecked(); }

int HDROptionsWindow::getTiffCompressionIndex() const
{
    const int index = m_pFFtifCompressionComboBox->currentIndex();
    return index >= 0 ? index : 3;
}

int HDROptionsWindow::getPngCompressionIndex() const
{
    const int index = m_pFFpngCompressionComboBox->currentIndex();
    return index >= 0 ? index : 2;
}

bool HDROptionsWindow::isPngInterlace() const { return m_pFFpngInterlaceCheckBox->isChecked(); }

// ---- The progress choice for reporting threads ------------------------------------

void HDROptionsWindow::updateThreadMirrors()
{
    const bool live = g_pOptionsWindow == this;
    g_displayChoice.store(live && m_pProgressBarComboBox ? getProgressChoice() : -1, std::memory_order_relaxed);
    g_gammaView.store(live && m_pGammaViewCheckBox && m_pGammaViewCheckBox->isChecked(), std::memory_order_relaxed);
}

bool HDROptionsWindow::gammaViewMirror()
{
    return g_gammaView.load(std::memory_order_relaxed);
}

int HDROptionsWindow::displayChoiceMirror()
{
    return g_displayChoice.load(std::memory_order_relaxed);
}
