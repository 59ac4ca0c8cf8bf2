// The RAW adjustment module's calculation: the request a label hands to the
// background thread, the one thread that develops it, and the small steps of
// building, starting and ending such a calculation on the GUI thread.
#pragma once

#include <QThread>

#include <cstdint>

#include "engine/helper_buffers.h"
#include "exposure/raw_adjust_chain.h"
#include "exposure/raw_module_data.h"

class CExposureSeries;

// Everything the thread reads: it never looks at the series, the options or
// the dialog, so the series size and the luminance weights are taken on the
// GUI thread when the request is built.
struct SRawModuleCalcParams
{
    const uint16_t *pSource = nullptr;   // RGB48
    int iSourceWidth = 0;
    int iSourceHeight = 0;
    uint16_t *pTarget = nullptr;         // RGB48, may be the source
    int iTargetWidth = 0;
    int iTargetHeight = 0;
    SRawModuleData data;
    // The series' full size: the chain's preview scaling factor.
    int iSeriesWidth = 0;
    int iSeriesHeight = 0;
    SRawChainWeights weights;
};

class CRawModuleCalcThread : public QThread
{
    Q_OBJECT
public:
    CRawModuleCalcThread(QObject *parent, const SRawModuleCalcParams &params);
    ~CRawModuleCalcThread() override;

    const SRawModuleCalcParams &Params() const { return m_params; }

    // The one calculation thread that exists, null when none does. Read and
    // written on the GUI thread only.
    static CRawModuleCalcThread *Running();

    enum EPrepare { ePREPARED, eNO_WORK, eOUT_OF_MEMORY };
    // Builds the request of a label (GUI thread). Thumbnail: the exposure's
    // preview scaled to the thumbnail size into buffer, developed in place.
    // Preview: the exposure's full image developed into buffer. eNO_WORK when
    // a thread runs, there is no series, the index (taken as unsigned) is not
    // below the number of exposures or that exposure or its image is missing;
    // eOUT_OF_MEMORY when buffer cannot hold the result.
    static EPrepare PrepareRequest(CExposureSeries *series, int index, bool thumbnail, const SRawModuleData &data,
                                   Helper::CGrowingBuffer<unsigned short> *buffer, SRawModuleCalcParams *params);

    // Starts the calculation for label (its parent): null when a thread runs
    // already or the dialog cannot become busy. Otherwise the dialog is busy,
    // the progress is reset, the thread's finished() reaches the label's
    // OnCalcFinished() slot and the thread runs.
    static CRawModuleCalcThread *Start(QObject *label, const SRawModuleCalcParams &params);
    // Completion on the GUI thread (from the label's OnCalcFinished()):
    // deletes the thread, clears the pointer and ends the dialog's busy state.
    static void Finish();

    enum ECalculate { eSTARTED, eNOT_STARTED, eFAILED };
    // The whole start of a label's calculation: PrepareRequest, then Start.
    // eNOT_STARTED: nothing to do now or the start was refused (the label
    // stays pending and tries again on the next update). eFAILED: the result
    // buffer could not be allocated; the out-of-memory notice has been shown
    // and the label ends its calculation without a result (not pending, the
    // dialog not busy).
    static ECalculate Calculate(QObject *label, CExposureSeries *series, int index, bool thumbnail,
                                const SRawModuleData &data, Helper::CGrowingBuffer<unsigned short> *buffer);

protected:
    void run() override;

private:
    SRawModuleCalcParams m_params;
};
