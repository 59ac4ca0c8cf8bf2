// The presets dock without a main window: the catalogue (sources, order,
// invalid files, category counts), the grid, the missing system presets, and
// the user preset files (names, copy, delete, move, the import test).
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QAbstractButton>
#include <QTimer>
#include <QFile>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTranslator>

#include <memory>

#include "app/CSessionSettings.h"
#include "docks/HDRPresetGroupBox.h"
#include "exposure/CExposure.h"
#include "exposure/CExposureSeries.h"
#include "engine/engine_settings.h"
#include "exposure/exposure_services.h"
#include "gui/dock_host.h"
#include "gui/window_parts.h"
#include "docks/HDRPresetsDockWidget.h"
#include "pipeline/CPostProcessing.h"
#include "platform/atomic_file.h"
#include "platform/url_opener.h"
#include "session/session.h"
#include "tests/common/test_env.h"

namespace {

// Returns the raw content for before-and-after comparisons. A file that cannot be opened gives the
// same empty array as an empty file, so an equality check proves nothing unless the file is known
// to hold data.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A preset file with only its header, or with one operator of the given kernel.
void writePreset(const QString &path, const QString &name, const QString &category, const char *kernel = nullptr,
                 const QByteArray &extra = QByteArray())
{
    // In a void helper a failed ASSERT leaves just this function. The test that called it records
    // the failure and goes on without the file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    // Every preset gets the same TimeStamp of 1767225600. The import test builds its "already
    // known" files from this value, and the copy test checks that a copy carries another one. The
    // extra text follows Category directly, so its keys still belong to [General] unless it opens
    // a section of its own.
    QByteArray text = "[General]\nTimeStamp=1767225600\nDisplayName=" + name.toUtf8() + "\nCategory=" +
                      category.toUtf8() + "\n" + extra;
    // Without a kernel the file ends after its header, which still loads as a valid preset with no
    // operators. An unknown kernel name is what makes a preset unreadable in the catalogue test.
    if (kernel)
        text += QByteArray("\n[Operator_000000]\nKernel=") + kernel + "\neType=3\nbActive=true\n";
    f.write(text);
}

// A working folder whose settings/ holds the system presets the test writes,
// and an empty per-user folder.
class PresetsDockTest : public ::testing::Test
{
protected:
    // The dock looks for system presets in settings/ below the current directory, so the process
    // has to stand in the work folder before a dock is built. The user folder lies outside that
    // temporary folder and is shared by the tests, which is why it is emptied here as well as in
    // TearDown.
    void SetUp() override
    {
        // Signal spies keep each argument as a QVariant, so the preset pointer that
        // updatePostProcessing carries has to be known to the meta-type system before it can be
        // read back.
        qRegisterMetaType<CPostProcessing *>();
        m_oldCurrent = QDir::currentPath();
        m_work = TestEnv::makeTempDir(QStringLiteral("presets-work"));
        QDir(m_work).mkpath(QStringLiteral("settings"));
        QDir::setCurrent(m_work);
        // Removed and then made anew: a user preset left by an earlier run would appear as an
        // extra tile and shift the tile indices and the next free number.
        QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
        QDir().mkpath(HDRPresetsDockWidget::userFolder());
        // Replaces the modal message box, which would block the test, and collects the texts
        // without their titles. The lambda holds the fixture's address, so it has to be taken out
        // again before the fixture goes.
        HDRPresetsDockWidget::s_showMessage = [this](const QString &, const QString &text) { m_messages << text; };
    }
    // The dock goes first, while the message hook, the current directory and the user folder it
    // was built with still stand. The hook is dropped next because it points into this fixture.
    void TearDown() override
    {
        dock.reset();
        HDRPresetsDockWidget::s_showMessage = nullptr;
        QDir::setCurrent(m_oldCurrent);
        QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
    }
    // Full path of a system preset in the work folder. Files have to be written before build(),
    // because the dock reads its catalogue when it is constructed.
    QString system(const QString &name) const { return m_work + QStringLiteral("/settings/") + name; }
    // Plain joining works because userFolder() ends in a separator; the import test depends on the
    // same fact when it chops one character off.
    static QString user(const QString &name) { return HDRPresetsDockWidget::userFolder() + name; }
    // Can be called again to reopen the dock on the current files. The new dock is constructed
    // before the assignment destroys the old one, so both exist for a moment. At least one system
    // preset must be there, or the constructor ends the process.
    void build() { dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr); }
    // File names without folders, in tile order, so one comparison covers both which presets are
    // listed and how system and user files are sorted.
    QStringList tilePaths() const
    {
        QStringList out;
        for (int i = 0; i < dock->presetCount(); ++i)
            out << QFileInfo(dock->getPresetGroupBox(i)->preset()->GetFileName()).fileName();
        return out;
    }
    // Folds caption, count and enabled state into one string per button, for example "Natürlich:
    // 3" or "Portrait (off)", so a single list comparison checks the whole filter row.
    QStringList buttonTexts() const
    {
        QStringList out;
        for (int i = 0; i < dock->filterButtonCount(); ++i)
            out << dock->filterButton(i)->text() + (dock->filterButton(i)->isEnabled() ? "" : " (off)");
        return out;
    }

    // Has no parent widget, so this pointer alone decides its lifetime. Tests that need a host or
    // a session assign their own dock here instead of calling build().
    std::unique_ptr<HDRPresetsDockWidget> dock;
    // Texts reported to the user since the test began. Tests with several steps clear it in
    // between, so that a size of 1 means one report for that step.
    QStringList m_messages;
    QString m_work;
    QString m_oldCurrent;
};

// Checks the catalogue and then the filter on one set of nine files, of which eight become tiles.
// The file with the v3 prefix gets no tile at all, while the one with an unknown kernel gets a
// tile that is marked invalid.
TEST_F(PresetsDockTest, CatalogueFollowsSourcesAndNamesAndCountsValidPresetsPerCategory)
{
    // Written as b, a, c and later 000002 before 000001, so the expected list can come out right
    // only if the dock sorts by name. System files come first and user files follow.
    writePreset(system("ostrelpp_v2_b.ini"), "B", "natural");
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(system("ostrelpp_v2_c.ini"), "C", "surreal");
    writePreset(system("ostrelpp_v2_d.ini"), "D", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_x.ini"), "X", "natural", "MP_calcPixelNoSuchKernel");  // unreadable
    writePreset(system("ostrelpp_v2_o.ini"), "O", "other");
    writePreset(system("ostrelpp_v3_z.ini"), "Z", "natural");  // another version: not listed
    writePreset(user("ostrelpp_vu_000002.ini"), "U2", "user");
    writePreset(user("ostrelpp_vu_000001.ini"), "U1", "user");
    build();

    EXPECT_EQ(tilePaths(), QStringList({"ostrelpp_v2_a.ini", "ostrelpp_v2_b.ini", "ostrelpp_v2_c.ini",
                                        "ostrelpp_v2_d.ini", "ostrelpp_v2_o.ini", "ostrelpp_v2_x.ini",
                                        "ostrelpp_vu_000001.ini", "ostrelpp_vu_000002.ini"}));
    // Sorted, the files are a, b, c, d, o, x and the two user presets. Index 5 is therefore the
    // unreadable x, and the indices from 6 on are the user's.
    for (int i = 0; i < dock->presetCount(); ++i) {
        HDRPresetGroupBox *t = dock->getPresetGroupBox(i);
        EXPECT_EQ(t->isInvalid(), i == 5) << i;
        EXPECT_EQ(t->isUser(), i >= 6) << i;
        EXPECT_EQ(t->isEditable(), i >= 6) << i;
        EXPECT_EQ(t->isShown(), i != 5) << i;  // "Alle": every valid tile
        EXPECT_FALSE(t->isVisible()) << "tiles stay hidden until the first resize";
    }
    EXPECT_EQ(dock->getPresetGroupBox(1)->title(), QStringLiteral("B"));
    // "Alle: 7" is eight tiles less the invalid one: 2 user, 3 natural, 1 surreal and the one of
    // category "other", which has no button. The invalid x is also left out of the natural count.
    // A category without presets loses its number and is disabled.
    EXPECT_EQ(buttonTexts(), QStringList({"Alle: 7", "Benutzer: 2", "Natürlich: 3", "Surreal: 1", "Landschaft (off)",
                                          "Architektur (off)", "Portrait (off)", "Künstlerisch (off)"}));
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Alle"));

    // "Natürlich" shows its three valid tiles; the preset of no known category only under "Alle".
    QSignalSpy apply(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(
                                     &CPresetsDockBase::updatePostProcessing));
    // The buttons keep a fixed order that the other tests rely on too: 0 is "Alle", 1 "Benutzer",
    // 2 "Natürlich" and 3 "Surreal". click() is used because it runs the same path as a user's
    // press.
    dock->filterButton(2)->click();
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Natürlich"));
    QStringList shown;
    for (int i = 0; i < dock->presetCount(); ++i)
        if (dock->getPresetGroupBox(i)->isShown())
            shown << dock->getPresetGroupBox(i)->title();
    EXPECT_EQ(shown, QStringList({"A", "B", "D"}));
    // Nothing was highlighted: the first shown tile is applied and highlighted.
    ASSERT_EQ(apply.count(), 1);
    // Each spy entry holds the signal's arguments in order: 0 is the preset, 1 the tile it belongs
    // to.
    EXPECT_EQ(apply[0][1].value<CPresetTileBase *>(), dock->getPresetGroupBox(0));
    EXPECT_TRUE(dock->getPresetGroupBox(0)->isHighlighted());

    // A highlighted tile that stays shown keeps its preset applied.
    dock->filterButton(0)->click();
    EXPECT_EQ(apply.count(), 1);
    // A direct call changes no checked state and applies nothing.
    dock->filterButtonClicked();
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Alle"));
    EXPECT_EQ(apply.count(), 1);
}

// The dock shows the session's presets; a preset the session applies (no
// click on the dock) is the one tile highlighted and applied, and the dock's
// own request for another preset leaves its highlight to the dock.
TEST_F(PresetsDockTest, HighlightsThePresetChosenThroughTheSession)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "natural");
    writePreset(system("ostrelpp_v2_c.ini"), "C", "surreal");
    CSession session;
    // The session is passed in explicitly, and dock and session then share one list of preset
    // objects. The pointer comparison below shows this: equal content in separate objects would
    // not pass.
    dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr, nullptr, &session);
    ASSERT_EQ(session.presets().count(), 3);
    ASSERT_EQ(dock->presetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dock->getPresetGroupBox(i)->preset(), session.presets().preset(i)) << i;
    // A highlight on another tile gives the session's choice something to take away. Without it, a
    // dock that adds a highlight but leaves the old one would pass.
    dock->getPresetGroupBox(0)->setHighlighted(true);

    // Nothing on the dock is touched here. The session announces its choice, and the dock has to
    // move both the highlight and the applied mark from tile 0 to tile 2.
    session.applyPreset(2);
    EXPECT_EQ(dock->highlightedIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dock->getPresetGroupBox(i)->isHighlighted(), i == 2) << i;
        EXPECT_EQ(dock->getPresetGroupBox(i)->isApplied(), i == 2) << i;
    }

    // A click: the dock asks for the preset (no window answers here) and
    // highlights the tile itself.
    QObject::connect(dock.get(),
                     qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing),
                     &session, [&session](CPostProcessing *preset, CPresetTileBase *) {
                         session.setPostProcessing(preset);
                     });
    // The signal reaches the lambda above, which makes preset 1 the session's chosen one. After
    // this direct call the session's index is 1 while the dock's highlight is still 2, so the two
    // must not be taken for one value.
    dock->labelClicked(dock->getPresetGroupBox(1));
    EXPECT_EQ(session.postProcessing(), session.presets().preset(1));
    EXPECT_EQ(session.presets().chosen(), 1);
    EXPECT_EQ(dock->highlightedIndex(), 2) << "the dock's own request leaves the highlight to the dock";
}

