// Header readers for the picture size of formats FreeImage cannot read the
// header of alone. Every reader checks each offset against the bytes read.
#include "formats/declared_image_size.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Upper limit on what is read from the file, 1 MiB. A header field lying beyond it counts as
// absent.
constexpr qint64 kHeaderBytes = 1 << 20;

// A view with no copy, so the byte array must outlive it. The number readers do not check their
// offsets: call has() for the whole range first.
struct Bytes
{
    const QByteArray &data;

    bool has(qint64 offset, qint64 count) const { return offset >= 0 && count >= 0 && offset + count <= data.size(); }
    unsigned u8(qint64 at) const { return unsigned(static_cast<unsigned char>(data[int(at)])); }
    // The bytes 40 01 (hex) give 0x0140 = 320 here and 0x4001 in be16.
    unsigned le16(qint64 at) const { return u8(at) | (u8(at + 1) << 8); }
    unsigned be16(qint64 at) const { return (u8(at) << 8) | u8(at + 1); }
    uint32_t le32(qint64 at) const { return le16(at) | (uint32_t(le16(at + 2)) << 16); }
    uint32_t be32(qint64 at) const { return (uint32_t(be16(at)) << 16) | be16(at + 2); }
    bool startsWith(qint64 at, const char *text) const
    {
        // The length comes from strlen, so text must not contain a zero byte.
        const qint64 n = qint64(std::strlen(text));
        if (!has(at, n))
            return false;
        for (qint64 i = 0; i < n; ++i)
            if (data[int(at + i)] != text[i])
                return false;
        return true;
    }
};

struct Size
{
    double width = 0.0;
    double height = 0.0;
    bool found = false;

    // Keeps the larger value of each side separately: 100 x 50 followed by 80 x 60 gives 100 x 60.
    // Readers may therefore call it for several pictures in one file.
    void take(double w, double h)
    {
        width = std::max(width, w);
        height = std::max(height, h);
        found = true;
    }
};

