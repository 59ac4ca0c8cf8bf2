// The shadow pass of a subtitle burnt into an image: darkens the pixels
// around the text so that white text stays readable on bright content.
#pragma once

#include <cstdint>

// image: RGB48, imageWidth pixels per row (the whole picture); layer: RGB48,
// layerWidth x layerHeight, covering the crop rectangle left..right-1,
// top..bottom-1 of the image; a layer pixel with a non-zero red value is text.
// The text box minX..maxX, minY..maxY (inclusive, image coordinates), grown by
// 5 pixels on every side and clipped to the crop rectangle, is processed in row
// pieces on the thread pool: every image pixel there that is not under text is
// scaled by trunc((n - count) / n * 256) / 256, with count the text pixels
// among the n layer pixels of the 11 x 11 window around it (clipped to the
// layer). The layer is only read. Nothing happens for null buffers or an empty
// box (an inverted box comes from a text that drew nothing).
void MP_UI_RenderSubtitleRect(uint16_t *image, const uint16_t *layer, int imageWidth, int layerWidth, int layerHeight,
                              int minX, int maxX, int minY, int maxY, int left, int right, int top, int bottom);
