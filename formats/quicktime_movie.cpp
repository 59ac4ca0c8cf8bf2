// The before-and-after movie's QuickTime atoms, byte for byte.
#include "formats/quicktime_movie.h"

#include <QIODevice>

#include <limits>
#include <vector>

#include "platform/atomic_file.h"

namespace {

// Big-endian atoms whose sizes are filled in when they are closed.
class AtomWriter
{
public:
    void u8(uint32_t v) { m_bytes.append(char(v & 0xFF)); }
    void u16(uint32_t v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void zeros(int count) { m_bytes.append(QByteArray(count, '\0')); }
    void fourcc(const char *code) { m_bytes.append(code, 4); }
    void begin(const char *code)
    {
        m_open.push_back(m_bytes.size());
        u32(0);
        fourcc(code);
    }
    void end()
    {
        const qsizetype start = m_open.back();
        m_open.pop_back();
        const uint32_t size = uint32_t(m_bytes.size() - start);
        for (int i = 0; i < 4; ++i)
            m_bytes[start + i] = char((size >> (24 - 8 * i)) & 0xFF);
    }
    // The unity matrix: 16.16, 16.16 and 2.30 columns.
    void matrix()
    {
        for (uint32_t v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
            u32(v);
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    std::vector<qsizetype> m_open;
};

} // namespace

QByteArray QuickTimeMovieHead(uint32_t sampleBytes)
{
    AtomWriter w;
    w.begin("ftyp");
    w.fourcc("qt  ");
    w.u32(0x00000200);
    w.fourcc("qt  ");
    w.end();
    w.begin("wide");
    w.end();
    w.u32(8 + sampleBytes);
    w.fourcc("mdat");
    return w.bytes();
}

QByteArray QuickTimeMovieAtom(const uint32_t (&sampleSizes)[14])
{
    AtomWriter w;
    w.begin("moov");

    w.begin("mvhd");
    w.u32(0);  // version and flags
    w.u32(0);  // creation time
    w.u32(0);  // modification time
    w.u32(kMovieTimeScale);
    w.u32(kMovieDuration);
    w.u32(0x00010000);  // preferred rate 1.0
    w.u16(0x0100);      // preferred volume 1.0
    w.zeros(10);
    w.matrix();
    w.zeros(6 * 4);  // preview time and duration, poster, selection time and duration, current time
    w.u32(2);        // next track ID
    w.end();

    w.begin("trak");
    w.begin("tkhd");
    w.u32(3);  // version 0, enabled and in movie
    w.u32(0);
    w.u32(0);
    w.u32(1);  // track ID
    w.zeros(4);
    w.u32(kMovieDuration);
    w.zeros(8);
    w.u16(0);  // layer
    w.u16(0);  // alternate group
    w.u16(0);  // volume
    w.zeros(2);
    w.matrix();
    w.u32(800u << 16);
    w.u32(600u << 16);
    w.end();

    w.begin("edts");
    w.begin("elst");
    w.u32(0);
    w.u32(1);
    w.u32(kMovieDuration);
    w.u32(0);           // media time
    w.u32(0x00010000);  // media rate 1.0
    w.end();
    w.end();

    w.begin("mdia");
    w.begin("mdhd");
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(kMovieMediaTimeScale);
    w.u32(kMovieMediaDuration);
    w.u16(0);  // language
    w.u16(0);  // quality
    w.end();
    w.begin("hdlr");
    w.u32(0);
    w.fourcc("mhlr");
    w.fourcc("vide");
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u8(12);
    w.fourcc("Vide");
    w.fourcc("oHan");
    w.fourcc("dler");
    w.end();

    w.begin("minf");
    w.begin("vmhd");
    w.u32(1);  // version 0, flags 1
    w.u16(0);  // graphics mode
    w.u16(0);
    w.u16(0);
    w.u16(0);
    w.end();
    w.begin("hdlr");
    w.u32(0);
    w.fourcc("dhlr");
    w.fourcc("url ");
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u8(11);
    for (char c : QByteArrayLiteral("DataHandler"))
        w.u8(uint8_t(c));
    w.end();
    w.begin("dinf");
    w.begin("dref");
    w.u32(0);
    w.u32(1);
    w.begin("url ");
    w.u32(1);  // version 0, flags 1: the data is in this file
    w.end();
    w.end();
    w.end();

    w.begin("stbl");
    w.begin("stsd");
    w.u32(0);
    w.u32(1);
    w.begin("jpeg");
    w.zeros(6);
    w.u16(1);  // data reference index
    w.u16(0);  // version
    w.u16(0);  // revision level
    w.fourcc("FFMP");
    w.u32(512);  // temporal quality
    w.u32(512);  // spatial quality
    w.u16(800);
    w.u16(600);
    w.u32(72u << 16);
    w.u32(72u << 16);
    w.u32(0);  // data size
    w.u16(1);  // frame count
    w.zeros(32);
    w.u16(24);      // depth
    w.u16(0xFFFF);  // colour table ID -1
    w.end();
    w.end();
    w.begin("stts");
    w.u32(0);
    w.u32(1);
    w.u32(14);
    w.u32(kMovieSampleDuration);
    w.end();
    w.begin("stsc");
    w.u32(0);
    w.u32(1);
    w.u32(1);
    w.u32(14);
    w.u32(1);
    w.end();
    w.begin("stsz");
    w.u32(0);
    w.u32(0);
    w.u32(14);
    for (uint32_t size : sampleSizes)
        w.u32(size);
    w.end();
    w.begin("stco");
    w.u32(0);
    w.u32(1);
    w.u32(kMovieHeadBytes);
    w.end();
    w.end();  // stbl
    w.end();  // minf
    w.end();  // mdia
    w.end();  // trak

    w.begin("udta");
    w.begin("\xA9swr");
    w.u16(13);
    w.u16(0x55C4);
    for (char c : QByteArrayLiteral("Lavf55.16.102"))
        w.u8(uint8_t(c));
    w.end();
    w.end();

    w.end();  // moov
    return w.bytes();
}

bool WriteQuickTimeMovie(const QString &path, const QList<QByteArray> &frames, QString *errorText)
{
    if (frames.size() != 14) {
        if (errorText)
            *errorText = QStringLiteral("a movie needs 14 frames");
        return false;
    }
    uint32_t sizes[14];
    quint64 total = 0;
    for (int i = 0; i < 14; ++i) {
        sizes[i] = uint32_t(frames[i].size());
        total += quint64(frames[i].size());
    }
    // The 32-bit atom sizes and the chunk offset must hold the whole file.
    if (total + kMovieHeadBytes + kMovieAtomBytes > std::numeric_limits<uint32_t>::max()) {
        if (errorText)
            *errorText = QStringLiteral("the frames are too large for the movie");
        return false;
    }
    const QByteArray head = QuickTimeMovieHead(uint32_t(total));
    const QByteArray moov = QuickTimeMovieAtom(sizes);
    return Helper::WriteFileAtomically(
        path,
        [&](QIODevice &out) {
            if (out.write(head) != head.size())
                return false;
            for (const QByteArray &frame : frames)
                if (out.write(frame) != frame.size())
                    return false;
            return out.write(moov) == moov.size();
        },
        errorText);
}
