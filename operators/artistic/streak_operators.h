// The gradient streak operators: streaks of light or smoke grow out of the
// contrast edges of the photograph along a field derived from the local
// luminance gradient (Kirlian glow, fire, smoke), or every pixel is smeared
// along that field (soft and fluid Kirlian).
//
// They share one engine: the source flattened by the local-contrast operator
// (the light members only), a unit luminance plane, the two kernel weight
// tables, per-pixel gradient data (x gradient, relative contrast, y gradient
// as 16-bit values around 0.5), their box smoothing, a march per seed and, for
// the light members, the normalising of the glow to a target brightness.
// Deposits of crossing streaks are summed in 64-bit fixed point, so the
// picture never depends on the order in which the workers add them.
//
// All five are CPU drivers only. They return -1 with the target untouched
// when a buffer cannot be had or the flattening fails, else 0; source and
// target may be one buffer, and the source is never changed when they differ.
// Each prints the time of its steps to standard output.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"
#include "engine/thread_pool.h"

// Kirlian glow.
enum { kKirlianRowSmoothing, kKirlianRowLength, kKirlianRowGlow, kKirlianRowOriginal, kKirlianRowBasis,
       kKirlianRowCohesion, kKirlianRowUnrest, kKirlianRowTint, kKirlianRowCombo, kKirlianRowAreas };
// Fire.
enum { kFireRowFlames, kFireRowLength, kFireRowHeat, kFireRowAura, kFireRowWind, kFireRowCohesion,
       kFireRowUnused, kFireRowTint, kFireRowCombo, kFireRowAreas };
// Smoke.
enum { kSmokeRowSmoothing, kSmokeRowUnused, kSmokeRowDensity, kSmokeRowWind, kSmokeRowCohesion, kSmokeRowSwirl,
       kSmokeRowVariation, kSmokeRowColour, kSmokeRowCombo, kSmokeRowAreas };
// Soft and fluid Kirlian.
enum { kFlowRowSmoothing, kFlowRowLength, kFlowRowCohesion, kFlowRowCombo, kFlowRowAreas };

// The largest gradient radius: the weight tables hold offsets -500..500 and
// the march reads one entry beyond the radius.
constexpr int kStreakMaxRadius = 499;

// What MP_calcStreakGradient_Worker reads through TaskFuncParams::work.
struct MP_StreakGradientWork
{
    int width, height;
    int radius;               // r, 1..kStreakMaxRadius
    const uint16_t *image;    // RGB48: the centre luminance
    const float *luminance;   // unit luminance plane of the same image
    uint16_t *gradient;       // three 16-bit values per pixel
};

// Row worker, rows [first, end): per pixel the weighted horizontal and
// vertical luminance differences over the record's lx disk of radius r (cut
// at all four edges, never wrapped) and the relative contrast, stored as
// clamp(gx + 0.5), clamp(q), clamp(gy + 0.5) times 65535, truncated. Reads the
// kernel weight tables for offsets up to r + 1.
void MP_calcStreakGradient_Worker(TaskFuncParams t);

int MP_calcPixelKirlian(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelFire(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                     int dstBytesPerPixel, Params *params);
int MP_calcPixelSmoke(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                      int dstBytesPerPixel, Params *params);
int MP_calcPixelSoftKirlian(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                            int dstBytesPerPixel, Params *params);
int MP_calcPixelFluidKirlian(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);

MP_KernelRows MP_StreakRows();
