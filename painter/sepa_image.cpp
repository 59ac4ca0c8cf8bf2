/*
 * Shows the selective painter's picture with its mask overlay and brush cursor, and turns mouse,
 * wheel and shortcut input into zooming, panning and calls to CSePa_Painter. The handlers change
 * the view's state and emit SigUpdate with flags; UpdateView acts on such flags by moving the
 * brush or pick preview, refreshing the picture and repainting. UpdateDisplayImage converts the
 * 16-bit source into m_DisplayImage, and UpdateLayout derives m_ImageRect from it, the zoom and
 * the zoom centre. Mapping, hit tests and painting rest on that rectangle, so the layout must be
 * current before they run.
 */
#include "painter/sepa_image.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "app/CShortcutManager.h"
#include "engine/views/display_conversion.h"
#include "gui/cursor_set.h"
#include "gui/drawing_helpers.h"
#include "painter/CSelectivePainter.h"
#include "painter/sepa_layers.h"

namespace {

// The single-precision value of 1 / 1.1.
constexpr float kZoomOutStep = 0.90909088f;
// One step in followed by one step out returns to the same zoom, up to float rounding and the
// limits in SetZoom.
constexpr float kZoomInStep = 1.1f;

bool IsEmptyRect(const QRect &r)
{
    return !r.isValid() || r.width() <= 0 || r.height() <= 0;
}

QCursor PipetteCursor()
{
    return Cursor_Pipette ? *Cursor_Pipette : QCursor(QPixmap(QStringLiteral(":/cursor/Cursor_Pipette.png")), 0, 31);
}

QCursor FillCursor()
{
    return Cursor_Fill ? *Cursor_Fill : QCursor(QPixmap(QStringLiteral(":/cursor/Cursor_Fill.png")), 10, 21);
}

} // namespace

CSePa_Image::CSePa_Image(CSelectivePainter *owner) : GUI::iCBaseLabel(owner), m_pOwner(owner)
{
    // The brush and the pick preview follow the mouse with no button held, which needs tracking.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    SetBorderWidth(0);
    Reset();
}

// The override cursor belongs to the application, so it must not outlive the view. The image goes
// before the pixels it points into.
CSePa_Image::~CSePa_Image()
{
    RestoreCursor();
    m_DisplayImage = QImage();
    m_Pixels.Destroy();
}

void CSePa_Image::Reset()
{
    m_fZoom = 1.0f;
    m_fDisplayScale = 1.0f;
    m_fVisibleScale = 1.0f;
    // (-1, -1) stands for no position; the mapping methods pass it on as (-1, -1).
    m_CursorPos = QPoint(-1, -1);
    m_PanStart = QPoint(0, 0);
    m_PanStartRel = QPointF(0, 0);
    m_LastPressPos = QPoint(-1, -1);
    m_ZoomCentre = QPointF(0.5, 0.5);
    m_dFitRatioX = m_dFitRatioY = 1.0;
    m_bPanning = m_bPanMoved = m_bShowResult = false;
    m_ImageRect = QRect();
    m_Offset = QPoint(0, 0);
    m_ZoomArea = Helper::CRectF();
    m_BrushRectOld = m_BrushRectNew = QRect();
}

// Drops the wrapping image before its pixels, and the scaled copies made from it. Painting stops
// at the null image until UpdateDisplayImage builds a new one.
void CSePa_Image::ReleaseDisplay()
{
    m_DisplayImage = QImage();
    m_Pixels.Destroy();
    m_ScaledImage = SScaledLayer();
    m_ScaledOverlay = SScaledLayer();
}

// ------------------------------------------------------------ layout

