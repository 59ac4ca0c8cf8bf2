// The abstract exposure image: full-size and preview RGB48 buffers, the view
// scratch that every exposure picture is rendered through, and the pictures
// the docks and the preview show.
#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>

class IExposure
{
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure &) = delete;
    IExposure &operator=(const IExposure &) = delete;

    // Allocates both RGB48 buffers at the current sizes (and makes sure the
    // shared view holds width * height pixels), then Clear(). On a failure the
    // out-of-memory text is reported and the result is false.
    virtual bool Allocate();
    // Zero-fills both RGB48 buffers.
    virtual void Clear();

    // Reports "Es steht nicht genügend Arbeitsspeicher zur Verfügung." as an error.
    static void ReportOutOfMemory();
    // A block for an image buffer, released with free(): zero-filled, or left
    // as the system gives it for a caller that writes every byte. Large
    // blocks are backed by huge pages where the system gives them.
    static void *AllocateImageBlock(size_t bytes, bool zeroed = true);

    // Picture of the exposure fitted into the box (no box: the working size).
    // A box under 500 pixels on a side renders the preview buffer. The result
    // is a copy that the caller owns; null when nothing can be rendered.
    QImage CreatePixmap(int boxWidth, int boxHeight);
    // The box fitted to the working size (preview size in the preview mode,
    // else full size); true when a box was given.
    bool GetViewSize(int *width, int *height);
    // Histogram picture of the exposure with the chosen curves. A box with
    // both sides negative becomes the working size (GetViewSize); a box under
    // 500 pixels on a side is drawn from the preview buffer, else from the
    // buffer of the working size. Null when nothing can be drawn.
    QImage CreateHistogramPixmap(int boxWidth, int boxHeight, bool luminance, bool red, bool green, bool blue,
                                 bool cumulative);

    // Makes sure the shared view holds at least the given number of bytes,
    // growing it when a larger view is asked for. Null when that fails.
    // Callers hold ViewLock() while they render into it and read it.
    static uint8_t *SharedView(size_t bytes);
    static class QMutex &ViewLock();

    int m_iWidth = -1;
    int m_iHeight = -1;
    uint16_t *m_pImage = nullptr;           // width * height * 3 values
    int m_iPreviewWidth = -1;
    int m_iPreviewHeight = -1;
    uint16_t *m_pPreviewImage = nullptr;    // previewWidth * previewHeight * 3 values

    // Live IExposure objects (changed under ViewLock()).
    static int s_iInstanceCount;
    // One 32-bit ARGB scratch shared by all exposures and the picture makers;
    // s_uSharedViewBytes is its size. Freed when the last exposure goes.
    static uint8_t *s_pSharedView;
    static size_t s_uSharedViewBytes;
    // Red, green, blue of the border of the last view rendered without a box;
    // the image preview paints it around the picture.
    static uint8_t s_rgbViewBorder[3];

protected:
    // Frees both RGB48 buffers.
    void FreeImageBuffers();
    // True only while Allocate() calls Clear() on the buffers it has just
    // obtained zeroed (calloc): Clear() then need not touch every page of them.
    bool m_bFreshBuffers = false;
    // Set by a caller that writes every pixel of the full-size image itself
    // right after Allocate(): that block then comes unzeroed.
    bool m_bImageWrittenWhole = false;
};

// The whole RGB48 source scaled to the view size (which MP_UI_LimitPreviewSize
// may halve) as a 32-bit ARGB picture; gamma view when the options window asks
// for it in the exposure edit mode. Null for a null source or empty sizes.
QImage CreatePixmapFromRGB48(const uint16_t *image, int sourceWidth, int sourceHeight, int viewWidth,
                             int viewHeight);
// The picture of a whole RGB48 image at its own size (as above) for the
// preview, which frames it in the view border colour: the picture's average
// border colour with calcBorderColor, else 46, 46, 46. Null, the colour left
// as it was, when nothing can be rendered.
QImage CreateResultPicture(const uint16_t *image, int width, int height, bool calcBorderColor);
// Histogram of the RGB48 image drawn at the view size, which is limited to the
// source size in each side and then by MP_UI_LimitPreviewSize. Sets the view
// border colour to 46, 46, 46. Null for a null source, empty sizes or when the
// drawing fails (a failed allocation is reported).
QImage CreateHistogramPixmapFromRGB48(const uint16_t *image, int sourceWidth, int sourceHeight, int viewWidth,
                                      int viewHeight, bool luminance, bool red, bool green, bool blue,
                                      bool cumulative);
