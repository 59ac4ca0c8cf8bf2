// Batch processing from the command line: the switches (one per control of
// the batch window), the HDR operators and post-processing presets they name,
// and the run without any window. Report lines go to the given output.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "batch/batch_image_output.h"

struct SBatchCommandLine
{
    QString source;
    QString target;
    bool recursive = false;
    int grouping = 0;                         // 0 automatic, 1 single images, 2..9
    QString format = QStringLiteral(".tif");  // the first item of the window's list
    bool hdr32 = false;                       // set by a 32-bit ending
    QString hdrName;                          // empty: the first HDR operator
    QString presetTitle;                      // empty: the first preset
    bool panorama = false;
    bool resort = false;
    QString mask;                             // empty, as the window's mask edit starts
    bool subfolders = true;
    bool deleteOriginals = false;
};

enum class EBatchCommand
{
    None,     // no batch switch: the program starts as usual
    Run,
    Help,
    Invalid,  // the reason is in the error text
};

// Whether the arguments (without the program name) ask for the batch mode
// ("-batch") or its help ("-help").
bool IsBatchCommandLine(const QStringList &arguments);
// Reads the switches; relative folders are taken against workingFolder.
EBatchCommand ParseBatchCommandLine(const QStringList &arguments, const QString &workingFolder,
                                    SBatchCommandLine *out, QString *error);

// One entry of the HDR operator list, as the HDR operator dock offers it.
struct SBatchHdrOperator
{
    QString name;         // the catalogue's key
    QString displayName;  // translated
    QString kernel;
    std::vector<float> parameters;  // MP_MAX_PARAMETER x MP_MAX_PARAMETERSETS, the dock's defaults
};
// The listed operators of the HDR catalogue file (the compiled-in one by default).
std::vector<SBatchHdrOperator> BatchHdrOperators(const QString &cataloguePath = QString());

struct SBatchPresetFile
{
    QString title;
    QString path;
};
// The system presets of systemFolder, then the user presets of userFolder,
// in the presets dock's order, with their titles; presets whose file does
// not load are left out.
std::vector<SBatchPresetFile> BatchPresetFiles(const QString &systemFolder, const QString &userFolder);

// The help text: the switches and the names the value switches take.
QString BatchCommandLineHelp(const std::vector<SBatchHdrOperator> &operators,
                             const std::vector<SBatchPresetFile> &presets);

struct SBatchCommandLineEnvironment
{
    std::function<void(const QString &line)> output;
    std::vector<SBatchHdrOperator> operators;
    std::vector<SBatchPresetFile> presets;
    SBatchImageSink sink;  // empty members: the image file writer, with the default save options
};

// Exit codes of the batch mode.
enum { kBatchExitWritten = 0, kBatchExitFailure = 1, kBatchExitBadArguments = 2 };

// Searches, groups and processes (or re-sorts) as the window would with the
// same controls, and ends with the counts of written (copied), failed and
// skipped files. A missing target folder is made first. Returns 0 when every
// checked series was written (every file copied) and no file was skipped, 1
// otherwise, 2 when the source, the names or the target folder are unusable
// or the source holds no image.
int RunBatchCommandLine(const SBatchCommandLine &command, const SBatchCommandLineEnvironment &environment);

// Starts the load of the picture a run of command takes first, when that run
// takes it from a load started ahead (single images, no re-sorting, both
// folders there, an image file found), so that it runs while the process
// still starts up, together with the check of the file the grouping checks
// first; RunBatchCommandLine then takes them over. Says nothing and changes
// nothing else.
void StartBatchCommandLinePrefetch(const SBatchCommandLine &command);
// Waits for what StartBatchCommandLinePrefetch started and RunBatchCommandLine
// did not take (a run that refused first) and frees it.
void DropBatchCommandLinePrefetch();
