// The generated texture pack beside the program drives the texture overlays:
// loaded through the window with every group on, each overlay changes a
// photograph at "Typ" 0, 0.5 and 1: the light overlays only lighten (the
// spot and the firework leave the far corners alone), the film frame only
// darkens, and the cubes at "Rand" 0 with a flat curve leave no black pixel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <FreeImage.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/resampling.h"
#include "mainwindow/HDRMainWindow.h"
#include "operators/artistic/picture_overlays.h"
#include "tests/common/test_env.h"
#include "tests/operators/operator_test_support.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/quiet_window_services.h"

namespace {

// OldHouse2's 8-bit values times 257, reduced to width x height.
std::vector<quint16> photo(int width, int *height)
{
    const QByteArray path =
        QFile::encodeName(TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg"));
    // A failed load gives an empty vector, which the test turns into a fatal failure before any
    // overlay runs.
    FIBITMAP *loaded = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!loaded)
        return {};
    // The conversion returns a new bitmap, so the loaded one is freed straight away; the loop
    // below counts on exactly three bytes for each pixel.
    FIBITMAP *rgb = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    const int fw = int(FreeImage_GetWidth(rgb)), fh = int(FreeImage_GetHeight(rgb));
    std::vector<quint16> full(size_t(fw) * fh * 3);
    for (int y = 0; y < fh; ++y) {
        // FreeImage keeps its rows bottom-up, so output row 0 is read from scan line fh - 1.
        // Without the flip the corner check further down would look at the wrong end of the
        // picture.
        const BYTE *line = FreeImage_GetScanLine(rgb, fh - 1 - y);
        for (int x = 0; x < fw; ++x) {
            quint16 *p = &full[(size_t(y) * fw + x) * 3];
            // The FI_RGBA constants hide the platform's byte order. Times 257 spreads 8 bits over
            // the full 16-bit range: 0 stays 0 and 255 becomes 65535.
            p[0] = quint16(line[3 * x + FI_RGBA_RED] * 257);
            p[1] = quint16(line[3 * x + FI_RGBA_GREEN] * 257);
            p[2] = quint16(line[3 * x + FI_RGBA_BLUE] * 257);
        }
    }
    FreeImage_Unload(rgb);
    *height = int(double(width) * fh / fw);
    // The height follows from the aspect ratio, cut to a whole pixel: a 1500 x 1000 source at
    // width 360 would give 240 rows.
    std::vector<quint16> out(size_t(width) * *height * 3);
    MP_MT_zoomPreviewPicture(float(width), float(*height), float(width), float(fw), float(fh), 0, 0, float(fw),
                             float(fh), full.data(), out.data());
    return out;
}

// What the comparison with the source must show. Change asks for nothing beyond a different
// picture, which is demanded of the other three as well.
enum class Promise { Lighten, LightenSparingCorners, Darken, Change };

// passes: how many times the image goes through the float conversion,
// each of which may lower a sample by one level where nothing is added.
struct Overlay
{
    // Serves both to find the catalogue entry and to run the kernel, so it must match the two
    // spellings exactly.
    const char *kernel;
    Promise promise;
    int passes;
};

const Overlay kOverlays[] = {
    {"MP_calcPixelStructureGlow", Promise::Lighten, 2},
    {"MP_calcPixelLightBorder", Promise::Lighten, 2},
    {"MP_calcPixelFaultExposure", Promise::Lighten, 2},
    {"MP_calcPixelStructureSpot", Promise::LightenSparingCorners, 1},
    {"MP_calcPixelStructureFirework", Promise::LightenSparingCorners, 3},
    {"MP_calcPixelStructureFilmframe", Promise::Darken, 1},
    {"MP_calcPixelStructureTone", Promise::Change, 1},
    {"MP_calcPixelCubify", Promise::Change, 1},
    {"MP_calcPixelStructureDust", Promise::Change, 1},
    {"MP_calcPixelStructureLight", Promise::Change, 1},
    {"MP_calcPixelStructureDouble", Promise::Change, 1},
};

// One window serves the whole suite, while the texture table, the program folder and the add-on
// flags are put back after each test.
class OverlayPackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The engine comes first and the quiet services stand before the window is built; the
        // suite's teardown deletes the window before the services it was built under.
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
    void TearDown() override
    {
        // This static outlives the test, so it is emptied before the texture table is set up
        // again.
        CTextureLibrary::s_programFolder.clear();
        MP_InitTextureTable();
        // The accessor hands out a const table; the cast lets the reset withdraw the texture
        // groups that the test switched on in slot 5.
        const_cast<CAddonTable &>(s_window->addonTable()).reset();
    }

    static HDRMainWindow *s_window;
    static TestEnv::QuietWindowServices *s_quiet;
};

HDRMainWindow *OverlayPackTest::s_window = nullptr;
TestEnv::QuietWindowServices *OverlayPackTest::s_quiet = nullptr;

