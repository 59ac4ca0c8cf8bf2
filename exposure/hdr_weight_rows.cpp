// The dispatcher rows of the HDR weight family.
#include <cstring>

#include "engine/kernel_names.h"
#include "exposure/hdr_weights.h"

namespace {

const MP_KernelTableRow kRows[] = {
    MP_KERNEL_ROW(MP_calcPixelHDRaverage),
    MP_KERNEL_ROW(MP_calcPixelFastHDRentropy),
    MP_KERNEL_ROW(MP_calcPixelFastHDRmaxentropy),
    MP_KERNEL_ROW(MP_calcPixelFastHDRabsdist),
    MP_KERNEL_ROW(MP_calcPixelFastHDRrgbabsdist),
    MP_KERNEL_ROW(MP_calcPixelFastHDRrgrbgb),
    MP_KERNEL_ROW(MP_calcPixelFastHDRdistance),
    MP_KERNEL_ROW(MP_calcPixelHDRlinear),
    MP_KERNEL_ROW(MP_calcPixelHDRlumrgb),
    MP_KERNEL_ROW(MP_calcPixelHDRloglinear),
    MP_KERNEL_ROW(MP_calcPixelHDRquadriclinear),
    MP_KERNEL_ROW(MP_calcPixelHDRsatlig),
    MP_KERNEL_ROW(MP_calcPixelHDRlumentropy),
    MP_KERNEL_ROW(MP_calcPixelHDRdetail),
    MP_KERNEL_ROW(MP_calcPixelHDRrgbdetail),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstacklin),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstacklum),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackrgb),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackvar),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackmse),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackmce),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackpyramidmse),
    MP_KERNEL_ROW(MP_calcPixelHDRfocusstackpyramidmce),
    MP_KERNEL_ROW(MP_calcPixelHDRlinBlurHorVer),
};

} // namespace

int MP_IsHDRWeightFamilyKernel(const char *kernelName)
{
    if (!kernelName)
        return 0;
    for (const MP_KernelTableRow &row : kRows)
        if (std::strcmp(kernelName, row.name) == 0)
            return 1;
    return 0;
}

int MP_IsHDRWeightMapKernel(const char *kernelName)
{
    if (!kernelName || std::strcmp(kernelName, KernelName::MP_calcPixelHDRlinBlurHorVer) == 0)
        return 0;
    return MP_IsHDRWeightFamilyKernel(kernelName);
}

MP_KernelRows MP_HDRWeightRows()
{
    return MP_RowsOf(kRows);
}
