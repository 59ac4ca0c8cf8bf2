// The sequence player's picture: the current pair of frames blended into a
// view fitted to the label, with the shown frame's file name while the
// pointer is over the player's picture or strip.
#pragma once

#include <QRectF>

#include "engine/helper_buffers.h"
#include "gui/base_labels.h"

class CSequencePlayer;

class CSequenceImageLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    explicit CSequenceImageLabel(CSequencePlayer *player);

    // Renders the player's frame pair into the fitted picture rectangle; the
    // old picture stays when the pair or a buffer is missing.
    void UpdateImage();
    QRectF ImageRect() const { return m_rectImage; }
    bool IsShowingFileName() const { return m_bShowFileName; }
    // The file name written over the picture (empty when none is shown).
    QString ShownFileName() const;

public slots:
    void OnShowFileName(bool bState);

    // The picture follows the label's size, never the other way round.
    QSize sizeHint() const override { return QSize(1, 1); }
    QSize minimumSizeHint() const override { return QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    CSequencePlayer *m_pPlayer;
    bool m_bShowFileName = false;
    QRectF m_rectImage;
    Helper::CGrowingBuffer<unsigned int> m_bufImage;
};
