// The post-processing chain's picture hooks bound to the exposure views.
#include "docks/result_pictures.h"

#include <QImage>
#include <QPixmap>

#include "exposure/IExposure.h"
#include "pipeline/post_processing_hooks.h"

namespace {

// Connects the post-processing chain's two picture hooks to the drawing functions of the exposure
// views. Each hook passes its buffer and options to a drawing function, and toPixmap converts the
// image and reports success. A null image gives false and leaves the caller's pixmap untouched.
bool toPixmap(const QImage &picture, QPixmap *out)
{
    if (picture.isNull())
        return false;
    *out = QPixmap::fromImage(picture);
    return true;
}

} // namespace

void BindResultPictureHooks(SPostProcessingHooks *hooks)
{
    // The lambdas capture nothing, so they stay valid independently of the hooks pointer passed
    // in.
    hooks->resultPixmap = [](QPixmap *out, const uint16_t *rgb48, int width, int height, bool calcBorderColor) {
        return toPixmap(CreateResultPicture(rgb48, width, height, calcBorderColor), out);
    };
    hooks->resultHistogramPixmap = [](QPixmap *out, const uint16_t *rgb48, int width, int height, int viewWidth,
                                      int viewHeight, bool luminance, bool red, bool green, bool blue,
                                      bool cumulative) {
        return toPixmap(CreateHistogramPixmapFromRGB48(rgb48, width, height, viewWidth, viewHeight, luminance, red,
                                                       green, blue, cumulative),
                        out);
    };
}
