// Selective painting: the composite of the effect channels, composite images
// and textures under their masks, with the luminance, gradient and relief
// planes they read.
#include "operators/painting/selective_paint.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/box_blur.h"
#include "engine/engine_buffers.h"
#include "engine/engine_lock.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/thread_pool.h"

// Lays composite images, then textures, then single effects over an image, each under its own mask
// and each reading what the steps before it wrote to the target. MP_UI_CalcSPEffects copies and
// limits the caller's record, maps image pixels to mask pixels, copies the base into the target
// and runs the slots that are switched on. A Job carries all this through the steps. Its auxiliary
// buffer holds either luminance with gradients or a blurred image, and a tag records which, so a
// step must check the tag before it reads. The lookup tables are static and refilled for each
// slot, which relies on the engine lock.
void SPEffectsParams::Reset()
{
    // iReserved has to survive a reset, so it is set aside before the record is zeroed.
    int32_t reserved[kSPTextureCount];
    std::memcpy(reserved, iReserved, sizeof(reserved));
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    std::memcpy(iReserved, reserved, sizeof(reserved));
    // Negative coordinates select the whole image in regionOf, and an index of -1 keeps a texture
    // slot off.
    iAreaX = -1;
    iAreaY = -1;
    for (int32_t &i : iTextureIdx)
        i = -1;
}

namespace {

// A value limited to lo..hi; NaN becomes fallback.
float limited(float v, float lo, float hi, float fallback)
{
    // Needs its own test: the limits below would turn NaN into lo instead of the fallback.
    if (std::isnan(v))
        return fallback;
    return std::min(hi, std::max(lo, v));
}

// A strength limited to 0..1; NaN stays NaN so that its slot stays off.
float limitedStrength(float v)
{
    if (std::isnan(v))
        return v;
    return std::min(1.0f, std::max(0.0f, v));
}

bool strengthOn(float s)
{
    return s > 0.0f;  // false for NaN
}

inline int s16Of(float strength)
{
    return int(MP_Weight14(strength));  // strength already in 0..1
}

inline uint16_t store(float v)
{
    return MP_ToU16Clamped(v);
}

struct Timer
{
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    double ms() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

void debugLine(const Timer &t, const char *name)
{
    if (MP_UI_GetDebugOutput()) {
        std::printf("%6.2f ms - %s \r\n", t.ms(), name);
        std::fflush(stdout);
    }
}

// Names what the auxiliary buffer holds. Textures and Beauty share a tag, so Beauty takes over
// planes left by the textures; the two Details channels have separate tags, so each starts from
// the target as it then is.
enum class CacheTag { None, Sharpen, Blur, Details, DetailsNeg, TextureBeauty };

// A rectangle of image pixels [x0, x1) x [y0, y1).
struct Rect
{
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Rect grown(const Rect &r, int margin, int w, int h)
{
    return {std::max(r.x0 - margin, 0), std::max(r.y0 - margin, 0), std::min(r.x1 + margin, w),
            std::min(r.y1 + margin, h)};
}

// Everything one call works with.
struct Job
{
    SPEffectsParams p;  // the caller's record with its values limited
    int W, H, MW, MH;
    Rect region;
    // Mask column for each image column and mask row for each image row, so that pixel loops need
    // no division.
    std::vector<int> colMap, rowMap;
    uint16_t *aux = nullptr;  // W * H * 3 uint16
    Rect lumRect{0, 0, 0, 0};  // where the luminance plane was last written
    CacheTag tag = CacheTag::None;
    // Two percent of the longer image side; serves both as extra border and as blur kernel.
    int textureMargin = 0;

    uint16_t *pixel(int x, int y) const { return p.pTarget + (int64_t(y) * W + x) * 3; }
    uint16_t maskAt(const uint16_t *mask, int x, int y) const
    {
        return mask[int64_t(rowMap[y]) * MW + colMap[x]];
    }
    uint16_t *lum() const { return aux; }
    // Follows the W * H luminance values and holds two values per pixel. The Blur channel fills
    // the same memory with a whole RGB image, which destroys both planes.
    uint16_t *gradients() const { return aux + int64_t(W) * H; }
};

// ---- Luminance and gradient planes -------------------------------------------------

// L = ((R + G + B) * 5461) >> 14 of the target over the region grown by the margin.
void MP_CalcSPLuminanceMap(Job &job, const Rect &region, int margin)
{
    const Rect r = grown(region, margin, job.W, job.H);
    // Recorded even when empty, since the blur and the gradients take their extent from here.
    job.lumRect = r;
    if (r.empty())
        return;
    uint16_t *lum = job.lum();
    MP_MT_RunRange(r.y0, r.y1, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            const uint16_t *px = job.pixel(r.x0, y);
            uint16_t *l = lum + int64_t(y) * job.W;
            // 5461 / 16384 is just under a third, so white gives 65531. The largest product,
            // 196605 * 5461, still fits a signed 32-bit int.
            for (int x = r.x0; x < r.x1; ++x, px += 3)
                l[x] = uint16_t(((int(px[0]) + px[1] + px[2]) * 5461) >> 14);
        }
    });
}

// Box blur of the written part of the luminance plane, its edges repeated. A
// part smaller than the plane is blurred as an image of its own (through the
// gradient half of the auxiliary buffer), so nothing outside it is ever read.
int blurLuminance(Job &job, int kernelSize, int passes)
{
    const Rect r = job.lumRect;
    // The texture margin is 0 for images with both sides under 50 pixels; the plane then stays
    // unblurred.
    if (r.empty() || kernelSize <= 0)
        return MP_SUCCESS;
    if (r.x0 == 0 && r.y0 == 0 && r.x1 == job.W && r.y1 == job.H)
        return MP_MT_BlurUnsignedShortBufferKernelSize(kernelSize, passes, job.W, job.H, job.lum(), job.lum(),
                                                       0, 2);
    const int rw = r.x1 - r.x0, rh = r.y1 - r.y0;
    // Overwrites the gradient plane, so gradients must be calculated after the blur. The packed
    // rectangle always fits, as the plane has room for two values per image pixel.
    uint16_t *tmp = job.gradients();
    for (int y = 0; y < rh; ++y)
        std::memcpy(tmp + int64_t(y) * rw, job.lum() + int64_t(y + r.y0) * job.W + r.x0, size_t(rw) * 2);
    const int rc = MP_MT_BlurUnsignedShortBufferKernelSize(kernelSize, passes, rw, rh, tmp, tmp, 0, 2);
    if (rc != MP_SUCCESS)
        return rc;
    for (int y = 0; y < rh; ++y)
        std::memcpy(job.lum() + int64_t(y + r.y0) * job.W + r.x0, tmp + int64_t(y) * rw, size_t(rw) * 2);
    return MP_SUCCESS;
}

// Gradient pairs over the region grown by the margin. Neighbours wrap around
// at the image edges; one that then falls outside the written part of the
// luminance plane is taken from its nearest written pixel.
void MP_CalcGradientFromLuminanceMap(Job &job, const Rect &region, int margin)
{
    const Rect r = grown(region, margin, job.W, job.H);
    const Rect lr = job.lumRect;
    if (r.empty() || lr.empty())
        return;
    const int W = job.W, H = job.H;
    // With W = 1000 and columns 0 to 299 written, x = -1 wraps to 999 and is then limited to 299.
    // The first modulo can be negative, hence the added W.
    auto wrapX = [&](int x) {
        x = ((x % W) + W) % W;
        return std::min(std::max(x, lr.x0), lr.x1 - 1);
    };
    auto wrapY = [&](int y) {
        y = ((y % H) + H) % H;
        return std::min(std::max(y, lr.y0), lr.y1 - 1);
    };
    const uint16_t *L = job.lum();
    uint16_t *G = job.gradients();
    MP_MT_RunRange(r.y0, r.y1, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            const uint16_t *up = L + int64_t(wrapY(y - 1)) * W;
            const uint16_t *mid = L + int64_t(wrapY(y)) * W;
            const uint16_t *down = L + int64_t(wrapY(y + 1)) * W;
            for (int x = r.x0; x < r.x1; ++x) {
                const int xl = wrapX(x - 1), xc = wrapX(x), xr = wrapX(x + 1);
                // Sum of the three pixels on the right minus the three on the left; gy does the
                // same from top to bottom.
                const int gx = int(up[xr]) + mid[xr] + down[xr] - up[xl] - mid[xl] - down[xl];
                const int gy = int(down[xl]) + down[xc] + down[xr] - up[xl] - up[xc] - up[xr];
                uint16_t *g = G + (int64_t(y) * W + x) * 2;
                // The sum lies within ±196605, so the stored value lies in 20480 to 45055, and
                // 32768 means flat.
                g[0] = uint16_t((gx >> 4) + 32768);
                g[1] = uint16_t((gy >> 4) + 32768);
            }
        }
    });
}