void CSePa_Image::UpdateLayout()
{
    // Neutral values come first, so an early return leaves an empty m_ImageRect, for which mapping
    // and painting do nothing.
    m_dFitRatioX = m_dFitRatioY = 1.0;
    m_fDisplayScale = m_fVisibleScale = 1.0f;
    m_ImageRect = QRect();
    m_ZoomArea = Helper::CRectF();
    const QRect d = GetDrawRect();
    if (IsEmptyRect(d) || !(m_fZoom > 0.0f) || m_DisplayImage.isNull())
        return;
    const int iw = m_DisplayImage.width(), ih = m_DisplayImage.height();
    const int W = d.width(), H = d.height();
    const QSize fitted = GUI::FitSizeToAspect(QSize(W, H), QSize(iw, ih));
    if (fitted.width() <= 0 || fitted.height() <= 0)
        return; // a very long image rounds to nothing here: nothing is drawn
    // How much larger the draw rectangle is than the fitted image on each axis: a rectangle of 800
    // x 600 with the image fitted to 800 x 400 gives 1.0 and 1.5. Panning needs these ratios.
    m_dFitRatioX = double(W) / double(fitted.width());
    m_dFitRatioY = double(H) / double(fitted.height());
    // At least 1 pixel, since both sizes are divisors below.
    const int zw = std::max(1, Helper::Round(float(fitted.width()) * m_fZoom));
    const int zh = std::max(1, Helper::Round(float(fitted.height()) * m_fZoom));
    // The centre keeps the zoomed image over the whole draw rectangle; an
    // axis narrower than the rectangle stays centred.
    auto clampCentre = [](double c, int view, int zoomed) {
        if (zoomed <= view)
            return 0.5;
        // Half the view as a share of the zoomed image: with a view of 800 and an image zoomed to
        // 1600, lo is 0.25 and the centre may run from 0.25 to 0.75.
        const double lo = double(view) * 0.5 / double(zoomed);
        return std::clamp(c, lo, 1.0 - lo);
    };
    m_ZoomCentre = QPointF(clampCentre(m_ZoomCentre.x(), W, zw), clampCentre(m_ZoomCentre.y(), H, zh));
    // Puts the centre point in the middle of the view: for a width of 800, a centre of 0.5 and zw
    // 1600 the offset is 400 - 800 = -400.
    m_Offset = QPoint(Helper::Round(float(W * 0.5 - m_ZoomCentre.x() * zw)),
                      Helper::Round(float(H * 0.5 - m_ZoomCentre.y() * zh)));
    m_ImageRect = QRect(d.topLeft() + m_Offset, QSize(zw, zh));
    // The visible part as fractions of the image. An image starting 400 pixels left of an
    // 800-pixel view, with zw 1600, gives x 0.25 and width 0.5. Where bars show, x or y is 0 and
    // the bars are taken off the size: height 600, zh 400 and a bar of 100 give (600 - 200) / 400
    // = 1.
    m_ZoomArea.x = double(std::max(0, d.left() - m_ImageRect.left())) / zw;
    m_ZoomArea.y = double(std::max(0, d.top() - m_ImageRect.top())) / zh;
    m_ZoomArea.width = double(W - 2 * std::max(0, m_ImageRect.left() - d.left())) / zw;
    m_ZoomArea.height = double(H - 2 * std::max(0, m_ImageRect.top() - d.top())) / zh;
    // Screen pixels per image pixel, averaged because rounding can make the two axes differ a
    // little. m_fVisibleScale is the same figure at zoom 1.
    m_fDisplayScale = 0.5f * (float(zw) / float(iw) + float(zh) / float(ih));
    m_fVisibleScale = 0.5f * (float(fitted.width()) / float(iw) + float(fitted.height()) / float(ih));
}

float CSePa_Image::GetMaxZoom() const
{
    const QRect d = GetDrawRect();
    if (IsEmptyRect(d) || m_DisplayImage.isNull())
        return 0.0f;
    const float ratio = std::max(float(m_DisplayImage.width()) / float(d.width()),
                                 float(m_DisplayImage.height()) / float(d.height()));
    // Allows ten screen pixels per image pixel. An image of 4000 x 2000 in 800 x 600 has the ratio
    // 5 and so a limit of 50, as zoom 1 shows it at 0.2. Very small images stay at 1.
    return std::max(1.0f, 10.0f * ratio);
}

float CSePa_Image::GetZoomForScale(float scale) const
{
    const QRect d = GetDrawRect();
    if (IsEmptyRect(d) || m_DisplayImage.isNull())
        return 1.0f;
    const float ratio = std::max(float(m_DisplayImage.width()) / float(d.width()),
                                 float(m_DisplayImage.height()) / float(d.height()));
    // For scale 1 and the ratio 5 the zoom is 5, which shows image pixels one to one. An image
    // smaller than the view would need less than 1, so it stays fitted.
    return std::max(1.0f, scale * ratio);
}

