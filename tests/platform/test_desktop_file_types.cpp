// The freedesktop layer of the project file-type registration.
#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/desktop_file_types.h"
#include "tests/common/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// Points an environment variable elsewhere for one test.
class EnvOverride
{
public:
    // Whether the variable was set is noted before qputenv changes it. Only the pointer to the
    // name is kept, so the name must outlive the object, as the string literals used here do.
    EnvOverride(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvOverride()
    {
        // Unset and empty are different states, and qgetenv alone cannot tell them apart reliably;
        // m_had decides whether the old value returns or the variable disappears again.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(DesktopFileTypes, UserDataFolderFollowsXdgRules)
{
    const QString home = TestEnv::homeDir();
    {
        // Each case has its own block, so the destructor restores the variable before the next
        // override reads it.
        EnvOverride x("XDG_DATA_HOME", "/some/where/share");
        EXPECT_EQ(Platform::UserDataFolder(), QString("/some/where/share"));
    }
    {
        // Relative values are invalid and ignored.
        EnvOverride x("XDG_DATA_HOME", "relative/share");
        EXPECT_EQ(Platform::UserDataFolder(), home + "/.local/share");
    }
    {
        // A variable that is set but empty counts as not set, so the default below the home folder
        // applies.
        EnvOverride x("XDG_DATA_HOME", "");
        EXPECT_EQ(Platform::UserDataFolder(), home + "/.local/share");
    }
}

TEST(DesktopFileTypes, NamesAndExtensions)
{
    // Valid names are lower-cased, a dot becomes a dash and "application/x-" goes in front, while
    // "-" and "+" stay. A slash, space or semicolon is not replaced: the whole name is refused
    // with an empty result.
    const struct {
        const char *typeName;
        const char *mime;
    } types[] = {
        {"Tavorin.Project", "application/x-tavorin-project"},
        {"A-b+c", "application/x-a-b+c"},
        {"", ""},
        {"evil/type", ""},
        {"two words", ""},
        {"semi;colon", ""},
    };
    for (const auto &t : types)
        EXPECT_EQ(Platform::MimeTypeForTypeName(t.typeName), QString(t.mime)) << t.typeName;

    // A valid extension has a leading dot and at least one more character. Wildcards are refused
    // because the extension becomes part of a glob pattern, and a colon because it separates the
    // fields of a globs2 line.
    const struct {
        const char *ext;
        bool valid;
    } exts[] = {
        {".TavorinProject", true}, {".a", true},   {".", false},     {"TavorinProject", false},
        {"", false},               {".a/b", false}, {".a*", false},  {".a?", false},
        {".[ab]", false},          {".a:b", false}, {".a\nb", false},
    };
    for (const auto &e : exts)
        EXPECT_EQ(Platform::IsValidExtension(e.ext), e.valid) << e.ext;

    // Unlike type names, program names are repaired: in "my prog;x" the space and the semicolon
    // each become a dash. An empty name falls back to "program", so the id is never just the
    // suffix.
    EXPECT_EQ(Platform::DesktopIdForProgram("tavorin-vantix"), QString("tavorin-vantix.desktop"));
    EXPECT_EQ(Platform::DesktopIdForProgram("my prog;x"), QString("my-prog-x.desktop"));
    EXPECT_EQ(Platform::DesktopIdForProgram(""), QString("program.desktop"));
}

TEST(DesktopFileTypes, ExecLineQuotesAndEscapesTheProgramPath)
{
    // The path is put in quotes, followed by %f for the file to open. A percent sign is doubled
    // because it starts a field code; a dollar sign, double quote, backtick or backslash gets a
    // backslash in front. Without the C escapes, the last row turns /a$b"c`d\e into
    // "/a\$b\"c\`d\\e".
    const struct {
        const char *path;
        const char *exec;
    } cases[] = {
        {"/opt/tv/tavorin-vantix", "\"/opt/tv/tavorin-vantix\" %f"},
        {"/opt/My Apps/tv", "\"/opt/My Apps/tv\" %f"},
        {"/a/50%/b", "\"/a/50%%/b\" %f"},
        {"/a$b\"c`d\\e", "\"/a\\$b\\\"c\\`d\\\\e\" %f"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Platform::DesktopExecLine(c.path), QString(c.exec)) << c.path;
}

TEST(DesktopFileTypes, DesktopEntryIsWrittenAndValid)
{
    const QString data = TestEnv::makeTempDir("xdg-data");
    // The override must stand before the write, since the target folder is derived from this
    // variable; otherwise the entry would land in the data folder of the user running the tests.
    EnvOverride x("XDG_DATA_HOME", data.toUtf8());
    QString file, error;
    ASSERT_TRUE(Platform::WriteUserDesktopEntry("tv-test.desktop", "Tavorin Vantix", "/opt/a\\b/tv",
                                                "application/x-tavorin-project", &file, &error))
        << qPrintable(error);
    EXPECT_EQ(file, data + "/applications/tv-test.desktop");
    const QString text = readText(file);
    // The group header must be the very first line. The keys below are searched with a newline on
    // both sides, so a longer value or a key that merely ends the same way does not match.
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nName=Tavorin Vantix\n"));
    // The quoting doubles the backslash, the string escape doubles it again.
    EXPECT_TRUE(text.contains("\nExec=\"/opt/a\\\\\\\\b/tv\" %f\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains("\nMimeType=application/x-tavorin-project;\n"));

    // The outside validator is an extra check: where it is not installed, the text comparisons
    // above still decide.
    if (TestEnv::haveProgram("desktop-file-validate")) {
        QProcess p;
        p.start(QStandardPaths::findExecutable("desktop-file-validate"), {file});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().constData();
    }

    // Each call has one bad argument. The first id would climb out of the applications folder; in
    // the second, the semicolon would split the type into two entries, as it separates the items
    // of the MimeType list.
    EXPECT_FALSE(Platform::WriteUserDesktopEntry("../escape.desktop", "n", "/x", "a/b", &file, &error));
    EXPECT_FALSE(Platform::WriteUserDesktopEntry("x.desktop", "n", "/x", "a/b;c/d", &file, &error));
}

TEST(DesktopFileTypes, MimePackageHoldsCommentAndOptionalGlob)
{
    const QString data = TestEnv::makeTempDir("xdg-data");
    EnvOverride x("XDG_DATA_HOME", data.toUtf8());
    // Both rounds write the same file, so the second also shows that the glob of the first is gone
    // after the rewrite.
    for (const bool withGlob : {true, false}) {
        QString file, error;
        // The comment text holds characters with a meaning in XML. Reading it back through a
        // parser shows that they were escaped, whatever form the escapes take. An empty extension
        // asks for a package without a glob.
        ASSERT_TRUE(Platform::WriteUserMimePackage("application/x-tavorin-project", "Projekt <&> \"Datei\"",
                                                   withGlob ? ".TavorinProject" : "", &file, &error))
            << qPrintable(error);
        EXPECT_EQ(file, data + "/mime/packages/x-tavorin-project.xml");

        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString type, comment, glob;
        // atEnd also turns true on a parse error, so the loop ends on broken XML too; hasError
        // afterwards tells the two endings apart.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("mime-info"))
                EXPECT_EQ(xml.namespaceUri(), QLatin1String("http://www.freedesktop.org/standards/shared-mime-info"));
            else if (xml.name() == QLatin1String("mime-type"))
                type = xml.attributes().value("type").toString();
            else if (xml.name() == QLatin1String("comment"))
                comment = xml.readElementText();
            else if (xml.name() == QLatin1String("glob"))
                glob = xml.attributes().value("pattern").toString();
        }
        EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
        EXPECT_EQ(type, QString("application/x-tavorin-project"));
        EXPECT_EQ(comment, QString("Projekt <&> \"Datei\""));
        EXPECT_EQ(glob, withGlob ? QString("*.TavorinProject") : QString());
    }
    QString file, error;
    // The first type has no slash to separate its two parts, and the second call passes a finished
    // pattern where an extension with a leading dot is expected.
    EXPECT_FALSE(Platform::WriteUserMimePackage("no-slash", "c", ".x", &file, &error));
    EXPECT_FALSE(Platform::WriteUserMimePackage("application/x-a", "c", "*.x", &file, &error));
}

TEST(DesktopFileTypes, ExtensionOwnersComeFromTheCompiledGlobs)
{
    const QString user = TestEnv::makeTempDir("xdg-data");
    const QString system = TestEnv::makeTempDir("xdg-dirs");
    // Both variables are redirected, so types installed on the machine running the test cannot
    // appear in the exact lists compared below.
    EnvOverride x("XDG_DATA_HOME", user.toUtf8());
    EnvOverride d("XDG_DATA_DIRS", system.toUtf8());
    // Neither folder has a globs2 file yet: a missing database means no owners, not a failure.
    EXPECT_TRUE(Platform::MimeTypesOfExtension(".TavorinProject").isEmpty());

    QDir().mkpath(system + "/mime");
    QDir().mkpath(user + "/mime");
    ASSERT_TRUE(Helper::WriteFileAtomically(system + "/mime/globs2",
                                            "# comment\n"
                                            "50:application/x-other:*.tavorinproject\n"
                                            "50:text/x-exact:*.Exact:cs\n"
                                            "50:text/plain:*.txt\n"));
    // The same extension now has an owner in each folder, spelled in different case, and the
    // lookup must merge both files instead of stopping at the first hit.
    ASSERT_TRUE(Helper::WriteFileAtomically(user + "/mime/globs2", "50:application/x-mine:*.TavorinProject\n"));

    // Globs match without regard to case unless flagged "cs".
    EXPECT_EQ(Platform::MimeTypesOfExtension(".TavorinProject"),
              QStringList({"application/x-mine", "application/x-other"}));
    EXPECT_EQ(Platform::MimeTypesOfExtension(".Exact"), QStringList({"text/x-exact"}));
    EXPECT_TRUE(Platform::MimeTypesOfExtension(".exact").isEmpty());
    EXPECT_TRUE(Platform::MimeTypesOfExtension(".png").isEmpty());
    EXPECT_TRUE(Platform::MimeTypesOfExtension("*").isEmpty());
}

TEST(DesktopFileTypes, RefreshCompilesTheUserDatabase)
{
    if (!TestEnv::haveProgram("update-mime-database"))
        GTEST_SKIP() << "update-mime-database is not installed";
    const QString data = TestEnv::makeTempDir("xdg-data");
    EnvOverride x("XDG_DATA_HOME", data.toUtf8());
    QString file, error;
    ASSERT_TRUE(Platform::WriteUserMimePackage("application/x-tavorin-project", "Projekt", ".TavorinProject", &file,
                                               &error));
    // The package written above is only source text. The refresh has to follow it, because the
    // lookup reads the compiled globs2 file, which does not exist before.
    Platform::RefreshUserDesktopDatabases();
    EXPECT_TRUE(QFileInfo::exists(data + "/mime/globs2"));
    // XDG_DATA_DIRS is not redirected here, so system types may be listed as well; hence contains
    // instead of an exact list.
    EXPECT_TRUE(Platform::MimeTypesOfExtension(".TavorinProject").contains("application/x-tavorin-project"));
}
