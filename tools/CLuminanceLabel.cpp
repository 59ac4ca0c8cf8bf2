// The luminance scale (see the header).
#include "tools/CLuminanceLabel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cstdlib>

#include "engine/engine_settings.h"
#include "engine/views/compare_views.h"
#include "gui/SThreadSafePixmap.h"

namespace {

// The renderers write opaque 0xFFRRGGBB words: read as RGB32 the pictures
// are drawn without a premultiplying pass.
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;

// Markers react within this many pixels of the pointer.
constexpr int kHoverReach = 9;
// The style value the compare window draws its ramp with.
constexpr int kRampStyle = 2;

// Only the low 24 bits of the word count, as red, green and blue; QColor built from a QRgb ignores
// the top byte and is opaque.
QColor LineColor(int kind)
{
    return QColor(QRgb(unsigned(MP_UI_GetLineColor(kind)) & 0xFFFFFFu));
}

} // namespace

CLuminanceLabel::CLuminanceLabel(QWidget *parent) : GUI::CBaseLabel(parent)
{
    for (SLuminanceMarker &m : m_aMarkers) {
        m.pLabel = this;
        m.threshold = 0.0f;
        m.Release();
    }
    ResetThresholds();
    // Hovering depends on move events that arrive with no button held, and Qt sends those only
    // with tracking on. Without it no marker would light up before a click, and a press grabs only
    // a hovered marker.
    setMouseTracking(true);
    // The width is left to the layout, so a picture set by Render cannot make the label ask for
    // another width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

CLuminanceLabel::~CLuminanceLabel() = default;

// Four pixels stay free on each side for the marker triangles. At width 108, 0.5 lands on 54 and 0
// on 4, while 1 would give 104 and is held at 103, the last column of the ramp.
int CLuminanceLabel::ValueToX(float value) const
{
    const int w = contentsRect().width();
    return Helper::Clamp(Helper::Round(float(w - 8) * value + 4.0f), 4, w - 5);
}

Helper::CClampedFloat CLuminanceLabel::XToValue(int x) const
{
    const int w = contentsRect().width();
    Helper::CClampedFloat v;
    // Below 9 pixels the range 4..w-5 would be inverted, and at 8 the division would be by zero.
    if (w < 9)
        return v;
    x = Helper::Clamp(x, 4, w - 5);
    // Inverse of ValueToX. At width 108, x 54 gives 0.5 and the last column, 103, gives 0.99, so a
    // pointer position never yields quite 1.
    v = float(x - 4) / float(w - 8);
    return v;
}

Helper::CClampedFloat CLuminanceLabel::GetThreshold(int index) const
{
    if (index == 0 || index == 1)
        return m_aMarkers[index].threshold;
    return Helper::CClampedFloat();
}

void CLuminanceLabel::ResetThresholds()
{
    for (SLuminanceMarker &m : m_aMarkers)
        m.Release();
    m_aMarkers[0].threshold = kDefaultLow;
    m_aMarkers[1].threshold = kDefaultHigh;
}

void CLuminanceLabel::SetThreshold(int index, float value)
{
    const float v = Helper::Clamp(value, 0.0f, 1.0f);
    SLuminanceMarker &low = m_aMarkers[0];
    SLuminanceMarker &high = m_aMarkers[1];
    if (index == 1) {
        high.threshold = v;
        // The other marker moves only if it is too close: with low at 0.48, setting high to 0.5
        // takes low down to 0.45, while a low of 0.2 stays.
        low.threshold = Helper::Clamp(low.threshold.Get(), 0.0f, v - kMinDistance);
    } else if (index == 0) {
        low.threshold = v;
        high.threshold = Helper::Clamp(high.threshold.Get(), v + kMinDistance, 1.0f);
    }
}

void CLuminanceLabel::Render(int viewMode)
{
    const int w = contentsRect().width() - 8;
    const int h = contentsRect().height() - 7;
    // A label too small for the ramp keeps what it shows.
    if (w <= 0 || h <= 0)
        return;
    m_Pixels.Create(std::size_t(w) * std::size_t(h));
    // The thresholds are drawn into the picture itself, so a changed threshold shows in the zones
    // only after another Render.
    if (MP_UI_DrawLuminanceScale(w, h, m_Pixels.GetData(), m_aMarkers[0].threshold.Get(),
                                 m_aMarkers[1].threshold.Get(), viewMode, kRampStyle) != 1)
        return;
    // The QImage only borrows the memory of m_Pixels, with rows of 4 * w bytes, so it must be
    // turned into a pixmap before the buffer is touched again.
    const QImage view(reinterpret_cast<const uchar *>(m_Pixels.GetData()), w, h, 4 * w, kOpaqueFormat);
    SThreadSafePixmap holder(&view);
    setPixmap(holder.pixmap.isNull() ? QPixmap::fromImage(view) : holder.pixmap);
}

// The comparison is strict, so a marker reacts up to 8 pixels away. Both can be hovered at once
// when they stand close together. A marker being dragged keeps its state.
void CLuminanceLabel::UpdateHover(int x)
{
    for (SLuminanceMarker &m : m_aMarkers)
        if (!m.bDragging)
            m.bHovered = std::abs(x - ValueToX(m.threshold.Get())) < kHoverReach;
}

void CLuminanceLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const int x = event->position().toPoint().x();
    // A press may have started a drag on both markers; the first one found wins, so the low marker
    // follows the pointer and the high one moves only when pushed.
    int dragged = -1;
    for (int i = 0; i < 2 && dragged < 0; ++i)
        if (m_aMarkers[i].bDragging)
            dragged = i;
    if (dragged >= 0) {
        const float v = XToValue(x + m_aMarkers[dragged].iDragOffset).Get();
        // The low marker stops at 0.95 and the high one, below, at 0.05, so that SetThreshold
        // still has room for the other marker at the least distance.
        if (dragged == 0)
            SetThreshold(0, Helper::Clamp(v, 0.0f, 1.0f - kMinDistance));
        else
            SetThreshold(1, Helper::Clamp(v, kMinDistance, 1.0f));
    } else if (event->buttons() == Qt::NoButton) {
        UpdateHover(x);
    }
    // Sent for every move handled here, even if no threshold changed. The handler calls neither
    // update() nor Render(), so redrawing is up to the receivers.
    emit SigUpdate();
}

