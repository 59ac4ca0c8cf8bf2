// The timeline dock keeps its entries in step with the undo points of the
// session it is handed: a deleted entry removes its folder, renumbers the
// later folders and lowers the session's undo level; a hovered entry
// previews the point its folder holds now, centred on the host's window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <vector>

#include "exposure/exposure_services.h"
#include "gui/HDRExposureLabel.h"
#include "gui/dock_host.h"
#include "tests/common/test_env.h"
#include "session/session.h"
#include "tools/HDRTimelineDockWidget.h"

namespace {

// A session over a folder of undo points and the window it is shown in; it
// records the folders removed and the points set and taken back.
class UndoHost : public IDockHost
{
public:
    QString folder;  // ends with "/"
    // Three undo points, 0 to 2, give a level of 2. attach() copies it into the session, and the
    // session's signal writes later changes back, so tests read the current level here.
    int level = 2;
    // Paths in the order of the calls. A path is noted before the removal is tried, so failed
    // attempts appear too.
    QStringList removed;
    // The dock is handed a pointer to this member, so a test declares its host before its dock and
    // the dock is destroyed first.
    CSession session;

    // The removal hook is static and its lambda captures this host, so it has to be cleared before
    // the host goes. For the same reason only one host can be attached at a time.
    ~UndoHost() override { HDRTimelineDockWidget::s_removeFolder = nullptr; }
    QString settingsPath() const override { return folder; }
    // Virtual because the lambda in attach() calls it through this host, which lets a derived host
    // make the removal fail.
    virtual bool removeDir(const QString &path)
    {
        removed << path;
        return QDir(path).removeRecursively();
    }
    virtual void saveUndo() {}
    // Reports failure unless a derived host overrides it, so loading an entry needs a host of its
    // own.
    virtual bool loadUndo(int) { return false; }
    virtual QSize toolTipSize() const { return {}; }
    // The session the dock is handed: the folder, the level and the
    // operations of this host.
    CSession *attach()
    {
        session.setUndoFolder(folder);
        // The level goes in before the signal is connected, so only changes after this point are
        // written back to the host.
        session.setUndoLevel(level);
        QObject::connect(&session, &CSession::undoLevelChanged, [this](int l) { level = l; });
        CSession::SUndoHandlers handlers;
        handlers.save = [this] {
            // saveUndo() returns nothing, so the handler reports success in every case.
            saveUndo();
            return true;
        };
        handlers.restore = [this](int l) { return loadUndo(l); };
        session.setUndoHandlers(std::move(handlers));
        HDRTimelineDockWidget::s_removeFolder = [this](const QString &path) { return removeDir(path); };
        return &session;
    }
};

} // namespace

TEST(TimelineDock, DeletingAnEntryRemovesItsUndoFolderThroughTheHostAndRenumbersTheRest)
{
    UndoHost host;
    // The slash is needed because the folder names are appended by plain concatenation.
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-host")) + QLatin1Char('/');
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QDir().mkpath(host.folder + QStringLiteral("temp%1").arg(i)));
        // The marker carries the number its folder started with. After a renumbering it still
        // tells which undo point the folder came from.
        QFile marker(host.folder + QStringLiteral("temp%1/marker%1").arg(i));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    // The size is passed separately from the host. Here it is a default QSize, as no preview is
    // shown in this test.
    dock.setToolTipSize(host.toolTipSize());
    for (int i = 0; i < 3; ++i)
        dock.addEntry(nullptr, 0, 0, i, QStringLiteral("Schritt %1").arg(i), true);
    ASSERT_EQ(dock.entryCount(), 3);

    dock.deleteEntry(1);
    // The path has no slash at the end, and there is exactly one of it: the later folder is moved,
    // not removed.
    EXPECT_EQ(host.removed, QStringList{host.folder + QStringLiteral("temp1")});
    // Two entries are left, so the level drops from 2 to 1 and equals the last index.
    EXPECT_EQ(host.level, 1);
    EXPECT_EQ(dock.entryCount(), 2);
    EXPECT_EQ(dock.lastIndex(), 1);
    // The newest folder took the freed number.
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp0/marker0")));
    // Former folder 2 is now temp1, which its marker proves. With its old name gone, the numbers 0
    // and 1 have no gap.
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp1/marker2")));
    EXPECT_FALSE(QFileInfo::exists(host.folder + QStringLiteral("temp2")));

    // Out of range: nothing happens.
    dock.deleteEntry(5);
    // Still the one path from the first deletion, so the index was rejected before the hook was
    // called.
    EXPECT_EQ(host.removed.size(), 1);
    EXPECT_EQ(dock.entryCount(), 2);
}

