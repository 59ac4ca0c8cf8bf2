// Work read ahead on a thread of its own, when no thread can start.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "formats/bitmap_ahead.h"
#include "tests/support/without_threads.h"

namespace {

const char *const kChild = "TV_TEST_BITMAP_AHEAD_WITHOUT_THREADS";
const char *const kFile = "TV_TEST_BITMAP_AHEAD_FILE";

// The child part: under a limit that leaves no room for a thread's stack,
// starting the work neither throws nor holds anything, so the caller makes
// the bitmap itself. Exit codes: 0 passed, 4 something held, 5 the work ran.
[[noreturn]] void startWithoutThreads()
{
    const QString path = QString::fromLocal8Bit(std::getenv(kFile));
    rlimit saved{};
    without_threads::limitAddressSpace(1u << 20, &saved);
    bool ran = false;
    int code = 0;
    {
        CBitmapAhead ahead;
        ahead.start(path, 1, [&ran] {
            ran = true;
            return SBitmapAheadResult();
        });
        SBitmapAheadResult result;
        if (ahead.holds(path, 1) || ahead.take(path, 1, &result))
            code = 4;
    }
    setrlimit(RLIMIT_AS, &saved);
    _exit(code != 0 ? code : ran ? 5 : 0);
}

TEST(BitmapAheadWithoutThreads, StartingHoldsNothingWhenNoThreadStarts)
{
#ifdef TV_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "the sanitizer's reserved address space leaves no room for a limit";
#else
    if (without_threads::inChild(kChild))
        startWithoutThreads();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/picture.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not read");
    f.close();
    setenv(kFile, QFile::encodeName(path).constData(), 1);
    const int code = without_threads::rerunCurrentTest(kChild);
    unsetenv(kFile);
    TV_EXPECT_PASSED_WITHOUT_THREADS(code, "4 something held, 5 the work ran, 9 limit not set, 10 not started");
#endif
}

// A file of a few bytes in a folder of its own, and work started for it with
// tag 2 that gives a 12 x 7 result, with a bitmap of 3 x 2 pixels where asked.
struct SAheadFixture
{
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/picture.jpg");
    CBitmapAhead ahead;
    explicit SAheadFixture(bool bitmap)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("content");
        f.close();
        ahead.start(path, 2, [bitmap] {
            SBitmapAheadResult r;
            r.bitmap = bitmap ? FreeImage_Allocate(3, 2, 24) : nullptr;
            r.width = 12;
            r.height = 7;
            return r;
        });
    }
};

// With threads, the work runs and its result is taken for the same file and
// tag only.
TEST(BitmapAhead, TakesTheResultForTheSameFileAndTag)
{
    SAheadFixture fixture(false);
    CBitmapAhead &ahead = fixture.ahead;
    const QString &path = fixture.path;
    EXPECT_TRUE(ahead.holds(path, 2));
    EXPECT_FALSE(ahead.holds(path, 3));
    SBitmapAheadResult result;
    ASSERT_TRUE(ahead.take(path, 2, &result));
    EXPECT_EQ(result.width, 12);
    EXPECT_EQ(result.height, 7);
    EXPECT_FALSE(ahead.holds(path, 2));
}

// A peek waits for the work and leaves its bitmap held: a later take for the
// same file and tag still gets it; a peek with another tag, or at a file
// written since, gets nothing.
TEST(BitmapAhead, APeekKeepsTheBitmapForTheTake)
{
    SAheadFixture fixture(true);
    CBitmapAhead &ahead = fixture.ahead;
    const QString &path = fixture.path;
    SBitmapAheadResult seen;
    EXPECT_FALSE(ahead.peek(path, 3, &seen));
    ASSERT_TRUE(ahead.peek(path, 2, &seen));
    ASSERT_NE(seen.bitmap, nullptr);
    EXPECT_EQ(seen.width, 12);
    EXPECT_TRUE(ahead.holds(path, 2));
    ASSERT_TRUE(ahead.peek(path, 2, &seen));
    SBitmapAheadResult taken;
    ASSERT_TRUE(ahead.take(path, 2, &taken));
    EXPECT_EQ(taken.bitmap, seen.bitmap);
    EXPECT_EQ(taken.height, 7);
    FreeImage_Unload(taken.bitmap);
    EXPECT_FALSE(ahead.holds(path, 2));
    EXPECT_FALSE(ahead.peek(path, 2, &seen));

    ahead.start(path, 2, [] { return SBitmapAheadResult(); });
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(" and more");
    f.close();
    EXPECT_FALSE(ahead.peek(path, 2, &seen));
    EXPECT_FALSE(ahead.take(path, 2, &taken));
}

} // namespace
