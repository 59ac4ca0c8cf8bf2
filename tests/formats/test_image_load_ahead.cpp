// The standard load started ahead for the start's photo: the open takes the
// same bitmap and metadata, and whatever the load ahead could not give
// (another file, a changed file, a damaged one) loads and reports as without it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "formats/qt_freeimage.h"
#include "tests/common/test_env.h"
#include "tests/support/bitmap_test_support.h"

namespace {

QString photo()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/OldHouse/OldHouse2.jpg");
}

// The same pixels and the same camera metadata.
bool sameBitmaps(FIBITMAP *a, FIBITMAP *b)
{
    return a && b && exptest::samePixels(a, b) &&
           FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, a) == FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, b);
}

struct SLoad
{
    FIBITMAP *bitmap = nullptr;
    SImageLoadResult result;
    ~SLoad()
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
};

void load(const QString &path, SLoad *out)
{
    out->bitmap = LoadImageToFiBitmap(path, nullptr, &out->result);
}

bool copyFile(const QString &from, const QString &to, qint64 keepBytes = -1)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    if (keepBytes >= 0)
        bytes.truncate(keepBytes);
    QFile out(to);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

} // namespace

// The photograph, a JPEG cut short (no picture, damaged), a file that is no
// image and one that is missing: each loads with the bitmap, failure and
// warnings of a load without anything started ahead, and nothing stays held.
TEST(ImageLoadAhead, TheOpenGetsWhatItsOwnLoadWouldGive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cut = dir.filePath(QStringLiteral("cut.jpg")), text = dir.filePath(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(copyFile(photo(), cut, 20000));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }
    for (const QString &path : {photo(), cut, text, dir.filePath(QStringLiteral("missing.jpg"))}) {
        SCOPED_TRACE(path.toStdString());
        SLoad plain, ahead;
        load(path, &plain);
        StartImageLoadAhead(path);
        load(path, &ahead);
        EXPECT_EQ(plain.bitmap != nullptr, ahead.bitmap != nullptr);
        if (plain.bitmap)
            EXPECT_TRUE(sameBitmaps(plain.bitmap, ahead.bitmap));
        EXPECT_EQ(int(plain.result.failure), int(ahead.result.failure));
        EXPECT_EQ(plain.result.warnings, ahead.result.warnings);
        DropImageLoadAhead();
    }
}

// A load of another file leaves the one ahead for its own open; a file
// written after the start loads anew.
TEST(ImageLoadAhead, OnlyTheSameUnchangedFileTakesTheBitmap)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.jpg"));
    ASSERT_TRUE(copyFile(photo(), copy));
    SLoad expected;
    load(photo(), &expected);
    ASSERT_NE(expected.bitmap, nullptr);

    StartImageLoadAhead(copy);
    SLoad other, taken;
    load(photo(), &other);
    EXPECT_TRUE(sameBitmaps(other.bitmap, expected.bitmap));
    load(copy, &taken);
    EXPECT_TRUE(sameBitmaps(taken.bitmap, expected.bitmap));

    // Written after the start: the load reads what the file holds now.
    StartImageLoadAhead(copy);
    ASSERT_TRUE(copyFile(photo(), copy, 20000));
    SLoad changed, cutPlain;
    load(copy, &changed);
    EXPECT_EQ(changed.bitmap, nullptr);
    load(copy, &cutPlain);
    EXPECT_EQ(int(changed.result.failure), int(cutPlain.result.failure));
    EXPECT_EQ(changed.result.warnings, cutPlain.result.warnings);
    DropImageLoadAhead();
}
