// The post-processing dock's construction, frame and stack editing on a small
// fixture catalogue, under a fake main window that counts the recompute
// requests: the logged steps, the list titles and heights, the modes, the
// collapsible states, the chain taken over, and every stack edit keeping row
// i and chain element i in step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>

#include <iostream>
#include <memory>
#include <sstream>

#include "docks/HDRPostProcessingDockWidget.h"
#include "gui/CComboBox.h"
#include "gui/HDRCollapsible.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/spin_boxes.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/docks/pp_dock_test_support.h"

namespace {

// Five operators: two tone-mapping ones and three effects, each with one
// slider (defaults 0.1 .. 0.5) and the combo.
QByteArray fixtureCatalogue()
{
    struct Op
    {
        const char *name, *kernel, *type, *def;
    };
    // The order and the defaults matter to the tests: Alpha stands first, and operators with
    // unknown ids are shown as Alpha; Beta's 0.2 is what a reset must bring back.
    const Op ops[] = {
        {"Alpha", "MP_calcPixelFixtureA", "enhance", "0.1"},
        {"Beta", "MP_calcPixelFixtureB", "color", "0.2"},
        {"Gamma", "MP_calcPixelFixtureC", "smooth", "0.3"},
        {"Tone One", "MP_calcPixelFixtureT1", "tonemapping", "0.4"},
        {"Tone Two", "MP_calcPixelFixtureT2", "tonemapping", "0.5"},
    };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    // The slider is written before the combo, and the tests rely on it: parameters[0] is the
    // slider value and parameters[1] the blend mode with its opacity.
    for (const Op &op : ops)
        xml += QByteArray("<operator visible=\"1\" version=\"14\" name=\"") + op.name + "\" kernel=\"" + op.kernel +
               "\" type=\"" + op.type + "\" pano=\"0\">\n<slider visible=\"1\" name=\"S\" min=\"0\" max=\"100\" default=\"" +
               op.def + "\"/>\n<combo visible=\"1\"/>\n</operator>\n";
    return xml + "</operators>\n";
}

// The fake main window: the dock's parent, counting recompute requests.
class FakeMainWindow : public QMainWindow
{
public:
    // build() connects the dock's two signals to these counters; tests set recomputes to 0 just
    // before the step they measure.
    int recomputes = 0;
    int highlights = 0;
};

// The fixture owns both the window, which owns the dock, and the chain, of which the dock gets
// only a raw pointer. Tests therefore read and edit the chain directly and compare it with the
// dock's rows. A chain must stay alive for as long as the dock may use it.
class PostProcessingDockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_catalogue = std::make_unique<ScopedProgramCatalogue>(fixtureCatalogue(), QStringLiteral("pp-dock"));
        ASSERT_TRUE(m_catalogue->ok());
        m_folder = m_catalogue->folder();
        // The confirmation box off: removals go ahead without a question.
        m_savedServices = GetMainWindowServices();
        // The services are global. Only one entry of the copy is changed, and the saved original
        // goes back in TearDown so that later tests do not inherit the change.
        MainWindowServices services = m_savedServices;
        services.alwaysShowSecurityQueries = [] { return false; };
        SetMainWindowServices(services);
        build();
    }
    // The window goes first and takes the dock with it, while the catalogue, the changed services
    // and the chain still exist.
    void TearDown() override
    {
        window.reset();
        m_catalogue.reset();
        SetMainWindowServices(m_savedServices);
    }
    void build()
    {
        // make_unique alone would construct the new window while the old one and its dock still
        // live. The reset keeps it to one at a time, which matters when a test calls build()
        // again.
        window.reset();
        window = std::make_unique<FakeMainWindow>();
        dock = BuildDockQuietly(window.get(), &log);
        FakeMainWindow *w = window.get();
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, w, [w] { ++w->recomputes; });
        QObject::connect(dock, &HDRPostProcessingDockWidget::highlightDock, w, [w] { ++w->highlights; });
        // Points the settings at the catalogue's folder, so that the ini file the tests write
        // there is the one the dock reads.
        dock->setSettingsPath(m_folder);
    }
    int recomputes() const { return window->recomputes; }
    // The catalogue item of a kernel.
    QListWidgetItem *item(const char *kernel) const
    {
        return dock->catalogueItem(dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel))));
    }
    // Installs a chain of instances of the given kernels; inactive ones by index.
    void installChain(std::initializer_list<const char *> kernels, std::initializer_list<int> inactive = {})
    {
        chain = std::make_unique<CPostProcessing>();
        for (const char *kernel : kernels) {
            const int k = dock->findOperatorIndex(PPOperatorId(QString::fromLatin1(kernel)));
            chain->Operators().push_back(dock->newOperatorInstance(k));
        }
        // The flags are cleared before the hand-over, so the rows take their check marks from them
        // and no check-box change is involved. The indexes must lie within the kernels given.
        for (int i : inactive)
            chain->Operators()[size_t(i)].bActive = false;
        dock->setCurrentPostProcessing(chain.get());
    }
    QStringList chainKernels() const
    {
        QStringList out;
        for (const SPPOperator &op : chain->Operators())
            out << op.kernel;
        return out;
    }
    // The id in UserRole is mapped back through the catalogue, so the result depends on what the
    // rows stand for and not on their text, which a test may rename.
    QStringList rowKernels() const
    {
        QStringList out;
        for (int row = 0; row < dock->stackList()->count(); ++row) {
            const int k = dock->findOperatorIndex(dock->stackList()->item(row)->data(Qt::UserRole).toUInt());
            out << dock->catalogueDefinition(k).kernel;
        }
        return out;
    }
    // Row i and element i name the same operator, with the same active state.
    void expectInStep() const
    {
        // ASSERT leaves only this helper, not the calling test. It comes first because equal lists
        // mean equal lengths, which keeps the index into Operators() in range below.
        ASSERT_EQ(rowKernels(), chainKernels());
        for (int row = 0; row < dock->stackList()->count(); ++row)
            EXPECT_EQ(dock->stackList()->item(row)->checkState() == Qt::Checked,
                      chain->Operators()[size_t(row)].bActive)
                << row;
    }
    void setExpertMode() { dock->expertButton()->click(); }
    // The slider that the page of stack row `row` shows.
    float shownSlider(int row) const
    {
        // There is one page for an operator, shared by all its rows, so the value belongs to the
        // given row only while that row is the loaded one.
        const int k = dock->findOperatorIndex(dock->stackList()->item(row)->data(Qt::UserRole).toUInt());
        return dock->operatorPage(k).sliders.at(0)->getValueRelative();
    }

    std::unique_ptr<ScopedProgramCatalogue> m_catalogue;
    QString m_folder;
    MainWindowServices m_savedServices;
    std::unique_ptr<FakeMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;  // owned by the window
    std::unique_ptr<CPostProcessing> chain;
    QString log;
};

