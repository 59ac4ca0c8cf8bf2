// Batch re-sorting: the name mask and the copy walk.
#include "batch/batch_resort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "batch/batch_grouping.h"

namespace {

// The context has to match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation.
QString trResort(const char *text) { return QCoreApplication::translate("HDRBatchWindow", text); }

// The "#" has to be in the set because it marks the number fields. Dot, slash and backslash are
// left out, so a mask can add neither an ending nor a folder level.
const QString &allowedMaskCharacters()
{
    static const QString allowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ #&$");
    return allowed;
}

// The width is a minimum: 7 in three digits gives "007", but 1234 stays "1234".
QString padded(int value, int digits) { return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')); }

} // namespace

QString DefaultResortMask() { return QStringLiteral("Name_###_##"); }

// Replaces one for one, so the length stays the same: "a/b.c" becomes "a_b_c".
QString SanitizeResortMask(const QString &mask)
{
    QString clean = mask;
    for (QChar &c : clean)
        if (!allowedMaskCharacters().contains(c))
            c = QLatin1Char('_');
    return clean;
}

// The first run of "#" takes the series number, the second the image number, each as wide as its
// run. For series 2, image 5, "Name_###_##" gives "Name_002_05", "Pic#" gives "Pic2_05" and "Pic"
// gives "Pic_002_05".
QString ResortFileBaseName(const QString &mask, int seriesNumber, int imageNumber)
{
    const QString m = SanitizeResortMask(mask);
    QString name;
    int runs = 0;
    for (int i = 0; i < m.size();) {
        if (m[i] != QLatin1Char('#')) {
            name += m[i++];
            continue;
        }
        int n = 0;
        while (i < m.size() && m[i] == QLatin1Char('#')) {
            ++n;
            ++i;
        }
        // A third or later run carries no number and is filled with zeros of its width.
        name += padded(runs == 0 ? seriesNumber : runs == 1 ? imageNumber : 0, n);
        ++runs;
    }
    // Both additions apply to a mask without a run, so every name carries the series number and
    // then the image number.
    if (runs == 0)
        name += QLatin1Char('_') + padded(seriesNumber, 3);
    if (runs < 2)
        name += QLatin1Char('_') + padded(imageNumber, 2);
    return name;
}

QString BatchResortSummary(const SBatchResortResult &result, int skippedFiles)
{
    return trResort(QT_TRANSLATE_NOOP("HDRBatchWindow",
                                      "Kopiert: %1, gelöscht: %2, fehlgeschlagen: %3, übersprungen: %4"))
        .arg(result.copied)
        .arg(result.deleted)
        .arg(result.failed)
        .arg(skippedFiles);
}

// Walks the list from its end, so the last series gets number 1. Unchecked series are passed over
// but still use up their number. A failure is counted and the walk goes on.
SBatchResortResult RunBatchResort(const SBatchResortSettings &settings, const SBatchRunCallbacks &callbacks)
{
    SBatchResortResult result;
    // Errors are collected in the result even when no report callback is set.
    const auto report = [&](const QString &text, int severity) {
        if (callbacks.report)
            callbacks.report(text, severity);
        if (severity >= 2)
            result.failures << text;
    };
    const int count = int(settings.series.size());
    for (int v = count - 1; v >= 0; --v) {
        const SBatchSeriesJob &job = settings.series[size_t(v)];
        if (job.checked) {
            QString folder = settings.targetFolder + QLatin1Char('/');
            if (settings.subfolderPerSeries) {
                folder += PlainBatchTitle(job.title) + QLatin1Char('/');
                // mkdir also returns false for a folder that already exists, so the second test
                // accepts that one. It creates a single level only, so the target folder itself
                // must exist.
                if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir()) {
                    report(trResort(QT_TRANSLATE_NOOP("HDRBatchWindow", "Ordner konnte nicht angelegt werden:")) +
                               QStringLiteral(" ") + QDir::toNativeSeparators(folder),
                           2);
                    // All files of the series are counted at once here; the loop below then skips
                    // each of them.
                    result.failed += job.files.size();
                }
            }
            for (int x = 0; x < job.files.size(); ++x) {
                const QString &source = job.files[x];
                const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
                const int dot = fileName.lastIndexOf(QLatin1Char('.'));
                const QString ending = dot < 0 ? fileName : fileName.mid(dot);
                const QString target = folder + ResortFileBaseName(settings.mask, count - v, x + 1) + ending;
                if (!QFileInfo(folder).isDir())
                    continue;  // counted with the folder
                const QFileInfo sourceInfo(source);
                // An existing target is never overwritten but counts as a failure, as does a
                // source that is a symbolic link. The copy comes last, so it is tried only when
                // both tests pass.
                if (QFileInfo::exists(target) || sourceInfo.isSymLink() || !QFile::copy(source, target)) {
                    report(trResort(QT_TRANSLATE_NOOP("HDRBatchWindow", "Datei konnte nicht kopiert werden:")) +
                               QStringLiteral(" ") + fileName,
                           2);
                    ++result.failed;
                    continue;
                }
                ++result.copied;
                result.copiedFiles << target;
                report(trResort(QT_TRANSLATE_NOOP("HDRBatchWindow", "Kopiert: %1 nach %2"))
                           .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)),
                       0);
                if (!settings.deleteOriginals)
                    continue;
                const QFileInfo copy(target);
                // When both paths resolve to one file, removing the source would remove the copy
                // too. The removal stands last in the condition below, so it runs only after the
                // copy is found with the source's size.
                const bool sameFile = copy.canonicalFilePath() == sourceInfo.canonicalFilePath();
                if (sameFile || !copy.exists() || copy.size() != sourceInfo.size() || !QFile::remove(source)) {
                    report(trResort(QT_TRANSLATE_NOOP("HDRBatchWindow", "Originaldatei wurde nicht gelöscht:")) +
                               QStringLiteral(" ") + fileName,
                           2);
                    // Such a file has already been counted as copied, so it appears in both
                    // totals.
                    ++result.failed;
                    continue;
                }
                ++result.deleted;
                report(trResort(QT_TRANSLATE_NOOP("HDRBatchWindow", "Gelöscht: %1"))
                           .arg(QDir::toNativeSeparators(source)),
                       0);
            }
        }
        // Called for every series, also unchecked or failed ones, with its index in the list
        // rather than its number in the names.
        if (callbacks.seriesPassed)
            callbacks.seriesPassed(v);
        // With four series the steps are 0.25, 0.5, 0.75 and 1.
        if (callbacks.progress)
            callbacks.progress(1.0f - float(v) / float(count));
    }
    // For an empty list the loop never runs, and this is the only progress call.
    if (callbacks.progress)
        callbacks.progress(1.0f);
    return result;
}
