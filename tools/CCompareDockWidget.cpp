// The compare window (see the header).
#include "tools/CCompareDockWidget.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dock_host.h"
#include "gui/theme_icons.h"
#include "session/session.h"
#include "tools/CCompareLabel.h"
#include "tools/CLuminanceLabel.h"

namespace {

// Width and height of the docked window, and its smallest size when floating.
constexpr int kDefaultSize = 282;
constexpr int kButtonSize = 26;

QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

// The button belongs to the parent it is given. The caller connects it and puts it in a layout.
QPushButton *makeButton(QWidget *parent, bool checkable, const QString &tip)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setCheckable(checkable);
    b->setToolTip(tooltip(tip));
    return b;
}

} // namespace

// Builds three rows from top to bottom: orientation and flip buttons, the compare view, and the
// luminance controls. Host and session are only stored here. Reset() comes last because it uses
// widgets from all three rows.
CCompareDockWidget::CCompareDockWidget(QWidget *parent, IDockHost *host, CSession *session, Qt::WindowFlags flags)
    : QDockWidget(parent, flags), m_pHost(host), m_pSession(session)
{
    m_strTitle = tr("Compare Window");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(kDefaultSize, kDefaultSize);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);

    auto *orientationRow = new QHBoxLayout;
    orientationRow->addStretch(1);
    m_pOrientationGroup = new QButtonGroup(this);
    m_pOrientationGroup->setExclusive(true);
    const QString tips[4] = {tr("tooltip Compare Window Vertikal"), tr("tooltip Compare Window Horizontal"),
                             tr("tooltip Compare Window Diagonal1"), tr("tooltip Compare Window Diagonal2")};
    for (int i = 0; i < 4; ++i) {
        m_apOrientation[i] = makeButton(content, true, tips[i]);
        // The group id equals the array index, which OnOrientationChanged() and SelectIcons()
        // depend on.
        m_pOrientationGroup->addButton(m_apOrientation[i], i);
        orientationRow->addWidget(m_apOrientation[i]);
    }
    // Reacts to a press, not to a change of the checked state, so setChecked() in Reset() does not
    // call the slot.
    connect(m_pOrientationGroup, &QButtonGroup::idPressed, this, &CCompareDockWidget::OnOrientationChanged);
    orientationRow->addSpacing(10);
    m_pFlipButton = makeButton(content, true, tr("tooltip Compare Window Buffer Flip"));
    m_pFlipButton->setIcon(GUI::ThemeIcon(QStringLiteral("CompareBufferFlip")));
    // Fires on programmatic changes too, which is why Reset() blocks the signals of this button.
    connect(m_pFlipButton, &QPushButton::toggled, this, &CCompareDockWidget::OnFlipSide);
    orientationRow->addWidget(m_pFlipButton);
    orientationRow->addStretch(1);
    column->addLayout(orientationRow);

    m_pCompareLabel = new CCompareLabel(this);
    // The constructor receives the dock, but the widget then belongs to the content whose layout
    // holds it.
    m_pCompareLabel->setParent(content);
    m_pCompareLabel->setMinimumSize(100, 100);
    // The layout ignores the label's size hint, so the view takes the space that is left and does
    // not push the dock larger.
    m_pCompareLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pCompareLabel->setMouseTracking(true);
    connect(m_pCompareLabel, &CCompareLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    column->addWidget(m_pCompareLabel, 1);

    auto *luminanceRow = new QHBoxLayout;
    luminanceRow->addStretch(1);
    m_pLuminanceButton = makeButton(content, true, tr("tooltip Compare Window Luminance Toggle"));
    m_pLuminanceButton->setIcon(GUI::ThemeIcon(QStringLiteral("CompareLuminanceSelectOnOff")));
    connect(m_pLuminanceButton, &QPushButton::toggled, this, &CCompareDockWidget::OnLuminanceEnable);
    luminanceRow->addWidget(m_pLuminanceButton);
    m_pLuminanceModeButton = makeButton(content, false, tr("tooltip Compare Window Luminance Mode"));
    // Not checkable: each press moves on to the next mode.
    connect(m_pLuminanceModeButton, &QPushButton::pressed, this, &CCompareDockWidget::OnLuminanceMode);
    luminanceRow->addWidget(m_pLuminanceModeButton);
    m_pLuminanceLabel = new CLuminanceLabel(content);
    m_pLuminanceLabel->setFixedHeight(25);
    m_pLuminanceLabel->setMinimumWidth(26);
    m_pLuminanceLabel->setMaximumWidth(520);
    m_pLuminanceLabel->setToolTip(tooltip(tr("tooltip Compare Window Luminance Thresholds")));
    connect(m_pLuminanceLabel, &CLuminanceLabel::SigUpdate, this, &CCompareDockWidget::OnUpdate);
    luminanceRow->addWidget(m_pLuminanceLabel, 1);
    luminanceRow->addStretch(1);
    column->addLayout(luminanceRow);

    setWidget(content);
    Reset();
}

