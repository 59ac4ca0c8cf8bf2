// The RAW adjustment dialog's label base: calculation state, start and
// completion of the calculation thread, the shown image and the spinner.
#include "raw/CRawModuleLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QThread>

#include <cmath>
#include <iostream>
#include <new>

#include "engine/engine_settings.h"
#include "engine/views/display_conversion.h"
#include "exposure/raw_module_data.h"
#include "gui/SThreadSafePixmap.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleCalcThread.h"

// Takes a label from a calculation request to a shown picture. An update marks the label pending
// and starts two timers, Calculate hands the label's buffer to the dialog's one calculation
// thread, and OnCalcFinished turns the result into a pixmap before it frees the thread for the
// next label. A refused start leaves the label pending, so a later update has to try again. Until
// then the step timer keeps re-arming itself and moves the spinner.
float ToRelative(const float &min, const float &max, const float &value)
{
    // Written as a negation so that a NaN bound also ends here instead of reaching the division.
    if (!(max > min))
        return 0.0f;
    return Helper::Clamp((value - min) / (max - min), 0.0f, 1.0f);
}

namespace {

// The 32-bit picture every label's shown image passes through; GUI thread.
Helper::CGrowingBuffer<unsigned int> g_displayBuffer;

} // namespace

CRawModuleLabel::CRawModuleLabel(QWidget *parent, bool small) : GUI::CBaseLabel(parent), m_bSmall(small)
{
    m_DelayTimer.setSingleShot(true);
    // The delay timer is only polled by OnProgressTimeout: the spinner stays hidden for the first
    // 500 ms, so short calculations end without it flickering up.
    m_DelayTimer.setInterval(500);
    m_StepTimer.setSingleShot(true);
    m_StepTimer.setInterval(100);
    connect(&m_StepTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

CRawModuleLabel::~CRawModuleLabel()
{
    // A thread started for this label is its child and writes into the
    // label's buffer: let it end and give the busy state back first.
    CRawModuleCalcThread *thread = CRawModuleCalcThread::Running();
    if (thread && thread->parent() == this) {
        thread->wait();
        CRawModuleCalcThread::Finish();
    }
}

QThread *CRawModuleLabel::RunningThread()
{
    return CRawModuleCalcThread::Running();
}

CRawModule *CRawModuleLabel::Module()
{
    return CRawModule::Instance();
}

CExposureSeries *CRawModuleLabel::Series()
{
    CRawModule *module = Module();
    return module ? module->Series() : nullptr;
}

void CRawModuleLabel::OnImageShown(const SImageRef &) {}

void CRawModuleLabel::Update(bool recalc, int exposureIndex, const SRawModuleData *data)
{
    if (recalc) {
        m_bPending = true;
        m_bSpinnerVisible = false;
        m_iSpinnerIndex = 0;
        // Restarting the delay on each new request hides the spinner again until 500 ms have
        // passed since the latest one.
        m_DelayTimer.start();
        m_StepTimer.start();
    } else if (!m_bPending) {
        update();
    }
    // Tests the pending state, not recalc: a request refused earlier, while another label was
    // calculating, is retried here by a plain update.
    if (m_bPending)
        Calculate(exposureIndex, data);
    else
        OnIdleUpdate();
}

void CRawModuleLabel::UpdateIfVisible(bool recalc, int exposureIndex, const SRawModuleData *data)
{
    if (recalc) {
        m_bPending = true;
        m_bSpinnerVisible = false;
        m_iSpinnerIndex = 0;
        m_DelayTimer.start();
        m_StepTimer.start();
    } else if (!m_bPending) {
        update();
    }
    if (m_bPending) {
        // A hidden thumbnail stays pending and costs no calculation until an update finds it
        // visible.
        if (!visibleRegion().isEmpty())
            Calculate(exposureIndex, data);
    } else {
        OnIdleUpdate();
    }
}

void CRawModuleLabel::Calculate(int exposureIndex, const SRawModuleData *data)
{
    if (!data || CRawModuleCalcThread::Running())
        return;
    switch (CRawModuleCalcThread::Calculate(this, Series(), exposureIndex, m_bSmall, *data, GetCalcBuffer())) {
    case CRawModuleCalcThread::eNOT_STARTED:
        return;
    case CRawModuleCalcThread::eFAILED:
        // No result can come (the notice has been shown): end this
        // calculation instead of showing an old or unwritten buffer.
        m_bPending = false;
        m_bThreadRunning = false;
        m_bSpinnerVisible = false;
        m_iSpinnerIndex = 0;
        m_DelayTimer.stop();
        m_StepTimer.stop();
        m_Source.Clear();
        m_Result.Clear();
        m_iShownImage = 0;
        ClearLabelPixmap(this);
        update();
        return;
    case CRawModuleCalcThread::eSTARTED:
        break;
    }
    // The sizes are taken from the started request, since only that knows the dimensions the
    // thread will really write.
    const SRawModuleCalcParams &p = CRawModuleCalcThread::Running()->Params();
    m_Source = SImageRef(const_cast<unsigned short *>(p.pSource), QSize(p.iSourceWidth, p.iSourceHeight));
    m_Result = SImageRef(p.pTarget, QSize(p.iTargetWidth, p.iTargetHeight));
    m_bThreadRunning = true;
    m_iExposureIndex = exposureIndex;
}

void CRawModuleLabel::OnCalcFinished()
{
    CRawModuleCalcThread *thread = CRawModuleCalcThread::Running();
    // The thread's parent is the label it works for; a label that did not start it must not touch
    // the result.
    if (!thread || thread->parent() != this)
        return;
    // Deletes the thread; the busy state ends below, after the result shows.
    thread->wait();
    m_bPending = false;
    m_bThreadRunning = false;
    m_bSpinnerVisible = false;
    // Has to come before Finish(): the result lies in a buffer shared by all labels of the class,
    // which the next calculation may overwrite.
    ShowImage(m_Result);
    m_iShownImage = 2;
    CRawModuleCalcThread::Finish();
    // Sent last, so that a receiver starting the next calculation finds the dialog free.
    emit SigUpdate(4);
}

void CRawModuleLabel::ShowImage(const SImageRef &image)
{
    if (!image.IsValid())
        return;
    try {
        // Both factors are widened before multiplying, so a large image cannot overflow int.
        g_displayBuffer.Create(std::size_t(image.m_iWidth) * std::size_t(image.m_iHeight));
    } catch (const std::bad_alloc &) {
        std::cout << "CRawModuleLabel::ShowImage() -> Out of memory." << std::endl;
        return;
    }
    MP_UI_ConvertRGB48ToARGB32(image.m_iWidth, image.m_iHeight, image.m_pData, g_displayBuffer.GetData());
    // QImage only wraps the shared buffer without copying it, so the pixmap must be made before
    // another label shows its image.
    const QImage picture(reinterpret_cast<const uchar *>(g_displayBuffer.GetData()), image.m_iWidth,
                         image.m_iHeight, 4 * image.m_iWidth, QImage::Format_ARGB32);
    SThreadSafePixmap request(&picture);
    QPixmap pixmap = request.pixmap;
    // Labels live on the GUI thread: without the main window's hand-off the
    // conversion is made here.
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(picture);
    setPixmap(pixmap);
    OnImageShown(image);
}

void CRawModuleLabel::ClearCalcState()
{
    m_bPending = false;
    m_bThreadRunning = false;
    m_bSpinnerVisible = false;
    m_iSpinnerIndex = 0;
    m_iExposureIndex = -1;
    m_iShownImage = 0;
    m_Source.Clear();
    m_Result.Clear();
    m_DelayTimer.stop();
    m_StepTimer.stop();
}

void CRawModuleLabel::OnProgressTimeout()
{
    if (!m_bPending)
        return;
    if (!m_DelayTimer.isActive()) {
        m_bSpinnerVisible = true;
        // Counting down turns the spinner clockwise, because PaintSpinner places rising indices
        // counter-clockwise. From 0 it wraps to 15; a full turn takes 16 steps of 100 ms, about
        // 1.6 s.
        m_iSpinnerIndex = Helper::WrapToRange(m_iSpinnerIndex - 1, 0, 15);
    }
    // The timer is single-shot, so the ticks end by themselves once the label is no longer
    // pending.
    m_StepTimer.start();
    repaint();
}

void CRawModuleLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    PaintSpinner(painter);
}

void CRawModuleLabel::PaintSpinner(QPainter &painter)
{
    if (!m_bSpinnerVisible)
        return;
    const int R = m_bSmall ? 24 : 40;
    const int d = m_bSmall ? 3 : 5;
    const QRect c = contentsRect();
    // Nothing is drawn where the dots would be cut off: a thumbnail needs 2 * (24 + 3) = 54 pixels
    // on its shorter side, the preview 90.
    if (R + d > qMin(c.width(), c.height()) / 2)
        return;
    const QPointF centre = QRectF(c).center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    for (int i = 0; i < 16; ++i) {
        const double a = double(i) * 22.5 * 3.14159265358979323846 / 180.0;
        // The sine is subtracted because y grows downwards; index 4, at 90 degrees, is the top
        // dot.
        const QPointF dot(centre.x() + R * std::cos(a), centre.y() - R * std::sin(a));
        painter.setBrush(i == m_iSpinnerIndex ? Qt::white : Qt::black);
        painter.drawEllipse(dot, double(d), double(d));
    }
    const int r = R - 10;
    if (!m_bSmall && m_bThreadRunning && R > 10) {
        const int deg = int(MP_UI_GetProgress() * 360.0f);
        const QPoint cp = centre.toPoint();
        const QRect outer(cp.x() - r, cp.y() - r, 2 * r + 2, 2 * r + 2);
        const QRect inner(QPoint(outer.left() + 6, outer.top() + 6), QPoint(outer.right() - 5, outer.bottom() - 5));
        QPainterPath clip;
        clip.addRect(outer);
        QPainterPath hole;
        hole.addEllipse(inner);
        painter.save();
        // The clip leaves out the inner ellipse, so the filled disc and pie below appear only as a
        // ring.
        painter.setClipPath(clip.subtracted(hole));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(outer);
        if (deg > 1) {
            painter.setBrush(Qt::white);
            // Qt counts in sixteenths of a degree, and a negative span runs clockwise from the
            // top. Progress 0.25 gives deg 90 and a span of -1440, a quarter ring ending at three
            // o'clock.
            painter.drawPie(outer, 90 * 16, -deg * 16);
        }
        // Drops the clip first, which would otherwise cut away part of the two outlines.
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
        painter.drawEllipse(outer);
        painter.drawEllipse(inner);
    }
    painter.restore();
}
