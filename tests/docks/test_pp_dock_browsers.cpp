// The post-processing dock's preview browsers (film type, layer mode,
// optimizer type) against a recording variant browser: which entries become
// variants, what their thumbnails show, how the choice maps back to the
// combo, and what comes back after every way out (no choice, a new project,
// no image). The shown image tells the entry it was computed for; a fake main
// window counts the runs; the preview-mode button and the questions are
// answered through the dock's seams.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include <functional>
#include <memory>
#include <vector>

#include "app/CSessionSettings.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/CComboBox.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "gui/window_parts.h"
#include "pipeline/CPostProcessing.h"
#include "tests/common/test_env.h"
#include "tests/docks/pp_dock_test_support.h"

namespace {

// Records what the dock hands over and answers at once with `answer`.
class RecordingBrowser : public CAlgorithmBrowserBase
{
public:
    RecordingBrowser() : CAlgorithmBrowserBase(nullptr) {}
    // Keeps the first byte of each thumbnail, or -1 for a null pointer. The fixture's images have
    // one value throughout, so that byte is enough to tell which entry a thumbnail shows.
    void setVariantImage(uchar *rgb, unsigned index, int width, int height) override
    {
        sizes << QSize(width, height);
        indices << int(index);
        firstBytes << (rgb ? int(rgb[0]) : -1);
    }
    void setVariantCount(int n) override { count = n; }
    void setSelectedVariant(int index) override { selected = index; }
    void setVariantNames(const QStringList &captions) override { names = captions; }
    int getChosenVariant() const override { return answer; }
    // Takes the thumbnail state and the preview mode at the moment the browser would be open. The
    // dock changes them back before its slot returns, so a test could not read them afterwards.
    int exec() override
    {
        ++runs;
        thumbnailStateAtExec = MP_UI_GetThumbnailState();
        previewModeAtExec = CSessionSettings::instance()->previewMode;
        // Stands for whatever happens while the user has the browser open, such as a new project
        // or a second click.
        if (duringExec)
            duringExec();
        return 0;
    }
    // Forgets the recordings of one run but keeps the prepared answer and the hook, which the
    // tests set themselves.
    void clear()
    {
        sizes.clear();
        indices.clear();
        firstBytes.clear();
        names.clear();
        count = 0;
        selected = -1;
        runs = 0;
    }
    QList<QSize> sizes;
    QList<int> indices;
    QList<int> firstBytes;
    QStringList names;
    // The default answer of -1 is no variant, so a test that sets none behaves as if the browser
    // had been closed without a choice.
    int count = 0, selected = -1, answer = -1, runs = 0;
    int thumbnailStateAtExec = -1;
    bool previewModeAtExec = false;
    std::function<void()> duringExec;
};

// The window's services: the browser, a presets dock that counts its timer
// and refresh calls.
class CountingPresets : public CPresetsDockBase
{
public:
    CountingPresets() : CPresetsDockBase(QStringLiteral("Presets"), nullptr) {}
    void stopPreviewCalculation() override { ++stops; }
    void startPreviewTimer(int) override { ++timers; }
    void refreshPresets(bool) override { ++refreshes; }
    int stops = 0, timers = 0, refreshes = 0;
};

// Hands the dock pointers to objects of the fixture and owns neither of them.
class BrowserHost : public IDockHost
{
public:
    CAlgorithmBrowserBase *algorithmBrowser() const override { return browser; }
    CPresetsDockBase *presetsDock() const override { return presets; }
    RecordingBrowser *browser = nullptr;
    CPresetsDockBase *presets = nullptr;
};

// One operator with a blend-mode combo ("Layered"), one without ("Plain").
QByteArray browserCatalogue()
{
    // Layered has its slider before its combo, which makes the blend mode the second parameter of
    // that operator in the chain. The layer mode test reads it there.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<operators>\n"
           "<operator visible=\"1\" version=\"14\" name=\"Layered\" kernel=\"MP_calcPixelFxLayered\" "
           "type=\"enhance\" pano=\"0\">\n<slider visible=\"1\" name=\"V\" min=\"0\" max=\"100\"/>\n"
           "<combo visible=\"1\"/>\n</operator>\n"
           "<operator visible=\"1\" version=\"14\" name=\"Plain\" kernel=\"MP_calcPixelFxPlain\" "
           "type=\"enhance\" pano=\"0\">\n<slider visible=\"1\" name=\"V\" min=\"0\" max=\"100\"/>\n</operator>\n"
           "</operators>\n";
}

// Film types: rows 0 None, 1 Warm, 2 separator, 3 Cold, 4 separator, 5 Grey.
QByteArray browserFilmTypes()
{
    // Row and film type id differ, since separators take a row but no id: Cold is row 3 with id 2,
    // Grey is row 5 with id 3. The grain strength of 0.3 given to Warm appears as 30 on its
    // slider.
    return "<?xml version=\"1.0\"?>\n<filmtypes>\n"
           "<operator visible=\"1\" name=\"None\" whitepoint=\"1\"/>\n"
           "<operator visible=\"1\" name=\"Warm\" grainstrength=\"0.3\" whitepoint=\"1\"/>\n"
           "<operator visible=\"1\" name=\"Separator\"/>\n"
           "<operator visible=\"1\" name=\"Cold\" whitepoint=\"1\"/>\n"
           "<operator visible=\"1\" name=\"Separator\"/>\n"
           "<operator visible=\"1\" name=\"Grey\" whitepoint=\"1\"/>\n"
           "</filmtypes>\n";
}

// Fixture that closes the loop between dock and image: the dock selects an entry and emits its
// signal, a fake window records the run, and the image handed back carries a stamp of the entry
// current at that moment. The stamps are recorded both per run and per thumbnail, so a test can
// tell a wrong order from a wrong picture.
class PreviewBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_catalogue = std::make_unique<ScopedProgramCatalogue>(browserCatalogue(), QStringLiteral("pp-browsers"));
        ASSERT_TRUE(m_catalogue->ok());
        const QString folder = m_catalogue->folder();
        ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("settings")));
        // The film types have to be on disk before the dock is built, below the folder that is
        // made the current one for the build.
        QFile film(folder + QStringLiteral("settings/filmtypes_ostrel.xml"));
        ASSERT_TRUE(film.open(QIODevice::WriteOnly));
        film.write(browserFilmTypes());
        film.close();
        m_savedFolder = QDir::currentPath();
        m_savedPreviewMode = CSessionSettings::instance()->previewMode;

        HDRPostProcessingDockWidget::SEditSeams seams;
        seams.askYesNo = [this](const QString &title, const QString &) {
            questions << title;
            return answerYes;
        };
        // Flips the session's preview mode as the button would and notes each new value, so a test
        // sees both the order and the number of switches.
        seams.togglePreviewMode = [this] {
            CSessionSettings::instance()->previewMode = !CSessionSettings::instance()->previewMode;
            previewModes << CSessionSettings::instance()->previewMode;
        };
        seams.processEvents = [] {};
        // With a clock that stands still and no event processing, a run does not depend on the
        // speed of the machine.
        seams.clockMs = [] { return 0.0; };
        HDRPostProcessingDockWidget::s_EditSeams = seams;
        // The shown image: 8 x 4 (or `shownSize`), every channel's high byte
        // the stamp of what is current now.
        HDRPostProcessingDockWidget::s_Reach.displayImage = [this](int *w, int *h) -> const quint16 * {
            // The stamp is taken before the sizes are read, because a test's stamp function may
            // change shownSize for the entry it finds.
            const int s = stamp();
            *w = shownSize.width();
            *h = shownSize.height();
            if (!showImage)
                return nullptr;
            // Entry 3 gives 0x0355 in each channel, so a thumbnail byte taken from the high half
            // reads 3, and one from the low half 0x55 whatever the entry. The buffer is a member
            // and so outlives the call; the next call overwrites it.
            pixels.assign(size_t(*w) * size_t(*h) * 3, quint16((s << 8) | 0x55));
            return pixels.data();
        };

        host.browser = &browser;
        host.presets = &presets;
        window = std::make_unique<QMainWindow>();
        // The current folder is changed for the build alone and put back at once, so the rest of
        // the test does not depend on it.
        ASSERT_TRUE(QDir::setCurrent(folder));
        dock = BuildDockQuietly(window.get(), nullptr, &host);
        QDir::setCurrent(m_savedFolder);
        dock->setCurrentPostProcessing(&chain);
        // Like a main window, it computes only when the chain is marked as changed, and then
        // clears the mark. A signal without a change therefore adds no stamp, and the tests can
        // count real runs.
        QObject::connect(dock, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, window.get(), [this] {
            CPostProcessing *current = dock->currentPostProcessing();
            if (!current || !current->m_bChanged)
                return;
            current->m_bChanged = false;
            runStamps << stamp();
        });
    }
    void TearDown() override
    {
        // The window goes first, while the functions and the chain its dock may still use are in
        // place. The static functions and the engine's thumbnail state are then reset for the next
        // test, and the catalogue is released last.
        window.reset();
        HDRPostProcessingDockWidget::s_EditSeams = {};
        HDRPostProcessingDockWidget::s_Reach = HDRPostProcessingDockWidget::SMainWindowReach();
        CSessionSettings::instance()->previewMode = m_savedPreviewMode;
        MP_UI_SetThumbnailState(0);
        QDir::setCurrent(m_savedFolder);
        m_catalogue.reset();
    }
    // What the image shows: film-type id, optimizer row, or blend row of
    // the first page combo, by the browser under test.
    int stamp() const
    {
        // A test for another combo supplies its own source; without one the film type id is the
        // stamp.
        if (stampSource)
            return stampSource();
        return dock->getFilmTypeIndex();
    }
    GUI::CComboBox *film() const { return dock->filmTypeComboBox(); }

    std::unique_ptr<ScopedProgramCatalogue> m_catalogue;
    std::unique_ptr<QMainWindow> window;
    HDRPostProcessingDockWidget *dock = nullptr;
    CPostProcessing chain;
    RecordingBrowser browser;
    CountingPresets presets;
    BrowserHost host;
    std::vector<quint16> pixels;
    QSize shownSize{8, 4};
    bool showImage = true;
    std::function<int()> stampSource;
    QList<int> runStamps;
    QList<bool> previewModes;
    QStringList questions;
    bool answerYes = true;

