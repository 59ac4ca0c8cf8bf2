// FreeImage file access by QString path through the narrow entry points.
#include "formats/qt_freeimage.h"
#include "formats/psd_check.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/image_utils.h"
#include "formats/bitmap_ahead.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/declared_image_size.h"
#include "formats/image_data_extent.h"
#include "formats/image_decoder_process.h"
#include "formats/jpeg_streamed_load.h"
#include "formats/raw_reader.h"
#include "formats/tiff_icc_load.h"

namespace {

// FreeImage reports decoder warnings only through one process-wide message
// handler, on the thread that decodes. Each load collects the messages of its
// own thread here.
thread_local std::string t_loadMessages;

void collectMessage(FREE_IMAGE_FORMAT, const char *message)
{
    if (message) {
        t_loadMessages += message;
        t_loadMessages += '\n';
    }
}

std::atomic<bool> s_autoRotate{false};

// Why this thread's last RAW load failed.
thread_local ERawLoadFailure t_rawFailure = ERawLoadFailure::None;
// This thread's last load ended with the decoder process stopped.
thread_local bool t_decoderStopped = false;

EImageLoadFailure imageFailureOf(ERawLoadFailure failure)
{
    switch (failure) {
    case ERawLoadFailure::None:
        return EImageLoadFailure::None;
    case ERawLoadFailure::NotRaw:
        return EImageLoadFailure::NotAnImage;
    case ERawLoadFailure::Unsupported:
        return EImageLoadFailure::Unsupported;
    case ERawLoadFailure::TooLarge:
        return EImageLoadFailure::TooLarge;
    default:
        return EImageLoadFailure::Damaged;
    }
}

// The decoder's words for data that end before the picture does. libjpeg says
// "Premature end of JPEG file" when the file stops, and "Corrupt JPEG data:
// premature end of data segment" when the entropy data stop early but the file
// still closes with its end marker; either way it fills the rest with grey
// and reports success.
bool endsEarly(const std::string &messages)
{
    std::string lower = messages;
    for (char &c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("premature end of jpeg file") != std::string::npos ||
           lower.find("premature end of data segment") != std::string::npos;
}

// Mean luminance 0..1 of a RAW file's embedded preview; -1 without one, or
// when it is under 4 x 4 pixels (the mean samples every fourth row and
// column, so a smaller one has no sample to divide by).
float rawPreviewLuminance(const QString &path)
{
    FIBITMAP *preview = QtFreeImage_Load(FIF_RAW, path, RAW_PREVIEW);
    if (!preview)
        return -1.0f;
    float luminance = -1.0f;
    const int w = int(FreeImage_GetWidth(preview));
    const int h = int(FreeImage_GetHeight(preview));
    if (FreeImage_HasPixels(preview) && w >= 4 && h >= 4) {
        uint16_t *buffer = static_cast<uint16_t *>(std::calloc(size_t(int64_t(w) * h), 6));
        if (buffer) {
            own_FreeImage_ConvertToRGB16(preview, buffer, false);
            luminance = MP_UI_GetAverageLuminance(float(w), float(h), buffer);
            std::free(buffer);
        }
    }
    FreeImage_Unload(preview);
    return luminance;
}

} // namespace

QString QtFreeImage_LastLoadMessages()
{
    return QString::fromLocal8Bit(t_loadMessages.c_str()).trimmed();
}

FIBITMAP *QtFreeImage_Load(FREE_IMAGE_FORMAT fif, const QString &path, int flags)
{
    static std::once_flag handlerInstalled;
    std::call_once(handlerInstalled, [] { FreeImage_SetOutputMessage(collectMessage); });
    t_loadMessages.clear();
    t_decoderStopped = false;
    // Camera RAW files go to LibRaw, which keeps the camera's metadata and
    // develops with the options the program needs.
    if (fif == FIF_RAW) {
        SRawLoadResult raw;
        FIBITMAP *dib = LoadRawImage(path, flags, &raw);
        t_rawFailure = raw.failure;
        t_loadMessages = raw.messages.toLocal8Bit().toStdString();
        return dib;
    }
    const bool pixels = (flags & FIF_LOAD_NOPIXELS) == 0;
    // These decoders fill a picture whose data end early with whatever the
    // memory held and call it a success; a few bytes that declare a large
    // picture would cost all of its memory. Refused as a JPEG that ends early.
    const EDataExtent extent = pixels ? CheckImageDataExtent(fif, path) : EDataExtent::NotCovered;
    if (extent == EDataExtent::Short) {
        t_loadMessages = "the file ends before its picture data do";
        return nullptr;
    }
    FIBITMAP *dib = nullptr;
    if (fif == FIF_TIFF) {
        dib = LoadTiffWithIccProfile(path, flags);
    } else if (DecodesInProgram(fif)) {
        const QByteArray name = QFile::encodeName(path);
        dib = FreeImage_Load(fif, name.constData(), flags);
    } else {
        // Where FreeImage cannot read the header alone, our header readers
        // tell the decoder process the picture's size.
        double width = 0.0, height = 0.0;
        const EDeclaredSize declared =
            FreeImage_FIFSupportsNoPixels(fif) ? EDeclaredSize::NotCovered
                                               : ReadDeclaredImageSize(fif, path, &width, &height);
        const double declaredPixels =
            declared == EDeclaredSize::Read || declared == EDeclaredSize::Fixed ? width * height : 0.0;
        dib = LoadInDecoderProcess(fif, path, flags, declaredPixels, &t_loadMessages, &t_decoderStopped);
    }
    if (dib && extent == EDataExtent::Irregular) {
        if (!t_loadMessages.empty() && t_loadMessages.back() != '\n')
            t_loadMessages += '\n';
        t_loadMessages += "the picture data do not end where the header says";
    }
    // The JPEG decoder fills the rows of a file that ends early with grey and
    // calls it a success; such a picture is not the photograph, so the load fails.
    if (dib && fif == FIF_JPEG && (flags & FIF_LOAD_NOPIXELS) == 0 && endsEarly(t_loadMessages)) {
        FreeImage_Unload(dib);
        dib = nullptr;
    }
    // JPEG_EXIFROTATE turns the pixels upright but keeps the EXIF orientation;
    // a later autoRotateByExifOrientation, or a viewer of a file saved with
    // these metadata, would turn the picture a second time. The tag now says
    // what the pixels are: upright.
    if (dib && fif == FIF_JPEG && (flags & JPEG_EXIFROTATE)) {
        FITAG *tag = nullptr;
        if (FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", &tag) && tag &&
            FreeImage_GetTagType(tag) == FIDT_SHORT && FreeImage_GetTagCount(tag) == 1) {
            const WORD *value = static_cast<const WORD *>(FreeImage_GetTagValue(tag));
            if (value && *value != 1) {
                FITAG *upright = FreeImage_CloneTag(tag);
                if (upright) {
                    WORD one = 1;
                    FreeImage_SetTagValue(upright, &one);
                    FreeImage_SetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", upright);
                    FreeImage_DeleteTag(upright);
                }
            }
        }
    }
    return dib;
}

BOOL QtFreeImage_Save(FREE_IMAGE_FORMAT fif, FIBITMAP *dib, const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_Save(fif, dib, name.constData(), flags);
}

FREE_IMAGE_FORMAT QtFreeImage_GetFileType(const QString &path, int size)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_GetFileType(name.constData(), size);
}

