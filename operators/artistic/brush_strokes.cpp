// Brush strokes and chalk drawing. The brush strokes draw every random number
// in the driver thread (the jitter table of each layer); every stripe walks
// all strokes of a layer and paints the rows it owns. The chalk drawing's
// stroke discs reach into neighbouring stripes, so each stripe gathers the
// discs of the rows around it and writes only its own rows.
#include "operators/artistic/brush_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/pixel_sampling.h"
#include "operators/artistic/relief_operators.h"
#include "operators/artistic/texture_slots.h"
#include "operators/named_controls.h"
#include "operators/operator_frame.h"

namespace {

// Paints a picture as layered brush strokes or as a chalk drawing, each with a driver that
// allocates buffers, fills a global job and runs workers over rows. The brush driver paints layer
// upon layer into its own buffer and waits for the stripes between layers. The chalk driver runs a
// chain in which each pass needs earlier results: denoised image, hue, curve, edges, stroke discs,
// grain, picture. Both end in mergeOrCopy, which writes the target. The jobs are shared state, so
// two calls of the same driver must not overlap. Control values pass through unitValue, which
// clamps to 0 .. 1 and replaces NaN by the given default.
float unitValue(float v, float nan = 0.0f)
{
    if (std::isnan(v))
        return nan;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// Both drivers ask this before they read a control or allocate anything, so a refused call has
// nothing to release.
bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    return src && dst && params && width > 0 && height > 0;
}

// ---- Brush strokes -------------------------------------------------------------------

struct BrushJob
{
    SMTLaunchBlock frame;     // src: the source the means come from
    uint16_t *strokes;        // the stroke picture
    const uint16_t *texture;  // RGB48 brush
    int tw, th;
    int hs;                   // stroke half-size of the layer
    int opacity;              // e, 14-bit
    const int32_t *jitter;    // 65536 entries
    int32_t *columnMaps;      // width per stripe
    int32_t *rowMaps;         // height per stripe
};

// Filled by the driver and read by the stripes through t.work. hs and the jitter table change from
// layer to layer, which is allowed only while no stripe runs. The buffer pointers are valid for
// the length of one call.
BrushJob g_brush;

// Each stripe walks the same strokes in the same order and clips the painting to its rows. As
// strokes overlap, that common order is what makes the stripes join without a seam.
void MP_calcPaintbrushStroke_Worker(TaskFuncParams t)
{
    const BrushJob &job = *static_cast<const BrushJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height, hs = job.hs;
    // t.i4 is the stripe's own index, which gives each stripe private maps; two running stripes
    // with the same index would overwrite each other's.
    int32_t *colMap = job.columnMaps + int64_t(t.i4) * w;
    int32_t *rowMap = job.rowMaps + int64_t(t.i4) * h;
    // Texture pixels per picture pixel: the whole brush is stretched over a square of 2 hs by 2
    // hs.
    const float kx = float(job.tw) / float(2 * hs), ky = float(job.th) / float(2 * hs);
    const int64_t e = job.opacity;
    // The grid starts and ends outside the picture, because the jitter can move a stroke by up to
    // hs and such strokes still cover the border.
    for (int o = -hs; o < h + hs; o += 2 * hs) {
        for (int u = -hs; u < w + hs; u += 2 * hs) {
            const double at = double(o) * double(0.71281826f) * 31.0 + double(u) * double(0.1415926f) * 17.0;
            // Turns the grid position into a repeatable index into the jitter table; the mask also
            // folds negative values into range. With hs = 10 the first stroke, o = u = -10, gives
            // -245.04, cut to -245 and masked to 65291. Its row then uses entry 244 and its column
            // entry 65291.
            const int i = int(at) & 0xFFFF;
            const int yc = o + job.jitter[65535 - i], xc = u + job.jitter[i];
            const int r0 = std::max(yc - hs, 0), r1 = std::min(yc + hs, h) - 1;
            // Skips strokes that miss this stripe before any map or mean is computed. r1 is the
            // last row included, t.end the first one excluded.
            if (r1 < t.first || r0 >= t.end)
                continue;
            const int c0 = std::max(xc - hs, 0), c1 = std::min(xc + hs, w) - 1;
            if (r1 < r0 || c1 < c0)
                continue;
            // Offsets into the texture in 16-bit elements, three to a pixel. With hs = 10 and a
            // brush 40 rows high, ky is 2: the stroke's first row maps to texture row 0, its last
            // to row 38.
            for (int r = r0; r <= r1; ++r)
                rowMap[r] = int(float(r - yc + hs) * ky) * job.tw * 3;
            // The + 1 picks the middle of the three channels, which serves as the brush's
            // coverage.
            for (int x = c0; x <= c1; ++x)
                colMap[x] = int(float(x - xc + hs) * kx) * 3 + 1;
            int64_t sum[3] = {0, 0, 0}, count = 0;
            // The mean runs over all of the stroke's rows inside the picture, not just those of
            // this stripe; otherwise one stroke would get a different colour in each stripe. It
            // reads the source and not the stroke picture, which other stripes are changing
            // meanwhile.
            for (int r = r0; r <= r1; ++r) {
                const uint16_t *s = job.frame.src + int64_t(r) * w * 3;
                const uint16_t *tex = job.texture + rowMap[r];
                for (int x = c0; x <= c1; ++x) {
                    if ((tex[colMap[x]] >> 8) < 4)
                        continue;
                    sum[0] += s[x * 3] >> 3;
                    sum[1] += s[x * 3 + 1] >> 3;
                    sum[2] += s[x * 3 + 2] >> 3;
                    ++count;
                }
            }
            // A stroke with no covered pixel keeps a mean of 0, which is not painted, since the
            // loop below skips the same pixels.
            int64_t mean[3] = {0, 0, 0};
            if (count > 0)
                for (int k = 0; k < 3; ++k)
                    mean[k] = sum[k] / count;
            for (int r = std::max(r0, t.first); r <= std::min(r1, t.end - 1); ++r) {
                uint16_t *d = job.strokes + int64_t(r) * w * 3;
                const uint16_t *tex = job.texture + rowMap[r];
                for (int x = c0; x <= c1; ++x) {
                    const int64_t a = tex[colMap[x]] >> 8;
                    if (a < 4)
                        continue;
                    for (int k = 0; k < 3; ++k) {
                        const int64_t v = d[x * 3 + k];
                        // The factor 8 undoes the shift by 3 in the sums. Example: v = 40000, mean
                        // = 1000 and e = 8192 give painted = (40000 + 8000) / 2 = 24000; with a =
                        // 128 the stored value is (24000 + 40000) / 2 = 32000. As a ends at 255 of
                        // 256, a little of the old value remains even under full coverage.
                        const int64_t painted = (v * (16384 - e) + mean[k] * 8 * e) >> 14;
                        d[x * 3 + k] = uint16_t(std::min<int64_t>((painted * a + v * (256 - a)) >> 8, 65535));
                    }
                }
            }
        }
    }
}

// ---- Chalk drawing -------------------------------------------------------------------

struct ChalkJob
{
    SMTLaunchBlock frame;
    uint16_t *work;       // W: denoised image, later the chalk picture
    uint16_t *hue;        // H
    uint16_t *edges;      // E
    uint16_t *strokes;    // K
    int bleach;           // b, 14-bit
    float exponent;       // P
    float discScale;      // d
    const uint8_t *grain;
    int gw, gh;
    float grainScale;     // g
    float inverseStretch; // 1 / s
    float board[3];       // "Farbton" x 65535 x (1 - a)
    float share;          // a
};

// Handed to the passes by address, so a field set between two passes, such as inverseStretch,
// reaches the next one.
ChalkJob g_chalk;

// Reads the denoised image in work, so it must run before the picture pass overwrites that buffer.
void MP_calcChalkHue_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    const int64_t first = int64_t(t.first) * job.frame.width, end = int64_t(t.end) * job.frame.width;
    const int64_t b = job.bleach;
    for (int64_t i = first; i < end; ++i) {
        float f[3];
        for (int k = 0; k < 3; ++k) {
            const int64_t v = job.work[i * 3 + k];
            // Mixes the channel with white by b; at b = 16384 the source drops out and the hue
            // becomes white. The + 1 keeps a black pixel above zero, so that the normalisation and
            // the division by m below have something to divide by.
            f[k] = float(((b * 65535 + v * (16384 - b)) >> 14) + 1) * MP_INV65535;
        }
        MP_normalize3(f[0], f[1], f[2]);
        const float m = MP_fmax(MP_fmax(f[0], f[1]), f[2]);
        // Brings the largest channel to about 65535, so that the hue keeps the ratio of the
        // channels but not the brightness.
        const float scale = 65535.0f / m;
        for (int k = 0; k < 3; ++k)
            job.hue[i * 3 + k] = uint16_t(MP_TruncClamp(f[k] * scale, 0, 65535));
    }
}

