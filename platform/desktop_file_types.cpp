// freedesktop file-type registration: MIME packages, desktop entries, caches.
#include "platform/desktop_file_types.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace Platform {

namespace {

// Compares against ASCII ranges instead of asking QChar for letters, so accented and other
// non-ASCII letters are refused.
bool isTypeNameChar(QChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '+';
}

// String escapes of a desktop entry value (applied after the Exec quoting).
QString escapeDesktopString(const QString &text)
{
    // One pass over the input builds a separate result, so a backslash added for one character is
    // never escaped again.
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c; break;
        }
    }
    // A reader ignores blanks after the equals sign, so a leading space would be lost; " Tool" is
    // written as "\sTool". Spaces further in need no escape.
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QLatin1String("\\s"));
    return out;
}

// A folder that already exists counts as success. On failure filePath receives the folder, because
// the caller has not reached the file's own name yet.
bool makeFolder(const QString &folder, QString *filePath, QString *errorText)
{
    if (QDir().mkpath(folder))
        return true;
    if (filePath)
        *filePath = folder;
    if (errorText)
        *errorText = QStringLiteral("Cannot create the folder %1").arg(folder);
    return false;
}

// The user's folder comes first and duplicates are dropped by exact text. This order decides the
// order of the types MimeTypesOfExtension returns.
QStringList dataFolders()
{
    QStringList folders{UserDataFolder()};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An unset and an empty variable both select the standard folders.
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(d) && !folders.contains(d))
            folders << d;
    }
    return folders;
}

// Runs the tool synchronously: the caller blocks for up to 10 seconds until it starts and then up
// to 60 seconds until it ends.
bool runIfPresent(const QString &program, const QString &argument)
{
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(exe, {argument});
    if (!process.waitForStarted(10000))
        return false;
    process.waitForFinished(60000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QString UserDataFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored. cleanPath also drops a trailing slash, so the subfolders
    // appended by the callers do not get a double one.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    return QDir::homePath() + QLatin1String("/.local/share");
}

QString MimeTypeForTypeName(const QString &typeName)
{
    if (typeName.isEmpty())
        return {};
    // One character outside the set rejects the whole name; nothing is replaced, unlike in
    // DesktopIdForProgram.
    for (QChar c : typeName) {
        if (!isTypeNameChar(c))
            return {};
    }
    // Lower case first, then dots become hyphens, while '+' survives: "My.App+2" gives
    // "application/x-my-app+2".
    QString sub = typeName.toLower();
    sub.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QLatin1String("application/x-") + sub;
}

bool IsValidExtension(const QString &extension)
{
    // The size test refuses a lone "." and the empty string, and makes reading the first character
    // valid. Further dots are allowed, so ".tar.gz" passes.
    if (extension.size() < 2 || extension[0] != QLatin1Char('.'))
        return false;
    static const QString forbidden = QStringLiteral("/\\*?[]:\n\r\t");
    for (QChar c : extension.mid(1)) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QStringList MimeTypesOfExtension(const QString &extension)
{
    QStringList types;
    if (!IsValidExtension(extension))
        return types;
    // Globs describe whole file names, so a made-up name is tested instead of the bare extension.
    // For ".tar.gz" the sample "file.tar.gz" matches both "*.tar.gz" and "*.gz", and both types
    // are returned.
    const QString sample = QLatin1String("file") + extension;
    for (const QString &folder : dataFolders()) {
        QFile globs(folder + QLatin1String("/mime/globs2"));
        // A data folder without a compiled database is skipped, not treated as an error.
        if (!globs.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&globs);
        while (!in.atEnd()) {
            // weight:type:glob[:flags[:...]]
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char(':'));
            if (f.size() < 3)
                continue;
            // Matching ignores case unless the flags field lists "cs": with
            // "50:text/x-c++src:*.C:cs" the extension ".C" matches and ".c" does not.
            const bool caseSensitive = f.size() > 3 && f[3].split(QLatin1Char(',')).contains(QLatin1String("cs"));
            const QRegularExpression re(
                QRegularExpression::wildcardToRegularExpression(f[2]),
                caseSensitive ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
            // The weight in the first field is not used, so the result keeps the order of the
            // databases and their lines. A type with several matching globs appears once.
            if (re.isValid() && re.match(sample).hasMatch() && !types.contains(f[1]))
                types << f[1];
        }
    }
    return types;
}

bool WriteUserMimePackage(const QString &mimeType, const QString &comment, const QString &extension,
                          QString *filePath, QString *errorText)
{
    const int slash = mimeType.indexOf(QLatin1Char('/'));
    // Both sides of the slash must be non-empty: without a slash indexOf gives -1, and
    // "application/" fails the second test. An empty extension is accepted and leaves out the
    // glob.
    if (slash <= 0 || slash == mimeType.size() - 1 || (!extension.isEmpty() && !IsValidExtension(extension))) {
        if (errorText)
            *errorText = QStringLiteral("Invalid file type %1 %2").arg(mimeType, extension);
        return false;
    }
    const QString folder = UserDataFolder() + QLatin1String("/mime/packages");
    if (!makeFolder(folder, filePath, errorText))
        return false;
    // The part after the slash names the file, for example "x-tavorin-project.xml", so writing the
    // same type again replaces its earlier package.
    const QString path = folder + QLatin1Char('/') + mimeType.mid(slash + 1) + QLatin1String(".xml");
    // Set before the write, so the caller learns which file is concerned whether the write
    // succeeds or fails.
    if (filePath)
        *filePath = path;

    // The document is built in memory and reaches the disk in one atomic write. The stream writer
    // escapes markup characters in the comment and the pattern.
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // Must precede the first start element: the declaration is then attached to mime-info and its
    // children inherit it.
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), mimeType);
    w.writeTextElement(QStringLiteral("comment"), comment);
    if (!extension.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("glob"));
        w.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + extension);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // MimeTypesOfExtension reads the compiled globs2, not this package, so the new glob is visible
    // to it only after RefreshUserDesktopDatabases has run the update tool.
    return Helper::WriteFileAtomically(path, xml, errorText);
}

