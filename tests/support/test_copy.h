// Running the current test once more, alone, in a fresh copy of the test
// program: for a part that needs a process of its own (no threads started
// yet, a process that is killed on purpose).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_copy {

// The exit code of a copy that could not be started.
constexpr int kNotStarted = 10;

// Runs the current test in a fresh copy of this program with the given
// environment variables set and an alarm of alarmSeconds (a copy that never
// ends is killed by it); the copy's exit code, or -signal when it did not exit.
int runCurrentTest(const std::vector<std::pair<std::string, std::string>> &environment, unsigned alarmSeconds);

} // namespace test_copy
