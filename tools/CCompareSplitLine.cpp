// The compare view's split line (see the header).
#include "tools/CCompareSplitLine.h"

#include <algorithm>
#include <cmath>

namespace {

// Within this distance (truncated) the pointer is on the line.
constexpr int kHoverReach = 13;

} // namespace

// Starts in the middle of the sweep, vertical by the member's default.
CCompareSplitLine::CCompareSplitLine() : m_fPosition(0.5f) {}

// Orientation and position survive, so the next image is split in the same place.
void CCompareSplitLine::Reset()
{
    m_bHovered = false;
    m_bDragging = false;
    m_iDragOffsetX = 0;
    m_iDragOffsetY = 0;
    m_Area = Helper::CClampedRect();
}

// Hover, drag and position are left alone, so rendering again during a drag does not interrupt it.
void CCompareSplitLine::SetArea(const Helper::CClampedRect &rect)
{
    m_Area = Helper::CClampedRect();
    if (rect.Right() - rect.Left() < 10 || rect.Bottom() - rect.Top() < 10)
        return;
    m_Area = rect;
    // From here on right and bottom name the last pixel, not the one after it: 0 to 100 becomes 0
    // to 99. Contains relies on this when it counts all four edges as inside.
    m_Area.SetRight(m_Area.Right() - 1);
    m_Area.SetBottom(m_Area.Bottom() - 1);
    m_Area.LockRangesToValues();
}

bool CCompareSplitLine::IsAreaEmpty() const
{
    return m_Area.Right() - m_Area.Left() <= 0 || m_Area.Bottom() - m_Area.Top() <= 0;
}

bool CCompareSplitLine::Contains(const QPoint &p) const
{
    return p.x() >= m_Area.Left() && p.x() <= m_Area.Right() && p.y() >= m_Area.Top() && p.y() <= m_Area.Bottom();
}

// The least distance in pixels that CurrentLine keeps between the line and either end of its
// sweep.
int CCompareSplitLine::Margin() const
{
    return m_uiOrientation == eDIAGONAL1 || m_uiOrientation == eDIAGONAL2 ? 20 : 10;
}

// The direction of the line matters, not just its place: it decides where CurrentLine's normal
// points and the sign of Distance. Position grows to the right for a vertical line, upwards for a
// horizontal one, towards the bottom right for eDIAGONAL1 and the top right for eDIAGONAL2.
QLineF CCompareSplitLine::Axis() const
{
    const qreal l = m_Area.Left(), t = m_Area.Top(), r = m_Area.Right(), b = m_Area.Bottom();
    const qreal w = std::max(0, m_Area.Right() - m_Area.Left());
    const qreal h = std::max(0, m_Area.Bottom() - m_Area.Top());
    switch (m_uiOrientation) {
    case eVERTICAL:
        return QLineF(l + 0.5 * w, t, l + 0.5 * w, b);
    case eHORIZONTAL:
        return QLineF(l, t + 0.5 * h, r, t + 0.5 * h);
    case eDIAGONAL1:
        return QLineF(r, t, l, b);
    case eDIAGONAL2:
        return QLineF(l, t, r, b);
    default:
        return QLineF(0, 0, 0, 0);
    }
}

float CCompareSplitLine::SweepLength() const
{
    const float w = float(std::max(0, m_Area.Right() - m_Area.Left()));
    const float h = float(std::max(0, m_Area.Bottom() - m_Area.Top()));
    if (w < 1.0f || h < 1.0f)
        return 0.0f;
    switch (m_uiOrientation) {
    case eVERTICAL:
        return w;
    case eHORIZONTAL:
        return h;
    case eDIAGONAL1:
    case eDIAGONAL2:
        // Twice the distance of a corner from the diagonal. An area 30 wide and 40 high gives 2 *
        // 30 * 40 / 50 = 48.
        return 2.0f * w * h / std::sqrt(w * w + h * h);
    default:
        return 0.0f;
    }
}

QLine CCompareSplitLine::CurrentLine() const
{
    if (IsAreaEmpty())
        return QLine();
    const QLineF axis = Axis();
    const float L = SweepLength();
    const QPointF mid = axis.center();
    // The normal through the midpoint, L/2 to each side.
    QLineF normal = axis.normalVector();
    normal.translate(mid - normal.p1());
    normal.setLength(L / 2.0f);
    const QPointF n = normal.p2() - normal.p1();
    // The normal now runs the full sweep, starting at the position 0 end; setLength below keeps
    // that start fixed.
    normal = QLineF(mid - n, mid + n);
    const float m = float(Margin());
    // With a vertical line and a sweep of 200, position 0.25 gives t = 50, while 0.01 gives 2 and
    // is raised to the margin of 10. A sweep too short for two margins pins the line to the
    // middle.
    const float t = L > 2.0f * m ? Helper::Clamp(L * m_fPosition.Get(), m, std::max(m, L - m)) : L / 2.0f;
    normal.setLength(t);
    const QPointF shift = normal.p2() - mid;
    const QLineF moved = axis.translated(shift);
    int x1 = Helper::Round(float(moved.x1())), y1 = Helper::Round(float(moved.y1()));
    int x2 = Helper::Round(float(moved.x2())), y2 = Helper::Round(float(moved.y2()));

    // Clip both ends to the area along the line.
    const float sx = y1 != y2 ? float(x2 - x1) / float(y2 - y1) : 0.0f;
    // Both slopes come from the rounded ends before clipping, so moving one end cannot tilt the
    // other. A vertical or horizontal line gets slope 0, which avoids a division by zero.
    const float sy = x1 != x2 ? float(y2 - y1) / float(x2 - x1) : 0.0f;
    const int left = m_Area.Left(), top = m_Area.Top(), right = m_Area.Right(), bottom = m_Area.Bottom();
    auto clip = [&](int &x, int &y) {
        // A diagonal moved off the centre has ends outside the area. With slope 1, an end at x =
        // -10 goes to the left edge and its y grows by 10.
        if (x < left) {
            y -= int(sy * float(x - left));
            x = left;
        }
        if (y < top) {
            x -= int(sx * float(y - top));
            y = top;
        }
        if (x > right) {
            y -= int(sy * float(x - right));
            x = right;
        }
        if (y > bottom) {
            x -= int(sx * float(y - bottom));
            y = bottom;
        }
    };
    clip(x1, y1);
    clip(x2, y2);
    return QLine(x1, y1, x2, y2);
}

