// TIFF loading around FreeImage's copy of the ICC profile from freed memory.
#include "formats/tiff_icc_load.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one entry of a TIFF's main directory from the decoder by overlaying changed bytes on what
// is read, while the file on disk stays as it is. The finder parses header and directory, extracts
// the profile and builds a shortened directory of unchanged length. The loader then either hands
// the path straight to FreeImage, when nothing was found, or gives it callbacks over an open file
// plus that overlay. Because the lengths match, the other offsets in the file stay valid. The
// profile is attached only after a successful decode.
constexpr quint16 kIccProfileTag = 34675;
constexpr quint16 kExifDirectoryTag = 34665;
constexpr quint16 kGpsDirectoryTag = 34853;
// A main directory with more entries is left to the decoder as it is.
constexpr quint64 kMaxEntries = 65535;

// Classic TIFF and BigTIFF differ in the widths of the directory's fields.
struct SLayout
{
    int countBytes;   // the directory's entry count
    int entryBytes;   // one entry
    int valueBytes;   // an entry's value count, and its value or offset
};

constexpr SLayout kClassic{2, 12, 4};
constexpr SLayout kBig{8, 20, 8};

struct SOrder
{
    // True for "II" files, least significant byte first; false for "MM".
    bool little;
    // Gathers the value from its most significant byte down, whatever the file's order. The bytes
    // 2A 00 in a little-endian file are taken as 00, then 2A, giving 42. At most 8 bytes fit the
    // result.
    quint64 read(const char *at, int bytes) const
    {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            // The cast to quint8 stops a negative char from spreading its sign bits over the bytes
            // already gathered.
            const quint64 byte = quint8(at[little ? bytes - 1 - i : i]);
            v = (v << 8) | byte;
        }
        return v;
    }
    // The inverse of read: takes the low byte first and drops whatever does not fit in the given
    // width.
    void write(char *at, int bytes, quint64 value) const
    {
        for (int i = 0; i < bytes; ++i) {
            at[little ? i : bytes - 1 - i] = char(value & 0xff);
            value >>= 8;
        }
    }
};

// TIFF field types of one byte per value: BYTE, SBYTE and UNDEFINED.
bool isByteType(quint64 type) { return type == 1 || type == 6 || type == 7; }

// The file with the main directory replaced by the bytes the decoder is to
// see; FreeImage reads it through these procedures.
struct SPatchedFile
{
    QFile file;
    qint64 at = 0;
    // Must be as long as the directory it covers, or reads past it would show a mix of old and new
    // bytes.
    QByteArray bytes;
};

// Works like fread on the real file, then copies the overlay over the part of the buffer that
// intersects it. With 126 overlay bytes at 100, a read of 50 bytes from 80 gets bytes 100 to 129
// replaced, starting 20 bytes into the buffer.
unsigned DLL_CALLCONV readPatched(void *buffer, unsigned size, unsigned count, fi_handle handle)
{
    auto *p = static_cast<SPatchedFile *>(handle);
    if (size == 0 || count == 0)
        return 0;
    // Taken before the read, which moves the position.
    const qint64 position = p->file.pos();
    const qint64 got = p->file.read(static_cast<char *>(buffer), qint64(size) * qint64(count));
    if (got <= 0)
        return 0;
    const qint64 from = std::max(position, p->at);
    const qint64 to = std::min(position + got, p->at + qint64(p->bytes.size()));
    if (from < to)
        std::memcpy(static_cast<char *>(buffer) + (from - position), p->bytes.constData() + (from - p->at),
                    size_t(to - from));
    // Counts whole items only: 10 bytes read as items of 4 give 2.
    return unsigned(got / qint64(size));
}

unsigned DLL_CALLCONV writeNothing(void *, unsigned, unsigned, fi_handle) { return 0; }

// Returns 0 or -1 as fseek does. An origin other than SEEK_CUR or SEEK_END counts from the start,
// and a target before the start is refused without moving.
int DLL_CALLCONV seekPatched(fi_handle handle, long offset, int origin)
{
    auto *p = static_cast<SPatchedFile *>(handle);
    qint64 target = offset;
    if (origin == SEEK_CUR)
        target += p->file.pos();
    else if (origin == SEEK_END)
        target += p->file.size();
    return target >= 0 && p->file.seek(target) ? 0 : -1;
}

long DLL_CALLCONV tellPatched(fi_handle handle) { return long(static_cast<SPatchedFile *>(handle)->file.pos()); }

} // namespace

