// Threshold maps of RGB48 images: one byte per pixel, level 0..3 against the
// 17 %, 50 % and 83 % luminance quantiles of the image, so that two exposures
// of one scene give nearly the same map. Builder, box smoothing and the
// counts of equal bytes that the alignment searches compare maps with.
// Maps are width * height bytes, rows without padding; callers own them.
#pragma once

#include <cstdint>

#include "engine/thread_pool.h"

// Builds the map of the image and returns the three quantile thresholds as
// fractions of full scale (each output may be null). Uses the core's current
// luminance weights.
void MP_CalcMTB(const uint16_t *image, uint8_t *map, int width, int height, float *q17, float *q50, float *q83);
void MP_UI_CalcMTB(const uint16_t *image, uint8_t *map, int width, int height, float *q17, float *q50,
                   float *q83);

// Box smoothing in place: the horizontal pass writes the scratch buffer
// (width * height bytes), the vertical pass writes back into the map. Levels
// are averaged over 2r samples per axis (x - r + 1 .. x + r, clamped at the
// borders) and truncated. Radius 2 on maps wider and higher than 4 takes the
// specialised routine. Nothing happens for radius <= 0 or when the row
// buffer cannot be allocated.
void MP_UI_SmoothMTB(int radius, int width, int height, uint8_t *map, uint8_t *scratch);
void MP_SmoothMTBBox(int radius, int width, int height, uint8_t *map, uint8_t *scratch);
// Radius 2; maps of 4 or fewer columns or rows go through MP_SmoothMTBBox.
void MP_SmoothMTB2(int width, int height, uint8_t *map, uint8_t *scratch);

// Share of positions where both maps hold the same byte; 0 when a map is null.
float MP_CompareMTB(const uint8_t *a, const uint8_t *b, int width, int height);
// The same on the thread pool, one band of rows per thread.
float MP_UI_CompareMTB(const uint8_t *a, const uint8_t *b, int width, int height);
// Worker of MP_UI_CompareMTB: counts the equal bytes of rows first..end-1 into
// its band's counter (tfp.i4).
void MP_MT_CompareMTBRows(TaskFuncParams tfp);
// Equal bytes at every fourth column of every fourth row, divided by
// width * height / 16 (not by the positions visited, so sizes that are no
// multiples of 4 can give more than 1).
float MP_CompareMTBSampled(const uint8_t *a, const uint8_t *b, int width, int height);

// Builds the image's map into map, smooths it with radius 2 (scratch) and
// returns MP_CompareMTB(reference, map).
float MP_UI_MatchMTB(const uint8_t *reference, uint8_t *scratch, uint8_t *map, const uint16_t *image, int width,
                     int height);
