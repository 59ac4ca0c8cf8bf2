// The HDR operator dock without a main window: the catalogue it lists, the
// preset table over a 25-operator catalogue, smoothing, the export buttons,
// fusion mode, the de-ghosting mirror of the import options, the dynamic-range
// label, and the project section with its edge cases.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>

#include <clocale>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "docks/HDROperatorDockWidget.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "session/session.h"
#include "tests/common/test_env.h"

namespace {

// Builds the dock over small catalogues written to a temporary folder and drives it through its
// widgets and slots, with no window around it. A CSession shared by the fixture receives what the
// dock changes and feeds it what a project load or an outside caller sets, so many tests compare
// both sides. Parameter values are checked as one block of 11 slots with 256 floats each. The
// catalogue path and the exposure services are shared by the whole process, so each test must put
// them back. Signal spies are created after the dock is built, which keeps signals from its
// construction out of the counts.
constexpr int kBlockFloats = 11 * 256;

// The default of 0.5 shows as 50 on the 0..100 slider. The order is passed as text so that a case
// can hand in something that is not a number.
QString parameterXml(int visible, const QString &order, const QString &type = QStringLiteral("slider"),
                     const QString &name = QStringLiteral("P"), const QString &def = QStringLiteral("0.5"))
{
    // The first arg call fills %1; the second fills %2 to %5 in one pass, so a percent sign inside
    // an inserted text is not taken for a placeholder.
    return QStringLiteral("<parameter visible=\"%1\" order=\"%2\" type=\"%3\" name=\"%4\" low=\"\" high=\"\" "
                          "style=\"\" tooltip=\"\" unit=\"%%\" min=\"0\" max=\"100\" default=\"%5\" grating=\"0\"/>")
        .arg(visible)
        .arg(order, type, name, def);
}

// The attributes are inserted as given, which lets a case leave one out, such as visible.
QString operatorXml(const QString &attributes, const QString &parameters)
{
    return QStringLiteral("<operator ") + attributes + QStringLiteral(">") + parameters +
           QStringLiteral("</operator>");
}

// Five visible 0..100 sliders in document order.
QString fiveSliders()
{
    // The order equals the position in the document, so slot j is also the j-th slider on the
    // page.
    QString out;
    for (int j = 0; j < 5; ++j)
        out += parameterXml(1, QString::number(j), QStringLiteral("slider"), QStringLiteral("S%1").arg(j));
    return out;
}

// Both %1 take n. If operators 0 to 24 are added in turn, row 7 is therefore "Op7" with kernel
// "K7".
QString listedOperator(int n, const QString &parameters)
{
    return operatorXml(QStringLiteral("visible=\"1\" version=\"0\" name=\"Op%1\" kernel=\"K%1\"").arg(n), parameters);
}

// The session stays the same across several build calls in one test, while the dock is replaced
// each time.
class HDROperatorDockTest : public ::testing::Test
{
protected:
    void SetUp() override { m_dir = TestEnv::makeTempDir(QStringLiteral("hdr-op-dock")); }
    // The dock goes first, while the static settings it was built with are still in place.
    // Resetting the exposure services also drops a callback that may refer to a local variable of
    // the finished test.
    void TearDown() override
    {
        dock.reset();
        HDROperatorDockWidget::setCatalogueFile(QString());
        HDROperatorDockWidget::s_askQuestion = nullptr;
        SetExposureServices(SExposureServices());
    }
    // Builds the dock from the text (the shipped catalogue when null); the
    // console output of the construction is kept.
    void build(const QString *catalogue = nullptr, bool raw = false)
    {
        if (catalogue) {
            const QString path = m_dir + QStringLiteral("/HDROperators.xml");
            QFile f(path);
            // A failed assertion here returns from build alone; the calling test carries on with
            // the dock it had before.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Raw text is written without the surrounding operators element, so a case can supply
            // a file that breaks off in the middle.
            f.write(raw ? catalogue->toUtf8()
                        : (QStringLiteral("<?xml version=\"1.0\"?><operators>") + *catalogue +
                           QStringLiteral("</operators>"))
                              .toUtf8());
            f.close();
            // The path has to be set before the dock is constructed, because the constructor reads
            // the catalogue.
            HDROperatorDockWidget::setCatalogueFile(path);
        } else {
            HDROperatorDockWidget::setCatalogueFile(QString());
        }
        std::ostringstream captured;
        std::streambuf *old = std::cout.rdbuf(captured.rdbuf());
        // Without this reset the old dock would stay alive until the new one is complete, and two
        // docks would exist on one session for a moment.
        dock.reset();
        dock = std::make_unique<HDROperatorDockWidget>(QStringLiteral("HDR Algorithmen"), nullptr, &session);
        // The old buffer must be back before the string stream goes out of scope, or std::cout
        // would write into a destroyed buffer.
        std::cout.rdbuf(old);
        log = QString::fromStdString(captured.str());
    }
    void build25()
    {
        QString ops;
        for (int n = 0; n < 25; ++n)
            ops += listedOperator(n, fiveSliders());
        build(&ops);
    }
    // Slot s starts at float s * 256, and its first float belongs to the current operator. Slot 2
    // is thus found at index 512.
    std::vector<float> block() const
    {
        // The fill of -1 exposes floats that the dock leaves unwritten, since the tests expect 0
        // for unused ones.
        std::vector<float> b(kBlockFloats, -1.0f);
        dock->getOperatorParameters(b.data());
        return b;
    }
    // The slots of row 0's sliders in page order.
    std::vector<int> pageSlots(int row) const
    {
        // The outer loop walks the page and the inner one looks up the slot, so the result is in
        // page order, not slot order. Parameters with the orders 1, 0, 0 give 1, 2, 0. A row
        // without a page gives an empty list.
        std::vector<int> out;
        QWidget *page = dock->pageStack()->widget(row);
        for (int i = 0; page && i < page->layout()->count(); ++i)
            for (int slot = 0; slot < 11; ++slot)
                if (page->layout()->itemAt(i)->widget() == dock->parameterSlider(row, slot))
                    out.push_back(slot);
        return out;
    }
    // The project section through the session, as a project save and open
    // run it.
    void save(QSettings &project) { WriteHdrOperatorSection(&project, session.hdrOperatorSettings()); }
    // The dock is not called here; it has to pick the loaded values up from the session.
    void load(QSettings &project) { session.openHdrOperatorSection(&project); }
    QStringList presetTexts() const
    {
        QStringList out;
        for (int i = 0; i < dock->presetComboBox()->count(); ++i)
            out << dock->presetComboBox()->itemText(i);
        return out;
    }

