// The controls panel of the RAW adjustment module: groups, controls built
// from the descriptors, the record they edit, and the picking relays.
#include "raw/CRawModuleControls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"
#include "gui/CPushButton.h"
#include "gui/security_query.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "raw/CRawModuleCheckBox.h"
#include "raw/CRawModuleColorPicker.h"
#include "raw/CRawModuleControlSpacer.h"
#include "raw/CRawModuleGridControl.h"
#include "raw/CRawModuleGroup.h"
#include "raw/CRawModuleImage.h"
#include "raw/CRawModuleRotatePicker.h"
#include "raw/CRawModuleSlider.h"
#include "raw/CRawModuleSpinBox.h"

namespace {

// Flushed at once, so the line is not held back when the output goes to a file or a pipe.
void logLine(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// The record's floats are positions within a control's range, from 0 at its minimum to 1 at its
// maximum.
float clamped(float v)
{
    return Helper::Clamp(v, 0.0f, 1.0f);
}

// The record's float for a value, clamped; 0 for an unknown value.
float recordFloat(const SRawModuleData &data, int value)
{
    return data.GetFloatValue(value).value_or(0.0f);
}

// The record's flag; false for any value but the two flags.
bool recordBool(const SRawModuleData &data, int value)
{
    return data.GetBoolValue(value).value_or(false);
}

} // namespace

// The panel keeps the pointer to the record and reads and writes through it later, so the record
// has to outlive the panel. Without values no sliders, spin boxes or check boxes are built;
// without group data no controls at all.
CRawModuleControls::CRawModuleControls(QWidget *parent, const CRawModuleValueContainer *values,
                                       const CRawModuleGroupData *groupData, SRawModuleData *data)
    : GUI::CScrollArea(parent, true), m_pValues(values), m_pGroupData(groupData), m_pData(data)
{
    m_Sliders.reserve(256);
    m_SpinBoxes.reserve(256);
    m_CheckBoxes.reserve(256);
    m_CustomControls.reserve(256);
    m_Spacers.reserve(256);

    setFixedWidth(340);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    auto *inner = new QWidget(this);
    m_pLayout = new QVBoxLayout(inner);
    m_pLayout->setSpacing(0);
    // Keeps the inner widget at its layout's size hint, so the scroll range follows when groups
    // fold, unfold or disappear.
    m_pLayout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(inner);

    m_pAbortShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_pAbortShortcut->setContext(Qt::WindowShortcut);
    // Enabled only during a pick. An enabled window shortcut would take Escape away from the
    // dialog.
    m_pAbortShortcut->setEnabled(false);
    connect(m_pAbortShortcut, &QShortcut::activated, this, &CRawModuleControls::OnAbort);

    // The order matters: the controls look up their group as parent, the default rows have to come
    // below the controls, and Reset() works on the finished lists.
    BuildDefaults();
    BuildGroups();
    BuildControls();
    BuildDefaultRows();
    Reset();
}

CRawModuleControls::~CRawModuleControls() = default;

void CRawModuleControls::BuildDefaults()
{
    if (!m_pValues)
        return;
    const auto &sliders = m_pValues->GetSliderDescs();
    for (int i = 0; i < sliders.GetCount(); ++i) {
        const SRawModuleSliderDesc &d = sliders.GetDesc(i);
        // Defaults are stored in the relative form of the record, so OnGroupDefaults() can copy
        // them over without any conversion.
        m_Defaults.SetFloatValue(d.m_eValue, clamped(Helper::ToRelative(d.m_iMin, d.m_iMax, d.m_iDefault)));
    }
    const auto &spinBoxes = m_pValues->GetSpinBoxDescs();
    for (int i = 0; i < spinBoxes.GetCount(); ++i) {
        const SRawModuleSpinBoxDesc &d = spinBoxes.GetDesc(i);
        m_Defaults.SetFloatValue(d.m_eValue, clamped(Helper::ToRelative(d.m_iMin, d.m_iMax, d.m_iDefault)));
    }
    const auto &checkBoxes = m_pValues->GetCheckBoxDescs();
    for (int i = 0; i < checkBoxes.GetCount(); ++i) {
        const SRawModuleCheckBoxDesc &d = checkBoxes.GetDesc(i);
        // The record holds just these two flags. Other check boxes get no default here, and
        // recordBool() reads them as false.
        if (d.m_eValue == SRawModuleData::eDISTORTION_AUTOFIT || d.m_eValue == SRawModuleData::ePANORAMA_MODE)
            m_Defaults.SetBoolValue(d.m_eValue, d.GetDefault());
    }
}

void CRawModuleControls::BuildGroups()
{
    for (int i = 0; i < kRawModuleGroupCount; ++i) {
        auto *separator = new QWidget(widget());
        // No gap above the first group, 16 pixels above the last and 6 above the others. Each
        // group has one separator at the same list index, which UpdateControls() relies on.
        separator->setFixedHeight(i == 0 ? 0 : (i == kRawModuleGroupCount - 1 ? 16 : 6));
        m_pLayout->addWidget(separator);
        m_Separators.append(separator);

        // The group's index equals its position in m_Groups; GetGroup() and the change marks
        // depend on that.
        auto *group = new CRawModuleGroup(widget(), i);
        group->setFixedWidth(310);
        group->setStyleSheet(QStringLiteral("QGroupBox { padding-top: 0px; }"));
        group->setTitle(CRawModuleGroupData::GetGroupName(i));
        connect(group, &HDRCollapsible::collapse, this, &CRawModuleControls::OnCollapseGroup);
        m_pLayout->addWidget(group);
        m_Groups.append(group);
    }
}

void CRawModuleControls::BuildControls()
{
    if (!m_pGroupData)
        return;
    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    for (int i = 0; i < m_Groups.size(); ++i) {
        CRawModuleGroup *group = m_Groups[i];
        // Stays set after the first control behind it, so all further controls up to the next
        // spacer become its dependants too. For the items A, spacer 10, B, C the gap stands before
        // B and depends on B and C, not on A.
        CRawModuleControlSpacer *currentSpacer = nullptr;
        int pendingHeight = -1;
        for (const SRawModuleGroupItem &item : m_pGroupData->GetGroup(i)) {
            if (item.iId == kRawModuleSpacerId) {
                // The gap is only noted here. Of several spacers in a row the last one counts, and
                // one with no control behind it in its group is never created.
                pendingHeight = item.iParam;
                continue;
            }
            // Each creator returns null unless it knows the id, so one id can give several
            // controls, such as a slider and a spin box for the same value.
            CRawModuleControlBase *created[4] = {CreateSlider(item.iId, i), CreateSpinBox(item.iId, i),
                                                 CreateCheckBox(item.iId, i), CreateCustomControl(item.iId, i)};
            for (CRawModuleControlBase *control : created) {
                if (!control)
                    continue;
                if (pendingHeight > 0) {
                    currentSpacer = new CRawModuleControlSpacer(group, pendingHeight, i);
                    group->addWidget(currentSpacer);
                    m_Spacers.append(currentSpacer);
                }
                // Used up by the first control, so a second control of the same item follows
                // without another gap.
                pendingHeight = -1;
                if (currentSpacer)
                    currentSpacer->AddDependant(control->GetSerial());
                group->addWidget(control->GetWidget());
                ConnectControl(control);
                // For custom controls this is the place where the id becomes available;
                // CreateCustomControl() does not register it.
                SRawModuleContentRegistry::Append(registry.availableItems, control->GetId());
            }
        }
    }
}

void CRawModuleControls::ConnectControl(CRawModuleControlBase *control)
{
    QWidget *w = control->GetWidget();
    // qobject_cast needs the Q_OBJECT macro, which CRawModuleCheckBox does not have, so the
    // descriptor-built controls are told apart with dynamic_cast.
    if (auto *slider = dynamic_cast<CRawModuleSlider *>(w)) {
        connect(slider, &GUI::CSlider::SigControlFinished, this, &CRawModuleControls::OnControlUpdated);
    } else if (auto *spinBox = dynamic_cast<CRawModuleSpinBox *>(w)) {
        connect(spinBox, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    } else if (auto *checkBox = dynamic_cast<CRawModuleCheckBox *>(w)) {
        connect(checkBox, &GUI::CCheckBox::SigValueChanged, this, &CRawModuleControls::OnControlUpdated);
    } else if (auto *colour = qobject_cast<CRawModuleColorPicker *>(w)) {
        connect(colour, &CRawModuleColorPicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        // The pick state is wired in both directions. This does not loop, because the picker
        // passes on only what comes from its own button.
        connect(colour, &CRawModuleColorPicker::SigPickColor, this, &CRawModuleControls::OnPickColor);
        connect(this, &CRawModuleControls::SigSetColor, colour, &CRawModuleColorPicker::OnSetColor);
        connect(this, &CRawModuleControls::SigPickColor, colour, &CRawModuleColorPicker::OnPickColor);
    } else if (auto *grid = qobject_cast<CRawModuleGridControl *>(w)) {
        // The grid control reports update flags and no value, so its signal goes past
        // OnControlUpdated() and the record.
        connect(grid, &CRawModuleGridControl::SigUpdate, this, &CRawModuleControls::OnUpdate);
    } else if (auto *rotate = qobject_cast<CRawModuleRotatePicker *>(w)) {
        connect(rotate, &CRawModuleRotatePicker::SigControlUpdate, this, &CRawModuleControls::OnControlUpdated);
        connect(rotate, &CRawModuleRotatePicker::SigPickRotate, this, &CRawModuleControls::OnPickRotate);
        connect(rotate, &CRawModuleRotatePicker::SigUpdate, this, &CRawModuleControls::OnUpdate);
        connect(this, &CRawModuleControls::SigSetRotate, rotate, &CRawModuleRotatePicker::OnSetRotate);
        connect(this, &CRawModuleControls::SigPickRotate, rotate, &CRawModuleRotatePicker::OnPickRotate);
    }
}

void CRawModuleControls::BuildDefaultRows()
{
    for (CRawModuleGroup *group : m_Groups) {
        group->addSpacing(20, true, true);
        auto *row = new QHBoxLayout();
        auto *button = new GUI::CPushButton(group);
        button->setFlat(true);
        button->setFixedSize(26, 26);
        button->setIcon(GUI::ThemeIcon(QStringLiteral("RAWToDefault")));
        button->setToolTip(GUI::ToolTipText(tr("tooltip Raw Adjust Window Group Defaults")));
        row->addWidget(button, 0, Qt::AlignLeft);
        group->addLayout(row, true);
        group->addHideWidget(button);
        m_DefaultButtons.append(button);
        // Captured by value, because the lambda runs long after the loop variable is gone.
        const int index = group->GetGroupIndex();
        connect(button, &QPushButton::clicked, this, [this, index] { OnGroupDefaults(index); });
    }
}

CRawModuleSlider *CRawModuleControls::CreateSlider(int id, int groupIndex)
{
    const SRawModuleSliderDesc *desc = m_pValues ? m_pValues->GetSliderDescs().FindDesc(id) : nullptr;
    if (!desc)
        return nullptr;
    // An index without a group falls back to the inner widget as parent, so the control is still
    // owned and deleted by Qt.
    auto *slider = new CRawModuleSlider(GetGroup(groupIndex) ? static_cast<QWidget *>(GetGroup(groupIndex)) : widget(),
                                        *desc, groupIndex);
    m_Sliders.append(slider);
    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    SRawModuleContentRegistry::Append(registry.availableFloatValues, desc->m_eValue);
    SRawModuleContentRegistry::Append(registry.availableItems, desc->m_iId);
    return slider;
}

// Besides BuildControls() the colour picker calls this for its three channels. Those boxes do not
// pass through ConnectControl(); the picker connects them and relays their changes.
CRawModuleSpinBox *CRawModuleControls::CreateSpinBox(int id, int groupIndex)
{
    const SRawModuleSpinBoxDesc *desc = m_pValues ? m_pValues->GetSpinBoxDescs().FindDesc(id) : nullptr;
    if (!desc)
        return nullptr;
    auto *spinBox = new CRawModuleSpinBox(
        GetGroup(groupIndex) ? static_cast<QWidget *>(GetGroup(groupIndex)) : widget(), *desc, groupIndex);
    m_SpinBoxes.append(spinBox);
    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    SRawModuleContentRegistry::Append(registry.availableFloatValues, desc->m_eValue);
    SRawModuleContentRegistry::Append(registry.availableItems, desc->m_iId);
    return spinBox;
}

CRawModuleCheckBox *CRawModuleControls::CreateCheckBox(int id, int groupIndex)
{
    const SRawModuleCheckBoxDesc *desc = m_pValues ? m_pValues->GetCheckBoxDescs().FindDesc(id) : nullptr;
    if (!desc)
        return nullptr;
    auto *checkBox = new CRawModuleCheckBox(
        GetGroup(groupIndex) ? static_cast<QWidget *>(GetGroup(groupIndex)) : widget(), *desc, groupIndex);
    m_CheckBoxes.append(checkBox);
    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    SRawModuleContentRegistry::Append(registry.availableBoolValues, desc->m_eValue);
    SRawModuleContentRegistry::Append(registry.availableItems, desc->m_iId);
    return checkBox;
}

CRawModuleCustomControl *CRawModuleControls::CreateCustomControl(int id, int groupIndex)
{
    CRawModuleCustomControl *control = nullptr;
    switch (id) {
    // The control gets the panel itself and may call back during construction, as the colour
    // picker does with CreateSpinBox(). The group therefore has to exist already.
    case kRawModuleColorPickerId: control = new CRawModuleColorPicker(this, groupIndex); break;
    case kRawModuleGridControlId: control = new CRawModuleGridControl(this, groupIndex); break;
    case kRawModuleRotatePickerId: control = new CRawModuleRotatePicker(this, groupIndex); break;
    default: return nullptr;
    }
    // The constructors take the panel and not the group, so the control is moved into its group
    // afterwards.
    if (CRawModuleGroup *group = GetGroup(groupIndex))
        control->setParent(group);
    m_CustomControls.append(control);
    return control;
}

CRawModuleGroup *CRawModuleControls::GetGroup(int index) const
{
    return index >= 0 && index < m_Groups.size() ? m_Groups[index] : nullptr;
}

// An id can belong to several controls. The first match wins in the order slider, spin box, check
// box, custom control, so a slider hides a spin box with the same id. Spacers are not searched.
CRawModuleControlBase *CRawModuleControls::FindControl(int id) const
{
    for (CRawModuleSlider *c : m_Sliders)
        if (c->GetId() == id)
            return c;
    for (CRawModuleSpinBox *c : m_SpinBoxes)
        if (c->GetId() == id)
            return c;
    for (CRawModuleCheckBox *c : m_CheckBoxes)
        if (c->GetId() == id)
            return c;
    for (CRawModuleCustomControl *c : m_CustomControls)
        if (c->GetId() == id)
            return c;
    return nullptr;
}

// Serials come from one running counter and are unique, so unlike FindControl() the order of the
// lists does not affect the result.
CRawModuleControlBase *CRawModuleControls::FindControlBySerial(int serial) const
{
    for (CRawModuleSlider *c : m_Sliders)
        if (c->GetSerial() == serial)
            return c;
    for (CRawModuleSpinBox *c : m_SpinBoxes)
        if (c->GetSerial() == serial)
            return c;
    for (CRawModuleCheckBox *c : m_CheckBoxes)
        if (c->GetSerial() == serial)
            return c;
    for (CRawModuleCustomControl *c : m_CustomControls)
        if (c->GetSerial() == serial)
            return c;
    return nullptr;
}

CRawModuleGridControl *CRawModuleControls::GetGridControl() const
{
    // FindControl() may return null; dynamic_cast turns that into null again, as it does for a
    // control of another type.
    return dynamic_cast<CRawModuleGridControl *>(FindControl(kRawModuleGridControlId));
}

CRawModuleRotatePicker *CRawModuleControls::GetRotatePicker() const
{
    return dynamic_cast<CRawModuleRotatePicker *>(FindControl(kRawModuleRotatePickerId));
}

void CRawModuleControls::BuildActiveLists()
{
    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    // The registry is shared and outlives a single run, so the lists of the last series have to go
    // first.
    registry.activeItems.clear();
    registry.activeFloatValues.clear();
    registry.activeBoolValues.clear();
    registry.activeGroups.clear();

    const QSize size = m_SeriesSize ? m_SeriesSize() : QSize();
    // Without a size source or a series the side counts as 0, which leaves out every control that
    // asks for a minimum size.
    const int smallerSide = size.isEmpty() ? 0 : std::min(size.width(), size.height());
    const auto activate = [&](const CRawModuleControlBase *control) {
        const int minSize = control->GetMinImageSize();
        // A minimum of 0 or less means no limit. With a minimum of 1000 an image of 1200 x 800
        // drops the control, since 1000 > 800, while a smaller side of exactly 1000 keeps it.
        if (!registry.availableItems.contains(control->GetId()) || (minSize > 0 && minSize > smallerSide))
            return;
        SRawModuleContentRegistry::Append(registry.activeItems, control->GetId());
        // A group becomes active through its first active control. UpdateControls() hides the
        // groups that do not get here.
        SRawModuleContentRegistry::Append(registry.activeGroups, control->GetGroupIndex());
        control->GetDescBase().RegisterValue();
    };
    for (const CRawModuleSlider *c : m_Sliders)
        activate(c);
    for (const CRawModuleSpinBox *c : m_SpinBoxes)
        activate(c);
    for (const CRawModuleCheckBox *c : m_CheckBoxes)
        activate(c);
    for (const CRawModuleCustomControl *c : m_CustomControls)
        activate(c);
    CRawModuleContentManagement();
}

// Turns the registry's active ids into flags on the controls, so BuildActiveLists() has to run
// first.
void CRawModuleControls::EnableControls()
{
    const QList<int> &active = SRawModuleContentRegistry::Instance().activeItems;
    const auto enable = [&](CRawModuleControlBase *control) {
        control->SetActiveFlag(active.contains(control->GetId()));
        // Hidden explicitly, so that showing the group does not show it.
        if (!control->IsActive())
            control->GetWidget()->hide();
    };
    for (CRawModuleSlider *c : m_Sliders)
        enable(c);
    for (CRawModuleSpinBox *c : m_SpinBoxes)
        enable(c);
    for (CRawModuleCheckBox *c : m_CheckBoxes)
        enable(c);
    for (CRawModuleCustomControl *c : m_CustomControls)
        enable(c);
    logLine(QStringLiteral("CRawModuleControls::EnableControls() -> Number of control spacers: %1").arg(m_Spacers.size()));
    // Comes after the controls, because a spacer decides by the active flags of its dependants,
    // which have just been set.
    for (CRawModuleControlSpacer *spacer : m_Spacers) {
        spacer->SetActive(*this);
        if (!spacer->IsActive())
            spacer->hide();
    }
}

// Prepares the panel for a series: works out again which controls apply to it, returns to the view
// of all groups and folds them. The values are not loaded here; that is left to UpdateControls().
void CRawModuleControls::Reset()
{
    // A pending request to unfold changed groups is dropped, or the next UpdateControls() would
    // open the groups that are folded below.
    m_bExpandChanged = false;
    m_bVisibilityDirty = true;
    m_iSelectedGroup = -1;
    // Has to precede EnableControls(), which reads the active ids collected here.
    BuildActiveLists();
    for (CRawModuleCustomControl *c : m_CustomControls)
        c->Reset();
    EnableControls();
    for (CRawModuleGroup *group : m_Groups) {
        // A group shown alone last time is not collapsible; it folds all the same.
        group->setCollapsible(true);
        group->setExpanded(false);
    }
}

void CRawModuleControls::UpdateControls(bool refresh)
{
    // A hidden panel is not updated. The two pending flags keep their state, so the work is done
    // by the first call after the panel is shown.
    if (!refresh || !isVisible() || !m_pData)
        return;
    const SRawModuleData &data = *m_pData;
    for (CRawModuleSlider *c : m_Sliders)
        c->SetValueRelative(recordFloat(data, c->GetDesc().m_eValue), true);
    // The record holds the relative position, the box a number of its own range, so the value is
    // converted with the descriptor's limits.
    for (CRawModuleSpinBox *c : m_SpinBoxes)
        c->SetValue(Helper::FromRelative(c->GetDesc().m_iMin, c->GetDesc().m_iMax,
                                         recordFloat(data, c->GetDesc().m_eValue)),
                    true);
    for (CRawModuleCheckBox *c : m_CheckBoxes)
        c->SetChecked(recordBool(data, c->GetDesc().m_eValue), true);
    // After the spin boxes, because the colour picker composes its swatch from the values they
    // have just received.
    for (CRawModuleCustomControl *c : m_CustomControls)
        c->UpdateFromValues();

    const QList<int> &activeGroups = SRawModuleContentRegistry::Instance().activeGroups;
    // Visibility is worked out only after Reset() or a new group selection, not on each change of
    // a value.
    if (m_bVisibilityDirty) {
        // A selected group is shown alone, without separators and not collapsible, since there is
        // nothing else to make room for. It still stays hidden if none of its controls is active.
        const bool single = m_iSelectedGroup >= 0 && m_iSelectedGroup < m_Groups.size();
        for (int i = 0; i < m_Groups.size(); ++i) {
            const bool active = activeGroups.contains(i);
            if (single) {
                m_Groups[i]->setVisible(i == m_iSelectedGroup && active);
                m_Separators[i]->setVisible(false);
                m_Groups[i]->setCollapsible(false);
            } else {
                m_Groups[i]->setVisible(active);
                m_Separators[i]->setVisible(active);
                m_Groups[i]->setCollapsible(active);
            }
        }
        m_bVisibilityDirty = false;
    }

    QList<bool> changed(m_Groups.size(), false);
    const auto mark = [&](const CRawModuleControlBase *control, bool atDefault) {
        const int index = control->GetGroupIndex();
        // One control away from its default marks the whole group. Controls with an index outside
        // the groups are ignored.
        if (!atDefault && index >= 0 && index < changed.size())
            changed[index] = true;
    };
    for (const CRawModuleSlider *c : m_Sliders)
        mark(c, c->IsAtDefault());
    // Includes the colour picker's three boxes, so a changed colour marks the group although
    // custom controls are not asked themselves.
    for (const CRawModuleSpinBox *c : m_SpinBoxes)
        mark(c, c->IsAtDefault());
    for (const CRawModuleCheckBox *c : m_CheckBoxes)
        mark(c, c->IsAtDefault());
    for (int i = 0; i < m_Groups.size(); ++i)
        m_Groups[i]->SetGroupChanged(changed[i]);

    // Opens the groups that hold changes and folds the rest. The request is cleared at once, so
    // that later value updates leave the user's own folding alone.
    if (m_bExpandChanged) {
        for (int i = 0; i < m_Groups.size(); ++i)
            m_Groups[i]->setExpanded(changed[i]);
        m_bExpandChanged = false;
    }

    if (m_DefaultButtons.size() == m_Groups.size()) {
        for (int i = 0; i < m_DefaultButtons.size(); ++i) {
            m_DefaultButtons[i]->clearFocus();
            // A group that is at its defaults has nothing to put back, so its button is disabled.
            m_DefaultButtons[i]->setEnabled(changed[i]);
        }
    }
}

// Makes the record's present values the ones a single control's reset returns to. Check boxes have
// no such value and are left out.
void CRawModuleControls::SetResetValues()
{
    if (!m_pData)
        return;
    for (CRawModuleSlider *c : m_Sliders)
        c->SetResetValueRelative(recordFloat(*m_pData, c->GetDesc().m_eValue));
    for (CRawModuleSpinBox *c : m_SpinBoxes)
        c->SetResetValue(Helper::FromRelative(c->GetDesc().m_iMin, c->GetDesc().m_iMax,
                                              recordFloat(*m_pData, c->GetDesc().m_eValue)));
}

bool CRawModuleControls::IsGridVisible() const
{
    const CRawModuleGridControl *grid = GetGridControl();
    if (!grid || !grid->IsGridEnabled())
        return false;
    // A group shown alone decides by its index, and its expanded state does not matter. With all
    // groups shown, the grid control's group has to be unfolded.
    if (m_iSelectedGroup >= 0 && m_iSelectedGroup < m_Groups.size())
        return m_iSelectedGroup == grid->GetGroupIndex();
    const CRawModuleGroup *group = GetGroup(grid->GetGroupIndex());
    return group && group->isExpanded();
}

void CRawModuleControls::OnUpdate(quint32 flags)
{
    emit SigUpdate(flags);
}

// Does not ask which control sent the signal: every control is compared with the record and
// differences are written. One slot can therefore serve all control types, and a call without a
// real change sends no update.
void CRawModuleControls::OnControlUpdated()
{
    logLine(QStringLiteral("CRawModuleControls::OnControlUpdated"));
    if (!m_pData)
        return;
    // Ids already written in this pass. If a slider and a spin box share an id and the slider
    // moves from 0.5 to 0.6, the box still holds 0.5; without this list it would differ from the
    // new record and write 0.5 back.
    QList<int> written;
    const auto writeFloat = [&](const CRawModuleControlBase *control, int value, float t) {
        const float current = recordFloat(*m_pData, value);
        // Compared with a tolerance, so rounding in the conversion does not count as a change. An
        // id is noted only if the record accepted the value.
        if (!Helper::FloatEqual(current, clamped(t)) && m_pData->SetFloatValue(value, clamped(t)))
            written.append(control->GetId());
    };
    for (const CRawModuleSlider *c : m_Sliders)
        if (!written.contains(c->GetId()))
            writeFloat(c, c->GetDesc().m_eValue, c->GetValueRelative());
    // A box edited by the user gets its turn here: its slider still agrees with the record, so the
    // id has not been noted yet.
    for (const CRawModuleSpinBox *c : m_SpinBoxes)
        if (!written.contains(c->GetId()))
            writeFloat(c, c->GetDesc().m_eValue, Helper::ToRelative(c->GetDesc().m_iMin, c->GetDesc().m_iMax, c->value()));
    for (const CRawModuleCheckBox *c : m_CheckBoxes) {
        if (written.contains(c->GetId()))
            continue;
        const int value = c->GetDesc().m_eValue;
        // Other values have no flag in the record; recordBool() would read false for them and a
        // checked box would look changed on every call.
        if (value != SRawModuleData::eDISTORTION_AUTOFIT && value != SRawModuleData::ePANORAMA_MODE)
            continue;
        if (recordBool(*m_pData, value) != c->isChecked()) {
            m_pData->SetBoolValue(value, c->isChecked());
            written.append(c->GetId());
        }
    }
    // One update for all changes together. 7 is CRawModule::eUPDATE_ALL: preview, thumbnails and
    // controls.
    if (!written.isEmpty())
        emit SigUpdate(7);
}

void CRawModuleControls::OnPickColor(bool on)
{
    // Escape belongs to the panel only while the pick lasts. Both the start and the end of a pick
    // have to come through this slot, or the shortcut stays in the wrong state.
    m_pAbortShortcut->setEnabled(on);
    // Also reaches the colour picker, which brings its pipette button in line without sending the
    // signal on.
    emit SigPickColor(on);
}

void CRawModuleControls::OnSetColor(QColor colour)
{
    emit SigSetColor(colour);
}

void CRawModuleControls::OnPickRotate(bool on)
{
    // Shares the one Escape shortcut with the colour pick; OnAbort() finds out from the preview's
    // mode which of the two is running.
    m_pAbortShortcut->setEnabled(on);
    emit SigPickRotate(on);
}

void CRawModuleControls::OnSetRotate(int value)
{
    emit SigSetRotate(value);
}

void CRawModuleControls::OnGroupSelected(int index)
{
    // Any index outside the groups, such as -1, selects the view of all groups.
    const bool single = index >= 0 && index < kRawModuleGroupCount;
    if (!m_Groups.isEmpty() && !single)
        m_bExpandChanged = true;
    m_bVisibilityDirty = true;
    m_iSelectedGroup = single ? index : -1;
    // 4 is CRawModule::eUPDATE_CONTROLS. The record has not changed, so neither the preview nor
    // the thumbnails are requested.
    emit SigUpdate(4);
}

void CRawModuleControls::OnCollapseGroup()
{
    if (!m_pPreview)
        return;
    // Folding matters to the preview only if it shows or hides the grid control's group. Comparing
    // with what is drawn avoids a redraw for the other groups.
    if (PreviewGridDrawn() != IsGridVisible()) {
        logLine(QStringLiteral("CRawModuleControls::OnCollapseGroup -> Redraw grid."));
        // 0 sets none of the three update flags, so the signal goes out without asking for a new
        // image or for new control values.
        emit SigUpdate(0);
    }
}

void CRawModuleControls::OnGroupDefaults(int index)
{
    logLine(QStringLiteral("CRawModuleControls::OnGroupDefaults: %1").arg(index));
    if (index < 0 || index >= kRawModuleGroupCount || !m_pData)
        return;
    // Asked before anything is written, so a refusal leaves the record as it is.
    if (!GUI::SecurityQuery(this, tr("Bereich zurücksetzen"),
                            tr("Sollen die Einstellungen von diesem Bereich auf Standardwerte zurückgesetzt werden?"),
                            tr("Ja"), tr("Nein"), true, true))
        return;
    for (const CRawModuleSlider *c : m_Sliders)
        if (c->GetGroupIndex() == index)
            m_pData->SetFloatValue(c->GetDesc().m_eValue, recordFloat(m_Defaults, c->GetDesc().m_eValue));
    // The colour picker's boxes carry its group index, so the white-balance colour is reset along
    // with its group.
    for (const CRawModuleSpinBox *c : m_SpinBoxes)
        if (c->GetGroupIndex() == index)
            m_pData->SetFloatValue(c->GetDesc().m_eValue, recordFloat(m_Defaults, c->GetDesc().m_eValue));
    for (const CRawModuleCheckBox *c : m_CheckBoxes)
        if (c->GetGroupIndex() == index)
            m_pData->SetBoolValue(c->GetDesc().m_eValue, recordBool(m_Defaults, c->GetDesc().m_eValue));
    // Takes the reset values of all controls from the record, not just those of this group, so a
    // later single reset in another group returns to that group's present value.
    SetResetValues();
    // Only the record has changed so far. The widgets still show the old values until the update
    // reaches them through the controls flag contained in 7.
    emit SigUpdate(7);
}

void CRawModuleControls::OnAbort()
{
    // Through the slots, so that the shortcut is released with the pick and
    // the next Escape reaches the dialog again.
    const int mode = PreviewMode();
    if (mode == CRawModuleImage::ePICK_COLOR)
        OnPickColor(false);
    else if (mode == CRawModuleImage::ePICK_ROTATE)
        OnPickRotate(false);
}

int CRawModuleControls::PreviewMode() const
{
    return m_pPreview ? m_pPreview->GetMode() : 0;
}

// Without a preview nothing counts as drawn.
bool CRawModuleControls::PreviewGridDrawn() const
{
    return m_pPreview && m_pPreview->IsGridDrawn();
}

void CRawModuleControls::SetPreview(CRawModuleImage *preview)
{
    m_pPreview = preview;
    // The links hold the panel's this pointer, so the preview must not call them after the panel
    // is gone.
    if (preview)
        preview->SetLinks(PreviewLinks());
}

// Hands out functions and not values: each call looks the control up and reads its present state,
// so the preview needs no notice when a setting changes.
SRawModuleImageLinks CRawModuleControls::PreviewLinks() const
{
    SRawModuleImageLinks links;
    links.grid = [this] {
        SRawModuleGridSettings settings;
        // Without a grid control the settings keep the initial values of their struct.
        if (const CRawModuleGridControl *grid = GetGridControl()) {
            // Not the check mark alone: IsGridVisible() also takes the folding and the group
            // selection into account.
            settings.enabled = IsGridVisible();
            settings.size = grid->GetGridSize();
            settings.opacity = grid->GetGridOpacity();
        }
        return settings;
    };
    links.rotate = [this] {
        SRawModuleRotateSettings settings;
        if (const CRawModuleRotatePicker *rotate = GetRotatePicker()) {
            settings.showAngle = rotate->IsShowAngle();
            settings.lineWidth = rotate->GetLineWidth();
        }
        return settings;
    };
    links.rotateSlider = [this] {
        SRawModuleRotateSlider slider;
        // The cast fails if the id is unknown or its first match is no slider. The result then
        // stays at its initial values and valid is not set.
        if (const auto *s = dynamic_cast<const CRawModuleSlider *>(FindControl(kRawModuleRotateSliderId))) {
            slider.valid = true;
            slider.value = s->GetValue();
            // The limits come from the descriptor and are in the same units as GetValue(), not in
            // the relative form used by the record.
            slider.minimum = s->GetDesc().m_iMin;
            slider.maximum = s->GetDesc().m_iMax;
        }
        return slider;
    };
    return links;
}
