// History records: the first record after clearing, its thumbnail, duplicate
// removal, the clean-up limits, records of another family, and indexes and
// counts too large to walk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>

#include <cstring>
#include <memory>

#include "app/HDRProgressThread.h"
#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "mainwindow/HDRMainWindow.h"
#include "tests/common/test_env.h"
#include "tests/support/writer_test_support.h"

namespace {

// Puts a main window over the history folder on disk. Records get there two ways: adoptSeries()
// gives the window something to record and addHistoryEntry() takes the full path through index,
// thumbnail and duplicate removal, while writeRecord() puts a bare record file in the folder. The
// second way leaves the index alone, so tests that use it call writeIndex() themselves before they
// list or clean up.
struct HistoryFixture : ::testing::Test
{
    void SetUp() override
    {
        writertest::initEngine();
        SetProgressServices({[] { return 0; }});  // no progress window
        window = std::make_unique<HDRMainWindow>(0, QString(), QStringLiteral("Linux"));
        // The folder outlives the window, and the tests count on numbering that starts at 1, so
        // leftovers of an earlier test must go first.
        window->clearHistory();
        photos = TestEnv::makeTempDir(QStringLiteral("historyphotos"));
    }
    void TearDown() override
    {
        // The window goes first, so that its destruction still runs with the progress service that
        // shows no window.
        window.reset();
        SetProgressServices({});
    }

    // A real file to name in a record (records of vanished files are invalid).
    QString photo(const QString &name)
    {
        const QString path = photos + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return path;
    }

    // A series of the given image files with a 3:2 merge to show.
    void adoptSeries(const QStringList &paths)
    {
        // The window gets the raw pointer at the end and the fixture never deletes the series. A
        // failed ASSERT leaves only this helper, not the calling test.
        auto *series = new CExposureSeries();
        series->m_iWidth = 600;
        series->m_iHeight = 400;
        series->m_iPreviewWidth = 600;
        series->m_iPreviewHeight = 400;
        // Allocate() takes no arguments, so the sizes must be set before it. The loop below then
        // writes 600 * 400 * 3 = 720,000 values into both buffers.
        ASSERT_TRUE(series->Allocate());
        // The cast wraps modulo 65,536: i = 1771 gives 65,527 and i = 1772 gives 28, so the
        // picture is a repeating ramp and not one flat colour.
        for (size_t i = 0; i < size_t(600 * 400 * 3); ++i)
            series->m_pPreviewImage[i] = series->m_pImage[i] = uint16_t(i * 37);
        for (const QString &path : paths) {
            auto *e = new CExposure();
            e->m_sFilePath = path;
            e->m_sFileName = QFileInfo(path).fileName();
            e->m_iWidth = 600;
            e->m_iHeight = 400;
            series->m_exposures.append(e);
        }
        // The master is one of the listed exposures, so paths must name at least one file.
        series->m_pMaster = series->m_exposures.first();
        window->adoptExposureSeries(series);
    }

    // A record file written directly: an image record of paths or a project record.
    void writeRecord(int n, bool project, const QStringList &paths, int family = 14)
    {
        QDir().mkpath(window->session()->history().folder());
        // QSettings writes its file when r is destroyed, so the record is on disk once this
        // function returns. Width, height and day are left out.
        QSettings r(window->session()->history().entryFile(n), QSettings::IniFormat);
        r.setValue("IsProject", project);
        r.setValue("ProductFamily", family);
        if (project) {
            r.setValue("ProjectPath", paths.value(0));
        } else {
            // The position goes into the key (ImagePath_00000, ImagePath_00001), which keeps the
            // order of the paths.
            for (int k = 0; k < paths.size(); ++k)
                r.setValue(QString::asprintf("ImagePath_%05d", k), paths[k]);
            r.setValue("Images", int(paths.size()));
        }
    }

    QStringList recordFiles() const
    {
        // The numbers in the names are padded to nine digits, so sorting by name also sorts from
        // oldest to newest.
        return QDir(window->session()->history().folder()).entryList({QStringLiteral("hist_*.ini")}, QDir::Files, QDir::Name);
    }

    std::unique_ptr<HDRMainWindow> window;
    QString photos;
};

} // namespace

