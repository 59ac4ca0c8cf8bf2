// Histogram view of an RGB48 image and the ARGB32 line primitive.
#include "engine/views/histogram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"

namespace {

constexpr uint32_t kBackground = 0xFF202020u;
constexpr uint32_t kGridDot = 0xFF606060u;

inline uint32_t *row(uint32_t *out, int pitch, int y)
{
    return out + ptrdiff_t(y) * ptrdiff_t(pitch);
}

// Dotted grid: every other pixel of a line, rows counted up from the bottom
// row, columns from column 0. Without fullGrid only the frame lines that the
// steps reach are drawn.
void drawGrid(uint32_t *out, int pitch, int outW, int outH, int fullGrid)
{
    // The steps are a fifth of each side; tiny areas use 1 so the loops end.
    const int stepY = std::max(1, int(outH / 5.0));
    for (int y = outH - 1; y >= 0; y -= stepY) {
        if (fullGrid == 1 || y == outH - 1 || y == 0) {
            uint32_t *line = row(out, pitch, y);
            for (int x = 0; x < outW; x += 2)
                line[x] = kGridDot;
        }
    }
    const int stepX = std::max(1, int(outW / 5.0));
    for (int x = 0; x < outW; x += stepX) {
        if (fullGrid == 1 || x == outW - 1 || x == 0) {
            for (int y = 0; y < outH; y += 2)
                row(out, pitch, y)[x] = kGridDot;
        }
    }
}

inline int clampBin(int bin, int outW)
{
    return bin < 0 ? 0 : (bin >= outW ? outW - 1 : bin);
}

// trunc(f) for the float bin positions of wide views; NaN and negatives go to
// bin 0, anything at or past the last bin to the last bin.
inline int floatBin(float f, int outW)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= float(outW))
        return outW - 1;
    return clampBin(int(f), outW);
}

// Box of width 2r + 1 over the bins, edges repeated, scaled by 64.
void smooth(int *h, int *temp, int outW, int r)
{
    const int64_t width = 2 * int64_t(r) + 1;
    for (int i = 0; i < outW; ++i) {
        int64_t sum = 0;
        for (int j = -r; j <= r; ++j)
            sum += int64_t(h[clampBin(i + j, outW)]) * 64;
        temp[i] = int(sum / width);
    }
    std::copy(temp, temp + outW, h);
}

void accumulate(int *h, int outW)
{
    for (int i = 1; i < outW; ++i)
        h[i] += h[i - 1];
}

// outH - trunc(h / M * outH). Bins outside the scaling range may exceed M many
// times; heights past outH + 1 all land above the area, so they are capped
// before the conversion to int.
inline int channelTop(int h, int m, int outH)
{
    float height = float(h) / float(m) * float(outH);
    height = std::min(height, float(outH) + 1.0f);
    return outH - int(height);
}

// y of a curve point: outH - trunc(outH * h / M - 0.9), capped like channelTop
// (a point that far above the area draws nothing on either side of it).
inline int curveY(int h, int m, int outH)
{
    double v = double(outH) * double(h) / double(m) - 0.9;
    v = std::min(v, 2.0 * double(outH) + 2.0);
    return outH - int(v);
}

struct WorkArrays
{
    int *red = nullptr, *green = nullptr, *blue = nullptr, *lum = nullptr, *temp = nullptr;

    bool allocate(int outW)
    {
        // outW + 1 entries: the scaling of views one or two columns wide looks
        // at bin 1, which then is the spare, always-zero entry.
        const size_t n = size_t(outW) + 1;
        red = static_cast<int *>(std::calloc(n, sizeof(int)));
        green = static_cast<int *>(std::calloc(n, sizeof(int)));
        blue = static_cast<int *>(std::calloc(n, sizeof(int)));
        lum = static_cast<int *>(std::calloc(n, sizeof(int)));
        temp = static_cast<int *>(std::calloc(n, sizeof(int)));
        return red && green && blue && lum && temp;
    }
    ~WorkArrays()
    {
        std::free(red);
        std::free(green);
        std::free(blue);
        std::free(lum);
        std::free(temp);
    }
};

} // namespace

int MP_UI_DrawLineARGB32(uint32_t *out, int pitch, int width, int height, float x0, float y0, float x1, float y1,
                         int r, int g, int b)
{
    if (!out)
        return MP_ZEROPOINTER;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return MP_SUCCESS;
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    float len = float(std::sqrt(dx * dx + dy * dy));
    if (!(len > 0.0f))  // also an overflow to infinity minus infinity
        len = 1.0f;
    const float ux = dx / len;
    const float uy = dy / len;
    const int n = len >= float(height) ? height : int(len);
    const uint32_t colour =
        0xFF000000u | (uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF);
    for (int k = 0; k < n; ++k) {
        const double fx = double(x0) + double(ux) * (k + 0.5);
        const double fy = double(y0) + double(uy) * (k + 0.5);
        // Positions are truncated toward zero, so -0.5 still lands on 0.
        if (!(fx > -1.0 && fx < double(width) && fy > -1.0 && fy < double(height)))
            continue;
        row(out, pitch, int(fy))[int(fx)] = colour;
    }
    return MP_SUCCESS;
}

