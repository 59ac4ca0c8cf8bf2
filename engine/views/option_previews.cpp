// Option-window previews, the colour wheel and the style colour field.
#include "engine/views/option_previews.h"

#include <cmath>

#include "engine/image_utils.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"

namespace {

// Draws small option pictures into caller-owned ARGB32 buffers and turns picked positions into
// colours and back. Colours are worked out as floats from 0 to 1 and packed into opaque pixels by
// the byte helpers. The wheel drawing and its search share one position-to-colour function, and
// the style field and its search share another, so a found position refers to the same picture
// that gets drawn. Nothing is kept between calls. Pitch is counted in pixels, and row offsets are
// computed in 64 bits so that large buffers do not overflow an int.
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kDarkFill = 0xFF2E2E2Eu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// trunc(255 * c) limited to a byte; NaN gives 0.
inline uint32_t byteOf(float c)
{
    return uint32_t(MP_TruncClamp(255.0f * c, 0, 255));
}

inline uint32_t argbOf(float r, float g, float b)
{
    return kOpaque | (byteOf(r) << 16) | (byteOf(g) << 8) | byteOf(b);
}

// Multiplying by 0x010101 copies the byte into all three channels: 0.9 gives byte 229, so the
// pixel is 0xFFE5E5E5.
inline uint32_t greyOf(float c)
{
    return kOpaque | byteOf(c) * 0x010101u;
}

inline void fill(uint32_t *out, int width, int height, int pitch, uint32_t value)
{
    for (int y = 0; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x)
            o[x] = value;
    }
}

// Style colour keys over six hue segments (red, green, blue rows).
const float kStyleKeys[3][7] = {
    {100, 100, 54, 54, 54, 100, 100},
    {54, 100, 100, 100, 54, 54, 54},
    {54, 54, 54, 100, 100, 100, 54},
};

// Field colour (0..1 per channel) at column x, row y of a width x height field.
void styleColor(int x, int y, int width, int height, int bright, float c[3])
{
    const float fy = float(y) / float(height);
    // Column position in hue segments, 0 up to 6. Column 75 of 300 gives 1.5, so k is 1 and u is
    // 0.5, and the red key is halfway between 100 and 54, that is 77. The clamps on k keep K[k +
    // 1] inside the seven keys.
    const float f = float(float(x) / float(width) * 6.0f);
    int k = int(f);
    if (k > 5)  // only reachable through rounding at huge widths
        k = 5;
    if (k < 0)
        k = 0;
    const float u = f - float(k);
    for (int ch = 0; ch < 3; ++ch) {
        const float *K = kStyleKeys[ch];
        // Keys are in 1/256 units. The top row shows the pure key colour, and lower rows fade
        // towards grey 0.4. The largest value is 0.4, so the bright factor of 1.9 reaches at most
        // 0.76 and no channel clips.
        float v = (K[k] * (1.0f - u) + K[k + 1] * u) / 256.0f * (1.0f - fy) + 0.4f * fy;
        if (bright)
            v = v * 1.9f;
        c[ch] = v;
    }
}

// Squared RGB distance between the wanted colour and the wheel colour at (x, y). The searches only
// compare distances, so no square root is needed.
float wheelDistance(float r, float g, float b, float x, float y)
{
    float R, G, B;
    MP_UI_ColorWheelPosToRGB(x, y, &R, &G, &B);
    return (g - G) * (g - G) + (r - R) * (r - R) + (b - B) * (b - B);
}

} // namespace

