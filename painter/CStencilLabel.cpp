// The stencil view, its slots and grips (see the header).
#include "painter/CStencilLabel.h"

#include <QCursor>
#include <QEnterEvent>
#include <QLine>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "engine/helper_types.h"
#include "gui/drawing_helpers.h"
#include "operators/painting/stencil_paint.h"
#include "painter/CStencilPainter.h"

namespace {
// Shows an image zoomed and scrolled in a widget and lets the mouse place, drag and remove
// stencils on it. Positions are stored as fractions of the image and radii as fractions of its
// shorter side; UpdateView computes the target rectangle that turns both into pixels, so it must
// run before mapping, hit tests or painting give useful results. A mouse event first refreshes the
// image position, then hover, grab or pan state, and ends by emitting signals for repainting or a
// new pixmap. Slots in use are expected to sit packed at the front of the array, which adding,
// deleting and matching by index all rely on.
constexpr float kMinRadius = SStencilData::kMinRadius;
constexpr float kMaxRadius = SStencilData::kMaxRadius;

double clampD(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace

// ------------------------------------------------------------------ grips

QPointF CStencilHandle::Position() const
{
    const SStencilData &d = m_pStencil->m_Data;
    return m_eType == eTARGET ? QPointF(d.dDstX, d.dDstY) : QPointF(d.dSrcX, d.dSrcY);
}

void CStencilHandle::SetPosition(const QPointF &p)
{
    SStencilData &d = m_pStencil->m_Data;
    if (m_eType == eTARGET) {
        d.dDstX = p.x();
        d.dDstY = p.y();
    } else {
        d.dSrcX = p.x();
        d.dSrcY = p.y();
        // Placing the source by hand ends automatic matching, so the FindBestMatch call on mouse
        // release returns early and keeps the dragged position.
        d.bFindBestMatch = false;
    }
}

void CStencilHandle::Reset()
{
    m_bHover = false;
    m_bSelected = false;
    m_dGrabX = 0.0;
    m_dGrabY = 0.0;
}

// p is in widget pixels and m is relative to the image. When no hover test applies, the old hover
// flag stays as it was, which is why UpdateHover clears all flags before calling this.
void CStencilHandle::UpdateHoverAndDrag(const QPointF &p, const QPointF &m, bool held)
{
    const CStencilLabel *view = m_pStencil->Owner();
    // A source grip can only be hit while sources are shown or its stencil is selected, so an
    // undrawn source disc does not catch the mouse. A target grip can also be hit whenever the
    // mouse is on the image.
    const bool testHover = (CStencilLabel::IsOnImage(m) && m_eType == eTARGET) ||
                           view->Dialog()->SourcesShown() || m_pStencil->IsSelected();
    if (testHover) {
        const QPointF w = view->MapToWidgetPos(Position());
        const double dist = std::hypot(p.x() - w.x(), p.y() - w.y());
        m_bHover = dist <= double(view->RadiusToPixels(m_pStencil->m_Data.fRadius));
    }
    // The grab offset is taken off so the grip keeps its distance from the cursor: grabbed at 0.42
    // with its centre at 0.40, the offset is 0.02, and a mouse at 0.52 puts the centre at 0.50.
    // The result is not limited to the image here; Constrain does that.
    if (m_bSelected && held)
        SetPosition(QPointF(m.x() - m_dGrabX, m.y() - m_dGrabY));
}

void CStencilHandle::Draw(QPainter *painter, const QColor &colour, bool editable) const
{
    const CStencilLabel *view = m_pStencil->Owner();
    painter->save();
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    const QPointF c = view->MapToWidgetPos(Position());
    const int r = int(view->RadiusToPixels(m_pStencil->m_Data.fRadius));
    const QPoint ci(Helper::Round(float(c.x())), Helper::Round(float(c.y())));
    if (!editable) {
        GUI::DrawShadowedCross(painter, c, 6.0f, 2);
    } else if (m_eType == eTARGET) {
        GUI::DrawShadowedCircle(painter, ci, r, 2);
    } else {
        // The starts lie 45 apart and each arc spans 22, so the arcs are centred on multiples of
        // 45 (-11 to 11, 34 to 56) with gaps of 23 between them. The broken ring tells a source
        // from the full circle of a target.
        static const int kStarts[8] = {-11, 34, 79, 124, 169, 214, 259, 304};
        for (int start : kStarts)
            GUI::DrawShadowedArc(painter, ci, r, start, 22, 2);
        if (!m_pStencil->m_Data.bFindBestMatch) {
            // Four ticks from the corners of the bounding square halfway in.
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) {
                    const QPoint corner(ci.x() + sx * r, ci.y() + sy * r);
                    const QPoint mid((corner.x() + ci.x()) / 2, (corner.y() + ci.y()) / 2);
                    GUI::DrawShadowedLine(painter, QLine(corner, mid), 2);
                }
        }
    }
    painter->restore();
}

// ------------------------------------------------------------------ slots

CStencil::CStencil(CStencilLabel *owner)
    : m_Target(this, CStencilHandle::eTARGET), m_Source(this, CStencilHandle::eSOURCE), m_pOwner(owner)
{
}

// Takes no lock itself. The callers in the view already hold the list mutex, and a QMutex is not
// recursive by default, so locking again here would deadlock.
void CStencil::Reset()
{
    m_bInUse = false;
    m_Data = SStencilData();
    m_Target.Reset();
    m_Source.Reset();
}

// Clearing the grips keeps hover, selection and grab offsets from travelling with the record when
// DeleteSelected shifts the list down.
void CStencil::TakeFrom(const CStencil &other)
{
    m_bInUse = other.m_bInUse;
    m_Data = other.m_Data;
    m_Target.Reset();
    m_Source.Reset();
}

void CStencil::Constrain(int width, int height)
{
    // Without an image size every target would be pulled to (0, 0).
    if (!m_bInUse || width <= 0 || height <= 0)
        return;
    const double W = double(width), H = double(height);
    m_Data.fRadius = Helper::Clamp(m_Data.fRadius, kMinRadius, kMaxRadius);
    // The upper limit is the start of the last pixel, 0.999 for a width of 1000, so a limited
    // target still passes IsOnImage, which needs values below 1.
    m_Data.dDstX = clampD(m_Data.dDstX, 0.0, (W - 1.0) / W);
    m_Data.dDstY = clampD(m_Data.dDstY, 0.0, (H - 1.0) / H);
    double rx, ry;
    // The radius is relative to the shorter side, so it is rescaled along the longer one. In a
    // 1000 x 500 image a radius of 0.1 is 50 pixels, giving rx = 0.05 and ry = 0.1, and the source
    // may lie from 0.05 to 0.95 across and from 0.1 to 0.9 down.
    if (H <= W) {
        rx = double(m_Data.fRadius) * H / W;
        ry = m_Data.fRadius;
    } else {
        rx = m_Data.fRadius;
        ry = double(m_Data.fRadius) * W / H;
    }
    m_Data.dSrcX = clampD(m_Data.dSrcX, rx, 1.0 - rx);
    m_Data.dSrcY = clampD(m_Data.dSrcY, ry, 1.0 - ry);
}

// Converts pixels of the image, not of the screen: 5 pixels in a width of 1000 add 0.005. The
// target may leave the image until Constrain runs.
void CStencil::MoveTargetByPixels(int dx, int dy, int width, int height)
{
    if (!m_bInUse || width <= 0 || height <= 0)
        return;
    m_Data.dDstX += double(dx) / double(width);
    m_Data.dDstY += double(dy) / double(height);
}

void CStencil::Grab(const QPointF &m, bool left, bool anySelected)
{
    if (anySelected)
        return;
    // The target is tried first and ends the loop once selected, so where both discs lie under the
    // mouse the target wins and a single grip is selected. Only hovered grips can be taken, so
    // hover must be up to date before the call.
    for (CStencilHandle *grip : {&m_Target, &m_Source}) {
        if (grip != &m_Target && m_Target.m_bSelected)
            break;
        if (!grip->m_bHover) {
            grip->m_bSelected = false;
            grip->m_dGrabX = grip->m_dGrabY = 0.0;
        } else if (left) {
            grip->m_bSelected = true;
            const QPointF g = grip->Position();
            grip->m_dGrabX = m.x() - g.x();
            grip->m_dGrabY = m.y() - g.y();
        }
    }
}

// The test is one-sided: it compares this source with the other's target, not the reverse.
// Distances are measured on screen because equal fractions across and down are different lengths
// when the image is not square.
bool CStencil::Overlaps(const CStencil &other) const
{
    const QPointF s = m_pOwner->MapToWidgetPos(m_Source.Position());
    const QPointF t = m_pOwner->MapToWidgetPos(other.m_Target.Position());
    const double dist = std::hypot(s.x() - t.x(), s.y() - t.y());
    return dist <= double(m_pOwner->RadiusToPixels(m_Data.fRadius) + m_pOwner->RadiusToPixels(other.m_Data.fRadius));
}

void CStencil::Draw(QPainter *painter) const
{
    const bool editable = m_pOwner->IsEditable();
    QColor colour(0xA0, 0xA0, 0xA0);
    if (editable) {
        if (IsSelected())
            colour = QColor(0xFF, 0xFF, 0xFF);
        else if (IsHovered())
            colour = QColor(0xE0, 0xE0, 0x64);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    const QPointF T = m_pOwner->MapToWidgetPos(m_Target.Position());
    const QPointF S = m_pOwner->MapToWidgetPos(m_Source.Position());
    const double r = m_pOwner->RadiusToPixels(m_Data.fRadius);
    if (m_pOwner->Dialog()->SourcesShown() || IsHovered() || IsSelected()) {
        QPointF a = S, b = T;
        const double dist = std::hypot(T.x() - S.x(), T.y() - S.y());
        if (editable) {
            // The link runs from rim to rim: with centres 100 pixels apart and r = 20 it covers 20
            // to 80. When the view is not editable the grips are small crosses, so the line then
            // joins the centres.
            if (dist > 2 * r && dist > 0) {
                const QPointF u((T.x() - S.x()) / dist, (T.y() - S.y()) / dist);
                a = S + u * r;
                b = T - u * r;
            } else {
                a = b = S;  // no room between the discs
            }
        }
        GUI::DrawShadowedLine(painter, QLine(a.toPoint(), b.toPoint()), 2);
        m_Source.Draw(painter, colour, editable);
    }
    m_Target.Draw(painter, colour, editable);
    painter->restore();
}

// ------------------------------------------------------------------- view

CStencilLabel::CStencilLabel(CStencilPainter *dialog) : GUI::CBaseLabel(dialog), m_pDialog(dialog)
{
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // work.
    setMouseTracking(true);
    SetBorderWidth(3.0f);
    for (CStencil *&s : m_apStencils)
        s = new CStencil(this);
    ResetView();
}

CStencilLabel::~CStencilLabel()
{
    // The slots are plain objects without a Qt parent, so the view has to delete them itself.
    for (CStencil *&s : m_apStencils) {
        delete s;
        s = nullptr;
    }
}

int CStencilLabel::GetStencilCount() const
{
    int n = 0;
    for (const CStencil *s : m_apStencils)
        n += s->m_bInUse ? 1 : 0;
    return n;
}

// Returns a copy, and default data when the index is out of range or the slot is unused, so a
// caller cannot tell those cases from a stencil with default values.
SStencilData CStencilLabel::GetStencilData(int index) const
{
    const CStencil *s = Stencil(index);
    return s && s->m_bInUse ? s->m_Data : SStencilData();
}

// An index out of range is ignored. The record is stored as given, without limiting, sorting or
// matching, and the grips keep their state. Fill indexes without gaps, since AddStencil takes the
// slot numbered by the count as the next free one.
void CStencilLabel::SetStencilData(int index, const SStencilData &data)
{
    CStencil *s = Stencil(index);
    if (!s)
        return;
    QMutexLocker lock(&m_ListMutex);
    s->m_Data = data;
    s->m_bInUse = true;
}

// Every call refills the same member buffer, so the returned reference shows new content after the
// next call. Another thread should use CopyArrays with a buffer of its own.
SStencilArrays &CStencilLabel::BuildArrays()
{
    CopyArrays(&m_Arrays);
    return m_Arrays;
}

void CStencilLabel::CopyArrays(SStencilArrays *out) const
{
    if (!out)
        return;
    // The lock spans the whole loop so that a copy cannot catch the list half shifted by a
    // deletion or half sorted.
    QMutexLocker lock(&m_ListMutex);
    out->Clear();
    for (const CStencil *s : m_apStencils)
        if (s->m_bInUse)
            out->Append(s->m_Data);
}

// Returns kStencilSlots, one past the last valid index, when nothing is selected; callers compare
// against it before indexing.
int CStencilLabel::GetSelectedIndex() const
{
    for (int i = 0; i < kStencilSlots; ++i)
        if (m_apStencils[i]->m_bInUse && m_apStencils[i]->IsSelected())
            return i;
    return kStencilSlots;
}

int CStencilLabel::GetHoveredIndex() const
{
    for (int i = 0; i < kStencilSlots; ++i)
        if (m_apStencils[i]->m_bInUse && m_apStencils[i]->IsHovered())
            return i;
    return kStencilSlots;
}

void CStencilLabel::DeselectAll()
{
    for (CStencil *s : m_apStencils)
        if (s->m_bInUse)
            s->m_Target.m_bSelected = s->m_Source.m_bSelected = false;
}

void CStencilLabel::ResetAll()
{
    QMutexLocker lock(&m_ListMutex);
    for (CStencil *s : m_apStencils)
        s->Reset();
}

// Returns null when all slots are taken. The new record starts from the dialog's template with its
// target at p; its source is then matched if the template asks for it.
CStencil *CStencilLabel::AddStencil(const QPointF &p)
{
    const int count = GetStencilCount();
    if (count >= kStencilSlots)
        return nullptr;
    CStencil *added = m_apStencils[count];
    {
        QMutexLocker lock(&m_ListMutex);
        added->Reset();
        added->m_Data = m_pDialog->Template();
        added->m_Data.dDstX = p.x();
        added->m_Data.dDstY = p.y();
        added->m_bInUse = true;
    }
    // The lock is released before this point because matching and sorting take it again. Sorting
    // comes last, since the two calls before it still address the new record by its index count.
    FindBestMatch(count);
    UpdateOverlapping(count);
    // The sort moves records between the slot objects: follow the new one.
    return m_apStencils[SortByRadius(count)];
}

void CStencilLabel::DeleteSelected()
{
    const int s = GetSelectedIndex();
    if (s >= kStencilSlots)
        return;
    {
        QMutexLocker lock(&m_ListMutex);
        // Shifting down keeps the used slots packed: deleting slot 2 of 0 to 4 moves 3 to 2 and 4
        // to 3, and slot 4 takes over the empty slot 5. The last slot has no successor and is
        // reset separately.
        for (int d = s; d < kStencilSlots - 1; ++d)
            m_apStencils[d]->TakeFrom(*m_apStencils[d + 1]);
        m_apStencils[kStencilSlots - 1]->Reset();
    }
    // Searching backwards selects the stencil before the deleted one. After deleting slot 0 it
    // wraps to the end of the array and walks down to the last stencil still in use.
    SelectOther(s, false);
    emit SigCreatePixmap();
}

// Walks the slots in a circle and selects the target grip of the first one in use. The start slot
// is visited last, so a lone stencil is selected again; with none in use nothing stays selected.
void CStencilLabel::SelectOther(int start, bool forward)
{
    int index = start;
    // An invalid start is placed just outside the array, so that the first step lands on slot 0
    // going forward or on the last slot going backward.
    if (start < 0 || start >= kStencilSlots)
        index = forward ? -1 : kStencilSlots;
    for (int step = 0; step < kStencilSlots; ++step) {
        index += forward ? 1 : -1;
        if (index >= kStencilSlots)
            index = 0;
        if (index < 0)
            index = kStencilSlots - 1;
        DeselectAll();
        CStencil *s = m_apStencils[index];
        if (s->m_bInUse) {
            s->m_Target.m_bSelected = true;
            s->m_Source.m_bSelected = false;
            return;
        }
    }
}

// An exchange sort with the largest radius first. Painting runs in slot order and UpdateHover
// searches from the end, so small stencils are drawn over large ones and are hit first. With radii
// 0.05, 0.02 and a new 0.10 in slot 2, follow = 2 becomes 0 at the first exchange and stays there.
// The default of -1 matches no slot.
int CStencilLabel::SortByRadius(int follow)
{
    QMutexLocker lock(&m_ListMutex);
    for (int i = 0; i < kStencilSlots; ++i) {
        if (!m_apStencils[i]->m_bInUse)
            continue;
        for (int j = i + 1; j < kStencilSlots; ++j) {
            if (m_apStencils[j]->m_bInUse && m_apStencils[j]->m_Data.fRadius > m_apStencils[i]->m_Data.fRadius) {
                // Exchange whole slots (records with their grips' state).
                CStencil *a = m_apStencils[i];
                CStencil *b = m_apStencils[j];
                // Members are exchanged one by one because each grip holds a pointer back to its
                // own stencil, which must not move. A new member that belongs to the record or its
                // grips needs a swap here too.
                std::swap(a->m_bInUse, b->m_bInUse);
                std::swap(a->m_Data, b->m_Data);
                std::swap(a->m_Target.m_bHover, b->m_Target.m_bHover);
                std::swap(a->m_Target.m_bSelected, b->m_Target.m_bSelected);
                std::swap(a->m_Target.m_dGrabX, b->m_Target.m_dGrabX);
                std::swap(a->m_Target.m_dGrabY, b->m_Target.m_dGrabY);
                std::swap(a->m_Source.m_bHover, b->m_Source.m_bHover);
                std::swap(a->m_Source.m_bSelected, b->m_Source.m_bSelected);
                std::swap(a->m_Source.m_dGrabX, b->m_Source.m_dGrabX);
                std::swap(a->m_Source.m_dGrabY, b->m_Source.m_dGrabY);
                if (follow == i)
                    follow = j;
                else if (follow == j)
                    follow = i;
            }
        }
    }
    return follow;
}

// Does nothing for a stencil whose source is manual, or without an image. The index check against
// the count matters because index also addresses the packed arrays handed to the search.
void CStencilLabel::FindBestMatch(int index)
{
    CStencil *s = Stencil(index);
    const int count = GetStencilCount();
    if (!s || !s->m_bInUse || !m_pDialog->HasImage() || !s->m_Data.bFindBestMatch || index >= count)
        return;
    SStencilArrays &a = BuildArrays();
    const SImageRef &image = m_pDialog->Image();
    float x = 0.0f, y = 0.0f;
    // The search works on the copied arrays with the lock released, so a thread taking a snapshot
    // does not wait for it.
    const int result = MP_StencilFindBestMatch(1.0f, a.count, index, a.dstX, a.dstY, a.radius, image.m_iWidth,
                                               image.m_iHeight, image.m_pData, &x, &y);
    {
        QMutexLocker lock(&m_ListMutex);
        if (result == 0) {
            s->m_Data.dSrcX = x;
            s->m_Data.dSrcY = y;
        } else {
            // A failed search leaves the old source in place and makes it manual, so later updates
            // do not try again.
            s->m_Data.bFindBestMatch = false;
        }
    }
    emit SigCreatePixmap();
}

// Searches again for other stencils whose source disc touches the target of this one. Those with
// manual sources are passed over inside FindBestMatch, and the effect is not followed further to
// stencils touching the ones updated.
void CStencilLabel::UpdateOverlapping(int index)
{
    const CStencil *s = Stencil(index);
    if (!s || !s->m_bInUse)
        return;
    for (int j = 0; j < kStencilSlots; ++j)
        if (j != index && m_apStencils[j]->m_bInUse && m_apStencils[j]->Overlaps(*s))
            FindBestMatch(j);
}

// The size comes from the source rectangle, so UpdateView has to run with an image first; until
// then Constrain returns at once.
void CStencilLabel::ConstrainAll()
{
    QMutexLocker lock(&m_ListMutex);
    for (CStencil *s : m_apStencils)
        s->Constrain(ImageWidth(), ImageHeight());
}

// --------------------------------------------------------------- geometry

QSizeF CStencilLabel::FittedSize() const
{
    const QRectF D = GetDrawRect();
    if (D.isEmpty() || m_SourceRect.isEmpty())
        return QSizeF(0, 0);
    return GUI::FitSizeToAspectF(D.size(), m_SourceRect.size());
}

void CStencilLabel::UpdateView()
{
    // Both rectangles are emptied first, so each early return leaves a state that the mapping
    // functions and paintEvent recognise as having no geometry.
    m_SourceRect = QRectF();
    m_TargetRect = QRectF();
    const QRectF D = GetDrawRect();
    if (D.isEmpty() || !m_pDialog->HasImage() || !(m_fZoom > 0))
        return;
    const SImageRef &image = m_pDialog->Image();
    // Must be set before FittedSize, which reads the image proportions from it.
    m_SourceRect = QRectF(0, 0, image.m_iWidth, image.m_iHeight);
    const QSizeF F = FittedSize();
    if (F.isEmpty())
        return;
    // These ratios turn a mouse move measured against the widget into one measured against the
    // fitted image; panning uses them.
    m_dViewRatioX = D.width() / F.width();
    m_dViewRatioY = D.height() / F.height();
    const QSizeF Z = F * m_fZoom;
    const auto axis = [](double dw, double zw, double &low, double &range, double centre, double *outCentre,
                         double *offset) {
        const double d = dw - zw;
        if (d >= 0) {
            low = 0.5;
            range = 0.0;
        } else {
            // Limits the centre so that no gap opens at an edge. With a 400 pixel view and a 1000
            // pixel image, low is 0.2 and range 0.6; a centre of 0.9 becomes 0.8 and the offset
            // 200 - 800 = -600, which puts the right edge exactly at 400. An image that fits is
            // held at 0.5 and so stays centred.
            low = 0.5 * dw / zw;
            range = 1.0 - dw / zw;
        }
        *outCentre = clampD(centre, low, low + range);
        *offset = clampD(dw / 2 - zw * *outCentre, std::min(d - dw / 2, dw / 2), dw / 2);
    };
    double cx, cy, ox, oy;
    axis(D.width(), Z.width(), m_dCenterLowX, m_dCenterRangeX, m_ZoomCenter.x(), &cx, &ox);
    axis(D.height(), Z.height(), m_dCenterLowY, m_dCenterRangeY, m_ZoomCenter.y(), &cy, &oy);
    // Storing the limited centre keeps a drag past the edge from building up a distance that would
    // have to be dragged back.
    m_ZoomCenter = QPointF(cx, cy);
    m_TargetRect = QRectF(D.x() + ox, D.y() + oy, Z.width(), Z.height());
}

// Returns (-1, -1) without geometry, which fails IsOnImage. Points beside the image give values
// outside 0 to 1 and are not limited.
QPointF CStencilLabel::MapToImagePosRel(const QPoint &p) const
{
    const QRectF D = GetDrawRect();
    if (D.isEmpty() || m_TargetRect.isEmpty())
        return QPointF(-1, -1);
    const QPointF rel = WidgetToRelative(p);
    const QRectF c(contentsRect());
    const double x = rel.x() * c.width(), y = rel.y() * c.height();
    return QPointF((x - m_TargetRect.x()) / m_TargetRect.width(), (y - m_TargetRect.y()) / m_TargetRect.height());
}

QPointF CStencilLabel::MapToWidgetPos(const QPointF &q) const
{
    if (m_TargetRect.isEmpty())
        return QPointF(0, 0);
    return QPointF(float(m_TargetRect.width() * q.x() + m_TargetRect.x()),
                   float(m_TargetRect.height() * q.y() + m_TargetRect.y()));
}

// In a target rectangle of 800 x 600 a radius of 0.05 gives 30 pixels.
float CStencilLabel::RadiusToPixels(float r) const
{
    if (m_TargetRect.isEmpty())
        return 0.0f;
    return float(r * std::min(m_TargetRect.width(), m_TargetRect.height()));
}

// Leaves the stencils alone and empties the rectangles, so nothing can be mapped or painted until
// UpdateView runs again.
void CStencilLabel::ResetView()
{
    m_fZoom = 1.0f;
    m_bPanning = false;
    m_bMouseInside = false;
    m_ZoomCenter = QPointF(0.5, 0.5);
    m_dViewRatioX = m_dViewRatioY = 1.0;
    m_LastMouse = m_PanStart = QPointF();
    m_SourceRect = m_TargetRect = QRectF();
    m_dCenterLowX = m_dCenterLowY = m_dCenterRangeX = m_dCenterRangeY = 0.0;
    m_MouseImagePos = QPointF();
    m_Arrays.Clear();
}

float CStencilLabel::LargestZoom() const
{
    const QRectF D = GetDrawRect();
    if (!m_pDialog->HasImage() || D.isEmpty())
        return 1.0f;
    const SImageRef &image = m_pDialog->Image();
    // Allows ten screen pixels per image pixel: 4000 x 3000 in an 800 x 600 area gives 5 * 10 =
    // 50. Small images would fall below 1, which is raised to 1 so the fitted view stays
    // reachable.
    const float z = float(std::max(image.m_iWidth / D.width(), image.m_iHeight / D.height()) * 10.0);
    return std::max(z, 1.0f);
}

float CStencilLabel::EditZoom() const
{
    QSizeF F;
    if (m_pDialog->HasImage()) {
        const QRectF D = GetDrawRect();
        // Fits the image size directly instead of calling FittedSize, so it works before
        // UpdateView has filled the source rectangle.
        if (!D.isEmpty())
            F = GUI::FitSizeToAspectF(D.size(), QSizeF(m_pDialog->Image().m_iWidth, m_pDialog->Image().m_iHeight));
    }
    if (F.isEmpty())
        return 1.0f;
    // 666.6667 is 6 / 0.009, the shorter side in pixels at which IsEditable turns true; change the
    // two together. A fitted shorter side of 500 gives a zoom of about 1.33.
    return std::max(float(666.6667 / std::min(F.width(), F.height())), 1.0f);
}

void CStencilLabel::SetInitialZoom()
{
    const float edit = EditZoom();
    // The extra tenth puts the start clearly above the editing threshold, but the cap by
    // LargestZoom may still hold it below. Only the zoom value changes here; the geometry needs
    // UpdateView.
    const float z = edit > 1.0f ? 1.1f * edit : 1.0f;
    m_fZoom = Helper::Clamp(z, 1.0f, LargestZoom());
}

// The scale is logarithmic, so equal steps of t multiply the zoom by equal factors: with a largest
// zoom of 100, t = 0.5 gives 10. GetZoomRelative is the inverse.
void CStencilLabel::SetZoomRelative(float t)
{
    const float largest = LargestZoom();
    const float steps = Helper::LogBase(1.1f, largest);
    m_fZoom = Helper::Clamp(std::pow(1.1f, Helper::Clamp(steps * t, 0.0f, steps)), 1.0f, largest);
}

float CStencilLabel::GetZoomRelative() const
{
    const float steps = Helper::LogBase(1.1f, LargestZoom());
    // A largest zoom of 1 gives zero steps, which would otherwise be divided by.
    if (!(steps > 0))
        return 0.0f;
    return Helper::Clamp(Helper::LogBase(1.1f, m_fZoom) / steps, 0.0f, 1.0f);
}

void CStencilLabel::ZoomBy(float f)
{
    if (GetDrawRect().isEmpty() || !m_pDialog->HasImage())
        return;
    m_fZoom = Helper::Clamp(m_fZoom * f, 1.0f, LargestZoom());
    UpdateView();
}

QRectF CStencilLabel::GetVisibleRectRel() const
{
    const QRectF D = GetDrawRect();
    const QRectF &Z = m_TargetRect;
    if (D.isEmpty() || Z.isEmpty())
        return QRectF(0, 0, 0, 0);
    const double x = Z.x() < D.x() ? (D.x() - Z.x()) / Z.width() : 0.0;
    const double y = Z.y() < D.y() ? (D.y() - Z.y()) / Z.height() : 0.0;
    // Doubling the left margin relies on UpdateView centring an image that fits: a 300 pixel image
    // in 400 starts at 50, and (400 - 100) / 300 is 1. A 1000 pixel image starting 200 before the
    // view gives x = 0.2 and w = 0.4.
    const double w = (D.width() - 2 * std::max(0.0, Z.x() - D.x())) / Z.width();
    const double h = (D.height() - 2 * std::max(0.0, Z.y() - D.y())) / Z.height();
    return QRectF(x, y, w, h);
}

// ------------------------------------------------------------------ input

void CStencilLabel::OnSetZoomCenter(const QPointF &c)
{
    // Stored without limits; UpdateView brings it into range the next time it runs.
    m_ZoomCenter = c;
    emit SigUpdate();
}

void CStencilLabel::OnWheel(int delta, const QPoint &p)
{
    ZoomBy(delta < 0 ? 1.0f / 1.1f : 1.1f);
    // Comes after ZoomBy because the zoom moves the target rectangle, so the same widget point now
    // lies over another part of the image.
    UpdateMouse(p);
    if (!IsEditable())
        emit SigSetNewStencil(false);
    emit SigUpdate();
}

void CStencilLabel::OnZoomIn() { OnWheel(1, mapFromGlobal(QCursor::pos())); }
void CStencilLabel::OnZoomOut() { OnWheel(-1, mapFromGlobal(QCursor::pos())); }

void CStencilLabel::UpdateMouse(const QPoint &p)
{
    m_LastMouse = WidgetToRelative(p);
    m_MouseImagePos = MapToImagePosRel(p);
}

void CStencilLabel::UpdateHover(const QPointF &p, const QPointF &m, bool held)
{
    for (CStencil *s : m_apStencils)
        if (s->m_bInUse)
            s->m_Target.m_bHover = s->m_Source.m_bHover = false;
    const int selected = GetSelectedIndex();
    // The selected stencil goes first and is the only one given the held state, so only it can be
    // dragged. If it is hovered, the loop below does not run and a stencil under it cannot take
    // the hover.
    if (selected < kStencilSlots) {
        m_apStencils[selected]->m_Target.UpdateHoverAndDrag(p, m, held);
        m_apStencils[selected]->m_Source.UpdateHoverAndDrag(p, m, held);
    }
    for (int i = kStencilSlots - 1; i >= 0 && GetHoveredIndex() >= kStencilSlots; --i) {
        CStencil *s = m_apStencils[i];
        if (!s->m_bInUse)
            continue;
        s->m_Target.UpdateHoverAndDrag(p, m, false);
        s->m_Source.UpdateHoverAndDrag(p, m, false);
    }
}

void CStencilLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    UpdateMouse(p);
    const bool left = event->button() == Qt::LeftButton;
    // Dropping the old selection first matters because Grab refuses to act while anything is
    // selected.
    DeselectAll();
    const QPointF m = m_MouseImagePos;
    if (IsOnImage(m)) {
        if (m_pDialog->IsNewStencilMode()) {
            emit SigSetNewStencil(false);
            if (IsEditable() && left) {
                if (CStencil *added = AddStencil(m)) {
                    // Grab takes only hovered grips, and the new stencil has not been tested yet.
                    // Refreshing the hover here lets the same press go on to drag it.
                    UpdateHover(p, m, left);
                    added->Grab(m, left, GetSelectedIndex() < kStencilSlots);
                }
            }
        } else if (GetHoveredIndex() >= kStencilSlots) {
            if (left) {
                m_PanStart = m_LastMouse;
                m_bPanning = true;
            }
        } else if (IsEditable()) {
            m_apStencils[GetHoveredIndex()]->Grab(m, left, GetSelectedIndex() < kStencilSlots);
        }
    }
    emit SigUpdate();
    GUI::CBaseLabel::mousePressEvent(event);
}

void CStencilLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    UpdateMouse(p);
    if (!m_bPanning && IsEditable())
        UpdateHover(p, m_MouseImagePos, (event->buttons() & Qt::LeftButton) != 0);
    if (m_bPanning && m_fZoom > 0) {
        const double dx = m_LastMouse.x() - m_PanStart.x();
        const double dy = m_LastMouse.y() - m_PanStart.y();
        // The centre moves against the mouse so the image follows it. At zoom 4 with a view ratio
        // of 1, a move of 0.1 of the width shifts the centre by 0.025. The start point advances
        // with each event, so only the latest step is added.
        m_ZoomCenter.rx() -= dx * m_dViewRatioX / m_fZoom;
        m_ZoomCenter.ry() -= dy * m_dViewRatioY / m_fZoom;
        m_PanStart = m_LastMouse;
    }
    emit SigUpdate();
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CStencilLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_bPanning) {
        const int selected = GetSelectedIndex();
        if (selected < kStencilSlots) {
            // Matching runs once when the button is released, not on every move of a drag. The
            // other stencils follow because the moved target may now touch their sources.
            FindBestMatch(selected);
            UpdateOverlapping(selected);
        }
        emit SigCreatePixmap();
    }
    m_PanStart = QPointF();
    m_bPanning = false;
    emit SigUpdate();
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CStencilLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int hovered = GetHoveredIndex();
    // In an editable view a double click on a target grip does nothing and one on a source toggles
    // matching; anywhere else it returns to the fitted view.
    if (IsEditable() && hovered < kStencilSlots) {
        if (m_apStencils[hovered]->m_bInUse && m_apStencils[hovered]->m_Source.m_bHover)
            emit SigToggleBestMatch();
    } else {
        m_fZoom = Helper::Clamp(1.0f, 1.0f, LargestZoom());
        emit SigUpdate();
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(event);
}

