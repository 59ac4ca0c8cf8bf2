// The texture library of the main window: the catalogue load into the
// engine's texture table (groups, own requests, sizes and depth after
// loading), the folder and format order of the single-slot loader, raw files
// of the wrong length, release and reload, and the two scaled image loaders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "engine/texture_catalogue.h"
#include "engine/views/display_conversion.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/texture_library.h"
#include "tests/common/test_env.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/quiet_window_services.h"

using TextureCatalogue::EGroup;
using TextureCatalogue::SEntry;

namespace {

constexpr int kGrainSlot = 900;      // "gr_grain01.dat", 64 x 64, kept at 6 bytes per pixel
constexpr size_t kGrainBytes = 64 * 64 * 6;

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A raw texture of one colour.
bool writeUniformDat(const QString &path, int width, int height, quint16 r, quint16 g, quint16 b)
{
    QByteArray bytes(qsizetype(width) * height * 6, Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(width) * height; ++i) {
        const quint16 v[3] = {r, g, b};
        for (int c = 0; c < 3; ++c) {
            bytes[i * 6 + c * 2] = char(v[c] & 0xff);
            bytes[i * 6 + c * 2 + 1] = char(v[c] >> 8);
        }
    }
    return writeBytes(path, bytes);
}

// An 8-bit image of one grey value in the given format.
bool writeGreyImage(const QString &path, FREE_IMAGE_FORMAT fif, int width, int height, int grey)
{
    FIBITMAP *dib = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        std::memset(FreeImage_GetScanLine(dib, y), grey, size_t(width) * 3);
    const bool ok = QtFreeImage_Save(fif, dib, path, fif == FIF_JPEG ? JPEG_QUALITYSUPERB : 0);
    FreeImage_Unload(dib);
    return ok;
}

// A 16-bit RGB TIFF, pixels given top row first.
bool writeRgb16Tiff(const QString &path, int width, int height, const std::vector<quint16> &rgb)
{
    FIBITMAP *dib = FreeImage_AllocateT(FIT_RGB16, width, height);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(dib, height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const quint16 *p = &rgb[(size_t(y) * width + x) * 3];
            line[x] = {p[0], p[1], p[2]};
        }
    }
    const bool ok = QtFreeImage_Save(FIF_TIFF, dib, path, TIFF_NONE);
    FreeImage_Unload(dib);
    return ok;
}

std::vector<quint16> slotWords(int slot)
{
    const auto *p = static_cast<const quint16 *>(MP_WaitForTexture(slot).data);
    const size_t n = size_t(MP_WaitForTexture(slot).width) * MP_WaitForTexture(slot).height * 3;
    return p ? std::vector<quint16>(p, p + n) : std::vector<quint16>();
}

// True when every pixel of a 24-bit slot is (r, g, b).
bool slotIsUniform24(int slot, int r, int g, int b)
{
    const auto *p = static_cast<const unsigned char *>(MP_WaitForTexture(slot).data);
    if (!p || MP_WaitForTexture(slot).bytesPerPixel != 3)
        return false;
    const size_t n = size_t(MP_WaitForTexture(slot).width) * MP_WaitForTexture(slot).height;
    for (size_t i = 0; i < n; ++i)
        if (p[3 * i] != r || p[3 * i + 1] != g || p[3 * i + 2] != b)
            return false;
    return true;
}

std::set<int> filledSlots()
{
    std::set<int> out;
    for (int s = 0; s < MP_TEXTURE_SLOTS; ++s)
        if (MP_WaitForTexture(s).data)
            out.insert(s);
    return out;
}

class TextureLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TestEnv::initCpuEngineOnce();
        s_quiet = new TestEnv::QuietWindowServices();
        s_window = new HDRMainWindow(0, QString(), QStringLiteral("Linux"));
    }
    static void TearDownTestSuite()
    {
        delete s_window;
        s_window = nullptr;
        delete s_quiet;
        s_quiet = nullptr;
        MP_InitTextureTable();
    }
    void SetUp() override
    {
        m_program = TestEnv::makeTempDir(QStringLiteral("program-textures")) + QLatin1Char('/');
        CTextureLibrary::s_programFolder = m_program;
        QDir().mkpath(w().addonTextureFolder());
        QDir().mkpath(w().userTextureFolder());
        // No request and no slot from the window's construction or an
        // earlier test.
        MP_InitTextureTable();
        addons().reset();
        w().FreeAllTextures();
    }
    void TearDown() override
    {
        CTextureLibrary::s_programFolder.clear();
        QDir(w().addonTextureFolder()).removeRecursively();
        QDir(w().userTextureFolder()).removeRecursively();
        QDir(m_program).removeRecursively();
        MP_InitTextureTable();
        addons().reset();
    }

    static HDRMainWindow &w() { return *s_window; }
    // The add-on table is filled at start-up only; the tests switch groups on
    // directly.
    static CAddonTable &addons() { return const_cast<CAddonTable &>(s_window->addonTable()); }
    static void switchGroupsOn(bool accepted, bool on2d, bool cd0, bool cd2, bool an, bool nat, bool li)
    {
        SAddonInfo &info = addons().slot(5);
        info.bAccepted = accepted;
        info.bTextures2d = on2d;
        info.bTexturesCd0 = cd0;
        info.bTexturesCd2 = cd2;
        info.bTexturesAn = an;
        info.bTexturesNat = nat;
        info.bTexturesLi = li;
    }
    static void requestAllSlots()
    {
        for (int s = 0; s < MP_TEXTURE_SLOTS; ++s)
            MP_UI_SetTextureRequested(s, 1);
    }
    void loadGrain01() { w().loadTexture(QStringLiteral("gr_grain01.dat"), kGrainSlot, 64, 64, 6, 0, false, false); }

    QString m_program;
    static HDRMainWindow *s_window;
    static TestEnv::QuietWindowServices *s_quiet;
};

HDRMainWindow *TextureLibraryTest::s_window = nullptr;
TestEnv::QuietWindowServices *TextureLibraryTest::s_quiet = nullptr;

} // namespace

// Every group on and every slot requested, no file anywhere: each catalogue
// slot is allocated at its size and depth after loading and cleared; slots
// the catalogue does not list stay empty. Release keeps the requests, so a
// second load brings back the same table.
TEST_F(TextureLibraryTest, AllGroupsFillEveryCatalogueSlotAtItsMemorySize)
{
    switchGroupsOn(true, true, true, true, true, true, true);
    requestAllSlots();
    EXPECT_FALSE(w().texturesLoaded());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w().LoadAllTextures();
        EXPECT_TRUE(w().texturesLoaded());
        EXPECT_EQ(filledSlots().size(), 456u);
        EXPECT_EQ(MP_UI_GetTextureMemory(), 184293180.0);
        std::set<int> catalogueSlots;
        for (const SEntry &e : TextureCatalogue::Entries()) {
            catalogueSlots.insert(e.slot);
            ASSERT_EQ(MP_WaitForTexture(e.slot).width, e.memoryWidth()) << e.name;
            ASSERT_EQ(MP_WaitForTexture(e.slot).height, e.memoryHeight()) << e.name;
            ASSERT_EQ(MP_WaitForTexture(e.slot).bytesPerPixel, e.memoryBytesPerPixel()) << e.name;
            ASSERT_EQ(MP_WaitForTexture(e.slot).extra, e.displayKind) << e.name;
            const auto *p = static_cast<const unsigned char *>(MP_WaitForTexture(e.slot).data);
            ASSERT_TRUE(std::all_of(p, p + e.memoryBytes(), [](unsigned char c) { return c == 0; })) << e.name;
        }
        EXPECT_EQ(filledSlots(), catalogueSlots);
        // The glass relief: 993 halves to 496.
        EXPECT_EQ(MP_WaitForTexture(2).width, 496);

        w().FreeAllTextures();
        EXPECT_FALSE(w().texturesLoaded());
        EXPECT_EQ(MP_UI_GetTextureMemory(), 0.0);
        EXPECT_TRUE(filledSlots().empty());
        EXPECT_EQ(MP_UI_GetTextureRequested(685), 1);
    }
}

// Groups follow accepted add-ons only; a group marks its own slots before it
// loads, and nothing else of it is allocated, even with its files present.
TEST_F(TextureLibraryTest, GroupsLoadOnlyRequestedSlots)
{
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("2d_Fabric01.dat"), 512, 512, 100, 200, 300));

    switchGroupsOn(false, true, true, true, true, true, true);
    w().LoadAllTextures();
    std::set<int> grain;
    for (int s = 900; s <= 917; ++s)
        grain.insert(s);
    EXPECT_EQ(filledSlots(), grain);

    // bTextures3d switches nothing.
    addons().slot(5).bTextures3d = true;
    switchGroupsOn(true, true, false, false, false, true, false);
    w().FreeAllTextures();
    w().LoadAllTextures();
    std::set<int> expected = grain;
    for (int s : {2, 3, 40, 41, 42, 43, 44, 45, 32, 1})
        expected.insert(s);
    EXPECT_EQ(filledSlots(), expected);
    EXPECT_EQ(MP_UI_GetTextureRequested(4), 0);
    EXPECT_EQ(MP_WaitForTexture(4).width, -1);
}

