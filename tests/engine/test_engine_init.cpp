// Engine start and release: thread count, tables, pictures, zoom weights,
// alignment presets and the release of every process-wide block.
#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/area_weighting.h"
#include "engine/create_mask_buffer.h"
#include "engine/engine_buffers.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/lookup_tables.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/stencil_color_table.h"
#include "engine/thread_pool.h"
#include "engine/views/brush_stamp.h"
#include "tests/engine/engine_test_support.h"

#if defined(__SANITIZE_ADDRESS__)
#define TV_HEAP_COUNTER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_HEAP_COUNTER 1
#endif
#endif
#ifdef TV_HEAP_COUNTER
// From the sanitizer runtime (GCC ships no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

class EngineInitTest : public ::testing::Test
{
protected:
    // Restored when the fixture is destroyed, after the release in TearDown.
    ThreadCountGuard threads_;
    void TearDown() override { MP_UI_ReleaseAll(); }
};

TEST_F(EngineInitTest, ThreadCountBelowOneBecomesOne)
{
    for (int n : {0, -4}) {
        MP_UI_Init("", n);
        EXPECT_EQ(MP_UI_GetThreadCount(), 1) << n;
    }
    MP_UI_Init("", 6);
    EXPECT_EQ(MP_UI_GetThreadCount(), 6);
}

