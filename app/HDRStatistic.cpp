// Usage counters in "statistic.ini".
#include "app/HDRStatistic.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <limits>

#include "platform/ini_writer.h"

namespace {

// The fixed order of loading, saving and matching.
const char *const kCounterNames[HDRStatistic::kCounterCount] = {
    "m_iProgramStarted", "m_iSCPImports", "m_iSCPImagesLoaded", "m_iImagesSaved", "m_iExposureSeriesLoaded",
    "m_iSingleImagesLoaded", "m_iLIFImports", "m_iLIFImagesLoaded", "m_iProjectsLoaded", "m_iProjectsSaved",
    "m_iUndoLoaded", "m_iUndoSaved", "m_iImagesExported", "m_iExposureSeriesExported", "m_iPanoramaViewerOpened",
    "m_iHDRPainterOpened", "m_iImageBrowserOpened", "m_iBatchProcessingOpened", "m_iDragDropLoadProject",
    "m_iDragDropLoadImage", "m_iDragDropLoadSeries", "m_iDragDropLoadFolder", "m_iImagesFromPlugin",
    "m_iBenchmarkOpened", "m_iHomepageOpened", "m_iHelpOpened", "m_iAboutOpened", "m_iOptionsOpened",
    "m_iWindowsResetted", "m_iHMirrorClicked", "m_iVMirrorClicked", "m_iRotateLeftClicked", "m_iRotateRightClicked",
    "m_iAlignScrollClicked", "m_iAlignRotateClicked", "m_iAlignZoomClicked", "m_iAlignDetailClicked",
    "m_iAlignMikroDetailClicked", "m_iPresetCombinerOpened", "m_iPresetGalleryCreated", "m_iPresetCreated",
    "m_iPresetDeleted", "m_iPresetsImported", "m_iPresetsExported", "m_iAddonImported", "m_iAddonDeleted",
    "m_iExifViewed", "m_iHistogramViewed", "m_iCompareWindowViewed", "m_iBorderPixelViewed",
    "m_iLuminanceMapViewed", "m_iLargestImageLoaded", "m_iExposureSeriesImagesLoaded", "m_iSeriesHighestImageAmount",
    "m_iAnimModeUsed", "m_iHDRDynamicHighUsed", "m_iHDRDynamicOptimalUsed", "m_iHDRDynamicCompressedUsed",
    "m_iHighestPPCalcTime", "m_iPresetRenamed", "m_iPresetResorted", "m_iRawDevMotiv0", "m_iRawDevMotiv1",
    "m_iRawDevMotiv2", "m_iRawDevMotiv3", "m_iRawDevMotiv4", "m_iRawDevMotiv5", "m_iRawDevMotiv6",
    "m_iRawDevMotiv7", "m_iRawDevMotiv8", "m_iRawDevMotiv9", "m_iWebAnimCreated", "m_iVideoCreated",
    "m_iVrmlCreated", "m_iRawWindowOpened", "m_iStencilWindowOpened", "m_iSelectivePaintWindowOpened",
    "m_iHistoryBrowserOpened", "m_iOriginalImageCropOpened", "m_iSequencePlayerOpened",
};

// Counters that keep the larger value instead of adding.
bool isMaximum(int index)
{
    // These numbers are positions in kCounterNames: 51 is m_iLargestImageLoaded, 53
    // m_iSeriesHighestImageAmount and 58 m_iHighestPPCalcTime. A name inserted or removed ahead of
    // them shifts the positions, so the numbers must move along, or a maximum would be summed and
    // a sum kept as a maximum.
    return index == 51 || index == 53 || index == 58;  // largest image, most images, longest run
}

// Plain concatenation: folder must end in a separator, since "data" gives "datastatistic.ini" and
// "data/" gives "data/statistic.ini".
QString fileOf(const QString &folder)
{
    return folder + QStringLiteral("statistic.ini");
}

// One line of the usage report.
enum class RowKind { Counter, Measure, Section, Break };

// The kind decides which of the other fields are read: Break uses none, Section the label alone,
// Counter the label and counter, Measure all of them. Unused fields hold nullptr or 0.0.
struct ReportRow
{
    RowKind kind;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves it unchanged;
    // the lookup happens in statisticText when the report is built, so the table can be constant.
    const char *label;    // source text in the context "Statistic"
    // Must be spelled exactly as in kCounterNames, because the report uses the result of indexOf
    // as an array index without testing for -1.
    const char *counter;  // counter key (counter and measure rows)
    double divisor;       // measure rows: the counter is divided by it ...
    // Takes exactly one double and brings its own ": ", which the report adds itself for Counter
    // rows but not for Measure rows.
    const char *format;   // ... and printed with this format
};

constexpr ReportRow brk() { return {RowKind::Break, nullptr, nullptr, 0.0, nullptr}; }

// The order here is the order on the page, and a counter without a row is still counted and saved
// but not shown. Section and value rows end their own line, so one brk() after them gives one
// blank line and two give a wider gap.
const ReportRow kReportRows[] = {
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Programmstarts"), "m_iProgramStarted", 0.0, nullptr},
    brk(),
    {RowKind::Section, QT_TRANSLATE_NOOP("Statistic", "Laden & Speichern"), nullptr, 0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einzelbilder eingeladen"), "m_iSingleImagesLoaded", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Ergebnisbilder gespeichert"), "m_iImagesSaved", 0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Bestehende Projekte eingeladen"), "m_iProjectsLoaded", 0.0,
     nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Neue Projekte angelegt"), "m_iProjectsSaved", 0.0, nullptr},
    brk(),
    {RowKind::Measure, QT_TRANSLATE_NOOP("Statistic", "Größte geladene Bilddatei (in Megapixel)"),
     "m_iLargestImageLoaded", 1000000.0, ": %6.2f"},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "An Externe Programme übertragene Bilddateien"),
     "m_iImagesExported", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Vom Plugin importierte Bilddateien"), "m_iImagesFromPlugin",
     0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einzelbilder per Drag & Drop geladen"), "m_iDragDropLoadImage",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Projekte per Drag & Drop geladen"), "m_iDragDropLoadProject",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Ordner per Drag & Drop geladen"), "m_iDragDropLoadFolder", 0.0,
     nullptr},
    brk(),
    brk(),
    {RowKind::Section, QT_TRANSLATE_NOOP("Statistic", "Post-Processing & Voreinstellungen"), nullptr, 0.0, nullptr},
    brk(),
    {RowKind::Measure, QT_TRANSLATE_NOOP("Statistic", "Aufwendigste Berechnung (in Sekunden)"), "m_iHighestPPCalcTime",
     1000.0, ": %.2f"},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen erzeugt"), "m_iPresetCreated", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen gelöscht"), "m_iPresetDeleted", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen umbenannt"), "m_iPresetRenamed", 0.0, nullptr},
    brk(),
    brk(),
    brk(),
    {RowKind::Section, QT_TRANSLATE_NOOP("Statistic", "Modulnutzung"), nullptr, 0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "EXIF-Informationen geöffnet"), "m_iExifViewed", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Histogramm geöffnet"), "m_iHistogramViewed", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "RAW-Entwicklung geöffnet"), "m_iRawWindowOpened", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Kratzer & Sensorfehlerkorrektur geöffnet"),
     "m_iStencilWindowOpened", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "lokale Anpassungen geöffnet"), "m_iSelectivePaintWindowOpened",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Verlaufs-Browser geöffnet"), "m_iHistoryBrowserOpened", 0.0,
     nullptr},
    brk(),
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Einstellungen geöffnet"), "m_iOptionsOpened", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Hilfe geöffnet"), "m_iHelpOpened", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Homepage aufgerufen"), "m_iHomepageOpened", 0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "About Fenster angezeigt"), "m_iAboutOpened", 0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Fenster zurückgesetzt"), "m_iWindowsResetted", 0.0, nullptr},
    brk(),
    brk(),
    {RowKind::Section, QT_TRANSLATE_NOOP("Statistic", "Zusatzfunktionen"), nullptr, 0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Eingangsbilddaten zugeschnitten"), "m_iOriginalImageCropOpened",
     0.0, nullptr},
    brk(),
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe horizontal gespiegelt"), "m_iHMirrorClicked",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe vertikal gespiegelt"), "m_iVMirrorClicked",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach links rotiert"), "m_iRotateLeftClicked",
     0.0, nullptr},
    {RowKind::Counter, QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach rechts rotiert"), "m_iRotateRightClicked",
     0.0, nullptr},
};

