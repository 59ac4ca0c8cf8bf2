// The pointwise HDR weights: a constant weight and six fast weights that look
// the pixel's luminance, brightest channel or colour spread up in a
// 65536-entry table.
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "exposure/hdr_weights.h"
#include "operators/operator_frame.h"

namespace {

// Computes one 16-bit weight per RGB48 pixel from settings in the parameter rows. Each entry point
// stores its inputs in the shared work block, fills a table with the weight formula for every
// 16-bit key, then runs band workers that reduce a pixel to a key and look it up; the constant
// weight needs no table. The order is fixed, because the workers read the block and tables that
// earlier steps filled. Both are global, so two runs must not overlap.
HDRWeightWorkBlock &block() { return MP_hdrWorkBlock; }

// The family's inputs of a run: dn, wp, bp and the exponent row.
void readTerms(const Params *p, int width, int height, const uint16_t *src, uint16_t *dst)
{
    HDRWeightWorkBlock &b = block();
    b.width = width;
    b.height = height;
    b.source = src;
    b.target = dst;
    b.dn = p->p[kHDRRowDayNight][0];
    b.wp = MP_HDR_WeightPower(p->p[kHDRRowWeight][0]);
    b.bp = MP_HDR_EdgeExponent(p->p[kHDRRowEdge][0]);
    b.exponent = p->p[kHDRRowExponent][0];
}

// Table L (output encoding) in the scratch block; entry i from v(i).
uint16_t *tableL() { return static_cast<uint16_t *>(const_cast<uint16_t *>(block().table16)); }

// ---- Table workers --------------------------------------------------------------------

template <class V>
void fillL(TaskFuncParams t, V &&v)
{
    // A task writes just the entries first to end - 1, so tasks with disjoint ranges share the
    // table without a lock.
    uint16_t *L = tableL();
    for (int i = t.first; i < t.end; ++i)
        L[i] = MP_HDR_Encode(v(i));
}

void entropyLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    fillL(t, [&](int i) {
        const float l = MP_pow(MP_HDR_Unit(i), b.exponent);
        // The second factor pulls the peak below dn: with dn = 0.5 and wp and exponent 1, l = 0.5
        // gives 0.5 but l = 0.25 gives 0.75 * 0.75 = 0.5625.
        return (1.0f - MP_fabs(b.dn - l)) * MP_fabs(1.0f - l) * b.wp * b.exponent;
    });
}

void maxEntropyLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    fillL(t, [&](int i) {
        // The offset keeps x above zero for the logarithm: i = 0 gives about 1.5e-8, i = 65535
        // about 0.999.
        const float x = (float(i) * 0.999f + 0.001f) / 65535.0f;
        const float l = MP_pow(x, b.exponent);
        const float e = -l * MP_log2(l);  // l = 0 (a huge exponent) gives NaN, encoded as 0
        // dn is compared with the entropy term e, not with l: l = 0.5 gives e = 0.5, so dn = 0.5
        // yields 0.5 * wp.
        return (1.0f - MP_fabs(b.dn - e)) * e * b.wp;
    });
}

void absDistLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    fillL(t, [&](int i) {
        const float l = MP_HDR_Unit(i);
        const float a = 1.0f + 0.5f * b.dn;
        // The exponent is a plain factor here, not a power. With dn = 0.5, a is 1.25, and l = 0.5
        // gives 0.75 / 1.25 = 0.6 times wp and exponent.
        return (1.0f - MP_fabs(b.dn - l)) * b.wp * (MP_fabs(a - l) * b.exponent / a);
    });
}

void distanceLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    fillL(t, [&](int i) {
        const float l = MP_pow(MP_HDR_Unit(i), b.exponent);
        // A tent around middle grey: l = 0.5 gives log2(2) = 1, l = 0.25 gives log2(1.5) = 0.585,
        // and both ends give log2(1) = 0, all before the power bp.
        const float d = MP_pow(MP_log2(1.0f + (1.0f - 2.0f * MP_fabs(0.5f - l))), b.bp);
        return (1.0f - MP_fabs(b.dn - d)) * d * b.wp;
    });
}

// T1 = MP_powerLUT, T2 = MP_auxLUT.
void spreadLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    for (int i = t.first; i < t.end; ++i) {
        const float u = MP_HDR_Unit(i);
        // Both factors stay floats, since spreadRows looks them up with different keys and encodes
        // only their product.
        MP_powerLUT[i] = MP_pow(u, b.bp);
        MP_auxLUT[i] = (1.0f - MP_fabs(b.dn - MP_pow(u, b.exponent))) * b.wp;
    }
}

// ---- Band workers -----------------------------------------------------------------------

