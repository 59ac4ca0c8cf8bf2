// The pixel-data extent of TGA, PSD and PCX files, walked over the mapped file.
#include "exposure/image_data_extent.h"

#include <QFile>

#include <cstdint>

namespace {

// Judges whether a TGA, PSD or PCX file holds the pixel data its header announces, without
// decoding a picture. CheckImageDataExtent maps the file, wraps the mapping in a small view and
// hands it to the walker of the format, which follows the header fields and packet lengths to the
// end of the pixels. The readers check no bounds, so a walker has to ask has() about a range
// before reading it. The view borrows the mapping and must not be used after the unmap.
struct Data
{
    const uchar *bytes;
    qint64 size;

    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at + count <= size; }
    unsigned u8(qint64 at) const { return bytes[at]; }
    unsigned le16(qint64 at) const { return u8(at) | (u8(at + 1) << 8); }
    unsigned be16(qint64 at) const { return (u8(at) << 8) | u8(at + 1); }
    qint64 be32(qint64 at) const { return (qint64(be16(at)) << 16) | be16(at + 2); }
};

EDataExtent targaExtent(const Data &d)
{
    if (!d.has(0, 18))
        return EDataExtent::NotCovered;
    const unsigned type = d.u8(2);
    const qint64 width = d.le16(12), height = d.le16(14);
    // Bits are rounded up to whole bytes: 15 bits take 2, 24 bits take 3. The colour map entries
    // below follow the same rule.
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
        // A set high bit marks a run that stores one pixel for the whole count: 0x83 covers 4
        // pixels with one stored, 0x03 covers 4 with all four stored.
        at += packet & 0x80 ? pixelBytes : count * pixelBytes;
        // Equality passes: data may end exactly at the end of the file.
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
        // Skips a section by its length prefix. The sum may land past the end of the file; the
        // next has() then reports Short.
        at += 4 + d.be32(at);
    }
    if (!d.has(at, 2))
        return EDataExtent::Short;
    const unsigned compression = d.be16(at);
    at += 2;
    // Channels are stored one after the other, so every channel contributes its own set of rows.
    const qint64 rows = channels * height;
    if (compression == 0)
        return d.has(at, rows * ((width * depth + 7) / 8)) ? EDataExtent::Complete : EDataExtent::Short;
    if (compression != 1)
        return EDataExtent::NotCovered;
    // Packed data starts with a 2-byte length per row: 3 channels of 100 rows need 600 bytes of
    // table. The lengths are summed instead of unpacking the rows.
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
    // Coordinates are inclusive: ymin 0 and ymax 479 make 480 lines.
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
            // The low six bits are the run length, the next byte its value: 0xC5 0x10 stands for
            // five bytes. A zero length adds nothing, but the position still advances, so the loop
            // ends.
            done += c & 0x3F;
            at += 2;
        } else {
            done += 1;
            at += 1;
        }
    }
    if (at > end)
        return EDataExtent::Short;  // the pixels reach into where the palette belongs
    // The check above ensures end is at least 128, so this read stays inside the mapping.
    if (palette && d.u8(end) != 0x0C)
        return EDataExtent::Irregular;
    // Bytes left over between the last packet and the expected end make the file Irregular, not
    // Short.
    return at == end ? EDataExtent::Complete : EDataExtent::Irregular;
}

} // namespace

EDataExtent CheckImageDataExtent(FREE_IMAGE_FORMAT fif, const QString &path)
{
    if (fif != FIF_TARGA && fif != FIF_PSD && fif != FIF_PCX)
        return EDataExtent::NotCovered;
    QFile file(path);
    // An empty file has nothing to map and counts as not covered.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return EDataExtent::NotCovered;
    const uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return EDataExtent::NotCovered;
    const Data d{bytes, file.size()};
    const EDataExtent extent = fif == FIF_TARGA ? targaExtent(d) : fif == FIF_PSD ? psdExtent(d) : pcxExtent(d);
    file.unmap(const_cast<uchar *>(bytes));
    return extent;
}
