// Mask descriptions, settings groups and the paint parameter records.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "session/mask_params.h"

TEST(SePaParams, DescriptionsNameOnlyEnabledMasks)
{
    EXPECT_TRUE(CSePa_MaskDescription::sIsEnabled(0, 1));
    EXPECT_FALSE(CSePa_MaskDescription::sIsEnabled(0, 3));
    EXPECT_FALSE(CSePa_MaskDescription::sIsEnabled(4, 1));
    const struct
    {
        int type, value;
        bool fromIndex;
        int wantType, wantId;
    } cases[] = {{0, 5, false, -1, -1}, {0, 6, false, 0, 6}, {1, 0, true, -1, -1}, {0, 13, true, 0, 13},
                 {3, 0, true, -1, -1},  {0, 14, true, -1, -1}};
    for (const auto &c : cases) {
        const CSePa_MaskDescription d(c.type, c.value, c.fromIndex);
        EXPECT_EQ(d.type, c.wantType) << c.type << "/" << c.value;
        EXPECT_EQ(d.id, c.wantId) << c.type << "/" << c.value;
    }
    EXPECT_EQ(CSePa_MaskDescription::CountEnabled(0), 7);
    for (int t = 1; t < 4; ++t)
        EXPECT_EQ(CSePa_MaskDescription::CountEnabled(t), 0);
    EXPECT_EQ(CSePa_MaskDescription::sGetSlotCount(2), 16);
    EXPECT_EQ(CSePa_MaskDescription::sGetSlotCount(4), 0);
}

TEST(SePaParams, GroupNamesPerCode)
{
    QTemporaryDir dir;
    QSettings s(dir.filePath("g.ini"), QSettings::IniFormat);
    const struct
    {
        int code, index;
        const char *group;
    } cases[] = {{9, 6, "Mask_Standard_06"}, {4, -1, "Type_3D"},          {13, 0, "Image_Composite_00"},
                 {10, 7, "Mask_Composite_07"}, {1, -1, "Type_Standard"}, {11, 5, "Mask_Texture_05"},
                 {8, 15, "PaintParam_3D_15"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(SSePa_ParamBase::BeginParamGroup(&s, c.code, c.index));
        EXPECT_EQ(s.group(), QString(c.group));
        s.endGroup();
    }
    for (int code : {0, 14, -1}) {
        EXPECT_FALSE(SSePa_ParamBase::BeginParamGroup(&s, code, 3));
        EXPECT_TRUE(s.group().isEmpty());
    }
    EXPECT_EQ(SePa_BufferFileName("/p", "StandardMask", 6), QString("/p/StandardMask06.dat"));
    EXPECT_EQ(SePa_ProjectFileName("/p"), QString("/p/SelectivePainter.ini"));
}

TEST(SePaParams, BrushRangeFollowsImageScale)
{
    CSePa_PaintParams params;
    CSePa_PaintParam &redEyes = params.Get(CSePa_MaskDescription(0, 12));
    EXPECT_EQ(redEyes.iBrushMax, 2);
    params.InitAll(0.5f); // no image
    EXPECT_EQ(redEyes.iBrushMin, 2);
    EXPECT_EQ(redEyes.iBrushMax, 512);
    const SSePa_BrushSettings b = redEyes.GetBrushSettings();
    EXPECT_EQ(b.iBrushSize, 74);
    EXPECT_FLOAT_EQ(b.fBrushSizeRel, 74.0f / 1024.0f);
    EXPECT_FLOAT_EQ(b.fOpacity, 0.75f);
    EXPECT_EQ(b.iStampMode, 2);
    EXPECT_EQ(b.iPickSource, 1);

    params.InitAll(std::sqrt(4000.0f * 3000.0f / 24000000.0f));
    EXPECT_EQ(redEyes.iBrushMax, 724);
    params.InitAll(0.0001f);
    EXPECT_EQ(redEyes.iBrushMax, 2);
    params.InitAll(3.0f);
    EXPECT_EQ(redEyes.iBrushMax, 1024);

    // The fallback takes part in neither init nor reset.
    EXPECT_FALSE(params.Fallback().bInitialised);
    EXPECT_EQ(&params.Get(CSePa_MaskDescription()), &params.Fallback());
    redEyes.SetBrushSizeRel(3.0f);
    EXPECT_FLOAT_EQ(redEyes.values.m_fBrushSizeRel, 1.0f);
    params.ResetAll();
    EXPECT_FALSE(redEyes.bInitialised);
    EXPECT_EQ(redEyes.iBrushMax, 2);
    EXPECT_FLOAT_EQ(redEyes.values.m_fBrushSizeRel, SSePa_PaintValues::InitRedeyes().m_fBrushSizeRel);
}

TEST(SePaParams, DefaultSetsPerSlot)
{
    CSePa_PaintParams params;
    EXPECT_FLOAT_EQ(params.Get(CSePa_MaskDescription(0, 1)).defaults.m_fBrushSizeRel, 0.49505052f);
    EXPECT_FLOAT_EQ(params.Get(CSePa_MaskDescription(0, 13)).defaults.m_fSoftnessRel, 1.0f);
    EXPECT_FLOAT_EQ(SSePa_PaintValues::InitComposite().m_fBrushSizeRel, 1.0f);
    EXPECT_FLOAT_EQ(SSePa_PaintValues::InitBeauty().m_fEdgeDetectRel, 0.65f);
}

TEST(SePaParams, PaintParamsRoundTripOnlyWhenInitialised)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("p.ini");
    {
        CSePa_PaintParams params;
        QSettings s(file, QSettings::IniFormat);
        params.Save(&s);
        EXPECT_TRUE(s.childGroups().isEmpty());
        params.InitAll(0.5f);
        params.Get(CSePa_MaskDescription(0, 6)).values.m_fOpacityRel = 0.25f;
        params.Get(CSePa_MaskDescription(0, 6)).values.m_bRayCastEnabled = true;
        params.Save(&s);
        EXPECT_EQ(s.childGroups().size(), 7);
        EXPECT_TRUE(s.childGroups().contains("PaintParam_Standard_06"));
    }
    CSePa_PaintParams read;
    QSettings s(file, QSettings::IniFormat);
    SSePa_Version v;
    read.Load(&s, &v);
    EXPECT_FLOAT_EQ(read.Get(CSePa_MaskDescription(0, 6)).values.m_fOpacityRel, 0.25f);
    EXPECT_TRUE(read.Get(CSePa_MaskDescription(0, 6)).values.m_bRayCastEnabled);
}

