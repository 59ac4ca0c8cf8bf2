// A photograph file read as RGB48: FreeImage's reader, the picture widened to
// 24-bit RGB first and then to 16 bits per channel by the engine's whole-image
// conversion. Shared by the tests and the preset contact sheet.
#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap_conversion.h"

namespace photofile {

// The pixels, rows from the top; empty (sizes untouched) when unreadable.
inline std::vector<uint16_t> readRGB48(const std::string &path, int *w, int *h)
{
    FIBITMAP *dib = FreeImage_Load(FreeImage_GetFileType(path.c_str()), path.c_str());
    if (!dib)
        return {};
    FIBITMAP *rgb = FreeImage_ConvertTo24Bits(dib);
    FreeImage_Unload(dib);
    if (!rgb)
        return {};
    *w = int(FreeImage_GetWidth(rgb));
    *h = int(FreeImage_GetHeight(rgb));
    std::vector<uint16_t> out(size_t(*w) * size_t(*h) * 3);
    MP_MT_ConvertFreeImageBitmapToRGB48(*w, *h, rgb, int(FreeImage_GetPitch(rgb)), out.data());
    FreeImage_Unload(rgb);
    return out;
}

} // namespace photofile
