// Channel gamma, colour balance and channel mixing. Gamma and balance share one
// rule per pixel (each channel through its own power table) and differ only in
// how the three exponents come from the sliders.
#include "operators/colour/channel_mixing.h"

#include <cmath>

#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

// Gamma, balance and exchange all pass this one index to MP_OP_PrepareFrame, so their row layouts
// must keep the combo row at the same position.
const int kComboRow = kGammaColorRowCombo;

// The row workers receive this whole job, while the table worker receives a pointer to the
// exponents member only.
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

// Exponent of one channel: 1 at the neutral slider 0.5, 1.995 at 0, 0.005 at 1.
inline float gammaExponent(float slider)
{
    // The added 0.005 keeps the exponent above 0 at slider 1. An exponent of 0 would turn every
    // level, black included, into 1.
    return (1.0f - slider) * 1.99f + 0.005f;
}

// ---- Gamma and balance rows -----------------------------------------------------
// The power tables hold 0..1 for exponents >= 0; a slider outside its range can
// give a negative exponent and an infinite entry 0, so the writes clamp.

inline void channelPowEffect(const uint16_t *s, const float *, float *e)
{
    // Source samples are 16-bit and index the tables directly, so the float pixel is not needed.
    // The order red, green, blue must match the tables that MP_calcChannelPowLut_Worker fills.
    e[0] = MP_workLut[s[0]];
    e[1] = MP_splineLut[s[1]];
    e[2] = MP_powerLUT[s[2]];
}

void channelPowPlain(TaskFuncParams t)
{
    const ChannelPowJob &job = *static_cast<const ChannelPowJob *>(t.work);
    MP_OP_PlainRows<MP_WRITE_CLAMPED>(t, job.frame, channelPowEffect);
}

void channelPowMasked(TaskFuncParams t)
{
    const ChannelPowJob &job = *static_cast<const ChannelPowJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, channelPowEffect);
}

// Gamma and balance run identical rows from here on, since their difference is already contained
// in the tables.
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

// Builds the tables for the given exponents and then runs the rows. The rows read nothing but
// these tables for their effect, so the order is fixed.
int runChannelPow(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                  const SMTChannelPowFields &e, MP_TaskFunc plain, MP_TaskFunc masked)
{
    g_powJob.frame = MP_OP_PrepareFrame(width, height, src, dst, p, kComboRow, kernel);
    g_powJob.exponents = e;

    // The two phases get different work pointers, the exponents here and the whole job below. Each
    // worker casts t.work without a check, so the pointer has to fit the worker.
    MP_OP_RunTable(MP_calcChannelPowLut_Worker, MP_OP_Task(p, &g_powJob.exponents));
    MP_OP_RunPixelRows(plain, masked, MP_OP_Task(p, &g_powJob), g_powJob.frame);
    return MP_SUCCESS;
}

// ---- Channel exchange -------------------------------------------------------------

// The three pairwise mixes in their fixed order; every step in single precision.
inline void exchange(float r, float g, float b, float a, float bb, float d, float *out)
{
    // Each step mixes a pair by its factor: 0 leaves the pair alone, 0.5 averages it and 1 swaps
    // it, with the sum of the pair kept. Later steps take the results of earlier ones, so the
    // order matters: (1, 0, 0) with all factors 0.5 goes to (0.5, 0.5, 0), then (0.25, 0.5, 0.25),
    // then (0.25, 0.375, 0.375).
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
    // The mixes are weighted sums without constants, so they work the same on 0..65535 as on the
    // 0..1 floats of the masked worker.
    const ChannelExchangeJob &job = *static_cast<const ChannelExchangeJob *>(t.work);
    MP_OP_ForEachPixel(t, job.frame, [&](int, int, const uint16_t *s, uint16_t *d) {
        float e[3];
        exchange(float(s[0]), float(s[1]), float(s[2]), job.a, job.b, job.d, e);
        // Sliders outside 0..1 can push a mix beyond the range.
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(e[k]);
    });
}

// Works on 0..1 floats.
void MP_calcPixelColorExchange_MaskedWorker(TaskFuncParams t)
{
    const ChannelExchangeJob &job = *static_cast<const ChannelExchangeJob *>(t.work);
    MP_OP_MaskedRows<MP_WRITE_CLAMPED>(t, job.frame, [&](const uint16_t *, const float *o, float *e) {
        exchange(o[0], o[1], o[2], job.a, job.b, job.d, e);
    });
}

} // namespace

