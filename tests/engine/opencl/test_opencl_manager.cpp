// OpenCL manager: library loading, device limits, device set-up on PoCL and
// the device program built from its resource.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <QCryptographicHash>
#include <QFile>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "tests/support/opencl_test_support.h"

using cltest::EngineStateGuard;

TEST(OpenCLManager, InitialisesTheOpenCLCpuDeviceInMode2)
{
    TV_REQUIRE_POCL();
    // A limit of 0 is what a failed or refused device leaves behind, so a usable one must be above
    // it.
    EXPECT_GT(cltest::poclLimit(), 0.0);
    EXPECT_TRUE(m->hasContext(MP_CALCMODE_OPENCL_CPU));
    EXPECT_TRUE(m->programBuilt(MP_CALCMODE_OPENCL_CPU));
    EXPECT_TRUE(m->versionString().startsWith(QStringLiteral("OpenCL C"))) << m->versionString().toStdString();
}

TEST(OpenCLManager, GpuModeFailsCleanlyWithoutAGpu)
{
    TV_REQUIRE_POCL();
    EngineStateGuard guard;
    OpenCLManager other;
    ASSERT_TRUE(other.loadLibrary());
    cl_platform_id platform = nullptr;
    cl_device_id gpu = nullptr;
    cl_uint n = 0;
    other.api().clGetPlatformIDs(1, &platform, &n);
    // Only the first platform is asked. A GPU there would let the set-up succeed, and the failure
    // could not be tested.
    if (other.api().clGetDeviceIDs(platform, CL_DEVICE_TYPE_GPU, 1, &gpu, &n) == CL_SUCCESS)
        GTEST_SKIP() << "this machine has a GPU";
    // Capturing starts after the possible skip, because GTEST_SKIP returns from the test and would
    // leave the capture open.
    testing::internal::CaptureStdout();
    EXPECT_EQ(-1, other.setMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU));
    // Failure is reported by the return value and also stored as a limit of 0.
    EXPECT_EQ(0.0, MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU));
    EXPECT_EQ(-1, other.init(MP_CALCMODE_OPENCL_GPU));
    const std::string out = testing::internal::GetCapturedStdout();
    // The text ends at the opening bracket, so the test does not depend on which status the driver
    // returns.
    EXPECT_NE(std::string::npos, out.find("ERROR checkErr: clGetDeviceIDs ("));
    EXPECT_FALSE(other.hasContext(MP_CALCMODE_OPENCL_GPU));
}

TEST(OpenCLManager, MissingLibraryIsReported)
{
    OpenCLManager other;
    testing::internal::CaptureStdout();
    // The list names the libraries to try, and this one does not exist.
    EXPECT_FALSE(other.loadLibrary(QStringList{QStringLiteral("libTavorinNoSuchOpenCL.so.7")}));
    const std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared, so nothing else may be printed. The message says OpenCL.dll
    // whatever name was tried.
    EXPECT_EQ("OpenCL.dll could not be loaded\n", out);
    EXPECT_FALSE(other.isLibraryLoaded());
    // Set-up on top of a missing library fails without touching OpenCL.
    EngineStateGuard guard;
    testing::internal::CaptureStdout();
    EXPECT_EQ(-1, other.setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU));
    EXPECT_EQ(-1, other.init(MP_CALCMODE_OPENCL_CPU));
    // The text is not checked here, but the call is needed to end the capture.
    testing::internal::GetCapturedStdout();
}

TEST(OpenCLManager, LoadingReportsEachEntryPoint)
{
    TV_REQUIRE_POCL();
    OpenCLManager other;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(other.loadLibrary());
    const std::string out = testing::internal::GetCapturedStdout();
    // Position 0 means that the load message comes before any entry point is reported.
    EXPECT_EQ(0u, out.find("OpenCL.dll loaded\n"));
    const char *first[] = {"clGetPlatformIDs", "clGetPlatformInfo", "clGetDeviceIDs"};
    size_t pos = 0;
    for (const char *name : first) {
        // Each search starts where the last match was found, so the names must appear in this
        // order. The trailing space stops a longer name with the same beginning from matching.
        pos = out.find(std::string("SUCCESS checkFuncPtr: ") + name + " ", pos);
        EXPECT_NE(std::string::npos, pos) << name;
    }
    EXPECT_NE(std::string::npos, out.find("SUCCESS checkFuncPtr: clFinish "));
    EXPECT_NE(nullptr, other.api().clReleaseEvent);
}

