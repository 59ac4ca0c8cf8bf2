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
#include <QSettings>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/progress_stages.h"
#include "gui/HDRMessageBox.h"
#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "gui/HDRExposureLabel.h"
#include "gui/main_window_services.h"
#include "exposure/IExposure.h"
#include "gui/dock_host.h"
#include "gui/theme_icons.h"
#include "platform/folder_tree.h"
#include "session/project_files.h"
#include "session/session.h"

// Shows the undo points of a session as a row of cards, and deletes, renumbers and loads the
// folders behind them. Card i stands for folder "temp<i>", and the labels, buttons, boxes and tool
// tips sit in parallel lists under that same index, so each change has to keep lists and folders
// in step. m_iLastIndex is the number of the newest folder, or -1 for none, and bounds the disk
// scan and the clean-up. When a deletion fails halfway, the cards are rebuilt from the disk.
// Loading goes through the session, with m_bLoadingEntry telling clearEntries to keep the cards.
std::function<void(const QPoint &, const QString &, QWidget *)> HDRTimelineDockWidget::s_showToolTip;
// The hooks replace the built-in tool tip, message box and folder removal when they are set; an
// empty one leaves the built-in action in place.
std::function<void(const QString &)> HDRTimelineDockWidget::s_showFileError;
std::function<bool(const QString &)> HDRTimelineDockWidget::s_removeFolder;

namespace {

QString richToolTip(const QString &text)
{
    return QStringLiteral("<H4><p>") + text + QStringLiteral("</p></H4><p></p>");
}

constexpr double kGiB = 1073741824.0;
// Size in pixels of a stored thumbnail; it is read as three 16-bit values per pixel.
constexpr int kThumbWidth = 160;
constexpr int kThumbHeight = 120;

// A file as the picture source of rich text: a file URL with every
// character but letters, digits, "-._~" and "/" percent-encoded, so a home
// folder holding ', <, & or # neither ends the attribute nor changes the path.
QString pictureSource(const QString &file)
{
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(file, "/"));
}

} // namespace

HDRTimelineDockWidget::HDRTimelineDockWidget(const QString &title, QWidget *parent, CSession *session, IDockHost *host,
                                             Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags), m_pSession(session), m_pHost(host)
{
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setContentsMargins(0, 0, 0, 0);
    setMinimumWidth(640);
    setFixedHeight(195);  // the cards' pictures below their titles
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
    // From the third change on no entry stands for the work shown.
    if (m_pSession)
        connect(m_pSession, &CSession::projectChangeMarked, this, [this](int changes) {
            if (changes > 2)
                resetLabelHighlights();
        });
}

QString HDRTimelineDockWidget::undoFolder(int number) const
{
    // The number is appended straight to the session's folder, which therefore has to end with a
    // separator. Without a session the result is a relative name such as "temp3".
    const QString folder = m_pSession ? m_pSession->undoFolder() : QString();
    return folder + QStringLiteral("temp%1").arg(number);
}

