// Text and file utilities of the shell and the tool windows.
#include "gui/text_file_utils.h"

#include "platform/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace GUI {

// Prepares texts for display and copies files and folders. ElideToWidth finds its result by
// calling ElideMiddle with ever smaller counts. CopyRecursively starts copyEntry with an empty
// folder list; copyEntry then calls itself for each folder entry and passes single files to
// CopyFileAtomically.
QString FormatMemorySize(uint32_t bytes)
{
    const float mib = float(bytes) * (1.0f / 1048576.0f);
    float value = mib;
    QString unit = QStringLiteral("MB");
    // The unit changes at 1000 but the divisor is 1024, so 1000 MiB becomes 0.977 and shows as "1
    // GB".
    if (!(mib < 1000.0f)) {
        value = mib * (1.0f / 1024.0f);
        unit = QStringLiteral("GB");
    }
    const float tenths = value * 10.0f;
    // Rounds to tenths: 1.26 gives 12.6, plus 0.5 truncated 13, so 1.3. The 'g' format then shows
    // 2.0 as "2".
    const float rounded = float(int(tenths >= 0.0f ? tenths + 0.5f : tenths - 0.5f)) / 10.0f;
    return QStringLiteral("%1 %2").arg(double(rounded), 0, 'g').arg(unit);
}

QString ElideMiddle(const QString &text, const QString &filler, int count)
{
    if (count >= text.size())
        return text;
    // A count of 5 keeps 2 characters in front and 3 behind. The filler is not counted, so the
    // result can be longer than text.
    if (count > 1)
        return text.left(count / 2) + filler + text.right(count - count / 2);
    return QString();
}

QString ElideToWidth(const QString &text, const QString &filler, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    const int available = width - 2 * metrics.averageCharWidth();
    if (available <= 0)
        return QString();
    // Going downward makes the first fit the longest. Counts 1 and 0 give an empty string, which
    // fits.
    for (int count = int(text.size()); count >= 0; --count) {
        const QString candidate = ElideMiddle(text, filler, count);
        if (metrics.horizontalAdvance(candidate) <= available)
            return candidate;
    }
    return QString();
}

QString TranslateList(const QString &context, const QString &text, const QString &separator, const QString &joiner)
{
    if (context.isEmpty() || text.isEmpty() || separator.isEmpty())
        return QString();
    // Qt 6 looks translations up by UTF-8 source text; an untranslated part
    // then comes back exactly as it went in, accents included.
    const QByteArray ctx = context.toUtf8();
    const QStringList parts = text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
    QString result;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0 && !joiner.isEmpty())
            result += joiner;
        result += QCoreApplication::translate(ctx.constData(), parts[i].toUtf8().constData());
    }
    return result;
}

} // namespace GUI

namespace Helper {

namespace {

bool copyEntry(const QString &source, const QString &target, bool overwrite, bool createParents,
               QStringList &foldersBeingCopied)
{
    const QFileInfo src(source);
    if (!src.exists())
        return false;

    if (src.isDir()) {
        // The canonical path resolves links, so a folder reached through a link is recognised.
        const QString canonical = src.canonicalFilePath();
        // A link back into a folder on the way down would recurse forever.
        if (foldersBeingCopied.contains(canonical))
            return false;
        // Copying a folder into itself would find its own copy while listing.
        const QString targetAbs = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
        // The added slash spares siblings: for source /a/b, target /a/b/c is refused but /a/bc is
        // allowed.
        if (targetAbs == canonical || targetAbs.startsWith(canonical + QLatin1Char('/')))
            return false;

        const QFileInfo dst(target);
        if (createParents && !dst.isDir())
            QDir().mkpath(dst.absolutePath());
        QDir parent(dst.absolutePath());
        // An existing target folder is kept and filled further, whatever overwrite says.
        if (!parent.exists(dst.fileName()) && !parent.mkdir(dst.fileName()))
            return false;

        foldersBeingCopied << canonical;
        const QStringList entries = QDir(source).entryList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        bool ok = true;
        for (const QString &name : entries) {
            if (!copyEntry(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name, overwrite,
                           createParents, foldersBeingCopied)) {
                ok = false;
                break;
            }
        }
        // Removed after a failure too, so the list holds just the chain of folders down to the
        // current one, and a folder linked from two separate branches is copied twice.
        foldersBeingCopied.removeLast();
        return ok;
    }

    // exists() follows links, so a dangling link at the target is noticed only by isSymLink().
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        if (!overwrite)
            return true;
    }
    return CopyFileAtomically(source, target);
}

} // namespace

bool CopyRecursively(const QString &source, const QString &target, bool overwrite, bool createParents)
{
    QStringList foldersBeingCopied;
    return copyEntry(source, target, overwrite, createParents, foldersBeingCopied);
}

QString GetAppDataFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home);
}

QString GetPerUserFolder()
{
    // Unlike GetAppDataFolder(), this gives a path even when HOME is not set.
    return QDir::homePath() + QLatin1String("/Tavorin Vantix 1/");
}

} // namespace Helper