// Docked, the grid has one column at any width tried here. Floating, the column count is the width
// divided by the cell width, rounded down, with one as the least.
TEST_F(PresetsDockTest, GridHasOneColumnDockedAndWidthOverCellColumnsFloating)
{
    // Seven tiles leave the last row partly filled: three columns give rows of 3, 3 and 1, two
    // columns give 2, 2, 2 and 1.
    for (int i = 0; i < 7; ++i)
        writePreset(system(QStringLiteral("ostrelpp_v2_%1.ini").arg(i)), QStringLiteral("P%1").arg(i), "natural");
    build();
    // The width is read from a real tile and the case widths are computed from it, so the cases
    // stay on the right side of each column limit if the tile's size changes.
    const int tile = dock->getPresetGroupBox(0)->width();
    ASSERT_GT(tile, 234);
    for (int i = 1; i < dock->presetCount(); ++i)
        EXPECT_EQ(dock->getPresetGroupBox(i)->size(), dock->getPresetGroupBox(0)->size());

    struct Case
    {
        bool floating;
        int width;
        int columns;
    };
    // A cell is 8 pixels wider than its tile. A width of 3 * cell + 7 is thus still three columns,
    // 2 * cell is exactly two, and cell - 1 divides to zero and is raised to one.
    const int cell = tile + 8;
    for (const Case &c : {Case{false, 282, 1}, Case{true, 3 * cell + 7, 3}, Case{true, 2 * cell, 2},
                          Case{true, cell - 1, 1} /* narrower than one cell: still one column */}) {
        SCOPED_TRACE(::testing::Message() << c.floating << " " << c.width);
        dock->setFloating(c.floating);
        // QWidget::resize() clamps to the minimum and maximum size, so both limits are lifted
        // first. Otherwise the dock could keep a width other than the one the case asks for.
        dock->setMinimumWidth(0);
        dock->setMaximumWidth(QWIDGETSIZE_MAX);
        dock->resize(c.width, 900);
        // Called directly because the dock is not on screen, and Qt holds back the resize event of
        // a hidden widget until it is shown.
        dock->layoutPresetGroupBoxes();
        for (int i = 0; i < dock->presetCount(); ++i) {
            // gridCell gives row and column, filled row by row: with three columns, tile 5 belongs
            // in row 1, column 2.
            EXPECT_EQ(dock->gridCell(dock->getPresetGroupBox(i)), qMakePair(i / c.columns, i % c.columns)) << i;
            // isHidden() asks about the tile's own state. isVisible() would be false for every
            // tile here, because the dock around them has not been shown.
            EXPECT_FALSE(dock->getPresetGroupBox(i)->isHidden()) << i;
        }
    }
}

TEST_F(PresetsDockTest, NoSystemPresetEndsTheProcessWithCode255)
{
    // The threadsafe style runs the test binary again for the child instead of going on in a bare
    // fork, which suits a Qt process that may have threads. The child passes through SetUp itself
    // and so has its own empty settings folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // build() runs in the child process, so the fixture's dock stays null here. On POSIX the
    // parent sees just the low eight bits of an exit code, so exit(-1) arrives as 255 too.
    EXPECT_EXIT(build(), ::testing::ExitedWithCode(255), "");
}

// The next number follows the highest one in use; a name whose part after
// the prefix is no number counts none, and no name that is there is taken.
TEST_F(PresetsDockTest, NewUserPresetNameFollowsTheHighestNumberAndIsNeverTaken)
{
    // Needed although the test is about user files, because a dock that finds no system preset
    // ends the process.
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    build();
    struct Case
    {
        // The files that lie in the user folder when the name is asked for; their content does not
        // matter to the expected number.
        QStringList files;
        const char *next;
    };
    // Numbers compare by value and gaps are not filled: 3 and 10 give 11, and 1000000 beats 999999
    // although it sorts before it as text. Six digits are a minimum width. "000002_old" is not a
    // number, so 1 stays the highest and 000002.ini is free. Signed numbers and 99999999999, too
    // large for 32 bits, do not count, which leaves 000000.
    for (const Case &c : {Case{{}, "ostrelpp_vu_000000.ini"},
                          Case{{"ostrelpp_vu_000003.ini", "ostrelpp_vu_000010.ini"}, "ostrelpp_vu_000011.ini"},
                          Case{{"ostrelpp_vu_000004.ini", "ostrelpp_vu_abc.ini"}, "ostrelpp_vu_000005.ini"},
                          Case{{"ostrelpp_vu_000001.ini", "ostrelpp_vu_000002_old.ini"}, "ostrelpp_vu_000002.ini"},
                          Case{{"ostrelpp_vu_abc.ini"}, "ostrelpp_vu_000000.ini"},
                          Case{{"ostrelpp_vu_-5.ini", "ostrelpp_vu_+7.ini", "ostrelpp_vu_99999999999.ini"},
                               "ostrelpp_vu_000000.ini"},
                          Case{{"ostrelpp_vu_1000000.ini", "ostrelpp_vu_999999.ini"}, "ostrelpp_vu_1000001.ini"}}) {
        // The folder is refilled for each case while the dock stays the same, so the name has to
        // come from the folder as it is at the time of the call and not from the catalogue read at
        // construction.
        QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
        QDir().mkpath(HDRPresetsDockWidget::userFolder());
        for (const QString &f : c.files)
            writePreset(user(f), f, "user");
        EXPECT_EQ(dock->createNewPresetFilePath(), user(QString::fromLatin1(c.next)));
    }
}

