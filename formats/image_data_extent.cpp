// The pixel-data extent of TGA, PSD and PCX files, walked over the mapped
// file, and the least data of the formats whose pictures take a known number
// of bytes (DDS, SGI, the PNM family and PFM, BMP and Sun raster without run
// lengths, bitmap icons, OpenEXR scan lines): their headers alone are read.
#include "formats/image_data_extent.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Data
{
    const uchar *bytes;
    qint64 size;

    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at + count <= size; }
    unsigned u8(qint64 at) const { return bytes[at]; }
    unsigned le16(qint64 at) const { return u8(at) | (u8(at + 1) << 8); }
    unsigned be16(qint64 at) const { return (u8(at) << 8) | u8(at + 1); }
    qint64 le32(qint64 at) const { return (qint64(le16(at + 2)) << 16) | le16(at); }
    qint64 be32(qint64 at) const { return (qint64(be16(at)) << 16) | be16(at + 2); }
    // At least count bytes from at on; a size that does not fit in 63 bits
    // (a header's product of its fields) never does.
    EDataExtent holds(qint64 at, double count) const
    {
        return count <= double(size) && has(at, qint64(count)) ? EDataExtent::Complete : EDataExtent::Short;
    }
};

double ceilDiv(double a, double b) { return double(qint64((a + b - 1.0) / b)); }

EDataExtent targaExtent(const Data &d)
{
    if (!d.has(0, 18))
        return EDataExtent::NotCovered;
    const unsigned type = d.u8(2);
    const qint64 width = d.le16(12), height = d.le16(14);
    const qint64 pixelBytes = (qint64(d.u8(16)) + 7) / 8;
    const qint64 mapBytes = d.u8(1) ? qint64(d.le16(5)) * ((qint64(d.u8(7)) + 7) / 8) : 0;
    qint64 at = 18 + qint64(d.u8(0)) + mapBytes;
    const qint64 pixels = width * height;
    if (pixelBytes == 0 || pixels == 0)
        return EDataExtent::NotCovered;
    if (type == 1 || type == 2 || type == 3)
        return d.has(at, pixels * pixelBytes) ? EDataExtent::Complete : EDataExtent::Short;
    if (type != 9 && type != 10 && type != 11)
        return EDataExtent::NotCovered;
    for (qint64 done = 0; done < pixels;) {
        if (!d.has(at, 1))
            return EDataExtent::Short;
        const unsigned packet = d.u8(at++);
        const qint64 count = qint64(packet & 0x7F) + 1;
        at += packet & 0x80 ? pixelBytes : count * pixelBytes;
        if (at > d.size)
            return EDataExtent::Short;
        done += count;
    }
    return EDataExtent::Complete;
}

EDataExtent psdExtent(const Data &d)
{
    if (!d.has(0, 26) || d.be16(4) != 1)  // version 2 (PSB) has wider lengths
        return EDataExtent::NotCovered;
    const qint64 channels = d.be16(12), height = d.be32(14), width = d.be32(18), depth = d.be16(22);
    qint64 at = 26;
    for (int section = 0; section < 3; ++section) {
        if (!d.has(at, 4))
            return EDataExtent::Short;
        at += 4 + d.be32(at);
    }
    if (!d.has(at, 2))
        return EDataExtent::Short;
    const unsigned compression = d.be16(at);
    at += 2;
    const qint64 rows = channels * height;
    if (compression == 0)
        return d.has(at, rows * ((width * depth + 7) / 8)) ? EDataExtent::Complete : EDataExtent::Short;
    if (compression != 1)
        return EDataExtent::NotCovered;
    if (!d.has(at, rows * 2))
        return EDataExtent::Short;
    qint64 body = 0;
    for (qint64 r = 0; r < rows; ++r)
        body += d.be16(at + 2 * r);
    return d.has(at + rows * 2, body) ? EDataExtent::Complete : EDataExtent::Short;
}

