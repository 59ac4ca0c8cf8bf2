// The RAW development chain.
#include "exposure/raw_adjust_chain.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_settings.h"
#include "engine/image_utils.h"
#include "engine/kernel_names.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/run_kernel.h"
#include "exposure/exposure_services.h"

namespace {

using D = SRawModuleData;

constexpr float kNeutralTolerance = 0.001f;
constexpr float kTemperatureNeutral = 0.34814814f;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The engine's luminance weights for the chain's runs.
void applyWeights(const SRawChainWeights *weights)
{
    if (onGuiThread())
        ExposureApplyLuminanceWeights();
    else if (weights && weights->bCaptured)
        MP_UI_SetLuminanceWeights(weights->r, weights->g, weights->b);
}

class Values
{
public:
    explicit Values(const SRawModuleValueBlock &block) { m_data.block = block; }
    float operator()(D::EValueFloat value) const { return m_data.GetFloatValue(value).value_or(0.0f); }
    bool flag(D::EValueBool value) const { return m_data.GetBoolValue(value).value_or(false); }
    bool off(D::EValueFloat value, float neutral = 0.5f) const
    {
        return std::fabs((*this)(value) - neutral) >= kNeutralTolerance;
    }

private:
    D m_data;
};

// Parameter rows.
void curve(Params *p, int row, const float y[6])
{
    for (int i = 0; i < 6; ++i) {
        p->p[row][2 * i] = 0.2f * float(i);
        p->p[row][2 * i + 1] = y[i];
    }
}
void curve1(Params *p, int row)
{
    const float ones[6] = {1, 1, 1, 1, 1, 1};
    curve(p, row, ones);
}
void combo(Params *p, int row)
{
    p->p[row][0] = 0.0f;
    p->p[row][1] = 100.0f;
}
void cleared(Params *p, int row)
{
    for (float &v : p->p[row])
        v = 0.0f;
}
void colour(Params *p, int row, float r, float g, float b)
{
    p->p[row][2] = r;
    p->p[row][3] = g;
    p->p[row][4] = b;
}
void pair(Params *p, int row, float a, float b)
{
    p->p[row][0] = a;
    p->p[row][1] = b;
}
void line(Params *p, int row, float x1, float y1, float x2, float y2)
{
    p->p[row][0] = x1;
    p->p[row][1] = y1;
    p->p[row][2] = x2;
    p->p[row][3] = y2;
}

// Clarity and micro detail: above 0.25 the strength rises twice as fast
// from 0, below it is the value itself.
float detailStrength(float c) { return c > 0.25f ? (c - 0.25f) * 2.0f : c; }

void toneCurve(Params *p, int row, float s, float m, float l)
{
    const float y[6] = {s, s + m / 4.0f, m + s / 4.0f, m + l / 4.0f, l + m / 4.0f, l};
    float clampedY[6];
    for (int i = 0; i < 6; ++i)
        clampedY[i] = y[i] < 0.0f ? 0.0f : (y[i] > 1.0f ? 1.0f : y[i]);
    curve(p, row, clampedY);
}

struct Step
{
    const char *kernel;
    float weight;       // share of the progress estimate
    float spanFactor;   // of the span the step's weight gives
    std::function<void(Params *)> fill;
    bool brilliance = false;
    bool reapplyWeightsAfter = false;
};

} // namespace

SRawChainWeights SRawChainWeights::Capture()
{
    SRawChainWeights w;
    ExposureApplyLuminanceWeights();
    MP_UI_GetLuminanceWeights(&w.r, &w.g, &w.b);
    w.bCaptured = true;
    return w;
}

bool IsRAWGeometryActive(const SRawModuleValueBlock &block)
{
    const Values v(block);
    if (std::fabs(v(D::eDISTORTION_LENS) - 0.5f) >= 0.0001f || std::fabs(v(D::eDISTORTION_ROTATE) - 0.5f) >= 0.0001f)
        return true;
    for (D::EValueFloat e : {D::eDISTORTION_VERTICAL, D::eDISTORTION_HORIZONTAL, D::eDISTORTION_ZOOM,
                             D::eDISTORTION_TRAPEZH, D::eDISTORTION_TRAPEZV, D::eDISTORTION_STRETCHV,
                             D::eDISTORTION_STRETCHH, D::eDISTORTION_ASPECT, D::eDISTORTION_SCROLLH,
                             D::eDISTORTION_SCROLLV})
        if (v.off(e))
            return true;
    return false;
}

