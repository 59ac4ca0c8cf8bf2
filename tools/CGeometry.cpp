// One area of the geometry painter (see the header).
#include "tools/CGeometry.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

namespace {
// Holds one area as fractions of the image rectangle and converts them to pixels whenever it is
// hit-tested, dragged or drawn, so it follows a resized view. The mouse methods drive a state:
// idle and hovered while unselected, then selected, moving or resizing. A press relies on the
// hover state left by earlier moves, and a release ends the drag and reports the changed geometry.
// Handle positions are cached in pixels, so UpdateHandles must run after the shape or the image
// rectangle changes and before handles are hit-tested or drawn. LoadShape and StoreShape exchange
// the shape with a float array shared by the areas.
const QColor kPositive(128, 255, 128);
const QColor kNegative(255, 128, 128);
// Bit masks: 1 is the left edge, 2 the top, 4 the right and 8 the bottom. A corner combines two,
// so 3 is top left and 12 is bottom right. Elsewhere the mask 5 asks whether a handle changes the
// width, and 10 whether it changes the height.
const int kHandleKinds[CGeometry::kHandles] = {3, 6, 12, 9, 1, 2, 4, 8};

QColor typeColour(int type) { return type == 1 ? kPositive : (type == 2 ? kNegative : QColor(Qt::black)); }

// Cutting off the fraction widens the hit tests slightly: a distance of 30.9 counts as 30.
int truncatedDistance(const QPoint &a, int x, int y)
{
    return int(std::hypot(double(a.x() - x), double(a.y() - y)));
}

// A stored value: non-finite ones count as 0.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

QColor blend(const QColor &a, const QColor &b, float t)
{
    return QColor(Helper::FromRelative(a.red(), b.red(), t), Helper::FromRelative(a.green(), b.green(), t),
                  Helper::FromRelative(a.blue(), b.blue(), t));
}

float tri(float u) { return u <= 0.5f ? 2.0f * u : 2.0f - 2.0f * u; }
} // namespace

// ------------------------------------------------------------------ shape

void SGeometryShape::Clear()
{
    iType = 0;
    for (int i = 1; i <= 7; ++i)
        Value(i) = 0.0f;
}

// The index is the value's slot in the stored array, where slot 0 holds the type. Changing this
// order changes how stored areas are read. An index outside 1 to 6 yields fCenterY.
Helper::CClampedFloat &SGeometryShape::Value(int i)
{
    switch (i) {
    case 1: return fRadiusX;
    case 2: return fRadiusY;
    case 3: return fSharpness;
    case 4: return fExponent;
    case 5: return fIntensity;
    case 6: return fCenterX;
    default: return fCenterY;
    }
}

const Helper::CClampedFloat &SGeometryShape::Value(int i) const
{
    // Casting const away keeps the mapping in one place; the other overload merely picks a
    // reference and changes nothing.
    return const_cast<SGeometryShape *>(this)->Value(i);
}

// The kind is left alone, since it is assigned once in the CGeometry constructor.
void CGeometryHandle::Reset()
{
    m_bVisible = m_bHovered = m_bDragging = false;
    m_iX = m_iY = m_iDragX = m_iDragY = 0;
}

// ------------------------------------------------------------------- area

CGeometry::CGeometry(CGeometryLabel *owner, int index) : QObject(owner), m_iIndex(index), m_pOwner(owner)
{
    for (int i = 0; i < kHandles; ++i)
        m_aHandles[i] = CGeometryHandle(kHandleKinds[i]);
    m_Shape.Clear();
}

void CGeometry::ResetHandles()
{
    for (CGeometryHandle &h : m_aHandles)
        h.Reset();
}

// Each area takes eight floats, so index 2 starts at element 16. The array must reach that far. A
// null array leaves the area cleared and unused.
void CGeometry::LoadShape(const float *areas)
{
    m_iState = eIDLE;
    m_iMoveX = m_iMoveY = 0;
    m_Shape.Clear();
    ResetHandles();
    if (!areas)
        return;
    const float *v = areas + 8 * m_iIndex;
    // The finite check comes first because converting a NaN or infinity to int is undefined. A
    // type other than 1 or 2 after rounding, such as 3, makes the area unused.
    const int type = std::isfinite(v[0]) ? Helper::Round(v[0]) : 0;
    m_Shape.iType = type == 1 || type == 2 ? type : 0;
    for (int i = 1; i <= 7; ++i)
        m_Shape.Value(i) = finiteOrZero(v[i]);
}

