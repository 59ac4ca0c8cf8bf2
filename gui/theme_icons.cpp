// The program's icons by name, with the names the theme lacks noted.
#include "gui/theme_icons.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex g_missingMutex;
QStringList g_missing;  // guarded by g_missingMutex

} // namespace

namespace GUI {

QIcon ThemeIcon(const QString &name)
{
    // A name the theme lacks still gives an icon object, one without any
    // picture in it.
    const QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        return icon;
    if (!name.isEmpty()) {
        const QMutexLocker lock(&g_missingMutex);
        if (!g_missing.contains(name))
            g_missing << name;
    }
    return QIcon();
}

QIcon ThemeIcon(const char *name)
{
    return ThemeIcon(QString::fromLatin1(name));
}

QStringList MissingThemeIcons()
{
    const QMutexLocker lock(&g_missingMutex);
    return g_missing;
}

} // namespace GUI