EDataExtent pcxExtent(const Data &d)
{
    if (!d.has(0, 128) || d.u8(0) != 0x0A)
        return EDataExtent::NotCovered;
    const int xmin = int(d.le16(4)), ymin = int(d.le16(6)), xmax = int(d.le16(8)), ymax = int(d.le16(10));
    if (xmax < xmin || ymax < ymin)
        return EDataExtent::NotCovered;
    const qint64 planes = d.u8(65), lineBytes = d.le16(66);
    const qint64 decoded = lineBytes * planes * (qint64(ymax) - ymin + 1);
    // An 8-bit picture carries its palette behind the pixels: 0x0C and 768 bytes.
    const bool palette = d.u8(3) == 8 && planes == 1;
    const qint64 end = palette ? d.size - 769 : d.size;
    if (d.u8(2) == 0)
        return d.has(128, decoded) ? EDataExtent::Complete : EDataExtent::Short;
    qint64 at = 128;
    for (qint64 done = 0; done < decoded;) {
        if (!d.has(at, 1))
            return EDataExtent::Short;
        const unsigned c = d.u8(at);
        if ((c & 0xC0) == 0xC0) {
            if (!d.has(at + 1, 1))
                return EDataExtent::Short;
            done += c & 0x3F;
            at += 2;
        } else {
            done += 1;
            at += 1;
        }
    }
    if (at > end)
        return EDataExtent::Short;  // the pixels reach into where the palette belongs
    if (palette && d.u8(end) != 0x0C)
        return EDataExtent::Irregular;
    return at == end ? EDataExtent::Complete : EDataExtent::Irregular;
}

// The surface follows the 128-byte header: DXT1 takes 8 bytes for each
// block of 4 x 4 pixels, DXT3 and DXT5 16; uncompressed rows their pixels'
// bytes (the file's pitch may add padding).
EDataExtent ddsExtent(const Data &d)
{
    if (!d.has(0, 128) || d.be32(0) != 0x44445320)  // "DDS "
        return EDataExtent::NotCovered;
    const double height = double(d.le32(12)), width = double(d.le32(16));
    const qint64 pixelFlags = d.le32(80), fourCC = d.le32(84), bits = d.le32(88);
    if (pixelFlags & 0x4) {  // DDPF_FOURCC
        const double blocks = ceilDiv(width, 4.0) * ceilDiv(height, 4.0);
        if (fourCC == 0x31545844)  // "DXT1"
            return d.holds(128, blocks * 8.0);
        if (fourCC == 0x33545844 || fourCC == 0x35545844)  // "DXT3", "DXT5"
            return d.holds(128, blocks * 16.0);
        return EDataExtent::NotCovered;
    }
    if ((pixelFlags & 0x40) && bits >= 8 && bits % 8 == 0)  // DDPF_RGB
        return d.holds(128, width * height * double(bits / 8));
    return EDataExtent::NotCovered;
}

// After the 512-byte header: verbatim, every channel's rows one after the
// other; run-length coded, two tables of one offset and one length per row,
// and rows inside the file, each at least the packets that make its width
// (a packet codes at most 127 pixels in two samples' bytes).
EDataExtent sgiExtent(const Data &d)
{
    if (!d.has(0, 512) || d.be16(0) != 474)
        return EDataExtent::NotCovered;
    const unsigned storage = d.u8(2), bpc = d.u8(3), dimension = d.be16(4);
    if ((bpc != 1 && bpc != 2) || dimension < 1 || dimension > 3)
        return EDataExtent::NotCovered;
    const double width = d.be16(6);
    const double height = dimension >= 2 ? double(d.be16(8)) : 1.0;
    const double channels = dimension == 3 ? double(d.be16(10)) : 1.0;
    const double rows = height * channels;
    if (storage == 0)
        return d.holds(512, width * rows * bpc);
    if (storage != 1)
        return EDataExtent::NotCovered;
    if (d.holds(512, rows * 8.0) == EDataExtent::Short)
        return EDataExtent::Short;
    const qint64 tableRows = qint64(rows);
    const qint64 leastRow = qint64(ceilDiv(width, 127.0)) * 2 * bpc;
    for (qint64 r = 0; r < tableRows; ++r) {
        const qint64 offset = d.be32(512 + 4 * r);
        const qint64 length = d.be32(512 + 4 * tableRows + 4 * r);
        if (length < leastRow || !d.has(offset, length))
            return EDataExtent::Short;
    }
    return EDataExtent::Complete;
}

