// Channel gamma, colour balance and channel mixing. Gamma and balance share one
// rule per pixel (each channel through its own power table) and differ only in
// how the three exponents come from the sliders.
#include "operators/channel_mixing.h"

#include <cmath>

#include "engine/area_weighting.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

const int kComboRow = 3;
const int kGeometryRow = 4;

struct ChannelPowJob
{
    SMTLaunchBlock frame;
    SMTChannelPowFields exponents;
};

struct ChannelExchangeJob
{
    SMTLaunchBlock frame;
    float a, b, d;  // red-green, red-blue, green-blue mixing factors
};

ChannelPowJob g_powJob;
ChannelExchangeJob g_exchangeJob;

// A value in 16-bit units to a sample: truncation, limited to 0..65535, NaN
// to 0 (sliders outside 0..1 can push a mix beyond the range).
inline uint16_t unitsToU16(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return uint16_t(int(v));
}

// Exponent of one channel: 1 at the neutral slider 0.5, 1.995 at 0, 0.005 at 1.
inline float gammaExponent(float slider)
{
    return (1.0f - slider) * 1.99f + 0.005f;
}

inline float limitExponent(float e)
{
    if (e < 0.0f)
        return 0.0f;
    if (e > 4.0f)
        return 4.0f;
    return e;
}

// ---- Gamma and balance rows -----------------------------------------------------
// The power tables hold 0..1 for exponents >= 0; a slider outside its range can
// give a negative exponent and an infinite entry 0, so the writes clamp.

void channelPowPlain(TaskFuncParams t)
{
    const ChannelPowJob &job = *static_cast<const ChannelPowJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const uint16_t r = s[0], g = s[1], b = s[2];
            d[0] = MP_ToU16Clamped(MP_workLut[r]);
            d[1] = MP_ToU16Clamped(MP_splineLut[g]);
            d[2] = MP_ToU16Clamped(MP_powerLUT[b]);
        }
    }
}

void channelPowMasked(TaskFuncParams t)
{
    const ChannelPowJob &job = *static_cast<const ChannelPowJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            const float e[3] = {MP_workLut[s[0]], MP_splineLut[s[1]], MP_powerLUT[s[2]]};
            float c[3];
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

void MP_calcPixelGammaColor_PlainWorker(TaskFuncParams t)
{
    channelPowPlain(t);
}

void MP_calcPixelGammaColor_MaskedWorker(TaskFuncParams t)
{
    channelPowMasked(t);
}

void MP_calcPixelColorBalance_PlainWorker(TaskFuncParams t)
{
    channelPowPlain(t);
}

void MP_calcPixelColorBalance_MaskedWorker(TaskFuncParams t)
{
    channelPowMasked(t);
}

int runChannelPow(int width, int height, uint16_t *src, uint16_t *dst, Params *p, const SMTChannelPowFields &e,
                  MP_TaskFunc plain, MP_TaskFunc masked)
{
    int mode;
    float opacity;
    MP_OP_ReadCombo(p, kComboRow, &mode, &opacity);
    // Before the job block is written: the area preparation runs phases of
    // its own on the thread pool.
    MP_prepareGeometryMethod(width, height, kGeometryRow, p);

    g_powJob.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_powJob.exponents = e;

    TaskFuncParams tfp{};
    tfp.params = p;
    tfp.work = &g_powJob.exponents;
    MP_OP_RunTable(MP_calcChannelPowLut_Worker, tfp);

    tfp.work = &g_powJob;
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, p) ? masked : plain, tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}

// ---- Channel exchange -------------------------------------------------------------

// The three pairwise mixes in their fixed order; every step in single precision.
inline void exchange(float r, float g, float b, float a, float bb, float d, float *out)
{
    const float r1 = a * g + (1.0f - a) * r;
    const float g1 = a * r + (1.0f - a) * g;
    const float r2 = bb * b + (1.0f - bb) * r1;
    const float b2 = bb * r1 + (1.0f - bb) * b;
    const float g3 = d * b2 + (1.0f - d) * g1;
    const float b3 = d * g1 + (1.0f - d) * b2;
    out[0] = r2;
    out[1] = g3;
    out[2] = b3;
}

