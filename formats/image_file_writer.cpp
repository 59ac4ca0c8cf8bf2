// The image file writer and its float and exposure siblings.
#include "formats/image_file_writer.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/bitmap_conversion.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/huge_pages.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/progress_stages.h"
#include "engine/thread_pool.h"
#include "formats/qt_freeimage.h"
#include "platform/atomic_file.h"

namespace {

QString trText(const char *text)
{
    return QCoreApplication::translate("HDRMainWindow", text);
}

QString outOfMemoryText()
{
    return trText(QT_TRANSLATE_NOOP("HDRMainWindow", "Nicht genug Arbeitsspeicher zum Speichern verfügbar."));
}

QString fileErrorText(const QString &fileName)
{
    return trText(QT_TRANSLATE_NOOP("HDRMainWindow", "Dateifehler:")) + QStringLiteral(" ") + fileName +
           QStringLiteral(" ") + trText(QT_TRANSLATE_NOOP("HDRMainWindow", "konnte nicht erstellt werden"));
}

// Bitmaps and malloc blocks released on every path.
struct BitmapDeleter
{
    void operator()(FIBITMAP *bitmap) const
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
};
typedef std::unique_ptr<FIBITMAP, BitmapDeleter> BitmapPtr;

constexpr int kThumbnailSize = 100;  // pixels on the longer side

} // namespace

// ---- Pixels ---------------------------------------------------------------------

namespace {

struct ConvertWork
{
    const uint16_t *image;
    int width, height;
    FIBITMAP *bitmap;
    int firstRow;
};

void convertRows24(TaskFuncParams tfp)
{
    const ConvertWork &w = *static_cast<const ConvertWork *>(tfp.work);
    const size_t pitch = FreeImage_GetPitch(w.bitmap);
    for (int y = w.firstRow + tfp.first; y < w.firstRow + tfp.end; ++y) {
        const uint16_t *src = w.image + size_t(y) * size_t(w.width) * 3;
        BYTE *line = FreeImage_GetScanLine(w.bitmap, w.height - 1 - y);
        BYTE *dst = line;
        for (int x = 0; x < w.width; ++x, src += 3, dst += 3) {
            dst[FI_RGBA_RED] = BYTE(src[0] >> 8);
            dst[FI_RGBA_GREEN] = BYTE(src[1] >> 8);
            dst[FI_RGBA_BLUE] = BYTE(src[2] >> 8);
        }
        // The padding of a line over memory that was not zero-filled.
        std::memset(dst, 0, pitch - size_t(dst - line));
    }
}

void convertRows48(TaskFuncParams tfp)
{
    const ConvertWork &w = *static_cast<const ConvertWork *>(tfp.work);
    for (int y = w.firstRow + tfp.first; y < w.firstRow + tfp.end; ++y) {
        // FIRGB16 is red, green, blue: the same order as the buffer.
        std::memcpy(FreeImage_GetScanLine(w.bitmap, w.height - 1 - y), w.image + size_t(y) * size_t(w.width) * 3,
                    size_t(w.width) * 6);
    }
}

} // namespace

void ConvertRGB48RowsToBitmap(const uint16_t *image, int width, int height, FIBITMAP *bitmap, int firstRow,
                              int endRow)
{
    if (!image || !bitmap || firstRow >= endRow)
        return;
    ConvertWork work{image, width, height, bitmap, firstRow};
    TaskFuncParams tfp{};
    tfp.work = &work;
    const bool sixteen = FreeImage_GetImageType(bitmap) == FIT_RGB16;
    MP_MT_RunStripes(sixteen ? convertRows48 : convertRows24, tfp, endRow - firstRow);
}

namespace {

// Fills the bitmap in blocks of rows, with about twenty progress calls, each
// after a block.
void fillFromRGB48(const uint16_t *image, int width, int height, FIBITMAP *bitmap,
                   const std::function<void(float)> &progress)
{
    const int step = height / 20 + 1;
    for (int row = 0; row < height; row += step) {
        ConvertRGB48RowsToBitmap(image, width, height, bitmap, row, std::min(row + step, height));
        if (progress)
            progress(float(row) / float(height) * 0.5f);
    }
}

} // namespace

