// The tone-mapping section of the device source, which the engine never
// builds: with the section switched on it compiles on the OpenCL CPU device
// (PoCL), and each kernel stays near its CPU driver on smooth pictures. The
// device kernels compute exact weights, read the luminance from float colours
// and take some strengths without the CPU's 0.001 offset, so they agree only
// roughly; the CPU drivers are what the program runs.
#include <gtest/gtest.h>

#include <QByteArray>

#include <string>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/spline_curves.h"
#include "tests/operators/tone_mapping_checks.h"

namespace {

class OpenCLToneMapping : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tonetest::ensureEngineTables();
        auto *m = new OpenCLManager();
        if (!m->loadLibrary() || m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) != 0 ||
            m->init(MP_CALCMODE_OPENCL_CPU) != 0) {
            delete m;
            return;
        }
        bool ok = false;
        // The program as the engine builds it, without the tone-mapping
        // switches and with the section on.
        QByteArray source = OpenCLManager::programSource(OpenCLManager::readProgramResource(&ok));
        for (const std::string &k : tmtest::kernels())
            source.replace(QByteArray("#define CL_DISABLE_") + QByteArray(k.c_str() + 7), "//");
        source.prepend("#define CL_COMPILE_ALG_TONEMAPPING\n");
        s_built = ok && m->buildProgram(MP_CALCMODE_OPENCL_CPU, source, &s_program) == 0;
        s_manager = m;
    }
    static void TearDownTestSuite()
    {
        if (s_manager && s_program)
            s_manager->api().clReleaseProgram(s_program);
        delete s_manager;
        s_manager = nullptr;
        s_program = nullptr;
    }
    void SetUp() override
    {
        if (!s_manager)
            GTEST_SKIP() << "no OpenCL CPU device";
        optest::KernelFixture fixture(4);
        MP_UI_SetPanoramaMode(0);
        // The CPU runs go through the entry, which takes the multiplier from
        // the settings; the device runs read it from the record (1).
        unitMultiplier = MP_UI_GetUnitKernelMultiplier();
        MP_UI_SetUnitKernelMultiplier(1.0f);
    }
    void TearDown() override { MP_UI_SetUnitKernelMultiplier(unitMultiplier); }
    float unitMultiplier = 0.25f;

    // One kernel over the whole image on the device.
    static std::vector<uint16_t> device(const std::string &name, const std::vector<uint16_t> &src, int w, int h,
                                        Params p)
    {
        const OpenCLApi &api = s_manager->api();
        cl_context ctx = s_manager->context(MP_CALCMODE_OPENCL_CPU);
        cl_command_queue queue = s_manager->queue(MP_CALCMODE_OPENCL_CPU);
        cl_int err = 0;
        std::vector<uint16_t> dst(src.size(), 0);
        cl_kernel kernel = api.clCreateKernel(s_program, name.c_str(), &err);
        EXPECT_EQ(err, CL_SUCCESS) << name;
        if (err != CL_SUCCESS)
            return dst;
        const size_t bytes = src.size() * sizeof(uint16_t);
        cl_mem in = api.clCreateBuffer(ctx, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, bytes,
                                       const_cast<uint16_t *>(src.data()), &err);
        cl_mem out = api.clCreateBuffer(ctx, CL_MEM_WRITE_ONLY, bytes, nullptr, &err);
        cl_mem par = api.clCreateBuffer(ctx, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, sizeof(Params), &p, &err);
        const cl_uint sx = cl_uint(w), sy = cl_uint(h);
        api.clSetKernelArg(kernel, 0, sizeof(sx), &sx);
        api.clSetKernelArg(kernel, 1, sizeof(sy), &sy);
        api.clSetKernelArg(kernel, 2, sizeof(cl_mem), &in);
        api.clSetKernelArg(kernel, 3, sizeof(cl_mem), &out);
        api.clSetKernelArg(kernel, 4, sizeof(cl_mem), &par);
        const size_t global[2] = {size_t(w), size_t(h)};
        EXPECT_EQ(CL_SUCCESS, api.clEnqueueNDRangeKernel(queue, kernel, 2, nullptr, global, nullptr, 0, nullptr,
                                                          nullptr));
        EXPECT_EQ(CL_SUCCESS, api.clFinish(queue));
        EXPECT_EQ(CL_SUCCESS, api.clEnqueueReadBuffer(queue, out, CL_TRUE, 0, bytes, dst.data(), 0, nullptr, nullptr));
        api.clReleaseMemObject(in);
        api.clReleaseMemObject(out);
        api.clReleaseMemObject(par);
        api.clReleaseKernel(kernel);
        return dst;
    }

    static OpenCLManager *s_manager;
    static cl_program s_program;
    static bool s_built;
};

OpenCLManager *OpenCLToneMapping::s_manager = nullptr;
cl_program OpenCLToneMapping::s_program = nullptr;
bool OpenCLToneMapping::s_built = false;

TEST_F(OpenCLToneMapping, TheSectionBuildsAndStaysNearTheCpuDrivers)
{
    ASSERT_TRUE(s_built) << "the tone-mapping section does not compile";
    // A smooth diagonal ramp.
    const int w = 48, h = 32;
    std::vector<uint16_t> src(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(size_t(y) * w + x) * 3 + c] = uint16_t(8000 + 500 * x + 300 * y + 2000 * c);
    for (const std::string &k : tmtest::kernels()) {
        for (float radius : {0.0f, 0.02f}) {
            SCOPED_TRACE(k + " radius " + std::to_string(radius));
            Params p = tmtest::record(k, w, h, radius, 0.5f, 0.3f);
            p.gpu_loopstep_mulitplier = p.cpu_loopstep_mulitplier;
            const float *q = p.p[kTMRowMask];
            MP_calcSplineCoefficients(q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9], q[11], &p);
            const std::vector<uint16_t> cpu = tmtest::run(k, src, w, h, p);
            const std::vector<uint16_t> dev = device(k, src, w, h, p);
            // About 1 % of the range: the weights and strengths differ on
            // purpose (the fourth root of lumdist in constgradlum differs most).
            tonetest::expectNear(cpu, dev, 800, k);
        }
    }
}

} // namespace
