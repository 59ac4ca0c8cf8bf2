// The crop window's image area: the rendered view with the crop rectangle,
// its nine handles, the composition aids and the subtitle preview; the crop is
// changed by dragging the handles and by the keyboard moves.
#pragma once

#include <QList>

#include "engine/helper_types.h"
#include "gui/base_labels.h"
#include "session/crop_record.h"

class CCropLabel;
class CCropWindow;
class QPainter;
struct SCropViewState;

struct SCropHandle
{
    enum ESide { eLEFT = 1, eTOP = 2, eRIGHT = 4, eBOTTOM = 8, eMOVE = 16 };
    static constexpr int kMoveHandle = 8;

    SCropViewState *pState = nullptr;
    bool bEnabled = false;
    bool bHovered = false;
    bool bDragging = false;
    int iSides = 0;
    int iCenterX = 0;
    int iCenterY = 0;
    int iGrabDX = 0;
    int iGrabDY = 0;

    void Clear();
    bool IsCorner() const;
    // Within 3u of the centre; the move handle: inside the crop in use.
    bool HitTest(const QPoint &p) const;
    void UpdateHover(const QPoint &p, Qt::MouseButtons buttons);
    void Draw(QPainter *painter, int unit) const;
};

// The view, its default rectangle and the crop, all in label pixels.
struct SCropViewState
{
    SCropViewState();
    ~SCropViewState();
    SCropViewState(const SCropViewState &) = delete;
    SCropViewState &operator=(const SCropViewState &) = delete;

    CCropLabel *pLabel = nullptr;
    // The record whose aspect ratio binds the crop (the current crop record).
    const SCropData *pData = nullptr;
    int iUnit = 3; // handle unit u
    bool bImageUsable = false;
    Helper::CClampedRect rView;
    Helper::CClampedRect rDefault;
    Helper::CClampedRect rCrop;
    SCropHandle *apHandles[9];
    float fMinRatio = 1.0f;
    float fMaxRatio = 1.0f;
    int iSpiralOrientation = -1;
    QList<int> aiDrawnX;
    QList<int> aiDrawnY;

    void Reset();
    int MinSize() const { return 12 * iUnit + 4; }
    int MinHalf() const { return MinSize() / 2; }
    float Aspect() const { return pData ? pData->fAspectRatio : -1.0f; }
    bool IsViewEmpty() const;
    bool IsCropUsed() const;
    bool IsDefaultCrop() const;
    Helper::CClampedRect DefaultRectFor(const Helper::CClampedRect &r) const;
    // Takes the fitted image rectangle; builds view, default rectangle and
    // crop when the view is empty.
    void AdoptImageRect(const Helper::CClampedRect &imageRect);
    void PlaceHandles();
    Helper::CClampedRectF GetRelativeCrop() const;
    void SetCropFromRelative(const Helper::CClampedRectF &rel);
    void MoveCrop(int dx, int dy);
    // The index of the handle being dragged, -1 when none.
    int DraggedHandle() const;
    void Drag(int handle, const QPoint &p);

    void Press(const QPoint &p, Qt::MouseButton button);
    void Move(const QPoint &p, Qt::MouseButtons buttons);
    void Release(const QPoint &p, Qt::MouseButton button);
    void Leave();
    // True when the crop was reset (a double click inside the crop in use).
    bool DoubleClick(const QPoint &p);
};

class CCropLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CCropLabel(CCropWindow *window);
    ~CCropLabel() override;

    void ResetCrop();
    void SetImageRect(const Helper::CClampedRectF &fit);
    void PlaceHandles() { m_pState->PlaceHandles(); }
    Helper::CClampedRectF GetRelativeCrop() const { return m_pState->GetRelativeCrop(); }
    void SetCropFromRelative(const Helper::CClampedRectF &rel) { m_pState->SetCropFromRelative(rel); }
    bool IsCropUsed() const { return m_pState->IsCropUsed(); }
    bool IsDefaultCrop() const { return m_pState->IsDefaultCrop(); }
    SCropViewState *State() const { return m_pState; }
    const Helper::CClampedRect &ImageRect() const { return m_rImageRect; }

    // The composition aids of data inside the crop rectangle.
    void DrawAids(QPainter *painter, const Helper::CClampedRect &crop, const SCropData &data);
    // The subtitle of data laid out in rect; the background box only with
    // withBackground (and the record's flag and a text).
    static void DrawSubtitle(QPainter *painter, const Helper::CClampedRect &rect, const SCropData &data,
                             bool withBackground);
    // The lines, the spiral and the centre mark, for a view state of its own.
    static void DrawAidsInto(QPainter *painter, const Helper::CClampedRect &crop, const SCropData &data,
                             SCropViewState *state);

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnMoveSelection(int iIdx);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasPixmap() const;

    CCropWindow *m_pWindow;
    Helper::CClampedRect m_rImageRect;
    SCropViewState *m_pState;
};
