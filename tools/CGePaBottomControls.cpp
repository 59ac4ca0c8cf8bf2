// The geometry painter's bottom panel (see the header).
#include "tools/CGePaBottomControls.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <cmath>

#include "app/CShortcutManager.h"
#include "gui/CPushButton.h"
#include "gui/theme_icons.h"
#include "tools/CGeometryLabel.h"
#include "tools/CGeometryPainter.h"

// Turns clicks, shortcuts and the strength menu into calls on the painter's CGeometryLabel and
// then into one of two signals. Slots that change areas emit SigUpdateGeometry, while a change of
// selection, display mode or strength emits SigUpdate. The label owns the areas, and this panel
// keeps just the display mode and strength, which are read back through its getters. UpdateEnabled
// derives the button states from the label; the slots do not call it, so it has to run after the
// label has changed. Shortcuts are made separately by CreateShortcuts, once a manager exists.
const float CGePaBottomControls::kStrengths[3] = {0.7f, 0.5f, 0.3f};
// A value from 0 to 2 is an index into kStrengths. It is not cleared after use, so it answers
// later menu requests too until it is set back to -1.
int CGePaBottomControls::s_menuAnswer = -1;

namespace {
// The tags make Qt treat the tooltip as rich text, which it wraps over several lines. The text
// goes in unescaped, so markup in a translation takes effect.
QString tooltip(const QString &text) { return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>"); }
} // namespace

CGePaBottomControls::CGePaBottomControls(CGeometryPainter *painter)
    : GUI::CGlobalSectionFrame(painter), m_pPainter(painter)
{
    auto *row = new QHBoxLayout(this);
    row->addSpacing(4);
    m_pReset = new QPushButton(tr("Reset"), this);
    m_pReset->setFixedSize(152, 34);
    m_pReset->setToolTip(tooltip(tr("tooltip Geometry Window Reset")));
    connect(m_pReset, &QPushButton::clicked, painter, &CGeometryPainter::OnReset);
    row->addWidget(m_pReset, 1, Qt::AlignLeft);

    struct SButton
    {
        const char *icon;
        QString tip;
        int spacingAfter;
    };
    // Indexed by EButton: the entries must stay in the order of the enum, because the loop below
    // stores button i under m_apButtons[i] and the slots are connected by enum name. The spacing
    // separates the groups visually.
    const SButton buttons[eBUTTONS] = {
        {"GeometryAddPositive", tr("tooltip Geometry Window Add Positive"), 0},
        {"GeometryAddNegative", tr("tooltip Geometry Window Add Negative"), 10},
        {"GeometryInvert", tr("tooltip Geometry Window Invert Selected"), 0},
        {"GeometryDuplicate", tr("tooltip Geometry Window Duplicate Selected"), 0},
        {"GeometrySingleDelete", tr("tooltip Geometry Window Delete Selected"), 10},
        {"GeometryInvertAll", tr("tooltip Geometry Window Invert All"), 50},
        {"GeometryShowNone", tr("tooltip Geometry Window Display Geometries None"), 0},
        {"GeometryShowSingle", tr("tooltip Geometry Window Display Geometries Single"), 0},
        {"GeometryShowAll", tr("tooltip Geometry Window Display Geometries All"), 50},
        {"GeometrySelectNext", tr("tooltip Geometry Window Select Next Geometry"), 0},
        {"GeometrySelectPrevious", tr("tooltip Geometry Window Select Previous Geometry"), 0},
    };
    auto *inner = new QHBoxLayout;
    m_pDisplayGroup = new QButtonGroup(this);
    m_pDisplayGroup->setExclusive(true);
    for (int i = 0; i < eBUTTONS; ++i) {
        QPushButton *b;
        // Relies on the three show values being consecutive in EButton.
        if (i >= eSHOW_NONE && i <= eSHOW_ALL) {
            auto *display = new GUI::CContextMenuPushButton(this);
            // The "none" button gets menu id -1, which OnContextmenu ignores, because a strength
            // means nothing while no mask is shown. The other two share id 0 and therefore one
            // strength.
            display->SetMenuId(i == eSHOW_NONE ? -1 : 0);
            display->SetCheckedOnly(true);
            display->setCheckable(true);
            connect(display, &GUI::CContextMenuPushButton::SigContextMenu, this, &CGePaBottomControls::OnContextmenu);
            // The group ids become 0, 1 and 2, the same numbers as the display modes in
            // OnDisplayGeometriesChanged.
            m_pDisplayGroup->addButton(display, i - eSHOW_NONE);
            b = display;
        } else {
            b = new QPushButton(this);
        }
        b->setFixedSize(34, 34);
        b->setIcon(GUI::ThemeIcon(buttons[i].icon));
        b->setToolTip(tooltip(buttons[i].tip));
        inner->addWidget(b);
        if (buttons[i].spacingAfter)
            inner->addSpacing(buttons[i].spacingAfter);
        m_apButtons[i] = b;
    }
    connect(m_apButtons[eADD_POS], &QPushButton::clicked, this, &CGePaBottomControls::OnAddPos);
    connect(m_apButtons[eADD_NEG], &QPushButton::clicked, this, &CGePaBottomControls::OnAddNeg);
    connect(m_apButtons[eINVERT], &QPushButton::clicked, this, &CGePaBottomControls::OnInvertSelected);
    connect(m_apButtons[eDUPLICATE], &QPushButton::clicked, this, &CGePaBottomControls::OnDuplicateSelected);
    connect(m_apButtons[eDELETE], &QPushButton::clicked, this, &CGePaBottomControls::OnDeleteSelected);
    connect(m_apButtons[eINVERT_ALL], &QPushButton::clicked, this, &CGePaBottomControls::OnInvertAll);
    // The lambda drops the checked flag of clicked, which would otherwise arrive as the direction
    // argument.
    connect(m_apButtons[eSELECT_NEXT], &QPushButton::clicked, this, [this] { OnSelectOther(1); });
    connect(m_apButtons[eSELECT_PREVIOUS], &QPushButton::clicked, this, [this] { OnSelectOther(0); });
    // idPressed comes from a press or from click(), but not from setChecked. The mode therefore
    // changes when the mouse button goes down, and ResetDisplay can check a button without coming
    // through here.
    connect(m_pDisplayGroup, &QButtonGroup::idPressed, this, &CGePaBottomControls::OnDisplayGeometriesChanged);
    row->addLayout(inner);
    row->setAlignment(inner, Qt::AlignCenter);

    m_pFinish = new QPushButton(tr("Beenden"), this);
    m_pFinish->setFixedSize(152, 34);
    m_pFinish->setToolTip(tooltip(tr("tooltip Geometry Window Beenden")));
    connect(m_pFinish, &QPushButton::clicked, painter, &CGeometryPainter::OnFinish);
    row->addWidget(m_pFinish, 1, Qt::AlignRight);
    row->addSpacing(4);
}

QPushButton *CGePaBottomControls::Button(int which) const
{
    return which >= 0 && which < eBUTTONS ? m_apButtons[which] : nullptr;
}

void CGePaBottomControls::ResetDisplay()
{
    // Set by hand because setChecked does not trigger idPressed. No SigUpdate is emitted either,
    // so the caller has to refresh the view itself.
    m_iDisplayMode = 0;
    m_apButtons[eSHOW_NONE]->setChecked(true);
}

// Derives the states from three facts: how many areas are in use, whether one is selected, and
// whether an unused slot is left, since adding fills such a slot.
void CGePaBottomControls::UpdateEnabled()
{
    const CGeometryLabel *label = m_pPainter->Label();
    const int used = label->UsedCount();
    const bool selected = label->SelectedIndex() >= 0;
    const bool free = label->FirstUnused() >= 0;
    m_pReset->setEnabled(used > 0);
    m_apButtons[eINVERT_ALL]->setEnabled(used > 0);
    m_apButtons[eADD_POS]->setEnabled(free);
    m_apButtons[eADD_NEG]->setEnabled(free);
    m_apButtons[eINVERT]->setEnabled(selected);
    m_apButtons[eDELETE]->setEnabled(selected);
    // Duplicating needs both a source and a free slot for the copy.
    m_apButtons[eDUPLICATE]->setEnabled(selected && free);
    // Stepping to another area needs at least two of them.
    m_apButtons[eSELECT_NEXT]->setEnabled(used >= 2);
    m_apButtons[eSELECT_PREVIOUS]->setEnabled(used >= 2);
}

void CGePaBottomControls::OnAddPos()
{
    m_pPainter->Label()->Add(true);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnAddNeg()
{
    m_pPainter->Label()->Add(false);
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnSelectOther(int next)
{
    m_pPainter->Label()->SelectOther(next != 0);
    emit SigUpdate();
}

void CGePaBottomControls::OnInvertSelected()
{
    m_pPainter->Label()->InvertSelected();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDuplicateSelected()
{
    m_pPainter->Label()->Duplicate();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDeleteSelected()
{
    m_pPainter->Label()->DeleteSelected();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnInvertAll()
{
    m_pPainter->Label()->InvertAll();
    emit SigUpdateGeometry();
}

void CGePaBottomControls::OnDisplayGeometriesChanged(int id)
{
    // An id outside 0 to 2 falls back to mode 0.
    m_iDisplayMode = id == 1 ? 1 : (id == 2 ? 2 : 0);
    emit SigUpdate();
}

// Compares with a tolerance instead of exactly, and the first match wins. For 0.55 the distance to
// 0.7 is 0.15, too far, and to 0.5 it is 0.05, so the result is 1. For 0.9 the nearest entry is
// 0.2 away, which gives -1.
int CGePaBottomControls::CheckedStrengthEntry(float strength)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(kStrengths[i] - strength) < 0.1f)
            return i;
    return -1;
}

void CGePaBottomControls::OnContextmenu(int id, QPoint globalPos)
{
    if (id != 0)
        return;
    int chosen = s_menuAnswer;
    if (chosen < 0) {
        QMenu menu(this);
        const QString texts[3] = {tr("Darstellung stark"), tr("Darstellung normal"), tr("Darstellung schwach")};
        QAction *actions[3];
        const int checked = CheckedStrengthEntry(m_fDisplayStrength);
        for (int i = 0; i < 3; ++i) {
            actions[i] = menu.addAction(texts[i]);
            actions[i]->setCheckable(true);
            actions[i]->setChecked(i == checked);
        }
        // The menu needs its final size before it is shown, because its height is subtracted from
        // the position so that it opens upwards from the given point.
        menu.adjustSize();
        // exec blocks until the menu closes and returns null when it is dismissed. Then no action
        // matches and chosen stays -1.
        QAction *picked = menu.exec(QPoint(globalPos.x(), globalPos.y() - menu.height()));
        for (int i = 0; i < 3; ++i)
            if (picked == actions[i])
                chosen = i;
    }
    // Covers the dismissed menu as well as a preset answer above 2, and so guards the index into
    // kStrengths.
    if (chosen < 0 || chosen > 2)
        return;
    m_fDisplayStrength = kStrengths[chosen];
    emit SigUpdate();
}

// Works once per panel. A call without a manager leaves the flag unset, so a later call can still
// create the shortcuts.
void CGePaBottomControls::CreateShortcuts(CShortcutManager *manager)
{
    if (!manager || m_bShortcutsCreated)
        return;
    manager->setGroup(QStringLiteral("GeometryPainter"));
    const auto add = [&](const char *action, auto slot) {
        QShortcut *s = manager->createShortcut(m_pPainter, QString::fromLatin1(action), 0);
        if (!s)
            return;
        // The shortcut starts muted: activated reaches its slot only after signals are unblocked
        // on it, for which Shortcuts() gives access to the list.
        s->blockSignals(true);
        connect(s, &QShortcut::activated, this, slot);
        m_Shortcuts.append(s);
    };
    // click() does nothing on a disabled button, so the shortcut obeys the state set by
    // UpdateEnabled.
    add("deleteSelected", [this] { m_apButtons[eDELETE]->click(); });
    add("selectPrevious", [this] { OnSelectOther(0); });
    add("selectNext", [this] { OnSelectOther(1); });
    // Going through click() also moves the check mark within the exclusive group and fires
    // idPressed, so button and mode stay in step.
    add("displayNone", [this] { m_apButtons[eSHOW_NONE]->click(); });
    add("displaySelected", [this] { m_apButtons[eSHOW_SINGLE]->click(); });
    add("displayAll", [this] { m_apButtons[eSHOW_ALL]->click(); });
    m_bShortcutsCreated = true;
}
