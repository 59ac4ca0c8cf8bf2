// The movie and web animation exports: frame buffers, frame files, container
// and page.
#include "mainwindow/before_after_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <new>
#include <vector>

#include "mainwindow/crop_composition.h"
#include "pipeline/before_after_frames.h"
#include "formats/quicktime_movie.h"
#include "platform/atomic_file.h"

namespace {

// The frame buffer and, when the source's size differs, the source scaled to
// the result's size.
struct FrameSource
{
    // frame has the result's size and is refilled for each step of the animation. scaledSource
    // stays empty when both images already have the same size.
    std::vector<uint16_t> frame, scaledSource;
    // Points either into the caller's image or into scaledSource, so the caller's image must stay
    // alive while frames are filled.
    const uint16_t *source = nullptr;

    // Must succeed before the first fill(), which relies on the buffer size and the source pointer
    // set here. False means that memory ran out.
    bool prepare(const SBeforeAfterImages &images)
    {
        try {
            frame.resize(Rgb48ValueCount(images.width, images.height));
            source = images.source;
            // One differing dimension is enough to scale: a 6000x4000 source with a 3000x2000
            // result is reduced to 3000x2000, so that fill() can work with a single size.
            if (images.sourceWidth != images.width || images.sourceHeight != images.height) {
                scaledSource.resize(Rgb48ValueCount(images.width, images.height));
                ScaleRgb48(images.source, images.sourceWidth, images.sourceHeight, scaledSource.data(), images.width,
                           images.height);
                source = scaledSource.data();
            }
        } catch (const std::bad_alloc &) {
            return false;
        }
        return true;
    }

    void fill(int i, const SBeforeAfterImages &images)
    {
        FillBeforeAfterFrame(i, images.result, source, images.width, images.height, frame.data());
    }
};

// Frame files report neither progress nor success; a failure's line is kept
// for the caller's message.
void collectErrors(ImageWriterEnvironment &environment, QString *lastError)
{
    // Only severity 2 and above is kept, and a later message replaces an earlier one. The lambdas
    // hold the pointer, so the string must live as long as the environment is used. Both writers
    // take the environment by value, which leaves the caller's own callbacks unchanged.
    environment.progress.report = [lastError](const QString &text, int severity, float) {
        if (severity >= 2)
            *lastError = text;
    };
    environment.progress.reportText = [lastError](const QString &text, int severity) {
        if (severity >= 2)
            *lastError = text;
    };
    // Single files must not move the bar; the writers report progress once per finished frame
    // instead.
    environment.progress.progress = nullptr;
}

QString frameName(int i)
{
    // Pads to four digits, so 7 becomes "0007.jpg" and the names sort in frame order.
    return QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
}

void setDetail(QString *detail, const QString &text)
{
    // Callers may pass null when they do not need the text.
    if (detail)
        *detail = text;
}

} // namespace

