// The crop view: view state, handles, mouse and keyboard editing, painting.
#include "tools/CCropLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/engine_settings.h"
#include "gui/drawing_helpers.h"
#include "tools/CCropWindow.h"

using Helper::CClampedRect;

namespace {

// Lets the user move and resize a crop rectangle over a picture and paints the result. The label
// turns mouse events into calls on its view state, which keeps view, default and crop rectangles
// in label pixels along with nine handles, and then signals an update. An image rectangle has to
// be adopted before editing does anything; until the next reset, later ones leave the crop alone.
// Handles must be placed again after the crop changes, since hit tests and drags start from their
// centres. Relative coordinates carry the crop to and from other sizes.
bool differ(const CClampedRect &a, const CClampedRect &b)
{
    return a.Left() != b.Left() || a.Top() != b.Top() || a.Right() != b.Right() || a.Bottom() != b.Bottom();
}

bool inside(const CClampedRect &r, const QPoint &p)
{
    return p.x() >= r.Left() && p.x() <= r.Right() && p.y() >= r.Top() && p.y() <= r.Bottom();
}

// Bit masks in the order of PlaceHandles' positions: 3 is 1 + 2, left and top, and 16 is the move
// handle in the centre. Being last, it yields to an edge or corner handle when DraggedHandle looks
// for the first one in a drag.
const int kHandleSides[9] = {3, 6, 12, 9, 2, 8, 1, 4, 16};

} // namespace

// ------------------------------------------------------------ SCropHandle

void SCropHandle::Clear()
{
    // The handle's sides and its link to the state are kept; they are set once, when the state is
    // built.
    bEnabled = bHovered = bDragging = false;
    iCenterX = iCenterY = iGrabDX = iGrabDY = 0;
}

bool SCropHandle::IsCorner() const
{
    return iSides == 3 || iSides == 6 || iSides == 12 || iSides == 9;
}

// The move handle answers anywhere inside a used crop, so it can be hit together with an edge
// handle. The others answer within a circle of three units, 9 pixels for a unit of 3.
bool SCropHandle::HitTest(const QPoint &p) const
{
    if (!bEnabled || !pState)
        return false;
    if (iSides & eMOVE)
        return pState->IsCropUsed() && inside(pState->rCrop, p);
    const float dx = float(p.x() - iCenterX), dy = float(p.y() - iCenterY);
    return std::sqrt(dx * dx + dy * dy) <= float(3 * pState->iUnit);
}

// Hover is frozen during a drag or while a button is held, so sweeping across another handle does
// not light it up.
void SCropHandle::UpdateHover(const QPoint &p, Qt::MouseButtons buttons)
{
    if (bEnabled && !bDragging && buttons == Qt::NoButton)
        bHovered = HitTest(p);
}

// The value a is half the thickness of a bar that is 6 * a long: with a = 3 an edge handle
// measures 6 by 18 pixels, its corners cut by 2. The move handle has no shape of its own.
void SCropHandle::Draw(QPainter *painter, int a) const
{
    if (!bEnabled || (iSides & eMOVE) || !painter)
        return;
    painter->save();
    painter->setPen(QPen(bHovered ? QColor(64, 64, 64) : QColor(32, 32, 32), 1, Qt::SolidLine));
    painter->setBrush(QBrush(bHovered ? QColor(255, 255, 255) : QColor(160, 160, 160), Qt::SolidPattern));
    const int cx = iCenterX, cy = iCenterY;
    if (iSides == eLEFT || iSides == eRIGHT) {
        const QPoint pts[8] = {{cx - a, cy + 2 - 3 * a}, {cx + 2 - a, cy - 3 * a}, {cx + a - 2, cy - 3 * a},
                               {cx + a, cy + 2 - 3 * a}, {cx + a, cy + 3 * a - 2}, {cx + a - 2, cy + 3 * a},
                               {cx + 2 - a, cy + 3 * a}, {cx - a, cy + 3 * a - 2}};
        GUI::DrawPolygon(painter, pts, 8);
    } else if (iSides == eTOP || iSides == eBOTTOM) {
        const QPoint pts[8] = {{cx - 3 * a, cy + 2 - a}, {cx + 2 - 3 * a, cy - a}, {cx + 3 * a - 2, cy - a},
                               {cx + 3 * a, cy + 2 - a}, {cx + 3 * a, cy + a - 2}, {cx + 3 * a - 2, cy + a},
                               {cx + 2 - 3 * a, cy + a}, {cx - 3 * a, cy + a - 2}};
        GUI::DrawPolygon(painter, pts, 8);
    } else {
        // One L shape, with arms to the right and down for the top left corner, is mirrored by
        // sign for the other three.
        int sx = 1, sy = 1;
        if (iSides == 6)
            sx = -1;
        else if (iSides == 12)
            sx = sy = -1;
        else if (iSides == 9)
            sy = -1;
        const int xy[11][2] = {{2 - a, -a},         {3 * a - 2, -a}, {3 * a, 2 - a}, {3 * a, a - 2},
                               {3 * a - 2, a},      {a, a},          {a, 3 * a - 2}, {a - 2, 3 * a},
                               {2 - a, 3 * a},      {-a, 3 * a - 2}, {-a, 2 - a}};
        QPoint pts[11];
        for (int i = 0; i < 11; ++i)
            pts[i] = QPoint(cx + sx * xy[i][0], cy + sy * xy[i][1]);
        GUI::DrawPolygon(painter, pts, 11);
    }
    painter->restore();
}

