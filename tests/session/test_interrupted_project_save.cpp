// A project save killed at each of its steps (kill -9 between any two
// changes of a name beside the project): the next open finds the old or the
// new project, never a mix, and neither the open nor the next save leaves
// any of the save's temporaries behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <string>

#include "engine/engine_settings.h"
#include "exposure/CExposureSeries.h"
#include "platform/folder_tree.h"
#include "session/session.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/kill_points.h"

namespace {

constexpr float kOldWeight = 0.3f;   // the project before the save
constexpr float kNewWeight = 0.6f;   // what the killed save writes
constexpr float kNextWeight = 0.9f;  // the save after the kill

const QString kProject = QStringLiteral("/Sea.TavorinProject");

QString seaRock()
{
    return TestEnv::testDataDir() + QStringLiteral("/brackets/SeaRock/SeaRock2.jpg");
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Every name below folder, the folder's own entries excluded.
QStringList entriesBelow(const QString &folder)
{
    QStringList names;
    for (const QString &name : entries(folder))
        if (QFileInfo(folder + QLatin1Char('/') + name).isDir())
            for (const QString &inner : entries(folder + QLatin1Char('/') + name))
                names << name + QLatin1Char('/') + inner;
    return names;
}

std::string names(const QStringList &list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

// A session holding SeaRock2 with the given weight.
bool loadWithWeight(CSession &session, float weight)
{
    return session.load({seaRock()}) && session.setExposureWeight(session.series()->m_exposures.first(), weight);
}

class InterruptedProjectSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestEnv::initCpuEngineOnce();
        m_undoSave = MP_UI_GetUndoSave();
        MP_UI_SetUndoSave(0);
    }
    void TearDown() override { MP_UI_SetUndoSave(m_undoSave); }
    int m_undoSave = 0;
};

} // namespace

TEST_F(InterruptedProjectSave, KilledProjectSaveOpensOldOrNewAndLeavesNoTemporaries)
{
    int point = 0;
    std::string where;
    if (kill_points::inCopy(&point, &where)) {
        CSession session;
        ASSERT_TRUE(loadWithWeight(session, kNewWeight));
        kill_points::arm(point, where);
        ASSERT_TRUE(session.saveProject(QString::fromStdString(where) + kProject));
        return;
    }

    const QString root = TestEnv::makeTempDir(QStringLiteral("killed-save"));
    const QString old = root + QStringLiteral("/old");
    QStringList oldEntries, oldInside;
    {
        CSession session;
        ASSERT_TRUE(loadWithWeight(session, kOldWeight));
        ASSERT_TRUE(session.saveProject(old + kProject));
        oldEntries = entries(old);
        oldInside = entriesBelow(old);
    }
    for (const bool firstSave : {false, true}) {
        int reached = 0;
        for (int point = 1; point < 500; ++point) {
            SCOPED_TRACE((firstSave ? "first save, point " : "save over the old project, point ") +
                         std::to_string(point));
            const QString work = root + QStringLiteral("/%1-%2").arg(firstSave).arg(point);
            ASSERT_TRUE(firstSave ? QDir().mkpath(work) : Helper::CopyFolderTree(old, work, false));
            const int code = kill_points::runCopy(point, work.toStdString());
            if (code == 0) {
                reached = point;
                CSession opened;
                ASSERT_EQ(opened.openProject(work + kProject), CSession::ProjectOpen::Opened);
                EXPECT_FLOAT_EQ(opened.series()->m_exposures.first()->m_fGlobalWeight, kNewWeight);
                EXPECT_EQ(names(entries(work)), names(oldEntries));
                break;
            }
            ASSERT_EQ(code, -SIGKILL) << "the copy failed before its kill point";
            const QString again = work + QStringLiteral("-again");
            ASSERT_TRUE(Helper::CopyFolderTree(work, again, false));

            // The open finishes or undoes the save, and sweeps. (One session
            // at a time: the series of every session takes part in a save.)
            {
                CSession opened;
                const CSession::ProjectOpen result = opened.openProject(work + kProject);
                if (result == CSession::ProjectOpen::Opened) {
                    const float weight = opened.series()->m_exposures.first()->m_fGlobalWeight;
                    EXPECT_TRUE(weight == kNewWeight || (weight == kOldWeight && !firstSave)) << weight;
                    EXPECT_EQ(names(entries(work)), names(oldEntries));
                    EXPECT_EQ(names(entriesBelow(work)), names(oldInside));
                } else {
                    EXPECT_TRUE(firstSave) << "the old project no longer opens";
                    EXPECT_EQ(names(entries(work)), "");
                }
            }

            // The next save sweeps as well.
            {
                CSession next;
                ASSERT_TRUE(loadWithWeight(next, kNextWeight));
                ASSERT_TRUE(next.saveProject(again + kProject)) << next.lastProjectError().toStdString();
            }
            EXPECT_EQ(names(entries(again)), names(oldEntries));
            EXPECT_EQ(names(entriesBelow(again)), names(oldInside));
            CSession reopened;
            ASSERT_EQ(reopened.openProject(again + kProject), CSession::ProjectOpen::Opened);
            EXPECT_FLOAT_EQ(reopened.series()->m_exposures.first()->m_fGlobalWeight, kNextWeight);
        }
        EXPECT_GT(reached, 4) << "the save reached its end without passing its steps";
    }
}
