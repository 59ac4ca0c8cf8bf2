// The RAW adjustment value record: slots, names, comparison, validity, and
// its storage in a settings file, with hostile stored values.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "exposure/raw_module_content_registry.h"
#include "exposure/raw_module_data.h"

namespace {

using D = SRawModuleData;

// Checks how an adjustment record lays out, clamps, compares, validates and stores its values. The
// record consults a process-wide registry of active values when it is stored or restored, so this
// fixture saves that registry, gives each test an empty one and puts the saved copy back
// afterwards. Tests that go through a file must therefore activate the values they care about
// first; those that only get, set or compare values need no registration.
class RawModuleData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // usable directory.
        ASSERT_TRUE(m_dir.isValid());
        // The copy has to be taken before the next line empties the registry, or TearDown would
        // put back an empty one.
        m_saved = SRawModuleContentRegistry::Instance();
        SRawModuleContentRegistry::Instance() = SRawModuleContentRegistry();
    }
    void TearDown() override { SRawModuleContentRegistry::Instance() = m_saved; }
    // Appends every float and bool index to the active lists. Without this call the registry is
    // empty and Store would write the header alone.
    static void activateAll()
    {
        SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
        for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
            SRawModuleContentRegistry::Append(r.activeFloatValues, i);
        for (int i = 0; i < D::eVALUE_BOOL_COUNT; ++i)
            SRawModuleContentRegistry::Append(r.activeBoolValues, i);
    }
    // The same name gives the same path within one test, which lets a test write through one
    // object and read the file back through another.
    QString file(const QString &name) const { return m_dir.filePath(name); }
    // gtest builds a fresh fixture for each test and the directory is deleted with it, so files
    // from one test are not seen by the next.
    QTemporaryDir m_dir;
    SRawModuleContentRegistry m_saved;
};

} // namespace

TEST_F(RawModuleData, ValueBlockKeepsItsSlotOrder)
{
    D d;
    // FX enumerators run fog, highlights, Gauss blur, aura, sepia, grain;
    // their slots fog, highlights, sepia, grain, Gauss blur, aura.
    const struct
    {
        int value;
        int slot;
    } cases[] = {{D::eWHITEBALANCE_TEMPERATURE, 0}, {D::eDISTORTION_SCROLLV, 67}, {D::eFX_FOG, 69},
                 {D::eFX_HIGHLIGHTS, 70}, {D::eFX_SEPIA, 71}, {D::eFX_GRAIN, 72}, {D::eFX_GAUSS_BLUR, 73},
                 {D::eFX_AURA, 74}, {D::eFX_ND_TOP, 75}, {D::eFX_ND_RIGHT, 78}};
    // Slots are measured as byte distances from the start of the block, four bytes each: fog in
    // slot 69 must lie at byte 276. Reordering the members or changing their size breaks this.
    const char *base = reinterpret_cast<const char *>(&d.block);
    for (const auto &c : cases)
        EXPECT_EQ(reinterpret_cast<const char *>(d.FloatSlot(c.value)) - base, c.slot * 4) << c.value;
    // The two flags sit among the floats and take a full four-byte slot each. Slot 68 separates
    // the 68 floats in slots 0 to 67 from the ten in 69 to 78, and slot 79 closes the block.
    EXPECT_EQ(reinterpret_cast<const char *>(d.BoolSlot(D::eDISTORTION_AUTOFIT)) - base, 68 * 4);
    EXPECT_EQ(reinterpret_cast<const char *>(d.BoolSlot(D::ePANORAMA_MODE)) - base, 79 * 4);
    // There are 78 floats and 2 flags, so 78 and 2 are the first indices past the end. They give
    // an empty optional, and the name lookups below give a placeholder.
    EXPECT_FALSE(d.GetFloatValue(78).has_value());
    EXPECT_FALSE(d.GetFloatValue(-1).has_value());
    EXPECT_FALSE(d.GetBoolValue(2).has_value());
    EXPECT_EQ(D::GetFloatName(78), QStringLiteral("___UNKNOWN___"));
    EXPECT_EQ(D::GetBoolName(2), QStringLiteral("___UNKNOWN___"));
    EXPECT_EQ(D::GetFloatName(D::eDISTORTION_TRAPEZV), QStringLiteral("eDISTORTION_TRAPEZV"));
    EXPECT_EQ(D::GetFloatName(D::eFX_ND_RIGHT), QStringLiteral("eFX_ND_RIGHT"));
    EXPECT_EQ(D::GetBoolName(D::ePANORAMA_MODE), QStringLiteral("ePANORAMA_MODE"));
}

