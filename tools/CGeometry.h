// One area of the geometry painter: its eight values as the operators read
// them, its state under the mouse, its eight resize handles, the mapping
// between relative values and label pixels, and its drawing.
#pragma once

#include <QObject>
#include <QPoint>

#include "engine/helper_types.h"

class CGeometry;
class CGeometryLabel;
class QMouseEvent;
class QPainter;

// The painter's copy of one area: type 0 unused, 1 positive, 2 negative, then
// radius x, radius y, sharpness, exponent, intensity, centre x, centre y (0..1).
struct SGeometryShape
{
    int iType = 0;
    Helper::CClampedFloat fRadiusX, fRadiusY, fSharpness, fExponent, fIntensity, fCenterX, fCenterY;

    void Clear();
    // Floats 1..7 in their order.
    Helper::CClampedFloat &Value(int i);
    const Helper::CClampedFloat &Value(int i) const;
};

class CGeometryHandle
{
public:
    // 1 left, 2 top, 4 right, 8 bottom; corners combine two.
    explicit CGeometryHandle(int kind = 0) : m_iKind(kind) {}
    void Reset();
    bool IsCorner() const { return (m_iKind & 5) && (m_iKind & 10); }

    int m_iKind;
    bool m_bVisible = false;
    bool m_bHovered = false;
    bool m_bDragging = false;
    int m_iX = 0, m_iY = 0;
    int m_iDragX = 0, m_iDragY = 0;
};

class CGeometry : public QObject
{
    Q_OBJECT
public:
    enum EState { eIDLE = 0, eHOVERED = 1, eSELECTED = 2, eMOVING = 3, eRESIZING = 4 };
    static constexpr int kHandles = 8;

    CGeometry(CGeometryLabel *owner, int index);

    int Index() const { return m_iIndex; }
    int State() const { return m_iState; }
    void SetState(int state) { m_iState = state; }
    bool IsUsed() const { return m_Shape.iType == 1 || m_Shape.iType == 2; }
    SGeometryShape &Shape() { return m_Shape; }
    const SGeometryShape &Shape() const { return m_Shape; }
    CGeometryHandle &Handle(int i) { return m_aHandles[i]; }
    const CGeometryHandle &Handle(int i) const { return m_aHandles[i]; }

    // Area Index() of the 32 areas of 8 values each (the layout of an
    // operator's geometry control); null: the area is cleared.
    void LoadShape(const float *areas);
    void StoreShape(float *areas) const;
    void Init(bool positive);
    // Takes another area's shape; state and handles start afresh.
    void CopyShape(const SGeometryShape &shape);
    void WriteArea(float *array) const;
    void UpdateHandles();
    int HandleRadius(int i) const;

    // Pixel geometry within the owner's image rectangle.
    Helper::CClampedPoint Center() const;
    Helper::CClampedPoint Radius() const;
    Helper::CClampedRect Bounds() const;
    void SetCenterFromPixels(const QPoint &p);
    void SetRadiusFromPixels(int rx, int ry);

    bool IsCenterHit(const QPoint &p) const;
    bool IsOnArea(const QPoint &p) const;

    void MousePress(QMouseEvent *event);
    void MouseMove(QMouseEvent *event);
    void MouseRelease(QMouseEvent *event);
    // The owner's deselection and selection.
    void Deselect() { m_iState = eIDLE; }
    void Select();

    void DrawFrame(QPainter *painter) const;
    void DrawCrossHair(QPainter *painter) const;
    void DrawMarker(QPainter *painter, float phase) const;
    void DrawHandles(QPainter *painter) const;

signals:
    void SigUpdateGeometry();
    void SigSelectionChanged();

private:
    void ResetHandles();
    bool ImageValid() const;
    bool HandleHit(int i, const QPoint &p) const;
    void TrackHandles(const QPoint &pointer, bool buttonHeld);
    void MoveRules(const QPoint &p, bool buttonHeld);
    void PressSelected(const QPoint &p, bool justSelected);

    int m_iIndex;
    CGeometryLabel *m_pOwner;
    int m_iState = eIDLE;
    int m_iMoveX = 0, m_iMoveY = 0;
    CGeometryHandle m_aHandles[kHandles];
    SGeometryShape m_Shape;
};
