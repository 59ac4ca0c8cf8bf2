// The sequence player window, its playback settings and its frame pairs.
#include "tools/CSequencePlayer.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "gui/CSlider.h"
#include "gui/HDRSlider.h"
#include "gui/theme_icons.h"
#include "gui/widget_clock.h"
#include "session/session.h"
#include "tools/CSePlBottomControls.h"
#include "tools/CSePlTopControls.h"
#include "tools/CSequenceImageLabel.h"
#include "tools/CSequenceTimelineLabel.h"

namespace {

// Median of three: the bounds may come in either order.
float clampMedian(float v, float a, float b)
{
    // With v = 7 and the bounds 5 and 1 this gives max(1, min(7, 5)) = 5.
    return std::max(std::min(a, b), std::min(v, std::max(a, b)));
}

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

constexpr float kRefreshMs = 50.0f;  // the picture is rebuilt at most this often
// Ticks come more often than picture rebuilds, so the playhead moves smoothly while the costlier
// blend runs on about every fifth tick.
constexpr int kTickMs = 10;
const char *const kGroove = "stop:0 #3f3f3f, stop:1 #dfdfdf";

} // namespace

// ------------------------------------------------------------ settings

void SSequencePlayState::SetSpeedRange(int frameCount)
{
    // At the default speed the whole sequence takes 2.5 seconds, unless a limit applies. 25 frames
    // give q = 10, hence a minimum of 1, a maximum of 50 and a default of 10; 5 frames give 0.4,
    // 10 and 2.
    const float q = float(frameCount) / 2.5f;
    fSpeedMin = clampMedian(q * 0.2f, 0.2f, 1.0f);
    fSpeedMax = clampMedian(q * 5.0f, 5.0f, 500.0f);
    fSpeedDefault = clampMedian(q, fSpeedMin, fSpeedMax);
    // A fresh state has speed 0, which counts as not chosen yet. No minimum lies below 0.2, so a
    // speed chosen earlier is kept and only clamped to the new range.
    if (fSpeed < 0.2f)
        fSpeed = fSpeedDefault;
    fSpeed = clampMedian(fSpeed, fSpeedMin, fSpeedMax);
}

float SSequencePlayState::SpeedToRelative(float speed) const
{
    const float range = fSpeedMax - fSpeedMin;
    // Avoids a division by zero when the range is empty; the negated test also catches NaN.
    if (!(range > 0.0f))
        return 0.0f;
    return clampMedian((clampMedian(speed, fSpeedMin, fSpeedMax) - fSpeedMin) / range, 0.0f, 1.0f);
}

float SSequencePlayState::RelativeToSpeed(float relative) const
{
    // Inverse of SpeedToRelative: with a range of 1 to 50, position 0.5 gives 25.5. The outer
    // clamp takes up rounding at the ends.
    return clampMedian(fSpeedMin + (fSpeedMax - fSpeedMin) * clampMedian(relative, 0.0f, 1.0f), fSpeedMin,
                       fSpeedMax);
}

bool SSequencePlayState::IsDefault() const
{
    // The speed may differ by one percent of its range, because it passes through whole slider
    // positions. Direction and position don't count as settings here.
    return eMode == SSequencePlayModes::ePINGPONG && bBlendEnabled &&
           std::fabs(fSpeed - fSpeedDefault) <= 0.01f * (fSpeedMax - fSpeedMin) &&
           std::fabs(fBlendWeight - 0.75f) <= 0.01f;
}

void SSequenceFrames::SetPosition(float position, int frameCount)
{
    // uSteps stays 0 until showEvent has seen a series with at least two frames, so before that
    // the pair is left alone.
    if (frameCount < 2 || uSteps == 0)
        return;
    const unsigned n = unsigned(frameCount);
    const float p = std::max(0.0f, position);
    // Each transition between two frames has 255 steps. With 3 frames uSteps is 511: position 0.25
    // gives k = 127, so frames 0 and 1 with blend 127/256; position 0.5 gives k = 255, so frames 1
    // and 2 with blend 0.
    const unsigned k = std::min(uSteps, unsigned(p * float(uSteps)));
    uFrameA = std::min(n - 1, k / 255);
    uFrameB = std::min(n - 1, k / 255 + 1);
    if (uFrameA < uFrameB) {
        // The share ends at 254/256 within a pair; the next step makes the old frame B the new
        // frame A with blend 0.
        fBlend = float(k % 255) / 256.0f;
    } else {
        // The end of the sequence: the last frame alone.
        uFrameA = n - 2;
        // Both indices were capped to the last frame, which IsValid would reject. Stepping A back
        // keeps A below B, and blend 1 still shows the last frame alone.
        uFrameB = n - 1;
        fBlend = 1.0f;
    }
}

