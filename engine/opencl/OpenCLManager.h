// The engine's OpenCL state and the device side of the run-kernel entry
// (engine/run_kernel.h): the run-time loaded
// OpenCL library, one context/queue/program per device type, the two device
// image buffers kept between runs, and the per-kernel device timing that
// "kernel.ini" stores.
//
// The OpenCL headers are used for the types only; the library itself is opened
// with QLibrary at run time, so the program starts on machines without it.
#pragma once

#include <CL/cl.h>

#include <QByteArray>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "engine/params.h"

// Entry points resolved from the OpenCL library. The first 22 are required;
// the last two are optional: without clReleaseEvent a run only leaks its
// event handles, so nothing depends on them.
struct OpenCLApi
{
    decltype(&::clGetPlatformIDs) clGetPlatformIDs = nullptr;
    decltype(&::clGetPlatformInfo) clGetPlatformInfo = nullptr;
    decltype(&::clGetDeviceIDs) clGetDeviceIDs = nullptr;
    decltype(&::clGetDeviceInfo) clGetDeviceInfo = nullptr;
    decltype(&::clCreateContext) clCreateContext = nullptr;
    decltype(&::clReleaseContext) clReleaseContext = nullptr;
    decltype(&::clCreateProgramWithSource) clCreateProgramWithSource = nullptr;
    decltype(&::clBuildProgram) clBuildProgram = nullptr;
    decltype(&::clGetProgramBuildInfo) clGetProgramBuildInfo = nullptr;
    decltype(&::clReleaseProgram) clReleaseProgram = nullptr;
    decltype(&::clCreateCommandQueue) clCreateCommandQueue = nullptr;
    decltype(&::clReleaseCommandQueue) clReleaseCommandQueue = nullptr;
    decltype(&::clEnqueueWriteBuffer) clEnqueueWriteBuffer = nullptr;
    decltype(&::clEnqueueReadBuffer) clEnqueueReadBuffer = nullptr;
    decltype(&::clCreateBuffer) clCreateBuffer = nullptr;
    decltype(&::clReleaseMemObject) clReleaseMemObject = nullptr;
    decltype(&::clCreateKernel) clCreateKernel = nullptr;
    decltype(&::clSetKernelArg) clSetKernelArg = nullptr;
    decltype(&::clEnqueueNDRangeKernel) clEnqueueNDRangeKernel = nullptr;
    decltype(&::clReleaseKernel) clReleaseKernel = nullptr;
    decltype(&::clFlush) clFlush = nullptr;
    decltype(&::clFinish) clFinish = nullptr;
    // Optional.
    decltype(&::clReleaseEvent) clReleaseEvent = nullptr;
    decltype(&::clWaitForEvents) clWaitForEvents = nullptr;
};

// One device stripe of a striped run: the image rows uploaded and the rows of
// that upload whose results are kept.
struct OpenCLStripe
{
    int firstRow;   // first image row uploaded
    int rowsUp;     // rows uploaded (the kernel's sizey)
    int outRow;     // first kept row, relative to the upload
    int rowsOut;    // rows kept
    int destRow;    // image row of the first kept row
};

class OpenCLManager
{
public:
    // The process-wide manager, constructed on first use; null if that fails.
    static OpenCLManager *instance();
    // Destroys the process-wide manager (at exit).
    static void DeleteInstance();