// The PNM family: "P1" .. "P6" and three (P1, P4: two) decimal numbers with
// blanks and comments between, one blank, the data. Binary data take their
// samples' bytes, text data at least one character for each bit (P1) or two
// for each sample (P2, P3: digits and a separator).
EDataExtent pnmExtent(const Data &d)
{
    if (!d.has(0, 3) || d.u8(0) != 'P' || d.u8(1) < '1' || d.u8(1) > '6')
        return EDataExtent::NotCovered;
    const int kind = int(d.u8(1) - '0');
    const int numbers = kind == 1 || kind == 4 ? 2 : 3;
    double value[3] = {0.0, 0.0, 1.0};
    qint64 at = 2;
    for (int n = 0; n < numbers; ++n) {
        for (;;) {
            if (!d.has(at, 1))
                return EDataExtent::Short;
            if (d.u8(at) == '#') {
                while (d.has(at, 1) && d.u8(at) != '\n' && d.u8(at) != '\r')
                    ++at;
            } else if (std::isspace(int(d.u8(at)))) {
                ++at;
            } else {
                break;
            }
        }
        if (!std::isdigit(int(d.u8(at))))
            return EDataExtent::NotCovered;
        double v = 0.0;
        while (d.has(at, 1) && std::isdigit(int(d.u8(at))))
            v = v * 10.0 + double(d.u8(at++) - '0');
        value[n] = v;
    }
    ++at;  // the one blank before the data
    const double pixels = value[0] * value[1];
    const double sampleBytes = value[2] > 255.0 ? 2.0 : 1.0;
    switch (kind) {
    case 1: return d.holds(at, pixels);
    case 2: return d.holds(at, 2.0 * pixels - 1.0);
    case 3: return d.holds(at, 6.0 * pixels - 1.0);
    case 4: return d.holds(at, ceilDiv(value[0], 8.0) * value[1]);
    case 5: return d.holds(at, pixels * sampleBytes);
    default: return d.holds(at, 3.0 * pixels * sampleBytes);
    }
}

// "PF" (colour) or "Pf" (grey), width, height and scale as text, then
// 32-bit floats.
EDataExtent pfmExtent(const Data &d)
{
    if (!d.has(0, 3) || d.u8(0) != 'P' || (d.u8(1) != 'F' && d.u8(1) != 'f'))
        return EDataExtent::NotCovered;
    const double channels = d.u8(1) == 'F' ? 3.0 : 1.0;
    qint64 at = 2;
    double value[2] = {0.0, 0.0};
    for (double &v : value) {
        while (d.has(at, 1) && std::isspace(int(d.u8(at))))
            ++at;
        if (!d.has(at, 1) || !std::isdigit(int(d.u8(at))))
            return EDataExtent::NotCovered;
        while (d.has(at, 1) && std::isdigit(int(d.u8(at))))
            v = v * 10.0 + double(d.u8(at++) - '0');
    }
    // The scale, then one blank.
    while (d.has(at, 1) && std::isspace(int(d.u8(at))))
        ++at;
    while (d.has(at, 1) && !std::isspace(int(d.u8(at))))
        ++at;
    return d.holds(at + 1, value[0] * value[1] * channels * 4.0);
}

