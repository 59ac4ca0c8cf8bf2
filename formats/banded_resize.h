// Filtered resizing of FreeImage bitmaps on the engine's thread pool, giving
// the same pixels as FreeImage_Rescale with the same filter.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>

// A new width x height bitmap (pixels only, no metadata) of a 24- or 32-bit
// standard bitmap or an RGB16 / RGBA16 one, filtered as FreeImage_Rescale
// filters it (two separable passes, the first one rounded to the sample
// type), with row bands run on the thread pool. Null when the bitmap is of
// another type, either size is not positive or memory runs out: the caller
// then takes FreeImage_Rescale.
FIBITMAP *ResizeBitmapBanded(FIBITMAP *source, int width, int height, FREE_IMAGE_FILTER filter);

#include <memory>

// The same resize of a 24-bit bitmap run band by band while the source is
// still being written from its top scan line down (as a JPEG decoder fills a
// FreeImage bitmap): band 0 holds the target's top rows, each band bandRows
// scan lines, and band b reads source scan lines LowestSourceLine(b) ..
// HighestSourceLine(b) only. The source may be a ring that holds ringLines
// scan lines, line y at (y % ringLines) * pitch. Valid() is false for a
// filter ResizeBitmapBanded refuses or a size under 1. Set the source and the
// target before the first band runs; RunBand may run different bands on
// different threads at once, and may throw std::bad_alloc.
class CStreamedResize
{
public:
    CStreamedResize(int sourceWidth, int sourceHeight, int width, int height, FREE_IMAGE_FILTER filter,
                    int bandRows);
    ~CStreamedResize();
    CStreamedResize(const CStreamedResize &) = delete;
    CStreamedResize &operator=(const CStreamedResize &) = delete;

    bool Valid() const { return d != nullptr; }
    void SetSource(uint8_t *bits, size_t pitch, int ringLines);
    void SetTarget(FIBITMAP *target);
    int Bands() const;
    int LowestSourceLine(int band) const;
    int HighestSourceLine(int band) const;
    void RunBand(int band) const;

private:
    struct Impl;
    void bandRows(int band, int *first, int *end) const;
    std::unique_ptr<Impl> d;
};