    // Start-up uses instance(); a separate object owns separate handles and
    // device buffers (the tests use one per device set-up they need).
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager &) = delete;
    OpenCLManager &operator=(const OpenCLManager &) = delete;

    // ---- Set-up (GUI thread, before any run) -------------------------------

    // Opens the system's OpenCL loader ("libOpenCL.so.1", then "OpenCL") and
    // resolves the entry points.
    bool loadLibrary();
    // The same with the given library names, tried in order.
    bool loadLibrary(const QStringList &fileNames);
    bool isLibraryLoaded() const { return m_bLibraryLoaded; }
    bool checkFuncPtr(const char *name, const void *ptr);

    // Device allocation limit of mode 2 or 3 into the engine settings: 0 / -1.
    int setMaxMemAllocSize(int mode);
    // Context, queue and program of mode 2 or 3: 0 / -1.
    int init(int mode);

    bool checkErr(int status, const char *name);
    bool checkBuildErr(int status, const char *name, cl_device_id device, cl_program program);
    void calcPixelPerKernelPack();

    void setVersionString(const QString &version);
    QString versionString() const;

    // True for a device version text that must not be used ("OpenCL 1.0...").
    static bool isRefusedDeviceVersion(const char *versionText);
    // Stores the allocation limit of the mode from the device's version text and
    // maximum allocation: 0 and -1 for a refused version, else
    // maxAlloc - 128 KiB and 0.
    static int storeDeviceMemLimit(int mode, const char *versionText, cl_ulong maxAlloc);

    // The program text of the resource ":/kernels/MP_calc.cl" (empty, with
    // ok = false, when the resource is missing).
    static QByteArray readProgramResource(bool *ok);
    // The text with the feature and disable switches put in front of it.
    static QByteArray programSource(const QByteArray &text);
    // Creates and builds a program from source in the context of the mode;
    // prints the build log on failure. Returns 0 when it built, -1 otherwise;
    // *program receives the program handle (also an unbuilt one) or null.
    int buildProgram(int mode, const QByteArray &source, cl_program *program);
    // Puts another built program in place of the mode's program and returns the
    // previous one (the caller owns it). Tests run programs of their own this way.
    cl_program swapProgram(int mode, cl_program program);
    // Whether the mode's program built successfully in init.
    bool programBuilt(int mode) const;
    bool hasContext(int mode) const;
    const OpenCLApi &api() const { return m_api; }
    cl_context context(int mode) const;
    cl_command_queue queue(int mode) const;

    // ---- Runs ---------------------------------------------------------------

    // Runs the operator by kernel name through the run-kernel entry
    // (MP_RunKernel) with this manager's devices and buffers; see there.
    int executeKernel(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                      int bytesOut, Params *params, int progressId, float progressBase, float progressSpan,
                      bool uploadInput = true, bool readBack = true);
    // The device part of a run whose record the entry has completed and whose
    // calculation mode it has set: the whole image, the stripes, or the CPU
    // driver when the device path is not chosen or fails. *striped tells
    // whether the stripes ran.
    int runCompletedRecord(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                           int bytesOut, Params *params, int halo, int progressId, float progressBase,
                           float progressSpan, bool uploadInput, bool readBack, bool *striped);
    // The whole-image run; called only by runCompletedRecord.
    int executeKernelComplete(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                              int bytesIn, int bytesOut, Params *params, int progressId, float progressBase,
                              float progressSpan, bool uploadInput = true, bool readBack = true);
    int enqueueKernelPacks(cl_kernel kernel, int rowOffset, int width, int rows, int packPixels,
                           cl_command_queue queue, int progressId, float progressBase, float progressSpan);
    void calcKernelWidths(int radius, Params *params);

    // The stripes of an image of the given height for the given halo (rows
    // of MP_KERNELSTRIPE_HEIGHT results each).
    static std::vector<OpenCLStripe> planStripes(int height, int halo);

    // Whether the device holds the current image (a run that left its result
    // on the device); and the buffers that hold it.
    bool deviceHoldsImage() const { return m_bDeviceImage; }

    // ---- Per-kernel device timing ("kernel.ini") ----------------------------

    bool readKernelSettings();
    void writeKernelSettings();
    void compareKernelSpeeds();
    bool compareKernelSpeed(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                            int bytesIn, int bytesOut, Params *params, bool uploadInput, bool readBack,
                            double copyTime);
    // The decision rule of compareKernelSpeed: true when the CPU wins.
    static bool cpuWins(double tCpu, double tGpu, double copyTime);
    // Full path of "kernel.ini" in the per-user settings folder.
    static QString kernelSettingsPath();
    unsigned loadedCounter() const { return m_uiLoaded; }

private:
    struct DeviceSet
    {
        cl_context context = nullptr;
        cl_command_queue queue = nullptr;
        cl_program program = nullptr;
        cl_device_id device = nullptr;
        bool built = false;
    };

    DeviceSet *deviceSet(int mode);
    const DeviceSet *deviceSet(int mode) const;
    void releaseEvents(std::vector<cl_event> &events);
    void releasePersistentBuffers();
    int runStripes(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                   int bytesOut, Params *params, int halo, int progressId, float progressBase,
                   float progressSpan);
    int runCpuFallback(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                       int bytesOut, Params *params, bool uploadInput, bool readBack);
    bool readDeviceImage(std::vector<uint16_t> &host, int width, int height, int bytesPerPixel);
    bool storeDeviceImage(const uint16_t *image, int width, int height, int bytesPerPixel);

    int m_iLastStatus = 0;
    DeviceSet m_cpu;
    DeviceSet m_gpu;

    // Device image buffers kept between runs: index m_iInput holds the input of
    // the next run, m_iOutput receives its output. They belong to the context
    // of m_iBufferMode; m_uBufferBytes are their sizes.
    cl_mem m_buffers[2] = {nullptr, nullptr};
    uint64_t m_uBufferBytes[2] = {0, 0};
    int m_iInput = 0;
    int m_iOutput = 1;
    int m_iBufferMode = 0;
    // The input buffer holds the current image (the last run kept its result
    // on the device), with its size and bytes per pixel.
    bool m_bDeviceImage = false;
    int m_iImageWidth = 0;
    int m_iImageHeight = 0;
    int m_iImageBytes = 0;

    std::vector<cl_event> m_waitList;
    std::vector<cl_event> m_packEvents;

    QString m_sVersion;
    QLibrary m_library;
    bool m_bLibraryLoaded = false;
    OpenCLApi m_api;

    unsigned m_uiLoaded = 0;  // start counter of "kernel.ini"
};
