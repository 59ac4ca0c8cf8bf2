// Fitted views: the fit rules, the crop view, the geometry view and texture
// thumbnails.
#include "engine/views/fitted_views.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "engine/views/view_bands.h"

namespace {

// The row of the private record that holds the area list.
constexpr int kAreasRow = 0;

constexpr uint32_t kOpaque = 0xFF000000u;
// Coordinates beyond this are no view positions; it keeps sums in int range.
constexpr int kCoordLimit = 1 << 30;

// The mask drops whatever the setting carries above 24 bits, so the alpha byte comes from kOpaque
// alone.
uint32_t backgroundPixel()
{
    return kOpaque | (uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFFu);
}

// The view is one packed block with a row pitch of viewW, so a single run covers it.
void fillView(uint32_t *out, int viewW, int viewH, uint32_t colour)
{
    std::fill(out, out + MP_PixelCount(viewW, viewH), colour);
}

// Margins around the fitted rectangle; the rectangle itself is left alone.
void fillMargins(uint32_t *out, int viewW, int viewH, const MP_FitRect &f, uint32_t colour)
{
    for (int y = 0; y < viewH; ++y) {
        uint32_t *row = out + ptrdiff_t(y) * viewW;
        // Rows above and below the fit, and rows of a fit without width, are margin from end to
        // end. With the empty rectangle {0, 0, 0, 0} this holds for each row, so the whole view
        // becomes background.
        if (y < f.top || y >= f.bottom || f.left >= f.right) {
            std::fill(row, row + viewW, colour);
        } else {
            std::fill(row, row + f.left, colour);
            std::fill(row + f.right, row + viewW, colour);
        }
    }
}

// Turns pixel edges into fractions of the view. Each output pointer may be null and is then
// skipped; a view without pixels gives zeros instead of a division by zero.
void writeRelative(const MP_FitRect &f, int viewW, int viewH, float *left, float *top, float *right, float *bottom)
{
    const bool empty = viewW <= 0 || viewH <= 0;
    if (left)
        *left = empty ? 0.0f : float(f.left) / float(viewW);
    if (top)
        *top = empty ? 0.0f : float(f.top) / float(viewH);
    if (right)
        *right = empty ? 0.0f : float(f.right) / float(viewW);
    if (bottom)
        *bottom = empty ? 0.0f : float(f.bottom) / float(viewH);
}

// trunc(v + 0.5) for v >= 0, trunc(v - 0.5) below: rounding half away from 0.
int roundAway(float v)
{
    // The half is added in double: in single precision 0.49999997 + 0.5 would round up to 1.0 and
    // give 1 instead of 0.
    const double d = v >= 0.0f ? double(v) + 0.5 : double(v) - 0.5;
    return MP_TruncClamp(d, -kCoordLimit, kCoordLimit);
}

// ---- Crop view ----------------------------------------------------------------

struct CropWork
{
    uint32_t *out;
    uint32_t *grey;  // layers: out takes every pixel in colour, grey every pixel dimmed
    int viewW;
    const uint16_t *image;
    int imageW, imageH;
    MP_FitRect fit;
    // Exclusive limits from cropBounds. The layers variant does not read them and is handed zeros.
    int cropL, cropT, cropR, cropB;
};

// The view pixels inside the crop rectangle lie strictly between these.
struct CropBounds
{
    int left, top, right, bottom;
};

// Example: fit.left 10 and fitted width 101, so fW = 100. A crop of 0..1 gives limits 10 and 110,
// leaving columns 11..109 in colour and the outer fitted columns 10 and 110 dimmed. A crop of
// 0.5..0.5 gives 59 and 61, so column 60 still shows: the adjustments at 0.5 keep a crop that
// shrinks onto the centre from vanishing.
CropBounds cropBounds(const MP_FitRect &fit, float cropLeft, float cropTop, float cropRight, float cropBottom)
{
    // The fractions scale to the last pixel index, hence the size minus one.
    const float fW = float(fit.width() - 1), fH = float(fit.height() - 1);
    // Products rounded to single precision first; the half-way adjustments
    // keep a full crop rectangle's first and last fitted column and row
    // outside (dimmed).
    return {fit.left + roundAway(fW * cropLeft) - (cropLeft >= 0.5f ? 1 : 0),
            fit.top + roundAway(fH * cropTop) - (cropTop >= 0.5f ? 1 : 0),
            fit.left + roundAway(fW * cropRight) + (cropRight <= 0.5f ? 1 : 0),
            fit.top + roundAway(fH * cropBottom) + (cropBottom <= 0.5f ? 1 : 0)};
}

// Draws rows tfp.first to tfp.end of the fitted rectangle by nearest-neighbour sampling; the
// margins must already be filled by the caller. With kLayers each pixel is written twice, coloured
// and dimmed, and the crop limits are ignored; without it the limits choose one of the two. A band
// writes its own rows alone, so bands need no locking.
template <bool kLayers>
void cropWorker(TaskFuncParams tfp)
{
    const CropWork &w = *static_cast<const CropWork *>(tfp.work);
    const int fittedW = w.fit.width(), fittedH = w.fit.height();
    for (int y = tfp.first; y < tfp.end; ++y) {
        // Single-precision quotient times the size, truncated; held inside the
        // image should the float round up.
        const int sy = std::min(int(float(w.imageH) * (float(y - w.fit.top) / float(fittedH))), w.imageH - 1);
        // Three 16-bit words per pixel; the offset is computed in ptrdiff_t because it can pass
        // the int range for large images.
        const uint16_t *srcRow = w.image + ptrdiff_t(sy) * w.imageW * 3;
        uint32_t *row = w.out + ptrdiff_t(y) * w.viewW;
        uint32_t *greyRow = kLayers ? w.grey + ptrdiff_t(y) * w.viewW : nullptr;
        const bool rowInside = w.cropT < y && y < w.cropB;
        for (int x = w.fit.left; x < w.fit.right; ++x) {
            const int sx = std::min(int(float(w.imageW) * (float(x - w.fit.left) / float(fittedW))), w.imageW - 1);
            const uint16_t *p = srcRow + ptrdiff_t(sx) * 3;
            const uint32_t r = p[0] >> 8, g = p[1] >> 8, b = p[2] >> 8;
            const auto dimmed = [&] {
                // Green counts double, then the grey is lifted by 32 and halved: black becomes 16
                // and white (255 + 32) >> 1 = 143, so the dimmed area keeps some contrast but
                // stays darker than a bright crop.
                const uint32_t grey = (((b + 2 * g + r) >> 2) + 32) >> 1;
                return kOpaque | grey * 0x010101u;
            };
            if (kLayers) {
                row[x] = kOpaque | r << 16 | g << 8 | b;
                greyRow[x] = dimmed();
            } else if (rowInside && w.cropL < x && x < w.cropR) {
                row[x] = kOpaque | r << 16 | g << 8 | b;
            } else {
                row[x] = dimmed();
            }
        }
    }
}

struct ComposeWork
{
    uint32_t *out;
    const uint32_t *colour;
    const uint32_t *grey;
    int viewW;
    CropBounds crop;
};

// Joins the two finished layers row by row without sampling the image again. Margin pixels need no
// special case, because both layers hold the background there.
void composeWorker(TaskFuncParams tfp)
{
    const ComposeWork &w = *static_cast<const ComposeWork *>(tfp.work);
    // crop.left is exclusive, so the coloured run starts one column later; crop.right is exclusive
    // already. The limits can lie outside the view when crop fractions leave 0..1, hence the
    // clamping.
    const int from = std::max(w.crop.left + 1, 0), to = std::min(w.crop.right, w.viewW);
    for (int y = tfp.first; y < tfp.end; ++y) {
        const ptrdiff_t at = ptrdiff_t(y) * w.viewW;
        const bool rowInside = w.crop.top < y && y < w.crop.bottom;
        // An empty or inverted run is handled here, so the three copies below have lengths that
        // are not negative and add up to viewW.
        if (!rowInside || from >= to) {
            std::memcpy(w.out + at, w.grey + at, size_t(w.viewW) * sizeof(uint32_t));
            continue;
        }
        std::memcpy(w.out + at, w.grey + at, size_t(from) * sizeof(uint32_t));
        std::memcpy(w.out + at + from, w.colour + at + from, size_t(to - from) * sizeof(uint32_t));
        std::memcpy(w.out + at + to, w.grey + at + to, size_t(w.viewW - to) * sizeof(uint32_t));
    }
}

// ---- Geometry view ------------------------------------------------------------

struct GeometryWork
{
    uint32_t *out;
    int viewW;
    const uint16_t *image;
    int imageW, imageH;
    MP_FitRect fit;
    // Without an area list the image is drawn at full brightness; with one it is drawn at no more
    // than half brightness, leaving room for the weight to show.
    bool hasAreas;
    bool areasInUse;
    int a;  // opacity, 0..256
    const Params *params;
};

// Samples the image bilinearly for a band of fitted rows and, when areas are in use, blends in the
// weight of the area list. All bands share one Params record and just read it.
void geometryWorker(TaskFuncParams tfp)
{
    const GeometryWork &w = *static_cast<const GeometryWork *>(tfp.work);
    const int fittedW = w.fit.width(), fittedH = w.fit.height();
    // The real quotient, rounded to single precision (an integer quotient
    // would show only part of an image narrower than the view).
    const float xStep = float(double(w.imageW) / double(fittedW + 1));
    // Weight and image shares add up to 256. The shift by 17 is 8 bits for this scale, 8 for the
    // display byte and 1 for halving: white with a = 0 gives (256 * 65535) >> 17 = 127.
    const int inv = 256 - w.a;
    for (int y = tfp.first; y < tfp.end; ++y) {
        // Dividing by the fitted height plus one keeps the last sample short of the image's end:
        // with 99 fitted rows and an image height of 1000, the last row reads at 98 / 100 * 1000 =
        // 980.
        const float sy = float(float(y - w.fit.top) / float(fittedH + 1) * float(w.imageH));
        uint32_t *row = w.out + ptrdiff_t(y) * w.viewW;
        for (int x = w.fit.left; x < w.fit.right; ++x) {
            const int c = x - w.fit.left;
            int v[3];
            MP_tex2D16intBilinearInt(float(c) * xStep, sy, w.imageW, w.imageH, w.image, &v[0], &v[1], &v[2]);
            uint32_t ch[3];
            if (!w.hasAreas) {
                for (int k = 0; k < 3; ++k)
                    ch[k] = uint32_t(v[k]) >> 8;
            } else if (!w.areasInUse) {
                for (int k = 0; k < 3; ++k)
                    ch[k] = uint32_t((inv * v[k]) >> 17);
            } else {
                // Position and size are relative to the fitted rectangle, and the size must be the
                // one given to MP_prepareGeometryMethod beforehand.
                const float weight =
                    MP_calcGeometryMethodOpacity(c, y - w.fit.top, fittedW, fittedH, kAreasRow, w.params);
                // The weight is cut to a 16-bit level before scaling. With a = 128 and a white
                // image, weight 1 gives (8388480 + 8388480) >> 17 = 127 and weight 0 gives 63.
                const int lift = int(weight * 65535.0f) * w.a;
                for (int k = 0; k < 3; ++k)
                    ch[k] = uint32_t((lift + inv * v[k]) >> 17);
            }
            row[x] = kOpaque | ch[0] << 16 | ch[1] << 8 | ch[2];
        }
    }
}

// ---- Texture thumbnail --------------------------------------------------------

struct TextureWork
{
    uint32_t *out;
    int viewW;
    const void *data;
    bool eightBit;
    int texW, texH;
    // Selects the rendering: 1 colour with a transparency marker, 2 compressed colour, 3 the mean
    // of red and green as grey, anything else interpolated green as grey.
    int kind;
    MP_FitRect fit;
};

// Picks the reader for the stored layout; the worker then applies the same thresholds and shifts
// to both layouts.
inline void readNearest(const TextureWork &w, float x, float y, int &r, int &g, int &b)
{
    if (w.eightBit)
        MP_tex2D8intClipInt(x, y, w.texW, w.texH, static_cast<const uint8_t *>(w.data), &r, &g, &b);
    else
        MP_tex2D16intClipInt(x, y, w.texW, w.texH, static_cast<const uint16_t *>(w.data), &r, &g, &b);
}

// Renders a band of fitted rows, with sample positions formed as in geometryWorker. The marker and
// the packed formats of kinds 1 to 3 are read without interpolation, since blended neighbours
// would change the marker colour at its edges.
void textureWorker(TaskFuncParams tfp)
{
    const TextureWork &w = *static_cast<const TextureWork *>(tfp.work);
    const int fittedW = w.fit.width(), fittedH = w.fit.height();
    // The real quotient in single precision, as in the geometry view.
    const float xStep = float(double(w.texW) / double(fittedW + 1));
    for (int y = tfp.first; y < tfp.end; ++y) {
        const float sy = float(float(y - w.fit.top) / float(fittedH + 1) * float(w.texH));
        uint32_t *row = w.out + ptrdiff_t(y) * w.viewW;
        for (int x = w.fit.left; x < w.fit.right; ++x) {
            const float sx = float(x - w.fit.left) * xStep;
            uint32_t pixel;
            int r, g, b;
            switch (w.kind) {
            case 1:
                readNearest(w, sx, sy, r, g, b);
                // Above 65279 means a high byte of 255, so red and blue need not be exactly full,
                // whereas green must be exactly 0.
                if (r > 65279 && g == 0 && b > 65279) {
                    // Pure magenta marks transparency: an 8 x 8 checkerboard.
                    const bool odd = ((x & 8) != 0) != ((y & 8) != 0);
                    // The squares follow view coordinates, not fitted ones, so the pattern's phase
                    // does not depend on where the image lies.
                    pixel = kOpaque | (odd ? 0x4Fu : 0x2Fu) * 0x010101u;
                } else {
                    pixel = kOpaque | uint32_t(r >> 8) << 16 | uint32_t(g >> 8) << 8 | uint32_t(b >> 8);
                }
                break;
            case 2:
                readNearest(w, sx, sy, r, g, b);
                // Maps 0..65535 onto the middle of the display range: 0 gives 63, 32768 gives 127
                // and 65535 gives 191.
                pixel = kOpaque | uint32_t((r + 32767) >> 9) << 16 | uint32_t((g + 32767) >> 9) << 8 |
                        uint32_t((b + 32767) >> 9);
                break;
            case 3:
                readNearest(w, sx, sy, r, g, b);
                // The sum of two 16-bit values shifted by 9 is the display byte of their mean:
                // twice 65535 gives 255.
                pixel = kOpaque | uint32_t((r + g) >> 9) * 0x010101u;
                break;
            default:
                g = w.eightBit
                        ? MP_tex2D8intBilinearGInt(sx, sy, w.texW, w.texH, static_cast<const uint8_t *>(w.data))
                        : MP_tex2D16intBilinearGInt(sx, sy, w.texW, w.texH, static_cast<const uint16_t *>(w.data));
                pixel = kOpaque | uint32_t(MP_ClampByte(g >> 8)) * 0x010101u;
                break;
            }
            row[x] = pixel;
        }
    }
}

} // namespace

