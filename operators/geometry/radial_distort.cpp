// Airbag, twirl and magnet. Single precision throughout. The airbag's radius
// curve lives in MP_auxLUT, the twirl's sine table in MP_workLut.
//
// Magnet at "Größe" 0 (radius 0): the pixel exactly on the centre would divide
// 0 by 0; it keeps its source colour. Every other pixel is only zoomed.
#include "operators/geometry/radial_distort.h"

#include <cmath>

#include "engine/kernel_names.h"
#include "engine/twirl_warp.h"
#include "operators/geometry/inverse_mapping.h"
#include "operators/geometry/mirrored_rows.h"

namespace {

// Bends the distance from the centre by a power curve: a pixel at distance rho is read from about
// rho^e / z in the same direction. Distances are taken in fractions of the width and height, so
// points of equal rho form an ellipse with the image's proportions, not a circle.
struct AirbagJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float e, z;        // exponent and zoom (read by the table worker)
    float fx, fy;      // centre as fractions

    void pixel(int x, int y, int v[3]) const
    {
        const float W = float(frame.width), H = float(frame.height);
        const float cx = W * fx, cy = H * fy;
        const float nx = (float(x) - cx) * (1.0f / W), ny = (float(y) - cy) * (1.0f / H);
        const float rho = std::sqrt(nx * nx + ny * ny);
        // The index scale 32767 and the table's 2 / 65535 cancel out, so the entry is about rho^e
        // / z. With e = 1.5, z = 1 and rho = 0.25 the index is 8191, the entry about 0.125 and f
        // about 0.5: the pixel reads from half its distance. The 0.0001 keeps the division defined
        // at the centre itself, where rho is 0.
        const float f = MP_auxLUT[MP_OP_TruncToInt(rho * 32767.0f) & 0xFFFF] / (rho + 0.0001f);
        MP_OP_ReadOrBlack(frame, cx + W * (nx * f), cy + H * (ny * f), v);
    }
};

// Turns pixels inside a circle by an angle that depends on their radius; outside it only the zoom
// acts.
struct TwirlJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float sigma, tau, z, cx, cy;

    MP_OP_MirroredRows order;

    void pixel(int x, int y, int v[3]) const
    {
        pixelAngle(x, y, std::atan2(float(y) - cy, float(x) - cx), v);
    }
    // Takes the polar angle as an argument, so a caller that already knows it need not go through
    // the atan2 in pixel.
    void pixelAngle(int x, int y, float angle, int v[3]) const
    {
        const float R = std::fmin(float(frame.width), float(frame.height)) * sigma * 0.5f;
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        // The quarter turn taken off here is undone by the -sin / +cos pair in the read below, so
        // without twist the source offset keeps the pixel's own direction.
        float a = angle - 1.5707964f;
        if (r < R) {
            // The added angle r * tau * t^2 is 0 at the centre and at the rim, so the swirl joins
            // the untouched surroundings without a step. It peaks at r = R / 3: with R = 500 and
            // tau = 0.005 that is about 0.37 radians.
            const float t = 1.0f - r / R;
            a = a + r * tau * t * t;
        }
        const float q = (1.0f / z) * 0.9995f;
        const int n = MP_OP_AngleStep(a);
        MP_OP_ReadOrBlack(frame, cx + (-r * MP_OP_TableSin(n)) * q, cy + q * (r * MP_OP_TableCos(n)), v);
    }
};

// Shifts the source position along the line to the centre, within a circle of radius R, and then
// zooms about the centre.
struct MagnetJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float s, sigma, z, cx, cy;

    void pixel(int x, int y, int v[3]) const
    {
        const float R = std::fmin(float(frame.width), float(frame.height)) * sigma;
        const float vx = cx - float(x), vy = cy - float(y);
        const float d2 = vx * vx + vy * vy;
        float X = float(x), Y = float(y);
        if (d2 <= R * R) {
            if (!(R > 0.0f)) {
                const uint16_t *p = frame.src + (int64_t(y) * frame.width + x) * 3;
                v[0] = p[0];
                v[1] = p[1];
                v[2] = p[2];
                return;
            }
            const float d = std::sqrt(d2);
            // q is 1 at the centre and at the rim and 0 halfway between. The eighth power makes
            // the shift nearly constant in between: at d = R / 4, q is 0.5 and D already reaches
            // 255/256 of R * s. At both ends D is 0, so the circle's edge stays continuous.
            const float q = std::fabs((d * (1.0f / R) - 0.5f) * 2.0f);
            const float q2 = q * q, q4 = q2 * q2;
            const float D = (1.0f - q4 * q4) * (R * s);
            // The unit vector points from the pixel to the centre, so a positive D reads nearer
            // the centre and pushes the picture outwards, while a negative D pulls it in. The test
            // on d avoids 0 / 0 at the centre, whose NaN would survive the multiplication by D =
            // 0.
            const float ux = d > 0.0f ? vx / d : vx, uy = d > 0.0f ? vy / d : vy;
            X = X + D * ux;
            Y = Y + D * uy;
        }
        MP_OP_ReadOrBlack(frame, cx + (X - cx) * (1.0f / z), cy + (Y - cy) * (1.0f / z), v);
    }
};

