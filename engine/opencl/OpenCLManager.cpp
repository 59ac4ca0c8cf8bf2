// OpenCL manager: the process-wide object, its per-device handles and the
// status report of OpenCL calls. The other subjects have files of their own:
// opencl_library.cpp (loading the library), opencl_init.cpp (device limits and
// the set-up report), opencl_program.cpp (the device program), opencl_run.cpp
// (device runs of the run-kernel entry), opencl_stripes.cpp (striped runs)
// and kernel_timing.cpp ("kernel.ini").
#include "engine/opencl/OpenCLManager.h"

#include <cstdio>
#include <new>

#include "engine/mp_types.h"

namespace {

// Written by instance()/DeleteInstance() on the GUI thread only.
OpenCLManager *g_openCLManager = nullptr;

} // namespace

// ---- Singleton --------------------------------------------------------------

OpenCLManager *OpenCLManager::instance()
{
    if (!g_openCLManager)
        g_openCLManager = new (std::nothrow) OpenCLManager();
    return g_openCLManager;
}

void OpenCLManager::DeleteInstance()
{
    delete g_openCLManager;
    g_openCLManager = nullptr;
}

OpenCLManager::OpenCLManager()
{
    m_waitList.reserve(256);
    m_packEvents.reserve(1024);
}

OpenCLManager::~OpenCLManager()
{
    if (m_bLibraryLoaded) {
        // The device image buffers are not released here: the loader may be
        // unloading already at exit, and the process ends anyway.
        if (m_cpu.program)
            checkErr(m_api.clReleaseProgram(m_cpu.program), "clReleaseProgram");
        if (m_cpu.queue)
            checkErr(m_api.clReleaseCommandQueue(m_cpu.queue), "clReleaseCommandQueue");
        if (m_cpu.context)
            checkErr(m_api.clReleaseContext(m_cpu.context), "clReleaseContext");
        if (m_gpu.program)
            checkErr(m_api.clReleaseProgram(m_gpu.program), "clReleaseProgram");
        if (m_gpu.queue)
            checkErr(m_api.clReleaseCommandQueue(m_gpu.queue), "clReleaseCommandQueue");
        if (m_gpu.context)
            checkErr(m_api.clReleaseContext(m_gpu.context), "clReleaseContext2");
    }
}

// ---- Status report ----------------------------------------------------------

bool OpenCLManager::checkErr(int status, const char *name)
{
    if (status == CL_SUCCESS)
        return true;
    std::printf("ERROR checkErr: %s (%d)\n", name, status);
    return false;
}

void OpenCLManager::setVersionString(const QString &version)
{
    m_sVersion = version;
}

QString OpenCLManager::versionString() const
{
    return m_sVersion;
}

// ---- Device sets ----------------------------------------------------------------

OpenCLManager::DeviceSet *OpenCLManager::deviceSet(int mode)
{
    if (mode == MP_CALCMODE_OPENCL_CPU)
        return &m_cpu;
    if (mode == MP_CALCMODE_OPENCL_GPU)
        return &m_gpu;
    return nullptr;
}

const OpenCLManager::DeviceSet *OpenCLManager::deviceSet(int mode) const
{
    return const_cast<OpenCLManager *>(this)->deviceSet(mode);
}

bool OpenCLManager::hasContext(int mode) const
{
    const DeviceSet *set = deviceSet(mode);
    return set && set->context && set->queue;
}

cl_context OpenCLManager::context(int mode) const
{
    const DeviceSet *set = deviceSet(mode);
    return set ? set->context : nullptr;
}

cl_command_queue OpenCLManager::queue(int mode) const
{
    const DeviceSet *set = deviceSet(mode);
    return set ? set->queue : nullptr;
}
