// The colour wheel page of the selective painter and the label that draws,
// marks and reads the wheel.
#include "painter/sepa_colour_wheel.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "engine/helper_types.h"
#include "gui/cursor_set.h"
#include "gui/drawing_helpers.h"
#include "gui/theme_icons.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Qt wraps the lines of a tool tip by itself when the text is rich text, which the tags make it.
QString WrapToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

// Prefers the shared cursor; without one the pixmap is loaded with its hot spot at (0, 31).
QCursor PipetteCursor()
{
    return Cursor_Pipette ? *Cursor_Pipette : QCursor(QPixmap(QStringLiteral(":/cursor/Cursor_Pipette.png")), 0, 31);
}

// Guards the access to m_Images, since SetGratingIndex stores whatever number it is given.
bool IsShownIndex(int index)
{
    return index == 0 || index == 1;
}

// The wheel's colour at pixel (x, y): white in the centre, saturated at the
// rim, red straight up, blue 120 degrees counter-clockwise, green 240. The
// grated wheel snaps the whiteness to six rings and the hue to 12-degree
// steps. 0 (transparent) outside the wheel; radius must be above 0.
QRgb WheelPixel(int x, int y, const QPoint &centre, int radius, bool grated)
{
    const float dx = float(x - centre.x());
    // Pixel rows grow downwards, so y is turned round to make the angles run counter-clockwise.
    const float dy = float(centre.y() - y);
    const float d = std::sqrt(dx * dx + dy * dy);
    // The whiteness: 1 at the centre, 0 on the rim and negative outside it.
    float s = 1.0f - d / float(radius);
    if (s < 0.0f)
        return 0u;
    if (grated)
        s = std::trunc(s * 5.5f) / 5.0f;

    // Degrees from atan2, then turned so that 0 points up.
    float h = std::atan2(dy, dx) * (180.0f / kPi);
    if (h < 0.0f)
        h += 360.0f;
    // Straight up is 90 degrees from atan2 and becomes 0; right is 0, then -90, and wraps to 270.
    h -= 90.0f;
    if (h < 0.0f)
        h += 360.0f;
    // An angle of 17.8 is cut to 17, which is 1.42 steps, rounded to 1 and so 12 degrees. An angle
    // of 355 rounds up to 360, which makes t 3 and ends the last sector on red, the same colour as
    // 0.
    if (grated)
        h = 12.0f * float(Helper::Round(std::trunc(h) / 12.0f));

    static const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255);
    // Each sector spans 120 degrees: h = 60 gives t = 0.5, halfway from red to blue, and h = 300
    // gives 2.5, halfway from green to red.
    const float t = h / 120.0f;
    QColor sector;
    if (t < 1.0f)
        sector = GUI::LerpColor(red, blue, t);
    else if (t < 2.0f)
        sector = GUI::LerpColor(blue, green, t - 1.0f);
    else
        sector = GUI::LerpColor(green, red, t - 2.0f);
    // White comes in after the hue is normalised, so s alone decides how pale the pixel is.
    const QColor c = GUI::LerpColor(GUI::NormalizeColor(sector), white, s);
    return qRgba(c.red(), c.green(), c.blue(), 255);
}

} // namespace

// ------------------------------------------------------------ label

CSePa_ColorWheelLabel::CSePa_ColorWheelLabel(CSePa_ColorWheel *wheel) : GUI::iCBaseLabel(wheel), m_pWheel(wheel)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Moves without a button must arrive, because they set m_bOverWheel, without which a press
    // picks nothing.
    setMouseTracking(true);
}

// Gives back the override cursor, which belongs to the whole application and would outlive the
// label. The images go before the buffers, since they point into them.
CSePa_ColorWheelLabel::~CSePa_ColorWheelLabel()
{
    RestoreCursor();
    ReleaseImages();
    for (Helper::CARGB32Buffer &pixels : m_Pixels)
        pixels.Destroy();
}

void CSePa_ColorWheelLabel::ReleaseImages()
{
    for (QImage &image : m_Images)
        image = QImage();
}

