// Handing the result to other programs: the editor gets one argument, the
// absolute path of the verified file, whatever the photo is called; the
// private export folder; names beside the original; failures reported with
// nothing started; the filter hand-back; the sibling chooser.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <vector>

#include <sys/stat.h>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/result_sending_controller.h"
#include "platform/private_folder.h"
#include "tests/common/test_env.h"
#include "tests/support/window_work_folder.h"

namespace {

// One message the window wanted to show, recorded by the fixture's hook in place of a real box.
struct Box
{
    int icon;
    QString title, text;
};

class ResultSendingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The hook is static and the lambda holds this fixture, so TearDown has to clear it before
        // the fixture is destroyed. It answers false to each box, and no test blocks on one.
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return false;
        };
        // No progress window: an error line would wait for its continue button.
        SetProgressServices({[] { return 0; }});
        // There may be no session, so the pointer is checked before preview mode is switched off.
        if (CSessionSettings *session = CSessionSettings::instance())
            session->previewMode = false;
        // The space in the program's name is deliberate: a start that splits its command at spaces
        // would not find the file.
        editor = m_work + QStringLiteral("/bin/fake editor");
        log = m_work + QStringLiteral("/editor.log");
        writeEditor(editor, log);
    }
    void TearDown() override
    {
        HDRMainWindow::s_messageBox = nullptr;
        // Puts back the chooser function saved when the fixture was built, as a test may have
        // replaced it with one that uses its own locals.
        HDROptionsWindow::s_getOpenFileName = m_previousOpen;
        SetProgressServices({});
    }

    // A program that writes its argument count and arguments, one a line, to
    // the log once it has all of them.
    static void writeEditor(const QString &path, const QString &logPath)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script collects its lines in a .part file and renames it at the end, so the log
        // appears complete or not at all, which lets editorLog wait for mere existence. Called
        // with the one argument "/a b.tif" it leaves two lines: argc=1 and /a b.tif. Only %1 is
        // replaced by arg(); the %s parts are left for the shell's printf.
        f.write(QStringLiteral("#!/bin/sh\nlog='%1'\nprintf 'argc=%s\\n' \"$#\" > \"$log.part\"\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log.part\"; done\n"
                               "mv \"$log.part\" \"$log\"\n")
                    .arg(logPath)
                    .toUtf8());
        // Closed before anyone starts it: this flushes the text, and Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The editor's log lines, once it has run (the start is detached).
    QStringList editorLog()
    {
        // Returns the lines, or an empty list if no log turns up within 20 seconds, so a missing
        // start shows up as a wrong line count in the caller.
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(log) && clock.elapsed() < 20000)
            QThread::msleep(20);
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops the one after the final line break; without it a single
        // argument would give three entries instead of two.
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        // Removed once read, so the next call waits for the next start and does not return the old
        // lines again.
        QFile::remove(log);
        return lines;
    }

    void setOptions(HDRMainWindow &w, const QVariantMap &values)
    {
        // The old file is deleted first, so keys from an earlier call do not linger: each call
        // describes the complete set of options.
        QFile::remove(w.getSettingsPath() + QStringLiteral("options.ini"));
        QSettings settings(w.getSettingsPath() + QStringLiteral("options.ini"), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
        // Written to disk before the options window reads the same file. Defaults are set in
        // between, so options missing from the file do not keep values from an earlier call.
        settings.sync();
        w.optionsWindow()->setDefaultValues(true, true, true, true, true);
        w.optionsWindow()->loadSettings();
    }

    // OldHouse2 copied under another name.
    QString photoNamed(const QString &folder, const QString &name)
    {
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/") + name;
        // QFile::copy does not overwrite, so a name can be used only once per folder; a second
        // copy fails the expectation.
        EXPECT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"), path));
        return path;
    }

    // Must stay declared before m_work, which is initialised from it; members are built in the
    // order of their declaration.
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("send-to")};
    const QString m_work = m_workFolder.path();
    QString editor, log;
    std::vector<Box> boxes;
    // Taken while the fixture is constructed, before SetUp and the test body, so it holds the
    // function that was in place before the test.
    QString (*m_previousOpen)(QWidget *, const QString &, const QString &, const QString &) =
        HDROptionsWindow::s_getOpenFileName;
};