TEST_F(PostProcessingDockTest, ConstructionLogsItsTwentyEightStepsInOrder)
{
    const QStringList expected = {
        "Clear Data", "SetupOptimizerTrends", "InitializeEditingMode", "InitializeExportArea", "InitializeRadarLabel",
        "InitializeExpertInfoArea", "InitializeTonemappingPostprocessList", "InitializeGreyConversion",
        "InitializeFilmtypes", "InitializeMultipleTonemapping", "InitializeImageInfoArea",
        "InitializeQualityInfoArea", "InitializeQualityArea", "InitializeStructureDetection",
        "InitializeOptimizerArea", "InitializeColorTones", "InitializeSelectivePainter", "InitializeStencilPainter",
        "InitializeWebAnimArea", "InitializeFilterStack", "AddEffectsToStackedWidget",
        "Addons AddEffectsToStackedWidget", "AddEffectsToListWidgets", "RecalcExpertInfoArea", "updateListHeader",
        "SetDynamicStyleSheets", "ResetAllFilterButtons", "SetupDockWidgetByMode"};
    QStringList steps;
    // Matches a line such as " 12 ms - Clear Data" and captures "Clear Data". Lines of another
    // shape are skipped, so other output does not disturb the test, while a missing, extra or
    // swapped step does.
    static const QRegularExpression line(QStringLiteral("^ \\d+ ms - (.+)$"));
    for (const QString &text : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            steps << m.captured(1);
    }
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(dock->catalogueSize(), 5);
    EXPECT_EQ(HDRPostProcessingDockWidget::instance(), dock);
    // The later areas are not built; the frame works without them.
    EXPECT_NE(dock->radarSection(), nullptr);
    EXPECT_EQ(dock->getFilmTypeIndex(), 0);
    // Nothing is checked after these calls: they only have to return on a dock that has just been
    // built and has no chain.
    dock->SetupDockWidgetByMode();
    dock->ApplyTonemappingMultipleMode();
    dock->ShowTonemappingMultipleMode();
    // Construction asks for no recompute.
    EXPECT_EQ(recomputes(), 0);
}