TEST_F(PresetsDockTest, CopyWhileNaturalIsCheckedSwitchesToUserAndAppliesOnlyTheCopy)
{
    // Tile indices in this test: 0 is A, 1 is B, 2 is the user's own preset, and the copy will be
    // 3. Its file number is 000004 because 3 is the highest in use.
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal");
    writePreset(user("ostrelpp_vu_000003.ini"), "Mine", "user");
    build();
    dock->filterButton(2)->click();  // "Natürlich"
    HDRPresetGroupBox *source = dock->getPresetGroupBox(0);
    // Taken before the copy so that the source file can be compared byte for byte afterwards. The
    // spy is made after the filter click for a similar reason: the apply caused by that click must
    // not be counted.
    const QByteArray sourceBytes = fileBytes(source->preset()->GetFileName());
    QSignalSpy apply(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(
                                     &CPresetsDockBase::updatePostProcessing));

    // The title is handed over as an argument, so no name dialog opens. The copy gets the category
    // "user", which is why the dock has to leave "Natürlich": under that filter the new tile would
    // not be shown.
    dock->copyPresetClicked(source, QStringLiteral("Meine Kopie"));

    ASSERT_EQ(dock->presetCount(), 4);
    HDRPresetGroupBox *copy = dock->getPresetGroupBox(3);
    EXPECT_EQ(copy->preset()->GetFileName(), user("ostrelpp_vu_000004.ini"));
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Benutzer"));
    // Only the copy was applied (not "Mine", the first user tile), and it is highlighted.
    ASSERT_EQ(apply.count(), 1);
    EXPECT_EQ(apply[0][1].value<CPresetTileBase *>(), copy);
    EXPECT_TRUE(copy->isHighlighted());
    EXPECT_TRUE(copy->isUser());
    EXPECT_EQ(copy->preset()->GetCategory(), QStringLiteral("user"));
    EXPECT_EQ(copy->title(), QStringLiteral("Meine Kopie"));
    EXPECT_EQ(copy->preset()->Operators().size(), 1u);
    // The copy's stamp equals the one the source object holds, but not the 1767225600 in the
    // source's file. The file itself stays as written, as the byte comparison below shows.
    EXPECT_EQ(copy->preset()->GetTimeStamp(), source->preset()->GetTimeStamp());
    EXPECT_NE(copy->preset()->GetTimeStamp(), 1767225600u);
    EXPECT_EQ(fileBytes(source->preset()->GetFileName()), sourceBytes);
    // The copy is written to this scratch name on the way to its final one, so a leftover would
    // mean that the last step did not clean up.
    EXPECT_FALSE(QFile::exists(user("temp.ini")));
    EXPECT_EQ(dock->filterButton(1)->text(), QStringLiteral("Benutzer: 2"));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(PresetsDockTest, CopyPassesTakenNamesAndAFailedWriteIsReported)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    build();
    // The next name is taken by a folder, the one after by a dangling link.
    ASSERT_TRUE(QDir().mkpath(user("ostrelpp_vu_000001.ini")));
    // QFile::exists() follows links and says no for a dangling one. A check that relied on it
    // would take this name as free, and the write would create the file "nowhere" through the
    // link.
    ASSERT_TRUE(QFile::link(user("nowhere"), user("ostrelpp_vu_000002.ini")));
    const QByteArray mine = fileBytes(user("ostrelpp_vu_000000.ini"));
    dock->copyPresetClicked(dock->getPresetGroupBox(0), QStringLiteral("Kopie"));
    ASSERT_EQ(dock->presetCount(), 3);
    // 000000 is a preset, 000001 a folder and 000002 the link, so the first name that nothing
    // occupies is 000003.
    EXPECT_EQ(dock->getPresetGroupBox(2)->preset()->GetFileName(), user("ostrelpp_vu_000003.ini"));
    EXPECT_EQ(dock->getPresetGroupBox(2)->title(), QStringLiteral("Kopie"));
    EXPECT_TRUE(QFileInfo(user("ostrelpp_vu_000001.ini")).isDir());
    EXPECT_TRUE(QFileInfo(user("ostrelpp_vu_000002.ini")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(user("nowhere")));
    EXPECT_TRUE(m_messages.isEmpty());

    // The scratch file cannot be written (a folder has its name): nothing
    // new, and the user is told.
    ASSERT_TRUE(QDir().mkpath(user("temp.ini")));
    // A directory cannot be opened for writing, whatever the user's rights, so the failure is
    // certain. The tile count, the free name 000004 and the existing preset must all be as before,
    // with one message as the sole effect.
    dock->copyPresetClicked(dock->getPresetGroupBox(0), QStringLiteral("Kopie 2"));
    EXPECT_EQ(dock->presetCount(), 3);
    EXPECT_EQ(m_messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(user("ostrelpp_vu_000004.ini")));
    EXPECT_TRUE(QFileInfo(user("temp.ini")).isDir());
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000000.ini")), mine);
}

// What preset writes cut short by the end of the program left in the user
// folder is gone when the dock opens; the user's own files stay.
TEST_F(PresetsDockTest, OpeningSweepsWhatInterruptedPresetWritesLeft)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    // The leftovers are preset names, or temp.ini, followed by a six-character suffix, once with
    // two suffixes in a row. Plain temp.ini goes as well. It makes no difference whether the
    // preset itself exists: 000000 does, 000007 does not.
    const QStringList left = {"ostrelpp_vu_000000.ini.Ab12Cd", "ostrelpp_vu_000007.ini.Ab12Cd",
                              "ostrelpp_vu_000008.ini.Ab12Cd.Ef34Gh", "temp.ini", "temp.ini.Xy56Zw"};
    for (const QString &name : left)
        writePreset(user(name), "Cut", "user");
    // Near misses that have to survive: a preset name with a suffix of another length, a
    // six-character suffix on a file that is no preset, and an ordinary file of another name.
    const QStringList kept = {"ostrelpp_vu_000000.ini", "ostrelpp_vu_000000.ini.bak", "notes.ini.Ab12Cd",
                              "window.ini"};
    for (const QString &name : kept)
        writePreset(user(name), "Kept", "user");
    // The sweep is part of opening the dock, so every file has to be in place before this call.
    build();
    for (const QString &name : left)
        EXPECT_FALSE(QFileInfo::exists(user(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_TRUE(QFileInfo::exists(user(name))) << name.toStdString();
    // One system preset and 000000. The kept .bak file stays on disk but gets no tile.
    EXPECT_EQ(dock->presetCount(), 2);
}

TEST_F(PresetsDockTest, DeletingTheLastUserPresetUnderUserSwitchesToAll)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    build();
    // Nothing was highlighted before, so the filter change applies and highlights the first tile
    // it shows, which is the user's preset.
    dock->filterButton(1)->click();
    HDRPresetGroupBox *mine = dock->getPresetGroupBox(1);
    EXPECT_TRUE(mine->isHighlighted());
    dock->deletePresetClicked(mine);
    EXPECT_EQ(dock->presetCount(), 1);
    EXPECT_FALSE(QFile::exists(user("ostrelpp_vu_000000.ini")));
    // With its last preset gone the "Benutzer" button is disabled, and a disabled button must not
    // stay the checked one. The dock falls back to "Alle" and highlights the first tile shown
    // there.
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Alle"));
    EXPECT_FALSE(dock->filterButton(1)->isEnabled());
    EXPECT_TRUE(dock->getPresetGroupBox(0)->isHighlighted());
}

// "Löschen" chosen in the tile's own menu, confirmed with "Ja", as a user
// does it: the menu runs inside the tile that the deletion removes.
TEST_F(PresetsDockTest, DeletingFromTheTilesOwnMenuRemovesTheTileAndKeepsTheProcess)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    writePreset(user("ostrelpp_vu_000001.ini"), "Other", "user");
    build();
    // The dock is shown so that the tile has a place on the screen: the context menu event below
    // needs a global position, and the menu pops up there.
    dock->show();
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching a dangling pointer.
    QPointer<HDRPresetGroupBox> mine = dock->getPresetGroupBox(1);
    bool chose = false;
    bool confirmed = false;
    // Repeats every 10 ms because the confirmation box opens some time after the menu entry is
    // triggered. A single shot could fire before the box exists.
    QTimer confirm;
    confirm.setInterval(10);
    // Fires inside the event loop of the modal box, the one place where it can be answered while
    // the code that opened it is still waiting. Buttons are found by their German text.
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("Ja")) {
                confirmed = true;
                b->click();
            }
    });
    // Queued before the context menu event is sent. sendEvent() does not return while the menu is
    // open, so this lambda has to run from the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Löschen")) {
                chose = true;
                confirm.start();
                menu->setActiveAction(a);
                // Return on the active entry takes the same path as a user's key press, so the
                // action fires while the menu is still running inside the tile that is about to
                // go.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &press);
                return;
            }
        // Reached when the entry is missing. Closing the menu lets sendEvent() return, so the test
        // fails at the check of "chose" instead of hanging.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), mine->mapToGlobal(QPoint(5, 5)));
    // Comes back after the menu and the confirmation box have both finished. By then the tile has
    // been taken out of the dock, but its object may still be waiting for its deferred deletion.
    QApplication::sendEvent(mine, &event);
    confirm.stop();
    ASSERT_TRUE(chose);
    EXPECT_TRUE(confirmed);
    // processEvents() does not handle deferred deletions at this level, so they are delivered
    // explicitly. Without this the tile would still exist and the null check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mine.isNull());
    EXPECT_EQ(tilePaths(), (QStringList{"ostrelpp_v2_a.ini", "ostrelpp_vu_000001.ini"}));
    EXPECT_FALSE(QFile::exists(user("ostrelpp_vu_000000.ini")));
    // The dock goes on working: the remaining user tile is deleted the same way.
    dock->deletePresetClicked(dock->getPresetGroupBox(1));
    EXPECT_EQ(tilePaths(), QStringList{"ostrelpp_v2_a.ini"});
}

TEST_F(PresetsDockTest, AFileThatCannotBeDeletedKeepsItsTileAndIsReported)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    build();
    HDRPresetGroupBox *mine = dock->getPresetGroupBox(1);
    // A folder in place of the file: the removal fails even for root.
    QDir().mkpath(user("blocked.ini"));
    // Deletion goes by the path stored in the preset, so changing it aims the call at the folder
    // while the tile stays an ordinary user tile.
    mine->preset()->SetFileName(user("blocked.ini"));
    dock->deletePresetClicked(mine);
    EXPECT_EQ(dock->presetCount(), 2);
    EXPECT_EQ(m_messages.size(), 1);
    // A file that is already gone only loses its tile.
    mine->preset()->SetFileName(user("gone.ini"));
    // The failed attempt left the tile in place, so the pointer is still good for a second try. A
    // file that is missing already counts as deleted: the tile goes and the message count stays at
    // 1.
    dock->deletePresetClicked(mine);
    EXPECT_EQ(dock->presetCount(), 1);
    EXPECT_EQ(m_messages.size(), 1);
}

