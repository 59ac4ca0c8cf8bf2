// The batch command line: switches, names, help and the windowless run.
#include "batch/batch_command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include "batch/batch_files.h"
#include "batch/batch_grouping.h"
#include "batch/batch_resort.h"
#include "batch/batch_run.h"
#include "engine/engine_settings.h"
#include "engine/params.h"
#include "formats/jpeg_streamed_load.h"
#include "exposure/rescale_bitmap.h"
#include "formats/format_registry.h"
#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"
#include "pipeline/SPPOperator.h"
#include "pipeline/pp_catalogue.h"

namespace {

// The caller marks each literal with QT_TRANSLATE_NOOP under this same context, because lupdate
// cannot extract a text that reaches translate() as a variable. A literal passed without the mark
// would stay untranslated.
QString trCommand(const char *text) { return QCoreApplication::translate("BatchCommandLine", text); }

// Switches that consume exactly one following argument. A name added here also needs its own
// branch in ParseBatchCommandLine, since the last else there treats whatever is left as "-resort".
const QStringList &switchesWithValue()
{
    static const QStringList names = {QStringLiteral("-grouping"), QStringLiteral("-format"),
                                      QStringLiteral("-hdr"),      QStringLiteral("-preset"),
                                      QStringLiteral("-resort")};
    return names;
}

// An absolute path passes through unchanged apart from the cleaning; "../out" against "/home/u/in"
// becomes "/home/u/out". The folder need not exist.
QString absoluteFolder(const QString &path, const QString &workingFolder)
{
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

} // namespace

// Looks at the whole list, wherever the switch stands, and checks nothing else. "-recursive" alone
// is therefore no batch command line.
bool IsBatchCommandLine(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("-batch")) || arguments.contains(QStringLiteral("-help"));
}