TEST(OpenCLManager, RefusesOpenCL10Devices)
{
    struct Case
    {
        const char *version;
        bool refused;
    };
    // Version 1.0 is refused with or without a vendor suffix. The cut-off "OpenCL 1." and the
    // empty text are accepted: only a recognised 1.0 counts as too old.
    const Case cases[] = {
        {"OpenCL 1.0 CUDA", true}, {"OpenCL 1.0", true},  {"OpenCL 1.1 ATI", false},
        {"OpenCL 1.2 ", false},    {"OpenCL 3.0 PoCL", false}, {"OpenCL 1.", false}, {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.refused, OpenCLManager::isRefusedDeviceVersion(c.version)) << c.version;
}

TEST(OpenCLManager, DeviceLimitIsMaxAllocationLess128KiB)
{
    EngineStateGuard guard;
    EXPECT_EQ(0, OpenCLManager::storeDeviceMemLimit(MP_CALCMODE_OPENCL_GPU, "OpenCL 1.2 X", cl_ulong(1) << 30));
    // 2^30 is 1073741824; less 128 * 1024 = 131072 that leaves 1073610752.
    EXPECT_EQ(1073610752.0, MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU));
    // Sizes beyond 32 bits stay exact.
    EXPECT_EQ(0, OpenCLManager::storeDeviceMemLimit(MP_CALCMODE_OPENCL_CPU, "OpenCL 3.0", cl_ulong(6) << 30));
    // 6 * 2^30 does not fit in 32 bits, so a narrowed size would show here. A double holds whole
    // numbers of this size exactly, which allows the plain comparison.
    EXPECT_EQ(6442450944.0 - 131072.0, MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU));
    // The device offers 1 GiB, but its version is refused. The call must also overwrite the limit
    // stored just before with 0, so that no stale value remains.
    EXPECT_EQ(-1, OpenCLManager::storeDeviceMemLimit(MP_CALCMODE_OPENCL_CPU, "OpenCL 1.0 old", cl_ulong(1) << 30));
    EXPECT_EQ(0.0, MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU));
}

TEST(OpenCLManager, TheJoinedProgramResourceIsTheRecordedText)
{
    // The build joins the device program from the parts beside the operator
    // families. Its text is the one the device twins were checked with, byte
    // for byte: a part moved, dropped or edited shows here. After a deliberate
    // change of the device source, record the new size and hash.
    QFile cl(QStringLiteral(":/kernels/MP_calc.cl"));
    ASSERT_TRUE(cl.open(QIODevice::ReadOnly));
    const QByteArray text = cl.readAll();
    EXPECT_EQ(56165, text.size());
    // The hash covers the raw bytes, so even a changed line ending or trailing space alters it.
    EXPECT_EQ("617811820ba470cd91d4e6b182b07d28fdcb1bdca9558b397fdc5fff53648ca0",
              QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().toStdString());
    EXPECT_TRUE(text.startsWith("// Device program of the engine"));
    EXPECT_TRUE(text.endsWith("#endif // CL_COMPILE_ALG_FOCUS\n"));
}

TEST(OpenCLManager, ResourceIsCompiledIntoTheProgram)
{
    bool ok = false;
    const QByteArray text = OpenCLManager::readProgramResource(&ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(text.contains("typedef struct Params"));
    // The slashes are part of the match: the resource must carry this switch commented out.
    EXPECT_TRUE(text.contains("//#define CL_COMPILE_ALG_TONEMAPPING"));
    EXPECT_TRUE(text.contains("#define MP_KERNELSTRIPE_HEIGHT 500"));
}

TEST(OpenCLManager, FailingBuildPrintsTheBuildLog)
{
    TV_REQUIRE_POCL();
    bool ok = false;
    const QByteArray resource = OpenCLManager::readProgramResource(&ok);
    ASSERT_TRUE(ok);
    // The added kernel is well formed except for one undeclared name. The rest of the source stays
    // valid, so the build fails for this reason alone and the log must mention that name.
    const QByteArray broken = resource + "\n__kernel void broken(__global int* p) { p[0] = undeclared_name; }\n";
    cl_program program = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(-1, m->buildProgram(MP_CALCMODE_OPENCL_CPU, OpenCLManager::programSource(broken), &program));
    const std::string out = testing::internal::GetCapturedStdout();
    // -11 is OpenCL's CL_BUILD_PROGRAM_FAILURE, which means the source reached the compiler and
    // was rejected there.
    EXPECT_NE(std::string::npos, out.find("ERROR checkBuildErr: clBuildProgram (-11)")) << out;
    EXPECT_NE(std::string::npos, out.find("undeclared_name")) << out;
    // A program object can exist although its build failed; the test then has to release it.
    if (program)
        m->api().clReleaseProgram(program);
}

TEST(OpenCLManager, CheckErrPrintsNameAndStatus)
{
    OpenCLManager other;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(other.checkErr(0, "nothing"));
    EXPECT_FALSE(other.checkErr(-5, "clCreateBuffer"));
    // The exact comparison spans both calls, so the successful one with status 0 must print
    // nothing.
    EXPECT_EQ("ERROR checkErr: clCreateBuffer (-5)\n", testing::internal::GetCapturedStdout());
}

TEST(OpenCLManager, PixelPerKernelPackIs8192)
{
    EngineStateGuard guard;
    // Starting from 5 shows that the 8192 read below was set by calcPixelPerKernelPack() and was
    // not there already.
    MP_UI_SetMaxPixelPerKernelPack(5);
    OpenCLManager other;
    testing::internal::CaptureStdout();
    other.calcPixelPerKernelPack();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(8192, MP_UI_GetMaxPixelPerKernelPack());
    EXPECT_NE(std::string::npos, out.find("MaxPixelPerKernelPack: 8192\n"));
}
