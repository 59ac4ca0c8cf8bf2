// Preset files: round trips, the file format's own cases, case-blind keys and
// hostile files that must load as far as they are valid.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <string>
#include <sys/stat.h>

#include "pipeline/pipeline_kernel_names.h"
#include "tests/common/test_env.h"
#include "tests/pipeline/pipeline_test_support.h"
#include "tests/support/kill_points.h"

using pptest::makeOp;

namespace {

// Gives each test a temporary folder of its own, removed with the fixture, and starts it with
// default hooks. The helpers turn short names into paths inside that folder.
class PresetFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The hooks are not part of a CPostProcessing object, so ones set by an earlier test could
        // otherwise still act here.
        SetPostProcessingHooks(SPostProcessingHooks());
    }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // The file is closed when this function returns, so the caller can load the returned path at
    // once and finds the whole text.
    QString write(const char *name, const QByteArray &text) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path(name);
    }
    QTemporaryDir m_dir;
};

TEST_F(PresetFiles, RoundTripKeepsChainHeaderAndValuesInThousandths)
{
    CPostProcessing pp;
    // The comma, the quotes and the equals sign have a meaning of their own in an INI file. They
    // must come back unchanged, which the last check of this test compares.
    pp.SetDisplayName(QStringLiteral("Warm, \"soft\" = look"));
    pp.SetCategory(QStringLiteral("Natur"));
    pp.SetSearchTag(QStringLiteral("warm"));
    SPPOperator a = makeOp(ppkernel::kColorIntensity, {0.7f});
    a.iprecalcSmooth = 2;
    a.bCalcBW = true;
    a.bCalcGradation = true;
    a.eType = eCOLOR_CATEGORY;
    SPPOperator b = makeOp(ppkernel::kBasicTools, {0.0004f, -0.25f, 0.5f});
    b.bActive = false;
    SPPParameter spline(eSPLINE);
    for (int k = 0; k < 10; ++k)
        spline.pfValues[k] = 0.1f * float(k + 1);  // last two slots zero
    // Goes in behind the three sliders as row 3. The operator's last row then has index 5, the one
    // read back below as Parameter_5.
    b.parameters.insert(b.parameters.begin() + 3, spline);
    // Filling only the very last slot makes the writer store the row at its full length of 256.
    b.parameters.back().pfValues[255] = 3.5f;
    pp.Operators() = {a, b};
    pp.SetFileName(path("p.ini"));
    ASSERT_TRUE(pp.SavePreset(false));

    // Reads the file with plain QSettings, so the stored form is checked apart from the class's
    // own reader. Array entries count from 1 there: pfValues/1 is slot 0.
    QSettings raw(path("p.ini"), QSettings::IniFormat);
    // As a float, 0.7 is slightly less than 0.7, about 0.69999999. Its thousandths are cut off and
    // not rounded, so 699 is stored and 0.699 comes back.
    EXPECT_EQ(raw.value("Operator_000000/Parameter_0/pfValues/1/uiValue").toUInt(), 699u);
    EXPECT_FALSE(raw.contains("Operator_000001/Parameter_0/pfValues/1/uiValue"));  // 0.0004 -> 0
    // The stored size ends at the last slot that is not zero: 10 of the spline's 12 slots here,
    // and 256 for the row below with only slot 255 set.
    EXPECT_EQ(raw.value("Operator_000001/Parameter_3/pfValues/size").toInt(), 10);
    EXPECT_EQ(raw.value("Operator_000001/Parameter_5/pfValues/size").toInt(), 256);
    EXPECT_EQ(raw.value("VersionBuild").toInt(), 2741);

    CPostProcessing back;
    back.SetFileName(path("p.ini"));
    ASSERT_TRUE(back.LoadPreset()) << back.LoadProblems().join('\n').toStdString();
    EXPECT_EQ(back.GetCategory(), QStringLiteral("Natur"));
    EXPECT_EQ(back.GetSearchTag(), QStringLiteral("warm"));
    ASSERT_EQ(back.Operators().size(), 2u);
    const SPPOperator &ra = back.Operators()[0];
    EXPECT_EQ(ra.kernel, a.kernel);
    EXPECT_EQ(ra.uiId, PPOperatorId(a.kernel));
    EXPECT_EQ(ra.iprecalcSmooth, 2);
    EXPECT_TRUE(ra.bActive && ra.bCalcBW && ra.bCalcGradation && !ra.bReadBWPoint);
    EXPECT_EQ(ra.eType, eCOLOR_CATEGORY);
    EXPECT_FLOAT_EQ(ra.parameters[0].pfValues[0], 0.699f);
    const SPPOperator &rb = back.Operators()[1];
    EXPECT_FALSE(rb.bActive);
    // No entry was written for this slot, and the reader takes a missing entry as 0.
    EXPECT_EQ(rb.parameters[0].pfValues[0], 0.0f);
    // A negative value reads back as the same negative value.
    EXPECT_FLOAT_EQ(rb.parameters[1].pfValues[0], -0.25f);
    EXPECT_EQ(rb.parameters[3].eType, eSPLINE);
    EXPECT_FLOAT_EQ(rb.parameters[3].pfValues[9], 1.0f);
    EXPECT_EQ(rb.parameters[3].pfValues[10], 0.0f);
    EXPECT_FLOAT_EQ(rb.parameters[5].pfValues[255], 3.5f);
    EXPECT_EQ(back.GetDisplayName(), pp.GetDisplayName());
}

