// The main window's processing control and image input: work stages, the
// thumbnail pause, loads through the dialogs, messages, hand-off files and
// drops, filter-plug-in refusals, HDR-stage edits, whole-image transforms,
// the source crop and the synthetic series.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QDropEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QUrl>

#include <FreeImage.h>

#include <functional>
#include <mutex>
#include <vector>

#include "app/CSessionSettings.h"
#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "exposure/series_services.h"
#include "gui/window_parts.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/series_export.h"
#include "gui/CComboBox.h"
#include "tools/CCropBottomControls.h"
#include "tools/CCropLabel.h"
#include "tools/CCropTopControls.h"
#include "tools/CCropWindow.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "docks/HDROperatorDockWidget.h"
#include "docks/HDRExposureDockWidget.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "docks/result_pictures.h"
#include "gui/HDRExposureLabel.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/crop_data.h"
#include "formats/image_file_writer.h"
#include "pipeline/CPostProcessing.h"
#include "pipeline/post_processing_hooks.h"
#include "session/session.h"
#include "tests/support/window_work_folder.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

// Runs a real HDRMainWindow through its commands and checks what the user would see: docks,
// messages, buffers, flags and written files. Most dialogs never open, because the window's static
// function hooks are replaced by lambdas that record what they get and return a prepared answer.
// Those hooks, the service tables and the MP_UI flags are shared by the whole process, so the
// fixture installs them before a window exists and puts them back after the window is gone. Some
// tests pass a photo to the constructor, others load one later. Pixel results are compared with
// fixed values, with TIFF files read back, or with the output of the vips command line tool.
extern int g_iPostProcessingNesting;

namespace {

// Shared by two recorders: a message box fills all the fields, while a report from the exposure
// services leaves the title empty.
struct Box
{
    int icon;
    QString title, text;
};

// One command the window forwarded, with both flags copied at the moment of the call. The window
// puts its temporary flags back before receiveMessage() returns, so a test that read them
// afterwards would no longer see the values the load would have run with.
struct Call
{
    QString target;
    QStringList args;
    int rawDevOnImport;
    int askSaveProject;
};

// SetUp() installs the hooks and services before the test body builds its window, and TearDown()
// runs after that window, a local of the body, has been destroyed. The whole life of the window is
// therefore covered by the recorders.
class ImageInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saving accepts the result crop window with no crop, without running it.
        HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return true; };
        // The lambda reads m_answerYes when a box is shown, not when the hook is installed, so a
        // test can change the answer between two steps. It captures the fixture, which is why
        // TearDown() has to remove it.
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return m_answerYes;
        };
        if (CSessionSettings *session = CSessionSettings::instance()) {
            session->previewMode = false;
            session->realTimeMode = true;
        }
        // The services in force are read before they are replaced, so that TearDown() can put
        // exactly these back. The new table starts from its defaults; only the report and
        // preview-mode entries are filled here.
        m_previousExposure = GetExposureServices();
        SExposureServices services;
        services.report = [this](int, const QString &text, int severity, float) {
            // The lock lets reports arrive from several threads at once. errors() and
            // reportTexts() read the list without it, so call them only when the load has
            // returned.
            std::lock_guard<std::mutex> lock(m_reportMutex);
            reports.push_back({severity, QString(), text});
        };
        services.previewMode = [] { return false; };
        SetExposureServices(services);
        m_previousSeries = GetSeriesServices();
        SSeriesServices series;
        series.realtimeMode = [] { return true; };
        SetSeriesServices(series);
    }
    void TearDown() override
    {
        // The hooks hold references to the fixture or to locals of the finished test, so none of
        // them may stay behind for the next one. s_showSeriesCropWindow is not in this list: a
        // test that sets it has to reset it to nullptr itself.
        HDRMainWindow::s_showResultCropWindow = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_messageTarget = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_getOpenFileNames = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_askSeriesCount = nullptr;
        HDRMainWindow::s_askDiscardChanges = nullptr;
        SetExposureServices(m_previousExposure);
        SetSeriesServices(m_previousSeries);
        // The engine keeps these two flags for the whole process. Tests switch them freely, so
        // each test leaves them at ask = 1 and image preparation = 0 for the next.
        MP_UI_SetAskSaveProject(1);
        MP_UI_SetRawDevOnImport(0);
    }

    // Counts the merges from here on, on top of the window's hook.
    void countMerges()
    {
        // Starts from the table now in force, so call this after the window has been built. The
        // other entries are kept as they are; only mergeStarted is wrapped.
        SSeriesServices series = GetSeriesServices();
        // The capture copies the old hook before the new one is assigned to the same member.
        // Calling series.mergeStarted from inside the lambda instead would lead back to the lambda
        // itself.
        series.mergeStarted = [this, windowHook = series.mergeStarted] {
            ++merges;
            if (windowHook)
                windowHook();
        };
        SetSeriesServices(series);
    }

    // Puts a recorder in place of the load commands that messages and drops lead to. The tests can
    // then use paths such as "/p/one.jpg" that need not exist and check only which command was
    // chosen, with which arguments and flags.
    void recordCalls()
    {
        HDRMainWindow::s_messageTarget = [this](const char *target, const QStringList &args) {
            calls.push_back({QString::fromLatin1(target), args, MP_UI_GetRawDevOnImport(), MP_UI_GetAskSaveProject()});
            return true;
        };
    }

    // Keeps only the reports of severity 2, in the order they arrived. Tests compare the whole
    // list, so an additional error or a changed order fails them too.
    QStringList errors() const
    {
        QStringList out;
        for (const Box &r : reports)
            if (r.icon == 2)
                out << r.text;
        return out;
    }
    QStringList reportTexts() const
    {
        QStringList out;
        for (const Box &r : reports)
            out << r.text;
        return out;
    }

    // An option as the user's "options.ini" holds it; the options window,
    // whose controls the readers use, reads the file again.
    static void writeOption(HDRMainWindow &w, const char *key, const QVariant &value)
    {
        QSettings settings(w.getSettingsPath() + QStringLiteral("options.ini"), QSettings::IniFormat);
        settings.setValue(QLatin1String(key), value);
        // QSettings may hold a new value in memory for a while. sync() puts it into the file
        // first; without it loadSettings() could read the old state.
        settings.sync();
        w.optionsWindow()->loadSettings();
    }

    // A file that the loads' check refuses: text, no image.
    QString writeNoImage() const
    {
        const QString text = m_work + QStringLiteral("/notes.txt");
        QFile f(text);
        // An empty return value means the file could not be written, and callers assert on it
        // before they go on. The QFile closes when the function returns, so the text is completely
        // on disk before a load sees it.
        if (!f.open(QIODevice::WriteOnly) || f.write("kein Bild") < 0)
            return QString();
        return text;
    }

    // Path of a picture from the test data. The tests count on these photos being 1080 x 720, for
    // instance when they check buffer sizes after a load or a crop.
    static QString photo(const char *name)
    {
        return TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/") + QString::fromLatin1(name);
    }

    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("input-work")};
    // Initialised from m_workFolder, so it has to stay declared after it: members are set up in
    // the order of their declaration, whatever an initialiser refers to.
    const QString m_work = m_workFolder.path();
    std::vector<Box> boxes;
    std::vector<Box> reports;  // icon holds the severity
    std::vector<Call> calls;
    int merges = 0;
    // The answer of every recorded message box. It starts as no, so questions that come at the end
    // of a command, such as opening written files in an editor, start nothing.
    bool m_answerYes = false;
    std::mutex m_reportMutex;
    SExposureServices m_previousExposure;
    SSeriesServices m_previousSeries;
};

// Drops reach the handler directly (the application only delivers them
// during a drag).
struct DropWindow : HDRMainWindow
{
    using HDRMainWindow::HDRMainWindow;
    using HDRMainWindow::dropEvent;
};

// Looks a dock up by its object name and gives nullptr for an unknown one. The tests use the
// result directly, so the names passed in have to match the object names set by the window
// exactly.
QDockWidget *dock(HDRMainWindow &w, const char *name)
{
    return w.findChild<QDockWidget *>(QString::fromLatin1(name));
}

