// The selective painter's mask descriptions and parameter records: which mask
// slots exist and are enabled, the per-buffer records (occupied, active,
// intensity), the per-mask paint settings and the brush settings made from
// them, with their INI groups in the painter's project file.
#pragma once

#include <QSettings>
#include <QString>

#include <vector>

namespace SePa {
enum EMaskType { Standard = 0, Composite = 1, Texture = 2, ThreeD = 3 };
// Slots per mask type: 14, 4, 16, 2; 0 for any other type.
int SlotCount(int type);
// Tests only: also offers Composite ids 0..3, Texture ids 0..15 and 3D ids
// 0 and 1. Set before any mask container is created (GUI thread).
void SetAllMaskTypesForTests(bool on);
} // namespace SePa

// Names one mask slot by type and mask id; {-1, -1} when nothing (or a mask
// that is not enabled) is named.
class CSePa_MaskDescription
{
public:
    int type = -1;
    int id = -1;

    CSePa_MaskDescription() = default;
    // From (type, slot index) when fromIndex, else from (type, mask id).
    CSePa_MaskDescription(int type, int value, bool fromIndex = false);

    static bool sIsEnabled(int type, int id);
    static int IndexToId(int type, int index);
    static int IdToIndex(int type, int id);
    static int CountEnabled(int type);
    static int sGetSlotCount(int type) { return SePa::SlotCount(type); }

    int GetSlotCount() const { return SePa::SlotCount(type); }
    int GetEnabledCount() const;
    int Index() const { return IdToIndex(type, id); }
    bool IsValidSlot() const;
    bool operator==(const CSePa_MaskDescription &o) const { return type == o.type && id == o.id; }
    bool operator!=(const CSePa_MaskDescription &o) const { return !(*this == o); }
};

// Major and minor number of a project file.
struct SSePa_Version
{
    int major = 2;
    int minor = 0;
};

// Group naming shared by all records.
struct SSePa_ParamBase
{
    virtual ~SSePa_ParamBase() = default;
    // "%1_%2" for index -1, else "%1_%2_%3" with the index as two digits.
    static QString GetGroupName(const QString &section, const QString &kind, int index);
    // Opens the group of the code (1..13) and index; false, touching nothing,
    // for any other code. The caller closes a group it got with endGroup().
    static bool BeginParamGroup(QSettings *settings, int code, int index);
};

struct SSePa_BufferParam : SSePa_ParamBase
{
    int iDataKind = 0;
    int iIndex = -1;
    bool bOwnParams = true;
    bool bOccupied = false;

    SSePa_BufferParam() = default;
    SSePa_BufferParam(int kind, int index, bool ownParams) : iDataKind(kind), iIndex(index), bOwnParams(ownParams) {}

    bool BeginGroup(QSettings *settings, int code = 0) const
    {
        return BeginParamGroup(settings, code == 0 ? iDataKind : code, iIndex);
    }
    virtual void Reset() { bOccupied = false; }
    // Keys go into the group the caller has opened.
    virtual void Save(QSettings *settings) const;
    virtual void Load(QSettings *settings, const SSePa_Version *version);
};

struct SSePa_MaskBufferParam : SSePa_BufferParam
{
    bool bActive = false;
    float fIntensityRel = 1.0f;

    using SSePa_BufferParam::SSePa_BufferParam;
    void Reset() override;
    void Save(QSettings *settings) const override;
    // Version 1 kept "bActive" and "fIntensityRel" in the mask's Type group.
    void Load(QSettings *settings, const SSePa_Version *version) override;
};

// The settings of one mask type slot: the composite image's path, tiling,
// aspect and placement (Composite), the texture and its look (Texture). Kind
// 1 Standard, 2 Composite, 3 Texture, 4 the record shared by the 3D slots.
// Relative values are positions 0..1 in their ranges.
struct SSePa_MaskTypeParam : SSePa_ParamBase
{
    int iTypeKind = 1;
    int iIndex = -1;
    int iVersion = 1;
    QString strCOM_ImagePath;
    bool bCOM_Tiling = false;
    bool bCOM_AutoAspect = false;
    int iCOM_OriginalWidth = 0;
    int iCOM_OriginalHeight = 0;
    float fCOM_ZoomRel = 0.5f;
    float fCOM_ScrollHRel = 0.5f;
    float fCOM_ScrollVRel = 0.5f;
    float fCOM_LuminanceRel = 0.5f;
    float fCOM_AspectRel = 0.5f;
    int iTXT_TextureIdx = -1;
    float fTXT_ScaleRel = 0.0f;
    float fTXT_SpecularityRel = 0.0f;
    float fTXT_LuminanceRel = 0.5f;
    float fTXT_GammaRRel = 0.5f;
    float fTXT_GammaGRel = 0.5f;
    float fTXT_GammaBRel = 0.5f;
    float fTXT_ImageStructureRel = 0.5f;
    float fTXT_DistortHRel = 0.5f;
    float fTXT_DistortVRel = 0.75f;
    float fTXT_ColorSourceRel = 0.5f;

