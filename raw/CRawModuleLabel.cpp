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
#include "engine/resampling.h"
#include "engine/views/display_conversion.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/raw_module_data.h"
#include "gui/SThreadSafePixmap.h"

float ToRelative(const float &min, const float &max, const float &value)
{
    if (!(max > min))
        return 0.0f;
    return Helper::Clamp((value - min) / (max - min), 0.0f, 1.0f);
}

namespace {

// Installed by the dialog on the GUI thread; read there only.
SRawModuleLabelLinks g_links;
// The one calculation thread; written and read on the GUI thread only.
QThread *g_pCalcThread = nullptr;
// The 32-bit picture every label's shown image passes through; GUI thread.
Helper::CGrowingBuffer<unsigned int> g_displayBuffer;

// Shrinks width and height together by 0.999 while the width is above 160
// and the height above 120, then takes the last step back.
void thumbnailSize(unsigned width, unsigned height, int *outWidth, int *outHeight)
{
    float w = float(width);
    float h = float(height);
    if (w > 160.0f) {
        int steps = 0;
        while (steps < 1000000 && h > 120.0f) {
            w *= 0.999f;
            h *= 0.999f;
            ++steps;
            if (!(w > 160.0f))
                break;
        }
        if (steps > 0) {
            w /= 0.999f;
            h /= 0.999f;
        }
    }
    if (outWidth)
        *outWidth = int(w);
    if (outHeight)
        *outHeight = int(h);
}

} // namespace

void SetRawModuleLabelLinks(const SRawModuleLabelLinks &links)
{
    g_links = links;
}

const SRawModuleLabelLinks &GetRawModuleLabelLinks()
{
    return g_links;
}

CRawModuleLabel::CRawModuleLabel(QWidget *parent, bool small) : GUI::CBaseLabel(parent), m_bSmall(small)
{
    m_DelayTimer.setSingleShot(true);
    m_DelayTimer.setInterval(500);
    m_StepTimer.setSingleShot(true);
    m_StepTimer.setInterval(100);
    connect(&m_StepTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
}

CRawModuleLabel::~CRawModuleLabel()
{
    // A thread started for this label is its child: wait for it before the
    // buffers it writes can go.
    if (g_pCalcThread && g_pCalcThread->parent() == this) {
        g_pCalcThread->wait();
        g_pCalcThread = nullptr;
        if (g_links.endBusy)
            g_links.endBusy();
    }
}

QThread *CRawModuleLabel::RunningThread()
{
    return g_pCalcThread;
}

CExposureSeries *CRawModuleLabel::Series()
{
    return g_links.series ? g_links.series() : nullptr;
}

void CRawModuleLabel::OnImageShown(const SImageRef &) {}

void CRawModuleLabel::Update(bool recalc, int exposureIndex, const SRawModuleData *data)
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
        if (!visibleRegion().isEmpty())
            Calculate(exposureIndex, data);
    } else {
        OnIdleUpdate();
    }
}