// --------------------------------------------------------- SCropViewState

SCropViewState::SCropViewState()
{
    for (int i = 0; i < 9; ++i) {
        apHandles[i] = new SCropHandle;
        apHandles[i]->pState = this;
        apHandles[i]->iSides = kHandleSides[i];
    }
    // Comes after the loop because it clears the handles too, so they must exist.
    Reset();
}

SCropViewState::~SCropViewState()
{
    for (SCropHandle *h : apHandles)
        delete h;
}

// Emptying the view turns the editing methods into no-ops and lets AdoptImageRect accept the next
// rectangle. The links to label and crop data and the unit are kept.
void SCropViewState::Reset()
{
    fMinRatio = fMaxRatio = 1.0f;
    iSpiralOrientation = -1;
    rView.Set(0, 0, 0, 0);
    rDefault.Set(0, 0, 0, 0);
    rCrop.Set(0, 0, 0, 0);
    aiDrawnX.clear();
    aiDrawnY.clear();
    for (SCropHandle *h : apHandles)
        h->Clear();
}

bool SCropViewState::IsViewEmpty() const
{
    return rView.Right() - rView.Left() <= 0 || rView.Bottom() - rView.Top() <= 0;
}

// Normally the crop is compared with the whole view, so a default crop made smaller by a fixed
// ratio already counts as used. Under eRATIO_FREE_AB_FIXED the default itself counts as unused.
bool SCropViewState::IsCropUsed() const
{
    if (IsViewEmpty())
        return false;
    const bool imageAspect = pData && pData->cAspectRatio.m_eRatio == CAspectRatio::eRATIO_FREE_AB_FIXED;
    return differ(rCrop, imageAspect ? rDefault : rView);
}

bool SCropViewState::IsDefaultCrop() const
{
    return !IsViewEmpty() && !differ(rCrop, rDefault);
}

// Finds the largest centred rectangle of the current ratio. For 300 by 200, ratio 1 gives 200 by
// 200 shifted right by 50, and ratio 2 gives 300 by 150 shifted down by 25. A ratio of 0 or less
// means free and returns r whole.
CClampedRect SCropViewState::DefaultRectFor(const CClampedRect &r) const
{
    const float a = Aspect();
    if (a <= 0.0f)
        return r;
    const float w = float(std::max(0, r.Right() - r.Left()));
    const float h = float(std::max(0, r.Bottom() - r.Top()));
    float e, f;
    // The height test comes first to prevent a division by zero; a flat rectangle takes the other
    // branch.
    if (h > 0.0f && a <= w / h) {
        f = h;
        e = a * h;
    } else {
        e = w;
        f = w / a;
    }
    const float dx = std::max(0.0f, (w - e) * 0.5f);
    const float dy = std::max(0.0f, (h - f) * 0.5f);
    CClampedRect out = r;
    out.Set(Helper::Round(float(r.Left()) + dx), Helper::Round(float(r.Top()) + dy),
            Helper::Round(float(r.Left()) + e + dx), Helper::Round(float(r.Top()) + f + dy));
    return out;
}