// Uncompressed (BI_RGB) and bit-field rows, each padded to four bytes, from
// the data offset on; run-length pictures are not covered.
EDataExtent bmpExtent(const Data &d)
{
    if (!d.has(0, 26) || d.u8(0) != 'B' || d.u8(1) != 'M')
        return EDataExtent::NotCovered;
    const qint64 infoSize = d.le32(14);
    double width = 0.0, height = 0.0;
    qint64 bits = 0, compression = 0;
    if (infoSize == 12) {
        width = d.le16(18);
        height = d.le16(20);
        bits = d.le16(24);
    } else if (infoSize >= 40 && d.has(0, 34)) {
        width = double(int32_t(uint32_t(d.le32(18))));
        height = std::abs(double(int32_t(uint32_t(d.le32(22)))));
        bits = d.le16(28);
        compression = d.le32(30);
    } else {
        return EDataExtent::NotCovered;
    }
    if (width <= 0.0 || bits <= 0 || (compression != 0 && compression != 3 && compression != 6))
        return EDataExtent::NotCovered;
    const qint64 start = std::max(d.le32(10), 14 + infoSize);
    return d.holds(start, ceilDiv(width * double(bits), 32.0) * 4.0 * height);
}

// Sun raster: a 32-byte header, the colour map, rows padded to 16 bits;
// byte-encoded (type 2) pictures are not covered.
EDataExtent rasExtent(const Data &d)
{
    if (!d.has(0, 32) || d.be32(0) != 0x59A66A95)
        return EDataExtent::NotCovered;
    const double width = double(d.be32(4)), height = double(d.be32(8)), depth = double(d.be32(12));
    const qint64 type = d.be32(20), mapLength = d.be32(28);
    if (type == 2 || depth <= 0.0)
        return EDataExtent::NotCovered;
    return d.holds(32 + mapLength, ceilDiv(width * depth, 16.0) * 2.0 * height);
}

// Icons: the first picture of the directory, which FreeImage loads, when it
// is a bitmap (not PNG): its header, then at least its colour rows (the
// transparency mask and the palette come beside them).
EDataExtent icoExtent(const Data &d)
{
    if (!d.has(0, 22) || d.le16(0) != 0 || (d.le16(2) != 1 && d.le16(2) != 2) || d.le16(4) == 0)
        return EDataExtent::NotCovered;
    const qint64 at = d.le32(18);
    if (!d.has(at, 40))
        return EDataExtent::Short;
    if (d.be32(at) == 0x89504E47)  // "\x89PNG"
        return EDataExtent::NotCovered;
    const qint64 infoSize = d.le32(at), bits = d.le16(at + 14);
    const double width = double(int32_t(uint32_t(d.le32(at + 4))));
    const double height = std::abs(double(int32_t(uint32_t(d.le32(at + 8))))) / 2.0;  // colours and mask
    if (infoSize < 40 || width <= 0.0 || bits <= 0)
        return EDataExtent::NotCovered;
    return d.holds(at + infoSize, ceilDiv(width * double(bits), 32.0) * 4.0 * std::floor(height));
}

