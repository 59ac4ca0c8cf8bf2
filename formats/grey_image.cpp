/*
 * Supplies the save dialog's filters for grey pictures and repeats one channel three times for the
 * writer.
 */
#include "formats/grey_image.h"

#include <QRegularExpression>

#include <cstdlib>

#include "formats/format_registry.h"

QString GreyImageFilterList()
{
    return FormatListFilter(EFormatList::GreySaveDialog);
}

QString GreyImagePreselectedFilter()
{
    // The .tiff row must stay registered, as its filter is read straight from the lookup.
    return QLatin1String(FindImageFileFormat(QStringLiteral(".tiff"))->saveFilter);
}

QString FilterEnding(const QString &filter)
{
    // Stops at a blank or bracket, so "(*.tif32 *.tif)" gives ".tif32".
    static const QRegularExpression pattern(QStringLiteral("\\(\\*(\\.[^ )]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

uint16_t *CreateGreyRGB48(const uint16_t *source, size_t count, int samplesPerPixel, int channel)
{
    if (!source || count == 0)
        return nullptr;
    uint16_t *grey = static_cast<uint16_t *>(std::malloc(count * 3 * sizeof(uint16_t)));
    if (!grey)
        return nullptr;
    for (size_t i = 0; i < count; ++i) {
        // Samples are interleaved: with 4 per pixel, channel 2 of pixel 5 is source[22].
        const uint16_t g = source[i * size_t(samplesPerPixel) + size_t(channel)];
        grey[i * 3] = g;
        grey[i * 3 + 1] = g;
        grey[i * 3 + 2] = g;
    }
    return grey;
}
