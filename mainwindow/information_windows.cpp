// The windows that only open, and the help file.
#include "mainwindow/information_windows.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QUrl>

#include <iostream>

#include "app/CSessionSettings.h"
#include "docks/HDRPresetsDockWidget.h"
#include "engine/engine_settings.h"
#include "platform/url_opener.h"

void CInformationWindows::about()
{
    // Counted even when there is no window to open.
    m_parts.addStatisticValue(QStringLiteral("m_iAboutOpened"), 1);
    if (m_parts.about)
        m_parts.about->exec();
}

void CInformationWindows::runInPreviewPause(QDialog *window)
{
    // Decided once before the window runs, so that stop and refresh stay paired even if the action
    // is toggled meanwhile. Without a window the previews are still stopped and refreshed.
    const bool pause = m_parts.postProcessing && m_parts.postProcessing->isChecked() && m_parts.presets;
    if (pause)
        m_parts.presets->stopPreviewCalculation();
    if (window)
        window->exec();
    if (pause)
        m_parts.presets->refreshPresets(true);
}

void CInformationWindows::panoramaView()
{
    m_parts.addStatisticValue(QStringLiteral("m_iPanoramaViewerOpened"), 1);
    runInPreviewPause(m_parts.panorama);
}

void CInformationWindows::presetCombine()
{
    // Releases the pause in its destructor, so it ends after exec, without a window and when an
    // exception leaves the function.
    struct Pause
    {
        const SParts &parts;
        explicit Pause(const SParts &p) : parts(p) { parts.enterPostProcessingPause(); }
        ~Pause() { parts.releasePostProcessingPause(); }
    } pause(m_parts);
    if (m_parts.presetCombine)
        m_parts.presetCombine->exec();
}

void CInformationWindows::help()
{
    m_parts.addStatisticValue(QStringLiteral("m_iHelpOpened"), 1);
    // The path starts at the current directory, not the program's folder. With the locale "de" it
    // ends in /help/ostrelhelp2_de.pdf.
    const QString file = QDir::currentPath() + QStringLiteral("/help/") + QStringLiteral("ostrel") +
                         QStringLiteral("help%1_").arg(2) + CSessionSettings::instance()->locale +
                         QStringLiteral(".pdf");
    if (MP_UI_GetDebugOutput())
        std::cout << "Öffne: " << file.toUtf8().constData() << std::endl;
    Helper::OpenUrl(QUrl::fromLocalFile(file));
}

void CInformationWindows::benchmark()
{
    m_parts.addStatisticValue(QStringLiteral("m_iBenchmarkOpened"), 1);
    std::cout << "IsPostProcessingModeActive(): "
              << (m_parts.postProcessing && m_parts.postProcessing->isChecked() ? 1 : 0) << std::endl;
    // The hold encloses the whole preview pause: messages stop before the previews do and are let
    // through only after the presets were refreshed.
    m_parts.holdMessages(true);
    runInPreviewPause(m_parts.benchmark);
    m_parts.holdMessages(false);
}
