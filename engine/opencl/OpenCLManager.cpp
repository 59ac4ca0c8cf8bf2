// OpenCL manager: library loading, device limits and set-up, program build,
// and the run-kernel entry with its whole-image, striped and CPU paths.
#include "engine/opencl/OpenCLManager.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core_progress.h"
#include "engine/engine_buffers.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/kernel_footprint.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"

namespace {

// Written by instance()/DeleteInstance() on the GUI thread only.
OpenCLManager *g_openCLManager = nullptr;

// Kernel name of the run in progress; every look-up of a run uses this copy.
// Written at the start of a run under the engine lock.
char g_kernelName[256];

constexpr cl_int kDeviceFailure = -6;       // any OpenCL failure of a run
constexpr double kMaxDevicePixels = 715827881.0;  // (2^32 - 1) / 6 pixels
constexpr int kStripeRows = MP_KERNELSTRIPE_HEIGHT;

void printRule()
{
    std::printf("_____________________________________________________________\n");
}

void copyKernelName(const char *kernel)
{
    std::strncpy(g_kernelName, kernel ? kernel : "", sizeof(g_kernelName) - 1);
    g_kernelName[sizeof(g_kernelName) - 1] = '\0';
}

cl_device_type deviceTypeOfMode(int mode)
{
    return mode == MP_CALCMODE_OPENCL_GPU ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
}

const char *deviceName(int mode)
{
    switch (mode) {
    case MP_CALCMODE_CPU: return "CPU";
    case MP_CALCMODE_OPENCL_CPU: return "OCL_CPU";
    case MP_CALCMODE_OPENCL_GPU: return "OCL_GPU";
    default: return "none";
    }
}

bool isDeviceMode(int mode)
{
    return mode == MP_CALCMODE_OPENCL_CPU || mode == MP_CALCMODE_OPENCL_GPU;
}

// The kernels the device program leaves out, in the order their switches are
// added (each name is the kernel name without "MP_calc").
const char *const kDisabledKernels[] = {
    "PixelTMfattal", "PixelTMmeanlog", "PixelTMmeanexp", "PixelTMsigmoid", "PixelTMmeandiff",
    "PixelTMmeanlin", "PixelTMgradlum", "PixelTMconstgradlum", "PixelTMlummeangrad", "PixelRadialBlur",
    "PixelDirSharpen", "PixelDirBlur", "PixelRotate", "PixelAddReflector", "PixelPlastics", "PixelWaxPaint",
    "PixelLightTuner", "PixelTiltShift", "PixelFocus", "PixelUHDLumSharpen", "PixelHDSharpen", "PixelSharpen",
    "PixelImageBloom", "PixelSkySmooth", "PixelColorSmooth", "PixelDeNoiseFlatten", "PixelDeNoiseColor",
    "PixelColorContrast", "PixelLocalContour", "PixelBalanceChroma", "PixelVeilingGlare", "PixelImageSmooth",
    "PixelChannelSmooth", "PixelColorPencilPaint", "PixelComicPaint", "PixelColorIntensity",
    "PixelLocalWhitebalance", "PixelDeNoiseVariance", "PixelDeNoiseLumUHD", "PixelDeNoiseLumIterHD",
    "PixelDeNoiseHD", "PixelOilpaint", "PixelArtworkEnhance", "PixelColorEnhance", "PixelEnhance",
};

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

// ---- Library ----------------------------------------------------------------

bool OpenCLManager::loadLibrary()
{
    return loadLibrary(QStringList{QStringLiteral("libOpenCL.so.1"), QStringLiteral("OpenCL")});
}

bool OpenCLManager::loadLibrary(const QStringList &fileNames)
{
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

// ---- Diagnostics --------------------------------------------------------------

bool OpenCLManager::checkErr(int status, const char *name)
{
    if (status == CL_SUCCESS)
        return true;
    std::printf("ERROR checkErr: %s (%d)\n", name, status);
    return false;
}

bool OpenCLManager::checkBuildErr(int status, const char *name, cl_device_id device, cl_program program)
{
    if (status == CL_SUCCESS)
        return true;
    std::printf("ERROR checkBuildErr: %s (%d)\n", name, status);
    if (!m_bLibraryLoaded || !program)
        return false;
    size_t size = 0;
    if (m_api.clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) != CL_SUCCESS)
        return false;
    std::vector<char> log(size + 1, '\0');
    if (m_api.clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr) ==
        CL_SUCCESS) {
        log[size] = '\0';
        std::printf("%s\n", log.data());
    }
    return false;
}

