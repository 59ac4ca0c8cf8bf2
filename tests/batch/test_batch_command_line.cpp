// The batch command line: its switches, and the windowless run's exit codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "batch/batch_command_line.h"
#include "tests/batch/batch_test_support.h"

namespace {

// Writers that write an empty file, except for names containing failOn.
SBatchImageSink writersFailingOn(const QString &failOn)
{
    SBatchImageSink hooks;
    // The lambda outlives this function, so it holds its own copy of failOn.
    hooks.writeImage = [failOn](const QString &path, const uint16_t *, int, int, const QString &, int,
                                const BatchReport &) {
        // contains is true for an empty text, so without the isEmpty check an empty failOn would
        // make every write fail. The whole path is searched, folders included, so the names of the
        // test folders must not contain failOn.
        if (!failOn.isEmpty() && path.contains(failOn))
            return false;
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    return hooks;
}

TEST(BatchCommandLine, SwitchesAndTheirValues)
{
    const QString here = QStringLiteral("/work/here");
    struct Case
    {
        QStringList args;
        EBatchCommand kind;
    };
    // The invalid cases are, in order: no target, an unknown switch, a grouping of 10, a format
    // that is not accepted and -hdr without its value.
    const Case cases[] = {
        {{}, EBatchCommand::None},
        {{QStringLiteral("-help")}, EBatchCommand::Help},
        {{QStringLiteral("-batch"), QStringLiteral("in")}, EBatchCommand::Invalid},
        {{QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("-fast")},
         EBatchCommand::Invalid},
        {{QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("-grouping"),
          QStringLiteral("10")},
         EBatchCommand::Invalid},
        {{QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("-format"),
          QStringLiteral(".bmp")},
         EBatchCommand::Invalid},
        {{QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("out"), QStringLiteral("-hdr")},
         EBatchCommand::Invalid},
        {{QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("out")}, EBatchCommand::Run},
    };
    for (const Case &c : cases) {
        // Both results are created anew for each case, so an error text left by an earlier case
        // cannot satisfy the check for a later one.
        SBatchCommandLine command;
        QString error;
        EXPECT_EQ(ParseBatchCommandLine(c.args, here, &command, &error), c.kind) << c.args.join(' ').toStdString();
        if (c.kind == EBatchCommand::Invalid) {
            EXPECT_FALSE(error.isEmpty());
        }
    }

    // A photo path next to a switch of another kind must not be taken for a batch run.
    EXPECT_FALSE(IsBatchCommandLine({QStringLiteral("/some/photo.jpg"), QStringLiteral("-Lang_DE")}));
    EXPECT_TRUE(IsBatchCommandLine({QStringLiteral("-help")}));

    SBatchCommandLine command;
    // All switches of a run are given at once. The null error pointer shows that a caller who does
    // not need the text may leave it out.
    ASSERT_EQ(ParseBatchCommandLine({QStringLiteral("-batch"), QStringLiteral("in"), QStringLiteral("/abs/out"),
                                     QStringLiteral("-recursive"), QStringLiteral("-grouping"),
                                     QStringLiteral("single"), QStringLiteral("-format"), QStringLiteral(".tif32"),
                                     QStringLiteral("-hdr"), QStringLiteral("H"), QStringLiteral("-preset"),
                                     QStringLiteral("P"), QStringLiteral("-panorama"), QStringLiteral("-resort"),
                                     QStringLiteral("Shot%d/#"), QStringLiteral("-nosubfolders"),
                                     QStringLiteral("-deleteoriginals")},
                                    here, &command, nullptr),
              EBatchCommand::Run);
    // A relative folder is joined to the working folder passed in, while an absolute one is kept.
    EXPECT_EQ(command.source, QStringLiteral("/work/here/in"));
    EXPECT_EQ(command.target, QStringLiteral("/abs/out"));
    EXPECT_TRUE(command.recursive);
    // The word "single" stands for a grouping of 1; digits are taken as the number, such as 7
    // below.
    EXPECT_EQ(command.grouping, 1);
    EXPECT_EQ(command.format, QStringLiteral(".tif32"));
    EXPECT_TRUE(command.hdr32);
    EXPECT_EQ(command.hdrName, QStringLiteral("H"));
    EXPECT_EQ(command.presetTitle, QStringLiteral("P"));
    EXPECT_TRUE(command.panorama);
    EXPECT_TRUE(command.resort);
    // The percent sign and the slash of "Shot%d/#" each become an underscore, while the # stays,
    // as it marks the place of the series number in resorted names.
    EXPECT_EQ(command.mask, QStringLiteral("Shot_d_#"));
    EXPECT_FALSE(command.subfolders);
    EXPECT_TRUE(command.deleteOriginals);

    // The window's defaults.
    SBatchCommandLine defaults;
    ASSERT_EQ(ParseBatchCommandLine({QStringLiteral("-batch"), QStringLiteral("a"), QStringLiteral("b"),
                                     QStringLiteral("-grouping"), QStringLiteral("7")},
                                    here, &defaults, nullptr),
              EBatchCommand::Run);
    EXPECT_EQ(defaults.grouping, 7);
    EXPECT_EQ(defaults.format, QStringLiteral(".tif"));
    EXPECT_FALSE(defaults.hdr32 || defaults.recursive || defaults.resort || defaults.panorama ||
                 defaults.deleteOriginals);
    EXPECT_TRUE(defaults.subfolders);
}

TEST(BatchCommandLine, HelpListsTheSwitchesAndNames)
{
    // The caller passes in the operators and presets, so "Preset A" can only appear if the help
    // lists what it was given.
    const QString help = BatchCommandLineHelp(BatchHdrOperators(), {{QStringLiteral("Preset A"), QString()}});
    for (const char *name : {"-batch", "-recursive", "-grouping", "-format", "-hdr", "-preset", "-panorama", "-resort",
                             "-nosubfolders", "-deleteoriginals", "-help", "Preset A"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(name))) << name;
    // Calling front() on an empty list is undefined, so the test stops here if there are no
    // operators.
    ASSERT_FALSE(BatchHdrOperators().empty());
    EXPECT_TRUE(help.contains(BatchHdrOperators().front().displayName));
}

TEST(BatchCommandLine, ExitCodes)
{
    // This object must stay alive for all runs below, as its destructor takes the installed
    // services and hooks out again.
    batchtest::Services services;
    const QString source = TestEnv::makeTempDir(QStringLiteral("cl_src"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("cl_dst"));
    QStringList lines;
    SBatchCommandLineEnvironment environment;
    environment.output = [&](const QString &line) { lines << line; };
    environment.operators = BatchHdrOperators();
    SBatchCommandLine command;
    command.source = source;
    command.target = target;
    command.grouping = 1;
    // No image in the source, a target folder that cannot be made (a file
    // stands in its way), an unknown preset.
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitBadArguments);
    // From here on the source has an image, and each of the next runs has just one thing wrong, so
    // its exit code can be traced to that.
    QFile::copy(batchtest::brackets(QStringLiteral("Flowers"), 2), source + QStringLiteral("/f.jpg"));
    // The temporary QFile creates an empty file and closes it when the statement ends. No folder
    // can be made below a plain file.
    QFile(target + QStringLiteral("/file")).open(QIODevice::WriteOnly);
    command.target = target + QStringLiteral("/file/missing");
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitBadArguments);
    command.target = target;
    command.presetTitle = QStringLiteral("no such preset");
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitBadArguments);
    command.presetTitle.clear();

