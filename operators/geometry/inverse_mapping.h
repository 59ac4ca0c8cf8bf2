// The one row worker and driver skeleton of the resampling operators (lens,
// rotation, keystone, distortions, waves): every target pixel asks the
// operator's mapping for its effect colour, read from anywhere in the source,
// and the result is built in the scratch block, so that the source stays
// unchanged while the rows are computed and source and target may be one
// buffer.
//
// A job is a struct that starts with an SMTLaunchBlock named `frame` (its
// dst is the scratch image) and has
//     void pixel(int x, int y, int v[3]) const;
// filling the effect colour on the 16-bit scale (0..65535; black outside the
// source). With `kFloatPlain` true the plain worker writes MP_ToU16 of the
// value on the 0..1 scale (the operators whose plain path converts through
// floats), otherwise the integers as they are.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "engine/pixel_sampling.h"
#include "operators/operator_frame.h"

// A job may also have
//     Row row(int y) const;  void pixel(const Row &r, int x, int y, int v[3]) const;
// where Row holds what its mapping computes once per row, the same values the
// per-pixel form computes at every pixel of the row.
template <class Job, class = void> struct MP_OP_HasRowTerms : std::false_type
{
};
template <class Job>
struct MP_OP_HasRowTerms<Job, std::void_t<decltype(std::declval<const Job &>().row(0))>> : std::true_type
{
};

// One row y of a mapping, the effect colour of each pixel from pixel(x, v):
// plain stores it, masked composes it over the source pixel (area weight,
// blend mode, opacity).
template <class Job, bool Masked, class Pixel>
__attribute__((always_inline)) inline void MP_OP_MapOneRow(const Job &j, const TaskFuncParams &t, int y,
                                                           Pixel &&pixel)
{
    const SMTLaunchBlock &b = j.frame;
    const int w = b.width;
    const uint16_t *s = b.src + int64_t(y) * w * 3;
    uint16_t *d = b.dst + int64_t(y) * w * 3;
    for (int x = 0; x < w; ++x, s += 3, d += 3) {
        int v[3];
        pixel(x, v);
        if (!Masked) {
            for (int k = 0; k < 3; ++k)
                d[k] = Job::kFloatPlain ? MP_ToU16(float(v[k]) * MP_INV65535) : uint16_t(v[k]);
            continue;
        }
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        const float e[3] = {float(v[0]) * MP_INV65535, float(v[1]) * MP_INV65535, float(v[2]) * MP_INV65535};
        float c[3];
        MP_OP_ComposeMasked(c, o, e, x, y, b, t.params);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    }
}

// One row stripe of a mapping.
template <class Job, bool Masked>
void MP_OP_MapRows_Worker(TaskFuncParams t)
{
    const Job &j = *static_cast<const Job *>(t.work);
    for (int y = t.first; y < t.end; ++y) {
        if constexpr (MP_OP_HasRowTerms<Job>::value) {
            const auto r = j.row(y);
            MP_OP_MapOneRow<Job, Masked>(j, t, y, [&](int x, int v[3]) { j.pixel(r, x, y, v); });
        } else {
            MP_OP_MapOneRow<Job, Masked>(j, t, y, [&](int x, int v[3]) { j.pixel(x, y, v); });
        }
    }
}

// Driver skeleton. Reads the combo row and prepares the areas, lets `setup`
// fill the job (and run its table phases), runs the plain or the masked
// worker band by band. The workers read only the source, so a target apart
// from it takes the rows directly; a target that shares bytes with the
// source gets them through the scratch image (null: -1, target untouched),
// copied over at the end. Images are always RGB48 (6 bytes a pixel), whatever
// the pixel-size arguments say.
template <class Job, class Setup>
int MP_OP_RunScratchRows(Job &job, int width, int height, uint16_t *src, uint16_t *dst, Params *p, int comboRow,
                         const char *kernel, MP_ProgressCadence cadence, MP_TaskFunc plain, MP_TaskFunc masked,
                         Setup &&setup)
{
    const size_t bytes = MP_PixelCount(width, height) * 6u;
    const bool direct = MP_OP_Apart(src, dst, bytes);
    uint16_t *out = direct ? dst : static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!out)
        return MP_OUTOFMEMORY;
    job.frame = MP_OP_PrepareFrame(width, height, src, out, p, comboRow, kernel);
    const TaskFuncParams tfp = MP_OP_Task(p, &job);
    setup(tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(job.frame, p) ? masked : plain, tfp, height, cadence);
    if (!direct)
        MP_OP_CopyRows(dst, out, width, height);
    return MP_SUCCESS;
}