// ---- Effect channels ------------------------------------------------------------------

// Runs fn(pixel, m, x, y) for every region pixel whose channel mask is not 0.
template <class F>
void forMasked(Job &job, const uint16_t *mask, F fn)
{
    const Rect r = job.region;
    // Rows run on several threads, so fn may write only the pixel it is given. Neighbours have to
    // come from a separate plane, not from the target.
    MP_MT_RunRange(r.y0, r.y1, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            const uint16_t *mrow = mask + int64_t(job.rowMap[y]) * job.MW;
            uint16_t *px = job.pixel(r.x0, y);
            for (int x = r.x0; x < r.x1; ++x, px += 3) {
                const int m = mrow[job.colMap[x]];
                if (m != 0)
                    fn(px, m, x, y);
            }
        }
    });
}

void MP_CalcSPEffects_OriginalBlend(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    const uint16_t *U = job.p.pSource;
    const int W = job.W;
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int x, int y) {
        const int64_t p = s16 * m;
        // Below this the weight after the shift would be 0, so the pixel is left alone.
        if (p <= 65535)
            return;
        // 14-bit weight of the source pixel: s16 = 16384 with a full mask gives 16383, leaving the
        // target one part in 16384.
        const int64_t w = p >> 16;
        const uint16_t *u = U + (int64_t(y) * W + x) * 3;
        for (int k = 0; k < 3; ++k)
            px[k] = uint16_t((w * u[k] + (16384 - w) * px[k]) >> 14);
    });
}

// Mask times strength as 0..1: a full mask with s16 = 8192 gives about 0.5.
float weightA(int m, int64_t s16)
{
    return float((int64_t(m) * s16) >> 14) / 65535.0f;
}

void MP_CalcSPEffects_Expose(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int, int) {
        const float a = weightA(m, s16);
        for (int k = 0; k < 3; ++k) {
            const float v = float(px[k]) / 65535.0f;
            // e * e is the fourth power of the slightly reduced value, a strong darkening: 0.5
            // becomes about 0.06 before it is mixed in by a.
            const float e = (0.999f * v) * (0.999f * v);
            px[k] = store(a * (e * e) + (1.0f - a) * v);
        }
    });
}

void MP_CalcSPEffects_Expose_Neg(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int, int) {
        const float a = weightA(m, s16);
        for (int k = 0; k < 3; ++k) {
            const float v = float(px[k]) / 65535.0f;
            // The offset keeps black away from entry 0: v = 0 reads entry 65.
            const int i = MP_TruncClamp(65535.0f * (0.001f + 0.999f * v), 0, 65535);
            px[k] = store(a * MP_sqrt4Table[i] + (1.0f - a) * v);
        }
    });
}

void MP_CalcSPEffects_ColorIntensity(Job &job, int c, bool negative)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int, int) {
        const int64_t w16 = (int64_t(m) * s16) >> 16;
        // Taken before the loop writes px, so all three channels refer to the same mean.
        const int64_t M = (int64_t(px[0]) + px[1] + px[2]) / 3;
        for (int k = 0; k < 3; ++k) {
            const int64_t V = px[k];
            // The negative kind pulls a channel towards the mean, the other pushes it away with
            // doubled weight. With V = 40000, M = 30000 and w16 = 8192 they give 35000 and 50000.
            // Only the push can leave the range, so only it is clamped.
            if (negative)
                px[k] = uint16_t(((16384 - w16) * V + M * w16) >> 14);
            else
                px[k] = uint16_t(std::min<int64_t>(65535, std::max<int64_t>(0, V + (((V - M) * w16) >> 14) * 2)));
        }
    });
}

// Gives a pixel the colour of the source at the target's own brightness: S scales the source pixel
// to the target's channel sum before the two are mixed.
void MP_CalcSPEffects_ColorShift(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    const uint16_t *U = job.p.pSource;
    const int W = job.W;
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int x, int y) {
        const int64_t p = (int64_t(m) * s16) >> 16;
        if (p <= 0)
            return;
        // p is at most 16383, so k stays just below 1 and the target's share never turns negative.
        const float k = 4.0f * float(p) / 65535.0f;
        const uint16_t *u = U + (int64_t(y) * W + x) * 3;
        // The small constants keep the ratio defined where the source pixel is black.
        const float S = (0.001f + float(px[0]) + float(px[1]) + float(px[2])) /
                        (0.001f + float(u[0]) + float(u[1]) + float(u[2]));
        for (int i = 0; i < 3; ++i) {
            const float v = float(px[i]) * (1.0f - k) + float(u[i]) * k * S;
            px[i] = MP_UnitsToU16(std::min(65535.0f, v));
        }
    });
}

