// Shared fixture pieces of the RAW adjustment dialog's widget tests: a small
// detached series, a calculation thread that only inverts its target, and
// label links that record the busy state.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <cstring>
#include <memory>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_module_data.h"
#include "raw/CRawModuleLabel.h"

namespace RawModuleTest {

// Copies the source into the target and inverts it, so a result is told
// from its source.
class InvertThread : public QThread
{
public:
    InvertThread(QObject *parent, const SRawModuleLabelRequest &request) : QThread(parent), m_request(request) {}

protected:
    void run() override
    {
        if (!m_request.source || !m_request.target || m_request.targetWidth <= 0 || m_request.targetHeight <= 0)
            return;
        const size_t n = size_t(m_request.targetWidth) * size_t(m_request.targetHeight) * 3;
        if (m_request.target != m_request.source)
            std::memcpy(m_request.target, m_request.source, n * sizeof(uint16_t));
        for (size_t i = 0; i < n; ++i)
            m_request.target[i] = uint16_t(65535 - m_request.target[i]);
    }

private:
    SRawModuleLabelRequest m_request;
};

// A series of its own with exposures of w x h filled with one grey each.
inline std::unique_ptr<CExposureSeries> MakeSeries(int count, int w, int h, int synthetic = -1, int master = 0)
{
    auto series = std::make_unique<CExposureSeries>(CExposureSeries::Detached::Series);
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

// Links that hand out the busy state once at a time and run InvertThread.
struct Links
{
    CExposureSeries *series = nullptr;
    bool busy = false;
    CRawModuleImage *pickTarget = nullptr;
    int beginCalls = 0;
    int endCalls = 0;
    int outOfMemory = 0;

    void Install()
    {
        SRawModuleLabelLinks links;
        links.beginBusy = [this](CRawModuleImage *target) {
            ++beginCalls;
            if (busy)
                return false;
            busy = true;
            pickTarget = target;
            return true;
        };
        links.endBusy = [this] {
            ++endCalls;
            busy = false;
            pickTarget = nullptr;
        };
        links.series = [this] { return series; };
        links.createThread = [](QObject *parent, const SRawModuleLabelRequest &request, const SRawModuleData &) {
            return static_cast<QThread *>(new InvertThread(parent, request));
        };
        links.reportOutOfMemory = [this] { ++outOfMemory; };
        SetRawModuleLabelLinks(links);
    }
    ~Links() { SetRawModuleLabelLinks(SRawModuleLabelLinks()); }
};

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
