// Registration of the project file type in the user's XDG data folder.
#include <gtest/gtest.h>

#include "app/WindowsRegistryHelper.h"
#include "platform/atomic_file.h"
#include "platform/desktop_file_types.h"
#include "tests/common/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Checks that registering the project file type puts a MIME package and a desktop entry into the
// user's data folder. The fixture points XDG_DATA_HOME at a fresh temporary folder before each
// test, and its path helpers say where the two files must then appear, so the tests can search
// their text. The cases are first and repeated registration, lookup by xdg-mime, an extension that
// another type already owns, and a data folder that can't be written. Tests that depend on
// external programs are skipped where these are missing.
const char *const kMime = "application/x-tavorin-project";

// Gives each test its own XDG data folder.
class FileTypeRegistrationTest : public ::testing::Test
{
protected:
    // The variable changes for the whole process, and child processes started later inherit it.
    // The old value must be read before it is replaced.
    void SetUp() override
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_data = TestEnv::makeTempDir("xdg-data");
        qputenv("XDG_DATA_HOME", m_data.toUtf8());
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", m_oldData); }

    QString packagePath() const { return m_data + "/mime/packages/x-tavorin-project.xml"; }
    // The entry is named after the running executable, which here is the test program itself.
    QString desktopPath() const
    {
        return m_data + "/applications/" +
               Platform::DesktopIdForProgram(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }
    // A missing or unreadable file gives an empty text, so a check that something is absent proves
    // nothing unless another check shows that the file has content.
    static QString readText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The MIME type that xdg-mime names for a file (generic desktop).
    QString xdgMimeType(const QString &file) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // xdg-mime picks a desktop's own tool from these variables. Without them the answer
        // doesn't depend on the session the tests run in.
        for (const char *v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            env.remove(v);
        p.setProcessEnvironment(env);
        p.start(QStandardPaths::findExecutable("xdg-mime"), {"query", "filetype", file});
        // This is also false when the program couldn't be started; the empty result then fails the
        // caller's comparison.
        if (!p.waitForFinished(60000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QByteArray m_oldData;
    QString m_data;
};

} // namespace

TEST_F(FileTypeRegistrationTest, WritesMimePackageAndDesktopEntry)
{
    registerFileTypes();
    const QString package = readText(packagePath());
    EXPECT_TRUE(package.contains("type=\"application/x-tavorin-project\"")) << qPrintable(package);
    EXPECT_TRUE(package.contains("<comment>Ostrel Vantix Projektdatei</comment>"));
    EXPECT_TRUE(package.contains("pattern=\"*.TavorinProject\""));

    const QString entry = readText(desktopPath());
    // The line breaks at both ends make this match the whole line. The quotes keep a program path
    // with blanks together as one argument.
    EXPECT_TRUE(entry.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\" %f\n")) << qPrintable(entry);
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-tavorin-project;\n"));

    // Registering again (our own type already owns the extension) rewrites it.
    QFile::remove(packagePath());
    registerFileTypes();
    EXPECT_TRUE(readText(packagePath()).contains("pattern=\"*.TavorinProject\""));
}

TEST_F(FileTypeRegistrationTest, XdgMimeNamesOurTypeForAProjectFile)
{
    if (!TestEnv::haveProgram("xdg-mime") || !TestEnv::haveProgram("update-mime-database"))
        GTEST_SKIP() << "xdg-utils or shared-mime-info is not installed";
    registerFileTypes();
    const QString project = TestEnv::makeTempDir("projects") + "/Holiday.TavorinProject";
    ASSERT_TRUE(Helper::WriteFileAtomically(project, "[General]\nversion=1\n"));
    EXPECT_EQ(xdgMimeType(project), QString(kMime));
}

TEST_F(FileTypeRegistrationTest, ExtensionOwnedByAnotherTypeIsLeftAlone)
{
    if (!TestEnv::haveProgram("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    QDir().mkpath(m_data + "/mime/packages");
    ASSERT_TRUE(Helper::WriteFileAtomically(
        m_data + "/mime/packages/x-other-editor.xml",
        "<?xml version=\"1.0\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-other-editor\"><comment>Other</comment>"
        "<glob pattern=\"*.TavorinProject\"/></mime-type>\n"
        "</mime-info>\n"));
    // The package just written counts only after the database is rebuilt. The assertion below
    // confirms the starting point: the other type owns the extension before registration begins.
    Platform::RefreshUserDesktopDatabases();
    ASSERT_EQ(Platform::MimeTypesOfExtension(".TavorinProject"), QStringList({"application/x-other-editor"}));

    EXPECT_TRUE(WindowsRegistryHelper::registerFileType("Tavorin.Project", "Projekt", ".TavorinProject", 1));
    const QString package = readText(packagePath());
    EXPECT_TRUE(package.contains("type=\"application/x-tavorin-project\""));
    // The type is still declared but claims no file pattern, so the extension stays with its
    // owner. The check above rules out an empty text, for which this one would hold as well.
    EXPECT_FALSE(package.contains("<glob"));
    EXPECT_TRUE(QFileInfo::exists(desktopPath()));
    EXPECT_EQ(Platform::MimeTypesOfExtension(".TavorinProject"), QStringList({"application/x-other-editor"}));
}

TEST_F(FileTypeRegistrationTest, WriteFailureShowsWarningAndStops)
{
    // The data folder is a plain file: no folder can be made below it.
    const QString blocker = TestEnv::makeTempDir("blocked") + "/share";
    ASSERT_TRUE(Helper::WriteFileAtomically(blocker, "not a folder"));
    qputenv("XDG_DATA_HOME", blocker.toUtf8());

    QString title, text;
    // The warning is modal and blocks registerFileType until it is answered, so the timer must run
    // before the call. It fires inside the dialog's own event loop; without it the test would
    // hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Until the box is up this finds nothing, and the next tick 20 ms later tries again. Title
        // and text are copied before the click, because the click ends the dialog.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);
    EXPECT_FALSE(WindowsRegistryHelper::registerFileType("Tavorin.Project", "Projekt", ".TavorinProject", 1));
    closer.stop();
    EXPECT_EQ(title, QString("Error in setting Registry values"));
    EXPECT_TRUE(text.startsWith("registration database update failed for key '")) << qPrintable(text);
    EXPECT_FALSE(QFileInfo::exists(blocker + "/applications"));
}