// The RGB48 image as a 16-bit TIFF (top row first).
bool writeRgb48(const QString &path, const quint16 *image, int width, int height)
{
    FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, width, height);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, height - 1 - y));
        for (int x = 0; x < width; ++x) {
            // The buffer is packed, three values per pixel and no padding between rows. With a
            // width of 1080, pixel x = 2 in row 1 starts at value (1080 + 2) * 3 = 3246.
            const quint16 *p = image + (size_t(y) * width + x) * 3;
            line[x] = {p[0], p[1], p[2]};
        }
    }
    const bool ok = QtFreeImage_Save(FIF_TIFF, dib, path, TIFF_NONE);
    // Released whether the save worked or not; the caller learns the outcome from the return
    // value.
    FreeImage_Unload(dib);
    return ok;
}

// Reads a TIFF into a packed buffer with the top row first. If the file cannot be loaded the
// result is empty and width and height stay untouched, so callers start them at 0 and check the
// size before they use the pixels.
std::vector<quint16> readRgb48(const QString &path, int *width, int *height)
{
    FIBITMAP *dib = QtFreeImage_Load(FIF_TIFF, path, 0);
    std::vector<quint16> out;
    if (!dib)
        return out;
    *width = int(FreeImage_GetWidth(dib));
    *height = int(FreeImage_GetHeight(dib));
    out.resize(size_t(*width) * *height * 3);
    for (int y = 0; y < *height; ++y) {
        // Each scan line is read as FIRGB16, so the file must hold three 16-bit channels. A TIFF
        // with transparency has a wider pixel and needs a different reader, which is why the
        // export test loads its file directly.
        const auto *line = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(dib, *height - 1 - y));
        for (int x = 0; x < *width; ++x) {
            quint16 *p = out.data() + (size_t(y) * *width + x) * 3;
            p[0] = line[x].red;
            p[1] = line[x].green;
            p[2] = line[x].blue;
        }
    }
    FreeImage_Unload(dib);
    return out;
}

} // namespace

// ------------------------------------------------------------ stages

TEST_F(ImageInputTest, WorkStageTable)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // One row per stage: which docks are shown, which of the two right-hand docks carries the
    // "active" property, and whether the post-processing action is checked. Stages 1 and 2 give
    // the same picture here, and 3 and 4 differ only in the active dock. Stage 0 shows none of
    // them.
    const struct
    {
        int stage;
        bool exposure, hdrOperator, presets, post, presetsActive, postActive, action;
    } rows[] = {
        {0, false, false, false, false, false, false, false}, {1, true, true, false, false, false, false, false},
        {2, true, true, false, false, false, false, false},   {3, false, false, true, true, true, false, true},
        {4, false, false, true, true, false, true, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.stage);
        w.switchWorkStage(r.stage);
        // The window is never shown in this test, and a child of an unshown window reports
        // isVisible() as false. isHidden() tells whether the dock itself was switched off, which
        // is what the stage decides.
        EXPECT_EQ(!dock(w, "m_pExposureSeriesDock")->isHidden(), r.exposure);
        EXPECT_EQ(!dock(w, "m_pHDROperatorDock")->isHidden(), r.hdrOperator);
        EXPECT_EQ(!dock(w, "m_pPresetsDockWidget")->isHidden(), r.presets);
        EXPECT_EQ(!dock(w, "m_pPostProcessingDockWidget")->isHidden(), r.post);
        EXPECT_EQ(dock(w, "m_pPresetsDockWidget")->property("active").toBool(), r.presetsActive);
        EXPECT_EQ(dock(w, "m_pPostProcessingDockWidget")->property("active").toBool(), r.postActive);
        EXPECT_EQ(w.action("postProcessingAct")->isChecked(), r.action);
    }
}

TEST_F(ImageInputTest, NestedUpdatesPauseTheThumbnailsOnce)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Building the window may already have stopped and started the timer, so the test compares
    // differences and not absolute counts.
    const int stops = w.presetPreviewTimerStops();
    const int starts = w.presetPreviewTimerStarts();
    // An outer update, and inside it two that return early (no chain, no series).
    w.enterPostProcessingPause();
    // The nesting counter is at 1 from the outer pause. Each of these calls raises it to 2 and
    // takes it back to 1 even though it returns early, and the timer is touched only on the way
    // from 0 to 1 and from 1 to 0.
    w.updateCurrentPostProcessing();
    w.previewModeToggled(false);
    EXPECT_EQ(w.presetPreviewTimerStops(), stops + 1);
    EXPECT_EQ(w.presetPreviewTimerStarts(), starts);
    // The return value is the nesting that is left. Here it reaches 0, which is the point where
    // the timer starts again.
    EXPECT_EQ(w.releasePostProcessingPause(), 0);
    EXPECT_EQ(w.presetPreviewTimerStarts(), starts + 1);
    EXPECT_EQ(g_iPostProcessingNesting, 0);
    // Alone, an update that returns early still restarts the timer.
    w.updateCurrentPostProcessing();
    EXPECT_EQ(w.presetPreviewTimerStops(), stops + 2);
    EXPECT_EQ(w.presetPreviewTimerStarts(), starts + 2);
    // A release too many keeps the counter at 0.
    EXPECT_EQ(w.releasePostProcessingPause(), 0);
    // The counter outlives the window because it is a global. A test that left it above 0 would
    // make every later one begin inside a pause, with the thumbnail timer never restarted.
    EXPECT_EQ(g_iPostProcessingNesting, 0);
}

TEST_F(ImageInputTest, ChainUpdatesComputeOnlyWhenFlagged)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    // The window keeps a plain pointer to this local. As it is declared after the window it is
    // destroyed first, so the window has to let go of it before the test ends;
    // editExposureLatitude() in the last step does that.
    CPostProcessing chain;
    // A tile click applies the chain: stage 3, the live chain, a result.
    w.updatePostProcessing(&chain, nullptr);
    EXPECT_EQ(w.livePostProcessing(), &chain);
    EXPECT_TRUE(w.action("postProcessingAct")->isChecked());
    int rw = 0, rh = 0;
    CPostProcessing::GetResultSize(&rw, &rh);
    ASSERT_EQ(rw, 1080);
    const size_t values = size_t(rw) * rh * 3;
    // A copy, because the result buffer is reused: the next computation would overwrite it and a
    // comparison with a pointer to it would always succeed.
    const std::vector<quint16> applied(CPostProcessing::GetResultBuffer(), CPostProcessing::GetResultBuffer() + values);
    // In this stage the display buffer is the chain's result.
    int dw = 0, dh = 0;
    // The pointers are compared, not the pixels: the window hands out the chain's own buffer, so
    // whoever holds it sees the next result appear in it.
    EXPECT_EQ(w.getDisplayImageBuffer(&dw, &dh), CPostProcessing::GetResultBuffer());
    EXPECT_EQ(dw, 1080);

    // The merged image changes; with both flags clear nothing is computed,
    // but the stage is 4.
    CExposureSeries *series = w.exposureSeries();
    // Writes straight into the merged image, past the window, so nothing has marked the chain as
    // out of date. A flat 1000 makes a recomputation easy to tell from the photo's earlier result.
    std::fill(series->m_pImage, series->m_pImage + values, quint16(1000));
    chain.m_bChanged = false;
    chain.m_bForceUpdate = false;
    w.updateCurrentPostProcessing();
    EXPECT_TRUE(std::equal(applied.begin(), applied.end(), CPostProcessing::GetResultBuffer()));
    // The "active" property of this dock is what separates stage 4 from stage 3, so the stage
    // moved on although nothing was computed.
    EXPECT_TRUE(dock(w, "m_pPostProcessingDockWidget")->property("active").toBool());
    // A forced update computes from the changed image.
    chain.m_bForceUpdate = true;
    w.updateCurrentPostProcessing();
    // The chain is fresh from its constructor and returns the flat value unchanged, so the first
    // value of the result is 1000 once the forced update has run.
    EXPECT_EQ(CPostProcessing::GetResultBuffer()[0], 1000);
    EXPECT_EQ(g_iPostProcessingNesting, 0);
    // Back to the HDR stage: the live chain is dropped.
    w.editExposureLatitude();
    EXPECT_EQ(w.livePostProcessing(), nullptr);
    EXPECT_FALSE(dock(w, "m_pExposureSeriesDock")->isHidden());
}

// ------------------------------------------------------------ loads

