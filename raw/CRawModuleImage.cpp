// The RAW adjustment dialog's preview: view geometry, zoom and pan, the
// before/after view, grid, the colour and rotation picks and their feedback.
#include "raw/CRawModuleImage.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/CShortcutManager.h"
#include "gui/cursor_set.h"
#include "gui/drawing_helpers.h"
#include "raw/CRawModule.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleGridControl.h"
#include "raw/CRawModuleRotatePicker.h"
#include "raw/CRawModuleSlider.h"
#include "raw/CRawModuleHistogramm.h"

namespace {

// The result buffer of the preview; GUI thread (written by the calculation
// thread only while it runs).
Helper::CGrowingBuffer<unsigned short> g_previewBuffer;

// Shows the developed picture with zoom and pan and turns mouse input into view changes, colour
// picks or rotation picks. m_eMode decides what a mouse event means; panning and both picks start
// only from eIDLE. paintEvent first runs CalcDrawRect, which turns zoom and centre into the target
// rectangle, and the mouse mapping relies on that same rectangle. Input handlers change the state
// and emit SigUpdate instead of painting. Picks report their result and their end by signals, and
// the mode returns to idle through OnPickColor(false) or OnPickRotate(false).
const float kZoomIn = 1.1f;
// The reciprocal of kZoomIn, so a step in and a step out return to the same zoom apart from
// rounding.
const float kZoomOut = 0.9090909f;

// The two bounds may come in either order, unlike with std::clamp, which requires the lower one
// first.
double clampBetween(double v, double a, double b)
{
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

CRawModuleImage::CRawModuleImage(CRawModule *module, QWidget *parent)
    : CRawModuleLabel(parent ? parent : module, false), m_pModule(module)
{
    SetBorderWidth(3.0f);
    // Without tracking, move events arrive only while a button is held, and m_bMouseOverImage
    // would go stale during a colour pick.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

CRawModuleImage::~CRawModuleImage() = default;

Helper::CGrowingBuffer<unsigned short> *CRawModuleImage::GetCalcBuffer()
{
    return &g_previewBuffer;
}

void CRawModuleImage::OnImageShown(const SImageRef &image)
{
    if (m_pHistogram)
        m_pHistogram->SetImage(image);
    // A zoom reset waits for a shown picture because ZoomToActualSize needs the pixmap's size and
    // returns without effect when there is none.
    if (m_bResetZoomPending) {
        ZoomToActualSize(QPointF(0.5, 0.5), 1.0f);
        m_bResetZoomPending = false;
    }
}

void CRawModuleImage::Init()
{
    ClearLabelPixmap(this);
    m_BackBuffer = QImage();
    ClearCalcState();
    m_bMouseOverImage = false;
    m_bResetZoomPending = false;
    m_bGridDrawn = false;
    m_eMode = eIDLE;
    // Zoom 1 with centre 0.5 means the whole picture, fitted and centred.
    m_fZoom = 1.0f;
    m_dCentreX = m_dCentreY = 0.5;
    m_dFitScaleX = m_dFitScaleY = 1.0;
    m_dTargetX = m_dTargetY = m_dTargetW = m_dTargetH = 0.0;
    m_dLastMouseX = m_dLastMouseY = 0.0;
    m_iRotatePhase = 1;
    m_iRotateCurrent = m_iRotateNew = m_iRotateLimit = m_iRotateAxis = 0;
    m_bRotateInBounds = false;
    m_RotateLine = QLineF();
}

void CRawModuleImage::ClearImage()
{
    m_BackBuffer = QImage();
    ClearLabelPixmap(this);
}

// ------------------------------------------------------------ geometry

bool CRawModuleImage::HaveViewAreas() const
{
    const QRectF D = GetDrawRect();
    const QRectF P = GetPixmapRect();
    return D.width() > 0 && D.height() > 0 && P.width() > 0 && P.height() > 0;
}

void CRawModuleImage::CalcDrawRect()
{
    // Cleared first, so that after an early return MapToImagePosRel finds no target and answers
    // (-1, -1).
    m_dTargetX = m_dTargetY = m_dTargetW = m_dTargetH = 0.0;
    if (!HaveViewAreas() || !(m_fZoom > 0.0f))
        return;
    const QRectF D = GetDrawRect();
    const QRectF P = GetPixmapRect();
    const QSizeF F = GUI::FitSizeToAspectF(D.size(), P.size());
    if (!(F.width() > 0 && F.height() > 0))
        return;
    // The scale is 1 on the axis the fitted picture fills and larger on the one with spare room.
    // For a 3000 x 2000 pixmap in 800 x 600 the fit is 800 x 533.3, giving 1 and 1.125. Panning
    // needs these factors.
    m_dFitScaleX = D.width() / F.width();
    m_dFitScaleY = D.height() / F.height();
    const double tw = F.width() * double(m_fZoom);
    const double th = F.height() * double(m_fZoom);

    // Returns the picture's offset within the view and corrects the centre in place, so that
    // panning cannot pile up movement beyond an edge. With view 800 and size 1600 the centre is
    // held to 0.25..0.75: a centre of 0.1 becomes 0.25 and the offset 400 - 0.25 * 1600 = 0, the
    // left edge flush. A picture that fits is centred.
    auto axis = [](double view, double size, double &centre) {
        if (view - size < 0)
            centre = clampBetween(centre, view / (2.0 * size), 1.0 - view / (2.0 * size));
        else
            centre = 0.5;
        return clampBetween(view / 2.0 - centre * size, view / 2.0 - size, view / 2.0);
    };
    m_dTargetX = D.x() + axis(D.width(), tw, m_dCentreX);
    m_dTargetY = D.y() + axis(D.height(), th, m_dCentreY);
    m_dTargetW = tw;
    m_dTargetH = th;
}

QPointF CRawModuleImage::MapToImagePosRel(const QPoint &p) const
{
    const QRectF D = GetDrawRect();
    if (!(D.width() > 0 && D.height() > 0) || !(m_dTargetW > 0 && m_dTargetH > 0))
        return QPointF(-1, -1);
    const QPointF t = WidgetToRelative(p);
    // The 6 matches the border of 3 set in the constructor, once per side. Example: a draw area
    // 800 wide starting at x 3 has its target at -397 with width 1600; the middle, t = 0.5, gives
    // 397 + 403 = 800, and 800 / 1600 = 0.5.
    const double x = clampBetween(-m_dTargetX + t.x() * (D.width() + 6), -m_dTargetX, -m_dTargetX + D.width() + 6);
    const double y = clampBetween(-m_dTargetY + t.y() * (D.height() + 6), -m_dTargetY, -m_dTargetY + D.height() + 6);
    return QPointF(x / m_dTargetW, y / m_dTargetH);
}

bool CRawModuleImage::IsOnImage(const QPoint &p) const
{
    if (!contentsRect().contains(p, true))
        return false;
    const QPointF r = MapToImagePosRel(p);
    // Positions beside a fitted picture fall outside 0..1, and the (-1, -1) of a missing target
    // fails here too. The upper bound is exclusive.
    return r.x() >= 0 && r.x() < 1 && r.y() >= 0 && r.y() < 1;
}

float CRawModuleImage::GetMaxZoom() const
{
    if (!HaveViewAreas())
        return 0.0f;
    const QRectF D = GetDrawRect();
    const QRectF P = GetPixmapRect();
    // Zoom counts from the fitted size, so pixmap over view on the tighter axis is actual size,
    // and the limit is ten times that. 3000 x 2000 in 800 x 600 gives max(37.5, 33.3, 1) = 37.5.
    // The 1 keeps the limit from falling below the fitted view.
    return float(std::max({10.0 * P.width() / D.width(), 10.0 * P.height() / D.height(), 1.0}));
}

bool CRawModuleImage::CanZoom() const
{
    if (!HaveViewAreas())
        return false;
    const QRectF D = GetDrawRect();
    const QRectF P = GetPixmapRect();
    // The smaller ratio is the scale of the fitted picture. A 100 x 75 pixmap in 800 x 600 is
    // already enlarged 8 times and cannot be zoomed.
    return std::min(D.width() / P.width(), D.height() / P.height()) < 7.5;
}

float CRawModuleImage::GetZoomRelative() const
{
    // The logarithm makes each 1.1 step cover the same distance on the relative scale. With a
    // maximum of 37.5, about 38 steps, a zoom of 3.75 lies near 0.36.
    return ToRelative(0.0f, Helper::LogBase(1.1f, GetMaxZoom()), Helper::LogBase(1.1f, m_fZoom));
}

void CRawModuleImage::SetZoomRelative(float t)
{
    const float steps = Helper::LogBase(1.1f, GetMaxZoom());
    // The inverse of GetZoomRelative: with a maximum of 37.5, t = 0.5 gives about 19 steps and a
    // zoom near 6.1.
    SetZoom(std::pow(1.1f, Helper::Clamp(t * steps, 0.0f, steps)));
}

void CRawModuleImage::SetZoom(float zoom)
{
    // Without view areas GetMaxZoom returns 0, which is no usable upper bound, so the zoom stays
    // as it is.
    if (HaveViewAreas())
        m_fZoom = Helper::Clamp(zoom, 1.0f, GetMaxZoom());
}

void CRawModuleImage::MultiplyZoom(float factor)
{
    if (HaveViewAreas())
        SetZoom(m_fZoom * factor);
}

void CRawModuleImage::ZoomToActualSize(const QPointF &point, float factor)
{
    if (!HaveViewAreas())
        return;
    const QRectF D = GetDrawRect();
    const QRectF P = GetPixmapRect();
    // The larger ratio undoes the fit: 3000 x 2000 in 800 x 600 needs 3.75. SetZoom raises results
    // below 1, so a picture smaller than the view stays fitted.
    SetZoom(float(std::max(P.width() / D.width() * factor, P.height() / D.height() * factor)));
    // The centre may lie too close to an edge here; CalcDrawRect corrects it at the next paint.
    m_dCentreX = point.x();
    m_dCentreY = point.y();
}

void CRawModuleImage::ConnectShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    if (QShortcut *s = manager->createShortcut(this, QStringLiteral("zoomIn"), 0))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomIn);
    if (QShortcut *s = manager->createShortcut(this, QStringLiteral("zoomOut"), 0))
        connect(s, &QShortcut::activated, this, &CRawModuleImage::OnZoomOut);
}

// ------------------------------------------------------------ zoom slots

void CRawModuleImage::OnWheel(int delta)
{
    // Zooming is refused while panning or picking. The rotation line is held in widget
    // coordinates, and the picture would move away beneath it.
    if (m_eMode != eIDLE)
        return;
    MultiplyZoom(delta < 0 ? kZoomOut : kZoomIn);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomIn()
{
    if (m_eMode != eIDLE)
        return;
    MultiplyZoom(kZoomIn);
    emit SigUpdate(4);
}

void CRawModuleImage::OnZoomOut()
{
    if (m_eMode != eIDLE)
        return;
    MultiplyZoom(kZoomOut);
    emit SigUpdate(4);
}

void CRawModuleImage::OnResetZoom()
{
    // Only noted here; OnImageShown carries it out with the next picture and clears the flag.
    m_bResetZoomPending = true;
}

// ------------------------------------------------------------ picking

CRawModule *CRawModuleImage::Frame() const
{
    return m_pModule ? m_pModule : CRawModule::Instance();
}

void CRawModuleImage::UpdateWidgetUnderCursor()
{
    if (QWidget *w = QApplication::widgetAt(QCursor::pos()))
        w->update();
    update();
}

void CRawModuleImage::OnPickColor(bool on)
{
    std::cout << "CRawModuleImage::OnPickColor: " << on << std::endl;
    if (on) {
        if (m_eMode != eIDLE)
            return;
        m_eMode = ePICK_COLOR;
        if (CRawModule *module = Frame())
            module->BeginBusy(this);
    } else if (m_eMode == ePICK_COLOR) {
        // Switching off ends only this pick: a call with false during a rotation pick or while
        // idle changes nothing, so EndBusy is called just for the mode that called BeginBusy.
        m_eMode = eIDLE;
        if (CRawModule *module = Frame())
            module->EndBusy();
        UpdateWidgetUnderCursor();
    }
}

void CRawModuleImage::OnPickRotate(bool on)
{
    std::cout << "CRawModuleImage::OnPickRotate: " << on << std::endl;
    if (on) {
        if (m_eMode == eIDLE)
            StartPickingRotate();
    } else if (m_eMode == ePICK_ROTATE) {
        // Phase 0 makes PickRotate and the line update ignore further input.
        m_iRotatePhase = 0;
        m_eMode = eIDLE;
        if (CRawModule *module = Frame())
            module->EndBusy();
        UpdateWidgetUnderCursor();
    }
}

void CRawModuleImage::OnAbort()
{
    std::cout << "CRawModuleImage::OnAbort - m_eMode: " << m_eMode << std::endl;
    // The mode is left alone here. It changes once OnPickColor or OnPickRotate is called with
    // false.
    if (m_eMode == ePICK_COLOR)
        emit SigPickColor(false);
    else if (m_eMode == ePICK_ROTATE)
        emit SigPickRotate(false);
}

void CRawModuleImage::StartPickingRotate()
{
    m_RotateLine = QLineF();
    m_iRotateCurrent = m_iRotateNew = m_iRotateLimit = m_iRotateAxis = 0;
    m_bRotateInBounds = false;
    m_iRotatePhase = 1;
    m_eMode = ePICK_ROTATE;
    if (CRawModule *module = Frame())
        module->BeginBusy(this);
    const SRawModuleRotateSlider slider = RotateSlider();
    if (slider.valid) {
        m_iRotateCurrent = slider.value;
        // The smaller magnitude gives a limit that holds in both directions: a range of -2700 to
        // 1800 yields 1800. Without a slider the limit stays 0 and only a resulting rotation of 0
        // is in bounds.
        m_iRotateLimit = std::min(std::abs(slider.minimum), std::abs(slider.maximum));
    }
    std::cout << "CRawModuleImage::StartPickingRotate() -> Max rotate: +-" << m_iRotateLimit << std::endl;
}

bool CRawModuleImage::PickColor(const QPoint &p)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsValidPixmap(&pm) || pm.width() < 1 || pm.height() < 1)
        return false;
    const QPointF rel = MapToImagePosRel(p);
    // Rounding can reach the width itself: 0.9999 of 3000 rounds to 3000 and is clamped to 2999,
    // the last column.
    const int x = Helper::Clamp(Helper::Round(float(pm.width() * rel.x())), 0, pm.width() - 1);
    const int y = Helper::Clamp(Helper::Round(float(pm.height() * rel.y())), 0, pm.height() - 1);
    // Cutting out the single pixel first avoids converting the whole pixmap to an image.
    const QImage one = pm.copy(x, y, 1, 1).toImage();
    if (one.width() != 1 || one.height() != 1)
        return false;
    const QColor c = one.pixelColor(0, 0);
    // The pick is ended before the colour is reported. The rebuilt colour carries red, green and
    // blue without the alpha.
    emit SigPickColor(false);
    emit SigSetColor(QColor(c.red(), c.green(), c.blue()));
    return true;
}

