// The options model without a window: every key through a file, a file the
// options window wrote, the load rules against damaged values, the JPEG
// slider's grid, the page defaults and what send-to reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "formats/format_registry.h"
#include "session/options_model.h"
#include "tests/common/test_env.h"

namespace {

// Reads the raw bytes, without any text conversion, for the exact comparison of two files. A file
// that cannot be opened gives an empty array.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString landedFixture()
{
    // The path is joined from adjacent literals at compile time, so TV_SOURCE_DIR has to be
    // defined as a string literal.
    return QStringLiteral(TV_SOURCE_DIR "/tests/session/data/options_landed.ini");
}

class OptionsModelTest : public ::testing::Test
{
protected:
    // The file does not exist yet, so a test starts from the defaults until it writes or copies
    // one to this path. The environment is fixed as usable OpenCL and a size of 500, which makes
    // the default undo margin 50 on any machine.
    void SetUp() override
    {
        dir = TestEnv::makeTempDir(QStringLiteral("options-model"));
        path = dir + QStringLiteral("/options.ini");
        model.setFilePath(path);
        model.setEnvironmentDefaults(true, 500.0);
    }
    void writeKeys(std::initializer_list<std::pair<const char *, QVariant>> keys)
    {
        // QSettings writes its changes out when it is destroyed at the end of this function, so a
        // load straight afterwards sees them. Keys already in the file stay there.
        QSettings s(path, QSettings::IniFormat);
        for (const auto &[key, value] : keys)
            s.setValue(QLatin1String(key), value);
    }
    QString dir, path;
    COptionsModel model;
};

// A value other than the default for every key, in the form the file gives back.
QVariant otherValue(const SOptionKey &k)
{
    // The values have to lie inside the row's range and on its grid. Otherwise loading would
    // change or refuse them, and the round trip would fail for a reason that has nothing to do
    // with the file.
    switch (k.type) {
    case EOptionType::Bool:
        return !k.defaultValue.toBool();
    case EOptionType::CheckState:
        // Check states are kept as the numbers 0 and 2, not as a bool.
        return k.defaultValue.toInt() == 2 ? 0 : 2;
    case EOptionType::Int:
        // Takes the lower end of the row's range, or the upper end where the default already is
        // the lower one.
        return k.defaultValue.toInt() == int(k.low) ? int(k.high) : int(k.low);
    case EOptionType::Double:
        if (QLatin1String(k.key) == QLatin1String("gamma/value"))
            return 1.7;
        if (QLatin1String(k.key) == QLatin1String("compression/undosafetymem"))
            return 7.0;
        // A snapped value survives another snapping: 0.5 gives position 10 + trunc(45.5) = 55,
        // which is stored as 45 / 90 = 0.5 again.
        return COptionsModel::snappedJpegRelative(0.5f);
    case EOptionType::String:
        // The umlaut, the space and the comma test the escaping in the file. The start of the key
        // makes the texts differ between groups of keys.
        return QStringLiteral("/tmp/%1 ä, b").arg(QLatin1String(k.key).mid(0, 8));
    }
    return QVariant();
}

TEST_F(OptionsModelTest, EveryKeyRoundTripsThroughTheFile)
{
    // The count is fixed on purpose: a new key has to be added here, in the two counts of saved
    // keys and in the landed file, which is compared byte by byte.
    ASSERT_EQ(OptionKeys().size(), 37u);
    for (const SOptionKey &k : OptionKeys()) {
        // The default of the undo margin comes from the environment, a tenth of 500, and not from
        // the table row.
        EXPECT_EQ(model.value(k.key), k.key == std::string("compression/undosafetymem") ? QVariant(50.0)
                                                                                          : k.defaultValue)
            << k.key;
        const QVariant other = otherValue(k);
        // Without a real difference the round trip would prove nothing, as an unread key would
        // show the same default.
        ASSERT_NE(other, model.value(k.key)) << k.key;
        model.setValue(k.key, other);
        EXPECT_EQ(model.value(k.key), other) << k.key;
    }
    QString why;
    ASSERT_TRUE(model.save(&why)) << why.toStdString();
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).allKeys().size(), 37);

    COptionsModel back;
    // The second model needs the same environment before it loads, since the range of the undo
    // margin and the use of OpenCL depend on it.
    back.setFilePath(path);
    back.setEnvironmentDefaults(true, 500.0);
    EXPECT_FALSE(back.isLoaded());
    ASSERT_TRUE(back.load());
    EXPECT_TRUE(back.isLoaded());
    for (const SOptionKey &k : OptionKeys())
        EXPECT_EQ(back.value(k.key), model.value(k.key)) << k.key;
}

