// Finding and grouping batch images: the load sizes, the fixed and the
// automatic grouping, and that no file is dropped without a word.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>

#include "batch/batch_files.h"
#include "batch/batch_grouping.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IProject.h"
#include "exposure/rescale_bitmap.h"
#include "formats/jpeg_streamed_load.h"
#include "tests/batch/batch_test_support.h"

namespace {

using batchtest::Services;

TEST(BatchGrouping, ScaledSizesAndLoadBatchesFollowTheTables)
{
    // w and h go in, sw and sh are expected back. The rows with at most 12e6 pixels keep their
    // size: 4000 x 3000 is exactly 12e6, and 4243 x 2828 is 11,999,204, just below. Above that,
    // both sides shrink by 0.9 x 12e6 / (w x h), so 8000 x 6000 takes f = 10.8e6 / 48e6 = 0.225
    // and gives 1800 x 1350, fewer pixels than the smaller 6000 x 4000 ends with.
    struct Size
    {
        int w, h, sw, sh;
    };
    // 6000 x 4000 takes f = 0.45 on both sides (single-precision 0.9 x 12e6).
    for (const Size &c : {Size{6000, 4000, 2700, 1800}, Size{4000, 3000, 4000, 3000}, Size{3000, 4000, 3000, 4000},
                          Size{4243, 2828, 4243, 2828}, Size{8000, 6000, 1800, 1350}})
    {
        int w = 0, h = 0;
        // The result comes back through the two pointers; w and h start at 0, so a call that left
        // them untouched would fail every row.
        BatchScaledSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.sw) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.sh) << c.w << "x" << c.h;
    }
    // Grouping mode to the number of files loaded at a time. Each size divides its mode, so a
    // whole number of loads fills a series: mode 6 takes two loads of 3, mode 8 two of 4, and
    // modes 5, 7 and 9 go file by file.
    const std::map<int, int> batch = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {6, 3}, {7, 1}, {8, 4}, {9, 1}};
    for (const auto &[mode, size] : batch)
        EXPECT_EQ(BatchLoadBatchSize(mode, 16), size) << mode;
    // Automatic grouping has no fixed series length to divide; here the second argument matters:
    // 16 still gives 4, while 2 brings the load down to 2.
    EXPECT_EQ(BatchLoadBatchSize(0, 16), 4);
    EXPECT_EQ(BatchLoadBatchSize(0, 2), 2);
}

TEST(BatchGrouping, JoinThresholdIsLowerForVeryBrightAndVeryDarkPictures)
{
    // l is the lightness passed in, t the threshold expected. From 0.2 to 0.8 the threshold is
    // 0.5, with both ends included; outside, it falls by the distance to the nearer end. So 0.9
    // gives 0.5 - 0.1 = 0.4, and 0.05 gives 0.5 - 0.15 = 0.35.
    struct Case
    {
        float l, t;
    };
    // Compared with a tolerance because the steps of a tenth have no exact float value.
    for (const Case &c : {Case{0.5f, 0.5f}, Case{0.9f, 0.4f}, Case{0.1f, 0.4f}, Case{0.8f, 0.5f}, Case{0.2f, 0.5f},
                          Case{0.05f, 0.35f}})
        EXPECT_NEAR(BatchJoinThreshold(c.l), c.t, 1e-6f) << c.l;
}

// One row of the fixed grouping test: the files in the order they are added, and the series they
// must end up in.
struct FixedCase
{
    const char *name;
    // Passed to the CBatchGrouper constructor; in the rows below it is also the number of pictures
    // that fills a series.
    int mode;
    // The width alone decides whether two pictures of a row have the same size, as the height is
    // the same for all.
    std::vector<std::pair<const char *, int>> files;  // name and width (height 500)
    std::vector<std::vector<const char *>> series;    // in list order (the newest last)
};

