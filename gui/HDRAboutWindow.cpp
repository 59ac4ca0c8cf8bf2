// The about box.
#include "gui/HDRAboutWindow.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "gui/link_opening.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"

// Builds the about box with three text panels and an OK button, and fills the panels with
// translated HTML. The first panel's text comes from versionText, which works the homepage address
// into the notice; it is set at construction and again at each showing, while the other two are
// set once. The address comes through the main window services and counts as empty when no
// provider is set there.
HDRAboutWindow::HDRAboutWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowIcon(GUI::ThemeIcon(QStringLiteral("About")));
    setWindowTitle(tr("Über Ostrel Vantix"));

    auto *column = new QVBoxLayout();
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    // The order fixes the indexes of m_pPanels and panel(): version, credits, licence.
    const struct
    {
        QString title;
        int height;
    } panels[3] = {{tr("About Groupbox Version"), 80},
                   {tr("About Groupbox Credits"), 120},
                   {tr("About Groupbox License"), 80}};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QGroupBox(panels[i].title, this);
        box->setFixedWidth(500);
        auto *boxLayout = new QVBoxLayout(box);
        auto *view = new QTextBrowser(box);
        view->setReadOnly(true);
        view->setContextMenuPolicy(Qt::NoContextMenu);
        view->setFixedHeight(panels[i].height);
        GUI::OpenOutsideLinks(view);
        boxLayout->addWidget(view);
        column->addWidget(box);
        m_pPanels[i] = view;
    }
    const MainWindowServices &services = GetMainWindowServices();
    m_pPanels[0]->setHtml(versionText(services.homepageUrl ? services.homepageUrl() : QString()));
    m_pPanels[1]->setHtml(tr("About credits Liste"));
    m_pPanels[2]->setHtml(tr("About License Liste"));

    auto *row = new QHBoxLayout();
    column->addLayout(row);
    m_pOkButton = new QPushButton(tr("OK"), this);
    m_pOkButton->setFixedSize(76, 34);
    m_pOkButton->setToolTip(GUI::ToolTipText(tr("About verlassen")));
    connect(m_pOkButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
    row->addWidget(m_pOkButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

QString HDRAboutWindow::versionText(const QString &homepage)
{
    // All five arguments go in with one call, so a percent sign with a digit inside a translated
    // text is not taken for a placeholder.
    const QString line = QStringLiteral("<H4>%1 %2 -%3 %4%5 - ")
                             .arg(QCoreApplication::translate("Program", "VERSION_NAME OSTREL"),
                                  QCoreApplication::translate("Program", "OSTREL VERSION_NORMAL"), QString(),
                                  QStringLiteral("V1.12.02741"), QString());
    QString notice = tr("OSTREL About copyright text & links");
    if (homepage.isEmpty()) {
        // No homepage: its link becomes plain text, the address the word "keine".
        static const QRegularExpression anchor(QStringLiteral("<a\\s[^>]*CODE_HOMEPAGEURL[^>]*>(.*?)</a>"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
        // Must run before the plain replacement below. It reduces each link whose tag holds the
        // placeholder to its inner text; in the other order the link would survive and point to
        // the word for "none". A link text that is itself the placeholder is left over and
        // replaced next. The lazy group stops at the first closing tag, so neighbouring links do
        // not merge.
        notice.replace(anchor, QStringLiteral("\\1"));
        notice.replace(QStringLiteral("CODE_HOMEPAGEURL"), tr("keine").toHtmlEscaped());
    } else {
        // Escaped because the address may land inside a quoted attribute, where a bare quote would
        // end it.
        const QString address = homepage.toHtmlEscaped();
        notice.replace(QStringLiteral("CODE_HOMEPAGEURL"), address);
    }
    return line + notice;
}

// An index outside 0..2 gives null, so callers have to test the result.
QTextBrowser *HDRAboutWindow::panel(int index) const
{
    return index >= 0 && index < 3 ? m_pPanels[index] : nullptr;
}

void HDRAboutWindow::showEvent(QShowEvent *event)
{
    // The address is the main window's, read at each showing.
    const MainWindowServices &services = GetMainWindowServices();
    m_pPanels[0]->setHtml(versionText(services.homepageUrl ? services.homepageUrl() : QString()));
    // Calls QDialog directly, so a showEvent override in HDRInfoDialog would not run.
    QDialog::showEvent(event);
}

// Ends the dialog with QDialog's own handling, going past HDRInfoDialog as showEvent does.
void HDRAboutWindow::done(int result)
{
    QDialog::done(result);
}

void HDRAboutWindow::confirmClicked()
{
    // Closes like the title bar's button instead of accepting, so callers should not expect an
    // Accepted result from OK.
    close();
}
