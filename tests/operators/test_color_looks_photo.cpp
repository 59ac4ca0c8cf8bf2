// The colour looks on a real photograph (8-bit samples times 257) against
// vips: negative = invert byte for byte, greyscale at neutral shares = the
// band mean; HueShift with one band moved keeps every grey pixel.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "operators/colour/greyscale_filters.h"
#include "operators/colour/hue_bands.h"
#include "tests/common/test_env.h"
#include "tests/support/catalogue_defaults.h"
#include "tests/operators/operator_test_support.h"
#include "tests/operators/sweep_controls.h"

namespace {

// Runs colour kernels on one photograph and checks their 16-bit output, against images computed by
// the vips command line tool or against the source pixels themselves. The conversion goes through
// runVips, imageSize and readRaw once, photo() keeps the result, and SetUp copies it into each
// test's fixture. run() then hands a kernel its own copy, so m_image stays the unmodified
// reference. SetUp has to look for the vips programs before it calls photo(), because a failed
// conversion is kept too.
bool runVips(const QStringList &args)
{
    QProcess p;
    p.start("vips", args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

template <typename T>
bool readRaw(const QString &path, std::vector<T> &out, size_t values)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Raw files carry no header, so the exact byte count is the only check on the layout: 100 x 50
    // pixels with three ushort bands must give 30000 bytes.
    if (size_t(bytes.size()) != values * sizeof(T))
        return false;
    out.resize(values);
    std::memcpy(out.data(), bytes.constData(), bytes.size());
    return true;
}

// Returns 0 when vipsheader fails or prints no number; photo() then leaves ok false.
int imageSize(const QString &path, const char *field)
{
    QProcess p;
    p.start("vipsheader", {"-f", field, path});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().trimmed().toInt();
}

// The photograph is converted once for the suite (every vips start costs
// about a second).
struct Photo
{
    QString dir;
    int w = 0, h = 0;
    std::vector<uint16_t> image;
    bool ok = false;
};

const Photo &photo()
{
    static const Photo ph = [] {
        Photo p;
        const QString jpg = TestEnv::testDataDir() + "/brackets/OldHouse/OldHouse2.jpg";
        // A missing photograph leaves ok false, so SetUp fails the test rather than skipping it.
        if (!QFile::exists(jpg))
            return p;
        p.dir = TestEnv::makeTempDir("looks");
        // The photograph as 16-bit samples v * 257 (a ushort image in vips format).
        if (!runVips({"linear", jpg, p.dir + "/f.v", "257", "0"}) ||
            !runVips({"cast", p.dir + "/f.v", p.dir + "/in.v", "ushort"}) ||
            !runVips({"rawsave", p.dir + "/in.v", p.dir + "/in.raw"}))
            return p;
        p.w = imageSize(p.dir + "/in.v", "width");
        p.h = imageSize(p.dir + "/in.v", "height");
        // The cast comes first so that the whole product is computed in size_t, not int.
        p.ok = p.w > 0 && readRaw(p.dir + "/in.raw", p.image, size_t(p.w) * p.h * 3);
        return p;
    }();
    return ph;
}

class ColorLooksPhotoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestEnv::haveProgram("vips") || !TestEnv::haveProgram("vipsheader"))
            GTEST_SKIP() << "vips not installed";
        ASSERT_TRUE(photo().ok) << "OldHouse2.jpg could not be converted";
        m_dir = photo().dir;
        m_w = photo().w;
        m_h = photo().h;
        m_image = photo().image;
    }

    std::vector<uint16_t> run(const char *kernel, void (*change)(Params &))
    {
        Params p = optest::makeRecord(m_w, m_h);
        catalogue::fillDefaults(*catalogue::find(sweep::entries(), kernel), &p);
        if (change)
            change(p);
        // The kernel works in place on this copy.
        std::vector<uint16_t> out = m_image;
        // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(optest::run(kernel, m_w, m_h, out.data(), out.data(), &p), 0);
        return out;
    }

    optest::KernelFixture m_fixture{8};
    QString m_dir;
    int m_w = 0, m_h = 0;
    std::vector<uint16_t> m_image;
};

TEST_F(ColorLooksPhotoTest, NegativeEqualsVipsInvert)
{
    // For ushort samples the inverse is 65535 - v, which keeps multiples of 257: 10 * 257 = 2570
    // becomes 62965 = 245 * 257.
    ASSERT_TRUE(runVips({"invert", m_dir + "/in.v", m_dir + "/inv.raw"}));
    std::vector<uint16_t> inverted;
    ASSERT_TRUE(readRaw(m_dir + "/inv.raw", inverted, m_image.size()));
    EXPECT_TRUE(run("MP_calcPixelNegative", nullptr) == inverted);
}

TEST_F(ColorLooksPhotoTest, NeutralGreyscaleIsTheBandMean)
{
    ASSERT_TRUE(runVips({"bandmean", m_dir + "/in.v", m_dir + "/mean.raw"}));
    std::vector<uint16_t> mean;
    // The band mean has one value per pixel, hence no factor 3 here and the index 3 * i into grey
    // below.
    ASSERT_TRUE(readRaw(m_dir + "/mean.raw", mean, size_t(m_w) * m_h));
    const std::vector<uint16_t> grey = run("MP_calcPixelGreyscale", nullptr);
    int worst = 0;
    for (size_t i = 0; i < mean.size(); ++i) {
        ASSERT_EQ(grey[3 * i], grey[3 * i + 1]);
        ASSERT_EQ(grey[3 * i], grey[3 * i + 2]);
        worst = std::max(worst, std::abs(int(grey[3 * i]) - int(mean[i])));
    }
    // 8 levels are about 3% of one 8-bit step (257).
    EXPECT_LE(worst, 8);
}

TEST_F(ColorLooksPhotoTest, HueShiftKeepsGreyPixels)
{
    const std::vector<uint16_t> out = run("MP_calcPixelHueShift", [](Params &p) { p.p[kHueBandRowBlue][0] = 0.9f; });
    size_t greys = 0, changed = 0;
    for (size_t i = 0; i < m_image.size(); i += 3) {
        const uint16_t *s = &m_image[i];
        if (s[0] == s[1] && s[1] == s[2]) {
            ++greys;
            ASSERT_TRUE(out[i] == s[0] && out[i + 1] == s[1] && out[i + 2] == s[2]) << "pixel " << i / 3;
        }
        // Grey pixels never count here, as the assertion above ends the test if one moved.
        changed += out[i] != s[0] || out[i + 1] != s[1] || out[i + 2] != s[2];
    }
    // Without these two checks a photograph with no grey pixel, or a kernel that does nothing,
    // would pass.
    EXPECT_GT(greys, 0u);
    EXPECT_GT(changed, 0u);
}

} // namespace
