// The painter's project files: which files a save writes, byte-exact round
// trips, version 1 records, and hostile files that must fail cleanly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include "engine/engine_settings.h"
#include "session/mask_buffers.h"
#include "session/mask_project.h"

namespace {

const CSePa_MaskDescription kSharpen(0, 6);

struct CompressionGuard
{
    int old = MP_UI_GetBufferCompression();
    explicit CompressionGuard(int v) { MP_UI_SetBufferCompression(v); }
    ~CompressionGuard() { MP_UI_SetBufferCompression(old); }
};

void Paint(CSePa_MaskContainer &masks, const QSize &size)
{
    masks.Create(size);
    TSePa_MaskBuffer *b = masks.GetBuffer(kSharpen);
    for (std::size_t i = 0; i < b->ElementCount(); ++i)
        b->GetData()[i] = static_cast<unsigned short>(i * 37u);
    b->pParam->bOccupied = true;
    b->pParam->bActive = true;
    b->pParam->fIntensityRel = 0.25f;
}

QString Folder(const QTemporaryDir &dir)
{
    return SePaProject::Folder(dir.path());
}

// The painter's data of one session of the program.
struct SSession
{
    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    bool Save(const QTemporaryDir &dir) { return SePaProject::Save(masks, images, params, dir.path()); }
    bool Load(const QTemporaryDir &dir, const QSize &image)
    {
        return SePaProject::Load(masks, images, params, dir.path(), image);
    }
};

// The "PaintParam_..." sections of a saved settings file, each as the lines
// written under its header.
QMap<QString, QByteArray> PaintParamSections(const QTemporaryDir &dir)
{
    QMap<QString, QByteArray> sections;
    QFile f(Folder(dir) + "/SelectivePainter.ini");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString current;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith('['))
            current = line.startsWith("[PaintParam_") ? QString::fromLatin1(line) : QString();
        else if (!current.isEmpty())
            sections[current] += line + '\n';
    }
    return sections;
}

} // namespace

TEST(SePaProject, NothingWrittenForMasksNeverCreated)
{
    QTemporaryDir dir;
    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    EXPECT_TRUE(SePaProject::Save(masks, images, params, dir.path()));
    EXPECT_FALSE(QDir(Folder(dir)).exists());
    // Loading without painter files gives no masks and succeeds.
    EXPECT_TRUE(SePaProject::Load(masks, images, params, dir.path(), QSize(100, 100)));
    EXPECT_FALSE(masks.IsCreated());
}

