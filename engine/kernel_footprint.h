// Small services shared by the neighbourhood operators: the superquadric
// kernel footprint (Params::lx), the spatial weight table, the sampling step,
// three 65536-entry lookup tables that are rebuilt only when needed, and the
// optional pre-smoothing of an operator's input under the engine's
// pre-smoothing flags.
#pragma once

#include "engine/gauss_kernel_table.h"

#include <cstdint>

#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

// 1 - multiplier * (i / 65535)^exponent, built by MP_calcTMedgeprotectTable.
extern float MP_edgeProtectTable[MP_TABLE_SIZE];
// (i / 65535)^(0.999 x + 1.001), built by MP_calcPowTable.
extern float MP_powTable[MP_TABLE_SIZE];
// Signed curve over d = (i - 32768) / 32768 scaled by 32767; indexed with a
// signed 16-bit value + 32768. Built by MP_UI_CalcDifferenceCurveTable.
extern int16_t MP_differenceCurveTable[MP_TABLE_SIZE];

// Clears lx[0..1000] and fills lx[500 +- i], i = 0..radius, with the odd
// half-width of row offset i of the superellipse of exponent 2 / kernel_exponent;
// lx_max is the largest of them. A radius above 500 leaves lx zero and sets
// lx_max to 501. A negative radius counts as 0.
void MP_calcKernelWidths(int radius, Params *params);
// The footprint of a radius given in full-size rows: MP_calcKernelWidths of
// trunc(previewscalingfactor x rows x unit_kernel_multiplier), formed in
// float in that order (the steps of the composite operators).
void MP_calcScaledKernelWidths(float rows, Params *params);

// Sampling step: loopstep + kernelsize / (int)cpu_loopstep_mulitplier.
// A divisor below 1 (or a null record) counts as 1, and the step is at least 1,
// so that a sampling loop always advances.
int MP_calcLoopstep(int loopstep, int kernelsize, Params *params);

// Rebuilds MP_edgeProtectTable when (exponent, multiplier) differs from the
// previous call and multiplier >= 0.001; the pair is remembered in any case.
void MP_calcTMedgeprotectTable(float exponent, float multiplier);
// Rebuilds MP_powTable when x differs from the previous call (always on the
// first call); x is then remembered.
void MP_calcPowTable(float x);
// Rebuilds MP_differenceCurveTable for the given strength on every call.
void MP_UI_CalcDifferenceCurveTable(float strength);

// Pre-smoothing of an operator's input (flags: MP_UI_GetPreSmoothFlags).
// Writes into dst (width x height RGB48) the per-pixel channel weights of the
// flags' normalisation power (15-bit fixed point, the three summing to about
// 32767) and then smooths them as the strength and radius bits say: with
// radius bits the smoothing follows the detail map of the source (detailed
// regions keep their weights, flat ones take the blurred weights), without
// them the whole image is blurred. With the flags at 0 nothing is written. The two ints are not read (callers pass their
// bytes per pixel). Returns MP_SUCCESS, MP_ZEROPOINTER for null images, or
// MP_OUTOFMEMORY when the smoothing was skipped for want of memory.
int MP_calcPrecalcSmooth(float radiusSlider, const uint16_t *src, uint16_t *dst, int width, int height,
                         int ignored1, int ignored2);
// Releases the pre-smoothing work buffers and forgets their size.
void MP_UI_FreePrecalcSmoothCache();

// Iterated box blur of the pre-smoothing (RGB48): n iterations of radius R / n
// (at most width - 1), each a horizontal pass from src (first iteration) or
// dst into scratch and a vertical pass from scratch into dst, windows of 2r
// pixels (r - 1 before to r after), edges repeated. With a radius of 0 dst
// becomes a copy of src. src may equal dst; scratch must be a third buffer.
// Returns MP_SUCCESS, MP_ZEROPOINTER or MP_OUTOFMEMORY (dst untouched).
int MP_calcPrecalcSmoothBlur(int radius, int iterations, const uint16_t *src, uint16_t *dst,
                             uint16_t *scratch, int width, int height);
