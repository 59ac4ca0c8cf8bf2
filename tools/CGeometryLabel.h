// The geometry painter's view: the current image with the operator's weight
// mask, rendered at the label's size, and the 32 areas drawn over it.
#pragma once

#include "engine/helper_buffers.h"
#include "engine/helper_types.h"
#include "gui/base_labels.h"
#include "tools/CGeometry.h"

class CGeometryPainter;

class CGeometryLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr int kAreas = 32;
    static constexpr int kMargin = 6;

    explicit CGeometryLabel(CGeometryPainter *painter);
    ~CGeometryLabel() override;

    CGeometryPainter *Painter() const { return m_pPainter; }
    CGeometry *Area(int i) const { return i >= 0 && i < kAreas ? m_apAreas[i] : nullptr; }
    const Helper::CClampedRect &ImageRect() const { return m_ImageRect; }
    const Helper::CClampedRect &ViewRect() const { return m_ViewRect; }
    float Phase() const { return m_fPhase; }
    const float *AreaArray() const { return m_afAreas; }

    // The image size the view renders (0 x 0 while hidden).
    void SetExpectedSize(int width, int height);
    // false when the view stays as it was.
    bool Render();
    void AdvancePhase(float ms);

    // ---- The list
    int SelectedIndex() const;  // -1 when none
    int FirstUnused() const;    // -1 when all are used
    int HighestUsed() const;    // -1 when none
    int UsedCount() const;
    void DeselectAll();
    void SelectArea(int i);
    bool Add(bool positive);
    bool Duplicate();
    bool DeleteSelected();
    bool InvertSelected();
    bool InvertAll();
    void SelectOther(bool next);
    bool MoveSelected(int dx, int dy);

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CGeometryPainter *m_pPainter;
    float m_fPhase = 0.0f;
    int m_iExpectedWidth = -1;
    int m_iExpectedHeight = -1;
    Helper::CGrowingBuffer<unsigned int> m_Pixels;
    Helper::CClampedRect m_ViewRect;
    Helper::CClampedRect m_ImageRect;
    CGeometry *m_apAreas[kAreas] = {};
    float m_afAreas[kAreas * 8] = {};
};