TEST(BatchGrouping, FixedGroupingFillsTheNewestSeriesOfTheSameSize)
{
    // The first row leaves a last series that is not full: five pictures in pairs give 2 + 2 + 1,
    // and the single c1 is still kept as a series of its own.
    const std::vector<FixedCase> cases = {
        {"2-Bilder", 2, {{"a1.jpg", 600}, {"a2.jpg", 600}, {"b1.jpg", 600}, {"b2.jpg", 600}, {"c1.jpg", 600}},
         {{"a1.jpg", "a2.jpg"}, {"b1.jpg", "b2.jpg"}, {"c1.jpg"}}},
        // The B picture starts its own series; the fourth (A) passes over it.
        {"3-Bilder", 3, {{"a1.jpg", 600}, {"a2.jpg", 600}, {"b1.jpg", 700}, {"a3.jpg", 600}},
         {{"a1.jpg", "a2.jpg", "a3.jpg"}, {"b1.jpg"}}},
        {"Einzelbilder", 1, {{"a.jpg", 600}, {"b.jpg", 600}, {"c.jpg", 600}}, {{"a.jpg"}, {"b.jpg"}, {"c.jpg"}}},
    };
    for (const FixedCase &c : cases) {
        // Declared ahead of the grouper, so it is destroyed after it; each case starts with a
        // fresh pair and no series from the case before.
        Services services;
        CBatchGrouper grouper(c.mode);
        for (size_t i = 0; i < c.files.size(); ++i) {
            // Brightness rises with the index, 0.2, 0.3 and so on up to 0.6 for a fifth picture. A
            // series lists its files darkest first, so this keeps the listed order equal to the
            // order of adding, which the expected lists rely on.
            FIBITMAP *picture = batchtest::makePicture(c.files[i].second, 500, 0.2f + 0.1f * float(i));
            EXPECT_TRUE(grouper.addImage(QString::fromLatin1(c.files[i].first), picture));
            // The caller still owns the bitmap after addImage and frees it at once; the checks
            // below therefore work on what the grouper has kept for itself.
            FreeImage_Unload(picture);
        }
        // Fatal on a mismatch, because the loop below asks for a group at every expected index.
        ASSERT_EQ(grouper.groupCount(), int(c.series.size())) << c.name;
        for (size_t g = 0; g < c.series.size(); ++g) {
            QStringList expected;
            for (const char *f : c.series[g])
                expected << QString::fromLatin1(f);
            // Compares names and order together, so a picture in the wrong series and one in the
            // wrong place both show up.
            QStringList got = grouper.group(int(g))->files();
            EXPECT_EQ(got, expected) << c.name << " series " << g;
        }
    }
}

TEST(BatchGrouping, NineGroupingKeepsNinePicturesInOneSeries)
{
    Services services;
    CBatchGrouper grouper(9);
    for (int i = 0; i < 9; ++i) {
        // Brightness runs from 0.1 to 0.9, nearly the whole range, so the nine pictures must stay
        // together by the fixed count even where they look very unlike.
        FIBITMAP *picture = batchtest::makePicture(600, 500, 0.1f + 0.1f * float(i));
        EXPECT_TRUE(grouper.addImage(QStringLiteral("img%1.jpg").arg(i), picture));
        FreeImage_Unload(picture);
    }
    ASSERT_EQ(grouper.groupCount(), 1);
    EXPECT_EQ(grouper.group(0)->count(), 9);
    // Darkest first.
    EXPECT_EQ(grouper.group(0)->files().first(), QStringLiteral("img0.jpg"));
    // Nine pictures counted and none refused: the very dark and the very bright one were both
    // taken in.
    EXPECT_TRUE(grouper.refusedFiles().empty());
}

