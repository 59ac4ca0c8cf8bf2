// OpenCL manager: striped device runs, for images whose whole-image buffers
// exceed the device's allocation limit.
#include "engine/opencl/OpenCLManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/opencl_internal.h"

using namespace opencl_detail;

// Runs a kernel over an image in stripes of kStripeRows result rows, reusing one set of device
// buffers. planStripes works out which source rows each stripe uploads and where its results lie;
// runStripes follows that plan, handing the kernel to enqueueKernelPacks, which waits on
// m_waitList and fills m_packEvents. Each stripe must finish before the next starts, because the
// buffers and the parameter record are overwritten. In runCompletedRecord, a return other than
// MP_SUCCESS leads to the CPU fallback.
std::vector<OpenCLStripe> OpenCLManager::planStripes(int height, int halo)
{
    std::vector<OpenCLStripe> stripes;
    int start = 0;
    int top = -halo;
    int remaining = height;
    while (start < height) {
        OpenCLStripe s;
        // The first stripe has no rows above it when halo is above 0, so it uploads context below
        // only. With height 1200, halo 10 and 500-row stripes, the first uploads rows 0 to 509 and
        // the second rows 490 to 1009.
        s.rowsUp = top < 0 ? halo + kStripeRows : 2 * halo + kStripeRows;
        // Near the bottom edge the upload ends at the last image row. In the same example the
        // third stripe has 200 rows remaining and uploads 210, from row 990 to 1199. This can also
        // shorten a stripe that still yields 500 rows: at height 1005 the second uploads 515. The
        // caller has ruled out heights below halo + kStripeRows, where even the first stripe would
        // land here.
        if (height < halo + start + kStripeRows)
            s.rowsUp = halo + remaining;
        s.firstRow = std::max(top, 0);
        // Result rows start below the upper context, at the same row in the input and output
        // buffers.
        s.outRow = top < 0 ? 0 : halo;
        s.rowsOut = start + kStripeRows > height ? remaining : kStripeRows;
        s.destRow = start;
        stripes.push_back(s);
        remaining -= kStripeRows;
        top += kStripeRows;
        start += kStripeRows;
    }
    return stripes;
}

