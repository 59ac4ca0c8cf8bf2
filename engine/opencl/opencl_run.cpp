// OpenCL manager: the device side of the run-kernel entry. The entry
// (engine/run_kernel.cpp) has completed the record and chosen the device; here
// the kernel runs on the whole image or in stripes, or falls back to the CPU
// driver, and the device image buffers kept between runs are looked after.
#include "engine/opencl/OpenCLManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core_progress.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/opencl_internal.h"
#include "engine/run_kernel.h"

using namespace opencl_detail;

// ---- Run-kernel entry ------------------------------------------------------------------

int OpenCLManager::executeKernel(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                 int bytesIn, int bytesOut, Params *params, int progressId, float progressBase,
                                 float progressSpan, bool uploadInput, bool readBack)
{
    MP_RunOptions options;
    options.uploadInput = uploadInput;
    options.readBack = readBack;
    options.device = this;
    return MP_RunKernel(kernel, width, height, src, dst, bytesIn, bytesOut, params, progressId, progressBase,
                        progressSpan, options);
}

int OpenCLManager::runCompletedRecord(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                      int bytesIn, int bytesOut, Params *params, int halo, int progressId,
                                      float progressBase, float progressSpan, bool uploadInput, bool readBack,
                                      bool *striped)
{
    MP_EngineLockGuard lock;
    *striped = false;
    const double fullBytes = (double(bytesIn) + double(bytesOut)) * double(width) * double(height);
    if (height < halo + kStripeRows || MP_UI_KernelNeedsWholeImage(kernel) == 1 ||
        MP_UI_GetMaxMemAllocSize(MP_UI_GetCalcMode()) > fullBytes)
        return executeKernelComplete(kernel, width, height, src, dst, bytesIn, bytesOut, params, progressId,
                                     progressBase, progressSpan, uploadInput, readBack);

    int ret = kDeviceFailure;
    const int mode = MP_UI_GetCalcMode();
    // The stripes read src; with the current image on the device they cannot
    // run, and the CPU path reads that image back instead.
    if (isDeviceMode(mode) && !(!uploadInput && m_bDeviceImage)) {
        ret = runStripes(kernel, width, height, src, dst, bytesIn, bytesOut, params, halo, progressId,
                         progressBase, progressSpan);
        *striped = ret == MP_SUCCESS;
        if (*striped && m_bDeviceImage)
            releasePersistentBuffers(); // the result is in dst, the device copy is older
    }
    if (!*striped)
        ret = runCpuFallback(kernel, width, height, src, dst, bytesIn, bytesOut, params, uploadInput, readBack);
    return ret;
}

// ---- Run helpers --------------------------------------------------------------------

void OpenCLManager::releaseEvents(std::vector<cl_event> &events)
{
    if (m_api.clReleaseEvent) {
        for (cl_event e : events)
            if (e)
                m_api.clReleaseEvent(e);
    }
    events.clear();
}

void OpenCLManager::releasePersistentBuffers()
{
    for (int i = 0; i < 2; ++i) {
        if (m_buffers[i])
            checkErr(m_api.clReleaseMemObject(m_buffers[i]), "clReleaseMemObject");
        m_buffers[i] = nullptr;
        m_uBufferBytes[i] = 0;
    }
    m_bDeviceImage = false;
}

void OpenCLManager::calcKernelWidths(int radius, Params *params)
{
    MP_calcKernelWidths(radius, params);
}

// Reads the image the device holds into host memory; false when there is none
// of this size or the read fails.
bool OpenCLManager::readDeviceImage(std::vector<uint16_t> &host, int width, int height, int bytesPerPixel)
{
    if (!m_bDeviceImage || width != m_iImageWidth || height != m_iImageHeight || bytesPerPixel != m_iImageBytes)
        return false;
    const DeviceSet *set = deviceSet(m_iBufferMode);
    if (!set || !set->queue || !m_buffers[m_iInput])
        return false;
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel);
    if (bytes > m_uBufferBytes[m_iInput])
        return false;
    try {
        host.assign(size_t((bytes + 1) / 2), 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    m_iLastStatus = m_api.clEnqueueReadBuffer(set->queue, m_buffers[m_iInput], CL_TRUE, 0, size_t(bytes),
                                              host.data(), 0, nullptr, nullptr);
    return checkErr(m_iLastStatus, "clEnqueueReadBuffer");
}

// Puts a host result into the device input buffer, so that the next run that
// takes its input from the device finds the current image.
bool OpenCLManager::storeDeviceImage(const uint16_t *image, int width, int height, int bytesPerPixel)
{
    const DeviceSet *set = deviceSet(m_iBufferMode);
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesPerPixel);
    if (!set || !set->queue || !m_buffers[m_iInput] || bytes > m_uBufferBytes[m_iInput])
        return false;
    m_iLastStatus = m_api.clEnqueueWriteBuffer(set->queue, m_buffers[m_iInput], CL_TRUE, 0, size_t(bytes), image,
                                               0, nullptr, nullptr);
    if (!checkErr(m_iLastStatus, "clEnqueueWriteBuffer"))
        return false;
    m_bDeviceImage = true;
    m_iImageWidth = width;
    m_iImageHeight = height;
    m_iImageBytes = bytesPerPixel;
    return true;
}