QString BeforeAfterMovieFileName(const QString &chosen)
{
    // The case of an existing ending is kept: "Clip.MOV" stays as it is, while "clip.mp4" becomes
    // "clip.mp4.mov".
    return chosen.endsWith(QLatin1String(".mov"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".mov");
}

BeforeAfterExportStatus WriteBeforeAfterMovie(const SBeforeAfterImages &images, int quality, const SCropData &subtitle,
                                              const QString &moviePath, ImageWriterEnvironment environment,
                                              const std::function<void(float)> &progress, QString *detail)
{
    if (!images.valid())
        return BeforeAfterExportStatus::NoImage;
    FrameSource frames;
    const QSize box = MovieFrameBox(images.width, images.height);
    // Both buffers are allocated once and reused for all frames. This happens before the temporary
    // folder is created, so running out of memory here leaves nothing on disk.
    std::vector<uint16_t> scaled, canvas;
    try {
        scaled.resize(Rgb48ValueCount(box.width(), box.height()));
        canvas.resize(Rgb48ValueCount(kMovieCanvasWidth, kMovieCanvasHeight));
    } catch (const std::bad_alloc &) {
        return BeforeAfterExportStatus::OutOfMemory;
    }
    if (!frames.prepare(images))
        return BeforeAfterExportStatus::OutOfMemory;

    // A folder of this run only: a user's own "0000.jpg" is never touched.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tavorin-movie-XXXXXX"));
    // The object removes its folder when it goes out of scope, on the error returns as well as on
    // success.
    if (!work.isValid()) {
        setDetail(detail, work.errorString());
        return BeforeAfterExportStatus::FrameFailed;
    }
    QString lastError;
    collectErrors(environment, &lastError);
    QList<QByteArray> jpegs;
    for (int i = 0; i < kBeforeAfterFrameCount; ++i) {
        frames.fill(i, images);
        // The full-size frame is scaled into the box first and then placed on the fixed-size
        // canvas, which is what gets written. All movie frames therefore have the same dimensions,
        // whatever the image's shape.
        ComposeMovieFrame(frames.frame.data(), images.width, images.height, box, scaled.data(), canvas.data());
        ImageWriteRequest request;
        request.fileName = work.filePath(frameName(i));
        request.buffer = canvas.data();
        request.width = kMovieCanvasWidth;
        request.height = kMovieCanvasHeight;
        request.jpegQuality = quality;
        request.compose = CropComposer(&subtitle);
        QFile file(request.fileName);
        // The order of the test matters: the file is opened only after it was written
        // successfully. The detail is the writer's last error or, if there was none, the name of
        // the frame file.
        if (WriteImageFile(request, environment) != ImageWriteStatus::Ok || !file.open(QIODevice::ReadOnly)) {
            setDetail(detail, lastError.isEmpty() ? request.fileName : lastError);
            return BeforeAfterExportStatus::FrameFailed;
        }
        // The compressed frames are collected in memory, in frame order, because the container is
        // written in one call after the loop.
        jpegs.append(file.readAll());
        if (progress)
            progress(float(i + 1) / float(kBeforeAfterFrameCount) * 0.995f);
    }
    QString why;
    if (!WriteQuickTimeMovie(moviePath, jpegs, &why)) {
        setDetail(detail, why);
        return BeforeAfterExportStatus::WriteFailed;
    }
    return BeforeAfterExportStatus::Ok;
}

BeforeAfterExportStatus WriteWebAnimation(const SBeforeAfterImages &images, int quality, const SCropData *crop,
                                          const QString &folder, const SWebAnimationPageTexts &texts,
                                          ImageWriterEnvironment environment,
                                          const std::function<void(float)> &progress, QString *detail)
{
    if (!images.valid())
        return BeforeAfterExportStatus::NoImage;
    FrameSource frames;
    // The web frames take their size from the image, without the movie's fixed canvas.
    const QSize size = WebAnimationFrameSize(images.width, images.height);
    std::vector<uint16_t> output;
    try {
        output.resize(Rgb48ValueCount(size.width(), size.height()));
    } catch (const std::bad_alloc &) {
        return BeforeAfterExportStatus::OutOfMemory;
    }
    if (!frames.prepare(images))
        return BeforeAfterExportStatus::OutOfMemory;

    const QString sequence = folder + QStringLiteral("/ImageSequence");
    // mkpath() also creates the missing target folder above the sequence folder, and succeeds if
    // the path already exists.
    if (!QDir().mkpath(sequence)) {
        setDetail(detail, sequence);
        return BeforeAfterExportStatus::FrameFailed;
    }
    QString lastError;
    collectErrors(environment, &lastError);
    for (int i = 0; i < kBeforeAfterFrameCount; ++i) {
        frames.fill(i, images);
        // The blend is made at the result's full size and only then scaled to the web size, so one
        // output buffer is enough.
        ScaleRgb48(frames.frame.data(), images.width, images.height, output.data(), size.width(), size.height());
        ImageWriteRequest request;
        request.fileName = sequence + QStringLiteral("/") + frameName(i);
        request.buffer = output.data();
        request.width = size.width();
        request.height = size.height();
        request.jpegQuality = quality;
        // crop may be null here, when the caller has neither a crop nor a text to apply.
        request.compose = CropComposer(crop);
        if (WriteImageFile(request, environment) != ImageWriteStatus::Ok) {
            setDetail(detail, lastError.isEmpty() ? request.fileName : lastError);
            return BeforeAfterExportStatus::FrameFailed;
        }
        if (progress)
            progress(float(i + 1) / float(kBeforeAfterFrameCount) * 0.995f);
    }
    QString why;
    // The page is written after all frames, so a run that fails in the loop never gets as far as
    // writing a page that refers to an incomplete sequence.
    if (!Helper::WriteFileAtomically(folder + QStringLiteral("/Web.html"), WebAnimationPage(texts).toUtf8(), &why)) {
        setDetail(detail, why);
        return BeforeAfterExportStatus::WriteFailed;
    }
    return BeforeAfterExportStatus::Ok;
}