// Tabulates the edge response, which the edge pass looks up and which must therefore be complete
// before that pass. Results of the power up to 0.2 become 0, and the rest is stretched back to the
// full range. With an exponent of 0.5, entry 16384 gives (0.5 - 0.2) / 0.8, about 24576, and entry
// 65535 stays 65535.
void MP_calcChalkCurve_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    for (int i = t.first; i < t.end; ++i)
        MP_workLut[i] = std::max(std::pow(float(i) / 65535.0f, job.exponent) - 0.2f, 0.0f) / 0.8f * 65535.0f;
}

void MP_calcChalkEdge_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    auto sumAt = [&](int x, int y) {
        const uint16_t *s = job.work + (int64_t(y) * w + x) * 3;
        return int64_t(s[0]) + s[1] + s[2];
    };
    for (int y = t.first; y < t.end; ++y)
        for (int x = 0; x < w; ++x) {
            const int64_t c = sumAt(x, y);
            int64_t total = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0)
                        continue;
                    // Neighbours outside the picture repeat the border pixel, so the border adds
                    // no edge of its own.
                    const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
                    total += std::llabs(c - sumAt(xx, yy));
                }
            // The shift averages over the eight neighbours and the division over the three
            // channels. The largest total, 8 x 196605, gives exactly 65535, the last table entry.
            const int index = int(std::min<int64_t>((total >> 3) / 3, 65535));
            job.edges[int64_t(y) * w + x] = uint16_t(MP_TruncClamp(MP_workLut[index], 0, 65535));
        }
}

