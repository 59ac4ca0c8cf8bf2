// Add-on packages in the main window: import, information, removal, the
// start-up clean-up and loading, and the shipped base package. Hostile packages
// and installed-file lists must never touch a file outside "Addons/".
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QMessageBox>
#include <QSettings>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/HDRStatistic.h"
#include "engine/addon_table.h"
#include "mainwindow/HDRMainWindow.h"
#include "platform/folder_tree.h"
#include "tests/common/test_env.h"
#include "tests/support/kill_points.h"

namespace {

// One message box as the s_messageBox hook saw it. The hook fills it by position with {icon,
// title, text}, so the order of the fields matters.
struct SBox
{
    int icon;
    QString title, text;
};

// Keeps what the window prints while it lives.
class CoutCapture
{
public:
    // m_text has to be declared before m_old: members are built in that order, and this
    // initialiser already hands out m_text's buffer while it saves the old one.
    CoutCapture() : m_old(std::cout.rdbuf(m_text.rdbuf())) {}
    // Puts the old buffer back before m_text is destroyed, so std::cout is not left pointing at a
    // dead buffer. Nested captures have to end in reverse order.
    ~CoutCapture() { std::cout.rdbuf(m_old); }
    std::string text() const { return m_text.str(); }

private:
    std::ostringstream m_text;
    std::streambuf *m_old;
};

// Hashes what a path leads to, so a link gets the hash of its target's bytes. A file that can't be
// opened gives "missing", 7 bytes that can't equal a 32-byte SHA-256; a dangling link therefore
// still has a comparable value.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("missing");
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Creates the parent folders and replaces an existing file. The ASSERT leaves only this helper:
// the calling test goes on after a failure, though it is marked as failed. The bytes are on disk
// on return because the QFile closes in its destructor.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Every file below a folder (links included) with its hash.
std::map<QString, QByteArray> tree(const QString &folder)
{
    // The keys are full paths, so two results compare equal only when taken of the same folder. A
    // copy made elsewhere has to be put back before it is compared. Empty folders do not show up.
    std::map<QString, QByteArray> files;
    // Hidden is needed to see staged files such as ".t1.dat.import", System to see links whose
    // target is gone. Linked folders are not entered, as FollowSymlinks is not set.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = fileHash(path);
    }
    return files;
}