// The paper of slots 18..24 comes as the plain "2d_" set or the aged "an_"
// one, which loads later and replaces it. The light leaks of 680..689 are
// the "li_" group's alone: "an_" leaves slot 685 empty, even with a file of
// the old name present.
TEST_F(TextureLibraryTest, LaterGroupReplacesSharedSlot)
{
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("2d_paper03.dat"), 512, 512, 0x1100, 0x2200, 0x3300));
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("an_paper03.dat"), 512, 512, 0x4400, 0x5500, 0x6600));
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("an_lierr06.dat"), 1024, 1024, 0x1100, 0x2200, 0x3300));
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("li_lierr06.dat"), 1024, 1024, 0x4400, 0x5500, 0x6600));
    MP_UI_SetTextureRequested(20, 1);
    MP_UI_SetTextureRequested(685, 1);

    switchGroupsOn(true, true, false, false, false, false, false);
    w().LoadAllTextures();
    EXPECT_TRUE(slotIsUniform24(20, 0x11, 0x22, 0x33));

    switchGroupsOn(true, true, false, false, true, false, false);
    w().FreeAllTextures();
    w().LoadAllTextures();
    EXPECT_TRUE(slotIsUniform24(20, 0x44, 0x55, 0x66));
    EXPECT_EQ(MP_WaitForTexture(685).data, nullptr);

    switchGroupsOn(true, false, false, false, true, false, true);
    w().FreeAllTextures();
    w().LoadAllTextures();
    EXPECT_EQ(MP_WaitForTexture(685).width, 512);
    EXPECT_TRUE(slotIsUniform24(685, 0x44, 0x55, 0x66));
}

// The first folder holding any candidate wins; inside it ".tif" before
// ".jpg" before ".dat". Replacement images of another size are scaled.
TEST_F(TextureLibraryTest, FolderOrderBeforeFormatOrder)
{
    MP_UI_SetTextureRequested(kGrainSlot, 1);
    MP_UI_SetTextureRequested(kGrainSlot + 1, 1);
    MP_UI_SetTextureRequested(kGrainSlot + 2, 1);
    const QString addon = w().addonTextureFolder(), user = w().userTextureFolder();
    // Slot 900: add-on ".dat" over program ".tif".
    ASSERT_TRUE(writeUniformDat(addon + QStringLiteral("gr_grain01.dat"), 64, 64, 7, 8, 9));
    ASSERT_TRUE(writeGreyImage(m_program + QStringLiteral("gr_grain01.tif"), FIF_TIFF, 64, 64, 200));
    // Slot 901: in one folder ".tif" over ".jpg" over ".dat".
    ASSERT_TRUE(writeGreyImage(user + QStringLiteral("gr_grain02.tif"), FIF_TIFF, 16, 40, 0x30));
    ASSERT_TRUE(writeGreyImage(user + QStringLiteral("gr_grain02.jpg"), FIF_JPEG, 64, 64, 0x90));
    ASSERT_TRUE(writeUniformDat(user + QStringLiteral("gr_grain02.dat"), 64, 64, 1, 1, 1));
    // Slot 902: user ".jpg" over program ".dat".
    ASSERT_TRUE(writeGreyImage(user + QStringLiteral("gr_grain03.jpg"), FIF_JPEG, 100, 30, 0x60));
    ASSERT_TRUE(writeUniformDat(m_program + QStringLiteral("gr_grain03.dat"), 64, 64, 2, 2, 2));

    w().LoadAllTextures();
    const std::vector<quint16> a = slotWords(kGrainSlot), b = slotWords(kGrainSlot + 1), c = slotWords(kGrainSlot + 2);
    ASSERT_EQ(a.size(), 64u * 64 * 3);
    ASSERT_EQ(b.size(), a.size());
    ASSERT_EQ(c.size(), a.size());
    for (size_t i = 0; i < a.size(); i += 3) {
        ASSERT_EQ(a[i] + 0, 7);
        ASSERT_EQ(a[i + 2] + 0, 9);
        ASSERT_EQ(b[i] + 0, 0x3000) << i;
        // JPEG may move a flat grey by a step.
        ASSERT_NEAR(c[i] >> 8, 0x60, 1) << i;
    }
}

