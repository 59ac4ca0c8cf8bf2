// The batch window: its modes and list heights, the format list, the engine
// states it neutralises while shown, the folder dialogs, the name mask, and
// the search, run, re-sorting and browser over copies of the shared photos.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "app/HDRProgressThread.h"
#include "batch/batch_files.h"
#include "batch/batch_image_output.h"
#include "engine/engine_settings.h"
#include "gui/CComboBox.h"
#include "gui/QLineEditExt.h"
#include "tests/batch/batch_test_support.h"
#include "tools/HDRBatchExposureWidget.h"
#include "tools/HDRBatchWindow.h"

namespace {

using batchtest::Services;

// Writers that create the file they are given.
SBatchImageSink touchingWriters(QStringList *written)
{
    // The hooks ignore the picture data and leave an empty file behind, so a null pixel pointer is
    // fine and tests can count results on disk. They keep the raw list pointer, so the list has to
    // outlive any copy of the sink. A path is listed before the file is opened, so a failed open
    // shows up in the list as well.
    SBatchImageSink hooks;
    hooks.writeImage = [written](const QString &path, const uint16_t *, int, int, const QString &, int,
                                 const BatchReport &) {
        *written << path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    hooks.writeFloatImage = [written](const QString &path, FIBITMAP *, const BatchReport &) {
        *written << path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    return hooks;
}

// Records what the window would ask or tell the user, and answers for the user: nextFolder is the
// folder "chosen", empty for a cancel. The sink and fileFormatOptions are copied by make(), so a
// test sets them before that call. The paths and the structure type are read through lambdas and
// may change afterwards.
class BatchWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These hooks are static and capture the fixture, so they must not outlive the test;
        // TearDown clears them.
        HDRBatchWindow::s_getExistingDirectory = [this](QWidget *, const QString &caption, const QString &start) {
            dialogs << caption;
            starts << start;
            return nextFolder;
        };
        HDRBatchWindow::s_showWarning = [this](const QString &title, const QString &text) {
            warnings << title + QStringLiteral(": ") + text;
        };
        sink = touchingWriters(&written);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the fixture fields its lambdas refer to are
        // still in place.
        window.reset();
        HDRBatchWindow::s_getExistingDirectory = nullptr;
        HDRBatchWindow::s_showWarning = nullptr;
        // Batch mode is engine state shared by the whole process. A failed ASSERT can leave a test
        // with the window still shown, and the next test must not inherit that.
        MP_UI_SetBatchMode(0);
    }

    // Replaces the fixture's window. The new one is built before the old one is destroyed, and a
    // reference from an earlier call dangles afterwards, so tests that call this in a loop take a
    // new reference per round.
    HDRBatchWindow &make(int mainHeight = 900)
    {
        SBatchWindowEnvironment environment;
        // The height is captured by value because the lambda outlives this call.
        environment.mainWindowHeight = [mainHeight] { return mainHeight; };
        environment.structureType = [this] { return structureType; };
        environment.setStructureType = [this](int type) { structureType = type; };
        environment.exposureSeriesPath = [this] { return seriesPath; };
        environment.resultPath = [this] { return resultPath; };
        environment.imageSink = sink;
        environment.fileFormatOptions = fileFormatOptions;
        window = std::make_unique<HDRBatchWindow>(nullptr, nullptr, nullptr, environment);
        return *window;
    }

    // Copies the nine shared photos, dated per scene an hour apart.
    QString photoFolder()
    {
        const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_window_photos"));
        const QDateTime t0(QDate(2021, 6, 1), QTime(9, 0, 0));
        const char *scenes[] = {"Flowers", "OldHouse", "SeaRock"};
        for (int s = 0; s < 3; ++s)
            for (int n = 1; n <= 3; ++n) {
                const QString scene = QString::fromLatin1(scenes[s]);
                // The dates carry the grouping: shots of a scene lie one second apart, scenes an
                // hour. OldHouse 2 (s = 1, n = 2) gets 9:00:00 plus 3602 s, which is 10:00:02. A
                // failed copy gives an empty folder name, which the photo fixture's SetUp asserts
                // on.
                if (!batchtest::datedCopy(batchtest::brackets(scene, n), folder,
                                          QStringLiteral("%1%2.jpg").arg(scene).arg(n), t0.addSecs(3600 * s + n)))
                    return QString();
            }
        return folder;
    }

    // Sets the source and waits for grouping and previews.
    void search(HDRBatchWindow &w, const QString &folder)
    {
        // Changing the text is what starts the search; there is no separate call. A timeout in the
        // ASSERT below returns from this helper but not from the test, so callers assert the
        // number of series themselves.
        w.sourceEdit()->setText(folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.previewsDone() && !w.isLoading(); }, 300000));
    }

    void waitForRun(HDRBatchWindow &w)
    {
        // qWaitFor keeps the event loop turning, so queued signals of the run get through, and it
        // returns at once when the run is already over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isRunning(); }, 600000));
    }

    std::unique_ptr<HDRBatchWindow> window;
    QStringList dialogs, starts, warnings, written;
    SBatchImageSink sink;  // the runs' writers, handed to the window by make()
    std::function<SFileFormatOptions()> fileFormatOptions;  // likewise the options' save settings
    QString nextFolder, seriesPath, resultPath;
    // Starts away from 0 so that both the neutral value and the restored one can be recognised.
    int structureType = 4;
};

