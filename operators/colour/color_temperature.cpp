// Colour temperature and time of day.
//
// Colour temperature: mask curve over luminance in MP_auxLUT, the three
// channel power curves in MP_workLut (red), MP_splineLut (green) and
// MP_powerLUT (blue).
// Time of day, in 14/15-bit integers: mask curve in MP_intLUT (0..32767),
// brightness curve in MP_intLUT2 (0..65535), contrast curve in MP_workLut
// (0..65535 as floats).
#include "operators/colour/color_temperature.h"

#include <cmath>

#include "engine/image_utils.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/colour/channel_mixing.h"
#include "operators/lut_workers.h"
#include "operators/operator_frame.h"

namespace {

const int kSplineRow = kTemperatureRowMask;
const int kComboRow = kTemperatureRowCombo;
const int kLast = MP_TABLE_SIZE - 1;

// The slider position at which all three temperature curves are the identity.
const float kNeutralTemperature = 0.35385185f;
// 1 - kNeutralTemperature: the warmer half of the slider.
const float kWarmSpan = 0.64614815f;

struct TemperatureJob
{
    SMTLaunchBlock frame;
    SMTChannelPowFields exponents;
};

struct DaytimeJob
{
    SMTLaunchBlock frame;
    int64_t factor[3];       // 14-bit channel factors of the tint (16384 = 1)
    float brightnessExp;     // b of the brightness curve x^b
    float contrastExp;       // k of the contrast curve x^k
};

TemperatureJob g_temperature;
DaytimeJob g_daytime;

inline int64_t limit(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// ---- Colour temperature ----------------------------------------------------------

// Base exponents: cooler settings (below the neutral position) darken red and
// brighten blue, warmer ones the reverse.
void temperatureBase(float t, float *kr, float *kg, float *kb)
{
    if (t < kNeutralTemperature) {
        const float d = kNeutralTemperature - t;
        *kr = 1.0f + 0.4f * d / kNeutralTemperature;
        *kg = 1.0f + 0.05f * d / kNeutralTemperature;
        *kb = 1.0f - 0.3f * d / kNeutralTemperature;
    } else {
        const float d = t - kNeutralTemperature;
        *kr = 1.0f - 0.7f * d / kWarmSpan;
        *kg = 1.0f - 0.12f * d / kWarmSpan;
        *kb = 1.0f + 0.6f * d / kWarmSpan;
    }
}

void MP_calcPixelColorTemperature_LutWorker(TaskFuncParams t)
{
    MP_SplineRowTable(t.params->p[kSplineRow], MP_auxLUT, t.first, t.end);
}

// Effect colour of one pixel from its 0..1 floats o and 16-bit values s.
inline void temperaturePixel(const uint16_t *s, const float *o, const Params *p, float *e)
{
    const float l = o[2] * p->lumb + (o[1] * p->lumg + o[0] * p->lumr);
    const float u = MP_auxLUT[MP_ClampIndex(l * 65535.0f, kLast)];
    e[0] = u * MP_workLut[s[0]] + (1.0f - u) * o[0];
    e[1] = u * MP_splineLut[s[1]] + (1.0f - u) * o[1];
    e[2] = u * MP_powerLUT[s[2]] + (1.0f - u) * o[2];
}

void MP_calcPixelColorTemperature_Worker(TaskFuncParams t)
{
    const TemperatureJob &job = *static_cast<const TemperatureJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *s, const float *o, float *e) {
        temperaturePixel(s, o, t.params, e);
    });
}

void MP_calcPixelColorTemperature_LayerWorker(TaskFuncParams t)
{
    const TemperatureJob &job = *static_cast<const TemperatureJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *s, const float *o, float *e) {
        temperaturePixel(s, o, t.params, e);
    });
}

// ---- Time of day ------------------------------------------------------------------

// Hourly light temperature (K = value * 15500 + 1000) and brightness, hours 0..24.
const float kHourTemperature[25] = {0.25f, 0.25f, 0.26f, 0.28f, 0.32f, 0.38f,   0.43f,   0.42f, 0.41f,
                                    0.38f, 0.36f, 0.3538f, 0.3538f, 0.36f, 0.38f, 0.41f, 0.43f, 0.45f,
                                    0.35f, 0.31f, 0.28f, 0.26f, 0.25f, 0.25f, 0.25f};