// A raw file is read up to the slot's size only; what it lacks is cleared.
// An entry that can't be opened (here a folder of that name) counts as empty.
TEST_F(TextureLibraryTest, RawFileOfWrongLengthFillsSlotAtItsSize)
{
    MP_UI_SetTextureRequested(kGrainSlot, 1);
    const QString path = m_program + QStringLiteral("gr_grain01.dat");
    struct Case
    {
        const char *what;
        qsizetype length;  // -1: a folder instead of a file
    };
    const Case cases[] = {
        {"empty", 0}, {"one byte short", qsizetype(kGrainBytes) - 1}, {"1 MB too long", qsizetype(kGrainBytes) + (1 << 20)},
        {"exact", qsizetype(kGrainBytes)}, {"folder", -1},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.what);
        QFile::remove(path);
        QDir(path).removeRecursively();
        QByteArray bytes(std::max<qsizetype>(tc.length, 0), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(1 + i % 251);  // never 0, so a cleared tail shows
        if (tc.length < 0)
            ASSERT_TRUE(QDir().mkpath(path));
        else
            ASSERT_TRUE(writeBytes(path, bytes));

        loadGrain01();
        ASSERT_EQ(MP_WaitForTexture(kGrainSlot).width, 64);
        ASSERT_EQ(MP_WaitForTexture(kGrainSlot).height, 64);
        ASSERT_EQ(MP_WaitForTexture(kGrainSlot).bytesPerPixel, 6);
        const auto *p = static_cast<const char *>(MP_WaitForTexture(kGrainSlot).data);
        const size_t given = std::min(size_t(bytes.size()), kGrainBytes);
        EXPECT_EQ(std::memcmp(p, bytes.constData(), given), 0);
        EXPECT_TRUE(std::all_of(p + given, p + kGrainBytes, [](char c) { return c == 0; }));
    }
}

// Results are checked target first, then size, then path.
TEST_F(TextureLibraryTest, ScaledLoadersReportFailuresInOrder)
{
    quint16 buffer[6 * 4] = {};
    const QString missing = m_program + QStringLiteral("missing.tif");
    const QString notImage = m_program + QStringLiteral("text.tif");
    ASSERT_TRUE(writeBytes(notImage, QByteArray("no picture here")));
    struct Case
    {
        QString path;
        int width, height;
        quint16 *target;
        int result;
    };
    const Case cases[] = {
        {QString(), 0, 0, nullptr, -2}, {QString(), 0, 2, buffer, -7}, {QString(), 2, -1, buffer, -7},
        {QString(), 2, 2, buffer, -8}, {missing, 2, 2, buffer, -1},     {notImage, 2, 2, buffer, -1},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.path.toStdString() + " " + std::to_string(tc.width) + "x" + std::to_string(tc.height));
        int fw = -5, fh = -5;
        EXPECT_EQ(w().loadImageScaledRGB48(tc.path, tc.width, tc.height, tc.target, &fw, &fh, false), tc.result);
        EXPECT_EQ(fw, -5);
        EXPECT_EQ(w().LoadImageToMask(tc.path, tc.width, tc.height, tc.target), tc.result);
    }
}

// Same size: the pixels come back exactly, top row first, with the file's
// size. The grey loader averages with integer division.
TEST_F(TextureLibraryTest, ScaledLoadersKeepPixelsAndAverageGrey)
{
    const std::vector<quint16> rgb = {65535, 0, 1, 10, 20, 30, 1000, 2000, 3001,  // top row
                                      4, 5, 6, 7, 8, 9, 60000, 50000, 40000};
    const QString path = m_program + QStringLiteral("two_rows.tif");
    ASSERT_TRUE(writeRgb16Tiff(path, 3, 2, rgb));

    std::vector<quint16> out(rgb.size(), 0xdead);
    int fw = 0, fh = 0;
    ASSERT_EQ(w().loadImageScaledRGB48(path, 3, 2, out.data(), &fw, &fh, true), 0);
    EXPECT_EQ(out, rgb);
    EXPECT_EQ(fw, 3);
    EXPECT_EQ(fh, 2);

    std::vector<quint16> grey(6, 0xdead);
    ASSERT_EQ(w().LoadImageToMask(path, 3, 2, grey.data()), 0);
    EXPECT_EQ(grey, (std::vector<quint16>{21845, 20, 2000, 5, 8, 50000}));

    // Another size: the target has the requested size, the file's size is reported.
    std::vector<quint16> small(3, 0xdead);
    ASSERT_EQ(w().loadImageScaledRGB48(path, 1, 1, small.data(), &fw, nullptr, false), 0);
    EXPECT_EQ(fw, 3);
    EXPECT_NE(small[0], 0xdead);
}

