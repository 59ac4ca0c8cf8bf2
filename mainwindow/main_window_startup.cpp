// The main window's start-up and close steps around its construction: the
// usage statistics, the scan of the family's installed products, the link
// file, the welcome window and the start-up downloads, the
// shortcut manager lent to the tool windows, the discard question and the
// series part of the window title.
#include "mainwindow/HDRMainWindow.h"
#include "painter/CStencilPainter.h"
#include "raw/CRawModule.h"
#include "tools/CCropWindow.h"
#include "tools/CGeometryPainter.h"
#include "docks/HDRHistoryView.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <iostream>

#include "app/CSessionSettings.h"
#include "app/CShortcutManager.h"
#include "app/FileDownloader.h"
#include "app/HDRStatistic.h"
#include "app/HDRShortcutWindow.h"
#include "app/HDRWelcomeWindow.h"
#include "engine/engine_settings.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "mainwindow/result_sending_controller.h"
#include "gui/window_parts.h"
#include "tools/CSRCompareWindow.h"
#include "painter/CSelectivePainter.h"

std::function<int(QWidget *)> HDRMainWindow::s_askDiscardChanges;

// ------------------------------------------------------------ statistics

void HDRMainWindow::addStatisticValue(const QString &key, int value)
{
    if (m_pHDRStatistic)
        m_pHDRStatistic->addValue(key, value);
}

// ------------------------------------------------------- family products

void HDRMainWindow::findInstalledVantixProducts()
{
    // Every product of the family registers itself with an INI file in the
    // shared family folder; our own entry (family 14, version 2) is left out.
    m_familyProducts = FindInstalledFamilyProducts(FamilyRegistryFolder(), 14, 2);
    std::cout << std::string(61, '_') << std::endl;
    std::cout << "Looking for installed Vantix products" << std::endl;
    for (const SFamilyProduct &product : m_familyProducts)
        std::cout << product.displayName.toStdString() << std::endl;
    std::cout << std::string(61, '_') << std::endl;
}

QStringList HDRMainWindow::familyProductNames() const
{
    QStringList names;
    for (const SFamilyProduct &product : m_familyProducts)
        names.append(product.displayName);
    return names;
}

void HDRMainWindow::restoreSelectedVantixProduct()
{
    m_pResultSending->restoreSelectedSibling();
}

// ------------------------------------------------------------- link file

void HDRMainWindow::loadLinkFile()
{
    m_strCaptionSuffix.clear();
    m_strHomepageCode.clear();
    m_strOrderpageCode.clear();
    const QString path = QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("link_ostrel.ini");
    if (QFileInfo::exists(path)) {
        const QString caption =
            QSettings(path, QSettings::IniFormat).value(QStringLiteral("captiontext")).toString();
        if (!caption.isEmpty())
            m_strCaptionSuffix = QStringLiteral(" - ") + caption;
    }
    m_strHomepageCode = tr("HomepageURL OSTREL NORMAL");
}

// ---------------------------------------------- welcome window and downloads

void HDRMainWindow::createWelcomeWindow()
{
    const CSessionSettings *session = CSessionSettings::instance();
    const QString locale = session ? session->locale : QString();
    const QString base = downloadBaseUrl();
    // The locale is a file-name part: escaped, it cannot leave the folder.
    m_strWelcomeUrl = base + QStringLiteral("vantix/int/") + QStringLiteral("welcome_") + QStringLiteral("ostrel") +
                      QStringLiteral("_") + QString::fromLatin1(QUrl::toPercentEncoding(locale)) +
                      QStringLiteral(".html");
    if (!base.isEmpty()) {
        m_pWelcomeDownloader = new FileDownloader(QUrl(m_strWelcomeUrl), this);
        connect(m_pWelcomeDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedWelcomeText);
    }
    m_pWelcomeWindow = new HDRWelcomeWindow(m_strWelcomeUrl, m_strSettingsPath, true, this);
    m_pWelcomeWindow->setObjectName(QStringLiteral("m_pWelcomeWindow"));
}

void HDRMainWindow::startDownloads()
{
    const QString base = downloadBaseUrl();
    if (base.isEmpty())
        return;
    const QString versionUrl = base + QStringLiteral("vantix/int/") + QStringLiteral("versions") + QStringLiteral(".ini");
    std::cout << "Starting Download: " << versionUrl.toStdString() << std::endl;
    m_pVersionDownloader = new FileDownloader(QUrl(versionUrl), this);
    connect(m_pVersionDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedVersionText);

    // The text names the build's real bitness. The name comes from the
    // translations: escaped, a "#" or "?" in it stays part of the file name.
    const QString statName = QStringLiteral("%1 %2").arg(programNameText(), editionText()) +
                             QStringLiteral("_Windows") + QStringLiteral(" %1-Bit").arg(int(sizeof(void *) * 8)) +
                             QStringLiteral(".txt");
    const QString statUrl = base + QStringLiteral("vantix/int/stat/") +
                            QString::fromLatin1(QUrl::toPercentEncoding(statName));
    std::cout << "Starting Download: " << statUrl.toStdString() << std::endl;
    m_pStatTextDownloader = new FileDownloader(QUrl(statUrl), this);
    connect(m_pStatTextDownloader, &FileDownloader::downloaded, this, &HDRMainWindow::getDownloadedStatText);
}

