// A test part that must run with no thread able to start: the test re-runs
// itself alone in a fresh copy of the test program (so no worker thread of
// the engine exists yet), where the address space is then limited to what
// the process already uses plus a little room, too little for a thread's
// stack. The child part reports through its exit code.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstddef>

#include "tests/support/test_rerun.h"

// The sanitizers' allocators reserve far more address space than any such
// limit leaves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TV_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TV_NO_ADDRESS_LIMIT 1
#endif
#endif

namespace without_threads {

// Exit codes of the child part the helpers below use; the test's own checks
// take other codes.
enum : int { kPassed = 0, kThreadsStillStart = 3, kLimitNotSet = 9, kNotStarted = test_rerun::kNotStarted };

// True in the fresh copy, where the test runs its child part (marker names
// the environment variable that tells the copy apart).
bool inChild(const char *marker);

// In the child: limits the address space to the current size plus room
// bytes, the previous limit in *saved. Exits with kLimitNotSet when the limit
// cannot be set and with kThreadsStillStart when a thread starts under it.
void limitAddressSpace(std::size_t room, rlimit *saved);

// In the test: runs the current test alone in a fresh copy of this program
// with marker set and an alarm of alarmSeconds (a wait that never ends kills
// the copy); the copy's exit code, or -signal when it did not exit.
int rerunCurrentTest(const char *marker, unsigned alarmSeconds = 60);

} // namespace without_threads

// In the test, after rerunCurrentTest: fails when the copy hung or crashed,
// skips when a thread still started under the limit, and otherwise expects
// the copy to have passed; meaning says what the test's own codes stand for.
#define TV_EXPECT_PASSED_WITHOUT_THREADS(code, meaning)                                                      \
    do {                                                                                                     \
        ASSERT_GE((code), 0) << "the child hung or crashed: signal " << -(code);                             \
        if ((code) == without_threads::kThreadsStillStart)                                                   \
            GTEST_SKIP() << "the address-space limit did not stop thread creation here";                     \
        EXPECT_EQ((code), without_threads::kPassed) << (meaning);                                            \
    } while (false)

// The whole of a test that runs child() in the fresh copy and checks the
// copy's exit code here; skipped where the sanitizers leave no room for a
// limit. For a test that prepares files between the two steps, see the steps
// above.
#ifdef TV_NO_ADDRESS_LIMIT
#define TV_RUN_WITHOUT_THREADS(marker, child, meaning)                                                       \
    GTEST_SKIP() << "the sanitizer's reserved address space leaves no room for a limit"
#else
#define TV_RUN_WITHOUT_THREADS(marker, child, meaning)                                                       \
    do {                                                                                                     \
        if (without_threads::inChild(marker))                                                                \
            child();                                                                                         \
        const int code_ = without_threads::rerunCurrentTest(marker);                                         \
        TV_EXPECT_PASSED_WITHOUT_THREADS(code_, meaning);                                                    \
    } while (false)
#endif
