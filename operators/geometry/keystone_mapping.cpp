// Keystone, perspective and offset. The keystone, stretch and perspective
// steps are those of the RAW geometry (operators/geometry/raw_geometry.h), with the
// order of operations kept from there, so the two agree to the last bit;
// the controls here have the opposite sign.
#include "operators/geometry/keystone_mapping.h"

#include <cmath>

#include "engine/kernel_names.h"
#include "operators/geometry/inverse_mapping.h"
#include "operators/geometry/raw_geometry.h"

namespace {

// Maps target pixels back to the source positions they are read from, for three whole-image
// geometry operators. Each entry point hands MP_OP_RunMapping a job and a lambda that turns the
// control rows into the job's coefficients, which the pixel functions then only read. The
// perspective job splits its work: row() computes what depends on y alone, and pixel() finishes
// the position for each column.
struct TrapezJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float kt, kl, sv, sh;

    void pixel(int x, int y, int v[3]) const
    {
        float sx = float(x), sy = float(y);
        // The target position goes in by address and comes back as the source position.
        MP_GeoKeystones(&sx, &sy, float(frame.width), float(frame.height), kt, kl, sv, sh);
        MP_OP_ReadOrBlack(frame, sx, sy, v);
    }
};

struct PerspectiveJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    // Strengths pv and ph are 0 at neutral; iz is the inverse zoom and (cx, cy) the fixed point in
    // pixels.
    float pv, ph, iz, cx, cy;

    // The steps of MP_GeoLogPerspective that depend on the row alone.
    struct Row
    {
        float sy, lv, y1;
    };

    Row row(int y) const
    {
        const float sy = cy + iz * (float(y) - cy);
        // The distance from the centre shrinks by the factor 1 - lv. With height 1000, sy - cy =
        // 500 and pv = 0.5, lv is log(1.25) = 0.223, so y1 lies about 388 below cy.
        const float lv = std::log(1.0f + (sy - cy) * pv / float(frame.height));
        return {sy, lv, sy - lv * (sy - cy)};
    }

    // MP_GeoLogPerspective with the row's terms. Without horizontal
    // perspective the logarithm is log(1 + 0) = 0 wherever x1 - cx is finite,
    // and x1 and y1 stay as they are.
    void pixel(const Row &r, int x, int, int v[3]) const
    {
        const float sx = cx + iz * (float(x) - cx);
        const float x1 = sx - r.lv * (sx - cx);
        float px = x1, py = r.y1;
        // A non-finite distance times a ph of 0 gives NaN, not 0, so it must still take the full
        // path to match MP_GeoLogPerspective.
        if (ph != 0.0f || !std::isfinite(x1 - cx)) {
            const float lh = std::log(1.0f + (x1 - cx) * ph / float(frame.width));
            px = x1 - lh * (x1 - cx);
            // The column's logarithm scales the row distance too, and it is taken from x1, after
            // the vertical step; swapping the two steps changes the result.
            py = r.y1 - lh * (r.y1 - cy);
        }
        MP_OP_ReadOrBlack(frame, px, py, v);
    }
};

struct OffsetJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float dx, dy;  // W * oh and H * ov

    void pixel(int x, int y, int v[3]) const
    {
        MP_tex2D16intBilinearSeemlessInt(float(x) + dx, float(y) + dy, frame.width, frame.height, frame.src, &v[0],
                                         &v[1], &v[2]);
    }
};

// One job per operator, refilled for each run, so runs of the same operator must not overlap.
TrapezJob g_trapez;
PerspectiveJob g_perspective;
OffsetJob g_offset;

} // namespace

int MP_calcPixelTrapez(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    TrapezJob &j = g_trapez;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kTrapezRowCombo, KernelName::MP_calcPixelTrapez,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                // A control of 0.5 gives 0, and 0.75 gives 0.5.
                                j.kt = (params->p[kTrapezRowTopBottom][0] - 0.5f) * 2.0f;
                                j.kl = (params->p[kTrapezRowLeftRight][0] - 0.5f) * 2.0f;
                                j.sv = (params->p[kTrapezRowStretchV][0] - 0.5f) * 2.0f;
                                j.sh = (params->p[kTrapezRowStretchH][0] - 0.5f) * 2.0f;
                            });
}

int MP_calcPixelPerspective(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    PerspectiveJob &j = g_perspective;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kPerspectiveRowCombo,
                            KernelName::MP_calcPixelPerspective, MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                j.pv = 0.5f - params->p[kPerspectiveRowVertical][0];
                                j.ph = 0.5f - params->p[kPerspectiveRowHorizontal][0];
                                // Zoom 0 gives 1; zoom 1 gives 0.5, which reads half as far from
                                // the centre and so doubles the size.
                                j.iz = 1.0f / (params->p[kPerspectiveRowZoom][0] + 1.0f);
                                j.cx = params->p[kPerspectiveRowCentre][0] * float(width);
                                j.cy = params->p[kPerspectiveRowCentre][1] * float(height);
                            });
}

int MP_calcPixelOffset(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    OffsetJob &j = g_offset;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kOffsetRowCombo, KernelName::MP_calcPixelOffset,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                // At width 4000 a control of 0.75 gives 1000: column 0 reads
                                // column 1000, so the picture moves left.
                                j.dx = float(width) * (params->p[kOffsetRowHorizontal][0] - 0.5f);
                                j.dy = float(height) * (params->p[kOffsetRowVertical][0] - 0.5f);
                            });
}

MP_KernelRows MP_KeystoneMappingRows()
{
    // A pixel may read far from its own place, which a halo of 0 does not cover, hence the
    // whole-image flag.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelTrapez).haloOf(MP_HaloConstant(0)).areas(kTrapezRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelPerspective).haloOf(MP_HaloConstant(0)).areas(kPerspectiveRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelOffset).haloOf(MP_HaloConstant(0)).areas(kOffsetRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