QPoint CCompareSplitLine::Centre() const
{
    const QLine line = CurrentLine();
    return QPoint(Helper::Round(float(line.x1() + line.x2()) / 2.0f), Helper::Round(float(line.y1() + line.y2()) / 2.0f));
}

// The sign is opposite to the direction in which position grows, so subtracting Distance /
// SweepLength moves the line to p. A vertical line at x = 50 gives -20 for a point at x = 70.
float CCompareSplitLine::Distance(const QPoint &p) const
{
    const QLine line = CurrentLine();
    const float x1 = float(line.x1()), y1 = float(line.y1()), x2 = float(line.x2()), y2 = float(line.y2());
    const float length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (!(length > 0.0f))
        return 3.4028235e38f;
    return ((y1 - float(p.y())) * (x1 - x2) - (x1 - float(p.x())) * (y1 - y2)) / length;
}

// An empty area yields (0, 0) for both points, and a null pointer skips that output.
void CCompareSplitLine::RelativeEndPoints(Helper::CClampedPointF *p1, Helper::CClampedPointF *p2) const
{
    Helper::CClampedPointF a(0.0f, 0.0f), b(0.0f, 0.0f);
    const int w = std::max(0, m_Area.Right() - m_Area.Left());
    const int h = std::max(0, m_Area.Bottom() - m_Area.Top());
    if (!IsAreaEmpty() && w > 0 && h > 0) {
        const QLine line = CurrentLine();
        a.Set(float(line.x1() - m_Area.Left()) / float(w), float(line.y1() - m_Area.Top()) / float(h));
        b.Set(float(line.x2() - m_Area.Left()) / float(w), float(line.y2() - m_Area.Top()) / float(h));
    }
    if (p1)
        *p1 = a;
    if (p2)
        *p2 = b;
}

// A drag takes precedence over the hover test. With a sweep of 200 and the line at 50, a pointer
// that belongs at 70 measures -20, so position goes from 0.25 to 0.35.
void CCompareSplitLine::Track(const QPoint &p, bool hoverTest)
{
    if (IsAreaEmpty())
        return;
    if (m_bDragging) {
        const float L = SweepLength();
        if (L > 0.0f)
            m_fPosition = m_fPosition.Get() - Distance(p - DragOffset()) / L;
    } else if (hoverTest) {
        // The distance is truncated first, so 12.9 still counts as a hit and 13.0 does not.
        m_bHovered = Contains(p) && int(std::fabs(Distance(p))) < kHoverReach;
    }
}

// Hover is tested again only while no button is held; a running drag goes on whatever the buttons
// are.
void CCompareSplitLine::MouseMove(const QPoint &p, Qt::MouseButtons buttons)
{
    Track(p, buttons == Qt::NoButton);
}

// Remembers where the line was gripped, so that the drag does not make it jump to the pointer.
void CCompareSplitLine::StartDrag(const QPoint &p)
{
    const QPoint offset = p - Centre();
    m_iDragOffsetX = offset.x();
    m_iDragOffsetY = offset.y();
    m_bDragging = true;
}

void CCompareSplitLine::MousePress(const QPoint &p, Qt::MouseButton button)
{
    if (IsAreaEmpty() || button != Qt::LeftButton || !Contains(p))
        return;
    // A press on the hovered line grips it where it is; a press elsewhere in the area moves the
    // line first.
    if (m_bHovered && !m_bDragging) {
        StartDrag(p);
        return;
    }
    const float L = SweepLength();
    if (L > 0.0f) {
        // Jump under the pointer and keep hold of the line.
        m_fPosition = m_fPosition.Get() - Distance(p) / L;
        // Before a drag this renews the hover flag against the moved line. StartDrag follows
        // because it measures the offset from the new centre, and because a set drag flag would
        // turn this call into a drag step.
        Track(p, true);
        StartDrag(p);
    }
}

void CCompareSplitLine::MouseRelease(const QPoint &p, Qt::MouseButton button)
{
    if (IsAreaEmpty() || button != Qt::LeftButton)
        return;
    m_iDragOffsetX = 0;
    m_iDragOffsetY = 0;
    m_bHovered = false;
    // Cleared before Track, which would otherwise take the release for another drag step instead
    // of testing the hover.
    m_bDragging = false;
    Track(p, true);
}

void CCompareSplitLine::Leave()
{
    m_bHovered = false;
    m_bDragging = false;
    m_iDragOffsetX = 0;
    m_iDragOffsetY = 0;
}