    QString m_dir;
    QString log;
    // Declared before the dock so that it outlives it: members are destroyed in reverse order, and
    // the dock holds a pointer to the session.
    CSession session;
    std::unique_ptr<HDROperatorDockWidget> dock;
};

// ------------------------------------------------------------ catalogue

TEST_F(HDROperatorDockTest, ShippedCatalogueOffersOnePresetForTheAveragingOperator)
{
    build();
    EXPECT_EQ(HDROperatorDockWidget::instance(), dock.get());
    // Asserted, not expected, because the rest of the test works on row 0.
    ASSERT_EQ(dock->operatorCount(), 1);
    EXPECT_EQ(dock->getCurrentOperatorKernel(), QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(presetTexts(), QStringList{QStringLiteral("HDR Preset Durchschintt")});
    // ResetPreset's index 3 does not exist: no current entry, and its lines.
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), -1);
    EXPECT_TRUE(log.contains(QStringLiteral("------------------------------------\n"
                                            "HDROperatorDockWidget::ResetPreset()\n"
                                            "------------------------------------\n")));
    // Only "Entrauschung" (slot 2) is a slider, at its default 0.
    EXPECT_EQ(pageSlots(0), std::vector<int>{2});
    std::vector<float> b = block();
    for (int i = 0; i < kBlockFloats; ++i)
        ASSERT_EQ(b[size_t(i)], 0.0f) << i;

    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    // The combo stood at -1, so choosing entry 0 is a change and applies the preset, which emits
    // one signal.
    dock->presetComboBox()->setCurrentIndex(0);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(dock->parameterSlider(0, 2)->value(), 20);
    b = block();
    // Index 512 is slot 2, current operator: slider value 20 of 100 arrives as 0.2.
    for (int i = 0; i < kBlockFloats; ++i)
        ASSERT_EQ(b[size_t(i)], i == 512 ? 0.2f : 0.0f) << i;
    EXPECT_FALSE(dock->isPresetModified());
    // Row 0: the smoothing combo offers only "individuell".
    EXPECT_FALSE(dock->smoothingComboBox()->isEnabled());
    EXPECT_EQ(dock->smoothingComboBox()->count(), 1);
}

