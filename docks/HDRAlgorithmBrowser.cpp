// The variant browser: construction, the callers' protocol, the slots and
// the frame renderer.
#include "docks/HDRAlgorithmBrowser.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/CShortcutManager.h"
#include "docks/history_canvas.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/text_widths.h"

namespace {

// Grids ordered by cell count (not by columns): the first that holds n
// variants is used, the last one above its count.
const int kLandscapeGrids[][2] = {
    {1, 1},   {2, 1},   {2, 2},   {3, 2},   {4, 2},   {4, 3},   {5, 3},   {6, 3},   {5, 4},   {6, 4},   {6, 5},
    {7, 5},   {8, 5},   {9, 5},   {8, 6},   {9, 6},   {10, 6},  {11, 6},  {12, 6},  {12, 7},  {14, 7},  {15, 7},
    {15, 8},  {16, 8},  {17, 8},  {18, 8},  {18, 9},  {19, 9},  {20, 9},  {21, 10}, {22, 10}, {22, 11}, {23, 11},
    {25, 12}, {26, 12}, {26, 13}, {27, 13}, {27, 14}, {28, 14}, {30, 15}, {32, 16},
};
const int kPortraitGrids[][2] = {
    {1, 1},  {2, 1},  {3, 1},  {4, 1},  {4, 2},   {5, 2},   {6, 2},   {7, 2},   {7, 3},   {8, 3},
    {9, 3},  {10, 3}, {10, 4}, {12, 4}, {14, 4},  {15, 4},  {15, 5},  {16, 5},  {18, 5},  {20, 6},
    {25, 7}, {25, 8}, {30, 9}, {35, 9}, {35, 10}, {40, 10}, {40, 11}, {40, 12}, {42, 13},
};

// The tables rise strictly in cell count, so the first hit is also the smallest grid that fits.
// Seven landscape variants skip 3 x 2 with its 6 cells and get 4 x 2 with 8. A count of 0 gets 1 x
// 1, so neither dimension is ever zero.
template <size_t N>
QSize pickGrid(const int (&grids)[N][2], int count)
{
    for (size_t i = 0; i < N; ++i)
        if (grids[i][0] * grids[i][1] >= count)
            return QSize(grids[i][0], grids[i][1]);
    return QSize(grids[N - 1][0], grids[N - 1][1]);
}

} // namespace

HDRAlgorithmBrowser::HDRAlgorithmBrowser(QWidget *parent) : CAlgorithmBrowserBase(parent)
{
    const QSize view = HistoryCanvas::PrimaryViewSize();
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("Varianten-Browser"));

    auto *layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Position 0 puts the canvas and the button row above whatever the base class has in its main
    // layout, which also takes ownership of the new layout.
    m_pMainLayout->insertLayout(0, layout);

    m_pScrollArea = new algorithmviewQScrollArea(this);
    m_pCanvas = new historyviewQLabel(m_pScrollArea);
    HistoryCanvas::SetUpCanvas(m_pScrollArea, m_pCanvas, QSize(m_iViewWidth, m_iViewHeight));
    layout->addWidget(m_pScrollArea);

    auto *row = new QHBoxLayout();
    m_pCloseButton = new QPushButton(tr("Browser schließen"), this);
    GUI::SetSizeForText(m_pCloseButton, 106, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("tooltip VariantenBrowser schließen")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(row);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRAlgorithmBrowser::exitClicked);

    connect(m_pScrollArea, &algorithmviewQScrollArea::doubleClick, this, &HDRAlgorithmBrowser::doubleClick);
    connect(m_pScrollArea, &algorithmviewQScrollArea::wheelZoom, this, &HDRAlgorithmBrowser::wheelZoom);
    connect(m_pScrollArea, &algorithmviewQScrollArea::cursorDrag, this, &HDRAlgorithmBrowser::cursorDrag);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mousePressed, this, &HDRAlgorithmBrowser::mousePressed);
    connect(m_pScrollArea, &algorithmviewQScrollArea::mouseReferenceReleased, this,
            &HDRAlgorithmBrowser::mouseReferenceReleased);
}

