// Sequence player views: frame cross-fade and film strip.
#include "engine/views/sequence_views.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "engine/kernel_footprint.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/resampling.h"
#include "engine/views/display_conversion.h"
#include "engine/views/view_bands.h"

namespace {

// One grey value for all three channels, used for the empty canvas and for the film edge alike, so
// gaps between thumbnails look the same as the edge.
constexpr uint16_t kStripBackground = 0x2E00;

// Shared read-only by all bands. The block lives on the stack of MP_UI_BlendSequenceFrames, which
// works because MP_RunViewBands returns only after the last band has finished.
struct BlendWork
{
    int srcW, srcH;
    const uint16_t *frameA, *weightA;
    const int16_t *deghostA;
    const uint16_t *frameB, *weightB;
    const int16_t *deghostB;
    int outW, outH;
    uint32_t *out;
    // Fixed-point shares: o for frameA and d for frameB sum to 256, as do e for the
    // weight-modulated colour and t for the plain one.
    int d, o, e, t;
};

// Fusion weight of a pixel: weight + 2 * DT[deghost], negative sums count as 0.
inline int fusionWeight(uint16_t weight, int16_t deghost)
{
    // The offset turns the signed correction -32768..32767 into a table index 0..65535, so a
    // correction of 0 reads entry 32768.
    return std::max(0, int(weight) + 2 * int(MP_differenceCurveTable[int(deghost) + 32768]));
}

// A band writes only its own output rows and just reads the frames, so the bands need no locking
// among each other.
void blendWorker(TaskFuncParams tfp)
{
    const BlendWork &w = *static_cast<const BlendWork *>(tfp.work);
    // The column step is the real quotient srcW / outW in single precision.
    const float xStep = float(double(w.srcW) / double(w.outW));
    for (int y = tfp.first; y < tfp.end; ++y) {
        // Nearest row by truncation; min keeps a product that rounds up to srcH inside the frame.
        // With srcH 1000 and outH 500, row 250 reads source row 500.
        const int sy = std::min(int(float(w.srcH) * (float(y) / float(w.outH))), w.srcH - 1);
        uint32_t *o = w.out + ptrdiff_t(y) * w.outW;
        for (int x = 0; x < w.outW; ++x) {
            const int sx = std::min(int(xStep * float(x)), w.srcW - 1);
            // One index serves all planes: used directly for the single-channel weights and
            // corrections, times 3 for the interleaved frames.
            const ptrdiff_t i = ptrdiff_t(sy) * w.srcW + sx;
            const int wA = fusionWeight(w.weightA[i], w.deghostA[i]);
            const int wB = fusionWeight(w.weightB[i], w.deghostB[i]);
            // Blended weight scaled to about 1.5 x 256. Two weights of 32768 give 256 * 32768 >>
            // 16 = 128, then 128 * 3 >> 1 = 192, a factor of 192 / 256.
            const int weight = ((((w.d * wB + w.o * wA) >> 16) * 3) >> 1);
            uint32_t ch[3];
            for (int c = 0; c < 3; ++c) {
                // Cross-fade at 16 bits: with d = 64 and o = 192, the values 40000 and 20000 give
                // 35000.
                const int X = (w.frameA[i * 3 + c] * w.o + w.frameB[i * 3 + c] * w.d) >> 8;
                // Mixes plain and modulated colour and drops to 8 bits. X = 35000 with e = 0 gives
                // 136; with e = 255 and weight 192 it gives 102. The min is needed because weight
                // can exceed 256 and so brighten a pixel.
                ch[c] = uint32_t(std::min(255, (w.t * X + w.e * ((X * weight) >> 8)) >> 16));
            }
            o[x] = 0xFF000000u | ch[0] << 16 | ch[1] << 8 | ch[2];
        }
    }
}

inline void setPixel(uint16_t *p, uint16_t v)
{
    p[0] = p[1] = p[2] = v;
}

} // namespace

int MP_UI_BlendSequenceFrames(int srcW, int srcH, const uint16_t *frameA, const uint16_t *weightA,
                              const int16_t *deghostA, const uint16_t *frameB, const uint16_t *weightB,
                              const int16_t *deghostB, int outW, int outH, uint32_t *out, float position,
                              float weightView, int mode, int crossBlend)
{
    (void)mode;  // 1, the weight-modulated colour, is the only display
    if (!frameA || !weightA || !deghostA || !frameB || !weightB || !deghostB || !out)
        return MP_ZEROPOINTER;
    if (srcW < 1 || srcH < 1 || outW < 1 || outH < 1)
        return MP_ZEROPOINTER;
    // Held in 0..1: past it the two weights would not sum to 256.
    position = MP_ClampUnit(position);
    // At 0 or 1 one of the shares becomes 256 and the other 0, so the worker reproduces a single
    // frame's values exactly.
    if (crossBlend != 1)
        position = position >= 0.5f ? 1.0f : 0.0f;
    // Positional initialisation: the order must follow the fields of BlendWork. The four zeros are
    // replaced below.
    BlendWork w{srcW, srcH, frameA, weightA, deghostA, frameB, weightB, deghostB, outW, outH, out, 0, 0, 0, 0};
    w.d = int(position * 256.0f);
    // Taken from d instead of being truncated on its own, so the sum stays 256: position 0.3 gives
    // d = 76 and o = 180.
    w.o = 256 - w.d;
    // The scale is 255 here, so t is at least 1 and a trace of the plain colour remains even at
    // full weightView.
    w.e = int(MP_ClampUnit(weightView) * 255.0f);
    w.t = 256 - w.e;
    MP_RunViewBands(blendWorker, &w, 0, outH);
    return MP_SUCCESS;
}

