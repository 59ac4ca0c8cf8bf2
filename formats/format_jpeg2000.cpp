// JPEG 2000: 16-bit ".jp2".
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Declares one row that both loads and saves; its fixed flags of 0 leave the encoder at
// FreeImage's defaults, whatever the user's options hold.
extern const ImageFormatFamily kJpeg2000Family;

namespace {

constexpr ImageFileFormat kRows[] = {
    {".jp2", 16, FIF_JP2, nullptr, SaveFlagSource::Fixed, 0, false, true, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als 16-Bit .jp2 gespeichert."), "Jpeg 16-Bit (*.jp2)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "Jpeg 16-Bit (*.jp2)"), nullptr},
};

} // namespace

const ImageFormatFamily kJpeg2000Family = {"JPEG 2000", kRows, int(std::size(kRows))};