void CLuminanceLabel::mousePressEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const int x = event->position().toPoint().x();
        for (SLuminanceMarker &m : m_aMarkers)
            if (m.bHovered) {
                m.bDragging = true;
                // Keeps the marker from jumping to the pointer: pressed at 50 with the marker at
                // 54, the offset is 4, and a move to 60 puts the marker at 64.
                m.iDragOffset = ValueToX(m.threshold.Get()) - x;
            }
    }
    emit SigUpdate();
}

void CLuminanceLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        for (SLuminanceMarker &m : m_aMarkers)
            m.Release();
        // Release cleared the hover flags too, so they are worked out again from where the pointer
        // now is.
        UpdateHover(event->position().toPoint().x());
    }
    emit SigUpdate();
}

void CLuminanceLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    // Qt delivers the second press of a double click as this event, so it starts no drag. Only the
    // first hovered marker is reset, though SetThreshold may push the other.
    for (int i = 0; i < 2; ++i)
        if (m_aMarkers[i].bHovered) {
            SetThreshold(i, i == 0 ? kDefaultLow : kDefaultHigh);
            break;
        }
    emit SigUpdate();
}

void CLuminanceLabel::leaveEvent(QEvent *event)
{
    if (!HasPicture()) {
        QLabel::leaveEvent(event);
        return;
    }
    for (SLuminanceMarker &m : m_aMarkers)
        m.Release();
    emit SigUpdate();
}

void CLuminanceLabel::paintEvent(QPaintEvent *event)
{
    if (!HasPicture()) {
        QLabel::paintEvent(event);
        return;
    }
    const int w = contentsRect().width(), h = contentsRect().height();
    // The same size as the picture made by Render, so it is drawn unscaled unless the label was
    // resized since. Its columns run from 4 to w - 5, just the range of ValueToX.
    const QRect scale(4, 0, w - 8, h - 7);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap picture = pixmap();
    painter.drawPixmap(scale, picture);
    const bool enabled = isEnabled();
    if (enabled) {
        // Where the defaults lie.
        painter.setPen(QColor(192, 0, 255));
        const int xl = ValueToX(kDefaultLow), xh = ValueToX(kDefaultHigh);
        painter.drawLine(xl, scale.top(), xl, scale.bottom());
        painter.setPen(QColor(255, 192, 0));
        painter.drawLine(xh, scale.top(), xh, scale.bottom());
    }
    QColor frame = LineColor(1);
    if (!enabled)
        frame = frame.darker(255);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A one pixel pen draws the right and bottom edges just outside the rectangle, hence the -1 to
    // keep the frame on the ramp.
    painter.drawRect(scale.adjusted(0, 0, -1, -1));
    if (!enabled)
        return;
    // The antialiased triangle edges need blending; Source mode would overwrite the pixels beneath
    // with partly transparent ones.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const SLuminanceMarker &m : m_aMarkers) {
        const int x = ValueToX(m.threshold.Get());
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(m.bHovered ? QColor(255, 0, 0) : QColor(192, 0, 0));
        painter.drawLine(x, 0, x, h - 8);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(LineColor(m.bHovered ? 1 : 0), 1));
        painter.setBrush(LineColor(m.bHovered ? 2 : 1));
        // The tip touches the last row of the ramp, and the base lies in the 7 pixel strip kept
        // free below it.
        const QPolygon triangle({QPoint(x, h - 8), QPoint(x - 4, h), QPoint(x + 4, h)});
        painter.drawPolygon(triangle);
    }
}