TEST_F(ImageInputTest, ChosenFilesAreCheckedThenOneImageIsKept)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString text = writeNoImage();
    ASSERT_FALSE(text.isEmpty());
    int dialogs = 0;
    HDRMainWindow::s_getOpenFileNames = [&](QWidget *, const QString &caption, const QString &, const QString &filter,
                                            QString *) {
        ++dialogs;
        EXPECT_EQ(caption, QStringLiteral("Bildsequenz laden"));
        EXPECT_TRUE(filter.contains(QStringLiteral("*.jpg")));
        // The text file stands between the two photos to show that a refused entry does not end
        // the check. Of three chosen files two pass, Flowers1.jpg takes the only place, and
        // Flowers2.jpg is the one that leads to the report about the maximum.
        return QStringList{photo("Flowers1.jpg"), text, photo("Flowers2.jpg")};
    };
    w.loadExposureLatitudeFromAction();
    EXPECT_EQ(dialogs, 1);
    // One error line of the check; two entries reached the series, which
    // keeps one and reports the rest.
    EXPECT_EQ(errors(), (QStringList{QStringLiteral("notes.txt: Datei ist kein Bild"),
                                     QStringLiteral("Es konnten nicht alle Bilder geladen werden.")}));
    EXPECT_TRUE(reportTexts().contains(QStringLiteral("Die maximale Anzahl ladbarer Bilddateien ist erreicht.")));
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_EQ(w.exposureSeries()->m_exposures.size(), 1);
    EXPECT_TRUE(w.exposureSeries()->m_exposures[0]->GetFilePath().endsWith(QStringLiteral("Flowers1.jpg")));
    // Shown in the post-processing stage; the merged image is the chain's input.
    int width = 0, height = 0;
    EXPECT_NE(w.getHDRImageBuffer(&width, &height), nullptr);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 720);
    EXPECT_TRUE(dock(w, "m_pExposureSeriesDock")->isHidden());
    EXPECT_FALSE(dock(w, "m_pPresetsDockWidget")->isHidden());
    EXPECT_FALSE(dock(w, "m_pPostProcessingDockWidget")->isHidden());
    EXPECT_TRUE(w.action("postProcessingAct")->isChecked());
    EXPECT_FALSE(w.imagePreview()->isHidden());

    // A cancelled dialog loads nothing; a file list from a caller opens none.
    HDRMainWindow::s_getOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
        ++dialogs;
        return QString();
    };
    // With unsaved work a cancelled dialog asks nothing and keeps it.
    w.markProjectChanged();
    MP_UI_SetAskSaveProject(1);
    int questions = 0;
    HDRMainWindow::s_askDiscardChanges = [&](QWidget *) {
        ++questions;
        // The discard question answers with numbers: 1 gives the work up, -1 keeps it.
        return m_answerYes ? 1 : -1;
    };
    w.loadImage();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(questions, 0);
    EXPECT_NE(w.exposureSeries(), nullptr);
    // From here a question would be answered with yes and the work would be lost. The series still
    // being there shows that the cancelled dialog ends the command before the question is reached.
    m_answerYes = true;
    w.loadImage();
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(questions, 0);
    EXPECT_NE(w.exposureSeries(), nullptr);
    // A file list from a caller opens no dialog; the question comes before the load.
    w.loadExposureLatitude({photo("Flowers3.jpg")});
    EXPECT_EQ(dialogs, 3);
    EXPECT_EQ(questions, 1);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_TRUE(w.exposureSeries()->m_exposures[0]->GetFilePath().endsWith(QStringLiteral("Flowers3.jpg")));
}

// Every open from the menu asks for the file first: a cancelled dialog, or
// a choice that holds no image, keeps the unsaved work and its changed mark
// without the discard question; a chosen file asks, and "Nein" keeps it too.
TEST_F(ImageInputTest, OpenDialogsComeBeforeTheWorkIsGivenUp)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString text = writeNoImage();
    ASSERT_FALSE(text.isEmpty());
    MP_UI_SetAskSaveProject(1);
    // What both open dialogs return. The hooks capture it by reference, so each step below sets
    // the next choice here; an empty string stands for a cancelled dialog.
    QString chosen;
    int dialogs = 0, questions = 0, answer = -1;
    HDRMainWindow::s_getOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
        ++dialogs;
        return chosen;
    };
    HDRMainWindow::s_getOpenFileNames = [&](QWidget *, const QString &, const QString &, const QString &,
                                            QString *) {
        ++dialogs;
        return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    };
    HDRMainWindow::s_askDiscardChanges = [&](QWidget *) {
        ++questions;
        return answer;
    };
    // The three menu entries go through the same steps. Each is wrapped in a function without
    // arguments so that the loop can repeat one of them with a different prepared choice and
    // answer.
    const struct
    {
        const char *entry;
        std::function<void()> open;
    } entries[] = {
        {"single image", [&w] { w.loadImageFromAction(); }},
        {"series", [&w] { w.loadExposureLatitudeFromAction(); }},
        {"project", [&w] { w.openProjectFromAction(); }},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.entry);
        w.loadExposureLatitude({photo("Flowers1.jpg")});
        ASSERT_NE(w.exposureSeries(), nullptr);
        // Remembering the pointer lets the steps below tell that the very same series object is
        // still in place, not merely that some series is loaded.
        CExposureSeries *const work = w.exposureSeries();
        w.markProjectChanged();
        ASSERT_TRUE(w.action("saveProjectAct")->isEnabled());
        // Reset after the preparing load, so that the counts below belong to this menu entry
        // alone.
        dialogs = questions = 0;

        chosen.clear();
        e.open();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(questions, 0);
        EXPECT_EQ(w.exposureSeries(), work);
        EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
        EXPECT_TRUE(w.action("saveProjectAsAct")->isEnabled());

        const bool project = qstrcmp(e.entry, "project") == 0;
        if (!project) {
            chosen = text;  // no image: nothing would load
            e.open();
            EXPECT_EQ(questions, 0);
            EXPECT_EQ(w.exposureSeries(), work);
            EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
        }

        // The project file is never created. The answer is -1, and the question comes before the
        // file is read, so the path alone is enough for this step.
        chosen = project ? m_work + QStringLiteral("/other.TavorinProject") : photo("Flowers2.jpg");
        answer = -1;
        e.open();
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(w.exposureSeries(), work);
        EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());

        // Left out for the project entry: with the answer 1 the window would go on to read a
        // project file that does not exist.
        if (!project) {
            answer = 1;
            e.open();
            EXPECT_EQ(questions, 2);
            ASSERT_NE(w.exposureSeries(), nullptr);
            EXPECT_TRUE(w.exposureSeries()->m_exposures[0]->GetFilePath().endsWith(QStringLiteral("Flowers2.jpg")));
        }
        answer = -1;
    }
}

TEST_F(ImageInputTest, ASeriesLoadWritesAHistoryRecordOpeningOneWritesNone)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Empties the history first, so that the load below creates record number 1 whatever earlier
    // tests in the process have written.
    w.clearHistory();
    w.loadExposureLatitude({photo("Flowers3.jpg")});
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_EQ(w.session()->history().readIndex(), 1);
    const QString record = w.session()->history().entryFile(1);
    EXPECT_TRUE(w.isHistoryEntryValid(record));
    EXPECT_EQ(w.getHistoryEntryImagePaths(record), QStringList({photo("Flowers3.jpg")}));
    EXPECT_TRUE(QFileInfo::exists(HistoryThumbnailFile(record)));

    // Opening the record loads the image again without a record of its own.
    MP_UI_SetAskSaveProject(0);
    w.loadHistoryEntry(record);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_EQ(w.session()->history().readIndex(), 1);
    // Opening a record must leave recording switched on; if it stayed off, the loads after it
    // would write no history any more.
    EXPECT_EQ(MP_UI_GetHistoryRecording(), 1);
}

