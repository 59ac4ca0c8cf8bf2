// The batch run: the result of one photograph equals the session's own
// load, preset and write; output names, timing lines, cancelling, failing
// writers, 32-bit output and the snapshot it works from.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

#include "batch/batch_command_line.h"
#include "batch/batch_run.h"
#include "exposure/CExposureSeries.h"
#include "pipeline/CPostProcessing.h"
#include "session/session.h"
#include "tests/batch/batch_test_support.h"

namespace {

using batchtest::Services;

// Writers that keep what they were given and create the file, so that name
// clashes count; fail: every write fails.
struct RecordingWriters
{
    explicit RecordingWriters(bool fail = false) : failing(fail) {}

    // The lambdas capture this, so the object must outlive the sinks it hands out. The path is
    // noted before touch() decides the result, so failed writes show up in paths too.
    SBatchImageSink sink()
    {
        SBatchImageSink h;
        h.writeImage = [this](const QString &path, const uint16_t *rgb48, int width, int height,
                              const QString &metadataSource, int, const BatchReport &) {
            paths << path;
            sources << metadataSource;
            // A copy with three 16-bit values per pixel, so later changes to the caller's buffer
            // cannot affect the comparison. Another image replaces it, so just the last one
            // written is kept. Widening to size_t before multiplying keeps large sizes from
            // overflowing int.
            pixels.assign(rgb48, rgb48 + size_t(width) * size_t(height) * 3);
            return touch(path);
        };
        h.writeFloatImage = [this](const QString &path, FIBITMAP *floatImage, const BatchReport &) {
            paths << path;
            floatType = FreeImage_GetImageType(floatImage);
            // paths keeps the name as it was asked for, while the created file follows the name on
            // disk: "t.tif32" loses two characters and becomes "t.tif".
            QString disk = path;
            if (disk.endsWith(QLatin1String(".tif32")))
                disk.chop(2);
            return touch(disk);
        };
        return h;
    }
    // Creates an empty file, or empties one already there, and closes it when f goes out of scope.
    // A failing writer returns first and leaves no file behind.
    bool touch(const QString &path)
    {
        if (failing)
            return false;
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    }

    bool failing;
    QStringList paths;
    QStringList sources;
    std::vector<uint16_t> pixels;
    // Stays FIT_UNKNOWN until the float writer is called, so it also shows which of the two
    // writers the run chose.
    FREE_IMAGE_TYPE floatType = FIT_UNKNOWN;
};

// Sorting by name makes repeated calls pick the same file, which the comparison of run and session
// relies on. With no match the preset comes back without LoadPreset() called, so the caller has to
// check that it has operators.
std::shared_ptr<CPostProcessing> shippedPreset()
{
    const QString folder = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    const QStringList names = QDir(folder).entryList({QStringLiteral("ostrelpp_v2_*.ini")}, QDir::Files, QDir::Name);
    auto preset = std::make_shared<CPostProcessing>();
    if (!names.isEmpty()) {
        preset->SetFileName(folder + QLatin1Char('/') + names.first());
        preset->LoadPreset();
    }
    return preset;
}

SBatchSeriesJob job(const QString &title, const QStringList &files, bool checked = true)
{
    return SBatchSeriesJob{title, files, checked};
}

// Computes the picture twice, once through CBatchRun and once step by step with the same operator,
// parameters and preset, then compares the pixels byte for byte.
TEST(BatchRun, OnePhotographEqualsTheSessionsLoadPresetAndWrite)
{
    Services services;
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_run_one"));
    const QString photo = batchtest::brackets(QStringLiteral("SeaRock"), 2);
    const auto operators = BatchHdrOperators();
    // front() is used below and would be undefined on an empty list.
    ASSERT_FALSE(operators.empty());

    RecordingWriters writers;
    SBatchRunSettings settings;
    settings.targetFolder = target;
    settings.extension = QStringLiteral(".tiff");
    settings.hdrKernel = operators.front().kernel;
    settings.hdrParameters = operators.front().parameters;
    settings.preset = shippedPreset();
    ASSERT_FALSE(settings.preset->Operators().empty());
    settings.series = {job(QStringLiteral("SeaRock2"), {photo})};
    settings.sink = writers.sink();
    // Noted to show that the run leaves the global series pointer as it found it.
    CExposureSeries *current = g_pExposureSeries;
    const SBatchRunResult result = CBatchRun(settings, {}).run();
    EXPECT_EQ(g_pExposureSeries, current);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.failed, 0);
    ASSERT_EQ(writers.paths, QStringList({target + QStringLiteral("/SeaRock2.tiff")}));
    EXPECT_EQ(writers.sources, QStringList({photo}));
    EXPECT_TRUE(Services::previewMode()) << "the preview size is back after the run";

