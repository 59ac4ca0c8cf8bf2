// The batch run's image files through the image file writer.
#include "batch/batch_image_output.h"

#include <utility>
#include <vector>

#include "engine/engine_settings.h"

namespace {

// The lines the image writer says during one write, held back until the
// write has ended, then handed on with the file's name on disk.
class BatchWriteLines
{
public:
    BatchWriteLines(const BatchReport &report, const QString &path)
        : m_report(report), m_path(path), m_diskPath(BatchDiskFileName(path))
    {
    }
    // The callbacks capture this object, so it has to stay in place until the write has ended.
    // Both append to one list, which keeps the lines in the order they were said.
    ImageWriterProgress progress()
    {
        ImageWriterProgress progress;
        progress.report = [this](const QString &text, int severity, float) { m_lines.push_back({text, severity}); };
        progress.reportText = [this](const QString &text, int severity) { m_lines.push_back({text, severity}); };
        return progress;
    }
    // Ends the holding back: after a failed write the lines of severity 0 are dropped, while
    // warnings and errors still go out. The outcome is handed back unchanged, so a writer can
    // return this call directly.
    bool finish(bool written) const
    {
        // An empty report is allowed; the held lines are then discarded.
        if (m_report)
            for (const auto &[text, severity] : m_lines)
                if (written || severity > 0)
                    m_report(QString(text).replace(m_path, m_diskPath), severity);
        return written;
    }

private:
    // A copy of the function, so it does not depend on the caller's object.
    BatchReport m_report;
    QString m_path, m_diskPath;
    std::vector<std::pair<QString, int>> m_lines;
};

} // namespace

// The format is looked up from the name alone, without opening a file.
QString BatchDiskFileName(const QString &name)
{
    const ImageFileFormat *format = FindImageFileFormat(name);
    return format ? ImageDiskFileName(name, *format) : name;
}

bool WriteBatchImage(const QString &path, const uint16_t *rgb48, int width, int height,
                     const QString &metadataSource, int resolution, const SFileFormatOptions &options,
                     const BatchReport &report)
{
    ImageWriteRequest request;
    request.fileName = path;
    request.buffer = rgb48;
    request.width = width;
    request.height = height;
    request.jpegQuality = 100;  // the options' quality
    request.metadataSourceFile = metadataSource;
    BatchWriteLines lines(report, path);
    ImageWriterEnvironment environment;
    environment.options = options;
    environment.thumbnailState = MP_UI_GetThumbnailState();
    environment.masterDpi = resolution;
    environment.progress = lines.progress();
    // The write is the argument of finish, so it has ended and filled the lines before finish
    // reads them. Any status but Ok counts as not written.
    return lines.finish(WriteImageFile(request, environment) == ImageWriteStatus::Ok);
}

bool WriteBatchFloatImage(const QString &path, FIBITMAP *floatImage, const BatchReport &report)
{
    BatchWriteLines lines(report, path);
    return lines.finish(WriteFloatImageFile(path, floatImage, lines.progress()) == ImageWriteStatus::Ok);
}

SBatchImageSink CompleteBatchImageSink(SBatchImageSink sink, const SFileFormatOptions &options)
{
    // The options are captured by value because the sink may be used long after the caller's
    // reference is gone. A writer the sink already brings is kept.
    if (!sink.writeImage)
        sink.writeImage = [options](const QString &path, const uint16_t *rgb48, int width, int height,
                                    const QString &metadataSource, int resolution, const BatchReport &report) {
            return WriteBatchImage(path, rgb48, width, height, metadataSource, resolution, options, report);
        };
    if (!sink.writeFloatImage)
        sink.writeFloatImage = &WriteBatchFloatImage;
    return sink;
}