// K over the rows of the stripe: the largest candidate of every disc that
// reaches them, from rows up to the largest radius away.
void MP_calcChalkStroke_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    const int w = job.frame.width, h = job.frame.height;
    // No disc is larger than int(discScale), as c / 65535 is at most 1. Rows within reach above
    // and below the stripe therefore hold every centre whose disc can touch it.
    const int reach = int(job.discScale) + 1;
    const int y0 = std::max(t.first - reach, 0), y1 = std::min(t.end + reach, h);
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            const int c = job.edges[int64_t(sy) * w + sx];
            // The radius grows with the edge strength: with discScale 20, an edge of 32768 gives r
            // = 10. Weak edges that come to less than one pixel paint nothing.
            const int r = int(job.discScale * (float(c) / 65535.0f));
            if (r < 1)
                continue;
            const float inv = 1.0f / float(r * r);
            // Limits the disc to the rows of this stripe; the neighbouring stripe gathers the same
            // disc for its own rows, so no two stripes write the same pixel.
            const int dy0 = std::max(-r, t.first - sy), dy1 = std::min(r, t.end - 1 - sy);
            for (int dy = dy0; dy <= dy1; ++dy) {
                uint16_t *k = job.strokes + int64_t(sy + dy) * w;
                const int dx0 = std::max(-r, -sx), dx1 = std::min(r, w - 1 - sx);
                for (int dx = dx0; dx <= dx1; ++dx) {
                    const int d2 = dx * dx + dy * dy;
                    if (d2 >= r * r)
                        continue;
                    // Falls off with the squared distance, from c at the centre towards 0 at the
                    // rim. For c = 32768 and r = 10, a pixel 5 away gets 0.75 c = 24576.
                    const int candidate = int(float(c) * (1.0f - float(d2) * inv));
                    // Keeping the maximum makes the result independent of the order of the discs.
                    // It relies on the buffer starting at zero.
                    if (candidate > k[sx + dx])
                        k[sx + dx] = uint16_t(std::min(candidate, 65535));
                }
            }
        }
}

