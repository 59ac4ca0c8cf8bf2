// Wide lanes for the plain row workers of the colour looks: the same row body
// compiled twice, once for the base instruction set and once for AVX2, the
// latter chosen at run time where the processor has it. The body's loops do
// the same integer and float operations per pixel in the same order either
// way (the build never contracts to FMA, and AVX2 alone brings none), so the
// bytes do not depend on which copy runs.
#pragma once

#include "engine/thread_pool.h"

#if defined(__x86_64__) || defined(__i386__)
#define MP_LOOK_HAS_AVX2() (__builtin_cpu_supports("avx2") != 0)
#else
#define MP_LOOK_HAS_AVX2() false
#endif

// Defines `void Name(TaskFuncParams)` running `Body(t)`, an inline function
// marked MP_LOOK_BODY so that it is compiled into each copy.
#define MP_LOOK_BODY __attribute__((always_inline)) inline

#define MP_LOOK_WIDE_WORKER(Name, Body)                                                                        \
    void Name##Base(TaskFuncParams t) { Body(t); }                                                             \
    __attribute__((target("avx2"))) void Name##Wide(TaskFuncParams t) { Body(t); }                            \
    void Name(TaskFuncParams t)                                                                                \
    {                                                                                                          \
        static const bool wide = MP_LOOK_HAS_AVX2();                                                           \
        wide ? Name##Wide(t) : Name##Base(t);                                                                  \
    }
