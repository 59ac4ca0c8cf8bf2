// The geometry painter: the modal window in which the user draws the areas
// (up to 32 positive and negative) that confine one operator, over the
// current image with the operator's weight mask. The areas are the session's:
// the window opens on one geometry control of the live chain and writes every
// finished edit back through the session at once; it renders anew after each
// run of the chain.
#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

#include "gui/CDialog.h"

class CGePaBottomControls;
class CGePaTopControls;
class CGeometryLabel;
class CSession;
class CShortcutManager;
class IDockHost;
class QLabel;
class QShortcut;
class QTimer;

class CGeometryPainter : public GUI::CDialog
{
    Q_OBJECT
public:
    // session: whose live chain holds the areas (none: nothing opens);
    // host: where the display image comes from (none: the view stays empty).
    explicit CGeometryPainter(QWidget *parent, CSession *session = nullptr, IDockHost *host = nullptr);

    // Runs the window on the areas of control row of operator op of the
    // session's live chain; true unless closed under control. No session or
    // no geometry control there: nothing opens, false. The control is the
    // window's only while the call runs and while the chain keeps that
    // operator in its place (no other chain, no list edit).
    bool Show(int op, int row, const QString &caption);
    // Renders and updates the view while the window is shown; false otherwise.
    bool Refresh();
    void CreateShortcuts(CShortcutManager *manager);

    // What the view, the areas and the panels read.
    const quint16 *DisplayImage(int *width, int *height) const;
    bool IsPointerInside() const { return m_bPointerInside; }
    int DisplayMode() const;
    float DisplayStrength() const;
    // The operator and control row being edited, -1 when none.
    int Operator() const { return m_iOperator; }
    int Row() const { return m_iRow; }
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
    // Whether the control opened on is still there to be written.
    bool HasControl() const;
    void ForgetControl();
    void LoadAreas(const float *areas);

    int m_iWidth = 0;
    int m_iHeight = 0;
    double m_dClock = 0.0;
    bool m_bShortcutsCreated = false;
    bool m_bPointerInside = false;
    // Held only while Show runs: the operator may go while the window is closed.
    QPointer<CSession> m_pSession;
    int m_iOperator = -1;
    int m_iRow = -1;
    uint32_t m_uiOperatorId = 0;
    IDockHost *m_pHost = nullptr;
    CGeometryLabel *m_pLabel = nullptr;
    QLabel *m_pCaption = nullptr;
    CGePaTopControls *m_pTop = nullptr;
    CGePaBottomControls *m_pBottom = nullptr;
    QShortcut *m_apMoves[12] = {};
    QTimer *m_pTimer = nullptr;
};