TEST_F(ResultSendingTest, HostileNameReachesTheEditorAsOneAbsolutePath)
{
    // The name holds spaces, quotes, a semicolon and a command substitution. If a shell ever saw
    // it unquoted, touch would create a file called x, which the end of the test looks for.
    const QString photo =
        photoNamed(m_work + QStringLiteral("/photos"), QStringLiteral("a b \"q\" ;$(touch x).jpg"));
    HDRMainWindow w(0, photo, QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    // The expected endings in these tests show the formats: 0 gives .tif, 1 gives .jpg and 2 gives
    // .tiff.
    setOptions(w, {{"external/editor", editor}, {"external/index", 0}, {"external/saveformat", 0},
                   {"external/useoriginalpath", false}});

    // A link someone left in the export folder: not followed, its target
    // survives the clean-up.
    const QString exportFolder = CResultSendingController::ExportFolder();
    // The folder is set up before the first send so that a link and an old file can be waiting in
    // it when the clean-up runs.
    ASSERT_TRUE(Helper::EnsurePrivateFolder(exportFolder));
    const QString precious = m_work + QStringLiteral("/precious.tif");
    {
        QFile f(precious);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(QFile::link(precious, exportFolder + QStringLiteral("/planted.tif")));
    {
        // Opened only to create an empty file, and closed at the end of the block. Unlike the
        // link, this ordinary file is expected to be gone after the send.
        QFile stale(exportFolder + QStringLiteral("/stale.jpg"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }

    w.sendResultImageTo();
    const QStringList first = editorLog();
    // Two lines mean the count and exactly one path; a path split at its spaces would give more
    // lines and a higher argc.
    ASSERT_EQ(first.size(), 2) << first.join('|').toStdString();
    EXPECT_EQ(first[0], QStringLiteral("argc=1"));
    const QString expected = exportFolder + QStringLiteral("/") + w.exposureSeries()->GetResultFileName(30) +
                             QStringLiteral(".tif");
    EXPECT_EQ(first[1], expected);
    EXPECT_TRUE(QFileInfo(first[1]).isAbsolute());
    EXPECT_TRUE(QFile::exists(first[1]));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFile::exists(exportFolder + QStringLiteral("/stale.jpg")));
    // The link itself is still there and still a link, and below its target has kept its content:
    // the export neither deleted it nor wrote through it.
    EXPECT_TRUE(QFileInfo(exportFolder + QStringLiteral("/planted.tif")).isSymLink());
    QFile kept(precious);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(exportFolder).constData(), &st), 0);
    // The mask drops the file type bits of st_mode, leaving the permissions: all rights for the
    // owner, none for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Sent again into the export folder: the older file went first, so the
    // plain name again. Nothing ran the photo's name as a command.
    w.sendResultImageTo();
    const QStringList second = editorLog();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[1], expected);
    // touch x would write to the working directory of whatever ran it, so several likely folders
    // are searched.
    for (const QString &folder : {m_work, QDir::currentPath(), exportFolder, m_work + QStringLiteral("/photos")})
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/x"))) << folder.toStdString();
}

