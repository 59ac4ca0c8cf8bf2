// The series' project section: keys and data files written and read back,
// raw and through the codec (also when no thread can be started), and project
// folders that lie about sizes, hold short or damaged files or links.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtEndian>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "exposure/IProject.h"
#include "exposure/buffer_files.h"
#include "exposure/rgb48_codec.h"
#include "exposure/series_services.h"
#include "tests/common/test_env.h"
#include "tests/exposure/exposure_test_support.h"
#include "tests/exposure/series_test_support.h"
#include "tests/support/without_threads.h"

namespace {

const int kW = 37, kH = 23, kPW = 12, kPH = 8;

// Buffer compression, level and the save-mode hook for one test.
class ProjectSetup
{
public:
    ProjectSetup(int compression, int saveMode)
        : m_compression(MP_UI_GetBufferCompression()), m_previous(GetSeriesServices())
    {
        exptest::initEngine();
        MP_UI_SetBufferCompression(compression);
        SSeriesServices s = m_previous;
        s.saveMode = [saveMode] { return saveMode; };
        SetSeriesServices(s);
        folder = TestEnv::makeTempDir(QStringLiteral("seriesproject"));
        projectFile = folder + QStringLiteral("/p.TavorinProject");
        dataFolder = folder + QStringLiteral("/p.ostreldata");
        QDir().mkpath(dataFolder);
    }
    ~ProjectSetup()
    {
        MP_UI_SetBufferCompression(m_compression);
        SetSeriesServices(m_previous);
    }
    QString imageFile() const { return CExposureSeries::ImageDataPath(dataFolder, 0); }
    QString mapFile() const { return CExposureSeries::DeGhostDataPath(dataFolder, 0); }