// The CPU path of a run. When the caller left the current image on the device
// (uploadInput false), src is not current: that image is read back first, and
// if it cannot be, the run fails instead of computing from stale pixels.
int OpenCLManager::runCpuFallback(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                  int bytesIn, int bytesOut, Params *params, bool uploadInput, bool readBack)
{
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    params->y_offset = 0; // a failed stripe run may have left its offset

    std::vector<uint16_t> deviceImage;
    uint16_t *from = src;
    if (!uploadInput && m_bDeviceImage) {
        if (!readDeviceImage(deviceImage, width, height, bytesIn)) {
            std::printf("ERROR checkErr: %s (%d)\n", "device image lost", kDeviceFailure);
            releasePersistentBuffers();
            return kDeviceFailure;
        }
        from = deviceImage.data();
    }
    // The entry has stored the progress range and completed the record.
    const int ret = MP_RunKernelDriver(kernel, width, height, from, dst, bytesIn, bytesOut, params);
    // The result is in dst now and any device copy is older. A caller that
    // keeps its image on the device gets this result put there; otherwise the
    // device buffers go, so that the next run creates them at its own size.
    if (m_buffers[0] || m_buffers[1]) {
        const bool keep = !readBack && ret == MP_SUCCESS && m_bDeviceImage &&
                          storeDeviceImage(dst, width, height, bytesOut);
        if (!keep)
            releasePersistentBuffers();
    }
    return ret;
}

