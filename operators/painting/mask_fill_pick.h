// The selective painter's region tools on 16-bit masks: the flood fill below a
// level, and masks picked from the similarity of each pixel to the mean
// colour (or luminance) around a position, compared on the engine's blurred
// working copy of the image (engine/create_mask_buffer.h).
#pragma once

#include <cstdint>

// Floods the 4-connected region around (ipx, ipy) whose values lie below the
// level max(0, opacity - 192) and sets it to that level; the clicked pixel
// itself is set whatever its value. A position outside the mask, an empty
// size or a null mask changes nothing.
void MP_UI_FillMaskAtPos(int ipx, int ipy, int isizex, int isizey, uint16_t *mask, uint16_t opacity);

// Arguments of a pick.
struct SCreateMaskAtPosParams
{
    int bOverwrite;  // 1: every pixel written (preview); 0: values only rise (apply)
    int iX;
    int iY;
    int iWidth;
    int iHeight;
    uint16_t *pMask;
    const uint16_t *pImage;  // RGB48
    float fTolerance;        // 0..1
};

// Status: 0; -2 mask or image missing; -1 no memory for the scratch block or
// the working copy (mask untouched); -7 an empty size or a position outside
// the image (mask untouched); -99 (MP_UI_CreateMaskAtPos) another kind.
int MP_UI_CreateMaskAtPosFromColor(const SCreateMaskAtPosParams *params);
int MP_UI_CreateMaskAtPosFromLuminance(const SCreateMaskAtPosParams *params);
// byColor 1 picks by colour, 0 by luminance; apply 1 raises the mask, any
// other value overwrites it (preview).
int MP_UI_CreateMaskAtPos(int byColor, int apply, int x, int y, int width, int height, uint16_t *mask,
                          const uint16_t *image, float tolerance);

// Mean colour of the (2d + 1)^2 window around (x, y), coordinates clamped to
// the image; zeros without an image. Any result pointer may be null.
void MP_GetAverageColorAtPos(int x, int y, int width, int height, const uint16_t *image, int d, int *red,
                             int *green, int *blue);