// Asks whether the widget would be visible if its window were, so the mode tests work on a window
// that was not shown.
bool shown(QWidget *w) { return w->isVisibleTo(w->window()); }

TEST_F(BatchWindowTest, ModesShowTheirControlsAndSizeTheList)
{
    struct Case
    {
        bool browser;
        int mainHeight;
        int listHeight;
    };
    // Between the two main heights lie 400 pixels, but the list grows by 340 in batch mode (120 to
    // 460) and by 315 in browser mode (265 to 580). A fixed offset from the main height would not
    // satisfy these rows.
    for (const Case &c : {Case{false, 500, 120}, Case{false, 900, 460}, Case{true, 500, 265}, Case{true, 900, 580}}) {
        HDRBatchWindow &w = make(c.mainHeight);
        w.setBrowserMode(c.browser);
        EXPECT_EQ(w.seriesScrollArea()->height(), c.listHeight) << c.mainHeight;
        EXPECT_EQ(shown(w.processingBox()), !c.browser);
        EXPECT_EQ(shown(w.outputBox()), !c.browser);
        EXPECT_EQ(shown(w.allActiveButton()), !c.browser);
        EXPECT_EQ(shown(w.startButton()), !c.browser);
        EXPECT_EQ(shown(w.cancelButton()), !c.browser);
        EXPECT_EQ(shown(w.closeBrowserButton()), c.browser);
        EXPECT_TRUE(shown(w.statusLabel()));
        EXPECT_TRUE(shown(w.sourceBox()));
        EXPECT_EQ(w.windowTitle(), c.browser ? QString("Bilddaten-Browser") : QString("Stapelverarbeitung"));
    }
}

TEST_F(BatchWindowTest, FormatListFollowsTheModeAndTheDefaultsPickTheSecondItem)
{
    Services services;
    for (const bool hdr32 : {false, true}) {
        HDRBatchWindow &w = make();
        // The mode is set before show(), and the list is read after it.
        w.setHDR32Mode(hdr32);
        w.show();
        const QStringList expected = hdr32 ? QStringList{".hdr", ".exr", ".tif32", ".pfm"}
                                           : QStringList{".tif", ".jpg", ".tiff", ".png", ".jp2"};
        QStringList endings;
        for (int i = 0; i < w.formatCombo()->count(); ++i)
            endings << w.formatCombo()->itemData(i).toString();
        EXPECT_EQ(endings, expected);
        // Refilled after the defaults: the first item.
        EXPECT_EQ(w.formatCombo()->currentIndex(), 0);
        // The second item is ".jpg" for the normal formats and ".exr" for the 32-bit ones, so the
        // defaults go by position and not by ending.
        w.defaultClicked();
        EXPECT_EQ(w.formatCombo()->currentData().toString(), expected[1]);
        // Closes the window while the local Services object still exists. The window belongs to
        // the fixture and would otherwise stay open beyond the test body.
        w.reject();
    }
}

