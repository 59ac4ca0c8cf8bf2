// Information dialog base with its optional help panel.
#include "gui/HDRInfoDialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "platform/url_opener.h"

// Gives dialogs a fixed-size frame and an optional help panel that stands in for the main window's
// info dock. A derived dialog fills m_pMainLayout and may call addInfoPanel; the methods below
// test m_pInfoButton to see whether it did. On show, the help state and text are fetched through
// the main window's hooks and the dock is hidden; done() hands the state back. Hooks that are not
// set are skipped.
_QTextBrowser::_QTextBrowser(QWidget *parent) : QTextBrowser(parent)
{
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
}

void _QTextBrowser::contextMenuEvent(QContextMenuEvent *) {}

HDRInfoDialog::HDRInfoDialog(QWidget *parent) : QDialog(parent, Qt::WindowFlags())
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pMainLayout = new QHBoxLayout(this);
    m_pMainLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dialog follows the layout's size hint, so it grows and shrinks when the help browser is
    // shown or hidden.
    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
}

void HDRInfoDialog::addInfoPanel()
{
    // A second call would add another panel and connect showInfo twice.
    if (m_pInfoLayout)
        return;
    QWidget *separator = new QWidget(this);
    separator->setFixedWidth(2);
    separator->setStyleSheet(QStringLiteral("border: 2px solid black;"));
    m_pMainLayout->addWidget(separator);

    m_pInfoLayout = new QVBoxLayout();
    m_pInfoLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pMainLayout->addLayout(m_pInfoLayout);

    m_pInfoButton = new QPushButton(this);
    m_pInfoButton->setIcon(GUI::ThemeIcon(QStringLiteral("help")));
    m_pInfoButton->setFixedSize(34, 34);
    m_pInfoButton->setCheckable(true);
    m_pInfoButton->setToolTip(GUI::ToolTipText(tr("Informationen")));
    connect(m_pInfoButton, &QPushButton::clicked, this, &HDRInfoDialog::infoButtonClicked);
    m_pInfoLayout->addWidget(m_pInfoButton);
    // It carries the show-help state, which the main window's button controls.
    m_pInfoButton->hide();

    m_pInfoBrowser = new _QTextBrowser(this);
    m_pInfoBrowser->setFixedWidth(300);
    // The help texts' links open through the program's one link opener.
    m_pInfoBrowser->setOpenLinks(false);
    // Relative links are ignored; the browser does not follow them itself, as setOpenLinks is off.
    connect(m_pInfoBrowser, &QTextBrowser::anchorClicked, this, [](const QUrl &url) {
        if (!url.isRelative())
            Helper::OpenUrl(url);
    });
    m_pInfoLayout->addWidget(m_pInfoBrowser);

    connect(this, &HDRInfoDialog::showInfo, this, [](bool show) {
        const MainWindowServices &services = GetMainWindowServices();
        if (services.showInfoClickedExternal)
            services.showInfoClickedExternal(show);
    });
}

void HDRInfoDialog::adjustAndCenter(bool center)
{
    adjustSize();
    if (!center)
        return;
    adjustSize();
    const MainWindowServices &services = GetMainWindowServices();
    if (!HaveMainWindow() || !services.geometry)
        return;
    const QRect g = services.geometry();
    const QPoint c((g.left() + g.right()) / 2, (g.top() + g.bottom()) / 2);
    // The frame rectangle includes the title bar, and move() places the frame too, so its top left
    // corner can be passed on directly.
    QRect frame = frameGeometry();
    frame.moveCenter(c);
    move(frame.topLeft());
}

void HDRInfoDialog::showEvent(QShowEvent *event)
{
    // A window without the help panel has nothing of it to set up.
    if (m_pInfoButton) {
        const MainWindowServices &services = GetMainWindowServices();
        const bool show = services.isShowInfoChecked && services.isShowInfoChecked();
        // setChecked does not emit clicked(), so infoButtonClicked does not run and the browser's
        // visibility is set by hand below.
        m_pInfoButton->setChecked(show);
        m_pInfoBrowser->setHtml(services.infoDockHtml ? services.infoDockHtml() : QString());
        m_pInfoBrowser->setVisible(show);
        if (services.setInfoDockVisible)
            services.setInfoDockVisible(false);
        // Comes after setVisible, because the browser changes the size that is being centred.
        adjustAndCenter(true);
    }
    QDialog::showEvent(event);
}

void HDRInfoDialog::done(int result)
{
    // Accepting and rejecting both end in done(), so the state is handed back either way.
    if (m_pInfoButton) {
        const MainWindowServices &services = GetMainWindowServices();
        if (services.setShowInfoChecked)
            services.setShowInfoChecked(m_pInfoButton->isChecked());
    }
    QDialog::done(result);
}

void HDRInfoDialog::infoButtonClicked()
{
    if (!m_pInfoButton)
        return;
    const bool checked = m_pInfoButton->isChecked();
    m_pInfoBrowser->setVisible(checked);
    emit showInfo(checked);
    adjustSize();
}