void CRawModuleImage::PickRotate(const QPoint &p)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsValidPixmap(&pm)) {
        emit SigPickRotate(false);
        return;
    }
    // Press and release both arrive here. The press sets the start point and moves to phase 2, the
    // release finishes. If the mouse did not move in between, m_bRotateInBounds is still false and
    // no rotation is set.
    if (m_iRotatePhase == 1) {
        m_iRotatePhase = 2;
        m_RotateLine = QLineF(p, p);
        return;
    }
    if (m_iRotatePhase != 2)
        return;
    m_iRotatePhase = 0;
    if (!m_bRotateInBounds)
        std::cout << "CRawModuleImage::PickRotate -> Skipping rotate since angle is out of bounds." << std::endl;
    else
        emit SigSetRotate(m_iRotateNew);
    emit SigPickRotate(false);
}

// Gives the signed turn in degrees from the line to the nearest horizontal or vertical direction,
// for angles from 0 to below 360. 80 gives 10, 30 gives -30 and 350 gives 10.
double CRawModuleImage::RotationCorrection(double a)
{
    if (a < 45.0)
        return -a;
    if (a < 135.0)
        return 90.0 - a;
    if (a < 225.0)
        return 180.0 - a;
    if (a < 315.0)
        return 270.0 - a;
    return 360.0 - a;
}

