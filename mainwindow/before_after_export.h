// The two before-and-after exports without their dialogs: the QuickTime movie
// and the web animation folder. Frames are JPEG files from the image writer;
// movie and page reach the disk through the atomic writer. No window needed.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "mainwindow/crop_data.h"
#include "formats/image_file_writer.h"
#include "pipeline/web_animation_page.h"

// The compared images: the result and the unprocessed source (RGB48, top row
// first); a source of another size is scaled to the result's first.
struct SBeforeAfterImages
{
    const uint16_t *result = nullptr;
    int width = 0, height = 0;
    const uint16_t *source = nullptr;
    int sourceWidth = 0, sourceHeight = 0;

    bool valid() const
    {
        return result && source && width > 0 && height > 0 && sourceWidth > 0 && sourceHeight > 0;
    }
};

enum class BeforeAfterExportStatus {
    Ok,
    NoImage,      // nothing to compare: nothing written
    OutOfMemory,  // the frame buffers could not be allocated: nothing written
    FrameFailed,  // a frame could not be written: no movie, no page
    WriteFailed,  // the movie or the page could not be written
};

// The chosen movie name with ".mov" appended unless it ends so in any case.
QString BeforeAfterMovieFileName(const QString &chosen);

// Writes the movie to moviePath (".mov" already in place). The 14 frames go
// to a temporary folder of their own, which is removed at the end. progress
// gets 0..0.995 while frames are made. detail: what failed.
BeforeAfterExportStatus WriteBeforeAfterMovie(const SBeforeAfterImages &images, int quality, const SCropData &subtitle,
                                              const QString &moviePath, ImageWriterEnvironment environment,
                                              const std::function<void(float)> &progress, QString *detail);

// Writes folder/ImageSequence/0000.jpg .. 0013.jpg and folder/Web.html
// (folder is created). crop may be null.
BeforeAfterExportStatus WriteWebAnimation(const SBeforeAfterImages &images, int quality, const SCropData *crop,
                                          const QString &folder, const SWebAnimationPageTexts &texts,
                                          ImageWriterEnvironment environment,
                                          const std::function<void(float)> &progress, QString *detail);
