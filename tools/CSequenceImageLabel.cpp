// The sequence player's picture (see the header).
#include "tools/CSequenceImageLabel.h"

#include <QEnterEvent>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/views/sequence_views.h"
#include "exposure/CExposureSeries.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/drawing_helpers.h"
#include "tools/CSequencePlayer.h"

// Draws the blended picture of the player's current frame pair, with an optional file name on top.
// UpdateImage fits a rectangle into the label, has the pair rendered into a buffer owned by the
// label and stores the result as the pixmap; paintEvent only draws that stored pixmap. The player
// must set its frame pair before it calls UpdateImage, because the pair, series and blend settings
// are read from the player on each call. Pointer events here and the slot OnShowFileName set one
// shared flag for the name.
CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer *player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    setMouseTracking(true);
    SetBorderWidth(3.0f);
    setMinimumSize(1, 1);
}

void CSequenceImageLabel::UpdateImage()
{
    m_rectImage = QRectF();
    const QRectF draw = GetDrawRect();
    if (draw.isEmpty())
        return;
    int frameWidth = 0, frameHeight = 0;
    m_pPlayer->FrameSize(&frameWidth, &frameHeight);
    const QSizeF size = GUI::FitSizeToAspectF(draw.size(), QSizeF(frameWidth, frameHeight));
    // Centres the fitted picture: a 675 x 450 fit in an 800 x 450 area gets a left margin of 62.5
    // and a top margin of 0.
    m_rectImage = QRectF(draw.x() + std::max(0.0, (draw.width() - size.width()) / 2.0),
                         draw.y() + std::max(0.0, (draw.height() - size.height()) / 2.0), size.width(), size.height());
    const int w = int(std::lround(size.width())), h = int(std::lround(size.height()));
    if (w <= 0 || h <= 0)
        return;
    try {
        m_bufImage.Create(size_t(w) * size_t(h));
    } catch (const std::bad_alloc &) {
        return;
    }
    const SSequenceFrames &frames = m_pPlayer->Frames();
    const CExposureSeries *series = m_pPlayer->Series();
    // A default pair of 0 and 0 fails here, since frame A must lie below frame B.
    if (!series || !frames.IsValid(m_pPlayer->FrameCount()))
        return;
    const int a = int(frames.uFrameA), b = int(frames.uFrameB);
    const uint16_t *rgbA = series->GetExposureBuffer(a), *rgbB = series->GetExposureBuffer(b);
    const uint16_t *weightA = series->GetExposureWeightMap(a), *weightB = series->GetExposureWeightMap(b);
    const int16_t *deGhostA = series->GetExposureDeGhostMap(a), *deGhostB = series->GetExposureDeGhostMap(b);
    if (!rgbA || !rgbB || !weightA || !weightB || !deGhostA || !deGhostB || !m_bufImage.GetData())
        return;
    const SSequencePlayState &state = m_pPlayer->State();
    if (MP_UI_BlendSequenceFrames(frameWidth, frameHeight, rgbA, weightA, deGhostA, rgbB, weightB, deGhostB, w, h,
                                  m_bufImage.GetData(), frames.fBlend, state.fBlendWeight, 1,
                                  state.bBlendEnabled ? 1 : 0) != 0)
        return;
    // QImage wraps the buffer without copying it, so the buffer must stay alive and unchanged
    // while the image is in use.
    const QImage image(reinterpret_cast<const uchar *>(m_bufImage.GetData()), w, h, w * 4, QImage::Format_ARGB32);
    const SThreadSafePixmap pixmap(&image);
    setPixmap(pixmap.pixmap);
    update();
}

QString CSequenceImageLabel::ShownFileName() const
{
    const SSequenceFrames &frames = m_pPlayer->Frames();
    const CExposureSeries *series = m_pPlayer->Series();
    if (!m_bShowFileName || !series || !frames.IsValid(m_pPlayer->FrameCount()))
        return QString();
    // Names the frame with the larger share: a blend of 0.25 gives A, while 0.5 and the sequence
    // end at 1.0 give B.
    return series->GetExposureFileName(int(frames.fBlend < 0.5f ? frames.uFrameA : frames.uFrameB));
}

void CSequenceImageLabel::OnShowFileName(bool bState)
{
    if (m_bShowFileName == bState)
        return;
    m_bShowFileName = bState;
    update();
}

void CSequenceImageLabel::enterEvent(QEnterEvent *event)
{
    OnShowFileName(true);
    GUI::CBaseLabel::enterEvent(event);
}

void CSequenceImageLabel::leaveEvent(QEvent *event)
{
    OnShowFileName(false);
    GUI::CBaseLabel::leaveEvent(event);
}

void CSequenceImageLabel::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(&painter);
    // The pixmap may be older than the rectangle after a failed update, so it is scaled into the
    // rectangle.
    if (!m_rectImage.isEmpty())
        painter.drawPixmap(m_rectImage, picture, QRectF(picture.rect()));
    const QString name = ShownFileName();
    if (name.isEmpty())
        return;
    // Source mode would replace the picture under the soft glyph edges instead of blending them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(QFont(QStringLiteral("Arial"), 16));
    const QRect box = contentsRect().adjusted(16, 16, -16, -16);
    painter.setPen(QColor(0x2E, 0x2E, 0x2E));
    // The dark copy, one pixel off, goes first so that the white text lies over it.
    painter.drawText(box.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, name);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, name);
}
