// Engine start and release: settings, texture table, shared lookup tables,
// the colour-wheel and Mandelbrot pictures, zoom weights and alignment presets.
#include "engine/engine_init.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/area_weighting.h"
#include "engine/create_mask_buffer.h"
#include "engine/engine_buffers.h"
#include "engine/engine_settings.h"
#include "engine/kernel_dispatcher.h"
#include "engine/lookup_tables.h"
#include "engine/mp_types.h"
#include "engine/params.h"
#include "engine/pixel_math.h"
#include "engine/stencil_color_table.h"
#include "engine/views/brush_stamp.h"
#include "engine/views/option_previews.h"

namespace {

// The core's path buffer: 2047 characters and a terminator. Written by
// MP_UI_Init on the GUI thread at start-up.
char g_texturesFolder[2048] = "";

MP_AlignSettings makePreset(int q)
{
    static const float scrollRadius[4] = {0.06f, 0.1f, 0.16f, 0.24f};
    static const int geneticLevels[4] = {4, 5, 6, 7};
    static const int translationLimit[4] = {20, 30, 40, 50};
    static const int pyramidLimit[4] = {20, 30, 60, 90};
    static const float zoomPercent[4] = {0.08f, 0.1f, 0.12f, 0.15f};
    static const int zoomSteps[4] = {10, 20, 30, 40};
    static const int zoomCenterSteps[4] = {2, 3, 4, 5};
    static const float rotateMaxAngle[4] = {4.0f, 5.0f, 6.0f, 7.0f};
    static const int rotateAngleSteps[4] = {8, 10, 12, 14};
    static const int rotateCenterSteps[4] = {1, 2, 3, 4};
    static const int sampling[4] = {80, 100, 100, 100};

    MP_AlignSettings s{};
    s.quality = q;
    s.jobMode = 1;
    s.minMatch = 0.5f;
    s.rotationSearchFlag = 0;
    s.zoomSearchFlag = 0;
    s.zoomSearchFlag2 = 0;
    s.minImprovement = 0.001f;
    s.maxInitialMismatch = 0.99f;
    s.scrollSampling = 37;
    s.innerTranslationEqualLimit = 2147483647;
    s.convergenceThreshold = 0.002f;
    s.scrollRadius = scrollRadius[q];
    s.geneticLevels = geneticLevels[q];
    s.translationEqualLimit = translationLimit[q];
    s.pyramidTranslationEqualLimit = pyramidLimit[q];
    s.zoomPercent = zoomPercent[q];
    s.zoomSteps = zoomSteps[q];
    s.zoomCenterSteps = zoomCenterSteps[q];
    s.rotateMaxAngle = rotateMaxAngle[q];
    s.rotateAngleSteps = rotateAngleSteps[q];
    s.rotateCenterSteps = rotateCenterSteps[q];
    s.zoomSampling = sampling[q];
    s.rotateSampling = sampling[q];
    s.thresholdSampling1 = sampling[q];
    s.thresholdSampling2 = sampling[q];
    return s;
}

// Written by MP_UI_SetAlignQuality between calculations; read by the alignment.
MP_AlignSettings g_align = makePreset(1);

void printAlignSettings(const MP_AlignSettings &s)
{
    const char *dashes36 = "------------------------------------";
    std::printf("%s \r\n", dashes36);
    std::printf("Align Quality: %d\r\n", s.quality);
    std::printf("---------------- \r\n");
    std::printf("MP_align_scroll_radius: %f\r\n", double(s.scrollRadius));
    std::printf("MP_align_scroll_abtastrate: %d\r\n", s.scrollSampling);
    std::printf("\r\n");
    std::printf("MP_align_zoom_percent: %f\r\n", double(s.zoomPercent));
    std::printf("MP_align_zoom_steps: %d\r\n", s.zoomSteps);
    std::printf("MP_align_zoom_centersteps: %d\r\n", s.zoomCenterSteps);
    std::printf("MP_align_zoom_abtastrate: %d\r\n", s.zoomSampling);
    std::printf("\r\n");
    std::printf("MP_align_rotate_maxangle: %f\r\n", double(s.rotateMaxAngle));
    std::printf("MP_align_rotate_anglesteps: %d\r\n", s.rotateAngleSteps);
    std::printf("MP_align_rotate_centersteps: %d\r\n", s.rotateCenterSteps);
    std::printf("MP_align_rotate_abtastrate: %d\r\n", s.rotateSampling);
    std::printf("%s \r\n", dashes36);
    std::fflush(stdout);
}

void fillFloatTables()
{
    const float ln2 = std::log(2.0f);
    for (int i = 0; i < MP_TABLE_SIZE; ++i) {
        const float x = float(i) / 65535.0f;
        MP_expTable[i] = std::exp(-x);
        MP_sqrtTable[i] = std::sqrt(x);
        MP_sqrt4Table[i] = std::sqrt(std::sqrt(x));
        MP_log2Table[i] = std::log(1.0f + x) / ln2;
    }
    // log2(1) = 0 would be a zero divisor for the tone mapping readers.
    MP_log2Table[0] = 0.001f;
}

void fillClampTable()
{
    for (int i = -MP_TABLE_SIZE; i < MP_TABLE_SIZE; ++i)
        MP_clampTable[i] = int16_t(i < -32767 ? -32767 : (i > 32767 ? 32767 : i));
}

void buildColorWheelImage()
{
    for (int j = 0; j < MP_COLORWHEEL_SIZE; ++j) {
        for (int i = 0; i < MP_COLORWHEEL_SIZE; ++i) {
            float r, g, b;
            MP_UI_ColorWheelPosToRGB(float(i) / 80.0f, float(j) / 80.0f, &r, &g, &b);
            uint16_t *p = MP_colorWheelImage + (j * MP_COLORWHEEL_SIZE + i) * 3;
            p[0] = uint16_t(r * 65535.0f);
            p[1] = uint16_t(g * 65535.0f);
            p[2] = uint16_t(b * 65535.0f);
        }
    }
}

// The rows of the Mandelbrot record the start picture sets (the others stay 0:
// zoom 1, no areas).
enum { kMandelbrotRowIterations = 0, kMandelbrotRowColourOffset = 2, kMandelbrotRowPosition = 3,
       kMandelbrotRowTint = 4, kMandelbrotRowCombo = 5 };

int renderMandelbrot()
{
    std::unique_ptr<Params> params(new Params());  // value-initialised: all zero
    params->p[kMandelbrotRowIterations][0] = 0.0241f;  // 256 iterations
    params->p[kMandelbrotRowColourOffset][0] = 0.25f;
    float *position = params->p[kMandelbrotRowPosition];
    position[0] = 0.5f;  // x
    position[1] = 0.5f;  // y
    float *tint = params->p[kMandelbrotRowTint];
    tint[2] = 0.5f;  // r
    tint[3] = 0.7f;  // g
    tint[4] = 0.7f;  // b
    params->p[kMandelbrotRowCombo][1] = 100.0f;  // opacity in %
    // In place: source and destination are the same picture.
    return MP_UI_ExecuteKernelCPU(KernelName::MP_calcPixelMandelbrot, MP_MANDELBROT_SIZE, MP_MANDELBROT_SIZE,
                                  MP_mandelbrotImage, MP_mandelbrotImage, 6, 6, params.get(), -1, 0.0f, 0.0f);
}

} // namespace