TEST_F(HistoryFixture, FirstRecordAfterClearingWithItsThumbnail)
{
    const QString a = photo("a.jpg");
    adoptSeries({a});
    window->addHistoryEntry(false);

    const QString record = window->session()->history().folder() + "hist_000000001.ini";
    ASSERT_TRUE(QFileInfo::exists(record));
    EXPECT_EQ(window->session()->history().readIndex(), 1);
    QSettings r(record, QSettings::IniFormat);
    EXPECT_FALSE(r.value("IsProject").toBool());
    EXPECT_EQ(r.value("ProductFamily").toInt(), 14);
    EXPECT_EQ(r.value("Images").toInt(), 1);
    EXPECT_EQ(r.value("ImagePath_00000").toString(), a);
    EXPECT_EQ(r.value("Width").toInt(), 600);
    EXPECT_EQ(r.value("NumberOfDay").toLongLong(), QDate::currentDate().toJulianDay());
    EXPECT_TRUE(window->isHistoryEntryValid(1));
    EXPECT_EQ(window->getHistoryEntryImagePaths(record), QStringList({a}));

    // About 50,000 pixels with the 3:2 aspect: 273 x 182, an 8-bit PNG.
    const QImage thumbnail(window->session()->history().folder() + "image_000000001.png");
    ASSERT_FALSE(thumbnail.isNull());
    // The scale is sqrt(50,000 / 240,000) = 0.4564, which gives 273.86 x 182.57; the fractions are
    // dropped, leaving 49,686 pixels. The photo file holds one byte, so the picture can only come
    // from the merge.
    EXPECT_EQ(thumbnail.size(), QSize(273, 182));
    EXPECT_EQ(HistoryThumbnailFile(record), window->session()->history().folder() + "image_000000001.png");

    // Clearing starts the numbering again.
    window->clearHistory();
    EXPECT_EQ(window->session()->history().readIndex(), 0);
    EXPECT_TRUE(recordFiles().isEmpty());
    // The window still holds the adopted series after clearing, so it can be recorded again
    // without another adoptSeries().
    window->addHistoryEntry(false);
    EXPECT_EQ(recordFiles(), QStringList({"hist_000000001.ini"}));

    // Nothing while recording is off (a record being opened) or in batch mode.
    MP_UI_SetHistoryRecording(0);
    window->addHistoryEntry(false);
    // The switch is set by a free function, not on the window, so left off it would carry over
    // into later tests.
    MP_UI_SetHistoryRecording(1);
    // The index is the telling value here: a second record of the same series would replace the
    // first, and the number of files would still be one.
    EXPECT_EQ(window->session()->history().readIndex(), 1);
}

TEST_F(HistoryFixture, UnwritableHistoryIsReportedOnce)
{
    std::vector<QString> boxes;
    // The hook is static and the lambda refers to the local boxes, so it has to be taken out again
    // before the test ends.
    HDRMainWindow::s_messageBox = [&boxes](int, const QString &, const QString &text, const QString &,
                                           const QString &) {
        boxes.push_back(text);
        return false;
    };
    adoptSeries({photo("a.jpg")});
    // A file where the history folder belongs (permissions do not stop root).
    const QString folder = window->session()->history().folder();
    // The folder must be gone before a file can take its name; chopped(1) drops the trailing slash
    // to get that name.
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder.chopped(1));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    window->addHistoryEntry(false);
    window->addHistoryEntry(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Der Verlauf konnte nicht gespeichert werden: " + folder);

    // A full disk: the index fits, the record does not.
    QFile::remove(folder.chopped(1));
    boxes.clear();
    // The first window has already reported its failure and stays silent, so a new one is needed
    // to see another message.
    HDRMainWindow fresh(0, QString(), QStringLiteral("Linux"));
    fresh.clearHistory();
    QDir().mkpath(folder);
    // An index file of "[General]" and "Index=1" takes 18 bytes and stays below the limit of 40; a
    // record with its several keys does not.
    const int result = TestEnv::runWithFileSizeLimit(40, [&] {
        fresh.addHistoryEntry(true);
        return int(boxes.size());
    });
    EXPECT_EQ(result, 1);
    HDRMainWindow::s_messageBox = nullptr;
}

TEST_F(HistoryFixture, DuplicatesKeepOnlyTheNewestRecord)
{
    const QString a = photo("a.jpg"), b = photo("b.jpg");
    adoptSeries({a, b});
    window->addHistoryEntry(false);
    window->addHistoryEntry(false);
    EXPECT_EQ(recordFiles(), QStringList({"hist_000000002.ini"}));
    EXPECT_FALSE(QFileInfo::exists(window->session()->history().folder() + "image_000000001.png"));

    // The same images in another order are another record.
    adoptSeries({b, a});
    // Path lists are compared in order, so {b, a} does not replace {a, b}.
    window->addHistoryEntry(false);
    EXPECT_EQ(recordFiles(), QStringList({"hist_000000002.ini", "hist_000000003.ini"}));

    // Two project records of one file: the newer stays; another file stays too.
    const QString p = photo("p.TavorinProject"), q = photo("q.TavorinProject");
    writeRecord(4, true, {p});
    writeRecord(5, true, {q});
    writeRecord(6, true, {p});
    window->session()->history().writeIndex(6);
    // Record 6 names the same project as 4, so 4 goes. Record 5 names another file, and the image
    // records 2 and 3 are untouched.
    window->session()->history().removeDuplicates(6);
    EXPECT_EQ(recordFiles(), QStringList({"hist_000000002.ini", "hist_000000003.ini", "hist_000000005.ini",
                                          "hist_000000006.ini"}));
}

