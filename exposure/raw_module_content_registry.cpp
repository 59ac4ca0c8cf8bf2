// The content registry of the RAW adjustment and its console report.
#include "exposure/raw_module_content_registry.h"

#include <cstdio>

#include "exposure/raw_module_data.h"

// Holds one process-wide registry and reports how full its lists are. Instance builds the registry
// empty on its first call, and later callers share that object, so a report made before the lists
// are filled shows zeros. Append does a linear search before adding, which keeps each list free of
// repeats and in order of first arrival.
SRawModuleContentRegistry &SRawModuleContentRegistry::Instance()
{
    static SRawModuleContentRegistry registry;
    return registry;
}

void SRawModuleContentRegistry::Append(QList<int> &list, int entry)
{
    // Entries usually arrive in order, so a repeat is most likely the last one.
    if (list.lastIndexOf(entry) < 0)
        list.append(entry);
}

QStringList CRawModuleContentManagement()
{
    const SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    // Available lists are measured against fixed totals, active lists against their available
    // list. With four groups available, the group line ends in 4/10.
    const struct
    {
        const char *text;
        qsizetype count;
        qsizetype total;
    } lines[] = {
        {"Available items: ", r.availableItems.size(), kRawModuleItemCount},
        {"Active items: ", r.activeItems.size(), r.availableItems.size()},
        {"Available float-values: ", r.availableFloatValues.size(), SRawModuleData::eVALUE_FLOAT_COUNT},
        {"Active float-values: ", r.activeFloatValues.size(), r.availableFloatValues.size()},
        {"Available bool-values: ", r.availableBoolValues.size(), SRawModuleData::eVALUE_BOOL_COUNT},
        {"Active bool-values: ", r.activeBoolValues.size(), r.availableBoolValues.size()},
        {"Available groups: ", r.availableGroups.size(), kRawModuleGroupCount},
        {"Active groups: ", r.activeGroups.size(), r.availableGroups.size()},
    };
    QStringList report;
    for (const auto &line : lines) {
        report << QStringLiteral("CRawModuleContentManagement() -> %1%2/%3")
                      .arg(QLatin1String(line.text))
                      .arg(line.count)
                      .arg(line.total);
        std::printf("%s\n", qPrintable(report.last()));
    }
    // Standard output may be buffered when redirected, so the flush makes the whole report appear
    // now.
    std::fflush(stdout);
    return report;
}
