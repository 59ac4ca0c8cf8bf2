// The operator parameter record handed unchanged to CPU drivers and, as a
// 13,760-byte buffer, to the OpenCL kernels. Its layout is a buffer format:
// every offset below is fixed; the device source declares the same struct.
#pragma once

#include <cstddef>
#include <cstdint>

#define MP_MAX_PARAMETER 11
#define MP_MAX_PARAMETERSETS 256
#define MP_MAX_GEOMETRYSETS 32
#define MP_MAX_KERNEL_HEIGHT 500
#define MP_KERNELSTRIPE_HEIGHT 500
#define MP_GEOMETRY_SHARPNESS_EXP 0.08f
#define MP_GEOMETRY_LOW_CLIPPING 0.0025f
#define MP_EPSILON 0.001f

struct Params
{
    int32_t loopstep;                 // quality 1 maximal .. 4 low
    float lumr, lumg, lumb;           // luminance weights
    float lummin, lummax;             // image luminance range 0..1
    float previewscalingfactor;       // reduced image size / full size
    float kernel_exponent;            // superquadric footprint exponent
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int32_t panoramamode;             // 1: horizontal wrap-around
    int32_t geometry_needed;          // number of areas to evaluate
    int32_t geometry_addidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_addam;
    int32_t geometry_subidx[MP_MAX_GEOMETRYSETS];
    int32_t geometry_subam;
    int32_t width;
    int32_t height;                   // full image height, also for stripes
    int32_t y_offset;                 // full-image row of the first row held
    float a[7], b[7], c[7], d[7];     // spline coefficients, entries 1..6
    float xp[7];                      // spline knots, entries 1..6
    float p[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS];
    int16_t lx[2 * MP_MAX_KERNEL_HEIGHT + 1]; // half-widths, index 500 = centre row
    int16_t lx_max;
    int32_t depthmapwidth;
    int32_t depthmapheight;
    uint32_t depthmap_reserved;       // never read; keeps the record at 13,760 bytes
};

static_assert(sizeof(Params) == 13760, "Params is a 13,760-byte buffer format");
static_assert(offsetof(Params, loopstep) == 0);
static_assert(offsetof(Params, lumr) == 4);
static_assert(offsetof(Params, lumg) == 8);
static_assert(offsetof(Params, lumb) == 12);
static_assert(offsetof(Params, lummin) == 16);
static_assert(offsetof(Params, lummax) == 20);
static_assert(offsetof(Params, previewscalingfactor) == 24);
static_assert(offsetof(Params, kernel_exponent) == 28);
static_assert(offsetof(Params, anim_count) == 32);
static_assert(offsetof(Params, gpu_loopstep_mulitplier) == 36);
static_assert(offsetof(Params, cpu_loopstep_mulitplier) == 40);
static_assert(offsetof(Params, unit_kernel_multiplier) == 44);
static_assert(offsetof(Params, tmedgeprotectexp) == 48);
static_assert(offsetof(Params, tmedgeprotectmul) == 52);
static_assert(offsetof(Params, panoramamode) == 56);
static_assert(offsetof(Params, geometry_needed) == 60);
static_assert(offsetof(Params, geometry_addidx) == 64);
static_assert(offsetof(Params, geometry_addam) == 192);
static_assert(offsetof(Params, geometry_subidx) == 196);
static_assert(offsetof(Params, geometry_subam) == 324);
static_assert(offsetof(Params, width) == 328);
static_assert(offsetof(Params, height) == 332);
static_assert(offsetof(Params, y_offset) == 336);
static_assert(offsetof(Params, a) == 340);
static_assert(offsetof(Params, b) == 368);
static_assert(offsetof(Params, c) == 396);
static_assert(offsetof(Params, d) == 424);
static_assert(offsetof(Params, xp) == 452);
static_assert(offsetof(Params, p) == 480);
static_assert(offsetof(Params, lx) == 11744);
static_assert(offsetof(Params, lx_max) == 13746);
static_assert(offsetof(Params, depthmapwidth) == 13748);
static_assert(offsetof(Params, depthmapheight) == 13752);
static_assert(offsetof(Params, depthmap_reserved) == 13756);