TEST_F(ResultSendingTest, BesideTheOriginalWithPrefixSuffixAndDateSuffix)
{
    const QString folder = m_work + QStringLiteral("/beside");
    const QString photo = photoNamed(folder, QStringLiteral("house.jpg"));
    HDRMainWindow w(0, photo, QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    // The second editor slot has its own key, and sendResultImageToNo2 is expected to start this
    // program and leave slot index 1 selected.
    setOptions(w, {{"external/editor_cs6", editor}, {"external/saveformat", 2}, {"external/useoriginalpath", true},
                   {"external/exportprefix", "pre"}, {"external/exportsuffix", "post"}});
    // Prefix and suffix are joined to the result name with underscores, so the options "pre" and
    // "post" give pre_<name>_post.
    const QString base = QStringLiteral("pre_") + w.exposureSeries()->GetResultFileName(30) + QStringLiteral("_post");

    w.sendResultImageToNo2();
    QStringList lines = editorLog();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], folder + QStringLiteral("/") + base + QStringLiteral(".tiff"));
    EXPECT_EQ(w.optionsWindow()->getExternalEditorIndex(), 1);

    // The second send finds the file there: the date-and-time suffix.
    w.sendResultImageToNo2();
    lines = editorLog();
    ASSERT_EQ(lines.size(), 2);
    // Folder and name are escaped because a dot or other special character in the path would
    // otherwise act as a pattern. Only the added part is free: underscore, eight digits,
    // underscore, six digits, then .tiff.
    const QRegularExpression dated(QRegularExpression::escape(folder + QStringLiteral("/") + base) +
                                   QStringLiteral("_\\d{8}_\\d{6}\\.tiff"));
    EXPECT_TRUE(dated.match(lines[1]).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(QFile::exists(lines[1]));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ResultSendingTest, FailedWriteOrMissingProgramStartsNothingAndSaysSo)
{
    const QString folder = m_work + QStringLiteral("/removed");
    const QString photo = photoNamed(folder, QStringLiteral("house.jpg"));
    HDRMainWindow w(0, photo, QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    setOptions(w, {{"external/editor", editor}, {"external/saveformat", 1}, {"external/useoriginalpath", true}});

    // The folder beside the original is gone (the photo is in memory).
    ASSERT_TRUE(QDir(folder).removeRecursively());
    w.sendResultImageTo();
    // The folder is put back because the sibling send below still writes beside the original.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Das Ergebnisbild konnte nicht geschrieben werden. Es wurde kein Programm gestartet."));
    // The editor would run detached and write its log a little later, so the check for a missing
    // log waits briefly first.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(log));

    // A sibling whose program is gone: written, but the start fails and is reported.
    boxes.clear();
    // A path that was not created, so the image can be written but the program cannot be started;
    // the message has to name this path.
    const QString missing = m_work + QStringLiteral("/gone/program");
    w.saveResultImageAndSendTo(missing, true, QStringLiteral(".jpg"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Das Programm \"%1\" konnte nicht gestartet werden.").arg(missing));

    // No editor chosen and the chooser cancelled: nothing written, nothing said.
    boxes.clear();
    setOptions(w, {{"external/editor", QString()}, {"external/useoriginalpath", false}});
    int asked = 0;
    // The hook is a plain function pointer, which a capturing lambda cannot convert to, so the
    // counter is reached through a static pointer. TearDown restores the earlier function.
    static int *s_asked = nullptr;
    s_asked = &asked;
    HDROptionsWindow::s_getOpenFileName = [](QWidget *, const QString &, const QString &, const QString &) {
        ++*s_asked;
        return QString();
    };
    // Listed before the send and compared afterwards: after a cancelled chooser the export folder
    // must hold the same names. entryList sorts by name by default, so equal contents give equal
    // lists.
    const QStringList before = QDir(CResultSendingController::ExportFolder()).entryList(QDir::Files);
    w.sendResultImageTo();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(QDir(CResultSendingController::ExportFolder()).entryList(QDir::Files), before);
}

TEST_F(ResultSendingTest, FilterHandBackWritesTheHostsFileAndCloses)
{
    const QString photoFolder = TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse");
    const QString back = TestEnv::makeTempDir(QStringLiteral("host-export"));
    // Writes the host's request file and returns its path. The file is closed when the lambda
    // ends, so its text is on disk before the window opens it.
    auto lif = [&](const QString &name, const QString &exportPath, const QString &exportImage) {
        const QString path = m_work + QStringLiteral("/") + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The three-argument form of arg() replaces all markers in one pass, so a percent sign
        // inside a path is not taken for a marker.
        f.write(QStringLiteral("<?xml version=\"1.0\"?><Lif><SourceApplication>Photoshop</SourceApplication>"
                               "<PluginType>FILTER</PluginType><ImportPath>%1</ImportPath>"
                               "<Image0000>OldHouse2.jpg</Image0000><ExportPath>%2</ExportPath>"
                               "<ExportImage>%3</ExportImage></Lif>")
                    .arg(photoFolder, exportPath, exportImage)
                    .toUtf8());
        return path;
    };
    // Each row gives the export path and image the host names, whether the window closes, and how
    // the message starts. Only the first row is complete, so it has no message; the others lack an
    // export path or a file extension.
    const struct
    {
        const char *file;
        QString exportPath;
        const char *image;
        bool closes;
        const char *message;
    } cases[] = {
        {"ok.lif", back, "back.tif", true, nullptr},
        {"nopath.lif", QString(), "back.tif", false, "Das Plugin hat keinen Exportordner genannt."},
        {"noext.lif", back, "noext", false, "Das Plugin erwartet die Datei \"noext\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        // The cases share one export folder, so the file of an earlier case is removed; otherwise
        // a failing case would seem to have written it.
        QFile::remove(back + QStringLiteral("/back.tif"));
        HDRMainWindow w(0, lif(QLatin1String(c.file), c.exportPath, QLatin1String(c.image)), QStringLiteral("Linux"));
        ASSERT_TRUE(w.isFilterPlugin());
        ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
        setOptions(w, {});
        w.show();
        // Set to 1 beforehand, so the 0 expected after a successful hand-back can only come from
        // the hand-back.
        MP_UI_SetAskSaveProject(1);
        // The docks' export buttons: the host chose Photoshop, editor slot 1.
        w.exportToPluginHost();
        // Lets a close that was only queued take effect before the visibility is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(QFile::exists(back + QStringLiteral("/back.tif")));
            EXPECT_EQ(MP_UI_GetAskSaveProject(), 0);
        } else {
            // A refused hand-back gives one message, leaves the window open and writes no file.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(boxes[0].text.startsWith(QString::fromUtf8(c.message))) << boxes[0].text.toStdString();
            EXPECT_FALSE(QFile::exists(back + QStringLiteral("/back.tif")));
        }
        EXPECT_EQ(w.optionsWindow()->getExternalEditorIndex(), 1);
        // The "...Action" slots and the sibling send are refused in filter mode.
        boxes.clear();
        // One box per refused call, both with the same text; the list was cleared first so the
        // messages of the hand-back do not count.
        w.sendResultImageToNo1Action();
        w.sendResultImageToVantix();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, boxes[1].text);
        w.hide();
    }
}

