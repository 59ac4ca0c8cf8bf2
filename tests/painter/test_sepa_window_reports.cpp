// What the painter window reports as a system error when its model cannot
// follow: a painter folder of a project that cannot be read, and a crop of
// the image that its masks cannot take. The box opens over the host's window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "painter/CSelectivePainter.h"
#include "session/mask_project.h"

namespace {

const CSePa_MaskDescription kMask02(0, 2);
const QString kIOFailure = QStringLiteral("A system error has occurred: Failure during IO process detected.");
const QString kInvalid = QStringLiteral("A system error has occurred: Invalid parameter detected.");

struct SCompression
{
    int old = MP_UI_GetBufferCompression();
    explicit SCompression(int v) { MP_UI_SetBufferCompression(v); }
    ~SCompression() { MP_UI_SetBufferCompression(old); }
};

// Every system-error report while it lives, instead of the box.
struct SReports
{
    QStringList seen;
    SReports()
    {
        CSelectivePainter::s_systemError = [this](const QString &text) { seen << text; };
    }
    ~SReports() { CSelectivePainter::s_systemError = nullptr; }
};

// The host's window, the parent the box is to open over.
struct SWindowHost : IDockHost
{
    QWidget window;
    QWidget *hostWindow() const override { return const_cast<QWidget *>(&window); }
};

// The 8 bytes of a 2 x 2 mask.
QByteArray MaskBytes()
{
    const unsigned short values[4] = {1, 2, 3, 65535};
    return QByteArray(reinterpret_cast<const char *>(values), sizeof(values));
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// A project of a 10 x 10 image whose painter folder has Standard mask 02
// (of resolution) occupied; makeFile puts something at its buffer file.
void WriteProject(const QTemporaryDir &dir, int version, const QSize &resolution,
                  const std::function<void(const QString &file)> &makeFile)
{
    {
        QSettings project(dir.filePath("project.ini"), QSettings::IniFormat);
        project.setValue("ExposureSeries/Width", 10);
        project.setValue("ExposureSeries/Height", 10);
    }
    const QString folder = SePaProject::Folder(dir.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QSettings s(folder + "/SelectivePainter.ini", QSettings::IniFormat);
        s.setValue("VersionMajor", version);
        s.setValue("VersionMinor", 0);
        s.setValue("MaskResolution", resolution);
        s.setValue("Mask_Standard_02/bOccupied", true);
        s.setValue("Mask_Standard_02/bActive", true);
    }
    makeFile(folder + "/StandardMask02.dat");
}

// The masks' records read the folder as a session reading the project does
// (the image of the project's series keys is 10 x 10).
void Load(CSelectivePainter &window, const QTemporaryDir &dir)
{
    window.Painter().Records().loadProject(dir.path(), QSize(10, 10));
}

} // namespace

TEST(SePaWindowReports, DamagedPainterFolderIsReportedAndLeavesNoMasks)
{
    const auto raw = [](const QByteArray &bytes) { return [bytes](const QString &f) { WriteFile(f, bytes); }; };
    const struct
    {
        const char *name;
        int compression;
        int version;
        QSize resolution;
        std::function<void(const QString &)> makeFile;
        QString report; // empty: none
    } cases[] = {
        {"sound", 0, 2, QSize(2, 2), raw(MaskBytes()), QString()},
        {"sound compressed", 1, 2, QSize(2, 2), raw(qCompress(MaskBytes())), QString()},
        {"one byte short", 0, 2, QSize(2, 2), raw(MaskBytes().left(7)), kIOFailure},
        {"one byte long", 0, 2, QSize(2, 2), raw(MaskBytes() + '\0'), kIOFailure},
        {"missing", 0, 2, QSize(2, 2), [](const QString &) {}, kIOFailure},
        {"a link", 0, 2, QSize(2, 2),
         [](const QString &f) {
             WriteFile(f + ".elsewhere", MaskBytes());
             ASSERT_TRUE(QFile::link(f + ".elsewhere", f));
         },
         kIOFailure},
        {"a folder", 0, 2, QSize(2, 2), [](const QString &f) { ASSERT_TRUE(QDir().mkpath(f)); }, kIOFailure},
        {"bad count word", 1, 2, QSize(2, 2),
         [](const QString &f) {
             QByteArray bytes = qCompress(MaskBytes());
             bytes[3] = 9; // big-endian length 9 of an 8-byte mask
             WriteFile(f, bytes);
         },
         kIOFailure},
        {"beyond the image", 0, 2, QSize(11, 2), raw(QByteArray(44, '\x7f')), kInvalid},
        // A newer program's data: dropped with the log line only.
        {"unknown version", 0, 3, QSize(2, 2), raw(MaskBytes()), QString()},
    };
    CSelectivePainter window;
    for (const auto &c : cases) {
        SCompression compression(c.compression);
        QTemporaryDir dir;
        WriteProject(dir, c.version, c.resolution, c.makeFile);
        // What an earlier project left must not survive a failed load.
        window.Painter().Create(QSize(4, 4));
        SReports reports;
        Load(window, dir);
        const bool loads = c.report.isEmpty() && c.version == 2;
        EXPECT_EQ(reports.seen, c.report.isEmpty() ? QStringList() : QStringList{c.report}) << c.name;
        EXPECT_EQ(window.Painter().Masks().IsCreated(), loads) << c.name;
        EXPECT_EQ(window.Painter().HasActiveMask(), loads) << c.name;
        if (loads)
            EXPECT_EQ(window.Painter().Masks().GetBuffer(kMask02)->GetPixel(1, 1), 65535) << c.name;
        else
            EXPECT_EQ(window.GetEffectParams()->pMask[2], nullptr) << c.name;
    }
}

TEST(SePaWindowReports, RefusedCropIsReportedAndTheMasksGo)
{
    CSelectivePainter window;
    const auto paint = [&] {
        window.Painter().Create(QSize(200, 100));
        TSePa_MaskBuffer *b = window.Painter().Masks().GetBuffer(kMask02);
        b->GetData()[0] = 65535;
        b->pParam->bOccupied = b->pParam->bActive = true;
        window.Painter().PrepareData();
        ASSERT_TRUE(window.Painter().HasActiveMask());
    };
    const struct
    {
        const char *name;
        QRectF crop;
    } refused[] = {{"beyond the right edge", QRectF(0.5, 0.0, 0.6, 0.5)}, {"empty", QRectF(0.2, 0.2, 0.0, 0.5)}};
    for (const auto &c : refused) {
        paint();
        SReports reports;
        EXPECT_FALSE(window.Crop(c.crop)) << c.name;
        EXPECT_EQ(reports.seen, QStringList{kInvalid}) << c.name;
        // The image is cropped already: masks that cannot follow it go.
        EXPECT_FALSE(window.Painter().Masks().IsCreated()) << c.name;
        EXPECT_FALSE(window.Painter().HasActiveMask()) << c.name;
    }
    paint();
    SReports reports;
    EXPECT_TRUE(window.Crop(QRectF(0.0, 0.0, 0.5, 1.0)));
    EXPECT_TRUE(reports.seen.isEmpty());
    EXPECT_EQ(window.Painter().Masks().GetSize(), QSize(100, 100));
    EXPECT_TRUE(window.Painter().HasActiveMask());
}

TEST(SePaWindowReports, TheBoxOpensOverTheHostWindow)
{
    SWindowHost host;
    host.window.show();
    CSelectivePainter window(nullptr, &host);
    QTemporaryDir dir;
    WriteProject(dir, 2, QSize(2, 2), [](const QString &f) { WriteFile(f, MaskBytes().left(7)); });

    bool seen = false;
    QWidget *parent = nullptr;
    QString title, text;
    // The box is modal: answered from the event loop it runs. A timer of
    // this test's own, so that it cannot fire in a later one.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        parent = box->parentWidget();
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(0);
    Load(window, dir);
    EXPECT_TRUE(seen);
    EXPECT_EQ(parent, &host.window);
    EXPECT_EQ(title, "Critical Error");
    EXPECT_EQ(text, kIOFailure);
}
