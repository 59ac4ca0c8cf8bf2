// Aligning Flowers frame 3 to frame 2 after moving it by (+12, -7), and after
// also turning it by 1 degree (rotation, shift and zoom, quality 1, one pass),
// at the shipped size and at 6000 x 4000 (both frames enlarged with
// `vips resize` before the move). Each case runs beside `align_image_stack -a`
// (hugin-tools) on the same TIFF files, timed as a whole command in the same
// run; our time is the whole job as well (both files read and converted,
// reference map, searches). At the end a table prints our shift next to
// align_image_stack's estimate and the time ratio (target: ours <= 0.5x).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <FreeImage.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "exposure/alignment_search.h"
#include "formats/bitmap_to_rgb48.h"

namespace {

constexpr int kShiftX = 12, kShiftY = -7;

enum Size { Shipped = 0, Large = 1 };
const char *const kSizeName[] = {"1080x720", "6000x4000"};

// The prepared files of one size: the master and the two moved frames.
struct CaseFiles
{
    QString master, shifted, turned;
    bool ok = false;
};

QTemporaryDir &workDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tv_bench_align_XXXXXX"));
    return dir;
}

QString photo(int frame)
{
    return QStringLiteral("%1/brackets/Flowers/Flowers%2.jpg").arg(TV_TESTDATA_DIR).arg(frame);
}

FIBITMAP *loadAny(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    FREE_IMAGE_FORMAT f = FreeImage_GetFileType(p.constData(), 0);
    if (f == FIF_UNKNOWN)
        f = FreeImage_GetFIFFromFilename(p.constData());
    return f == FIF_UNKNOWN ? nullptr : FreeImage_Load(f, p.constData(), 0);
}

bool saveTiff(FIBITMAP *b, const QString &path)
{
    return FreeImage_Save(FIF_TIFF, b, QFile::encodeName(path).constData(), TIFF_NONE);
}

// out(x, y) = in(x - dx, y - dy) after turning by deg about the centre, on
// 24-bit bitmaps (rows addressed top-down), nearest sample, edges repeated.
// The result is a fresh bitmap without the source's metadata.
FIBITMAP *moved(FIBITMAP *in, int dx, int dy, double deg)
{
    const int w = int(FreeImage_GetWidth(in)), h = int(FreeImage_GetHeight(in));
    FIBITMAP *out = FreeImage_Allocate(w, h, 24);
    if (!out)
        return nullptr;
    const double a = deg * M_PI / 180.0, cx = w / 2.0, cy = h / 2.0, c = std::cos(a), s = std::sin(a);
    for (int y = 0; y < h; ++y) {
        BYTE *dst = FreeImage_GetScanLine(out, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const double ux = x - dx - cx, uy = y - dy - cy;
            int sx = int(std::lround(cx + ux * c + uy * s));
            int sy = int(std::lround(cy - ux * s + uy * c));
            sx = std::min(std::max(sx, 0), w - 1);
            sy = std::min(std::max(sy, 0), h - 1);
            const BYTE *src = FreeImage_GetScanLine(in, h - 1 - sy) + sx * 3;
            dst[x * 3 + 0] = src[0];
            dst[x * 3 + 1] = src[1];
            dst[x * 3 + 2] = src[2];
        }
    }
    return out;
}

// Enlarges with `vips resize` (exactly 6000 x 4000 from 1080 x 720).
bool vipsResize(const QString &in, const QString &out)
{
    const QString factor = QString::number(6000.0 / 1080.0, 'g', 12);
    return QProcess::execute(QStringLiteral("vips"), {QStringLiteral("resize"), in, out, factor,
                                                      QStringLiteral("--vscale"), factor}) == 0;
}