// Returns found as false whenever the header or directory is unreadable, or the two kinds of entry
// do not occur together. Once found is true, the directory is usable even if the profile is empty.
STiffIccEntry FindTiffIccEntry(const QString &path)
{
    STiffIccEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entry;
    // Sixteen bytes hold the BigTIFF header; a classic one needs only the first 8, so a shorter
    // read is not yet a failure.
    const QByteArray header = file.read(16);
    if (header.size() < 8 || (!header.startsWith("II") && !header.startsWith("MM")))
        return entry;
    const SOrder order{header.startsWith("II")};
    const quint64 magic = order.read(header.constData() + 2, 2);
    SLayout layout = kClassic;
    quint64 directoryAt = 0;
    if (magic == 42) {
        directoryAt = order.read(header.constData() + 4, 4);
    } else if (magic == 43 && header.size() == 16 && order.read(header.constData() + 4, 2) == 8 &&
               order.read(header.constData() + 6, 2) == 0) {
        layout = kBig;
        directoryAt = order.read(header.constData() + 8, 8);
    } else {
        return entry;
    }
    const quint64 fileSize = quint64(file.size());
    // The comparison comes first so that the offset fits in qint64 when cast.
    if (directoryAt >= fileSize || !file.seek(qint64(directoryAt)))
        return entry;
    const QByteArray countField = file.read(layout.countBytes);
    if (countField.size() != layout.countBytes)
        return entry;
    const quint64 entries = order.read(countField.constData(), layout.countBytes);
    if (entries == 0 || entries > kMaxEntries)
        return entry;
    // Takes the entries and the next directory's offset in one read, since both have to move
    // later.
    const QByteArray rest = file.read(qint64(entries) * layout.entryBytes + layout.valueBytes);
    if (quint64(rest.size()) != entries * quint64(layout.entryBytes) + quint64(layout.valueBytes))
        return entry;

    qint64 icc = -1;
    bool subDirectory = false;
    for (quint64 i = 0; i < entries; ++i) {
        const quint64 tag = order.read(rest.constData() + i * quint64(layout.entryBytes), 2);
        if (tag == kIccProfileTag && icc < 0)
            icc = qint64(i);
        subDirectory = subDirectory || tag == kExifDirectoryTag || tag == kGpsDirectoryTag;
    }
    // Both kinds being present also means at least two entries, so the reduced count cannot reach
    // zero.
    if (icc < 0 || !subDirectory)
        return entry;

    // The profile's bytes: within the entry when they fit, else at its offset.
    const char *iccEntry = rest.constData() + icc * layout.entryBytes;
    const quint64 type = order.read(iccEntry + 2, 2);
    const quint64 length = order.read(iccEntry + 4, layout.valueBytes);
    const char *value = iccEntry + 4 + layout.valueBytes;
    if (isByteType(type) && length > 0) {
        if (length <= quint64(layout.valueBytes)) {
            // A value held in the entry starts at the field's first byte in either byte order, so
            // it is copied without swapping.
            entry.profile = QByteArray(value, int(length));
        } else {
            const quint64 offset = order.read(value, layout.valueBytes);
            // Subtracting from the file size avoids the overflow that offset + length could cause
            // with 64-bit fields.
            if (offset < fileSize && length <= fileSize - offset && file.seek(qint64(offset)))
                entry.profile = file.read(qint64(length));
            if (quint64(entry.profile.size()) != length)
                entry.profile.clear();
        }
    }

    // The directory without the profile's entry, as long as the original:
    // the entries after it move up, the next directory's offset follows them.
    QByteArray directory = countField + rest;
    order.write(directory.data(), layout.countBytes, entries - 1);
    char *first = directory.data() + layout.countBytes;
    const qint64 after = (icc + 1) * layout.entryBytes;
    // With 3 classic entries and the profile at index 1, rest is 40 bytes: the 16 bytes from 24 on
    // move to 12, and the last 12 are then zeroed. The ranges can overlap, hence memmove.
    std::memmove(first + icc * layout.entryBytes, first + after, size_t(rest.size() - after));
    std::memset(directory.data() + directory.size() - layout.entryBytes, 0, size_t(layout.entryBytes));
    entry.found = true;
    entry.directoryAt = qint64(directoryAt);
    entry.directory = directory;
    return entry;
}

// Returns null when the file cannot be opened or decoded; otherwise the caller has to unload the
// bitmap.
FIBITMAP *LoadTiffWithIccProfile(const QString &path, int flags)
{
    const STiffIccEntry entry = FindTiffIccEntry(path);
    if (!entry.found) {
        const QByteArray name = QFile::encodeName(path);
        return FreeImage_Load(FIF_TIFF, name.constData(), flags);
    }
    SPatchedFile patched;
    patched.file.setFileName(path);
    if (!patched.file.open(QIODevice::ReadOnly))
        return nullptr;
    patched.at = entry.directoryAt;
    patched.bytes = entry.directory;
    FreeImageIO io;
    io.read_proc = readPatched;
    io.write_proc = writeNothing;
    io.seek_proc = seekPatched;
    io.tell_proc = tellPatched;
    FIBITMAP *dib = FreeImage_LoadFromHandle(FIF_TIFF, &io, &patched, flags);
    if (dib && !entry.profile.isEmpty()) {
        // A modifiable copy, because the entry is const and FreeImage takes a non-const pointer.
        QByteArray profile = entry.profile;
        FreeImage_CreateICCProfile(dib, profile.data(), long(profile.size()));
    }
    return dib;
}