int CRawModuleImage::RotationAxis(double a, int rotateCurrent)
{
    // The rotation is kept in sixtieths of a degree, so 600 adds 10. A line at 80 then counts as
    // 90 and belongs to axis 1, upwards; from 315 on the result is axis 0 again.
    const double c = a + double(rotateCurrent) / 60.0;
    if (c < 45.0)
        return 0;
    if (c < 135.0)
        return 1;
    if (c < 225.0)
        return 2;
    if (c < 315.0)
        return 3;
    return 0;
}

void CRawModuleImage::UpdateRotateLine(const QPoint &p)
{
    m_RotateLine.setP2(p);
    const double a = m_RotateLine.angle();
    m_iRotateAxis = RotationAxis(a, m_iRotateCurrent);
    const double e = RotationCorrection(a);
    // Example: a line at 80 degrees needs a correction of 10, so a current rotation of 120 becomes
    // 120 - 600 = -480. That is in bounds if m_iRotateLimit is at least 480.
    m_iRotateNew = m_iRotateCurrent - Helper::Round(float(e * 60.0));
    m_bRotateInBounds = m_iRotateLimit >= std::abs(m_iRotateNew);
}

// ------------------------------------------------------------ mouse

void CRawModuleImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool onImage = IsOnImage(p);
    if (event->button() == Qt::LeftButton) {
        if (m_eMode == eIDLE && onImage) {
            m_eMode = ePANNING;
            // The start point for the first movement; mouseMoveEvent works with differences from
            // the last position.
            const QPointF m = WidgetToRelative(p);
            m_dLastMouseX = m.x();
            m_dLastMouseY = m.y();
        } else if (m_eMode == ePICK_COLOR && onImage) {
            PickColor(p);
        } else if (m_eMode == ePICK_ROTATE && onImage) {
            PickRotate(p);
        }
    } else if (event->button() == Qt::RightButton) {
        if (m_eMode == eIDLE) {
            // Holding the right button shows the source picture for comparison, and the release
            // brings back m_Result.
            ShowImage(m_Source);
            m_iShownImage = 1;
        } else if (m_eMode == ePICK_ROTATE) {
            emit SigPickRotate(false);
        }
    }
    emit SigUpdate(4);
}

void CRawModuleImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Panning ends wherever the button is released, even off the picture; otherwise the mode
        // would stay at ePANNING and block zooming and picks.
        if (m_eMode == ePANNING) {
            m_eMode = eIDLE;
        } else if (m_eMode == ePICK_ROTATE) {
            if (IsOnImage(p))
                PickRotate(p);
            else
                emit SigPickRotate(false);
        }
    } else if (event->button() == Qt::RightButton) {
        // While a calculation waits or runs, m_Result is not put back here.
        if (m_eMode == eIDLE && !m_bPending && !m_bThreadRunning) {
            ShowImage(m_Result);
            m_iShownImage = 2;
        }
    }
    emit SigUpdate(4);
}

void CRawModuleImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_bMouseOverImage = IsOnImage(p);
    if (m_eMode == ePANNING && m_fZoom > 0.0f) {
        const QPointF m = WidgetToRelative(p);
        const double dx = m.x() - m_dLastMouseX;
        const double dy = m.y() - m_dLastMouseY;
        // Updated off the picture as well, so that panning resumes without a jump when the pointer
        // returns.
        m_dLastMouseX = m.x();
        m_dLastMouseY = m.y();
        if (m_bMouseOverImage) {
            // Converts a share of the widget into a share of the zoomed picture. With a fit scale
            // of 1.125 and zoom 2, dragging down by 0.1 moves the centre up by 0.1 * 1.125 / 2 =
            // 0.056. The minus sign makes the picture follow the pointer.
            m_dCentreX -= dx * m_dFitScaleX / double(m_fZoom);
            m_dCentreY -= dy * m_dFitScaleY / double(m_fZoom);
        }
    } else if (m_eMode == ePICK_ROTATE && m_iRotatePhase == 2) {
        UpdateRotateLine(p);
    }
    emit SigUpdate(0);
}

void CRawModuleImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // A double click switches between two views: any zoom other than 1 returns to the fitted view,
    // and from there it goes to actual size around the clicked point.
    if (!Helper::FloatEqual(m_fZoom, 1.0f))
        m_fZoom = 1.0f;
    else if (IsOnImage(p))
        ZoomToActualSize(MapToImagePosRel(p), 1.0f);
    emit SigUpdate(4);
}

void CRawModuleImage::wheelEvent(QWheelEvent *event)
{
    OnWheel(event->angleDelta().y());
    event->accept();
}

void CRawModuleImage::leaveEvent(QEvent *event)
{
    // Also stops paintEvent from drawing the rotation line while the pointer is outside.
    m_bMouseOverImage = false;
    CRawModuleLabel::leaveEvent(event);
    emit SigUpdate(0);
}

void CRawModuleImage::OnIdleUpdate()
{
    if (m_eMode == ePICK_COLOR) {
        if (m_bMouseOverImage && Cursor_Pipette)
            QGuiApplication::changeOverrideCursor(*Cursor_Pipette);
        else
            QGuiApplication::changeOverrideCursor(QCursor(Qt::ForbiddenCursor));
    } else if (m_eMode == ePICK_ROTATE) {
        if (m_bMouseOverImage && Cursor_Cross)
            QGuiApplication::changeOverrideCursor(*Cursor_Cross);
        else
            QGuiApplication::changeOverrideCursor(QCursor(Qt::ForbiddenCursor));
    }
}