const CaseFiles &caseFiles(Size size)
{
    static CaseFiles files[2];
    static bool prepared[2] = {false, false};
    CaseFiles &cf = files[size];
    if (prepared[size])
        return cf;
    prepared[size] = true;
    if (!workDir().isValid())
        return cf;
    const QString dir = workDir().path() + QLatin1Char('/') + QString::fromLatin1(kSizeName[size]);
    QDir().mkpath(dir);
    QString src2 = photo(2), src3 = photo(3);
    if (size == Large) {
        const QString big2 = dir + QStringLiteral("/big2.tif"), big3 = dir + QStringLiteral("/big3.tif");
        if (!vipsResize(src2, big2) || !vipsResize(src3, big3))
            return cf;
        src2 = big2;
        src3 = big3;
    }
    FIBITMAP *m = loadAny(src2);
    FIBITMAP *f = loadAny(src3);
    FIBITMAP *m24 = m ? FreeImage_ConvertTo24Bits(m) : nullptr;
    FIBITMAP *f24 = f ? FreeImage_ConvertTo24Bits(f) : nullptr;
    // Written as plain pixels: the photographs' EXIF blocks would only make
    // every TIFF read complain about tags it does not know.
    FIBITMAP *plain = m24 ? moved(m24, 0, 0, 0.0) : nullptr;
    FIBITMAP *sh = f24 ? moved(f24, kShiftX, kShiftY, 0.0) : nullptr;
    FIBITMAP *tu = f24 ? moved(f24, kShiftX, kShiftY, 1.0) : nullptr;
    cf.master = dir + QStringLiteral("/master.tif");
    cf.shifted = dir + QStringLiteral("/shifted.tif");
    cf.turned = dir + QStringLiteral("/turned.tif");
    cf.ok = plain && sh && tu && saveTiff(plain, cf.master) && saveTiff(sh, cf.shifted) && saveTiff(tu, cf.turned);
    for (FIBITMAP *b : {m, f, m24, f24, plain, sh, tu})
        if (b)
            FreeImage_Unload(b);
    return cf;
}

struct Rgb48
{
    std::vector<uint16_t> rgb;
    int w = 0, h = 0;
};

Rgb48 readRgb48(const QString &path)
{
    Rgb48 im;
    FIBITMAP *b = loadAny(path);
    if (!b)
        return im;
    im.w = int(FreeImage_GetWidth(b));
    im.h = int(FreeImage_GetHeight(b));
    im.rgb.resize(size_t(im.w) * im.h * 3);
    own_FreeImage_ConvertToRGB16(b, im.rgb.data(), false);
    FreeImage_Unload(b);
    return im;
}

// One row of the closing table.
struct Result
{
    double oursSeconds = -1, oursAlignSeconds = -1, theirsSeconds = -1;
    int oursX = 0, oursY = 0;
    double theirsX = NAN, theirsY = NAN, theirsRoll = NAN;
    bool theirsRan = false;
};
std::map<std::pair<int, int>, Result> &results()
{
    static std::map<std::pair<int, int>, Result> r;
    return r;
}

double secondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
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
    const Size size = Size(state.range(0));
    const bool turned = state.range(1) != 0;
    const CaseFiles &cf = caseFiles(size);
    if (!cf.ok) {
        state.SkipWithError("photographs not found or not prepared");
        return;
    }
    int l = 0, t = 0, r = 0, b = 0;
    double total = 0, alignOnly = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Rgb48 master = readRgb48(cf.master);
        Rgb48 e = readRgb48(turned ? cf.turned : cf.shifted);
        if (master.w == 0 || e.w != master.w || e.h != master.h) {
            state.SkipWithError("files not readable");
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<uint8_t> ref(size_t(master.w) * master.h);
        std::vector<uint8_t> scratch(size_t(AlignScratchBytes(master.w, master.h)));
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
        const double all = secondsSince(t0);
        state.SetIterationTime(all);
        total += all;
        alignOnly += secondsSince(t1);
    }
    Result &res = results()[{int(size), int(turned)}];
    res.oursSeconds = total / double(state.iterations());
    res.oursAlignSeconds = alignOnly / double(state.iterations());
    // The crop rectangle's left/top are minus the shift.
    res.oursX = -l;
    res.oursY = -t;
    state.counters["shift_x"] = res.oursX;
    state.counters["shift_y"] = res.oursY;
    state.counters["align_only_ms"] = res.oursAlignSeconds * 1000.0;
}