// Each of the three pictures fails for a different reason. addImage answers false, and the file
// goes into refusedFiles() in the order of the calls, which the indices below depend on.
TEST(BatchGrouping, RefusedFilesAreListedWithTheirReason)
{
    Services services;
    CBatchGrouper grouper(0);
    // Medium brightness, so that the size is what gets it refused.
    FIBITMAP *small = batchtest::makePicture(400, 400, 0.5f);
    // As large as the pictures the other tests get accepted, so that its darkness is the reason
    // and not its size.
    FIBITMAP *black = FreeImage_Allocate(600, 500, 24);  // zero-filled
    // A null bitmap stands for a file that could not be decoded.
    EXPECT_FALSE(grouper.addImage(QStringLiteral("/x/none.jpg"), nullptr));
    EXPECT_FALSE(grouper.addImage(QStringLiteral("/x/small.jpg"), small));
    EXPECT_FALSE(grouper.addImage(QStringLiteral("/x/black.jpg"), black));
    FreeImage_Unload(small);
    FreeImage_Unload(black);
    // Fatal, because the next lines index the list up to 2.
    ASSERT_EQ(grouper.refusedFiles().size(), 3u);
    EXPECT_EQ(grouper.refusedFiles()[0].reason, EBatchRefusal::Unreadable);
    EXPECT_EQ(grouper.refusedFiles()[1].reason, EBatchRefusal::Unusable);
    EXPECT_EQ(grouper.refusedFiles()[2].reason, EBatchRefusal::TooDark);
    // The text starts with the bare file name; the folder "/x/" is left out.
    EXPECT_TRUE(BatchRefusalText(grouper.refusedFiles()[2]).startsWith(QStringLiteral("black.jpg: ")));
    // A refused picture must not leave an empty series behind.
    EXPECT_EQ(grouper.groupCount(), 0);
}

// A batch builds series objects of its own while the program holds global pointers to its current
// series and to the participants of a project. Both are recorded first and compared afterwards by
// address.
TEST(BatchGrouping, BatchSeriesNeverBecomeTheCurrentSeries)
{
    Services services;
    CExposureSeries *before = g_pExposureSeries;
    std::vector<IProject *> participants;
    for (int slot = 0; slot < IProject::kSlotCount; ++slot)
        participants.push_back(IProject::Participant(slot));
    {
        // The inner block ends the grouper's life before the last check, so that its destructor,
        // too, is shown to leave the global pointer as it was.
        CBatchGrouper grouper(1);
        FIBITMAP *picture = batchtest::makePicture(600, 500, 0.5f);
        grouper.addImage(QStringLiteral("a.jpg"), picture);
        FreeImage_Unload(picture);
        // Checked while the batch series still exists, when a series that had registered itself
        // would show.
        EXPECT_EQ(g_pExposureSeries, before);
        for (int slot = 0; slot < IProject::kSlotCount; ++slot)
            EXPECT_EQ(IProject::Participant(slot), participants[size_t(slot)]) << slot;
    }
    EXPECT_EQ(g_pExposureSeries, before);
}

// Slashes and backslashes become underscores, so a title stays one path component. A title that is
// just ".." gets an underscore in front, an empty one becomes "_", and dots inside a longer name
// stay: "a..b" comes back unchanged.
TEST(BatchGrouping, TitlesAreOnePlainName)
{
    struct Case
    {
        const char *title, *plain;
    };
    for (const Case &c : {Case{"x\\..\\..\\y", "x_.._.._y"}, Case{"..", "_.."}, Case{"", "_"}, Case{"a/b", "a_b"},
                          Case{"Flowers1_2", "Flowers1_2"}, Case{"a..b", "a..b"}})
        EXPECT_EQ(PlainBatchTitle(QString::fromLatin1(c.title)), QString::fromLatin1(c.plain)) << c.title;
}

