// Shared parts of the fuzz targets: a private sandbox for every process (home,
// working folder with the shipped settings, an input folder), inputs that
// carry several files, and the check that a reader wrote nothing outside the
// folders it may write to.
//
// Every target defines LLVMFuzzerTestOneInput and, through FUZZ_TARGET_SETUP,
// LLVMFuzzerInitialize. The same sources build with libFuzzer (clang,
// -fsanitize=fuzzer) or with the replay driver (replay_main.cpp), which runs
// the files of a corpus once each.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace fuzz {

// The folders of this process; all below one temporary root that is removed
// at exit.
struct SSandbox
{
    QString root;      // everything the process may touch lives below it
    QString home;      // HOME
    QString settings;  // the per-user settings folder ("<home>/Tavorin Vantix 1/")
    QString work;      // the current folder, with the shipped "settings/"
    QString input;     // where the target puts its input files
};

// Sets up the sandbox, the environment (HOME, XDG folders, TMPDIR, offscreen
// platform) and the Qt application object (widgets when gui is set). Call
// once, before anything asks Qt for a standard location.
const SSandbox &Init(int *argc, char ***argv, bool gui);
const SSandbox &Sandbox();
// Starts the CPU engine (kernel table, CPU mode, no diagnostic lines) once.
void InitEngine();

// One file of an input that carries several: the first part is the main
// file; every further part starts with a line "\n@@ <relative name>\n".
// Parts whose names are absolute, climb out ("..") or hold other characters
// than letters, digits, '.', '_', '-', ' ' and '/' are dropped.
struct SFile
{
    QString name;
    QByteArray bytes;
};
std::vector<SFile> SplitFiles(const uint8_t *data, size_t size, const QString &mainName);
// Writes the files below folder (made first); false when one can't be written.
bool WriteFiles(const QString &folder, const std::vector<SFile> &files);
bool WriteFile(const QString &path, const QByteArray &bytes);
// Empties a folder (keeps the folder itself).
void EmptyFolder(const QString &folder);
// Empties the sandbox's input folder and writes the input there under name;
// returns its path.
QString FreshInputFile(const QString &name, const uint8_t *data, size_t size);

// Snapshot of every entry below the sandbox root except the allowed folders;
// Check() aborts the process (a finding) when anything outside them was
// created, changed or removed since the guard was made.
class CWriteGuard
{
public:
    explicit CWriteGuard(const QStringList &allowedFolders);
    void Check() const;

private:
    struct SEntry
    {
        qint64 size;
        qint64 modified;
        bool folder;
        bool operator==(const SEntry &o) const
        {
            return size == o.size && modified == o.modified && folder == o.folder;
        }
    };
    std::map<QString, SEntry> Scan() const;
    QStringList m_allowed;
    std::map<QString, SEntry> m_before;
};

// Aborts with the message: the fuzzer records the input as a finding.
[[noreturn]] void Fail(const char *what, const QString &detail = QString());

} // namespace fuzz

// Each target's one-time set-up, run by LLVMFuzzerInitialize.
#define FUZZ_TARGET_SETUP(gui, body)                                                                 \
    extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)                                     \
    {                                                                                                \
        fuzz::Init(argc, argv, gui);                                                                 \
        body;                                                                                        \
        return 0;                                                                                    \
    }
