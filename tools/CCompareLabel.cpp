// The compare window's view (see the header).
#include "tools/CCompareLabel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "engine/engine_settings.h"
#include "engine/views/compare_views.h"
#include "engine/views/fitted_views.h"
#include "exposure/exposure_services.h"
#include "gui/SThreadSafePixmap.h"
#include "tools/CCompareDockWidget.h"
#include "tools/CLuminanceLabel.h"

namespace {

// The renderers write opaque 0xFFRRGGBB words: read as RGB32 the pictures
// are drawn without a premultiplying pass.
constexpr QImage::Format kOpaqueFormat = QImage::Format_RGB32;

// QColor built from a QRgb ignores alpha, so the line and frame colours come out opaque whatever
// the top byte of the engine's word holds.
QColor LineColor(int kind)
{
    return QColor(QRgb(unsigned(MP_UI_GetLineColor(kind)) & 0xFFFFFFu));
}

} // namespace

CCompareLabel::CCompareLabel(CCompareDockWidget *dock) : GUI::CBaseLabel(dock), m_pDock(dock) {}

CCompareLabel::~CCompareLabel() = default;

// The order matters: the fitted rectangle becomes the split line's area first, because the end
// points handed to the engine are fractions of that area. The label's picture is replaced last,
// after the engine has reported success with 1.
bool CCompareLabel::Render(int viewMode, bool flip, bool grey, const CLuminanceLabel *luminance)
{
    SComparePair pair;
    if (!m_pDock || !m_pDock->ComparePair(&pair))
        return false;
    const int W = contentsRect().width(), H = contentsRect().height();
    if (W < 1 || H < 1)
        return false;
    float l = 0, t = 0, r = 0, b = 0;
    MP_UI_CalcFitRect(W, H, pair.iWidth, pair.iHeight, &l, &t, &r, &b);
    Helper::CClampedRectF fitted;
    fitted.Set(l, t, r, b);
    Helper::CClampedRect work;
    // The ranges start at 0, not at the contents offset, which matches paintEvent drawing the
    // picture at (0, 0). Line, frame and pointer tests then share one coordinate system.
    work.SetRanges(0, W, 0, H);
    work.SetToRange();
    m_SplitLine.SetArea(Helper::CClampedRect::FromRelativeRect(work, fitted));

    m_Pixels.Create(std::size_t(W) * std::size_t(H));
    Helper::CClampedPointF p1, p2;
    m_SplitLine.RelativeEndPoints(&p1, &p2);
    // Without a luminance label the engine still needs both limits, so the label's own defaults
    // stand in.
    const float low = luminance ? luminance->GetThreshold(0).Get() : CLuminanceLabel::kDefaultLow;
    const float high = luminance ? luminance->GetThreshold(1).Get() : CLuminanceLabel::kDefaultHigh;
    const bool gamma = ExposureGammaViewChecked();
    // The result of the post-processing is shown without the view gamma.
    if (MP_UI_CalcCompareView(W, H, m_Pixels.GetData(), pair.iWidth, pair.iHeight, pair.pBefore, pair.pAfter,
                              gamma ? 1 : 0, gamma && !pair.bPostProcessing ? 1 : 0, p1.X().Get(), p1.Y().Get(),
                              p2.X().Get(), p2.Y().Get(), flip ? 1 : 0, low, high, viewMode, grey ? 0 : 1) != 1)
        return false;
    // The QImage wraps m_Pixels without copying, with 4 * W bytes a row. The pixmap has to be made
    // from it here, before another Render writes to the same buffer.
    const QImage view(reinterpret_cast<const uchar *>(m_Pixels.GetData()), W, H, 4 * W, kOpaqueFormat);
    SThreadSafePixmap holder(&view);
    // Falls back to a direct conversion when the holder has produced no pixmap.
    setPixmap(holder.pixmap.isNull() ? QPixmap::fromImage(view) : holder.pixmap);
    return true;
}

// Changes the split line's state and signals; the picture itself is not rendered here. Without a
// picture the event goes to QLabel instead, and the line stays as it was.
void CCompareLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    m_SplitLine.MouseMove(event->position().toPoint(), event->buttons());
    emit SigUpdate();
}

void CCompareLabel::mousePressEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_SplitLine.MousePress(event->position().toPoint(), event->button());
    emit SigUpdate();
}

void CCompareLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!HasPicture()) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_SplitLine.MouseRelease(event->position().toPoint(), event->button());
    emit SigUpdate();
}

// Ends a drag as well as the hover, so a line left in mid-drag stays where it was last put.
void CCompareLabel::leaveEvent(QEvent *event)
{
    if (!HasPicture()) {
        QLabel::leaveEvent(event);
        return;
    }
    m_SplitLine.Leave();
    emit SigUpdate();
}

void CCompareLabel::paintEvent(QPaintEvent *event)
{
    if (!HasPicture()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Source mode copies the picture's pixels over what is there instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap picture = pixmap();
    painter.drawPixmap(0, 0, picture);
    if (m_SplitLine.IsAreaEmpty())
        return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const Helper::CClampedRect &area = m_SplitLine.Area();
    // Keeps the three pixel wide pen from painting beyond the image when the line is near its
    // edge.
    painter.setClipRect(area.ToQRect());
    const bool hovered = m_SplitLine.IsHovered();
    const QLine line = m_SplitLine.CurrentLine();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Two strokes on the same line: a wide one, then a thin one that leaves it visible as an
    // outline. Hovering shifts both colour kinds up by one.
    painter.setPen(QPen(LineColor(hovered ? 1 : 0), 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.setPen(QPen(LineColor(hovered ? 2 : 1), 1));
    painter.drawLine(line);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(LineColor(0), 1));
    // A stroked QRect reaches one pixel past its right and bottom. For an area of 0 to 99 the
    // outer frame is given 0 to 98 and is drawn on 0 and 99; this inner one is given 1 to 97 and
    // is drawn on 1 and 98.
    painter.drawRect(QRect(QPoint(area.Left() + 1, area.Top() + 1), QPoint(area.Right() - 2, area.Bottom() - 2)));
    painter.setPen(QPen(LineColor(1), 1));
    painter.drawRect(QRect(QPoint(area.Left(), area.Top()), QPoint(area.Right() - 1, area.Bottom() - 1)));
}