TEST_F(EngineInitTest, FloatTablesHaveTheirEdgeValues)
{
    MP_UI_Init("", 2);
    EXPECT_EQ(MP_log2Table[0], 0.001f);
    EXPECT_EQ(MP_log2Table[65535], 1.0f);
    EXPECT_FLOAT_EQ(MP_expTable[0], 1.0f);
    EXPECT_FLOAT_EQ(MP_expTable[65535], float(std::exp(-1.0)));
    EXPECT_EQ(MP_sqrtTable[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_sqrtTable[65535], 1.0f);
    EXPECT_FLOAT_EQ(MP_sqrt4Table[16384], float(std::sqrt(std::sqrt(16384.0 / 65535.0))));
    EXPECT_FLOAT_EQ(MP_log2Table[32768], float(std::log2(1.0 + 32768.0 / 65535.0)));
}

TEST_F(EngineInitTest, ClampTableCoversItsWholeIndexRange)
{
    MP_UI_Init("", 2);
    const struct { int index; int value; } cases[] = {
        {-65536, -32767}, {-40000, -32767}, {-32768, -32767}, {-32767, -32767}, {-5, -5},
        {0, 0}, {123, 123}, {32767, 32767}, {40000, 32767}, {65535, 32767},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MP_clampTable[c.index], c.value) << c.index;
}

TEST_F(EngineInitTest, ColorWheelPictureIsWhiteInTheCentreAndRedAbove)
{
    MP_UI_Init("", 2);
    auto px = [](int i, int j) { return MP_colorWheelImage + (j * MP_COLORWHEEL_SIZE + i) * 3; };
    // (40, 40) -> wheel position (0.5, 0.5): white.
    EXPECT_EQ(px(40, 40)[0], 65535);
    EXPECT_EQ(px(40, 40)[1], 65535);
    EXPECT_EQ(px(40, 40)[2], 65535);
    // (0, 0) lies outside the circle: black.
    EXPECT_EQ(px(0, 0)[0] + px(0, 0)[1] + px(0, 0)[2], 0);
    // (40, 20) -> (0.5, 0.25): hue 0 with S = V = 0.5.
    EXPECT_EQ(px(40, 20)[0], 32767);
    EXPECT_EQ(px(40, 20)[1], 16383);
    EXPECT_EQ(px(40, 20)[2], 16383);
}

TEST_F(EngineInitTest, TexturesFolderIsKeptAndLongPathsAreCut)
{
    MP_UI_Init("/opt/tv/textures/", 1);
    EXPECT_STREQ(MP_GetTexturesFolder(), "/opt/tv/textures/");
    const std::string longPath(3000, 'a');
    MP_UI_Init(longPath.c_str(), 1);
    EXPECT_EQ(std::string(MP_GetTexturesFolder()), std::string(2047, 'a'));
    MP_UI_Init(nullptr, 1);
    EXPECT_STREQ(MP_GetTexturesFolder(), "");
}

TEST_F(EngineInitTest, InitEmptiesTheTextureTable)
{
    MP_UI_SetTextureRequested(3, 1);
    MP_UI_AllocTexture(3, 4, 4, 6, 0);
    ASSERT_NE(MP_WaitForTexture(3).data, nullptr);
    MP_UI_Init("", 1);
    EXPECT_EQ(MP_WaitForTexture(3).data, nullptr);
    EXPECT_EQ(MP_WaitForTexture(3).width, -1);
    EXPECT_EQ(MP_WaitForTexture(3).height, -1);
    EXPECT_EQ(MP_UI_GetTextureRequested(3), 0);
}

// The Mandelbrot picture is rendered through the dispatcher, in place, with
// the record the initialisation fills; its status is the result of MP_UI_Init.
struct MandelbrotCall
{
    int calls = 0, width = 0, height = 0, srcBpp = 0, dstBpp = 0;
    bool inPlace = false, onPicture = false;
    Params params{};
} g_mandelbrot;

int recordMandelbrot(int width, int height, uint16_t *src, uint16_t *dst, int sbpp, int dbpp, Params *p)
{
    ++g_mandelbrot.calls;
    g_mandelbrot.width = width;
    g_mandelbrot.height = height;
    g_mandelbrot.srcBpp = sbpp;
    g_mandelbrot.dstBpp = dbpp;
    g_mandelbrot.inPlace = src == dst;
    g_mandelbrot.onPicture = dst == MP_mandelbrotImage;
    if (p)
        g_mandelbrot.params = *p;
    return -1;
}

TEST_F(EngineInitTest, MandelbrotPictureRunsThroughTheDispatcher)
{
    // Without a row for the name the call changes nothing and reports 0.
    MP_SetKernelTable(nullptr, 0);
    MP_mandelbrotImage[0] = 4321;
    EXPECT_EQ(MP_UI_Init("", 2), 0);
    EXPECT_EQ(MP_mandelbrotImage[0], 4321);

    static const MP_KernelTableRow rows[] = {{"MP_calcPixelMandelbrot", recordMandelbrot, nullptr, 0}};
    g_mandelbrot = MandelbrotCall();
    MP_SetKernelTable(rows, 1);
    const int status = MP_UI_Init("", 2);
    MP_SetKernelTable(nullptr, 0);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(g_mandelbrot.calls, 1);
    EXPECT_EQ(g_mandelbrot.width, 250);
    EXPECT_EQ(g_mandelbrot.height, 250);
    EXPECT_EQ(g_mandelbrot.srcBpp, 6);
    EXPECT_EQ(g_mandelbrot.dstBpp, 6);
    EXPECT_TRUE(g_mandelbrot.inPlace);
    EXPECT_TRUE(g_mandelbrot.onPicture);

    // Controls zero except the listed ones; the run-kernel entry has completed
    // the header (the picture's size among it).
    EXPECT_EQ(g_mandelbrot.params.width, 250);
    EXPECT_EQ(g_mandelbrot.params.height, 250);
    // The Mandelbrot rows: iterations, zoom, colour offset, position (x, y),
    // tint (r, g, b in entries 2..4), blend mode and opacity.
    enum { kIterations, kZoom, kColourOffset, kPosition, kTint, kCombo };
    Params expected{};
    expected.p[kIterations][0] = 0.0241f;
    expected.p[kColourOffset][0] = 0.25f;
    expected.p[kPosition][0] = 0.5f;
    expected.p[kPosition][1] = 0.5f;
    expected.p[kTint][2] = 0.5f;
    expected.p[kTint][3] = 0.7f;
    expected.p[kTint][4] = 0.7f;
    expected.p[kCombo][1] = 100.0f;
    EXPECT_EQ(std::memcmp(expected.p, g_mandelbrot.params.p, sizeof(expected.p)), 0);
}

TEST_F(EngineInitTest, ZoomTableKinds)
{
    MP_UI_Init("", 2);
    // Kind 1 is the initial table.
    EXPECT_EQ(MP_zoomTable[0], 0);
    EXPECT_EQ(MP_zoomTable[32767], 8191);
    EXPECT_EQ(MP_zoomTable[32768], 8192);
    EXPECT_EQ(MP_zoomTable[65535], 16384);

    for (int kind : {0, 9, -3}) {
        MP_UI_CalcZoomTable(kind);
        int nonZero = 0;
        for (int i = 0; i < MP_TABLE_SIZE; ++i)
            nonZero += MP_zoomTable[i] != 0;
        EXPECT_EQ(nonZero, 0) << "kind " << kind;
    }

    for (int kind = 1; kind <= 6; ++kind) {
        MP_UI_CalcZoomTable(kind);
        EXPECT_EQ(MP_zoomTable[0], 0) << kind;
        EXPECT_EQ(MP_zoomTable[65535], 16384) << kind;
        bool monotone = true;
        for (int i = 1; i < MP_TABLE_SIZE; ++i)
            monotone = monotone && MP_zoomTable[i] >= MP_zoomTable[i - 1];
        EXPECT_TRUE(monotone) << kind;
    }

    // The S-curve is point-symmetric about the middle (up to truncation) and
    // flatter than the line at both ends.
    MP_UI_CalcZoomTable(4);
    for (int i = 0; i < MP_TABLE_SIZE; i += 997) {
        const int sum = MP_zoomTable[i] + MP_zoomTable[65535 - i];
        EXPECT_GE(sum, 16382) << i;
        EXPECT_LE(sum, 16384) << i;
    }
    EXPECT_LT(MP_zoomTable[6553], 6553 * 16384 / 65535);
    EXPECT_GT(MP_zoomTable[58982], 58982 * 16384 / 65535);
}

TEST_F(EngineInitTest, AlignQualityPresets)
{
    MP_UI_Init("", 1);
    MP_UI_SetDebugOutput(0);
    const struct {
        int asked, loaded;
        float radius;
        int levels, pyramid, zoomSteps, rotateCentre, sampling;
        float maxAngle;
    } cases[] = {
        {0, 0, 0.06f, 4, 20, 10, 1, 80, 4.0f},
        {1, 1, 0.1f, 5, 30, 20, 2, 100, 5.0f},
        {3, 3, 0.24f, 7, 90, 40, 4, 100, 7.0f},
        {7, 1, 0.1f, 5, 30, 20, 2, 100, 5.0f},
        {-1, 1, 0.1f, 5, 30, 20, 2, 100, 5.0f},
    };
    for (const auto &c : cases) {
        MP_UI_SetAlignQuality(c.asked);
        const MP_AlignSettings &s = MP_GetAlignSettings();
        EXPECT_EQ(s.quality, c.loaded) << c.asked;
        EXPECT_EQ(s.scrollRadius, c.radius) << c.asked;
        EXPECT_EQ(s.geneticLevels, c.levels) << c.asked;
        EXPECT_EQ(s.pyramidTranslationEqualLimit, c.pyramid) << c.asked;
        EXPECT_EQ(s.zoomSteps, c.zoomSteps) << c.asked;
        EXPECT_EQ(s.rotateCenterSteps, c.rotateCentre) << c.asked;
        EXPECT_EQ(s.zoomSampling, c.sampling) << c.asked;
        EXPECT_EQ(s.thresholdSampling2, c.sampling) << c.asked;
        EXPECT_EQ(s.rotateMaxAngle, c.maxAngle) << c.asked;
        // Shared by every quality.
        EXPECT_EQ(s.scrollSampling, 37);
        EXPECT_EQ(s.innerTranslationEqualLimit, 2147483647);
        EXPECT_EQ(s.convergenceThreshold, 0.002f);
    }
}

TEST_F(EngineInitTest, ReleaseOnAFreshEngineLeavesEverythingEmpty)
{
    MP_UI_ReleaseAll();
    EXPECT_EQ(MP_buffer_size, 0u);
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i) {
        EXPECT_EQ(MP_WaitForTexture(i).data, nullptr);
        EXPECT_EQ(MP_WaitForTexture(i).width, -1);
    }
    EXPECT_EQ(MP_UI_GetPreviewOverlay(), nullptr);
    EXPECT_EQ(MP_GetCreateMaskBuffer(), nullptr);
}