void CGeometry::StoreShape(float *areas) const
{
    if (!areas)
        return;
    float *v = areas + 8 * m_iIndex;
    v[0] = m_Shape.iType == 1 ? 1.0f : (m_Shape.iType == 2 ? 2.0f : 0.0f);
    for (int i = 1; i <= 7; ++i)
        v[i] = m_Shape.Value(i);
}

// The new area sits in the middle and spans half of the image on each axis: 400 pixels of width
// give a radius of 100 around the centre at 200. It starts idle, so selecting it is a separate
// step.
void CGeometry::Init(bool positive)
{
    m_iState = eIDLE;
    m_iMoveX = m_iMoveY = 0;
    m_Shape.Clear();
    ResetHandles();
    m_Shape.iType = positive ? 1 : 2;
    m_Shape.fRadiusX = 0.25f;
    m_Shape.fRadiusY = 0.25f;
    m_Shape.fSharpness = 0.5f;
    m_Shape.fExponent = 0.5f;
    m_Shape.fIntensity = 1.0f;
    m_Shape.fCenterX = 0.5f;
    m_Shape.fCenterY = 0.5f;
}

// Takes over the type as well, but keeps this area's own index. Interaction state is dropped, so
// the copy starts idle.
void CGeometry::CopyShape(const SGeometryShape &shape)
{
    m_iState = eIDLE;
    m_iMoveX = m_iMoveY = 0;
    ResetHandles();
    m_Shape = shape;
}

// Contributes the area to the array if display mode 2 is on or the area is not idle. Otherwise its
// eight floats stay untouched, so the caller has to clear them beforehand. The range test depends
// on the order of the states in the enum.
void CGeometry::WriteArea(float *array) const
{
    if (!array)
        return;
    const CGeometryPainter *painter = m_pOwner->Painter();
    if (!(painter && painter->DisplayMode() == 2) && !(m_iState >= eHOVERED && m_iState <= eRESIZING))
        return;
    StoreShape(array);
}

// Leaves the other areas as they are, so a caller that wants a single selection must deselect them
// first. The signal goes out only if this area was idle.
void CGeometry::Select()
{
    const bool wasSelected = m_iState != eIDLE;
    m_iState = eSELECTED;
    if (!wasSelected)
        emit SigSelectionChanged();
}

// -------------------------------------------------------- pixel geometry

bool CGeometry::ImageValid() const
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    return I.Right() - I.Left() > 0 && I.Bottom() - I.Top() > 0;
}

Helper::CClampedPoint CGeometry::Center() const
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const int w = I.Right() - I.Left(), h = I.Bottom() - I.Top();
    Helper::CClampedPoint c;
    // The ranges are taken over before the values are set, so the point is limited in the same way
    // as the image rectangle's own corner.
    c.SetRanges(I.TopLeft().X().Min(), I.TopLeft().X().Max(), I.TopLeft().Y().Min(), I.TopLeft().Y().Max());
    // With the image starting at 50 and 400 wide, a relative centre of 0.25 gives 50 + 100 = 150.
    c.Set(I.Left() + Helper::Round(m_Shape.fCenterX * float(std::max(0, w))),
          I.Top() + Helper::Round(m_Shape.fCenterY * float(std::max(0, h))));
    return c;
}

// Each axis is relative to its own image side, so equal fractions give a circle only in a square
// image: 0.25 in 400 x 200 becomes 100 and 50.
Helper::CClampedPoint CGeometry::Radius() const
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const int w = std::max(0, I.Right() - I.Left()), h = std::max(0, I.Bottom() - I.Top());
    Helper::CClampedPoint r;
    r.SetRanges(0, w, 0, h);
    r.Set(Helper::Round(m_Shape.fRadiusX * float(w)), Helper::Round(m_Shape.fRadiusY * float(h)));
    return r;
}

// The box is limited by the ranges of the image rectangle, so near a border it can be shorter on
// one side of the centre. Callers must not assume that the centre lies in its middle.
Helper::CClampedRect CGeometry::Bounds() const
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const Helper::CClampedPoint c = Center(), r = Radius();
    Helper::CClampedRect b;
    b.SetRanges(I.TopLeft().X().Min(), I.TopLeft().X().Max(), I.TopLeft().Y().Min(), I.TopLeft().Y().Max());
    b.Set(c.X() - r.X(), c.Y() - r.Y(), c.X() + r.X(), c.Y() + r.Y());
    return b;
}