TEST_F(PresetFiles, FormatCasesOfTheReader)
{
    // Operator gap, parameter gap, colour with 12 slots, no geometry,
    // "Searchtag" and other keys in another letter case.
    const QString file = write("f.ini", R"(
[General]
timestamp=1234
DisplayName=Test
Searchtag=Landschaft

[Operator_000000]
Kernel=MP_calcPixelColorIntensity
bactive=true
Parameter_0\eType=0
Parameter_0\pfValues\size=1
Parameter_0\pfValues\1\uiValue=500
Parameter_1\eType=3
Parameter_1\pfValues\size=12
Parameter_1\pfValues\3\uiValue=250
Parameter_1\pfValues\6\uiValue=999
Parameter_a\eType=0
Parameter_a\pfValues\size=1
Parameter_a\pfValues\1\uiValue=1000

[Operator_000001]
Kernel=MP_calcPixelBasicTools
bActive=false

[Operator_000003]
Kernel=MP_calcPixelSepia
)");
    CPostProcessing pp;
    pp.SetFileName(file);
    // The gaps in the numbering only end the reading; they do not make the load fail.
    EXPECT_TRUE(pp.LoadPreset());
    EXPECT_EQ(pp.GetTimeStamp(), 1234u);
    EXPECT_EQ(pp.GetSearchTag(), QStringLiteral("Landschaft"));
    // Reading stops at the first missing number. Operator_000002 does not exist, so the operator
    // numbered 000003 is not reached.
    ASSERT_EQ(pp.Operators().size(), 2u);
    const SPPOperator &op = pp.Operators()[0];
    EXPECT_TRUE(op.bActive);
    // Parameter_a after Parameter_1 ends at the gap; a geometry row is added.
    ASSERT_EQ(op.parameters.size(), 3u);
    EXPECT_FLOAT_EQ(op.parameters[0].pfValues[0], 0.5f);
    EXPECT_FLOAT_EQ(op.parameters[1].pfValues[2], 0.25f);
    EXPECT_EQ(op.parameters[1].pfValues[5], 0.0f);  // colours keep five slots
    EXPECT_EQ(op.parameters[2].eType, eGEO);
    EXPECT_EQ(pp.Operators()[1].parameters.size(), 1u);

    // "SearchTag" spelled either way reads the same; without it the tag is empty.
    CPostProcessing none;
    none.SetFileName(write("n.ini", "[General]\nDisplayName=x\n"));
    // Set before the load, so an empty tag afterwards shows that loading clears the old value when
    // the file has none.
    none.SetSearchTag(QStringLiteral("old"));
    EXPECT_TRUE(none.LoadPreset());
    EXPECT_TRUE(none.GetSearchTag().isEmpty());
    EXPECT_TRUE(none.Operators().empty());

    // A missing file is an empty preset.
    CPostProcessing missing;
    missing.SetFileName(path("does-not-exist.ini"));
    EXPECT_TRUE(missing.LoadPreset());
    EXPECT_TRUE(missing.Operators().empty());
}

