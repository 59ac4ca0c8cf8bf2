// Any image file scaled into a 16-bit buffer of a given size: as RGB48 (the
// textures, the painters' images) or as one grey channel (a painter mask),
// under the image-loading stage of a progress window.
#pragma once

#include <QString>

// 0 ok, -1 unreadable, -2 null target, -7 size <= 0, -8 empty path. The
// file's own size goes to fileWidth and fileHeight (either may be null);
// showProgress opens a progress window.
int LoadImageScaledRGB48(const QString &path, int width, int height, quint16 *target, int *fileWidth,
                         int *fileHeight, bool showProgress);
// The mean of the three channels per pixel; always with a progress window.
int LoadImageScaledGrey(const QString &path, int width, int height, quint16 *target);
