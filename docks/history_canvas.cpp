// Canvas label, event scroll areas, view size and frame timer of the history
// viewer and the variant browser.
#include "docks/history_canvas.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>

#include "engine/engine_settings.h"
#include "gui/cursor_set.h"

// ------------------------------------------------------------------- label

historyviewQLabel::historyviewQLabel(QWidget *parent) : QLabel(parent) {}

// QLabel's own painting is not called, so text set on the label would not appear. The Source mode
// copies alpha as well, so transparent pixels replace the background instead of blending with it.
void historyviewQLabel::paintEvent(QPaintEvent *)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), shown);
}

// ---------------------------------------------------------- history input

historyviewQScrollArea::historyviewQScrollArea(QWidget *parent) : QScrollArea(parent) {}

void historyviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_iLastX = p.x();
    m_iLastY = p.y();
    m_bDragging = true;
    emit mousePressed(p.x(), p.y());
    QScrollArea::mousePressEvent(event);
}

void historyviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    QScrollArea::mouseReleaseEvent(event);
}

void historyviewQScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_iCurrentX = p.x();
    m_iCurrentY = p.y();
    // The step is taken from the previous event, not from the press: moving from x 100 to 90 gives
    // dx 10. The last position may therefore change only after the signal.
    if (m_bDragging) {
        emit cursorDrag(m_iLastX - p.x(), m_iLastY - p.y());
        emit mousePressed(p.x(), p.y());
    }
    m_iLastX = p.x();
    m_iLastY = p.y();
    QScrollArea::mouseMoveEvent(event);
}

void historyviewQScrollArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClick();
    // QWidget's default handler calls mousePressEvent, so a left double-click also emits
    // mousePressed and starts a drag that lasts until the release.
    QWidget::mouseDoubleClickEvent(event);
}

void historyviewQScrollArea::wheelEvent(QWheelEvent *event)
{
    // With the left button held the wheel does not zoom, but the event is accepted anyway, so it
    // neither scrolls the area nor reaches the parent.
    if (!(event->buttons() & Qt::LeftButton))
        emit wheelZoom(event->angleDelta().y());
    event->accept();
}

// ---------------------------------------------------------- browser input

algorithmviewQScrollArea::algorithmviewQScrollArea(QWidget *parent) : historyviewQScrollArea(parent) {}

void algorithmviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_iLastX = p.x();
        m_iLastY = p.y();
        if (!m_bDragging) {
            m_iPressX = p.x();
            m_iPressY = p.y();
            m_bDragging = true;
        }
        emit mousePressed(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        m_bRightButton = true;
    }
    // Goes past historyviewQScrollArea's handler, which would start a drag for any button.
    QScrollArea::mousePressEvent(event);
}

void algorithmviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_bDragging = false;
        // Compares the end points, not the path: from (100, 100) to (104, 96) counts as a click,
        // to (105, 100) does not.
        if (std::abs(p.x() - m_iPressX) < 5 && std::abs(p.y() - m_iPressY) < 5)
            emit mouseReferenceReleased(p.x(), p.y());
    } else if (event->button() == Qt::RightButton) {
        m_bRightButton = false;
    }
    QScrollArea::mouseReleaseEvent(event);
}

// ------------------------------------------------------------ shared rules

namespace HistoryCanvas {

QSize ViewSize(const QSize &screen)
{
    // Double precision, so that 1920 x 0.9 gives 1728 exactly.
    double f = 0.9;
    int w = int(screen.width() * f);
    int h = int(screen.width() * f * 0.5);
    // A 3440 x 1440 screen starts at a height of 1548, goes to about 1462 and stops at about 1376.
    // The second condition keeps f above 0.05, so the loop ends on extremely wide screens too.
    while (h >= screen.height() && f - 0.05 > 0.05) {
        f -= 0.05;
        w = int(screen.width() * f);
        h = int(screen.width() * f * 0.5);
    }
    return QSize(w, h);
}

QSize PrimaryViewSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return ViewSize(screen ? screen->geometry().size() : QSize(800, 600));
}

float FrameStep(float measured)
{
    // A limit itself belongs to the next step: 15.9 gives 16.66, 16 gives 33.33.
    if (measured < 16.0f)
        return 16.66f;
    if (measured < 32.0f)
        return 33.33f;
    if (measured < 49.0f)
        return 50.0f;
    if (measured < 65.0f)
        return 66.66f;
    return 100.0f;
}

float MeasureFrameInterval(const std::function<void()> &render, const historyviewQLabel *canvas)
{
    render();
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        render();
        // render must store its time in the canvas before it returns. If it never does, the
        // initial 1000 gives 1500 and so the 100 ms step; an average of 12 gives 18 and so 33.33.
        sum += canvas->m_fLastRenderTime;
    }
    const float measured = sum / 5.0f * 1.5f;
    const float step = FrameStep(measured);
    if (MP_UI_GetDebugOutput()) {
        printf("Synctime %f to %f\n", double(measured), double(step));
        fflush(stdout);
    }
    return step;
}

QTimer *StartFrameTimer(QDialog *dialog, float interval, const std::function<void()> &render)
{
    auto *timer = new QTimer(dialog);
    // The dialog is also the connection's context, so the calls end with it; what render refers to
    // must live as long.
    QObject::connect(timer, &QTimer::timeout, dialog, render);
    timer->start(int(interval));
    return timer;
}

void SetUpCanvas(QScrollArea *area, historyviewQLabel *canvas, const QSize &size)
{
    area->setAlignment(Qt::AlignCenter);
    // No frame: the viewport, and so the pointer positions, match the canvas.
    area->setFrameShape(QFrame::NoFrame);
    if (Cursor_OpenHand)
        area->setCursor(*Cursor_OpenHand);
    else
        area->setCursor(QCursor(QPixmap(QStringLiteral(":/cursor/Cursor_OpenHand.png")), 8, 8));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedSize(size);
    // Without tracking, moves arrive just while a button is held, and the hover position in
    // m_iCurrentX and m_iCurrentY would go stale. Each of the three widgets has its own switch.
    area->setMouseTracking(true);
    area->viewport()->setMouseTracking(true);
    canvas->setScaledContents(true);
    canvas->setFixedSize(size);
    canvas->setMouseTracking(true);
    // The area takes ownership of the canvas here and deletes it with itself.
    area->setWidget(canvas);
}

} // namespace HistoryCanvas