// A slot number is the position of the parameter in the document, whether or not its neighbours
// get a slider; the order attribute decides just the place on the page. In the case of bad
// parameters, the fifth one alone is valid and keeps slot 4.
TEST_F(HDROperatorDockTest, CatalogueFixtures)
{
    const QString five = fiveSliders();
    QString twelve;
    for (int j = 0; j < 12; ++j)
        twelve += parameterXml(1, QString::number(j));
    struct Case
    {
        const char *name;
        QString xml;
        QStringList kernels;            // listed, in order
        std::vector<int> slotsOfRow0;   // sliders of the first listed operator, page order
        bool raw = false;
    } cases[] = {
        {"version 201 is not listed, 200 is",
         operatorXml("visible=\"1\" version=\"201\" name=\"A\" kernel=\"KA\"", five) +
             operatorXml("visible=\"1\" version=\"200\" name=\"B\" kernel=\"KB\"", five),
         {"KB"}, {0, 1, 2, 3, 4}},
        {"visible 0 or missing is not listed",
         operatorXml("visible=\"0\" version=\"0\" name=\"A\" kernel=\"KA\"", five) +
             operatorXml("version=\"0\" name=\"B\" kernel=\"KB\"", five) + listedOperator(3, five),
         {"K3"}, {0, 1, 2, 3, 4}},
        {"all parameters hidden: an empty page",
         listedOperator(0, parameterXml(0, "0") + parameterXml(0, "1")), {"K0"}, {}},
        {"equal order: both, in document order",
         listedOperator(0, parameterXml(1, "1") + parameterXml(1, "0") + parameterXml(1, "0")), {"K0"}, {1, 2, 0}},
        {"12 parameters: the 12th is skipped", listedOperator(0, twelve), {"K0"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"bad order or type: no slider",
         listedOperator(0, parameterXml(1, "x") + parameterXml(1, "5") + parameterXml(1, "-1") +
                               parameterXml(1, "0", "combo") + parameterXml(1, "1")),
         {"K0"}, {4}},
        {"a truncated file", QStringLiteral("<?xml version=\"1.0\"?><operators>") + listedOperator(0, five) +
                                 QStringLiteral("<operator visible=\"1\" version=\"0\" name=\"B\" kern"),
         {"K0"}, {0, 1, 2, 3, 4}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build(&c.xml, c.raw);
        QStringList kernels;
        // The kernel is kept in the user data of each list item, so this reads what the dock
        // listed and in which order.
        for (int i = 0; i < dock->operatorList()->count(); ++i)
            kernels << dock->operatorList()->item(i)->data(Qt::UserRole).toString();
        // A parse error is reported; the operators read before it are listed.
        EXPECT_EQ(log.contains(QStringLiteral("ERROR in HDROperators.xml: ")), c.raw) << log.toStdString();
        EXPECT_EQ(kernels, c.kernels);
        EXPECT_EQ(pageSlots(0), c.slotsOfRow0);
        EXPECT_EQ(dock->operatorCount(), kernels.size());
        EXPECT_EQ(dock->pageStack()->count(), kernels.size());
        // A page without sliders still has to fill the whole block with zeros.
        if (c.slotsOfRow0.empty()) {
            const std::vector<float> b = block();
            for (float v : b)
                ASSERT_EQ(v, 0.0f);
        }
    }
    // The 12th parameter is named on the console.
    build(&cases[4].xml);
    EXPECT_TRUE(log.contains(QStringLiteral("parameter 11 of operator K0 skipped"))) << log.toStdString();
}

TEST_F(HDROperatorDockTest, WithoutOperatorsEverythingIsEmptyAndInert)
{
    const QString none;
    // The string is empty but the pointer is not null, so this writes a catalogue without
    // operators instead of choosing the shipped one.
    build(&none);
    EXPECT_EQ(dock->operatorCount(), 0);
    EXPECT_EQ(dock->presetComboBox()->count(), 0);
    EXPECT_TRUE(dock->getCurrentOperatorKernel().isEmpty());
    const std::vector<float> b = block();
    for (float v : b)
        ASSERT_EQ(v, 0.0f);
    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    // The slots are called directly with indexes that the empty combos could not deliver. None of
    // them may emit an update.
    dock->comboBoxIndexChanged(5);
    dock->smoothingSelected(2);
    dock->resetAllParameters();
    dock->updateSmoothingCombo();
    EXPECT_EQ(updated.count(), 0);
    EXPECT_TRUE(dock->isPresetModified());
    QSettings project(m_dir + QStringLiteral("/empty.ini"), QSettings::IniFormat);
    // Nothing is compared afterwards; saving and loading just have to get through without an
    // operator row.
    save(project);
    load(project);
}

// ------------------------------------------------------- presets (25 operators)

TEST_F(HDROperatorDockTest, EveryPresetSelectsItsRowAndFillsTheFirstFiveRows)
{
    build25();
    ASSERT_EQ(dock->presetComboBox()->count(), HDROperatorDockWidget::kPresetCount);
    EXPECT_EQ(dock->presetComboBox()->itemText(3), QStringLiteral("HDR Preset Entropie weich"));
    EXPECT_EQ(dock->presetComboBox()->itemText(77), QStringLiteral("HDR Preset DetailRevealLUM weich"));
    // Entry 3 is shown at construction but not applied: the reset that
    // follows selects row 1 at its defaults, which differ from entry 3, so
    // the combo shows entry 0.
    EXPECT_EQ(dock->operatorList()->currentRow(), 1);
    EXPECT_EQ(dock->parameterSlider(1, 4)->value(), 50);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);

    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    for (int k = 0; k < HDROperatorDockWidget::kPresetCount; ++k) {
        SCOPED_TRACE(k);
        // A combo box reports a change of index, not the choice of the entry it already shows.
        // Entry 0 is on display when the loop starts and would otherwise be skipped.
        if (dock->presetComboBox()->currentIndex() == k)  // already shown: choose it through its slot
            dock->comboBoxIndexChanged(k);
        else
            dock->presetComboBox()->setCurrentIndex(k);
        // Element 0 of a preset is the operator row, and elements 1 to 5 are the values of slots 0
        // to 4.
        const float *preset = HDROperatorDockWidget::presetRow(k);
        EXPECT_EQ(dock->operatorList()->currentRow(), int(preset[0]));
        EXPECT_EQ(dock->pageStack()->currentIndex(), int(preset[0]));
        const std::vector<float> b = block();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(b[size_t(i * 256)], preset[i + 1]) << "slot " << i;
        EXPECT_FALSE(dock->isPresetModified());
        EXPECT_EQ(dock->presetComboBox()->currentIndex(), k);
    }
    // One per preset, and one per change of operator row (25 rows from row 1 on).
    EXPECT_EQ(updated.count(), HDROperatorDockWidget::kPresetCount + 25);
}

TEST_F(HDROperatorDockTest, PresetsOfferedFollowTheListedOperators)
{
    const QString three = listedOperator(0, fiveSliders()) + listedOperator(1, fiveSliders()) +
                          listedOperator(2, fiveSliders());
    build(&three);
    // The number of presets grows with the catalogue: one operator offers 1, these three offer 9,
    // and 25 offer all kPresetCount.
    EXPECT_EQ(dock->presetComboBox()->count(), 9);
    EXPECT_EQ(dock->presetComboBox()->itemText(8), QStringLiteral("HDR Preset LumDist sehr weich"));
}

TEST_F(HDROperatorDockTest, MovingASliderShowsEntryZeroAndAppliesNothing)
{
    build25();
    dock->presetComboBox()->setCurrentIndex(10);  // Farbmix weich, row 3
    ASSERT_EQ(dock->operatorList()->currentRow(), 3);
    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    HDRSlider *slider = dock->parameterSlider(3, 1);
    // Setting the value alone does not count as a user's move, so the signal is emitted by hand.
    slider->setValue(70);
    emit slider->valueUpdated();
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
    // Had entry 0 been applied as well as shown, the row would have jumped to operator 0 and the
    // slider would have lost its 70.
    EXPECT_EQ(dock->operatorList()->currentRow(), 3);
    EXPECT_EQ(slider->value(), 70);
    // One update for the move; the combo changing to entry 0 adds none.
    EXPECT_EQ(updated.count(), 1);
    EXPECT_TRUE(dock->isPresetModified());

    // Another operator than the preset's counts as modified too.
    dock->presetComboBox()->setCurrentIndex(12);
    dock->operatorList()->setCurrentRow(5);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
}

// The link runs both ways: the value of slot 4 picks the combo entry, and choosing an entry moves
// slot 4. Values that match no entry show as "individuell".
TEST_F(HDROperatorDockTest, SmoothingComboFollowsSlotFourAndSetsIt)
{
    build25();
    dock->operatorList()->setCurrentRow(2);
    HDRSlider *slot4 = dock->parameterSlider(2, 4);
    // The match allows a small difference: 0.255 still counts as "normal", but 0.27 does not.
    struct
    {
        float value;
        const char *shown;
    } cases[] = {{0.255f, "normal"}, {0.27f, "individuell"}, {0.0f, "scharf"}, {0.75f, "sehr weich"}};
    for (const auto &c : cases) {
        slot4->setValueRelative(c.value);
        // The relative setter does not refresh the combo here, so the update is asked for
        // explicitly.
        dock->updateSmoothingCombo();
        EXPECT_EQ(dock->smoothingComboBox()->currentText(), QString::fromUtf8(c.shown)) << c.value;
    }
    EXPECT_EQ(dock->smoothingGroupBox()->title(), QStringLiteral("Op2 Glättung"));

    dock->presetComboBox()->setCurrentIndex(5);
    dock->operatorList()->setCurrentRow(2);
    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    // Entry 3 puts slot 4 at 50. That departs from the preset, so the preset combo falls back to
    // entry 0, all within a single update.
    dock->smoothingComboBox()->setCurrentIndex(3);  // weich
    EXPECT_EQ(slot4->value(), 50);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
    EXPECT_EQ(updated.count(), 1);

    // Row 0: only "individuell", disabled.
    dock->operatorList()->setCurrentRow(0);
    EXPECT_FALSE(dock->smoothingComboBox()->isEnabled());
    EXPECT_EQ(dock->smoothingComboBox()->count(), 1);
}

TEST_F(HDROperatorDockTest, SmoothingWithoutSlotFourSliderChangesNoSlider)
{
    // The operator with two sliders must not be the first, because row 0 has its smoothing combo
    // disabled and would not exercise this path.
    const QString two = listedOperator(0, fiveSliders()) +
                        listedOperator(1, parameterXml(1, "0") + parameterXml(1, "1"));
    build(&two);
    dock->operatorList()->setCurrentRow(1);
    std::vector<float> before = block();
    dock->smoothingComboBox()->setCurrentIndex(4);
    // All 2816 floats are compared, so a value written to a slot that has no slider would be
    // noticed too.
    EXPECT_EQ(block(), before);
}

TEST_F(HDROperatorDockTest, ResetAndDoubleClickRestoreDefaults)
{
    build25();
    dock->parameterSlider(4, 0)->setValue(3);
    dock->parameterSlider(4, 1)->setValue(99);
    // A double click restores the sliders of the clicked operator; 3 and 99 both return to the
    // catalogue default of 0.5, shown as 50.
    dock->itemDoubleClicked(dock->operatorList()->item(4));
    EXPECT_EQ(dock->parameterSlider(4, 0)->value(), 50);
    EXPECT_EQ(dock->parameterSlider(4, 1)->value(), 50);
    // Row 7 and a curve value of 40 are both away from the reset state, so the reset has to move
    // each of them.
    dock->operatorList()->setCurrentRow(7);
    dock->sigmoidSlider()->setValue(40);
    dock->resetAllParameters();
    EXPECT_EQ(dock->operatorList()->currentRow(), 1);
    EXPECT_EQ(dock->sigmoidSlider()->value(), 0);
}

// ------------------------------------------ fusion, de-ghosting, dynamics

TEST_F(HDROperatorDockTest, ExportButtonsFollowTheHostApplication)
{
    build();
    // Lightroom in FILTER mode shows two buttons, 0 and 3. "Photoshop Elements" has its own button
    // 2 and must not also match the plain "Photoshop" button 1.
    struct
    {
        const char *application, *mode;
        bool shown[4];
    } cases[] = {
        {"Photoshop", "", {false, true, false, false}},
        {"Lightroom", "FILTER", {true, false, false, true}},
        {"Photoshop Elements", "", {false, false, true, false}},
        {"none", "", {false, false, false, false}},
    };
    for (const auto &c : cases) {
        dock->setImportApplication(QString::fromLatin1(c.application), QString::fromLatin1(c.mode));
        // The dock is not shown on screen, so isVisible would be false for each button; isHidden
        // reports the button's own state.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!dock->exportButton(i)->isHidden(), c.shown[i]) << c.application << " button " << i;
    }
}

TEST_F(HDROperatorDockTest, ModeButtonTwoSwitchesToIntegralFusion)
{
    build();
    EXPECT_TRUE(dock->fusionModeButton(1)->isChecked());
    EXPECT_EQ(dock->fusionComboBox()->currentIndex(), 0);
    QSignalSpy forced(dock.get(), &HDROperatorDockWidget::operatorUpdatedForced);
    // The button is already checked while the fusion combo is at 0. The click must still switch
    // the mode and leave the button checked.
    dock->fusionModeButton(1)->click();
    EXPECT_EQ(dock->fusionComboBox()->currentIndex(), 1);
    EXPECT_TRUE(dock->fusionModeButton(1)->isChecked());
    EXPECT_FALSE(dock->fusionModeButton(0)->isChecked());
    EXPECT_FALSE(dock->scenarioLabel()->isHidden());
    EXPECT_FALSE(dock->scenarioComboBox()->isHidden());
    // Each click on a mode button asks for one forced update, so the second click brings the count
    // to 2.
    EXPECT_EQ(forced.count(), 1);
    dock->fusionModeButton(0)->click();
    EXPECT_TRUE(dock->fusionModeButton(0)->isChecked());
    EXPECT_TRUE(dock->scenarioComboBox()->isHidden());
    EXPECT_EQ(forced.count(), 2);
}

TEST_F(HDROperatorDockTest, SyncTakesTheImportOptionsWithFullBlendWhileTheirGroupIsOff)
{
    SImportOptions options;
    options.bDeGhost = false;
    options.fDeGhostBlend = 0.3f;
    options.bDeGhostLocal = true;
    options.iDeGhostLocalMethod = 3;
    options.fDeGhostStrength = 0.25f;
    options.bDeGhostPanorama = true;
    SExposureServices services;
    // The lambda refers to the local options, so the change made further down is seen by the next
    // sync without installing the services again.
    services.importOptions = [&options] { return options; };
    SetExposureServices(services);
    build();
    dock->syncDeGhostSettings();
    EXPECT_FALSE(dock->deGhostGroupBox()->isChecked());
    // The stored blend of 0.3 is ignored while bDeGhost is false; the slider shows the full 1.0
    // instead.
    EXPECT_EQ(dock->deGhostBlendSlider()->getValueRelative(), 1.0f);
    EXPECT_TRUE(dock->deGhostLocalCheckBox()->isChecked());
    EXPECT_EQ(dock->deGhostLocalComboBox()->currentIndex(), 3);
    // The method is taken over even though its combo stays disabled until the whole group is on.
    EXPECT_FALSE(dock->deGhostLocalComboBox()->isEnabled());
    EXPECT_EQ(dock->deGhostSlider()->value(), 26);  // 1 + trunc(100 x 0.25)
    EXPECT_TRUE(dock->deGhostPanoramaCheckBox()->isChecked());

    options.bDeGhost = true;
    dock->syncDeGhostSettings();
    EXPECT_TRUE(dock->deGhostGroupBox()->isChecked());
    EXPECT_FLOAT_EQ(dock->deGhostBlendSlider()->getValueRelative(), 0.3f);
    EXPECT_TRUE(dock->deGhostLocalComboBox()->isEnabled());
}

TEST_F(HDROperatorDockTest, DynamicRangeLabelUsesAPointUnderAGermanLocale)
{
    build();
    dock->dynamicRangeLabel()->setText(QStringLiteral("unchanged"));
    dock->updateDynamicRangeLabel();  // no series
    EXPECT_EQ(dock->dynamicRangeLabel()->text(), QStringLiteral("unchanged"));
    {
        // A series the session does not edit is not the dock's.
        CExposureSeries stray;
        stray.m_fDynamicRange = 1023.0f;
        dock->updateDynamicRangeLabel();
        EXPECT_EQ(dock->dynamicRangeLabel()->text(), QStringLiteral("unchanged"));
    }

    // The returned pointer refers to storage that the next setlocale call may overwrite, so the
    // name is copied into a string first.
    const std::string oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, the call fails and leaves the C locale as it was; the Qt
    // default is switched separately below.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // A default-constructed QLocale copies the current default, so it has to be created before
    // that default is replaced.
    const QLocale oldLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        CExposureSeries series;
        session.adoptSeries(&series, false);
        series.m_fDynamicRange = 1023.0f;
        dock->updateDynamicRangeLabel();
        // Both results fit log2(range + 1): 1023 gives 10.00 and 1 gives 1.00, where a plain log2
        // would give 0. The number is padded to five characters, hence the blank before 1.00, and
        // uses a point despite the German locale.
        EXPECT_EQ(dock->dynamicRangeLabel()->text(), QStringLiteral("Dynamik: 1023:1 (10.00 EV)"));
        series.m_fDynamicRange = 1.0f;
        dock->updateDynamicRangeLabel();
        EXPECT_EQ(dock->dynamicRangeLabel()->text(), QStringLiteral("Dynamik: 1:1 ( 1.00 EV)"));
        // The series is about to go out of scope, so the session must let go of it first or it
        // would keep a pointer to a destroyed object.
        session.adoptSeries(nullptr, false);
    }
    // Both locales apply to the whole process and would change number formatting in the tests that
    // run later.
    QLocale::setDefault(oldLocale);
    std::setlocale(LC_NUMERIC, oldNumeric.c_str());
}