// Gives each test a working folder of its own and replaces the window's dialogs by hooks that
// record the call and answer from chosen and answerYes. The tests build the window in their
// bodies, after SetUp has set the hooks, because its constructor already runs start-up steps that
// ask them.
class AddonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_work = TestEnv::makeTempDir(QStringLiteral("addons"));
        m_oldCurrent = QDir::currentPath();
        TestEnv::copySystemPresets(m_work);
        QDir::setCurrent(m_work);
        // The installed add-ons and "baseaddon.ini" lie below the home folder, not below m_work,
        // so a fresh working folder does not clear what an earlier test left.
        QDir(addons()).removeRecursively();
        QFile::remove(settings() + "baseaddon.ini");
        // No base package unless a test ships one.
        m_baseFolder = m_work + "/nobase/";
        // Reads m_baseFolder at the time of the call, so a test may still change it after SetUp as
        // long as it does so before it builds its window.
        HDRMainWindow::s_baseAddonFolder = [this] { return m_baseFolder; };
        HDRMainWindow::s_askRecoverProject = [](QWidget *) { return false; };
        HDRMainWindow::s_messageBox = [this](int icon, const QString &title, const QString &text, const QString &,
                                             const QString &) {
            boxes.push_back({icon, title, text});
            return answerYes;
        };
        HDRMainWindow::s_getOpenFileName = [this](QWidget *, const QString &caption, const QString &folder,
                                                  const QString &filter, QString *) {
            dialogs.push_back(caption + "|" + folder + "|" + filter);
            return chosen;
        };
        m_outside = m_work + "/outside/";
        // Real files that the hostile paths and links aim at. Any change to them shows in the
        // hashes of tree(m_outside).
        writeFile(m_outside + "victim.txt", "keep me");
        writeFile(m_outside + "x", "outside x");
    }
    void TearDown() override
    {
        // The hooks are static and most capture this fixture, so they must be cleared before it is
        // destroyed. The windows are locals of the test bodies and are gone by now.
        HDRMainWindow::s_baseAddonFolder = nullptr;
        HDRMainWindow::s_askRecoverProject = nullptr;
        HDRMainWindow::s_messageBox = nullptr;
        HDRMainWindow::s_getOpenFileName = nullptr;
        QDir::setCurrent(m_oldCurrent);
    }

    static QString settings() { return QDir::homePath() + "/Tavorin Vantix 1/"; }
    static QString addons() { return settings() + "Addons/"; }

    // A fitting package: description, XML, one preset, two textures.
    QString makePackage(const QString &name, const std::map<QString, QVariant> &changes = {},
                        const QString &texture = "t1.dat")
    {
        // Each package gets a folder of its own, while "t1.dat" has the same name in each by
        // default. Two installed packages thus claim one shared texture, which the removal test
        // needs.
        const QString folder = m_work + "/pkg_" + name + "/";
        writeFile(folder + "xml/" + name + ".xml", "<operators/>\n");
        writeFile(folder + "settings/" + name + "_a.ini", "[General]\nDisplayName=" + name.toUtf8() + "\n");
        writeFile(folder + "textures/" + texture, QByteArray(600, char(7)));
        writeFile(folder + "textures/" + name + "_own.dat", QByteArray(60, char(9)));
        const QString description = folder + name + ".vantixaddon";
        std::map<QString, QVariant> keys = {
            {"name", name},          {"textures_an", true}, {"ppxml", name + ".xml"},
            {"xml", "xml"},          {"settings", "settings"}, {"textures", "textures"},
            {"presets", name + "_"}, {"hash", ADDON_CHECK_VALUE}, {"family", 14},
            {"majorversion", 1},     {"minorversion", 12},  {"buildversion", 2741},
        };
        // Changes replace the defaults, and an invalid QVariant drops its key below: {"ppxml",
        // QVariant()} writes a description without any ppxml entry.
        for (const auto &[key, value] : changes)
            keys[key] = value;
        // QSettings writes the file at the latest in its destructor, so the description is
        // complete when the caller gets the path. It also keeps keys already in the file, so a
        // reused package folder has to be deleted first.
        QSettings s(description, QSettings::IniFormat);
        for (const auto &[key, value] : keys)
            if (value.isValid())
                s.setValue("Addon/" + key, value);
        return description;
    }

    // Everything the user could lose: the outside folder and the package.
    std::map<QString, QByteArray> outsideState(const QString &package) const
    {
        // Both trees are keyed by full path, so merging them loses nothing. Taken before and after
        // an import, the map shows a changed, added or deleted file on either side.
        auto files = tree(m_outside);
        for (const auto &entry : tree(QFileInfo(package).absolutePath()))
            files.insert(entry);
        return files;
    }

    // The start-up add-on steps of a fresh start, their lines returned.
    std::string restart(HDRMainWindow &window)
    {
        // The same window object stands in for a new program run: the clean-up goes first, so the
        // loading judges only the files that are left. Slots are filled anew, and an add-on may
        // get another index than before.
        CoutCapture capture;
        window.cleanupAddonFiles();
        window.loadAllAddons();
        return capture.text();
    }

    bool lastBoxSaysSuccess() const
    {
        // Looks at the latest box only and is false when there is none. The word has to match the
        // window's message letter for letter. Clear boxes first where an older success could hide
        // a missing answer.
        return !boxes.empty() && boxes.back().text.contains("erfolgtreich");
    }

    // m_oldCurrent is the current folder before the test, which TearDown restores.
    QString m_work, m_oldCurrent, m_outside, m_baseFolder;
    // Boxes in the order shown, questions included. A confirmed removal adds two: the question,
    // then its result.
    std::vector<SBox> boxes;
    // One "caption|folder|filter" entry for each file dialog opened, so an empty list proves that
    // no dialog came up.
    std::vector<QString> dialogs;
    // What the file dialog returns. It starts empty, which the window takes as a cancelled dialog.
    QString chosen;
    // The answer given to each box, also to plain messages, where the result has no choice to
    // make.
    bool answerYes = true;
};