// Compares the characters rather than the pointers, so a literal in kReportRows finds its twin in
// kCounterNames.
int indexOf(const char *key)
{
    for (int i = 0; i < HDRStatistic::kCounterCount; ++i)
        if (qstrcmp(kCounterNames[i], key) == 0)
            return i;
    return -1;
}

// A count as stored: read 64 bits wide, so that a number past 32 bits cannot
// wrap round into a negative one, and kept within 0 .. INT_MAX. Not a number,
// and a number even 64 bits cannot hold: 0.
int32_t storedCount(const QVariant &value)
{
    bool ok = false;
    // Goes through text because an INI file hands its values back as strings. "3000000000" fits 64
    // bits and is then cut to 2147483647, "-5" becomes 0, and "abc" or an empty text clears ok and
    // gives 0.
    const qlonglong wide = value.toString().trimmed().toLongLong(&ok);
    return ok ? int32_t(std::clamp<qlonglong>(wide, 0, std::numeric_limits<int32_t>::max())) : 0;
}

// Looks the text up at each call, so a report built after a language change uses the new
// translation; without a translation Qt returns the source text itself.
QString statisticText(const char *source)
{
    return QCoreApplication::translate("Statistic", source);
}

} // namespace

// The order matters: load() needs the path, and save() must come after load(), or the zeros the
// counters start with would overwrite the stored counts. Each step takes the lock for itself, so
// the constructor must not hold it.
HDRStatistic::HDRStatistic(const QString &settingsFolder)
{
    setSettingsPath(settingsFolder);
    load();
    save();
}