namespace {

// A host over a folder of undo points "temp<n>", each with a marker, a
// picture and its time stamp, whose window stands at a known place.
class PreviewHost : public UndoHost
{
public:
    QWidget window;
    // The centre is at 100 + 1200 / 2 = 700 and 60 + 900 / 2 = 510, which the expected tooltip
    // position is derived from.
    PreviewHost() { window.setGeometry(100, 60, 1200, 900); }
    // The method is const but hands out a changeable widget, hence the cast.
    QWidget *hostWindow() const override { return const_cast<QWidget *>(&window); }
    // As the main window does on a 1920-pixel-wide screen.
    QSize toolTipSize() const override { return QSize(1920 / 5, 1920 / 5 * 3 / 4); }
};

// Returns void because the ASSERT macros leave a function with a plain return. A failure here ends
// only this helper, and the calling test goes on.
void makeUndoPoint(const QString &folder, int n, const QString &caption)
{
    const QString dir = folder + QStringLiteral("temp%1/").arg(n);
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile marker(dir + QStringLiteral("marker%1").arg(n));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("0123456789");
    // A real picture, small but decodable, since the tests check that the preview's image source
    // loads.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(dir + QStringLiteral("undo.png")));
    // The settings object is a temporary. It is destroyed at the end of the statement, and that
    // writes the file to disk before the dock can look for it.
    QSettings(dir + QStringLiteral("datetime.ini"), QSettings::IniFormat).setValue(QStringLiteral("datetime"), caption);
}

struct ShownToolTip
{
    QPoint position;
    QString text;
    QWidget *widget = nullptr;
    // Counts the calls, while the other fields hold just the latest one. That is how a test shows
    // that a hover produced no preview.
    int count = 0;
};

// Records the previews and the file errors the dock reports.
class TimelineRecorder
{
public:
    ShownToolTip tip;
    QStringList errors;
    // Puts itself behind the dock's two static hooks, so no real tooltip or message box is needed.
    // A second recorder alive at the same time would replace the first.
    TimelineRecorder()
    {
        HDRTimelineDockWidget::s_showToolTip = [this](const QPoint &p, const QString &text, QWidget *widget) {
            tip.position = p;
            tip.text = text;
            tip.widget = widget;
            ++tip.count;
        };
        HDRTimelineDockWidget::s_showFileError = [this](const QString &text) { errors << text; };
    }
    ~TimelineRecorder()
    {
        // The lambdas capture this recorder and must not stay in the static hooks after it is
        // gone.
        HDRTimelineDockWidget::s_showToolTip = nullptr;
        HDRTimelineDockWidget::s_showFileError = nullptr;
    }
};

// Rich text as a tooltip reads it.
class RichText : public QTextDocument
{
public:
    explicit RichText(const QString &html) { setHtml(html); }
    // The source of the first picture.
    QString imageSource() const
    {
        // Goes through the blocks and their fragments in document order and stops at the first
        // image format. Without a picture the result is an empty string.
        for (QTextBlock block = begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return it.fragment().charFormat().toImageFormat().name();
        return QString();
    }
    // The file the picture is read from, and whether it loads.
    QString imageFile() const { return QUrl(imageSource()).toLocalFile(); }
    // loadResource() is protected in QTextDocument, which is why this is a derived class and not a
    // helper function.
    bool imageLoads() { return !loadResource(QTextDocument::ImageResource, QUrl(imageSource())).isNull(); }
};

std::vector<unsigned short> thumbnail()
{
    // Three 16-bit values for each of the 160 x 120 pixels, 57600 in all. The caller keeps the
    // vector in a variable, because the dock is given only a pointer to its data.
    return std::vector<unsigned short>(160 * 120 * 3, 0x8000);
}

} // namespace

TEST(TimelineDock, HoverPreviewIsCentredOnTheWindowWithThePictureOfItsFolder)
{
    TimelineRecorder recorder;
    PreviewHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-preview")) + QLatin1Char('/');
    makeUndoPoint(host.folder, 0, QStringLiteral("Mo 1"));
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    // 1920 / 5 = 384 wide and 384 * 3 / 4 = 288 high.
    dock.setToolTipSize(host.toolTipSize());
    const auto thumb = thumbnail();
    dock.addEntry(thumb.data(), 160, 120, 0, QStringLiteral("Mo 1"), true);

    // Emitting the label's signal stands in for the mouse, so the window need not be shown.
    emit dock.entryLabel(0)->entered();
    ASSERT_EQ(recorder.tip.count, 1);
    // 384 x 288 centred on (700, 510) with its margins: (700 - 202, 510 - 159).
    EXPECT_EQ(recorder.tip.position, QPoint(498, 351));
    EXPECT_EQ(recorder.tip.widget, dock.entryLabel(0));
    EXPECT_TRUE(recorder.tip.text.startsWith(QStringLiteral("<H3>Mo 1<br/></H3>")));
    // The text is parsed as HTML, so the check covers the file that the tooltip would read and not
    // just the spelling of the tag.
    RichText shown(recorder.tip.text);
    EXPECT_EQ(shown.imageFile(), host.folder + QStringLiteral("temp0/undo.png"));
    EXPECT_TRUE(shown.imageLoads());

    // Leaving shows nothing; an entry without a thumbnail has no preview.
    emit dock.entryLabel(0)->left();
    dock.addEntry(nullptr, 0, 0, 1, QStringLiteral("Mo 2"), true);
    emit dock.entryLabel(1)->entered();
    // Still the count from the first hover. This covers both the leaving above and the hover over
    // entry 1, whose thumbnail is null.
    EXPECT_EQ(recorder.tip.count, 1);
    EXPECT_TRUE(dock.entryToolTip(1).isEmpty());
}

TEST(TimelineDock, PreviewTextEscapesTheCaptionAndTheFolder)
{
    TimelineRecorder recorder;
    PreviewHost host;
    // Each special character can break the image source in its own way: quote, angle brackets and
    // ampersand in the HTML, "#" as the start of a URL fragment and "%" as the start of a URL
    // escape.
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-escape")) + QStringLiteral("/O'Neil <&> #1 100%/");
    makeUndoPoint(host.folder, 0, QStringLiteral("x"));
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.setToolTipSize(host.toolTipSize());
    const auto thumb = thumbnail();
    const QString caption = QStringLiteral("Mo <b>1</b> & 'x'");
    dock.addEntry(thumb.data(), 160, 120, 0, caption, true);
    const QString text = dock.entryToolTip(0);
    RichText document(text);
    // Compared as standard strings so that a failure prints readable text.
    EXPECT_EQ(document.imageFile().toStdString(), (host.folder + QStringLiteral("temp0/undo.png")).toStdString())
        << text.toStdString();
    EXPECT_TRUE(document.imageLoads());
    // The plain text must hold the caption character for character. Unescaped, "<b>" would be
    // taken as markup and vanish from it.
    EXPECT_TRUE(document.toPlainText().contains(caption)) << text.toStdString();
}

TEST(TimelineDock, AfterDeletingTheFirstOfThreeEntryZeroShowsTheFormerSecondPoint)
{
    TimelineRecorder recorder;
    PreviewHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-renumber")) + QLatin1Char('/');
    const auto thumb = thumbnail();
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.setToolTipSize(host.toolTipSize());
    for (int i = 0; i < 3; ++i) {
        // The folder is complete before its entry is added, so the dock finds the files in place.
        makeUndoPoint(host.folder, i, QStringLiteral("Punkt %1").arg(i));
        dock.addEntry(thumb.data(), 160, 120, i, QStringLiteral("Punkt %1").arg(i), true);
    }
    ASSERT_TRUE(dock.deleteEntry(0));
    ASSERT_EQ(dock.entryCount(), 2);
    EXPECT_EQ(dock.lastIndex(), 1);
    // Both folders move down by one: 1 becomes 0 and 2 becomes 1.
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp0/marker1")));
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp1/marker2")));
    EXPECT_EQ(dock.entryCaption(0), QStringLiteral("Punkt 1"));
    // The entry must combine the moved caption with its new folder number. A path kept from the
    // time it was added would still point to temp1.
    emit dock.entryLabel(0)->entered();
    EXPECT_TRUE(recorder.tip.text.contains(QStringLiteral("Punkt 1")));
    EXPECT_EQ(RichText(recorder.tip.text).imageFile(), host.folder + QStringLiteral("temp0/undo.png"));
    EXPECT_TRUE(recorder.errors.isEmpty());
}

TEST(TimelineDock, AFailedRemovalOrRenameStopsReportsAndFollowsTheFolders)
{
    const auto thumb = thumbnail();
    struct Case
    {
        const char *what;
        bool removalFails;
        // Also gives the expected last index and undo level, both one less than this.
        int expectedEntries;
        // The folder named in the error: the one that could not be removed, or the one that could
        // not be moved.
        int failedFolder;
    };
    // Deleting entry 1 of 3: a folder that cannot go keeps all three; a
    // stray file where folder 2 should move stops the renumbering, and only
    // the folders from 0 without a gap are entries.
    const Case cases[] = {{"removal", true, 3, 1}, {"rename", false, 1, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TimelineRecorder recorder;
        class FailingHost : public PreviewHost
        {
        public:
            // Set after construction for each case. If it is false, removal succeeds but leaves an
            // obstacle behind.
            bool removalFails = false;
            bool removeDir(const QString &path) override
            {
                removed << path;
                if (removalFails)
                    return false;
                QDir(path).removeRecursively();
                // A plain file now has the name of the removed folder, so temp2 cannot be renamed
                // to temp1. Returning true lets the dock go on to that rename.
                QFile stray(path);
                stray.open(QIODevice::WriteOnly);
                return true;
            }
        } host;
        host.removalFails = c.removalFails;
        host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-fail")) + QLatin1Char('/');
        HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.setToolTipSize(host.toolTipSize());
        for (int i = 0; i < 3; ++i) {
            makeUndoPoint(host.folder, i, QStringLiteral("Punkt %1").arg(i));
            dock.addEntry(thumb.data(), 160, 120, i, QStringLiteral("Punkt %1").arg(i), true);
        }
        // False in both cases, even though the second one did remove the folder of entry 1.
        EXPECT_FALSE(dock.deleteEntry(1));
        ASSERT_EQ(recorder.errors.size(), 1);
        EXPECT_EQ(recorder.errors[0], QStringLiteral("Dateifehler: ") + host.folder +
                                          QStringLiteral("temp%1").arg(c.failedFolder));
        // After the failed rename temp0 is a folder, temp1 a file and temp2 a folder. Counting
        // stops at temp1, which leaves one entry.
        ASSERT_EQ(dock.entryCount(), c.expectedEntries);
        EXPECT_EQ(dock.lastIndex(), c.expectedEntries - 1);
        EXPECT_EQ(host.level, c.expectedEntries - 1);
        for (int i = 0; i < dock.entryCount(); ++i) {
            EXPECT_TRUE(QFileInfo(host.folder + QStringLiteral("temp%1").arg(i)).isDir());
            // No folder has moved in either case, so each remaining entry keeps the caption of its
            // own number.
            EXPECT_EQ(dock.entryCaption(i), QStringLiteral("Punkt %1").arg(i));
        }
    }
}

TEST(TimelineDock, NearlyEmptyFoldersAskToRemoveNoMoreThanAllButTheNewest)
{
    UndoHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-tiny")) + QLatin1Char('/');
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.setToolTipSize(host.toolTipSize());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(QDir().mkpath(host.folder + QStringLiteral("temp%1").arg(i)));
        QFile f(host.folder + QStringLiteral("temp%1/undo.dat").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        // Closed explicitly so that the ten bytes are on disk before the entry is added.
        f.close();
        dock.addEntry(nullptr, 0, 0, i, QString(), false);
    }
    // Far more free space asked for than any disk has: at most 19 can go.
    EXPECT_EQ(dock.entriesToRemove(1000, 1.0e12), 19);
    // Within the limits nothing goes.
    EXPECT_EQ(dock.entriesToRemove(1000, 0.0), -1);
    // Here the entry limit alone decides: 20 - 10 = 10.
    EXPECT_EQ(dock.entriesToRemove(10, 0.0), 10);
}

TEST(TimelineDock, ClickHighlightsOnlyTheClickedEntryAndDoubleClickLoadsIt)
{
    class LoadingHost : public UndoHost
    {
    public:
        QList<int> loaded;
        int saved = 0;
        void saveUndo() override { ++saved; }
        bool loadUndo(int l) override
        {
            loaded << l;
            return true;
        }
    } host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-click")) + QLatin1Char('/');
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.setToolTipSize(host.toolTipSize());
    const auto thumb = thumbnail();
    for (int i = 0; i < 3; ++i)
        dock.addEntry(thumb.data(), 160, 120, i, QString(), true);
    // The entry added last is the highlighted one.
    EXPECT_TRUE(dock.isHighlighted(2));
    // The dock leaves both unconnected; they work once connected.
    for (int i = 0; i < 3; ++i) {
        QObject::connect(dock.entryLabel(i), &HDRExposureLabel::clicked, &dock, &HDRTimelineDockWidget::labelClicked);
        QObject::connect(dock.entryLabel(i), &HDRExposureLabel::doubleClicked, &dock,
                         &HDRTimelineDockWidget::labelDoubleClicked);
    }
    emit dock.entryLabel(0)->clicked();
    EXPECT_TRUE(dock.isHighlighted(0));
    EXPECT_FALSE(dock.isHighlighted(2));

    // Three changes are enough to make the double click save before it loads.
    host.session.setChangeCount(3);
    emit dock.entryLabel(1)->doubleClicked();
    EXPECT_EQ(host.saved, 1);  // more than two changes: saved first
    EXPECT_EQ(host.loaded, QList<int>{1});
    // Still set after the load handler has returned true.
    EXPECT_TRUE(dock.isLoadingEntry());
    EXPECT_TRUE(dock.isHighlighted(1));
    EXPECT_FALSE(dock.isHighlighted(0));
}

TEST(TimelineDock, FromTheThirdChangeOfItsSessionNoEntryStaysHighlighted)
{
    UndoHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-changes")) + QLatin1Char('/');
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, host.attach(), &host);
    dock.addEntry(nullptr, 0, 0, 0, QString(), true);
    dock.highlightEntry(0);
    // Starts the count at zero, so the calls below are the first, second and third change.
    host.session.setChangeCount(0);
    host.session.markProjectChanged();
    host.session.markProjectChanged();
    // Two changes leave the highlight alone; the limit is crossed by the next one.
    EXPECT_TRUE(dock.isHighlighted(0));
    host.session.markProjectChanged();
    EXPECT_FALSE(dock.isHighlighted(0));
}
