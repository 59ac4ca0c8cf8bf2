// The preview label: painting with the navigator and the thumbnail overlay,
// pointer reports, wheel zoom and the pipette loupe.
#include "docks/_QPreviewLabel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

#include "docks/HDRImagePreview.h"
#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/views/brush_stamp.h"

// Draws a pixmap stretched over the whole label and reports pointer moves and wheel turns as
// signals, with positions converted from label to pixmap pixels. A paint runs in a fixed order:
// the picture, then the small navigator map while the scroll area is being dragged, then the
// progress text while a thumbnail state is set, so each covers what came before. Both extras are
// placed in viewport coordinates mapped back to the label, which keeps them in place on screen
// while the label scrolls beneath. Pointer moves also drive the loupe, a separate window that
// shows magnified pixels while the pipette is active.
_QPreviewLabel *g_pPreviewLabel = nullptr;

namespace {

constexpr int kLoupeSize = 105;  // 7 x 7 source pixels, 15 x 15 screen pixels each
constexpr int kLoupeBlock = 7;

} // namespace

// Progress must be above 0, because it is the divisor; ThumbnailOverlayText checks this before
// calling. The negative factor makes the intermediate value zero or less for progress up to 1.
int ThumbnailRemainingSeconds(float progress, float elapsedMs)
{
    // Evaluated in double with the single-precision factor 1.1f: this is the
    // form that gives the worked values (0.5 after 10 s: 12 s; 0.1 after 60 s:
    // 595 s). All-float or all-double with an exact 1.1 give 594 for the second.
    const double seconds = double(elapsedMs) * double(-1.1f) / 1000.0 * (1.0 - double(progress)) / double(progress);
    // The conversion cuts toward zero, so subtracting from 1 gives the whole seconds plus one:
    // -11.0 becomes 12. The display therefore doesn't fall below 1 while progress is at most 1.
    return 1 - int(seconds);
}

SThumbnailOverlayText ThumbnailOverlayText(int state, float progress, float elapsedMs)
{
    SThumbnailOverlayText text;
    const char *context = "_QPreviewLabel";
    // The lambda hides the literals from Qt's string extraction, so each one is also wrapped in
    // QT_TRANSLATE_NOOP with the same context. Without that wrapper a text would not reach the
    // translation files.
    auto trText = [context](const char *source) { return QCoreApplication::translate(context, source); };
    text.lines[0] = (state == 2 ? trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Galerie wird erstellt"))
                                : trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Vorschaubilder werden erzeugt"))) +
                    QString::asprintf(" ... %3.0f%%", double(progress) * 100.0);
    QString second = state == 2 ? trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "ESC zum abbrechen"))
                                : trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Bitte einen Moment Geduld"));
    // One mark on each side per full tenth: 0.35 gives 3, so the text becomes ". . . text . . .".
    // The clamp bounds the loop if progress leaves the range 0 to 1.
    const int marks = std::clamp(int(progress * 10.0f), 0, 10);
    for (int i = 0; i < marks; ++i)
        second = QStringLiteral(". ") + second + QStringLiteral(" .");
    text.lines[1] = second;
    // Without progress or elapsed time there is nothing to extrapolate from. The third line then
    // stays empty and the painter skips it.
    if (progress > 0.0f && elapsedMs > 0.0f) {
        const int n = ThumbnailRemainingSeconds(progress, elapsedMs);
        const int m = n / 60;
        const int s = n % 60;
        QString remaining =
            trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "verbleibende Berechnungszeit")) + QStringLiteral(": ");
        // Minutes have a singular and a plural word, hence three cases: 125 gives 2 Minuten 5
        // Sekunden, 72 gives 1 Minute 12 Sekunden, and 59 gives seconds alone.
        if (m >= 2)
            remaining += QString::asprintf("%d", m) + QStringLiteral(" ") +
                         trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Minuten")) + QStringLiteral(" ") +
                         QString::asprintf("%d", s) + QStringLiteral(" ") +
                         trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Sekunden"));
        else if (m == 1)
            remaining += QString::asprintf("%d", 1) + QStringLiteral(" ") +
                         trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Minute")) + QStringLiteral(" ") +
                         QString::asprintf("%d", s) + QStringLiteral(" ") +
                         trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Sekunden"));
        else
            remaining += QString::asprintf("%d", s) + QStringLiteral(" ") +
                         trText(QT_TRANSLATE_NOOP("_QPreviewLabel", "Sekunden"));
        text.lines[2] = remaining;
    }
    return text;
}

