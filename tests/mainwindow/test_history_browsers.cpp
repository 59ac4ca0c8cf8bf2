// The history carousel on a synthetic "History/" folder (age filter, paging,
// hover and choice, the empty view, titles, clearing) and the variant
// browser (grids, results, reuse after the caller freed its images).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/HDRProgressThread.h"
#include "docks/HDRAlgorithmBrowser.h"
#include "docks/HDRHistoryView.h"
#include "docks/history_canvas.h"
#include "gui/CComboBox.h"
#include "gui/main_window_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace {

// Sends a mouse event of the given type to the scroll area's viewport, where
// the real pointer's events arrive.
void sendMouse(QAbstractScrollArea *area, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QWidget *viewport = area->viewport();
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void movePointer(QAbstractScrollArea *area, QPoint at)
{
    sendMouse(area, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

struct HistoryViewTest : ::testing::Test
{
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        SetProgressServices({[] { return 0; }});  // no progress window
        m_oldServices = GetMainWindowServices();
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
        MainWindowServices services = GetMainWindowServices();
        services.alwaysShowSecurityQueries = [] { return false; };
        SetMainWindowServices(services);
        QDir(window->session()->history().folder()).removeRecursively();
        QDir().mkpath(window->session()->history().folder());
        photos = TestEnv::makeTempDir(QStringLiteral("history-view"));
        view = std::make_unique<HDRHistoryView>(nullptr, &window->session()->history());
    }
    void TearDown() override
    {
        view.reset();
        window.reset();
        SetMainWindowServices(m_oldServices);
        SetProgressServices({});
    }

    // Image record n naming one real file (day: Julian day, or none), with a
    // thumbnail beside it.
    QString addRecord(int n, const QString &title, std::optional<qint64> day, int width = 600)
    {
        const QString file = photos + QLatin1Char('/') + title;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        const QString record = window->session()->history().entryFile(n);
        {
            QSettings r(record, QSettings::IniFormat);
            r.setValue("IsProject", false);
            r.setValue("ProductFamily", 14);
            r.setValue("ImagePath_00000", file);
            r.setValue("Images", 1);
            r.setValue("Width", width);
            r.setValue("Height", 400);
            r.setValue("Date", "Mittwoch");
            r.setValue("Time", "12:00");
            if (day)
                r.setValue("NumberOfDay", *day);
        }
        QImage thumbnail(90, 60, QImage::Format_RGB32);
        thumbnail.fill(QColor(200, 40, 40));
        EXPECT_TRUE(thumbnail.save(HistoryThumbnailFile(record)));
        QSettings index(window->session()->history().folder() + "index.ini", QSettings::IniFormat);
        index.setValue("Index", std::max(index.value("Index", 0).toInt(), n));
        return record;
    }

    // Shows the view as exec() would, and lets the view slide onto its target.
    void openAndSettle()
    {
        view->show();
        for (int i = 0; i < 400; ++i)
            view->calcView();
    }

    std::unique_ptr<HDRMainWindow> window;
    std::unique_ptr<HDRHistoryView> view;
    QString photos;
    MainWindowServices m_oldServices;
};

} // namespace

TEST_F(HistoryViewTest, AgeFilterKeepsTodayOrEverything)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    addRecord(1, "old.jpg", today - 400);
    addRecord(2, "undated.jpg", std::nullopt);  // kept by every filter
    addRecord(3, "week.jpg", today - 5);
    const QString newest = addRecord(4, "today.jpg", today);

    view->show();
    EXPECT_EQ(view->imageEntries().size(), 4);
    EXPECT_EQ(view->lastIndex(), 3.0f);

    const struct
    {
        int index;
        int kept;
    } cases[] = {{0, 2}, {1, 3}, {3, 3}, {4, 3}, {5, 4}};
    for (const auto &c : cases) {
        view->daysBackBox()->setCurrentIndex(c.index);
        EXPECT_EQ(view->imageEntries().size(), c.kept) << "filter " << c.index;
    }
    view->daysBackBox()->setCurrentIndex(0);  // "heute"
    EXPECT_EQ(view->imageEntries(), QList<QString>({window->session()->history().entryFile(2), newest}));
    view->done(QDialog::Rejected);
}