TEST_F(ImageInputTest, StartMessageLoadsTheImage)
{
    // A path given to the constructor is loaded before the constructor returns, so the series can
    // be checked at once. Errors of that load are recorded too, because SetUp() has already
    // installed the services.
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_EQ(w.exposureSeries()->m_iWidth, 1080);
    EXPECT_FALSE(w.imagePreview()->isHidden());
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// ------------------------------------------------------------ messages

TEST_F(ImageInputTest, MessagesOpenProjectsImagesAndSeries)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // Without the options' image preparation on import only the switch asks for it.
    writeOption(w, "automatics/m_pAutoRawDevOnImportCheckBox", false);
    recordCalls();
    MP_UI_SetRawDevOnImport(0);
    // The table pins how one message is split into paths. File names may hold spaces, yet "C:\x\a
    // 1.jpg C:\x\a 2.jpg C:\x\a 3.jpg" gives three files. With two different extensions, as in
    // "/p/a.jpg /p/b.tif", the text stays one path. Backslashes become slashes, the case of a name
    // is kept, and the switch counts only in front of the path.
    const struct
    {
        QString message;
        QString target;  // empty: nothing
        QStringList args;
        int rawDev;
    } cases[] = {
        {"/p/one.jpg", "loadImage", {"/p/one.jpg"}, 0},
        {"C:\\x\\a 1.jpg C:\\x\\a 2.jpg C:\\x\\a 3.jpg",
         "loadExposureLatitude",
         {"C:/x/a 1.jpg", "C:/x/a 2.jpg", "C:/x/a 3.jpg"},
         0},
        {"/p/a.jpeg /p/b.jpeg", "loadExposureLatitude", {"/p/a.jpeg", "/p/b.jpeg"}, 0},
        {"/p/a.jpg /p/b.tif", "loadImage", {"/p/a.jpg /p/b.tif"}, 0},
        {"-rawdevelopment /p/x.tif", "loadImage", {"/p/x.tif"}, 1},
        {"/p/x.tif -rawdevelopment", "", {}, 0},
        {"C:\\p\\work.TavorinProject", "openProject", {"C:/p/work.TavorinProject"}, 0},
        // Lower-casing "İ" gives two characters: names cut from a lower-case
        // copy would lose their last letter.
        {"/İstanbul/Foto.JPG", "loadImage", {"/İstanbul/Foto.JPG"}, 0},
        {"/İİ/a.JPG /İİ/b.jpg", "loadExposureLatitude", {"/İİ/a.JPG", "/İİ/b.jpg"}, 0},
        {"/p/readme.txt", "", {}, 0},
    };
    // A later start asks about unsaved work as the menu does: the flag
    // reaches every load as it is.
    for (int askSave : {0, 1}) {
        MP_UI_SetAskSaveProject(askSave);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.message.toStdString() + " ask " + std::to_string(askSave));
            calls.clear();
            w.receiveMessage(c.message);
            // A message without a usable file is dropped without a word: no command is forwarded
            // and, as the check after the loops shows, no message box appears.
            if (c.target.isEmpty()) {
                EXPECT_TRUE(calls.empty());
            } else {
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].target, c.target);
                EXPECT_EQ(calls[0].args, c.args);
                // Read from the copy taken during the call. For "-rawdevelopment /p/x.tif" the
                // flag is 1 there and 0 again two checks further down.
                EXPECT_EQ(calls[0].rawDevOnImport, c.rawDev);
                EXPECT_EQ(calls[0].askSaveProject, askSave);
            }
            // The temporary flags are back.
            EXPECT_EQ(MP_UI_GetRawDevOnImport(), 0);
            EXPECT_EQ(MP_UI_GetAskSaveProject(), askSave);
        }
    }
    EXPECT_TRUE(boxes.empty());
}

// A later start meets the work on screen as an open from the menu does:
// unsaved changes are kept unless the question is answered "Ja".
TEST_F(ImageInputTest, ASecondStartAsksBeforeItReplacesUnsavedWork)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    MP_UI_SetAskSaveProject(1);
    int questions = 0, answer = -1;
    HDRMainWindow::s_askDiscardChanges = [&](QWidget *) {
        ++questions;
        // Starts at -1, so the first two messages keep the unsaved work. It is set to 1 further
        // down to let the third message replace it.
        return answer;
    };
    w.loadExposureLatitude({photo("Flowers1.jpg")});
    CExposureSeries *const work = w.exposureSeries();
    ASSERT_NE(work, nullptr);
    w.markProjectChanged();

    w.receiveMessage(photo("Flowers2.jpg"));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(w.exposureSeries(), work);
    EXPECT_TRUE(w.action("saveProjectAct")->isEnabled());
    // This project is never written to disk. The question comes first and is refused, so the work
    // stays although the message names a file that could not be opened.
    w.receiveMessage(m_work + QStringLiteral("/other.TavorinProject"));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(w.exposureSeries(), work);
    EXPECT_EQ(MP_UI_GetAskSaveProject(), 1);

    answer = 1;
    w.receiveMessage(photo("Flowers2.jpg"));
    EXPECT_EQ(questions, 3);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_TRUE(w.exposureSeries()->m_exposures[0]->GetFilePath().endsWith(QStringLiteral("Flowers2.jpg")));

    // Work without unsaved changes is replaced without a question.
    w.action("saveProjectAct")->setEnabled(false);
    w.receiveMessage(photo("Flowers3.jpg"));
    EXPECT_EQ(questions, 3);
    ASSERT_NE(w.exposureSeries(), nullptr);
    EXPECT_TRUE(w.exposureSeries()->m_exposures[0]->GetFilePath().endsWith(QStringLiteral("Flowers3.jpg")));
}

TEST_F(ImageInputTest, TheOptionsImagePreparationBoxReachesImagesFromTheCommandLine)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    recordCalls();
    MP_UI_SetRawDevOnImport(0);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The box is written both ways within one window, so the value has to be read again for
        // each message and not once at the start.
        writeOption(w, "automatics/m_pAutoRawDevOnImportCheckBox", on);
        calls.clear();
        w.receiveMessage(QStringLiteral("/p/one.jpg"));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rawDevOnImport, on ? 1 : 0);
        // The switch asks for it whatever the box says; afterwards the flag is back.
        calls.clear();
        w.receiveMessage(QStringLiteral("-rawdevelopment /p/one.jpg"));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rawDevOnImport, 1);
        EXPECT_EQ(MP_UI_GetRawDevOnImport(), 0);
    }
    // A fresh user's options have the box on.
    QFile::remove(w.getSettingsPath() + QStringLiteral("options.ini"));
    // Needs a window of its own: the options controls of the first still hold the value read
    // before the file was removed. The recorder from recordCalls() is static and therefore serves
    // this window as well.
    HDRMainWindow fresh(0, QString(), QStringLiteral("Linux"));
    calls.clear();
    fresh.receiveMessage(QStringLiteral("/p/one.jpg"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rawDevOnImport, 1);
}

TEST_F(ImageInputTest, TheOptionsSeriesAndProjectFoldersStartTheirDialogs)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    const QString series = TestEnv::makeTempDir(QStringLiteral("series")),
                  projects = TestEnv::makeTempDir(QStringLiteral("projects"));
    writeOption(w, "paths/series", series);
    writeOption(w, "paths/projects", projects);
    // Earlier tests in the same process may have remembered a folder: start from a known one.
    const QString untouched = TestEnv::makeTempDir(QStringLiteral("untouched"));
    // The remembered folder is deliberately none of the others. If a dialog fell back to it, or a
    // load replaced it, one of the comparisons below would show the wrong path.
    w.setLastDialogPath(untouched + QStringLiteral("/x.jpg"), QStringLiteral("lastDialogPath"), true);
    QStringList folders;
    HDRMainWindow::s_getOpenFileNames = [&](QWidget *, const QString &, const QString &folder, const QString &,
                                            QString *) {
        folders << folder;
        return QStringList{photo("Flowers1.jpg")};
    };
    HDRMainWindow::s_getOpenFileName = [&](QWidget *, const QString &, const QString &folder, const QString &,
                                           QString *) {
        folders << folder;
        return QString();
    };
    HDRMainWindow::s_getSaveFileName = [&](QWidget *, const QString &, const QString &suggested, const QString &,
                                           QString *) {
        // The save dialog is offered a complete file name, not a folder, so only its directory
        // part is noted and can be compared with the folders of the open dialogs.
        folders << QFileInfo(suggested).path();
        return QString();
    };
    w.loadExposureLatitudeFromAction();
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.saveProjectAs();
    MP_UI_SetAskSaveProject(0);
    w.openProjectFromAction();
    // The entries follow the order of the commands: the series load, then "save as", then opening
    // a project. The last two share the projects folder.
    EXPECT_EQ(folders, QStringList({series, projects, projects}));
    // A configured folder keeps the dialogs there: the chosen file's folder is not remembered.
    EXPECT_EQ(w.getLastDialogPath(QStringLiteral("lastDialogPath")), untouched);

    // Without them the dialogs start in the remembered folder.
    writeOption(w, "paths/series", QString());
    writeOption(w, "paths/projects", QString());
    const QString remembered = TestEnv::makeTempDir(QStringLiteral("remembered"));
    w.setLastDialogPath(remembered + QStringLiteral("/x.jpg"), QStringLiteral("lastDialogPath"), true);
    folders.clear();
    // The project dialog is cancelled and has no chosen file whose folder could be remembered. It
    // goes first because the series dialog does return a photo, and with no folder configured that
    // could change the remembered one.
    w.openProjectFromAction();
    w.loadExposureLatitudeFromAction();
    EXPECT_EQ(folders, QStringList({remembered, remembered}));
}

