// The program's batch mode: "-batch SOURCE TARGET" and its switches (or
// "-help") run the batch without any window or display, before the
// single-instance check, and end the program with the batch's exit code.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Whether the arguments after the program name ask for the batch mode.
bool IsBatchModeCall(int argc, char **argv);
// The whole batch mode of the program: its own core application object, the
// engine in CPU mode, the hooks, the language, then the run. Lines go to
// standard output. Returns the exit code; the caller ends the process then
// (the application object is left to that end).
int RunBatchMode(int argc, char **argv);
// The run once the application object exists: prepareEngine (when given)
// sets the engine up before a run only, then the hooks are installed with the
// report lines going to output. Folders are taken against workingFolder;
// presets come from programFolder's "settings/" and the per-user folder.
int RunBatchModeArguments(const QStringList &arguments, const QString &workingFolder, const QString &programFolder,
                          const std::function<void(const QString &line)> &output,
                          const std::function<void()> &prepareEngine = {});