FIBITMAP *CreateBitmapFromRGB48(const uint16_t *image, int width, int height, int bits,
                                const std::function<void(float)> &progress)
{
    FIBITMAP *bitmap = bits == 8 ? FreeImage_AllocateT(FIT_BITMAP, width, height, 24)
                                 : FreeImage_AllocateT(FIT_RGB16, width, height);
    if (!bitmap)
        return nullptr;
    fillFromRGB48(image, width, height, bitmap, progress);
    return bitmap;
}

FIBITMAP *CreateBitmapFromRGB48(const uint16_t *image, int width, int height, int bits,
                                const std::function<void(float)> &progress, PixelMemory *memory)
{
    if (memory && width > 0 && height > 0) {
        const size_t pitch = bits == 8 ? (size_t(width) * 3 + 3) & ~size_t(3) : size_t(width) * 6;
        PixelMemory block(static_cast<uint8_t *>(MP_AllocHugeBlock(pitch * size_t(height), 0)));
        FIBITMAP *bitmap = nullptr;
        if (block) {
            bitmap = bits == 8 ? FreeImage_ConvertFromRawBitsEx(FALSE, block.get(), FIT_BITMAP, width, height,
                                                                int(pitch), 24, FI_RGBA_RED_MASK,
                                                                FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK)
                               : FreeImage_ConvertFromRawBitsEx(FALSE, block.get(), FIT_RGB16, width, height,
                                                                int(pitch), 48, 0, 0, 0);
        }
        if (bitmap) {
            fillFromRGB48(image, width, height, bitmap, progress);
            *memory = std::move(block);
            return bitmap;
        }
    }
    return CreateBitmapFromRGB48(image, width, height, bits, progress);
}

namespace {

// The box reduction before the thumbnail: every factor x factor block of the
// bitmap averaged into one pixel (24-bit or RGB16).
struct ReduceWork
{
    FIBITMAP *source;
    FIBITMAP *target;
    int factor;
    int width;  // of the target
};

template <typename Sample, int Step>
void reduceRowsOf(const ReduceWork &w, int first, int end)
{
    const int k = w.factor;
    std::vector<uint32_t> sums(size_t(w.width) * 3);
    for (int ty = first; ty < end; ++ty) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = ty * k; sy < ty * k + k; ++sy) {
            const Sample *src = reinterpret_cast<const Sample *>(FreeImage_GetScanLine(w.source, sy));
            for (int tx = 0; tx < w.width; ++tx) {
                uint32_t *sum = &sums[size_t(tx) * 3];
                const Sample *p = src + size_t(tx) * k * Step;
                for (int i = 0; i < k; ++i, p += Step) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
        }
        Sample *dst = reinterpret_cast<Sample *>(FreeImage_GetScanLine(w.target, ty));
        const uint32_t n = uint32_t(k) * uint32_t(k);
        for (int tx = 0; tx < w.width; ++tx)
            for (int c = 0; c < 3; ++c)
                dst[size_t(tx) * Step + c] = Sample((sums[size_t(tx) * 3 + c] + n / 2) / n);
    }
}

void reduceRows(TaskFuncParams tfp)
{
    const ReduceWork &w = *static_cast<const ReduceWork *>(tfp.work);
    if (FreeImage_GetImageType(w.source) == FIT_RGB16)
        reduceRowsOf<uint16_t, 3>(w, tfp.first, tfp.end);
    else
        reduceRowsOf<BYTE, 3>(w, tfp.first, tfp.end);
}

} // namespace

