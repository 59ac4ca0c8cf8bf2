// The shipped "shortcuts.ini": every key is one that a window asks for, in
// the same letter case, every value makes a key sequence, and no two actions
// of one window share a key.
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QSettings>

#include <map>
#include <vector>

#include "app/CShortcutManager.h"

namespace {

// One window with its shortcut groups. Keys have to be unique across all groups of an entry, not
// just within one: the main window reads both "Menu" and "Other", so a key used in each of them is
// a clash.
struct SWindowKeys
{
    // Used only to name the window in a failure message.
    const char *window;
    // The groups the window reads and the actions it asks for in each.
    std::vector<std::pair<const char *, std::vector<const char *>>> groups;
};

// Built once on the first call. A group name may appear only once in the whole table, because the
// first test stores the actions by group and a second entry would overwrite the first. An action
// added to the shipped file has to be added here too, or that test fails.
const std::vector<SWindowKeys> &windows()
{
    static const std::vector<SWindowKeys> list = {
        {"main window",
         {{"Menu",
           {"newProjectAct", "openProjectAct", "saveProjectAct", "saveProjectAsAct", "loadImageAct",
            "saveResultImageAct", "sendResultImageToAct", "printResultImageAct", "exitAct", "rawModuleAct",
            "postProcessingAct", "restoreDefaultWindowStateAct", "propertiesAct", "homepageAct", "aboutAct",
            "showExifAct", "showHistogramMenuAct", "showFullscreenAct", "getUndoAct", "setUndoAct"}},
          {"Other", {"zoomIn", "zoomOut", "zoomFitToScreen", "zoomActualSize", "magnifierLock"}}}},
        {"history viewer",
         {{"HistoryViewer", {"previousPage", "nextPage", "toStart", "toEnd", "toPrev", "toNext"}}}},
        {"stencil painter",
         {{"StencilPainter",
           {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "selectPrevious", "selectNext",
            "enableStencils", "newStencil", "deleteSelected", "sizePlus", "sizeMinus"}}}},
        {"geometry painter",
         {{"GeometryPainter",
           {"moveLeft", "moveRight", "moveUp", "moveDown", "deleteSelected", "selectPrevious", "selectNext",
            "displayNone", "displaySelected", "displayAll"}}}},
        {"variant browser",
         {{"HDRAlgorithmBrowser",
           {"zoomIn", "zoomOut", "moveLeft", "moveRight", "moveUp", "moveDown", "toStart", "toCenter", "select"}}}},
        {"selective painter",
         {{"SelectivePainter",
           {"zoomIn", "zoomOut", "zoom1To1", "toggleMaskOpacity", "paintModeAdd", "paintModeAddClip",
            "paintModeSubtract", "paintModeSubtractClip", "paintModeSmooth", "paintModePick", "paintModeFill",
            "brushModeFill", "brushModeRaycast", "brushSizePlusA", "brushSizeMinusA", "brushSizePlusB",
            "brushSizeMinusB", "brushOpacityPlus", "brushOpacityMinus", "brushEdgeDetectPlus",
            "brushEdgeDetectMinus", "brushSoftnessPlus", "brushSoftnessMinus", "undo"}}}},
        {"crop window", {{"CropWindow", {"moveLeft", "moveRight", "moveUp", "moveDown"}}}},
        {"full-resolution compare window", {{"SRCompareWindow", {"toggleZoom"}}}},
    };
    return list;
}

// TV_SOURCE_DIR has to be a string literal, since it is joined to the path at compile time. The
// file is read from the source tree.
QString shippedFile()
{
    return QStringLiteral(TV_SOURCE_DIR "/resources/data/settings/shortcuts.ini");
}

} // namespace

TEST(ShortcutsFile, EveryKeyIsAskedForExactly)
{
    QSettings file(shippedFile(), QSettings::IniFormat);
    ASSERT_EQ(file.status(), QSettings::NoError);
    std::map<QString, std::vector<const char *>> asked;
    for (const SWindowKeys &w : windows())
        for (const auto &[group, actions] : w.groups)
            asked[QString::fromLatin1(group)] = actions;
    for (const QString &group : file.childGroups()) {
        // Checked before asked[group] is used, because that operator would quietly insert an empty
        // list for an unknown group.
        ASSERT_TRUE(asked.count(group)) << "no window reads the group " << group.toStdString();
        file.beginGroup(group);
        for (const QString &key : file.childKeys()) {
            const auto &actions = asked[group];
            // The comparison is case-sensitive, so "zoomin" in the file would not match "zoomIn".
            const bool known = std::any_of(actions.begin(), actions.end(),
                                           [&key](const char *a) { return key == QLatin1String(a); });
            EXPECT_TRUE(known) << group.toStdString() << "/" << key.toStdString() << " is asked for by no window";
        }
        // Without this the next beginGroup() would nest, and the keys would be sought under a path
        // such as "Menu/Other".
        file.endGroup();
    }
}

TEST(ShortcutsFile, NoTwoActionsOfOneWindowShareAKey)
{
    // Two readers of one file: the manager turns values into key sequences, while the plain
    // settings object tells whether a value is there at all.
    CShortcutManager manager(shippedFile());
    QSettings file(shippedFile(), QSettings::IniFormat);
    for (const SWindowKeys &w : windows()) {
        // Starts afresh for each window, so "zoomIn" may have the same key in the stencil painter
        // and the selective painter.
        std::map<QString, QString> owner;  // key text -> group/action
        for (const auto &[group, actions] : w.groups) {
            // The group must be set first, as keySequence() is given only the action name.
            manager.setGroup(QString::fromLatin1(group));
            for (const char *action : actions) {
                // Kind 0 asks for the key as the file gives it, without an added Shift or Ctrl.
                const QKeySequence sequence = manager.keySequence(QString::fromLatin1(action), 0);
                const QString name = QString::fromLatin1(group) + "/" + QString::fromLatin1(action);
                // An action may go without a key, but a value in the file
                // must make one, except a standard key the platform binds to
                // nothing (Preferences and, under the offscreen platform, Quit).
                if (file.contains(name) && !file.value(name).toString().startsWith("QKeySequence::")) {
                    EXPECT_FALSE(sequence.isEmpty()) << name.toStdString();
                }
                // Actions without a key would all yield the same empty text and be taken for
                // clashes.
                if (sequence.isEmpty())
                    continue;
                // Comparing the finished sequence, not the file's text, also catches two spellings
                // of one key. The portable form does not depend on the language.
                const QString text = sequence.toString(QKeySequence::PortableText);
                // emplace() leaves an existing entry alone, so on a clash the iterator points to
                // the first owner and the message can name both actions.
                const auto [it, inserted] = owner.emplace(text, name);
                EXPECT_TRUE(inserted) << w.window << ": " << text.toStdString() << " is both "
                                      << it->second.toStdString() << " and " << name.toStdString();
            }
        }
    }
}