void HDRAlgorithmBrowser::createShortcuts(CShortcutManager *manager)
{
    // Without a manager the browser has no keys; the mouse still reaches the slots.
    if (!manager)
        return;
    manager->setGroup(QStringLiteral("HDRAlgorithmBrowser"));
    struct Binding
    {
        const char *name;
        void (HDRAlgorithmBrowser::*slot)();
    };
    // The row order fixes which entry of m_shortcuts a key gets. The count 9 also stands in the
    // loop below and in the header's array, so a new key has to change all three.
    const Binding bindings[9] = {
        {"zoomIn", &HDRAlgorithmBrowser::shortcutZoomIn},       {"zoomOut", &HDRAlgorithmBrowser::shortcutZoomOut},
        {"moveLeft", &HDRAlgorithmBrowser::shortcutMoveLeft},   {"moveRight", &HDRAlgorithmBrowser::shortcutMoveRight},
        {"moveUp", &HDRAlgorithmBrowser::shortcutMoveUp},       {"moveDown", &HDRAlgorithmBrowser::shortcutMoveDown},
        {"toStart", &HDRAlgorithmBrowser::shortcutToStart},     {"toCenter", &HDRAlgorithmBrowser::shortcutToCenter},
        {"select", &HDRAlgorithmBrowser::shortcutSelect},
    };
    for (int i = 0; i < 9; ++i) {
        m_shortcuts[i] = manager->createShortcut(this, QString::fromLatin1(bindings[i].name), 0);
        // The manager may return null for a key; that entry stays null and is not connected.
        if (m_shortcuts[i])
            connect(m_shortcuts[i], &QShortcut::activated, this, bindings[i].slot);
    }
}

// ------------------------------------------------------- callers' protocol

void HDRAlgorithmBrowser::setVariantImage(uchar *rgb, unsigned index, int width, int height)
{
    // A negative index converted to unsigned becomes huge and is refused here too. A refused call
    // leaves the slot as it was.
    if (!rgb || index >= unsigned(kMaxVariants) || width <= 0 || height <= 0)
        return;
    // Only the pointer is kept, so the caller's buffer has to stay alive until done() drops it.
    m_variantImages[index] = rgb;
    m_variantWidths[index] = width;
    m_variantHeights[index] = height;
    // Each newly set image starts at a twentieth of its size and is grown by calcView().
    m_growFactors[index] = 0.05f;
}

void HDRAlgorithmBrowser::setVariantCount(int count)
{
    m_iVariantCount = std::clamp(count, 0, kMaxVariants);
}

void HDRAlgorithmBrowser::setSelectedVariant(int index)
{
    // Stored unchecked: calcView() compares it with the count on every frame, so this may be
    // called before or after setVariantCount(). A negative index marks nothing either.
    m_iMarkedIndex = index;
}

void HDRAlgorithmBrowser::setVariantNames(const QStringList &captions)
{
    m_captions = captions;
}

void HDRAlgorithmBrowser::closeForNewProject()
{
    // Set before reject(), which leaves the value alone, so the caller can tell this from an
    // ordinary cancel once the dialog has closed.
    m_iChosenIndex = -2;
    reject();
}

bool HDRAlgorithmBrowser::hasVariantImage(int index) const
{
    return index >= 0 && index < kMaxVariants && m_variantImages[index];
}

QSize HDRAlgorithmBrowser::gridFor(int count, bool portrait)
{
    return portrait ? pickGrid(kPortraitGrids, count) : pickGrid(kLandscapeGrids, count);
}

// ------------------------------------------------------------------- slots

void HDRAlgorithmBrowser::exitClicked()
{
    // The chosen index is still -1 here: showEvent() sets it, and a double-click beside the
    // thumbnails writes -1 again.
    reject();
}