// ------------------------------------------------------------ painting

CRawModuleControls *CRawModuleImage::Controls() const
{
    CRawModule *module = Frame();
    return module ? module->Controls() : nullptr;
}

SRawModuleGridSettings CRawModuleImage::GridSettings() const
{
    // A linked source takes precedence over the module's controls. With neither, the structure's
    // defaults apply.
    if (m_Links.grid)
        return m_Links.grid();
    SRawModuleGridSettings settings;
    if (const CRawModuleControls *controls = Controls()) {
        if (const CRawModuleGridControl *grid = controls->GetGridControl()) {
            settings.enabled = controls->IsGridVisible();
            settings.size = grid->GetGridSize();
            settings.opacity = grid->GetGridOpacity();
        }
    }
    return settings;
}

SRawModuleRotateSettings CRawModuleImage::RotateSettings() const
{
    if (m_Links.rotate)
        return m_Links.rotate();
    SRawModuleRotateSettings settings;
    if (const CRawModuleControls *controls = Controls()) {
        if (const CRawModuleRotatePicker *picker = controls->GetRotatePicker()) {
            settings.showAngle = picker->IsShowAngle();
            settings.lineWidth = picker->GetLineWidth();
        }
    }
    return settings;
}

SRawModuleRotateSlider CRawModuleImage::RotateSlider() const
{
    if (m_Links.rotateSlider)
        return m_Links.rotateSlider();
    SRawModuleRotateSlider slider;
    if (const CRawModuleControls *controls = Controls()) {
        // The rotation slider is the one of descriptor 59.
        if (const auto *s = dynamic_cast<const CRawModuleSlider *>(controls->FindControl(59))) {
            // Stays false if the control is absent or of another type, and StartPickingRotate then
            // keeps its limit at 0.
            slider.valid = true;
            slider.value = s->GetValue();
            slider.minimum = s->GetDesc().m_iMin;
            slider.maximum = s->GetDesc().m_iMax;
        }
    }
    return slider;
}

double CRawModuleImage::RotatePieRadius() const
{
    const double length = m_RotateLine.length();
    if (!RotateSettings().showAngle || length < 50.0)
        return 0.0;
    // The radius grows by a fifth of the length beyond 50: a line of 150 gives 70. Shorter lines
    // get 0, which DrawRotateFeedback takes as no pie.
    return 50.0 + 0.2 * std::max(length - 50.0, 0.0);
}

void CRawModuleImage::DrawGrid(QPainter &painter)
{
    const SRawModuleGridSettings grid = GridSettings();
    const QRect c = contentsRect();
    // Size is mapped to 0.15..1 and then squared, which gives finer control over narrow spacings.
    // For 0.5 this is 0.575 and then about 0.33; with a shorter side of 600 the spacing lies about
    // a third of the way from 10 to 120.
    float s = Helper::Clamp(grid.size * 0.85f + 0.15f, 0.15f, 1.0f);
    s *= s;
    const int e = std::min(c.width(), c.height());
    // The lower limit of 3 on both ends keeps the spacing above zero in a tiny widget; the loop
    // below needs that to reach the edge and stop.
    const int spacing = Helper::FromRelative(std::max(e / 60, 3), std::max(e / 5, 3), s);
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(Helper::Clamp(grid.opacity, 0.0f, 1.0f));
    const int mx = c.x() + c.width() / 2;
    const int my = c.y() + c.height() / 2;
    painter.setPen(QPen(Qt::white, 1));
    GUI::DrawShadowedLine(&painter, QLine(c.left(), my, c.right(), my), 1);
    GUI::DrawShadowedLine(&painter, QLine(mx, c.top(), mx, c.bottom()), 1);
    // The dark lines, shifted by one pixel, are drawn completely before the white ones, so no
    // shadow cuts across a white line.
    for (int pass = 0; pass < 2; ++pass) {
        const int shift = pass == 0 ? 1 : 0;
        painter.setPen(QPen(pass == 0 ? QColor(0x2E, 0x2E, 0x2E) : QColor(Qt::white), 1));
        for (int k = 0;; ++k) {
            // Lines start half a spacing from the centre: 46 gives distances of 23, 69 and 115 to
            // both sides.
            const int d = spacing / 2 + k * spacing;
            bool any = false;
            for (int x : {mx - d, mx + d}) {
                if (c.contains(QPoint(x, my))) {
                    painter.drawLine(x + shift, c.top() + shift, x + shift, c.bottom() + shift);
                    any = true;
                }
            }
            for (int y : {my - d, my + d}) {
                if (c.contains(QPoint(mx, y))) {
                    painter.drawLine(c.left() + shift, y + shift, c.right() + shift, y + shift);
                    any = true;
                }
            }
            // Ends once neither direction has a line left inside, so the longer side is filled
            // too.
            if (!any)
                break;
        }
    }
    painter.restore();
    m_bGridDrawn = true;
}