// ------------------------------------------------------------ the window

CSequencePlayer::CSequencePlayer(QWidget *parent, CSession *session) : GUI::CDialog(parent), m_pSession(session)
{
    setObjectName(QStringLiteral("sequence_player_window"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1920, 1080);
    // The window takes 80 percent of the screen, so 1920 x 1080 gives 1536 x 864 and a film strip
    // 54 pixels high.
    m_iWidth = int(double(screenSize.width()) * 0.8);
    m_iHeight = int(double(screenSize.height()) * 0.8);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Sequence Player"));

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTopControls = new CSePlTopControls(this);
    layout->addWidget(m_pTopControls);
    layout->addSpacing(17);
    m_pImageLabel = new CSequenceImageLabel(this);
    m_pImageLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_pImageLabel, 1);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    static const char *const modeIcons[3] = {"SequenceFlipFlop", "SequenceForward", "SequenceBackward"};
    const QString modeTips[3] = {tr("tooltip Sequence Player Window Mode PingPong"),
                                 tr("tooltip Sequence Player Window Mode Forward"),
                                 tr("tooltip Sequence Player Window Mode Backward")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(34, 34);
        button->setCheckable(true);
        button->setIcon(GUI::ThemeIcon(modeIcons[i]));
        button->setToolTip(richToolTip(modeTips[i]));
        // The button id doubles as the EPlayMode value: OnModeChanged casts it to the mode and
        // UpdateControls looks the button up by it. Icons and tips must therefore keep the order
        // of the enum.
        m_pModeGroup->addButton(button, i);
        m_pModeButtons[i] = button;
        row->addWidget(button);
    }
    row->addSpacing(34);
    m_pPlayButton = new QPushButton(this);
    m_pPlayButton->setFixedSize(68, 34);
    m_pPlayButton->setIcon(GUI::ThemeIcon(QStringLiteral("SequencePlay")));
    m_pPlayButton->setCheckable(false);
    m_pPlayButton->setToolTip(richToolTip(tr("tooltip Sequence Player Window Play Pause")));
    row->addWidget(m_pPlayButton);
    row->addSpacing(34);
    m_pSpeedSlider = new HDRSlider(this, tr("Geschwindigkeit"), tr("-"), tr("+"), false);
    m_pSpeedSlider->setSpinBoxVisible(false);
    m_pSpeedSlider->setTracking(true);
    m_pSpeedSlider->setFixedWidth(136);
    m_pSpeedSlider->setGrooveGradient(QString::fromLatin1(kGroove));
    m_pSpeedSlider->setToolTip(richToolTip(tr("tooltip Sequence Player Window Speed")));
    row->addWidget(m_pSpeedSlider);
    row->addStretch(1);
    layout->addLayout(row);

    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    m_pTimelineLabel->setFixedHeight(m_iHeight / 16);
    m_pTimelineLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout->addWidget(m_pTimelineLabel);
    layout->addSpacing(17);
    m_pBottomControls = new CSePlBottomControls(this);
    layout->addWidget(m_pBottomControls);

    connect(m_pTopControls, &CSePlTopControls::SigUpdate, this, &CSequencePlayer::OnUpdate);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
    connect(m_pTopControls, &CSePlTopControls::SigUpdateTimeline, m_pTimelineLabel,
            &CSequenceTimelineLabel::OnUpdateTimeline);
    // idPressed comes from a press and not from setChecked, so UpdateControls can check a button
    // without calling OnModeChanged again.
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    connect(m_pPlayButton, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    connect(m_pSpeedSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);

    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);
    m_pTimer->stop();
    // Has to come last, as it reaches into the mode buttons, the slider and both control bars. The
    // timer stays stopped until showEvent.
    UpdateControls();
}

CExposureSeries *CSequencePlayer::Series() const
{
    // Asked from the session on each call instead of being kept, so a replaced series is picked up
    // without notice to the player.
    return m_pSession ? m_pSession->series() : nullptr;
}

int CSequencePlayer::FrameCount() const
{
    const CExposureSeries *series = Series();
    return series ? int(series->m_exposures.size()) : 0;
}

