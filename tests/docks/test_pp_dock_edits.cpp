// Edits on the post-processing dock's parameter pages, real-time playback of
// a texture slider, the effects list's category filters, the layer icons and
// the structure panel, on a fixture catalogue. A fake main window recomputes
// (counts a run) only while the chain's modified flag is set, and clears it as
// a run does; questions, the preview-mode button, the clock and the event
// loop are answered through the dock's seams.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/CTextureSelector.h"
#include "gui/HDRPositionPicker.h"
#include "gui/HDRSlider.h"
#include "gui/main_window_services.h"
#include "gui/spin_boxes.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/docks/pp_dock_test_support.h"

namespace {

// "Tex": texture slider T (0..100, 0.25), fine slider S (0..100000), a
// position, the combo and a geometry: parameters T, S, position, combo,
// geometry. "Geo": a slider and a geometry, no combo. One more operator per
// category; only "Pano" carries the panorama flag.
QByteArray fixtureCatalogue()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n";
    // One name serves as both the operator's display name and its kernel suffix, so kernel("Tex")
    // below gives the string to look the operator up by. The pano argument is the catalogue's flag
    // as text, "0" or "1".
    auto op = [&xml](const char *name, const char *type, const char *pano, const QByteArray &body) {
        xml += QByteArray("<operator visible=\"1\" version=\"14\" name=\"") + name + "\" kernel=\"MP_calcPixelFx" +
               name + "\" type=\"" + type + "\" pano=\"" + pano + "\">\n" + body + "</operator>\n";
    };
    // The order of these elements fixes the parameter numbers used throughout the tests: T is 0, S
    // is 1, the position 2, the combo 3 and the geometry 4. Inserting an element here shifts the
    // indices passed to stored().
    op("Tex", "artwork", "0",
       "<slider visible=\"1\" hastexture=\"1\" name=\"T\" min=\"0\" max=\"100\" default=\"0.25\"/>\n"
       "<slider visible=\"1\" name=\"S\" min=\"0\" max=\"100000\" default=\"0.5\"/>\n"
       "<position visible=\"1\" x=\"0.5\" y=\"0.5\"/>\n<combo visible=\"1\"/>\n<geometry visible=\"1\"/>\n");
    // With no combo in between, the geometry is parameter 1 here, not 4 as in "Tex". The missing
    // blend mode is what gives this operator the "impossible" layer icon.
    op("Geo", "geometry", "0", "<slider visible=\"1\" name=\"G\" min=\"0\" max=\"100\"/>\n<geometry visible=\"1\"/>\n");
    const char *slider = "<slider visible=\"1\" name=\"V\" min=\"0\" max=\"100\"/>\n<combo visible=\"1\"/>\n";
    op("Enh", "enhance", "0", slider);
    op("Pano", "enhance", "1", slider);
    op("Exp", "exposure", "0", slider);
    op("Col", "color", "0", slider);
    op("Smo", "smooth", "0", slider);
    op("Msk", "mask", "0", slider);
    // This one appears in the dock's tone-mapping list, so the filter test expects eight names in
    // the effects list although the catalogue has nine operators.
    op("Tone", "tonemapping", "0", slider);
    return xml + "</operators>\n";
}

QString kernel(const char *name) { return QStringLiteral("MP_calcPixelFx") + QString::fromLatin1(name); }

class FakeMainWindow : public QMainWindow
{
public:
    int runs = 0;
    // Called after a run is counted and the modified flag is cleared, so a hook already sees the
    // new count.
    std::function<void()> onRun;
};

// The window's services: only its geometry painter, when a test sets one.
class FakeDockHost : public IDockHost
{
public:
    // Left empty, it makes hasGeometryPainter() report false. Its return value says whether the
    // painter closed normally.
    std::function<bool(int op, int row, const QString &caption)> geometryPainter;

    bool hasGeometryPainter() const override { return bool(geometryPainter); }
    bool showGeometryPainter(int op, int row, const QString &caption) override
    {
        return geometryPainter && geometryPainter(op, row, caption);
    }
};

class PostProcessingEditsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue has to be in place before the dock is built below, because the pages and
        // lists under test come from its operators.
        m_catalogue = std::make_unique<ScopedProgramCatalogue>(fixtureCatalogue(), QStringLiteral("pp-edits"));
        ASSERT_TRUE(m_catalogue->ok());
        // Saved before the first setConfirmations() call, which builds its replacement from this
        // copy. TearDown puts the copy back.
        m_savedServices = GetMainWindowServices();
        setConfirmations(false);
        // The layer and structure tests compare icon names, which are looked up in the icon theme,
        // so the resource path goes in front of the system's own search paths.
        QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")} + QIcon::themeSearchPaths());
        QIcon::setThemeName(QStringLiteral("silk"));

        CSessionSettings::instance()->previewMode = true;
        HDRPostProcessingDockWidget::SEditSeams seams;
        // The title is recorded even when the answer is no, so a test can count declined questions
        // too. The answer is read at the time of the call and can be changed between clicks.
        seams.askYesNo = [this](const QString &title, const QString &) {
            questions << title;
            return answer;
        };
        // Flips the real setting as well as counting, so a test can tell "switched on and back" (2
        // toggles, same state) from "never touched" (0 toggles).
        seams.togglePreviewMode = [this] {
            ++previewToggles;
            CSessionSettings::instance()->previewMode = !CSessionSettings::instance()->previewMode;
        };
        // The counter goes up first, so onEvents sees rounds numbered from 1.
        seams.processEvents = [this] {
            ++eventRounds;
            if (onEvents)
                onEvents(eventRounds);
        };
        // The clock stands still unless a test advances now, which makes the playback's frame
        // skipping repeatable.
        seams.clockMs = [this] { return now; };
        HDRPostProcessingDockWidget::s_EditSeams = seams;

        window = std::make_unique<FakeMainWindow>();
        host = std::make_unique<FakeDockHost>();
        dock = BuildDockQuietly(window.get(), nullptr, host.get());
        FakeMainWindow *w = window.get();
        // The signal alone does not count as a run: without a chain, or with the flag clear, it is
        // ignored. Tests can therefore read runs() as the number of edits that really asked for a
        // recomputation.
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, w, [this, w] {
            if (!chain || !chain->m_bChanged)
                return;
            chain->m_bChanged = false;
            ++w->runs;
            if (w->onRun)
                w->onRun();
        });
    }
    void TearDown() override
    {
        // The window goes first and takes the dock with it, while the chain the dock points to,
        // the catalogue and the seams still exist. The chain is a fixture member and is destroyed
        // only after TearDown.
        window.reset();
        // The seams are static and their lambdas capture this fixture, so leaving them set would
        // let a later test call into a destroyed object.
        HDRPostProcessingDockWidget::s_EditSeams = {};
        m_catalogue.reset();
        SetMainWindowServices(m_savedServices);
        CTextureSelector::s_choose = nullptr;
        // The animation flags, the texture requests and the chooser hook are global as well. A
        // stop flag left at 1 by a playback test would otherwise carry over into the next test.
        MP_UI_SetAnimMode(0);
        MP_UI_SetAnimStop(0);
        for (int i = 0; i < MP_TEXTURE_SLOTS; ++i)
            MP_UI_SetTextureRequested(i, 0);
    }
    void setConfirmations(bool on)
    {
        // Starts from the saved services each time, so only the confirmation query differs from
        // the real set, and repeated calls do not stack up.
        MainWindowServices services = m_savedServices;
        services.alwaysShowSecurityQueries = [on] { return on; };
        SetMainWindowServices(services);
    }
    int runs() const { return window->runs; }
    const SOperatorPage &page(const char *name) const
    {
        return dock->operatorPage(dock->findOperatorIndex(PPOperatorId(kernel(name))));
    }
    // A chain of instances of the named operators (inactive ones by index),
    // with row `select` selected.
    void installChain(std::initializer_list<const char *> names, std::initializer_list<int> inactive = {},
                      int select = 0)
    {
        // Replaces the chain of an earlier call, so references into the old operators do not
        // survive a second call. Two equal names give two entries that share one parameter page.
        chain = std::make_unique<CPostProcessing>();
        for (const char *name : names)
            chain->Operators().push_back(dock->newOperatorInstance(dock->findOperatorIndex(PPOperatorId(kernel(name)))));
        for (int i : inactive)
            chain->Operators()[size_t(i)].bActive = false;
        // The inactive entries are marked before the dock receives the chain, so its rows are set
        // up from the final state.
        dock->setCurrentPostProcessing(chain.get());
        dock->selectOperator(select);
        // Cleared last: installing and selecting may leave the flag set, and the first edit of a
        // test would then be counted as a run even if it changed nothing.
        chain->m_bChanged = false;
    }
    float stored(int row, int parameter, int value = 0) const
    {
        // Reads the chain and not the widget, so a test sees what an edit really stored. For a
        // position, values 0 and 1 are x and y; for a combo, mode and opacity; for a geometry,
        // eight floats per area, so area 3 starts at 24.
        return chain->Operators()[size_t(row)].parameters[size_t(parameter)].pfValues[value];
    }
    // Moves a slider as the user does: a new value, then its report.
    static void moveSlider(HDRSlider *slider, int value)
    {
        slider->setValueSilently(value);
        emit slider->valueUpdated();
    }
    static bool hasShape(HDRPositionPicker *picker)
    {
        float values[HDRPositionPicker::kFloats];
        picker->getValues(values);
        // The first of an area's eight floats is its shape type, and 0 there means the area is
        // empty. The other seven are not looked at.
        for (int area = 0; area < HDRPositionPicker::kGeometryAreas; ++area)
            if (values[8 * area] != 0.0f)
                return true;
        return false;
    }
    static void drawShape(HDRPositionPicker *picker)
    {
        // Fills area 3 with type 1 and seven distinct numbers. The tests then look for 1.0 at
        // index 8 * 3 = 24.
        picker->setGeometryShape(1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 3);
    }

    std::unique_ptr<ScopedProgramCatalogue> m_catalogue;
    MainWindowServices m_savedServices;
    std::unique_ptr<FakeMainWindow> window;
    std::unique_ptr<FakeDockHost> host;
    HDRPostProcessingDockWidget *dock = nullptr;  // owned by the window
    std::unique_ptr<CPostProcessing> chain;
    QStringList questions;
    bool answer = true;
    int previewToggles = 0;
    int eventRounds = 0;
    std::function<void(int)> onEvents;
    double now = 0.0;
};