// Reduced entries (halved, 24-bit or both, even and odd sizes, a short file)
// hold exactly what reducing the whole file block with the engine's scaler
// and 24-bit conversion gives.
TEST_F(TextureLibraryTest, ReducedSlotsEqualWholeBlockReduction)
{
    struct Case
    {
        const char *name;
        double fileShare;  // part of the entry's size the file holds
    };
    const Case cases[] = {
        {"cd0_flag01.dat", 1.0},   {"li_glow01.dat", 1.0},     {"an_vignette01.dat", 1.0}, {"li_spot01.dat", 1.0},
        {"2d_theme01.dat", 1.0},   {"2d_structure.dat", 1.0},  {"cd0_flag02.dat", 0.37},
    };
    quint32 seed = 12345;
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        const SEntry *e = TextureCatalogue::Find(tc.name);
        ASSERT_NE(e, nullptr);
        const size_t need = e->fileBytes();
        QByteArray file(qsizetype(need * tc.fileShare) / 2 * 2, Qt::Uninitialized);
        for (char &c : file) {
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        ASSERT_TRUE(writeBytes(m_program + QString::fromStdString(e->name), file));

        std::vector<quint16> full(need / 2, 0);
        std::memcpy(full.data(), file.constData(), size_t(file.size()));
        std::vector<quint16> half(size_t(e->memoryWidth()) * e->memoryHeight() * 3);
        const quint16 *reduced = full.data();
        if (e->halve) {
            MP_MT_zoomPreviewPicture(float(e->memoryWidth()), float(e->memoryHeight()), float(e->memoryWidth()),
                                     float(e->width), float(e->height), 0, 0, float(e->width), float(e->height),
                                     full.data(), half.data());
            reduced = half.data();
        }
        std::vector<unsigned char> expected(e->memoryBytes());
        if (e->to24Bit)
            MP_UI_ConvertRGB48ToRGB24(e->memoryWidth(), e->memoryHeight(), reduced, expected.data());
        else
            std::memcpy(expected.data(), reduced, expected.size());

        MP_UI_SetTextureRequested(e->slot, 1);
        // On the engine's pool and on a thread of the background load alike.
        for (bool onPool : {true, false}) {
            SCOPED_TRACE(onPool);
            MP_UI_FreeTexture(e->slot);
            w().loadTexture(QString::fromStdString(e->name), e->slot, e->width, e->height, e->bytesPerPixel,
                            e->displayKind, e->halve, e->to24Bit, onPool);
            const MP_TextureSlot slot = MP_WaitForTexture(e->slot);
            ASSERT_EQ(slot.width, e->memoryWidth());
            ASSERT_EQ(slot.bytesPerPixel, e->memoryBytesPerPixel());
            EXPECT_EQ(slot.extra, e->displayKind);
            EXPECT_EQ(std::memcmp(slot.data, expected.data(), expected.size()), 0);
        }
    }
}

namespace {

// Every catalogue slot's size, depth, extra and bytes as the table holds them.
struct SSlotCopy
{
    int width = -1, height = -1, bytesPerPixel = 0, extra = -1;
    std::vector<unsigned char> bytes;
    bool operator==(const SSlotCopy &o) const
    {
        return width == o.width && height == o.height && bytesPerPixel == o.bytesPerPixel && extra == o.extra &&
               bytes == o.bytes;
    }
};

SSlotCopy copyOfSlot(int slot)
{
    const MP_TextureSlot t = MP_WaitForTexture(slot);
    SSlotCopy c{t.width, t.height, t.bytesPerPixel, t.extra, {}};
    if (t.data) {
        const auto *p = static_cast<const unsigned char *>(t.data);
        c.bytes.assign(p, p + size_t(t.width) * t.height * t.bytesPerPixel);
    }
    return c;
}

std::map<int, SSlotCopy> copyOfCatalogueSlots()
{
    std::map<int, SSlotCopy> copy;
    for (const SEntry &e : TextureCatalogue::Entries())
        copy[e.slot] = copyOfSlot(e.slot);
    return copy;
}

} // namespace

