// The RAW adjustment module's calculation thread and the GUI-thread steps
// around it.
#include "raw/CRawModuleCalcThread.h"

#include <QPointer>

#include <iostream>
#include <limits>
#include <new>

#include "engine/engine_settings.h"
#include "engine/resampling.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_utils.h"
#include "raw/CRawModule.h"

namespace {

// The one thread that exists; written and read on the GUI thread only.
CRawModuleCalcThread *s_pRunning = nullptr;

// Makes buffer hold count values; false when it cannot.
bool growBuffer(Helper::CGrowingBuffer<unsigned short> *buffer, std::size_t count)
{
    if (!buffer || count == 0)
        return false;
    // A refused allocation becomes a false return, so that PrepareRequest() can answer
    // eOUT_OF_MEMORY instead of letting the exception leave the GUI code.
    try {
        buffer->Create(count);
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Looks at the buffer itself as well, because a Create() that returns without throwing is not
    // taken as proof that the pixels are there.
    return buffer->GetData() && buffer->GetCount() >= count;
}

bool validSize(int width, int height) { return width > 0 && height > 0; }

} // namespace

CRawModuleCalcThread::CRawModuleCalcThread(QObject *parent, const SRawModuleCalcParams &params)
    : QThread(parent), m_params(params)
{
}

CRawModuleCalcThread::~CRawModuleCalcThread()
{
    // A thread object must not go while its thread runs.
    wait();
    // Covers the case where the label, as QObject parent, deletes the thread: Finish() has not
    // cleared the pointer then, and a stale one would block every later start.
    if (s_pRunning == this)
        s_pRunning = nullptr;
}

CRawModuleCalcThread *CRawModuleCalcThread::Running() { return s_pRunning; }

CRawModuleCalcThread::EPrepare CRawModuleCalcThread::PrepareRequest(CExposureSeries *series, int index,
                                                                    bool thumbnail, const SRawModuleData &data,
                                                                    Helper::CGrowingBuffer<unsigned short> *buffer,
                                                                    SRawModuleCalcParams *params)
{
    // A running calculation may still be writing to the buffer, so the request is refused before
    // growBuffer() can touch it.
    if (s_pRunning || !series || !params)
        return eNO_WORK;
    // The cast also rejects negative indices: -1 becomes 4294967295, which is not below the size.
    if (unsigned(index) >= unsigned(series->m_exposures.size()))
        return eNO_WORK;
    CExposure *exposure = series->m_exposures[index];
    if (!exposure)
        return eNO_WORK;

    // Filled locally and copied out at the end, so the caller's params stay untouched on every
    // return but ePREPARED.
    SRawModuleCalcParams p;
    if (thumbnail) {
        int width = 0, height = 0;
        const int pw = exposure->m_iPreviewWidth, ph = exposure->m_iPreviewHeight;
        FitThumbnailSize(pw, ph, &width, &height);
        if (validSize(width, height)) {
            // Three values per pixel. The factors are widened before the multiplication, since a
            // product such as 30000 x 30000 x 3 = 2,700,000,000 does not fit into an int.
            if (!growBuffer(buffer, std::size_t(width) * std::size_t(height) * 3u))
                return eOUT_OF_MEMORY;
            uint16_t *pixels = buffer->GetData();
            if (exposure->m_pPreviewImage && validSize(pw, ph))
                MP_MT_zoomPreviewPicture(float(width), float(height), float(width), float(pw), float(ph), 0.0f, 0.0f,
                                         float(pw), float(ph), exposure->m_pPreviewImage, pixels);
            // Source and target are the same buffer: the scaled preview is developed in place and
            // the exposure's own preview image stays as it was.
            p.pSource = pixels;
            p.pTarget = pixels;
        }
        p.iSourceWidth = p.iTargetWidth = width;
        p.iSourceHeight = p.iTargetHeight = height;
    } else {
        const int width = exposure->m_iWidth, height = exposure->m_iHeight;
        if (validSize(width, height)) {
            if (!growBuffer(buffer, std::size_t(width) * std::size_t(height) * 3u))
                return eOUT_OF_MEMORY;
            p.pTarget = buffer->GetData();
        }
        // The full image is read straight from the exposure without a copy, so it has to stay in
        // memory until the thread has ended. A null pointer is passed on; run() then returns
        // without writing.
        p.pSource = exposure->m_pImage;
        p.iSourceWidth = p.iTargetWidth = width;
        p.iSourceHeight = p.iTargetHeight = height;
    }
    p.data = data;
    // The series size stays the full size for a thumbnail too, where it differs from the target
    // size and gives the chain its scale.
    p.iSeriesWidth = series->m_iWidth;
    p.iSeriesHeight = series->m_iHeight;
    p.weights = SRawChainWeights::Capture();
    *params = p;
    return ePREPARED;
}

CRawModuleCalcThread *CRawModuleCalcThread::Start(QObject *label, const SRawModuleCalcParams &params)
{
    if (s_pRunning)
        return nullptr;
    // The busy state is taken before the thread is created, so a refusal leaves nothing to undo.
    // Without a dialog the calculation runs without a busy state.
    if (CRawModule *module = CRawModule::Instance()) {
        if (!module->BeginBusy(nullptr))
            return nullptr;
    }
    MP_UI_ResetProgress();
    auto *thread = new CRawModuleCalcThread(label, params);
    // Set before start(), so that Running() and PrepareRequest() see the thread from its first
    // moment on.
    s_pRunning = thread;
    // finished() is emitted from the new thread. For a label that lives on the GUI thread the
    // automatic connection queues the call, so OnCalcFinished() runs on the GUI thread.
    if (label)
        QObject::connect(thread, SIGNAL(finished()), label, SLOT(OnCalcFinished()));
    thread->start(QThread::InheritPriority);
    return thread;
}

void CRawModuleCalcThread::Finish()
{
    if (CRawModuleCalcThread *thread = s_pRunning) {
        // Cleared before the deletion; the destructor waits for run() to end and then finds
        // nothing left to clear.
        s_pRunning = nullptr;
        delete thread;
    }
    // Done even when no thread was registered, so the call also releases a busy state that has no
    // thread behind it.
    if (CRawModule *module = CRawModule::Instance())
        module->EndBusy();
}

CRawModuleCalcThread::ECalculate CRawModuleCalcThread::Calculate(QObject *label, CExposureSeries *series, int index,
                                                                 bool thumbnail, const SRawModuleData &data,
                                                                 Helper::CGrowingBuffer<unsigned short> *buffer)
{
    SRawModuleCalcParams params;
    switch (PrepareRequest(series, index, thumbnail, data, buffer, &params)) {
    case eOUT_OF_MEMORY:
        std::cout << "CRawModuleCalcThread::Calculate() -> Out of memory for exposure " << index << std::endl;
        if (CRawModule *module = CRawModule::Instance())
            module->ShowOutOfMemory();
        else
            IExposure::ReportOutOfMemory();
        return eFAILED;
    case eNO_WORK:
        return eNOT_STARTED;
    case ePREPARED:
        break;
    }
    // Start() can still refuse after a successful preparation, when the dialog is already busy
    // with a pick. The buffer has been grown by then, but nothing runs.
    return Start(label, params) ? eSTARTED : eNOT_STARTED;
}

void CRawModuleCalcThread::run()
{
    const SRawModuleCalcParams &p = m_params;
    // Each early return still ends the thread normally: finished() is emitted, so the label's
    // completion and Finish() run and the dialog does not stay busy.
    if (!validSize(p.iSeriesWidth, p.iSeriesHeight) || !p.pSource || !p.pTarget)
        return;
    if (!validSize(p.iSourceWidth, p.iSourceHeight) || !validSize(p.iTargetWidth, p.iTargetHeight))
        return;
    // The chain develops pixel by pixel between buffers of one size; scaling is done beforehand in
    // PrepareRequest().
    if (p.iSourceWidth != p.iTargetWidth || p.iSourceHeight != p.iTargetHeight)
        return;
    ::CalcRAWAdjustOnBuffer(p.data.block, p.iSeriesWidth, p.iSeriesHeight, p.iTargetWidth, p.iTargetHeight, p.pSource,
                            p.pTarget, -1, 0.0f, 1.0f, 1.0f, &p.weights);
}
