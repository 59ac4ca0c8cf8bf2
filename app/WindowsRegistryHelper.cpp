// Project file-type registration on the freedesktop user database.
#include "app/WindowsRegistryHelper.h"

#include "platform/desktop_file_types.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

void WindowsRegistryHelper::showFailure(const QString &filePath, const QString &errorText)
{
    QString text = QStringLiteral("registration database update failed for key '%1'.").arg(filePath);
    if (!errorText.isEmpty())
        text += QLatin1Char('\n') + errorText;
    QMessageBox::warning(nullptr, QStringLiteral("Error in setting Registry values"), text, QMessageBox::Ok);
}

bool WindowsRegistryHelper::registerFileType(const QString &typeName, const QString &description,
                                             const QString &extension, int iconIndex)
{
    // The icon index picks an icon resource inside a Windows executable;
    // a desktop entry has nothing of the kind.
    Q_UNUSED(iconIndex);

    const QString mimeType = Platform::MimeTypeForTypeName(typeName);
    if (mimeType.isEmpty() || !Platform::IsValidExtension(extension)) {
        showFailure(typeName + QLatin1Char(' ') + extension, QStringLiteral("invalid file type"));
        return false;
    }

    const QString programPath = QCoreApplication::applicationFilePath();
    const QString programName = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);

    // The extension stays with another type that already owns it; our own
    // earlier registration does not count as another owner.
    const QStringList owners = Platform::MimeTypesOfExtension(extension);
    const bool extensionIsOurs = owners.isEmpty() || owners.contains(mimeType);

    QString filePath;
    QString errorText;
    // Type with its description (and the extension when it is ours).
    if (!Platform::WriteUserMimePackage(mimeType, description, extensionIsOurs ? extension : QString(), &filePath,
                                        &errorText)) {
        showFailure(filePath, errorText);
        return false;
    }
    // The program's entry with the command that opens a project file.
    if (!Platform::WriteUserDesktopEntry(Platform::DesktopIdForProgram(programName),
                                         QCoreApplication::applicationName(), programPath, mimeType, &filePath,
                                         &errorText)) {
        showFailure(filePath, errorText);
        return false;
    }
    Platform::RefreshUserDesktopDatabases();
    return true;
}

void registerFileTypes()
{
    WindowsRegistryHelper::registerFileType(
        QStringLiteral("Tavorin.Project"),
        QCoreApplication::translate("WindowsRegistryHelper", "Ostrel Vantix Projektdatei"),
        QStringLiteral(".TavorinProject"), 1);
}
