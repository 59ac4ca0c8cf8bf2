/*
 * Forks and executes the running binary again with a filter that selects just the current test,
 * then waits and folds the child's wait status into one number.
 */
#include "tests/support/test_copy.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace test_copy {

int runCurrentTest(const std::vector<std::pair<std::string, std::string>> &environment, unsigned alarmSeconds)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    // Puts the output so far ahead of the copy's and leaves no buffered text for the child to
    // inherit.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // A pending alarm survives execv, so it limits the new program too. The variables are set
        // in the child only.
        alarm(alarmSeconds);
        for (const auto &[name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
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
    // A copy ended by the alarm, signal 14 on Linux, yields -14.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace test_copy