TEST_F(PostProcessingDockTest, TitlesCountShownItemsAndTheStackHeightFollowsItsRows)
{
    dock->updateListHeader();
    EXPECT_TRUE(dock->chosenFiltersGroup()->title().endsWith(QStringLiteral(" (0/0)")));
    // With no rows the height is already that of one row: 2 + int(17.9 * 1) = 19. Two rows give 2
    // + int(17.9 * 3) = 2 + 53 = 55, so the factor is the row count plus one.
    EXPECT_EQ(dock->stackList()->height(), 19);
    // The first number of the title counts active entries, the second all of them; B is installed
    // inactive, hence 1/2.
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB"}, {1});
    EXPECT_TRUE(dock->chosenFiltersGroup()->title().endsWith(QStringLiteral(" (1/2)")));
    EXPECT_EQ(dock->stackList()->height(), 55);
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureA", "MP_calcPixelFixtureA", "MP_calcPixelFixtureA",
                  "MP_calcPixelFixtureA", "MP_calcPixelFixtureA", "MP_calcPixelFixtureA", "MP_calcPixelFixtureA",
                  "MP_calcPixelFixtureA"});
    // 2 + int(17.9f * 10): 180, not 181.
    EXPECT_EQ(dock->stackList()->height(), 180);

    // A tone-mapping list of 12 entries, 3 of them hidden.
    QListWidget *tm = dock->tonemappingList();
    while (tm->count() < 12)
        tm->addItem(QStringLiteral("extra %1").arg(tm->count()));
    // Hidden entries still count in the total: 12 entries less 3 hidden ones give 9 of 12.
    for (int i = 0; i < 3; ++i)
        tm->item(i)->setHidden(true);
    dock->updateListHeader();
    const QLabel *headline = nullptr;
    for (QLabel *label : dock->tonemappingSection()->findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("Tonemapping")))
            headline = label;
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->text(), QStringLiteral(" Tonemapping (9/12)"));

    // The list fits its shown entries, at least 69 pixels.
    while (tm->count() > 2)
        delete tm->takeItem(tm->count() - 1);
    // The two entries left are ones hidden above, so none is shown and the lower limit of 69
    // applies. After the next loop four of six entries are shown and the list needs 105.
    dock->updateFilterTMList();
    EXPECT_EQ(tm->height(), 69);
    while (tm->count() < 6)
        tm->addItem(QStringLiteral("more"));
    dock->updateFilterTMList();
    EXPECT_EQ(tm->height(), 105);
}