TEST_F(HistoryViewTest, PagingAndStepsTruncateAndStayInRange)
{
    for (int n = 1; n <= 10; ++n)
        addRecord(n, QString::asprintf("p%d.jpg", n), QDate::currentDate().toJulianDay());
    view->show();
    // The opening starts a quarter before the newest entry and aims at it.
    EXPECT_FLOAT_EQ(view->targetPosition(), 9.0f);

    const auto at43 = [this] {
        view->toStart();
        view->cursorDrag(1204, 0);  // 1204 / 350 * 1.25 = 4.3
        ASSERT_NEAR(view->targetPosition(), 4.3f, 1e-4f);
    };
    at43();
    view->previousPage();
    EXPECT_EQ(view->targetPosition(), 1.0f);
    at43();
    view->nextPage();
    EXPECT_EQ(view->targetPosition(), 7.0f);
    at43();
    view->toPrev();
    EXPECT_EQ(view->targetPosition(), 3.0f);
    at43();
    view->toNext();
    EXPECT_EQ(view->targetPosition(), 5.0f);

    view->toEnd();
    view->nextPage();
    EXPECT_EQ(view->targetPosition(), 9.0f);
    view->toStart();
    view->previousPage();
    EXPECT_EQ(view->targetPosition(), 0.0f);
    // A drag switches the automatic swing off.
    view->automaticButton()->setChecked(true);
    view->cursorDrag(-5000, 0);
    EXPECT_EQ(view->targetPosition(), 0.0f);
    EXPECT_FALSE(view->automaticButton()->isChecked());

    // The timeline band reacts only after a frame; its right end is the newest.
    view->calcView();
    const QSize size = view->viewSize();
    view->mousePressed(size.width() / 2, size.height() / 2);  // above the band
    EXPECT_EQ(view->targetPosition(), 0.0f);
    view->mousePressed(size.width(), size.height() - 2);
    EXPECT_EQ(view->targetPosition(), 9.0f);
    view->done(QDialog::Rejected);
}

TEST_F(HistoryViewTest, HoveredEntryIsChosenByDoubleClickAndOpensOnce)
{
    const qint64 today = QDate::currentDate().toJulianDay();
    addRecord(1, "first.jpg", today);
    const QString newest = addRecord(2, "second.jpg", today);
    openAndSettle();
    ASSERT_NE(view->frameTimer(), nullptr);
    QTimer *timer = view->frameTimer();

    // Pointer away from every picture: nothing hovered, a double-click keeps
    // the dialog open.
    const QSize size = view->viewSize();
    movePointer(view->scrollArea(), QPoint(2, 2));
    view->calcView();
    EXPECT_TRUE(view->hoveredEntry().isEmpty());
    view->doubleClick();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->getSelectedEntry().isEmpty());

    // The centre picture stands on the line 0.65 H.
    movePointer(view->scrollArea(), QPoint(size.width() / 2, int(size.height() * 0.65) - 5));
    view->calcView();
    EXPECT_EQ(view->hoveredEntry(), newest);

    // Restored from the task bar: the running timer stays the only one.
    QShowEvent again;
    QApplication::sendEvent(view.get(), &again);
    EXPECT_EQ(view->frameTimer(), timer);
    EXPECT_EQ(view->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    sendMouse(view->scrollArea(), QEvent::MouseButtonDblClick,
              QPoint(size.width() / 2, int(size.height() * 0.65) - 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view->getSelectedEntry(), newest);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->frameTimer(), nullptr);
    EXPECT_EQ(view->result(), int(QDialog::Accepted));
}

