// The declarations of the kernels without a CPU driver.
#include "operators/unbound_kernels.h"

// Builds one fixed table that declares each 3D effect kernel by name, with the NoDriver rule and
// its own area count, and returns it as rows through MP_DeclarationsOf(). The counts differ per
// kernel, from 2 for MP_calcPixel3dshowz to 9 for the ray trace, depth and rotation entries.
MP_KernelRows MP_3DEffectRows()
{
    // Being static, the table outlives the call, so a row that points into it stays valid for the
    // caller.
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