TEST_F(HistoryFixture, CleanupKeepsTheNewest250ImageRecordsAndIgnoresOtherFamilies)
{
    const QString a = photo("a.jpg"), p = photo("p.TavorinProject");
    // 1: another product family, 2..252: 251 valid image records, then 100
    // project records; record 2 has a thumbnail.
    writeRecord(1, false, {a}, 13);
    // All 251 records name the same photo. Written directly they skip the duplicate removal of
    // addHistoryEntry(), which would leave only one.
    for (int n = 2; n <= 252; ++n)
        writeRecord(n, false, {a});
    for (int n = 253; n <= 352; ++n)
        writeRecord(n, true, {p});
    window->session()->history().writeIndex(352);
    QFile thumb(window->session()->history().folder() + "image_000000002.png");
    ASSERT_TRUE(thumb.open(QIODevice::WriteOnly));
    thumb.close();

    QStringList projects, images;
    window->CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(projects.size(), 100);
    ASSERT_EQ(images.size(), 251);
    EXPECT_EQ(images.first(), window->session()->history().entryFile(2));  // oldest first, family 13 left out

    window->session()->history().cleanup();
    // 251 valid image records are one above the limit of 250, so just the oldest goes, with its
    // thumbnail, and 3 to 252 remain. The 100 project records do not count towards that limit.
    EXPECT_FALSE(QFileInfo::exists(window->session()->history().entryFile(2)));
    EXPECT_FALSE(QFileInfo::exists(window->session()->history().folder() + "image_000000002.png"));
    EXPECT_TRUE(QFileInfo::exists(window->session()->history().entryFile(1)));  // ignored, not deleted
    EXPECT_TRUE(QFileInfo::exists(window->session()->history().entryFile(3)));
    projects.clear();
    images.clear();
    window->CreateHistoryLists(&projects, &images, true, true, false);
    EXPECT_EQ(projects.size(), 100);
    EXPECT_EQ(images.size(), 250);
    EXPECT_FALSE(window->isHistoryEntryValid(1));
}

TEST_F(HistoryFixture, HugeIndexAndImageCountsAreNotWalked)
{
    const QString a = photo("a.jpg");
    writeRecord(7, false, {a});
    {
        QSettings r(window->session()->history().entryFile(8), QSettings::IniFormat);
        // Record 8 claims a billion images but has a single path key, so a loop that trusted the
        // count would run a billion times.
        r.setValue("IsProject", false);
        r.setValue("ProductFamily", 14);
        r.setValue("Images", 1000000000);
        r.setValue("ImagePath_00000", a);
    }
    // This is the largest 32-bit int, while the highest record on disk is 9 at most; counting down
    // from the index would take about two billion steps.
    window->session()->history().writeIndex(2147483647);
    QStringList images;
    // With the project flag off, the project list may be null.
    window->CreateHistoryLists(nullptr, &images, false, true, false);
    EXPECT_EQ(images, QStringList({window->session()->history().entryFile(7)}));
    EXPECT_FALSE(window->isHistoryEntryValid(8));
    EXPECT_LE(window->getHistoryEntryImagePaths(window->session()->history().entryFile(8)).size(), 4);
    // A record without "Images" counts as one image and lists no paths.
    {
        QSettings r(window->session()->history().entryFile(9), QSettings::IniFormat);
        r.setValue("IsProject", false);
    }
    EXPECT_EQ(window->getHistoryEntryImageCount(window->session()->history().entryFile(9)), 1);
    EXPECT_TRUE(window->getHistoryEntryImagePaths(window->session()->history().entryFile(9)).isEmpty());
    EXPECT_EQ(window->getHistoryEntryWidth(window->session()->history().entryFile(9)), -1);
    // A missing day reads as a number far above today's Julian day, which is about 2.46 million,
    // so the record never looks old.
    EXPECT_EQ(window->getHistoryEntryDayNumber(window->session()->history().entryFile(9)), 134217727);
    // The nine digits of the names are never exceeded.
    adoptSeries({a});
    // The index still stands at its huge value, whose successor would not fit nine digits. The
    // check rules out a ten-digit name and leaves open which number is used instead.
    window->addHistoryEntry(false);
    EXPECT_FALSE(QFileInfo::exists(window->session()->history().folder() + "hist_1000000000.ini"));
}