// Device stripes of 500 result rows with `halo` rows of context above and
// below. The results collect in a staging block and reach dst only when every
// stripe succeeded, so a failure or an abort leaves dst as it was.
int OpenCLManager::runStripes(const char *kernelName, int width, int height, uint16_t *src, uint16_t *dst,
                              int bytesIn, int bytesOut, Params *params, int halo, int progressId,
                              float progressBase, float progressSpan)
{
    const int mode = MP_UI_GetCalcMode();
    DeviceSet *set = deviceSet(mode);
    if (!m_bLibraryLoaded || !set || !set->context || !set->queue || !set->program)
        return kDeviceFailure;
    const uint64_t rowIn = uint64_t(width) * uint64_t(bytesIn);
    const uint64_t rowOut = uint64_t(width) * uint64_t(bytesOut);
    uint8_t *staging = static_cast<uint8_t *>(MP_GetBuffer(rowOut * uint64_t(height)));
    if (!staging)
        return MP_OUTOFMEMORY;

    int result = MP_SUCCESS;
    cl_int err = CL_SUCCESS;
    // The largest upload is a middle stripe with context on both sides, so buffers of this size
    // fit every stripe.
    const uint64_t stripeRows = uint64_t(2 * halo + kStripeRows);
    cl_mem input = m_api.clCreateBuffer(set->context, CL_MEM_READ_ONLY, size_t(stripeRows * rowIn), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer"))
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
    cl_mem output =
        m_api.clCreateBuffer(set->context, CL_MEM_WRITE_ONLY, size_t(stripeRows * rowOut), nullptr, &err);
    // The first failure decides the returned code; later buffers are still attempted, and the
    // cleanup at the end releases those that were created.
    if (!checkErr(err, "clCreateBuffer") && result == MP_SUCCESS)
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
    cl_mem paramBuffer = m_api.clCreateBuffer(set->context, CL_MEM_READ_ONLY, sizeof(Params), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer") && result == MP_SUCCESS)
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;

    cl_kernel kernel = nullptr;
    bool aborted = false;
    if (result == MP_SUCCESS) {
        kernel = m_api.clCreateKernel(set->program, kernelName, &err);
        if (!checkErr(err, "clCreateKernel"))
            result = kDeviceFailure;
    }
    if (result == MP_SUCCESS) {
        const int packPixels = MP_UI_GetKernelPackPixels(kernelName, params);
        for (const OpenCLStripe &s : planStripes(height, halo)) {
            // Image row that lies at row 0 of the uploaded stripe. It changes per stripe, so the
            // record is uploaded again each time.
            params->y_offset = s.firstRow;
            m_waitList.clear();
            m_packEvents.clear();
            cl_event upload = nullptr;
            cl_event record = nullptr;
            // Non-blocking, so src and params must stay unchanged until clFinish below.
            err = m_api.clEnqueueWriteBuffer(set->queue, input, CL_FALSE, 0, size_t(uint64_t(s.rowsUp) * rowIn),
                                             reinterpret_cast<const uint8_t *>(src) + uint64_t(s.firstRow) * rowIn,
                                             0, nullptr, &upload);
            if (!checkErr(err, "clEnqueueWriteBuffer"))
                result = kDeviceFailure;
            err = m_api.clEnqueueWriteBuffer(set->queue, paramBuffer, CL_FALSE, 0, sizeof(Params), params, 0,
                                             nullptr, &record);
            if (!checkErr(err, "clEnqueueWriteBuffer"))
                result = kDeviceFailure;
            if (upload)
                m_waitList.push_back(upload);
            if (record)
                m_waitList.push_back(record);

            const cl_uint argWidth = cl_uint(width);
            // The kernel is told the uploaded row count, context included, while the range
            // enqueued below covers only the result rows.
            const cl_uint argRows = cl_uint(s.rowsUp);
            if (result == MP_SUCCESS) {
                err = m_api.clSetKernelArg(kernel, 0, sizeof(cl_uint), &argWidth);
                // Statuses are OR-ed, so one failed call makes err nonzero, but the combined
                // number need not be a real OpenCL code.
                err |= m_api.clSetKernelArg(kernel, 1, sizeof(cl_uint), &argRows);
                err |= m_api.clSetKernelArg(kernel, 2, sizeof(cl_mem), &input);
                err |= m_api.clSetKernelArg(kernel, 3, sizeof(cl_mem), &output);
                err |= m_api.clSetKernelArg(kernel, 4, sizeof(cl_mem), &paramBuffer);
                if (!checkErr(err, "clSetKernelArg"))
                    result = kDeviceFailure;
            }
            // The first row is passed as a global offset, which skips the upper context. The
            // progress id of -1 turns off core progress reports per pack; they are made per stripe
            // below. An abort returns 0 here and is picked up by the next check.
            if (result == MP_SUCCESS &&
                enqueueKernelPacks(kernel, s.outRow, width, s.rowsOut, packPixels, set->queue, -1, 0.0f, 0.0f) != 0)
                result = kDeviceFailure;
            aborted = MP_UI_GetAbort() == 1;
            cl_event readEvent = nullptr;
            if (!aborted && result == MP_SUCCESS) {
                // Copies only the result rows, without context: in the 1200-row example the third
                // stripe reads 200 rows from buffer row 10 into staging row 1000.
                err = m_api.clEnqueueReadBuffer(set->queue, output, CL_FALSE, size_t(uint64_t(s.outRow) * rowOut),
                                                size_t(uint64_t(s.rowsOut) * rowOut),
                                                staging + uint64_t(s.destRow) * rowOut, cl_uint(m_packEvents.size()),
                                                m_packEvents.empty() ? nullptr : m_packEvents.data(), &readEvent);
                if (!checkErr(err, "clEnqueueReadBuffer"))
                    result = kDeviceFailure;
            }
            if (!checkErr(m_api.clFlush(set->queue), "clFlush"))
                result = kDeviceFailure;
            // Also runs after a failure or an abort, so that no queued transfer still uses src,
            // params or staging when the loop ends.
            if (!checkErr(m_api.clFinish(set->queue), "clFinish"))
                result = kDeviceFailure;
            if (readEvent)
                m_packEvents.push_back(readEvent);
            releaseEvents(m_waitList);
            releaseEvents(m_packEvents);
            if (result != MP_SUCCESS || aborted)
                break;
            const float progress =
                progressBase + float(s.destRow + kStripeRows) * progressSpan / float(height);
            if (progressId >= 0)
                MP_ReportCoreProgress(progressId, progress);
            MP_UI_RaiseProgress(progress);
        }
    }
    // An abort skips the copy yet returns MP_SUCCESS, so the caller does not start the CPU
    // fallback for a cancelled run.
    if (result == MP_SUCCESS && !aborted)
        std::memcpy(dst, staging, size_t(rowOut * uint64_t(height)));
    if (kernel)
        checkErr(m_api.clReleaseKernel(kernel), "clReleaseKernel");
    if (input)
        checkErr(m_api.clReleaseMemObject(input), "clReleaseMemObject");
    if (output)
        checkErr(m_api.clReleaseMemObject(output), "clReleaseMemObject");
    if (paramBuffer)
        checkErr(m_api.clReleaseMemObject(paramBuffer), "clReleaseMemObject");
    // The record belongs to the caller, and a leftover stripe offset would be wrong for a
    // whole-image run.
    params->y_offset = 0;
    return result;
}