FIBITMAP *MakeWriterThumbnail(FIBITMAP *bitmap)
{
    if (!bitmap)
        return nullptr;
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap);
    const bool reducible = type == FIT_RGB16 || (type == FIT_BITMAP && FreeImage_GetBPP(bitmap) == 24);
    // FreeImage's filter reads every pixel of the full bitmap single-threaded;
    // a box reduction to at least four times the thumbnail's size first makes
    // no visible difference at 100 pixels. (Block sums fit 32 bits: k^2 x
    // 65535 stays below 2^32 for every k the cap of 256 allows.)
    const int factor = std::min(std::max(width, height) / (kThumbnailSize * 4), 256);
    if (!reducible || factor < 2)
        return FreeImage_MakeThumbnail(bitmap, kThumbnailSize, TRUE);
    BitmapPtr reduced(type == FIT_RGB16 ? FreeImage_AllocateT(FIT_RGB16, width / factor, height / factor)
                                        : FreeImage_AllocateT(FIT_BITMAP, width / factor, height / factor, 24));
    if (!reduced)
        return FreeImage_MakeThumbnail(bitmap, kThumbnailSize, TRUE);
    ReduceWork work{bitmap, reduced.get(), factor, width / factor};
    TaskFuncParams tfp{};
    tfp.work = &work;
    MP_MT_RunStripes(reduceRows, tfp, height / factor);
    // The size FreeImage_MakeThumbnail gives the full bitmap, with its filter.
    const double scale = double(kThumbnailSize) / double(std::max(width, height));
    FIBITMAP *thumbnail = FreeImage_Rescale(reduced.get(), int(width * scale + 0.5), int(height * scale + 0.5),
                                            FILTER_BILINEAR);
    if (thumbnail && type == FIT_RGB16) {
        FIBITMAP *standard = FreeImage_ConvertTo24Bits(thumbnail);
        FreeImage_Unload(thumbnail);
        thumbnail = standard;
    }
    return thumbnail;
}

// ---- Metadata -------------------------------------------------------------------

FIBITMAP *LoadMetadataSource(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    // The loader's checks first (a regular, non-empty file of a known format
    // that declares no giant picture); then only what the metadata need.
    const FREE_IMAGE_FORMAT format = CheckImageFile(path, nullptr);
    if (format == FIF_UNKNOWN)
        return nullptr;
    if (MP_UI_GetDebugOutput())
        std::cout << "Load Master to CloneMetaData: " << path.toStdString() << std::endl;
    // A RAW file's header load carries the camera's values as well.
    FIBITMAP *source = QtFreeImage_Load(format, path, FIF_LOAD_NOPIXELS);
    if (source && MP_UI_GetDebugOutput()) {
        // Reported only: the written pixels are not tagged with the source's profile.
        const FIICCPROFILE *icc = FreeImage_GetICCProfile(source);
        if (icc && icc->data && icc->size > 0)
            std::cout << "ICC Profile in " << path.toStdString() << " -> Size: " << icc->size << std::endl;
    }
    return source;
}

void SetImageResolution(FIBITMAP *bitmap, int dotsPerInch)
{
    if (!bitmap)
        return;
    const unsigned dotsPerMetre = unsigned(double(dotsPerInch) / 0.0254);
    FreeImage_SetDotsPerMeterX(bitmap, dotsPerMetre);
    FreeImage_SetDotsPerMeterY(bitmap, dotsPerMetre);
}

void SetMetadataText(int model, FIBITMAP *bitmap, const char *key, const char *value)
{
    if (!bitmap || !key || !value)
        return;
    FITAG *tag = FreeImage_CreateTag();
    if (!tag)
        return;
    const DWORD length = DWORD(std::strlen(value) + 1);
    FreeImage_SetTagType(tag, FIDT_ASCII);
    FreeImage_SetTagKey(tag, key);
    FreeImage_SetTagLength(tag, length);
    FreeImage_SetTagCount(tag, length);
    FreeImage_SetTagValue(tag, value);
    FreeImage_SetMetadata(FREE_IMAGE_MDMODEL(model), bitmap, FreeImage_GetTagKey(tag), tag);
    FreeImage_DeleteTag(tag);
}

void SetProgramMetadata(FIBITMAP *bitmap)
{
    const QString program = QStringLiteral("%1").arg(QCoreApplication::translate("Program", "VERSION_NAME OSTREL"));
    const QString version = QStringLiteral("%1 %2").arg(QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL"),
                                                        QCoreApplication::translate("Program", "V1.12.02741"));
    SetMetadataText(FIMD_IPTC, bitmap, "OriginatingProgram", program.toLocal8Bit().constData());
    SetMetadataText(FIMD_IPTC, bitmap, "ProgramVersion", version.toLocal8Bit().constData());
}

void ApplyOutputMetadata(FIBITMAP *bitmap, FIBITMAP *source, int masterDpi)
{
    if (!bitmap || !source)
        return;
    FreeImage_CloneMetadata(bitmap, source);
    FreeImage_SetDotsPerMeterX(bitmap, 11811);
    FreeImage_SetDotsPerMeterY(bitmap, 11811);
    if (masterDpi > 0)
        SetImageResolution(bitmap, masterDpi);
    SetProgramMetadata(bitmap);
}