template <class Key>
void mapRows(TaskFuncParams t, Key &&key)
{
    const HDRWeightWorkBlock &b = block();
    const uint16_t *L = b.table16;
    for (int y = t.first; y < t.end; ++y) {
        // Rows are packed without padding, three samples per source pixel and one per target
        // pixel. The offset is computed in 64 bits so that large pictures do not overflow an int.
        const int64_t row = int64_t(y) * b.width;
        const uint16_t *s = b.source + row * 3;
        uint16_t *d = b.target + row;
        for (int x = 0; x < b.width; ++x, s += 3)
            d[x] = L[key(s)];
    }
}

void averageRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    for (int y = t.first; y < t.end; ++y) {
        uint16_t *d = b.target + int64_t(y) * b.width;
        for (int x = 0; x < b.width; ++x)
            d[x] = b.constant;
    }
}

// Luminance key at F = 16383, masked to 16 bits (the entropy operator's rule).
void lumMaskedRows(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16383.0f);
    // The mask wraps instead of limiting: a sum of 65540 becomes key 4, not 65535.
    mapRows(t, [&](const uint16_t *s) { return int(MP_HDR_Lum(s, w) & 0xFFFF); });
}

// Luminance key at F = 16383, limited to the table (weights summing to more
// than 1 would index past it).
void lumClampedRows(TaskFuncParams t)
{
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16383.0f);
    mapRows(t, [&](const uint16_t *s) { return MP_HDR_LumClamped(s, w); });
}

void maxChannelRows(TaskFuncParams t)
{
    // The maximum of three 16-bit samples always fits the table, so this key needs no limit.
    mapRows(t, [](const uint16_t *s) { return int(std::max(s[0], std::max(s[1], s[2]))); });
}

inline int clamp16(int64_t v) { return int(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

// Each channel difference weighted by the luminance weight of the third channel.
void spreadRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const MP_HDR_LumWeights w = MP_HDR_Weights(t.params, 16384.0f);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * b.width;
        const uint16_t *s = b.source + row * 3;
        uint16_t *d = b.target + row;
        for (int x = 0; x < b.width; ++x, s += 3) {
            const int64_t r = s[0], g = s[1], bl = s[2];
            // The shift by 14 undoes the scale of 16384. With weights 0.3, 0.6 and 0.1, the pixel
            // 40000, 20000, 20000 gives about 20000 * 0.1 + 20000 * 0.6 = 14000; a grey pixel
            // gives 0.
            const int64_t sp = (std::abs(r - g) * w.b + std::abs(r - bl) * w.g + std::abs(g - bl) * w.r) >> 14;
            const int l = MP_HDR_LumClamped(s, w);
            d[x] = MP_HDR_Encode(std::min(1.0f, MP_powerLUT[clamp16(sp)] * MP_auxLUT[l]));
        }
    }
}

int runTable(int width, int height, uint16_t *src, uint16_t *dst, Params *p, MP_TaskFunc lut, MP_TaskFunc rows)
{
    uint16_t *L = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(MP_TABLE_SIZE) * sizeof(uint16_t)));
    if (!L)
        return MP_OUTOFMEMORY;
    readTerms(p, width, height, src, dst);
    // Has to be set before either phase runs: the table workers write and the band workers read
    // through this pointer.
    block().table16 = L;
    MP_HDR_RunTable(lut, p);
    MP_HDR_RunBands(rows, p, height);
    return MP_HDR_Status();
}

} // namespace

int MP_calcPixelHDRaverage(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    readTerms(p, width, height, src, dst);
    // The row value is used directly, limited to 0..1, rather than through b.wp, which holds the
    // converted weight.
    block().constant = MP_HDR_Encode(MP_clamp(p->p[kHDRRowWeight][0], 0.0f, 1.0f));
    MP_HDR_RunBands(averageRows, p, height);
    return MP_HDR_Status();
}

int MP_calcPixelFastHDRentropy(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runTable(width, height, src, dst, p, entropyLut, lumMaskedRows);
}

int MP_calcPixelFastHDRmaxentropy(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runTable(width, height, src, dst, p, maxEntropyLut, maxChannelRows);
}

int MP_calcPixelFastHDRabsdist(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runTable(width, height, src, dst, p, absDistLut, lumClampedRows);
}

int MP_calcPixelFastHDRrgbabsdist(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    // Shares the table of the luminance variant; only the key differs, so a saturated blue counts
    // as bright here.
    return runTable(width, height, src, dst, p, absDistLut, maxChannelRows);
}

int MP_calcPixelFastHDRdistance(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runTable(width, height, src, dst, p, distanceLut, lumClampedRows);
}

int MP_calcPixelFastHDRrgrbgb(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    readTerms(p, width, height, src, dst);
    MP_HDR_RunTable(spreadLut, p);
    MP_HDR_RunBands(spreadRows, p, height);
    return MP_HDR_Status();
}
