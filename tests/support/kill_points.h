// Kill points for the tests of the writers: the test runs once more in a
// fresh copy of the test program, which kills itself (SIGKILL, as kill -9 or
// a power cut would end it) just before its n-th change of a name below one
// folder: a rename, a new folder, a removed file or folder. The test then
// checks what the next save or open makes of what was left.
//
// The copy counts the names that the libraries change too (QSaveFile's and
// QSettings' renames): this file defines rename, renameat, renameat2, mkdir,
// unlink and rmdir for the whole test program that links it. Unarmed they do
// just what the C library does.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kill_points {

// In the copy: true, with the point and the folder the test gave.
bool inCopy(int *point, std::string *folder);

// From now on the point-th change of a name below folder (1: the next one)
// kills the process before it happens.
void arm(int point, const std::string &folder);

// In the test: runs the current test in a fresh copy that finds point and
// folder through inCopy (and the extra environment variables set); the
// copy's exit code, -SIGKILL when it reached the point.
int runCopy(int point, const std::string &folder,
            const std::vector<std::pair<std::string, std::string>> &environment = {});

} // namespace kill_points