TEST_F(HistoryViewTest, EmptyHistoryShowsItsTextAndNoMarker)
{
    view->show();
    EXPECT_TRUE(view->imageEntries().isEmpty());
    EXPECT_EQ(view->lastIndex(), -1.0f);
    view->calcView();
    const QImage frame = view->canvas()->pixmap().toImage();
    ASSERT_FALSE(frame.isNull());
    const QSize size = view->viewSize();
    // "keine Einträge gefunden" in white in its band, nothing white above it.
    const auto whitePixels = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < size.width(); ++x)
                if (qRed(frame.pixel(x, y)) > 230 && qGreen(frame.pixel(x, y)) > 230)
                    ++count;
        return count;
    };
    EXPECT_GT(whitePixels(int(0.45 * size.height()), int(0.55 * size.height())), 20);
    EXPECT_EQ(whitePixels(0, int(0.4 * size.height())), 0);

    movePointer(view->scrollArea(), QPoint(size.width() / 2, size.height() / 2));
    view->calcView();
    view->doubleClick();
    EXPECT_TRUE(view->isVisible());
    view->done(QDialog::Rejected);
}

TEST(HistoryViewTitle, LongTitlesKeepBothEnds)
{
    QString title;
    for (int i = 0; i < 200; ++i)
        title += QChar(u'a' + i % 26);
    // 1,728 pixels: at most 123 characters, k = 59.
    const QString shown = HDRHistoryView::shortenTitle(title, 1728);
    EXPECT_EQ(shown, title.left(59) + " ... " + title.right(59));
    EXPECT_EQ(HDRHistoryView::shortenTitle(title.left(123), 1728), title.left(123));
    // A narrow view keeps at least three characters of each end.
    EXPECT_EQ(HDRHistoryView::shortenTitle(title, 100), title.left(3) + " ... " + title.right(3));
}

TEST_F(HistoryViewTest, ClearingDeletesOnlyTheHistoryFiles)
{
    const QString record = addRecord(1, "a.jpg", QDate::currentDate().toJulianDay());
    const QString folder = window->session()->history().folder();
    QFile canary(folder + "notes.txt");
    ASSERT_TRUE(canary.open(QIODevice::WriteOnly));
    canary.write("keep");
    canary.close();
    // A link named like a thumbnail: the link goes, what it points at stays.
    const QString outside = photos + "/precious.png";
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("precious");
    target.close();
    ASSERT_TRUE(QFile::link(outside, folder + "image_000000077.png"));

    view->show();
    ASSERT_EQ(view->imageEntries().size(), 1);
    view->clearClicked();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(QFileInfo::exists(record));
    EXPECT_FALSE(QFileInfo::exists(HistoryThumbnailFile(record)));
    EXPECT_FALSE(QFileInfo::exists(folder + "index.ini"));
    EXPECT_FALSE(QFileInfo(folder + "image_000000077.png").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(folder + "notes.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(view->findCachedThumbnail(HistoryThumbnailFile(record)), -1);

    // A history folder that is itself a link is not followed.
    const QString elsewhere = TestEnv::makeTempDir(QStringLiteral("history-elsewhere"));
    QFile keep(elsewhere + "/hist_000000001.ini");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere, folder.chopped(1)));
    window->clearHistory();
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/hist_000000001.ini"));
    QFile::remove(folder.chopped(1));
}

TEST_F(HistoryViewTest, ThumbnailCacheReusesSlotsRoundRobin)
{
    const QString missing = photos + "/none.png";
    const int first = view->loadThumbnail(missing);
    EXPECT_EQ(view->loadThumbnail(missing), first);  // a failed load keeps its slot
    for (int i = 1; i < HDRHistoryView::kThumbnailSlots; ++i)
        view->loadThumbnail(photos + QString::asprintf("/n%d.png", i));
    // Full: the replaced slots go round from 0.
    EXPECT_EQ(view->loadThumbnail(photos + "/extra1.png"), 0);
    EXPECT_EQ(view->loadThumbnail(photos + "/extra2.png"), 1);
    EXPECT_EQ(view->findCachedThumbnail(missing), -1);
    view->clearThumbnailCache();
    EXPECT_EQ(view->loadThumbnail(photos + "/extra3.png"), 0);
}

// ------------------------------------------------------------ variant browser

namespace {

struct Variants
{
    std::vector<std::vector<uchar>> buffers;
    void fill(HDRAlgorithmBrowser &browser, int count, int width, int height)
    {
        buffers.assign(size_t(count), std::vector<uchar>(size_t(width) * size_t(height) * 3, 90));
        for (int i = 0; i < count; ++i)
            browser.setVariantImage(buffers[size_t(i)].data(), unsigned(i), width, height);
        browser.setVariantCount(count);
    }
};

// Runs exec() and lets action close it once the event loop runs.
int runModal(QDialog &dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, &dialog, action);
    return dialog.exec();
}

} // namespace