// Mixes in the blurred image from the auxiliary buffer. The caller must have filled the buffer
// with RGB values first; with luminance planes in it the result would be meaningless.
void MP_CalcSPEffects_Blur(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    const uint16_t *B = job.aux;
    const int W = job.W;
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int x, int y) {
        const int64_t w16 = (int64_t(m) * s16) >> 16;
        const uint16_t *b = B + (int64_t(y) * W + x) * 3;
        for (int k = 0; k < 3; ++k)
            px[k] = uint16_t((px[k] * (16384 - w16) + w16 * b[k]) >> 14);
    });
}

void MP_CalcSPEffects_Contrast(Job &job, int c, bool negative)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int, int) {
        const int64_t w16 = (int64_t(m) * s16) >> 16;
        // Stretches or shrinks the distance from the middle value 32767. For 40000 and w16 = 8192
        // the factor 1.5 gives 43616 and the negative factor 0.5 gives 36383.
        const int64_t f = negative ? 16384 - w16 : 16384 + w16;
        for (int k = 0; k < 3; ++k) {
            const int64_t v = (((int64_t(px[k]) - 32767) * f) >> 14) + 32767;
            px[k] = uint16_t(std::min<int64_t>(65535, std::max<int64_t>(0, v)));
        }
    });
}

void MP_CalcSPEffects_Redeyes(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int, int) {
        const int64_t w16 = (int64_t(m) * s16) >> 16;
        const double r = double(px[0]) / 65535.0, g = double(px[1]) / 65535.0, b = double(px[2]) / 65535.0;
        double M = (g + b) / 2.0;
        // Avoids a division by zero for pure red and black pixels.
        if (M <= 0.0)
            M = 0.001;
        const double t = r / M;
        double h = r;
        // Above half the mean of green and blue, red moves towards that mean, completely from t of
        // about 1.83 on. With r = 0.8 and g = b = 0.4, t = 2 and red becomes 0.4.
        if (t > 0.5000001) {
            const double u = std::min(1.0, (t - 0.5000001) * 0.75);
            h = (1.0 - u) * r + u * (g + b) / 2.0;
        }
        h = std::min(1.0, std::max(0.0, h));
        const int64_t hv = int64_t(h * 65535.0), rv = px[0];
        // Only red is written; green and blue keep their values.
        px[0] = uint16_t((hv * w16 + rv * (16384 - w16)) >> 14);
    });
}

// Beauty and Details_Neg smooth towards the blurred luminance, Details pushes away.
enum class Smooth { Beauty, DetailsNeg, Details };

// Compares the pixel's brightness mu with the blurred luminance around it and derives a gain E.
// Where they agree, lambda * mu is near 1 and E stays near 1, so even areas hardly change.
void MP_CalcSPEffects_Smoothing(Job &job, int c, Smooth kind)
{
    const float strength = job.p.fStrength[c];
    const int64_t s16 = s16Of(strength);
    // The smoothing kinds work with half and three quarters of the strength, Details with all of
    // it.
    const int64_t sA = kind == Smooth::Beauty       ? MP_Weight14(strength * 0.5f)
                       : kind == Smooth::DetailsNeg ? MP_Weight14(strength * 0.75f)
                                                    : s16;
    const uint16_t *L = job.lum();
    const int W = job.W;
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int x, int y) {
        const float q = 1.0f / 65535.0f;
        // A floor of one 16-bit step keeps mu above 0, so black pixels still have a usable ratio.
        const float r = std::max(q, float(px[0]) / 65535.0f);
        const float g = std::max(q, float(px[1]) / 65535.0f);
        const float b = std::max(q, float(px[2]) / 65535.0f);
        const float mu = (r + g + b) * (kind == Smooth::Details ? 0.33333f : 0.333333f);
        const float A = float((sA * m) >> 14) / 65535.0f;
        const float lb = float(L[int64_t(y) * W + x]);
        const float lambda = 1.0f / (0.001f + lb / 65535.0f);
        float E;
        if (kind != Smooth::Details) {
            // For mu = 0.5 over surroundings half as bright and A = 0.5, lambda * mu is about 2:
            // Hh and X both become about 0.5, so the bright spot is darkened.
            const float Hh = 1.0f + A - A * lambda * mu;
            const float X = Hh * (1.0f + A - A * lambda * mu * Hh);
            // Weight of the effect by brightness: 1 at middle grey, falling to 0 at black and
            // white, where E returns to 1.
            const float t = 1.0f - 2.0f * std::fabs(0.5f - mu);
            E = (1.0f - t) + t * X;
        } else {
            // With the same numbers, E1 is about 1.5 and E2 about 3, so the bright spot is raised
            // instead of lowered.
            const float E1 = 1.0f - A + A * mu * lambda;
            const float E2 = E1 * (1.0f - A + A * lambda * mu * E1);
            const float F = std::min(1.0f, mu * E2);
            const float t = 1.0f - 4.0f * (0.5f - mu) * (0.5f - mu);
            // The further the new brightness would move from the old one, the less of E2 is used;
            // in this example h = 0.5 and E is about 2.
            const float h = 1.0f - std::fabs(mu - F);
            E = (1.0f - t) + t * (1.0f - h + h * E2);
        }
        // The clipped channels serve only to find the new brightness. All channels are then scaled
        // by one factor, which keeps their proportions until the final clamp.
        const float sum = MP_ClampUnit(r * E) + MP_ClampUnit(g * E) + MP_ClampUnit(b * E);
        const float rho = sum * 0.33333f / (mu + 0.001f);
        px[0] = store(r * rho);
        px[1] = store(g * rho);
        px[2] = store(b * rho);
    });
}