TEST_F(OptionsModelTest, AFileTheOptionsWindowWroteReadsBackAndSavesToTheSameBytes)
{
    ASSERT_TRUE(QFile::copy(landedFixture(), path));
    ASSERT_TRUE(model.load());
    // value() gives the stored text even where folder() returns nothing, so saving keeps paths
    // that do not exist on this machine.
    EXPECT_EQ(model.value("paths/projects").toString(), QString::fromUtf8("/home/jörg/Meine Projekte"));
    EXPECT_EQ(model.value("paths/presets").toString(), QStringLiteral("/data/presets"));
    // The folders are gone on this machine: they read as none set.
    EXPECT_EQ(model.folder(EOptionFolder::Projects), QString());
    EXPECT_FALSE(model.useOriginalPath());
    EXPECT_EQ(model.sendToSuffix(), QStringLiteral(".tiff"));
    EXPECT_EQ(model.value("external/editor_ele11").toString(), QStringLiteral("/opt/edit/bin/fourth"));
    EXPECT_EQ(model.editorIndex(), 2);
    EXPECT_EQ(model.editorPath(2), QString());
    EXPECT_EQ(model.exportPrefix(), QStringLiteral("vor_"));
    EXPECT_EQ(model.exportSuffix(), QStringLiteral("HDR_ final"));
    EXPECT_DOUBLE_EQ(model.gamma(), 1.8);
    EXPECT_TRUE(model.gammaView());
    EXPECT_FALSE(model.openCl());
    EXPECT_FALSE(model.undoSave());
    EXPECT_EQ(model.maxUndoLevels(), 10);
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 3.0);
    EXPECT_FALSE(model.toolTips());
    EXPECT_EQ(model.progressChoice(), 1);
    // The slider runs from 10 to 100 and is stored relative to that range: position 43 is (43 -
    // 10) / 90.
    EXPECT_FLOAT_EQ(model.jpegQualityRelative(), 33.0f / 90.0f);
    EXPECT_TRUE(model.jpegProgressive());
    EXPECT_TRUE(model.jpegOptimize());
    EXPECT_EQ(model.tiffCompressionIndex(), 1);
    EXPECT_EQ(model.pngCompressionIndex(), 0);
    EXPECT_TRUE(model.pngInterlace());
    EXPECT_EQ(model.value("automatics/m_pAutoFirstImageComboBox").toInt(), 0);
    EXPECT_FALSE(model.safetyQueries());
    EXPECT_FALSE(model.value("automatics/m_pAutoInfoBoxCheckBox").toBool());
    EXPECT_TRUE(model.autoUndoRaw());
    EXPECT_TRUE(model.value("automatics/m_pAutoUndoHDRpaintCheckBox").toBool());
    EXPECT_TRUE(model.autoUndoStencil());
    EXPECT_TRUE(model.autoUndoSelectivePaint());
    EXPECT_FALSE(model.autoRawDevOnImport());
    EXPECT_FALSE(model.autoSaveImageCropWindow());

    const QString again = dir + QStringLiteral("/again.ini");
    // Saving goes to a new path, so the bytes compared below come from the model and not from the
    // copied file. Equal bytes mean that key order, escaping and the written form of each value
    // match as well.
    model.setFilePath(again);
    ASSERT_TRUE(model.save());
    EXPECT_EQ(bytesOf(again), bytesOf(landedFixture()));
}