TEST_F(AddonTest, HostilePackagesAreRefusedAndTouchNothing)
{
    HDRMainWindow window(0, QString(), QString());
    struct SCase
    {
        const char *what;
        std::map<QString, QVariant> changes;
        const char *expected;  // part of the warning
    };
    // Each case spoils a package that would otherwise fit, so the refusal can only come from the
    // named change. The expected text tells the reasons apart: path, compatibility, version or XML
    // file. For 1.13.0 the build number is 0, below the default 2741, so the minor version must
    // outweigh the build. For major 215 the box shows the other two defaults, 12 and 2741.
    const std::vector<SCase> cases = {
        {"ppxml climbs out", {{"ppxml", "../../x"}}, "unzulässige"},
        {"ppxml absolute", {{"ppxml", m_outside + "x"}}, "unzulässige"},
        {"settings is ..", {{"settings", ".."}}, "unzulässige"},
        {"textures with a backslash", {{"textures", "..\\..\\outside"}}, "unzulässige"},
        {"family 15", {{"family", 15}}, "nicht kompatibel"},
        {"wrong check value", {{"hash", ADDON_CHECK_VALUE + 1}}, "nicht kompatibel"},
        {"needs 1.13.0", {{"minorversion", 13}, {"buildversion", 0}}, "Programmversion V1.13.0\r\n"},
        {"major 215 would wrap in 32 bits", {{"majorversion", 215}}, "Programmversion V215.12.2741"},
        {"no XML file named", {{"ppxml", QVariant()}}, "XML-Datei"},
        {"XML file missing", {{"ppxml", "absent.xml"}}, "XML-Datei"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        // With an empty folder at the start of each case, a file found afterwards must come from
        // this import.
        QDir(addons()).removeRecursively();
        // Without this the description would keep keys of the case before: "no XML file named"
        // would still find the old ppxml entry.
        QDir(m_work + "/pkg_Bad").removeRecursively();
        const QString package = makePackage("Bad", c.changes);
        const auto before = outsideState(package);
        boxes.clear();
        window.importAddon(package);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));
        EXPECT_TRUE(boxes[0].text.contains(c.expected)) << boxes[0].text.toStdString();
        EXPECT_TRUE(tree(addons()).empty()) << "copied although refused";
        EXPECT_EQ(outsideState(package), before);
    }
    // One window served all cases, so a single refused package that was noted as imported would
    // show here.
    EXPECT_TRUE(window.addonTable().importedAddons().isEmpty());
}

TEST_F(AddonTest, SymlinksOutOfThePackageAreNotCopied)
{
    HDRMainWindow window(0, QString(), QString());
    // A texture that points outside: the import says it failed and installs
    // nothing, not even the files it could copy.
    const QString package = makePackage("Linked");
    const QString packageFolder = QFileInfo(package).absolutePath() + "/";
    // The link is a directory entry of the package, but its content lies outside. The tree taken
    // next records it with the hash of "victim.txt".
    ASSERT_TRUE(QFile::link(m_outside + "victim.txt", packageFolder + "textures/stolen.dat"));
    const auto before = outsideState(package);
    window.importAddon(package);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));
    EXPECT_TRUE(boxes[0].text.contains("stolen.dat"));
    EXPECT_FALSE(lastBoxSaysSuccess());
    EXPECT_TRUE(tree(addons()).empty());
    EXPECT_EQ(outsideState(package), before);
    // A file staged by an import that the program did not live to finish.
    writeFile(addons() + "textures/.t1.dat.import", "staged");
    restart(window);
    EXPECT_EQ(window.addonTable().importedAddons(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(addons() + "textures/.t1.dat.import"));

    // The same add-on installed, then a re-import of a changed package that
    // fails: the installed add-on stays as it was and still runs.
    QFile::remove(packageFolder + "textures/stolen.dat");
    boxes.clear();
    window.importAddon(package);
    ASSERT_TRUE(lastBoxSaysSuccess());
    const auto installed = tree(addons());
    // Both files now differ from the installed ones in content and size, so an import that
    // replaced even one of them before it failed would change the tree compared below.
    writeFile(packageFolder + "xml/Linked.xml", "<operators><changed/></operators>\n");
    writeFile(packageFolder + "textures/Linked_own.dat", QByteArray(61, char(3)));
    ASSERT_TRUE(QFile::link(m_outside + "victim.txt", packageFolder + "textures/stolen.dat"));
    window.importAddon(package);
    // The success box of the first import is still in the list; this passes only if the failed
    // import adds a box of its own.
    EXPECT_FALSE(lastBoxSaysSuccess());
    EXPECT_EQ(tree(addons()), installed);
    // The accepted line shows that the installed list still fits the installed files, not merely
    // that the files are there.
    const std::string log = restart(window);
    EXPECT_NE(log.find(" Addon 'Linked' accepted"), std::string::npos) << log;

    // An XML file that points outside: refused before anything is copied.
    QDir(addons()).removeRecursively();
    const QString second = makePackage("XmlLink");
    const QString xml = QFileInfo(second).absolutePath() + "/xml/XmlLink.xml";
    // QFile::link does not overwrite, so the regular file has to go first.
    QFile::remove(xml);
    ASSERT_TRUE(QFile::link(m_outside + "victim.txt", xml));
    boxes.clear();
    window.importAddon(second);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("nicht im Ordner")) << boxes[0].text.toStdString();
    EXPECT_TRUE(tree(addons()).empty());
}