TEST_F(EngineInitTest, ReleaseFreesEveryBlock)
{
    MP_UI_Init("", 2);
    ASSERT_NE(MP_GetBuffer(4096), nullptr);
    MP_UI_AllocTexture(7, 8, 8, 6, 0);
    MP_UI_AllocTexture(900, 4, 4, 3, 0);
    MP_UI_AllocMaskBuffers(16, 8);
    ASSERT_EQ(MP_allocGeometryBuffers(64, 32), 0);
    MP_UI_CalcPreviewOverlay(9, 9, 255, 0, 0, 1.0f);
    ASSERT_NE(MP_UI_GetPreviewOverlay(), nullptr);

    MP_UI_ReleaseAll();
    EXPECT_EQ(MP_buffer_size, 0u);
    for (int i = 0; i < MP_TEXTURE_SLOTS; ++i) {
        EXPECT_EQ(MP_WaitForTexture(i).data, nullptr) << i;
        EXPECT_EQ(MP_WaitForTexture(i).width, -1) << i;
        EXPECT_EQ(MP_WaitForTexture(i).height, -1) << i;
    }
    EXPECT_EQ(MP_UI_GetMaskImage(), nullptr);
    EXPECT_EQ(MP_UI_GetMask(), nullptr);
    EXPECT_EQ(MP_GetMaskTemp(), nullptr);
    EXPECT_EQ(MP_UI_GetMaskWidth(), 0);
    EXPECT_EQ(MP_UI_GetPreviewOverlay(), nullptr);
    EXPECT_EQ(MP_GetCreateMaskBuffer(), nullptr);
    EXPECT_EQ(MP_GetCreateMaskBufferWidth(), 0);
    EXPECT_EQ(MP_GetCreateMaskBufferHeight(), -1);
    // A second release finds nothing to free.
    MP_UI_ReleaseAll();
    EXPECT_EQ(MP_buffer_size, 0u);
}

