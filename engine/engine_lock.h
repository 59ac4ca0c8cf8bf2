// The engine keeps its work blocks, scratch memory and tables as process-wide
// state, so one kernel run at a time: every run holds this lock throughout.
// It is recursive because composite operators run other kernels.
#pragma once

#include <QRecursiveMutex>

QRecursiveMutex &MP_EngineLock();

class MP_EngineLockGuard
{
public:
    MP_EngineLockGuard() { MP_EngineLock().lock(); }
    ~MP_EngineLockGuard() { MP_EngineLock().unlock(); }
    MP_EngineLockGuard(const MP_EngineLockGuard &) = delete;
    MP_EngineLockGuard &operator=(const MP_EngineLockGuard &) = delete;
};
