// Helpers of the exposure-series tests.
#include "tests/exposure/series_test_support.h"

#include <cstring>

namespace seriestest {

// Builds exposures with computed pixel content and records the calls made to the series services.
// A sample depends only on seed, position and channel, so a test can recompute any expected value
// instead of storing a reference image. Sums wrap to 16 bits.
uint16_t fullSample(int seed, int x, int y, int c)
{
    return uint16_t((x * 131 + y * 977 + c * 4099 + seed * 7919) & 0xFFFF);
}

// Uses other factors and an offset, so preview data differs from full-size data: at all zeros this
// gives 12345, fullSample 0.
uint16_t previewSample(int seed, int x, int y, int c)
{
    return uint16_t((x * 257 + y * 613 + c * 2053 + seed * 104729 + 12345) & 0xFFFF);
}

// Sizes are set first because Allocate takes no arguments. Returns null if it fails; otherwise the
// caller receives a new object.
CExposure *makeExposure(int seed, int width, int height, int previewWidth, int previewHeight, float avgLuminance)
{
    CExposure *e = new CExposure();
    e->m_iWidth = width;
    e->m_iHeight = height;
    e->m_iPreviewWidth = previewWidth;
    e->m_iPreviewHeight = previewHeight;
    if (!e->Allocate()) {
        delete e;
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c)
                e->m_pImage[(size_t(y) * width + x) * 3 + c] = fullSample(seed, x, y, c);
            e->m_pDeGhostMap[size_t(y) * width + x] = int16_t(x - y);
        }
    for (int y = 0; y < previewHeight; ++y)
        for (int x = 0; x < previewWidth; ++x) {
            for (int c = 0; c < 3; ++c)
                e->m_pPreviewImage[(size_t(y) * previewWidth + x) * 3 + c] = previewSample(seed, x, y, c);
            e->m_pPreviewDeGhostMap[size_t(y) * previewWidth + x] = int16_t(x - y);
        }
    e->m_fAvgLuminance = avgLuminance;
    return e;
}

// The series takes over the sizes of the exposure added last. The exposure must not be null, so
// check the result of makeExposure first.
void appendToSeries(CExposureSeries &series, CExposure *exposure)
{
    series.m_iWidth = exposure->m_iWidth;
    series.m_iHeight = exposure->m_iHeight;
    series.m_iPreviewWidth = exposure->m_iPreviewWidth;
    series.m_iPreviewHeight = exposure->m_iPreviewHeight;
    series.m_exposures.append(exposure);
}

// The hooks keep references to this object and to the recorder, so both must outlive their use.
SeriesHooks::SeriesHooks(exptest::ServiceRecorder &recorder) : m_previous(GetSeriesServices())
{
    SSeriesServices s;
    // Passing the switch on makes the recorder's previewMode hook answer with the new mode from
    // then on.
    s.setPreviewMode = [this, &recorder](bool on) {
        previewSwitches.push_back(on);
        recorder.setPreviewMode(on);
    };
    s.usageEvent = [this](const QString &event) { usageEvents.push_back(event); };
    s.mergeStarted = [this] {
        ++mergesStarted;
        // The callback is optional and runs after the count is raised, so it sees its own merge
        // included.
        if (onMergeStarted)
            onMergeStarted();
    };
    s.mergeFinished = [this] { ++mergesFinished; };
    SetSeriesServices(s);
}

SeriesHooks::~SeriesHooks() { SetSeriesServices(m_previous); }

// A null image gives an empty vector.
std::vector<uint16_t> copyRGB48(const uint16_t *image, int width, int height)
{
    const size_t n = size_t(width) * size_t(height) * 3;
    return image ? std::vector<uint16_t>(image, image + n) : std::vector<uint16_t>();
}

} // namespace seriestest
