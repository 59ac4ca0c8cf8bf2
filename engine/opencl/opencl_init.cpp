// OpenCL manager: the device allocation limits, the set-up of a device's
// context, queue and program with its printed report, and the work-pack size.
#include "engine/opencl/OpenCLManager.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/opencl/opencl_internal.h"

using namespace opencl_detail;

// ---- Device limit -------------------------------------------------------------

bool OpenCLManager::isRefusedDeviceVersion(const char *versionText)
{
    // The first ten characters decide: a text starting with "OpenCL 1.0" is refused, "OpenCL 1.1"
    // or "OpenCL 3.0" is not. A null text counts as not refused.
    return versionText && std::strncmp(versionText, "OpenCL 1.0", 10) == 0;
}

// Turns the version and the largest allocation of a device into the limit of its mode. A refused
// version stores 0 and returns -1, and init does not set up a mode whose limit is not above 0.
int OpenCLManager::storeDeviceMemLimit(int mode, const char *versionText, cl_ulong maxAlloc)
{
    if (isRefusedDeviceVersion(versionText)) {
        MP_UI_SetMaxMemAllocSize(mode, 0.0);
        return -1;
    }
    // Converted to double before the subtraction, so a small value goes negative instead of
    // wrapping round as an unsigned one. A device reporting 1073741824 bytes gets a limit of
    // 1073610752; one reporting 131072 or less ends at zero or below, and init turns it down.
    MP_UI_SetMaxMemAllocSize(mode, double(uint64_t(maxAlloc)) - 131072.0);
    return 0;
}

int OpenCLManager::setMaxMemAllocSize(int mode)
{
    printRule();
    std::printf("OpenCLManager::setMaxMemAllocSize\n");
    // Cleared before the first check, so that an early return below leaves a limit of 0. This
    // method has to run before init for the same mode, because init reads the limit stored here.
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
    // Room for two handles, though just the first platform and its first device are used. The
    // count that comes back is the number of platforms present and may exceed the array, so it
    // must not serve as an index bound.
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
    // Not treated as an error: the result is 0, but the limit stays 0 too, so init will return -1
    // for this mode. The compiler is required because init builds the program from source.
    if (!available || !compilerAvailable)
        return 0;

    cl_ulong maxAlloc = 0;
    m_iLastStatus =
        m_api.clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    // Zero-filled and queried with one byte less than its size, so the text stays terminated for
    // the comparison in isRefusedDeviceVersion.
    char version[512] = {0};
    m_iLastStatus = m_api.clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(version) - 1, version, nullptr);
    if (!checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    return storeDeviceMemLimit(mode, version, maxAlloc);
}

// ---- Initialisation ---------------------------------------------------------------

int OpenCLManager::init(int mode)
{
    // The result is -1 when the mode has no device set, the library is not loaded, no device or no
    // positive limit is found, or the GPU program does not build. The times printed below count
    // from this stamp.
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
    // Program and queue are released before the context they were created in, and null handles are
    // skipped, as on a first call. The set is then reset, so a failure further down leaves no
    // released handle behind.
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
    // Asks for five consecutive info codes, 0x0900 to 0x0904. The answers are dropped; just the
    // status goes to checkErr, and a failure does not end the set-up.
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
    // The negated comparison refuses NaN as well as zero and negative limits.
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
        // Declared outside the block because the query of the work-item sizes needs it. It starts
        // at 0, and with 0 no sizes are printed.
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
            // At least three entries even when dims is 0, so the query gets a real buffer; a
            // device with more dimensions enlarges it. The loop then joins the sizes with slashes,
            // as in 1024/1024/64.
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
            // The shift divides and drops the remainder: 20 gives MB and 10 gives KB, so 65536
            // bytes with a shift of 10 print as 64 KB. When checkErr reports a failure, no value
            // is printed.
            cl_ulong v = 0;
            std::printf("%s\n", callLine);
            m_iLastStatus = m_api.clGetDeviceInfo(dev, param, sizeof(v), &v, nullptr);
            if (checkErr(m_iLastStatus, checkName))
                std::printf("%s%llu %s\n", label, (unsigned long long)(v >> shift), unit);
        };
        // Shows the figure as the device reports it, not the limit reduced by 131072 that
        // storeDeviceMemLimit keeps.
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
            // This is the version of the OpenCL C language, whereas setMaxMemAllocSize tests the
            // version of the device. It is kept through setVersionString if the query succeeds.
            m_iLastStatus =
                m_api.clGetDeviceInfo(dev, CL_DEVICE_OPENCL_C_VERSION, sizeof(version) - 1, version, nullptr);
            if (checkErr(m_iLastStatus, "clGetDeviceInfo:CL_DEVICE_OPENCL_C_VERSION")) {
                std::printf("%s\n", version);
                setVersionString(QString::fromLatin1(version));
            }
        }

        // A list of name and value pairs ended by 0; without the 0 the runtime would read past the
        // array.
        cl_context_properties properties[3] = {CL_CONTEXT_PLATFORM, cl_context_properties(platforms[0]), 0};
        std::printf("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)\n");
        cl_int err = CL_SUCCESS;
        set->context = m_api.clCreateContext(properties, 1, &set->device, nullptr, nullptr, &err);
        m_iLastStatus = err;
        checkErr(err, "clCreateContext");

        // With this property the runtime may run commands in another order than they were queued,
        // so dependent commands need events or barriers. The fallback below gives an in-order
        // queue, and code that uses the queue has to work with both.
        cl_command_queue_properties queueProperties = CL_QUEUE_OUT_OF_ORDER_EXEC_MODE_ENABLE;
        set->queue = m_api.clCreateCommandQueue(set->context, set->device, queueProperties, &err);
        // Just this error, a device that does not support the requested property, leads to a
        // second try. Other errors go straight to checkErr, which sees the status of the last
        // attempt.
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
        // There is no OpenCL status for a missing resource, so -1 is reported under the bare file
        // name. The set-up goes on, and the result of buildProgram decides.
        if (!haveResource)
            checkErr(-1, QFileInfo(QString::fromLatin1(kProgramResource)).fileName().toLatin1().constData());
        const QByteArray source = programSource(text);
        std::printf("Creating program from source\n");
        cl_program program = nullptr;
        const int built = buildProgram(mode, source, &program);
        // Counted from the start of init, so the time includes the device queries and the creation
        // of context and queue.
        std::printf("%f ms - clCreateProgramWithSource\n", MP_GetElapsedTime(stamp));
        // Stored even when the build fails, with built telling the two cases apart. Like the
        // context and the queue, it then stays in the set until the next init of the same mode
        // releases it.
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

void OpenCLManager::calcPixelPerKernelPack()
{
    printRule();
    std::printf("Calculating PixelPerKernelPack\n");
    // A fixed value: nothing here is derived from the device, and no init is needed first. The
    // line printed next reads the setting back.
    MP_UI_SetMaxPixelPerKernelPack(8192);
    std::printf("MaxPixelPerKernelPack: %d\n", MP_UI_GetMaxPixelPerKernelPack());
    printRule();
}
