// Whether an image file holds all the pixel data its header promises, for
// formats whose decoders fill a short or disordered file silently (TGA, PSD,
// PCX): they report success over a picture that is partly missing or, for
// PCX, partly uninitialised memory. For the formats whose pictures take a
// known least number of bytes (DDS, SGI, PNM, PFM, BMP, Sun raster, ICO,
// OpenEXR) it compares that with the file before the decoder allocates the
// picture: a file of a few bytes may declare one of a gigabyte.
#pragma once

#include <QString>

#include <FreeImage.h>

enum class EDataExtent
{
    Complete,    // the data the header describes are all there
    Short,       // the file ends before the data do (or cannot hold them)
    Irregular,   // the data end elsewhere than the format's layout says
    NotCovered,  // another format, or a variant not checked here
};

EDataExtent CheckImageDataExtent(FREE_IMAGE_FORMAT fif, const QString &path);
