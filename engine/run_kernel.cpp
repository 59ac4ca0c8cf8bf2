// The run-kernel entry: neutral skip, record completion and device choice,
// shared by the device path and the CPU dispatcher.
#include "engine/run_kernel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/control_defaults.h"
#include "engine/core_progress.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/OpenCLManager.h"
#include "engine/spline_curves.h"

namespace {

constexpr double kMaxDevicePixels = 715827881.0; // (2^32 - 1) / 6 pixels

const char *deviceName(int mode)
{
    switch (mode) {
    case MP_CALCMODE_CPU: return "CPU";
    case MP_CALCMODE_OPENCL_CPU: return "OCL_CPU";
    case MP_CALCMODE_OPENCL_GPU: return "OCL_GPU";
    default: return "none";
    }
}

// The header fields the entry owns, set immediately before the run so that a
// caller's values of them never count.
void completeRecord(const char *kernel, int width, int height, Params *params)
{
    params->geometry_needed = 0;
    const int g = MP_UI_GetKernelGeometryIndex(kernel);
    if (g >= 0 && g < MP_MAX_PARAMETER) {
        for (int k = MP_MAX_GEOMETRYSETS - 1; k >= 0; --k) {
            if (params->p[g][8 * k] != 0.0f) {
                params->geometry_needed = k + 1;
                break;
            }
        }
    }
    const int s = MP_UI_GetKernelSplineIndex(kernel);
    if (s >= 0 && s < MP_MAX_PARAMETER) {
        const float *q = params->p[s];
        MP_calcSplineCoefficients(q[0], q[2], q[4], q[6], q[8], q[10], q[1], q[3], q[5], q[7], q[9], q[11],
                                  params);
    }
    params->panoramamode = MP_UI_GetPanoramaMode();
    params->tmedgeprotectexp = MP_UI_GetTMEdgeProtectExp();
    params->tmedgeprotectmul = MP_UI_GetTMEdgeProtectMul();
    params->width = width;
    params->height = height;
    params->y_offset = 0;
}

} // namespace

int MP_FillKernelFootprint(const char *kernel, Params *params)
{
    if (!params)
        return 1;
    const int halo0 = std::max(1, MP_UI_GetKernelHalo(kernel, params));
    const int halo = std::max(1, int(float(halo0) * params->unit_kernel_multiplier));
    MP_calcKernelWidths(halo, params);
    return halo;
}

int MP_ChooseCalcMode(const char *kernel, int width, int height, double bytes)
{
    int mode = MP_CALCMODE_CPU;
    const bool cpuOnly = MP_UI_KernelIsCPUOnly(kernel) == 1;
    if (double(width) * double(height) <= kMaxDevicePixels && !cpuOnly) {
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) > bytes)
            mode = MP_CALCMODE_OPENCL_CPU;
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU) > bytes)
            mode = MP_CALCMODE_OPENCL_GPU;
    }
    if (MP_UI_GetCalcForceMode() != MP_CALCMODE_NONE && !cpuOnly)
        mode = MP_UI_GetCalcForceMode();
    return mode;
}

int MP_RunKernel(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                 int bytesOut, Params *params, int progressId, float progressBase, float progressSpan,
                 const MP_RunOptions &options)
{
    MP_EngineLockGuard lock;
    MP_SetProgressRange(progressId, progressBase, progressSpan);
    if (!src || !dst)
        return MP_ZEROPOINTER;
    if (MP_UI_GetAbort() == 1)
        return MP_SUCCESS;
    const double stamp = MP_GetTime();
    // Every look-up of this run uses its own copy of the name (a nested run
    // copies its own).
    char name[256];
    std::strncpy(name, kernel ? kernel : "", sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
    if (!params)
        return MP_ZEROPOINTER;
    // A preset or project can carry NaN or infinities; neither the neutral
    // test nor a driver ever sees them.
    MP_ReplaceNonFiniteValues(name, params);
    if (options.skipNeutral && MP_UI_KernelHasEffect(name, params) == 0)
        return MP_SUCCESS;
    if (options.record == MP_RunRecord::AsGiven) {
        // A step of a composite: the composite's own run chose the CPU and
        // completed the record; the step keeps it as its table left it.
        if (options.scaledWidths > 0)
            MP_calcScaledKernelWidths(float(options.scaledWidths), params);
        return MP_RunKernelDriver(name, width, height, src, dst, bytesIn, bytesOut, params);
    }

    completeRecord(name, width, height, params);
    const int halo0 = std::max(1, MP_UI_GetKernelHalo(name, params));
    const bool choose = options.place == MP_RunPlace::Choose;
    // One device stripe: 500 result rows with the halo above and below.
    const double stripeBytes = (double(bytesIn) + double(bytesOut)) * double(halo0 + 250) * 2.0 * double(width);
    MP_UI_SetCalcMode(choose ? MP_ChooseCalcMode(name, width, height, stripeBytes) : MP_CALCMODE_CPU);

    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
    params->anim_count = MP_UI_GetAnimCount();
    const float loopstepMul = MP_UI_GetLoopstepMultiplier() * MP_UI_GetKernelLoopstepFactor(name) * 17.5f;
    params->gpu_loopstep_mulitplier = loopstepMul;
    params->cpu_loopstep_mulitplier = loopstepMul;
    const int halo = MP_FillKernelFootprint(name, params);

    // The manager owns the device buffers, also when the choice is the CPU:
    // an image it keeps on the device must be read back or replaced.
    OpenCLManager *device = choose ? (options.device ? options.device : OpenCLManager::instance()) : nullptr;
    bool striped = false;
    const int ret = device ? device->runCompletedRecord(name, width, height, src, dst, bytesIn, bytesOut, params,
                                                        halo, progressId, progressBase, progressSpan,
                                                        options.uploadInput, options.readBack, &striped)
                           : MP_RunKernelDriver(name, width, height, src, dst, bytesIn, bytesOut, params);

    if (MP_UI_GetDebugOutput())
        std::printf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_GetElapsedTime(stamp), name,
                    deviceName(MP_UI_GetCalcMode()), striped ? "zerlegt" : "komplett", halo,
                    MP_KERNELSTRIPE_HEIGHT, ret);
    return ret;
}