TEST_F(AddonTest, FittingPackageLivesThroughImportStartEditAndRemoval)
{
    HDRMainWindow window(0, QString(), QString());
    // The counters are compared with a start value, so the test does not depend on what the
    // statistic already holds.
    const int importedBefore = window.usageStatistic()->value("m_iAddonImported");

    // Cancelled dialog: nothing happens, not even the counter.
    window.importAddonClicked();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].startsWith("Addon importieren|"));
    EXPECT_TRUE(dialogs[0].endsWith("|vantix Addon (*.vantixaddon)"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(window.usageStatistic()->value("m_iAddonImported"), importedBefore);

    chosen = makePackage("Alpha");
    const QString beta = makePackage("Beta");  // shares "t1.dat" with Alpha
    window.importAddonClicked();
    window.importAddon(beta);
    window.importAddon(chosen);  // twice: one copy, one name at the end
    // Three imports count, the repeated one included; the cancelled dialog added nothing.
    EXPECT_EQ(window.usageStatistic()->value("m_iAddonImported"), importedBefore + 3);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Addon importiert");
    EXPECT_TRUE(lastBoxSaysSuccess());
    // Imported as Alpha, Beta, Alpha: the repeat takes Alpha from the front and puts it last.
    EXPECT_EQ(window.addonTable().importedAddons(), QStringList({"Beta.vantixaddon", "Alpha.vantixaddon"}));
    for (const char *file : {"Alpha.vantixaddon", "Alpha.ini", "xml/Alpha.xml", "settings/Alpha_a.ini",
                             "textures/t1.dat", "textures/Alpha_own.dat", "textures/Beta_own.dat"})
        EXPECT_TRUE(QFileInfo::exists(addons() + file)) << file;

    // Not yet loaded: the information box lists the imports for the restart.
    boxes.clear();
    window.infoAddonClicked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Addon Information");
    EXPECT_TRUE(boxes[0].text.contains("<font color=\"#5fbf5f\">Alpha.vantixaddon - Aktivierung</font><br/><br/>"));
    // A loaded add-on would end in "aktiv</font>". The pending entry ends in "Aktivierung</font>"
    // and can't match this by accident.
    EXPECT_FALSE(boxes[0].text.contains("aktiv</font>"));

    std::string log = restart(window);
    EXPECT_NE(log.find(" Addon 'Alpha' accepted"), std::string::npos) << log;
    EXPECT_NE(log.find(" Addon 'Beta' accepted"), std::string::npos) << log;
    // Slot 0 holds Alpha here although the import list has Beta first, so the order of slots is
    // not the order of imports.
    EXPECT_TRUE(window.isAddonAccepted(0));
    EXPECT_EQ(window.getAddonPPXml(0), "Alpha.xml");
    EXPECT_EQ(window.getAddonPresets(0), "Alpha_");

    // A user's edit of a preset keeps the add-on; an edited XML file turns it off.
    writeFile(addons() + "settings/Alpha_a.ini", "[General]\nDisplayName=edited by the user\n");
    restart(window);
    EXPECT_TRUE(window.isAddonAccepted(0));
    // Means the same as XML but is longer: "<operators/>" and a newline are 13 bytes,
    // "<operators></operators>" and a newline are 24. The log line below shows them as 13/24,
    // listed size first.
    writeFile(addons() + "xml/Alpha.xml", "<operators></operators>\n");
    log = restart(window);
    EXPECT_FALSE(window.isAddonAccepted(0));
    EXPECT_EQ(window.addonTable().slot(0).eState, ADDON_STATE_FILES_CHANGED);
    EXPECT_NE(log.find("xml/Alpha.xml -> wrong size: 13/24"), std::string::npos) << log;
    boxes.clear();
    window.infoAddonClicked();
    EXPECT_TRUE(boxes.back().text.contains("<font color=\"#bf5f5f\">Addon -> Alpha -  deaktiviert - veränderte Dateien"))
        << boxes.back().text.toStdString();
    // With the old bytes back the add-on is accepted again: the state is worked out at each start
    // and a deactivation is not kept.
    writeFile(addons() + "xml/Alpha.xml", "<operators/>\n");
    restart(window);
    ASSERT_TRUE(window.isAddonAccepted(0));

    // "Nein" changes nothing but counts; "Ja" deletes the description and the XML.
    const int deletedBefore = window.usageStatistic()->value("m_iAddonDeleted");
    chosen = m_work + "/elsewhere/Alpha.vantixaddon";  // only the file name counts
    answerYes = false;
    boxes.clear();
    window.removeAddonClicked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Alpha.vantixaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?");
    EXPECT_TRUE(QFileInfo::exists(addons() + "Alpha.vantixaddon"));
    answerYes = true;
    window.removeAddonClicked();
    // One for the refused removal and one for the confirmed one.
    EXPECT_EQ(window.usageStatistic()->value("m_iAddonDeleted"), deletedBefore + 2);
    EXPECT_EQ(boxes.back().title, "Addon entfernt");
    EXPECT_TRUE(lastBoxSaysSuccess());
    // Only files that no other add-on shares go at once. Textures and presets wait for the next
    // start, where the clean-up checks them against the lists of the add-ons still installed.
    for (const char *file : {"Alpha.vantixaddon", "Alpha.ini", "xml/Alpha.xml"})
        EXPECT_FALSE(QFileInfo::exists(addons() + file)) << file;
    EXPECT_TRUE(QFileInfo::exists(addons() + "textures/Alpha_own.dat"));  // until the next start
    window.infoAddonClicked();
    EXPECT_TRUE(boxes.back().text.contains("<font color=\"#bf5f5f\">Alpha.vantixaddon - Deaktivierung</font>"));

    log = restart(window);
    EXPECT_FALSE(QFileInfo::exists(addons() + "textures/Alpha_own.dat"));
    EXPECT_FALSE(QFileInfo::exists(addons() + "settings/Alpha_a.ini"));
    EXPECT_TRUE(QFileInfo::exists(addons() + "textures/t1.dat"));  // Beta lists it too
    EXPECT_TRUE(QFileInfo::exists(addons() + "textures/Beta_own.dat"));
    EXPECT_NE(log.find(" Removing: " + (addons() + "textures/Alpha_own.dat").toStdString()), std::string::npos);
    // Beta has moved up from behind Alpha, so a slot index is good only until the next loading.
    EXPECT_EQ(window.addonTable().slot(0).strName, "Beta");
    EXPECT_TRUE(window.isAddonAccepted(0));
}

// Source and destination are the same file here. A copy that emptied or deleted the destination
// first would destroy its own source, which the hashes would show.
TEST_F(AddonTest, ImportingTheInstalledCopyKeepsItsFiles)
{
    HDRMainWindow window(0, QString(), QString());
    window.importAddon(makePackage("Self"));
    ASSERT_TRUE(lastBoxSaysSuccess());
    const auto installed = tree(addons());
    // The installed tree as the package: every source is its own destination.
    window.importAddon(addons() + "Self.vantixaddon");
    EXPECT_TRUE(lastBoxSaysSuccess()) << boxes.back().text.toStdString();
    EXPECT_EQ(tree(addons()), installed);
    restart(window);
    EXPECT_TRUE(window.isAddonAccepted(0));
}

TEST_F(AddonTest, InstalledListsNeverReachOutsideTheAddonsFolder)
{
    HDRMainWindow window(0, QString(), QString());
    window.importAddon(makePackage("Evil"));
    ASSERT_TRUE(lastBoxSaysSuccess());
    const auto outsideBefore = tree(m_outside);
    // A list whose remove-marked entries point outside, with a huge Amount.
    {
        // The inner block ends the QSettings object, so the forged list is on disk before the
        // start-up steps read it.
        QSettings list(addons() + "Evil.ini", QSettings::IniFormat);
        list.clear();
        // The largest signed 32-bit number, while only name0 to name2 exist. The reader must get
        // along with entries that are absent and with a count it can't walk through in reasonable
        // time.
        list.setValue("Amount", 2147483647);
        list.setValue("name0", m_outside + "victim.txt");
        list.setValue("remove0", true);
        // Starts with the Addons path as text but leaves it: from "<home>/Tavorin Vantix
        // 1/Addons/" the "../../" leads to the home folder, and the relative part goes on to
        // "outside/x". Comparing the beginning of the uncleaned path would let it pass.
        list.setValue("name1", addons() + "../../" + QDir(QDir::homePath()).relativeFilePath(m_outside + "x"));
        list.setValue("remove1", true);
        // A folder instead of a file, so a recursive removal would take everything in it.
        list.setValue("name2", m_outside);
        list.setValue("remove2", true);
    }
    const std::string log = restart(window);
    // Only loaded add-ons can be removed, so without this acceptance the removal below would stop
    // before it came to the forged entries.
    EXPECT_NE(log.find(" Addon 'Evil' accepted"), std::string::npos) << log;

    chosen = addons() + "Evil.vantixaddon";
    boxes.clear();
    window.removeAddonClicked();
    EXPECT_EQ(tree(m_outside), outsideBefore);
    // The question and then the warning, which names the entry that was not deleted.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].icon, int(QMessageBox::Warning));
    EXPECT_TRUE(boxes[1].text.contains("victim.txt")) << boxes[1].text.toStdString();
    EXPECT_FALSE(lastBoxSaysSuccess());

    // The clean-up never follows a link planted in the texture folder.
    QDir().mkpath(addons() + "textures");
    ASSERT_TRUE(QFile::link(m_outside + "victim.txt", addons() + "textures/link.dat"));
    restart(window);
    // The link itself must be gone; the comparison after it shows that its target was left alone.
    EXPECT_FALSE(QFileInfo(addons() + "textures/link.dat").isSymLink());
    EXPECT_EQ(tree(m_outside), outsideBefore);
}

TEST_F(AddonTest, ListsWrittenUnderAnotherHomeFolderReadAgainstTheCurrentOne)
{
    HDRMainWindow window(0, QString(), QString());
    window.importAddon(makePackage("Moved"));
    ASSERT_TRUE(lastBoxSaysSuccess());
    // Rewrite every listed path as if the list came from /old/home.
    {
        QSettings list(addons() + "Moved.ini", QSettings::IniFormat);
        // Only the home part changes, so each path keeps its tail from "Tavorin Vantix 1/Addons/"
        // on. allKeys returns a list of its own, so writing inside the loop does not disturb it.
        for (const QString &key : list.allKeys())
            if (key.startsWith("name"))
                list.setValue(key, list.value(key).toString().replace(QDir::homePath(), "/old/home"));
    }
    restart(window);
    EXPECT_TRUE(window.isAddonAccepted(0));
    // If the old paths were not matched to the current folder, the clean-up would take this
    // texture for unclaimed and delete it.
    EXPECT_TRUE(QFileInfo::exists(addons() + "textures/Moved_own.dat"));  // still claimed
    EXPECT_TRUE(QFileInfo::exists(addons() + "settings/Moved_a.ini"));
    chosen = addons() + "Moved.vantixaddon";
    window.removeAddonClicked();
    EXPECT_TRUE(lastBoxSaysSuccess()) << boxes.back().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(addons() + "Moved.vantixaddon"));
    EXPECT_FALSE(QFileInfo::exists(addons() + "xml/Moved.xml"));
}