FREE_IMAGE_FORMAT QtFreeImage_GetFIFFromFilename(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return FreeImage_GetFIFFromFilename(name.constData());
}

FREE_IMAGE_FORMAT CheckImageFile(const QString &path, EImageLoadFailure *failure)
{
    EImageLoadFailure dummy;
    EImageLoadFailure &why = failure ? *failure : dummy;
    why = EImageLoadFailure::NotAnImage;
    // An empty file must not reach FreeImage's signature probe, which then
    // reads bytes it never got.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return FIF_UNKNOWN;
    FREE_IMAGE_FORMAT fif = QtFreeImage_GetFileType(path, 0);
    const bool bySignature = fif != FIF_UNKNOWN;
    if (!bySignature)
        fif = QtFreeImage_GetFIFFromFilename(path);
    // Most camera RAW files are TIFF files by their signature, whose first
    // picture is a small preview: with a RAW name they are RAW files, and
    // never open as that preview.
    if (fif == FIF_TIFF && QtFreeImage_GetFIFFromFilename(path) == FIF_RAW)
        fif = FIF_RAW;
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return FIF_UNKNOWN;
    // LibRaw reads the header: sizes, and whether it decodes the file at all.
    if (fif == FIF_RAW) {
        FIBITMAP *header = QtFreeImage_Load(FIF_RAW, path, FIF_LOAD_NOPIXELS);
        if (!header) {
            why = imageFailureOf(t_rawFailure);
            if (why == EImageLoadFailure::None)
                why = EImageLoadFailure::Damaged;
            // Without a known signature only the name said RAW: a file the
            // decoder does not know is then no image at all.
            if (!bySignature && why == EImageLoadFailure::Unsupported)
                why = EImageLoadFailure::NotAnImage;
            return FIF_UNKNOWN;
        }
        FreeImage_Unload(header);
        why = EImageLoadFailure::None;
        return FIF_RAW;
    }
    // FreeImage's Photoshop decoder writes outside its rows when the file's
    // run-length counts do not match its data.
    if (fif == FIF_PSD && !PsdFileIsConsistent(path)) {
        if (bySignature)
            why = EImageLoadFailure::Damaged;
        return FIF_UNKNOWN;
    }
    // The header alone tells the size: a file that declares a giant picture
    // is refused before the decoder allocates it.
    double declaredWidth = 0.0, declaredHeight = 0.0;
    const EDeclaredSize declared = ReadDeclaredImageSize(fif, path, &declaredWidth, &declaredHeight);
    if (declared == EDeclaredSize::Unreadable) {
        if (bySignature)
            why = EImageLoadFailure::Damaged;
        return FIF_UNKNOWN;
    }
    if (declared == EDeclaredSize::Read) {
        if (declaredWidth < 1.0 || declaredHeight < 1.0)
            return FIF_UNKNOWN;
        if (declaredWidth * declaredHeight / 1000000.0 > kMaxDecodeMegapixels) {
            why = EImageLoadFailure::TooLarge;
            return FIF_UNKNOWN;
        }
    } else if (declared == EDeclaredSize::NotCovered && FreeImage_FIFSupportsNoPixels(fif)) {
        FIBITMAP *header = QtFreeImage_Load(fif, path, FIF_LOAD_NOPIXELS);
        if (!header) {
            // A name alone does not make a file an image; a known signature
            // with an unreadable header is a damaged one.
            if (t_decoderStopped)
                why = EImageLoadFailure::Stopped;
            else if (bySignature)
                why = EImageLoadFailure::Damaged;
            return FIF_UNKNOWN;
        }
        const double w = FreeImage_GetWidth(header);
        const double h = FreeImage_GetHeight(header);
        FreeImage_Unload(header);
        if (w < 1.0 || h < 1.0)
            return FIF_UNKNOWN;
        if (w * h / 1000000.0 > kMaxDecodeMegapixels) {
            why = EImageLoadFailure::TooLarge;
            return FIF_UNKNOWN;
        }
    }
    why = EImageLoadFailure::None;
    return fif;
}

