// The before-and-after frames, their geometry, the movie container's bytes and
// the web page's text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

#include "pipeline/before_after_frames.h"
#include "formats/quicktime_movie.h"
#include "pipeline/web_animation_page.h"
#include "tests/common/test_env.h"

namespace {

uint32_t be32(const QByteArray &b, qsizetype at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
uint32_t be16(const QByteArray &b, qsizetype at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }

} // namespace

TEST(BeforeAfterFrames, SplitColumnsAndFrameContent)
{
    // Frames 1-4 of a 7-pixel row split at 1, 2, 4, 5; 10-13 the same.
    const int expected[14] = {0, 1, 2, 4, 5, 0, 0, 0, 0, 0, 1, 2, 4, 5};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(BeforeAfterSplitColumn(i, 7), expected[i]) << i;

    // Result pixels hold 1, source pixels 2: which side each column takes.
    const int w = 7, h = 2;
    std::vector<uint16_t> result(size_t(w) * h * 3, 1), source(size_t(w) * h * 3, 2), out(size_t(w) * h * 3, 9);
    const struct
    {
        int frame;
        const char *columns;  // R result, S source
    } rows[] = {{0, "SSSSSSS"}, {2, "RRSSSSS"}, {4, "RRRRRSS"}, {7, "RRRRRRR"}, {11, "SSRRRRR"}, {13, "SSSSSRR"}};
    for (const auto &r : rows) {
        FillBeforeAfterFrame(r.frame, result.data(), source.data(), w, h, out.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(out[(size_t(y) * w + x) * 3 + c], r.columns[x] == 'R' ? 1 : 2)
                        << "frame " << r.frame << " x " << x;
    }
}

TEST(BeforeAfterFrames, FrameBoxesAndWebSizes)
{
    const struct
    {
        int w, h, bw, bh, x, y;
    } boxes[] = {{1000, 1000, 600, 600, 100, 0}, {1600, 900, 800, 450, 0, 75}, {800, 600, 800, 600, 0, 0},
                 {100000, 1, 800, 1, 0, 299},  {1, 100000, 1, 600, 399, 0},   {0, 0, 1, 1, 399, 299}};
    for (const auto &b : boxes) {
        const QSize box = MovieFrameBox(b.w, b.h);
        EXPECT_EQ(box, QSize(b.bw, b.bh)) << b.w << "x" << b.h;
        EXPECT_EQ(MovieFrameOffset(box), QPoint(b.x, b.y)) << b.w << "x" << b.h;
    }
    const struct
    {
        int w, h, fw, fh;
    } web[] = {{4000, 3000, 1280, 960}, {3000, 4000, 768, 1024}, {1280, 1280, 1280, 1280},
               {1024, 2000, 524, 1024}, {640, 480, 640, 480},    {100000, 1, 1280, 1},
               {1, 100000, 1, 1024},    {0, 5, 1, 1}};
    for (const auto &s : web)
        EXPECT_EQ(WebAnimationFrameSize(s.w, s.h), QSize(s.fw, s.fh)) << s.w << "x" << s.h;

    EXPECT_EQ(BeforeAfterSubtitle("T", "A"), QStringLiteral("T - A"));
    EXPECT_EQ(BeforeAfterSubtitle("T", ""), QStringLiteral("T"));
    EXPECT_EQ(BeforeAfterSubtitle("", "A"), QStringLiteral("A"));
    EXPECT_EQ(BeforeAfterSubtitle("", ""), QString());
}

TEST(BeforeAfterFrames, MovieFramePlacesTheInnerPictureOnBlack)
{
    // A 1600 x 900 white frame: 800 x 450 at y 75, black above and below.
    const int w = 1600, h = 900;
    std::vector<uint16_t> frame(size_t(w) * h * 3, 65535);
    const QSize box = MovieFrameBox(w, h);
    std::vector<uint16_t> scaled(size_t(box.width()) * box.height() * 3, 0);
    std::vector<uint16_t> canvas(size_t(800) * 600 * 3, 7);
    ComposeMovieFrame(frame.data(), w, h, box, scaled.data(), canvas.data());
    auto at = [&](int x, int y) { return canvas[(size_t(y) * 800 + x) * 3]; };
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(400, 74), 0);
    EXPECT_EQ(at(400, 75), 65535);
    EXPECT_EQ(at(799, 524), 65535);
    EXPECT_EQ(at(400, 525), 0);
}

// The header atoms, field by field, against their layout; only the 14 sample
// sizes depend on the frames.
TEST(QuickTimeMovie, AtomsMatchTheirLayout)
{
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
    EXPECT_EQ(moov.mid(365 + 32, 12), QByteArray("\x0b" "DataHandler"));
    EXPECT_EQ(moov.mid(453 + 20, 4), QByteArray("jpeg"));
    EXPECT_EQ(be16(moov, 453 + 98), 24u);       // depth
    EXPECT_EQ(be16(moov, 453 + 100), 0xFFFFu);  // colour table
    EXPECT_EQ(be16(moov, 711 + 8), 13u);
    EXPECT_EQ(be16(moov, 711 + 10), 0x55C4u);
    EXPECT_EQ(moov.mid(711 + 12, 13), QByteArray("Lavf55.16.102"));
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(be32(moov, 607 + 20 + 4 * i), 1000u + i);
}

TEST(QuickTimeMovie, FileHoldsTheFramesBetweenHeadAndMovieAtom)
{
    QList<QByteArray> frames;
    for (int i = 0; i < 14; ++i)
        frames.append(QByteArray(10 + i, char('a' + i)));
    const QString folder = TestEnv::makeTempDir(QStringLiteral("movie"));
    const QString path = folder + QStringLiteral("/m.mov");
    QString why;
    ASSERT_TRUE(WriteQuickTimeMovie(path, frames, &why)) << why.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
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
    EXPECT_FALSE(WriteQuickTimeMovie(folder + QStringLiteral("/missing/m.mov"), frames, &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST(WebAnimationPage, EscapesTextsAndListsEveryFrame)
{
    SWebAnimationPageTexts t;
    t.pageTitle = QStringLiteral("Prog & Co V1");
    t.title = QStringLiteral("<b>Zoë & Łódź");
    t.author = QStringLiteral("\"Ann\"");
    t.createdWith = QStringLiteral("Erstellt mit");
    t.homepage = QStringLiteral("example.org");
    t.dateText = QStringLiteral("Do. Dez. 17 2026");
    t.timeText = QStringLiteral("08:00:00");
    const QString page = WebAnimationPage(t);
    EXPECT_TRUE(page.contains(QStringLiteral("charset=utf-8")));
    EXPECT_TRUE(page.contains(QStringLiteral(" <title>Prog &amp; Co V1</title>\n")));
    EXPECT_TRUE(page.contains(
        QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> &lt;b&gt;Zoë &amp; Łódź - &quot;Ann&quot;</br>\n")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"http://example.org\">Prog &amp; Co V1</a></font></br>")));
    EXPECT_TRUE(page.contains(QStringLiteral("var DelayMs = 1000;\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("    AnimationArr[0][1] = 14;\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<SCRIPT language=\"JavaScript\">;\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("    window.onload = function() \t{\n")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</SCRIPT>\n</html>\n")));
    EXPECT_FALSE(page.contains(QLatin1Char('\r')));

    // The preload list: ids without leading zeros, names with them.
    const QRegularExpression img(QStringLiteral(" <img src=\"ImageSequence/(\\d{4})\\.jpg\" id=\"FP(\\d+)\"/>"));
    int count = 0;
    for (auto it = img.globalMatch(page); it.hasNext(); ++count) {
        const auto m = it.next();
        EXPECT_EQ(m.captured(1).toInt(), count);
        EXPECT_EQ(m.captured(2), QString::number(count));
    }
    EXPECT_EQ(count, 14);

    // No heading without title and author; the author alone; no homepage:
    // the program's name as plain text.
    t.title.clear();
    t.author.clear();
    t.homepage.clear();
    const QString bare = WebAnimationPage(t);
    EXPECT_FALSE(bare.contains(QStringLiteral("size=\"6\"")));
    EXPECT_FALSE(bare.contains(QStringLiteral("<a ")));
    EXPECT_TRUE(bare.contains(QStringLiteral("Erstellt mit Prog &amp; Co V1</font></br>")));
    t.author = QStringLiteral("Ann");
    EXPECT_TRUE(WebAnimationPage(t).contains(QStringLiteral("color=\"#cfcfcf\"> Ann</br>")));
}
