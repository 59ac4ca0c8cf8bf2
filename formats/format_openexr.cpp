// OpenEXR: 32-bit ".exr", uncompressed and without metadata.
#include <QCoreApplication>

#include <iterator>

#include "formats/format_registry.h"

// Declares one loading and saving row whose fixed flag EXR_NONE is what ImageSaveFlags returns; a
// 0 there would select FreeImage's default, which compresses.
extern const ImageFormatFamily kOpenExrFamily;

namespace {

constexpr ImageFileFormat kRows[] = {
    {".exr", 32, FIF_EXR, nullptr, SaveFlagSource::Fixed, EXR_NONE, false, false, true, true,
     QT_TRANSLATE_NOOP("HDRMainWindow", "wird als OpenEXR .exr gespeichert."), "Open EXR (*.exr)",
     QT_TRANSLATE_NOOP("HDRBatchWindow", "Open EXR (*.exr)"), nullptr},
};

} // namespace

const ImageFormatFamily kOpenExrFamily = {"OpenEXR", kRows, int(std::size(kRows))};