void SCropViewState::AdoptImageRect(const CClampedRect &imageRect)
{
    // Rendering again must not discard the user's crop, so a new rectangle is taken only after
    // Reset.
    if (!IsViewEmpty())
        return;
    rView = imageRect;
    // Right and bottom become the last pixel inside the image: 6 to 306 is stored as 6 to 305.
    // This precedes the default and the crop, which are derived from the view.
    rView.SetRight(rView.Right() - 1);
    rView.SetBottom(rView.Bottom() - 1);
    rView.LockRangesToValues();
    rDefault = DefaultRectFor(rView);
    rCrop = rDefault;
    // A zero-height image allows no ratio at all (no division by zero).
    const int height = std::max(0, imageRect.Bottom() - imageRect.Top());
    const int width = std::max(0, imageRect.Right() - imageRect.Left());
    // The narrowest and widest ratios that leave room for the minimum size: with a minimum of 30,
    // an image of 600 by 300 allows 0.1 to 20.
    fMinRatio = height > 0 ? float(MinSize()) / float(height) : 0.0f;
    fMaxRatio = height > 0 ? float(width) / float(MinSize()) : 0.0f;
}

// Corners need a free ratio and enough size both ways, while an edge handle needs enough size just
// along the direction it moves. Drag stops exactly at the minimum size, which still passes the
// test here, so a handle is not switched off at its limit.
void SCropViewState::PlaceHandles()
{
    if (IsViewEmpty())
        return;
    const int L = rCrop.Left(), T = rCrop.Top(), R = rCrop.Right(), B = rCrop.Bottom();
    const int cx = (L + R) / 2, cy = (T + B) / 2;
    const QPoint pos[9] = {{L, T}, {R, T}, {R, B}, {L, B}, {cx, T}, {cx, B}, {L, cy}, {R, cy}, {cx, cy}};
    const bool wide = std::max(0, R - L) >= MinSize();
    const bool tall = std::max(0, B - T) >= MinSize();
    const bool free = Aspect() <= 0.0f;
    for (int i = 0; i < 9; ++i) {
        SCropHandle *h = apHandles[i];
        h->iCenterX = pos[i].x();
        h->iCenterY = pos[i].y();
        if (h->IsCorner())
            h->bEnabled = free && wide && tall;
        else if (h->iSides == SCropHandle::eLEFT || h->iSides == SCropHandle::eRIGHT)
            h->bEnabled = wide;
        else if (h->iSides == SCropHandle::eTOP || h->iSides == SCropHandle::eBOTTOM)
            h->bEnabled = tall;
        else
            h->bEnabled = true;
    }
}

// An unused crop is reported as the full 0 to 1. Otherwise a view of 6 to 206 and a crop of 56 to
// 156 give 50 / 200 = 0.25 and 150 / 200 = 0.75.
Helper::CClampedRectF SCropViewState::GetRelativeCrop() const
{
    Helper::CClampedRectF rel;
    rel.Set(0.0f, 0.0f, 1.0f, 1.0f);
    const int vw = rView.Right() - rView.Left(), vh = rView.Bottom() - rView.Top();
    if (IsCropUsed() && vw >= 1 && vh >= 1) {
        rel.Set(float(std::max(0, rCrop.Left() - rView.Left())) / float(vw),
                float(std::max(0, rCrop.Top() - rView.Top())) / float(vh),
                float(std::max(0, rCrop.Right() - rView.Left())) / float(vw),
                float(std::max(0, rCrop.Bottom() - rView.Top())) / float(vh));
    }
    return rel;
}

// The inverse of GetRelativeCrop: 0.25 in a view of 6 to 206 gives 6 + 50 = 56. It needs an
// adopted view, and it leaves the handles where they were.
void SCropViewState::SetCropFromRelative(const Helper::CClampedRectF &rel)
{
    const int vw = rView.Right() - rView.Left(), vh = rView.Bottom() - rView.Top();
    if (vw <= 0 || vh <= 0)
        return;
    rCrop.Set(rView.Left() + Helper::Round(float(vw) * rel.Left()), rView.Top() + Helper::Round(float(vh) * rel.Top()),
              rView.Left() + Helper::Round(float(vw) * rel.Right()),
              rView.Top() + Helper::Round(float(vh) * rel.Bottom()));
}

