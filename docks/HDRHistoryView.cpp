// The history carousel: construction, slots, the age filter, the thumbnail
// cache and the frame renderer.
#include "docks/HDRHistoryView.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/CShortcutManager.h"
#include "app/HDRProgressThread.h"
#include "docks/history_canvas.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/progress_stages.h"
#include "gui/CComboBox.h"
#include "gui/HDRMessageBox.h"
#include "gui/main_window_services.h"
#include "gui/style_sheets.h"
#include "gui/theme_icons.h"
#include "session/history_records.h"
#include "gui/SThreadSafePixmap.h"
#include "gui/text_widths.h"

namespace {

// A bare colour tag of the theme as a number (0 when it is not one).
uint themeColour(const char *tag)
{
    // The tag must resolve to bare hex digits: a leading # would make the conversion fail and give
    // 0, which is black. A result such as ff8000 is later split by calcView into 255, 128 and 0.
    return ReplaceStyleTags(QString::fromLatin1(tag)).toUInt(nullptr, 16);
}

// The lower limit of 1 is there because Qt rejects point sizes of zero or less.
QFont arialFont(int pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(std::max(1, pointSize));
    return font;
}

} // namespace

constexpr int HDRHistoryView::kDaysBack[6];

// Builds the widgets and leaves the lists empty; showEvent loads the entries at each new opening
// and starts a timer that runs calcView for every frame. The navigation slots do not draw: they
// move a target position, and calcView lets the shown position glide after it. calcView in turn
// leaves behind the hovered entry and the timeline band, which doubleClick and mousePressed read.
// done() ends the cycle by deleting the timer.
HDRHistoryView::HDRHistoryView(QWidget *parent, const CHistoryRecords *records)
    : HDRInfoDialog(parent), m_pRecords(records)
{
    // Taken once: the canvas, the frame buffer and the drawing geometry rely on this size for the
    // life of the window.
    const QSize view = HistoryCanvas::PrimaryViewSize();
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("History Viewer"));

    auto *layout = new QVBoxLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->insertLayout(0, layout);

    auto *top = new QHBoxLayout();
    top->addWidget(new QLabel(this), 0, Qt::AlignLeft);
    m_pImageButton = new QPushButton(tr("Bilder"), this);
    m_pImageButton->setFixedSize(116, 34);
    m_pImageButton->setToolTip(GUI::ToolTipText(tr("tooltip Histoyview ImageButton")));
    m_pImageButton->setCheckable(true);
    m_pImageButton->setChecked(true);
    top->addWidget(m_pImageButton, 0, Qt::AlignRight);
    m_pImageButton->hide();
    m_pProjectButton = new QPushButton(tr("Projekte"), this);
    m_pProjectButton->setFixedSize(116, 34);
    m_pProjectButton->setToolTip(GUI::ToolTipText(tr("tooltip Histoyview ProjectButton")));
    m_pProjectButton->setCheckable(true);
    m_pProjectButton->setChecked(false);
    top->addWidget(m_pProjectButton, 0, Qt::AlignLeft);
    m_pProjectButton->hide();
    m_pDaysBackBox = new GUI::CComboBox(this);
    m_pDaysBackBox->setFixedSize(130, 34);
    m_pDaysBackBox->setToolTip(GUI::ToolTipText(tr("Tooltip History Daysback")));
    m_pDaysBackBox->setMaxVisibleItems(20);
    top->addWidget(m_pDaysBackBox, 0, Qt::AlignRight);
    layout->addLayout(top);

    m_pScrollArea = new historyviewQScrollArea(this);
    m_pCanvas = new historyviewQLabel(m_pScrollArea);
    HistoryCanvas::SetUpCanvas(m_pScrollArea, m_pCanvas, QSize(m_iViewWidth, m_iViewHeight));
    layout->addWidget(m_pScrollArea);

    auto *bottom = new QHBoxLayout();
    m_pClearButton = new QPushButton(tr("History löschen"), this);
    GUI::SetSizeForText(m_pClearButton, 106, 34);
    m_pClearButton->setToolTip(GUI::ToolTipText(tr("tooltip History löschen")));
    bottom->addWidget(m_pClearButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    m_pAutoButton = new QPushButton(tr("Automatisch"), this);
    GUI::SetSizeForText(m_pAutoButton, 106, 34);
    m_pAutoButton->setToolTip(GUI::ToolTipText(tr("tooltip History automatisch")));
    m_pAutoButton->setCheckable(true);
    bottom->addWidget(m_pAutoButton, 0, Qt::AlignHCenter | Qt::AlignBottom);
    m_pExitButton = new QPushButton(tr("History Exit"), this);
    GUI::SetSizeForText(m_pExitButton, 106, 34);
    m_pExitButton->setToolTip(GUI::ToolTipText(tr("tooltip Historyview verlassen")));
    bottom->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(bottom);

    // The position in these two tables is the index into kDaysBack, so a change of order or number
    // must be made in all three.
    const char *const icons[6] = {"HistoryDays_1",  "HistoryDays_7",   "HistoryDays_30",
                                  "HistoryDays_90", "HistoryDays_365", "HistoryDays_all"};
    const char *const labels[6] = {QT_TR_NOOP("heute"),   QT_TR_NOOP("1 Woche"), QT_TR_NOOP("1 Monat"),
                                   QT_TR_NOOP("3 Monate"), QT_TR_NOOP("1 Jahr"),  QT_TR_NOOP("alle")};
    for (int i = 0; i < 6; ++i)
        m_pDaysBackBox->addItem(GUI::ThemeIcon(icons[i]),
                                QStringLiteral("  ") + tr(labels[i]));
    // Filling the box and choosing the last item happen before currentIndexChanged is connected,
    // so the age filter does not run yet; showEvent calls it once the entries are loaded.
    m_pDaysBackBox->setCurrentIndex(5);

    connect(m_pImageButton, &QPushButton::clicked, this, &HDRHistoryView::imageButtonClicked);
    connect(m_pProjectButton, &QPushButton::clicked, this, &HDRHistoryView::projectButtonClicked);
    connect(m_pDaysBackBox, &QComboBox::currentIndexChanged, this, &HDRHistoryView::daysBackIndexChanged);
    connect(m_pScrollArea, &historyviewQScrollArea::doubleClick, this, &HDRHistoryView::doubleClick);
    connect(m_pScrollArea, &historyviewQScrollArea::wheelZoom, this, &HDRHistoryView::wheelZoom);
    connect(m_pScrollArea, &historyviewQScrollArea::cursorDrag, this, &HDRHistoryView::cursorDrag);
    connect(m_pScrollArea, &historyviewQScrollArea::mousePressed, this, &HDRHistoryView::mousePressed);
    connect(m_pClearButton, &QPushButton::clicked, this, &HDRHistoryView::clearClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRHistoryView::exitClicked);

    clearThumbnailCache();
}

