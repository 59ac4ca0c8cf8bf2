// The particle and stroke effects: rain streaks and pen hatching (short
// slanted anti-aliased strokes), snow flakes from the snow atlas, air and soap
// bubbles from the six bubble pictures.
//
// They share one frame: the unchanged source is kept in the engine scratch
// buffer, the target receives a copy of the source and the particles are
// drawn into it with 14-bit integer weights, and a final merge blends the
// drawn target against the kept copy by blend mode, opacity and areas when
// the masked path applies. All random numbers are drawn in the driver thread
// from the engine generator with a fixed seed, so the picture depends only on
// the image size and the settings. All five return 0; without the scratch
// buffer the particles are still drawn and the merge is skipped; a texture
// slot that is empty, of the wrong depth or too small draws no particle.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Rain and hatching.
enum { kStrokeRowDensity, kStrokeRowLength, kStrokeRowDirection, kStrokeRowStrength, kStrokeRowCombo,
       kStrokeRowAreas };
// Snow.
enum { kSnowRowDensity, kSnowRowSize, kSnowRowIntensity, kSnowRowCombo, kSnowRowAreas };
// Air and soap bubbles.
enum { kFloatBubbleRowDensity, kFloatBubbleRowSize, kFloatBubbleRowIntensity, kFloatBubbleRowEmitter, kFloatBubbleRowPosition,
       kFloatBubbleRowCombo, kFloatBubbleRowAreas };

// Texture slots: the snow atlas (RGB48, at least 576 x 640) and the six
// bubble pictures (RGB48, each at least as large as the first).
constexpr int kSnowAtlasSlot = 32;
constexpr int kSnowAtlasWidth = 576;
constexpr int kSnowAtlasHeight = 640;
constexpr int kBubbleFirstSlot = 40;
constexpr int kBubbleSlots = 6;

MP_KernelDriverFunction MP_calcPixelRain, MP_calcPixelHatching, MP_calcPixelSnow, MP_calcPixelAirBubbles,
    MP_calcPixelSoapBubbles;

MP_KernelRows MP_ParticleRows();
