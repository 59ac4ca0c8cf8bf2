// Radiance RGBE: 32-bit ".hdr", without metadata.
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Declares one row that loads and saves 32-bit float RGB; its fixed flags of 0 ignore the user's
// options, and the null last label keeps it out of send-to.
extern const ImageFormatFamily kRadianceFamily;

namespace {

constexpr ImageFileFormat kRows[] = {
    {".hdr", 32, FIF_HDR, nullptr, SaveFlagSource::Fixed, 0, false, false, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als HDR .hdr gespeichert."), "Radiance RGBE (*.hdr)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "Radiance RGBE (*.hdr)"), nullptr},
};

} // namespace

const ImageFormatFamily kRadianceFamily = {"Radiance RGBE", kRows, int(std::size(kRows))};