TEST_F(RawModuleData, ResetAndCopyCoverEveryField)
{
    D d;
    EXPECT_EQ(d.iVersionMajor, 1);
    EXPECT_EQ(d.iVersionMinor, 0);
    EXPECT_EQ(d.strName, QStringLiteral("___EMPTY___"));
    EXPECT_EQ(d.strHash, QStringLiteral("___EMPTY___"));
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        EXPECT_EQ(*d.GetFloatValue(i), 0.0f);
    d.SetFloatValue(D::eFX_AURA, 0.25f);
    d.SetBoolValue(D::ePANORAMA_MODE, true);
    d.strName = QStringLiteral("Cam");
    // Copied after a float, a flag and the name have been changed, so a copy that missed one of
    // these three kinds of field would still show its initial value.
    const D copy = d;
    EXPECT_EQ(*copy.GetFloatValue(D::eFX_AURA), 0.25f);
    EXPECT_TRUE(*copy.GetBoolValue(D::ePANORAMA_MODE));
    EXPECT_EQ(copy.strName, QStringLiteral("Cam"));
    // Stored values are positions: clamped, a non-finite one none at all.
    const struct
    {
        float in, out;
    } values[] = {{1.4f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                  {std::numeric_limits<float>::infinity(), 0.0f}, {0.3f, 0.3f}};
    // 1.4 ends at 1 and -0.5 at 0, but infinity also ends at 0 and not at the upper bound, so it
    // is not treated as a very large number. 0.3 must come back unchanged.
    for (const auto &v : values) {
        d.SetFloatValue(D::eEXPOSE_GAMMA, v.in);
        EXPECT_EQ(*d.GetFloatValue(D::eEXPOSE_GAMMA), v.out) << v.in;
    }
}

TEST_F(RawModuleData, ComparesValuesOnly)
{
    D a, b;
    b.strName = QStringLiteral("other");
    EXPECT_TRUE(a.IsEqual(b));
    a.SetFloatValue(D::eFX_GRAIN, 0.2f);
    // A difference of about 0.0000005 still counts as equal, while the 0.01 between 0.2 and 0.21
    // further down does not. The comparison is tolerant, not bitwise.
    b.SetFloatValue(D::eFX_GRAIN, 0.2000005f);
    EXPECT_TRUE(a.IsEqual(b));
    // Clamped before the comparison: 1.4 in the slot compares as 1.
    *a.FloatSlot(D::eCOLOR_LIGHTS) = 1.4f;
    b.SetFloatValue(D::eCOLOR_LIGHTS, 1.0f);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetFloatValue(D::eFX_GRAIN, 0.21f);
    EXPECT_FALSE(a.IsEqual(b));
    // Takes over all of a's values and so removes the grain difference, leaving the flag set next
    // as the only reason for the records to differ.
    b = a;
    b.SetBoolValue(D::eDISTORTION_AUTOFIT, true);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(RawModuleData, ValidityIsTestedInOrder)
{
    D d;
    // A new record's hash is this same placeholder and its major version is 1, so only the name
    // can make this fail.
    EXPECT_FALSE(d.IsValid(QStringLiteral("___EMPTY___")));  // name first
    d.strName = QStringLiteral("Cam");
    d.strHash = QStringLiteral("0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(d.IsValid(QStringLiteral("ffffffffffffffffffffffffffffffff")));
    EXPECT_TRUE(d.IsValid(d.strHash));
    // The minor version takes no part in the test, so even a negative one passes. A major version
    // of 0 fails although name and hash still match.
    d.iVersionMinor = -5;
    EXPECT_TRUE(d.IsValid(d.strHash));
    d.iVersionMajor = 0;
    EXPECT_FALSE(d.IsValid(d.strHash));
}

TEST_F(RawModuleData, StoresAndRestoresEveryActiveValue)
{
    activateAll();
    D d;
    // Gives each slot its own value from 1/97 to 78/97, about 0.804. All lie inside 0..1, so
    // clamping leaves them alone, and two swapped slots would show up as a mismatch.
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        d.SetFloatValue(i, float(i + 1) / 97.0f);
    d.SetBoolValue(D::eDISTORTION_AUTOFIT, true);
    d.strName = QStringLiteral("Tavorin Test - ISO 200");
    d.strHash = QStringLiteral("0123456789abcdef0123456789abcdef");
    {
        QSettings s(file(QStringLiteral("a.prf")), QSettings::IniFormat);
        d.Store(&s);
        // Writes the pending keys to disk; the enclosing block then destroys this object before
        // the file is opened again.
        s.sync();
        // All 80 values and the four header keys.
        EXPECT_EQ(s.allKeys().size(), 84);
        EXPECT_EQ(s.value(QStringLiteral("Header/iVersionMajor")).toInt(), 1);
    }
    QSettings s(file(QStringLiteral("a.prf")), QSettings::IniFormat);
    D back;
    // Null is accepted in place of a defaults record; here each value is active and present in the
    // file.
    back.Restore(&s, nullptr);
    EXPECT_TRUE(back.IsEqual(d));
    // IsEqual tolerates small differences, so this loop asks for exact equality: the text form in
    // the file must lose no bits of a float.
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        EXPECT_EQ(*back.GetFloatValue(i), *d.GetFloatValue(i)) << i;
    EXPECT_EQ(back.strName, d.strName);
    EXPECT_TRUE(back.IsValid(d.strHash));
}

TEST_F(RawModuleData, HostileOrMissingValuesTakeTheDefault)
{
    SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eEXPOSE_SHADOWS);
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eEXPOSE_LIGHTS);
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eFX_AURA);
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eFX_SEPIA);
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eFX_GRAIN);
    D defaults;
    // 0.5 differs from both clamping ends and from the 0 of a new record, so each result below
    // tells whether it came from the file or from the defaults.
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        defaults.SetFloatValue(i, 0.5f);
    defaults.SetBoolValue(D::ePANORAMA_MODE, true);
    {
        // The block closes the file, and so flushes it, before QSettings parses it.
        QFile f(file(QStringLiteral("h.prf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Param]\neEXPOSE_SHADOWS=1.7\neEXPOSE_LIGHTS=abc\neFX_AURA=nan\neFX_SEPIA=inf\n"
                "eFX_GRAIN=-3\neDENOISE_BANDING=0.9\nePANORAMA_MODE=false\n");
    }
    QSettings s(file(QStringLiteral("h.prf")), QSettings::IniFormat);
    D d;
    d.Restore(&s, &defaults);
    const struct
    {
        int value;
        float expected;
    } cases[] = {
        {D::eEXPOSE_SHADOWS, 1.0f},    // clamped
        {D::eEXPOSE_LIGHTS, 0.5f},     // no number
        {D::eFX_AURA, 0.5f},           // not finite
        {D::eFX_SEPIA, 0.5f},          // not finite
        {D::eFX_GRAIN, 0.0f},          // clamped
        {D::eDENOISE_BANDING, 0.5f},   // not active: never read
        {D::eCOLOR_DYNAMIC, 0.5f},     // missing
    };
    for (const auto &c : cases)
        EXPECT_EQ(*d.GetFloatValue(c.value), c.expected) << D::GetFloatName(c.value).toStdString();
    // Flags that are not active take the default as well.
    EXPECT_TRUE(*d.GetBoolValue(D::ePANORAMA_MODE));
    // An empty file: the header fails the validity test at its first step.
    EXPECT_EQ(d.strName, QStringLiteral("___EMPTY___"));
    // A missing version key reads as 0, not as the 1 that a new record starts with.
    EXPECT_EQ(d.iVersionMajor, 0);
    EXPECT_FALSE(d.IsValid(QStringLiteral("___EMPTY___")));
}

TEST_F(RawModuleData, InactiveValuesAreNeverWritten)
{
    SRawModuleContentRegistry &r = SRawModuleContentRegistry::Instance();
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eWHITEBALANCE_TEMPERATURE);
    SRawModuleContentRegistry::Append(r.activeFloatValues, D::eWHITEBALANCE_TEMPERATURE);
    // Append ignores an index that is already listed.
    EXPECT_EQ(r.activeFloatValues.size(), 1);
    SRawModuleContentRegistry::Append(r.activeBoolValues, D::eDISTORTION_AUTOFIT);
    D d;
    QSettings s(file(QStringLiteral("i.prf")), QSettings::IniFormat);
    d.Store(&s);
    QStringList keys = s.allKeys();
    keys.sort();
    // The whole key list is compared, so a single extra key for an inactive value fails the test.
    EXPECT_EQ(keys, QStringList({QStringLiteral("Header/iVersionMajor"), QStringLiteral("Header/iVersionMinor"),
                                 QStringLiteral("Header/strHash"), QStringLiteral("Header/strName"),
                                 QStringLiteral("Param/eDISTORTION_AUTOFIT"),
                                 QStringLiteral("Param/eWHITEBALANCE_TEMPERATURE")}));
}