TEST(SePaProject, EmptyMasksWriteTheIniOnly)
{
    QTemporaryDir dir;
    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    masks.Create(QSize(4, 3));
    ASSERT_TRUE(SePaProject::Save(masks, images, params, dir.path()));
    EXPECT_EQ(QDir(Folder(dir)).entryList(QDir::Files), QStringList{"SelectivePainter.ini"});
    QSettings s(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
    EXPECT_EQ(s.value("VersionMajor").toInt(), 2);
    EXPECT_EQ(s.value("VersionMinor").toInt(), 0);
    EXPECT_EQ(s.value("MaskResolution").toSize(), QSize(4, 3));
    EXPECT_TRUE(s.childGroups().contains("Mask_Standard_06"));
    EXPECT_FALSE(s.childGroups().contains("PaintParam_Standard_06"));
    // Standard type records have no keys; without created images there is
    // no image resolution.
    EXPECT_FALSE(s.childGroups().contains("Type_Standard_06"));
    EXPECT_FALSE(s.contains("CompositeImageResolution"));

    images.Create(QSize(4, 3));
    ASSERT_TRUE(SePaProject::Save(masks, images, params, dir.path()));
    QSettings again(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
    EXPECT_EQ(again.value("CompositeImageResolution").toSize(), QSize(4, 3));
    EXPECT_EQ(QDir(Folder(dir)).entryList(QDir::Files), QStringList{"SelectivePainter.ini"});
    // Read back, the images are there again at that size.
    CSePa_MaskContainer back;
    CSePa_ImageContainer backImages;
    ASSERT_TRUE(SePaProject::Load(back, backImages, params, dir.path(), QSize(4, 3)));
    EXPECT_TRUE(backImages.IsCreated());
    EXPECT_EQ(backImages.GetSize(), QSize(4, 3));
}

TEST(SePaProject, CompositeImagesOnlyAtTheMaskSize)
{
    const struct
    {
        const char *name;
        QSize images;
        bool ok;
    } cases[] = {
        {"same size", QSize(6, 4), true},
        {"none", QSize(0, 0), true},
        {"other size", QSize(4, 6), false},
        {"huge", QSize(65536, 65537), false},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QDir().mkpath(Folder(dir));
        {
            QSettings s(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
            s.setValue("VersionMajor", 2);
            s.setValue("MaskResolution", QSize(6, 4));
            if (!c.images.isEmpty())
                s.setValue("CompositeImageResolution", c.images);
        }
        CSePa_MaskContainer masks;
        CSePa_ImageContainer images;
        CSePa_PaintParams params;
        QString error;
        EXPECT_EQ(SePaProject::Load(masks, images, params, dir.path(), QSize(10, 10), &error), c.ok) << c.name;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
        EXPECT_EQ(masks.IsCreated(), c.ok) << c.name;
        EXPECT_EQ(images.IsCreated(), c.ok && !c.images.isEmpty()) << c.name;
    }
}

TEST(SePaProject, RoundTripIsByteExactRawAndCompressed)
{
    for (int compress : {0, 1}) {
        CompressionGuard guard(compress);
        QTemporaryDir dir;
        CSePa_MaskContainer masks;
        CSePa_PaintParams params;
        CSePa_ImageContainer images;
        Paint(masks, QSize(30, 20));
        params.InitAll(0.5f);
        params.Get(kSharpen).values.m_fSoftnessRel = 0.125f;
        ASSERT_TRUE(SePaProject::Save(masks, images, params, dir.path()));

        QFile file(Folder(dir) + "/StandardMask06.dat");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QByteArray raw(reinterpret_cast<const char *>(masks.GetBuffer(kSharpen)->GetData()), 30 * 20 * 2);
        EXPECT_EQ(compress ? qUncompress(bytes) : bytes, raw);
        EXPECT_EQ(QDir(Folder(dir)).entryList(QDir::Files).size(), 2);

        CSePa_MaskContainer back;
        CSePa_PaintParams backParams;
        CSePa_ImageContainer backImages;
        ASSERT_TRUE(SePaProject::Load(back, backImages, backParams, dir.path(), QSize(20, 30)));
        EXPECT_EQ(back.GetSize(), QSize(30, 20));
        const TSePa_MaskBuffer *b = back.GetBuffer(kSharpen);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b->GetData()), 30 * 20 * 2), raw);
        EXPECT_TRUE(b->pParam->bOccupied);
        EXPECT_TRUE(b->pParam->bActive);
        EXPECT_FLOAT_EQ(b->pParam->fIntensityRel, 0.25f);
        EXPECT_FLOAT_EQ(backParams.Get(kSharpen).values.m_fSoftnessRel, 0.125f);
        EXPECT_FALSE(back.GetBuffer(CSePa_MaskDescription(0, 1))->pParam->bOccupied);
    }
}

TEST(SePaProject, ReopenedBrushSettingsSurviveSavesWithoutThePainter)
{
    QTemporaryDir painted, reopened, again;
    {
        // The session that painted: opening the painter initialised the records.
        SSession session;
        Paint(session.masks, QSize(6, 4));
        session.params.InitAll(0.5f);
        session.params.Get(kSharpen).values.m_fOpacityRel = 0.125f;
        session.params.Get(kSharpen).values.m_bPickLuminanceEnabled = true;
        session.params.Get(CSePa_MaskDescription(0, 13)).values.m_fToleranceRel = 0.875f;
        ASSERT_TRUE(session.Save(painted));
    }
    const QMap<QString, QByteArray> written = PaintParamSections(painted);
    ASSERT_EQ(written.size(), 7);
    // Each later session opens the project and saves it, the painter unopened.
    const QTemporaryDir *from = &painted;
    for (const QTemporaryDir *to : {&reopened, &again}) {
        SSession session;
        ASSERT_TRUE(session.Load(*from, QSize(6, 4)));
        ASSERT_TRUE(session.Save(*to));
        EXPECT_EQ(PaintParamSections(*to), written);
        from = to;
    }
}

