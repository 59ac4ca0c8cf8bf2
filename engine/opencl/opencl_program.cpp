// OpenCL manager: the device program, its text from the resource with the
// feature and disable switches in front, and its build.
#include "engine/opencl/OpenCLManager.h"

#include <QFile>

#include <cstdio>
#include <vector>

#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/opencl_internal.h"

using namespace opencl_detail;

namespace {

// Where the switch name starts in a kernel name: after 'MP_calc'.
constexpr int kSwitchNameStart = 7;

} // namespace

QByteArray OpenCLManager::readProgramResource(bool *ok)
{
    QFile file(QString::fromLatin1(kProgramResource));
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
    // A switch names the kernel without its 'MP_calc' prefix.
    for (const char *name : MP_DeviceDisabledKernelNames())
        prepend(QByteArray("#define CL_DISABLE_") + QByteArray(name).mid(kSwitchNameStart));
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