void HDRHistoryView::createShortcuts(CShortcutManager *manager)
{
    if (!manager)
        return;
    manager->setGroup(QStringLiteral("HistoryViewer"));
    struct Binding
    {
        const char *name;
        void (HDRHistoryView::*slot)();
    };
    // Pairs each action name in the group set above with its slot. The table and the loop below
    // both use the count 6.
    const Binding bindings[6] = {
        {"previousPage", &HDRHistoryView::previousPage}, {"nextPage", &HDRHistoryView::nextPage},
        {"toStart", &HDRHistoryView::toStart},           {"toEnd", &HDRHistoryView::toEnd},
        {"toPrev", &HDRHistoryView::toPrev},             {"toNext", &HDRHistoryView::toNext},
    };
    for (int i = 0; i < 6; ++i) {
        // Null when the settings give the action no key.
        m_shortcuts[i] = manager->createShortcut(this, QString::fromLatin1(bindings[i].name), 0);
        if (m_shortcuts[i])
            connect(m_shortcuts[i], &QShortcut::activated, this, bindings[i].slot);
    }
}

// A negative shown position is the mark by which applyAgeFilter knows to start again at the last
// entry. The change therefore takes effect at the next filter run, not at once.
void HDRHistoryView::resetViewPosition(bool projectFile)
{
    (projectFile ? m_fShownProjects : m_fShownImages) = -1.0f;
}