const char *MP_GetTexturesFolder()
{
    return g_texturesFolder;
}

int MP_UI_Init(const char *texturesFolder, int threadCount)
{
    // 1. Path: longer paths are cut to the buffer.
    if (texturesFolder) {
        std::strncpy(g_texturesFolder, texturesFolder, sizeof(g_texturesFolder) - 1);
        g_texturesFolder[sizeof(g_texturesFolder) - 1] = '\0';
    } else {
        g_texturesFolder[0] = '\0';
    }
    MP_SetThreadCountInternal(threadCount);  // < 1 becomes 1
    MP_UI_StartTimer();
    MP_SetSettingsInitValues();
    MP_UI_SetAlignQuality(1);
    MP_freeGeometryBuffers();
    MP_InitTextureTable();
    fillFloatTables();
    fillClampTable();
    MP_StencilInitColorTable();
    MP_UI_CalcZoomTable(1);
    buildColorWheelImage();
    return renderMandelbrot();
}

void MP_UI_ReleaseAll()
{
    MP_UI_FreeBuffer();
    MP_UI_FreeAllTextures();
    MP_freeGeometryBuffers();
    MP_UI_FreePreviewOverlay();
    MP_UI_ReleaseCreateMaskBuffer();
    MP_UI_FreeMaskBuffers();
}

void MP_UI_CalcZoomTable(int kind)
{
    if (MP_UI_GetDebugOutput()) {
        std::printf("MP_UI_CalcZoomTable: %d\r\n", kind);
        std::fflush(stdout);
    }
    const float pi = 3.14159265f;
    for (int i = 0; i < MP_TABLE_SIZE; ++i) {
        const float t = float(i) / 65535.0f;
        const float d = t - 0.5f;
        const float sign = d > 0.0f ? 1.0f : (d < 0.0f ? -1.0f : 0.0f);
        const float a = 2.0f * std::fabs(d);
        float w;
        switch (kind) {
        case 1: w = t; break;
        case 2: w = (sign * std::sqrt(a) + 1.0f) / 2.0f; break;
        case 3: w = (sign * std::pow(a, 0.333f) + 1.0f) / 2.0f; break;
        case 4: w = (std::sin(d * pi) + 1.0f) / 2.0f; break;
        case 5: w = (std::sin(sign * std::sqrt(a) * pi / 2.0f) + 1.0f) / 2.0f; break;
        case 6: w = (std::sin(sign * std::pow(a, 0.333f) * pi / 2.0f) + 1.0f) / 2.0f; break;
        default: w = 0.0f; break;
        }
        w = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
        MP_zoomTable[i] = int32_t(MP_Weight14(w));
    }
}

int MP_UI_SetAlignQuality(int quality)
{
    if (quality < 0 || quality > 3)
        quality = 1;
    g_align = makePreset(quality);
    if (MP_UI_GetDebugOutput())
        printAlignSettings(g_align);
    return MP_SUCCESS;
}

const MP_AlignSettings &MP_GetAlignSettings()
{
    return g_align;
}