namespace {

// The flags of the standard load for a file of that format.
int standardLoadFlags(FREE_IMAGE_FORMAT fif)
{
    return fif == FIF_JPEG ? JPEG_ACCURATE | JPEG_EXIFROTATE : 0;
}

// Never destroyed: DropImageLoadAhead leaves nothing running.
CBitmapAhead &loadAhead()
{
    static CBitmapAhead *p = new CBitmapAhead;
    return *p;
}

} // namespace

void StartImageLoadAhead(const QString &path)
{
    loadAhead().start(path, 0, [path] {
        SBitmapAheadResult r;
        EImageLoadFailure failure = EImageLoadFailure::None;
        const FREE_IMAGE_FORMAT fif = CheckImageFile(path, &failure);
        if (fif == FIF_UNKNOWN || fif == FIF_RAW)
            return r;
        r.bitmap = QtFreeImage_Load(fif, path, standardLoadFlags(fif));
        if (r.bitmap && !t_loadMessages.empty()) {
            FreeImage_Unload(r.bitmap);
            r.bitmap = nullptr;
        }
        return r;
    });
}

void DropImageLoadAhead()
{
    loadAhead().drop();
}

FIBITMAP *LoadImageToFiBitmap(const QString &path, float *averageLuminance, SImageLoadResult *result)
{
    return LoadImageToFiBitmap(path, averageLuminance, result, nullptr, nullptr);
}