int OpenCLManager::executeKernelComplete(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                         int bytesIn, int bytesOut, Params *params, int progressId,
                                         float progressBase, float progressSpan, bool uploadInput, bool readBack)
{
    MP_EngineLockGuard lock;
    const double fullBytes = (double(bytesIn) + double(bytesOut)) * double(width) * double(height);
    MP_UI_SetCalcMode(MP_ChooseCalcMode(kernel, width, height, fullBytes));

    const int mode = MP_UI_GetCalcMode();
    DeviceSet *set = deviceSet(mode);
    int result = kDeviceFailure;
    if (isDeviceMode(mode) && m_bLibraryLoaded && set && set->context && set->queue && set->program) {
        result = MP_SUCCESS;
        const uint64_t inBytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesIn);
        const uint64_t outBytes = uint64_t(width) * uint64_t(height) * uint64_t(bytesOut);
        cl_int err = CL_SUCCESS;

        // A kernel that is not in the device program fails here, before any
        // buffer is made or any pixel is copied.
        cl_kernel clKernel = m_api.clCreateKernel(set->program, kernel, &err);
        if (!checkErr(err, "clCreateKernel"))
            result = kDeviceFailure;

        // Buffers of another device, or too small for this image, cannot serve.
        if ((m_buffers[0] || m_buffers[1]) &&
            (m_iBufferMode != mode || (m_buffers[m_iInput] && m_uBufferBytes[m_iInput] < inBytes) ||
             (m_buffers[m_iOutput] && m_uBufferBytes[m_iOutput] < outBytes)))
            result = kDeviceFailure;
        if (result == MP_SUCCESS && !m_buffers[m_iInput]) {
            m_buffers[m_iInput] = m_api.clCreateBuffer(set->context, CL_MEM_READ_WRITE, size_t(inBytes), nullptr, &err);
            m_uBufferBytes[m_iInput] = m_buffers[m_iInput] ? inBytes : 0;
            m_iBufferMode = mode;
            m_bDeviceImage = false;
            if (!checkErr(err, "clCreateBuffer"))
                result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
        }
        if (result == MP_SUCCESS && !m_buffers[m_iOutput]) {
            m_buffers[m_iOutput] =
                m_api.clCreateBuffer(set->context, CL_MEM_READ_WRITE, size_t(outBytes), nullptr, &err);
            m_uBufferBytes[m_iOutput] = m_buffers[m_iOutput] ? outBytes : 0;
            m_iBufferMode = mode;
            if (!checkErr(err, "clCreateBuffer"))
                result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
        }
        cl_mem paramBuffer = nullptr;
        if (result == MP_SUCCESS) {
            paramBuffer = m_api.clCreateBuffer(set->context, CL_MEM_READ_ONLY, sizeof(Params), nullptr, &err);
            if (!checkErr(err, "clCreateBuffer"))
                result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
        }
        // Without an image of this size on the device, src is the only input
        // there is, whatever the caller asked for.
        const bool upload = uploadInput || !m_bDeviceImage || m_iImageWidth != width || m_iImageHeight != height ||
                            m_iImageBytes != bytesIn;
        m_waitList.clear();
        m_packEvents.clear();
        if (result == MP_SUCCESS) {
            if (upload) {
                cl_event e = nullptr;
                err = m_api.clEnqueueWriteBuffer(set->queue, m_buffers[m_iInput], CL_FALSE, 0, size_t(inBytes), src,
                                                 0, nullptr, &e);
                if (!checkErr(err, "clEnqueueWriteBuffer"))
                    result = kDeviceFailure;
                if (e)
                    m_waitList.push_back(e);
            }
            cl_event e = nullptr;
            err = m_api.clEnqueueWriteBuffer(set->queue, paramBuffer, CL_FALSE, 0, sizeof(Params), params, 0,
                                             nullptr, &e);
            if (!checkErr(err, "clEnqueueWriteBuffer"))
                result = kDeviceFailure;
            if (e)
                m_waitList.push_back(e);
        }
        if (result == MP_SUCCESS) {
            const cl_uint argWidth = cl_uint(width);
            const cl_uint argHeight = cl_uint(height);
            err = m_api.clSetKernelArg(clKernel, 0, sizeof(cl_uint), &argWidth);
            err |= m_api.clSetKernelArg(clKernel, 1, sizeof(cl_uint), &argHeight);
            err |= m_api.clSetKernelArg(clKernel, 2, sizeof(cl_mem), &m_buffers[m_iInput]);
            err |= m_api.clSetKernelArg(clKernel, 3, sizeof(cl_mem), &m_buffers[m_iOutput]);
            err |= m_api.clSetKernelArg(clKernel, 4, sizeof(cl_mem), &paramBuffer);
            if (!checkErr(err, "clSetKernelArg"))
                result = kDeviceFailure;
        }
        if (result == MP_SUCCESS &&
            enqueueKernelPacks(clKernel, 0, width, height, MP_UI_GetKernelPackPixels(kernel, params),
                               set->queue, progressId, progressBase, progressSpan) != 0)
            result = kDeviceFailure;
        const bool aborted = MP_UI_GetAbort() == 1;
        if (!aborted && result == MP_SUCCESS && readBack) {
            cl_event e = nullptr;
            err = m_api.clEnqueueReadBuffer(set->queue, m_buffers[m_iOutput], CL_FALSE, 0, size_t(outBytes), dst,
                                            cl_uint(m_packEvents.size()),
                                            m_packEvents.empty() ? nullptr : m_packEvents.data(), &e);
            if (!checkErr(err, "clEnqueueReadBuffer"))
                result = kDeviceFailure;
            if (e)
                m_packEvents.push_back(e);
        }
        if (!checkErr(m_api.clFlush(set->queue), "clFlush"))
            result = kDeviceFailure;
        if (!checkErr(m_api.clFinish(set->queue), "clFinish"))
            result = kDeviceFailure;
        releaseEvents(m_waitList);
        releaseEvents(m_packEvents);
        if (clKernel)
            checkErr(m_api.clReleaseKernel(clKernel), "clReleaseKernel");
        if (paramBuffer)
            checkErr(m_api.clReleaseMemObject(paramBuffer), "clReleaseMemObject");

        if (result == MP_SUCCESS) {
            if (readBack) {
                releasePersistentBuffers();
            } else if (!aborted) {
                // This run's output is the next run's input.
                std::swap(m_iInput, m_iOutput);
                m_bDeviceImage = true;
                m_iImageWidth = width;
                m_iImageHeight = height;
                m_iImageBytes = bytesOut;
            } else if (upload) {
                // Aborted: the input buffer still holds the (uploaded) input.
                m_bDeviceImage = true;
                m_iImageWidth = width;
                m_iImageHeight = height;
                m_iImageBytes = bytesIn;
            }
            return MP_SUCCESS;
        }
        // A failed upload leaves no trustworthy image on the device.
        if (upload)
            m_bDeviceImage = false;
    }
    return runCpuFallback(kernel, width, height, src, dst, bytesIn, bytesOut, params, uploadInput, readBack);
}

