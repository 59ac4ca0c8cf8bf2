// OpenCLCheck: the probe that start-up runs before it touches OpenCL in its own
// process. Exit code 0 only when the OpenCL library loads and its first
// platform offers a GPU device (the device start-up would use); 1 otherwise.
// A broken driver that crashes here takes only this process down.
#include <CL/cl.h>

#include <QLibrary>
#include <QStringList>

int main()
{
    QLibrary library;
    bool loaded = false;
    for (const char *name : {"libOpenCL.so.1", "OpenCL"}) {
        library.setFileName(QString::fromLatin1(name));
        if (library.load()) {
            loaded = true;
            break;
        }
    }
    if (!loaded)
        return 1;

    auto getPlatformIDs = reinterpret_cast<decltype(&::clGetPlatformIDs)>(library.resolve("clGetPlatformIDs"));
    auto getDeviceIDs = reinterpret_cast<decltype(&::clGetDeviceIDs)>(library.resolve("clGetDeviceIDs"));
    if (!getPlatformIDs || !getDeviceIDs)
        return 1;

    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    if (getPlatformIDs(2, platforms, &numPlatforms) != CL_SUCCESS || numPlatforms == 0)
        return 1;
    cl_device_id device = nullptr;
    cl_uint numDevices = 0;
    if (getDeviceIDs(platforms[0], CL_DEVICE_TYPE_GPU, 1, &device, &numDevices) != CL_SUCCESS || numDevices == 0)
        return 1;
    return 0;
}
