// Shared set-up of the OpenCL tests (see the header).
#include "tests/support/opencl_test_support.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "operators/tone/local_contrast.h"

namespace cltest {

namespace {

OpenCLManager *g_manager = nullptr;
bool g_tried = false;
double g_limit = 0.0;
cl_program g_testProgram = nullptr;
int g_cpuCalls = 0;

// Each output channel mixes a different channel from the row reach above and the row reach below
// with its own centre value, so a wrong row offset or swapped channels show up in the result.
void twin(int width, int height, const uint16_t *src, uint16_t *dst, int reach)
{
    // The copy keeps the filter reading unmodified rows even when src and dst are the same memory.
    const std::vector<uint16_t> in(src, src + size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Rows outside the image repeat the edge row: with height 10 and reach 3, y = 1 gives up =
        // 0 and down = 4.
        const int up = std::clamp(y - reach, 0, height - 1);
        const int down = std::clamp(y + reach, 0, height - 1);
        for (int x = 0; x < width; ++x) {
            const uint16_t *u = &in[(size_t(up) * width + x) * 3];
            const uint16_t *c = &in[(size_t(y) * width + x) * 3];
            const uint16_t *d = &in[(size_t(down) * width + x) * 3];
            uint16_t *o = &dst[(size_t(y) * width + x) * 3];
            // The weights 1, 2, 1 sum to 4, so four times 65535 still fits 32 bits and the
            // quotient fits 16. The division truncates: 100 + 2 * 201 + 101 = 603 gives 150.
            o[0] = uint16_t((uint32_t(u[1]) + 2u * c[0] + d[2]) / 4u);
            o[1] = uint16_t((uint32_t(u[2]) + 2u * c[1] + d[0]) / 4u);
            o[2] = uint16_t((uint32_t(u[0]) + 2u * c[2] + d[1]) / 4u);
        }
    }
}

// Takes the reach from the parameter record, where localContrastParams stored it as a float, and
// counts the call for cpuCalls.
int testCpuDriver(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    ++g_cpuCalls;
    twin(width, height, src, dst, int(params->p[kTestReachRow][0]));
    return MP_SUCCESS;
}

// Static storage matters because the table is passed around by pointer and is used after
// installTestCpuTable has returned.
const MP_KernelTableRow kTestTable[] = {
    {"MP_calcPixelLocalContrast", testCpuDriver, nullptr, 0},
};

} // namespace

OpenCLManager *poclManager()
{
    // One attempt is made per process; after a failed load, later calls return the null g_manager
    // without trying again.
    if (g_tried)
        return g_manager;
    g_tried = true;
    auto *m = new OpenCLManager();
    if (!m->loadLibrary()) {
        delete m;
        return nullptr;
    }
    // setMaxMemAllocSize overwrites the engine's own limit for this mode. The new value is read
    // into g_limit before the old one is put back, so creating the manager leaves the setting as
    // the test had it.
    const double before = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
    EXPECT_EQ(0, m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU));
    g_limit = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU);
    EXPECT_EQ(0, m->init(MP_CALCMODE_OPENCL_CPU));
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, before);
    g_manager = m;
    return g_manager;
}

// Stays 0 until poclManager has loaded the library.
double poclLimit()
{
    return g_limit;
}

// Returns an empty array when the file cannot be opened, which testProgram reports as a test
// failure.
QByteArray testKernelsSource()
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/tests/engine/opencl/test_kernels.cl"));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

cl_program testProgram()
{
    // Only a program that was built is cached; after a failed build the next call builds again.
    if (g_testProgram)
        return g_testProgram;
    OpenCLManager *m = poclManager();
    if (!m)
        return nullptr;
    bool ok = false;
    const QByteArray resource = OpenCLManager::readProgramResource(&ok);
    EXPECT_TRUE(ok);
    const QByteArray tests = testKernelsSource();
    EXPECT_FALSE(tests.isEmpty());
    cl_program p = nullptr;
    // The stand-in takes the place of the program's own local contrast kernel.
    const QByteArray source =
        "#define CL_DISABLE_PixelLocalContrast\n" + OpenCLManager::programSource(resource + "\n" + tests);
    EXPECT_EQ(0, m->buildProgram(MP_CALCMODE_OPENCL_CPU, source, &p));
    g_testProgram = p;
    return g_testProgram;
}

// Nothing is cached here, so each call with a manager builds anew.
cl_program programWithoutTestKernel()
{
    OpenCLManager *m = poclManager();
    if (!m)
        return nullptr;
    bool ok = false;
    const QByteArray source = "#define CL_DISABLE_PixelLocalContrast\n" +
                              OpenCLManager::programSource(OpenCLManager::readProgramResource(&ok));
    cl_program p = nullptr;
    EXPECT_EQ(0, m->buildProgram(MP_CALCMODE_OPENCL_CPU, source, &p));
    return p;
}

// Create the guard before the first change, since it restores whatever was set at this moment.
EngineStateGuard::EngineStateGuard()
{
    m_calcMode = MP_UI_GetCalcMode();
    m_forceMode = MP_UI_GetCalcForceMode();
    m_debug = MP_UI_GetDebugOutput();
    m_abort = MP_UI_GetAbort();
    m_packPixels = MP_UI_GetMaxPixelPerKernelPack();
    for (int i = 0; i < 4; ++i)
        m_limits[i] = MP_UI_GetMaxMemAllocSize(i);
    m_unitMultiplier = MP_UI_GetUnitKernelMultiplier();
    // Only the pointer and the row count are kept, so the saved table must outlive the guard.
    m_table = MP_GetKernelTable(&m_tableCount);
}

