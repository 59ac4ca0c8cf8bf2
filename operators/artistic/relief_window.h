// The relief window shared by the light tuner, the wax painting, the foil, the
// photo reflector and the soft relief: a float luminance plane is read as a
// height field; over the window of the pixel (the engine's half-widths lx per
// row, cut at the image or wrapped horizontally in panorama mode) the
// weighted differences of the centre against its neighbours give the slope
// (gx, gy), whose normal is lit by a point light.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/lookup_tables.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// The largest window radius: the weight tables and lx hold offsets up to 500,
// and the window reads one offset beyond its radius.
constexpr int kReliefMaxRadius = 499;

// Job block of the relief operators (the workers read it through
// TaskFuncParams::work).
struct MP_ReliefJob
{
    SMTLaunchBlock frame;
    const float *plane;  // width x height, 0..1
    int radius;          // ks, 1..kReliefMaxRadius
    float gain;          // k of the slope
    bool pano;           // columns wrap around the width
    float lightX, lightY, lightZ;
    float lightLength;   // |L|
    float colour[3];     // the foil's none; the reflector's normalised colour; the soft relief's tone
    float toning;        // soft relief: T
};

// Window radius from a 0..1 control: trunc(p * factor * previewscalingfactor
// * unit_kernel_multiplier), at least 1, at most kReliefMaxRadius (NaN gives 1).
int MP_ReliefRadius(float control, float factor, const Params *p);

// Which weights the window uses.
enum class MP_ReliefWeights
{
    Gaussian,  // sign(i) exp(-i^2 / A) / (pi A), A = ks^2
    Inverse,   // sign(i) ks / (|i| + 1)
};

// Fills MP_KernelWeightLut and MP_KernelAbsWeightLut for every offset the
// window reads, -m..m with m = max(ks + 1, lx_max) (at most 500); the entries
// beyond are 0.
void MP_FillReliefWeights(MP_ReliefWeights kind, int radius, const Params *p);

// The slope of pixel (x, y) with centre luminance l0: gx = gain Sx / Ax and
// gy = gain Sy / Ay (a zero weight sum leaves the plain sum).
void MP_ReliefSlope(const MP_ReliefJob &job, const Params *p, int x, int y, float l0, float *gx, float *gy);

// The light factor table's entry for a cosine: trunc(|c| * 65535), limited to
// the table; NaN reads entry 0.
inline int MP_ReliefIndex(float c)
{
    return MP_ClampIndex(std::fabs(c) * 65535.0f, 65535);
}

// The cosine between the lit normal (gx, gy, 1) and the light of the job.
inline float MP_ReliefCosine(const MP_ReliefJob &job, float gx, float gy)
{
    const float n = std::sqrt(gx * gx + gy * gy + 1.0f);
    return (gx * job.lightX + gy * job.lightY + job.lightZ) / (n * job.lightLength);
}

// The first steps of every relief driver: the combo and areas of the kernel,
// the light (and its length) and the panorama mode.
void MP_ReliefBegin(MP_ReliefJob &job, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                    int comboRow, const char *kernelName, float lightX, float lightY, float lightZ);
