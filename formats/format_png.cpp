// PNG: 16-bit ".png" and the 8-bit ".pn8" (written as ".png"), with the
// options' compression and interlacing.
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Describes two ways of writing PNG through the same FreeImage plugin and turns the compression
// and interlace settings into save flags. The ending picks the row, and ImageSaveFlags then calls
// PngSaveFlags for it.
extern const ImageFormatFamily kPngFamily;

const SSaveOption kPngCompressionOption = {0, 3, 2};
const SSaveOption kPngInterlaceOption = {0, 1, 0};

namespace {

// The .pn8 row only saves, and its null filter and labels keep it out of the dialogs.
constexpr ImageFileFormat kRows[] = {
    {".pn8", 8, FIF_PNG, ".png", SaveFlagSource::Png8Option, 0, false, true, false, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .png gespeichert."), nullptr, nullptr, nullptr},
    {".png", 16, FIF_PNG, nullptr, SaveFlagSource::PngOption, 0, false, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .png gespeichert."), "PNG 16-Bit (*.png)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "PNG 16-Bit (*.png)"), nullptr},
};

} // namespace

const ImageFormatFamily kPngFamily = {"PNG", kRows, int(std::size(kRows))};

int PngSaveFlags(const SFileFormatOptions &options)
{
    int flags = 0;
    switch (options.pngCompressionIndex) {
    case 0: flags = PNG_Z_NO_COMPRESSION; break;
    case 1: flags = PNG_Z_BEST_SPEED; break;
    case 2: flags = PNG_Z_DEFAULT_COMPRESSION; break;
    case 3: flags = PNG_Z_BEST_COMPRESSION; break;
    // An index outside 0..3 falls back to FreeImage's default flags instead of failing.
    default: flags = 0; break;
    }
    // Interlacing is a separate bit, so it combines with whichever level was chosen.
    if (options.pngInterlaced)
        flags |= PNG_INTERLACED;
    return flags;
}
