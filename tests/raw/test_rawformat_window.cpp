// The supported-camera list: the fixed table, the producer filter and its
// page, the browser size per screen, and the web page written for the
// browser (whole or not at all).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "gui/CComboBox.h"
#include "gui/main_window_services.h"
#include "platform/url_opener.h"
#include "raw/HDRRawformatWindow.h"
#include "raw/raw_camera_list.h"

namespace {

// Drives the camera list window with a scratch settings folder and a URL opener that only records,
// so a press on the browser button writes a file the test can read back and starts no browser. The
// fixture installs both hooks before each test and takes them out afterwards; the tests then
// compare the combo box, the window's HTML text and the written page. A message box run modally
// blocks the test code, so whenModal is called first: it queues itself again through the event
// loop until a modal widget is active, then runs the action once.
void whenModal(std::function<void()> action)
{
    QTimer::singleShot(0, [action] {
        if (QApplication::activeModalWidget())
            action();
        else
            whenModal(action);
    });
}

class RawformatWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The services are shared outside the fixture, so the earlier set is kept here and handed
        // back in TearDown.
        m_previous = GetMainWindowServices();
        MainWindowServices services;
        m_folder = QDir::homePath() + "/rawformat-test/";
        // Leftovers of an aborted run go first; otherwise page() could return an old page.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        services.settingsPath = [this] { return m_folder; };
        SetMainWindowServices(services);
        Helper::SetUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // Both hooks hold lambdas that capture this fixture, so they must be replaced before it is
        // destroyed.
        Helper::SetUrlOpener({});
        SetMainWindowServices(m_previous);
        // Deleting entries needs the right to write to and enter the folder, so the owner's rights
        // are set before the removal.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(m_folder).removeRecursively();
    }
    // A page that cannot be opened gives an empty array, the same as an empty file, so callers
    // assert that the result is not empty before they compare it.
    QByteArray page() const
    {
        QFile file(m_folder + "rawformat.html");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_folder;
    QList<QUrl> m_opened;
    MainWindowServices m_previous;
};

// How often the text holds the part.
int occurrences(const QString &text, const QString &part)
{
    return text.count(part);
}

TEST_F(RawformatWindow, TheTableHoldsSixtySixProducersInOrder)
{
    const QStringList models = RawCameraModels();
    EXPECT_EQ(models.size(), 957);
    HDRRawformatWindow window;
    EXPECT_EQ(window.models(), models);
    const QStringList &producers = window.producers();
    ASSERT_EQ(producers.size(), 66);
    EXPECT_EQ(producers.first(), "AgfaPhoto");
    // Table order is not alphabetical: PtGrey follows Sony. With 66 producers the slice starts at
    // index 60.
    EXPECT_EQ(producers.mid(producers.size() - 6),
              QStringList({"Sony", "PtGrey", "JaiPulnix", "SVS", "YUNEEC", "Xiaomi"}));
    EXPECT_EQ(models.first(), "AgfaPhoto DC-833m");
    EXPECT_EQ(models.last(), "Xiaomi RedMi Note3 Pro");
    // A model text may hold commas, so the list must not be split at them.
    EXPECT_TRUE(models.contains("Ricoh GXR, GR LENS A12 28mm F2.5"));
    // Every entry: producer word, one blank, a model text.
    for (const QString &model : models) {
        // The first blank ends the producer: "Xiaomi RedMi Note3 Pro" gives "Xiaomi" and "RedMi
        // Note3 Pro". A position of -1 (no blank) or 0 (no producer) fails the assertion.
        const int blank = model.indexOf(' ');
        ASSERT_GT(blank, 0) << model.toStdString();
        EXPECT_FALSE(model.mid(blank + 1).trimmed().isEmpty()) << model.toStdString();
        EXPECT_TRUE(producers.contains(model.left(blank))) << model.toStdString();
    }

    // The combo box: all producers, a separator, then each producer.
    GUI::CComboBox *box = window.producerComboBox();
    // 68 is one entry for all producers, one separator and 66 producers, so producer i sits at
    // index i + 2 and the last one at 67.
    ASSERT_EQ(box->count(), 68);
    EXPECT_EQ(box->itemText(0), "alle Hersteller");
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(1)->isEnabled());  // the separator cannot be chosen
    EXPECT_EQ(box->itemText(2), "AgfaPhoto");
    EXPECT_EQ(box->itemText(67), "Xiaomi");
    EXPECT_EQ(box->maxVisibleItems(), 30);
}