void CRawModuleLabel::Calculate(int exposureIndex, const SRawModuleData *data)
{
    CExposureSeries *series = Series();
    if (g_pCalcThread || !series || !data)
        return;
    if (unsigned(exposureIndex) >= unsigned(series->m_exposures.size()))
        return;
    CExposure *exposure = series->m_exposures.at(exposureIndex);
    if (!exposure)
        return;

    Helper::CGrowingBuffer<unsigned short> *buffer = GetCalcBuffer();
    SRawModuleLabelRequest request;
    try {
        if (m_bSmall) {
            int w = 0, h = 0;
            const int pw = exposure->m_iPreviewWidth;
            const int ph = exposure->m_iPreviewHeight;
            thumbnailSize(unsigned(pw > 0 ? pw : 0), unsigned(ph > 0 ? ph : 0), &w, &h);
            if (w > 0 && h > 0) {
                buffer->Create(std::size_t(w) * std::size_t(h) * 3);
                if (exposure->m_pPreviewImage && pw > 0 && ph > 0)
                    MP_MT_zoomPreviewPicture(float(w), float(h), float(w), float(pw), float(ph), 0.0f, 0.0f,
                                             float(pw), float(ph), exposure->m_pPreviewImage, buffer->GetData());
            }
            request.source = buffer->GetData();
            request.target = buffer->GetData();
            request.sourceWidth = request.targetWidth = w;
            request.sourceHeight = request.targetHeight = h;
        } else {
            const int w = exposure->m_iWidth;
            const int h = exposure->m_iHeight;
            if (w > 0 && h > 0)
                buffer->Create(std::size_t(w) * std::size_t(h) * 3);
            request.source = exposure->m_pImage;
            request.target = buffer->GetData();
            request.sourceWidth = request.targetWidth = w;
            request.sourceHeight = request.targetHeight = h;
        }
    } catch (const std::bad_alloc &) {
        // No result can come: end this calculation instead of showing an old
        // or unwritten buffer as its result.
        std::cout << "CRawModuleLabel::Calculate() -> Out of memory." << std::endl;
        m_bPending = false;
        m_bSpinnerVisible = false;
        m_iSpinnerIndex = 0;
        m_DelayTimer.stop();
        m_StepTimer.stop();
        m_Result.Clear();
        m_iShownImage = 0;
        ClearLabelPixmap(this);
        if (g_links.reportOutOfMemory)
            g_links.reportOutOfMemory();
        update();
        return;
    }

    m_Source = SImageRef(const_cast<unsigned short *>(request.source),
                         QSize(request.sourceWidth, request.sourceHeight));
    m_Result = SImageRef(request.target, QSize(request.targetWidth, request.targetHeight));
    StartCalcThread(request, *data);
    m_iExposureIndex = exposureIndex;
}

bool CRawModuleLabel::StartCalcThread(const SRawModuleLabelRequest &request, const SRawModuleData &data)
{
    if (g_pCalcThread)
        return false;
    if (!g_links.beginBusy || !g_links.beginBusy(nullptr))
        return false;
    m_bThreadRunning = true;
    MP_UI_ResetProgress();
    QThread *thread = g_links.createThread ? g_links.createThread(this, request, data) : nullptr;
    if (!thread) {
        m_bThreadRunning = false;
        if (g_links.endBusy)
            g_links.endBusy();
        return false;
    }
    g_pCalcThread = thread;
    connect(thread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished);
    thread->start(QThread::InheritPriority);
    return true;
}

void CRawModuleLabel::OnCalcFinished()
{
    if (QThread *thread = g_pCalcThread) {
        g_pCalcThread = nullptr;
        thread->wait();
        delete thread;
    }
    m_bPending = false;
    m_bThreadRunning = false;
    m_bSpinnerVisible = false;
    ShowImage(m_Result);
    m_iShownImage = 2;
    if (g_links.endBusy)
        g_links.endBusy();
    emit SigUpdate(4);
}

void CRawModuleLabel::ShowImage(const SImageRef &image)
{
    if (!image.IsValid())
        return;
    try {
        g_displayBuffer.Create(std::size_t(image.m_iWidth) * std::size_t(image.m_iHeight));
    } catch (const std::bad_alloc &) {
        std::cout << "CRawModuleLabel::ShowImage() -> Out of memory." << std::endl;
        if (g_links.reportOutOfMemory)
            g_links.reportOutOfMemory();
        return;
    }
    MP_UI_ConvertRGB48ToARGB32(image.m_iWidth, image.m_iHeight, image.m_pData, g_displayBuffer.GetData());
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
        m_iSpinnerIndex = Helper::WrapToRange(m_iSpinnerIndex - 1, 0, 15);
    }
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
    if (R + d > qMin(c.width(), c.height()) / 2)
        return;
    const QPointF centre = QRectF(c).center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    for (int i = 0; i < 16; ++i) {
        const double a = double(i) * 22.5 * 3.14159265358979323846 / 180.0;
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
        painter.setClipPath(clip.subtracted(hole));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(outer);
        if (deg > 1) {
            painter.setBrush(Qt::white);
            painter.drawPie(outer, 90 * 16, -deg * 16);
        }
        painter.restore();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
        painter.drawEllipse(outer);
        painter.drawEllipse(inner);
    }
    painter.restore();
}