void MP_CalcSPEffects_Sharpen(Job &job, int c)
{
    const int64_t s16 = s16Of(job.p.fStrength[c]);
    const uint16_t *L = job.lum();
    const int W = job.W, H = job.H;
    forMasked(job, job.p.pMask[c], [&](uint16_t *px, int m, int x, int y) {
        // Image borders repeat. Inside the image the plane must reach one pixel beyond the region,
        // which is why the caller fills it with margin 1.
        const uint16_t *rows[3] = {L + int64_t(std::max(y - 1, 0)) * W, L + int64_t(y) * W,
                                   L + int64_t(std::min(y + 1, H - 1)) * W};
        const int cols[3] = {std::max(x - 1, 0), x, std::min(x + 1, W - 1)};
        int lo = 65535, hi = 0;
        for (const uint16_t *row : rows)
            for (int cx : cols) {
                lo = std::min(lo, int(row[cx]));
                hi = std::max(hi, int(row[cx]));
            }
        // A flat neighbourhood has nothing to sharpen.
        if (lo >= hi)
            return;
        const int D = L[int64_t(y) * W + x];
        if (D == 0) {  // the ratio would be 0 / 0; the pixel is black
            px[0] = px[1] = px[2] = 0;
            return;
        }
        const float a = weightA(m, s16);
        // Grows with local contrast and stays at 1.5 from a range of 3277 on.
        const float J = std::min(1.5f, float(hi - lo) * 0.00045777066f);
        // Above 1 for the brighter side of an edge, below 1 for the darker: with lo = 20000 and hi
        // = 40000, D = 40000 gives about 1.15 and D = 20000 about 0.77.
        const float ratio = float(D - (lo >> 1)) / (float((hi >> 1) - (lo >> 1) + 32768) * float(D) / 65535.0f);
        const float K = (1.0f - J + J * ratio) * a + (1.0f - a);
        for (int k = 0; k < 3; ++k) {
            const float v = float(px[k]) / 65535.0f;
            const float v1 = K * v;
            // Goes half as far again past the sharpened value, in total 1.5 times the change.
            px[k] = store(v1 + (v1 - v) * 0.5f);
        }
    });
}

// ---- Composite slots ---------------------------------------------------------------------

int g_compositeTable[65536];

void MP_CalcSPCompositeTable(const Job &job, int slot)
{
    const float b = 2.0f - job.p.fLuminance[slot];
    const float p = b > 1.0f ? b * b : (b - 1.0f) * 0.75f + 1.0f;
    MP_MT_RunRange(0, 65536, [&](int a, int e) {
        for (int i = a; i < e; ++i)
            g_compositeTable[i] = int(std::pow(float(i) / 65535.0f, p) * 65535.0f);
    });
}

void MP_CalcSPComposite(Job &job, int slot)
{
    const SPEffectsParams &p = job.p;
    const float zoom = p.fZoom[slot];
    // Fifth power of the zoom: 1.5 samples about 0.13 of the image and 0.5 a span of 32 times its
    // size. The limits on zoom rule out a division by zero.
    const float z = 1.0f / (zoom * zoom * zoom * zoom * zoom);
    float e;
    if (p.bAutoAspect[slot] == 1) {
        // The square root is applied to both axes, once as factor and once as divisor, so the full
        // ratio is corrected while the sampled area stays the same.
        e = std::sqrt((float(std::max(1, job.MW)) / float(std::max(1, job.MH))) /
                      (float(std::max(1, p.iOriginalWidth[slot])) / float(std::max(1, p.iOriginalHeight[slot]))));
    } else {
        e = p.fAspect[slot];
        // Squares above 1 and takes the root below, meeting at 1: 1.9 becomes 3.61, 0.1 about
        // 0.32.
        e = e > 1.0f ? e * e : (e < 1.0f ? std::sqrt(e) : e);
    }
    const float xs = e * z, ys = z / e;
    // Scroll is relative to the visible span: 1 moves by half of it at any zoom.
    const float sh = xs * 0.5f * p.fScrollH[slot], sv = ys * 0.5f * p.fScrollV[slot];
    const int64_t s16 = s16Of(p.fCompositeStrength[slot]);
    const bool tiling = p.bTiling[slot] != 0;
    // Sampled with MW and MH as its size, so a composite image must have the dimensions of the
    // masks.
    const uint16_t *img = p.pCompositeImage[slot];
    const int MW = job.MW, MH = job.MH;
    const Rect r = job.region;
    const uint16_t *mask = p.pCompositeMask[slot];
    MP_MT_RunRange(r.y0, r.y1, [&](int a, int b) {
        for (int y = a; y < b; ++y) {
            // In double, so that the neutral settings land exactly on the mask grid.
            const float v = float(((double(y) / job.H - 0.5) * ys + 0.5 - sv) * MH);
            // Written as a negated range test so that NaN counts as outside too.
            const bool rowOutside = !(v >= 0.0f && v <= float(MH - 1));
            // Without tiling the image ends here and the target shows through unchanged; with
            // tiling the sampler receives coordinates beyond the image.
            if (rowOutside && !tiling)
                continue;
            const uint16_t *mrow = mask + int64_t(job.rowMap[y]) * MW;
            uint16_t *px = job.pixel(r.x0, y);
            for (int x = r.x0; x < r.x1; ++x, px += 3) {
                const int m = mrow[job.colMap[x]];
                if (m == 0)
                    continue;
                const float u = float(((double(x) / job.W - 0.5) * xs + 0.5 - sh) * MW);
                int s[3];
                if (tiling) {
                    MP_tex2D16intBilinearSeemlessInt(u, v, MW, MH, img, &s[0], &s[1], &s[2]);
                } else {
                    if (!(u >= 0.0f && u <= float(MW - 1)))
                        continue;
                    MP_tex2D16intBilinearInt(u, v, MW, MH, img, &s[0], &s[1], &s[2]);
                }
                const int64_t w = (int64_t(m) * s16) >> 16;
                for (int k = 0; k < 3; ++k) {
                    const int64_t t = g_compositeTable[std::min(65535, std::max(0, s[k]))];
                    // The largest possible w is 16383, so at full mask and strength nothing of the
                    // old pixel remains.
                    px[k] = uint16_t((t * w + (16383 - w) * px[k]) >> 14);
                }
            }
        }
    });
}

// ---- Texture slots -------------------------------------------------------------------------

float g_phong[65536], g_toneR[65536], g_toneG[65536], g_toneB[65536];