// The pair is filled only on success and is left untouched otherwise. The pointers still belong to
// the host. Without a session the HDR stage is assumed.
bool CCompareDockWidget::ComparePair(SComparePair *pair) const
{
    if (!pair || !m_pHost)
        return false;
    const bool post = m_pSession && m_pSession->isPostProcessingStage();
    int bw = 0, bh = 0, aw = 0, ah = 0;
    // The merged image has both roles: it is "after" in the HDR stage and "before" in the
    // post-processing stage.
    const quint16 *before = post ? m_pHost->hdrImageBuffer(&bw, &bh) : m_pHost->masterImageBuffer(&bw, &bh);
    const quint16 *after = post ? m_pHost->resultImageBuffer(&aw, &ah) : m_pHost->hdrImageBuffer(&aw, &ah);
    // Since the sizes must be equal, checking one of them for being at least 1 covers both.
    if (!before || !after || bw != aw || bh != ah || bw < 1 || bh < 1)
        return false;
    pair->pBefore = before;
    pair->pAfter = after;
    pair->iWidth = bw;
    pair->iHeight = bh;
    pair->bPostProcessing = post;
    return true;
}

bool CCompareDockWidget::Refresh()
{
    // Rendering is skipped while hidden; showEvent() makes up for it.
    if (!isVisible())
        return false;
    OnUpdate();
    return true;
}

// Restores the start state of line, thresholds, buttons and flags without rendering. The view
// changes with the next OnUpdate() or Refresh().
void CCompareDockWidget::Reset()
{
    CCompareSplitLine &line = m_pCompareLabel->SplitLine();
    line.Reset();
    m_pLuminanceLabel->ResetThresholds();
    // The group is exclusive, so this also unchecks the other three. The slot is not called, so
    // the line is set by hand below.
    m_apOrientation[0]->setChecked(true);
    line.SetOrientation(CCompareSplitLine::eVERTICAL);
    line.SetPosition(0.5f);
    for (QPushButton *b : {m_pFlipButton, m_pLuminanceButton}) {
        // Without blocking, each uncheck could run its slot and render a half-reset state. The
        // previous blocking state is put back afterwards.
        const bool blocked = b->blockSignals(true);
        b->setChecked(false);
        b->blockSignals(blocked);
    }
    // The blocked slots could not update these flags, so they are cleared here to match the
    // buttons.
    m_bFlip = false;
    m_bLuminance = false;
    m_bGrey = false;
    m_iLuminanceMode = 0;
    SelectIcons();
}

void CCompareDockWidget::SelectIcons()
{
    // In the order of the button ids; the flipped list must keep the same order.
    static const char *const kPlain[4] = {"CompareVertikal", "CompareHorizontal", "CompareDiagonal1", "CompareDiagonal2"};
    static const char *const kFlipped[4] = {"CompareVertikalFlipped", "CompareHorizontalFlipped",
                                            "CompareDiagonal1Flipped", "CompareDiagonal2Flipped"};
    for (int i = 0; i < 4; ++i)
        m_apOrientation[i]->setIcon(GUI::ThemeIcon(m_bFlip ? kFlipped[i] : kPlain[i]));
    static const char *const kModes[3] = {"CompareLuminanceSelect1", "CompareLuminanceSelect2",
                                          "CompareLuminanceSelect3"};
    // The mode is the index into the three names, so it has to stay within 0 to 2.
    m_pLuminanceModeButton->setIcon(GUI::ThemeIcon(kModes[m_iLuminanceMode]));
}

