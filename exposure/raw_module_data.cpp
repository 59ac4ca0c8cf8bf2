// The RAW adjustment value record and its settings storage.
#include "exposure/raw_module_data.h"

#include <QSettings>
#include <QVariant>

#include <cmath>
#include <cstdio>

#include "engine/helper_types.h"
#include "exposure/raw_module_content_registry.h"

namespace {

// Maps value numbers to slots of the value block and moves the values to and from QSettings.
// FloatSlot and BoolSlot hold the mapping and its range check; getters, setters and the settings
// functions all go through them. Store and Restore walk the whole enumeration, but the registry's
// active lists decide which keys are touched, so those lists must be filled first. The name tables
// are indexed by enumerator and their strings serve as storage keys: table and enumeration must
// change order together, and a renamed entry no longer finds values saved under the old key.
const char *const kFloatNames[SRawModuleData::eVALUE_FLOAT_COUNT] = {
    "eWHITEBALANCE_TEMPERATURE", "eWHITEBALANCE_RED", "eWHITEBALANCE_GREEN", "eWHITEBALANCE_BLUE",
    "eDENOISE_QUALITY", "eDENOISE_NOISE", "eDENOISE_COLOR", "eDENOISE_COLORCLOUDS", "eDENOISE_BANDING",
    "eDENOISE_SMOOTH", "eDENOISE_HOTPIXEL", "eDENOISE_SHARPEN",
    "eCOLORBALANCE_CR", "eCOLORBALANCE_MG", "eCOLORBALANCE_YB", "eCOLORBALANCE_WHITE", "eCOLORBALANCE_WHITE_CR",
    "eCOLORBALANCE_WHITE_MG", "eCOLORBALANCE_WHITE_YB", "eCOLORBALANCE_BLACK", "eCOLORBALANCE_BLACK_CR",
    "eCOLORBALANCE_BLACK_MG", "eCOLORBALANCE_BLACK_YB",
    "eEXPOSE_BRILLIANCE", "eEXPOSE_GAMMA", "eEXPOSE_DYN_BRIGHTNESS", "eEXPOSE_CONTRAST", "eEXPOSE_SHADOWS",
    "eEXPOSE_LIGHTS", "eEXPOSE_BLACKPOINT", "eEXPOSE_WHITEPOINT",
    "eDETAIL_CLARITY", "eDETAIL_CLARITY_SHADOWS", "eDETAIL_CLARITY_MIDTONES", "eDETAIL_CLARITY_LIGHTS",
    "eDETAIL_MICRODETAIL", "eDETAIL_MICRODETAIL_SHADOWS", "eDETAIL_MICRODETAIL_MIDTONES",
    "eDETAIL_MICRODETAIL_LIGHTS",
    "eCOLOR_CA_GREEN", "eCOLOR_CA_BLUE", "eCOLOR_CA_RED", "eCOLOR_ABERRATION", "eCOLOR_DYNAMIC",
    "eCOLOR_INTENSITY", "eCOLOR_SHADOWS", "eCOLOR_LIGHTS",
    "ePALETTE_RED", "ePALETTE_ORANGE", "ePALETTE_YELLOW", "ePALETTE_GREEN", "ePALETTE_CYAN", "ePALETTE_BLUE",
    "ePALETTE_PURPLE", "ePALETTE_MAGENTA",
    "eDISTORTION_VIGNETTE", "eDISTORTION_LENS", "eDISTORTION_ROTATE", "eDISTORTION_VERTICAL",
    "eDISTORTION_HORIZONTAL", "eDISTORTION_ZOOM", "eDISTORTION_TRAPEZH", "eDISTORTION_TRAPEZV",
    "eDISTORTION_STRETCHV", "eDISTORTION_STRETCHH", "eDISTORTION_ASPECT", "eDISTORTION_SCROLLH",
    "eDISTORTION_SCROLLV",
    "eFX_FOG", "eFX_HIGHLIGHTS", "eFX_GAUSS_BLUR", "eFX_AURA", "eFX_SEPIA", "eFX_GRAIN",
    "eFX_ND_TOP", "eFX_ND_BOTTOM", "eFX_ND_LEFT", "eFX_ND_RIGHT",
};
const char *const kBoolNames[SRawModuleData::eVALUE_BOOL_COUNT] = {"eDISTORTION_AUTOFIT", "ePANORAMA_MODE"};
// Marks a header without a profile. IsValid rejects it as a name, so no real profile can use this
// text.
const char kEmpty[] = "___EMPTY___";
const char kUnknown[] = "___UNKNOWN___";

// Where each FX enumerator (68..77) lies in the FX slots: sepia and grain
// stand before Gauss blur and aura there.
const int kFxSlot[10] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 9};

// A value to store: clamped to [0, 1]; a non-finite one is no position at all.
float clamped(float v) { return std::isfinite(v) ? Helper::Clamp(v, 0.0f, 1.0f) : 0.0f; }