    // The same through a session of the test's own.
    Services::previewMode() = false;
    CSession session;
    session.setDetached(true);
    ASSERT_TRUE(session.load({photo}));
    // The cast views the block of parameters as rows of MP_MAX_PARAMETERSETS floats, the form in
    // which the session takes them.
    session.setHdrOperator(operators.front().kernel,
                           reinterpret_cast<const float(*)[MP_MAX_PARAMETERSETS]>(operators.front().parameters.data()));
    session.merge(false);
    // Loaded afresh instead of taken from settings, so nothing the run did to its own preset can
    // carry over into the expected picture.
    CPostProcessing preset(*shippedPreset());
    session.applyPreset(&preset);
    CExposureSeries *s = session.series();
    preset.SetExposureSeries(s);
    // Input and result go through static functions, not through this one preset, so the order
    // matters: set the input, process, then fetch the result buffer.
    CPostProcessing::SetInputImage(s->m_pImage, s->m_iWidth, s->m_iHeight, s->m_iWidth, s->m_iHeight, false);
    preset.Process(s->m_iWidth, s->m_iHeight, false);
    Services::previewMode() = true;
    const uint16_t *expected = CPostProcessing::GetResultBuffer();
    // The sizes must agree before the comparison, because memcmp reads as many bytes from expected
    // as pixels holds, two for each value.
    ASSERT_EQ(writers.pixels.size(), size_t(s->m_iWidth) * size_t(s->m_iHeight) * 3);
    EXPECT_EQ(std::memcmp(writers.pixels.data(), expected, writers.pixels.size() * 2), 0);
}

TEST(BatchRun, SameTitlesGetACounterInEveryFormat)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("batch_names"));
    EXPECT_EQ(BatchTargetFileName(folder, QStringLiteral("t"), QStringLiteral(".exr")), QStringLiteral("t.exr"));
    // The temporary QFile closes at the end of the statement; the empty file it leaves is enough
    // to occupy the name.
    QFile(folder + QStringLiteral("/t.exr")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/t_0.exr")).open(QIODevice::WriteOnly);
    // With "t.exr" and "t_0.exr" taken, the counter moves on to the first free number, 1.
    EXPECT_EQ(BatchTargetFileName(folder, QStringLiteral("t"), QStringLiteral(".exr")), QStringLiteral("t_1.exr"));
    // ".tif32" lands on disk as ".tif": an 8-bit "t.tif" takes its name.
    QFile(folder + QStringLiteral("/t.tif")).open(QIODevice::WriteOnly);
    // The counter starts at 0 again here: "t_0.exr" has another ending and does not block
    // "t_0.tif".
    EXPECT_EQ(BatchTargetFileName(folder, QStringLiteral("t"), QStringLiteral(".tif32")), QStringLiteral("t_0.tif32"));

    Services services;
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_same_titles"));
    const QString photo = batchtest::brackets(QStringLiteral("Flowers"), 2);
    // Both rounds share the target folder, but their endings differ, so the second one starts
    // again at the plain name. Within a round the clashes arise because the writer really creates
    // each file.
    for (const char *ending : {".jpg", ".exr"}) {
        RecordingWriters writers;
        SBatchRunSettings settings;
        settings.targetFolder = target;
        settings.extension = QString::fromLatin1(ending);
        // Sends ".exr" to the float writer and ".jpg" to the 16-bit one, so the naming is tested
        // on both paths.
        settings.hdr32 = settings.extension == QLatin1String(".exr");
        settings.series = {job(QStringLiteral("same"), {photo}), job(QStringLiteral("same"), {photo}),
                           job(QStringLiteral("same"), {photo})};
        settings.sink = writers.sink();
        const SBatchRunResult result = CBatchRun(settings, {}).run();
        EXPECT_EQ(result.written, 3) << ending;
        const QString e = QString::fromLatin1(ending);
        EXPECT_EQ(writers.paths, QStringList({target + QStringLiteral("/same") + e,
                                              target + QStringLiteral("/same_0") + e,
                                              target + QStringLiteral("/same_1") + e}));
        if (settings.hdr32) {
            EXPECT_EQ(writers.floatType, FIT_RGBF);
        }
    }
}