    // A writer that fails: 1; one that writes: 0.
    SBatchImageSink failing;
    failing.writeImage = [](const QString &, const uint16_t *, int, int, const QString &, int,
                            const BatchReport &) {
        return false;
    };
    environment.sink = failing;
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitFailure);
    SBatchImageSink writing;
    writing.writeImage = [](const QString &path, const uint16_t *, int, int, const QString &, int,
                            const BatchReport &) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    environment.sink = writing;
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitWritten);
    // The output takes the base name of the source and the default format, so f.jpg becomes f.tif.
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/f.tif")));
    // An unreadable file with an image ending is reported and counts.
    QFile bad(source + QStringLiteral("/g.jpg"));
    bad.open(QIODevice::WriteOnly);
    bad.write("no picture");
    bad.close();
    lines.clear();
    // The sink still writes f.jpg, so the failure code comes from g.jpg alone: one bad file
    // decides the exit code even when another was written.
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitFailure);
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("g.jpg")));
}

// The run ends with what it did: written, failed and skipped files; every
// one-photo series loads without the warning that the series is full.
TEST(BatchCommandLine, TheReportEndsWithTheCountsOfWrittenFailedAndSkippedFiles)
{
    batchtest::Services services;
    const QString source = TestEnv::makeTempDir(QStringLiteral("cl_counts_src"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("cl_counts_dst"));
    batchtest::copyPhoto(source, "Flowers", 2);
    batchtest::copyPhoto(source, "OldHouse", 2);
    batchtest::copyPhoto(source, "SeaRock", 2);
    batchtest::copyPhoto(source, "SeaRock", 3, true);
    QStringList lines;
    SBatchCommandLineEnvironment environment;
    environment.output = [&](const QString &line) { lines << line; };
    environment.operators = BatchHdrOperators();
    // Of the four files, Flowers2 and SeaRock2 are written, OldHouse2 fails in this sink and the
    // tiny SeaRock3 is skipped for its size, which gives the counts 2, 1 and 1.
    environment.sink = writersFailingOn(QStringLiteral("OldHouse"));
    SBatchCommandLine command;
    command.source = source;
    command.target = target;
    command.grouping = 1;
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitFailure);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("Geschrieben: 2, fehlgeschlagen: 1, übersprungen: 1"))
        << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("SeaRock3_tiny.jpg")).size(), 1);
    // The list holds only reports with a severity above 0, so plain progress lines never show up
    // in it.
    EXPECT_FALSE(services.reports.contains(QStringLiteral("Die maximale Anzahl ladbarer Bilddateien ist erreicht.")))
        << services.reports.join('\n').toStdString();

    // A series of two files keeps one and says so.
    const QString pair = TestEnv::makeTempDir(QStringLiteral("cl_counts_pair"));
    batchtest::copyPhoto(pair, "Flowers", 1);
    batchtest::copyPhoto(pair, "Flowers", 2);
    command.source = pair;
    // Both files now form one series. One of them finds no room, which raises the warning but
    // counts as neither failed nor skipped, so the exit code is still that of a written run.
    command.grouping = 2;
    // Both lists still hold the lines of the first run; without clearing them, an old line could
    // satisfy or spoil the checks below.
    services.reports.clear();
    lines.clear();
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitWritten);
    EXPECT_EQ(lines.last(), QStringLiteral("Geschrieben: 1, fehlgeschlagen: 0, übersprungen: 0"));
    EXPECT_TRUE(services.reports.contains(QStringLiteral("Die maximale Anzahl ladbarer Bilddateien ist erreicht.")));
}