void MP_calcChalkGrain_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    const int w = job.frame.width;
    // Both axes divide by the longer side, so a change of the picture's proportions does not
    // stretch the grain. With grainScale 2 and a texture 512 wide, u runs from -512 to just under
    // 512 across a landscape picture.
    const float l = float(std::max(w, job.frame.height));
    for (int y = t.first; y < t.end; ++y) {
        const float v = job.grainScale * float(job.gh) * (float(y) / l - 0.5f);
        for (int x = 0; x < w; ++x) {
            const float u = job.grainScale * float(job.gw) * (float(x) / l - 0.5f);
            const int g = MP_tex2D8intBilinearSeemlessGInt(u, v, job.gw, job.gh, job.grain);
            uint16_t &k = job.strokes[int64_t(y) * w + x];
            // The two shifts together divide by 65536, split so that the grain enters as a 14-bit
            // factor. The strokes are changed in place, so the pass may run just once and only
            // after all discs are gathered.
            k = uint16_t((int64_t(k) * (g >> 2)) >> 14);
        }
    }
}

void MP_calcChalkPicture_Worker(TaskFuncParams t)
{
    const ChalkJob &job = *static_cast<const ChalkJob *>(t.work);
    const int64_t first = int64_t(t.first) * job.frame.width, end = int64_t(t.end) * job.frame.width;
    for (int64_t i = first; i < end; ++i) {
        // Stretches the strokes so that the strongest one reaches full cover; the driver sets the
        // factor after the grain has been applied.
        const int kk = MP_TruncClamp(float(job.strokes[i]) * job.inverseStretch, 0, 65535);
        const float u = float(kk) * MP_INV65535;
        for (int k = 0; k < 3; ++k) {
            // The board colour was already scaled by 1 - share in the driver, so this sum mixes
            // board and source. Where the strokes are 0 this background stays, and full strokes
            // show the pure hue.
            const float board = job.board[k] + job.share * float(job.frame.src[i * 3 + k]);
            // Reuses work for the result; the denoised image is lost from here on, which is why
            // this pass comes last.
            job.work[i * 3 + k] = uint16_t(MP_TruncClamp(u * float(job.hue[i * 3 + k]) + (1.0f - u) * board, 0, 65535));
        }
    }
}

void mergeOrCopy(const SMTLaunchBlock &frame, const uint16_t *picture, int areasRow, Params *params)
{
    if (MP_OP_UseMasked(frame, params)) {
        // Lives on this stack frame and is handed to the workers by address, so it must stay alive
        // until the last band is done.
        MP_MergeWork work{frame, picture, areasRow};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), frame.height, MP_PROGRESS_NEVER);
    } else {
        // Six bytes per pixel, three channels of 16 bits. The picture is a separate buffer, so the
        // two ranges do not overlap.
        std::memcpy(frame.dst, picture, MP_PixelCount(frame.width, frame.height) * 6);
    }
}

} // namespace

