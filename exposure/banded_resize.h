// Filtered resizing of FreeImage bitmaps on the engine's thread pool, giving
// the same pixels as FreeImage_Rescale with the same filter.
#pragma once

#include <FreeImage.h>

// A new width x height bitmap (pixels only, no metadata) of a 24- or 32-bit
// standard bitmap or an RGB16 / RGBA16 one, filtered as FreeImage_Rescale
// filters it (two separable passes, the first one rounded to the sample
// type), with row bands run on the thread pool. Null when the bitmap is of
// another type, either size is not positive or memory runs out: the caller
// then takes FreeImage_Rescale.
FIBITMAP *ResizeBitmapBanded(FIBITMAP *source, int width, int height, FREE_IMAGE_FILTER filter);

#include <memory>

// The same resize run band by band while the source is still being filled
// from its top scan line down (as a JPEG decoder writes a FreeImage bitmap):
// band 0 holds the target's top rows, each band bandRows scan lines, and band
// b reads source scan lines from LowestSourceLine(b) up to the top only.
// Valid() is false for the bitmaps ResizeBitmapBanded refuses, or when source
// and target differ in type. RunBand may be called for different bands on
// different threads at once; it may throw std::bad_alloc.
class CStreamedResize
{
public:
    CStreamedResize(FIBITMAP *source, FIBITMAP *target, FREE_IMAGE_FILTER filter, int bandRows);
    ~CStreamedResize();
    CStreamedResize(const CStreamedResize &) = delete;
    CStreamedResize &operator=(const CStreamedResize &) = delete;

    bool Valid() const { return d != nullptr; }
    int Bands() const;
    int LowestSourceLine(int band) const;
    void RunBand(int band) const;

private:
    struct Impl;
    void bandRows(int band, int *first, int *end) const;
    std::unique_ptr<Impl> d;
};