void CSePa_ColorWheelLabel::CreateImage()
{
    std::cout << "CSePa_ColorWheelLabel::CreateImage()" << std::endl;
    const int side = std::min(width(), height());
    // Leaves 16 pixels between the rim and the edge of the label: a side of 300 gives a radius of
    // 134. A side of 33 or less leaves no radius.
    m_iRadius = side / 2 - 16;
    m_Centre = QPoint(width() / 2, height() / 2);
    if (m_iRadius <= 0) {
        // A label this small (while the layout settles, or in a tiny window)
        // has no room for a wheel: nothing to show or to pick.
        std::cout << "CSePa_ColorWheelLabel::CreateImage() -> No room for a wheel at side " << side << std::endl;
        // With null images GetPixelColor returns transparent black, so neither the pipette nor a
        // pick is possible until a later call finds room.
        ReleaseImages();
        m_MarkerPos = QPoint(0, 0);
        m_bOverWheel = false;
        return;
    }

    // Both wheels are drawn together, so switching the grating needs no new pixels, only a new
    // marker.
    for (int k = 0; k < 2; ++k) {
        QImage &image = m_Images[k];
        // An image of the right size is kept. Later calls, such as those from showEvent, then cost
        // no more than the marker search.
        if (!image.isNull() && image.width() == side && image.height() == side)
            continue;
        // The image goes before its pixels may move.
        image = QImage();
        Helper::CARGB32Buffer &pixels = m_Pixels[k];
        pixels.Create(QSize(side, side));
        unsigned int *data = pixels.GetData();
        const std::size_t count = std::size_t(side) * std::size_t(side);
        std::fill(data, data + count, 0u);
        // The QImage does not copy the data: m_Pixels must stay allocated and in place for as long
        // as the image is used.
        image = QImage(reinterpret_cast<uchar *>(data), side, side, side * 4, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y) {
            unsigned int *row = data + std::size_t(y) * std::size_t(side);
            for (int x = 0; x < side; ++x)
                row[x] = WheelPixel(x, y, m_Centre, m_iRadius, k == 1);
        }
    }
    // Runs even when both images were kept, since the page's colour or the grating index may have
    // changed.
    SetCurrentColorPos();
}

void CSePa_ColorWheelLabel::SetCurrentColorPos()
{
    // Cleared first, so each early return below leaves no marker.
    m_MarkerPos = QPoint(0, 0);
    QColor colour = m_pWheel->GetColor().toRgb();
    if ((colour.red() <= 0 && colour.green() <= 0 && colour.blue() <= 0) || !IsShownIndex(m_iGratingIndex))
        return;
    const QImage &image = m_Images[m_iGratingIndex];
    if (image.isNull())
        return;
    // The grated wheel has few colours, so the wanted colour is normalised before the search.
    if (m_iGratingIndex > 0)
        colour = GUI::NormalizeColor(colour);

    // Searches the whole image for the smallest sum of channel differences and averages the
    // positions that share it. On the grated wheel a whole cell has one colour, so the marker
    // lands in the middle of the cell rather than at its first pixel.
    int best = INT_MAX;
    long long sumX = 0, sumY = 0, found = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // Pixels outside the wheel are 0, which would otherwise count as black and attract
            // dark colours.
            if (qAlpha(p) == 0)
                continue;
            const int distance = std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
                                 std::abs(qBlue(p) - colour.blue());
            // A better match discards the sums and starts again with this pixel alone.
            if (distance < best) {
                best = distance;
                sumX = x;
                sumY = y;
                found = 1;
            } else if (distance == best) {
                sumX += x;
                sumY += y;
                ++found;
            }
        }
    }
    if (found == 0)
        return;
    // Ties at (10, 20), (11, 20) and (12, 22) average to 11 and 20.67, so the marker goes to (11,
    // 21).
    m_MarkerPos = QPoint(int(std::lround(double(sumX) / double(found))), int(std::lround(double(sumY) / double(found))));
    std::cout << "CSePa_ColorWheelLabel::SetCurrentColorPos() -> Found color with distance of: " << best
              << std::endl;
}

