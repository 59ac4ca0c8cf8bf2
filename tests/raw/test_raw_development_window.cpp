// The import-options dialog: its defaults, "rawdev.ini" read and written
// (whole, partial, hostile), the button rules, the saved group states, the
// white-balance presets, scale and number field, and the ways it closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "raw/HDRRAWDevelopmentWindow.h"

namespace {

class RawDevelopmentWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The current services must be taken before they are replaced. Otherwise TearDown would
        // put back the lambdas below, which point into a fixture that is about to be destroyed.
        m_previous = GetMainWindowServices();
        MainWindowServices services;
        const QString folder = m_dir.path() + QLatin1Char('/');
        services.settingsPath = [folder] { return folder; };
        // m_info plays the info dock: the dialog reads the old text through one function and
        // overwrites it through the other, so a test can see both the replacement and the return
        // of the old text.
        services.infoDockHtml = [this] { return m_info; };
        services.setInfoText = [this](const QString &text) { m_info = text; };
        SetMainWindowServices(services);
    }
    void TearDown() override { SetMainWindowServices(m_previous); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("rawdev.ini")); }
    void writeIni(const QByteArray &text) const
    {
        // The file is flushed and closed when f goes out of scope, so a dialog built after this
        // call finds the whole text. A failed ASSERT leaves just this helper, not the calling
        // test.
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir m_dir;
    MainWindowServices m_previous;
    QString m_info = QStringLiteral("dock text");
};

