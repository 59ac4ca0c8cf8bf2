// The twelve mask operators of the post-processing chain. Each builds a
// criterion map of the current image into the engine's temporary mask plane,
// narrows the engine's mask with it (MP_UI_AllocMaskBuffers has made both for
// this image size) and may show the mask as grey over the image. Later
// operators of the chain are then confined to the mask; MaskRemove drops it.
//
// Common driver form; CPU only. Source and target may be the same image (the
// chain runs them in place); with separate images the target receives the
// source first. Returns MP_SUCCESS, MP_OUTOFMEMORY (nothing changed) or
// MP_ZEROPOINTER (no mask buffers of this size, or a null image).
#pragma once

#include <cstdint>

#include "engine/kernel_dispatcher.h"
#include "engine/params.h"

// Control rows of the criterion operators with one criterion slider.
enum { kMaskRowCriterion, kMaskRowSmooth, kMaskRowAddLuminance, kMaskRowInvert, kMaskRowShow, kMaskRowColor };
// MP_calcPixelMaskMinMax.
enum { kMinMaxRowBlack, kMinMaxRowWhite, kMinMaxRowSmooth, kMinMaxRowAddLuminance, kMinMaxRowInvert, kMinMaxRowShow };
// MP_calcPixelMaskGradation.
enum { kGradationRowSmooth, kGradationRowAddLuminance, kGradationRowInvert, kGradationRowShow, kGradationRowCurve };
// The combo and areas rows follow each operator's own rows: behind "show" for
// the criterion operators, behind the colour for MP_calcPixelMaskColor, behind
// the curve for MP_calcPixelMaskGradation. MP_calcPixelMaskRemove has nothing else.
enum { kMaskRowCombo = kMaskRowShow + 1, kMaskRowAreas };
enum { kMaskColorRowCombo = kMaskRowColor + 1, kMaskColorRowAreas };
enum { kMaskMinMaxRowCombo = kMinMaxRowShow + 1, kMaskMinMaxRowAreas };
enum { kMaskGradationRowCombo = kGradationRowCurve + 1, kMaskGradationRowAreas };
enum { kMaskRemoveRowCombo, kMaskRemoveRowAreas };

int MP_calcPixelMaskRemove(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params);
int MP_calcPixelMaskDetail(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params);
int MP_calcPixelMaskLuminance(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                              Params *params);
int MP_calcPixelMaskSaturation(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                               Params *params);
int MP_calcPixelMaskColor(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params);
int MP_calcPixelMaskHighlights(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                               Params *params);
int MP_calcPixelMaskShadows(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                            Params *params);
int MP_calcPixelMaskChannelR(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                             Params *params);
int MP_calcPixelMaskChannelG(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                             Params *params);
int MP_calcPixelMaskChannelB(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                             Params *params);
int MP_calcPixelMaskMinMax(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp, Params *params);
int MP_calcPixelMaskGradation(int width, int height, uint16_t *src, uint16_t *dst, int srcBpp, int dstBpp,
                              Params *params);

// The dispatch table rows of the twelve mask operators.
MP_KernelRows MP_MaskOperatorRows();

// The shaping curve of the criterion slider c for a criterion x in 0..1:
// trunc(65535 * (f + (1 - f) x)^e), e and f from c (c = 0.5 gives e = 1).
int MP_MaskShapeCriterion(float x, float c);
