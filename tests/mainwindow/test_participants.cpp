// The project participant table: slot order, the ninth participant, freeing,
// the loading flag, and which classes still take part.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

#include "mainwindow/IProject.h"

namespace {

QStringList g_calls;
bool g_loadingSeen = false;

struct Participant : IProject
{
    explicit Participant(QString n) : name(std::move(n)) {}
    void SaveProject(QSettings *, const QString &folder) override { g_calls << "save " + name + " " + folder; }
    void LoadProject(QSettings *, const QString &) override
    {
        g_calls << "load " + name;
        g_loadingSeen = IProject::IsLoading();
    }
    QString name;
};

} // namespace

TEST(ProjectParticipants, SlotOrderFullTableAndFreeing)
{
    g_calls.clear();
    std::vector<std::unique_ptr<Participant>> table;
    for (int i = 0; i < 8; ++i)
        table.push_back(std::make_unique<Participant>(QString::number(i)));
    // A ninth is not registered, and destroying it changes nothing.
    {
        Participant ninth(QStringLiteral("9"));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(IProject::Participant(i), table[i].get());
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(IProject::Participant(i), table[i].get());

    // Freeing slot 2 lets the next participant take it; the order is by slot.
    table[2].reset();
    auto late = std::make_unique<Participant>(QStringLiteral("late"));
    EXPECT_EQ(IProject::Participant(2), late.get());
    IProject::SaveAllParticipants(nullptr, QStringLiteral("/data"));
    EXPECT_EQ(g_calls, QStringList({"save 0 /data", "save 1 /data", "save late /data", "save 3 /data", "save 4 /data",
                                    "save 5 /data", "save 6 /data", "save 7 /data"}));
}

TEST(ProjectParticipants, LoadingFlagOnlyDuringTheBroadcast)
{
    g_calls.clear();
    Participant a(QStringLiteral("a"));
    EXPECT_FALSE(IProject::IsLoading());
    IProject::LoadAllParticipants(nullptr, QString());
    EXPECT_TRUE(g_loadingSeen);
    EXPECT_FALSE(IProject::IsLoading());
    EXPECT_EQ(g_calls, QStringList({"load a"}));
}

TEST(ProjectParticipants, LoadingFlagClearsWhenAParticipantThrows)
{
    struct Throwing : IProject
    {
        void SaveProject(QSettings *, const QString &) override {}
        void LoadProject(QSettings *, const QString &) override { throw std::runtime_error("damaged"); }
    } throwing;
    EXPECT_THROW(IProject::LoadAllParticipants(nullptr, QString()), std::runtime_error);
    EXPECT_FALSE(IProject::IsLoading());
}

// The session writes and reads the edited work; the classes that still keep
// a part of a project themselves are these (the post-processing dock only its
// view state: open sections, category filters, radius display, radar and
// editing mode). A class that stops taking part leaves the list; none joins
// it.
TEST(ProjectParticipants, TheRemainingParticipantsAreNamed)
{
    const QRegularExpression derived(QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:[^{;]*\\bpublic\\s+IProject\\b"));
    QStringList found;
    for (const char *folder : {"app", "batch", "docks", "engine", "exposure", "gui", "mainwindow", "operators",
                               "painter", "pipeline", "program", "raw", "session", "tools"}) {
        QDirIterator it(QStringLiteral(TV_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile header(it.next());
            ASSERT_TRUE(header.open(QIODevice::ReadOnly)) << header.fileName().toStdString();
            const QString text = QString::fromUtf8(header.readAll());
            for (auto m = derived.globalMatch(text); m.hasNext();)
                found << m.next().captured(1);
        }
    }
    found.sort();
    // HDRPresetsDockWidget keeps only its view: the scroll and filter
    // positions (the chosen preset is the session's).
    EXPECT_EQ(found, QStringList({QStringLiteral("CExposureSeries"),
                                  QStringLiteral("HDRPostProcessingDockWidget"),
                                  QStringLiteral("HDRPresetsDockWidget")}));
}
