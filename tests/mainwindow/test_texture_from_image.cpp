// Texture from image: the roll and blend arithmetic on synthetic textures,
// the stencil layout, the brightness matching's engine setting, and a photo
// made into a set texture by each edge-matching method (seams at the wrap,
// the parts each method keeps, the questions, cancelling) and exported again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/texture_from_image.h"
#include "mainwindow/texture_set.h"
#include "tests/support/window_work_folder.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/quiet_window_services.h"

using namespace TextureFromImage;

namespace {

using Texture = std::vector<uint16_t>;

// Three interleaved channels per pixel, row after row: with a side of 1024, pixel (1, 2) starts at
// value (2 * 1024 + 1) * 3 = 6147.
const uint16_t *At(const Texture &t, int x, int y)
{
    return t.data() + (size_t(y) * kSide + x) * 3;
}

// A smooth ramp in both directions (no 16-bit overflow), so that the only
// seam of the tiled texture is the wrap itself.
Texture Ramp()
{
    Texture t(kValues);
    // The largest value is 1023 * 20 + 1023 * 21 + 2000 = 43943, which fits in 16 bits.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                t[(size_t(y) * kSide + x) * 3 + c] = uint16_t(x * 20 + y * 21 + c * 1000);
    return t;
}

// Mean |difference| between the last and the first column and between the
// last and the first row: how visible the seam of a tiled texture is.
double WrapSeam(const Texture &t)
{
    // For Ramp() the columns differ by 1023 * 20 = 20460 and the rows by 1023 * 21 = 21483, which
    // gives a mean of 20971.5.
    double sum = 0;
    for (int i = 0; i < kSide; ++i)
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(int(At(t, kSide - 1, i)[c]) - int(At(t, 0, i)[c]));
            sum += std::abs(int(At(t, i, kSide - 1)[c]) - int(At(t, i, 0)[c]));
        }
    return sum / (2.0 * kSide * 3);
}

QString SeaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}

// A file that can't be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The set file is the raw 16-bit values without a header. Bytes of another length leave the
// texture all zero, so a caller has to check that the result has content.
Texture FromSetFile(const QByteArray &bytes)
{
    Texture t(kValues);
    if (bytes.size() == TextureSet::kSetFileBytes)
        std::memcpy(t.data(), bytes.constData(), size_t(bytes.size()));
    return t;
}

} // namespace

// ------------------------------------------------------------ arithmetic

TEST(TextureFromImageArithmetic, RollWrapsAndHalfShiftsUndoThemselves)
{
    const Texture a = Ramp();
    Texture b(kValues), c(kValues);
    const struct
    {
        // Covers half shifts in both and in single directions, a negative step, and the largest
        // step short of a full turn.
        int dx, dy;
    } shifts[] = {{512, 512}, {0, 512}, {512, 0}, {1, -1}, {1023, 3}};
    for (const auto &s : shifts) {
        SCOPED_TRACE(testing::Message() << s.dx << "," << s.dy);
        Roll(a.data(), b.data(), s.dx, s.dy);
        for (const auto &p : {std::pair<int, int>{0, 0}, {1023, 1023}, {700, 5}, {5, 700}}) {
            const int x = p.first, y = p.second;
            // The remainder of a negative number is negative in C++, so the side is added and the
            // remainder taken again: y = 0 with dy = -1 gives -1, then 1023.
            const uint16_t *moved = At(b, ((x + s.dx) % kSide + kSide) % kSide, ((y + s.dy) % kSide + kSide) % kSide);
            EXPECT_EQ(std::vector<uint16_t>(moved, moved + 3), std::vector<uint16_t>(At(a, x, y), At(a, x, y) + 3));
        }
    }
    // Two shifts by 512 add up to the whole side of 1024, so each pixel returns to its place.
    Roll(a.data(), b.data(), 512, 512);
    Roll(b.data(), c.data(), 512, 512);
    EXPECT_EQ(c, a);
}

TEST(TextureFromImageArithmetic, SymmetrieWeights)
{
    // The weights are fixed point with 16384 as one. At the edge a pixel counts half (8192), at
    // 512 fully. The values fit 8192 * (1 + sqrt(d / 512)) rounded down, d being the distance from
    // the edge: d = 256 gives 8192 * 1.7071 = 13984. Column 1023 has d = 1, like column 1.
    const std::pair<int, int> table[] = {{0, 8192}, {1, 8554}, {256, 13984}, {511, 16375}, {512, 16384}, {1023, 8554}};
    for (const auto &row : table)
        EXPECT_EQ(SymmetrieWeight(row.first), row.second) << row.first;
}

