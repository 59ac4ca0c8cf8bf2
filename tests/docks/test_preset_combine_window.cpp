// The preset combination window over a presets dock without a main window:
// the offered presets, the combined file, what closing leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include <memory>

#include "docks/HDRPresetCombineWindow.h"
#include "docks/HDRPresetGroupBox.h"
#include "docks/HDRPresetsDockWidget.h"
#include "gui/CComboBox.h"
#include "pipeline/CPostProcessing.h"
#include "session/presets_model.h"
#include "tests/common/test_env.h"

namespace {

// Writes a small preset file, without an operator when kernel is null. The files it writes share
// one time stamp, so tests must not rely on the stamp to tell them apart. A failed open marks the
// test as failed but returns only from this helper.
void writePreset(const QString &path, const QString &name, const QString &category, const char *kernel)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    QByteArray text = "[General]\nTimeStamp=1767225600\nDisplayName=" + name.toUtf8() + "\nCategory=" +
                      category.toUtf8() + "\n";
    if (kernel)
        text += QByteArray("\n[Operator_000000]\nKernel=") + kernel + "\neType=3\nbActive=true\n";
    f.write(text);
}

// Works on real files in two places: system presets below the current directory, which is moved to
// a temporary one, and user presets in the dock's user folder, which is emptied before and after.
// Tests write presets, call build(), then open() the window and compare the files and tiles left
// at the end. The name dialog is replaced by a hook that the members answer and accept control.
class PresetCombineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldCurrent = QDir::currentPath();
        m_work = TestEnv::makeTempDir(QStringLiteral("combine-work"));
        QDir(m_work).mkpath(QStringLiteral("settings"));
        // The settings folder is found relative to the current directory, so the move has to come
        // before a dock is built.
        QDir::setCurrent(m_work);
        // Files left by an earlier test would shift the numbering that starts here at 000000.
        QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
        QDir().mkpath(HDRPresetsDockWidget::userFolder());
        // Messages would open a dialog and wait, so they are swallowed.
        HDRPresetsDockWidget::s_showMessage = [](const QString &, const QString &) {};
        // Notes the suggested name, replaces it when answer is set, and returns accept as the
        // user's OK or cancel.
        HDRPresetCombineWindow::s_askName = [this](QWidget *, QString *name) {
            asked << *name;
            if (!answer.isEmpty())
                *name = answer;
            return accept;
        };
    }
    void TearDown() override
    {
        // The window holds a pointer to the dock and so goes first.
        window.reset();
        dock.reset();
        HDRPresetCombineWindow::s_askName = nullptr;
        HDRPresetsDockWidget::s_showMessage = nullptr;
        QDir::setCurrent(m_oldCurrent);
        QDir(HDRPresetsDockWidget::userFolder()).removeRecursively();
    }
    QString system(const char *name) const { return m_work + QStringLiteral("/settings/") + name; }
    static QString user(const char *name) { return HDRPresetsDockWidget::userFolder() + name; }
    // The dock takes in the files that exist at this moment, so presets meant as tiles must be
    // written earlier. Building again needs the window reset first, because replacing the dock
    // would leave the old window with a dangling pointer.
    void build()
    {
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Presets"), nullptr);
        window = std::make_unique<HDRPresetCombineWindow>(nullptr, dock.get());
    }
    void open()
    {
        window->show();
        // Lets the events caused by showing the window run before the test looks at it.
        QApplication::processEvents();
    }
    // Sorted by name, so a test can compare the whole folder with a fixed list and notice a
    // leftover temporary file.
    QStringList userFiles() const
    {
        return QDir(HDRPresetsDockWidget::userFolder()).entryList(QDir::Files, QDir::Name);
    }

    std::unique_ptr<HDRPresetsDockWidget> dock;
    std::unique_ptr<HDRPresetCombineWindow> window;
    QStringList asked;
    QString answer;
    bool accept = true;
    QString m_work, m_oldCurrent;
};

TEST_F(PresetCombineTest, WithoutAHighlightedTileTheFirstPresetIsCombinedWithItself)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_a2.ini"), "X", "natural", "MP_calcPixelNoSuchKernel");  // invalid
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal", "MP_calcPixelBasicTools");
    build();
    // With no tile highlighted both boxes fall back to their first entry, which gives A + A.
    dock->resetLabelHighlights();
    open();

    ASSERT_EQ(window->comboA()->count(), 2) << "the invalid tile is not offered";
    EXPECT_EQ(window->comboA()->itemText(1), QStringLiteral("B"));
    // An entry carries the index of its tile, which differs from its place in the box once a tile
    // is left out: B is entry 1 but tile 2, as the invalid X is tile 1.
    EXPECT_EQ(window->comboA()->itemData(1).toInt(), 2);
    EXPECT_EQ(window->newPresetPath(), user("ostrelpp_vu_000000.ini"));
    EXPECT_EQ(window->resultTile()->title(), QStringLiteral("A + A"));
    // One operator comes from each side, and combining a preset with itself does not merge the
    // two.
    EXPECT_EQ(window->resultTile()->preset()->Operators().size(), 2u);
    // While the window is open, working files lie in the user folder. The empty folder after
    // cancelling shows that they are removed again.
    EXPECT_TRUE(QFile::exists(user("_tempA.ini")));

    // Closing without confirming leaves nothing behind.
    window->cancelButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(userFiles().isEmpty()) << userFiles().join(",").toStdString();
    // The tiles are the three from the start, the invalid one included.
    EXPECT_EQ(dock->presetCount(), 3);
}

