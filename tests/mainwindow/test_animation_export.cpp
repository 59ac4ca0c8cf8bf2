// The before-and-after exports driven through the window's slots: the movie
// read back box by box (and by ffprobe where it is installed), the web
// animation's frames and page, and the ways both end without writing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <FreeImage.h>

#include <algorithm>
#include <vector>

#include "app/CSessionSettings.h"
#include "app/HDRProgressThread.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/crop_data.h"
#include "formats/quicktime_movie.h"
#include "platform/url_opener.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"
#include "tests/support/window_work_folder.h"

namespace {

uint32_t be32(const QByteArray &b, qsizetype at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

// The frame size in a JPEG's start-of-frame segment; (0, 0) when the bytes
// are no JPEG or have none.
QSize jpegSize(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || uint8_t(jpeg[0]) != 0xFF || uint8_t(jpeg[1]) != 0xD8)
        return {};
    qsizetype at = 2;
    while (at + 9 < jpeg.size() && uint8_t(jpeg[at]) == 0xFF) {
        const uint8_t marker = uint8_t(jpeg[at + 1]);
        const int length = uint8_t(jpeg[at + 2]) << 8 | uint8_t(jpeg[at + 3]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return QSize(uint8_t(jpeg[at + 7]) << 8 | uint8_t(jpeg[at + 8]),
                         uint8_t(jpeg[at + 5]) << 8 | uint8_t(jpeg[at + 6]));
        at += 2 + length;
    }
    return {};
}

// The grey level (0..255, green) of a JPEG's pixel, top row 0; -1 when the
// bytes do not decode.
int jpegGrey(const QByteArray &jpeg, int x, int y)
{
    FIMEMORY *memory = FreeImage_OpenMemory(reinterpret_cast<BYTE *>(const_cast<char *>(jpeg.data())),
                                            DWORD(jpeg.size()));
    FIBITMAP *dib = FreeImage_LoadFromMemory(FIF_JPEG, memory, 0);
    FreeImage_CloseMemory(memory);
    if (!dib)
        return -1;
    RGBQUAD colour{};
    FreeImage_GetPixelColor(dib, unsigned(x), FreeImage_GetHeight(dib) - 1 - unsigned(y), &colour);
    FreeImage_Unload(dib);
    return colour.rgbGreen;
}

// The series' own image, the one both exports compare in the HDR stage, as
// an even grey of level 40000.
void fillSeriesGrey(HDRMainWindow &w)
{
    CExposureSeries *series = w.exposureSeries();
    const size_t values = size_t(series->m_iWidth) * size_t(series->m_iHeight) * 3;
    std::fill(series->m_pImage, series->m_pImage + values, quint16(40000));
    // In the HDR stage the shown result is the merge itself, so before and
    // after are both this grey, whatever the first preset would make of it.
    w.switchWorkStage(2);
}

class AnimationExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The crop window accepted with no crop, without running it.
        HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return true; };
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &suggested,
                                                  const QString &filter, QString *) {
            saveCalls << caption + QLatin1Char('|') + suggested + QLatin1Char('|') + filter;
            return answer;
        };
        HDRMainWindow::s_getExistingDirectory = [this](QWidget *, const QString &caption, const QString &) {
            saveCalls << caption;
            return answer;
        };
        HDRMainWindow::s_messageBox = [this](int, const QString &, const QString &text, const QString &,
                                             const QString &) {
            boxes << text;
            return false;
        };
        Helper::SetUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        SetProgressServices({[] { return 0; }});
        if (CSessionSettings *session = CSessionSettings::instance())
            session->previewMode = false;
        // The movie's frames go to a temporary folder: this test's own.
        m_oldTmp = qgetenv("TMPDIR");
        m_tmp = TestEnv::makeTempDir(QStringLiteral("tmp"));
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
    }
    void TearDown() override
    {
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_getExistingDirectory = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_showResultCropWindow = nullptr;
        Helper::SetUrlOpener(nullptr);
        SetProgressServices({});
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    static QString photo()
    {
        return TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg");
    }

    // The movie of OldHouse2 through the slot, as "<folder>/clip" + ending.
    QString makeMovie(HDRMainWindow &w, const QString &ending)
    {
        const QString folder = TestEnv::makeTempDir(QStringLiteral("movie"));
        answer = folder + QStringLiteral("/clip") + ending;
        w.saveAnimationVideo(80, QStringLiteral("Ann"), QStringLiteral("Old house"));
        return answer.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive) ? answer : answer + QStringLiteral(".mov");
    }

    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("animation")};
    QStringList saveCalls, boxes;
    QList<QUrl> opened;
    QString answer;
    QByteArray m_oldTmp;
    QString m_tmp;
};