TEST_F(OptionsModelTest, DamagedValuesKeepOrFallBackByRow)
{
    // Every row away from its default first, so that "kept" shows.
    for (const SOptionKey &k : OptionKeys())
        model.setValue(k.key, otherValue(k));
    // With the slash this is 40001 characters, more than the 32767 that the export prefix is cut
    // to below.
    const QString longPath = QStringLiteral("/") + QString(40000, QLatin1Char('a'));
    writeKeys({{"paths/results", longPath},
               {"external/editor", longPath},
               {"external/editor_cs6", longPath},
               {"external/exportprefix", longPath},
               {"external/saveformat", 99},
               {"external/index", -1},
               {"gamma/value", std::numeric_limits<double>::quiet_NaN()},
               {"gamma/view", QStringLiteral("vielleicht")},
               {"OpenCL/activated", QStringLiteral("an")},
               {"compression/undosafetymem", 501.0},
               {"ProgressBar/m_pProgressBarComboBox", 4},
               {"fileformat/m_pFFjpgQualitySlider", 7.5},
               {"fileformat/m_pFFtifCompressionComboBox", QStringLiteral("LZW")},
               {"automatics/m_pAutoSafeBoxCheckBox", QStringLiteral("vielleicht")},
               {"automatics/m_pAutoInfoBoxCheckBox", QStringLiteral("")}});
    // Taken after the file is written but before it is loaded, so it holds the model's own values.
    // A row that refuses its damaged value must still show them afterwards.
    std::map<std::string, QVariant> before;
    for (const SOptionKey &k : OptionKeys())
        before[k.key] = model.value(k.key);
    ASSERT_TRUE(model.load());

    struct Case { const char *key; QVariant expected; };
    // Rows treat bad input differently. A format index of 99 is refused and the old value kept,
    // but an editor index of -1 moves to 0 and a progress choice of 4 to 3. The margin 501 lies
    // above the environment's 500 and is refused. An unreadable word turns gamma/view off but
    // leaves the safe box setting alone. The keys looked up in the snapshot must match the table
    // exactly, as the map would otherwise add an empty value.
    const Case cases[] = {
        {"paths/results", QString()},                 // too long: empty
        {"external/editor", QString()},               // row 0: empty
        {"external/editor_cs6", before["external/editor_cs6"]},  // rows 1..3 keep
        {"external/exportprefix", longPath.left(32767)},          // cut as its edit does
        {"external/saveformat", before["external/saveformat"]},
        {"external/index", 0},
        {"gamma/value", before["gamma/value"]},
        {"gamma/view", false},
        {"OpenCL/activated", 0},
        {"compression/undosafetymem", before["compression/undosafetymem"]},
        {"ProgressBar/m_pProgressBarComboBox", 3},
        {"fileformat/m_pFFjpgQualitySlider", before["fileformat/m_pFFjpgQualitySlider"]},
        {"fileformat/m_pFFtifCompressionComboBox", before["fileformat/m_pFFtifCompressionComboBox"]},
        {"automatics/m_pAutoSafeBoxCheckBox", before["automatics/m_pAutoSafeBoxCheckBox"]},
        {"automatics/m_pAutoInfoBoxCheckBox", true},
        // Not in the file at all.
        {"paths/series", QString()},
        {"external/exportsuffix", before["external/exportsuffix"]},
        {"automatics/m_pAutoUndoRAWCheckBox", before["automatics/m_pAutoUndoRAWCheckBox"]},
    };
    for (const Case &c : cases)
        EXPECT_EQ(model.value(c.key), c.expected) << c.key;
}

TEST_F(OptionsModelTest, ValuesTakeTheControlsGrid)
{
    // The numbers lie between two steps of their controls: 2.34 becomes 2.3, 12.6 becomes 13, and
    // 0.37 gives slider position 10 + trunc(33.67) = 43. A check state of 1 is read as 2, and the
    // text for a bool may have spaces around it and any case.
    writeKeys({{"gamma/value", 2.34},
               {"compression/undosafetymem", 12.6},
               {"fileformat/m_pFFjpgQualitySlider", 0.37},
               {"ToolTips/enabled", 1},
               {"external/useoriginalpath", QStringLiteral(" FALSE ")}});
    ASSERT_TRUE(model.load());
    EXPECT_DOUBLE_EQ(model.gamma(), 2.3);
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 13.0);
    EXPECT_FLOAT_EQ(model.jpegQualityRelative(), 33.0f / 90.0f);
    EXPECT_EQ(model.value("ToolTips/enabled").toInt(), 2);
    EXPECT_FALSE(model.useOriginalPath());

    // The slider's grid: 10 + trunc(91 t), within 10..100, as a relative value.
    for (const auto &[t, position] : {std::pair{0.0f, 10}, {1.0f, 100}, {0.999f, 100}, {0.5f, 55},
                                      {85.0f / 90.0f, 95}, {-0.5f, 10}, {2.0f, 100}})
        EXPECT_FLOAT_EQ(COptionsModel::snappedJpegRelative(t), float(position - 10) / 90.0f) << t;
    // NaN cannot be placed on the slider and gives its lowest position, 10.
    EXPECT_FLOAT_EQ(COptionsModel::snappedJpegRelative(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(OptionsModelTest, TheEnvironmentSetsTheOpenClAndFreeSpaceDefaults)
{
    // The maximum is the size without its fraction, 123, and the margin a tenth of it in whole
    // numbers, 12. Both apply at once, without a load.
    model.setEnvironmentDefaults(false, 123.9);
    EXPECT_FALSE(model.openCl());
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 12.0);
    EXPECT_DOUBLE_EQ(model.undoSafetyMaximum(), 123.0);
    // OpenCL stays off while it is not usable, whatever the file says.
    writeKeys({{"OpenCL/activated", 2}, {"compression/undosafetymem", 124.0}});
    // The margin of 124 exceeds the maximum of 123, so the load refuses it and 12 stays.
    model.load();
    EXPECT_FALSE(model.openCl());
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 12.0);
    // No disk size known: a margin of 1.
    model.setEnvironmentDefaults(true, -1.0);
    EXPECT_TRUE(model.openCl());
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 1.0);
}

