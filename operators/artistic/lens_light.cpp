// One renderer for the lens flare and the lens glow: each stripe builds the
// element table on its stack and adds the light of every element that covers
// a pixel, from the source into the target; a merge pass applies blend mode,
// opacity and areas against a copy of the source.
#include "operators/artistic/lens_light.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/operator_frame.h"

namespace {

// A control value limited to lo..hi; NaN gives fallback.
float limited(float v, float lo, float hi, float fallback)
{
    // The test has to precede the clamp: with NaN every comparison is false, so std::max and
    // std::min would hand the NaN through.
    if (std::isnan(v))
        return fallback;
    return std::min(std::max(v, lo), hi);
}

struct LensElement
{
    // pos counts in distances from the light source to the picture centre, size scales the radius,
    // and w is the share of the brightness that the rays modulate, with 0 for none.
    float pos, size, r, g, b, w;
    int kind;
};

// The flare's elements along the axis (0 = light source, 1 = picture centre).
constexpr LensElement kFlare[20] = {
    {-0.72f, 0.11f, 0.12f, 0.12f, 0.26f, 0.5f, 3}, {-0.55f, 0.04f, 0.12f, 0.28f, 0.16f, 0.2f, 2},
    {-0.3f, 0.15f, 0.16f, 0.15f, 0.1f, 0.2f, 1},   {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 1.0f, 2},
    {0.0f, 2.0f, 0.8f, 0.8f, 0.8f, 0.0f, 5},       {0.0f, 0.43f, 0.08f, 0.04f, 0.04f, 0.3f, 4},
    {0.55f, 0.1f, 0.1f, 0.1f, 0.26f, 0.5f, 3},     {0.6f, 0.2f, 0.12f, 0.12f, 0.26f, 0.5f, 3},
    {0.65f, 0.13f, 0.15f, 0.2f, 0.25f, 0.5f, 3},   {0.9f, 0.11f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.05f, 0.01f, 0.1f, 0.3f, 0.1f, 0.2f, 2},     {1.2f, 0.02f, 0.1f, 0.2f, 0.1f, 0.2f, 2},
    {1.38f, 0.12f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.53f, 0.17f, 0.18f, 0.17f, 0.12f, 0.5f, 3},
    {1.58f, 0.08f, 0.18f, 0.17f, 0.12f, 0.5f, 3},  {1.82f, 0.09f, 0.08f, 0.14f, 0.06f, 0.5f, 3},
    {1.85f, 0.04f, 0.06f, 0.08f, 0.16f, 0.2f, 2},  {2.3f, 0.28f, 0.19f, 0.17f, 0.04f, 0.5f, 3},
    {2.7f, 0.5f, 0.1f, 0.1f, 0.1f, 0.3f, 4},       {3.3f, 0.9f, 0.09f, 0.05f, 0.03f, 0.3f, 4},
};

// The glow: the two central elements of the flare in full white.
constexpr LensElement kGlow[2] = {
    {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2},
    {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f, 5},
};

// Filled completely by runLens before the stripes start; the stripes read it and write nothing
// back.
struct LensJob
{
    SMTLaunchBlock frame;
    const LensElement *elements;
    int count;
    bool glow;
    float light, size, shape, rays, rayStrength, sx, sy;
    float tint[3];
};

// One job for the flare and the glow, so two calls must not overlap in time.
LensJob g_lens;

// An element placed in the picture.
struct Placed
{
    // rho is the radius in pixels, p = rho^e the outer limit and q the inner limit of the ring;
    // both are compared with |dx|^e + |dy|^e, which saves a root per pixel.
    float cx, cy, rho, p, q, invP, w;
    float colour[3];
    int kind, x0, x1;   // column range, clipped to the image
    std::vector<float> powX;  // |cx - x|^e over the column range
};

// Brightness of an element for s = 1 at its centre falling to 0 at its rim; the rays have already
// been multiplied into s.
inline float profileOf(int kind, float s)
{
    switch (kind) {
    case 1: {
        // A disc that brightens outwards and drops off in the last tenth: s = 0.55 gives 0.5, s =
        // 0.1 gives 1, s = 0.05 gives 0.5 again.
        const float u = 1.0f - s;
        return u < 0.9f ? u / 0.9f : 1.0f - (u - 0.9f) * 10.0f;
    }
    case 2:
        return s * s;
    case 3: {
        // The same shape as kind 1, but over s^0.75, which moves the bright edge further out.
        const float u = 1.0f - std::sqrt(std::sqrt(s * s * s));
        return u < 0.9f ? u / 0.9f : 1.0f - (u - 0.9f) * 10.0f;
    }
    case 4: {
        // A thin ring: zero up to u = 0.9, full at 0.95 and zero again at the rim.
        const float u = 1.0f - s;
        if (u < 0.9f)
            return 0.0f;
        return u < 0.95f ? (u - 0.9f) * 20.0f : 1.0f - (u - 0.95f) * 20.0f;
    }
    case 5: {
        const float s2 = s * s;
        return s2 * s2;
    }
    default:
        return 0.0f;
    }
}

// Places all elements first, then handles row by row: the source row goes into acc as floats, each
// element adds its light, and the sum is written once. A row is read in full before it is written,
// so src and dst may be the same image.
void lensRender_Worker(TaskFuncParams t)
{
    const LensJob &j = *static_cast<const LensJob *>(t.work);
    const SMTLaunchBlock &b = j.frame;
    const int w = b.width;
    const float fw = float(w), fh = float(b.height);
    const float m = std::min(fw, fh);
    // The small offset keeps the length above zero for a black tint. After the division only the
    // ratio of the channels counts: black and white both give 0.577 per channel.
    float tr = j.tint[0] + 0.001f, tg = j.tint[1] + 0.001f, tb = j.tint[2] + 0.001f;
    const float len = std::sqrt(tr * tr + tg * tg + tb * tb);
    tr /= len, tg /= len, tb /= len;
    // The vector from the source to the picture centre. It is zero for a source in the centre, and
    // all elements then lie concentrically.
    const float ax = fw * 0.5f - j.sx, ay = fh * 0.5f - j.sy;
    const float e = j.shape;
    std::vector<Placed> placed(size_t(j.count));
    for (int i = 0; i < j.count; ++i) {
        const LensElement &el = j.elements[i];
        Placed &pl = placed[size_t(i)];
        // For pos = 2 this gives w - sx, the source mirrored through the centre.
        pl.cx = j.sx + el.pos * ax;
        pl.cy = j.sy + el.pos * ay;
        // With a shorter side of 1000, an element size of 0.2 and the size control at 0.5, the
        // radius is 500 * 0.2 * 1 = 100 pixels.
        pl.rho = (m * 0.5f) * el.size * (2.0f * j.size);
        pl.colour[0] = el.r * j.light * tr;
        pl.colour[1] = el.g * j.light * tg;
        pl.colour[2] = el.b * j.light * tb;
        pl.p = std::pow(pl.rho, e);
        pl.q = el.kind == 4 ? std::pow(0.85f * pl.rho, e) : 0.0f;
        // With a size of 0 the radius and p are 0; no pixel passes d < p then, and the 1 merely
        // avoids the division by zero.
        pl.invP = pl.p > 0.0f ? 1.0f / pl.p : 1.0f;
        pl.w = el.w;
        pl.kind = el.kind;
        if (j.glow) {
            pl.x0 = 0;
            pl.x1 = w - 1;
        } else {
            // Truncated range, limited to the picture (the centre may lie far outside).
            const float lo = MP_Limit(pl.cx - pl.rho, -1.0f, fw), hi = MP_Limit(pl.cx + pl.rho, -1.0f, fw);
            // An element left of the picture ends with x1 = -1, one to the right starts with x0 =
            // w; both leave an empty range, which the row loop skips.
            pl.x0 = std::max(0, int(lo));
            pl.x1 = std::min(w - 1, int(hi));
        }
        // The column powers do not depend on the row, so they are computed once per stripe and a
        // row needs just one more pow per element.
        if (pl.x1 >= pl.x0) {
            pl.powX.resize(size_t(pl.x1 - pl.x0 + 1));
            for (int x = pl.x0; x <= pl.x1; ++x)
                pl.powX[size_t(x - pl.x0)] = std::pow(std::fabs(pl.cx - float(x)), e);
        }
    }
    // The glow lists its elements once per stripe.
    std::vector<char> inStripe(size_t(j.count), 1);
    if (j.glow)
        for (int i = 0; i < j.count; ++i)
            inStripe[size_t(i)] = placed[size_t(i)].cy + placed[size_t(i)].rho >= float(t.first) &&
                                  placed[size_t(i)].cy - placed[size_t(i)].rho < float(t.end);
    std::vector<float> acc(size_t(w) * 3);
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w * 3;
        for (int i = 0; i < w * 3; ++i)
            acc[size_t(i)] = MP_ToFloat(b.src[row + i]);
        const float fy = float(y);
        for (int i = 0; i < j.count; ++i) {
            const Placed &pl = placed[size_t(i)];
            // The flare tests each row against the element's height; the glow relies on the stripe
            // list and the pixel test below.
            if (j.glow ? !inStripe[size_t(i)] : !(pl.cy - pl.rho <= fy && fy <= pl.cy + pl.rho))
                continue;
            if (pl.x1 < pl.x0)
                continue;
            const float dy = pl.cy - fy;
            const float py = std::pow(std::fabs(dy), e);
            for (int x = pl.x0; x <= pl.x1; ++x) {
                const float d = py + pl.powX[size_t(x - pl.x0)];
                // q is 0 except for the ring, so the strict test also leaves out a flare pixel
                // with d = 0, exactly on the centre; the glow keeps that pixel.
                if (j.glow ? !(d < pl.p) : !(pl.q < d && d < pl.p))
                    continue;
                float a = 1.0f;
                // With w = 0.5 and a ray strength of 0.2 the factor a swings between 0.70 and 0.80
                // around the element.
                if (pl.w != 0.0f) {
                    const float theta = std::atan2(dy, pl.cx - float(x));
                    a = (std::sin(j.rays * theta) * j.rayStrength * 0.5f + 0.5f) * pl.w + (1.0f - pl.w);
                }
                const float q = std::sqrt(d * pl.invP);
                const float v = profileOf(pl.kind, (1.0f - q) * a);
                float *c = acc.data() + size_t(x) * 3;
                c[0] += v * pl.colour[0];
                c[1] += v * pl.colour[1];
                c[2] += v * pl.colour[2];
            }
        }
        for (int i = 0; i < w * 3; ++i)
            b.dst[row + i] = MP_ToU16Clamped(acc[size_t(i)]);
    }
}