TEST_F(AddonTest, RemovalAndInformationWithoutAddons)
{
    HDRMainWindow window(0, QString(), QString());
    window.infoAddonClicked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Es konnten keine importierten Addons gefunden werden.");
    // Imported in this run but not loaded at start: still nothing to remove.
    window.importAddon(makePackage("Late"));
    boxes.clear();
    // Goes by the add-ons loaded at start, not by the import list, and stops before it opens a
    // dialog.
    window.removeAddonClicked();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, int(QMessageBox::Warning));
    EXPECT_EQ(boxes[0].text, "Es konnten keine importierten Addons gefunden werden.");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(QFileInfo::exists(addons() + "Late.vantixaddon"));
}

// A re-import of a changed package killed at each of its steps (kill -9
// before any change of a name under "Addons/"): the next start finds the old
// add-on or the new one whole, never one's list with the other's files, and
// neither that start nor the next import leaves anything of the cut one.
TEST_F(AddonTest, KilledReimportInstallsOldOrNewWholeAndLeavesNothing)
{
    int point = 0;
    std::string folder;
    if (kill_points::inCopy(&point, &folder)) {
        // The copy works on the test's own home folder.
        setenv("HOME", std::getenv("TV_ADDON_TEST_HOME"), 1);
        HDRMainWindow window(0, QString(), QString());
        // Armed after the window is built, so the steps of its start-up do not use up the count.
        kill_points::arm(point, folder);
        window.importAddon(QString::fromLocal8Bit(std::getenv("TV_ADDON_TEST_PACKAGE")));
        // Reached only if the point lies beyond the last step of the import; the copy then ends
        // normally.
        EXPECT_TRUE(lastBoxSaysSuccess());
        return;
    }

    HDRMainWindow window(0, QString(), QString());
    // The new version: other bytes of the same sizes (the start-up check
    // compares sizes only), another preset and one texture more.
    const QString oldPackage = makePackage("Kit");
    window.importAddon(oldPackage);
    ASSERT_TRUE(lastBoxSaysSuccess());
    const auto oldTree = tree(addons());
    const QString installedOld = m_work + "/installed-old";
    // Kept outside Addons, so that each round can start from the same old installation.
    ASSERT_TRUE(Helper::CopyFolderTree(addons(), installedOld, false));
    const QString newFolder = QFileInfo(oldPackage).absolutePath() + "/";
    writeFile(newFolder + "xml/Kit.xml", "<operators>\n");
    writeFile(newFolder + "settings/Kit_a.ini", "[General]\nDisplayName=Kit 2\n");
    writeFile(newFolder + "textures/t1.dat", QByteArray(600, char(8)));
    writeFile(newFolder + "textures/Kit_own.dat", QByteArray(60, char(10)));
    writeFile(newFolder + "textures/Kit_more.dat", QByteArray(30, char(11)));
    window.importAddon(oldPackage);
    ASSERT_TRUE(lastBoxSaysSuccess());
    const auto newTree = tree(addons());
    // If both trees were equal, the "old or new" check below would prove nothing.
    ASSERT_NE(newTree, oldTree);

    // Copies back into addons() before it compares, because tree keys hold full paths.
    const auto startFromOld = [&] {
        QDir(addons()).removeRecursively();
        return Helper::CopyFolderTree(installedOld, addons(), false) && tree(addons()) == oldTree;
    };
    const std::string addonsFolder = QDir::cleanPath(addons()).toStdString();
    int reached = 0;
    // Tries one point after the other until a copy ends by itself. With N steps, points 1 to N end
    // in -SIGKILL and point N + 1 returns 0. The limit of 500 ends a run that never finishes;
    // reached then stays 0 and the last check fails. This point hides the outer one, which only
    // the copy uses.
    for (int point = 1; point < 500; ++point) {
        SCOPED_TRACE("point " + std::to_string(point));
        ASSERT_TRUE(startFromOld());
        boxes.clear();
        const int code = kill_points::runCopy(point, addonsFolder,
                                              {{"TV_ADDON_TEST_HOME", QDir::homePath().toStdString()},
                                               {"TV_ADDON_TEST_PACKAGE", oldPackage.toStdString()}});
        if (code == 0) {
            reached = point;
            EXPECT_EQ(tree(addons()), newTree);
            break;
        }
        ASSERT_EQ(code, -SIGKILL) << "the copy failed before its kill point";
        // The start below tidies the folder, so the state after the kill is saved first. The next
        // import must meet the same leftovers, not the tidied ones.
        const QString left = m_work + "/left-" + QString::number(point);
        ASSERT_TRUE(Helper::CopyFolderTree(addons(), left, false));

        // The next start.
        const std::string log = restart(window);
        const auto started = tree(addons());
        EXPECT_TRUE(started == oldTree || started == newTree) << log;
        EXPECT_NE(log.find(" Addon 'Kit' accepted"), std::string::npos) << log;

        // The next import, over what the cut one left.
        QDir(addons()).removeRecursively();
        ASSERT_TRUE(Helper::CopyFolderTree(left, addons(), false));
        window.importAddon(oldPackage);
        EXPECT_TRUE(lastBoxSaysSuccess());
        restart(window);
        // An exact match of the trees also rules out leftover staged files, which would appear as
        // extra entries.
        EXPECT_EQ(tree(addons()), newTree);
        EXPECT_TRUE(window.isAddonAccepted(0));
    }
    // A value above 6 means that at least six copies were killed before one ran to its end.
    EXPECT_GT(reached, 6) << "the import reached its end without passing its steps";
}

