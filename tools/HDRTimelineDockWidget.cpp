// The timeline dock's entries and the undo-folder operations behind them.
#include "tools/HDRTimelineDockWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "engine/progress_stages.h"
#include "gui/HDRMessageBox.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "gui/HDRExposureLabel.h"
#include "gui/main_window_services.h"
#include "exposure/IExposure.h"
#include "gui/dock_host.h"

namespace {

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

constexpr double kGiB = 1073741824.0;

} // namespace

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString &title, QWidget *parent, IDockHost *host,
                                             Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_pHost(host)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(188);
    m_pContent = new QWidget(this);
    m_pEntryLayout = new QHBoxLayout(m_pContent);
    m_pEntryLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pScrollArea = new QScrollArea(this);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setWidget(m_pContent);
    setWidget(m_pScrollArea);
    m_vLabels.reserve(100);
    m_vLoadButtons.reserve(100);
    m_vDeleteButtons.reserve(100);
    m_vGroupBoxes.reserve(100);
    m_vToolTips.reserve(100);
    m_iLastIndex = -1;
    m_strBaseTitle = title;
    updateTitle();
    m_bLoadingEntry = false;
}

QString HDRTimelineDockWidget::undoFolder(int number) const
{
    const QString settings = m_pHost ? m_pHost->settingsPath() : QString();
    return settings + QStringLiteral("temp%1").arg(number);
}

void HDRTimelineDockWidget::addEntry(const unsigned short *thumbnail, int width, int height, int folder,
                                     const QString &caption, bool updateTitleNow)
{
    auto *box = new QGroupBox(caption, this);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(1, 1, 1, 1);
    m_pEntryLayout->addWidget(box);
    m_vGroupBoxes.append(box);

    auto *label = new HDRExposureLabel(this);
    label->setFixedSize(160, 120);
    boxLayout->addWidget(label);
    QString toolTip;
    if (thumbnail && width > 0 && height > 0) {
        QPixmap pixmap;
        const QImage image = CreatePixmapFromRGB48(thumbnail, width, height, width, height);
        if (!image.isNull())
            pixmap = QPixmap::fromImage(image);
        label->setPixmap(pixmap);
        label->setScaledContents(true);
        // The entry is chosen with its load button: presses on the picture
        // do nothing, and a highlighted entry stays highlighted.
        label->setBorderWidth(2);
        label->setKeepHighlight(true);
        label->setClicksBlocked(true);
        const QString dir = undoFolder(folder) + QLatin1Char('/');
        const QString png = dir + QStringLiteral("undo.png");
        const QString picture = QFileInfo::exists(png) ? png : dir + QStringLiteral("undo.jpg");
        toolTip = QStringLiteral("<H3>") + caption + QStringLiteral("<br/></H3><img src = '") + picture +
                  QStringLiteral("'>");
    }
    m_vLabels.append(label);
    m_vToolTips.append(toolTip);

    auto *buttons = new QVBoxLayout();
    boxLayout->addLayout(buttons);
    auto *load = new QPushButton(this);
    load->setIcon(QIcon::fromTheme(QStringLiteral("TimelineLoad")));
    load->setToolTip(richToolTip(tr("tooltip Timeline-Punkt einladen")));
    load->setFixedSize(24, 24);
    buttons->addWidget(load, 0, Qt::AlignHCenter | Qt::AlignTop);
    connect(load, &QPushButton::clicked, this, &HDRTimelineDockWidget::loadButtonClicked);
    m_vLoadButtons.append(load);
    auto *remove = new QPushButton(this);
    remove->setIcon(QIcon::fromTheme(QStringLiteral("TimelineDelete")));
    remove->setToolTip(richToolTip(tr("tooltip Timeline-Punkt löschen")));
    remove->setFixedSize(24, 24);
    buttons->addWidget(remove, 0, Qt::AlignHCenter | Qt::AlignBottom);
    connect(remove, &QPushButton::clicked, this, &HDRTimelineDockWidget::deleteButtonClicked);
    m_vDeleteButtons.append(remove);

    for (int i = 0; i < m_vLabels.size(); ++i)
        setHighlighted(i, m_vLabels[i] == label);

    m_pContent->adjustSize();
    QCoreApplication::processEvents();
    m_pScrollArea->horizontalScrollBar()->setValue(m_pScrollArea->horizontalScrollBar()->maximum());
    m_iLastIndex = folder;
    if (updateTitleNow)
        updateTitle();
}

void HDRTimelineDockWidget::clearEntries()
{
    // A load from the dock resets the project, which lands here: the
    // entries stay then.
    if (!m_bLoadingEntry) {
        for (QLabel *w : m_vLabels)
            delete w;
        for (QPushButton *w : m_vLoadButtons)
            delete w;
        for (QPushButton *w : m_vDeleteButtons)
            delete w;
        for (QGroupBox *w : m_vGroupBoxes)
            delete w;
        m_vLabels.clear();
        m_vLoadButtons.clear();
        m_vDeleteButtons.clear();
        m_vGroupBoxes.clear();
        m_vToolTips.clear();
    }
    m_iLastIndex = -1;
    m_bLoadingEntry = false;
    updateTitle();
}