// Keeps the size and stops at the border: in a view of 0 to 200, moving 150 to 190 by 20 would end
// at 210, so the crop becomes 160 to 200.
void SCropViewState::MoveCrop(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || IsViewEmpty())
        return;
    const int cw = std::max(0, rCrop.Right() - rCrop.Left());
    const int ch = std::max(0, rCrop.Bottom() - rCrop.Top());
    if (cw <= 0 || ch <= 0)
        return;
    int l = rCrop.Left() + dx, r = rCrop.Right() + dx;
    if (l < rView.Left()) {
        l = rView.Left();
        r = l + cw;
    } else if (r > rView.Right()) {
        r = rView.Right();
        l = r - cw;
    }
    int t = rCrop.Top() + dy, b = rCrop.Bottom() + dy;
    if (t < rView.Top()) {
        t = rView.Top();
        b = t + ch;
    } else if (b > rView.Bottom()) {
        b = rView.Bottom();
        t = b - ch;
    }
    rCrop.Set(l, t, r, b);
}

int SCropViewState::DraggedHandle() const
{
    for (int i = 0; i < 9; ++i)
        if (apHandles[i]->bEnabled && apHandles[i]->bDragging)
            return i;
    return -1;
}

void SCropViewState::Drag(int index, const QPoint &p)
{
    if (index < 0 || index > 8 || IsViewEmpty())
        return;
    SCropHandle *h = apHandles[index];
    // The point where the handle's centre should now be: the pointer less the grip offset, held
    // inside the view.
    const QPoint t = GUI::PointClamp(p - QPoint(h->iGrabDX, h->iGrabDY), QPoint(rView.Left(), rView.Top()),
                                     QPoint(rView.Right(), rView.Bottom()));
    if (h->iSides & SCropHandle::eMOVE) {
        // Measured from the handle's stored centre, so the handles have to be placed again before
        // the next step or the same distance would be added twice.
        MoveCrop(t.x() - h->iCenterX, t.y() - h->iCenterY);
        return;
    }
    const int ms = MinSize();
    // Limits set by the opposite side: with the right side at 100 and a minimum of 20, the left
    // may go up to 80. They are taken from the crop as it was before this step.
    const int maxLeft = Helper::Clamp(rCrop.Right() - ms, rView.Left(), rView.Right());
    const int maxTop = Helper::Clamp(rCrop.Bottom() - ms, rView.Top(), rView.Bottom());
    const int minRight = Helper::Clamp(rCrop.Left() + ms, rView.Left(), rView.Right());
    const int minBottom = Helper::Clamp(rCrop.Top() + ms, rView.Top(), rView.Bottom());
    const float a = Aspect();
    const int sides = h->iSides;
    // With a free ratio each side in the mask follows the pointer alone; a corner has two bits and
    // so moves two sides.
    if (a <= 0.0f) {
        if (sides & SCropHandle::eLEFT)
            rCrop.SetLeft(Helper::Clamp(t.x(), rView.Left(), maxLeft));
        if (sides & SCropHandle::eTOP)
            rCrop.SetTop(Helper::Clamp(t.y(), rView.Top(), maxTop));
        if (sides & SCropHandle::eRIGHT)
            rCrop.SetRight(Helper::Clamp(t.x(), minRight, rView.Right()));
        if (sides & SCropHandle::eBOTTOM)
            rCrop.SetBottom(Helper::Clamp(t.y(), minBottom, rView.Bottom()));
        return;
    }
    // PlaceHandles switches corners off under a fixed ratio, so no resize is worked out for them.
    if (h->IsCorner())
        return;
    int L = rCrop.Left(), T = rCrop.Top(), R = rCrop.Right(), B = rCrop.Bottom();
    if (sides == SCropHandle::eLEFT || sides == SCropHandle::eRIGHT) {
        const int newL = sides == SCropHandle::eLEFT ? Helper::Clamp(t.x(), rView.Left(), maxLeft) : L;
        const int newR = sides == SCropHandle::eRIGHT ? Helper::Clamp(t.x(), minRight, rView.Right()) : R;
        const int cy = (T + B) / 2;
        // The height grows equally up and down, so the nearer border limits half of it.
        const int room = std::min(cy - rView.Top(), rView.Bottom() - cy);
        int m = Helper::Round(float(newR - newL + 1) / (2.0f * a));
        m = Helper::Clamp(m, MinHalf(), room);
        T = cy - m;
        B = cy + m;
        // The width is worked out again from the limited height, which keeps the ratio. With ratio
        // 2 and the crop dragged to 120 pixels wide, m is 30; if room is 20, m becomes 20 and e =
        // 41 * 2 = 82.
        const int e = Helper::Round(float(2 * m + 1) * a);
        if (sides == SCropHandle::eLEFT)
            L = R - e;
        else
            R = L + e;
    } else {
        const int newT = sides == SCropHandle::eTOP ? Helper::Clamp(t.y(), rView.Top(), maxTop) : T;
        const int newB = sides == SCropHandle::eBOTTOM ? Helper::Clamp(t.y(), minBottom, rView.Bottom()) : B;
        const int cx = (L + R) / 2;
        const int room = std::min(cx - rView.Left(), rView.Right() - cx);
        // The same with the axes exchanged: the dragged height sets half the width about cx, and
        // the height then follows from that width.
        int m = Helper::Round(a * 0.5f * float(newB - newT + 1));
        m = Helper::Clamp(m, MinHalf(), room);
        L = cx - m;
        R = cx + m;
        const int e = Helper::Round(float(2 * m + 1) / a);
        if (sides == SCropHandle::eTOP)
            T = B - e;
        else
            B = T + e;
    }
    // View borders and minimum size win over an exact ratio when rounding brings them into
    // conflict.
    rCrop.Set(Helper::Clamp(L, rView.Left(), maxLeft), Helper::Clamp(T, rView.Top(), maxTop),
              Helper::Clamp(R, minRight, rView.Right()), Helper::Clamp(B, minBottom, rView.Bottom()));
}