// Fills one table per channel for its own index range. t.work must point to the exponents, not to
// a ChannelPowJob. The powers are taken in double and rounded to float once; exponent 1 gives the
// level back, and a positive exponent keeps entry 0 at 0.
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
    // Each slider sets the exponent of its own channel only, unlike in the colour balance.
    const SMTChannelPowFields e{gammaExponent(params->p[kGammaColorRowRed][0]),
                                gammaExponent(params->p[kGammaColorRowGreen][0]),
                                gammaExponent(params->p[kGammaColorRowBlue][0])};
    return runChannelPow(KernelName::MP_calcPixelGammaColor, width, height, src, dst, params, e,
                         MP_calcPixelGammaColor_PlainWorker, MP_calcPixelGammaColor_MaskedWorker);
}

int MP_calcPixelColorBalance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Exponents above 1 darken a channel and those below 1 brighten it. With the first slider at 0
    // and the others at 0.5, gR is 1.995 and the final exponents are 1.995, 0.5025 and 0.5025: red
    // falls while green and blue rise.
    const float gR = gammaExponent(params->p[kColorBalanceRowCyanRed][0]);
    const float gG = gammaExponent(params->p[kColorBalanceRowMagentaGreen][0]);
    const float gB = gammaExponent(params->p[kColorBalanceRowYellowBlue][0]);
    // Each slider also lowers the other two exponents by half its own distance
    // from 1.
    const float eR = gR - (std::fabs(1.0f - gG) + std::fabs(1.0f - gB)) * 0.5f;
    // These use the unmodified gR, gG and gB, so no channel sees an exponent that was already
    // lowered and the three lines can stand in any order.
    const float eG = gG - (std::fabs(1.0f - gB) + std::fabs(1.0f - gR)) * 0.5f;
    const float eB = gB - (std::fabs(1.0f - gG) + std::fabs(1.0f - gR)) * 0.5f;
    // The subtraction can leave the usable range: the first slider at 1 with the others at 0 gives
    // 0.005 - 0.995 = -0.99. The limit is therefore applied after the coupling and before the
    // tables are built.
    const SMTChannelPowFields e{MP_LimitChannelPowExponent(eR), MP_LimitChannelPowExponent(eG),
                                MP_LimitChannelPowExponent(eB)};
    return runChannelPow(KernelName::MP_calcPixelColorBalance, width, height, src, dst, params, e,
                         MP_calcPixelColorBalance_PlainWorker, MP_calcPixelColorBalance_MaskedWorker);
}

int MP_calcPixelColorExchange(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    g_exchangeJob.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kComboRow,
                                             KernelName::MP_calcPixelColorExchange);
    // No table phase here: each output depends on several channels, which a table per channel
    // cannot express.
    g_exchangeJob.a = params->p[kColorExchangeRowRedGreen][0];
    g_exchangeJob.b = params->p[kColorExchangeRowRedBlue][0];
    g_exchangeJob.d = params->p[kColorExchangeRowGreenBlue][0];

    MP_OP_RunPixelRows(MP_calcPixelColorExchange_PlainWorker, MP_calcPixelColorExchange_MaskedWorker,
                       MP_OP_Task(params, &g_exchangeJob), g_exchangeJob.frame);
    return MP_SUCCESS;
}

MP_KernelRows MP_ChannelMixingRows()
{
    // Balance counts as neutral only with the three sliders next to 0.5 and the combo value near
    // 0. The range check names just the first and last slider row, so the three rows must stay
    // adjacent. At 0.501 the exponent is still about 0.998.
    static constexpr MP_NeutralCondition kNeutralColorBalance[] = {
        MP_InRange(kColorBalanceRowCyanRed, kColorBalanceRowYellowBlue, 0.499f, 0.501f),
        MP_AtMost(kColorBalanceRowCombo, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelGammaColor).haloOf(MP_HaloConstant(0)).areas(kGammaColorRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorBalance).neutralWhen(kNeutralColorBalance).haloOf(MP_HaloConstant(0))
            .areas(kColorBalanceRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelColorExchange).haloOf(MP_HaloConstant(0)).areas(kColorExchangeRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