// Fills the highlight and tone tables for one texture slot. They are shared, so this has to run
// before MP_CalcSPTexture for each slot.
void MP_CalcSPPhongTable(const Job &job, int slot)
{
    const SPEffectsParams &p = job.p;
    const float f = std::pow((p.fSpecularity[slot] - 1.0f) / 255.0f, 1.5f);
    // Image pixels per mask pixel; the exponent of the highlight grows with it.
    const float Q = float(double(job.W) * job.H / (double(job.MW) * job.MH + 1.0));
    const float P = (f * 255.0f + 1.0f) * Q * 0.2f + 1.0f;
    // A setting of 0.5 gives 1.0, 0 gives 1.995 and 1 gives 0.005.
    const float gR = (1.0f - p.fGammaR[slot]) * 1.99f + 0.005f;
    const float gG = (1.0f - p.fGammaG[slot]) * 1.99f + 0.005f;
    const float gB = (1.0f - p.fGammaB[slot]) * 1.99f + 0.005f;
    auto lim = [](float v) { return std::min(4.0f, std::max(0.0f, v)); };
    // Subtracts half the deviation of the other two channels. With green at 0 and the others at
    // 0.5, red gets 1 - 0.995 / 2, about 0.5, and is brightened while green is darkened. Neutral
    // settings give exponent 1 for all three.
    const float pR = lim(gR - (std::fabs(1.0f - gG) + std::fabs(1.0f - gB)) / 2.0f);
    const float pG = lim(gG - (std::fabs(1.0f - gB) + std::fabs(1.0f - gR)) / 2.0f);
    const float pB = lim(gB - (std::fabs(1.0f - gG) + std::fabs(1.0f - gR)) / 2.0f);
    MP_MT_RunRange(0, 65536, [&](int a, int e) {
        for (int i = a; i < e; ++i) {
            const float v = float(i) / 65535.0f;
            // Ranges from 0.5 to 1.5, so relief can darken as well as brighten.
            g_phong[i] = std::pow(v, P) + 0.5f;
            g_toneR[i] = std::pow(v, pR);
            g_toneG[i] = std::pow(v, pG);
            g_toneB[i] = std::pow(v, pB);
        }
    });
}

// A texture slot usable as 3 bytes per texel, or false.
bool textureOf(int index, int *tw, int *th, const uint8_t **data)
{
    const MP_TextureSlot texture = MP_WaitForTexture(index);
    // The outputs are untouched when this fails, but may already be written when the last check
    // does; use them only after a true result.
    if (index < 0 || index > 1023 || texture.bytesPerPixel != 3)
        return false;
    *tw = texture.width;
    *th = texture.height;
    *data = static_cast<const uint8_t *>(texture.data);
    return *data && *tw > 0 && *th > 0;
}

// Maps a slope sum to a byte with 128 for flat. The limits sit where the shifted value reaches
// 127: 4095 >> 5 and 2047 >> 4 are both 127, so the result stays in 1..255.
int slopeByte(int v, bool wide)
{
    if (wide)
        return (v < -4064 ? -127 : (v < 4096 ? (v >> 5) : 127)) + 128;
    return (v < -2032 ? -127 : (v < 2048 ? (v >> 4) : 127)) + 128;
}

void MP_CalcSPTexture(Job &job, int slot, const uint8_t *relief)
{
    const SPEffectsParams &p = job.p;
    int tw = 0, th = 0;
    const uint8_t *tex = nullptr;
    // A missing relief map or texture leaves the target unchanged for this slot.
    if (!relief || !textureOf(p.iTextureIdx[slot], &tw, &th, &tex))
        return;
    const int W = job.W, H = job.H;
    const int64_t s16 = s16Of(p.fTextureStrength[slot]);
    const float specular = p.fSpecularity[slot] / 2048.0f;
    // Relief strength 0..1, the stronger of the specular and the image structure setting.
    const float S = std::max(std::sqrt((p.fSpecularity[slot] - 1.0f) / 255.0f),
                             std::sqrt(p.fImageStructure[slot] * 0.5f));
    const float Lf = 2.0f * std::pow(p.fTextureLuminance[slot] * 0.5f, 1.5f);
    const float st = p.fImageStructure[slot] / 65.535f;
    const float D = float(std::max(W, H));
    const float sc = std::pow(p.fScale[slot], 1.1f);
    // Texels per image pixel: at scale 1 the texture spans the longer side once, at scale 2 about
    // 2.14 times.
    const float us = sc * float(tw) / D, vs = sc * float(th) / D;
    const float dk = 1.0f + 0.25f * p.fScale[slot];
    // Shifts the texture with the blurred brightness: at scale 1 and full distortion, white moves
    // it by 1.25 texture widths and black not at all.
    const float ud = dk * p.fDistortH[slot] * float(tw) / 65535.0f;
    const float vd = dk * p.fDistortV[slot] * float(th) / 65535.0f;
    const float cs = p.fColorSource[slot];
    const uint16_t *L = job.lum();
    const uint16_t *G = job.gradients();
    forMasked(job, p.pTextureMask[slot], [&](uint16_t *px, int m, int x, int y) {
        const float a = weightA(m, s16);
        const float c0[3] = {float(px[0]) / 65535.0f, float(px[1]) / 65535.0f, float(px[2]) / 65535.0f};
        const int64_t idx = int64_t(y) * W + x;
        const float lb = float(L[idx]);
        // Measured from the image centre, so changing the scale keeps the centre in place.
        const float u = float(x - W / 2) * us + lb * ud;
        const float v = float(y - H / 2) * vs + lb * vd;
        float t[3], sl[3] = {0.0f, 0.0f, 0.0f};
        MP_tex2D8intBilinearSeemlessPair(u, v, tw, th, tex, relief, t, sl);
        // Tone curve per channel; the mask keeps the index within the table.
        const float tr = MP_ClampUnit(g_toneR[int(t[0] * 65535.0f) & 65535]);
        const float tg = MP_ClampUnit(g_toneG[int(t[1] * 65535.0f) & 65535]);
        const float tb = MP_ClampUnit(g_toneB[int(t[2] * 65535.0f) & 65535]);
        const float k = (lb / 65535.0f * 1.5f + specular + std::max(c0[0], std::max(c0[1], c0[2]))) * Lf;
        float sum = c0[0] + c0[1] + c0[2];
        if (sum <= 0.0f)
            sum = 0.001f;
        // The part of the light that keeps the pixel's own colour. With a colour source of 0 the
        // texture only changes brightness, with 1 its own colour replaces the pixel's.
        const float f = (k * tr + k * tg + k * tb) / sum * (1.0f - cs);
        const float out[3] = {f * c0[0] + cs * k * tr, f * c0[1] + cs * k * tg, f * c0[2] + cs * k * tb};
        // Adds the texture's slope to that of the image. The stored gradient is centred on 32768,
        // which is taken off here.
        const float X = (1.0f - 2.0f * sl[0]) + st * (float(G[idx * 2]) - 32768.0f);
        const float Y = (1.0f - 2.0f * sl[2]) + st * (float(G[idx * 2 + 1]) - 32768.0f);
        // Largest for a flat spot, 65535, and falling with steepness: X = 1 and Y = 0 give 32767.
        const int i = MP_TruncClamp(65535.0f / (X * X + Y * Y + 1.0f), 0, 65535) & 65535;
        // S = 0 makes the bracket 1, so no relief shows; S = 1 uses the table value in full.
        const float shade = (g_phong[i] * S + 1.0f - S) * a;
        for (int kc = 0; kc < 3; ++kc)
            px[kc] = store(std::min(1.0f, shade * out[kc] + (1.0f - a) * c0[kc]));
    });
}