// The slash puts the values in a QSettings group of their own, apart from the Header keys.
QString key(const char *name) { return QStringLiteral("Param/") + QLatin1String(name); }

bool isActive(const QList<int> &list, int value) { return list.contains(value); }

} // namespace

// The constructor relies on this to initialise the block and both version numbers, so a new plain
// field needs its line here. Zero is the low end of a value's range, not necessarily its neutral
// position: the geometry values are declared neutral at 0.5.
void SRawModuleData::Reset()
{
    for (float &v : block.afValues)
        v = 0.0f;
    for (float &v : block.afFx)
        v = 0.0f;
    block.iAutoFit = 0;
    block.iPanorama = 0;
    strName = QLatin1String(kEmpty);
    strHash = QLatin1String(kEmpty);
    iVersionMajor = 1;
    iVersionMinor = 0;
}

float *SRawModuleData::FloatSlot(int value)
{
    // The cast to const selects the const overload; without it this function would call itself
    // forever. Dropping const again is sound because the object here is not const.
    return const_cast<float *>(static_cast<const SRawModuleData *>(this)->FloatSlot(value));
}

const float *SRawModuleData::FloatSlot(int value) const
{
    if (value < 0 || value >= eVALUE_FLOAT_COUNT)
        return nullptr;
    if (value < eFX_FOG)
        return &block.afValues[value];
    // Enumerator and slot order differ here. eFX_GAUSS_BLUR is 70, so index 2 gives afFx[4], while
    // eFX_SEPIA is 72, so index 4 gives afFx[2].
    return &block.afFx[kFxSlot[value - eFX_FOG]];
}

int32_t *SRawModuleData::BoolSlot(int value)
{
    return const_cast<int32_t *>(static_cast<const SRawModuleData *>(this)->BoolSlot(value));
}

const int32_t *SRawModuleData::BoolSlot(int value) const
{
    if (value == eDISTORTION_AUTOFIT)
        return &block.iAutoFit;
    if (value == ePANORAMA_MODE)
        return &block.iPanorama;
    return nullptr;
}

// Clamps on reading too, because the block is public and can be written without SetFloatValue. The
// slot itself keeps its raw content.
std::optional<float> SRawModuleData::GetFloatValue(int value) const
{
    const float *slot = FloatSlot(value);
    if (!slot)
        return std::nullopt;
    return clamped(*slot);
}

std::optional<bool> SRawModuleData::GetBoolValue(int value) const
{
    const int32_t *slot = BoolSlot(value);
    if (!slot)
        return std::nullopt;
    return *slot != 0;
}

// A false result means only that the number is unknown; a value that had to be clamped still
// returns true.
bool SRawModuleData::SetFloatValue(int value, float v)
{
    float *slot = FloatSlot(value);
    if (!slot)
        return false;
    *slot = clamped(v);
    return true;
}

// Flags are stored as exactly 0 or 1, though BoolSlot gives direct access and GetBoolValue accepts
// any non-zero content as true.
bool SRawModuleData::SetBoolValue(int value, bool on)
{
    int32_t *slot = BoolSlot(value);
    if (!slot)
        return false;
    *slot = on ? 1 : 0;
    return true;
}

QString SRawModuleData::GetFloatName(int value)
{
    if (value < 0 || value >= eVALUE_FLOAT_COUNT)
        return QLatin1String(kUnknown);
    return QLatin1String(kFloatNames[value]);
}

QString SRawModuleData::GetBoolName(int value)
{
    if (value < 0 || value >= eVALUE_BOOL_COUNT)
        return QLatin1String(kUnknown);
    return QLatin1String(kBoolNames[value]);
}

// Compares what the getters return, so raw slots of 1.5 and 1.0 both count as 1.0. The optionals
// are dereferenced unchecked because the loop bounds keep each number inside the enumeration.
bool SRawModuleData::IsEqual(const SRawModuleData &other) const
{
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
        if (!Helper::FloatEqual(*GetFloatValue(i), *other.GetFloatValue(i)))
            return false;
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
        if (*GetBoolValue(i) != *other.GetBoolValue(i))
            return false;
    return true;
}

// Checks name, hash and major version in that order and reports just the first failure. A freshly
// reset record already fails on its name.
bool SRawModuleData::IsValid(const QString &hash) const
{
    if (strName == QLatin1String(kEmpty)) {
        std::printf("strName isn't valid: %s\n", qPrintable(strName));
        return false;
    }
    if (strHash != hash) {
        std::printf("strHash isn't valid: %s\n", qPrintable(strHash));
        return false;
    }
    if (iVersionMajor <= 0) {
        std::printf("iVersionMajor isn't valid: %d\n", iVersionMajor);
        return false;
    }
    return true;
}