    SSePa_MaskTypeParam(int kind = 1, int index = -1);
    // Every relative value at the position of its default.
    void SetDefaults();
    // Path, flags, size and texture emptied, then the defaults.
    void Clear();
    // Any of the fifteen relative values differs (exactly).
    bool DiffersFrom(const SSePa_MaskTypeParam &other) const;
    // The record's "Type" group: COM keys for Composite, TXT keys for
    // Texture, none for the others. Load keeps the current value of a
    // missing key.
    void Save(QSettings *settings) const;
    void Load(QSettings *settings, const SSePa_Version *version);
};

// The saved part of a paint parameter record.
struct SSePa_PaintValues
{
    bool m_bRayCastEnabled = false;
    bool m_bPickLuminanceEnabled = false;
    float m_fBrushSizeRel = 0.0f;
    float m_fOpacityRel = 0.0f;
    float m_fEdgeDetectRel = 0.0f;
    float m_fSoftnessRel = 0.0f;
    float m_fToleranceRel = 0.0f;

    static SSePa_PaintValues InitCommon();
    static SSePa_PaintValues InitRedeyes();
    static SSePa_PaintValues InitBeauty();
    static SSePa_PaintValues InitComposite();

    void Save(QSettings *settings) const;
    // Missing keys keep the current value.
    void Load(QSettings *settings, const SSePa_Version *version);
};

// What the brush, pick and fill routines take.
struct SSePa_BrushSettings
{
    int iPickSource = 1;  // 1 colour, 2 luminance
    int iStampMode = 2;   // 1 ray cast, 2 fill
    int iBrushSize = 2;   // pixels
    float fBrushSizeRel = 0.0f;
    float fOpacity = 0.0f;
    float fEdgeDetect = 0.0f;
    float fSoftness = 0.0f;
    float fTolerance = 0.0f;
};

class CSePa_PaintParam : public SSePa_ParamBase
{
public:
    int iCode = 0;
    int iIndex = -1;
    bool bInitialised = false;
    int iBrushMin = 2;
    int iBrushMax = 2;
    SSePa_PaintValues values;
    SSePa_PaintValues defaults;

    CSePa_PaintParam(int code, int index, const SSePa_PaintValues &defaultValues);
    void Reset();
    // Brush size range 2..round(scale x 1024), kept in 2..1024.
    void Init(float scale);
    void SetBrushSizeRel(float t);
    SSePa_BrushSettings GetBrushSettings() const;
    // Writes nothing for a record that is not initialised. Load keeps the
    // current value of a missing key; a group with keys counts as
    // initialised (the brush range waits for Init).
    void Save(QSettings *settings) const;
    void Load(QSettings *settings, const SSePa_Version *version);
};

// The 37 paint parameter records (36 slots in type order and the fallback),
// owned by whoever shows the paint controls.
class CSePa_PaintParams
{
public:
    CSePa_PaintParams();
    // The slot's record, or the fallback for a description naming no slot.
    CSePa_PaintParam &Get(const CSePa_MaskDescription &description);
    CSePa_PaintParam &Fallback() { return m_Records.back(); }
    // scale = MP_UI_ScaleBrushSize(1, w, h) of the result, or 0.5 without one.
    void InitAll(float scale);
    void ResetAll();
    // Records of enabled masks only.
    void Save(QSettings *settings) const;
    void Load(QSettings *settings, const SSePa_Version *version);

private:
    std::vector<CSePa_PaintParam> m_Records;
};

// "%1/SelectivePainter.ini".
QString SePa_ProjectFileName(const QString &folder);
// "%1/%2%3.dat" with the slot as two digits.
QString SePa_BufferFileName(const QString &folder, const QString &prefix, int slot);
