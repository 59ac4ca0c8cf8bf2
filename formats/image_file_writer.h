// The image file writer: the formats of the registry (format_registry.h)
// written with their save flags, the pixel conversions into FreeImage bitmaps,
// the metadata carried over from a source file, and the atomic save. The crop
// and the series come in through the request and the environment; it knows
// nothing of the windows, the session or the progress window.
#pragma once

#include <QByteArray>
#include <QString>

#include <FreeImage.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/format_registry.h"

// What a write ended with. Every status but Ok has been reported as an error
// line on progress stage 4 (Ok as "Speichern erfolgreich").
enum class ImageWriteStatus {
    Ok,
    UnknownFormat,  // the file name's ending is none the writer knows
    InvalidImage,   // no pixels, or a width or height below 1
    OutOfMemory,    // the output bitmap could not be allocated
    FileError,      // the file could not be written; an older file is unchanged
};

// ---- Progress ---------------------------------------------------------------------

// Where the writers' lines go; empty members drop them.
struct ImageWriterProgress
{
    std::function<void(const QString &text, int severity, float fraction)> report;
    std::function<void(const QString &text, int severity)> reportText;
    std::function<void(float fraction)> progress;
};

// ---- Pixels ---------------------------------------------------------------------

// Fills rows firstRow..endRow-1 of the RGB48 image (top row first) into a
// 24-bit bitmap (high bytes, blue-green-red) or an FIT_RGB16 bitmap of the
// same size (FreeImage's bottom row is image row height - 1). Runs on the
// thread pool.
void ConvertRGB48RowsToBitmap(const uint16_t *image, int width, int height, FIBITMAP *bitmap, int firstRow,
                              int endRow);
// The 8- or 16-bit bitmap of the whole image, with the writer's progress
// calls (about twenty, up to 0.5); null when it cannot be allocated.
FIBITMAP *CreateBitmapFromRGB48(const uint16_t *image, int width, int height, int bits,
                                const std::function<void(float)> &progress);

// Pixel memory a bitmap is laid over (released with free()).
struct PixelMemoryDeleter
{
    void operator()(uint8_t *bits) const { std::free(bits); }
};
using PixelMemory = std::unique_ptr<uint8_t, PixelMemoryDeleter>;
// The same bitmap laid over memory of its own that *memory takes and must
// keep until the bitmap is unloaded. The memory is not zero-filled first:
// the conversion's bands are its first touch, and large blocks ask for huge
// pages, so a fresh image costs few page faults, shared among the threads.
// Falls back to the bitmap above (leaving *memory empty).
FIBITMAP *CreateBitmapFromRGB48(const uint16_t *image, int width, int height, int bits,
                                const std::function<void(float)> &progress, PixelMemory *memory);

// The thumbnail the writer stores (24-bit, 100 pixels on the longer side):
// FreeImage's thumbnail of a box-reduced copy when the bitmap is large.
FIBITMAP *MakeWriterThumbnail(FIBITMAP *bitmap);
// The JPEG file FreeImage's save of the image's 24-bit bitmap writes with
// these flags (quality, JPEG_OPTIMIZE, JPEG_PROGRESSIVE), encoded by libjpeg
// straight from the RGB48 rows (top row first) without the bitmap. The
// markers before the picture (JFIF resolution, thumbnail, IPTC, XMP, EXIF)
// are FreeImage's own for `markers`, a bitmap of any size that carries the
// metadata and resolution the file gets; with thumbnail, it gets the one
// MakeWriterThumbnail makes of the 24-bit bitmap, summed from the rows (only
// where that is a box reduction: the longer side at least 800 pixels). The
// file's bytes go to write in order, in pieces, while the picture is encoded,
// on another thread than the caller's where one can be started; write
// returns false to stop. False, with the reason in why, for other flags or
// sizes, when the encoder fails or when write stopped it (what was written
// then is to be thrown away). rowsDone, when given, is called with the number
// of rows encoded so far after every band of rows. rewriteMarkers, when
// given, rewrites FreeImage's small file of `markers` (exiv2 writing metadata
// into it): its markers in front of the tables then go into the file,
// provided the rest of it is unchanged (else false), so the whole picture is
// not rewritten for its metadata.
using JpegByteSink = std::function<bool(const char *data, size_t size)>;
bool EncodeRGB48AsJpeg(const uint16_t *image, int width, int height, FIBITMAP *markers, bool thumbnail, int flags,
                       const JpegByteSink &write, QString *why = nullptr,
                       const std::function<void(int rows)> &rowsDone = {},
                       const std::function<void(QByteArray *file)> &rewriteMarkers = {});

// ---- Metadata -------------------------------------------------------------------

