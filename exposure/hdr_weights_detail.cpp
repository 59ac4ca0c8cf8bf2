// The detail HDR weights: a pixel is rated by the gradient energy around it
// (squared differences of a powered luminance, or the largest per-channel
// difference of powered channels), times a day/night term of its channel mean.
#include "engine/engine_buffers.h"
#include "engine/mp_types.h"
#include "exposure/hdr_weights.h"

namespace {

// Builds a weight map from local gradient energy in three phases that share the global work block
// and tables. A table worker precomputes the powered values and the day/night term, a plane worker
// writes each pixel's energy against its four neighbours, and detailRows sums that energy over the
// neighbourhood and encodes the weight. The two operators differ only in the table and plane
// workers they hand to runDetail. Each phase reads what an earlier one wrote, so their order is
// fixed.
HDRWeightWorkBlock &block() { return MP_hdrWorkBlock; }

float g_dayNight[MP_TABLE_SIZE];  // W(i) = (1 - |dn - i / 65535|) x 0.2 x wp
float g_bright[MP_TABLE_SIZE];    // X(i) = (i / 65535)^sqrt(p5) x 65535
int32_t g_channel[MP_TABLE_SIZE]; // Y(i) = trunc((i / 65535)^(p5^1.5) x 65535)

void detailLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const float e = MP_pow(b.exponent, 0.5f);
    for (int i = t.first; i < t.end; ++i) {
        const float u = MP_HDR_Unit(i);
        // With dn = 0.5 and wp = 1, i = 65535 gives (1 - 0.5) x 0.2 = 0.1 and a mid level gives
        // about 0.2.
        g_dayNight[i] = (1.0f - MP_fabs(b.dn - u)) * 0.2f * b.wp;
        g_bright[i] = MP_pow(u, e) * 65535.0f;
    }
}

void rgbDetailLut(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const float e = MP_pow(b.exponent, 1.5f);
    for (int i = t.first; i < t.end; ++i) {
        const float u = MP_HDR_Unit(i);
        g_dayNight[i] = (1.0f - MP_fabs(b.dn - u)) * 0.2f * b.wp;
        g_channel[i] = MP_TruncClamp(MP_pow(u, e) * 65535.0f, 0, 65535);
    }
}

template <class Energy>
void energyRows(TaskFuncParams t, Energy &&energy)
{
    const HDRWeightWorkBlock &b = block();
    float *p1 = static_cast<float *>(b.planeA);
    float *p2 = static_cast<float *>(b.planeB);
    const int w = b.width, h = b.height;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        for (int x = 0; x < w; ++x) {
            int64_t n[4];
            MP_HDR_Cross(x, y, w, h, n);
            p1[row + x] = energy(row + x, n);
        }
        // p2 stays unset for radius 1, where detailRows adds the cross from p1 alone. The last
        // three columns of a row are not written either; MP_HDR_DiscSum reads p2 only where four
        // pixels fit in the row.
        if (b.radius > 1)
            MP_HDR_RowSums(p1, p2, w, row);
    }
}

void detailPlane(TaskFuncParams t)
{
    const MP_HDR_LumWeights wts = MP_HDR_Weights(t.params, 16383.0f);
    const uint16_t *src = block().source;
    // The mask keeps the index inside g_bright when the luminance weights sum to more than 1.
    auto bright = [&](int64_t i) { return g_bright[int(MP_HDR_Lum(src + 3 * i, wts) & 0xFFFF)]; };
    energyRows(t, [&](int64_t c, const int64_t *n) {
        const float bc = bright(c);
        float e = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float d = bright(n[k]) - bc;
            e += d * d;
        }
        return e;
    });
}

void rgbDetailPlane(TaskFuncParams t)
{
    const uint16_t *src = block().source;
    energyRows(t, [&](int64_t c, const int64_t *n) {
        const uint16_t *sc = src + 3 * c;
        int e = 0;
        for (int k = 0; k < 4; ++k) {
            const uint16_t *sn = src + 3 * n[k];
            int m = 0;
            for (int ch = 0; ch < 3; ++ch)
                m = std::max(m, std::abs(g_channel[sn[ch]] - g_channel[sc[ch]]));
            e += m;
        }
        return float(e);
    });
}

void detailRows(TaskFuncParams t)
{
    const HDRWeightWorkBlock &b = block();
    const float *p1 = static_cast<const float *>(b.planeA);
    const float *p2 = static_cast<const float *>(b.planeB);
    const int w = b.width, h = b.height, k = b.radius;
    for (int y = t.first; y < t.end; ++y) {
        const int64_t row = int64_t(y) * w;
        uint16_t *d = b.target + row;
        for (int x = 0; x < w; ++x) {
            float e = 0.0f;
            if (k == 1) {
                int64_t n[4];
                MP_HDR_Cross(x, y, w, h, n);
                // Border neighbours are clamped onto the pixel itself, so at a corner of an image
                // at least two pixels wide and high the centre's energy is counted three times.
                e = p1[row + x] + p1[n[0]] + p1[n[1]] + p1[n[2]] + p1[n[3]];
            } else {
                e = MP_HDR_DiscSum(p1, p2, x, y, w, h, k, t.params, nullptr);
            }
            const uint16_t *s = b.source + (row + x) * 3;
            // 5461 / 16384 stands for one third and rounds down slightly: white gives 196605 x
            // 5461 >> 14 = 65531, so the index never leaves the table.
            const int mean = int(((int64_t(s[0]) + s[1] + s[2]) * 5461) >> 14);
            const float v = std::sqrt(e / (65535.0f * 65535.0f)) * g_dayNight[mean];
            d[x] = MP_HDR_Encode(std::min(1.0f, v));
        }
    }
}

int runDetail(int width, int height, uint16_t *src, uint16_t *dst, Params *p, MP_TaskFunc lut, MP_TaskFunc plane)
{
    HDRWeightWorkBlock &b = block();
    int k = 1, s = 1;
    MP_HDR_RadiusAndStep(p, p->p[kHDRRowRadius][0], &k, &s);
    const uint64_t pixels = MP_PixelCount(width, height);
    // Eight bytes per pixel hold two float planes, p1 first and p2 after it. On failure the work
    // block and the map are still untouched.
    float *planes = static_cast<float *>(MP_GetBuffer(pixels * 8));
    if (!planes)
        return MP_OUTOFMEMORY;
    b.width = width;
    b.height = height;
    b.radius = k;  // the step only rounds k; the loops visit every pixel
    b.step = 1;
    b.source = src;
    b.target = dst;
    b.planeA = planes;
    b.planeB = planes + pixels;
    b.dn = p->p[kHDRRowDayNight][0];
    b.wp = MP_HDR_WeightPower(p->p[kHDRRowWeight][0]);
    b.exponent = p->p[kHDRRowExponent][0];
    // The plane worker reads the tables, and detailRows reads energies from rows of other slices,
    // so the phases cannot be merged or swapped.
    MP_HDR_RunTable(lut, p);
    MP_HDR_RunPlane(plane, p, height);
    MP_HDR_RunBands(detailRows, p, height);
    return MP_HDR_Status();
}

} // namespace

int MP_calcPixelHDRdetail(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runDetail(width, height, src, dst, p, detailLut, detailPlane);
}

int MP_calcPixelHDRrgbdetail(int width, int height, uint16_t *src, uint16_t *dst, int, int, Params *p)
{
    return runDetail(width, height, src, dst, p, rgbDetailLut, rgbDetailPlane);
}