TEST_F(HDROperatorDockTest, DynamicsCurveIsDrawnAndTheHiddenGroupsStayHidden)
{
    build();
    EXPECT_EQ(dock->curveLabel()->pixmap().size(), QSize(236, 150));
    EXPECT_TRUE(dock->deGhostGroupBox()->isHidden());
    EXPECT_TRUE(dock->operatorList()->isHidden());
    EXPECT_TRUE(dock->dynamicRangeLabel()->isHidden());
    EXPECT_EQ(dock->height(), 90);
    EXPECT_EQ(dock->presetComboBox()->width(), 242);
    EXPECT_FLOAT_EQ(dock->getHDRDynamics(), 0.5f);
    QSignalSpy forced(dock.get(), &HDROperatorDockWidget::operatorUpdatedForced);
    dock->sigmoidSlider()->setValue(60);
    emit dock->sigmoidSlider()->valueUpdated();
    EXPECT_EQ(forced.count(), 1);
    // The curve slider maps to 0.5 + value / 200: 0 gives 0.5, 60 gives 0.8 and -40 gives 0.3.
    EXPECT_FLOAT_EQ(dock->getHDRDynamics(), 0.8f);
    // Without a main window there is no image to optimise for: nothing moves.
    dock->optimizeHDRDynamics(6.0f);
    EXPECT_EQ(forced.count(), 1);
}

