// Asking for a cache line ahead of its use, for the operators whose paths
// step through memory in ways the hardware cannot foresee.
#pragma once

#include <cstdint>

// Asks for the cache line of p; with toWrite, owned, so that the stores into
// it need not wait for it. The compiler may drop a plain prefetch builtin as
// an instruction without effect (it did in the stroke loops), hence the asm.
inline void MP_PrefetchLine(const void *p, bool toWrite = false)
{
#if defined(__x86_64__) || defined(__i386__)
    if (toWrite)
        asm volatile("prefetchw %0" : : "m"(*static_cast<const char *>(p)));
    else
        asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(p)));
#else
    (void)toWrite;
    __builtin_prefetch(p, 1);
#endif
}

// Asks for every cache line of the bytes [begin, end), to read them or, with
// toWrite, to write them.
inline void MP_PrefetchSpan(const void *begin, const void *end, bool toWrite = false)
{
    const char *a = static_cast<const char *>(begin);
    const char *b = static_cast<const char *>(end);
    if (b <= a)
        return;
    constexpr uintptr_t kLine = 64;
    for (uintptr_t at = reinterpret_cast<uintptr_t>(a) & ~(kLine - 1); at < reinterpret_cast<uintptr_t>(b);
         at += kLine)
        MP_PrefetchLine(reinterpret_cast<const void *>(at), toWrite);
}
