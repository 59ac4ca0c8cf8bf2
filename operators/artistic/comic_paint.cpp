// Comic style. Phases: the 14-bit luminance plane (heap), one table phase
// (the signed edge table d^e mirrored around -1/2, log2(1 + x), the
// posterisation ratio, the solarisation triangle), then the banded pixel
// phase into the scratch buffer, which is copied to the target at the end.
// The neighbourhood is sampled at every second row and column, counted from
// its clipped top and left edges.
#include "operators/artistic/comic_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "operators/operator_frame.h"

namespace {

// Everything the comic workers need for one run. The entry point fills it completely, frame, plane
// and derived controls, before it launches the table phase, and the workers only read it. The
// scratch buffer is the frame's target because each pixel still reads source rows around it that
// other bands may be working on.
struct ComicJob
{
    SMTLaunchBlock frame;  // dst: the scratch buffer
    const uint16_t *luminance;
    int radius;
    bool pano;
    float edgeExponent;  // e
    float solarise;      // J
    float step;          // K
    float line[3];       // L
};

// Handed to the workers through the task's work pointer, so they never name it directly.
ComicJob g_comic;

// A control value as 0..1; NaN gives 0.
float unitValue(float v)
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The shared tables under the names of what they hold here.
inline float brightened(int i) { return MP_splineLut[i]; }  // log2(1 + x)
inline float posterised(int i) { return MP_powerLUT[i]; }   // the posterisation ratio
inline float solarised(int i) { return MP_auxLUT[i]; }      // the solarisation triangle

// Fills entries first to end of the shared tables. Every index writes its own slots, so bands
// cannot collide. The pixel phase must not start before all of it is done, since the contents
// depend on this run's controls.
void MP_calcComicPaintLut_Worker(TaskFuncParams t)
{
    const ComicJob &job = *static_cast<const ComicJob *>(t.work);
    const float invLn2 = float(1.0 / std::log(2.0));
    for (int i = t.first; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        const float d = std::pow(x, job.edgeExponent);
        MP_signedLUT[MP_TABLE_SIZE + i] = d;
        // The mirror gives a darker neighbour the same weight as a brighter one: differences 5 and
        // -6 share one value, and 0 and -1 both give 0.
        MP_signedLUT[MP_TABLE_SIZE - 1 - i] = d;
        MP_splineLut[i] = float(std::log(1.0f + x)) * invLn2;
        // Rounds x down to a multiple of the step and stores the quotient. With step 0.302, x =
        // 0.5 falls to 0.302 and gives 0.604, while x = 0.2 falls to 0 and gives 0.001 / 0.2 =
        // 0.005, nearly black. The lower limits avoid 0 / 0 at x = 0, where the ratio is 1.
        MP_powerLUT[i] = std::max(0.001f, x - std::fmod(x, job.step)) / std::max(0.001f, x);
        // Folds the scaled luminance back at 1. With a factor of 3, x = 0.5 gives 1.5 and folds to
        // 0.5; with a factor of 1 the value stays as it is.
        const float f = std::fmod(job.solarise * x, 2.0f);
        MP_auxLUT[i] = f <= 1.0f ? f : 2.0f - f;
    }
}

// The effect colour of pixel (x, y) with centre luminance y0; `lit` says
// whether the pixel has any luminance (the solarisation rescale skips black).
inline void comicColour(const ComicJob &job, const Params *p, int x, int y, int y0, bool lit, float *e)
{
    const int w = job.frame.width, h = job.frame.height, r = job.radius;
    // Both limits include row 0 of the offset, so at least one row is sampled however small the
    // picture is.
    const int top = std::max(-r, -y), bottom = std::min(r, h - 1 - y);
    float edges = 0.0f;
    // A radius of 500 samples up to 501 by 501 pixels, whose sum can reach 1.6e10, more than 32
    // bits hold.
    int64_t sum[3] = {0, 0, 0};
    int n = 0;
    for (int dy = top; dy <= bottom; dy += 2) {
        // Half width of the neighbourhood in this row; the table's centre entry belongs to dy = 0.
        const int lx = std::min<int>(std::max<int>(p->lx[MP_MAX_KERNEL_HEIGHT + dy], 0), MP_MAX_KERNEL_HEIGHT);
        const int64_t row = int64_t(y + dy) * w;
        const uint16_t *lum = job.luminance + row;
        const uint16_t *rgb = job.frame.src + row * 3;
        if (!job.pano) {
            // Clipping once before the loop keeps bounds tests out of it.
            const int a = std::max(-lx, -x), b = std::min(lx, w - 1 - x);
            int64_t s0 = 0, s1 = 0, s2 = 0;
            for (int c = x + a; c <= x + b; c += 2) {
                edges += MP_SignedAt(int(lum[c]) - y0);
                s0 += rgb[3 * c];
                s1 += rgb[3 * c + 1];
                s2 += rgb[3 * c + 2];
            }
            sum[0] += s0, sum[1] += s1, sum[2] += s2;
            // Counts the samples of the loop above: offsets -3 to 3 give -3, -1, 1, 3, which is 6
            // / 2 + 1 = 4.
            n += (b - a) / 2 + 1;
        } else {
            // In a panorama the columns wrap round the left and right edges, while rows stay
            // clipped. The remainder is negative for columns left of 0, hence the correction, and
            // it also copes with a half width greater than the picture.
            for (int dx = -lx; dx <= lx; dx += 2) {
                int c = (x + dx) % w;
                if (c < 0)
                    c += w;
                edges += MP_SignedAt(int(lum[c]) - y0);
                sum[0] += rgb[3 * c];
                sum[1] += rgb[3 * c + 1];
                sum[2] += rgb[3 * c + 2];
                ++n;
            }
        }
    }
    const float inv = n > 0 ? 1.0f / float(n) : 0.0f;
    const float edge = edges * inv;
    float m[3];
    for (int k = 0; k < 3; ++k)
        m[k] = float(sum[k]) * inv * MP_INV65535;
    const float s = solarised(y0);
    float a[3] = {m[0], m[1], m[2]};
    // Keeps the hue of the mean but sets its largest channel to the solarised luminance of the
    // centre. Where the triangle is 0 the plain mean stays.
    if (s > 0.0f && lit) {
        float u[3] = {m[0], m[1], m[2]};
        MP_normalize3(u[0], u[1], u[2]);
        const float top3 = MP_fmax(MP_fmax(u[0], u[1]), u[2]);
        for (int k = 0; k < 3; ++k)
            a[k] = u[k] * s / top3;
    }
    // Only a mean edge value above one half draws a line, and the fourth root makes it strong
    // quickly. At 0.55, g is 0.1, q about 0.56 and t about 0.19, so the line colour already has 81
    // percent.
    const float g = 2.0f * (edge - 0.5f);
    const float q = g < 0.0f ? 0.0f : std::sqrt(std::sqrt(g));
    const float t = (1.0f - q) * (1.0f - q);
    const float ratio = posterised(y0);
    // The posterisation ratio scales the line colour too, so lines darken along with the pixel
    // under them.
    for (int k = 0; k < 3; ++k)
        e[k] = ratio * (t * brightened(MP_ClampIndex(a[k] * 65535.0f, 65535)) + (1.0f - t) * job.line[k]);
}

void MP_calcPixelComicPaint_Worker(TaskFuncParams t)
{
    const ComicJob &job = *static_cast<const ComicJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *, uint16_t *d) {
        const int y0 = job.luminance[int64_t(y) * job.frame.width + x];
        float e[3];
        comicColour(job, p, x, y, y0, y0 > 0, e);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_UnitsToU16(65535.0f * e[k]);
    });
}

