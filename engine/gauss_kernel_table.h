// The spatial weight table of the weighted-window operators: 1001 x 1001
// Gaussian distance weights W(dy, dx), dy and dx in -500..500, filled by each
// run for the square it reads, and the worker of its kernel-table phase.
#pragma once

#include "engine/thread_pool.h"

#define MP_GAUSS_KERNEL_HALF 500
#define MP_GAUSS_KERNEL_STRIDE (2 * MP_GAUSS_KERNEL_HALF + 1)

// Row stride 1001, W(0, 0) at row 500, column 500. Written only in a
// kernel-table phase; one operator runs at a time.
extern float MP_gaussKernelTable[MP_GAUSS_KERNEL_STRIDE * MP_GAUSS_KERNEL_STRIDE];

inline float *MP_GaussKernelRow(int dy)
{
    return MP_gaussKernelTable + (dy + MP_GAUSS_KERNEL_HALF) * MP_GAUSS_KERNEL_STRIDE + MP_GAUSS_KERNEL_HALF;
}

// What the worker reads through TaskFuncParams::work.
struct MP_GaussKernelWork
{
    int radius;   // r, 0..500
    int columns;  // column offsets filled, -columns..columns; at least r, at most 500
    float factor; // x: W = exp(-trunc(x (dy^2 + dx^2)) / 65535)
};

// 65535 / ((r + r) r) in single precision: W is then about exp(-d^2 / (2 r^2)).
float MP_GaussKernelFactor(int radius);

// Kernel-table phase worker: rows t.first .. t.end (both included), every
// column offset -columns..columns; offsets beyond 500 are not written.
void MP_calcGaussKernelTable_Worker(TaskFuncParams t);
