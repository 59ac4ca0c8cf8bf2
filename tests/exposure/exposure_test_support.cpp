// Helpers of the exposure tests.
#include "tests/exposure/exposure_test_support.h"

#include <cstring>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"

namespace exptest {

// Replaces the exposure service hooks with ones that store each report and answer from this
// object's members, then puts the previous hooks back on destruction. The installed lambdas hold
// this pointer, so the recorder must live as long as its hooks are in use, and nested recorders
// must be destroyed in reverse order. Reports are added under a mutex, so they may arrive from
// several threads.
ServiceRecorder::ServiceRecorder(bool previewMode, const SImportOptions &options)
    : m_previous(GetExposureServices()), m_previewMode(previewMode), m_options(options)
{
    SExposureServices s;
    s.addStage = [](int) {};
    s.setTitle = [](const QString &) {};
    s.report = [this](int stage, const QString &text, int severity, float fraction) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back({stage, text, severity, fraction});
    };
    s.previewMode = [this] { return m_previewMode; };
    s.importOptions = [this] { return m_options; };
    SetExposureServices(s);
}

ServiceRecorder::~ServiceRecorder() { SetExposureServices(m_previous); }

// Returns a copy made under the lock, so texts and fractions can walk through it while further
// reports arrive.
std::vector<Report> ServiceRecorder::reports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

QStringList ServiceRecorder::texts(int severity) const
{
    QStringList out;
    for (const Report &r : reports())
        if (r.severity == severity && !r.text.isEmpty())
            out << r.text;
    return out;
}

std::vector<float> ServiceRecorder::fractions(int stage) const
{
    std::vector<float> out;
    for (const Report &r : reports())
        if (r.stage == stage && r.fraction >= 0.0f)
            out.push_back(r.fraction);
    return out;
}

} // namespace exptest
