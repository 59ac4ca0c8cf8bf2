// The main window's texture set: slot checks, the database file name and
// dialogs, and a saved set that reloads into the set slots.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/engine_buffers.h"
#include "mainwindow/HDRMainWindow.h"
#include "mainwindow/HDROptionsWindow.h"
#include "mainwindow/texture_set.h"
#include "tests/support/window_work_folder.h"
#include "tests/common/test_env.h"
#include "tests/support/cpu_engine_once.h"
#include "tests/support/quiet_window_services.h"

namespace {

// The arguments of one dialog request, kept so that a test can check where the dialog would have
// opened and with what title.
struct DialogCall
{
    QString caption, folder, filter;
};

// Replaces the window's file dialogs with functions that log each request in calls and return
// answer. An empty answer acts as a cancelled dialog. The tests change answer between calls, and
// the hooks read it at the time of the call.
class TextureSetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDRMainWindow::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &folder,
                                                  const QString &filter, QString *) {
            calls.push_back({caption, folder, filter});
            return answer;
        };
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &caption, const QString &folder,
                                                  const QString &filter, QString *) {
            calls.push_back({caption, folder, filter});
            return answer;
        };
        m_quiet.emplace();
        // The slots are shared by the whole process, so they are emptied before and after each
        // test.
        freeSetSlots();
    }
    void TearDown() override
    {
        // The hooks are static and capture this fixture; left in place they would point to a
        // destroyed object.
        HDRMainWindow::s_getSaveFileName = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        freeSetSlots();
        m_quiet.reset();
    }

    static void freeSetSlots()
    {
        for (int slot = 800; slot < 864; ++slot)
            MP_UI_FreeTexture(slot);
    }

    // A set file whose high bytes count up from seed (the low bytes 0x11).
    static QByteArray setFile(int seed)
    {
        QByteArray b(int(TextureSet::kSetFileBytes), char(0x11));
        // Only odd offsets, the high bytes, are overwritten. With seed 3 the first two values are
        // 0x0311 and 0x0411. The fixed low byte makes it visible when a database round trip
        // replaces it.
        for (qint64 k = 1; k < TextureSet::kSetFileBytes; k += 2)
            b[int(k)] = char((k / 2 + seed) & 0xff);
        return b;
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // freshSet removes the whole set folder, so the parent has to be created again before a
        // file can be written.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A clean set folder and options without default folders.
    static void freshSet(HDRMainWindow &w)
    {
        // The settings folder can hold files from an earlier window. The defaults are set as well
        // because the window already exists and may hold options read from the removed file.
        QDir(w.userTextureFolder()).removeRecursively();
        QFile::remove(w.getSettingsPath() + QStringLiteral("lastsaveformat.ini"));
        QFile::remove(w.getSettingsPath() + QStringLiteral("options.ini"));
        w.optionsWindow()->setDefaultValues(true, true, true, true, true);
    }

    // The set slots holding a picture: a slot without a set file is still
    // allocated (halved, 3 bytes per pixel) but cleared.
    static std::vector<int> filledSlots()
    {
        std::vector<int> filled;
        for (int slot = 800; slot < 864; ++slot) {
            // A slot without data is skipped rather than reported, so freed slots and cleared ones
            // both count as unfilled.
            const auto *data = static_cast<const unsigned char *>(MP_WaitForTexture(slot).data);
            if (!data)
                continue;
            EXPECT_EQ(MP_WaitForTexture(slot).width, 512);
            EXPECT_EQ(MP_WaitForTexture(slot).height, 512);
            // One non-zero byte is enough: the test pictures run through many values, while a
            // cleared slot has zeros in all 786432 bytes.
            if (std::any_of(data, data + 512 * 512 * 3, [](unsigned char v) { return v != 0; }))
                filled.push_back(slot);
        }
        return filled;
    }

    // Declared before m_work, which takes its path, and so constructed first; it is also destroyed
    // after the members below it.
    TestEnv::WindowWorkFolder m_workFolder{QStringLiteral("texture-set")};
    const QString m_work = m_workFolder.path();
    QString answer;
    std::vector<DialogCall> calls;
    std::optional<TestEnv::QuietWindowServices> m_quiet;
};

} // namespace