// ------------------------------------------------------------------ edits

TEST_F(PostProcessingEditsTest, SliderEditsRecomputeOnlyActiveEntriesThatReallyChanged)
{
    // Both rows use the same page and the same slider widgets, so this also checks that an edit
    // reaches the selected row only.
    installChain({"Tex", "Tex"}, {1});
    HDRSlider *fine = page("Tex").sliders[1];
    const int start = fine->value();
    // 10 steps of 100000 are 0.0001: stored, not recomputed.
    moveSlider(fine, start + 10);
    EXPECT_FLOAT_EQ(stored(0, 1), float(start + 10) / 100000.0f);
    EXPECT_EQ(runs(), 0);
    // 30 steps from there (0.0003): once.
    moveSlider(fine, start + 40);
    // The two moves bracket the threshold: a change of 0.0001 stays below it and one of 0.0003
    // exceeds it. The exact limit is not pinned down here.
    EXPECT_EQ(runs(), 1);
    EXPECT_FLOAT_EQ(stored(0, 1), float(start + 40) / 100000.0f);

    // The inactive entry stores but never asks.
    dock->selectOperator(1);
    // 90000 of 100000 is 0.9, a change far above the threshold, so only the inactive state can
    // explain that no run follows.
    moveSlider(fine, 90000);
    EXPECT_FLOAT_EQ(stored(1, 1), 0.9f);
    EXPECT_FALSE(chain->m_bChanged);
    EXPECT_EQ(runs(), 1);
    // Row 0 keeps its value although the slider just moved belongs to its page too.
    EXPECT_FLOAT_EQ(stored(0, 1), float(start + 40) / 100000.0f);

    // A position pick counts when any of its two values moved.
    dock->selectOperator(0);
    HDRPositionPicker *position = page("Tex").positionPickers[0];
    // This is the point the catalogue gives as default, so the report carries no change and the
    // count stays at 1.
    position->setPoint(0.5f, 0.5f, 0);
    position->emitValueUpdated();
    EXPECT_EQ(runs(), 1);
    // Only y moves, which is value 1 of parameter 2. A comparison of x alone would miss it.
    position->setPoint(0.5f, 0.75f, 0);
    position->emitValueUpdated();
    EXPECT_EQ(runs(), 2);
    EXPECT_FLOAT_EQ(stored(0, 2, 1), 0.75f);
}

TEST_F(PostProcessingEditsTest, BlendModeAndOpacityChangesSwitchTheLayerIcon)
{
    installChain({"Tex"});
    GUI::CComboBox *combo = page("Tex").combos[0];
    GUI::CDoubleSpinBox *opacity = page("Tex").opacitySpinBoxes[0];
    QListWidgetItem *row = dock->stackList()->item(0);
    EXPECT_EQ(row->icon().name(), QStringLiteral("Layer_00_normal"));

    // The same mode and opacity again: nothing.
    emit combo->currentIndexChanged(combo->currentIndex());
    EXPECT_EQ(runs(), 0);

    const int lighten = combo->findData(1);
    // findData() returns -1 for an unknown mode, and 0 would mean the entry sits at the first
    // index. Either would make the following step prove nothing.
    ASSERT_GT(lighten, 0);
    combo->setCurrentIndex(lighten);
    EXPECT_EQ(runs(), 1);
    // The chain holds the entry's data value (1), not its index in the list.
    EXPECT_EQ(stored(0, 3, 0), 1.0f);
    EXPECT_EQ(row->icon().name(), QStringLiteral("Layer_01_lighten"));
    EXPECT_TRUE(row->toolTip().contains(QStringLiteral(": aktiv<br/>")));

    opacity->setValue(40.0);
    EXPECT_EQ(runs(), 2);
    // Opacity is stored as the number shown, 40, and not as the fraction 0.4.
    EXPECT_EQ(stored(0, 3, 1), 40.0f);

    combo->setCurrentIndex(combo->findData(0));
    EXPECT_EQ(runs(), 3);
    // The opacity is still 40 here, so the icon depends on the mode and not on the opacity.
    EXPECT_EQ(row->icon().name(), QStringLiteral("Layer_00_normal"));
    EXPECT_TRUE(row->toolTip().startsWith(QStringLiteral("<H4><p>Layer Effekt: normal<br/><br/>")));
}

