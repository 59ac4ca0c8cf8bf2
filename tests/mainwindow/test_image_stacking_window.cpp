// Image stacking from the main window: kind box, file and save dialogs and the
// final question through the seams; a second start waits for the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <FreeImage.h>

#include <vector>

#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/window_work_folder.h"

namespace {

// One message box as the window asked for it. The fixture's s_messageBox lambda appends an entry
// per call instead of showing anything, so a test can check how many boxes came, in which order
// and with which wording.
struct Box
{
    // Holds a QMessageBox::Icon as a plain int, which is why the tests cast the enum before
    // comparing.
    int icon;
    QString title, text;
};

// Swaps the window's static dialog hooks for lambdas that answer from the members below and record
// what they were given. A test sets kind, frames, target or onSave, calls loadAndStackImages() and
// then reads captions, boxes and messages. The hooks are shared by the whole process and hold
// this, so they must not outlive the fixture.
class ImageStackingWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        // Saved before the replacement below, so that TearDown can put the process-wide services
        // back for later tests.
        m_previous = GetExposureServices();
        SExposureServices services;
        services.loadImage = [](const QString &path, float *luminance) { return LoadImageToFiBitmap(path, luminance); };
        SetExposureServices(services);
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return answerYes;
        };
        HDRMainWindow::s_askStackKind = [this] { return kind; };
        // Returning an empty list stands for a cancelled selection; the tests clear frames for
        // that.
        HDRMainWindow::s_getOpenFileNames = [this](QWidget *, const QString &caption, const QString &,
                                                   const QString &, QString *) {
            captions << caption;
            return frames;
        };
        // Runs in the middle of loadAndStackImages(), after the frames have been stacked. onSave
        // therefore acts while the run is still on the call stack, and an empty target stands for
        // a cancelled dialog.
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &suggested,
                                                  const QString &filter, QString *selected) {
            captions << caption;
            suggestedName = suggested;
            saveFilter = filter;
            // selected is read on entry, so this is the filter the window preselects and not one
            // the user picked.
            selectedFilter = selected ? *selected : QString();
            if (onSave)
                onSave();
            return target;
        };
        // Flattens a delivered message to "target:arg1,arg2", so one string per delivery is enough
        // to compare.
        HDRMainWindow::s_messageTarget = [this](const char *t, const QStringList &args) {
            messages << QString::fromLatin1(t) + QStringLiteral(":") + args.join(QLatin1Char(','));
            return true;
        };
        dir = TestEnv::makeTempDir(QStringLiteral("stacking"));
        // Three 64 x 48 frames whose red depends on frame and column, green on the row and blue on
        // the frame alone. Frame 2 at column 5 has red 2005 and blue 600, so a wrong frame, row or
        // channel shows up in the mean.
        for (int k = 0; k < 3; ++k) {
            FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, 64, 48);
            for (unsigned y = 0; y < 48; ++y) {
                auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, y));
                // The WORD casts are needed because narrowing inside braces does not compile; the
                // largest value, 2063, fits 16 bits easily.
                for (unsigned x = 0; x < 64; ++x)
                    line[x] = {WORD(1000 * k + x), WORD(2000 + y), WORD(300 * k)};
            }
            const QString path = dir + QStringLiteral("/dark%1.tif").arg(k);
            // A failed assertion here leaves SetUp, and gtest then skips the test body but still
            // runs TearDown.
            ASSERT_TRUE(QtFreeImage_Save(FIF_TIFF, dib, path, 0));
            FreeImage_Unload(dib);
            frames << path;
        }
    }
    // Clears the hooks while the fixture they point into is still alive, then restores the
    // services saved in SetUp.
    void TearDown() override
    {
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_askStackKind = nullptr;
        HDRMainWindow::s_getOpenFileNames = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_messageTarget = nullptr;
        SetExposureServices(m_previous);
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it spans the
    // whole test.
    TestEnv::WindowWorkFolder m_folder{QStringLiteral("stacking-work")};
    SExposureServices m_previous;
    std::vector<Box> boxes;
    bool answerYes = false;
    // The answer of the kind box: 0 cancels, 1 asks for dark frames and 3 for light frames, as the
    // expected captions show.
    int kind = 1;
    QString dir, target, suggestedName, saveFilter, selectedFilter;
    QStringList frames, captions, messages;
    // Empty in most tests; the save hook checks it first because calling an empty std::function
    // throws.
    std::function<void()> onSave;
};

} // namespace