QColor CSePa_ColorWheelLabel::GetPixelColor(const QPoint &p) const
{
    if (!IsShownIndex(m_iGratingIndex))
        return QColor(0, 0, 0, 0);
    const QImage &image = m_Images[m_iGratingIndex];
    if (image.isNull() || !image.valid(p))
        return QColor(0, 0, 0, 0);
    // Keeps the alpha, which serves the mouse handlers as hit test: 0 outside the wheel, 255 on
    // it.
    return QColor::fromRgba(image.pixel(p));
}

void CSePa_ColorWheelLabel::UpdateCursor(const QCursor &cursor)
{
    const QCursor *current = QApplication::overrideCursor();
    // Qt stacks override cursors, and each one set needs one restore. While this label has one, it
    // is changed in place, so a single restore is enough.
    if (m_bCursorSet && current) {
        if (!(*current == cursor)) {
            QApplication::changeOverrideCursor(cursor);
            std::cout << "CSePa_ColorWheelLabel::UpdateCursor() -> Cursor changed." << std::endl;
        }
        return;
    }
    QApplication::setOverrideCursor(cursor);
    m_bCursorSet = true;
    std::cout << "CSePa_ColorWheelLabel::UpdateCursor() -> Cursor set." << std::endl;
}

void CSePa_ColorWheelLabel::RestoreCursor()
{
    // Only the cursor this label set: another window's override stays.
    if (m_bCursorSet && QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
        std::cout << "CSePa_ColorWheelLabel::UpdateCursor() -> Cursor restored." << std::endl;
    }
    // Cleared even if no override is left, so that the next UpdateCursor sets a new one.
    m_bCursorSet = false;
}

void CSePa_ColorWheelLabel::mousePressEvent(QMouseEvent *event)
{
    std::cout << "CSePa_ColorWheelLabel::mousePressEvent()" << std::endl;
    // m_bOverWheel comes from the last move, so a press without a move over the wheel before it
    // does nothing. The alpha is tested again because the press has its own position.
    if (m_bOverWheel && IsShownIndex(m_iGratingIndex)) {
        const QColor colour = GetPixelColor(event->position().toPoint());
        if (colour.alpha() > 0)
            emit SigColorSelect(colour);
    }
    GUI::iCBaseLabel::mousePressEvent(event);
}

void CSePa_ColorWheelLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Decides by the pixel, not by the distance to the centre, so the pipette shows just where a
    // press can deliver a colour.
    m_bOverWheel = GetPixelColor(event->position().toPoint()).alpha() > 0;
    if (m_bOverWheel)
        UpdateCursor(PipetteCursor());
    else
        RestoreCursor();
    GUI::iCBaseLabel::mouseMoveEvent(event);
}

void CSePa_ColorWheelLabel::leaveEvent(QEvent *event)
{
    std::cout << "CSePa_ColorWheelLabel::leaveEvent()" << std::endl;
    m_bOverWheel = false;
    RestoreCursor();
    QWidget::leaveEvent(event);
}

void CSePa_ColorWheelLabel::hideEvent(QHideEvent *event)
{
    // A pick closes the page under the mouse, and a hidden label may see no
    // leave event: the pipette must not stay on the whole application.
    m_bOverWheel = false;
    RestoreCursor();
    GUI::iCBaseLabel::hideEvent(event);
}

void CSePa_ColorWheelLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (IsShownIndex(m_iGratingIndex) && !m_Images[m_iGratingIndex].isNull())
        painter.drawImage(QPoint(0, 0), m_Images[m_iGratingIndex]);
    // The image is drawn at (0, 0), so image positions such as the marker's are label positions
    // too.
    if (m_MarkerPos != QPoint(0, 0)) {
        painter.setPen(QPen(Qt::white));
        GUI::DrawShadowedPlus(&painter, QPointF(m_MarkerPos), 16.0f, 0);
    }
}

void CSePa_ColorWheelLabel::resizeEvent(QResizeEvent *event)
{
    std::cout << "CSePa_ColorWheelLabel::resizeEvent()" << std::endl;
    CreateImage();
    GUI::iCBaseLabel::resizeEvent(event);
}

