// Camera RAW files through LibRaw: one LibRaw object per load, so loads may
// run on any number of threads at once. FreeImage's own RAW plugin keeps no
// metadata; every RAW load of QtFreeImage_Load comes here instead.
#pragma once

#include <QString>

#include <FreeImage.h>

// Why a RAW load gave no bitmap.
enum class ERawLoadFailure
{
    None,
    NotRaw,       // LibRaw does not know the file (no RAW data, unreadable)
    Unsupported,  // a RAW file of a camera or format LibRaw does not decode
    TooLarge,     // more than kMaxDecodeMegapixels declared
    Damaged,      // data cut short or corrupt, impossible levels
    NoPreview,    // RAW_PREVIEW: the file carries no usable embedded preview
};

struct SRawLoadResult
{
    ERawLoadFailure failure = ERawLoadFailure::None;
    // LibRaw's own complaints about the data, one a line (what it would
    // otherwise print to stderr).
    QString messages;
};

// Loads a RAW file with FreeImage's flag conventions:
// - 0: the developed picture, 16 bits linear, camera white balance and
//   colour matrix, sRGB primaries, AHD interpolation, highlights clipped, no
//   automatic brightening, turned upright: FIT_RGB16 with EXIF Orientation 1.
// - RAW_PREVIEW: the embedded preview (a JPEG decoded by FreeImage, or an
//   8-bit bitmap), as stored; null without one.
// - FIF_LOAD_NOPIXELS: a header-only bitmap of the developed picture's
//   upright size.
// Every result carries the camera's EXIF values (Make, Model, ISO, exposure
// time, aperture, focal length, date; Orientation 1). The caller owns the
// bitmap; null on failure with the reason in result (may be null).
FIBITMAP *LoadRawImage(const QString &path, int flags, SRawLoadResult *result = nullptr);
