// The value record of the RAW adjustment: 78 float values, each the
// relative position 0..1 inside its descriptor's range, two flags, and a
// header naming the profile it belongs to. Its first 80 slots, the value
// block, are what the RAW development chain and the series development
// receive. QtCore only; plain data without locks.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

class QSettings;

// The 80 consecutive 32-bit slots handed to the development, in this order:
// 68 float values (enumerators 0..67), the auto-fit flag, ten FX values
// (fog, highlights, sepia, grain, Gauss blur, aura, ND top, bottom, left,
// right) and the panorama flag.
struct SRawModuleValueBlock
{
    float afValues[68];
    int32_t iAutoFit;
    float afFx[10];
    int32_t iPanorama;
};
static_assert(sizeof(SRawModuleValueBlock) == 80 * 4, "the value block is 80 slots of 32 bits");
static_assert(offsetof(SRawModuleValueBlock, iAutoFit) == 68 * 4, "auto-fit is slot 68");
static_assert(offsetof(SRawModuleValueBlock, iPanorama) == 79 * 4, "panorama is slot 79");

struct SRawModuleData
{
    enum EValueFloat : int
    {
        eWHITEBALANCE_TEMPERATURE, eWHITEBALANCE_RED, eWHITEBALANCE_GREEN, eWHITEBALANCE_BLUE,
        eDENOISE_QUALITY, eDENOISE_NOISE, eDENOISE_COLOR, eDENOISE_COLORCLOUDS, eDENOISE_BANDING,
        eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN,
        eCOLORBALANCE_CR, eCOLORBALANCE_MG, eCOLORBALANCE_YB, eCOLORBALANCE_WHITE, eCOLORBALANCE_WHITE_CR,
        eCOLORBALANCE_WHITE_MG, eCOLORBALANCE_WHITE_YB, eCOLORBALANCE_BLACK, eCOLORBALANCE_BLACK_CR,
        eCOLORBALANCE_BLACK_MG, eCOLORBALANCE_BLACK_YB,
        eEXPOSE_BRILLIANCE, eEXPOSE_GAMMA, eEXPOSE_DYN_BRIGHTNESS, eEXPOSE_CONTRAST, eEXPOSE_SHADOWS,
        eEXPOSE_LIGHTS, eEXPOSE_BLACKPOINT, eEXPOSE_WHITEPOINT,
        eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS, eDETAIL_CLARITY_MIDTONES, eDETAIL_CLARITY_LIGHTS,
        eDETAIL_MICRODETAIL, eDETAIL_MICRODETAIL_SHADOWS, eDETAIL_MICRODETAIL_MIDTONES, eDETAIL_MICRODETAIL_LIGHTS,
        eCOLOR_CA_GREEN, eCOLOR_CA_BLUE, eCOLOR_CA_RED, eCOLOR_ABERRATION, eCOLOR_DYNAMIC, eCOLOR_INTENSITY,
        eCOLOR_SHADOWS, eCOLOR_LIGHTS,
        ePALETTE_RED, ePALETTE_ORANGE, ePALETTE_YELLOW, ePALETTE_GREEN, ePALETTE_CYAN, ePALETTE_BLUE,
        ePALETTE_PURPLE, ePALETTE_MAGENTA,
        eDISTORTION_VIGNETTE, eDISTORTION_LENS, eDISTORTION_ROTATE, eDISTORTION_VERTICAL, eDISTORTION_HORIZONTAL,
        eDISTORTION_ZOOM, eDISTORTION_TRAPEZH, eDISTORTION_TRAPEZV, eDISTORTION_STRETCHV, eDISTORTION_STRETCHH,
        eDISTORTION_ASPECT, eDISTORTION_SCROLLH, eDISTORTION_SCROLLV,
        eFX_FOG, eFX_HIGHLIGHTS, eFX_GAUSS_BLUR, eFX_AURA, eFX_SEPIA, eFX_GRAIN,
        eFX_ND_TOP, eFX_ND_BOTTOM, eFX_ND_LEFT, eFX_ND_RIGHT,
        eVALUE_FLOAT_COUNT
    };
    enum EValueBool : int
    {
        eDISTORTION_AUTOFIT,
        ePANORAMA_MODE,
        eVALUE_BOOL_COUNT
    };

    SRawModuleValueBlock block;
    QString strName;
    QString strHash;
    int iVersionMajor;
    int iVersionMinor;

    SRawModuleData() { Reset(); }

    void Reset();

    // The slot of a value; null for a number outside the enumeration.
    float *FloatSlot(int value);
    const float *FloatSlot(int value) const;
    int32_t *BoolSlot(int value);
    const int32_t *BoolSlot(int value) const;

    // The value clamped to [0, 1] (a flag as true when non-zero); no value
    // for a number outside the enumeration.
    std::optional<float> GetFloatValue(int value) const;
    std::optional<bool> GetBoolValue(int value) const;
    // Stores the value clamped to [0, 1] (a non-finite one as 0); false for
    // a number outside the enumeration.
    bool SetFloatValue(int value, float v);
    bool SetBoolValue(int value, bool on);

    static QString GetFloatName(int value);
    static QString GetBoolName(int value);

    // Every float value and both flags agree; the header plays no part.
    bool IsEqual(const SRawModuleData &other) const;
    // The check of a loaded profile against its file's hash.
    bool IsValid(const QString &hash) const;

    void Store(QSettings *settings) const;
    void Restore(QSettings *settings, const SRawModuleData *defaults);
    void WriteToSettings(EValueFloat value, QSettings *settings) const;
    void WriteToSettings(EValueBool value, QSettings *settings) const;
    void ReadFromSettings(EValueFloat value, QSettings *settings, const SRawModuleData *defaults);
    void ReadFromSettings(EValueBool value, QSettings *settings, const SRawModuleData *defaults);
};