TEST(AlgorithmBrowser, GridFollowsCountAndOrientation)
{
    TestEnv::initCpuEngineOnce();
    const struct
    {
        int count, width, height, columns, rows;
    } cases[] = {
        {5, 40, 30, 3, 2},    {5, 30, 40, 4, 2},   {171, 8, 6, 19, 9}, {172, 8, 6, 20, 9},
        {1, 40, 30, 1, 1},    {20, 40, 30, 5, 4},  {512, 4, 3, 32, 16}, {546, 3, 4, 42, 13},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        HDRAlgorithmBrowser browser(nullptr);
        Variants v;
        v.fill(browser, c.count, c.width, c.height);
        browser.calcView();
        EXPECT_EQ(browser.variantCount(), std::min(c.count, 512));
        EXPECT_EQ(QSize(browser.columns(), browser.rows()), QSize(c.columns, c.rows));
    }
}

TEST(AlgorithmBrowser, CallerInputOutsideTheRangesIsHarmless)
{
    TestEnv::initCpuEngineOnce();
    HDRAlgorithmBrowser browser(nullptr);
    std::vector<uchar> rgb(12 * 9 * 3, 50);
    browser.setVariantImage(nullptr, 0, 12, 9);
    browser.setVariantImage(rgb.data(), 512, 12, 9);
    browser.setVariantImage(rgb.data(), 1, 0, 9);
    browser.setVariantImage(rgb.data(), 2, 12, -3);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(browser.hasVariantImage(i));
    browser.setVariantCount(100000);
    EXPECT_EQ(browser.variantCount(), 512);
    browser.setVariantCount(-4);
    EXPECT_EQ(browser.variantCount(), 0);
    browser.calcView();  // nothing to draw, no grid beyond 1 x 1

    // Three variants, one caption, a marked index far beyond the count, and
    // the compare view (right button held over a hovered variant).
    for (unsigned i = 0; i < 3; ++i)
        browser.setVariantImage(rgb.data(), i, 12, 9);
    browser.setVariantCount(3);
    browser.setVariantNames({QStringLiteral("eins")});
    browser.setSelectedVariant(100000);
    browser.show();
    const QSize size = browser.viewSize();
    // 2 x 2 grid: the second variant sits in the upper right cell.
    movePointer(browser.scrollArea(), QPoint(size.width() * 3 / 4, size.height() / 4));
    for (int i = 0; i < 50; ++i)
        browser.calcView();
    EXPECT_EQ(browser.hoveredIndex(), 1);
    browser.scrollArea()->m_bRightButton = true;
    browser.calcView();
    browser.calcView();
    browser.done(QDialog::Rejected);
}

