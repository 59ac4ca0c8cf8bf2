// The category buttons of the RAW adjustment module.
#include "raw/CRawModuleSelector.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>

#include <cstdio>

#include "engine/engine_settings.h"
#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "raw/CRawModuleControls.h"
#include "raw/CRawModuleGroup.h"
#include "raw/CRawModuleGroupButton.h"

namespace {

// Builds a row of exclusive buttons from a fixed table, each tied to a group index, with -1
// standing for all groups. Which buttons exist is settled once, in the constructor, from the
// registry's available groups; later calls change only visibility and marks. A press goes out as
// SigGroupSelected, and Reset() sends the same signal itself.
struct SCategory
{
    const char *icon;
    int group;
};

// In the order of the row; the last two swap their numbers on purpose.
const SCategory kCategories[] = {
    {"Raw_Cat00_All", -1},        {"Raw_Cat01_WhiteBalance", 0}, {"Raw_Cat02_DeNoise", 1},
    {"Raw_Cat03_ColorBalance", 2}, {"Raw_Cat04_Luminance", 3},    {"Raw_Cat05_Detail", 4},
    {"Raw_Cat06_Color", 5},        {"Raw_Cat07_Palette", 6},      {"Raw_Cat08_Verzeichnung", 7},
    {"Raw_Cat10_FX", 8},           {"Raw_Cat09_General", 9},
};

} // namespace

CRawModuleSelector::CRawModuleSelector(QWidget *parent) : GUI::CGlobalSectionFrame(parent)
{
    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->addSpacing(2);
    m_pButtonGroup = new QButtonGroup(this);
    m_pButtonGroup->setExclusive(true);
    // idPressed fires when the mouse goes down and not for a setChecked() from code, which is why
    // Reset() emits the selection on its own.
    connect(m_pButtonGroup, &QButtonGroup::idPressed, this, &CRawModuleSelector::OnSelection);

    const QList<int> &available = SRawModuleContentRegistry::Instance().availableGroups;
    // A QColor made from a QRgb ignores the alpha byte, so the colour is opaque whatever the
    // engine returns there.
    const QColor colour = QColor(QRgb(MP_UI_GetAccentColor()));
    for (const SCategory &category : kCategories) {
        // A group without an entry in the registry gets no button at all, and GetButton() returns
        // null for it.
        if (category.group >= 0 && !available.contains(category.group))
            continue;
        auto *button = new CRawModuleGroupButton(this, category.group);
        button->setCheckable(true);
        button->setFixedSize(22, 22);
        button->setIcon(GUI::ThemeIcon(category.icon));
        button->SetColor(colour);
        const QString text = category.group < 0
                                 ? tr("tooltip Raw Adjust Window Category Selector All")
                                 : tr("tooltip Raw Adjust Window Category Selector %1")
                                       .arg(CRawModuleGroupData::GetGroupName(category.group));
        button->setToolTip(GUI::ToolTipText(text));
        m_pButtonGroup->addButton(button, category.group);
        // Group 0 is the one with a stretch factor, so it takes the spare width and is pushed to
        // the right. "All" thus stays at the left edge and the other groups close up on the right.
        if (category.group < 0)
            layout->addWidget(button, 0, Qt::AlignLeft);
        else if (category.group == 0)
            layout->addWidget(button, 1, Qt::AlignRight);
        else
            layout->addWidget(button, 0, Qt::AlignRight);
        m_Buttons.append(button);
    }
    layout->addSpacing(2);
}

// Searches by the button's own group index, not by its id in the Qt button group.
CRawModuleGroupButton *CRawModuleSelector::GetButton(int groupIndex) const
{
    for (CRawModuleGroupButton *button : m_Buttons)
        if (button->GetGroupIndex() == groupIndex)
            return button;
    return nullptr;
}

void CRawModuleSelector::Reset()
{
    // The group is exclusive, so checking "all" releases whichever button was down. Doing this
    // first means that EnableSelectors() cannot hide the checked one.
    if (CRawModuleGroupButton *all = GetButton(-1))
        all->setChecked(true);
    emit SigGroupSelected(-1);
    EnableSelectors();
}

// Reads the active groups afresh on each call and changes visibility alone; the checked button
// stays as it is, even when it gets hidden.
void CRawModuleSelector::EnableSelectors()
{
    const QList<int> &active = SRawModuleContentRegistry::Instance().activeGroups;
    for (CRawModuleGroupButton *button : m_Buttons) {
        const int group = button->GetGroupIndex();
        if (group < 0) {
            button->setVisible(true);
            continue;
        }
        const bool visible = active.contains(group);
        button->setVisible(visible);
        if (!visible) {
            std::printf("CRawModuleSelector::EnableSelectors() -> Disable selector: %d\n", group);
            std::fflush(stdout);
        }
    }
}

void CRawModuleSelector::UpdateChangedMarks(const CRawModuleControls *controls)
{
    for (CRawModuleGroupButton *button : m_Buttons) {
        const int group = button->GetGroupIndex();
        // "All" has no group to ask, and the upper bound keeps the index within the panel's
        // groups.
        if (group < 0 || group >= kRawModuleGroupCount)
            continue;
        const CRawModuleGroup *g = controls ? controls->GetGroup(group) : nullptr;
        // With null controls or a missing group the mark is taken away, so old marks do not
        // linger.
        button->SetHighlighted(g && g->IsGroupChanged());
    }
}

void CRawModuleSelector::OnSelection(int index)
{
    emit SigGroupSelected(index);
}