int runLens(int width, int height, uint16_t *src, uint16_t *dst, Params *params, bool glow)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    // Three 16-bit channels per pixel. The buffer is requested before the first write, so a
    // failure leaves the target unchanged.
    const size_t bytes = MP_PixelCount(width, height) * 6;
    uint16_t *copy = static_cast<uint16_t *>(MP_GetBuffer(bytes));
    if (!copy)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, kFlareRowCombo,
                                                    glow ? KernelName::MP_calcPixelLensGlow
                                                         : KernelName::MP_calcPixelLensFlare);
    const bool masked = MP_OP_UseMasked(frame, params);
    // Taken before rendering, because the stripes overwrite the source when both pointers name the
    // same image.
    if (masked)
        std::memcpy(copy, src, bytes);
    LensJob &j = g_lens;
    j.frame = frame;
    j.glow = glow;
    j.elements = glow ? kGlow : kFlare;
    j.count = glow ? 2 : 20;
    const float intensity = limited(params->p[kFlareRowIntensity][0], 0.0f, 1.0f, 0.6f);
    j.light = glow ? intensity : 2.0f * intensity;
    j.size = limited(params->p[kFlareRowSize][0], 0.0f, 1.0f, 0.5f);
    // Maps 0, 0.5 and 1 to the exponents 0.4, 2 and 3.6: star-like, circular and nearly square
    // outlines.
    j.shape = (0.5f + (limited(params->p[kFlareRowShape][0], 0.0f, 1.0f, 0.5f) - 0.5f) * 0.8f) * 4.0f;
    const float rays = limited(params->p[kFlareRowRays][0], 0.0f, 1.0f, 0.15f);
    // The flare needs a whole number so that sin(rays * theta) joins up where atan2 jumps from pi
    // to -pi: 0.15 gives int(7.52) + 3 = 10. The glow uses the unrounded 10.05.
    j.rays = glow ? rays * 47.0f + 3.0f : float(int((rays + 0.01f) * 47.0f) + 3);
    j.rayStrength = limited(params->p[kFlareRowRayStrength][0], 0.0f, 1.0f, 0.2f);
    // The light source may lie a little outside the picture.
    j.sx = limited(params->p[kFlareRowSource][0], -1.0f, 2.0f, 0.5f) * float(width);
    j.sy = limited(params->p[kFlareRowSource][1], -1.0f, 2.0f, 0.5f) * float(height);
    for (int k = 0; k < 3; ++k)
        j.tint[k] = limited(params->p[kFlareRowTint][2 + k], 0.0f, 1.0f, 1.0f);
    MP_OP_RunBandedRows(lensRender_Worker, MP_OP_Task(params, &j), height, MP_PROGRESS_EVERY_BAND);
    if (masked) {
        // The rendered picture in dst is merged with the untouched pixels, hence the frame's
        // source is switched to the copy.
        MP_MergeWork work{frame, dst, kFlareRowAreas};
        work.frame.src = copy;
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), height, MP_PROGRESS_NEVER);
    }
    return MP_SUCCESS;
}

} // namespace

int MP_calcPixelLensFlare(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLens(width, height, src, dst, params, false);
}

int MP_calcPixelLensGlow(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    return runLens(width, height, src, dst, params, true);
}

MP_KernelRows MP_LensLightRows()
{
    // The halo is 0 because an output pixel reads the source at its own position only; the light
    // comes from coordinates.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLensFlare).haloOf(MP_HaloConstant(0)).areas(kFlareRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelLensGlow).haloOf(MP_HaloConstant(0)).areas(kFlareRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