TEST_F(TextureSetWindowTest, SlotsOutsideTheSetTouchNothing)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    const QString first = TextureSet::FilePath(w.userTextureFolder(), 0);
    const QString last = TextureSet::FilePath(w.userTextureFolder(), 63);
    // One byte is enough here, since the existence check does not look at the size of a set file.
    writeFile(first, QByteArray("a"));
    writeFile(last, QByteArray("b"));
    // The neighbours just below and above the range 800 to 863, and a negative slot.
    for (int slot : {799, 864, -1}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(w.textureSetFileExists(slot));
        // -10 reports a refused slot, whereas a valid slot without a file gives 0.
        EXPECT_EQ(w.removeTextureSetFile(slot), -10);
    }
    EXPECT_TRUE(w.textureSetFileExists(800));
    EXPECT_TRUE(w.textureSetFileExists(863));
    EXPECT_FALSE(w.textureSetFileExists(801));
    EXPECT_EQ(w.removeTextureSetFile(863), 0);
    EXPECT_EQ(w.removeTextureSetFile(863), 0);  // already gone: no error
    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(last));
}

TEST_F(TextureSetWindowTest, SavedSetReloadsIntoTheSetSlots)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    const QString folder = w.userTextureFolder();
    writeFile(TextureSet::FilePath(folder, 0), setFile(3));
    writeFile(TextureSet::FilePath(folder, 5), setFile(90));
    // The files were written directly to the folder, so the slots have to be reloaded to show
    // them. WriteDatabase counts an entry only when both its file and its slot are there.
    w.reloadTextureSet();
    EXPECT_EQ(filledSlots(), (std::vector<int>{800, 805}));

    // ".TDB" in capitals is kept; a name without it gets ".tdb".
    const QString capitals = m_work + QStringLiteral("/set.TDB");
    ASSERT_EQ(w.saveTextureDatabase(capitals), 0);
    // Both set files are present, giving 68 + 2 * 3145728 = 6291524 bytes.
    EXPECT_EQ(QFileInfo(capitals).size(), 4 + 64 + 2 * TextureSet::kDatabaseEntryBytes);
    ASSERT_EQ(w.saveTextureDatabase(m_work + QStringLiteral("/plain")), 0);
    EXPECT_TRUE(QFileInfo::exists(m_work + QStringLiteral("/plain.tdb")));
    EXPECT_FALSE(QFileInfo::exists(m_work + QStringLiteral("/plain")));
    // A name passed in is used as it is, without opening a dialog.
    EXPECT_TRUE(calls.empty());

    // Another set in between; loading the database brings the saved one back.
    w.removeAllTextureSetFiles();
    // Index 7 is not in the saved database, so slot 807 and its file must be gone after the load.
    writeFile(TextureSet::FilePath(folder, 7), setFile(1));
    w.reloadTextureSet();
    EXPECT_EQ(filledSlots(), (std::vector<int>{807}));
    ASSERT_EQ(w.loadTextureDatabase(capitals), 0);
    // The load refreshes the slots itself; no reload is called in between.
    EXPECT_EQ(filledSlots(), (std::vector<int>{800, 805}));
    EXPECT_FALSE(w.textureSetFileExists(807));
    // The low bytes come back as copies of the high bytes (v * 257).
    const QByteArray restored = readFile(TextureSet::FilePath(folder, 5));
    // The loop below indexes up to this size, so the test stops here if the file is shorter.
    ASSERT_EQ(restored.size(), TextureSet::kSetFileBytes);
    const QByteArray original = setFile(90);
    bool same = true;
    // Steps over the high bytes and checks each low byte before them. With seed 90 the first value
    // goes from 0x5a11 to 0x5a5a. One flag stands for the whole file and ends the loop at the
    // first difference.
    for (qint64 k = 1; k < TextureSet::kSetFileBytes && same; k += 2)
        same = restored[int(k)] == original[int(k)] && restored[int(k - 1)] == original[int(k)];
    EXPECT_TRUE(same);

    // A database cut short fails, keeps the set and still reloads the slots.
    QByteArray cut = readFile(capitals);
    cut.chop(1);
    writeFile(m_work + QStringLiteral("/cut.tdb"), cut);
    // With the slots emptied first, filled slots after the failed load can only come from a
    // reload, not from what was there before.
    freeSetSlots();
    EXPECT_EQ(w.loadTextureDatabase(m_work + QStringLiteral("/cut.tdb")), -1);
    EXPECT_EQ(filledSlots(), (std::vector<int>{800, 805}));
    // Compared with the restored bytes, not the original ones, because the first load already
    // replaced the low bytes.
    EXPECT_EQ(readFile(TextureSet::FilePath(folder, 5)), restored);
}