// ---- Saving ---------------------------------------------------------------------

namespace {

// FreeImage hands libtiff the IPTC block's length in 32-bit words where
// libtiff takes bytes: a TIFF would carry the first quarter of the block under
// a byte count that no longer matches it, and reading it back runs past the
// tag's buffer. For a TIFF the program's IPTC records are taken off the bitmap
// before encoding and written into the encoded file by exiv2 instead. The
// thumbnail, which FreeImage writes as a directory of its own, carries a copy
// of the bitmap's metadata: its IPTC goes as well, and only the main
// directory has the records.
std::vector<std::pair<std::string, std::string>> takeIptcForExiv2(FIBITMAP *bitmap)
{
    static const std::pair<const char *, const char *> keys[] = {
        {"OriginatingProgram", "Iptc.Application2.Program"},
        {"ProgramVersion", "Iptc.Application2.ProgramVersion"},
    };
    std::vector<std::pair<std::string, std::string>> records;
    for (const auto &key : keys) {
        FITAG *tag = nullptr;
        if (FreeImage_GetMetadata(FIMD_IPTC, bitmap, key.first, &tag) && tag &&
            FreeImage_GetTagType(tag) == FIDT_ASCII && FreeImage_GetTagValue(tag)) {
            const char *text = static_cast<const char *>(FreeImage_GetTagValue(tag));
            records.emplace_back(key.second, std::string(text, strnlen(text, FreeImage_GetTagLength(tag))));
        }
    }
    for (FIBITMAP *image : {bitmap, FreeImage_GetThumbnail(bitmap)})
        if (image)
            FreeImage_SetMetadata(FIMD_IPTC, image, nullptr, nullptr);
    return records;
}

// Some photographs keep tags of the EXIF sub-directory (CustomRendered,
// ExposureMode, Contrast, ...) in their main directory, as the Pentax K10D's
// edited JPEGs do, and FreeImage loads them into its main model. Its TIFF
// writer looks each EXIF tag of that model up among libtiff's fields of an
// image directory, which has none of them, and reads the field it did not
// find: the save crashes. It writes none of them into a TIFF either way; the
// source's EXIF, these tags included, reaches the file through exiv2. The
// thumbnail, written as a directory of its own, has the bitmap's metadata
// (FreeImage's thumbnail and rescale copy them).
void takeExifDirectoryTagsOffTheMainModel(FIBITMAP *bitmap)
{
    for (FIBITMAP *image : {bitmap, FreeImage_GetThumbnail(bitmap)}) {
        std::vector<std::string> keys;
        FITAG *tag = nullptr;
        FIMETADATA *search = image ? FreeImage_FindFirstMetadata(FIMD_EXIF_MAIN, image, &tag) : nullptr;
        if (!search)
            continue;
        do {
            if (tag && FreeImage_GetTagKey(tag) && IsExifSubDirectoryTag(FreeImage_GetTagID(tag)))
                keys.emplace_back(FreeImage_GetTagKey(tag));
        } while (FreeImage_FindNextMetadata(search, &tag));
        FreeImage_FindCloseMetadata(search);
        for (const std::string &key : keys)
            FreeImage_SetMetadata(FIMD_EXIF_MAIN, image, key.c_str(), nullptr);
    }
}

// The encoder's output, grown as a file grows: bytes it seeks over and never
// writes (libtiff skips one before each directory and value it puts at an
// even offset) are zero, as a file's hole reads. FreeImage's own memory
// stream leaves them as whatever the heap held.
struct EncodedBytes
{
    QByteArray bytes;
    qint64 position = 0;
    bool outOfMemory = false;
};

EncodedBytes &encodedBytesOf(fi_handle handle)
{
    return *static_cast<EncodedBytes *>(handle);
}

unsigned DLL_CALLCONV readEncoded(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    EncodedBytes &e = encodedBytesOf(handle);
    if (size == 0 || e.position >= e.bytes.size())
        return 0;
    const qint64 items = std::min<qint64>(count, (e.bytes.size() - e.position) / size);
    std::memcpy(buffer, e.bytes.constData() + e.position, size_t(items) * size);
    e.position += items * size;
    return unsigned(items);
}

unsigned DLL_CALLCONV writeEncoded(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    EncodedBytes &e = encodedBytesOf(handle);
    const qint64 length = qint64(size) * qint64(count);
    if (length == 0)
        return count;
    try {
        if (e.position > e.bytes.size())
            e.bytes.append(qsizetype(e.position - e.bytes.size()), '\0');
        const qint64 overwritten = std::min<qint64>(length, e.bytes.size() - e.position);
        std::memcpy(e.bytes.data() + e.position, buffer, size_t(overwritten));
        e.bytes.append(static_cast<const char *>(buffer) + overwritten, qsizetype(length - overwritten));
    } catch (const std::bad_alloc &) {
        // Thrown by Qt's allocation; never through the image library's C code.
        e.outOfMemory = true;
        return 0;
    }
    e.position += length;
    return count;
}

int DLL_CALLCONV seekEncoded(fi_handle handle, long offset, int origin)
{
    EncodedBytes &e = encodedBytesOf(handle);
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END)
        return -1;
    const qint64 base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? e.position : qint64(e.bytes.size());
    if (base + offset < 0)
        return -1;
    e.position = base + offset;
    return 0;
}

