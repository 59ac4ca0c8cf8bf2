// The stencil painter's view: shows the preview zoomed and scrolled, draws
// the stencils over it, turns the mouse into stencil edits, and owns the list
// of the 200 stencil slots with their two grips each.
#pragma once

#include <QMutex>
#include <QPointF>
#include <QRectF>

#include "gui/base_labels.h"
#include "session/stencil_data.h"

class CStencilPainter;
class CStencil;
class CStencilLabel;
class QPainter;

// One grip of a stencil: its target or its source disc.
class CStencilHandle
{
public:
    enum EType { eTARGET = 1, eSOURCE = 2 };

    CStencilHandle(CStencil *stencil, EType type) : m_pStencil(stencil), m_eType(type) {}

    EType Type() const { return m_eType; }
    QPointF Position() const;
    // A source position set here makes the stencil's source manual.
    void SetPosition(const QPointF &p);
    void Reset();

    // The hover test (when it applies) and, while grabbed and held, the drag.
    void UpdateHoverAndDrag(const QPointF &p, const QPointF &m, bool held);
    void Draw(QPainter *painter, const QColor &colour, bool editable) const;

    bool m_bHover = false;
    bool m_bSelected = false;
    double m_dGrabX = 0.0;
    double m_dGrabY = 0.0;

private:
    CStencil *m_pStencil;
    EType m_eType;
};

// One of the 200 slots.
class CStencil
{
public:
    explicit CStencil(CStencilLabel *owner);

    bool m_bInUse = false;
    SStencilData m_Data;
    CStencilHandle m_Target;
    CStencilHandle m_Source;

    CStencilLabel *Owner() const { return m_pOwner; }
    void Reset();
    bool IsHovered() const { return m_Target.m_bHover || m_Source.m_bHover; }
    bool IsSelected() const { return m_Target.m_bSelected || m_Source.m_bSelected; }
    // Record and in-use flag of another slot; grips cleared.
    void TakeFrom(const CStencil &other);

    // Keeps the radius, the target on the image and the whole source disc
    // inside it (W x H the image size; nothing without one).
    void Constrain(int width, int height);
    void MoveTargetByPixels(int dx, int dy, int width, int height);
    // Selects the hovered grip (with the left button) when nothing is selected.
    void Grab(const QPointF &m, bool left, bool anySelected);
    // The source disc of this stencil meets the target disc of other on screen.
    bool Overlaps(const CStencil &other) const;
    void Draw(QPainter *painter) const;

private:
    CStencilLabel *m_pOwner;
};

class CStencilLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CStencilLabel(CStencilPainter *dialog);
    ~CStencilLabel() override;

    CStencilPainter *Dialog() const { return m_pDialog; }

    // ---- The list
    int GetStencilCount() const;
    SStencilData GetStencilData(int index) const;
    void SetStencilData(int index, const SStencilData &data);
    SStencilArrays &BuildArrays();
    // The arrays as one consistent snapshot; safe from another thread.
    void CopyArrays(SStencilArrays *out) const;
    int GetSelectedIndex() const;
    int GetHoveredIndex() const;
    void DeselectAll();
    void ResetAll();
    CStencil *AddStencil(const QPointF &p);
    void DeleteSelected();
    void SelectOther(int start, bool forward);
    // Returns the slot where the record of slot follow ended up.
    int SortByRadius(int follow = -1);
    void FindBestMatch(int index);
    void UpdateOverlapping(int index);
    CStencil *Stencil(int index) const { return index >= 0 && index < kStencilSlots ? m_apStencils[index] : nullptr; }
    // Constrains every stencil in use to the image of the view (nothing
    // while the view has no image size).
    void ConstrainAll();
    // The image size held in the source rectangle (0 x 0 without geometry).
    int ImageWidth() const { return int(m_SourceRect.width()); }
    int ImageHeight() const { return int(m_SourceRect.height()); }

    // ---- Geometry
    void UpdateView();
    QPointF MapToImagePosRel(const QPoint &p) const;
    QPointF MapToWidgetPos(const QPointF &q) const;
    float RadiusToPixels(float r) const;
    static bool IsOnImage(const QPointF &q) { return q.x() >= 0 && q.x() < 1 && q.y() >= 0 && q.y() < 1; }
    void ResetView();
    void SetInitialZoom();
    void SetZoomRelative(float t);
    float GetZoomRelative() const;
    void ZoomBy(float f);
    float Zoom() const { return m_fZoom; }
    float LargestZoom() const;
    float EditZoom() const;
    QRectF GetVisibleRectRel() const;
    QRectF TargetRect() const { return m_TargetRect; }
    bool IsEditable() const { return RadiusToPixels(0.009f) >= 6.0f; }
    bool IsMouseInside() const { return m_bMouseInside; }
    QPointF ZoomCenter() const { return m_ZoomCenter; }

signals:
    void SigUpdate();
    void SigSetNewStencil(bool on);
    void SigToggleBestMatch();
    void SigCreatePixmap();

public slots:
    void OnSetZoomCenter(const QPointF &c);
    void OnWheel(int delta, const QPoint &p);
    void OnZoomIn();
    void OnZoomOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateMouse(const QPoint &p);
    void UpdateHover(const QPointF &p, const QPointF &m, bool held);
    QSizeF FittedSize() const;

    CStencilPainter *m_pDialog;
    float m_fZoom = 1.0f;
    bool m_bPanning = false;
    bool m_bMouseInside = false;
    QPointF m_ZoomCenter{0.5, 0.5};
    double m_dViewRatioX = 1.0;
    double m_dViewRatioY = 1.0;
    QPointF m_LastMouse;
    QPointF m_PanStart;
    QRectF m_SourceRect;
    QRectF m_TargetRect;
    double m_dCenterLowX = 0.5, m_dCenterLowY = 0.5, m_dCenterRangeX = 0.0, m_dCenterRangeY = 0.0;
    QPointF m_MouseImagePos;

    SStencilData m_Default;
    CStencil *m_apStencils[kStencilSlots] = {};
    SStencilArrays m_Arrays;
    // Guards the slots' records and in-use flags against the snapshot of
    // another thread (the chain's stencil stage in batch runs).
    mutable QMutex m_ListMutex;
};
