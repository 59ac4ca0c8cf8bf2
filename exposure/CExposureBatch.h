// The exposure of batch processing: it keeps its weight and de-ghost maps
// only in the size the program works on (preview size in the preview mode)
// and refuses bad bitmaps silently.
#pragma once

#include "exposure/CExposure.h"

class CExposureBatch : public CExposure
{
public:
    CExposureBatch() = default;
    ~CExposureBatch() override = default;

    bool Allocate() override;
    void Clear() override;
    bool SetSizeFromBitmap(const QString &filePath, FIBITMAP *bitmap) override;
    bool LoadFromBitmap(FIBITMAP *bitmap, float rawPreviewLuminance) override;
    // Converts without import corrections; bitmaps under 500 pixels on a side
    // are refused. The bitmap stays with the caller.
    bool PrepareImage(FIBITMAP **bitmap, float rawPreviewLuminance) override;
};
