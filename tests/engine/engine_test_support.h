// Test helpers around the engine: guards that put a setting of the store back
// when a test ends, the allocator probe of the cases that need a huge
// allocation to fail, and small RGB48 images.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"

// Remembers an integer setting of the store and restores it on destruction
// (also when an ASSERT leaves the test early); the three-argument form also
// sets a new value.
class IntSettingGuard
{
public:
    typedef int (*Getter)();
    typedef void (*Setter)(int);

    IntSettingGuard(Getter get, Setter set) : m_set(set), m_old(get()) {}
    IntSettingGuard(Getter get, Setter set, int value) : IntSettingGuard(get, set) { set(value); }
    ~IntSettingGuard() { m_set(m_old); }

    IntSettingGuard(const IntSettingGuard &) = delete;
    IntSettingGuard &operator=(const IntSettingGuard &) = delete;

private:
    Setter m_set;
    int m_old;
};

// The thread count: only saved, or saved and set to n.
class ThreadCountGuard : public IntSettingGuard
{
public:
    ThreadCountGuard() : IntSettingGuard(MP_UI_GetThreadCount, MP_SetThreadCountInternal) {}
    explicit ThreadCountGuard(int n) : IntSettingGuard(MP_UI_GetThreadCount, MP_SetThreadCountInternal, n) {}
};

class PreSmoothFlagsGuard : public IntSettingGuard
{
public:
    explicit PreSmoothFlagsGuard(int flags)
        : IntSettingGuard(MP_UI_GetPreSmoothFlags, MP_UI_SetPreSmoothFlags, flags)
    {
    }
};

// AddressSanitizer aborts on allocations beyond its maximum size unless told
// to return null; the cases that rely on such a request failing are left out
// then.
inline bool hugeAllocationsReturnNull()
{
#if defined(__SANITIZE_ADDRESS__)
    const char *options = std::getenv("ASAN_OPTIONS");
    return options && std::strstr(options, "allocator_may_return_null=1");
#else
    return true;
#endif
}

// An RGB48 image of w x h pixels, all (r, g, b).
inline std::vector<uint16_t> flatImage(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    std::vector<uint16_t> img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); i += 3) {
        img[i] = r;
        img[i + 1] = g;
        img[i + 2] = b;
    }
    return img;
}
