// Rotation, horizon, frame shrink and chromatic zoom. Single precision
// throughout; sine and cosine of the rotation come from the engine's sine
// table (1/65536 of a turn), atan2 and the square root are per pixel. At zoom
// 1 every mapping still enlarges by 1/0.9995 about its centre.
#include "operators/geometry/rotation_mapping.h"

#include <cmath>

#include "engine/kernel_names.h"
#include "engine/twirl_warp.h"
#include "operators/geometry/inverse_mapping.h"
#include "operators/geometry/mirrored_rows.h"

namespace {

constexpr float kPi = 3.1415927f;

// Rotate and Horizon (tau = 0).
struct RotateJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float u, tau, q, cx, cy;  // angle term, twist per scaled pixel, 0.9995 / zoom, centre

    MP_OP_MirroredRows order;

    void pixelAngle(int x, int y, float angle, int v[3]) const
    {
        const float dx = float(x) - cx, dy = float(y) - cy;
        // The distance is zoomed before the twist uses it, so the twist follows the radius in the
        // source. Unlike a swirl inside a circle it has no outer limit: with tau = 0.005 a source
        // radius of 200 turns by 1 radian.
        const float r = std::sqrt(dx * dx + dy * dy) * q;
        const float a = angle + u + r * tau;
        const int n = MP_OP_AngleStep(a);
        MP_OP_ReadOrBlack(frame, cx - r * MP_OP_TableSin(n), cy + r * MP_OP_TableCos(n), v);
    }
    void pixel(int x, int y, int v[3]) const
    {
        pixelAngle(x, y, std::atan2(float(y) - cy, float(x) - cx), v);
    }
};

// Shrinks the picture about the centre. Since k is usually above 1, pixels near the border map
// outside the source and come out black, which forms the frame.
struct AddFrameJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float k, cx, cy;  // (1 / size) * 0.9995, centre

    void pixel(int x, int y, int v[3]) const
    {
        MP_OP_ReadOrBlack(frame, cx + k * (float(x) - cx), cy + k * (float(y) - cy), v);
    }
};

// Scales red, green and blue radially by slightly different amounts, growing with the distance
// from the centre, and applies one common zoom to all three.
struct ChromaticZoomJob
{
    static constexpr bool kFloatPlain = true;
    SMTLaunchBlock frame;
    float kc[3];      // radial factors of red, green, blue
    float invZ, D, cx, cy;

    void pixel(int x, int y, int v[3]) const
    {
        const float W = float(frame.width), H = float(frame.height);
        const float dx = float(x) - cx, dy = float(y) - cy;
        // Dividing by the image diagonal makes rho independent of the image size, so the same
        // controls give the same relative displacement at any scale.
        const float rho = std::sqrt(dx * dx + dy * dy) / D;
        for (int c : {1, 2, 0}) {  // green, blue, red
            const float f = kc[c] * rho + 1.0f;
            const float sx = cx + dx * f * invZ, sy = cy + invZ * (dy * f);
            // Each channel is tested on its own, because the three read different positions: near
            // the border one can fall outside and become 0 while the others still have a value.
            v[c] = MP_OP_Inside(sx, sy, W, H) ? MP_OP_ReadBilinearChannelInside(frame, sx, sy, c) : 0;
        }
    }
};

RotateJob g_rotate;
AddFrameJob g_addFrame;
ChromaticZoomJob g_chromZoom;

// Common run of Rotate and Horizon, which differ only in how they derive u and tau and in the rows
// holding the blend controls and the centre. The sine table is filled in the setup, ahead of the
// pixel reads that depend on it.
int runRotation(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int comboRow,
                const char *kernel, float u, float tau, float zoom, int centreRow)
{
    RotateJob &j = g_rotate;
    return MP_OP_RunMirroredMapping(j, width, height, src, dst, params, comboRow, kernel, MP_PROGRESS_EVERY_8TH,
                            [&](const TaskFuncParams &tfp) {
                                MP_OP_RunTable(MP_calcSinTable_Worker, tfp);
                                j.u = u;
                                j.tau = tau;
                                // Zoom 1 gives q = 0.9995 and zoom 2 gives 0.49975: a larger zoom
                                // reads closer to the centre and so enlarges.
                                j.q = (1.0f / zoom) * 0.9995f;
                                j.cx = params->p[centreRow][0] * float(width);
                                j.cy = params->p[centreRow][1] * float(height);
                            });
}

} // namespace

