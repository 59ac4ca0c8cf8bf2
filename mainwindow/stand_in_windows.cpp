// The stand-in docks and windows.
#include "mainwindow/stand_in_windows.h"

#include <QPainter>

#include <QTextBrowser>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/CSessionSettings.h"

CStandInDock::CStandInDock(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setWidget(new QWidget(this));
}

CInfoDock::CInfoDock(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : CInfoDockBase(title, parent, flags), m_pBrowser(new QTextBrowser(this))
{
    // Not the fixed width of the dock panels: the start page spans the window.
    setMinimumWidth(1);
    setMaximumWidth(QWIDGETSIZE_MAX);
    m_pBrowser->setOpenExternalLinks(true);
    // Relative image paths of the start page are found below the program folder.
    m_pBrowser->setSearchPaths({QStringLiteral(".")});
    setWidget(m_pBrowser);
}

void CInfoDock::setInfoText(const QString &html)
{
    m_pBrowser->setHtml(html);
}

QString CInfoDock::infoText() const
{
    return m_pBrowser->toHtml();
}

void CInfoDock::setStartPageMode(bool on)
{
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    m_pBrowser->setVerticalScrollBarPolicy(policy);
    m_pBrowser->setHorizontalScrollBarPolicy(policy);
    m_pBrowser->setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft);
}

void CInfoDock::setFixedSizeMode(bool on)
{
    if (on)
        setFixedHeight(180);
    else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

CStandInToolWindow::CStandInToolWindow(QWidget *parent) : QDialog(parent)
{
    setVisible(false);
}

CStandInImagePreview::CStandInImagePreview(QWidget *parent, QToolBar *toolBar, Qt::WindowFlags flags)
    : CImagePreviewBase(parent, flags)
{
    Q_UNUSED(toolBar);
}

namespace {
// The serving order across every stand-in. GUI thread only, like the
// start-up that lends the manager.
int g_servedWindows = 0;
} // namespace

void CStandInToolWindow::createShortcuts(CShortcutManager *manager)
{
    if (manager)
        m_iShortcutServeOrder = ++g_servedWindows;
}

void CStandInHistoryView::createShortcuts(CShortcutManager *manager)
{
    if (manager)
        m_iShortcutServeOrder = ++g_servedWindows;
}

void CStandInAlgorithmBrowser::createShortcuts(CShortcutManager *manager)
{
    if (manager)
        m_iShortcutServeOrder = ++g_servedWindows;
}

bool CStandInImagePreview::isPreviewModeChecked() const
{
    const CSessionSettings *session = CSessionSettings::instance();
    return session && session->previewMode;
}

void CStandInImagePreview::setPreviewModeChecked(bool on)
{
    if (on != isPreviewModeChecked())
        emit SigPreviewModeToggled(on);
}

void CStandInImagePreview::setImage(const QPixmap &pixmap)
{
    m_image = pixmap;
    update();
}

void CStandInImagePreview::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawPixmap(target, m_image);
}