void OpenCLManager::calcPixelPerKernelPack()
{
    printRule();
    std::printf("Calculating PixelPerKernelPack\n");
    MP_UI_SetMaxPixelPerKernelPack(8192);
    std::printf("MaxPixelPerKernelPack: %d\n", MP_UI_GetMaxPixelPerKernelPack());
    printRule();
}

void OpenCLManager::setVersionString(const QString &version)
{
    m_sVersion = version;
}

QString OpenCLManager::versionString() const
{
    return m_sVersion;
}

// ---- Device limit -------------------------------------------------------------

bool OpenCLManager::isRefusedDeviceVersion(const char *versionText)
{
    return versionText && std::strncmp(versionText, "OpenCL 1.0", 10) == 0;
}

int OpenCLManager::storeDeviceMemLimit(int mode, const char *versionText, cl_ulong maxAlloc)
{
    if (isRefusedDeviceVersion(versionText)) {
        MP_UI_SetMaxMemAllocSize(mode, 0.0);
        return -1;
    }
    MP_UI_SetMaxMemAllocSize(mode, double(uint64_t(maxAlloc)) - 131072.0);
    return 0;
}

int OpenCLManager::setMaxMemAllocSize(int mode)
{
    printRule();
    std::printf("OpenCLManager::setMaxMemAllocSize\n");
    MP_UI_SetMaxMemAllocSize(mode, 0.0);
    if (!isDeviceMode(mode) || !m_bLibraryLoaded)
        return -1;
    const cl_device_type type = deviceTypeOfMode(mode);
    std::printf("Device Type: %d\n", int(type));

    std::printf("call clGetPlatformIDs(0, NULL, &num_platforms)\n");
    cl_uint numPlatforms = 0;
    m_iLastStatus = m_api.clGetPlatformIDs(0, nullptr, &numPlatforms);
    std::printf("%d - num_platforms:%u\n", m_iLastStatus, numPlatforms);
    if (m_iLastStatus != CL_SUCCESS)
        return -1;

    std::printf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    cl_platform_id platforms[2] = {nullptr, nullptr};
    m_iLastStatus = m_api.clGetPlatformIDs(2, platforms, &numPlatforms);
    if (!checkErr(m_iLastStatus, "clGetPlatformIDs"))
        return -1;

    std::printf("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)\n");
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    m_iLastStatus = m_api.clGetDeviceIDs(platforms[0], type, 2, devices, &numDevices);
    if (!checkErr(m_iLastStatus, "clGetDeviceIDs"))
        return -1;

    cl_bool available = CL_FALSE;
    cl_bool compilerAvailable = CL_FALSE;
    std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)\n");
    m_iLastStatus = m_api.clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_AVAILABLE"))
        return -1;
    std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
                "&compileravailable, NULL)\n");
    m_iLastStatus = m_api.clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE, sizeof(compilerAvailable),
                                          &compilerAvailable, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE "))
        return -1;
    if (!available || !compilerAvailable)
        return 0;

    cl_ulong maxAlloc = 0;
    m_iLastStatus =
        m_api.clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    char version[512] = {0};
    m_iLastStatus = m_api.clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(version) - 1, version, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    return storeDeviceMemLimit(mode, version, maxAlloc);
}

// ---- Program source -------------------------------------------------------------

QByteArray OpenCLManager::readProgramResource(bool *ok)
{
    QFile file(QStringLiteral(":/kernels/MP_calc.cl"));
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    if (ok)
        *ok = true;
    return file.readAll();
}

