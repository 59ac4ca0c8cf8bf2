// Dock panel base.
#include "gui/HDRDockWidget.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/main_window_services.h"

// Builds a dock of fixed width whose content widget sits inside a scroll area, and shows its
// active state in the window title. The constructor leaves m_pPanelLayout without a parent for the
// derived dock to place, and the destructor frees it if that did not happen. setActive(true) asks
// the derived class for its text through getInfoText and hands it to the main window's hook, if
// one is set.
HDRDockWidget::HDRDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_sTitle(title)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(282);

    m_pContentWidget = new QWidget();
    // width() is already 282 here because of setFixedWidth above, so the content is 272 pixels
    // wide.
    m_pContentWidget->setFixedWidth(width() - 10);
    m_pScrollArea = new QScrollArea();
    m_pScrollArea->setWidget(m_pContentWidget);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    setWidget(m_pScrollArea);

    m_pPanelLayout = new QVBoxLayout();
    m_pPanelLayout->setContentsMargins(4, 5, 4, 5);
    setWindowTitle(m_sTitle);
}

HDRDockWidget::~HDRDockWidget()
{
    // A panel layout that the derived dock never placed has no owner.
    if (m_pPanelLayout && !m_pPanelLayout->parent())
        delete m_pPanelLayout;
}

void HDRDockWidget::setActive(bool active)
{
    if (!active) {
        setWindowTitle(m_sTitle);
        return;
    }
    setWindowTitle(QStringLiteral(">> ") + m_sTitle + QStringLiteral(" <<"));
    QString text;
    getInfoText(&text);
    const MainWindowServices &services = GetMainWindowServices();
    if (services.setInfoText)
        services.setInfoText(text);
}