// Also decides whether the auxiliary buffer is allocated, so both places must use this same test,
// or a channel could run without a buffer. Active values other than 1 count as off.
bool channelRuns(const SPEffectsParams &p, int c)
{
    return p.pMask[c] && p.bActive[c] == 1 && strengthOn(p.fStrength[c]);
}

bool compositeRuns(const SPEffectsParams &p, int s)
{
    return p.pCompositeMask[s] && p.pCompositeImage[s] && p.bCompositeActive[s] == 1 &&
           strengthOn(p.fCompositeStrength[s]);
}

bool textureRuns(const SPEffectsParams &p, int s)
{
    return p.pTextureMask[s] && p.bTextureActive[s] == 1 && strengthOn(p.fTextureStrength[s]) &&
           p.iTextureIdx[s] >= 0 && p.iTextureIdx[s] < 1024;
}

// Later formulas rely on these ranges, for instance zoom above 0 for a division and specularity of
// at least 1 for a power. NaN becomes a fixed default, except in strengths, where it keeps the
// slot off.
void limitValues(SPEffectsParams &p)
{
    for (float &s : p.fStrength)
        s = limitedStrength(s);
    for (int i = 0; i < kSPCompositeCount; ++i) {
        p.fCompositeStrength[i] = limitedStrength(p.fCompositeStrength[i]);
        p.fZoom[i] = limited(p.fZoom[i], 0.5f, 1.5f, 1.0f);
        p.fScrollH[i] = limited(p.fScrollH[i], -1.0f, 1.0f, 0.0f);
        p.fScrollV[i] = limited(p.fScrollV[i], -1.0f, 1.0f, 0.0f);
        p.fLuminance[i] = limited(p.fLuminance[i], 0.1f, 1.9f, 1.0f);
        p.fAspect[i] = limited(p.fAspect[i], 0.1f, 1.9f, 1.0f);
    }
    for (int i = 0; i < kSPTextureCount; ++i) {
        p.fTextureStrength[i] = limitedStrength(p.fTextureStrength[i]);
        p.fScale[i] = limited(p.fScale[i], 1.0f, 10.0f, 1.0f);
        p.fSpecularity[i] = limited(p.fSpecularity[i], 1.0f, 256.0f, 1.0f);
        p.fTextureLuminance[i] = limited(p.fTextureLuminance[i], 0.0f, 2.0f, 1.0f);
        p.fGammaR[i] = limited(p.fGammaR[i], 0.0f, 1.0f, 0.5f);
        p.fGammaG[i] = limited(p.fGammaG[i], 0.0f, 1.0f, 0.5f);
        p.fGammaB[i] = limited(p.fGammaB[i], 0.0f, 1.0f, 0.5f);
        p.fImageStructure[i] = limited(p.fImageStructure[i], 0.0f, 2.0f, 0.0f);
        p.fDistortH[i] = limited(p.fDistortH[i], -1.0f, 1.0f, 0.0f);
        p.fDistortV[i] = limited(p.fDistortV[i], -1.0f, 1.0f, 0.0f);
        p.fColorSource[i] = limited(p.fColorSource[i], 0.0f, 1.0f, 0.0f);
    }
}

bool anyMaskSet(const SPEffectsParams &p)
{
    // Counts a mask even if its slot is switched off, so the mask size is checked in that case
    // too.
    for (int i = 0; i < kSPChannelCount; ++i)
        if (p.pMask[i])
            return true;
    for (int i = 0; i < kSPCompositeCount; ++i)
        if (p.pCompositeMask[i])
            return true;
    for (int i = 0; i < kSPTextureCount; ++i)
        if (p.pTextureMask[i])
            return true;
    return false;
}

// The region in image pixels (steps: mask region, then image region in float).
Rect regionOf(const SPEffectsParams &p, int W, int H, int MW, int MH)
{
    const float h512 = 512.0f * p.fAreaSizeRel;
    // No usable area selects the whole image. The limit of 2^30 keeps the conversion to an integer
    // and the sums below in range.
    if (p.iAreaX < 0 || p.iAreaY < 0 || !std::isfinite(h512) || std::fabs(h512) > 1073741824.0f)
        return {0, 0, W, H};
    const int64_t h = int64_t(h512);
    auto cl = [](int64_t v, int64_t hi) { return int64_t(std::min(hi, std::max<int64_t>(0, v))); };
    const int64_t x0 = cl(p.iAreaX - h, MW), x1 = cl(p.iAreaX + h, MW);
    const int64_t y0 = cl(p.iAreaY - h, MH), y1 = cl(p.iAreaY + h, MH);
    Rect r;
    // With a mask width of 1024, an image width of 4096, iAreaX = 100 and a relative size of 0.5,
    // h is 256; mask columns 0 to 356 become image columns 0 to 1424.
    r.x0 = MP_TruncClamp(float(x0) / float(MW) * float(W), 0, W);
    r.x1 = MP_TruncClamp(float(W) * (float(x1) / float(MW)), 0, W);
    r.y0 = MP_TruncClamp(float(y0) / float(MH) * float(H), 0, H);
    r.y1 = MP_TruncClamp(float(H) * (float(y1) / float(MH)), 0, H);
    return r;
}

} // namespace

