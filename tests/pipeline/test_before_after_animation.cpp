// The before-and-after frames, their geometry and the web page's text.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

#include "pipeline/before_after_frames.h"
#include "pipeline/web_animation_page.h"

// Checks the 14-frame before-and-after sequence, the sizes its pictures take in a movie and on a
// web page, and the text of that page. A frame number gives a split column, the split decides
// which columns come from the result and which from the source, and the frame is then fitted into
// a black 800 x 600 movie canvas. The functions get plain buffers and sizes, so small made-up
// images and tables of expected values are enough, with no engine set-up.
TEST(BeforeAfterFrames, SplitColumnsAndFrameContent)
{
    // Frames 1-4 of a 7-pixel row split at 1, 2, 4, 5; 10-13 the same.
    const int expected[14] = {0, 1, 2, 4, 5, 0, 0, 0, 0, 0, 1, 2, 4, 5};
    // Frame k of 1-4 splits at 7 * k / 5 rounded down: 1.4, 2.8, 4.2 and 5.6 give 1, 2, 4 and 5.
    // Frames 10-13 count k from 1 again, and the others report 0.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(BeforeAfterSplitColumn(i, 7), expected[i]) << i;

    // Result pixels hold 1, source pixels 2: which side each column takes.
    const int w = 7, h = 2;
    // The output starts at 9, which is neither picture's value, so a pixel left unwritten fails
    // too.
    std::vector<uint16_t> result(size_t(w) * h * 3, 1), source(size_t(w) * h * 3, 2), out(size_t(w) * h * 3, 9);
    const struct
    {
        int frame;
        const char *columns;  // R result, S source
    } rows[] = {{0, "SSSSSSS"}, {2, "RRSSSSS"}, {4, "RRRRRSS"}, {7, "RRRRRRR"}, {11, "SSRRRRR"}, {13, "SSSSSRR"}};
    // In the first half the result grows from the left over the source (frame 2: two R columns);
    // in the second half the source grows from the left over the result (frame 11: two S columns).
    // Split 0 alone does not say which picture is shown: frame 0 is all source, frame 7 all
    // result.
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
    // The box is the largest of the same shape within 800 x 600, and the offset centres it with
    // halves rounded down: a box one pixel high starts at (600 - 1) / 2 = 299. No side falls below
    // 1, even for an empty picture.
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
    // Portrait pictures are limited to a height of 1024, others to a width of 1280, which is why
    // 1280 x 1280 stays as it is. 1024 x 2000 becomes 1024 * 1024 / 2000 = 524 wide. Smaller
    // pictures are not enlarged.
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
    // Filled with 7 so that the black bars must really be written and cannot be left-over zeros.
    std::vector<uint16_t> canvas(size_t(800) * 600 * 3, 7);
    ComposeMovieFrame(frame.data(), w, h, box, scaled.data(), canvas.data());
    auto at = [&](int x, int y) { return canvas[(size_t(y) * 800 + x) * 3]; };
    // The picture covers rows 75 to 75 + 450 - 1 = 524; the checks take the rows just inside and
    // just outside both edges.
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(400, 74), 0);
    EXPECT_EQ(at(400, 75), 65535);
    EXPECT_EQ(at(799, 524), 65535);
    EXPECT_EQ(at(400, 525), 0);
}

TEST(WebAnimationPage, EscapesTextsAndListsEveryFrame)
{
    SWebAnimationPageTexts t;
    t.pageTitle = QStringLiteral("Prog & Co V1");
    // Markup characters must come out as entities, while letters beyond ASCII stay as they are,
    // which the page's utf-8 declaration allows.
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
    // The name is compared as a number, so 0007 counts as 7, but the id as text, so a leading zero
    // there fails. Comparing with count also fixes the order, from 0 to 13.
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
    // With both texts empty the whole heading line goes, not just its content, and without a
    // homepage no link may be left with an empty address.
    const QString bare = WebAnimationPage(t);
    EXPECT_FALSE(bare.contains(QStringLiteral("size=\"6\"")));
    EXPECT_FALSE(bare.contains(QStringLiteral("<a ")));
    EXPECT_TRUE(bare.contains(QStringLiteral("Erstellt mit Prog &amp; Co V1</font></br>")));
    t.author = QStringLiteral("Ann");
    EXPECT_TRUE(WebAnimationPage(t).contains(QStringLiteral("color=\"#cfcfcf\"> Ann</br>")));
}
