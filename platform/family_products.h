// The registry of the product family's installed programs: each product
// writes one INI file into "Vantix Series" in the home folder. Read once at
// start-up to offer the siblings as receivers of the result.
#pragma once

#include <QList>
#include <QString>

struct SFamilyProduct
{
    QString displayName;  // "Display_Name": shown in the chooser
    QString application;  // "Application": the program started on send
};

// The registry folder: HOME + "/Vantix Series".
QString FamilyRegistryFolder();

// The installed siblings in the chooser's order: family ascending, then
// version 4 down to 0, then file name. Entries with a negative family, a
// version outside 0..4, the caller's own entry (ownFamily, ownVersion) or no
// executable Path + "/" + Display_Name are left out. Missing or non-numeric
// numbers read as 0. A missing folder gives an empty list.
QList<SFamilyProduct> FindInstalledFamilyProducts(const QString &folder, int ownFamily, int ownVersion);
