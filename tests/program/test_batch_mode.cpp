// The program's batch mode: the nine shared photographs as single images
// become nine 16-bit TIFF files named as the batch window names them, and a
// switch the program does not know ends it with exit code 2.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include "program/batch_mode.h"
#include "program/startup_hooks.h"
#include "tests/common/test_env.h"
#include "tests/program/program_stage.h"

namespace {

const QString kProgramFolder = QStringLiteral(TV_SOURCE_DIR "/resources/data");

TEST(BatchMode, NinePhotographsAsSingleImagesBecomeNineTiffFiles)
{
    ProgramStage::initEngineOnce();
    const QString source = TestEnv::makeTempDir(QStringLiteral("batch_mode_in"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("batch_mode_out"));
    QStringList expected;
    for (const char *scene : {"Flowers", "OldHouse", "SeaRock"})
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("%1%2").arg(QString::fromLatin1(scene)).arg(n);
            ASSERT_TRUE(QFile::copy(TestEnv::testDataDir() + QStringLiteral("/brackets/%1/%2.jpg")
                                                                 .arg(QString::fromLatin1(scene), name),
                                    source + QLatin1Char('/') + name + QStringLiteral(".jpg")));
            expected << name + QStringLiteral(".tiff");
        }
    QStringList lines;
    const int code = RunBatchModeArguments({QStringLiteral("-batch"), source, target, QStringLiteral("-grouping"),
                                            QStringLiteral("single"), QStringLiteral("-format"),
                                            QStringLiteral(".tiff")},
                                           QDir::currentPath(), kProgramFolder,
                                           [&](const QString &line) { lines << line; });
    InstallStartupHooks();
    EXPECT_EQ(code, 0) << lines.join('\n').toStdString();
    expected.sort();
    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), expected);
    FIBITMAP *written = FreeImage_Load(FIF_TIFF, (target + QStringLiteral("/Flowers2.tiff")).toUtf8().constData(), 0);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(written), FIT_RGB16);
    EXPECT_EQ(FreeImage_GetWidth(written), 1080u);
    EXPECT_EQ(FreeImage_GetHeight(written), 720u);
    FreeImage_Unload(written);
}

TEST(BatchMode, AnUnknownSwitchEndsWithExitCodeTwo)
{
    QStringList lines;
    const int code = RunBatchModeArguments({QStringLiteral("-batch"), QStringLiteral("a"), QStringLiteral("b"),
                                            QStringLiteral("-quick")},
                                           QDir::currentPath(), kProgramFolder,
                                           [&](const QString &line) { lines << line; });
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("-quick")));
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("-grouping")));
}

} // namespace
