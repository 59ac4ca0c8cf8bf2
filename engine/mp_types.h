// Engine status codes and calculation modes shared by every core routine.
#pragma once

#define MP_SUCCESS 0
#define MP_OUTOFMEMORY (-1)
#define MP_ZEROPOINTER (-2)
// The engine's abort flag cut a run short: the output is not complete.
#define MP_ABORTED (-3)
#define MP_NORESOLUTION (-7)
#define MP_NOPATH (-8)

#define MP_CALCMODE_NONE 0
#define MP_CALCMODE_CPU 1
#define MP_CALCMODE_OPENCL_CPU 2
#define MP_CALCMODE_OPENCL_GPU 3