TEST_F(ResultSendingTest, SiblingChooserOrderAndMemory)
{
    const QString registry = QDir::homePath() + QStringLiteral("/Vantix Series");
    // Entries left by an earlier run would change the chooser's count and order, so the folder
    // starts out empty.
    QDir(registry).removeRecursively();
    // Registers a pretend program: a script to start and an ini file describing it. The ini file
    // is written when the QSettings object goes at the end of the lambda, before a window reads
    // it.
    auto product = [&](const char *file, const QString &name, int family, int version) {
        const QString install = m_work + QStringLiteral("/products/") + name;
        // The programs share one log, which is enough because only the selected one is started.
        writeEditor(install + QStringLiteral("/") + name, log);
        QSettings ini(registry + QStringLiteral("/") + QLatin1String(file), QSettings::IniFormat);
        ini.setValue("Application", install + QStringLiteral("/") + name);
        ini.setValue("Path", install);
        ini.setValue("Display_Name", name);
        ini.setValue("Version_Family", family);
        ini.setValue("Version_Version", version);
    };
    // The order of registration differs from the expected order, so the list cannot pass by
    // keeping file order. The first family number is the largest a 32-bit int can hold.
    product("1.ini", QStringLiteral("Huge"), 2147483647, 1);
    product("2.ini", QStringLiteral("Low"), 3, 0);
    product("3.ini", QStringLiteral("High"), 3, 4);
    product("4.ini", QStringLiteral("Self"), 14, 2);
    const QString photo = photoNamed(m_work + QStringLiteral("/sib"), QStringLiteral("house.jpg"));
    {
        HDRMainWindow w(0, photo, QStringLiteral("Linux"));
        ASSERT_NE(w.exposureSeries(), nullptr);
        w.switchWorkStage(2);
        setOptions(w, {{"external/useoriginalpath", false}, {"external/saveformat", 1}});
        GUI::CComboBox *chooser = w.familyComboBox();
        ASSERT_NE(chooser, nullptr);
        // Four are registered and three are listed: "Self" is left out. Family 3 comes before
        // 2147483647, and within family 3 version 4 comes before version 0, giving High, Low,
        // Huge.
        ASSERT_EQ(chooser->count(), 3);
        EXPECT_EQ(chooser->itemText(0), QStringLiteral("High"));
        EXPECT_EQ(chooser->itemText(1), QStringLiteral("Low"));
        EXPECT_EQ(chooser->itemText(2), QStringLiteral("Huge"));
        // Selecting an entry stores it at once, by its display name and not by its position in the
        // list.
        chooser->setCurrentIndex(1);
        EXPECT_EQ(QSettings(w.getSettingsPath() + "selectedexternal.ini", QSettings::IniFormat).value("Selected"),
                  QVariant(QStringLiteral("Low")));
        w.sendResultImageToVantix();
        const QStringList lines = editorLog();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".jpg")));
        EXPECT_TRUE(lines[1].startsWith(CResultSendingController::ExportFolder() + QStringLiteral("/")));
    }
    // A second window, built after the first has been destroyed, so the selection can only have
    // come back from the stored settings.
    HDRMainWindow again(0, QString(), QStringLiteral("Linux"));
    EXPECT_EQ(again.familyComboBox()->currentText(), QStringLiteral("Low"));
    // The folder lies in the home directory and not under m_work, so the test removes it itself.
    QDir(registry).removeRecursively();
}

} // namespace