int MP_UI_CalcSequenceTimelineView(int frameW, int frameH, int stripW, int stripH, int frameCount,
                                   const uint16_t *const *frames, uint32_t *out, int crossBlend)
{
    if (!out || stripW < 1 || stripH < 1)
        return MP_ZEROPOINTER;
    const bool haveFrames = frameCount >= 1 && frameW >= 1 && frameH >= 1;
    if (haveFrames) {
        if (!frames)
            return MP_ZEROPOINTER;
        // Checked before the buffers are allocated, so this early return has nothing to free.
        for (int i = 0; i < frameCount; ++i) {
            if (!frames[i])
                return MP_ZEROPOINTER;
        }
    }
    // At least 1: it divides the strip width.
    const int thumbW = haveFrames ? std::max(1, MP_TruncClamp(float(stripH) * float(frameW) / float(frameH), 0,
                                                              1 << 30))
                                  : 1;
    const size_t canvasCount = MP_PixelCount(stripW, stripH);
    // A thumbnail has the strip's height and the frame's proportions: 1920 x 1080 frames in a
    // strip 60 high give a width of 106.
    const size_t thumbCount = MP_PixelCount(thumbW, stripH);
    uint16_t *canvas = static_cast<uint16_t *>(std::malloc(canvasCount * 6));
    uint16_t *thumbA = static_cast<uint16_t *>(std::malloc(thumbCount * 6));
    uint16_t *thumbB = static_cast<uint16_t *>(std::malloc(thumbCount * 6));
    // free accepts null, so the buffers that were obtained can be released without testing which
    // one failed.
    if (!canvas || !thumbA || !thumbB) {
        std::free(canvas);
        std::free(thumbA);
        std::free(thumbB);
        return MP_OUTOFMEMORY;
    }
    for (size_t i = 0; i < canvasCount; ++i)
        setPixel(canvas + i * 3, kStripBackground);

    const auto resample = [&](const uint16_t *frame, uint16_t *thumb) {
        MP_MT_zoomPreviewPicture(float(thumbW), float(stripH), float(thumbW), float(frameW), float(frameH), 0.0f,
                                 0.0f, float(frameW), float(frameH), frame, thumb);
    };
    if (haveFrames) {
        const int last = frameCount - 1;
        // Only whole thumbnails are counted, at least one. A strip of 500 with thumbnails of 106
        // gets 4, at x = 0, 131, 262 and 394; the remainder becomes the gaps.
        const int n = std::max(1, stripW / thumbW);
        for (int i = 0; i < n; ++i) {
            // Spread evenly: the first starts at 0, the last ends at the right edge.
            const int x = int(float(stripW - thumbW) * (float(i) / float(std::max(1, n - 1))));
            // Columns of the thumbnail that lie inside the strip.
            const int c0 = std::max(0, -x), c1 = std::min(thumbW, stripW - x);
            if (crossBlend) {
                // Position in frame steps. With five frames, x = 131 of 500 gives t = 1.048: frame
                // 1 mixed with 12 / 256 of frame 2. A single frame is mixed with itself.
                const float t = float(std::max(1, last)) * float(x) / float(stripW);
                const int k = std::min(MP_TruncClamp(t, 0, last), last);
                const int k2 = std::min(k + 1, last);
                resample(frames[k], thumbA);
                resample(frames[k2], thumbB);
                const int f = MP_TruncClamp((t - float(k)) * 256.0f, 0, 256);
                for (int y = 0; y < stripH; ++y) {
                    for (int c = c0; c < c1; ++c) {
                        const uint16_t *a = thumbA + (ptrdiff_t(y) * thumbW + c) * 3;
                        const uint16_t *b = thumbB + (ptrdiff_t(y) * thumbW + c) * 3;
                        uint16_t *p = canvas + (ptrdiff_t(y) * stripW + x + c) * 3;
                        for (int ch = 0; ch < 3; ++ch)
                            p[ch] = uint16_t((f * b[ch] + (256 - f) * a[ch]) >> 8);
                    }
                }
            } else {
                // Each frame owns an equal part of the strip: five frames on 500 columns take 100
                // each, so x = 262 shows frame 2.
                const int k = std::min(MP_TruncClamp(float(frameCount) * float(x) / float(stripW), 0, last), last);
                resample(frames[k], thumbA);
                for (int y = 0; y < stripH; ++y) {
                    for (int c = c0; c < c1; ++c) {
                        const uint16_t *a = thumbA + (ptrdiff_t(y) * thumbW + c) * 3;
                        uint16_t *p = canvas + (ptrdiff_t(y) * stripW + x + c) * 3;
                        p[0] = a[0];
                        p[1] = a[1];
                        p[2] = a[2];
                    }
                }
            }
        }
    }

    // Perforations: seven rows at the top and the bottom, with holes four
    // pixels wide every eight pixels in the rows 3..5.
    for (int r = 0; r <= 6; ++r) {
        for (const int y : {r, stripH - 1 - r}) {
            // A strip lower than seven rows has no such row, either from the top or mirrored from
            // the bottom.
            if (y < 0 || y >= stripH)
                continue;
            for (int x = 0; x < stripW; ++x) {
                // Holes are the pixels left unpainted, columns 2..5, 10..13 and so on, where the
                // canvas shows through. The thumbnails must therefore be drawn before this loop.
                const bool hole = r >= 3 && r <= 5 && (x & 7) >= 2 && (x & 7) <= 5;
                if (!hole)
                    setPixel(canvas + (ptrdiff_t(y) * stripW + x) * 3, kStripBackground);
            }
        }
    }

    // The first write to out; all error returns lie above it.
    MP_UI_ConvertRGB48ToARGB32(stripW, stripH, canvas, out);
    std::free(canvas);
    std::free(thumbA);
    std::free(thumbB);
    return MP_SUCCESS;
}
