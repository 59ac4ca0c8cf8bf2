// Helpers of the exposure tests: a recorder of the progress reports, with the
// engine and bitmap helpers of tests/support/bitmap_test_support.h.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "exposure/exposure_services.h"
#include "tests/support/bitmap_test_support.h"

namespace exptest {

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

} // namespace exptest