// Relies on the hover flags from earlier moves, with no hit test of its own. Several hovered
// handles may be marked here; DraggedHandle settles on the first.
void SCropViewState::Press(const QPoint &p, Qt::MouseButton button)
{
    if (IsViewEmpty() || button != Qt::LeftButton)
        return;
    for (SCropHandle *h : apHandles) {
        if (h->bEnabled && h->bHovered) {
            h->iGrabDX = p.x() - h->iCenterX;
            h->iGrabDY = p.y() - h->iCenterY;
            h->bDragging = true;
        }
    }
}

// Either drags or updates the hover. The buttons are not consulted for a running drag, which ends
// through Release or Leave.
void SCropViewState::Move(const QPoint &p, Qt::MouseButtons buttons)
{
    if (IsViewEmpty())
        return;
    const int dragged = DraggedHandle();
    if (dragged < 0) {
        for (SCropHandle *h : apHandles)
            h->UpdateHover(p, buttons);
        return;
    }
    Drag(dragged, p);
    // The window places the handles again when it renders; done here as well
    // so that the next step starts from the moved handle.
    PlaceHandles();
}

void SCropViewState::Release(const QPoint &p, Qt::MouseButton button)
{
    if (IsViewEmpty() || button != Qt::LeftButton)
        return;
    for (SCropHandle *h : apHandles) {
        if (!h->bEnabled)
            continue;
        h->iGrabDX = h->iGrabDY = 0;
        // The drag flag must fall before UpdateHover, which skips a handle being dragged. Passing
        // NoButton makes it test at once instead of waiting for the next move.
        h->bHovered = h->bDragging = false;
        h->UpdateHover(p, Qt::NoButton);
    }
}

void SCropViewState::Leave()
{
    if (IsViewEmpty())
        return;
    for (SCropHandle *h : apHandles) {
        if (!h->bEnabled)
            continue;
        h->bHovered = h->bDragging = false;
        h->iGrabDX = h->iGrabDY = 0;
    }
}

// Discards the crop by emptying the whole state; the default crop returns when SetImageRect next
// supplies a rectangle. True tells the label that an update is due.
bool SCropViewState::DoubleClick(const QPoint &p)
{
    if (IsViewEmpty() || !IsCropUsed() || !inside(rCrop, p))
        return false;
    Reset();
    return true;
}

// ------------------------------------------------------------- CCropLabel

CCropLabel::CCropLabel(CCropWindow *window)
    : GUI::CBaseLabel(window), m_pWindow(window), m_pState(new SCropViewState)
{
    m_pState->pLabel = this;
    // The state points at the same crop data that paintEvent reads, so both see one ratio setting.
    m_pState->pData = &CCropWindow::CropData();
    m_pState->iUnit = window ? window->HandleUnit() : 3;
    // Without tracking Qt sends moves only while a button is held, and handles could not show
    // hover.
    setMouseTracking(true);
    ResetCrop();
}