// Appends one card at the right end and makes it the only highlighted one. Each list grows by
// exactly one element, even without a thumbnail: the label is then blank, has no hover preview,
// and an empty tool tip holds its place. The folder number becomes m_iLastIndex, so cards must be
// added in folder order.
void HDRTimelineDockWidget::addEntry(const unsigned short *thumbnail, int width, int height, int folder,
                                     const QString &caption, bool updateTitleNow)
{
    auto *box = new QGroupBox(caption, this);
    auto *boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(1, 8, 1, 1);  // below the title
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
        // The caption belongs to the entry; the picture is looked up when the
        // preview is shown, since a deletion renumbers the folders.
        toolTip = QStringLiteral("<H3>") + caption.toHtmlEscaped() + QStringLiteral("<br/></H3>");
        connect(label, &HDRExposureLabel::entered, this, &HDRTimelineDockWidget::labelEntered);
        connect(label, &HDRExposureLabel::left, this, &HDRTimelineDockWidget::labelLeft);
    }
    m_vLabels.append(label);
    m_vToolTips.append(toolTip);

    auto *buttons = new QVBoxLayout();
    boxLayout->addLayout(buttons);
    auto *load = new QPushButton(this);
    load->setIcon(GUI::ThemeIcon(QStringLiteral("TimelineLoad")));
    load->setToolTip(richToolTip(tr("tooltip Timeline-Punkt einladen")));
    load->setFixedSize(24, 24);
    buttons->addWidget(load, 0, Qt::AlignHCenter | Qt::AlignTop);
    connect(load, &QPushButton::clicked, this, &HDRTimelineDockWidget::loadButtonClicked);
    m_vLoadButtons.append(load);
    auto *remove = new QPushButton(this);
    remove->setIcon(GUI::ThemeIcon(QStringLiteral("TimelineDelete")));
    remove->setToolTip(richToolTip(tr("tooltip Timeline-Punkt löschen")));
    remove->setFixedSize(24, 24);
    buttons->addWidget(remove, 0, Qt::AlignHCenter | Qt::AlignBottom);
    connect(remove, &QPushButton::clicked, this, &HDRTimelineDockWidget::deleteButtonClicked);
    m_vDeleteButtons.append(remove);

    // A new entry stands for the current work, so the highlight moves to it from any other card.
    for (int i = 0; i < m_vLabels.size(); ++i)
        setHighlighted(i, m_vLabels[i] == label);

    // The scroll bar's maximum only includes the new card once the layout has been worked out, so
    // pending events run before the bar is moved to its end.
    m_pContent->adjustSize();
    // Without user input: a click into the dock must not delete an entry
    // while this one is half added.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_pScrollArea->horizontalScrollBar()->setValue(m_pScrollArea->horizontalScrollBar()->maximum());
    m_iLastIndex = folder;
    if (updateTitleNow)
        updateTitle();
}