void CSePa_ColorWheelLabel::showEvent(QShowEvent *event)
{
    std::cout << "CSePa_ColorWheelLabel::showEvent()" << std::endl;
    // A page reopened at the same size may get no resize event, so the marker for a newly
    // requested colour is placed here.
    CreateImage();
    GUI::iCBaseLabel::showEvent(event);
}

// ------------------------------------------------------------ wheel page

CSePa_ColorWheel::CSePa_ColorWheel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // This spacer and its twin below share the spare height, which centres the label vertically.
    layout->addItem(new QSpacerItem(1, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
    auto *labelRow = new QHBoxLayout();
    labelRow->setContentsMargins(0, 0, 0, 0);
    m_pLabel = new CSePa_ColorWheelLabel(this);
    labelRow->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    layout->addLayout(labelRow);
    layout->addItem(new QSpacerItem(1, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding));
    // Needs the page's layout in place, because it appends the button row to it.
    CreateButtons();
    connect(m_pLabel, &CSePa_ColorWheelLabel::SigColorSelect, this, &CSePa_ColorWheel::OnColorSelect);
}

CSePa_ColorWheel::~CSePa_ColorWheel()
{
    // The label goes while the page is still a complete CSePa_ColorWheel, as it keeps a pointer to
    // it. Deleting a child also takes it off its parent's list, so QWidget does not delete it
    // again.
    delete m_pLabel;
    m_pLabel = nullptr;
}

void CSePa_ColorWheel::CreateButtons()
{
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_pGratingButton = new QPushButton(this);
    m_pGratingButton->setFixedSize(34, 34);
    m_pGratingButton->setCheckable(true);
    m_pGratingButton->setChecked(false);
    m_pGratingButton->setIcon(GUI::ThemeIcon(QStringLiteral("SP_3D_ColorCircle")));
    m_pGratingButton->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Color Wheel Grating")));
    row->addWidget(m_pGratingButton, 0, Qt::AlignLeft);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(152, 34);
    m_pCloseButton->setToolTip(WrapToolTip(tr("tooltip Selective Painter Window Close Color Wheel")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    // The cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(row, 0);
    connect(m_pGratingButton, &QPushButton::clicked, this, &CSePa_ColorWheel::OnGrating);
    connect(m_pCloseButton, &QPushButton::clicked, this, &CSePa_ColorWheel::OnClose);
}

// Stores the values without moving the marker. Call it before the page is shown; the label's
// showEvent then looks up the colour.
void CSePa_ColorWheel::SetRequest(int requestId, const QColor &colour)
{
    m_iRequestId = requestId;
    m_Color = colour;
}

void CSePa_ColorWheel::OnGrating()
{
    const int index = m_pGratingButton->isChecked() ? 1 : 0;
    if (index == m_pLabel->GetGratingIndex())
        return;
    m_pLabel->SetGratingIndex(index);
    // The images already have their size, so this only looks for the marker on the wheel now
    // shown.
    m_pLabel->CreateImage();
    m_pLabel->repaint();
}

void CSePa_ColorWheel::OnClose()
{
    emit SigClose();
}

void CSePa_ColorWheel::OnColorSelect(QColor colour)
{
    // The colour goes out before the close signal, so its receiver has the result and the request
    // number before the page is asked to close.
    emit SigColorSelect(m_iRequestId, colour);
    emit SigClose();
}

void CSePa_ColorWheel::UpdateLabelSize()
{
    const int s = std::min(width(), height());
    // A page of 400 x 300 gives a side of 225. Changing the fixed size brings the label a resize
    // event, which redraws the wheels.
    const int side = int(0.75 * double(s));
    m_pLabel->setFixedSize(side, side);
}

void CSePa_ColorWheel::resizeEvent(QResizeEvent *event)
{
    UpdateLabelSize();
    QWidget::resizeEvent(event);
}

void CSePa_ColorWheel::showEvent(QShowEvent *event)
{
    UpdateLabelSize();
    QWidget::showEvent(event);
}