// The same with the mapping row worker above.
template <class Job, class Setup>
int MP_OP_RunMapping(Job &job, int width, int height, uint16_t *src, uint16_t *dst, Params *p, int comboRow,
                     const char *kernel, MP_ProgressCadence cadence, Setup &&setup)
{
    return MP_OP_RunScratchRows(job, width, height, src, dst, p, comboRow, kernel, cadence,
                                MP_OP_MapRows_Worker<Job, false>, MP_OP_MapRows_Worker<Job, true>, setup);
}

// ---- Readers on the 16-bit scale -------------------------------------------------

// Bilinear (14-bit weights, clamped neighbours) of all three channels.
inline void MP_OP_ReadBilinear(const SMTLaunchBlock &b, float x, float y, int v[3])
{
    MP_tex2D16intBilinearInt(x, y, b.width, b.height, b.src, &v[0], &v[1], &v[2]);
}

// The same for one channel c.
inline int MP_OP_ReadBilinearChannel(const SMTLaunchBlock &b, float x, float y, int c)
{
    return mp_sampling::lerp(mp_sampling::cornersClamped(x, y, b.width, b.height, b.src), c);
}

// The inside test of the mappings: 0 <= x < W and 0 <= y < H, the last column
// and row included (their right and lower neighbours are clamped); NaN fails.
inline bool MP_OP_Inside(float x, float y, float W, float H)
{
    return x >= 0.0f && x < W && y >= 0.0f && y < H;
}

// The clamped bilinear read of a position known to lie inside (0 <= x < W,
// 0 <= y < H): the integer parts need no limit below, the weights lie in
// 0..16383, so both steps of every channel stay below 2^30 and 32-bit sums
// give the 64-bit reader's values.
__attribute__((always_inline)) inline void MP_OP_ReadBilinearInside(const SMTLaunchBlock &b, float x, float y, int v[3])
{
    const int w = b.width, h = b.height;
    const int ix = int(x), iy = int(y);
    const int fx = int(MP_Weight14(x - float(ix))), fy = int(MP_Weight14(y - float(iy)));
    const int xb = ix + 1 > w - 1 ? w - 1 : ix + 1;
    const int yb = iy + 1 > h - 1 ? h - 1 : iy + 1;
    const uint16_t *ra = b.src + int64_t(iy) * w * 3, *rb = b.src + int64_t(yb) * w * 3;
    const uint16_t *p00 = ra + ix * 3, *p10 = ra + xb * 3, *p01 = rb + ix * 3, *p11 = rb + xb * 3;
    for (int c = 0; c < 3; ++c) {
        const int left = (fy * p01[c] + (16384 - fy) * p00[c]) >> 14;
        const int right = (fy * p11[c] + (16384 - fy) * p10[c]) >> 14;
        v[c] = (fx * right + (16384 - fx) * left) >> 14;
    }
}

// The same for one channel c.
inline int MP_OP_ReadBilinearChannelInside(const SMTLaunchBlock &b, float x, float y, int c)
{
    const int w = b.width, h = b.height;
    const int ix = int(x), iy = int(y);
    const int fx = int(MP_Weight14(x - float(ix))), fy = int(MP_Weight14(y - float(iy)));
    const int xb = ix + 1 > w - 1 ? w - 1 : ix + 1;
    const int yb = iy + 1 > h - 1 ? h - 1 : iy + 1;
    const uint16_t *ra = b.src + int64_t(iy) * w * 3 + c, *rb = b.src + int64_t(yb) * w * 3 + c;
    const int left = (fy * rb[ix * 3] + (16384 - fy) * ra[ix * 3]) >> 14;
    const int right = (fy * rb[xb * 3] + (16384 - fy) * ra[xb * 3]) >> 14;
    return (fx * right + (16384 - fx) * left) >> 14;
}

// Inside test and read in one: black outside.
__attribute__((always_inline)) inline void MP_OP_ReadOrBlack(const SMTLaunchBlock &b, float x, float y, int v[3])
{
    if (MP_OP_Inside(x, y, float(b.width), float(b.height))) {
        MP_OP_ReadBilinearInside(b, x, y, v);
    } else {
        v[0] = v[1] = v[2] = 0;
    }
}

// trunc(v) toward zero, for table indices and angle steps: NaN and values
// beyond the int range give 0 instead of an undefined conversion.
inline int MP_OP_TruncToInt(float v)
{
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return 0;
    return int(v);
}

// Sine-table lookup in MP_workLut as MP_calcSinTable_Worker fills it: an
// angle a (radians) is step n = MP_OP_TruncToInt(a * 10430.378) (65536 steps a
// turn), masked as two's complement so that negative angles wrap.
inline int MP_OP_AngleStep(float a)
{
    return MP_OP_TruncToInt(a * 10430.378f);
}
inline float MP_OP_TableSin(int n)
{
    return MP_workLut[n & 0xFFFF];
}
inline float MP_OP_TableCos(int n)
{
    return MP_workLut[(n + 16384) & 0xFFFF];
}
