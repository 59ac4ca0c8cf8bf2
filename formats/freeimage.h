// FreeImage functions its library exports without declaring them in FreeImage.h.
#pragma once

#include <FreeImage.h>

// A bitmap of the given shape; with header_only true it has no pixels (the
// size, palette and metadata of a picture only).
extern "C" FIBITMAP *FreeImage_AllocateHeaderT(BOOL header_only, FREE_IMAGE_TYPE type, int width, int height,
                                               int bpp, unsigned red_mask, unsigned green_mask, unsigned blue_mask);
