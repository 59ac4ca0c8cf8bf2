// Running the current test again alone, in a fresh copy of the test program
// that starts under other conditions (a marker variable tells the copy apart,
// other variables set its platform or limits).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test_rerun {

// The copy's exit code when it could not be started.
constexpr int kNotStarted = 10;

// True in the copy started with marker.
bool inCopy(const char *marker);

// Runs the current test alone in a fresh copy of this program with marker
// set to "1" and the given variables set as well; a copy still running after
// alarmSeconds is killed. The copy's exit code, or -signal when it did not
// exit. Its report goes to this program's output.
int rerunCurrentTest(const char *marker, unsigned alarmSeconds,
                     const std::vector<std::pair<std::string, std::string>> &environment = {});

} // namespace test_rerun
