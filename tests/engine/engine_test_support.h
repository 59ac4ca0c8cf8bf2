// Test helpers around the engine: guards for the settings tests change most, the allocator probe of the cases that need a huge
// allocation to fail, and small RGB48 images.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/setting_guard.h"

// The engine's setting guard (also when an ASSERT leaves the test early) for
// the settings tests change most.

// The thread count: only saved, or saved and set to n.
class ThreadCountGuard : public MP_SettingGuard
{
public:
    ThreadCountGuard() : MP_SettingGuard(MP_UI_GetThreadCount, MP_SetThreadCountInternal) {}
    explicit ThreadCountGuard(int n) : MP_SettingGuard(MP_UI_GetThreadCount, MP_SetThreadCountInternal, n) {}
};

class PreSmoothFlagsGuard : public MP_SettingGuard
{
public:
    explicit PreSmoothFlagsGuard(int flags)
        : MP_SettingGuard(MP_UI_GetPreSmoothFlags, MP_UI_SetPreSmoothFlags, flags)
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