TEST_F(TextureSetWindowTest, DatabaseDialogs)
{
    HDRMainWindow w(0, QString(), QStringLiteral("Linux"));
    freshSet(w);
    // Cancelled: -8 and nothing written.
    answer.clear();
    EXPECT_EQ(w.saveTextureDatabase(QString()), -8);
    EXPECT_EQ(w.loadTextureDatabase(QString()), -8);
    // The write and read functions refuse an empty name without asking; only the save and load
    // functions above open a dialog, hence two calls for four attempts.
    EXPECT_EQ(w.writeTextureDatabase(QString()), -8);
    EXPECT_EQ(w.readTextureDatabase(QString()), -8);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caption, QStringLiteral("Texturdatenbank speichern"));
    EXPECT_EQ(calls[1].caption, QStringLiteral("Texturdatenbank einladen"));
    EXPECT_EQ(calls[0].filter, QStringLiteral("Texture Database (*.tdb)"));

    // A chosen name is remembered while no single-image folder is set ...
    const QString chosenFolder = TestEnv::makeTempDir(QStringLiteral("tdb-chosen"));
    // Given without an extension, so the saved file must be mine.tdb. The set is empty at this
    // point and saving still succeeds.
    answer = chosenFolder + QStringLiteral("/mine");
    calls.clear();
    EXPECT_EQ(w.saveTextureDatabase(QString()), 0);
    EXPECT_TRUE(QFileInfo::exists(answer + QStringLiteral(".tdb")));
    // The folder of the chosen file is remembered, not its full name.
    EXPECT_EQ(w.getLastDialogPath(QStringLiteral("lastDialogPath")), chosenFolder);
    // The open dialog is cancelled this time; only the folder it was asked to start in matters.
    answer.clear();
    w.getOpenTextureDatabaseFileName();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].folder, chosenFolder);

    // ... and with one set, the dialogs open there and remember nothing.
    const QString single = TestEnv::makeTempDir(QStringLiteral("tdb-single"));
    {
        // The inner scope destroys the settings object, which writes the value to disk before
        // loadSettings reads the file.
        QSettings options(w.getSettingsPath() + QStringLiteral("options.ini"), QSettings::IniFormat);
        options.setValue(QStringLiteral("paths/single"), single);
    }
    w.optionsWindow()->loadSettings();
    // This folder differs from both the remembered and the single-image folder, so remembering it
    // by mistake would change the last check.
    answer = m_work + QStringLiteral("/elsewhere.tdb");
    calls.clear();
    w.getSaveTextureDatabaseFileName();
    w.getOpenTextureDatabaseFileName();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].folder, single);
    EXPECT_EQ(calls[1].folder, single);
    EXPECT_EQ(w.getLastDialogPath(QStringLiteral("lastDialogPath")), chosenFolder);
}
