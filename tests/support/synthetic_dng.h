// Writes small DNG files for the RAW tests and benchmarks: one 16-bit RGGB
// mosaic (uncompressed, in a sub-image), an optional 8-bit RGB or JPEG
// preview as the main image, a colour matrix that makes the camera space
// linear sRGB, the camera's neutral, an orientation and a few EXIF values.
// No camera file is needed: the mosaic is made from any picture.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct SSyntheticDng
{
    enum class EPreview
    {
        None,
        Bitmap,  // uncompressed 8-bit RGB
        Jpeg,    // a JPEG stream (previewJpeg)
    };

    int width = 0;
    int height = 0;
    // width x height sensor values, row by row, RGGB from the top left.
    std::vector<uint16_t> mosaic;
    // What the raw sub-image's header declares; 0 takes width / height.
    uint32_t declaredWidth = 0;
    uint32_t declaredHeight = 0;
    uint32_t blackLevel = 0;
    uint32_t whiteLevel = 65535;
    double neutral[3] = {1.0, 1.0, 1.0};
    int orientation = 1;

    EPreview preview = EPreview::None;
    int previewWidth = 0;
    int previewHeight = 0;
    std::vector<uint8_t> previewRgb;  // Bitmap: previewWidth x previewHeight x 3
    QByteArray previewJpeg;           // Jpeg: a complete JPEG file

    QString make = QStringLiteral("Tavorin");
    QString model = QStringLiteral("Synthetic DNG");
    int iso = 200;
    uint32_t exposureNum = 1, exposureDen = 125;
    uint32_t fNumberNum = 56, fNumberDen = 10;
    uint32_t focalNum = 35, focalDen = 1;
    QString dateTime = QStringLiteral("2024:05:17 10:30:00");
};

// The mosaic of an interleaved RGB picture (width x height x 3 values): the
// red, green or blue value of each pixel by its place in the RGGB pattern.
std::vector<uint16_t> MosaicRggb(const uint16_t *rgb, int width, int height);

// The file's bytes.
QByteArray BuildSyntheticDng(const SSyntheticDng &dng);
// Written atomically (temporary file and rename); false when writing failed.
bool WriteSyntheticDng(const SSyntheticDng &dng, const QString &path);

// A DNG of a photograph as a camera would have taken it: the photo's 8-bit
// values times 257 as linear sensor values, mosaiced, with the photo as JPEG
// preview (at most previewSide pixels on its longer side, 0 for none).
// Empty when the photo does not load.
QByteArray SyntheticDngFromPhoto(const QString &photoPath, int previewSide = 1024);
