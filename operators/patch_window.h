// The non-local-means window that the HD denoise and the HD luminance
// sharpening share: a diamond of candidates around a pixel, each weighted by
// how similar the luminance patch around it is to the pixel's own patch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/pixel_math.h"

// Patch radii up to 20 (the chrominance sharpening's limit; the luminance
// operators stop at 5): the tap table holds offsets -20..20 both ways.
constexpr int MP_PATCH_MAX_RADIUS = 20;

// Spatial weights exp(-(dx^2 + dy^2)) of the patch offsets (patch scale 1),
// indexed [dy + 20][dx + 20]; built once.
struct MP_PatchTapTable
{
    float w[2 * MP_PATCH_MAX_RADIUS + 1][2 * MP_PATCH_MAX_RADIUS + 1];
};
const MP_PatchTapTable &MP_PatchTaps();

inline float MP_PatchTap(int dx, int dy)
{
    return MP_PatchTaps().w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
}

// Weighted candidate sums of a pixel: the weights and the weighted colours.
struct MP_PatchWindowSums
{
    float w, r, g, b;
};

// The general (clipped) walk of pixel (x, y) over a W x H plane of RGBL
// records (4 floats per pixel, the luminance last): the patch of radius K is
// clipped to the image, the diamond window of radius R trimmed so that every
// candidate's patch, with the same clipped offsets, lies inside it. A
// candidate's weight is similarity[min(trunc(65535 D / Wt), 65535)], D the
// tap-weighted sum of squared luminance differences and Wt the sum of the
// taps used; the pixel itself is a candidate (D = 0). The similarity table is
// the caller's: the denoise fills it with exp(-x^2 / h^2), the sharpening
// with exp(-c x^2), c = 1 / h^2, each as its operator is described, so the
// two tables may differ in the last bit. Their interior paths differ too and
// stay each operator's own: the denoise repeats these sums in this order,
// the sharpening uses patch weights normalised once per task.
inline MP_PatchWindowSums MP_SumPatchWindow(const float *plane, int W, int H, int x, int y, int K, int R,
                                            const float *similarity)
{
    const int kx0 = std::max(-K, -x), kx1 = std::min(K, W - 1 - x);
    const int ky0 = std::max(-K, -y), ky1 = std::min(K, H - 1 - y);
    const MP_PatchTapTable &taps = MP_PatchTaps();
    MP_PatchWindowSums s{0.0f, 0.0f, 0.0f, 0.0f};
    const int cy0 = std::max(y - R, -ky0), cy1 = std::min(y + R, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int l = R - std::abs(cy - y);
        const int cx0 = std::max(x - l, -kx0), cx1 = std::min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float d = 0.0f, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; ++dy) {
                const int m = K - std::abs(dy);
                const int dx0 = std::max(kx0, -m), dx1 = std::min(kx1, m);
                const float *cand = plane + (int64_t(cy + dy) * W + cx) * 4 + 3;
                const float *own = plane + (int64_t(y + dy) * W + x) * 4 + 3;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float w = taps.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
                    const float diff = cand[dx * 4] - own[dx * 4];
                    d += w * (diff * diff);
                    wt += w;
                }
            }
            // D and Wt are never negative, so the truncation is the floor.
            const float cw = similarity[MP_ClampIndex(65535.0f * d / wt, 65535)];
            const float *c = plane + (int64_t(cy) * W + cx) * 4;
            s.w += cw;
            s.r += cw * c[0];
            s.g += cw * c[1];
            s.b += cw * c[2];
        }
    }
    return s;
}

// Per-channel weighted sums of a pixel: each channel's weights and colours.
struct MP_PatchWindowChannelSums
{
    float w[3], c[3];
};

// The same walk over a plane of 3 floats per pixel with every channel
// compared on its own: each channel has its own distance, table weight and
// sums, so a candidate may count for one channel and not for another.
inline MP_PatchWindowChannelSums MP_SumPatchWindowChannels(const float *plane, int W, int H, int x, int y, int K,
                                                           int R, const float *similarity)
{
    const int kx0 = std::max(-K, -x), kx1 = std::min(K, W - 1 - x);
    const int ky0 = std::max(-K, -y), ky1 = std::min(K, H - 1 - y);
    const MP_PatchTapTable &taps = MP_PatchTaps();
    MP_PatchWindowChannelSums s{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const int cy0 = std::max(y - R, -ky0), cy1 = std::min(y + R, H - 1 - ky1);
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int l = R - std::abs(cy - y);
        const int cx0 = std::max(x - l, -kx0), cx1 = std::min(x + l, W - 1 - kx1);
        for (int cx = cx0; cx <= cx1; ++cx) {
            float d[3] = {0.0f, 0.0f, 0.0f}, wt = 0.0f;
            for (int dy = ky0; dy <= ky1; ++dy) {
                const int m = K - std::abs(dy);
                const int dx0 = std::max(kx0, -m), dx1 = std::min(kx1, m);
                const float *cand = plane + (int64_t(cy + dy) * W + cx) * 3;
                const float *own = plane + (int64_t(y + dy) * W + x) * 3;
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const float w = taps.w[dy + MP_PATCH_MAX_RADIUS][dx + MP_PATCH_MAX_RADIUS];
                    for (int c = 0; c < 3; ++c) {
                        const float diff = cand[dx * 3 + c] - own[dx * 3 + c];
                        d[c] += w * (diff * diff);
                    }
                    wt += w;
                }
            }
            const float *cv = plane + (int64_t(cy) * W + cx) * 3;
            for (int c = 0; c < 3; ++c) {
                const float cw = similarity[MP_ClampIndex(65535.0f * d[c] / wt, 65535)];
                s.w[c] += cw;
                s.c[c] += cw * cv[c];
            }
        }
    }
    return s;
}
