// Runs one kernel of the device program on the OpenCL CPU device (mode 2)
// directly, for the twin comparisons with the CPU drivers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/params.h"

namespace cltwin {

// Runs one kernel of the mode-2 program directly over a width x height image.
inline std::vector<uint16_t> runOnDevice(OpenCLManager *m, const char *name, const std::vector<uint16_t> &src, int w, int h,
                                  Params p)
{
    // The manager keeps the program; swapping it out and back hands us its handle.
    cl_program program = m->swapProgram(MP_CALCMODE_OPENCL_CPU, nullptr);
    m->swapProgram(MP_CALCMODE_OPENCL_CPU, program);
    const OpenCLApi &api = m->api();
    cl_context ctx = m->context(MP_CALCMODE_OPENCL_CPU);
    cl_command_queue queue = m->queue(MP_CALCMODE_OPENCL_CPU);
    cl_int err = 0;
    cl_kernel kernel = api.clCreateKernel(program, name, &err);
    EXPECT_EQ(err, CL_SUCCESS) << name;
    std::vector<uint16_t> dst(src.size(), 0);
    if (err != CL_SUCCESS)
        return dst;
    const size_t bytes = src.size() * sizeof(uint16_t);
    p.width = w;
    p.height = h;
    p.y_offset = 0;
    cl_mem in = api.clCreateBuffer(ctx, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, bytes,
                                   const_cast<uint16_t *>(src.data()), &err);
    EXPECT_EQ(err, CL_SUCCESS);
    cl_mem out = api.clCreateBuffer(ctx, CL_MEM_WRITE_ONLY, bytes, nullptr, &err);
    EXPECT_EQ(err, CL_SUCCESS);
    cl_mem par = api.clCreateBuffer(ctx, CL_MEM_READ_ONLY | CL_MEM_COPY_HOST_PTR, sizeof(Params), &p, &err);
    EXPECT_EQ(err, CL_SUCCESS);
    const cl_uint sx = cl_uint(w), sy = cl_uint(h);
    EXPECT_EQ(CL_SUCCESS, api.clSetKernelArg(kernel, 0, sizeof(sx), &sx));
    EXPECT_EQ(CL_SUCCESS, api.clSetKernelArg(kernel, 1, sizeof(sy), &sy));
    EXPECT_EQ(CL_SUCCESS, api.clSetKernelArg(kernel, 2, sizeof(cl_mem), &in));
    EXPECT_EQ(CL_SUCCESS, api.clSetKernelArg(kernel, 3, sizeof(cl_mem), &out));
    EXPECT_EQ(CL_SUCCESS, api.clSetKernelArg(kernel, 4, sizeof(cl_mem), &par));
    const size_t global[2] = {size_t(w), size_t(h)};
    EXPECT_EQ(CL_SUCCESS, api.clEnqueueNDRangeKernel(queue, kernel, 2, nullptr, global, nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(CL_SUCCESS, api.clFinish(queue));
    EXPECT_EQ(CL_SUCCESS, api.clEnqueueReadBuffer(queue, out, CL_TRUE, 0, bytes, dst.data(), 0, nullptr, nullptr));
    api.clReleaseMemObject(in);
    api.clReleaseMemObject(out);
    api.clReleaseMemObject(par);
    api.clReleaseKernel(kernel);
    return dst;
}

} // namespace cltwin
