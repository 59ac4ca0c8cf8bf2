// The program's icons by name, from its compiled-in icon theme. A name the
// theme lacks gives no icon, and is noted: the interface tests walk the
// windows and expect no name to be missing.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace GUI {

// The theme's icon of that name; a null icon when the theme has none.
QIcon ThemeIcon(const QString &name);
QIcon ThemeIcon(const char *name);  // Latin-1

// Every name asked for since the start that the theme lacks, in the order
// first asked, each once.
QStringList MissingThemeIcons();

} // namespace GUI