int OpenCLManager::enqueueKernelPacks(cl_kernel kernel, int rowOffset, int width, int rows, int packPixels,
                                      cl_command_queue queue, int progressId, float progressBase,
                                      float progressSpan)
{
    if (MP_UI_GetAbort() == 1)
        return 0;
    double stamp = MP_GetTime();
    int result = 0;
    const int mode = MP_UI_GetCalcMode();

    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    if (!checkErr(m_api.clGetPlatformIDs(2, platforms, &numPlatforms), "clGetPlatformIDs, num_entries"))
        result = kDeviceFailure;
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    if (result == 0 &&
        !checkErr(m_api.clGetDeviceIDs(platforms[0], deviceTypeOfMode(mode), 2, devices, &numDevices),
                  "clGetDeviceIDs, platforms"))
        result = kDeviceFailure;
    cl_uint dims = 0;
    if (result == 0 &&
        !checkErr(m_api.clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dims), &dims, nullptr),
                  "max_work_item_dimensions"))
        result = kDeviceFailure;
    std::vector<size_t> itemSizes(std::max<cl_uint>(dims, 3), 0);
    if (result == 0 &&
        !checkErr(m_api.clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, itemSizes.size() * sizeof(size_t),
                                        itemSizes.data(), nullptr),
                  "max_work_item_sizes"))
        result = kDeviceFailure;
    size_t groupSize = 0;
    if (result == 0 &&
        !checkErr(m_api.clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize,
                                        nullptr),
                  "max_work_group_size"))
        groupSize = mode == MP_CALCMODE_OPENCL_GPU ? 256 : 1;
    if (result != 0)
        return result;
    groupSize = std::min<size_t>(groupSize, 256);

    const size_t localX =
        std::max<size_t>(1, std::min({groupSize, itemSizes[0] ? itemSizes[0] : size_t(1), size_t(width)}));
    const size_t globalX = (size_t(width) / localX) * localX;
    const uint64_t total = uint64_t(width) * uint64_t(rows);
    uint64_t done = 0;

    // Runs the columns [x0, x0 + spanX) in packs of whole rows; false on failure.
    auto runColumns = [&](size_t x0, size_t spanX, size_t local) {
        size_t rowsPerPack = std::min<size_t>(size_t(packPixels > 0 ? packPixels : 0) / spanX, size_t(rows));
        if (rowsPerPack == 0) {
            result = kDeviceFailure;  // one row is wider than a pack
            return;
        }
        size_t y = size_t(rowOffset);
        const size_t end = size_t(rowOffset) + size_t(rows);
        while (y < end && result == 0) {
            const size_t packRows = std::min(rowsPerPack, end - y);
            const size_t offset[2] = {x0, y};
            const size_t global[2] = {spanX, packRows};
            const size_t localSize[2] = {local, 1};
            cl_event e = nullptr;
            const cl_int err = m_api.clEnqueueNDRangeKernel(queue, kernel, 2, offset, global, localSize,
                                                            cl_uint(m_waitList.size()),
                                                            m_waitList.empty() ? nullptr : m_waitList.data(), &e);
            if (!checkErr(err, "clEnqueueNDRangeKernel"))
                result = kDeviceFailure;
            if (e)
                m_packEvents.push_back(e);
            done += uint64_t(packRows) * uint64_t(spanX);
            if (!checkErr(m_api.clFinish(queue), "clFinish"))
                result = kDeviceFailure;
            y += packRows;

            const float progress = progressBase + float(double(done) / double(total)) * progressSpan;
            if (progressId >= 0 && MP_GetElapsedTime(stamp) >= 100.0) {
                MP_ReportCoreProgress(progressId, progress);
                stamp = MP_GetTime();
            }
            MP_UI_RaiseProgress(progress);
            if (MP_UI_GetAbort() == 1)
                return;
        }
    };
    runColumns(0, globalX, localX);
    if (result == 0 && MP_UI_GetAbort() != 1 && globalX < size_t(width)) {
        const size_t rest = size_t(width) - globalX;
        runColumns(globalX, rest, rest);
    }
    return result;
}
