// Small renderers of the selective painter: a 16-bit image or a texture of the
// engine's table as a button's icon, and the window's result fitted into a
// label (the overview beside the image view).
#pragma once

#include <QString>

#include "engine/helper_types.h"

class QAbstractButton;
class QLabel;

// What a thumbnail button shows: an image, or a texture slot that may be
// selected (framed) and occupied.
struct SSePa_ThumbnailContent
{
    bool bSelected = false;
    bool bOccupied = false;
    int iTextureIndex = -1;
    SImageRef image;

    SSePa_ThumbnailContent() = default;
    // The reference is kept only when it has pixels and a positive size.
    explicit SSePa_ThumbnailContent(const SImageRef &ref);
    // Everything is kept only for an index that is not negative.
    SSePa_ThumbnailContent(int textureIndex, bool selected, bool occupied);
};

// The image fitted into the button's icon size as its icon. Nothing for an
// icon of 9 pixels or less on a side, an invalid image or a fitted size that
// rounds to nothing.
void SePa_UpdateImageIcon(QAbstractButton *button, const SSePa_ThumbnailContent &content);
// The texture fitted into the icon size; a selected one framed in the colour
// selectColour names (hexadecimal, "#" optional; no frame when it is not one).
// Nothing for a small icon or a negative index.
void SePa_UpdateTextureIcon(QAbstractButton *button, const SSePa_ThumbnailContent &content,
                            const QString &selectColour);
// The result fitted into the label's contents as its pixmap; the label keeps
// its pixmap without a result or room.
void SetLabelToResultImage(QLabel *label, const SImageRef &result);