// The inverse of Center. An empty image is ignored, which also avoids the division by zero.
void CGeometry::SetCenterFromPixels(const QPoint &p)
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const int w = I.Right() - I.Left(), h = I.Bottom() - I.Top();
    if (w <= 0 || h <= 0)
        return;
    m_Shape.fCenterX = float(p.x() - I.Left()) / float(w);
    m_Shape.fCenterY = float(p.y() - I.Top()) / float(h);
}

void CGeometry::SetRadiusFromPixels(int rx, int ry)
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const int w = I.Right() - I.Left(), h = I.Bottom() - I.Top();
    if (w <= 0 || h <= 0)
        return;
    m_Shape.fRadiusX = std::max(0.0f, float(rx) / float(w));
    m_Shape.fRadiusY = std::max(0.0f, float(ry) / float(h));
}

// ----------------------------------------------------------------- handles

void CGeometry::UpdateHandles()
{
    // Hidden first, so that the early returns below leave no stale handle that could be hit or
    // drawn.
    for (CGeometryHandle &h : m_aHandles)
        h.m_bVisible = false;
    if (!ImageValid())
        return;
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    const Helper::CClampedRect B = Bounds();
    if (B.Right() < B.Left() || B.Bottom() < B.Top() || I.Right() < I.Left() || I.Bottom() < I.Top())
        return;
    const Helper::CClampedPoint C = Center();
    const int cx = C.X(), cy = C.Y();
    for (CGeometryHandle &h : m_aHandles) {
        bool okX, okY;
        if (h.m_iKind & 1) {
            h.m_iX = B.Left();
            // An edge handle needs 10 pixels of distance from the centre, or 22 where the box
            // touches the image border. With the centre at 200 and the left edge at 185 the
            // distance is 15: enough inside the image, too little at its border.
            okX = cx - B.Left() >= (B.Left() == I.Left() ? 22 : 10);
        } else if (h.m_iKind & 4) {
            h.m_iX = B.Right();
            okX = B.Right() - cx >= (B.Right() == I.Right() ? 22 : 10);
        } else {
            h.m_iX = cx;
            // A handle in the middle of an edge needs more than 42 pixels on the longer side,
            // which leaves it room between the corners. A box reaching 30 pixels each way
            // therefore shows just its corners, provided it is clear of the border.
            okX = std::max(cx - B.Left(), B.Right() - cx) > 42;
        }
        if (h.m_iKind & 2) {
            h.m_iY = B.Top();
            okY = cy - B.Top() >= (B.Top() == I.Top() ? 22 : 10);
        } else if (h.m_iKind & 8) {
            h.m_iY = B.Bottom();
            okY = B.Bottom() - cy >= (B.Bottom() == I.Bottom() ? 22 : 10);
        } else {
            h.m_iY = cy;
            okY = std::max(cy - B.Top(), B.Bottom() - cy) > 42;
        }
        h.m_bVisible = okX && okY;
    }
}

// The grab radius is half the distance to the nearest neighbour, less one, so that neighbouring
// zones do not meet while there is room. Neighbours are the visible handles in the same row or
// column and, for a handle that is not a corner, the centre.
int CGeometry::HandleRadius(int i) const
{
    const CGeometryHandle &k = m_aHandles[i];
    // Starting at the largest int means that a corner without visible neighbours ends up with the
    // upper limit of 30.
    long long m = INT_MAX;
    const Helper::CClampedPoint C = Center();
    if (!k.IsCorner()) {
        if (k.m_iKind & 5)
            m = std::min<long long>(m, std::abs(k.m_iX - C.X()));
        else
            m = std::min<long long>(m, std::abs(k.m_iY - C.Y()));
    }
    for (int j = 0; j < kHandles; ++j) {
        const CGeometryHandle &g = m_aHandles[j];
        if (j == i || !g.m_bVisible)
            continue;
        // Kinds 3 and 6 share the top bit and so lie in one row, where the horizontal distance
        // counts. Handles that share neither row nor column are ignored.
        const bool sameRow = (k.m_iKind & 10) == (g.m_iKind & 10);
        const bool sameColumn = (k.m_iKind & 5) == (g.m_iKind & 5);
        if (sameColumn)
            m = std::min<long long>(m, std::abs(k.m_iY - g.m_iY));
        else if (sameRow)
            m = std::min<long long>(m, std::abs(k.m_iX - g.m_iX));
    }
    m = std::max<long long>(0, m);
    // A distance of 50 gives 24. A distance of 10 gives 4, raised to 10, so zones can overlap in a
    // small area; a distance of 100 gives 49, cut to 30.
    const long long r = m / 2 - 1;
    return int(std::clamp<long long>(r, 10, 30));
}

