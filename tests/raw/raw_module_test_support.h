// Shared fixture pieces of the RAW adjustment dialog's widget tests: a small
// series of uniform exposures and a dialog that works on it.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <cstring>
#include <memory>

#include "engine/views/display_conversion.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_module_data.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleLabel.h"
#include "session/session.h"
#include "tests/support/cpu_engine_once.h"

namespace RawModuleTest {

// A series of its own with exposures of w x h filled with one grey each.
inline std::unique_ptr<CExposureSeries> MakeSeries(int count, int w, int h, int synthetic = -1, int master = 0)
{
    auto series = std::make_unique<CExposureSeries>(CExposureSeries::Detached::Series);
    series->m_iWidth = w;
    series->m_iHeight = h;
    for (int i = 0; i < count; ++i) {
        auto *e = new CExposure();
        e->m_iWidth = w;
        e->m_iHeight = h;
        e->m_iPreviewWidth = w;
        e->m_iPreviewHeight = h;
        e->Allocate();
        const size_t n = size_t(w) * size_t(h) * 3;
        for (size_t k = 0; k < n; ++k) {
            e->m_pImage[k] = uint16_t(1000 * (i + 1));
            e->m_pPreviewImage[k] = uint16_t(1000 * (i + 1));
        }
        e->m_bSynthetic = i == synthetic;
        e->m_bMaster = i == master;
        e->m_sFileName = QStringLiteral("exposure_%1.jpg").arg(i);
        series->m_exposures.append(e);
    }
    return series;
}

// A dialog working on its own session's series (an empty session for none).
struct Frame
{
    CSession session;
    std::unique_ptr<CRawModule> module;

    explicit Frame(std::unique_ptr<CExposureSeries> series = nullptr)
    {
        TestEnv::initCpuEngineOnce();
        if (series)
            session.adoptSeries(series.release(), true);
        module = std::make_unique<CRawModule>(nullptr, &session);
    }
    ~Frame() { module.reset(); }
    CExposureSeries *Series() const { return session.series(); }
};

// The picture a label shows for an RGB48 image.
inline QImage Displayed(const SImageRef &image)
{
    QImage out(image.m_iWidth, image.m_iHeight, QImage::Format_ARGB32);
    MP_UI_ConvertRGB48ToARGB32(image.m_iWidth, image.m_iHeight, image.m_pData,
                               reinterpret_cast<uint32_t *>(out.bits()));
    return out;
}

// Stands in for the dialog the lower buttons report to.
class FakeFrame : public QWidget
{
    Q_OBJECT
public:
    int finished = 0;
    int closed = 0;
public slots:
    void OnFinish() { ++finished; }
    void OnClose() { ++closed; }
};

// Lets the running calculation end and delivers its completion.
inline void FinishCalculation()
{
    if (QThread *t = CRawModuleLabel::RunningThread())
        t->wait();
    QCoreApplication::sendPostedEvents();
}

} // namespace RawModuleTest