// The position is logarithmic, so equal steps multiply the zoom by equal factors: with a limit of
// 50 the range is about 41 steps of 1.1, and a zoom of about 7.07 sits at 0.5.
float CSePa_Image::GetZoomRelative() const
{
    const float range = Helper::LogBase(1.1f, GetMaxZoom());
    if (!(range > 0.0f))
        return 0.0f; // an image that cannot be zoomed sits at the start
    return Helper::Clamp(Helper::LogBase(1.1f, m_fZoom) / range, 0.0f, 1.0f);
}

// The reverse of GetZoomRelative: t = 0.5 with a limit of 50 gives a zoom of about 7.07.
void CSePa_Image::SetZoomRel(float t)
{
    const float range = Helper::LogBase(1.1f, GetMaxZoom());
    SetZoom(m_ZoomCentre, std::pow(1.1f, Helper::Clamp(t * range, 0.0f, range)));
}

// The zoom and pan handlers end here. UpdateLayout may move the centre to keep the image over the
// view, so the signal must follow it to carry the final area.
void CSePa_Image::SetZoom(const QPointF &centre, float zoom)
{
    m_ZoomCentre = centre;
    m_fZoom = Helper::Clamp(zoom, 1.0f, GetMaxZoom());
    UpdateLayout();
    emit SigSetZoomAera(m_ZoomArea);
    EmitModeUpdate();
}

// A new zoom or centre puts another image point under a resting mouse, so the brush or the pick
// preview has to be computed again. Flag 0 still makes UpdateView repaint.
void CSePa_Image::EmitModeUpdate()
{
    const CSePa_Painter &painter = m_pOwner->Painter();
    if (painter.IsDrawMode())
        emit SigUpdate(Update_Brush);
    else if (painter.GetMode() == CSePa_Painter::Mode_Pick)
        emit SigUpdate(Update_PickPreview);
    else
        emit SigUpdate(0);
}

// ------------------------------------------------------------ mapping

QPointF CSePa_Image::WidgetToImageRelative(const QPoint &p) const
{
    const QRect c = GetContentsRect();
    if (p.x() < 0 || p.y() < 0 || IsEmptyRect(m_ImageRect) || IsEmptyRect(c))
        return QPointF(-1, -1);
    // Points outside the contents are moved to their edge, but a point on a bar beside the image
    // stays outside 0 to 1: with the image at y 100 and 400 high, y 40 gives -0.15.
    const QPoint q = GUI::PointClamp(p, c.topLeft(), c.bottomRight());
    return QPointF(double(q.x() - m_ImageRect.left()) / m_ImageRect.width(),
                   double(q.y() - m_ImageRect.top()) / m_ImageRect.height());
}

QPoint CSePa_Image::WidgetToImage(const QPoint &p) const
{
    if (p.x() < 0 || p.y() < 0 || m_DisplayImage.isNull() || IsEmptyRect(m_ImageRect))
        return QPoint(-1, -1);
    const QPointF r = WidgetToImageRelative(p);
    const int w = m_DisplayImage.width(), h = m_DisplayImage.height();
    // Rounding could reach one past the end: 0.9999 of 4000 rounds to 4000 and is held at 3999. A
    // point on a bar goes to the nearest edge pixel.
    return QPoint(Helper::Clamp(Helper::Round(float(r.x() * w)), 0, w - 1),
                  Helper::Clamp(Helper::Round(float(r.y() * h)), 0, h - 1));
}

// The image without the bars and the parts zoomed out of view. The mouse handlers use it as hit
// test, and painting as the size of the scaled copies.
QRect CSePa_Image::GetVisibleImageRect() const
{
    const QRect d = GetDrawRect();
    if (IsEmptyRect(d) || IsEmptyRect(m_ImageRect))
        return QRect();
    const QRect v = d.intersected(m_ImageRect);
    return IsEmptyRect(v) ? QRect() : v;
}

// ------------------------------------------------------------ update

