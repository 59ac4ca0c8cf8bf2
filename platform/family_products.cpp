// The scan of the product family's registry folder.
#include "platform/family_products.h"

#include <QDir>
#include <QSettings>

#include <algorithm>
#include <vector>

#include "platform/executable_file.h"

namespace {

// toInt fails on an absent key as well as on text, so a file with neither number counts as family
// 0, version 0 and can still pass the range check.
int numberOrZero(const QSettings &settings, const char *key)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString FamilyRegistryFolder()
{
    return QDir::homePath() + QStringLiteral("/Vantix Series");
}

QList<SFamilyProduct> FindInstalledFamilyProducts(const QString &folder, int ownFamily, int ownVersion)
{
    struct Entry
    {
        int family, version, order;
        SFamilyProduct product;
    };
    std::vector<Entry> entries;
    const QDir dir(folder);
    // Sorted by name, so the loop index can serve as the last sort key. A missing folder yields no
    // names.
    const QStringList files = dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (int i = 0; i < files.size(); ++i) {
        const QSettings registration(dir.filePath(files[i]), QSettings::IniFormat);
        const int family = numberOrZero(registration, "Version_Family");
        const int version = numberOrZero(registration, "Version_Version");
        if (family < 0 || version < 0 || version > 4 || (family == ownFamily && version == ownVersion))
            continue;
        const QString name = registration.value(QStringLiteral("Display_Name")).toString();
        const QString path = QDir::fromNativeSeparators(registration.value(QStringLiteral("Path")).toString());
        // Display_Name doubles as the executable's file name. If both values are empty the path is
        // "/", a folder, so the entry is dropped.
        if (!Helper::IsExecutableRegularFile(path + QStringLiteral("/") + name))
            continue;
        entries.push_back({family, version, i, {name, registration.value(QStringLiteral("Application")).toString()}});
    }
    // std::sort does not keep equal elements in order, hence the explicit comparison of order.
    // Family 1 version 3 comes before family 1 version 2, and both before family 2 version 4.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.family != b.family)
            return a.family < b.family;
        if (a.version != b.version)
            return a.version > b.version;
        return a.order < b.order;
    });
    QList<SFamilyProduct> products;
    for (const Entry &e : entries)
        products.append(e.product);
    return products;
}
