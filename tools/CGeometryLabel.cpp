// The geometry painter's view (see the header).
#include "tools/CGeometryLabel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/views/fitted_views.h"
#include "gui/SThreadSafePixmap.h"
#include "tools/CGeometryPainter.h"

// Shows the current image with the weight mask of the used areas, draws the areas over it and
// edits their list. Render fits the image into the label and sets the rectangles in which the
// areas map their pixels, so press, move and release are ignored until it has produced a pixmap.
// Each mouse event goes to all areas in turn, then SigUpdate asks the painter for a new rendering.
// The selection is not stored here but read from the areas' states. The list methods change only
// shapes and states; handing the result to the session is left to the caller.
CGeometryLabel::CGeometryLabel(CGeometryPainter *painter) : GUI::CBaseLabel(painter), m_pPainter(painter)
{
    // Without tracking, move events arrive only while a button is held, and nothing could be
    // hovered.
    setMouseTracking(true);
    for (int i = 0; i < kAreas; ++i)
        m_apAreas[i] = new CGeometry(this, i);
}

CGeometryLabel::~CGeometryLabel() = default;  // the areas are children

void CGeometryLabel::SetExpectedSize(int width, int height)
{
    m_iExpectedWidth = width;
    m_iExpectedHeight = height;
}

bool CGeometryLabel::Render()
{
    const int W = contentsRect().width(), H = contentsRect().height();
    int iw = 0, ih = 0;
    const quint16 *image = m_pPainter ? m_pPainter->DisplayImage(&iw, &ih) : nullptr;
    // The image must have exactly the size set by SetExpectedSize; 0 x 0, as set while hidden,
    // always fails here. Returning this early keeps the old pixmap and rectangles.
    if (m_iExpectedWidth <= 0 || m_iExpectedHeight <= 0 || !image || iw != m_iExpectedWidth ||
        ih != m_iExpectedHeight || W <= 2 * kMargin || H <= 2 * kMargin)
        return false;
    // The margin is taken off on both sides: a label of 812 x 612 leaves a view of 800 x 600.
    const int vw = W - 2 * kMargin, vh = H - 2 * kMargin;
    Helper::CClampedRectF fitted;
    float l = 0, t = 0, r = 0, b = 0;
    MP_UI_CalcFitRectF(vw, vh, iw, ih, &l, &t, &r, &b);
    fitted.Set(l, t, r, b);
    // The previous run locked the ranges to its own values, so they are opened again first;
    // otherwise a larger fit would stay limited to the old rectangle.
    m_ViewRect.SetRanges(0, W - 1, 0, H - 1);
    m_ImageRect.SetRanges(kMargin, W - 1 - kMargin, kMargin, H - 1 - kMargin);
    // The rectangle first fills the whole space inside the margin, because the fitted rectangle is
    // applied relative to it. Locking must come after that.
    m_ImageRect.SetToRange();
    m_ImageRect = Helper::CClampedRect::FromRelativeRect(m_ImageRect, fitted);
    m_ImageRect.LockRangesToValues();
    m_ViewRect.Set(m_ImageRect.Left() - kMargin, m_ImageRect.Top() - kMargin, m_ImageRect.Right() + kMargin,
                   m_ImageRect.Bottom() + kMargin);
    m_ViewRect.LockRangesToValues();
    // Handle positions are pixels that depend on the image rectangle, so they are renewed once it
    // is final.
    for (CGeometry *area : m_apAreas)
        if (area->IsUsed())
            area->UpdateHandles();
    const float *areas = nullptr;
    int words = 0;
    // The mask is shown only with the pointer inside and a display mode other than 0; otherwise
    // the view gets null and 0 words.
    if (m_pPainter->IsPointerInside() && m_pPainter->DisplayMode() != 0) {
        std::memset(m_afAreas, 0, sizeof(m_afAreas));
        for (CGeometry *area : m_apAreas)
            area->WriteArea(m_afAreas);
        areas = m_afAreas;
        words = kAreas * 8;
    }
    m_Pixels.Create(std::size_t(vw) * std::size_t(vh));
    if (MP_UI_CalcGeometryView(vw, vh, m_Pixels.GetData(), iw, ih, image, areas, words, m_pPainter->DisplayStrength()) !=
        1)
        return false;
    // Every pixel of the view is opaque: as RGB32 the pixmap takes it without
    // searching it for transparency.
    const QImage view(reinterpret_cast<const uchar *>(m_Pixels.GetData()), vw, vh, 4 * vw, QImage::Format_RGB32);
    // The QImage borrows the memory of m_Pixels, so that buffer must stay unchanged until the
    // pixmap is made.
    SThreadSafePixmap holder;
    holder.Create(&view);
    // Without the window's hand-off (no main window) convert here, on the GUI thread.
    setPixmap(holder.pixmap.isNull() ? QPixmap::fromImage(view) : holder.pixmap);
    return true;
}

void CGeometryLabel::AdvancePhase(float ms)
{
    if (pixmap().isNull())
        return;
    // The phase wraps after 2000 ms: 1950 plus 100 gives 50.
    m_fPhase = std::fmod(m_fPhase + ms, 2000.0f);
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(m_fPhase > 0.0f))
        m_fPhase = 0.0f;
}

// -------------------------------------------------------------------- list

int CGeometryLabel::SelectedIndex() const
{
    // Moving and resizing areas count as selected, since their states are above eSELECTED; hovered
    // ones do not. The lowest index wins.
    for (int i = 0; i < kAreas; ++i)
        if (m_apAreas[i]->IsUsed() && m_apAreas[i]->State() >= CGeometry::eSELECTED)
            return i;
    return -1;
}

