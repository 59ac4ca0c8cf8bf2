// The relief window. Each window row is summed in four interleaved partial
// sums (sample j of the row goes to sum j mod 4, the four joined as (0 + 1) +
// (2 + 3)), which the vector unit computes four samples at a time; the rows
// are then added in order from the top, so the result does not depend on the
// thread count.
#include "operators/artistic/relief_window.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/engine_settings.h"
#include "engine/pixel_math.h"

namespace {

// Prefix sums of the absolute weights: g_absPrefix[k] = sum of |W| over the
// offsets -500 .. k - 501, so that offsets a..b sum to [b + 501] - [a + 500].
double g_absPrefix[2 * MP_KERNEL_WEIGHT_HALF + 2];

inline float absWeightSum(int a, int b)
{
    return float(g_absPrefix[b + MP_KERNEL_WEIGHT_HALF + 1] - g_absPrefix[a + MP_KERNEL_WEIGHT_HALF]);
}

// Partial sums of one contiguous run of samples q[0..n) with weights w[0..n):
// sx[j] += w * d and r[j] += d for d = l0 - q, sample i in lane (lane0 + i) mod 4.
inline void runSums(const float *q, const float *w, int n, float l0, float *sx, float *r)
{
    int i = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        __m128 vs = _mm_loadu_ps(sx), vr = _mm_loadu_ps(r);
        const __m128 vl = _mm_set1_ps(l0);
        for (; i + 4 <= n; i += 4) {
            const __m128 d = _mm_sub_ps(vl, _mm_loadu_ps(q + i));
            vs = _mm_add_ps(vs, _mm_mul_ps(_mm_loadu_ps(w + i), d));
            vr = _mm_add_ps(vr, d);
        }
        _mm_storeu_ps(sx, vs);
        _mm_storeu_ps(r, vr);
    }
#endif
    for (; i < n; ++i) {
        const float d = l0 - q[i];
        sx[i & 3] += w[i] * d;
        r[i & 3] += d;
    }
}

inline float joined(const float *v)
{
    return (v[0] + v[1]) + (v[2] + v[3]);
}

} // namespace

int MP_ReliefRadius(float control, float factor, const Params *p)
{
    const float v = control * factor * p->previewscalingfactor * p->unit_kernel_multiplier;
    return std::max(1, MP_TruncClamp(v, 0, kReliefMaxRadius));
}

void MP_FillReliefWeights(MP_ReliefWeights kind, int radius, const Params *p)
{
    const int half = MP_KERNEL_WEIGHT_HALF;
    const int m = std::min(half, std::max(radius + 1, int(p->lx_max)));
    const float ks = float(radius);
    const float a = ks * ks;
    for (int i = -half; i <= half; ++i) {
        float v = 0.0f;
        if (std::abs(i) <= m) {
            const float fi = float(i);
            v = kind == MP_ReliefWeights::Gaussian ? MP_sign(fi) * MP_exp(-(fi * fi) / a) / (3.1415927f * a)
                                                   : MP_sign(fi) * ks / (float(std::abs(i)) + 1.0f);
        }
        MP_KernelWeightLut[half + i] = v;
        MP_KernelAbsWeightLut[half + i] = MP_fabs(v);
    }
    g_absPrefix[0] = 0.0;
    for (int k = 0; k <= 2 * half; ++k)
        g_absPrefix[k + 1] = g_absPrefix[k] + double(MP_KernelAbsWeightLut[k]);
}

void MP_ReliefSlope(const MP_ReliefJob &job, const Params *p, int x, int y, float l0, float *gx, float *gy)
{
    const int w = job.frame.width, h = job.frame.height, ks = job.radius;
    const int top = std::max(-ks, -y), bottom = std::min(ks, h - 1 - y);
    const float *weights = MP_KernelWeightLut + MP_KERNEL_WEIGHT_HALF;
    float sxAll = 0.0f, axAll = 0.0f, syAll = 0.0f, ayAll = 0.0f;
    for (int ky = top; ky <= bottom; ++ky) {
        const int hw = std::min<int>(std::max<int>(p->lx[MP_MAX_KERNEL_HEIGHT + ky], 0), MP_KERNEL_WEIGHT_HALF);
        const float *row = job.plane + int64_t(y + ky) * w;
        float sx[4] = {0.0f, 0.0f, 0.0f, 0.0f}, r[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        int a, b;
        if (!job.pano) {
            a = std::max(-hw, -x);
            b = std::min(hw, w - 1 - x);
            runSums(row + x + a, weights + a, b - a + 1, l0, sx, r);
        } else {
            // The row in contiguous pieces of the wrapped columns; each piece
            // continues the lanes where the last one stopped.
            a = -hw;
            b = hw;
            int kx = a;
            int c = (x + a) % w;
            if (c < 0)
                c += w;
            while (kx <= b) {
                const int n = std::min(b - kx + 1, w - c);
                const int lane = (kx - a) & 3;
                float psx[4] = {0.0f, 0.0f, 0.0f, 0.0f}, pr[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                runSums(row + c, weights + kx, n, l0, psx, pr);
                for (int j = 0; j < 4; ++j) {
                    sx[(lane + j) & 3] += psx[j];
                    r[(lane + j) & 3] += pr[j];
                }
                kx += n;
                c = 0;
            }
        }
        const int n = b - a + 1;
        sxAll += joined(sx);
        axAll += absWeightSum(a, b);
        syAll += weights[ky] * joined(r);
        ayAll += float(n) * MP_KernelAbsWeight(ky);
    }
    *gx = axAll > 0.0f ? job.gain * sxAll / axAll : sxAll;
    *gy = ayAll > 0.0f ? job.gain * syAll / ayAll : syAll;
}

void MP_ReliefBegin(MP_ReliefJob &job, int width, int height, uint16_t *src, uint16_t *dst, Params *p,
                    int comboRow, const char *kernelName, float lightX, float lightY, float lightZ)
{
    job.frame = MP_OP_PrepareFrame(width, height, src, dst, p, comboRow, kernelName);
    job.pano = MP_UI_GetPanoramaMode() != 0;
    job.lightX = lightX;
    job.lightY = lightY;
    job.lightZ = lightZ;
    job.lightLength = std::sqrt(lightX * lightX + lightY * lightY + lightZ * lightZ);
}
