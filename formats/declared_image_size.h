// The picture size an image file declares, read from its header by our own
// small readers for the formats whose FreeImage plugin cannot load the header
// alone (GIF, DDS, SGI, WBMP, IFF, PICT, XBM, MNG, JPEG 2000): a file of a few
// bytes may declare a picture of gigabytes, which the decoder would allocate
// before it finds that the data are missing.
#pragma once

#include <QString>

#include <FreeImage.h>

enum class EDeclaredSize
{
    Read,        // *width and *height hold the largest size the file declares
    Fixed,       // the format has one size only (KOALA: 320 x 200)
    Unreadable,  // the header is cut short or makes no sense
    NotCovered,  // no reader for this format (FreeImage reads its header alone)
};

// Reads at most the file's first megabyte (a GIF's extensions, PNG chunks in
// MNG and JPEG 2000 boxes come before the size they lead to).
EDeclaredSize ReadDeclaredImageSize(FREE_IMAGE_FORMAT fif, const QString &path, double *width, double *height);