const float kHourBrightness[25] = {0.0f,  0.08f, 0.15f, 0.3f,  0.55f, 0.7f,  0.8f,  0.86f, 0.92f,
                                   0.95f, 0.98f, 1.01f, 1.0f,  0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                   0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f,  0.0f};

void MP_calcPixelDaytime_LutWorker(TaskFuncParams t)
{
    const DaytimeJob &job = *static_cast<const DaytimeJob *>(t.work);
    const float *v = t.params->p[kSplineRow];
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        const float m = MP_cubicSpline(x, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7], v[9], v[11], 1);
        MP_intLUT[i] = int32_t(MP_ClampUnit(m) * 32767.0f);
        MP_intLUT2[i] = MP_ToU16Clamped(float(std::pow(double(x), double(job.brightnessExp))));
        MP_workLut[i] = float(std::pow(double(x), double(job.contrastExp))) * 65535.0f;
    }
}

// Per channel and source level: the contrast-curve value u (low 16 bits) and
// the brightness-curve value w of the tinted u (high 16 bits). Both depend on
// the level alone, so a pixel reads one entry per channel instead of two
// dependent table reads and the tint.
uint32_t g_daytimeLevels[3][MP_TABLE_SIZE];
// MP_intLUT (the mask curve, 0..32767) at half the width: the pixel loop
// indexes it by luminance at random, and the narrower table stays in cache.
uint16_t g_daytimeMask[MP_TABLE_SIZE];

// Runs after MP_calcPixelDaytime_LutWorker has filled the curve tables.
void MP_calcPixelDaytime_LevelWorker(TaskFuncParams t)
{
    const DaytimeJob &job = *static_cast<const DaytimeJob *>(t.work);
    for (int i = t.first; i < t.end; ++i) {
        g_daytimeMask[i] = uint16_t(MP_intLUT[i]);
        const int64_t u = MP_UnitsToU16(MP_workLut[i]);
        for (int k = 0; k < 3; ++k) {
            const int64_t v = limit(MP_ShiftRightFloor(job.factor[k] * u, 14), 0, 65535);
            const int64_t w = MP_intLUT2[v];  // 0..65535 (a clamped 16-bit conversion)
            g_daytimeLevels[k][i] = uint32_t(u) | (uint32_t(w) << 16);
        }
    }
}

// Integer effect of one pixel, 0..65535 per channel.
inline void daytimePixel(const uint16_t *s, int64_t wr, int64_t wg, int64_t wb, int64_t *out)
{
    const uint32_t e[3] = {g_daytimeLevels[0][s[0]], g_daytimeLevels[1][s[1]], g_daytimeLevels[2][s[2]]};
    int64_t u[3];
    for (int k = 0; k < 3; ++k)
        u[k] = int64_t(e[k] & 0xFFFFu);
    const int64_t m = limit(MP_ShiftRightFloor(wr * u[0] + wg * u[1] + wb * u[2], 14), 0, kLast);
    const int64_t mask = g_daytimeMask[m];
    for (int k = 0; k < 3; ++k) {
        const int64_t w = int64_t(e[k] >> 16);
        out[k] = limit(MP_ShiftRightFloor(w * mask + (32767 - mask) * u[k], 15), 0, 65535);
    }
}

void MP_calcPixelDaytime_Worker(TaskFuncParams t)
{
    const DaytimeJob &job = *static_cast<const DaytimeJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        int64_t e[3];
        daytimePixel(s, wr, wg, wb, e);
        for (int k = 0; k < 3; ++k)
            d[k] = uint16_t(e[k]);
    });
}

void MP_calcPixelDaytime_LayerWorker(TaskFuncParams t)
{
    const DaytimeJob &job = *static_cast<const DaytimeJob *>(t.work);
    const Params *p = t.params;
    const int64_t wr = MP_Weight14(p->lumr), wg = MP_Weight14(p->lumg), wb = MP_Weight14(p->lumb);
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *s, const float *, float *e) {
        int64_t ie[3];
        daytimePixel(s, wr, wg, wb, ie);
        for (int k = 0; k < 3; ++k)
            e[k] = float(ie[k]) * MP_INV65535;
    });
}

} // namespace

