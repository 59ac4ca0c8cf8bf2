// The options dialog and "options.ini": the first-run defaults, the load
// rules against hostile files, Apply/Cancel/Default, the editor and export
// name rules, the luminance conversion and the copies other threads read.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/QLineEditExt.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "formats/image_file_writer.h"
#include "session/options_model.h"
#include "tests/common/test_env.h"

// Reaches the dialog's controls as a user would.
class OptionsWindowTestAccess
{
public:
    // The window pointer is borrowed, so a helper must not outlive its window. Each accessor reads
    // the dialog's member pointer when called, and the controls stay owned by the dialog.
    explicit OptionsWindowTestAccess(HDROptionsWindow *w) : w(w) {}
    HDROptionsWindow *w;
    HDRSlider *jpeg() const { return w->m_pFFjpgQualitySlider; }
    GUI::QLineEditExt *prefix() const { return w->m_pExportPrefixEdit; }
    GUI::QLineEditExt *suffix() const { return w->m_pExportSuffixEdit; }
    QLabel *exportName() const { return w->m_pExportNameLabel; }
    GUI::CComboBox *exportFormat() const { return w->m_pExportFormatComboBox; }
    QCheckBox *useOriginalPath() const { return w->m_pUseOriginalPathCheckBox; }
    QCheckBox *editorBox(int i) const { return w->m_pExternalEditorCheckBox[i]; }
    GUI::QLineEditExt *editorEdit(int i) const { return w->m_pExternalEditorEdit[i]; }
    GUI::QLineEditExt *pathEdit(int i) const { return w->m_pPathEdit[i]; }
    QCheckBox *openCL() const { return w->m_pOpenCLCheckBox; }
    QDoubleSpinBox *gamma() const { return w->m_pGammaSpinBox; }
    QDoubleSpinBox *freeSpace() const { return w->m_pUndoSafetySpinBox; }
    GUI::CComboBox *progress() const { return w->m_pProgressBarComboBox; }
    GUI::CComboBox *tiff() const { return w->m_pFFtifCompressionComboBox; }
    QCheckBox *safeBox() const { return w->m_pAutoSafeBoxCheckBox; }
    QCheckBox *gammaView() const { return w->m_pGammaViewCheckBox; }
    QTabWidget *tabs() const { return w->m_pTabWidget; }
    QPushButton *apply() const { return w->m_pApplyButton; }
    HDRSlider *red() const { return w->m_pLuminanceRSlider; }
    HDRSlider *green() const { return w->m_pLuminanceGSlider; }
    HDRSlider *blue() const { return w->m_pLuminanceBSlider; }
    GUI::CComboBox *preset() const { return w->m_pLuminancePresetsComboBox; }
    HDRSlider *quality() const { return w->m_pQualitySlider; }
    QLabel *qualityLabel() const { return w->m_pQualityLabel; }
    // A user's move of a slider: its value, then its notification.
    static void move(HDRSlider *s, int value)
    {
        // Setting the value silently and then emitting once gives the dialog a single notification
        // with the final value already in place. Tests that need a starting position without any
        // reaction call setValueSilently() alone.
        s->setValueSilently(value);
        emit s->valueUpdated();
    }
};

namespace {

using Access = OptionsWindowTestAccess;

// Gives each test a start without "options.ini", with calculation mode MP_CALCMODE_NONE and with
// warnings collected in a list. The file lies at one fixed path under the home folder, so two of
// these tests running at once against the same home would disturb each other.
class OptionsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mode is engine-wide state that the dialog itself changes, so the value found here is
        // put back in TearDown for whatever test runs next.
        m_oldMode = MP_UI_GetCalcForceMode();
        // OpenCL counts as usable: the "OpenCL verwenden" box is enabled.
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        QDir().mkpath(folder());
        removeFile();
        warnings.clear();
        // Recording the text in place of a real message box keeps a test from waiting for a click.
        // The list is a static member, so the lambda can reach it without a capture, and it must
        // be cleared before each test.
        HDROptionsWindow::s_warningBox = [](QWidget *, const QString &text) { warnings.push_back(text); };
    }
    void TearDown() override
    {
        removeFile();
        HDROptionsWindow::s_warningBox = m_oldBox;
        MP_UI_SetCalcForceMode(m_oldMode);
    }
    static QString folder() { return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/"); }
    static QString file() { return folder() + QStringLiteral("options.ini"); }
    static void removeFile()
    {
        // Usually the path is a plain file, which this call deletes. One test makes a folder of
        // the same name, which QFile::remove() cannot delete, so the recursive removal follows; it
        // does no harm when there is no folder.
        QFile::remove(file());
        QDir(file()).removeRecursively();
    }
    static void writeKeys(std::initializer_list<std::pair<const char *, QVariant>> keys)
    {
        // The local QSettings writes its keys out when it is destroyed at the end of this
        // function, so the file is complete before a test constructs the window. The part of a key
        // before the slash becomes the INI section.
        QSettings s(file(), QSettings::IniFormat);
        for (const auto &[key, value] : keys)
            s.setValue(QLatin1String(key), value);
    }
    // A missing key yields an invalid QVariant, which toInt() reads as 0 and toBool() as false.
    static QVariant stored(const char *key) { return QSettings(file(), QSettings::IniFormat).value(key); }

    static inline std::vector<QString> warnings;
    int m_oldMode = 0;
    // The initialiser runs when the fixture is constructed, before SetUp replaces the hook, so it
    // holds the real box for TearDown to restore.
    decltype(HDROptionsWindow::s_warningBox) m_oldBox = HDROptionsWindow::s_warningBox;
};

