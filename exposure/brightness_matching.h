// Re-exposing an exposure towards a target mean luminance: the level is
// searched on a small copy of the preview, then applied to both images.
// Single-threaded; calls for different exposures may run at the same time.
#pragma once

#include <cstdint>

#include "engine/params.h"

// Re-exposure of width * height RGB48 pixels through a 65536-entry table,
// old level in row kReExposeRowFrom, new level in kReExposeRowTo (0.5
// neutral), the curve of MP_calcPixelReExposePicture. destination may equal source. 0, or -1 when
// the table cannot be allocated.
int MP_ReExposeImage(int width, int height, const uint16_t *source, uint16_t *destination, int unused1, int unused2,
                     const Params *params);

// Moves the mean luminance of the full image and the preview from current
// towards target. 0, or -1 when a work buffer cannot be allocated (nothing
// changed then).
int MP_MatchBrightness(int width, int height, int previewWidth, int previewHeight, float current, float target,
                       uint16_t *image, uint16_t *unused, uint16_t *preview);