// Logical screen, then the first image descriptor after the colour table
// and any extensions.
Size gifSize(const Bytes &b)
{
    Size size;
    if (!(b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a")) || !b.has(0, 13))
        return size;
    size.take(b.le16(6), b.le16(8));
    qint64 at = 13;
    // The low three bits n stand for 2^(n+1) colours of 3 bytes. With n = 7 that is 768 bytes, so
    // the blocks start at 781.
    if (b.u8(10) & 0x80)
        at += 3LL << ((b.u8(10) & 7) + 1);
    while (b.has(at, 1)) {
        const unsigned introducer = b.u8(at);
        if (introducer == 0x2C) {
            // The frame's left and top come first, so its width is 5 bytes in. A cut-off
            // descriptor still leaves the logical screen's size.
            if (b.has(at, 10))
                size.take(b.le16(at + 5), b.le16(at + 7));
            return size;
        }
        if (introducer != 0x21 || !b.has(at, 2))
            return size;
        // Skips the introducer and the label, then the sub-blocks: a count byte and that many
        // bytes, until a count of 0. A count of 4 moves on by 5.
        at += 2;
        while (b.has(at, 1) && b.u8(at) != 0)
            at += 1 + b.u8(at);
        at += 1;
    }
    return size;
}

Size ddsSize(const Bytes &b)
{
    Size size;
    // The height is stored before the width.
    if (b.startsWith(0, "DDS ") && b.has(0, 20))
        size.take(b.le32(16), b.le32(12));
    return size;
}

Size sgiSize(const Bytes &b)
{
    Size size;
    if (b.has(0, 12) && b.be16(0) == 474)
        size.take(b.be16(6), b.be16(8));
    return size;
}

// WBMP's numbers: seven bits a byte, the high bit says another follows.
bool wbmpNumber(const Bytes &b, qint64 *at, double *value)
{
    // The bytes 81 00 (hex) give 1 * 128 + 0 = 128. At most five bytes are taken, so the 35 bits
    // fit a double exactly.
    double v = 0.0;
    for (int i = 0; i < 5; ++i, ++*at) {
        if (!b.has(*at, 1))
            return false;
        const unsigned c = b.u8(*at);
        v = v * 128.0 + double(c & 0x7F);
        if ((c & 0x80) == 0) {
            // Steps past the last byte, so that the next call starts at the following number.
            ++*at;
            *value = v;
            return true;
        }
    }
    return false;
}

Size wbmpSize(const Bytes &b)
{
    Size size;
    qint64 at = 0;
    double type = 0.0, width = 0.0, height = 0.0;
    // Type 0 is the one layout read here; any other gives no size.
    if (!wbmpNumber(b, &at, &type) || type != 0.0 || !b.has(at, 1))
        return size;
    const unsigned fixedHeader = b.u8(at++);
    // Extension headers: a chain of bytes with the high bit as "more".
    if (fixedHeader & 0x80) {
        for (;;) {
            if (!b.has(at, 1))
                return size;
            const unsigned c = b.u8(at++);
            if ((c & 0x80) == 0)
                break;
        }
    }
    if (wbmpNumber(b, &at, &width) && wbmpNumber(b, &at, &height))
        size.take(width, height);
    return size;
}

// FORM ILBM or PBM: the BMHD chunk's first two words.
Size iffSize(const Bytes &b)
{
    Size size;
    if (!b.startsWith(0, "FORM") || !b.has(0, 12))
        return size;
    // The first chunk follows the FORM tag, its length and the form type, 4 bytes each.
    qint64 at = 12;
    while (b.has(at, 8)) {
        const qint64 length = b.be32(at + 4);
        if (b.startsWith(at, "BMHD")) {
            if (b.has(at + 8, 4))
                size.take(b.be16(at + 8), b.be16(at + 10));
            return size;
        }
        // Chunks are padded to an even length: one of 5 data bytes takes 8 + 5 + 1 = 14. The
        // 64-bit offset cannot overflow with a 32-bit length.
        at += 8 + length + (length & 1);
    }
    return size;
}

// After the 512-byte file header: the picture size word, then the frame
// (top, left, bottom, right as signed words).
Size pictSize(const Bytes &b)
{
    Size size;
    if (!b.has(512, 10))
        return size;
    // The cast to int16_t keeps the sign: 0xFFF6 is -10, so a top of -10 and a bottom of 90 give a
    // height of 100.
    const auto s16 = [&b](qint64 at) { return double(int16_t(uint16_t(b.be16(at)))); };
    const double top = s16(514), left = s16(516), bottom = s16(518), right = s16(520);
    if (bottom > top && right > left)
        size.take(right - left, bottom - top);
    return size;
}

// "#define name_width 16" and "#define name_height 16" near the top.
Size xbmSize(const QByteArray &data)
{
    Size size;
    // -1 marks a value not seen yet, so the first match of each wins and a declared 0 still
    // counts.
    double width = -1.0, height = -1.0;
    for (const QByteArray &rawLine : data.left(4096).split('\n')) {
        // simplified() turns tabs, carriage returns and runs of blanks into single spaces, so the
        // split gives clean words.
        const QList<QByteArray> words = rawLine.simplified().split(' ');
        if (words.size() < 3 || words[0] != "#define")
            continue;
        bool ok = false;
        const double value = words[2].toDouble(&ok);
        if (!ok)
            continue;
        if (words[1].endsWith("_width") && width < 0.0)
            width = value;
        else if (words[1].endsWith("_height") && height < 0.0)
            height = value;
    }
    if (width >= 0.0 && height >= 0.0)
        size.take(width, height);
    return size;
}

// MNG: the MHDR frame and every IHDR or JHDR of the embedded pictures.
Size mngSize(const Bytes &b)
{
    Size size;
    if (!b.startsWith(0, "\x8aMNG\r\n\x1a\n"))
        return size;
    qint64 at = 8;
    while (b.has(at, 8)) {
        const qint64 length = b.be32(at);
        const qint64 data = at + 8;
        if ((b.startsWith(at + 4, "MHDR") || b.startsWith(at + 4, "IHDR") || b.startsWith(at + 4, "JHDR")) &&
            b.has(data, 8))
            size.take(b.be32(data), b.be32(data + 4));
        // Until the end chunk the walk goes on past MHDR, since an embedded picture may be larger
        // than the declared frame.
        if (b.startsWith(at + 4, "MEND"))
            break;
        // Skips the data and the 4-byte checksum: an MHDR at 8 with 28 data bytes puts the next
        // chunk at 48.
        at = data + length + 4;
    }
    return size;
}

// A JPEG 2000 codestream's SIZ segment: the reference grid less its offset.
void codestreamSize(const Bytes &b, qint64 at, Size *size)
{
    // The 24 bytes are two markers, the segment length, the capabilities word and four 32-bit
    // numbers.
    if (!b.has(at, 4 + 2 + 2 + 16) || b.be16(at) != 0xFF4F || b.be16(at + 2) != 0xFF51)
        return;
    const qint64 siz = at + 4 + 2 + 2;
    // As doubles the differences cannot wrap around: a grid of 1100 with an offset of 100 gives
    // 1000.
    const double xsiz = b.be32(siz), ysiz = b.be32(siz + 4), xo = b.be32(siz + 8), yo = b.be32(siz + 12);
    if (xsiz > xo && ysiz > yo)
        size->take(xsiz - xo, ysiz - yo);
}

// JP2 boxes: the header's "ihdr" (height, then width) and the codestream.
void jp2Boxes(const Bytes &b, qint64 at, qint64 end, Size *size, int depth)
{
    while (at < end && b.has(at, 8)) {
        qint64 length = b.be32(at);
        qint64 header = 8;
        // Length 1 means a 64-bit length follows the type. One that needs its upper half ends the
        // walk. Length 0 means the box runs to the end of its container.
        if (length == 1) {
            if (!b.has(at, 16) || b.be32(at + 8) != 0)
                return;
            length = b.be32(at + 12);
            header = 16;
        } else if (length == 0) {
            length = end - at;
        }
        // Guarantees that the offset moves forward, as a length shorter than the box's own header
        // would otherwise stall the loop or misplace the content.
        if (length < header)
            return;
        // The header box holds further boxes. The depth test limits the recursion to one level,
        // and the end is clipped to the enclosing range.
        if (b.startsWith(at + 4, "jp2h") && depth == 0)
            jp2Boxes(b, at + header, std::min(end, at + length), size, depth + 1);
        else if (b.startsWith(at + 4, "ihdr") && b.has(at + header, 8))
            size->take(b.be32(at + header + 4), b.be32(at + header));
        else if (b.startsWith(at + 4, "jp2c"))
            codestreamSize(b, at + header, size);
        at += length;
    }
}

Size jpeg2000Size(const Bytes &b)
{
    Size size;
    // The content decides, not the format passed in: a bare codestream starts with its marker, a
    // JP2 file with a 12-byte signature box.
    if (b.has(0, 4) && b.be16(0) == 0xFF4F)
        codestreamSize(b, 0, &size);
    else if (b.has(0, 12) && b.be32(0) == 12 && b.startsWith(4, "jP  "))
        jp2Boxes(b, 0, b.data.size(), &size, 0);
    return size;
}

} // namespace

EDeclaredSize ReadDeclaredImageSize(FREE_IMAGE_FORMAT fif, const QString &path, double *width, double *height)
{
    *width = 0.0;
    *height = 0.0;
    // Settled before the file is opened, so formats not covered and the fixed size cost no file
    // access.
    switch (fif) {
    case FIF_KOALA:
        *width = 320.0;
        *height = 200.0;
        return EDeclaredSize::Fixed;
    case FIF_GIF: case FIF_DDS: case FIF_SGI: case FIF_WBMP: case FIF_IFF:
    case FIF_PICT: case FIF_XBM: case FIF_MNG: case FIF_J2K: case FIF_JP2:
        break;
    default:
        return EDeclaredSize::NotCovered;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return EDeclaredSize::Unreadable;
    const QByteArray data = file.read(kHeaderBytes);
    // Refers to data, which has to stay alive and unchanged while the readers run.
    const Bytes b{data};
    Size size;
    switch (fif) {
    case FIF_GIF: size = gifSize(b); break;
    case FIF_DDS: size = ddsSize(b); break;
    case FIF_SGI: size = sgiSize(b); break;
    case FIF_WBMP: size = wbmpSize(b); break;
    case FIF_IFF: size = iffSize(b); break;
    case FIF_PICT: size = pictSize(b); break;
    case FIF_XBM: size = xbmSize(data); break;
    case FIF_MNG: size = mngSize(b); break;
    // Just J2K and JP2 get here, because the first switch has returned for formats not listed in
    // it. A format added there needs a case here too.
    default: size = jpeg2000Size(b); break;
    }
    // The outputs are still 0 at this point, as they are for the other results without a size.
    if (!size.found)
        return EDeclaredSize::Unreadable;
    *width = size.width;
    *height = size.height;
    return EDeclaredSize::Read;
}