TEST(BatchCommandLine, AMissingTargetFolderIsMadeAndSaidSo)
{
    batchtest::Services services;
    const QString source = TestEnv::makeTempDir(QStringLiteral("cl_make_src"));
    batchtest::copyPhoto(source, "Flowers", 2);
    // Two folder levels are missing, so making only the last one would not be enough.
    const QString target = TestEnv::makeTempDir(QStringLiteral("cl_make_dst")) + QStringLiteral("/new/deeper");
    QStringList lines;
    SBatchCommandLineEnvironment environment;
    environment.output = [&](const QString &line) { lines << line; };
    environment.operators = BatchHdrOperators();
    environment.sink = writersFailingOn(QString());
    SBatchCommandLine command;
    command.source = source;
    command.target = target;
    command.grouping = 1;
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitWritten) << lines.join('\n').toStdString();
    // On a list, contains compares whole lines, so the path has to be printed exactly as it was
    // given.
    EXPECT_TRUE(lines.contains(QStringLiteral("Zielordner angelegt: ") + target));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/Flowers2.tif")));
}

TEST(BatchCommandLine, ResortPrintsEveryCopyAndTheCounts)
{
    batchtest::Services services;
    const QString source = TestEnv::makeTempDir(QStringLiteral("cl_resort_src"));
    batchtest::copyPhoto(source, "Flowers", 2);
    batchtest::copyPhoto(source, "SeaRock", 2);
    batchtest::copyPhoto(source, "SeaRock", 3, true);
    const QString target = TestEnv::makeTempDir(QStringLiteral("cl_resort_dst"));
    QStringList lines;
    SBatchCommandLineEnvironment environment;
    // Neither operators nor a sink are set, as this run copies files instead of writing pictures.
    environment.output = [&](const QString &line) { lines << line; };
    SBatchCommandLine command;
    command.source = source;
    command.target = target;
    command.grouping = 1;
    command.resort = true;
    // The # becomes the series number and a two-digit file number follows, so the first file of
    // series 1 is Shot_1_01.jpg.
    command.mask = QStringLiteral("Shot_#");
    command.subfolders = false;
    EXPECT_EQ(RunBatchCommandLine(command, environment), kBatchExitFailure) << "a file was skipped";
    // The newest series (the last file) is the top of the list: number 1.
    EXPECT_EQ(lines.filter(QStringLiteral("Kopiert: ")),
              QStringList({QStringLiteral("Kopiert: %1/SeaRock2.jpg nach %2/Shot_1_01.jpg").arg(source, target),
                           QStringLiteral("Kopiert: %1/Flowers2.jpg nach %2/Shot_2_01.jpg").arg(source, target),
                           QStringLiteral("Kopiert: 2, gelöscht: 0, fehlgeschlagen: 0, übersprungen: 1")}))
        << lines.join('\n').toStdString();
}

} // namespace