TEST_F(PresetsDockTest, MovesExchangeFilesOfAdjacentUserPresetsButNeverWriteASystemPreset)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    // The user presets carry the category "natural" like the system preset, so all three are
    // neighbours by category. That way it is the system file, and not a change of category, that
    // blocks the first move.
    writePreset(user("ostrelpp_vu_000000.ini"), "Erste", "natural");
    writePreset(user("ostrelpp_vu_000001.ini"), "Zweite", "natural", "MP_calcPixelSepia");
    build();
    const QByteArray systemBytes = fileBytes(system("ostrelpp_v2_a.ini"));
    const QByteArray first = fileBytes(user("ostrelpp_vu_000000.ini"));

    // The first user tile past the system tile (same category before it): nothing moves.
    dock->movePresetUpClicked(dock->getPresetGroupBox(1));
    EXPECT_EQ(fileBytes(system("ostrelpp_v2_a.ini")), systemBytes);
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000000.ini")), first);
    EXPECT_EQ(dock->getPresetGroupBox(1)->title(), QStringLiteral("Erste"));

    // Two user tiles exchange places and files.
    HDRPresetGroupBox *second = dock->getPresetGroupBox(2);
    // The tile object moves from index 2 to 1 and takes the file name that belongs to its new
    // place. The order has to be carried by the file names, because the next start sorts by them.
    dock->movePresetUpClicked(second);
    EXPECT_EQ(dock->getPresetGroupBox(1), second);
    EXPECT_EQ(second->preset()->GetFileName(), user("ostrelpp_vu_000000.ini"));
    // A separate object reads the files back, so the checks see what is on disk and not the state
    // held by the tiles. Afterwards 000000 holds "Zweite" and 000001 holds "Erste".
    CPostProcessing reread;
    reread.SetFileName(user("ostrelpp_vu_000000.ini"));
    ASSERT_TRUE(reread.LoadPreset());
    EXPECT_EQ(reread.GetDisplayName(), QStringLiteral("Zweite"));
    reread.SetFileName(user("ostrelpp_vu_000001.ini"));
    ASSERT_TRUE(reread.LoadPreset());
    EXPECT_EQ(reread.GetDisplayName(), QStringLiteral("Erste"));
    // The last tile has none of its category after it: moving down does nothing.
    dock->movePresetDownClicked(dock->getPresetGroupBox(2));
    // The moved tile still stands at index 1, so neither the refused move down nor the exchange
    // has disturbed the rest of the list.
    EXPECT_EQ(dock->getPresetGroupBox(1), second);
    EXPECT_EQ(fileBytes(system("ostrelpp_v2_a.ini")), systemBytes);
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(PresetsDockTest, ImportTestCodes)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000000.ini"), "Mine", "user");
    build();
    const QString folder = TestEnv::makeTempDir(QStringLiteral("import"));
    // The file is closed when the lambda returns, so its text is on disk before the dock reads it.
    // EXPECT is used because ASSERT needs a function that returns nothing, and this one returns
    // the path.
    auto file = [&](const char *name, const QByteArray &text) {
        const QString path = folder + QStringLiteral("/") + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    };
    // The first three parts of a version number; each case adds its own VersionBuild. 14.1.12 with
    // build 2741 is accepted and build 2742 is refused.
    const QByteArray version = "VersionFamily=14\nVersionMajor=1\nVersionMinor=12\n";
    struct Case
    {
        // The name counts too: the add-on case has the same kind of content as an accepted file
        // and is refused for what its file is called.
        const char *name;
        QByteArray text;
        // 0 accepts the file, 1 is a missing time stamp, 2 a missing name, 3 a missing category, 4
        // a version that does not fit, 5 a preset already in the catalogue, 6 an add-on's preset.
        int code;
    };
    // The order of the checks shows in "nocat.ini", which lacks both stamp and category and gets
    // 3, not 1. Keys match in any letter case. A file without version keys is accepted, and
    // another family is refused even with a lower build. The two known files repeat the stamp,
    // name and category of presets that the dock lists, one from each source.
    const Case cases[] = {
        {"fine.ini", "[General]\nTimeStamp=5\nDisplayName=Neu\nCategory=user\n" + version + "VersionBuild=2741\n", 0},
        {"lower.ini", "[General]\ntimestamp=5\ndisplayname=Neu\ncategory=user\n", 0},
        {"nostamp.ini", "[General]\nDisplayName=Neu\nCategory=user\n", 1},
        {"noname.ini", "[General]\nTimeStamp=5\nCategory=user\n", 2},
        {"nocat.ini", "[General]\nDisplayName=Neu\n", 3},
        {"newer.ini", "[General]\nTimeStamp=5\nDisplayName=Neu\nCategory=user\n" + version + "VersionBuild=2742\n", 4},
        {"family.ini",
         "[General]\nTimeStamp=5\nDisplayName=Neu\nCategory=user\nVersionFamily=13\nVersionMajor=1\n"
         "VersionMinor=12\nVersionBuild=1\n",
         4},
        {"known.ini", "[General]\nTimeStamp=1767225600\nDisplayName=Mine\nCategory=user\n", 5},
        {"known_system.ini", "[General]\nTimeStamp=1767225600\nDisplayName=A\nCategory=natural\n", 5},
        {"ostrelpp_va_addon.ini", "[General]\nTimeStamp=5\nDisplayName=Neu\nCategory=user\n", 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dock->checkPresetFile(file(c.name, c.text)), c.code) << c.name;
    // A file that does not exist has no category either and gets the same code 3, so callers
    // cannot tell the two apart by the code.
    EXPECT_EQ(dock->checkPresetFile(folder + QStringLiteral("/missing.ini")), 3);
}

} // namespace

namespace {

// The tile on its own: the user flag, reloading drops edits, the operations
// of the context menu (system tiles: copy and reset only).
TEST_F(PresetsDockTest, TileReadsItsFileReloadsAndOffersItsOperationsInAMenu)
{
    writePreset(system("ostrelpp_v2_portrait.ini"), "Portrait", "portrait", "MP_calcPixelBasicTools");
    writePreset(user("ostrelpp_vu_000003.ini"), "Mine", "user", "MP_calcPixelBasicTools");
    build();
    // From here on this name means the tile and hides the fixture's helper for system paths, so
    // the files have to be written above this line.
    HDRPresetGroupBox *system = dock->getPresetGroupBox(0);
    HDRPresetGroupBox *mine = dock->getPresetGroupBox(1);
    EXPECT_FALSE(system->isUser());
    EXPECT_TRUE(mine->isUser());

    // An edit marks the tile; reloading drops it, applies the preset and highlights the tile.
    mine->preset()->Operators().clear();
    // The change to the operators is announced to the model by hand. The tile's reset entry
    // follows the model's mark, which is looked up by the preset object here and by its index
    // further down.
    dock->model().markEdited(mine->preset());
    EXPECT_TRUE(mine->isResetEnabled());
    QSignalSpy clicked(mine, qOverload<HDRPresetGroupBox *>(&HDRPresetGroupBox::labelClicked));
    mine->reloadClicked(true, false);
    // The one operator from the file is back, which shows that reloading reads the file again and
    // does not just clear the mark.
    EXPECT_EQ(mine->preset()->Operators().size(), 1u);
    EXPECT_TRUE(mine->preset()->m_bForceUpdate);
    EXPECT_FALSE(mine->isResetEnabled());
    EXPECT_FALSE(dock->model().isEdited(1));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(mine->isHighlighted());

    // Saved through the tile: the model's mark and the tile's go together.
    mine->preset()->SetDisplayName(QStringLiteral("Mine saved"));
    dock->model().markEdited(mine->preset());
    mine->saveClicked();
    EXPECT_FALSE(dock->model().isEdited(1));
    EXPECT_FALSE(mine->isResetEnabled());
    // A new QSettings object reads the file from disk. A key without a group is looked up in
    // [General], where the preset keeps its header.
    EXPECT_EQ(QSettings(user("ostrelpp_vu_000003.ini"), QSettings::IniFormat).value("DisplayName").toString(),
              QStringLiteral("Mine saved"));

    struct Case
    {
        HDRPresetGroupBox *tile;
        QStringList entries;
    };
    for (const Case &c : {Case{system, {"Duplizieren", "Zurücksetzen"}},
                          Case{mine, {"Duplizieren", "Zurücksetzen", "Einstellungen speichern", "Umbenennen",
                                      "Löschen", "Nach vorne", "Nach hinten"}}}) {
        QStringList seen;
        // Queued first, because sendEvent() below stays inside the open menu. The lambda notes the
        // entries without separators and closes the menu. If no menu opens, the list stays empty
        // and the comparison fails.
        QTimer::singleShot(0, [&seen] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *a : menu->actions())
                    if (!a->isSeparator())
                        seen << a->text();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), c.tile->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.tile, &event);
        EXPECT_EQ(seen, c.entries);
    }
}

} // namespace

// The dock keeps its view in a project; the copies of the edited presets
// are the session's, and the tiles show their marks.
TEST_F(PresetsDockTest, ProjectKeepsSelectionFilterAndCopiesOfEditedPresets)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal");
    writePreset(user("ostrelpp_vu_000001.ini"), "U", "user");
    build();
    const QString data = TestEnv::makeTempDir(QStringLiteral("presets-project"));
    // A copy left by an earlier save of the project. It belongs to no edited preset, so writing
    // the record has to remove it, as the folder listing below confirms.
    writePreset(data + "/ostrelpp_v2_old.ini", "Old", "natural");
    const QByteArray catalogueB = fileBytes(system("ostrelpp_v2_b.ini"));

    // The window's part: a preset the dock asks for becomes the session's chosen one.
    QObject::connect(dock.get(),
                     qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing),
                     dock->session(),
                     [this](CPostProcessing *preset, CPresetTileBase *) { dock->session()->setPostProcessing(preset); });
    dock->filterButton(3)->click();  // "Surreal": tile 1 highlighted and chosen
    ASSERT_EQ(dock->highlightedIndex(), 1);
    ASSERT_EQ(dock->session()->presets().chosen(), 1);
    // Edits change the preset in memory and are then marked. The catalogue file must not follow,
    // so its bytes were taken before.
    dock->getPresetGroupBox(1)->preset()->SetCategory(QStringLiteral("natural"));
    dock->model().markEdited(dock->getPresetGroupBox(1)->preset());
    dock->getPresetGroupBox(2)->preset()->SetCategory(QStringLiteral("landscape"));
    dock->model().markEdited(dock->getPresetGroupBox(2)->preset());
    for (int i = 0; i < dock->presetCount(); ++i)
        EXPECT_EQ(dock->getPresetGroupBox(i)->isResetEnabled(), i >= 1) << "the tiles follow the marks " << i;
    {
        // The block ends the life of the QSettings object, which writes the file to disk, before
        // anything reads it again.
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        dock->SaveProject(&project, data);
        // Saving has two halves: the dock writes its selection, scroll position and filter, and
        // the session writes the copies of the edited presets. Both use the same project file and
        // data folder.
        EXPECT_TRUE(dock->session()->writePresetsRecord(&project, data));
        EXPECT_EQ(project.value("PresetsDock/Selected").toInt(), 1);
        EXPECT_TRUE(project.contains("PresetsDock/ScrollVerPos"));
        EXPECT_TRUE(project.contains("PresetsDock/ScrollHorPos"));
        for (int i = 0; i < dock->filterButtonCount(); ++i)
            EXPECT_EQ(project.value(QStringLiteral("Filter/Button%1").arg(i)).toBool(), i == 3) << i;
    }
    // Two copies for the two marked presets, each under its catalogue file name. That name is how
    // a copy finds its tile when the project is opened again.
    EXPECT_EQ(QDir(data).entryList({"ostrelpp_*.ini"}, QDir::Files),
              QStringList({"ostrelpp_v2_b.ini", "ostrelpp_vu_000001.ini"}));
    EXPECT_EQ(fileBytes(system("ostrelpp_v2_b.ini")), catalogueB) << "the catalogue stays as it was";

    // Reopened in a fresh dock: the copies load into their tiles, which can be reset.
    build();
    {
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        // The session's half is read first, so the edited copies are already in their presets when
        // the dock restores its selection and applies a tile.
        dock->session()->readPresetsRecord(&project, data);
        dock->LoadProject(&project, data);
    }
    for (int i = 0; i < dock->presetCount(); ++i) {
        EXPECT_EQ(dock->getPresetGroupBox(i)->isApplied(), i == 1) << i;
        EXPECT_EQ(dock->getPresetGroupBox(i)->isResetEnabled(), i >= 1) << i;
        // A loaded copy replaces the content but not the path. The preset keeps pointing at its
        // catalogue file and not at the copy in the project folder.
        EXPECT_EQ(dock->getPresetGroupBox(i)->preset()->GetFileName().startsWith(data), false) << i;
    }
    EXPECT_EQ(dock->getPresetGroupBox(1)->preset()->GetCategory(), QStringLiteral("natural"));
    EXPECT_EQ(dock->getPresetGroupBox(2)->preset()->GetCategory(), QStringLiteral("landscape"));
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Surreal"));

    // A project without filter keys leaves every button unchecked: nothing shown.
    {
        // This file does not exist, and QSettings treats that as a file without keys. Each lookup
        // then gives its default: false for the buttons and 0 for the selection.
        QSettings bare(data + "/bare.ini", QSettings::IniFormat);
        dock->session()->readPresetsRecord(&bare, data);
        dock->LoadProject(&bare, data);
    }
    EXPECT_EQ(dock->getCheckedFilterCaption(), QString());
    for (int i = 0; i < dock->presetCount(); ++i)
        EXPECT_FALSE(dock->getPresetGroupBox(i)->isShown()) << i;
    EXPECT_TRUE(dock->getPresetGroupBox(0)->isApplied()) << "a missing selection reads as 0";

    // Saved again without edits: the older copies go, none is written.
    build();
    {
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        // The fresh dock has read no record, so none of its presets carries a mark. An empty set
        // of edits must still clear the two copies that the earlier save left.
        dock->SaveProject(&project, data);
        EXPECT_TRUE(dock->session()->writePresetsRecord(&project, data));
    }
    EXPECT_TRUE(QDir(data).entryList({"ostrelpp_*.ini"}, QDir::Files).isEmpty());
}

