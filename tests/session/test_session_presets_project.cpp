// The presets' and the weight preset's part of a project, written and read
// by the session without any window: edit marks, saved presets, the copies
// of the edited presets in the data folder and "ExposureDock/Preset".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"
#include "session/session.h"
#include "tests/common/test_env.h"

namespace {

// The catalogue's preset files and the landed project with its data folder lie under this folder
// of the source tree. The path is joined from two literals while compiling, so TV_SOURCE_DIR has
// to be a string literal.
const char *const kFixture = TV_SOURCE_DIR "/tests/session/data/landed_presets";

// A file that cannot be opened reads like an empty one, so equal bytes mean something only for
// files known to exist. The callers see to that beforehand, by comparing the lists of names or by
// the asserted copies in SetUp.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the emissions of one signal; take() returns the count and clears it.
struct Spy
{
    template <typename Sender, typename Signal>
    Spy(Sender *sender, Signal signal)
    {
        // The lambda keeps the address of this spy, so a spy must stay where it was made and may
        // not be copied or moved. With the sender as context, Qt drops the connection when the
        // sender goes.
        QObject::connect(sender, signal, sender, [this] { ++n; });
    }
    // Because the count goes back to 0, a check covers just what was emitted since the previous
    // take(); a take() whose result is ignored throws away the signals of a preparation.
    int take() { return std::exchange(n, 0); }
    int n = 0;
};

// The edit marks' signal, with the index it carried last.
struct IndexSpy : Spy
{
    explicit IndexSpy(CPresetsModel *model) : Spy(model, &CPresetsModel::editedChanged)
    {
        // A second connection beside the counting one of the base. take() leaves the index alone,
        // so last tells something about a step only when the count for that step is not 0.
        QObject::connect(model, &CPresetsModel::editedChanged, model, [this](int index) { last = index; });
    }
    // Neither an index of a preset nor the -1 that the model sends when the marks change as a
    // whole, so a signal that never came cannot pass for either.
    int last = -2;
};

// A working folder whose settings/ holds the catalogue the landed project
// was written over (system presets a, b, c and the user's preset U).
class SessionPresetsProjectTest : public ::testing::Test
{
protected:
    // QFile::copy makes no folder and replaces no file. Therefore settings/ is made and entered
    // first, and the user folder is emptied and made anew, so that a preset left by another test
    // neither blocks a copy nor joins the catalogue.
    void SetUp() override
    {
        m_oldCurrent = QDir::currentPath();
        m_work = TestEnv::makeTempDir(QStringLiteral("session-presets"));
        QDir(m_work).mkpath(QStringLiteral("settings"));
        QDir::setCurrent(m_work);
        QDir(CPresetsModel::userFolder()).removeRecursively();
        QDir().mkpath(CPresetsModel::userFolder());
        const QString catalogue = QString::fromLatin1(kFixture) + QStringLiteral("/catalogue/");
        for (const QString &name : QDir(catalogue + QStringLiteral("settings")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(catalogue + QStringLiteral("settings/") + name, CPresetsModel::systemFolder() + name));
        for (const QString &name : QDir(catalogue + QStringLiteral("user")).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(catalogue + QStringLiteral("user/") + name, CPresetsModel::userFolder() + name));
    }
    // The current folder belongs to the whole process; without this the next test would start
    // inside the folder of this one.
    void TearDown() override
    {
        QDir::setCurrent(m_oldCurrent);
        QDir(CPresetsModel::userFolder()).removeRecursively();
    }
    // A session over the catalogue: a, b, c, U.
    static std::unique_ptr<CSession> freshSession()
    {
        // The presets get the indexes 0 (a), 1 (b), 2 (c) and 3 (U), which the tests use directly.
        // Two sessions made this way agree on them, so an index stored in a project by one means
        // the same preset in the other.
        auto session = std::make_unique<CSession>();
        session->presets().load();
        return session;
    }
    QString m_work;
    QString m_oldCurrent;
};

} // namespace

TEST_F(SessionPresetsProjectTest, OpensTheLandedProjectAndWritesItsPartAgainByteForByte)
{
    auto session = freshSession();
    CPresetsModel &presets = session->presets();
    ASSERT_EQ(presets.count(), 4);
    IndexSpy edited(&presets);
    Spy weights(session.get(), &CSession::weightsChanged);

    const QString landed = QString::fromLatin1(kFixture) + QStringLiteral("/landed_presets.TavorinProject");
    // The project holds no series: it opens as empty, its records read.
    EXPECT_EQ(session->openProject(landed, false), CSession::ProjectOpen::Empty);
    // Two presets become marked, yet the read is announced once for all of them, with -1 in place
    // of an index.
    EXPECT_EQ(edited.take(), 1);
    EXPECT_EQ(edited.last, -1);
    EXPECT_EQ(weights.take(), 1);
    // b and U are the two presets of which the landed data folder holds a copy; the others must
    // come out unmarked.
    for (int i = 0; i < presets.count(); ++i)
        EXPECT_EQ(presets.isEdited(i), i == 1 || i == 3) << i;
    EXPECT_EQ(presets.preset(1)->GetCategory(), QStringLiteral("natural"));
    EXPECT_EQ(presets.preset(3)->GetCategory(), QStringLiteral("landscape"));
    EXPECT_EQ(presets.preset(3)->GetDisplayName(), QStringLiteral("U edited"));
    EXPECT_EQ(presets.preset(3)->GetFileName(), CPresetsModel::userFolder() + QStringLiteral("ostrelpp_vu_000001.ini"))
        << "a copy is read into the preset, which keeps its own file";
    EXPECT_EQ(session->weightPreset(), 3);
    EXPECT_EQ(presets.chosen(), 1);
    // The session works on the preset object itself, not on a copy of it. An edit of the chain is
    // therefore an edit of the chosen preset.
    EXPECT_EQ(session->postProcessing(), presets.preset(1));

    const QString again = m_work + QStringLiteral("/again.TavorinProject");
    ASSERT_TRUE(session->saveProject(again));
    // The 3 is the weight preset and not the index of U; the chosen preset has its own key,
    // checked next.
    EXPECT_EQ(QSettings(again, QSettings::IniFormat).value(QStringLiteral("ExposureDock/Preset")).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(QSettings(again, QSettings::IniFormat).value(QStringLiteral("PresetsDock/Selected")).toString(),
              QStringLiteral("1"));
    // The data folder lies beside the project and takes its base name: again.TavorinProject goes
    // with again.ostreldata.
    const QString landedData = QString::fromLatin1(kFixture) + QStringLiteral("/landed_presets.ostreldata/");
    const QString againData = m_work + QStringLiteral("/again.ostreldata/");
    const QStringList copies = QDir(landedData).entryList({QStringLiteral("ostrelpp_*.ini")}, QDir::Files);
    // The names are spelled out so that the loop below cannot pass by having nothing to compare.
    ASSERT_EQ(copies, QStringList({QStringLiteral("ostrelpp_v2_b.ini"), QStringLiteral("ostrelpp_vu_000001.ini")}));
    EXPECT_EQ(QDir(againData).entryList({QStringLiteral("ostrelpp_*.ini")}, QDir::Files), copies);
    for (const QString &name : copies)
        EXPECT_EQ(fileBytes(againData + name), fileBytes(landedData + name)) << name.toStdString();
    // The edited system preset b was written as a copy into the data folder of the project; its
    // file in settings/ must not have been touched by that.
    EXPECT_EQ(fileBytes(CPresetsModel::systemFolder() + QStringLiteral("ostrelpp_v2_b.ini")),
              fileBytes(QString::fromLatin1(kFixture) + QStringLiteral("/catalogue/settings/ostrelpp_v2_b.ini")))
        << "the catalogue stays as it was";
}

TEST_F(SessionPresetsProjectTest, EditsSavesAndWeightPresetComeBackInAFreshSession)
{
    auto session = freshSession();
    CPresetsModel &presets = session->presets();
    IndexSpy edited(&presets);
    Spy weights(session.get(), &CSession::weightsChanged);

    // An edit marks its preset once.
    presets.preset(2)->SetCategory(QStringLiteral("portrait"));
    // The model finds the index from the pointer: c is preset 2, and that is the index the signal
    // carries.
    presets.markEdited(presets.preset(2));
    EXPECT_EQ(edited.take(), 1);
    EXPECT_EQ(edited.last, 2);
    presets.markEdited(presets.preset(2));
    EXPECT_EQ(edited.take(), 0) << "marked already";
    // A chain that the model does not own and a null pointer are both passed over without a
    // signal.
    CPostProcessing stranger;
    presets.markEdited(&stranger);
    presets.markEdited(nullptr);
    EXPECT_EQ(edited.take(), 0) << "no preset of the model";

    // The user's preset edited and saved: its file holds the edit, no mark is left.
    presets.preset(3)->SetDisplayName(QStringLiteral("U saved"));
    presets.markEdited(presets.preset(3));
    EXPECT_EQ(edited.take(), 1);
    // Saving takes the mark away, which is a change of the marks too: hence a second announcement,
    // again with index 3.
    ASSERT_TRUE(presets.save(presets.preset(3)));
    EXPECT_EQ(edited.take(), 1);
    EXPECT_EQ(edited.last, 3);
    EXPECT_FALSE(presets.isEdited(3));
    EXPECT_TRUE(QSettings(CPresetsModel::userFolder() + QStringLiteral("ostrelpp_vu_000001.ini"), QSettings::IniFormat)
                    .value(QStringLiteral("DisplayName"))
                    .toString() == QStringLiteral("U saved"));

    session->applyWeightPreset(CSession::WeightCongruence);
    EXPECT_EQ(weights.take(), 1);
    EXPECT_EQ(session->weightPreset(), int(CSession::WeightCongruence));

    const QString path = m_work + QStringLiteral("/edits.TavorinProject");
    ASSERT_TRUE(session->saveProject(path));
    // U was marked as well, but its save cleared the mark and put the edit into its own file, so
    // the project needs no copy of it. Only c is left.
    EXPECT_EQ(QDir(m_work + QStringLiteral("/edits.ostreldata")).entryList({QStringLiteral("ostrelpp_*.ini")}, QDir::Files),
              QStringList({QStringLiteral("ostrelpp_v2_c.ini")}))
        << "only the preset still edited has a copy";

    // The new name of U reaches this session with the catalogue, since the save went to the user
    // folder. The edit of c has to come from the copy in the project.
    auto reopened = freshSession();
    IndexSpy reopenedEdits(&reopened->presets());
    Spy reopenedWeights(reopened.get(), &CSession::weightsChanged);
    EXPECT_EQ(reopened->openProject(path, false), CSession::ProjectOpen::Empty);
    EXPECT_EQ(reopenedEdits.take(), 1);
    EXPECT_EQ(reopenedWeights.take(), 1);
    for (int i = 0; i < presets.count(); ++i) {
        EXPECT_EQ(reopened->presets().isEdited(i), presets.isEdited(i)) << i;
        EXPECT_EQ(reopened->presets().preset(i)->GetCategory(), presets.preset(i)->GetCategory()) << i;
        EXPECT_EQ(reopened->presets().preset(i)->GetDisplayName(), presets.preset(i)->GetDisplayName()) << i;
    }
    EXPECT_EQ(reopened->weightPreset(), session->weightPreset());
    EXPECT_EQ(reopened->shownWeightPreset(), int(CSession::WeightCongruence));

    // Every preset read from its file again: the marks go, announced once.
    reopened->presets().reloadAll();
    EXPECT_EQ(reopenedEdits.take(), 1);
    EXPECT_EQ(reopenedEdits.last, -1);
    for (int i = 0; i < reopened->presets().count(); ++i)
        EXPECT_FALSE(reopened->presets().isEdited(i)) << i;
}

TEST_F(SessionPresetsProjectTest, AStoredWeightPresetThatIsNoPresetReadsAsCustom)
{
    // The stored text is taken only when it is the number of a preset: "4" and "1" are, while "5"
    // and "-1" lie outside the range and "two" is no number. These three and a missing key all end
    // as WeightCustom.
    const struct
    {
        const char *stored;  // null: no key
        int preset;
    } cases[] = {{nullptr, CSession::WeightCustom}, {"4", CSession::WeightLuminanceCongruence},
                 {"1", CSession::WeightEqual},     {"5", CSession::WeightCustom},
                 {"-1", CSession::WeightCustom},   {"two", CSession::WeightCustom}};
    for (const auto &c : cases) {
        // A new session for each case, so that each read starts from the same weight preset.
        CSession session;
        Spy weights(&session, &CSession::weightsChanged);
        // The cases share one file. Clearing it removes the key of the case before, without which
        // the first and later cases would depend on their order.
        QSettings project(m_work + QStringLiteral("/weights.ini"), QSettings::IniFormat);
        project.clear();
        if (c.stored)
            project.setValue(QStringLiteral("ExposureDock/Preset"), QString::fromLatin1(c.stored));
        session.readPresetsRecord(&project, m_work);
        EXPECT_EQ(session.weightPreset(), c.preset) << (c.stored ? c.stored : "none");
        EXPECT_EQ(session.shownWeightPreset(), c.preset) << (c.stored ? c.stored : "none");
        // A new session already stands at WeightEqual, so reading "1" changes nothing and stays
        // silent; the other cases give one signal each.
        EXPECT_EQ(weights.take(), c.preset == CSession::WeightEqual ? 0 : 1) << "announced when it differs";
    }
}

TEST_F(SessionPresetsProjectTest, ACopyThatCannotBeWrittenFailsTheSaveAndKeepsTheMark)
{
    auto session = freshSession();
    CPresetsModel &presets = session->presets();
    // Nothing in the preset was changed: the mark alone decides that a copy is due. The folder
    // does not exist, so writing it fails, and the mark has to stay for a later save to try again.
    presets.markEdited(presets.preset(0));
    EXPECT_FALSE(presets.writeEditedCopies(m_work + QStringLiteral("/no/such/folder")));
    EXPECT_TRUE(presets.isEdited(0));
    EXPECT_EQ(presets.preset(0)->GetFileName(), CPresetsModel::systemFolder() + QStringLiteral("ostrelpp_v2_a.ini"))
        << "the preset keeps its own file";

    // A preset whose own file cannot be written keeps its mark, unannounced.
    IndexSpy edited(&presets);
    // The spy was connected after the mark was set, so it counts only what the failing save gives.
    // The real file name is kept here because the preset is sent to an impossible path for that
    // one call.
    const QString own = presets.preset(0)->GetFileName();
    presets.preset(0)->SetFileName(m_work + QStringLiteral("/no/such/folder/a.ini"));
    EXPECT_FALSE(presets.save(presets.preset(0)));
    presets.preset(0)->SetFileName(own);
    EXPECT_TRUE(presets.isEdited(0));
    EXPECT_EQ(edited.take(), 0);
}

// Without a window, an edit of the chosen preset's chain marks that preset
// edited, once; a change beside the preset, an edit that shows nothing and
// whatever a load brings (a preset applied, a project read, an undo point
// taken back) leave it as it was read.
TEST_F(SessionPresetsProjectTest, WithoutAWindowAnEditOfTheChosenChainMarksItsPreset)
{
    auto session = freshSession();
    CPresetsModel &presets = session->presets();
    IndexSpy edited(&presets);
    // The chosen preset with two operators, as its file would bring them.
    auto choose = [&] {
        // Reading the file again takes off the mark that the step before may have left. An ASSERT
        // in this lambda ends only the lambda, not the test.
        ASSERT_TRUE(presets.reload(presets.preset(2), false));
        SPPOperator op;
        op.kernel = QStringLiteral("MP_A");
        op.bActive = true;
        op.parameters = {SPPParameter(eSLIDER)};
        // The operators are put in past the session, so this marks nothing. Two of them are
        // needed: the steps below address operators 0 and 1 and reorder a pair.
        presets.preset(2)->Operators() = {op, op};
        session->applyPreset(2);
        ASSERT_EQ(presets.chosen(), 2);
        edited.take();
    };
    // All presets are looked at, so a mark that lands on a preset other than the chosen one is
    // noticed too.
    auto noneEdited = [&presets] {
        for (int i = 0; i < presets.count(); ++i)
            if (presets.isEdited(i))
                return false;
        return true;
    };
    const float value = 0.5f;
    const QString project = m_work + QStringLiteral("/chosen.TavorinProject");
    using Step = std::pair<const char *, std::function<void()>>;

    choose();
    // These steps run one after another on the same chain, without choosing again, so a mark set
    // by one would show in the ones after it. In setOperatorControl the fifth argument tells
    // whether the change shows, the sixth whether it is an interactive step; either can keep the
    // preset unmarked.
    const std::vector<Step> unmarked = {
        {"a look change", [&] { session->changeChainSettings(); }},
        {"an interactive control step", [&] { session->setOperatorControl(0, 0, &value, 1, true, true); }},
        {"a control step too small to show", [&] { session->setOperatorControl(0, 0, &value, 1, false); }},
        {"the switches as they are", [&] { session->setOperatorsActive({true, true}); }},
        {"a run asked for", [&] { session->forceUpdate(); }},
        {"the preset applied again", [&] { session->applyPreset(2); }},
        {"a project read",
         [&] {
             // The project is written while nothing is marked, so reading it back must bring no
             // mark. The preset has to be chosen still, or the check would be about another chain.
             ASSERT_TRUE(session->saveProject(project));
             session->openProject(project, false);
             ASSERT_EQ(presets.chosen(), 2);
         }},
        {"an undo point taken back",
         [&] {
             // The folder has to be set before the point is taken, and the point is checked to be
             // complete before level 0 is loaded.
             session->setUndoFolder(m_work + QStringLiteral("/undo/"));
             ASSERT_TRUE(session->setUndo());
             ASSERT_TRUE(session->isUndoPointComplete(0));
             session->loadUndoLevel(0);
             ASSERT_EQ(presets.chosen(), 2);
         }},
    };
    for (const Step &step : unmarked) {
        step.second();
        EXPECT_TRUE(noneEdited()) << step.first;
    }

    // Each of these starts from a freshly chosen, unmarked preset with two active operators.
    // changeChainSettings stands in both lists: without an argument it is a look change, with
    // false it counts as an edit of the preset.
    const std::vector<Step> marking = {
        {"a control set", [&] { session->setOperatorControl(0, 0, &value, 1, true); }},
        {"an operator switched off", [&] { session->setOperatorActive(1, false); }},
        {"the switches changed", [&] { session->setOperatorsActive({true, false}); }},
        {"an operator added", [&] { session->addOperator(presets.preset(2)->Operators().front()); }},
        {"an operator removed", [&] { session->removeOperator(0); }},
        {"the operators reordered", [&] { session->reorderOperators({1, 0}); }},
        {"a change the preset shows as its edit", [&] { session->changeChainSettings(false); }},
    };
    for (const Step &step : marking) {
        choose();
        step.second();
        EXPECT_EQ(edited.take(), 1) << step.first;
        EXPECT_EQ(edited.last, 2) << step.first;
        EXPECT_TRUE(presets.isEdited(2)) << step.first;
        // The second run is a real change for some steps (another operator removed, the order
        // turned back) and none for others (the same value set again). In both cases the mark is
        // there already and is not announced again.
        step.second();
        EXPECT_EQ(edited.take(), 0) << step.first << ": marked once";
    }
}
