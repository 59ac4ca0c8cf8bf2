// Kernel runs from two threads are serialised by the engine lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/engine_lock.h"
#include "engine/kernel_dispatcher.h"
#include "engine/mp_types.h"
#include "operators/detail/sharpen.h"

namespace {

std::atomic<int> g_active{0};
std::atomic<int> g_maxActive{0};
std::atomic<int> g_runs{0};

int slowDriver(int, int, uint16_t *, uint16_t *dst, int, int, Params *)
{
    const int now = g_active.fetch_add(1) + 1;
    int seen = g_maxActive.load();
    while (now > seen && !g_maxActive.compare_exchange_weak(seen, now)) {
    }
    // Long enough that an unserialised second run would land inside it.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    dst[0]++;
    g_active.fetch_sub(1);
    g_runs.fetch_add(1);
    return MP_SUCCESS;
}

// A composite operator runs another kernel through the entry while holding
// the lock, with a record of its own.
int nestingDriver(int w, int h, uint16_t *src, uint16_t *dst, int sb, int db, Params *p)
{
    Params inner = *p;
    return MP_UI_ExecuteKernelCPU("MP_calcPixelSharpen", w, h, src, dst, sb, db, &inner, -1, 0.0f, 0.0f);
}

const MP_KernelTableRow kRows[] = {
    {"MP_calcPixelSharpen", slowDriver, nullptr, 0},
    {"MP_calcPixelStyleOrton", nestingDriver, nullptr, 0},
};

TEST(EngineLock, TwoThreadsNeverRunKernelsAtOnce)
{
    MP_SetKernelTable(kRows, 2);
    g_active = 0;
    g_maxActive = 0;
    g_runs = 0;
    const int perThread = 20;
    uint16_t src[3] = {0, 0, 0};
    // One shared output pixel: overlapping runs would also lose increments.
    uint16_t dst[3] = {0, 0, 0};
    auto caller = [&](const char *name) {
        // Controls that are not neutral for the sharpening kernel.
        Params p{};
        p.p[kSharpenRowStrength][0] = 0.5f;
        for (int i = 0; i < perThread; ++i)
            EXPECT_EQ(MP_UI_ExecuteKernelCPU(name, 1, 1, src, dst, 6, 6, &p, -1, 0.0f, 0.0f), MP_SUCCESS);
    };
    std::thread a(caller, "MP_calcPixelSharpen");
    std::thread b(caller, "MP_calcPixelStyleOrton");
    a.join();
    b.join();
    MP_SetKernelTable(nullptr, 0);
    EXPECT_EQ(g_runs.load(), 2 * perThread);
    EXPECT_EQ(g_maxActive.load(), 1);
    EXPECT_EQ(dst[0], 2 * perThread);
}

TEST(EngineLock, IsRecursiveForTheHoldingThread)
{
    MP_EngineLockGuard outer;
    MP_EngineLockGuard inner;
    std::atomic<bool> otherGotIt{true};
    std::thread t([&] { otherGotIt = MP_EngineLock().tryLock(); if (otherGotIt) MP_EngineLock().unlock(); });
    t.join();
    EXPECT_FALSE(otherGotIt.load());
}

} // namespace
