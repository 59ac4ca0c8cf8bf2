// Helpers of the exposure tests: the engine set up once, a recorder of the
// progress reports, and small images written with FreeImage.
#pragma once

#include <QString>
#include <QStringList>

#include <FreeImage.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "exposure/exposure_services.h"

namespace exptest {

// MP_UI_Init (4 threads), the full kernel table, CPU runs only; once per process.
void initEngine();

struct Report
{
    int stage;
    QString text;
    int severity;
    float fraction;
};

// Installs hooks that record every report and answer with the given preview
// mode and import options; restores the hooks it replaced when destroyed.
class ServiceRecorder
{
public:
    explicit ServiceRecorder(bool previewMode = true, const SImportOptions &options = SImportOptions());
    ~ServiceRecorder();

    std::vector<Report> reports() const;
    // The texts of the reports with the given severity, in order.
    QStringList texts(int severity) const;
    // Reports with a fraction >= 0 at the stage, in order.
    std::vector<float> fractions(int stage) const;
    void setPreviewMode(bool on) { m_previewMode = on; }
    void setOptions(const SImportOptions &options) { m_options = options; }

private:
    SExposureServices m_previous;
    mutable std::mutex m_mutex;
    std::vector<Report> m_reports;
    bool m_previewMode;
    SImportOptions m_options;
};

// A FreeImage bitmap of the type (FIT_BITMAP with bpp 8/24/32) whose every
// sample is value(x, y, channel), written bottom row first as FreeImage keeps it,
// so that (x, y) here is the pixel's position counted from the top.
FIBITMAP *makeBitmap(FREE_IMAGE_TYPE type, int width, int height, int bpp,
                     const std::function<double(int x, int y, int channel)> &value);

// Writes the bitmap (and releases it); false when FreeImage cannot.
bool saveBitmap(FIBITMAP *bitmap, FREE_IMAGE_FORMAT fif, const QString &path, int flags = 0);

} // namespace exptest