void CRawModuleImage::DrawRotateFeedback(QPainter &painter)
{
    const SRawModuleRotateSettings settings = RotateSettings();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double r = RotatePieRadius();
    if (r > 0.0) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const QPointF o = m_RotateLine.p1();
        const QRectF circle(o.x() - r, o.y() - r, 2 * r, 2 * r);
        // A span of 40 degrees centred on the axis as it appears now. Axis 1 with a rotation of
        // 600 starts at 90 - 20 - 10 = 60 and is centred on 80. drawPie counts in sixteenths of a
        // degree, hence the factor 16.
        const int start = m_iRotateAxis * 90 - 20 - Helper::Round(float(m_iRotateCurrent) / 60.0f);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x2E, 0x2E, 0x2E), 3));
        painter.drawPie(circle, start * 16, 40 * 16);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPie(circle, start * 16, 40 * 16);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The wider dark line goes first and leaves a one pixel outline around the coloured one. Red
    // marks an angle that PickRotate will discard.
    painter.setPen(QPen(QColor(0x2E, 0x2E, 0x2E), settings.lineWidth + 2));
    painter.drawLine(m_RotateLine);
    painter.setPen(QPen(m_bRotateInBounds ? QColor(Qt::white) : QColor(Qt::red), settings.lineWidth));
    painter.drawLine(m_RotateLine);
    painter.restore();
}

void CRawModuleImage::paintEvent(QPaintEvent *)
{
    CalcDrawRect();
    const QRect c = contentsRect();
    if (c.width() <= 0 || c.height() <= 0)
        return;
    const QColor background = GetBackgroundColor();
    // The buffer survives between paints and is renewed only when the size changes.
    if (m_BackBuffer.isNull() || m_BackBuffer.size() != c.size()) {
        m_BackBuffer = QImage(c.size(), QImage::Format_RGB32);
        m_BackBuffer.fill(background);
    }
    {
        QPainter bp(&m_BackBuffer);
        // The buffer starts at the contents' corner; the shift lets the drawing below use widget
        // coordinates.
        bp.translate(-c.topLeft());
        bp.setCompositionMode(QPainter::CompositionMode_Source);
        DrawBorder(&bp);
        m_bGridDrawn = false;
        const QRectF D = GetDrawRect();
        const QRectF target = GetTarget();
        // While a calculation is pending the area is neither cleared nor redrawn, so the buffer
        // keeps the previous picture.
        if (!m_bPending && HaveViewAreas()) {
            bp.fillRect(D, background);
            const QPixmap pm = pixmap();
            if (GUI::IsValidPixmap(&pm)) {
                bp.save();
                // A zoomed target reaches beyond the draw area and would otherwise paint over the
                // border.
                bp.setClipRect(D);
                bp.setRenderHint(QPainter::SmoothPixmapTransform, false);
                bp.drawPixmap(target, pm, QRectF(pm.rect()));
                bp.restore();
            }
            if (GridSettings().enabled)
                DrawGrid(bp);
        }
        if (m_eMode == ePICK_ROTATE) {
            bp.setClipRect(target);
            if (m_iRotatePhase == 2 && m_bMouseOverImage && !m_RotateLine.isNull())
                DrawRotateFeedback(bp);
        }
    }
    QPainter painter(this);
    painter.drawImage(c.topLeft(), m_BackBuffer);
    // The spinner goes onto the widget and not into the buffer, so it leaves no trace in the kept
    // picture.
    PaintSpinner(painter);
}