TEST(SePaParams, VersionOneReadsActiveAndIntensityFromTypeGroup)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("v1.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("Mask_Standard_03/bOccupied", true);
        s.setValue("Mask_Standard_03/bActive", false);
        s.setValue("Mask_Standard_03/fIntensityRel", 0.9f);
        s.setValue("Type_Standard_03/bActive", true);
        s.setValue("Type_Standard_03/fIntensityRel", 0.25f);
        s.setValue("Mask_3D_00/bActive", true);
        s.setValue("Type_3D_00/bActive", false);
    }
    QSettings s(file, QSettings::IniFormat);
    const SSePa_Version v1{1, 0};
    const SSePa_Version v2{2, 0};

    SSePa_MaskBufferParam p(9, 3, true);
    ASSERT_TRUE(p.BeginGroup(&s));
    p.Load(&s, &v1);
    EXPECT_EQ(s.group(), QString("Mask_Standard_03"));
    s.endGroup();
    EXPECT_TRUE(p.bOccupied);
    EXPECT_TRUE(p.bActive);
    EXPECT_FLOAT_EQ(p.fIntensityRel, 0.25f);

    SSePa_MaskBufferParam q(9, 3, true);
    q.BeginGroup(&s);
    q.Load(&s, &v2);
    s.endGroup();
    EXPECT_FALSE(q.bActive);
    EXPECT_FLOAT_EQ(q.fIntensityRel, 0.9f);

    SSePa_MaskBufferParam d(12, 0, true);
    d.BeginGroup(&s);
    d.Load(&s, &v1);
    s.endGroup();
    EXPECT_TRUE(d.bActive);
    EXPECT_TRUE(s.group().isEmpty());
}