// Works on the 16-bit values as floats.
void MP_calcPixelColorExchange_PlainWorker(TaskFuncParams t)
{
    const ChannelExchangeJob &job = *static_cast<const ChannelExchangeJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            float e[3];
            exchange(float(s[0]), float(s[1]), float(s[2]), job.a, job.b, job.d, e);
            for (int k = 0; k < 3; ++k)
                d[k] = unitsToU16(e[k]);
        }
    }
}

// Works on 0..1 floats.
void MP_calcPixelColorExchange_MaskedWorker(TaskFuncParams t)
{
    const ChannelExchangeJob &job = *static_cast<const ChannelExchangeJob *>(t.work);
    const int w = job.frame.width;
    for (int y = t.first; y < t.end; ++y) {
        const uint16_t *s = job.frame.src + int64_t(y) * w * 3;
        uint16_t *d = job.frame.dst + int64_t(y) * w * 3;
        for (int x = 0; x < w; ++x, s += 3, d += 3) {
            const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
            float e[3], c[3];
            exchange(o[0], o[1], o[2], job.a, job.b, job.d, e);
            MP_OP_ComposeMasked(c, o, e, x, y, job.frame, t.params);
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16Clamped(c[k]);
        }
    }
}

} // namespace

void MP_calcChannelPowLut_Worker(TaskFuncParams t)
{
    const SMTChannelPowFields &e = *static_cast<const SMTChannelPowFields *>(t.work);
    const double c0 = double(MP_INV65535);
    for (int i = t.first; i < t.end; ++i) {
        const double x = double(i) * c0;
        MP_workLut[i] = float(std::pow(x, double(e.eR)));
        MP_splineLut[i] = float(std::pow(x, double(e.eG)));
        MP_powerLUT[i] = float(std::pow(x, double(e.eB)));
    }
}

int MP_calcPixelGammaColor(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const SMTChannelPowFields e{gammaExponent(params->p[0][0]), gammaExponent(params->p[1][0]),
                                gammaExponent(params->p[2][0])};
    return runChannelPow(width, height, src, dst, params, e, MP_calcPixelGammaColor_PlainWorker,
                         MP_calcPixelGammaColor_MaskedWorker);
}

int MP_calcPixelColorBalance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    const float gR = gammaExponent(params->p[0][0]);
    const float gG = gammaExponent(params->p[1][0]);
    const float gB = gammaExponent(params->p[2][0]);
    // Each slider also lowers the other two exponents by half its own distance
    // from 1.
    const float eR = gR - (std::fabs(1.0f - gG) + std::fabs(1.0f - gB)) * 0.5f;
    const float eG = gG - (std::fabs(1.0f - gB) + std::fabs(1.0f - gR)) * 0.5f;
    const float eB = gB - (std::fabs(1.0f - gG) + std::fabs(1.0f - gR)) * 0.5f;
    const SMTChannelPowFields e{limitExponent(eR), limitExponent(eG), limitExponent(eB)};
    return runChannelPow(width, height, src, dst, params, e, MP_calcPixelColorBalance_PlainWorker,
                         MP_calcPixelColorBalance_MaskedWorker);
}

int MP_calcPixelColorExchange(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    int mode;
    float opacity;
    MP_OP_ReadCombo(params, kComboRow, &mode, &opacity);
    MP_prepareGeometryMethod(width, height, kGeometryRow, params);

    g_exchangeJob.frame = SMTLaunchBlock{width, height, src, dst, mode, opacity};
    g_exchangeJob.a = params->p[0][0];
    g_exchangeJob.b = params->p[1][0];
    g_exchangeJob.d = params->p[2][0];

    TaskFuncParams tfp{};
    tfp.params = params;
    tfp.work = &g_exchangeJob;
    MP_OP_RunBandedRows(MP_OP_UseMasked(mode, opacity, params) ? MP_calcPixelColorExchange_MaskedWorker
                                                                : MP_calcPixelColorExchange_PlainWorker,
                        tfp, height, MP_PROGRESS_EVERY_8TH);
    return MP_SUCCESS;
}