// Tries the full view height first and falls back to the full width. For a view of 800 x 600, an
// image of 4000 x 2000 would be 1200 wide, so it becomes 800 x 400 with top 100 and bottom 500;
// one of 3000 x 4000 becomes 450 wide with left 175 and right 625. Empty sizes give the zero
// rectangle, and a very thin image can truncate to a width or height of 0, which callers must
// check before dividing by it.
MP_FitRect MP_FitImageIntoView(int viewW, int viewH, int imageW, int imageH)
{
    MP_FitRect f{0, 0, 0, 0};
    if (viewW <= 0 || viewH <= 0 || imageW <= 0 || imageH <= 0)
        return f;
    // Products and quotients in double (the sizes are exact in it), then truncated.
    const int wAtFullHeight =
        MP_TruncClamp(double(imageW) * double(viewH) / double(imageH), 0, kCoordLimit);
    if (wAtFullHeight <= viewW) {
        // Integer halving puts an odd leftover pixel on the right margin; the other branch puts it
        // at the bottom.
        f.left = (viewW - wAtFullHeight) / 2;
        f.right = f.left + wAtFullHeight;
        f.top = 0;
        f.bottom = viewH;
    } else {
        const int hAtFullWidth = MP_TruncClamp(double(imageH) * double(viewW) / double(imageW), 0, kCoordLimit);
        f.top = (viewH - hAtFullWidth) / 2;
        f.bottom = f.top + hAtFullWidth;
        f.left = 0;
        f.right = viewW;
    }
    // Guarantees edges inside the view with left <= right and top <= bottom. fillMargins and the
    // workers write by these edges without further checks.
    f.left = std::clamp(f.left, 0, viewW);
    f.right = std::clamp(f.right, 0, viewW);
    f.top = std::clamp(f.top, 0, viewH);
    f.bottom = std::clamp(f.bottom, 0, viewH);
    return f;
}

