// The before-and-after comparison shared by the movie and the web animation:
// 14 frames in which the processed result wipes in from the left over the
// unprocessed image, stays, and the unprocessed image wipes back in; the frame
// sizes of both exports and the subtitle text. RGB48 images, top row first.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>

constexpr int kBeforeAfterFrameCount = 14;
// The movie's canvas: every frame is 800 x 600, black around the image.
constexpr int kMovieCanvasWidth = 800;
constexpr int kMovieCanvasHeight = 600;

// The first column of frame i (0..13) that shows the right-hand image: frames
// 0-4 (i w / 5) result left of it and source right, 5-9 (0) the result alone,
// 10-13 ((i - 9) w / 5) source left and result right.
int BeforeAfterSplitColumn(int frame, int width);

// Fills frame (width x height x 3 values) for frame number i from the result
// and the source image of the same size.
void FillBeforeAfterFrame(int frame, const uint16_t *result, const uint16_t *source, int width, int height,
                          uint16_t *out);

// The largest box with the image's aspect inside 800 x 600 (at least 1 x 1),
// and its top left corner centred on the canvas.
QSize MovieFrameBox(int width, int height);
QPoint MovieFrameOffset(const QSize &box);

// The web frames: the image size, reduced to 1024 high for a tall portrait or
// 1280 wide for a wide image (at least 1 x 1).
QSize WebAnimationFrameSize(int width, int height);

// "title - author", the one that is given, or empty.
QString BeforeAfterSubtitle(const QString &title, const QString &author);

// Values of an RGB48 image of width x height (0 when either is not positive).
size_t Rgb48ValueCount(int width, int height);

// Scales the whole source image onto target (targetWidth x targetHeight).
void ScaleRgb48(const uint16_t *source, int sourceWidth, int sourceHeight, uint16_t *target, int targetWidth,
                int targetHeight);

// One movie frame: the frame without a 3 % border on every side scaled into
// the box (scaled holds box.width x box.height pixels), then placed on the
// black 800 x 600 canvas.
void ComposeMovieFrame(const uint16_t *frame, int width, int height, const QSize &box, uint16_t *scaled,
                       uint16_t *canvas);