void CSePa_Image::UpdateView(quint32 flags)
{
    CSePa_Painter &painter = m_pOwner->Painter();
    // The painter is updated before the picture is converted, so that what the brush has just done
    // can show in this pass.
    if (painter.IsDrawMode() && (flags & Update_Brush)) {
        painter.SetBrushPosition(m_CursorPos, WidgetToImage(m_CursorPos));
        painter.DrawAtBrush();
    }
    if (painter.GetMode() == CSePa_Painter::Mode_Pick && (flags & Update_PickPreview))
        painter.PickColor(WidgetToImage(m_CursorPos), true);
    if (flags & Update_Image)
        UpdateDisplayImage();
    // Follows the picture update, because the hit test and the brush rectangle depend on the
    // layout that update may have changed.
    UpdateCursorShape();
    UpdateBrushRect();
    QRegion region;
    // A moved brush needs just its old and new places repainted; a new picture needs the whole
    // widget, whatever the other flags say.
    if ((flags & Update_BrushRegion) && !(flags & Update_Image))
        region = GetBrushRegion();
    // An empty region would repaint nothing, so no brush rectangle means a full repaint.
    if (region.isEmpty())
        region = QRegion(rect());
    m_LastRepaint = region;
    repaint(region);
}

void CSePa_Image::UpdateDisplayImage()
{
    // While m_bShowResult is set the view takes the painter's base image, otherwise the owner's
    // result image.
    const SImageRef source = m_bShowResult ? m_pOwner->Painter().GetBaseImage() : m_pOwner->GetResultImage();
    if (!source.IsValid())
        return;
    const QSize size(source.m_iWidth, source.m_iHeight);
    try {
        m_Pixels.Create(size);
    } catch (const std::exception &e) {
        std::cout << "CSePa_Image::UpdateDisplayImage() -> " << e.what() << std::endl;
        return;
    }
    MP_UI_ConvertRGB48ToARGB32(size.width(), size.height(), source.m_pData, m_Pixels.GetData());
    // Wraps m_Pixels without a copy. A newly built QImage also has a new cacheKey, which tells
    // DrawScaledLayer that its scaled copy is out of date, even at the same address and size.
    m_DisplayImage = QImage(reinterpret_cast<const uchar *>(m_Pixels.GetData()), size.width(), size.height(),
                            size.width() * 4, QImage::Format_RGB32);
    // The new picture may have another size, and with it another fit.
    UpdateLayout();
}

void CSePa_Image::UpdateBrushRect()
{
    const CSePa_Painter &painter = m_pOwner->Painter();
    const SSePa_BrushArea *brush = painter.GetBrushArea();
    if (!painter.IsDrawMode() || !brush || !brush->IsValid()) {
        m_BrushRectOld = m_BrushRectNew = QRect();
        return;
    }
    // The square adds 40 image pixels to the brush size: a size of 200 at a scale of 0.4 gives a
    // side of 96, placed 48 left of and above the brush position.
    const float s = float(brush->iSize + 40) * m_fDisplayScale;
    const int e = Helper::Round(s);
    const int f = Helper::Round(0.5f * s);
    // The previous place is kept so that the next repaint also wipes the cursor drawn there.
    m_BrushRectOld = m_BrushRectNew;
    m_BrushRectNew = QRect(brush->viewPos - QPoint(f, f), QSize(e, e));
}

QRegion CSePa_Image::GetBrushRegion() const
{
    QRegion region;
    for (const QRect &r : {m_BrushRectOld, m_BrushRectNew})
        if (!IsEmptyRect(r))
            region += r.adjusted(-2, -2, 2, 2);
    return region;
}

void CSePa_Image::UpdateCursorShape()
{
    const int mode = m_pOwner->Painter().GetMode();
    int wanted = 0;
    // The range test expects Mode_Pick, Mode_PickMask and Mode_Fill to follow one another. wanted
    // is 0 for no override, 1 for the pipette and 2 for the fill cursor.
    if (mode >= CSePa_Painter::Mode_Pick && mode <= CSePa_Painter::Mode_Fill && underMouse() &&
        GetVisibleImageRect().contains(m_MousePos))
        wanted = mode == CSePa_Painter::Mode_Fill ? 2 : 1;
    if (wanted == 0) {
        RestoreCursor();
        return;
    }
    if (wanted == m_iOverrideCursor)
        return;
    const QCursor cursor = wanted == 2 ? FillCursor() : PipetteCursor();
    // Changes the view's own entry in place rather than stacking a second one, so a single restore
    // in RestoreCursor is enough.
    if (m_iOverrideCursor != 0 && QApplication::overrideCursor())
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
    m_iOverrideCursor = wanted;
}