private:
    QString m_savedFolder;
    bool m_savedPreviewMode = false;
};

TEST_F(PreviewBrowserTest, FilmTypeVariantsSkipSeparatorsAndTheChoiceMapsBack)
{
    // Preview mode on already: it stays on, the choice is computed once.
    CSessionSettings::instance()->previewMode = true;
    // Row 3 is Cold with id 2, hence the selected variant 2 below. The list of stamps is emptied
    // after this change so that its run is not counted.
    film()->setCurrentIndex(3);  // Cold
    runStamps.clear();
    browser.answer = 3;          // the fourth variant: Grey, row 5
    dock->filmTypeTypBrowserButtonClicked();
    ASSERT_EQ(browser.runs, 1);
    EXPECT_EQ(browser.count, 4);
    EXPECT_EQ(browser.names, (QStringList{"None", "Warm", "Cold", "Grey"}));
    EXPECT_EQ(browser.indices, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(browser.firstBytes, (QList<int>{0, 1, 2, 3})) << "each variant shows its own film type";
    EXPECT_EQ(browser.sizes, (QList<QSize>{QSize(8, 4), QSize(8, 4), QSize(8, 4), QSize(8, 4)}));
    EXPECT_EQ(browser.selected, 2) << "the reference is the entry current before";
    EXPECT_EQ(browser.thumbnailStateAtExec, 0);
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    EXPECT_EQ(film()->currentIndex(), 5);
    EXPECT_EQ(dock->getFilmTypeIndex(), 3);
    EXPECT_EQ(chain.GetFilmType(), 3);
    // Four runs for the variants and one more for the choice, which has to be computed again
    // although Grey was also the last variant.
    EXPECT_EQ(runStamps, (QList<int>{0, 1, 2, 3, 3}));
    EXPECT_TRUE(previewModes.isEmpty());
    EXPECT_EQ(presets.refreshes, 0) << "the presets dock is not shown";
}

TEST_F(PreviewBrowserTest, NoChoiceRestoresTheEntryBeforeAndPreviewModeComesBack)
{
    // browser answer -> combo row afterwards; anything outside the variants is no choice.
    for (int answer : {-1, 4, 99, -7}) {
        // Variants are numbered 0 to 3, so 4 is the first value past the end, and the negative
        // values and 99 lie further out.
        SCOPED_TRACE(answer);
        CSessionSettings::instance()->previewMode = false;
        previewModes.clear();
        // The recorder lives through all four rounds, so its lists would otherwise add up.
        browser.clear();
        film()->setCurrentIndex(1);  // Warm
        // Moves the grain away from the 30 that Warm brings. Coming back to Warm applies the film
        // type again, so the slider reads 30 afterwards and not 90.
        dock->filmTypeGrainingSlider()->setValueRelative(0.9f);
        runStamps.clear();
        browser.answer = answer;
        dock->filmTypeTypBrowserButtonClicked();
        EXPECT_TRUE(browser.previewModeAtExec);
        EXPECT_EQ(previewModes, (QList<bool>{true, false})) << "on for the variants, off after";
        EXPECT_FALSE(CSessionSettings::instance()->previewMode);
        EXPECT_EQ(film()->currentIndex(), 1);
        EXPECT_EQ(chain.GetFilmType(), 1);
        EXPECT_EQ(dock->filmTypeGrainingSlider()->value(), 30) << "the film type's own grain";
        // The variants' runs only: turning the preview mode off recomputes.
        EXPECT_EQ(runStamps, (QList<int>{0, 1, 2, 3}));
        EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    }
}

TEST_F(PreviewBrowserTest, ClosedByANewProjectTouchesNothingOfTheOldChain)
{
    CSessionSettings::instance()->previewMode = false;
    CPostProcessing next;
    // Replaces the chain while the browser is open. The dock must notice that its chain has
    // changed and leave out both the choice and the return to the entry before.
    browser.duringExec = [&] { dock->setCurrentPostProcessing(&next); };
    browser.answer = -2;
    runStamps.clear();
    dock->filmTypeTypBrowserButtonClicked();
    EXPECT_EQ(film()->currentIndex(), 5) << "the last entry computed stays";
    EXPECT_EQ(runStamps, (QList<int>{0, 1, 2, 3})) << "no run after the browser";
    // Neither chain may be left marked as changed: the next signal would otherwise start a
    // computation that nobody asked for.
    EXPECT_FALSE(next.m_bChanged);
    EXPECT_FALSE(chain.m_bChanged);
    EXPECT_EQ(chain.GetFilmType(), 3);
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    EXPECT_EQ(previewModes, (QList<bool>{true, false}));
    EXPECT_EQ(presets.refreshes, 0);
}

TEST_F(PreviewBrowserTest, WithoutAUsableImageThereAreNoVariants)
{
    // No image at all: no browser, the entry before comes back.
    CSessionSettings::instance()->previewMode = true;
    showImage = false;
    film()->setCurrentIndex(3);
    runStamps.clear();
    dock->filmTypeTypBrowserButtonClicked();
    EXPECT_EQ(browser.runs, 0);
    EXPECT_EQ(film()->currentIndex(), 3);
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    // The four entries are still tried one after the other, and the fifth run brings back the
    // entry from before.
    EXPECT_EQ(runStamps.size(), 5);

    // An image of another size than the variants before gives no variant.
    showImage = true;
    stampSource = [this] {
        const int id = dock->getFilmTypeIndex();
        // Cold, id 2, reports 6 x 4 while the others report 8 x 4, so it drops out and the
        // variants after it move up by one.
        shownSize = id == 2 ? QSize(6, 4) : QSize(8, 4);
        return id;
    };
    browser.answer = 2;
    dock->filmTypeTypBrowserButtonClicked();
    EXPECT_EQ(browser.names, (QStringList{"None", "Warm", "Grey"}));
    EXPECT_EQ(browser.count, 3);
    // The choice is mapped through the variants really made: 0, 1 and 2 stand for rows 0, 1 and 5.
    // Counting rows without separators would give Cold.
    EXPECT_EQ(film()->currentIndex(), 5) << "variant 2 is Grey";
}

TEST_F(PreviewBrowserTest, ABrowserDoesNotStartInsideItself)
{
    // The inner call has to return at once. Without the guard each browser would open another one
    // and the recursion would not end.
    browser.duringExec = [this] { dock->filmTypeTypBrowserButtonClicked(); };
    dock->filmTypeTypBrowserButtonClicked();
    EXPECT_EQ(browser.runs, 1);
    browser.duringExec = nullptr;
    dock->filmTypeTypBrowserButtonClicked();
    EXPECT_EQ(browser.runs, 2) << "the guard is released";
}

TEST_F(PreviewBrowserTest, LayerModeVariantsAreTheNamedBlendModesAtHalfSize)
{
    // Plain is added first and becomes row 0 of the stack, Layered becomes row 1.
    dock->addNewOperator(dock->catalogueItem(dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelFxPlain")))));
    dock->addNewOperator(dock->catalogueItem(dock->findOperatorIndex(PPOperatorId(QStringLiteral("MP_calcPixelFxLayered")))));
    ASSERT_EQ(dock->stackList()->count(), 2);
    // The image shows the blend-mode row of the selected element's page.
    GUI::CComboBox *combo = nullptr;
    // Captures the pointer by reference, because the combo is found further down; until then the
    // stamp is 0.
    stampSource = [&] { return combo ? combo->currentIndex() : 0; };

    // An operator without a blend-mode combo: nothing happens.
    dock->stackList()->setCurrentRow(0);
    dock->selectOperator(0);
    const SOperatorPage *plain = nullptr;
    for (int k = 0; k < dock->catalogueSize(); ++k)
        if (dock->catalogueDefinition(k).kernel == QStringLiteral("MP_calcPixelFxPlain"))
            plain = &dock->operatorPage(k);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->combos.empty());
    dock->layermodeTypBrowserButtonClicked();
    EXPECT_EQ(browser.runs, 0);

    dock->stackList()->setCurrentRow(1);
    dock->selectOperator(1);
    for (int k = 0; k < dock->catalogueSize(); ++k)
        if (dock->catalogueDefinition(k).kernel == QStringLiteral("MP_calcPixelFxLayered"))
            combo = dock->operatorPage(k).combos.front();
    ASSERT_NE(combo, nullptr);
    // From 30 entries on the thumbnails are halved, so the size check below holds only if the list
    // is at least that long.
    ASSERT_GE(combo->count(), 30);
    // Rows without a text are no variants. This list repeats the mapping the dock must use, from
    // the variant's number to the combo's row.
    QList<int> namedRows;
    for (int r = 0; r < combo->count(); ++r)
        if (!combo->itemText(r).isEmpty())
            namedRows << r;
    ASSERT_GT(namedRows.size(), 10);
    CSessionSettings::instance()->previewMode = true;
    runStamps.clear();
    browser.answer = 10;
    dock->layermodeTypBrowserButtonClicked();
    ASSERT_EQ(browser.runs, 1);
    EXPECT_EQ(browser.count, namedRows.size());
    ASSERT_FALSE(browser.sizes.isEmpty());
    EXPECT_EQ(browser.sizes.front(), QSize(4, 2)) << "30 entries or more: half width and height";
    EXPECT_EQ(browser.names[10], combo->itemText(namedRows[10]));
    // A thumbnail channel holds one byte, so the row is cut to its low eight bits before the
    // comparison.
    EXPECT_EQ(browser.firstBytes[10], namedRows[10] & 0xff);
    EXPECT_EQ(combo->currentIndex(), namedRows[10]);
    // The chosen blend mode is the selected element's (slider, then combo).
    ASSERT_EQ(chain.Operators().size(), 2u);
    // The chain stores the value attached to the combo's row, not the row number.
    EXPECT_EQ(chain.Operators()[1].parameters[1].pfValues[0], float(combo->currentData().toInt()));
    // The element is active: every variant ran, the choice once more.
    EXPECT_EQ(runStamps.size(), namedRows.size() + 1);
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    EXPECT_GE(presets.stops, 2);
}

TEST_F(PreviewBrowserTest, OptimizerBrowserAsksForItsTwoOptimisationsFirst)
{
    GUI::CComboBox *combo = dock->optimizerTypeCombo();
    stampSource = [combo] { return combo->currentIndex(); };
    QPushButton *gamma = dock->optimizerSwitch(1);
    QPushButton *contrast = dock->optimizerSwitch(2);
    // One switch off is enough for the question, even though the other one is on.
    gamma->setChecked(false);
    contrast->setChecked(true);
    combo->setCurrentIndex(1);

    // "Nein": nothing changes, no browser.
    answerYes = false;
    runStamps.clear();
    dock->optimizeTypBrowserButtonClicked();
    EXPECT_EQ(questions, (QStringList{HDRPostProcessingDockWidget::tr("Optimierungen einschalten?")}));
    EXPECT_EQ(browser.runs, 0);
    EXPECT_FALSE(gamma->isChecked());
    EXPECT_EQ(combo->currentIndex(), 1);
    // The refusal comes before anything is switched, so neither a computation nor a change of the
    // preview mode may be seen.
    EXPECT_TRUE(runStamps.isEmpty());
    EXPECT_TRUE(previewModes.isEmpty());

    // "Ja": both on, then one variant per entry.
    answerYes = true;
    CSessionSettings::instance()->previewMode = true;
    browser.answer = 0;
    dock->optimizeTypBrowserButtonClicked();
    EXPECT_TRUE(gamma->isChecked());
    EXPECT_TRUE(contrast->isChecked());
    ASSERT_EQ(browser.runs, 1);
    EXPECT_EQ(browser.count, combo->count());
    // The entry before was row 1, and having asked the question does not change that reference.
    EXPECT_EQ(browser.selected, 1);
    EXPECT_EQ(combo->currentIndex(), 0);

    // Both on: no question; 600 entries give 512 variants at half size.
    questions.clear();
    browser.clear();
    // Fills the combo beyond the limit on variants, so that the cut at 512 takes effect.
    while (combo->count() < 600)
        combo->addItem(QStringLiteral("Extra %1").arg(combo->count()));
    // The last variant that fits. This combo's rows map to variants one to one, so 511 has to come
    // back as row 511.
    browser.answer = 511;
    dock->optimizeTypBrowserButtonClicked();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(browser.count, HDRPostProcessingDockWidget::kMaxPreviewVariants);
    EXPECT_EQ(browser.sizes.size(), 512);
    EXPECT_EQ(browser.sizes.front(), QSize(4, 2));
    EXPECT_EQ(combo->currentIndex(), 511);
}

} // namespace
