// Selective painting: every painted mask of the selective painter rendered
// into an image by one call. Fourteen effect channels, four composite-image
// slots and sixteen texture slots, each blended in under its own 16-bit mask
// (0 unselected, 65535 fully selected), whole or only around the last dab.
//
// Images are RGB48 (width * height * 3 uint16, rows without gaps); mask planes
// and composite images have the mask size, which may differ from the image
// size: image pixel (x, y) takes mask pixel (column map[x], row map[y]).
#pragma once

#include <cstdint>

enum {
    kSPOriginalBlend = 0,
    kSPExpose = 1,
    kSPExposeNeg = 2,
    kSPColorIntensity = 3,
    kSPColorIntensityNeg = 4,
    kSPColorShift = 5,
    kSPSharpen = 6,
    kSPBlur = 7,
    kSPDetails = 8,
    kSPDetailsNeg = 9,
    kSPContrast = 10,
    kSPContrastNeg = 11,
    kSPRedeyes = 12,
    kSPBeauty = 13,
    kSPChannelCount = 14,
    kSPCompositeCount = 4,
    kSPTextureCount = 16,
};

// The job record. Pointers are the caller's; the engine never frees them.
struct SPEffectsParams
{
    int32_t iAreaX;      // centre of the region to recompute (mask pixels); < 0: whole image
    int32_t iAreaY;
    float fAreaSizeRel;  // the region is the square of half side 512 * fAreaSizeRel
    int32_t iWidth;      // size of the three images
    int32_t iHeight;
    const uint16_t *pSource;  // the image before post-processing (OriginalBlend, ColorShift)
    uint16_t *pTarget;        // output; may be pBase
    const uint16_t *pBase;    // input image
    int32_t iMaskWidth;       // size of every mask plane and composite image
    int32_t iMaskHeight;

    const uint16_t *pMask[kSPChannelCount];
    int32_t bActive[kSPChannelCount];  // a channel runs only when this is exactly 1
    float fStrength[kSPChannelCount];  // 0..1

    const uint16_t *pCompositeMask[kSPCompositeCount];
    const uint16_t *pCompositeImage[kSPCompositeCount];  // RGB48 at the mask size
    int32_t bCompositeActive[kSPCompositeCount];
    float fCompositeStrength[kSPCompositeCount];  // 0..1
    float fZoom[kSPCompositeCount];               // 0.5..1.5, neutral 1
    float fScrollH[kSPCompositeCount];            // -1..1
    float fScrollV[kSPCompositeCount];            // -1..1
    int32_t bTiling[kSPCompositeCount];
    float fLuminance[kSPCompositeCount];  // 0.1..1.9, neutral 1
    int32_t bAutoAspect[kSPCompositeCount];
    float fAspect[kSPCompositeCount];  // 0.1..1.9, neutral 1
    int32_t iOriginalWidth[kSPCompositeCount];   // composite image size as loaded
    int32_t iOriginalHeight[kSPCompositeCount];

    const uint16_t *pTextureMask[kSPTextureCount];
    int32_t bTextureActive[kSPTextureCount];
    float fTextureStrength[kSPTextureCount];  // 0..1
    int32_t iTextureIdx[kSPTextureCount];     // texture-table slot 0..1023, -1 none
    float fScale[kSPTextureCount];            // 1..10
    float fSpecularity[kSPTextureCount];      // 1..256
    float fTextureLuminance[kSPTextureCount]; // 0..2, neutral 1
    int32_t iReserved[kSPTextureCount];       // never read or written by the engine
    float fGammaR[kSPTextureCount];           // 0..1, neutral 0.5
    float fGammaG[kSPTextureCount];
    float fGammaB[kSPTextureCount];
    float fImageStructure[kSPTextureCount];  // 0..2
    float fDistortH[kSPTextureCount];        // -1..1
    float fDistortV[kSPTextureCount];        // -1..1
    float fColorSource[kSPTextureCount];     // 0 image colour .. 1 texture colour

    // Everything 0 and null, except the area (-1, -1: whole image) and the
    // texture indices (-1); iReserved keeps its values.
    void Reset();
};

// Renders every enabled mask into pTarget within the region and leaves the
// rest of pTarget as it is. 0 (MP_SUCCESS); -2 (MP_ZEROPOINTER) for a null
// record or image; -7 (MP_NORESOLUTION) for an image side below 1, or a mask
// side below 1 while a mask is set (nothing written then); -1
// (MP_OUTOFMEMORY) when a working buffer cannot be had (nothing written);
// -3 (MP_ABORTED) when the engine's abort flag stopped it part way. Values
// beyond the documented ranges are limited to them first (a NaN strength
// leaves its slot off); a non-finite or huge area size means the whole image.
// The result does not depend on the thread count or on earlier calls.
int MP_UI_CalcSPEffects(const SPEffectsParams *params);

// The relief map of a texture-table slot (tw * th texels of 3 bytes: byte 0
// horizontal slope + 128, byte 1 grey, byte 2 vertical slope + 128) in the
// engine's scratch block; null when the slot holds no 3-byte texture or the
// block cannot be had. The pointer is valid until the scratch block is next
// requested. Exposed for tests.
const uint8_t *MP_CalcSPUVMap(int textureIndex);
