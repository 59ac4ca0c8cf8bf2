/*
 * Gives tests unique folders below the home and lowers the soft file size limit so that writes
 * fail. The limit applies either to this process, from constructor to destructor, or to a forked
 * child, which leaves the caller's limit alone. Both ignore SIGXFSZ first, since its default
 * action would kill the process before a write could return its error.
 */
#include "tests/common/test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestEnv {

QString homeDir()
{
    return QDir::homePath();
}

QString testDataDir()
{
#ifdef TV_TESTDATA_DIR
    return QStringLiteral(TV_TESTDATA_DIR);
#else
    return QDir::currentPath() + "/../shared/testdata";
#endif
}

QString makeTempDir(const QString &prefix)
{
    QString path = homeDir() + "/tmp/" + prefix + "-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(path);
    return path;
}

void copySystemPresets(const QString &folder)
{
    const QString shipped = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    const QString target = folder + QStringLiteral("/settings");
    QDir().mkpath(target);
    for (const QString &name : QDir(shipped).entryList({QStringLiteral("ostrelpp_v*.ini")}, QDir::Files))
        QFile::copy(shipped + QLatin1Char('/') + name, target + QLatin1Char('/') + name);
}

bool haveProgram(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

FileSizeLimit::FileSizeLimit(long long limitBytes)
{
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // The hard limit is left alone, which allows the destructor to raise the soft one again.
    m_savedSoft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(limitBytes);
    m_bActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_bActive) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(m_savedSoft);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_oldHandler);
}

int runWithFileSizeLimit(long long limitBytes, const std::function<int()> &body)
{
    // Output still buffered would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // A hanging child is killed by the signal, which the parent returns as -1.
        alarm(60);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(limitBytes);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(125);
        const int result = body();
        std::fflush(nullptr);
        // Skips the exit handlers inherited from the parent. Seven bits survive, so -1 arrives as
        // 127.
        _exit(result & 0x7f);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace TestEnv