void CSePa_Image::RestoreCursor()
{
    // Only the cursor this view set: the one set counts, since X11 gives
    // cursors no handles to compare.
    if (m_iOverrideCursor != 0 && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_iOverrideCursor = 0;
}

void CSePa_Image::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    const struct {
        const char *action;
        void (CSePa_Image::*slot)();
    } table[] = {{"zoomIn", &CSePa_Image::OnZoomIn},
                 {"zoomOut", &CSePa_Image::OnZoomOut},
                 {"zoom1To1", &CSePa_Image::OnZoom1To1}};
    for (const auto &t : table)
        if (QShortcut *shortcut = manager->createShortcut(this, QString::fromLatin1(t.action), 0))
            connect(shortcut, &QShortcut::activated, this, t.slot);
}

// ------------------------------------------------------------ slots

void CSePa_Image::OnSetZoomCenter(const QPointF &centre)
{
    if (isVisible())
        SetZoom(centre, m_fZoom);
}

// Switches between the fitted view and one-to-one pixels: from another zoom it goes back to 1, and
// from 1 it zooms in on the clicked point.
void CSePa_Image::OnDoubleClick(const QPointF &relative)
{
    if (!isVisible())
        return;
    if (!Helper::FloatEqual(m_fZoom, 1.0f)) {
        SetZoom(m_ZoomCentre, 1.0f);
        return;
    }
    // Rejects (-1, -1) and points on the bars beside the image.
    if (relative.x() >= 0.0 && relative.x() < 1.0 && relative.y() >= 0.0 && relative.y() < 1.0)
        SetZoom(relative, GetZoomForScale(1.0f));
}

void CSePa_Image::OnWheel(int delta)
{
    if (isVisible())
        SetZoom(m_ZoomCentre, m_fZoom * (delta < 0 ? kZoomOutStep : kZoomInStep));
}

void CSePa_Image::OnZoomIn()
{
    if (isVisible())
        SetZoom(m_ZoomCentre, m_fZoom * kZoomInStep);
}

void CSePa_Image::OnZoomOut()
{
    if (isVisible())
        SetZoom(m_ZoomCentre, m_fZoom * kZoomOutStep);
}

void CSePa_Image::OnZoom1To1()
{
    if (!isVisible())
        return;
    const QPointF c = m_ZoomCentre;
    // Falls back to the middle when the stored centre does not lie on the image.
    const bool inside = c.x() >= 0.0 && c.x() < 1.0 && c.y() >= 0.0 && c.y() < 1.0;
    SetZoom(inside ? c : QPointF(0.5, 0.5), GetZoomForScale(1.0f));
}

void CSePa_Image::OnHideOnMaskControls()
{
    std::cout << "CSePa_Image::SetOnMaskControlsVisible(): 0" << std::endl;
}

void CSePa_Image::OnShowOnMaskControls()
{
    std::cout << "CSePa_Image::SetOnMaskControlsVisible(): 1" << std::endl;
}

// ------------------------------------------------------------ mouse

void CSePa_Image::StartPan(const QPoint &p)
{
    m_PanStart = p;
    m_PanStartRel = WidgetToRelative(p);
    m_bPanning = true;
}

void CSePa_Image::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_MousePos = p;
    // A further button pressed during a pan must neither restart the pan nor begin a block.
    if (m_bPanning) {
        QLabel::mousePressEvent(event);
        return;
    }
    quint32 flags = 0;
    // Exceptions must not leave an event handler and pass through Qt's event loop, so they end
    // here as a console line.
    try {
        CSePa_Painter &painter = m_pOwner->Painter();
        if (GetVisibleImageRect().contains(p)) {
            if (event->button() == Qt::LeftButton) {
                const int mode = painter.GetMode();
                if (painter.IsDrawMode()) {
                    // The block is opened before the first dab, so a click without any movement
                    // paints too. mouseReleaseEvent closes the block.
                    painter.BeginDrawBlock();
                    painter.DrawAtBrush();
                } else if (mode >= CSePa_Painter::Mode_Pick && mode <= CSePa_Painter::Mode_Fill) {
                    // The second click of a double click comes here too: it
                    // begins no second block.
                    if (p != m_LastPressPos) {
                        if (mode == CSePa_Painter::Mode_Pick)
                            painter.BeginPickBlock();
                        else if (mode == CSePa_Painter::Mode_PickMask)
                            painter.BeginPickMaskBlock();
                        else
                            painter.BeginFillBlock();
                    }
                } else {
                    // In the remaining modes the left button drags the picture.
                    StartPan(p);
                }
            } else if (event->button() == Qt::RightButton) {
                // While the right button is held the view shows the base image and can be panned;
                // the release switches back.
                m_bShowResult = true;
                flags = Update_Image;
                StartPan(p);
            }
        }
    } catch (const std::exception &e) {
        std::cout << "CSePa_Image::mousePressEvent() -> " << e.what() << std::endl;
    }
    // Kept for comparison with the next press. A move or a wheel turn resets it to (-1, -1), so a
    // press counts as a repeat only if the mouse stayed in place.
    m_LastPressPos = p;
    emit SigUpdate(flags);
    QLabel::mousePressEvent(event);
}