void HDRTimelineDockWidget::removeAllEntryWidgets()
{
    // The layouts made each box the parent of its label and buttons. They are deleted before the
    // boxes, because deleting a box first would destroy them too and leave dangling pointers in
    // the lists.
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

void HDRTimelineDockWidget::clearEntries()
{
    // A load from the dock resets the project, which lands here: the
    // entries stay then.
    if (!m_bLoadingEntry)
        removeAllEntryWidgets();
    m_iLastIndex = -1;
    // The flag covers one call only, so the next reset clears the cards again.
    m_bLoadingEntry = false;
    updateTitle();
}

void HDRTimelineDockWidget::reportFileError(const QString &folder)
{
    const QString text =
        QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + QLatin1Char(' ') + QDir::toNativeSeparators(folder);
    std::cout << "HDRTimelineDockWidget -> " << text.toStdString() << std::endl;
    if (s_showFileError) {
        s_showFileError(text);
        return;
    }
    HDRMessageBox box(this, QMessageBox::Warning, QCoreApplication::translate("HDRMainWindow", "Warnung"), text,
                      QString(), QCoreApplication::translate("HDRMainWindow", "Ok"));
    // A folder name may contain characters that would otherwise be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Makes cards, m_iLastIndex and the session's undo level match what is on the disk, whatever state
// a failed step left behind.
void HDRTimelineDockWidget::rebuildEntriesFromDisk()
{
    removeAllEntryWidgets();
    m_iLastIndex = -1;
    std::vector<unsigned short> thumbnail(size_t(kThumbWidth) * kThumbHeight * 3);
    // Counts up to the first missing number. With temp0, temp1 and temp3 present, two cards appear
    // and m_iLastIndex ends at 1.
    for (int k = 0; QFileInfo(undoFolder(k)).isDir(); ++k) {
        const QString dir = undoFolder(k) + QLatin1Char('/');
        ReadUndoThumbnail(dir + QStringLiteral("undo.dat"), thumbnail.data());
        QString caption;
        const QString captionFile = dir + QStringLiteral("datetime.ini");
        if (QFileInfo(captionFile).isFile())
            caption = QSettings(captionFile, QSettings::IniFormat).value(QStringLiteral("datetime")).toString();
        // The title is left alone here because updating it walks through all undo folders; one
        // update after the loop is enough.
        addEntry(thumbnail.data(), kThumbWidth, kThumbHeight, k, caption, false);
    }
    // addEntry highlighted the last card, but after a rebuild no card is known to match the work
    // shown.
    resetLabelHighlights();
    if (m_pSession)
        m_pSession->setUndoLevel(m_iLastIndex);
    updateTitle();
}

// Removes one undo point and closes the gap in the numbering. Deleting entry 1 of 0 to 3 removes
// temp1, then renames temp2 to temp1 and temp3 to temp2, and m_iLastIndex drops to 2. Returns
// false for a bad index or a failed file step. Without a session only the card goes.
bool HDRTimelineDockWidget::deleteEntry(int index)
{
    if (index < 0 || index >= m_vLabels.size())
        return false;
    if (m_pSession) {
        // Each step is checked: after a failed one, entry i would no longer
        // stand for folder i. The work stops and the entries follow the disk.
        const QString removed = undoFolder(index);
        if (s_removeFolder)
            s_removeFolder(removed);
        else
            Helper::RemoveFolderTree(removed);
        // Success is judged by whether the folder is gone, not by what the removal returned.
        if (QFileInfo(removed).isDir()) {
            reportFileError(removed);
            rebuildEntriesFromDisk();
            return false;
        }
        // Goes upwards so that each target name has just been freed by the step before.
        for (int m = index; m < m_iLastIndex; ++m) {
            const QString from = QFileInfo(undoFolder(m + 1)).absoluteFilePath();
            if (!QDir().rename(from, QFileInfo(undoFolder(m)).absoluteFilePath())) {
                reportFileError(from);
                rebuildEntriesFromDisk();
                return false;
            }
        }
    }
    // The label and buttons are children of the box, so the box has to go last.
    delete m_vLabels.takeAt(index);
    delete m_vLoadButtons.takeAt(index);
    delete m_vDeleteButtons.takeAt(index);
    delete m_vGroupBoxes.takeAt(index);
    m_vToolTips.removeAt(index);
    if (m_pSession)
        m_pSession->setUndoLevel(m_pSession->undoLevel() - 1);
    --m_iLastIndex;
    updateTitle();
    return true;
}

void HDRTimelineDockWidget::setHighlighted(int index, bool on)
{
    // Callers may pass an index of -1 from a failed lookup; it is ignored.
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

// Adds up the files of all undo folders, hidden ones and subfolders included. The sum starts at
// -1, so with no files, or only empty ones, the result is negative and callers treat the usage as
// unknown. It reads the disk on each call.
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
    // If the query leaves the value untouched, -1 is returned, which callers take as unknown.
    double total = -1.0, freeGiB = -1.0;
    const QString folder = m_pSession ? m_pSession->undoFolder() : QString();
    MP_UI_GetDiskSpace(QFile::encodeName(folder).constData(), &total, &freeGiB);
    return freeGiB;
}

// Builds a title such as "Timeline - 3 Undo-Einträge - 1.25 GB (200.00 GB verfügbar)". A size that
// is not known is left out, and without entries only the base title remains.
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

// Estimates how many of the oldest points have to go to meet both limits, or returns -1 when both
// are met, a size is unknown or only one point is left. A result of 0 or less makes
// removeOldestEntries do nothing.
int HDRTimelineDockWidget::entriesToRemove(int maxEntries, double minFreeGiB)
{
    const double used = usedDiskSpace();
    const double freeGiB = freeDiskSpace();
    if (used <= 0 || freeGiB <= 0 || (freeGiB >= minFreeGiB && m_iLastIndex < maxEntries) || m_iLastIndex < 1)
        return -1;
    // There are m_iLastIndex + 1 points, so this is their count minus the limit: a last index of
    // 11 with a limit of 10 means 12 points and 2 too many.
    const int excess = m_iLastIndex >= maxEntries ? m_iLastIndex - maxEntries + 1 : 0;
    if (freeGiB < minFreeGiB) {
        // The missing space over the average size of one point; nearly empty
        // folders make that huge, and more than all but the newest can never go.
        const double missing = (minFreeGiB - freeGiB) / (used / double(m_iLastIndex + 1));
        // The cap is applied before the conversion, since turning a double too large for int into
        // one is undefined. The larger of the two needs wins.
        return std::max(excess, int(std::min(missing, double(m_iLastIndex))));
    }
    return excess;
}

// Deletes from the oldest end until both limits hold or one point is left. The expected count only
// decides whether to start and scales the progress. The real sizes are measured again on each
// pass, since points differ in size and the estimate used their average.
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
        // A folder that cannot go stops the clean-up (it would fail again).
        if (!deleteEntry(0))
            break;
        ++removed;
        HDRProgressThread::reportProgress(MP_STAGE_UNDO_CLEANUP, float(removed) / float(expected));
    }
    // Also reached when the loop stopped early, so the progress stage ends in any case.
    HDRProgressThread::reportProgress(MP_STAGE_UNDO_CLEANUP, 1.0f);
}