TEST_F(ImageInputTest, DialogsOfAFreshUserStartInThePhotosFolderOrHomeNeverInTheProgramFolder)
{
    // The test's home has no pictures folder (an empty one another test made goes).
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QDir().rmdir(pictures);
    // rmdir() removes only an empty folder. If pictures are really there the test stops here,
    // because the dialogs would then rightly start in that folder and not in the home folder.
    ASSERT_FALSE(QFileInfo(pictures).isDir());
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    for (const char *file : {"lastsaveformat.ini", "options.ini"})
        QFile::remove(w.getSettingsPath() + QLatin1String(file));
    // The window has already read its options when the files are removed, so the controls have to
    // be set back to their defaults as well.
    w.optionsWindow()->setDefaultValues(true, true, true, true, true);
    QStringList folders;
    // Stays empty throughout, so the dialog for a single file counts as cancelled and only the
    // folder it was opened with matters.
    QString answer;
    HDRMainWindow::s_getOpenFileName = [&](QWidget *, const QString &, const QString &folder, const QString &,
                                           QString *) {
        folders << folder;
        return answer;
    };
    HDRMainWindow::s_getOpenFileNames = [&](QWidget *, const QString &, const QString &folder, const QString &,
                                            QString *) {
        folders << folder;
        return QStringList();
    };
    HDRMainWindow::s_getSaveFileName = [&](QWidget *, const QString &, const QString &suggested, const QString &,
                                           QString *) {
        folders << QFileInfo(suggested).path();
        return QString();
    };
    // Nothing open yet: the home folder.
    w.loadImage();
    // An empty list means that the caller has no files, so this opens the dialog, unlike the call
    // with a photo below.
    w.loadExposureLatitude({});
    MP_UI_SetAskSaveProject(0);
    w.openProjectFromAction();
    EXPECT_EQ(folders, QStringList({QDir::homePath(), QDir::homePath(), QDir::homePath()}));

    // A photo open, the remembered folder gone, a configured results folder
    // gone: the photo's folder.
    w.loadExposureLatitude({photo("Flowers2.jpg")});
    ASSERT_NE(w.exposureSeries(), nullptr);
    const QString photoFolder = QFileInfo(photo("Flowers2.jpg")).absolutePath();
    // Neither this folder nor the results folder in the next line is ever created. Each command
    // has to notice that and move on to the folder of the open photo.
    w.setLastDialogPath(m_work + QStringLiteral("/gone/x.jpg"), QStringLiteral("lastDialogPath"), true);
    writeOption(w, "paths/results", m_work + QStringLiteral("/gone-too"));
    folders.clear();
    // An empty path makes this call and the export below ask for a file name. The cancelled
    // dialogs write nothing, but each has noted its starting folder by then.
    w.saveResultImage(QString(), false, nullptr);
    w.saveProjectAs();
    w.exportExposureSeries(QString());
    EXPECT_EQ(folders, QStringList({photoFolder, photoFolder, photoFolder}));
    for (const QString &folder : folders)
        EXPECT_NE(folder, QDir::currentPath());
}

TEST_F(ImageInputTest, HandOffFiles)
{
    // Writes one hand-off file and returns its path. The file closes when the lambda ends, so the
    // window reads it complete. EXPECT is used because an ASSERT can only leave a function that
    // returns nothing, and this one returns the path.
    auto lif = [this](const QString &name, const QString &body) {
        QFile f(m_work + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<?xml version=\"1.0\"?><Lif>" + body + "</Lif>").toUtf8());
        return m_work + "/" + name;
    };
    // The regular case: the count stands before the names and "&amp;" has to be decoded, so the
    // first image becomes "/in/a&b.jpg". The source path "NA" stands for none and comes back as an
    // empty string.
    const QString ordered = lif("ordered.lif",
                                "<SourceApplication>Lightroom</SourceApplication><ImageCount>3</ImageCount>"
                                "<ImportPath>/in</ImportPath><ExportPath>/out</ExportPath><PluginType>IMPORT</PluginType>"
                                "<ExportImage>result.tif</ExportImage><SourcePath>NA</SourcePath>"
                                "<Image0000>a&amp;b.jpg</Image0000><Image0001>b.jpg</Image0001><Image0002>c.jpg</Image0002>");
    // Here the count follows the images. What comes before it is taken as a single image, so
    // "/in/a.jpg" is loaded and "b.jpg" is not, although the count says 3.
    const QString countLast = lif("late.lif", "<ImportPath>/in</ImportPath><Image0000>a.jpg</Image0000>"
                                              "<Image0001>b.jpg</Image0001><ImageCount>3</ImageCount>"
                                              "<SourcePath>/src</SourcePath><ExportImage>../up.tif</ExportImage>");
    // The count 99999999999 does not fit into 32 bits, and the numbering has a gap from 0000 to
    // 0007. Both names still have to arrive, in order, without entries for the numbers between.
    const QString huge = lif("huge.lif", "<ImageCount>99999999999</ImageCount><ImportPath>/in</ImportPath>"
                                         "<Image0000>a.jpg</Image0000><Image0007>h.jpg</Image0007>");
    const QString filter = lif("filter.lif", "<PluginType>FILTER</PluginType><ImportPath>/in</ImportPath>"
                                             "<Image0000>f.jpg</Image0000>");
    {
        // This window lives in a block of its own, so it is gone before the window of the
        // filter-plug-in part is built.
        HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
        recordCalls();
        w.receiveMessage(ordered);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, (QStringList{"/in/a&b.jpg", "/in/b.jpg", "/in/c.jpg"}));
        // The values come in a fixed order: source path, export image, import path, export path.
        // In the next file the source "/src" comes back as "/src/", with a slash added.
        EXPECT_EQ(w.handOffValues(), (QStringList{"", "result.tif", "/in", "/out"}));
        EXPECT_EQ(w.getImportApplication(), QStringLiteral("Lightroom"));
        EXPECT_FALSE(w.isFilterPlugin());

        calls.clear();
        w.receiveMessage(countLast);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, QStringList{"/in/a.jpg"});
        // A name that leaves the export folder is not taken.
        EXPECT_EQ(w.handOffValues(), (QStringList{"/src/", "", "/in", ""}));

        calls.clear();
        w.receiveMessage(huge);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, (QStringList{"/in/a.jpg", "/in/h.jpg"}));

        // A filter hand-off reaching a running window: reason 4, nothing loaded.
        calls.clear();
        w.receiveMessage(filter);
        EXPECT_TRUE(calls.empty());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith("Bilddaten aus dem Filter-Plugin"));
        EXPECT_FALSE(w.isFilterPlugin());
    }
    // The same file at the first start: filter-plug-in mode.
    boxes.clear();
    recordCalls();
    // The difference to the block above is only when the file arrives: given to the constructor it
    // starts the filter-plug-in mode, while a running window refuses it and stays as it was.
    HDRMainWindow w(0, filter, QStringLiteral("Linux"));
    EXPECT_TRUE(w.isFilterPlugin());
    EXPECT_TRUE(boxes.empty());
    // Forgets what the start itself may have forwarded, so that the empty list further down speaks
    // only of the refused commands.
    calls.clear();
    // Image size changes and new images are refused; mirroring is allowed.
    w.RotateLeft();
    w.loadImageFromAction();
    w.receiveMessage(QStringLiteral("/p/x.jpg"));
    // Adds no box, because a mirrored picture keeps its size. The three boxes checked next come
    // from the turn, the menu and the message, in that order.
    w.Mirror();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."));
    EXPECT_EQ(boxes[2].text, boxes[1].text);
    EXPECT_TRUE(calls.empty());
    // A reason without a text of its own is handed back as it came and shows nothing: the number
    // of boxes stays at 3.
    EXPECT_EQ(w.showFilterPluginModeInfo(7), 7);
    EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(ImageInputTest, DropsOpenOneLocalFile)
{
    DropWindow w(0, QString(), QStringLiteral("Linux"));
    recordCalls();
    int dialogs = 0;
    HDRMainWindow::s_getOpenFileName = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
        ++dialogs;
        return QString();
    };
    // Builds a drop event by hand. The event only points to the mime data, so both live until
    // dropEvent() has returned, and the event goes first because it is declared last.
    auto drop = [&w](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        w.dropEvent(&event);
    };
    drop({QUrl::fromLocalFile(photo("Flowers1.jpg"))});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, QStringLiteral("loadImage"));
    EXPECT_EQ(calls[0].args, QStringList{photo("Flowers1.jpg")});
    calls.clear();
    drop({QUrl(QStringLiteral("https://example.org/photo.jpg"))});
    drop({QUrl::fromLocalFile(photo("Flowers1.jpg")), QUrl::fromLocalFile(photo("Flowers2.jpg"))});
    drop({QUrl::fromLocalFile(m_work)});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(dialogs, 0);
    // Three drops, two boxes. The web address is ignored without a message, the pair of files
    // gives the first text and the folder the second. In none of these cases is a file dialog
    // opened.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Bitte nur eine Datei einladen."));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Bilder oder Projedateien laden."));
}