TEST_F(OptionsWindowTest, FirstStartWritesTheDefaults)
{
    HDROptionsWindow w;
    ASSERT_TRUE(QFileInfo::exists(file()));
    QSettings s(file(), QSettings::IniFormat);
    // An exact count catches a key that is dropped as well as one that is added. A new option has
    // to raise this number, and the same number in the hostile file test.
    EXPECT_EQ(s.allKeys().size(), 37);
    // Keys keep their case (INI keys are case-sensitive here).
    EXPECT_TRUE(s.contains(QStringLiteral("OpenCL/activated")));
    EXPECT_FALSE(s.contains(QStringLiteral("opencl/activated")));
    // This box is stored as a number, 2 for on (the value of Qt::Checked) and 0 once switched off,
    // while the automatics boxes below are read as booleans.
    EXPECT_EQ(s.value("OpenCL/activated").toInt(), 2);
    EXPECT_EQ(s.value("ToolTips/enabled").toInt(), 2);
    EXPECT_EQ(s.value("external/exportsuffix").toString(), QStringLiteral("Tavorin"));
    EXPECT_EQ(s.value("external/saveformat").toInt(), 1);
    EXPECT_EQ(s.value("fileformat/m_pFFtifCompressionComboBox").toInt(), 3);
    EXPECT_EQ(s.value("ProgressBar/m_pProgressBarComboBox").toInt(), 3);
    EXPECT_EQ(s.value("fileformat/m_pFFpngCompressionComboBox").toInt(), 2);
    EXPECT_EQ(s.value("compression/undoamountindex").toInt(), 5);
    EXPECT_TRUE(s.value("automatics/m_pAutoSafeBoxCheckBox").toBool());
    EXPECT_FALSE(s.value("automatics/m_pAutoUndoRAWCheckBox").toBool());
    EXPECT_NEAR(s.value("gamma/value").toDouble(), 2.2, 1e-9);
    // The engine got the gamma and the calculation mode; undo-save stays 0.
    EXPECT_FLOAT_EQ(MP_UI_GetGamma(), 2.2f);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_NONE);
    EXPECT_EQ(MP_UI_GetUndoSave(), 0);
    // The default undo amount index 5 yields this limit, which is 2^27 - 1. The hostile file test
    // expects the same limit for a stored index of -1.
    EXPECT_EQ(w.getMaxUndoLevels(), 134217727);
    EXPECT_TRUE(w.lastWriteSucceeded());
}

TEST_F(OptionsWindowTest, EveryJpegPositionSurvivesApplyAndReachesTheWriter)
{
    HDROptionsWindow w;
    Access a(&w);
    for (int v = 10; v <= 100; ++v) {
        a.jpeg()->setValueSilently(v);
        w.applyClicked();
        // Moving the slider away first means loadSettings() has to bring the position back from
        // the file. Without the reset, a load that left the slider alone would pass too.
        a.jpeg()->resetToDefault();
        w.loadSettings();
        EXPECT_EQ(a.jpeg()->value(), v);
        // The file holds a relative value, and the image writer turns it back into a whole quality
        // by its own conversion. Both must round to the same position, or a picture would be saved
        // with another quality than the dialog shows.
        EXPECT_EQ(JpegQuality(0, w.model().jpegQualityRelative()), v) << "position " << v;
    }
}