void FillRAWGeometryRows(const SRawModuleValueBlock &block, Params *p)
{
    const Values v(block);
    p->p[0][0] = v(D::eDISTORTION_LENS);
    p->p[1][0] = v(D::eDISTORTION_VERTICAL);
    p->p[2][0] = v(D::eDISTORTION_HORIZONTAL);
    p->p[3][0] = v(D::eDISTORTION_ROTATE);
    p->p[4][0] = v(D::eDISTORTION_ZOOM) - 0.5f;
    p->p[5][0] = v(D::eDISTORTION_ASPECT);
    pair(p, 6, v(D::eDISTORTION_SCROLLH), v(D::eDISTORTION_SCROLLV));
    pair(p, 7, 0.5f, 0.5f);
    p->p[8][0] = v.flag(D::eDISTORTION_AUTOFIT) ? 1.0f : 0.0f;
    p->p[9][0] = 1.0f - v(D::eDISTORTION_TRAPEZH);
    p->p[9][1] = 1.0f - v(D::eDISTORTION_TRAPEZV);
    p->p[9][2] = 1.0f - v(D::eDISTORTION_STRETCHV);
    p->p[9][3] = 1.0f - v(D::eDISTORTION_STRETCHH);
}

int CalcRAWAdjustOnBuffer(SRawModuleValueBlock block, int seriesWidth, int seriesHeight, int width, int height,
                          const uint16_t *source, uint16_t *target, int progressStage, float progressBase,
                          float progressSpan, float progressTotal, const SRawChainWeights *weights)
{
    MP_UI_ResetProgress();
    if (!source || !target || width <= 0 || height <= 0)
        return 0;
    const double stamp = MP_GetTime();
    const int debug = MP_UI_GetDebugOutput();
    MP_UI_SetDebugOutput(0);
    const size_t bytes = size_t(width) * size_t(height) * 6u;
    if (source != target)
        std::memcpy(target, source, bytes);
    const Values v(block);
    const int panorama = MP_UI_GetPanoramaMode();
    MP_UI_SetPanoramaMode(v.flag(D::ePANORAMA_MODE) ? 1 : 0);

    // The preview scaling factor: the buffer's larger side against the series'.
    const float psf = MP_UI_CalcPreviewScalingFactor(seriesWidth, seriesHeight, width, height);
    const float q = v(D::eDENOISE_QUALITY);
    const float qualityWeight = 3.0f * q + 0.1f;
    const float quality = std::min(q + 0.001f, 1.0f);
    std::vector<Step> steps;
    const auto add = [&](bool active, Step step) {
        if (active)
            steps.push_back(std::move(step));
    };
    // Every step's rows, in the order of the chain.
    add(v.off(D::eDENOISE_COLOR, 0.0f), {KernelName::MP_calcPixelDeNoiseColor, 341.2f, 1.0f, [&](Params *p) {
            p->p[0][0] = 1.0f;
            p->p[1][0] = v(D::eDENOISE_COLOR);
            curve1(p, 2), combo(p, 3), cleared(p, 4);
        }});
    if (v.off(D::eDENOISE_NOISE, 0.0f)) {
        const float w = qualityWeight * 995.8f;
        for (int pass = 0; pass < 2; ++pass)
            steps.push_back({KernelName::MP_calcPixelDeNoiseLumHD, w * (pass == 0 ? 0.75f : 0.25f), 1.0f,
                             [&, pass](Params *p) {
                                 const float strength = std::pow(v(D::eDENOISE_NOISE), 1.2f) * std::sqrt(psf);
                                 p->p[0][0] = pass == 0 ? strength : strength * 0.33333f;
                                 p->p[1][0] = pass == 0 ? quality : quality * 0.5f;
                                 curve1(p, 2), combo(p, 3), cleared(p, 4);
                             }});
    }
    add(v.off(D::eDENOISE_COLORCLOUDS, 0.0f), {KernelName::MP_calcPixelColorClouds, 1285.4f, 1.0f, [&](Params *p) {
            p->p[0][0] = 0.5f;
            p->p[1][0] = v(D::eDENOISE_COLORCLOUDS);
            curve1(p, 2), combo(p, 3), cleared(p, 4);
        }});
    add(v.off(D::eDENOISE_BANDING, 0.0f), {KernelName::MP_calcPixelDeNoiseBanding, 1360.8f, 1.0f, [&](Params *p) {
            p->p[0][0] = 1.0f;
            p->p[1][0] = v(D::eDENOISE_BANDING);
            curve1(p, 2), combo(p, 3), cleared(p, 4);
        }});
    if (v.off(D::eDENOISE_SMOOTH, 0.0f))
        for (int pass = 0; pass < 2; ++pass)
            steps.push_back({KernelName::MP_calcPixelLocalContrast, 1050.1f * 0.5f, 1.0f, [&](Params *p) {
                                 p->p[0][0] = 0.1f;
                                 p->p[1][0] = 0.25f - 0.1875f * std::pow(v(D::eDENOISE_SMOOTH), 0.75f);
                                 curve1(p, 2), combo(p, 3), cleared(p, 4);
                             }});
    add(v.off(D::eDENOISE_HOTPIXEL, 0.0f), {KernelName::MP_calcPixelDeNoiseMedian, 208.7f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eDENOISE_HOTPIXEL);
            const float y[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
            curve(p, 1, y), combo(p, 2), cleared(p, 3);
        }});
    add(v.off(D::eWHITEBALANCE_TEMPERATURE, kTemperatureNeutral),
        {KernelName::MP_calcPixelColorTemperature, 24.7f, 1.0f, [&](Params *p) {
             p->p[0][0] = v(D::eWHITEBALANCE_TEMPERATURE);
             curve1(p, 1), combo(p, 2), cleared(p, 3);
         }});
    {
        const float r = v(D::eWHITEBALANCE_RED), g = v(D::eWHITEBALANCE_GREEN), b = v(D::eWHITEBALANCE_BLUE);
        const bool differ = std::fabs(r - g) >= kNeutralTolerance || std::fabs(r - b) >= kNeutralTolerance ||
                            std::fabs(g - b) >= kNeutralTolerance;
        add(differ, {KernelName::MP_calcPixelWhitebalance, 14.5f, 1.0f, [=](Params *p) {
                colour(p, 0, r, g, b);
                combo(p, 1), cleared(p, 2);
            }});
    }
    add(v.off(D::eCOLOR_CA_GREEN) || v.off(D::eCOLOR_CA_BLUE) || v.off(D::eCOLOR_CA_RED),
        {KernelName::MP_calcPixelChromaticZoom, 130.0f, 1.0f, [&](Params *p) {
             p->p[0][0] = v(D::eCOLOR_CA_GREEN);
             p->p[1][0] = v(D::eCOLOR_CA_BLUE);
             p->p[2][0] = v(D::eCOLOR_CA_RED);
             p->p[3][0] = 0.0f;
             pair(p, 4, 0.5f, 0.5f);
             combo(p, 5), cleared(p, 6);
         }});
    add(v.off(D::eCOLOR_ABERRATION, 0.0f), {KernelName::MP_calcPixelChromaticAberration, 660.1f, 1.0f, [&](Params *p) {
            p->p[0][0] = 0.4f;
            p->p[1][0] = v(D::eCOLOR_ABERRATION);
            combo(p, 2), cleared(p, 3);
        }});
    add(v.off(D::eCOLORBALANCE_CR) || v.off(D::eCOLORBALANCE_MG) || v.off(D::eCOLORBALANCE_YB),
        {KernelName::MP_calcPixelColorBalance, 17.7f, 1.0f, [&](Params *p) {
             p->p[0][0] = (v(D::eCOLORBALANCE_CR) - 0.5f) * 0.5f + 0.5f;
             p->p[1][0] = (v(D::eCOLORBALANCE_MG) - 0.5f) * 0.5f + 0.5f;
             p->p[2][0] = (v(D::eCOLORBALANCE_YB) - 0.5f) * 0.5f + 0.5f;
             combo(p, 3), cleared(p, 4);
         }});
    {
        const D::EValueFloat bw[8] = {D::eCOLORBALANCE_WHITE,    D::eCOLORBALANCE_WHITE_CR, D::eCOLORBALANCE_WHITE_MG,
                                      D::eCOLORBALANCE_WHITE_YB, D::eCOLORBALANCE_BLACK,    D::eCOLORBALANCE_BLACK_CR,
                                      D::eCOLORBALANCE_BLACK_MG, D::eCOLORBALANCE_BLACK_YB};
        bool any = false;
        for (D::EValueFloat e : bw)
            any = any || v.off(e);
        add(any, {KernelName::MP_calcPixelBWcorrection, 138.6f, 1.0f, [&, bw](Params *p) {
                for (int i = 0; i < 8; ++i)
                    p->p[i][0] = v(bw[i]);
                combo(p, 8), cleared(p, 9);
            }});
    }
    add(v.off(D::eEXPOSE_BRILLIANCE, 0.0f), {KernelName::MP_calcPixelWeighedBW, 16.8f, 1.0f,
                                             [&](Params *p) {
                                                 const float l = MP_UI_GetAverageLuminance(float(width), float(height),
                                                                                           target);
                                                 p->p[0][0] = v(D::eEXPOSE_BRILLIANCE) * std::pow(l, 1.5f);
                                                 combo(p, 1), cleared(p, 2);
                                             },
                                             true});
    add(v.off(D::eFX_HIGHLIGHTS, 0.0f), {KernelName::MP_calcPixelHighlightRecover, 131.0f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eFX_HIGHLIGHTS);
            p->p[1][0] = 1.0f;
            p->p[2][0] = 1.0f;
            combo(p, 3), cleared(p, 4);
        }});
    add(v.off(D::eEXPOSE_GAMMA) || v.off(D::eEXPOSE_CONTRAST),
        {KernelName::MP_calcPixelBasicTools, 72.9f, 1.0f, [&](Params *p) {
             p->p[0][0] = 0.5f;
             p->p[1][0] = v(D::eEXPOSE_CONTRAST);
             p->p[2][0] = (v(D::eEXPOSE_GAMMA) - 0.5f) * 0.5f + 0.5f;
             curve1(p, 3), combo(p, 4), cleared(p, 5);
         }});
    add(v.off(D::eEXPOSE_DYN_BRIGHTNESS), {KernelName::MP_calcPixelDynamicLuminance, 110.5f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eEXPOSE_DYN_BRIGHTNESS);
            p->p[1][0] = 0.0f;
            pair(p, 2, 0.0f, std::fabs(v(D::eEXPOSE_DYN_BRIGHTNESS) - 0.5f) * 200.0f);
            cleared(p, 3);
        }});
    add(v.off(D::eEXPOSE_LIGHTS) || v.off(D::eEXPOSE_SHADOWS),
        {KernelName::MP_calcPixelLightShadow, 62.4f, 1.0f, [&](Params *p) {
             p->p[0][0] = 1.0f;
             p->p[1][0] = 0.0f;
             p->p[2][0] = v(D::eEXPOSE_LIGHTS);
             p->p[3][0] = v(D::eEXPOSE_SHADOWS);
             combo(p, 4), cleared(p, 5);
         }});
    {
        Step bwPoint{KernelName::MP_calcPixelmanualbwpoint, 9.4f, 1.0f, [&](Params *p) {
                         p->p[0][0] = v(D::eEXPOSE_BLACKPOINT);
                         p->p[1][0] = v(D::eEXPOSE_WHITEPOINT);
                         combo(p, 2), cleared(p, 3);
                     }};
        bwPoint.reapplyWeightsAfter = true;
        if (v.off(D::eEXPOSE_BLACKPOINT, 0.0f) || v.off(D::eEXPOSE_WHITEPOINT, 1.0f))
            steps.push_back(bwPoint);
        else if (!steps.empty())
            steps.back().reapplyWeightsAfter = true;
    }
    add(v.off(D::eDETAIL_CLARITY, 0.25f), {KernelName::MP_calcPixelLocalContrast, 845.1f, 1.0f, [&](Params *p) {
            p->p[0][0] = 1.0f;
            p->p[1][0] = detailStrength(v(D::eDETAIL_CLARITY));
            toneCurve(p, 2, v(D::eDETAIL_CLARITY_SHADOWS), v(D::eDETAIL_CLARITY_MIDTONES), v(D::eDETAIL_CLARITY_LIGHTS));
            combo(p, 3), cleared(p, 4);
        }});
    add(v.off(D::eDETAIL_MICRODETAIL, 0.25f), {KernelName::MP_calcPixelLocalContrast, 496.2f, 1.0f, [&](Params *p) {
            p->p[0][0] = 0.1f;
            p->p[1][0] = detailStrength(v(D::eDETAIL_MICRODETAIL));
            toneCurve(p, 2, v(D::eDETAIL_MICRODETAIL_SHADOWS), v(D::eDETAIL_MICRODETAIL_MIDTONES),
                      v(D::eDETAIL_MICRODETAIL_LIGHTS));
            combo(p, 3), cleared(p, 4);
        }});
    add(v.off(D::eCOLOR_DYNAMIC), {KernelName::MP_calcPixelColorVibrance, 65.8f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eCOLOR_DYNAMIC);
            curve1(p, 1), combo(p, 2), cleared(p, 3);
        }});
    add(v.off(D::eCOLOR_INTENSITY), {KernelName::MP_calcPixelColorIntensity, 35.4f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eCOLOR_INTENSITY);
            curve1(p, 1), combo(p, 2), cleared(p, 3);
        }});
    {
        bool any = false;
        for (int e = D::ePALETTE_RED; e <= D::ePALETTE_MAGENTA; ++e)
            any = any || v.off(D::EValueFloat(e));
        add(any, {KernelName::MP_calcPixelColorPalette, 149.1f, 1.0f, [&](Params *p) {
                for (int i = 0; i < 8; ++i)
                    p->p[i][0] = v(D::EValueFloat(D::ePALETTE_RED + i));
                combo(p, 8), cleared(p, 9);
            }});
    }
    add(v.off(D::eCOLOR_LIGHTS) || v.off(D::eCOLOR_SHADOWS),
        {KernelName::MP_calcPixelColorLightShadow, 32.8f, 1.0f, [&](Params *p) {
             p->p[0][0] = v(D::eCOLOR_LIGHTS);
             p->p[1][0] = v(D::eCOLOR_SHADOWS);
             combo(p, 2), cleared(p, 3);
         }});
    add(v.off(D::eDISTORTION_VIGNETTE), {KernelName::MP_calcPixelVignette, 68.4f, 1.0f, [&](Params *p) {
            const float x = 2.0f * (v(D::eDISTORTION_VIGNETTE) - 0.5f);
            const float sign = x < 0.0f ? -1.0f : (x > 0.0f ? 1.0f : 0.0f);
            p->p[0][0] = 0.5f + 0.35f * sign * std::pow(std::fabs(x), 1.5f);
            p->p[1][0] = 0.0f;
            p->p[2][0] = 1.0f;
            pair(p, 3, 0.5f, 0.5f);
            colour(p, 4, 1.0f, 1.0f, 1.0f);
            combo(p, 5), cleared(p, 6);
        }});
    add(IsRAWGeometryActive(block), {KernelName::MP_calcPixelRAWGeometry, 361.2f, 1.0f,
                                     [&](Params *p) { FillRAWGeometryRows(block, p); }});
    add(v.off(D::eFX_FOG, 0.0f), {KernelName::MP_calcPixelReduceFog, 219.5f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eFX_FOG);
            combo(p, 1), cleared(p, 2);
        }});
    add(v.off(D::eFX_GAUSS_BLUR, 0.0f), {KernelName::MP_calcPixelGaussSmooth, 181.7f, 0.5f, [&](Params *p) {
            p->p[0][0] = std::pow(v(D::eFX_GAUSS_BLUR), 1.5f);
            pair(p, 1, 0.0f, v(D::eFX_GAUSS_BLUR) * 100.0f);
            cleared(p, 2);
        }});
    add(v.off(D::eFX_AURA, 0.0f), {KernelName::MP_calcPixelGaussAura, 211.5f, 0.5f, [&](Params *p) {
            p->p[0][0] = 0.2f;
            p->p[1][0] = v(D::eFX_AURA);
            p->p[2][0] = 0.2f * v(D::eFX_AURA);
            combo(p, 3), cleared(p, 4);
        }});
    add(v.off(D::eFX_SEPIA, 0.0f), {KernelName::MP_calcPixelSepia, 10.2f, 1.0f, [&](Params *p) {
            const float s = v(D::eFX_SEPIA);
            const float y[6] = {s, s, s, s, s, s};
            curve(p, 0, y);
            colour(p, 1, 237.0f / 255.0f, 192.0f / 255.0f, 120.0f / 255.0f);
            combo(p, 2), cleared(p, 3);
        }});
    add(v.off(D::eFX_GRAIN, 0.0f), {KernelName::MP_calcPixelAddGrain, 41.9f, 1.0f, [&](Params *p) {
            p->p[0][0] = v(D::eFX_GRAIN);
            p->p[1][0] = 0.0f;
            curve1(p, 2), combo(p, 3), cleared(p, 4);
        }});
    const struct
    {
        D::EValueFloat value;
        float x1, y1, x2, y2;
    } nd[4] = {{D::eFX_ND_TOP, 0.25f, 1.0f, 0.75f, 1.0f},
               {D::eFX_ND_BOTTOM, 0.25f, 0.0f, 0.75f, 0.0f},
               {D::eFX_ND_LEFT, 1.0f, 0.25f, 1.0f, 0.75f},
               {D::eFX_ND_RIGHT, 0.0f, 0.25f, 0.0f, 0.75f}};
    for (const auto &g : nd)
        add(v.off(g.value), {KernelName::MP_calcPixelTiltGamma, 37.3f, 1.0f, [&, g](Params *p) {
                p->p[0][0] = v(g.value);
                p->p[1][0] = 0.0f;
                line(p, 2, g.x1, g.y1, g.x2, g.y2);
                combo(p, 3), cleared(p, 4);
            }});
    // The weights are applied again after the last ND gradient's place.
    if (!steps.empty())
        steps.back().reapplyWeightsAfter = true;
    add(v.off(D::eDENOISE_SHARPEN, 0.0f), {KernelName::MP_calcPixelHDLumSharpen, qualityWeight * 678.6f, 1.0f,
                                           [&](Params *p) {
                                               p->p[0][0] = v(D::eDENOISE_SHARPEN) * std::sqrt(psf);
                                               p->p[1][0] = quality;
                                               curve1(p, 2), combo(p, 3), cleared(p, 4);
                                           }});

    float total = 0.0f;
    for (const Step &s : steps)
        total += s.weight;

    int failed = 0;
    if (!steps.empty()) {
        std::unique_ptr<Params> params(new Params);
        std::memset(params.get(), 0, sizeof(Params));
        params->loopstep = MP_UI_GetLoopstep();
        MP_UI_GetLuminanceWeights(&params->lumr, &params->lumg, &params->lumb);
        params->previewscalingfactor = psf;
        params->kernel_exponent = MP_UI_GetKernelExponent();
        applyWeights(weights);
        const float divisor = progressTotal != 0.0f ? progressTotal : 1.0f;
        float done = 0.0f;
        for (const Step &s : steps) {
            s.fill(params.get());
            const float offset = progressBase + done / total / divisor;
            const float span = s.weight / total * progressSpan * s.spanFactor;
            uint16_t *before = nullptr;
            if (s.brilliance)
                before = static_cast<uint16_t *>(std::malloc(bytes));
            if (before)
                std::memcpy(before, target, bytes);
            const int status = MP_RunKernel(s.kernel, width, height, target, target, 6, 6, params.get(),
                                            progressStage, offset, span);
            if (status != MP_SUCCESS) {
                ++failed;
                std::printf("CalcRAWAdjustOnBuffer: kernel %s failed with status %d\n", s.kernel, status);
            }
            if (before) {
                // The brilliance result blends in by the root of its value.
                const uint32_t a = uint32_t(std::sqrt(v(D::eEXPOSE_BRILLIANCE)) * 16384.0f);
                const size_t count = size_t(width) * size_t(height) * 3u;
                for (size_t i = 0; i < count; ++i)
                    target[i] = uint16_t((uint32_t(before[i]) * (16384u - a) + uint32_t(target[i]) * a) >> 14);
                std::free(before);
            }
            done += s.weight;
            if (s.reapplyWeightsAfter)
                applyWeights(weights);
        }
    }

    MP_UI_RaiseProgress(1.0f);
    MP_UI_SetDebugOutput(debug);
    if (debug)
        std::printf("CalcRAWAdjustOnBuffer: %.4f ms\n", MP_GetElapsedTime(stamp));
    MP_UI_SetPanoramaMode(panorama);
    return failed;
}
