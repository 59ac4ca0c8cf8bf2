// The program's only way to FreeImage's file entry points: the file name is a
// QString, handed to FreeImage's narrow functions as its UTF-8 bytes
// (QFile::encodeName). FreeImage's wide-character functions exist only on
// Windows; the narrow ones open any name the file system holds, blanks and
// umlauts included. The operations keep no state and may run on any thread.
#pragma once

#include <QSize>
#include <QString>

#include <FreeImage.h>

// FreeImage's load of the named file with the given format and flags; null on
// failure, also for a JPEG whose data end before the last row (the decoder
// would fill the missing rows with grey) and for a file of the formats
// CheckImageDataExtent walks whose data end before its picture does (a data
// end elsewhere than the layout says is a message). A JPEG loaded with
// JPEG_EXIFROTATE comes back upright with its EXIF orientation set to 1
// (upright) to match. Formats other than JPEG, TIFF and PNG are decoded in the
// decoder process (image_decoder_process.h): a decoder that aborts, crashes
// or loops there is a failed load.
FIBITMAP *QtFreeImage_Load(FREE_IMAGE_FORMAT fif, const QString &path, int flags);
// FreeImage's save under the name; its success flag unchanged.
BOOL QtFreeImage_Save(FREE_IMAGE_FORMAT fif, FIBITMAP *dib, const QString &path, int flags);
// Format by the file's signature; FIF_UNKNOWN when unknown or unreadable.
FREE_IMAGE_FORMAT QtFreeImage_GetFileType(const QString &path, int size = 0);
// Format by the file-name extension alone; FIF_UNKNOWN when unknown.
FREE_IMAGE_FORMAT QtFreeImage_GetFIFFromFilename(const QString &path);

// The decoder's messages of this thread's last QtFreeImage_Load (one a line).
QString QtFreeImage_LastLoadMessages();

// The largest picture a load decodes: 250 megapixels (1.5 GB as RGB48). A
// file whose header declares more is refused before any pixel is allocated.
constexpr double kMaxDecodeMegapixels = 250.0;

// Why a standard load (or check) gave no bitmap.
enum class EImageLoadFailure
{
    None,
    NotAnImage,  // empty, unknown or unreadable format, unreadable header
    TooLarge,    // the header declares more than kMaxDecodeMegapixels
    Damaged,     // a known image whose pixels could not be decoded
    Stopped,     // the decoder process crashed, aborted or ran out of its time or memory
    Unsupported, // a camera RAW file of a camera or kind the decoder does not know
};

struct SImageLoadResult
{
    EImageLoadFailure failure = EImageLoadFailure::None;
    // What the decoder warned about in a picture that still loaded (for
    // example damaged data it could skip), or what it said about one it
    // refused; empty when it said nothing.
    QString warnings;
};

// The file's FreeImage format (signature first, then the extension) when it
// is a readable image whose header declares a picture of a size we decode;
// FIF_UNKNOWN otherwise, with the reason in *failure. Decodes no pixels.
FREE_IMAGE_FORMAT CheckImageFile(const QString &path, EImageLoadFailure *failure);

// The standard load of an image file: checked as above, then a JPEG with
// JPEG_ACCURATE | JPEG_EXIFROTATE, a RAW file fully (with averageLuminance
// given, first the mean luminance 0..1 of its embedded preview), every other
// format with flags 0; a file whose pixel data end before its header's
// picture does is refused as damaged, and one whose data end elsewhere than
// its layout says loads with a warning (see QtFreeImage_Load). *averageLuminance is
// always written: -1 when nothing
// was measured (no RAW, no preview or one under 4 x 4 pixels). Null when the
// file is no readable image; result (may be null) says why, or what the
// decoder warned about. Any thread; the caller owns the bitmap.
FIBITMAP *LoadImageToFiBitmap(const QString &path, float *averageLuminance, SImageLoadResult *result = nullptr);
// The same, but a plain JPEG file comes straight at scale's working size
// (decoded and resized in one go, as RescaleBitmap would resize it): then
// *prescaledFrom is the picture's own size, else it is left 0 x 0.
struct SStreamedScale;
FIBITMAP *LoadImageToFiBitmap(const QString &path, float *averageLuminance, SImageLoadResult *result,
                              const SStreamedScale *scale, QSize *prescaledFrom);

// The standard load of one file (the step of LoadImageToFiBitmap that
// decodes it through FreeImage) started ahead on a thread of its own, for the
// photo a start opens while its window is still being built. A later load of
// the same, unchanged file takes the bitmap instead of decoding it again. A
// camera RAW file, a file that is no image, and one whose load failed or
// warned are left to that load, which reports as it always does. At most one
// is held; starting another drops the one before.
void StartImageLoadAhead(const QString &path);
// Waits for a load ahead that still runs and frees what it holds.
void DropImageLoadAhead();

// The automatic-rotation choice of the import options as the loader threads
// read it: an atomic copy that the GUI thread refreshes from the options
// before it starts loads (ExposureRefreshAutoRotate), never the widget.
void SetAutoRotateByExif(bool on);
bool AutoRotateByExif();

// Turns a loaded camera image upright by its EXIF "Orientation" tag when
// automatic rotation is on. FreeImage_Rotate turns counter-clockwise for
// positive angles: "right side, top" (the top lies on the right) turns by
// -90 degrees, "left side, bottom" by +90, "bottom, right side" by 180;
// mirrored orientations stay as loaded. Returns the given bitmap, or a
// rotated replacement after unloading the given one. Callers always continue
// with the result.
FIBITMAP *autoRotateByExifOrientation(FIBITMAP *dib);
// The angle autoRotateByExifOrientation turns the bitmap by: 0, -90, 90 or
// 180 (0 when automatic rotation is off or the bitmap has no such tag).
double ExifUprightAngle(FIBITMAP *dib);

// FreeImage's output-message callback: to standard output, never the log.
void freeImageMessageHandler(FREE_IMAGE_FORMAT format, const char *message);
