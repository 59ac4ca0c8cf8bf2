// Camera RAW decoding through LibRaw.
#include "formats/raw_reader.h"

#include <QFile>

// LibRaw and FreeImage both name a 64-bit type INT64 (and UINT64), each its
// own way; LibRaw's spelling is renamed for its header alone.
#define INT64 LibRawInt64
#define UINT64 LibRawUInt64
#include <libraw/libraw.h>
#undef INT64
#undef UINT64

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "formats/freeimage.h"
#include "formats/metadata_tag.h"
#include "formats/qt_freeimage.h"

namespace {

// LibRaw reports data faults through a callback that would print them to
// stderr; here they are collected for the load messages, and any of them
// makes the picture a damaged one (the decoder fills what it could not read
// with zeros and calls it a success).
struct SDataErrors
{
    std::string lines;
    // Counts callback calls, not lines of text. It is never reset during a load, so a fault
    // reported while the file was opened still fails the first stepFailed check.
    int count = 0;
};

// LibRaw calls this with the SDataErrors that LoadRawImage registered. It only records the fault
// and returns, so decoding goes on and stepFailed judges the outcome once the step is over.
void collectDataError(void *data, const char *file, const int offset)
{
    SDataErrors *errors = static_cast<SDataErrors *>(data);
    // snprintf cuts an over-long file name to fit, so the message may lose its tail but the buffer
    // never overflows.
    char line[512];
    if (offset < 0)
        std::snprintf(line, sizeof line, "%s: Unexpected end of file", file ? file : "");
    else
        std::snprintf(line, sizeof line, "%s: data corrupted at %d", file ? file : "", offset);
    // The separator goes before each entry except the first, so the text never ends in a line
    // break.
    if (!errors->lines.empty())
        errors->lines += '\n';
    errors->lines += line;
    ++errors->count;
}

void setAsciiTag(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key, WORD id, const std::string &text)
{
    if (text.empty())
        return;
    // The EXIF count of an ASCII tag includes the closing zero byte: a 19-character date is stored
    // with length 20.
    const DWORD length = DWORD(text.size() + 1);
    SetMetadataTag(dib, model, key, id, FIDT_ASCII, length, text.c_str(), length);
}

void setShortTag(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key, WORD id, WORD value)
{
    SetMetadataTag(dib, model, key, id, FIDT_SHORT, 1, &value, 2);
}

// One rational is a pair of 32-bit numbers, numerator first, hence a count of 1 but 8 bytes.
void setRationalTag(FIBITMAP *dib, FREE_IMAGE_MDMODEL model, const char *key, WORD id, DWORD num, DWORD den)
{
    const DWORD value[2] = {num, den};
    SetMetadataTag(dib, model, key, id, FIDT_RATIONAL, 1, value, 8);
}

// The field may fill its array without a closing zero, so strnlen bounds the read. A field of
// blanks alone comes back empty, and setAsciiTag then writes no tag.
std::string trimmedText(const char *text, size_t size)
{
    std::string s(text, strnlen(text, size));
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return s;
}

// The camera's values as EXIF tags of the bitmap. The pixels of every load
// are upright (or carry no orientation of their own), so Orientation is 1.
void attachExif(FIBITMAP *dib, const libraw_data_t &data)
{
    const std::string make = trimmedText(data.idata.make, sizeof data.idata.make);
    const std::string model = trimmedText(data.idata.model, sizeof data.idata.model);
    setAsciiTag(dib, FIMD_EXIF_MAIN, "Make", 0x010F, make);
    setAsciiTag(dib, FIMD_EXIF_MAIN, "Model", 0x0110, model);
    setShortTag(dib, FIMD_EXIF_MAIN, "Orientation", 0x0112, 1);
    const float shutter = data.other.shutter;
    if (std::isfinite(shutter) && shutter > 0.0f) {
        // Below one second the time is stored as 1/n, from there on in tenths: 0.004 s becomes
        // 1/250 and 2.5 s becomes 25/10. The cap of 4.0e9 keeps the rounded number within a 32-bit
        // DWORD.
        if (shutter < 1.0f)
            setRationalTag(dib, FIMD_EXIF_EXIF, "ExposureTime", 0x829A, 1,
                           DWORD(std::lround(std::min(1.0 / double(shutter), 4.0e9))));
        else
            setRationalTag(dib, FIMD_EXIF_EXIF, "ExposureTime", 0x829A,
                           DWORD(std::lround(std::min(double(shutter) * 10.0, 4.0e9))), 10);
    }
    const float aperture = data.other.aperture;
    // Stored in tenths, so 2.8 becomes 28/10. The upper bound keeps the product within a DWORD,
    // and a value outside the range leaves the tag out.
    if (std::isfinite(aperture) && aperture > 0.0f && aperture < 1.0e6f)
        setRationalTag(dib, FIMD_EXIF_EXIF, "FNumber", 0x829D, DWORD(std::lround(aperture * 10.0f)), 10);
    const float iso = data.other.iso_speed;
    // The tag is 16 bits wide: a fraction is dropped, and 102400 is stored as 65535 instead of
    // wrapping round.
    if (std::isfinite(iso) && iso >= 1.0f)
        setShortTag(dib, FIMD_EXIF_EXIF, "ISOSpeedRatings", 0x8827, WORD(std::min(iso, 65535.0f)));
    const float focal = data.other.focal_len;
    if (std::isfinite(focal) && focal > 0.0f && focal < 1.0e6f)
        setRationalTag(dib, FIMD_EXIF_EXIF, "FocalLength", 0x920A, DWORD(std::lround(focal * 10.0f)), 10);
    if (data.other.timestamp > 0) {
        const time_t stamp = data.other.timestamp;
        struct tm parts;
        // localtime_r fills the caller's own struct, where localtime would share one between
        // threads loading at the same time.
        if (localtime_r(&stamp, &parts)) {
            // Room for any int fields, though a real date takes 19 characters.
            char text[80];
            std::snprintf(text, sizeof text, "%04d:%02d:%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                          parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
            setAsciiTag(dib, FIMD_EXIF_MAIN, "DateTime", 0x0132, text);
            setAsciiTag(dib, FIMD_EXIF_EXIF, "DateTimeOriginal", 0x9003, text);
        }
    }
}

// Maps a LibRaw code to a load failure, with every unlisted code counting as damage. NotRaw fits
// only while the file is being opened; stepFailed turns it into Damaged for later steps.
ERawLoadFailure failureOf(int code)
{
    switch (code) {
    case LIBRAW_FILE_UNSUPPORTED:
        return ERawLoadFailure::Unsupported;
    case LIBRAW_TOO_BIG:
        return ERawLoadFailure::TooLarge;
    case LIBRAW_IO_ERROR:
    case LIBRAW_UNSPECIFIED_ERROR:
        return ERawLoadFailure::NotRaw;
    default:
        return ERawLoadFailure::Damaged;
    }
}

// Needs an opened file. The caller owns the returned bitmap; null covers a missing, undecodable or
// unsupported preview alike, which LoadRawImage reports as NoPreview.
FIBITMAP *previewBitmap(LibRaw &raw)
{
    if (raw.unpack_thumb() != LIBRAW_SUCCESS)
        return nullptr;
    const libraw_thumbnail_t &thumb = raw.imgdata.thumbnail;
    if (!thumb.thumb || thumb.tlength == 0)
        return nullptr;
    if (thumb.tformat == LIBRAW_THUMBNAIL_JPEG) {
        // The memory stream reads LibRaw's buffer in place, so the decoding has to finish while
        // raw still holds its thumbnail. The decoded bitmap has pixels of its own.
        FIMEMORY *memory =
            FreeImage_OpenMemory(reinterpret_cast<BYTE *>(thumb.thumb), DWORD(thumb.tlength));
        if (!memory)
            return nullptr;
        FIBITMAP *dib = nullptr;
        if (FreeImage_GetFileTypeFromMemory(memory, 0) == FIF_JPEG)
            dib = FreeImage_LoadFromMemory(FIF_JPEG, memory, JPEG_ACCURATE);
        FreeImage_CloseMemory(memory);
        return dib;
    }
    // The byte count is computed in 64 bits and compared with the buffer's length, so the row loop
    // can't read past its end: 160 x 120 needs 57600 bytes.
    if (thumb.tformat == LIBRAW_THUMBNAIL_BITMAP && thumb.tcolors == 3 && thumb.twidth > 0 && thumb.theight > 0 &&
        uint64_t(thumb.twidth) * thumb.theight * 3 <= thumb.tlength) {
        FIBITMAP *dib = FreeImage_Allocate(thumb.twidth, thumb.theight, 24);
        if (!dib)
            return nullptr;
        const unsigned char *source = reinterpret_cast<const unsigned char *>(thumb.thumb);
        for (int y = 0; y < thumb.theight; ++y) {
            BYTE *line = FreeImage_GetScanLine(dib, thumb.theight - 1 - y);
            const unsigned char *row = source + size_t(y) * thumb.twidth * 3;
            for (int x = 0; x < thumb.twidth; ++x) {
                // FreeImage's byte order within a 24-bit pixel depends on the platform, so the
                // channels are placed through its index constants.
                line[x * 3 + FI_RGBA_RED] = row[x * 3];
                line[x * 3 + FI_RGBA_GREEN] = row[x * 3 + 1];
                line[x * 3 + FI_RGBA_BLUE] = row[x * 3 + 2];
            }
        }
        return dib;
    }
    return nullptr;
}

} // namespace

FIBITMAP *LoadRawImage(const QString &path, int flags, SRawLoadResult *result)
{
    // Stands in for a null result, so the code below can write through out without testing. The
    // reset then clears whatever an earlier load left there.
    SRawLoadResult dummy;
    SRawLoadResult &out = result ? *result : dummy;
    out = SRawLoadResult();
    // LibRaw's object is large (its tables live inside it): on the heap.
    std::unique_ptr<LibRaw> raw(new (std::nothrow) LibRaw(LIBRAW_OPTIONS_NONE));
    if (!raw) {
        out.failure = ERawLoadFailure::Damaged;
        return nullptr;
    }
    SDataErrors errors;
    // Registered before open_file, so that faults met while reading the header are collected too.
    raw->set_dataerror_handler(collectDataError, &errors);
    const auto finishMessages = [&] { out.messages = QString::fromLocal8Bit(errors.lines.c_str()); };

    // These settings must be in place before dcraw_process develops the picture. A gamma of 1.0
    // with slope 1.0 leaves the values linear.
    libraw_output_params_t &params = raw->imgdata.params;
    params.output_bps = 16;
    params.gamm[0] = 1.0;
    params.gamm[1] = 1.0;
    params.no_auto_bright = 1;
    params.use_camera_wb = 1;
    params.use_camera_matrix = 1;
    params.output_color = 1;
    params.user_qual = 3;
    params.highlight = 0;

    const QByteArray name = QFile::encodeName(path);
    int code = raw->open_file(name.constData());
    if (code != LIBRAW_SUCCESS) {
        out.failure = failureOf(code);
        finishMessages();
        return nullptr;
    }
    const libraw_data_t &data = raw->imgdata;
    if (data.idata.raw_count == 0 || data.sizes.raw_width == 0 || data.sizes.raw_height == 0 ||
        data.sizes.width == 0 || data.sizes.height == 0) {
        out.failure = ERawLoadFailure::Unsupported;
        finishMessages();
        return nullptr;
    }
    // The declared size decides before anything is unpacked.
    const double rawPixels = double(data.sizes.raw_width) * double(data.sizes.raw_height);
    const double pixels = double(data.sizes.width) * double(data.sizes.height);
    // The larger of the full sensor area and the visible picture counts. 20000 x 13000 is 260
    // megapixels and is refused; exactly 250 still passes.
    if (std::max(rawPixels, pixels) / 1000000.0 > kMaxDecodeMegapixels) {
        out.failure = ERawLoadFailure::TooLarge;
        return nullptr;
    }
    if (flags & FIF_LOAD_NOPIXELS) {
        // The developed picture's size, turned upright like a full load.
        int width = data.sizes.width;
        int height = data.sizes.height;
        // Bit 4 of flip marks a quarter turn, which swaps the sides: 6000 x 4000 with flip 6
        // becomes 4000 x 6000. A half turn (flip 3) keeps them.
        if (data.sizes.flip & 4)
            std::swap(width, height);
        FIBITMAP *header = FreeImage_AllocateHeaderT(TRUE, FIT_RGB16, width, height, 48, 0, 0, 0);
        if (header)
            attachExif(header, data);
        return header;
    }
    if (flags & RAW_PREVIEW) {
        FIBITMAP *preview = previewBitmap(*raw);
        if (!preview) {
            out.failure = ERawLoadFailure::NoPreview;
            return nullptr;
        }
        attachExif(preview, data);
        return preview;
    }

    // A step after the file opened: a file LibRaw took is damaged, not "no RAW".
    const auto stepFailed = [&](int stepCode) {
        // A step LibRaw calls successful still fails when any data fault has been collected.
        if (stepCode == LIBRAW_SUCCESS && errors.count == 0)
            return false;
        out.failure = stepCode == LIBRAW_SUCCESS ? ERawLoadFailure::Damaged : failureOf(stepCode);
        if (out.failure == ERawLoadFailure::NotRaw)
            out.failure = ERawLoadFailure::Damaged;
        finishMessages();
        return true;
    };
    if (stepFailed(raw->unpack()))
        return nullptr;
    // A white level not above the black level leaves no range: the decoder
    // would call the all-black result a success.
    if (data.color.maximum <= data.color.black) {
        out.failure = ERawLoadFailure::Damaged;
        errors.lines += errors.lines.empty() ? "" : "\n";
        errors.lines += "white level not above black level";
        finishMessages();
        return nullptr;
    }
    if (stepFailed(raw->dcraw_process()))
        return nullptr;
    int width = 0, height = 0, colors = 0, bps = 0;
    // Asked after processing, because only then are the final upright size and the sample layout
    // settled.
    raw->get_mem_image_format(&width, &height, &colors, &bps);
    // The copy below writes three 16-bit samples per pixel, the layout of FIT_RGB16; anything else
    // would not fit the bitmap.
    if (width <= 0 || height <= 0 || colors != 3 || bps != 16) {
        out.failure = ERawLoadFailure::Unsupported;
        finishMessages();
        return nullptr;
    }
    FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, width, height);
    if (!dib) {
        out.failure = ERawLoadFailure::TooLarge;
        return nullptr;
    }
    // LibRaw writes rows top-down, FreeImage keeps them bottom-up: start at
    // the top row and step backwards.
    const int pitch = int(FreeImage_GetPitch(dib));
    BYTE *top = FreeImage_GetScanLine(dib, height - 1);
    // The negative stride walks down the picture, row padding included. The last argument 0 asks
    // for red first, as FIT_RGB16 stores it.
    code = raw->copy_mem_image(top, -pitch, 0);
    if (code != LIBRAW_SUCCESS) {
        // The bitmap has not reached the caller yet, so it must be freed here.
        FreeImage_Unload(dib);
        out.failure = failureOf(code);
        finishMessages();
        return nullptr;
    }
    attachExif(dib, data);
    finishMessages();
    return dib;
}