QByteArray OpenCLManager::programSource(const QByteArray &text)
{
    QByteArray source = text;
    // Each line goes in front of what is there, so the finished text starts
    // with the last line added.
    auto prepend = [&source](const QByteArray &line) { source.prepend(line + " \r\n"); };
    prepend("#define FEATURE_FILTERLIST_LAYEREFFECT");
    prepend("#define FEATURE_FILTERLIST_LAYEREFFECT_EXT");
    prepend("#define FEATURE_FILTERLIST_LAYEREFFECT_EXT2");
    prepend("#define FEATURE_FILTERLIST_GEOMETRY");
    for (const char *name : kDisabledKernels)
        prepend(QByteArray("#define CL_DISABLE_") + name);
    return source;
}

int OpenCLManager::buildProgram(int mode, const QByteArray &source, cl_program *program)
{
    if (program)
        *program = nullptr;
    DeviceSet *set = deviceSet(mode);
    if (!m_bLibraryLoaded || !set)
        return -1;
    // The text goes to OpenCL as plain 8-bit characters; the length counts the
    // terminating NUL as well.
    const QByteArray ascii = QString::fromUtf8(source).toLatin1();
    const char *strings[1] = {ascii.constData()};
    const size_t lengths[1] = {size_t(ascii.size()) + 1};
    std::printf("call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)\n");
    cl_int err = CL_SUCCESS;
    cl_program prog = m_api.clCreateProgramWithSource(set->context, 1, strings, lengths, &err);
    m_iLastStatus = err;
    checkErr(err, "clCreateProgramWithSource");
    if (program)
        *program = prog;
    const char *options = "-cl-mad-enable";
    if (mode == MP_CALCMODE_OPENCL_GPU)
        std::printf("call clBuildProgram(gpu_program, 1, devices, %s, NULL, NULL )\n", options);
    err = prog ? m_api.clBuildProgram(prog, 1, &set->device, options, nullptr, nullptr) : CL_INVALID_PROGRAM;
    m_iLastStatus = err;
    return checkBuildErr(err, "clBuildProgram", set->device, prog) ? 0 : -1;
}

// ---- Initialisation ---------------------------------------------------------------