TEST_F(PostProcessingDockTest, ModesShowTheirSections)
{
    // Finish mode at start: the lists, the stack group and the pages are hidden.
    EXPECT_TRUE(dock->finishButton()->isChecked());
    // isHidden tells whether a widget itself was hidden. isVisible would be of no use here,
    // because the test never shows the window and every child of it would count as invisible.
    EXPECT_TRUE(dock->expertButton()->isHidden());
    EXPECT_TRUE(dock->tonemappingSection()->isHidden());
    EXPECT_TRUE(dock->postProcessSection()->isHidden());
    EXPECT_TRUE(dock->chosenFiltersGroup()->isHidden());
    EXPECT_TRUE(dock->pageStack()->isHidden());

    setExpertMode();
    EXPECT_TRUE(dock->expertButton()->isChecked());
    EXPECT_FALSE(dock->finishButton()->isChecked());
    EXPECT_FALSE(dock->tonemappingSection()->isHidden());
    EXPECT_FALSE(dock->postProcessSection()->isHidden());
    EXPECT_FALSE(dock->chosenFiltersGroup()->isHidden());
    // The pages only while the stack has rows.
    EXPECT_TRUE(dock->pageStack()->isHidden());
    installChain({"MP_calcPixelFixtureA"});
    EXPECT_FALSE(dock->pageStack()->isHidden());
    dock->removeOperator(dock->stackList()->item(0));
    EXPECT_TRUE(dock->pageStack()->isHidden());
    // Adding shows them again.
    dock->addNewOperator(item("MP_calcPixelFixtureB"));
    EXPECT_FALSE(dock->pageStack()->isHidden());

    // Both checked: the finish mode's visibility wins.
    dock->finishButton()->setChecked(true);
    dock->SetupDockWidgetByMode();
    EXPECT_TRUE(dock->tonemappingSection()->isHidden());
    EXPECT_TRUE(dock->chosenFiltersGroup()->isHidden());
    EXPECT_TRUE(dock->pageStack()->isHidden());
    dock->finishButton()->click();
    EXPECT_FALSE(dock->expertButton()->isChecked());
}

