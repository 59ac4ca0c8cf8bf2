// The steps of program start-up that main() runs in order: the family and
// plug-in files, the installer mode, the start-up log, the first-start web
// page, the system name and the OpenCL probe.
#pragma once

#include <QString>

#include <functional>

// "HINLIS_IGANHC_1_2_S3P38I4D".
QString singleInstanceKey();
// "1.12.2741".
QString programVersionText();
// A rule line: 61 underscores.
const char *ruleLine();

// The arguments after the program name joined by single blanks, unquoted.
QString argumentText(int argc, char **argv);
// The same with every argument that is no switch (a leading "-") made
// absolute against folder, the user's folder at the start: the program works
// in its own folder afterwards, and a running instance in its own.
QString absoluteArgumentText(int argc, char **argv, const QString &folder);

// The running system's product name followed by " (x86 Client)".
QString operatingSystemName();

// The per-user folder (HOME/"Tavorin Vantix 1"/) and the family folder
// (HOME/"Vantix Series"/), both ending in "/".
QString perUserFolder();
QString familyFolder();

// Writes the family registration "Tavorin Vantix 1.ini" of the family folder
// for the program folder; the folder's executable files stand for the
// program files of the family ("*.exe"). False when the file could not be
// written.
bool writeFamilyRegistration();
bool writeFamilyRegistration(const QString &programFolder, const QString &familyFile);

// "plugin.ini" in the per-user folder, and the copy of the program folder's
// "LightroomPlugin" into the photo-management application's module folder
// below appDataFolder, only when that application's folder exists.
void writePluginFiles(const QString &programFolder, const QString &userFolder, const QString &appDataFolder);

// The locale an installer language switch selects ("-Lang_FR" -> "fr_FR"),
// empty for anything else (compared exactly).
QString installerLocale(const QString &languageSwitch);
// Installer mode: stores the selected locale under "locale" in
// "language.ini" of the per-user folder (nothing without one).
void writeInstallerLanguage(int argc, char **argv, const QString &userFolder);

// Sends the console stream (std::cout) into the per-user "startup.log" until
// restoreConsoleOutput. The log is written under a temporary name and renamed
// into place when the console gets its buffer back. If the file cannot be
// opened the console stays as it was.
void redirectOutputToStartupLog();
void restoreConsoleOutput();

// Only http and https addresses from the link file are opened.
bool isOpenableWebAddress(const QString &address);
// The first-start page of "settings/link_ostrel.ini", opened through opener
// on the first two starts that find it (counted in "oem.ini"). Returns
// whether it was opened.
bool openFirstStartPage(const QString &programFolder, const QString &userFolder,
                        const std::function<bool(const QString &)> &opener);

// Sets up the CPU mode, then probes OpenCL (the probe program, the library,
// the device limit, the GPU initialisation), printing each step. Returns the
// start-up error flag: 0 ready on the GPU, -1 unusable; the engine is then
// forced to CPU mode.
int checkCalculationMethods(const QString &probeProgram);