TEST(BatchFiles, SearchFiltersEndingsSortsWithoutCaseAndSkipsLinks)
{
    const QString root = TestEnv::makeTempDir(QStringLiteral("batch_search"));
    QDir(root).mkpath(QStringLiteral("sub"));
    // The files stay empty, so the search has to decide by the ending alone. "B.JPG" tests an
    // ending in capitals and also the sorting: by character code "B" (66) would come before "a"
    // (97), but the expected list has a.tif first.
    for (const char *name : {"B.JPG", "a.tif", "c.txt", "noending", "sub/d.cr2"}) {
        QFile f(root + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The link targets lie outside the searched folder, so e.jpg can be reached through a link and
    // in no other way.
    const QString outside = TestEnv::makeTempDir(QStringLiteral("batch_outside"));
    QFile(outside + QStringLiteral("/e.jpg")).open(QIODevice::WriteOnly);
    // The link itself has an accepted ending, which must not be enough to list it; the folder link
    // below would bring in e.jpg if the deep search followed it.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/e.jpg"), root + QStringLiteral("/link.jpg")));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("/linkdir")));

    const SBatchFileSearch flat = FindBatchImageFiles(root, false);
    EXPECT_EQ(flat.files, QStringList({root + QStringLiteral("/a.tif"), root + QStringLiteral("/B.JPG")}));
    const SBatchFileSearch deep = FindBatchImageFiles(root, true);
    EXPECT_EQ(deep.files, QStringList({root + QStringLiteral("/a.tif"), root + QStringLiteral("/B.JPG"),
                                       root + QStringLiteral("/sub/d.cr2")}));
    // One for the link to a file and one for the link to a folder.
    EXPECT_EQ(deep.skippedLinks, 2);
    EXPECT_EQ(BatchImageExtensions().size(), 50);
    // A folder that does not exist gives an empty list and no failure.
    EXPECT_TRUE(FindBatchImageFiles(root + QStringLiteral("/missing"), true).files.isEmpty());
}

// The shared photographs, dated per scene and shuffled by name.
class BatchPhotoGrouping : public ::testing::Test
{
protected:
    // Gives every test a folder of nine dated copies, three per scene. Without exiftool the skip
    // ends SetUp, and the test body does not run.
    void SetUp() override
    {
        if (!TestEnv::haveProgram(QStringLiteral("exiftool")))
            GTEST_SKIP() << "exiftool is not installed";
        m_folder = TestEnv::makeTempDir(QStringLiteral("batch_photos"));
        // Scene s, picture n is dated 3600 * s + n seconds after this: Flowers at 10:00:01 to
        // 10:00:03, OldHouse an hour later, SeaRock two hours later.
        const QDateTime t0(QDate(2020, 5, 1), QTime(10, 0, 0));
        const char *scenes[] = {"Flowers", "OldHouse", "SeaRock"};
        // Names that interleave the scenes in file order: Flowers2, OldHouse1,
        // Flowers3, OldHouse3, Flowers1, SeaRock2, OldHouse2, SeaRock1,
        // SeaRock3. The likeness of a Flowers and a SeaRock picture lies just
        // above one half, and the capture time counts only against series of
        // three or more: the first SeaRock picture comes after Flowers is full.
        const char *names[] = {"p5.jpg", "p1.jpg", "p3.jpg", "p2.jpg", "p7.jpg", "p4.jpg", "p8.jpg", "p6.jpg", "p9.jpg"};
        // Runs through names[] across both loops, so entry 3 * s + n - 1 belongs to picture n of
        // scene s; p5.jpg is the first Flowers picture.
        int k = 0;
        for (int s = 0; s < 3; ++s)
            for (int n = 1; n <= 3; ++n) {
                const QString name = QString::fromLatin1(names[k++]);
                ASSERT_TRUE(batchtest::datedCopy(batchtest::brackets(QString::fromLatin1(scenes[s]), n), m_folder,
                                                 name, t0.addSecs(3600 * s + n)));
                m_scene[name] = QString::fromLatin1(scenes[s]);
            }
    }

    // The scenes of each series, as sets of scene names.
    std::vector<QSet<QString>> group(CBatchGrouper &grouper)
    {
        grouper.loadFiles(FindBatchImageFiles(m_folder, false).files, {}, {});
        std::vector<QSet<QString>> out;
        for (int i = 0; i < grouper.groupCount(); ++i) {
            QSet<QString> scenes;
            // Looked up by bare file name, as m_scene is keyed; a file that is not in the map
            // counts as the scene "extra" and so makes its series look mixed.
            for (const QString &f : grouper.group(i)->files())
                scenes.insert(m_scene.value(QFileInfo(f).fileName(), QStringLiteral("extra")));
            out.push_back(scenes);
        }
        return out;
    }

    QString m_folder;
    // File name without folder to scene name; a test that adds a file must enter it here as well.
    QMap<QString, QString> m_scene;
};

TEST_F(BatchPhotoGrouping, NineShuffledPhotosFormThreeScenes)
{
    Services services;
    CBatchGrouper grouper(0);
    const auto groups = group(grouper);
    ASSERT_EQ(groups.size(), 3u);
    // One scene and three pictures in each of three series together account for all nine files.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(groups[size_t(i)].size(), 1) << "series " << i << " mixes scenes";
        EXPECT_EQ(grouper.group(i)->count(), 3);
    }
    EXPECT_TRUE(grouper.refusedFiles().empty());
}

// The added file is a second copy of a Flowers picture, so the likeness is the same in both cases
// and the capture time decides.
TEST_F(BatchPhotoGrouping, ALaterCopyJoinsWithinTenMinutesAndStartsASeriesAfterAnHour)
{
    struct Case
    {
        int seconds;
        size_t groups;
    };
    for (const Case &c : {Case{600, 3u}, Case{3600, 4u}}) {
        Services services;
        // "zz" sorts after p9.jpg, so the copy arrives when the three scenes are already complete.
        const QString name = QStringLiteral("zz%1.jpg").arg(c.seconds);
        // The date of the last Flowers picture, t0 + 3 s; the seconds of each case count from
        // here, giving 10:10:03 and 11:00:03.
        const QDateTime flowers(QDate(2020, 5, 1), QTime(10, 0, 3));
        ASSERT_TRUE(batchtest::datedCopy(batchtest::brackets(QStringLiteral("Flowers"), 2), m_folder, name,
                                         flowers.addSecs(c.seconds)));
        m_scene[name] = QStringLiteral("Flowers");
        CBatchGrouper grouper(0);
        const auto groups = group(grouper);
        EXPECT_EQ(groups.size(), c.groups) << c.seconds << " s";
        // Removed again, or the second case would load both copies and its count would no longer
        // speak for the hour alone.
        QFile::remove(m_folder + QLatin1Char('/') + name);
    }
}

} // namespace