TEST(TextureFromImageArithmetic, SymmetrieAndRadialKeepTheirCentres)
{
    const Texture original = Ramp();
    Texture t = original, work(kValues);
    BlendSymmetrie(t.data(), work.data());
    // The weight at 512 is the full 16384 in both directions, so the centre pixel takes nothing
    // from its partner.
    EXPECT_EQ(std::vector<uint16_t>(At(t, 512, 512), At(t, 512, 512) + 3),
              std::vector<uint16_t>(At(original, 512, 512), At(original, 512, 512) + 3));
    // The work buffer keeps the first pass: column 0 is the rounded-down mean
    // of columns 0 and 1023.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(At(work, 0, 9)[c], (At(original, 0, 9)[c] + At(original, 1023, 9)[c]) / 2);
    // The seam of the ramp is 20971.5, so the blended one has to stay below about 1048.
    EXPECT_LT(WrapSeam(t), WrapSeam(original) / 20);

    t = original;
    BlendRadial(t.data(), work.data());
    // Counts changed channel values inside the open disc of radius 256 around (512, 512), where
    // the original must survive bit for bit.
    int changedInside = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((x - 512) * (x - 512) + (y - 512) * (y - 512) < 256 * 256)
                for (int c = 0; c < 3; ++c)
                    changedInside += At(t, x, y)[c] != At(original, x, y)[c];
    EXPECT_EQ(changedInside, 0);
    // The corners take the copy shifted by half the side: the former centre.
    for (const auto &corner : {std::pair<int, int>{0, 0}, {1023, 0}, {0, 1023}, {1023, 1023}}) {
        // For example (0, 0) takes the original's (512, 512), and (1023, 0) takes (511, 512).
        // These are neighbours there, so the wrap no longer shows a step.
        const int x = corner.first, y = corner.second;
        const uint16_t *expected = At(original, (x + 512) % kSide, (y + 512) % kSide);
        EXPECT_EQ(std::vector<uint16_t>(At(t, x, y), At(t, x, y) + 3), std::vector<uint16_t>(expected, expected + 3));
    }
    EXPECT_LT(WrapSeam(t), WrapSeam(original) / 20);
}

TEST(TextureFromImageArithmetic, StencilLayoutAlongTheMiddleLines)
{
    const struct
    {
        // Sizes and positions are fractions of the texture's side. The smaller the stencil, the
        // more pairs are needed to cover a middle line.
        float size;
        int pairs;
    } table[] = {{kVeryFineStructures, 25}, {kFineStructures, 12}, {kCoarseStructures, 7}};
    for (const auto &row : table) {
        SCOPED_TRACE(row.size);
        EXPECT_EQ(StencilPairCount(row.size), row.pairs);
        float x[kMaxStencils], y[kMaxStencils], r[kMaxStencils];
        // The return value counts single stencils, two per pair: 25 pairs fill 50 entries of each
        // array.
        ASSERT_EQ(LayoutStencils(row.size, x, y, r), 2 * row.pairs);
        for (int j = 0; j < row.pairs; ++j) {
            // 2j on the vertical line, 2j + 1 its mirror on the horizontal one.
            EXPECT_NEAR(x[2 * j] + y[2 * j + 1], 1.0f, 1e-6f);
            EXPECT_EQ(y[2 * j], x[2 * j + 1]);
            // The stencils may stray from the middle line by at most 0.15 of their size, so they
            // still cover the seam that a half shift puts there.
            EXPECT_LE(std::fabs(x[2 * j] - 0.5f), 0.15f * row.size + 1e-6f);
            EXPECT_EQ(r[2 * j], row.size);
            // Alternately to either side (the first step at j = 0 is zero).
            if (j > 0) {
                // Odd pairs lie at or right of the middle, even ones left of it.
                EXPECT_EQ(x[2 * j] < 0.5f, j % 2 == 0);
            }
        }
        // The row starts 0.8 of a stencil's size from one end and stops the same distance from the
        // other. The last vertical stencil has index 2 * pairs - 2, which is 48 for 25 pairs.
        EXPECT_FLOAT_EQ(y[0], 0.8f * row.size);
        EXPECT_FLOAT_EQ(y[2 * row.pairs - 2], 1.0f - 0.8f * row.size);
    }
}

