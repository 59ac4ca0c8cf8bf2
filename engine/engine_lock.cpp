#include "engine/engine_lock.h"

MP_EngineMutex &MP_EngineLock()
{
    static MP_EngineMutex lock;
    return lock;
}