// Reports the whole-pixel rectangle that the drawing functions use, so the fractions match the
// drawn edges. An empty view or image gives zeros.
int MP_UI_CalcFitRect(int viewW, int viewH, int imageW, int imageH, float *left, float *top, float *right,
                      float *bottom)
{
    writeRelative(MP_FitImageIntoView(viewW, viewH, imageW, imageH), viewW, viewH, left, top, right, bottom);
    return 1;
}

// Keeps the fractional edges that MP_UI_CalcFitRect truncates. A 3 x 7 image in a 100 x 100 view
// is 42.857 wide here, giving about 0.286 to 0.714, against 0.29 to 0.71 from the whole-pixel
// version.
int MP_UI_CalcFitRectF(int viewW, int viewH, int imageW, int imageH, float *left, float *top, float *right,
                       float *bottom)
{
    float l = 0.0f, t = 0.0f, r = 0.0f, b = 0.0f;
    const bool empty = viewW <= 0 || viewH <= 0 || imageW <= 0 || imageH <= 0;
    if (!empty) {
        const float vw = float(viewW), vh = float(viewH);
        // Quotients in double, rounded once to single precision.
        const float w = float(double(imageW) * double(viewH) / double(imageH));
        if (w <= vw) {
            l = (vw - w) * 0.5f;
            r = w + l;
            b = vh;
        } else {
            const float h = float(double(imageH) * double(viewW) / double(imageW));
            t = (vh - h) * 0.5f;
            b = h + t;
            r = vw;
        }
        l = std::max(l, 0.0f);
        t = std::max(t, 0.0f);
        r = std::max(r, 0.0f);
        b = std::max(b, 0.0f);
    }
    // Rounding may push an edge slightly past the view, so the result is capped at 1; the empty
    // test comes first and avoids a division by zero.
    const auto rel = [empty](float v, int size) { return empty ? 0.0f : std::min(v, float(size)) / float(size); };
    if (left)
        *left = rel(l, viewW);
    if (top)
        *top = rel(t, viewH);
    if (right)
        *right = rel(r, viewW);
    if (bottom)
        *bottom = rel(b, viewH);
    return 1;
}