int MP_calcPixelPaintbrush(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const MP_TextureView brush =
        MP_ReadTextureSlot(MP_TextureSlotOf(params->p[kBrushRowType][0], kBrushFirstSlot, kBrushLastSlot), 6);
    if (!brush.data)
        return MP_OUTOFMEMORY;
    const int threads = std::max(1, MP_UI_GetThreadCount());
    const size_t bytes = MP_PixelCount(width, height) * 6;
    // Everything a stripe needs is had before the first layer, so that no
    // stripe can come away without its maps.
    uint16_t *strokes = static_cast<uint16_t *>(std::malloc(bytes));
    int32_t *jitter = static_cast<int32_t *>(std::malloc(65536 * sizeof(int32_t)));
    int32_t *columns = static_cast<int32_t *>(std::malloc(size_t(threads) * size_t(width) * sizeof(int32_t)));
    int32_t *rows = static_cast<int32_t *>(std::malloc(size_t(threads) * size_t(height) * sizeof(int32_t)));
    // A private copy of the parameters, because the relief pass needs other control values and the
    // caller's set must stay unchanged.
    Params *wax = static_cast<Params *>(std::malloc(sizeof(Params)));
    auto release = [&] {
        std::free(strokes);
        std::free(jitter);
        std::free(columns);
        std::free(rows);
        std::free(wax);
    };
    // A partial failure goes through the same release, as free accepts a null pointer. The target
    // has not been touched at this point.
    if (!strokes || !jitter || !columns || !rows || !wax) {
        release();
        return MP_OUTOFMEMORY;
    }
    std::memcpy(wax, params, sizeof(Params));
    // Gives 5 to 100 layers; a control of 0.5 gives 52.5, cut to 52.
    const int layers = int(unitValue(params->p[kBrushRowLayers][0]) * 95.0f + 5.0f);
    const float scale = unitValue(params->p[kBrushRowSize][0]) * unitValue(params->previewscalingfactor, 1.0f);
    const int reseeds = int(unitValue(params->p[kBrushRowRandom][0]) * 1000.0f);
    const float relief = unitValue(params->p[kBrushRowRelief][0]);
    BrushJob &j = g_brush;
    j.frame = MP_OP_PrepareFrame(width, height, src, dst, params, kBrushRowCombo, KernelName::MP_calcPixelPaintbrush);
    // The strokes start from the source, so places no stroke covers show the photo. Painting into
    // a separate buffer also leaves src intact for the means of later layers, even if src and dst
    // are the same.
    std::memcpy(strokes, src, bytes);
    j.strokes = strokes;
    j.texture = static_cast<const uint16_t *>(brush.data);
    j.tw = brush.width;
    j.th = brush.height;
    j.opacity = int(unitValue(params->p[kBrushRowOpacity][0]) * 16384.0f);
    j.jitter = jitter;
    j.columnMaps = columns;
    j.rowMaps = rows;

    // The fixed seed makes equal controls give equal pictures.
    MP_SetRandomSeed(0x12345678);
    for (int z = 0; z < reseeds; ++z) {
        const int r1 = MP_Random(), r2 = MP_Random();
        // The control selects a pattern by how often the generator is reseeded from its own
        // output. Masking both draws to 15 bits keeps the seed at 2147450879 or less, inside a
        // signed int.
        MP_SetRandomSeed((r1 & 0x7FFF) * 65536 + (r2 & 0x7FFF));
    }
    for (int q = 0; q < layers; ++q) {
        // Later layers use smaller strokes, for fine detail over a coarse ground. With a brush 80
        // wide, scale 0.25 and 5 layers the first has hs = 60 and the last 0.36 x 60 = 21.6, cut
        // to 21. At least 1 is needed, as 2 hs serves as loop step, divisor and modulus.
        j.hs = std::max(1, int((1.0f - (float(q) / float(layers)) * 0.8f) * (float(j.tw) * scale * 3.0f)));
        for (int i = 0; i < 65536; ++i)
            jitter[i] = MP_Random() % (2 * j.hs) - j.hs;
        TaskFuncParams tfp = MP_OP_Task(params, &j);
        int start = 0;
        for (int s = 1; s <= threads; ++s) {
            const int end = std::min(height, int((float(s) / float(threads)) * float(height)));
            // With more threads than rows some stripes are empty. For 3 rows and 8 threads, s = 1
            // and 2 end at row 0 and are skipped, and s = 3 takes row 0. At s = threads the end is
            // the full height, so no row is left over.
            if (end <= start)
                continue;
            tfp.first = start;
            tfp.end = end;
            tfp.i4 = s - 1;
            MP_MT_SubmitTask(MP_calcPaintbrushStroke_Worker, tfp);
            start = end;
        }
        // The next layer rewrites hs and the jitter table and paints over this one's pixels, so
        // each stripe must have finished first.
        MP_MT_WaitForTasks();
        if (q % 4 == 0)
            MP_OP_ReportProgress(0.9f * float(q + 1), float(layers));
    }
    // This is where the target is first written; the relief below works on the merged picture in
    // dst.
    mergeOrCopy(j.frame, strokes, kBrushRowAreas, params);

    if (relief > 0.01f) {
        const float *pos = params->p[kBrushRowPosition];
        const MP_ReliefControls waxRows(*wax);
        waxRows.radius() = 0.1f;
        waxRows.sharpness() = 0.5f;
        waxRows.position()[0] = unitValue(pos[0], 0.6f);
        waxRows.position()[1] = unitValue(pos[1], 0.4f);
        waxRows.combo()[0] = 0.0f;
        waxRows.combo()[1] = relief * 100.0f;
        std::memcpy(waxRows.areas(), wax->p[kBrushRowAreas], MP_MAX_PARAMETERSETS * sizeof(float));
        MP_calcPixelWaxPaint(width, height, dst, dst, srcBytesPerPixel, dstBytesPerPixel, wax);
    }
    release();
    return MP_SUCCESS;
}