TEST_F(BatchWindowTest, EngineStatesAreNeutralWhileShownAndBackAfterEachClose)
{
    Services services;
    HDRBatchWindow &w = make();
    // Both modes start non-zero, otherwise neither the reset on show nor the restoring on close
    // could be seen.
    MP_UI_SetPanoramaMode(1);
    MP_UI_SetTonemappingMultipleMode(2);
    // The second round shows that the states are saved and restored again on a later showing, not
    // just on the first.
    for (int round = 0; round < 2; ++round) {
        w.show();
        EXPECT_EQ(MP_UI_GetBatchMode(), 1);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
        EXPECT_EQ(MP_UI_GetDebugOutput(), 0);
        EXPECT_EQ(structureType, 0);
        EXPECT_TRUE(Services::previewMode());
        EXPECT_EQ(w.sourceEdit()->text(), QString());
        EXPECT_TRUE(w.seriesWidgets().empty());
        // Both a close event and a reject arrive: restored once.
        w.close();
        w.reject();
        EXPECT_EQ(MP_UI_GetBatchMode(), 0);
        EXPECT_EQ(MP_UI_GetPanoramaMode(), 1);
        EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);
        EXPECT_EQ(structureType, 4);
        EXPECT_FALSE(Services::previewMode());
    }
    // TearDown resets the batch mode alone, so these two engine states are put back here.
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetTonemappingMultipleMode(0);
}

// A run writes with the save options of its start, as the options give
// them (the defaults without), and through the window's sink.
TEST_F(BatchWindowTest, ARunTakesTheSaveOptionsOfItsStartAndTheWindowsSink)
{
    {
        // fileFormatOptions is still an empty function here, so the settings must fall back to a
        // default-constructed SFileFormatOptions.
        const SBatchRunSettings settings = make().runSettings();
        const SFileFormatOptions defaults;
        EXPECT_EQ(settings.formatOptions.jpgQualityRelative, defaults.jpgQualityRelative);
        EXPECT_EQ(settings.formatOptions.tifCompressionIndex, defaults.tifCompressionIndex);
        window.reset();
    }
    SFileFormatOptions chosen;
    chosen.jpgQualityRelative = 0.5f;
    chosen.tifCompressionIndex = 1;
    chosen.pngInterlaced = true;
    int asked = 0;
    // The lambda refers to locals of this test, while the window lives on until TearDown, so it
    // may be called only within the test body. It must be set before make(), which copies it.
    fileFormatOptions = [&] {
        ++asked;
        return chosen;
    };
    const SBatchRunSettings settings = make().runSettings();
    // One call in total: the options are not asked for a second time between building the window
    // and reading the settings.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(settings.formatOptions.jpgQualityRelative, 0.5f);
    EXPECT_EQ(settings.formatOptions.tifCompressionIndex, 1);
    EXPECT_TRUE(settings.formatOptions.pngInterlaced);
    const QString path = TestEnv::makeTempDir(QStringLiteral("batch_window_sink")) + QStringLiteral("/a.tiff");
    ASSERT_TRUE(settings.sink.writeImage);
    // The touching writer looks at nothing but the path, so a null picture of size 0 is enough to
    // show which sink the settings carry.
    EXPECT_TRUE(settings.sink.writeImage(path, nullptr, 0, 0, QString(), 0, {}));
    EXPECT_EQ(written, QStringList({path}));
}