// ------------------------------------------------------------ HDR edits

TEST_F(ImageInputTest, HdrStageEditsMergeOnlyOnChange)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    CExposure *e = w.exposureSeries()->m_exposures[0];
    countMerges();
    // Goes to the presets stage first, so that the docks show whether the next edit really brings
    // the HDR stage back. The same is done before the later edits that should only switch the
    // stage.
    w.switchWorkStage(3);
    // The value it already has: nothing but the stage.
    w.synExposureValueChanged(e, e->m_fExposureValue);
    EXPECT_EQ(merges, 0);
    EXPECT_FALSE(dock(w, "m_pExposureSeriesDock")->isHidden());
    // No change of kernel or parameters: no merge, stage 2.
    w.switchWorkStage(3);
    w.operatorUpdated();
    EXPECT_EQ(merges, 0);
    EXPECT_FALSE(dock(w, "m_pHDROperatorDock")->isHidden());
    // Forced, and a changed weight: merged.
    w.operatorUpdatedForced();
    EXPECT_EQ(merges, 1);
    // The first call changes the weight and merges, taking the count from 1 to 2. The second call
    // passes the same weight, finds no change and leaves the count at 2.
    w.globalWeightChanged(e, -1.0f);
    EXPECT_EQ(merges, 2);
    w.globalWeightChanged(e, -1.0f);
    EXPECT_EQ(merges, 2);
    // Missing exposure: only the stage switch.
    w.switchWorkStage(3);
    w.activateExposure(nullptr, true);
    EXPECT_EQ(merges, 2);
    EXPECT_FALSE(dock(w, "m_pExposureSeriesDock")->isHidden());
}

TEST_F(ImageInputTest, TheStageDocksFollowTheSessionsStageAfterEveryCommand)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    CSession *session = w.session();
    ASSERT_NE(session, nullptr);
    const QString project = TestEnv::makeTempDir(QStringLiteral("stage-docks")) + QStringLiteral("/S.TavorinProject");
    // Looks the exposure up at the time of each command, because creating, opening and loading
    // replace the series and an exposure pointer kept from before would be stale. Without a
    // series, or with an empty one, it gives nullptr.
    auto first = [&w] { return w.exposureSeries() ? w.exposureSeries()->m_exposures.value(0) : nullptr; };
    // The commands run one after another on the same window, and their order matters: "save"
    // writes the project that "open project" reads, and "new project" installs the answer that
    // lets it and the two commands after it give up the work.
    const std::vector<std::pair<const char *, std::function<void()>>> commands = {
        {"stage 1", [&] { w.switchWorkStage(1); }},
        {"stage 4", [&] { w.switchWorkStage(4); }},
        {"stage 2", [&] { w.switchWorkStage(2); }},
        {"stage 3", [&] { w.switchWorkStage(3); }},
        {"no stage 7", [&] { w.switchWorkStage(7); }},
        {"stage 0", [&] { w.switchWorkStage(0); }},
        {"weight", [&] { w.globalWeightChanged(first(), 0.3f); }},
        {"post-processing", [&] { w.postProcessing(); }},
        {"weight preset", [&] { w.applyWeightPreset(CSession::WeightLuminance); }},
        {"presets stage", [&] { w.showPresetsStage(); }},
        {"operator", [&] { w.operatorUpdatedForced(); }},
        {"latitude", [&] { w.editExposureLatitude(); }},
        {"activate", [&] { w.activateExposure(first(), true); }},
        {"save", [&] { ASSERT_TRUE(w.saveProjectTo(project)); }},
        {"new project", [&] {
             HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
             ASSERT_TRUE(w.newProject());
         }},
        {"open project", [&] { ASSERT_TRUE(w.openProject(project)); }},
        {"load", [&] { w.loadImage(photo("Flowers1.jpg"), true); }},
    };
    for (const auto &[name, command] : commands) {
        command();
        // The expected docks are derived from the stage the session reports, not from a fixed
        // number for each command. The rule is that both always agree, also after stage 7, which
        // is not a valid one, and after stage 0, where neither group is shown.
        const int stage = session->workStage();
        const bool hdr = stage == 1 || stage == 2;
        const bool post = stage == 3 || stage == 4;
        EXPECT_EQ(!dock(w, "m_pExposureSeriesDock")->isHidden(), hdr) << name << ", stage " << stage;
        EXPECT_EQ(!dock(w, "m_pHDROperatorDock")->isHidden(), hdr) << name << ", stage " << stage;
        EXPECT_EQ(w.action("postProcessingAct")->isChecked(), post) << name << ", stage " << stage;
    }
}

TEST_F(ImageInputTest, TheStageReadsRightAfterTheExposureDockIsClosedByHand)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    CSession *session = w.session();
    // This test is about a dock the user really sees and closes, so the window is shown and
    // isVisible() can be used. The event loop has to run after showing and after closing before
    // the state is checked.
    w.show();
    w.switchWorkStage(1);
    QApplication::processEvents();
    QDockWidget *exposure = dock(w, "m_pExposureSeriesDock");
    ASSERT_TRUE(exposure->isVisible());
    exposure->close();
    QApplication::processEvents();
    ASSERT_FALSE(exposure->isVisible());

    // The stage belongs to the session and not to the dock. Deriving it from the dock's visibility
    // would turn a closed dock into a change of stage.
    EXPECT_EQ(session->workStage(), 1);
    EXPECT_TRUE(w.isHdrStage());
    EXPECT_FALSE(w.isPostProcessingStage());
    EXPECT_FALSE(w.action("postProcessingAct")->isChecked());
    // The HDR stage writes the merged image, its dock closed or not.
    const QString path = m_work + QStringLiteral("/closed-dock.tif");
    EXPECT_EQ(w.saveResultImage(path, false, nullptr), ImageWriteStatus::Ok);
    EXPECT_TRUE(QFile::exists(path));

    // Through the post-processing stage and back: the stage brings its dock again.
    w.switchWorkStage(3);
    EXPECT_TRUE(w.isPostProcessingStage());
    EXPECT_FALSE(w.isHdrStage());
    w.editExposureLatitude();
    EXPECT_EQ(session->workStage(), 1);
    EXPECT_TRUE(w.isHdrStage());
    // Checks the same dock object as before: coming back to the stage shows the dock that was
    // closed by hand and does not replace it with a new one.
    EXPECT_FALSE(exposure->isHidden());
}