bool CGeometry::HandleHit(int i, const QPoint &p) const
{
    // The view's borders count as inside. A handle cannot be grabbed from a point beyond them,
    // even if its radius reaches there.
    const Helper::CClampedRect &V = m_pOwner->ViewRect();
    if (p.x() < V.Left() || p.x() > V.Right() || p.y() < V.Top() || p.y() > V.Bottom())
        return false;
    const CGeometryHandle &h = m_aHandles[i];
    return truncatedDistance(p, h.m_iX, h.m_iY) <= HandleRadius(i);
}

void CGeometry::TrackHandles(const QPoint &pointer, bool buttonHeld)
{
    const Helper::CClampedRect &I = m_pOwner->ImageRect();
    if (I.Right() < I.Left() || I.Bottom() < I.Top())
        return;
    for (int i = 0; i < kHandles; ++i) {
        CGeometryHandle &h = m_aHandles[i];
        if (!h.m_bVisible)
            continue;
        // The offset between pointer and handle recorded at the press is removed, so the handle
        // does not jump to the pointer. It is zero when nothing is being dragged.
        const QPoint P(pointer.x() - h.m_iDragX, pointer.y() - h.m_iDragY);
        if (h.m_bDragging) {
            // Read again for each handle, because one press can grab several overlapping handles
            // and an earlier one may just have changed the radius.
            const Helper::CClampedPoint C = Center(), R = Radius();
            // An axis that the handle does not control keeps its current radius. The centre stays
            // fixed, so the opposite edge moves along.
            int rx = R.X(), ry = R.Y();
            if (h.m_iKind & 1)
                rx = C.X() - P.x();
            else if (h.m_iKind & 4)
                rx = P.x() - C.X();
            if (h.m_iKind & 2)
                ry = C.Y() - P.y();
            else if (h.m_iKind & 8)
                ry = P.y() - C.Y();
            // A radius of at least 11 pixels stops the edge from crossing the centre, however far
            // the pointer goes past it.
            if (h.m_iKind & 5)
                rx = std::max(rx, 11);
            if (h.m_iKind & 10)
                ry = std::max(ry, 11);
            SetRadiusFromPixels(rx, ry);
        } else if (!buttonHeld) {
            // Hover is frozen while a button is held. PressSelected later reads this flag to
            // decide between resizing and moving.
            h.m_bHovered = HandleHit(i, P);
        }
    }
}

bool CGeometry::IsCenterHit(const QPoint &p) const
{
    const Helper::CClampedRect &V = m_pOwner->ViewRect();
    if (p.x() < V.Left() || p.x() > V.Right() || p.y() < V.Top() || p.y() > V.Bottom())
        return false;
    // A selected area reacts through its box and handles instead, see PressSelected.
    if (m_iState != eIDLE && m_iState != eHOVERED)
        return false;
    const Helper::CClampedPoint C = Center();
    return truncatedDistance(p, C.X(), C.Y()) < 31;
}

// Tests the bounding box, not the rounded outline. A hovered handle counts too, since its grab
// radius extends beyond the box.
bool CGeometry::IsOnArea(const QPoint &p) const
{
    const Helper::CClampedRect B = Bounds();
    if (p.x() >= B.Left() && p.x() <= B.Right() && p.y() >= B.Top() && p.y() <= B.Bottom())
        return true;
    for (const CGeometryHandle &h : m_aHandles)
        if (h.m_bVisible && h.m_bHovered)
            return true;
    return false;
}

// ------------------------------------------------------------------- mouse

void CGeometry::MoveRules(const QPoint &p, bool buttonHeld)
{
    if (m_iState == eIDLE || m_iState == eHOVERED) {
        // With a button held the hover state is kept, so dragging one area across another does not
        // light up the other.
        if (!buttonHeld)
            m_iState = IsCenterHit(p) ? eHOVERED : eIDLE;
    } else if (m_iState == eSELECTED || m_iState == eRESIZING) {
        // A selected area comes here as well to keep its handles' hover flags current.
        // TrackHandles resizes only those marked as dragging.
        TrackHandles(p, buttonHeld);
    } else if (m_iState == eMOVING) {
        SetCenterFromPixels(QPoint(p.x() - m_iMoveX, p.y() - m_iMoveY));
    }
}

void CGeometry::MouseMove(QMouseEvent *event)
{
    if (!IsUsed())
        return;
    MoveRules(event->position().toPoint(), event->buttons() != Qt::NoButton);
}

