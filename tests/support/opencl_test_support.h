// Shared set-up of the OpenCL tests: one manager per test process with the
// OpenCL CPU device (PoCL) initialised in mode 2, the test-only device program,
// a guard that restores the engine settings a test changes, and a small
// runner for the test kernels.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <vector>

#include "engine/kernel_dispatcher.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/params.h"

namespace cltest {

// The manager with mode 2 initialised from the program resource, or null when
// the OpenCL library cannot be loaded here (the caller skips). Initialisation
// failures on a machine with the library are test failures.
OpenCLManager *poclManager();
// The engine allocation limit that setMaxMemAllocSize stored for mode 2.
double poclLimit();

// The program resource plus tests/engine/opencl/test_kernels.cl, built for
// mode 2 once per process.
cl_program testProgram();
QByteArray testKernelsSource();
// The program resource built with MP_calcPixelLocalContrast switched off, so
// that the test kernel's name fails at kernel creation (caller releases it).
cl_program programWithoutTestKernel();

// Saves the engine settings the OpenCL tests change and restores them.
class EngineStateGuard
{
public:
    EngineStateGuard();
    ~EngineStateGuard();

private:
    int m_calcMode, m_forceMode, m_debug, m_abort, m_packPixels;
    double m_limits[4];
    float m_unitMultiplier;
    const MP_KernelTableRow *m_table;
    int m_tableCount;
};

// RGB48 test image of pseudo-random values (fixed seed).
std::vector<uint16_t> randomImage(int width, int height, uint32_t seed);

// The CPU twin of the test kernel MP_calcPixelLocalContrast, installed as the
// dispatcher's only row, and the number of times the dispatcher called it.
void installTestCpuTable();
// The CPU twin's result, computed without the dispatcher (not counted).
std::vector<uint16_t> cpuTwin(const std::vector<uint16_t> &img, int width, int height, int reach);
int cpuCalls();
void resetCpuCalls();

// The row of the test kernel's reach (the device stand-in reads the same row).
constexpr int kTestReachRow = 6;

// A record that the property tables treat as a non-neutral
// MP_calcPixelLocalContrast with a halo of 100 rows (at a unit kernel
// multiplier of 1), and the test kernel's reach.
Params localContrastParams(int reach);

// Runs a one- or two-dimensional test kernel; buffers are created from host
// vectors and read back into them.
class KernelRun
{
public:
    KernelRun(OpenCLManager *m, cl_program program, const char *name);
    ~KernelRun();
    void argBuffer(int index, void *data, size_t bytes);
    void argInt(int index, int value);
    // Enqueues, waits and reads every buffer back into its host memory.
    void run(size_t globalX, size_t globalY = 1);

private:
    OpenCLManager *m_m;
    cl_kernel m_kernel = nullptr;
    struct Buf
    {
        cl_mem mem;
        void *host;
        size_t bytes;
    };
    std::vector<Buf> m_bufs;
};

} // namespace cltest

#define TV_REQUIRE_POCL()                                                  \
    OpenCLManager *m = cltest::poclManager();                              \
    if (!m)                                                                \
        GTEST_SKIP() << "no OpenCL library on this machine";
