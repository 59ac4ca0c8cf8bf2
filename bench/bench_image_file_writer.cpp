// Writing a 6000 x 4000 RGB48 result through the image file writer as 16-bit
// TIFF (uncompressed and LZW) and as 8-bit JPEG, beside FreeImage's own save
// of the same pixels already converted into a bitmap, in the same folder and
// the same run, and beside that save through the temporary file, sync and
// rename. Target: the writer adds less than 30 % to FreeImage's save; the
// JpegAgainstFreeImageSave rows print that ratio with the load average.
// The writer's own work alone (pixel conversion into an existing bitmap and
// the thumbnail) is measured too: on virtual machines that back fresh memory
// lazily, the first touch of the new 144 MB bitmap can cost more than both.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "formats/qt_freeimage.h"
#include "formats/image_file_writer.h"

namespace {

const int kW = 6000, kH = 4000;

struct Fixture
{
    QTemporaryDir dir;
    std::vector<uint16_t> image;
    FIBITMAP *rgb16 = nullptr;
    FIBITMAP *rgb24 = nullptr;

    Fixture()
    {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_UI_SetDebugOutput(0);
        // A gradient with noise: photograph-like work for LZW and JPEG.
        image.resize(size_t(kW) * kH * 3);
        uint32_t s = 12345;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                s = s * 214013u + 2531011u;
                const int noise = int((s >> 16) & 255);
                uint16_t *p = &image[(size_t(y) * kW + x) * 3];
                p[0] = uint16_t((x * 10 + noise) & 0xFFFF);
                p[1] = uint16_t((y * 15 + noise) & 0xFFFF);
                p[2] = uint16_t(((x + y) * 6 + noise) & 0xFFFF);
            }
        rgb16 = CreateBitmapFromRGB48(image.data(), kW, kH, 16, nullptr);
        rgb24 = CreateBitmapFromRGB48(image.data(), kW, kH, 8, nullptr);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

struct Case
{
    const char *name;
    int tiffIndex;  // options: 0 none, 3 LZW
    FREE_IMAGE_FORMAT fif;
    int freeImageFlags;
    bool eightBit;
};
const Case kCases[] = {
    {"out.tiff", 0, FIF_TIFF, TIFF_NONE, false},
    {"out.tiff", 3, FIF_TIFF, TIFF_LZW, false},
    {"out.jpg", 0, FIF_JPEG, 95, true},
};

void BM_WriteImageFile(benchmark::State &state)
{
    Fixture &f = fixture();
    const Case &c = kCases[state.range(0)];
    ImageWriteRequest request;
    request.fileName = f.dir.path() + "/ours-" + c.name;
    request.buffer = f.image.data();
    request.width = kW;
    request.height = kH;
    ImageWriterEnvironment env;
    env.options.tifCompressionIndex = c.tiffIndex;
    env.progress = ImageWriterProgress();
    for (auto _ : state) {
        if (WriteImageFile(request, env) != ImageWriteStatus::Ok)
            state.SkipWithError("write failed");
    }
}

void BM_FreeImageSaveConverted(benchmark::State &state)
{
    Fixture &f = fixture();
    const Case &c = kCases[state.range(0)];
    const QString path = f.dir.path() + "/plain-" + c.name;
    for (auto _ : state) {
        if (!QtFreeImage_Save(c.fif, c.eightBit ? f.rgb24 : f.rgb16, path, c.freeImageFlags))
            state.SkipWithError("save failed");
    }
}

// The same save through the temporary file, sync and rename that every
// write of the program takes: what is left over is the conversion proper.
void BM_FreeImageSaveConvertedAtomically(benchmark::State &state)
{
    Fixture &f = fixture();
    const Case &c = kCases[state.range(0)];
    const QString path = f.dir.path() + "/atomic-" + c.name;
    for (auto _ : state) {
        if (!SaveBitmapAtomically(c.fif, c.eightBit ? f.rgb24 : f.rgb16, path, c.freeImageFlags))
            state.SkipWithError("save failed");
    }
}

// Conversion into the already allocated bitmap and the thumbnail: the work
// the writer adds on top of allocating the bitmap and saving it.
void BM_ConversionAndThumbnail(benchmark::State &state)
{
    Fixture &f = fixture();
    FIBITMAP *bitmap = state.range(0) == 2 ? f.rgb24 : f.rgb16;
    for (auto _ : state) {
        ConvertRGB48RowsToBitmap(f.image.data(), kW, kH, bitmap, 0, kH);
        FIBITMAP *thumbnail = MakeWriterThumbnail(bitmap);
        benchmark::DoNotOptimize(thumbnail);
        FreeImage_Unload(thumbnail);
    }
}

// The photograph the batch writes on the main road: a real photo enlarged to
// 6000 x 4000 with grain (as RGB48 and as the 24-bit bitmap of its high
// bytes), written with a camera's metadata.
struct Photo
{
    std::vector<uint16_t> image;
    FIBITMAP *rgb24 = nullptr;

