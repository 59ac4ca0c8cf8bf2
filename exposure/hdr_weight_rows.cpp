// The dispatcher rows of the HDR weight family.
#include <cstring>

#include "engine/kernel_names.h"
#include "exposure/hdr_weights.h"

namespace {

// Registers the HDR weight kernels with the dispatcher and answers by name whether a kernel
// belongs to them. One constant table drives both uses: MP_HDRWeightRows hands it out as
// dispatcher rows, and the two name queries search it, so a kernel added here is at once known to
// all three. The table is never changed, so the queries keep no state and need no set-up call. The
// 50 in the scaled halos equals MP_MAX_HDR_KERNELSIZE, the factor that turns the radius control
// into pixels, and the two have to change together.
constexpr MP_KernelDeclaration kDeclarations[] = {
    MP_KERNEL_DECLARATION(MP_calcPixelHDRaverage).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRentropy).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRmaxentropy).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRabsdist).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRrgbabsdist).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRrgrbgb).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelFastHDRdistance).haloOf(MP_HaloConstant(0)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRlinear).runs(MP_CpuRule::StoredFlag).storedCpuFlag(10)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRlumrgb).runs(MP_CpuRule::StoredFlag).storedCpuFlag(9)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRloglinear).runs(MP_CpuRule::StoredFlag).storedCpuFlag(11)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRquadriclinear).runs(MP_CpuRule::StoredFlag).storedCpuFlag(12)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRsatlig).runs(MP_CpuRule::StoredFlag).storedCpuFlag(13)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRlumentropy).runs(MP_CpuRule::StoredFlag).storedCpuFlag(8)
        .haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRdetail).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRrgbdetail).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstacklin).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstacklum).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackrgb).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackvar).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackmse).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackmce).runs(MP_CpuRule::Device).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackpyramidmse).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRfocusstackpyramidmce).haloOf(MP_HaloScaledControl(50.0f)),
    MP_KERNEL_DECLARATION(MP_calcPixelHDRlinBlurHorVer).haloOf(MP_HaloControl()),
};

} // namespace

int MP_IsHDRWeightFamilyKernel(const char *kernelName)
{
    // strcmp needs a valid string, so a null name is answered with 0 before the search.
    if (!kernelName)
        return 0;
    // Full, case-sensitive names are compared, so a prefix of a kernel name gives no match.
    for (const MP_KernelDeclaration &row : kDeclarations)
        if (std::strcmp(kernelName, row.name) == 0)
            return 1;
    return 0;
}

int MP_IsHDRWeightMapKernel(const char *kernelName)
{
    // The smoothing kernel is in the table but reads a weight map instead of an RGB48 exposure, so
    // it is excluded by name before the family search; an unknown name falls through and also
    // gives 0.
    if (!kernelName || std::strcmp(kernelName, KernelName::MP_calcPixelHDRlinBlurHorVer) == 0)
        return 0;
    return MP_IsHDRWeightFamilyKernel(kernelName);
}

MP_KernelRows MP_HDRWeightRows()
{
    return MP_DeclarationsOf(kDeclarations);
}
