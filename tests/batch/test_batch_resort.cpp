// Re-sorting on disk: the name mask, the numbering, the folders, and that no
// original goes without an equal copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "batch/batch_resort.h"
#include "tests/common/test_env.h"

namespace {

TEST(BatchResort, MaskNamesAndSanitizing)
{
    // The first run of # takes the series number, the second the image number, and further runs
    // take 0, so "a##b##c#" with 5 and 7 gives "a05b07c0". The run's length is a minimum width:
    // 1234 in "###" stays whole. A missing number is appended, the series as "_001" and the image
    // as "_01".
    struct Case
    {
        const char *mask;
        int series, image;
        const char *name;
    };
    const Case cases[] = {
        {"Name_###_##", 1, 2, "Name_001_02"}, {"Shot#", 12, 3, "Shot12_03"}, {"", 1, 1, "_001_01"},
        {"a##b##c#", 5, 7, "a05b07c0"},      {"%s%n", 1, 1, "_s_n_001_01"}, {"x/.#", 4, 1, "x__4_01"},
        {"Name_###_##", 1234, 5, "Name_1234_05"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResortFileBaseName(QString::fromLatin1(c.mask), c.series, c.image), QString::fromLatin1(c.name))
            << c.mask;
    // Percent sign, slash, dot and backslash each become an underscore; brackets, #, &, $, +, -
    // and blanks stay.
    EXPECT_EQ(SanitizeResortMask(QStringLiteral("a%b/c.d\\e(f)#&$+- ")), QStringLiteral("a_b_c_d_e(f)#&$+- "));
    EXPECT_EQ(DefaultResortMask(), QStringLiteral("Name_###_##"));
}

class BatchResortRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_source = TestEnv::makeTempDir(QStringLiteral("resort_src"));
        m_target = TestEnv::makeTempDir(QStringLiteral("resort_dst"));
    }
    // Writes a source file and returns its path; the file is closed on return, so a run can copy
    // it straight away.
    QString file(const QString &name, const QByteArray &content = QByteArray("data"))
    {
        const QString path = m_source + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QString m_source, m_target;
};

TEST_F(BatchResortRun, TopSeriesIsOneAndUncheckedNumbersStayUnused)
{
    // Mask and subfolder setting stay at their defaults, which give "Name_###_##" and one folder
    // per series.
    SBatchResortSettings settings;
    settings.targetFolder = m_target;
    // List order: the bottom series first; the top one (last entry) is 1.
    settings.series = {{QStringLiteral("bottom"), {file(QStringLiteral("c.JPG"))}, true},
                       {QStringLiteral("middle"), {file(QStringLiteral("b.jpg"))}, false},
                       {QStringLiteral("top"), {file(QStringLiteral("a1.jpg")), file(QStringLiteral("a2"))}, true}};
    std::vector<int> passed;
    SBatchRunCallbacks callbacks;
    // Receives the list index of each series as the run passes it, from the last entry down to 0.
    callbacks.seriesPassed = [&](int v) { passed.push_back(v); };
    const SBatchResortResult result = RunBatchResort(settings, callbacks);
    EXPECT_EQ(result.copied, 3);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(QFileInfo::exists(m_target + QStringLiteral("/top/Name_001_01.jpg")));
    // A file without an ending keeps its whole name after the numbers.
    EXPECT_TRUE(QFileInfo::exists(m_target + QStringLiteral("/top/Name_001_02a2")));
    // The unchecked middle series uses up number 2, so the bottom one is 003 and not 002. The
    // ending keeps its capitals.
    EXPECT_TRUE(QFileInfo::exists(m_target + QStringLiteral("/bottom/Name_003_01.JPG")));
    EXPECT_FALSE(QFileInfo::exists(m_target + QStringLiteral("/middle")));
    // The unchecked series is reported as passed as well.
    EXPECT_EQ(passed, std::vector<int>({2, 1, 0}));
    EXPECT_TRUE(QFileInfo::exists(m_source + QStringLiteral("/a1.jpg")));
}

TEST_F(BatchResortRun, TitleWithBackslashesStaysInsideTheTarget)
{
    // The target is one level below m_target, so a title that climbed out by ".." would leave its
    // file where the last check looks.
    const QString inner = m_target + QStringLiteral("/x");
    QDir().mkpath(inner);
    SBatchResortSettings settings;
    settings.targetFolder = inner;
    settings.mask = QStringLiteral("y");
    settings.series = {{QStringLiteral("x\\..\\..\\y.jpg"), {file(QStringLiteral("p.jpg"))}, true},
                       {QStringLiteral(".."), {file(QStringLiteral("q.jpg"))}, true}};
    const SBatchResortResult result = RunBatchResort(settings, {});
    EXPECT_EQ(result.copied, 2);
    // canonicalFilePath resolves ".." and links, and is empty for a file that does not exist, so
    // this also proves that each copy is there.
    for (const QString &copy : result.copiedFiles)
        EXPECT_TRUE(QFileInfo(copy).canonicalFilePath().startsWith(inner + QLatin1Char('/'))) << copy.toStdString();
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files).size(), 0);
}

TEST_F(BatchResortRun, OriginalsGoOnlyAfterAnEqualCopyOfAnotherFile)
{
    // Same folder, and a mask that reproduces the file's name: the copy
    // fails (the file exists), the file stays and the failure is reported.
    const QString keep = file(QStringLiteral("Keep_001_01.jpg"));
    SBatchResortSettings same;
    same.targetFolder = m_source;
    // Series 1, image 1 turns this mask into "Keep_001_01", and without a subfolder the target is
    // the source file itself.
    same.mask = QStringLiteral("Keep_###_##");
    same.subfolderPerSeries = false;
    same.deleteOriginals = true;
    same.series = {{QStringLiteral("s"), {keep}, true}};
    QStringList lines;
    SBatchRunCallbacks callbacks;
    callbacks.report = [&](const QString &text, int severity) {
        // Keeps just the lines of severity 2, so that the count below is the number of reported
        // failures.
        if (severity == 2)
            lines << text;
    };
    SBatchResortResult result = RunBatchResort(same, callbacks);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.deleted, 0);
    EXPECT_TRUE(QFileInfo::exists(keep));
    EXPECT_EQ(lines.size(), 1);

    // Into the target: copied, then the original goes.
    const QString moved = file(QStringLiteral("m.jpg"), QByteArray(1000, 'x'));
    SBatchResortSettings into;
    into.targetFolder = m_target;
    into.deleteOriginals = true;
    into.series = {{QStringLiteral("s"), {moved}, true}};
    // Each run returns fresh counts, so the numbers below belong to this run alone.
    result = RunBatchResort(into, {});
    EXPECT_EQ(result.deleted, 1);
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_EQ(QFileInfo(m_target + QStringLiteral("/s/Name_001_01.jpg")).size(), 1000);

    // An existing target is never overwritten and its original stays.
    const QString again = file(QStringLiteral("n.jpg"), QByteArray(10, 'y'));
    // Again series 1, image 1, so the name collides with the file copied before. The sizes, 10
    // against 1000 bytes, tell which of the two lies in the target.
    into.series = {{QStringLiteral("s"), {again}, true}};
    result = RunBatchResort(into, {});
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(result.deleted, 0);
    EXPECT_TRUE(QFileInfo::exists(again));
    EXPECT_EQ(QFileInfo(m_target + QStringLiteral("/s/Name_001_01.jpg")).size(), 1000);
}

} // namespace