void MP_UI_ColorWheelPosToRGB(float x, float y, float *r, float *g, float *b)
{
    // Maps 0..1 to -1..1 around the wheel centre. The radius then sets both value (1 - rho) and
    // saturation (rho), so the centre is white and the rim black.
    const float X = (x - 0.5f) * 2.0f;
    const float Y = (y - 0.5f) * 2.0f;
    const float rho = std::sqrt(X * X + Y * Y);
    const float V = 1.0f - rho;
    // Outside the unit circle (or a non-finite position): black.
    if (!(V >= 0.0f)) {
        *r = *g = *b = 0.0f;
        return;
    }
    if (rho == 0.0f) {
        *r = *g = *b = V;
        return;
    }
    // The added 90 degrees puts hue 0 (red) towards row 0, with hue growing clockwise on screen.
    // The sum runs from -90 to 270, hence the wrap. For (0.75, 0.5), V and S are 0.5 and h is 90,
    // so i is 1, f is 0.5 and the colour is (0.375, 0.5, 0.25).
    float h = std::atan2(Y, X) * 180.0f / 3.1415927f + 90.0f;
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    const float S = rho < 1.0f ? rho : 1.0f;
    const float m = h / 60.0f;
    const float fi = std::floor(m);
    const float f = m - fi;
    int i = int(fi);
    if (i >= 6)  // h a hair below 360 may round up to 6
        i -= 6;
    const float p = V * (1.0f - S);
    const float q = V * (1.0f - S * f);
    const float t = V * (1.0f - S * (1.0f - f));
    switch (i) {
    case 0: *r = V; *g = t; *b = p; break;
    case 1: *r = q; *g = V; *b = p; break;
    case 2: *r = p; *g = V; *b = t; break;
    case 3: *r = p; *g = q; *b = V; break;
    case 4: *r = t; *g = p; *b = V; break;
    default: *r = V; *g = p; *b = q; break;
    }
}

// Inverts the wheel by searching in two passes: a 64 x 64 grid in steps of 4/256, then single
// steps of 1/256 around the best hit. Only a strictly smaller distance replaces the best, so the
// first of equal matches wins: black returns (0, 0), a corner outside the circle. A NaN colour
// never compares smaller and leaves the centre (0.5, 0.5).
void MP_UI_ColorWheelRGBToPos(float r, float g, float b, float *x, float *y)
{
    float best = 1e8f;
    float bestX = 0.5f, bestY = 0.5f;
    for (int iy = 0; iy <= 252; iy += 4) {
        for (int ix = 0; ix <= 252; ix += 4) {
            const float cx = float(ix) / 256.0f, cy = float(iy) / 256.0f;
            const float d = wheelDistance(r, g, b, cx, cy);
            if (d < best) {
                best = d;
                bestX = cx;
                bestY = cy;
            }
        }
    }
    // Grid positions are multiples of 1/256, which a float holds exactly, so this recovers the
    // grid index without rounding loss.
    const int cx = int(bestX * 256.0f), cy = int(bestY * 256.0f);
    const int x0 = MP_ClampByte(cx - 4), x1 = MP_ClampByte(cx + 4);
    const int y0 = MP_ClampByte(cy - 4), y1 = MP_ClampByte(cy + 4);
    for (int iy = y0; iy <= y1; ++iy) {
        for (int ix = x0; ix <= x1; ++ix) {
            const float px = float(ix) / 256.0f, py = float(iy) / 256.0f;
            const float d = wheelDistance(r, g, b, px, py);
            if (d < best) {
                best = d;
                bestX = px;
                bestY = py;
            }
        }
    }
    if (x)
        *x = bestX;
    if (y)
        *y = bestY;
}

int MP_UI_DrawQualityPreview(uint32_t *out, int width, int height, int pitch, float quality)
{
    if (!out)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    fill(out, width, height, pitch, kDarkFill);
    // Half the height, the vertical radius of the shape. The half width of a row is (1 -
    // t^(2/quality))^(quality/2) of the half view: quality 1 gives an ellipse, 2 a diamond. With
    // quality 2 in a 100 x 100 view, row 25 has t = 0.5 and c = 25, filling columns 25 to 74.
    const float a = float(height) * 0.5f;
    const int mid = width / 2;
    for (int i = 0; i < height; ++i) {
        const float t = std::fabs(float(i) - a) / a;
        const float v = std::pow(1.0f - std::pow(t, 2.0f / quality), quality * 0.5f) * float(width) * 0.5f;
        // NaN (a negative quality) draws nothing; the shape never leaves the view.
        const int c = MP_TruncClamp(v, 0, mid);
        if (c > 0) {
            uint32_t *o = out + int64_t(i) * pitch;
            for (int x = mid - c; x < mid + c; ++x)
                o[x] = kWhite;
        }
    }
    // The two centre axes go on last, so they also show where the shape is narrow. The horizontal
    // one stops before the last column.
    for (int i = 0; i < height; ++i)
        out[int64_t(i) * pitch + (width >> 1)] = kWhite;
    if (width >= 2) {
        uint32_t *o = out + int64_t(height >> 1) * pitch;
        for (int x = 0; x < width - 1; ++x)
            o[x] = kWhite;
    }
    return MP_SUCCESS;
}