// Loads the metadata source (by signature, else by ending) without its
// pixels, after the loader's checks (also the picture-size limit); null when
// there is none or it cannot be read. Camera RAW files load only their preview.
FIBITMAP *LoadMetadataSource(const QString &path);
// 300 dots per inch is 11811 dots per metre: trunc(dotsPerInch / 0.0254).
void SetImageResolution(FIBITMAP *bitmap, int dotsPerInch);
void SetMetadataText(int model, FIBITMAP *bitmap, const char *key, const char *value);
// "OriginatingProgram" and "ProgramVersion" in the IPTC model.
void SetProgramMetadata(FIBITMAP *bitmap);
// What every writer adds to a bitmap when a source was loaded: the source's
// metadata, 300 dots per inch, then the master's resolution when masterDpi is
// above 0, then the program tags.
void ApplyOutputMetadata(FIBITMAP *bitmap, FIBITMAP *source, int masterDpi);
// Writes the metadata of the photograph at sourcePath into the encoded file
// (any format exiv2 writes: JPEG, TIFF, PNG, JPEG 2000) over what the encoder
// put there: its EXIF, IPTC and XMP, but not its thumbnail, colour profile
// and pixel layout, and the orientation upright as the written pixels are.
// False, with the reason in why and encoded unchanged, when the source holds
// no metadata or exiv2 cannot read or write either file.
bool CopyMetadataWithExiv2(QByteArray *encoded, const QString &sourcePath, QString *why = nullptr);
// True for a tag that belongs in the EXIF sub-directory (exposure, lens,
// flash, rendering, ...) by exiv2's table, wherever a file keeps it.
bool IsExifSubDirectoryTag(uint16_t tag);
// Sets IPTC text records (exiv2 keys such as "Iptc.Application2.Program") in
// the encoded file. False, with the reason in why and encoded unchanged, when
// exiv2 cannot read or write it.
bool WriteIptcWithExiv2(QByteArray *encoded, const std::vector<std::pair<std::string, std::string>> &records,
                        QString *why = nullptr);

// ---- Saving ---------------------------------------------------------------------

// FreeImage's encoding into memory, then the bytes through the atomic writer
// (a temporary file in the target folder renamed over path when complete); a
// failed save (also a full disk) leaves no temporary file and any older file
// unchanged. With a metadataSource the bytes get that photograph's metadata
// (CopyMetadataWithExiv2) first; a source without usable metadata leaves the
// file as the encoder made it. For a TIFF the bitmap loses its IPTC records
// and the EXIF sub-directory's tags of its main model (and its thumbnail's),
// which exiv2 writes in their place.
bool SaveBitmapAtomically(FREE_IMAGE_FORMAT fif, FIBITMAP *bitmap, const QString &path, int flags,
                          QString *errorText = nullptr, const QString &metadataSource = QString());

// ---- The writers ------------------------------------------------------------------

// What a composer made of the request's image: nothing (the buffer is
// written as it is), a new image in *out (RGB48, *outWidth x *outHeight, top
// row first), or nothing for want of memory (the buffer is written as it is,
// with a report line).
enum class ECompose { Unchanged, Composed, OutOfMemory };
using ImageComposer = std::function<ECompose(const uint16_t *image, int width, int height, PixelMemory *out,
                                             int *outWidth, int *outHeight)>;

struct ImageWriteRequest
{
    QString fileName;
    const uint16_t *buffer = nullptr;  // RGB48, width x height, top row first; never changed
    int width = 0;
    int height = 0;
    int jpegQuality = 100;             // 1..99 used as given, else the options decide
    bool hdrFromSeries = false;        // buffer is the series' own fused image
    QString metadataSourceFile;
    ImageComposer compose;             // empty: the buffer as it is
};

// What the writer reads of the program around it (the main window's
// CurrentImageWriterEnvironment fills it from the options, the engine, the
// session settings and the edited work's series).
struct ImageWriterEnvironment
{
    SFileFormatOptions options;
    int thumbnailState = 0;
    int masterDpi = 0;                   // 0: no master exposure
    // Fills a FIT_RGBF bitmap straight from the series for a 32-bit file
    // (false when it cannot); empty without a series.
    std::function<bool(FIBITMAP *rgbf)> seriesFloat;
    ImageWriterProgress progress;
};

ImageWriteStatus WriteImageFile(const ImageWriteRequest &request, const ImageWriterEnvironment &environment);

// The batch's fused float image (FIT_RGBF, owned by the caller) as ".hdr",
// ".exr", ".tif32" (LZW, written as ".tif") or ".pfm"; without metadata.
ImageWriteStatus WriteFloatImageFile(const QString &fileName, FIBITMAP *floatBitmap,
                                     const ImageWriterProgress &progress);

// One exposure as an RGBA TIFF, 8-bit (".tif") or 16-bit (".tiff"), alpha
// the weight plus the de-ghost correction (clamped to 0..65535), or opaque
// without alpha. weightMap and deghostMap may be null only when withAlpha is
// false.
ImageWriteStatus WriteExposureImageFile(const QString &fileName, const uint16_t *image, const uint16_t *weightMap,
                                        const int16_t *deghostMap, int width, int height, bool withAlpha,
                                        const QString &metadataSourceFile, int masterDpi,
                                        const ImageWriterProgress &progress);