TEST_F(PostProcessingEditsTest, AnElementThatDoesNotMatchItsPageIsNeverWritten)
{
    installChain({"Tex", "Tex", "Tex"});
    // Row 0: a preset from an older catalogue with only the texture slider;
    // row 1: its second parameter of another kind; row 2: an unknown operator
    // (its row shows the first catalogue page).
    chain->Operators()[0].parameters.resize(1);
    chain->Operators()[1].parameters[1].eType = eCOMBO;
    chain->Operators()[2].uiId = 12345;
    chain->Operators()[2].kernel = QStringLiteral("MP_calcPixelFxGone");
    // Copied after the entries were altered, so the loop compares against the mismatched state
    // itself.
    const std::vector<SPPOperator> before = chain->Operators();
    HDRSlider *fine = page("Tex").sliders[1];
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        dock->selectOperator(row);
        // The value differs from row to row, so the shared slider reports a real move each time
        // and an unwanted write would show.
        moveSlider(fine, 12345 + row);
        const SPPOperator &op = chain->Operators()[size_t(row)];
        // An assertion that ends the test, because the loop below indexes the old list by the new
        // one's size.
        ASSERT_EQ(op.parameters.size(), before[size_t(row)].parameters.size());
        for (size_t i = 0; i < op.parameters.size(); ++i)
            EXPECT_EQ(op.parameters[i].pfValues[0], before[size_t(row)].parameters[i].pfValues[0]) << i;
    }
    EXPECT_EQ(runs(), 0);
}

TEST_F(PostProcessingEditsTest, APageFirstReadAfterAGeometryCopyCanPasteIt)
{
    installChain({"Tex"});
    const SOperatorPage &tex = page("Tex");
    drawShape(tex.geometryPickers[0]);
    tex.geometryCopyButtons[0]->click();
    // The page is asked for only now, after the copy. Its paste button must take its state from
    // the filled clipboard, not from the copy updating the pages already read.
    const SOperatorPage &geo = page("Geo");
    EXPECT_TRUE(geo.geometryPasteButtons[0]->isEnabled());
    EXPECT_TRUE(geo.geometryEditButtons[0]->isEnabled());
}

TEST_F(PostProcessingEditsTest, GeometryCopyPasteAndDeleteKeepShapesWhenDeclined)
{
    installChain({"Tex", "Geo"});
    const SOperatorPage &tex = page("Tex");
    const SOperatorPage &geo = page("Geo");
    EXPECT_FALSE(tex.geometryPasteButtons[0]->isEnabled());
    EXPECT_FALSE(geo.geometryPasteButtons[0]->isEnabled());

    drawShape(tex.geometryPickers[0]);
    tex.geometryCopyButtons[0]->click();
    EXPECT_TRUE(tex.geometryPasteButtons[0]->isEnabled());
    EXPECT_TRUE(geo.geometryPasteButtons[0]->isEnabled());
    // The clipboard is read as a plain float array with the picker's layout, so the shape drawn in
    // area 3 has its type at index 24.
    EXPECT_EQ(reinterpret_cast<const float *>(dock->geometryClipboard())[8 * 3], 1.0f);
    EXPECT_EQ(runs(), 0);  // a copy changes nothing

    // Into "Geo" (row 1), asking first: declined keeps it empty.
    setConfirmations(true);
    // Paste writes to the selected row, so row 1 must be selected before its page's button is
    // clicked.
    dock->selectOperator(1);
    answer = false;
    geo.geometryPasteButtons[0]->click();
    // value() yields an empty string when no question was asked, so a missing question fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(questions.value(0), QStringLiteral("Geometrien einfügen"));
    EXPECT_FALSE(hasShape(geo.geometryPickers[0]));
    EXPECT_EQ(runs(), 0);
    answer = true;
    geo.geometryPasteButtons[0]->click();
    EXPECT_TRUE(hasShape(geo.geometryPickers[0]));
    EXPECT_EQ(stored(1, 1, 8 * 3), 1.0f);
    EXPECT_EQ(runs(), 1);
    // "Geo" has no blend mode: its icon says so whatever its shapes.
    EXPECT_EQ(dock->stackList()->item(1)->icon().name(), QStringLiteral("Layer_xx_impossible"));

    // A declined delete keeps the shapes; an accepted one clears them.
    answer = false;
    geo.geometryDeleteButtons[0]->click();
    // Index 2, because the declined and the accepted paste have already asked questions 0 and 1.
    EXPECT_EQ(questions.value(2), QStringLiteral("Alle Geometrien löschen"));
    EXPECT_TRUE(hasShape(geo.geometryPickers[0]));
    EXPECT_EQ(stored(1, 1, 8 * 3), 1.0f);
    answer = true;
    geo.geometryDeleteButtons[0]->click();
    EXPECT_FALSE(hasShape(geo.geometryPickers[0]));
    EXPECT_EQ(stored(1, 1, 8 * 3), 0.0f);
    // One run for the accepted paste and one for the accepted delete; neither declined action adds
    // any.
    EXPECT_EQ(runs(), 2);
}

