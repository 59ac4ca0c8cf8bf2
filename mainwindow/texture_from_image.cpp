// Texture from image: roll, the three edge-matching methods and the
// brightness matching. Single precision throughout: the blend weights below
// are truncated from float results (k(511) = 16375, not 16376).
#include "mainwindow/texture_from_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/engine_settings.h"
#include "engine/kernel_names.h"
#include "engine/params.h"
#include "engine/run_kernel.h"
#include "engine/setting_guard.h"
#include "operators/tone/soft_family.h"
#include "operators/painting/stencil_paint.h"

namespace TextureFromImage {

namespace {

// Makes a square texture tile by changing its pixels in place, with a second buffer of the same
// size as scratch. Two methods blend the picture with a mirrored or half-shifted copy of itself;
// the third rolls the borders to the middle, covers them with stencils and rolls back.
// MatchBrightness is a separate step that needs no scratch buffer. The caller owns both buffers
// and must pass two different ones.
constexpr int kOne = 16384;  // blend weights are fractions of 2^14
constexpr int kRowValues = kSide * 3;

void Report(const Progress &progress, float fraction)
{
    if (progress)
        progress(fraction);
}

// C++ gives % the sign of the dividend, so -1 % 1024 is -1; adding the side once more makes that
// 1023.
int Wrap(int v)
{
    return ((v % kSide) + kSide) % kSide;
}

// k must lie in 0..16384. The two weights then add up to 2^14, so the sum stays below 2^32, the
// result fits 16 bits, and equal inputs come back unchanged.
uint16_t Blend(int k, uint16_t a, uint16_t b)
{
    return uint16_t((uint32_t(k) * a + uint32_t(kOne - k) * b) >> 14);
}

// One stencil on the centre crossing of the texture moved by (dx, dy): the
// crossing then lies where two former borders meet.
void MendCentre(uint16_t *texture, uint16_t *work, float size, int dx, int dy, float fraction,
                const Progress &progress)
{
    Roll(texture, work, dx, dy);
    float tx = 0.5f, ty = 0.5f, r = size, sx = -1.0f, sy = -1.0f;
    MP_StencilFindBestMatch(1.0f, 1, 0, &tx, &ty, &r, kSide, kSide, work, &sx, &sy);
    Report(progress, fraction);
    MP_StencilPaint(1, &tx, &ty, &r, &sx, &sy, kSide, kSide, work, work);
    // The same shift undoes the first one only because dx and dy are 0 or half the side: 512 + 512
    // = 1024 wraps to 0.
    Roll(work, texture, dx, dy);
}

} // namespace

void Roll(const uint16_t *src, uint16_t *dst, int dx, int dy)
{
    const int shiftX = Wrap(dx), shiftY = Wrap(dy);
    const size_t tail = size_t(kSide - shiftX) * 3;  // values of a row that stay left of the wrap
    for (int y = 0; y < kSide; ++y) {
        const uint16_t *from = src + size_t(y) * kRowValues;
        uint16_t *to = dst + size_t((y + shiftY) % kSide) * kRowValues;
        std::memcpy(to + size_t(shiftX) * 3, from, tail * sizeof(uint16_t));
        std::memcpy(to, from + tail, size_t(shiftX) * 3 * sizeof(uint16_t));
    }
}

int SymmetrieWeight(int t)
{
    const float f = t < kHalf ? float(t) / 512.0f : 1.0f - float(t - kHalf) / 512.0f;
    return int(16384.0f * (0.5f + 0.5f * std::sqrt(f)));
}

void BlendSymmetrie(uint16_t *texture, uint16_t *work, const Progress &progress)
{
    int k[kSide];
    for (int t = 0; t < kSide; ++t)
        k[t] = SymmetrieWeight(t);
    // Each pass reads one buffer and writes the other; in place, the second half of a row would
    // blend with mirror values already changed.
    for (int y = 0; y < kSide; ++y) {
        const uint16_t *row = texture + size_t(y) * kRowValues;
        uint16_t *out = work + size_t(y) * kRowValues;
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = Blend(k[x], row[x * 3 + c], row[(kSide - 1 - x) * 3 + c]);
    }
    Report(progress, 0.6f);
    for (int y = 0; y < kSide; ++y) {
        const uint16_t *row = work + size_t(y) * kRowValues;
        const uint16_t *mirror = work + size_t(kSide - 1 - y) * kRowValues;
        uint16_t *out = texture + size_t(y) * kRowValues;
        for (int v = 0; v < kRowValues; ++v)
            out[v] = Blend(k[y], row[v], mirror[v]);
    }
}

void BlendRadial(uint16_t *texture, uint16_t *work)
{
    Roll(texture, work, kHalf, kHalf);
    const float quarterPi = 0.78539816f, pi = 3.14159265f;
    for (int i = 0; i < kSide; ++i) {
        const int dy = kHalf - i;
        uint16_t *row = texture + size_t(i) * kRowValues;
        const uint16_t *shifted = work + size_t(i) * kRowValues;
        for (int j = 0; j < kSide; ++j) {
            const int dx = kHalf - j;
            const float r = std::sqrt(float(dy * dy + dx * dx)) / 512.0f;
            float a = std::atan2(float(std::abs(dy)) / 512.0f, float(dx) / 512.0f);
            if (a < 0.0f)
                a = 0.0f;
            // Folds the left half onto the right, so that a lies in 0..pi/2 and q below runs from
            // 0 on the diagonals to 1 on the axes.
            if (a > quarterPi * 2.0f)
                a = pi - a;
            const float q = std::fabs(quarterPi - a) / quarterPi;
            const float w = r < 0.5f ? 1.0f : (r <= 1.0f ? 2.0f * (1.0f - r) : 0.0f);
            // The copy's own seams run along the axes, so the small exponent there keeps the photo
            // over them for longer. At r = 0.75, w is 0.5: on an axis 0.5^0.15 leaves about 0.90
            // of the photo, on a diagonal 0.5^1.5 about 0.35.
            const int k = int(std::pow(w, 1.5f - 1.35f * q) * 16384.0f);
            for (int c = 0; c < 3; ++c)
                row[j * 3 + c] = Blend(k, row[j * 3 + c], shifted[j * 3 + c]);
        }
    }
}

int StencilPairCount(float size)
{
    // The sizes 0.03, 0.06 and 0.1 give 25, 12 and 7 pairs. The cap of 100 pairs keeps
    // StencilCopy's arrays of kMaxStencils entries large enough.
    return std::min(100, int(1.5f / size * 0.5f));
}

int LayoutStencils(float size, float *targetX, float *targetY, float *radius)
{
    const int m = StencilPairCount(size);
    const float half = float(m) * 0.5f;
    // Spreads the centres from 0.8 * size to 1 - 0.8 * size. For size 0.1 there are 7 pairs, 0.14
    // apart, from 0.08 to 0.92; max() avoids a division by zero with a single pair.
    const float step = (1.0f - 1.6f * size) / float(std::max(1, m - 1));
    for (int j = 0; j < m; ++j) {
        const float w = 1.0f - std::fabs(half - float(j)) / half;
        const float s = j % 2 == 0 ? -1.0f : 1.0f;
        // The sideways offset is 0 for j = 0 and largest near the middle: for size 0.1 and j = 3,
        // w is 0.857 and a about 0.013.
        const float a = s * w * 0.15f * size;
        const float b = 0.8f * size + float(j) * step;
        targetX[2 * j] = 0.5f + a;
        targetY[2 * j] = b;
        targetX[2 * j + 1] = b;
        targetY[2 * j + 1] = 0.5f - a;
        radius[2 * j] = radius[2 * j + 1] = size;
    }
    return 2 * m;
}

void StencilCopy(uint16_t *texture, uint16_t *work, float size, const Progress &progress)
{
    float targetX[kMaxStencils], targetY[kMaxStencils], radius[kMaxStencils];
    float sourceX[kMaxStencils], sourceY[kMaxStencils];
    Report(progress, 0.5f);
    Roll(texture, work, kHalf, kHalf);
    const int count = LayoutStencils(size, targetX, targetY, radius);
    for (int i = 0; i < count; ++i) {
        // A stencil without a match keeps (-1, -1), which painting skips.
        sourceX[i] = sourceY[i] = -1.0f;
        MP_StencilFindBestMatch(1.0f, count, i, targetX, targetY, radius, kSide, kSide, work, &sourceX[i],
                                &sourceY[i]);
        Report(progress, 0.5f + float(i + 1) * 0.28f / float(count));
    }
    // Painting waits until the search is done for the whole layout, so no search sees pixels
    // already painted over.
    MP_StencilPaint(count, targetX, targetY, radius, sourceX, sourceY, kSide, kSide, work, work);
    Roll(work, texture, kHalf, kHalf);
    // Rolling back brings the two ends of the horizontal stencil row together at the middle of the
    // top and bottom border, and those of the vertical row at the left and right border. The two
    // calls mend these spots in that order.
    MendCentre(texture, work, size, 0, kHalf, 0.79f, progress);
    MendCentre(texture, work, size, kHalf, 0, 0.8f, progress);
}

int MatchBrightness(uint16_t *texture)
{
    // Neighbourhoods wrap around horizontally while the passes run.
    MP_SettingGuard panorama(MP_UI_GetPanoramaMode, [](int v) { MP_UI_SetPanoramaMode(v); }, 1);
    Params record;
    MP_FreshParams(&record, 1.0f);
    int status = 0;
    for (int j = 0; j < 5; ++j) {
        record.p[kSoftContrastRowSmoothing][0] = 1.0f - float(j) / 5.0f;
        record.p[kSoftContrastRowStrength][0] = 0.46f;
        // The mask curve's six control points (x, y), flat at 1.
        static const float kFlatMask[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
        std::memcpy(record.p[kSoftContrastRowMask], kFlatMask, sizeof(kFlatMask));
        record.p[kSoftContrastRowCombo][0] = 0.0f;    // blend mode: normal
        record.p[kSoftContrastRowCombo][1] = 100.0f;  // opacity in percent
        std::memset(record.p[kSoftContrastRowAreas], 0, sizeof(record.p[kSoftContrastRowAreas]));
        // Source and destination are the same buffer, so each pass builds on the one before, with
        // smoothing 1.0, 0.8, 0.6, 0.4 and 0.2. A failing pass does not stop the later ones.
        const int result = MP_RunKernel(KernelName::MP_calcPixelSoftContrast, kSide, kSide, texture, texture, 6, 6,
                                        &record, -1, 0.0f, 0.0f);
        if (result != 0 && status == 0)
            status = result;
    }
    return status;
}

} // namespace TextureFromImage