EngineStateGuard::~EngineStateGuard()
{
    for (int i = 0; i < 4; ++i)
        MP_UI_SetMaxMemAllocSize(i, m_limits[i]);
    MP_UI_SetCalcMode(m_calcMode);
    MP_UI_SetCalcForceMode(m_forceMode);
    MP_UI_SetDebugOutput(m_debug);
    MP_UI_SetAbort(m_abort);
    MP_UI_SetMaxPixelPerKernelPack(m_packPixels);
    MP_UI_SetUnitKernelMultiplier(m_unitMultiplier);
    MP_SetKernelTable(m_table, m_tableCount);
}

// A linear congruential generator that relies on unsigned wrap-around, so a seed gives the same
// image on each platform.
std::vector<uint16_t> randomImage(int width, int height, uint32_t seed)
{
    std::vector<uint16_t> img(size_t(width) * height * 3);
    uint32_t s = seed;
    for (uint16_t &v : img) {
        s = s * 1664525u + 1013904223u;
        // The upper half is used because the low bits of such a generator repeat after short
        // periods. Seed 0 gives s = 1013904223 and a first value of 15470.
        v = uint16_t(s >> 16);
    }
    return img;
}

// Leaves img as it is; it must hold width * height * 3 values.
std::vector<uint16_t> cpuTwin(const std::vector<uint16_t> &img, int width, int height, int reach)
{
    std::vector<uint16_t> out(img.size());
    twin(width, height, img.data(), out.data(), reach);
    return out;
}

// Replaces the whole table, so tests hold an EngineStateGuard to get the previous one back.
void installTestCpuTable()
{
    MP_SetKernelTable(kTestTable, 1);
}

int cpuCalls()
{
    return g_cpuCalls;
}

void resetCpuCalls()
{
    g_cpuCalls = 0;
}

Params localContrastParams(int reach)
{
    Params p;
    // Clears the rows that are not set below, so no stray stack values reach the kernels.
    std::memset(&p, 0, sizeof(p));
    p.loopstep = 1;
    p.lumr = p.lumg = p.lumb = 1.0f / 3.0f;
    p.previewscalingfactor = 1.0f;
    p.kernel_exponent = 6.0f;
    p.p[kLocalContrastRowRadius][0] = 0.2f;  // halo trunc(0.2 * 500 * 1) = 100
    p.p[kLocalContrastRowStrength][0] = 0.5f;  // not neutral
    p.p[kTestReachRow][0] = float(reach);
    return p;
}

// Borrows the manager, which must outlive the runner. A failed creation records a test failure and
// leaves the kernel null, which the destructor allows for.
KernelRun::KernelRun(OpenCLManager *m, cl_program program, const char *name) : m_m(m)
{
    cl_int err = CL_SUCCESS;
    m_kernel = m->api().clCreateKernel(program, name, &err);
    EXPECT_EQ(CL_SUCCESS, err) << name;
}

KernelRun::~KernelRun()
{
    for (Buf &b : m_bufs)
        m_m->api().clReleaseMemObject(b.mem);
    if (m_kernel)
        m_m->api().clReleaseKernel(m_kernel);
}

// The contents are copied to the device here, so later changes to data do not reach the kernel.
// The host memory must stay valid until run has written the results back.
void KernelRun::argBuffer(int index, void *data, size_t bytes)
{
    cl_int err = CL_SUCCESS;
    cl_mem mem = m_m->api().clCreateBuffer(m_m->context(MP_CALCMODE_OPENCL_CPU),
                                           CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, bytes, data, &err);
    ASSERT_EQ(CL_SUCCESS, err);
    // Recorded before the argument is set, so the destructor releases the buffer even if that call
    // fails.
    m_bufs.push_back({mem, data, bytes});
    ASSERT_EQ(CL_SUCCESS, m_m->api().clSetKernelArg(m_kernel, cl_uint(index), sizeof(cl_mem), &mem));
}

void KernelRun::argInt(int index, int value)
{
    ASSERT_EQ(CL_SUCCESS, m_m->api().clSetKernelArg(m_kernel, cl_uint(index), sizeof(int), &value));
}

// A one-dimensional kernel runs as a range with globalY = 1, and the OpenCL runtime picks the
// work-group size.
void KernelRun::run(size_t globalX, size_t globalY)
{
    const OpenCLApi &api = m_m->api();
    cl_command_queue q = m_m->queue(MP_CALCMODE_OPENCL_CPU);
    const size_t global[2] = {globalX, globalY};
    ASSERT_EQ(CL_SUCCESS, api.clEnqueueNDRangeKernel(q, m_kernel, 2, nullptr, global, nullptr, 0, nullptr, nullptr));
    ASSERT_EQ(CL_SUCCESS, api.clFinish(q));
    // Inputs are read back too. The device buffers keep their contents, so a second run starts
    // from the results of the first.
    for (Buf &b : m_bufs)
        ASSERT_EQ(CL_SUCCESS, api.clEnqueueReadBuffer(q, b.mem, CL_TRUE, 0, b.bytes, b.host, 0, nullptr, nullptr));
}

} // namespace cltest