TEST_F(PostProcessingEditsTest, TheGeometryPainterWorksInPreviewModeAndSelectiveShapesShowInTheIcon)
{
    installChain({"Tex"});
    // Starts with preview mode off, so the dock has to switch it on for the painter and switch it
    // back afterwards.
    CSessionSettings::instance()->previewMode = false;
    bool previewDuringPaint = false;
    QString caption;
    bool closedNormally = true;
    host->geometryPainter = [&](int op, int row, const QString &title) {
        previewDuringPaint = CSessionSettings::instance()->previewMode;
        caption = title;
        // Returns before writing anything, which stands for a painter that did not close normally.
        if (!closedNormally)
            return false;
        // The painter writes through the session; the page's picker follows.
        float areas[PP_PARAMETER_VALUES] = {};
        areas[8 * 3] = 1.0f;
        EXPECT_TRUE(dock->session()->setOperatorGeometry(op, row, areas));
        return true;
    };

    page("Tex").geometryEditButtons[0]->click();
    EXPECT_TRUE(previewDuringPaint);
    EXPECT_EQ(caption, chain->Operators()[0].name);
    EXPECT_FALSE(CSessionSettings::instance()->previewMode);
    // One toggle before the painter and one after it.
    EXPECT_EQ(previewToggles, 2);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(dock->stackList()->item(0)->icon().name(), QStringLiteral("Layer_00_normal+selective"));
    EXPECT_TRUE(hasShape(page("Tex").geometryPickers[0]));

    // Closed under control: nothing after the painter, preview mode stays on.
    closedNormally = false;
    page("Tex").geometryEditButtons[0]->click();
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    // Only the toggle before the painter is added to the earlier two, since the step that switches
    // back is skipped.
    EXPECT_EQ(previewToggles, 3);
}

TEST_F(PostProcessingEditsTest, LayerKindsFollowBlendModeAndShapes)
{
    installChain({"Tex", "Tex", "Tex", "Tex", "Geo"});
    // The values are written straight into the chain, past the dock's edit handlers, so the rows
    // keep their old icons until UpdateLayerDecorations() is called below.
    chain->Operators()[1].parameters[3].pfValues[0] = 1.0f;
    // Area 5 starts at index 40. A check of the first area alone would miss this shape, while row
    // 3 below uses area 0.
    chain->Operators()[2].parameters[4].pfValues[8 * 5] = 2.0f;
    chain->Operators()[3].parameters[3].pfValues[0] = 12.0f;
    chain->Operators()[3].parameters[4].pfValues[0] = 1.0f;
    dock->UpdateLayerDecorations();
    const struct
    {
        // The kind adds 1 for a blend mode other than normal and 2 for at least one shape: mode 12
        // with a shape gives 3. An operator without a blend mode is kind 4.
        int kind;
        const char *icon, *word;
    } expected[] = {
        {0, "Layer_00_normal", "normal"},
        {1, "Layer_01_lighten", "aktiv"},
        {2, "Layer_00_normal+selective", "normal"},
        {3, "Layer_01_lighten+selective", "aktiv"},
        {4, "Layer_xx_impossible", "nicht verfügbar"},
    };
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(chain->GetLayerKind(row), expected[row].kind);
        QListWidgetItem *item = dock->stackList()->item(row);
        EXPECT_EQ(item->icon().name(), QString::fromLatin1(expected[row].icon));
        EXPECT_TRUE(item->toolTip().contains(QStringLiteral("Layer Effekt: ") + QString::fromUtf8(expected[row].word) +
                                             QStringLiteral("<br/><br/>tooltip ")));
    }
    // Row 5 is one past the end of the five entries. Indices outside the chain get the same kind
    // as an operator without a blend mode.
    EXPECT_EQ(chain->GetLayerKind(5), 4);
    EXPECT_EQ(chain->GetLayerKind(-1), 4);
    // A null item has to be tolerated; the test passes here if the call simply returns.
    dock->SetLayerDecoration(nullptr, 0);
}

