// The main window's start-up and close steps around its construction: the
// scan of the family's installed products, the link file and the discard
// question.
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

// Gathers what the window needs from its surroundings at start and asks one question before work
// is dropped. The product scan fills a list that is also echoed to the console, and the link file
// supplies the caption suffix and the page code that the online controller later puts into its
// addresses. The discard question answers with a number, and a static hook can take the place of
// its box.
std::function<int(QWidget *)> HDRMainWindow::s_askDiscardChanges;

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

void HDRMainWindow::restoreSelectedVantixProduct()
{
    m_pResultSending->restoreSelectedSibling();
}

// ------------------------------------------------------------- link file

void HDRMainWindow::loadLinkFile()
{
    // Cleared first, so a missing file or an empty caption leaves no suffix from an earlier call.
    m_strCaptionSuffix.clear();
    // The path starts at the current working directory, so the file is found only while that is
    // the program's folder.
    const QString path = QDir::currentPath() + QStringLiteral("/settings/") + QStringLiteral("link_ostrel.ini");
    if (QFileInfo::exists(path)) {
        // A caption of "Studio" gives the suffix " - Studio"; an empty one adds no lone dash.
        const QString caption =
            QSettings(path, QSettings::IniFormat).value(QStringLiteral("captiontext")).toString();
        if (!caption.isEmpty())
            m_strCaptionSuffix = QStringLiteral(" - ") + caption;
    }
    // This runs whether or not the file exists. The second code is empty, which removes the
    // placeholder from the order page address.
    m_pOnline->setPageCodes(tr("HomepageURL OSTREL NORMAL"), QString());
}

// ------------------------------------------------------- discard question

int HDRMainWindow::askDiscardChanges()
{
    // Returns 1 for yes, -1 for a click on no, and 0 when nothing was asked or the box was closed
    // without either button. The hook comes after this test, so it is not consulted for an example
    // project or with the queries turned off.
    if (m_bExampleProject || !SafetyQueriesEnabled())
        return 0;
    if (s_askDiscardChanges)
        return s_askDiscardChanges(this);
    HDRMessageBox box(this, QMessageBox::Question, QString(), tr("Warnung"), tr("Ja"), tr("Nein"));
    box.setInformativeText(tr("Wollen Sie Ihre aktuellen Bearbeitungsstand verwerfen?"));
    // The button is looked up by its role, so the search does not depend on its translated text.
    // If none has that role, the pointer stays null and the result can't be -1.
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
