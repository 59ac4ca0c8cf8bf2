// What the image writers take from a series: the master's resolution and the
// 32-bit image fused straight from the series.
#pragma once

#include <functional>

#include "formats/freeimage.h"

class CExposureSeries;

// The resolution of the series' master exposure in dots per inch; 0 without
// a series or master.
int MasterResolution(const CExposureSeries *series);

// Fills a FIT_RGBF bitmap with the 32-bit float image fused straight from the
// series' exposures (preview buffers in previewMode); the source answers false
// when the series cannot give one of the bitmap's size. Empty without a
// series.
std::function<bool(FIBITMAP *rgbf)> SeriesFloatImageSource(CExposureSeries *series, bool previewMode);