// ------------------------------------------------------------ project section

TEST_F(HDROperatorDockTest, ProjectSectionWritesExactlyItsKeys)
{
    build();
    // The shipped catalogue starts without a current entry. Applying entry 0 gives the section a
    // preset number and the value 0.2 to store.
    dock->presetComboBox()->setCurrentIndex(0);
    dock->deGhostLocalComboBox()->setCurrentIndex(1);
    QSettings project(m_dir + QStringLiteral("/p.ini"), QSettings::IniFormat);
    // Starting from an empty store means the key list holds exactly what this save wrote.
    project.clear();
    save(project);
    QStringList keys = project.allKeys();
    keys.sort();
    // One parameter key appears because slot 2 is the one slider of this operator; row and slot
    // are written with four digits. The fusion mode has no key, so a load cannot bring it back.
    QStringList expected{"OperatorDock/Preset", "OperatorDock/Operator", "OperatorDock/Operator0000/Parameter0002",
                         "OperatorDock/Sigmoid", "OperatorDock/DepthSmooth", "OperatorDock/DepthInverted",
                         "OperatorDock/m_pDeGhostGroupBox", "OperatorDock/m_pDeGhostLocalCheckBox",
                         "OperatorDock/m_pDeGhostLocalComboBox", "OperatorDock/m_pDeGhostBlendSlider",
                         "OperatorDock/m_pDeGhostSlider", "OperatorDock/m_pDeGhostPanoramaCheckBox"};
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(project.value("OperatorDock/Preset").toInt(), 0);
    EXPECT_FLOAT_EQ(project.value("OperatorDock/Operator0000/Parameter0002").toFloat(), 0.2f);
    EXPECT_EQ(project.value("OperatorDock/m_pDeGhostLocalComboBox").toInt(), 1);
}