// Files of every storage form (halved even and odd, 24-bit, both, kept, a
// short one, a replacement image, a missing one), every group on: the load
// in the background gives the table the load that waits gives. A reader of
// any slot, on the GUI thread or another, waits for that slot and sees its
// whole block, never a part; the log line comes once, when all are in.
TEST_F(TextureLibraryTest, BackgroundLoadGivesTheTableOfTheLoadThatWaits)
{
    quint32 seed = 777;
    for (const char *name : {"2d_structure.dat", "2d_cubes.dat", "cd0_flag01.dat", "2d_theme01.dat",
                             "li_spot01.dat", "an_light03.dat", "gr_grain05.dat", "an_frame02.dat"}) {
        const SEntry *e = TextureCatalogue::Find(name);
        ASSERT_NE(e, nullptr) << name;
        QByteArray file(qsizetype(e->fileBytes()), Qt::Uninitialized);
        for (char &c : file) {
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        if (std::string(name) == "an_frame02.dat")
            file.truncate(file.size() / 3);
        ASSERT_TRUE(writeBytes(m_program + QString::fromStdString(e->name), file));
    }
    ASSERT_TRUE(writeGreyImage(w().userTextureFolder() + QStringLiteral("li_glow02.jpg"), FIF_JPEG, 300, 200, 0x50));
    switchGroupsOn(true, true, true, true, true, true, true);
    requestAllSlots();

    w().LoadAllTextures();
    const std::map<int, SSlotCopy> expected = copyOfCatalogueSlots();
    EXPECT_EQ(expected.at(2).width, 496);
    w().FreeAllTextures();

    const int debugOutput = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        testing::internal::CaptureStdout();
        w().textureLibrary()->startLoadAll();
        EXPECT_TRUE(w().texturesLoaded());
        // From the far end of the table, on another thread as well.
        std::map<int, SSlotCopy> other;
        std::thread reader([&other] {
            for (auto it = TextureCatalogue::Entries().rbegin(); it != TextureCatalogue::Entries().rend(); ++it)
                other[it->slot] = copyOfSlot(it->slot);
        });
        EXPECT_TRUE(copyOfCatalogueSlots() == expected);
        reader.join();
        EXPECT_TRUE(other == expected);
        w().textureLibrary()->waitUntilLoaded();
        const std::string log = testing::internal::GetCapturedStdout();
        size_t lines = 0;
        for (size_t at = log.find("LoadAllTextures - Texture Memory: "); at != std::string::npos;
             at = log.find("LoadAllTextures - Texture Memory: ", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find("short texture file"), std::string::npos) << log;
        w().FreeAllTextures();
    }
    MP_UI_SetDebugOutput(debugOutput);
}

// A load stopped at once, released, or dropped with its library leaves no
// slot waiting and no thread running: every slot reads at once, holding
// either its whole block or what it held before.
TEST_F(TextureLibraryTest, StoppingALoadLeavesNoSlotWaiting)
{
    switchGroupsOn(true, true, true, true, true, true, true);
    requestAllSlots();
    w().LoadAllTextures();
    const std::map<int, SSlotCopy> loaded = copyOfCatalogueSlots();
    w().FreeAllTextures();
    const std::map<int, SSlotCopy> empty = copyOfCatalogueSlots();

    const auto noSlotWaits = [&] {
        for (const auto &[slot, copy] : copyOfCatalogueSlots())
            ASSERT_TRUE(copy == loaded.at(slot) || copy == empty.at(slot)) << slot;
    };
    w().textureLibrary()->startLoadAll();
    w().textureLibrary()->stopLoading();
    noSlotWaits();
    // A load cut short counts as not loaded: the next need loads again.
    EXPECT_EQ(w().texturesLoaded(), copyOfCatalogueSlots() == loaded);
    // A load after a stop brings the whole table.
    w().LoadAllTextures();
    EXPECT_TRUE(copyOfCatalogueSlots() == loaded);

    w().textureLibrary()->startLoadAll();
    w().FreeAllTextures();
    EXPECT_FALSE(w().texturesLoaded());
    EXPECT_TRUE(copyOfCatalogueSlots() == empty);

    {
        CTextureLibrary library(w().getSettingsPath(), addons(), [](const SEntry &e, bool onPool) {
            w().loadTexture(QString::fromStdString(e.name), e.slot, e.width, e.height, e.bytesPerPixel,
                            e.displayKind, e.halve, e.to24Bit, onPool);
        });
        library.startLoadAll();
    }
    noSlotWaits();
}

// A slot a reader waits for is filled ahead of the load order: the last
// grain texture comes among the first of some 450 slots.
TEST_F(TextureLibraryTest, AWaitedSlotLoadsFirst)
{
    switchGroupsOn(true, true, true, true, true, true, true);
    requestAllSlots();
    std::mutex mutex;
    std::vector<int> order;
    CTextureLibrary library(w().getSettingsPath(), addons(), [&](const SEntry &e, bool onPool) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(e.slot);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        w().loadTexture(QString::fromStdString(e.name), e.slot, e.width, e.height, e.bytesPerPixel, e.displayKind,
                        e.halve, e.to24Bit, onPool);
    });
    library.startLoadAll();
    const int last = TextureCatalogue::Entries().back().slot;
    EXPECT_NE(MP_WaitForTexture(last).data, nullptr);
    library.stopLoading();
    std::lock_guard<std::mutex> lock(mutex);
    const auto at = std::find(order.begin(), order.end(), last);
    ASSERT_NE(at, order.end());
    EXPECT_LT(at - order.begin(), 200) << order.size();
}

