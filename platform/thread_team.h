// Work split over a team of threads started for it, the calling thread one of
// them. A thread that cannot be started (no room for its stack, a process
// limit) leaves its part to the calling thread, so the work is always done.
#pragma once

#include <functional>

namespace Helper {

// Runs fn(i) once for every i in 0..count-1 and returns when all calls have
// returned. fn(0) runs on the calling thread, every other index on a thread
// of its own; once a thread cannot be started, that index and the ones after
// it run on the calling thread too, after fn(0). Each index is the same part
// of the work wherever it runs, so the results do not depend on how many
// threads started. An exception of fn is rethrown here (the one of the lowest
// index) after every call has ended. Nothing happens for count < 1.
void RunThreadTeam(int count, const std::function<void(int index)> &fn);

} // namespace Helper