_QPreviewLabel::_QPreviewLabel(QScrollArea *scrollArea)
    : QLabel(scrollArea ? scrollArea->viewport() : nullptr), m_pScrollArea(scrollArea)
{
    // Without tracking, Qt sends move events only while a button is held, and the position reports
    // and the loupe would stop during plain hovering.
    setMouseTracking(true);
    // The loupe has no parent because it is a top-level window that may reach beyond the label.
    // Qt's parent ownership therefore doesn't cover it, and the destructor deletes it.
    m_pLoupe = new QLabel(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    m_pLoupe->setFixedSize(kLoupeSize, kLoupeSize);
    m_pLoupe->hide();
}

_QPreviewLabel::~_QPreviewLabel()
{
    // Cleared only if it still refers to this label, so destroying one label doesn't drop a
    // pointer to another.
    if (g_pPreviewLabel == this)
        g_pPreviewLabel = nullptr;
    delete m_pLoupe;
}

// A 1600 pixel wide pixmap on a 400 pixel wide label gives a ratio of 4, so (10, 20) becomes (40,
// 80). The result isn't limited to the picture, so a caller that reads pixels must check the range
// itself. A null pixmap gives (0, 0).
QPoint _QPreviewLabel::toPixmapPosition(const QPointF &labelPosition) const
{
    const QPixmap pm = pixmap();
    if (pm.isNull() || width() <= 0)
        return QPoint();
    // One ratio for both axes, from the widths.
    const float r = float(pm.width()) / float(width());
    return QPoint(int(float(labelPosition.x()) * r), int(r * float(labelPosition.y())));
}

// Evaluated afresh on each move and enter, so the loupe disappears at the next move once the
// override cursor or the pick mode has gone.
bool _QPreviewLabel::pipetteActive() const
{
    return QApplication::overrideCursor() && g_iPickMode == 4;
}

void _QPreviewLabel::mousePressEvent(QMouseEvent *event)
{
    // The scroll area behind the label pans.
    QLabel::mousePressEvent(event);
}

void _QPreviewLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
}

void _QPreviewLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPixmap pm = pixmap();
    if (!pm.isNull()) {
        const QPoint pos = toPixmapPosition(event->position());
        // Stays 0 for a position outside the picture, which is still reported; this can happen
        // while a held button keeps the mouse grabbed.
        QRgb rgb = 0;
        if (pos.x() >= 0 && pos.y() >= 0 && pos.x() < pm.width() && pos.y() < pm.height())
            rgb = pm.copy(pos.x(), pos.y(), 1, 1).toImage().pixel(0, 0);
        emit moveSignal(pos, rgb);
        if (pipetteActive())
            updateLoupe(pos, event->globalPosition().toPoint());
        else
            m_pLoupe->hide();
    } else {
        m_pLoupe->hide();
    }
    QLabel::mouseMoveEvent(event);
}