// The generated pack beside the program: the catalogue loads through the
// window with every group on and the texture sliders' slots requested (as
// the post-processing dock marks them); "gr_grain01" arrives byte for byte,
// and the grain, both bokeh and the fog operator change a photograph.
TEST_F(TextureLibraryTest, ShippedPackDrivesTheTextureOperators)
{
    CTextureLibrary::s_programFolder.clear();
    const QString pack = HDRMainWindow::programTextureFolder();
    QFile grainFile(pack + QStringLiteral("gr_grain01.dat"));
    ASSERT_TRUE(grainFile.open(QIODevice::ReadOnly)) << "the build paints the pack into " << pack.toStdString();
    const QByteArray grain = grainFile.readAll();
    ASSERT_EQ(size_t(grain.size()), kGrainBytes);

    const std::vector<catalogue::Entry> operators = catalogue::load();
    for (const catalogue::Entry &op : operators)
        for (const catalogue::Control &c : op.elements)
            if (c.kind == catalogue::Slider && c.hasTexture)
                for (int s = c.min; s <= c.max; ++s)
                    MP_UI_SetTextureRequested(s, 1);
    switchGroupsOn(true, true, true, true, true, true, true);
    w().LoadAllTextures();
    ASSERT_EQ(MP_WaitForTexture(kGrainSlot).width, 64);
    EXPECT_EQ(std::memcmp(MP_WaitForTexture(kGrainSlot).data, grain.constData(), kGrainBytes), 0);

    // The photograph's 8-bit values times 257, reduced for speed.
    const QByteArray photoPath =
        QFile::encodeName(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    FIBITMAP *loaded = FreeImage_Load(FIF_JPEG, photoPath.constData(), 0);
    ASSERT_NE(loaded, nullptr) << photoPath.constData();
    FIBITMAP *rgb = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    const int fw = int(FreeImage_GetWidth(rgb)), fh = int(FreeImage_GetHeight(rgb));
    std::vector<quint16> full(size_t(fw) * fh * 3);
    for (int y = 0; y < fh; ++y) {
        const BYTE *line = FreeImage_GetScanLine(rgb, fh - 1 - y);
        for (int x = 0; x < fw; ++x) {
            quint16 *p = &full[(size_t(y) * fw + x) * 3];
            p[0] = quint16(line[3 * x + FI_RGBA_RED] * 257);
            p[1] = quint16(line[3 * x + FI_RGBA_GREEN] * 257);
            p[2] = quint16(line[3 * x + FI_RGBA_BLUE] * 257);
        }
    }
    FreeImage_Unload(rgb);
    const int width = 480, height = int(480.0 * fh / fw);
    std::vector<quint16> photo(size_t(width) * height * 3);
    MP_MT_zoomPreviewPicture(float(width), float(height), float(width), float(fw), float(fh), 0, 0, float(fw),
                             float(fh), full.data(), photo.data());

    const char *kernels[] = {"MP_calcPixelAnalogGrain", "MP_calcPixelBokehBlur", "MP_calcPixelBokehLight",
                             "MP_calcPixelTiltFog"};
    auto run = [&](const char *kernel, int *status) {
        const catalogue::Entry *op = catalogue::find(operators, kernel);
        Params p = optest::makeRecord(width, height);
        if (op)
            catalogue::fillDefaults(*op, &p);
        std::vector<quint16> in = photo, out(photo.size(), 0);
        *status = optest::runDriver(kernel, width, height, in.data(), out.data(), &p);
        return out;
    };
    std::vector<std::vector<quint16>> withPack;
    for (const char *kernel : kernels) {
        SCOPED_TRACE(kernel);
        ASSERT_NE(catalogue::find(operators, kernel), nullptr);
        int status = -99;
        withPack.push_back(run(kernel, &status));
        EXPECT_EQ(status, 0);
        EXPECT_NE(withPack.back(), photo);
    }
    // Without the textures each operator refuses or gives another picture.
    MP_UI_FreeAllTextures();
    for (size_t k = 0; k < withPack.size(); ++k) {
        SCOPED_TRACE(kernels[k]);
        int status = 0;
        const std::vector<quint16> bare = run(kernels[k], &status);
        EXPECT_TRUE(status != 0 || bare != withPack[k]);
    }
}

// The painting operators on the shipped pack: brush strokes, chalk drawing
// and the theme mosaic read their slots at "Typ" 0, 0.5 and 1, succeed, and
// each texture gives another picture.
TEST_F(TextureLibraryTest, ShippedPackDrivesThePaintingOperators)
{
    CTextureLibrary::s_programFolder.clear();
    const std::vector<catalogue::Entry> operators = catalogue::load();
    for (const catalogue::Entry &op : operators)
        for (const catalogue::Control &c : op.elements)
            if (c.kind == catalogue::Slider && c.hasTexture)
                for (int s = c.min; s <= c.max; ++s)
                    MP_UI_SetTextureRequested(s, 1);
    switchGroupsOn(true, true, true, true, true, true, true);
    w().LoadAllTextures();

    const QByteArray photoPath =
        QFile::encodeName(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    FIBITMAP *loaded = FreeImage_Load(FIF_JPEG, photoPath.constData(), 0);
    ASSERT_NE(loaded, nullptr) << photoPath.constData();
    FIBITMAP *rgb = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    const int fw = int(FreeImage_GetWidth(rgb)), fh = int(FreeImage_GetHeight(rgb));
    std::vector<quint16> full(size_t(fw) * fh * 3);
    for (int y = 0; y < fh; ++y) {
        const BYTE *line = FreeImage_GetScanLine(rgb, fh - 1 - y);
        for (int x = 0; x < fw; ++x) {
            quint16 *p = &full[(size_t(y) * fw + x) * 3];
            p[0] = quint16(line[3 * x + FI_RGBA_RED] * 257);
            p[1] = quint16(line[3 * x + FI_RGBA_GREEN] * 257);
            p[2] = quint16(line[3 * x + FI_RGBA_BLUE] * 257);
        }
    }
    FreeImage_Unload(rgb);
    const int width = 320, height = int(320.0 * fh / fw);
    std::vector<quint16> photo(size_t(width) * height * 3);
    MP_MT_zoomPreviewPicture(float(width), float(height), float(width), float(fw), float(fh), 0, 0, float(fw),
                             float(fh), full.data(), photo.data());

    for (const char *kernel : {"MP_calcPixelPaintbrush", "MP_calcPixelChalkPaint", "MP_calcPixelThemeMosaik"}) {
        SCOPED_TRACE(kernel);
        const catalogue::Entry *op = catalogue::find(operators, kernel);
        ASSERT_NE(op, nullptr);
        std::vector<std::vector<quint16>> pictures;
        for (float type : {0.0f, 0.5f, 1.0f}) {
            Params p = optest::makeRecord(width, height);
            catalogue::fillDefaults(*op, &p);
            p.p[0][0] = type;  // "Typ"
            std::vector<quint16> in = photo, out(photo.size(), 0);
            EXPECT_EQ(optest::runDriver(kernel, width, height, in.data(), out.data(), &p), 0) << type;
            EXPECT_NE(out, photo);
            pictures.push_back(out);
        }
        EXPECT_NE(pictures[0], pictures[1]);
        EXPECT_NE(pictures[1], pictures[2]);
        EXPECT_NE(pictures[0], pictures[2]);
    }
}