namespace {

// Stands in for the file dialogs as long as it lives. The constructor puts in hooks that hold its
// address and the destructor takes them out, so a test keeps it as a local and makes it before the
// first click on import or export.
class PresetFileDialogs
{
public:
    // The hooks read the answer fields when they are called, so a test can change its answer
    // between two clicks without installing anything again.
    PresetFileDialogs()
    {
        HDRPresetsDockWidget::s_getOpenFileNames = [this](QWidget *, const QString &caption, const QString &,
                                                          const QString &filter) {
            captions << caption;
            filters << filter;
            return openAnswer;
        };
        HDRPresetsDockWidget::s_getSaveFileName = [this](QWidget *, const QString &caption, const QString &start,
                                                         const QString &filter) {
            captions << caption;
            filters << filter;
            starts << start;
            return saveAnswer;
        };
    }
    // Puts null back, so no hook is left pointing at a destroyed object after the test.
    ~PresetFileDialogs()
    {
        HDRPresetsDockWidget::s_getOpenFileNames = nullptr;
        HDRPresetsDockWidget::s_getSaveFileName = nullptr;
    }
    // The files the user is said to have picked. Empty stands for a dialog closed without a
    // choice.
    QStringList openAnswer;
    QString saveAnswer;
    // Captions and filters gain an entry from either kind of dialog, the start path from the save
    // dialog alone. An empty list therefore proves that no dialog opened.
    QStringList captions, filters, starts;
};

} // namespace

TEST_F(PresetsDockTest, ImportCopiesAcceptableFilesAsUserTilesAndReportsEveryFile)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    build();
    PresetFileDialogs dialogs;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("import-files"));
    // Writes a file into the import folder and returns its full path, which serves as the dialog's
    // answer. It is closed on return, before the import reads it.
    auto file = [&](const QString &name, const QByteArray &text) {
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return f.fileName();
    };
    // The name holds a real backslash followed by a t, which Unix file names allow. The report has
    // to show both characters as they are.
    const QString good = file("gu\\t.ini", "[General]\nTimeStamp=7\nDisplayName=Gut\nCategory=user\n");
    const QString noName = file("noname.ini", "[General]\nTimeStamp=7\nCategory=user\n");
    // Valid content again, refused for its name. Like the add-on name in the test of the codes, it
    // contains "pp_va_".
    const QString addon = file("x_pp_va_1.ini", "[General]\nTimeStamp=8\nDisplayName=Addon\nCategory=user\n");
    dialogs.openAnswer = {good, noName, addon};

    dock->importButtonClicked();
    EXPECT_EQ(dialogs.captions, QStringList({"Presets importieren"}));
    EXPECT_EQ(dialogs.filters, QStringList({"ini (*.ini)"}));
    ASSERT_EQ(m_messages.size(), 1);
    // One message for the whole import, with a coloured paragraph per group in a fixed order and
    // no paragraph for an empty group. The missing display name lands among the faulty files, and
    // nothing but the accepted file becomes a tile.
    EXPECT_EQ(m_messages[0], QStringLiteral("<font color=\"#5fbf5f\">Importierte Presets:<br/> - gu\\t.ini</font>"
                                            "<br/><br/><font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - noname.ini"
                                            "</font><br/><br/><font color=\"#bf5f5f\">Zu Addons gehörende Presets:"
                                            "<br/> - x_pp_va_1.ini</font>"));
    ASSERT_EQ(dock->presetCount(), 2);
    EXPECT_EQ(dock->getPresetGroupBox(1)->preset()->GetFileName(), user("ostrelpp_vu_000000.ini"));
    EXPECT_EQ(dock->getPresetGroupBox(1)->title(), QStringLiteral("Gut"));
    // The import copies the bytes unchanged and gives them a new file name. The stamp survives
    // with them, so the second import below can recognise the same preset.
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000000.ini")), fileBytes(good));

    // The same file again is already there; the next name is a folder's, so
    // the new preset takes the one after it.
    m_messages.clear();
    const QString other = file("other.ini", "[General]\nTimeStamp=9\nDisplayName=Anders\nCategory=user\n");
    ASSERT_TRUE(QDir().mkpath(user("ostrelpp_vu_000001.ini")));
    dialogs.openAnswer = {good, other};
    dock->importButtonClicked();
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], QStringLiteral("<font color=\"#5fbf5f\">Importierte Presets:<br/> - other.ini</font>"
                                            "<br/><br/><font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - "
                                            "gu\\t.ini</font>"));
    ASSERT_EQ(dock->presetCount(), 3);
    // 000000 is taken by the first import and 000001 by the folder, so the new preset goes to
    // 000002, and the folder is left alone.
    EXPECT_EQ(dock->getPresetGroupBox(2)->preset()->GetFileName(), user("ostrelpp_vu_000002.ini"));
    EXPECT_TRUE(QFileInfo(user("ostrelpp_vu_000001.ini")).isDir());

    // A copy that fails (the user folder is a file for the moment) is listed
    // as faulty and opens no tile.
    m_messages.clear();
    const QString third = file("third.ini", "[General]\nTimeStamp=10\nDisplayName=Dritte\nCategory=user\n");
    // The path without its final separator names the folder itself, which the rename needs, as
    // does the plain file that takes its place.
    QString own = HDRPresetsDockWidget::userFolder();
    own.chop(1);
    ASSERT_TRUE(QDir().rename(own, own + "-aside"));
    {
        // With a plain file where the folder should be, nothing can be created below it, whatever
        // the user's rights. The block closes the file before the import starts.
        QFile blocker(own);
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    dialogs.openAnswer = {third};
    dock->importButtonClicked();
    // The real folder is put back before the results are checked, so a failing check cannot leave
    // the later steps without it.
    EXPECT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QDir().rename(own + "-aside", own));
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0], QStringLiteral("<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - third.ini</font>"));
    EXPECT_EQ(dock->presetCount(), 3);

    // Nothing chosen: no report.
    m_messages.clear();
    dialogs.openAnswer.clear();
    // An empty choice ends the import early: a report with no groups would be an empty box.
    dock->importButtonClicked();
    EXPECT_TRUE(m_messages.isEmpty());
}

// A user folder with a renamed preset beside a numbered one: the import
// takes a new number and both files stay as they were.
TEST_F(PresetsDockTest, ImportNeverReplacesAUserPreset)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(user("ostrelpp_vu_000001.ini"), "Eins", "user");
    writePreset(user("ostrelpp_vu_000002_old.ini"), "Alt", "user");
    const QByteArray one = fileBytes(user("ostrelpp_vu_000001.ini"));
    const QByteArray old = fileBytes(user("ostrelpp_vu_000002_old.ini"));
    build();
    PresetFileDialogs dialogs;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("import-new"));
    // The source lies outside the user folder, so any change there comes from the import itself.
    ASSERT_TRUE(Helper::WriteFileAtomically(folder + "/neu.ini",
                                            QByteArray("[General]\nTimeStamp=11\nDisplayName=Neu\nCategory=user\n")));
    dialogs.openAnswer = {folder + "/neu.ini"};
    dock->importButtonClicked();

    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("<font color=\"#5fbf5f\">Importierte Presets:")));
    // The highest number in use is 1, as "000002_old" is none, so the new file becomes 000002.ini.
    // It stands next to the renamed preset, whose name differs and whose bytes are compared below.
    EXPECT_EQ(QDir(HDRPresetsDockWidget::userFolder()).entryList(QDir::Files, QDir::Name),
              QStringList({"ostrelpp_vu_000001.ini", "ostrelpp_vu_000002.ini", "ostrelpp_vu_000002_old.ini"}));
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000001.ini")), one);
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000002_old.ini")), old);
    EXPECT_EQ(fileBytes(user("ostrelpp_vu_000002.ini")), fileBytes(folder + "/neu.ini"));
    // The imported tile is added at the end, at index 3, although its file name sorts before the
    // renamed preset at index 2. The order by name comes from reading the folder at the next
    // start.
    ASSERT_EQ(dock->presetCount(), 4);
    EXPECT_EQ(dock->getPresetGroupBox(3)->title(), QStringLiteral("Neu"));
    EXPECT_EQ(dock->getPresetGroupBox(1)->title(), QStringLiteral("Eins"));
}

