// The sequence player's film strip: thumbnails of the whole series with a
// playhead; pressing and dragging on it scrubs through the sequence.
#pragma once

#include <QRectF>

#include "engine/helper_buffers.h"
#include "gui/base_labels.h"

class CSequencePlayer;

class CSequenceTimelineLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceTimelineLabel(CSequencePlayer *player);

    // Renders the thumbnails again when asked for (OnUpdateTimeline), then
    // repaints with the playhead at the player's position.
    void UpdateTimeline();
    QRectF ImageRect() const { return m_rectImage; }
    bool IsDragging() const { return m_bDragging; }
    bool IsStripPending() const { return m_bUpdateStrip; }
    // The playhead's column, -1 while there is no strip rectangle.
    int PlayheadX() const;

signals:
    void SigShowFileName(bool);
    void SigSequencePosRel(float);

public slots:
    void OnUpdateTimeline();

    // The picture follows the label's size, never the other way round.
    QSize sizeHint() const override { return QSize(1, 1); }
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    float RelativeX(double x) const;

    CSequencePlayer *m_pPlayer;
    bool m_bUpdateStrip = false;
    bool m_bDragging = false;
    QRectF m_rectImage;
    Helper::CGrowingBuffer<unsigned int> m_bufImage;
};
