// The sequence player's film strip (see the header).
#include "tools/CSequenceTimelineLabel.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>
#include <vector>

#include "engine/views/sequence_views.h"
#include "exposure/CExposureSeries.h"
#include "gui/SThreadSafePixmap.h"
#include "tools/CSequencePlayer.h"

// Shows thumbnails of the series as a strip and turns pointer positions on it into sequence
// positions. OnUpdateTimeline only marks the strip as outdated, and the next UpdateTimeline
// renders it; other calls refresh the rectangle and repaint, so moving the playhead costs no new
// thumbnails. The playhead is drawn from the player's position on each paint. Presses and drags
// don't change the player directly but emit SigSequencePosRel, and IsDragging lets the player hold
// playback meanwhile.
CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer *player)
    : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetBorderWidth(3.0f);
    setMinimumSize(1, 1);
}

void CSequenceTimelineLabel::OnUpdateTimeline()
{
    std::cout << "CSequenceTimelineLabel::OnUpdateTimeline:" << std::endl;
    m_bUpdateStrip = true;
}

void CSequenceTimelineLabel::UpdateTimeline()
{
    // Refreshed on each call, even without new thumbnails, because the playhead and the pointer
    // mapping both depend on it.
    m_rectImage = GetDrawRect();
    if (m_rectImage.isEmpty())
        return;
    const int w = int(std::lround(m_rectImage.width())), h = int(std::lround(m_rectImage.height()));
    bool buffer = w > 0 && h > 0;
    if (buffer) {
        try {
            m_bufImage.Create(size_t(w) * size_t(h));
        } catch (const std::bad_alloc &) {
            buffer = false;
        }
    }
    if (m_bUpdateStrip) {
        const int n = m_pPlayer->FrameCount();
        const CExposureSeries *series = m_pPlayer->Series();
        if (buffer && series && n >= 2 && m_bufImage.GetData()) {
            int frameWidth = 0, frameHeight = 0;
            m_pPlayer->FrameSize(&frameWidth, &frameHeight);
            std::vector<const uint16_t *> frames(size_t(n), nullptr);
            for (int i = 0; i < n; ++i)
                frames[size_t(i)] = series->GetExposureBuffer(i);
            if (MP_UI_CalcSequenceTimelineView(frameWidth, frameHeight, w, h, n, frames.data(), m_bufImage.GetData(),
                                               m_pPlayer->State().bBlendEnabled ? 1 : 0) == 0) {
                const QImage image(reinterpret_cast<const uchar *>(m_bufImage.GetData()), w, h, w * 4,
                                   QImage::Format_ARGB32);
                const SThreadSafePixmap pixmap(&image);
                setPixmap(pixmap.pixmap);
            }
        }
        // Cleared even if rendering failed, so a failure isn't repeated on each timer tick;
        // another OnUpdateTimeline call is needed to try again. An empty rectangle returns earlier
        // and leaves the request pending.
        m_bUpdateStrip = false;
    }
    update();
}

int CSequenceTimelineLabel::PlayheadX() const
{
    if (m_rectImage.isEmpty())
        return -1;
    // With left edge 3 and width 1000, position 0.25 gives column 253.
    const double x = m_rectImage.left() + m_rectImage.width() * double(m_pPlayer->State().fPositionRel);
    return int(std::clamp(x, m_rectImage.left(), m_rectImage.right()));
}

void CSequenceTimelineLabel::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(&painter);
    if (m_rectImage.isEmpty())
        return;
    painter.drawPixmap(m_rectImage, picture, QRectF(picture.rect()));
    const int x = PlayheadX();
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(QPointF(x, m_rectImage.top()), QPointF(x, m_rectImage.bottom()));
}

float CSequenceTimelineLabel::RelativeX(double x) const
{
    if (!(m_rectImage.width() > 0))
        return 0.0f;
    // The reverse of PlayheadX. Drags past either end of the strip stay at 0 or 1.
    return float(std::clamp((x - m_rectImage.left()) / m_rectImage.width(), 0.0, 1.0));
}

void CSequenceTimelineLabel::mousePressEvent(QMouseEvent *event)
{
    // A drag can only begin inside the strip, not on the border around it.
    if (!m_rectImage.isEmpty() && m_rectImage.contains(event->position())) {
        m_bDragging = true;
        emit SigSequencePosRel(RelativeX(event->position().x()));
    }
    GUI::CBaseLabel::mousePressEvent(event);
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the pressed widget, so scrubbing goes on when the pointer leaves
    // the strip.
    if (m_bDragging)
        emit SigSequencePosRel(RelativeX(event->position().x()));
    GUI::CBaseLabel::mouseMoveEvent(event);
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent *event)
{
    m_bDragging = false;
    GUI::CBaseLabel::mouseReleaseEvent(event);
}

void CSequenceTimelineLabel::enterEvent(QEnterEvent *event)
{
    emit SigShowFileName(true);
    GUI::CBaseLabel::enterEvent(event);
}

void CSequenceTimelineLabel::leaveEvent(QEvent *event)
{
    emit SigShowFileName(false);
    GUI::CBaseLabel::leaveEvent(event);
}
