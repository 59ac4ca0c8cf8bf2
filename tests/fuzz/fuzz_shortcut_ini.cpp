// "shortcuts.ini": every group and action of the file asked for in the three
// kinds, each made a window shortcut. Nothing is written.
#include <QSettings>
#include <QShortcut>
#include <QWidget>

#include "app/CShortcutManager.h"
#include "tests/fuzz/fuzz_support.h"

FUZZ_TARGET_SETUP(true, {})

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::FreshInputFile(QStringLiteral("shortcuts.ini"), data, size);
    const fuzz::CWriteGuard guard({});
    {
        QStringList groups;
        // Runs parallel to groups: actions[g] holds the keys of groups[g], so both lists must grow
        // and shrink together.
        QList<QStringList> actions;
        {
            // This scope closes the file before the manager opens the same path.
            QSettings file(path, QSettings::IniFormat);
            groups = file.childGroups();
            // Asked for even when the input has no groups. The limits keep one input to at most 40
            // * 40 * 3 = 4800 shortcuts; a file with 40 groups or more pushes this one out again.
            groups << QStringLiteral("Menu");
            while (groups.size() > 40)
                groups.removeLast();
            for (const QString &group : groups) {
                file.beginGroup(group);
                QStringList keys = file.childKeys();
                while (keys.size() > 40)
                    keys.removeLast();
                actions << keys;
                file.endGroup();
            }
        }
        CShortcutManager manager(path);
        QWidget parent;
        for (int g = 0; g < groups.size(); ++g) {
            manager.setGroup(groups[g]);
            for (const QString &action : actions[g])
                for (int kind = 0; kind < 3; ++kind)
                    manager.createShortcut(&parent, action, kind);
        }
        // The index is one past the last sequence, to try the upper bound of the lookup.
        for (const SShortcutGroup *group : manager.registry())
            for (const SShortcutAction *action : group->actions)
                manager.sequenceAt(group->name, action->name, action->sequences.size());
    }
    // Manager and parent widget are gone by now, so a write made by their destructors is noticed
    // too.
    guard.Check();
    return 0;
}
