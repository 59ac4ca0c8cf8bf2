// The before-and-after movie of a 24-megapixel result (OldHouse2.jpg enlarged
// to 6000 x 4000 by vips, or by FreeImage when vips is missing): the whole
// export (14 composed frames, scaled, JPEG-encoded by the image writer, and
// the container), beside ffmpeg making 14 scaled, padded MJPEG frames of the
// same raw RGB48 picture in one run. Target: at most 1.5 times ffmpeg's time.
// Without ffmpeg its case is skipped and only our time is reported.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/before_after_export.h"

namespace {

// The ffmpeg case spells this size out again as 6000x4000, and the vips factors contain it too, so
// all of them must change together.
const int kW = 6000, kH = 4000;

// Holds the one picture that both cases read, as samples in memory and as a raw file with the same
// bytes. The temporary directory also takes the movies and is deleted together with the fixture.
struct Fixture
{
    QTemporaryDir dir;
    std::vector<uint16_t> image;
    QString raw;
    bool enlargedByVips = false;

    Fixture()
    {
        MP_UI_Init("", QThread::idealThreadCount());
        MP_UI_SetDebugOutput(0);
        const QString photo = QStringLiteral(TV_TESTDATA_DIR "/brackets/OldHouse/OldHouse2.jpg");
        const QString big = dir.filePath(QStringLiteral("big.png"));
        if (!QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty()) {
            QProcess vips;
            // The factors fit a 1080 x 720 photo: 6000 / 1080 and 4000 / 720 are both about 5.556.
            // A result of another size is corrected by the rescale further down.
            vips.start(QStringLiteral("vips"), {QStringLiteral("resize"), photo, big, QString::number(6000.0 / 1080.0),
                                                QStringLiteral("--vscale"), QString::number(4000.0 / 720.0)});
            // The exit code counts only once the process has ended within two minutes. Otherwise
            // the flag stays false and the small JPEG is loaded and enlarged here.
            enlargedByVips = vips.waitForFinished(120000) && vips.exitCode() == 0;
        }
        FIBITMAP *loaded = enlargedByVips ? QtFreeImage_Load(FIF_PNG, big, 0) : QtFreeImage_Load(FIF_JPEG, photo, 0);
        const bool otherSize =
            loaded && (FreeImage_GetWidth(loaded) != unsigned(kW) || FreeImage_GetHeight(loaded) != unsigned(kH));
        // When the size already fits, sized is the same pointer as loaded, not a copy. A failed
        // load leaves sized and rgb null, the copy loop does not run, and the picture stays black.
        FIBITMAP *sized = otherSize ? FreeImage_Rescale(loaded, kW, kH, FILTER_BILINEAR) : loaded;
        FIBITMAP *rgb = sized ? FreeImage_ConvertTo24Bits(sized) : nullptr;
        image.resize(size_t(kW) * kH * 3);
        for (int y = 0; rgb && y < kH; ++y) {
            // FreeImage stores rows bottom-up, so picture row 0 comes from scanline 3999.
            const BYTE *line = FreeImage_GetScanLine(rgb, kH - 1 - y);
            for (int x = 0; x < kW; ++x) {
                uint16_t *p = &image[(size_t(y) * kW + x) * 3];
                // Multiplying by 257 spreads 8 bits over the full 16-bit range: 255 becomes 65535
                // and 128 becomes 32896. The FI_RGBA indices follow the platform's byte order.
                p[0] = uint16_t(line[x * 3 + FI_RGBA_RED] * 257);
                p[1] = uint16_t(line[x * 3 + FI_RGBA_GREEN] * 257);
                p[2] = uint16_t(line[x * 3 + FI_RGBA_BLUE] * 257);
            }
        }
        FreeImage_Unload(rgb);
        // Without this comparison a picture that needed no rescale would be freed twice.
        if (sized != loaded)
            FreeImage_Unload(sized);
        FreeImage_Unload(loaded);
        raw = dir.filePath(QStringLiteral("picture.rgb48"));
        QFile out(raw);
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char *>(image.data()), qint64(image.size() * sizeof(uint16_t)));
    }
};

Fixture &fixture()
{
    // Built on the first call, which each case makes before its timed loop, so loading and
    // enlarging are not measured.
    static Fixture f;
    return f;
}

void BM_BeforeAfterMovie(benchmark::State &state)
{
    Fixture &f = fixture();
    SBeforeAfterImages images;
    // Result and source share one buffer, since only the cost of the export matters here, not a
    // visible difference.
    images.result = f.image.data();
    images.source = f.image.data();
    images.width = images.sourceWidth = kW;
    images.height = images.sourceHeight = kH;
    SCropData subtitle;
    subtitle.bIsCropUsed = true;
    subtitle.bHasBackground = true;
    subtitle.eTextSize = 0;
    subtitle.strText = QStringLiteral("Old house - Ann");
    ImageWriterEnvironment environment;
    environment.progress = {};
    const QString movie = f.dir.filePath(QStringLiteral("ours.mov"));
    for (auto _ : state) {
        const BeforeAfterExportStatus status =
            WriteBeforeAfterMovie(images, 80, subtitle, movie, environment, nullptr, nullptr);
        if (status != BeforeAfterExportStatus::Ok)
            state.SkipWithError("the movie was not written");
    }
    state.SetLabel(f.enlargedByVips ? "enlarged by vips" : "enlarged by FreeImage (no vips)");
}

void BM_FfmpegMjpegFrames(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        state.SkipWithError("ffmpeg is not installed (Debian package ffmpeg)");
        return;
    }
    Fixture &f = fixture();
    const QString movie = f.dir.filePath(QStringLiteral("ffmpeg.mov"));
    for (auto _ : state) {
        QProcess ffmpeg;
        // Looping the input 13 more times gives 14 frames. 6000 x 4000 scaled to a width of 800 is
        // 533 high; the pad to 600 puts 33 rows above and 34 below. -y lets later iterations
        // overwrite the movie.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb48le", "-s", "6000x4000",
                      "-stream_loop", "13", "-i", f.raw, "-vf", "scale=800:533,pad=800:600:0:33", "-c:v", "mjpeg",
                      "-q:v", "4", movie});
        if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg failed");
    }
}

// Wall time is needed because ffmpeg works in a child process, whose CPU time the benchmark's own
// thread does not show.
BENCHMARK(BM_BeforeAfterMovie)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FfmpegMjpegFrames)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Both variables must be set before QApplication is constructed, as it picks its platform
    // plugin then. The temporary HOME keeps the user's own files out of the run.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The subtitle is drawn with the application's fonts.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
