// The base of the RAW adjustment dialog's image labels (the large preview and
// the exposure strip's thumbnails): the source and result images, the
// calculation state of one label and the busy spinner with its progress ring.
#pragma once

#include <QTimer>

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"
#include "gui/base_labels.h"

class CExposureSeries;
class CRawModule;
class QPainter;
class QThread;
struct SRawModuleData;

// Position of value in min..max as 0..1; 0 for an empty or reversed range.
// The float twin of Helper::ToRelative.
float ToRelative(const float &min, const float &max, const float &value);

class CRawModuleLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // small: a thumbnail (smaller spinner, no progress ring, develops the
    // exposure's scaled preview instead of its full image).
    CRawModuleLabel(QWidget *parent, bool small);
    ~CRawModuleLabel() override;

    // The grow-only buffer the calculation writes into, shared by all labels
    // of one class.
    virtual Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() = 0;
    // Called after a new pixmap has been set.
    virtual void OnImageShown(const SImageRef &image);

    // The preview's entry of an update: recalc marks the label pending; a
    // pending label calculates as soon as the dialog is free.
    void Update(bool recalc, int exposureIndex, const SRawModuleData *data);
    // A thumbnail's entry: as Update, but starts only while visible.
    void UpdateIfVisible(bool recalc, int exposureIndex, const SRawModuleData *data);
    // Builds the request and starts the dialog's calculation thread; a
    // refused start leaves the label pending, a result buffer that cannot be
    // allocated ends the calculation without a result.
    void Calculate(int exposureIndex, const SRawModuleData *data);

    // Shows an RGB48 image; nothing for null data or an empty size.
    void ShowImage(const SImageRef &image);
    // Back to idle without images: no pending calculation, no spinner, last
    // calculated exposure -1.
    void ClearCalcState();

    bool IsSmall() const { return m_bSmall; }
    bool IsPending() const { return m_bPending; }
    bool IsThreadRunning() const { return m_bThreadRunning; }
    bool IsSpinnerVisible() const { return m_bSpinnerVisible; }
    int GetSpinnerIndex() const { return m_iSpinnerIndex; }
    // 0 none, 1 source, 2 result.
    int GetShownImage() const { return m_iShownImage; }
    int GetExposureIndex() const { return m_iExposureIndex; }
    const SImageRef &GetSource() const { return m_Source; }
    const SImageRef &GetResult() const { return m_Result; }
    QTimer *DelayTimer() { return &m_DelayTimer; }
    QTimer *StepTimer() { return &m_StepTimer; }

    // The one calculation thread of the dialog; null when none runs.
    // Written and read on the GUI thread only.
    static QThread *RunningThread();
    // The dialog the labels live in (null while none exists) and its series.
    static CRawModule *Module();
    static CExposureSeries *Series();

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Spinner and, on the preview while the thread runs, the progress ring.
    void PaintSpinner(QPainter &painter);
    // Step 4 of an update without a calculation to start.
    virtual void OnIdleUpdate() {}


    bool m_bSmall = false;
    bool m_bPending = false;
    bool m_bThreadRunning = false;
    bool m_bSpinnerVisible = false;
    int m_iSpinnerIndex = 0;
    int m_iShownImage = 0;
    int m_iExposureIndex = -1;
    SImageRef m_Source;
    SImageRef m_Result;
    QTimer m_DelayTimer;
    QTimer m_StepTimer;
};