TEST_F(RawformatWindow, AllProducersPageAndTheFilter)
{
    HDRRawformatWindow window;
    window.show();
    EXPECT_EQ(window.producerComboBox()->currentIndex(), 0);
    const QString all = window.text();
    EXPECT_TRUE(all.contains("Rawformat Title (957)")) << all.left(200).toStdString();
    // Each producer heading is underlined once, so counting the opening tags counts the producers
    // shown.
    EXPECT_EQ(occurrences(all, "<u>"), 66);
    EXPECT_TRUE(all.contains("<u>AgfaPhoto (1)</u></font></p></center><center><font size=5><p>DC-833m</p></font>"));
    EXPECT_LT(all.indexOf("<u>AgfaPhoto (1)"), all.indexOf("<u>Alcatel (1)"));
    EXPECT_LT(all.indexOf("<u>Sony (79)"), all.indexOf("<u>PtGrey (1)"));
    EXPECT_LT(all.indexOf("<u>YUNEEC (1)"), all.indexOf("<u>Xiaomi (2)"));
    EXPECT_FALSE(all.contains("Suchfilter"));
    EXPECT_FALSE(all.contains("KEY_MODEL_"));
    EXPECT_TRUE(all.contains("<p>GXR, GR LENS A12 28mm F2.5</p>"));
    EXPECT_TRUE(window.textBrowser()->toPlainText().contains("Rawformat Title (957)"));

    const int canon = window.producers().indexOf("Canon");
    // The offset of 2 skips the entry for all producers and the separator. Changing the index
    // alone must rebuild the text; no other call follows.
    window.producerComboBox()->setCurrentIndex(canon + 2);
    const QString filtered = window.text();
    EXPECT_TRUE(filtered.contains("<i>Suchfilter: Canon</i>"));
    EXPECT_TRUE(filtered.contains("<u>Canon (120)</u>"));
    EXPECT_EQ(occurrences(filtered, "<u>"), 1);
    EXPECT_TRUE(filtered.contains("Rawformat Title (957)"));  // the total, whatever the filter
    EXPECT_TRUE(filtered.contains("<p>EOS 5D Mark III</p>"));

    const int ricoh = window.producers().indexOf("Ricoh");
    window.producerComboBox()->setCurrentIndex(ricoh + 2);
    EXPECT_TRUE(window.text().contains("<u>Ricoh (14)</u>"));
    EXPECT_TRUE(window.text().contains("<p>GXR, GR LENS A12 28mm F2.5</p>"));
    // Below its heading a model appears without the producer word.
    EXPECT_FALSE(window.text().contains("<p>Ricoh "));

    // Producers that begin like another one keep their own models.
    const int leaf = window.producers().indexOf("Leaf");
    window.producerComboBox()->setCurrentIndex(leaf + 2);
    EXPECT_TRUE(window.text().contains("<u>Leaf (37)</u>"));
    // The filter stays as it was between shows.
    window.hide();
    window.show();
    EXPECT_EQ(window.producerComboBox()->currentIndex(), leaf + 2);
    window.hide();
}

