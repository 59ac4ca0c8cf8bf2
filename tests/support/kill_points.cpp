#include "tests/support/kill_points.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "tests/support/test_rerun.h"

namespace {

const char *const kPointVariable = "TV_KILL_POINT";
const char *const kFolderVariable = "TV_KILL_POINT_FOLDER";

std::atomic<int> g_left{0};  // changes until the kill; 0: unarmed
char g_folder[4096];
size_t g_folderLength = 0;

bool below(const char *path)
{
    return path && g_folderLength > 0 && std::strncmp(path, g_folder, g_folderLength) == 0 &&
           (path[g_folderLength] == '/' || path[g_folderLength] == '\0');
}

// Called before every change of a name; paths relative to a descriptor
// other than the working folder are taken as they are written.
void point(const char *a, const char *b = nullptr)
{
    if (g_left.load() <= 0 || !(below(a) || below(b)))
        return;
    if (g_left.fetch_sub(1) == 1)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

// The C library's entry points, forwarded to the system calls themselves.
extern "C" {

int rename(const char *from, const char *to) noexcept
{
    point(from, to);
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to) noexcept
{
    point(from, to);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept
{
    point(from, to);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int mkdir(const char *path, mode_t mode) noexcept
{
    point(path);
    return int(::syscall(SYS_mkdirat, AT_FDCWD, path, mode));
}

int unlink(const char *path) noexcept
{
    point(path);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int rmdir(const char *path) noexcept
{
    point(path);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR));
}

} // extern "C"

namespace kill_points {

bool inCopy(int *n, std::string *folder)
{
    const char *p = std::getenv(kPointVariable);
    const char *f = std::getenv(kFolderVariable);
    if (!p || !f)
        return false;
    *n = std::atoi(p);
    *folder = f;
    return true;
}

void arm(int n, const std::string &folder)
{
    std::strncpy(g_folder, folder.c_str(), sizeof g_folder - 1);
    g_folderLength = std::strlen(g_folder);
    while (g_folderLength > 1 && g_folder[g_folderLength - 1] == '/')
        g_folder[--g_folderLength] = '\0';
    g_left.store(n);
}

int runCopy(int n, const std::string &folder, const std::vector<std::pair<std::string, std::string>> &environment)
{
    std::vector<std::pair<std::string, std::string>> all = environment;
    all.emplace_back(kPointVariable, std::to_string(n));
    all.emplace_back(kFolderVariable, folder);
    // The marker only tells the copy apart; the point and the folder are
    // what it reads.
    return test_rerun::rerunCurrentTest("TV_KILL_POINT_COPY", 300, all);
}

} // namespace kill_points
