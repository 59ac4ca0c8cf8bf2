// The presets model without any window: the shipped system presets and a
// user preset read, the preset chosen through the session, and each
// operation announced once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"
#include "session/session.h"
#include "tests/common/test_env.h"

namespace {

// Counts the emissions of one signal.
struct Spy
{
    // The lambda holds this Spy's address, so a Spy must stay where it was built and outlive the
    // last emission it is to hear. It takes no arguments, so one Spy form fits signals of whatever
    // signature.
    template <typename Sender, typename Signal>
    Spy(Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, sender, [this] { ++n; });
    }
    int count() const { return n; }
    void clear() { n = 0; }
    int n = 0;
};

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends just this helper, and the calling test runs on with the failure recorded.
void writeUserPreset(const QString &path, const QByteArray &name)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("[General]\nTimeStamp=1767225600\nDisplayName=" + name + "\nCategory=user\n");
}

class PresetsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(TV_SOURCE_DIR "/resources/data"));
        // The folder is emptied and made again here as well as removed in TearDown, so presets
        // left by an aborted run cannot shift the counts and indices below.
        QDir(CPresetsModel::userFolder()).removeRecursively();
        QDir().mkpath(CPresetsModel::userFolder());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCurrent);
        QDir(CPresetsModel::userFolder()).removeRecursively();
    }
    QString m_oldCurrent;
};

TEST_F(PresetsModelTest, ReadsTheShippedSystemPresetsThenTheUsersOwn)
{
    // The expected list is read from the disk rather than written down here, so adding a system
    // preset does not break the test. The loop below also relies on its order being the model's
    // order.
    const QStringList shipped = CPresetsModel::listFolder(CPresetsModel::systemFolder(), CPresetsModel::systemPattern());
    ASSERT_FALSE(shipped.isEmpty());
    const QString user = CPresetsModel::userFolder() + CPresetsModel::userPrefix() + QStringLiteral("000000.ini");
    writeUserPreset(user, "Mine");
    // A copy cut short leaves its scratch file: it is gone before the user's presets are read.
    writeUserPreset(CPresetsModel::copyScratchFile(), "Scratch");

    CPresetsModel model;
    Spy changed(&model, &CPresetsModel::presetsChanged);
    // load() returns the number of system presets alone: with N shipped it gives N, while count()
    // is N + 1 because of the user's own. The scratch preset would make that N + 2 if it were
    // read.
    EXPECT_EQ(model.load(), shipped.size());
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(model.count(), shipped.size() + 1);
    EXPECT_FALSE(QFile::exists(CPresetsModel::copyScratchFile()));
    for (int i = 0; i < shipped.size(); ++i) {
        EXPECT_FALSE(model.isInvalid(i)) << shipped[i].toStdString();
        EXPECT_FALSE(model.isUser(i));
        EXPECT_FALSE(model.isEditable(i));
        EXPECT_EQ(model.preset(i)->GetFileName(), CPresetsModel::systemFolder() + shipped[i]);
        EXPECT_FALSE(model.preset(i)->GetTitle().isEmpty());
    }
    const int mine = int(shipped.size());
    EXPECT_TRUE(model.isUser(mine));
    EXPECT_TRUE(model.isEditable(mine));
    EXPECT_EQ(model.preset(mine)->GetTitle(), QStringLiteral("Mine"));
    EXPECT_EQ(model.indexOf(model.preset(mine)), mine);
    EXPECT_EQ(model.chosen(), -1);
    // No image: no thumbnail.
    EXPECT_FALSE(model.calcThumbnail(model.preset(0)));
    // These are the nearest indices outside the valid range 0 to count() - 1. They must give a
    // null preset and count as invalid.
    for (int index : {-1, model.count()}) {
        EXPECT_EQ(model.preset(index), nullptr);
        EXPECT_TRUE(model.isInvalid(index));
    }
}

TEST_F(PresetsModelTest, SessionAppliesAChosenPresetAndAnnouncesEachOperationOnce)
{
    writeUserPreset(CPresetsModel::userFolder() + QStringLiteral("ostrelpp_vu_000000.ini"), "U0");
    writeUserPreset(CPresetsModel::userFolder() + QStringLiteral("ostrelpp_vu_000001.ini"), "U1");
    CSession session;
    CPresetsModel &model = session.presets();
    model.load();
    // User presets follow the system ones: with N shipped, count() is N + 2, so U0 is at N and U1
    // at N + 1.
    const int u0 = model.count() - 2;
    // Both spies are connected after load(), so its own announcement is not in the counts.
    Spy live(&session, &CSession::postProcessingChanged);
    Spy changed(&model, &CPresetsModel::presetsChanged);

    session.applyPreset(3);
    EXPECT_EQ(live.count(), 1);
    EXPECT_EQ(session.postProcessing(), model.preset(3));
    EXPECT_TRUE(session.isForceUpdate());
    EXPECT_EQ(model.chosen(), 3);
    for (int index : {-1, model.count()})
        session.applyPreset(index);
    EXPECT_EQ(live.count(), 1) << "out of range: nothing";
    EXPECT_EQ(model.chosen(), 3);

    // The user presets exchange places (and files); the chosen one stays chosen.
    session.applyPreset(u0);
    CPostProcessing *first = model.preset(u0);
    // U0 goes from u0 to u0 + 1 and takes over the file name ending in 000001, so the order on
    // disk follows the order in the list.
    EXPECT_TRUE(model.move(u0, +1));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.preset(u0 + 1), first);
    EXPECT_EQ(model.chosen(), u0 + 1);
    EXPECT_EQ(first->GetFileName(), CPresetsModel::userFolder() + QStringLiteral("ostrelpp_vu_000001.ini"));
    EXPECT_FALSE(model.move(u0 + 1, +1)) << "nothing of its category beyond the last";
    EXPECT_FALSE(model.move(0, +1)) << "system presets are never written";
    EXPECT_EQ(changed.count(), 1);

    // A reload asks for the recalculation it is told to.
    session.setForceUpdate(false);
    // The force flag was lowered first because applyPreset had raised it; otherwise the check
    // after the reload would prove nothing.
    EXPECT_TRUE(model.reload(first, true));
    EXPECT_TRUE(session.isForceUpdate());

    // Forgetting the live preset leaves no live chain, announced once each.
    live.clear();
    EXPECT_TRUE(session.removePreset(u0 + 1));
    // This spy was not cleared: the first count came from the move and the second from the
    // removal, so the reload in between announced no change of the list.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(live.count(), 1);
    EXPECT_EQ(session.postProcessing(), nullptr);
    EXPECT_EQ(model.chosen(), -1);
    // count() is read after the removal, so this index is one past the shortened list.
    EXPECT_FALSE(session.removePreset(model.count()));
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
