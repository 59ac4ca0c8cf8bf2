// The welcome dialog and its "ShowAlways" setting.
#include "app/HDRWelcomeWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <iostream>

#include "gui/link_opening.h"
#include "gui/style_sheets.h"
#include "gui/text_widths.h"
#include "platform/ini_writer.h"

// Shows an HTML page handed in by the caller, with a check box whose state is kept as "ShowAlways"
// in "welcome.ini". The constructor fills the page and loads the state; a click or
// resetShowAlways() writes it back. The window does not act on the setting itself, it only reports
// it through isShowAlways(). The settings folder is joined to the file name directly, so it must
// end in a separator.
HDRWelcomeWindow::HDRWelcomeWindow(const QString &text, const QString &settingsFolder, bool offerShowAlways,
                                   QWidget *parent)
    : HDRInfoDialog(parent), m_strText(text), m_strSettingsFolder(settingsFolder)
{
    setWindowTitle(tr("Willkommen"));

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    m_pPageView = new QTextBrowser(this);
    m_pPageView->setReadOnly(true);
    m_pPageView->setContextMenuPolicy(Qt::NoContextMenu);
    // A downloaded page may carry any link: only web and mail links leave.
    GUI::OpenOutsideLinks(m_pPageView);
    m_pPageView->setFixedSize(640, 670);
    m_pPageView->setHtml(m_strText);
    column->addWidget(m_pPageView);

    auto *row = new QHBoxLayout();
    column->addLayout(row);
    m_pShowAlwaysCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAlwaysCheckBox->setToolTip(GUI::ToolTipText(tr("tooltip Checkbox immer anzeigen")));
    // A hidden box still carries the loaded state, so isShowAlways() works either way.
    m_pShowAlwaysCheckBox->setVisible(offerShowAlways);
    loadShowAlways();
    // clicked comes only from the user, not from setChecked(), so loading the state does not write
    // the file again.
    connect(m_pShowAlwaysCheckBox, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);
    row->addWidget(m_pShowAlwaysCheckBox);

    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    GUI::SetSizeForText(m_pCloseButton, 76, 34);
    m_pCloseButton->setToolTip(GUI::ToolTipText(tr("Welcome verlassen")));
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

bool HDRWelcomeWindow::isShowAlways() const
{
    return m_pShowAlwaysCheckBox->isChecked();
}

void HDRWelcomeWindow::resetShowAlways()
{
    m_pShowAlwaysCheckBox->setChecked(true);
    // Needed because setChecked() does not emit clicked.
    saveShowAlways();
}

void HDRWelcomeWindow::setPageText(const QString &html)
{
    m_strText = html;
    m_pPageView->setHtml(html);
}

// Qt switches the box before it emits clicked, so the new state is saved.
void HDRWelcomeWindow::showAlwaysClicked()
{
    saveShowAlways();
}

void HDRWelcomeWindow::confirmClicked()
{
    close();
}

void HDRWelcomeWindow::loadShowAlways()
{
    QSettings settings(m_strSettingsFolder + QStringLiteral("welcome.ini"), QSettings::IniFormat);
    if (settings.contains(QStringLiteral("ShowAlways"))) {
        // toBool() takes "false", "0" and an empty text as off and other text as on.
        const bool on = settings.value(QStringLiteral("ShowAlways")).toBool();
        std::cout << "WelcomeShowAlways " << (on ? 1 : 0) << std::endl;
        m_pShowAlwaysCheckBox->setChecked(on);
    } else {
        // With no file or no key the box starts ticked; nothing is written until a click or a
        // reset.
        m_pShowAlwaysCheckBox->setChecked(true);
    }
}

void HDRWelcomeWindow::saveShowAlways()
{
    // "Hash" (the main window's) and any other key stay as they are.
    const bool on = m_pShowAlwaysCheckBox->isChecked();
    WriteIniAtomically(m_strSettingsFolder + QStringLiteral("welcome.ini"),
                       [on](QSettings &s) { s.setValue(QStringLiteral("ShowAlways"), on); });
}
