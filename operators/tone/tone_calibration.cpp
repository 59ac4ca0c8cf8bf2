// White correction and tone calibration.
#include "operators/tone/tone_calibration.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/spline_curves.h"
#include "operators/composite_runner.h"

namespace {

// Turns slider values into six-point tone curves and has the colour and luminance gradation
// operators apply them in sequence. Each driver works out its curves first, then describes the run
// as a list of composite steps. A step's rows callback fills the parameter record of its operator,
// while a custom callback reports progress or draws. MP_RunComposite works through the list before
// the driver returns, so the callbacks can point at the driver's local arrays. White correction
// places its curve points around the median luminance, tone calibration around a reference colour.
void clearRows(Params &p)
{
    // The gradation operators number their rows differently from the calling operator, so a slider
    // value left in one of these eleven rows could be read as a curve point.
    for (int r = 0; r <= 10; ++r)
        std::fill(std::begin(p.p[r]), std::end(p.p[r]), 0.0f);
}

// The curve (P_k, P_k + v Q_k).
void shiftedCurve(Params &p, int row, const float P[6], const float Q[6], float v)
{
    // Each point moves up or down while its x stays put. With P 0.8, Q 0.15 and v 1.1 the point
    // (0.8, 0.8) becomes (0.8, 0.965). Both Q tables are 0 at the ends, which keeps black at 0 and
    // white at 1.
    float y[6];
    for (int k = 0; k < 6; ++k)
        y[k] = P[k] + v * Q[k];
    MP_SetCurve(p, row, P, y);
}

void setCombo(Params &p, int row)
{
    // Mode 0 at 100 percent makes the step's own curve count in full; the user's blend settings
    // sit in the combo row named in the plan.
    p.p[row][0] = 0.0f;
    p.p[row][1] = 100.0f;
}

} // namespace

int MP_calcPixelBWcorrection(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                             int dstBytesPerPixel, Params *params)
{
    // Colour sliders run the other way from the white and black ones: 0 gives +1.1, 0.5 gives 0
    // and 1 gives -1.1.
    auto colourTerm = [&](int row) { return (2.0f * (1.0f - params->p[row][0]) - 1.0f) * 1.1f; };
    const float W = (2.0f * params->p[kBWCorrRowWhite][0] - 1.0f) * 1.1f;
    const float wC = colourTerm(kBWCorrRowWhiteCyan), wM = colourTerm(kBWCorrRowWhiteMagenta),
                wY = colourTerm(kBWCorrRowWhiteYellow);
    const float K = (2.0f * params->p[kBWCorrRowBlack][0] - 1.0f) * 1.1f;
    const float bC = colourTerm(kBWCorrRowBlackCyan), bM = colourTerm(kBWCorrRowBlackMagenta),
                bY = colourTerm(kBWCorrRowBlackYellow);
    std::vector<uint32_t> bins(16384);
    const int64_t n = MP_SampledLuminanceHistogram(width, height, src, params, bins.data());
    int median = 8192;
    int64_t running = 0;
    for (int i = 0; i < 16384; ++i) {
        running += bins[size_t(i)];
        // The median is the first bin at which half of the samples are reached: with n = 1000,
        // where the running total gets to 500. An empty histogram stops at bin 0, since 0 >= 0,
        // and J becomes -1.
        if (running >= n / 2) {
            median = i;
            break;
        }
    }
    const float J = (float(median) / 16384.0f - 0.5f) * 2.0f;
    // J lies between -1 and just under 1, and a brighter image pushes the white curve's points to
    // the right and the black curve's points to the left. For median bin 12288, J is 0.5, X[2] is
    // 0.56 and Z[2] is 0.305. The points stay in ascending order over the whole range of J.
    const float X[6] = {0.0f, 0.2f + 0.05f * J, 0.5f + 0.12f * J, 0.65f + 0.09f * J, 0.8f + 0.04f * J, 1.0f};
    const float A[6] = {0.0f, 0.02f, 0.05f, 0.1f, 0.15f, 0.0f};
    const float Z[6] = {0.0f, 0.2f - 0.04f * J, 0.35f - 0.09f * J, 0.5f - 0.12f * J, 0.8f - 0.05f * J, 1.0f};
    const float E[6] = {0.0f, 0.15f, 0.1f, 0.05f, 0.02f, 0.0f};
    auto colourStep = [&](const float *P, const float *Q, float c, float m, float y) {
        MP_CompositeStep st;
        st.kernel = KernelName::MP_calcPixelColorGradation;
        st.enabled = std::fabs(c) > 0.001f || std::fabs(m) > 0.001f || std::fabs(y) > 0.001f;
        // Captured by value because the callback runs after colourStep has returned; P and Q are
        // copied as pointers only, so the arrays behind them must outlive the composite run.
        st.rows = [=](Params &p) {
            clearRows(p);
            // Each colour term feeds two of the three channel curves at half weight: a cyan term
            // of 1.1 alone shifts rows 1 and 2 with v = 0.55 and leaves row 0 straight.
            shiftedCurve(p, 0, P, Q, (m + y) / 2.0f);
            shiftedCurve(p, 1, P, Q, (y + c) / 2.0f);
            shiftedCurve(p, 2, P, Q, (m + c) / 2.0f);
            setCombo(p, 3);
        };
        return st;
    };
    auto toneStep = [&](const float *P, const float *Q, float v) {
        MP_CompositeStep st;
        st.kernel = KernelName::MP_calcPixelGradationLagrange;
        st.enabled = std::fabs(v) > 0.001f;
        st.rows = [=](Params &p) {
            clearRows(p);
            shiftedCurve(p, 0, P, Q, v);
            setCombo(p, 1);
        };
        return st;
    };
    auto report = [](float f) {
        MP_CompositeStep st;
        st.passive = true;
        st.custom = [f](const uint16_t *, uint16_t *, Params &) {
            MP_OP_ReportProgress(f, 1.0f);
            return MP_SUCCESS;
        };
        return st;
    };
    const std::vector<MP_CompositeStep> steps = {
        colourStep(X, A, wC, wM, wY), report(0.3f), toneStep(X, A, W),       report(0.5f),
        colourStep(Z, E, bC, bM, bY), report(0.8f), toneStep(Z, E, K),       report(0.9f),
    };
    const MP_CompositePlan plan{KernelName::MP_calcPixelBWcorrection, kBWCorrRowCombo, 0};
    const int status =
        MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return status;
}

