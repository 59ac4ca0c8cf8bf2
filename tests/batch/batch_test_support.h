// What the batch tests share: the CPU engine, the session's preview flag as
// the exposures and series read and write it, captured report lines, small
// generated pictures and dated copies of the shared photographs.
#pragma once

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "exposure/exposure_services.h"
#include "exposure/series_services.h"
#include "pipeline/post_processing_hooks.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"

namespace batchtest {

// The session's preview flag and the exposure reports, installed for the
// scope of one test.
class Services
{
public:
    Services()
    {
        TestEnv::initCpuEngineOnce();
        previewMode() = true;
        SExposureServices exposure;
        exposure.previewMode = [] { return previewMode(); };
        exposure.report = [this](int, const QString &text, int severity, float) {
            if (severity > 0)
                reports << text;
        };
        SetExposureServices(exposure);
        SSeriesServices series;
        series.setPreviewMode = [](bool on) { previewMode() = on; };
        SetSeriesServices(series);
        SPostProcessingHooks hooks;
        hooks.runKernel = &PostProcessingRunKernel;
        SetPostProcessingHooks(hooks);
    }
    ~Services()
    {
        SetExposureServices(SExposureServices());
        SetSeriesServices(SSeriesServices());
        SetPostProcessingHooks(SPostProcessingHooks());
    }
    static bool &previewMode()
    {
        static bool on = true;
        return on;
    }
    QStringList reports;
};

// A 24-bit picture: a horizontal ramp whose brightness scales with level
// (0..1), with a block at column offset so that pictures of one level can
// differ in content.
inline FIBITMAP *makePicture(int width, int height, float level, int offset = 0)
{
    FIBITMAP *b = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        BYTE *row = FreeImage_GetScanLine(b, y);
        for (int x = 0; x < width; ++x) {
            int v = int(level * 255.0f * float(x) / float(width));
            if (x >= offset && x < offset + width / 4 && y < height / 2)
                v = 255 - v;
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = BYTE(std::clamp(v, 0, 255));
        }
    }
    return b;
}

inline QString brackets(const QString &scene, int number)
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/%1/%1%2.jpg").arg(scene).arg(number);
}

// Copies shared photograph scene + number to folder as scene + number +
// ".jpg"; tiny: as a 300 x 200 picture named scene + number + "_tiny.jpg",
// which a batch skips (too small).
inline void copyPhoto(const QString &folder, const char *scene, int number, bool tiny = false)
{
    const QString source = brackets(QString::fromLatin1(scene), number);
    const QString target = folder + QStringLiteral("/%1%2%3.jpg")
                                        .arg(QString::fromLatin1(scene))
                                        .arg(number)
                                        .arg(tiny ? QStringLiteral("_tiny") : QString());
    if (!tiny) {
        ASSERT_TRUE(QFile::copy(source, target));
        return;
    }
    FIBITMAP *full = FreeImage_Load(FIF_JPEG, source.toUtf8().constData(), 0);
    ASSERT_NE(full, nullptr);
    FIBITMAP *small = FreeImage_Rescale(full, 300, 200, FILTER_BOX);
    FreeImage_Unload(full);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(FreeImage_Save(FIF_JPEG, small, target.toUtf8().constData(), 0));
    FreeImage_Unload(small);
}

// Copies a shared photograph to folder/name and stamps its EXIF DateTime.
inline bool datedCopy(const QString &source, const QString &folder, const QString &name, const QDateTime &time)
{
    const QString target = folder + QLatin1Char('/') + name;
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    const QString stamp = time.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    return QProcess::execute(QStringLiteral("exiftool"),
                             {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                              QStringLiteral("-IFD0:ModifyDate=") + stamp, target}) == 0;
}

} // namespace batchtest