// Same effect as the plain worker, but the centre luminance comes from the pixel itself, while its
// neighbours are still read from the plane.
void MP_calcPixelComicPaint_MaskedWorker(TaskFuncParams t)
{
    const ComicJob &job = *static_cast<const ComicJob *>(t.work);
    const Params *p = t.params;
    MP_OP_ForEachPixel(t, job.frame, [&](int x, int y, const uint16_t *s, uint16_t *d) {
        const float o[3] = {MP_ToFloat(s[0]), MP_ToFloat(s[1]), MP_ToFloat(s[2])};
        // Pixels outside the areas skip the costly neighbourhood walk. They must still be written,
        // because the whole scratch buffer is copied to the target. The negated test also catches
        // a NaN opacity.
        if (p->geometry_needed != 0 &&
            !(MP_calcGeometryMethodOpacity(x, y, job.frame.width, job.frame.height, kComicRowAreas, p) > 0.0f)) {
            for (int k = 0; k < 3; ++k)
                d[k] = MP_ToU16(o[k]);
            return;
        }
        const float lum = p->lumr * o[0] + p->lumg * o[1] + p->lumb * o[2];
        const int y0 = MP_ClampIndex(65535.0f * lum, 65535);
        float e[3], c[3];
        comicColour(job, p, x, y, y0, lum > 0.0f, e);
        MP_OP_ComposeMasked(c, o, e, x, y, job.frame, p);
        for (int k = 0; k < 3; ++k)
            d[k] = MP_ToU16Clamped(c[k]);
    });
}

} // namespace

