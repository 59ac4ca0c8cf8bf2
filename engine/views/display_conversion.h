// RGB48 -> display pixels: the scaled exposure, benchmark and weight-map views,
// the whole-image ARGB32 / RGB24 conversions and the two small fixed views of
// the post-processing dock. Output words are 0xAARRGGBB, always opaque; the
// display byte of a 16-bit channel is its high byte (value >> 8, no rounding).
#pragma once

#include <cstdint>

// Scaled views: view width W, height H and pitch P (pixels), source width SW,
// source height SH, source rectangle x0, y0 .. x1, y1 in source pixels. Nearest
// neighbour, 14-bit fixed point along x. Nothing is written for a null buffer,
// W <= 0, H <= 0 or a non-finite argument. Source reads are clamped to the
// SW x SH image, so a rectangle reaching past the image repeats its edge.
// gammaFlag 1 rebuilds the gamma display table and maps each channel through it.
void MP_UI_CalcExposureView(float W, float H, float P, float SW, float SH,
                            float x0, float y0, float x1, float y1,
                            const uint16_t *source, uint32_t *out, int gammaFlag);
void MP_UI_CalcBenchmarkView(float W, float H, float P, float SW, float SH,
                             float x0, float y0, float x1, float y1,
                             const uint16_t *source, uint32_t *out);
// Grey g = clamp((w + 2 * DT[d + 32768]) >> 8, 0, 255) from the weight plane w
// and the de-ghost plane d, DT being the difference curve table.
void MP_UI_CalcMonoMapView(float W, float H, float P, float SW, float SH,
                           float x0, float y0, float x1, float y1,
                           const uint16_t *weight, const int16_t *deghost, uint32_t *out);

// Whole-image conversions on the thread pool (one row band per thread); target
// rows have no padding. Nothing happens for a null buffer or a size <= 0.
void MP_UI_ConvertRGB48ToARGB32(int width, int height, const uint16_t *source, uint32_t *target);
void MP_UI_ConvertRGB48ToRGB24(int width, int height, const uint16_t *source, uint8_t *target);

// The process-wide gamma display table, 65536 ints:
// T[i] = trunc(float((i / 65535)^gamma) * 65535) with gamma = MP_UI_GetGamma().
// Rebuilt completely on every call (GUI thread, between calculations); returns
// the table. Shared with the compare views.
const int32_t *MP_BuildGammaDisplayTable();

// Post-processing dock: the view of a new project (background colour with a
// divider at column width >> 1). 0, or -2 for a null output.
int MP_UI_FillEmptyView(uint32_t *out, int width, int height, int pitch);
// A 1:1 window of the full-size before/after images around (relX, relY):
// layout 0 one continuous window split at width >> 1, layout 1 the same area
// side by side; frame != 0 adds a dashed frame. 0, or -2 for a null buffer.
// Views narrower or lower than 2 pixels are left unchanged.
int MP_UI_CalcBeforeAfterDetailView(uint32_t *out, int width, int height, int pitch,
                                    float relX, float relY, int imageWidth, int imageHeight,
                                    const uint16_t *before, const uint16_t *after, int layout, int frame);
