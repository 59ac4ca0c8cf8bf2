// The timeline dock keeps its entries in step with the undo points of the
// window it is handed: a deleted entry removes its folder through the host,
// renumbers the later folders and lowers the host's undo level.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "tests/common/test_env.h"
#include "tools/HDRTimelineDockWidget.h"

namespace {

class UndoHost : public IDockHost
{
public:
    QString folder;  // ends with "/"
    int level = 2;
    QStringList removed;

    SImportOptions importOptions() const override { return {}; }
    QString settingsPath() const override { return folder; }
    int undoLevel() const override { return level; }
    void setUndoLevel(int l) override { level = l; }
    bool removeDir(const QString &path) override
    {
        removed << path;
        return QDir(path).removeRecursively();
    }
};

} // namespace

TEST(TimelineDock, DeletingAnEntryRemovesItsUndoFolderThroughTheHostAndRenumbersTheRest)
{
    UndoHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("timeline-host")) + QLatin1Char('/');
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QDir().mkpath(host.folder + QStringLiteral("temp%1").arg(i)));
        QFile marker(host.folder + QStringLiteral("temp%1/marker%1").arg(i));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    HDRTimelineDockWidget dock(QStringLiteral("Timeline"), nullptr, &host);
    for (int i = 0; i < 3; ++i)
        dock.addEntry(nullptr, 0, 0, i, QStringLiteral("Schritt %1").arg(i), true);
    ASSERT_EQ(dock.entryCount(), 3);

    dock.deleteEntry(1);
    EXPECT_EQ(host.removed, QStringList{host.folder + QStringLiteral("temp1")});
    EXPECT_EQ(host.level, 1);
    EXPECT_EQ(dock.entryCount(), 2);
    EXPECT_EQ(dock.lastIndex(), 1);
    // The newest folder took the freed number.
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp0/marker0")));
    EXPECT_TRUE(QFileInfo::exists(host.folder + QStringLiteral("temp1/marker2")));
    EXPECT_FALSE(QFileInfo::exists(host.folder + QStringLiteral("temp2")));

    // Out of range: nothing happens.
    dock.deleteEntry(5);
    EXPECT_EQ(host.removed.size(), 1);
    EXPECT_EQ(dock.entryCount(), 2);
}
