// The group content of the RAW adjustment dialog and the group titles.
#include "exposure/raw_module_group_data.h"

#include <cstdio>

#include "exposure/raw_module_content_registry.h"

// Builds the fixed content of the dialog's groups and announces the filled ones to the content
// registry. The ten empty lists must exist before the first AddItem, which silently drops an entry
// for an unknown group. Within a group, call order is content order. Groups 1, 2, 4, 6, 8 and 9
// get no items, so they have a title but are not registered as available.
CRawModuleGroupData::CRawModuleGroupData(QObject *parent) : QObject(parent)
{
    for (int i = 0; i < kRawModuleGroupCount; ++i)
        m_groups.append(QList<SRawModuleGroupItem>());

    const int spacer = kRawModuleSpacerId;
    // "Weißabgleich"
    AddItem(0, 0);  // temperature
    AddItem(0, spacer, 15);
    AddItem(0, kRawModuleColorPickerId);
    // "Verzeichnung"
    AddItem(7, spacer, 10);
    AddItem(7, kRawModuleGridControlId);
    AddItem(7, spacer, 15);
    AddItem(7, 58);  // lens correction
    AddItem(7, kRawModuleRotatePickerId);
    AddItem(7, spacer, 15);
    AddItem(7, 65);  // trapezoid top-bottom
    AddItem(7, spacer, 20);
    AddItem(7, 71);  // auto-fit check box
    // "Belichtung"
    AddItem(3, 26);  // dynamic brightness
    AddItem(3, spacer, 15);
    AddItem(3, 28);  // shadows
    AddItem(3, 29);  // lights
    AddItem(3, spacer, 15);
    AddItem(3, 73);  // rescue highlights
    // "Farbe": aberration correction, then the eight palette colours.
    AddItem(5, 43);
    AddItem(5, spacer, 15);
    // These are descriptor ids, not value enumerators: the palette is 48..55 here but 47..54 in
    // EValueFloat.
    for (int id = 48; id <= 55; ++id)
        AddItem(5, id);

    SRawModuleContentRegistry &registry = SRawModuleContentRegistry::Instance();
    // Walking by index registers 0, 3, 5, 7, although group 7 was filled before 3.
    for (int i = 0; i < m_groups.size(); ++i)
        if (!m_groups[i].isEmpty())
            SRawModuleContentRegistry::Append(registry.availableGroups, i);
}

CRawModuleGroupData::~CRawModuleGroupData()
{
    std::printf("CRawModuleGroupData::~CRawModuleGroupData\n");
}

QString CRawModuleGroupData::GetGroupName(int index)
{
    switch (index) {
    case 0: return tr("Weißabgleich");
    case 1: return tr("Entrauschen / Schärfen");
    case 2: return tr("Farbbalance");
    case 3: return tr("Belichtung");
    case 4: return tr("Detail");
    case 5: return tr("Farbe");
    case 6: return tr("Palette");
    case 7: return tr("Verzeichnung");
    case 8: return tr("FX");
    case 9: return tr("Allgemein");
    default: return QStringLiteral("___UNKNOWN___");
    }
}

const QList<SRawModuleGroupItem> &CRawModuleGroupData::GetGroup(int index) const
{
    // Static, so the reference returned for a bad index stays valid after the call.
    static const QList<SRawModuleGroupItem> none;
    return index >= 0 && index < m_groups.size() ? m_groups[index] : none;
}

void CRawModuleGroupData::AddItem(int group, int id, int param)
{
    if (group >= 0 && group < m_groups.size())
        m_groups[group].append(SRawModuleGroupItem{id, param});
}
