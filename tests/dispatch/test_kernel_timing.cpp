// Per-kernel device timing: the start counter of "kernel.ini", the flags it
// keeps (those of the declared kernels) and the rule that decides between CPU
// and device.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <iterator>

#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "tests/support/opencl_test_support.h"

namespace {

// Drives OpenCLManager through a real settings file and checks which CPU-only flags and which
// start counter survive. The flags live outside the managers, so the fixture deletes the file and
// zeroes the flags before and after each test. A round trip writes through one manager, clears the
// flags and reads through another, so a flag that is 1 again came from the file. When
// readKernelSettings returns false, the caller is expected to measure and then call
// writeKernelSettings. The cpuWins rule is a static function and is checked from a table without
// the fixture.
class KernelSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(OpenCLManager::kernelSettingsPath());
        clearFlags();
    }
    void TearDown() override
    {
        QFile::remove(OpenCLManager::kernelSettingsPath());
        clearFlags();
    }
    static void clearFlags()
    {
        for (const char *k : MP_StoredCPUFlagKernelNames())
            MP_UI_SetKernelCPUOnlyFlag(k, 0);
    }
    // The zeros go in first and the flagged names overwrite them, so the order of the two loops
    // matters. The QSettings object writes its pending values when it is destroyed at the end of
    // the function, before a manager reads the file.
    static void writeFile(unsigned loaded, std::initializer_list<const char *> flagged)
    {
        QSettings s(OpenCLManager::kernelSettingsPath(), QSettings::IniFormat);
        s.setValue("forceCPU_MP_loaded", loaded);
        for (const char *k : MP_StoredCPUFlagKernelNames())
            s.setValue(QStringLiteral("forceCPU_") + k, 0);
        for (const char *k : flagged)
            s.setValue(QStringLiteral("forceCPU_") + k, 1);
    }
    static unsigned fileValue(const char *key)
    {
        QSettings s(OpenCLManager::kernelSettingsPath(), QSettings::IniFormat);
        // The fallback 999 tells a missing key apart from a stored 0 or 1.
        return s.value(key, 999u).toUInt();
    }
};

} // namespace

TEST_F(KernelSettings, FileLivesInThePerUserFolder)
{
    EXPECT_TRUE(OpenCLManager::kernelSettingsPath().endsWith("/Tavorin Vantix 1/kernel.ini"));
    EXPECT_TRUE(OpenCLManager::kernelSettingsPath().startsWith(QDir::homePath()));
}

TEST_F(KernelSettings, MissingFileMeansMeasure)
{
    OpenCLManager m;
    EXPECT_FALSE(m.readKernelSettings());
}

