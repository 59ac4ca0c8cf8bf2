// Rotation with twist and zoom, horizon straightening, frame shrink and
// chromatic zoom: inverse mappings about a centre point.
#pragma once

#include <cstdint>

#include "engine/control_view.h"
#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kRotateRowAngle, kRotateRowTwist, kRotateRowZoom, kRotateRowCentre, kRotateRowCombo, kRotateRowAreas };
enum { kHorizonRowArcMinutes, kHorizonRowZoom, kHorizonRowCentre, kHorizonRowCombo, kHorizonRowAreas };
enum { kAddFrameRowZoom, kAddFrameRowCentre, kAddFrameRowCombo, kAddFrameRowAreas };
enum { kChromZoomRowGreen, kChromZoomRowBlue, kChromZoomRowRed, kChromZoomRowZoom, kChromZoomRowCentre,
       kChromZoomRowCombo, kChromZoomRowAreas };

// The controls of a MP_calcPixelRotate record by name, for callers
// outside the driver.
class MP_RotateControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &angle() const { return value(kRotateRowAngle); }
    float &twist() const { return value(kRotateRowTwist); }
    float &zoom() const { return value(kRotateRowZoom); }
    float *centre() const { return row(kRotateRowCentre); }
    float *combo() const { return row(kRotateRowCombo); }
    float *areas() const { return row(kRotateRowAreas); }
};

// The controls of a MP_calcPixelChromaticZoom record by name, for callers
// outside the driver.
class MP_ChromaticZoomControls : public MP_ControlView
{
public:
    using MP_ControlView::MP_ControlView;
    float &green() const { return value(kChromZoomRowGreen); }
    float &blue() const { return value(kChromZoomRowBlue); }
    float &red() const { return value(kChromZoomRowRed); }
    float &zoom() const { return value(kChromZoomRowZoom); }
    float *centre() const { return row(kChromZoomRowCentre); }
    float *combo() const { return row(kChromZoomRowCombo); }
    float *areas() const { return row(kChromZoomRowAreas); }
};

// All return -1 (target untouched) when the scratch image cannot be had, else
// 0; all run in place and need the whole image in one call.
int MP_calcPixelRotate(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                       int dstBytesPerPixel, Params *params);
int MP_calcPixelHorizon(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                        int dstBytesPerPixel, Params *params);
int MP_calcPixelAddFrame(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                         int dstBytesPerPixel, Params *params);
int MP_calcPixelChromaticZoom(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params);

MP_KernelRows MP_RotationMappingRows();
