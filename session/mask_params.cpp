/*
 * Keeps the settings of the selective painter's masks and moves them to and from QSettings groups.
 * Mask descriptions turn a type and an id or index into a slot, and the slot tables and id lists
 * at the top decide which slots exist and which are enabled. Numeric codes 1 to 13 select the
 * group that a type, paint, mask or image record uses; a record that opens a group must close it
 * again. Most tunable values are kept as positions in 0..1. Paint records lie in one flat list
 * ordered by type and slot, and take part in saving once they have been initialised or read from
 * stored keys.
 */
#include "session/mask_params.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/helper_types.h"

namespace {

// Written only by tests, on the GUI thread, before masks are created.
bool s_bAllMaskTypes = false;

// The mask ids of each type that the painter offers.
const std::vector<int> &IdList(int type)
{
    // For this type the id is also the slot index, so the gaps leave slots that exist but are not
    // enabled: 7 ids for 14 slots.
    static const std::vector<int> standard = {1, 2, 6, 8, 9, 12, 13};
    static const std::vector<int> none;
    static const std::vector<int> composite = {0, 1, 2, 3};
    static const std::vector<int> texture = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    static const std::vector<int> threeD = {0, 1};
    if (type == SePa::Standard)
        return standard;
    // With the switch off, the other three types get an empty list, so none of their ids can be
    // found and no description can name one of their slots.
    if (!s_bAllMaskTypes)
        return none;
    return type == SePa::Composite ? composite : type == SePa::Texture ? texture : type == SePa::ThreeD ? threeD : none;
}

// kind must be 0..3, as it indexes the table unchecked; BeginParamGroup ensures this with a
// remainder by 4.
QString KindWord(int kind)
{
    static const char *const words[] = {"Standard", "Composite", "Texture", "3D"};
    return QString::fromLatin1(words[kind]);
}

float Clamp01(float v)
{
    return Helper::Clamp(v, 0.0f, 1.0f);
}

// A relative value from the open group, put into 0..1; a missing, unreadable
// or not finite one (a hand-edited "nan" reads as a number) keeps v.
void ReadRel(QSettings *s, const char *key, float &v)
{
    bool ok = false;
    const float read = s->value(key, v).toFloat(&ok);
    // A finite number outside the range is not dropped but pulled to the nearer end, so a stored
    // 1.7 becomes 1.
    if (ok && std::isfinite(read))
        v = Clamp01(read);
}

// Position of v in min..max.
float RelOf(float min, float max, float v)
{
    // The inverse of a linear slider: 1.0 in 0.5..1.5 gives 0.5. min and max must differ, since
    // their difference is the divisor.
    return (v - min) / (max - min);
}

// The clamp lets callers pass values slightly over the end, as InitComposite does with its brush
// size.
SSePa_PaintValues MakeValues(float size, float opacity, float edge, float softness, float tolerance)
{
    SSePa_PaintValues v;
    v.m_fBrushSizeRel = Clamp01(size);
    v.m_fOpacityRel = Clamp01(opacity);
    v.m_fEdgeDetectRel = Clamp01(edge);
    v.m_fSoftnessRel = Clamp01(softness);
    v.m_fToleranceRel = Clamp01(tolerance);
    return v;
}

} // namespace

// The id lists are consulted at each check, so descriptions of the non-Standard types made earlier
// stop or start being valid slots as soon as this changes.
void SePa::SetAllMaskTypesForTests(bool on)
{
    s_bAllMaskTypes = on;
}

// Counts slots whether enabled or not. CSePa_PaintParams builds its list and computes its offsets
// from these numbers, so a change here shifts its records. An unknown type gives 0, which makes
// loops over its slots run zero times.
int SePa::SlotCount(int type)
{
    switch (type) {
    case Standard: return 14;
    case Composite: return 4;
    case Texture: return 16;
    case ThreeD: return 2;
    default: return 0;
    }
}

