// The image writers a batch run writes its results through. They live above
// the batch library (with the main window's image output), so the start-up
// installer sets them once; a run may bring its own (tests).
#pragma once

#include <QString>

#include "formats/freeimage.h"

#include <cstdint>
#include <functional>

// A writer's report: text and severity (0 information, 1 warning, 2 error).
using BatchReport = std::function<void(const QString &text, int severity)>;

struct SBatchWriterHooks
{
    // An RGB48 image (top row first) as an 8- or 16-bit file chosen by the
    // path's ending, with the metadata of metadataSource and the resolution
    // (dots per inch, 0: the writer's own) of the series' master exposure, as
    // the window's save writes the same photograph. True when written.
    std::function<bool(const QString &path, const uint16_t *rgb48, int width, int height,
                       const QString &metadataSource, int resolution, const BatchReport &report)>
        writeImage;
    // A FIT_RGBF bitmap as a floating-point file chosen by the path's ending
    // (".tif32" is written as ".tif"). True when written.
    std::function<bool(const QString &path, FIBITMAP *floatImage, const BatchReport &report)> writeFloatImage;
};

void SetBatchWriterHooks(const SBatchWriterHooks &writers);
const SBatchWriterHooks &GetBatchWriterHooks();
