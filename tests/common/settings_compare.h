// Comparing a group written again with the file it was read from.
#pragma once

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>

// The written file holds exactly keys, each with the value it has in the
// file read, but for the keys in changed.
inline void ExpectWrittenAgain(const QSettings &read, const QSettings &written, QStringList keys,
                               const QStringList &changed = {})
{
    QStringList writtenKeys = written.allKeys();
    keys.sort();
    writtenKeys.sort();
    EXPECT_EQ(writtenKeys, keys);
    for (const QString &key : keys)
        if (!changed.contains(key))
            EXPECT_EQ(written.value(key).toString(), read.value(key).toString()) << key.toStdString();
}
