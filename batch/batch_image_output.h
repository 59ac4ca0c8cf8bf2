// The files a batch run writes: its 8- and 16-bit results and its 32-bit
// float images, through the image file writer, with the lines the writer
// says handed to the run's report. A run writes through the sink of its
// settings; a member the sink leaves empty writes through these writers.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "formats/freeimage.h"
#include "formats/image_file_writer.h"

// A report line: text and severity (0 information, 1 warning, 2 error).
using BatchReport = std::function<void(const QString &text, int severity)>;

struct SBatchImageSink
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

// The name a file of that name gets on disk (".tif32" is written as ".tif",
// in any letter case); a name the writer does not know is kept.
QString BatchDiskFileName(const QString &name);

// The writers of a run. The lines the image writer says are held back until
// the write has ended: a file is said to be saved only when it was written
// (a failed write says only why), and every line names the file as it lies
// on disk. The result is written with the save options given (the JPEG
// quality is theirs) and without any current series: a batch series is never
// the current one.
bool WriteBatchImage(const QString &path, const uint16_t *rgb48, int width, int height,
                     const QString &metadataSource, int resolution, const SFileFormatOptions &options,
                     const BatchReport &report);
bool WriteBatchFloatImage(const QString &path, FIBITMAP *floatImage, const BatchReport &report);

// sink with every empty member set to the writer above (with options).
SBatchImageSink CompleteBatchImageSink(SBatchImageSink sink, const SFileFormatOptions &options);