TEST_F(PostProcessingEditsTest, TheTextureSelectorsChoiceGoesIntoTheSlider)
{
    installChain({"Tex"});
    QPushButton *button = page("Tex").textureButtons[0];
    // The chooser closed with Escape: the slider's own value, no change.
    bool shown = false;
    // Queued before the click because click() blocks in the chooser's own modal loop, and the
    // timer can only fire inside that loop.
    QTimer::singleShot(0, [&shown] {
        if (auto *selector = qobject_cast<CTextureSelector *>(QApplication::activeModalWidget())) {
            shown = true;
            QTest::keyClick(selector, Qt::Key_Escape);
        }
    });
    button->click();
    // Without this check the test would also pass if no chooser had opened, as the value stays at
    // 0.25 in both cases.
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(stored(0, 0), 0.25f);
    EXPECT_EQ(runs(), 0);
    // A press on a thumbnail of the real grid: slot 30 carries a texture.
    const int slot = 30;
    // A 4 by 4 image with 3 bytes a pixel, 48 bytes in all. The test does not free the buffer
    // itself; the slot is released with MP_UI_FreeTexture after the click.
    auto *pixels = static_cast<uint8_t *>(std::malloc(4 * 4 * 3));
    std::fill(pixels, pixels + 4 * 4 * 3, uint8_t(200));
    MP_UI_SetTexture(slot, 4, 4, pixels, 3);
    QTimer::singleShot(0, [] {
        auto *selector = qobject_cast<CTextureSelector *>(QApplication::activeModalWidget());
        if (!selector)
            return;
        // Buttons without the textureSlot property read as 0 and so never match slot 30. A press
        // is enough to choose; no release is sent.
        for (QPushButton *b : selector->findChildren<QPushButton *>())
            if (b->isEnabled() && b->property("textureSlot").toInt() == 30)
                QTest::mousePress(b, Qt::LeftButton);
    });
    button->click();
    MP_UI_FreeTexture(slot);
    // Slot 30 on a range of 0 to 100 is stored as 0.30.
    EXPECT_FLOAT_EQ(stored(0, 0), 0.30f);
    EXPECT_EQ(runs(), 1);
    int offeredMin = -1, offeredMax = -1, offeredValue = -1;
    // With this hook set, the choice comes from the function and no dialog needs to be driven.
    CTextureSelector::s_choose = [&](int minimum, int maximum, int value) {
        offeredMin = minimum;
        offeredMax = maximum;
        offeredValue = value;
        return 40;
    };
    button->click();
    EXPECT_EQ(offeredMin, 0);
    EXPECT_EQ(offeredMax, 100);
    // The current value is offered as a slot number, 30, not as the stored fraction 0.30.
    EXPECT_EQ(offeredValue, 30);
    EXPECT_FLOAT_EQ(stored(0, 0), 0.40f);
    EXPECT_EQ(runs(), 2);
    // A slot outside the range is no choice.
    CTextureSelector::s_choose = [](int, int, int) { return 500; };
    button->click();
    EXPECT_FLOAT_EQ(stored(0, 0), 0.40f);
}

// --------------------------------------------------------------- playback

class PlaybackTest : public PostProcessingEditsTest
{
protected:
    void SetUp() override
    {
        PostProcessingEditsTest::SetUp();
        installChain({"Tex"});
        button = page("Tex").textureButtons[0];
        slider = page("Tex").sliders[0];
        // The button is cut off from the dock's own handlers first, otherwise a click would open
        // the texture chooser as well. The connection below makes the button the sender that
        // sliderButtonPressed() goes by.
        QObject::disconnect(button, nullptr, dock, nullptr);
        QObject::connect(button, &QPushButton::clicked, dock, &HDRPostProcessingDockWidget::sliderButtonPressed);
        // Start values that differ from the playback's own 0.45 and 3.5, so the tests can tell
        // whether both were applied and then restored.
        MP_UI_SetLoopstepMultiplier(1.0f);
        MP_UI_SetKernelExponent(2.0f);
        // Logs one entry per computed frame in three parallel lists, then advances the clock by
        // the cost of that frame. Skipped frames leave no entry.
        window->onRun = [this] {
            shown.push_back(stored(0, 0));
            multipliers.push_back(MP_UI_GetLoopstepMultiplier());
            exponents.push_back(MP_UI_GetKernelExponent());
            now += msPerRun;
        };
    }
    QPushButton *button = nullptr;
    HDRSlider *slider = nullptr;
    std::vector<float> shown, multipliers, exponents;
    // Zero means computing takes no time, so no frame is skipped.
    double msPerRun = 0.0;
};

