// Small helpers shared by the OpenCL manager's source files; nothing else
// includes this.
#pragma once

#include <CL/cl.h>

#include <cstdio>

#include "engine/mp_types.h"
#include "engine/params.h"

namespace opencl_detail {

constexpr cl_int kDeviceFailure = -6; // any OpenCL failure of a run
constexpr int kStripeRows = MP_KERNELSTRIPE_HEIGHT;
// The device program's text among the compiled-in resources.
constexpr char kProgramResource[] = ":/kernels/MP_calc.cl";

inline void printRule()
{
    std::printf("_____________________________________________________________\n");
}

inline cl_device_type deviceTypeOfMode(int mode)
{
    return mode == MP_CALCMODE_OPENCL_GPU ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
}

inline bool isDeviceMode(int mode)
{
    return mode == MP_CALCMODE_OPENCL_CPU || mode == MP_CALCMODE_OPENCL_GPU;
}

} // namespace opencl_detail
