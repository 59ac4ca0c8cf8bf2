// Colour space conversion in fixed point: coefficients trunc(m * 1024),
// intermediate XYZ in quarter levels, result clamped to 0..65535.
#include "operators/colour/color_space_conversion.h"

#include <algorithm>

#include "engine/mp_types.h"
#include "operators/operator_frame.h"

namespace {

struct SColorSpaceJob
{
    SMTLaunchBlock b;
};

SColorSpaceJob g_job;

// trunc(m * 1024) toward zero. Coefficients are limited to +-2^20 (matrix
// entries of +-1024; the callers' matrices stay below 3.2) and NaN counts as
// 0, so the 64-bit sums below cannot overflow. Within that range the sums
// equal the 32-bit ones.
int64_t coefficient(float m)
{
    return MP_TruncClamp(m * 1024.0f, -1048576, 1048576);
}

void MP_calcPixelColorSpaceConversion_Worker(TaskFuncParams t)
{
    const SColorSpaceJob *j = static_cast<const SColorSpaceJob *>(t.work);
    int64_t k1[9], k2[9];
    for (int i = 0; i < 9; ++i) {
        k1[i] = coefficient(t.params->p[kConversionRowToXYZ][i]);
        k2[i] = coefficient(t.params->p[kConversionRowFromXYZ][i]);
    }
    MP_OP_ForEachPixel(t, j->b, [&](int, int, const uint16_t *s, uint16_t *d) {
        const int64_t r = s[0], g = s[1], b = s[2];
        int64_t xyz[3];
        for (int i = 0; i < 3; ++i)
            xyz[i] = MP_ShiftRightFloor(k1[3 * i] * r + k1[3 * i + 1] * g + k1[3 * i + 2] * b, 8);
        for (int c = 0; c < 3; ++c) {
            int64_t v =
                MP_ShiftRightFloor(k2[3 * c] * xyz[0] + k2[3 * c + 1] * xyz[1] + k2[3 * c + 2] * xyz[2], 12);
            d[c] = uint16_t(std::min<int64_t>(65535, std::max<int64_t>(0, v)));
        }
    });
}

} // namespace

int MP_calcPixelColorSpaceConversion(int width, int height, uint16_t *src, uint16_t *dst,
                                     int srcBytesPerPixel, int dstBytesPerPixel, Params *params)
{
    g_job.b = MP_OP_PlainFrame(width, height, src, dst);
    MP_OP_RunBandedRows(MP_calcPixelColorSpaceConversion_Worker, MP_OP_Task(params, &g_job), height,
                        MP_PROGRESS_NEVER);
    return MP_SUCCESS;
}

MP_KernelRows MP_ColorSpaceConversionRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelColorSpaceConversion).twin().runs(MP_CpuRule::StoredFlag).storedCpuFlag(5)
            .haloOf(MP_HaloConstant(0)),
    };
    return MP_DeclarationsOf(declarations);
}