// Reads the arguments once from left to right into a local command and stops at the first fault.
// out is written only for Run and error only for Invalid, and either pointer may be null. A
// repeated switch overrides its earlier value.
EBatchCommand ParseBatchCommandLine(const QStringList &arguments, const QString &workingFolder,
                                    SBatchCommandLine *out, QString *error)
{
    SBatchCommandLine command;
    bool batch = false;
    bool help = false;
    // Returns Invalid itself, so that a branch can store the reason and leave in one statement.
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return EBatchCommand::Invalid;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("-batch")) {
            // Two values must follow: "-batch a b" has 3 arguments and passes at i = 0, while
            // "-batch a" has 2 and fails.
            if (i + 2 >= arguments.size())
                return fail(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Fehlender Wert für %1")).arg(a));
            command.source = absoluteFolder(arguments[++i], workingFolder);
            command.target = absoluteFolder(arguments[++i], workingFolder);
            batch = true;
        } else if (a == QLatin1String("-help")) {
            help = true;
        } else if (a == QLatin1String("-recursive")) {
            command.recursive = true;
        } else if (a == QLatin1String("-panorama")) {
            command.panorama = true;
        } else if (a == QLatin1String("-nosubfolders")) {
            command.subfolders = false;
        } else if (a == QLatin1String("-deleteoriginals")) {
            command.deleteOriginals = true;
        } else if (switchesWithValue().contains(a)) {
            if (i + 1 >= arguments.size())
                return fail(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Fehlender Wert für %1")).arg(a));
            // Advancing i keeps the loop from reading the value as a switch. The value is taken as
            // it stands, even with a leading "-".
            const QString value = arguments[++i];
            const auto invalid = [&] {
                return fail(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Ungültiger Wert für %1: %2"))
                                .arg(a, value));
            };
            if (a == QLatin1String("-grouping")) {
                bool number = false;
                const int n = value.toInt(&number);
                // The digit 1 is refused, as single images are asked for by word. The length test
                // refuses spellings that toInt accepts: "05" yields 5, which is in range, but has
                // two characters.
                if (value == QLatin1String("auto"))
                    command.grouping = 0;
                else if (value == QLatin1String("single"))
                    command.grouping = 1;
                else if (number && n >= 2 && n <= 9 && value.size() == 1)
                    command.grouping = n;
                else
                    return invalid();
            } else if (a == QLatin1String("-format")) {
                // Case and the leading dot are optional: "TIF" and ".tif" both become ".tif"
                // before the lookup.
                QString ending = value.toLower();
                if (!ending.startsWith(QLatin1Char('.')))
                    ending.prepend(QLatin1Char('.'));
                // The list that holds the ending decides the bit depth; an ending present in both
                // lists counts as 8/16 bit. hdr32 has to change together with format, because
                // RunBatchCommandLine hands both to the run.
                if (FormatListSuffixes(EFormatList::Batch8And16).contains(ending))
                    command.hdr32 = false;
                else if (FormatListSuffixes(EFormatList::Batch32).contains(ending))
                    command.hdr32 = true;
                else
                    return invalid();
                command.format = ending;
            } else if (a == QLatin1String("-hdr")) {
                command.hdrName = value;
            } else if (a == QLatin1String("-preset")) {
                command.presetTitle = value;
            } else {
                // Only "-resort" is left of the switches with a value. Giving a mask is what turns
                // re-sorting on.
                command.resort = true;
                command.mask = SanitizeResortMask(value);
            }
        } else {
            // Stray values end here too, such as a third folder after "-batch".
            return fail(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Unbekannter Schalter: %1")).arg(a));
        }
    }
    // Help wins over "-batch", but only once the whole line has been read without a fault.
    if (help)
        return EBatchCommand::Help;
    if (!batch)
        return EBatchCommand::None;
    if (out)
        *out = command;
    return EBatchCommand::Run;
}

// Keeps the catalogue's order, which matters because RunBatchCommandLine takes the first entry
// when no operator is named.
std::vector<SBatchHdrOperator> BatchHdrOperators(const QString &cataloguePath)
{
    std::vector<SBatchHdrOperator> list;
    const QString path = cataloguePath.isEmpty() ? QStringLiteral(":/operators/HDROperators.xml") : cataloguePath;
    for (const SPPCatalogueEntry &op : PP_LoadHDRCatalogueFile(path).entries) {
        if (!PP_IsListedHDROperator(op))
            continue;
        SBatchHdrOperator entry;
        entry.name = op.name;
        // The untranslated name is the lookup key for the translation and stays in entry.name, so
        // "-hdr" can match either form.
        entry.displayName = QCoreApplication::translate("HDROperators.xml", op.name.toUtf8().constData());
        entry.kernel = op.kernel;
        // One row per parameter with MP_MAX_PARAMETERSETS columns, all zero at first. The loop
        // below fills column 0 only, so parameter 2 lands at index 2 * MP_MAX_PARAMETERSETS;
        // elements that are no shown slider keep 0.
        entry.parameters.assign(size_t(MP_MAX_PARAMETER) * MP_MAX_PARAMETERSETS, 0.0f);
        // The dock gives a slider to every shown slider element of the first
        // eleven that has a place on the page; its default is the value.
        const int m = int(op.elements.size());
        // The smaller bound keeps j inside both the element list and the parameter table. The
        // place on the page is still compared with the full count m.
        for (int j = 0; j < std::min(m, MP_MAX_PARAMETER); ++j) {
            const SPPCatalogueElement &p = op.elements[size_t(j)];
            if (p.visible && p.kind == eSLIDER && p.order >= 0 && p.order < m)
                entry.parameters[size_t(j) * MP_MAX_PARAMETERSETS] = p.defaultValue;
        }
        list.push_back(entry);
    }
    return list;
}

// System presets are loaded before user presets, so the first valid system preset, if there is
// one, becomes the default of a run that names none.
std::vector<SBatchPresetFile> BatchPresetFiles(const QString &systemFolder, const QString &userFolder)
{
    CPresetsModel model;
    model.loadFolder(systemFolder, CPresetsModel::systemPattern(), false);
    model.loadFolder(userFolder, CPresetsModel::userPrefix() + QStringLiteral("*.ini"), true);
    std::vector<SBatchPresetFile> list;
    for (int i = 0; i < model.count(); ++i)
        if (!model.isInvalid(i))
            list.push_back({model.preset(i)->GetTitle(), model.preset(i)->GetFileName()});
    return list;
}

// The endings come from the same format lists that ParseBatchCommandLine checks against, so the
// help and the parser agree. Operators appear under their translated names.
QString BatchCommandLineHelp(const std::vector<SBatchHdrOperator> &operators,
                             const std::vector<SBatchPresetFile> &presets)
{
    QStringList lines;
    lines << trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Schalter:"));
    lines << QStringLiteral("  -batch SOURCE TARGET") << QStringLiteral("  -recursive")
          << QStringLiteral("  -grouping auto|single|2|3|4|5|6|7|8|9")
          << QStringLiteral("  -format ") +
                 (FormatListSuffixes(EFormatList::Batch8And16) + FormatListSuffixes(EFormatList::Batch32))
                     .join(QLatin1Char('|'))
          << QStringLiteral("  -hdr NAME") << QStringLiteral("  -preset TITLE") << QStringLiteral("  -panorama")
          << QStringLiteral("  -resort MASK") << QStringLiteral("  -nosubfolders")
          << QStringLiteral("  -deleteoriginals") << QStringLiteral("  -help");
    lines << trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "HDR-Voreinstellungen:"));
    for (const SBatchHdrOperator &op : operators)
        lines << QStringLiteral("  ") + op.displayName;
    lines << trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Voreinstellungen:"));
    for (const SBatchPresetFile &p : presets)
        lines << QStringLiteral("  ") + p.title;
    return lines.join(QLatin1Char('\n'));
}