QString HDRMainWindow::programNameText()
{
    // Without a translation file the text keys stand for themselves; the
    // program's own name is used then.
    const QString name = QCoreApplication::translate("Program", "VERSION_NAME OSTREL");
    return name == QLatin1String("VERSION_NAME OSTREL") ? QStringLiteral("Tavorin Vantix") : name;
}

QString HDRMainWindow::editionText()
{
    const QString edition = QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL");
    return edition == QLatin1String("OSTREL VERSION_NORMAL") ? QStringLiteral("1") : edition;
}

// -------------------------------------------------------------- shortcuts

void HDRMainWindow::lendShortcutManager()
{
    // The shortcut list window comes last, so its list holds every binding.
    m_shortcutLendOrder.clear();
    const auto lend = [this](auto *window) {
        if (window) {
            m_shortcutLendOrder << window->objectName();
            window->createShortcuts(shortcutManager);
        }
    };
    if (m_pGeometryPainter) {
        m_shortcutLendOrder << m_pGeometryPainter->objectName();
        m_pGeometryPainter->CreateShortcuts(shortcutManager);
    }
    if (m_pStencilPainter) {
        m_shortcutLendOrder << m_pStencilPainter->objectName();
        m_pStencilPainter->CreateShortcuts(shortcutManager);
    }
    lend(m_pHistoryWindow);
    if (m_pRawModule) {
        m_shortcutLendOrder << m_pRawModule->objectName();
        m_pRawModule->SetShortcuts(shortcutManager);
    }
    lend(m_pAlgorithmBrowser);
    for (CCropWindow *crop : {m_pCropWindow, m_pCropWindowES}) {
        if (crop) {
            m_shortcutLendOrder << crop->objectName();
            crop->SetUpShortcuts(shortcutManager);
        }
    }
    if (auto *selectivePainter = qobject_cast<CSelectivePainter *>(m_pSelectivePainter)) {
        m_shortcutLendOrder << selectivePainter->objectName();
        selectivePainter->SetShortcuts(shortcutManager);
    }
    if (m_pSRCompareWindow) {
        m_shortcutLendOrder << m_pSRCompareWindow->objectName();
        m_pSRCompareWindow->CreateShortcuts(shortcutManager);
    }
    if (m_pShortcutWindow)
        m_pShortcutWindow->buildShortcutList(shortcutManager);
}

// ------------------------------------------------------- discard question

int HDRMainWindow::askDiscardChanges()
{
    if (m_bExampleProject || !SafetyQueriesEnabled())
        return 0;
    if (s_askDiscardChanges)
        return s_askDiscardChanges(this);
    HDRMessageBox box(this, QMessageBox::Question, QString(), tr("Warnung"), tr("Ja"), tr("Nein"));
    box.setInformativeText(tr("Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?"));
    QAbstractButton *no = nullptr;
    for (QAbstractButton *button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::NoRole)
            no = button;
    if (no)
        setRedButtonStyle(no);
    box.setStyleSheet(replaceStyleSheetPlaceholders(QStringLiteral(
        "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background: #STYLE_BACKGROUND; }"
        " QPushButton { min-width: 85px; min-height: 20px; color: #STYLE_TEXTCOLOR+1;"
        " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+5,"
        " stop: 1 #STYLE_BACKGROUND+3); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1; }"
        " QPushButton:hover { background: #STYLE_MAINCOLOR+1; border: 1px solid #STYLE_MAINCOLOR+1; }")));
    box.exec();
    if (box.isYesClicked())
        return 1;
    return no && box.clickedButton() == no ? -1 : 0;
}

// ---------------------------------------------------------- window title

QString HDRMainWindow::seriesTitlePart() const
{
    // The master's file and how many further images the series holds.
    if (!exposureSeries())
        return QString();
    QString part;
    if (exposureSeries()->m_pMaster)
        part = QStringLiteral(" - ") + exposureSeries()->m_pMaster->GetFilePath();
    const int count = int(exposureSeries()->m_exposures.size());
    if (count > 1)
        part += QStringLiteral(" (+%1)").arg(count - 1);
    return part;
}