QString HDRTimelineDockWidget::entryToolTip(int index) const
{
    // An index out of range gives an empty string, just like a card without a thumbnail, and so no
    // preview.
    const QString caption = m_vToolTips.value(index);
    if (caption.isEmpty())
        return QString();
    const QString dir = QFileInfo(undoFolder(index)).absoluteFilePath() + QLatin1Char('/');
    const QString png = dir + QStringLiteral("undo.png");
    // The PNG is preferred; the JPEG name is used without checking that the file exists.
    const QString picture = QFileInfo::exists(png) ? png : dir + QStringLiteral("undo.jpg");
    return caption + QStringLiteral("<img src = '") + pictureSource(picture) + QStringLiteral("'>");
}

void HDRTimelineDockWidget::labelEntered()
{
    auto *label = qobject_cast<HDRExposureLabel *>(sender());
    // The card's current place is looked up through the sender, since deletions shift the indices.
    // A failed cast gives null, which is not in the list, so the slot returns.
    const int index = m_vLabels.indexOf(label);
    if (index < 0 || !m_pHost)
        return;
    const int w = m_toolTipSize.width(), h = m_toolTipSize.height();
    const QWidget *window = m_pHost->hostWindow();
    const QRect g = window ? window->geometry() : QRect();
    const int cx = g.x() + g.width() / 2, cy = g.y() + g.height() / 2;
    // Centres the preview on the host window, with 20 and 30 pixels added for the frame and
    // caption. A size of 800 x 600 over a 1920 x 1080 window at the origin puts it at (550, 225).
    const QPoint position(cx - (w + 20) / 2, cy - (h + 30) / 2);
    const QString text = entryToolTip(index);
    if (s_showToolTip)
        s_showToolTip(position, text, label);
    else
        QToolTip::showText(position, text, label);
}

void HDRTimelineDockWidget::labelLeft() {}

// Loads an undo point, first saving the current work if it has more than minChanges changes. The
// load button passes 3 and a double click 2, so at exactly three changes only the double click
// saves. The save comes before the index check and therefore happens for a bad index too.
void HDRTimelineDockWidget::loadEntry(int index, int minChanges)
{
    if (!m_pSession)
        return;
    if (m_pSession->changeCount() > minChanges)
        m_pSession->saveUndoLevel();
    if (index < 0 || index >= m_vLabels.size())
        return;
    // Has to be set before the load, which resets the project and so calls clearEntries; otherwise
    // the cards would be removed.
    m_bLoadingEntry = true;
    m_pSession->loadUndoLevel(index);
    resetLabelHighlights();
    highlightEntry(index);
}

void HDRTimelineDockWidget::loadButtonClicked()
{
    loadEntry(m_vLoadButtons.indexOf(qobject_cast<QPushButton *>(sender())), 3);
}

void HDRTimelineDockWidget::labelClicked()
{
    const int index = m_vLabels.indexOf(qobject_cast<HDRExposureLabel *>(sender()));
    if (index < 0)
        return;
    for (int i = 0; i < m_vLabels.size(); ++i)
        setHighlighted(i, i == index);
}

void HDRTimelineDockWidget::labelDoubleClicked()
{
    const int index = m_vLabels.indexOf(qobject_cast<HDRExposureLabel *>(sender()));
    if (index >= 0)
        highlightEntry(index);
    loadEntry(index, 2);
}

void HDRTimelineDockWidget::deleteButtonClicked()
{
    const int index = m_vDeleteButtons.indexOf(qobject_cast<QPushButton *>(sender()));
    if (index < 0)
        return;
    const MainWindowServices &services = GetMainWindowServices();
    // The question is optional: without the service, or when it says no, the entry is deleted at
    // once.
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