TEST(SePaParams, TypeRecordDefaultsAndClear)
{
    SSePa_MaskTypeParam t(2, 1);
    const struct
    {
        const char *name;
        float value, want;
    } cases[] = {
        {"zoom", t.fCOM_ZoomRel, 0.5f},           {"scroll h", t.fCOM_ScrollHRel, 0.5f},
        {"scroll v", t.fCOM_ScrollVRel, 0.5f},    {"luminance", t.fCOM_LuminanceRel, 0.5f},
        {"aspect", t.fCOM_AspectRel, 0.5f},       {"scale", t.fTXT_ScaleRel, 0.0f},
        {"specularity", t.fTXT_SpecularityRel, 0.0f}, {"texture luminance", t.fTXT_LuminanceRel, 0.5f},
        {"gamma r", t.fTXT_GammaRRel, 0.5f},      {"gamma b", t.fTXT_GammaBRel, 0.5f},
        {"structure", t.fTXT_ImageStructureRel, 0.5f}, {"distort h", t.fTXT_DistortHRel, 0.5f},
        {"distort v", t.fTXT_DistortVRel, 0.75f}, {"colour source", t.fTXT_ColorSourceRel, 0.5f},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(c.value, c.want) << c.name;
    EXPECT_EQ(t.iTXT_TextureIdx, -1);
    EXPECT_EQ(t.iVersion, 1);

    SSePa_MaskTypeParam changed = t;
    changed.strCOM_ImagePath = "/a.png";
    changed.bCOM_Tiling = true;
    changed.iTXT_TextureIdx = 3;
    EXPECT_FALSE(changed.DiffersFrom(t));  // path, flags and texture are not compared
    changed.fTXT_DistortVRel = 0.7f;
    EXPECT_TRUE(changed.DiffersFrom(t));
    changed.Clear();
    EXPECT_FALSE(changed.DiffersFrom(t));
    EXPECT_TRUE(changed.strCOM_ImagePath.isEmpty());
    EXPECT_FALSE(changed.bCOM_Tiling);
    EXPECT_EQ(changed.iTXT_TextureIdx, -1);
}

TEST(SePaParams, TypeRecordsWriteTheirKindsKeysOnly)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("t.ini");
    {
        QSettings s(ini, QSettings::IniFormat);
        SSePa_MaskTypeParam composite(2, 2), texture(3, 5), standard(1, 6), shared(4, -1);
        composite.strCOM_ImagePath = "/pictures/sky.png";
        composite.bCOM_AutoAspect = true;
        composite.iCOM_OriginalWidth = 640;
        composite.fCOM_ZoomRel = 0.25f;
        texture.iTXT_TextureIdx = 17;
        texture.fTXT_GammaGRel = 0.125f;
        for (const SSePa_MaskTypeParam *t : {&composite, &texture, &standard, &shared})
            t->Save(&s);
    }
    QSettings s(ini, QSettings::IniFormat);
    // Standard and 3D records carry no keys: no trace in the file.
    EXPECT_EQ(s.childGroups(), (QStringList{"Type_Composite_02", "Type_Texture_05"}));
    EXPECT_FALSE(s.contains("Type_Composite_02/iTXT_TextureIdx"));
    EXPECT_FALSE(s.contains("Type_Texture_05/strCOM_ImagePath"));

    SSePa_MaskTypeParam composite(2, 2), texture(3, 5);
    composite.Load(&s, nullptr);
    texture.Load(&s, nullptr);
    EXPECT_EQ(composite.strCOM_ImagePath, "/pictures/sky.png");
    EXPECT_TRUE(composite.bCOM_AutoAspect);
    EXPECT_EQ(composite.iCOM_OriginalWidth, 640);
    EXPECT_FLOAT_EQ(composite.fCOM_ZoomRel, 0.25f);
    EXPECT_EQ(texture.iTXT_TextureIdx, 17);
    EXPECT_FLOAT_EQ(texture.fTXT_GammaGRel, 0.125f);
    EXPECT_FLOAT_EQ(texture.fTXT_DistortVRel, 0.75f);  // missing: the default stays

    // Hostile values: kept in range, or the value before.
    s.setValue("Type_Texture_05/iTXT_TextureIdx", 5000);
    s.setValue("Type_Texture_05/fTXT_ScaleRel", 7.5);
    s.setValue("Type_Texture_05/fTXT_LuminanceRel", "nan");
    s.setValue("Type_Composite_02/iCOM_OriginalHeight", -40);
    texture.Load(&s, nullptr);
    composite.Load(&s, nullptr);
    EXPECT_EQ(texture.iTXT_TextureIdx, -1);
    EXPECT_FLOAT_EQ(texture.fTXT_ScaleRel, 1.0f);
    EXPECT_FLOAT_EQ(texture.fTXT_LuminanceRel, 0.5f);
    EXPECT_EQ(composite.iCOM_OriginalHeight, 0);
}

TEST(SePaParams, MaskIntensityIsRangedOnLoad)
{
    // As a hand-edited file has them: the INI text after "fIntensityRel=".
    const struct
    {
        const char *text;
        float want;
    } cases[] = {{"nan", 1.0f},   {"-nan", 1.0f}, {"inf", 1.0f},   {"-inf", 1.0f}, {"1.5", 1.0f},
                 {"-0.25", 0.0f}, {"1e30", 1.0f}, {"0.25", 0.25f}, {"many", 1.0f}, {"", 1.0f}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath("m.ini");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("[Mask_Standard_06]\nbActive=true\nfIntensityRel=") + c.text +
                    "\n[Type_Standard_06]\nbActive=true\nfIntensityRel=" + c.text + "\n");
        }
        for (const SSePa_Version version : {SSePa_Version{2, 0}, SSePa_Version{1, 0}}) {
            QSettings s(file, QSettings::IniFormat);
            SSePa_MaskBufferParam p(9, 6, true);
            p.Reset();
            ASSERT_TRUE(p.BeginGroup(&s));
            p.Load(&s, &version);
            s.endGroup();
            EXPECT_TRUE(p.bActive) << c.text;
            EXPECT_FLOAT_EQ(p.fIntensityRel, c.want) << c.text << " version " << version.major;
        }
    }
}
