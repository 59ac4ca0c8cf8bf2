// Little-endian TIFF/DNG writer for the synthetic RAW files.
#include "tests/support/synthetic_dng.h"

#include <QFile>
#include <QSaveFile>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The TIFF field type codes; one value takes 1, 1, 2, 4, 8 and 8 bytes in this order.
enum : uint16_t
{
    kByte = 1,
    kAscii = 2,
    kShort = 3,
    kLong = 4,
    kRational = 5,
    kSRational = 10,
};

// One directory field before layout. count is the number of values, not bytes: a single rational
// has count 1 and 8 bytes.
struct Entry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    QByteArray bytes;  // the value(s), little-endian
};

// Shifting instead of copying memory gives little-endian bytes on any host: 0x1234 becomes 34 12.
void put16(QByteArray &b, uint16_t v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

Entry shorts(uint16_t tag, std::initializer_list<uint16_t> values)
{
    Entry e{tag, kShort, uint32_t(values.size()), {}};
    for (uint16_t v : values)
        put16(e.bytes, v);
    return e;
}

Entry longs(uint16_t tag, std::initializer_list<uint32_t> values)
{
    Entry e{tag, kLong, uint32_t(values.size()), {}};
    for (uint32_t v : values)
        put32(e.bytes, v);
    return e;
}

Entry bytes(uint16_t tag, std::initializer_list<uint8_t> values)
{
    Entry e{tag, kByte, uint32_t(values.size()), {}};
    for (uint8_t v : values)
        e.bytes.append(char(v));
    return e;
}

// The terminating zero belongs to the value and is counted, so a text of seven characters has
// count 8.
Entry ascii(uint16_t tag, const QString &text)
{
    Entry e{tag, kAscii, 0, text.toLatin1()};
    e.bytes.append('\0');
    e.count = uint32_t(e.bytes.size());
    return e;
}

Entry rationals(uint16_t tag, const std::vector<std::pair<uint32_t, uint32_t>> &values)
{
    Entry e{tag, kRational, uint32_t(values.size()), {}};
    for (const auto &v : values) {
        put32(e.bytes, v.first);
        put32(e.bytes, v.second);
    }
    return e;
}

Entry srationals(uint16_t tag, const std::vector<double> &values, int32_t denominator)
{
    Entry e{tag, kSRational, uint32_t(values.size()), {}};
    for (double v : values) {
        put32(e.bytes, uint32_t(int32_t(std::lround(v * denominator))));
        put32(e.bytes, uint32_t(denominator));
    }
    return e;
}

// Rounds up to an even length, 5 to 6 and 4 to 4, so that whatever follows starts at an even
// offset.
int padded(int n) { return n + (n & 1); }

// Bytes an IFD takes with its out-of-line values.
int ifdSize(const std::vector<Entry> &entries)
{
    // A 2-byte entry count, 12 bytes per entry and the 4-byte offset of the next directory. The
    // result must match what appendIfd writes, because the file offsets are computed from it
    // beforehand.
    int size = 2 + 12 * int(entries.size()) + 4;
    for (const Entry &e : entries)
        if (e.bytes.size() > 4)
            size += padded(int(e.bytes.size()));
    return size;
}

// Appends the IFD (entries sorted by tag) at the end of out.
void appendIfd(QByteArray &out, std::vector<Entry> entries)
{
    // TIFF wants ascending tags, and the preview's entries are added at the end of the main list.
    // Sorting works on the by-value copy.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.tag < b.tag; });
    const int start = int(out.size());
    // Offsets count from the start of the file, so out must already hold everything before this
    // directory. With five entries at offset 8 the first outside value lies at 8 + 2 + 60 + 4 =
    // 74.
    int valueAt = start + 2 + 12 * int(entries.size()) + 4;
    QByteArray values;
    put16(out, uint16_t(entries.size()));
    for (const Entry &e : entries) {
        put16(out, e.tag);
        put16(out, e.type);
        put32(out, e.count);
        // A value of up to four bytes sits in the offset field itself, filled up with zeros at the
        // end: the short 200 becomes C8 00 00 00.
        if (e.bytes.size() <= 4) {
            QByteArray inline4 = e.bytes;
            inline4.append(QByteArray(4 - int(inline4.size()), '\0'));
            out.append(inline4);
        } else {
            put32(out, uint32_t(valueAt + values.size()));
            values.append(e.bytes);
            // The padding mirrors padded in ifdSize and is left out of the entry's count.
            if (e.bytes.size() & 1)
                values.append('\0');
        }
    }
    // Zero ends the directory chain; the raw and EXIF directories are reached through offsets in
    // the main one instead.
    put32(out, 0);
    out.append(values);
    (void)valueAt;
}

// XYZ (D65) to linear sRGB: the inverse of the sRGB-to-XYZ matrix the
// decoder multiplies with, so the camera space is linear sRGB itself.
std::vector<double> xyzToLinearSrgb()
{
    const double m[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}};
    // The determinant is about 0.207, well away from zero, so the divisions below are harmless.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Cofactors over the determinant, already transposed, row by row. The first element comes to
    // about 3.2405.
    std::vector<double> inv(9);
    inv[0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    inv[1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    inv[2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    inv[3] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    inv[4] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    inv[5] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    inv[6] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    inv[7] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    inv[8] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return inv;
}

// Keeps six decimals: 0.5 becomes 500000 / 1000000. The value must lie between 0 and about 4294 to
// fit the numerator.
std::pair<uint32_t, uint32_t> ratio(double v) { return {uint32_t(std::lround(v * 1000000.0)), 1000000u}; }

} // namespace

// Keeps one of the three values per pixel, chosen by the parity of its row and column. In a
// picture 4 wide, the pixel at x = 1, y = 1 is blue and takes rgb[5 * 3 + 2].
std::vector<uint16_t> MosaicRggb(const uint16_t *rgb, int width, int height)
{
    std::vector<uint16_t> mosaic(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // R G / G B
            const int channel = (y & 1) == 0 ? ((x & 1) == 0 ? 0 : 1) : ((x & 1) == 0 ? 1 : 2);
            mosaic[size_t(y) * width + x] = rgb[(size_t(y) * width + x) * 3 + channel];
        }
    return mosaic;
}

// Lays the file out as header, EXIF directory, raw directory, main directory, preview and raw
// samples. All offsets are computed first and the parts are then appended in exactly that order.
QByteArray BuildSyntheticDng(const SSyntheticDng &dng)
{
    // A declared size changes only the header fields and the byte count; the samples written are
    // still those of the mosaic, so a test can make the two disagree.
    const uint32_t rawWidth = dng.declaredWidth ? dng.declaredWidth : uint32_t(dng.width);
    const uint32_t rawHeight = dng.declaredHeight ? dng.declaredHeight : uint32_t(dng.height);
    // The samples are copied in host byte order, which agrees with the II header on a
    // little-endian host.
    const QByteArray rawData(reinterpret_cast<const char *>(dng.mosaic.data()), int(dng.mosaic.size() * 2));
    // Widened to 64 bits before multiplying: 70000 x 70000 declares 9800000000 bytes, which the
    // next line caps at 4294967295.
    const uint64_t declaredBytes = uint64_t(rawWidth) * rawHeight * 2;
    const uint32_t rawByteCount = uint32_t(std::min<uint64_t>(declaredBytes, 0xffffffffu));

    QByteArray previewData;
    if (dng.preview == SSyntheticDng::EPreview::Bitmap)
        previewData = QByteArray(reinterpret_cast<const char *>(dng.previewRgb.data()), int(dng.previewRgb.size()));
    else if (dng.preview == SSyntheticDng::EPreview::Jpeg)
        previewData = dng.previewJpeg;

    std::vector<Entry> exif = {
        rationals(33434, {{dng.exposureNum, dng.exposureDen}}),
        rationals(33437, {{dng.fNumberNum, dng.fNumberDen}}),
        shorts(34855, {uint16_t(dng.iso)}),
        ascii(36867, dng.dateTime),
        rationals(37386, {{dng.focalNum, dng.focalDen}}),
    };
    // Offsets are filled in once the layout is known; the placeholders have
    // the final size.
    std::vector<Entry> raw = {
        longs(254, {0}),
        longs(256, {rawWidth}),
        longs(257, {rawHeight}),
        shorts(258, {16}),
        shorts(259, {1}),
        shorts(262, {32803}),
        longs(273, {0}),
        shorts(277, {1}),
        longs(278, {rawHeight}),
        longs(279, {rawByteCount}),
        shorts(284, {1}),
        shorts(33421, {2, 2}),
        bytes(33422, {0, 1, 1, 2}),
        shorts(50711, {1}),
        longs(50714, {dng.blackLevel}),
        longs(50717, {dng.whiteLevel}),
    };
    // Tags 330 and 34665 hold zero until the positions of the raw and EXIF directories are known.
    std::vector<Entry> main = {
        longs(254, {1}),
        ascii(271, dng.make),
        ascii(272, dng.model),
        shorts(274, {uint16_t(dng.orientation)}),
        ascii(306, dng.dateTime),
        longs(330, {0}),
        longs(34665, {0}),
        bytes(50706, {1, 4, 0, 0}),
        bytes(50707, {1, 1, 0, 0}),
        ascii(50708, dng.make + QLatin1Char(' ') + dng.model),
        srationals(50721, xyzToLinearSrgb(), 10000000),
        rationals(50728, {ratio(dng.neutral[0]), ratio(dng.neutral[1]), ratio(dng.neutral[2])}),
        shorts(50778, {21}),
    };
    // Without preview bytes the main directory describes no image. The entries have to be added
    // before the layout below, because ifdSize(main) counts them.
    if (!previewData.isEmpty()) {
        const bool jpeg = dng.preview == SSyntheticDng::EPreview::Jpeg;
        const std::vector<Entry> preview = {
            longs(256, {uint32_t(dng.previewWidth)}),
            longs(257, {uint32_t(dng.previewHeight)}),
            shorts(258, {8, 8, 8}),
            shorts(259, {uint16_t(jpeg ? 7 : 1)}),
            shorts(262, {uint16_t(jpeg ? 6 : 2)}),
            longs(273, {0}),
            shorts(277, {3}),
            longs(278, {uint32_t(dng.previewHeight)}),
            longs(279, {uint32_t(previewData.size())}),
            shorts(284, {1}),
        };
        main.insert(main.end(), preview.begin(), preview.end());
    }

    // The first directory follows the 8-byte header. With the default field values the EXIF
    // directory takes 66 + 44 = 110 bytes, so the raw one starts at 118 and, being 198 bytes long,
    // puts the main one at 316.
    const uint32_t exifAt = 8;
    const uint32_t rawIfdAt = exifAt + uint32_t(ifdSize(exif));
    const uint32_t mainAt = rawIfdAt + uint32_t(ifdSize(raw));
    const uint32_t previewAt = mainAt + uint32_t(ifdSize(main));
    const uint32_t rawDataAt = previewAt + uint32_t(padded(int(previewData.size())));
    // A single long replaces a single long, so the sizes used for the layout stay valid.
    for (Entry &e : raw)
        if (e.tag == 273)
            e = longs(273, {rawDataAt});
    // Tag 273 appears in both directories: here it points to the preview, in the raw one to the
    // sensor samples.
    for (Entry &e : main) {
        if (e.tag == 330)
            e = longs(330, {rawIfdAt});
        else if (e.tag == 34665)
            e = longs(34665, {exifAt});
        else if (e.tag == 273)
            e = longs(273, {previewAt});
    }

    QByteArray out;
    // Two letters, the number 42 and the main directory's offset make up the 8 bytes that exifAt
    // assumes.
    out.append("II");
    put16(out, 42);
    put32(out, mainAt);
    appendIfd(out, exif);
    appendIfd(out, raw);
    appendIfd(out, main);
    out.append(previewData);
    // Matches the padded preview length in rawDataAt; without it an odd preview would shift the
    // samples by one byte.
    if (previewData.size() & 1)
        out.append('\0');
    out.append(rawData);
    return out;
}

// QSaveFile drops its temporary file unless commit is reached, so an early return leaves an
// existing file at path unchanged.
bool WriteSyntheticDng(const SSyntheticDng &dng, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = BuildSyntheticDng(dng);
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

QByteArray SyntheticDngFromPhoto(const QString &photoPath, int previewSide)
{
    const QByteArray name = QFile::encodeName(photoPath);
    const FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(name.constData(), 0);
    if (fif == FIF_UNKNOWN)
        return {};
    // JPEG_ACCURATE trades speed for more exact decoding of the source pixels.
    FIBITMAP *loaded = FreeImage_Load(fif, name.constData(), fif == FIF_JPEG ? JPEG_ACCURATE : 0);
    if (!loaded)
        return {};
    FIBITMAP *photo = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (!photo)
        return {};
    SSyntheticDng dng;
    dng.width = int(FreeImage_GetWidth(photo));
    dng.height = int(FreeImage_GetHeight(photo));
    std::vector<uint16_t> rgb(size_t(dng.width) * dng.height * 3);
    for (int y = 0; y < dng.height; ++y) {
        // FreeImage stores the bottom row first, so row 0 of the mosaic comes from scan line
        // height - 1.
        const BYTE *line = FreeImage_GetScanLine(photo, dng.height - 1 - y);
        for (int x = 0; x < dng.width; ++x) {
            uint16_t *p = &rgb[(size_t(y) * dng.width + x) * 3];
            // Multiplying by 257 maps 0 to 255 exactly onto 0 to 65535, the default white level;
            // 128 becomes 32896. The FI_RGBA constants hide the platform's channel order.
            p[0] = uint16_t(line[x * 3 + FI_RGBA_RED] * 257);
            p[1] = uint16_t(line[x * 3 + FI_RGBA_GREEN] * 257);
            p[2] = uint16_t(line[x * 3 + FI_RGBA_BLUE] * 257);
        }
    }
    dng.mosaic = MosaicRggb(rgb.data(), dng.width, dng.height);
    if (previewSide > 0) {
        // The cap at 1 keeps small photos from being enlarged. A 4000 x 3000 photo with side 1024
        // gives 0.256 and a preview of 1024 x 768; the lower bound of 1 below keeps very thin
        // pictures from rounding to nothing.
        const double scale = std::min(1.0, double(previewSide) / std::max(dng.width, dng.height));
        const int pw = std::max(1, int(std::lround(dng.width * scale)));
        const int ph = std::max(1, int(std::lround(dng.height * scale)));
        FIBITMAP *small = FreeImage_Rescale(photo, pw, ph, FILTER_BILINEAR);
        // If scaling, opening the stream or encoding fails, the preview stays None and the DNG is
        // built without one.
        FIMEMORY *memory = small ? FreeImage_OpenMemory() : nullptr;
        if (memory && FreeImage_SaveToMemory(FIF_JPEG, small, memory, 90)) {
            BYTE *data = nullptr;
            DWORD size = 0;
            if (FreeImage_AcquireMemory(memory, &data, &size)) {
                dng.preview = SSyntheticDng::EPreview::Jpeg;
                dng.previewWidth = pw;
                dng.previewHeight = ph;
                // The data pointer belongs to the memory stream, so the bytes are copied before
                // the stream is closed.
                dng.previewJpeg = QByteArray(reinterpret_cast<const char *>(data), int(size));
            }
        }
        if (memory)
            FreeImage_CloseMemory(memory);
        if (small)
            FreeImage_Unload(small);
    }
    FreeImage_Unload(photo);
    return BuildSyntheticDng(dng);
}
