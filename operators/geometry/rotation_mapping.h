// Rotation with twist and zoom, horizon straightening, frame shrink and
// chromatic zoom: inverse mappings about a centre point.
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows, in catalogue order.
enum { kRotateRowAngle, kRotateRowTwist, kRotateRowZoom, kRotateRowCentre, kRotateRowCombo, kRotateRowAreas };
enum { kHorizonRowArcMinutes, kHorizonRowZoom, kHorizonRowCentre, kHorizonRowCombo, kHorizonRowAreas };
enum { kAddFrameRowZoom, kAddFrameRowCentre, kAddFrameRowCombo, kAddFrameRowAreas };
enum { kChromZoomRowGreen, kChromZoomRowBlue, kChromZoomRowRed, kChromZoomRowZoom, kChromZoomRowCentre,
       kChromZoomRowCombo, kChromZoomRowAreas };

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
