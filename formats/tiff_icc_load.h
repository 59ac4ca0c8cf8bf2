// Loading a TIFF whose main directory has both an ICC profile and an EXIF or
// GPS directory. FreeImage's TIFF loader takes the profile's pointer from
// libtiff, then reads those sub-directories, which frees the main directory's
// values, and copies the profile from the freed memory afterwards. Such a
// file is decoded with the profile's entry left out of the main directory as
// the decoder sees it, and the profile, read from the file here, is attached
// to the decoded bitmap.
#pragma once

#include <QByteArray>
#include <QString>

#include <FreeImage.h>

// Where the main directory's ICC profile entry lies and what it holds; found
// only when the directory also points to an EXIF or GPS directory.
struct STiffIccEntry
{
    bool found = false;
    qint64 directoryAt = 0;    // the main directory's first byte in the file
    QByteArray directory;      // the directory as the decoder is to see it
    QByteArray profile;        // the profile's bytes; empty when outside the file
};

// Reads the header and the main directory of the TIFF file at path.
STiffIccEntry FindTiffIccEntry(const QString &path);

// FreeImage_Load's result for a TIFF file, with its ICC profile attached
// from the file where the decoder would copy it from freed memory.
FIBITMAP *LoadTiffWithIccProfile(const QString &path, int flags);
