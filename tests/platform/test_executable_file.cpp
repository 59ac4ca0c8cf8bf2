// The editor-path test: an executable regular file, whatever its name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/executable_file.h"
#include "tests/common/test_env.h"

// Builds one path of each kind and runs them all through the check: the execute permission and the
// file type decide, a link counts as its target, and a name ending in .exe earns nothing.
TEST(ExecutableFile, OnlyExecutableRegularFilesCount)
{
    const QString dir = TestEnv::makeTempDir(QStringLiteral("exec"));
    const QString program = dir + QStringLiteral("/editor");
    const QString text = dir + QStringLiteral("/editor.exe");
    for (const QString &path : {program, text}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // The permissions are set explicitly after creation, so the process's umask has no say in the
    // result.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner);
    const QString link = dir + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(program, link));
    // Folders normally carry the execute bit too, as the right to enter them, so testing that bit
    // alone would accept this one.
    const QString folder = dir + QStringLiteral("/folder.exe");
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct { QString path; bool expected; } cases[] = {
        {program, true}, {link, true},  {text, false},
        {folder, false}, {dir + QStringLiteral("/missing"), false}, {QString(), false}};
    for (const auto &c : cases)
        EXPECT_EQ(Helper::IsExecutableRegularFile(c.path), c.expected) << c.path.toStdString();
}