int OpenCLManager::init(int mode)
{
    const double stamp = MP_GetTime();
    printRule();
    std::printf("OpenCLManager::init\n");
    DeviceSet *set = deviceSet(mode);
    if (!set || !m_bLibraryLoaded) {
        std::printf("%f ms - OpenCL Init\n", MP_GetElapsedTime(stamp));
        return -1;
    }
    std::printf(mode == MP_CALCMODE_OPENCL_CPU ? "Initializing OpenCL: CPU\n" : "Initializing OpenCL: GPU\n");

    // A second initialisation of the same mode replaces the first one's handles.
    if (set->program)
        m_api.clReleaseProgram(set->program);
    if (set->queue)
        m_api.clReleaseCommandQueue(set->queue);
    if (set->context)
        m_api.clReleaseContext(set->context);
    *set = DeviceSet();

    int result = 0;
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    std::printf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    m_iLastStatus = m_api.clGetPlatformIDs(2, platforms, &numPlatforms);
    checkErr(m_iLastStatus, "clGetPlatformIDs");
    for (int i = 0; i < 5; ++i) {
        char value[512] = {0};
        size_t valueSize = 0;
        std::printf("call clGetPlatformInfo(platforms[0], 0x0900+i, sizeof(param_value), param_value, "
                    "&param_value_size_ret)\n");
        m_iLastStatus = m_api.clGetPlatformInfo(platforms[0], cl_platform_info(0x0900 + i), sizeof(value) - 1,
                                                value, &valueSize);
        checkErr(m_iLastStatus, "clGetPlatformInfo");
    }

    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    m_iLastStatus = m_api.clGetDeviceIDs(platforms[0], deviceTypeOfMode(mode), 2, devices, &numDevices);
    const bool haveDevice = checkErr(m_iLastStatus, "clGetDeviceIDs");
    if (!haveDevice || !(MP_UI_GetMaxMemAllocSize(mode) > 0.0)) {
        result = -1;
    } else {
        set->device = devices[0];
        const cl_device_id dev = devices[0];
        {
            cl_uint units = 0;
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(compute_units), "
                        "&compute_units, NULL)\n");
            m_iLastStatus = m_api.clGetDeviceInfo(dev, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(units), &units, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_COMPUTE_UNITS"))
                std::printf("Compute units: %u\n", units);
        }
        cl_uint dims = 0;
        {
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, "
                        "sizeof(max_work_item_dimensions), &max_work_item_dimensions, NULL)\n");
            m_iLastStatus =
                m_api.clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dims), &dims, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS"))
                std::printf("Max. workitem dimensions: %u\n", dims);
        }
        {
            std::vector<size_t> sizes(std::max<cl_uint>(dims, 3), 0);
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, "
                        "sizeof(max_work_item_sizes), max_work_item_sizes, NULL)\n");
            m_iLastStatus = m_api.clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_ITEM_SIZES,
                                                  sizes.size() * sizeof(size_t), sizes.data(), nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES")) {
                std::printf("Max. workitem sizes: ");
                for (cl_uint i = 0; i < dims && i < sizes.size(); ++i)
                    std::printf(i ? "/%zu" : "%zu", sizes[i]);
                std::printf("\n");
            }
        }
        {
            size_t groupSize = 0;
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, "
                        "sizeof(max_work_group_size), &max_work_group_size, NULL)\n");
            m_iLastStatus =
                m_api.clGetDeviceInfo(dev, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_WORK_GROUP_SIZE"))
                std::printf("Max. workgroup size: %zu\n", groupSize);
        }
        // One 64-bit size query: its call line, then the value in MB or KB.
        const auto printSize = [&](cl_device_info param, const char *callLine, const char *checkName,
                                   const char *label, int shift, const char *unit) {
            cl_ulong v = 0;
            std::printf("%s\n", callLine);
            m_iLastStatus = m_api.clGetDeviceInfo(dev, param, sizeof(v), &v, nullptr);
            if (checkErr(m_iLastStatus, checkName))
                std::printf("%s%llu %s\n", label, (unsigned long long)(v >> shift), unit);
        };
        printSize(CL_DEVICE_MAX_MEM_ALLOC_SIZE,
                  "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, "
                  "sizeof(max_mem_alloc_size), &max_mem_alloc_size, NULL)",
                  "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE", "Max. memory allocsize: ", 20, "MB");
        printSize(CL_DEVICE_GLOBAL_MEM_SIZE,
                  "call clGetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(global_mem_size), "
                  "&global_mem_size, NULL)",
                  "clGetDeviceInfo:CL_DEVICE_GLOBAL_MEM_SIZE", "Global memory size: ", 20, "MB");
        printSize(CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE,
                  "call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, "
                  "sizeof(max_constant_buffer_size), &max_constant_buffer_size, NULL)",
                  "clGetDeviceInfo:CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE", "Max. constant buffer size: ", 10, "KB");
        printSize(CL_DEVICE_LOCAL_MEM_SIZE,
                  "call clGetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(local_mem_size), "
                  "&local_mem_size, NULL)",
                  "clGetDeviceInfo:CL_DEVICE_LOCAL_MEM_SIZE", "Local memory size: ", 10, "KB");
        {
            char name[512] = {0};
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_NAME, sizeof(device_name), device_name, "
                        "NULL)\n");
            m_iLastStatus = m_api.clGetDeviceInfo(dev, CL_DEVICE_NAME, sizeof(name) - 1, name, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_NAME"))
                std::printf("Device: %s\n", name);
        }
        {
            char version[512] = {0};
            std::printf("call clGetDeviceInfo(devices[0], CL_DEVICE_OPENCL_C_VERSION, sizeof(c_version), "
                        "c_version, NULL)\n");
            m_iLastStatus =
                m_api.clGetDeviceInfo(dev, CL_DEVICE_OPENCL_C_VERSION, sizeof(version) - 1, version, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_OPENCL_C_VERSION")) {
                std::printf("%s\n", version);
                setVersionString(QString::fromLatin1(version));
            }
        }

        cl_context_properties properties[3] = {CL_CONTEXT_PLATFORM, cl_context_properties(platforms[0]), 0};
        std::printf("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)\n");
        cl_int err = CL_SUCCESS;
        set->context = m_api.clCreateContext(properties, 1, &set->device, nullptr, nullptr, &err);
        m_iLastStatus = err;
        checkErr(err, "clCreateContext");

        cl_command_queue_properties queueProperties = CL_QUEUE_OUT_OF_ORDER_EXEC_MODE_ENABLE;
        set->queue = m_api.clCreateCommandQueue(set->context, set->device, queueProperties, &err);
        if (err == CL_INVALID_QUEUE_PROPERTIES) {
            std::printf(mode == MP_CALCMODE_OPENCL_CPU
                            ? "call clCreateCommandQueue(cpu_context, devices[0], command_queue_properties, &err)\n"
                            : "call clCreateCommandQueue(gpu_context, devices[0], command_queue_properties, &err)\n");
            queueProperties = 0;
            set->queue = m_api.clCreateCommandQueue(set->context, set->device, queueProperties, &err);
        }
        m_iLastStatus = err;
        checkErr(err, "clCreateCommandQueue");

        bool haveResource = false;
        const QByteArray text = readProgramResource(&haveResource);
        if (!haveResource)
            checkErr(-1, "MP_calc.cl");
        const QByteArray source = programSource(text);
        std::printf("Creating program from source\n");
        cl_program program = nullptr;
        const int built = buildProgram(mode, source, &program);
        std::printf("%f ms - clCreateProgramWithSource\n", MP_GetElapsedTime(stamp));
        set->program = program;
        set->built = built == 0;
        // A GPU program that does not build leaves OpenCL unused; on the
        // OpenCL CPU device the failure is only reported.
        if (built != 0 && mode == MP_CALCMODE_OPENCL_GPU)
            result = -1;
    }
    std::printf("%f ms - OpenCL Init\n", MP_GetElapsedTime(stamp));
    return result;
}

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