void CSequencePlayer::FrameSize(int *width, int *height) const
{
    // Without a series both sizes become 0, and either pointer may be null.
    const CExposureSeries *series = Series();
    const bool preview = ExposurePreviewMode();
    int w = 0, h = 0;
    if (series) {
        w = preview ? series->m_iPreviewWidth : series->m_iWidth;
        h = preview ? series->m_iPreviewHeight : series->m_iHeight;
    }
    if (width)
        *width = std::max(0, w);
    if (height)
        *height = std::max(0, h);
}

void CSequencePlayer::Reset()
{
    // Speed 0 makes the next SetSpeedRange pick the default, and uSteps 0 makes SetPosition do
    // nothing until the window is shown again. Widgets and timer are not touched here.
    m_sState = SSequencePlayState();
    m_sFrames = SSequenceFrames();
    m_bPlaying = false;
    m_fRefreshMs = 0.0f;
}

void CSequencePlayer::Refresh()
{
    // The pair must be computed first, because UpdateImage reads it through Frames().
    m_sFrames.SetPosition(m_sState.fPositionRel, FrameCount());
    m_pImageLabel->UpdateImage();
    m_pTimelineLabel->UpdateTimeline();
}

void CSequencePlayer::UpdateControls()
{
    if (QAbstractButton *mode = m_pModeGroup->button(int(m_sState.eMode)))
        mode->setChecked(true);
    const int minimum = m_pSpeedSlider->minimum(), maximum = m_pSpeedSlider->maximum();
    m_pSpeedSlider->setValueSilently(minimum +
                                     int(std::lround(double(maximum - minimum) *
                                                     double(m_sState.SpeedToRelative(m_sState.fSpeed)))));
    QPushButton *blend = m_pTopControls->BlendButton();
    // Keeps setChecked from emitting signals while the settings are copied to the button. The
    // earlier blocking state is put back, so an outer block survives.
    const bool blocked = blend->blockSignals(true);
    blend->setChecked(m_sState.bBlendEnabled);
    blend->blockSignals(blocked);
    m_pTopControls->WeightSlider()->SetValueRelative(m_sState.fBlendWeight, true);
    m_pBottomControls->DefaultButton()->setEnabled(!m_sState.IsDefault());
}

void CSequencePlayer::OnUpdate(bool bUpdateControls)
{
    std::cout << "CSequencePlayer::OnUpdate: " << bUpdateControls << std::endl;
    Refresh();
    if (bUpdateControls)
        UpdateControls();
}

void CSequencePlayer::OnTimer()
{
    if (!isVisible())
        return;
    const double now = GUI::WidgetClockMs();
    // Playback follows the measured time and not the nominal tick length, so late ticks don't slow
    // the film down.
    const float t = float(now - m_dLastTick);
    m_dLastTick = now;
    if (m_bPlaying && !m_pTimelineLabel->IsDragging()) {
        // For 25 frames at speed 10, a tick of 10 ms moves the position by 0.00004 x 10 x 10 =
        // 0.004, so the full run takes 250 ticks. Dragging on the strip holds playback without
        // changing m_bPlaying.
        float v = m_sState.fPositionRel + m_sFrames.fStepPerMs * m_sState.fSpeed * t * m_sState.fDirection;
        // Ping-pong turns round and the clamp below drops the overshoot; the other modes jump to
        // the opposite end. The tests are strict, so a position of exactly 1 or 0 is still shown,
        // and a jump to 0 doesn't trigger the second test.
        if (v > 1.0f) {
            if (m_sState.eMode == ePINGPONG)
                m_sState.fDirection = -1.0f;
            else
                v = 0.0f;
        }
        if (v < 0.0f) {
            if (m_sState.eMode == ePINGPONG)
                m_sState.fDirection = 1.0f;
            else
                v = 1.0f;
        }
        m_sState.fPositionRel = clampMedian(v, 0.0f, 1.0f);
    }
    bool rebuild = false;
    // Time is collected while paused too, so scrubbed positions still reach the picture.
    m_fRefreshMs += t;
    if (m_fRefreshMs >= kRefreshMs) {
        // Carries the remainder over: 53 ms collected leaves 3 ms for the next interval, which
        // keeps the average rate.
        m_fRefreshMs = std::max(0.0f, m_fRefreshMs - kRefreshMs);
        rebuild = true;
    }
    // Runs on each visible tick, not just during playback; this is where a position stored by
    // OnSequencePosRel becomes a frame pair.
    m_sFrames.SetPosition(m_sState.fPositionRel, FrameCount());
    if (rebuild)
        m_pImageLabel->UpdateImage();
    m_pTimelineLabel->UpdateTimeline();
}

