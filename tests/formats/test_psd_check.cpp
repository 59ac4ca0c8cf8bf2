// Photoshop files are checked before FreeImage decodes them: sound files
// load, files whose sections or run-length data do not fit are refused as
// damaged (FreeImage's decoder would write outside its rows).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <FreeImage.h>

#include <functional>

#include "formats/psd_check.h"
#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"

namespace {

void put(QByteArray &b, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char((value >> (8 * i)) & 0xff));
}

// An 8-bit RGB picture of w x h; compression 0 (raw) or 1 (run-length, each
// row one literal run). edit may change the bytes before they are returned.
struct SPsd
{
    int width = 4, height = 2, compression = 1;
    quint64 resourcesLength = 0;  // stated; no bytes follow
    int countDelta = 0;           // added to the first row's byte count
    int literalDelta = 0;         // added to the first row's literal length
    int cutAtEnd = 0;             // bytes removed from the end
};

QByteArray makePsd(const SPsd &p)
{
    QByteArray b("8BPS");
    put(b, 1, 2);
    b.append(QByteArray(6, '\0'));
    put(b, 3, 2);
    put(b, quint64(p.height), 4);
    put(b, quint64(p.width), 4);
    put(b, 8, 2);
    put(b, 3, 2);                   // RGB
    put(b, 0, 4);                   // colour mode data
    put(b, p.resourcesLength, 4);   // image resources
    put(b, 0, 4);                   // layers and masks
    put(b, quint64(p.compression), 2);
    const int rows = 3 * p.height;
    if (p.compression == 0) {
        for (int i = 0; i < rows * p.width; ++i)
            b.append(char(40 + i));
    } else {
        for (int r = 0; r < rows; ++r)
            put(b, quint64(p.width + 1 + (r == 0 ? p.countDelta : 0)), 2);
        for (int r = 0; r < rows; ++r) {
            b.append(char(p.width - 1 + (r == 0 ? p.literalDelta : 0)));
            for (int x = 0; x < p.width; ++x)
                b.append(char(20 * r + x));
        }
    }
    b.chop(p.cutAtEnd);
    return b;
}

TEST(PsdCheck, SoundFilesLoadAndInconsistentOnesAreRefusedAsDamaged)
{
    exptest::initEngine();
    const QString dir = TestEnv::makeTempDir(QStringLiteral("psd"));
    const struct
    {
        const char *what;
        SPsd psd;
        bool loads;
    } cases[] = {
        {"run-length", {}, true},
        {"raw", {4, 2, 0}, true},
        {"a row count past the data", {4, 2, 1, 0, 180}, false},
        {"a run longer than its row", {4, 2, 1, 0, 1, 2}, false},
        {"run-length data cut short", {4, 2, 1, 0, 0, 0, 3}, false},
        {"raw data one byte short", {4, 2, 0, 0, 0, 0, 1}, false},
        {"resources longer than the file", {4, 2, 1, 0x7fffffff}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = makePsd(c.psd);
        EXPECT_EQ(PsdDataIsConsistent(bytes), c.loads);
        const QString path = dir + QStringLiteral("/p.psd");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        SImageLoadResult result;
        FIBITMAP *bitmap = LoadImageToFiBitmap(path, nullptr, &result);
        if (c.loads) {
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(FreeImage_GetWidth(bitmap), unsigned(c.psd.width));
            EXPECT_EQ(FreeImage_GetHeight(bitmap), unsigned(c.psd.height));
            FreeImage_Unload(bitmap);
        } else {
            EXPECT_EQ(bitmap, nullptr);
            EXPECT_EQ(result.failure, EImageLoadFailure::Damaged);
        }
    }
}

} // namespace
