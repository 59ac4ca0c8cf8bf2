// The panorama viewer (see the header).
#include "tools/HDRPanoramaView.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/views/panorama_view.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/cursor_set.h"
#include "gui/dock_host.h"
#include "gui/text_file_utils.h"
#include "gui/text_widths.h"
#include "gui/theme_icons.h"
#include "gui/widget_clock.h"
#include "platform/ini_writer.h"

namespace {

// Draws a panorama view into a scroll area and moves it with a timer. Mouse and wheel events leave
// the scroll area as signals, and the slots that take them only set speeds and a zoom target.
// calcView then integrates these on each timer tick, has the kernel render the host's image into
// m_bufView and puts the result on the label. showEvent draws one frame before the timer exists,
// because the time that frame took sets the timer interval. done deletes the timer, so nothing is
// drawn after the dialog ends.
constexpr float kPitchLimit = 1.5707963f;
constexpr float kPi = 3.1415927f;

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

} // namespace

// ------------------------------------------------------------ frame and view

panoviewQScrollArea::panoviewQScrollArea(QWidget *parent) : QScrollArea(parent) {}

void panoviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    m_iPressX = int(event->position().x());
    m_iPressY = int(event->position().y());
    QScrollArea::mousePressEvent(event);
}

void panoviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollArea::mouseReleaseEvent(event);
}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    // Moves can arrive without a button held, and those must not turn the view, so only a real
    // drag is reported.
    if (event->buttons() != Qt::NoButton)
        emit cursorDrag(m_iPressX - int(event->position().x()), m_iPressY - int(event->position().y()));
    QScrollArea::mouseMoveEvent(event);
}

void panoviewQScrollArea::wheelEvent(QWheelEvent *event)
{
    // Zooming is ignored while the left button is held, so a drag and a zoom do not mix.
    if (!(event->buttons() & Qt::LeftButton))
        emit wheelZoom(event->angleDelta().y());
    // Never passed on: the area does not scroll.
    event->accept();
}

panoviewQLabel::panoviewQLabel(QWidget *parent) : QLabel(parent) {}

panoviewQLabel::~panoviewQLabel() = default;

// ------------------------------------------------------------ the window

QSize HDRPanoramaView::ViewSize(const QSize &screen)
{
    const double screenWidth = double(screen.width());
    double f = 0.9;
    int width = 0, height = 0;
    for (;;) {
        // Each side is rounded down to a multiple of 32 on its own, so the ratio is only roughly
        // 2:1. On a 2000 x 850 screen the factor 0.9 gives a height of 896, which is too high. The
        // next factor, 0.85, gives 1696 x 832, which fits.
        width = (int(f * screenWidth) / 32) * 32;
        height = (int(0.5 * f * screenWidth) / 32) * 32;
        f -= 0.05;
        // The second condition ends the loop even when no height fits; the last size tried is
        // returned then.
        if (height < screen.height() || !(f > 0.05))
            break;
    }
    return QSize(width, height);
}

HDRPanoramaView::HDRPanoramaView(QWidget *parent, IDockHost *host) : HDRInfoDialog(parent), m_pHost(host)
{
    setObjectName(QStringLiteral("panorama_window"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize view = ViewSize(screen ? screen->geometry().size() : QSize(1920, 1080));
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("Panorama Viewer"));

    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);
    m_pScrollArea = new panoviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    if (Cursor_DragDirection)
        m_pScrollArea->setCursor(*Cursor_DragDirection);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setMouseTracking(true);
    m_pViewLabel = new panoviewQLabel(m_pScrollArea);
    m_pViewLabel->setScaledContents(true);
    // The label has exactly the size of the area, so there is nothing to scroll and one rendered
    // pixel falls on one label pixel.
    m_pViewLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setWidget(m_pViewLabel);
    column->addWidget(m_pScrollArea);

    auto *row = new QHBoxLayout;
    column->addLayout(row);
    const auto button = [this, row](const QString &text, const char *icon, int width, bool checkable,
                                    const QString &tip, Qt::Alignment alignment) {
        auto *b = new QPushButton(text, this);
        if (icon)
            b->setIcon(GUI::ThemeIcon(icon));
        GUI::SetSizeForText(b, width, 34);
        b->setCheckable(checkable);
        b->setChecked(false);
        b->setToolTip(richToolTip(tip));
        row->addWidget(b, 0, alignment | Qt::AlignVCenter);
        return b;
    };
    m_pResetButton = button(tr("Panorama Reset"), nullptr, 76, false, tr("tooltip Panoramaview reset"), Qt::AlignLeft);
    m_pInvertVerticalButton = button(QString(), "MouseInvertVertikal", 34, true,
                                     tr("tooltip Panoramaview MouseVertikalInvert"), Qt::AlignRight);
    m_pInvertHorizontalButton = button(QString(), "MouseInvertHorizontal", 34, true,
                                       tr("tooltip Panoramaview MouseHorizontalInvert"), Qt::AlignLeft);
    m_pAutoButton = button(tr("Panorama Automatic"), nullptr, 76, true, tr("tooltip Panoramaview automatic"),
                           Qt::AlignLeft);
    m_pExitButton = button(tr("Panorama Exit"), nullptr, 76, false, tr("tooltip Panoramaview verlassen"),
                           Qt::AlignRight);

    // The buttons are wired through clicked, which Qt emits after a checkable button has toggled,
    // so the slots can read isChecked() as the new state. setChecked does not emit it, so changing
    // a button from code runs no slot.
    connect(m_pScrollArea, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pScrollArea, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pInvertVerticalButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pInvertHorizontalButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutoButton, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);
}

