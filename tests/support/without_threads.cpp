#include "tests/support/without_threads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace without_threads {

bool inChild(const char *marker)
{
    return std::getenv(marker) != nullptr;
}

void limitAddressSpace(std::size_t room, rlimit *saved)
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (pages <= 0 || getrlimit(RLIMIT_AS, saved) != 0)
        _exit(kLimitNotSet);
    rlimit tight = *saved;
    tight.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(room);
    if (setrlimit(RLIMIT_AS, &tight) != 0)
        _exit(kLimitNotSet);
    try {
        std::thread probe([] {});
        probe.join();
        _exit(kThreadsStillStart);
    } catch (const std::system_error &) {
    }
}

int rerunCurrentTest(const char *marker, unsigned alarmSeconds)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        alarm(alarmSeconds);
        setenv(marker, "1", 1);
        char exe[] = "/proc/self/exe";
        std::vector<char> arg(filter.begin(), filter.end());
        arg.push_back('\0');
        char *argv[] = {exe, arg.data(), nullptr};
        execv(exe, argv);
        _exit(kNotStarted);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace without_threads
