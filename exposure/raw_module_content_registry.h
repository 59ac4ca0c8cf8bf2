// Which items, values and groups of the RAW adjustment exist in this build
// and which are active for the current series, and the report of both.
// QtCore only.
#pragma once

#include <QList>
#include <QStringList>

// Descriptor ids of the RAW adjustment controls: 0..82 name one control each
// (sliders, spin boxes, check boxes and the three custom controls below);
// the spacer id may stand in a group's content any number of times.
constexpr int kRawModuleItemCount = 83;
constexpr int kRawModuleColorPickerId = 4;
constexpr int kRawModuleGridControlId = 56;
constexpr int kRawModuleRotatePickerId = 60;
constexpr int kRawModuleSpacerId = 84;
constexpr int kRawModuleGroupCount = 10;

// Module-wide lists, each entry at most once. The available lists are filled
// once, when the controls are built; the active lists are emptied and refilled
// each time the module opens for a series. The value record writes and reads
// only the values in the active lists. Written and read on the GUI thread only
// (the calculation thread never reads them), so there is no lock.
struct SRawModuleContentRegistry
{
    QList<int> availableItems, activeItems;
    QList<int> availableFloatValues, activeFloatValues;
    QList<int> availableBoolValues, activeBoolValues;
    QList<int> availableGroups, activeGroups;

    static SRawModuleContentRegistry &Instance();
    // Appends the entry unless the list holds it already.
    static void Append(QList<int> &list, int entry);
};

// Writes the eight lines of the registry report to the console (each list's
// count against its total) and returns them.
QStringList CRawModuleContentManagement();