void CGeometry::PressSelected(const QPoint &p, bool justSelected)
{
    // A press that has just selected the area skips the box test, because the centre's hit circle
    // can be larger than a small area, and the press would deselect it again.
    if (IsOnArea(p) || justSelected) {
        bool dragging = false;
        for (CGeometryHandle &h : m_aHandles)
            if (h.m_bVisible && h.m_bHovered) {
                h.m_bDragging = true;
                // The grab offset is kept for the whole drag; TrackHandles subtracts it from each
                // pointer position.
                h.m_iDragX = p.x() - h.m_iX;
                h.m_iDragY = p.y() - h.m_iY;
                dragging = true;
            }
        if (dragging) {
            m_iState = eRESIZING;
        } else {
            m_iState = eMOVING;
            const Helper::CClampedPoint C = Center();
            // The same idea for moving: a press 5 pixels right of the centre keeps it 5 pixels
            // left of the pointer.
            m_iMoveX = p.x() - C.X();
            m_iMoveY = p.y() - C.Y();
        }
    } else {
        m_iState = eIDLE;  // deselected without a signal
    }
}

void CGeometry::MousePress(QMouseEvent *event)
{
    if (!IsUsed() || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (m_iState == eHOVERED) {
        // The other areas are released first. This area's state is set afterwards, so it holds
        // whatever that call did to it.
        m_pOwner->DeselectAll();
        m_iState = eSELECTED;
        emit SigSelectionChanged();
        // The same press goes on to start a drag, so an unselected area can be selected and moved
        // in one gesture.
        PressSelected(p, true);
    } else if (m_iState == eSELECTED) {
        PressSelected(p, false);
    }
}

void CGeometry::MouseRelease(QMouseEvent *event)
{
    if (!IsUsed())
        return;
    // Remembered because the state is back to selected by the time the signal is decided.
    const int before = m_iState;
    if (event->button() == Qt::LeftButton)
        for (CGeometryHandle &h : m_aHandles)
            if (h.m_bVisible) {
                h.m_bHovered = h.m_bDragging = false;
                h.m_iDragX = h.m_iDragY = 0;
            }
    if (m_iState == eMOVING) {
        m_iState = eSELECTED;
        m_iMoveX = m_iMoveY = 0;
    } else if (m_iState == eRESIZING) {
        m_iState = eSELECTED;
    }
    // Run again after the drag flags are cleared, so hover is right at the release point without
    // waiting for another move.
    MoveRules(event->position().toPoint(), event->buttons() != Qt::NoButton);
    // Also emitted after a plain click on a selected area, since the press already switched it to
    // moving even if the pointer stayed still.
    if ((before == eMOVING || before == eRESIZING) && m_iState == eSELECTED)
        emit SigUpdateGeometry();
}

// ----------------------------------------------------------------- drawing

void CGeometry::DrawFrame(QPainter *painter) const
{
    if (m_iState < eHOVERED || m_iState > eRESIZING)
        return;
    const Helper::CClampedRect B = Bounds();
    if (B.Right() < B.Left() || B.Bottom() < B.Top())
        return;
    painter->save();
    // White in difference mode inverts what lies beneath, so the lines stand out on both dark and
    // bright images. A hovered area gets plain white lines.
    if (m_iState >= eSELECTED)
        painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->setBrush(Qt::NoBrush);
    const auto pen = [](double length) {
        QPen p(Qt::white, 1, Qt::CustomDashLine);
        const double unit = std::max(1.0, length);
        // Dashes scale with the side: 640 pixels give a dash of 10 and a gap of 20. Both are kept
        // at 1 or more, so short sides still get a valid pattern. The unit is the pen width, here
        // 1.
        p.setDashPattern({std::max(1.0, unit / 64.0), std::max(1.0, unit / 32.0)});
        return p;
    };
    painter->setPen(pen(B.Right() - B.Left()));
    painter->drawLine(B.Left(), B.Top(), B.Right(), B.Top());
    painter->drawLine(B.Left(), B.Bottom(), B.Right(), B.Bottom());
    painter->setPen(pen(B.Bottom() - B.Top()));
    painter->drawLine(B.Left(), B.Top(), B.Left(), B.Bottom());
    painter->drawLine(B.Right(), B.Top(), B.Right(), B.Bottom());
    painter->restore();
}

void CGeometry::DrawCrossHair(QPainter *painter) const
{
    if (m_iState < eHOVERED || m_iState > eRESIZING)
        return;
    const Helper::CClampedRect B = Bounds();
    const Helper::CClampedPoint C = Center();
    painter->save();
    if (m_iState >= eSELECTED)
        painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Qt::white, 1, Qt::DotLine));
    // The four arms start at the centre because a limited box can reach further on one side than
    // on the other.
    painter->drawLine(C.X(), C.Y(), B.Left(), C.Y());
    painter->drawLine(C.X(), C.Y(), B.Right(), C.Y());
    painter->drawLine(C.X(), C.Y(), C.X(), B.Top());
    painter->drawLine(C.X(), C.Y(), C.X(), B.Bottom());
    painter->restore();
}