TEST_F(AnimationExportTest, MovieSlotWritesFourteenJpegSamplesInTheFixedContainer)
{
    HDRMainWindow w(0, photo(), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    fillSeriesGrey(w);
    // A user's own file of a frame's name in the per-user folder stays.
    QFile own(w.getSettingsPath() + QStringLiteral("0000.jpg"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    const QString movie = makeMovie(w, QString());
    ASSERT_EQ(saveCalls.size(), 1);
    EXPECT_TRUE(saveCalls[0].startsWith(QStringLiteral("Video speichern|")));
    EXPECT_TRUE(saveCalls[0].endsWith(QStringLiteral("|;;Quicktime (*.mov)")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(movie));

    QFile file(movie);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 36 + 736);
    // Top level: ftyp, wide, mdat, moov and nothing else.
    EXPECT_EQ(bytes.mid(0, 36).left(28), QuickTimeMovieHead(0).left(28));
    const uint32_t mdat = be32(bytes, 28);
    ASSERT_EQ(bytes.mid(32, 4), QByteArray("mdat"));
    ASSERT_EQ(qsizetype(28 + mdat + 736), bytes.size());
    const QByteArray moov = bytes.mid(28 + mdat);
    // The sample sizes from stsz; everything else as the fixed table.
    uint32_t sizes[14];
    quint64 sum = 0;
    for (int i = 0; i < 14; ++i) {
        sizes[i] = be32(moov, 607 + 20 + 4 * i);
        sum += sizes[i];
    }
    EXPECT_EQ(moov, QuickTimeMovieAtom(sizes));
    EXPECT_EQ(quint64(mdat), 8 + sum);
    // Each sample one whole JPEG of 800 x 600, stored back to back from 36 on.
    qsizetype at = be32(moov, 683 + 16);
    EXPECT_EQ(at, 36);
    for (int i = 0; i < 14; ++i) {
        const QByteArray sample = bytes.mid(at, sizes[i]);
        ASSERT_GT(sample.size(), 4);
        EXPECT_EQ(uint8_t(sample[0]), 0xFF) << i;
        EXPECT_EQ(uint8_t(sample[1]), 0xD8) << i;
        EXPECT_EQ(uint8_t(sample[sample.size() - 2]), 0xFF) << i;
        EXPECT_EQ(uint8_t(sample[sample.size() - 1]), 0xD9) << i;
        EXPECT_EQ(jpegSize(sample), QSize(800, 600)) << i;
        // 1080 x 720 fills 800 x 533 from row 33: black above, the grey inside.
        EXPECT_EQ(jpegGrey(sample, 400, 10), 0) << i;
        EXPECT_NEAR(jpegGrey(sample, 400, 300), 40000 / 257, 3) << i;
        at += sizes[i];
    }
    // Kept for a look when asked for.
    const QString keep = QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR"));
    if (!keep.isEmpty())
        QFile::copy(movie, keep + QStringLiteral("/before-after.mov"));
    // The frames' folder is gone, the user's file untouched.
    EXPECT_TRUE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));

    // A name already ending ".MOV" keeps it.
    opened.clear();
    const QString upper = makeMovie(w, QStringLiteral(".MOV"));
    EXPECT_TRUE(upper.endsWith(QLatin1String("/clip.MOV")));
    EXPECT_TRUE(QFile::exists(upper));
    EXPECT_FALSE(QFile::exists(upper + QStringLiteral(".mov")));
    ASSERT_EQ(opened.size(), 1);
}

TEST_F(AnimationExportTest, FfprobeReadsFourteenMjpegFramesInFourteenSeconds)
{
    if (!TestEnv::haveProgram(QStringLiteral("ffprobe")))
        GTEST_SKIP() << "ffprobe is not installed (Debian package ffmpeg); the box reader checks the movie";
    HDRMainWindow w(0, photo(), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    const QString movie = makeMovie(w, QString());
    ASSERT_TRUE(QFile::exists(movie));
    const QString out = writertest::runTool(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
         "stream=codec_name,width,height,nb_read_frames:format=duration", "-of", "default=noprint_wrappers=1", movie});
    EXPECT_TRUE(out.contains(QStringLiteral("codec_name=mjpeg"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("width=800")));
    EXPECT_TRUE(out.contains(QStringLiteral("height=600")));
    EXPECT_TRUE(out.contains(QStringLiteral("nb_read_frames=14")));
    EXPECT_TRUE(out.contains(QStringLiteral("duration=14.0")));
}

TEST_F(AnimationExportTest, WebSlotWritesFramesAndAnEscapedPage)
{
    HDRMainWindow w(0, photo(), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    fillSeriesGrey(w);
    const QString target = TestEnv::makeTempDir(QStringLiteral("web"));
    answer = target;
    w.saveWebAnimation(70, QString(), QStringLiteral("<b>Zoë & Łódź"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(saveCalls, QStringList{QStringLiteral("Speicherpfad auswählen")});
    const QStringList made = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].contains(QStringLiteral("_html_"))) << made[0].toStdString();
    const QString folder = target + QStringLiteral("/") + made[0];

    const QStringList frames = QDir(folder + QStringLiteral("/ImageSequence")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(frames.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(frames[i], QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        QFile f(folder + QStringLiteral("/ImageSequence/") + frames[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray jpeg = f.readAll();
        EXPECT_EQ(jpegSize(jpeg), QSize(1080, 720)) << i;
        EXPECT_NEAR(jpegGrey(jpeg, 540, 360), 40000 / 257, 3) << i;
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder + QStringLiteral("/Web.html")));
    const QString keep = QString::fromLocal8Bit(qgetenv("TV_SCREENSHOT_DIR"));
    if (!keep.isEmpty())
        QFile::copy(folder + QStringLiteral("/ImageSequence/0002.jpg"), keep + QStringLiteral("/web-frame-2.jpg"));

    QFile page(folder + QStringLiteral("/Web.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("> &lt;b&gt;Zoë &amp; Łódź</br>")));
    EXPECT_FALSE(html.contains(QLatin1Char('?')));
    // An HTML parser finds the title and author intact, and every frame.
    if (TestEnv::haveProgram(QStringLiteral("python3"))) {
        const QString script = QStringLiteral(
            "import sys, html.parser\n"
            "class P(html.parser.HTMLParser):\n"
            "    def __init__(s):\n"
            "        super().__init__(); s.text = []; s.imgs = []\n"
            "    def handle_starttag(s, tag, attrs):\n"
            "        d = dict(attrs)\n"
            "        if tag == 'img' and d.get('id', '').startswith('FP'): s.imgs.append(d['src'])\n"
            "    def handle_data(s, data): s.text.append(data)\n"
            "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()\n"
            "print(len(p.imgs)); print(p.imgs[13]); print(any('<b>Zoë & Łódź' in t for t in p.text))\n");
        const QString out = writertest::runTool(QStringLiteral("python3"), {"-c", script, page.fileName()});
        EXPECT_EQ(out, QStringLiteral("14\nImageSequence/0013.jpg\nTrue\n"));
    }
}

TEST_F(AnimationExportTest, NothingIsWrittenWithoutImageAnswerOrCrop)
{
    {
        // No image: no dialog at all.
        HDRMainWindow empty(0, QString(), QStringLiteral("Linux"));
        empty.saveAnimationVideo(80, QString(), QString());
        empty.saveWebAnimation(80, QString(), QString());
        EXPECT_TRUE(saveCalls.isEmpty());
    }
    HDRMainWindow w(0, photo(), QStringLiteral("Linux"));
    ASSERT_NE(w.exposureSeries(), nullptr);
    w.switchWorkStage(2);
    // Cancelled dialogs.
    answer.clear();
    w.saveAnimationVideo(80, QString(), QString());
    w.saveWebAnimation(80, QString(), QString());
    EXPECT_EQ(saveCalls.size(), 2);
    // The crop window declined.
    const QString target = TestEnv::makeTempDir(QStringLiteral("declined"));
    answer = target;
    HDRMainWindow::s_showResultCropWindow = [](SCropData *) { return false; };
    w.saveWebAnimation(80, QString(), QString());
    EXPECT_TRUE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // A movie into a folder that does not exist: a message, nothing opened.
    answer = target + QStringLiteral("/missing/clip.mov");
    w.saveAnimationVideo(80, QString(), QString());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Das Video konnte nicht erstellt werden.")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

} // namespace
