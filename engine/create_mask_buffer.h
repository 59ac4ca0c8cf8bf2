// The selective painter's create-mask working copy: a cached RGB48 copy of the
// image that the colour and luminance picks compare against. The engine owns
// it so that the release at program exit frees it.
#pragma once

#include <cstdint>

// The cached copy (width * height * 3 uint16), null when none is held.
uint16_t *MP_GetCreateMaskBuffer();
// Recorded size of the copy: width 0 and height -1 when none is held.
int MP_GetCreateMaskBufferWidth();
int MP_GetCreateMaskBufferHeight();
// The working copy of image for width, height and mode, kept while the three
// stay the same (no new copy then, even when the image changed). Mode 0 copies
// the image, mode 1 stores each pixel's colour direction (q_c = 0.001 +
// (c / 65535)^2, channel = q_c * 65535 / |q|); either is then blurred twice
// with a kernel of 2, 4 or 6 pixels by megapixels (< 3, < 18, more). Null when
// the allocation fails, the image is null or the size is empty.
uint16_t *MP_UI_AllocCreateMaskBuffer(int width, int height, const uint16_t *image, int mode);
// Frees the copy when there is one, sets width 0 and height -1 (the recorded
// mode stays); with the debug flag 1 prints
// "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n".
void MP_UI_ReleaseCreateMaskBuffer();
