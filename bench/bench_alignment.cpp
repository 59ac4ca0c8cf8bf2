// Aligning Flowers frame 3 to frame 2 after moving it by (+12, -7), and after
// also turning it by 1 degree (rotation, shift and zoom, quality 1, one pass),
// at the shipped size. Prints the shift found (the crop rectangle's left/top
// are minus the shift).
#include <benchmark/benchmark.h>

#include <QString>

#include <FreeImage.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/alignment_search.h"
#include "exposure/bitmap_to_rgb48.h"

namespace {

struct Image
{
    std::vector<uint16_t> rgb;
    int w = 0, h = 0;
};

Image load(int frame)
{
    Image im;
    const QByteArray path =
        QStringLiteral("%1/brackets/Flowers/Flowers%2.jpg").arg(TV_TESTDATA_DIR).arg(frame).toLocal8Bit();
    FIBITMAP *b = FreeImage_Load(FIF_JPEG, path.constData(), 0);
    if (!b)
        return im;
    im.w = int(FreeImage_GetWidth(b));
    im.h = int(FreeImage_GetHeight(b));
    im.rgb.resize(size_t(im.w) * im.h * 3);
    own_FreeImage_ConvertToRGB16(b, im.rgb.data(), false);
    FreeImage_Unload(b);
    return im;
}

// out(x, y) = in(x - dx, y - dy) after turning by deg about the centre.
Image moved(const Image &in, int dx, int dy, double deg)
{
    Image out = in;
    const double a = deg * M_PI / 180.0, cx = in.w / 2.0, cy = in.h / 2.0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double ux = x - dx - cx, uy = y - dy - cy;
            int sx = int(std::lround(cx + ux * std::cos(a) + uy * std::sin(a)));
            int sy = int(std::lround(cy - ux * std::sin(a) + uy * std::cos(a)));
            sx = std::min(std::max(sx, 0), in.w - 1);
            sy = std::min(std::max(sy, 0), in.h - 1);
            for (int c = 0; c < 3; ++c)
                out.rgb[(size_t(y) * in.w + x) * 3 + c] = in.rgb[(size_t(sy) * in.w + sx) * 3 + c];
        }
    return out;
}

void BM_Align(benchmark::State &state)
{
    static bool init = [] {
        MP_UI_Init("", 1);
        MP_UI_SetDebugOutput(0);
        return true;
    }();
    (void)init;
    MP_UI_SetAlignQuality(1);
    MP_UI_CalcZoomTable(1);
    const bool turned = state.range(0) != 0;
    const Image master = load(2), frame = load(3);
    if (master.w == 0 || frame.w == 0) {
        state.SkipWithError("photographs not found");
        return;
    }
    const Image input = moved(frame, 12, -7, turned ? 1.0 : 0.0);
    std::vector<uint8_t> ref(size_t(master.w) * master.h), scratch(size_t(AlignScratchBytes(master.w, master.h)));
    int l = 0, t = 0, r = 0, b = 0;
    for (auto _ : state) {
        Image e = input;
        float before = 0, after = 0;
        BuildAlignReferenceMap(master.rgb.data(), master.w, master.h, ref.data(), scratch.data());
        if (turned)
            AlignRotate(1, scratch.data(), master.rgb.data(), e.rgb.data(), e.w, e.h, 1, 0, 0, 0, &before, &after, &l,
                        &t, &r, &b, ref.data());
        AlignScroll(scratch.data(), master.rgb.data(), e.rgb.data(), e.w, e.h, 0, 1.0f, &before, &after, &l, &t, &r,
                    &b, ref.data());
        if (turned) {
            int zl, zt, zr, zb;
            AlignZoom(1, scratch.data(), master.rgb.data(), e.rgb.data(), e.w, e.h, 1, 0, 0, 0, &before, &after, &zl,
                      &zt, &zr, &zb, ref.data());
        }
        benchmark::DoNotOptimize(e.rgb.data());
    }
    std::printf("%s: shift found (%+d, %+d), moved by (+12, -7)\n", turned ? "turned 1 deg" : "shift only", -l, -t);
}
BENCHMARK(BM_Align)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