int CGeometryLabel::FirstUnused() const
{
    for (int i = 0; i < kAreas; ++i)
        if (!m_apAreas[i]->IsUsed())
            return i;
    return -1;
}

int CGeometryLabel::HighestUsed() const
{
    for (int i = kAreas - 1; i >= 0; --i)
        if (m_apAreas[i]->IsUsed())
            return i;
    return -1;
}

int CGeometryLabel::UsedCount() const
{
    int n = 0;
    for (const CGeometry *a : m_apAreas)
        n += a->IsUsed() ? 1 : 0;
    return n;
}

void CGeometryLabel::DeselectAll()
{
    for (CGeometry *a : m_apAreas)
        a->Deselect();
}

void CGeometryLabel::SelectArea(int i)
{
    if (CGeometry *a = Area(i))
        a->Select();
}

// Uses the lowest free slot. When all are taken, the selection stays untouched.
bool CGeometryLabel::Add(bool positive)
{
    const int slot = FirstUnused();
    if (slot < 0)
        return false;
    DeselectAll();
    m_apAreas[slot]->Init(positive);
    SelectArea(slot);
    return true;
}

bool CGeometryLabel::Duplicate()
{
    // The index must be read before DeselectAll, after which SelectedIndex would give -1.
    const int s = SelectedIndex();
    const int slot = FirstUnused();
    if (s < 0 || slot < 0)
        return false;
    DeselectAll();
    m_apAreas[slot]->CopyShape(m_apAreas[s]->Shape());
    // The copy goes to the middle of the image, so it does not cover an original lying elsewhere.
    m_apAreas[slot]->Shape().fCenterX = 0.5f;
    m_apAreas[slot]->Shape().fCenterY = 0.5f;
    SelectArea(slot);
    return true;
}

bool CGeometryLabel::DeleteSelected()
{
    const int s = SelectedIndex();
    if (s < 0)
        return false;
    DeselectAll();
    // Closes the gap and keeps the order: with 0 to 4 used, deleting 2 moves 3 to 2 and 4 to 3,
    // slot 4 becomes free and 3 is selected.
    for (int d = s; d < kAreas - 1; ++d)
        m_apAreas[d]->CopyShape(m_apAreas[d + 1]->Shape());
    SGeometryShape cleared;
    cleared.Clear();
    m_apAreas[kAreas - 1]->CopyShape(cleared);
    const int highest = HighestUsed();
    if (highest >= 0)
        SelectArea(highest);
    return true;
}

bool CGeometryLabel::InvertSelected()
{
    const int s = SelectedIndex();
    if (s < 0)
        return false;
    SGeometryShape &shape = m_apAreas[s]->Shape();
    shape.iType = shape.iType == 1 ? 2 : 1;
    return true;
}

bool CGeometryLabel::InvertAll()
{
    bool any = false;
    // Unused areas must be skipped, as the swap below would turn type 0 into 1.
    for (CGeometry *a : m_apAreas)
        if (a->IsUsed()) {
            a->Shape().iType = a->Shape().iType == 1 ? 2 : 1;
            any = true;
        }
    return any;
}

void CGeometryLabel::SelectOther(bool next)
{
    const int last = HighestUsed();
    if (last < 0)
        return;
    const int s = SelectedIndex();
    // Wraps at both ends: with 4 as the highest, next goes from 4 to 0 and previous from 0 to 4.
    // Without a selection s is -1, so next starts at 0 and previous at 4.
    int candidate = next ? s + 1 : s - 1;
    if (candidate > last || candidate < 0)
        candidate = next ? 0 : last;
    if (!m_apAreas[candidate]->IsUsed())
        return;
    DeselectAll();
    SelectArea(candidate);
}

bool CGeometryLabel::MoveSelected(int dx, int dy)
{
    const int s = SelectedIndex();
    // Refuses while the mouse is moving or resizing the area, so keys do not interfere with a
    // drag.
    if (s < 0 || m_apAreas[s]->State() != CGeometry::eSELECTED)
        return false;
    const Helper::CClampedPoint c = m_apAreas[s]->Center();
    m_apAreas[s]->SetCenterFromPixels(QPoint(c.X() + dx, c.Y() + dy));
    return true;
}

// ------------------------------------------------------------------- input

void CGeometryLabel::mousePressEvent(QMouseEvent *event)
{
    if (pixmap().isNull())
        return;
    for (CGeometry *a : m_apAreas)
        a->MousePress(event);
    emit SigUpdate();
}

void CGeometryLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (pixmap().isNull())
        return;
    for (CGeometry *a : m_apAreas)
        a->MouseMove(event);
    emit SigUpdate();
}

void CGeometryLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (pixmap().isNull())
        return;
    for (CGeometry *a : m_apAreas)
        a->MouseRelease(event);
    emit SigUpdate();
}

void CGeometryLabel::leaveEvent(QEvent *event)
{
    // No further move events come once the pointer is outside, so the hover marks have to be
    // removed here. The areas' own states stay.
    for (CGeometry *a : m_apAreas)
        for (int i = 0; i < CGeometry::kHandles; ++i)
            a->Handle(i).m_bHovered = false;
    emit SigUpdate();
    GUI::CBaseLabel::leaveEvent(event);
}

void CGeometryLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter painter(this);
    // Source replaces the pixels without blending; the overlay then needs SourceOver to blend with
    // the image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(kMargin, kMargin, pm);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_pPainter->IsPointerInside())
        return;
    for (const CGeometry *a : m_apAreas) {
        if (!a->IsUsed())
            continue;
        a->DrawFrame(&painter);
        a->DrawCrossHair(&painter);
        a->DrawMarker(&painter, m_fPhase);
        a->DrawHandles(&painter);
    }
}