// Changes only where later calls read and write. The counters stay as they are, so a save without
// a load() first puts the present counts into the new folder's file.
void HDRStatistic::setSettingsPath(const QString &settingsFolder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strSettingsPath = settingsFolder;
}

const char *HDRStatistic::counterName(int index)
{
    return index >= 0 && index < kCounterCount ? kCounterNames[index] : "";
}

void HDRStatistic::load()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString path = fileOf(m_strSettingsPath);
    // Without a folder or a file the counters keep their present values; they are not set back to
    // 0.
    if (m_strSettingsPath.isEmpty() || !QFileInfo(path).isFile())
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (int i = 0; i < kCounterCount; ++i) {
        const QString key = QString::fromLatin1(kCounterNames[i]);
        // A key missing from the file leaves its counter untouched. That means 0 during
        // construction, but the count in memory on a later load().
        if (settings.contains(key))
            m_aCounters[i] = storedCount(settings.value(key));
    }
}

// Only takes the lock; the writing is in saveLocked(), which addValue() shares.
void HDRStatistic::save() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    saveLocked();
}

// The caller must already hold m_mutex. Locking again here would hang or worse, since a std::mutex
// cannot be taken twice by one thread.
void HDRStatistic::saveLocked() const
{
    // Without a settings folder the counts live in memory only (never a
    // "statistic.ini" in whatever the current folder is).
    if (m_strSettingsPath.isEmpty())
        return;
    // Unknown keys of the file stay; a folder that cannot be written leaves
    // the file as it was (the counters in memory stay right).
    WriteIniAtomically(fileOf(m_strSettingsPath), [this](QSettings &s) {
        // These header keys are written at every save and never read back: load() asks only for
        // the names in kCounterNames.
        s.setValue(QStringLiteral("Title"), QStringLiteral("This values are generated for support and debug purposes."));
        s.setValue(QStringLiteral("VERSION_FAMILY"), QStringLiteral("Tavorin"));
        s.setValue(QStringLiteral("VERSION"), 200);
        // Major, minor and build appear a second time as the text "V1.12.02741" in
        // getStatisticHtml(), so a version change has to be made in both places.
        s.setValue(QStringLiteral("VERSION_MAJOR"), 1);
        s.setValue(QStringLiteral("VERSION_MINOR"), 12);
        s.setValue(QStringLiteral("VERSION_BUILD"), 2741);
        for (int i = 0; i < kCounterCount; ++i)
            s.setValue(QString::fromLatin1(kCounterNames[i]), m_aCounters[i]);
    });
}