int MP_calcPixelRotate(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // Angle 0.5 gives -0.25 of a turn, the neutral -pi/2. The control spans one full turn: 0 and 1
    // lie half a turn to either side.
    const float u = (1.0f - params->p[kRotateRowAngle][0] - 0.75f) * 2.0f * kPi;
    // Radians per source pixel, 0 at twist 0.5. The preview scale compensates for radii that are
    // shorter in a reduced image.
    const float tau = (1.0f - params->p[kRotateRowTwist][0] - 0.5f) * 0.01f / params->previewscalingfactor;
    return runRotation(width, height, src, dst, params, kRotateRowCombo, KernelName::MP_calcPixelRotate, u, tau,
                       params->p[kRotateRowZoom][0] + 1.0f, kRotateRowCentre);
}

int MP_calcPixelHorizon(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    // At 0.5 this is 0.75 of a turn, which equals the neutral -0.25. The ends of the control move
    // it by 0.5 / 18 of a turn, so the range is 10 degrees either way.
    const float u = (1.0f - (params->p[kHorizonRowArcMinutes][0] - 0.5f) / 18.0f + 0.5f - 0.75f) * 2.0f * kPi;
    return runRotation(width, height, src, dst, params, kHorizonRowCombo, KernelName::MP_calcPixelHorizon, u, 0.0f,
                       params->p[kHorizonRowZoom][0] + 1.0f, kHorizonRowCentre);
}

int MP_calcPixelAddFrame(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    AddFrameJob &j = g_addFrame;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kAddFrameRowCombo, KernelName::MP_calcPixelAddFrame,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                // Control 1 keeps the full size and 0 halves it. At 0, k is 1.999:
                                // with width 1000 and the centre at 500, column 250 reads from
                                // 0.25 and column 0 from -499.5, which is outside. The offset 0.5
                                // also keeps the division below away from 0.
                                const float s = 0.5f * params->p[kAddFrameRowZoom][0] + 0.5f;
                                j.k = (1.0f / s) * 0.9995f;
                                j.cx = params->p[kAddFrameRowCentre][0] * float(width);
                                j.cy = params->p[kAddFrameRowCentre][1] * float(height);
                            });
}

int MP_calcPixelChromaticZoom(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    ChromaticZoomJob &j = g_chromZoom;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kChromZoomRowCombo,
                            KernelName::MP_calcPixelChromaticZoom, MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                const int rows[3] = {kChromZoomRowRed, kChromZoomRowGreen, kChromZoomRowBlue};
                                float M = 0.0f;
                                for (int c = 0; c < 3; ++c) {
                                    const float d = params->p[rows[c]][0] - 0.5f;
                                    // Squaring d loses its sign, so it is put back here. The
                                    // square makes the control fine around 0.5: d = 0.25 gives a
                                    // factor of 0.00625, d = 0.5 gives 0.025.
                                    const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
                                    j.kc[c] = sign * (d * d) * 2.0f * 0.05f;
                                    // Only positive factors read farther out than the pixel itself
                                    // and could leave the image, so only they call for the zoom.
                                    if (d > 0.0f)
                                        M = std::fmax(M, (2.0f * std::fabs(d)) * (2.0f * std::fabs(d)));
                                }
                                // Enlarges just enough for a centred setting. At the full control
                                // a corner has rho = 0.5 and f = 1.0125; divided by 1.015 this is
                                // about 0.9975, so the corner still reads from inside. With the
                                // centre off the middle rho can be larger, and the inside test in
                                // pixel then decides.
                                j.invZ = 1.0f / (1.0f + 0.015f * M);
                                const float W = float(width), H = float(height);
                                j.D = std::sqrt(W * W + H * H);
                                j.cx = params->p[kChromZoomRowCentre][0] * W;
                                j.cy = params->p[kChromZoomRowCentre][1] * H;
                            });
}

MP_KernelRows MP_RotationMappingRows()
{
    // Rotation and zoom can fetch from any row, so these kernels too take the whole image instead
    // of bands with a halo.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelRotate).deviceDisabled(12).haloOf(MP_HaloConstant(0)).areas(kRotateRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelHorizon).haloOf(MP_HaloConstant(0)).areas(kHorizonRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelAddFrame).haloOf(MP_HaloConstant(0)).areas(kAddFrameRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelChromaticZoom).haloOf(MP_HaloConstant(0)).areas(kChromZoomRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
