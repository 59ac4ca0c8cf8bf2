// Helpers of the image writer tests: the engine set up once, a recorder of
// the writer's progress lines, a real photograph as RGB48 and the outside
// tools that read the written files back.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "formats/image_file_writer.h"

namespace writertest {

// MP_UI_Init with 4 threads; once per process.
void initEngine();

struct Line
{
    QString text;
    int severity;
    float fraction;  // negative for a line without a stage fraction
};

// Collects what a writer reports.
struct ProgressRecorder
{
    std::vector<Line> lines;
    std::vector<float> fractions;  // progress() calls

    ImageWriterProgress progress();
    QStringList texts(int severity) const;
};

// An RGB48 photograph (top row first).
struct Photo
{
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
};
// The middle exposure of the "Flowers" bracket, each 8-bit value v widened to
// v * 257 so that the 16-bit paths carry non-zero low bytes.
const Photo &flowers();
// The camera JPEG with EXIF data and an sRGB ICC profile (Nikon D70).
QString metadataSourcePhoto();

// Runs an outside program; its standard output, or a null string when the
// program is missing or fails.
QString runTool(const QString &program, const QStringList &arguments);
// exiftool -j -n -G1 of the file as one JSON object; empty without exiftool.
QJsonObject exifOf(const QString &path);
// Per-band means of the file as vips reads it (band 0 first); empty without vips.
std::vector<double> vipsBandMeans(const QString &path);
// Per-band minimum and maximum as vips reads them.
std::vector<std::pair<double, double>> vipsBandRanges(const QString &path);

// Entries of the folder other than the given names (hidden ones included).
QStringList otherEntries(const QString &folder, const QStringList &expected);

} // namespace writertest
