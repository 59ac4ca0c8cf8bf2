// The label inside the image preview's scroll area: paints the picture at the
// label's size, the navigator overview while a large picture is panned and
// the thumbnail-run overlay; reports the pointer in picture coordinates and
// turns wheel steps into zoom requests; shows the colour pipette's loupe.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRgb>
#include <QString>

#include "gui/pick_mode.h"

class QScrollArea;

class _QPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    // scrollArea: the preview's scroll area (the label's parent is its viewport).
    explicit _QPreviewLabel(QScrollArea *scrollArea);
    ~_QPreviewLabel() override;

    bool isPointerInside() const { return m_bPointerInside; }
    bool isNavigatorShown() const { return m_bNavigatorShown; }
    QLabel *loupeWindow() const { return m_pLoupe; }
    // The label position as a picture position: both axes scaled by
    // pixmap width / label width.
    QPoint toPixmapPosition(const QPointF &labelPosition) const;

signals:
    void moveSignal(QPoint pos, QRgb rgb);
    void leaveSignal();
    void wheelZoom(qint32 iDelta, QPoint iPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintNavigator(class QPainter &painter, const QPixmap &pixmap);
    void paintThumbnailOverlay(class QPainter &painter);
    void updateLoupe(const QPoint &pos, const QPoint &globalPos);
    bool pipetteActive() const;

    QScrollArea *m_pScrollArea = nullptr;
    QLabel *m_pLoupe = nullptr;  // top level, owned
    bool m_bPointerInside = false;
    bool m_bNavigatorShown = false;
};

// The three lines of the thumbnail-run overlay for state 1 (thumbnails) or 2
// (gallery), progress 0..1 and the elapsed milliseconds; the third is empty
// unless both progress and time are above 0. Translated in the label's context.
struct SThumbnailOverlayText
{
    QString lines[3];
};
SThumbnailOverlayText ThumbnailOverlayText(int state, float progress, float elapsedMs);
// The remaining seconds the overlay shows: 1 + 1.1 times the elapsed seconds
// scaled by the outstanding share, truncated.
int ThumbnailRemainingSeconds(float progress, float elapsedMs);

// The preview label, for the operator parameter picker and the radar lock
// (set by the image preview, GUI thread).
extern _QPreviewLabel *g_pPreviewLabel;