CSePa_MaskDescription::CSePa_MaskDescription(int t, int value, bool fromIndex)
{
    const int maskId = fromIndex ? IndexToId(t, value) : value;
    // A value that is not enabled leaves type and id at their defaults, so a refused description
    // is recognised through IsValidSlot rather than by an error. An index without an id arrives
    // here as -1, which is in none of the lists.
    if (sIsEnabled(t, maskId)) {
        type = t;
        id = maskId;
    }
}

bool CSePa_MaskDescription::sIsEnabled(int type, int id)
{
    if (type >= 0 && type <= 3) {
        const std::vector<int> &ids = IdList(type);
        // Limits the search to as many ids as there are slots, so an id listed beyond the last
        // slot would not count as enabled.
        const int n = std::min(int(ids.size()), SePa::SlotCount(type));
        if (std::find(ids.begin(), ids.begin() + n, id) != ids.begin() + n)
            return true;
    }
    // Each refusal is logged, so building descriptions in a loop over all slots prints a line for
    // every disabled one.
    std::cout << QString("CSePa_MaskDescription::sIsEnabled() -> Mask not enabled: %1 / %2").arg(type).arg(id).toStdString()
              << std::endl;
    return false;
}

int CSePa_MaskDescription::IndexToId(int type, int index)
{
    if (index < 0 || index >= SePa::SlotCount(type))
        return -1;
    // A Standard index is returned even when its mask is disabled: index 3 gives id 3, which
    // sIsEnabled then refuses. For the other types an index past the list gives -1.
    if (type == SePa::Standard)
        return index;
    const std::vector<int> &ids = IdList(type);
    return index < int(ids.size()) ? ids[std::size_t(index)] : -1;
}