int MP_UI_CalcCropView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *image,
                       float cropLeft, float cropTop, float cropRight, float cropBottom, float *outLeft,
                       float *outTop, float *outRight, float *outBottom)
{
    if (!out || !image || viewW <= 0 || viewH <= 0) {
        // On failure -1 marks the edges as invalid, distinct from the zeros that an empty image
        // yields with a return of 1.
        for (float *p : {outLeft, outTop, outRight, outBottom}) {
            if (p)
                *p = -1.0f;
        }
        return 0;
    }
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, imageW, imageH);
    // When these three pointers are all given, the call just measures: out is left untouched,
    // though it must still be non-null.
    const bool draw = !outLeft || !outTop || !outRight;
    if (draw) {
        fillView(out, viewW, viewH, backgroundPixel());
        if (fit.width() > 0 && fit.height() > 0) {
            const CropBounds c = cropBounds(fit, cropLeft, cropTop, cropRight, cropBottom);
            CropWork w{out, nullptr, viewW, image, imageW, imageH, fit, c.left, c.top, c.right, c.bottom};
            MP_RunViewBands(cropWorker<false>, &w, fit.top, fit.bottom);
        }
    }
    writeRelative(fit, viewW, viewH, outLeft, outTop, outRight, outBottom);
    return 1;
}

