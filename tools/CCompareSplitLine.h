// The split line of the compare view: where before and after meet, its
// orientation, its position across the image and the pointer handling that
// drags it. All in label pixels; nothing happens while the area is empty.
#pragma once

#include <QLine>
#include <QLineF>
#include <QPoint>

#include "engine/helper_types.h"

class CCompareSplitLine
{
public:
    enum EOrientation : quint32 { eNONE = 0, eVERTICAL = 1, eHORIZONTAL = 2, eDIAGONAL1 = 3, eDIAGONAL2 = 4 };

    CCompareSplitLine();

    // Forgets hover, drag and the area.
    void Reset();
    // The image rectangle in label pixels; one narrower or lower than 10
    // pixels leaves the area empty.
    void SetArea(const Helper::CClampedRect &rect);
    const Helper::CClampedRect &Area() const { return m_Area; }
    bool IsAreaEmpty() const;

    void SetOrientation(quint32 orientation) { m_uiOrientation = orientation; }
    quint32 Orientation() const { return m_uiOrientation; }
    void SetPosition(float position) { m_fPosition = position; }
    float Position() const { return m_fPosition.Get(); }
    bool IsHovered() const { return m_bHovered; }
    bool IsDragging() const { return m_bDragging; }
    QPoint DragOffset() const { return QPoint(m_iDragOffsetX, m_iDragOffsetY); }

    // The line through the middle of the area for the orientation.
    QLineF Axis() const;
    // How far the line travels from one side (corner) to the other.
    float SweepLength() const;
    // The line at its position, rounded and clipped to the area.
    QLine CurrentLine() const;
    QPoint Centre() const;
    // Signed distance of p from the current line (for a vertical line negative
    // to its right); the float maximum for a line of length 0.
    float Distance(const QPoint &p) const;
    // The end points relative to the area (0..1).
    void RelativeEndPoints(Helper::CClampedPointF *p1, Helper::CClampedPointF *p2) const;

    // The pointer handlers of the label.
    void Track(const QPoint &p, bool hoverTest);
    void MouseMove(const QPoint &p, Qt::MouseButtons buttons);
    void MousePress(const QPoint &p, Qt::MouseButton button);
    void MouseRelease(const QPoint &p, Qt::MouseButton button);
    void Leave();

private:
    bool Contains(const QPoint &p) const;
    void StartDrag(const QPoint &p);
    int Margin() const;

    bool m_bHovered = false;
    bool m_bDragging = false;
    quint32 m_uiOrientation = eVERTICAL;
    int m_iDragOffsetX = 0;
    int m_iDragOffsetY = 0;
    Helper::CClampedFloat m_fPosition;
    Helper::CClampedRect m_Area;
};