TEST(TextureFromImageArithmetic, BrightnessMatchingRestoresThePanoramaMode)
{
    TestEnv::initCpuEngineOnce();
    // Both modes are tried because a function that always left the same mode behind would pass
    // with one of them.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MP_UI_SetPanoramaMode(mode);
        Texture t = Ramp();
        EXPECT_EQ(MatchBrightness(t.data()), 0);
        // Proves that the matching did some work; otherwise an untouched mode would say nothing.
        EXPECT_NE(t, Ramp());
        EXPECT_EQ(MP_UI_GetPanoramaMode(), mode);
    }
    // The mode belongs to the engine, not to this test, so later tests in the same process would
    // inherit it.
    MP_UI_SetPanoramaMode(0);
}

// ------------------------------------------------------------ the window

namespace {

// Runs the real window code with its dialogs replaced by static hooks. A test queues the button
// texts in answers; the hooks use them up in order and record what was asked, so that both the
// sequence of questions and the absence of dialogs can be checked.
class TextureFromImageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Returns the index of the button whose text equals the next answer. An unexpected
        // question, or a text that isn't among the buttons, gives -1.
        HDRMainWindow::s_answerTextureQuestion = [this](const QString &text, const QStringList &buttons) {
            questions << text;
            if (answers.empty())
                return -1;
            const QString answer = answers.front();
            answers.pop_front();
            return int(buttons.indexOf(answer));
        };
        // Behaves like a file dialog the user cancels: an empty path, but counted.
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &, const QString &, const QString &,
                                                  QString *) {
            ++dialogs;
            return QString();
        };
        // Keeps the proposed name and the preselected filter for the test. With saveAnswer left
        // empty this is a cancelled dialog.
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &suggested,
                                                  const QString &, QString *selected) {
            ++dialogs;
            saveSuggested = suggested;
            saveSelected = selected ? *selected : QString();
            return saveAnswer;
        };
        m_quiet.emplace();
    }
    void TearDown() override
    {
        // The hooks are static and capture this fixture, so they would point to a dead object if
        // they stayed set after the test.
        HDRMainWindow::s_answerTextureQuestion = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        HDRMainWindow::s_getSaveFileName = nullptr;
        // Slots 800 to 863 live in the engine, beyond the window's life. Freeing them keeps one
        // test's textures out of the next.
        for (int slot = 800; slot < 864; ++slot)
            MP_UI_FreeTexture(slot);
        m_quiet.reset();
    }

    // Clears what an earlier window may have left on disk, so a set file found afterwards comes
    // from the test itself. The texture folder is gone after this; a test that writes a set file
    // directly has to create it first.
    static void freshSet(HDRMainWindow &w)
    {
        QDir(w.userTextureFolder()).removeRecursively();
        QFile::remove(w.getSettingsPath() + QStringLiteral("lastsaveformat.ini"));
        QFile::remove(w.getSettingsPath() + QStringLiteral("options.ini"));
        w.optionsWindow()->setDefaultValues(true, true, true, true, true);
    }

    // The set texture of slot 800 made from the photo with these answers.
    Texture create(HDRMainWindow &w, std::initializer_list<const char *> given)
    {
        answers.clear();
        // The answers must stand in the order in which the questions come: method, structure size
        // for StencilCopy only, then brightness.
        for (const char *a : given)
            answers.push_back(QString::fromUtf8(a));
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failure an all-zero texture may come back.
        EXPECT_EQ(w.createTextureFromImage(SeaRock(), 800), 0);
        // An answer left over means that a question was not asked.
        EXPECT_TRUE(answers.empty());
        return FromSetFile(ReadFile(TextureSet::FilePath(w.userTextureFolder(), 0)));
    }

    // Has to stay before m_work, which is initialised from it.
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("texture-from-image")};
    const QString m_work = m_workFolder.path();
    QString saveAnswer, saveSuggested, saveSelected;
    std::deque<QString> answers;
    QStringList questions;
    // Counts open and save dialogs together.
    int dialogs = 0;
    // Optional so that it lives from SetUp to TearDown instead of as long as the fixture object.
    std::optional<TestEnv::QuietWindowServices> m_quiet;
};

} // namespace