TEST_F(PlaybackTest, RunsUpDownAndBackToTheStartValueWithThePlaybackSettings)
{
    button->click();
    ASSERT_EQ(shown.size(), 1500u);  // frames take no time: every one computes
    // Both searches return the first extreme, so the ranges below split the run into the climb to
    // 1, the fall to 0 and the climb back to the start value.
    const auto top = std::max_element(shown.begin(), shown.end());
    const auto bottom = std::min_element(shown.begin(), shown.end());
    EXPECT_EQ(*top, 1.0f);
    EXPECT_EQ(*bottom, 0.0f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), top));
    EXPECT_TRUE(std::is_sorted(top, bottom, std::greater<float>()));
    EXPECT_TRUE(std::is_sorted(bottom, shown.end()));
    EXPECT_LT(top, bottom);
    EXPECT_FLOAT_EQ(shown.front(), 0.25f);
    EXPECT_FLOAT_EQ(shown.back(), 0.25f);
    EXPECT_FLOAT_EQ(slider->getValueRelative(), 0.25f);

    // The playback settings hold for every frame but the last, which runs
    // after they are restored.
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        ASSERT_EQ(multipliers[i], 0.45f) << i;
        ASSERT_EQ(exponents[i], 3.5f) << i;
    }
    EXPECT_EQ(multipliers.back(), 1.0f);
    EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);
    EXPECT_EQ(MP_UI_GetKernelExponent(), 2.0f);
    EXPECT_EQ(MP_UI_GetAnimMode(), 0);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(previewToggles, 0);
}

TEST_F(PlaybackTest, SlowFramesSkipFramesAndAHighExponentStays)
{
    // Already above 3.5, so the playback must not lower it. The previous test starts from 2.0 and
    // sees it raised.
    MP_UI_SetKernelExponent(5.0f);
    // Counting frames from 0, runs fall on 0, 3, 6 and so on to 1497, which makes 500; the last
    // frame, 1499, is the 501st.
    msPerRun = 10.0;
    button->click();
    // A computed frame of 10 ms uses up the next two (3.5 ms each): one run
    // every third frame, and the last frame always.
    EXPECT_EQ(shown.size(), 501u);
    EXPECT_EQ(exponents.front(), 5.0f);
    EXPECT_EQ(MP_UI_GetKernelExponent(), 5.0f);
}

TEST_F(PlaybackTest, EscapeEndsThePlaybackOnTheValueReached)
{
    onEvents = [](int round) {
        // Sets the stop flag that Escape would set, well inside the 1500 frames, so the playback
        // cannot have ended on its own.
        if (round == 400)
            MP_UI_SetAnimStop(1);
    };
    button->click();
    ASSERT_FALSE(shown.empty());
    // Leaves a few frames of slack around round 400, so the test does not depend on exactly when
    // the flag is looked at.
    EXPECT_LT(shown.size(), 410u);
    EXPECT_NE(shown.back(), 0.25f);
    // The slider stays on the last computed value instead of returning to 0.25, so the page and
    // the image agree.
    EXPECT_EQ(slider->getValueRelative(), shown.back());
    EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);
    EXPECT_EQ(MP_UI_GetAnimMode(), 0);
}