TEST_F(PresetFiles, HostilePresetsLoadAsFarAsValid)
{
    QByteArray many = "[Operator_000000]\nKernel=MP_calcPixelBasicTools\nbActive=true\n";
    for (int j = 0; j < 17; ++j) {
        const QByteArray g = CPostProcessing::ParameterGroupName(j).toLatin1();
        // ParameterGroupName(16) is empty, so the loop writes sixteen groups, Parameter_0 to
        // Parameter_f, which is more than an operator may hold.
        if (g.isEmpty())
            continue;
        many += g + "\\eType=0\n" + g + "\\pfValues\\size=1\n" + g + "\\pfValues\\1\\uiValue=100\n";
    }
    many += "[Operator_000001]\nKernel=MP_calcPixelNoSuchThing\n"
            "[Operator_000002]\nKernel=MP_calcPixelSepia\nbActive=yes please\neType=banana\n"
            "Parameter_0\\eType=9\nParameter_1\\eType=0\nParameter_1\\pfValues\\size=99999999999\n"
            "Parameter_1\\pfValues\\1\\uiValue=12x\n"
            "Parameter_2\\eType=0\nParameter_2\\pfValues\\size=-4\n";
    CPostProcessing pp;
    pp.SetFileName(write("h.ini", many));
    // The result is false because something was refused, yet the object holds what could be read.
    // A caller must not take false to mean an empty chain.
    EXPECT_FALSE(pp.LoadPreset());
    // An unknown kernel drops only its own operator. Unlike a gap in the numbering it does not end
    // the reading, so the sepia operator behind it is still found.
    ASSERT_EQ(pp.Operators().size(), 2u);
    // Eleven rows kept, the rest refused (no room for the geometry row either).
    EXPECT_EQ(pp.Operators()[0].parameters.size(), size_t(MP_MAX_PARAMETER));
    const SPPOperator &sepia = pp.Operators()[1];
    EXPECT_EQ(sepia.kernel, QStringLiteral("MP_calcPixelSepia"));
    EXPECT_FALSE(sepia.bActive);
    EXPECT_EQ(sepia.eType, 0);
    ASSERT_EQ(sepia.parameters.size(), 3u);  // two readable sliders and the added geometry
    // Parameter_0 has an unreadable type and is left out, so row 0 is the file's Parameter_1. Its
    // value "12x" is no number and reads as 0.
    EXPECT_EQ(sepia.parameters[0].pfValues[0], 0.0f);
    EXPECT_GE(pp.LoadProblems().size(), 4);
    EXPECT_TRUE(pp.LoadProblems().join('\n').contains(QStringLiteral("MP_calcPixelNoSuchThing")));

    // The chain runs without writing past the record.
    pptest::initEngine();
    std::vector<uint16_t> img = pptest::rampImage(8, 6);
    pptest::setMainImage(img, 8, 6);
    pptest::Recorder rec(true);
    pp.Process(8, 6, false);
    EXPECT_EQ(rec.count(ppkernel::kBasicTools), 1);
    // The working buffers belong to the class, not to an object, so they would outlive this test
    // if they were not freed here.
    CPostProcessing::FreeWorkingBuffers();

    // A truncated file and binary garbage.
    QByteArray text;
    {
        CPostProcessing good;
        good.Operators() = {makeOp(ppkernel::kColorIntensity, {0.7f}), makeOp(ppkernel::kSepia, {0.3f})};
        ASSERT_TRUE(good.SavePresetAs(path("good.ini"), false));
        QFile f(path("good.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        text = f.readAll();
    }
    // The length 9 has to be given because the garbage begins with a zero byte; without it the
    // array would end there and be empty.
    for (const QByteArray &bytes : {text.left(text.size() * 2 / 3), QByteArray("\x00\xff\x13[[[=\n\x01", 9)}) {
        CPostProcessing cut;
        cut.SetFileName(write("t.ini", bytes));
        // The result is ignored, since damaged text may load or fail. What counts is that the call
        // returns and yields no more operators than the two that were saved.
        cut.LoadPreset();
        EXPECT_LE(cut.Operators().size(), 2u);
    }
}

TEST_F(PresetFiles, SavingAsUserAndAtomicReplacement)
{
    CPostProcessing pp;
    pp.SetCategory(QStringLiteral("Natur"));
    pp.Operators() = {makeOp(ppkernel::kColorIntensity, {0.7f})};
    pp.SetFileName(path("own.ini"));
    const unsigned before = CPostProcessing::CurrentTimeStamp();
    ASSERT_TRUE(pp.SavePresetAs(path("export.ini"), true));
    // SavePresetAs writes a copy: the target's name and the "user" category go into the file, not
    // into this object.
    EXPECT_EQ(pp.GetFileName(), path("own.ini"));
    EXPECT_EQ(pp.GetCategory(), QStringLiteral("Natur"));  // the object is unchanged

    CPostProcessing exported;
    exported.SetFileName(path("export.ini"));
    ASSERT_TRUE(exported.LoadPreset());
    EXPECT_EQ(exported.GetCategory(), QStringLiteral("user"));
    EXPECT_GE(exported.GetTimeStamp(), before);
    // Saving it again as user keeps its time stamp.
    const uint32_t stamp = exported.GetTimeStamp();
    ASSERT_TRUE(exported.SavePresetAs(path("again.ini"), true));
    CPostProcessing again;
    again.SetFileName(path("again.ini"));
    ASSERT_TRUE(again.LoadPreset());
    EXPECT_EQ(again.GetTimeStamp(), stamp);

    // AppendPreset joins the chains and keeps header and file name.
    pp.AppendPreset(path("export.ini"));
    EXPECT_EQ(pp.Operators().size(), 2u);
    EXPECT_EQ(pp.GetFileName(), path("own.ini"));
    EXPECT_EQ(pp.GetCategory(), QStringLiteral("Natur"));

    // A save that cannot complete keeps the previous preset.
    QFile::copy(path("export.ini"), path("keep.ini"));
    QFile old(path("keep.ini"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    // Has to be closed here because the same object opens the path again after the failed saves,
    // and open() fails on a file that is already open.
    old.close();
    CPostProcessing tooMany;
    // Eleven sliders plus the rows that makeOp adds are more than one operator may hold, so the
    // save must refuse before it replaces the file.
    tooMany.Operators() = {makeOp(ppkernel::kBasicTools, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})};
    EXPECT_FALSE(tooMany.SavePresetAs(path("keep.ini"), false));
    EXPECT_FALSE(pp.SavePresetAs(path("no-such-folder/keep.ini"), false));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldBytes);
}

TEST_F(PresetFiles, FullDiskAndFifoLeaveTheUserWithTheOldPresetAndNoHang)
{
    CPostProcessing pp;
    pp.Operators() = {makeOp(ppkernel::kColorIntensity, {0.7f}), makeOp(ppkernel::kSepia, {0.3f})};
    ASSERT_TRUE(pp.SavePresetAs(path("kept.ini"), false));
    QFile f(path("kept.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // A longer chain onto a disk with room for a few hundred bytes: the save
    // says it failed, and the preset on disk is the old one.
    for (int i = 0; i < 6; ++i)
        pp.Operators().push_back(makeOp(ppkernel::kSepia, {0.1f * float(i + 1)}));
    // The old preset holds two operators and the new chain eight, so 64 bytes beyond the old size
    // cannot be enough. The lambda turns the save's answer into a number, and 1 means that the
    // save itself reported the failure.
    const int result = TestEnv::runWithFileSizeLimit(before.size() + 64, [&] {
        return pp.SavePresetAs(path("kept.ini"), false) ? 0 : 1;
    });
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // A FIFO under a preset's name would block the read for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
    CPostProcessing fifo;
    fifo.SetFileName(path("fifo.ini"));
    EXPECT_FALSE(fifo.LoadPreset());
    EXPECT_TRUE(fifo.Operators().empty());
}

// The row number is a single hexadecimal digit, so 15 is the last one that has a name. An empty
// name tells the caller that there is no group for this row.
TEST_F(PresetFiles, ParameterGroupNames)
{
    EXPECT_EQ(CPostProcessing::ParameterGroupName(0), QStringLiteral("Parameter_0"));
    EXPECT_EQ(CPostProcessing::ParameterGroupName(9), QStringLiteral("Parameter_9"));
    EXPECT_EQ(CPostProcessing::ParameterGroupName(10), QStringLiteral("Parameter_a"));
    EXPECT_EQ(CPostProcessing::ParameterGroupName(15), QStringLiteral("Parameter_f"));
    EXPECT_TRUE(CPostProcessing::ParameterGroupName(16).isEmpty());
}

} // namespace

// A preset with thousands of operators reads whole, each operator with its own
// values: the reader indexes the file's groups once instead of scanning every
// key for every operator.
TEST_F(PresetFiles, ThousandsOfOperatorsReadWholeInOrder)
{
    const int kOperators = 5000;
    CPostProcessing pp;
    for (int i = 0; i < kOperators; ++i)
        pp.Operators().push_back(makeOp(ppkernel::kColorIntensity, {0.001f * float(i % 1000)}));
    pp.SetFileName(path("many.ini"));
    ASSERT_TRUE(pp.SavePreset(false));

    CPostProcessing back;
    back.SetFileName(path("many.ini"));
    ASSERT_TRUE(back.LoadPreset()) << back.LoadProblems().join('\n').toStdString();
    ASSERT_EQ(back.Operators().size(), size_t(kOperators));
    // The values repeat after 1000 operators: number 999 has 0.999 and number 1000 starts again at
    // 0. The samples take both sides of that step and both ends of the chain, so operators read in
    // the wrong order would show.
    for (int i : {0, 1, 999, 1000, 2500, kOperators - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.Operators()[size_t(i)].kernel, pp.Operators()[size_t(i)].kernel);
        // Cutting to thousandths can lose almost 0.001, and the tolerance leaves a little more for
        // float error.
        EXPECT_NEAR(back.Operators()[size_t(i)].parameters[0].pfValues[0], 0.001f * float(i % 1000), 0.0011f);
    }
}

// A save killed at its rename (kill -9): the preset is the old one or the new
// one, and the next save leaves no temporary beside it.
TEST_F(PresetFiles, KilledSaveKeepsOldOrNewAndTheNextSaveLeavesNoTemporary)
{
    const char *const name = "ostrelpp_vu_000001.ini";
    int point = 0;
    std::string folder;
    // This test body runs in two roles. In the copy started by runCopy below, it loads the preset,
    // saves it under a new name and is killed on the way or returns; the code after this block
    // belongs to the parent.
    if (kill_points::inCopy(&point, &folder)) {
        CPostProcessing pp;
        pp.SetFileName(QString::fromStdString(folder) + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(pp.LoadPreset());
        pp.SetDisplayName(QStringLiteral("new"));
        // Armed only after the load and just before the save, so that the kill falls into the
        // save.
        kill_points::arm(point, folder);
        ASSERT_TRUE(pp.SavePreset(false));
        return;
    }
    const auto saved = [&](const char *displayName) {
        CPostProcessing pp;
        pp.SetDisplayName(QLatin1String(displayName));
        pp.Operators() = {makeOp(ppkernel::kColorIntensity, {0.7f})};
        pp.SetFileName(path(name));
        return pp.SavePreset(false);
    };
    // Reads the name back through a new object, so the answer comes from the file and not from
    // memory.
    const auto displayName = [&] {
        CPostProcessing pp;
        pp.SetFileName(path(name));
        return pp.LoadPreset() ? pp.GetDisplayName() : QStringLiteral("unreadable");
    };
    const QStringList alone = {QLatin1String(name)};
    int reached = 0;
    // Each round kills the copy one point later, until a copy finishes its save and returns 0. The
    // limit of 50 only keeps the loop from running on if that never happens.
    for (int point = 1; point < 50; ++point) {
        SCOPED_TRACE("point " + std::to_string(point));
        // Puts the old preset back, since the copy of the round before may already have replaced
        // it.
        ASSERT_TRUE(saved("old"));
        const int code = kill_points::runCopy(point, m_dir.path().toStdString());
        if (code == 0) {
            reached = point;
            EXPECT_EQ(displayName(), QStringLiteral("new"));
            break;
        }
        ASSERT_EQ(code, -SIGKILL) << "the copy failed before its kill point";
        EXPECT_TRUE(displayName() == QStringLiteral("old") || displayName() == QStringLiteral("new"))
            << displayName().toStdString();
        ASSERT_TRUE(saved("next"));
        // Hidden entries are listed too, so a leftover temporary whose name begins with a dot
        // would also be found.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), alone);
        EXPECT_EQ(displayName(), QStringLiteral("next"));
    }
    // A value of 1 would mean that the first copy finished without being killed, and 0 that no
    // copy finished at all. In both cases the rounds above would have proved nothing about a save
    // cut short.
    EXPECT_GT(reached, 1) << "the save reached its end without passing its rename";
}