// Runs a good write, a failed write and three cancelled starts on the same window, so each stage
// also shows that the one before left nothing behind.
TEST_F(ImageStackingWindowTest, ThreeDarkFramesAreWrittenAndOfferedOnlyAfterAGoodWrite)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    target = dir + QStringLiteral("/master.tiff");
    w.loadAndStackImages();
    EXPECT_EQ(captions, QStringList({"DARKframes auswählen", "gestapeltes Bild speichern"}));
    // Built from the first frame's base name, the number of further frames (3 - 1 = 2) and the
    // ending for the chosen kind.
    EXPECT_EQ(QFileInfo(suggestedName).fileName(), QString("dark0_plus_2_Masterdark"));
    EXPECT_EQ(saveFilter, QString("TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)"));
    EXPECT_EQ(selectedFilter, QString("TIFF 16-Bit (*.tiff)"));
    ASSERT_TRUE(QFileInfo::exists(target));
    FIBITMAP *written = LoadImageToFiBitmap(target, nullptr);
    ASSERT_TRUE(written);
    EXPECT_EQ(FreeImage_GetImageType(written), FIT_RGB16);
    // Row 0 of FreeImage is the bottom row (y = 47); pixel x = 5 there.
    const FIRGB16 p = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(written, 0))[5];
    // The result is a mean, not a sum: red is 3015 / 3 = 1005 and blue 900 / 3 = 300. Green is
    // 2000 in all three frames; a picture flipped on the way would give 2047 here.
    EXPECT_EQ(p.red, (5 + 1005 + 2005) / 3);
    EXPECT_EQ(p.green, 2000 + 0);
    EXPECT_EQ(p.blue, (0 + 300 + 600) / 3);
    FreeImage_Unload(written);
    // The hook answers no, so the question is the last step and the result is not taken over.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QString("Gestapeltes Bild einladen"));
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Question));

    // A target the writer cannot write: a warning, no question.
    boxes.clear();
    target = dir + QStringLiteral("/master.unknown");
    w.loadAndStackImages();
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));

    // Cancelled kind box, empty selection, cancelled save dialog: nothing asked.
    boxes.clear();
    captions.clear();
    kind = 0;
    // Kind 0 ends the run before the open dialog, hence no caption at all.
    w.loadAndStackImages();
    EXPECT_TRUE(captions.isEmpty());
    kind = 3;
    const QStringList chosen = frames;
    frames.clear();
    // With kind 3 and no frames the run stops after its first dialog, so the save caption is
    // missing.
    w.loadAndStackImages();
    EXPECT_EQ(captions, QStringList({"LIGHTframes auswählen"}));
    frames = chosen;
    target.clear();
    // Frames are back but target is empty: this run gets as far as the save dialog and ends there,
    // without a box.
    w.loadAndStackImages();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ImageStackingWindowTest, ASecondStartWaitsUntilTheRunEnds)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    target.clear();
    // Sends the second start's message from inside the save dialog, the one point where the test
    // gets control during the run.
    onSave = [&w, this] {
        w.receiveMessage(frames[0]);
        EXPECT_EQ(w.heldMessageCount(), 1);
        EXPECT_TRUE(messages.isEmpty());
    };
    w.loadAndStackImages();
    // The end of the run alone delivers nothing; the held message goes out once the event loop
    // turns, which qWait provides.
    EXPECT_TRUE(messages.isEmpty());
    QTest::qWait(20);
    EXPECT_EQ(w.heldMessageCount(), 0);
    ASSERT_EQ(messages.size(), 1);
    // Only the end is compared, since the recorded text starts with the message's target and a
    // colon.
    EXPECT_TRUE(messages[0].endsWith(frames[0]));
}

