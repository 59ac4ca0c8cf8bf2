#include "tests/common/test_env.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

namespace TestEnv {

QString homeDir()
{
    return QDir::homePath();
}

QString testDataDir()
{
#ifdef TV_TESTDATA_DIR
    return QStringLiteral(TV_TESTDATA_DIR);
#else
    return QDir::currentPath() + "/../shared/testdata";
#endif
}

QString makeTempDir(const QString &prefix)
{
    QString path = homeDir() + "/tmp/" + prefix + "-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(path);
    return path;
}

bool haveProgram(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

} // namespace TestEnv
