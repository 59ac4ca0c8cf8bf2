// The compare window's view: before and after fitted into the label, split
// by the line the user drags, with the luminance zones hatched.
#pragma once

#include "engine/helper_buffers.h"
#include "gui/base_labels.h"
#include "tools/CCompareSplitLine.h"

class CCompareDockWidget;
class CLuminanceLabel;

class CCompareLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CCompareLabel(CCompareDockWidget *dock);
    ~CCompareLabel() override;

    // Renders the view at the label's size; false, keeping the picture and
    // the line's area, when the pair of images is missing or of two sizes.
    bool Render(int viewMode, bool flip, bool grey, const CLuminanceLabel *luminance);

    CCompareSplitLine &SplitLine() { return m_SplitLine; }
    const CCompareSplitLine &SplitLine() const { return m_SplitLine; }

signals:
    void SigUpdate();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasPicture() const { return !pixmap().isNull(); }

    CCompareDockWidget *m_pDock;
    Helper::CGrowingBuffer<unsigned int> m_Pixels;
    CCompareSplitLine m_SplitLine;
};
