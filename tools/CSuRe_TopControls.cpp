// The full-resolution compare window's top row (see the header).
#include "tools/CSuRe_TopControls.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>

#include <iostream>

#include "gui/theme_icons.h"
#include "tools/CSRCompareWindow.h"
#include "tools/CSuRe_Image.h"

namespace {

// Holds the view choices of the compare window: display mode, radar, magnifier and magnifier mode.
// A click reaches a slot, which stores the choice in a field and, except for the magnifier mode,
// emits SigUpdate with CSuRe_Image::EUpdate bits. In the other direction, UpdateControls copies
// the fields to the buttons with signals blocked. Reset changes the fields alone, so
// UpdateControls must run afterwards for the buttons to follow.
QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }

QPushButton *makeButton(QWidget *parent, int w, int h, const char *icon, const QString &tip)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(w, h);
    b->setCheckable(true);
    b->setIcon(GUI::ThemeIcon(icon));
    b->setToolTip(tooltip(tip));
    return b;
}

} // namespace

CSuRe_TopControls::CSuRe_TopControls(CSRCompareWindow *window) : GUI::CGlobalSectionFrame(window), m_pWindow(window)
{
    auto *row = new QHBoxLayout(this);
    row->addStretch(1);
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    // The group id is the display mode itself, not the position in the row: the buttons stand in
    // the order 1, 0, 3, 2.
    const auto display = [&](int id, const char *icon, const QString &tip) {
        QPushButton *b = makeButton(this, 50, 34, icon, tip);
        m_pDisplayGroup->addButton(b, id);
        row->addWidget(b);
    };
    display(1, "SRCompare_DisplayType_1", tr("tooltip Super Resolution Compare Window Display Mode1"));
    display(0, "SRCompare_DisplayType_0", tr("tooltip Super Resolution Compare Window Display Mode0"));
    row->addSpacing(10);
    display(3, "SRCompare_DisplayType_3", tr("tooltip Super Resolution Compare Window Display Mode3"));
    display(2, "SRCompare_DisplayType_2", tr("tooltip Super Resolution Compare Window Display Mode2"));
    row->addSpacing(50);
    row->addSpacing(10);
    m_pRadarButton = makeButton(this, 34, 34, "SRCompare_Radar", tr("tooltip Super Resolution Compare Window Radar"));
    row->addWidget(m_pRadarButton);
    row->addSpacing(10);
    m_pZoomButton = makeButton(this, 34, 34, "SRCompare_Zoom", tr("tooltip Super Resolution Compare Window Zoom"));
    row->addWidget(m_pZoomButton);
    m_pZoomGroup = new QButtonGroup(this);
    m_pZoomGroup->setExclusive(true);
    m_apZoomMode[0] =
        makeButton(this, 24, 24, "SRCompare_ZoomMode1", tr("tooltip Super Resolution Compare Window Zoom Mode0"));
    m_apZoomMode[1] =
        makeButton(this, 24, 24, "SRCompare_ZoomMode2", tr("tooltip Super Resolution Compare Window Zoom Mode1"));
    for (int i = 0; i < 2; ++i) {
        m_pZoomGroup->addButton(m_apZoomMode[i], i);
        row->addWidget(m_apZoomMode[i]);
    }
    row->addStretch(1);

    // idPressed comes from a press, even on the button already checked, while toggled below also
    // fires when code changes the state.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnDisplayModeChanged);
    connect(m_pZoomGroup, &QButtonGroup::idPressed, this, &CSuRe_TopControls::OnZoomModeChanged);
    connect(m_pRadarButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnRadarEnabled);
    connect(m_pZoomButton, &QPushButton::toggled, this, &CSuRe_TopControls::OnZoomEnabled);
}

// Gives null for a mode without a button, so callers must test the result.
QPushButton *CSuRe_TopControls::DisplayButton(int mode) const
{
    return qobject_cast<QPushButton *>(m_pDisplayGroup->button(mode));
}

void CSuRe_TopControls::Reset()
{
    m_iDisplayMode = 1;
    m_iSampling = 0;
    m_iZoomMode = 0;
    m_bRadarEnabled = true;
    m_bZoomEnabled = false;
}

void CSuRe_TopControls::UpdateControls()
{
    // Without these blockers, setChecked would fire toggled and run OnRadarEnabled or
    // OnZoomEnabled, sending updates for a mere refresh.
    const QSignalBlocker display(m_pDisplayGroup), zoom(m_pZoomGroup), radar(m_pRadarButton), magnifier(m_pZoomButton);
    if (QPushButton *b = DisplayButton(m_iDisplayMode))
        b->setChecked(true);
    const CSuRe_Image *image = m_pWindow ? m_pWindow->Image() : nullptr;
    // The image decides whether the radar can be used; the stored choice is kept and shown even
    // while the button is disabled.
    m_pRadarButton->setEnabled(image && image->IsRadarAvailable());
    m_pRadarButton->setChecked(m_bRadarEnabled);
    m_pZoomButton->setEnabled(true);
    m_pZoomButton->setVisible(true);
    m_pZoomButton->setChecked(m_bZoomEnabled);
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(m_apZoomMode[i]);
        m_apZoomMode[i]->setVisible(true);
        m_apZoomMode[i]->setEnabled(m_bZoomEnabled);
        // An exclusive group ignores unchecking its checked button. Going from mode 0 to 1, the
        // first pass leaves button 0 checked, and checking button 1 in the second pass releases
        // it.
        m_apZoomMode[i]->setChecked(i == m_iZoomMode);
    }
}

void CSuRe_TopControls::OnDisplayModeChanged(int iDisplayMode)
{
    std::cout << "CSuRe_TopControls::OnDisplayModeChanged() -> " << iDisplayMode << std::endl;
    // Must be compared before the field is overwritten, or both sides would be the same mode.
    const bool sameGroup = IsSideBySide(m_iDisplayMode) == IsSideBySide(iDisplayMode);
    m_iDisplayMode = iDisplayMode;
    emit SigDisplayModeChanged();
    // 0x10 is eUPDATE_VIEW; 0x12 adds eUPDATE_RESET_VIEW (0x02) when the switch crosses between
    // side-by-side and the other layout.
    emit SigUpdate(sameGroup ? 0x10u : 0x12u);
}

void CSuRe_TopControls::OnRadarEnabled(bool bState)
{
    std::cout << "CSuRe_TopControls::OnRadarEnabled() -> " << bState << std::endl;
    m_bRadarEnabled = bState;
    emit SigUpdate(0x10u);
}

void CSuRe_TopControls::OnZoomEnabled(bool bState)
{
    std::cout << "CSuRe_TopControls::OnZoomEnabled() -> " << bState << std::endl;
    m_bZoomEnabled = bState;
    // Switching on sends eUPDATE_HIDE_ZOOM with eUPDATE_ZOOM (0x40 + 0x80 = 0xC0); switching off
    // asks only for eUPDATE_REPAINT.
    emit SigUpdate(bState ? 0xC0u : 0x01u);
}

void CSuRe_TopControls::OnZoomModeChanged(int iZoomMode)
{
    std::cout << "CSuRe_TopControls::OnZoomModeChanged() -> " << iZoomMode << std::endl;
    // Other ids leave the mode unchanged, so it stays a valid index into the two mode buttons. No
    // update is emitted here.
    if (iZoomMode == 0 || iZoomMode == 1)
        m_iZoomMode = iZoomMode;
}
