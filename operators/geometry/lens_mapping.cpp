// Lens correction and chromatic shift. Positions are single precision; the
// reads are the 14-bit bilinear steps of the engine's clamped reader.
//
// Lens correction takes a position as inside when 0 <= sx < W and 0 <= sy < H
// (the rotation's test, the last column and row included): a test strictly
// below W - 1 and H - 1 would blacken the last column and row even at the
// neutral "Stärke" 0.5.
#include "operators/geometry/lens_mapping.h"

#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/kernel_names.h"
#include "operators/geometry/inverse_mapping.h"

namespace {

struct LensJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float W, H, m, cx, cy;  // sizes, m = min(W, H); the position in pixels
    float L, sigma, t;      // depth, direction (+1 pincushion, -1 barrel, 0), zoom

    void pixel(int x, int y, int v[3]) const
    {
        const float xn = (float(x) - cx) / m, yn = (float(y) - cy) / m;
        const float rho = std::sqrt(xn * xn + yn * yn + L * L);
        const float Y = sigma > 0.0f ? L / rho : (sigma < 0.0f ? rho / L : 1.0f);
        const float Z = Y * t;
        const float sx = W / 2.0f + (float(x) - W / 2.0f) * Z;
        const float sy = H / 2.0f + (float(y) - H / 2.0f) * Z;
        MP_OP_ReadOrBlack(frame, sx, sy, v);
    }
};

struct ChromaticMoveJob
{
    static constexpr bool kFloatPlain = false;
    SMTLaunchBlock frame;
    float W, H, m, cx, cy;
    float F[3];  // depths of red, green, blue

    // The source positions of every channel of one row.
    struct Row
    {
        const float *sx[3], *sy[3];
    };

    // Positions of pixels [x0, x1) of row y into sx and sy, step by step as
    // pixel() once computed them: xn, yn, d2, f, then the position.
    void positions(int x0, int x1, int y, int c, float *sx, float *sy) const
    {
        const float yn = (float(y) - cy) / m;
        int x = x0;
#if defined(__SSE2__)
        // Four pixels at a time with the same rounded operations (square
        // root and division are exact to the last bit in either form).
        const __m128 vcx = _mm_set1_ps(cx), vm = _mm_set1_ps(m), vyn2 = _mm_set1_ps(yn * yn);
        const __m128 vF = _mm_set1_ps(F[c]), vF2 = _mm_set1_ps(F[c] * F[c]);
        const __m128 hw = _mm_set1_ps(W / 2.0f), hh = _mm_set1_ps(H / 2.0f);
        const __m128 dy = _mm_set1_ps(float(y) - H / 2.0f);
        for (; x + 4 <= x1; x += 4) {
            const __m128 fx = _mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3));
            const __m128 xn = _mm_div_ps(_mm_sub_ps(fx, vcx), vm);
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(xn, xn), vyn2);
            const __m128 f = _mm_div_ps(vF, _mm_sqrt_ps(_mm_add_ps(d2, vF2)));
            _mm_storeu_ps(sx + x, _mm_add_ps(hw, _mm_mul_ps(_mm_sub_ps(fx, hw), f)));
            _mm_storeu_ps(sy + x, _mm_add_ps(hh, _mm_mul_ps(dy, f)));
        }
#endif
        for (; x < x1; ++x) {
            const float xn = (float(x) - cx) / m;
            const float d2 = xn * xn + yn * yn;
            const float f = F[c] / std::sqrt(d2 + F[c] * F[c]);
            sx[x] = W / 2.0f + (float(x) - W / 2.0f) * f;
            sy[x] = H / 2.0f + (float(y) - H / 2.0f) * f;
        }
    }

    Row row(int y) const
    {
        // Per pool thread, reused from row to row.
        thread_local std::vector<float> buffer;
        const size_t w = size_t(frame.width);
        if (buffer.size() < 6 * w)
            buffer.resize(6 * w);
        Row r;
        for (int c = 0; c < 3; ++c) {
            float *sx = buffer.data() + 2 * size_t(c) * w, *sy = sx + w;
            positions(0, frame.width, y, c, sx, sy);
            r.sx[c] = sx;
            r.sy[c] = sy;
        }
        return r;
    }

    void pixel(const Row &r, int x, int, int v[3]) const
    {
        for (int c = 0; c < 3; ++c) {
            const float sx = r.sx[c][x], sy = r.sy[c][x];
            // Truncated integer parts; f lies in (0, 1], so sx and sy never
            // fall below 0 and stay finite.
            const bool inside = sx >= 0.0f && sx < W && sy >= 0.0f && sy < H;
            v[c] = inside ? MP_OP_ReadBilinearChannelInside(frame, sx, sy, c) : 0;
        }
    }
};

LensJob g_lens;
ChromaticMoveJob g_chromMove;

} // namespace

int MP_calcPixelLensCorrection(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    LensJob &j = g_lens;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kLensRowCombo, KernelName::MP_calcPixelLensCorrection,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                j.W = float(width);
                                j.H = float(height);
                                j.m = std::fmin(j.W, j.H);
                                j.cx = params->p[kLensRowPosition][0] * j.W;
                                j.cy = params->p[kLensRowPosition][1] * j.H;
                                const float s0 = params->p[kLensRowStrength][0];
                                const float a = 2.0f * std::fabs(s0 - 0.5f);
                                const float s = 9.5f * std::pow(std::pow(a, 0.5f), 0.25f);
                                j.L = 10.0f - s;
                                j.sigma = s0 > 0.5f ? 1.0f : (s0 < 0.5f ? -1.0f : 0.0f);
                                const float z = 1.0f + 0.4f * std::pow(a, 4.0f);
                                j.t = s0 > 0.5f ? z : 1.0f / z;
                            });
}

int MP_calcPixelChromaticMove(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    ChromaticMoveJob &j = g_chromMove;
    return MP_OP_RunMapping(j, width, height, src, dst, params, kChromMoveRowCombo, KernelName::MP_calcPixelChromaticMove,
                            MP_PROGRESS_EVERY_8TH, [&](const TaskFuncParams &) {
                                j.W = float(width);
                                j.H = float(height);
                                j.m = std::fmin(j.W, j.H);
                                j.cx = params->p[kChromMoveRowPosition][0] * j.W;
                                j.cy = params->p[kChromMoveRowPosition][1] * j.H;
                                const float q = 8.0f * std::pow(params->p[kChromMoveRowDiffraction][0] + 0.001f, 0.125f);
                                const int rows[3] = {kChromMoveRowRed, kChromMoveRowGreen, kChromMoveRowBlue};
                                for (int c = 0; c < 3; ++c) {
                                    const float d = 0.25f * params->p[rows[c]][0] / (q * 0.125f);
                                    j.F[c] = 10.0f + d - q;
                                }
                            });
}

MP_KernelRows MP_LensMappingRows()
{
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelLensCorrection).haloOf(MP_HaloConstant(0)).areas(kLensRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelChromaticMove).haloOf(MP_HaloConstant(0)).areas(kChromMoveRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
