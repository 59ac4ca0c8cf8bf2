// Photo and theme mosaics (one tile builder, one tile matcher) and bubble tea.
// The mosaics build their tile library in the driver thread (the resampling
// runs on the pool) and match one tile row per task; the bubbles are drawn
// in the driver thread against a shared height map.
#include "operators/artistic/mosaics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/mp_types.h"
#include "engine/pixel_math.h"
#include "engine/resampling.h"
#include "operators/artistic/texture_slots.h"
#include "operators/operator_frame.h"

namespace {

// Rebuilds the photo from small tiles or from shaded bubbles. For the mosaics, an entry point
// sizes the tiles, allocates MosaicBuffers, fills the TileLibrary through buildTiles and passes it
// to matchAndMerge, which picks a tile for each block and writes the target last. The bubbles skip
// the library: each grid cell draws a dome into a picture buffer, and a height map decides which
// dome shows where they overlap. In both paths the source is read in full before the target is
// written, so the two may be the same buffer. Parameters pass through unitValue, which clamps to 0
// .. 1 and replaces NaN with the given default.
float unitValue(float v, float nan = 0.0f)
{
    if (std::isnan(v))
        return nan;
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

bool validCall(int width, int height, const uint16_t *src, const uint16_t *dst, const Params *params)
{
    return src && dst && params && width > 0 && height > 0;
}

// ---- Tile library ----------------------------------------------------------------------

constexpr int kTones = 5;
// Exponents below 1 brighten a tile and those above 1 darken it, so one picture can match blocks
// of different brightness. The number of entries feeds into the tile counts that the entry points
// reserve.
constexpr float kToneExponents[kTones] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// trunc(float(pow(v / 65535, gamma)) * 65535) of every level, per exponent.
const uint16_t *toneTable(int tone)
{
    // Built on the first call and kept for the life of the program; the language guarantees that a
    // static local is initialised once even when threads arrive together.
    static const std::vector<uint16_t> tables = [] {
        std::vector<uint16_t> t(size_t(kTones) * 65536);
        for (int g = 0; g < kTones; ++g)
            for (int v = 0; v < 65536; ++v)
                t[size_t(g) * 65536 + v] = uint16_t(
                    MP_TruncClamp(float(std::pow(double(v) / 65535.0, double(kToneExponents[g]))) * 65535.0f, 0, 65535));
        return t;
    }();
    return tables.data() + size_t(tone) * 65536;
}

// tw and th must be set before memory is reserved, since tileSamples depends on them. count is the
// number of finished tiles and also the index of the next free one.
struct TileLibrary
{
    int tw = 0, th = 0;
    int count = 0;
    uint16_t *tiles = nullptr;   // count x tw x th RGB48
    uint16_t *resampled = nullptr;

    size_t tileSamples() const { return size_t(tw) * size_t(th) * 3; }
    uint16_t *tile(int k) const { return tiles + size_t(k) * tileSamples(); }
};

// Resamples the rectangle (x0, y0)-(x1, y1) of a picture sw x sh into one tile
// and appends its toned variants: per exponent the tile as is, or (flips) as
// is, upside down, mirrored and turned by 180 degrees.
void buildTiles(TileLibrary &lib, const uint16_t *picture, int sw, int sh, float x0, float y0, float x1, float y1,
                bool flips)
{
    // The resampled tile is a shared work area that the next call overwrites; the tones and flips
    // below read from it, so the costly resampling runs once per rectangle.
    MP_MT_zoomPreviewPicture(float(lib.tw), float(lib.th), float(lib.tw), float(sw), float(sh), x0, y0, x1, y1,
                             picture, lib.resampled);
    const int tw = lib.tw, th = lib.th;
    for (int g = 0; g < kTones; ++g) {
        const uint16_t *tone = toneTable(g);
        const int variants = flips ? 4 : 1;
        for (int v = 0; v < variants; ++v) {
            // There is no bounds check here: the caller must have reserved 5 tiles per rectangle
            // without flips, or 20 with them.
            uint16_t *out = lib.tile(lib.count++);
            // Variant 3 sets both flags, which is the turn by 180 degrees.
            const bool flipRows = v == 1 || v == 3, flipColumns = v == 2 || v == 3;
            for (int y = 0; y < th; ++y) {
                const int sy = flipRows ? th - 1 - y : y;
                for (int x = 0; x < tw; ++x) {
                    const int sx = flipColumns ? tw - 1 - x : x;
                    const uint16_t *s = lib.resampled + (size_t(sy) * tw + sx) * 3;
                    uint16_t *d = out + (size_t(y) * tw + x) * 3;
                    for (int k = 0; k < 3; ++k)
                        d[k] = tone[s[k]];
                }
            }
        }
    }
}

struct MosaicJob
{
    SMTLaunchBlock frame;
    const TileLibrary *library;
    uint16_t *mosaic;
    float tint;  // T
};

MosaicJob g_mosaic;

// One row of blocks with top row t.first: the closest tile of every block,
// tinted towards the block's mean colour.
void MP_calcMosaicTileRow_Worker(TaskFuncParams t)
{
    const MosaicJob &job = *static_cast<const MosaicJob *>(t.work);
    const TileLibrary &lib = *job.library;
    const int w = job.frame.width, h = job.frame.height, tw = lib.tw, th = lib.th;
    // Blocks at the bottom and right edges may be smaller than a tile; they are compared with, and
    // filled from, the tile's top left part only.
    const int y0 = t.first, y1 = std::min(y0 + th, h);
    for (int x0 = 0; x0 < w; x0 += tw) {
        const int x1 = std::min(x0 + tw, w);
        int64_t best = INT_MAX;
        int choice = 0;
        for (int k = 0; k < lib.count; ++k) {
            const uint16_t *tile = lib.tile(k);
            int64_t d = 0;
            // The row loop stops once the distance reaches the best so far, because further rows
            // can only add to it. The unfinished sum then fails the test below, so the choice is
            // the same as with a full comparison.
            for (int y = y0; y < y1 && d < best; ++y) {
                const uint16_t *s = job.frame.src + (int64_t(y) * w + x0) * 3;
                const uint16_t *q = tile + size_t(y - y0) * tw * 3;
                int64_t row = 0;
                for (int i = 0; i < (x1 - x0) * 3; ++i)
                    row += std::abs(int(s[i]) - int(q[i]));
                // The shift works per row, so a row whose differences sum to less than 256 counts
                // as equal.
                d += row >> 8;
            }
            // The strict comparison lets the earliest tile in the library win a tie, which keeps
            // the result independent of the thread count.
            if (d < best) {
                best = d;
                choice = k;
            }
        }
        int64_t sum[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y) {
            const uint16_t *s = job.frame.src + (int64_t(y) * w + x0) * 3;
            for (int i = 0; i < x1 - x0; ++i)
                for (int c = 0; c < 3; ++c)
                    sum[c] += s[i * 3 + c];
        }
        const int64_t count = std::max<int64_t>(1, int64_t(x1 - x0) * (y1 - y0));
        const int m[3] = {int(sum[0] / count), int(sum[1] / count), int(sum[2] / count)};
        // The floor of 0.001 keeps the division finite for a black block.
        const float grey = MP_fmax(0.001f, float(m[0] + m[1] + m[2]) / 3.0f * MP_INV65535);
        const float inv = 1.0f / grey;
        const uint16_t *tile = lib.tile(choice);
        for (int y = y0; y < y1; ++y) {
            uint16_t *d = job.mosaic + (int64_t(y) * w + x0) * 3;
            const uint16_t *q = tile + size_t(y - y0) * tw * 3;
            for (int i = 0; i < x1 - x0; ++i) {
                const float j = float(int(q[i * 3]) + q[i * 3 + 1] + q[i * 3 + 2]) / 3.0f * MP_INV65535;
                for (int c = 0; c < 3; ++c) {
                    // Takes the block's mean colour and scales it by the tile pixel's brightness
                    // relative to the block. A mean of (30000, 20000, 10000) and a grey tile pixel
                    // of 10000 give (15000, 10000, 5000); with tint 0.5 the stored pixel is
                    // (12500, 10000, 7500).
                    const float l = std::min(65535.0f, float(m[c]) * j * inv);
                    d[i * 3 + c] = uint16_t(
                        MP_TruncClamp(job.tint * l + (1.0f - job.tint) * float(q[i * 3 + c]), 0, 65535));
                }
            }
        }
    }
}

// Matching in tasks of one tile row, submitted in groups of the thread count
// with progress after each full group; then the merge (or copy) into the
// target and the final progress.
void matchAndMerge(int width, int height, uint16_t *src, uint16_t *dst, Params *params, int comboRow,
                   const char *kernel, const TileLibrary &lib, uint16_t *mosaic, float tint, int areasRow)
{
    MosaicJob &j = g_mosaic;
    // Matching needs only the sizes and the buffers; the frame with blend mode and opacity is
    // prepared further down for the merge.
    j.frame = MP_OP_PlainFrame(width, height, src, dst);
    j.library = &lib;
    j.mosaic = mosaic;
    j.tint = tint;
    const int threads = std::max(1, MP_UI_GetThreadCount());
    TaskFuncParams tfp = MP_OP_Task(params, &j);
    int inGroup = 0;
    for (int y0 = 0; y0 < height; y0 += lib.th) {
        // The worker takes its top row from first and works out the bottom itself, so first must
        // stay a multiple of the tile height.
        tfp.first = y0;
        tfp.end = std::min(y0 + lib.th, height);
        MP_MT_SubmitTask(MP_calcMosaicTileRow_Worker, tfp);
        if (++inGroup == threads) {
            MP_MT_WaitForTasks();
            MP_OP_ReportProgress(float(y0), float(height));
            inGroup = 0;
        }
    }
    // Waits for the last group, which may be incomplete: with 10 tile rows and 4 threads, 2 tasks
    // are still open here. The merge needs the whole mosaic, and the tasks use buffers that the
    // caller frees on return.
    MP_MT_WaitForTasks();
    const SMTLaunchBlock frame = MP_OP_PrepareFrame(width, height, src, dst, params, comboRow, kernel);
    if (MP_OP_UseMasked(frame, params)) {
        MP_MergeWork work{frame, mosaic, areasRow};
        MP_OP_RunBandedRows(MP_calcLayerMerge_Worker, MP_OP_Task(params, &work), height, MP_PROGRESS_NEVER);
    } else {
        std::memcpy(dst, mosaic, MP_PixelCount(width, height) * 6);
    }
    MP_OP_ReportProgress(1.0f, 1.0f);
}

// Owns its raw buffers and frees them on every way out of the entry points, also when get
// succeeded only in part, since freeing a null pointer does nothing. It must not be copied, or the
// buffers would be freed twice.
struct MosaicBuffers
{
    uint16_t *mosaic = nullptr;
    uint16_t *picture = nullptr;
    TileLibrary lib;
    ~MosaicBuffers()
    {
        std::free(mosaic);
        std::free(picture);
        std::free(lib.tiles);
        std::free(lib.resampled);
    }
    // Call it after setting lib.tw and lib.th. With pictureSamples at 0 no picture buffer is
    // reserved, and its absence does not count as a failure.
    bool get(int width, int height, int tiles, size_t pictureSamples)
    {
        mosaic = static_cast<uint16_t *>(std::malloc(MP_PixelCount(width, height) * 6));
        lib.tiles = static_cast<uint16_t *>(std::malloc(size_t(tiles) * lib.tileSamples() * 2));
        lib.resampled = static_cast<uint16_t *>(std::malloc(lib.tileSamples() * 2));
        if (pictureSamples)
            picture = static_cast<uint16_t *>(std::malloc(pictureSamples * 2));
        return mosaic && lib.tiles && lib.resampled && (picture || !pictureSamples);
    }
};

} // namespace

int MP_calcPixelDiduMosaik(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // The tile side as a share of the photo, from 0.03 at fineness 0 down to 0.008 at 1. Fineness
    // 0.75 gives 0.0135, so a width of 4000 leads to tiles 54 wide; the minimum is 5.
    const float f = (1.0f - unitValue(params->p[kDiduRowFineness][0], 0.75f)) * 0.022f + 0.008f;
    // The small addend keeps values just below a whole step from being cut to the step before.
    // 0.56 gives 6.049 and thus 6 cuts; the ends give 1 and 10.
    const int cuts = MP_clampi(int((unitValue(params->p[kDiduRowCuts][0], 0.56f) + 0.001f) * 9.0f + 1.0f), 1, 10);
    MosaicBuffers b;
    b.lib.tw = std::max(5, int(float(width) * f));
    b.lib.th = std::max(5, int(float(height) * f));
    // Room for the largest library: 10 x 10 rectangles in 5 tones and 4 orientations make 2000
    // tiles. More tones, cuts or orientations need a larger number here.
    if (!b.get(width, height, 2020, 0))
        return MP_OUTOFMEMORY;
    const float fw = float(width), fh = float(height), fn = float(cuts);
    for (int i = 0; i < cuts; ++i)
        for (int n = 0; n < cuts; ++n)
            buildTiles(b.lib, src, width, height, fw * float(n) / fn, fh * float(i) / fn, fw * float(n + 1) / fn,
                       fh * float(i + 1) / fn, true);
    matchAndMerge(width, height, src, dst, params, kDiduRowCombo, KernelName::MP_calcPixelDiduMosaik, b.lib,
                  b.mosaic, unitValue(params->p[kDiduRowTint][0], 0.5f), kDiduRowAreas);
    return MP_SUCCESS;
}

int MP_calcPixelThemeMosaik(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    // Each of the 6 x 6 pictures needs at least one texel.
    const MP_TextureView theme = MP_ReadTextureSlot(
        MP_TextureSlotOf(params->p[kThemeRowType][0], kThemeFirstSlot, kThemeLastSlot), 6, 6, 6);
    if (!theme.data)
        return MP_OUTOFMEMORY;
    // Integer division: a texture 100 wide gives pictures 16 wide, and the last 4 columns stay
    // unused.
    const int pw = theme.width / 6, ph = theme.height / 6;
    const float f = (1.0f - unitValue(params->p[kThemeRowFineness][0], 0.75f)) * 0.026f + 0.004f;
    MosaicBuffers b;
    b.lib.tw = std::max(5, int(float(width) * f));
    b.lib.th = std::max(5, int(float(height) * f));
    // 36 pictures in 5 tones without flips fill exactly these 180 tiles.
    if (!b.get(width, height, 180, size_t(pw) * ph * 3))
        return MP_OUTOFMEMORY;
    const uint16_t *tex = static_cast<const uint16_t *>(theme.data);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            // Copies one picture out of the sheet row by row, because buildTiles expects rows that
            // follow each other without a gap, while the sheet's rows are theme.width apart.
            for (int y = 0; y < ph; ++y)
                std::memcpy(b.picture + size_t(y) * pw * 3,
                            tex + (size_t(r * ph + y) * theme.width + size_t(c) * pw) * 3, size_t(pw) * 6);
            buildTiles(b.lib, b.picture, pw, ph, 0.0f, 0.0f, float(pw), float(ph), false);
        }
    matchAndMerge(width, height, src, dst, params, kThemeRowCombo, KernelName::MP_calcPixelThemeMosaik, b.lib,
                  b.mosaic, unitValue(params->p[kThemeRowTint][0], 0.5f), kThemeRowAreas);
    return MP_SUCCESS;
}

