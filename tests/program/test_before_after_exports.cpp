// The dock's web animation and movie slots in the started program reach the
// window's exports: a folder with its frames and Web.html, and a ".mov" of
// 14 frames, each opened by the desktop's opener; the title and author typed
// in the dock's fields reach the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>

#include <iostream>
#include <memory>
#include <sstream>

#include "app/HDRProgressThread.h"
#include "docks/HDRPostProcessingDockWidget.h"
#include "mainwindow/HDRMainWindow.h"
#include "platform/url_opener.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

// Replaces every dialog the exports could open with a hook, triggers both exports through the
// dock's slots and then checks the files on disk and the opened addresses.
TEST(BeforeAfterExports, DockSlotsWriteThePageAndTheMovie)
{
    ProgramStage::installQuietProgram();
    SetProgressServices({[] { return 0; }});
    QList<QUrl> opened;
    // Records the address instead of starting a desktop program; returning true reports that it
    // was opened.
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    const QString target = TestEnv::makeTempDir(QStringLiteral("exports"));
    HDRMainWindow::s_getExistingDirectory = [&](QWidget *, const QString &, const QString &) { return target; };
    // The name is given without an ending, while the check below expects "movie.mov", so the
    // export has to add it.
    HDRMainWindow::s_getSaveFileName = [&](QWidget *, const QString &, const QString &, const QString &, QString *) {
        return target + QStringLiteral("/movie");
    };
    QStringList boxes;
    // Any message box would land in this list, which must still be empty after both exports.
    HDRMainWindow::s_messageBox = [&](int, const QString &, const QString &text, const QString &, const QString &) {
        boxes << text;
        return false;
    };
    // No crop window before the exports: the whole result goes out.
    HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return true; };
    {
        // The window is built here and not with makeWindow, which passes no image path. The
        // console buffer is put back before the local stream goes away, and the block destroys the
        // window before the files are checked.
        std::ostringstream quiet;
        std::streambuf *old = std::cout.rdbuf(quiet.rdbuf());
        HDRMainWindow window(0, TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"),
                             QStringLiteral("Linux"));
        std::cout.rdbuf(old);
        window.show();
        QApplication::processEvents();
        auto *dock = qobject_cast<HDRPostProcessingDockWidget *>(window.postProcessingDock());
        ASSERT_NE(dock, nullptr);
        // The ampersand shows whether the page escapes HTML, and the author's first letter, which
        // Latin-1 lacks, whether it is written as UTF-8.
        dock->webAnimTitleEdit()->setText(QStringLiteral("Haus & Hof"));
        dock->webAnimAuthorEdit()->setText(QStringLiteral("Łukasz"));

        // Calling by name reaches the slots without a button click. The call returns false if no
        // such slot exists, so a renamed slot fails here.
        ASSERT_TRUE(QMetaObject::invokeMethod(dock, "webAnimSaveButtonClicked"));
        ASSERT_TRUE(QMetaObject::invokeMethod(dock, "webAnimVideoSaveButtonClicked"));
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    // The export picks the folder's name itself, so the test takes it from the listing, after
    // making sure there is exactly one.
    const QStringList folders = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QString page = target + QStringLiteral("/") + folders[0] + QStringLiteral("/Web.html");
    EXPECT_EQ(QDir(target + QStringLiteral("/") + folders[0] + QStringLiteral("/ImageSequence"))
                  .entryList(QDir::Files)
                  .size(),
              14);
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("> Haus &amp; Hof - Łukasz</br>")));
    const QString movie = target + QStringLiteral("/movie.mov");
    QFile mov(movie);
    ASSERT_TRUE(mov.open(QIODevice::ReadOnly));
    // A QuickTime file begins with a four-byte box size followed by the box type, which is why the
    // type is read at offset 4.
    EXPECT_EQ(mov.read(36).mid(4, 4), QByteArray("ftyp"));
    // Comparing the lists also fixes the order and that each export opens its result just once.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(movie)}));
    // Kept for a look when asked for.
    const QString keep = QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR"));
    if (!keep.isEmpty()) {
        QFile::copy(movie, keep + QStringLiteral("/dock-before-after.mov"));
        QFile::copy(target + QStringLiteral("/") + folders[0] + QStringLiteral("/ImageSequence/0002.jpg"),
                    keep + QStringLiteral("/dock-web-frame-2.jpg"));
    }

    // The hooks outlive this test, and several hold references to its local variables. They must
    // be cleared before the function returns, or a later call would reach destroyed objects.
    Helper::SetUrlOpener(nullptr);
    HDRMainWindow::s_getExistingDirectory = nullptr;
    HDRMainWindow::s_getSaveFileName = nullptr;
    HDRMainWindow::s_messageBox = nullptr;
    HDRMainWindow::s_showResultCropWindow = nullptr;
    HDRMainWindow::s_askRecoverProject = nullptr;
    SetProgressServices({});
}
