// The geometry painter: the modal window in which the user draws the areas
// (up to 32 positive and negative) that confine one operator, over the
// current image with the operator's weight mask. Every finished edit is
// written back into the operator's geometry picker at once.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "gui/CDialog.h"
#include "gui/HDRPositionPicker.h"

class CGePaBottomControls;
class CGePaTopControls;
class CGeometryLabel;
class CShortcutManager;
class IDockHost;
class QLabel;
class QShortcut;
class QTimer;

class CGeometryPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    // host: where the display image comes from (none: the view stays empty).
    explicit CGeometryPainter(QWidget *parent, IDockHost *host = nullptr);

    // Runs the window on the picker's 32 areas; true unless closed under
    // control. A null picker opens nothing and gives false. The picker is
    // not kept past the call.
    bool Show(HDRPositionPicker *picker, const QString &caption);
    // Renders and updates the view while the window is shown; false otherwise.
    bool Refresh();
    void CreateShortcuts(CShortcutManager *manager);

    // What the view, the areas and the panels read.
    const quint16 *DisplayImage(int *width, int *height) const;
    bool IsPointerInside() const { return m_bPointerInside; }
    int DisplayMode() const;
    float DisplayStrength() const;
    HDRPositionPicker *Picker() const { return m_pPicker; }
    CGeometryLabel *Label() const { return m_pLabel; }
    CGePaTopControls *TopControls() const { return m_pTop; }
    CGePaBottomControls *BottomControls() const { return m_pBottom; }
    QLabel *Caption() const { return m_pCaption; }
    QShortcut *MoveShortcut(int id) const { return id >= 0 && id < 12 ? m_apMoves[id] : nullptr; }
    QTimer *Timer() const { return m_pTimer; }

    // The display image instead of the host's (tests; empty: the host's).
    static std::function<const quint16 *(int *width, int *height)> s_displayImage;
    // Tests answer the window here instead of running it modally (empty: run it).
    static std::function<GUI::CDialog::EReturnValue(CGeometryPainter &)> s_modalAnswer;

public slots:
    void OnUpdate();
    void OnUpdateGeometry();
    void OnReset();
    void OnMoveGeometry(int id);
    void OnFinish();
    void OnTimer();
    void OnSelectionChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void RunRefresh();
    void BlockShortcuts(bool block);

    int m_iWidth = 0;
    int m_iHeight = 0;
    double m_dClock = 0.0;
    bool m_bShortcutsCreated = false;
    bool m_bPointerInside = false;
    // Held only while Show runs: the operator may go while the window is closed.
    QPointer<HDRPositionPicker> m_pPicker;
    IDockHost *m_pHost = nullptr;
    CGeometryLabel *m_pLabel = nullptr;
    QLabel *m_pCaption = nullptr;
    CGePaTopControls *m_pTop = nullptr;
    CGePaBottomControls *m_pBottom = nullptr;
    QShortcut *m_apMoves[12] = {};
    QTimer *m_pTimer = nullptr;
};