// Values are changed in the selected operator and in row 24, which is not selected, to show that
// the section covers operators beyond the current one.
TEST_F(HDROperatorDockTest, ProjectRoundTripOverManyOperators)
{
    build25();
    dock->parameterSlider(7, 3)->setValue(33);
    dock->parameterSlider(24, 0)->setValue(91);
    dock->operatorList()->setCurrentRow(7);
    dock->sigmoidSlider()->setValue(-40);
    dock->depthInvertButton()->click();
    dock->deGhostGroupBox()->setChecked(true);
    dock->deGhostSlider()->setValue(80);
    // The slider moves and the group box above are no user's: they reach the
    // session with the next change the user makes.
    dock->deGhostLocalCheckBoxClicked();
    QSettings project(m_dir + QStringLiteral("/many.ini"), QSettings::IniFormat);
    project.clear();
    save(project);
    EXPECT_EQ(project.value("OperatorDock/Preset").toInt(), 0);

    // A new dock starts from the catalogue defaults, so the values checked below must have come
    // through the load.
    build25();
    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy forced(dock.get(), &HDROperatorDockWidget::operatorUpdatedForced);
    QSignalSpy changed(&session, &CSession::hdrOperatorChanged);
    load(project);
    // Loading must not look like editing: the session reports one change, but the dock asks for no
    // recalculation.
    EXPECT_EQ(updated.count() + forced.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(dock->parameterSlider(24, 0)->value(), 91);
    EXPECT_EQ(dock->sigmoidSlider()->value(), -40);
    EXPECT_TRUE(dock->depthInvertButton()->isChecked());
    EXPECT_TRUE(dock->deGhostGroupBox()->isChecked());
    EXPECT_EQ(dock->deGhostSlider()->value(), 80);
    // Selecting row 7 already showed entry 0 (row 7 is no preset's), so the
    // stored entry 0 is no change and is not applied over the loaded values.
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
    EXPECT_EQ(dock->operatorList()->currentRow(), 7);
    EXPECT_EQ(dock->parameterSlider(7, 3)->value(), 33);
    // The session holds what the dock shows, the merge's kernel and rows with it.
    EXPECT_TRUE(session.hdrOperatorSettings() == dock->hdrSettings());
    EXPECT_EQ(session.hdrOperator(), QStringLiteral("K7"));
    // Float 0 of slot 3 belongs to the current operator, row 7, whose slider stands at 33.
    EXPECT_FLOAT_EQ(session.hdrOperatorParams(3)[0], 0.33f);
}

// The session's operator set from outside shows in a dock that has no main
// window, silently; the dock's kernel and rows follow.
TEST_F(HDROperatorDockTest, ShowsTheOperatorTheSessionIsGiven)
{
    build25();
    QSignalSpy updated(dock.get(), &HDROperatorDockWidget::operatorUpdated);
    QSignalSpy changed(&session, &CSession::hdrOperatorChanged);
    // The settings are copied, changed and handed back as a whole, so seven changed fields cause a
    // single change signal.
    SHdrOperatorSettings s = session.hdrOperatorSettings();
    s.row = 12;
    // Parameters are keyed by row and slot: this is slot 1 of operator 12, found again at block
    // index 256 once that row is current.
    s.parameters[{12, 1}] = 0.62f;
    s.preset = 0;
    s.dynamics = 0.3f;
    s.depthSmooth = 0.8f;
    s.deGhostStrength = 1.0f;
    s.fusion = 1;
    session.setHdrOperatorSettings(s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(dock->operatorList()->currentRow(), 12);
    EXPECT_EQ(dock->parameterSlider(12, 1)->value(), 62);
    // 0.3 on the dynamics scale is slider position -40, since 0.5 - 40 / 200 = 0.3.
    EXPECT_EQ(dock->sigmoidSlider()->value(), -40);
    EXPECT_EQ(dock->depthSmoothSlider()->value(), 80);
    EXPECT_TRUE(dock->fusionModeButton(1)->isChecked());
    EXPECT_EQ(dock->getCurrentOperatorKernel(), QStringLiteral("K12"));
    EXPECT_EQ(session.hdrOperator(), QStringLiteral("K12"));
    EXPECT_FLOAT_EQ(block()[256], 0.62f);
    EXPECT_FLOAT_EQ(session.hdrOperatorParams(1)[0], 0.62f);
    // Taking the values over into whole-number sliders must not make the dock differ from what the
    // session was given.
    EXPECT_TRUE(session.hdrOperatorSettings() == dock->hdrSettings());

    // The user's next move changes the session once.
    dock->parameterSlider(12, 1)->setValue(40);
    // setValue moves the slider without telling the session; this slot is what a user's move would
    // reach, and it brings the count to 2.
    dock->parameterSliderValueChanged();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FLOAT_EQ(session.hdrOperatorParams(1)[0], 0.4f);
}

// A project section as the landed program wrote it over the shipped catalogue
// opens with the values that program showed.
TEST_F(HDROperatorDockTest, OpensAProjectSectionOfTheLandedFormat)
{
    build();
    QSettings project(QStringLiteral(TV_SOURCE_DIR "/tests/docks/data/landed_hdr_operator.TavorinProject"),
                      QSettings::IniFormat);
    load(project);
    const SHdrOperatorSettings &s = session.hdrOperatorSettings();
    EXPECT_EQ(s.kernel, QStringLiteral("MP_calcPixelHDRaverage"));
    EXPECT_EQ(s.row, 0);
    // A stored -1 means that no preset is shown, so the stored parameter values stay as they are.
    EXPECT_EQ(s.preset, -1);
    EXPECT_FLOAT_EQ(*s.dynamics, 0.35f);
    EXPECT_FLOAT_EQ(*s.depthSmooth, 0.2f);
    EXPECT_TRUE(s.depthInverted);
    EXPECT_TRUE(s.deGhost);
    EXPECT_FALSE(s.deGhostLocal);
    EXPECT_EQ(s.deGhostMethod, 1);
    EXPECT_EQ(dock->deGhostSlider()->value(), 70);
    // The index splits into the slot, i / 256, and the entry within it, i % 256. Index 512 is slot
    // 2, entry 0, the one stored value.
    for (int i = 0; i < kBlockFloats; ++i)
        ASSERT_FLOAT_EQ(session.hdrOperatorParams(i / 256)[i % 256], i == 512 ? 0.09f : 0.0f) << i;
    EXPECT_TRUE(s == dock->hdrSettings());

    // Written again, the section holds the same keys and values.
    {
        // The inner scope destroys this object, which writes the file, before it is opened again
        // for the comparison.
        QSettings again(m_dir + QStringLiteral("/again.ini"), QSettings::IniFormat);
        save(again);
    }
    const QSettings again(m_dir + QStringLiteral("/again.ini"), QSettings::IniFormat);
    QStringList keys = project.allKeys(), written = again.allKeys();
    keys.sort();
    written.sort();
    EXPECT_EQ(written, keys);
    // The values are compared as text, so a number written with other digits fails even if it is
    // nearly equal.
    for (const QString &key : keys)
        EXPECT_EQ(again.value(key).toString(), project.value(key).toString()) << key.toStdString();
}

TEST_F(HDROperatorDockTest, ProjectLoadEdgeCases)
{
    build();
    QSettings project(m_dir + QStringLiteral("/edge.ini"), QSettings::IniFormat);

    // Nothing stored: minimum sliders, row 0, preset 0 applied, defaults.
    project.clear();
    // Everything is first moved away from its default, so a load that skipped a missing key would
    // leave a visible trace.
    dock->sigmoidSlider()->setValue(70);
    dock->depthSmoothSlider()->setValue(3);
    dock->depthInvertButton()->setChecked(true);
    dock->deGhostGroupBox()->setChecked(true);
    dock->deGhostLocalCheckBox()->setChecked(false);
    dock->fusionModeButton(1)->click();
    load(project);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
    // The missing parameter alone would leave the slider at its minimum; the 20 comes from preset
    // 0, applied afterwards.
    EXPECT_EQ(dock->parameterSlider(0, 2)->value(), 20);
    EXPECT_EQ(dock->sigmoidSlider()->value(), 0);
    EXPECT_EQ(dock->depthSmoothSlider()->value(), 50);
    EXPECT_FALSE(dock->depthInvertButton()->isChecked());
    EXPECT_FALSE(dock->deGhostGroupBox()->isChecked());
    EXPECT_TRUE(dock->deGhostLocalCheckBox()->isChecked());
    EXPECT_EQ(dock->deGhostLocalComboBox()->currentIndex(), 2);
    EXPECT_EQ(dock->deGhostBlendSlider()->value(), 100);
    // The section has no fusion key, so each load returns to mode 0. Button 0 is then the checked
    // one, unlike in a newly built dock.
    EXPECT_EQ(dock->fusionComboBox()->currentIndex(), 0);
    EXPECT_TRUE(dock->fusionModeButton(0)->isChecked());
    EXPECT_FALSE(dock->fusionModeButton(1)->isChecked());
    EXPECT_TRUE(dock->scenarioComboBox()->isHidden());

    // Preset -1: an empty combo, nothing applied.
    project.setValue("OperatorDock/Preset", -1);
    // With preset -1 this value survives and shows as 55; preset 0 would have replaced it with 20.
    project.setValue("OperatorDock/Operator0000/Parameter0002", 0.55f);
    load(project);
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), -1);
    EXPECT_EQ(dock->parameterSlider(0, 2)->value(), 55);

    // Method 3 with the group off: disabled.
    project.setValue("OperatorDock/m_pDeGhostLocalComboBox", 3);
    // The method is restored even though the group is off; it just cannot be changed until the
    // group is switched on.
    project.setValue("OperatorDock/m_pDeGhostGroupBox", false);
    load(project);
    EXPECT_EQ(dock->deGhostLocalComboBox()->currentIndex(), 3);
    EXPECT_FALSE(dock->deGhostLocalComboBox()->isEnabled());
}

