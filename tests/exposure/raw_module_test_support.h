// Helpers for the RAW adjustment content tests: a guard that gives each test
// an empty content registry, and the headless part of building the controls
// (which items of the group content get a control, and which are active for
// a series of a given smaller side).
#pragma once

#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_group_data.h"
#include "exposure/raw_module_value_container.h"

namespace rawtest {

// Empties the module-wide registry and restores it afterwards.
class RegistryGuard
{
public:
    RegistryGuard() : m_saved(SRawModuleContentRegistry::Instance())
    {
        SRawModuleContentRegistry::Instance() = SRawModuleContentRegistry();
    }
    ~RegistryGuard() { SRawModuleContentRegistry::Instance() = m_saved; }

private:
    SRawModuleContentRegistry m_saved;
};

// Fills the available lists the way the controls do when they are built: a
// slider, spin box, check box or custom control for every item whose id has
// a descriptor; spacers build nothing here.
inline void registerAvailable(const CRawModuleGroupData &groups, const CRawModuleValueContainer &values)
{
    SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    for (int g = 0; g < groups.GetGroupCount(); ++g) {
        for (const SRawModuleGroupItem &item : groups.GetGroup(g)) {
            if (const SRawModuleSliderDesc *d = values.GetSliderDescs().FindDesc(item.iId)) {
                SRawModuleContentRegistry::Append(r.availableItems, d->m_iId);
                SRawModuleContentRegistry::Append(r.availableFloatValues, d->m_eValue);
            }
            if (const SRawModuleSpinBoxDesc *d = values.GetSpinBoxDescs().FindDesc(item.iId)) {
                SRawModuleContentRegistry::Append(r.availableItems, d->m_iId);
                SRawModuleContentRegistry::Append(r.availableFloatValues, d->m_eValue);
            }
            if (const SRawModuleCheckBoxDesc *d = values.GetCheckBoxDescs().FindDesc(item.iId)) {
                SRawModuleContentRegistry::Append(r.availableItems, d->m_iId);
                SRawModuleContentRegistry::Append(r.availableBoolValues, d->m_eValue);
            }
            if (item.iId == kRawModuleColorPickerId || item.iId == kRawModuleGridControlId ||
                item.iId == kRawModuleRotatePickerId)
                SRawModuleContentRegistry::Append(r.availableItems, item.iId);
        }
    }
}

// Rebuilds the active lists for a series whose smaller image side is
// smallerSide: every available control whose minimum side it reaches makes
// its item and group active and registers its value.
inline void updateActive(const CRawModuleGroupData &groups, const CRawModuleValueContainer &values, int smallerSide)
{
    SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    r.activeItems.clear();
    r.activeFloatValues.clear();
    r.activeBoolValues.clear();
    r.activeGroups.clear();
    const auto activate = [&](const SRawModuleValueDescBase &d, int group) {
        if (!r.availableItems.contains(d.m_iId) || (d.m_iMinImageSize > 0 && d.m_iMinImageSize > smallerSide))
            return;
        SRawModuleContentRegistry::Append(r.activeItems, d.m_iId);
        SRawModuleContentRegistry::Append(r.activeGroups, group);
        d.RegisterValue();
    };
    for (int g = 0; g < groups.GetGroupCount(); ++g) {
        for (const SRawModuleGroupItem &item : groups.GetGroup(g)) {
            if (const SRawModuleSliderDesc *d = values.GetSliderDescs().FindDesc(item.iId))
                activate(*d, g);
            if (const SRawModuleSpinBoxDesc *d = values.GetSpinBoxDescs().FindDesc(item.iId))
                activate(*d, g);
            if (const SRawModuleCheckBoxDesc *d = values.GetCheckBoxDescs().FindDesc(item.iId))
                activate(*d, g);
            if (item.iId == kRawModuleColorPickerId || item.iId == kRawModuleGridControlId ||
                item.iId == kRawModuleRotatePickerId)
                activate(SRawModuleCustomControlDesc(item.iId, -1), g);
        }
    }
}

} // namespace rawtest