// An idle marker pulses with the phase, which the caller keeps between 0 and 2000; in the other
// states the colours are steady.
void CGeometry::DrawMarker(QPainter *painter, float phase) const
{
    const Helper::CClampedPoint C = Center();
    const QColor type = typeColour(m_Shape.iType);
    QColor disc = type, ring = Qt::black;
    if (m_iState == eIDLE) {
        const float u = phase / 2000.0f;
        disc = blend(QColor(64, 64, 64), type, tri(u));
        // Half a period ahead, so ring and disc pulse in opposition: at phase 1000 the disc's
        // weight is 1 and the ring's is 0. Removing the whole part keeps v in the range that tri
        // expects.
        float v = u + 0.5f;
        v -= std::floor(v);
        ring = blend(QColor(Qt::black), QColor(128, 128, 128), tri(v));
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    const auto circle = [&](int r, const QColor &c) {
        painter->setBrush(c);
        painter->drawEllipse(QRect(C.X() - r, C.Y() - r, 2 * r, 2 * r));
    };
    // Drawn from large to small, so each circle leaves a rim of the one before it visible.
    circle(6, ring);
    circle(5, disc);
    circle(3, disc.lighter(120));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setOpacity(0.4);
    painter->setPen(QPen(Qt::black, 1));
    painter->drawLine(C.X() - 3, C.Y(), C.X() + 3, C.Y());
    // The second stroke turns the minus sign into a plus for type 1.
    if (m_Shape.iType == 1)
        painter->drawLine(C.X(), C.Y() - 3, C.X(), C.Y() + 3);
    painter->restore();
}

void CGeometry::DrawHandles(QPainter *painter) const
{
    if (m_iState != eSELECTED && m_iState != eRESIZING)
        return;
    // Outline of the top left corner handle, an angle whose arms run right and down along the box
    // edges. The other corners are mirrored from it.
    static const int kCornerX[11] = {-1, 7, 9, 9, 7, 3, 3, 1, -1, -3, -3};
    static const int kCornerY[11] = {-3, -3, -1, 1, 3, 3, 7, 9, 9, 7, -1};
    static const int kBarX[8] = {-9, -7, 7, 9, 9, 7, -7, -9};
    static const int kBarY[8] = {-1, -3, -3, -1, 1, 3, 3, 1};
    static const int kColumnX[8] = {-3, -1, 1, 3, 3, 1, -1, -3};
    static const int kColumnY[8] = {-7, -9, -9, -7, 7, 9, 9, 7};
    painter->save();
    painter->setPen(QPen(QColor(32, 32, 32), 1, Qt::SolidLine));
    for (const CGeometryHandle &h : m_aHandles) {
        if (!h.m_bVisible)
            continue;
        painter->setBrush(h.m_bHovered ? QColor(255, 255, 255) : QColor(160, 160, 160));
        QPolygon polygon;
        if (h.IsCorner()) {
            // Right and bottom corners flip the sign so that the arms still point into the box:
            // for kind 12 the point (7, -3) becomes (-7, 3).
            const int sx = (h.m_iKind & 4) ? -1 : 1;
            const int sy = (h.m_iKind & 8) ? -1 : 1;
            for (int i = 0; i < 11; ++i)
                polygon << QPoint(h.m_iX + sx * kCornerX[i], h.m_iY + sy * kCornerY[i]);
        } else if (h.m_iKind & 10) {
            // Top and bottom handles are flat bars along their edge, while the left and right ones
            // use the upright outline below.
            for (int i = 0; i < 8; ++i)
                polygon << QPoint(h.m_iX + kBarX[i], h.m_iY + kBarY[i]);
        } else {
            for (int i = 0; i < 8; ++i)
                polygon << QPoint(h.m_iX + kColumnX[i], h.m_iY + kColumnY[i]);
        }
        painter->drawPolygon(polygon);
    }
    painter->restore();
}