TEST_F(PresetsDockTest, ExportWritesTheHighlightedPresetAsUserPresetUnderTheChosenName)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    // An empty display name, used in the second half to see what name the dialog then proposes.
    writePreset(system("ostrelpp_v2_b.ini"), "", "natural");
    build();
    PresetFileDialogs dialogs;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("export-files"));

    dialogs.saveAnswer = folder + "/out";
    dock->exportButtonClicked();  // nothing highlighted: no dialog
    EXPECT_TRUE(dialogs.captions.isEmpty());

    // Kept to show that the export writes a separate file and leaves the system preset's own file
    // alone.
    const QByteArray own = fileBytes(system("ostrelpp_v2_a.ini"));
    dock->getPresetGroupBox(0)->setHighlighted(true);
    dock->exportButtonClicked();
    ASSERT_EQ(dialogs.starts.size(), 1);
    // The dialog starts with the preset's title as the proposed file name, without an extension.
    EXPECT_TRUE(dialogs.starts[0].endsWith("/A"));
    EXPECT_EQ(dialogs.captions, QStringList({"Preset exportieren"}));
    ASSERT_TRUE(QFile::exists(folder + "/out.ini")) << "\".ini\" is added";
    EXPECT_FALSE(QFile::exists(folder + "/out"));
    QSettings written(folder + "/out.ini", QSettings::IniFormat);
    // Exported presets are the receiver's user presets, so the written file says "user". The
    // preset in the dock keeps "natural", both in memory and on disk.
    EXPECT_EQ(written.value("Category").toString(), QStringLiteral("user"));
    EXPECT_EQ(written.value("DisplayName").toString(), QStringLiteral("A"));
    EXPECT_EQ(fileBytes(system("ostrelpp_v2_a.ini")), own);
    EXPECT_EQ(dock->getPresetGroupBox(0)->preset()->GetCategory(), QStringLiteral("natural"));
    EXPECT_TRUE(m_messages.isEmpty());

    // A preset without a title proposes "MyPreset"; a folder as target is reported.
    dock->resetLabelHighlights();
    // setHighlighted() acts on one tile, so the old highlight has to be cleared first. Otherwise
    // two tiles would be highlighted and the one to export would be unclear.
    dock->getPresetGroupBox(1)->setHighlighted(true);
    ASSERT_TRUE(QDir().mkpath(folder + "/folder.ini"));
    dialogs.saveAnswer = folder + "/folder.ini";
    dock->exportButtonClicked();
    ASSERT_EQ(dialogs.starts.size(), 2);
    EXPECT_TRUE(dialogs.starts[1].endsWith("/MyPreset"));
    // The target name is a folder, so the write fails. The one message is the user's sole sign
    // that nothing was exported.
    EXPECT_EQ(m_messages.size(), 1);
}

namespace {

// The English interface's names of the presets, in the context the presets
// are translated in.
class PresetNameTranslator : public QTranslator
{
public:
    // Without a loaded translation file the base class calls itself empty, and Qt sends no
    // language change for an empty translator. This one answers from code, so it has to say that
    // it is not.
    bool isEmpty() const override { return false; }
    // Answers for one text in the one context in which preset names are looked up. Checking the
    // context as well means a lookup elsewhere would not get the English name.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "PPPreset") == 0 && qstrcmp(source, "Tiefsee + Klare Linien in Grau") == 0)
            return QStringLiteral("Deep sea + Clear lines in grey");
        // A null string means "no translation here", so Qt goes on to the next translator or to
        // the source text. The rest of the interface stays German.
        return QString();
    }
};

} // namespace

// The name typed without ".ini" gets it, so that the import, which lists
// "*.ini", sees the file; a completed name that is taken is replaced only
// when the user says so. The copy carries the name as the user saw it.
TEST_F(PresetsDockTest, ExportWritesAnIniFileTheImportListsUnderTheShownName)
{
    writePreset(system("ostrelpp_v2_a.ini"), "Tiefsee + Klare Linien in Grau", "natural", "MP_calcPixelBasicTools");
    PresetNameTranslator english;
    // Installed before the dock is built, so the tile's title is looked up with it in place. The
    // preset itself still stores the German name.
    QCoreApplication::installTranslator(&english);
    build();
    PresetFileDialogs dialogs;
    QStringList asked;
    bool replace = false;
    // Both variables are captured by reference: the test flips "replace" to change the next answer
    // and reads the questions from "asked". The hook has to be cleared before these locals go.
    HDRPresetsDockWidget::s_askQuestion = [&](const QString &, const QString &text) {
        asked << text;
        return replace;
    };
    const QString folder = TestEnv::makeTempDir(QStringLiteral("export-ini"));
    dock->getPresetGroupBox(0)->setHighlighted(true);
    EXPECT_EQ(dock->getPresetGroupBox(0)->title(), QStringLiteral("Deep sea + Clear lines in grey"));

    dialogs.saveAnswer = folder + "/Deep sea + Clear lines in grey";
    dock->exportButtonClicked();
    EXPECT_TRUE(dialogs.starts.value(0).endsWith("/Deep sea + Clear lines in grey"));
    // The typed name gained ".ini", and because nothing had that name no question was asked.
    EXPECT_EQ(QDir(folder).entryList({"*.ini"}, QDir::Files), QStringList({"Deep sea + Clear lines in grey.ini"}));
    EXPECT_TRUE(asked.isEmpty());
    const QString exported = folder + "/Deep sea + Clear lines in grey.ini";
    // The file carries the translated name the user saw, not the German one stored in the source
    // preset.
    EXPECT_EQ(QSettings(exported, QSettings::IniFormat).value("DisplayName").toString(),
              QStringLiteral("Deep sea + Clear lines in grey"));

    // Imported again, it shows the same name (a user preset's name is not
    // translated).
    dialogs.openAnswer = {exported};
    dock->importButtonClicked();
    ASSERT_EQ(dock->presetCount(), 2);
    EXPECT_EQ(dock->getPresetGroupBox(1)->title(), QStringLiteral("Deep sea + Clear lines in grey"));
    // With the translator gone, the next check reads the English name from the preset itself,
    // which shows that it was stored and not translated on the way out.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(dock->getPresetGroupBox(1)->preset()->GetDisplayName(), QStringLiteral("Deep sea + Clear lines in grey"));

    // The completed name is taken: asked, and kept on "Nein".
    ASSERT_TRUE(Helper::WriteFileAtomically(folder + "/Mine.ini", QByteArray("[General]\nDisplayName=Mine\n")));
    dock->resetLabelHighlights();
    dock->getPresetGroupBox(0)->setHighlighted(true);
    // The dialog confirms the name it was given, "Mine", which is free. The name that will be
    // written is "Mine.ini", which is taken, so the dock itself has to ask.
    dialogs.saveAnswer = folder + "/Mine";
    dock->exportButtonClicked();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(folder + "/Mine.ini")) << asked[0].toStdString();
    EXPECT_EQ(fileBytes(folder + "/Mine.ini"), QByteArray("[General]\nDisplayName=Mine\n"));
    replace = true;
    // The same answer from the dialog with a yes to the question: the small file written above is
    // replaced by an exported preset, recognised by its category "user".
    dock->exportButtonClicked();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(QSettings(folder + "/Mine.ini", QSettings::IniFormat).value("Category").toString(),
              QStringLiteral("user"));
    // A name that ends in ".ini" is the dialog's to confirm.
    dialogs.saveAnswer = folder + "/Mine.ini";
    // A name that already ends in ".ini" was seen by the dialog in its final form. A second
    // question would ask the user twice, and a second ".ini" would give the wrong file.
    dock->exportButtonClicked();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(QFile::exists(folder + "/Mine.ini.ini"));
    HDRPresetsDockWidget::s_askQuestion = nullptr;
    EXPECT_EQ(m_messages.size(), 1) << m_messages.join("\n").toStdString();  // the import's report
}

// A file's name is text in the import report: markup in it shows as it is,
// and no link in the box opens anything but a web or mail address.
TEST_F(PresetsDockTest, ImportReportShowsHostileFileNamesAsText)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    build();
    PresetFileDialogs dialogs;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("import-hostile"));
    // The link has no slashes after the scheme because a file name cannot contain one. The file
    // itself is an acceptable preset, so its name appears in the report of imported files.
    const QString name = QStringLiteral("<a href=\"https:example.org\">CLICKME.ini");
    ASSERT_TRUE(Helper::WriteFileAtomically(folder + "/" + name,
                                            QByteArray("[General]\nTimeStamp=5\nDisplayName=X\nCategory=user\n")));
    dialogs.openAnswer = {folder + "/" + name};
    dock->importButtonClicked();
    ASSERT_EQ(m_messages.size(), 1);
    // The angle brackets and quotes of the name become entities, while the report's own font tags
    // stay markup. Escaping the finished message instead of the name would break those tags.
    EXPECT_EQ(m_messages[0], QStringLiteral("<font color=\"#5fbf5f\">Importierte Presets:<br/> - &lt;a "
                                            "href=&quot;https:example.org&quot;&gt;CLICKME.ini</font>"));

    // The real box, for a file that is already there.
    HDRPresetsDockWidget::s_showMessage = nullptr;
    QList<QUrl> opened;
    // Records addresses instead of handing them to the desktop, and reports success so the caller
    // sees an ordinary result.
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    QString shown;
    bool guarded = false;
    // Queued before the import, since the real message box blocks inside importButtonClicked().
    // The lambda runs from the box's event loop, reads and tries the links, and closes it.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // This is the object name Qt gives the text label inside a QMessageBox.
        auto *label = box->findChild<QLabel *>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        // With this property off, a click on a link just emits linkActivated, and the code
        // connected to that signal decides what is opened.
        guarded = !label->openExternalLinks();
        // Renders the label's rich text to plain text, which is what a reader of the box would
        // see. The file name must come out with its brackets intact.
        QTextDocument document;
        document.setHtml(label->text());
        shown = document.toPlainText();
        // Stands for clicks on two links. The first address has a web scheme but no host, the
        // second names a local file; neither may reach the opener.
        emit label->linkActivated("https:example.org");
        emit label->linkActivated("file:///etc/passwd");
        box->close();
    });
    dock->importButtonClicked();
    Helper::SetUrlOpener({});
    EXPECT_TRUE(guarded);
    EXPECT_TRUE(shown.contains(QStringLiteral("- ") + name)) << shown.toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

