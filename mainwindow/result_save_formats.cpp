// The result's save formats and the print placement.
#include "mainwindow/result_save_formats.h"

namespace {

// The save formats by index, the order of the stored "lastSavedFormat".
const struct
{
    const char *ending;
    const char *filter;
} kSaveFormats[] = {
    {".tif", "TIF 8-Bit (*.tif)"},
    {".jpg", "Jpeg 8-Bit (*.jpg)"},
    {".tiff", "TIFF 16-Bit (*.tiff)"},
    {".hdr", "Radiance RGBE (*.hdr)"},
    {".exr", "Open EXR (*.exr)"},
    {".tif32", "TIFF 32-Bit (*.tif32 *.tif)"},
    {".pfm", "Portable Floatmap 32-Bit (*.pfm)"},
    {".png", "PNG 16-Bit (*.png)"},
    {".jp2", "Jpeg 16-Bit (*.jp2)"},
    {".ppm", "PPM 16-Bit (*.ppm)"},
};

} // namespace

int ResultSaveFormatIndex(const QString &fileName)
{
    const QString lower = fileName.toLower();
    for (int i = 0; i < int(sizeof(kSaveFormats) / sizeof(kSaveFormats[0])); ++i)
        if (lower.endsWith(QLatin1String(kSaveFormats[i].ending)))
            return i;
    return -1;
}

QString ResultSaveFormatFilter(int index)
{
    if (index < 0 || index >= int(sizeof(kSaveFormats) / sizeof(kSaveFormats[0])))
        return QString();
    return QLatin1String(kSaveFormats[index].filter);
}

QRect PrintImageRect(const QRect &viewport, int width, int height)
{
    if (width <= 0 || height <= 0 || viewport.width() <= 0 || viewport.height() <= 0)
        return QRect();
    // Fit (width, height) into the viewport, aspect kept, fractions dropped;
    // 64-bit products so that large images cannot overflow.
    const qint64 vw = viewport.width(), vh = viewport.height();
    qint64 sw = vh * width / height, sh = vh;
    if (sw > vw) {
        sw = vw;
        sh = vw * height / width;
    }
    const qint64 x = viewport.left() + (vw - sw) / 2 + sw * 5 / 100;
    const qint64 y = viewport.top() + (vh - sh) / 2 + sh * 5 / 100;
    return QRect(int(x), int(y), int(sw * 90 / 100), int(sh * 90 / 100));
}