int MP_UI_DrawOptimizeCurve(uint32_t *out, int width, int height, int pitch, float exponent)
{
    if (!out)
        return MP_ZEROPOINTER;
    if (width <= 0 || height <= 0)
        return MP_SUCCESS;
    fill(out, width, height, pitch, kDarkFill);
    for (int x = 0; x < width; ++x) {
        const float f = float(x) / float(width);
        // Top of the filled part under f^exponent. In a 200 x 100 view with exponent 2, column 100
        // gives 100 * (1 - 0.25) = 75, so rows 75 to 99 are filled with grey 127. As f stays below
        // 1, the grey byte needs no clamp.
        const float fy = float(height) * (1.0f - std::pow(f, exponent));
        // Curves above the view start at row 0; NaN draws nothing.
        int y0;
        if (fy < float(height))
            y0 = fy > 0.0f ? int(fy) : 0;
        else
            y0 = height;
        const uint32_t grey = kOpaque | uint32_t(f * 255.0f) * 0x010101u;
        for (int y = y0; y < height; ++y)
            out[int64_t(y) * pitch + x] = grey;
    }
    return MP_SUCCESS;
}

int MP_UI_DrawColorWheel(uint32_t *out, int width, int height, int pitch)
{
    if (!out)
        return MP_ZEROPOINTER;
    for (int y = 0; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            // Dividing by the full size puts column width / 2 of an even width exactly on the
            // centre. A view that is not square shows the wheel as an ellipse.
            MP_UI_ColorWheelPosToRGB(float(x) / float(width), float(y) / float(height), &r, &g, &b);
            o[x] = argbOf(r, g, b);
        }
    }
    return MP_SUCCESS;
}

int MP_UI_DrawColorWheelLuminance(uint32_t *out, int width, int height, int pitch, float wr, float wg, float wb)
{
    if (!out)
        return MP_ZEROPOINTER;
    for (int y = 0; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            float r, g, b;
            MP_UI_ColorWheelPosToRGB(float(x) / float(width), float(y) / float(height), &r, &g, &b);
            // Uses the same positions as the colour wheel, so both pictures line up pixel for
            // pixel. Sums outside 0..1 are clipped by greyOf.
            o[x] = greyOf(r * wr + g * wg + b * wb);
        }
    }
    return MP_SUCCESS;
}

float MP_UI_DrawColorTemperatureScale(uint32_t *out, int width, int height, int pitch,
                                      float t0, float t1, float marker)
{
    if (!out)
        return -2.0f;
    // The temperature under the marker, returned even when the view is empty: t0 2000, t1 10000
    // and marker 0.25 give 4000. The marker is not clamped here, only its drawn column is.
    const float result = t0 + marker * (t1 - t0);
    if (width <= 0 || height <= 0)
        return result;
    // Limits the marker before the conversion to int, which is undefined for values out of range.
    // -1000 lies far enough left that the two neighbour columns on either side miss the view too.
    const float fm = float(width) * marker;
    int mk;
    if (!(fm == fm))
        mk = -1000;  // NaN marker: no marker column
    else if (fm >= float(width - 1))
        mk = width - 1;
    else if (fm < -1000.0f)
        mk = -1000;
    else
        mk = int(fm);
    // The colours depend on the column only: compute one row, copy it down.
    for (int j = 0; j < width; ++j) {
        const float T = t0 + float(j) / float(width) * (t1 - t0);
        float c[3] = {0.0f, 0.0f, 0.0f};
        GetRGBFromTemperatur(T, &c[0], &c[1], &c[2]);
        for (float &v : c) {
            // The marker column is inverted to stand out on any hue but mid-grey, with two columns
            // pulled towards 0.7 on its left and two towards 0.3 on its right.
            if (j == mk)
                v = 1.0f - v;
            else if (j == mk - 2 || j == mk - 1)
                v = (v + 0.7f) * 0.5f;
            else if (j == mk + 1 || j == mk + 2)
                v = (v + 0.3f) * 0.5f;
        }
        out[j] = argbOf(c[0], c[1], c[2]);
    }
    // Row 0 is the source of the copy, so it must be complete before this loop, which starts at
    // row 1.
    for (int y = 1; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int j = 0; j < width; ++j)
            o[j] = out[j];
    }
    return result;
}