int MP_calcPixelChalkPaint(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                           int dstBytesPerPixel, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const int slot = MP_TextureSlotOf(params->p[kChalkRowType][0], kChalkFirstSlot, kChalkLastSlot);
    const MP_TextureView grain = MP_ReadTextureSlot(slot, 3);
    if (!grain.data)
        return MP_OUTOFMEMORY;
    const size_t n = MP_PixelCount(width, height);
    uint16_t *work = static_cast<uint16_t *>(std::malloc(n * 6));
    uint16_t *hue = static_cast<uint16_t *>(std::malloc(n * 6));
    uint16_t *edges = static_cast<uint16_t *>(std::malloc(n * 2));
    // Zeroed, because the stroke pass only raises values and leaves pixels without a disc as they
    // are.
    uint16_t *strokes = static_cast<uint16_t *>(std::calloc(n, 2));
    Params *denoise = static_cast<Params *>(std::malloc(sizeof(Params)));
    auto release = [&] {
        std::free(work);
        std::free(hue);
        std::free(edges);
        std::free(strokes);
        std::free(denoise);
    };
    if (!work || !hue || !edges || !strokes || !denoise) {
        release();
        return MP_OUTOFMEMORY;
    }
    std::memcpy(denoise, params, sizeof(Params));
    MP_NamedControls minMax(*denoise, KernelName::MP_calcPixelDeNoiseMinMax);
    minMax.value("Schärfe") = 1.0f;
    float *mask = minMax.row("Maskierung");
    // Six curve points at 0, 0.2 .. 1.0, each with the value 1, so the mask is flat over the whole
    // range.
    for (int i = 0; i < 6; ++i) {
        mask[2 * i] = 0.2f * float(i);
        mask[2 * i + 1] = 1.0f;
    }
    minMax.combo()[0] = 0.0f;
    minMax.combo()[1] = 100.0f;
    std::memset(minMax.areas(), 0, MP_MAX_PARAMETERSETS * sizeof(float));
    // Fills work, the input of the hue and edge passes. A failure ends the call before dst is
    // written.
    if (MP_RunNamedDriver(minMax, width, height, src, work, srcBytesPerPixel, dstBytesPerPixel) != 0) {
        release();
        return MP_OUTOFMEMORY;
    }

    const int k = slot - kChalkFirstSlot;
    const float fineness = unitValue(params->p[kChalkRowFineness][0]);
    ChalkJob &j = g_chalk;
    j.frame = MP_OP_PlainFrame(width, height, src, dst);
    j.work = work;
    j.hue = hue;
    j.edges = edges;
    j.strokes = strokes;
    j.bleach = int(unitValue(params->p[kChalkRowBleach][0], 1.0f) * 16384.0f);
    // Runs from 0.9 without details to 0.25 at full details; a control of 0.25 gives 0.575. A
    // smaller exponent lifts weak edges above the 0.2 threshold of the curve.
    j.exponent = (1.0f - std::sqrt(unitValue(params->p[kChalkRowDetails][0]))) * 0.65f + 0.25f;
    // Two percent of the longer side, at least 7, reduced to as little as half by the fineness. A
    // longer side of 4000 gives 80, and with a fineness of 0.5 it is 60.
    j.discScale = MP_fmax(7.0f, MP_fmax(float(width), float(height)) * 0.02f) * ((1.0f - fineness) * 0.5f + 0.5f);
    j.grain = static_cast<const uint8_t *>(grain.data);
    j.gw = grain.width;
    j.gh = grain.height;
    j.grainScale = (fineness * 20.0f + 2.0f) * (k == 1 || k == 2 ? 0.4f : 1.0f);
    j.share = unitValue(params->p[kChalkRowBlend][0]);
    // Needs j.share, so the share must be set before this loop.
    for (int c = 0; c < 3; ++c)
        j.board[c] = unitValue(params->p[kChalkRowBoard][2 + c]) * 65535.0f * (1.0f - j.share);

    const TaskFuncParams tfp = MP_OP_Task(params, &j);
    MP_OP_RunBandedRows(MP_calcChalkHue_Worker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_RunTable(MP_calcChalkCurve_Worker, tfp);
    MP_OP_RunBandedRows(MP_calcChalkEdge_Worker, tfp, height, MP_PROGRESS_NEVER);
    MP_OP_RunBandedRows(MP_calcChalkStroke_Worker, tfp, height, MP_PROGRESS_EVERY_BAND);
    MP_OP_RunBandedRows(MP_calcChalkGrain_Worker, tfp, height, MP_PROGRESS_NEVER);
    // Measured over the whole picture and after the grain, which lowers the strokes. A maximum per
    // stripe would stretch each one differently.
    const uint16_t largest = *std::max_element(strokes, strokes + n);
    float s = float(largest) * (1.0f / 65535.0f);
    // Without any stroke the maximum is 0, and the substitute avoids a division by zero. Its value
    // does not show, as zero strokes stay zero and the picture becomes the plain background.
    if (!(s > 0.0f))
        s = 0.001f;
    j.inverseStretch = 1.0f / s;
    MP_OP_RunBandedRows(MP_calcChalkPicture_Worker, tfp, height, MP_PROGRESS_NEVER);

    // The passes above worked on a plain frame; the layer's blend controls come in here, for the
    // final merge.
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kChalkRowCombo, KernelName::MP_calcPixelChalkPaint);
    mergeOrCopy(frame, work, kChalkRowAreas, params);
    release();
    return MP_SUCCESS;
}

MP_KernelRows MP_BrushStrokeRows()
{
    // Both kernels depend on the picture as a whole: the stroke grid and its jitter follow from
    // the position in the full picture, and the chalk is stretched by its overall maximum. A tile
    // computed alone would not match its neighbours.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelPaintbrush).haloOf(MP_HaloScaled(5.0f)).areas(kBrushRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelChalkPaint).haloOf(MP_HaloConstant(0)).areas(kChalkRowAreas)
            .with(MP_KernelWholeImage),
    };
    return MP_DeclarationsOf(declarations);
}