TEST_F(HDROperatorDockTest, HostileProjectValuesCountAsMissing)
{
    // With 25 operators the bad parameters can sit in row 3, where preset 0, which belongs to
    // operator 0, does not cover them up.
    build25();
    QSettings project(m_dir + QStringLiteral("/hostile.ini"), QSettings::IniFormat);
    // Values that are not finite count as missing and take the fallback, while finite ones outside
    // the range are limited to it: inf ends at 0, but 1e30 ends at 100 and -7.5 at 0.
    struct
    {
        const char *key;
        QVariant value;
    } values[] = {
        {"OperatorDock/Operator", 99},
        {"OperatorDock/Preset", 500},
        {"OperatorDock/Operator0003/Parameter0001", QStringLiteral("nan")},
        {"OperatorDock/Operator0003/Parameter0002", QStringLiteral("inf")},
        {"OperatorDock/Operator0003/Parameter0003", 1e30},
        {"OperatorDock/Operator0003/Parameter0004", -7.5},
        {"OperatorDock/Sigmoid", QStringLiteral("-inf")},
        {"OperatorDock/DepthSmooth", QStringLiteral("text")},
        {"OperatorDock/m_pDeGhostLocalComboBox", -4},
        {"OperatorDock/m_pDeGhostBlendSlider", QStringLiteral("nan")},
    };
    for (const auto &v : values)
        project.setValue(QString::fromLatin1(v.key), v.value);
    load(project);
    EXPECT_EQ(dock->operatorList()->currentRow(), 0);
    // Preset 0 (operator 0) was applied.
    EXPECT_EQ(dock->presetComboBox()->currentIndex(), 0);
    EXPECT_EQ(dock->parameterSlider(3, 1)->value(), 0);
    EXPECT_EQ(dock->parameterSlider(3, 2)->value(), 0);
    EXPECT_EQ(dock->parameterSlider(3, 3)->value(), 100);
    EXPECT_EQ(dock->parameterSlider(3, 4)->value(), 0);
    EXPECT_EQ(dock->sigmoidSlider()->value(), 0);
    EXPECT_EQ(dock->depthSmoothSlider()->value(), 50);
    // The -4 is not limited to the first entry; it falls back to 2, the same entry as when the key
    // is missing.
    EXPECT_EQ(dock->deGhostLocalComboBox()->currentIndex(), 2);
    EXPECT_EQ(dock->deGhostBlendSlider()->value(), 100);

    project.setValue("OperatorDock/Operator", -5);
    // Without a preset to select a row, row 0 must now come from the handling of the negative
    // operator number itself.
    project.setValue("OperatorDock/Preset", -1);
    load(project);
    EXPECT_EQ(dock->operatorList()->currentRow(), 0);
}

} // namespace
