// Image statistics of an RGB48 image as single numbers: noise, mean level,
// tonal spread, colourfulness, fine detail and sharpness. The post-processing
// dock measures the original and the processed image with them; exposure
// preparation chooses its automatic denoise strength from the noise estimate.
//
// Every estimate cuts the rows into bands (the engine's thread count, at most
// 32), runs one worker per band on the thread pool, waits, adds the bands'
// partial sums in band order in single precision and normalises (the noise
// and sharpness of a small image, such as the detail estimate's smaller
// reductions, run the same bands on the calling thread). Each takes
// the engine lock for its whole run. A null image, or one in which nothing
// is sampled, gives 0 (never NaN). With the engine's debug output on (and
// playback off) each prints a timing line.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"

#define MP_QUALITY_MAX_BANDS 32

// The band count of the estimates: the thread count, 1..32.
int MP_QualityBandCount();
// Rows [start, end) of band i of n over height rows: end = trunc((i + 1) *
// height / n) in floating point, at most height; band 0 starts at 0 and every
// band at the end of the one before. Bands may be empty when n > height.
void MP_QualityBandRows(int i, int n, int height, int *start, int *end);
// Queues worker once per band with first/end set to the band's rows and i4
// to the band index (the other fields as given), then waits. Returns n.
int MP_RunQualityBands(MP_TaskFunc worker, TaskFuncParams tfp, int height);

// Mean level 0..1 with clipped tones weighted down: per channel value v of
// every second row and column, w = 1 - t^8 with t = |v - 32768| / 32768;
// sum(v w) / 65535 / max(sum(w), 0.001).
float MP_UI_QualityEstimateGamma(int width, int height, const uint16_t *image);

// Interquartile range and median of the 14-bit luminance over every third row
// and column. Null outputs are skipped.
void MP_UI_QualityEstimateBrillance(int width, int height, const uint16_t *image, float *range, float *median);

// Quantiles p1..p3 of the 14-bit luminance (R wr + G wg + B wb) >> 16, with
// the integer weights 16384 x the engine's luminance weights, over every
// step-th row and column (a step below 1 counts as 1). A quantile is the
// first bin i (as i / 16384) whose running count reaches trunc(count x p);
// one landing in bin 0 is reported as 1/16384. Nothing sampled gives 0.
void MP_GetLuminanceQuantiles(const uint16_t *image, int width, int height, float p1, float p2, float p3,
                              float *q1, float *q2, float *q3, int step);

// Noise (flat areas) and sharpness (detailed areas): the mean absolute 3 x 3
// Laplacian of the luminance plane, weighted by the inverse of the local
// detail map for the noise and by the detail map for the sharpness, over
// every step-th row and column from row and column 1 (a step below 1 counts
// as 1). image2 is not read (callers pass the image). rebuildDetailTable asks
// the detail map for a new curve table; log allows the timing line. Null
// outputs are not computed; no memory for the planes gives 0.
void MP_UI_QualityEstimateDeNoiseSharpen(int width, int height, const uint16_t *image, const uint16_t *image2,
                                         int step, bool rebuildDetailTable, float *noise, float *sharpness,
                                         bool log);

// Colourfulness 0..0.57735: sqrt(0.33333 x the level-weighted mean of the
// chroma range max(|R - B|, |R - G|, |G - B|) / 65535).
float MP_UI_QualityEstimateColor(int width, int height, const uint16_t *image);

// Detail that survives reduction: the highest sharpness of the image reduced
// by 4, 8, 16, 32 and 64 (scales below 16 pixels skipped; an image narrower
// or lower than 64 pixels gives 0). 0.01 without scratch memory.
float MP_UI_QualityEstimateDetails(int width, int height, const uint16_t *image);

// The noise estimate's raw sum: |3 x 3 Laplacian| of R + G + B over every
// step-th row and column from row and column 1 (step >= 1), added per band
// in single precision and over the bands in band order.
float MP_QualityChannelSumLaplacian(int width, int height, const uint16_t *image, int step);