TEST_F(BatchWindowTest, FolderDialogsStartFromTheDefaultsAndACancelChangesNothing)
{
    HDRBatchWindow &w = make();
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_window_target"));
    // Set after make() on purpose: the environment's lambda reads the field when the dialog is
    // opened.
    resultPath = folder;
    nextFolder = folder;
    w.selectTarget();
    EXPECT_EQ(dialogs.last(), QString("Zielpfad auswählen"));
    EXPECT_EQ(starts.last(), folder);
    EXPECT_EQ(w.targetEdit()->text(), folder);
    // An empty folder stands for a cancelled dialog, as with QFileDialog::getExistingDirectory. It
    // stays empty for selectSource() below, whose line edit must remain empty too.
    nextFolder.clear();
    w.selectTarget();
    EXPECT_EQ(w.targetEdit()->text(), folder);
    // The line edit's folder comes first.
    EXPECT_EQ(starts.last(), folder);
    w.selectSource();
    EXPECT_EQ(dialogs.last(), QString("Quellpfad auswählen"));
    EXPECT_EQ(w.sourceEdit()->text(), QString());
}

TEST_F(BatchWindowTest, InvalidOrEmptySourcesLeaveTheListEmpty)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    // A relative path and an absolute one that does not exist are treated alike: the same hint, an
    // empty source path and no series.
    for (const QString &source : {QString("relative/folder"), QString("/no/such/folder")}) {
        w.sourceEdit()->setText(source);
        EXPECT_EQ(w.statusText(), QString("Bitte gültigen Quell & Zielordner wählen..."));
        EXPECT_TRUE(w.sourcePath().isEmpty());
        EXPECT_TRUE(w.seriesWidgets().empty());
    }
    const QString empty = TestEnv::makeTempDir(QStringLiteral("batch_window_empty"));
    w.sourceEdit()->setText(empty);
    // A folder that exists but holds no pictures gets a different text from an invalid one, and it
    // is there as soon as setText() returns.
    EXPECT_EQ(w.statusText(), QString("Der Quellordner enthält keine Bilddateien."));
    // The target line edit starts nothing.
    w.targetEdit()->setText(empty);
    EXPECT_FALSE(w.isLoading());
    w.reject();
}

TEST_F(BatchWindowTest, MaskTakesOnlyItsCharactersAndResortShowsItsControls)
{
    HDRBatchWindow &w = make();
    // Filtering also applies to text set by code. The "%", "/" and "." turn into "_", while
    // letters and "#" stay, so a mask cannot bring in a path separator or an ending of its own.
    w.maskEdit()->setText(QStringLiteral("a%b/c.d#"));
    EXPECT_EQ(w.maskEdit()->text(), QString("a_b_c_d#"));
    w.resortMaskDefaultButtonClicked();
    EXPECT_EQ(w.maskEdit()->text(), QString("Name_###_##"));
    EXPECT_FALSE(shown(w.maskEdit()));
    EXPECT_TRUE(shown(w.formatCombo()));
    // Switching re-sorting on warns and swaps the format list for the mask controls. The second
    // click switches it off, which must add no warning: the count stays at 1.
    w.resortCheckBox()->click();
    EXPECT_EQ(warnings, QStringList({"Warnung: Batch Dateisortierung wurde aktiviert."}));
    EXPECT_TRUE(shown(w.maskEdit()));
    EXPECT_TRUE(shown(w.deleteOriginalsCheckBox()));
    EXPECT_TRUE(shown(w.subfolderCheckBox()));
    EXPECT_FALSE(shown(w.formatCombo()));
    w.resortCheckBox()->click();
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_TRUE(shown(w.formatCombo()));
}

