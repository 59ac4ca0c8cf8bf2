// The surface textures: the photograph as if printed on a material. A
// tileable relief from the texture table displaces the photograph and
// shades it:
//   cloth, linen, cracks  the green height of an 8-bit relief, shading
//                         1 - E + 1.8 E G;
//   stone                 the same on a turned and shifted RGB48 copy of the
//                         relief, shading 1 - E + 2.5 E G;
//   paper                 red and blue slopes, green shading tinted by a colour;
//   metal, waves          a normal map lit from a light position (metal grey
//                         from the texture, the waves' grey from the photograph).
// Each returns -1 with the target untouched when its slot holds no 8-bit RGB
// texture or a buffer is missing; all run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

// Cloth, linen and cracks.
enum { kSurfaceRowType, kSurfaceRowFineness, kSurfaceRowEmboss, kSurfaceRowBlur, kSurfaceRowCombo, kSurfaceRowAreas };
// Stone.
enum { kStoneRowType, kStoneRowFineness, kStoneRowEmboss, kStoneRowBlur, kStoneRowAngle, kStoneRowPosition,
       kStoneRowCombo, kStoneRowAreas };
// Paper.
enum { kPaperRowType, kPaperRowFineness, kPaperRowEmboss, kPaperRowTint, kPaperRowCombo, kPaperRowAreas };
// Metal.
enum { kMetalRowType, kMetalRowFineness, kMetalRowEmboss, kMetalRowBlur, kMetalRowLight, kMetalRowCombo,
       kMetalRowAreas };
// Waves.
enum { kWaveTexRowType, kWaveTexRowEmboss, kWaveTexRowBlur, kWaveTexRowLight, kWaveTexRowCombo, kWaveTexRowAreas };

// First texture slots of the "Typ" sliders.
constexpr int kClothFirstSlot = 4;
constexpr int kCrackFirstSlot = 11;
constexpr int kPaperFirstSlot = 18;
constexpr int kMetalFirstSlot = 25;
constexpr int kLinenFirstSlot = 46;
constexpr int kStoneFirstSlot = 200;
constexpr int kWaveFirstSlot = 400;

MP_KernelDriverFunction MP_calcPixelStructureCloth, MP_calcPixelStructureLinen, MP_calcPixelStructureCrack,
    MP_calcPixelStructureStone, MP_calcPixelStructurePaper, MP_calcPixelStructureMetal, MP_calcPixelStructureWave;

MP_KernelRows MP_SurfaceTextureRows();