uint32_t MP_UI_DrawStyleColorField(uint32_t *out, int width, int height, int pitch,
                                   float markerX, float markerY, int bright)
{
    uint32_t result = 0x5F5F5Fu;
    if (!out)
        return result;
    if (width <= 0 || height <= 0)
        return result;
    // Limits the value before the conversion to int and leaves room for the marker offsets of 3.
    // NaN lands far outside the field, so no marker is drawn.
    auto toInt = [](float v) {
        if (!(v == v))
            return -1000000;
        if (v < -1.0e6f)
            return -1000000;
        if (v > 1.0e6f)
            return 1000000;
        return int(v);
    };
    const int mx = toInt(float(width) * markerX);
    const int my = toInt(float(height) * markerY);
    for (int y = 0; y < height; ++y) {
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            float c[3];
            styleColor(x, y, width, height, bright, c);
            o[x] = argbOf(c[0], c[1], c[2]);
            // Taken before the marker is painted over this pixel, so the result is the field
            // colour without alpha. A marker at 1.0 falls on column width, outside the field, and
            // the result stays 0x5F5F5F.
            if (x == mx && y == my)
                result = o[x] & 0xFFFFFFu;
        }
    }
    const uint32_t inner = greyOf(0.9f), ring = greyOf(0.1f);
    // A 7 x 7 square around the marker, clipped to the field: 5 x 5 light pixels inside a dark
    // ring one pixel wide.
    for (int y = my - 3; y <= my + 3; ++y) {
        if (y < 0 || y >= height)
            continue;
        uint32_t *o = out + int64_t(y) * pitch;
        for (int x = mx - 3; x <= mx + 3; ++x) {
            if (x < 0 || x >= width)
                continue;
            const int dx = x > mx ? x - mx : mx - x, dy = y > my ? y - my : my - y;
            o[x] = (dx < 3 && dy < 3) ? inner : ring;
        }
    }
    return result;
}

// Tries every pixel of the field and keeps the one with the smallest sum of channel differences,
// the first in row order on a tie. Size and bright must match the drawn field for the position to
// fit it. An empty field gives (0.5, 0.5), and the alpha of colour is ignored.
void MP_UI_FindStyleColorPosition(int width, int height, uint32_t colour, int bright, float *x, float *y)
{
    if (!x || !y)
        return;
    const float cR = float((colour >> 16) & 0xFF) / 256.0f;
    const float cG = float((colour >> 8) & 0xFF) / 256.0f;
    const float cB = float(colour & 0xFF) / 256.0f;
    float best = 100.0f, bestX = 0.5f, bestY = 0.5f;
    for (int iy = 0; iy < height; ++iy) {
        for (int ix = 0; ix < width; ++ix) {
            float c[3];
            styleColor(ix, iy, width, height, bright, c);
            const float d = std::fabs(c[1] - cG) + std::fabs(c[0] - cR) + std::fabs(c[2] - cB);
            if (d < best) {
                best = d;
                bestX = float(ix) / float(width);
                bestY = float(iy) / float(height);
            }
        }
    }
    *x = bestX;
    *y = bestY;
}