HDRPanoramaView::~HDRPanoramaView() = default;

QString HDRPanoramaView::settingsFile() const
{
    const QString folder = m_pHost && !m_pHost->settingsPath().isEmpty() ? m_pHost->settingsPath()
                                                                          : Helper::GetPerUserFolder();
    // The folder and the name are joined without a separator, so the folder has to end with one.
    return folder + QStringLiteral("panorama.ini");
}

void HDRPanoramaView::loadSettings()
{
    const QString file = settingsFile();
    // Without a file the flags and buttons keep their present state.
    if (!QFileInfo(file).isFile())
        return;
    QSettings settings(file, QSettings::IniFormat);
    m_bInvertVertical = settings.value(QStringLiteral("mousevertikalinvert"), false).toBool();
    m_bInvertHorizontal = settings.value(QStringLiteral("mousehorizontalinvert"), false).toBool();
    m_pInvertVerticalButton->setChecked(m_bInvertVertical);
    m_pInvertHorizontalButton->setChecked(m_bInvertHorizontal);
}

void HDRPanoramaView::saveSettings()
{
    const bool vertical = m_bInvertVertical, horizontal = m_bInvertHorizontal;
    WriteIniAtomically(settingsFile(), [vertical, horizontal](QSettings &s) {
        s.setValue(QStringLiteral("mousevertikalinvert"), vertical);
        s.setValue(QStringLiteral("mousehorizontalinvert"), horizontal);
    });
}

void HDRPanoramaView::stopTour()
{
    m_bAuto = false;
    m_pAutoButton->setChecked(false);
}

// Sets the turning speeds from the drag distance; calcView does the turning. The speed is
// replaced, not added to, so a pointer held still sends no new value and the motion decays.
// Dividing by the root of the zoom slows the turn when zoomed in: dx = 150 gives 0.01 at zoom 1
// and 0.005 at zoom 4.
void HDRPanoramaView::cursorDrag(qint32 dx, qint32 dy)
{
    const float s = std::sqrt(m_fZoom);
    m_fYawSpeed = float(m_bInvertHorizontal ? -dx : dx) / 15000.0f / s;
    m_fPitchSpeed = float(m_bInvertVertical ? dy : -dy) / 7500.0f / s;
    stopTour();
}

void HDRPanoramaView::wheelZoom(qint32 delta)
{
    // The factor works on the zoom shown now, not on the pending target. A delta of 120 gives
    // 1.48, so zoom 1.0 aims at 1.48. A delta of -250 or below makes the factor zero or negative,
    // and the clamp turns that into 0.5.
    m_fZoomTarget = std::clamp((float(delta) * 0.004f + 1.0f) * m_fZoom, 0.5f, 5.0f);
    stopTour();
}

void HDRPanoramaView::resetClicked()
{
    // Restores the start values of the members. The redraw flag gets a frame drawn even if nothing
    // would move.
    m_bRedraw = true;
    m_fYaw = -1.57f;
    m_fPitch = 0.0f;
    m_fYawSpeed = 0.003f;
    m_fPitchSpeed = 0.0f;
    m_fZoom = 1.3f;
    m_fZoomTarget = 1.0f;
    stopTour();
}

void HDRPanoramaView::autoClicked()
{
    if (m_pAutoButton->isChecked()) {
        m_bAuto = true;
        // The speeds are cleared so that no leftover drift sets in when the tour is switched off.
        // m_iAutoStep is kept, so the tour goes on from where it last stopped.
        m_fYawSpeed = 0.0f;
        m_fPitchSpeed = 0.0f;
        m_fZoomTarget = 1.0f;
    } else {
        m_bAuto = false;
    }
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    m_bInvertVertical = m_pInvertVerticalButton->isChecked();
    saveSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bInvertHorizontal = m_pInvertHorizontalButton->isChecked();
    saveSettings();
}