void MP_ToneCalibrateCurve(float d, float k, float s, float x[6], float y[6])
{
    const float xs[6] = {0.0f, 0.54f * k, 0.9f * k, k + 0.1f * (1.0f - k), k + 0.46f * (1.0f - k), 1.0f};
    float F = 1.0f;
    if (d != 0.0f && k != 0.5f)
        F = d > 0.0f ? k : 1.0f - k;
    // The deviation pulls the inner points by ei and the outer ones by the smaller eo, towards 1
    // for positive d and towards 0 for negative d. For d = 1, k = 0.8 and s = 0.5, ei is 0.4 and
    // eo 0.2, so the point at x = 0.72 rises to 0.832.
    const float eo = std::fabs(d) * 0.5f * s * F, ei = std::fabs(d) * 0.5f * F;
    for (int j = 0; j < 6; ++j) {
        const float e = (j == 1 || j == 4) ? eo : ei;
        x[j] = xs[j];
        y[j] = d >= 0.0f ? (1.0f - e) * xs[j] + e : (1.0f - e) * xs[j];
    }
    // The loop moves the end points as well, so they are put back to keep black and white fixed.
    y[0] = 0.0f;
    y[5] = 1.0f;
}

int MP_calcPixelToneCalibrate(int width, int height, uint16_t *src, uint16_t *dst, int srcBytesPerPixel,
                              int dstBytesPerPixel, Params *params)
{
    float dv[4], kv[4];
    for (int c = 0; c < 3; ++c) {
        dv[c] = 2.0f * params->p[kToneCalRowRed + c][0] - 1.0f;
        // Keeping the reference off 0 and 1 keeps the six x positions of the curve apart.
        kv[c] = MP_Limit(params->p[kToneCalRowColour][2 + c], 0.01f, 0.99f);
    }
    dv[3] = 2.0f * params->p[kToneCalRowLuminance][0] - 1.0f;
    kv[3] = (kv[0] + kv[1] + kv[2]) / 3.0f;
    const float s = 0.4f * params->p[kToneCalRowSmoothing][0] + 0.1f;
    const bool display = params->p[kToneCalRowDisplay][0] >= 0.5f;
    float cx[4][6], cy[4][6];
    for (int c = 0; c < 4; ++c)
        MP_ToneCalibrateCurve(dv[c], kv[c], s, cx[c], cy[c]);
    // Taken before the first step runs, so a failed allocation leaves the target as it was.
    std::unique_ptr<float, MP_FreeDeleter> tables(static_cast<float *>(std::malloc(size_t(4) * 65536 * sizeof(float))));
    if (!tables) {
        MP_OP_ReportProgress(1.0f, 1.0f);
        return MP_OUTOFMEMORY;
    }
    std::vector<MP_CompositeStep> steps(4);
    steps[0].kernel = KernelName::MP_calcPixelColorGradation;
    steps[0].rows = [&](Params &p) {
        clearRows(p);
        for (int c = 0; c < 3; ++c)
            MP_SetCurve(p, c, cx[c], cy[c]);
        setCombo(p, 3);
    };
    steps[1].kernel = KernelName::MP_calcPixelGradationLagrange;
    steps[1].rows = [&](Params &p) {
        clearRows(p);
        MP_SetCurve(p, 0, cx[3], cy[3]);
        setCombo(p, 1);
    };
    // The four curves drawn over the result; their plot needs 3 x 3 pixels.
    steps[2].enabled = display && width >= 3 && height >= 3;
    steps[2].custom = [&](const uint16_t *, uint16_t *out, Params &) {
        float *t = tables.get();
        for (int c = 0; c < 4; ++c)
            MP_cubicSplineLUT(0, 65536, t + size_t(c) * 65536, cx[c][0], cx[c][1], cx[c][2], cx[c][3], cx[c][4],
                              cx[c][5], cy[c][0], cy[c][1], cy[c][2], cy[c][3], cy[c][4], cy[c][5]);
        auto put = [&](int x, int y, int c, uint16_t v) {
            uint16_t *px = out + (int64_t(y) * width + x) * 3;
            if (c == 3)
                px[0] = px[1] = px[2] = v;
            else
                px[c] = v;
        };
        for (int i = 0; i < 65536; ++i) {
            const float f = float(i) / 65536.0f;
            const uint16_t v = uint16_t(int(65535.0f * (0.5f + 0.5f * f)));
            // Clamping x to 1..width - 2, and y likewise below, leaves room for the five-pixel
            // cross drawn around each point, even where the spline overshoots 0..1.
            int x = int(f * float(width));
            if (x < 1)
                x = 1;
            if (x >= width - 1)
                x = width - 2;
            for (int c = 0; c < 4; ++c) {
                int y = height - int(float(height) * t[size_t(c) * 65536 + size_t(i)]) - 1;
                if (y < 1)
                    y = 1;
                if (y >= height - 1)
                    y = height - 2;
                put(x, y, c, v);
                put(x, y - 1, c, v);
                put(x - 1, y, c, v);
                put(x + 1, y, c, v);
                put(x, y + 1, c, v);
            }
        }
        return MP_SUCCESS;
    };
    steps[3].passive = true;
    steps[3].custom = [](const uint16_t *, uint16_t *, Params &) {
        MP_OP_ReportProgress(0.9f, 1.0f);
        return MP_SUCCESS;
    };
    const MP_CompositePlan plan{KernelName::MP_calcPixelToneCalibrate, kToneCalRowCombo, 0};
    const int status =
        MP_RunComposite(width, height, src, dst, srcBytesPerPixel, dstBytesPerPixel, params, plan, steps);
    MP_OP_ReportProgress(1.0f, 1.0f);
    return status;
}

MP_KernelRows MP_ToneCalibrationRows()
{
    // Within this tolerance a slider term is at most about 0.00022, below the 0.001 at which a
    // step is switched on.
    static constexpr MP_NeutralCondition kNeutralBWcorrection[] = {
        MP_InRange(0, 7, 0.4999f, 0.5001f), MP_AtMost(8, 0.001f),
    };
    static constexpr MP_KernelDeclaration declarations[] = {
        MP_KERNEL_DECLARATION(MP_calcPixelBWcorrection).neutralWhen(kNeutralBWcorrection).haloOf(MP_HaloConstant(0))
            .areas(kBWCorrRowAreas),
        MP_KERNEL_DECLARATION(MP_calcPixelToneCalibrate).haloOf(MP_HaloConstant(0)).areas(kToneCalRowAreas),
    };
    return MP_DeclarationsOf(declarations);
}