// Prepares the input of MP_UI_ComposeCropView. The layers do not depend on the crop rectangle, so
// a changed crop needs only a new composition.
int MP_UI_CalcCropViewLayers(int viewW, int viewH, uint32_t *colour, uint32_t *grey, int imageW, int imageH,
                             const uint16_t *image)
{
    if (!colour || !grey || !image || viewW <= 0 || viewH <= 0)
        return 0;
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, imageW, imageH);
    fillView(colour, viewW, viewH, backgroundPixel());
    fillView(grey, viewW, viewH, backgroundPixel());
    if (fit.width() > 0 && fit.height() > 0) {
        CropWork w{colour, grey, viewW, image, imageW, imageH, fit, 0, 0, 0, 0};
        MP_RunViewBands(cropWorker<true>, &w, fit.top, fit.bottom);
    }
    return 1;
}

// The view and image sizes must be those the layers were drawn with, because the fit is worked out
// again from them. out must not overlap either layer, as the rows are copied with memcpy.
int MP_UI_ComposeCropView(int viewW, int viewH, uint32_t *out, const uint32_t *colour, const uint32_t *grey,
                          int imageW, int imageH, float cropLeft, float cropTop, float cropRight, float cropBottom)
{
    if (!out || !colour || !grey || viewW <= 0 || viewH <= 0)
        return 0;
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, imageW, imageH);
    // Without a fitted image every pixel is background, in both layers.
    const CropBounds empty{0, 0, 0, 0};
    const CropBounds crop = fit.width() > 0 && fit.height() > 0
                                ? cropBounds(fit, cropLeft, cropTop, cropRight, cropBottom)
                                : empty;
    ComposeWork w{out, colour, grey, viewW, crop};
    MP_RunViewBands(composeWorker, &w, 0, viewH);
    return 1;
}

