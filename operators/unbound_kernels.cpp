// The declarations of the kernels without a CPU driver.
#include "operators/unbound_kernels.h"

MP_KernelRows MP_UndrivenArtisticRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelCubify).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelLightBorder).haloOf(MP_HaloConstant(0)).spline(7).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelFaultExposure).haloOf(MP_HaloConstant(0)).spline(7).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureTone).haloOf(MP_HaloConstant(0)).spline(7).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureDust).haloOf(MP_HaloConstant(0)).areas(7),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureLight).haloOf(MP_HaloConstant(0)).spline(5).areas(7),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureGlow).haloOf(MP_HaloConstant(0)).spline(7).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureSpot).haloOf(MP_HaloConstant(0)).areas(8),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureFirework).haloOf(MP_HaloConstant(0)).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureDouble).haloOf(MP_HaloConstant(0)).spline(5).areas(7),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureFilmframe).haloOf(MP_HaloConstant(0)).areas(3),
    };
    return MP_DeclarationsOf(declarations);
}

MP_KernelRows MP_3DEffectRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dlight).runs(MP_CpuRule::NoDriver).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3draytrace).runs(MP_CpuRule::NoDriver).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3ddof).runs(MP_CpuRule::NoDriver).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3drotation).runs(MP_CpuRule::NoDriver).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dshowz).runs(MP_CpuRule::NoDriver).areas(2),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dsmooth).runs(MP_CpuRule::NoDriver).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dstereo).runs(MP_CpuRule::NoDriver).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dfocallength).runs(MP_CpuRule::NoDriver).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3ddepthfog).runs(MP_CpuRule::NoDriver).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dsnowcover).runs(MP_CpuRule::NoDriver).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixel3dstructure).runs(MP_CpuRule::NoDriver).areas(7),
    };
    return MP_DeclarationsOf(declarations);
}