TEST_F(OverlayPackTest, ShippedPackDrivesTheOverlays)
{
    // Emptied before the folder is asked for, so that no value from an earlier test is in force.
    CTextureLibrary::s_programFolder.clear();
    const QString pack = HDRMainWindow::programTextureFolder();
    ASSERT_TRUE(QFile::exists(pack + QStringLiteral("2d_cubes.dat"))) << "the build paints the pack into "
                                                                       << pack.toStdString();
    // The requests below are entered after this set-up; in the other order the table's
    // initialisation would follow them.
    MP_InitTextureTable();
    const std::vector<catalogue::Entry> operators = catalogue::load();
    for (const catalogue::Entry &op : operators)
        for (const catalogue::Control &c : op.elements)
            if (c.kind == catalogue::Slider && c.hasTexture)
                for (int s = c.min; s <= c.max; ++s)
                    MP_UI_SetTextureRequested(s, 1);
    // The cubes have no texture slider, so the loop over the sliders cannot be relied on to
    // request their sheet.
    MP_UI_SetTextureRequested(kCubeSheetSlot, 1);
    // The window's own table is changed, since the loading call below takes no argument that could
    // carry these groups.
    SAddonInfo &info = const_cast<CAddonTable &>(s_window->addonTable()).slot(5);
    info.bAccepted = info.bTextures2d = info.bTexturesCd0 = info.bTexturesCd2 = true;
    info.bTexturesAn = info.bTexturesNat = info.bTexturesLi = true;
    s_window->LoadAllTextures();
    // Waits for the cube sheet before any kernel runs, and stops here if it holds no pixels.
    ASSERT_NE(MP_WaitForTexture(kCubeSheetSlot).data, nullptr);

    int height = 0;
    const int width = 360;
    const std::vector<quint16> src = photo(width, &height);
    ASSERT_FALSE(src.empty());
    optest::KernelFixture fixture{4};
    for (const Overlay &o : kOverlays)
        for (float type : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << o.kernel << " Typ " << type);
            const catalogue::Entry *op = catalogue::find(operators, o.kernel);
            ASSERT_NE(op, nullptr);
            // Each run starts from a fresh record with the catalogue's defaults; the overrides
            // must come after the defaults, or these would replace them.
            Params p = optest::makeRecord(width, height);
            catalogue::fillDefaults(*op, &p);
            if (std::string(o.kernel) == "MP_calcPixelCubify") {
                p.p[kCubifyRowSize][0] = type;  // no texture slider: the size instead
                p.p[kCubifyRowGap][0] = 0.0f;
                // Six curve points at x = 0, 0.2, 0.4, 0.6, 0.8 and 1, each with y = 1: the flat
                // curve at full height.
                for (int k = 0; k < 6; ++k) {
                    p.p[kCubifyRowMask][2 * k] = float(k) / 5.0f;
                    p.p[kCubifyRowMask][2 * k + 1] = 1.0f;
                }
            } else {
                p.p[0][0] = type;
            }
            // The kernel gets a copy, so the comparisons below still have the untouched source.
            std::vector<quint16> in = src, out(src.size(), 0);
            ASSERT_EQ(optest::run(o.kernel, width, height, in.data(), out.data(), &p), 0);
            EXPECT_NE(out, src);
            int lighter = 0, darker = 0;
            for (size_t i = 0; i < src.size(); ++i) {
                // The 16-bit samples are promoted to int, so the sum cannot wrap at 65535. With
                // one pass, 99 from a source of 100 is tolerated (99 + 1 is not below 100), but 98
                // counts as darker.
                lighter += out[i] > src[i];
                darker += out[i] + o.passes < src[i];
            }
            if (o.promise == Promise::Lighten || o.promise == Promise::LightenSparingCorners) {
                EXPECT_EQ(darker, 0);
                EXPECT_GT(lighter, 0);
            }
            if (o.promise == Promise::LightenSparingCorners)
                for (int x : {0, width - 1}) {
                    // First sample of the last row's left or right pixel. At 360 x 240 these are
                    // 239 * 360 * 3 = 258120 and (239 * 360 + 359) * 3 = 259197.
                    const size_t i = (size_t(height - 1) * width + x) * 3;
                    for (int k = 0; k < 3; ++k)
                        EXPECT_LE(std::abs(int(out[i + k]) - int(src[i + k])), o.passes) << "corner " << x;
                }
            // Lighter samples get no tolerance here, because the conversion can lower a sample but
            // is not expected to raise one.
            if (o.promise == Promise::Darken) {
                EXPECT_EQ(lighter, 0);
                EXPECT_GT(darker, 0);
            }
            if (std::string(o.kernel) == "MP_calcPixelCubify") {
                for (size_t i = 0; i < out.size(); i += 3) {
                    // Black is accepted where the source pixel is black in all three channels. The
                    // fatal check stops at the first gap instead of reporting thousands of pixels.
                    ASSERT_FALSE(out[i] == 0 && out[i + 1] == 0 && out[i + 2] == 0 &&
                                 (src[i] | src[i + 1] | src[i + 2]) != 0)
                        << "a gap at pixel " << i / 3;
                }
            }
        }
}

} // namespace
