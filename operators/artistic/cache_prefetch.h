// Asking for a cache line ahead of its use, for the operators whose paths
// step through memory in ways the hardware cannot foresee.
#pragma once

// Asks for the cache line of p. The compiler may drop a plain prefetch
// builtin as an instruction without effect (it did in the stroke loops),
// hence the asm.
inline void MP_PrefetchLine(const void *p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(p)));
#else
    __builtin_prefetch(p, 1);
#endif
}
