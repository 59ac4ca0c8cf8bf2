/*
 * Gives the fuzz targets a throwaway home, turns their input into files and watches what the
 * reader under test writes. Init() runs once and must come first, since it fills the global
 * sandbox paths that the other functions read. A target then writes its input, makes a
 * CWriteGuard, runs the reader and calls Check(), which compares two listings of the whole
 * sandbox. Input files must be written before the guard is made, or they count as the reader's own
 * writes unless their folder is allowed.
 */
#include "tests/fuzz/fuzz_support.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "dispatch/kernel_table.h"
#include "engine/engine_init.h"
#include "engine/engine_settings.h"

namespace fuzz {

namespace {

// Its paths are empty until Init() has run.
SSandbox g_sandbox;
QTemporaryDir *g_root = nullptr;

// Registered with atexit, so it runs at a normal exit only. Fail() aborts, and the folder then
// stays behind.
void removeRoot()
{
    // Qt's objects may still hold files open; the folder goes anyway.
    delete g_root;
    g_root = nullptr;
}

} // namespace

// The first call decides: later ones return the same sandbox and ignore their arguments, including
// gui.
const SSandbox &Init(int *argc, char ***argv, bool gui)
{
    static bool done = false;
    if (done)
        return g_sandbox;
    done = true;
    // Read before TMPDIR is pointed into the sandbox below. Unset and empty both fall back to
    // /tmp.
    const char *tmp = std::getenv("TMPDIR");
    g_root = new QTemporaryDir(QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp") + "/tv-fuzz-XXXXXX");
    if (!g_root->isValid())
        Fail("no temporary folder");
    std::atexit(removeRoot);
    // Three levels down: a reader that climbs out of its folder still lands
    // below the root, where the write guard sees it.
    const QString inner = g_root->path() + "/a/b/c";
    g_sandbox.root = g_root->path();
    g_sandbox.home = inner + "/home";
    g_sandbox.settings = g_sandbox.home + "/Tavorin Vantix 1/";
    g_sandbox.work = inner + "/work";
    g_sandbox.input = inner + "/input";
    for (const QString &f : {g_sandbox.home + "/tmp", g_sandbox.home + "/.runtime", g_sandbox.work + "/settings",
                             g_sandbox.input})
        QDir().mkpath(f);
    // The runtime folder must belong to its owner alone, or Qt complains about its permissions.
    QFile::setPermissions(g_sandbox.home + "/.runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray h = QFile::encodeName(g_sandbox.home);
    // The environment has to be set before the application object is made, as Qt picks its
    // platform plugin, and may look up its folders, from then on.
    setenv("HOME", h.constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (h + "/.runtime").constData(), 1);
    setenv("TMPDIR", (h + "/tmp").constData(), 1);
    setenv("TV_DOWNLOAD_SERVER", "", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The shipped settings (system presets): a main window needs them.
    const QString shipped = QStringLiteral(TV_SOURCE_DIR "/resources/data/settings");
    for (const QString &name : QDir(shipped).entryList(QDir::Files))
        QFile::copy(shipped + "/" + name, g_sandbox.work + "/settings/" + name);
    // Relative paths now end up in the sandbox, where the guard sees them.
    QDir::setCurrent(g_sandbox.work);
    // The application object is left alive on purpose for the rest of the process; Qt's widgets
    // and events depend on it.
    if (gui)
        new QApplication(*argc, *argv);
    else
        new QCoreApplication(*argc, *argv);
    return g_sandbox;
}

const SSandbox &Sandbox()
{
    return g_sandbox;
}

void InitEngine()
{
    // Makes repeated calls harmless, so a target's setup and MainWindow() can both ask for the
    // engine.
    static std::once_flag once;
    std::call_once(once, [] {
        MP_UI_Init("", 2);
        MP_InstallKernelTable();
        MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        MP_UI_SetDebugOutput(0);
    });
}

// Cuts one input into named files at lines that start with "@@ ". With the main name "m.ini", the
// input "a=1\n@@ x/y.xml\nhello" gives m.ini with "a=1" and x/y.xml with "hello"; the line break
// before the marker belongs to neither.
std::vector<SFile> SplitFiles(const uint8_t *data, size_t size, const QString &mainName)
{
    // Allows one to four path parts and no leading slash. Dots are legal characters here, so "."
    // and ".." as whole parts need the separate test below.
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9._ -]+(/[A-Za-z0-9._ -]+){0,3}$"));
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray marker("\n@@ ");
    std::vector<SFile> files;
    qsizetype start = 0;
    QString name = mainName;
    // Stops at 16 files and drops the rest of the input. Parts with a refused name do not count.
    while (files.size() < 16) {
        const qsizetype next = all.indexOf(marker, start);
        const QByteArray bytes = all.mid(start, next < 0 ? -1 : next - start);
        if (!name.isEmpty())
            files.push_back({name, bytes});
        if (next < 0)
            break;
        // A marker line without an end has no content to follow, so the split is over.
        const qsizetype lineEnd = all.indexOf('\n', next + marker.size());
        if (lineEnd < 0)
            break;
        name = QString::fromLatin1(all.mid(next + marker.size(), lineEnd - next - marker.size()));
        const bool ok = name.size() <= 80 && validName.match(name).hasMatch() &&
                        !name.split(QLatin1Char('/')).contains(QStringLiteral("..")) &&
                        !name.split(QLatin1Char('/')).contains(QStringLiteral("."));
        // An empty name makes the next round skip this part's bytes, while the parts after it are
        // still read.
        if (!ok)
            name.clear();
        // The search goes on behind the line break, so a marker directly on the next line counts
        // as content. An empty file needs an empty line in between.
        start = lineEnd + 1;
    }
    return files;
}

// Makes the missing parent folders first, as names from SplitFiles() may contain subfolders. False
// means that the file did not open or took fewer bytes than given.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool WriteFiles(const QString &folder, const std::vector<SFile> &files)
{
    // The write stands before "&& ok", so one failure does not keep the remaining files from being
    // written.
    bool ok = true;
    for (const SFile &file : files)
        ok = WriteFile(folder + QLatin1Char('/') + file.name, file.bytes) && ok;
    return ok;
}

void EmptyFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                    QDir::NoDotAndDotDot)) {
        // A link to a folder is removed as a link; its target is left alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

// Clears the whole input folder first, so nothing from the previous input can influence this one.
QString FreshInputFile(const QString &name, const uint8_t *data, size_t size)
{
    const QString input = Sandbox().input;
    EmptyFolder(input);
    const QString path = input + QLatin1Char('/') + name;
    WriteFile(path, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return path;
}

CWriteGuard::CWriteGuard(const QStringList &allowedFolders)
{
    for (QString folder : allowedFolders) {
        // Drops a trailing slash, which the comparison in Scan() relies on. The list must be
        // complete before the first scan.
        folder = QDir::cleanPath(folder);
        m_allowed << folder;
    }
    m_before = Scan();
}

std::map<QString, CWriteGuard::SEntry> CWriteGuard::Scan() const
{
    std::map<QString, SEntry> entries;
    QDirIterator it(g_sandbox.root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        bool allowed = false;
        // The added slash keeps neighbours apart: allowing "/r/input" covers "/r/input/a" but not
        // "/r/input2".
        for (const QString &folder : m_allowed)
            if (path == folder || path.startsWith(folder + QLatin1Char('/')))
                allowed = true;
        if (allowed)
            continue;
        const QFileInfo info = it.fileInfo();
        // Folders count by their existence only: their times change with
        // every file made and removed inside an allowed folder below them.
        const bool folder = info.isDir() && !info.isSymLink();
        entries[path] = {folder ? 0 : info.size(),
                         folder ? 0 : info.lastModified().toMSecsSinceEpoch(), folder};
    }
    return entries;
}

// The first loop finds new and changed entries, the second those that have vanished. The first
// difference ends the process.
void CWriteGuard::Check() const
{
    const std::map<QString, SEntry> after = Scan();
    for (const auto &[path, entry] : after) {
        const auto was = m_before.find(path);
        if (was == m_before.end())
            Fail("a file was written outside the reader's folders", path);
        if (!(was->second == entry))
            Fail("a file outside the reader's folders was changed", path);
    }
    for (const auto &[path, entry] : m_before)
        if (after.find(path) == after.end())
            Fail("a file outside the reader's folders was removed", path);
}

void Fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "==FUZZ FINDING== %s: %s\n", what, qPrintable(detail));
    // abort() need not flush streams, so the message is pushed out first. The abort is what makes
    // the fuzzer record the input as a crash.
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
