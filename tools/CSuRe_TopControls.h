// The full-resolution compare window's top row: the four arrangements, the
// overview map ("radar") toggle, the magnifier toggle and its two placements.
#pragma once

#include "gui/section_frames.h"

class CSRCompareWindow;
class QButtonGroup;
class QPushButton;

class CSuRe_TopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSuRe_TopControls(CSRCompareWindow *window);

    // Display mode 1, sampling 0, zoom mode 0, radar on, magnifier off.
    void Reset();
    // Shows the state on the buttons (signals blocked).
    void UpdateControls();
    static bool IsSideBySide(int displayMode) { return displayMode == 2 || displayMode == 3; }
    bool IsSideBySide() const { return IsSideBySide(m_iDisplayMode); }

    int m_iDisplayMode = 1;
    int m_iSampling = 0;
    int m_iZoomMode = 0;
    bool m_bRadarEnabled = true;
    bool m_bZoomEnabled = false;

    QPushButton *DisplayButton(int mode) const;
    QPushButton *RadarButton() const { return m_pRadarButton; }
    QPushButton *ZoomButton() const { return m_pZoomButton; }
    QPushButton *ZoomModeButton(int mode) const { return mode == 0 || mode == 1 ? m_apZoomMode[mode] : nullptr; }

signals:
    void SigUpdate(quint32 uiUpdateFlags);
    void SigDisplayModeChanged();

public slots:
    void OnDisplayModeChanged(int iDisplayMode);
    void OnRadarEnabled(bool bState);
    void OnZoomEnabled(bool bState);
    void OnZoomModeChanged(int iZoomMode);

private:
    CSRCompareWindow *m_pWindow;
    QButtonGroup *m_pDisplayGroup = nullptr;
    QButtonGroup *m_pZoomGroup = nullptr;
    QPushButton *m_pRadarButton = nullptr;
    QPushButton *m_pZoomButton = nullptr;
    QPushButton *m_apZoomMode[2] = {};
};