TEST_F(EngineInitTest, StencilColorTableHoldsBrightnessFreeDirections)
{
    MP_UI_Init("", 1);
    EXPECT_EQ(MP_stencilColorTable[0], 0);  // black
    // Pure red (r5 = 31): trunc(255 * 0.96875 / 0.96975) = 254.
    EXPECT_EQ(MP_stencilColorTable[MP_StencilColorIndex(0xFFFF, 0, 0)], 254 << 16);
    // The darkest green (g5 = 1) has the same direction as the brightest,
    // up to the 0.001: trunc(255 * 0.03125 / 0.03225) = 247.
    EXPECT_EQ(MP_stencilColorTable[MP_StencilColorIndex(0, 0x0800, 0)], 247 << 8);
    // Grey of any brightness: equal bytes, 255 / sqrt(3) up to the 0.001.
    for (uint16_t v : {uint16_t(0x0800), uint16_t(0x8000), uint16_t(0xFFFF)}) {
        const int e = MP_stencilColorTable[MP_StencilColorIndex(v, v, v)];
        const int r = (e >> 16) & 0xFF, g = (e >> 8) & 0xFF, b = e & 0xFF;
        const double c = (v >> 11) / 32.0;
        EXPECT_EQ(r, g);
        EXPECT_EQ(g, b);
        EXPECT_NEAR(r, 255.0 * c / (std::sqrt(3.0) * c + 0.001), 1.0) << v;
        EXPECT_GE(r, 144);
        EXPECT_LE(r, 147);
    }
}

