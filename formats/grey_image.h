// Grey pictures of one channel (a depth map, a mask) as image files: the
// save dialog's formats and the grey RGB48 image the writer takes.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The dialog's filter list and its preselected filter.
QString GreyImageFilterList();
QString GreyImagePreselectedFilter();

// The ending of a filter such as "TIFF 16-Bit (*.tiff)": ".tiff"; empty when
// it has none.
QString FilterEnding(const QString &filter);

// A new RGB48 image (std::malloc; the caller frees it) of count pixels whose
// three channels are sample channel of every pixel of source, which holds
// samplesPerPixel values per pixel. Null when it cannot be allocated.
uint16_t *CreateGreyRGB48(const uint16_t *source, size_t count, int samplesPerPixel, int channel);