TEST_F(PresetCombineTest, TheConfirmedCombinationBecomesANamedUserTileWithAStampOfItsOwn)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal", "MP_calcPixelBasicTools");
    build();
    // Tile 1 is B. The highlight decides the first box, while the second keeps its first entry.
    dock->getPresetGroupBox(1)->setHighlighted(true);
    open();
    EXPECT_EQ(window->comboA()->currentIndex(), 1) << "A follows the highlighted tile";
    EXPECT_EQ(window->comboB()->currentIndex(), 0);
    EXPECT_EQ(window->resultTile()->title(), QStringLiteral("B + A"));
    window->comboB()->setCurrentIndex(1);
    // Choosing another entry combines again at once, without a confirmation.
    EXPECT_EQ(window->resultTile()->title(), QStringLiteral("B + B"));

    // A cancelled name keeps the window open.
    accept = false;
    window->combineButton()->click();
    EXPECT_TRUE(window->isVisible());
    // The title of the result is offered as the name.
    EXPECT_EQ(asked, QStringList({"B + B"}));

    accept = true;
    answer = QStringLiteral("Doppelt");
    window->combineButton()->click();
    EXPECT_FALSE(window->isVisible());
    // Confirming keeps the new file and removes the temporary ones.
    EXPECT_EQ(userFiles(), QStringList({"ostrelpp_vu_000000.ini"}));
    QSettings saved(user("ostrelpp_vu_000000.ini"), QSettings::IniFormat);
    EXPECT_EQ(saved.value("DisplayName").toString(), QStringLiteral("Doppelt"));
    // The sources are natural and surreal; the combination takes neither category but becomes a
    // user preset.
    EXPECT_EQ(saved.value("Category").toString(), QStringLiteral("user"));
    EXPECT_NE(saved.value("TimeStamp").toUInt(), 0u);
    ASSERT_EQ(dock->presetCount(), 3);
    // The new tile is added behind the two existing ones, so their indices stay valid.
    EXPECT_EQ(dock->getPresetGroupBox(2)->title(), QStringLiteral("Doppelt"));
    EXPECT_TRUE(dock->getPresetGroupBox(2)->isUser());
    EXPECT_EQ(dock->getPresetGroupBox(2)->preset()->Operators().size(), 2u);

    // The next combination takes the next name.
    open();
    // The number is chosen anew on opening, and 000000 is now taken.
    EXPECT_EQ(window->newPresetPath(), user("ostrelpp_vu_000001.ini"));
    window->close();
    // Closing the second, unconfirmed combination must not take the first one's file with it.
    EXPECT_EQ(userFiles(), QStringList({"ostrelpp_vu_000000.ini"}));
}

// The user's own files keep their contents: a name without a number counts
// none, and a name taken while the window is open is passed by.
TEST_F(PresetCombineTest, TheCombinationNeverTakesTheNameOfAUserFile)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(user("ostrelpp_vu_000001.ini"), "Eins", "user", "MP_calcPixelBasicTools");
    writePreset(user("ostrelpp_vu_000002_old.ini"), "Alt", "user", "MP_calcPixelBasicTools");
    // Reads a whole file for a byte by byte comparison; a file that cannot be opened gives an
    // empty array.
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray one = bytes(user("ostrelpp_vu_000001.ini"));
    const QByteArray old = bytes(user("ostrelpp_vu_000002_old.ini"));
    build();

    // Opened and closed: nothing of the user's goes.
    open();
    // The next number follows the highest one in use, 000001, so the gap at 000000 is not filled.
    // The name ending in _old does not count, or the result would be 000003.
    EXPECT_EQ(window->newPresetPath(), user("ostrelpp_vu_000002.ini"));
    window->close();
    EXPECT_EQ(userFiles(), QStringList({"ostrelpp_vu_000001.ini", "ostrelpp_vu_000002_old.ini"}));

    // Another program writes the chosen name while the window is open.
    open();
    // The window has already settled on 000002 here. The null kernel makes a preset without
    // operators, unlike the combination, so overwriting it would show in its bytes.
    writePreset(user("ostrelpp_vu_000002.ini"), "Fremd", "user", nullptr);
    const QByteArray foreign = bytes(user("ostrelpp_vu_000002.ini"));
    answer = QStringLiteral("Neu");
    window->combineButton()->click();
    EXPECT_FALSE(window->isVisible());
    // The name is checked again on confirming and moves on to the next free number.
    EXPECT_EQ(window->newPresetPath(), user("ostrelpp_vu_000003.ini"));
    EXPECT_EQ(userFiles(), QStringList({"ostrelpp_vu_000001.ini", "ostrelpp_vu_000002.ini",
                                        "ostrelpp_vu_000002_old.ini", "ostrelpp_vu_000003.ini"}));
    EXPECT_EQ(bytes(user("ostrelpp_vu_000001.ini")), one);
    EXPECT_EQ(bytes(user("ostrelpp_vu_000002_old.ini")), old);
    EXPECT_EQ(bytes(user("ostrelpp_vu_000002.ini")), foreign);
    EXPECT_EQ(QSettings(user("ostrelpp_vu_000003.ini"), QSettings::IniFormat).value("DisplayName").toString(),
              QStringLiteral("Neu"));
    // One system tile, two user tiles and the combination. The foreign file came after the dock
    // was built and has no tile.
    ASSERT_EQ(dock->presetCount(), 4);
    // The tile must point at the file actually written, not at the name chosen on opening.
    EXPECT_EQ(dock->getPresetGroupBox(3)->preset()->GetFileName(), user("ostrelpp_vu_000003.ini"));
    EXPECT_EQ(dock->getPresetGroupBox(3)->title(), QStringLiteral("Neu"));
}