TEST(SePaProject, OnlyBrushSettingsInTheFileAreSavedAgain)
{
    QTemporaryDir dir, next;
    QDir().mkpath(Folder(dir));
    {
        QSettings s(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
        s.setValue("VersionMajor", 2);
        s.setValue("MaskResolution", QSize(2, 2));
        s.setValue("PaintParam_Standard_06/m_fOpacityRel", 0.25f);
    }
    SSession session;
    ASSERT_TRUE(session.Load(dir, QSize(2, 2)));
    ASSERT_TRUE(session.Save(next));
    QSettings s(Folder(next) + "/SelectivePainter.ini", QSettings::IniFormat);
    EXPECT_EQ(s.childGroups().filter("PaintParam_"), QStringList{"PaintParam_Standard_06"});
    EXPECT_FLOAT_EQ(s.value("PaintParam_Standard_06/m_fOpacityRel").toFloat(), 0.25f);
    // The keys the file lacked are written with the record's defaults.
    EXPECT_FLOAT_EQ(s.value("PaintParam_Standard_06/m_fSoftnessRel").toFloat(),
                    SSePa_PaintValues::InitCommon().m_fSoftnessRel);
}

TEST(SePaProject, ClearedMaskLeavesNoStaleFile)
{
    CompressionGuard guard(0);
    QTemporaryDir dir;
    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    Paint(masks, QSize(8, 8));
    ASSERT_TRUE(SePaProject::Save(masks, images, params, dir.path()));
    masks.selected = kSharpen;
    masks.ClearSelectedMask();
    ASSERT_TRUE(SePaProject::Save(masks, images, params, dir.path()));
    EXPECT_FALSE(QFile::exists(Folder(dir) + "/StandardMask06.dat"));
}

TEST(SePaProject, VersionOneProjectReadsActiveFromTypeGroup)
{
    CompressionGuard guard(0);
    QTemporaryDir dir;
    QDir().mkpath(Folder(dir));
    {
        QSettings s(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
        s.setValue("VersionMajor", 1);
        s.setValue("VersionMinor", 0);
        s.setValue("MaskResolution", QSize(2, 2));
        s.setValue("Mask_Standard_06/bOccupied", true);
        s.setValue("Type_Standard_06/bActive", true);
        s.setValue("Type_Standard_06/fIntensityRel", 0.5f);
    }
    QFile f(Folder(dir) + "/StandardMask06.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const unsigned short values[4] = {1, 2, 3, 65535};
    f.write(reinterpret_cast<const char *>(values), sizeof(values));
    f.close();

    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    ASSERT_TRUE(SePaProject::Load(masks, images, params, dir.path(), QSize(10, 10)));
    const TSePa_MaskBuffer *b = masks.GetBuffer(kSharpen);
    EXPECT_TRUE(b->pParam->bActive);
    EXPECT_FLOAT_EQ(b->pParam->fIntensityRel, 0.5f);
    EXPECT_EQ(b->GetPixel(1, 1), 65535);
}

TEST(SePaProject, HostileFilesFailCleanly)
{
    CompressionGuard guard(0);
    const struct
    {
        const char *name;
        QSize resolution;
        int version;
        int fileBytes; // -1: no file; -2: a link to another file
    } cases[] = {
        {"huge resolution", QSize(65536, 65537), 2, 8},
        {"zero resolution", QSize(0, 5), 2, 8},
        {"beyond image", QSize(11, 2), 2, 44},
        {"unknown version", QSize(2, 2), 3, 8},
        {"short file", QSize(2, 2), 2, 6},
        {"long file", QSize(2, 2), 2, 10},
        {"missing file", QSize(2, 2), 2, -1},
        {"linked file", QSize(2, 2), 2, -2},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QDir().mkpath(Folder(dir));
        {
            QSettings s(Folder(dir) + "/SelectivePainter.ini", QSettings::IniFormat);
            s.setValue("VersionMajor", c.version);
            s.setValue("MaskResolution", c.resolution);
            s.setValue("Mask_Standard_06/bOccupied", true);
        }
        const QString data = Folder(dir) + "/StandardMask06.dat";
        if (c.fileBytes >= 0 || c.fileBytes == -2) {
            QFile f(c.fileBytes == -2 ? dir.filePath("elsewhere.dat") : data);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(c.fileBytes == -2 ? 8 : c.fileBytes, '\x7f'));
            f.close();
            if (c.fileBytes == -2) {
                ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.dat"), data));
            }
        }
        CSePa_MaskContainer masks;
        CSePa_PaintParams params;
        CSePa_ImageContainer images;
        masks.Create(QSize(3, 3));
        QString error;
        EXPECT_FALSE(SePaProject::Load(masks, images, params, dir.path(), QSize(10, 10), &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_FALSE(masks.IsCreated()) << c.name;
        EXPECT_FALSE(masks.GetBuffer(kSharpen)->HasPixels()) << c.name;
    }
}

TEST(SePaProject, UnwritableFolderReportsFailure)
{
    QTemporaryDir dir;
    // A file where the painter's folder should go.
    QFile blocker(Folder(dir));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CSePa_MaskContainer masks;
    CSePa_PaintParams params;
    CSePa_ImageContainer images;
    Paint(masks, QSize(4, 4));
    QString error;
    EXPECT_FALSE(SePaProject::Save(masks, images, params, dir.path(), &error));
    EXPECT_FALSE(error.isEmpty());
}