void HDRAlgorithmBrowser::doubleClick()
{
    // The hovered cell is the one found by the last rendered frame. Over an empty cell or a gap it
    // is -1, and the browser stays open.
    m_iChosenIndex = m_iHoveredIndex;
    if (m_iChosenIndex >= 0)
        accept();
}

void HDRAlgorithmBrowser::shortcutSelect()
{
    doubleClick();
}

void HDRAlgorithmBrowser::wheelZoom(qint32 delta)
{
    // Only the target moves; calcView() eases the shown zoom towards it. With a 16 ms interval a
    // delta of 120 adds 16 * 120 * 0.0001 = 0.192.
    m_fZoomTarget = MP_clamp(m_fZoomTarget + m_fFrameInterval * float(delta) * 0.0001f, 1.0f, m_fMaxZoom);
}

void HDRAlgorithmBrowser::cursorDrag(qint32 dx, qint32 dy)
{
    // Pixels become a share of the view, and dividing by the zoom makes the grid travel as many
    // pixels as the cursor did: 96 pixels in a 1920 wide view at zoom 2 change the target by
    // 0.025. The margins are half a cell, so the view's centre cannot leave the area between the
    // outermost cell centres.
    m_fPanXTarget = MP_clamp(m_fPanXTarget - float(dx) / float(m_iViewWidth) / m_fZoom, m_fMarginX, 1.0f - m_fMarginX);
    m_fPanYTarget =
        MP_clamp(m_fPanYTarget - float(dy) / float(m_iViewHeight) / m_fZoom, m_fMarginY, 1.0f - m_fMarginY);
}

void HDRAlgorithmBrowser::mousePressed(qint32 x, qint32 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
}

void HDRAlgorithmBrowser::mouseReferenceReleased(qint32 x, qint32 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A release over no thumbnail keeps the current mark. The coordinates are not needed, since
    // the last frame already found the cell under the cursor.
    if (m_iHoveredIndex >= 0)
        m_iMarkedIndex = m_iHoveredIndex;
}

void HDRAlgorithmBrowser::shortcutZoomIn()
{
    // Up to 150 variants two presses cross the whole zoom range, beyond that four. With a maximum
    // of 2.2 the first case goes from 1.0 to 1.6 to 2.2.
    const float step = m_iVariantCount <= 150 ? 0.5f : 0.25f;
    m_fZoomTarget = MP_clamp(m_fZoomTarget + (m_fMaxZoom - 1.0f) * step, 1.0f, m_fMaxZoom);
}

void HDRAlgorithmBrowser::shortcutZoomOut()
{
    const float step = m_iVariantCount <= 150 ? 0.5f : 0.25f;
    m_fZoomTarget = MP_clamp(m_fZoomTarget - (m_fMaxZoom - 1.0f) * step, 1.0f, m_fMaxZoom);
}

void HDRAlgorithmBrowser::shortcutMoveLeft()
{
    // The view's centre lies at 1 - pan within the grid, so raising the pan moves the view left.
    // One press is one column: with 4 columns the pan goes from 0.5 to 0.75 and then stops at
    // 0.875.
    m_fPanXTarget = MP_clamp(m_fPanXTarget + 1.0f / float(std::max(1, m_iColumns)), m_fMarginX, 1.0f - m_fMarginX);
}

void HDRAlgorithmBrowser::shortcutMoveRight()
{
    m_fPanXTarget = MP_clamp(m_fPanXTarget - 1.0f / float(std::max(1, m_iColumns)), m_fMarginX, 1.0f - m_fMarginX);
}

void HDRAlgorithmBrowser::shortcutMoveUp()
{
    // As with the columns, a larger pan shows rows further up.
    m_fPanYTarget = MP_clamp(m_fPanYTarget + 1.0f / float(std::max(1, m_iRows)), m_fMarginY, 1.0f - m_fMarginY);
}

void HDRAlgorithmBrowser::shortcutMoveDown()
{
    m_fPanYTarget = MP_clamp(m_fPanYTarget - 1.0f / float(std::max(1, m_iRows)), m_fMarginY, 1.0f - m_fMarginY);
}