TEST_F(OptionsModelTest, FileFormatsReachTheWriterWithItsDefaults)
{
    // The expected values come from the writer's own default options and not from numbers repeated
    // here, so the test fails if one side's defaults change without the other's.
    const SFileFormatOptions defaults;
    const SFileFormatOptions fresh = model.fileFormatOptions();
    EXPECT_EQ(fresh.tifCompressionIndex, defaults.tifCompressionIndex);
    EXPECT_EQ(fresh.pngCompressionIndex, defaults.pngCompressionIndex);
    EXPECT_EQ(fresh.pngInterlaced, defaults.pngInterlaced);
    EXPECT_FLOAT_EQ(fresh.jpgQualityRelative, defaults.jpgQualityRelative);
    EXPECT_EQ(fresh.jpgOptimize, defaults.jpgOptimize);
    EXPECT_EQ(fresh.jpgProgressive, defaults.jpgProgressive);

    ASSERT_TRUE(QFile::copy(landedFixture(), path));
    model.load();
    const SFileFormatOptions landed = model.fileFormatOptions();
    EXPECT_EQ(landed.tifCompressionIndex, 1);
    EXPECT_EQ(landed.pngCompressionIndex, 0);
    EXPECT_TRUE(landed.pngInterlaced);
    // Turns the relative value back into the writer's quality: 10 + 33 = 43, the slider position
    // behind the stored 33 / 90.
    EXPECT_EQ(JpegQuality(0, landed.jpgQualityRelative), 43);
    EXPECT_TRUE(landed.jpgOptimize);
    EXPECT_TRUE(landed.jpgProgressive);
}

TEST_F(OptionsModelTest, ResettingAPageLeavesTheOthers)
{
    for (const SOptionKey &k : OptionKeys())
        model.setValue(k.key, otherValue(k));
    // With each key moved off its default beforehand, a reset page shows its defaults while the
    // pages not yet reset still show the other values.
    model.resetPage(EOptionsPage::FileFormats);
    EXPECT_FLOAT_EQ(model.jpegQualityRelative(), 85.0f / 90.0f);
    EXPECT_EQ(model.tiffCompressionIndex(), 3);
    EXPECT_EQ(model.pngCompressionIndex(), 2);
    EXPECT_FALSE(model.pngInterlace());
    // Row 13 has to be the export suffix, so this line depends on the order of the key table.
    EXPECT_EQ(model.exportSuffix(), otherValue(OptionKeys()[13]).toString());
    EXPECT_NE(model.progressChoice(), 3);
    model.resetPage(EOptionsPage::Program);
    EXPECT_EQ(model.progressChoice(), 3);
    EXPECT_DOUBLE_EQ(model.gamma(), 2.2);
    // Resetting brings back the margin derived from the environment, not a fixed number from the
    // table.
    EXPECT_DOUBLE_EQ(model.undoSafetyMarginGiB(), 50.0);
    EXPECT_NE(model.exportSuffix(), QStringLiteral("Tavorin"));
    model.resetPage(EOptionsPage::Export);
    EXPECT_EQ(model.exportSuffix(), QStringLiteral("Tavorin"));
    EXPECT_EQ(model.sendToSuffix(), QStringLiteral(".jpg"));
    // Still on, as the export page has no part in it. Only the reset of the automatics page below
    // turns it off.
    EXPECT_TRUE(model.autoUndoRaw());
    model.resetPage(EOptionsPage::Automatics);
    EXPECT_FALSE(model.autoUndoRaw());
    EXPECT_TRUE(model.safetyQueries());
}