void CSequencePlayer::OnDefault()
{
    m_sState.fSpeed = m_sState.fSpeedDefault;
    m_sState.bBlendEnabled = true;
    m_sState.eMode = ePINGPONG;
    m_sState.fBlendWeight = 0.75f;
    // Position and sense of travel are kept, so resetting the settings doesn't make the film jump.
    m_sState.fDirection = m_sState.fDirection >= 0.0f ? 1.0f : -1.0f;
    Refresh();
    UpdateControls();
}

void CSequencePlayer::OnFinish()
{
    accept();
}

void CSequencePlayer::OnPlay()
{
    m_bPlaying = !m_bPlaying;
    // Without a new starting time, the time since the last tick would count as playback.
    if (m_bPlaying)
        m_dLastTick = GUI::WidgetClockMs();
    Refresh();
    UpdateControls();
}

void CSequencePlayer::OnModeChanged(int iButtonIdx)
{
    // An id outside the three modes changes nothing, but picture and controls are still refreshed.
    if (iButtonIdx >= 0 && iButtonIdx <= 2) {
        const float old = m_sState.fDirection;
        m_sState.eMode = EPlayMode(iButtonIdx);
        if (m_sState.eMode == eFORWARD)
            m_sState.fDirection = 1.0f;
        else if (m_sState.eMode == eBACKWARD)
            m_sState.fDirection = -1.0f;
        else
            m_sState.fDirection = old >= 0.0f ? 1.0f : -1.0f;
    }
    Refresh();
    UpdateControls();
}

void CSequencePlayer::OnSpeedUpdated()
{
    const int minimum = m_pSpeedSlider->minimum(), maximum = m_pSpeedSlider->maximum();
    // An empty slider range counts as position 0 and avoids a division by zero.
    const float relative =
        maximum > minimum ? clampMedian(float(m_pSpeedSlider->value() - minimum) / float(maximum - minimum), 0.0f, 1.0f)
                          : 0.0f;
    m_sState.fSpeed = m_sState.RelativeToSpeed(relative);
    Refresh();
    UpdateControls();
}

// Without a valid pair the request is dropped, so clicks on the strip can't move the position when
// there is nothing to play.
void CSequencePlayer::OnSequencePosRel(float fPosRel)
{
    // Shown by the next tick.
    if (m_sFrames.IsValid(FrameCount()))
        m_sState.fPositionRel = clampMedian(fPosRel, 0.0f, 1.0f);
}

void CSequencePlayer::showEvent(QShowEvent *event)
{
    // The series may have changed while the window was hidden, so everything derived from it is
    // built anew and playback starts paused. The settings and the position in m_sState are kept.
    m_fRefreshMs = 0.0f;
    m_bPlaying = false;
    m_sFrames = SSequenceFrames();
    const int n = FrameCount();
    if (n >= 2) {
        m_sState.SetSpeedRange(n);
        const int minimum = m_pSpeedSlider->minimum(), maximum = m_pSpeedSlider->maximum();
        // Needs the range from SetSpeedRange, which also supplies the default speed.
        m_pSpeedSlider->setDefaultValue(
            minimum + int(std::lround(double(maximum - minimum) * double(m_sState.SpeedToRelative(m_sState.fSpeedDefault)))));
        // 255 steps for each of the n - 1 transitions plus one for the end: 2 frames give 256, 3
        // give 511. It must be set before Refresh, since SetPosition returns early while it is 0.
        m_sFrames.uSteps = unsigned(n) * 255u - 254u;
        // At speed 1 one second advances the position by 1/n, which is one frame of n.
        m_sFrames.fStepPerMs = 0.001f / float(n);
        Refresh();
        UpdateControls();
        // Only marks the strip as outdated; the Refresh that follows renders it.
        m_pTimelineLabel->OnUpdateTimeline();
    }
    Refresh();
    UpdateControls();
    // Taken right before the start, so that the first tick doesn't count the time spent hidden.
    m_dLastTick = GUI::WidgetClockMs();
    m_pTimer->start(kTickMs);
    setFocus();
    GUI::CDialog::showEvent(event);
}

void CSequencePlayer::hideEvent(QHideEvent *event)
{
    // No rendering is needed while hidden; showEvent starts the timer again.
    m_pTimer->stop();
    GUI::CDialog::hideEvent(event);
}
