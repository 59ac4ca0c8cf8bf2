// The EXIF dock.
#include "docks/HDRExifDockwidget.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "exposure/CExposure.h"
#include "gui/HDRCollapsible.h"

namespace {
constexpr int kSectionWidth = 580;
} // namespace

int ExifSectionHeight(const QString &html, bool expanded)
{
    if (!expanded)
        return 50;
    // Counts the literal tag, so a row tag with attributes would add no height. Ten rows give 17 *
    // 10 + 67 = 237.
    return 17 * int(html.count(QStringLiteral("<tr>"), Qt::CaseInsensitive)) + 67;
}

HDRExifDockwidget::HDRExifDockwidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setMinimumSize(282, 282);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pContentLayout->setContentsMargins(1, 1, 1, 1);
    m_pContentLayout->setSpacing(1);
    m_pContentLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < kSections; ++i) {
        m_pSections[i] = new HDRCollapsible();
        m_pSections[i]->setStyleSheet(QStringLiteral("padding-top: 0px;"));
        m_pSections[i]->setFixedWidth(kSectionWidth);
        m_pContentLayout->addWidget(m_pSections[i]);
        m_pBrowsers[i] = new QTextBrowser();
        m_pBrowsers[i]->setStyleSheet(QStringLiteral("padding-top: 6px;"));
        // The browser and both its scroll bars each need the policy, as every widget handles its
        // own context menu.
        m_pBrowsers[i]->setContextMenuPolicy(Qt::NoContextMenu);
        m_pBrowsers[i]->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        m_pBrowsers[i]->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        m_pSections[i]->addWidget(m_pBrowsers[i], true, true);
        // Opening or closing a section changes its height, so the whole content is measured again.
        connect(m_pSections[i], &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);
    }
    auto *spacer = new QLabel();
    spacer->setFixedHeight(10);
    m_pContentLayout->addWidget(spacer);
    // Comes last because it touches all the sections.
    resetSections();
}

void HDRExifDockwidget::resetSections()
{
    for (int i = 0; i < kSections; ++i) {
        // Blocked so that setting the states does not run resizeContent() for each section. The
        // new heights take effect with its next call.
        const QSignalBlocker blocker(m_pSections[i]);
        m_pSections[i]->setExpanded(i < 2);
    }
}

void HDRExifDockwidget::updateExifInfo(CExposure *exposure)
{
    if (!exposure)
        return;
    // Built from m_sTitle each time, so file names do not pile up in the title.
    setWindowTitle(m_sTitle + QStringLiteral(": ") + exposure->GetFileName());
    const auto maps = exposure->GetExifMaps();
    m_titles = maps.first;
    m_tables = maps.second;
    m_bHaveTables = true;
    // The maps count from 1, the arrays from 0. The title map alone decides whether a section
    // shows; a title without a table gives an empty browser.
    for (int key = 1; key <= kSections; ++key) {
        const int i = key - 1;
        if (m_titles.contains(key)) {
            m_pSections[i]->setTitle(m_titles.value(key));
            m_pBrowsers[i]->setHtml(m_tables.value(key));
            m_pSections[i]->show();
        } else {
            m_pSections[i]->hide();
        }
    }
    resizeContent();
}

void HDRExifDockwidget::resizeContent()
{
    // Before the first exposure there are no tables to measure.
    if (!m_bHaveTables)
        return;
    int heights = 0;
    for (int i = 0; i < kSections; ++i) {
        // A section hidden by the dock (no such table); the dock itself may be hidden.
        if (m_pSections[i]->isHidden())
            continue;
        const int h = ExifSectionHeight(m_tables.value(i + 1), m_pSections[i]->isExpanded());
        m_pSections[i]->setFixedSize(kSectionWidth, h);
        heights += h;
    }
    // Room around the sections: with one expanded at 237 and one collapsed at 50, the content is
    // 600 wide and 337 high, and the dock may grow to 620.
    m_pContentWidget->setFixedSize(m_pSections[0]->width() + 20, heights + 50);
    setMaximumWidth(m_pContentWidget->width() + 20);
}

void HDRExifDockwidget::closeEvent(QCloseEvent *event)
{
    // Listeners hear of the closing before the base class handles the event.
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}

void HDRExifDockwidget::showEvent(QShowEvent *event)
{
    HDRDockWidget::showEvent(event);
    // Has to run before the width is set below, because it sets a maximum width of its own, which
    // the docked case replaces.
    resizeContent();
    if (!isVisible())
        return;
    // A floating dock may be widened up to its content; a docked one is held at 282.
    if (isFloating()) {
        setMinimumWidth(282);
        setMaximumWidth(m_pContentWidget->width() + 20);
    } else {
        setFixedWidth(282);
    }
}
