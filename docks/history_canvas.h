// The pieces the history viewer and the variant browser share: the canvas
// label that shows a rendered frame, the scroll areas that turn mouse input
// into view signals, the view size rule and the frame-timer measurement.
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QSize>

#include <functional>

class QDialog;
class QTimer;

// Shows its pixmap stretched over the whole label, replacing what was there.
class historyviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit historyviewQLabel(QWidget *parent = nullptr);

    // Milliseconds the last frame took to render.
    float m_fLastRenderTime = 1000.0f;

protected:
    void paintEvent(QPaintEvent *event) override;
};

using algorithmviewQLabel = historyviewQLabel;

// The history viewer's event source around the canvas.
class historyviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit historyviewQScrollArea(QWidget *parent = nullptr);

    // Pointer position in viewport pixels; the renderer's hover test reads it.
    int m_iCurrentX = -1, m_iCurrentY = -1;
    int m_iLastX = 0, m_iLastY = 0;
    bool m_bDragging = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    // Last position minus the new one.
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// The variant browser's event source: a left click that barely moves marks
// a variant, the right button held shows the marked one in a cell's place.
// Moves, double-clicks and the wheel behave as in the history viewer.
class algorithmviewQScrollArea : public historyviewQScrollArea
{
    Q_OBJECT
public:
    explicit algorithmviewQScrollArea(QWidget *parent = nullptr);

    int m_iPressX = 0, m_iPressY = 0;
    bool m_bRightButton = false;

signals:
    void mouseReferenceReleased(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

namespace HistoryCanvas {

// The canvas size of both browsers for a screen of that size: a 2:1 view of
// 90 % of the screen width, narrowed in steps of 5 % while it is not lower
// than the screen.
QSize ViewSize(const QSize &screen);
// The same for the primary screen (800 x 600 when there is none).
QSize PrimaryViewSize();

// Maps a measured frame time (milliseconds, already scaled by 1.5) to the
// timer step: 16.66, 33.33, 50, 66.66 or 100 ms.
float FrameStep(float measured);

// Renders one frame, then five more timed through the canvas, and returns the
// timer step for their average. Prints "Synctime" with debug output on.
float MeasureFrameInterval(const std::function<void()> &render, const historyviewQLabel *canvas);

// A new timer owned by dialog that calls render every interval (whole
// milliseconds), started.
QTimer *StartFrameTimer(QDialog *dialog, float interval, const std::function<void()> &render);

// Puts canvas into area, both fixed at size: contents centred, the shared
// open-hand cursor, no scroll bars, mouse tracking on.
void SetUpCanvas(QScrollArea *area, historyviewQLabel *canvas, const QSize &size);

} // namespace HistoryCanvas