TEST_F(TextureFromImageWindowTest, EachMethodHidesTheWrapSeam)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    // The reference for the rest of the test: the same photo without edge matching or brightness
    // matching.
    const Texture plain = create(w, {"Kein Kantenangleich", "nicht angleichen"});
    EXPECT_EQ(questions, (QStringList{QStringLiteral("Automatischer Kantenangleich"),
                                      QStringLiteral("Helligkeitsangleich")}));
    // The set was reloaded: slot 800 holds the new texture, halved to 8 bits.
    const auto *slot = static_cast<const unsigned char *>(MP_WaitForTexture(800).data);
    ASSERT_NE(slot, nullptr);
    // Pixel (256, 256) of the 512 wide slot corresponds to (512, 512) of the set texture. The
    // shift takes the 16-bit value down to 8 bits; the tolerance of 8 allows for the scaling.
    EXPECT_NEAR(slot[(256 * 512 + 256) * 3], At(plain, 512, 512)[0] >> 8, 8);
    const double plainSeam = WrapSeam(plain);
    // The photo needs a clear seam of its own, or the ratios below would prove nothing. It also
    // catches an all-zero texture from a missing set file.
    ASSERT_GT(plainSeam, 500.0);

    const Texture symmetrie = create(w, {"Symmetrie", "nicht angleichen"});
    EXPECT_LT(WrapSeam(symmetrie), plainSeam / 4) << plainSeam;
    EXPECT_EQ(std::vector<uint16_t>(At(symmetrie, 512, 512), At(symmetrie, 512, 512) + 3),
              std::vector<uint16_t>(At(plain, 512, 512), At(plain, 512, 512) + 3));

    const Texture radial = create(w, {"Radial", "nicht angleichen"});
    EXPECT_LT(WrapSeam(radial), plainSeam / 4) << plainSeam;
    bool discKept = true;
    // The square from 300 to 723 reaches beyond the disc at its corners (212² + 212² = 89888, more
    // than 256² = 65536), so the radius still has to be tested. Both loops stop at the first
    // difference.
    for (int y = 300; y < 724 && discKept; ++y)
        for (int x = 300; x < 724 && discKept; ++x)
            if ((x - 512) * (x - 512) + (y - 512) * (y - 512) < 256 * 256)
                discKept = std::equal(At(radial, x, y), At(radial, x, y) + 3, At(plain, x, y));
    EXPECT_TRUE(discKept);

    // The list grows over all calls, so it is emptied to count the three questions of this one.
    questions.clear();
    const Texture stencil = create(w, {"StencilCopy", "grobe Strukturen", "nicht angleichen"});
    EXPECT_EQ(questions.size(), 3);
    EXPECT_LT(WrapSeam(stencil), plainSeam / 2) << plainSeam;

    // Brightness matching changes the texture and leaves the panorama mode.
    MP_UI_SetPanoramaMode(0);
    const Texture matched = create(w, {"Kein Kantenangleich", "Helligkeit angleichen"});
    EXPECT_NE(matched, plain);
    EXPECT_EQ(MP_UI_GetPanoramaMode(), 0);
}