// The check mark of the image button alone decides the mode, even while the button is hidden; the
// project button merely mirrors it.
bool HDRHistoryView::isProjectMode() const
{
    return !m_pImageButton->isChecked();
}

// Returns a reference, so the navigation slots can assign to the position of the current mode and
// leave that of the other list alone.
float &HDRHistoryView::target()
{
    return isProjectMode() ? m_fTargetProjects : m_fTargetImages;
}

void HDRHistoryView::clampTargets()
{
    m_fTargetImages = MP_clamp(m_fTargetImages, 0.0f, m_fLastImages);
    m_fTargetProjects = MP_clamp(m_fTargetProjects, 0.0f, m_fLastProjects);
}

// ------------------------------------------------------------------- slots

void HDRHistoryView::imageButtonClicked()
{
    // A checkable button flips itself when clicked, so a second click on the current mode would
    // uncheck it and change the mode. Setting both buttons outright prevents that.
    m_pImageButton->setChecked(true);
    m_pProjectButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::projectButtonClicked()
{
    m_pProjectButton->setChecked(true);
    m_pImageButton->setChecked(false);
    clampTargets();
}

void HDRHistoryView::daysBackIndexChanged()
{
    const int index = m_pDaysBackBox->currentIndex();
    // currentIndex is -1 when nothing is selected; the clamp keeps the table access inside 0..5.
    applyAgeFilter(kDaysBack[std::clamp(index, 0, 5)]);
}

void HDRHistoryView::clearClicked()
{
    if (SafetyQueriesEnabled()) {
        HDRMessageBox box(this, QMessageBox::Question, tr("History löschen?"),
                          tr("Wollen Sie alle History Einträge endgültig löschen?"), tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.setYesAsDefault();
        box.exec();
        if (!box.isYesClicked())
            return;
    }
    if (m_pRecords)
        m_pRecords->clear();
    // The cache goes by file path, so a later entry using the same path would otherwise show the
    // deleted picture.
    clearThumbnailCache();
    // Closing also spares the window from showing its own lists, which still name the deleted
    // entries; the next opening reads them anew.
    reject();
}

void HDRHistoryView::exitClicked()
{
    reject();
}

// The page and step slots truncate toward zero, as the positions are
// fractional indexes and an integer puts an entry in the centre.
void HDRHistoryView::previousPage()
{
    // Three entries back: 10 gives 7.49 and so 7. Taking off 2.51 instead of 3 makes a position
    // between entries land well too, as 10.6 gives 8.09 and so 8. From 1 the result is -1, which
    // the clamp raises to 0.
    target() = float(int(target() - 2.51f));
    clampTargets();
}

void HDRHistoryView::nextPage()
{
    // Three entries on: both 10 and 10.6 end at 13.
    target() = float(int(target() + 3.0f));
    clampTargets();
}

void HDRHistoryView::toStart()
{
    target() = 0.0f;
}

void HDRHistoryView::toEnd()
{
    target() = lastIndex();
}

void HDRHistoryView::toPrev()
{
    // One entry back: 10 gives 9.49 and so 9, while 10.6 gives 10.09 and so returns to 10, the
    // entry just passed.
    target() = float(int(target() - 0.51f));
    clampTargets();
}

void HDRHistoryView::toNext()
{
    target() = float(int(target() + 1.0f));
    clampTargets();
}

void HDRHistoryView::doubleClick()
{
    // The hit test is not repeated here: the entry is the one that the last calcView found under
    // the pointer. A double click beside the pictures finds it empty and leaves the window open.
    m_strChosenEntry = m_strHoveredEntry;
    if (m_strChosenEntry.isEmpty())
        return;
    m_pAutoButton->setChecked(false);
    accept();
}

void HDRHistoryView::wheelZoom(qint32 delta)
{
    Q_UNUSED(delta);
}

void HDRHistoryView::cursorDrag(qint32 dx, qint32 dy)
{
    Q_UNUSED(dy);
    // While the automatic ride is on, calcView writes the target anew in each frame and would undo
    // the drag.
    m_pAutoButton->setChecked(false);
    // A drag of 350 pixels moves 1.25 entries, so 280 pixels move exactly one. The target may rest
    // between two entries, unlike after the step slots.
    target() = target() + float(dx) / 350.0f * 1.25f;
    clampTargets();
}

void HDRHistoryView::mousePressed(qint32 x, qint32 y)
{
    // The band holds left, top, right and bottom as calcView last set them. Just the height is
    // tested, since x is limited to the band further down.
    if (y < m_timelineBand[1] || y > m_timelineBand[3])
        return;
    m_pAutoButton->setChecked(false);
    const int count = int((isProjectMode() ? m_projectEntries : m_imageEntries).size());
    const float span = float(m_timelineBand[2] - m_timelineBand[0]);
    const float relative = span > 0.0f ? float(x - m_timelineBand[0]) / span : 0.0f;
    // Maps the band's width onto the indexes: with a band from 0 to 1600 and 11 entries, x = 800
    // gives 0.5 * 10 = 5. As the relative part stays within 0..1, a list with entries needs no
    // further clamping.
    target() = MP_clamp(relative, 0.0f, 1.0f) * float(count - 1);
}

void HDRHistoryView::done(int result)
{
    // Accepting and rejecting both pass through here, so no frames are drawn for a closed window.
    // The null pointer also tells showEvent that the next show is a new opening.
    delete m_pFrameTimer;
    m_pFrameTimer = nullptr;
    QDialog::done(result);
}

// ----------------------------------------------------------- show, filter

void HDRHistoryView::showEvent(QShowEvent *event)
{
    // A window restored from the task bar is shown again while its timer
    // runs: that is no new opening.
    if (m_pFrameTimer) {
        QDialog::showEvent(event);
        return;
    }
    // Clearing the chosen entry matters for a window that is left without a choice: it must not
    // report the one from the opening before.
    m_strHoveredEntry.clear();
    m_strChosenEntry.clear();
    m_strShownTitle.clear();
    m_fTitleOpacity = 0.0f;
    // An inside-out band: with its top at INT_MAX, mousePressed turns down clicks until calcView
    // has stored the real one.
    m_timelineBand[0] = INT_MAX;
    m_timelineBand[1] = INT_MAX;
    m_timelineBand[2] = 0;
    m_timelineBand[3] = 0;

    m_allImageEntries.clear();
    m_allProjectEntries.clear();
    if (m_pRecords) {
        QStringList projects, images;
        HDRProgressThread progress(1, 125);
        HDRProgressThread::setTitle(QCoreApplication::translate("ProgressWindowTitle", "Verlauf aktualisieren"));
        m_pRecords->createLists(&projects, &images, true, true, [](float fraction) {
            HDRProgressThread::reportProgress(MP_STAGE_HISTORY_UPDATE, fraction);
        });
        m_allProjectEntries = projects;
        m_allImageEntries = images;
    }
    // Called directly because the selector keeps its index between openings and so sends no change
    // signal. It has to follow the loading of the lists and precede the first frame, which draws
    // from the filtered ones.
    daysBackIndexChanged();
    m_pAutoButton->setChecked(false);
    // The automatic ride starts close to the last entry, since phase 0 stands for the end of the
    // list in calcView's cosine.
    m_fAutoPhase = 0.01f;
    if (MP_UI_GetDebugOutput()) {
        printf("History Viewer initialized... \n");
        printf("Image Entries found: %d\n", int(m_imageEntries.size()));
        printf("Project Entries found: %d\n", int(m_projectEntries.size()));
        fflush(stdout);
    }
    // calcView scales its movements by this interval, so the carousel keeps roughly the same speed
    // whether frames come quickly or slowly. The timer needs the value as well and is started
    // afterwards.
    m_fFrameInterval = HistoryCanvas::MeasureFrameInterval([this] { calcView(); }, m_pCanvas);
    m_pFrameTimer = HistoryCanvas::StartFrameTimer(this, m_fFrameInterval, [this] { calcView(); });
    QDialog::showEvent(event);
}

void HDRHistoryView::applyAgeFilter(int days)
{
    const int today = int(QDate::currentDate().toJulianDay());
    auto filter = [&](const QList<QString> &all, QList<QString> *kept) {
        kept->clear();
        for (const QString &entry : all) {
            const int day = m_pRecords ? m_pRecords->entryDayNumber(entry) : 134217727;
            // 64 bits: a hostile day number must not wrap the difference.
            if (qint64(today) - qint64(day) <= qint64(days))
                kept->append(entry);
        }
    };
    filter(m_allImageEntries, &m_imageEntries);
    filter(m_allProjectEntries, &m_projectEntries);

    // The highest valid index as a float, which makes it -1 for an empty list.
    m_fLastImages = float(m_imageEntries.size()) - 1.0f;
    m_fLastProjects = float(m_projectEntries.size()) - 1.0f;
    // After a reset the view starts a quarter entry before the end and glides in: with 20 entries
    // it is shown at 18.75 and heads for 19. Otherwise the position from the previous showing or
    // filter is kept.
    if (m_fShownImages < 0.0f) {
        m_fShownImages = m_fLastImages - 0.25f;
        m_fTargetImages = MP_clamp(m_fLastImages, 0.0f, m_fLastImages);
    }
    if (m_fShownProjects < 0.0f) {
        m_fShownProjects = m_fLastProjects - 0.25f;
        m_fTargetProjects = MP_clamp(m_fLastProjects, 0.0f, m_fLastProjects);
    }
    // A stricter filter can leave the old position behind the end: if 5 entries remain, position
    // 30 is drawn back to 4.
    m_fShownImages = MP_clamp(m_fShownImages, 0.0f, m_fLastImages);
    m_fShownProjects = MP_clamp(m_fShownProjects, 0.0f, m_fLastProjects);
    clampTargets();
    m_pImageButton->setText(tr("Bilder") + QString::asprintf(" (%d)", int(m_imageEntries.size())));
    m_pProjectButton->setText(tr("Projekte") + QString::asprintf(" (%d)", int(m_projectEntries.size())));
}

// ------------------------------------------------------------ thumbnails

int HDRHistoryView::findCachedThumbnail(const QString &path) const
{
    // An empty key marks a free slot and is skipped, so even an empty path cannot match one.
    int found = -1;
    for (int i = 0; i < kThumbnailSlots; ++i)
        if (!m_thumbnailKeys[i].isEmpty() && m_thumbnailKeys[i] == path)
            found = i;
    return found;
}

int HDRHistoryView::loadThumbnail(const QString &path)
{
    const int cached = findCachedThumbnail(path);
    if (cached >= 0)
        return cached;
    int slot = -1;
    for (int i = 0; i < kThumbnailSlots && slot < 0; ++i)
        if (m_thumbnailKeys[i].isEmpty())
            slot = i;
    // With no slot free, slots are replaced in turn, whether or not their pictures were used
    // lately. calcView asks for up to 11 pictures per frame, so kThumbnailSlots must not fall
    // below that, or pictures would push each other out and be read from disk in every frame.
    if (slot < 0) {
        slot = m_iNextReplacedSlot;
        m_iNextReplacedSlot = (m_iNextReplacedSlot + 1) % kThumbnailSlots;
    }
    // A file that does not load keeps the slot with a null image, so it is
    // not read again on every frame.
    m_thumbnails[slot] = QImage(path);
    m_thumbnailKeys[slot] = path;
    return slot;
}

void HDRHistoryView::clearThumbnailCache()
{
    // Emptying the keys is enough: the images stay in memory but cannot be found, and are replaced
    // as their slots are filled again.
    for (QString &key : m_thumbnailKeys)
        key.clear();
    m_iNextReplacedSlot = 0;
}

// ------------------------------------------------------------------ frame

QString HDRHistoryView::shortenTitle(const QString &title, int viewWidth)
{
    // Allows one character per 14 pixels. A view 1400 wide gives a limit of 100; a longer title
    // keeps 48 characters at either end, where a path has its drive and its file name. The minimum
    // of 3 leaves something readable in a very narrow view.
    const int limit = viewWidth / 14;
    if (title.size() <= limit)
        return title;
    const int k = std::max(3, limit / 2 - 2);
    return title.left(k) + QStringLiteral(" ... ") + title.right(k);
}

// Produces one frame: advances the position, paints background, pictures and timeline into a raw
// buffer, finds the picture under the pointer and hands the result to the canvas. Without a buffer
// the position still moves, but nothing is drawn and no entry counts as hovered.
void HDRHistoryView::calcView()
{
    const double start = MP_GetTime();
    QString hovered;
    const int W = m_iViewWidth, H = m_iViewHeight;
    auto *buffer = static_cast<uchar *>(MP_GetBuffer(uint64_t(W) * uint64_t(H) * 4));

    float &shown = isProjectMode() ? m_fShownProjects : m_fShownImages;
    const float last = lastIndex();
    if (m_pAutoButton->isChecked()) {
        // The cosine swings the target through the list and back: phase 0 is the last entry, 0.5
        // the first, 1 the last again.
        target() = (std::cos(m_fAutoPhase * 2.0f * float(M_PI)) + 1.0f) * 0.5f * last;
        // Dividing by the list length keeps the pace per entry alike for short and long lists.
        // With an interval of 30 and last = 10 the phase grows by 0.0007 per frame, about 1429
        // frames for a full swing. The minimum of 1 avoids dividing by 0 or -1.
        m_fAutoPhase += (m_fFrameInterval / 30.0f * 0.007f) / std::max(1.0f, last);
        if (m_fAutoPhase > 1.0f)
            m_fAutoPhase -= 1.0f;
    }
    // Covers a tenth of the remaining way per frame at an interval of 30: from 10 towards 20 it
    // goes to 11, then 11.9. The movement thus slows down as it arrives.
    shown = shown - (shown - target()) * m_fFrameInterval / 30.0f * 0.1f;
    shown = MP_clamp(shown, 0.0f, last);
    const float U = shown;
    const QList<QString> L = isProjectMode() ? m_projectEntries : m_imageEntries;

    if (buffer && W > 0 && H > 0) {
        // Upper half in the background colour, the lower half blending
        // towards the second colour, in integer steps per row.
        const uint a = themeColour("STYLE_BACKGROUND"), b = themeColour("STYLE_BACKGROUND+6");
        const int ar = int((a >> 16) & 255), ag = int((a >> 8) & 255), ab = int(a & 255);
        const int br = int((b >> 16) & 255), bg = int((b >> 8) & 255), bb = int(b & 255);
        const int half = H / 2;
        for (int y = 0; y < H; ++y) {
            int r = ar, g = ag, bl = ab;
            // In a view one row high half is 0, and the second test then prevents a division by
            // zero.
            if (y >= half && half > 0) {
                r = ar + (br - ar) * (y - half) / half;
                g = ag + (bg - ag) * (y - half) / half;
                bl = ab + (bb - ab) * (y - half) / half;
            }
            const quint32 pixel = 0xff000000u | quint32(r) << 16 | quint32(g) << 8 | quint32(bl);
            auto *row = reinterpret_cast<quint32 *>(buffer + size_t(y) * size_t(W) * 4);
            std::fill(row, row + W, pixel);
        }
        // The image lies over the buffer without copying it, so whatever drawOverlay paints
        // through its own image of the same buffer appears in this one too.
        QImage image(buffer, W, H, W * 4, QImage::Format_ARGB32);

        int hoveredIndex = -1;
        {
            // The enclosing block ends this painter before drawOverlay opens another on the same
            // memory.
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            const int px = m_pScrollArea->m_iCurrentX, py = m_pScrollArea->m_iCurrentY;
            const float frac = U - std::floor(U);
            // Visits up to 11 neighbours from left to right, so a picture further right covers the
            // one before it where they overlap.
            for (int j = -5; j <= 5; ++j) {
                const int index = int(U) + j;
                if (index < 0 || index >= L.size())
                    continue;
                const int slot = loadThumbnail(HistoryThumbnailFile(L[index]));
                if (slot < 0 || m_thumbnails[slot].isNull())
                    continue;
                const QImage &thumb = m_thumbnails[slot];
                // Entries stand a sixth of the view apart. With W = 1200 and U = 7.25, entry 8 (j
                // = 1) gets x = 600 + 0.75 * 200 = 750 and d = 150.
                const float x = float(W) / 2.0f + (float(j) - frac) * float(W) / 6.0f;
                const float d = x - float(W) / 2.0f;
                // A parabola that is 1 in the centre and 0 at the edges, and sets size, height and
                // opacity alike. For d = 150 and W = 1200 it gives 1 - 22500 / 360000 = 0.9375.
                // Beyond the edges it turns negative; v then drops to 0.001, and thumbnails under
                // 1000 pixels wide shrink to nothing and are skipped.
                const float ai = 1.0f - d * d / (float(W) * float(W) / 4.0f);
                const float xs = x + d * ai * 0.5f;
                const float yb = float(H) / 2.0f + 0.15f * ai * float(H);
                const float aspect = float(thumb.width()) / float(thumb.height());
                // The fourth root evens out shapes gently: 4:3 pictures keep factor 1, square ones
                // grow to about 1.07 and 16:9 ones shrink to about 0.93. In the centre of a view
                // 1200 wide, a 4:3 thumbnail gets v = 0.4 * 2.59 = 1.036.
                const float s =
                    MP_clamp(std::pow((4.0f / 3.0f) / aspect, 0.25f), 0.5f, 1.5f) * 2.59f * ai;
                const float v = MP_clamp(float(W) / 3000.0f * s, 0.001f, 999.0f);
                painter.setOpacity(0.75 - (1.0 - ai) * 0.7);
                const int sw = int(float(thumb.width()) * v), sh = int(float(thumb.height()) * v);
                if (sw <= 0 || sh <= 0)
                    continue;
                const QImage scaled = thumb.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::FastTransformation);
                const int left = int(xs - float(sw) / 2.0f), topY = int(yb - float(sh));
                // Pictures may overlap, and a later hit replaces an earlier one, so the entry
                // remembered is the one painted on top. It is drawn at full opacity.
                if (left <= px && px < int(float(sw) / 2.0f + xs) && topY <= py && py < int(yb)) {
                    hoveredIndex = index;
                    hovered = L[index];
                    painter.setOpacity(1.0);
                }
                painter.drawImage(left, topY, scaled);
                // A faint reflection, half as high and upside down, placed 40 pixels below the
                // picture in the centre and closer towards the edges. Its opacity falls from 0.09
                // to 0.005.
                painter.setOpacity(0.09 - (1.0 - ai) * 0.085);
                const QImage mirror =
                    scaled.scaled(sw, int(float(sh) * 0.5f), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .mirrored(false, true);
                painter.drawImage(left, int(ai * 40.0f + yb), mirror);
            }
        }

        if (hoveredIndex >= 0) {
            drawOverlay(buffer, hovered, hoveredIndex, int(L.size()));
        } else {
            // Forgetting the title makes it fade in from nothing again, even when the pointer
            // returns to the same entry.
            m_strShownTitle.clear();
            m_fTitleOpacity = 0.0f;
        }

        if (L.isEmpty()) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            QFont font = arialFont(24);
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            painter.setPen(QColor(255, 255, 255, 240));
            painter.drawText(QRect(0, int(0.45 * H), W, int(0.1 * H)), Qt::AlignCenter,
                             tr("keine Einträge gefunden"));
        }

        {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setBrush(QColor(255, 255, 255, 240));
            painter.setPen(QColor(255, 255, 255, 240));
            painter.setOpacity(0.5);
            const int lineY = int(0.98 * H);
            painter.drawLine(0, lineY, W, lineY);
            painter.setOpacity(1.0);
            // A single entry would divide by zero, so it gets no marker. Using W - 11 keeps the
            // marker in view: at the last entry it starts at W - 10 and is 6 wide.
            if (L.size() >= 2)
                painter.drawEllipse(QRect(int(float(W - 11) * U / float(L.size() - 1)) + 1, lineY - 3, 6, 6));
        }
        // Stored for mousePressed. The band is far higher than the thin line, to be easy to hit:
        // for H = 600 it runs from 566 to 610.
        m_timelineBand[0] = 0;
        m_timelineBand[1] = int(0.96 * H) - 10;
        m_timelineBand[2] = W;
        m_timelineBand[3] = H + 10;

        const SThreadSafePixmap pixmap(&image);
        if (!pixmap.pixmap.isNull())
            m_pCanvas->setPixmap(pixmap.pixmap);
    }
    m_strHoveredEntry = hovered;
    // The overlay of the next frame uses this time to advance its fade.
    m_pCanvas->m_fLastRenderTime = float(MP_GetElapsedTime(start));
}

// Paints the text lines for the hovered entry into the finished frame. The caller must have ended
// its own painter on this buffer. Without records the title, resolution and camera lines stay
// empty or are left out.
void HDRHistoryView::drawOverlay(uchar *buffer, const QString &entry, int index, int count)
{
    const int W = m_iViewWidth, H = m_iViewHeight;
    QImage image(buffer, W, H, W * 4, QImage::Format_ARGB32);
    const CHistoryRecords *w = m_pRecords;

    QString title = w ? w->entryProjectPath(entry) : QString();
    if (title.isEmpty() && w) {
        // An image record without images has no title line.
        const QStringList paths = w->entryImagePaths(entry);
        if (!paths.isEmpty()) {
            title = paths.first();
            const int images = w->entryImageCount(entry);
            // The count names the further images: a record of three shows the first path and (+2).
            if (images >= 2)
                title += QString::asprintf(" (+%d)", images - 1);
        }
    }
    title = shortenTitle(title, W);
    if (title == m_strShownTitle) {
        // The fade follows render time, not the number of frames: a last render time of 20 adds
        // 0.1, so ten such frames reach full opacity.
        m_fTitleOpacity = MP_clamp(m_fTitleOpacity + m_pCanvas->m_fLastRenderTime * 0.005f, 0.0f, 1.0f);
    } else {
        // A new title starts invisible. The opacity applies to the whole painter, so the other
        // lines fade in together with it.
        m_strShownTitle = title;
        m_fTitleOpacity = 0.0f;
    }

    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setOpacity(m_fTitleOpacity);
    // Grows slowly with the view: 17 points at a width of 1200, 20 at 1920.
    QFont font = arialFont(W / 240 + 12);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 240));
    // Each line takes a strip 5 percent of the height, so positions 0.05 apart, such as 0.03, 0.08
    // and 0.13, sit directly below one another.
    const auto line = [&](double f, const QString &text) {
        painter.drawText(QRect(0, int(f * H), W, int(0.05 * H)), Qt::AlignCenter, text);
    };
    line(0.08, title);
    line(0.03, tr("Eintrag") + QString::asprintf(" %d / %d", index + 1, count));
    const int width = w ? w->entryWidth(entry) : -1;
    const int height = w ? w->entryHeight(entry) : -1;
    // Sizes that are zero or negative, including the -1 used without records, drop the line. 6000
    // x 4000 reads as 24.00.
    if (width > 0 && height > 0)
        line(0.13, tr("Auflösung") + QString::asprintf(": %d x %d ", width, height) +
                       QString::asprintf(" - %.2f ", double(width) * double(height) / 1000000.0) + tr("Megapixel"));
    const QString camera = w ? w->entryCameraData(entry) : QString();
    if (!camera.isEmpty() && !camera.contains(QLatin1String("unknown"), Qt::CaseInsensitive))
        line(0.85, tr("Kameradaten") + QStringLiteral(": ") + camera);
    line(0.90, tr("Hinzugefügt") + QStringLiteral(": ") + (w ? w->entryDateTime(entry) : QString()));
}