TEST_F(OptionsModelTest, SendToReadsTheSelectedEditorAndTheStoredFormat)
{
    // The editor has to exist for its path to be given out, so the test creates a small script and
    // makes it executable for its owner.
    const QString editor = dir + QStringLiteral("/editor");
    QFile f(editor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    model.setValue("external/editor_lr4", editor);
    // Storing a path does not select that editor: the selection is still on another one, which has
    // no path. Index 2 below is the one stored under editor_lr4.
    EXPECT_EQ(model.selectedEditorPath(), QString());
    model.selectEditor(2);
    EXPECT_EQ(model.selectedEditorPath(), editor);

    // The stored format is an index into this list, so the order of the list decides which suffix
    // a saved number means.
    const QStringList &formats = FormatListSuffixes(EFormatList::SendTo);
    for (int i = 0; i < formats.size(); ++i) {
        model.setValue("external/saveformat", i);
        EXPECT_EQ(model.sendToSuffix(), formats[i]);
    }
    // These are the nearest indices outside the list on either side. The test leaves open which
    // suffix results, as long as it is one from the list.
    for (int outside : {-1, int(formats.size())}) {
        model.setValue("external/saveformat", outside);
        EXPECT_TRUE(formats.contains(model.sendToSuffix())) << outside;
    }

    // The valid indices run from 0 to 3, and one outside them gives an empty name instead of
    // failing.
    EXPECT_EQ(COptionsModel::editorName(0), QStringLiteral("Bildbearbeiter"));
    EXPECT_EQ(COptionsModel::editorName(3), QStringLiteral("Bildbearbeiter ELE11"));
    EXPECT_EQ(COptionsModel::editorName(-1), QString());
    EXPECT_EQ(COptionsModel::editorName(4), QString());
}

TEST_F(OptionsModelTest, ChangesAreAnnouncedOncePerKey)
{
    std::map<QString, int> counts;
    QObject::connect(&model, &COptionsModel::changed, [&counts](const QString &key) { ++counts[key]; });
    // Only this first call changes a value, from 2.2 to 1.5. The equal value, the text that is no
    // number, the unknown key and the null key all pass without a signal.
    model.setValue("gamma/value", 1.5);
    model.setValue("gamma/value", 1.5);
    model.setValue("gamma/value", QStringLiteral("kein Wert"));
    model.setValue("no/such/key", 1);
    model.setValue(nullptr, 1);
    EXPECT_EQ(counts, (std::map<QString, int>{{QStringLiteral("gamma/value"), 1}}));
    // A missing OpenCL entry reads as off: the file holds the default.
    writeKeys({{"gamma/value", 1.5}, {"ToolTips/enabled", 0}, {"OpenCL/activated", 2}});
    counts.clear();
    // Loading announces only real differences: gamma is already 1.5 and OpenCL already on, while
    // the tool tips go from 2 to 0. Keys that the file lacks are still at their defaults and stay
    // silent.
    model.load();
    EXPECT_EQ(counts, (std::map<QString, int>{{QStringLiteral("ToolTips/enabled"), 1}}));
}

TEST_F(OptionsModelTest, SaveWritesAFreshFileAndReportsAFailure)
{
    // The model has not loaded this file, so saving replaces it with the model's own 37 keys and
    // does not merge the two.
    writeKeys({{"stale/key", 1}, {"gamma/value", 3.0}});
    ASSERT_TRUE(model.save());
    const QSettings s(path, QSettings::IniFormat);
    EXPECT_FALSE(s.contains(QStringLiteral("stale/key")));
    EXPECT_EQ(s.allKeys().size(), 37);

    // A folder in the file's place: the write fails and says so.
    const QString blocked = dir + QStringLiteral("/blocked.ini");
    // The inner folder keeps the blocked one from being empty, so it cannot simply be removed to
    // make room for the file.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    model.setFilePath(blocked);
    QString why;
    EXPECT_FALSE(model.save(&why));
    EXPECT_FALSE(why.isEmpty());
    // The failed save must leave what was at the path as it was.
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

} // namespace