FIBITMAP *LoadImageToFiBitmap(const QString &path, float *averageLuminance, SImageLoadResult *result,
                              const SStreamedScale *scale, QSize *prescaledFrom)
{
    if (prescaledFrom)
        *prescaledFrom = QSize(0, 0);
    SImageLoadResult dummy;
    SImageLoadResult &out = result ? *result : dummy;
    out = SImageLoadResult();
    if (averageLuminance)
        *averageLuminance = -1.0f;
    const FREE_IMAGE_FORMAT fif = CheckImageFile(path, &out.failure);
    if (fif == FIF_UNKNOWN)
        return nullptr;
    const int flags = standardLoadFlags(fif);
    if (fif == FIF_RAW && averageLuminance)
        *averageLuminance = rawPreviewLuminance(path);
    // A plain JPEG file decodes here with FreeImage's pixels and metadata and
    // no message; everything else, and any file it refuses, through FreeImage.
    FIBITMAP *bitmap = nullptr;
    if (fif == FIF_JPEG && scale && prescaledFrom) {
        int w = 0, h = 0;
        // A load started ahead of time has the same pixels and metadata,
        // and no message either.
        bitmap = TakeJpegStreamedPrefetch(path, *scale, &w, &h);
        if (bitmap)
            t_loadMessages.clear();
        else
            bitmap = LoadJpegStreamed(path, *scale, &w, &h);
        if (bitmap)
            *prescaledFrom = QSize(w, h);
    }
    if (!bitmap && fif != FIF_RAW) {
        // Decoded ahead without a message: the same bitmap, and none either.
        SBitmapAheadResult ahead;
        if (loadAhead().take(path, 0, &ahead) && ahead.bitmap) {
            bitmap = ahead.bitmap;
            t_loadMessages.clear();
        }
    }
    if (!bitmap)
        bitmap = QtFreeImage_Load(fif, path, flags);
    if (!bitmap) {
        out.failure = t_decoderStopped ? EImageLoadFailure::Stopped : EImageLoadFailure::Damaged;
        if (fif == FIF_RAW && t_rawFailure != ERawLoadFailure::None && t_rawFailure != ERawLoadFailure::NotRaw)
            out.failure = imageFailureOf(t_rawFailure);
        out.warnings = QtFreeImage_LastLoadMessages();
        return nullptr;
    }
    out.warnings = QtFreeImage_LastLoadMessages();
    return bitmap;
}

void SetAutoRotateByExif(bool on)
{
    s_autoRotate.store(on, std::memory_order_relaxed);
}

bool AutoRotateByExif()
{
    return s_autoRotate.load(std::memory_order_relaxed);
}

double ExifUprightAngle(FIBITMAP *dib)
{
    if (!dib || !AutoRotateByExif())
        return 0.0;
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, dib, "Orientation", &tag) || !tag)
        return 0.0;
    const char *text = FreeImage_TagToString(FIMD_EXIF_MAIN, tag, nullptr);
    if (!text)
        return 0.0;
    // Every matching text sets the angle; a later match wins.
    double angle = 0.0;
    if (std::strstr(text, "top, left side"))
        angle = 0.0;
    if (std::strstr(text, "right side, top"))
        angle = -90.0;
    if (std::strstr(text, "left side, bottom"))
        angle = 90.0;
    if (std::strstr(text, "bottom, right side"))
        angle = 180.0;
    return angle;
}

FIBITMAP *autoRotateByExifOrientation(FIBITMAP *dib)
{
    const double angle = ExifUprightAngle(dib);
    if (std::fabs(angle) <= 0.01)
        return dib;
    FIBITMAP *rotated = FreeImage_Rotate(dib, angle, nullptr);
    if (!rotated)
        return dib;
    FreeImage_Unload(dib);
    return rotated;
}

void freeImageMessageHandler(FREE_IMAGE_FORMAT format, const char *message)
{
    std::printf("\n*** ");
    if (format != FIF_UNKNOWN) {
        const char *name = FreeImage_GetFormatFromFIF(format);
        std::printf("%s Format\n", name ? name : "");
    }
    std::printf("%s\n", message ? message : "");
    std::printf(" ***\n");
}
