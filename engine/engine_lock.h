// The engine keeps its work blocks, scratch memory and tables as process-wide
// state, so one kernel run at a time: every run holds this lock throughout.
// It is recursive because composite operators run other kernels.
#pragma once

#include <mutex>

// A standard recursive mutex: its waits are visible to the thread sanitizer
// (Qt's own mutexes are not, in a Qt built without it).
class MP_EngineMutex
{
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};

MP_EngineMutex &MP_EngineLock();

class MP_EngineLockGuard
{
public:
    MP_EngineLockGuard() { MP_EngineLock().lock(); }
    ~MP_EngineLockGuard() { MP_EngineLock().unlock(); }
    MP_EngineLockGuard(const MP_EngineLockGuard &) = delete;
    MP_EngineLockGuard &operator=(const MP_EngineLockGuard &) = delete;
};