namespace {

// What a run of the grouper produced, in a form that can be compared with ==. The first three
// lists have one entry per series under the same index; refused has one entry per refused file.
struct SGroupingOutcome
{
    std::vector<QStringList> files;
    std::vector<QString> titles;
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::pair<QString, EBatchRefusal>> refused;
};

// Groups the files in mode 1, one series per picture, and copies the results out, because the
// grouper and its series are gone when this returns.
SGroupingOutcome singleImageGrouping(const QStringList &files, bool picturesUnused)
{
    CBatchGrouper grouper(1);
    // Set before loadFiles, since it bears on how the files are read there.
    grouper.setPicturesUnused(picturesUnused);
    SGroupingOutcome out;
    grouper.loadFiles(files, {}, {});
    for (int i = 0; i < grouper.groupCount(); ++i) {
        const CBatchGroup *g = grouper.group(i);
        out.files.push_back(g->files());
        out.titles.push_back(g->title(false));
        out.sizes.emplace_back(g->series()->m_iWidth, g->series()->m_iHeight);
    }
    for (const SBatchRefusedFile &r : grouper.refusedFiles())
        out.refused.emplace_back(r.path, r.reason);
    return out;
}

// The command line's single images: JPEG files checked at an eighth of their
// size form the same series, with the same sizes, and are refused for the
// same reasons as when they are decoded whole.
TEST(BatchGrouping, SingleImagesCheckedAtAnEighthGroupAndRefuseAsWhenDecodedWhole)
{
    Services services;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_probe"));
    QStringList files;
    // Copies a test photograph under a new name, appends it to files and returns its path.
    // QFile::copy takes the permissions along, so they are set to writable in case the source is
    // read-only.
    const auto copy = [&](const QString &source, const QString &name) {
        const QString target = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        files << target;
        return target;
    };
    for (int n = 1; n <= 3; ++n)
        copy(batchtest::brackets(QStringLiteral("OldHouse"), n), QStringLiteral("a%1.jpg").arg(n));
    // Too small for a batch image.
    copy(TestEnv::testDataDir() + QStringLiteral("/exif/camera/Canon_40D.jpg"), QStringLiteral("b_small.jpg"));
    // Larger than the batch size: scaled.
    {
        FIBITMAP *photo = FreeImage_Load(FIF_JPEG, batchtest::brackets(QStringLiteral("SeaRock"), 2).toLocal8Bit(), 0);
        ASSERT_NE(photo, nullptr);
        // 24e6 pixels, above the 12e6 limit; BatchScaledSize turns this size into 2700 x 1800.
        FIBITMAP *large = FreeImage_Rescale(photo, 6000, 4000, FILTER_BILINEAR);
        FreeImage_Unload(photo);
        ASSERT_NE(large, nullptr);
        const QString path = folder + QStringLiteral("/c_large.jpg");
        EXPECT_TRUE(FreeImage_Save(FIF_JPEG, large, path.toLocal8Bit(), 90));
        FreeImage_Unload(large);
        files << path;
    }
    // Turned by its EXIF orientation.
    const QString turned = copy(batchtest::brackets(QStringLiteral("Flowers"), 1), QStringLiteral("d_turned.jpg"));
    if (TestEnv::haveProgram(QStringLiteral("exiftool")))
        QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                       QStringLiteral("-n"), QStringLiteral("-Orientation=6"), turned});
    // Cut off half way, and no picture at all.
    {
        QFile whole(batchtest::brackets(QStringLiteral("Flowers"), 2));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // The first keeps a valid JPEG start but ends early; the second has 4000 bytes without a
        // JPEG signature.
        for (const auto &[name, data] : {std::pair<QString, QByteArray>{QStringLiteral("e_cut.jpg"), bytes.left(bytes.size() / 2)},
                                         std::pair<QString, QByteArray>{QStringLiteral("f_none.jpg"), QByteArray(4000, 'x')}}) {
            QFile out(folder + QLatin1Char('/') + name);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(data);
            files << out.fileName();
        }
    }
    // Not a JPEG: decoded whole either way.
    {
        FIBITMAP *photo = FreeImage_Load(FIF_JPEG, batchtest::brackets(QStringLiteral("SeaRock"), 1).toLocal8Bit(), 0);
        ASSERT_NE(photo, nullptr);
        const QString path = folder + QStringLiteral("/g_tiff.tif");
        EXPECT_TRUE(FreeImage_Save(FIF_TIFF, photo, path.toLocal8Bit(), TIFF_NONE));
        FreeImage_Unload(photo);
        files << path;
    }

    const SGroupingOutcome whole = singleImageGrouping(files, false);
    const SGroupingOutcome checked = singleImageGrouping(files, true);
    // Nine files: a1 to a3, c_large, d_turned and g_tiff form six series, while b_small, e_cut and
    // f_none are refused. Fixing the numbers here keeps the comparisons below from passing on two
    // empty outcomes.
    EXPECT_EQ(whole.files.size(), 6u);
    EXPECT_EQ(whole.refused.size(), 3u);
    EXPECT_EQ(checked.files, whole.files);
    EXPECT_EQ(checked.titles, whole.titles);
    EXPECT_EQ(checked.sizes, whole.sizes);
    EXPECT_EQ(checked.refused, whole.refused);

    // Each file first read ahead as the series load reads it (the command
    // line's single file): where that decode takes the file, it answers the
    // check instead of a second decode, with the same outcome.
    SGroupingOutcome ahead;
    // Counts the files whose prefetch was really available, so that the loop cannot pass with
    // every file decoded the ordinary way.
    int answered = 0;
    for (const QString &f : files) {
        StartJpegStreamedPrefetch(f, ImportScaleOfOptions());
        int w = 0, h = 0;
        // Asked with the same path and scale as the start above; it only looks, and the result
        // stays for the grouping that follows.
        if (PeekJpegStreamedPrefetch(f, ImportScaleOfOptions(), &w, &h, nullptr))
            ++answered;
        const SGroupingOutcome one = singleImageGrouping({f}, true);
        // Clears what is left of this file's prefetch before the next file starts its own.
        DropJpegStreamedPrefetch();
        // Appending file by file gives the same order as one run over the whole list, because in
        // mode 1 no series depends on another file.
        ahead.files.insert(ahead.files.end(), one.files.begin(), one.files.end());
        ahead.titles.insert(ahead.titles.end(), one.titles.begin(), one.titles.end());
        ahead.sizes.insert(ahead.sizes.end(), one.sizes.begin(), one.sizes.end());
        ahead.refused.insert(ahead.refused.end(), one.refused.begin(), one.refused.end());
    }
    EXPECT_GE(answered, 1);  // the large one at least
    EXPECT_EQ(ahead.files, whole.files);
    EXPECT_EQ(ahead.titles, whole.titles);
    EXPECT_EQ(ahead.sizes, whole.sizes);
    EXPECT_EQ(ahead.refused, whole.refused);
}

} // namespace