// Builds a relief map of 3 bytes per texel: horizontal slope, grey, vertical slope. The grey bytes
// are finished for the whole texture first, because the slopes read neighbours in rows that other
// threads handle.
const uint8_t *MP_CalcSPUVMap(int textureIndex)
{
    MP_EngineLockGuard lock;
    int tw = 0, th = 0;
    const uint8_t *tex = nullptr;
    if (!textureOf(textureIndex, &tw, &th, &tex))
        return nullptr;
    uint8_t *map = static_cast<uint8_t *>(MP_GetBuffer(uint64_t(tw) * uint64_t(th) * 3u));
    if (!map)
        return nullptr;
    MP_MT_RunRange(0, th, [&](int a, int b) {
        for (int64_t i = int64_t(a) * tw; i < int64_t(b) * tw; ++i)
            map[i * 3 + 1] = uint8_t((int(tex[i * 3]) + tex[i * 3 + 1] + tex[i * 3 + 2]) / 3);
    });
    // Larger textures use a 9 x 9 window and a coarser shift, smaller ones 7 x 7.
    const bool wide = tw >= 500;
    const int n = wide ? 4 : 3;
    MP_MT_RunRange(0, th, [&](int a, int b) {
        std::vector<int> cx(size_t(2 * n + 1)), ry(size_t(2 * n + 1));
        for (int y = a; y < b; ++y) {
            // Wraps around, so the relief joins at the texture edges; the modulo also copes with
            // textures smaller than the window.
            for (int d = -n; d <= n; ++d)
                ry[size_t(d + n)] = (((y + d) % th) + th) % th;
            for (int x = 0; x < tw; ++x) {
                for (int d = -n; d <= n; ++d)
                    cx[size_t(d + n)] = (((x + d) % tw) + tw) % tw;
                int hsum = 0, vsum = 0;
                for (int dy = -n; dy <= n; ++dy) {
                    const uint8_t *row = map + int64_t(ry[size_t(dy + n)]) * tw * 3;
                    for (int dx = -n; dx <= n; ++dx) {
                        const int g = row[int64_t(cx[size_t(dx + n)]) * 3 + 1];
                        // Right minus left, without weighting by distance. In the wide case a step
                        // of 10 grey levels sums to 4 * 9 * 10 = 360, which slopeByte stores as
                        // 139.
                        hsum += dx > 0 ? g : (dx < 0 ? -g : 0);
                        vsum += dy > 0 ? g : (dy < 0 ? -g : 0);
                    }
                }
                uint8_t *t = map + (int64_t(y) * tw + x) * 3;
                // Writes bytes 0 and 2 only; byte 1 is still being read for neighbouring texels.
                t[0] = uint8_t(slopeByte(hsum, wide));
                t[2] = uint8_t(slopeByte(vsum, wide));
            }
        }
    });
    return map;
}