void CStencilLabel::wheelEvent(QWheelEvent *event)
{
    OnWheel(event->angleDelta().y(), event->position().toPoint());
    GUI::CBaseLabel::wheelEvent(event);
}

void CStencilLabel::enterEvent(QEnterEvent *event)
{
    m_bMouseInside = true;
    emit SigUpdate();
    GUI::CBaseLabel::enterEvent(event);
}

void CStencilLabel::leaveEvent(QEvent *event)
{
    m_bMouseInside = false;
    emit SigUpdate();
    GUI::CBaseLabel::leaveEvent(event);
}

void CStencilLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pixmap = m_pDialog->GetPixmap(0);
    const QRectF D = GetDrawRect();
    if (pixmap.isNull() || D.isEmpty() || m_TargetRect.isEmpty() || m_SourceRect.isEmpty())
        return;
    QPainter painter(this);
    // Source mode makes the background and pixmap replace what is there instead of blending with
    // it. SourceOver has to be back before the stencils are drawn, as their antialiased edges need
    // blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(contentsRect(), GetBackgroundColor());
    DrawBorder(&painter);
    painter.setClipRect(D);
    painter.drawPixmap(m_TargetRect, pixmap, m_SourceRect);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_pDialog->IsMouseInsideDialog())
        return;
    painter.setClipRect(D.intersected(m_TargetRect));
    // Plain stencils first, then hovered, then selected ones on top.
    for (int pass = 0; pass < 3; ++pass)
        for (const CStencil *s : m_apStencils) {
            if (!s->m_bInUse)
                continue;
            // A stencil both hovered and selected is drawn in the last two passes, in the selected
            // colour each time.
            const bool draw = pass == 0 ? (!s->IsHovered() && !s->IsSelected())
                                        : (pass == 1 ? s->IsHovered() : s->IsSelected());
            if (draw)
                s->Draw(&painter);
        }
    if (m_pDialog->IsNewStencilMode() && m_bMouseInside && IsOnImage(m_MouseImagePos)) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        const QPointF c = MapToWidgetPos(m_MouseImagePos);
        GUI::DrawShadowedCircle(&painter, QPoint(Helper::Round(float(c.x())), Helper::Round(float(c.y()))),
                                int(RadiusToPixels(m_pDialog->Template().fRadius)), 2);
    }
}
