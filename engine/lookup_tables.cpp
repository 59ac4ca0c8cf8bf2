// Storage of the shared lookup tables; MP_UI_Init fills them.
#include "engine/lookup_tables.h"

// Gives the shared tables their single definition in static storage, so every entry reads zero
// until something fills it.
float MP_expTable[MP_TABLE_SIZE];
float MP_sqrtTable[MP_TABLE_SIZE];
float MP_sqrt4Table[MP_TABLE_SIZE];
float MP_log2Table[MP_TABLE_SIZE];

namespace {
int16_t g_clampStorage[2 * MP_TABLE_SIZE];
}
// Index -65536 lands on storage element 0 and 65535 on element 131071, the last.
int16_t *const MP_clampTable = g_clampStorage + MP_TABLE_SIZE;

int32_t MP_zoomTable[MP_TABLE_SIZE];

uint16_t MP_colorWheelImage[MP_COLORWHEEL_SIZE * MP_COLORWHEEL_SIZE * 3];
uint16_t MP_mandelbrotImage[MP_MANDELBROT_SIZE * MP_MANDELBROT_SIZE * 3];

float MP_splineLut[MP_TABLE_SIZE];
float MP_workLut[MP_TABLE_SIZE];
// The extra entry is for offset 0: 1001 in all.
float MP_KernelWeightLut[2 * MP_KERNEL_WEIGHT_HALF + 1];
float MP_KernelAbsWeightLut[2 * MP_KERNEL_WEIGHT_HALF + 1];
