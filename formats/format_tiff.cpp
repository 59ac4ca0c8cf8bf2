// TIFF: 8-bit ".tif", 16-bit ".tiff" and 32-bit float ".tif32" (written as
// ".tif"), with the options' compression.
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Describes the TIFF variants as table rows and turns the compression option's index into
// FreeImage save flags. The extern declaration gives the const family external linkage; without it
// the definition below would be local to this file.
extern const ImageFormatFamily kTiffFamily;

const SSaveOption kTiffCompressionOption = {0, 3, 3};

namespace {

// The 32-bit row has a null last text, so readers of that field must allow for null.
constexpr ImageFileFormat kRows[] = {
    {".tif", 8, FIF_TIFF, nullptr, SaveFlagSource::TiffOption, 0, true, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 8-Bit .tif gespeichert."), "TIF 8-Bit (*.tif)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "TIF 8-Bit (*.tif)"),
     QT_TRANSLATE_NOOP("HDROptionsWindow", "TIF 8-Bit (*.tif)")},
    {".tiff", 16, FIF_TIFF, nullptr, SaveFlagSource::TiffOption, 0, true, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .tiff gespeichert."), "TIFF 16-Bit (*.tiff)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 16-Bit (*.tiff)"),
     QT_TRANSLATE_NOOP("HDROptionsWindow", "TIFF 16-Bit (*.tiff)")},
    {".tif32", 32, FIF_TIFF, ".tif", SaveFlagSource::TiffOption, 0, false, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .tif32 gespeichert."), "TIFF 32-Bit (*.tif32 *.tif)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "TIFF 32-Bit (*.tif32)"), nullptr},
};

} // namespace

// The row count follows the table, so a new row needs no change here.
const ImageFormatFamily kTiffFamily = {"TIFF", kRows, int(std::size(kRows))};

int TiffCompressionFlags(int index)
{
    switch (index) {
    case 0: return TIFF_NONE;
    case 1: return TIFF_PACKBITS;
    case 2: return TIFF_DEFLATE;
    case 3: return TIFF_LZW;
    // An index outside 0 to 3 leaves the choice to FreeImage's default, unlike index 0, which asks
    // for no compression.
    default: return 0;
    }
}
