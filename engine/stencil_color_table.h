// The stencil painter's colour-direction table: 32 x 32 x 32 quantised colours,
// each stored as its direction (brightness removed) so that the best-match
// search compares hue and saturation with one lookup per sample.
#pragma once

#include <cstdint>

#define MP_STENCIL_COLORTABLE_SIZE 32768

// Index (R >> 11) * 1024 + (G >> 11) * 32 + (B >> 11) of a 16-bit RGB pixel;
// entry 0x00RRGGBB, black 0. Read-only after MP_StencilInitColorTable.
extern int32_t MP_stencilColorTable[MP_STENCIL_COLORTABLE_SIZE];

inline int MP_StencilColorIndex(uint16_t r, uint16_t g, uint16_t b)
{
    return (r >> 11) * 1024 + (g >> 11) * 32 + (b >> 11);
}

// Fills the table; called once by MP_UI_Init.
void MP_StencilInitColorTable();