int MP_UI_CalcSPEffects(const SPEffectsParams *params)
{
    MP_EngineLockGuard lock;
    const Timer total;
    if (!params || !params->pSource || !params->pBase || !params->pTarget)
        return MP_ZEROPOINTER;
    Job job;
    // A copy, so limiting the values does not alter the caller's record.
    job.p = *params;
    SPEffectsParams &p = job.p;
    if (p.iWidth < 1 || p.iHeight < 1)
        return MP_NORESOLUTION;
    const bool masks = anyMaskSet(p);
    if (masks && (p.iMaskWidth < 1 || p.iMaskHeight < 1))
        return MP_NORESOLUTION;
    limitValues(p);
    job.W = p.iWidth;
    job.H = p.iHeight;
    // Without masks a 1 x 1 grid keeps the coordinate maps defined. No slot can run then, and the
    // call just copies the base to the target.
    job.MW = masks ? p.iMaskWidth : 1;
    job.MH = masks ? p.iMaskHeight : 1;
    const int W = job.W, H = job.H;

    bool needsAux = false;
    for (int c : {kSPSharpen, kSPBlur, kSPDetails, kSPDetailsNeg, kSPBeauty})
        needsAux = needsAux || channelRuns(p, c);
    for (int s = 0; s < kSPTextureCount; ++s)
        needsAux = needsAux || textureRuns(p, s);
    try {
        job.colMap.resize(size_t(W));
        job.rowMap.resize(size_t(H));
    } catch (const std::bad_alloc &) {
        return MP_OUTOFMEMORY;
    }
    struct AuxHolder
    {
        // Freed by the destructor on every return below, including failures and aborts.
        uint16_t *p = nullptr;
        ~AuxHolder() { std::free(p); }
    } aux;
    if (needsAux) {
        // Six bytes per pixel: one luminance and two gradient values, or one RGB48 pixel.
        aux.p = static_cast<uint16_t *>(std::malloc(uint64_t(W) * uint64_t(H) * 6u));
        if (!aux.p)
            return MP_OUTOFMEMORY;
        job.aux = aux.p;
    }
    // Takes the mask pixel at or before the scaled position: for 1000 mask and 4000 image columns,
    // column 3999 reads mask column 999.
    for (int x = 0; x < W; ++x)
        job.colMap[size_t(x)] =
            std::min(job.MW - 1, std::max(0, int(double(unsigned(job.MW)) * double(unsigned(x)) / double(unsigned(W)))));
    for (int y = 0; y < H; ++y)
        job.rowMap[size_t(y)] =
            std::min(job.MH - 1, std::max(0, int(double(unsigned(job.MH)) * double(unsigned(y)) / double(unsigned(H)))));
    job.region = masks ? regionOf(p, W, H, job.MW, job.MH) : Rect{0, 0, W, H};
    const Rect r = job.region;
    // An area that misses the image counts as success and leaves the target untouched.
    if (r.empty())
        return MP_SUCCESS;

    // Effects work in place on the target, so it starts as a copy of the base. Only the region is
    // copied; the rest of the target keeps its contents.
    if (p.pTarget != p.pBase) {
        MP_MT_RunRange(r.y0, r.y1, [&](int a, int b) {
            for (int y = a; y < b; ++y)
                std::memcpy(p.pTarget + (int64_t(y) * W + r.x0) * 3, p.pBase + (int64_t(y) * W + r.x0) * 3,
                            size_t(r.x1 - r.x0) * 6u);
        });
    }
    bool aborted = false;
    auto stopped = [&]() {
        // Once seen, an abort is remembered, so the call still reports it if the flag is cleared
        // in the meantime.
        aborted = aborted || MP_UI_GetAbort() != 0;
        return aborted;
    };

    for (int s = 0; s < kSPCompositeCount && !stopped(); ++s) {
        if (!compositeRuns(p, s))
            continue;
        Timer t;
        MP_CalcSPCompositeTable(job, s);
        debugLine(t, "Composite create table");
        Timer t2;
        MP_CalcSPComposite(job, s);
        if (MP_UI_GetDebugOutput()) {
            std::printf("%6.2f ms - Compositemask: %d - Active: %d - Scale:%f - Scroll H:%f V:%f \r\n", t2.ms(), s,
                        p.bCompositeActive[s], double(p.fZoom[s]), double(p.fScrollH[s]), double(p.fScrollV[s]));
            std::fflush(stdout);
        }
    }

    job.textureMargin = int(float(std::max(W, H)) * 0.02f);
    for (int s = 0; s < kSPTextureCount && !stopped(); ++s) {
        if (!textureRuns(p, s))
            continue;
        // Only the first running texture builds the planes; later slots reuse them, although the
        // target has changed by then.
        if (job.tag != CacheTag::TextureBeauty) {
            Timer t;
            MP_CalcSPLuminanceMap(job, r, job.textureMargin);
            debugLine(t, "MP_CalcSPLuminanceMap");
            Timer t2;
            if (blurLuminance(job, job.textureMargin, 2) != MP_SUCCESS)
                return MP_OUTOFMEMORY;
            debugLine(t2, "MP_MT_BlurUnsignedShortBufferKernelSize");
            Timer t3;
            // Comes after the blur, which may use the gradient plane as its workspace.
            MP_CalcGradientFromLuminanceMap(job, r, 1);
            debugLine(t3, "MP_CalcGradientFromLuminanceMap");
            job.tag = CacheTag::TextureBeauty;
        }
        Timer t;
        MP_CalcSPPhongTable(job, s);
        debugLine(t, "Phongtable");
        Timer t2;
        // Takes the engine lock again while this call already holds it, so the lock must allow
        // nesting. A null result makes the next step skip the slot.
        const uint8_t *relief = MP_CalcSPUVMap(p.iTextureIdx[s]);
        debugLine(t2, "Create UV-Map");
        Timer t3;
        MP_CalcSPTexture(job, s, relief);
        if (MP_UI_GetDebugOutput()) {
            std::printf("%6.2f ms - Texturemask: %d - Index:%d - Scale:%f - Phong:%f \r\n", t3.ms(), s,
                        p.iTextureIdx[s], double(p.fScale[s]), double(p.fSpecularity[s]));
            std::fflush(stdout);
        }
    }

    // Prepares the auxiliary buffer for a channel unless it already holds that content.
    auto prepareSmoothing = [&](CacheTag tag) {
        if (job.tag == tag)
            return MP_SUCCESS;
        // At least 3, so small images are smoothed as well.
        const int m = std::max(job.textureMargin, 3);
        MP_CalcSPLuminanceMap(job, r, m);
        job.tag = tag;
        return blurLuminance(job, m, 3);
    };
    // Running order, which differs from the numbering: each channel works on the output of those
    // before it, with Blur first and Sharpen last.
    static const int kOrder[kSPChannelCount] = {kSPBlur,     kSPOriginalBlend, kSPRedeyes,         kSPBeauty,
                                                 kSPExpose,   kSPExposeNeg,     kSPDetails,         kSPDetailsNeg,
                                                 kSPColorShift, kSPColorIntensity, kSPColorIntensityNeg,
                                                 kSPContrast, kSPContrastNeg,   kSPSharpen};
    // Indexed by channel number, not by running order; a null entry prints no timing line.
    static const char *const kNames[kSPChannelCount] = {
        "MP_CalcSPEffects_OriginalBlend", "MP_CalcSPEffects_Expose",        "MP_CalcSPEffects_Expose_Neg",
        "MP_CalcSPEffects_ColorIntensity", "MP_CalcSPEffects_ColorIntensity_Neg", "MP_CalcSPEffects_ColorShift",
        "MP_CalcSPEffects_Sharpen",       "MP_CalcSPEffects_Blur",          "MP_CalcSPEffects_Details",
        "MP_CalcSPEffects_Details_Neg",   nullptr,                          nullptr,
        "MP_CalcSPEffects_Redeyes",       "MP_CalcSPEffects_Beauty"};
    for (int c : kOrder) {
        if (stopped())
            break;
        if (!channelRuns(p, c))
            continue;
        Timer t;
        int rc = MP_SUCCESS;
        switch (c) {
        case kSPOriginalBlend: MP_CalcSPEffects_OriginalBlend(job, c); break;
        case kSPExpose: MP_CalcSPEffects_Expose(job, c); break;
        case kSPExposeNeg: MP_CalcSPEffects_Expose_Neg(job, c); break;
        case kSPColorIntensity: MP_CalcSPEffects_ColorIntensity(job, c, false); break;
        case kSPColorIntensityNeg: MP_CalcSPEffects_ColorIntensity(job, c, true); break;
        case kSPColorShift: MP_CalcSPEffects_ColorShift(job, c); break;
        case kSPContrast: MP_CalcSPEffects_Contrast(job, c, false); break;
        case kSPContrastNeg: MP_CalcSPEffects_Contrast(job, c, true); break;
        case kSPRedeyes: MP_CalcSPEffects_Redeyes(job, c); break;
        case kSPSharpen:
            if (job.tag != CacheTag::Sharpen) {
                // Unblurred luminance of the present target, with one pixel of border for the 3 x
                // 3 search.
                MP_CalcSPLuminanceMap(job, r, 1);
                job.tag = CacheTag::Sharpen;
            }
            MP_CalcSPEffects_Sharpen(job, c);
            break;
        case kSPBlur:
            if (job.tag != CacheTag::Blur) {
                // Blurs the whole base image, not just the region. If base and target are the same
                // buffer, it contains the composites and textures already applied.
                rc = MP_MT_BlurRGB48BufferKernelSize(std::max(W, H) / 10, 2, W, H, p.pBase, job.aux, 0, 6);
                job.tag = CacheTag::Blur;
            }
            if (rc == MP_SUCCESS)
                MP_CalcSPEffects_Blur(job, c);
            break;
        case kSPDetails:
            rc = prepareSmoothing(CacheTag::Details);
            if (rc == MP_SUCCESS)
                MP_CalcSPEffects_Smoothing(job, c, Smooth::Details);
            break;
        case kSPDetailsNeg:
            rc = prepareSmoothing(CacheTag::DetailsNeg);
            if (rc == MP_SUCCESS)
                MP_CalcSPEffects_Smoothing(job, c, Smooth::DetailsNeg);
            break;
        case kSPBeauty:
            rc = prepareSmoothing(CacheTag::TextureBeauty);
            if (rc == MP_SUCCESS)
                MP_CalcSPEffects_Smoothing(job, c, Smooth::Beauty);
            break;
        default: break;
        }
        if (rc != MP_SUCCESS)
            return rc == MP_OUTOFMEMORY ? MP_OUTOFMEMORY : rc;
        if (kNames[c])
            debugLine(t, kNames[c]);
    }
    // Asks once more, so an abort that arrives during the last channel is reported too. The target
    // then holds whatever the finished steps wrote.
    if (stopped())
        return MP_ABORTED;
    debugLine(total, "MP_UI_CalcSPEffects Full");
    return MP_SUCCESS;
}