TEST_F(AddonTest, BasePackageInstallsOnceAndItsRemovalSticks)
{
    // Has to be set before the window is built, as the constructor itself installs and loads the
    // base package.
    m_baseFolder = QStringLiteral(TV_SOURCE_DIR) + "/resources/data/addons/base/";
    const auto shipped = tree(m_baseFolder);
    {
        // Declared before the window, so it catches the output of the constructor and outlives the
        // window.
        CoutCapture capture;
        HDRMainWindow window(0, QString(), QString());
        const std::string log = capture.text();
        EXPECT_NE(log.find("Base Addon TavorinTextures.vantixaddon installed"), std::string::npos) << log;
        EXPECT_NE(log.find(" Addon 'Tavorin Textures' accepted"), std::string::npos) << log;
        ASSERT_TRUE(window.isAddonAccepted(0));
        const SAddonInfo &base = window.addonTable().slot(0);
        EXPECT_TRUE(base.bTextures2d && base.bTexturesAn && base.bTexturesLi && base.bTexturesNat &&
                    base.bTexturesCd0 && base.bTexturesCd2);
        EXPECT_FALSE(base.bTextures3d);
        // The import list stays empty and no box appears, unlike with an import by the user.
        EXPECT_TRUE(window.addonTable().importedAddons().isEmpty());  // silent
        EXPECT_TRUE(boxes.empty());

        // Its catalogue is well-formed and brings no operator.
        QFile xml(settings() + "Addons/xml/" + base.strPPXml);
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        QDomDocument document;
        // The explicit bool fits both kinds of result that setContent has in Qt: a plain bool and
        // a result object.
        ASSERT_TRUE(bool(document.setContent(&xml)));
        EXPECT_EQ(document.documentElement().tagName(), "operators");
        EXPECT_EQ(document.elementsByTagName("operator").count(), 0);

        chosen = addons() + "TavorinTextures.vantixaddon";
        window.removeAddonClicked();
        ASSERT_TRUE(lastBoxSaysSuccess());
    }
    // The first window is destroyed by now, so this is a second start with the same base folder.
    // The package is still offered there, yet must not come back after its removal.
    HDRMainWindow again(0, QString(), QString());
    EXPECT_FALSE(again.isAddonAccepted(0));
    EXPECT_FALSE(QFileInfo::exists(addons() + "TavorinTextures.vantixaddon"));
    // The base folder belongs to the source tree; neither installing nor removing may alter it.
    EXPECT_EQ(tree(m_baseFolder), shipped);
}

} // namespace
