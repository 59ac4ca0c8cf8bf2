// OpenCL manager: opening the OpenCL library at run time and resolving its
// entry points.
#include "engine/opencl/OpenCLManager.h"

#include <cstdio>

// Opens the first OpenCL library in a list of names that loads, and fills a table of function
// pointers from it. The table reaches m_api, and m_bLibraryLoaded turns true, only after the
// required entry points have resolved. Other methods of the manager test that flag before they
// call through m_api.
bool OpenCLManager::loadLibrary()
{
    return loadLibrary(QStringList{QStringLiteral("libOpenCL.so.1"), QStringLiteral("OpenCL")});
}

bool OpenCLManager::loadLibrary(const QStringList &fileNames)
{
    // Cleared first, so that each early return below leaves the manager marked as not loaded.
    m_bLibraryLoaded = false;
    bool loaded = false;
    for (const QString &name : fileNames) {
        m_library.setFileName(name);
        if (m_library.load()) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        std::printf("OpenCL.dll could not be loaded\n");
        return false;
    }
    std::printf("OpenCL.dll loaded\n");

    OpenCLApi api;
// One name serves as both the table field and the symbol text. The return leaves loadLibrary at
// the first missing entry, with m_api still unchanged because api is a local copy.
#define TV_RESOLVE(fn)                                                                            \
    api.fn = reinterpret_cast<decltype(api.fn)>(m_library.resolve(#fn));                          \
    if (!checkFuncPtr(#fn, reinterpret_cast<const void *>(api.fn)))                                \
        return false;
    TV_RESOLVE(clGetPlatformIDs)
    TV_RESOLVE(clGetPlatformInfo)
    TV_RESOLVE(clGetDeviceIDs)
    TV_RESOLVE(clGetDeviceInfo)
    TV_RESOLVE(clCreateContext)
    TV_RESOLVE(clReleaseContext)
    TV_RESOLVE(clCreateProgramWithSource)
    TV_RESOLVE(clBuildProgram)
    TV_RESOLVE(clGetProgramBuildInfo)
    TV_RESOLVE(clReleaseProgram)
    TV_RESOLVE(clCreateCommandQueue)
    TV_RESOLVE(clReleaseCommandQueue)
    TV_RESOLVE(clEnqueueWriteBuffer)
    TV_RESOLVE(clEnqueueReadBuffer)
    TV_RESOLVE(clCreateBuffer)
    TV_RESOLVE(clReleaseMemObject)
    TV_RESOLVE(clCreateKernel)
    TV_RESOLVE(clSetKernelArg)
    TV_RESOLVE(clEnqueueNDRangeKernel)
    TV_RESOLVE(clReleaseKernel)
    TV_RESOLVE(clFlush)
    TV_RESOLVE(clFinish)
#undef TV_RESOLVE
    api.clReleaseEvent = reinterpret_cast<decltype(api.clReleaseEvent)>(m_library.resolve("clReleaseEvent"));
    // Optional like clReleaseEvent above: a null pointer is accepted here, and releaseEvents tests
    // for it before calling.
    api.clWaitForEvents =
        reinterpret_cast<decltype(api.clWaitForEvents)>(m_library.resolve("clWaitForEvents"));
    m_api = api;
    m_bLibraryLoaded = true;
    return true;
}

bool OpenCLManager::checkFuncPtr(const char *name, const void *ptr)
{
    std::printf("%scheckFuncPtr: %s %p\n", ptr ? "SUCCESS " : "ERROR ", name, ptr);
    return ptr != nullptr;
}