#ifdef TV_HEAP_COUNTER
// Bytes the program holds on the heap. A pool task object is deleted on its
// worker thread after its result has been reported, so the pools must be idle.
size_t heapBytesInUse()
{
    while (QThreadPool::globalInstance()->activeThreadCount() > 0 || !MP_MT_WorkersIdle())
        QThread::msleep(1);
    return __sanitizer_get_current_allocated_bytes();
}

// A pool thread that starts or ends between two counts changes them. This ends
// the pool's threads and lets it keep exactly one, forever, until destroyed.
class SinglePoolThread
{
public:
    SinglePoolThread()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->waitForDone();
        pool->setExpiryTimeout(-1);
        pool->setMaxThreadCount(1);
    }
    ~SinglePoolThread()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->setMaxThreadCount(maxThreads_);
        pool->setExpiryTimeout(expiry_);
    }

private:
    const int maxThreads_ = QThreadPool::globalInstance()->maxThreadCount();
    const int expiry_ = QThreadPool::globalInstance()->expiryTimeout();
};
#endif

// Start, fill every block the engine keeps, shut down as the program does.
// onFull runs while the engine holds them all, with their size in bytes.
template <typename OnFull>
void runEngineLifetime(OnFull onFull)
{
    MP_UI_Init("", 3);
    size_t held = 0;
    EXPECT_NE(MP_GetBuffer(1 << 20), nullptr);
    held += 1 << 20;
    MP_UI_AllocTexture(7, 64, 32, 6, 0);
    EXPECT_NE(MP_WaitForTexture(7).data, nullptr);
    held += 64 * 32 * 6;
    // A block handed over belongs to the table from then on.
    void *handed = std::malloc(5000);
    MP_UI_SetTexture(1023, 50, 50, handed, 2);
    held += 5000;
    MP_UI_AllocMaskBuffers(40, 30);
    EXPECT_NE(MP_UI_GetMaskImage(), nullptr);
    held += 40 * 30 * 10;
    EXPECT_EQ(MP_allocGeometryBuffers(300, 200), 0);
    MP_UI_CalcPreviewOverlay(33, 21, 10, 20, 30, 0.5f);
    EXPECT_NE(MP_UI_GetPreviewOverlay(), nullptr);
    held += 33 * 21 * 4;
    std::vector<uint16_t> image(size_t(48) * 36 * 3, 30000);
    EXPECT_NE(MP_UI_AllocCreateMaskBuffer(48, 36, image.data(), 1), nullptr);
    held += image.size() * 2;
    // The pre-smoothing holds its work planes only while it runs.
    const int savedFlags = MP_UI_GetPreSmoothFlags();
    MP_UI_SetPreSmoothFlags(0x100 | 0x1000);
    std::vector<uint16_t> smoothed(image.size());
    EXPECT_EQ(MP_calcPrecalcSmooth(1.0f, image.data(), smoothed.data(), 48, 36, 6, 6), MP_SUCCESS);
    MP_UI_SetPreSmoothFlags(savedFlags);
    EXPECT_NE(OpenCLManager::instance(), nullptr);
    onFull(held);

    MP_UI_ReleaseAll();
    OpenCLManager::DeleteInstance();
}

// Under the leak checker a block that the release forgets is still reachable
// through its global and goes unreported, so the heap total is compared: a
// second lifetime must end with exactly the bytes it started with. The first
// one takes the allocations the libraries make once.
TEST_F(EngineInitTest, ReleaseReturnsTheHeapToItsSizeBeforeInit)
{
#ifndef TV_HEAP_COUNTER
    GTEST_SKIP() << "needs the heap counters of an AddressSanitizer build";
#else
    SinglePoolThread onePoolThread;
    runEngineLifetime([](size_t) {});
    const size_t before = heapBytesInUse();
    // The counter sees the engine's blocks (the geometry arrays come on top).
    runEngineLifetime([before](size_t held) { EXPECT_GE(heapBytesInUse(), before + held); });
    EXPECT_EQ(heapBytesInUse(), before);
#endif
}

} // namespace