TEST_F(RawModuleData, ANewRecordStoresItsHeaderAndZeros)
{
    activateAll();
    D d;
    QSettings s(file(QStringLiteral("n.prf")), QSettings::IniFormat);
    d.Store(&s);
    EXPECT_EQ(s.value(QStringLiteral("Header/iVersionMajor")).toInt(), 1);
    EXPECT_EQ(s.value(QStringLiteral("Header/iVersionMinor")).toInt(), 0);
    EXPECT_EQ(s.value(QStringLiteral("Header/strName")).toString(), QStringLiteral("___EMPTY___"));
    EXPECT_EQ(s.value(QStringLiteral("Header/strHash")).toString(), QStringLiteral("___EMPTY___"));
    for (int i = 0; i < D::eVALUE_FLOAT_COUNT; ++i)
        EXPECT_EQ(s.value(QStringLiteral("Param/") + D::GetFloatName(i)).toFloat(), 0.0f) << i;
    for (int i = 0; i < D::eVALUE_BOOL_COUNT; ++i)
        EXPECT_FALSE(s.value(QStringLiteral("Param/") + D::GetBoolName(i)).toBool()) << i;
}

TEST_F(RawModuleData, AnOutOfRangeValueIsClampedOnlyWhileActive)
{
    {
        QFile f(file(QStringLiteral("c.prf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Param]\neEXPOSE_SHADOWS=1.7\n");
    }
    D defaults;
    defaults.SetFloatValue(D::eEXPOSE_SHADOWS, 0.5f);
    for (const bool active : {true, false}) {
        // Starts each pass from an empty registry; otherwise the entry from the first pass would
        // keep the value active in the second.
        SRawModuleContentRegistry::Instance() = SRawModuleContentRegistry();
        if (active)
            SRawModuleContentRegistry::Append(SRawModuleContentRegistry::Instance().activeFloatValues,
                                              D::eEXPOSE_SHADOWS);
        QSettings s(file(QStringLiteral("c.prf")), QSettings::IniFormat);
        D d;
        testing::internal::CaptureStdout();
        d.Restore(&s, &defaults);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(*d.GetFloatValue(D::eEXPOSE_SHADOWS), active ? 1.0f : 0.5f) << active;
        // The log is searched, not compared as a whole. The message has to appear in the inactive
        // pass and be absent in the active one.
        EXPECT_EQ(log.find("  SRawModuleData::ReadFromSettings() -> Skipping unused value 'eEXPOSE_SHADOWS' -> "
                           "Using default.\n") != std::string::npos,
                  !active);
        // The file holds no header: the validity test fails at the name.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(d.IsValid(QStringLiteral("___EMPTY___")));
        // Compares the full output, so the validity test must stop at the name and print nothing
        // about hash or version.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "strName isn't valid: ___EMPTY___\n");
    }
}