TEST_F(KernelSettings, EveryTwentiethStartMeasuresAgain)
{
    struct Case
    {
        unsigned stored;
        bool read;
        unsigned counterAfter;  // in memory and, when read, in the file
    };
    // A stored 18 is read and becomes 19. A stored 19 would reach 20, so the read is refused and
    // the counter restarts at 0. The 25 shows that values beyond the limit are refused too.
    const Case cases[] = {{0, true, 1}, {1, true, 2}, {18, true, 19}, {19, false, 0}, {25, false, 0}};
    for (const Case &c : cases) {
        // A case that was read leaves flags at 1, which would spoil the zero checks of the next
        // case.
        clearFlags();
        writeFile(c.stored, {"MP_calcPixelReExposePicture", "MP_calcPixelDeNoiseLumHD", "MP_calcPixelHDRlinear"});
        OpenCLManager m;
        EXPECT_EQ(c.read, m.readKernelSettings()) << c.stored;
        EXPECT_EQ(c.counterAfter, m.loadedCounter()) << c.stored;
        if (c.read) {
            EXPECT_EQ(c.counterAfter, fileValue("forceCPU_MP_loaded")) << c.stored;
            EXPECT_EQ(1, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelReExposePicture"));
            EXPECT_EQ(1, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelDeNoiseLumHD"));
            EXPECT_EQ(0, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelColorIntensity"));
            // The HDR flags are never read.
            EXPECT_EQ(0, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelHDRlinear"));
        } else {
            // A refused read leaves the file untouched; the counter on disk changes when the
            // settings are written.
            EXPECT_EQ(c.stored, fileValue("forceCPU_MP_loaded")) << c.stored;
            EXPECT_EQ(0, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelReExposePicture"));
            // The measurement that follows writes the counter as 0.
            m.writeKernelSettings();
            EXPECT_EQ(0u, fileValue("forceCPU_MP_loaded")) << c.stored;
        }
    }
}

TEST_F(KernelSettings, MeasuredFlagsAreWrittenAndReadBack)
{
    OpenCLManager writer;
    MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelSharpen", 1);
    MP_UI_SetKernelCPUOnlyFlag("MP_calcPixelHDLumSharpen", 1);
    writer.writeKernelSettings();
    EXPECT_EQ(0u, fileValue("forceCPU_MP_loaded"));
    EXPECT_EQ(1u, fileValue("forceCPU_MP_calcPixelSharpen"));
    EXPECT_EQ(0u, fileValue("forceCPU_MP_calcPixelDeNoiseMedian"));
    // The HDR keys are written as 0 although their flags are not read back. A missing key would
    // give 999 here.
    for (const char *k : {"MP_calcPixelHDRlumentropy", "MP_calcPixelHDRlumrgb", "MP_calcPixelHDRlinear",
                          "MP_calcPixelHDRloglinear", "MP_calcPixelHDRquadriclinear", "MP_calcPixelHDRsatlig"})
        EXPECT_EQ(0u, fileValue((QByteArray("forceCPU_") + k).constData())) << k;

    clearFlags();
    OpenCLManager reader;
    EXPECT_TRUE(reader.readKernelSettings());
    EXPECT_EQ(1, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelSharpen"));
    EXPECT_EQ(1, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelHDLumSharpen"));
    EXPECT_EQ(1, MP_UI_KernelIsCPUOnly("MP_calcPixelHDLumSharpen"));
    EXPECT_EQ(0, MP_UI_GetKernelCPUOnlyFlag("MP_calcPixelDeNoiseMedian"));
    // The successful read counted this start: the 0 that the writer stored is now 1.
    EXPECT_EQ(1u, fileValue("forceCPU_MP_loaded"));
}

TEST_F(KernelSettings, FirstStartMeasuresAndWritesEveryKey)
{
    TV_REQUIRE_POCL();
    cltest::EngineStateGuard guard;
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, cltest::poclLimit());
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_SetKernelTable(nullptr, 0);  // no drivers: the runs only pass through the entry
    ASSERT_FALSE(m->readKernelSettings());
    testing::internal::CaptureStdout();
    m->compareKernelSpeeds();
    m->writeKernelSettings();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("Checking kernel specific execution speeds"));
    EXPECT_NE(std::string::npos, out.find("Time Buffercopy: "));
    EXPECT_NE(std::string::npos, out.find("MP_calcPixelDeNoiseLumHD --> "));
    EXPECT_EQ(0, MP_UI_GetCalcForceMode());
    EXPECT_EQ(1, MP_UI_GetDebugOutput());

    QSettings s(OpenCLManager::kernelSettingsPath(), QSettings::IniFormat);
    // The exact count catches a stray key as well as a missing one.
    EXPECT_EQ(int(1 + MP_StoredCPUFlagKernelNames().size()), s.allKeys().size()); // the counter and each flag
    EXPECT_EQ(0u, s.value("forceCPU_MP_loaded", 999u).toUInt());
    for (const char *k : MP_StoredCPUFlagKernelNames()) {
        const unsigned v = s.value(QStringLiteral("forceCPU_") + k, 999u).toUInt();
        // Which side wins depends on the machine, so just the range is checked; a missing key
        // fails with 999.
        EXPECT_LE(v, 1u) << k;
    }
    // These two kernels share one verdict, whichever way the timing went.
    EXPECT_EQ(s.value("forceCPU_MP_calcPixelDeNoiseLumHD").toUInt(),
              s.value("forceCPU_MP_calcPixelHDLumSharpen").toUInt());
}

TEST(KernelTiming, CpuWinsBelow98PercentOfTheDeviceTime)
{
    struct Case
    {
        double cpu, gpu, copy;
        bool cpuWins;
    };
    // Copy time counts against the CPU: 90 against 100 wins with a copy of 7 and loses with 9,
    // while a copy of -3 lets even 100 against 100 win. A device time of 0 cannot be beaten.
    const Case cases[] = {
        {97.0, 100.0, 0.0, true},  {99.0, 100.0, 0.0, false}, {90.0, 100.0, 7.0, true},
        {90.0, 100.0, 9.0, false}, {100.0, 100.0, -3.0, true},
        {10.0, 0.0, 0.0, false},
        // 0.98 itself: the constant is the single-precision 0.98, slightly above.
        {98.0, 100.0, 0.0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.cpuWins, OpenCLManager::cpuWins(c.cpu, c.gpu, c.copy)) << c.cpu << "/" << c.gpu << "+" << c.copy;
}
