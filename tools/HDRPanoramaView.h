// The panorama viewer: the shown result taken as an equirectangular 360 x
// 180-degree panorama, turned like a joystick by dragging (the distance from
// the press point sets the turning speed, which dies away after release),
// zoomed with the wheel, or toured automatically. The drag inversions are
// kept in "panorama.ini".
#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QSize>

#include "engine/helper_buffers.h"
#include "gui/HDRInfoDialog.h"

class IDockHost;
class QPushButton;
class QTimer;

// The mouse-sensitive frame around the view; it never scrolls.
class panoviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit panoviewQScrollArea(QWidget *parent = nullptr);

signals:
    void wheelZoom(qint32 delta);
    // Press point minus the pointer, while a button is held.
    void cursorDrag(qint32 dx, qint32 dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_iPressX = 0;
    int m_iPressY = 0;
};

// The view; remembers how long the last frame took to draw.
class panoviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit panoviewQLabel(QWidget *parent = nullptr);
    ~panoviewQLabel() override;

    float m_fFrameTime = 1000.0f;  // ms
};

class HDRPanoramaView : public HDRInfoDialog
{
    Q_OBJECT
public:
    // host: where the shown image comes from (none: nothing is drawn).
    explicit HDRPanoramaView(QWidget *parent, IDockHost *host = nullptr);
    ~HDRPanoramaView() override;

    // The view for a screen: twice as wide as high, sides multiples of 32,
    // shrunk in steps of 5 % of the width until it is lower than the screen.
    static QSize ViewSize(const QSize &screen);

    void loadSettings();
    void saveSettings();

    // What tests and the window read.
    int viewWidth() const { return m_iViewWidth; }
    int viewHeight() const { return m_iViewHeight; }
    float yaw() const { return m_fYaw; }
    float pitch() const { return m_fPitch; }
    float yawSpeed() const { return m_fYawSpeed; }
    float pitchSpeed() const { return m_fPitchSpeed; }
    float zoom() const { return m_fZoom; }
    float zoomTarget() const { return m_fZoomTarget; }
    bool isAuto() const { return m_bAuto; }
    float timerInterval() const { return m_fTimerInterval; }
    // Frames drawn since construction.
    int framesDrawn() const { return m_iFramesDrawn; }
    panoviewQScrollArea *scrollArea() const { return m_pScrollArea; }
    panoviewQLabel *viewLabel() const { return m_pViewLabel; }
    QPushButton *autoButton() const { return m_pAutoButton; }
    QPushButton *invertVerticalButton() const { return m_pInvertVerticalButton; }
    QPushButton *invertHorizontalButton() const { return m_pInvertHorizontalButton; }
    QTimer *timer() const { return m_pTimer; }
    // Sets the zoom and its target (tests).
    void setZoom(float zoom)
    {
        m_fZoom = zoom;
        m_fZoomTarget = zoom;
    }
    // Sets the view direction (tests; the motion formulas own it otherwise).
    void setDirection(float yaw, float pitch, float yawSpeed, float pitchSpeed)
    {
        m_fYaw = yaw;
        m_fPitch = pitch;
        m_fYawSpeed = yawSpeed;
        m_fPitchSpeed = pitchSpeed;
    }

public slots:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void stopTour();
    QString settingsFile() const;

    IDockHost *m_pHost = nullptr;  // not owned
    panoviewQScrollArea *m_pScrollArea = nullptr;
    panoviewQLabel *m_pViewLabel = nullptr;
    QPushButton *m_pResetButton = nullptr;
    QPushButton *m_pInvertVerticalButton = nullptr;
    QPushButton *m_pInvertHorizontalButton = nullptr;
    QPushButton *m_pAutoButton = nullptr;
    QPushButton *m_pExitButton = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    float m_fYaw = -1.57f;
    float m_fPitch = 0.0f;
    float m_fYawSpeed = 0.003f;    // radians per 30 ms
    float m_fPitchSpeed = 0.0f;
    float m_fZoom = 1.3f;
    float m_fZoomTarget = 1.0f;
    bool m_bRedraw = true;
    bool m_bAuto = false;
    int m_iAutoStep = 0;
    bool m_bInvertVertical = false;
    bool m_bInvertHorizontal = false;
    float m_fTimerInterval = 1.0f;  // ms; also the time step of the motion
    int m_iFramesDrawn = 0;
    // The frame is drawn here, not into the core's shared scratch block,
    // which the kernels use. Grows only.
    Helper::CGrowingBuffer<unsigned int> m_bufView;
};
