// The installed editor: the install rules put the program, its data, the
// desktop entry, the icons, the file type and the manual page into a
// temporary prefix (never the real system), and the program installed there
// answers -help and processes one photo with -batch.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/common/test_env.h"

namespace {

// Installs the build tree with CMake and then starts the installed command twice, for its help and
// for one batch run, each as a child process through run(). A failed install or help run ends the
// test, since the later steps need them. The help output also serves as the list of switches that
// the manual page is checked against.
struct SRun
{
    // -1 marks a run without a normal end, a crash or a time limit reached; it cannot be mistaken
    // for a real exit code, which lies in 0 to 255.
    int code = -1;
    QString output;
};

// Runs a program to its end, with home as its HOME, so that what it keeps there stays apart from
// the user's own files, and with no display needed.
SRun run(const QString &program, const QStringList &arguments, const QString &home, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Errors and normal output land in one text, which the failure messages print.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    SRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Waits for the killed process to be gone, so that its last output can be read and p is
        // not destroyed while it still runs.
        p.waitForFinished();
        r.output = QStringLiteral("timed out: ") + QString::fromLocal8Bit(p.readAll());
        return r;
    }
    // After a crash exitCode() has no meaning, so it is read after a normal exit alone.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

} // namespace

TEST(Install, TheInstalledEditorAnswersHelpAndProcessesAPhoto)
{
    // The X's are replaced to give a fresh name, and the folder is deleted with everything in it
    // when prefix goes out of scope.
    QTemporaryDir prefix(QDir::tempPath() + QStringLiteral("/tv-install-XXXXXX"));
    ASSERT_TRUE(prefix.isValid());
    const SRun install = run(QStringLiteral(TV_CMAKE_COMMAND),
                             {QStringLiteral("--install"), QStringLiteral(TV_BINARY_DIR), QStringLiteral("--component"),
                              QStringLiteral("editor"), QStringLiteral("--prefix"), prefix.path()},
                             QDir::homePath(), 300000);
    ASSERT_EQ(install.code, 0) << install.output.toStdString();

    const QString root = prefix.path();
    for (const char *file : {"bin/tavorin-vantix", "lib/tavorin-vantix/tavorin-vantix", "lib/tavorin-vantix/OpenCLCheck",
                             "lib/tavorin-vantix/tavorin-vantix-decoder",
                             "lib/tavorin-vantix/settings/filmtypes_ostrel.xml",
                             "lib/tavorin-vantix/translations/vodavizad_de_DE.qm",
                             "share/applications/tavorin-vantix.desktop", "share/mime/packages/tavorin-vantix.xml",
                             "share/icons/hicolor/48x48/apps/tavorin-vantix.png",
                             "share/icons/hicolor/256x256/apps/tavorin-vantix.png", "share/man/man1/tavorin-vantix.1.gz",
                             "share/doc/tavorin-vantix/copyright", "share/doc/tavorin-vantix/README.md"})
        EXPECT_TRUE(QFileInfo::exists(root + QLatin1Char('/') + QString::fromLatin1(file))) << file;
    // The command on the PATH is a link into the program folder, which keeps
    // the program's data beside it.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/bin/tavorin-vantix")).isSymLink());

    const QString program = root + QStringLiteral("/bin/tavorin-vantix");
    const QString home = TestEnv::makeTempDir(QStringLiteral("install-home"));
    const SRun help = run(program, {QStringLiteral("-help")}, home, 60000);
    ASSERT_EQ(help.code, 0) << help.output.toStdString();

    // Every switch the program names is on its manual page.
    QFile page(QStringLiteral(TV_SOURCE_DIR "/packaging/tavorin-vantix.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Manual page source writes a hyphen as "\-"; with that undone, the switches read as in the
    // help output.
    const QString manual = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // A switch stands after exactly two spaces at the start of a line: "  -batch" gives "-batch".
    // The multiline option lets ^ match at each line, not just at the start of the output.
    static const QRegularExpression switchLine(QStringLiteral("^  (-[a-z]+)"), QRegularExpression::MultilineOption);
    int switches = 0;
    // The loop's step counts the matches; the iterator moves on through next() in the body.
    for (auto it = switchLine.globalMatch(help.output); it.hasNext(); ++switches) {
        const QString name = it.next().captured(1);
        // The three macros are the ways a bold switch can begin its line: alone, followed by
        // italic, or followed by roman text.
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + name) || manual.contains(QStringLiteral(".BI ") + name) ||
                    manual.contains(QStringLiteral(".BR ") + name))
            << name.toStdString();
    }
    // Without a lower bound, help output in another layout would match nothing and the loop would
    // pass unseen.
    EXPECT_GE(switches, 11) << help.output.toStdString();

    // One photo through the installed program's batch mode.
    const QString work = TestEnv::makeTempDir(QStringLiteral("install-batch"));
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/in")));
    ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/out")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_TESTDATA_DIR "/brackets/Flowers/Flowers2.jpg"),
                            work + QStringLiteral("/in/Flowers2.jpg")));
    const SRun batch = run(program,
                           {QStringLiteral("-batch"), work + QStringLiteral("/in"), work + QStringLiteral("/out"),
                            QStringLiteral("-grouping"), QStringLiteral("single"), QStringLiteral("-format"),
                            QStringLiteral(".jpg")},
                           home, 300000);
    EXPECT_EQ(batch.code, 0) << batch.output.toStdString();
    // size() is 0 for a missing file too, so this covers both a file not written and an empty one.
    EXPECT_TRUE(QFileInfo(work + QStringLiteral("/out/Flowers2.jpg")).size() > 0) << batch.output.toStdString();
}