TEST_F(PlaybackTest, OutsidePreviewModeItAsksFirst)
{
    CSessionSettings::instance()->previewMode = false;
    answer = false;
    button->click();
    // Compares the whole list, so a second question would fail as well.
    EXPECT_EQ(questions, QStringList{QStringLiteral("Titel Echtzeit-Wiedergabe")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(previewToggles, 0);
    EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);

    answer = true;
    onEvents = [](int round) {
        // Stops the playback almost at once. One run is enough to show that it started after the
        // yes.
        if (round == 2)
            MP_UI_SetAnimStop(1);
    };
    button->click();
    // Only one toggle: unlike the geometry painter, the playback leaves preview mode on when it
    // ends.
    EXPECT_EQ(previewToggles, 1);
    EXPECT_TRUE(CSessionSettings::instance()->previewMode);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PlaybackTest, ASenderThatIsNoSliderButtonChangesNothing)
{
    CSessionSettings::instance()->previewMode = false;
    QPushButton stranger;
    QObject::connect(&stranger, &QPushButton::clicked, dock, &HDRPostProcessingDockWidget::sliderButtonPressed);
    // Here the sender is a button the dock does not know. The direct call below has no sender at
    // all, because sender() is null outside a signal.
    stranger.click();
    // The plain slider's row has no button either.
    dock->sliderButtonPressed();
    // Preview mode is off, so a playback that got past the sender check would have asked its
    // question here.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(previewToggles, 0);
    EXPECT_EQ(MP_UI_GetAnimMode(), 0);
    EXPECT_EQ(MP_UI_GetLoopstepMultiplier(), 1.0f);
    EXPECT_EQ(MP_UI_GetKernelExponent(), 2.0f);
    EXPECT_EQ(eventRounds, 0);
    EXPECT_FALSE(dock->isPlaybackRunning());
}

// ----------------------------------------------------------------- filters

TEST_F(PostProcessingEditsTest, CategoryAndPanoramaFiltersNarrowTheEffectsList)
{
    QListWidget *list = dock->postProcessList();
    // isHidden() reads the item's own hidden flag, so this works although the window is never
    // shown. Sorting makes the result independent of the list's order.
    auto shownNames = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden())
                out << list->item(i)->text();
        out.sort();
        return out;
    };
    const QStringList all = {"Col", "Enh", "Exp", "Geo", "Msk", "Pano", "Smo", "Tex"};
    EXPECT_EQ(shownNames(), all);

    // Button 0 selects all categories, 1 to 7 are single categories, 8 is the panorama switch and
    // 9 clears the categories.
    dock->categoryButton(9)->click();  // none
    EXPECT_TRUE(shownNames().isEmpty());
    for (int c = 1; c <= 7; ++c)
        EXPECT_FALSE(dock->categoryButton(c)->isChecked()) << c;
    dock->categoryButton(1)->click();  // enhance
    EXPECT_EQ(shownNames(), (QStringList{"Enh", "Pano"}));
    dock->categoryButton(7)->click();  // mask
    // Categories add up: the mask operator joins the two enhance ones instead of replacing them.
    EXPECT_EQ(shownNames(), (QStringList{"Enh", "Msk", "Pano"}));

    dock->categoryButton(0)->click();  // all
    EXPECT_EQ(shownNames(), all);
    dock->categoryButton(8)->click();  // panorama on: only flagged operators
    // The panorama switch narrows what the categories let through, so with all of them on only the
    // flagged operator is left.
    EXPECT_EQ(shownNames(), QStringList{"Pano"});
    dock->categoryButton(9)->click();  // none leaves the panorama button alone
    EXPECT_TRUE(dock->categoryButton(8)->isChecked());
    // The categories are switched on again first; otherwise the list would stay empty after the
    // panorama switch goes off.
    dock->categoryButton(0)->click();
    dock->categoryButton(8)->click();  // panorama off
    EXPECT_EQ(shownNames(), all);
    // The tone-mapping list is never filtered.
    dock->categoryButton(9)->click();
    EXPECT_FALSE(dock->tonemappingList()->item(0)->isHidden());
}

// --------------------------------------------------------- structure panel

TEST_F(PostProcessingEditsTest, TheStructurePanelStartsHiddenWithNoTypeChosen)
{
    QGroupBox *group = dock->structureGroup();
    ASSERT_NE(group, nullptr);
    // isHidden() rather than isVisible(), since no child of a window that was never shown counts
    // as visible.
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(group->title(), QStringLiteral("Struktur-Assistent"));
    EXPECT_EQ(group->minimumWidth(), 258);
    EXPECT_EQ(group->maximumWidth(), 258);
    for (int type = 0; type <= 10; ++type) {
        QPushButton *button = dock->structureTypeButton(type);
        EXPECT_TRUE(button->isCheckable()) << type;
        // Type 0 is the "no type" choice: checked at the start, narrower than the others and
        // labelled with a dash instead of an icon.
        EXPECT_EQ(button->isChecked(), type == 0) << type;
        EXPECT_EQ(button->size(), type == 0 ? QSize(20, 22) : QSize(32, 22)) << type;
        EXPECT_EQ(button->icon().isNull(), type == 0) << type;
    }
    EXPECT_EQ(dock->structureTypeButton(0)->text(), QStringLiteral("-"));
    EXPECT_EQ(dock->structureTypeButton(6)->icon().name(), QStringLiteral("StrukturTyp_06_Wuste"));
    EXPECT_FALSE(dock->structureShowButton()->isEnabled());
    EXPECT_TRUE(dock->structureShowButton()->isCheckable());
    for (QPushButton *b : {dock->structureZeroButton(), dock->structureFullButton()}) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(b->isCheckable());
        EXPECT_EQ(b->size(), QSize(20, 18));
        EXPECT_EQ(b->icon().name(), QStringLiteral("StrukturSetValue"));
    }
    for (int i = 0; i < 4; ++i) {
        HDRSlider *s = dock->structureValueSlider(i);
        // The sliders start at 1.0 while their default is 0.5, so the start value must be set
        // apart from the default.
        EXPECT_FLOAT_EQ(s->getValueRelative(), 1.0f) << i;
        EXPECT_FLOAT_EQ(s->getDefaultValueRelative(), 0.5f) << i;
        EXPECT_TRUE(s->isHidden());
    }
    EXPECT_FLOAT_EQ(dock->structureSmoothingSlider()->getValueRelative(), 0.25f);
    EXPECT_FLOAT_EQ(dock->structureSmoothingSlider()->getDefaultValueRelative(), 0.25f);
    // Both modes keep it hidden.
    dock->expertButton()->click();
    EXPECT_TRUE(group->isHidden());
    dock->finishButton()->click();
    EXPECT_TRUE(group->isHidden());
}

} // namespace
