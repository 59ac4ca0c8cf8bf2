// The luminance scale under the compare view: a grey ramp with the zones of
// the view mode highlighted, and two markers (low and high threshold) that
// the user drags along it.
#pragma once

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"
#include "gui/base_labels.h"

class CLuminanceLabel;

struct SLuminanceMarker
{
    CLuminanceLabel *pLabel = nullptr;
    Helper::CClampedFloat threshold;  // 0..1
    bool bHovered = false;
    bool bDragging = false;
    int iDragOffset = 0;  // marker x minus pointer x at the start of a drag

    void Release()
    {
        bHovered = false;
        bDragging = false;
        iDragOffset = 0;
    }
};

class CLuminanceLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // 1/22 and 21/22.
    static constexpr float kDefaultLow = 1.0f / 22.0f;
    static constexpr float kDefaultHigh = 21.0f / 22.0f;
    // The least distance between the two thresholds after a user change.
    static constexpr float kMinDistance = 0.05f;

    explicit CLuminanceLabel(QWidget *parent = nullptr);
    ~CLuminanceLabel() override;

    // Draws the ramp for the view mode (0 none, 1 bands, 2 between, 3 outside).
    // A scale with no room, or a failing draw, keeps the previous picture.
    void Render(int viewMode);
    // index 0 low, 1 high; any other index gives 0 in 0..1.
    Helper::CClampedFloat GetThreshold(int index) const;
    void ResetThresholds();
    // Sets one threshold (clamped to 0..1) and pushes the other one away to
    // keep the least distance.
    void SetThreshold(int index, float value);

    // The marker's x in label pixels, and the value of an x (0 for a scale
    // narrower than 9 pixels).
    int ValueToX(float value) const;
    Helper::CClampedFloat XToValue(int x) const;
    const SLuminanceMarker &Marker(int index) const { return m_aMarkers[index == 1 ? 1 : 0]; }

signals:
    void SigUpdate();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasPicture() const { return !pixmap().isNull(); }
    void UpdateHover(int x);

    SLuminanceMarker m_aMarkers[2];
    Helper::CGrowingBuffer<unsigned int> m_Pixels;
};
