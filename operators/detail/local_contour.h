// Local contour and colour contrast, the two plainest users of the bilateral
// window: each pixel's luminance (local contour) or colour (colour contrast)
// pushed away from the edge-preserving local mean of its neighbourhood.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"
#include "engine/thread_pool.h"
#include "operators/operator_frame.h"

// Control rows of both, in catalogue order.
enum { kLocalContourRowRadius, kLocalContourRowStrength, kLocalContourRowMask, kLocalContourRowCombo,
       kLocalContourRowAreas };
enum { kColorContrastRowRadius, kColorContrastRowStrength, kColorContrastRowMask, kColorContrastRowCombo,
       kColorContrastRowAreas };

// Read lx / lx_max of the record as the run-kernel entry filled them. Return
// -1 (target untouched) when a plane or the scratch image cannot be had,
// else 0. Both run in place. A pixel whose window holds no sample keeps its
// value.
int MP_calcPixelLocalContour(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params);
int MP_calcPixelColorContrast(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

// What the local contour operator's masked worker reads. Its driver fills
// the spatial weight table for the radius (factor 65535 / (2 r r)), the whole
// range-weight table (operators/contrast_window.h), MP_splineLut from its
// curve row, the luminance plane of the source and the record's lx, and
// prepares the areas of areaRow.
struct MP_LocalContourJob
{
    SMTLaunchBlock frame;
    int radius;      // r, 1..500, a multiple of the step
    int step;        // s
    float strength;  // k = (slider - 0.5) * 3
    const uint16_t *luminance;
    int areaRow;     // 4
};

// Row worker of the local contour's masked path, rows [first, end): each
// channel c' becomes c' + f c'^2 (clamped to 0..1) with f = 20 k |l0 - mean|
// over the bilateral window, mixed with c' by the curve at the pixel's
// luminance, then blend mode, opacity and area weight. Reads the source only
// at the pixel it writes, so it runs in place. An empty window keeps the
// pixel.
void MP_calcPixelLocalContour_MaskedWorker(TaskFuncParams t);

MP_KernelRows MP_LocalContourRows();
