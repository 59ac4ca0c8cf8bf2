// Per-kernel device timing: the "send to the CPU" flags of the kernels for
// which the device is not always faster, measured at start-up (first start
// and every twentieth start after a measurement) and kept in "kernel.ini".
#include "engine/opencl/OpenCLManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/kernel_properties.h"
#include "engine/mp_types.h"
#include "engine/opencl/opencl_internal.h"
#include "platform/ini_writer.h"

using opencl_detail::printRule;

namespace {

// Counts the starts since the last measurement: readKernelSettings raises it by one when it reads
// the flags back, and writeKernelSettings stores m_uiLoaded under it.
const char *const kLoadedKey = "forceCPU_MP_loaded";

// Of the stored flags (MP_StoredCPUFlagKernelNames(), in the file's order)
// the first eight are measured and read back, the HDR flags after them are
// only written.
constexpr int kReadFlagCount = 8;
// The count is raised before the test: a stored 18 becomes 19 and the flags are read, a stored 19
// becomes 20 and readKernelSettings returns false, which calls for a new measurement.
constexpr unsigned kMeasureEvery = 20;

// Reader and writer both build their keys here. A changed prefix would orphan the entries already
// stored, and a flag that is not found reads as 0.
QString flagKey(const char *kernel)
{
    return QStringLiteral("forceCPU_") + QLatin1String(kernel);
}

// The rows of a measured operator, from its declared controls: the first
// value of its nth slider (a row no control of the record uses when it has
// none), and its curve, combo and areas rows set to the identity curve,
// blend mode none at 100 % and no areas.
float &slider(const char *kernel, Params &p, int nth = 0)
{
    // Receives the write when the kernel has no such slider. Being static, it stays valid after
    // the return, so callers can assign without checking the row.
    static float unused;
    const int row = MP_KernelControlRow(kernel, MP_ControlKind::Slider, nth);
    return row >= 0 ? p.p[row][0] : unused;
}

void setStandardRows(const char *kernel, Params &p)
{
    // Six x, y pairs on the diagonal, so output equals input. A row of p must hold at least these
    // 12 floats.
    const float spline[12] = {0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
    const int curve = MP_KernelControlRow(kernel, MP_ControlKind::Curve);
    const int combo = MP_KernelControlRow(kernel, MP_ControlKind::Combo);
    const int areas = MP_KernelControlRow(kernel, MP_ControlKind::Areas);
    // A negative row means the kernel has no such control. The rows are cleared before the curve
    // and the 100 are written, because one Params serves several kernels and would otherwise carry
    // over values of an earlier one.
    for (int row : {curve, combo, areas})
        if (row >= 0)
            std::memset(p.p[row], 0, sizeof(p.p[row]));
    if (curve >= 0)
        std::memcpy(p.p[curve], spline, sizeof(spline));
    if (combo >= 0)
        p.p[combo][1] = 100.0f;
}

} // namespace

QString OpenCLManager::kernelSettingsPath()
{
    return QDir::homePath() + QStringLiteral("/Tavorin Vantix 1/kernel.ini");
}

// Returns true when the stored flags have been applied, and false when a measurement is due
// because the file does not exist or the count has reached kMeasureEvery. On false no flag has
// been changed.
bool OpenCLManager::readKernelSettings()
{
    const QString path = kernelSettingsPath();
    if (!QFile::exists(path))
        return false;
    const QSettings settings(path, QSettings::IniFormat);
    const unsigned count = settings.value(QLatin1String(kLoadedKey), 0u).toUInt() + 1;
    if (count >= kMeasureEvery) {
        m_uiLoaded = 0;  // the measurement that follows writes 0
        return false;
    }
    m_uiLoaded = count;
    WriteIniAtomically(path, [count](QSettings &s) { s.setValue(QLatin1String(kLoadedKey), count); });
    const std::vector<const char *> stored = MP_StoredCPUFlagKernelNames();
    const int readCount = std::min(kReadFlagCount, int(stored.size()));
    for (int i = 0; i < readCount; ++i)
        MP_UI_SetKernelCPUOnlyFlag(stored[size_t(i)], settings.value(flagKey(stored[size_t(i)]), 0u).toUInt());
    return true;
}

void OpenCLManager::writeKernelSettings()
{
    const QString path = kernelSettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool written = WriteIniAtomically(path, [this](QSettings &settings) {
        settings.setValue(QLatin1String(kLoadedKey), m_uiLoaded);
        for (const char *kernel : MP_StoredCPUFlagKernelNames()) {
            // A negative flag is stored as 0: cast directly to unsigned, -1 would become
            // 4294967295 and be read back as a set flag.
            const int flag = MP_UI_GetKernelCPUOnlyFlag(kernel);
            settings.setValue(flagKey(kernel), unsigned(flag > 0 ? flag : 0));
        }
    });
    if (!written)
        std::printf("kernel.ini could not be written\n");
}

// The CPU has to win by about two percent with the copy time added to its side. With tCpu 40,
// copyTime 5 and tGpu 50 the ratio is 0.9 and the CPU wins; with tCpu 45 it is 1.0 and the kernel
// stays on the device.
bool OpenCLManager::cpuWins(double tCpu, double tGpu, double copyTime)
{
    return (tCpu + copyTime) / tGpu < double(0.98f);
}

// Makes the same call twice, first forced to the CPU, then with no forced mode. On return the
// force mode is MP_CALCMODE_NONE and the debug output is 1, whatever they were before.
bool OpenCLManager::compareKernelSpeed(const char *kernel, int width, int height, uint16_t *src, uint16_t *dst,
                                       int bytesIn, int bytesOut, Params *params, bool uploadInput, bool readBack,
                                       double copyTime)
{
    MP_UI_SetDebugOutput(0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    double stamp = MP_GetTime();
    executeKernel(kernel, width, height, src, dst, bytesIn, bytesOut, params, -1, 0.0f, 0.0f, uploadInput,
                  readBack);
    const double tCpu = MP_GetElapsedTime(stamp);

    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    stamp = MP_GetTime();
    executeKernel(kernel, width, height, src, dst, bytesIn, bytesOut, params, -1, 0.0f, 0.0f, uploadInput,
                  readBack);
    const double tGpu = MP_GetElapsedTime(stamp);

    const bool cpu = cpuWins(tCpu, tGpu, copyTime);
    if (cpu)
        std::cout << kernel << " --> CPU: " << tCpu << " vs GPU: " << tGpu << std::endl;
    else
        std::cout << kernel << " --> GPU: " << tGpu << " vs CPU: " << tCpu << std::endl;
    MP_UI_SetDebugOutput(1);
    return cpu;
}

void OpenCLManager::compareKernelSpeeds()
{
    const double start = MP_GetTime();
    printRule();
    std::printf("Checking kernel specific execution speeds\n");

    const int side = 700;
    const size_t bytes = size_t(side) * size_t(side) * 6;  // 2,940,000
    uint16_t *src = static_cast<uint16_t *>(std::malloc(bytes));
    uint16_t *dst = static_cast<uint16_t *>(std::malloc(bytes));
    // If either allocation fails, nothing is measured and the flags stay as they are; free accepts
    // a null pointer.
    if (src && dst) {
        for (size_t i = 0; i < bytes / 2; ++i)
            src[i] = uint16_t(std::rand() % 32767);

        Params params;
        std::memset(&params, 0, sizeof(params));
        MP_UI_GetLuminanceWeights(&params.lumr, &params.lumg, &params.lumb);
        params.lummin = 0.1f;
        params.lummax = 0.9f;
        params.previewscalingfactor = 1.0f;
        params.kernel_exponent = MP_UI_GetKernelExponent();
        params.loopstep = MP_UI_GetLoopstep();
        std::printf("Calulating GPU buffer copy time ...\n");

        const char *copyKernel = KernelName::MP_calcPixelColorIntensity;
        slider(copyKernel, params) = 0.4f;
        setStandardRows(copyKernel, params);
        // An untimed first run, so that one-time costs of a first execution do not enter tWith.
        executeKernel(copyKernel, side, side, src, dst, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        double stamp = MP_GetTime();
        executeKernel(copyKernel, side, side, src, dst, 6, 6, &params, -1, 0.0f, 0.0f, true, true);
        const double tWith = MP_GetElapsedTime(stamp);
        // Also untimed: it uploads the input without reading back, so that the next run can be
        // timed with neither transfer.
        executeKernel(copyKernel, side, side, src, dst, 6, 6, &params, -1, 0.0f, 0.0f, true, false);
        stamp = MP_GetTime();
        executeKernel(copyKernel, side, side, src, dst, 6, 6, &params, -1, 0.0f, 0.0f, false, false);
        const double tWithout = MP_GetElapsedTime(stamp);
        // Upload plus read back for 700 x 700 pixels: 12 ms with and 7 ms without would give 5 ms.
        // The comparisons below run without transfers, and cpuWins adds this time to the CPU side.
        const double copyTime = tWith - tWithout;
        std::cout << "Time with Buffercopy: " << tWith << std::endl;
        std::cout << "Time without Buffercopy: " << tWithout << std::endl;
        std::cout << "Time Buffercopy: " << copyTime << std::endl;

        // Times the kernel with whatever params holds at the moment of the call and sets its flag
        // at once, so the rows must be filled beforehand.
        auto compare = [&](const char *kernel, int w, int h) {
            const bool cpu = compareKernelSpeed(kernel, w, h, src, dst, 6, 6, &params, false, false, copyTime);
            MP_UI_SetKernelCPUOnlyFlag(kernel, cpu ? 1u : 0u);
            return cpu;
        };

        // The internal passes declare no controls (no catalogue entry): the
        // re-exposure reads its from and to exposures, the synthetic
        // exposure its change. The colour conversion is timed with 0.5 in the
        // nine values of the first row (its matrices stay zero).
        enum { kReExposeFrom, kReExposeTo };
        // The three enums start at 0, so kReExposeFrom, kSyntheticChange and kConversionValues
        // name the same row 0. Its values must therefore be written just before the comparison
        // that needs them.
        enum { kSyntheticChange };
        enum { kConversionValues };
        params.p[kReExposeFrom][0] = 0.5f;
        params.p[kReExposeTo][0] = 0.5f;
        compare(KernelName::MP_calcPixelReExposePicture, side, side);

        params.p[kSyntheticChange][0] = 0.4f;
        compare(KernelName::MP_calcPixelSyntheticExposePicture, side, side);

        auto compareStandard = [&](const char *kernel, float firstSlider) {
            slider(kernel, params) = firstSlider;
            setStandardRows(kernel, params);
            compare(kernel, side, side);
        };
        compareStandard(KernelName::MP_calcPixelColorIntensity, 0.4f);
        compareStandard(KernelName::MP_calcPixelDeNoiseMedian, 0.5f);
        compareStandard(KernelName::MP_calcPixelSharpen, 0.5f);

        std::fill_n(params.p[kConversionValues], 9, 0.5f);
        compare(KernelName::MP_calcPixelColorSpaceConversion, side, side);

        const char *lumHDKernel = KernelName::MP_calcPixelDeNoiseLumHD;
        slider(lumHDKernel, params, 0) = 0.5f;    // sharpness
        slider(lumHDKernel, params, 1) = 0.445f;  // quality
        setStandardRows(lumHDKernel, params);
        // A smaller picture in the same buffers: 500 x 500 x 6 is 1,500,000 of the 2,940,000
        // bytes.
        const bool lumHD = compare(lumHDKernel, 500, 500);
        // This kernel is not timed itself; it takes over the result of the one before.
        MP_UI_SetKernelCPUOnlyFlag(KernelName::MP_calcPixelHDLumSharpen, lumHD ? 1u : 0u);
    }
    std::free(src);
    std::free(dst);
    std::printf("compareKernelSpeeds: %f ms\n", MP_GetElapsedTime(start));
}