TEST_F(OptionsWindowTest, ApplyWritesExactlyWhatTheModelHolds)
{
    // Off the controls' grids on purpose: the gamma's decimal, whole GiB and
    // the JPEG slider's positions.
    writeKeys({{"gamma/value", 1.87},
               {"compression/undosafetymem", 2.4},
               {"fileformat/m_pFFjpgQualitySlider", 0.123456},
               {"external/exportsuffix", QStringLiteral("Fertig")},
               {"automatics/m_pAutoUndoStencilCheckBox", true},
               {"ToolTips/enabled", 7}});
    // The model is declared before the window that uses it, so it is destroyed after it. The
    // window must work on this object and not on a model of its own, which the address check below
    // confirms.
    COptionsModel model;
    HDROptionsWindow w(nullptr, &model);
    EXPECT_EQ(&w.model(), &model);
    Access a(&w);
    a.progress()->setCurrentIndex(0);
    a.tiff()->setCurrentIndex(1);
    w.applyClicked();
    ASSERT_TRUE(w.lastWriteSucceeded());
    EXPECT_EQ(model.progressChoice(), 0);
    EXPECT_EQ(model.tiffCompressionIndex(), 1);
    EXPECT_TRUE(model.autoUndoStencil());
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray windowBytes = written.readAll();

    const QString copy = TestEnv::makeTempDir(QStringLiteral("model-copy")) + QStringLiteral("/options.ini");
    // Only the path changes, so the model's own save() writes the same settings to a second file
    // without touching the one Apply wrote.
    model.setFilePath(copy);
    ASSERT_TRUE(model.save());
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Comparing bytes covers all keys at once, including the text form of the numbers and the
    // values that were adjusted on loading.
    EXPECT_EQ(saved.readAll(), windowBytes);
}

TEST(OptionsModelJpegGrid, SnapsAsTheQualitySliderDoes)
{
    // The range 10 to 100 in steps of 1 has to match the dialog's JPEG slider, since the model
    // repeats that rounding without having a slider.
    HDRSlider slider(nullptr, QString(), QString(), QString(), QString(), 10, 100, 1, 1, true, QString(), false);
    // 2001 samples fall on 91 positions, about 22 for each, so values on both sides of the
    // rounding borders are compared and not just the exact positions.
    for (int i = 0; i <= 2000; ++i) {
        const float t = float(i) / 2000.0f;
        slider.setValueRelative(t);
        EXPECT_FLOAT_EQ(COptionsModel::snappedJpegRelative(t), slider.getValueRelative()) << t;
        // A snapped value stays where it is.
        slider.setValueRelative(COptionsModel::snappedJpegRelative(t));
        // Snapping has to be stable: if a snapped value could move again, the stored quality would
        // drift with repeated loading and saving.
        EXPECT_FLOAT_EQ(COptionsModel::snappedJpegRelative(t), slider.getValueRelative()) << t;
    }
}

TEST_F(OptionsWindowTest, ExportNameRules)
{
    HDROptionsWindow w;
    Access a(&w);
    // In the first row ':' and '*' each become '_', giving "my_file_", and the joining '_' then
    // makes the double underscore before "Dateiname". A space is kept. An empty prefix or suffix
    // drops out together with its joining underscore, so the last row is just the name and its
    // ending.
    const struct { const char *prefix, *suffix; int format; const char *prefixAfter, *preview; } cases[] = {
        {"my:file*", "", 2, "my_file_", "-> <b>my_file__Dateiname.tiff</b>"},
        {"my file", "", 0, "my file", "-> <b>my file_Dateiname.tif</b>"},
        {"Export", "final", 1, "Export", "-> <b>Export_Dateiname_final.jpg</b>"},
        {"", "", 2, "", "-> <b>Dateiname.tiff</b>"},
    };
    for (const auto &c : cases) {
        a.exportFormat()->setCurrentIndex(c.format);
        a.prefix()->setText(QString::fromUtf8(c.prefix));
        a.suffix()->setText(QString::fromUtf8(c.suffix));
        EXPECT_EQ(a.prefix()->text(), QString::fromUtf8(c.prefixAfter));
        EXPECT_EQ(a.exportName()->text(), QString::fromUtf8(c.preview));
    }
    // The name controls follow "Exportdateien im Originalpfad speichern".
    a.useOriginalPath()->click();
    EXPECT_FALSE(a.useOriginalPath()->isChecked());
    // The dialog is never shown here, so isVisible() would be false in any case. isHidden() tells
    // whether the control itself was hidden.
    EXPECT_TRUE(a.prefix()->isHidden());
    EXPECT_TRUE(a.exportName()->isHidden());
}

// The export format combo offers the registry's send-to formats by their
// stored index, and the model hands send-to the chosen ending.
TEST_F(OptionsWindowTest, ExportFormatsAreTheRegistrysSendToFormats)
{
    HDROptionsWindow w;
    Access a(&w);
    // The position in this list is the number kept in "external/saveformat", where the default 1
    // means ".jpg". Reordering the formats would change what existing settings files select.
    const struct { const char *text, *suffix; } rows[] = {
        {"TIF 8-Bit (*.tif)", ".tif"}, {"Jpeg 8-Bit (*.jpg)", ".jpg"}, {"TIFF 16-Bit (*.tiff)", ".tiff"}};
    // This has to stop the test on a mismatch, because the loop below runs to the combo's count
    // and indexes rows with it.
    ASSERT_EQ(a.exportFormat()->count(), int(std::size(rows)));
    for (int i = 0; i < a.exportFormat()->count(); ++i) {
        EXPECT_EQ(a.exportFormat()->itemText(i), QString::fromUtf8(rows[i].text));
        EXPECT_EQ(a.exportFormat()->itemData(i).toString(), QLatin1String(rows[i].suffix));
        a.exportFormat()->setCurrentIndex(i);
        EXPECT_EQ(w.model().sendToSuffix(), QLatin1String(rows[i].suffix));
    }
}