QString DesktopExecLine(const QString &programPath)
{
    // Quoting rule of the Exec key: inside double quotes, " ` $ and \ take a
    // backslash; a literal % is written %%. The string escapes (another
    // doubling of every backslash) follow when the entry is written.
    QString quoted = QStringLiteral("\"");
    for (QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // The field code stays outside the quotes, where the launcher expands it to the file. The path
    // /opt/50%/a$b gives "/opt/50%%/a\$b" %f.
    quoted += QLatin1String("\" %f");
    return quoted;
}

QString DesktopIdForProgram(const QString &programFileName)
{
    QString id = programFileName;
    // Characters are replaced in place, one for one, so "My Tool" becomes "My-Tool.desktop".
    for (QChar &c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok)
            c = QLatin1Char('-');
    }
    // Prevents a hidden or nameless entry: ".tool" becomes "program.tool.desktop" and an empty
    // name "program.desktop".
    if (id.isEmpty() || id.startsWith(QLatin1Char('.')))
        id.prepend(QLatin1String("program"));
    return id + QLatin1String(".desktop");
}

bool WriteUserDesktopEntry(const QString &desktopId, const QString &name, const QString &programPath,
                           const QString &mimeType, QString *filePath, QString *errorText)
{
    // A slash in the id would lead to another folder. The MIME type is written below without
    // escaping, so a semicolon would add a second type and a newline would start another line of
    // the entry.
    if (desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')) || !desktopId.endsWith(QLatin1String(".desktop")) ||
        programPath.isEmpty() || mimeType.contains(QLatin1Char(';')) || mimeType.contains(QLatin1Char('\n'))) {
        if (errorText)
            *errorText = QStringLiteral("Invalid desktop entry %1").arg(desktopId);
        return false;
    }
    const QString folder = UserDataFolder() + QLatin1String("/applications");
    if (!makeFolder(folder, filePath, errorText))
        return false;
    const QString path = folder + QLatin1Char('/') + desktopId;
    if (filePath)
        *filePath = path;

    QString text;
    text += QLatin1String("[Desktop Entry]\n");
    text += QLatin1String("Type=Application\n");
    text += QLatin1String("Name=") + escapeDesktopString(name.isEmpty() ? desktopId : name) + QLatin1Char('\n');
    // The order matters: Exec quoting first, string escapes second, since a reader undoes them in
    // reverse. A $ in the path becomes \$ and then \\$ in the file.
    text += QLatin1String("Exec=") + escapeDesktopString(DesktopExecLine(programPath)) + QLatin1Char('\n');
    text += QLatin1String("MimeType=") + mimeType + QLatin1String(";\n");
    text += QLatin1String("NoDisplay=true\n");
    text += QLatin1String("Terminal=false\n");
    return Helper::WriteFileAtomically(path, text.toUtf8(), errorText);
}

// Call after the package and the entry are written. The two steps are independent and their
// results are dropped, so a failed or absent tool does not undo the files.
void RefreshUserDesktopDatabases()
{
    const QString data = UserDataFolder();
    // The tool is given the parent "mime" folder, where it compiles the packages into files such
    // as globs2. Without a packages folder there is nothing to compile.
    if (QFileInfo(data + QLatin1String("/mime/packages")).isDir())
        runIfPresent(QStringLiteral("update-mime-database"), data + QLatin1String("/mime"));
    if (QFileInfo(data + QLatin1String("/applications")).isDir())
        runIfPresent(QStringLiteral("update-desktop-database"), data + QLatin1String("/applications"));
}

} // namespace Platform
