// The program started as real processes against a private HOME: installer
// mode, the hand-over from a second start to the running instance, a new
// start after the running one was killed, and the start-up log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QtCore/qtestsupport_core.h>

#include <memory>
#include <vector>

#include "app/single_instance_channel.h"
#include "app/startup.h"
#include "tests/common/test_env.h"

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tavorin-vantix");
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

class ProgramStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(programPath()).isExecutable())
            << "build the tavorin-vantix target next to this test program: " << programPath().toStdString();
        m_home = TestEnv::makeTempDir(QStringLiteral("start-home"));
        // The segment's key file and the lock live in the temporary folder:
        // a private one keeps these processes apart from any other instance.
        m_tmp = m_home + QStringLiteral("/tmp");
        QDir().mkpath(m_tmp);
        QDir().mkpath(m_home + QStringLiteral("/.runtime"));
        QFile::setPermissions(m_home + QStringLiteral("/.runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home);
        m_env.insert(QStringLiteral("TMPDIR"), m_tmp);
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home + QStringLiteral("/.local/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/.runtime"));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_sessions.push_back(m_env);
    }

    void TearDown() override
    {
        for (auto &p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(30000);
            }
        }
        // Killed instances leave their segment and semaphore in the system:
        // remove them (the last detach removes a segment; a semaphore opened
        // for creation is removed with its object).
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        for (const QProcessEnvironment &session : m_sessions) {
            const QString key = SingleInstanceChannel::sessionKey(singleInstanceKey(), session);
            {
                QSharedMemory segment(key);
                if (segment.attach())
                    segment.detach();
            }
            {
                QSystemSemaphore semaphore(key, 1, QSystemSemaphore::Create);
            }
        }
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }

    QProcess *start(const QStringList &args, const QString &workingFolder = QString(),
                    const QProcessEnvironment *env = nullptr)
    {
        m_processes.push_back(std::make_unique<QProcess>());
        QProcess *p = m_processes.back().get();
        p->setProcessEnvironment(env ? *env : m_env);
        if (!workingFolder.isEmpty())
            p->setWorkingDirectory(workingFolder);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(programPath(), args);
        return p;
    }

    QString userFolder(const QString &home = QString()) const
    {
        return (home.isEmpty() ? m_home : home) + QStringLiteral("/Tavorin Vantix 1/");
    }
    QString logPath(const QString &home = QString()) const
    {
        return userFolder(home) + QStringLiteral("startup.log");
    }

    // Waits until the start-up log of a start is complete (it is put in place
    // when the event loop is about to run).
    bool waitForStartedLog(const QString &argvLine, const QString &home = QString())
    {
        return QTest::qWaitFor(
            [&] {
                const QStringList lines = readLines(logPath(home));
                return lines.contains(QStringLiteral("Starting...")) && lines.contains(argvLine);
            },
            60000);
    }

    // Reads the process's standard output until it holds the text.
    bool waitForOutput(QProcess *p, const QString &text, QString *all)
    {
        return QTest::qWaitFor(
            [&] {
                *all += QString::fromUtf8(p->readAllStandardOutput());
                return all->contains(text);
            },
            30000);
    }

    QString m_home;
    QString m_tmp;
    QProcessEnvironment m_env;
    // Every session a test starts the program in (m_env first).
    std::vector<QProcessEnvironment> m_sessions;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(ProgramStartTest, InitializeAndExitWritesLanguageOnly)
{
    QProcess *p = start({QStringLiteral("-InitializeAndExit"), QStringLiteral("-Lang_FR")});
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);

    EXPECT_EQ(QSettings(userFolder() + QStringLiteral("language.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("locale"))
                  .toString(),
              QStringLiteral("fr_FR"));
    EXPECT_TRUE(QFileInfo::exists(userFolder() + QStringLiteral("plugin.ini")));
    EXPECT_TRUE(QFileInfo::exists(m_home + QStringLiteral("/Vantix Series/Tavorin Vantix 1.ini")));
    EXPECT_FALSE(QFileInfo::exists(logPath()));
    // No instance took part: a normal start afterwards owns the channel.
    start({});
    EXPECT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: ")));
    EXPECT_FALSE(readLines(logPath()).contains(QStringLiteral("Application already running: terminating")));
}

TEST_F(ProgramStartTest, SecondStartHandsOverAndKilledInstanceDoesNotBlock)
{
    // The names are of no image type, so the window opens nothing and no
    // error waits in a progress window.
    QProcess *first = start({});
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: ")));

    QProcess *second = start({QStringLiteral("/photos/one.txt"), QStringLiteral("/photos/two.txt")});
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(readLines(logPath()),
              (QStringList{QStringLiteral("Programm-ID: HINLIS_IGANHC_1_2_S3P38I4D"),
                           QStringLiteral("Programm-Version: 1.12.2741"),
                           QStringLiteral("Application already running: terminating"),
                           QStringLiteral("SendMessage: /photos/one.txt /photos/two.txt")}));

    QString output;
    EXPECT_TRUE(waitForOutput(first, QStringLiteral("Message received: /photos/one.txt /photos/two.txt"), &output))
        << output.toStdString();

    // A crash leaves the segment behind; the next start must still run.
    first->kill();
    ASSERT_TRUE(first->waitForFinished(30000));
    QProcess *third = start({QStringLiteral("/photos/three.txt")});
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 2 Argv: /photos/three.txt")));
    EXPECT_EQ(third->state(), QProcess::Running);
    EXPECT_FALSE(readLines(logPath()).contains(QStringLiteral("Application already running: terminating")));

    // And it receives the next hand-over itself.
    QProcess *fourth = start({QStringLiteral("/photos/four.txt")});
    ASSERT_TRUE(fourth->waitForFinished(60000));
    EXPECT_EQ(fourth->exitCode(), 0);
    output.clear();
    EXPECT_TRUE(waitForOutput(third, QStringLiteral("Message received: /photos/four.txt"), &output))
        << output.toStdString();
}

// Two sessions (another home folder, another display) share the temporary
// folder: each start owns a channel of its own, and a later start hands its
// files to the window of its own session only.
TEST_F(ProgramStartTest, StartsInTwoSessionsRunIndependently)
{
    m_env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":71"));
    m_sessions.front() = m_env;
    QProcessEnvironment other = m_env;
    const QString otherHome = TestEnv::makeTempDir(QStringLiteral("start-home-b"));
    other.insert(QStringLiteral("HOME"), otherHome);
    other.insert(QStringLiteral("DISPLAY"), QStringLiteral(":72"));
    for (const char *xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        other.insert(QString::fromLatin1(xdg), otherHome + QStringLiteral("/.") + QString::fromLatin1(xdg).mid(4).toLower());
    m_sessions.push_back(other);
    ASSERT_NE(SingleInstanceChannel::sessionKey(singleInstanceKey(), m_env),
              SingleInstanceChannel::sessionKey(singleInstanceKey(), other));

    QProcess *first = start({});
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: ")));
    QProcess *second = start({}, QString(), &other);
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: "), otherHome));
    EXPECT_FALSE(readLines(logPath(otherHome)).contains(QStringLiteral("Application already running: terminating")));
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(second->state(), QProcess::Running);

    // A start in the second session reaches the second window, not the first.
    QProcess *third = start({QStringLiteral("/photos/b.txt")}, QString(), &other);
    ASSERT_TRUE(third->waitForFinished(60000));
    EXPECT_EQ(third->exitCode(), 0);
    QString output;
    EXPECT_TRUE(waitForOutput(second, QStringLiteral("Message received: /photos/b.txt"), &output))
        << output.toStdString();
    const QString firstOutput = QString::fromUtf8(first->readAllStandardOutput());
    EXPECT_FALSE(firstOutput.contains(QStringLiteral("Message received"))) << firstOutput.toStdString();
}

