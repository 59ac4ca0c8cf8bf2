// Registers the project file type for the current user: its MIME type with
// description and extension, and this program as the application that opens
// it (a desktop entry). Rewritten at every normal start, so a moved program
// folder gets its open command updated.
#pragma once

#include <QString>

class WindowsRegistryHelper
{
public:
    // Writes the type and the program entry, then claims the extension for
    // the type unless another type already owns it. Failures are shown in a
    // warning box and end the registration; start-up continues either way.
    // Returns whether everything that was due got written.
    static bool registerFileType(const QString &typeName, const QString &description, const QString &extension,
                                 int iconIndex);

    // Shows the registration failure warning for one file.
    static void showFailure(const QString &filePath, const QString &errorText);
};

// Start-up's entry: registers "Tavorin.Project" for ".TavorinProject".
void registerFileTypes();
