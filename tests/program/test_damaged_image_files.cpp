// Damaged image files whose decoders abort (JPEG-XR: a failed assertion in
// the JPEG-XR library) or loop for good at the end of their data (IFF, XBM,
// and an EXR already in its header): the window's open refuses each with its
// load message and goes on working, and the batch skips each and writes the
// other files. The decoders run in the decoder process, which is killed at
// its time limit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <mutex>

#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "exposure/exposure_services.h"
#include "mainwindow/HDRMainWindow.h"
#include "program/batch_mode.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

struct SDamagedFile
{
    const char *fixture;  // in tests/exposure/data/damaged/
    const char *name;     // the name it is opened under
};

// The JPEG-XR file's orientation field holds 8, one past the last: the
// library asserts. Formats are found by their content under any name (the
// batch reads no ".xbm" names: the XBM file comes as a PICT one).
const SDamagedFile kDamaged[] = {
    {"orientation.jxr", "orientation.jxr"},
    {"orientation.jxr", "Urlaub 2019.jpg"},
    {"bmhd_only.iff", "bmhd_only.iff"},
    {"two_bytes.xbm", "two_bytes.pct"},
    {"renamed_channels.exr", "renamed_channels.exr"},
};

const char *const kPhoto = "/brackets/Flowers/Flowers1.jpg";

QString copyFixture(const SDamagedFile &file, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + QString::fromUtf8(file.name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TV_SOURCE_DIR "/tests/exposure/data/damaged/") +
                                QString::fromLatin1(file.fixture),
                            target));
    return target;
}

TEST(DamagedImageFiles, TheWindowRefusesEachWithItsLoadMessageAndGoesOn)
{
    ProgramStage::installQuietProgram();
    std::unique_ptr<HDRMainWindow> window = ProgramStage::makeWindow();
    HDRMainWindow::s_messageBox = [](int, const QString &, const QString &, const QString &, const QString &) {
        return 0;
    };
    std::mutex lock;
    QStringList errors;
    SExposureServices services = GetExposureServices();
    services.report = [&](int, const QString &text, int severity, float) {
        std::lock_guard<std::mutex> guard(lock);
        if (severity == 2)
            errors << text;
    };
    SetExposureServices(services);
    const QString folder = TestEnv::makeTempDir(QStringLiteral("damaged_open"));
    for (const SDamagedFile &file : kDamaged) {
        SCOPED_TRACE(file.name);
        errors.clear();
        const QString damaged = copyFixture(file, folder);
        window->loadExposureLatitudeFromAction({damaged});
        EXPECT_TRUE(errors.contains(QString::fromUtf8(file.name) + QStringLiteral(": Datei konnte nicht geladen werden.")))
            << errors.join(QStringLiteral(" | ")).toStdString();
        // A file refused by the check leaves the photograph before it on screen.
        if (window->exposureSeries()) {
            for (const CExposure *e : window->exposureSeries()->m_exposures)
                EXPECT_NE(e->GetFilePath(), damaged);
        }
        // The window still opens a photograph.
        window->loadExposureLatitudeFromAction({TestEnv::testDataDir() + QString::fromLatin1(kPhoto)});
        ASSERT_NE(window->exposureSeries(), nullptr);
        EXPECT_EQ(window->exposureSeries()->m_exposures.size(), 1);
    }
    HDRMainWindow::s_messageBox = nullptr;
    window.reset();
    InstallStartupHooks();
}

TEST(DamagedImageFiles, TheBatchSkipsEachAndWritesTheOtherFiles)
{
    ProgramStage::initEngineOnce();
    for (const SDamagedFile &file : kDamaged) {
        SCOPED_TRACE(file.name);
        const QString source = TestEnv::makeTempDir(QStringLiteral("damaged_batch_in"));
        const QString target = TestEnv::makeTempDir(QStringLiteral("damaged_batch_out"));
        copyFixture(file, source);
        ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QString::fromLatin1(kPhoto), source + "/Flowers1.jpg"));
        QStringList lines;
        const int code = RunBatchModeArguments(
            {QStringLiteral("-batch"), source, target, QStringLiteral("-grouping"), QStringLiteral("single"),
             QStringLiteral("-format"), QStringLiteral(".tiff")},
            QDir::currentPath(), QStringLiteral(TV_SOURCE_DIR "/resources/data"),
            [&](const QString &line) { lines << line; });
        InstallStartupHooks();
        // One file skipped: the run reports a failure, having written the rest.
        EXPECT_EQ(code, 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(file.name) + QStringLiteral(": Datei übersprungen: kein lesbares Bild")))
            << lines.join('\n').toStdString();
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("Flowers1.tiff")});
    }
}

} // namespace