class BatchWindowPhotos : public BatchWindowTest
{
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp, yet googletest still runs TearDown. That works
        // because resetting an empty window pointer and clearing unset hooks does nothing harmful.
        if (!TestEnv::haveProgram(QStringLiteral("exiftool")))
            GTEST_SKIP() << "exiftool is not installed";
        BatchWindowTest::SetUp();
        folder = photoFolder();
        ASSERT_FALSE(folder.isEmpty());
    }
    QString folder;
};

TEST_F(BatchWindowPhotos, NinePhotosFormThreeSeriesAndStartWritesThreeFiles)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    search(w, folder);
    // Nine photos in three groups an hour apart give three series.
    ASSERT_EQ(w.seriesWidgets().size(), 3u);
    EXPECT_EQ(w.visibleSeriesCount(), 3);
    EXPECT_TRUE(w.refusedFiles().empty());
    EXPECT_EQ(w.statusText(), QString("Belichtungsreihen anpassen oder Berechnung starten"));
    EXPECT_TRUE(w.allActiveButton()->isEnabled());
    // Each row's preview lies whole inside the list (it has no horizontal scroll bar).
    QApplication::processEvents();
    for (HDRBatchExposureWidget *series : w.seriesWidgets()) {
        QWidget *preview = series->previewLabel();
        QWidget *viewport = w.seriesScrollArea()->viewport();
        // The preview's corner is mapped into viewport coordinates, where both right edges are
        // inclusive (a width of 200 ends at 199), so equality still means fully inside. The local
        // name hides the helper function shown() in this loop.
        const QRect shown(preview->mapTo(viewport, QPoint(0, 0)), preview->size());
        EXPECT_LE(shown.right(), viewport->rect().right()) << series->title().toStdString();
    }

    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_window_out"));
    w.targetEdit()->setText(target);
    w.formatCombo()->setCurrentIndex(2);  // ".tiff"
    w.startClicked();
    // The controls stay disabled while the run lasts, progress window or not.
    if (w.isRunning()) {
        EXPECT_FALSE(w.sourceBox()->isEnabled());
    }
    waitForRun(w);
    EXPECT_EQ(w.lastRunResult().written, 3);
    EXPECT_EQ(w.lastRunResult().failed, 0);
    // Counts real files, which the touching sink created, as a check independent of the run's own
    // result.
    EXPECT_EQ(QDir(target).entryList({"*.tiff"}, QDir::Files).size(), 3);
    // The processed series have left the list; the choices stay.
    EXPECT_EQ(w.visibleSeriesCount(), 0);
    EXPECT_TRUE(w.sourceBox()->isEnabled());
    EXPECT_EQ(w.sourceEdit()->text(), folder);
    EXPECT_EQ(w.targetEdit()->text(), target);
    w.reject();
}

TEST_F(BatchWindowPhotos, CancelFinishesTheCurrentSeriesOnly)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    search(w, folder);
    ASSERT_EQ(w.seriesWidgets().size(), 3u);
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_window_cancel"));
    w.targetEdit()->setText(target);
    w.startClicked();
    // If the run were already over, the cancel below would test nothing, hence an ASSERT.
    ASSERT_TRUE(w.isRunning());
    // Cancelled before any series is through: the first one still completes.
    w.progressCancelRequested();
    // A second request while the first is still pending must change nothing.
    w.progressCancelRequested();
    waitForRun(w);
    EXPECT_TRUE(w.lastRunResult().cancelled);
    // Upper bounds rather than exact numbers: at most one file may be written and fewer than three
    // series processed, wherever the cancel takes hold.
    EXPECT_LE(w.lastRunResult().written, 1);
    EXPECT_LT(w.lastRunResult().processed, 3);
    w.reject();
}