TEST_F(ImageInputTest, TheSessionOwnsTheWeightsAndTheChosenPreset)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    CSession *session = w.session();
    EXPECT_EQ(session->series(), w.exposureSeries());
    CExposure *e = w.exposureSeries()->m_exposures[0];
    // Set directly and different from the preset's 0.5, so that the first use of the preset is a
    // real change and has to merge. With 0.5 already in place the count would stay at 0.
    e->m_fGlobalWeight = 0.9f;
    countMerges();
    w.applyWeightPreset(CSession::WeightEqual);
    EXPECT_EQ(session->weightPreset(), CSession::WeightEqual);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.5f) << "the preset's weight, as it is, without a mark";
    EXPECT_EQ(merges, 1);
    w.applyWeightPreset(CSession::WeightEqual);
    EXPECT_EQ(merges, 1) << "the same weights again";
    w.globalWeightChanged(e, 0.25f);
    EXPECT_EQ(session->weightPreset(), CSession::WeightCustom);
    EXPECT_FLOAT_EQ(e->m_fGlobalWeight, 0.25f);
    EXPECT_EQ(merges, 2);
    HDRMainWindow::s_askDiscardChanges = [](QWidget *) { return 1; };
    ASSERT_TRUE(w.newProject());
    // The session pointer was taken before newProject() and is still used here: the session object
    // stays, and only its series and its settings are replaced.
    EXPECT_EQ(session->series(), nullptr);
    EXPECT_EQ(session->weightPreset(), CSession::WeightEqual) << "a new project starts on equal weights";
}

TEST_F(ImageInputTest, RotationsAndMirrorsMatchVips)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    // The preview's buttons.
    auto *preview = w.imagePreview();
    // Each button is paired with the vips command that should give the same picture. "in" and
    // "out" only hold places one and two of the arguments, which are filled with real paths in the
    // loop; d270 turns clockwise and so equals one turn to the left.
    const struct
    {
        std::function<void()> press;
        QStringList vips;
    } cases[] = {
        {[preview] { emit preview->SigRotateRight(); }, {"rot", "in", "out", "d90"}},
        {[preview] { emit preview->SigRotateLeft(); }, {"rot", "in", "out", "d270"}},
        {[preview] { emit preview->SigMirror(); }, {"flip", "in", "out", "horizontal"}},
        {[preview] { emit preview->SigFlip(); }, {"flip", "in", "out", "vertical"}},
    };
    // The turn acts on the merged picture; the post-processing chain shown
    // over it runs again on the turned picture and need not commute with it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vips.join(' ').toStdString());
        int w0 = 0, h0 = 0;
        const quint16 *before = w.getHDRImageBuffer(&w0, &h0);
        ASSERT_NE(before, nullptr);
        const QString in = m_work + "/before.tif";
        const QString out = m_work + "/turned.tif";
        // The picture is written to disk before the button is pressed, because the press changes
        // the merged image. The cases build on each other: the first turns 1080 x 720 into 720 x
        // 1080 and the second turns it back.
        ASSERT_TRUE(writeRgb48(in, before, w0, h0));
        QStringList args = c.vips;
        args[1] = in;
        args[2] = out;
        // Waits for the tool and returns its exit code. A missing or crashed vips gives a negative
        // value, so the test stops here and not at a confusing pixel comparison.
        ASSERT_EQ(QProcess::execute(QStringLiteral("vips"), args), 0);
        c.press();
        int w1 = 0, h1 = 0;
        const quint16 *after = w.getHDRImageBuffer(&w1, &h1);
        int wv = 0, hv = 0;
        const std::vector<quint16> expected = readRgb48(out, &wv, &hv);
        // The sizes are checked before the pixels. std::equal reads as many values from the
        // window's buffer as the file holds, so a smaller buffer would be read past its end.
        ASSERT_EQ(w1, wv);
        ASSERT_EQ(h1, hv);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), after));
    }
}

