// The program's only way to FreeImage's file entry points: the file name is a
// QString, handed to FreeImage's narrow functions as its UTF-8 bytes
// (QFile::encodeName). FreeImage's wide-character functions exist only on
// Windows; the narrow ones open any name the file system holds, blanks and
// umlauts included. The operations keep no state and may run on any thread.
#pragma once

#include <QString>

#include <FreeImage.h>

// FreeImage's load of the named file with the given format and flags; null on
// failure, also for a JPEG whose data end before the last row (the decoder
// would fill the missing rows with grey). A JPEG loaded with JPEG_EXIFROTATE
// comes back upright with its EXIF orientation set to 1 (upright) to match.
FIBITMAP *QtFreeImage_Load(FREE_IMAGE_FORMAT fif, const QString &path, int flags);
// FreeImage's save under the name; its success flag unchanged.
BOOL QtFreeImage_Save(FREE_IMAGE_FORMAT fif, FIBITMAP *dib, const QString &path, int flags);
// Format by the file's signature; FIF_UNKNOWN when unknown or unreadable.
FREE_IMAGE_FORMAT QtFreeImage_GetFileType(const QString &path, int size = 0);
// Format by the file-name extension alone; FIF_UNKNOWN when unknown.
FREE_IMAGE_FORMAT QtFreeImage_GetFIFFromFilename(const QString &path);

// Turns a loaded camera image upright by its EXIF "Orientation" tag when the
// import options ask for automatic rotation ("right side, top" +90 degrees,
// "left side, bottom" -90, "bottom, right side" 180; mirrored orientations stay
// as loaded). Returns the given bitmap, or a rotated replacement after
// unloading the given one. Callers always continue with the result.
FIBITMAP *autoRotateByExifOrientation(FIBITMAP *dib);