void _QPreviewLabel::updateLoupe(const QPoint &pos, const QPoint &globalPos)
{
    const QPixmap pm = pixmap();
    // The 7 x 7 window stops 3 pixels inside the picture's border.
    const int cx = std::clamp(pos.x(), 3, std::max(3, pm.width() - 4));
    // The inner max keeps the upper bound from falling below 3, which std::clamp requires, when
    // the picture is under 7 pixels high. At a height of 100 the centre runs from 3 to 96, so the
    // last window covers rows 93 to 99.
    const int cy = std::clamp(pos.y(), 3, std::max(3, pm.height() - 4));
    const QImage block = pm.copy(cx - 3, cy - 3, kLoupeBlock, kLoupeBlock).toImage().convertToFormat(QImage::Format_ARGB32);
    // The loop reads exactly 7 x 7 pixels, so a block of another size is not drawn. The loupe then
    // keeps its previous picture but still follows the pointer.
    if (block.width() == kLoupeBlock && block.height() == kLoupeBlock) {
        std::vector<uint32_t> cells(kLoupeBlock * kLoupeBlock);
        for (int y = 0; y < kLoupeBlock; ++y)
            for (int x = 0; x < kLoupeBlock; ++x)
                cells[size_t(y * kLoupeBlock + x)] = block.pixel(x, y);
        QImage out(kLoupeSize, kLoupeSize, QImage::Format_ARGB32);
        out.fill(0xFF000000u);
        // The image can be passed as a plain array because 32-bit rows carry no padding.
        MP_UI_CalcLoupeGrid(kLoupeSize, kLoupeSize, kLoupeBlock, kLoupeBlock, cells.data(),
                            reinterpret_cast<uint32_t *>(out.bits()));
        m_pLoupe->setPixmap(QPixmap::fromImage(out));
    }
    // The offset keeps the loupe window out from under the pointer, where it would take the mouse
    // events from the label.
    m_pLoupe->move(globalPos + QPoint(10, 10));
    m_pLoupe->show();
}

void _QPreviewLabel::wheelEvent(QWheelEvent *event)
{
    if (pixmap().isNull()) {
        QLabel::wheelEvent(event);
        return;
    }
    emit wheelZoom(event->angleDelta().y(), toPixmapPosition(event->position()));
    // Not passed on: the scroll area never scrolls by wheel.
    event->accept();
}

void _QPreviewLabel::enterEvent(QEnterEvent *event)
{
    m_bPointerInside = true;
    m_pLoupe->setVisible(pipetteActive());
    QLabel::enterEvent(event);
}

void _QPreviewLabel::leaveEvent(QEvent *event)
{
    m_bPointerInside = false;
    emit leaveSignal();
    // The loupe is a window of its own and would stay on screen after the pointer has left.
    m_pLoupe->hide();
    QLabel::leaveEvent(event);
}

void _QPreviewLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Set on each paint, so a changed smoothing setting takes effect with the next repaint.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, MP_UI_GetSmoothPreview() == 1);
    painter.drawPixmap(rect(), pm);

    paintNavigator(painter, pm);

    // Set again here because the navigator can return early and leave the painter in Source mode
    // from the picture.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (MP_UI_GetThumbnailState() > 0)
        paintThumbnailOverlay(painter);
}