TEST_F(RawformatWindow, BrowserSizeFollowsTheScreen)
{
    struct Case
    {
        QRect screen;
        QSize browser;
    };
    // Heights are half the width, rounded down: 1343 / 2 = 671. Widths come to about 0.7 of the
    // screen, but on the 600-high screen that would make the browser 671 high, so about 0.6 is
    // used: 1151 by 575. The last case starts at x = 1920 and expects the same size as the first,
    // so the screen's position must not count.
    for (const Case &c : {Case{QRect(0, 0, 1920, 1080), QSize(1343, 671)}, Case{QRect(0, 0, 1280, 1024), QSize(895, 447)},
                          Case{QRect(0, 0, 1920, 600), QSize(1151, 575)}, Case{QRect(1920, 0, 1920, 1080), QSize(1343, 671)}})
        EXPECT_EQ(HDRRawformatWindow::BrowserSizeForScreen(c.screen), c.browser)
            << c.screen.width() << "x" << c.screen.height();
    // A screen too flat for any factor keeps the last size tried.
    const QSize flat = HDRRawformatWindow::BrowserSizeForScreen(QRect(0, 0, 1000, 10));
    EXPECT_EQ(flat.height(), flat.width() / 2);
    // Under 150 of 1000 shows that the factor has dropped far below the 0.6 used above.
    EXPECT_LT(flat.width(), 150);
}

TEST_F(RawformatWindow, TheBrowserButtonWritesAndOpensThePage)
{
    HDRRawformatWindow window;
    window.show();
    window.browserButton()->click();
    const QByteArray first = page();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first.startsWith("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"));
    EXPECT_TRUE(first.contains("<font face=Arial,Verdana>"));
    // Compared as UTF-8 bytes, matching the charset announced in the page's first line.
    EXPECT_TRUE(first.contains(window.text().toUtf8()));
    EXPECT_TRUE(first.endsWith("\n"));
    // Asserted, since first() below needs an entry.
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.first(), QUrl::fromLocalFile(m_folder + "rawformat.html"));

    // A second press writes the current filter's page over the first.
    window.producerComboBox()->setCurrentIndex(window.producers().indexOf("Canon") + 2);
    window.browserButton()->click();
    const QByteArray second = page();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.contains("Suchfilter: Canon"));
    EXPECT_EQ(m_opened.size(), 2);
    window.hide();
}

TEST_F(RawformatWindow, AFailedWriteIsReportedAndOpensNothing)
{
    HDRRawformatWindow window;
    window.show();
    window.browserButton()->click();
    const QByteArray old = page();
    ASSERT_FALSE(old.isEmpty());
    // Emptied so that the later check speaks only of the failed press.
    m_opened.clear();

    // The page's name taken by a folder: the new page cannot be put there.
    window.producerComboBox()->setCurrentIndex(3);
    // mkpath cannot make a folder where a file of that name exists, so the good page goes first.
    QFile::remove(m_folder + "rawformat.html");
    // The inner folder keeps the outer one from being empty, so a plain folder removal cannot
    // clear the way.
    ASSERT_TRUE(QDir().mkpath(m_folder + "rawformat.html/inside"));
    QString shown;
    // Queued before the press, because click() returns only after the message box is closed. The
    // text is read before the box's button is pressed, and an empty text would fail the check
    // below.
    whenModal([&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        shown = box->text();
        box->buttons().first()->click();
    });
    window.browserButton()->click();
    EXPECT_TRUE(shown.contains("rawformat.html")) << shown.toStdString();
    EXPECT_TRUE(m_opened.isEmpty());
    // The failed write must leave what stood at the target untouched.
    EXPECT_TRUE(QFileInfo(m_folder + "rawformat.html").isDir());
    window.hide();
}

TEST_F(RawformatWindow, CloseButtonClosesTheModalRun)
{
    HDRRawformatWindow window;
    // exec() blocks until the window closes, so the click is queued beforehand and runs inside its
    // event loop.
    QTimer::singleShot(0, [&window] { window.closeButton()->click(); });
    window.exec();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Rawformat Window Title");
    EXPECT_EQ(window.browserButton()->size(), QSize(126, 34));
    EXPECT_EQ(window.textBrowser()->contextMenuPolicy(), Qt::NoContextMenu);
}

} // namespace
