// Process-wide lookup tables and pictures of the computation core. Built by
// MP_UI_Init (and the zoom table by MP_UI_CalcZoomTable); read-only during runs
// except the two work tables, which the running operator fills.
#pragma once

#include <cstdint>

#define MP_TABLE_SIZE 65536

extern float MP_expTable[MP_TABLE_SIZE];    // exp(-i / 65535)
extern float MP_sqrtTable[MP_TABLE_SIZE];   // sqrt(i / 65535)
extern float MP_sqrt4Table[MP_TABLE_SIZE];  // sqrt(sqrt(i / 65535))
extern float MP_log2Table[MP_TABLE_SIZE];   // log2(1 + i / 65535), entry 0 stored as 0.001
// Indexed -65536 .. 65535 through MP_clampTable (points at the middle of the storage).
extern int16_t *const MP_clampTable;
extern int32_t MP_zoomTable[MP_TABLE_SIZE]; // 14-bit interpolation weight of the far neighbour

#define MP_COLORWHEEL_SIZE 80
#define MP_MANDELBROT_SIZE 250
extern uint16_t MP_colorWheelImage[MP_COLORWHEEL_SIZE * MP_COLORWHEEL_SIZE * 3];  // RGB48
extern uint16_t MP_mandelbrotImage[MP_MANDELBROT_SIZE * MP_MANDELBROT_SIZE * 3];  // RGB48

// Work tables an operator fills before it runs (one operator at a time).
extern float MP_splineLut[MP_TABLE_SIZE];
extern float MP_workLut[MP_TABLE_SIZE];

// The pair of neighbourhood weight tables of the gradient and relief
// operators: entry 500 + i holds the weight of offset i (-500..500) and its
// absolute value. The running operator fills the entries its window reads.
#define MP_KERNEL_WEIGHT_HALF 500
extern float MP_KernelWeightLut[2 * MP_KERNEL_WEIGHT_HALF + 1];
extern float MP_KernelAbsWeightLut[2 * MP_KERNEL_WEIGHT_HALF + 1];
inline float MP_KernelWeight(int offset) { return MP_KernelWeightLut[MP_KERNEL_WEIGHT_HALF + offset]; }
inline float MP_KernelAbsWeight(int offset) { return MP_KernelAbsWeightLut[MP_KERNEL_WEIGHT_HALF + offset]; }
