// The sequence player: plays the exposures of the current series as a short
// film (cross-fades, ping-pong, forward or backward, adjustable speed, frames
// weighted by their fusion maps), with a film strip below for scrubbing.
// It only reads the series.
#pragma once

#include "gui/CDialog.h"

class CSePlBottomControls;
class CSePlTopControls;
class CSequenceImageLabel;
class CSequenceTimelineLabel;
class CSession;
class CExposureSeries;
class HDRSlider;
class QButtonGroup;
class QPushButton;
class QTimer;

struct SSequencePlayModes
{
    enum EPlayMode { ePINGPONG = 0, eFORWARD = 1, eBACKWARD = 2 };
};

// The playback settings.
struct SSequencePlayState
{
    SSequencePlayModes::EPlayMode eMode = SSequencePlayModes::ePINGPONG;
    bool bBlendEnabled = true;
    float fSpeed = 0.0f;          // frames per second
    float fDirection = 1.0f;      // +1 or -1
    float fPositionRel = 0.0f;    // 0..1 over the whole sequence
    float fBlendWeight = 0.75f;   // weighting by the fusion maps, 0..1
    float fSpeedMin = 0.2f;
    float fSpeedMax = 500.0f;
    float fSpeedDefault = 0.0f;

    // The speed range for n frames (n >= 2); brings the speed into it.
    void SetSpeedRange(int frameCount);
    // Slider position 0..1 of a speed, and the speed of a position.
    float SpeedToRelative(float speed) const;
    float RelativeToSpeed(float relative) const;
    bool IsDefault() const;
};

// The pair of frames a position shows.
struct SSequenceFrames
{
    unsigned int uFrameA = 0;
    unsigned int uFrameB = 0;
    float fBlend = 0.0f;          // share of frame B
    float fStepPerMs = 0.0f;      // position change per ms at speed 1
    unsigned int uSteps = 0;      // positions of the sequence: n x 255 - 254

    // For a sequence of n frames (n < 2 leaves the pair as it is).
    void SetPosition(float position, int frameCount);
    bool IsValid(int frameCount) const
    {
        return uFrameA < uFrameB && int(uFrameB) < frameCount;
    }
};

class CSequencePlayer : public GUI::CDialog, public SSequencePlayModes
{
    Q_OBJECT
public:
    // session: where the series comes from (none: nothing to play).
    explicit CSequencePlayer(QWidget *parent, CSession *session = nullptr);

    // Every setting back to its start value (a new project).
    void Reset();

    // What the labels and controls read.
    CExposureSeries *Series() const;
    // Frames of the series (0 without one).
    int FrameCount() const;
    // The series' image size (preview or full size as the session works).
    void FrameSize(int *width, int *height) const;
    const SSequencePlayState &State() const { return m_sState; }
    SSequencePlayState &State() { return m_sState; }
    const SSequenceFrames &Frames() const { return m_sFrames; }
    bool IsPlaying() const { return m_bPlaying; }
    CSequenceImageLabel *ImageLabel() const { return m_pImageLabel; }
    CSequenceTimelineLabel *TimelineLabel() const { return m_pTimelineLabel; }
    CSePlTopControls *TopControls() const { return m_pTopControls; }
    CSePlBottomControls *BottomControls() const { return m_pBottomControls; }
    HDRSlider *SpeedSlider() const { return m_pSpeedSlider; }
    QPushButton *PlayButton() const { return m_pPlayButton; }
    QPushButton *ModeButton(int mode) const { return mode >= 0 && mode < 3 ? m_pModeButtons[mode] : nullptr; }
    QTimer *Timer() const { return m_pTimer; }
    // Refreshes the controls from the settings.
    void UpdateControls();

public slots:
    void OnUpdate(bool bUpdateControls);
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnModeChanged(int iButtonIdx);
    void OnSpeedUpdated();
    void OnSequencePosRel(float fPosRel);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Frame pair from the position, picture and strip.
    void Refresh();

    CSession *m_pSession = nullptr;  // not owned
    int m_iWidth = 0;
    int m_iHeight = 0;
    bool m_bPlaying = false;
    double m_dLastTick = 0.0;        // ms of the widget clock
    float m_fRefreshMs = 0.0f;
    SSequencePlayState m_sState;
    SSequenceFrames m_sFrames;
    QTimer *m_pTimer = nullptr;
    CSequenceImageLabel *m_pImageLabel = nullptr;
    CSequenceTimelineLabel *m_pTimelineLabel = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QPushButton *m_pPlayButton = nullptr;
    QPushButton *m_pModeButtons[3] = {};
    HDRSlider *m_pSpeedSlider = nullptr;
    CSePlTopControls *m_pTopControls = nullptr;
    CSePlBottomControls *m_pBottomControls = nullptr;
};