// OpenEXR scan-line files: after the header (attributes up to an empty name)
// one 64-bit offset for each block of lines, then the blocks, each with its
// line number and size before the data. Uncompressed data take every sample's
// bytes; run-length coding makes at most 128 bytes of two, zlib (ZIP, ZIPS)
// at most 1032 of one; the other codecs' blocks are counted empty. Tiled,
// deep and multi-part files are not covered.
EDataExtent exrExtent(const Data &d)
{
    if (!d.has(0, 8) || d.le32(0) != 20000630)
        return EDataExtent::NotCovered;
    if (d.le32(4) & (0x200 | 0x800 | 0x1000))
        return EDataExtent::NotCovered;
    const auto s32 = [&d](qint64 at) { return double(int32_t(uint32_t(d.le32(at)))); };
    // Reads a name ending in a zero byte; false when the file ends first.
    const auto skipName = [&d](qint64 *at) {
        while (d.has(*at, 1) && d.u8(*at) != 0)
            ++*at;
        return d.has((*at)++, 1);
    };
    struct Channel
    {
        double bytes, xSampling, ySampling;
    };
    std::vector<Channel> channels;
    int compression = -1;
    double width = -1.0, height = -1.0;
    qint64 at = 8;
    while (d.has(at, 1) && d.u8(at) != 0) {
        const qint64 name = at;
        if (!skipName(&at))
            return EDataExtent::Short;
        const qint64 type = at;
        if (!skipName(&at) || !d.has(at, 4))
            return EDataExtent::Short;
        const qint64 size = d.le32(at);
        at += 4;
        if (!d.has(at, size))
            return EDataExtent::Short;
        const QByteArray attribute(reinterpret_cast<const char *>(d.bytes + name));
        const QByteArray typeName(reinterpret_cast<const char *>(d.bytes + type));
        if (attribute == "compression" && typeName == "compression" && size == 1) {
            compression = int(d.u8(at));
        } else if (attribute == "dataWindow" && typeName == "box2i" && size == 16) {
            width = s32(at + 8) - s32(at) + 1.0;
            height = s32(at + 12) - s32(at + 4) + 1.0;
        } else if (attribute == "channels" && typeName == "chlist") {
            // Name, pixel type (0 unsigned int, 1 half, 2 float), linear flag
            // and three reserved bytes, x and y sampling.
            qint64 c = at;
            const qint64 end = at + size;
            while (c < end && d.u8(c) != 0) {
                if (!skipName(&c) || c + 16 > end)
                    return EDataExtent::NotCovered;
                const qint64 pixelType = d.le32(c);
                const double xSampling = s32(c + 8), ySampling = s32(c + 12);
                if (pixelType > 2 || xSampling < 1.0 || ySampling < 1.0)
                    return EDataExtent::NotCovered;
                channels.push_back({pixelType == 1 ? 2.0 : 4.0, xSampling, ySampling});
                c += 16;
            }
        }
        at += size;
    }
    if (!d.has(at, 1))
        return EDataExtent::Short;
    ++at;  // the header's end
    static const int kLinesPerBlock[] = {1, 1, 1, 16, 32, 16, 32, 32, 32, 256};
    if (compression < 0 || compression > 9 || width < 1.0 || height < 1.0 || channels.empty())
        return EDataExtent::NotCovered;
    const double blocks = ceilDiv(height, double(kLinesPerBlock[compression]));
    // A window holds at least this many of a channel's sampled columns and lines.
    double raw = 0.0;
    for (const Channel &c : channels)
        raw += std::floor(width / c.xSampling) * std::floor(height / c.ySampling) * c.bytes;
    const double ratio = compression == 0 ? 1.0 : compression == 1 ? 64.0 : compression <= 3 ? 1032.0 : 0.0;
    return d.holds(at, blocks * 16.0 + (ratio > 0.0 ? std::floor(raw / ratio) : 0.0));
}

using ExtentReader = EDataExtent (*)(const Data &);

// The reader of the format; null for the formats not covered.
ExtentReader extentReader(FREE_IMAGE_FORMAT fif)
{
    switch (fif) {
    case FIF_TARGA: return targaExtent;
    case FIF_PSD: return psdExtent;
    case FIF_PCX: return pcxExtent;
    case FIF_DDS: return ddsExtent;
    case FIF_SGI: return sgiExtent;
    case FIF_PBM: case FIF_PBMRAW: case FIF_PGM: case FIF_PGMRAW: case FIF_PPM: case FIF_PPMRAW:
        return pnmExtent;
    case FIF_PFM: return pfmExtent;
    case FIF_BMP: return bmpExtent;
    case FIF_RAS: return rasExtent;
    case FIF_EXR: return exrExtent;
    case FIF_ICO: return icoExtent;
    default: return nullptr;
    }
}

} // namespace

EDataExtent CheckImageDataExtent(FREE_IMAGE_FORMAT fif, const QString &path)
{
    const ExtentReader reader = extentReader(fif);
    if (!reader)
        return EDataExtent::NotCovered;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return EDataExtent::NotCovered;
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return EDataExtent::NotCovered;
    const Data d{bytes, file.size()};
    const EDataExtent extent = reader(d);
    file.unmap(const_cast<uchar *>(bytes));
    return extent;
}