TEST_F(PresetCombineTest, NoValidPresetOffersNothingAndCombinesNothing)
{
    writePreset(system("ostrelpp_v2_x.ini"), "X", "natural", "MP_calcPixelNoSuchKernel");
    build();
    open();
    EXPECT_EQ(window->comboA()->count(), 0);
    EXPECT_EQ(window->comboB()->count(), 0);
    EXPECT_FALSE(window->combineButton()->isEnabled());
    // Called directly, since the disabled button would swallow a click. The handler itself has to
    // stop before it asks for a name.
    window->confirmClicked();
    EXPECT_TRUE(asked.isEmpty());
    window->close();
    EXPECT_TRUE(userFiles().isEmpty());
}

TEST_F(PresetCombineTest, TwoCombinationsEditedInOneProjectReopenIntoTheirOwnTiles)
{
    writePreset(system("ostrelpp_v2_a.ini"), "A", "natural", "MP_calcPixelBasicTools");
    writePreset(system("ostrelpp_v2_b.ini"), "B", "surreal", "MP_calcPixelBasicTools");
    build();
    // Both made within the same second as a rule: each still gets a stamp of
    // its own, and neither shares one with a catalogue tile.
    for (const char *name : {"Eins", "Zwei"}) {
        answer = QString::fromLatin1(name);
        open();
        window->combineButton()->click();
        // The loop cannot go on usefully with an open window, so this is an assertion that ends
        // the test.
        ASSERT_FALSE(window->isVisible()) << name;
    }
    ASSERT_EQ(dock->presetCount(), 4);
    EXPECT_EQ(dock->getPresetGroupBox(2)->title(), QStringLiteral("Eins"));
    EXPECT_EQ(dock->getPresetGroupBox(3)->title(), QStringLiteral("Zwei"));
    const uint32_t one = dock->getPresetGroupBox(2)->preset()->GetTimeStamp();
    const uint32_t two = dock->getPresetGroupBox(3)->preset()->GetTimeStamp();
    // Equal stamps would leave no way to tell the two combinations apart by stamp when the edited
    // copies are read back.
    EXPECT_NE(one, two);
    for (int i : {0, 1})
        EXPECT_NE(dock->getPresetGroupBox(i)->preset()->GetTimeStamp(), one);

    // Both edited in a project.
    for (int i : {2, 3}) {
        CPostProcessing *preset = dock->getPresetGroupBox(i)->preset();
        preset->SetDisplayName(preset->GetDisplayName() + QStringLiteral(" bearbeitet"));
        // Changing the preset is not enough: the model writes a copy only for presets marked as
        // edited.
        dock->model().markEdited(preset);
    }
    const QString data = TestEnv::makeTempDir(QStringLiteral("combine-project"));
    EXPECT_TRUE(dock->model().writeEditedCopies(data));
    // The copies keep the file names of their presets, and the two unedited system presets are not
    // written.
    EXPECT_EQ(QDir(data).entryList({"ostrelpp_*.ini"}, QDir::Files),
              QStringList({"ostrelpp_vu_000000.ini", "ostrelpp_vu_000001.ini"}));

    // Reopened in a fresh dock: each copy in the tile it was made from.
    window.reset();
    build();
    dock->model().readEditedCopies(data);
    ASSERT_EQ(dock->presetCount(), 4);
    // The fresh dock first read the unedited user files, so the changed names can come only from
    // the project's copies.
    EXPECT_EQ(dock->getPresetGroupBox(2)->preset()->GetDisplayName(), QStringLiteral("Eins bearbeitet"));
    EXPECT_EQ(dock->getPresetGroupBox(3)->preset()->GetDisplayName(), QStringLiteral("Zwei bearbeitet"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dock->getPresetGroupBox(i)->isResetEnabled(), i >= 2) << i;
}

} // namespace