TEST_F(ImageStackingWindowTest, ExtrasOffersTheBenchmarkWindow)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    ASSERT_NE(w.benchmarkWindow(), nullptr);
    EXPECT_EQ(w.benchmarkWindow()->objectName(), QString("benchmark_window"));
    EXPECT_FALSE(w.benchmarkWindow()->isVisible());
    EXPECT_EQ(w.action("benchmarkAct")->text(), QString("Benchmark"));
    EXPECT_EQ(w.action("stackImagesAct")->text(), QString("Bildsequenz stapeln…"));

    // Opened modally from Extras; a second start waits until it is closed.
    bool shown = false;
    // Must be armed before trigger(), which blocks in the modal loop until the window closes. The
    // timer fires inside that loop, and exitClicked() is what lets trigger() return.
    QTimer::singleShot(50, &w, [&] {
        shown = w.benchmarkWindow()->isVisible();
        w.receiveMessage(frames[0]);
        EXPECT_EQ(w.heldMessageCount(), 1);
        w.benchmarkWindow()->exitClicked();
    });
    w.action("benchmarkAct")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(w.benchmarkWindow()->isVisible());
    // The message outlasts the closing of the window and is delivered by the event loop below.
    EXPECT_TRUE(messages.isEmpty());
    QTest::qWait(20);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(ImageStackingWindowTest, TheRealSaveDialogAddsTheChosenEnding)
{
    // Qt's own dialog adds no ending by itself; the writer goes by it, so a
    // name typed without one must still be written as the chosen format.
    HDRMainWindow::s_getSaveFileName = nullptr;
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    QString suffix;
    bool seen = false;
    // The save dialog opens only after the stacking: look for it until then.
    QTimer poll;
    poll.setInterval(20);
    // Drives Qt's dialog from a timer because loadAndStackImages() blocks while it is open. Other
    // modal widgets fail the cast and are left alone until the file dialog appears.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        seen = true;
        suffix = dialog->defaultSuffix();
        // The object name Qt gives the line edit in its own file dialog. Without that edit the
        // dialog is rejected, so the run ends and the test fails instead of hanging.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            return;
        }
        edit->setText(dir + QStringLiteral("/typed"));
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start();
    w.loadAndStackImages();
    // Covers a run that ended without a file dialog, where the timer is still going.
    poll.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(suffix, QStringLiteral("tiff"));
    ASSERT_TRUE(QFileInfo::exists(dir + QStringLiteral("/typed.tiff")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Question));
}

// Two frames that are no pictures: nothing to stack, and a warning that
// names each frame with the reason, instead of a silent end.
TEST_F(ImageStackingWindowTest, AStackingThatMakesNoImageSaysWhy)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    frames.clear();
    for (const char *name : {"a.tif", "b.tif"}) {
        const QString path = dir + QStringLiteral("/") + QString::fromLatin1(name);
        // f closes at the end of each pass, so the text is on disk before the stacking opens the
        // file.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
        frames << path;
    }
    // A usable target is set on purpose: had the save dialog been reached, a second caption would
    // show it.
    target = dir + QStringLiteral("/never.tiff");
    w.loadAndStackImages();
    EXPECT_EQ(captions, QStringList({"DARKframes auswählen"})) << "no save dialog";
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));
    EXPECT_EQ(boxes[0].title, QString("Bildsequenz stapeln"));
    // One arg(dir) fills both %1 markers, since QString::arg replaces each occurrence of the
    // lowest number.
    EXPECT_EQ(boxes[0].text, QStringLiteral("Es konnte kein gestapeltes Bild erzeugt werden.\n\n%1/a.tif: Die Datei "
                                            "konnte nicht gelesen werden\n%1/b.tif: Die Datei konnte nicht gelesen "
                                            "werden")
                                 .arg(dir));
}