namespace {

// An algorithm browser that records what it is given and answers at once.
class RecordingBrowser : public CAlgorithmBrowserBase
{
public:
    RecordingBrowser() : CAlgorithmBrowserBase(nullptr) {}
    // Notes each variant's size but keeps the pixels of variant 0 alone. QByteArray copies them,
    // so they can be checked after the caller's buffer is gone. Rows are taken as packed, three
    // bytes per pixel.
    void setVariantImage(uchar *rgb, unsigned index, int width, int height) override
    {
        sizes << QSize(width, height);
        if (rgb && index == 0)
            first = QByteArray(reinterpret_cast<const char *>(rgb), width * height * 3);
    }
    void setVariantCount(int count) override { this->count = count; }
    void setSelectedVariant(int index) override { selected = index; }
    void setVariantNames(const QStringList &captions) override { names = captions; }
    // 0 or more is the index of the chosen variant, -1 means closed without a choice, and -2 keeps
    // the preset applied last.
    int getChosenVariant() const override { return answer; }
    // Returns at once without an event loop. The count tells the tests whether the browser was
    // opened at all.
    int exec() override
    {
        ++runs;
        return 0;
    }
    QList<QSize> sizes;
    QByteArray first;
    QStringList names;
    int count = 0, selected = -1, answer = -1, runs = 0;
};

// Answers with an 8 x 4 RGB48 display image whose high bytes tell the pixel.
class BrowserHost : public IDockHost
{
public:
    // Points to a browser owned by the test. It starts as null, and the browser test sets it
    // before it builds a dock.
    CAlgorithmBrowserBase *algorithmBrowser() const override { return browser; }
    const quint16 *displayImageBuffer(int *width, int *height) override
    {
        *width = 8;
        *height = 4;
        return pixels.data();
    }
    // The high byte is y * 16 + x * 2 + c, at most 64 for the last pixel, so it fits in eight
    // bits. Pixel (1, 1), channel 2, holds 16 + 2 + 2 = 20. The low byte 0x7f must not show in an
    // 8-bit picture, whether it is cut off or rounded.
    BrowserHost() : pixels(8 * 4 * 3)
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                for (int c = 0; c < 3; ++c)
                    pixels[size_t((y * 8 + x) * 3 + c)] = quint16(((y * 16 + x * 2 + c) << 8) | 0x7f);
    }
    std::vector<quint16> pixels;
    RecordingBrowser *browser = nullptr;
};

} // namespace

TEST_F(PresetsDockTest, BrowserOffersEveryVisiblePresetAndAppliesThePick)
{
    RecordingBrowser browser;
    BrowserHost host;
    host.browser = &browser;
    int asked = 0;
    HDRPresetsDockWidget::s_askQuestion = [&asked](const QString &, const QString &) {
        ++asked;
        return false;
    };
    // Replaces the system presets with the given number of valid ones. The old dock goes first,
    // and the file numbers are padded to three digits so that name order equals number order up to
    // 101. The dock is shown and laid out because the browser works on the visible tiles, and the
    // records are cleared last.
    auto buildWith = [&](int count) {
        dock.reset();
        QDir(m_work + "/settings").removeRecursively();
        QDir(m_work).mkpath("settings");
        for (int i = 0; i < count; ++i)
            writePreset(system(QStringLiteral("ostrelpp_v2_%1.ini").arg(i, 3, 10, QLatin1Char('0'))),
                        QStringLiteral("P%1").arg(i), "natural");
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr, &host);
        dock->show();
        dock->layoutPresetGroupBoxes();
        QApplication::processEvents();
        browser.sizes.clear();
        browser.runs = 0;
    };

    // Under 30 presets the variants keep the display size; from 30 on they are halved.
    struct SizeCase
    {
        int presets;
        QSize size;
    };
    // The two sides of the limit: 29 variants get the full 8 x 4 picture, 30 get 4 x 2.
    for (const SizeCase &c : {SizeCase{29, QSize(8, 4)}, SizeCase{30, QSize(4, 2)}}) {
        buildWith(c.presets);
        browser.answer = 2;
        QSignalSpy apply(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(
                                         &CPresetsDockBase::updatePostProcessing));
        dock->presetBrowserButtonClicked();
        ASSERT_EQ(browser.runs, 1) << c.presets;
        EXPECT_EQ(browser.count, c.presets);
        ASSERT_EQ(browser.sizes.size(), c.presets);
        EXPECT_EQ(browser.sizes[0], c.size);
        EXPECT_EQ(browser.names.size(), c.presets);
        EXPECT_EQ(browser.names[2], QStringLiteral("P2"));
        // The high bytes of pixel (step x, step y): row 1, column 1 of the variant.
        const int step = c.presets < 30 ? 1 : 2;
        const int w = c.size.width();
        // Byte offset of row 1, column 1, channel 2 in the variant. At full size this is source
        // pixel (1, 1) with 16 + 2 + 2 = 20. Halved, it is source pixel (2, 2) with 32 + 4 + 2 =
        // 38, so every second pixel is taken as it is, without averaging.
        EXPECT_EQ(uchar(browser.first[(w + 1) * 3 + 2]), uchar(step * 16 + step * 2 + 2));
        // Each preset is applied once to compute its variant, and the chosen one once more at the
        // end: 30 signals for 29 presets.
        EXPECT_EQ(apply.count(), c.presets + 1);
        EXPECT_EQ(apply.last()[1].value<CPresetTileBase *>(), dock->getPresetGroupBox(2));
        EXPECT_EQ(dock->highlightedIndex(), 2);
        // The run computes in thumbnail mode and has to leave it, or later pictures would be
        // treated as thumbnails.
        EXPECT_EQ(MP_UI_GetThumbnailState(), 0);
    }

    // Closed without a choice: the tile highlighted before is applied again
    // and marked in the browser; -2 leaves the last preset of the run.
    browser.answer = -1;
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(browser.selected, 2);
    EXPECT_EQ(dock->highlightedIndex(), 2);
    browser.answer = -2;
    dock->presetBrowserButtonClicked();
    // The dock still has the 30 presets of the last case, so the last one of the run is index 29.
    EXPECT_EQ(dock->highlightedIndex(), 29);

    // No tile highlighted before and no choice: the chain live before the run returns.
    CPostProcessing live;
    // With a chain that belongs to no tile, a remembered tile index cannot bring the earlier state
    // back. The run has to remember the chain itself, which is why the last signal is compared by
    // its first argument.
    dock->session()->setPostProcessing(&live);
    dock->resetLabelHighlights();
    browser.answer = -1;
    {
        QSignalSpy apply(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(
                                         &CPresetsDockBase::updatePostProcessing));
        dock->presetBrowserButtonClicked();
        ASSERT_FALSE(apply.isEmpty());
        EXPECT_EQ(apply.last()[0].value<CPostProcessing *>(), &live);
        EXPECT_EQ(dock->highlightedIndex(), -1);
    }
    // The chain is a local of this test, so the session has to let go of it before it is
    // destroyed.
    dock->session()->setPostProcessing(nullptr);

    // Over 100 presets the safety question comes first; declined, nothing runs.
    buildWith(101);
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(browser.runs, 0);
    // Exactly 100 runs without a question. The counter stays at 1 from the run with 101.
    buildWith(100);
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(browser.runs, 1);

    // Nothing visible: a notice only.
    for (int i = 0; i < dock->filterButtonCount(); ++i)
        dock->filterButton(i)->setChecked(false);
    // setChecked() does not emit clicked(), so the tiles are brought in line with the buttons by
    // this call.
    dock->setAllVisibleStates();
    m_messages.clear();
    browser.runs = 0;
    dock->presetBrowserButtonClicked();
    EXPECT_EQ(m_messages, QStringList({"Aktuell sind keine Voreinstellungen ausgewählt"}));
    EXPECT_EQ(browser.runs, 0);
    HDRPresetsDockWidget::s_askQuestion = nullptr;
}

namespace {

// Records the images the gallery writes (as small files, so that the folder shows them).
class GalleryHost : public BrowserHost
{
public:
    // The gallery's original picture comes from this buffer; the test image serves for both.
    const quint16 *masterImageBuffer(int *width, int *height) override { return displayImageBuffer(width, height); }
    // Leaves three bytes under the given name, so the folder listing shows the file without a real
    // encoder. It reports success just when all three were written.
    bool writeImageFile(const QString &path, const quint16 *, int, int) override
    {
        written << path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("jpg") == 3;
    }
    QStringList written;
};

} // namespace