TEST_F(BatchWindowPhotos, ResortStaysInsideTheTargetWhateverTheTitle)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    w.matchCombo()->setCurrentIndex(3);  // groups of three
    search(w, folder);
    ASSERT_EQ(w.seriesWidgets().size(), 3u);
    // A title that would climb out of the target.
    w.seriesWidgets()[2]->setTitle(QStringLiteral("x\\..\\..\\y.jpg"));
    w.seriesWidgets()[1]->setChecked(false);
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_window_resort"));
    // With the folder x in place, a title used as a path would really resolve:
    // target/x/../../y.jpg lies beside the target, not in it.
    QDir().mkpath(target + QStringLiteral("/x"));
    w.targetEdit()->setText(target);
    w.resortCheckBox()->click();
    w.resortMaskDefaultButtonClicked();
    w.startClicked();
    // Two checked series of three images make 6. Unlike a run, re-sorting is finished when
    // startClicked() returns, so there is nothing to wait for.
    EXPECT_EQ(w.lastResortResult().copied, 6);
    for (const QString &copy : w.lastResortResult().copiedFiles) {
        // Canonical paths have ".." and links resolved, so an escaped copy cannot hide behind its
        // spelling. The added "/" keeps a sibling folder whose name merely begins like the
        // target's from matching.
        EXPECT_TRUE(QFileInfo(copy).canonicalFilePath().startsWith(QFileInfo(target).canonicalFilePath() + "/"))
            << copy.toStdString();
        EXPECT_TRUE(QFileInfo::exists(copy));
    }
    // The top series is number 1, the unchecked middle one leaves 2 unused.
    const QStringList all = FindBatchImageFiles(target, true).files;
    // seriesWidgets() runs from bottom to top: index 2 gets number 1, the unchecked index 1 would
    // be 2, and index 0 gets 3. The "###" of the mask becomes the three digits.
    EXPECT_EQ(all.filter(QStringLiteral("Name_001_")).size(), 3);
    EXPECT_EQ(all.filter(QStringLiteral("Name_002_")).size(), 0);
    EXPECT_EQ(all.filter(QStringLiteral("Name_003_")).size(), 3);
    // The originals stay.
    EXPECT_EQ(FindBatchImageFiles(folder, false).files.size(), 9);
    // The series have left the list; the choices stay.
    EXPECT_EQ(w.visibleSeriesCount(), 0);
    EXPECT_TRUE(w.resortCheckBox()->isChecked());
    EXPECT_EQ(w.statusText(), QString("Kopiert: 6, gelöscht: 0, fehlgeschlagen: 0, übersprungen: 0"));
    w.reject();
}

TEST_F(BatchWindowPhotos, BrowserOpensTheChosenSeries)
{
    Services services;
    HDRBatchWindow &w = make();
    w.setBrowserMode(true);
    w.show();
    search(w, folder);
    ASSERT_EQ(w.seriesWidgets().size(), 3u);
    EXPECT_EQ(w.statusText(), QString("Bildersuche abgeschlossen"));
    HDRBatchExposureWidget *chosen = w.seriesWidgets()[1];
    // The paths are collected before the series is opened, so the final comparison also checks
    // that their order survives.
    chosen->updateFileList();
    QStringList files;
    for (const SExp &e : chosen->fileList())
        files << e.path;
    ASSERT_EQ(files.size(), 3);
    // Signals are public in Qt, so emitting one here stands in for the user's click on the row.
    emit chosen->openSeriesAsProject();
    // Choosing a series closes the window by itself. The object stays alive in the fixture, so its
    // list of files to open can be read afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    QStringList opened;
    for (const SExp &e : w.m_vSeriesToOpen)
        opened << e.path;
    EXPECT_EQ(opened, files);
}

