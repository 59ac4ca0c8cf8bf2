// The information dock.
#include "docks/HDRInfoDockWidget.h"

#include <QCloseEvent>
#include <algorithm>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/url_opener.h"

// Shows HTML in a read-only browser inside a dock, with the browser's size worked out by hand on
// each resize. Two independent flags steer it. The start flag chooses the margins in resizeEvent
// and, there and in showEvent, centres the text and hides the scroll bars. The fixed-size flag
// lets applyFixedSizes limit the dock according to the area it sits in, when the mode is switched
// on and again on each show.
HDRInfoDockWidget::HDRInfoDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_pBrowser = new QTextBrowser();
    m_pBrowser->setReadOnly(true);
    m_pBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // External links go to the desktop's opener; the browser never follows them itself.
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setOpenExternalLinks(false);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &HDRInfoDockWidget::openLink);
    // Relative image paths (the start page) are found below the program folder.
    m_pBrowser->setSearchPaths({QStringLiteral(".")});
    // The browser's sizes are set by resizeEvent; the layout adds no margin.
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->addWidget(m_pBrowser);
}

// A URL without a scheme counts as relative, in-page anchors and empty URLs included. Such a click
// does nothing, because the browser's own link handling is switched off.
void HDRInfoDockWidget::openLink(const QUrl &url)
{
    if (!url.isRelative())
        Helper::OpenUrl(url);
}

void HDRInfoDockWidget::setInfoText(const QString &html)
{
    // Kept apart because toHtml() writes the document out anew, so getInfoHtml does not return
    // this exact string.
    m_sText = html;
    m_pBrowser->setHtml(html);
}

QString HDRInfoDockWidget::getInfoHtml() const
{
    return m_pBrowser->toHtml();
}

void HDRInfoDockWidget::setFixedSizeMode(bool on)
{
    m_bFixedSizeMode = on;
    if (on) {
        applyFixedSizes();
    } else {
        // Lifts the limits without resizing the dock itself.
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::applyFixedSizes()
{
    // A hidden dock is left alone; showEvent calls this again once it is visible.
    if (!m_bFixedSizeMode || !isVisible())
        return;
    if (isFloating()) {
        setMinimumWidth(282);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Without a main window as parent the dock is sized as if it were at the bottom, with its
    // height fixed at 188.
    const auto *window = qobject_cast<const QMainWindow *>(parentWidget());
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(const_cast<HDRInfoDockWidget *>(this))
                                           : Qt::BottomDockWidgetArea;
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea) {
        setMinimumWidth(1);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(188);
    } else {
        setFixedWidth(282);
        setMinimumHeight(200);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void HDRInfoDockWidget::centreAndHideScrollBars()
{
    for (QScrollBar *bar : {m_pBrowser->verticalScrollBar(), m_pBrowser->horizontalScrollBar()}) {
        // Half of the maximum puts the middle of the text in view: a maximum of 101 gives 50. The
        // position holds although the bar is then hidden.
        bar->setValue(int(float(bar->maximum()) * 0.5f));
        bar->hide();
    }
    m_pBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void HDRInfoDockWidget::showEvent(QShowEvent *event)
{
    if (m_bStartMode)
        centreAndHideScrollBars();
    applyFixedSizes();
    HDRDockWidget::showEvent(event);
}

void HDRInfoDockWidget::resizeEvent(QResizeEvent *event)
{
    const int w = event->size().width();
    const int h = event->size().height();
    if (m_bStartMode) {
        // A 400 x 300 dock gives a 390 x 290 content widget and a 390 x 292 browser. In the other
        // mode it gives 390 x 270 and 380 x 270. The lower bound of 0 keeps tiny docks from
        // producing negative sizes.
        m_pContentWidget->setFixedSize(std::max(0, w - 10), std::max(0, h - 10));
        m_pBrowser->setFixedSize(m_pContentWidget->width(), m_pContentWidget->height() + 2);
        centreAndHideScrollBars();
    } else {
        m_pContentWidget->setFixedSize(std::max(0, w - 10), std::max(0, h - 30));
        m_pBrowser->setFixedSize(std::max(0, m_pContentWidget->width() - 10), m_pContentWidget->height());
    }
    HDRDockWidget::resizeEvent(event);
}

void HDRInfoDockWidget::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the event, so directly connected listeners run first.
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}
