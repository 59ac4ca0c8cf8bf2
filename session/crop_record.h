// The crop record: the rectangle relative to the image, the aspect ratio it
// is bound to, the drawing aids of the crop view and the subtitle printed into
// the saved image; the aspect-ratio choice with its 72 presets, and the result
// of the crop window.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include "engine/helper_types.h"

class QSettings;

class CAspectRatio
{
public:
    enum ERatios {
        eRATIO_FREE = 0,
        eRATIO_FREE_AB_FIXED,
        eRATIO_FREE_AB,
        eRATIO_DIDU_00,
        eRATIO_DIDU_01,
        eRATIO_DIDU_02,
        eRATIO_DIDU_03,
        eRATIO_DIDU_04,
        eRATIO_DIDU_05,
        eRATIO_DIDU_06,
        eRATIO_DIDU_07,
        eRATIO_DIDU_08,
        eRATIO_DIDU_09,
        eRATIO_DIDU_10,
        eRATIO_DIDU_11,
        eRATIO_DIDU_12,
        eRATIO_DIDU_13,
        eRATIO_DIDU_14,
        eRATIO_DIDU_15,
        eRATIO_MITTELFORMAT_00,
        eRATIO_MITTELFORMAT_01,
        eRATIO_MITTELFORMAT_02,
        eRATIO_MITTELFORMAT_03,
        eRATIO_MITTELFORMAT_04,
        eRATIO_MITTELFORMAT_05,
        eRATIO_MITTELFORMAT_06,
        eRATIO_MISC_00,
        eRATIO_MISC_01,
        eRATIO_MISC_02,
        eRATIO_MISC_03,
        eRATIO_MISC_04,
        eRATIO_MISC_05,
        eRATIO_PORTRAIT_00,
        eRATIO_PORTRAIT_01,
        eRATIO_PORTRAIT_02,
        eRATIO_PORTRAIT_03,
        eRATIO_PORTRAIT_04,
        eRATIO_PORTRAIT_05,
        eRATIO_DIN_00,
        eRATIO_DIN_01,
        eRATIO_DIN_02,
        eRATIO_DIN_03,
        eRATIO_DIN_04,
        eRATIO_DIN_05,
        eRATIO_DIN_06,
        eRATIO_DIN_07,
        eRATIO_GOLDEN_RATIO_00,
        eRATIO_GOLDEN_RATIO_01,
        eRATIO_POSTCARD_00,
        eRATIO_POSTCARD_01,
        eRATIO_POSTCARD_02,
        eRATIO_POSTCARD_03,
        eRATIO_POSTCARD_04,
        eRATIO_POSTCARD_05,
        eRATIO_POSTCARD_06,
        eRATIO_POSTCARD_07,
        eRATIO_MONITOR_00,
        eRATIO_MONITOR_01,
        eRATIO_MONITOR_02,
        eRATIO_MONITOR_03,
        eRATIO_MONITOR_04,
        eRATIO_MONITOR_05,
        eRATIO_MONITOR_06,
        eRATIO_MONITOR_07,
        eRATIO_MONITOR_08,
        eRATIO_MONITOR_09,
        eRATIO_MONITOR_10,
        eRATIO_MONITOR_11,
        eRATIO_MONITOR_12,
        eRATIO_MONITOR_13,
        eRATIO_MONITOR_14,
        eRATIO_MONITOR_15,
    };
    static constexpr int kPresetCount = 72;
    // The bounds of A and B (also those of the ratio spin boxes).
    static constexpr float kMinPart = 1.0f;
    static constexpr float kMaxPart = 999.99f;

    CAspectRatio();

    // A and B clamped to 1..999.99, the preset stored as given.
    void Set(float a, float b, ERatios e);
    // A and B of the preset (the fixed image aspect for eRATIO_FREE_AB_FIXED);
    // a value outside 0..71 leaves A = B = -1 and the preset unchanged.
    void SetRatio(int e);
    // A / B when the preset is not free and both parts are positive, else -1.
    float Derived() const;

    static QString RatioToText(int e);
    // 0 (eRATIO_FREE) for an unknown text; case-sensitive.
    static ERatios RatioFromText(const QString &text);
    // The preset table's A and B; -1 for eRATIO_FREE and values outside 0..71,
    // the fixed parts are not known here (also -1 for eRATIO_FREE_AB_FIXED).
    static float PresetA(int e);
    static float PresetB(int e);
    // The untranslated display text: the text key, or key, "___SPACE___" and
    // the size text; empty outside 0..71.
    static QString StoredText(int e);
    // The display text: each part translated in the context "CCropTopControls"
    // and joined with one blank.
    static QString DisplayText(int e);
    // The preset an item's data carries: the stored value for a variant of
    // this type, the converted number for other convertible types, else 0.
    static ERatios FromVariant(const QVariant &value);
    // Whether the preset opens one of the eight groups of the preset list.
    static bool StartsGroup(int e);

    void Save(QSettings *settings) const;
    void Load(QSettings *settings);

    ERatios m_eRatio;
    // The image's aspect with the smaller side 1; written by the crop window.
    float m_fFixedA;
    float m_fFixedB;
    // The effective ratio parts: the crop's width : height is A : B.
    float m_fA;
    float m_fB;
};

Q_DECLARE_METATYPE(CAspectRatio::ERatios)

struct SCropData
{
    enum EHelper { eHELPER_NONE = 0, eHELPER_LINES = 1, eHELPER_SPIRAL = 2 };
    enum ETextSize { eTXT_SMALL = 0, eTXT_NORMAL = 1, eTXT_LARGE = 2 };
    // The fractions of the helper buttons.
    static constexpr float kGoldenSection = 0.38196602f;
    static constexpr float kThirds = 0.33333334f;

    SCropData();

    // The whole image without a crop, no ratio, no aids, an empty subtitle at
    // the bottom in the middle size, font "Arial"; the fixed image aspect stays.
    void Reset();
    // The effective width : height of the crop from the aspect choice.
    void DeriveAspectRatio() { fAspectRatio = cAspectRatio.Derived(); }

    // Group "SCropData" with the aspect choice in "CAspectRatio" below it.
    void Save(QSettings *settings) const;
    // Missing keys keep their reset values, as do values that are not finite;
    // a rectangle with left >= right or top >= bottom loads as the whole image
    // without a crop.
    void Load(QSettings *settings);

    static QString HelperToText(int helper);
    static int HelperFromText(const QString &text);
    static QString TextSizeToText(int size);
    static int TextSizeFromText(const QString &text);

    bool bIsCropUsed;
    // Left, top, right, bottom relative to the image, ranges 0..1.
    Helper::CClampedRectF rRectCropRel;
    float fAspectRatio; // width / height; <= 0 free
    float fHelperRatio; // fraction of the lines and the spiral; -1 none
    bool bCenterEnabled;
    bool bFlipHelperX;
    bool bFlipHelperY;
    int eHelper;
    CAspectRatio cAspectRatio;
    bool bIsBottom;      // subtitle at the bottom, else at the top
    bool bHasBackground; // darkened box behind the subtitle
    int eTextSize;
    QString strText; // empty: no subtitle
    QString strFontName;
};

struct SCropWindowResult
{
    SCropWindowResult() : iStatus(1) { sCropData.Reset(); }
    int iStatus; // 0 accepted, 1 any other way of closing
    SCropData sCropData;
};