// There is one job per kernel, kept between calls; the setup function of each call refills its
// parameters.
AirbagJob g_airbag;
TwirlJob g_twirl;
MagnetJob g_magnet;

// T[i] = (1/z) (2 i / 65535)^e for the entries of the slice.
void MP_calcAirbagRadiusLut_Worker(TaskFuncParams t)
{
    const AirbagJob &j = *static_cast<const AirbagJob *>(t.work);
    // Clamping the slice keeps every write inside the table.
    const int first = std::max(0, t.first), end = std::min(MP_TABLE_SIZE, t.end);
    for (int i = first; i < end; ++i)
        MP_auxLUT[i] = (1.0f / j.z) * std::pow(2.0f * float(i) * (1.0f / 65535.0f), j.e);
}

} // namespace

int MP_calcPixelAirbag(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    AirbagJob &j = g_airbag;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kAirbagRowCombo, KernelName::MP_calcPixelAirbag,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &tfp) {
                                // e and z must be set before the table is run, because the worker
                                // reads both from the job. Distortion 0 gives e = 1, a straight
                                // line, and distortion 1 gives e = 1.5.
                                j.e = 0.5f * params->p[kAirbagRowDistortion][0] + 1.0f;
                                j.z = params->p[kAirbagRowZoom][0] + 1.0f;
                                j.fx = params->p[kAirbagRowPosition][0];
                                j.fy = params->p[kAirbagRowPosition][1];
                                MP_OP_RunTable(MP_calcAirbagRadiusLut_Worker, tfp);
                            });
}

int MP_calcPixelTwirl(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    TwirlJob &j = g_twirl;
    return MP_OP_RunMirroredMapping(j, width, height, src, dst, params, kTwirlRowCombo, KernelName::MP_calcPixelTwirl,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &tfp) {
                                MP_OP_RunTable(MP_calcSinTable_Worker, tfp);
                                // The 0.001 keeps the circle's radius above 0 at size 0.
                                j.sigma = params->p[kTwirlRowSize][0] + 0.001f;
                                // Twist 0.5 is neutral. The swirl angle grows with a radius in
                                // pixels, so dividing by the preview scale keeps it equal when the
                                // image shrinks by that same factor: at half size each pixel turns
                                // twice as much.
                                j.tau = (1.0f - params->p[kTwirlRowTwist][0] - 0.5f) * 0.01f /
                                        params->previewscalingfactor;
                                j.z = params->p[kTwirlRowZoom][0] + 1.0f;
                                j.cx = params->p[kTwirlRowCentre][0] * float(width);
                                j.cy = params->p[kTwirlRowCentre][1] * float(height);
                            });
}

int MP_calcPixelMagnet(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    MagnetJob &j = g_magnet;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kMagnetRowCombo, KernelName::MP_calcPixelMagnet,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                // Strength 0.5 is neutral; 0 and 1 give -0.05 and +0.05, so the
                                // shift is at most a twentieth of the radius, or 20 pixels for a
                                // radius of 400.
                                j.s = (2.0f * params->p[kMagnetRowStrength][0] - 1.0f) * 0.05f;
                                j.sigma = params->p[kMagnetRowSize][0];
                                j.z = params->p[kMagnetRowZoom][0] + 1.0f;
                                j.cx = params->p[kMagnetRowCentre][0] * float(width);
                                j.cy = params->p[kMagnetRowCentre][1] * float(height);
                            });
}

MP_KernelRows MP_RadialDistortRows()
{
    // A target pixel can read from a distant row, so each kernel asks for the whole image and a
    // halo of 0.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelAirbag).haloOf(MP_HaloConstant(0)).areas(kAirbagRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelTwirl).haloOf(MP_HaloConstant(0)).areas(kTwirlRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelMagnet).haloOf(MP_HaloConstant(0)).areas(kMagnetRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