// The header is written unconditionally, the values only when active. A key skipped here is not
// removed, so an older entry for it stays in the settings.
void SRawModuleData::Store(QSettings *settings) const
{
    if (!settings)
        return;
    settings->setValue(QStringLiteral("Header/iVersionMajor"), iVersionMajor);
    settings->setValue(QStringLiteral("Header/iVersionMinor"), iVersionMinor);
    settings->setValue(QStringLiteral("Header/strName"), strName);
    settings->setValue(QStringLiteral("Header/strHash"), strHash);
    std::printf("SRawModuleData::Store() -> File: %s\n", qPrintable(settings->fileName()));
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
        WriteToSettings(EValueFloat(i), settings);
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
        WriteToSettings(EValueBool(i), settings);
}

void SRawModuleData::Restore(QSettings *settings, const SRawModuleData *defaults)
{
    // Resetting first means a null settings pointer leaves an empty record, not the previous one.
    // It also means defaults must be a different object, or its values would be wiped before they
    // are read.
    Reset();
    if (!settings)
        return;
    // The fallback is 0, not the 1 that Reset sets, so a file without a version header fails
    // IsValid.
    iVersionMajor = settings->value(QStringLiteral("Header/iVersionMajor"), 0).toInt();
    iVersionMinor = settings->value(QStringLiteral("Header/iVersionMinor"), 0).toInt();
    strName = settings->value(QStringLiteral("Header/strName"), QLatin1String(kEmpty)).toString();
    strHash = settings->value(QStringLiteral("Header/strHash"), QLatin1String(kEmpty)).toString();
    std::printf("SRawModuleData::Restore() -> File: %s\n", qPrintable(settings->fileName()));
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
        ReadFromSettings(EValueFloat(i), settings, defaults);
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
        ReadFromSettings(EValueBool(i), settings, defaults);
}

void SRawModuleData::WriteToSettings(EValueFloat value, QSettings *settings) const
{
    const std::optional<float> v = GetFloatValue(value);
    // An empty optional means the number is outside the enumeration, so this test also guards the
    // name table lookups below.
    if (!settings || !v)
        return;
    if (isActive(SRawModuleContentRegistry::Instance().activeFloatValues, value))
        settings->setValue(key(kFloatNames[value]), QVariant::fromValue(*v));
    else
        std::printf("  SRawModuleData::WriteToSettings() -> Skipping unused value '%s'.\n", kFloatNames[value]);
}

void SRawModuleData::WriteToSettings(EValueBool value, QSettings *settings) const
{
    const std::optional<bool> v = GetBoolValue(value);
    if (!settings || !v)
        return;
    if (isActive(SRawModuleContentRegistry::Instance().activeBoolValues, value))
        settings->setValue(key(kBoolNames[value]), QVariant::fromValue(*v));
    else
        std::printf("  SRawModuleData::WriteToSettings() -> Skipping unused value '%s'.\n", kBoolNames[value]);
}

void SRawModuleData::ReadFromSettings(EValueFloat value, QSettings *settings, const SRawModuleData *defaults)
{
    // Must come before any use of kFloatNames, which is indexed without a check of its own.
    if (!FloatSlot(value))
        return;
    const std::optional<float> d = defaults ? defaults->GetFloatValue(value) : std::nullopt;
    const float fallback = d.value_or(0.0f);
    float result = fallback;
    // An inactive value takes the default even if the settings hold a key for it.
    if (settings && isActive(SRawModuleContentRegistry::Instance().activeFloatValues, value)) {
        const QVariant stored = settings->value(key(kFloatNames[value]));
        bool ok = false;
        // When the key is missing, ok stays false and the default wins. With a default of 0.5, a
        // stored 1.7 becomes 1.0 and a stored "abc" becomes 0.5.
        const float v = stored.isValid() ? stored.toFloat(&ok) : fallback;
        // A missing, non-numeric or non-finite value is no position: the default.
        result = ok && std::isfinite(v) ? Helper::Clamp(v, 0.0f, 1.0f) : fallback;
    } else {
        std::printf("  SRawModuleData::ReadFromSettings() -> Skipping unused value '%s' -> Using default.\n",
                    kFloatNames[value]);
    }
    *FloatSlot(value) = result;
}

void SRawModuleData::ReadFromSettings(EValueBool value, QSettings *settings, const SRawModuleData *defaults)
{
    if (!BoolSlot(value))
        return;
    const std::optional<bool> d = defaults ? defaults->GetBoolValue(value) : std::nullopt;
    bool result = d.value_or(false);
    if (settings && isActive(SRawModuleContentRegistry::Instance().activeBoolValues, value)) {
        const QVariant stored = settings->value(key(kBoolNames[value]));
        // Only a missing key keeps the default. Conversion has no failure check here: QVariant
        // reads text as true unless it is empty, "0" or "false".
        if (stored.isValid())
            result = stored.toBool();
    } else {
        std::printf("  SRawModuleData::ReadFromSettings() -> Skipping unused value '%s' -> Using default.\n",
                    kBoolNames[value]);
    }
    *BoolSlot(value) = result ? 1 : 0;
}