CCropLabel::~CCropLabel()
{
    delete m_pState;
}

// Needed before a different image rectangle can take effect, because the state ignores new ones
// while it has a view.
void CCropLabel::ResetCrop()
{
    m_pState->Reset();
    m_rImageRect.SetRanges(0, 0, 0, 0);
    m_rImageRect.Set(0, 0, 0, 0);
}

void CCropLabel::SetImageRect(const Helper::CClampedRectF &fit)
{
    const int u = m_pState->iUnit;
    CClampedRect work;
    // Leaves a border of two units for handles that overhang the image: a label 400 wide with a
    // unit of 3 uses 6 to 394. paintEvent draws the picture at the same offset.
    work.SetRanges(2 * u, width() - 2 * u, 2 * u, height() - 2 * u);
    work.SetToRange();
    m_rImageRect = CClampedRect::FromRelativeRect(work, fit);
    m_pState->AdoptImageRect(m_rImageRect);
}

bool CCropLabel::hasPixmap() const
{
    const QPixmap p = pixmap();
    return GUI::IsValidPixmap(&p);
}

void CCropLabel::OnMoveSelection(int iIdx)
{
    // Three groups of four, stepping by 1, 5 and 10 pixels, each in the order left, right, up,
    // down. Index 6 therefore moves the crop up by 5.
    static const int kMoves[12][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1},  {-5, 0},  {5, 0},
                                      {0, -5}, {0, 5}, {-10, 0}, {10, 0}, {0, -10}, {0, 10}};
    if (!hasPixmap() || iIdx < 0 || iIdx > 11)
        return;
    m_pState->MoveCrop(kMoves[iIdx][0], kMoves[iIdx][1]);
    emit SigUpdate(0);
}

void CCropLabel::mousePressEvent(QMouseEvent *event)
{
    if (hasPixmap()) {
        m_pState->Press(event->position().toPoint(), event->button());
        emit SigUpdate(3);
    }
    QLabel::mousePressEvent(event);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (hasPixmap()) {
        m_pState->Release(event->position().toPoint(), event->button());
        emit SigUpdate(3);
    }
    QLabel::mouseReleaseEvent(event);
}

// The base handler calls mousePressEvent, so a double-click that resets nothing can still start a
// drag. After a reset the hover flags are cleared and that press grips nothing.
void CCropLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (hasPixmap() && m_pState->DoubleClick(event->position().toPoint()))
        emit SigUpdate(3);
    QLabel::mouseDoubleClickEvent(event);
}

void CCropLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (hasPixmap()) {
        m_pState->Move(event->position().toPoint(), event->buttons());
        emit SigUpdate(0);
    }
    QLabel::mouseMoveEvent(event);
}

void CCropLabel::leaveEvent(QEvent *event)
{
    if (hasPixmap()) {
        m_pState->Leave();
        emit SigUpdate(3);
    }
    QLabel::leaveEvent(event);
}

void CCropLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!hasPixmap())
        return;
    const int u = m_pState->iUnit;
    const SCropData &data = CCropWindow::CropData();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(2 * u, 2 * u, pixmap());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_pWindow && m_pWindow->WindowMode() == 0) {
        // The subtitle is laid out in the cropped part of the image, not across the whole label.
        const CClampedRect text = CClampedRect::FromRelativeRect(m_rImageRect, GetRelativeCrop());
        DrawSubtitle(&painter, text, data, true);
    }
    // Before a rectangle is adopted there is no crop to outline, so painting ends with the picture
    // and any subtitle.
    if (m_pState->IsViewEmpty())
        return;
    const CClampedRect &c = m_pState->rCrop;
    painter.setPen(QPen(QColor::fromRgb(QRgb(MP_UI_GetLineColor(1))), 1, Qt::DashDotLine));
    painter.drawLine(c.Left(), c.Top(), c.Right(), c.Top());
    painter.drawLine(c.Left(), c.Top(), c.Left(), c.Bottom());
    painter.drawLine(c.Right(), c.Top(), c.Right(), c.Bottom());
    painter.drawLine(c.Right(), c.Bottom(), c.Left(), c.Bottom());
    DrawAids(&painter, c, data);
    // Handles are hidden during a drag, which leaves the crop's edges and the aids in plain view.
    if (m_pState->DraggedHandle() < 0)
        for (const SCropHandle *h : m_pState->apHandles)
            h->Draw(&painter, u);
}
