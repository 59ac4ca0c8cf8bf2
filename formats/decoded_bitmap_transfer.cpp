// The decoder's result block: a fixed order of native-endian fields (both
// ends are the same program's build on the same machine), then the rows.
#include "formats/decoded_bitmap_transfer.h"

#include "formats/freeimage.h"
#include "formats/metadata_tag.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace decoder_process {

namespace {

// Packs a FreeImage bitmap and the decoder's messages into one flat block and rebuilds them from
// it. serialise sets the order of the fields; TransferSize runs it over a counting CSink and
// WriteTransfer over a writing one, so size and content come from the same walk. ReadTransfer
// takes the fields back through CSource in that same order, so a field added, moved or resized in
// serialise must change there too. It checks the whole block before it allocates the bitmap, and
// until its last lines palette, tables and tag values are pointers into the caller's block.
const char kMagic[8] = {'T', 'V', 'D', 'E', 'C', 'O', 'D', '1'};
// The rows start on a boundary of this many bytes.
constexpr std::size_t kRowsAlignment = 64;
// The metadata models FreeImage knows: FIMD_COMMENTS (0) .. FIMD_EXIF_RAW (11).
constexpr int kLastModel = FIMD_EXIF_RAW;

// Counts the bytes (buffer null) or writes them.
class CSink
{
public:
    explicit CSink(unsigned char *buffer) : m_buffer(buffer) {}
    // A null data is allowed with n 0, as for a bitmap without a palette: memcpy is then skipped,
    // since it must not get a null pointer. The size grows in both modes, which keeps counting and
    // writing in step. There is no check against the buffer's end.
    void put(const void *data, std::size_t n)
    {
        if (m_buffer && n)
            std::memcpy(m_buffer + m_size, data, n);
        m_size += n;
    }
    void u32(std::uint32_t v) { put(&v, sizeof v); }
    void u64(std::uint64_t v) { put(&v, sizeof v); }
    // The length goes first and the terminating zero is left out. A null text is written as length
    // 0, so it comes back as an empty string.
    void text(const char *s)
    {
        const std::size_t n = s ? std::strlen(s) : 0;
        u32(std::uint32_t(n));
        put(s, n);
    }
    void align()
    {
        // The outer remainder turns a full step into none: at 130 bytes the pad is 62 and the size
        // becomes 192, at 128 it is 0 rather than 64. Offsets count from the start of the block,
        // as in CSource::align.
        const std::size_t pad = (kRowsAlignment - m_size % kRowsAlignment) % kRowsAlignment;
        if (m_buffer && pad)
            std::memset(m_buffer + m_size, 0, pad);
        m_size += pad;
    }
    std::size_t size() const { return m_size; }

private:
    unsigned char *m_buffer;
    std::size_t m_size = 0;
};

void serialise(FIBITMAP *dib, const std::string &messages, CSink &out)
{
    out.put(kMagic, sizeof kMagic);
    // A failed load ends after the messages, so its block is 20 bytes plus their length.
    out.u32(dib ? 1 : 0);
    out.u64(messages.size());
    out.put(messages.data(), messages.size());
    if (!dib)
        return;
    const bool pixels = FreeImage_HasPixels(dib) != 0;
    out.u32(std::uint32_t(FreeImage_GetImageType(dib)));
    out.u32(FreeImage_GetWidth(dib));
    out.u32(FreeImage_GetHeight(dib));
    out.u32(FreeImage_GetBPP(dib));
    out.u32(FreeImage_GetRedMask(dib));
    out.u32(FreeImage_GetGreenMask(dib));
    out.u32(FreeImage_GetBlueMask(dib));
    out.u32(pixels ? 1 : 0);
    out.u32(FreeImage_GetDotsPerMeterX(dib));
    out.u32(FreeImage_GetDotsPerMeterY(dib));
    const RGBQUAD *palette = FreeImage_GetPalette(dib);
    const std::uint32_t colours = palette ? FreeImage_GetColorsUsed(dib) : 0;
    out.u32(colours);
    out.put(palette, colours * sizeof(RGBQUAD));
    const std::uint32_t transparent = FreeImage_GetTransparencyCount(dib);
    out.u32(transparent);
    out.put(FreeImage_GetTransparencyTable(dib), transparent);
    out.u32(FreeImage_IsTransparent(dib) ? 1 : 0);
    // Zeroed because its bytes go into the block even when the bitmap has no background colour;
    // the field keeps its place either way.
    RGBQUAD background{};
    const bool hasBackground = FreeImage_GetBackgroundColor(dib, &background) != 0;
    out.u32(hasBackground ? 1 : 0);
    out.put(&background, sizeof background);
    const FIICCPROFILE *icc = FreeImage_GetICCProfile(dib);
    const std::uint32_t iccSize = icc && icc->data ? icc->size : 0;
    out.u32(iccSize);
    out.u32(icc ? icc->flags : 0);
    out.put(iccSize ? icc->data : nullptr, iccSize);
    // The number of tags precedes them, so they are counted over all models first. The walk below
    // must write exactly this many records, or the reader would take the pitch from the wrong
    // place.
    std::uint32_t tags = 0;
    for (int model = 0; model <= kLastModel; ++model)
        tags += FreeImage_GetMetadataCount(FREE_IMAGE_MDMODEL(model), dib);
    out.u32(tags);
    for (int model = 0; model <= kLastModel; ++model) {
        FITAG *tag = nullptr;
        FIMETADATA *walk = FreeImage_FindFirstMetadata(FREE_IMAGE_MDMODEL(model), dib, &tag);
        if (!walk)
            continue;
        do {
            // A tag without a value gets length 0, so that put copies nothing from a null pointer.
            const std::uint32_t length = FreeImage_GetTagValue(tag) ? FreeImage_GetTagLength(tag) : 0;
            out.u32(std::uint32_t(model));
            out.u32(FreeImage_GetTagID(tag));
            out.u32(std::uint32_t(FreeImage_GetTagType(tag)));
            out.u32(FreeImage_GetTagCount(tag));
            out.u32(length);
            out.text(FreeImage_GetTagKey(tag));
            out.text(FreeImage_GetTagDescription(tag));
            out.put(FreeImage_GetTagValue(tag), length);
        } while (FreeImage_FindNextMetadata(walk, &tag));
        FreeImage_FindCloseMetadata(walk);
    }
    // The pitch is written for a header alone too, followed by the padding; only the rows are
    // missing then. They come last, so the reader can compare their size with all that is left.
    const std::uint32_t pitch = FreeImage_GetPitch(dib);
    out.u32(pitch);
    out.align();
    if (pixels)
        out.put(FreeImage_GetBits(dib), std::size_t(pitch) * FreeImage_GetHeight(dib));
}

// Walks the block with a bounds check on each step. m_at never passes m_size, because take alone
// moves it and refuses what does not fit.
class CSource
{
public:
    CSource(const unsigned char *data, std::size_t size) : m_data(data), m_size(size) {}
    const unsigned char *take(std::size_t n)
    {
        // Compares with the bytes left instead of adding n to m_at, a sum that a huge n could
        // wrap. A refused take leaves the position where it was.
        if (n > m_size - m_at)
            return nullptr;
        const unsigned char *p = m_data + m_at;
        m_at += n;
        return p;
    }
    bool u32(std::uint32_t *v) { return copy(v, sizeof *v); }
    bool u64(std::uint64_t *v) { return copy(v, sizeof *v); }
    bool copy(void *to, std::size_t n)
    {
        const unsigned char *p = take(n);
        if (p && n)
            std::memcpy(to, p, n);
        return p != nullptr;
    }
    bool text(std::string *s)
    {
        std::uint32_t n = 0;
        if (!u32(&n))
            return false;
        const unsigned char *p = take(n);
        if (!p)
            return false;
        s->assign(reinterpret_cast<const char *>(p), n);
        return true;
    }
    bool align() { return take((kRowsAlignment - m_at % kRowsAlignment) % kRowsAlignment) != nullptr; }
    std::size_t left() const { return m_size - m_at; }

private:
    const unsigned char *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

struct SShape
{
    std::uint32_t type = 0, width = 0, height = 0, bpp = 0, red = 0, green = 0, blue = 0, pixels = 0;
};

// The tags, read whole before any is set: a block cut short sets none.
struct STag
{
    std::uint32_t model = 0, id = 0, type = 0, count = 0;
    std::string key, description;
    // Points into the block, not to a copy, so the block must stay mapped until setTags has run.
    const unsigned char *value = nullptr;
    std::uint32_t length = 0;
};

bool readTags(CSource &in, std::vector<STag> *tags)
{
    std::uint32_t count = 0;
    // The 28 bytes are five numbers and two text lengths of 4 bytes each. With 280 bytes left, a
    // count above 10 is refused before resize can ask for a vast amount of memory.
    if (!in.u32(&count) || count > in.left() / 28)  // every tag takes at least 28 bytes
        return false;
    tags->resize(count);
    for (STag &t : *tags) {
        if (!in.u32(&t.model) || !in.u32(&t.id) || !in.u32(&t.type) || !in.u32(&t.count) || !in.u32(&t.length) ||
            !in.text(&t.key) || !in.text(&t.description) || t.model > std::uint32_t(kLastModel))
            return false;
        t.value = in.take(t.length);
        if (!t.value)
            return false;
    }
    return true;
}

void setTags(FIBITMAP *dib, const std::vector<STag> &tags)
{
    for (const STag &t : tags)
        SetMetadataTag(dib, FREE_IMAGE_MDMODEL(t.model), t.key.c_str(), WORD(t.id), FREE_IMAGE_MDTYPE(t.type), t.count,
                       t.value, t.length, t.description.c_str());
}

} // namespace

// A dry run of serialise; bitmap and messages must stay unchanged between this call and
// WriteTransfer, or the size no longer fits.
std::size_t TransferSize(FIBITMAP *dib, const std::string &messages)
{
    CSink counter(nullptr);
    serialise(dib, messages, counter);
    return counter.size();
}

void WriteTransfer(FIBITMAP *dib, const std::string &messages, unsigned char *buffer, std::size_t size)
{
    (void)size;  // the caller's buffer has TransferSize bytes
    CSink writer(buffer);
    serialise(dib, messages, writer);
}

// On failure *dib stays null and *messages empty, since both are set just before a successful
// return. The bitmap handed out belongs to the caller.
bool ReadTransfer(const unsigned char *data, std::size_t size, FIBITMAP **dib, std::string *messages)
{
    *dib = nullptr;
    messages->clear();
    CSource in(data, size);
    char magic[sizeof kMagic];
    std::uint32_t hasBitmap = 0;
    std::uint64_t messageLength = 0;
    if (!in.copy(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.u32(&hasBitmap) ||
        !in.u64(&messageLength) || messageLength > in.left())
        return false;
    // Cannot fail, as the length was compared with the bytes left; that check also makes the
    // narrowing to size_t harmless.
    const unsigned char *text = in.take(std::size_t(messageLength));
    std::string said(reinterpret_cast<const char *>(text), std::size_t(messageLength));
    if (!hasBitmap) {
        *messages = said;
        return true;
    }
    SShape s;
    std::uint32_t dpmX = 0, dpmY = 0, colours = 0, transparent = 0, isTransparent = 0, hasBackground = 0;
    std::uint32_t iccSize = 0, iccFlags = 0, pitch = 0;
    RGBQUAD background{};
    if (!in.u32(&s.type) || !in.u32(&s.width) || !in.u32(&s.height) || !in.u32(&s.bpp) || !in.u32(&s.red) ||
        !in.u32(&s.green) || !in.u32(&s.blue) || !in.u32(&s.pixels) || !in.u32(&dpmX) || !in.u32(&dpmY) ||
        !in.u32(&colours) || colours > 256)
        return false;
    const unsigned char *palette = in.take(colours * sizeof(RGBQUAD));
    if (!palette || !in.u32(&transparent) || transparent > 256)
        return false;
    const unsigned char *table = in.take(transparent);
    if (!table || !in.u32(&isTransparent) || !in.u32(&hasBackground) || !in.copy(&background, sizeof background) ||
        !in.u32(&iccSize) || !in.u32(&iccFlags))
        return false;
    const unsigned char *icc = in.take(iccSize);
    std::vector<STag> tags;
    if (!icc || !readTags(in, &tags) || !in.u32(&pitch) || !in.align())
        return false;
    // FreeImage takes the sides as int, so a larger value would turn negative in the casts below.
    if (s.width == 0 || s.height == 0 || s.width > 0x7FFFFFFFu || s.height > 0x7FFFFFFFu)
        return false;
    // Two 32-bit factors cannot overflow 64 bits. The rows must fill the rest exactly: a pitch of
    // 12 and 2 rows need 24 bytes left, no more and no fewer.
    const std::uint64_t rowsBytes = std::uint64_t(pitch) * s.height;
    if (s.pixels && rowsBytes != in.left())
        return false;
    FIBITMAP *out = s.pixels ? FreeImage_AllocateT(FREE_IMAGE_TYPE(s.type), int(s.width), int(s.height), int(s.bpp),
                                                   s.red, s.green, s.blue)
                             : FreeImage_AllocateHeaderT(TRUE, FREE_IMAGE_TYPE(s.type), int(s.width), int(s.height),
                                                         int(s.bpp), s.red, s.green, s.blue);
    if (!out)
        return false;
    if (s.pixels) {
        // The rows are copied in one piece, which is right only if the new bitmap has the same row
        // length; otherwise they would shift or run past its end.
        if (FreeImage_GetPitch(out) != pitch) {
            FreeImage_Unload(out);
            return false;
        }
        std::memcpy(FreeImage_GetBits(out), in.take(std::size_t(rowsBytes)), std::size_t(rowsBytes));
    }
    FreeImage_SetDotsPerMeterX(out, dpmX);
    FreeImage_SetDotsPerMeterY(out, dpmY);
    // The smaller of the two counts bounds the copy, so it stays within both the block's palette
    // and the bitmap's own.
    if (RGBQUAD *own = FreeImage_GetPalette(out))
        std::memcpy(own, palette, std::min<std::size_t>(colours, FreeImage_GetColorsUsed(out)) * sizeof(RGBQUAD));
    if (transparent)
        FreeImage_SetTransparencyTable(out, const_cast<BYTE *>(table), int(transparent));
    // Comes after the table, because setting a table switches transparency on by itself and the
    // flag sent must have the last word.
    FreeImage_SetTransparent(out, isTransparent ? TRUE : FALSE);
    if (hasBackground)
        FreeImage_SetBackgroundColor(out, &background);
    if (iccSize)
        if (FIICCPROFILE *profile = FreeImage_CreateICCProfile(out, const_cast<unsigned char *>(icc), long(iccSize)))
            profile->flags = WORD(iccFlags);
    setTags(out, tags);
    *dib = out;
    *messages = said;
    return true;
}

} // namespace decoder_process