void CSePa_Image::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_MousePos = p;
    quint32 flags = 0;
    try {
        CSePa_Painter &painter = m_pOwner->Painter();
        const bool inside = GetVisibleImageRect().contains(p);
        const int mode = painter.GetMode(), block = painter.GetBlock();
        // A pan comes first: its release ends the pan and nothing else. Update_Brush puts the
        // brush back under the mouse.
        if (m_bPanning) {
            m_bPanning = false;
            m_bPanMoved = false;
            flags = Update_Brush;
        } else if (painter.IsDrawMode() && block == CSePa_Painter::Block_Draw) {
            if (painter.EndDrawBlock())
                flags = Update_Image;
        } else if (mode == CSePa_Painter::Mode_Pick && block == CSePa_Painter::Block_Pick) {
            // Picking, mask picking and filling take effect on release, at the release point.
            // Letting go outside the image skips the action but still closes the block.
            if (inside)
                painter.PickColor(WidgetToImage(p), false);
            if (painter.EndPickBlock())
                flags = Update_Image;
        } else if (mode == CSePa_Painter::Mode_PickMask && block == CSePa_Painter::Block_PickMask) {
            if (inside)
                painter.PickMask(WidgetToImage(p));
            if (painter.EndPickMaskBlock())
                flags = Update_Image;
        } else if (mode == CSePa_Painter::Mode_Fill && block == CSePa_Painter::Block_Fill) {
            if (inside)
                painter.Fill(WidgetToImage(p));
            if (painter.EndFillBlock())
                flags = Update_Image;
        }
    } catch (const std::exception &e) {
        std::cout << "CSePa_Image::mouseReleaseEvent() -> " << e.what() << std::endl;
    }
    // Stands after the try block, so a failed action cannot leave the base image on screen. The
    // flag is added to the others to keep the brush update.
    if (m_bShowResult) {
        m_bShowResult = false;
        flags |= Update_Image; // back to the painted picture
    }
    emit SigUpdate(flags);
    QLabel::mouseReleaseEvent(event);
}

void CSePa_Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int mode = m_pOwner->Painter().GetMode();
    const bool right = event->button() == Qt::RightButton;
    const bool left = event->button() == Qt::LeftButton;
    // From Mode_Add to Mode_PickMask the left button already works on the picture, so there a
    // double click zooms only with the right button.
    const bool counts = (mode >= CSePa_Painter::Mode_Add && mode <= CSePa_Painter::Mode_PickMask)
                            ? right
                            : (left || right);
    if (counts)
        OnDoubleClick(WidgetToImageRelative(event->position().toPoint()));
    // Hands the second click to mousePressEvent.
    QWidget::mouseDoubleClickEvent(event);
}

void CSePa_Image::UpdateCursorPosition(const QPoint &p)
{
    m_LastPressPos = QPoint(-1, -1);
    const QRect visible = GetVisibleImageRect();
    const bool drawing = m_pOwner->Painter().GetBlock() == CSePa_Painter::Block_Draw;
    // During a stroke the position is held at the image's edge, so painting goes on along the
    // border while the mouse is outside. Otherwise leaving the image means no position.
    if (!IsEmptyRect(visible) && (drawing || visible.contains(p)))
        m_CursorPos = GUI::PointClamp(p, visible.topLeft(), visible.bottomRight());
    else
        m_CursorPos = QPoint(-1, -1);
}

