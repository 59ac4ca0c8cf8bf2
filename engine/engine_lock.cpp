#include "engine/engine_lock.h"

QRecursiveMutex &MP_EngineLock()
{
    static QRecursiveMutex lock;
    return lock;
}