TEST_F(TextureFromImageWindowTest, RefusalsAndCancelsLeaveTheSet)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    const QString setFile = TextureSet::FilePath(w.userTextureFolder(), 3);
    ASSERT_TRUE(QDir().mkpath(w.userTextureFolder()));
    {
        QFile f(setFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A recognisable filling in slot 803's file, so that a write by one of the refused calls
        // would show in the comparison at the end.
        f.write(QByteArray(int(TextureSet::kSetFileBytes), char(0x42)));
    }
    const QByteArray before = ReadFile(setFile);

    // Outside the set: before any dialog or question.
    EXPECT_EQ(w.createTextureFromImage(QString(), 864), -10);
    EXPECT_EQ(w.createTextureFromImage(SeaRock(), 799), -10);
    EXPECT_EQ(w.saveTextureAsImage(QString(), 864), -10);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(questions.isEmpty());
    // No image chosen.
    EXPECT_EQ(w.createTextureFromImage(QString(), 803), -8);
    EXPECT_EQ(dialogs, 1);

    // "Abbrechen" in each question.
    const std::initializer_list<const char *> cancels[] = {
        {"Abbrechen"}, {"StencilCopy", "Abbrechen"}, {"Symmetrie", "Abbrechen"}, {"StencilCopy", "feine Strukturen", "Abbrechen"}};
    // Each list cancels at a different point: the method, the structure size, or the brightness
    // question with and without a structure size before it. Cancelling gives -11, distinct from -8
    // for no file chosen.
    for (const auto &given : cancels) {
        answers.clear();
        for (const char *a : given)
            answers.push_back(QString::fromUtf8(a));
        EXPECT_EQ(w.createTextureFromImage(SeaRock(), 803), -11);
        EXPECT_TRUE(answers.empty());
    }
    // A file that is no image.
    const QString broken = m_work + QStringLiteral("/broken.jpg");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    answers = {QStringLiteral("Radial"), QStringLiteral("nicht angleichen")};
    EXPECT_EQ(w.createTextureFromImage(broken, 803), -1);
    // A set file that can't be replaced (a folder is in its place) is a
    // failure too, and leaves no temporary file behind.
    const QString blocked = TextureSet::FilePath(w.userTextureFolder(), 4);
    // Creates a folder under the very name of slot 804's set file, so the finished texture can't
    // be put in its place.
    ASSERT_TRUE(QDir().mkpath(blocked));
    answers = {QStringLiteral("Kein Kantenangleich"), QStringLiteral("nicht angleichen")};
    EXPECT_EQ(w.createTextureFromImage(SeaRock(), 804), -1);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    QDir().rmdir(blocked);

    EXPECT_EQ(ReadFile(setFile), before);
    // Hidden files are listed too, so that a leftover temporary file with a leading dot would be
    // seen.
    EXPECT_EQ(QDir(w.userTextureFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sp_003.dat")});
}

TEST_F(TextureFromImageWindowTest, SaveTextureAsImageFromTheSetFile)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    // A set file with distinct high bytes and low bytes the export drops.
    QByteArray bytes(int(TextureSet::kSetFileBytes), char(0x7f));
    // Odd offsets are the high bytes of little-endian values, and k / 2 is the value's number.
    // Value 1 (k = 3) becomes 0x0d7f and has to be exported as 0x0d00. As 13 is odd, 256
    // successive values all get different high bytes, which exposes swapped channels or shifted
    // pixels.
    for (qint64 k = 1; k < bytes.size(); k += 2)
        bytes[int(k)] = char((k / 2 * 13) & 0xff);
    ASSERT_TRUE(QDir().mkpath(w.userTextureFolder()));
    {
        QFile f(TextureSet::FilePath(w.userTextureFolder(), 2));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Cancelled dialog; the proposed name and the selected filter.
    EXPECT_EQ(w.saveTextureAsImage(QString(), 802), -8);
    EXPECT_TRUE(saveSuggested.endsWith(QStringLiteral("/Texture_002"))) << qPrintable(saveSuggested);
    EXPECT_EQ(saveSelected, QStringLiteral("Jpeg 8-Bit (*.jpg)"));

    // The hook leaves the Jpeg filter selected, so the file being readable as PNG shows that the
    // ending of the name decides the format.
    saveAnswer = m_work + QStringLiteral("/texture.png");
    ASSERT_EQ(w.saveTextureAsImage(QString(), 802), 0);
    FIBITMAP *dib = QtFreeImage_Load(FIF_PNG, saveAnswer, 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(dib), FIT_RGB16);
    ASSERT_EQ(FreeImage_GetWidth(dib), 1024u);
    ASSERT_EQ(FreeImage_GetHeight(dib), 1024u);
    bool same = true;
    // Steps of 97 rows and 31 columns sample 11 * 34 = 374 pixels spread over the picture.
    for (int y = 0; y < 1024 && same; y += 97)
        for (int x = 0; x < 1024 && same; x += 31) {
            const FIRGB16 p = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(dib, 1023 - y))[x];
            const qint64 k = (qint64(y) * 1024 + x) * 3;
            // The cast to uchar comes before the shift because a plain char of 0x80 or more may be
            // negative and would be sign-extended.
            const auto high = [&](qint64 v) { return quint16(uchar(bytes[int(2 * v + 1)]) << 8); };
            same = p.red == high(k) && p.green == high(k + 1) && p.blue == high(k + 2);
        }
    FreeImage_Unload(dib);
    EXPECT_TRUE(same);

    // No set file, or a file that can't be written: a failure, nothing written.
    EXPECT_EQ(w.saveTextureAsImage(m_work + QStringLiteral("/none.png"), 803), -1);
    EXPECT_FALSE(QFileInfo::exists(m_work + QStringLiteral("/none.png")));
    // Slot 802 can be read, so the failure comes from the target folder, which doesn't exist.
    EXPECT_EQ(w.saveTextureAsImage(m_work + QStringLiteral("/missing/t.png"), 802), -1);
}