// align_image_stack's estimate for the second image of its project file: yaw
// and pitch (degrees) over the field of view give the shift in pixels of a
// rectilinear image; roll in degrees. Its angles turn the second image onto
// the first, so the content's shift has the opposite sign (x against yaw, y
// with pitch). A field written "v=0" is linked to the first image's value.
bool parseEstimate(const QString &ptoPath, double *dx, double *dy, double *roll)
{
    QFile f(ptoPath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    auto field = [](const QString &line, const char *name, double *out) {
        const QRegularExpression re(QStringLiteral("\\s%1(-?[0-9.eE+-]+)(\\s|$)").arg(QLatin1String(name)));
        const auto m = re.match(line);
        if (m.hasMatch())
            *out = m.captured(1).toDouble();
        return m.hasMatch();
    };
    double w = 0, v = 0;
    int image = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith(QStringLiteral("i ")))
            continue;
        if (image++ == 0) {
            if (!field(line, "w", &w) || !field(line, "v", &v))
                return false;
            continue;
        }
        double y = 0, p = 0, r = 0;
        if (!field(line, "y", &y) || !field(line, "p", &p) || !field(line, "r", &r))
            return false;
        const double focal = (w / 2.0) / std::tan(v * M_PI / 360.0);
        *dx = -focal * std::tan(y * M_PI / 180.0);
        *dy = focal * std::tan(p * M_PI / 180.0);
        *roll = r;
        return true;
    }
    return false;
}

void BM_AlignImageStack(benchmark::State &state)
{
    const Size size = Size(state.range(0));
    const bool turned = state.range(1) != 0;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("align_image_stack"));
    if (program.isEmpty()) {
        state.SkipWithError("align_image_stack not installed (Debian package hugin-tools)");
        return;
    }
    const CaseFiles &cf = caseFiles(size);
    if (!cf.ok) {
        state.SkipWithError("photographs not found or not prepared");
        return;
    }
    const QString out = workDir().path() + QStringLiteral("/ais_%1_%2").arg(kSizeName[size]).arg(int(turned));
    const QString pto = out + QStringLiteral(".pto");
    double total = 0;
    bool ran = true;
    for (auto _ : state) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const auto t0 = std::chrono::steady_clock::now();
        process.start(program, {QStringLiteral("-a"), out + QStringLiteral("_"), QStringLiteral("-p"), pto,
                                 cf.master, turned ? cf.turned : cf.shifted});
        const bool finished = process.waitForFinished(-1);
        const double s = secondsSince(t0);
        state.SetIterationTime(s);
        total += s;
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            ran = false;
            state.SkipWithError("align_image_stack failed");
            break;
        }
    }
    Result &res = results()[{int(size), int(turned)}];
    res.theirsRan = ran;
    if (!ran || state.iterations() == 0)
        return;
    res.theirsSeconds = total / double(state.iterations());
    if (parseEstimate(pto, &res.theirsX, &res.theirsY, &res.theirsRoll)) {
        state.counters["shift_x"] = res.theirsX;
        state.counters["shift_y"] = res.theirsY;
    }
}

// Ours first, then align_image_stack, for each of the four cases.
void registerCases()
{
    for (int size : {int(Shipped), int(Large)})
        for (int turned : {0, 1}) {
            const QString suffix = QStringLiteral("/%1/%2").arg(kSizeName[size], turned ? "turned" : "shifted");
            benchmark::RegisterBenchmark(("BM_Align" + suffix).toStdString().c_str(), BM_Align)
                ->Args({size, turned})
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_AlignImageStack" + suffix).toStdString().c_str(), BM_AlignImageStack)
                ->Args({size, turned})
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
}

void printTable()
{
    if (results().empty())
        return;
    std::printf("\nMoved by (%+d, %+d); turned cases also by 1 degree. Target: ours <= 0.5x align_image_stack.\n",
                kShiftX, kShiftY);
    std::printf("Turned cases: our figure is the shift stage's residual after the rotation search.\n");
    std::printf("%-10s %-8s %-12s %-26s %10s %10s %8s\n", "size", "case", "our shift", "align_image_stack estimate",
                "ours ms", "theirs ms", "ratio");
    for (const auto &[key, r] : results()) {
        char theirs[64] = "not run";
        if (r.theirsRan && !std::isnan(r.theirsX))
            std::snprintf(theirs, sizeof theirs, "(%+.1f, %+.1f) roll %+.2f", r.theirsX, r.theirsY, r.theirsRoll);
        const double ratio = r.oursSeconds > 0 && r.theirsSeconds > 0 ? r.oursSeconds / r.theirsSeconds : NAN;
        std::printf("%-10s %-8s (%+d, %+d)%*s %-26s %10.1f %10.1f %7.3fx\n", kSizeName[key.first],
                    key.second ? "turned" : "shifted", r.oursX, r.oursY, 1, "", theirs, r.oursSeconds * 1000.0,
                    r.theirsSeconds * 1000.0, ratio);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // QProcess wants an application object for its notifiers.
    QCoreApplication app(argc, argv);
    registerCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