TEST_F(PresetsDockTest, GalleryWritesOneImagePerVisiblePresetAndAPageOfFourColumns)
{
    // The third title tries a path, HTML and URL characters at once. It has to become a harmless
    // file name, a percent-encoded link and an escaped caption, each in its own place.
    const char *titles[] = {"P1", "P2", "../<b>&x#?", "P4", "P5"};
    for (int i = 0; i < 5; ++i)
        writePreset(system(QStringLiteral("ostrelpp_v2_%1.ini").arg(i)), QString::fromUtf8(titles[i]), "natural");
    GalleryHost host;
    dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr, &host);
    dock->show();
    dock->layoutPresetGroupBoxes();
    QApplication::processEvents();

    const QString target = TestEnv::makeTempDir(QStringLiteral("gallery"));
    // Answers the folder dialog. The gallery creates its own folder below this one.
    HDRPresetsDockWidget::s_getExistingDirectory = [&](QWidget *, const QString &, const QString &) { return target; };
    QStringList questions;
    bool stopAnswer = false;
    // Notes the title of each question and answers by it: the preview question always gets "no",
    // the stop question gets the answer the test has set.
    HDRPresetsDockWidget::s_askQuestion = [&](const QString &title, const QString &) {
        questions << title;
        return title == QStringLiteral("Berechnung abbrechen?") ? stopAnswer : false;
    };
    QList<QUrl> opened;
    Helper::SetUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // Escape during the run (the stop flag), answered "Nein": the run goes on.
    int applied = 0;
    // Applying a preset emits this signal, so the counter follows the run. At the second preset it
    // raises the stop flag, as Escape would. The comparison is with exactly 2, so it happens once
    // per run until the counter is reset.
    QObject::connect(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing),
                     [&applied] {
                         if (++applied == 2)
                             MP_UI_SetAnimStop(1);
                     });
    // The session's series: its master exposure names the camera.
    auto *series = new CExposureSeries();
    auto *master = new CExposure();
    master->m_sModel = QStringLiteral("Cam<1>");
    master->m_iIso = 200;
    master->m_bMaster = true;
    series->m_exposures.append(master);
    series->m_pMaster = master;
    // The test goes on using the master after handing the series over: further down it changes
    // model and ISO in place for the second run.
    dock->session()->adoptSeries(series, true);
    const bool previewMode = CSessionSettings::instance()->previewMode;
    // With the preview mode off, the gallery asks about it first, which is the first of the two
    // expected questions. The setting belongs to the whole process, so its old value is kept and
    // put back at the end.
    CSessionSettings::instance()->previewMode = false;

    dock->galleryButtonClicked();
    EXPECT_EQ(questions, QStringList({"Vorschaumodus?", "Berechnung abbrechen?"}));
    const QStringList galleries = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(galleries.size(), 1);
    EXPECT_TRUE(galleries[0].contains(" Gallery "));
    const QString gallery = target + "/" + galleries[0];
    // The original is number 000 and the presets follow in tile order. Each of the three
    // characters of "../" turned into an underscore, which together with the separator after 003
    // makes four in a row, and the file stays in its folder.
    EXPECT_EQ(QDir(gallery + "/images/Alle").entryList(QDir::Files),
              QStringList({"000_Originalbild.jpg", "001_P1.jpg", "002_P2.jpg", "003____<b>&x#?.jpg", "004_P4.jpg",
                           "005_P5.jpg"}));
    for (const QString &path : host.written)
        EXPECT_TRUE(path.startsWith(gallery + "/images/Alle/")) << path.toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(gallery + "/Alle.html"));
    const QString html = QString::fromUtf8(fileBytes(gallery + "/Alle.html"));
    EXPECT_EQ(html.count("<table"), 2);
    // Start of the second table, which splits the page into its two rows for the cell counts: six
    // pictures in rows of four give 4 and 2.
    const int second = html.indexOf("<table", html.indexOf("<table") + 1);
    EXPECT_EQ(html.left(second).count("<td"), 4);
    EXPECT_EQ(html.mid(second).count("<td"), 2);
    EXPECT_TRUE(html.contains("<p align=\"center\">Kamera: Cam&lt;1&gt; - ISO 200</p>"));
    // Inside the link the special characters of the name are percent-encoded. A bare # or ? would
    // cut the address short and the picture would not load.
    EXPECT_TRUE(html.contains("images/Alle/003____%3Cb%3E%26x%23%3F.jpg")) << html.toStdString();
    EXPECT_TRUE(html.contains(">___&lt;b&gt;&amp;x#?</a>"));
    EXPECT_FALSE(html.contains("<b>&x"));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>\n    <html>\n"));
    EXPECT_EQ(MP_UI_GetThumbnailState(), 0);

    // No filter checked: images/gallery/ and gallery.html; a one-letter model
    // and ISO 0 give no camera line; "Ja" ends the run at the stop.
    for (int i = 0; i < dock->filterButtonCount(); ++i)
        dock->filterButton(i)->setChecked(false);
    // The first gallery is removed so that the target folder again holds exactly one afterwards,
    // whose name the test can read.
    QDir(gallery).removeRecursively();
    master->m_sModel = QStringLiteral("X");
    master->m_iIso = 0;
    applied = 0;
    stopAnswer = true;
    opened.clear();
    dock->galleryButtonClicked();
    const QStringList again = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(again.size(), 1);
    const QString second_gallery = target + "/" + again[0];
    // The flag is raised while the second preset is applied, and that picture is still finished:
    // the original plus two presets.
    EXPECT_EQ(QDir(second_gallery + "/images/gallery").entryList(QDir::Files).size(), 3);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/gallery.html"));
    EXPECT_FALSE(QString::fromUtf8(fileBytes(second_gallery + "/gallery.html")).contains("Kamera"));

    // Cancelled folder dialog: nothing written.
    QDir(second_gallery).removeRecursively();
    // An empty path is what the dialog gives when it is cancelled. The target folder was emptied
    // just before, so anything found in it would come from this run.
    HDRPresetsDockWidget::s_getExistingDirectory = [](QWidget *, const QString &, const QString &) { return QString(); };
    dock->galleryButtonClicked();
    EXPECT_TRUE(QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The setting, the hooks and the stop flag belong to the process and not to the fixture, so
    // they are reset here for the tests that follow.
    CSessionSettings::instance()->previewMode = previewMode;
    Helper::SetUrlOpener(nullptr);
    HDRPresetsDockWidget::s_getExistingDirectory = nullptr;
    HDRPresetsDockWidget::s_askQuestion = nullptr;
    MP_UI_SetAnimStop(0);
}

TEST_F(PresetsDockTest, GalleryClockLeavesOutTheTimeSpentInTheStopQuestion)
{
    for (int i = 0; i < 4; ++i)
        writePreset(system(QStringLiteral("ostrelpp_v2_%1.ini").arg(i)), QStringLiteral("P%1").arg(i), "natural");
    GalleryHost host;
    dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr, &host);
    dock->show();
    dock->layoutPresetGroupBoxes();
    QApplication::processEvents();

    const QString target = TestEnv::makeTempDir(QStringLiteral("gallery-pause"));
    HDRPresetsDockWidget::s_getExistingDirectory = [&](QWidget *, const QString &, const QString &) { return target; };
    // Escape once; the user thinks for a while, then answers "Nein".
    constexpr int kThinkingMs = 1500;
    // Starts at -1, so the check after the run also fails if the question was never asked.
    qint64 questionMs = -1;
    HDRPresetsDockWidget::s_askQuestion = [&](const QString &title, const QString &) {
        if (title == QStringLiteral("Berechnung abbrechen?")) {
            // The pause is measured, because a sleep can last longer than requested and the limit
            // below subtracts the real time.
            QElapsedTimer thinking;
            thinking.start();
            QThread::msleep(kThinkingMs);
            questionMs = thinking.elapsed();
        }
        return false;
    };
    Helper::SetUrlOpener([](const QUrl &) { return true; });
    int applied = 0;
    QObject::connect(dock.get(), qOverload<CPostProcessing *, CPresetTileBase *>(&CPresetsDockBase::updatePostProcessing),
                     [&applied] {
                         if (++applied == 2)
                             MP_UI_SetAnimStop(1);
                     });
    const bool previewMode = CSessionSettings::instance()->previewMode;
    CSessionSettings::instance()->previewMode = false;

    QElapsedTimer run;
    run.start();
    dock->galleryButtonClicked();
    // Wall time of the whole call, question included. The gallery's own clock is compared with
    // this less the pause.
    const qint64 total = run.elapsed();

    // A question that was not asked, or asked without the pause, would make the limit below
    // meaningless, so the test stops here in that case.
    ASSERT_GE(questionMs, kThinkingMs);
    // The gallery's clock runs inside the call; the question's time is not on
    // it (counted, the clock would show more than the call lasted without it).
    EXPECT_LE(MP_UI_GetThumbnailTime(), float(total - questionMs) + 1.0f)
        << "run " << total << " ms, question " << questionMs << " ms";
    // "Nein" let the run finish: the original and all four presets.
    const QStringList galleries = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(galleries.size(), 1);
    // The original and four presets. A run that had ended at the stop would have left fewer.
    EXPECT_EQ(QDir(target + "/" + galleries[0] + "/images/Alle").entryList(QDir::Files).size(), 5);
    // Answering "Nein" has to take the stop flag back as well, or the next check of it would stop
    // the run again.
    EXPECT_EQ(MP_UI_GetAnimStop(), 0);

    CSessionSettings::instance()->previewMode = previewMode;
    Helper::SetUrlOpener(nullptr);
    HDRPresetsDockWidget::s_getExistingDirectory = nullptr;
    HDRPresetsDockWidget::s_askQuestion = nullptr;
    MP_UI_SetAnimStop(0);
}

TEST_F(PresetsDockTest, ProjectWithUserCheckedButNoUserPresetsOpensWithAll)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal");
    const QString data = TestEnv::makeTempDir(QStringLiteral("presets-fallback"));
    {
        // Just this one key is written, so the other buttons read as unchecked. The file reaches
        // the disk when the block ends.
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        project.setValue("Filter/Button1", true);  // "Benutzer" only
    }
    build();
    {
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        dock->LoadProject(&project, data);
    }
    // The saved choice points to a button that is disabled for lack of user presets. Taken
    // literally it would show no tile at all, so the dock opens with "Alle".
    EXPECT_FALSE(dock->filterButton(1)->isEnabled());
    EXPECT_FALSE(dock->filterButton(1)->isChecked());
    EXPECT_TRUE(dock->filterButton(0)->isChecked());
    EXPECT_EQ(dock->getCheckedFilterCaption(), QStringLiteral("Alle"));
    for (int i = 0; i < dock->presetCount(); ++i)
        EXPECT_TRUE(dock->getPresetGroupBox(i)->isShown()) << i;

    // With a user preset in the catalogue the saved choice stands.
    writePreset(user("ostrelpp_vu_000001.ini"), "U", "user");
    // The dock is built again because the catalogue is read at construction. The project file is
    // the same as before, so the different outcome comes from the new user preset alone.
    build();
    {
        QSettings project(data + "/project.ini", QSettings::IniFormat);
        dock->LoadProject(&project, data);
    }
    EXPECT_TRUE(dock->filterButton(1)->isChecked());
    EXPECT_FALSE(dock->filterButton(0)->isChecked());
    ASSERT_EQ(dock->presetCount(), 3);
    // Just the user's tile is shown, which proves that the restored filter acts on the tiles and
    // not merely on the button.
    for (int i = 0; i < dock->presetCount(); ++i)
        EXPECT_EQ(dock->getPresetGroupBox(i)->isShown(), dock->getPresetGroupBox(i)->isUser()) << i;
}
