#include "tests/support/without_threads.h"

#include "tests/support/test_rerun.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>
#include <thread>

namespace without_threads {

bool inChild(const char *marker)
{
    return test_rerun::inCopy(marker);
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
    static_assert(kNotStarted == test_rerun::kNotStarted);
    return test_rerun::rerunCurrentTest(marker, alarmSeconds);
}

} // namespace without_threads
