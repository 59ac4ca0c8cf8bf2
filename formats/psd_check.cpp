/*
 * Walks a Photoshop file's big-endian header and length-prefixed sections with a bounds-checked
 * cursor, then measures the merged picture's data against the size the header declares. Run-length
 * rows are only counted through, so no picture buffer is needed. The path entry point maps the
 * file and passes the bytes to the in-memory check.
 */
#include "formats/psd_check.h"

#include <QFile>

#include <cstdint>

namespace {

// Borrows the bytes, so the array must outlive it. A failed skip or read leaves position and
// output untouched; at() checks nothing, so callers prove the range first.
class CReader
{
public:
    explicit CReader(const QByteArray &bytes) : m_data(reinterpret_cast<const uint8_t *>(bytes.constData())),
                                                m_size(uint64_t(bytes.size())) {}
    // m_pos never exceeds m_size, so this subtraction cannot wrap, whereas m_pos + n could for a
    // huge 64-bit length.
    bool has(uint64_t n) const { return n <= m_size - m_pos; }
    bool skip(uint64_t n)
    {
        if (!has(n))
            return false;
        m_pos += n;
        return true;
    }
    bool read(int bytes, uint64_t *value)
    {
        if (!has(uint64_t(bytes)))
            return false;
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | m_data[m_pos + uint64_t(i)];
        m_pos += uint64_t(bytes);
        *value = v;
        return true;
    }
    uint64_t position() const { return m_pos; }
    uint64_t remaining() const { return m_size - m_pos; }
    const uint8_t *at(uint64_t pos) const { return m_data + pos; }

private:
    const uint8_t *m_data;
    uint64_t m_size;
    uint64_t m_pos = 0;
};

// One PackBits row: decodes to exactly rowBytes without reading past count.
bool packBitsRowFits(const uint8_t *p, uint64_t count, uint64_t rowBytes)
{
    uint64_t in = 0, out = 0;
    while (in < count && out < rowBytes) {
        // A control byte n of 0 or more is followed by n + 1 literal bytes; a negative one repeats
        // the next byte 1 - n times, so 0xFE (-2) gives 3 bytes. -128 produces nothing.
        const int n = int(int8_t(p[in++]));
        if (n >= 0) {
            const uint64_t literal = uint64_t(n) + 1;
            if (literal > count - in || literal > rowBytes - out)
                return false;
            in += literal;
            out += literal;
        } else if (n != -128) {
            const uint64_t repeat = uint64_t(1 - n);
            if (in >= count || repeat > rowBytes - out)
                return false;
            ++in;
            out += repeat;
        }
    }
    // Input left over once the row is full is accepted; a row that comes out short is not.
    return out == rowBytes;
}

} // namespace

bool PsdDataIsConsistent(const QByteArray &file)
{
    CReader r(file);
    uint64_t signature = 0, version = 0, channels = 0, height = 0, width = 0, depth = 0, mode = 0;
    if (!r.read(4, &signature) || signature != 0x38425053u)  // "8BPS"
        return false;
    if (!r.read(2, &version) || (version != 1 && version != 2))
        return false;
    if (!r.skip(6) || !r.read(2, &channels) || !r.read(4, &height) || !r.read(4, &width) ||
        !r.read(2, &depth) || !r.read(2, &mode))
        return false;
    if (channels < 1 || channels > 56 || height < 1 || width < 1)
        return false;
    if (depth != 1 && depth != 8 && depth != 16 && depth != 32)
        return false;
    const bool big = version == 2;
    uint64_t length = 0;
    // Colour mode data, image resources, layer and mask information.
    if (!r.read(4, &length) || !r.skip(length))
        return false;
    if (!r.read(4, &length) || !r.skip(length))
        return false;
    if (!r.read(big ? 8 : 4, &length) || !r.skip(length))
        return false;
    uint64_t compression = 0;
    if (!r.read(2, &compression))
        return false;
    // Rows round up to whole bytes: 10 pixels of depth 1 take (10 + 7) / 8 = 2.
    const uint64_t rowBytes = (width * depth + 7) / 8;
    const uint64_t rows = channels * height;
    // The division comes first because the product can exceed 64 bits with the largest sizes; rows
    // is at least 1 here.
    if (compression == 0)
        return rowBytes <= r.remaining() / rows && rowBytes * rows <= r.remaining();
    if (compression != 1)
        return true;
    const int countBytes = big ? 4 : 2;
    if (rows > r.remaining() / uint64_t(countBytes))
        return false;
    const uint64_t table = r.position();
    if (!r.skip(rows * uint64_t(countBytes)))
        return false;
    uint64_t pos = r.position();
    const uint64_t end = pos + r.remaining();
    for (uint64_t row = 0; row < rows; ++row) {
        uint64_t count = 0;
        // The skip over the whole table above keeps this read in range.
        const uint8_t *c = r.at(table + row * uint64_t(countBytes));
        for (int i = 0; i < countBytes; ++i)
            count = (count << 8) | c[i];
        if (count > end - pos || !packBitsRowFits(r.at(pos), count, rowBytes))
            return false;
        pos += count;
    }
    return true;
}

bool PsdFileIsConsistent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return false;
    // Mapped, not read: a large file costs no copy.
    uchar *bytes = file.map(0, file.size());
    if (!bytes)
        return false;
    // fromRawData does not copy, so the mapping must last until the check returns.
    const bool ok = PsdDataIsConsistent(
        QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(file.size())));
    file.unmap(bytes);
    return ok;
}
