// Shadow around subtitle text printed onto a saved image: non-text pixels near
// the letters are darkened by the share of text in their neighbourhood.
#pragma once

#include <cstdint>

// Darkens, in place, the RGB48 image (imageW pixels per row) around the text
// of textMask (maskW x maskH pixels of three 16-bit values, text where the
// first is non-zero), which covers the image area limitLeft .. limitRight - 1,
// limitTop .. limitBottom - 1. Each non-text pixel of the text rectangle grown
// by 5 (held inside the limits, the mask and the image's width) is scaled by
// f / 256, f = trunc(non-text share of its 11 x 11 window, cut at the mask's
// edges, x 256). The limits must lie inside the image. 0; -2 for a null buffer.
int MP_UI_RenderSubtitleRect(uint16_t *image, const uint16_t *textMask, int imageW, int maskW, int maskH,
                             int textLeft, int textRight, int textTop, int textBottom, int limitLeft,
                             int limitRight, int limitTop, int limitBottom);