TEST(BatchRun, RemainingTimeLines)
{
    struct Case
    {
        int k, n;
        double ms;
        const char *line;
    };
    // The time left is the series still to do times the milliseconds given: (3 - 1) * 90 s = 180
    // s, shown as 3 minutes. A part that is zero is dropped, and one minute or second takes the
    // singular. With no series left, or just 0.9 s to go as in the last case, the line ends
    // without an estimate.
    const Case cases[] = {
        {1, 3, 90000.0, "1/3 abgeschlossen - geschätze Restzeit: 3 Minuten "},
        {1, 2, 61000.0, "1/2 abgeschlossen - geschätze Restzeit: 1 Minute 1 Sekunde "},
        {1, 2, 12000.0, "1/2 abgeschlossen - geschätze Restzeit: 12 Sekunden "},
        {3, 3, 90000.0, "3/3 abgeschlossen"},
        {2, 3, 900.0, "2/3 abgeschlossen"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BatchProgressLine(c.k, c.n, c.ms), QString::fromUtf8(c.line)) << c.line;
}

// The run works from the last series to the first, so index 2, "c", is the one finished before the
// cancel takes effect.
TEST(BatchRun, CancelAfterTheFirstOfThreeStopsBeforeTheNext)
{
    Services services;
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_cancel"));
    const QString photo = batchtest::brackets(QStringLiteral("OldHouse"), 2);
    RecordingWriters writers;
    SBatchRunSettings settings;
    settings.targetFolder = target;
    settings.extension = QStringLiteral(".jpg");
    settings.series = {job(QStringLiteral("a"), {photo}), job(QStringLiteral("b"), {photo}),
                       job(QStringLiteral("c"), {photo})};
    settings.sink = writers.sink();
    QStringList lines;
    std::vector<int> passed;
    std::vector<float> progress;
    SBatchRunCallbacks callbacks;
    // The callbacks are handed to the constructor before the run exists, so they reach it through
    // this pointer. It must be set before run() starts.
    CBatchRun *running = nullptr;
    callbacks.report = [&](const QString &text, int) { lines << text; };
    callbacks.progress = [&](float f) { progress.push_back(f); };
    callbacks.seriesPassed = [&](int index) {
        passed.push_back(index);
        // Cancelling comes from inside the run's own callback, after "c" is written. The second
        // call checks that repeating it does not repeat the message.
        running->cancel();
        running->cancel();
    };
    CBatchRun run(settings, callbacks);
    running = &run;
    const SBatchRunResult result = run.run();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(writers.paths, QStringList({target + QStringLiteral("/c.jpg")}));
    EXPECT_EQ(passed, std::vector<int>({2}));
    EXPECT_EQ(lines.count(QStringLiteral("Wird abgebrochen")), 1);
}

// Series that are not checked are neither loaded nor counted, yet each still triggers seriesPassed
// and progress. A display driven by these callbacks therefore reaches the end even when there is
// nothing to do.
TEST(BatchRun, UncheckedSeriesArePassedAndProgressEndsAtIndexZero)
{
    Services services;
    SBatchRunSettings settings;
    settings.targetFolder = TestEnv::makeTempDir(QStringLiteral("batch_none"));
    settings.series = {job(QStringLiteral("a"), {}, false), job(QStringLiteral("b"), {}, false),
                       job(QStringLiteral("c"), {}, false)};
    RecordingWriters writers;
    settings.sink = writers.sink();
    std::vector<int> passed;
    std::vector<float> progress;
    SBatchRunCallbacks callbacks;
    callbacks.seriesPassed = [&](int index) { passed.push_back(index); };
    callbacks.progress = [&](float f) { progress.push_back(f); };
    const SBatchRunResult result = CBatchRun(settings, callbacks).run();
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(result.checked, 0);
    EXPECT_EQ(passed, std::vector<int>({2, 1, 0}));
    // An assertion rather than an expectation, since the next lines index into the vector.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_LT(progress[1], 1.0f);
    EXPECT_FLOAT_EQ(progress[2], 1.0f);
    EXPECT_TRUE(writers.paths.isEmpty());
}

// Covers two ways to fail in one run: "ok" loads but its writer refuses, and "gone" has no picture
// to load. Neither may stop the run, so both end up in failed.
TEST(BatchRun, FailingWritersAndUnloadableSeriesAreCounted)
{
    Services services;
    const QString photo = batchtest::brackets(QStringLiteral("Flowers"), 1);
    RecordingWriters failing(true);
    SBatchRunSettings settings;
    settings.targetFolder = TestEnv::makeTempDir(QStringLiteral("batch_fail"));
    // targetFolder has to be set before this line, which builds the missing path from it. The
    // folder is new and empty, so the file cannot exist.
    settings.series = {job(QStringLiteral("gone"), {settings.targetFolder + QStringLiteral("/missing.jpg")}),
                       job(QStringLiteral("ok"), {photo})};
    settings.sink = failing.sink();
    QList<int> severities;
    SBatchRunCallbacks callbacks;
    callbacks.report = [&](const QString &, int severity) { severities << severity; };
    const SBatchRunResult result = CBatchRun(settings, callbacks).run();
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(result.failed, 2);
    EXPECT_TRUE(severities.contains(2));
}

// Each failed series keeps why it failed: the writer's own error, or the
// load that found no picture.
TEST(BatchRun, FailedSeriesKeepTheirReasons)
{
    Services services;
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_reasons"));
    const QString photo = batchtest::brackets(QStringLiteral("Flowers"), 1);
    SBatchRunSettings settings;
    settings.targetFolder = target;
    settings.extension = QStringLiteral(".tiff");
    settings.series = {job(QStringLiteral("gone"), {target + QStringLiteral("/missing.jpg")}),
                       job(QStringLiteral("full"), {photo}), job(QStringLiteral("fine"), {photo})};
    // The outcome depends on the title within the path: "full" reports an error and fails, while
    // "fine" creates its file. "gone" fails while loading and never gets here.
    settings.sink.writeImage = [](const QString &path, const uint16_t *, int, int, const QString &, int,
                                     const BatchReport &report) {
        if (!path.contains(QLatin1String("full")))
            return QFile(path).open(QIODevice::WriteOnly);
        // Reported before returning false: the run keeps this text as the reason and puts the
        // series title in front.
        report(QStringLiteral("Dateifehler: the disk is full"), 2);
        return false;
    };
    const SBatchRunResult result = CBatchRun(settings, {}).run();
    EXPECT_EQ(result.written, 1);
    EXPECT_EQ(result.failed, 2);
    // The order is that of processing, from the last index down: "fine" succeeds at 2, "full"
    // fails at 1, "gone" at 0.
    EXPECT_EQ(result.failures, QStringList({QStringLiteral("full: Dateifehler: the disk is full"),
                                            QStringLiteral("gone: Belichtungsreihe konnte nicht geladen werden.")}));
    // The skipped count comes from the second argument, not from the result, which is why 3
    // appears although no series was skipped here.
    EXPECT_EQ(BatchRunSummary(result, 3), QStringLiteral("Geschrieben: 1, fehlgeschlagen: 2, übersprungen: 3"));
}

// A 32-bit TIFF is asked for as ".tif32" and lies on disk as ".tif": every
// line of the run names the file on disk, and so does the result.
TEST(BatchRun, AFloatTiffIsReportedUnderItsNameOnDisk)
{
    Services services;
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_tif32"));
    RecordingWriters writers;
    SBatchRunSettings settings;
    settings.targetFolder = target;
    settings.extension = QStringLiteral(".tif32");
    settings.hdr32 = true;
    settings.series = {job(QStringLiteral("t"), {batchtest::brackets(QStringLiteral("SeaRock"), 1)})};
    settings.sink = writers.sink();
    QStringList lines;
    SBatchRunCallbacks callbacks;
    callbacks.report = [&](const QString &text, int) { lines << text; };
    const SBatchRunResult result = CBatchRun(settings, callbacks).run();
    ASSERT_EQ(result.written, 1);
    // The writer still needs the full ending, so the shorter name must not be applied before the
    // call.
    EXPECT_EQ(writers.paths, QStringList({target + QStringLiteral("/t.tif32")})) << "the writer takes the ending";
    EXPECT_EQ(result.writtenFiles, QStringList({target + QStringLiteral("/t.tif")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Speichere t.tif"))) << lines.join('\n').toStdString();
    // filter() matches parts of a line, so a single mention of the requested ending anywhere in
    // the report fails the test.
    EXPECT_TRUE(lines.filter(QStringLiteral(".tif32")).isEmpty()) << lines.join('\n').toStdString();
    // The ending is matched without regard to case and comes out in lower case; ".tiff" is a
    // different ending and stays as it is.
    EXPECT_EQ(BatchDiskFileName(QStringLiteral("a.TIF32")), QStringLiteral("a.tif"));
    EXPECT_EQ(BatchDiskFileName(QStringLiteral("a.tiff")), QStringLiteral("a.tiff"));
}

} // namespace