void CSePa_Image::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_MousePos = p;
    UpdateCursorPosition(p);
    const CSePa_Painter &painter = m_pOwner->Painter();
    if (!m_bPanning) {
        if (painter.IsDrawMode())
            emit SigUpdate(Update_Brush | Update_BrushRegion);
        else if (painter.GetMode() == CSePa_Painter::Mode_Pick)
            emit SigUpdate(Update_PickPreview);
        else if (painter.GetMode() >= CSePa_Painter::Mode_PickMask)
            emit SigUpdate(0);
    } else if (m_fZoom > 0.0f) {
        if (painter.IsDrawMode() && !m_bPanMoved) {
            const QPoint d = p - m_PanStart;
            // A pan counts as moved once the squared distance exceeds 8: (2, 2) gives 8 and does
            // not, (3, 0) gives 9 and does. From then on the brush cursor is hidden, so a shaky
            // click does not make it flicker.
            m_bPanMoved = d.x() * d.x() + d.y() * d.y() > 8;
        }
        const QPointF q = WidgetToRelative(p);
        // Subtracting makes the picture follow the mouse. A step of 0.1 with a fit ratio of 1.0
        // and a zoom of 2 shifts the centre by 0.05, which is 80 pixels on an image zoomed to
        // 1600.
        const QPointF centre(m_ZoomCentre.x() - (q.x() - m_PanStartRel.x()) * m_dFitRatioX / m_fZoom,
                             m_ZoomCentre.y() - (q.y() - m_PanStartRel.y()) * m_dFitRatioY / m_fZoom);
        // Each move is measured from the one before. After the centre has stopped at a limit,
        // moving back therefore takes effect at once.
        m_PanStartRel = q;
        SetZoom(centre, m_fZoom);
    }
    QLabel::mouseMoveEvent(event);
}

void CSePa_Image::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_MousePos = p;
    // Before SetZoom, because the update it emits places the brush at m_CursorPos.
    UpdateCursorPosition(p);
    if (isVisible())
        SetZoom(m_ZoomCentre, m_fZoom * (event->angleDelta().y() < 0 ? kZoomOutStep : kZoomInStep));
    event->accept();
}

void CSePa_Image::enterEvent(QEnterEvent *event)
{
    std::cout << "CSePa_Image::SetOnMaskControlsVisible(): 1" << std::endl;
    emit SigImageEntered();
    QLabel::enterEvent(event);
}

void CSePa_Image::leaveEvent(QEvent *event)
{
    std::cout << "CSePa_Image::SetOnMaskControlsVisible(): 0" << std::endl;
    CSePa_Painter &painter = m_pOwner->Painter();
    if (painter.GetMode() == CSePa_Painter::Mode_Pick)
        painter.Masks().ClearPickPreview();
    // A stroke in progress keeps its position at the edge; otherwise the brush is taken off the
    // picture.
    if (painter.GetBlock() != CSePa_Painter::Block_Draw) {
        m_CursorPos = QPoint(-1, -1);
        emit SigUpdate(Update_Brush);
    }
    RestoreCursor();
    QLabel::leaveEvent(event);
}

void CSePa_Image::hideEvent(QHideEvent *event)
{
    RestoreCursor();
    QLabel::hideEvent(event);
}

// ------------------------------------------------------------ paint