int CSePa_MaskDescription::IdToIndex(int type, int id)
{
    // Tests the range alone, not the enabled list, so a disabled Standard id still has an index.
    // The other types must find the id in their list, and its position there is the index.
    if (type == SePa::Standard)
        return id >= 0 && id < SePa::SlotCount(type) ? id : -1;
    if (type < 0 || type > 3)
        return -1;
    const std::vector<int> &ids = IdList(type);
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

// Looks in the id list directly instead of calling sIsEnabled, which would log every disabled
// slot. Standard gives 7; an unknown type has no slots and gives 0.
int CSePa_MaskDescription::CountEnabled(int type)
{
    int n = 0;
    for (int i = 0; i < SePa::SlotCount(type); ++i) {
        const int maskId = IndexToId(type, i);
        const std::vector<int> &ids = IdList(type);
        if (maskId >= 0 && std::find(ids.begin(), ids.end(), maskId) != ids.end())
            ++n;
    }
    return n;
}

int CSePa_MaskDescription::GetEnabledCount() const
{
    return type >= 0 && type <= 3 ? int(IdList(type).size()) : 0;
}

// Asks IdToIndex, so for Standard this proves that the slot exists, not that it is enabled; the
// constructor does the enabled check.
bool CSePa_MaskDescription::IsValidSlot() const
{
    if (type == -1 || id == -1)
        return false;
    const int index = IdToIndex(type, id);
    return index >= 0 && index < SePa::SlotCount(type);
}

// The index is padded to two digits, as in Mask_Standard_06; -1 means a record without an index
// and leaves the suffix out. Stored files are found by these names, so changing the format orphans
// existing settings.
QString SSePa_ParamBase::GetGroupName(const QString &section, const QString &kind, int index)
{
    if (index == -1)
        return QString("%1_%2").arg(section, kind);
    return QString("%1_%2_%3").arg(section, kind).arg(index, 2, 10, QLatin1Char('0'));
}

// On true the group is open and the caller must call endGroup; on false nothing was opened, so the
// caller must not.
bool SSePa_ParamBase::BeginParamGroup(QSettings *settings, int code, int index)
{
    if (!settings || code < 1 || code > 13)
        return false;
    static const char *const sections[] = {"Type", "PaintParam", "Mask", "Image"};
    // Codes run in blocks of four, one block per section and one code per kind. Code 7 with index
    // 3 gives section 6 / 4 = 1 and kind 6 % 4 = 2, hence PaintParam_Texture_03.
    const QString section = QString::fromLatin1(sections[(code - 1) / 4]);
    // Code 13 starts the Image block, where the remainder is 0 and would yield Standard; images
    // belong to Composite masks, so the word is set by hand.
    const QString kind = code == 13 ? QStringLiteral("Composite") : KindWord((code - 1) % 4);
    settings->beginGroup(GetGroupName(section, kind, index));
    return true;
}

// Writes into whatever group is open; the caller opens and closes it.
void SSePa_BufferParam::Save(QSettings *settings) const
{
    settings->setValue("bOccupied", bOccupied);
}

void SSePa_BufferParam::Load(QSettings *settings, const SSePa_Version *)
{
    bOccupied = settings->value("bOccupied", bOccupied).toBool();
}

// Back to an empty, inactive mask at full intensity. The data kind and index stay, so the record
// keeps its place in the settings.
void SSePa_MaskBufferParam::Reset()
{
    bOccupied = false;
    bActive = false;
    fIntensityRel = 1.0f;
}

void SSePa_MaskBufferParam::Save(QSettings *settings) const
{
    SSePa_BufferParam::Save(settings);
    settings->setValue("bActive", bActive);
    settings->setValue("fIntensityRel", fIntensityRel);
}

// Expects the record's own group to be open and leaves it open, also after a conversion.
void SSePa_MaskBufferParam::Load(QSettings *settings, const SSePa_Version *version)
{
    SSePa_BufferParam::Load(settings, version);
    // In major version 1 the active flag and intensity of kinds 9 to 11 are read from the matching
    // Type group: 9 - 8 = 1 opens Type_Standard with the same index. Kind 12, the 3D masks, is
    // left out. The occupied flag has already been read from the record's own group.
    const bool convert = version && version->major == 1 && iDataKind >= 9 && iDataKind <= 11;
    if (convert) {
        std::cout << "SSePa_MaskBufferParam::LoadData() -> Converting saved data from V1.x to V2.x..." << std::endl;
        // Groups nest in QSettings, so the own group must be closed first, or the Type group would
        // be looked up inside it.
        settings->endGroup();
        BeginParamGroup(settings, iDataKind - 8, iIndex);
    }
    bActive = settings->value("bActive", bActive).toBool();
    ReadRel(settings, "fIntensityRel", fIntensityRel);
    // Reopens the own group so that the caller's endGroup still has its match.
    if (convert) {
        settings->endGroup();
        BeginGroup(settings);
    }
}

SSePa_MaskTypeParam::SSePa_MaskTypeParam(int kind, int index) : iTypeKind(kind), iIndex(index)
{
    SetDefaults();
}

void SSePa_MaskTypeParam::SetDefaults()
{
    // Each default is written as range and natural value, then stored as a position: zoom 1.0 in
    // 0.5..1.5 becomes 0.5, scale 1.0 in 1..10 becomes 0, and vertical distortion 0.5 in -1..1
    // becomes 0.75.
    fCOM_ZoomRel = RelOf(0.5f, 1.5f, 1.0f);
    fCOM_ScrollHRel = RelOf(-1.0f, 1.0f, 0.0f);
    fCOM_ScrollVRel = RelOf(-1.0f, 1.0f, 0.0f);
    fCOM_LuminanceRel = RelOf(0.1f, 1.9f, 1.0f);
    fCOM_AspectRel = RelOf(0.1f, 1.9f, 1.0f);
    fTXT_ScaleRel = RelOf(1.0f, 10.0f, 1.0f);
    fTXT_SpecularityRel = RelOf(1.0f, 256.0f, 1.0f);
    fTXT_LuminanceRel = RelOf(0.0f, 2.0f, 1.0f);
    fTXT_GammaRRel = fTXT_GammaGRel = fTXT_GammaBRel = RelOf(0.0f, 1.0f, 0.5f);
    fTXT_ImageStructureRel = RelOf(0.0f, 2.0f, 1.0f);
    fTXT_DistortHRel = RelOf(-1.0f, 1.0f, 0.0f);
    fTXT_DistortVRel = RelOf(-1.0f, 1.0f, 0.5f);
    fTXT_ColorSourceRel = RelOf(0.0f, 1.0f, 0.5f);
}

// Adds to SetDefaults the path, flags, sizes and texture index, which that method does not touch.
// Kind and index are kept, so the record still saves to the same group.
void SSePa_MaskTypeParam::Clear()
{
    strCOM_ImagePath.clear();
    bCOM_Tiling = false;
    bCOM_AutoAspect = false;
    iCOM_OriginalWidth = 0;
    iCOM_OriginalHeight = 0;
    iTXT_TextureIdx = -1;
    SetDefaults();
}

// Compares the relative values alone, and exactly. Records that differ just in image path, tiling,
// aspect flag, original size or texture index count as equal here.
bool SSePa_MaskTypeParam::DiffersFrom(const SSePa_MaskTypeParam &o) const
{
    return fCOM_ZoomRel != o.fCOM_ZoomRel || fCOM_ScrollHRel != o.fCOM_ScrollHRel ||
           fCOM_ScrollVRel != o.fCOM_ScrollVRel || fCOM_LuminanceRel != o.fCOM_LuminanceRel ||
           fCOM_AspectRel != o.fCOM_AspectRel || fTXT_ScaleRel != o.fTXT_ScaleRel ||
           fTXT_SpecularityRel != o.fTXT_SpecularityRel || fTXT_LuminanceRel != o.fTXT_LuminanceRel ||
           fTXT_GammaRRel != o.fTXT_GammaRRel || fTXT_GammaGRel != o.fTXT_GammaGRel ||
           fTXT_GammaBRel != o.fTXT_GammaBRel || fTXT_ImageStructureRel != o.fTXT_ImageStructureRel ||
           fTXT_DistortHRel != o.fTXT_DistortHRel || fTXT_DistortVRel != o.fTXT_DistortVRel ||
           fTXT_ColorSourceRel != o.fTXT_ColorSourceRel;
}

void SSePa_MaskTypeParam::Save(QSettings *s) const
{
    if (!BeginParamGroup(s, iTypeKind, iIndex))
        return;
    // Kind 2 is Composite and 3 is Texture, matching the codes of BeginParamGroup. Kinds 1 and 4
    // have nothing to store and write no keys.
    if (iTypeKind == 2) {
        s->setValue("strCOM_ImagePath", strCOM_ImagePath);
        s->setValue("bCOM_Tiling", bCOM_Tiling);
        s->setValue("bCOM_AutoAspect", bCOM_AutoAspect);
        s->setValue("iCOM_OriginalWidth", iCOM_OriginalWidth);
        s->setValue("iCOM_OriginalHeight", iCOM_OriginalHeight);
        s->setValue("fCOM_ZoomRel", fCOM_ZoomRel);
        s->setValue("fCOM_ScrollHRel", fCOM_ScrollHRel);
        s->setValue("fCOM_ScrollVRel", fCOM_ScrollVRel);
        s->setValue("fCOM_LuminanceRel", fCOM_LuminanceRel);
        s->setValue("fCOM_AspectRel", fCOM_AspectRel);
    } else if (iTypeKind == 3) {
        s->setValue("iTXT_TextureIdx", iTXT_TextureIdx);
        s->setValue("fTXT_ScaleRel", fTXT_ScaleRel);
        s->setValue("fTXT_SpecularityRel", fTXT_SpecularityRel);
        s->setValue("fTXT_LuminanceRel", fTXT_LuminanceRel);
        s->setValue("fTXT_GammaRRel", fTXT_GammaRRel);
        s->setValue("fTXT_GammaGRel", fTXT_GammaGRel);
        s->setValue("fTXT_GammaBRel", fTXT_GammaBRel);
        s->setValue("fTXT_ImageStructureRel", fTXT_ImageStructureRel);
        s->setValue("fTXT_DistortHRel", fTXT_DistortHRel);
        s->setValue("fTXT_DistortVRel", fTXT_DistortVRel);
        s->setValue("fTXT_ColorSourceRel", fTXT_ColorSourceRel);
    }
    s->endGroup();
}

void SSePa_MaskTypeParam::Load(QSettings *s, const SSePa_Version *)
{
    if (!BeginParamGroup(s, iTypeKind, iIndex))
        return;
    if (iTypeKind == 2) {
        strCOM_ImagePath = s->value("strCOM_ImagePath", strCOM_ImagePath).toString();
        bCOM_Tiling = s->value("bCOM_Tiling", bCOM_Tiling).toBool();
        bCOM_AutoAspect = s->value("bCOM_AutoAspect", bCOM_AutoAspect).toBool();
        // A negative stored size becomes 0, the same value that Clear sets.
        iCOM_OriginalWidth = std::max(0, s->value("iCOM_OriginalWidth", iCOM_OriginalWidth).toInt());
        iCOM_OriginalHeight = std::max(0, s->value("iCOM_OriginalHeight", iCOM_OriginalHeight).toInt());
        ReadRel(s, "fCOM_ZoomRel", fCOM_ZoomRel);
        ReadRel(s, "fCOM_ScrollHRel", fCOM_ScrollHRel);
        ReadRel(s, "fCOM_ScrollVRel", fCOM_ScrollVRel);
        ReadRel(s, "fCOM_LuminanceRel", fCOM_LuminanceRel);
        ReadRel(s, "fCOM_AspectRel", fCOM_AspectRel);
    } else if (iTypeKind == 3) {
        iTXT_TextureIdx = s->value("iTXT_TextureIdx", iTXT_TextureIdx).toInt();
        // An index outside -1..1023 falls back to -1, the value Clear gives a record without a
        // texture.
        if (iTXT_TextureIdx < -1 || iTXT_TextureIdx > 1023)
            iTXT_TextureIdx = -1;
        ReadRel(s, "fTXT_ScaleRel", fTXT_ScaleRel);
        ReadRel(s, "fTXT_SpecularityRel", fTXT_SpecularityRel);
        ReadRel(s, "fTXT_LuminanceRel", fTXT_LuminanceRel);
        ReadRel(s, "fTXT_GammaRRel", fTXT_GammaRRel);
        ReadRel(s, "fTXT_GammaGRel", fTXT_GammaGRel);
        ReadRel(s, "fTXT_GammaBRel", fTXT_GammaBRel);
        ReadRel(s, "fTXT_ImageStructureRel", fTXT_ImageStructureRel);
        ReadRel(s, "fTXT_DistortHRel", fTXT_DistortHRel);
        ReadRel(s, "fTXT_DistortVRel", fTXT_DistortVRel);
        ReadRel(s, "fTXT_ColorSourceRel", fTXT_ColorSourceRel);
    }
    s->endGroup();
}

SSePa_PaintValues SSePa_PaintValues::InitCommon()
{
    // Brush sizes are given on a scale of 1..100 and mapped to 0..1: (50.01 - 1) / 99 is about
    // 0.495.
    return MakeValues((50.01f - 1.0f) / 99.0f, 0.5f, 0.5f, 0.5f, 0.5f);
}

SSePa_PaintValues SSePa_PaintValues::InitRedeyes()
{
    return MakeValues((15.01f - 1.0f) / 99.0f, 0.75f, 0.0f, 0.5f, 0.505f);
}

SSePa_PaintValues SSePa_PaintValues::InitBeauty()
{
    return MakeValues((75.01f - 1.0f) / 99.0f, 0.5f, 0.65f, 1.0f, 0.5f);
}

SSePa_PaintValues SSePa_PaintValues::InitComposite()
{
    // 99.01 / 99 is slightly above 1; MakeValues clamps it to exactly 1.
    return MakeValues((100.01f - 1.0f) / 99.0f, 1.0f, 0.5f, 0.75f, 0.5f);
}

void SSePa_PaintValues::Save(QSettings *s) const
{
    s->setValue("m_bRayCastEnabled", m_bRayCastEnabled);
    s->setValue("m_bPickLuminanceEnabled", m_bPickLuminanceEnabled);
    s->setValue("m_fBrushSizeRel", m_fBrushSizeRel);
    s->setValue("m_fOpacityRel", m_fOpacityRel);
    s->setValue("m_fEdgeDetectRel", m_fEdgeDetectRel);
    s->setValue("m_fSoftnessRel", m_fSoftnessRel);
    s->setValue("m_fToleranceRel", m_fToleranceRel);
}

// A missing key keeps the present value. The numbers are taken without the range check of ReadRel;
// GetBrushSettings limits opacity, edge, softness and tolerance when they are used.
void SSePa_PaintValues::Load(QSettings *s, const SSePa_Version *)
{
    m_bRayCastEnabled = s->value("m_bRayCastEnabled", m_bRayCastEnabled).toBool();
    m_bPickLuminanceEnabled = s->value("m_bPickLuminanceEnabled", m_bPickLuminanceEnabled).toBool();
    m_fBrushSizeRel = s->value("m_fBrushSizeRel", m_fBrushSizeRel).toFloat();
    m_fOpacityRel = s->value("m_fOpacityRel", m_fOpacityRel).toFloat();
    m_fEdgeDetectRel = s->value("m_fEdgeDetectRel", m_fEdgeDetectRel).toFloat();
    m_fSoftnessRel = s->value("m_fSoftnessRel", m_fSoftnessRel).toFloat();
    m_fToleranceRel = s->value("m_fToleranceRel", m_fToleranceRel).toFloat();
}

CSePa_PaintParam::CSePa_PaintParam(int code, int index, const SSePa_PaintValues &defaultValues)
    : iCode(code), iIndex(index), values(defaultValues), defaults(defaultValues)
{
}

// Clearing bInitialised also keeps Save from writing the record. The brush range shrinks to the
// single size 2 until Init is called.
void CSePa_PaintParam::Reset()
{
    bInitialised = false;
    iBrushMin = 2;
    iBrushMax = 2;
    values = defaults;
}

// Sets the brush range and leaves the values alone, so settings loaded earlier survive. A scale of
// 0.5 gives a maximum of 512; the lower limit of 2 keeps the maximum from falling below iBrushMin.
void CSePa_PaintParam::Init(float scale)
{
    iBrushMin = 2;
    iBrushMax = Helper::Clamp(Helper::Round(scale * 1024.0f), 2, 1024);
    bInitialised = true;
    std::cout << "CSePa_PaintParam::Init() -> Brush size: " << iBrushMin << " - " << iBrushMax << std::endl;
}

void CSePa_PaintParam::SetBrushSizeRel(float t)
{
    std::cout << "CSePa_PaintParam::SetBrushSizeRel() -> " << t << std::endl;
    values.m_fBrushSizeRel = Clamp01(t);
}

SSePa_BrushSettings CSePa_PaintParam::GetBrushSettings() const
{
    SSePa_BrushSettings b;
    b.iPickSource = values.m_bPickLuminanceEnabled ? 2 : 1;
    b.iStampMode = values.m_bRayCastEnabled ? 1 : 2;
    b.iBrushSize = Helper::FromRelative(iBrushMin, iBrushMax, values.m_fBrushSizeRel);
    // The factor is 1 / 1024, so a brush of 512 pixels gives 0.5. It is taken from the whole pixel
    // size, not from the stored relative value, which refers to iBrushMin..iBrushMax.
    b.fBrushSizeRel = Clamp01(float(b.iBrushSize) * 0.0009765625f);
    b.fOpacity = Clamp01(values.m_fOpacityRel);
    b.fEdgeDetect = Clamp01(values.m_fEdgeDetectRel);
    b.fSoftness = Clamp01(values.m_fSoftnessRel);
    b.fTolerance = Clamp01(values.m_fToleranceRel);
    return b;
}

void CSePa_PaintParam::Save(QSettings *settings) const
{
    // The order matters: an uninitialised record must return before BeginParamGroup is called, or
    // its group would stay open and the next one would nest inside it.
    if (!bInitialised || !BeginParamGroup(settings, iCode, iIndex))
        return;
    values.Save(settings);
    settings->endGroup();
}

void CSePa_PaintParam::Load(QSettings *settings, const SSePa_Version *version)
{
    if (!BeginParamGroup(settings, iCode, iIndex))
        return;
    values.Load(settings, version);
    // A record read from the file is saved again, also when the painter is
    // not opened before the next save (which would initialise it).
    if (!settings->childKeys().isEmpty())
        bInitialised = true;
    // Closed last, because childKeys above lists the keys of the group that is open.
    settings->endGroup();
}

CSePa_PaintParams::CSePa_PaintParams()
{
    // 14 + 4 + 16 + 2 = 36 slots plus one fallback record at the end.
    m_Records.reserve(37);
    for (int type = 0; type < 4; ++type) {
        for (int i = 0; i < SePa::SlotCount(type); ++i) {
            SSePa_PaintValues d = SSePa_PaintValues::InitCommon();
            if (type == SePa::Standard && i == 12)
                d = SSePa_PaintValues::InitRedeyes();
            else if (type == SePa::Standard && i == 13)
                d = SSePa_PaintValues::InitBeauty();
            else if (type == SePa::Composite)
                d = SSePa_PaintValues::InitComposite();
            // Codes 5 to 8 are the PaintParam block of BeginParamGroup. Get depends on this order,
            // type by type and slot by slot.
            m_Records.emplace_back(5 + type, i, d);
        }
    }
    // Code 0 is refused by BeginParamGroup, so this record is never stored. It must stay last, as
    // InitAll and ResetAll leave out the last entry.
    m_Records.emplace_back(0, -1, SSePa_PaintValues::InitCommon());
}

CSePa_PaintParam &CSePa_PaintParams::Get(const CSePa_MaskDescription &description)
{
    if (!description.IsValidSlot())
        return Fallback();
    // Skips the slots of all earlier types: Texture index 3 is record 14 + 4 + 3 = 21.
    std::size_t offset = 0;
    for (int t = 0; t < description.type; ++t)
        offset += std::size_t(SePa::SlotCount(t));
    return m_Records[offset + std::size_t(description.Index())];
}

void CSePa_PaintParams::InitAll(float scale)
{
    // Writing i + 1 < size instead of subtracting from the unsigned size avoids a wrap to a huge
    // number if the list were empty.
    for (std::size_t i = 0; i + 1 < m_Records.size(); ++i)
        m_Records[i].Init(scale);
}

void CSePa_PaintParams::ResetAll()
{
    for (std::size_t i = 0; i + 1 < m_Records.size(); ++i)
        m_Records[i].Reset();
}

void CSePa_PaintParams::Save(QSettings *settings) const
{
    // Records of disabled masks are not written. The IndexToId test comes first so that a slot
    // without an id is dropped before a description is built, which would log a refusal.
    for (const CSePa_PaintParam &r : m_Records)
        if (r.iCode >= 5 && CSePa_MaskDescription::IndexToId(r.iCode - 5, r.iIndex) >= 0 &&
            CSePa_MaskDescription(r.iCode - 5, r.iIndex, true).IsValidSlot())
            r.Save(settings);
}

// Disabled masks are skipped, so their records keep the values they had even when the file holds a
// group for them.
void CSePa_PaintParams::Load(QSettings *settings, const SSePa_Version *version)
{
    for (CSePa_PaintParam &r : m_Records)
        if (r.iCode >= 5 && CSePa_MaskDescription(r.iCode - 5, r.iIndex, true).IsValidSlot())
            r.Load(settings, version);
}

QString SePa_ProjectFileName(const QString &folder)
{
    return folder + "/" + "SelectivePainter.ini";
}

// The slot is padded to two digits: prefix Mask and slot 6 give Mask06.dat in the folder.
QString SePa_BufferFileName(const QString &folder, const QString &prefix, int slot)
{
    return QString("%1/%2%3.dat").arg(folder, prefix).arg(slot, 2, 10, QLatin1Char('0'));
}