void HDRTimelineDockWidget::deleteEntry(int index)
{
    if (index < 0 || index >= m_vLabels.size())
        return;
    if (m_pHost)
        m_pHost->removeDir(undoFolder(index));
    for (int m = index; m < m_iLastIndex; ++m)
        QDir().rename(QFileInfo(undoFolder(m + 1)).absoluteFilePath(), QFileInfo(undoFolder(m)).absoluteFilePath());
    delete m_vLabels.takeAt(index);
    delete m_vLoadButtons.takeAt(index);
    delete m_vDeleteButtons.takeAt(index);
    delete m_vGroupBoxes.takeAt(index);
    m_vToolTips.removeAt(index);
    if (m_pHost)
        m_pHost->setUndoLevel(m_pHost->undoLevel() - 1);
    --m_iLastIndex;
    updateTitle();
}

void HDRTimelineDockWidget::setHighlighted(int index, bool on)
{
    if (index < 0 || index >= m_vLabels.size())
        return;
    m_vLabels[index]->setHighlighted(on);
}

void HDRTimelineDockWidget::resetLabelHighlights()
{
    for (int i = 0; i < m_vLabels.size(); ++i)
        setHighlighted(i, false);
}

void HDRTimelineDockWidget::highlightEntry(int index)
{
    setHighlighted(index, true);
}

bool HDRTimelineDockWidget::isHighlighted(int index) const
{
    return index >= 0 && index < m_vLabels.size() && m_vLabels[index]->isHighlighted();
}

QString HDRTimelineDockWidget::entryCaption(int index) const
{
    return index >= 0 && index < m_vGroupBoxes.size() ? m_vGroupBoxes[index]->title() : QString();
}

double HDRTimelineDockWidget::usedDiskSpace() const
{
    double bytes = -1.0;
    for (int k = 0; k <= m_iLastIndex; ++k) {
        QDirIterator it(undoFolder(k), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            bytes += double(it.fileInfo().size());
        }
    }
    return bytes / kGiB;
}

double HDRTimelineDockWidget::freeDiskSpace() const
{
    double total = -1.0, freeGiB = -1.0;
    const QString settings = m_pHost ? m_pHost->settingsPath() : QString();
    MP_UI_GetDiskSpace(QFile::encodeName(settings).constData(), &total, &freeGiB);
    return freeGiB;
}

void HDRTimelineDockWidget::updateTitle()
{
    QString title = m_strBaseTitle;
    const int n = m_vLabels.size();
    if (n > 0) {
        title += QString::asprintf(" - %d ", n) + (n == 1 ? tr("Undo-Eintrag") : tr("Undo-Einträge"));
        const double used = usedDiskSpace();
        if (used > 0)
            title += QString::asprintf(" - %.2f GB ", used);
        const double freeGiB = freeDiskSpace();
        if (freeGiB >= 0)
            title += QString::asprintf("(%.2f GB ", freeGiB) + tr("verfügbar") + QLatin1Char(')');
    }
    setWindowTitle(title);
}

int HDRTimelineDockWidget::entriesToRemove(int maxEntries, double minFreeGiB)
{
    const double used = usedDiskSpace();
    const double freeGiB = freeDiskSpace();
    if (used <= 0 || freeGiB <= 0 || (freeGiB >= minFreeGiB && m_iLastIndex < maxEntries) || m_iLastIndex < 1)
        return -1;
    const int excess = m_iLastIndex >= maxEntries ? m_iLastIndex - maxEntries + 1 : 0;
    if (freeGiB < minFreeGiB)
        return std::max(excess, int((minFreeGiB - freeGiB) / (used / double(m_iLastIndex + 1))));
    return excess;
}

void HDRTimelineDockWidget::removeOldestEntries(int maxEntries, double minFreeGiB, int expected)
{
    if (expected <= 0)
        return;
    int removed = 0;
    for (;;) {
        const double used = usedDiskSpace();
        const double freeGiB = freeDiskSpace();
        if (used <= 0 || freeGiB <= 0 || (freeGiB >= minFreeGiB && m_iLastIndex < maxEntries) || m_iLastIndex < 1)
            break;
        deleteEntry(0);
        ++removed;
        HDRProgressThread::reportProgress(MP_STAGE_UNDO_CLEANUP, float(removed) / float(expected));
    }
    HDRProgressThread::reportProgress(MP_STAGE_UNDO_CLEANUP, 1.0f);
}

void HDRTimelineDockWidget::loadButtonClicked()
{
    const int index = m_vLoadButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (!m_pHost)
        return;
    if (m_pHost->changeCount() > 3)
        m_pHost->saveUndoLevel();
    if (index < 0)
        return;
    m_bLoadingEntry = true;
    m_pHost->loadUndoLevel(index);
    resetLabelHighlights();
    highlightEntry(index);
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int index = m_vDeleteButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (index < 0)
        return;
    const MainWindowServices &services = GetMainWindowServices();
    if (services.alwaysShowSecurityQueries && services.alwaysShowSecurityQueries()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("Löschen eines Undo-Punktes"),
                          tr("Soll dieser Undo-Punkt wirklich gelöscht werden?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (!box.isYesClicked())
            return;
    }
    deleteEntry(index);
}

void HDRTimelineDockWidget::closeEvent(QCloseEvent *event)
{
    emit SigClosed();
    QDockWidget::closeEvent(event);
}
