// The batch window in the main window: built once at start-up, hidden, in the
// "Datei" menu in its three modes; the browser's chosen series is opened
// afterwards, and a second start waits while the window is open.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "formats/qt_freeimage.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/window_work_folder.h"
#include "tools/HDRBatchWindow.h"

namespace {

// Runs the main window's three batch slots against the real batch window, with image loading and
// outgoing messages replaced by functions of the fixture. A slot does not come back until the
// batch window is closed, so a test first queues a single-shot timer, which fires inside the
// slot's call, looks at or fills the window and closes it. The checks after the call then read
// what the timer left behind. Messages handed on by the main window collect in one list for the
// length of a test.
class BatchWindowWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        // The services are shared by the whole process, so the previous set is kept here for
        // TearDown to put back.
        m_previous = GetExposureServices();
        SExposureServices services;
        services.loadImage = [](const QString &path, float *luminance) { return LoadImageToFiBitmap(path, luminance); };
        SetExposureServices(services);
        HDRMainWindow::s_messageTarget = [this](const char *t, const QStringList &args) {
            messages << QString::fromLatin1(t) + QStringLiteral(":") + args.join(QLatin1Char(','));
            return true;
        };
    }
    void TearDown() override
    {
        // The function holds this fixture's pointer and would outlive it if it stayed installed.
        HDRMainWindow::s_messageTarget = nullptr;
        SetExposureServices(m_previous);
    }

    TestEnv::WindowWorkFolder m_folder{QStringLiteral("batch-wiring-work")};
    SExposureServices m_previous;
    QStringList messages;
};

// Looks at the top level of the first "Datei" menu only. Without such a menu the list is empty, so
// a caller's search for a text fails.
QStringList fileMenuTexts(HDRMainWindow &w)
{
    for (QAction *top : w.menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("Datei")) {
            QStringList texts;
            for (QAction *a : top->menu()->actions())
                texts << a->text();
            return texts;
        }
    return {};
}

TEST_F(BatchWindowWiringTest, BuiltOnceHiddenAndOfferedInTheFileMenu)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    HDRBatchWindow *batch = w.batchWindow();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->objectName(), QString("batch_window"));
    // The main window is the parent and so deletes the batch window; the test must not.
    EXPECT_EQ(batch->parentWidget(), &w);
    EXPECT_FALSE(batch->isVisible());
    EXPECT_EQ(w.findChild<HDRBatchWindow *>(QStringLiteral("batch_window")), batch);
    const QStringList texts = fileMenuTexts(w);
    for (const char *text :
         {"Bilddaten-Browser...", "Bildsequenz stapeln…", "Stapelverarbeitung…", "Stapelverarbeitung 32-Bit HDR…"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(BatchWindowWiringTest, EachSlotSetsItsModeAndASecondStartWaits)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    HDRBatchWindow *batch = w.batchWindow();
    ASSERT_NE(batch, nullptr);
    struct Case
    {
        void (HDRMainWindow::*slot)();
        bool browser;
        bool hdr32;
    };
    const Case cases[] = {{&HDRMainWindow::batchProcessing, false, false},
                          {&HDRMainWindow::batchProcessingHDR32, false, true},
                          {&HDRMainWindow::exposureSeriesBrowse, true, false}};
    for (const Case &c : cases) {
        // Both modes start as the opposite of what is expected, so a timer that never ran fails
        // the checks: for batchProcessing, browser starts true and must become false.
        bool shown = false, browser = !c.browser, hdr32 = !c.hdr32;
        QTimer::singleShot(50, &w, [&] {
            shown = batch->isVisible();
            browser = batch->browserMode();
            hdr32 = batch->hdr32Mode();
            // Arrives while the batch window is open, so it is held and the count becomes 1.
            w.receiveMessage(QStringLiteral("/tmp/second-start.jpg"));
            EXPECT_EQ(w.heldMessageCount(), 1);
            batch->cancelClicked();
        });
        (w.*c.slot)();
        EXPECT_TRUE(shown);
        EXPECT_EQ(browser, c.browser);
        EXPECT_EQ(hdr32, c.hdr32);
        EXPECT_FALSE(batch->isVisible());
        // The held message is handed on once the window has closed.
        QTest::qWait(20);
        EXPECT_EQ(w.heldMessageCount(), 0);
    }
    // One message per case, so three in all: none was lost or delivered twice.
    EXPECT_EQ(messages.size(), 3);
    EXPECT_EQ(w.exposureSeries(), nullptr);
}

TEST_F(BatchWindowWiringTest, TheBrowsersChosenSeriesIsOpened)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    HDRBatchWindow *batch = w.batchWindow();
    ASSERT_NE(batch, nullptr);
    const QString photo = TestEnv::testDataDir() + QStringLiteral("/brackets/Flowers/Flowers2.jpg");
    QTimer::singleShot(50, &w, [&] {
        SExp entry;
        entry.path = photo;
        // Must be filled before the window closes, as the slot opens the chosen series afterwards,
        // even when the closing goes through cancelClicked.
        batch->m_vSeriesToOpen = {entry};
        batch->cancelClicked();
    });
    w.exposureSeriesBrowse();
    ASSERT_NE(w.exposureSeries(), nullptr);
    ASSERT_EQ(w.exposureSeries()->m_exposures.size(), 1);
    EXPECT_EQ(w.exposureSeries()->m_exposures.first()->GetFilePath(), photo);
}

} // namespace
