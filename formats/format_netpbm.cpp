// Netpbm: the 16-bit pixmap ".ppm" and the 32-bit float map ".pfm", both
// without metadata.
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Declares two rows that load and save, told apart by bit depth and FreeImage plugin; both take
// fixed flags of 0, so no user option changes their save flags.
extern const ImageFormatFamily kNetpbmFamily;

namespace {

// The null batch label keeps .ppm out of the batch window, while .pfm has one.
constexpr ImageFileFormat kRows[] = {
    {".ppm", 16, FIF_PPMRAW, nullptr, SaveFlagSource::Fixed, 0, false, false, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .ppm gespeichert."), "PPM 16-Bit (*.ppm)", nullptr,
     nullptr},
    {".pfm", 32, FIF_PFM, nullptr, SaveFlagSource::Fixed, 0, false, false, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 32-Bit .pfm gespeichert."), "Portable Floatmap 32-Bit (*.pfm)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "Portable Floatmap 32-Bit (*.pfm)"), nullptr},
};

} // namespace

const ImageFormatFamily kNetpbmFamily = {"Netpbm", kRows, int(std::size(kRows))};
