// JPEG files decoded with the system's libjpeg directly and resized to the
// working size on the pool while the rows come in, without a full-size bitmap.
#pragma once

#include <QString>

#include <functional>

#include <FreeImage.h>

// The size a freshly loaded width x height bitmap is resized to, and how.
struct SStreamedScale
{
    // False when the bitmap keeps its size; else the new size in *w, *h.
    std::function<bool(int width, int height, int *w, int *h)> sizeFor;
    FREE_IMAGE_FILTER filter = FILTER_CATMULLROM;
};

// What FreeImage_Load(FIF_JPEG, path, JPEG_ACCURATE | JPEG_EXIFROTATE) followed
// by ResizeBitmapBanded to scale's size and FreeImage_CloneMetadata gives (the
// same pixels and metadata), for a plain 3-channel baseline file whose EXIF
// orientation, if any, is upright; *sourceWidth x *sourceHeight is the
// picture's own size. The decoded rows pass through a ring of scan lines
// while the pool resizes finished bands. Null for every file this path does
// not take, whose size scale keeps, or that makes the decoder warn or fail:
// the caller then loads it through FreeImage, which reports as it always does.
FIBITMAP *LoadJpegStreamed(const QString &path, const SStreamedScale &scale, int *sourceWidth, int *sourceHeight);

// A load of one file by LoadJpegStreamed started ahead on a thread of its
// own, for a caller that knows which file it opens next while other work
// still runs. At most one is held: starting another drops the one before,
// unless it is one of the same file, unchanged since, with the same filter,
// which is kept (the size is checked when it is taken).
void StartJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale);
// The prefetched picture of path (waited for), as LoadJpegStreamed(path,
// scale, ...) returns it now: null when none was started for path, when it
// failed, or when the file (device, inode, size, change and modification
// times) or the size and filter scale asks for differ from the prefetch's;
// the caller then loads as usual. A taken picture is the caller's.
FIBITMAP *TakeJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale, int *sourceWidth,
                                   int *sourceHeight);
// Whether the prefetch of path (waited for) decoded the file with scale's
// filter: then the decoder read every marker and coded block without a
// warning, *sourceWidth x *sourceHeight is the picture's own size, upright (a
// turned file is not taken), and *metadata, where given, a bitmap without
// pixels holding the file's metadata, which the caller then owns. The picture
// stays for TakeJpegStreamedPrefetch.
bool PeekJpegStreamedPrefetch(const QString &path, const SStreamedScale &scale, int *sourceWidth, int *sourceHeight,
                              FIBITMAP **metadata);
// Waits for a prefetch that still runs and frees what it holds.
void DropJpegStreamedPrefetch();
