// A team of threads over the indices of a piece of work, with the calling
// thread taking whatever no thread could be started for.
#include "platform/thread_team.h"

#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace Helper {

void RunThreadTeam(int count, const std::function<void(int index)> &fn)
{
    if (count < 1)
        return;
    // The first exception by index; a member's exception must not leave its
    // thread (that would end the program) nor skip the joins below.
    std::mutex errorMutex;
    std::exception_ptr error;
    int errorIndex = count;
    const auto member = [&](int i) {
        try {
            fn(i);
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorMutex);
            if (i < errorIndex) {
                errorIndex = i;
                error = std::current_exception();
            }
        }
    };

    std::vector<std::thread> threads;
    int started = 1;  // indices 1..started-1 have a thread
    try {
        threads.reserve(size_t(count - 1));
        for (; started < count; ++started)
            threads.emplace_back(member, started);
    } catch (const std::system_error &) {
        // No more threads to be had: the rest runs here.
    } catch (const std::bad_alloc &) {
    }
    member(0);
    for (int i = started; i < count; ++i)
        member(i);
    for (std::thread &t : threads)
        t.join();
    if (error)
        std::rethrow_exception(error);
}

} // namespace Helper