    QString folder, projectFile, dataFolder;

private:
    int m_compression;
    SSeriesServices m_previous;
};

// A series of one master exposure with known pixels, saved into the setup
// (after adjust, when given, has changed the exposure).
std::unique_ptr<CExposureSeries> savedSeries(ProjectSetup &setup,
                                             const std::function<void(CExposure *)> &adjust = {})
{
    auto series = std::make_unique<CExposureSeries>();
    CExposure *e = seriestest::makeExposure(3, kW, kH, kPW, kPH, 0.37f);
    e->m_sFileName = QStringLiteral("a.jpg");
    e->m_sFilePath = QStringLiteral("/photos/a.jpg");
    e->m_bMaster = true;
    e->m_bDark = true;
    e->m_fGlobalWeight = 0.25f;
    e->m_fExposureValue = 0.75f;
    if (adjust)
        adjust(e);
    seriestest::appendToSeries(*series, e);
    series->m_pMaster = e;
    QSettings settings(setup.projectFile, QSettings::IniFormat);
    series->SaveProject(&settings, setup.dataFolder);
    settings.sync();
    return series;
}

std::unique_ptr<CExposureSeries> loadedSeries(ProjectSetup &setup)
{
    auto series = std::make_unique<CExposureSeries>();
    QSettings settings(setup.projectFile, QSettings::IniFormat);
    series->LoadProject(&settings, setup.dataFolder);
    return series;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool allZero(const uint16_t *p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

TEST(SeriesProject, RawFilesHoldTheExactBuffersAndLoadBack)
{
    exptest::ServiceRecorder recorder(false);
    ProjectSetup setup(0, 8);
    auto saved = savedSeries(setup);
    const CExposure *s = saved->m_exposures[0];
    EXPECT_TRUE(recorder.texts(0).contains(QStringLiteral("Projekt gespeichert")));

    // Compression off: w x h x 6 bytes of raw RGB48 and w x h x 2 of the map.
    const QByteArray image = fileBytes(setup.imageFile());
    ASSERT_EQ(image.size(), kW * kH * 6);
    EXPECT_EQ(std::memcmp(image.constData(), s->m_pImage, size_t(image.size())), 0);
    const QByteArray map = fileBytes(setup.mapFile());
    ASSERT_EQ(map.size(), kW * kH * 2);
    EXPECT_EQ(std::memcmp(map.constData(), s->m_pDeGhostMap, size_t(map.size())), 0);

    // Without Dark and Flat keys both flags read false.
    {
        QSettings settings(setup.projectFile, QSettings::IniFormat);
        EXPECT_EQ(settings.value("ExposureSeries/Size").toInt(), 1);
        EXPECT_EQ(settings.value("Exposure0000/FilePath").toString(), QStringLiteral("/photos/a.jpg"));
        settings.remove("Exposure0000/Dark");
    }
    auto loaded = loadedSeries(setup);
    ASSERT_EQ(loaded->m_exposures.size(), 1);
    const CExposure *l = loaded->m_exposures[0];
    EXPECT_EQ(loaded->m_pMaster, l);
    EXPECT_EQ(l->m_sFileName, QStringLiteral("a.jpg"));
    EXPECT_FALSE(l->m_bDark);
    EXPECT_FLOAT_EQ(l->m_fGlobalWeight, 0.25f);
    EXPECT_FLOAT_EQ(l->m_fExposureValue, 0.75f);
    EXPECT_FLOAT_EQ(l->m_fAvgLuminance, 0.37f);
    EXPECT_EQ(loaded->m_iPreviewWidth, kPW);
    EXPECT_EQ(std::memcmp(l->m_pImage, s->m_pImage, size_t(kW * kH * 6)), 0);
    EXPECT_EQ(std::memcmp(l->m_pDeGhostMap, s->m_pDeGhostMap, size_t(kW * kH * 2)), 0);
    // Previews rebuilt from the full image.
    EXPECT_FALSE(allZero(l->m_pPreviewImage, size_t(kPW * kPH * 3)));
    EXPECT_TRUE(recorder.texts(0).contains(QStringLiteral("Projekt geladen")));
    EXPECT_TRUE(recorder.texts(2).isEmpty());
}

// The file's own size goes with the exposure; a project without it (an older
// one, or an exposure whose size was never known) leaves it unknown.
TEST(SeriesProject, TheFilesOwnSizeComesBackWhenStored)
{
    exptest::ServiceRecorder recorder(false);
    ProjectSetup setup(0, 8);
    savedSeries(setup, [](CExposure *e) {
        e->m_iFileWidth = 6000;
        e->m_iFileHeight = 4000;
    });
    {
        auto loaded = loadedSeries(setup);
        ASSERT_EQ(loaded->m_exposures.size(), 1);
        EXPECT_EQ(loaded->m_exposures[0]->m_iFileWidth, 6000);
        EXPECT_EQ(loaded->m_exposures[0]->m_iFileHeight, 4000);
    }
    for (const QVariant &width : {QVariant(), QVariant(QStringLiteral("wide")), QVariant(-3)}) {
        {
            QSettings settings(setup.projectFile, QSettings::IniFormat);
            if (width.isValid())
                settings.setValue("Exposure0000/FileWidth", width);
            else
                settings.remove("Exposure0000/FileWidth");
        }
        auto loaded = loadedSeries(setup);
        ASSERT_EQ(loaded->m_exposures.size(), 1);
        EXPECT_EQ(loaded->m_exposures[0]->m_iFileWidth, 0) << width.toString().toStdString();
        EXPECT_EQ(loaded->m_exposures[0]->m_iFileHeight, 0);
    }
    // An exposure of unknown size writes no size.
    ProjectSetup unknown(0, 8);
    auto saved = savedSeries(unknown);
    QSettings settings(unknown.projectFile, QSettings::IniFormat);
    EXPECT_FALSE(settings.contains("Exposure0000/FileWidth"));
}

TEST(SeriesProject, CompressedSaveKeepsWhatALoadYields)
{
    exptest::ServiceRecorder recorder(false);
    ProjectSetup setup(1, 8);
    const std::unique_ptr<CExposure> before(seriestest::makeExposure(3, kW, kH, kPW, kPH));
    auto saved = savedSeries(setup);
    const CExposure *s = saved->m_exposures[0];
    // The codec is lossy: the image changed, but only a little.
    EXPECT_NE(std::memcmp(s->m_pImage, before->m_pImage, size_t(kW * kH * 6)), 0);
    // qCompress: the 4-byte big-endian count, then zlib.
    const QByteArray file = fileBytes(setup.imageFile());
    ASSERT_GT(file.size(), 4);
    EXPECT_EQ(qFromBigEndian<quint32>(file.constData()), quint32(kW * kH * 6));

    auto loaded = loadedSeries(setup);
    ASSERT_EQ(loaded->m_exposures.size(), 1);
    const CExposure *l = loaded->m_exposures[0];
    EXPECT_EQ(std::memcmp(l->m_pImage, s->m_pImage, size_t(kW * kH * 6)), 0);
    EXPECT_EQ(std::memcmp(l->m_pDeGhostMap, before->m_pDeGhostMap, size_t(kW * kH * 2)), 0);
    EXPECT_TRUE(recorder.texts(2).isEmpty());
}

TEST(SeriesProject, DamagedDataFilesLoadClearedAndReported)
{
    const QString canaryFolder = TestEnv::makeTempDir(QStringLiteral("canary"));
    const QString canary = canaryFolder + QStringLiteral("/canary.dat");
    const QByteArray canaryBytes(kW * kH * 6, char(0x55));
    writeBytes(canary, canaryBytes);

    struct Case
    {
        const char *name;
        int compression;
        std::function<void(const QString &)> damage;
        int keptBytes;  // leading bytes still taken from the file
    };
    const Case cases[] = {
        {"truncated CMap", 1, [](const QString &f) { writeBytes(f, fileBytes(f).left(40)); }, 0},
        {"truncated raw CMap", 0, [](const QString &f) { writeBytes(f, fileBytes(f).left(kW * kH * 6 - 7)); },
         kW * kH * 6 - 7},
        {"4 GB count", 1,
         [](const QString &f) { writeBytes(f, QByteArray("\xff\xff\xff\xff", 4) + fileBytes(f).mid(4)); }, 0},
        {"missing CMap", 1, [](const QString &f) { QFile::remove(f); }, 0},
        {"CMap links to a canary", 0,
         [&canary](const QString &f) {
             QFile::remove(f);
             QFile::link(canary, f);
         },
         0},
    };
    for (const Case &c : cases) {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(c.compression, 8);
        auto saved = savedSeries(setup);
        c.damage(setup.imageFile());
        auto loaded = loadedSeries(setup);
        ASSERT_EQ(loaded->m_exposures.size(), 1) << c.name;
        const CExposure *l = loaded->m_exposures[0];
        const auto *got = reinterpret_cast<const char *>(l->m_pImage);
        EXPECT_EQ(std::memcmp(got, saved->m_exposures[0]->m_pImage, size_t(c.keptBytes)), 0) << c.name;
        EXPECT_EQ(QByteArray(got + c.keptBytes, kW * kH * 6 - c.keptBytes),
                  QByteArray(kW * kH * 6 - c.keptBytes, '\0'))
            << c.name;
        // The de-ghost map file was not touched.
        EXPECT_EQ(std::memcmp(l->m_pDeGhostMap, saved->m_exposures[0]->m_pDeGhostMap, size_t(kW * kH * 2)), 0)
            << c.name;
        EXPECT_EQ(recorder.texts(2),
                  QStringList({QStringLiteral("Dateifehler: Eine Datei konnte nicht gelesen werden")}))
            << c.name;
        EXPECT_FALSE(recorder.texts(0).contains(QStringLiteral("Projekt geladen"))) << c.name;
    }
    EXPECT_EQ(fileBytes(canary), canaryBytes);
}

TEST(SeriesProject, ImplausibleSizesAreRefusedBeforeAllocating)
{
    struct Case
    {
        const char *name;
        int width, height, previewWidth, previewHeight;
        int size = 1;  // ExposureSeries/Size
    };
    const Case cases[] = {
        {"width 2^31-1", INT_MAX, kH, kPW, kPH},
        {"w x h x 6 above 2^31", 20000, 20000, kPW, kPH},
        {"preview wider than full", kW, kH, kW + 1, kPH},
        {"zero height", kW, 0, kPW, kPH},
        // Fits a data file's count, but lies above the loader's picture limit.
        {"18918 x 18918", 18918, 18918, kPW, kPH},
        // Plausible, but the data files hold pictures of another size.
        {"data files of another size", kW * 40, kH * 40, kPW, kPH},
        // An empty series loads without complaint whatever sizes it names.
        {"Size 0 with width 2^31-1", INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0},
    };
    for (const Case &c : cases) {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(0, 8);
        savedSeries(setup);
        {
            QSettings settings(setup.projectFile, QSettings::IniFormat);
            settings.setValue("ExposureSeries/Width", unsigned(c.width));
            settings.setValue("ExposureSeries/Height", unsigned(c.height));
            settings.setValue("ExposureSeries/WidthPrev", unsigned(c.previewWidth));
            settings.setValue("ExposureSeries/HeightPrev", unsigned(c.previewHeight));
            settings.setValue("ExposureSeries/Size", c.size);
        }
        auto loaded = loadedSeries(setup);
        EXPECT_TRUE(loaded->m_exposures.isEmpty()) << c.name;
        EXPECT_EQ(recorder.texts(2),
                  c.size == 0 ? QStringList() : QStringList({QStringLiteral("Projekt could not be loaded")}))
            << c.name;
    }
}

TEST(SeriesProject, CountsEmptySeriesAndUnwritableFolder)
{
    // Size 3 loads index 0 only and counts against 3.
    {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(1, 8);
        savedSeries(setup);
        QSettings(setup.projectFile, QSettings::IniFormat).setValue("ExposureSeries/Size", 3);
        auto loaded = loadedSeries(setup);
        EXPECT_EQ(loaded->m_exposures.size(), 1);
        bool seen = false;
        for (const exptest::Report &r : recorder.reports())
            if (r.text == QStringLiteral("Belichtungsreihenbild wird dekomprimiert ... 1/3")) {
                seen = true;
                EXPECT_FLOAT_EQ(r.fraction, 0.8f / 3.0f);
            }
        EXPECT_TRUE(seen);
    }
    // An empty series writes its six keys with Size 0 and removes old files.
    {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(0, 8);
        writeBytes(setup.imageFile(), "old");
        writeBytes(setup.mapFile(), "old");
        CExposureSeries empty;
        QSettings settings(setup.projectFile, QSettings::IniFormat);
        empty.SaveProject(&settings, setup.dataFolder);
        EXPECT_EQ(settings.allKeys().size(), 6);
        EXPECT_EQ(settings.value("ExposureSeries/Size").toInt(), 0);
        EXPECT_FALSE(QFile::exists(setup.imageFile()));
        EXPECT_FALSE(QFile::exists(setup.mapFile()));
        EXPECT_TRUE(recorder.texts(0).contains(QStringLiteral("Projekt gespeichert")));
    }
    // A synthetic exposure has no image file, only its de-ghost map.
    {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(1, 8);
        CExposureSeries series;
        CExposure *e = seriestest::makeExposure(3, kW, kH, kPW, kPH);
        e->m_bSynthetic = true;
        seriestest::appendToSeries(series, e);
        QSettings settings(setup.projectFile, QSettings::IniFormat);
        series.SaveProject(&settings, setup.dataFolder);
        EXPECT_FALSE(QFile::exists(setup.imageFile()));
        EXPECT_TRUE(QFile::exists(setup.mapFile()));
        EXPECT_TRUE(settings.value("Exposure0000/Synthetic").toBool());
        CExposureSeries loaded;
        loaded.LoadProject(&settings, setup.dataFolder);
        ASSERT_EQ(loaded.m_exposures.size(), 1);
        EXPECT_TRUE(loaded.m_exposures[0]->m_bSynthetic);
        EXPECT_TRUE(recorder.texts(2).isEmpty());
    }
    // A data folder that cannot be written: one file-error line for the job.
    {
        exptest::ServiceRecorder recorder(false);
        ProjectSetup setup(1, 8);
        setup.dataFolder += QStringLiteral("/missing");
        savedSeries(setup);
        EXPECT_EQ(recorder.texts(2),
                  QStringList({QStringLiteral("Dateifehler: Eine Datei konnte nicht geschrieben werden")}));
        EXPECT_FALSE(recorder.texts(0).contains(QStringLiteral("Projekt gespeichert")));
    }
}

TEST(SeriesProject, OnlyTheCurrentSeriesIsAParticipant)
{
    auto isRegistered = [](const IProject *p) {
        for (int i = 0; i < IProject::kSlotCount; ++i)
            if (IProject::Participant(i) == p)
                return true;
        return false;
    };
    auto first = std::make_unique<CExposureSeries>();
    EXPECT_TRUE(isRegistered(first.get()));
    {
        CExposureSeries second;
        EXPECT_EQ(g_pExposureSeries, &second);
        EXPECT_TRUE(isRegistered(&second));
        EXPECT_FALSE(isRegistered(first.get()));
    }
    first.reset();
    for (int i = 0; i < IProject::kSlotCount; ++i)
        EXPECT_EQ(IProject::Participant(i), nullptr);
}

const char *const kWithoutThreadsChild = "TV_TEST_EXPOSURE_FILES_WITHOUT_THREADS";

// The child part of the test below: an exposure saved and loaded in mode 8
// under an address-space limit that leaves no room for a thread's stack (the
// codec's block rows, the channel decoders and the map reader all run on the
// calling thread), then the same exposure saved and loaded with the limit
// lifted. Exit codes: 0 passed, 4 the save failed, 5 the load failed, 6 other
// file bytes, 7 other pixels or map values than with threads.
[[noreturn]] void saveAndLoadWithoutThreads()
{
    exptest::ServiceRecorder recorder(false);
    ProjectSetup setup(1, 8);
    // Enough block rows for the codec to split them over threads.
    const int w = 263, h = 135;
    std::unique_ptr<CExposure> limited(seriestest::makeExposure(5, w, h, 40, 30));
    std::unique_ptr<CExposure> threaded(seriestest::makeExposure(5, w, h, 40, 30));
    const QString imageFile = setup.imageFile(), mapFile = setup.mapFile();
    const QString threadedImageFile = setup.dataFolder + QStringLiteral("/threaded.dat");
    const QString threadedMapFile = setup.dataFolder + QStringLiteral("/threaded_map.dat");
    const size_t samples = size_t(w) * size_t(h) * 3;
    rlimit saved{};
    without_threads::limitAddressSpace(3u << 20, &saved);
    const int saveStatus = SaveExposureFiles(limited.get(), imageFile, mapFile, 8);
    std::memset(limited->m_pImage, 0xAB, samples * 2);
    std::memset(limited->m_pDeGhostMap, 0xAB, size_t(w) * size_t(h) * 2);
    const int loadStatus = saveStatus == 0 ? LoadExposureFiles(limited.get(), imageFile, mapFile, 8) : 1;
    setrlimit(RLIMIT_AS, &saved);
    if (saveStatus != 0)
        _exit(4);
    if (loadStatus != 0)
        _exit(5);
    if (SaveExposureFiles(threaded.get(), threadedImageFile, threadedMapFile, 8) != 0 ||
        LoadExposureFiles(threaded.get(), threadedImageFile, threadedMapFile, 8) != 0)
        _exit(8);
    if (fileBytes(imageFile) != fileBytes(threadedImageFile) || fileBytes(mapFile) != fileBytes(threadedMapFile))
        _exit(6);
    const bool same = std::memcmp(limited->m_pImage, threaded->m_pImage, samples * 2) == 0 &&
                      std::memcmp(limited->m_pDeGhostMap, threaded->m_pDeGhostMap, size_t(w) * size_t(h) * 2) == 0;
    _exit(same ? 0 : 7);
}

TEST(SeriesProject, Mode8SaveAndLoadRunOnTheCallingThreadWhenNoThreadStarts)
{
    TV_RUN_WITHOUT_THREADS(kWithoutThreadsChild, saveAndLoadWithoutThreads,
                           "4 save failed, 5 load failed, 6 other file bytes, 7 other pixels, "
                           "8 threaded round trip failed, 9 limit not set, 10 not started");
}

TEST(SeriesProject, PipelinedMode8LoadEqualsReadingThenDecoding)
{
    // Large enough for the planes to complete in separate inflate chunks, so
    // that channels are decoded while later planes still inflate.
    exptest::ServiceRecorder recorder(false);
    ProjectSetup setup(1, 8);
    const int w = 1601, h = 1203;
    std::unique_ptr<CExposure> e(seriestest::makeExposure(5, w, h, 40, 30));
    ASSERT_TRUE(e);
    ASSERT_EQ(SaveExposureFiles(e.get(), setup.imageFile(), setup.mapFile(), 8), 0);
    const std::vector<uint16_t> saved = seriestest::copyRGB48(e->m_pImage, w, h);

    std::memset(e->m_pImage, 0xAB, size_t(w) * h * 6);
    ASSERT_EQ(LoadExposureFiles(e.get(), setup.imageFile(), setup.mapFile(), 8), 0);
    EXPECT_EQ(seriestest::copyRGB48(e->m_pImage, w, h), saved);

    std::vector<uint16_t> direct(size_t(w) * h * 3);
    ASSERT_EQ(ReadBufferFile(direct.data(), int(direct.size() * 2), setup.imageFile()), 0);
    ASSERT_EQ(MP_DecodeRGB48Buffer(direct.data(), w, h, 8), 0);
    EXPECT_EQ(direct, saved);

    // Cut in the last plane: the planes decoded already are cleared again.
    QByteArray bytes = fileBytes(setup.imageFile());
    writeBytes(setup.imageFile(), bytes.left(bytes.size() - 50));
    EXPECT_EQ(LoadExposureFiles(e.get(), setup.imageFile(), setup.mapFile(), 8), 1);
    EXPECT_TRUE(allZero(e->m_pImage, size_t(w) * h * 3));
}