void StartBatchCommandLinePrefetch(const SBatchCommandLine &command)
{
    // Leaves silently in these cases, because RunBatchCommandLine checks the folders again and
    // does the reporting.
    if (command.grouping != 1 || command.resort || !QFileInfo(command.source).isDir() ||
        !QFileInfo(command.target).isDir())
        return;
    const SBatchFileSearch search = FindBatchImageFiles(command.source, command.recursive);
    if (search.files.isEmpty())
        return;
    // The last file of the sorted list, since single images are run from the end.
    // RunBatchCommandLine must choose the same file and scale to profit from this load.
    StartJpegStreamedPrefetch(search.files.last(), ImportScaleOfOptions());
    // With one file the load ahead answers the probe too (see
    // CBatchGrouper::loadFiles).
    if (search.files.size() > 1)
        StartBatchProbeAhead(search.files.first());
}

// RunBatchCommandLine calls this itself once it has searched the source folder. After a run that
// returned earlier, the caller has to do it.
void DropBatchCommandLinePrefetch()
{
    DropBatchProbeAhead();
    DropJpegStreamedPrefetch();
}

// Checks the source and the names before it searches for files, and creates the target folder only
// when there is a group to process, so a refused command leaves no new folder behind.
int RunBatchCommandLine(const SBatchCommandLine &command, const SBatchCommandLineEnvironment &environment)
{
    // The output function may be empty; the run then stays silent and only the exit code tells the
    // result.
    const auto say = [&](const QString &line) {
        if (environment.output)
            environment.output(line);
    };
    const auto sayFolderError = [&](const char *text, const QString &folder) {
        say(trCommand(text).arg(QDir::toNativeSeparators(folder)));
        return int(kBatchExitBadArguments);
    };
    if (!QFileInfo(command.source).isDir())
        return sayFolderError(QT_TRANSLATE_NOOP("BatchCommandLine", "Quellordner nicht gefunden: %1"),
                              command.source);

    // The HDR operator and the preset by name; the window's defaults when none is named.
    const SBatchHdrOperator *hdr = environment.operators.empty() ? nullptr : &environment.operators.front();
    // Matches exactly, including case, against the translated name or the catalogue key. hdr is
    // cleared first so that an unknown name is an error and does not fall back to the default. The
    // pointer refers into environment.operators.
    if (!command.hdrName.isEmpty()) {
        hdr = nullptr;
        for (const SBatchHdrOperator &op : environment.operators)
            if (op.displayName == command.hdrName || op.name == command.hdrName)
                hdr = &op;
        if (!hdr) {
            say(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Keine HDR-Voreinstellung mit dem Namen %1"))
                    .arg(command.hdrName));
            return kBatchExitBadArguments;
        }
    }
    const SBatchPresetFile *preset = environment.presets.empty() ? nullptr : &environment.presets.front();
    // The loop does not stop at a match, so of several presets with one title the last is taken.
    // In a list from BatchPresetFiles a user preset thus wins over a system preset of the same
    // title.
    if (!command.presetTitle.isEmpty()) {
        preset = nullptr;
        for (const SBatchPresetFile &p : environment.presets)
            if (p.title == command.presetTitle)
                preset = &p;
        if (!preset) {
            say(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Keine Voreinstellung mit dem Titel %1"))
                    .arg(command.presetTitle));
            return kBatchExitBadArguments;
        }
    }

    const SBatchFileSearch search = FindBatchImageFiles(command.source, command.recursive);
    if (search.files.isEmpty()) {
        say(QCoreApplication::translate("HDRBatchWindow", "Der Quellordner enthält keine Bilddateien."));
        return kBatchExitBadArguments;
    }
    // Single images are run last file first: the series load of that file
    // takes its picture from a load started here (or kept from
    // StartBatchCommandLinePrefetch), which runs while the files are checked
    // and the preset is read.
    struct PrefetchScope
    {
        // Runs on each return from here on, so a load that nobody took is dropped after a refusal
        // as well as after a finished run.
        ~PrefetchScope() { DropBatchCommandLinePrefetch(); }
    } prefetchScope;
    if (command.grouping == 1 && !command.resort)
        StartJpegStreamedPrefetch(search.files.last(), ImportScaleOfOptions());
    CBatchGrouper grouper(command.grouping);
    grouper.setPicturesUnused(true);
    // Refused files are reported at once and counted again below for the summary and the exit
    // code.
    grouper.loadFiles(search.files, {}, [&](const SBatchRefusedFile &refused) { say(BatchRefusalText(refused)); });
    // Reached when files with a matching ending exist but the grouper formed no group from them.
    if (grouper.groupCount() == 0) {
        say(QCoreApplication::translate("HDRBatchWindow", "Der Quellordner enthält keine Bilddateien."));
        return kBatchExitBadArguments;
    }
    // A missing target folder is made, with the folders above it, as the
    // folder dialog of the window makes one.
    if (!QFileInfo(command.target).isDir()) {
        // A path that exists but is no folder, such as a file, is refused before mkpath is tried.
        if (QFileInfo::exists(command.target) || !QDir().mkpath(command.target))
            return sayFolderError(QT_TRANSLATE_NOOP("BatchCommandLine", "Zielordner konnte nicht angelegt werden: %1"),
                                  command.target);
        say(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Zielordner angelegt: %1"))
                .arg(QDir::toNativeSeparators(command.target)));
    }
    std::vector<SBatchSeriesJob> jobs;
    for (int i = 0; i < grouper.groupCount(); ++i) {
        const CBatchGroup *g = grouper.group(i);
        jobs.push_back({g->title(command.grouping == 0), g->files(), true});
    }
    // A refused file makes the exit code 1 even if all the series are written.
    const int refused = int(grouper.refusedFiles().size());

    SBatchRunCallbacks callbacks;
    callbacks.report = [&](const QString &text, int) { say(text); };

    // Re-sorting returns before the operator, the preset and the modes below are used, although
    // their names have been checked by then.
    if (command.resort) {
        SBatchResortSettings settings;
        settings.targetFolder = command.target;
        settings.mask = command.mask;
        settings.subfolderPerSeries = command.subfolders;
        settings.deleteOriginals = command.deleteOriginals;
        settings.series = jobs;
        const SBatchResortResult result = RunBatchResort(settings, callbacks);
        say(BatchResortSummary(result, refused));
        return result.failed == 0 && refused == 0 ? kBatchExitWritten : kBatchExitFailure;
    }

    SBatchRunSettings settings;
    settings.targetFolder = command.target;
    settings.extension = command.format;
    settings.hdr32 = command.hdr32;
    if (hdr) {
        settings.hdrKernel = hdr->kernel;
        settings.hdrParameters = hdr->parameters;
    }
    // The preset applies to 8/16-bit output only; with a 32-bit ending a named preset must still
    // exist but is not loaded. The file name has to be set before LoadPreset.
    if (preset && !command.hdr32) {
        auto chain = std::make_shared<CPostProcessing>();
        chain->SetFileName(preset->path);
        chain->LoadPreset();
        settings.preset = chain;
    }
    settings.series = jobs;
    settings.sink = environment.sink;

    // These modes live outside this function, so they are saved here and put back after the run.
    // Both are set before the CBatchRun is created.
    const int panorama = MP_UI_GetPanoramaMode();
    const int batchMode = MP_UI_GetBatchMode();
    MP_UI_SetPanoramaMode(command.panorama ? 1 : 0);
    MP_UI_SetBatchMode(1);
    say(trCommand(QT_TRANSLATE_NOOP("BatchCommandLine", "Stapelverarbeitung")));
    CBatchRun run(settings, callbacks);
    const SBatchRunResult result = run.run();
    MP_UI_SetBatchMode(batchMode);
    MP_UI_SetPanoramaMode(panorama);
    say(BatchRunSummary(result, refused));
    // Comparing written with checked catches series that were neither written nor counted as
    // failed: 5 checked, 4 written and 0 failed gives kBatchExitFailure.
    return result.failed == 0 && result.written == result.checked && refused == 0 ? kBatchExitWritten
                                                                                 : kBatchExitFailure;
}