TEST(AlgorithmBrowser, ResultsClicksAndZoomSteps)
{
    TestEnv::initCpuEngineOnce();
    HDRAlgorithmBrowser browser(nullptr);
    Variants v;
    v.fill(browser, 4, 40, 30);
    browser.setSelectedVariant(0);

    EXPECT_EQ(runModal(browser, [&] { browser.exitClicked(); }), int(QDialog::Rejected));
    EXPECT_EQ(browser.getChosenVariant(), -1);
    v.fill(browser, 4, 40, 30);
    runModal(browser, [&] { browser.closeForNewProject(); });
    EXPECT_EQ(browser.getChosenVariant(), -2);

    // 2 x 2: hover the lower right variant, mark it with a short click, a
    // longer drag marks nothing, a double-click chooses and closes.
    v.fill(browser, 4, 40, 30);
    int marked = -1, chosen = -1;
    bool stayedOpen = false;
    runModal(browser, [&] {
        const QSize size = browser.viewSize();
        const QPoint lowerRight(size.width() * 3 / 4, size.height() * 3 / 4);
        browser.doubleClick();  // nothing hovered yet
        stayedOpen = browser.isVisible();
        movePointer(browser.scrollArea(), lowerRight);
        for (int i = 0; i < 50; ++i)
            browser.calcView();
        sendMouse(browser.scrollArea(), QEvent::MouseButtonPress, lowerRight, Qt::LeftButton, Qt::LeftButton);
        sendMouse(browser.scrollArea(), QEvent::MouseButtonRelease, lowerRight + QPoint(5, 0), Qt::LeftButton,
                  Qt::NoButton);
        marked = browser.markedIndex();
        sendMouse(browser.scrollArea(), QEvent::MouseButtonPress, lowerRight, Qt::LeftButton, Qt::LeftButton);
        sendMouse(browser.scrollArea(), QEvent::MouseButtonRelease, lowerRight + QPoint(4, -4), Qt::LeftButton,
                  Qt::NoButton);
        chosen = browser.markedIndex();
        browser.shortcutSelect();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(browser.getChosenVariant(), 3);

    // Zoom keys: half of (maximum - 1) per step up to 150 variants, a quarter above.
    for (const auto &c : {std::pair<int, float>{150, 0.5f}, {200, 0.25f}}) {
        HDRAlgorithmBrowser b(nullptr);
        b.setVariantCount(c.first);
        b.shortcutZoomIn();
        EXPECT_FLOAT_EQ(b.zoomTarget(), 1.0f + (b.maximumZoom() - 1.0f) * c.second) << c.first;
        b.shortcutZoomOut();
        EXPECT_FLOAT_EQ(b.zoomTarget(), 1.0f);
    }
}

TEST(AlgorithmBrowser, ReuseWithFewerImagesNeverReachesFreedBuffers)
{
    TestEnv::initCpuEngineOnce();
    HDRAlgorithmBrowser browser(nullptr);
    {
        Variants first;
        first.fill(browser, 5, 40, 30);
        runModal(browser, [&] { browser.exitClicked(); });
    }  // the caller frees its buffers once exec() returned
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(browser.hasVariantImage(i)) << i;

    // Three new images but the old count: the last two cells stay empty.
    Variants second;
    second.buffers.assign(3, std::vector<uchar>(30 * 40 * 3, 200));
    for (unsigned i = 0; i < 3; ++i)
        browser.setVariantImage(second.buffers[i].data(), i, 30, 40);
    browser.setVariantCount(5);
    browser.setSelectedVariant(4);
    runModal(browser, [&] {
        // Over the first cell with the right button: the compare view asks
        // for the marked variant, whose image is gone.
        const QSize size = browser.viewSize();
        movePointer(browser.scrollArea(), QPoint(size.width() / 8, size.height() / 4));
        for (int i = 0; i < 50; ++i)
            browser.calcView();
        EXPECT_EQ(browser.hoveredIndex(), 0);
        browser.scrollArea()->m_bRightButton = true;
        for (int i = 0; i < 5; ++i)
            browser.calcView();
        browser.exitClicked();
    });
    // Portrait from the first image: 4 x 2.
    EXPECT_EQ(QSize(browser.columns(), browser.rows()), QSize(4, 2));
}

TEST(HistoryCanvasRules, ViewSizeAndFrameSteps)
{
    EXPECT_EQ(HistoryCanvas::ViewSize(QSize(1920, 1080)), QSize(1728, 864));
    // A tall-enough screen keeps 90 %; a flat one narrows the view.
    EXPECT_EQ(HistoryCanvas::ViewSize(QSize(1600, 1000)), QSize(1440, 720));
    const QSize flat = HistoryCanvas::ViewSize(QSize(2000, 600));
    EXPECT_LT(flat.height(), 600);
    EXPECT_GT(flat.height(), 500);
    EXPECT_NEAR(flat.width(), flat.height() * 2, 2);
    const struct
    {
        float measured, step;
    } steps[] = {{0.0f, 16.66f}, {15.9f, 16.66f}, {16.0f, 33.33f}, {48.9f, 50.0f}, {64.9f, 66.66f}, {65.0f, 100.0f}};
    for (const auto &s : steps)
        EXPECT_EQ(HistoryCanvas::FrameStep(s.measured), s.step) << s.measured;
}