void HDRPanoramaView::exitClicked()
{
    close();
}

void HDRPanoramaView::done(int result)
{
    delete m_pTimer;
    // showEvent deletes the old timer before making a new one, so the pointer must not be left
    // dangling here.
    m_pTimer = nullptr;
    HDRInfoDialog::done(result);
}

void HDRPanoramaView::showEvent(QShowEvent *event)
{
    // Without the flag calcView could return early when the view is at rest, and m_fFrameTime
    // would not be a fresh measurement.
    m_bRedraw = true;
    calcView();
    // Leaves half a frame time plus 1 ms of slack between frames: a frame of 20 ms gives an
    // interval of 31 ms.
    m_fTimerInterval = m_pViewLabel->m_fFrameTime * 1.5f + 1.0f;
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    loadSettings();
    HDRInfoDialog::showEvent(event);
}

void HDRPanoramaView::calcView()
{
    // The time step is the nominal interval, not the time really elapsed. Speeds count per 30 ms,
    // so k = 30 moves by one full speed value and k = 60 by two.
    const float k = m_fTimerInterval;
    const double start = GUI::WidgetClockMs();
    // Nothing moves: no frame.
    if (std::fabs(m_fZoom - m_fZoomTarget) < 0.01f && std::fabs(m_fYawSpeed) < 0.0001f &&
        std::fabs(m_fPitchSpeed) < 0.0001f && !m_bRedraw && !m_bAuto)
        return;

    m_fYaw += k * m_fYawSpeed / 30.0f;
    m_fPitch += k * m_fPitchSpeed / 30.0f;
    // The limit is a quarter turn, straight up or down. The speed is cleared there too, or it
    // would keep pressing against the limit and keep frames coming.
    if (m_fPitch <= -kPitchLimit) {
        m_fPitch = -kPitchLimit;
        m_fPitchSpeed = 0.0f;
    } else if (m_fPitch >= kPitchLimit) {
        m_fPitch = kPitchLimit;
        m_fPitchSpeed = 0.0f;
    }
    if (m_bAuto) {
        m_iAutoStep += 2;
        const float a = 1.3f * float(m_iAutoStep), b = 1.2f * float(m_iAutoStep);
        // The tour overwrites the direction computed above with slow waves. Pitch stays within
        // 0.24 either way, so it needs no clamp. The step grows by 2 per tick and is scaled by k,
        // which keeps the pace the same for different intervals.
        m_fYaw = kPi * (0.7721f * std::cos(a * 0.000179f * k / 30.0f) + std::sin(a * 0.000473f * k / 30.0f));
        m_fPitch = 0.12f * (std::sin(b * 0.0017f * k / 30.0f) + std::cos(b * 0.0037f * k / 30.0f));
    } else {
        // Takes 5 % off the speeds per 30 ms. The starting yaw speed of 0.003 falls below the
        // 0.0001 rest threshold after about 66 such steps, roughly two seconds.
        const float decay = 1.0f - 0.05f * k / 30.0f;
        m_fYawSpeed *= decay;
        m_fPitchSpeed *= decay;
    }
    // Closes a tenth of the gap per 30 ms: from 1.3 towards 1.0 the zoom goes to 1.27, then 1.243.
    // It only approaches the target, which is why the rest test above allows 0.01.
    m_fZoom += (m_fZoomTarget - m_fZoom) * 0.1f * k / 30.0f;

    int width = 0, height = 0;
    const quint16 *image = m_pHost ? m_pHost->displayImageBuffer(&width, &height) : nullptr;
    unsigned int *view = nullptr;
    try {
        m_bufView.Create(size_t(m_iViewWidth) * size_t(m_iViewHeight));
        view = m_bufView.GetData();
    } catch (const std::bad_alloc &) {
        // If memory runs out the frame is skipped, the label keeps its last picture and the timer
        // runs on.
        view = nullptr;
    }
    if (view && image && width > 0 && height > 0 &&
        MP_UI_CalcPanoramaView(m_fYaw, m_fPitch, m_fZoom, m_iViewWidth, m_iViewHeight, m_iViewWidth, width, height,
                               image, view) == 0) {
        // QImage wraps the buffer without copying it, so the pixmap has to be made before the next
        // frame overwrites m_bufView.
        const QImage frame(reinterpret_cast<const uchar *>(view), m_iViewWidth, m_iViewHeight, m_iViewWidth * 4,
                           QImage::Format_RGB32);
        const SThreadSafePixmap pixmap(&frame);
        m_pViewLabel->setPixmap(pixmap.pixmap);
        ++m_iFramesDrawn;
    }
    m_pViewLabel->m_fFrameTime = float(GUI::WidgetClockMs() - start);
    m_bRedraw = false;
}