void HDRAlgorithmBrowser::shortcutToStart()
{
    // Only the targets are set, so the view glides back to the whole grid.
    m_fZoomTarget = 1.0f;
    m_fPanXTarget = 0.5f;
    m_fPanYTarget = 0.5f;
}

void HDRAlgorithmBrowser::shortcutToCenter()
{
    // The zoom target is kept, unlike in shortcutToStart().
    m_fPanXTarget = 0.5f;
    m_fPanYTarget = 0.5f;
}

void HDRAlgorithmBrowser::done(int result)
{
    // Both accept() and reject() end here. The timer goes first, so no further frame is started by
    // it, and the null pointer lets the next showEvent() count as a new opening.
    delete m_pFrameTimer;
    m_pFrameTimer = nullptr;
    // The buffers are the caller's and are freed once exec() returns: a
    // later use that sets fewer images must not reach the old ones.
    std::fill(std::begin(m_variantImages), std::end(m_variantImages), nullptr);
    QDialog::done(result);
}

void HDRAlgorithmBrowser::showEvent(QShowEvent *event)
{
    // Shown again while the timer runs (restored from the task bar): no new
    // opening.
    if (m_pFrameTimer) {
        QDialog::showEvent(event);
        return;
    }
    m_iHoveredIndex = -1;
    m_iChosenIndex = -1;
    // A right button still noted as held from an earlier opening would start the comparison at
    // once.
    m_pScrollArea->m_bRightButton = false;
    m_fMaxZoom = 2.2f;
    m_fZoom = m_fZoomTarget = 1.0f;
    m_fPanX = m_fPanXTarget = 0.5f;
    m_fPanY = m_fPanYTarget = 0.5f;
    // The renders made for the measurement use the interval stored before, since the new one is
    // assigned only when the call returns. Images, count and captions should therefore be set
    // before the dialog is shown.
    m_fFrameInterval = HistoryCanvas::MeasureFrameInterval([this] { calcView(); }, m_pCanvas);
    m_pFrameTimer = HistoryCanvas::StartFrameTimer(this, m_fFrameInterval, [this] { calcView(); });
    QDialog::showEvent(event);
}

// ------------------------------------------------------------------ frame