int MP_UI_calcHistogram(const uint16_t *image, uint32_t *out, int pitch, int imageW, int imageH, int outW,
                        int outH, int showLuminance, int showRed, int showGreen, int showBlue, int cumulative,
                        int fullGrid)
{
    if (!out || outW <= 0 || outH <= 0 || pitch < outW)
        return MP_ZEROPOINTER;
    for (int y = 0; y < outH; ++y)
        std::fill(row(out, pitch, y), row(out, pitch, y) + outW, kBackground);
    drawGrid(out, pitch, outW, outH, fullGrid);
    if (!image || imageW <= 0 || imageH <= 0)
        return MP_ZEROPOINTER;

    int r = outW / 150;
    if (r < 1)
        r = 1;
    if (outW < 50)
        r = 0;

    WorkArrays a;
    if (!a.allocate(outW))
        return MP_OUTOFMEMORY;

    float wr = 0.0f, wg = 0.0f, wb = 0.0f;
    MP_UI_GetLuminanceWeights(&wr, &wg, &wb);
    const int64_t iwr = MP_FixedPointWeight(wr, 256.0f);
    const int64_t iwg = MP_FixedPointWeight(wg, 256.0f);
    const int64_t iwb = MP_FixedPointWeight(wb, 256.0f);

    // About 150 x 150 samples whatever the image size, at least every fourth pixel.
    const int sx = std::max(4, imageW / 150);
    const int sy = std::max(4, imageH / 150);
    const bool integerBins = outW < 16384;  // outW * 65535 stays below 2^30
    for (int y = 0; y < imageH; y += sy) {
        const uint16_t *line = image + size_t(y) * size_t(imageW) * 3;
        for (int x = 0; x < imageW; x += sx) {
            const uint16_t *p = line + size_t(x) * 3;
            const int R = p[0], G = p[1], B = p[2];
            int binR, binG, binB, binL;
            if (integerBins) {
                binR = (outW * R) >> 16;
                binG = (outW * G) >> 16;
                binB = (outW * B) >> 16;
                // Weights summing past 1 (or below 0) would index past the
                // histogram: the luminance stays within 0..65535.
                int64_t l = (int64_t(iwb) * B + int64_t(iwg) * G + int64_t(iwr) * R) >> 8;
                l = std::min<int64_t>(std::max<int64_t>(l, 0), 65535);
                binL = int((int64_t(outW) * l) >> 16);
            } else {
                const float fR = float(double(R) / 65536.0);
                const float fG = float(double(G) / 65536.0);
                const float fB = float(double(B) / 65536.0);
                binR = floatBin(fR * float(outW), outW);
                binG = floatBin(fG * float(outW), outW);
                binB = floatBin(fB * float(outW), outW);
                binL = floatBin(float(outW) * (fR * wr + fG * wg + fB * wb), outW);
            }
            ++a.red[binR];
            ++a.green[binG];
            ++a.blue[binB];
            ++a.lum[binL];
        }
    }

    int *const hist[4] = {a.red, a.green, a.blue, a.lum};
    const bool shown[4] = {showRed != 0, showGreen != 0, showBlue != 0, showLuminance != 0};
    if (r >= 1) {
        for (int *h : hist)
            smooth(h, a.temp, outW, r);
    }
    if (cumulative) {
        for (int *h : hist)
            accumulate(h, outW);
    }

    // The bins near the borders are left out of the scale: a clipped image
    // piles its samples there.
    int m = 1;
    int first = r + 1, last = outW - r - 2;
    if (first > last)
        last = first;
    for (int c = 0; c < 4; ++c) {
        if (!shown[c])
            continue;
        for (int i = first; i <= last; ++i)
            m = std::max(m, hist[c][i]);
    }

    for (int i = 0; i < outW; ++i) {
        const int redTop = shown[0] ? channelTop(a.red[i], m, outH) : outH;
        const int greenTop = shown[1] ? channelTop(a.green[i], m, outH) : outH;
        const int blueTop = shown[2] ? channelTop(a.blue[i], m, outH) : outH;
        const int lumTop = shown[3] ? std::max(0, channelTop(a.lum[i], m, outH)) : outH;
        const int top = std::max(0, std::min(std::min(redTop, greenTop), std::min(blueTop, lumTop)));
        const int k = int(float(i) / float(outW) * 255.0f);
        for (int y = top; y < lumTop; ++y) {
            uint32_t &px = row(out, pitch, y)[i];
            int pr = int((px >> 16) & 0xFF), pg = int((px >> 8) & 0xFF), pb = int(px & 0xFF);
            if (y > redTop)
                pr = std::min(255, pr + k);
            if (y > greenTop)
                pg = std::min(255, pg + k);
            if (y > blueTop)
                pb = std::min(255, pb + k);
            px = 0xFF000000u | (uint32_t(pr) << 16) | (uint32_t(pg) << 8) | uint32_t(pb);
        }
        const uint32_t greyRamp = 0xFF000000u | uint32_t(k) * 0x010101u;
        for (int y = lumTop; y < outH; ++y)
            row(out, pitch, y)[i] = greyRamp;
    }

    static const int kCurveColour[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int i = 0; i + 1 < outW; ++i) {
        for (int c = 0; c < 4; ++c) {
            if (!shown[c])
                continue;
            MP_UI_DrawLineARGB32(out, pitch, outW, outH, float(i), float(curveY(hist[c][i], m, outH)), float(i + 1),
                                 float(curveY(hist[c][i + 1], m, outH)), kCurveColour[c][0], kCurveColour[c][1],
                                 kCurveColour[c][2]);
        }
    }

    drawGrid(out, pitch, outW, outH, fullGrid);
    return MP_SUCCESS;
}
