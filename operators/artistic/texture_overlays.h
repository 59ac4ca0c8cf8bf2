// Texture overlays that change the photograph's brightness or colour with a
// picture from the texture table:
//   projection  the photograph projected onto a textured surface: green pulls
//               it towards the centre and shades it, red shows through;
//   vignette    a vignette shape (green) darkens or lightens, mapped with a
//               rounding exponent and shifted by a position;
//   puzzle      a puzzle normal map relights the photograph from a light;
//   flags       a flag picture mixed in, stretched once over the image;
//   motifs      a motif multiplied in, covering the image with its aspect kept
//               (football and Halloween: one operator with two slot ranges).
// Each returns -1 with the target untouched when its slot holds no 8-bit RGB
// texture or the scratch buffer is missing; all run in place.
#pragma once

#include <cstdint>

#include "engine/kernel_declaration.h"
#include "engine/params.h"

enum { kProjectionRowType, kProjectionRowExposure, kProjectionRowPerspective, kProjectionRowMirror,
       kProjectionRowCombo, kProjectionRowAreas };
enum { kVignetteTexRowType, kVignetteTexRowAmount, kVignetteTexRowRounding, kVignetteTexRowPosition,
       kVignetteTexRowCombo, kVignetteTexRowAreas };
enum { kPuzzleRowType, kPuzzleRowFineness, kPuzzleRowEmboss, kPuzzleRowLight, kPuzzleRowCombo, kPuzzleRowAreas };
// Flags and both motif operators.
enum { kMotifRowType, kMotifRowIntensity, kMotifRowCombo, kMotifRowAreas };

constexpr int kVignetteTexFirstSlot = 240;
constexpr int kProjectionFirstSlot = 340;
constexpr int kPuzzleFirstSlot = 33;
constexpr int kFlagFirstSlot = 360;
constexpr int kFootballFirstSlot = 420;
constexpr int kHalloweenFirstSlot = 480;

MP_KernelDriverFunction MP_calcPixelStructureProjection, MP_calcPixelStructureVignette, MP_calcPixelStructurePuzzle,
    MP_calcPixelFlags, MP_calcPixelMotiv, MP_calcPixelHWMotiv;

MP_KernelRows MP_TextureOverlayRows();
