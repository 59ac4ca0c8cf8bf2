// Photo styles: fixed chains of other operators run on a private image, then
// merged into the target through the style's own combo and geometry rows.
// Colour looks (Indian Summer, Buttercream, Lith print, infrared, cross
// development) and camera and key looks (Holga, Lomo, Orton, Dragan, high
// key, low key).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

enum { kIndianSummerRowIntensity, kIndianSummerRowBrightness, kIndianSummerRowSaturation, kIndianSummerRowGrain,
       kIndianSummerRowGlow, kIndianSummerRowCombo, kIndianSummerRowAreas };
// Buttercream and Lith print.
enum { kToneStyleRowIntensity, kToneStyleRowBrightness, kToneStyleRowGrain, kToneStyleRowTint, kToneStyleRowCombo,
       kToneStyleRowAreas };
// Infrared and Orton.
enum { kPlainStyleRowIntensity, kPlainStyleRowBrightness, kPlainStyleRowGrain, kPlainStyleRowCombo,
       kPlainStyleRowAreas };
enum { kCrossRowRed, kCrossRowGreen, kCrossRowBlue, kCrossRowBrightness, kCrossRowGrain, kCrossRowVignette,
       kCrossRowCombo, kCrossRowAreas };
// Holga and Lomo.
enum { kCameraStyleRowIntensity, kCameraStyleRowBrightness, kCameraStyleRowGrain, kCameraStyleRowCentre,
       kCameraStyleRowCombo, kCameraStyleRowAreas };
enum { kDraganRowIntensity, kDraganRowBrightness, kDraganRowDetail, kDraganRowColour, kDraganRowCombo,
       kDraganRowAreas };
// High key (with "Bleichen") and low key (without; its combo and areas one row earlier).
enum { kKeyStyleRowIntensity, kKeyStyleRowDetails, kKeyStyleRowColour, kKeyStyleRowSmoothing, kKeyStyleRowBleach };
enum { kHighKeyRowCombo = kKeyStyleRowBleach + 1, kHighKeyRowAreas };
enum { kLowKeyRowCombo = kKeyStyleRowBleach, kLowKeyRowAreas };

// All return -1 (target untouched) when the private image cannot be had or a
// step fails, else 0.
#define MP_STYLE_DRIVER(name)                                                                                  \
    int name(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel, int dstBytesPerPixel, \
             Params *params);
MP_STYLE_DRIVER(MP_calcPixelStyleIndianSummer)
MP_STYLE_DRIVER(MP_calcPixelStyleButtercream)
MP_STYLE_DRIVER(MP_calcPixelStyleLithPrint)
MP_STYLE_DRIVER(MP_calcPixelStyleInfrared)
MP_STYLE_DRIVER(MP_calcPixelStyleCross)
MP_STYLE_DRIVER(MP_calcPixelStyleHolga)
MP_STYLE_DRIVER(MP_calcPixelStyleLomo)
MP_STYLE_DRIVER(MP_calcPixelStyleOrton)
MP_STYLE_DRIVER(MP_calcPixelStyleDragan)
MP_STYLE_DRIVER(MP_calcPixelStyleHighKey)
MP_STYLE_DRIVER(MP_calcPixelStyleLowKey)
#undef MP_STYLE_DRIVER

// The Indian Summer hue shift of every pixel from src into dst (single
// precision, on the calling thread).
void MP_calcPixelStyleIndianSummer_HueShift(float intensity, float saturationOffset, float brightnessOffset,
                                            int width, int height, const uint16_t *src, uint16_t *dst);

// The dispatcher table rows of this family.
MP_KernelRows MP_PhotoStyleRows();