TEST_F(OptionsWindowTest, StoredEditorRowOutsideZeroToThreeLoadsAsRowZero)
{
    // A bad row is not moved to the nearest valid one: 7 gives row 0, not row 3. Text that is no
    // number also gives 0, while 2 and 3 are taken as stored.
    const struct { QVariant stored; int row; } cases[] = {
        {7, 0}, {-1, 0}, {QStringLiteral("zwei"), 0}, {2, 2}, {3, 3}};
    for (const auto &c : cases) {
        // The window of the previous round has left a full settings file behind, so each case
        // starts again from a file with its one key.
        removeFile();
        writeKeys({{"external/index", c.stored}});
        HDROptionsWindow w;
        Access a(&w);
        EXPECT_EQ(w.getExternalEditorIndex(), c.row) << c.stored.toString().toStdString();
        // The index and the boxes have to agree: just the box of the chosen row is checked and the
        // other three are clear.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.editorBox(i)->isChecked(), i == c.row);
    }
}

TEST_F(OptionsWindowTest, EditorBoxesKeepExactlyOneChecked)
{
    HDROptionsWindow w;
    Access a(&w);
    a.editorBox(2)->click();
    EXPECT_EQ(w.getExternalEditorIndex(), 2);
    EXPECT_FALSE(a.editorBox(0)->isChecked());
    // Clicking the checked one falls back to row 0.
    a.editorBox(2)->click();
    EXPECT_EQ(w.getExternalEditorIndex(), 0);
    EXPECT_TRUE(a.editorBox(0)->isChecked());
    w.selectExternalEditor(3);
    EXPECT_EQ(w.getExternalEditorIndex(), 3);
    // An index outside 0 to 3 is ignored here and the selection stays at 3. That differs from a
    // bad row in the file, which loads as row 0.
    w.selectExternalEditor(4);
    EXPECT_EQ(w.getExternalEditorIndex(), 3);
}