TEST_F(ProgramStartTest, StartupLogLinesInOrder)
{
    // Whether this machine offers a GPU device decides the OpenCL lines.
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/OpenCLCheck"), {});
    const bool haveProbe = probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit;
    const bool gpu = haveProbe && probe.exitCode() == 0;

    start({});
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: ")));
    const QStringList lines = readLines(logPath());
    const QString rule(61, QLatin1Char('_'));

    // Each expected line, by prefix, after the one before it.
    QStringList expected = {QStringLiteral("Programm-ID: HINLIS_IGANHC_1_2_S3P38I4D"),
                            QStringLiteral("Programm-Version: 1.12.2741"),
                            QStringLiteral("Selected Locale: "),
                            QStringLiteral("QSysInfo::WindowsVersion: 0"),
                            QStringLiteral("Setting IdealThreadCount: "),
                            rule,
                            QStringLiteral("Checking availability of calculation methods"),
                            QStringLiteral("CPU -> possible maximum picture size: 89.4785 Megapixel"),
                            QStringLiteral("OpenCLCheck = ")};
    if (gpu) {
        expected << QStringLiteral("g_OpenCLManager.setMaxMemAllocSize finished, error: ");
    } else {
        expected << QStringLiteral("siErrorFlag: -1") << QStringLiteral("OpenCL init failed")
                 << QStringLiteral("call MP_UI_SetCalcForceMode(MP_CALCMODE_CPU)");
    }
    expected << rule << QStringLiteral("OpenCL initialisation finished") << QStringLiteral("Argc: 1 Argv: ") << rule
             << QStringLiteral("Starting...");

    int at = 0;
    for (const QString &e : expected) {
        while (at < lines.size() && !lines[at].startsWith(e))
            ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << e.toStdString() << "\nlog:\n"
                                    << lines.join(QLatin1Char('\n')).toStdString();
        ++at;
    }
    EXPECT_EQ(lines.last(), QStringLiteral("Starting...")); // nothing after the redirection ends

    if (!gpu) {
        const QStringList probeLines = lines.filter(QRegularExpression(QStringLiteral("^OpenCLCheck = ")));
        ASSERT_EQ(probeLines.size(), 1);
        EXPECT_NE(probeLines[0], QStringLiteral("OpenCLCheck = 0"));
        EXPECT_FALSE(lines.contains(QStringLiteral("call MP_UI_SetCalcForceMode(MP_CALCMODE_NONE)")));
    }
}

