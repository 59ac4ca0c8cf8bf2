// Multithreaded helpers on 16-bit one-channel maps and RGB48 images that the
// mask operators, the chain's mask confinement and several detail operators
// are built from. Maps are width x height values without row padding.
//
// Every helper cuts the rows into stripes on the thread pool and returns when
// all of them are done. They share one work block and the process-wide detail
// curve table, so only one helper of this family may run at a time (the
// engine runs one operator at a time).
#pragma once

#include <cstdint>

#include "engine/params.h"
#include "engine/thread_pool.h"

// Entries of the detail curve table.
#define MP_DETAIL_TABLE_SIZE 524288

// Luminance plane of the RGB48 source: (R*wr + G*wg + B*wb) >> 14 with the
// record's lumr/lumg/lumb as 14-bit weights. The smoothed copy (or null) is
// only read while the pre-smoothing flags are above 0.
void MP_MT_CalcLuminanceMap(const uint16_t *source, const uint16_t *smoothed, uint16_t *map, int width, int height,
                            Params *params);

// In-place box blur of the map: nothing below radius 1, one pass up to
// radius 1, two above; wraps around horizontally in panorama mode.
void MP_BlurUnsignedShortBuffer(uint16_t *map, int width, int height, float radius);
// The same with the caller's temporary plane (width x height values).
void MP_BlurUnsignedShortBufferWithTemp(uint16_t *map, int width, int height, float radius, uint16_t *temp);

// Stretches the map to 0..65532: c = (v - min) * 16383 / (max - min), v = 4c.
// A flat map (max <= min) stays as it is.
void MP_MT_NormalizeUnsignedShortBuffer(uint16_t *map, int width, int height, Params *params);
// v = 65535 - v when invert is non-zero.
void MP_MT_InvertUnsignedShortBuffer(uint16_t *map, int width, int height, int invert, Params *params);
// mask = min(mask, criterion) per value.
void MP_MT_IntersectMask(uint16_t *mask, const uint16_t *criterion, int width, int height, Params *params);
// Shows the mask as grey over the image with opacity 0..16384 (14-bit);
// nothing at 2 and below.
void MP_MT_BlendMaskPreview(uint16_t *image, const uint16_t *mask, int width, int height, int opacity,
                            Params *params);
// Confines the image's change since the snapshot to the mask:
// image = (image * m + snapshot * (16384 - m)) >> 14, m = mask >> 2.
// Nothing when a pointer is null.
void MP_MT_BlendThroughMask(int width, int height, const uint16_t *snapshot, uint16_t *image, const uint16_t *mask);

// Local detail map of a luminance plane from the weighted 3x3 variance through
// the detail curve table. strength 0..1; bias -1..1 brightens the mask in the
// highlights (> 0) or shadows (< 0); a negative sign complements the result.
// rebuild = false reuses the table of the previous call with the same
// strength; rebuild = true makes the table for this strength, unless the
// table already holds it. jobCount is the number of row stripes (< 1 counts as 1).
void MP_MT_CalcDetailMap(float strength, float bias, float sign, bool rebuild, int jobCount, int width, int height,
                         const uint16_t *luminance, uint16_t *map, Params *params);
// The same, with the least and the greatest value of the map made as its
// rows are (those MP_MT_NormalizeUnsignedShortBuffer would find in it; an
// empty map gives 65535 and 0).
void MP_MT_CalcDetailMapWithExtremes(float strength, float bias, float sign, bool rebuild, int jobCount, int width,
                                     int height, const uint16_t *luminance, uint16_t *map, Params *params,
                                     int *least, int *greatest);
// MP_MT_CalcLuminanceMap of the image (no smoothed copy) into luminance, then
// MP_MT_CalcDetailMapWithExtremes of it, in one pass: each stripe makes the
// luminance rows it reads and stores its own.
void MP_MT_CalcDetailMapFromImage(float strength, float bias, float sign, bool rebuild, int jobCount, int width,
                                  int height, const uint16_t *image, uint16_t *luminance, uint16_t *map,
                                  Params *params, int *least, int *greatest);
// The value MP_MT_NormalizeUnsignedShortBuffer gives v in a map of these
// extremes: 4 ((v - least) 16383 / (greatest - least)), or v in a flat map.
inline uint16_t MP_NormalizedMapValue(int v, int least, int greatest)
{
    return greatest > least ? uint16_t(4 * ((v - least) * 16383 / (greatest - least))) : uint16_t(v);
}

// The detail mask of a detail-mask operator with the values of these steps:
// the detail map (strength, bias, sign 1) of the luminance plane; when smooth
// >= 0.001 normalised and blurred with radius smooth; normalised; inverted
// when invert is non-zero. Fewer passes over the planes: the detail map's
// extremes are found as it is made, the first normalisation is a table the
// blur reads through, and the blur runs in bands of rows whose extremes give
// the last normalisation. spare (width x height values) is overwritten; null
// (or panorama mode) takes the steps one by one. With last (65536 values)
// null the mask is complete; otherwise the mask of a value v is last[v]
// (the last normalisation and the inversion as a table, for a caller that
// reads each value once anyway), and form, where given, says the same as
// numbers (MP_DetailMaskLast).
struct MP_DetailMaskLast
{
    // For every value v of the mask, last[v] is u, or 65535 - u when invert
    // is set, with u = 4 ((v - from) 16383 / range) in integers (range > 0)
    // or u = v (range 0).
    int from = 0;
    int range = 0;
    bool invert = false;
};
void MP_MT_BuildDetailMaskInBands(float strength, float bias, float smooth, int invert, int width, int height,
                                  const uint16_t *luminance, uint16_t *spare, uint16_t *mask, uint16_t *last,
                                  Params *params, MP_DetailMaskLast *form = nullptr);

// MP_MT_BuildDetailMaskInBands of the luminance plane of the RGB48 image
// (MP_calcLuminanceMapWide_Worker, no pre-smoothing weights) without the
// plane: each stripe of the detail map makes the luminance of the rows it
// reads. false (nothing done) without spare or in panorama mode.
//
// companion, where given, is work of the caller that shares the build's
// phases, so that threads done early with one kind of task take the other:
// withMap submits its tasks (without waiting) alongside the detail map's,
// withBlur alongside the blur's (or the map's, when nothing is blurred).
// Both are called once and their tasks are done when the build returns
// true; their tasks must not touch the image's rows written, spare or mask.
struct MP_DetailMaskCompanion
{
    void (*withMap)(void *context) = nullptr;
    void (*withBlur)(void *context) = nullptr;
    void *context = nullptr;
};
bool MP_MT_BuildDetailMaskFromImageInBands(float strength, float bias, float smooth, int invert, int width,
                                           int height, const uint16_t *image, uint16_t *spare, uint16_t *mask,
                                           uint16_t *last, Params *params, MP_DetailMaskLast *form = nullptr,
                                           const MP_DetailMaskCompanion *companion = nullptr);

// MP_calcLuminanceMap_Worker with the same words, eight pixels at a time
// where the processor has AVX-512 and no pre-smoothing weights are read.
void MP_calcLuminanceMapWide_Worker(TaskFuncParams t);

// The luminance bias added to a criterion value: bias > 0 adds
// trunc(bias * 2 * max(0, L - 32768)), bias < 0 adds
// trunc(bias * (2 * min(32767, L) - 65534)); results of 65536 and more become
// 65535.
int MP_AddLuminanceBias(int value, float bias, int luminance);