// The lock is held from the change until the file has been handled, so two threads adding at once
// cannot lose a count or save in the wrong order. The calling thread waits for the disk each time,
// which makes this costly in a tight loop.
void HDRStatistic::addValue(const QString &key, int32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < kCounterCount; ++i) {
        // The comparison is case-sensitive and covers the whole name.
        if (key != QLatin1String(kCounterNames[i]))
            continue;
        // A maximum takes the value only if it is larger: with 24 stored, 12 changes nothing and
        // 36 replaces it. As the counters start at 0, a negative value has no effect on a fresh
        // one.
        if (isMaximum(i)) {
            if (value > m_aCounters[i])
                m_aCounters[i] = value;
        } else {
            // Added in 64 bits, because overflow of a signed 32-bit sum is undefined. 2147483640 +
            // 100 gives 2147483740, which is then held at 2147483647. A negative value lowers the
            // count.
            const int64_t sum = int64_t(m_aCounters[i]) + value;
            m_aCounters[i] = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max()));
        }
    }
    saveLocked();
}

// Takes the lock as well, so a reader never meets a counter while addValue() on another thread is
// changing it.
int32_t HDRStatistic::value(const QString &key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < kCounterCount; ++i)
        if (key == QLatin1String(kCounterNames[i]))
            return m_aCounters[i];
    return 0;
}

// Holds the lock for the whole build, so all rows come from the same moment even while another
// thread is counting. Nothing called in here may lock m_mutex again, which is why the rows read
// m_aCounters directly instead of calling value().
QString HDRStatistic::getStatisticHtml()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The buffer is a member and keeps the last report; without this each call would append
    // another page to it.
    m_strReport.clear();
    m_strReport += QStringLiteral("<center><font size=\"5\">");
    m_strReport += QCoreApplication::translate("Program", "VERSION_NAME OSTREL") + QLatin1Char(' ') +
                   QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL") + QStringLiteral(" - ") +
                   QStringLiteral("V1.12.02741") + QStringLiteral(" - ") + statisticText(QT_TRANSLATE_NOOP("Statistic", "Statistik")) +
                   QStringLiteral("<br/><br/>");
    // Ends the large type of the title and opens the size for all rows; this tag is closed after
    // the loop.
    m_strReport += QStringLiteral("</font><font size=\"4\">");
    for (const ReportRow &row : kReportRows) {
        switch (row.kind) {
        case RowKind::Break:
            m_strReport += QStringLiteral("<br/>");
            break;
        case RowKind::Section:
            m_strReport += QStringLiteral("<b>") + statisticText(row.label) + QStringLiteral("</b><br/>");
            break;
        case RowKind::Counter:
            // Label and number are joined into HTML unescaped, so a label or its translation may
            // contain markup and must write a literal "<" as an entity.
            m_strReport += statisticText(row.label) + QStringLiteral(": ") +
                           QString::number(m_aCounters[indexOf(row.counter)]) + QStringLiteral("<br/>");
            break;
        case RowKind::Measure:
            // A stored 2500 with divisor 1000 and ": %.2f" prints ": 2.50"; 12345678 with divisor
            // 1000000 and ": %6.2f" prints 12.35, padded to six characters.
            m_strReport += statisticText(row.label) +
                           QString::asprintf(row.format, double(m_aCounters[indexOf(row.counter)]) / row.divisor) +
                           QStringLiteral("<br/>");
            break;
        }
    }
    m_strReport += QStringLiteral("</font></center>");
    // Returned by value, so the caller's text stays intact when the next call clears the buffer.
    return m_strReport;
}