void CSePa_Image::paintEvent(QPaintEvent *event)
{
    if (!GUI::IsRectLargerThan(GetContentsRect(), QSize(0, 0))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    DrawImageLayers(painter, event->region());
    DrawBrushCursor(painter);
    // Two painters must not be active on one widget, so this one ends before QLabel paints.
    painter.end();
    QLabel::paintEvent(event);
}

void CSePa_Image::DrawImageLayers(QPainter &painter, const QRegion &region)
{
    const QRect d = GetDrawRect();
    if (IsEmptyRect(m_ImageRect) || IsEmptyRect(d) || m_DisplayImage.isNull())
        return;
    painter.save();
    painter.setClipRect(d, Qt::ReplaceClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setOpacity(1.0);
    // Tells whether this repaint covers the whole visible image, which decides if building a
    // scaled copy is worth its cost.
    const bool whole = region.contains(GetVisibleImageRect());
    DrawScaledLayer(painter, m_DisplayImage, 0, m_ScaledImage, whole);
    const CSePa_MaskOverlay &masks = m_pOwner->Painter().Overlay();
    const QImage &overlay = masks.GetOverlayImage();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // An overlay of another size does not belong to the picture shown and is left out.
    if (!overlay.isNull() && overlay.size() == m_DisplayImage.size()) {
        painter.setOpacity(m_pOwner->GetMaskOpacity());
        DrawScaledLayer(painter, overlay, masks.OverlayGeneration(), m_ScaledOverlay, whole);
    }
    if (m_pOwner->Painter().GetMode() == CSePa_Painter::Mode_Pick) {
        const QImage &preview = masks.GetPreviewImage();
        if (!preview.isNull() && preview.size() == m_DisplayImage.size()) {
            // The preview is scaled afresh on each paint, with no kept copy.
            painter.setOpacity(1.0);
            painter.drawImage(m_ImageRect, preview);
        }
    }
    painter.restore();
}

// A layer is scaled once into a copy of the visible rectangle, in bands on
// the view's threads (SePa_ScaleIntoBands), which later paints only copy
// (premultiplied as the painter blends it).
void CSePa_Image::DrawScaledLayer(QPainter &painter, const QImage &image, quint64 generation, SScaledLayer &layer,
                                  bool whole)
{
    const QRect visible = GetVisibleImageRect();
    // Zooming or panning changes m_ImageRect, a new picture changes the cacheKey, and the overlay
    // also brings its generation; a difference in one of them makes the copy stale.
    const SScaledLayer::SKey key{image.cacheKey(), generation, m_ImageRect, visible};
    const bool current = !layer.scaled.isNull() && layer.key == key;
    // A partial repaint with a stale copy, as during a stroke, scales straight to the screen,
    // where the clip limits the work to the repainted region. The next whole repaint builds the
    // copy.
    if (IsEmptyRect(visible) || (!current && !whole)) {
        painter.drawImage(m_ImageRect, image);
        return;
    }
    if (!current) {
        const QImage::Format format =
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        // The pixels are reused while size and format stay the same, so panning a zoomed image
        // allocates nothing new.
        if (layer.scaled.size() != visible.size() || layer.scaled.format() != format)
            layer.scaled = QImage(visible.size(), format);
        // The rectangle is given relative to the copy: an image at (-400, -100) with the visible
        // part at (0, 0) starts at (-400, -100), so the hidden part falls outside the copy.
        SePa_ScaleIntoBands(image, QRect(m_ImageRect.topLeft() - visible.topLeft(), m_ImageRect.size()), layer.scaled,
                            SePa_LayerBands(visible.height()));
        layer.key = key;
    }
    painter.drawImage(visible.topLeft(), layer.scaled);
}

void CSePa_Image::DrawBrushCursor(QPainter &painter)
{
    const CSePa_Painter &model = m_pOwner->Painter();
    // The brush cursor stays hidden once a pan has really moved the picture.
    if (!model.IsDrawMode() || m_bPanMoved)
        return;
    const QRect visible = GetVisibleImageRect();
    const SSePa_BrushArea *brush = model.GetBrushArea();
    if (IsEmptyRect(m_ImageRect) || IsEmptyRect(visible) || m_DisplayImage.isNull() || !brush || !brush->IsValid())
        return;
    const float s = m_fDisplayScale;
    // The cursor image spans 1024 image pixels whatever the brush size: at a scale of 0.4 it is
    // drawn 410 pixels wide and starts 205 before the brush position. Only the circle follows the
    // size, with a radius of 40 for a brush of 200.
    const int side = Helper::Round(1024.0f * s);
    const int half = Helper::Round(512.0f * s);
    const int radius = Helper::Round(float(brush->iSize) * 0.5f * s);
    const QPoint at = brush->viewPos;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(visible, Qt::ReplaceClip);
    painter.setPen(QColor(210, 210, 210));
    painter.setBrush(QColor(0x2E, 0x2E, 0x2E));
    painter.setOpacity(0.25);
    GUI::DrawCircle(&painter, at, radius);
    painter.setOpacity(1.0);
    painter.drawImage(QRect(at.x() - half, at.y() - half, side, side), model.BrushCursor());
    painter.setClipping(false);
    painter.restore();
}