TEST_F(OptionsWindowTest, EditorPathMustBeAnExecutableFileAndNotTheProgram)
{
    HDROptionsWindow w;
    Access a(&w);
    const QString dir = TestEnv::makeTempDir(QStringLiteral("editors"));
    const QString program = dir + QStringLiteral("/editor");
    const QString plain = dir + QStringLiteral("/editor.txt");
    for (const QString &path : {program, plain}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // Both files have the same contents, but only this one gets the execute permission, so the
    // contents cannot be what decides.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A folder is refused although folders normally carry the execute permission themselves, so
    // the rule needs a regular file as well. A missing file and an empty path read as no editor.
    const struct { QString path; bool valid; } cases[] = {
        {program, true}, {plain, false}, {dir, false}, {dir + QStringLiteral("/missing"), false}, {QString(), false}};
    for (const auto &c : cases) {
        // Row 0 is selected by default, so its text is what selectedEditorPath() judges. The model
        // answers with an empty string for a path it does not accept.
        a.editorEdit(0)->setText(c.path);
        EXPECT_EQ(w.model().selectedEditorPath(), c.valid ? c.path : QString()) << c.path.toStdString();
    }

    // The program itself, written with backslashes in one row and as it is in
    // another: both rows are cleared with a single warning.
    const QString self = QCoreApplication::applicationFilePath();
    QString backslashed = self;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    a.editorEdit(2)->setText(self);
    EXPECT_TRUE(a.editorEdit(2)->text().isEmpty());
    // Filling row 2 may already have added a warning, so the list is emptied to count only those
    // of the combined check below.
    warnings.clear();
    {
        // With signals blocked, setting the texts does not start the check that cleared row 2 at
        // once. Both rows therefore still hold the program's path when anythingChanged() runs, and
        // one pass has to handle them together.
        const QSignalBlocker b1(a.editorEdit(1)), b3(a.editorEdit(3));
        a.editorEdit(1)->setText(backslashed);
        a.editorEdit(3)->setText(self);
    }
    w.anythingChanged();
    EXPECT_TRUE(a.editorEdit(1)->text().isEmpty());
    EXPECT_TRUE(a.editorEdit(3)->text().isEmpty());
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(OptionsWindowTest, OpenCLOffTakesEffectOnApplyAndSurvivesCancelAndRestart)
{
    {
        HDROptionsWindow w;
        Access a(&w);
        ASSERT_TRUE(a.openCL()->isEnabled());
        EXPECT_TRUE(a.openCL()->isChecked());
        a.openCL()->setChecked(false);
        w.applyClicked();
        EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
        // Cancel goes back to the last applied state, not to the state the dialog opened with, so
        // the box stays off after the Apply above.
        w.cancelClicked();
        EXPECT_FALSE(a.openCL()->isChecked());
        EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
    }
    // A restart with OpenCL usable keeps the stored "off".
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    // The first window left the engine in CPU mode, and a window constructed in that mode treats
    // OpenCL as unusable. Setting the mode back first makes this a test of the stored choice and
    // not of that leftover.
    HDROptionsWindow again;
    EXPECT_FALSE(Access(&again).openCL()->isChecked());
    // Loading the stored "off" puts the engine back into CPU mode during construction, without an
    // Apply.
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_CPU);
    EXPECT_EQ(stored("OpenCL/activated").toInt(), 0);
}

TEST_F(OptionsWindowTest, OpenCLUnusableHidesItsGroup)
{
    // The mode must be set before the window is constructed, since it decides there whether OpenCL
    // can be offered.
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    HDROptionsWindow w;
    Access a(&w);
    EXPECT_FALSE(a.openCL()->isEnabled());
    EXPECT_FALSE(a.openCL()->isChecked());
    EXPECT_TRUE(a.openCL()->parentWidget()->isHidden());
}

TEST_F(OptionsWindowTest, DefaultResetsOnlyTheVisiblePage)
{
    HDROptionsWindow w;
    Access a(&w);
    a.tiff()->setCurrentIndex(0);
    a.jpeg()->setValueSilently(50);
    a.progress()->setCurrentIndex(1);
    w.applyClicked();
    // Page 2 holds the TIFF and JPEG controls, and the progress choice is on another page. All
    // three were moved off their defaults and applied, so the one that keeps its value shows how
    // far the reset reaches.
    a.tabs()->setCurrentIndex(2);
    w.defaultClicked();
    EXPECT_EQ(a.tiff()->currentIndex(), 3);
    EXPECT_EQ(a.jpeg()->value(), 95);
    EXPECT_EQ(a.progress()->currentIndex(), 1);
    // Nothing is written before Apply.
    EXPECT_EQ(stored("fileformat/m_pFFtifCompressionComboBox").toInt(), 0);
}

TEST_F(OptionsWindowTest, ResultPathRules)
{
    HDROptionsWindow w;
    Access a(&w);
    EXPECT_EQ(w.getResultPath(), QString());
    const QString results = TestEnv::makeTempDir(QStringLiteral("results"));
    // Row 3 is the results folder and row 0 the projects folder; the test of the keyed reader ties
    // them to "paths/results" and "paths/projects".
    a.pathEdit(3)->setText(results);
    EXPECT_EQ(w.getResultPath(), results);
    // A folder that has gone reads as none set, never as the working folder.
    QDir(results).removeRecursively();
    // The check is made when the path is read, so a folder deleted after it was entered already
    // counts as unset.
    EXPECT_EQ(w.getResultPath(), QString());
    EXPECT_EQ(w.getDefaultPath(7), QString());
}

// The window's routines read folders and boxes by key; before the options
// window exists, and for keys it does not know, nothing is set.
TEST_F(OptionsWindowTest, ReaderTakesFoldersAndBoxesByKey)
{
    COptionsModel reader;
    EXPECT_EQ(reader.folderOf("paths/results"), QString());
    // This box is on by default once a window exists, yet a model without a window answers false.
    // A caller therefore cannot tell "off" from "not loaded yet".
    EXPECT_FALSE(reader.checkedOf("automatics/m_pAutoSafeBoxCheckBox"));

    HDROptionsWindow w(nullptr, &reader);
    Access a(&w);
    const QString results = TestEnv::makeTempDir(QStringLiteral("reader-results"));
    const QString projects = TestEnv::makeTempDir(QStringLiteral("reader-projects"));
    a.pathEdit(3)->setText(results);
    a.pathEdit(0)->setText(projects);
    EXPECT_EQ(reader.folderOf("paths/results"), results);
    EXPECT_EQ(reader.folderOf("paths/projects"), projects);
    // Keys must match in full, so "paths" alone finds no folder. A null key is allowed and also
    // yields an empty string.
    for (const char *unknown : {"paths/other", "paths", "", static_cast<const char *>(nullptr)})
        EXPECT_EQ(reader.folderOf(unknown), QString()) << (unknown ? unknown : "null");

    a.safeBox()->setChecked(true);
    EXPECT_TRUE(reader.checkedOf("automatics/m_pAutoSafeBoxCheckBox"));
    a.safeBox()->setChecked(false);
    EXPECT_FALSE(reader.checkedOf("automatics/m_pAutoSafeBoxCheckBox"));
    EXPECT_EQ(reader.checkedOf("gamma/view"), reader.gammaView());
    EXPECT_FALSE(reader.checkedOf("automatics/unknown"));
    EXPECT_FALSE(reader.checkedOf(nullptr));
}

TEST_F(OptionsWindowTest, HostileFilesKeepEachKeysDefault)
{
    // Binary garbage: every key keeps its default, and Apply writes a clean file.
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray garbage;
        // 131 is odd, so the formula runs through all 256 byte values before it repeats, 16 times
        // over the 4096 bytes. The file is the same in every run: it starts with 7, then 138.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 131 + 7) & 0xff));
        f.write(garbage);
    }
    {
        HDROptionsWindow w;
        Access a(&w);
        EXPECT_EQ(a.exportFormat()->currentIndex(), 1);
        EXPECT_EQ(a.tiff()->currentIndex(), 3);
        EXPECT_EQ(a.jpeg()->value(), 95);
        EXPECT_EQ(w.getExternalEditorIndex(), 0);
        // No Apply has run at this point. Construction alone leaves a file with exactly the known
        // number of keys, so none made from the garbage remains.
        EXPECT_EQ(QSettings(file(), QSettings::IniFormat).allKeys().size(), 37);
    }

    // Out-of-range, NaN and wrong-typed values, and a 1 MB path.
    removeFile();
    const QString longPath = QStringLiteral("/") + QString(1 << 20, QLatin1Char('a'));
    // Bad values are replaced by the default and not clamped: a JPEG value of 7.5 gives position
    // 95, not 100, and format 99 gives 1, not the last format. NaN needs care because every
    // ordered comparison with it is false, so a plain "below minimum or above maximum" test would
    // let it through.
    writeKeys({{"external/saveformat", 99},
               {"gamma/value", std::numeric_limits<double>::quiet_NaN()},
               {"fileformat/m_pFFjpgQualitySlider", 7.5},
               {"fileformat/m_pFFtifCompressionComboBox", QStringLiteral("LZW")},
               {"ProgressBar/m_pProgressBarComboBox", -1},
               {"compression/undoamountindex", -1},
               {"compression/undosafetymem", std::numeric_limits<double>::infinity()},
               {"automatics/m_pAutoSafeBoxCheckBox", QStringLiteral("vielleicht")},
               {"paths/results", longPath}});
    HDROptionsWindow w;
    Access a(&w);
    EXPECT_EQ(a.exportFormat()->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(a.gamma()->value(), 2.2);
    EXPECT_EQ(a.jpeg()->value(), 95);
    EXPECT_EQ(a.tiff()->currentIndex(), 3);
    EXPECT_EQ(a.progress()->currentIndex(), 3);
    EXPECT_EQ(w.getMaxUndoLevels(), 134217727);
    EXPECT_TRUE(a.safeBox()->isChecked());
    // Longer than the edit holds: not cut short, left empty.
    EXPECT_EQ(a.pathEdit(3)->text(), QString());
    // The correction also reaches the file during construction: 99 has been replaced by the
    // default 1 before the user applies anything.
    EXPECT_EQ(stored("external/saveformat").toInt(), 1);
}

TEST_F(OptionsWindowTest, UnwritableFileIsReportedByNameAndLeftInPlace)
{
    // "options.ini" is a folder: start-up keeps the defaults and only logs.
    QDir().mkpath(file());
    // A file inside the folder shows whether saving removed or emptied what was in its way. It
    // must still be there after both the start-up write and the Apply.
    QFile canary(file() + QStringLiteral("/canary"));
    ASSERT_TRUE(canary.open(QIODevice::WriteOnly));
    canary.close();
    HDROptionsWindow w;
    EXPECT_TRUE(warnings.empty());
    // The failed start-up write opens no box but is still recorded, so callers can ask for it.
    EXPECT_FALSE(w.lastWriteSucceeded());
    EXPECT_EQ(Access(&w).tiff()->currentIndex(), 3);
    // The user's Apply says so in a box naming the file.
    w.applyClicked();
    // Stops the test when no warning came, since the next line reads the first entry.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].contains(file()));
    EXPECT_TRUE(QFileInfo(file()).isDir());
    EXPECT_TRUE(QFileInfo::exists(file() + QStringLiteral("/canary")));
}

TEST_F(OptionsWindowTest, FullDiskKeepsTheOldFileAndSaysSo)
{
    HDROptionsWindow w;
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Makes sure that half the size is still a real amount of data, so the write fails partway and
    // not at its first byte.
    ASSERT_GT(before.size(), 200);
    Access(&w).tiff()->setCurrentIndex(1);
    // Room for half the file: the Apply warns with the file's name.
    const int result = TestEnv::runWithFileSizeLimit(before.size() / 2, [&] {
        w.applyClicked();
        // The three conditions are folded into one number for the limited run to hand back: 1 when
        // there is a single warning, it names the file and the write counts as failed.
        return warnings.size() == 1 && warnings[0].contains(file()) && !w.lastWriteSucceeded() ? 1 : 0;
    });
    EXPECT_EQ(result, 1);
    // The file is opened again to read what is on disk now. Saving must not cut the old file short
    // before the new contents are complete, or these bytes would be lost.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(OptionsWindowTest, LuminanceConversion)
{
    HDROptionsWindow w;
    Access a(&w);
    // Start: "Linear", equal weights in the engine on the first apply; a run
    // without the window applies the same start weights.
    EXPECT_EQ(a.preset()->currentIndex(), 1);
    float start[3] = {0, 0, 0};
    COptionsModel::defaultLuminanceWeights(&start[0], &start[1], &start[2]);
    EXPECT_FLOAT_EQ(start[0], a.red()->getValueRelative());
    EXPECT_FLOAT_EQ(start[1], a.green()->getValueRelative());
    EXPECT_FLOAT_EQ(start[2], a.blue()->getValueRelative());
    // Lopsided weights are put into the engine first, so the thirds read back below can only come
    // from applyLuminanceWeights().
    MP_UI_SetLuminanceWeights(1.0f, 0.0f, 0.0f);
    w.applyLuminanceWeights();
    float r = 0, g = 0, b = 0;
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(g, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(b, 1.0f / 3.0f, 1e-6);

    // Set for a run: the engine follows, the preset stays.
    w.setLuminanceWeights(0.5f, 0.25f, 0.25f);
    MP_UI_GetLuminanceWeights(&r, &g, &b);
    EXPECT_NEAR(r, 0.5f, 1e-6);
    EXPECT_NEAR(g, 0.25f, 1e-6);
    EXPECT_NEAR(b, 0.25f, 1e-6);
    // The preset still says "Linear" although the weights are no longer equal: a run's weights do
    // not count as a choice by the user.
    EXPECT_EQ(a.preset()->currentIndex(), 1);

    // Moving one slider shares the rest by the others' ratio.
    const struct { int g0, b0, red, green, blue; } cases[] = {
        {60, 20, 60, 30, 10}, {30, 30, 100, 0, 0}, {0, 0, 40, 30, 30}};
    // The three sliders share 100. Red at 60 leaves 40, and green and blue at 60 to 20 split it 3
    // to 1 into 30 and 10. Red at 100 leaves 0 for both. With both others at 0 there is no ratio
    // to divide by, so the remaining 60 is halved into 30 and 30.
    for (const auto &c : cases) {
        // Green and blue are placed silently, because a notification from them would start a
        // sharing of its own and spoil the starting ratio.
        a.green()->setValueSilently(c.g0);
        a.blue()->setValueSilently(c.b0);
        Access::move(a.red(), c.red);
        EXPECT_EQ(a.red()->value(), c.red);
        EXPECT_EQ(a.green()->value(), c.green);
        EXPECT_EQ(a.blue()->value(), c.blue);
        // A slider moved by hand turns the preset to entry 0, "Benutzer", unlike weights set for a
        // run.
        EXPECT_EQ(a.preset()->currentIndex(), 0);
    }
    // "Benutzer" changes no slider.
    a.preset()->setCurrentIndex(0);
    EXPECT_EQ(a.red()->value(), 40);
}

TEST_F(OptionsWindowTest, QualityPreviewSizeFollowsTheQuality)
{
    HDROptionsWindow w;
    Access a(&w);
    // The larger size comes first, so the second move has to shrink a picture that is already
    // there, from 95 by 95 down to 40 by 40.
    const struct { int quality, side; } cases[] = {{200, 95}, {1, 40}};
    for (const auto &c : cases) {
        Access::move(a.quality(), c.quality);
        const QPixmap p = a.qualityLabel()->pixmap();
        EXPECT_EQ(p.width(), c.side);
        EXPECT_EQ(p.height(), c.side);
    }
}

TEST_F(OptionsWindowTest, FreeSpaceBoxTakesItsRangeBeforeItsValue)
{
    double total = -1, freeGiB = -1;
    // The path is passed in the file system's own 8-bit encoding. If the query fails and total
    // stays at -1, the two comparisons that depend on the disk are skipped.
    MP_UI_GetDiskSpace(QFile::encodeName(folder()).constData(), &total, &freeGiB);
    HDROptionsWindow w;
    Access a(&w);
    if (total > 0) {
        // The default is a tenth of the disk in whole units and at least 1: 2000.5 gives 200, and
        // 5 gives 1 because 0.5 is cut to 0. A QDoubleSpinBox starts with a maximum of 99.99 and
        // limits a value when it is set, so 200 would be cut down if the range came later.
        EXPECT_EQ(a.freeSpace()->value(), std::max(1.0, std::trunc(total / 10.0)));
        EXPECT_EQ(a.freeSpace()->maximum(), std::max(1.0, std::trunc(total)));
    }
    EXPECT_GE(a.freeSpace()->minimum(), 1.0);
}

TEST_F(OptionsWindowTest, ThreadCopiesFollowTheControlsAndTheWindowsLife)
{
    // -1 stands for "no window" and must hold before the first window as well as after the last
    // one is gone.
    EXPECT_EQ(HDROptionsWindow::displayChoiceMirror(), -1);
    {
        HDROptionsWindow w;
        Access a(&w);
        EXPECT_EQ(HDROptionsWindow::displayChoiceMirror(), 3);
        a.progress()->setCurrentIndex(1);
        int seen = -5;
        std::thread reader([&seen] { seen = HDROptionsWindow::displayChoiceMirror(); });
        // Joining before seen is read makes the plain int safe to share between the two threads.
        // Its start value -5 is none of the results expected here, so a read that never happened
        // would show.
        reader.join();
        EXPECT_EQ(seen, 1);
        a.gammaView()->setChecked(true);
        EXPECT_TRUE(HDROptionsWindow::gammaViewMirror());
        EXPECT_EQ(g_pOptionsWindow, &w);
    }
    // The global pointer and the copies are cleared when the window is destroyed, so a later
    // reader gets the "no window" values and not a dangling pointer.
    EXPECT_EQ(g_pOptionsWindow, nullptr);
    EXPECT_EQ(HDROptionsWindow::displayChoiceMirror(), -1);
    EXPECT_FALSE(HDROptionsWindow::gammaViewMirror());
}

TEST_F(OptionsWindowTest, ShowingStartsOnTheFirstTabWithApplyDisabled)
{
    HDROptionsWindow w;
    Access a(&w);
    a.tabs()->setCurrentIndex(3);
    a.progress()->setCurrentIndex(0);
    // A change made while the dialog is still hidden also enables Apply, which gives the reset on
    // showing something to undo.
    EXPECT_TRUE(a.apply()->isEnabled());
    w.show();
    EXPECT_EQ(a.tabs()->currentIndex(), 0);
    EXPECT_FALSE(a.apply()->isEnabled());
    EXPECT_FALSE(w.wasApplied());
    // Switching the safety queries off while shown warns and keeps the change.
    warnings.clear();
    a.safeBox()->setChecked(false);
    // The warning only informs: the box stays unchecked and the model has already taken over the
    // change.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(w.model().safetyQueries());
    // OK applies, writes the file and closes the dialog in one call, and wasApplied() then tells
    // the caller that this was not a cancel.
    w.confirmClicked();
    EXPECT_TRUE(w.wasApplied());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(stored("automatics/m_pAutoSafeBoxCheckBox").toBool());
}

} // namespace


namespace {

TEST_F(OptionsWindowTest, EinstellungenRunsTheWindowsOptionsDialog)
{
    // Answers the recovery question with "no", so constructing the main window cannot stop at a
    // dialog.
    HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
    {
        HDRMainWindow window(0, QString(), QString());
        HDROptionsWindow *options = window.optionsWindow();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(g_pOptionsWindow, options);
        EXPECT_EQ(options->objectName(), QStringLiteral("options_window"));
        EXPECT_EQ(options->optionsFilePath(), window.getSettingsPath() + QStringLiteral("options.ini"));
        // The user edits the TIFF compression and presses OK.
        QTimer::singleShot(0, options, [options] {
            // Index 2 differs from the default 3, so the stored value checked below proves that
            // this edit was saved.
            Access(options).tiff()->setCurrentIndex(2);
            options->confirmClicked();
        });
        // properties() runs the dialog and returns after it is closed. The zero timer queued above
        // fires inside the dialog's event loop and presses OK; without it the call would wait for
        // a user.
        window.properties();
        EXPECT_TRUE(options->wasApplied());
        EXPECT_FALSE(options->isVisible());
        EXPECT_EQ(stored("fileformat/m_pFFtifCompressionComboBox").toInt(), 2);
    }
    // The options window goes away with its main window at the end of the block, and the global
    // pointer has to be reset with it.
    EXPECT_EQ(g_pOptionsWindow, nullptr);
    HDRMainWindow::s_askRecoverProject = nullptr;
}

} // namespace
