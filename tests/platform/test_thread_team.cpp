// The team of threads over the indices of a piece of work: every index once,
// index 0 and whatever found no thread on the calling thread, a member's
// exception brought back to the caller after all have ended.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/thread_team.h"
#include "tests/support/without_threads.h"

namespace {

constexpr int kMembers = 12;

// What each index saw: how often it ran and on which thread.
struct TeamLog
{
    std::array<std::atomic<int>, kMembers> runs{};
    std::array<std::thread::id, kMembers> threads{};

    void run(int count)
    {
        Helper::RunThreadTeam(count, [this](int i) {
            runs[size_t(i)].fetch_add(1);
            threads[size_t(i)] = std::this_thread::get_id();
        });
    }

    bool eachOnce(int count) const
    {
        for (int i = 0; i < kMembers; ++i)
            if (runs[size_t(i)].load() != (i < count ? 1 : 0))
                return false;
        return true;
    }

    int onThisThread(int count) const
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += threads[size_t(i)] == std::this_thread::get_id() ? 1 : 0;
        return n;
    }
};

TEST(ThreadTeam, RunsEveryIndexOnceAndIndexZeroOnTheCallingThread)
{
    for (int count : {1, 2, 5, kMembers}) {
        TeamLog log;
        log.run(count);
        EXPECT_TRUE(log.eachOnce(count)) << count;
        EXPECT_EQ(log.threads[0], std::this_thread::get_id()) << count;
        // The other indices had threads of their own.
        EXPECT_EQ(log.onThisThread(count), 1) << count;
    }
}

TEST(ThreadTeam, NoIndexRunsForACountBelowOne)
{
    for (int count : {0, -3}) {
        TeamLog log;
        log.run(count);
        EXPECT_TRUE(log.eachOnce(0)) << count;
    }
}

TEST(ThreadTeam, TheLowestIndexsExceptionComesBackAfterEveryIndexRan)
{
    std::array<std::atomic<int>, kMembers> runs{};
    try {
        Helper::RunThreadTeam(kMembers, [&runs](int i) {
            runs[size_t(i)].fetch_add(1);
            if (i == 3 || i == 0 || i == 7)
                throw std::runtime_error("index " + std::to_string(i));
        });
        FAIL() << "no exception came back";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "index 0");
    }
    for (int i = 0; i < kMembers; ++i)
        EXPECT_EQ(runs[size_t(i)].load(), 1) << i;
}

const char *const kChild = "TV_TEST_THREAD_TEAM_WITHOUT_THREADS";

// The child part: under a limit that leaves no room for a thread's stack,
// every index runs once on the calling thread, and an exception still comes
// back; with the limit lifted the team has threads again. Exit codes: 0
// passed, 4 an index ran not once, 5 an index ran on another thread, 6 the
// exception was lost, 7 no threads after the limit.
[[noreturn]] void runWithoutThreads()
{
    rlimit saved{};
    without_threads::limitAddressSpace(1u << 20, &saved);
    TeamLog log;
    log.run(kMembers);
    if (!log.eachOnce(kMembers))
        _exit(4);
    if (log.onThisThread(kMembers) != kMembers)
        _exit(5);
    std::atomic<int> ran{0};
    bool caught = false;
    try {
        Helper::RunThreadTeam(4, [&ran](int i) {
            ran.fetch_add(1);
            if (i == 2)
                throw std::runtime_error("index 2");
        });
    } catch (const std::runtime_error &) {
        caught = true;
    }
    if (!caught || ran.load() != 4)
        _exit(6);
    setrlimit(RLIMIT_AS, &saved);
    TeamLog later;
    later.run(4);
    _exit(later.eachOnce(4) && later.onThisThread(4) == 1 ? 0 : 7);
}

TEST(ThreadTeamWithoutThreads, EveryIndexRunsOnTheCallingThreadWhenNoThreadStarts)
{
    TV_RUN_WITHOUT_THREADS(kChild, runWithoutThreads,
                           "4 not once, 5 another thread, 6 exception lost, 7 no threads after the limit, "
                           "9 limit not set, 10 not started");
}

} // namespace
