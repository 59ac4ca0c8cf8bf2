// Shared test helpers: the private home folder and the test data folders.
#pragma once

#include <QString>

namespace TestEnv {
// The temporary folder that HOME points at for this test process.
QString homeDir();
// The read-only folder of real photographs and EXIF samples.
QString testDataDir();
// A fresh empty folder below the private home, removed at exit with it.
QString makeTempDir(const QString &prefix);
// True when an external program (vips, convert, ...) is on the PATH.
bool haveProgram(const QString &name);
} // namespace TestEnv
