// Shared test helpers: the private home folder and the test data folders.
#pragma once

#include <QString>

#include <functional>

namespace TestEnv {
// The temporary folder that HOME points at for this test process.
QString homeDir();
// The read-only folder of real photographs and EXIF samples.
QString testDataDir();
// A fresh empty folder below the private home, removed at exit with it.
QString makeTempDir(const QString &prefix);
// Copies the program's shipped system presets into folder/settings, where a
// main window started in folder finds them (its presets dock needs them).
void copySystemPresets(const QString &folder);
// True when an external program (vips, convert, ...) is on the PATH.
bool haveProgram(const QString &name);
// Runs body in a child process whose files cannot grow past limitBytes (as
// on a full disk: writes past it fail with EFBIG, SIGXFSZ ignored). Returns
// body's result, or -1 when the child died (crash, abort, 60 s alarm).
int runWithFileSizeLimit(long long limitBytes, const std::function<int()> &body);
// The same limit on this process for the object's life, for work that needs
// the process's threads (a child of fork has none of them). SIGXFSZ is
// ignored meanwhile; both are put back at the end.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long limitBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    // False when the limit could not be set: the test can show nothing.
    bool active() const { return m_bActive; }

private:
    unsigned long long m_savedSoft = 0;  // the soft limit before
    void (*m_oldHandler)(int) = nullptr;
    bool m_bActive = false;
};
} // namespace TestEnv
