// Usage counters in "statistic.ini".
#include "app/HDRStatistic.h"

#include <QFileInfo>
#include <QSettings>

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
    return index == 51 || index == 53 || index == 58;  // largest image, most images, longest run
}

QString fileOf(const QString &folder)
{
    return folder + QStringLiteral("statistic.ini");
}

} // namespace

HDRStatistic::HDRStatistic(const QString &settingsFolder)
{
    setSettingsPath(settingsFolder);
    load();
    save();
}

const char *HDRStatistic::counterName(int index)
{
    return index >= 0 && index < kCounterCount ? kCounterNames[index] : "";
}

void HDRStatistic::load()
{
    const QString path = fileOf(m_strSettingsPath);
    if (!QFileInfo::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (int i = 0; i < kCounterCount; ++i) {
        const QString key = QString::fromLatin1(kCounterNames[i]);
        if (settings.contains(key))
            m_aCounters[i] = settings.value(key).toInt();  // not a number: 0
    }
}

void HDRStatistic::save() const
{
    // Unknown keys of the file stay; a folder that cannot be written leaves
    // the file as it was (the counters in memory stay right).
    WriteIniAtomically(fileOf(m_strSettingsPath), [this](QSettings &s) {
        s.setValue(QStringLiteral("Title"), QStringLiteral("This values are generated for support and debug purposes."));
        s.setValue(QStringLiteral("VERSION_FAMILY"), QStringLiteral("Tavorin"));
        s.setValue(QStringLiteral("VERSION"), 200);
        s.setValue(QStringLiteral("VERSION_MAJOR"), 1);
        s.setValue(QStringLiteral("VERSION_MINOR"), 12);
        s.setValue(QStringLiteral("VERSION_BUILD"), 2741);
        for (int i = 0; i < kCounterCount; ++i)
            s.setValue(QString::fromLatin1(kCounterNames[i]), m_aCounters[i]);
    });
}

void HDRStatistic::addValue(const QString &key, int32_t value)
{
    for (int i = 0; i < kCounterCount; ++i) {
        if (key != QLatin1String(kCounterNames[i]))
            continue;
        if (isMaximum(i)) {
            if (value > m_aCounters[i])
                m_aCounters[i] = value;
        } else {
            // Wraps like the 32-bit counter it is instead of overflowing.
            m_aCounters[i] = int32_t(uint32_t(m_aCounters[i]) + uint32_t(value));
        }
    }
    save();
}

int32_t HDRStatistic::value(const QString &key) const
{
    for (int i = 0; i < kCounterCount; ++i)
        if (key == QLatin1String(kCounterNames[i]))
            return m_aCounters[i];
    return 0;
}
