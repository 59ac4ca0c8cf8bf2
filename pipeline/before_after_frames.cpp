// The before-and-after frame sequence and the frame geometry of its exports.
#include "pipeline/before_after_frames.h"

#include <algorithm>
#include <cstring>

#include "engine/resampling.h"

// Builds a wipe between a processed picture and its source, and works out sizes and layout for
// exporting it. The frame number gives a split column, at which FillBeforeAfterFrame joins the two
// pictures row by row. For a movie, ComposeMovieFrame scales such a frame into a box and centres
// it on the canvas. No state is kept between calls, and callers supply the pixel buffers.
int BeforeAfterSplitColumn(int frame, int width)
{
    if (frame <= 4)
        return int(qint64(frame) * width / 5);
    if (frame <= 9)
        return 0;
    // Frame 10 gives one fifth of the width and frame 14 all of it; later frames run past the
    // edge, so FillBeforeAfterFrame clamps the column.
    return int(qint64(frame - 9) * width / 5);
}

void FillBeforeAfterFrame(int frame, const uint16_t *result, const uint16_t *source, int width, int height,
                          uint16_t *out)
{
    if (!result || !source || !out || width <= 0 || height <= 0)
        return;
    const int split = std::clamp(BeforeAfterSplitColumn(frame, width), 0, width);
    // The sides swap after frame 4, so split 0 means all source at frame 0 but all result at
    // frames 5 to 9. From frame 10 the source returns from the left.
    const uint16_t *left = frame <= 4 ? result : source;
    const uint16_t *right = frame <= 4 ? source : result;
    const size_t row = size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        const size_t start = size_t(y) * row;
        const size_t leftValues = size_t(split) * 3;
        std::memcpy(out + start, left + start, leftValues * sizeof(uint16_t));
        std::memcpy(out + start + leftValues, right + start + leftValues, (row - leftValues) * sizeof(uint16_t));
    }
}

QSize MovieFrameBox(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QSize(1, 1);
    int w = kMovieCanvasWidth;
    int h = int(double(kMovieCanvasWidth) * double(height) / double(width));
    if (h > kMovieCanvasHeight) {
        // Uses the uncapped h, so the width must be computed before h is cut to the canvas height.
        w = int(double(kMovieCanvasWidth) * double(kMovieCanvasHeight) / double(h));
        h = kMovieCanvasHeight;
    }
    return QSize(std::max(w, 1), std::max(h, 1));
}

QPoint MovieFrameOffset(const QSize &box)
{
    return QPoint(std::max((kMovieCanvasWidth - box.width()) / 2, 0),
                  std::max((kMovieCanvasHeight - box.height()) / 2, 0));
}

QSize WebAnimationFrameSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QSize(1, 1);
    int w = width, h = height;
    // A 2000 x 3000 portrait becomes 682 x 1024; a square picture takes the width branch instead.
    if (height > width && height > 1024) {
        w = int(double(width) * 1024.0 / double(height));
        h = 1024;
    } else if (height <= width && width > 1280) {
        w = 1280;
        h = int(double(height) * 1280.0 / double(width));
    }
    return QSize(std::max(w, 1), std::max(h, 1));
}

QString BeforeAfterSubtitle(const QString &title, const QString &author)
{
    if (!title.isEmpty() && !author.isEmpty())
        return title + QStringLiteral(" - ") + author;
    return title.isEmpty() ? author : title;
}

size_t Rgb48ValueCount(int width, int height)
{
    return width > 0 && height > 0 ? size_t(width) * size_t(height) * 3 : 0;
}

void ScaleRgb48(const uint16_t *source, int sourceWidth, int sourceHeight, uint16_t *target, int targetWidth,
                int targetHeight)
{
    MP_MT_zoomPreviewPicture(float(targetWidth), float(targetHeight), float(targetWidth), float(sourceWidth),
                             float(sourceHeight), 0.0f, 0.0f, float(sourceWidth), float(sourceHeight), source,
                             target);
}

void ComposeMovieFrame(const uint16_t *frame, int width, int height, const QSize &box, uint16_t *scaled,
                       uint16_t *canvas)
{
    // Capping the box keeps the row copies below inside the canvas.
    const int bw = std::min(box.width(), kMovieCanvasWidth), bh = std::min(box.height(), kMovieCanvasHeight);
    // Takes only the region from 3 to 97 percent of each side, for example columns 30 to 970 of
    // 1000.
    MP_MT_zoomPreviewPicture(float(bw), float(bh), float(bw), float(width), float(height), 0.03f * float(width),
                             0.03f * float(height), 0.97f * float(width), 0.97f * float(height), frame, scaled);
    // Clears the previous frame and leaves black bars around the box.
    std::memset(canvas, 0, Rgb48ValueCount(kMovieCanvasWidth, kMovieCanvasHeight) * sizeof(uint16_t));
    const QPoint at = MovieFrameOffset(QSize(bw, bh));
    for (int y = 0; y < bh; ++y)
        std::memcpy(canvas + (size_t(y + at.y()) * kMovieCanvasWidth + size_t(at.x())) * 3,
                    scaled + size_t(y) * size_t(bw) * 3, size_t(bw) * 3 * sizeof(uint16_t));
}
