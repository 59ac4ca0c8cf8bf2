/*
 * Lowers the address-space limit until a new thread's stack no longer fits, then proves it by
 * trying to start one. The test's parent run reaches this code through a fresh copy, recognised by
 * its environment variable.
 */
#include "tests/support/without_threads.h"

#include "tests/support/test_copy.h"

#include <gtest/gtest.h>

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
    // The limit is in bytes, statm in pages: 25600 pages of 4096 bytes plus 1 MiB of room give
    // 105906176.
    tight.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(room);
    if (setrlimit(RLIMIT_AS, &tight) != 0)
        _exit(kLimitNotSet);
    // A system_error is the wanted outcome: control returns to the caller with the tight limit
    // still in force.
    try {
        std::thread probe([] {});
        probe.join();
        _exit(kThreadsStillStart);
    } catch (const std::system_error &) {
    }
}

int rerunCurrentTest(const char *marker, unsigned alarmSeconds)
{
    return test_copy::runCurrentTest({{marker, "1"}}, alarmSeconds);
}

} // namespace without_threads