TEST_F(BatchWindowPhotos, SeriesButtonsSkipHiddenSeries)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    w.matchCombo()->setCurrentIndex(1);  // single images
    search(w, folder);
    ASSERT_EQ(w.seriesWidgets().size(), 9u);
    // Hiding a series keeps its widget in the list: 9 widgets remain, 8 of them visible, and index
    // 0 still refers to the hidden one.
    w.disableBatchExposure(0);
    EXPECT_EQ(w.visibleSeriesCount(), 8);
    EXPECT_EQ(w.seriesTitle(), QString("Belichtungsreihen: 8"));
    // The hidden series must stay unchecked, although the button checks the visible ones.
    w.allActiveClicked();
    EXPECT_FALSE(w.seriesWidgets()[0]->isChecked());
    EXPECT_TRUE(w.seriesWidgets()[1]->isChecked());
    w.allInactiveClicked();
    EXPECT_FALSE(w.seriesWidgets()[1]->isChecked());
    // Hides the series that hold a single picture, which here are all eight that remain.
    w.onepicSeriesClicked();
    EXPECT_EQ(w.visibleSeriesCount(), 0);
    EXPECT_EQ(w.seriesTitle(), QString("Belichtungsreihen: 0"));
    w.reject();
}

} // namespace

namespace {

HDRExposureLabel *thumbnail(HDRBatchExposureWidget *w, int slot)
{
    // Gives null when the label in that slot is of another type, which the test asserts against
    // before it uses the first one.
    return dynamic_cast<HDRExposureLabel *>(w->thumbnailLabel(slot));
}

TEST_F(BatchWindowPhotos, ContextMenuMovesImagesBetweenSeries)
{
    Services services;
    HDRBatchWindow &w = make();
    w.show();
    w.matchCombo()->setCurrentIndex(3);  // groups of three
    search(w, folder);
    ASSERT_EQ(w.seriesWidgets().size(), 3u);
    HDRBatchExposureWidget *a = w.seriesWidgets()[2];
    HDRBatchExposureWidget *b = w.seriesWidgets()[1];
    ASSERT_NE(thumbnail(a, 0), nullptr);

    // Cut from the top series, pasted into the middle one.
    emit a->cutExposure(thumbnail(a, 0));
    EXPECT_EQ(HDRBatchExposureWidget::s_pCutSource, a);
    EXPECT_FALSE(thumbnail(a, 0)->isEnabled());
    emit b->pasteExposure();
    EXPECT_EQ(a->imageCount(), 2);
    EXPECT_EQ(b->imageCount(), 4);
    EXPECT_EQ(HDRBatchExposureWidget::s_pCutSource, nullptr);
    // Moving an image makes previews load again, so the test waits before it sends the next
    // signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.previewsDone(); }, 120000));

    // One image of the middle series becomes a series of its own, on top.
    emit b->createNewSeries(thumbnail(b, 1));
    ASSERT_EQ(w.seriesWidgets().size(), 4u);
    EXPECT_EQ(b->imageCount(), 3);
    EXPECT_EQ(w.seriesWidgets()[3]->imageCount(), 1);
    EXPECT_EQ(w.visibleSeriesCount(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.previewsDone(); }, 120000));

    // Removing the last images of a series hides it and counts it out.
    emit a->removeExposure(thumbnail(a, 0));
    EXPECT_EQ(a->imageCount(), 1);
    emit a->removeExposure(thumbnail(a, 0));
    EXPECT_FALSE(a->isVisibleTo(&w));
    EXPECT_EQ(w.visibleSeriesCount(), 3);
    EXPECT_EQ(w.seriesTitle(), QString("Belichtungsreihen: 3"));
    // Removing a series hides it as well.
    emit b->removeSeries();
    EXPECT_EQ(w.visibleSeriesCount(), 2);
    w.reject();
}

