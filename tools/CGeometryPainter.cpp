// The geometry painter window (see the header).
#include "tools/CGeometryPainter.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <iostream>

#include "app/CShortcutManager.h"
#include "engine/engine_settings.h"
#include "gui/HDRSlider.h"
#include "gui/dock_host.h"
#include "gui/security_query.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tools/CGePaBottomControls.h"
#include "tools/CGePaTopControls.h"
#include "tools/CGeometryLabel.h"

// Runs the modal window that edits the areas of one operator's geometry control. Show loads the
// areas and remembers the control by operator index, row and operator id; HasControl checks these
// before anything is written back. Changed shapes go through OnUpdateGeometry to the session,
// whose next chain run returns through Refresh, while changes of the view alone go straight to
// RunRefresh. The timer and the label's expected size are set in showEvent and taken back in
// hideEvent. Whether the pointer is inside decides if mask, overlay and shortcuts are active.
std::function<const quint16 *(int *, int *)> CGeometryPainter::s_displayImage;
// When set, this is called in place of the modal dialog, with the areas already loaded.
std::function<GUI::CDialog::EReturnValue(CGeometryPainter &)> CGeometryPainter::s_modalAnswer;

CGeometryPainter::CGeometryPainter(QWidget *parent, CSession *session, IDockHost *host)
    : GUI::CDialog(parent), m_pSession(session), m_pHost(host)
{
    setObjectName(QStringLiteral("geometry_painter_window"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the fallback size gives a window of 1536 x 864.
    const QSize screenSize = screen ? screen->size() : QSize(1920, 1080);
    m_iWidth = int(screenSize.width() * 0.8);
    m_iHeight = int(screenSize.height() * 0.8);
    setFixedSize(m_iWidth, m_iHeight);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Geometry Painter"));

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pCaption = new QLabel(this);
    QFont font = m_pCaption->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setUnderline(true);
    m_pCaption->setFont(font);
    m_pCaption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pCaption);
    layout->addSpacing(10);
    m_pTop = new CGePaTopControls(this);
    layout->addWidget(m_pTop);
    auto *row = new QHBoxLayout;
    m_pLabel = new CGeometryLabel(this);
    m_pLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Keeps the size of the shown pixmap from becoming the smallest size the layout may give the
    // label.
    m_pLabel->setMinimumSize(1, 1);
    row->addWidget(m_pLabel);
    layout->addLayout(row, 1);
    m_pBottom = new CGePaBottomControls(this);
    layout->addWidget(m_pBottom);

    connect(m_pTop, &CGePaTopControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pBottom, &CGePaBottomControls::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pLabel, &CGeometryLabel::SigUpdate, this, &CGeometryPainter::OnUpdate);
    connect(m_pTop, &CGePaTopControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    connect(m_pBottom, &CGePaBottomControls::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
    for (int i = 0; i < CGeometryLabel::kAreas; ++i) {
        connect(m_pLabel->Area(i), &CGeometry::SigUpdateGeometry, this, &CGeometryPainter::OnUpdateGeometry);
        connect(m_pLabel->Area(i), &CGeometry::SigSelectionChanged, this, &CGeometryPainter::OnSelectionChanged);
    }

    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CGeometryPainter::OnTimer);
    m_pTimer->stop();
    for (HDRSlider *s : {m_pTop->ShapeSlider(), m_pTop->SharpnessSlider(), m_pTop->IntensitySlider()})
        s->setValueRelative(0.5f);
    m_pBottom->ResetDisplay();

    if (session) {
        // Each run of the chain brings the operator's new weight over the new result.
        connect(session, &CSession::chainUpdated, this, [this] { Refresh(); });
        // Another chain, or operators added, removed or moved: the control
        // opened on is no longer known to be at its place.
        connect(session, &CSession::postProcessingChanged, this, &CGeometryPainter::ForgetControl);
        connect(session, &CSession::chainChanged, this, [this](CSession::ChainChange change, int, int) {
            if (change == CSession::ChainChange::Operators)
                ForgetControl();
        });
    }
}

// A set s_displayImage takes precedence over the host. Either pointer may be null, and without an
// image both sizes are reported as 0.
const quint16 *CGeometryPainter::DisplayImage(int *width, int *height) const
{
    int w = 0, h = 0;
    const quint16 *image = nullptr;
    if (s_displayImage)
        image = s_displayImage(&w, &h);
    else if (m_pHost)
        image = m_pHost->displayImageBuffer(&w, &h);
    if (width)
        *width = image ? w : 0;
    if (height)
        *height = image ? h : 0;
    return image;
}

int CGeometryPainter::DisplayMode() const { return m_pBottom ? m_pBottom->DisplayMode() : 0; }
float CGeometryPainter::DisplayStrength() const { return m_pBottom ? m_pBottom->DisplayStrength() : 0.5f; }

// Returns after the window has closed. Edits reach the session while it is open, so the result
// undoes nothing; it is false if the control has no geometry or the answer is eCONTROLLED_CLOSED.
bool CGeometryPainter::Show(int op, int row, const QString &caption)
{
    bool result = false;
    float areas[CSession::kGeometryAreas * CSession::kGeometryAreaValues];
    if (m_pSession && m_pSession->operatorGeometry(op, row, areas)) {
        m_iOperator = op;
        m_iRow = row;
        // The index alone may later mean another operator, so the id is kept with it. The lookup
        // relies on operatorGeometry having accepted op.
        m_uiOperatorId = m_pSession->postProcessing()->Operators()[size_t(op)].uiId;
        m_pCaption->setText(caption);
        LoadAreas(areas);
        const GUI::CDialog::EReturnValue answer = s_modalAnswer ? s_modalAnswer(*this) : GUI::CDialog::Show();
        result = answer != GUI::CDialog::eCONTROLLED_CLOSED;
        // From here on a late signal finds no control and writes nothing.
        ForgetControl();
    }
    std::cout << "CGeometryPainter::Show() -> Return value: " << (result ? 1 : 0) << std::endl;
    return result;
}

bool CGeometryPainter::HasControl() const
{
    if (!m_pSession || m_iOperator < 0 || !m_pSession->isOperatorGeometry(m_iOperator, m_iRow))
        return false;
    // Catches another operator at the same index: if operator 2 is removed and 3 moves up, the
    // index still fits but the id differs. The test above must come first, as it guards this
    // access.
    return m_pSession->postProcessing()->Operators()[size_t(m_iOperator)].uiId == m_uiOperatorId;
}

void CGeometryPainter::ForgetControl()
{
    m_iOperator = m_iRow = -1;
    m_uiOperatorId = 0;
}

// Each area picks its own eight values out of the whole array; null clears them all.
void CGeometryPainter::LoadAreas(const float *areas)
{
    for (int i = 0; i < CGeometryLabel::kAreas; ++i)
        m_pLabel->Area(i)->LoadShape(areas);
}

void CGeometryPainter::RunRefresh()
{
    // Must precede the repaint requests so that they show the new pixmap. If it returns false, the
    // label keeps the old one and the controls are still brought up to date.
    m_pLabel->Render();
    m_pTop->UpdateEnabled();
    m_pBottom->UpdateEnabled();
    update();
    m_pLabel->update();
}

bool CGeometryPainter::Refresh()
{
    // Chain runs can finish while the window is hidden; then there is nothing to render.
    if (!isVisible())
        return false;
    RunRefresh();
    return true;
}

void CGeometryPainter::OnUpdate() { RunRefresh(); }

void CGeometryPainter::OnUpdateGeometry()
{
    std::cout << "CGeometryPainter::OnUpdateGeometry" << std::endl;
    if (!HasControl())
        return;
    // The session always gets the full set of areas, not just the changed one. The zeros make sure
    // that no value is left undefined.
    float areas[CSession::kGeometryAreas * CSession::kGeometryAreaValues] = {};
    for (int i = 0; i < CGeometryLabel::kAreas; ++i)
        m_pLabel->Area(i)->StoreShape(areas);
    m_pSession->setOperatorGeometry(m_iOperator, m_iRow, areas);
}

void CGeometryPainter::OnReset()
{
    // Checked before asking, and again in OnUpdateGeometry, because the control can be forgotten
    // while the question is open.
    if (!HasControl())
        return;
    if (!GUI::SecurityQuery(this, tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien wirklich gelöscht werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    LoadAreas(nullptr);
    OnUpdateGeometry();
    RunRefresh();
}

void CGeometryPainter::OnMoveGeometry(int id)
{
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    if (id >= 0 && id < 12) {
        // The id holds step and direction: id 6 has the remainder 2, which is up, and lies in the
        // second group of four, so the area moves 5 pixels up.
        const int factor = id < 4 ? 1 : (id < 8 ? 5 : 10);
        m_pLabel->MoveSelected(kSteps[id % 4][0] * factor, kSteps[id % 4][1] * factor);
    }
    OnUpdateGeometry();
    RunRefresh();
}

void CGeometryPainter::OnFinish() { accept(); }

void CGeometryPainter::OnTimer()
{
    if (!HasControl() || !isVisible())
        return;
    // Uses the time really passed instead of the nominal 100 ms, so late ticks do not slow the
    // marker down.
    const double elapsed = MP_GetElapsedTime(m_dClock);
    m_dClock = MP_GetTime();
    m_pLabel->AdvancePhase(float(elapsed));
    // Only a repaint: the phase affects the overlay alone, so the costly Render is not needed.
    m_pLabel->update();
}

void CGeometryPainter::OnSelectionChanged() { m_pTop->ShowSelected(); }

void CGeometryPainter::showEvent(QShowEvent *event)
{
    int w = 0, h = 0;
    DisplayImage(&w, &h);
    // Must come before RunRefresh, since Render refuses an image that differs from the expected
    // size.
    m_pLabel->SetExpectedSize(w, h);
    // Restarted before the timer, so the first step does not include the time the window was
    // hidden.
    m_dClock = MP_GetTime();
    m_pTimer->start(100);
    RunRefresh();
    setFocus(Qt::OtherFocusReason);
    GUI::CDialog::showEvent(event);
}

void CGeometryPainter::hideEvent(QHideEvent *event)
{
    // An expected size of 0 x 0 makes Render return at once while the window is hidden.
    m_pLabel->SetExpectedSize(0, 0);
    m_pTimer->stop();
    GUI::CDialog::hideEvent(event);
}

// Blocking the signals keeps activated from being emitted, while the shortcuts themselves remain.
// A move slot is null if the manager supplied no shortcut for it.
void CGeometryPainter::BlockShortcuts(bool block)
{
    if (!m_bShortcutsCreated)
        return;
    for (QShortcut *s : m_apMoves)
        if (s)
            s->blockSignals(block);
    for (QShortcut *s : m_pBottom->Shortcuts())
        s->blockSignals(block);
}

void CGeometryPainter::enterEvent(QEnterEvent *event)
{
    // Set before RunRefresh, because the rendering asks for it when deciding on the mask.
    m_bPointerInside = true;
    BlockShortcuts(false);
    RunRefresh();
    GUI::CDialog::enterEvent(event);
}

void CGeometryPainter::leaveEvent(QEvent *event)
{
    // Entering a child widget is no leave.
    if (!geometry().contains(QCursor::pos())) {
        m_bPointerInside = false;
        BlockShortcuts(true);
        RunRefresh();
    }
    GUI::CDialog::leaveEvent(event);
}

void CGeometryPainter::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager || m_bShortcutsCreated)
        return;
    manager->setGroup(QStringLiteral("GeometryPainter"));
    static const char *const kMoves[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    for (int k = 0; k < 3; ++k)
        for (int d = 0; d < 4; ++d) {
            QShortcut *s = manager->createShortcut(this, QString::fromLatin1(kMoves[d]), k);
            if (!s)
                continue;
            s->setParent(this);
            s->setAutoRepeat(false);
            // Starts blocked; enterEvent releases it once the pointer is in the window.
            s->blockSignals(true);
            // Must match the decoding in OnMoveGeometry: k = 2 and d = 1 give 9, which is 10
            // pixels to the right.
            const int id = 4 * k + d;
            connect(s, &QShortcut::activated, this, [this, id] { OnMoveGeometry(id); });
            m_apMoves[id] = s;
        }
    // Prevents a second set of shortcuts and lets BlockShortcuts take effect.
    m_bShortcutsCreated = true;
    m_pBottom->CreateShortcuts(manager);
}