int MP_UI_CalcGeometryView(int viewW, int viewH, uint32_t *out, int imageW, int imageH, const uint16_t *image,
                           const float *areas, int areaWords, float opacity)
{
    if (MP_UI_GetCalculationRunning() || !out || !image || viewW <= 0 || viewH <= 0)
        return 0;
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, imageW, imageH);
    const bool hasImage = fit.width() > 0 && fit.height() > 0;

    // The area list goes into kAreasRow of a zero-filled record (at most the
    // row's 256 words are read).
    std::unique_ptr<Params> params(new (std::nothrow) Params());
    if (!params)
        return 0;
    if (areas && hasImage) {
        // Limits the copy to the row's length; words beyond a shorter list stay zero.
        const int words = std::clamp(areaWords, 0, MP_MAX_PARAMETERSETS);
        std::memcpy(params->p[kAreasRow], areas, size_t(words) * sizeof(float));
        // Done before any pixel is written, so running out of memory leaves out as it was.
        if (MP_prepareGeometryMethod(fit.width(), fit.height(), kAreasRow, params.get()) == MP_OUTOFMEMORY)
            return 0;
    }
    fillMargins(out, viewW, viewH, fit, backgroundPixel());
    if (!hasImage)
        return 1;
    // Opacity 0.5 becomes a = 128. The work block and params live in this call, so the bands must
    // have finished when MP_RunViewBands returns.
    GeometryWork w{out, viewW, image, imageW, imageH, fit, areas != nullptr, params->geometry_needed != 0,
                   int(MP_ClampUnit(opacity) * 256.0f), params.get()};
    MP_RunViewBands(geometryWorker, &w, fit.top, fit.bottom);
    return 1;
}

int MP_UI_CalcTextureThumbnail(int viewW, int viewH, uint32_t *out, unsigned slot)
{
    // Checked while slot is still unsigned: a negative number passed by a caller arrives as a huge
    // value and is refused here.
    if (!out || slot >= MP_TEXTURE_SLOTS || viewW <= 0 || viewH <= 0)
        return 0;
    const int index = int(slot);
    const MP_TextureSlot texture = MP_WaitForTexture(index);
    const void *data = texture.data;
    const int texW = texture.width, texH = texture.height;
    const int bpp = texture.bytesPerPixel;
    // Only the two stored layouts are read: any other would read past the block.
    if (!data || texW <= 0 || texH <= 0 || (bpp != 3 && bpp != 6))
        return 0;
    const MP_FitRect fit = MP_FitImageIntoView(viewW, viewH, texW, texH);
    // Reached after all refusals, so a failed call leaves out unchanged. A texture too thin to fit
    // gives plain background and still returns 1.
    fillMargins(out, viewW, viewH, fit, backgroundPixel());
    TextureWork w{out, viewW, data, bpp == 3, texW, texH, texture.extra, fit};
    if (fit.width() > 0 && fit.height() > 0)
        MP_RunViewBands(textureWorker, &w, fit.top, fit.bottom);
    return 1;
}