// Checks the arguments, gets both buffers, derives the job from the controls, then runs luminance,
// tables and pixels in that order, as each phase reads the results of the one before.
int MP_calcPixelComicPaint(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!src || !dst || !params || width <= 0 || height <= 0)
        return MP_ZEROPOINTER;
    const size_t pixels = MP_PixelCount(width, height);
    uint16_t *plane = static_cast<uint16_t *>(std::malloc(pixels * 2));
    uint16_t *result = plane ? static_cast<uint16_t *>(MP_GetBuffer(uint64_t(pixels) * 6)) : nullptr;
    if (!plane || !result) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    // With both scale factors at 1, a control of 0.5 gives a radius of 25 pixels.
    const float radius = unitValue(params->p[kComicRowRadius][0]) * 50.0f * params->previewscalingfactor *
                         params->unit_kernel_multiplier;
    g_comic.frame =
        MP_OP_PrepareFrame(width, height, src, result, params, kComicRowCombo, KernelName::MP_calcPixelComicPaint);
    // The radius indexes lx (at most 500 rows either side).
    g_comic.radius = std::max(1, MP_TruncClamp(radius, 0, MP_MAX_KERNEL_HEIGHT));
    g_comic.pano = MP_UI_GetPanoramaMode() != 0;
    g_comic.luminance = plane;
    // Runs from 0.181 down to 0.101 as the lines widen. A smaller exponent lifts small
    // differences: 0.01 becomes 0.43 at one end, below the line threshold of one half, and 0.63 at
    // the other, above it.
    g_comic.edgeExponent = 1.0f - (0.08f * unitValue(params->p[kComicRowLineWidth][0]) + 0.82f) + 0.001f;
    g_comic.solarise = 2.0f * unitValue(params->p[kComicRowSolarise][0]) + 1.0f;
    // Runs from 0.302 down to 0.005; it must stay above 0 because the table phase uses it as a
    // divisor in fmod.
    g_comic.step = (0.3f - 0.3f * unitValue(params->p[kComicRowSteps][0])) * 0.99f + 0.005f;
    for (int k = 0; k < 3; ++k)
        g_comic.line[k] = unitValue(params->p[kComicRowColour][2 + k]);

    MP_OP_FillLuminancePlane(width, height, src, plane, params);
    const TaskFuncParams tfp = MP_OP_Task(params, &g_comic);
    MP_OP_RunTable(MP_calcComicPaintLut_Worker, tfp);
    MP_OP_RunBandedRows(MP_OP_UseMasked(g_comic.frame, params) ? MP_calcPixelComicPaint_MaskedWorker
                                                                 : MP_calcPixelComicPaint_Worker,
                        tfp, height, MP_PROGRESS_EVERY_BAND);
    // Only now may the target change, since it can be the source that the bands were reading.
    std::memcpy(dst, result, pixels * 6);
    std::free(plane);
    return MP_SUCCESS;
}

// The halo's 50 is the same factor as in the radius; change both together.
MP_KernelRows MP_ComicPaintRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelComicPaint).deviceDisabled(34).haloOf(MP_HaloScaledControl(50.0f))
            .areas(kComicRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