void CCompareDockWidget::ApplySizeRule(bool adjust)
{
    if (!isFloating()) {
        setFixedSize(kDefaultSize, kDefaultSize);
        return;
    }
    // setFixedSize() had set both minimum and maximum, so both must be replaced before a floating
    // window can grow.
    setMinimumSize(kDefaultSize, kDefaultSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (adjust)
        adjustSize();
}

void CCompareDockWidget::SetDefaultSize(bool adjust) { ApplySizeRule(adjust); }

// The single place where the view is drawn: the slots, both labels and the show and resize events
// end up here.
void CCompareDockWidget::OnUpdate()
{
    setWindowTitle(m_strTitle);
    // 0 while the luminance zones are off, otherwise the mode plus one, so 1 to 3.
    const int viewMode = ViewMode();
    // The scale is rendered first, because the compare label is handed it in the next step.
    m_pLuminanceLabel->Render(viewMode);
    m_pCompareLabel->Render(viewMode, m_bFlip, m_bGrey, m_pLuminanceLabel);
    // With an empty area there is no line to turn or flip, so those buttons are disabled.
    const bool lineUsable = !m_pCompareLabel->SplitLine().IsAreaEmpty();
    for (QPushButton *b : m_apOrientation)
        b->setEnabled(lineUsable);
    m_pFlipButton->setEnabled(lineUsable);
    m_pLuminanceModeButton->setEnabled(m_bLuminance);
    m_pLuminanceLabel->setEnabled(m_bLuminance);
    repaint();
}

void CCompareDockWidget::OnOrientationChanged(int id)
{
    if (id >= 0 && id <= 3) {
        CCompareSplitLine &line = m_pCompareLabel->SplitLine();
        // Orientations count from 1 and ids from 0: button 2 gives orientation 3. An id outside 0
        // to 3 leaves the line alone and only redraws.
        line.SetOrientation(quint32(id + 1));
        // A new orientation starts with the line in the middle again.
        line.SetPosition(0.5f);
    }
    OnUpdate();
}

void CCompareDockWidget::OnFlipSide(bool flip)
{
    m_bFlip = flip;
    // The orientation icons have flipped variants, so they change along with the view.
    SelectIcons();
    OnUpdate();
}

void CCompareDockWidget::OnGreyEnable(bool grey)
{
    m_bGrey = grey;
    OnUpdate();
}

void CCompareDockWidget::OnLuminanceEnable(bool on)
{
    // The chosen mode is kept while the zones are off: with mode 1, switching off and on again
    // takes ViewMode() from 2 to 0 and back to 2.
    m_bLuminance = on;
    OnUpdate();
}

void CCompareDockWidget::OnLuminanceMode()
{
    // Cycles 0, 1, 2 and back to 0.
    m_iLuminanceMode = m_iLuminanceMode + 1 >= 3 ? 0 : m_iLuminanceMode + 1;
    SelectIcons();
    OnUpdate();
}

void CCompareDockWidget::closeEvent(QCloseEvent *event)
{
    // Emitted before the base class handles the event, so receivers run while the close is still
    // in progress.
    emit SigClosed();
    QDockWidget::closeEvent(event);
}

void CCompareDockWidget::showEvent(QShowEvent *event)
{
    // The dock may have been docked or floated since the last show, so the size rule is applied
    // again, without adjusting to the contents.
    ApplySizeRule(false);
    OnUpdate();
    QDockWidget::showEvent(event);
}

void CCompareDockWidget::resizeEvent(QResizeEvent *event)
{
    // The view is rendered anew for each size.
    OnUpdate();
    QDockWidget::resizeEvent(event);
}
