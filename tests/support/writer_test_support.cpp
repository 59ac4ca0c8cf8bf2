/*
 * Gives writer tests their input photograph and a record of reported progress, and reads written
 * files back through exiftool and vips. The engine set-up and the photograph are each made once
 * per process under a once flag. The outside tools share runTool, whose null string for failure
 * turns into empty objects and lists further up, so a caller can tell a missing tool from a bad
 * file only by asking for the program itself.
 */
#include "tests/support/writer_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <mutex>

#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "formats/bitmap_to_rgb48.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"

namespace writertest {

void initEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        MP_UI_Init("", 4);
        MP_UI_SetDebugOutput(0);
    });
}

ImageWriterProgress ProgressRecorder::progress()
{
    // The callbacks hold this recorder's address, so it must outlive the returned object and stay
    // where it is.
    ImageWriterProgress p;
    p.report = [this](const QString &text, int severity, float fraction) {
        lines.push_back({text, severity, fraction});
    };
    p.reportText = [this](const QString &text, int severity) { lines.push_back({text, severity, -1.0f}); };
    p.progress = [this](float fraction) { fractions.push_back(fraction); };
    return p;
}

QStringList ProgressRecorder::texts(int severity) const
{
    QStringList out;
    for (const Line &l : lines)
        if (l.severity == severity && !l.text.isEmpty())
            out << l.text;
    return out;
}

const Photo &flowers()
{
    static Photo photo;
    static std::once_flag once;
    std::call_once(once, [] {
        const QString path = TestEnv::testDataDir() + "/brackets/Flowers/Flowers2.jpg";
        // A failed load still uses up the once flag: the photo then stays 0 by 0 without pixels
        // for the whole process.
        FIBITMAP *bitmap = QtFreeImage_Load(FIF_JPEG, path, 0);
        if (!bitmap)
            return;
        photo.width = int(FreeImage_GetWidth(bitmap));
        photo.height = int(FreeImage_GetHeight(bitmap));
        photo.pixels.resize(size_t(photo.width) * size_t(photo.height) * 3);
        own_FreeImage_ConvertToRGB16(bitmap, photo.pixels.data(), false);
        FreeImage_Unload(bitmap);
        // The high byte is copied into the low one: 51200 gives 200, and 200 * 257 is 51400
        // (0xC8C8).
        for (uint16_t &v : photo.pixels)
            v = uint16_t((v >> 8) * 257);
    });
    return photo;
}

QString metadataSourcePhoto()
{
    return TestEnv::testDataDir() + "/exif/camera/Nikon_D70.jpg";
}

QString runTool(const QString &program, const QStringList &arguments)
{
    if (!TestEnv::haveProgram(program))
        return QString();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Null means failure here, so a tool that succeeds without printing must give an empty string
    // that is not null.
    return out.isNull() ? QStringLiteral("") : out;
}

QJsonObject exifOf(const QString &path)
{
    const QString out = runTool("exiftool", {"-j", "-n", "-G1", path});
    // A null output parses to an empty array, which ends as an empty object.
    const QJsonArray array = QJsonDocument::fromJson(out.toUtf8()).array();
    return array.isEmpty() ? QJsonObject() : array.first().toObject();
}

namespace {

// vips stats rows: all bands, then one row per band; columns min, max, sum,
// sum of squares, mean, deviation, ...
std::vector<QStringList> vipsStats(const QString &path)
{
    std::vector<QStringList> rows;
    if (!TestEnv::haveProgram("vips"))
        return rows;
    const QString csv = TestEnv::makeTempDir("vips") + "/stats.csv";
    if (runTool("vips", {"stats", path, csv}).isNull())
        return rows;
    QFile file(csv);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i)
        rows.push_back(lines[i].split('\t'));
    return rows;
}

} // namespace

std::vector<double> vipsBandMeans(const QString &path)
{
    std::vector<double> means;
    for (const QStringList &row : vipsStats(path))
        means.push_back(row.value(4).toDouble());
    return means;
}

std::vector<std::pair<double, double>> vipsBandRanges(const QString &path)
{
    std::vector<std::pair<double, double>> ranges;
    for (const QStringList &row : vipsStats(path))
        ranges.emplace_back(row.value(0).toDouble(), row.value(1).toDouble());
    return ranges;
}

QStringList otherEntries(const QString &folder, const QStringList &expected)
{
    // Hidden entries must be asked for explicitly, otherwise a leftover dot file would go
    // unnoticed.
    QStringList rest = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &e : expected)
        rest.removeAll(e);
    return rest;
}

} // namespace writertest
