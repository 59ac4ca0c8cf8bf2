// The declarations of the kernels without a CPU driver.
#include "operators/unbound_kernels.h"

MP_KernelRows MP_UndrivenArtisticRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelLightPaint).haloOf(MP_HaloConstant(0)).areas(6)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelKirlian).haloOf(MP_HaloScaled(25.0f)).areas(9)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelFire).haloOf(MP_HaloScaled(25.0f)).areas(9)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelSmoke).haloOf(MP_HaloScaled(25.0f)).areas(9)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelSoftKirlian).haloOf(MP_HaloScaled(25.0f)).areas(4)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelFluidKirlian).haloOf(MP_HaloScaled(25.0f)).areas(4)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelOelbild).haloOf(MP_HaloScaledControl(50.0f)).areas(5)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelPaintbrush).haloOf(MP_HaloScaled(5.0f)).areas(8)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelChalkPaint).haloOf(MP_HaloConstant(0)).areas(7)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelPainting).haloOf(MP_HaloConstant(0)).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelBubble).haloOf(MP_HaloConstant(0)).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelMoon).haloOf(MP_HaloConstant(0)).areas(7),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelGlasStruct).haloOf(MP_HaloConstant(0)).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureProjection).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureVignette).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureCloth).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureLinen).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureCrack).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureStone).haloOf(MP_HaloConstant(0)).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructurePaper).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureMetal).haloOf(MP_HaloConstant(0)).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructureWave).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelStructurePuzzle).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelFlags).haloOf(MP_HaloConstant(0)).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelMotiv).haloOf(MP_HaloConstant(0)).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelHWMotiv).haloOf(MP_HaloConstant(0)).areas(3),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelBlackWhite).haloOf(MP_HaloScaledControl(500.0f)).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelRain).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelHatching).haloOf(MP_HaloConstant(0)).areas(5),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelSnow).haloOf(MP_HaloConstant(0)).areas(4),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelAirBubbles).haloOf(MP_HaloConstant(0)).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelSoapBubbles).haloOf(MP_HaloConstant(0)).areas(6),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelPolygonize).haloOf(MP_HaloScaledControl(50.0f)).areas(9),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelDiduMosaik).haloOf(MP_HaloConstant(0)).areas(4)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION_UNBOUND(MP_calcPixelThemeMosaik).haloOf(MP_HaloConstant(0)).areas(4)
            .with(MP_KernelWholeImage),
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
