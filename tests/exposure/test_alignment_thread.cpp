// The worker thread's jobs and the batch scheduling of job groups.
#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_settings.h"
#include "engine/params.h"
#include "exposure/CAlignmentThread.h"
#include "exposure/CAlignmentThreadGroup.h"
#include "exposure/CExposure.h"
#include "tests/engine/engine_test_support.h"
#include "tests/exposure/exposure_test_support.h"

namespace {

// Restores the engine's multithreading flag when the test ends.
class MultiThreadingFlag : public MP_SettingGuard
{
public:
    explicit MultiThreadingFlag(int value) : MP_SettingGuard(MP_UI_GetMultiThreading, MP_UI_SetMultiThreading, value)
    {
    }
};

// What the recording jobs saw while they ran.
struct Schedule
{
    QMutex mutex;
    QWaitCondition changed;
    int started = 0;
    int finished = 0;
    int running = 0;
    int maxRunning = 0;
    std::vector<int> finishedAtStart;  // per job: jobs finished when it started
};

// A job that records when it starts and holds on until the jobs it is expected
// to run together with have started too, so that a whole batch is seen
// running at once. The wait has a generous limit only so that a scheduling
// fault fails the test instead of hanging it.
class RecordingThread : public CAlignmentThread
{
public:
    RecordingThread(Schedule &schedule, int index, int startedBeforeRelease)
        : m_schedule(schedule), m_index(index), m_release(startedBeforeRelease)
    {
    }

protected:
    void run() override
    {
        QMutexLocker lock(&m_schedule.mutex);
        m_schedule.finishedAtStart[size_t(m_index)] = m_schedule.finished;
        ++m_schedule.started;
        ++m_schedule.running;
        m_schedule.maxRunning = std::max(m_schedule.maxRunning, m_schedule.running);
        m_schedule.changed.wakeAll();
        while (m_schedule.started < m_release)
            if (!m_schedule.changed.wait(&m_schedule.mutex, 30000))
                break;
        --m_schedule.running;
        ++m_schedule.finished;
        m_schedule.changed.wakeAll();
    }

private:
    Schedule &m_schedule;
    int m_index;
    int m_release;
};

struct BatchCase
{
    int n;               // the group's constructor argument
    int multiThreading;  // the engine flag
    int jobs;
    int batch;           // jobs expected to run at once
};

void PrintTo(const BatchCase &c, std::ostream *os)
{
    *os << "n=" << c.n << " multithreading=" << c.multiThreading << " jobs=" << c.jobs << " batch=" << c.batch;
}

class AlignmentThreadGroupBatches : public ::testing::TestWithParam<BatchCase>
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

TEST_P(AlignmentThreadGroupBatches, RunsJobsInBatchesInTheOrderAdded)
{
    const BatchCase c = GetParam();
    MultiThreadingFlag flag(c.multiThreading);
    Schedule schedule;
    schedule.finishedAtStart.assign(size_t(c.jobs), -1);
    {
        CAlignmentThreadGroup group(c.n);
        EXPECT_EQ(group.m_iMaxConcurrent, c.multiThreading ? std::min(c.n, 32) : 1);
        for (int i = 0; i < c.jobs; ++i) {
            const int batchEnd = std::min((i / c.batch + 1) * c.batch, c.jobs);
            group.m_threads.append(new RecordingThread(schedule, i, batchEnd));
        }
        group.Run();
        for (const CAlignmentThread *thread : group.m_threads)
            EXPECT_TRUE(thread->isFinished());
    }
    EXPECT_EQ(schedule.finished, c.jobs);
    EXPECT_EQ(schedule.maxRunning, std::min(c.batch, c.jobs));
    // Every job starts after all earlier batches finished and before any job of
    // its own batch finished.
    for (int i = 0; i < c.jobs; ++i)
        EXPECT_EQ(schedule.finishedAtStart[size_t(i)], i / c.batch * c.batch) << "job " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentThreadGroupBatches,
                         ::testing::Values(BatchCase{40, 1, 40, 32},   // 32 and then 8
                                           BatchCase{40, 0, 40, 1},    // multithreading off: one at a time
                                           BatchCase{100, 1, 33, 32},  // never more than 32
                                           BatchCase{3, 1, 7, 3},      // 3, 3, 1
                                           BatchCase{0, 1, 40, 40},    // no limit
                                           BatchCase{-2, 1, 5, 5},
                                           BatchCase{0, 0, 4, 1}));  // flag off wins over "no limit"

class AlignmentThreadJobs : public ::testing::Test
{
protected:
    void SetUp() override { exptest::initEngine(); }
};

TEST_F(AlignmentThreadJobs, GroupWithoutJobsReturnsAtOnce)
{
    CAlignmentThreadGroup group(8);
    group.Run();
    EXPECT_TRUE(group.m_threads.isEmpty());
}

TEST_F(AlignmentThreadJobs, AddJobQueuesAJobThatOnlyRunStarts)
{
    CAlignmentThreadGroup group(1);
    CAlignmentThread *job = group.AddJob(JOB_MIRROR);
    ASSERT_EQ(group.m_threads.size(), 1);
    EXPECT_EQ(group.m_threads[0], job);
    EXPECT_EQ(job->m_iJob, JOB_MIRROR);
    EXPECT_FALSE(job->isRunning());
    EXPECT_FALSE(job->isFinished());
    // A mirror job without an exposure runs and changes nothing.
    group.Run();
    EXPECT_TRUE(job->isFinished());
}

// An exposure w x h (preview pw x ph) whose every buffer holds a pattern of
// the seed, so that any misplaced pixel shows.
std::unique_ptr<CExposure> patternExposure(int w, int h, int pw, int ph, int seed)
{
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = w;
    e->m_iHeight = h;
    e->m_iPreviewWidth = pw;
    e->m_iPreviewHeight = ph;
    if (!e->Allocate())
        return nullptr;
    for (int i = 0; i < w * h; ++i) {
        for (int c = 0; c < 3; ++c)
            e->m_pImage[size_t(i) * 3 + c] = uint16_t((i * 977 + c * 131 + seed * 7919) & 0xFFFF);
        e->m_pDeGhostMap[i] = int16_t((i * 37 + seed * 11) % 4001 - 2000);
    }
    for (int i = 0; i < pw * ph; ++i) {
        for (int c = 0; c < 3; ++c)
            e->m_pPreviewImage[size_t(i) * 3 + c] = uint16_t((i * 613 + c + seed) & 0xFFFF);
        e->m_pPreviewDeGhostMap[i] = int16_t(i % 97 - seed);
    }
    return e;
}

struct ExposureBytes
{
    int w, h, pw, ph;
    std::vector<uint16_t> image, preview;
    std::vector<int16_t> map, previewMap;
    bool operator==(const ExposureBytes &o) const
    {
        return w == o.w && h == o.h && pw == o.pw && ph == o.ph && image == o.image && preview == o.preview &&
               map == o.map && previewMap == o.previewMap;
    }
};

ExposureBytes bytesOf(const CExposure &e)
{
    ExposureBytes b{e.m_iWidth, e.m_iHeight, e.m_iPreviewWidth, e.m_iPreviewHeight, {}, {}, {}, {}};
    const size_t full = size_t(e.m_iWidth) * e.m_iHeight;
    const size_t preview = size_t(e.m_iPreviewWidth) * e.m_iPreviewHeight;
    b.image.assign(e.m_pImage, e.m_pImage + full * 3);
    b.map.assign(e.m_pDeGhostMap, e.m_pDeGhostMap + full);
    b.preview.assign(e.m_pPreviewImage, e.m_pPreviewImage + preview * 3);
    b.previewMap.assign(e.m_pPreviewDeGhostMap, e.m_pPreviewDeGhostMap + preview);
    return b;
}

// Five exposures of odd sizes through crop, mirror, rotate, flip, map blur and
// preview rebuild, each step one group with one job per exposure.
std::vector<ExposureBytes> runPipeline(int n, int multiThreading)
{
    MultiThreadingFlag flag(multiThreading);
    std::vector<std::unique_ptr<CExposure>> exposures;
    for (int k = 0; k < 5; ++k) {
        exposures.push_back(patternExposure(41, 27, 21, 14, k));
        if (!exposures.back())
            return {};
    }
    Params params{};
    params.p[kBlurRowSize][0] = 6.0f;  // total kernel size
    params.p[kBlurRowPasses][0] = 2.0f;
    const int steps[] = {JOB_CROP_WITH_PREVIEW, JOB_MIRROR, JOB_ROTATE_LEFT, JOB_FLIP, JOB_BLUR_MAP,
                         JOB_ROTATE_RIGHT,      JOB_CROP,   JOB_UPDATE_PREVIEW};
    for (int code : steps) {
        CAlignmentThreadGroup group(n);
        for (int k = 0; k < 5; ++k) {
            CAlignmentThread *job = group.AddJob(code);
            CExposure *e = exposures[size_t(k)].get();
            job->m_pExposure = e;
            job->m_iIndex = k;
            job->m_iLeft = 1 + k;
            job->m_iTop = 2;
            job->m_iRight = e->m_iWidth - 3;
            job->m_iBottom = e->m_iHeight - 1 - k;
            job->m_iWidth = e->m_iWidth;
            job->m_iHeight = e->m_iHeight;
            job->m_pMap = e->m_pDeGhostMap;
            job->m_pParams = &params;
        }
        group.Run();
    }
    std::vector<ExposureBytes> result;
    for (const auto &e : exposures)
        result.push_back(bytesOf(*e));
    return result;
}

TEST_F(AlignmentThreadJobs, ResultsDoNotDependOnTheNumberOfThreads)
{
    const std::vector<ExposureBytes> single = runPipeline(1, 1);
    ASSERT_EQ(single.size(), 5u);
    // The two crops took 8 + 2k columns and 6 + 2k rows from exposure k (the
    // rotations cancel each other).
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(single[size_t(k)].w, 33 - 2 * k);
        EXPECT_EQ(single[size_t(k)].h, 21 - 2 * k);
    }
    for (int n : {2, 3, 32, 0}) {
        const std::vector<ExposureBytes> other = runPipeline(n, 1);
        ASSERT_EQ(other.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_TRUE(other[k] == single[k]) << "n=" << n << " exposure " << k;
    }
    const std::vector<ExposureBytes> off = runPipeline(32, 0);
    ASSERT_EQ(off.size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_TRUE(off[k] == single[k]) << "multithreading off, exposure " << k;
}

TEST_F(AlignmentThreadJobs, CropToTheFullImageLeavesTheExposureUnchanged)
{
    for (const int code : {JOB_CROP, JOB_CROP_WITH_PREVIEW}) {
        std::unique_ptr<CExposure> e = patternExposure(17, 9, 17, 9, 3);
        ASSERT_TRUE(e);
        // With equal full and preview sizes the rebuilt preview is a copy of
        // the full image, so it is set up as one.
        std::memcpy(e->m_pPreviewImage, e->m_pImage, size_t(17) * 9 * 6);
        const ExposureBytes before = bytesOf(*e);
        CAlignmentThreadGroup group(4);
        CAlignmentThread *job = group.AddJob(code);
        job->m_pExposure = e.get();
        job->m_iLeft = 0;
        job->m_iTop = 0;
        job->m_iRight = 17;
        job->m_iBottom = 9;
        group.Run();
        const ExposureBytes after = bytesOf(*e);
        EXPECT_EQ(after.w, 17);
        EXPECT_EQ(after.h, 9);
        EXPECT_EQ(after.pw, before.pw);
        EXPECT_EQ(after.ph, before.ph);
        EXPECT_TRUE(after.image == before.image) << code;
        EXPECT_TRUE(after.map == before.map) << code;
        EXPECT_TRUE(after.preview == before.preview) << code;
    }
}

TEST_F(AlignmentThreadJobs, CropJobMovesTheRectangleAndRebuildsThePreviewOnlyWhenAsked)
{
    for (const bool rebuild : {false, true}) {
        std::unique_ptr<CExposure> e = patternExposure(13, 11, 13, 11, 1);
        ASSERT_TRUE(e);
        const ExposureBytes before = bytesOf(*e);
        CAlignmentThreadGroup group(2);
        CAlignmentThread *job = group.AddJob(rebuild ? JOB_CROP_WITH_PREVIEW : JOB_CROP);
        job->m_pExposure = e.get();
        job->m_iLeft = 3;
        job->m_iTop = 2;
        job->m_iRight = 10;  // 7 wide
        job->m_iBottom = 7;  // 5 high
        group.Run();
        ASSERT_EQ(e->m_iWidth, 7);
        ASSERT_EQ(e->m_iHeight, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const size_t src = size_t(y + 2) * 13 + x + 3;
                const size_t dst = size_t(y) * 7 + x;
                ASSERT_EQ(e->m_pImage[dst * 3 + 1], before.image[src * 3 + 1]);
                ASSERT_EQ(e->m_pDeGhostMap[dst], before.map[src]);
            }
        // The preview is smaller than before, so its buffer stays; without the
        // rebuild it still holds the old preview pixels.
        const size_t previewValues = size_t(e->m_iPreviewWidth) * e->m_iPreviewHeight * 3;
        const bool previewKept =
            std::equal(e->m_pPreviewImage, e->m_pPreviewImage + previewValues, before.preview.begin());
        EXPECT_EQ(previewKept, !rebuild);
    }
}

TEST_F(AlignmentThreadJobs, PreviewJobsResampleImageAndDeGhostMap)
{
    for (const int code : {JOB_UPDATE_PREVIEW, JOB_REBUILD_PREVIEW}) {
        // A preview of the full size is a plain copy of the full buffers.
        std::unique_ptr<CExposure> e = patternExposure(9, 7, 9, 7, 5);
        ASSERT_TRUE(e);
        CAlignmentThreadGroup group(1);
        group.AddJob(code)->m_pExposure = e.get();
        group.Run();
        EXPECT_EQ(0, std::memcmp(e->m_pPreviewImage, e->m_pImage, size_t(9) * 7 * 6)) << code;
        EXPECT_EQ(0, std::memcmp(e->m_pPreviewDeGhostMap, e->m_pDeGhostMap, size_t(9) * 7 * 2)) << code;
    }
    // Halving a constant image keeps it constant.
    std::unique_ptr<CExposure> e = patternExposure(10, 6, 5, 3, 0);
    ASSERT_TRUE(e);
    std::fill(e->m_pImage, e->m_pImage + 10 * 6 * 3, uint16_t(4321));
    std::fill(e->m_pDeGhostMap, e->m_pDeGhostMap + 10 * 6, int16_t(-300));
    CAlignmentThreadGroup group(1);
    group.AddJob(JOB_UPDATE_PREVIEW)->m_pExposure = e.get();
    group.Run();
    for (int i = 0; i < 5 * 3; ++i) {
        EXPECT_EQ(e->m_pPreviewImage[i * 3], 4321);
        EXPECT_EQ(e->m_pPreviewDeGhostMap[i], -300);
    }
}

TEST_F(AlignmentThreadJobs, TurnJobsActOnFullAndPreviewBuffers)
{
    struct Case
    {
        int code;
        int w, h;                                // size afterwards
        int (*source)(int x, int y, int w, int h);  // index into the 5 x 3 original
    };
    // Original 5 wide, 3 high; (x, y) afterwards reads the returned source index.
    const Case cases[] = {
        {JOB_MIRROR, 5, 3, [](int x, int y, int w, int) { return y * 5 + (w - 1 - x); }},
        {JOB_FLIP, 5, 3, [](int x, int y, int, int h) { return (h - 1 - y) * 5 + x; }},
        // Counter-clockwise: new (x, y) came from old (4 - y, x).
        {JOB_ROTATE_LEFT, 3, 5, [](int x, int y, int, int) { return x * 5 + (4 - y); }},
        // Clockwise: new (x, y) came from old (y, 2 - x).
        {JOB_ROTATE_RIGHT, 3, 5, [](int x, int y, int, int) { return (2 - x) * 5 + y; }},
    };
    for (const Case &c : cases) {
        std::unique_ptr<CExposure> e = patternExposure(5, 3, 5, 3, 2);
        ASSERT_TRUE(e);
        const ExposureBytes before = bytesOf(*e);
        CAlignmentThreadGroup group(1);
        group.AddJob(c.code)->m_pExposure = e.get();
        group.Run();
        ASSERT_EQ(e->m_iWidth, c.w) << c.code;
        ASSERT_EQ(e->m_iHeight, c.h) << c.code;
        ASSERT_EQ(e->m_iPreviewWidth, c.w) << c.code;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const size_t src = size_t(c.source(x, y, c.w, c.h));
                const size_t dst = size_t(y) * c.w + x;
                EXPECT_EQ(e->m_pImage[dst * 3 + 2], before.image[src * 3 + 2]) << c.code;
                EXPECT_EQ(e->m_pDeGhostMap[dst], before.map[src]) << c.code;
                EXPECT_EQ(e->m_pPreviewImage[dst * 3], before.preview[src * 3]) << c.code;
                EXPECT_EQ(e->m_pPreviewDeGhostMap[dst], before.previewMap[src]) << c.code;
            }
    }
}

TEST_F(AlignmentThreadJobs, BlurMapJobBlursInPlaceWithTheEdgeRuleOfThePanoramaFlag)
{
    const int w = 16, h = 4;
    Params params{};
    params.p[kBlurRowSize][0] = 4.0f;
    params.p[kBlurRowPasses][0] = 1.0f;
    std::vector<int16_t> plain, seamless;
    const int previous = MP_UI_GetDeGhostPanorama();
    for (const int panorama : {0, 1}) {
        MP_UI_SetDeGhostPanorama(panorama);
        // A step at the left edge: a wrap-around blur mixes in the far right
        // column, an edge-repeating one does not.
        std::vector<int16_t> map(size_t(w) * h, 0);
        for (int y = 0; y < h; ++y)
            map[size_t(y) * w] = 8000;
        std::vector<int16_t> expected(map.size());
        if (panorama == 1)
            MP_BlurShortBufferSeamless(w, h, map.data(), expected.data(), 2, 2, &params);
        else
            MP_BlurShortBuffer(w, h, map.data(), expected.data(), 2, 2, &params);
        CAlignmentThreadGroup group(1);
        CAlignmentThread *job = group.AddJob(JOB_BLUR_MAP);
        job->m_pMap = map.data();
        job->m_iWidth = w;
        job->m_iHeight = h;
        job->m_pParams = &params;
        group.Run();
        EXPECT_EQ(map, expected) << panorama;
        (panorama ? seamless : plain) = map;
    }
    MP_UI_SetDeGhostPanorama(previous);
    EXPECT_EQ(plain[size_t(w) - 1], 0);
    EXPECT_NE(seamless[size_t(w) - 1], 0);
}

TEST_F(AlignmentThreadJobs, LoadBitmapJobUsesTheInstalledLoader)
{
    FIBITMAP *made = FreeImage_Allocate(3, 2, 24);
    ASSERT_NE(made, nullptr);
    QString seenPath;
    const SExposureServices previous = GetExposureServices();
    SExposureServices services = previous;
    services.loadImage = [&](const QString &path, float *luminance) -> FIBITMAP * {
        seenPath = path;
        if (luminance)
            *luminance = 0.25f;
        return made;
    };
    SetExposureServices(services);
    float luminance = 0.0f;
    {
        CAlignmentThreadGroup group(2);
        CAlignmentThread *job = group.AddJob(JOB_LOAD_BITMAP);
        job->m_sPath = QStringLiteral("/photos/a b.tif");
        job->m_pLuminanceOut = &luminance;
        group.Run();
        EXPECT_EQ(job->m_pBitmapOut, made);
    }
    EXPECT_EQ(seenPath, QStringLiteral("/photos/a b.tif"));
    EXPECT_EQ(luminance, 0.25f);
    FreeImage_Unload(made);

    // Without a loader nothing is loaded.
    services.loadImage = nullptr;
    SetExposureServices(services);
    {
        CAlignmentThreadGroup group(1);
        CAlignmentThread *job = group.AddJob(JOB_LOAD_BITMAP);
        job->m_sPath = QStringLiteral("/photos/x.jpg");
        group.Run();
        EXPECT_EQ(job->m_pBitmapOut, nullptr);
    }
    SetExposureServices(previous);
}

} // namespace