cl_program OpenCLManager::swapProgram(int mode, cl_program program)
{
    DeviceSet *set = deviceSet(mode);
    if (!set)
        return nullptr;
    cl_program old = set->program;
    set->program = program;
    return old;
}

bool OpenCLManager::programBuilt(int mode) const
{
    const DeviceSet *set = deviceSet(mode);
    return set && set->built;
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

// Device for a run whose device buffers need `bytes` bytes: mode 1 unless the
// image is small enough for a device and the kernel may leave the CPU; the GPU
// wins when both devices qualify; a forced mode overrides the choice.
int OpenCLManager::chooseMode(const char *name, int width, int height, double bytes) const
{
    int mode = MP_CALCMODE_CPU;
    const bool cpuOnly = MP_UI_KernelIsCPUOnly(name) == 1;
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
int OpenCLManager::runCpuFallback(int width, int height, uint16_t *src, uint16_t *dst, int bytesIn,
                                  int bytesOut, Params *params, int progressId, float progressBase,
                                  float progressSpan, bool uploadInput, bool readBack)
{
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
    params->y_offset = 0;
    const int halo0 = std::max(1, MP_UI_GetKernelHalo(g_kernelName, params));
    calcKernelWidths(std::max(1, int(float(halo0) * params->unit_kernel_multiplier)), params);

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
    const int ret = MP_UI_ExecuteKernelCPU(g_kernelName, width, height, from, dst, bytesIn, bytesOut, params,
                                           progressId, progressBase, progressSpan);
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

// ---- Run-kernel entry ------------------------------------------------------------------

// Returns 0 when the device path succeeded, the operator was neutral (dst
// untouched) or the abort flag was set (dst untouched); otherwise the CPU
// dispatcher's status. -6 only when the current image lived on the device and
// could not be read back for the CPU.
int OpenCLManager::executeKernel(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                 int bytesIn, int bytesOut, Params *params, int progressId, float progressBase,
                                 float progressSpan, bool uploadInput, bool readBack)
{
    MP_EngineLockGuard lock;
    if (MP_UI_GetAbort() == 1)
        return MP_SUCCESS;
    const double stamp = MP_GetTime();
    copyKernelName(kernel);
    if (!params)
        return MP_ZEROPOINTER;
    if (MP_UI_KernelHasEffect(g_kernelName, params) == 0)
        return MP_SUCCESS;

    // Complete the record.
    params->geometry_needed = 0;
    const int g = MP_UI_GetKernelGeometryIndex(g_kernelName);
    if (g >= 0 && g < MP_MAX_PARAMETER) {
        for (int k = MP_MAX_GEOMETRYSETS - 1; k >= 0; --k) {
            if (params->p[g][8 * k] != 0.0f) {
                params->geometry_needed = k + 1;
                break;
            }
        }
    }
    const int s = MP_UI_GetKernelSplineIndex(g_kernelName);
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

    const int halo0 = std::max(1, MP_UI_GetKernelHalo(g_kernelName, params));
    const double bytesPerPixel = double(bytesIn) + double(bytesOut);
    const double stripeBytes = bytesPerPixel * double(halo0 + 250) * 2.0 * double(width);
    MP_UI_SetCalcMode(chooseMode(g_kernelName, width, height, stripeBytes));

    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
    params->anim_count = MP_UI_GetAnimCount();
    const float loopstepMul = MP_UI_GetLoopstepMultiplier() * MP_UI_GetKernelLoopstepFactor(g_kernelName) * 17.5f;
    params->gpu_loopstep_mulitplier = loopstepMul;
    params->cpu_loopstep_mulitplier = loopstepMul;

    const int halo = std::max(1, int(float(halo0) * params->unit_kernel_multiplier));
    calcKernelWidths(halo, params);

    const double fullBytes = bytesPerPixel * double(width) * double(height);
    int ret;
    bool striped = false;
    if (height < halo + kStripeRows || MP_UI_KernelNeedsWholeImage(g_kernelName) == 1 ||
        MP_UI_GetMaxMemAllocSize(MP_UI_GetCalcMode()) > fullBytes) {
        ret = executeKernelComplete(g_kernelName, width, height, src, dst, bytesIn, bytesOut, params, progressId,
                                    progressBase, progressSpan, uploadInput, readBack);
    } else {
        ret = kDeviceFailure;
        const int mode = MP_UI_GetCalcMode();
        // The stripes read src; with the current image on the device they
        // cannot run, and the CPU path reads that image back instead.
        if (isDeviceMode(mode) && !(!uploadInput && m_bDeviceImage)) {
            ret = runStripes(width, height, src, dst, bytesIn, bytesOut, params, halo, progressId, progressBase,
                             progressSpan);
            striped = ret == MP_SUCCESS;
            if (striped && m_bDeviceImage)
                releasePersistentBuffers();  // the result is in dst, the device copy is older
        }
        if (!striped)
            ret = runCpuFallback(width, height, src, dst, bytesIn, bytesOut, params, progressId, progressBase,
                                 progressSpan, uploadInput, readBack);
    }

    if (MP_UI_GetDebugOutput())
        std::printf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_GetElapsedTime(stamp), g_kernelName,
                    deviceName(MP_UI_GetCalcMode()), striped ? "zerlegt" : "komplett", halo, kStripeRows, ret);
    return ret;
}

std::vector<OpenCLStripe> OpenCLManager::planStripes(int height, int halo)
{
    std::vector<OpenCLStripe> stripes;
    int start = 0;
    int top = -halo;
    int remaining = height;
    while (start < height) {
        OpenCLStripe s;
        s.rowsUp = top < 0 ? halo + kStripeRows : 2 * halo + kStripeRows;
        if (height < halo + start + kStripeRows)
            s.rowsUp = halo + remaining;
        s.firstRow = std::max(top, 0);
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
int OpenCLManager::runStripes(int width, int height, uint16_t *src, uint16_t *dst, int bytesIn, int bytesOut,
                              Params *params, int halo, int progressId, float progressBase, float progressSpan)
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
    const uint64_t stripeRows = uint64_t(2 * halo + kStripeRows);
    cl_mem input = m_api.clCreateBuffer(set->context, CL_MEM_READ_ONLY, size_t(stripeRows * rowIn), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer"))
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
    cl_mem output =
        m_api.clCreateBuffer(set->context, CL_MEM_WRITE_ONLY, size_t(stripeRows * rowOut), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer") && result == MP_SUCCESS)
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;
    cl_mem paramBuffer = m_api.clCreateBuffer(set->context, CL_MEM_READ_ONLY, sizeof(Params), nullptr, &err);
    if (!checkErr(err, "clCreateBuffer") && result == MP_SUCCESS)
        result = err == CL_MEM_OBJECT_ALLOCATION_FAILURE ? MP_OUTOFMEMORY : kDeviceFailure;

    cl_kernel kernel = nullptr;
    bool aborted = false;
    if (result == MP_SUCCESS) {
        kernel = m_api.clCreateKernel(set->program, g_kernelName, &err);
        if (!checkErr(err, "clCreateKernel"))
            result = kDeviceFailure;
    }
    if (result == MP_SUCCESS) {
        const int packPixels = MP_UI_GetKernelPackPixels(g_kernelName, params);
        for (const OpenCLStripe &s : planStripes(height, halo)) {
            params->y_offset = s.firstRow;
            m_waitList.clear();
            m_packEvents.clear();
            cl_event upload = nullptr;
            cl_event record = nullptr;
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
            const cl_uint argRows = cl_uint(s.rowsUp);
            if (result == MP_SUCCESS) {
                err = m_api.clSetKernelArg(kernel, 0, sizeof(cl_uint), &argWidth);
                err |= m_api.clSetKernelArg(kernel, 1, sizeof(cl_uint), &argRows);
                err |= m_api.clSetKernelArg(kernel, 2, sizeof(cl_mem), &input);
                err |= m_api.clSetKernelArg(kernel, 3, sizeof(cl_mem), &output);
                err |= m_api.clSetKernelArg(kernel, 4, sizeof(cl_mem), &paramBuffer);
                if (!checkErr(err, "clSetKernelArg"))
                    result = kDeviceFailure;
            }
            if (result == MP_SUCCESS &&
                enqueueKernelPacks(kernel, s.outRow, width, s.rowsOut, packPixels, set->queue, -1, 0.0f, 0.0f) != 0)
                result = kDeviceFailure;
            aborted = MP_UI_GetAbort() == 1;
            cl_event readEvent = nullptr;
            if (!aborted && result == MP_SUCCESS) {
                err = m_api.clEnqueueReadBuffer(set->queue, output, CL_FALSE, size_t(uint64_t(s.outRow) * rowOut),
                                                size_t(uint64_t(s.rowsOut) * rowOut),
                                                staging + uint64_t(s.destRow) * rowOut, cl_uint(m_packEvents.size()),
                                                m_packEvents.empty() ? nullptr : m_packEvents.data(), &readEvent);
                if (!checkErr(err, "clEnqueueReadBuffer"))
                    result = kDeviceFailure;
            }
            if (!checkErr(m_api.clFlush(set->queue), "clFlush"))
                result = kDeviceFailure;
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
    params->y_offset = 0;
    return result;
}

int OpenCLManager::executeKernelComplete(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                         int bytesIn, int bytesOut, Params *params, int progressId,
                                         float progressBase, float progressSpan, bool uploadInput, bool readBack)
{
    MP_EngineLockGuard lock;
    if (kernel != g_kernelName)
        copyKernelName(kernel);
    const double fullBytes = (double(bytesIn) + double(bytesOut)) * double(width) * double(height);
    MP_UI_SetCalcMode(chooseMode(g_kernelName, width, height, fullBytes));
    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();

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
        cl_kernel clKernel = m_api.clCreateKernel(set->program, g_kernelName, &err);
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
            enqueueKernelPacks(clKernel, 0, width, height, MP_UI_GetKernelPackPixels(g_kernelName, params),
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
    return runCpuFallback(width, height, src, dst, bytesIn, bytesOut, params, progressId, progressBase,
                          progressSpan, uploadInput, readBack);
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