// A source crop, a turn and a mirror change the picture under every preset
// tile: once the thumbnail timer has run, each tile shows the changed picture
// (a new thumbnail, with the picture's new aspect), not only the selected one.
TEST_F(ImageInputTest, EveryPresetThumbnailFollowsAGeometryChange)
{
    // The tiles' pictures come through the result picture hooks.
    const SPostProcessingHooks previousHooks = GetPostProcessingHooks();
    SPostProcessingHooks hooks = previousHooks;
    BindResultPictureHooks(&hooks);
    SetPostProcessingHooks(hooks);
    // Restores the hooks on every way out, also when an ASSERT leaves the test early. Because the
    // guard is declared before the window, it acts only after the window has been destroyed.
    const auto restoreHooks = qScopeGuard([previousHooks] { SetPostProcessingHooks(previousHooks); });
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    auto *presets = qobject_cast<HDRPresetsDockWidget *>(w.presetsDock());
    ASSERT_NE(presets, nullptr);
    ASSERT_GT(presets->presetCount(), 2);
    w.resize(1500, 950);
    w.show();
    w.showPresetsStage();
    ASSERT_TRUE(presets->isVisible());
    const auto thumbnails = [presets] {
        std::vector<QImage> out;
        for (int i = 0; i < presets->presetCount(); ++i)
            out.push_back(presets->getPresetGroupBox(i)->previewLabel()->pixmap().toImage());
        return out;
    };
    // Lets the timer run until every tile has its thumbnail.
    const auto waitForThumbnails = [presets] {
        // Polls every 20 ms and lets events run in between, without which the thumbnail timer
        // could not fire. After 60 seconds it gives up and returns false, so a thumbnail that
        // never comes fails the test and does not hang it.
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool all = true;
            for (int i = 0; i < presets->presetCount(); ++i)
                all = all && presets->getPresetGroupBox(i)->isThumbnailReady();
            if (all || clock.elapsed() > 60000)
                return all;
            QTest::qWait(20);
        }
    };
    ASSERT_TRUE(waitForThumbnails());
    const struct
    {
        const char *name;
        std::function<void()> change;
    } cases[] = {
        {"source crop to the left half",
         [&w] {
             // Stands in for the crop window and sets a relative rectangle: the left half of 1080
             // x 720 is 540 x 720, which is above the minimum side of 500, so no warning or growth
             // gets in the way.
             HDRMainWindow::s_showSeriesCropWindow = [](SCropData *crop) {
                 crop->rRectCropRel.SetLeft(0.0f);
                 crop->rRectCropRel.SetTop(0.0f);
                 crop->rRectCropRel.SetRight(0.5f);
                 crop->rRectCropRel.SetBottom(1.0f);
                 return true;
             };
             w.OnImageCrop();
             HDRMainWindow::s_showSeriesCropWindow = nullptr;
         }},
        {"rotate right", [&w] { emit w.imagePreview()->SigRotateRight(); }},
        {"mirror", [&w] { emit w.imagePreview()->SigMirror(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QImage> before = thumbnails();
        c.change();
        // Relies on the change having marked every tile as not ready by the time it returns.
        // Otherwise the wait would end at once and the old pictures would be compared with
        // themselves.
        ASSERT_TRUE(waitForThumbnails());
        const std::vector<QImage> after = thumbnails();
        const CExposureSeries *series = w.exposureSeries();
        // The expected orientation is taken from the series after each change: portrait after the
        // crop to 540 x 720, landscape after the turn to 720 x 540, and still landscape after the
        // mirror.
        const bool portrait = series->m_iPreviewHeight > series->m_iPreviewWidth;
        for (size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(after[i].isNull());
            EXPECT_TRUE(after[i] != before[i]) << "the thumbnail of the old picture";
            EXPECT_EQ(after[i].height() > after[i].width(), portrait);
        }
    }
}

// ------------------------------------------------------------ source crop

TEST_F(ImageInputTest, CropRectangles)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    SCropData crop;
    qint32 l = -1, r = -1, t = -1, b = -1;
    // Without a series the result is status -2 and a rectangle of 0 to 500 on both axes; the -1
    // values show that the outputs are written in this case too.
    EXPECT_EQ(w.session()->seriesCropRect(&crop, &l, &r, &t, &b), -2);
    EXPECT_EQ(QList<qint32>({l, r, t, b}), QList<qint32>({0, 500, 0, 500}));
    ASSERT_TRUE(w.ensureExposureSeries());
    CExposureSeries *series = w.exposureSeries();
    // Each row gives the image size, the relative crop, the wanted ratio of width to height (-1
    // for none) and the expected edges. In the second row 4000 x 3000 at ratio 1 keeps the height
    // and narrows the width to 3000 around the centre, 500 to 3500. In the third, 1000 wide at
    // ratio 1.5 needs a height of 666.7 around 1500, cut to 1166 and 1833.
    const struct
    {
        int W, H;
        float left, top, right, bottom, ratio;
        qint32 l, r, t, b, status;
    } rows[] = {
        {4000, 3000, 0, 0, 1, 1, -1, 0, 4000, 0, 3000, 0},
        {4000, 3000, 0, 0, 1, 1, 1.0f, 500, 3500, 0, 3000, 0},
        {4000, 4000, 0.25f, 0.25f, 0.5f, 0.5f, 1.5f, 1000, 2000, 1166, 1833, 0},
        {4000, 4000, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 1250, 1750, 1000, 2000, 0},
        {4000, 4000, 0, 0, 0.025f, 0.025f, -1, 0, 500, 0, 500, -9},
    };
    // Only the width and height of the series are set, no pixels: the calculation needs nothing
    // else. The last row asks for 0.025 * 4000 = 100 pixels, which grow to 500 with status -9.
    for (const auto &row : rows) {
        series->m_iWidth = row.W;
        series->m_iHeight = row.H;
        crop.rRectCropRel.SetLeft(row.left);
        crop.rRectCropRel.SetTop(row.top);
        crop.rRectCropRel.SetRight(row.right);
        crop.rRectCropRel.SetBottom(row.bottom);
        crop.fAspectRatio = row.ratio;
        EXPECT_EQ(w.session()->seriesCropRect(&crop, &l, &r, &t, &b), row.status);
        EXPECT_EQ(QList<qint32>({l, r, t, b}), QList<qint32>({row.l, row.r, row.t, row.b}));
    }
    // Every output may be left out. The crop still holds the values of the last row, so the status
    // alone is again -9.
    EXPECT_EQ(w.session()->seriesCropRect(&crop, nullptr, nullptr, nullptr, nullptr), -9);
}

TEST_F(ImageInputTest, SmallCropGrowsToTheMinimumWithOneWarning)
{
    HDRMainWindow w(0, photo("Flowers1.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    // The fractions ask for 100 x 100 pixels of the 1080 x 720 photo. Both sides are below the
    // minimum, yet only one message may appear, and the series becomes 500 x 500.
    HDRMainWindow::s_showSeriesCropWindow = [](SCropData *crop) {
        crop->rRectCropRel.SetLeft(0.0f);
        crop->rRectCropRel.SetTop(0.0f);
        crop->rRectCropRel.SetRight(100.0f / 1080.0f);
        crop->rRectCropRel.SetBottom(100.0f / 720.0f);
        return true;
    };
    w.OnImageCrop();
    HDRMainWindow::s_showSeriesCropWindow = nullptr;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("Gewählter Ausschnitt unterschreitet die Mindestgröße"));
    EXPECT_EQ(w.exposureSeries()->m_iWidth, 500);
    EXPECT_EQ(w.exposureSeries()->m_iHeight, 500);
    int width = 0, height = 0;
    EXPECT_NE(w.getDisplayImageBuffer(&width, &height), nullptr);
    EXPECT_EQ(width, 500);
}

// The series crop window itself: the crop (0.25, 0.25)-(0.75, 0.75) of the
// 1080 x 720 series is 540 x 360, below the minimum side: one warning and the
// series is cut to 540 x 500. The windows are reset afterwards.
TEST_F(ImageInputTest, SeriesCropWindowCutsTheSeries)
{
    HDRMainWindow w(0, TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"),
                    QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_EQ(w.exposureSeries()->m_iWidth, 1080);
    CCropWindow *window = w.cropWindow(1);
    ASSERT_NE(window, nullptr);
    // Queued before OnImageCrop(), which does not return until the crop window is closed. The
    // timer fires inside the window's own event loop, plays the user's part there and ends it with
    // OnAccept().
    QTimer::singleShot(0, window, [window] {
        GUI::CComboBox *box = window->TopControls()->ComboBox();
        box->setCurrentIndex(0);
        // Nothing is selected yet, so there is nothing to accept. The button becomes available
        // only after the rectangle has been set and the view updated.
        EXPECT_FALSE(window->BottomControls()->AcceptButton()->isEnabled());
        Helper::CClampedRectF rel;
        rel.Set(0.25f, 0.25f, 0.75f, 0.75f);
        window->Label()->SetCropFromRelative(rel);
        window->UpdateView(3);
        EXPECT_TRUE(window->BottomControls()->AcceptButton()->isEnabled());
        window->OnAccept();
    });
    w.OnImageCrop();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(w.exposureSeries()->m_iWidth, 540, 1);
    EXPECT_NEAR(w.exposureSeries()->m_iHeight, 500, 1);
    // The geometry change reset the shared record.
    EXPECT_FALSE(CCropWindow::CropData().bIsCropUsed);
}

// ------------------------------------------------------------ synthetic series

TEST_F(ImageInputTest, SyntheticSeriesOfThreeOnAFlatImage)
{
    // The number goes before the last extension, with at least two digits: 1 becomes "_01" and 10
    // stays "_10". Only the last dot of the file name counts, so "a.b.tif" keeps "a.b".
    EXPECT_EQ(SeriesFileName("/a/shot.tif", 1), QStringLiteral("/a/shot_01.tif"));
    EXPECT_EQ(SeriesFileName("/a/a.b.tif", 10), QStringLiteral("/a/a.b_10.tif"));
    // A dot in a folder name is no extension.
    EXPECT_EQ(SeriesFileName("/x.y/shot", 2), QStringLiteral("/x.y/shot_02"));

    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    // The answer 0 leads to the series of three, as the files checked below show. The first call
    // has no series and has to return before it writes anything.
    HDRMainWindow::s_askSeriesCount = [] { return 0; };
    // No series: nothing is asked or written.
    w.createExposureSeries(m_work + "/none.tiff");
    EXPECT_FALSE(QFile::exists(m_work + "/none_01.tiff"));

    ASSERT_TRUE(w.ensureExposureSeries());
    CExposureSeries *series = w.exposureSeries();
    series->m_iWidth = series->m_iPreviewWidth = 3;
    series->m_iHeight = series->m_iPreviewHeight = 2;
    // A picture of 3 x 2 pixels with three 16-bit values each takes 36 bytes, or 18 values. The
    // test does not free the buffers; from here on they belong to the series.
    series->m_pImage = static_cast<uint16_t *>(std::malloc(3 * 2 * 6));
    series->m_pPreviewImage = static_cast<uint16_t *>(std::malloc(3 * 2 * 6));
    std::fill(series->m_pImage, series->m_pImage + 18, quint16(32768));
    std::fill(series->m_pPreviewImage, series->m_pPreviewImage + 18, quint16(32768));
    // The closing question about the external editor is answered with no, because m_answerYes is
    // still false, so no program is started.
    w.createExposureSeries(m_work + "/shot.tiff");
    const struct
    {
        // Every value of a file has to lie between low and high. From the flat input 32768 the
        // first file gets an eighth, 4096. The second is the unchanged exposure, where one step of
        // rounding is allowed, hence 32767 to 32768.
        const char *name;
        int low, high;
    } files[] = {{"shot_01.tiff", 4096, 4096}, {"shot_02.tiff", 32767, 32768}, {"shot_03.tiff", 55108, 55108}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        int width = 0, height = 0;
        const std::vector<quint16> pixels = readRgb48(m_work + "/" + f.name, &width, &height);
        // Without this check an unreadable file would give an empty list, and the loop below would
        // pass without having looked at a single value.
        ASSERT_EQ(pixels.size(), 18u);
        for (quint16 v : pixels) {
            EXPECT_GE(v, f.low);
            EXPECT_LE(v, f.high);
        }
    }
    EXPECT_FALSE(QFile::exists(m_work + "/shot_04.tiff"));
    // The question whether to open them in the external editor.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, QStringLiteral("Automatisch öffnen"));
}

TEST_F(ImageInputTest, SeriesExportWritesEveryExposureWithItsWeight)
{
    HDRMainWindow w(0, photo("Flowers2.jpg"), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    // With a path given no dialog is opened. The name gets the same numbering as a synthetic
    // series, so the first exposure ends up in "export_01.tif".
    w.exportExposureSeries(m_work + "/export.tif");
    FIBITMAP *written = QtFreeImage_Load(FIF_TIFF, m_work + "/export_01.tif", 0);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(written), 1080u);
    EXPECT_EQ(FreeImage_GetHeight(written), 720u);
    // The weight travels as transparency.
    EXPECT_EQ(FreeImage_GetColorType(written), FIC_RGBALPHA);
    FreeImage_Unload(written);
    // The series holds a single photo, so the numbering ends after the first file.
    EXPECT_FALSE(QFile::exists(m_work + "/export_02.tif"));
}
