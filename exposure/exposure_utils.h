// Size and name helpers of the exposure pictures and file lists, and the
// box-averaging reduction of 16-bit maps to preview size.
#pragma once

#include <QString>

#include <cstdint>

#include "engine/image_utils.h"  // FitSizeToBox


// Shrinks width x height in 0.1 % steps to the smallest step that still
// exceeds 160 x 120; sizes up to 160 wide stay. Either out pointer may be null.
void FitThumbnailSize(int width, int height, int *outWidth, int *outHeight);

// The file name part of a path with "\" or "/" separators: the shorter of the
// last sections after "\" and after "/" (the one after "/" when equally long).
QString ExtractFileName(const QString &path);

// True when the lower-case form of a sorts before that of b.
bool LessCaseInsensitive(const QString &a, const QString &b);

// Reduces the source rectangle (x0, y0)-(x1, y1) of a 16-bit map into the
// target by averaging a window that starts at each target sample's source
// position: rows y0 + trunc(ry * i) +- trunc(ry / 2), columns likewise, clamped
// to the map, ry = (y1 - y0) / targetHeight. Value trunc(sum * float(1 / count)).
// Target rows are targetStride values apart, source rows sourceWidth values.
// Nothing happens for a null buffer or a target size <= 0.
void MP_UI_zoomPreviewMap(float targetWidth, float targetHeight, float targetStride, float sourceWidth,
                          float sourceHeight, float x0, float y0, float x1, float y1, const uint16_t *source,
                          uint16_t *target);
// The same for a map of signed values (de-ghost maps hold signed corrections:
// their average is taken over the signed values, truncated toward zero).
void MP_UI_zoomPreviewMap(float targetWidth, float targetHeight, float targetStride, float sourceWidth,
                          float sourceHeight, float x0, float y0, float x1, float y1, const int16_t *source,
                          int16_t *target);