TEST_F(ProgramStartTest, RelativeNameOfASecondStartOpensInTheFirst)
{
    // The second start runs in the photo's folder and names it relatively;
    // the first instance works in its program folder and gets the whole path.
    const QString folder = TestEnv::makeTempDir(QStringLiteral("photo folder"));
    ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg"),
                            folder + QStringLiteral("/Flowers2.jpg")));
    QProcess *first = start({});
    ASSERT_TRUE(waitForStartedLog(QStringLiteral("Argc: 1 Argv: ")));
    QProcess *second = start({QStringLiteral("Flowers2.jpg")}, folder);
    ASSERT_TRUE(second->waitForFinished(60000));
    EXPECT_EQ(second->exitCode(), 0);
    const QString absolute = QDir(folder).absoluteFilePath(QStringLiteral("Flowers2.jpg"));
    QString output;
    EXPECT_TRUE(waitForOutput(first, QStringLiteral("Message received: ") + absolute, &output))
        << output.toStdString();
    // The message is read to its end, with the file found.
    EXPECT_TRUE(waitForOutput(first, QStringLiteral("InterpretReceivedMessage: "), &output)) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("Datei ist kein Bild")));
}

TEST_F(ProgramStartTest, TwoStartsAtOnceEndWithOneInstance)
{
    QProcess *a = start({QStringLiteral("/photos/a.txt")});
    QProcess *b = start({QStringLiteral("/photos/b.txt")});
    // One hands its file to the other and ends once it was taken.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, 120000));
    QProcess *ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess *instance = ended == a ? b : a;
    EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended->exitCode(), 0);
    EXPECT_EQ(instance->state(), QProcess::Running);
    QString output;
    const QString handed = ended == a ? QStringLiteral("/photos/a.txt") : QStringLiteral("/photos/b.txt");
    EXPECT_TRUE(waitForOutput(instance, QStringLiteral("Message received: ") + handed, &output))
        << output.toStdString();
}