void _QPreviewLabel::paintNavigator(QPainter &painter, const QPixmap &pm)
{
    auto *area = qobject_cast<_QScrollArea *>(m_pScrollArea);
    if (!area || !area->isPressed()) {
        m_bNavigatorShown = false;
        return;
    }
    const QWidget *viewport = m_pScrollArea->viewport();
    const int aw = viewport->width(), ah = viewport->height();
    const int lw = width(), lh = height();
    // The map appears only if the picture exceeds the viewport in some direction, and then on a
    // left press or after a drag of at least 5 pixels (25 squared). Once shown, the flag keeps it
    // visible even if the drag returns close to its start; release or a picture that fits resets
    // it.
    if (!(lw > aw || lh > ah) ||
        !(m_bNavigatorShown || area->isLeftButtonPress() || area->dragDistanceSquared() >= 25)) {
        m_bNavigatorShown = false;
        return;
    }
    m_bNavigatorShown = true;

    // The map starts from 30 percent of the viewport, so 1000 x 600 gives 300 x 180, capped at the
    // pixmap's own size before the fit.
    int nw = std::clamp(int(float(aw) * 0.3f), 0, pm.width());
    int nh = std::clamp(int(float(ah) * 0.3f), 0, pm.height());
    FitSizeToBox(&nw, &nh, pm.width(), pm.height());
    if (nw <= 0 || nh <= 0)
        return;

    // Places the map 25 pixels from the viewport's lower left corner, in label coordinates. If the
    // label is narrower or shorter than the viewport, that point can fall outside it, and the
    // checks below measure the margin from the label's edge instead.
    QPoint p = mapFrom(viewport, QPoint(25, ah - nh - 25));
    if (p.x() < 0)
        p.setX(25);
    if (p.y() > lh - nh - 22)
        p.setY(lh - nh - 25);
    const int x = p.x(), y = p.y();

    QPen pen(Qt::gray);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(pen);
    painter.drawRect(x - 6, y - 6, nw + 11, nh + 11);
    pen.setColor(Qt::darkGray);
    painter.setPen(pen);
    painter.drawRect(x - 5, y - 5, nw + 10, nh + 10);
    const QColor background = QColor::fromRgb(QRgb(MP_UI_GetBackgroundColor()) | 0xFF000000u).darker(300);
    painter.fillRect(x - 5, y - 5, nw + 10, nh + 10, background);

    // The fast pass to double size discards most pixels cheaply, and the smooth pass then halves
    // the result. Smoothing straight from a large picture would cost far more on every repaint
    // during a drag.
    const QPixmap overview = pm.scaled(2 * nw, 2 * nh, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                 .scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(x, y, overview);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(x, y, nw, nh, QColor(0, 0, 0, 128));

    // The visible part of the picture, unveiled and framed.
    QPoint a = mapFrom(viewport, QPoint(0, 0));
    QPoint b = mapFrom(viewport, QPoint(aw, ah));
    a = QPoint(std::max(0, a.x()), std::max(0, a.y()));
    b = QPoint(std::min(lw, b.x()), std::min(lh, b.y()));
    // Label coordinates are scaled to the map: with a label 2000 wide, a map 200 wide and label
    // columns 1000 to 1500 in view, the frame spans 100 to 150.
    const int vx0 = int(float(a.x()) * float(nw) / float(lw)), vy0 = int(float(a.y()) * float(nh) / float(lh));
    const int vx1 = int(float(b.x()) * float(nw) / float(lw)), vy1 = int(float(b.y()) * float(nh) / float(lh));
    const QRect visible(vx0, vy0, std::max(0, vx1 - vx0), std::max(0, vy1 - vy0));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Copies from the overview pixmap, which the dark veil never touched, so this part regains
    // full brightness.
    painter.drawPixmap(visible.translated(x, y), overview, visible);
    QPen frame(QColor(224, 224, 255));
    frame.setWidth(2);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(frame);
    painter.drawRect(visible.translated(x, y));
}

void _QPreviewLabel::paintThumbnailOverlay(QPainter &painter)
{
    const QWidget *viewport = m_pScrollArea ? m_pScrollArea->viewport() : parentWidget();
    const int aw = viewport ? viewport->width() : width();
    const int ah = viewport ? viewport->height() : height();
    // When the label is shorter than the viewport, the boxes grow by the difference, so the
    // centred text moves down by half of it.
    const int extra = std::max(0, ah - height());
    const QPoint topLeft = viewport ? mapFrom(viewport, QPoint(0, 30)) : QPoint(0, 30);
    const SThumbnailOverlayText text =
        ThumbnailOverlayText(MP_UI_GetThumbnailState(), MP_UI_GetThumbnailProgress(), MP_UI_GetThumbnailTime());
    struct Line
    {
        int size;
        QColor colour;
        int h;
    };
    const Line lines[3] = {{18, Qt::white, 30}, {12, QColor(255, 255, 192), 72}, {11, Qt::white, 114}};
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < 3; ++i) {
        if (text.lines[i].isEmpty())
            continue;
        // Corners inclusive: A_w to the right, extra + h below.
        const QRect box(topLeft, topLeft + QPoint(aw, extra + lines[i].h));
        painter.setFont(QFont(QStringLiteral("Arial"), lines[i].size));
        // The black copy, shifted by 2 pixels, must be drawn first to lie behind the coloured text
        // as a shadow that keeps it readable on bright pictures.
        painter.setPen(Qt::black);
        painter.drawText(box.translated(2, 2), Qt::AlignCenter, text.lines[i]);
        painter.setPen(lines[i].colour);
        painter.drawText(box, Qt::AlignCenter, text.lines[i]);
    }
}