void HDRAlgorithmBrowser::calcView()
{
    const double start = MP_GetTime();
    const float i = m_fFrameInterval;
    // Each frame covers a share of the remaining distance, so the motion slows as it nears the
    // target. At 16 ms that is 8 % for the zoom and 12.8 % for the pan; scaling by the interval
    // keeps the speed similar at other frame rates.
    m_fZoom += (m_fZoomTarget - m_fZoom) * i * 0.005f;
    m_fPanX += (m_fPanXTarget - m_fPanX) * i * 0.008f;
    m_fPanY += (m_fPanYTarget - m_fPanY) * i * 0.008f;

    const int W = m_iViewWidth, H = m_iViewHeight;
    // The product is formed in 64 bits so that it cannot overflow int. The QImage below wraps this
    // memory without copying it, and without a buffer the frame is skipped.
    auto *buffer = static_cast<uchar *>(MP_GetBuffer(uint64_t(W) * uint64_t(H) * 4));
    QImage image;
    if (buffer && W > 0 && H > 0)
        image = QImage(buffer, W, H, W * 4, QImage::Format_ARGB32);
    if (!image.isNull()) {
        bool backgroundOk = false, frameOk = false;
        const uint background = ReplaceStyleTags(QStringLiteral("STYLE_BACKGROUND+1")).toUInt(&backgroundOk, 16);
        const uint frame = ReplaceStyleTags(QStringLiteral("STYLE_BORDERCOLOR")).toUInt(&frameOk, 16);
        image.fill(frameOk ? QColor::fromRgb(QRgb(background)) : QColor(46, 46, 46));
        const QColor frameColour = frameOk ? QColor::fromRgb(QRgb(frame)) : QColor(46, 46, 46);

        // The first image that is set decides the orientation for the whole grid; a square one
        // counts as landscape.
        const int n = m_iVariantCount;
        bool portrait = false;
        for (int v = 0; v < n; ++v)
            if (m_variantImages[v]) {
                portrait = m_variantWidths[v] < m_variantHeights[v];
                break;
            }
        const QSize grid = gridFor(n, portrait);
        m_iColumns = grid.width();
        m_iRows = grid.height();
        m_fMarginX = 0.5f / float(std::max(1, m_iColumns));
        m_fMarginY = 0.5f / float(std::max(1, m_iRows));
        // Only a marked variant the caller counted takes part.
        const int marked = m_iMarkedIndex < n ? m_iMarkedIndex : -1;
        // The comparison below has to know the hovered cell before this frame's loop has finished,
        // so it uses the one from the frame before.
        const int previousHovered = m_iHoveredIndex;
        int hovered = -1;
        const int px = m_pScrollArea->m_iCurrentX, py = m_pScrollArea->m_iCurrentY;
        // The size of the cell frames before any variant was drawn: the cell
        // itself at the current zoom, a little inset.
        int lastW = int(float(W / m_iColumns) * 0.95f * m_fZoom);
        int lastH = int(float(H / m_iRows) * 0.95f * m_fZoom);

        QPainter painter(&image);
        for (int D = 0; D < m_iColumns * m_iRows; ++D) {
            const int column = D % m_iColumns, row = D / m_iColumns;
            // Centre of the cell in view pixels. In a 1920 wide view with 4 columns and pan 0.5,
            // column 0 lies at 1920 * (0.5 + 0.125 - 0.5) = 240 at zoom 1, and at -480, outside
            // the view, at zoom 2.
            const float X =
                float(W) * (0.5f + ((float(column) + 0.5f) / float(m_iColumns) - (1.0f - m_fPanX)) * m_fZoom);
            const float Y = float(H) * (0.5f + ((float(row) + 0.5f) / float(m_iRows) - (1.0f - m_fPanY)) * m_fZoom);
            if (D < n && m_variantImages[D]) {
                const int width = m_variantWidths[D], height = m_variantHeights[D];
                // The smaller ratio makes the whole thumbnail fit its cell: 640 x 360 in a cell of
                // 480 x 270 gives 0.75.
                const float s = std::min(float(W / m_iColumns) / float(width), float(H / m_iRows) / float(height));
                // The zoom at which the thumbnail reaches its own pixel size, 1.404 for a scale of
                // 0.75. The last cell with an image sets the value that stays; base below is
                // capped at 1, so thumbnails are never enlarged beyond their pixels.
                m_fMaxZoom = 1.0f / s / 0.95f;
                const float base = MP_clamp(s * 0.95f * m_fZoom, 0.0f, 1.0f);
                // Cells grow in at different speeds, the first fastest. At 16 ms cell 0 gains
                // 0.032 a frame and is full after about 30 frames; the last of 100 gains about
                // 0.013. D is below n here, so the power's base stays positive.
                m_growFactors[D] = MP_clamp(std::pow(float(n - D) / float(n), 0.2f) * i * 0.002f + m_growFactors[D],
                                            0.05f, 1.0f);
                const int dw = int(float(width) * base * m_growFactors[D]);
                const int dh = int(float(height) * base * m_growFactors[D]);
                // Kept for the empty cells that follow, so their frames match the thumbnail before
                // them.
                lastW = dw;
                lastH = dh;
                const int left = int(X - float(dw) / 2.0f), top = int(Y - float(dh) / 2.0f);
                const int right = int(X + float(dw) / 2.0f), bottom = int(Y + float(dh) / 2.0f);
                if (left <= px && px < right && top <= py && py < bottom)
                    hovered = D;
                // Skips only the drawing: growth, maximum zoom and last size are already updated,
                // so a cell scrolled into view later has gone on growing.
                if (right < 0 || left > W || bottom < 0 || top > H)
                    continue;
                const QRect target(left, top, dw, dh);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setOpacity(1.0);
                // The image wraps the caller's memory. The line length has to be given because
                // QImage otherwise assumes lines padded to 32 bits, which would skew widths that
                // are not a multiple of 4.
                painter.drawImage(target, QImage(m_variantImages[D], width, height, width * 3, QImage::Format_RGB888));
                QString caption = m_captions.value(D);
                bool compare = false;
                // While the right button is held, the marked variant is painted over the hovered
                // cell in the same rectangle, so both can be compared in one place. Its caption is
                // then drawn in green.
                if (m_pScrollArea->m_bRightButton && D == previousHovered && marked >= 0 && marked != D) {
                    compare = true;
                    caption = m_captions.value(marked);
                    if (m_variantImages[marked])
                        painter.drawImage(target, QImage(m_variantImages[marked], m_variantWidths[marked],
                                                         m_variantHeights[marked], m_variantWidths[marked] * 3,
                                                         QImage::Format_RGB888));
                }
                if (D == marked) {
                    QPen pen(QColor(128, 255, 128), 2, Qt::DashLine);
                    painter.setPen(pen);
                    painter.setBrush(Qt::NoBrush);
                    painter.setOpacity(0.5);
                    // The frame lies 4 pixels outside the thumbnail on every side; the +3 allows
                    // for QRect's corner being inclusive.
                    painter.drawRect(QRect(QPoint(left - 4, top - 4), QPoint(left + dw + 3, top + dh + 3)));
                }
                // The caption grows with the thumbnail: a 1920 wide view and a thumbnail of 456
                // pixels give 8 + 6 = 14 points. Hovering raises only the cap, so the text gets
                // larger only from 910 pixels on.
                int grey = 176, addition = std::min(12, dw / 70);
                if (D == hovered) {
                    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine));
                    painter.setBrush(Qt::NoBrush);
                    painter.setOpacity(0.75);
                    painter.drawRect(target);
                    grey = 255;
                    addition = std::min(14, dw / 70);
                }
                painter.setOpacity(1.0);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.setRenderHint(QPainter::TextAntialiasing, false);
                QFont font(QStringLiteral("Arial"));
                // QFont accepts only point sizes above zero.
                font.setPointSize(std::max(1, int(float(W) / 240.0f + float(addition))));
                font.setStyleStrategy(QFont::NoAntialias);
                painter.setFont(font);
                // Just below the upper edge, which lies half a height above the centre. The box is
                // far wider than most cells need, so long captions may run past their thumbnail.
                const int cx = int(X), cy = int(Y - float(dh) * 0.45f);
                const QRect box(cx - int(0.4f * float(W)), cy - int(0.05f * float(H)), int(0.8f * float(W)),
                                int(0.1f * float(H)));
                painter.setPen(QColor(16, 16, 16));
                // A dark copy, shifted by 2 pixels, keeps the caption readable on bright images.
                painter.drawText(box.translated(2, 2), Qt::AlignCenter, caption);
                painter.setPen(compare ? QColor(128, 255, 128) : QColor(grey, grey, grey));
                painter.drawText(box, Qt::AlignCenter, caption);
            } else {
                // A cell without an image, whether beyond the count or not set, gets a faintly
                // darkened frame and is never hovered.
                const QRect cell(int(X - float(lastW) / 2.0f), int(Y - float(lastH) / 2.0f), lastW, lastH);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.setOpacity(0.1);
                painter.fillRect(cell, Qt::black);
                painter.setOpacity(1.0);
                painter.setPen(QPen(frameColour, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell);
            }
        }
        // The painter has to let go of the image before it is turned into a pixmap.
        painter.end();
        // From here on the slots and the next frame see the new cell under the cursor.
        m_iHoveredIndex = hovered;
        const SThreadSafePixmap pixmap(&image);
        if (!pixmap.pixmap.isNull())
            m_pCanvas->setPixmap(pixmap.pixmap);
    }
    // Written for skipped frames as well, so the canvas has the duration of the latest call.
    m_pCanvas->m_fLastRenderTime = float(MP_GetElapsedTime(start));
}
