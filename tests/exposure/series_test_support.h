// Helpers of the exposure-series tests: exposures with known pixels, the
// series hooks wired to a report recorder, and pixel comparisons.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/series_services.h"
#include "tests/exposure/exposure_test_support.h"

namespace seriestest {

// Sample c of pixel (x, y) of the full image of exposure `seed`, and of its preview.
uint16_t fullSample(int seed, int x, int y, int c);
uint16_t previewSample(int seed, int x, int y, int c);

// A new exposure with allocated buffers of the sizes, filled with the samples
// above, de-ghost value x - y (signed), weight map 0, and the mean luminance.
CExposure *makeExposure(int seed, int width, int height, int previewWidth, int previewHeight,
                        float avgLuminance = 0.4f);

// Gives the series the exposure's sizes and appends it (the series owns it).
void appendToSeries(CExposureSeries &series, CExposure *exposure);

// The series hooks for one test: the preview-size switch drives the recorder's
// preview mode; counters of the main window's merge calls; restores the hooks
// it replaced.
class SeriesHooks
{
public:
    explicit SeriesHooks(exptest::ServiceRecorder &recorder);
    ~SeriesHooks();
    int mergesStarted = 0;
    int mergesFinished = 0;
    std::vector<bool> previewSwitches;  // every value set, in order
    std::vector<QString> usageEvents;
    std::function<void()> onMergeStarted;

private:
    SSeriesServices m_previous;
};

// A copy of an RGB48 buffer of the pixel count.
std::vector<uint16_t> copyRGB48(const uint16_t *image, int width, int height);

} // namespace seriestest