// The window keeps its choices through a run, shows a skipped picture as
// soon as the search is done, follows the run on its own progress bar and
// ends with what was written, skipped and failed, and why.
TEST_F(BatchWindowTest, TheRunKeepsItsChoicesAndTellsWhatItDidAndWhy)
{
    Services services;
    const QString source = TestEnv::makeTempDir(QStringLiteral("batch_window_tell"));
    batchtest::copyPhoto(source, "Flowers", 2);
    batchtest::copyPhoto(source, "OldHouse", 2);
    batchtest::copyPhoto(source, "SeaRock", 2);
    batchtest::copyPhoto(source, "SeaRock", 3, true);
    SBatchImageSink writers = touchingWriters(&written);
    // Keeps a copy of the original writer; the replacement calls this copy, since calling through
    // writers.writeImage would end up in itself.
    const auto touch = writers.writeImage;
    writers.writeImage = [touch](const QString &path, const uint16_t *rgb48, int width, int height,
                                 const QString &metadata, int resolution, const BatchReport &report) {
        if (!path.contains(QLatin1String("OldHouse")))
            return touch(path, rgb48, width, height, metadata, resolution, report);
        // A failing writer does two things: it reports the reason, which ends up in the closing
        // message, and returns false, which makes the series count as failed.
        report(QStringLiteral("Dateifehler: ") + path + QStringLiteral(" konnte nicht erstellt werden"), 2);
        return false;
    };
    sink = writers;
    // Progress display switched off in the options: no progress window
    // waits for its continue button after the failed write, and the window's
    // own status and progress bar are all there is.
    const SProgressServices savedProgress = GetProgressServices();
    SProgressServices progress = savedProgress;
    progress.displayChoice = [] { return 0; };
    SetProgressServices(progress);
    // A guard, because a failing ASSERT leaves the test early and the progress services are shared
    // by the whole process.
    struct Restore
    {
        SProgressServices saved;
        ~Restore() { SetProgressServices(saved); }
    } restore{savedProgress};

    HDRBatchWindow &w = make();
    w.show();
    w.matchCombo()->setCurrentIndex(1);  // single images
    search(w, source);
    ASSERT_EQ(w.visibleSeriesCount(), 3);
    const QString skipped = QStringLiteral("SeaRock3_tiny.jpg: Datei übersprungen: Bildgröße nicht verwendbar");
    // The refused picture makes no series but a second status line with the count, the file name
    // and the reason.
    EXPECT_EQ(w.statusText(), QStringLiteral("Belichtungsreihen anpassen oder Berechnung starten\n"
                                             "Übersprungene Dateien: 1 - ") +
                                  skipped);

    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_window_tell_out"));
    w.targetEdit()->setText(target);
    w.formatCombo()->setCurrentIndex(2);  // ".tiff"
    w.startClicked();
    waitForRun(w);
    // Flowers2 and SeaRock2 are written and OldHouse2 fails. The one skipped file in the status
    // below comes from the search, not from the run.
    EXPECT_EQ(w.lastRunResult().written, 2);
    EXPECT_EQ(w.sourceEdit()->text(), source);
    EXPECT_EQ(w.targetEdit()->text(), target);
    EXPECT_EQ(w.formatCombo()->currentData().toString(), QStringLiteral(".tiff"));
    EXPECT_EQ(w.matchCombo()->currentIndex(), 1);
    // The bar reaches its end although one series failed, so a failure counts as progress too.
    EXPECT_EQ(w.progressBar()->value(), w.progressBar()->maximum());
    EXPECT_EQ(w.statusText(), QStringLiteral("Geschrieben: 2, fehlgeschlagen: 1, übersprungen: 1"));
    // The writer's report names just the path; the title "OldHouse2: " in front is added on the
    // way to the message.
    const QString failure = QStringLiteral("OldHouse2: Dateifehler: ") + target +
                            QStringLiteral("/OldHouse2.tiff konnte nicht erstellt werden");
    // One warning sums up the whole run: first the totals, then the skipped file, then the
    // failure, one to a line.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].toStdString(),
              (QStringLiteral("Stapelverarbeitung: Geschrieben: 2, fehlgeschlagen: 1, übersprungen: 1\n") + skipped +
               QLatin1Char('\n') + failure)
                  .toStdString());
    EXPECT_TRUE(w.startButton()->isEnabled());
    EXPECT_TRUE(w.sourceBox()->isEnabled());
    w.reject();
}

} // namespace