// Sends a left press, or a drag step if move is set, straight to the widget at column x. There is
// no hit test, so x may lie outside the widget, and the event is handled before the function
// returns.
void press(QWidget *w, int x, bool move = false)
{
    QMouseEvent event(move ? QEvent::MouseMove : QEvent::MouseButtonPress, QPointF(x, 5), w->mapToGlobal(QPointF(x, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

// The temporary folder holds no rawdev.ini yet, so these values are the dialog's own. The other
// tests here rely on them as the fallback for missing or unusable entries.
TEST_F(RawDevelopmentWindow, FirstStartShowsTheDefaults)
{
    HDRRAWDevelopmentWindow w(nullptr);
    EXPECT_EQ(g_pRAWDevelopmentWindow, &w);
    EXPECT_EQ(w.m_pColorspaceComboBox->currentIndex(), 1);
    EXPECT_FALSE(w.m_pColorspaceGroupBox->isChecked());
    EXPECT_FALSE(w.m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_EQ(w.m_pScaleSpinBox->value(), 100.0);
    EXPECT_EQ(w.m_pDenoiseSlider->value(), 25);
    EXPECT_EQ(w.m_pDeGhostLocalComboBox->currentIndex(), 2);
    EXPECT_FALSE(w.m_pDeGhostLocalComboBox->isEnabled());
    // The automatic preset: just above -1 K, the field at 1000 without digits.
    EXPECT_GT(w.m_fWhiteBalanceTemperature, -1.0f);
    // Together with the line above this pins a value strictly between -1 and -0.99. An exact
    // comparison with -1 would miss it; the negative sign is what sets it apart from a real
    // temperature.
    EXPECT_LT(w.m_fWhiteBalanceTemperature, -0.99f);
    EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), 1000);
    EXPECT_TRUE(w.m_pWhiteBalanceSpinBox->styleSheet().contains(QStringLiteral("color: transparent")));
    // Zero means that no image type is chosen; the qualities below also count from zero, but there
    // zero is the first button.
    EXPECT_EQ(w.getImageType(), 0);
    EXPECT_EQ(w.getDenoiseQuality(), 0);
    EXPECT_EQ(w.getAlignQuality(), 1);
    // Only the colour space and the white balance are offered.
    EXPECT_FALSE(w.m_pDeGhostGroupBox->isVisibleTo(&w));
    // The dialog has not been shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the group would appear once the dialog does.
    EXPECT_TRUE(w.m_pWhiteBalanceGroupBox->isVisibleTo(&w));
    EXPECT_TRUE(w.m_pColorspaceGroupBox->isVisibleTo(&w));
}

TEST_F(RawDevelopmentWindow, SavesAllKeysAndReadsThemBack)
{
    {
        // The inner block destroys the first dialog before the second is built, so the values
        // checked below can only have come through the file.
        HDRRAWDevelopmentWindow w(nullptr);
        w.m_pColorspaceGroupBox->setChecked(true);
        w.m_pColorspaceComboBox->setCurrentIndex(2);
        w.m_pScaleSpinBox->setValue(250.0);
        w.m_pDeGhostBlendSlider->setValueRelative(0.8f);
        w.m_pShowAgainCheckBox->setChecked(true);
        w.saveSettings(QStringLiteral("rawdev"));
    }
    QSettings s(iniPath(), QSettings::IniFormat);
    // The count covers the whole file: a control added to or dropped from the saved set fails here
    // even if no line below checks it, and the number must then be changed with it.
    EXPECT_EQ(s.allKeys().size(), 48);
    HDRRAWDevelopmentWindow back(nullptr);
    EXPECT_TRUE(back.m_pColorspaceGroupBox->isChecked());
    EXPECT_EQ(back.m_pColorspaceComboBox->currentIndex(), 2);
    EXPECT_EQ(back.m_pScaleSpinBox->value(), 250.0);
    // The slider may settle on the nearest step instead of exactly 0.8, hence the tolerance.
    EXPECT_NEAR(back.m_pDeGhostBlendSlider->getValueRelative(), 0.8f, 0.01f);
    EXPECT_TRUE(back.m_pShowAgainCheckBox->isChecked());
}

TEST_F(RawDevelopmentWindow, PartialAndHostileFilesChangeOnlyWhatTheyHold)
{
    // Apart from the white-balance group and the three buttons, each entry is unusable in its own
    // way: an index past the end or below zero, text for a number, nan, inf, a number too large
    // for a double, and a word that is no truth value.
    writeIni("[General]\nm_pWhiteBalanceGroupBox=true\n"
             "m_pColorspaceComboBox=7\nm_pScaleComboBox=-1\nm_pDeGhostLocalComboBox=abc\n"
             "m_pAlignmentReduceArtifactsComboBox=-1\nm_pDenoiseSlider=nan\nm_pDeGhostSlider=inf\n"
             "m_pScaleSpinBox=1e999\nm_pDenoiseGroupBox=maybe\nTyp2Button=true\nTyp5Button=true\n"
             "m_pDenoiseQualityButton2=true\n");
    HDRRAWDevelopmentWindow w(nullptr);
    EXPECT_TRUE(w.m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_EQ(w.m_pColorspaceComboBox->currentIndex(), 1);
    // For a QComboBox, -1 is a legal index that means "nothing selected", so a stored -1 has to be
    // turned away explicitly; the box keeps its default entry 4.
    EXPECT_EQ(w.m_pScaleComboBox->currentIndex(), 4);
    EXPECT_EQ(w.m_pDeGhostLocalComboBox->currentIndex(), 2);
    EXPECT_EQ(w.m_pAlignmentReduceArtifactsComboBox->currentIndex(), 0);
    EXPECT_EQ(w.m_pDenoiseSlider->value(), 25);
    // An infinite position must not push the slider to its end; it stays near its default in the
    // middle.
    EXPECT_NEAR(w.m_pDeGhostSlider->getValueRelative(), 0.5f, 0.02f);
    EXPECT_EQ(w.m_pScaleSpinBox->value(), 100.0);
    EXPECT_FALSE(w.m_pDenoiseGroupBox->isChecked());
    // Two image types from the file: the lower number; buttons 1 and 2 of
    // the denoise quality: 1.
    EXPECT_EQ(w.getImageType(), 2);
    EXPECT_EQ(w.getDenoiseQuality(), 1);
    // The options are what the import gets, so they are checked apart from the widgets: a bad
    // entry must not reach them by another way.
    const SImportOptions o = w.importOptions();
    EXPECT_EQ(o.iColorspaceIndex, 1);
    EXPECT_EQ(o.iDeGhostLocalMethod, 2);
    EXPECT_EQ(o.iAlignInterpolation, 0);
    // A nan compares false with everything and could slip through a range check, so finiteness is
    // tested directly.
    EXPECT_TRUE(std::isfinite(o.fDenoiseStrength));
}

// Clicks the buttons as a user would and checks which combinations the dialog lets stand: an image
// type can be switched off again, a quality cannot, and dependent controls follow the boxes they
// belong to.
TEST_F(RawDevelopmentWindow, ButtonRules)
{
    HDRRAWDevelopmentWindow w(nullptr);
    w.show();
    // The image-type group is hidden; its buttons still follow their rule.
    w.m_pImageTypeButtons[3]->click();
    // The type is the array index plus one, so index 3 gives type 4 and 0 stays free for "none".
    EXPECT_EQ(w.getImageType(), 4);
    w.m_pImageTypeButtons[0]->click();
    EXPECT_EQ(w.getImageType(), 1);
    w.m_pImageTypeButtons[0]->click();
    EXPECT_EQ(w.getImageType(), 0);
    // Exactly one quality after a click, also on the checked one (the
    // controls of an unchecked group are disabled).
    w.m_pDenoiseGroupBox->setChecked(true);
    w.m_pAlignmentGroupBox->setChecked(true);
    w.m_pDenoiseQualityButton3->click();
    EXPECT_EQ(w.getDenoiseQuality(), 2);
    w.m_pDenoiseQualityButton3->click();
    EXPECT_EQ(w.getDenoiseQuality(), 2);
    w.m_pAlignmentQualityButton4->click();
    EXPECT_EQ(w.getAlignQuality(), 3);
    // setChecked() goes round the click rule and leaves no button checked, a state no click
    // produces. The getter then falls back to 1, the default quality.
    for (QPushButton *b : {w.m_pAlignmentQualityButton1, w.m_pAlignmentQualityButton2, w.m_pAlignmentQualityButton3,
                           w.m_pAlignmentQualityButton4})
        b->setChecked(false);
    EXPECT_EQ(w.getAlignQuality(), 1);
    // The genetic search only with an alignment kind; the local method only
    // with de-ghosting and the local box.
    EXPECT_FALSE(w.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    w.m_pAlignmentZoomCheckBox->setChecked(true);
    EXPECT_TRUE(w.m_pAlignmentAlignGeneticCheckBox->isEnabled());
    w.m_pDeGhostGroupBox->setChecked(true);
    // Checking a box in code sends no clicked signal, so the slot is called by hand to apply the
    // rule.
    w.deGhostLocalClicked();
    EXPECT_TRUE(w.m_pDeGhostLocalComboBox->isEnabled());
    w.defaultClicked();
    EXPECT_FALSE(w.m_pDeGhostLocalComboBox->isEnabled());
    w.hide();
}

// The states must be saved before they are cleared, since clearing unchecks the groups that
// restoring is to bring back.
TEST_F(RawDevelopmentWindow, GroupStatesComeBack)
{
    HDRRAWDevelopmentWindow w(nullptr);
    w.m_pColorspaceGroupBox->setChecked(true);
    w.m_pDeGhostGroupBox->setChecked(true);
    w.saveGroupStates();
    w.clearGroupStates();
    EXPECT_FALSE(w.m_pColorspaceGroupBox->isChecked());
    EXPECT_FALSE(w.m_pDeGhostGroupBox->isChecked());
    // Options built between clearing and restoring see the groups as switched off.
    EXPECT_FALSE(w.importOptions().bDeGhost);
    w.restoreGroupStates();
    EXPECT_TRUE(w.m_pColorspaceGroupBox->isChecked());
    EXPECT_TRUE(w.m_pDeGhostGroupBox->isChecked());
    // Groups that were off stay off: restoring brings back the saved states and does not simply
    // check everything.
    EXPECT_FALSE(w.m_pWhiteBalanceGroupBox->isChecked());
    EXPECT_FALSE(w.m_pRAWOptionsGroupBox->isChecked());
}

TEST_F(RawDevelopmentWindow, WhiteBalancePresetsScaleAndNumberField)
{
    HDRRAWDevelopmentWindow w(nullptr);
    w.show();
    w.m_pWhiteBalanceGroupBox->setChecked(true);
    // The columns and temperatures below are worked out for a scale of 260 pixels, so another
    // width ends the test here.
    ASSERT_EQ(w.m_pWhiteBalanceLabel->width(), 260);
    // A preset: its temperature, shown in the text colour.
    w.m_pWhiteBalanceListWidget->setCurrentRow(5);
    EXPECT_FLOAT_EQ(w.m_fWhiteBalanceTemperature, 5700.0f);
    EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), 5700);
    EXPECT_FALSE(w.m_pWhiteBalanceSpinBox->styleSheet().contains(QStringLiteral("transparent")));
    EXPECT_FLOAT_EQ(w.importOptions().fWhiteBalanceTemperature, 5700.0f);
    // The scale: the left edge, the last column, dragged beyond the end.
    const struct
    {
        int x;
        bool move;
        float kelvin;
    } clicks[] = {{0, false, 1000.0f}, {259, false, 1000.0f + 15500.0f * 259.0f / 260.0f}, {300, true, 16500.0f}};
    // Column x stands for 1000 + 15500 * x / 260 kelvin. Column 0 gives 1000, column 259 about
    // 16440.4, and column 300 is held at 260, which gives 16500.
    for (const auto &c : clicks) {
        press(w.m_pWhiteBalanceLabel, c.x, c.move);
        EXPECT_NEAR(w.m_fWhiteBalanceTemperature, c.kelvin, 0.5f) << c.x;
        // A free temperature selects the last row, which belongs to no preset. The number field
        // drops the fraction, so 16440.4 shows as 16440.
        EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), w.m_pWhiteBalanceListWidget->count() - 1);
        EXPECT_EQ(w.m_pWhiteBalanceSpinBox->value(), int(w.m_fWhiteBalanceTemperature));
    }
    // The hidden row changes nothing else.
    const float before = w.m_fWhiteBalanceTemperature;
    // Picking from the scale selects this row itself. If the row set a temperature of its own, it
    // would overwrite the one just picked.
    w.whiteBalanceSelected(w.m_pWhiteBalanceListWidget->count() - 1);
    EXPECT_EQ(w.m_fWhiteBalanceTemperature, before);
    // A typed number moves the marker and deselects the presets.
    w.m_pWhiteBalanceListWidget->setCurrentRow(2);
    w.m_pWhiteBalanceSpinBox->setValue(4321);
    // Called directly in place of a finished edit, as the value was set in code and not typed.
    w.whiteBalanceSpinboxUpdated();
    EXPECT_FLOAT_EQ(w.m_fWhiteBalanceTemperature, 4321.0f);
    EXPECT_EQ(w.m_pWhiteBalanceListWidget->currentRow(), w.m_pWhiteBalanceListWidget->count() - 1);
    EXPECT_TRUE(w.m_pWhiteBalanceSpinBox->styleSheet().contains(QStringLiteral("color: black")));
    // Neither preset nor temperature is stored.
    w.saveSettings(QStringLiteral("rawdev"));
    HDRRAWDevelopmentWindow again(nullptr);
    EXPECT_EQ(again.m_pWhiteBalanceListWidget->currentRow(), 0);
    EXPECT_LT(again.m_fWhiteBalanceTemperature, 0.0f);
    w.hide();
}

TEST_F(RawDevelopmentWindow, EveryWayOfClosingSavesAndSyncsTheDock)
{
    HDRRAWDevelopmentWindow w(nullptr);
    int syncs = 0;
    int closed = 0;
    // The dock's values differ from the dialog's defaults, for example local method 3 against 2,
    // so the copy at the end of the test can be told from values that never changed.
    SDeGhostControls dock;
    dock.bGroup = true;
    dock.bLocal = true;
    dock.iLocalMethod = 3;
    dock.fBlend = 0.25f;
    dock.bPanorama = true;
    w.setOperatorDockHooks([&] { return dock; }, [&] { ++syncs; });
    QObject::connect(&w, &HDRRAWDevelopmentWindow::closed, [&] { ++closed; });

    w.show();
    EXPECT_TRUE(m_info.contains(QStringLiteral("HDRRAWDevelopmentWindow ostrel Topic")));
    w.reject();
    // Rejecting leaves the dialog unconfirmed but still writes the settings, syncs the dock, sends
    // closed and puts the dock text back.
    EXPECT_FALSE(w.m_bConfirmed);
    EXPECT_TRUE(QFile::exists(iniPath()));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(m_info, QStringLiteral("dock text"));

    // The panorama switch lives outside the dialog and outlasts the test, so its value is kept
    // here and set again below.
    const int panorama = MP_UI_GetDeGhostPanorama();
    w.show();
    w.m_pDeGhostPanoramaCheckBox->setChecked(true);
    w.confirmClicked();
    EXPECT_TRUE(w.m_bConfirmed);
    EXPECT_EQ(MP_UI_GetDeGhostPanorama(), 1);
    EXPECT_EQ(syncs, 3);  // the confirmation, then the close
    EXPECT_EQ(closed, 2);
    MP_UI_SetDeGhostPanorama(panorama);

    // The dock's de-ghosting into the dialog.
    EXPECT_TRUE(w.updateDeGhostFromOperatorDock());
    // The dialog is closed by now; the values come from the first hook, which returns the dock
    // record filled at the top.
    EXPECT_TRUE(w.m_pDeGhostGroupBox->isChecked());
    EXPECT_EQ(w.m_pDeGhostLocalComboBox->currentIndex(), 3);
    EXPECT_TRUE(w.m_pDeGhostLocalComboBox->isEnabled());
    EXPECT_NEAR(w.m_pDeGhostBlendSlider->getValueRelative(), 0.25f, 0.01f);
}
