// Hand-overs between threads that go through Qt's own locks (the global
// thread pool, QThread::wait), told to the thread sanitizer: a Qt built
// without it hides them, and every record handed over would then count as a
// race. Without the sanitizer both are no-ops.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define TV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TV_THREAD_SANITIZER 1
#endif
#endif

#ifdef TV_THREAD_SANITIZER
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

// Everything this thread did so far happens before a later TV_TakeOver of
// the same token on another thread.
inline void TV_HandOver(void *token)
{
#ifdef TV_THREAD_SANITIZER
    __tsan_release(token);
#else
    (void)token;
#endif
}

inline void TV_TakeOver(void *token)
{
#ifdef TV_THREAD_SANITIZER
    __tsan_acquire(token);
#else
    (void)token;
#endif
}
