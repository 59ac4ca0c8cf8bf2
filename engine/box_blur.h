// The separable box blur family: square windows of 2r+1 x 2r+1 pixels done as
// a horizontal and a vertical running-sum pass, repeated for a number of
// passes so that the result approaches a Gaussian. Members differ in element
// type, channels, edge rule (repeat or wrap around), threading and how the
// kernel size is split over the passes.
//
// Common rules:
// - Source and target may be the same buffer. The first pass reads the
//   source, every later pass the target.
// - The radius of each pass is limited to width - 1 (never to height - 1:
//   rows beyond the image are clamped or wrapped). A radius of 0 blurs
//   nothing; the RGB48 members then copy the source into the target.
// - Integer output: the window mean rounded to the nearest integer,
//   floor((S + r) / (2r + 1)) of the window sum S (toward minus infinity for
//   the signed members), after each half-pass: a flat area keeps its level
//   exactly, whatever the radius and the number of passes.
// - All memory a blur needs is obtained before the target is written: a
//   failed allocation returns MP_OUTOFMEMORY (-1) with the target untouched.
//   Null source or target gives MP_ZEROPOINTER (-2). Empty sizes blur nothing.
// - The "ignored" ints are not read (callers pass their bytes per pixel).
#pragma once

#include <cstdint>

#include "engine/params.h"

// Status of the RGB48 members for a width or height <= 0 (checked first).
#define MP_BLUR_INVALIDSIZE (-99)

// ---- Multithreaded members (thread pool: row bands, then column stripes) ----

// 16-bit plane. Radii: e = ceil(size / passes) per pass while the size lasts
// (size 10, 3 passes: 4, 4, 2).
int MP_MT_BlurUnsignedShortBufferKernelSize(int kernelSize, int passes, int width, int height,
                                            const uint16_t *source, uint16_t *target, int ignored,
                                            int bytesPerPixel);
// Rows [y0, y1) of what MP_MT_BlurUnsignedShortBufferKernelSize(kernelSize,
// passes) makes of the plane v = 4 ((source - stretchFrom) 16383 /
// stretchRange) in integers, the stretch of MP_MT_NormalizeUnsignedShortBuffer
// (every source value within stretchFrom .. stretchFrom + stretchRange,
// stretchRange up to 65535), or v = source when stretchRange is 0, the same
// values, written to the rows [y0, y1) of target, a plane other than the
// source. Runs on the calling thread, for bands of rows that its caller
// spreads over threads; the band reads the source rows up to the sum of the
// radii beyond it. MP_OUTOFMEMORY when its band buffers cannot be had or a
// radius is beyond 16383 (the target then is not complete).
// The rounded window mean floor((s + r) / (2r + 1)) of a sum s of 2r + 1
// values 0..65535, for r up to MP_BOX_BAND_SINGLE_RADIUS, in single
// precision: s + r + 1/2 is exact (below 2^23), and the product with the
// rounded reciprocal is within 65536 (2^-23 + 2^-48) < 2^-7 + 2^-31 of the
// exact quotient, which lies at least 1/2 / (2r + 1) > 2^-7 + 2^-31 from the
// integers on either side, so truncating gives the exact floor. The banded
// plane blur rounds its lanes with this expression.
#define MP_BOX_BAND_SINGLE_RADIUS 30
inline uint16_t MP_BoxBandMeanSingle(int32_t s, int r)
{
    return uint16_t(int32_t((float(s) + (float(r) + 0.5f)) * (1.0f / (2.0f * float(r) + 1.0f))));
}
int MP_BlurUnsignedShortRowsKernelSize(int kernelSize, int passes, int width, int height, const uint16_t *source,
                                       int stretchFrom, int stretchRange, uint16_t *target, int y0, int y1);
// 16-bit plane, radius size / passes; the caller's temp holds width x height values.
int MP_MT_BlurUnsignedShortBufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                                    const uint16_t *source, uint16_t *target, int ignored1,
                                                    int ignored2, uint16_t *temp);
// Signed 16-bit plane, radius size / passes.
int MP_MT_BlurShortBufferKernelSize(int kernelSize, int passes, int width, int height, const int16_t *source,
                                    int16_t *target, int ignored, int bytesPerPixel);
int MP_MT_BlurShortBufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                            const int16_t *source, int16_t *target, int ignored1, int ignored2,
                                            int16_t *temp);
// RGB48, radius size / passes; MP_BLUR_INVALIDSIZE for an empty size.
int MP_MT_BlurRGB48BufferKernelSize(int kernelSize, int passes, int width, int height, const uint16_t *source,
                                    uint16_t *target, int ignored, int bytesPerPixel);
// The caller's temp holds width x height x 3 values.
int MP_MT_BlurRGB48BufferKernelSizeWithTemp(int kernelSize, int passes, int width, int height,
                                            const uint16_t *source, uint16_t *target, int ignored1,
                                            int ignored2, uint16_t *temp);
// Three 16-bit components per pixel of which the first and third are blurred;
// the middle component of the target is never written.
int MP_MT_BlurGradientBufferKernelSize(int kernelSize, int passes, int width, int height,
                                       const uint16_t *source, uint16_t *target, int ignored, int bytesPerPixel);
// Three floats per pixel: horizontal window sums, vertical window sums times
// 1 / (2r+1)^2, no clamping.
int MP_MT_BlurFloatRGBBufferKernelSize(int kernelSize, int passes, int width, int height, const float *source,
                                       float *target, int ignored, int bytesPerPixel);

// ---- Single-threaded members ---------------------------------------------------

// Float plane, radius size / passes, window means; negative results become 0.
int MP_BlurFloatBufferKernelSize(int kernelSize, int passes, int width, int height, const float *source,
                                 float *target, int ignored, int bytesPerPixel);
// The members below that take a record read two of its rows.
enum { kBlurRowSize, kBlurRowPasses };
// Signed 16-bit plane; kernel size p[kBlurRowSize][0], passes
// trunc(p[kBlurRowPasses][0]), radius trunc(size / passes); edges repeated.
int MP_BlurShortBuffer(int width, int height, const int16_t *source, int16_t *target, int ignored,
                       int bytesPerPixel, const Params *params);
// As MP_BlurShortBuffer with wrap-around at all four edges (seamless tiles);
// nothing when the radius or the pass count is below 1.
int MP_BlurShortBufferSeamless(int width, int height, const int16_t *source, int16_t *target, int ignored,
                               int bytesPerPixel, const Params *params);
// 16-bit plane with wrap-around; total T = trunc(p[kBlurRowSize][0]) spread
// over n = trunc(p[kBlurRowPasses][0]) passes of at most (T + 1) / n each (total 5, 2 passes:
// 3, 2); passes of radius 0 are skipped.
int MP_BlurUnsignedShortBufferSeamless(int width, int height, const uint16_t *source, uint16_t *target,
                                       int ignored, int bytesPerPixel, const Params *params);