long DLL_CALLCONV tellEncoded(fi_handle handle)
{
    return long(encodedBytesOf(handle).position);
}

// FreeImage's encoding of the bitmap; false with the reason in why.
bool encodeBitmap(FREE_IMAGE_FORMAT fif, FIBITMAP *bitmap, int flags, QByteArray *encoded, QString *why)
{
    EncodedBytes e;
    FreeImageIO io{readEncoded, writeEncoded, seekEncoded, tellEncoded};
    if (bitmap && encoded && FreeImage_SaveToHandle(fif, bitmap, &io, &e, flags) && !e.bytes.isEmpty()) {
        *encoded = std::move(e.bytes);
        return true;
    }
    if (why)
        *why = e.outOfMemory ? QStringLiteral("out of memory")
                             : QStringLiteral("the image library could not save the picture");
    return false;
}

} // namespace

namespace {
bool writeEncodedAtomically(QByteArray &bytes, const QString &path,
                            const std::vector<std::pair<std::string, std::string>> &iptc,
                            const QString &metadataSource, QString *errorText);
} // namespace

bool SaveBitmapAtomically(FREE_IMAGE_FORMAT fif, FIBITMAP *bitmap, const QString &path, int flags,
                          QString *errorText, const QString &metadataSource)
{
    const auto fail = [errorText](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    if (!bitmap)
        return fail(QStringLiteral("no bitmap"));
    // The picture is encoded into memory first and the bytes then go to disk
    // in one piece: a full disk never reaches the image library's error paths
    // (libtiff's frees twice on a failed write), and a failed write keeps the
    // older file.
    std::vector<std::pair<std::string, std::string>> iptc;
    if (fif == FIF_TIFF) {
        iptc = takeIptcForExiv2(bitmap);
        takeExifDirectoryTagsOffTheMainModel(bitmap);
    }
    QByteArray bytes;
    QString why;
    if (!encodeBitmap(fif, bitmap, flags, &bytes, &why))
        return fail(why);
    return writeEncodedAtomically(bytes, path, iptc, metadataSource, errorText);
}

namespace {

// The encoded file with the program's records and the source photograph's
// metadata through the atomic writer; what exiv2 cannot write leaves the file
// as the encoder made it.
bool writeEncodedAtomically(QByteArray &bytes, const QString &path,
                            const std::vector<std::pair<std::string, std::string>> &iptc,
                            const QString &metadataSource, QString *errorText)
{
    QString why;
    if (!iptc.empty() && !WriteIptcWithExiv2(&bytes, iptc, &why))
        std::cout << "IPTC records of " << path.toStdString() << " not written: " << why.toStdString() << std::endl;
    if (!metadataSource.isEmpty() && !CopyMetadataWithExiv2(&bytes, metadataSource, &why))
        std::cout << "Metadata of " << metadataSource.toStdString() << " not copied: " << why.toStdString()
                  << std::endl;
    const auto writeAll = [&bytes](QIODevice &out) { return out.write(bytes) == qint64(bytes.size()); };
    return Helper::WriteFileAtomically(path, writeAll, errorText);
}

} // namespace

// ---- The writers ------------------------------------------------------------------

namespace {

void say(const ImageWriterProgress &p, const QString &text, int severity, float fraction)
{
    if (p.report)
        p.report(text, severity, fraction);
}

void sayText(const ImageWriterProgress &p, const QString &text, int severity)
{
    if (p.reportText)
        p.reportText(text, severity);
}

// Saves and reports the outcome as the writers do.
ImageWriteStatus saveAndReport(FREE_IMAGE_FORMAT fif, FIBITMAP *bitmap, const QString &diskName, int flags,
                               const QString &reportedName, const ImageWriterProgress &progress, bool successLine,
                               const QString &metadataSource = QString())
{
    QString why;
    if (SaveBitmapAtomically(fif, bitmap, diskName, flags, &why, metadataSource)) {
        if (successLine)
            say(progress, trText(QT_TRANSLATE_NOOP("HDRMainWindow", "Speichern erfolgreich")), 0, 1.0f);
        return ImageWriteStatus::Ok;
    }
    std::cout << "Saving " << diskName.toStdString() << " failed: " << why.toStdString() << std::endl;
    sayText(progress, fileErrorText(reportedName), 2);
    return ImageWriteStatus::FileError;
}

// A JPEG of a picture large enough for the box-reduced thumbnail, encoded
// straight from the RGB48 rows: the same file as FreeImage's save of the
// 24-bit bitmap, whose markers come from a small bitmap with the same
// metadata, resolution and thumbnail. The file is written while the picture
// is encoded, its data handed to the disk as it goes, so that little is left
// for the sync before the rename. False (the old file kept, no temporary
// left) where the bitmap's way must be taken.
bool writeJpegFromRGB48(const ImageWriteRequest &request, const ImageWriterEnvironment &environment,
                        const ImageFileFormat &format, const uint16_t *buffer, int width, int height,
                        FIBITMAP *source, ImageWriteStatus *status)
{
    const ImageWriterProgress &progress = environment.progress;
    if (std::max(width, height) < kThumbnailSize * 4 * 2)
        return false;  // the thumbnail is FreeImage's filter of the whole bitmap
    BitmapPtr markers(FreeImage_AllocateT(FIT_BITMAP, 8, 8, 24));
    if (!markers)
        return false;
    ApplyOutputMetadata(markers.get(), source, environment.masterDpi);
    const int flags = ImageSaveFlags(format, environment.options, request.jpegQuality, environment.thumbnailState);

    // The progress steps of the bitmap's conversion, taken as the rows are encoded.
    const int step = height / 20 + 1;
    int nextRow = 0;
    const auto rowsDone = [&](int rows) {
        for (; nextRow < height && nextRow <= rows; nextRow += step)
            if (progress.progress)
                progress.progress(float(nextRow) / float(height) * 0.5f);
    };
    // The source's metadata go into the small file of the markers, in place
    // of the whole encoded picture.
    const QString metadataSource = source ? request.metadataSourceFile : QString();
    const auto copyMetadata = [&](QByteArray *file) {
        QString why;
        if (!CopyMetadataWithExiv2(file, metadataSource, &why))
            std::cout << "Metadata of " << metadataSource.toStdString() << " not copied: " << why.toStdString()
                      << std::endl;
    };
    constexpr qint64 kWriteOutBytes = 2 * 1024 * 1024;  // handed to the disk at a time
    const QString diskName = ImageDiskFileName(request.fileName, format);
    bool started = false, encoded = false, fileFailed = false;
    QString encoderWhy, fileWhy;
    const bool saved = Helper::WriteFileAtomically(
        diskName,
        [&](QIODevice &out) {
            started = true;
            qint64 notWrittenOut = 0;
            const auto write = [&](const char *data, size_t size) {
                fileFailed = out.write(data, qint64(size)) != qint64(size);
                notWrittenOut += qint64(size);
                if (!fileFailed && notWrittenOut >= kWriteOutBytes) {
                    notWrittenOut = 0;
                    fileFailed = !Helper::StartWritingOut(out);
                }
                return !fileFailed;
            };
            encoded = EncodeRGB48AsJpeg(buffer, width, height, markers.get(), true, flags, write, &encoderWhy,
                                        rowsDone,
                                        metadataSource.isEmpty() ? std::function<void(QByteArray *)>() : copyMetadata);
            if (encoded)
                say(progress, request.fileName + QStringLiteral(" ") + trText(format.message), 0, 0.5f);
            return encoded;
        },
        &fileWhy);
    if (saved) {
        say(progress, trText(QT_TRANSLATE_NOOP("HDRMainWindow", "Speichern erfolgreich")), 0, 1.0f);
        *status = ImageWriteStatus::Ok;
        return true;
    }
    if (started && !encoded && !fileFailed) {
        std::cout << "Direct JPEG encoding of " << request.fileName.toStdString() << " not taken: "
                  << encoderWhy.toStdString() << std::endl;
        return false;
    }
    std::cout << "Saving " << diskName.toStdString() << " failed: " << fileWhy.toStdString() << std::endl;
    sayText(progress, fileErrorText(request.fileName), 2);
    *status = ImageWriteStatus::FileError;
    return true;
}

} // namespace

ImageWriteStatus WriteImageFile(const ImageWriteRequest &request, const ImageWriterEnvironment &environment)
{
    const QString fileName = request.fileName;
    const ImageWriterProgress &progress = environment.progress;
    MP_UI_FreeBuffer();

    const ImageFileFormat *format = FindImageFileFormat(fileName);
    if (!format) {
        std::cout << "Unknown image file ending: " << fileName.toStdString() << std::endl;
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::UnknownFormat;
    }
    if (!request.buffer || request.width < 1 || request.height < 1) {
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::InvalidImage;
    }

    const uint16_t *buffer = request.buffer;
    int width = request.width;
    int height = request.height;
    PixelMemory composed;
    if (request.compose) {
        int composedWidth = 0, composedHeight = 0;
        switch (request.compose(buffer, width, height, &composed, &composedWidth, &composedHeight)) {
        case ECompose::Composed:
            buffer = reinterpret_cast<const uint16_t *>(composed.get());
            width = composedWidth;
            height = composedHeight;
            break;
        case ECompose::OutOfMemory:
            sayText(progress,
                    trText(QT_TRANSLATE_NOOP("HDRMainWindow",
                                             "Nicht genug Arbeitsspeicher für den Bildbeschnitt verfügbar.")),
                    0);
            break;
        case ECompose::Unchanged:
            break;
        }
    } else if (MP_UI_GetDebugOutput()) {
        std::cout << "CropData=NULL" << std::endl;
    }

    BitmapPtr source(format->metadata ? LoadMetadataSource(request.metadataSourceFile) : nullptr);

    if (format->fif == FIF_JPEG && format->bits == 8 && format->thumbnail) {
        ImageWriteStatus status;
        if (writeJpegFromRGB48(request, environment, *format, buffer, width, height, source.get(), &status))
            return status;
    }

    PixelMemory pixels;  // under the 8- and 16-bit bitmap: released after it
    BitmapPtr bitmap;
    if (format->bits == 32) {
        bitmap.reset(FreeImage_AllocateT(FIT_RGBF, width, height));
        if (bitmap) {
            const bool fromSeries = !request.compose && request.hdrFromSeries && environment.seriesFloat &&
                                    environment.seriesFloat(bitmap.get());
            if (!fromSeries)
                MP_MT_ConvertRGB48ToFreeImageRGBF(width, height, bitmap.get(), buffer);
        }
    } else {
        bitmap.reset(CreateBitmapFromRGB48(buffer, width, height, format->bits, progress.progress, &pixels));
    }
    if (!bitmap) {
        say(progress, outOfMemoryText(), 2, 1.0f);
        return ImageWriteStatus::OutOfMemory;
    }

    say(progress, fileName + QStringLiteral(" ") + trText(format->message), 0, 0.5f);
    ApplyOutputMetadata(bitmap.get(), source.get(), environment.masterDpi);
    if (format->thumbnail) {
        if (FIBITMAP *thumbnail = MakeWriterThumbnail(bitmap.get())) {
            FreeImage_SetThumbnail(bitmap.get(), thumbnail);
            FreeImage_Unload(thumbnail);
        }
    }
    const int flags = ImageSaveFlags(*format, environment.options, request.jpegQuality, environment.thumbnailState);
    return saveAndReport(format->fif, bitmap.get(), ImageDiskFileName(fileName, *format), flags, fileName, progress,
                         true, source ? request.metadataSourceFile : QString());
}

ImageWriteStatus WriteFloatImageFile(const QString &fileName, FIBITMAP *floatBitmap,
                                     const ImageWriterProgress &progress)
{
    MP_UI_FreeBuffer();
    const ImageFileFormat *format = FindImageFileFormat(fileName);
    if (!format || format->bits != 32) {
        std::cout << "Unknown float image file ending: " << fileName.toStdString() << std::endl;
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::UnknownFormat;
    }
    if (!floatBitmap) {
        say(progress, outOfMemoryText(), 2, 1.0f);
        return ImageWriteStatus::OutOfMemory;
    }
    if (FreeImage_GetImageType(floatBitmap) != FIT_RGBF) {
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::InvalidImage;
    }
    const QString diskName = ImageDiskFileName(fileName, *format);
    std::cout << "Saving " << diskName.toStdString() << std::endl;
    say(progress, fileName + QStringLiteral(" ") + trText(format->message), 0, 0.5f);
    // The batch's float TIFF is always LZW-compressed, whatever the options say.
    const int flags = format->fif == FIF_TIFF ? TIFF_LZW : format->fixedFlags;
    return saveAndReport(format->fif, floatBitmap, diskName, flags, fileName, progress, true);
}

ImageWriteStatus WriteExposureImageFile(const QString &fileName, const uint16_t *image, const uint16_t *weightMap,
                                        const int16_t *deghostMap, int width, int height, bool withAlpha,
                                        const QString &metadataSourceFile, int masterDpi,
                                        const ImageWriterProgress &progress)
{
    MP_UI_FreeBuffer();
    const QString lower = fileName.toLower();
    const bool eightBit = lower.endsWith(QLatin1String(".tif"));
    const bool sixteenBit = lower.endsWith(QLatin1String(".tiff"));
    if (!eightBit && !sixteenBit) {
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::UnknownFormat;
    }
    if (!image || width < 1 || height < 1) {
        sayText(progress, fileErrorText(fileName), 2);
        return ImageWriteStatus::InvalidImage;
    }
    // Without a weight map there is nothing to carry: the file is opaque.
    const bool alpha = withAlpha && weightMap;

    BitmapPtr source(LoadMetadataSource(metadataSourceFile));
    BitmapPtr bitmap(eightBit ? FreeImage_AllocateT(FIT_BITMAP, width, height, 32)
                              : FreeImage_AllocateT(FIT_RGBA16, width, height));
    if (!bitmap) {
        sayText(progress, outOfMemoryText(), 2);
        return ImageWriteStatus::OutOfMemory;
    }
    for (int y = 0; y < height; ++y) {
        const size_t rowStart = size_t(y) * size_t(width);
        const uint16_t *src = image + rowStart * 3;
        BYTE *line = FreeImage_GetScanLine(bitmap.get(), height - 1 - y);
        for (int x = 0; x < width; ++x, src += 3) {
            uint16_t a = 65535;
            if (alpha) {
                const int32_t v = int32_t(weightMap[rowStart + x]) + (deghostMap ? deghostMap[rowStart + x] : 0);
                a = uint16_t(std::clamp<int32_t>(v, 0, 65535));
            }
            if (eightBit) {
                BYTE *p = line + x * 4;
                p[FI_RGBA_RED] = BYTE(src[0] >> 8);
                p[FI_RGBA_GREEN] = BYTE(src[1] >> 8);
                p[FI_RGBA_BLUE] = BYTE(src[2] >> 8);
                p[FI_RGBA_ALPHA] = BYTE(a >> 8);
            } else {
                FIRGBA16 *p = reinterpret_cast<FIRGBA16 *>(line) + x;
                p->red = src[0];
                p->green = src[1];
                p->blue = src[2];
                p->alpha = a;
            }
        }
    }
    ApplyOutputMetadata(bitmap.get(), source.get(), masterDpi);
    return saveAndReport(FIF_TIFF, bitmap.get(), fileName, TIFF_NONE, fileName, progress, false,
                         source ? metadataSourceFile : QString());
}