    Photo()
    {
        fixture();
        FIBITMAP *small = QtFreeImage_Load(FIF_JPEG, QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg"), 0);
        rgb24 = small ? FreeImage_Rescale(small, kW, kH, FILTER_BICUBIC) : FreeImage_Allocate(kW, kH, 24);
        if (small)
            FreeImage_Unload(small);
        image.resize(size_t(kW) * kH * 3);
        uint32_t s = 65;
        for (int y = 0; y < kH; ++y) {
            BYTE *line = FreeImage_GetScanLine(rgb24, kH - 1 - y);
            uint16_t *row = &image[size_t(y) * kW * 3];
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 3; ++c) {
                    s = s * 214013u + 2531011u;
                    const int v = std::clamp(int(line[x * 3 + 2 - c]) + int((s >> 16) % 25) - 12, 0, 255);
                    line[x * 3 + 2 - c] = BYTE(v);
                    row[x * 3 + c] = uint16_t(v * 256 + ((s >> 8) & 0xFF));
                }
        }
    }
};

Photo &photo()
{
    static Photo p;
    return p;
}

// The writer's JPEG (quality 95 from the options) against FreeImage's own
// save of the same pixels as a 24-bit bitmap, the two alternating in every
// iteration so that both see the same load. Arguments: 0 the noisy gradient
// without metadata, 1 the photograph with grain and a camera's metadata, as
// the batch writes it. Target: ratio at most 1.3.
void BM_JpegAgainstFreeImageSave(benchmark::State &state)
{
    const bool real = state.range(0) == 1;
    const uint16_t *image = real ? photo().image.data() : fixture().image.data();
    FIBITMAP *rgb24 = real ? photo().rgb24 : fixture().rgb24;
    Fixture &f = fixture();
    ImageWriteRequest request;
    request.fileName = f.dir.path() + "/ratio-ours.jpg";
    request.buffer = image;
    request.width = kW;
    request.height = kH;
    if (real)
        request.metadataSourceFile = QStringLiteral(TV_TESTDATA_DIR "/exif/camera/Canon_40D.jpg");
    ImageWriterEnvironment env;
    env.progress = ImageWriterProgress();
    const QString plain = f.dir.path() + "/ratio-plain.jpg";
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        double t = MP_GetTime();
        if (WriteImageFile(request, env) != ImageWriteStatus::Ok)
            state.SkipWithError("write failed");
        ours += MP_GetElapsedTime(t);
        t = MP_GetTime();
        if (!QtFreeImage_Save(FIF_JPEG, rgb24, plain, 95))
            state.SkipWithError("save failed");
        theirs += MP_GetElapsedTime(t);
    }
    const double n = double(state.iterations());
    double load[1] = {0};
    getloadavg(load, 1);
    state.counters["ours_ms"] = ours / n;
    state.counters["freeimage_ms"] = theirs / n;
    state.counters["ratio"] = ours / theirs;
    state.counters["target"] = 1.3;
    state.counters["load1"] = load[0];
}

} // namespace

// Arguments: 0 16-bit TIFF uncompressed, 1 16-bit TIFF LZW, 2 8-bit JPEG.
BENCHMARK(BM_WriteImageFile)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeImageSaveConverted)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConversionAndThumbnail)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeImageSaveConvertedAtomically)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_JpegAgainstFreeImageSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