int MP_calcPixelColorTemperature(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    float kr, kg, kb;
    temperatureBase(params->p[kTemperatureRowTemperature][0], &kr, &kg, &kb);
    g_temperature.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kComboRow,
                                             KernelName::MP_calcPixelColorTemperature);
    MP_OP_RunTable(MP_calcPixelColorTemperature_LutWorker, MP_OP_Task(params, &g_temperature));

    const float er = kr - (std::fabs(1.0f - kg) - std::fabs(1.0f - kb)) * 0.5f;
    const float eg = kg - (std::fabs(1.0f - kr) - std::fabs(1.0f - kb)) * 0.5f;
    const float eb = kb - (std::fabs(1.0f - kr) - std::fabs(1.0f - kg)) * 0.5f;
    g_temperature.exponents = SMTChannelPowFields{MP_LimitChannelPowExponent(er), MP_LimitChannelPowExponent(eg),
                                                  MP_LimitChannelPowExponent(eb)};
    MP_OP_RunTable(MP_calcChannelPowLut_Worker, MP_OP_Task(params, &g_temperature.exponents));

    MP_OP_RunPixelRows(MP_calcPixelColorTemperature_Worker, MP_calcPixelColorTemperature_LayerWorker,
                       MP_OP_Task(params, &g_temperature), g_temperature.frame);
    return MP_SUCCESS;
}

int MP_calcPixelDaytime(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Hour 0..23.9976; a slider outside 0..1 (or NaN) is held to the ends so
    // that the hourly tables are never read beyond hour 24.
    const float h = MP_ClampUnit(params->p[kDaytimeRowHour][0]) * 24.0f * 0.9999f;
    const int n = int(h);
    const float f = h - float(n);
    const float a = f * kHourTemperature[n + 1] + (1.0f - f) * kHourTemperature[n];
    const float l = f * kHourBrightness[n + 1] + (1.0f - f) * kHourBrightness[n];

    const float kelvin = a * 15500.0f + 1000.0f;
    float gain[3];
    GetRGBFromTemperatur(kelvin, &gain[0], &gain[1], &gain[2]);
    const float mean = (gain[0] + gain[1] + gain[2]) / 3.0f;

    // 1 at full brightness, 3.98 at none (squared once it reaches 1).
    float b = (1.0f - l * 0.5f) * 1.99f + 0.005f;
    if (b >= 1.0f)
        b = b * b;

    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kComboRow,
                                                    KernelName::MP_calcPixelDaytime);

    // Bright images get a contrast exponent above 1, dark ones below.
    const float t = MP_UI_GetAverageLuminance(float(width), float(height), src);
    const float k = (t - 0.5f) * 1.7f + 1.0f;

    g_daytime.frame = frame;
    g_daytime.brightnessExp = b;
    g_daytime.contrastExp = k;
    // A channel whose black-body gain is above the mean is reduced, one below
    // it raised: the tint is the complement of the hour's light colour.
    const int64_t meanFixed = MP_Weight14(mean);
    for (int c = 0; c < 3; ++c)
        g_daytime.factor[c] = meanFixed - MP_Weight14(gain[c]) + 16384;

    const TaskFuncParams tfp = MP_OP_Task(params, &g_daytime);
    MP_OP_RunTable(MP_calcPixelDaytime_LutWorker, tfp);
    MP_OP_RunTable(MP_calcPixelDaytime_LevelWorker, tfp);
    MP_OP_RunPixelRows(MP_calcPixelDaytime_Worker, MP_calcPixelDaytime_LayerWorker, tfp, g_daytime.frame);
    return MP_SUCCESS;
}

MP_KernelRows MP_ColorTemperatureRows()
{
    static constexpr MP_NeutralCondition kNeutralColorTemperature[] = {
        MP_Near(0, 0.35385185f, 0.001f), MP_AtMost(2, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorTemperature).neutralWhen(kNeutralColorTemperature)
            .haloOf(MP_HaloConstant(0)).spline(kTemperatureRowMask).areas(kTemperatureRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelDaytime).haloOf(MP_HaloConstant(0)).spline(kDaytimeRowMask).areas(kDaytimeRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