TEST_F(PostProcessingDockTest, CollapsibleStatesReadOnlyTheKeysPresentAndWriteTheBuiltSections)
{
    {
        // The block ends the life of the QSettings object, whose destructor writes the file,
        // before the dock reads it.
        QSettings ini(m_folder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("PostProcessingDock/Quality"), false);
    }
    dock->restoreCollapsibles();
    // Only the quality section's key is present: the others keep their state
    // (the loupe starts collapsed).
    EXPECT_FALSE(dock->qualitySection()->isExpanded());
    EXPECT_TRUE(dock->tonemappingSection()->isExpanded());
    EXPECT_TRUE(dock->postProcessSection()->isExpanded());
    EXPECT_FALSE(dock->radarSection()->isExpanded());
    {
        QSettings ini(m_folder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
        // The Quality key from before is still in the file, so the next restore sees two keys;
        // ToneMapping has none and stays expanded.
        ini.setValue(QStringLiteral("PostProcessingDock/Radar"), true);
    }
    dock->restoreCollapsibles();
    EXPECT_TRUE(dock->radarSection()->isExpanded());
    EXPECT_TRUE(dock->tonemappingSection()->isExpanded());

    // The file is removed so that the keys found later come from saveCollapsibles alone and not
    // from the two written above.
    QFile::remove(m_folder + QStringLiteral("collapsibles.ini"));
    dock->postProcessSection()->setExpanded(false);
    dock->saveCollapsibles();
    QSettings ini(m_folder + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    // The ten keys are compared as a list in alphabetical order, so a section that is missing,
    // added or renamed fails the test.
    EXPECT_EQ(ini.allKeys(),
              QStringList({"PostProcessingDock/ColorTones", "PostProcessingDock/CombinedRAWSelectiveStencil",
                           "PostProcessingDock/ImageInfo", "PostProcessingDock/PostProcess",
                           "PostProcessingDock/Quality", "PostProcessingDock/QualityInfo",
                           "PostProcessingDock/Radar", "PostProcessingDock/SelectivePainter",
                           "PostProcessingDock/StencilPainter", "PostProcessingDock/ToneMapping"}));
    // Quality is still false from the first restore, though the file that said so is gone: the
    // value comes from the section's present state.
    EXPECT_FALSE(ini.value(QStringLiteral("PostProcessingDock/Quality")).toBool());
    EXPECT_FALSE(ini.value(QStringLiteral("PostProcessingDock/PostProcess")).toBool());
    EXPECT_TRUE(ini.value(QStringLiteral("PostProcessingDock/ToneMapping")).toBool());
}

TEST_F(PostProcessingDockTest, TakingOverAChainMirrorsItRowForRow)
{
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC"}, {1});
    expectInStep();
    EXPECT_EQ(dock->stackList()->item(1)->checkState(), Qt::Unchecked);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(chain->Operators()[size_t(row)].name, dock->stackList()->item(row)->text());
    // Row 0 selected, its page shown; nothing recomputed.
    EXPECT_EQ(dock->stackList()->currentRow(), 0);
    EXPECT_EQ(dock->pageStack()->currentIndex(), dock->findOperatorIndex(chain->Operators()[0].uiId));
    EXPECT_EQ(recomputes(), 0);
    EXPECT_EQ(dock->checkStateCache(), std::vector<bool>({true, false, true}));

    // Unknown ids show as copies of the first catalogue operator.
    chain = std::make_unique<CPostProcessing>();
    // These two kernels are not in the catalogue, so the elements are filled by hand instead of
    // through newOperatorInstance, which needs a catalogue index. Both rows must then show Alpha's
    // text.
    for (int i = 0; i < 2; ++i) {
        SPPOperator op;
        op.kernel = QStringLiteral("MP_calcPixelNowhere%1").arg(i);
        op.uiId = PPOperatorId(op.kernel);
        chain->Operators().push_back(op);
    }
    dock->setCurrentPostProcessing(chain.get());
    ASSERT_EQ(dock->stackList()->count(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(dock->stackList()->item(row)->text(), dock->catalogueItem(0)->text());

    // No chain: an empty stack.
    dock->setCurrentPostProcessing(nullptr);
    EXPECT_EQ(dock->stackList()->count(), 0);
}

TEST_F(PostProcessingDockTest, MovesReorderTheChainAndRecomputeOnlyForActiveEntries)
{
    // permutation[i] is the old row of the entry now at row i. With {1, 2, 0}, A B C becomes B C
    // A: the first entry has moved to the bottom.
    struct Case
    {
        int row;
        bool toTop;
        bool active;
        QVector<int> permutation;
        int orderSignals;
    };
    const Case cases[] = {
        {1, true, true, {1, 0, 2}, 1},   // the second of three to the top
        {1, true, false, {1, 0, 2}, 1},  // the same, inactive: no recompute
        {0, true, true, {0, 1, 2}, 0},   // the first to the top: identity, no signal
        {0, false, true, {1, 2, 0}, 1},  // the first to the bottom
    };
    for (const Case &c : cases) {
        installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC"});
        const QStringList before = chainKernels();
        if (!c.active)
            dock->stackList()->item(c.row)->setCheckState(Qt::Unchecked);
        // Unchecking the row above can ask for a recompute of its own, so the counter is cleared
        // and the spies are set up only after it.
        window->recomputes = 0;
        QSignalSpy order(dock->stackList(), &_QListWidget::orderChanged);
        QSignalSpy rows(dock->stackList(), &QListWidget::currentRowChanged);
        // The actions take no argument: the entry they move is the context item set here, not the
        // current row, which is 0 after installChain.
        dock->stackList()->setContextItem(dock->stackList()->item(c.row));
        (c.toTop ? dock->stackList()->toTopAction() : dock->stackList()->toBottomAction())->trigger();
        EXPECT_EQ(dock->stackList()->stackPermutation(), c.permutation) << c.row;
        EXPECT_EQ(order.count(), c.orderSignals);
        EXPECT_EQ(rows.count(), 0);  // the move is silent
        QStringList expected;
        for (int j : c.permutation)
            expected << before[j];
        EXPECT_EQ(chainKernels(), expected);
        expectInStep();
        // The condition groups as (orderSignals && active) ? 1 : 0. The inactive case signals the
        // new order but asks for no recompute; the identity case does neither.
        EXPECT_EQ(recomputes(), c.orderSignals && c.active ? 1 : 0) << c.row << c.toTop;
    }
    // A drop that leaves everything in place reports nothing.
    QSignalSpy order(dock->stackList(), &_QListWidget::orderChanged);
    dock->stackList()->emitOrderIfChanged(dock->stackList()->snapshotItems());
    EXPECT_EQ(order.count(), 0);
}

TEST_F(PostProcessingDockTest, MenuOffersMovesOnlyWhereTheyMove)
{
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB"});
    _QListWidget *list = dock->stackList();
    EXPECT_FALSE(list->menuActions(list->item(0)).contains(list->toTopAction()));
    EXPECT_TRUE(list->menuActions(list->item(0)).contains(list->toBottomAction()));
    EXPECT_TRUE(list->menuActions(list->item(1)).contains(list->toTopAction()));
    EXPECT_FALSE(list->menuActions(list->item(1)).contains(list->toBottomAction()));
    EXPECT_TRUE(list->menuActions(list->item(0)).contains(list->deactivateAction()));
    EXPECT_FALSE(list->menuActions(nullptr).contains(list->removeAction()));
    EXPECT_TRUE(list->menuActions(nullptr).contains(list->removeAllAction()));
    installChain({"MP_calcPixelFixtureA"});
    // A single entry is first and last at once, so both moves drop out.
    EXPECT_FALSE(list->menuActions(list->item(0)).contains(list->toTopAction()));
    EXPECT_FALSE(list->menuActions(list->item(0)).contains(list->toBottomAction()));
}

TEST_F(PostProcessingDockTest, RemovingKeepsRowsAndElementsInStep)
{
    // Removing one entry asks for a recompute only if it was active; removing all asks for one
    // even with all three inactive.
    struct Case
    {
        const char *what;
        std::vector<int> inactive;
        int remove;  // row, or -1 for all
        int recomputes;
    };
    const Case cases[] = {
        {"inactive", {1}, 1, 0},
        {"active", {}, 1, 1},
        {"all, every one inactive", {0, 1, 2}, -1, 1},
    };
    for (const Case &c : cases) {
        // The loop builds the chain itself because installChain takes initializer lists, which
        // cannot be made from the vector in c.inactive.
        chain = std::make_unique<CPostProcessing>();
        for (const char *k : {"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC"})
            chain->Operators().push_back(dock->newOperatorInstance(dock->findOperatorIndex(PPOperatorId(k))));
        for (int i : c.inactive)
            chain->Operators()[size_t(i)].bActive = false;
        dock->setCurrentPostProcessing(chain.get());
        window->recomputes = 0;
        if (c.remove < 0)
            dock->removeAllOperators();
        else
            dock->removeOperator(dock->stackList()->item(c.remove));
        EXPECT_EQ(recomputes(), c.recomputes) << c.what;
        expectInStep();
        // The cache has to shrink with the list: to two after a single removal, to zero after
        // removing all.
        EXPECT_EQ(dock->checkStateCache().size(), size_t(dock->stackList()->count())) << c.what;
    }

    // The current middle of three, each with its own slider value: the row
    // that becomes current shows its own element's values.
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC"});
    // These writes bypass the dock, so the page does not show them until a row is selected below
    // and its values are loaded.
    chain->Operators()[0].parameters[0].pfValues[0] = 0.11f;
    chain->Operators()[1].parameters[0].pfValues[0] = 0.22f;
    chain->Operators()[2].parameters[0].pfValues[0] = 0.77f;
    dock->stackList()->setCurrentRow(1);
    EXPECT_NEAR(shownSlider(1), 0.22f, 0.011f);
    dock->removeOperator(dock->stackList()->item(1));
    expectInStep();
    // Which neighbour becomes current is left open: A with 0.11 or C with 0.77. The page only has
    // to agree with the element at that same row.
    const int current = dock->stackList()->currentRow();
    ASSERT_GE(current, 0);
    EXPECT_NEAR(shownSlider(current), chain->Operators()[size_t(current)].parameters[0].pfValues[0], 0.011f);
    // After removing an active entry, checking the entry that moved into its
    // row recomputes.
    dock->stackList()->item(1)->setCheckState(Qt::Unchecked);
    // Row 1 is C now, since B has gone. The recompute for unchecking it is cleared away here, so
    // that only the checking is counted.
    window->recomputes = 0;
    dock->stackList()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(recomputes(), 1);
}

TEST_F(PostProcessingDockTest, CheckBoxesAndActivationPresets)
{
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB", "MP_calcPixelFixtureC"});
    QListWidgetItem *second = dock->stackList()->item(1);
    window->recomputes = 0;
    second->setCheckState(Qt::Unchecked);
    EXPECT_EQ(recomputes(), 1);
    EXPECT_FALSE(chain->Operators()[1].bActive);
    // Changing the text raises the same item-changed signal as a new check state, so the dock has
    // to tell the two apart; the count stays at 1.
    second->setText(QStringLiteral("renamed"));
    EXPECT_EQ(recomputes(), 1);

    // Up to this with nothing selected: only row 0 stays active.
    dock->stackList()->clearSelection();
    dock->stackButton(1)->click();
    EXPECT_EQ(dock->checkStateCache(), std::vector<bool>({true, false, false}));
    expectInStep();
    // Only this: the selected entry.
    dock->stackList()->item(2)->setSelected(true);
    dock->stackButton(2)->click();
    EXPECT_EQ(dock->checkStateCache(), std::vector<bool>({false, false, true}));
    dock->stackButton(3)->click();
    EXPECT_EQ(dock->checkStateCache(), std::vector<bool>({false, false, false}));
    window->recomputes = 0;
    // Three rows change from off to on, but the click asks for one recompute in all and not for
    // one a row.
    dock->stackButton(0)->click();
    EXPECT_EQ(dock->checkStateCache(), std::vector<bool>({true, true, true}));
    expectInStep();
    EXPECT_EQ(recomputes(), 1);
    EXPECT_GE(window->highlights, 1);
}

TEST_F(PostProcessingDockTest, SelectionLoadsTheComboByBlendModeNumberAndResetRestoresDefaults)
{
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB"});
    const int k = dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelFixtureB")));
    GUI::CComboBox *combo = dock->operatorPage(k).combos.at(0);
    // The reference points into the chain's vectors, so it holds only while no operator or
    // parameter is added or removed; the selecting and resetting below must change values in
    // place.
    SPPParameter &comboParameter = chain->Operators()[1].parameters.at(1);
    ASSERT_EQ(comboParameter.eType, eCOMBO);

    // pfValues[0] is the blend mode's number and pfValues[1] the opacity in percent.
    comboParameter.pfValues[0] = 45.0f;  // "Blendmode Addieren"
    comboParameter.pfValues[1] = 30.0f;
    window->recomputes = 0;
    dock->selectOperator(1);
    // The entry numbered 45 sits at index 5, which shows that the number is looked up in the
    // entries' data and not used as an index.
    EXPECT_EQ(combo->currentIndex(), 5);
    EXPECT_EQ(combo->currentData(Qt::UserRole).toInt(), 45);
    EXPECT_DOUBLE_EQ(dock->operatorPage(k).opacitySpinBoxes.at(0)->value(), 30.0);
    // A number that no entry carries leaves the last entry current.
    comboParameter.pfValues[0] = 99.0f;
    dock->selectOperator(1);
    EXPECT_EQ(combo->currentIndex(), combo->count() - 1);
    EXPECT_EQ(recomputes(), 0);  // loading never changes the chain

    chain->Operators()[1].parameters[0].pfValues[0] = 0.9f;
    dock->resetOperator(dock->stackList()->item(1));
    EXPECT_NEAR(chain->Operators()[1].parameters[0].pfValues[0], 0.2f, 0.011f);
    EXPECT_FLOAT_EQ(comboParameter.pfValues[0], 0.0f);
    EXPECT_FLOAT_EQ(comboParameter.pfValues[1], 100.0f);
    EXPECT_EQ(recomputes(), 1);
    // Out of range rows load nothing.
    dock->selectOperator(7);
    dock->selectOperator(-1);
    // The current row is still 1, so both calls were ignored and not clamped to the nearest row.
    EXPECT_EQ(dock->stackList()->currentRow(), 1);
}

TEST_F(PostProcessingDockTest, RadarDrawsOnlyWhenBothPicturesHaveOneSize)
{
    std::vector<quint16> before(size_t(40 * 30 * 3), 1000), after(size_t(40 * 30 * 3), 50000),
        small(size_t(20 * 10 * 3), 1000);
    EXPECT_FALSE(dock->renderRadar(small.data(), 20, 10, after.data(), 40, 30));
    EXPECT_TRUE(dock->radarLabel()->pixmap().isNull());
    EXPECT_FALSE(dock->renderRadar(nullptr, 40, 30, after.data(), 40, 30));
    EXPECT_TRUE(dock->renderRadar(before.data(), 40, 30, after.data(), 40, 30));
    // The picture is 230 wide and keeps the 4:3 shape of its sources: 230 * 30 / 40 = 172.5, cut
    // to 172.
    EXPECT_EQ(dock->radarLabel()->pixmap().size(), QSize(230, 172));

    // Positions follow the pointer, clamped; -1, -1 keeps them.
    dock->UpdateRadarLabel(0.25f, 2.0f);
    EXPECT_FLOAT_EQ(dock->radarX(), 0.25f);
    EXPECT_FLOAT_EQ(dock->radarY(), 1.0f);
    // If -1 were merely clamped it would become 0; the pair has to be taken as no position at all.
    dock->UpdateRadarLabel(-1.0f, -1.0f);
    EXPECT_FLOAT_EQ(dock->radarX(), 0.25f);
    dock->ResetRadarState();
    EXPECT_FLOAT_EQ(dock->radarX(), 0.5f);
    EXPECT_EQ(dock->radarMode(), 0);
}

TEST(PostProcessingDockNames, AddonCatalogueNamesArePlainFileNames)
{
    for (const char *ok : {"effects.xml", "a b.xml", "x"})
        EXPECT_TRUE(HDRPostProcessingDockWidget::IsPlainCatalogueName(QString::fromLatin1(ok))) << ok;
    // Both slash directions are rejected, whatever the platform's own separator is; so are the
    // names that stand for folders and the empty one.
    for (const char *bad : {"", ".", "..", "../x.xml", "sub/x.xml", "/etc/x.xml", "..\\x.xml"})
        EXPECT_FALSE(HDRPostProcessingDockWidget::IsPlainCatalogueName(QString::fromLatin1(bad))) << bad;
}

} // namespace

namespace {

TEST_F(PostProcessingDockTest, ADeclinedQuestionLeavesListAndChain)
{
    installChain({"MP_calcPixelFixtureA", "MP_calcPixelFixtureB"});
    MainWindowServices services = GetMainWindowServices();
    services.alwaysShowSecurityQueries = [] { return true; };
    SetMainWindowServices(services);
    ASSERT_TRUE(SafetyQueriesEnabled());
    int asked = 0;
    // The answer runs from inside the question box's own event loop, where the box is the active
    // modal widget. It counts only if a box is there, so asked also proves that a question came.
    auto answerNo = [&asked] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            ++asked;
            static_cast<QDialog *>(box)->reject();
        }
    };
    window->recomputes = 0;
    // The removal blocks until the box closes, so the answer has to be queued before the call. A
    // single shot fires once, hence a second one for the second question.
    QTimer::singleShot(0, answerNo);
    dock->removeOperator(dock->stackList()->item(0));
    QTimer::singleShot(0, answerNo);
    dock->removeAllOperators();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dock->stackList()->count(), 2);
    EXPECT_EQ(chain->Operators().size(), 2u);
    EXPECT_EQ(recomputes(), 0);
}

TEST_F(PostProcessingDockTest, WithoutACatalogueTheDockStillWorks)
{
    // The dock from SetUp was built with the fixture catalogue. The path is changed first, and
    // build() then replaces that dock with one that finds no file.
    HDRPostProcessingDockWidget::SetProgramCataloguePath(m_folder + QStringLiteral("missing.xml"));
    build();
    EXPECT_EQ(dock->catalogueSize(), 0);
    EXPECT_EQ(dock->pageStack()->count(), 0);
    SPPOperator op;
    op.kernel = QStringLiteral("MP_calcPixelFixtureA");
    op.uiId = PPOperatorId(op.kernel);
    chain = std::make_unique<CPostProcessing>();
    chain->Operators().push_back(op);
    dock->setCurrentPostProcessing(chain.get());
    // Nothing missing is shown: no row stands for an operator it cannot name.
    EXPECT_EQ(dock->stackList()->count(), 0);
    // With no rows, index 0 is out of range; this call and the next have only to return.
    dock->selectOperator(0);
    dock->removeAllOperators();
    // The test leaves open whether the element without a row is removed or kept.
    EXPECT_TRUE(chain->Operators().size() <= 1u);
}

} // namespace