// ---- Bubble tea -----------------------------------------------------------------------

int MP_calcPixelBubble(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *params)
{
    if (!validCall(width, height, src, dst, params))
        return MP_ZEROPOINTER;
    const size_t n = MP_PixelCount(width, height);
    uint16_t *picture = static_cast<uint16_t *>(MP_GetBuffer(uint64_t(n) * 6));
    // The zeroed height map means that no bubble has been drawn yet. It is freed by hand at the
    // end, so a new early return after this point must free it as well.
    float *heights = picture ? static_cast<float *>(std::calloc(n, sizeof(float))) : nullptr;
    if (!heights)
        return MP_OUTOFMEMORY;
    const SMTLaunchBlock frame =
        MP_OP_PrepareFrame(width, height, src, dst, params, kBubbleRowCombo, KernelName::MP_calcPixelBubble);
    // In the unmasked case this black is what remains visible between the bubbles.
    std::memset(picture, 0, n * 6);
    const bool masked = MP_OP_UseMasked(frame, params);
    const float cellSize = unitValue(params->p[kBubbleRowGrid][0], 0.25f) * MP_fmin(float(width), float(height)) * 0.05f + 3.0f;
    // A whole-pixel grid step; the addend lifts a size such as 12.96 to 13. On a 1000 x 800 photo
    // a grid value of 0.25 gives a cell size and a step of 13.
    const int step = std::max(1, int(cellSize + 0.05f));
    const float s = unitValue(params->p[kBubbleRowStructure][0], 0.5f);
    const float lx = unitValue(params->p[kBubbleRowLight][0], 0.65f) - 0.5f;
    const float ly = unitValue(params->p[kBubbleRowLight][1], 0.35f) - 0.5f;
    const float light2 = lx * lx + ly * ly + 1.0f;
    const float ft = float(step);

    auto weightAt = [&](int x, int y) {
        return params->geometry_needed != 0 ? MP_calcGeometryMethodOpacity(x, y, width, height, kBubbleRowAreas, params)
                                            : 1.0f;
    };
    for (int y0 = 0; y0 < height; y0 += step) {
        const int ye = std::min(y0 + step, height);
        for (int x0 = 0; x0 < width; x0 += step) {
            const int xe = std::min(x0 + step, width);
            int64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < ye; ++y)
                for (int x = x0; x < xe; ++x)
                    for (int k = 0; k < 3; ++k)
                        sum[k] += src[(int64_t(y) * width + x) * 3 + k];
            const float scale = MP_INV65535 / float((xe - x0) * (ye - y0));
            const float mean[3] = {float(sum[0]) * scale, float(sum[1]) * scale, float(sum[2]) * scale};
            // Brighter cells get larger bubbles: the radius runs from about 0.17 of the cell size
            // for black to about 1.17 for white, so bright bubbles reach into neighbouring cells.
            const float r = (mean[1] + mean[0] + mean[2] + 0.5f) * 0.3333f * cellSize;
            const float inv = 1.0f / (r + 0.001f);
            const float rr = 0.5f * r / cellSize;
            // The box searched extends about half a radius beyond the cell on each side and is cut
            // to the picture; bx1 and by1 are inclusive.
            const int bx0 = std::max(0, x0 - int(ft * rr)), bx1 = std::min(width, x0 + int(ft * (rr + 1.0f))) - 1;
            const int by0 = std::max(0, y0 - int(ft * rr)), by1 = std::min(height, y0 + int(ft * (rr + 1.0f))) - 1;
            const int cx = (x0 + xe) >> 1, cy = (y0 + ye) >> 1;
            const float r2 = r * r;
            for (int y = by0; y <= by1; ++y) {
                const float dy = float(y - cy);
                if (!(dy * dy < r2))
                    continue;
                for (int x = bx0; x <= bx1; ++x) {
                    const float dx = float(x - cx);
                    if (!(dx * dx < r2 - dy * dy))
                        continue;
                    const int64_t i = int64_t(y) * width + x;
                    // Height falls in a straight line from 1 at the centre to almost 0 at the rim.
                    const float hgt = 1.0f - std::sqrt(dx * dx + dy * dy) * inv;
                    // The higher dome wins where bubbles overlap, whatever the drawing order. Only
                    // heights above zero pass, so a zero in the map marks a pixel without a
                    // bubble.
                    if (!(hgt > heights[i]))
                        continue;
                    float wgt = 1.0f;
                    if (masked) {
                        // At weight zero the photo pixel is kept and the height stays unrecorded;
                        // the final masked pass then treats the pixel as uncovered and writes the
                        // same photo value.
                        wgt = weightAt(x, y);
                        if (!(wgt > 0.0f)) {
                            for (int k = 0; k < 3; ++k)
                                picture[i * 3 + k] = src[i * 3 + k];
                            continue;
                        }
                    }
                    heights[i] = hgt;
                    const float sh = std::sqrt(hgt);
                    const float nx = dx / ft, ny = dy / ft;
                    const float len = std::sqrt(nx * nx + ny * ny + hgt);
                    const float c = (lx * nx + ly * ny + sh) / (len * light2);
                    const float c2 = c * c, c4 = c2 * c2, c8 = c4 * c4;
                    // The root of the height darkens the dome towards its rim, and the 16th power
                    // of c adds a narrow highlight on top.
                    const float shade = sh + c8 * c8;
                    const float o[3] = {MP_ToFloat(src[i * 3]), MP_ToFloat(src[i * 3 + 1]), MP_ToFloat(src[i * 3 + 2])};
                    float e[3];
                    for (int k = 0; k < 3; ++k)
                        e[k] = std::min(1.0f, (mean[k] * (1.0f - s) + o[k] * s) * shade);
                    if (!masked) {
                        for (int k = 0; k < 3; ++k)
                            picture[i * 3 + k] = MP_ToU16Clamped(e[k]);
                        continue;
                    }
                    float out[3];
                    // Blends with the original photo value, not with what an earlier bubble left
                    // in the picture, so a higher dome replaces a lower one completely.
                    MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], e[0], e[1], e[2], frame.blendMode, frame.opacity);
                    for (int k = 0; k < 3; ++k) {
                        if (wgt < 1.0f)
                            out[k] = wgt * out[k] + (1.0f - wgt) * o[k];
                        picture[i * 3 + k] = MP_ToU16Clamped(out[k]);
                    }
                }
            }
        }
        if (y0 % (8 * step) == 0)
            MP_OP_ReportProgress(float(y0), float(height));
    }
    // In the masked case the gaps between bubbles are blended with black under the same mode,
    // opacity and area weight as the bubbles. Without this pass they would be black even outside
    // the chosen areas.
    if (masked) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int64_t i = int64_t(y) * width + x;
                if (heights[i] != 0.0f)
                    continue;
                const float o[3] = {MP_ToFloat(src[i * 3]), MP_ToFloat(src[i * 3 + 1]), MP_ToFloat(src[i * 3 + 2])};
                const float wgt = weightAt(x, y);
                if (!(wgt > 0.0f)) {
                    for (int k = 0; k < 3; ++k)
                        picture[i * 3 + k] = src[i * 3 + k];
                    continue;
                }
                float out[3];
                MP_calcLayerMethodOpacity(out, o[0], o[1], o[2], 0.0f, 0.0f, 0.0f, frame.blendMode, frame.opacity);
                for (int k = 0; k < 3; ++k) {
                    if (wgt < 1.0f)
                        out[k] = wgt * out[k] + (1.0f - wgt) * o[k];
                    picture[i * 3 + k] = MP_ToU16Clamped(out[k]);
                }
            }
    }
    // The target is written only now, because cells and bubbles read source pixels beyond their
    // own cell.
    std::memcpy(dst, picture, n * 6);
    std::free(heights);
    return MP_SUCCESS;
}

MP_KernelRows MP_MosaicRows()
{
    // The photo mosaic cuts its library from the entire picture, so running it on a part alone
    // would yield other tiles; both mosaics carry the whole-image mark.
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelDiduMosaik).haloOf(MP_HaloConstant(0)).areas(kDiduRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelThemeMosaik).haloOf(MP_HaloConstant(0)).areas(kThemeRowAreas)
            .with(MP_KernelWholeImage),
        MP_KERNEL_DECLARATION(MP_calcPixelBubble).haloOf(MP_HaloConstant(0)).areas(kBubbleRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
