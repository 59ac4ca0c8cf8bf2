// The movie container's bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QList>

#include "formats/quicktime_movie.h"
#include "tests/common/test_env.h"

namespace {

// Reads four bytes as a big-endian number, so 00 00 03 F0 gives 1008. Each byte passes through
// uint8_t first, because a negative char would spread its sign over the higher bits. The caller
// must have asserted the array's size, since at + 3 has to lie inside it.
uint32_t be32(const QByteArray &b, qsizetype at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint32_t be16(const QByteArray &b, qsizetype at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }

} // namespace

// The header atoms, field by field, against their layout; only the 14 sample
// sizes depend on the frames.
TEST(QuickTimeMovie, AtomsMatchTheirLayout)
{
    // The argument is the sum of the frames' bytes; the mdat size read at 28 is 1008 because an
    // atom's size counts its own 8 bytes of size and type.
    const QByteArray head = QuickTimeMovieHead(1000);
    ASSERT_EQ(head.size(), 36);
    EXPECT_EQ(head.mid(0, 20), QByteArray::fromHex("0000001466747970717420200000020071742020"));
    EXPECT_EQ(head.mid(20, 8), QByteArray::fromHex("0000000877696465"));
    EXPECT_EQ(be32(head, 28), 1008u);
    EXPECT_EQ(head.mid(32, 4), QByteArray("mdat"));

    uint32_t sizes[14];
    for (int i = 0; i < 14; ++i)
        sizes[i] = 1000 + i;
    const QByteArray moov = QuickTimeMovieAtom(sizes);
    ASSERT_EQ(moov.size(), 736);
    // Offsets count from the start of moov, and a container's size covers its children: trak at
    // 116 with 587 bytes ends at 703, where udta starts, and 703 + 33 is the whole 736. An atom
    // that grows therefore changes its parents' sizes and moves what follows it.
    const struct
    {
        int offset;
        const char *type;
        uint32_t size;
    } atoms[] = {{0, "moov", 736},   {8, "mvhd", 108},  {116, "trak", 587}, {124, "tkhd", 92},  {216, "edts", 36},
                 {224, "elst", 28},  {252, "mdia", 451}, {260, "mdhd", 32}, {292, "hdlr", 45},  {337, "minf", 366},
                 {345, "vmhd", 20},  {365, "hdlr", 44}, {409, "dinf", 36},  {417, "dref", 28},  {445, "stbl", 258},
                 {453, "stsd", 102}, {555, "stts", 24}, {579, "stsc", 28},  {607, "stsz", 76},  {683, "stco", 20},
                 {703, "udta", 33},  {711, "\xA9swr", 25}};
    for (const auto &a : atoms) {
        EXPECT_EQ(be32(moov, a.offset), a.size) << a.type;
        EXPECT_EQ(moov.mid(a.offset + 4, 4), QByteArray(a.type, 4)) << a.type;
    }
    // Each offset is the atom's start from the table above plus the place inside the atom. The
    // durations agree: 14 samples of 15360 units make 215040 on the media's scale and 14000 on the
    // movie's scale of 1000, both 14 seconds. The chunk offset 36 is the length of the head, which
    // the frames follow directly.
    const struct
    {
        int offset;
        uint32_t value;
        const char *what;
    } fields[] = {{8 + 20, 1000, "mvhd time scale"},       {8 + 24, 14000, "mvhd duration"},
                  {8 + 28, 0x00010000, "rate"},            {8 + 32, 0x01000000, "volume and reserved"},
                  {8 + 44, 0x00010000, "matrix a"},        {8 + 76, 0x40000000, "matrix w"},
                  {8 + 104, 2, "next track"},              {124 + 8, 3, "tkhd flags"},
                  {124 + 20, 1, "track id"},               {124 + 28, 14000, "tkhd duration"},
                  {124 + 84, 800u << 16, "track width"},   {124 + 88, 600u << 16, "track height"},
                  {224 + 12, 1, "edit entries"},           {224 + 16, 14000, "edit duration"},
                  {224 + 20, 0, "media time"},             {224 + 24, 0x00010000, "media rate"},
                  {260 + 20, 15360, "media time scale"},   {260 + 24, 215040, "media duration"},
                  {345 + 8, 1, "vmhd flags"},              {417 + 12, 1, "dref entries"},
                  {417 + 16, 12, "url size"},              {417 + 24, 1, "url flags"},
                  {453 + 16, 86, "sample entry size"},     {453 + 36, 0x46464D50, "vendor FFMP"},
                  {453 + 40, 512, "temporal quality"},     {453 + 48, (800u << 16) | 600u, "width and height"},
                  {453 + 52, 72u << 16, "resolution"},     {555 + 12, 1, "stts entries"},
                  {555 + 16, 14, "sample count"},          {555 + 20, 15360, "sample duration"},
                  {579 + 16, 1, "first chunk"},            {579 + 20, 14, "samples per chunk"},
                  {579 + 24, 1, "description id"},         {607 + 12, 0, "common sample size"},
                  {607 + 16, 14, "sample sizes"},          {683 + 16, 36, "chunk offset"}};
    for (const auto &f : fields)
        EXPECT_EQ(be32(moov, f.offset), f.value) << f.what;
    EXPECT_EQ(moov.mid(292 + 12, 8), QByteArray("mhlrvide"));
    EXPECT_EQ(moov.mid(292 + 32, 13), QByteArray("\x0cVideoHandler"));
    EXPECT_EQ(moov.mid(365 + 12, 8), QByteArray("dhlrurl "));
    // The literal is in two parts because D is a hexadecimal digit and would otherwise be read
    // into the escape.
    EXPECT_EQ(moov.mid(365 + 32, 12), QByteArray("\x0b" "DataHandler"));
    EXPECT_EQ(moov.mid(453 + 20, 4), QByteArray("jpeg"));
    EXPECT_EQ(be16(moov, 453 + 98), 24u);       // depth
    EXPECT_EQ(be16(moov, 453 + 100), 0xFFFFu);  // colour table
    EXPECT_EQ(be16(moov, 711 + 8), 13u);
    EXPECT_EQ(be16(moov, 711 + 10), 0x55C4u);
    EXPECT_EQ(moov.mid(711 + 12, 13), QByteArray("Lavf55.16.102"));
    // The table starts 20 bytes into stsz; its last entry ends at 607 + 20 + 56 = 683, where stco
    // begins.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(be32(moov, 607 + 20 + 4 * i), 1000u + i);
}

TEST(QuickTimeMovie, FileHoldsTheFramesBetweenHeadAndMovieAtom)
{
    QList<QByteArray> frames;
    // Lengths 10 to 23, each with its own letter, so a frame at the wrong place or with the wrong
    // length cannot pass for another.
    for (int i = 0; i < 14; ++i)
        frames.append(QByteArray(10 + i, char('a' + i)));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("movie"));
    const QString path = folder + QStringLiteral("/m.mov");
    QString why;
    ASSERT_TRUE(WriteQuickTimeMovie(path, frames, &why)) << why.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The lengths 10 + i add up to 140 plus the sum of 0 to 13, which is 91: 231 bytes of frames
    // in a file of 36 + 231 + 736 = 1003.
    const uint32_t total = 14 * 10 + 91;
    ASSERT_EQ(bytes.size(), qsizetype(36 + total + 736));
    EXPECT_EQ(be32(bytes, 28), 8 + total);
    EXPECT_EQ(bytes.mid(36, 10), frames[0]);
    EXPECT_EQ(bytes.mid(36 + total - 23, 23), frames[13]);
    EXPECT_EQ(bytes.mid(36 + total + 4, 4), QByteArray("moov"));
    // Thirteen frames make no movie, and nothing is left behind.
    frames.removeLast();
    EXPECT_FALSE(WriteQuickTimeMovie(folder + QStringLiteral("/short.mov"), frames, &why));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/short.mov")));
    // A folder that does not exist: reported, not written.
    frames.append(QByteArray(5, 'z'));
    // The list is back at fourteen frames, so the count cannot be the reason for this refusal.
    EXPECT_FALSE(WriteQuickTimeMovie(folder + QStringLiteral("/missing/m.mov"), frames, &why));
    EXPECT_FALSE(why.isEmpty());
}
